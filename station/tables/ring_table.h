// A table of N entries addressed by index like an array, whose entries First..Last form a ring:
// moving them down one place to drop entry First (what a full list does for nearly every new
// station) advances an offset instead of copying the whole list. Every other index stays in its
// own slot (entry 0 and the scratch entries past Last).
//
//   RingTable<common::Record80, 97, 1, 94> list;
//   list[5] = record;          // index 5 as the list has always numbered it
//   list.ShiftDown(1, 94);     // entries 1..93 become 2..94, entry 94 keeps its own
//
// Indices mean what they meant for a plain array: only the slot behind an index moves, so every
// kept index, page window and backup reads the same entry as before. An index past N is no more
// checked than a plain array's.
#pragma once

#include <algorithm>
#include <array>
#include <compare>
#include <cstddef>
#include <iterator>

namespace station {

// Told of every slot handed out for writing (see call_index.h); a plain table is told nothing.
struct NoWatch {
  void Touch(std::size_t /*slot*/) {}
};

template <typename T, std::size_t N, std::size_t First, std::size_t Last, typename Watch = NoWatch>
class RingTable {
  static_assert(First <= Last && Last < N);
  static constexpr std::size_t kSpan = Last - First + 1;

 public:
  using value_type = T;

  // Walks the indices in order (not the slots), so range-for and algorithms see the table as
  // the array it replaces.
  template <typename Table, typename Value>
  class Iter {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = Value*;
    using reference = Value&;

    Iter() = default;
    Iter(Table* table, std::ptrdiff_t index) : table_(table), index_(index) {}
    reference operator*() const { return (*table_)[static_cast<std::size_t>(index_)]; }
    pointer operator->() const { return &**this; }
    reference operator[](difference_type n) const { return *(*this + n); }
    Iter& operator++() {
      ++index_;
      return *this;
    }
    Iter operator++(int) {
      Iter before = *this;
      ++index_;
      return before;
    }
    Iter& operator--() {
      --index_;
      return *this;
    }
    Iter operator--(int) {
      Iter before = *this;
      --index_;
      return before;
    }
    Iter& operator+=(difference_type n) {
      index_ += n;
      return *this;
    }
    Iter& operator-=(difference_type n) {
      index_ -= n;
      return *this;
    }
    friend Iter operator+(Iter it, difference_type n) { return it += n; }
    friend Iter operator+(difference_type n, Iter it) { return it += n; }
    friend Iter operator-(Iter it, difference_type n) { return it -= n; }
    friend difference_type operator-(const Iter& a, const Iter& b) { return a.index_ - b.index_; }
    friend bool operator==(const Iter& a, const Iter& b) { return a.index_ == b.index_; }
    friend auto operator<=>(const Iter& a, const Iter& b) { return a.index_ <=> b.index_; }

   private:
    Table* table_ = nullptr;
    std::ptrdiff_t index_ = 0;
  };
  using iterator = Iter<RingTable, T>;
  using const_iterator = Iter<const RingTable, const T>;

  static constexpr std::size_t size() { return N; }

  T& operator[](std::size_t i) {
    const std::size_t slot = Slot(i);
    watch_.Touch(slot);
    return slots_[slot];
  }
  const T& operator[](std::size_t i) const { return slots_[Slot(i)]; }

  iterator begin() { return {this, 0}; }
  iterator end() { return {this, static_cast<std::ptrdiff_t>(N)}; }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, static_cast<std::ptrdiff_t>(N)}; }

  // Entries k..last-1 take the values of entries k+1..last and entry `last` keeps its own, as a
  // block copy one place down would leave them. From First over the whole ring this is one
  // step of the offset and at most a few copies; anywhere else it copies entry by entry.
  void ShiftDown(std::size_t k, std::size_t last) {
    if (k >= last || last >= N) return;
    if (k == First && last >= Last) {
      const T arriving = (*this)[last > Last ? Last + 1 : Last];
      offset_ = offset_ + 1 == kSpan ? 0 : offset_ + 1;
      (*this)[Last] = arriving;
      for (std::size_t i = Last + 1; i < last; ++i) {
        watch_.Touch(i);
        slots_[i] = slots_[i + 1];
      }
      return;
    }
    for (std::size_t i = k; i < last; ++i) (*this)[i] = (*this)[i + 1];
  }

  // The first index of first..last (in index order) whose entry `pred` accepts; -1 if none.
  // The entries are walked as the runs of neighbouring slots they lie in, four at a time, so
  // `pred` (which must not change anything) may also be asked about entries past the match.
  template <typename Pred>
  int FirstIndex(std::size_t first, std::size_t last, Pred pred) const {
    if (last >= N) last = N - 1;
    for (std::size_t i = first; i <= last;) {
      const std::size_t slot = Slot(i);
      std::size_t run_last = last;
      if (i < First) {
        run_last = std::min(last, First - 1);
      } else if (i <= Last) {
        run_last = std::min({last, Last, i + (Last - slot)});
      }
      const T* entry = &slots_[slot];
      std::size_t j = i;
      // Four entries to a branch, then one by one from the four that hold the match.
      for (; j + 3 <= run_last; j += 4, entry += 4) {
        const int any = static_cast<int>(pred(entry[0])) | static_cast<int>(pred(entry[1])) |
                        static_cast<int>(pred(entry[2])) | static_cast<int>(pred(entry[3]));
        if (any != 0) break;
      }
      for (; j <= run_last; ++j, ++entry) {
        if (pred(*entry)) return static_cast<int>(j);
      }
      i = run_last + 1;
    }
    return -1;
  }

  // The same entries in the same order (whatever the offsets).
  friend bool operator==(const RingTable& a, const RingTable& b) {
    for (std::size_t i = 0; i < N; ++i) {
      if (!(a[i] == b[i])) return false;
    }
    return true;
  }

 protected:
  std::size_t Slot(std::size_t i) const {
    if (i - First >= kSpan) return i;  // below First (wrapping) or past Last: a fixed slot
    const std::size_t slot = i + offset_;
    return slot > Last ? slot - kSpan : slot;
  }
  // The index whose entry lies in `slot`.
  std::size_t IndexOfSlot(std::size_t slot) const {
    if (slot - First >= kSpan) return slot;
    return slot - First >= offset_ ? slot - offset_ : slot + kSpan - offset_;
  }

  std::array<T, N> slots_{};
  std::size_t offset_ = 0;  // how many times the ring has dropped entry First
  [[no_unique_address]] Watch watch_{};
};

}  // namespace station
