// Renders the theme line (the puzzle's theme and its count of found words) on
// the smallest and the largest board and on a daily challenge, a wrong drag
// while its line shakes and thins away, and the level-win confetti as it falls,
// the keyboard's focus cell with a marked start and its focus ring, on every
// device profile, to PNG files in the given directory. Bursts are a
// few frames apart, so the motion shows from one file to the next.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/GameHost.h"
#include "app/Options.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "game/access/AccessManager.h"
#include "game/board/GridLetter.h"
#include "game/board/GridManager.h"
#include "game/core/CameraManager.h"
#include "game/core/Constants.h"
#include "game/core/MainManager.h"
#include "game/data/DataManager.h"
#include "game/gameplay/GameScreenManager.h"
#include "game/screens/LevelWinScreenManager.h"
#include "game/wordbank/WordItem.h"
#include "game/wordbank/WordbankManager.h"
#include "support/Fakes.h"

using namespace Lexigrove;
using GameType = Utils::Constants::GameType;

namespace {

// Plays through the input layer, as a finger would.
class Player {
 public:
  Player(App::GameHost& host, MainManager& main) : host(host), main(main) {}

  // Runs one frame after each pointer event, so press, midpoint, end and release land in four
  // separate frames. With release false it stops after three with the finger still down, and the
  // caller must send PointerUp itself.
  void Drag(Engine::Vec2 from, Engine::Vec2 to, bool release = true) {
    Engine::Input::PointerDown(from);
    host.Frames(1);
    Engine::Input::PointerMove((from + to) * 0.5f);
    host.Frames(1);
    Engine::Input::PointerMove(to);
    host.Frames(1);
    if (!release) return;
    Engine::Input::PointerUp(to);
    host.Frames(1);
  }
  // Goes from the letter's position inside its container to world space, then through the main
  // camera to the screen point that Drag expects. It reads the live grid and camera, so the game
  // screen must already be open; the shots run 30 frames after HomeToGame before calling it.
  Engine::Vec2 Cell(int col, int row) const {
    GameScreen::GridManager& grid = *main.gameScreenManager->gridManager;
    const Engine::Vec3 world =
        grid.gridLettersContainer()->transform.TransformPoint(grid.GetGridLetter(col, row)->GetPos());
    const Engine::Vec3 screen = main.cameraManager->mainCamera()->WorldToScreenPoint(world);
    return {screen.x, screen.y};
  }
  void Find(const GameScreen::WordItem& word) {
    Drag(Cell(word.startCol(), word.startRow()), Cell(word.endCol(), word.endRow()));
  }
  // The list is a snapshot of pointers to the word bank's own items. Words found later stay in it,
  // so a caller can loop over it while its drags change isFound.
  std::vector<GameScreen::WordItem*> Unfound() const {
    std::vector<GameScreen::WordItem*> words;
    for (GameScreen::WordItem* word : main.gameScreenManager->wordbankManager->wordItemList())
      if (!word->isFound()) words.push_back(word);
    return words;
  }
  // Finds the first half of the words by dragging and one more with a hint.
  void FindHalfAndHint() {
    // Taken once before the first drag, so the half is measured on the words unfound at the start:
    // with 7 words, 7 / 2 = 3 are dragged and the hint is asked for a fourth.
    const std::vector<GameScreen::WordItem*> words = Unfound();
    for (std::size_t i = 0; i < words.size() / 2; ++i) Find(*words[i]);
    // Stocks exactly one hint before calling the button's handler directly, so the picture doesn't
    // depend on what a new save holds.
    main.dataManager->localData.highlightCount = 1;
    main.gameScreenManager->OnHighlightButtonClicked();
    host.Frames(60);
  }

