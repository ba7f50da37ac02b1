#pragma once
// An automatic player for tests, soak runs and benchmarks. It plays only
// through the input layer, as a person would: it reads the scene to know
// where things are, then presses on a word's first letter, drags over a few
// frames to its last letter and releases, and taps buttons at their screen
// rectangles. It starts from the home screen and counts a level as played
// when its level-win screen has slid in.
#include <deque>
#include <string>

#include "engine/Geometry.h"

namespace Engine {
class Scene;
class RectTransform;
}  // namespace Engine

namespace Lexigrove {
class MainManager;
}
namespace Lexigrove::GameScreen {
class WordItem;
}

namespace Lexigrove::App {

class AutoPlayer {
 public:
  AutoPlayer(Engine::Scene& scene, int levels);

  // Called before each frame: feeds this frame's pointer events.
  void BeforeFrame();
  // Every level asked for has been played.
  bool done() const { return levelsPlayed_ >= levels_; }
  int levelsPlayed() const { return levelsPlayed_; }
  // The player could not go on (a word that dragging did not find, a screen
  // without its button); the reason is logged.
  bool failed() const { return failed_; }

 private:
  enum class EventKind { NONE, DOWN, MOVE, UP };
  struct Event {
    EventKind kind = EventKind::NONE;
    Engine::Vec2 position{0, 0};
  };

  void Decide();
  // Alerts and house videos of the platform: true when one is up (and dealt with).
  bool DealWithPlatformOverlay();
  void Tap(const Engine::RectTransform& rect);
  void Drag(const GameScreen::WordItem& word);
  void Fail(const std::string& reason);
  void Wait(int frames);

  Engine::Scene& scene_;
  int levels_ = 0;
  int levelsPlayed_ = 0;
  bool failed_ = false;
  MainManager* main_ = nullptr;
  // One entry per coming frame.
  std::deque<Event> script_;
  // The level-win screen now showing has been counted.
  bool winCounted_ = false;
  // The house video now showing: whether it was looked at, and whether the
  // player watches it to its end; videos seen in this run.
  bool inVideo_ = false;
  bool watchingVideo_ = false;
  int videosSeen_ = 0;
  // The word dragged last and how often in a row.
  const GameScreen::WordItem* lastWord_ = nullptr;
  int attempts_ = 0;
};

}  // namespace Lexigrove::App
