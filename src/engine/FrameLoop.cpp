#include "engine/FrameLoop.h"

#include <algorithm>
#include <chrono>

#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/MainThread.h"
#include "engine/RenderDevice.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/UI.h"

namespace Engine {

FrameLoop::FrameLoop(Scene& scene, RenderDevice* device) : scene_(scene), device_(device) {}

bool FrameLoop::running() const {
  return !closed_ && !Application::isQuitRequested();
}

void FrameLoop::Step(float realSeconds) {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  Time::Advance(realSeconds);
  // 1. Events.
  if (pump_ && !pump_()) closed_ = true;
  MainThread::RunPending();
  Application::ReapFinishedOpeners();
  Input::BeginFrame();
  scene_.RunPendingAwakes();
  UIEventSystem::Process(scene_);
  // 2. Back key.
  if (Input::GetBackKeyDown() && backKey_) backKey_();
  // 3. Updates, 4. tasks, 5. tweens, 6. asks to prepare ahead, then deferred destroys.
  scene_.UpdateBehaviours();
  scene_.UpdateTasks();
  Tweens::Update(Time::deltaTime(), Time::unscaledDeltaTime());
  TakePreparationAsks();
  scene_.FlushDestroyed();
  const auto updated = Clock::now();
  lastUpdateSeconds_ = std::chrono::duration<double>(updated - start).count();
  // 7. Drawing.
  lastDrawSeconds_ = 0;
  if (device_ && device_->wantsFrame()) {
    if (device_->keepsLastFrame()) {
      // A still screen: the same draw calls as the frame on show cost nothing.
      signature_.Reset(device_);
      Renderer::Draw(scene_, signature_);
      if (hasShownSignature_ && signature_.value() == shownSignature_) {
        ++unchangedFrames_;
        return;
      }
      shownSignature_ = signature_.value();
      hasShownSignature_ = true;
      // What stays the same below what moves need not be drawn again.
      device_->PlanFrame(signature_.afterEachCall());
    } else {
      hasShownSignature_ = false;
    }
    Renderer::Draw(scene_, *device_);
    lastDrawSeconds_ = std::chrono::duration<double>(Clock::now() - updated).count();
  }
}

void FrameLoop::Prepare(const Preparation& p) {
  if (p.isText)
    device_->PrepareText(p.name, p.font, p.pixelHeight, p.alignment, p.color);
  else if (p.isMask)
    device_->PrepareMaskShape(p.name, p.size);
  else if (p.manySizes)
    device_->PrepareSpriteSizes(p.name, p.size);
  else
    device_->PrepareSprite(p.name, p.size, p.color);
}

void FrameLoop::PrepareScreens() {
  if (!device_) return;
  for (const Preparation& p : Renderer::CollectPreparations(scene_, *device_)) Prepare(p);
}

void FrameLoop::BeginPreparingScreens(float atOncePixels) {
  // What the scene asked for ahead of this stays on the list, after the screens.
  std::vector<Preparation> asked(preparations_.begin() + static_cast<std::ptrdiff_t>(nextPreparation_),
                                 preparations_.end());
  preparations_.clear();
  nextPreparation_ = 0;
  if (!device_) return;
  preparations_ = Renderer::CollectPreparations(scene_, *device_);
  // A picture too large for any frame's share is made now; the rest keep their order.
  const auto large = [atOncePixels](const Preparation& p) {
    return !p.isText && p.size.x * p.size.y >= atOncePixels;
  };
  for (const Preparation& p : preparations_)
    if (large(p)) Prepare(p);
  preparations_.erase(std::remove_if(preparations_.begin(), preparations_.end(), large), preparations_.end());
  preparations_.insert(preparations_.end(), asked.begin(), asked.end());
}

void FrameLoop::TakePreparationAsks() {
  const std::vector<GameObject*> asks = scene_.TakePreparationAsks();
  // A run that draws no frames (headless) makes nothing ready: nothing
  // would take the list down.
  if (!device_ || !device_->wantsFrame()) return;
  for (GameObject* object : asks) {
    if (object->isDestroyed()) continue;
    if (nextPreparation_ >= preparations_.size()) {
      preparations_.clear();
      nextPreparation_ = 0;
    }
    const std::vector<Preparation> more = Renderer::CollectPreparations(*object, *device_);
    preparations_.insert(preparations_.end(), more.begin(), more.end());
  }
}

bool FrameLoop::PrepareSome(double budgetSeconds) {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  while (device_ && nextPreparation_ < preparations_.size()) {
    Prepare(preparations_[nextPreparation_++]);
    if (std::chrono::duration<double>(Clock::now() - start).count() >= budgetSeconds) break;
  }
  if (nextPreparation_ >= preparations_.size()) {
    // Done: the list's room goes back.
    std::vector<Preparation>().swap(preparations_);
    nextPreparation_ = 0;
    return false;
  }
  return true;
}

void FrameLoop::Redraw() {
  if (device_) Renderer::Draw(scene_, *device_);
}

}  // namespace Engine
