// The command line: any words either parse or give a one-line error.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/Options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // One argument per line.
  std::vector<std::string> args;
  std::istringstream lines(std::string(reinterpret_cast<const char*>(data), size));
  for (std::string line; std::getline(lines, line);) args.push_back(line);
  const auto result = Lexigrove::App::ParseOptions(args);
  if (!result.error.empty() && result.error.find('\n') != std::string::npos) std::abort();
  return 0;
}
