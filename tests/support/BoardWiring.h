#pragma once
// The board of the scene content on its own: built under a stand-in play
// screen object, woken and wired to a data manager, a root and a play screen
// whose fields the test sets itself. The play screen's other managers the
// board talks to are real ones outside the scene: a tutorial that never
// starts and the services front on the platform's fallback client. Shared by
// the board's logic tests and its headless scene tests.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Random.h"
#include "engine/Scene.h"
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
#include "scene/BoardScene.h"

namespace Lexigrove::Testing {

// The play screen's managers that the board needs but the stage does not build.
struct PlayScreenManagers {
  GameScreen::TutorialManager tutorial;
  Frbs::FirebaseManager firebase;
};

struct BoardParts {
  Audio::AudioManager* audio = nullptr;
  Vibration::VibrationManager* vibration = nullptr;
  GameScreen::GridManager* grid = nullptr;
  GameScreen::WordbankManager* bank = nullptr;
  GameScreen::GridSelectionLines* lines = nullptr;
};

// The device services in the scene and the board under screen, woken, with
// sound, haptics, word bank and grid initialised as start-up does.
inline BoardParts BuildWiredBoard(Engine::Scene& scene, Engine::GameObject& screen, Data::DataManager& data,
                                  MainManager& root, GameScreen::GameScreenManager& play,
                                  PlayScreenManagers& others) {
  root.dataManager = &data;
  SceneContent::BuildDeviceServices(scene);
  SceneContent::BuildBoard(screen);
  scene.RunPendingAwakes();
  BoardParts parts;
  parts.audio = scene.FindComponent<Audio::AudioManager>();
  parts.vibration = scene.FindComponent<Vibration::VibrationManager>();
  parts.grid = scene.FindComponent<GameScreen::GridManager>();
  parts.bank = scene.FindComponent<GameScreen::WordbankManager>();
  parts.lines = scene.FindComponent<GameScreen::GridSelectionLines>();
  parts.audio->Init(&root);
  parts.vibration->Init(&root);
  play.dataManager = &data;
  play.audioManager = parts.audio;
  play.vibrationManager = parts.vibration;
  play.wordbankManager = parts.bank;
  play.gridManager = parts.grid;
  play.tutorialManager = &others.tutorial;
  play.firebaseManager = &others.firebase;
  parts.bank->Init(&play);
  parts.grid->Init(&play);
  return parts;
}

// The word bank, then the grid, for a board of the given words in a category
// of their own.
inline void ShowTestBoard(Data::DataManager& data, const BoardParts& parts, int rows, int cols,
                          const std::vector<std::string>& words, int wordCount, std::uint64_t seed) {
  data.wordsCollectionObj = {{"TEST", words}};
  Engine::Random::Seed(seed);
  const Data::BoardData board{"TEST", rows, cols, wordCount, 0};
  parts.bank->Show(board);
  parts.grid->Show(board);
}

// How often a clip was played since the history was last cleared.
inline int Plays(const std::string& clip) {
  const auto& history = Engine::Audio::history();
  return static_cast<int>(std::count_if(history.begin(), history.end(),
                                        [&](const Engine::Audio::Played& p) { return p.clip == clip; }));
}

}  // namespace Lexigrove::Testing
