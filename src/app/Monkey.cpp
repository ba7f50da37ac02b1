/*
 * Plays the app at random by scripting input frame by frame. When the script runs dry and events
 * are still owed, BeforeFrame has Plan fill it with one gesture, chosen by a weighted roll over
 * what the scene shows; each later call plays one script entry and drops it. AfterFrame reads the
 * scene once the frame has run, to record what is showing and to decide whether the next plan sits
 * out a daily clock. The choices come from one seeded generator, so adding, removing or reordering
 * draws changes the rest of a run for the same seed.
 */
#include "app/Monkey.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "backends/sdl/SdlBackend.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/Scene.h"
#include "engine/UI.h"
#include "game/board/GridLetter.h"
#include "game/board/GridManager.h"
#include "game/core/MainManager.h"
#include "game/dialogs/Dialog.h"
#include "game/gameplay/ClockManager.h"
#include "game/gameplay/GameScreenManager.h"
#include "game/screens/NavScreenManager.h"
#include "game/screens/NoticeManager.h"
#include "game/wordbank/WordItem.h"
#include "game/wordbank/WordbankManager.h"

namespace Lexigrove::App {
namespace {

using ScreenState = Utils::Constants::ScreenState;
using GameType = Utils::Constants::GameType;

// Frames past the clock's zero before the monkey plays on: the times-up
// dialog has slid in by then.
constexpr int kFramesPastTheClock = 40;
// A wait costs a whole clock of frames (9,000 at the default time): at most
// one in this many events, so that the run's frames go mostly to events.
constexpr long long kEventsBetweenWaits = 2000;

// A touch id of the monkey's own "touch screen", so finger events are never
// taken for SDL's mouse-made ones.
constexpr SDL_TouchID kTouchId = 77;

std::string ScreenName(ScreenState state) {
  switch (state) {
    case ScreenState::NONE:
      return "NONE";
    case ScreenState::TERMS_OR_CONSENT:
      return "TERMS_OR_CONSENT";
    case ScreenState::HOME:
      return "HOME";
    case ScreenState::GAME:
      return "GAME";
    case ScreenState::LEVEL_WIN:
      return "LEVEL_WIN";
  }
  // A state without a case above still gets a distinct name from its number, so 7 would give
  // SCREEN_7 and new states show up in the summary unnamed but countable.
  return "SCREEN_" + std::to_string(static_cast<int>(state));
}

// The button a press on this element acts on (the element or an ancestor
// below its canvas), as the event system finds it.
Engine::Button* ButtonAbove(Engine::GameObject* hit) {
  // The button test comes before the canvas test, so a button on the canvas object itself still
  // counts, while anything above that canvas does not. A null hit skips the loop and yields null.
  for (Engine::GameObject* o = hit; o; o = o->parent()) {
    if (auto* button = o->GetComponent<Engine::Button>()) return button;
    if (o->GetComponent<Engine::Canvas>()) break;
  }
  return nullptr;
}

// The canvas buttons a press at their centre reaches now.
std::vector<Engine::Button*> ReachableButtons(const Engine::Scene& scene) {
  std::vector<Engine::Button*> buttons;
  for (const auto& root : scene.roots()) {
    if (!root->activeSelf()) continue;
    for (Engine::Button* button : root->GetComponentsInChildren<Engine::Button>(false)) {
      const auto* rect = button->gameObject()->GetComponent<Engine::RectTransform>();
      if (!rect || !button->interactable || !button->isActiveAndEnabled()) continue;
      // The raycast is what rules out covered buttons: if a dialog lies over this one, the hit
      // leads to another button or to none, and the comparison fails. Only the centre is probed,
      // so a button covered just there is left out too.
      if (ButtonAbove(Engine::UIEventSystem::Raycast(scene, rect->screenRect().center())) == button)
        buttons.push_back(button);
    }
  }
  return buttons;
}

// The centres of the world's touch areas, in screen pixels.
std::vector<std::pair<std::string, Engine::Vec2>> TouchAreas(const Engine::Scene& scene) {
  // Unlike the buttons, these areas are not tested for being covered, so a press may land on
  // whatever interface lies in front. Without a main camera there is no way to project them, and
  // the list stays empty.
  std::vector<std::pair<std::string, Engine::Vec2>> areas;
  const Engine::Camera* camera = Engine::Camera::main();
  if (!camera) return areas;
  for (const auto& root : scene.roots()) {
    if (!root->activeSelf()) continue;
    for (Engine::BoxCollider2D* collider : root->GetComponentsInChildren<Engine::BoxCollider2D>(false)) {
      if (!collider->enabled) continue;
      // The collider's offset is in its object's local space, so it has to go through the
      // transform to follow the object's position, rotation and scale before being projected.
      const Engine::Vec3 world =
          collider->gameObject()->transform.TransformPoint({collider->offset.x, collider->offset.y, 0});
      const Engine::Vec3 screen = camera->WorldToScreenPoint(world);
      areas.push_back({collider->gameObject()->name, {screen.x, screen.y}});
    }
  }
  return areas;
}

}  // namespace

Monkey::Monkey(Engine::Scene& scene, Engine::Sdl::SdlBackend& backend, std::uint64_t seed, long long events)
    : scene_(scene), backend_(backend), random_(seed), events_(std::max(events, 0LL)) {
  // Both hooks are static settings of Application, not of this object, so they last until the
  // destructor undoes them, and two monkeys alive at once would overwrite each other's.
  Engine::Application::SetQuitSuppressed(true);
  // Store pages and mail links are counted, never handed to the system.
  Engine::Application::SetUrlOpener([this](const std::string& address) {
    // Only the part before the first colon is the key, so an address starting with mailto: counts
    // under mailto. Without a colon, find gives npos and the whole text becomes the key.
    ++addressesOpened_[address.substr(0, address.find(':'))];
    return true;
  });
  // The starting size is the base for the resizes and the size they return to. It stays 0 by 0
  // without a window, a case PlanResize turns away before using it.
  if (SDL_Window* window = backend_.window()) SDL_GetWindowSize(window, &originalWidth_, &originalHeight_);
}

// The opener captures this, so it must be removed before the object goes, or a later address would
// call into a dead monkey.
Monkey::~Monkey() {
  Engine::Application::SetQuitSuppressed(false);
  Engine::Application::SetUrlOpener(nullptr);
}

// Gives a whole number from 0 to n - 1. For n of zero or less it gives 0 without drawing from the
// generator, so callers must rule out an empty list themselves before indexing with the result.
int Monkey::Below(int n) {
  return n > 0 ? static_cast<int>(random_() % static_cast<std::uint64_t>(n)) : 0;
}

Engine::Vec2 Monkey::RandomPoint() {
  // Now and then a point just outside the screen, as a finger slipping off.
  const float w = static_cast<float>(Engine::Device::screenWidth());
  const float h = static_cast<float>(Engine::Device::screenHeight());
  std::uniform_real_distribution<float> x(-0.02f * w, 1.02f * w), y(-0.02f * h, 1.02f * h);
  // The braces fix the order of evaluation: x is drawn before y, as a seeded run needs. With
  // function-call parentheses the compiler could choose either order.
  return {x(random_), y(random_)};
}

Engine::Vec2 Monkey::ToWindow(Engine::Vec2 pixel) const {
  return backend_.ToWindow(pixel);
}

SDL_Event Monkey::Mouse(std::uint32_t type, Engine::Vec2 pixel) const {
  SDL_Event event{};
  event.type = type;
  const Engine::Vec2 at = ToWindow(pixel);
  const Uint32 window = backend_.window() ? SDL_GetWindowID(backend_.window()) : 0;
  if (type == SDL_MOUSEMOTION) {
    event.motion.windowID = window;
    // SDL marks mouse events it makes from touches with a special which value; 0 keeps these apart
    // as coming from a real mouse.
    event.motion.which = 0;
    event.motion.state = SDL_BUTTON_LMASK;
    event.motion.x = static_cast<Sint32>(at.x);
    event.motion.y = static_cast<Sint32>(at.y);
  } else {
    event.button.windowID = window;
    event.button.which = 0;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = static_cast<Sint32>(at.x);
    event.button.y = static_cast<Sint32>(at.y);
  }
  return event;
}

// Every finger event carries the same finger id, so the down, motion and up of a gesture belong
// together, and the monkey plays with one finger at a time.
SDL_Event Monkey::Finger(std::uint32_t type, Engine::Vec2 pixel) const {
  SDL_Event event{};
  event.type = type;
  event.tfinger.touchId = kTouchId;
  event.tfinger.fingerId = 1;
  // Normalised to the window, top-left origin, as a touch screen reports.
  const Engine::Vec2 at = backend_.ToTouch(pixel);
  event.tfinger.x = at.x;
  event.tfinger.y = at.y;
  event.tfinger.pressure = 1.0f;
  return event;
}

SDL_Event Monkey::Window(std::uint8_t windowEvent, int w, int h) const {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.windowID = backend_.window() ? SDL_GetWindowID(backend_.window()) : 0;
  event.window.event = windowEvent;
  event.window.data1 = w;
  event.window.data2 = h;
  return event;
}

// Frames count from the front of the script, 0 being the frame about to run. Gaps are filled with
// empty entries, and events for the same frame are sent in the order they were pushed. Only the
// kind pointer is stored, so it must be a string literal or live as long.
void Monkey::Push(std::size_t frame, SDL_Event event, const char* kind) {
  while (script_.size() <= frame) script_.emplace_back();
  script_[frame].events.push_back({event, kind});
}

// Sets a minimum length for the whole script; it does not append. After events up to frame 4,
// Idle(6) adds a single quiet frame and Idle(3) adds nothing.
void Monkey::Idle(int frames) {
  while (static_cast<int>(script_.size()) < frames) script_.emplace_back();
}

void Monkey::BeforeFrame() {
  ++frames_;
  // A plan is begun only while events are owed, but it is then played to its end, so sent_ can
  // finish above events_. That way a gesture's release still goes out after its press.
  if (script_.empty() && sent_ < events_) Plan();
  if (script_.empty()) return;
  // The entry is moved out before the pop, since popping destroys the front element.
  Planned planned = std::move(script_.front());
  script_.pop_front();
  for (auto& [event, kind] : planned.events) {
    // A resize is carried out on the real window instead of being queued; the event merely carries
    // the new width and height here. SDL then reports the change itself, as it would for a user's
    // resize.
    if (std::string_view(kind) == "resize") {
      if (SDL_Window* window = backend_.window())
        SDL_SetWindowSize(window, event.window.data1, event.window.data2);
    } else {
      SDL_PushEvent(&event);
    }
    ++sent_;
    ++kinds_[kind];
  }
}

// Without a MainManager in the scene nothing is recorded and the daily flags keep their values.
void Monkey::AfterFrame() {
  const auto* main = scene_.FindComponent<MainManager>();
  if (!main) return;
  if (main->noticeManager->isErrorShowing()) screens_.insert("ERROR");
  if (main->navScreenManager->gameObject()->activeInHierarchy())
    screens_.insert(ScreenName(main->navScreenManager->currentScreenState));
  // Each daily challenge met (a start, a restart, more time) may be waited out.
  const GameScreen::GameScreenManager* play = main->gameScreenManager;
  const bool dailyInPlay = play->isGameActive && play->currentGameType == GameType::DAILY_CHALLENGE;
  // Acts only on the change from not in play to in play, so one challenge is counted once however
  // many frames it lasts. A restart counts again only if a frame in between saw the game inactive.
  if (dailyInPlay && !dailyInPlay_) {
    // The first challenge is chosen without a draw, since the left side already decides; later
    // ones have one chance in three.
    const bool chosen = dailyChallengesMet_++ == 0 || Below(3) == 0;
    // Being chosen is not enough after the first wait: with the last wait at 5,000 events sent, a
    // challenge met at 6,500 is played normally, and one at 7,000 may be waited out.
    waitOutClock_ = chosen && (clocksWaitedOut_ == 0 || sent_ - lastWaitSent_ >= kEventsBetweenWaits);
  }
  dailyInPlay_ = dailyInPlay;
  // Every dialog is a Dialog: new ones are found by their kind.
  for (const auto& root : scene_.roots())
    for (const DialogsScreen::Dialog* dialog : root->GetComponentsInChildren<DialogsScreen::Dialog>(false))
      screens_.insert(dialog->gameObject()->name);
}

// Fills an empty script with one gesture. A pending clock wait goes ahead of the roll, because the
// challenge could otherwise be won or left before the clock runs down.
void Monkey::Plan() {
  if (waitOutClock_) return PlanWaitOutClock();
  // The thresholds are cumulative, so a branch's share is its bound less the one before: 30 in 100
  // for button taps, 80 - 58 = 22 for word drags. The last 2 in 100 only idle for 1 to 30 frames.
  // A new gesture must take its share from a neighbour.
  const int roll = Below(100);
  if (roll < 30) return PlanButtonTap();
  if (roll < 34) return PlanKeys();
  if (roll < 44) return PlanRandomTap();
  if (roll < 58) return PlanRandomDrag();
  if (roll < 80) return PlanWordDrag();
  if (roll < 86) return PlanStrayPresses();
  if (roll < 90) return PlanBackKey();
  if (roll < 95) return PlanPause();
  if (roll < 98) return PlanResize();
  Idle(1 + Below(30));
}

void Monkey::PlanButtonTap() {
  // Canvas buttons and the world's touch areas alike.
  std::vector<std::pair<std::string, Engine::Vec2>> targets;
  // The rectangle is used without a null test because ReachableButtons leaves out buttons that
  // lack one.
  for (Engine::Button* button : ReachableButtons(scene_))
    targets.push_back({button->gameObject()->name,
                       button->gameObject()->GetComponent<Engine::RectTransform>()->screenRect().center()});
  for (auto& area : TouchAreas(scene_)) targets.push_back(std::move(area));
  if (targets.empty()) return PlanRandomTap();
  const auto& [name, centre] = targets[static_cast<std::size_t>(Below(static_cast<int>(targets.size())))];
  // Counted when planned, under the object's name, so objects that share a name share a count.
  ++buttonsTapped_[name];
  // Up to 4 pixels either way on each axis; press and release use the same shift, so the tap does
  // not turn into a drag.
  const Engine::Vec2 jitter{static_cast<float>(Below(9) - 4), static_cast<float>(Below(9) - 4)};
  const std::size_t hold = 1 + static_cast<std::size_t>(Below(4));
  Push(0, Mouse(SDL_MOUSEBUTTONDOWN, centre + jitter), "tap");
  Push(hold, Mouse(SDL_MOUSEBUTTONUP, centre + jitter), "tap");
  Idle(static_cast<int>(hold) + 1 + Below(20));
}

void Monkey::PlanRandomTap() {
  const Engine::Vec2 at = RandomPoint();
  const bool finger = Below(3) == 0;
  Push(0, finger ? Finger(SDL_FINGERDOWN, at) : Mouse(SDL_MOUSEBUTTONDOWN, at), "tap");
  // The release may fall in frame 0 as well, queued right after its press, so a tap that begins
  // and ends within one frame is tried too.
  Push(static_cast<std::size_t>(Below(3)), finger ? Finger(SDL_FINGERUP, at) : Mouse(SDL_MOUSEBUTTONUP, at),
       "tap");
  Idle(1 + Below(6));
}

void Monkey::PlanRandomDrag() {
  // From anywhere, or from a touch area such as the board, to anywhere.
  auto areas = TouchAreas(scene_);
  const Engine::Vec2 from =
      !areas.empty() && Below(2) == 0
          ? areas[static_cast<std::size_t>(Below(static_cast<int>(areas.size())))].second
          : RandomPoint();
  const bool finger = Below(3) == 0;
  const int steps = 1 + Below(24);
  Push(0, finger ? Finger(SDL_FINGERDOWN, from) : Mouse(SDL_MOUSEBUTTONDOWN, from), "drag");
  Engine::Vec2 at = from;
  for (int i = 1; i <= steps; ++i) {
    // One step in four leaps to a random point; the others move up to 30 pixels on each axis from
    // the last position. The walk is not clamped, so it can wander off the screen.
    at = Below(4) == 0
             ? RandomPoint()
             : at + Engine::Vec2{static_cast<float>(Below(61) - 30), static_cast<float>(Below(61) - 30)};
    Push(static_cast<std::size_t>(i), finger ? Finger(SDL_FINGERMOTION, at) : Mouse(SDL_MOUSEMOTION, at),
         "drag");
  }
  // The release comes one frame after the last motion and at the same place. With 5 steps the
  // press is frame 0, the motions are frames 1 to 5 and the release is frame 6.
  Push(static_cast<std::size_t>(steps) + 1, finger ? Finger(SDL_FINGERUP, at) : Mouse(SDL_MOUSEBUTTONUP, at),
       "drag");
  Idle(steps + 2 + Below(4));
}

// Aims at a word not yet found by reading its end cells from the game. Whatever is missing for
// that (an active game, a camera, an unfound word, its letters) turns the plan into a button tap,
// so a plan is always made.
void Monkey::PlanWordDrag() {
  const auto* main = scene_.FindComponent<MainManager>();
  const Engine::Camera* camera = Engine::Camera::main();
  if (!main || !main->gameScreenManager->isGameActive || !camera) return PlanButtonTap();
  const GameScreen::GameScreenManager* play = main->gameScreenManager;
  std::vector<const GameScreen::WordItem*> unfound;
  for (const GameScreen::WordItem* word : play->wordbankManager->wordItemList())
    if (!word->isFound()) unfound.push_back(word);
  if (unfound.empty()) return PlanButtonTap();
  const GameScreen::WordItem& word =
      *unfound[static_cast<std::size_t>(Below(static_cast<int>(unfound.size())))];
  const GameScreen::GridManager* grid = word.gridManager();
  const GameScreen::GridLetter* first =
      grid ? grid->GetGridLetter(word.startCol(), word.startRow()) : nullptr;
  const GameScreen::GridLetter* last = grid ? grid->GetGridLetter(word.endCol(), word.endRow()) : nullptr;
  // The order of these tests matters: a null grid leaves first null, so the container is only
  // asked of a grid that exists.
  if (!first || !last || !grid->gridLettersContainer()) return PlanButtonTap();
  // Letter positions are relative to this container, so they pass through its transform before the
  // camera projects them.
  const Engine::Transform& container = grid->gridLettersContainer()->transform;
  auto toScreen = [&](const GameScreen::GridLetter& letter) {
    const Engine::Vec3 s = camera->WorldToScreenPoint(container.TransformPoint(letter.GetPos()));
    return Engine::Vec2{s.x, s.y};
  };
  // Forwards or backwards, at a finger's pace.
  Engine::Vec2 from = toScreen(*first), to = toScreen(*last);
  if (Below(2) == 0) std::swap(from, to);
  const bool finger = Below(3) == 0;
  if (Below(4) == 0) {
    // Now and then by two taps instead: a start, then an end.
    Push(0, finger ? Finger(SDL_FINGERDOWN, from) : Mouse(SDL_MOUSEBUTTONDOWN, from), "word-taps");
    Push(1, finger ? Finger(SDL_FINGERUP, from) : Mouse(SDL_MOUSEBUTTONUP, from), "word-taps");
    Push(3, finger ? Finger(SDL_FINGERDOWN, to) : Mouse(SDL_MOUSEBUTTONDOWN, to), "word-taps");
    Push(4, finger ? Finger(SDL_FINGERUP, to) : Mouse(SDL_MOUSEBUTTONUP, to), "word-taps");
    return Idle(6);
  }
  const int steps = 4 + Below(8);
  Push(0, finger ? Finger(SDL_FINGERDOWN, from) : Mouse(SDL_MOUSEBUTTONDOWN, from), "word");
  for (int i = 1; i <= steps; ++i) {
    // Evenly spaced points that end exactly on the last letter: with 4 steps the pointer is at
    // 1/4, 1/2, 3/4 and then the whole way. The division is done in floats, as whole numbers would
    // give 0 until the last step.
    const Engine::Vec2 at = from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps));
    Push(static_cast<std::size_t>(i), finger ? Finger(SDL_FINGERMOTION, at) : Mouse(SDL_MOUSEMOTION, at),
         "word");
  }
  Push(static_cast<std::size_t>(steps) + 1, finger ? Finger(SDL_FINGERUP, to) : Mouse(SDL_MOUSEBUTTONUP, to),
       "word");
  Idle(steps + 3);
}

