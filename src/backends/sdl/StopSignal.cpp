/*
 * Install swaps in a SIGTSTP handler that stamps the wall clock, stops the process by the default
 * action and raises a flag once resumed. TakeContinuedStop polls and clears that flag from
 * ordinary code. The two share only atomics, and the time is stored before the flag, so whoever
 * sees the flag also sees its time.
 */
#include "backends/sdl/StopSignal.h"

#include <signal.h>
#include <time.h>

#include <atomic>

namespace Engine::Sdl {
namespace {

// Written in the signal handler: lock-free atomics only.
std::atomic<long long> stoppedAtNanoseconds{0};
std::atomic<bool> continued{false};
std::atomic<bool> installed{false};
struct sigaction previousAction {};

void OnTerminalStop(int) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  stoppedAtNanoseconds.store(static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
  // Stop as the default action would: the default handler, the signal
  // unblocked, raised again. Execution resumes here on SIGCONT.
  struct sigaction defaultAction {};
  defaultAction.sa_handler = SIG_DFL;
  sigemptyset(&defaultAction.sa_mask);
  struct sigaction mine {};
  sigaction(SIGTSTP, &defaultAction, &mine);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTSTP);
  // A signal is blocked while its own handler runs, so without this the raise would stay pending
  // and the process would not stop here.
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(SIGTSTP);
  sigaction(SIGTSTP, &mine, nullptr);
  continued.store(true);
}

}  // namespace

void StopSignal::Install() {
  // A second pass would save our own handler as the previous one.
  if (installed.exchange(true)) return;
  struct sigaction action {};
  action.sa_handler = OnTerminalStop;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTSTP, &action, &previousAction);
}

void StopSignal::Uninstall() {
  if (!installed.exchange(false)) return;
  sigaction(SIGTSTP, &previousAction, nullptr);
}

std::optional<std::chrono::system_clock::time_point> StopSignal::TakeContinuedStop() {
  if (!continued.exchange(false)) return std::nullopt;
  const long long ns = stoppedAtNanoseconds.load();
  return std::chrono::system_clock::time_point(
      std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::nanoseconds(ns)));
}

}  // namespace Engine::Sdl
