#pragma once
// Shown when a daily challenge's clock has run out: more time for a rewarded
// video ("WatchVideoButton", hidden while the video placement is capped), or
// the same challenge over with a new grid ("StartOverButton").
#include "engine/UI.h"
#include "game/dialogs/Dialog.h"

namespace Lexigrove::DialogsScreen {

class TimesUpDialog : public Dialog {
 public:
  Ads::AdsManager* adsManager = nullptr;
  GameScreen::GameScreenManager* gameScreenManager = nullptr;
  Engine::Button* watchVideoButton = nullptr;
  Engine::Button* startOverButton = nullptr;

  void Awake() override;
  void Init(DialogsScreenManager* dialogsScreenManager) override;
  // Decides the video offer from the placement's capping now, then slides in.
  void Show() override;
  // Ignored while a video plays; otherwise a video whose reward continues
  // the puzzle with more time and closes the dialog.
  void OnWatchVideoButtonClicked();
  // Ignored while a video plays; otherwise the dialog away and a fresh run.
  void OnStartOverButtonClicked();
};

}  // namespace Lexigrove::DialogsScreen
