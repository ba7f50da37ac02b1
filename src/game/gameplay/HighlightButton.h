#pragma once
// The hint button of the play screen with its counter: the number of hints in
// stock, or "AD" when the next hint costs a rewarded video. It does not react
// to input itself: the play screen recognises its touch object by name.
// Sits on "HighlightButton".
#include "engine/Behaviour.h"
#include "engine/Rendering.h"
#include "game/core/Managers.h"

namespace Lexigrove::GameScreen {

class HighlightButton : public Engine::Behaviour {
 public:
  GameScreenManager* gameScreenManager = nullptr;
  // The first text label on the button or below it, found at creation.
  Engine::TextMesh* textLabel = nullptr;

  void Awake() override;
  void Init(GameScreenManager* gameScreenManager);
  // The label of no puzzle: "-".
  void Clear();
  // "AD" for a count of 0 or less, otherwise the count.
  void UpdateText(int highlightCount);
};

}  // namespace Lexigrove::GameScreen
