// Runs a fuzz target without a fuzzing engine: every file of the seed corpus,
// inputs nested 70,000 deep and larger than any file bound (after each seed's
// first byte, which some targets read as a selector), then a fixed series of
// mutations of the seeds (bit flips, cuts, repeats and inserted tokens), so
// the parsers meet broken input on every test run.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {
struct Mutator {
  std::uint64_t state = 0x9E3779B97F4A7C15ull;
  std::uint64_t Next() {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  }
  std::size_t Below(std::size_t n) { return n ? static_cast<std::size_t>(Next() % n) : 0; }

  std::string Mutate(std::string s) {
    static const char* tokens[] = {"{",   "}",     "[",    "]",    "\"",          ":",  ",",
                                   "-",   "1e999", "null", "true", "<",           ">",  "/>",
                                   "=\"", "&amp;", "\xff", "\0",   "99999999999", "--", "x"};
    const int edits = 1 + static_cast<int>(Below(4));
    for (int e = 0; e < edits; ++e) {
      switch (Below(5)) {
        case 0:  // flip a bit
          if (!s.empty()) s[Below(s.size())] ^= static_cast<char>(1 << Below(8));
          break;
        case 1:  // cut the tail
          s.resize(Below(s.size() + 1));
          break;
        case 2: {  // insert a token
          const std::string token = tokens[Below(sizeof tokens / sizeof *tokens)];
          s.insert(Below(s.size() + 1), token);
          break;
        }
        case 3: {  // repeat a slice
          if (s.empty()) break;
          const std::size_t from = Below(s.size());
          s.insert(Below(s.size() + 1), s.substr(from, Below(s.size() - from + 1)));
          break;
        }
        default:  // drop a slice
          if (!s.empty()) s.erase(Below(s.size()), Below(16));
      }
    }
    return s;
  }
};

void Run(const std::string& input) {
  LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s CORPUS_DIR\n", argv[0]);
    return 2;
  }
  std::vector<std::string> seeds;
  for (const auto& entry : std::filesystem::directory_iterator(argv[1])) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    seeds.push_back(text.str());
  }
  if (seeds.empty()) {
    std::fprintf(stderr, "no seeds in %s\n", argv[1]);
    return 2;
  }
  Mutator mutator;
  std::size_t runs = 0;
  for (const auto& seed : seeds) {
    Run(seed);
    ++runs;
  }
  std::vector<std::string> large;
  const std::size_t deep = 70000;
  large.push_back(std::string(deep, '[') + std::string(deep, ']'));
  large.push_back(std::string(deep, '['));
  std::string objects;
  for (std::size_t i = 0; i < deep; ++i) objects += "{\"a\":";
  large.push_back(objects);
  std::string elements;
  for (std::size_t i = 0; i < deep; ++i) elements += "<a>";
  large.push_back("<map>" + elements);
  large.push_back("{\"currentLevelNum\":2,\"pad\":\"" + std::string(200000, 'x') + "\"}");
  for (const auto& input : large) {
    for (const auto& seed : seeds) {
      Run(seed.substr(0, 1) + input);
      ++runs;
    }
  }
  for (int i = 0; i < 3000; ++i) {
    Run(mutator.Mutate(seeds[mutator.Below(seeds.size())]));
    ++runs;
  }
  std::printf("%zu inputs, no crash\n", runs);
  return 0;
}