void Monkey::PlanStrayPresses() {
  // Presses and releases out of order, mouse and finger at once.
  const Engine::Vec2 a = RandomPoint(), b = RandomPoint();
  // The mouse goes down twice before it comes up, the finger lifts at a point it never moved to,
  // and the second mouse release has no press left. The final motion still claims a held button.
  // Both pointers end released.
  Push(0, Mouse(SDL_MOUSEBUTTONDOWN, a), "stray");
  Push(0, Finger(SDL_FINGERDOWN, b), "stray");
  Push(1, Mouse(SDL_MOUSEBUTTONDOWN, b), "stray");
  Push(1, Finger(SDL_FINGERUP, a), "stray");
  Push(2, Mouse(SDL_MOUSEBUTTONUP, b), "stray");
  Push(2, Mouse(SDL_MOUSEBUTTONUP, a), "stray");
  Push(3, Mouse(SDL_MOUSEMOTION, a), "stray");
  Idle(4 + Below(4));
}

void Monkey::PlanKeys() {
  // A few of the keys that play: the arrows, Enter, Space, Backspace, Tab
  // (now and then with Shift), H and R, one frame apart.
  static constexpr SDL_Keycode kKeys[] = {SDLK_UP,    SDLK_DOWN,      SDLK_LEFT, SDLK_RIGHT, SDLK_RETURN,
                                          SDLK_SPACE, SDLK_BACKSPACE, SDLK_TAB,  SDLK_h,     SDLK_r};
  const int count = 1 + Below(8);
  for (int i = 0; i < count; ++i) {
    SDL_Event down{};
    down.type = SDL_KEYDOWN;
    down.key.state = SDL_PRESSED;
    down.key.keysym.sym = kKeys[Below(static_cast<int>(std::size(kKeys)))];
    down.key.keysym.scancode = SDL_GetScancodeFromKey(down.key.keysym.sym);
    if (down.key.keysym.sym == SDLK_TAB && Below(3) == 0) down.key.keysym.mod = KMOD_LSHIFT;
    down.key.windowID = backend_.window() ? SDL_GetWindowID(backend_.window()) : 0;
    // Copied after the modifier is set, so the release of a shifted Tab carries Shift as well.
    SDL_Event up = down;
    up.type = SDL_KEYUP;
    up.key.state = SDL_RELEASED;
    // Each key takes two frames, down on the even one and up on the odd one, so two keys are never
    // held together: the third key uses frames 4 and 5.
    const std::size_t frame = 2 * static_cast<std::size_t>(i);
    Push(frame, down, "keys");
    Push(frame + 1, up, "keys");
  }
  Idle(2 * count + Below(6));
}

