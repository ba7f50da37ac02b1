#pragma once
// The board's scene content: under the play screen, the word bank with its
// word item template and the grid with its touch area, board panel, line
// sets and templates; and the device services (sounds and haptics) with
// their clips bound.
//
//   <play screen>
//     Wordbank                 WordbankManager (wordItemTemplate "WordItem")
//     Grid                     GridManager (gridLetterTemplate "GridLetter"),
//                              BoxCollider2D touch area, BoardFrame
//       BoardShadow, BoardPanel  sprites under the letters (the shadow opaque)
//       ReadyPanel             hidden copies of both, made ready for the next board
//       GridSelectionLines     GridSelectionLines (selectionLineTemplate "SelectionLine")
//       GridHighlightLines     GridHighlightLines (highlightLineTemplate "HighlightLine")
//       GridLettersContainer   created by GridManager::Init
//   AudioManager, VibrationManager
#include <string>

#include "engine/Behaviour.h"
#include "engine/Scene.h"

namespace Engine {
class GameObject;
class SpriteRenderer;
class BoxCollider2D;
class TextMesh;
}  // namespace Engine

namespace Lexigrove::GameScreen {
class GridManager;
class WordbankManager;
}  // namespace Lexigrove::GameScreen

namespace Lexigrove::SceneContent {

// Object names of the board.
inline const std::string kWordbankObjectName = "Wordbank";

// Creates the word bank and the grid under the play screen.
void BuildBoard(Engine::GameObject& gameScreen);
// Creates "AudioManager" with every clip bound and "VibrationManager".
void BuildDeviceServices(Engine::Scene& scene);

// The templates of the board's per-puzzle objects.
Engine::Prefab GridLetterTemplate();
Engine::Prefab SelectionLineTemplate();
Engine::Prefab HighlightLineTemplate();
Engine::Prefab WordItemTemplate();

// Fits the board panel and the grid's touch area to the letter area of the
// puzzle on screen, with a margin; hides the panel while no puzzle is shown.
class BoardFrame : public Engine::Behaviour {
 public:
  // Margin around the letter area, grid-local units.
  static constexpr float MARGIN = 0.45f;
  void Awake() override;
  void Update() override;

 private:
  // While no board shows: the panel and shadow of the next board, hidden,
  // made ready over the next frames (the first board of a run then shows
  // without filtering them down). Not while a board shows: the win screen's
  // pictures would make room for them.
  void MakeReady(Engine::Vec2 framed);

  GameScreen::GridManager* grid_ = nullptr;
  Engine::SpriteRenderer* panel_ = nullptr;
  Engine::SpriteRenderer* shadow_ = nullptr;
  Engine::BoxCollider2D* touchArea_ = nullptr;
  Engine::GameObject* ready_ = nullptr;
  Engine::Vec2 readyFramed_{0, 0};
};

// Keeps a word's label inside its slot: long words get a smaller size.
class WordLabelFit : public Engine::Behaviour {
 public:
  // Font size of a word that fits, word bank units.
  static constexpr float kBaseSize = 0.62f;
  void Awake() override;
  void Update() override;

 private:
  Engine::TextMesh* label_ = nullptr;
  std::string fittedText_;
  std::size_t fittedSlots_ = 0;
};

}  // namespace Lexigrove::SceneContent
