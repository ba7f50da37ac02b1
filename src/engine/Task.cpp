/*
 * Steps coroutine tasks by polling. A step descends to the innermost awaited task and resumes a
 * coroutine only once its child or wait condition is over. Timed waits fix their deadline when
 * created, not when awaited.
 */
#include "engine/Task.h"

#include <exception>

#include "engine/Log.h"
#include "engine/Time.h"

namespace Engine {

// The exception ends here, so the task counts as done and an awaiting task goes on as after
// success.
void Task::promise_type::unhandled_exception() noexcept {
  try {
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& e) {
    Log::Error(std::string("task ended by an exception: ") + e.what());
  } catch (...) {
    Log::Error("task ended by an unknown exception");
  }
}

bool Task::StepHandle(Handle handle) {
  if (!handle || handle.done()) return true;
  auto& promise = handle.promise();
  if (promise.child) {
    if (!StepHandle(promise.child)) return false;
    promise.child = {};
  } else if (promise.ready) {
    if (!promise.ready()) return false;
  }
  // Cleared before resuming, because the coroutine may set its next wait during resume().
  promise.ready = nullptr;
  handle.resume();
  return handle.done();
}

bool Task::Step() {
  return StepHandle(handle_);
}

bool Task::await_suspend(Handle awaiting) {
  // Run the inner task up to its first wait; go on at once if it finished.
  if (StepHandle(handle_)) return false;
  awaiting.promise().child = handle_;
  return true;
}

WaitCondition WaitForSeconds(float seconds) {
  const double until = Time::time() + seconds;
  return {[until] { return Time::time() >= until; }};
}

WaitCondition WaitForSecondsRealtime(float seconds) {
  const double until = Time::realtimeSinceStartup() + seconds;
  return {[until] { return Time::realtimeSinceStartup() >= until; }};
}

WaitCondition WaitUntil(std::function<bool()> predicate) {
  return {std::move(predicate)};
}

WaitCondition NextFrame() {
  // Created in frame 7, the wait ends in frame 8.
  const long long frame = Time::frameCount();
  return {[frame] { return Time::frameCount() > frame; }};
}

}  // namespace Engine
