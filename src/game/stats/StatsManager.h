#pragma once
// Keeps the player's statistics in a file of their own beside the save
// ("statistics.json" in the save's directory): the levels' totals and the
// daily challenge's results and streak. The play screen and the screen flow
// tell it what happens; it counts, and writes the file atomically when a
// puzzle ends, when a daily challenge starts (so that one left by ending the
// game still counts, at the next start) and when the app goes to the
// background. Sits on the scene object "StatsManager".
//
// The save file is not touched: it keeps its members and their order.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "game/core/Constants.h"
#include "game/core/Managers.h"
#include "game/data/SaveWriter.h"
#include "game/stats/Statistics.h"

namespace Lexigrove::Stats {

class StatsManager : public Engine::Behaviour {
 public:
  // The daily challenge in play started with its clock doubled (the player's
  // accessibility choice); set by the play screen as it shows a puzzle, and
  // kept with the challenge's result.
  bool isRunWithMoreTime = false;
  using GameType = Utils::Constants::GameType;

  static inline const std::string STATISTICS_FILE_NAME = "statistics.json";
  // A file larger than this is damaged (thirty results are a few kilobytes).
  static constexpr std::size_t MAX_STATISTICS_FILE_BYTES = 64 * 1024;

  // <storage>/sdata/statistics.json, worked out at the moment of the call.
  static std::string FilePath();

  MainManager* mainManager = nullptr;
  Data::DataManager* dataManager = nullptr;
  GameScreen::GameScreenManager* gameScreenManager = nullptr;

  // Once at start-up, after the saved state: reads the file (a damaged one
  // is set aside and replaced, with one information line) and counts a daily
  // challenge that was still in play when the game last ended as abandoned.
  void Init(MainManager* mainManager);

  // Counts the play screen's time in levels.
  void Update() override;
  // Writes what changed when the app goes to the background.
  void OnApplicationPause(bool paused) override;
  // Writes what changed when the game ends.
  void OnDestroy() override;

  // --- What the play screen tells ---
  // A puzzle appears. A daily challenge opens a new challenge, or counts a
  // start over when one is open. startSeconds: the clock's time at the start.
  void OnPuzzleShown(GameType gameType, int challengeNumber, int wordCount, float startSeconds);
  void OnHintUsed(GameType gameType);
  void OnSpin(GameType gameType);
  // The player earned more time on the daily challenge's clock.
  void OnTimeExtended(float seconds);
  void OnLevelWon(int foundWords);
  // remainingSeconds: the clock's time left at the win.
  void OnDailyChallengeWon(float remainingSeconds, int foundWords, int wordCount);
  // The player leaves a puzzle before its end (to the home screen).
  void OnPuzzleLeft(GameType gameType, int foundWords, float remainingSeconds);

  const Statistics& statistics() const { return statistics_; }
  // The newest daily result, or nullptr before the first.
  const DailyResult* lastDailyResult() const;

  // Shares the newest daily result's text (Platform::Share: the share sheet
  // or the clipboard) and tells the player where it went in a short notice.
  void ShareLastResult();
  static inline const std::string COPIED_MESSAGE = "Result copied to the clipboard";
  static inline const std::string SHARED_MESSAGE = "Result shared";
  static inline const std::string FAILED_MESSAGE = "The result could not be shared here";
  static constexpr float MESSAGE_SECONDS = 2.5f;

  // Writes the whole record now; false (after an error line) when it failed.
  bool Save();
  // Waits until every record handed to the writer thread is on disk.
  void FinishSaves();

 private:
  void Load();
  void SetAside(const std::string& path, const std::string& reason);
  void SaveIfChanged();
  // The open challenge's counts (none open: zeros) with this run's time,
  // words and more-time mark.
  DailyResult ResultOfOpenChallenge(float remainingSeconds, int foundWords) const;
  // Counts result into the daily totals, closes the open challenge, saves.
  void CountAndCloseChallenge(const DailyResult& result);

  Statistics statistics_;
  // The current puzzle: hints used in it, and the daily clock's time given
  // (its start plus extra time).
  int puzzleHints_ = 0;
  float runGrantedSeconds_ = 0.0f;
  bool changed_ = false;
  bool reportedWriteFailure_ = false;
  std::unique_ptr<Data::SaveWriter> writer_;
};

}  // namespace Lexigrove::Stats
