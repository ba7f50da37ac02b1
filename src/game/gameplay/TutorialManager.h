#pragma once
// The first-game tutorial: after a short pause the play area is covered, one
// unfound word stays visible through a window shaped like a selection line,
// and a hand moves along the word from its first letter to its last, over
// and over. Each found word ends the demonstration and, after the same
// pause, the next unfound word is shown. The board reports found words and
// decides when the tutorial is completed. Sits on "Tutorial" under the play
// screen, with the children "Cover", "Masks" (holding "LineCapStart",
// "LineCapEnd" and "Line", the window's shapes) and "Hand".
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Rendering.h"
#include "engine/Task.h"
#include "engine/Tween.h"
#include "game/core/Managers.h"

namespace Lexigrove::GameScreen {

class TutorialManager : public Engine::Behaviour {
 public:
  // Seconds before each demonstration.
  static constexpr float kHintDelaySeconds = 3.0f;
  // The hand's loop: fade in, rest, travel along the word, fade out.
  static constexpr float kHandFadeSeconds = 0.5f;
  static constexpr float kHandRestSeconds = 0.5f;
  static constexpr float kHandMoveSeconds = 1.5f;
  static constexpr int kHandLoops = 99;

  GameScreenManager* gameScreenManager = nullptr;
  NavScreen::NavScreenManager* navScreenManager = nullptr;
  CameraManager* cameraManager = nullptr;
  WordbankManager* wordbankManager = nullptr;
  GridManager* gridManager = nullptr;
  Frbs::FirebaseManager* firebaseManager = nullptr;
  Engine::GameObject* cover = nullptr;
  Engine::GameObject* masksContainer = nullptr;
  Engine::GameObject* lineCapStart = nullptr;
  Engine::GameObject* lineCapEnd = nullptr;
  Engine::GameObject* line = nullptr;
  Engine::GameObject* hand = nullptr;
  Engine::SpriteRenderer* handSprite = nullptr;
  // The running hand animation; empty when none runs.
  Engine::Sequence handTweenSeq;

  // Finds the named children.
  void Awake() override;

  // Once, from the play screen's Init: takes the managers, sizes the cover
  // to the play area and hides the tutorial.
  void Init(GameScreenManager* gameScreenManager);
  // From the play screen's Show while the tutorial is not done: shows the
  // tutorial (cover and hand still hidden) and starts the first pause.
  void StartTutorial();
  // The board found a word while the tutorial is active: the demonstration
  // ends and the next one follows after the pause.
  void OnFoundWord();
  // Ends the tutorial; logged as completed when it is.
  void Clear(bool isTutorialCompleted);

  // The demonstration is on screen; the spin and hint buttons do nothing.
  bool isShowingHint() const { return isShowingHint_; }
  // The first demonstration has been shown and the tutorial is not over;
  // the board reports found words only meanwhile.
  bool isTutorialActive() const { return isTutorialActive_; }

 private:
  Engine::Task ShowHintAfterDelay(bool isInitialHint);
  // Places the window's three shapes over the line from start to end
  // (points of the letters container's frame).
  void PlaceWindow(Engine::Vec2 start, Engine::Vec2 end);
  void StartHandAnimation();
  void StopHandAnimation();
  void HideCoverAndHand();

  bool isShowingHint_ = false;
  bool isTutorialActive_ = false;
};

}  // namespace Lexigrove::GameScreen
