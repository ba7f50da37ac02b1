#pragma once
// The whole game on the play screen, headless, with scriptable platform
// clients (services, attribution, ads, alerts): started on a fresh storage
// of its own, then driven through the input layer as a player would, with
// helpers to drag a word and to press the in-game buttons.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameHost.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Physics2D.h"
#include "engine/Scene.h"
#include "engine/UI.h"
#include "game/board/GridLetter.h"
#include "game/board/GridManager.h"
#include "game/core/CameraManager.h"
#include "game/core/Constants.h"
#include "game/core/MainManager.h"
#include "game/data/DataManager.h"
#include "game/gameplay/GameScreenManager.h"
#include "game/gameplay/TutorialManager.h"
#include "game/wordbank/WordItem.h"
#include "game/wordbank/WordbankManager.h"
#include "support/Fakes.h"
#include "support/TempDir.h"

namespace Lexigrove::Testing {

class PlayFixture {
 public:
  using GameType = Utils::Constants::GameType;

  ~PlayFixture() { host.reset(); }
  PlayFixture() = default;
  PlayFixture(const PlayFixture&) = delete;
  PlayFixture& operator=(const PlayFixture&) = delete;

  // Starts the game on the fixture's storage and runs it to the home screen.
  bool StartToHome(const std::string& device = "plain") {
    host.reset();
    App::HostConfig config;
    config.mode = App::RunMode::Headless;
    config.windowWidth = 540;
    config.windowHeight = device == "notch" ? 1170 : 960;
    config.device = device;
    config.dataDir = dir_ + "/storage";
    config.seed = 3;
    config.quietLog = true;
    config.clients.Give<Platform::Services>(&services);
    config.clients.Give<Platform::Attribution>(&attribution);
    config.clients.Give<Platform::Ads>(&ads);
    config.clients.Give<Platform::Alerts>(&alerts);
    config.clients.Give<Platform::Share>(&share);
    config.clients.Give<Platform::Announcer>(&announcer);
    host = std::make_unique<App::GameHost>(config);
    if (!host->ok()) return false;
    host->Frame();
    main = host->scene().FindComponent<MainManager>();
    return main && host->FramesUntil([&] { return main->isStartUpDone(); }, 400);
  }
  // From the home screen into a level of that number, or the daily challenge.
  void Play(GameType type, int levelNum = 1) {
    data().localData.currentLevelNum = levelNum;
    main->HomeToGame(type);
    host->Frame();
  }

  void Frames(int count) { host->Frames(count); }
  void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds * 60.0f))); }

  Engine::Vec2 ScreenOf(Engine::Vec3 world) const {
    const Engine::Vec3 s = main->cameraManager->mainCamera()->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  Engine::Vec2 ScreenOfContainerPoint(Engine::Vec3 point) const {
    return ScreenOf(grid().gridLettersContainer()->transform.TransformPoint(point));
  }
  Engine::Vec2 CellScreen(int col, int row) const {
    return ScreenOfContainerPoint(grid().GetGridLetter(col, row)->GetPos());
  }
  // The centre of an in-game button's touch area.
  Engine::Vec2 ButtonScreen(const std::string& name) const {
    const auto* collider = host->scene().Find(name)->GetComponent<Engine::BoxCollider2D>();
    return ScreenOf(
        collider->gameObject()->transform.TransformPoint({collider->offset.x, collider->offset.y, 0}));
  }
  // A press, a move halfway and a release elsewhere, one frame each.
  void Touch(Engine::Vec2 press, Engine::Vec2 release) {
    Engine::Input::PointerDown(press);
    Frames(1);
    Engine::Input::PointerMove((press + release) * 0.5f);
    Frames(1);
    Engine::Input::PointerMove(release);
    Frames(1);
    Engine::Input::PointerUp(release);
    Frames(1);
  }
  // Taps a canvas button at the centre of its rectangle.
  void TapUi(const Engine::Button& button) {
    const Engine::Vec2 centre =
        button.gameObject()->GetComponent<Engine::RectTransform>()->screenRect().center();
    Touch(centre, centre);
  }
  void TapSpin() { Touch(ButtonScreen("SpinButton"), ButtonScreen("SpinButton")); }
  void TapHint() { Touch(ButtonScreen("HighlightButton"), ButtonScreen("HighlightButton")); }
  void Drag(const GameScreen::WordItem& word) {
    Touch(CellScreen(word.startCol(), word.startRow()), CellScreen(word.endCol(), word.endRow()));
  }
  std::vector<GameScreen::WordItem*> UnfoundWords() const {
    std::vector<GameScreen::WordItem*> words;
    for (GameScreen::WordItem* word : bank().wordItemList())
      if (!word->isFound()) words.push_back(word);
    return words;
  }
  std::size_t FoundCount() const { return bank().wordItemList().size() - UnfoundWords().size(); }
  // Analytics events logged since the index.
  std::vector<std::string> EventsSince(std::size_t first) const {
    const auto names = services.EventNames();
    return {names.begin() + static_cast<long>(std::min(first, names.size())), names.end()};
  }
  std::size_t EventCount() const { return services.events.size(); }
  // The app's storage directory of the fixture's game.
  std::string StoragePath() const { return dir_ + "/storage"; }
  std::string SavedState() const {
    std::ifstream in(dir_ + "/storage/sdata/state.txt", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  GameScreen::GameScreenManager& play() const { return *main->gameScreenManager; }
  GameScreen::GridManager& grid() const { return *play().gridManager; }
  GameScreen::WordbankManager& bank() const { return *play().wordbankManager; }
  GameScreen::TutorialManager& tutorial() const { return *play().tutorialManager; }
  Data::DataManager& data() const { return *main->dataManager; }
  static bool Shown(const Engine::GameObject* object) { return object && object->activeInHierarchy(); }

  Platform::FakeServices services;
  Platform::FakeAttribution attribution;
  Platform::FakeAds ads;
  Platform::FakeAlerts alerts;
  Platform::FakeShare share;
  Platform::FakeAnnouncer announcer;  // a page's live region, unless a test makes it speak aloud
  std::unique_ptr<App::GameHost> host;
  MainManager* main = nullptr;

 private:
  Testing::TempDir tempDir_;
  const std::string dir_ = tempDir_.path();
};

}  // namespace Lexigrove::Testing
