#pragma once
// Work handed to the main thread by other threads (a finished download, a
// service's reply). Any thread may post; the frame loop runs what was posted
// once per frame, in the events step, in the order it was posted.
#include <functional>

namespace Engine {

class MainThread {
 public:
  MainThread() = delete;
  // Queues the function for the main thread. Safe from any thread.
  static void Post(std::function<void()> work);
  // Runs everything posted before this call (work posted while it runs waits
  // for the next frame). Main thread only. Returns how many ran.
  static int RunPending();
  // Drops whatever is still queued.
  static void Reset();
  static bool hasPending();
};

}  // namespace Engine
