#include "engine/Behaviour.h"

#include <algorithm>

#include "engine/Context.h"

namespace Engine {
namespace {
std::uint64_t NextTaskId() {
  return ++Context::Current().tasks.nextId;
}
}  // namespace

TaskHandle Behaviour::StartTask(Task task) {
  if (!task.valid()) return {};
  const std::uint64_t id = NextTaskId();
  tasks_.push_back(Slot{id, std::move(task)});
  // Run to the first wait now.
  ++stepping_;
  const bool finished = StepSlot(tasks_.size() - 1);
  --stepping_;
  if (stepping_ == 0) Sweep();
  return TaskHandle{finished ? 0 : id};
}

bool Behaviour::StepSlot(std::size_t index) {
  // The task may start or stop other tasks while it runs, which moves the
  // slots, so it runs outside its slot and goes back by its id.
  const std::uint64_t id = tasks_[index].id;
  Task running = std::move(tasks_[index].task);
  const bool finished = running.Step();
  auto it = std::find_if(tasks_.begin(), tasks_.end(), [id](const Slot& s) { return s.id == id; });
  if (it != tasks_.end()) {
    if (finished) it->stopped = true;
    it->task = std::move(running);
  }
  return finished;
}

void Behaviour::StepTasks() {
  ++stepping_;
  // Tasks started during this step wait for the next frame.
  const std::size_t count = tasks_.size();
  for (std::size_t i = 0; i < count && i < tasks_.size(); ++i)
    if (!tasks_[i].stopped) StepSlot(i);
  --stepping_;
  if (stepping_ == 0) Sweep();
}

void Behaviour::Sweep() {
  std::erase_if(tasks_, [](const Slot& s) { return s.stopped; });
}

void Behaviour::StopTask(TaskHandle handle) {
  for (auto& slot : tasks_)
    if (slot.id == handle.id) slot.stopped = true;
  if (stepping_ == 0) Sweep();
}

void Behaviour::StopAllTasks() {
  for (auto& slot : tasks_) slot.stopped = true;
  if (stepping_ == 0) Sweep();
}

bool Behaviour::IsTaskRunning(TaskHandle handle) const {
  return std::any_of(tasks_.begin(), tasks_.end(),
                     [&](const Slot& s) { return s.id == handle.id && !s.stopped; });
}

std::size_t Behaviour::runningTaskCount() const {
  return static_cast<std::size_t>(
      std::count_if(tasks_.begin(), tasks_.end(), [](const Slot& s) { return !s.stopped; }));
}

void Behaviour::OnActiveInHierarchyChanged(bool active) {
  if (!active) StopAllTasks();
}

void Behaviour::OnDestroy() {
  StopAllTasks();
}

}  // namespace Engine
