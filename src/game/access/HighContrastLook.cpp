/*
 * Gives the game its high-contrast look in two ways. SetOn recolours the primary buttons, the hint
 * badges and the found count once per call, while Update goes over the found words and the
 * selection lines every frame, as these change during play. Both parts share isOn_. Init has to
 * run before SetOn, or the count label is not known and keeps its colour.
 */
#include "game/access/HighContrastLook.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Rendering.h"
#include "engine/Scene.h"
#include "engine/UI.h"
#include "game/board/GridSelectionLines.h"
#include "game/board/SelectionLine.h"
#include "game/core/ObjectNames.h"
#include "game/wordbank/WordItem.h"
#include "game/wordbank/WordbankManager.h"

namespace Lexigrove::Access {
namespace {

constexpr const char* kStrikeName = "Strike";

// Counts UTF-8 characters by skipping continuation bytes, those of the form 10xxxxxx: a two-byte
// "É" counts as one.
std::size_t CodePoints(const std::string& text) {
  return static_cast<std::size_t>(std::count_if(
      text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

void HighContrastLook::Init(GameScreen::WordbankManager* wordbankManager,
                            GameScreen::GridSelectionLines* selectionLines) {
  wordbankManager_ = wordbankManager;
  selectionLines_ = selectionLines;
  // The label's own ink is kept here, before any recolouring, because SetOn(false) puts it back.
  if (Engine::GameObject* count = wordbankManager->gameObject()->FindChild(Names::kFoundCount))
    if ((foundCount_ = count->GetComponent<Engine::TextMesh>())) foundCountInk_ = foundCount_->color;
}

void HighContrastLook::SetOn(bool isOn) {
  isOn_ = isOn;
  // A factor of 1 shows the sprite in its own colours. Only red, green and blue are written, so a
  // fade in progress keeps its alpha.
  const float k = isOn ? kPrimaryButtonTint : 1.0f;
  // Reaches just the objects that exist now; one created later is not tinted by this pass.
  for (const auto& root : gameObject()->scene().roots())
    for (Engine::Image* image : root->GetComponentsInChildren<Engine::Image>(true))
      if (image->sprite == PRIMARY_BUTTON_SPRITE) image->color = {k, k, k, image->color.a};
  for (const auto& root : gameObject()->scene().roots())
    for (Engine::SpriteRenderer* sprite : root->GetComponentsInChildren<Engine::SpriteRenderer>(true))
      if (sprite->sprite == HINT_BADGE_SPRITE) sprite->color = {k, k, k, sprite->color.a};
  if (foundCount_) foundCount_->color = isOn ? kFoundInk : foundCountInk_;
}

void HighContrastLook::Update() {
  // Not wired: the game did not start.
  if (!wordbankManager_) return;
  UpdateWords();
  UpdateOutlines();
}

void HighContrastLook::UpdateOutlines() {
  if (!selectionLines_) return;
  for (const GameScreen::SelectionLine* line : selectionLines_->selectionLineList()) {
    Engine::GameObject* outline = line->gameObject()->FindChild(Names::kOutline);
    auto* drawing = outline ? outline->GetComponent<Engine::LineRenderer>() : nullptr;
    if (!drawing || !line->line()) continue;
    // Comes before the skip below, so switching the look off also hides the outlines.
    if (outline->activeSelf() != isOn_) outline->SetActive(isOn_);
    if (!isOn_) continue;
    // Copied every frame so that the outline follows a line whose ends are still moving.
    drawing->startPoint = line->line()->startPoint;
    drawing->endPoint = line->line()->endPoint;
    // The margin is added twice, once for each side of the line.
    drawing->startWidth = line->line()->startWidth + 2.0f * kLineOutline;
    drawing->endWidth = line->line()->endWidth + 2.0f * kLineOutline;
    drawing->startColor = drawing->endColor = kLineOutlineInk;
    drawing->sortingOrder = line->line()->sortingOrder;
  }
}

void HighContrastLook::UpdateWords() {
  for (GameScreen::WordItem* word : wordbankManager_->wordItemList()) {
    Engine::TextMesh* label = word->textLabel();
    if (!label) continue;
    Engine::GameObject* strike = label->gameObject()->FindChild(kStrikeName);
    // A found word shown in the bank has settled at a quarter of its opacity.
    const bool settled = isOn_ && word->isFound() && word->gameObject()->activeInHierarchy() &&
                         label->alpha() > 0.2f && label->alpha() < 0.3f;
    // Marking a word sets its alpha to 1, which puts it outside the settled range of 0.2 to 0.3.
    // From the next frame on, the active strike is what keeps the word in the marked branch. A
    // label still fading above 0.3 is left alone until it enters that range.
    const bool struck = isOn_ && word->isFound() && strike && strike->activeSelf();
    if (!settled && !struck) {
      if (strike && strike->activeSelf() && !isOn_) strike->SetActive(false);
      continue;
    }
    label->color = {kFoundInk.r, kFoundInk.g, kFoundInk.b, 1.0f};
    // The bar is made once per label, as its child, and later frames find it by name. Its size of
    // 1 by 1 is replaced below in the same pass.
    if (!strike) {
      strike = &label->gameObject()->CreateChild(kStrikeName);
      auto& bar = strike->AddComponent<Engine::SpriteRenderer>("ui_fill", Engine::Vec2(1, 1));
      bar.color = kFoundInk;
      bar.sortingOrder = label->sortingOrder + 1;
    }
    auto* bar = strike->GetComponent<Engine::SpriteRenderer>();
    // The width is estimated from the number of characters, not measured: five letters give a bar
    // of 5 * kCapitalAdvance + 0.2 font sizes, the 0.2 being overhang. Working it out each frame
    // keeps the bar right when the text or font size changes.
    const float width = static_cast<float>(CodePoints(label->text)) * label->fontSize * kCapitalAdvance;
    bar->size = {width + label->fontSize * 0.2f, label->fontSize * kStrikeThickness};
    strike->transform.localPosition = {0.0f, label->fontSize * kStrikeRise, 0.0f};
    if (!strike->activeSelf()) strike->SetActive(true);
  }
}

}  // namespace Lexigrove::Access
