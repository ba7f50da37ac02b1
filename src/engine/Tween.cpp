#include "engine/Tween.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/Context.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Log.h"
#include "engine/UI.h"

namespace Engine {

namespace {

// Times closer than this (seconds) are the same moment; it absorbs the rounding
// of sums like start + duration.
constexpr double kEpsilon = 1e-9;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// While positive, callbacks do not run (TweenState::silentDepth).
int& SilentDepth() {
  return Context::Current().tweens.silentDepth;
}

struct SilentScope {
  SilentScope() { ++SilentDepth(); }
  ~SilentScope() { --SilentDepth(); }
  SilentScope(const SilentScope&) = delete;
  SilentScope& operator=(const SilentScope&) = delete;
};

double EvaluateEase(Ease ease, double t) {
  t = std::clamp(t, 0.0, 1.0);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::Default:
    case Ease::OutQuad:
      return t * (2.0 - t);
    case Ease::InOutQuad:
      if (t < 0.5) return 2.0 * t * t;
      return 1.0 - (2.0 - 2.0 * t) * (2.0 - 2.0 * t) / 2.0;
  }
  return t;
}

// Exact at both ends: a * 1 + b * 0 is a and a * 0 + b * 1 is b.
template <class T>
T Lerp(const T& a, const T& b, float t) {
  return a * (1.0f - t) + b * t;
}

template <>
Color Lerp(const Color& a, const Color& b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

double NonNegative(float seconds) {
  return std::max(0.0, static_cast<double>(seconds));
}

}  // namespace

float Evaluate(Ease ease, float t) {
  return static_cast<float>(EvaluateEase(ease, t));
}

namespace detail {

// One tween: a property animation or a sequence. Its local time tau runs from 0
// to Total(): first the delay, then the loops of BodyDuration() each. Seek()
// puts it at a local time, running whatever lies on the way.
class TweenNode {
 public:
  TweenNode() = default;
  virtual ~TweenNode() = default;
  TweenNode(const TweenNode&) = delete;
  TweenNode& operator=(const TweenNode&) = delete;

  double delay = 0;
  Ease ease = Ease::Default;
  int loops = 1;  // -1: endless
  LoopType loopType = LoopType::Restart;
  bool unscaled = false;
  std::function<void()> onComplete;

  const GameObject* target = nullptr;  // watched through life, never touched once it has gone
  std::weak_ptr<void> life;

  TweenNode* parent = nullptr;  // the sequence holding this step (cleared when it goes)
  bool nested = false;          // belongs to a sequence

  bool frozen = false;     // timing fixed: started, or laid out in a started sequence
  bool begun = false;      // start values read
  bool completed = false;  // sits at its end
  bool killed = false;     // stopped, or its target has gone
  bool ended = false;      // a tween on its own that will not run again
  bool running = false;    // inside its own Seek, driven by the update or Complete()
  bool completeRequested = false;
  bool completing = false;
  double last = -1;    // the local time of the last seek (-1: never sought)
  double elapsed = 0;  // seconds run, for a tween on its own

  // Seconds of one loop.
  virtual double BodyDuration() const = 0;
  virtual void Freeze() { frozen = true; }
  // Reads the start values, when the delay is over.
  virtual void Begin() = 0;
  // Puts the body at u seconds past the delay (0..loops * BodyDuration()).
  virtual void SeekBody(double u) = 0;
  // Stops the steps inside that animate the object.
  virtual void KillTargeting(const GameObject& /*object*/) {}

  double LoopCount() const {
    if (BodyDuration() <= 0) return 1;
    if (loops < 0) return nested ? 1 : kInfinity;
    return std::max(1, loops);
  }
  double Total() const { return delay + BodyDuration() * LoopCount(); }
  bool Touched() const { return last >= 0; }
  bool TargetGone() const { return target != nullptr && (life.expired() || target->isDestroyed()); }

