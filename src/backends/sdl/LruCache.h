#pragma once
// A least-recently-used cache bounded by a number of entries and a total cost
// (bytes of texture memory, say). Finding an entry makes it the most recent;
// inserting evicts the least recent entries until both bounds hold again.
// Large entries (of at least a given cost) may also be held to a share of
// the total of their own: inserting one evicts the least recent large ones
// first, so that a few large pictures cannot push out all the small ones.
// Room can be made ahead of a large entry, so that the old ones are gone
// before the new one is made, and entries not used for a while can be let go.
#include <cstddef>
#include <iterator>
#include <list>
#include <map>
#include <utility>

namespace Engine::Sdl {

template <class Key, class Value>
class LruCache {
 public:
  LruCache(std::size_t maxEntries, std::size_t maxCost) : LruCache(maxEntries, maxCost, maxCost, maxCost) {}
  LruCache(std::size_t maxEntries, std::size_t maxCost, std::size_t largeEntryCost, std::size_t maxLargeCost)
      : maxEntries_(maxEntries),
        maxCost_(maxCost),
        largeEntryCost_(largeEntryCost),
        maxLargeCost_(maxLargeCost) {}
  LruCache(const LruCache&) = delete;
  LruCache& operator=(const LruCache&) = delete;

  // The cached value, now the most recently used; nullptr when absent.
  Value* Find(const Key& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    order_.splice(order_.begin(), order_, it->second);
    it->second->used = clock_;
    return &it->second->value;
  }

  // Stores a value (replacing one under the same key) and returns it. The
  // new entry itself is never evicted, even when it alone exceeds the cost.
  // Whether the key is held, without making it the most recent.
  bool Contains(const Key& key) const { return index_.count(key) != 0; }
  Value& Insert(const Key& key, Value value, std::size_t cost) {
    ++insertions_;
    Erase(key);
    order_.push_front(Entry{key, std::move(value), cost, clock_});
    index_.emplace(key, order_.begin());
    cost_ += cost;
    if (Large(cost)) {
      largeCost_ += cost;
      // The least recent large entries, from the back, until the large ones fit their share.
      for (auto it = std::prev(order_.end()); largeCost_ > maxLargeCost_ && it != order_.begin();) {
        const auto at = it--;
        if (Large(at->cost)) Remove(at);
      }
    }
    while (order_.size() > 1 && (order_.size() > maxEntries_ || cost_ > maxCost_))
      Remove(std::prev(order_.end()));
    return order_.front().value;
  }

  // Evicts the least recent entries until one of that cost would fit
  // beside the rest (all of them, for one over the whole bound).
  void MakeRoom(std::size_t cost) {
    // As Insert does: the large ones within their share first.
    if (Large(cost))
      for (auto it = order_.end(); largeCost_ + cost > maxLargeCost_ && it != order_.begin();) {
        const auto at = --it;
        if (Large(at->cost)) it = Remove(at);
      }
    while (!order_.empty() && (order_.size() >= maxEntries_ || cost_ + cost > maxCost_))
      Remove(std::prev(order_.end()));
  }

  // The time that Find and Insert note an entry as used at (a frame's number, say).
  void SetClock(long long now) { clock_ = now; }
  // Evicts the entries last used before that time.
  void EvictUnusedSince(long long time) {
    while (!order_.empty() && order_.back().used < time) Remove(std::prev(order_.end()));
  }

  void Erase(const Key& key) {
    auto it = index_.find(key);
    if (it != index_.end()) Remove(it->second);
  }

  void Clear() {
    removals_ += order_.size();
    index_.clear();
    order_.clear();
    cost_ = 0;
    largeCost_ = 0;
  }

  std::size_t size() const { return order_.size(); }
  std::size_t cost() const { return cost_; }
  // How many entries have come in, and gone (pushed out, erased, replaced or
  // cleared), since the cache was made: an entry, once in, never changes.
  std::size_t insertions() const { return insertions_; }
  std::size_t removals() const { return removals_; }

 private:
  struct Entry {
    Key key;
    Value value;
    std::size_t cost;
    long long used;
  };
  using Position = typename std::list<Entry>::iterator;
  bool Large(std::size_t cost) const { return cost >= largeEntryCost_; }
  // Returns the entry after it.
  Position Remove(Position at) {
    ++removals_;
    cost_ -= at->cost;
    if (Large(at->cost)) largeCost_ -= at->cost;
    index_.erase(at->key);
    return order_.erase(at);
  }

  std::size_t maxEntries_;
  std::size_t maxCost_;
  std::size_t largeEntryCost_;
  std::size_t maxLargeCost_;
  std::size_t cost_ = 0;
  std::size_t largeCost_ = 0;
  std::size_t insertions_ = 0, removals_ = 0;
  long long clock_ = 0;
  std::list<Entry> order_;  // most recent first
  std::map<Key, typename std::list<Entry>::iterator> index_;
};

}  // namespace Engine::Sdl
