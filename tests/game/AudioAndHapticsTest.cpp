// Sound effects and haptic feedback: every effect is a one-shot issued in
// both settings (silent when sound is off), the correct-selection series,
// the haptic tick only when haptics are on, and both settings saved at once.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "engine/Log.h"

#include "support/BoardTestSupport.h"

namespace {

using Lexigrove::Audio::AudioManager;
using Lexigrove::Testing::BoardFixture;
using Lexigrove::Testing::DataTestEnvironment;

// play holds a pointer to a member function and is called with the manager as its argument; clip
// is the name the history must then show.
struct Effect {
  std::function<void(AudioManager&)> play;
  std::string clip;
};

// PlaySelectionCorrect is left out because its clip changes from call to call; it has a test of
// its own below. The list is built once, on the first call.
const std::vector<Effect>& Effects() {
  static const std::vector<Effect> effects = {
      {&AudioManager::PlayClick, "click"},
      {&AudioManager::PlayHighlighter, "highlighter"},
      {&AudioManager::PlayLetterSelect, "letter_select"},
      {&AudioManager::PlaySelectionWrong, "selection_wrong"},
      {&AudioManager::PlaySideMenuShow, "side_menu_show"},
      {&AudioManager::PlaySideMenuHide, "side_menu_hide"},
      {&AudioManager::PlayTimesUp, "times_up"},
      {&AudioManager::PlayWin, "win"},
  };
  return effects;
}

// Reads the file on disk rather than the manager's memory, so a setting shows up here only if the
// toggle has already written it.
nlohmann::json SavedState(const BoardFixture& board) {
  return nlohmann::json::parse(DataTestEnvironment::Read(board.environment.saveFile()));
}

TEST(AudioTest, EveryEffectIsOneOneShotAtTheSettingsVolume) {
  BoardFixture board;
  ASSERT_TRUE(board.audio->isSFXOn());
  for (bool soundOn : {true, false}) {
    SCOPED_TRACE(soundOn ? "sound on" : "sound off");
    // The board starts with sound on, so the first pass toggles nothing and the second toggles
    // once.
    if (board.audio->isSFXOn() != soundOn) board.audio->ToggleIsSFXOn();
    for (const Effect& effect : Effects()) {
      Engine::Audio::ClearHistory();
      effect.play(*board.audio);
      // An assertion, because the next two lines read element 0 and must not run on an empty
      // history.
      ASSERT_EQ(Engine::Audio::history().size(), 1u) << effect.clip;
      EXPECT_EQ(Engine::Audio::history()[0].clip, effect.clip);
      EXPECT_EQ(Engine::Audio::history()[0].volume, soundOn ? 1.0f : 0.0f);
    }
  }
}

TEST(AudioTest, EffectsOverlapAndSwitchingOnReplaysNothing) {
  BoardFixture board;
  board.audio->PlayWin();
  board.audio->PlayClick();  // does not stop the win
  EXPECT_EQ(Engine::Audio::history().size(), 2u);

  EXPECT_FALSE(board.audio->ToggleIsSFXOn());
  EXPECT_EQ(board.audio->sfxAudioSource()->volume, 0.0f);
  board.audio->PlayClick();  // the confirming click of the toggle is already silent
  EXPECT_EQ(Engine::Audio::history().back().volume, 0.0f);
  EXPECT_TRUE(board.audio->ToggleIsSFXOn());
  // Win, click and the silent click make three; switching on added none, so the silent one was not
  // played again.
  EXPECT_EQ(Engine::Audio::history().size(), 3u);
  board.audio->PlayClick();  // and heard again once switched on
  EXPECT_EQ(Engine::Audio::history().back().volume, 1.0f);
}

TEST(AudioTest, CorrectSelectionSeriesCyclesAndResets) {
  BoardFixture board;
  const auto& series = board.audio->selectionCorrectArray;
  ASSERT_GE(series.size(), 5u);
  std::vector<std::string> played;
  // Two plays more than the series has clips, so the index wraps: five clips would give 0, 1, 2,
  // 3, 4, 0, 1 and leave the index at 2.
  for (std::size_t i = 0; i < series.size() + 2; ++i) {
    board.audio->PlaySelectionCorrect();
    played.push_back(Engine::Audio::history().back().clip);
  }
  for (std::size_t i = 0; i < played.size(); ++i) EXPECT_EQ(played[i], series[i % series.size()]);
  // A hint's sound does not advance the series.
  board.audio->PlayHighlighter();
  EXPECT_EQ(board.audio->currentSelectionCorrectIndex(), 2);
  board.audio->ResetSelectionCorrectIndex();
  board.audio->PlaySelectionCorrect();
  EXPECT_EQ(Engine::Audio::history().back().clip, series[0]);
}

TEST(AudioTest, EmptySeriesPlaysNothingAndLogs) {
  BoardFixture board;
  board.audio->selectionCorrectArray.clear();
  Engine::LogCapture capture;
  Engine::Audio::ClearHistory();
  board.audio->PlaySelectionCorrect();
  EXPECT_TRUE(Engine::Audio::history().empty());
  EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, "correct-selection"));
}