  // The loop that u falls in. towardsEnd: a time on the border between two
  // loops belongs to the end of the earlier one, otherwise to the start of the
  // later one.
  long long LoopAt(double u, bool towardsEnd) const {
    const double length = BodyDuration();
    if (length <= 0 || u <= 0) return 0;
    double k = towardsEnd ? std::ceil(u / length) - 1.0 : std::floor(u / length);
    k = std::clamp(k, 0.0, std::min(LoopCount() - 1.0, 9.0e18));
    return static_cast<long long>(k);
  }
  // How far u is through loop k, 0..1, exact at the loop's borders.
  double FractionIn(long long k, double u) const {
    const double length = BodyDuration();
    const double start = static_cast<double>(k) * length;
    if (u <= start) return 0;
    if (u >= start + length) return 1;
    return std::clamp((u - start) / length, 0.0, 1.0);
  }
  long long CurrentLoop() const { return begun ? LoopAt(std::max(0.0, last - delay), true) : 0; }

  // True when the work in progress must end: this node or a sequence around
  // it was stopped, lost its target or was asked to complete.
  bool ShouldStop() const {
    for (const TweenNode* n = this;; n = n->parent) {
      if (n->killed || n->TargetGone()) return true;
      if (n->parent == nullptr) return n->nested || n->ended || n->completeRequested;
    }
  }

  void Seek(double tau) {
    if (killed) return;
    if (TargetGone()) {
      killed = true;
      return;
    }
    tau = std::clamp(tau, 0.0, Total());
    if (begun && tau == last && (tau < Total() || completed)) return;
    if (!begun) {
      if (tau < delay) {
        last = tau;
        return;
      }
      if (!frozen) Freeze();
      begun = true;
      Begin();
    }
    SeekBody(std::max(0.0, tau - delay));
    if (ShouldStop()) return;
    last = tau;
    if (tau < Total()) {
      completed = false;
    } else if (!completed) {
      completed = true;
      if (!nested) ended = true;  // inactive inside its own callback
      if (SilentDepth() == 0 && onComplete) {
        // Moved out while it runs, so that it may replace itself safely.
        auto callback = std::move(onComplete);
        onComplete = nullptr;
        callback();
        if (!onComplete) onComplete = std::move(callback);
      }
    }
  }
};

template <class T>
class PropertyNode final : public TweenNode {
 public:
  PropertyNode(std::function<T()> getter, std::function<void(T)> setter, T end, double duration)
      : getter_(std::move(getter)), setter_(std::move(setter)), end_(end), duration_(duration) {}

  double BodyDuration() const override { return duration_; }
  void Begin() override { start_ = getter_(); }
  void SeekBody(double u) override {
    double phase = 1;
    bool backwards = false;
    if (duration_ > 0) {
      const long long k = LoopAt(u, true);
      backwards = loopType == LoopType::Yoyo && k % 2 == 1;
      phase = FractionIn(k, u);
    }
    const double eased = EvaluateEase(ease, backwards ? 1.0 - phase : phase);
    setter_(eased >= 1.0 ? end_ : eased <= 0.0 ? start_ : Lerp(start_, end_, static_cast<float>(eased)));
  }

 private:
  std::function<T()> getter_;
  std::function<void(T)> setter_;
  T start_{};
  T end_;
  double duration_;
};

class SequenceNode final : public TweenNode {
 public:
  enum class Kind { Tween, Interval, Callback };
  enum class Place { Append, Join, Insert };
  struct Step {
    Kind kind = Kind::Interval;
    Place place = Place::Append;
    double at = 0;      // Insert: the time from the sequence's start
    double length = 0;  // Interval: its seconds
    std::shared_ptr<TweenNode> node;
    std::function<void()> callback;
    double start = 0;  // laid out when the sequence freezes
    bool fired = false;
  };

  ~SequenceNode() override {
    for (Step& step : steps)
      if (step.node) step.node->parent = nullptr;
  }

  std::vector<Step> steps;

  double BodyDuration() const override { return frozen ? duration_ : Layout(nullptr); }

  void Freeze() override {
    if (frozen) return;
    for (Step& step : steps)
      if (step.node) step.node->Freeze();
    std::vector<double> starts;
    duration_ = Layout(&starts);
    for (std::size_t i = 0; i < steps.size(); ++i) steps[i].start = starts[i];
    frozen = true;
  }

  void Begin() override {
    playLoop_ = 0;
    playU_ = 0;
  }

