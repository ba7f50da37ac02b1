#pragma once
// An automatic player for tests, soak runs and benchmarks. It plays only
// through the input layer, as a person would: it reads the scene to know
// where things are, then presses on a word's first letter, drags over a few
// frames to its last letter and releases, and taps buttons at their screen
// rectangles. It answers the terms and consent screen by accepting, starts
// from the home screen, looks into the side menu every other level (and on
// every other look goes on to the settings, flips the sound off and on and
// closes them), and counts a level as played when its level-win screen has
// slid in. Now and then it spins the board or uses a hint (watching the
// rewarded video when the stock is empty). While the first-game tutorial
// runs (in a level or a daily challenge) it waits for the hand, watches it
// trace its word once and then finds that word, as a new player would.
//
// Given daily challenges to play, it plays those instead: it wins the first
// of every three at once, lets the clock run out on the second and watches a
// video for more time (or starts over when no video is offered), and lets it
// run out on the third and starts over; each challenge ends won, counted when
// its challenge-complete dialog is up. A won challenge locks the next for a
// day, so the player's days pass on a clock of its own: the wins are dated
// one day apart, on a fresh save the last one a day before now; on a save
// whose challenge is locked the first day is the one after that win.
#include <deque>
#include <string>

#include "engine/Geometry.h"
#include "engine/Input.h"

namespace Engine {
class Scene;
class RectTransform;
}  // namespace Engine

namespace Lexigrove {
class MainManager;
}
namespace Lexigrove::GameScreen {
class WordItem;
}

namespace Lexigrove::App {

class AutoPlayer {
 public:
  AutoPlayer(Engine::Scene& scene, int levels, int dailyChallenges = 0);
  ~AutoPlayer();
  AutoPlayer(const AutoPlayer&) = delete;
  AutoPlayer& operator=(const AutoPlayer&) = delete;

  // Called before each frame: feeds this frame's pointer events.
  void BeforeFrame();
  // Every level and daily challenge asked for has been played.
  // The last tap asked for has been made too.
  bool done() const {
    return levelsPlayed_ >= levels_ && dailyChallengesWon_ >= dailyChallenges_ && script_.empty();
  }
  int levelsPlayed() const { return levelsPlayed_; }
  int dailyChallengesWon() const { return dailyChallengesWon_; }
  // Times-up dialogs met, and how each was left.
  int timeOuts() const { return timeOuts_; }
  int extensionsEarned() const { return extensionsEarned_; }
  int startOvers() const { return startOvers_; }
  // The player could not go on (a word that dragging did not find, a screen
  // without its button); the reason is logged.
  bool failed() const { return failed_; }

 private:
  enum class EventKind { NONE, DOWN, MOVE, UP, KEY };
  struct Event {
    EventKind kind = EventKind::NONE;
    Engine::Vec2 position{0, 0};
    Engine::KeyPress key{};
  };

  void Decide();
  // The dialog host: true when a dialog is up or on its way (and dealt with).
  bool DealWithDialogs();
  void PlayDailyChallenge();
  // Alerts and house videos of the platform: true when one is up (and dealt with).
  bool DealWithPlatformOverlay();
  // The terms and consent screen: accepted, page by page. True when it is up.
  bool DealWithTermsScreen();
  // The side menu while it is open: closed again, a different way each time.
  bool DealWithSideMenu();
  // Taps the header's menu button; false when it cannot be tapped now.
  bool OpenSideMenu();
  void Tap(const Engine::RectTransform& rect);
  // Presses and releases an in-game button of the play screen by its touch area.
  void TapGameButton(const std::string& name);
  void TapAt(Engine::Vec2 point);
  void Drag(const GameScreen::WordItem& word);
  // Drags the word, giving up after a few drags of the same word in a row.
  void DragWord(const GameScreen::WordItem& word);
  // The same word by two taps (its first letter, then its last), or by the
  // keyboard (arrows to each end and Enter there).
  void TapWord(const GameScreen::WordItem& word);
  void KeyWord(const GameScreen::WordItem& word);
  Engine::Vec2 LetterOnScreen(int col, int row) const;
  void Key(Engine::Key key);
  void Fail(const std::string& reason);
  void Wait(int frames);

  Engine::Scene& scene_;
  int levels_ = 0;
  int levelsPlayed_ = 0;
  bool failed_ = false;
  MainManager* main_ = nullptr;
  // One entry per coming frame.
  std::deque<Event> script_;
  // The level-win screen now showing has been counted.
  bool winCounted_ = false;
  // The house video now showing: whether it was looked at, and whether the
  // player watches it to its end; videos seen in this run.
  bool inVideo_ = false;
  bool watchingVideo_ = false;
  int videosSeen_ = 0;
  // Daily challenges: asked for, won, and the challenge now played (which
  // plan it follows and whether its clock has run out yet).
  int dailyChallenges_ = 0;
  int dailyChallengesWon_ = 0;
  bool completeCounted_ = false;
  bool movedDayOn_ = false;
  bool hasTimedOut_ = false;
  bool timesUpAnswered_ = false;
  enum class TimesUpChoice { NONE, VIDEO, START_OVER };
  TimesUpChoice timesUpChoice_ = TimesUpChoice::NONE;
  int timeOuts_ = 0;
  int extensionsEarned_ = 0;
  int startOvers_ = 0;
  // The word dragged last and how often in a row.
  const GameScreen::WordItem* lastWord_ = nullptr;
  int attempts_ = 0;
  // Moves made on the board (drags, spins, hints), for the now-and-then choices.
  int moves_ = 0;
  bool hintDue_ = false;
  // The tutorial's demonstration on screen has been watched once.
  bool watchedDemonstration_ = false;
  // The side menu: the level count at the last visit, and closes so far.
  int menuVisitsAtLevel_ = -1;
  int menuVisitsSeen_ = 0;
  int menuCloses_ = 0;
  // Presses in the settings dialog now showing.
  int settingsPresses_ = 0;
};

}  // namespace Lexigrove::App
