// The whole game, headless, driven through the input layer as a player would:
// the home screen, a level played to its last word, the level-win screen,
// the next level, the header's buttons, the back key and the layout on both
// device profiles.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "app/AutoPlayer.h"
#include "app/GameHost.h"
#include "backends/sdl/SdlBackend.h"
#include "backends/sdl/SdlRenderDevice.h"
#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Physics2D.h"
#include "engine/Rendering.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/UI.h"
#include "game/board/GridLetter.h"
#include "game/board/GridManager.h"
#include "game/board/GridSelectionLines.h"
#include "game/core/CameraManager.h"
#include "game/core/MainManager.h"
#include "game/data/DataManager.h"
#include "game/dialogs/ChallengeCompleteDialog.h"
#include "game/dialogs/DialogsScreenManager.h"
#include "game/gameplay/GameScreenManager.h"
#include "game/gameplay/HighlightButton.h"
#include "game/screens/AnimatedMenuButton.h"
#include "game/screens/ConfettiFall.h"
#include "game/screens/HomeScreenManager.h"
#include "game/screens/LevelWinScreenManager.h"
#include "game/screens/NavScreenManager.h"
#include "game/screens/NoticeManager.h"
#include "game/wordbank/WordItem.h"
#include "game/wordbank/WordbankManager.h"
#include "platform/Haptics.h"
#include "support/Fakes.h"
#include "support/TempDir.h"

namespace {

using namespace Lexigrove;
using ScreenState = Utils::Constants::ScreenState;
using WinState = LevelWinScreen::LevelWinScreenManager::State;

using Testing::TempDir;

// Plays the game headless by sending pointer and key events, running frames, and then checking the
// screens, board, sounds, log and save file. Start builds a new game on storage that lasts for the
// whole test, so calling it twice acts as a restart that keeps progress. The touch helpers turn
// buttons, letters and colliders into screen points and spread a gesture over several frames, so
// the game must already be started and its target in place. Checks that depend on timing count
// frames at 60 to the second. References into the scene belong to the current host and end with
// the next Start.
class GameFixture : public ::testing::Test {
 protected:
  // The host goes first, while the fake services and the temporary directory it was given still
  // exist.
  void TearDown() override { host_.reset(); }

  // Starts the game (again) on the fixture's storage; the first frame runs
  // the start-up.
  void Start(const std::string& device = "", const std::string& assetsDir = "") {
    // The old game must end before its replacement is built: it was given a pointer to services_,
    // which is overwritten below, and both games use the same storage directory.
    host_.reset();
    App::HostConfig config;
    config.mode = App::RunMode::Headless;
    config.windowWidth = 540;
    // Any device name other than "notch", including "plain" and the empty one, gets the 960 pixel
    // window.
    config.windowHeight = device == "notch" ? 1170 : 960;
    config.device = device;
    // The path is the same on each call, so a second Start loads what the first one saved, and a
    // test can write a state file here before starting.
    config.dataDir = dir_.File("storage");
    config.assetsDir = assetsDir;
    config.seed = 11;
    config.quietLog = true;
    // A catalogue of the test's own comes without settings: the shipped ones serve.
    if (!assetsDir.empty()) config.settingsFile = std::string(LEXIGROVE_ASSETS_DIR) + "/settings.json";
    services_ = Platform::FakeServices();
    // The clients get the address of a fixture member, not an object of their own, so services_
    // has to outlive the host.
    config.clients.Give<Platform::Services>(&services_);
    host_ = std::make_unique<App::GameHost>(config);
    host_->Frame();
    // Looked up again on each start, since the previous pointer went with the old scene. A failed
    // ASSERT here leaves only Start; the test body carries on after it.
    main_ = host_->scene().FindComponent<MainManager>();
    ASSERT_NE(main_, nullptr);
    // The splash screen stays 2.5 seconds; then the home screen appears.
    if (main_->isStarted()) {
      // 400 frames are about 6.7 seconds, well over the splash time, so a stuck start-up fails
      // instead of hanging. A game that refused to start skips the wait, which lets the broken
      // catalogue test inspect it.
      ASSERT_TRUE(host_->FramesUntil([&] { return main_->isStartUpDone(); }, 400));
    }
  }

  void Frames(int count) { host_->Frames(count); }
  // Rounds up so that at least the asked time passes: 0.75 seconds is 45 frames, and 0.01 seconds
  // still runs one.
  void Seconds(float seconds) { Frames(static_cast<int>(std::ceil(seconds * 60.0f))); }

  // Presses at one screen point and releases at another, a few frames later.
  void Touch(Engine::Vec2 press, Engine::Vec2 release) {
    // Each event gets a frame of its own, so a touch takes four frames: press, halfway point, end
    // point, release. From (100, 200) to (300, 200) the finger passes (200, 200). With equal
    // points this is a tap.
    Engine::Input::PointerDown(press);
    Frames(1);
    Engine::Input::PointerMove((press + release) * 0.5f);
    Frames(1);
    Engine::Input::PointerMove(release);
    Frames(1);
    Engine::Input::PointerUp(release);
    Frames(1);
  }
  // The rectangle is read at the moment of the call. For a button that is sliding, the point goes
  // stale as frames pass.
  static Engine::Vec2 Centre(const Engine::Button& button) {
    return button.gameObject()->GetComponent<Engine::RectTransform>()->screenRect().center();
  }
  // Both points are worked out before the first frame runs, so the button should be at rest; if it
  // moves away during the four frames, the release can miss it.
  void Tap(const Engine::Button& button) { Touch(Centre(button), Centre(button)); }

