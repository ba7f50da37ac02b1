#pragma once
// The newest living object of a kind is the current one: a host makes one for
// a game and it stands in for the one before until it is destroyed. Used by
// the engine's Context and by the layers above for state of their own (the
// platform's clients, the game's settings). Objects may end in any order (a
// test keeps one game while it starts the next).
#include <atomic>

namespace Engine {

template <class T>
class ContextChain {
 public:
  ContextChain(const ContextChain&) = delete;
  ContextChain& operator=(const ContextChain&) = delete;

  // The newest living one, or nullptr. Threads that post to the main thread
  // read it too.
  static T* Newest() { return newest_.load(std::memory_order_acquire); }

 protected:
  ContextChain() : previous_(newest_.load()) { newest_.store(static_cast<T*>(this)); }
  // Not on the chain: the fallback a layer uses where no host made one.
  struct Unlinked {};
  explicit ContextChain(Unlinked) : previous_(nullptr), linked_(false) {}
  ~ContextChain() {
    if (!linked_) return;
    T* newest = newest_.load();
    if (newest == this) {
      newest_.store(previous_);
      return;
    }
    for (ContextChain* c = newest; c; c = c->previous_) {
      if (c->previous_ == this) {
        c->previous_ = previous_;
        return;
      }
    }
  }

  // The one that is current again when this one ends (if it is the newest).
  T* previous() const { return previous_; }

 private:
  T* previous_;
  bool linked_ = true;
  static inline std::atomic<T*> newest_{nullptr};
};

}  // namespace Engine
