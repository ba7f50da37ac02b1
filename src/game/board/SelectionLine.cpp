/*
 * Draws one thick line with a cap at each end and plays the look of a wrong drag on it. Awake
 * finds the parts, Init copies the grid's measures and the colour, and UpdateLine then moves line
 * and caps together. The wrong look is a tween over progress 0 to 1: PlayWrong starts it,
 * ShowWrongAt draws one moment of it, and StopWrong puts back what they changed.
 */
#include "game/board/SelectionLine.h"

#include <cmath>
#include <utility>

#include "engine/GameObject.h"
#include "game/board/GridManager.h"
#include "game/board/GridSelectionLines.h"
#include "game/core/ObjectNames.h"

namespace Lexigrove::GameScreen {
namespace {

Engine::SpriteRenderer* CapUnder(const Engine::GameObject& owner, const char* childName) {
  const Engine::GameObject* child = owner.FindChild(childName);
  return child ? child->GetComponent<Engine::SpriteRenderer>() : nullptr;
}

}  // namespace

void SelectionLine::Awake() {
  Engine::GameObject* drawing = gameObject()->FindChild(Names::kLine);
  line_ = drawing ? drawing->GetComponent<Engine::LineRenderer>()
                  : gameObject()->GetComponentInChildren<Engine::LineRenderer>(true);
  capStart_ = CapUnder(*gameObject(), "CapStart");
  capEnd_ = CapUnder(*gameObject(), "CapEnd");
}

void SelectionLine::Init(GridSelectionLines* selectionLines, Engine::Color color, int sortOrderIndex) {
  selectionLines_ = selectionLines;
  gridManager_ = selectionLines->gridManager();
  gridLetterScaleVector_ = gridManager_->gridLetterScaleVector();
  gridLettersAreaWidth_ = gridManager_->gridLettersAreaWidth();
  gridLettersAreaHeight_ = gridManager_->gridLettersAreaHeight();
  if (line_) {
    UpdateLineWidth();
    line_->sortingOrder = sortOrderIndex;
  }
  for (Engine::SpriteRenderer* cap : {capStart_, capEnd_}) {
    if (!cap) continue;
    cap->gameObject()->transform.localScale = gridLetterScaleVector_;
    cap->sortingOrder = sortOrderIndex;
  }
  // Kept apart from what is drawn, as SetColor also paints the error colour and StopWrong needs
  // this one back.
  color_ = color;
  SetColor(color);
}

void SelectionLine::SetColor(Engine::Color color) {
  if (line_) {
    line_->startColor = color;
    line_->endColor = color;
  }
  for (Engine::SpriteRenderer* cap : {capStart_, capEnd_})
    if (cap) cap->color = color;
}

void SelectionLine::UpdateLineWidth() {
  if (!line_ || !selectionLines_) return;
  line_->startWidth = selectionLines_->lineWidth();
  line_->endWidth = selectionLines_->lineWidth();
}

void SelectionLine::UpdateLine(Engine::Vec3 startPos, Engine::Vec3 endPos) {
  if (line_) {
    line_->SetPosition(0, startPos);
    line_->SetPosition(1, endPos);
  }
  UpdateCaps(startPos, endPos);
}

void SelectionLine::UpdateCaps(Engine::Vec3 startPos, Engine::Vec3 endPos) {
  const float dx = endPos.x - startPos.x;
  const float dy = endPos.y - startPos.y;
  // 57.29578 turns radians into degrees: dx 1 and dy -1 give -45. A line of no length has no
  // direction and gets 0.
  const float degrees = (dx == 0.0f && dy == 0.0f) ? 0.0f : std::atan2(dy, dx) * 57.29578f;
  if (capStart_) {
    capStart_->gameObject()->transform.localPosition = startPos;
    capStart_->gameObject()->transform.localRotation = degrees;
  }
  if (capEnd_) {
    capEnd_->gameObject()->transform.localPosition = endPos;
    capEnd_->gameObject()->transform.localRotation = degrees;
  }
}

void SelectionLine::Flip() {
  if (!line_) return;
  auto turn = [&](Engine::Vec3 p) {
    return Engine::Vec3(gridLettersAreaWidth_ - p.x, -gridLettersAreaHeight_ - p.y, p.z);
  };
  const Engine::Vec3 start = turn(line_->GetPosition(0));
  const Engine::Vec3 end = turn(line_->GetPosition(1));
  line_->SetPosition(0, start);
  line_->SetPosition(1, end);
  UpdateCaps(start, end);
}

}  // namespace Lexigrove::GameScreen

