// A process stopped from its terminal (SIGTSTP) and continued reports the
// moment it stopped, once.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "backends/sdl/StopSignal.h"

namespace {

TEST(StopSignal, AStoppedProcessReportsTheMomentOfItsStopOnceAfterItContinues) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    using Engine::Sdl::StopSignal;
    // A group of its own with the parent outside it: never orphaned, so the
    // stop is not discarded however the tests were started.
    setpgid(0, 0);
    StopSignal::Install();
    if (StopSignal::TakeContinuedStop()) _exit(2);
    const auto before = std::chrono::system_clock::now();
    raise(SIGTSTP);  // stops here until the parent continues it
    const auto after = std::chrono::system_clock::now();
    const auto stoppedAt = StopSignal::TakeContinuedStop();
    if (!stoppedAt) _exit(3);
    if (*stoppedAt < before || *stoppedAt > after) _exit(4);
    if (after - *stoppedAt < std::chrono::milliseconds(300)) _exit(5);  // the stop lasted
    if (StopSignal::TakeContinuedStop()) _exit(6);                      // reported once
    StopSignal::Uninstall();
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, WUNTRACED), child);
  ASSERT_TRUE(WIFSTOPPED(status)) << "the process stops as it would without the handler";
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  kill(child, SIGCONT);
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
