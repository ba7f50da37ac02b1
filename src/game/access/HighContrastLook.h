#pragma once
// The high-contrast look of the word bank: a found word that stays in the
// bank keeps full opacity in a dark ink (4.5:1 or more on the play area) and
// is struck through, instead of fading to a quarter of its opacity. The
// found-word lines take the high-contrast cycle (GridSelectionLines) and a
// thin dark outline each, so that crossing lines stay apart. Sits on
// "AccessManager"; does nothing while the look is off. The main action
// buttons' faces and the hint counter's disc are darkened, and the found-word
// count takes the found words' ink, while it is on.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Geometry.h"
#include "engine/Rendering.h"
#include "game/core/Managers.h"

namespace Lexigrove::Access {

class HighContrastLook : public Engine::Behaviour {
 public:
  // The found word's ink, and the strike's thickness and the advance of a
  // capital, as shares of the label's font size.
  static constexpr Engine::Color kFoundInk = Engine::Color::Hex(0x3B4657);
  static constexpr float kStrikeThickness = 0.09f;
  static constexpr float kCapitalAdvance = 0.66f;
  // Where the strike lies above the label's middle, as a share of the font size.
  static constexpr float kStrikeRise = 0.0f;

  // The main action buttons' orange face is darkened by this factor, so that
  // their white labels stand at 4.5:1 or more on its lightest part.
  static constexpr float kPrimaryButtonTint = 0.55f;
  static constexpr const char* PRIMARY_BUTTON_SPRITE = "ui_button_primary";
  // The hint counter's orange disc, darkened the same way.
  static constexpr const char* HINT_BADGE_SPRITE = "ui_hint_badge";

  // The outline around each found-word line: this much wider on each side,
  // in world units, and its ink.
  static constexpr float kLineOutline = 0.12f;
  static constexpr Engine::Color kLineOutlineInk = Engine::Color::Hex(0x1B2A30);

  void Init(GameScreen::WordbankManager* wordbankManager, GameScreen::GridSelectionLines* selectionLines);
  void SetOn(bool isOn);
  bool isOn() const { return isOn_; }
  // Every frame while on: the found words' look.
  void Update() override;

 private:
  void UpdateWords();
  void UpdateOutlines();

  GameScreen::WordbankManager* wordbankManager_ = nullptr;
  GameScreen::GridSelectionLines* selectionLines_ = nullptr;
  Engine::TextMesh* foundCount_ = nullptr;
  Engine::Color foundCountInk_{};
  bool isOn_ = false;
};

}  // namespace Lexigrove::Access
