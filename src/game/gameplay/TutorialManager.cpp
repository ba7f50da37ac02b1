/*
 * Teaches the drag by uncovering one unfound word and moving a hand along it. StartTutorial and
 * OnFoundWord each cancel what is running and start ShowHintAfterDelay, which waits, picks a word,
 * places the window and starts the hand; Clear ends it all. Two flags tell the play screen the
 * state: isShowingHint_ is true while a hint is on screen and blocks the spin and hint buttons,
 * while isTutorialActive_ stays true between hints, from the first one until Clear.
 */
#include "game/gameplay/TutorialManager.h"

#include <array>
#include <cmath>

#include "engine/Log.h"
#include "game/board/GridManager.h"
#include "game/core/CameraManager.h"
#include "game/core/ObjectNames.h"
#include "game/gameplay/GameScreenManager.h"
#include "game/screens/NavScreenManager.h"
#include "game/services/FirebaseManager.h"
#include "game/wordbank/WordItem.h"
#include "game/wordbank/WordbankManager.h"

namespace Lexigrove::GameScreen {

// Any of these parts may be missing from the scene; Init logs that as an error, and the later
// methods check the parts before they use them.
void TutorialManager::Awake() {
  Engine::GameObject& self = *gameObject();
  cover = self.FindChild(Names::kCover);
  masksContainer = self.FindChild(Names::kMasks);
  lineCapStart = self.FindChild(Names::Path(Names::kMasks, Names::kLineCapStart));
  lineCapEnd = self.FindChild(Names::Path(Names::kMasks, Names::kLineCapEnd));
  line = self.FindChild(Names::Path(Names::kMasks, Names::kLine));
  hand = self.FindChild(Names::kHand);
  handSprite = hand ? hand->GetComponent<Engine::SpriteRenderer>() : nullptr;
}

// Copies its managers from the play screen, so that screen must have filled in its own fields
// first. It also hides the object until StartTutorial.
void TutorialManager::Init(GameScreenManager* gameScreenManager) {
  this->gameScreenManager = gameScreenManager;
  navScreenManager = gameScreenManager->navScreenManager;
  cameraManager = gameScreenManager->cameraManager;
  wordbankManager = gameScreenManager->wordbankManager;
  gridManager = gameScreenManager->gridManager;
  firebaseManager = gameScreenManager->firebaseManager;
  // The cover spans the play area: the whole width, from the header's lower
  // edge to the bottom of the screen.
  if (cover) {
    const float headerEnd = navScreenManager->headerEndYPos;
    const float height = headerEnd + cameraManager->orthoHalfHeight();
    // The same span as the play screen's background, so the header stays uncovered.
    cover->transform.localScale = {cameraManager->orthoWidth(), height, 0.0f};
    cover->transform.localPosition = {0.0f, headerEnd - height * 0.5f, 0.0f};
  }
  if (!cover || !masksContainer || !lineCapStart || !lineCapEnd || !line || !hand || !handSprite)
    Engine::Log::Error("TutorialManager: the tutorial's scene content is incomplete.");
  isShowingHint_ = false;
  isTutorialActive_ = false;
  gameObject()->SetActive(false);
}

void TutorialManager::StartTutorial() {
  // A tutorial still waiting from an earlier puzzle starts over.
  StopAllTasks();
  StopHandAnimation();
  isShowingHint_ = false;
  gameObject()->SetActive(true);
  // The window's frame is the letters container's frame.
  if (masksContainer && gridManager->gridLettersContainer()) {
    masksContainer->transform.SetPosition(gridManager->gridLettersContainer()->transform.position());
    masksContainer->transform.localScale = gridManager->transform().localScale;
  }
  // The hand is not a child of the masks and does not inherit their scale, so it is given the same
  // one.
  if (hand && masksContainer) hand->transform.localScale = masksContainer->transform.localScale;
  for (Engine::GameObject* cap : {lineCapStart, lineCapEnd})
    if (cap) cap->transform.localScale = gridManager->gridLetterScaleVector();
  // The object is active from here on, but the cover and hand stay hidden until the delay is over.
  HideCoverAndHand();
  // The hand and the window's round ends are made ready while the hint waits,
  // so that their first show costs no rasterising.
  gameObject()->scene().PrepareAhead(*gameObject());
  StartTask(ShowHintAfterDelay(true));
}

// Takes the current hint away and waits afresh for the next word. Passing false keeps that later
// hint from sending the tutorial-begin event.
void TutorialManager::OnFoundWord() {
  StopAllTasks();
  StopHandAnimation();
  HideCoverAndHand();
  isShowingHint_ = false;
  StartTask(ShowHintAfterDelay(false));
}

// Cancels a hint that is still waiting as well as one on screen. The argument decides only whether
// completion is reported; the play screen passes false when a puzzle is cleared or its time runs
// out.
void TutorialManager::Clear(bool isTutorialCompleted) {
  StopAllTasks();
  StopHandAnimation();
  isShowingHint_ = false;
  isTutorialActive_ = false;
  gameObject()->SetActive(false);
  if (isTutorialCompleted) firebaseManager->AnalyticsLogEventTutorialComplete();
}

Engine::Task TutorialManager::ShowHintAfterDelay(bool isInitialHint) {
  co_await Engine::WaitForSeconds(kHintDelaySeconds);
  // The word's ends are read from the grid below, so the board must have come to rest first.
  co_await Engine::WaitUntil([this] { return !gridManager->isSpinning(); });
  // Every word may have been found meanwhile (the puzzle is ending): then
  // there is nothing to show.
  const WordItem* word = wordbankManager->GetUnfoundWord();
  if (!word) co_return;
  if (isInitialHint) {
    isTutorialActive_ = true;
    firebaseManager->AnalyticsLogEventTutorialBegin();
  }
  if (cover) cover->SetActive(true);
  if (hand) hand->SetActive(true);
  const std::array<Engine::Vec2, 2> ends =
      gridManager->GetLineStartEndPos(word->startCol(), word->startRow(), word->endCol(), word->endRow());
  PlaceWindow(ends[0], ends[1]);
  StartHandAnimation();
  // Set last, so the buttons stay usable throughout the delay and are blocked only once the hint
  // is up.
  isShowingHint_ = true;
}

// Lays a bar between the two letters with a round cap on each end. For (0, 0) to (3, 4) the bar is
// centred on (1.5, 2), scaled to a length of 5 and turned by about 53.13 degrees; atan2 also
// handles vertical words, where delta.x is 0.
void TutorialManager::PlaceWindow(Engine::Vec2 start, Engine::Vec2 end) {
  if (!lineCapStart || !lineCapEnd || !line) return;
  const Engine::Vec2 delta = end - start;
  const float degrees = std::atan2(delta.y, delta.x) * 57.29578f;
  const Engine::Vec3 letterScale = gridManager->gridLetterScaleVector();
  // The ends can serve as local positions because StartTutorial gave the masks the position of the
  // letters container and the scale of the grid.
  lineCapStart->transform.localPosition = {start, 0.0f};
  lineCapEnd->transform.localPosition = {end, 0.0f};
  for (Engine::GameObject* cap : {lineCapStart, lineCapEnd}) {
    cap->transform.localRotation = degrees;
    cap->transform.localScale = letterScale;
  }
  const Engine::Vec2 middle = (start + end) * 0.5f;
  line->transform.localPosition = {middle, 0.0f};
  line->transform.localRotation = degrees;
  line->transform.localScale = {std::sqrt(delta.x * delta.x + delta.y * delta.y), letterScale.y, 0.0f};
}

// Takes the path from the caps' world positions, so PlaceWindow has to run first. An earlier
// sequence is stopped, so two never move the hand at once.
void TutorialManager::StartHandAnimation() {
  StopHandAnimation();
  if (!hand || !handSprite || !lineCapStart || !lineCapEnd) return;
  const Engine::Vec3 from = lineCapStart->transform.position();
  const Engine::Vec3 to = lineCapEnd->transform.position();
  Engine::SpriteRenderer* sprite = handSprite;
  Engine::GameObject* handObject = hand;
  handTweenSeq = Engine::Tweens::Sequence();
  // Each loop starts again here: the hand is made transparent before it jumps back to the start,
  // so the jump is not seen.
  handTweenSeq.AppendCallback([sprite] { sprite->SetAlpha(0.0f); })
      .AppendCallback([handObject, from] { handObject->transform.SetPosition(from); })
      .Append(Engine::Tweens::Fade(*handSprite, 1.0f, kHandFadeSeconds).SetEase(Engine::Ease::Linear))
      .AppendInterval(kHandRestSeconds)
      .Append(Engine::Tweens::Move(*hand, to, kHandMoveSeconds).SetEase(Engine::Ease::Linear))
      .Append(Engine::Tweens::Fade(*handSprite, 0.0f, kHandFadeSeconds).SetEase(Engine::Ease::Linear))
      .SetLoops(kHandLoops, Engine::LoopType::Restart)
      .SetTarget(*hand)
      .OnComplete([this] { handTweenSeq = Engine::Sequence(); });
}

// Also called when no animation is running, as on the first StartTutorial. The empty sequence put
// in its place drops the hold on the stopped one.
void TutorialManager::StopHandAnimation() {
  handTweenSeq.Stop();
  handTweenSeq = Engine::Sequence();
}

void TutorialManager::HideCoverAndHand() {
  if (cover) cover->SetActive(false);
  if (hand) hand->SetActive(false);
}

}  // namespace Lexigrove::GameScreen
