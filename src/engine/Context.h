#pragma once
// The engine's process-wide state in one place: the frame's time, input, the
// UI's press, the running tweens, task ids, the random generator, the log,
// the resource root, the device, sound, the main camera, the main-thread
// queue and the application's own state. The host makes one Context for a
// game and destroys it after the game: everything the game changed goes with
// it, so a second game in the same process starts as the first did. The
// engine's static calls (Time::deltaTime(), Input::GetTouch(), ...) read and
// write the current context. Without a host (an engine test, a tool) a
// context made on first use is current.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/ContextChain.h"
#include "engine/Device.h"
#include "engine/Geometry.h"
#include "engine/Input.h"
#include "engine/Log.h"

namespace Engine {

class AudioDevice;
class Button;
class Camera;
namespace detail {
class TweenNode;
}

struct TimeState {
  float deltaTime = 0.0f;             // game seconds of this frame (scaled)
  float unscaledDeltaTime = 0.0f;     // real seconds of this frame
  double time = 0.0;                  // game seconds since start
  double realtimeSinceStartup = 0.0;  // real seconds since start
  float timeScale = 1.0f;             // multiplier of game time
  long long frameCount = 0;
};

struct InputState {
  enum class EventKind { Down, Move, Up, Cancel };
  struct Event {
    EventKind kind;
    Vec2 position;
  };
  // Events in arrival order; a vector read from the front and emptied once
  // read, so that feeding events allocates nothing once it has grown.
  struct EventQueue {
    std::vector<Event> events;
    std::size_t head = 0;
    bool empty() const { return head == events.size(); }
    const Event& front() const { return events[head]; }
    void push_back(const Event& e) { events.push_back(e); }
    void pop_front() {
      if (++head == events.size()) clear();
    }
    void clear() {
      events.clear();
      head = 0;
    }
  };
  EventQueue queue;
  bool down = false;      // a finger is on the screen
  bool hasTouch = false;  // a touch exists this frame
  Touch touch;
  Vec2 lastFramePosition{0, 0};
  bool backQueued = false;
  bool backThisFrame = false;
  std::vector<KeyPress> keysQueued;
  std::vector<KeyPress> keysThisFrame;
};

// The button under a press, while the press lasts.
struct UIState {
  std::weak_ptr<void> pressedLife;
  Button* pressed = nullptr;
  bool pointerOverUI = false;
};

struct TweenState {
  std::vector<std::shared_ptr<detail::TweenNode>> tweens;  // the tweens on their own, in start order
  bool updating = false;
  bool instant = false;  // every tween jumps to its end at its next update
  // While positive, callbacks do not run: a sequence is jumping over loops it
  // plays backwards, which is not a pass anyone should hear about.
  int silentDepth = 0;
};

struct TaskState {
  std::uint64_t nextId = 0;  // the last id given to a started task
};

struct RandomState {
  using Script = std::function<int(int, int)>;
  std::uint64_t words[4] = {};
  bool seeded = false;
  bool scripted = false;
  Script script;
};

struct LogState {
  // Where lines go is the process's choice (stderr, or a capture around
  // several games): only the root context's sink is used.
  Log::Sink sink;
  bool quiet = false;
};

struct ResourcesState {
  std::string root = "assets";
};

struct DeviceState {
  int width = 540;
  int height = 960;
  Rect safeArea{0, 0, 540, 960};
  std::string os = "Linux";
  std::string model = "Desktop";
  NetworkReachability reachability = NetworkReachability::ReachableViaLocalArea;
  std::function<NetworkReachability()> probe;
};

struct AudioState {
  AudioState() { history.reserve(4097); }  // room for the longest history kept: a play allocates nothing
  AudioDevice* device = nullptr;
  std::vector<Audio::Played> history;
};

struct CameraState {
  Camera* main = nullptr;
};

struct MainThreadState {
  std::mutex mutex;
  std::vector<std::function<void()>> work;
};

struct ApplicationState {
  std::string persistentDataPath = ".";
  std::string version = "0.0.0";
  std::string identifier = "com.lexigrove.game";
  std::string platform = Application::BuildPlatform();
  int targetFrameRate = 60;
  Application::UrlOpener opener;
  std::function<void()> storageFlusher;
  Application::ClipboardWriter clipboardWriter;
  bool quit = false;
  bool quitSuppressed = false;
  int suppressedQuits = 0;
  bool failed = false;
  std::string failureReason;
  bool paused = false;
  std::chrono::system_clock::time_point pauseStart{};
  Application::WallClock wallClock;
  // Handlers started by OpenURL and not yet reaped: children of the process,
  // kept by the root context so that a game that ends leaves none behind.
  std::vector<int> openers;
};

class Context : public ContextChain<Context> {
 public:
  // A fresh state that becomes the current one; when it is destroyed the
  // one current before is current again.
  Context() = default;

  // The context made on first use where no host made one: it holds what
  // belongs to the process rather than to a game (the log's sink).
  static Context& Root();
  static Context& Current() {
    Context* current = Newest();
    return current ? *current : Default();
  }

  TimeState time;
  InputState input;
  UIState ui;
  TweenState tweens;
  TaskState tasks;
  RandomState random;
  LogState log;
  ResourcesState resources;
  DeviceState device;
  AudioState audio;
  CameraState camera;
  MainThreadState mainThread;
  ApplicationState application;

 private:
  explicit Context(Unlinked unlinked) : ContextChain(unlinked) {}
  static Context& Default();
};

}  // namespace Engine
