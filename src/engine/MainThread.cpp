/*
 * Passes functions between threads through a mutex-guarded list in the current Context. Post
 * appends, and RunPending takes the whole list and runs it in order.
 */
#include "engine/MainThread.h"

#include <mutex>
#include <utility>
#include <vector>

#include "engine/Context.h"

namespace Engine {
namespace {

using Queue = MainThreadState;

Queue& TheQueue() {
  return Context::Current().mainThread;
}

}  // namespace

void MainThread::Post(std::function<void()> work) {
  // An empty function is dropped here, since calling it in RunPending would throw.
  if (!work) return;
  Queue& queue = TheQueue();
  std::lock_guard lock(queue.mutex);
  queue.work.push_back(std::move(work));
}

int MainThread::RunPending() {
  std::vector<std::function<void()>> batch;
  {
    Queue& queue = TheQueue();
    std::lock_guard lock(queue.mutex);
    // The swap keeps the lock short. Work runs after it is released, so it may call Post without
    // deadlock; what it posts goes into the now empty queue for the next call.
    batch.swap(queue.work);
  }
  for (auto& work : batch) work();
  return static_cast<int>(batch.size());
}

void MainThread::Reset() {
  Queue& queue = TheQueue();
  std::lock_guard lock(queue.mutex);
  queue.work.clear();
}

bool MainThread::hasPending() {
  Queue& queue = TheQueue();
  std::lock_guard lock(queue.mutex);
  return !queue.work.empty();
}

}  // namespace Engine
