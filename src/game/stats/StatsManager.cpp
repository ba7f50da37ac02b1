/*
 * Turns the play screen's events into counts in one Statistics record and keeps that record on
 * disk. Init loads it and settles a challenge left open by the last session; afterwards the event
 * handlers change the record and raise changed_, which SaveIfChanged checks before writing. A
 * daily challenge lives in statistics_.daily.open from OnPuzzleShown until a win or a leave turns
 * it into a DailyResult. puzzleHints_ and runGrantedSeconds_ belong to the current puzzle, so
 * OnPuzzleShown has to come before that puzzle's other events.
 */
#include "game/stats/StatsManager.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/StorageFile.h"
#include "engine/Time.h"
#include "game/core/MainManager.h"
#include "game/data/BoundedInput.h"
#include "game/data/Clock.h"
#include "game/data/DataManager.h"
#include "game/gameplay/GameScreenManager.h"
#include "game/screens/NoticeManager.h"
#include "platform/Share.h"

namespace Lexigrove::Stats {

std::string StatsManager::FilePath() {
  return (std::filesystem::path(Utils::Constants::LOCAL_SAVE_DATA_DIRECTORY_PATH()) / STATISTICS_FILE_NAME)
      .string();
}

void StatsManager::Init(MainManager* mainManager) {
  this->mainManager = mainManager;
  dataManager = mainManager->dataManager;
  gameScreenManager = mainManager->gameScreenManager;
  Load();
  if (statistics_.daily.open) {
    // The game ended while a daily challenge was in play: it was abandoned.
    const OpenChallenge open = *statistics_.daily.open;
    // The copy above is needed because this reset destroys the challenge it was read from. The
    // fields not set below, such as won and seconds, keep DailyResult's defaults.
    statistics_.daily.open.reset();
    DailyResult result;
    result.number = open.number;
    // The date is that of this start, not of the day the challenge was played.
    result.date = Data::Clock::UnixNow();
    result.hints = open.hints;
    result.extraSeconds = open.extraSeconds;
    result.restarts = open.restarts;
    result.wordCount = open.wordCount;
    CountDailyResult(statistics_.daily, result);
    changed_ = true;
  }
  SaveIfChanged();
}

void StatsManager::Load() {
  const std::string path = FilePath();
  std::string text;
  std::string failure;
  const Data::ReadStatus status = Data::ReadFileBounded(path, MAX_STATISTICS_FILE_BYTES, &text, &failure);
  // No file is the normal first start: the default statistics stay and changed_ stays false, so
  // nothing is written yet.
  if (status == Data::ReadStatus::MISSING) return;
  std::vector<std::string> unusable;
  std::optional<Statistics> read;
  if (status == Data::ReadStatus::OK) read = Statistics::FromJson(text, &failure, &unusable);
  // Three outcomes: a clean read is taken as it is, a read with unusable members keeps the rest,
  // and no read at all leaves the defaults with the reason in failure.
  if (read && unusable.empty()) {
    statistics_ = std::move(*read);
    return;
  }
  if (read) {
    // The good members stay; the file as it was goes aside.
    statistics_ = std::move(*read);
    std::string members;
    for (const std::string& member : unusable) members += (members.empty() ? "" : ", ") + member;
    SetAside(path, "unusable members " + members + "; the others are kept");
  } else {
    SetAside(path, failure + "; the statistics start afresh");
  }
  // The old file has been moved aside, so this makes Init write a replacement at once.
  changed_ = true;
}

void StatsManager::SetAside(const std::string& path, const std::string& reason) {
  // Has to come before the next Save, which writes to the same path and would replace the damaged
  // text.
  Engine::StorageFile::SetAside(path);
  Engine::Log::Info("Statistics file \"" + path + "\" was damaged (" + reason + "); kept as \"" + path +
                    ".damaged\"");
}

void StatsManager::Update() {
  std::string failure;
  // Save cannot report a failure of the writer thread, so it is collected here, a frame or more
  // later. Every waiting failure is taken, but only the first is logged.
  while (writer_ && writer_->TakeFailure(failure)) {
    if (!reportedWriteFailure_) Engine::Log::Error("Statistics could not be saved: " + failure);
    reportedWriteFailure_ = true;
  }
  // Not wired: the game did not start.
  if (!gameScreenManager) return;
  // Time in levels: the play screen's game time while a level is in play.
  if (!gameScreenManager->isGameActive || gameScreenManager->currentGameType != GameType::LEVEL ||
      Engine::Application::isPaused())
    return;
  statistics_.levels.secondsPlayed += static_cast<double>(Engine::Time::deltaTime());
  // Raised each frame of play without writing: the time reaches the disk with the next save.
  changed_ = true;
}

void StatsManager::OnApplicationPause(bool paused) {
  if (!paused) return;
  SaveIfChanged();
  // Waits for the writer thread, since the app may be ended in the background without another
  // call.
  FinishSaves();
}

void StatsManager::OnDestroy() {
  // The other managers may have gone already: only this record is used.
  SaveIfChanged();
  // SaveIfChanged may just have handed over a last record; it must be on disk before the writer
  // goes.
  FinishSaves();
  writer_.reset();
  Engine::Behaviour::OnDestroy();
}

// Starting over resets the clock's granted time, so a result's seconds cover the last run only,
// while hints, extra seconds and restarts add up over all runs of the open challenge.
void StatsManager::OnPuzzleShown(GameType gameType, int challengeNumber, int wordCount, float startSeconds) {
  puzzleHints_ = 0;
  runGrantedSeconds_ = startSeconds;
  if (gameType != GameType::DAILY_CHALLENGE) return;
  DailyTotals& daily = statistics_.daily;
  if (daily.open) {
    ++daily.open->restarts;
    daily.open->wordCount = wordCount;
  } else {
    OpenChallenge open;
    open.number = challengeNumber;
    open.wordCount = wordCount;
    daily.open = open;
  }
  // Written now: a challenge left by ending the game counts at the next start.
  changed_ = true;
  SaveIfChanged();
}

void StatsManager::OnHintUsed(GameType gameType) {
  ++puzzleHints_;
  if (gameType == GameType::LEVEL) {
    ++statistics_.levels.hintsUsed;
  } else if (statistics_.daily.open) {
    ++statistics_.daily.open->hints;
  }
  changed_ = true;
}

void StatsManager::OnSpin(GameType gameType) {
  if (gameType != GameType::LEVEL) return;
  ++statistics_.levels.spins;
  changed_ = true;
}

void StatsManager::OnTimeExtended(float seconds) {
  // The clock's sum keeps the exact value; the record below takes whole seconds and no negative
  // ones, so 29.6 counts as 30.
  runGrantedSeconds_ += seconds;
  if (statistics_.daily.open)
    statistics_.daily.open->extraSeconds += static_cast<int>(std::lround(std::max(0.0f, seconds)));
  changed_ = true;
}

void StatsManager::OnLevelWon(int foundWords) {
  ++statistics_.levels.completed;
  // Words owed to hints are not credited: 8 found with 2 hints adds 6. The floor of 0 keeps the
  // total from shrinking.
  statistics_.levels.wordsFound += std::max(0, foundWords - puzzleHints_);
  puzzleHints_ = 0;
  changed_ = true;
  SaveIfChanged();
}

void StatsManager::OnDailyChallengeWon(float remainingSeconds, int foundWords, int wordCount) {
  DailyResult result = ResultOfOpenChallenge(remainingSeconds, foundWords);
  // The win's own word count replaces the one stored when the puzzle was shown.
  result.wordCount = wordCount;
  result.won = true;
  CountAndCloseChallenge(result);
}

void StatsManager::OnPuzzleLeft(GameType gameType, int foundWords, float remainingSeconds) {
  if (gameType == GameType::LEVEL) {
    statistics_.levels.wordsFound += std::max(0, foundWords - puzzleHints_);
    puzzleHints_ = 0;
    changed_ = true;
    SaveIfChanged();
    return;
  }
  // A win has already closed the challenge, so leaving afterwards adds no second result.
  if (!statistics_.daily.open) return;
  CountAndCloseChallenge(ResultOfOpenChallenge(remainingSeconds, foundWords));
}

// Must run before CountAndCloseChallenge, which resets the open challenge read here.
DailyResult StatsManager::ResultOfOpenChallenge(float remainingSeconds, int foundWords) const {
  DailyResult result;
  if (const auto& open = statistics_.daily.open) {
    result.number = open->number;
    result.hints = open->hints;
    result.extraSeconds = open->extraSeconds;
    result.restarts = open->restarts;
    result.wordCount = open->wordCount;
  }
  result.date = Data::Clock::UnixNow();
  // Time used is time given less time left: a start of 180 with 30 extra and 45.4 left gives
  // 164.6, stored as 165.
  result.seconds = static_cast<int>(std::lround(std::max(0.0f, runGrantedSeconds_ - remainingSeconds)));
  result.wordsFound = foundWords;
  result.moreTime = isRunWithMoreTime;
  return result;
}

void StatsManager::CountAndCloseChallenge(const DailyResult& result) {
  // Closing and counting both precede the save, so no written record holds the challenge as open
  // and counted, which Init would count twice.
  statistics_.daily.open.reset();
  CountDailyResult(statistics_.daily, result);
  changed_ = true;
  SaveIfChanged();
}

// The pointer leads into the results list: use it before another result is counted.
const DailyResult* StatsManager::lastDailyResult() const {
  return statistics_.daily.results.empty() ? nullptr : &statistics_.daily.results.back();
}

void StatsManager::ShareLastResult() {
  const DailyResult* result = lastDailyResult();
  if (!result) return;
  // The notice is looked up when the answer comes: a share sheet may answer later.
  MainManager* main = mainManager;
  Platform::Share::Get().ShareText(ShareText(*result), [main](Platform::ShareOutcome outcome) {
    std::string message;
    switch (outcome) {
      case Platform::ShareOutcome::COPIED:
        message = COPIED_MESSAGE;
        break;
      case Platform::ShareOutcome::SHARED:
        message = SHARED_MESSAGE;
        break;
      case Platform::ShareOutcome::CANCELLED:
        // The player backed out on purpose, so no notice appears.
        return;
      case Platform::ShareOutcome::FAILED:
        message = FAILED_MESSAGE;
        break;
    }
    Engine::Log::Info("Share: " + message);
    if (main && main->noticeManager) main->noticeManager->Show(message, MESSAGE_SECONDS);
  });
}

void StatsManager::SaveIfChanged() {
  if (changed_) Save();
}

bool StatsManager::Save() {
  changed_ = false;
  const std::string path = FilePath();
  std::string text = statistics_.ToJson();
  // In the game saves go to a thread of their own, so no frame waits on the
  // disk; the statistics follow the save's choice.
  if (dataManager->savesInBackground()) {
    if (!writer_) writer_ = std::make_unique<Data::SaveWriter>();
    // The thread gets finished text and never reads statistics_. True here means handed over; a
    // failure shows up in Update.
    writer_->Write(path, std::move(text));
    return true;
  }
  std::string failure;
  if (Engine::StorageFile::WriteAtomically(path, text, &failure)) return true;
  if (!reportedWriteFailure_) Engine::Log::Error("Statistics could not be saved: " + failure);
  reportedWriteFailure_ = true;
  return false;
}

void StatsManager::FinishSaves() {
  if (writer_) writer_->Finish();
}

}  // namespace Lexigrove::Stats