  // Neither reference is owned. Take declares the player after the host, so the player is
  // destroyed first.
  App::GameHost& host;
  MainManager& main;
};

using Shoot = std::function<void(const std::string& suffix)>;

// The name becomes part of both the data directory and the PNG names, so it must be unique within
// the table. A play function may call its Shoot several times, but needs a different suffix each
// time or the later picture lands on the same path.
struct Shot {
  std::string name;
  std::function<void(Player&, const Shoot&)> play;
};

// The first level of the ladder on the largest board.
int LargestLevel(const Data::DataManager& data) {
  // Level numbers count from 1 while levelsList counts from 0, hence best - 1 and i + 1. The
  // strict comparison keeps the earliest level on a tie: boards of 25, 36 and 36 cells give level
  // 2.
  int best = 1;
  for (int i = 0; i < data.totalLevels; ++i) {
    const Data::BoardData& board = data.levelsList[static_cast<std::size_t>(i)];
    const Data::BoardData& current = data.levelsList[static_cast<std::size_t>(best - 1)];
    if (board.rows * board.cols > current.rows * current.cols) best = i + 1;
  }
  return best;
}

bool Take(const std::string& dir, const std::string& device, const Shot& shot) {
  const std::string data = dir + "/data-" + device + "-" + shot.name;
  std::filesystem::remove_all(data);
  Platform::FakeServices services;
  Platform::FakeAttribution attribution;
  Platform::FakeAds ads;
  Platform::FakeAlerts alerts;
  App::HostConfig config;
  config.mode = App::RunMode::Headless;
  config.device = device;
  if (const App::DeviceProfile* profile = App::FindDeviceProfile(device)) {
    config.windowWidth = profile->width;
    config.windowHeight = profile->height;
  }
  config.dataDir = data;
  config.seed = 7;
  config.quietLog = true;
  config.clients.Give<Platform::Services>(&services);
  config.clients.Give<Platform::Attribution>(&attribution);
  config.clients.Give<Platform::Ads>(&ads);
  config.clients.Give<Platform::Alerts>(&alerts);
  App::GameHost host(config);
  if (!host.ok()) return false;
  host.Frame();
  MainManager* main = host.scene().FindComponent<MainManager>();
  if (!main || !host.FramesUntil([&] { return main->isStartUpDone(); }, 600)) return false;
  main->dataManager->localData.isTutorialDone = true;
  host.Frames(30);
  bool ok = true;
  Player player(host, *main);
  shot.play(player, [&](const std::string& suffix) {
    const std::string path = dir + "/" + shot.name + "-" + device + suffix + ".png";
    if (host.Screenshot(path))
      std::printf("%s\n", path.c_str());
    else
      ok = false;
  });
  std::filesystem::remove_all(data);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: lexigrove_content_shots OUTPUT_DIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  std::filesystem::create_directories(dir);
  auto level = [](int number) {
    return [number](Player& player, const Shoot& shoot) {
      MainManager& main = player.main;
      main.dataManager->localData.currentLevelNum = number > 0 ? number : LargestLevel(*main.dataManager);
      main.HomeToGame(GameType::LEVEL);
      player.host.Frames(30);
      player.FindHalfAndHint();
      shoot("");
    };
  };
  const Shot shots[] = {
      {"theme-smallest", level(1)},
      {"theme-largest", level(0)},
      {"theme-daily",
       [](Player& player, const Shoot& shoot) {
         player.main.HomeToGame(GameType::DAILY_CHALLENGE);
         player.host.Frames(30);
         player.FindHalfAndHint();
         shoot("");
       }},
      {"wrong-drag",
       [](Player& player, const Shoot& shoot) {
         player.main.HomeToGame(GameType::LEVEL);
         player.host.Frames(30);
         // Three letters of the top row: no word of the first level is that short.
         player.Drag(player.Cell(0, 0), player.Cell(2, 0), false);
         shoot("-held");
         Engine::Input::PointerUp(player.Cell(2, 0));
         for (int i = 0; i < 4; ++i) {
           player.host.Frames(i == 0 ? 1 : 4);
           shoot("-" + std::to_string(i));
         }
       }},
      {"keyboard-focus",
       [](Player& player, const Shoot& shoot) {
         player.main.HomeToGame(GameType::LEVEL);
         player.host.Frames(30);
         player.Find(*player.Unfound().front());
         // Enter shows the focus cell on the top-left letter; two steps right
         // and one down, Enter marks a start there; two more steps down.
         const auto key = [&player](Engine::Key k) {
           Engine::Input::KeyDown({k, 0, false});
           player.host.Frames(1);
         };
         for (Engine::Key k : {Engine::Key::ENTER, Engine::Key::RIGHT, Engine::Key::RIGHT, Engine::Key::DOWN,
                               Engine::Key::ENTER, Engine::Key::DOWN, Engine::Key::DOWN})
           key(k);
         player.host.Frames(10);
         shoot("");
         // Tab puts the ring on the first control in reading order.
         key(Engine::Key::TAB);
         player.host.Frames(2);
         shoot("-ring");
       }},
      {"high-contrast",
       [](Player& player, const Shoot& shoot) {
         Access::AccessPrefs prefs = player.main.accessManager->prefs();
         prefs.highContrast = true;
         player.main.accessManager->SetPrefs(prefs);
         player.main.dataManager->localData.currentLevelNum = 12;
         player.main.HomeToGame(GameType::LEVEL);
         player.host.Frames(30);
         const std::vector<GameScreen::WordItem*> words = player.Unfound();
         for (std::size_t i = 0; i + 2 < words.size(); ++i) player.Find(*words[i]);
         player.host.Frames(60);
         shoot("");
       }},
      {"confetti",
       [](Player& player, const Shoot& shoot) {
         player.main.HomeToGame(GameType::LEVEL);
         player.host.Frames(30);
         for (GameScreen::WordItem* word : player.Unfound()) player.Find(*word);
         const auto* win = player.main.levelWinScreenManager;
         player.host.FramesUntil(
             [&] { return win->state() == LevelWinScreen::LevelWinScreenManager::State::SHOWN; }, 300);
         for (int i = 0; i < 4; ++i) {
           shoot("-" + std::to_string(i));
           player.host.Frames(10);
         }
       }},
  };
  int failures = 0;
  for (const char* device : {"plain", "notch"})
    for (const Shot& shot : shots)
      if (!Take(dir, device, shot)) {
        std::fprintf(stderr, "lexigrove_content_shots: %s on %s failed\n", shot.name.c_str(), device);
        ++failures;
      }
  return failures == 0 ? 0 : 1;
}
