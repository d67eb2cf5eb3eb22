// Which slots of a record table hold which callsign (columns 1-9), so that finding a station
// is a bucket walk instead of a scan of every entry.
//
// Entries are written through many places (merges, adds, deletes, backups, commands), so the
// index does not try to see what is written: every slot handed out for writing is marked
// touched, and a touched slot is compared as it stands at each lookup. `Settle` files the
// touched slots under their callsigns again. It may run only where no reference to an entry
// is held across it (between received lines, between passes of the main loop): a write
// through a reference taken before it would not be seen. A table that is never settled is
// still found correctly, by comparing every touched slot.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "common/fixed_text.h"

namespace station {

// Columns 1-9 of a record as one comparable value: the first eight characters as one word and
// the ninth, so a lookup compares two numbers instead of two texts.
struct CallKey {
  CallKey() = default;
  explicit CallKey(std::string_view callsign) {
    if (callsign.size() >= 9) {  // a callsign cut from a record's columns 1-9: no padding
      std::memcpy(&head, callsign.data(), sizeof head);
      last = callsign[8];
      return;
    }
    char padded[9] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    for (std::size_t i = 0; i < callsign.size(); ++i) padded[i] = callsign[i];
    std::memcpy(&head, padded, sizeof head);
  }
  explicit CallKey(const common::Record80& record) {
    const char* columns = record.View().data();
    std::memcpy(&head, columns, sizeof head);
    last = columns[8];
  }
  // Without a branch on the first word: a scan then has one well-predicted branch an entry.
  bool operator==(const CallKey& other) const {
    return ((head ^ other.head) | static_cast<unsigned char>(last ^ other.last)) == 0;
  }
  std::size_t Bucket(std::size_t buckets) const {
    const std::uint64_t mixed = (head ^ static_cast<unsigned char>(last)) * 0x9E3779B97F4A7C15ULL;
    return static_cast<std::size_t>(mixed >> 32) & (buckets - 1);
  }

  std::uint64_t head = 0x2020202020202020ULL;  // eight blanks
  char last = ' ';
};

// The index of a table of N slots of records (the slots, not the indices a ring maps onto them).
template <std::size_t N>
class CallIndex {
  static constexpr std::size_t kBuckets = 256;
  static constexpr std::size_t kWords = (N + 63) / 64;
  using Link = std::int16_t;
  static_assert(N < 0x7fff);

 public:
  // Every slot starts touched: the first lookups compare them all, the first settle files them.
  CallIndex() {
    heads_.fill(-1);
    next_.fill(-1);
    for (std::size_t s = 0; s < N; ++s) Touch(s);
  }

  void Touch(std::size_t slot) { touched_[slot >> 6] |= std::uint64_t{1} << (slot & 63); }

  void Settle(const std::array<common::Record80, N>& slots) {
    for (std::size_t w = 0; w < kWords; ++w) {
      for (std::uint64_t bits = touched_[w]; bits != 0; bits &= bits - 1) {
        const std::size_t slot = w * 64 + static_cast<std::size_t>(std::countr_zero(bits));
        const CallKey now(slots[slot]);
        if (filed_[slot] && now == keys_[slot]) continue;
        if (filed_[slot]) Unfile(slot);
        keys_[slot] = now;
        File(slot);
      }
      touched_[w] = 0;
    }
  }

  // Calls visit(slot) for every slot that holds `key`: the filed ones under its bucket and the
  // touched ones that hold it now.
  template <typename Visit>
  void ForEachSlotWith(const std::array<common::Record80, N>& slots, const CallKey& key,
                       Visit visit) const {
    for (Link s = heads_[key.Bucket(kBuckets)]; s >= 0; s = next_[static_cast<std::size_t>(s)]) {
      const auto slot = static_cast<std::size_t>(s);
      if (!IsTouched(slot) && keys_[slot] == key) visit(slot);
    }
    for (std::size_t w = 0; w < kWords; ++w) {
      for (std::uint64_t bits = touched_[w]; bits != 0; bits &= bits - 1) {
        const std::size_t slot = w * 64 + static_cast<std::size_t>(std::countr_zero(bits));
        if (CallKey(slots[slot]) == key) visit(slot);
      }
    }
  }

 private:
  bool IsTouched(std::size_t slot) const { return (touched_[slot >> 6] >> (slot & 63) & 1U) != 0; }

  void File(std::size_t slot) {
    Link& head = heads_[keys_[slot].Bucket(kBuckets)];
    next_[slot] = head;
    head = static_cast<Link>(slot);
    filed_[slot] = true;
  }

  void Unfile(std::size_t slot) {
    Link* at = &heads_[keys_[slot].Bucket(kBuckets)];
    while (*at >= 0 && static_cast<std::size_t>(*at) != slot) {
      at = &next_[static_cast<std::size_t>(*at)];
    }
    if (*at >= 0) *at = next_[slot];
    next_[slot] = -1;
    filed_[slot] = false;
  }

  std::array<Link, kBuckets> heads_{};
  std::array<Link, N> next_{};
  std::array<CallKey, N> keys_{};
  std::array<bool, N> filed_{};
  std::array<std::uint64_t, kWords> touched_{};
};

}  // namespace station
