#pragma once
// Owner of the puzzle catalogue (word lists, levels, daily challenges) and of
// the player's saved state, with every rule that reads or changes it. Sits on
// the scene object "DataManager".
#include <cstdint>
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
  static inline const std::string WORDS_RESOURCE = "jsons/words";
  static inline const std::string LEVELS_RESOURCE = "jsons/levels";
  static inline const std::string DAILY_CHALLENGES_RESOURCE = "jsons/daily-challenges";

  // Stores the back reference, loads the catalogue and then the saved state.
  // False when the catalogue could not be loaded; the saved state is then left
  // alone and start-up must not go on.
  bool Init(MainManager* mainManager);

  // --- Catalogue ---
  // Loads the three catalogue files. False, with an error line naming the file
  // and the problem, when one is missing or malformed; the catalogue is then
  // empty and isCatalogueLoaded false.
  bool InitWordsAndPuzzles();
  // The shared record of the level to play next (its daily-challenge twin
  // below); a safe empty record when the catalogue holds no such entry.
  BoardData& GetCurrentLevelData();
  BoardData& GetCurrentDailyChallengeData();
  // A fresh list of the category's words in file order; empty for a category
  // the catalogue does not hold.
  std::vector<std::string> GetCategoryWordList(const std::string& category) const;
  bool HasCategory(const std::string& category) const;
  // True when the level being played is the last one (or beyond).
  bool CheckIfAllLevelsCompleted() const;

  // --- Saved state ---
  void InitLocalData();
  std::optional<LocalData> RetrieveLocalData();
  // Writes the whole record; false (after the error line) when it failed.
  // With saves in the background the record is handed to the writer thread
  // and true means it was handed over; a write that fails there is logged
  // with the same error line at the next update.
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

 private:
  // Brings a stored level number or daily-challenge index that lies outside
  // the catalogue back to the start, with an information line.
  void KeepProgressInCatalogue();
  // Keeps an unreadable save file next to it under a "damaged" name.
  void MoveDamagedSaveFileAside(const std::string& path);

  void ReportSaveFailures();

  BoardData missingBoard;
  std::unique_ptr<SaveWriter> writer_;
};

}  // namespace Lexigrove::Data
