// A process that dies at any moment of a save leaves a whole save file behind.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "engine/Scene.h"
#include "game/data/DataManager.h"
#include "support/DataTestSupport.h"

namespace {

using Lexigrove::Data::DataManager;
using Lexigrove::Data::LocalData;
using Lexigrove::Testing::DataTestEnvironment;

// What the saving child tells the parent through a pipe, for every save.
struct Report {
  char kind;  // 'S': the save of `count` begins; 'F': it is on disk
  int count;  // the record's highlightCount
};

void Tell(int fd, char kind, int count) {
  const Report report{kind, count};
  // One small write to a pipe arrives whole.
  if (::write(fd, &report, sizeof report) != static_cast<ssize_t>(sizeof report)) _exit(3);
}

bool Hear(int fd, Report& report) {
  auto* bytes = reinterpret_cast<char*>(&report);
  std::size_t got = 0;
  while (got < sizeof report) {
    const ssize_t n = ::read(fd, bytes + got, sizeof report - got);
    if (n <= 0) return false;
    got += static_cast<std::size_t>(n);
  }
  return true;
}

// Forks 90 children that save as fast as they can and kills each one at a
// moment chosen by what it has told: before its first save, as the n-th save
// begins, or once the n-th save is on disk. Checks the file after each kill.
// No moment depends on how fast the machine is.
void KillSavingChildren(bool inBackground) {
  DataTestEnvironment env;
  Engine::Scene scene;
  DataManager& data = scene.CreateObject("DataManager").AddComponent<DataManager>();
  ASSERT_TRUE(data.InitWordsAndPuzzles());
  data.InitLocalData();

  const unsigned seed = std::random_device{}();
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> nth(1, 6);
  int lastCount = 0;
  int killsAfterASave = 0;
  constexpr int kKills = 90;
  for (int kill = 0; kill < kKills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill) + " (seed " + std::to_string(seed) + ")");
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeFds[0]);
      data.SetSavesInBackground(inBackground);
      // Saves records that differ in length, one after the other, until killed.
      for (int i = 0;; ++i) {
        ++data.localData.highlightCount;
        data.localData.dailyChallengeCompletedDate = (i % 2) ? 0 : 1'700'000'000'000LL + i;
        Tell(pipeFds[1], 'S', data.localData.highlightCount);
        data.SaveLocalData();
        data.FinishSaves();  // on the writer thread: waits until the file is written
        Tell(pipeFds[1], 'F', data.localData.highlightCount);
      }
    }
    ::close(pipeFds[1]);

    const char moment = "BSF"[kill % 3];  // before, as a save begins, after a save
    const int wanted = nth(random);
    int heard = 0;
    int onDisk = 0;  // the count of the last save the child said was written
    Report report{};
    while (moment != 'B' && heard < wanted) {
      ASSERT_TRUE(Hear(pipeFds[0], report)) << "the saving child stopped talking";
      if (report.kind == 'F') onDisk = report.count;
      if (report.kind == moment) ++heard;
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ::close(pipeFds[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself";
    if (moment == 'F') ++killsAfterASave;

    const std::string text = DataTestEnvironment::Read(env.saveFile());
    std::string error;
    const auto record = LocalData::FromJson(text, &error);
    ASSERT_TRUE(record) << error << " in \"" << text << "\"";
    // A whole record is exactly what a save writes.
    ASSERT_EQ(record->ToJson(), text);
    // Nothing written is lost, and the file never goes back to an older record.
    ASSERT_GE(record->highlightCount, onDisk);
    ASSERT_GE(record->highlightCount, lastCount);
    lastCount = record->highlightCount;
    data.localData = *record;  // the next child goes on from what is on disk
  }
  EXPECT_EQ(killsAfterASave, kKills / 3);
  EXPECT_GE(lastCount, killsAfterASave);
}

TEST(SaveCrashTest, KillingASavingProcessAtRandomMomentsNeverLeavesAPartialFile) {
  KillSavingChildren(false);
}

TEST(SaveCrashTest, KillingAProcessThatSavesOnItsWriterThreadNeverLeavesAPartialFile) {
  KillSavingChildren(true);
}

}  // namespace