namespace Lexigrove::GameScreen {

void SelectionLine::PlayWrong(Engine::Color errorColor, float seconds) {
  // Ends a look still running first, or restPosition_ would be taken in mid-swing and the line
  // would stay shifted.
  StopWrong();
  restPosition_ = transform().localPosition;
  wrongProgress_ = 0.0f;
  SetColor(errorColor);
  ShowWrongAt(0.0f);
  // Starts from wrongProgress_, hence its reset above. Linear, because ShowWrongAt shapes the
  // motion itself.
  wrong_ = Engine::Tweens::To(
               *gameObject(), [this] { return wrongProgress_; }, [this](float p) { ShowWrongAt(p); }, 1.0f,
               seconds)
               .SetEase(Engine::Ease::Linear)
               .OnComplete([this] {
                 StopWrong();
                 gameObject()->SetActive(false);
               });
}

void SelectionLine::StopWrong() {
  const bool wasPlaying = wrong_.IsActive();
  wrong_.Stop();
  // At the tween's end progress is 1, so the restore runs even if the tween no longer counts as
  // active. A line that has not played returns here; otherwise it would be moved to a
  // restPosition_ not yet taken.
  if (!wasPlaying && wrongProgress_ == 0.0f) return;
  wrongProgress_ = 0.0f;
  transform().localPosition = restPosition_;
  SetColor(color_);
  SetThickness(1.0f);
}

void SelectionLine::ShowWrongAt(float progress) {
  wrongProgress_ = progress;
  // Three quick swings across the line, dying away.
  Engine::Vec3 across{0, 1, 0};
  if (line_) {
    const Engine::Vec3 along = line_->GetPosition(1) - line_->GetPosition(0);
    const float length = std::sqrt(along.x * along.x + along.y * along.y);
    // The direction turned by a quarter: (3, 4) gives (-0.8, 0.6). A line of no length keeps the
    // upward default.
    if (length > 0.0f) across = Engine::Vec3(-along.y / length, along.x / length, 0);
  }
  const float amplitude = kWrongShakeShare * gridLetterScaleVector_.x;
  // Three full sine periods, zero at both ends. At progress 1/12 the sine is 1 and the swing is
  // 11/12 of the amplitude, about 0.22 at letter scale 1.
  const float swing = std::sin(progress * 6.0f * 3.14159265f) * (1.0f - progress) * amplitude;
  transform().localPosition = restPosition_ + across * swing;
  // In its last part the line thins away to nothing; its alpha stays whole, as
  // the line and its caps overlap and a see-through line would show the seams.
  const float thinning = progress < 0.4f ? 0.0f : (progress - 0.4f) / 0.6f;
  // Full thickness until progress 0.4; at 0.7 thinning is 0.5 and the share 0.75; at 1 nothing is
  // left.
  SetThickness(1.0f - thinning * thinning);
}

// Works from the full width and scale each time, so shares do not multiply from frame to frame.
void SelectionLine::SetThickness(float share) {
  if (line_ && selectionLines_) {
    line_->startWidth = selectionLines_->lineWidth() * share;
    line_->endWidth = selectionLines_->lineWidth() * share;
  }
  for (Engine::SpriteRenderer* cap : {capStart_, capEnd_})
    if (cap) cap->gameObject()->transform.localScale = gridLetterScaleVector_ * share;
}

}  // namespace Lexigrove::GameScreen
