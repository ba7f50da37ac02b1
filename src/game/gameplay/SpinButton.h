#pragma once
// The spin button of the play screen. It does not react to input itself: the
// play screen recognises its touch object by name. Sits on "SpinButton".
#include "engine/Behaviour.h"
#include "game/core/Managers.h"

namespace Lexigrove::GameScreen {

class SpinButton : public Engine::Behaviour {
 public:
  GameScreenManager* gameScreenManager = nullptr;

  void Init(GameScreenManager* gameScreenManager);
};

}  // namespace Lexigrove::GameScreen
