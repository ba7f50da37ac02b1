#pragma once
// A seeded random player for robustness runs. It sends input events through
// the backend's own event queue, exactly where a finger, the mouse, the back
// key and the window system's events arrive: presses, drags and releases
// anywhere, taps on the buttons the screen shows (above all), drags along the
// words still to find (so that levels are won and every screen is reached),
// the back key with quitting suppressed, pause and resume, and window resizes
// when there is a window. Now and then it lets a daily challenge's clock run
// out (the first challenge of a run, then one in three, at most once in 2,000
// events), so that the times-up
// dialog and its buttons are played too. Addresses the game would open (store
// pages) are counted instead.
//
// It knows no screen by name: the buttons are whatever canvas buttons a press
// at their centre would reach, and the touch areas are the world's colliders,
// so new screens and dialogs need nothing here.
#include <cstdint>
#include <deque>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <SDL_events.h>

#include "engine/Geometry.h"

namespace Engine {
class Scene;
namespace Sdl {
class SdlBackend;
}
}  // namespace Engine

namespace Lexigrove::App {

class Monkey {
 public:
  Monkey(Engine::Scene& scene, Engine::Sdl::SdlBackend& backend, std::uint64_t seed, long long events);
  ~Monkey();
  Monkey(const Monkey&) = delete;
  Monkey& operator=(const Monkey&) = delete;

  // Called before each frame: pushes this frame's events.
  void BeforeFrame();
  // Called after each frame: notes the screen now showing.
  void AfterFrame();
  // Every event has been sent and the pointer, pause and window are back to rest.
  bool done() const { return sent_ >= events_ && script_.empty(); }
  long long eventsSent() const { return sent_; }
  long long frames() const { return frames_; }
  const std::set<std::string>& screensVisited() const { return screens_; }
  // One line: events by kind, frames, screens and dialogs visited, buttons tapped.
  std::string Summary() const;

 private:
  struct Sent {
    SDL_Event event;
    const char* kind;
  };
  struct Planned {
    std::vector<Sent> events;
  };

  void Plan();
  void PlanButtonTap();
  void PlanRandomTap();
  void PlanRandomDrag();
  void PlanWordDrag();
  void PlanStrayPresses();
  void PlanBackKey();
  void PlanKeys();
  void PlanPause();
  void PlanResize();
  // Sends nothing until the daily challenge's clock has run out.
  void PlanWaitOutClock();
  void Idle(int frames);

  // Screen pixels (origin bottom-left) to the window's own coordinates.
  Engine::Vec2 ToWindow(Engine::Vec2 pixel) const;
  Engine::Vec2 RandomPoint();
  int Below(int n);
  void Push(std::size_t frame, SDL_Event event, const char* kind);
  SDL_Event Mouse(std::uint32_t type, Engine::Vec2 pixel) const;
  SDL_Event Finger(std::uint32_t type, Engine::Vec2 pixel) const;
  SDL_Event Window(std::uint8_t windowEvent, int w = 0, int h = 0) const;

  Engine::Scene& scene_;
  Engine::Sdl::SdlBackend& backend_;
  std::mt19937_64 random_;
  long long events_ = 0;
  long long sent_ = 0;
  long long frames_ = 0;
  std::deque<Planned> script_;
  std::map<std::string, long long> kinds_;
  std::map<std::string, long long> buttonsTapped_;
  std::map<std::string, long long> addressesOpened_;
  std::set<std::string> screens_;
  int originalWidth_ = 0, originalHeight_ = 0;
  bool resized_ = false;
  // A daily challenge is in play; this one's clock is to be waited out.
  bool dailyInPlay_ = false;
  bool waitOutClock_ = false;
  long long dailyChallengesMet_ = 0;
  long long clocksWaitedOut_ = 0;
  long long lastWaitSent_ = 0;
};

}  // namespace Lexigrove::App
