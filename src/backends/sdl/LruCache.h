#pragma once
// A least-recently-used cache bounded by a number of entries and a total cost
// (bytes of texture memory, say). Finding an entry makes it the most recent;
// inserting evicts the least recent entries until both bounds hold again.
#include <cstddef>
#include <list>
#include <map>
#include <utility>

namespace Engine::Sdl {

template <class Key, class Value>
class LruCache {
 public:
  LruCache(std::size_t maxEntries, std::size_t maxCost) : maxEntries_(maxEntries), maxCost_(maxCost) {}
  LruCache(const LruCache&) = delete;
  LruCache& operator=(const LruCache&) = delete;

  // The cached value, now the most recently used; nullptr when absent.
  Value* Find(const Key& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    order_.splice(order_.begin(), order_, it->second);
    return &it->second->value;
  }

  // Stores a value (replacing one under the same key) and returns it. The
  // new entry itself is never evicted, even when it alone exceeds the cost.
  // Whether the key is held, without making it the most recent.
  bool Contains(const Key& key) const { return index_.count(key) != 0; }
  Value& Insert(const Key& key, Value value, std::size_t cost) {
    Erase(key);
    order_.push_front(Entry{key, std::move(value), cost});
    index_.emplace(key, order_.begin());
    cost_ += cost;
    while (order_.size() > 1 && (order_.size() > maxEntries_ || cost_ > maxCost_)) {
      Entry& last = order_.back();
      cost_ -= last.cost;
      index_.erase(last.key);
      order_.pop_back();
    }
    return order_.front().value;
  }

  void Erase(const Key& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return;
    cost_ -= it->second->cost;
    order_.erase(it->second);
    index_.erase(it);
  }

  void Clear() {
    index_.clear();
    order_.clear();
    cost_ = 0;
  }

  std::size_t size() const { return order_.size(); }
  std::size_t cost() const { return cost_; }

 private:
  struct Entry {
    Key key;
    Value value;
    std::size_t cost;
  };
  std::size_t maxEntries_;
  std::size_t maxCost_;
  std::size_t cost_ = 0;
  std::list<Entry> order_;  // most recent first
  std::map<Key, typename std::list<Entry>::iterator> index_;
};

}  // namespace Engine::Sdl
