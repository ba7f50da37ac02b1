#pragma once
// A component with hooks the scene calls: Awake once after creation, Start
// before its first Update, Update every frame while active, the app's pause
// and resume notice, and step-wise tasks that stop when the object is
// deactivated or destroyed.
#include <vector>

#include "engine/Component.h"
#include "engine/Task.h"

namespace Engine {

class Behaviour : public Component {
 public:
  // Called once, after the object and its template have been built.
  virtual void Awake() {}
  // Called once, before the first Update while active.
  virtual void Start() {}
  // Called every frame while the object is active in the hierarchy and enabled.
  virtual void Update() {}
  // Called when the app goes to the background (true) or comes back (false).
  virtual void OnApplicationPause(bool /*paused*/) {}

  // Starts a task: it runs at once up to its first wait, then is resumed once
  // per frame after the updates.
  TaskHandle StartTask(Task task);
  void StopTask(TaskHandle handle);
  void StopAllTasks();
  bool IsTaskRunning(TaskHandle handle) const;
  std::size_t runningTaskCount() const;

 protected:
  void OnActiveInHierarchyChanged(bool active) override;
  void OnDestroy() override;

 private:
  friend class Scene;
  struct Slot {
    std::uint64_t id;
    Task task;
    bool stopped = false;
  };
  void StepTasks();
  bool StepSlot(std::size_t index);
  void Sweep();

  std::vector<Slot> tasks_;
  int stepping_ = 0;  // > 0 while a task of this behaviour is executing
  bool awoken_ = false;
  bool started_ = false;
};

}  // namespace Engine
