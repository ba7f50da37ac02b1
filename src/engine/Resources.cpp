/*
 * Finds text files below a root directory by an extensionless path and reads them whole. Loading
 * goes through Resolve, and failure comes back as an empty optional.
 */
#include "engine/Resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Context.h"

namespace Engine {
namespace {
// The root belongs to the current Context, so switching contexts switches roots.
std::string& RootPath() {
  return Context::Current().resources.root;
}
}  // namespace

void Resources::SetRoot(const std::string& root) {
  RootPath() = root;
}
const std::string& Resources::Root() {
  return RootPath();
}

std::optional<std::string> Resources::Resolve(const std::string& resourcePath) {
  // Resource paths are relative and stay below the root.
  if (resourcePath.empty() || resourcePath.front() == '/' || resourcePath.find("..") != std::string::npos)
    return std::nullopt;
  namespace fs = std::filesystem;
  // For "jsons/words" the order is words.json, words.txt, words; the first regular file wins.
  for (const char* extension : {".json", ".txt", ""}) {
    fs::path candidate = fs::path(RootPath()) / (resourcePath + extension);
    // With an error code, a failed lookup counts as no match instead of throwing.
    std::error_code ec;
    if (fs::is_regular_file(candidate, ec)) return candidate.string();
  }
  return std::nullopt;
}

std::optional<std::string> Resources::LoadText(const std::string& resourcePath) {
  auto path = Resolve(resourcePath);
  if (!path) return std::nullopt;
  std::ifstream in(*path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace Engine
