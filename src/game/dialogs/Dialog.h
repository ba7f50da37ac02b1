#pragma once
// The common base of the game's dialogs: a panel anchored at the centre of
// the dialog host's safe-area panel that knows its shown and hidden places,
// shrinks itself to fit its parent and slides in from above the screen and
// back out. The host calls Init, Show and Hide through this class, so the
// dialogs' overrides take effect. DialogFitter shrinks any panel to a share
// of its parent.
#include "engine/Behaviour.h"
#include "engine/Tween.h"
#include "engine/UI.h"
#include "game/core/Managers.h"

namespace Lexigrove::DialogsScreen {

class DialogsScreenManager;

// How much a rectangle of that size must shrink, keeping its proportions, so
// that it takes at most maxRatio of its parent both ways: 1 when it fits
// already (it is never enlarged), else maxRatio over the larger of its width
// and height ratios.
float CalculateFitFactor(Engine::Vec2 size, Engine::Vec2 parentSize, float maxRatio);

class Dialog : public Engine::Behaviour {
 public:
  // The largest share of the parent's width and height a dialog takes.
  static constexpr float kMaxParentRatio = 0.99f;

  DialogsScreenManager* dialogsScreenManager = nullptr;
  Audio::AudioManager* audioManager = nullptr;
  Vibration::VibrationManager* vibrationManager = nullptr;
  Engine::RectTransform* uiRect = nullptr;
  // Anchored positions: just above the top of the screen, and the middle.
  Engine::Vec2 hiddenPos{0, 0};
  Engine::Vec2 shownPos{0, 0};

  // Takes the own rectangle; a dialog's override calls this first, then
  // looks up its buttons.
  void Awake() override;
  // Called by the host's Init: keeps the host and its sound and haptics,
  // fits the dialog in its parent, computes the two places and waits hidden.
  virtual void Init(DialogsScreenManager* dialogsScreenManager);
  // Activates the dialog and slides it to its shown place (0.3 s, ease out).
  virtual void Show();
  // Slides it to its hidden place (0.3 s, ease in), then deactivates it.
  virtual void Hide();
  // Shrinks the dialog, keeping its proportions, to at most 99 per cent of
  // its parent's width and height.
  void FitInParent();

 protected:
  // The click and the haptic tick of a dialog's buttons.
  void ClickFeedback();
  // The button on the dialog's child of that name, or null.
  Engine::Button* FindChildButton(const char* name) const;

 private:
  Engine::Tween move_;
};

// Shrinks its own panel to a share of its parent when asked; a handler for
// scene events.
class DialogFitter : public Engine::Behaviour {
 public:
  // maxRatio is clamped to 0..1.
  void Fit(float maxRatio);
};

}  // namespace Lexigrove::DialogsScreen
