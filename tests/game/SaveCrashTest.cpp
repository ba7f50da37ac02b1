// A process that dies at any moment of a save leaves a whole save file behind.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "engine/Scene.h"
#include "game/data/DataManager.h"
#include "support/DataTestSupport.h"

namespace {

using Lexigrove::Data::DataManager;
using Lexigrove::Data::LocalData;
using Lexigrove::Testing::DataTestEnvironment;

// Kills a child that saves as fast as it can, 80 times at random moments,
// and checks the file after each kill.
void KillSavingChildren(bool inBackground) {
  DataTestEnvironment env;
  Engine::Scene scene;
  DataManager& data = scene.CreateObject("DataManager").AddComponent<DataManager>();
  ASSERT_TRUE(data.InitWordsAndPuzzles());
  data.InitLocalData();

  const unsigned seed = std::random_device{}();
  std::mt19937 random(seed);
  // A writer thread has to be scheduled as well before its first write lands:
  // it gets longer lives, so that a busy machine still sees writes finish.
  std::uniform_int_distribution<int> delayMicroseconds(inBackground ? 1000 : 200,
                                                       inBackground ? 20000 : 4000);
  int lastCount = 0;
  constexpr int kKills = 80;
  for (int kill = 0; kill < kKills; ++kill) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      data.SetSavesInBackground(inBackground);
      // Saves records that differ in length as fast as it can until killed.
      for (int i = 0;; ++i) {
        ++data.localData.highlightCount;
        data.localData.dailyChallengeCompletedDate = (i % 2) ? 0 : 1'700'000'000'000LL + i;
        data.SaveLocalData();
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself";

    const std::string text = DataTestEnvironment::Read(env.saveFile());
    std::string error;
    const auto record = LocalData::FromJson(text, &error);
    ASSERT_TRUE(record) << "kill " << kill << " (seed " << seed << "): " << error << " in \"" << text << "\"";
    // A whole record is exactly what a save writes.
    ASSERT_EQ(record->ToJson(), text) << "kill " << kill << " (seed " << seed << ")";
    // The file never goes back to an older record.
    ASSERT_GE(record->highlightCount, lastCount);
    lastCount = record->highlightCount;
    data.localData = *record;  // the next child goes on from what is on disk
  }
  // The children did save, so the kills landed between and inside saves.
  EXPECT_GT(lastCount, 0);
}

TEST(SaveCrashTest, KillingASavingProcessAtRandomMomentsNeverLeavesAPartialFile) {
  KillSavingChildren(false);
}

TEST(SaveCrashTest, KillingAProcessThatSavesOnItsWriterThreadNeverLeavesAPartialFile) {
  KillSavingChildren(true);
}

}  // namespace