void Monkey::PlanBackKey() {
  SDL_Event down{};
  down.type = SDL_KEYDOWN;
  down.key.state = SDL_PRESSED;
  down.key.keysym.sym = SDLK_ESCAPE;
  down.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
  down.key.windowID = backend_.window() ? SDL_GetWindowID(backend_.window()) : 0;
  SDL_Event up = down;
  up.type = SDL_KEYUP;
  up.key.state = SDL_RELEASED;
  Push(0, down, "back");
  Push(1, up, "back");
  Idle(2 + Below(10));
}

// Minimise and restore are sent as events only; the real window is not touched, so this works
// without one.
void Monkey::PlanPause() {
  // The app goes to the background for a moment, sometimes in mid-drag.
  const int away = 1 + Below(40);
  if (Below(3) == 0) {
    const Engine::Vec2 at = RandomPoint();
    Push(0, Mouse(SDL_MOUSEBUTTONDOWN, at), "pause");
    Push(1, Window(SDL_WINDOWEVENT_MINIMIZED), "pause");
    // The button stays down throughout the absence and is released one frame after the return, at
    // the place where it was pressed.
    Push(1 + static_cast<std::size_t>(away), Window(SDL_WINDOWEVENT_RESTORED), "pause");
    Push(2 + static_cast<std::size_t>(away), Mouse(SDL_MOUSEBUTTONUP, at), "pause");
  } else {
    Push(0, Window(SDL_WINDOWEVENT_MINIMIZED), "pause");
    Push(static_cast<std::size_t>(away), Window(SDL_WINDOWEVENT_RESTORED), "pause");
  }
  Idle(away + 3);
}