  // Walks the play head from where it is to u, loop by loop.
  void SeekBody(double u) override {
    const double length = duration_;
    if (length <= 0) {
      Pass(0, 0, true);
      return;
    }
    const bool yoyo = loopType == LoopType::Yoyo;
    if (u >= playU_) {
      const long long lastLoop = LoopAt(u, true);
      for (long long k = playLoop_; k <= lastLoop; ++k) {
        if (k > playLoop_) {
          if (!yoyo && !ProcessPoint(0, false)) return;  // back to the start values
          playLoop_ = k;
          playU_ = static_cast<double>(k) * length;
        }
        const double to = std::min(u, static_cast<double>(k + 1) * length);
        if (!Pass(PositionIn(k, playU_), PositionIn(k, to), !(yoyo && k % 2 == 1))) return;
        playU_ = to;
      }
    } else {
      const long long firstLoop = LoopAt(u, false);
      for (long long k = playLoop_; k >= firstLoop; --k) {
        if (k < playLoop_) {
          if (!yoyo) {
            SilentScope silent;
            if (!ProcessPoint(length, true)) return;  // to the end values, quietly
          }
          playLoop_ = k;
          playU_ = static_cast<double>(k + 1) * length;
        }
        const double to = std::max(u, static_cast<double>(k) * length);
        if (!Pass(PositionIn(k, playU_), PositionIn(k, to), yoyo && k % 2 == 1)) return;
        playU_ = to;
      }
    }
  }

  void KillTargeting(const GameObject& object) override {
    for (Step& step : steps) {
      if (!step.node) continue;
      if (step.node->target == &object)
        step.node->killed = true;
      else
        step.node->KillTargeting(object);
    }
  }

 private:
  // Start times of the steps (when wanted) and the sequence's length.
  double Layout(std::vector<double>* starts) const {
    double end = 0;
    double previousStart = 0;
    for (const Step& step : steps) {
      const double start = step.place == Place::Append ? end
                           : step.place == Place::Join ? previousStart
                                                       : step.at;
      const double length = step.kind == Kind::Tween      ? step.node->Total()
                            : step.kind == Kind::Interval ? step.length
                                                          : 0.0;
      if (starts) starts->push_back(start);
      end = std::max(end, start + length);
      previousStart = start;
    }
    return end;
  }

  // The timeline position of u within loop k (a sequence's default ease is linear).
  double PositionIn(long long k, double u) const {
    double phase = FractionIn(k, u);
    if (loopType == LoopType::Yoyo && k % 2 == 1) phase = 1.0 - phase;
    const double eased = ease == Ease::Default ? phase : EvaluateEase(ease, phase);
    return duration_ * eased;
  }

  // Moves the play head from position a to b, stopping at every start, end and
  // callback on the way so that each step sees the others as they were at
  // that moment. False when the sequence was stopped on the way.
  bool Pass(double a, double b, bool forward) {
    double p = a;
    for (;;) {
      if (!ProcessPoint(p, forward)) return false;
      if (forward ? p >= b : p <= b) return true;
      p = NextBoundary(p, b, forward);
    }
  }

  double NextBoundary(double p, double b, bool forward) const {
    double best = b;
    const auto consider = [&](double x) {
      if (forward ? (x > p + kEpsilon && x < best) : (x < p - kEpsilon && x > best)) best = x;
    };
    for (const Step& step : steps) {
      if (step.kind == Kind::Callback) {
        consider(step.start);
      } else if (step.kind == Kind::Tween) {
        consider(step.start);
        if (step.node->delay > 0) consider(step.start + step.node->delay);
        consider(step.start + step.node->Total());
      }
    }
    return best;
  }

  // Brings every step to position p: forwards in the order they were added,
  // backwards in reverse order. Callbacks run when a forward pass reaches them
  // and are re-armed when a backward pass goes back over them.
  bool ProcessPoint(double p, bool forward) {
    const std::size_t count = steps.size();
    for (std::size_t j = 0; j < count; ++j) {
      Step& step = steps[forward ? j : count - 1 - j];
      if (step.kind == Kind::Callback) {
        if (forward && !step.fired && p >= step.start - kEpsilon) {
          step.fired = true;
          if (SilentDepth() == 0 && step.callback) step.callback();  // steps are fixed once started
          if (ShouldStop()) return false;
        } else if (!forward && step.fired && p <= step.start + kEpsilon) {
          step.fired = false;
        }
      } else if (step.kind == Kind::Tween) {
        TweenNode& child = *step.node;
        double local = p - step.start;
        if (local < -kEpsilon && !child.Touched()) continue;
        const double total = child.Total();
        local = std::clamp(local, 0.0, total);
        if (local >= total - kEpsilon)
          local = total;
        else if (std::abs(local - child.delay) < kEpsilon)
          local = child.delay;
        child.Seek(local);
        if (ShouldStop()) return false;
      }
    }
    return true;
  }

