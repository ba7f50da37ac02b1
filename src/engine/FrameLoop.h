#pragma once
// One frame, in a fixed order: poll events, back key, behaviour updates,
// step-wise tasks, tweens, the scene's asks for pictures made ready ahead,
// deferred destroys, drawing. Nothing else loops.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/FrameSignature.h"
#include "engine/Renderer.h"

namespace Engine {

class Scene;
class RenderDevice;

class FrameLoop {
 public:
  FrameLoop(Scene& scene, RenderDevice* device);

  // Polls the backend's events into Input; returns false when the app must end.
  void SetEventPump(std::function<bool()> pump) { pump_ = std::move(pump); }
  // Called when the back key went down in a frame.
  void SetBackKeyHandler(std::function<void()> handler) { backKey_ = std::move(handler); }
  void SetRenderDevice(RenderDevice* device) { device_ = device; }

  // Runs one frame in which realSeconds of real time have passed.
  void Step(float realSeconds);
  // Makes ready the sprites and texts of every screen, shown or not, as
  // they will be drawn, so that no first show waits for rasterising: all at
  // once.
  void PrepareScreens();
  // The same spread over frames: the screens' pictures as they are now are
  // listed (sprites of at least atOncePixels, too large for a frame's share,
  // are made at once), then PrepareSome makes the rest ready in list order
  // until its time is used up. The host starts it once the first frame is on
  // show (behind a splash screen) and goes on after each frame; a picture
  // drawn before its turn is simply made when first drawn.
  void BeginPreparingScreens(float atOncePixels);
  // Prepares the next pictures of the list until budgetSeconds have passed
  // (at least one); false once nothing is left. The scene's asks to make a
  // subtree ready ahead (Scene::PrepareAhead) join the same list.
  bool PrepareSome(double budgetSeconds);
  bool preparingScreens() const { return nextPreparation_ < preparations_.size(); }
  // Draws the current state once more (for a screenshot of the last frame).
  void Redraw();
  // False once the event pump reported the end or the app asked to quit.
  bool running() const;

  // Wall-clock seconds the last frame spent before drawing (events to
  // destroys) and drawing; zero drawing when the frame was not drawn.
  double lastUpdateSeconds() const { return lastUpdateSeconds_; }
  double lastDrawSeconds() const { return lastDrawSeconds_; }
  // Frames left undrawn because they would have drawn what is on show.
  long long unchangedFrames() const { return unchangedFrames_; }

 private:
  Scene& scene_;
  RenderDevice* device_;
  std::function<bool()> pump_;
  std::function<void()> backKey_;
  bool closed_ = false;
  double lastUpdateSeconds_ = 0;
  double lastDrawSeconds_ = 0;
  FrameSignature signature_;
  std::uint64_t shownSignature_ = 0;
  bool hasShownSignature_ = false;
  long long unchangedFrames_ = 0;
  std::vector<Preparation> preparations_;
  std::size_t nextPreparation_ = 0;
  void Prepare(const Preparation& p);
  // The scene's asks for pictures made ready ahead join the list.
  void TakePreparationAsks();
};

}  // namespace Engine
