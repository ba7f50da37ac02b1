#pragma once
// The terminal's stop (Ctrl-Z, SIGTSTP) seen as a pause of the app. SDL does
// not report a stopped process on the desktop, so a handler notes the
// wall-clock moment of the stop, lets the process stop as it would have, and
// notes the continuation; the event pump then reports a pause that began at
// the stop and ended now.
#include <chrono>
#include <optional>

namespace Engine::Sdl {

class StopSignal {
 public:
  // Installs the handler (once per process; later calls do nothing more).
  static void Install();
  // Restores the handler that was there before.
  static void Uninstall();
  // The moment of the last stop, once the process has been continued after
  // it; empty otherwise. Each stop is reported once.
  static std::optional<std::chrono::system_clock::time_point> TakeContinuedStop();
};

}  // namespace Engine::Sdl
