#pragma once
// The player's saved state: one record, kept by DataManager and written to the
// save file as one compact JSON object whose members follow the field order.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Lexigrove::Data {

struct LocalData {
  std::int32_t currentLevelNum = 1;
  std::int32_t highlightCount = 0;
  std::int32_t currentDailyChallengeIndex = 0;
  std::int64_t dailyChallengeCompletedDate = 0;  // Unix seconds of the last won challenge; 0 = never
  bool isTutorialDone = false;
  bool isSFXOn = true;
  bool isVibrationOn = true;
  std::int32_t cohortNum = -1;  // 1 to 10 once drawn
  bool isRatedApp = false;
  std::int64_t rateAppDialogShownDate = 0;  // Unix seconds; 0 = never
  bool isConsentDone = false;
  bool isDataSharingAllowed = false;

  // The compact JSON text of the record, members in field order.
  std::string ToJson() const;
  // Objects and arrays in a save file nest at most this deep (the record
  // itself is flat; unknown members may hold a little structure).
  static constexpr int kMaxNesting = 32;

  // Reads a record from JSON text: defaults first, then every known member
  // found, in any order; unknown members are ignored. A known member whose
  // value has the wrong type or range keeps its default, and one line naming
  // it goes to *unusableMembers; every other member is kept. Nothing, with the
  // reason in *error, when the text is not a JSON object or nests deeper than
  // kMaxNesting.
  static std::optional<LocalData> FromJson(const std::string& text, std::string* error,
                                           std::vector<std::string>* unusableMembers = nullptr);
};

}  // namespace Lexigrove::Data
