#pragma once
// The previous version's player state, read once from its key-value
// preferences file (an XML document) when no save file of our own is readable.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace Lexigrove::Data {

struct LegacyData {
  std::int32_t currentLevelNum = 1;              // "puzzle_stage"
  std::int32_t highlightCount = 0;               // "Hints"
  std::int64_t dailyChallengeCompletedDate = 0;  // "lastDailyGameTime", Unix seconds
  bool isTutorialDone = false;                   // "tutorial_complete"
  bool isSFXOn = true;                           // "sound"
  bool isVibrationOn = true;                     // "vibrate"
  std::int32_t cohortNum = -1;                   // "cohortNumber"
  bool isRatedApp = false;                       // "RateAppShown_1"

  // A preferences file larger than this is refused unread.
  static constexpr std::size_t kMaxFileBytes = 1024 * 1024;

  // The directory under which each app has its private data directory,
  // "/data/data/" on the phone; tests move it.
  static void SetRoot(const std::string& root);
  static const std::string& Root();
  // Root + identifier + "/shared_prefs/Cocos2dxPrefsFile.xml".
  static std::string FilePath(const std::string& identifier);

  // Reads the preferences file at path. Nothing when there is no file or its
  // root element has no children; nothing, with the information line
  // "error retrieving legacy data: {0}", when the file cannot be read, is not
  // well-formed or holds a number that does not parse as a 32-bit integer.
  static std::optional<LegacyData> Read(const std::string& path);
};

}  // namespace Lexigrove::Data