  double duration_ = 0;
  long long playLoop_ = 0;
  double playU_ = 0;  // the play head, in seconds past the delay, loops unrolled
};

}  // namespace detail

using detail::SequenceNode;
using detail::TweenNode;

namespace {

TweenState& registry() {
  return Context::Current().tweens;
}

void Compact() {
  std::erase_if(registry().tweens, [](const std::shared_ptr<TweenNode>& n) { return n->ended || n->nested; });
}

// Jumps to the end (an endless tween: the end of its current loop); the
// completion callback runs unless something stops the tween on the way.
void FinishComplete(TweenNode& node) {
  node.completeRequested = false;
  node.completing = true;
  if (std::isinf(node.LoopCount()))
    node.loops = static_cast<int>(std::min<long long>(node.CurrentLoop() + 1, INT_MAX));
  const double total = node.Total();
  node.elapsed = total;
  node.running = true;
  node.Seek(total);
  node.running = false;
  node.completing = false;
  node.ended = true;
}

void Drive(TweenNode& node) {
  node.running = true;
  node.Seek(std::min(node.elapsed, node.Total()));
  node.running = false;
  if (node.ended) return;
  if (node.killed || node.TargetGone()) {
    node.ended = true;
    return;
  }
  if (node.completeRequested) FinishComplete(node);
}

// The node of a handle, when its timing may still change.
std::shared_ptr<TweenNode> Editable(const std::weak_ptr<TweenNode>& handle, const char* what) {
  auto node = handle.lock();
  if (node && node->frozen) {
    Log::Error(std::string("Tween: ") + what + " after the tween has started is ignored");
    return nullptr;
  }
  return node;
}

}  // namespace

// Builds handles and reaches their nodes.
struct TweenAccess {
  static Tween MakeTween(const std::shared_ptr<TweenNode>& node) { return Tween(node); }
  static Sequence MakeSequence(const std::shared_ptr<TweenNode>& node) { return Sequence(node); }
  static std::shared_ptr<TweenNode> Lock(const Tween& tween) { return tween.node_.lock(); }
};

// --- Tween -------------------------------------------------------------------

Tween& Tween::SetDelay(float seconds) {
  if (auto node = Editable(node_, "SetDelay")) node->delay = NonNegative(seconds);
  return *this;
}

Tween& Tween::SetEase(Ease ease) {
  if (auto node = node_.lock()) node->ease = ease;
  return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
  if (auto node = Editable(node_, "SetLoops")) {
    node->loops = count < 0 ? -1 : std::max(1, count);
    node->loopType = type;
  }
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (auto node = node_.lock()) node->onComplete = std::move(callback);
  return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
  if (auto node = node_.lock()) node->unscaled = unscaled;
  return *this;
}

void Tween::Stop() {
  auto node = node_.lock();
  if (!node) return;
  node->killed = true;
  if (!node->nested) node->ended = true;
}

void Tween::Complete() {
  auto node = node_.lock();
  if (!node || node->ended || node->completing) return;
  if (node->nested) {
    Log::Error("Tween: a step of a sequence is completed by its sequence");
    return;
  }
  if (node->killed || node->TargetGone()) {
    node->ended = true;
    return;
  }
  if (node->running) {
    node->completeRequested = true;  // finished when the running seek has unwound
    return;
  }
  FinishComplete(*node);
}

bool Tween::IsActive() const {
  auto node = node_.lock();
  if (!node) return false;
  for (const TweenNode* n = node.get();; n = n->parent) {
    if (n->killed || n->TargetGone()) return false;
    if (n->parent == nullptr) return !n->nested && !n->ended;
  }
}

float Tween::Duration() const {
  auto node = node_.lock();
  return node ? static_cast<float>(node->BodyDuration()) : 0.0f;
}

// --- Sequence ----------------------------------------------------------------

namespace {

void AddStep(const std::weak_ptr<TweenNode>& handle, SequenceNode::Step step, const Tween* tween) {
  auto node = handle.lock();
  if (!node) return;
  auto& sequence = static_cast<SequenceNode&>(*node);
  if (sequence.frozen) {
    Log::Error("Tween: a step cannot be added to a sequence that has started");
    return;
  }
  if (tween) {
    auto child = TweenAccess::Lock(*tween);
    if (!child || child->ended || child->killed) {
      Log::Error("Tween: an ended tween cannot be added to a sequence");
      return;
    }
    if (child->nested) {
      Log::Error("Tween: the tween already belongs to a sequence");
      return;
    }
    if (child->Touched() || child->elapsed > 0) {
      Log::Error("Tween: a tween that has started cannot be added to a sequence");
      return;
    }
    for (const TweenNode* n = &sequence; n; n = n->parent) {
      if (n == child.get()) {
        Log::Error("Tween: a sequence cannot contain itself");
        return;
      }
    }
    child->nested = true;
    child->parent = &sequence;
    if (!registry().updating) Compact();
    step.node = std::move(child);
  }
  sequence.steps.push_back(std::move(step));
}

SequenceNode::Step MakeStep(SequenceNode::Kind kind, SequenceNode::Place place, double at = 0) {
  SequenceNode::Step step;
  step.kind = kind;
  step.place = place;
  step.at = at;
  return step;
}

}  // namespace

Sequence& Sequence::Append(const Tween& tween) {
  AddStep(node_, MakeStep(SequenceNode::Kind::Tween, SequenceNode::Place::Append), &tween);
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  AddStep(node_, MakeStep(SequenceNode::Kind::Tween, SequenceNode::Place::Join), &tween);
  return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
  AddStep(node_, MakeStep(SequenceNode::Kind::Tween, SequenceNode::Place::Insert, NonNegative(atSeconds)),
          &tween);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  auto step = MakeStep(SequenceNode::Kind::Interval, SequenceNode::Place::Append);
  step.length = NonNegative(seconds);
  AddStep(node_, std::move(step), nullptr);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  auto step = MakeStep(SequenceNode::Kind::Callback, SequenceNode::Place::Append);
  step.callback = std::move(callback);
  AddStep(node_, std::move(step), nullptr);
  return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
  auto step = MakeStep(SequenceNode::Kind::Callback, SequenceNode::Place::Insert, NonNegative(atSeconds));
  step.callback = std::move(callback);
  AddStep(node_, std::move(step), nullptr);
  return *this;
}

Sequence& Sequence::SetTarget(GameObject& target) {
  if (auto node = node_.lock()) {
    node->target = &target;
    node->life = target.lifetime();
  }
  return *this;
}

Sequence& Sequence::SetDelay(float seconds) {
  Tween::SetDelay(seconds);
  return *this;
}

Sequence& Sequence::SetEase(Ease ease) {
  Tween::SetEase(ease);
  return *this;
}

Sequence& Sequence::SetLoops(int count, LoopType type) {
  Tween::SetLoops(count, type);
  return *this;
}

Sequence& Sequence::OnComplete(std::function<void()> callback) {
  Tween::OnComplete(std::move(callback));
  return *this;
}

Sequence& Sequence::SetUnscaled(bool unscaled) {
  Tween::SetUnscaled(unscaled);
  return *this;
}

// --- Factories and the frame update ------------------------------------------

namespace Tweens {

namespace {

template <class T>
Tween Make(GameObject& target, std::function<T()> getter, std::function<void(T)> setter, T end,
           float duration) {
  if (!getter || !setter) {
    Log::Error("Tween: a tween needs a getter and a setter");
    return {};
  }
  auto node = std::make_shared<detail::PropertyNode<T>>(std::move(getter), std::move(setter), end,
                                                        NonNegative(duration));
  node->target = &target;
  node->life = target.lifetime();
  registry().tweens.push_back(node);
  return TweenAccess::MakeTween(node);
}

GameObject* OwnerOf(const Component& component, const char* what) {
  GameObject* owner = component.gameObject();
  if (!owner) Log::Error(std::string("Tween: ") + what + " needs a component on a scene object");
  return owner;
}

}  // namespace

Tween Move(GameObject& target, Vec3 worldPosition, float duration) {
  Transform& t = target.transform;
  return Make<Vec3>(
      target, [&t] { return t.position(); }, [&t](Vec3 v) { t.SetPosition(v); }, worldPosition, duration);
}

Tween LocalMove(GameObject& target, Vec3 localPosition, float duration) {
  Transform& t = target.transform;
  return Make<Vec3>(
      target, [&t] { return t.localPosition; }, [&t](Vec3 v) { t.localPosition = v; }, localPosition,
      duration);
}

Tween AnchorPos(RectTransform& target, Vec2 anchoredPosition, float duration) {
  GameObject* owner = OwnerOf(target, "AnchorPos");
  if (!owner) return {};
  return Make<Vec2>(
      *owner, [&target] { return target.anchoredPosition; },
      [&target](Vec2 v) { target.anchoredPosition = v; }, anchoredPosition, duration);
}

Tween Scale(GameObject& target, Vec3 localScale, float duration) {
  Transform& t = target.transform;
  return Make<Vec3>(
      target, [&t] { return t.localScale; }, [&t](Vec3 v) { t.localScale = v; }, localScale, duration);
}

Tween Scale(GameObject& target, float localScale, float duration) {
  return Scale(target, Vec3(localScale, localScale, localScale), duration);
}

Tween Rotate(GameObject& target, float localDegrees, float duration) {
  Transform& t = target.transform;
  return Make<float>(
      target, [&t] { return t.localRotation; }, [&t](float v) { t.localRotation = v; }, localDegrees,
      duration);
}

Tween Fade(Graphic& target, float alpha, float duration) {
  GameObject* owner = OwnerOf(target, "Fade");
  if (!owner) return {};
  return Make<float>(
      *owner, [&target] { return target.alpha(); }, [&target](float a) { target.SetAlpha(a); }, alpha,
      duration);
}

Tween Fade(CanvasGroup& target, float alpha, float duration) {
  GameObject* owner = OwnerOf(target, "Fade");
  if (!owner) return {};
  return Make<float>(
      *owner, [&target] { return target.GetAlpha(); }, [&target](float a) { target.SetAlpha(a); }, alpha,
      duration);
}

Tween To(GameObject& target, std::function<float()> getter, std::function<void(float)> setter, float end,
         float duration) {
  return Make<float>(target, std::move(getter), std::move(setter), end, duration);
}

Tween To(GameObject& target, std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end,
         float duration) {
  return Make<Vec2>(target, std::move(getter), std::move(setter), end, duration);
}

Tween To(GameObject& target, std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end,
         float duration) {
  return Make<Vec3>(target, std::move(getter), std::move(setter), end, duration);
}

Tween To(GameObject& target, std::function<Color()> getter, std::function<void(Color)> setter, Color end,
         float duration) {
  return Make<Color>(target, std::move(getter), std::move(setter), end, duration);
}

Engine::Sequence Sequence() {
  auto node = std::make_shared<SequenceNode>();
  registry().tweens.push_back(node);
  return TweenAccess::MakeSequence(node);
}

Engine::Sequence DelayedCall(float seconds, std::function<void()> callback) {
  Engine::Sequence sequence = Sequence();
  sequence.AppendInterval(seconds).AppendCallback(std::move(callback));
  return sequence;
}

void Update(float gameDelta, float realDelta) {
  TweenState& r = registry();
  if (r.updating) return;  // called from a callback: the running update goes on
  r.updating = true;
  // Tweens started by callbacks land past this count and wait for the next update.
  const std::size_t count = r.tweens.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::shared_ptr<TweenNode> node = r.tweens[i];
    if (node->ended || node->nested) continue;
    node->elapsed += NonNegative(node->unscaled ? realDelta : gameDelta);
    if (r.instant) node->completeRequested = true;
    Drive(*node);
  }
  r.updating = false;
  Compact();
}

void SetInstant(bool instant) {
  registry().instant = instant;
}

bool IsInstant() {
  return registry().instant;
}

void StopAll() {
  TweenState& r = registry();
  for (const auto& node : r.tweens) {
    if (node->nested) continue;
    node->killed = true;
    node->ended = true;
  }
  if (!r.updating) r.tweens.clear();
}

void StopTweensOf(const GameObject& target) {
  for (const auto& node : registry().tweens) {
    if (node->ended || node->nested) continue;
    if (node->target == &target) {
      node->killed = true;
      node->ended = true;
    } else {
      node->KillTargeting(target);
    }
  }
}

int ActiveCount() {
  int active = 0;
  for (const auto& node : registry().tweens)
    if (!node->ended && !node->nested && !node->killed && !node->TargetGone()) ++active;
  return active;
}

}  // namespace Tweens

}  // namespace Engine
