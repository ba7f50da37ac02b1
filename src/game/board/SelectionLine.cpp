#include "game/board/SelectionLine.h"

#include <cmath>

#include "engine/GameObject.h"
#include "game/board/GridManager.h"
#include "game/board/GridSelectionLines.h"

namespace Lexigrove::GameScreen {
namespace {

Engine::SpriteRenderer* CapUnder(const Engine::GameObject& owner, const char* childName) {
  const Engine::GameObject* child = owner.FindChild(childName);
  return child ? child->GetComponent<Engine::SpriteRenderer>() : nullptr;
}

}  // namespace

void SelectionLine::Awake() {
  line_ = gameObject()->GetComponentInChildren<Engine::LineRenderer>(true);
  capStart_ = CapUnder(*gameObject(), "CapStart");
  capEnd_ = CapUnder(*gameObject(), "CapEnd");
}

void SelectionLine::Init(GridSelectionLines* selectionLines, Engine::Color color, int sortOrderIndex) {
  selectionLines_ = selectionLines;
  gridManager_ = selectionLines ? selectionLines->gridManager() : nullptr;
  if (gridManager_) {
    gridLetterScaleVector_ = gridManager_->gridLetterScaleVector();
    gridLettersAreaWidth_ = gridManager_->gridLettersAreaWidth();
    gridLettersAreaHeight_ = gridManager_->gridLettersAreaHeight();
  }
  if (line_) {
    UpdateLineWidth();
    line_->startColor = color;
    line_->endColor = color;
    line_->sortingOrder = sortOrderIndex;
  }
  for (Engine::SpriteRenderer* cap : {capStart_, capEnd_}) {
    if (!cap) continue;
    cap->gameObject()->transform.localScale = gridLetterScaleVector_;
    cap->color = color;
    cap->sortingOrder = sortOrderIndex;
  }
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
