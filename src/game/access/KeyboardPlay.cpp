/*
 * Turns key presses into moves on the board and clicks on buttons. Update handles the frame's
 * presses first, then checks the ring against the controls on show, then places both markers, so a
 * key shows its effect in the same frame. Two kinds of focus are kept apart: a board cell, and a
 * copied Target for the ring. The list of targets is built afresh from the scene for each use, so
 * a target is recognised by its button pointer and world button name, not by its index. Init has
 * to run first; until then Update returns at once.
 */
#include "game/access/KeyboardPlay.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/Scene.h"
#include "game/board/GridLetter.h"
#include "game/board/GridManager.h"
#include "game/core/MainManager.h"
#include "game/core/ObjectNames.h"
#include "game/dialogs/DialogsScreenManager.h"
#include "game/gameplay/GameScreenManager.h"

namespace Lexigrove::Access {
namespace {

using GameScreen::GameScreenManager;

// A backdrop that closes on a tap (the side menu's shade) is no control of
// its own: a button as large as most of the screen is left out of the ring.
constexpr float kBackdropShare = 0.8f;
// How far the ring stands out around its control, in pixels.
constexpr float kRingMargin = 6.0f;
// Controls whose tops lie this close (pixels) stand in one row.
constexpr float kRowTolerance = 12.0f;

// "MenuButton" → "Menu", "CloseMenuText" → "Close Menu"; a plain "Button"
// takes its parent's name ("AnimatedMenuButton" → "Menu").
std::string LabelFromName(const Engine::GameObject& object) {
  std::string name = object.name;
  if (name == "Button" && object.parent()) name = object.parent()->name;
  if (name.rfind("Animated", 0) == 0) name.erase(0, 8);
  // Each suffix is tried once, in this order: "MenuTextButton" ends as "Menu", but
  // "MenuButtonText" keeps its "Button". The strict size test keeps a name that is nothing but the
  // suffix from becoming empty.
  for (const char* suffix : {"Button", "Text"}) {
    const std::string s = suffix;
    if (name.size() > s.size() && name.compare(name.size() - s.size(), s.size(), s) == 0)
      name.erase(name.size() - s.size());
  }
  std::string label;
  for (std::size_t i = 0; i < name.size(); ++i) {
    // A space goes in only where a capital follows a small letter, so a run of capitals stays
    // together. The casts are needed because isupper and islower are undefined for negative char
    // values.
    if (i > 0 && std::isupper(static_cast<unsigned char>(name[i])) &&
        std::islower(static_cast<unsigned char>(name[i - 1])))
      label += ' ';
    label += name[i];
  }
  return label;
}

// The button's own words: the first non-empty text on it or below it, else
// its object's name made readable.
std::string LabelOf(const Engine::Button& button) {
  std::vector<Engine::Text*> texts = button.gameObject()->GetComponentsInChildren<Engine::Text>(false);
  for (const Engine::Text* text : texts)
    if (!text->text.empty()) return text->text;
  return LabelFromName(*button.gameObject());
}

// True for the ancestor itself as well; a null object, as when a raycast hits nothing, gives
// false.
bool IsSelfOrBelow(const Engine::GameObject* object, const Engine::GameObject* ancestor) {
  for (const Engine::GameObject* o = object; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}

}  // namespace

void KeyboardPlay::Init(MainManager* mainManager) {
  mainManager_ = mainManager;
  // Either marker may be absent: the keys still work and PlaceLooks skips the one that is null.
  ring_ = gameObject()->scene().Find(Names::kFocusRing);
  if (ring_) ring_->SetActive(false);
  focusCell_ = mainManager->gameScreenManager->gridManager->gameObject()->FindChild(Names::kFocusCell);
  if (focusCell_) focusCell_->SetActive(false);
}

void KeyboardPlay::Update() {
  // Not wired: the game did not start.
  if (!mainManager_) return;
  // A new board: the focus starts on its top-left letter again, unseen.
  const void* board = mainManager_->gameScreenManager->gridManager->GetGridLetter(0, 0);
  // The pointer is only compared, never dereferenced. The reset comes before the keys are read, so
  // an arrow pressed in this frame already acts on the new board.
  if (board != focusBoard_) {
    focusBoard_ = board;
    focusCol_ = focusRow_ = 0;
    isFocusCellShown_ = false;
  }
  for (const Engine::KeyPress& press : Engine::Input::GetKeysDown()) OnKey(press);
  // A control that went away (a dialog slid out, a screen changed) takes the
  // ring with it.
  if (isRingOn_) {
    const std::vector<Target> targets = CollectTargets();
    // A canvas button has an empty worldButton and a world button has a null pointer, so the pair
    // tells controls of both kinds apart.
    const auto same = [this](const Target& t) {
      return t.button == focused_.button && t.worldButton == focused_.worldButton;
    };
    const auto it = std::find_if(targets.begin(), targets.end(), same);
    if (it == targets.end()) {
      isRingOn_ = false;
      focused_ = Target();
    } else {
      // Taking the fresh copy lets the ring follow a control that moves, and picks up a changed
      // label.
      focused_ = *it;
    }
  }
  PlaceLooks();
}

bool KeyboardPlay::CheckIfBoardTakesKeys() const {
  const GameScreenManager* play = mainManager_->gameScreenManager;
  if (!play->CheckIfBoardAcceptsInput()) return false;
  // A dialog fading in already covers the board.
  if (mainManager_->dialogsScreenManager->gameObject()->activeInHierarchy()) return false;
  // An empty grid has no cell to focus, and keys wait while the pointer is down so that they do
  // not cut into a selection being made with it.
  return play->gridManager->totalCols() > 0 && !play->gridManager->isPointerDown();
}

void KeyboardPlay::OnKey(const Engine::KeyPress& press) {
  using Engine::Key;
  GameScreenManager* play = mainManager_->gameScreenManager;
  const bool board = CheckIfBoardTakesKeys();
  switch (press.key) {
    case Key::TAB:
      MoveRing(press.shift ? -1 : 1);
      return;
    case Key::ENTER:
    case Key::SPACE:
      // The ring comes before the board: while it is on, Enter never taps a cell.
      if (isRingOn_) {
        PressFocused();
      } else if (board) {
        // With the cell still unseen, the first press only shows it, so no letter is tapped before
        // the player knows which one has the focus.
        if (!isFocusCellShown_) {
          isFocusCellShown_ = true;
          AnnounceFocusCell();
        } else {
          play->gridManager->TapCell(focusCol_, focusRow_);
        }
      }
      return;
    case Key::UP:
      // Row 0 is the top row, so up is minus one.
      if (board) MoveFocusCell(0, -1);
      return;
    case Key::DOWN:
      if (board) MoveFocusCell(0, 1);
      return;
    case Key::LEFT:
      if (board) MoveFocusCell(-1, 0);
      return;
    case Key::RIGHT:
      if (board) MoveFocusCell(1, 0);
      return;
    case Key::BACKSPACE:
      if (board) play->gridManager->ClearMark();
      return;
    case Key::LETTER:
      if (!board) return;
      if (press.letter == 'H') play->OnHighlightButtonClicked();
      if (press.letter == 'R') play->OnSpinButtonClicked();
      return;
  }
}

void KeyboardPlay::MoveFocusCell(int dc, int dr) {
  const GameScreen::GridManager* grid = mainManager_->gameScreenManager->gridManager;
  // Back to the board: the ring goes.
  isRingOn_ = false;
  focused_ = Target();
  // The first arrow only reveals the cell where it stands; later ones move it. At an edge the
  // clamp holds it, so left from column 0 stays at 0 and the cell is announced again.
  if (isFocusCellShown_) {
    focusCol_ = std::clamp(focusCol_ + dc, 0, grid->maxCol());
    focusRow_ = std::clamp(focusRow_ + dr, 0, grid->maxRow());
  }
  isFocusCellShown_ = true;
  AnnounceFocusCell();
}

void KeyboardPlay::AnnounceFocusCell() {
  const GameScreen::GridManager* grid = mainManager_->gameScreenManager->gridManager;
  const GameScreen::GridLetter* letter = grid->GetGridLetter(focusCol_, focusRow_);
  if (letter && onFocusCell) onFocusCell(focusCol_, focusRow_, letter->GetLetter());
}

std::vector<KeyboardPlay::Target> KeyboardPlay::CollectTargets() const {
  std::vector<Target> targets;
  const Engine::Scene& scene = gameObject()->scene();
  const Engine::Camera* camera = Engine::Camera::main();
  const Engine::Vec2 screen{static_cast<float>(Engine::Device::screenWidth()),
                            static_cast<float>(Engine::Device::screenHeight())};
  for (const auto& root : scene.roots()) {
    if (!root->activeInHierarchy()) continue;
    for (Engine::Button* button : root->GetComponentsInChildren<Engine::Button>(false)) {
      if (!button->interactable || !button->gameObject()->activeInHierarchy()) continue;
      const auto* rect = button->gameObject()->GetComponent<Engine::RectTransform>();
      if (!rect) continue;
      const Engine::Rect r = rect->screenRect();
      if (r.width <= 0.0f || r.height <= 0.0f) continue;
      // On a 1000 x 2000 screen the limit is 1,600,000 square pixels, so a 1000 x 1700 button is
      // left out. Without the width test, a screen size of zero would rule out every button.
      if (screen.x > 0.0f && r.width * r.height > kBackdropShare * screen.x * screen.y) continue;
      // On show: a tap at its centre would reach it.
      const Engine::GameObject* hit = Engine::UIEventSystem::Raycast(scene, r.center());
      // The hit may be a child of the button, such as its label, so the walk goes up from it.
      // Anything else on top drops the button.
      if (!IsSelfOrBelow(hit, button->gameObject())) continue;
      targets.push_back({LabelOf(*button), r, button, {}});
    }
  }
  // The play screen's buttons below the board, while the board takes input.
  if (camera && CheckIfBoardTakesKeys()) {
    for (const auto& [name, label] : {std::pair<std::string, std::string>{Names::kSpinButton, "Spin"},
                                      std::pair<std::string, std::string>{Names::kHighlightButton, "Hint"}}) {
      const Engine::GameObject* object = scene.Find(name);
      const auto* area = object ? object->GetComponent<Engine::BoxCollider2D>() : nullptr;
      if (!area || !object->activeInHierarchy()) continue;
      const Engine::Vec2 half = area->size * 0.5f;
      const Engine::Vec3 a = camera->WorldToScreenPoint(
          object->transform.TransformPoint({area->offset.x - half.x, area->offset.y - half.y, 0}));
      const Engine::Vec3 b = camera->WorldToScreenPoint(
          object->transform.TransformPoint({area->offset.x + half.x, area->offset.y + half.y, 0}));
      // The two projected corners may come out in either order, so the minimum and the absolute
      // difference keep width and height from going negative.
      const Engine::Rect r{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
      targets.push_back({label, r, nullptr, name});
    }
  }
  // Reading order: rows from the top, left to right within a row.
  std::stable_sort(targets.begin(), targets.end(), [](const Target& p, const Target& q) {
    // The origin is bottom-left, so the larger yMax is the higher control and comes first.
    if (std::abs(p.rect.yMax() - q.rect.yMax()) > kRowTolerance) return p.rect.yMax() > q.rect.yMax();
    return p.rect.x < q.rect.x;
  });
  return targets;
}

void KeyboardPlay::MoveRing(int step) {
  const std::vector<Target> targets = CollectTargets();
  if (targets.empty()) return;
  // Stays -1 when the ring is off or its control is no longer listed; the ring then enters at the
  // first control, or at the last for Shift+Tab.
  int index = -1;
  if (isRingOn_)
    for (std::size_t i = 0; i < targets.size(); ++i)
      if (targets[i].button == focused_.button && targets[i].worldButton == focused_.worldButton)
        index = static_cast<int>(i);
  const int count = static_cast<int>(targets.size());
  // Adding count keeps the remainder from going negative: with five controls, a step back from 0
  // gives (0 - 1 + 5) % 5 = 4.
  if (index < 0)
    index = step > 0 ? 0 : count - 1;
  else
    index = (index + step + count) % count;
  focused_ = targets[static_cast<std::size_t>(index)];
  isRingOn_ = true;
  if (onFocusButton) onFocusButton(focused_.label);
}

void KeyboardPlay::PressFocused() {
  const Target target = focused_;
  if (target.button) {
    target.button->Click();
    return;
  }
  GameScreenManager* play = mainManager_->gameScreenManager;
  // Asked again here because an earlier key in the same frame may have changed the game since this
  // target was collected.
  if (!CheckIfBoardTakesKeys()) return;
  if (target.worldButton == Names::kSpinButton) play->OnSpinButtonClicked();
  if (target.worldButton == Names::kHighlightButton) play->OnHighlightButtonClicked();
}

void KeyboardPlay::PlaceLooks() {
  const GameScreenManager* play = mainManager_->gameScreenManager;
  const GameScreen::GridManager* grid = play->gridManager;
  if (focusCell_) {
    // While the game is not active the cell is hidden but isFocusCellShown_ stays set, so it
    // reappears at the same place if the same board resumes.
    const GameScreen::GridLetter* letter =
        isFocusCellShown_ && play->isGameActive ? grid->GetGridLetter(focusCol_, focusRow_) : nullptr;
    if (letter) {
      focusCell_->transform.localPosition =
          grid->gridLettersContainer()->transform.localPosition + letter->GetPos();
      focusCell_->transform.localScale = grid->gridLetterScaleVector();
    }
    if (focusCell_->activeSelf() != (letter != nullptr)) focusCell_->SetActive(letter != nullptr);
  }
  if (ring_) {
    if (isRingOn_) {
      auto* rect = ring_->GetComponent<Engine::RectTransform>();
      const Engine::Canvas* canvas = rect ? rect->canvas() : nullptr;
      // Target rectangles are in pixels and the ring is laid out in canvas units. At a scale of 2,
      // a 200 x 80 button centred on (300, 400) puts the ring at (150, 200) with size 106 x 46.
      // The fallback of 1 avoids dividing by zero.
      const float scale = canvas && canvas->scaleFactor() > 0.0f ? canvas->scaleFactor() : 1.0f;
      const Engine::Rect r = focused_.rect;
      // With both anchors in the bottom-left corner, the position counts from the same origin as
      // the screen rectangles, and sizeDelta is the ring's full size instead of an addition to its
      // parent's.
      rect->anchorMin = rect->anchorMax = {0.0f, 0.0f};
      rect->pivot = {0.5f, 0.5f};
      rect->anchoredPosition = r.center() / scale;
      rect->sizeDelta = {(r.width + 2.0f * kRingMargin) / scale, (r.height + 2.0f * kRingMargin) / scale};
    }
    if (ring_->activeSelf() != isRingOn_) ring_->SetActive(isRingOn_);
  }
}

}  // namespace Lexigrove::Access