  Engine::Vec2 ScreenOf(Engine::Vec3 world) const {
    // The depth is dropped, because the input layer takes two-dimensional screen points.
    const Engine::Vec3 s = main_->cameraManager->mainCamera()->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  Engine::Vec2 CellScreen(int col, int row) const {
    const GameScreen::GridLetter* letter = grid().GetGridLetter(col, row);
    // A letter's position is relative to the letters' container, so it goes through the
    // container's transform to world space and then through the camera to the screen. The cell
    // must hold a letter.
    return ScreenOf(grid().gridLettersContainer()->transform.TransformPoint(letter->GetPos()));
  }
  // The centre of an in-game button's touch area.
  Engine::Vec2 ButtonScreen(const std::string& name) const {
    // The collider's offset is in the object's own space, so it needs the object's transform
    // before the camera's. The name must belong to an object in the scene that has a box collider.
    const auto* collider = host_->scene().Find(name)->GetComponent<Engine::BoxCollider2D>();
    return ScreenOf(
        collider->gameObject()->transform.TransformPoint({collider->offset.x, collider->offset.y, 0}));
  }
  // Drags a word from its first letter to its last.
  void Drag(const GameScreen::WordItem& word) {
    // Both ends are computed before the press. Whether the word was found is left for the caller
    // to check.
    Touch(CellScreen(word.startCol(), word.startRow()), CellScreen(word.endCol(), word.endRow()));
  }
  // Returns a fresh list of pointers to items the word bank owns. Finding words while walking
  // through it therefore does not disturb the loop, but an item in it may have been found since.
  std::vector<GameScreen::WordItem*> UnfoundWords() const {
    std::vector<GameScreen::WordItem*> words;
    for (GameScreen::WordItem* word : main_->gameScreenManager->wordbankManager->wordItemList())
      if (!word->isFound()) words.push_back(word);
    return words;
  }
  void FindAllWords() {
    for (GameScreen::WordItem* word : UnfoundWords()) Drag(*word);
  }
  // Frames until the level-win screen has slid in.
  void UntilLevelWinShown() {
    // Waits for the resting state, not just for visibility, since the continue button ignores
    // presses during the slide. The limit of 300 frames is 5 seconds.
    ASSERT_TRUE(host_->FramesUntil([&] { return levelWin().state() == WinState::SHOWN; }, 300));
  }

  GameScreen::GridManager& grid() const { return *main_->gameScreenManager->gridManager; }
  GameScreen::GameScreenManager& play() const { return *main_->gameScreenManager; }
  NavScreen::NavScreenManager& nav() const { return *main_->navScreenManager; }
  HomeScreen::HomeScreenManager& home() const { return *main_->homeScreenManager; }
  LevelWinScreen::LevelWinScreenManager& levelWin() const { return *main_->levelWinScreenManager; }
  // Takes the parents into account: an object that is itself active but sits under a hidden parent
  // is not shown.
  bool Shown(const Engine::Component& component) const { return component.gameObject()->activeInHierarchy(); }
  // Counts cells that hold a live letter. Empty cells and letters already marked as destroyed are
  // left out, so a board being cleared is not mistaken for a full one.
  std::size_t LetterCount() const {
    std::size_t count = 0;
    for (const auto& row : grid().gridLettersMap())
      count +=
          static_cast<std::size_t>(std::count_if(row.begin(), row.end(), [](const GameScreen::GridLetter* l) {
            return l && !l->gameObject()->isDestroyed();
          }));
    return count;
  }
  // Counts over the whole recorded history, so a test that cares only about later sounds clears
  // the history first.
  static int Plays(const std::string& clip) {
    const auto& history = Engine::Audio::history();
    return static_cast<int>(std::count_if(history.begin(), history.end(),
                                          [&](const Engine::Audio::Played& p) { return p.clip == clip; }));
  }
  // Reads the file on disk rather than the game's memory, which proves that the save really
  // happened. Gives -1 if the key is not there.
  int SavedLevel() const {
    const std::string text = dir_.Read("storage/sdata/state.txt");
    const auto at = text.find("\"currentLevelNum\":");
    // 18 is the length of the searched key with its quotes and colon, so the number is read from
    // just after it: {"currentLevelNum":2} gives 2. A change to the key's text must change this
    // number too.
    return at == std::string::npos ? -1 : std::stoi(text.substr(at + 18));
  }

  // Declared before the host, so that it is destroyed after it: members go in reverse order.
  TempDir dir_;
  Platform::FakeServices services_;
  std::unique_ptr<App::GameHost> host_;
  // Not owned. It points into the host's scene and is set anew by each Start.
  MainManager* main_ = nullptr;
};

TEST_F(GameFixture, OneLevelFromHomeThroughTheLevelWinScreenToTheNextLevel) {
  Start();
  EXPECT_EQ(Engine::Application::targetFrameRate(), 60);
  ASSERT_TRUE(Shown(home()));
  ASSERT_TRUE(Shown(nav()));
  EXPECT_EQ(nav().currentScreenState, ScreenState::HOME);
  EXPECT_EQ(home().playLevelButtonLabel->text, "Play Level 1");
  EXPECT_FALSE(Shown(*nav().exitButton));
  EXPECT_FALSE(Shown(play()));

  Tap(*home().playLevelButton);
  EXPECT_EQ(nav().currentScreenState, ScreenState::GAME);
  EXPECT_FALSE(Shown(home()));
  EXPECT_TRUE(Shown(*nav().exitButton));
  ASSERT_TRUE(play().isGameActive);
  // A copy, so the expected size does not depend on what the game does with its list later.
  const Data::BoardData first = main_->dataManager->levelsList.at(0);
  EXPECT_EQ(LetterCount(), static_cast<std::size_t>(first.rows * first.cols));
  EXPECT_EQ(play().highlightButton->textLabel->text, "AD") << "a new player has no hints in stock";

  std::vector<GameScreen::WordItem*> words = UnfoundWords();
  ASSERT_GE(words.size(), 2u);
  // Stops one short of the end, leaving the last word so that the state just before the win can be
  // checked.
  for (std::size_t i = 0; i + 1 < words.size(); ++i) Drag(*words[i]);
  EXPECT_EQ(UnfoundWords().size(), 1u) << "every drag over a word finds it";
  EXPECT_TRUE(play().isGameActive);
  EXPECT_EQ(SavedLevel(), 1) << "the level is not advanced before it is won";

  Drag(*words.back());
  EXPECT_FALSE(play().isGameActive);
  EXPECT_EQ(SavedLevel(), 2) << "the next level is saved at once";
  // 36 frames stay under the 42 that make up 0.7 seconds; the 9 frames added below bring the total
  // to 45 and pass it.
  Seconds(0.6f);
  EXPECT_FALSE(Shown(levelWin())) << "the level-win screen waits 0.7 seconds";
  EXPECT_EQ(Plays("win"), 0);
  Seconds(0.15f);
  ASSERT_TRUE(Shown(levelWin()));
  EXPECT_EQ(Plays("win"), 1);
  EXPECT_EQ(nav().currentScreenState, ScreenState::LEVEL_WIN);
  EXPECT_FALSE(Shown(*nav().exitButton));
  EXPECT_EQ(levelWin().state(), WinState::SLIDING_IN);
  EXPECT_GT(LetterCount(), 0u) << "the board stays until the screen covers it";

  UntilLevelWinShown();
  EXPECT_EQ(levelWin().uiRect->anchoredPosition, levelWin().showPos);
  EXPECT_EQ(levelWin().congratulationsText->text, "Good Job!");
  EXPECT_EQ(levelWin().continueButtonLabel->text, "Continue");
  // The clearing is expected one frame after the screen comes to rest, not in the same frame.
  Frames(1);
  EXPECT_EQ(LetterCount(), 0u) << "the board is cleared behind the screen";
  EXPECT_TRUE(Shown(play())) << "the play screen stays shown behind it";

  Tap(*levelWin().continueButton);
  EXPECT_EQ(nav().currentScreenState, ScreenState::GAME);
  EXPECT_TRUE(play().isGameActive);
  const Data::BoardData second = main_->dataManager->levelsList.at(1);
  EXPECT_EQ(LetterCount(), static_cast<std::size_t>(second.rows * second.cols));
  EXPECT_EQ(levelWin().state(), WinState::SLIDING_OUT);
  // 21 frames, enough for the slide out to finish and the panel to reach its hidden position.
  Seconds(0.35f);
  EXPECT_FALSE(Shown(levelWin()));
  EXPECT_EQ(levelWin().uiRect->anchoredPosition, levelWin().hidePos);

  // The next run starts where the player left off.
  Start();
  EXPECT_EQ(home().playLevelButtonLabel->text, "Play Level 2");
}

// The hidden letters made ready for the next board, and the height of their text.
struct ReadyLetters {
  // Null when no live holder was found; the count and the scale then keep their zeros.
  const Engine::GameObject* object = nullptr;
  std::size_t count = 0;
  // The vertical scale in world space, so letters under different parents can be compared
  // directly.
  float textScale = 0;
};

TEST_F(GameFixture, TheNextBoardsLettersAreMadeReadyAtTheSizeItDrawsThem) {
  const auto ready = [&] {
    ReadyLetters found;
    // Looks at the grid's direct children and passes over destroyed ones, since a holder that has
    // been thrown away may still be listed there.
    for (const auto& child : grid().gameObject()->children())
      if (child->name == "ReadyLetters" && !child->isDestroyed()) found.object = child.get();
    if (!found.object) return found;
    found.count = found.object->children().size();
    if (auto* text = found.object->GetComponentInChildren<Engine::TextMesh>(true))
      found.textScale = text->transform().lossyScale().y;
    return found;
  };
  // Measured on the corner cell, which stands for the whole board. It needs a board on show.
  const auto shownTextScale = [&] {
    return grid()
        .GetGridLetter(0, 0)
        ->gameObject()
        ->GetComponentInChildren<Engine::TextMesh>(true)
        ->transform()
        .lossyScale()
        .y;
  };
  Start();
  // The scale is kept as a plain number, so it can still be compared after the holder is gone. The
  // object pointer must not be followed once the board has been shown.
  ReadyLetters first = ready();
  ASSERT_NE(first.object, nullptr) << "level 1's letters are made ready with the screens";
  EXPECT_FALSE(first.object->activeSelf());
  EXPECT_EQ(first.count, 26u);
  Tap(*home().playLevelButton);
  ASSERT_TRUE(play().isGameActive);
  EXPECT_FLOAT_EQ(shownTextScale(), first.textScale);
  EXPECT_EQ(ready().object, nullptr) << "they go when the board shows";

  // No extra frames are run after the last drag: the save and the new letters must both be there
  // as soon as the level is won.
  for (GameScreen::WordItem* word : UnfoundWords()) Drag(*word);
  ASSERT_EQ(SavedLevel(), 2);
  const ReadyLetters second = ready();
  ASSERT_NE(second.object, nullptr) << "won: the next level's letters are made ready at once";
  const Data::BoardData& next = main_->dataManager->levelsList.at(1);
  const Data::BoardData& won = main_->dataManager->levelsList.at(0);
  // Compares two yes-or-no answers: the scale must change exactly when the number of columns does.
  // Going from 5 to 6 columns must give another scale, while 6 to 6 must give the same one. The
  // test thus holds for whichever boards the catalogue has.
  EXPECT_EQ(second.textScale != first.textScale, next.cols != won.cols) << "sized for the next board";
  UntilLevelWinShown();
  Tap(*levelWin().continueButton);
  ASSERT_TRUE(play().isGameActive);
  // The prepared scale must match the board drawn later; otherwise the letters would have been
  // made ready at a size that is not used.
  EXPECT_FLOAT_EQ(shownTextScale(), second.textScale);
}

TEST_F(GameFixture, BeforeTheFirstBoardItsPanelAndShadowAreMadeReadyAtTheirSize) {
  // Collects sizes only from children that have a sprite. A missing object gives an empty list,
  // which the size check in the test then reports.
  const auto sizes = [&](const char* object) {
    std::vector<Engine::Vec2> found;
    if (Engine::GameObject* ready = grid().gameObject()->FindChild(object))
      for (const auto& child : ready->children())
        if (auto* sprite = child->GetComponent<Engine::SpriteRenderer>()) found.push_back(sprite->size);
    return found;
  };
  Start();
  const std::vector<Engine::Vec2> ready = sizes("ReadyPanel");
  ASSERT_EQ(ready.size(), 2u) << "the panel and its shadow, hidden";
  EXPECT_FALSE(grid().gameObject()->FindChild("ReadyPanel")->activeSelf());
  Tap(*home().playLevelButton);
  ASSERT_TRUE(play().isGameActive);
  const auto* panel = grid().gameObject()->FindChild("BoardPanel")->GetComponent<Engine::SpriteRenderer>();
  // The sizes were copied before the tap, so they can be compared with the real panel even if the
  // prepared objects are gone by now. Both the panel and its shadow must match it in width and
  // height.
  for (const Engine::Vec2 size : ready) {
    EXPECT_FLOAT_EQ(size.x, panel->size.x);
    EXPECT_FLOAT_EQ(size.y, panel->size.y);
  }
}

TEST_F(GameFixture, TheConfettiFallsAndTurnsWhileTheLevelWinScreenIsUpAndStopsWithIt) {
  Start();
  Tap(*home().playLevelButton);
  FindAllWords();
  UntilLevelWinShown();
  const auto* fall = host_->scene().Find("Confetti")->GetComponent<LevelWinScreen::ConfettiFall>();
  ASSERT_NE(fall, nullptr);
  ASSERT_GE(fall->pieceCount(), 20u);
  // Playing the level and the delay before the screen take longer than this, so a small value
  // shows that the clock did not run from the start of the game.
  EXPECT_LT(fall->elapsed(), 0.5f) << "the fall starts when the screen appears";

  struct Pose {
    Engine::Vec2 position;
    float rotation;
  };
  // Copies the positions and rotations, so that later frames cannot change an earlier snapshot.
  // Pieces are compared by their index among the children.
  auto poses = [&] {
    std::vector<Pose> all;
    for (const auto& piece : fall->gameObject()->children())
      all.push_back(
          {piece->GetComponent<Engine::RectTransform>()->anchoredPosition, piece->transform.localRotation});
    return all;
  };
  const std::vector<Pose> before = poses();
  // A tenth of a second: long enough for each piece to move, short enough that few reach the
  // bottom edge.
  Frames(6);
  const std::vector<Pose> after = poses();
  int fell = 0;
  int turned = 0;
  for (std::size_t i = 0; i < before.size(); ++i) {
    if (after[i].position.y < before[i].position.y) ++fell;  // y grows upwards
    if (after[i].rotation != before[i].rotation) ++turned;
  }
  // A piece that leaves the bottom edge comes round again at the top, so nearly all fall.
  EXPECT_GE(fell, static_cast<int>(before.size()) - 2);
  EXPECT_EQ(turned, static_cast<int>(before.size()));

  Tap(*levelWin().continueButton);
  Seconds(0.35f);
  ASSERT_FALSE(Shown(levelWin()));
  const std::vector<Pose> gone = poses();
  // Taken once the screen is hidden. Nothing may be added over the next half second, so the exact
  // comparison of floats below is intended.
  const float elapsedWhenGone = fall->elapsed();
  Frames(30);
  EXPECT_EQ(fall->elapsed(), elapsedWhenGone) << "the confetti stops with the screen";
  const std::vector<Pose> later = poses();
  for (std::size_t i = 0; i < gone.size(); ++i) EXPECT_EQ(later[i].position, gone[i].position);

  // These are the words of the next level, which the continue button has started.
  FindAllWords();
  UntilLevelWinShown();
  EXPECT_LT(fall->elapsed(), 0.5f) << "the next win starts the fall again";
}

TEST_F(GameFixture, APressOnThePanelSlidingAwayNeverReachesTheBoardBelow) {
  Start();
  Tap(*home().playLevelButton);
  FindAllWords();
  UntilLevelWinShown();
  Frames(1);
  Tap(*levelWin().continueButton);
  ASSERT_EQ(levelWin().state(), WinState::SLIDING_OUT);

  // A letter of the new board that the panel still covers.
  const Engine::Rect panel = levelWin().uiRect->screenRect();
  // Row by row, the first letter whose centre lies under the panel is taken; both loops stop as
  // soon as one is found.
  std::optional<Engine::Vec2> covered;
  for (int row = 0; row < grid().totalRows() && !covered; ++row)
    for (int col = 0; col < grid().totalCols() && !covered; ++col)
      if (panel.Contains(CellScreen(col, row))) covered = CellScreen(col, row);
  ASSERT_TRUE(covered) << "the panel covers no letter";
  Engine::Input::PointerDown(*covered);
  Frames(1);
  EXPECT_FALSE(grid().isPointerDown());
  // A move after a refused press must not start a drag either, even when the finger slides over
  // other letters.
  Engine::Input::PointerMove(*covered + Engine::Vec2{40, 0});
  Frames(2);
  EXPECT_FALSE(grid().isPointerDown());
  Engine::Input::PointerUp(*covered);
  Frames(1);

  // Once the panel is gone the same press starts a drag.
  Seconds(0.5f);
  ASSERT_FALSE(Shown(levelWin()));
  Engine::Input::PointerDown(*covered);
  Frames(1);
  EXPECT_TRUE(grid().isPointerDown());
  Engine::Input::PointerUp(*covered);
  Frames(1);
}

TEST_F(GameFixture, ExitButtonInTheMiddleOfALevelReturnsHome) {
  Start();
  Tap(*home().playLevelButton);
  // One word is found so that the level is truly under way when it is left.
  Drag(*UnfoundWords().front());
  // Forgets the click of the play button, so that exactly one click can be expected from the exit
  // button.
  Engine::Audio::ClearHistory();
  Tap(*nav().exitButton);

  EXPECT_EQ(nav().currentScreenState, ScreenState::HOME);
  EXPECT_TRUE(Shown(home()));
  EXPECT_FALSE(Shown(play()));
  EXPECT_FALSE(Shown(*nav().exitButton));
  EXPECT_FALSE(play().isGameActive);
  EXPECT_EQ(home().playLevelButtonLabel->text, "Play Level 1") << "a level left unfinished is not advanced";
  EXPECT_EQ(Plays("click"), 1);
  Frames(1);
  EXPECT_EQ(LetterCount(), 0u);
  EXPECT_TRUE(main_->gameScreenManager->wordbankManager->wordItemList().empty());

  // The same level starts again with a new board.
  Tap(*home().playLevelButton);
  EXPECT_TRUE(play().isGameActive);
  EXPECT_GT(LetterCount(), 0u);
}

TEST_F(GameFixture, TheLastLevelSaysAllLevelsCompletedAndWrapsToLevelOne) {
  // A small catalogue with two levels makes level 2 the last one. The boards differ in size, 25
  // letters against 30, so the letter count tells which level is on show.
  dir_.Write("assets/jsons/words.json", R"({"PETS":["CAT","DOG","HEN","COW","PIG","EMU"]})");
  dir_.Write(
      "assets/jsons/levels.json",
      R"([{"category":"PETS","rows":5,"cols":5,"words":3},{"category":"PETS","rows":5,"cols":6,"words":4}])");
  dir_.Write("assets/jsons/daily-challenges.json", R"([{"category":"PETS"}])");
  // Written before the start, so the game loads it and opens on the last level without playing the
  // first.
  dir_.Write("storage/sdata/state.txt", R"({"currentLevelNum":2})");
  Start("", dir_.File("assets"));
  ASSERT_EQ(home().playLevelButtonLabel->text, "Play Level 2");

  Tap(*home().playLevelButton);
  EXPECT_EQ(LetterCount(), 30u);
  FindAllWords();
  EXPECT_EQ(SavedLevel(), 1) << "after the last level the game starts again at level 1";
  UntilLevelWinShown();
  EXPECT_EQ(levelWin().congratulationsText->text, "All Levels Completed!");
  EXPECT_EQ(levelWin().continueButtonLabel->text, "Play Again");

  Frames(1);
  Tap(*levelWin().continueButton);
  EXPECT_EQ(LetterCount(), 25u) << "Play Again starts level 1";
  // The panel has to be gone before the drags begin, since it keeps presses from the board while
  // it slides away.
  Seconds(0.35f);
  FindAllWords();
  UntilLevelWinShown();
  EXPECT_EQ(levelWin().congratulationsText->text, "Good Job!") << "the texts are set on every showing";
  EXPECT_EQ(levelWin().continueButtonLabel->text, "Continue");
}

TEST_F(GameFixture, AWonDailyChallengeDisablesItsButtonOnTheHomeScreen) {
  Start();
  ASSERT_TRUE(home().dailyChallengeButton->interactable);
  Tap(*home().dailyChallengeButton);
  ASSERT_TRUE(play().isGameActive);
  EXPECT_EQ(play().currentGameType, Utils::Constants::GameType::DAILY_CHALLENGE);
  EXPECT_EQ(LetterCount(), 100u);
  FindAllWords();
  EXPECT_FALSE(play().isGameActive);
  // 45 frames, past the 0.7 seconds after which a normal level would show its win screen. Its
  // absence is therefore a real result and not just too early a look.
  Seconds(0.75f);
  EXPECT_EQ(Plays("win"), 1);
  EXPECT_FALSE(Shown(levelWin())) << "a daily challenge has no level-win screen";

  // The challenge-complete dialog leads home.
  DialogsScreen::DialogsScreenManager& dialogs = *main_->dialogsScreenManager;
  // Brings the time since the win to 1.1 seconds, by which the dialog must be up.
  Seconds(0.35f);
  ASSERT_TRUE(dialogs.isShowingDialog);
  Tap(*dialogs.challengeCompleteDialog->doneButton);
  EXPECT_TRUE(Shown(home()));
  Seconds(0.35f);
  EXPECT_FALSE(home().dailyChallengeButton->interactable);
  // Winning the challenge leaves the level number alone.
  EXPECT_EQ(home().playLevelButtonLabel->text, "Play Level 1");
  // A disabled button ignores presses.
  Tap(*home().dailyChallengeButton);
  // A live button would have opened the game and hidden the home screen, so both checks together
  // show that the tap did nothing.
  EXPECT_TRUE(Shown(home()));
  EXPECT_FALSE(play().isGameActive);
}

TEST_F(GameFixture, ABrokenCatalogueShowsTheErrorScreenAndFailsTheRun) {
  struct Case {
    const char* levels;
    const char* fault;
  };
  // The three cases fail at different depths: text that does not parse, a value that is refused,
  // and a board of 2 x 2 on which no three-letter word can lie.
  for (const Case c :
       {Case{"[{\"category\": ", "not valid JSON"},
        Case{R"([{"category":"PETS","rows":40,"cols":25,"words":3}])", "element 0 has \"cols\" 25"},
        Case{R"([{"category":"PETS","rows":2,"cols":2,"words":3}])", "none fits a board of 2 x 2"}}) {
    dir_.Write("assets/jsons/words.json", R"({"PETS":["CAT","DOG","HEN"]})");
    dir_.Write("assets/jsons/levels.json", c.levels);
    dir_.Write("assets/jsons/daily-challenges.json", R"([{"category":"PETS"}])");
    // Created before the start, because the error is logged during start-up, and anew in each
    // round, so that one line is expected each time.
    Engine::LogCapture log;
    Start("", dir_.File("assets"));
    // Further frames show that the stopped game keeps running without logging a second error.
    Frames(10);
    EXPECT_FALSE(main_->isStarted());
    // One error line names the file, the element and the fault.
    ASSERT_EQ(log.Lines().size(), 1u) << c.levels;
    EXPECT_EQ(log.Lines()[0].level, Engine::LogLevel::Error);
    EXPECT_NE(log.Lines()[0].text.find("\"jsons/levels\""), std::string::npos);
    EXPECT_NE(log.Lines()[0].text.find(c.fault), std::string::npos) << log.Lines()[0].text;
    EXPECT_TRUE(Engine::Application::hasFailed());
    EXPECT_EQ(Engine::Application::failureReason(), log.Lines()[0].text);
    EXPECT_FALSE(Shown(home()));
    EXPECT_FALSE(Shown(nav()));
    EXPECT_FALSE(Shown(levelWin()));
    EXPECT_FALSE(Shown(play()));
    ASSERT_NE(main_->noticeManager, nullptr);
    EXPECT_TRUE(main_->noticeManager->isErrorShowing());
    EXPECT_EQ(main_->noticeManager->errorDetail->text, log.Lines()[0].text);
  }
  // The next game starts afresh.
  dir_.Write("assets/jsons/levels.json", R"([{"category":"PETS","rows":5,"cols":5,"words":3}])");
  Start("", dir_.File("assets"));
  EXPECT_TRUE(main_->isStarted());
  EXPECT_FALSE(Engine::Application::hasFailed());
  EXPECT_FALSE(main_->noticeManager->isErrorShowing());
}

TEST_F(GameFixture, AFailedSaveShowsOneNoticeWithTheReasonPerRun) {
  Start();
  ASSERT_FALSE(main_->noticeManager->isNoticeShowing());
  // The save directory turns into a file: nothing can be written in it.
  std::filesystem::remove_all(dir_.File("storage") + "/sdata");
  dir_.Write("storage/sdata", "in the way");
  Engine::LogCapture log;
  EXPECT_FALSE(main_->dataManager->SaveLocalData());
  EXPECT_TRUE(main_->noticeManager->isNoticeShowing());
  const std::string text = main_->noticeManager->noticeText->text;
  EXPECT_EQ(text, "Your progress cannot be saved: Not a directory.");
  // It fades out after a few seconds and does not come back in this run.
  Seconds(UICanvas::NoticeManager::kNoticeShowSeconds + 0.5f);
  EXPECT_FALSE(main_->noticeManager->isNoticeShowing());
  // The save still reports its failure to the caller; only the notice is held back the second
  // time.
  EXPECT_FALSE(main_->dataManager->SaveLocalData());
  EXPECT_FALSE(main_->noticeManager->isNoticeShowing());
}

TEST_F(GameFixture, AnEarlyContinuePressIsIgnoredAndTheNextBoardStaysWhole) {
  Start();
  Tap(*home().playLevelButton);
  FindAllWords();
  // Waits just until the screen is visible. UntilLevelWinShown would run past the slide that this
  // test needs.
  ASSERT_TRUE(host_->FramesUntil([&] { return Shown(levelWin()); }, 120));
  Engine::Audio::ClearHistory();

  // Pressed and released while the screen is still sliding in, late in the
  // move, when the button hardly moves between the press and the release.
  Seconds(0.2f);
  ASSERT_EQ(levelWin().state(), WinState::SLIDING_IN);
  const Engine::Vec2 button = Centre(*levelWin().continueButton);
  // Both events are sent before a frame runs. After the first frame the button still counts as
  // pressed, and the release takes effect in the second, so the whole press falls within the
  // slide.
  Engine::Input::PointerDown(button);
  Engine::Input::PointerUp(button);
  Frames(1);
  ASSERT_TRUE(levelWin().continueButton->isPressed()) << "the press landed on the button";
  Frames(1);
  EXPECT_EQ(levelWin().state(), WinState::SLIDING_IN);
  EXPECT_EQ(nav().currentScreenState, ScreenState::LEVEL_WIN);
  EXPECT_FALSE(play().isGameActive);
  EXPECT_EQ(Plays("click"), 0) << "an ignored press gives no click";

  UntilLevelWinShown();
  Frames(1);
  EXPECT_EQ(LetterCount(), 0u);
  Tap(*levelWin().continueButton);
  ASSERT_TRUE(play().isGameActive);
  const Data::BoardData second = main_->dataManager->levelsList.at(1);
  const std::size_t cells = static_cast<std::size_t>(second.rows * second.cols);
  EXPECT_EQ(LetterCount(), cells);
  // A whole second gives any clearing left over from the first win time to show itself by removing
  // letters of the new board.
  Seconds(1.0f);
  EXPECT_EQ(LetterCount(), cells) << "no late clearing meets the next board";
  EXPECT_FALSE(main_->gameScreenManager->wordbankManager->wordItemList().empty());
  // And it plays to its end as usual.
  FindAllWords();
  UntilLevelWinShown();
}

TEST_F(GameFixture, TouchesRouteByTheObjectsUnderTheFinger) {
  Start();
  Tap(*home().playLevelButton);
  // A reference to the bank's own item, used again at the end to show that the stray touches did
  // not use the word up.
  GameScreen::WordItem& word = *UnfoundWords().front();

  // Pressed on the grid, released on a button: the selection ends, checked.
  Engine::Input::PointerDown(CellScreen(word.startCol(), word.startRow()));
  Frames(1);
  EXPECT_EQ(play().currentTouchDownObjectName, "Grid");
  EXPECT_TRUE(grid().isPointerDown());
  Engine::Input::PointerMove(ButtonScreen("SpinButton"));
  Frames(1);
  Engine::Input::PointerUp(ButtonScreen("SpinButton"));
  Frames(1);
  EXPECT_FALSE(grid().isPointerDown());
  EXPECT_EQ(play().currentTouchDownObjectName, "");
  // The drag left the grid before it covered the word, so no line may remain on the board.
  EXPECT_TRUE(grid().selectionLines->selectionLineList().empty()) << "no word was found along the way";

  // Pressed on one button and released on the other.
  Engine::Input::PointerDown(ButtonScreen("SpinButton"));
  Frames(1);
  EXPECT_EQ(play().currentTouchDownObjectName, "SpinButton");
  EXPECT_FALSE(grid().isPointerDown()) << "a button is not the grid";
  // The finger moves to the other button before the release. The remembered name must be emptied
  // by the release even when it comes over a different object.
  Engine::Input::PointerMove(ButtonScreen("HighlightButton"));
  Frames(1);
  Engine::Input::PointerUp(ButtonScreen("HighlightButton"));
  Frames(1);
  EXPECT_EQ(play().currentTouchDownObjectName, "");

  // The word is still there to be found.
  Drag(word);
  EXPECT_TRUE(word.isFound());
}

TEST_F(GameFixture, TheBackKeyQuitsFromHomeAndFromALevel) {
  Start();
  Engine::Input::BackKey();
  Frames(1);
  EXPECT_FALSE(host_->running());

  // The first game has ended, so the second half needs a new one.
  Start();
  Tap(*home().playLevelButton);
  ASSERT_TRUE(play().isGameActive);
  Engine::Input::BackKey();
  Frames(1);
  EXPECT_FALSE(host_->running());
}

// A daily challenge of 12 words shows 9 and keeps 3 waiting; the bank says so
// beside itself, on the theme line, inside the screen and below the header.
// The pictures are kept in the test build folder (waiting_words_<device>.png).
TEST_F(GameFixture, TheBankSaysHowManyWordsWaitWhileAnyDoOnEveryDevice) {
  for (const char* device : {"plain", "notch"}) {
    SCOPED_TRACE(device);
    Start(device);
    main_->dataManager->localData.isTutorialDone = true;
    Tap(*home().dailyChallengeButton);
    ASSERT_TRUE(play().isGameActive);
    GameScreen::WordbankManager& bank = *play().wordbankManager;
    ASSERT_EQ(bank.hiddenWordItemList().size(), 3u);
    const Engine::GameObject* waiting = bank.gameObject()->FindChild("WaitingCount");
    ASSERT_NE(waiting, nullptr) << "the bank never says that words wait";
    const auto* label = waiting->GetComponent<Engine::TextMesh>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "+3 more");
    ASSERT_TRUE(
        host_->Screenshot(std::string(LEXIGROVE_TEST_BINARY_DIR) + "/waiting_words_" + device + ".png"));

    // Its whole text lies inside the screen's width, below the header and on
    // the theme line's height, clear of the theme in the middle.
    const CameraManager& camera = *main_->cameraManager;
    const float pixelsPerUnit = camera.mainCamera()->pixelsPerUnit();
    // Gives a text's width in world units. The font size is scaled to pixels, the renderer
    // measures at that size, and the result is divided back: size 0.5 at scale 1 and 60 pixels per
    // unit is measured at 30 pixels, and a text 120 pixels wide comes to 2 units.
    auto widthOf = [&](const Engine::TextMesh& text) {
      const float pixels = text.fontSize * text.gameObject()->transform.lossyScale().y * pixelsPerUnit;
      return host_->backend().renderer().MeasureText(text.text, text.font, pixels).x / pixelsPerUnit;
    };
    const Engine::Transform& t = waiting->transform;
    const float left = t.position().x;  // left-aligned
    EXPECT_GE(left, -camera.orthoHalfWidth() + 0.1f);
    EXPECT_LE(left + widthOf(*label), camera.orthoHalfWidth());
    // The position is the middle of the line, so half the text height is added to get its top.
    EXPECT_LE(t.position().y + 0.5f * label->fontSize * t.lossyScale().y, nav().headerEndYPos);
    EXPECT_NEAR(t.position().y, bank.themeLabel->gameObject()->transform.position().y, 1e-4f);
    // The theme is centred on its position, so its left edge lies half its width to the left.
    const float themeLeft =
        bank.themeLabel->gameObject()->transform.position().x - 0.5f * widthOf(*bank.themeLabel);
    EXPECT_LT(left + widthOf(*label), themeLeft) << "the count runs into the theme";
    // Nor into the widest theme of any board that has words waiting.
    const std::string theme = bank.themeLabel->text;
    float widestTheme = 0.0f;
    for (const auto* list : {&main_->dataManager->levelsList, &main_->dataManager->dailyChallengesList})
      for (const Data::BoardData& board : *list) {
        // Levels of up to 9 words have none waiting and are skipped, so 9 is left out and 10 is
        // measured. Daily challenges are measured whatever their count says.
        if (board.wordCount <= 9 && list != &main_->dataManager->dailyChallengesList) continue;
        // The label itself is borrowed for measuring, so that each theme gets its real font and
        // scale. The old text is put back after the loop.
        bank.themeLabel->text = GameScreen::WordbankManager::GetThemeText(board.category);
        widestTheme = std::max(widestTheme, widthOf(*bank.themeLabel));
      }
    bank.themeLabel->text = theme;
    EXPECT_LT(left + widthOf(*label),
              bank.themeLabel->gameObject()->transform.position().x - 0.5f * widestTheme);

    // Each word that leaves the waiting list counts down; none left, no label.
    bank.OnGridLettersSelected(bank.hiddenWordItemList().back()->wordWithoutSpaces());
    EXPECT_EQ(label->text, "+2 more");
    // A word on show is different: its slot is refilled only after the fade, so the count stays at
    // 2 and drops to 1 within the next second.
    bank.OnGridLettersSelected(bank.wordItemList().front()->wordWithoutSpaces());
    EXPECT_EQ(label->text, "+2 more") << "the waiting word takes the slot once the found word has faded";
    Seconds(1.0f);
    EXPECT_EQ(label->text, "+1 more");
    bank.OnGridLettersSelected(bank.hiddenWordItemList().back()->wordWithoutSpaces());
    EXPECT_EQ(label->text, "");
  }
}

TEST_F(GameFixture, HeaderAndPlayAreaFitTheSafeAreaOnEveryDevice) {
  struct Case {
    const char* device;
    // In screen pixels, measured from the top and bottom edges.
    float topInset, bottomInset;
  };
  for (const Case c : {Case{"", 0, 0}, Case{"notch", 47, 17}}) {
    SCOPED_TRACE(c.device);
    Start(c.device);
    Tap(*home().playLevelButton);
    const float screenHeight = static_cast<float>(Engine::Device::screenHeight());
    const CameraManager& camera = *main_->cameraManager;

    // The header's bar lies just below the unsafe strip at the top.
    const Engine::Rect header = nav().headerRect->screenRect();
    // Screen y grows upwards, so the header's top edge is its largest y: a screen 1170 high with
    // an inset of 47 puts it at 1123.
    EXPECT_NEAR(header.yMax(), screenHeight - c.topInset, 0.5f);
    // The header's lower edge, turned into world units, is the limit that the play area is laid
    // out against.
    EXPECT_NEAR(nav().headerEndYPos, camera.mainCamera()->ScreenToWorldPoint({0, header.y, 0}).y, 1e-3f);
    // This value is a positive distance down from the middle of the screen, with the inset
    // converted from pixels to world units. That is why it is negated when the lower edges are
    // compared below.
    EXPECT_NEAR(nav().safeAreaEndYPos,
                camera.orthoHalfHeight() - c.bottomInset / camera.mainCamera()->pixelsPerUnit(), 1e-3f);

    // The board and the buttons stand between the header and the safe area's
    // lower edge, inside the screen's width.
    for (const char* name : {"Grid", "SpinButton", "HighlightButton"}) {
      const auto* collider = host_->scene().Find(name)->GetComponent<Engine::BoxCollider2D>();
      const Engine::Transform& t = collider->gameObject()->transform;
      // The corners are computed in the collider's own space and then transformed, so the object's
      // scale and position are both included.
      const Engine::Vec3 low = t.TransformPoint(
          {collider->offset.x - collider->size.x * 0.5f, collider->offset.y - collider->size.y * 0.5f, 0});
      const Engine::Vec3 high = t.TransformPoint(
          {collider->offset.x + collider->size.x * 0.5f, collider->offset.y + collider->size.y * 0.5f, 0});
      EXPECT_GE(low.x, -camera.orthoHalfWidth()) << name;
      EXPECT_LE(high.x, camera.orthoHalfWidth()) << name;
      EXPECT_LE(high.y, nav().headerEndYPos) << name;
      EXPECT_GE(low.y, -nav().safeAreaEndYPos) << name;
    }

    // The theme line stands below the header and above the first row of words, inside the width.
    const GameScreen::WordbankManager& bank = *play().wordbankManager;
    ASSERT_NE(bank.themeLabel, nullptr);
    ASSERT_NE(bank.foundCountLabel, nullptr);
    EXPECT_FALSE(bank.themeLabel->text.empty());
    EXPECT_EQ(bank.foundCountLabel->text, "0 / " + std::to_string(bank.wordItemList().size()));
    // The top of the first row of words: the middle of the first item plus half its text height at
    // the bank's scale.
    const float firstRowTop =
        bank.wordItemList().front()->transform().position().y +
        0.5f * bank.wordItemList().front()->textLabel()->fontSize * bank.transform().lossyScale().y;
    for (const Engine::TextMesh* label : {bank.themeLabel, bank.foundCountLabel}) {
      const Engine::Transform& t = label->gameObject()->transform;
      // Half the height of the label's text, used to check its upper edge against the header and
      // its lower edge against the words.
      const float half = 0.5f * label->fontSize * t.lossyScale().y;
      EXPECT_LE(t.position().y + half, nav().headerEndYPos) << label->text;
      EXPECT_GE(t.position().y - half, firstRowTop) << label->text;
      EXPECT_LE(t.position().x, camera.orthoHalfWidth()) << label->text;  // the count ends here
      EXPECT_GE(t.position().x, -camera.orthoHalfWidth()) << label->text;
    }
  }
}

TEST_F(GameFixture, TheAutomaticPlayerPlaysLevelsThroughInput) {
  Start();
  App::AutoPlayer player(host_->scene(), 3);
  // The limit of 6000 frames is 100 seconds of play, so a player that gets stuck ends the loop and
  // fails the checks below instead of hanging.
  for (int frame = 0; frame < 6000 && !player.done() && !player.failed(); ++frame) {
    // Must come before the frame, so that the input it sends is there for that frame to handle.
    player.BeforeFrame();
    host_->Frame();
  }
  EXPECT_FALSE(player.failed());
  EXPECT_TRUE(player.done());
  EXPECT_EQ(player.levelsPlayed(), 3);
  // Starting from level 1, three wins move the saved number to 4, although the fourth level has
  // not been started.
  EXPECT_EQ(SavedLevel(), 4);
  EXPECT_EQ(levelWin().state(), WinState::SHOWN) << "it stops on the third level-win screen";
}

}  // namespace