TEST(AudioTest, SoundSettingIsSavedAndReadBackAtTheNextStart) {
  BoardFixture board;
  board.audio->ToggleIsSFXOn();
  EXPECT_EQ(SavedState(board)["isSFXOn"], false);

  // The next start reads the saved state.
  Lexigrove::Data::DataManager data;
  // A separate data manager, so the value below has to come from the save file and not from the
  // board's memory.
  data.InitLocalData();
  Lexigrove::MainManager root;
  root.dataManager = &data;
  Engine::GameObject& object = board.scene.CreateObject("AudioManager2");
  auto& restarted = object.AddComponent<AudioManager>();
  // The component was added by hand, so its pending Awake is run here, before Init.
  board.scene.RunPendingAwakes();
  restarted.Init(&root);
  EXPECT_FALSE(restarted.isSFXOn());
  EXPECT_EQ(restarted.sfxAudioSource()->volume, 0.0f);
  EXPECT_EQ(restarted.currentSelectionCorrectIndex(), 0);
}

TEST(HapticsTest, TickOnlyWhenHapticsAreOn) {
  BoardFixture board;
  ASSERT_TRUE(board.vibration->isVibrationOn());
  board.vibration->VibrateSoft();
  EXPECT_EQ(board.haptics.selectionRequests(), 1);
  // Switching off gives no confirming tick; switching on gives the tick of that press.
  EXPECT_FALSE(board.vibration->ToggleIsVibrationOn());
  board.vibration->VibrateSoft();
  EXPECT_EQ(board.haptics.selectionRequests(), 1);
  EXPECT_TRUE(board.vibration->ToggleIsVibrationOn());
  board.vibration->VibrateSoft();
  // Two requests in total: the toggle itself made none, and the second came from the explicit call
  // after it.
  EXPECT_EQ(board.haptics.selectionRequests(), 2);
}

TEST(HapticsTest, HapticsSettingIsSavedAndReadBackAtTheNextStart) {
  BoardFixture board;
  board.vibration->ToggleIsVibrationOn();
  EXPECT_EQ(SavedState(board)["isVibrationOn"], false);
  Lexigrove::Data::DataManager data;
  data.InitLocalData();
  Lexigrove::MainManager root;
  root.dataManager = &data;
  Lexigrove::Vibration::VibrationManager restarted;
  restarted.Init(&root);
  EXPECT_FALSE(restarted.isVibrationOn());
}

TEST(HapticsTest, DesktopClientCountsRequestsWhenNoOtherIsInstalled) {
  auto& desktop = Lexigrove::Platform::Haptics::Desktop();
  // The desktop client is shared by the process and may already have counted requests, so the
  // checks compare against this value.
  const int before = desktop.selectionRequests();
  Lexigrove::Platform::Haptics::Get().SelectionFeedback();
  EXPECT_EQ(desktop.selectionRequests(), before + 1);
  Lexigrove::Platform::CountingHaptics fake;
  {
    // The inner braces end the replacement: when scoped is destroyed, the earlier client is back,
    // as the address check at the end shows. fake is declared outside so that it outlives scoped
    // and can still be read.
    Lexigrove::Platform::ScopedHapticsClient scoped(fake);
    Lexigrove::Platform::Haptics::Get().SelectionFeedback();
  }
  EXPECT_EQ(fake.selectionRequests(), 1);
  EXPECT_EQ(desktop.selectionRequests(), before + 1);
  EXPECT_EQ(&Lexigrove::Platform::Haptics::Get(), &desktop);
}

}  // namespace
