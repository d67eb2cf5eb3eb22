// A first-in first-out list of records with a fixed capacity: a record pushed onto a full ring
// takes the place of the oldest one. Pushing and dropping never move the records already held,
// so a ring that stays full costs the same per record as an empty one.
//
//   RecordRing ring(940);
//   if (!ring.PushBack(line)) ++lost;   // false: the oldest record made room
//   for (const common::Record80& r : ring) ...   // oldest first
#pragma once

#include <cstddef>
#include <iterator>
#include <vector>

#include "common/fixed_text.h"

namespace station {

class RecordRing {
 public:
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = common::Record80;
    using difference_type = std::ptrdiff_t;
    using pointer = const common::Record80*;
    using reference = const common::Record80&;

    Iterator() = default;
    Iterator(const RecordRing* ring, std::size_t pos) : ring_(ring), pos_(pos) {}
    reference operator*() const { return (*ring_)[pos_]; }
    pointer operator->() const { return &(*ring_)[pos_]; }
    Iterator& operator++() {
      ++pos_;
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++pos_;
      return before;
    }
    bool operator==(const Iterator& other) const = default;

   private:
    const RecordRing* ring_ = nullptr;
    std::size_t pos_ = 0;
  };

  explicit RecordRing(std::size_t capacity) : capacity_(capacity) {}

  // Appends a record; on a full ring the oldest one is dropped first and false is returned.
  bool PushBack(const common::Record80& record) {
    if (capacity_ == 0) return false;
    if (size_ < capacity_) {
      if (slots_.size() < capacity_) {
        slots_.push_back(record);
      } else {
        slots_[Slot(size_)] = record;
      }
      ++size_;
      return true;
    }
    slots_[first_] = record;
    first_ = (first_ + 1) % capacity_;
    return false;
  }

  void Clear() {
    first_ = 0;
    size_ = 0;
  }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  std::size_t capacity() const { return capacity_; }
  // The i-th oldest record; i must be below size().
  const common::Record80& operator[](std::size_t i) const { return slots_[Slot(i)]; }
  Iterator begin() const { return {this, 0}; }
  Iterator end() const { return {this, size_}; }

 private:
  std::size_t Slot(std::size_t i) const { return (first_ + i) % capacity_; }

  std::size_t capacity_;
  std::vector<common::Record80> slots_;  // grows up to the capacity, then reused in place
  std::size_t first_ = 0;                // slot of the oldest record
  std::size_t size_ = 0;
};

}  // namespace station
