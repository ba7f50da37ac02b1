/*
 * Converts the accessibility choices to a small JSON object and back. Loading is all or nothing:
 * values gather in a local copy that is returned only if every known key holds a boolean. Field
 * ties key names to members for both directions, while kKeys decides what is written and in which
 * order.
 */
#include "game/access/AccessPrefs.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/StorageFile.h"
#include "game/data/BoundedInput.h"

namespace Lexigrove::Access {
namespace {

constexpr int kMaxDepth = 4;
// Each name here needs a branch in Field, because AccessPrefsText dereferences its result without
// a null check.
constexpr const char* kKeys[] = {"highContrast", "reduceMotion", "moreTime", "spokenFeedback"};

bool* Field(AccessPrefs& prefs, const std::string& key) {
  if (key == "highContrast") return &prefs.highContrast;
  if (key == "reduceMotion") return &prefs.reduceMotion;
  if (key == "moreTime") return &prefs.moreTime;
  if (key == "spokenFeedback") return &prefs.spokenFeedback;
  return nullptr;
}

void SetAside(const std::string& path, const std::string& reason) {
  Engine::StorageFile::SetAside(path);
  Engine::Log::Info("The accessibility choices in \"" + path + "\" could not be used (" + reason +
                    "); the file was set aside as \"" + path + ".damaged\" and every choice is off.");
}

}  // namespace

AccessPrefs LoadAccessPrefs(const std::string& path) {
  std::string text;
  std::string error;
  const Data::ReadStatus status = Data::ReadFileBounded(path, kAccessPrefsMaxBytes, &text, &error);
  // A missing file is the ordinary first run, so nothing is set aside or logged.
  if (status == Data::ReadStatus::MISSING) return {};
  if (status != Data::ReadStatus::OK) {
    SetAside(path, error);
    return {};
  }
  const std::optional<nlohmann::json> json = Data::ParseJsonBounded(text, kMaxDepth, &error);
  // An empty result leaves the parser's reason in error; a parsed array or number gets its own
  // wording.
  if (!json || !json->is_object()) {
    SetAside(path, json ? "not a JSON object" : error);
    return {};
  }
  // A known key absent from the file keeps its default: {"moreTime":true} loads with the other
  // three off.
  AccessPrefs prefs;
  for (const auto& [key, value] : json->items()) {
    bool* field = Field(prefs, key);
    // Keys of a later version are skipped; a known key must hold a boolean.
    if (!field) continue;
    if (!value.is_boolean()) {
      SetAside(path, "\"" + key + "\" holds " + Data::DescribeJsonValue(value));
      // Drops what was already read: {"highContrast":true,"moreTime":1} gives all choices off.
      return {};
    }
    *field = value.get<bool>();
  }
  return prefs;
}

std::string AccessPrefsText(const AccessPrefs& prefs) {
  // The ordered type keeps the insertion order of kKeys; the plain json type would sort the keys
  // by name.
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  AccessPrefs copy = prefs;
  for (const char* key : kKeys) json[key] = *Field(copy, key);
  return json.dump() + "\n";
}

bool SaveAccessPrefs(const std::string& path, const AccessPrefs& prefs) {
  std::string error;
  if (!Engine::StorageFile::WriteAtomically(path, AccessPrefsText(prefs), &error)) {
    Engine::Log::Error("Could not save the accessibility choices to \"" + path + "\": " + error);
    return false;
  }
  return true;
}

}  // namespace Lexigrove::Access
