#pragma once
// Accessible play: keyboard play (KeyboardPlay, on the same object). Sits on
// "AccessManager"; initialised last, once every screen exists.
#include "engine/Behaviour.h"
#include "game/core/Managers.h"

namespace Lexigrove::Access {

class KeyboardPlay;

class AccessManager : public Engine::Behaviour {
 public:
  // Finds KeyboardPlay on its own object.
  void Awake() override;
  void Init(MainManager* mainManager);

  MainManager* mainManager = nullptr;
  KeyboardPlay* keyboardPlay = nullptr;
};

}  // namespace Lexigrove::Access
