#pragma once
// Owner of the puzzle catalogue (word lists, levels, daily challenges) and of
// the player's saved state, with every rule that reads or changes it. Sits on
// the scene object "DataManager".
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "game/data/BoardData.h"
#include "game/data/LegacyData.h"
#include "game/data/LocalData.h"
#include "game/data/SaveWriter.h"

namespace Lexigrove {
class MainManager;
}

namespace Lexigrove::Data {

class DataManager : public Engine::Behaviour {
 public:
  // Resource paths of the three catalogue files.
  static inline const std::string kWordsResource = "jsons/words";
  static inline const std::string kLevelsResource = "jsons/levels";
  static inline const std::string kDailyChallengesResource = "jsons/daily-challenges";
  // Bounds of a catalogue file: its size and how deep its values nest.
  static constexpr std::size_t kMaxCatalogueFileBytes = 8 * 1024 * 1024;
  static constexpr int kMaxCatalogueNesting = 16;

  // The largest board the play area shows legibly: at most this many
  // columns, and no more rows than fit the grid's height at the width each
  // column gets (MaxBoardRows).
  static constexpr int kMaxBoardCols = 15;
  static int MaxBoardRows(int cols);
  // Empty when a board of rows x cols can be shown; else why not.
  static std::string CheckBoardSize(int rows, int cols);
  // The number of letters of the word's spelling on the board (no spaces).
  static int BoardLength(const std::string& word);

  // Stores the back reference, loads the catalogue and then the saved state.
  // False when the catalogue could not be loaded; the saved state is then left
  // alone and start-up must not go on.
  bool Init(MainManager* mainManager);

  // --- Catalogue ---
  // Loads the three catalogue files. False, with an error line naming the file,
  // the element and the problem, when one is missing, malformed or out of
  // bounds (a board the play area cannot show, a word count below 1, a level
  // or daily challenge none of whose words fits its board); the catalogue is
  // then empty, isCatalogueLoaded false and catalogueError holds the line.
  bool InitWordsAndPuzzles();
  // The shared record of the level to play next (its daily-challenge twin
  // below); a safe empty record when the catalogue holds no such entry.
  BoardData& GetCurrentLevelData();
  BoardData& GetCurrentDailyChallengeData();
  // A fresh list of the category's words in file order; empty for a category
  // the catalogue does not hold.
  std::vector<std::string> GetCategoryWordList(const std::string& category) const;
  // The same words, kept: made once per category and handed out without a
  // copy (a puzzle start reads them as they are). Made again when the
  // catalogue's entry for the category is another one.
  const std::vector<std::string>& CategoryWords(const std::string& category) const;
  bool HasCategory(const std::string& category) const;
  // True when the level being played is the last one (or beyond).
  bool CheckIfAllLevelsCompleted() const;

  // --- Saved state ---
  // A save file larger than this is damaged (a record is a few hundred bytes).
  static constexpr std::size_t kMaxSaveFileBytes = 64 * 1024;

  void InitLocalData();
  // The stored record, or nothing when there is no usable one. A file that
  // cannot be read, is too large or is not a JSON object is kept aside and
  // gives nothing; a record with unusable members gives the good ones (the
  // others at their defaults), one information line per bad member, and its
  // file is kept aside too.
  std::optional<LocalData> RetrieveLocalData();
  // Writes the whole record; false (after the error line) when it failed. The
  // first failure of a run also shows the player a notice with the reason.
  // With saves in the background the record is handed to the writer thread
  // and true means it was handed over; a write that fails there is logged
  // (and noticed) at the next update.
  bool SaveLocalData();
  // Saves go to a writer thread from now on (true), so that no frame waits on
  // the disk, or are written before SaveLocalData returns (false, the start).
  void SetSavesInBackground(bool inBackground);
  bool savesInBackground() const { return writer_ != nullptr; }
  // Waits until every record handed to the writer is on disk.
  void FinishSaves();

  // Reports the writer's failures; finishes pending saves when the app goes
  // to the background and when the manager goes away.
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;
  std::optional<LegacyData> RetrieveLegacyData();

  int GetCurrentLevelNum() const { return localData.currentLevelNum; }
  void IncrementCurrentLevelNum();
  int GetHighlightCount() const { return localData.highlightCount; }
  void IncrementHighlightCount();
  bool UseHighlightCount();
  bool CheckIfCanPlayDailyChallenge() const;
  void IncrementCurrentDailyChallengeIndex();
  void SetDailyChallengeCompletedDate();
  bool GetIsTutorialDone() const { return localData.isTutorialDone; }
  void SetTutorialAsDone() { localData.isTutorialDone = true; }
  bool GetIsSFXOn() const { return localData.isSFXOn; }
  void SetIsSFXOn(bool isSFXOn) { localData.isSFXOn = isSFXOn; }
  bool GetIsVibrationOn() const { return localData.isVibrationOn; }
  void SetIsVibrationOn(bool isVibrationOn) { localData.isVibrationOn = isVibrationOn; }
  bool CheckIfCohortNumIsSet() const { return localData.cohortNum != -1; }
  int SetCohortNum();
  bool GetIsRatedApp() const { return localData.isRatedApp; }
  void SetAsRatedApp() { localData.isRatedApp = true; }
  bool CheckIfCanShowRateAppDialog() const;
  void SetRateAppDialogShownDate();
  bool GetIsConsentDone() const { return localData.isConsentDone; }
  void SetConsentAsDone() { localData.isConsentDone = true; }
  bool GetIsDataSharingAllowed() const { return localData.isDataSharingAllowed; }
  void SetIsDataSharingAllowed(bool isDataSharingAllowed) {
    localData.isDataSharingAllowed = isDataSharingAllowed;
  }

  // Readable by everyone; written only by this class (the sound and haptics
  // toggles may write their flags of localData directly).
  MainManager* mainManager = nullptr;
  nlohmann::json wordsCollectionObj = nlohmann::json::object();
  std::vector<BoardData> levelsList;
  int totalLevels = 0;
  std::vector<BoardData> dailyChallengesList;
  LocalData localData;
  bool isCatalogueLoaded = false;
  std::string catalogueError;

 private:
  struct KeptWords {
    const nlohmann::json* entry = nullptr;  // the catalogue's list they were made from
    std::size_t size = 0;
    std::vector<std::string> words;
  };
  mutable std::map<std::string, KeptWords, std::less<>> keptWords_;
  // Brings a stored level number or daily-challenge index that lies outside
  // the catalogue back to the start, with an information line.
  void KeepProgressInCatalogue();
  void TellPlayerProgressIsNotKept(const std::string& failure);
  // Keeps an unreadable save file next to it under a "damaged" name.
  void MoveDamagedSaveFileAside(const std::string& path);

  void ReportSaveFailures();

  BoardData missingBoard;
  std::unique_ptr<SaveWriter> writer_;
  // The last record read had unusable members and its file was moved aside.
  bool isStoredRecordRepaired_ = false;
};

}  // namespace Lexigrove::Data
