#pragma once
// The player's accessibility choices, kept in a file of their own in the
// app's storage ("access-prefs.json"), never in the save file: written whole
// through the atomic-write helper at each change, read with a size bound; a
// damaged file is set aside as "access-prefs.json.damaged" with one log line
// and every choice starts off. Keys of another version are skipped.
#include <string>

namespace Lexigrove::Access {

struct AccessPrefs {
  bool highContrast = false;
  bool reduceMotion = false;
  bool moreTime = false;
  bool spokenFeedback = false;

  bool operator==(const AccessPrefs&) const = default;
};

// The file's name in the storage directory, and its size bound.
inline constexpr const char* ACCESS_PREFS_FILE_NAME = "access-prefs.json";
inline constexpr std::size_t kAccessPrefsMaxBytes = 4096;

// The choices in the file at path: all off when it is missing; all off, the
// file set aside and one line logged when it cannot be read or used.
AccessPrefs LoadAccessPrefs(const std::string& path);
// Writes the choices whole; false, with one error line, when it failed.
bool SaveAccessPrefs(const std::string& path, const AccessPrefs& prefs);
// The text written: one JSON object of four booleans.
std::string AccessPrefsText(const AccessPrefs& prefs);

}  // namespace Lexigrove::Access