void Monkey::PlanWaitOutClock() {
  // Cleared before anything else, since the fallbacks below call Plan, which would come straight
  // back here for as long as the flag is set.
  waitOutClock_ = false;
  const auto* main = scene_.FindComponent<MainManager>();
  if (!main) return Plan();
  const GameScreen::GameScreenManager* play = main->gameScreenManager;
  const GameScreen::ClockManager* clock = play->clockManager;
  // The flag was set after an earlier frame, and the challenge may have ended or its clock stopped
  // since then.
  if (!clock->isRunning || !play->isGameActive) return Plan();
  ++clocksWaitedOut_;
  // A wait sends no events, so this marks the point from which the spacing to the next wait is
  // measured.
  lastWaitSent_ = sent_;
  // Frames step a sixtieth of a second of game time (headless) or about that
  // (a window); a few more frames cover the difference.
  Idle(static_cast<int>(std::ceil(clock->currentSeconds * 60.0f)) + kFramesPastTheClock);
}

void Monkey::PlanResize() {
  if (!backend_.window()) return PlanRandomTap();
  // Any shape from a narrow strip to a wide one, then now and then back.
  int w = originalWidth_, h = originalHeight_;
  if (!resized_ || Below(2) == 0) {
    // From a 540 by 960 window the width falls between 180 and 1259 and the height between 320 and
    // 2239. The floor of 120 matters only when the starting size is small.
    w = std::max(120, originalWidth_ / 3 + Below(originalWidth_ * 2));
    h = std::max(120, originalHeight_ / 3 + Below(originalHeight_ * 2));
  }
  // Compares sizes instead of noting the branch taken, so a random size that happens to equal the
  // original counts as not resized.
  resized_ = w != originalWidth_ || h != originalHeight_;
  Push(0, Window(SDL_WINDOWEVENT_SIZE_CHANGED, w, h), "resize");
  Idle(2 + Below(20));
}

// Optional parts appear only when their count is above zero. The names come out sorted, as the
// maps and the set keep them, so summaries of two runs compare easily. Events are counted singly:
// one tap adds 2 to its kind.
std::string Monkey::Summary() const {
  std::ostringstream out;
  out << "monkey: " << sent_ << " events in " << frames_ << " frames (";
  bool first = true;
  for (const auto& [kind, count] : kinds_) {
    out << (first ? "" : ", ") << kind << " " << count;
    first = false;
  }
  out << "); screens and dialogs visited:";
  for (const auto& screen : screens_) out << " " << screen;
  out << "; touch targets tapped:";
  for (const auto& [name, count] : buttonsTapped_) out << " " << name << " x" << count;
  for (const auto& [scheme, count] : addressesOpened_)
    out << "; " << scheme << " addresses held back: " << count;
  if (clocksWaitedOut_ > 0) out << "; daily clocks waited out: " << clocksWaitedOut_;
  if (Engine::Application::suppressedQuitCount() > 0)
    out << "; quits suppressed: " << Engine::Application::suppressedQuitCount();
  return out.str();
}

}  // namespace Lexigrove::App
