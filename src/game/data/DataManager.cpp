#include "game/data/DataManager.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "game/core/Constants.h"
#include "game/core/MainManager.h"
#include "game/data/AtomicFile.h"
#include "game/data/BoundedInput.h"
#include "game/data/Clock.h"
#include "game/screens/NoticeManager.h"

namespace Lexigrove::Data {
namespace {

using nlohmann::json;
using Utils::Constants;

constexpr std::int64_t DAILY_CHALLENGE_LOCK_SECONDS = 86400;
constexpr std::int64_t RATE_APP_DIALOG_PAUSE_SECONDS = 259200;

// True when more than `seconds` have passed from `since` to `now`; a clock that
// stands before `since` has not passed it. Safe for any stored value.
bool ElapsedMoreThan(std::int64_t now, std::int64_t since, std::int64_t seconds) {
  if (now < since) return false;
  return static_cast<std::uint64_t>(now) - static_cast<std::uint64_t>(since) >
         static_cast<std::uint64_t>(seconds);
}

// The last catalogue error of this load, for the error screen.
std::string& LastCatalogueError() {
  static std::string text;
  return text;
}

void CatalogueError(const std::string& resource, const std::string& problem) {
  const auto file = Engine::Resources::Resolve(resource);
  LastCatalogueError() =
      "Cannot load catalogue file \"" + resource + "\"" + (file ? " (" + *file + ")" : "") + ": " + problem;
  Engine::Log::Error(LastCatalogueError());
}

// The length of the shortest word of each category on the board; 0 for a
// category without a word that has letters.
std::map<std::string, int> ShortestWords(const json& words) {
  std::map<std::string, int> shortest;
  for (const auto& [category, list] : words.items()) {
    int best = 0;
    for (const auto& word : list) {
      const int length = DataManager::BoardLength(word.get<std::string>());
      if (length > 0 && (best == 0 || length < best)) best = length;
    }
    shortest[category] = best;
  }
  return shortest;
}

// Empty when the category has a word that fits a board of rows x cols.
std::string CheckWordFits(const std::map<std::string, int>& shortest, const BoardData& board) {
  const auto found = shortest.find(board.category);
  const int length = found == shortest.end() ? 0 : found->second;
  const int longest = std::min(board.rows, board.cols);
  if (length == 0) return "has the category \"" + board.category + "\", which holds no word";
  if (length > longest)
    return "has the category \"" + board.category + "\", whose shortest word has " + std::to_string(length) +
           " letters: none fits a board of " + std::to_string(board.rows) + " x " +
           std::to_string(board.cols);
  return {};
}

std::optional<json> LoadDocument(const std::string& resource) {
  const auto file = Engine::Resources::Resolve(resource);
  if (!file) {
    CatalogueError(resource, "no such file under \"" + Engine::Resources::Root() + "\"");
    return std::nullopt;
  }
  std::string text;
  std::string failure;
  if (ReadFileBounded(*file, DataManager::MAX_CATALOGUE_FILE_BYTES, &text, &failure) != ReadStatus::OK) {
    CatalogueError(resource, failure);
    return std::nullopt;
  }
  auto document = ParseJsonBounded(text, DataManager::MAX_CATALOGUE_NESTING, &failure);
  if (!document) CatalogueError(resource, "not valid JSON: " + failure);
  return document;
}

std::string ElementName(std::size_t index) {
  return "element " + std::to_string(index);
}

// A member that must be a string naming a category of the words document.
bool ReadCategory(const json& element, const json& words, std::string& category, std::string& problem) {
  const auto member = element.find("category");
  if (member == element.end() || !member->is_string()) {
    problem = "has no string member \"category\"";
    return false;
  }
  category = member->get<std::string>();
  if (!words.contains(category)) {
    problem = "names the category \"" + category + "\", which \"" + DataManager::WORDS_RESOURCE + "\" lacks";
    return false;
  }
  return true;
}

// A member that must be a whole number from 0 to the largest 32-bit integer.
bool ReadCount(const json& element, const char* name, int& value, std::string& problem) {
  const auto member = element.find(name);
  if (member == element.end() || !member->is_number_integer()) {
    problem = std::string("has no integer member \"") + name + "\"";
    return false;
  }
  const bool fits = member->is_number_unsigned()
                        ? member->get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max()
                        : member->get<std::int64_t>() >= 0 &&
                              member->get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
  if (!fits) {
    problem = std::string("has \"") + name + "\" " + DescribeJsonValue(*member) +
              ", not a count from 0 to 2147483647";
    return false;
  }
  value = static_cast<int>(member->get<std::int64_t>());
  return true;
}

bool CheckWords(const json& words) {
  if (!words.is_object()) {
    CatalogueError(DataManager::WORDS_RESOURCE, "the document is not a JSON object of categories");
    return false;
  }
  for (const auto& [category, list] : words.items()) {
    if (!list.is_array()) {
      CatalogueError(DataManager::WORDS_RESOURCE, "category \"" + category + "\" is not an array of words");
      return false;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (!list[i].is_string()) {
        CatalogueError(DataManager::WORDS_RESOURCE,
                       "word " + std::to_string(i) + " of category \"" + category + "\" is not a string");
        return false;
      }
    }
  }
  return true;
}

std::optional<std::vector<BoardData>> ReadLevels(const json& document, const json& words) {
  const auto shortest = ShortestWords(words);
  const std::string& resource = DataManager::LEVELS_RESOURCE;
  if (!document.is_array() || document.empty()) {
    CatalogueError(resource, "the document is not a non-empty JSON array of levels");
    return std::nullopt;
  }
  std::vector<BoardData> levels;
  levels.reserve(document.size());
  for (std::size_t i = 0; i < document.size(); ++i) {
    const json& element = document[i];
    BoardData board;
    std::string problem;
    const bool ok = element.is_object() ? ReadCategory(element, words, board.category, problem) &&
                                              ReadCount(element, "rows", board.rows, problem) &&
                                              ReadCount(element, "cols", board.cols, problem) &&
                                              ReadCount(element, "words", board.wordCount, problem)
                                        : (problem = "is not an object", false);
    if (ok) problem = DataManager::CheckBoardSize(board.rows, board.cols);
    if (ok && problem.empty() && board.wordCount < 1)
      problem = "has \"words\" " + std::to_string(board.wordCount) + ": a level needs at least 1 word";
    if (ok && problem.empty()) problem = CheckWordFits(shortest, board);
    if (!ok || !problem.empty()) {
      CatalogueError(resource, ElementName(i) + " " + problem);
      return std::nullopt;
    }
    levels.push_back(std::move(board));
  }
  return levels;
}

std::optional<std::vector<BoardData>> ReadDailyChallenges(const json& document, const json& words) {
  const auto shortest = ShortestWords(words);
  const std::string& resource = DataManager::DAILY_CHALLENGES_RESOURCE;
  if (!document.is_array() || document.empty()) {
    CatalogueError(resource, "the document is not a non-empty JSON array of daily challenges");
    return std::nullopt;
  }
  std::vector<BoardData> challenges;
  challenges.reserve(document.size());
  for (std::size_t i = 0; i < document.size(); ++i) {
    const json& element = document[i];
    BoardData board;
    std::string problem;
    const bool ok = element.is_object() ? ReadCategory(element, words, board.category, problem)
                                        : (problem = "is not an object", false);
    board.rows = Constants::DAILY_CHALLENGE_DEFAULT_ROWS;
    board.cols = Constants::DAILY_CHALLENGE_DEFAULT_COLS;
    if (ok) problem = CheckWordFits(shortest, board);
    if (!ok || !problem.empty()) {
      CatalogueError(resource, ElementName(i) + " " + problem);
      return std::nullopt;
    }
    challenges.push_back(std::move(board));
  }
  return challenges;
}

// The boards of a table as the light reader reads it; nullopt when the
// document needs the general parser (and, if it is faulty, its messages).
// Levels carry their size and word count; daily challenges only a category.
}  // namespace

bool DataManager::Init(MainManager* mainManager) {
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
  const double rows = static_cast<double>(std::min(cols, MAX_BOARD_COLS)) * Constants::GRID_BASE_HEIGHT /
                      Constants::GRID_BASE_WIDTH;
  return static_cast<int>(rows + 1e-6);
}

std::string DataManager::CheckBoardSize(int rows, int cols) {
  if (cols < 1 || cols > MAX_BOARD_COLS)
    return "has \"cols\" " + std::to_string(cols) + ", not from 1 to " + std::to_string(MAX_BOARD_COLS);
  const int maxRows = MaxBoardRows(cols);
  if (rows < 1 || rows > maxRows)
    return "has \"rows\" " + std::to_string(rows) + ", not from 1 to " + std::to_string(maxRows) +
           " (the most that fit a board " + std::to_string(cols) + (cols == 1 ? " column" : " columns") +
           " wide)";
  return {};
}

int DataManager::BoardLength(const std::string& word) {
  int length = 0;
  for (const char c : word)
    if (c != ' ' && (static_cast<unsigned char>(c) & 0xC0) != 0x80) ++length;
  return length;
}

bool DataManager::InitWordsAndPuzzles() {
  isCatalogueLoaded = false;
  catalogueError.clear();
  LastCatalogueError().clear();
  wordsCollectionObj = json::object();
  levelsList.clear();
  totalLevels = 0;
  dailyChallengesList.clear();

  auto failed = [this] {
    catalogueError = LastCatalogueError();
    return false;
  };
  auto words = LoadDocument(WORDS_RESOURCE);
  if (!words || !CheckWords(*words)) return failed();
  const auto levelsDocument = LoadDocument(LEVELS_RESOURCE);
  if (!levelsDocument) return failed();
  auto levels = ReadLevels(*levelsDocument, *words);
  if (!levels) return failed();
  const auto dailyDocument = LoadDocument(DAILY_CHALLENGES_RESOURCE);
  if (!dailyDocument) return failed();
  auto challenges = ReadDailyChallenges(*dailyDocument, *words);
  if (!challenges) return failed();

  wordsCollectionObj = std::move(*words);
  levelsList = std::move(*levels);
  totalLevels = static_cast<int>(levelsList.size());
  dailyChallengesList = std::move(*challenges);
  isCatalogueLoaded = true;
  return true;
}

BoardData& DataManager::GetCurrentLevelData() {
  const int index = localData.currentLevelNum - 1;
  if (index >= 0 && index < totalLevels) return levelsList[static_cast<std::size_t>(index)];
  Engine::Log::Error("No level " + std::to_string(localData.currentLevelNum) + " in the catalogue");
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

std::vector<std::string> DataManager::GetCategoryWordList(const std::string& category) const {
  std::vector<std::string> list;
  const auto found = wordsCollectionObj.find(category);
  if (found == wordsCollectionObj.end() || !found->is_array()) return list;
  list.reserve(found->size());
  for (const auto& word : *found)
    if (word.is_string()) list.push_back(word.get<std::string>());
  return list;
}

bool DataManager::HasCategory(const std::string& category) const {
  return wordsCollectionObj.is_object() && wordsCollectionObj.contains(category);
}

bool DataManager::CheckIfAllLevelsCompleted() const {
  return localData.currentLevelNum >= totalLevels;
}

// ---------------------------------------------------------------------------
// Saved state

void DataManager::InitLocalData() {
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
  if (ReadFileBounded(path, MAX_SAVE_FILE_BYTES, &text, &failure) == ReadStatus::OK)
    data = LocalData::FromJson(text, &failure, &unusableMembers);
  if (data && unusableMembers.empty()) return data;

  if (data) {
    // Every good member is kept; the file as it was goes aside.
    for (const auto& member : unusableMembers) Engine::Log::Info("Saved data: " + member);
    isStoredRecordRepaired_ = true;
  } else {
    Engine::Log::Error("Error retrieving local saved data. Exception " + failure);
  }
  MoveDamagedSaveFileAside(path);
  return data;
}

void DataManager::MoveDamagedSaveFileAside(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const std::string stem = path + ".damaged-" + std::to_string(Clock::UnixNow());
  std::string target = stem;
  for (int n = 2; fs::exists(target, ec) && n < 1000; ++n) target = stem + "-" + std::to_string(n);
  fs::rename(path, target, ec);
  if (ec) {
    // A rename that the storage refuses: keep a copy instead.
    std::error_code copyError;
    fs::copy_file(path, target, copyError);
    if (copyError) {
      Engine::Log::Error("Could not keep the damaged save file \"" + path + "\": " + ec.message());
      return;
    }
  }
  Engine::Log::Info("Kept the damaged save file as \"" + target + "\"");
}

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
  if (!WriteFileAtomically(Constants::LOCAL_SAVE_DATA_FILE_PATH(), text, &failure)) {
    Engine::Log::Error("Save data to local failed. Exception: " + failure);
    TellPlayerProgressIsNotKept(failure);
    return false;
  }
  return true;
}

void DataManager::SetSavesInBackground(bool inBackground) {
  if (inBackground == savesInBackground()) return;
  if (inBackground) {
    writer_ = std::make_unique<SaveWriter>();
    return;
  }
  FinishSaves();
  writer_.reset();
}

void DataManager::FinishSaves() {
  if (!writer_) return;
  writer_->Finish();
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
  if (paused) FinishSaves();
}

void DataManager::OnDestroy() {
  FinishSaves();
  writer_.reset();
  Engine::Behaviour::OnDestroy();
}

void DataManager::TellPlayerProgressIsNotKept(const std::string& failure) {
  if (!mainManager || !mainManager->noticeManager) return;
  // The system's reason is the part after the file name.
  const auto colon = failure.rfind(": ");
  const std::string reason = colon == std::string::npos ? failure : failure.substr(colon + 2);
  mainManager->noticeManager->ShowOnce("save-failed", "Your progress cannot be saved: " + reason + ".");
}

std::optional<LegacyData> DataManager::RetrieveLegacyData() {
  return LegacyData::Read(LegacyData::FilePath(Engine::Application::identifier()));
}

void DataManager::KeepProgressInCatalogue() {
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
  if (localData.currentLevelNum < 1 || localData.currentLevelNum >= totalLevels)
    localData.currentLevelNum = 1;
  else
    ++localData.currentLevelNum;
}

void DataManager::IncrementHighlightCount() {
  if (localData.highlightCount < std::numeric_limits<std::int32_t>::max()) ++localData.highlightCount;
}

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
  if (localData.currentDailyChallengeIndex < 0 || localData.currentDailyChallengeIndex + 1LL >= challenges)
    localData.currentDailyChallengeIndex = 0;
  else
    ++localData.currentDailyChallengeIndex;
}

void DataManager::SetDailyChallengeCompletedDate() {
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
