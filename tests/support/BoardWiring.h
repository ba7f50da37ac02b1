#pragma once
// The board of the scene content on its own: built under a stand-in play
// screen object, woken and wired to a data manager, a root and a play screen
// whose fields the test sets itself. The play screen's other managers the
// board talks to are real ones outside the scene: a tutorial that never
// starts and the services front on the platform's fallback client. The one
// base of the board's logic fixture and of its headless scene stage.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/FrameLoop.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "game/board/GridManager.h"
#include "game/board/GridSelectionLines.h"
#include "game/core/MainManager.h"
#include "game/data/DataManager.h"
#include "game/device/AudioManager.h"
#include "game/device/VibrationManager.h"
#include "game/gameplay/GameScreenManager.h"
#include "game/gameplay/TutorialManager.h"
#include "game/services/FirebaseManager.h"
#include "game/wordbank/WordbankManager.h"
#include "platform/Haptics.h"
#include "scene/BoardScene.h"
#include "support/DataTestSupport.h"

namespace Lexigrove::Testing {

// The play screen's managers that the board needs but the stage does not build.
struct PlayScreenManagers {
  GameScreen::TutorialManager tutorial;
  Frbs::FirebaseManager firebase;
};

// The board on a stage of its own: the saved state in a storage directory of
// its own, a scene with its frame loop, the device services and the board
// under a play screen object, and haptics that count their requests. A stage
// builds its play screen object (with what it adds to it) and then wires the
// board under it.
class WiredBoard {
 public:
  WiredBoard(const WiredBoard&) = delete;
  WiredBoard& operator=(const WiredBoard&) = delete;

  // The word bank, then the grid, for a board of the given words in a
  // category of their own.
  void ShowBoard(int rows, int cols, const std::vector<std::string>& words, int wordCount,
                 std::uint64_t seed = 7) {
    data.wordsCollectionObj = {{"TEST", words}};
    Engine::Random::Seed(seed);
    const Data::BoardData board{"TEST", rows, cols, wordCount, 0};
    bank->Show(board);
    grid->Show(board);
  }

  DataTestEnvironment environment;
  Engine::Scene scene;
  Engine::FrameLoop loop;
  Data::DataManager data;
  MainManager root;
  GameScreen::GameScreenManager play;
  PlayScreenManagers playManagers;
  Platform::CountingHaptics haptics;
  Platform::ScopedHapticsClient scopedHaptics;
  Engine::GameObject* screen = nullptr;
  Audio::AudioManager* audio = nullptr;
  Vibration::VibrationManager* vibration = nullptr;
  GameScreen::GridManager* grid = nullptr;
  GameScreen::WordbankManager* bank = nullptr;
  GameScreen::GridSelectionLines* lines = nullptr;

 protected:
  // Frames draw on the device, or on none.
  explicit WiredBoard(Engine::RenderDevice* device) : loop(scene, device), scopedHaptics(haptics) {
    Engine::Time::Reset();
    Engine::Tweens::StopAll();
    Engine::Audio::ClearHistory();
  }
  ~WiredBoard() {
    Engine::Tweens::StopAll();
    Engine::Random::SeedFromSystem();
  }

  // The play screen object "GameScreen", empty.
  Engine::GameObject& CreateScreen() {
    screen = &scene.CreateObject("GameScreen");
    return *screen;
  }
  // The device services in the scene and the board under the play screen
  // object, woken, with sound, haptics, word bank and grid initialised as
  // start-up does.
  void WireBoard() {
    root.dataManager = &data;
    SceneContent::BuildDeviceServices(scene);
    SceneContent::BuildBoard(*screen);
    scene.RunPendingAwakes();
    audio = scene.FindComponent<Audio::AudioManager>();
    vibration = scene.FindComponent<Vibration::VibrationManager>();
    grid = scene.FindComponent<GameScreen::GridManager>();
    bank = scene.FindComponent<GameScreen::WordbankManager>();
    lines = scene.FindComponent<GameScreen::GridSelectionLines>();
    audio->Init(&root);
    vibration->Init(&root);
    play.dataManager = &data;
    play.audioManager = audio;
    play.vibrationManager = vibration;
    play.wordbankManager = bank;
    play.gridManager = grid;
    play.tutorialManager = &playManagers.tutorial;
    play.firebaseManager = &playManagers.firebase;
    bank->Init(&play);
    grid->Init(&play);
  }
};

// How often a clip was played since the history was last cleared.
inline int Plays(const std::string& clip) {
  const auto& history = Engine::Audio::history();
  return static_cast<int>(std::count_if(history.begin(), history.end(),
                                        [&](const Engine::Audio::Played& p) { return p.clip == clip; }));
}

}  // namespace Lexigrove::Testing
