/*
 * Loads the word and board catalogue and keeps the player's saved progress within its bounds. Init
 * reads the catalogue first and leaves the save alone when that fails; words come before the two
 * board tables, because boards are checked against the word categories. Progress changes are made
 * to localData in memory and reach the disk only through SaveLocalData, either at once or through
 * a background writer. Failures of that writer come back later, when Update, a pause, a read of
 * the save or the shutdown collects them.
 */
#include "game/data/DataManager.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/StorageFile.h"
#include "game/core/Constants.h"
#include "game/core/MainManager.h"
#include "game/data/BoundedInput.h"
#include "game/data/CatalogueReader.h"
#include "game/data/Clock.h"
#include "game/screens/NoticeManager.h"

namespace Lexigrove::Data {
namespace {

using nlohmann::json;
using Utils::Constants;

// Both spans are compared strictly: a challenge completed at 1000 is still locked at 87400 and
// open from 87401.
constexpr std::int64_t DAILY_CHALLENGE_LOCK_SECONDS = 86400;
constexpr std::int64_t RATE_APP_DIALOG_PAUSE_SECONDS = 259200;

// True when more than `seconds` have passed from `since` to `now`; a clock that
// stands before `since` has not passed it. Safe for any stored value.
bool ElapsedMoreThan(std::int64_t now, std::int64_t since, std::int64_t seconds) {
  if (now < since) return false;
  // The subtraction is unsigned because the signed one can overflow: with `since` at the lowest
  // 64-bit value and `now` at 1 the gap is 2^63 + 1, which only the unsigned type holds. The check
  // above ensures the gap is not negative.
  return static_cast<std::uint64_t>(now) - static_cast<std::uint64_t>(since) >
         static_cast<std::uint64_t>(seconds);
}

// The last catalogue error of this load, for the error screen.
std::string& LastCatalogueError() {
  // Shared by the free loading functions, which have no DataManager to write to.
  // InitWordsAndPuzzles clears it before a load and copies it into catalogueError when a step
  // fails.
  static std::string text;
  return text;
}

void CatalogueError(const std::string& resource, const std::string& problem) {
  const auto file = Engine::Resources::Resolve(resource);
  // Replaces any earlier text. Loading stops at the first fault, so what stands here is the fault
  // that stopped it. The resolved path is added only when the resource was found.
  LastCatalogueError() =
      "Cannot load catalogue file \"" + resource + "\"" + (file ? " (" + *file + ")" : "") + ": " + problem;
  Engine::Log::Error(LastCatalogueError());
}

// The text of a catalogue file, read within its size bound.
std::optional<std::string> LoadText(const std::string& resource) {
  const auto file = Engine::Resources::Resolve(resource);
  if (!file) {
    CatalogueError(resource, "no such file under \"" + Engine::Resources::Root() + "\"");
    return std::nullopt;
  }
  std::string text;
  std::string failure;
  if (ReadFileBounded(*file, DataManager::kMaxCatalogueFileBytes, &text, &failure) != ReadStatus::OK) {
    CatalogueError(resource, failure);
    return std::nullopt;
  }
  return text;
}

std::optional<json> ParseDocument(const std::string& resource, std::string_view text) {
  std::string failure;
  auto document = ParseJsonBounded(text, DataManager::kMaxCatalogueNesting, &failure);
  if (!document) CatalogueError(resource, "not valid JSON: " + failure);
  return document;
}

// Stops at the first fault, with words counted from 0. The object test must come first: items()
// also walks an array, using its indexes as keys, so a top-level array of arrays would otherwise
// pass as categories.
bool CheckWords(const json& words) {
  if (!words.is_object()) {
    CatalogueError(DataManager::kWordsResource, "the document is not a JSON object of categories");
    return false;
  }
  for (const auto& [category, list] : words.items()) {
    if (!list.is_array()) {
      CatalogueError(DataManager::kWordsResource, "category \"" + category + "\" is not an array of words");
      return false;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (!list[i].is_string()) {
        CatalogueError(DataManager::kWordsResource,
                       "word " + std::to_string(i) + " of category \"" + category + "\" is not a string");
        return false;
      }
    }
  }
  return true;
}

// The words document: read in one pass when it is plainly well formed, else
// parsed and checked, so that a fault is named as the parser sees it.
std::optional<json> LoadWords() {
  const auto text = LoadText(DataManager::kWordsResource);
  if (!text) return std::nullopt;
  // Both readers work on the same loaded text, so falling back does not read the file again.
  // Nothing is logged when the quick reader declines; only the slower path reports a fault.
  if (auto words = ReadWordsQuickly(*text)) return words;
  auto words = ParseDocument(DataManager::kWordsResource, *text);
  if (!words || !CheckWords(*words)) return std::nullopt;
  return words;
}

// A level or daily-challenge table, the same way.
std::optional<std::vector<BoardData>> LoadBoardTable(const std::string& resource, BoardTable table,
                                                     const CategoryIndex& categories) {
  const auto text = LoadText(resource);
  if (!text) return std::nullopt;
  if (auto boards = ReadBoardTableQuickly(*text, table, categories)) return boards;
  const auto document = ParseDocument(resource, *text);
  if (!document) return std::nullopt;
  std::string problem;
  auto boards = ReadBoardTable(*document, table, categories, &problem);
  if (!boards) CatalogueError(resource, problem);
  return boards;
}

}  // namespace

bool DataManager::Init(MainManager* mainManager) {
  // Stored before any loading, because a failed save inside InitLocalData tells the player through
  // it.
  this->mainManager = mainManager;
  if (!InitWordsAndPuzzles()) return false;
  InitLocalData();
  return true;
}

// ---------------------------------------------------------------------------
// Catalogue

int DataManager::MaxBoardRows(int cols) {
  // A column's cell is square: the board is GRID_BASE_WIDTH wide and may be
  // GRID_BASE_HEIGHT tall.
  if (cols < 1) return 0;
  // The column count is capped before the multiplication, so a huge value cannot give a row count
  // that overflows the int below.
  const double rows = static_cast<double>(std::min(cols, kMaxBoardCols)) * Constants::GRID_BASE_HEIGHT /
                      Constants::GRID_BASE_WIDTH;
  // The small addition guards a quotient that should be whole but lands just under it: 11.9999999
  // gives 12, while 11.5 still gives 11.
  return static_cast<int>(rows + 1e-6);
}

// An empty result means the size is good; otherwise the text is the rest of a sentence whose
// subject the caller supplies. Columns are checked first, since the row limit is worked out from
// them.
std::string DataManager::CheckBoardSize(int rows, int cols) {
  if (cols < 1 || cols > kMaxBoardCols)
    return "has \"cols\" " + std::to_string(cols) + ", not from 1 to " + std::to_string(kMaxBoardCols);
  const int maxRows = MaxBoardRows(cols);
  if (rows < 1 || rows > maxRows)
    return "has \"rows\" " + std::to_string(rows) + ", not from 1 to " + std::to_string(maxRows) +
           " (the most that fit a board " + std::to_string(cols) + (cols == 1 ? " column" : " columns") +
           " wide)";
  return {};
}

// Counts UTF-8 code points other than spaces by skipping continuation bytes (binary 10xxxxxx).
// "ICE CREAM" gives 8, and "CAFÉ" gives 4 though it takes 5 bytes. A separate combining mark
// counts as one more.
int DataManager::BoardLength(const std::string& word) {
  int length = 0;
  for (const char c : word)
    if (c != ' ' && (static_cast<unsigned char>(c) & 0xC0) != 0x80) ++length;
  return length;
}

bool DataManager::InitWordsAndPuzzles() {
  // Everything is emptied before reading, so a failed reload leaves no catalogue rather than the
  // former one.
  isCatalogueLoaded = false;
  catalogueError.clear();
  LastCatalogueError().clear();
  wordsCollectionObj = json::object();
  // The kept lists are recognised by the address of their JSON entry, so they must go with the old
  // document: a new entry could land at the same address with the same size.
  keptWords_.clear();
  levelsList.clear();
  totalLevels = 0;
  dailyChallengesList.clear();

  auto failed = [this] {
    catalogueError = LastCatalogueError();
    return false;
  };
  auto words = LoadWords();
  if (!words) return failed();
  const CategoryIndex categories(*words);
  auto levels = LoadBoardTable(kLevelsResource, BoardTable::LEVELS, categories);
  if (!levels) return failed();
  auto challenges = LoadBoardTable(kDailyChallengesResource, BoardTable::DAILY_CHALLENGES, categories);
  if (!challenges) return failed();

  // Members are filled only after all three files have loaded, so words are never left paired with
  // boards from another load. totalLevels must stay equal to the size of levelsList, as
  // GetCurrentLevelData relies on it for its bounds.
  wordsCollectionObj = std::move(*words);
  levelsList = std::move(*levels);
  totalLevels = static_cast<int>(levelsList.size());
  dailyChallengesList = std::move(*challenges);
  isCatalogueLoaded = true;
  return true;
}

BoardData& DataManager::GetCurrentLevelData() {
  // Levels are numbered from 1, so level 1 is element 0; daily challenges are indexed from 0.
  const int index = localData.currentLevelNum - 1;
  if (index >= 0 && index < totalLevels) return levelsList[static_cast<std::size_t>(index)];
  Engine::Log::Error("No level " + std::to_string(localData.currentLevelNum) + " in the catalogue");
  // Reset on each miss, so changes made through an earlier reference do not linger. Both board
  // getters share this one object, so a later miss also resets the board an earlier caller still
  // refers to.
  missingBoard = BoardData{};
  return missingBoard;
}

BoardData& DataManager::GetCurrentDailyChallengeData() {
  const int index = localData.currentDailyChallengeIndex;
  if (index >= 0 && static_cast<std::size_t>(index) < dailyChallengesList.size())
    return dailyChallengesList[static_cast<std::size_t>(index)];
  Engine::Log::Error("No daily challenge " + std::to_string(index) + " in the catalogue");
  missingBoard = BoardData{};
  return missingBoard;
}

// Builds a new list on each call, in document order. An unknown category gives an empty list, as
// does one without words.
std::vector<std::string> DataManager::GetCategoryWordList(const std::string& category) const {
  std::vector<std::string> list;
  const auto found = wordsCollectionObj.find(category);
  if (found == wordsCollectionObj.end() || !found->is_array()) return list;
  list.reserve(found->size());
  for (const auto& word : *found)
    if (word.is_string()) list.push_back(word.get<std::string>());
  return list;
}

// Returns a kept copy of the category's list, so repeated calls do not build it again. The
// reference is not for long keeping: a refill changes the list behind it, and a catalogue reload
// discards it.
const std::vector<std::string>& DataManager::CategoryWords(const std::string& category) const {
  static const std::vector<std::string> kNone;
  const auto found =
      wordsCollectionObj.is_object() ? wordsCollectionObj.find(category) : wordsCollectionObj.end();
  if (found == wordsCollectionObj.end() || !found->is_array()) return kNone;
  const json* entry = &*found;
  auto kept = keptWords_.find(category);
  if (kept == keptWords_.end()) kept = keptWords_.emplace(category, KeptWords{}).first;
  KeptWords& words = kept->second;
  // The list is rebuilt when the entry has moved or its word count differs. The words themselves
  // are not compared.
  if (words.entry != entry || words.size != entry->size()) {
    words.entry = entry;
    words.size = entry->size();
    words.words = GetCategoryWordList(category);
  }
  return words.words;
}

bool DataManager::HasCategory(const std::string& category) const {
  return wordsCollectionObj.is_object() && wordsCollectionObj.contains(category);
}

bool DataManager::CheckIfAllLevelsCompleted() const {
  // True as soon as the last level is current: with 50 levels, 50 gives true and 49 false. Ask
  // before IncrementCurrentLevelNum, which goes from 50 back to 1 and makes this false again.
  return localData.currentLevelNum >= totalLevels;
}

// ---------------------------------------------------------------------------
// Saved state

void DataManager::InitLocalData() {
  // A stored record wins over legacy data, even one read only in part. Legacy data is consulted
  // when there is no record or nothing in it could be used.
  if (auto stored = RetrieveLocalData()) {
    localData = *stored;
    KeepProgressInCatalogue();
    // A record read in part was moved aside with its file: write what was kept.
    if (isStoredRecordRepaired_) SaveLocalData();
    return;
  }
  LocalData fresh;
  if (const auto legacy = RetrieveLegacyData()) {
    fresh.currentLevelNum = legacy->currentLevelNum;
    fresh.highlightCount = legacy->highlightCount;
    fresh.dailyChallengeCompletedDate = legacy->dailyChallengeCompletedDate;
    fresh.isTutorialDone = legacy->isTutorialDone;
    fresh.isSFXOn = legacy->isSFXOn;
    fresh.isVibrationOn = legacy->isVibrationOn;
    fresh.cohortNum = legacy->cohortNum;
    fresh.isRatedApp = legacy->isRatedApp;
  }
  localData = fresh;
  KeepProgressInCatalogue();
  // Saved at once, so the next start finds a record and does not import the legacy data again.
  SaveLocalData();
}

std::optional<LocalData> DataManager::RetrieveLocalData() {
  namespace fs = std::filesystem;
  FinishSaves();  // what is read is what was saved last
  isStoredRecordRepaired_ = false;
  const std::string directory = Constants::LOCAL_SAVE_DATA_DIRECTORY_PATH();
  std::error_code ec;
  if (!fs::exists(directory, ec)) {
    fs::create_directories(directory, ec);
    if (ec)
      Engine::Log::Error("Error retrieving local saved data. Exception cannot create \"" + directory +
                         "\": " + ec.message());
    // A directory that was missing holds no record, so the answer is nothing whether or not
    // creating it worked.
    return std::nullopt;
  }
  const std::string path = Constants::LOCAL_SAVE_DATA_FILE_PATH();
  if (!fs::exists(path, ec)) return std::nullopt;

  // A save is a few hundred bytes: anything much larger is damaged, and is
  // never read whole.
  std::string text;
  std::string failure;
  std::optional<LocalData> data;
  std::vector<std::string> unusableMembers;
  // Three outcomes follow: a complete record is returned at once, a partial one comes with its
  // unusable members listed, and an unreadable or unparsable file leaves `data` empty with the
  // reason in `failure`.
  if (ReadFileBounded(path, kMaxSaveFileBytes, &text, &failure) == ReadStatus::OK)
    data = LocalData::FromJson(text, &failure, &unusableMembers);
  if (data && unusableMembers.empty()) return data;

  if (data) {
    // Every good member is kept; the file as it was goes aside.
    for (const auto& member : unusableMembers) Engine::Log::Info("Saved data: " + member);
    isStoredRecordRepaired_ = true;
  } else {
    Engine::Log::Error("Error retrieving local saved data. Exception " + failure);
  }
  // Done for partial and unusable records alike, because InitLocalData next saves to this same
  // path and would overwrite the player's file.
  MoveDamagedSaveFileAside(path);
  return data;
}

void DataManager::MoveDamagedSaveFileAside(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const std::string stem = path + ".damaged-" + std::to_string(Clock::UnixNow());
  std::string target = stem;
  // Looks for a free name when two files are set aside within one second: the plain stem first,
  // then "-2", "-3" and so on up to "-999".
  for (int n = 2; fs::exists(target, ec) && n < 1000; ++n) target = stem + "-" + std::to_string(n);
  fs::rename(path, target, ec);
  if (ec) {
    // A rename that the storage refuses: keep a copy instead.
    std::error_code copyError;
    // After a copy the original stays at `path` until the next save replaces it. Without an
    // overwrite option, copy_file fails rather than replace an existing target.
    fs::copy_file(path, target, copyError);
    if (copyError) {
      Engine::Log::Error("Could not keep the damaged save file \"" + path + "\": " + ec.message());
      return;
    }
  }
  Engine::Log::Info("Kept the damaged save file as \"" + target + "\"");
}

// With a background writer, true means only that the text was handed over; a failure to write it
// is reported later. Without one, true means the write succeeded.
bool DataManager::SaveLocalData() {
  std::string text;
  try {
    text = localData.ToJson();
  } catch (const std::exception& e) {
    Engine::Log::Error(std::string("Save data to local failed. Exception: ") + e.what());
    return false;
  }
  if (writer_) {
    writer_->Write(Constants::LOCAL_SAVE_DATA_FILE_PATH(), std::move(text));
    return true;
  }
  std::string failure;
  if (!Engine::StorageFile::WriteAtomically(Constants::LOCAL_SAVE_DATA_FILE_PATH(), text, &failure)) {
    Engine::Log::Error("Save data to local failed. Exception: " + failure);
    TellPlayerProgressIsNotKept(failure);
    return false;
  }
  return true;
}

void DataManager::SetSavesInBackground(bool inBackground) {
  // Asking for the present mode again does nothing, so a repeated true keeps the current writer.
  if (inBackground == savesInBackground()) return;
  if (inBackground) {
    writer_ = std::make_unique<SaveWriter>();
    return;
  }
  // Must come before the reset: afterwards there is no writer left from which to take failures.
  FinishSaves();
  writer_.reset();
}

void DataManager::FinishSaves() {
  if (!writer_) return;
  writer_->Finish();
  // Reported after Finish, so failures of the saves just completed are included.
  ReportSaveFailures();
}

void DataManager::ReportSaveFailures() {
  std::string failure;
  while (writer_ && writer_->TakeFailure(failure)) {
    Engine::Log::Error("Save data to local failed. Exception: " + failure);
    TellPlayerProgressIsNotKept(failure);
  }
}

void DataManager::Update() {
  ReportSaveFailures();
}

void DataManager::OnApplicationPause(bool paused) {
  // A paused app can be ended by the system without further notice, so pending saves are completed
  // now.
  if (paused) FinishSaves();
}

void DataManager::OnDestroy() {
  FinishSaves();
  writer_.reset();
  Engine::Behaviour::OnDestroy();
}

void DataManager::TellPlayerProgressIsNotKept(const std::string& failure) {
  // Alone (the puzzle generator, a test of the save) there is no player to tell.
  if (!mainManager) return;
  // The system's reason is the part after the file name.
  const auto colon = failure.rfind(": ");
  // Searches from the end, since a path may itself contain a colon. "a/b.json: disk full" gives
  // "disk full"; text without ": " is shown whole.
  const std::string reason = colon == std::string::npos ? failure : failure.substr(colon + 2);
  mainManager->noticeManager->ShowOnce("save-failed", "Your progress cannot be saved: " + reason + ".");
}

std::optional<LegacyData> DataManager::RetrieveLegacyData() {
  return LegacyData::Read(LegacyData::FilePath(Engine::Application::identifier()));
}

void DataManager::KeepProgressInCatalogue() {
  // Without a catalogue totalLevels is 0, and every saved level would be sent back to 1.
  if (!isCatalogueLoaded) return;
  if (localData.currentLevelNum < 1 || localData.currentLevelNum > totalLevels) {
    Engine::Log::Info("Saved level number " + std::to_string(localData.currentLevelNum) +
                      " is outside 1 to " + std::to_string(totalLevels) + "; starting again at level 1");
    localData.currentLevelNum = 1;
  }
  const auto challenges = static_cast<std::int64_t>(dailyChallengesList.size());
  if (localData.currentDailyChallengeIndex < 0 || localData.currentDailyChallengeIndex >= challenges) {
    Engine::Log::Info("Saved daily challenge index " + std::to_string(localData.currentDailyChallengeIndex) +
                      " is outside 0 to " + std::to_string(challenges - 1) +
                      "; starting again at the first daily challenge");
    localData.currentDailyChallengeIndex = 0;
  }
}

void DataManager::IncrementCurrentLevelNum() {
  // Starts over after the last level and also repairs a number below 1.
  if (localData.currentLevelNum < 1 || localData.currentLevelNum >= totalLevels)
    localData.currentLevelNum = 1;
  else
    ++localData.currentLevelNum;
}

void DataManager::IncrementHighlightCount() {
  // Stays at the 32-bit maximum instead of overflowing.
  if (localData.highlightCount < std::numeric_limits<std::int32_t>::max()) ++localData.highlightCount;
}

// Takes one highlight and returns true; at zero or below it returns false and changes nothing.
bool DataManager::UseHighlightCount() {
  if (localData.highlightCount <= 0) return false;
  --localData.highlightCount;
  return true;
}

bool DataManager::CheckIfCanPlayDailyChallenge() const {
  return ElapsedMoreThan(Clock::UnixNow(), localData.dailyChallengeCompletedDate,
                         DAILY_CHALLENGE_LOCK_SECONDS);
}

void DataManager::IncrementCurrentDailyChallengeIndex() {
  const auto challenges = static_cast<std::int64_t>(dailyChallengesList.size());
  // Adding 1LL widens the sum to 64 bits, so the largest index cannot overflow. With 30
  // challenges, 29 goes back to 0; with an empty list the index is 0.
  if (localData.currentDailyChallengeIndex < 0 || localData.currentDailyChallengeIndex + 1LL >= challenges)
    localData.currentDailyChallengeIndex = 0;
  else
    ++localData.currentDailyChallengeIndex;
}

void DataManager::SetDailyChallengeCompletedDate() {
  // Starts the lock that CheckIfCanPlayDailyChallenge measures. If the device clock is later set
  // back before this moment, the challenge stays locked.
  localData.dailyChallengeCompletedDate = Clock::UnixNow();
}

int DataManager::SetCohortNum() {
  localData.cohortNum = Engine::Random::Range(1, 11);
  return localData.cohortNum;
}

bool DataManager::CheckIfCanShowRateAppDialog() const {
  return ElapsedMoreThan(Clock::UnixNow(), localData.rateAppDialogShownDate, RATE_APP_DIALOG_PAUSE_SECONDS);
}

void DataManager::SetRateAppDialogShownDate() {
  localData.rateAppDialogShownDate = Clock::UnixNow();
}

}  // namespace Lexigrove::Data
