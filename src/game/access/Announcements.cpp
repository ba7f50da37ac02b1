/*
 * Turns changes in the game into short sentences. Update polls the screen, the puzzle and the
 * dialogs, in that order, and compares each with what it saw last; wrong selections and keyboard
 * focus arrive through callbacks set in Init. Every text goes through Say, which records it before
 * deciding whether the announcer gets it. Until Init has run, Update does nothing.
 */
#include "game/access/Announcements.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Rendering.h"
#include "engine/Scene.h"
#include "engine/UI.h"
#include "game/access/KeyboardPlay.h"
#include "game/board/GridManager.h"
#include "game/core/MainManager.h"
#include "game/data/DataManager.h"
#include "game/dialogs/Dialog.h"
#include "game/dialogs/DialogsScreenManager.h"
#include "game/gameplay/ClockManager.h"
#include "game/gameplay/GameScreenManager.h"
#include "game/screens/NavScreenManager.h"
#include "game/wordbank/WordItem.h"
#include "game/wordbank/WordbankManager.h"
#include "platform/Announcer.h"

namespace Lexigrove::Access {
namespace {

using ScreenState = Utils::Constants::ScreenState;

std::string Plural(int count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// "2 minutes 30 seconds", "90 seconds" below two minutes read better as such.
std::string Duration(int seconds) {
  // 90 gives "90 seconds", 120 gives "2 minutes" with the zero rest left out, and 150 gives "2
  // minutes 30 seconds".
  if (seconds < 120) return Plural(seconds, "second", "seconds");
  const int minutes = seconds / 60;
  const int rest = seconds % 60;
  return Plural(minutes, "minute", "minutes") + (rest ? " " + Plural(rest, "second", "seconds") : "");
}

}  // namespace

// Column and row count from zero and are spoken from one: column 2, row 0 and "K" give "Row 1,
// column 3, K".
std::string Announcements::FocusCellText(int col, int row, const std::string& letter) {
  return "Row " + std::to_string(row + 1) + ", column " + std::to_string(col + 1) + ", " + letter;
}

std::string Announcements::FoundText(const std::string& word, int left) {
  return "Found " + word + ". " +
         (left == 0 ? std::string("All words found.") : Plural(left, "word", "words") + " left.");
}

void Announcements::Init(MainManager* mainManager, KeyboardPlay* keyboardPlay) {
  mainManager_ = mainManager;
  // The list is taken once and holds plain pointers, so a dialog created later is not watched and
  // the listed ones must outlive this object.
  for (const DialogsScreen::Dialog* dialog :
       mainManager->dialogsScreenManager->gameObject()->GetComponentsInChildren<DialogsScreen::Dialog>(true))
    dialogs_.push_back(dialog);
  // All start as hidden, so a dialog already open at the first Update is announced.
  shownDialogs_.assign(dialogs_.size(), false);
  mainManager->gameScreenManager->gridManager->onWrongSelection = [this](const std::string& letters) {
    Say("No word: " + letters + ".");
  };
  // Without keyboard play only the focus texts are missing; the rest works as usual.
  if (keyboardPlay) {
    keyboardPlay->onFocusCell = [this](int col, int row, const std::string& letter) {
      Say(FocusCellText(col, row, letter));
    };
    keyboardPlay->onFocusButton = [this](const std::string& label) { Say(label + ", button"); };
  }
}

void Announcements::Say(const std::string& text) {
  // Recorded first, so the history also holds texts that the announcer never receives.
  history_.push_back(text);
  while (history_.size() > HISTORY_SIZE) history_.pop_front();
  Platform::AnnouncerClient& announcer = Platform::Announcer::Get();
  // The choice silences only an announcer that speaks aloud; the other kind gets every text.
  if (announcer.speaksAloud() && !isSpokenFeedback_) return;
  announcer.Announce(text);
}

void Announcements::Update() {
  // Not wired: the game did not start.
  if (!mainManager_) return;
  WatchScreen();
  WatchPuzzle();
  WatchDialogs();
}

void Announcements::WatchScreen() {
  const NavScreen::NavScreenManager* nav = mainManager_->navScreenManager;
  if (nav->currentScreenState == screenState_) return;
  // Stored for the silent states too, so coming back from GAME to HOME is announced again.
  screenState_ = nav->currentScreenState;
  switch (screenState_) {
    case ScreenState::HOME:
      Say("Home screen.");
      break;
    case ScreenState::TERMS_OR_CONSENT:
      Say("Terms and consent.");
      break;
    case ScreenState::LEVEL_WIN:
      Say("Level complete.");
      break;
    case ScreenState::GAME:  // the puzzle says what it is
    case ScreenState::NONE:
      break;
  }
}

void Announcements::WatchPuzzle() {
  const GameScreen::GameScreenManager* play = mainManager_->gameScreenManager;
  const GameScreen::WordbankManager* bank = play->wordbankManager;
  const auto& words = bank->wordItemList();
  // The address of the first word item stands for the puzzle and is only compared, never
  // dereferenced. An empty bank gives null, which forgets the last puzzle without a word.
  const void* puzzle = words.empty() ? nullptr : words.front();
  if (puzzle != puzzle_) {
    puzzle_ = puzzle;
    // Every word starts as not yet reported, so words already found when the puzzle appears are
    // spoken right after its opening text.
    found_.assign(words.size(), false);
    if (!puzzle) return;
    std::string text;
    if (play->currentGameType == Utils::Constants::GameType::DAILY_CHALLENGE)
      text = "Daily challenge.";
    else
      text = "Level " + std::to_string(play->dataManager->GetCurrentLevelNum()) + ".";
    if (bank->themeLabel && !bank->themeLabel->text.empty())
      text += " Theme: " + bank->themeLabel->text + ".";
    text += " Find " + Plural(static_cast<int>(words.size()), "word", "words") + ":";
    // Two words come out as "Find 2 words: OAK, ELM."
    for (std::size_t i = 0; i < words.size(); ++i) text += (i ? ", " : " ") + words[i]->actualWord();
    text += ".";
    // The clock is rounded up to whole seconds: 89.2 left is spoken as "90 seconds on the clock."
    if (play->currentGameType == Utils::Constants::GameType::DAILY_CHALLENGE)
      text +=
          " " + Duration(static_cast<int>(std::ceil(play->clockManager->currentSeconds))) + " on the clock.";
    Say(text);
  }
  // Counted once before the loop, so two words found in the same frame report the same number:
  // from three left, both say "1 word left."
  const int left = static_cast<int>(
      std::count_if(words.begin(), words.end(), [](const GameScreen::WordItem* w) { return !w->isFound(); }));
  // Bounded by both lists, because found_ keeps the length the bank had when the puzzle was first
  // seen.
  for (std::size_t i = 0; i < words.size() && i < found_.size(); ++i) {
    if (found_[i] || !words[i]->isFound()) continue;
    found_[i] = true;
    Say(FoundText(words[i]->actualWord(), left));
  }
}

void Announcements::WatchDialogs() {
  for (std::size_t i = 0; i < dialogs_.size(); ++i) {
    const bool shown = dialogs_[i]->gameObject()->activeInHierarchy();
    if (shown == shownDialogs_[i]) continue;
    // Closing is stored but not spoken, which lets the next opening count as a change.
    shownDialogs_[i] = shown;
    if (!shown) continue;
    const Engine::GameObject* title = dialogs_[i]->gameObject()->FindChild("Title");
    const auto* text = title ? title->GetComponent<Engine::Text>() : nullptr;
    // Says "A dialog." when there is no title object, no text on it or an empty text.
    Say((text && !text->text.empty() ? text->text : std::string("A")) + " dialog.");
  }
}

}  // namespace Lexigrove::Access
