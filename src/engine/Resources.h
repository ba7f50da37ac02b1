#pragma once
// Text resources by resource path: "jsons/words" finds <root>/jsons/words.json
// (or .txt, or the bare name).
#include <optional>
#include <string>

namespace Engine {

class Resources {
 public:
  static void SetRoot(const std::string& root);
  static const std::string& Root();
  // The text of the resource, or nothing when no file answers to the path.
  static std::optional<std::string> LoadText(const std::string& resourcePath);
  // The file a resource path resolves to, or nothing.
  static std::optional<std::string> Resolve(const std::string& resourcePath);
};

}  // namespace Engine
