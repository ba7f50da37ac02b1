#pragma once
// The one place where the game's announcements for spoken and screen-reader
// feedback are made: the screen on show, a dialog that opens, the puzzle
// started with its theme and the words to find, each word found with the
// number left, a run that spells nothing, the keyboard's focus cell and the
// focused button's label. Each goes to the platform's announcer; one that
// speaks aloud (the desktop's) hears them only while the player asked for
// spoken feedback. Sits on "AccessManager".
#include <deque>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "game/core/Constants.h"
#include "game/core/Managers.h"

namespace Lexigrove::DialogsScreen {
class Dialog;
}

namespace Lexigrove::Access {

class KeyboardPlay;

class Announcements : public Engine::Behaviour {
 public:
  // How many past announcements are kept for reading back.
  static constexpr std::size_t HISTORY_SIZE = 64;

  // Hooks into the board and keyboard play for the events they report.
  void Init(MainManager* mainManager, KeyboardPlay* keyboardPlay);
  // Watches the screens, dialogs and the word bank for changes.
  void Update() override;

  void SetSpokenFeedback(bool isOn) { isSpokenFeedback_ = isOn; }
  // Hands the text on to the announcer (or not, see above) and keeps it.
  void Say(const std::string& text);
  // The last announcements, oldest first.
  const std::deque<std::string>& history() const { return history_; }

  // The texts, for tests and for a reader of the code.
  static std::string FocusCellText(int col, int row, const std::string& letter);
  static std::string FoundText(const std::string& word, int left);

 private:
  void WatchScreen();
  void WatchDialogs();
  void WatchPuzzle();

  MainManager* mainManager_ = nullptr;
  bool isSpokenFeedback_ = false;
  std::deque<std::string> history_;
  Utils::Constants::ScreenState screenState_ = Utils::Constants::ScreenState::NONE;
  // The dialogs (long-lived, found at Init) and which of them showed last frame.
  std::vector<const DialogsScreen::Dialog*> dialogs_;
  std::vector<bool> shownDialogs_;
  const void* puzzle_ = nullptr;
  std::vector<bool> found_;
};

}  // namespace Lexigrove::Access
