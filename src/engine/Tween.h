#pragma once
// Tweens: animations of a scene object's position, anchored position, scale,
// rotation or alpha (or any value through a getter and a setter), with a
// duration, a delay, an ease, loops and a completion callback; sequences of
// tweens, intervals and callbacks.
//
//   Tweens::Scale(cell, 1.2f, 0.15f).SetEase(Ease::OutQuad).SetLoops(2, LoopType::Yoyo);
//   Tweens::Sequence()
//       .Append(Tweens::Move(tile, target, 0.3f))
//       .AppendInterval(0.1f)
//       .AppendCallback([this] { ShowNextWord(); });
//
// Tweens advance in Tweens::Update, once per frame from the frame loop, and
// their callbacks run inside that call. A tween that is started during an
// update begins advancing on the next one. Start values are read when a tween
// actually starts, after its delay. Time left over when a step ends is handed
// to the next step, so a long frame crosses several steps of a sequence at
// once and sequences never drift.
//
// Two explicit endings: Stop() ends a tween where it is without its
// completion callback; Complete() jumps to the end values and runs the
// completion callback once. A tween whose target object is destroyed ends
// silently: no callback and no further write to the target.
#include <functional>
#include <memory>

#include "engine/Geometry.h"

namespace Engine {

class GameObject;
class RectTransform;
class Graphic;
class CanvasGroup;

// Default is OutQuad for a single tween and Linear for a sequence's timeline.
enum class Ease { Default, Linear, InQuad, OutQuad, InOutQuad };

// The eased progress for t in 0..1 (t is clamped); 0 -> 0 and 1 -> 1 for every ease.
float Evaluate(Ease ease, float t);

// Restart jumps back to the start values at the end of each loop; Yoyo plays
// every other loop backwards.
enum class LoopType { Restart, Yoyo };

namespace detail {
class TweenNode;
}

// A handle to a tween. Copies refer to the same tween. A handle never dangles:
// once the tween has ended, every call on it does nothing and IsActive() is
// false. A default-constructed handle refers to nothing.
class Tween {
 public:
  Tween() = default;

  // Seconds to wait before starting; the start values are read after it.
  Tween& SetDelay(float seconds);
  Tween& SetEase(Ease ease);
  // Runs count times (-1: forever), then completes once. Inside a sequence an
  // endless tween plays its loop once.
  Tween& SetLoops(int count, LoopType type = LoopType::Restart);
  // Runs once, when the last loop has finished or on Complete(). Inside a
  // sequence it runs each time the sequence plays forward through its end.
  Tween& OnComplete(std::function<void()> callback);
  // Advances in real time (unaffected by Time::timeScale()). Only a tween
  // standing on its own uses it; a sequence's steps follow the sequence.
  Tween& SetUnscaled(bool unscaled = true);

  // Ends the tween where it is; its completion callback does not run. On a
  // step of a sequence it ends only that step: it writes nothing more and the
  // sequence goes on.
  void Stop();
  // Jumps to the end values (a sequence plays all its remaining steps at once,
  // callbacks included) and runs the completion callback once. An endless
  // tween ends at the end of its current loop. The steps of a sequence are
  // completed by their sequence; Complete() on one of them is refused.
  void Complete();
  // True until the tween has completed or been stopped, or its target has gone.
  bool IsActive() const;
  // Seconds of one loop, without the delay (0 for an ended tween).
  float Duration() const;

 protected:
  explicit Tween(std::weak_ptr<detail::TweenNode> node) : node_(std::move(node)) {}
  std::weak_ptr<detail::TweenNode> node_;

 private:
  friend struct TweenAccess;
};

// A timeline of steps: tweens, intervals and callbacks. A tween added to a
// sequence belongs to it and no longer runs on its own. The steps are laid
// out when the sequence starts; nothing can be added after that.
//
// Callbacks run each time the sequence plays forward across them (with Yoyo
// loops, on the forward passes only); several crossed in one long frame all
// run, in timeline order. A sequence is bound to no object unless SetTarget()
// names one: then it ends silently when that object is destroyed. A step whose
// own target is destroyed simply stops writing; the sequence goes on.
class Sequence : public Tween {
 public:
  Sequence() = default;

