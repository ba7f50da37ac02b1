#pragma once
// Step-wise tasks: C++20 coroutines that wait for game seconds, real seconds,
// a condition or the next frame, resumed once per frame by their Behaviour.
//
//   Engine::Task Blink() {
//     co_await Engine::WaitForSeconds(0.7f);
//     ...
//   }
//   StartTask(Blink());
//
// A task may await another task: the inner one starts at once and the outer
// one goes on when it has finished.
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/Coroutine.h"

namespace Engine {

class Task {
 public:
  struct promise_type {
    std::function<bool()> ready;                 // the current wait; empty: resume next step
    coro::coroutine_handle<promise_type> child;  // an awaited inner task, owned by the awaiting frame
    Task get_return_object() { return Task(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle handle) : handle_(handle) {}
  Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { Reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }
  // Runs the task until its next wait if that wait is over (or it has none).
  // Returns true when the task has finished.
  bool Step();

  // Awaiting a task runs it to its first wait now, and resumes the awaiting
  // task after it has finished.
  bool await_ready() const noexcept { return done(); }
  bool await_suspend(Handle awaiting);
  void await_resume() const noexcept {}

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  static bool StepHandle(Handle handle);
  Handle handle_;
};

// Base of the waits: sets the condition on the awaiting task's promise.
struct WaitCondition {
  std::function<bool()> condition;
  bool await_ready() const { return condition && condition(); }
  void await_suspend(Task::Handle awaiting) { awaiting.promise().ready = std::move(condition); }
  void await_resume() const noexcept {}
};

// Waits until that many seconds of game time have passed.
WaitCondition WaitForSeconds(float seconds);
// Waits until that many seconds of real time have passed.
WaitCondition WaitForSecondsRealtime(float seconds);
// Waits until the predicate holds; it is checked once per frame.
WaitCondition WaitUntil(std::function<bool()> predicate);
// Waits for the next frame.
WaitCondition NextFrame();

// Identifies a task started by a Behaviour; never dangles.
struct TaskHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

}  // namespace Engine
