#pragma once
// The component on the user-interface canvas object "UICanvas", under which
// the screens, the header and the dialogs live.
#include "engine/Behaviour.h"
#include "engine/UI.h"
#include "game/core/Managers.h"

namespace Lexigrove::UICanvas {

class UICanvasManager : public Engine::Behaviour {
 public:
  MainManager* mainManager = nullptr;
  // The canvas of this object, taken at creation.
  Engine::Canvas* canvas = nullptr;

  void Awake() override;
  // Stores the back reference; nothing else.
  void Init(MainManager* mainManager);
};

}  // namespace Lexigrove::UICanvas
