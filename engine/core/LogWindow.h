#pragma once
// LogWindow<T>: the most recent entries of a record that grows with play (a journal, a list of
// events sent), so memory stays bounded however long the game runs. It holds at most
// capacity() entries (the oldest is dropped when a new one would exceed it) and counts every
// entry ever added in total(), so readers can tell how many they missed:
//   - entry i of the window is entry total() - size() + i of the whole record;
//   - a reader that remembers total() can read what came since from the window (as long as
//     fewer than capacity() entries came).
// Clear() empties the window and restarts total() at 0. Reads look like a container's: size,
// operator[], front, back, begin/end (oldest first), and comparison with a vector of entries.
#include <cstddef>
#include <deque>
#include <vector>

namespace engine {

template <class T>
class LogWindow {
 public:
  using value_type = T;
  using const_iterator = typename std::deque<T>::const_iterator;
  using iterator = const_iterator;
  using size_type = size_t;

  // A capacity of 0 is taken as 1: the last entry is always there.
  explicit LogWindow(size_t capacity) : capacity_(capacity ? capacity : 1) {}

  void Add(T entry) {
    items_.push_back(std::move(entry));
    ++total_;
    while (items_.size() > capacity_) items_.pop_front();
  }
  void Clear() {
    items_.clear();
    total_ = 0;
  }
  // Shrinking drops the oldest entries at once.
  void SetCapacity(size_t capacity) {
    capacity_ = capacity ? capacity : 1;
    while (items_.size() > capacity_) items_.pop_front();
  }

  size_t capacity() const { return capacity_; }
  // Entries added since construction or the last Clear, including those the window dropped.
  size_t total() const { return total_; }
  // Entries added before the oldest one held (total() - size()).
  size_t dropped() const { return total_ - items_.size(); }

  size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  const T& operator[](size_t i) const { return items_[i]; }
  const T& front() const { return items_.front(); }
  const T& back() const { return items_.back(); }
  const_iterator begin() const { return items_.begin(); }
  const_iterator end() const { return items_.end(); }

  friend bool operator==(const LogWindow& a, const std::vector<T>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < b.size(); ++i)
      if (!(a[i] == b[i])) return false;
    return true;
  }

 private:
  std::deque<T> items_;
  size_t capacity_;
  size_t total_ = 0;
};

}  // namespace engine