  // Adds the tween at the current end of the sequence.
  Sequence& Append(const Tween& tween);
  // Adds the tween at the start time of the previously added step, so that
  // both run together.
  Sequence& Join(const Tween& tween);
  // Adds the tween at that time from the sequence's start.
  Sequence& Insert(float atSeconds, const Tween& tween);
  // Adds a pause of that many seconds at the end.
  Sequence& AppendInterval(float seconds);
  // Adds a callback at the current end.
  Sequence& AppendCallback(std::function<void()> callback);
  // Adds a callback at that time from the sequence's start.
  Sequence& InsertCallback(float atSeconds, std::function<void()> callback);
  // Binds the sequence to an object: it ends silently when the object is destroyed.
  Sequence& SetTarget(GameObject& target);

  Sequence& SetDelay(float seconds);
  Sequence& SetEase(Ease ease);
  Sequence& SetLoops(int count, LoopType type = LoopType::Restart);
  Sequence& OnComplete(std::function<void()> callback);
  Sequence& SetUnscaled(bool unscaled = true);

 private:
  friend struct TweenAccess;
  explicit Sequence(std::weak_ptr<detail::TweenNode> node) : Tween(std::move(node)) {}
};

namespace Tweens {

// Moves the object to a world position.
Tween Move(GameObject& target, Vec3 worldPosition, float duration);
// Moves the object to a position relative to its parent.
Tween LocalMove(GameObject& target, Vec3 localPosition, float duration);
// Moves a UI element's anchored position.
Tween AnchorPos(RectTransform& target, Vec2 anchoredPosition, float duration);
// Scales the object's local scale to the given value (a float: the same on every axis).
Tween Scale(GameObject& target, Vec3 localScale, float duration);
Tween Scale(GameObject& target, float localScale, float duration);
// Turns the local rotation (degrees about z) from its current value to the
// target value numerically, not by the shortest way: from 0 to 180 turns
// counter-clockwise by 180, from 0 to -270 clockwise by 270, from 350 to 10
// back through 340 degrees.
Tween Rotate(GameObject& target, float localDegrees, float duration);
// Fades the alpha of a graphic or of a canvas group.
Tween Fade(Graphic& target, float alpha, float duration);
Tween Fade(CanvasGroup& target, float alpha, float duration);
// Animates any value from what the getter returns (when the tween starts) to
// end through the setter; bound to the target object's lifetime.
Tween To(GameObject& target, std::function<float()> getter, std::function<void(float)> setter, float end,
         float duration);
Tween To(GameObject& target, std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end,
         float duration);
Tween To(GameObject& target, std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end,
         float duration);
Tween To(GameObject& target, std::function<Color()> getter, std::function<void(Color)> setter, Color end,
         float duration);

// A new empty sequence (an empty sequence completes on its first update).
Engine::Sequence Sequence();
// Calls the function after that many seconds of game time: a sequence of an
// interval and a callback.
Engine::Sequence DelayedCall(float seconds, std::function<void()> callback);

// Advances every running tween by the frame's game seconds (or real seconds,
// for unscaled tweens). Called once per frame by the frame loop, after the
// tasks and before the deferred destroys. Callbacks run inside it; they may
// start and stop any tween, the running one included.
void Update(float gameDelta, float realDelta);
// Stops every tween; no callbacks run.
void StopAll();
// Stops every tween that animates the object (and the sequences bound to it
// with SetTarget); no callbacks run. A step of a sequence that animates the
// object stops writing; the rest of its sequence goes on.
void StopTweensOf(const GameObject& target);
// The number of running tweens (each sequence counts once).
int ActiveCount();
// While on, every tween and sequence jumps to its end at its next update (an
// endless one to the end of its current loop) and runs its callbacks there,
// so that everything ends as after the motion, without the motion.
void SetInstant(bool instant);
bool IsInstant();

}  // namespace Tweens

}  // namespace Engine
