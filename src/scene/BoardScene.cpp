#include "scene/BoardScene.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/Rendering.h"
#include "game/board/GridHighlightLines.h"
#include "game/board/GridLetter.h"
#include "game/board/GridManager.h"
#include "game/board/GridSelectionLines.h"
#include "game/board/HighlightLine.h"
#include "game/board/SelectionLine.h"
#include "game/core/Constants.h"
#include "game/core/ObjectNames.h"
#include "game/device/AudioManager.h"
#include "game/device/VibrationManager.h"
#include "game/wordbank/WordItem.h"
#include "game/wordbank/WordbankManager.h"
#include "scene/Theme.h"

namespace Lexigrove::SceneContent {
namespace {

using Constants = Utils::Constants;

// Size of a grid letter's font in a cell of GRID_LETTER_BASE_WH at scale 1:
// its capitals stand about 1.2 units tall, half the cell.
constexpr float kGridLetterSize = 1.7f;
// Width of a word label's slot, word bank units, by the number of slots.
constexpr float kSlotWidthThreeColumns = 4.1f;
constexpr float kSlotWidthTwoColumns = 6.2f;
// Advance of a wide capital of the word bank's font per unit of font size.
constexpr float kCapitalAdvance = 0.72f;
// How far the board's shadow peeks out below its panel, grid-local units.
constexpr float kShadowDrop = 0.18f;
// The theme line, in word bank units: above the first row of words (at 0.3),
// below the band's top edge (at 1.85).
constexpr float kThemeLineY = 1.28f;
constexpr float kThemeSize = 0.8f;
constexpr float kFoundCountSize = 0.58f;
constexpr float kFoundCountRightX = 6.5f;
// The count of waiting words mirrors the found count at the left end.
constexpr float kWaitingCountLeftX = -6.5f;

// One of the word bank's texts on its theme line.
void AddThemeLineText(Engine::GameObject& wordbank, const char* name, float x, const char* font, float size,
                      Engine::Color color, Engine::TextAlign alignment) {
  Engine::GameObject& line = wordbank.CreateChild(name);
  line.transform.localPosition = {x, kThemeLineY, 0.0f};
  auto& text = line.AddComponent<Engine::TextMesh>();
  text.font = font;
  text.fontSize = size;
  text.color = color;
  text.alignment = alignment;
  text.sortingOrder = Theme::kOrderWordBank;
}

// Counts characters, not bytes, by skipping UTF-8 continuation bytes, those whose top bits are 10.
// An accented capital stored in two bytes counts once, so it does not shrink its label twice.
std::size_t CodePoints(const std::string& text) {
  return static_cast<std::size_t>(std::count_if(
      text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

// The text child is made before GridLetter is added, so the component joins an object that is
// already complete. The other templates here keep the same order.
Engine::Prefab GridLetterTemplate() {
  return {"GridLetter", [](Engine::GameObject& letter) {
            Engine::GameObject& text = letter.CreateChild("Text");
            auto& label = text.AddComponent<Engine::TextMesh>();
            label.font = Theme::kFontBold;
            label.fontSize = kGridLetterSize;
            label.color = Theme::kBoardLetterInk;
            label.sortingOrder = Theme::kOrderBoardLetters;
            letter.AddComponent<GameScreen::GridLetter>();
          }};
}

Engine::Prefab SelectionLineTemplate() {
  return {"SelectionLine", [](Engine::GameObject& line) {
            // The high-contrast look's outline: first, so that it draws just
            // under its own line and over the lines found before it.
            Engine::GameObject& outline = line.CreateChild(Names::kOutline);
            auto& outlineDrawing = outline.AddComponent<Engine::LineRenderer>();
            outlineDrawing.useWorldSpace = false;
            outlineDrawing.capVertices = 16;
            outline.SetActive(false);
            Engine::GameObject& drawing = line.CreateChild(Names::kLine);
            auto& renderer = drawing.AddComponent<Engine::LineRenderer>();
            renderer.useWorldSpace = false;
            renderer.capVertices = 0;  // the cap sprites round the ends
            for (const char* capName : {"CapStart", "CapEnd"}) {
              Engine::GameObject& cap = line.CreateChild(capName);
              const float diameter = Constants::SELECTION_LINE_BASE_WIDTH;
              cap.AddComponent<Engine::SpriteRenderer>("board_cap", Engine::Vec2(diameter, diameter));
            }
            line.AddComponent<GameScreen::SelectionLine>();
          }};
}

Engine::Prefab HighlightLineTemplate() {
  return {"HighlightLine", [](Engine::GameObject& line) {
            Engine::GameObject& drawing = line.CreateChild(Names::kLine);
            auto& renderer = drawing.AddComponent<Engine::LineRenderer>();
            renderer.useWorldSpace = false;
            renderer.capVertices = 16;  // round ends, like the selection lines' caps
            renderer.startColor = Theme::kHintLine;
            renderer.endColor = Theme::kHintLine;
            line.AddComponent<GameScreen::HighlightLine>();
          }};
}

Engine::Prefab WordItemTemplate() {
  return {"WordItem", [](Engine::GameObject& item) {
            Engine::GameObject& text = item.CreateChild("Text");
            auto& label = text.AddComponent<Engine::TextMesh>();
            label.font = Theme::kFontBold;
            label.fontSize = WordLabelFit::kBaseSize;
            label.color = Theme::kWordBankInk;
            label.sortingOrder = Theme::kOrderWordBank;
            text.AddComponent<WordLabelFit>();
            item.AddComponent<GameScreen::WordItem>();
          }};
}

void BuildBoard(Engine::GameObject& gameScreen) {
  Engine::Scene& scene = gameScreen.scene();

  Engine::GameObject& wordbank = scene.CreateObject(kWordbankObjectName, &gameScreen);
  // The theme line along the top of the band, above the first row of words:
  // the count of waiting words at the left end, the theme in the middle, the
  // count of found words at the right end.
  AddThemeLineText(wordbank, Names::kTheme, 0.0f, Theme::kFontDisplay, kThemeSize, Theme::kTitleInk,
                   Engine::TextAlign::Center);
  AddThemeLineText(wordbank, Names::kFoundCount, kFoundCountRightX, Theme::kFontBold, kFoundCountSize,
                   Theme::kInkSoft, Engine::TextAlign::Right);
  AddThemeLineText(wordbank, Names::kWaitingCount, kWaitingCountLeftX, Theme::kFontBold, kFoundCountSize,
                   Theme::kInkSoft, Engine::TextAlign::Left);
  wordbank.AddComponent<GameScreen::WordbankManager>().wordItemTemplate = WordItemTemplate();

  Engine::GameObject& grid = scene.CreateObject(Names::kGrid, &gameScreen);
  // The touch area; BoardFrame fits it to each puzzle's letter area.
  grid.AddComponent<Engine::BoxCollider2D>(
      Engine::Vec2(Constants::GRID_BASE_WIDTH, Constants::GRID_BASE_HEIGHT));

  Engine::GameObject& shadow = grid.CreateChild("BoardShadow");
  auto& shadowSprite = shadow.AddComponent<Engine::SpriteRenderer>("board_panel", Engine::Vec2(1, 1));
  shadowSprite.color = Theme::kBoardShadow;
  // The panel around the whole letter area: the largest a board's takes.
  const Engine::Vec2 largestPanel{Constants::GRID_BASE_WIDTH + 2.0f * BoardFrame::MARGIN,
                                  Constants::GRID_BASE_HEIGHT + 2.0f * BoardFrame::MARGIN};
  shadowSprite.sortingOrder = Theme::kOrderBoardShadow;
  Engine::GameObject& panel = grid.CreateChild("BoardPanel");
  auto& panelSprite = panel.AddComponent<Engine::SpriteRenderer>("board_panel", Engine::Vec2(1, 1));
  panelSprite.color = Theme::kBoardPanel;
  panelSprite.largestSize = largestPanel;
  panelSprite.sortingOrder = Theme::kOrderBoardPanel;

  Engine::GameObject& selectionLines = grid.CreateChild("GridSelectionLines");
  selectionLines.AddComponent<GameScreen::GridSelectionLines>().selectionLineTemplate =
      SelectionLineTemplate();
  Engine::GameObject& highlightLines = grid.CreateChild("GridHighlightLines");
  highlightLines.AddComponent<GameScreen::GridHighlightLines>().highlightLineTemplate =
      HighlightLineTemplate();

  // A tapped letter's mark; the grid places it over the marked cell.
  Engine::GameObject& mark = grid.CreateChild(Names::kStartMark);
  auto& markSprite = mark.AddComponent<Engine::SpriteRenderer>(
      "board_mark", Engine::Vec2(Constants::GRID_LETTER_BASE_WH, Constants::GRID_LETTER_BASE_WH));
  markSprite.sortingOrder = Theme::kOrderBoardMark;

  // The keyboard's focus cell; keyboard play places it over the focused cell.
  Engine::GameObject& focus = grid.CreateChild(Names::kFocusCell);
  auto& focusSprite = focus.AddComponent<Engine::SpriteRenderer>(
      "board_focus", Engine::Vec2(Constants::GRID_LETTER_BASE_WH, Constants::GRID_LETTER_BASE_WH));
  focusSprite.sortingOrder = Theme::kOrderBoardFocus;
  focus.SetActive(false);

  grid.AddComponent<GameScreen::GridManager>().gridLetterTemplate = GridLetterTemplate();
  grid.AddComponent<BoardFrame>();
}

void BuildDeviceServices(Engine::Scene& scene) {
  Engine::GameObject& audioObject = scene.CreateObject(Names::kAudioManager);
  auto& audio = audioObject.AddComponent<Audio::AudioManager>();
  audio.click = "click";
  audio.highlighter = "highlighter";
  audio.letterSelect = "letter_select";
  audio.selectionCorrectArray = {"selection_correct_1", "selection_correct_2", "selection_correct_3",
                                 "selection_correct_4", "selection_correct_5", "selection_correct_6"};
  audio.selectionWrong = "selection_wrong";
  audio.sideMenuHide = "side_menu_hide";
  audio.sideMenuShow = "side_menu_show";
  audio.timesUp = "times_up";
  audio.win = "win";

  Engine::GameObject& vibrationObject = scene.CreateObject(Names::kVibrationManager);
  vibrationObject.AddComponent<Vibration::VibrationManager>();
}

// Each partner may be missing: the pointers are then null, and the later methods test them before
// use.
void BoardFrame::Awake() {
  Engine::GameObject& grid = *gameObject();
  grid_ = grid.GetComponent<GameScreen::GridManager>();
  touchArea_ = grid.GetComponent<Engine::BoxCollider2D>();
  if (Engine::GameObject* panel = grid.FindChild("BoardPanel"))
    panel_ = panel->GetComponent<Engine::SpriteRenderer>();
  if (Engine::GameObject* shadow = grid.FindChild("BoardShadow"))
    shadow_ = shadow->GetComponent<Engine::SpriteRenderer>();
  if (grid_)
    grid_->onLettersMadeReady = [this](Engine::Vec2 area) {
      // Readying is done only while no letter area is showing. The area comes without its border,
      // so a margin is added on both sides to get the same framed size as in Update.
      if (grid_->gridLettersAreaWidth() <= 0.0f) MakeReady({area.x + 2.0f * MARGIN, area.y + 2.0f * MARGIN});
    };
}

// Polls the letter area instead of waiting for a signal, so the frame follows any change of size
// in the next Update.
void BoardFrame::Update() {
  if (!grid_) return;
  const float width = grid_->gridLettersAreaWidth();
  const float height = grid_->gridLettersAreaHeight();
  // Without letters both sizes are zero, and the margins alone would still draw a small empty
  // panel; hence the sprites are switched off.
  const bool shown = width > 0.0f && height > 0.0f;
  const Engine::Vec2 framed{width + 2.0f * MARGIN, height + 2.0f * MARGIN};
  if (panel_) {
    panel_->enabled = shown;
    panel_->size = framed;
  }
  if (shadow_) {
    shadow_->enabled = shown;
    shadow_->size = framed;
    // A soft lift: the shadow peeks out below the panel, also while the
    // board turns (the offset is turned back by the board's rotation).
    const float radians = -gameObject()->transform.localRotation * 0.017453292f;
    // The offset is local to the grid and so turns with it; this turns it back. At rotation 0 it
    // is (0, -0.18). At 90 degrees radians is minus a quarter turn, the offset becomes (-0.18, 0),
    // and the grid's own rotation carries that to straight down again.
    shadow_->gameObject()->transform.localPosition = {kShadowDrop * std::sin(radians),
                                                      -kShadowDrop * std::cos(radians), 0.0f};
  }
  // With no board showing, the touch area keeps its last size and does not shrink to the bare
  // margins.
  if (touchArea_ && shown) touchArea_->size = framed;
}

// Keeps a hidden twin of the panel and shadow at the size the coming board will need, and gives it
// to the scene to prepare. The visible sprites are left alone. The same size twice in a row is
// skipped, so repeated calls cost nothing.
void BoardFrame::MakeReady(Engine::Vec2 framed) {
  if (!panel_ || !shadow_ || framed == readyFramed_) return;
  readyFramed_ = framed;
  Engine::Scene& scene = gameObject()->scene();
  if (!ready_) {
    ready_ = &scene.CreateObject("ReadyPanel", gameObject());
    // Switched off before the copies are added, so the twin does not show up beside the real
    // panel.
    ready_->SetActive(false);
    for (const Engine::SpriteRenderer* shown : {panel_, shadow_}) {
      auto& copy = ready_->CreateChild(shown->gameObject()->name)
                       .AddComponent<Engine::SpriteRenderer>(shown->sprite, framed);
      copy.color = shown->color;
    }
  }
  // On later calls the twin already exists with the size of an earlier board, so its sprites are
  // resized here. On the first call this only repeats the size they were made with.
  for (const auto& child : ready_->children())
    if (auto* sprite = child->GetComponent<Engine::SpriteRenderer>()) sprite->size = framed;
  scene.PrepareAhead(*ready_);
}

void WordLabelFit::Awake() {
  label_ = gameObject()->GetComponent<Engine::TextMesh>();
}

void WordLabelFit::Update() {
  if (!label_) return;
  const Engine::GameObject* item = gameObject()->parent();
  const Engine::GameObject* bank = item ? item->parent() : nullptr;
  const auto* wordbank = bank ? bank->GetComponent<GameScreen::WordbankManager>() : nullptr;
  const std::size_t slots = wordbank ? wordbank->positionsList().size() : 0;
  if (label_->text == fittedText_ && slots == fittedSlots_) return;
  fittedText_ = label_->text;
  fittedSlots_ = slots;
  const float slotWidth = slots > 6 ? kSlotWidthThreeColumns : kSlotWidthTwoColumns;
  const float characters = static_cast<float>(std::max<std::size_t>(CodePoints(label_->text), 1));
  label_->fontSize = std::min(kBaseSize, slotWidth / (characters * kCapitalAdvance));
}

}  // namespace Lexigrove::SceneContent
