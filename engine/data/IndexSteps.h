// Index ranges as zone styles, macros and add-ons store them, and the one way
// every walk over the indices of a range is made (IndexSteps). Normalising a
// stored range against a zone and the plane and cell conventions built on it
// are in IndexRange.h.
#pragma once

#include <cstdint>
#include <iterator>

// A 0-based index range {Start, End, Skip}, inclusive.
struct IndexRange_t {
  int32_t Start;
  int32_t End;
  int32_t Skip;
};

// ---- Walking a range ----------------------------------------------------------
//
// Every walk over the indices of a range goes through IndexSteps:
//
//   for (int32_t i : IndexSteps(Range))   // a normalised range
//   for (int32_t n : IndexSteps(0, Count - 1, Skip))
//
// The position is kept in 64 bits, so a step as large as an int32 holds
// (a skip from a macro, a file or an add-on) ends the walk after the last
// index instead of wrapping round to a negative one.

// Whether a walk ends on its last index even when the steps miss it.
enum class IndexWalkEnd {
  Stepped,    // First, First + Step, ... while not past Last
  ThroughLast // the same, then Last when the steps did not land on it
};

class IndexSteps {
public:
  // First..Last by Step (a step below 1 counts as 1); nothing when Last is
  // below First.
  IndexSteps(int32_t First, int32_t Last, int32_t Step, IndexWalkEnd End = IndexWalkEnd::Stepped)
      : IndexSteps(SignedStep{}, First, Last, Step < 1 ? 1 : Step, End) {}
  // A range normalised by NormalizeIndexRange: Start..End by Skip.
  explicit IndexSteps(const IndexRange_t &Range, IndexWalkEnd End = IndexWalkEnd::Stepped)
      : IndexSteps(Range.Start, Range.End, Range.Skip, End) {}
  // From First toward Last, upward or downward, every Skip-th index (a skip
  // below 1 counts as 1).
  static IndexSteps Toward(int32_t First, int32_t Last, int32_t Skip) {
    const int64_t step = Skip < 1 ? 1 : Skip;
    return IndexSteps(SignedStep{}, First, Last, Last < First ? -step : step,
                      IndexWalkEnd::Stepped);
  }

  // The number of indices the walk visits.
  int64_t Count() const {
    const int64_t span = Step > 0 ? Last - First : First - Last;
    const int64_t step = Step > 0 ? Step : -Step;
    if (span < 0)
      return 0;
    return span / step + 1 + (End == IndexWalkEnd::ThroughLast && span % step != 0 ? 1 : 0);
  }

  class Iterator {
  public:
    int32_t operator*() const { return static_cast<int32_t>(At); }
    Iterator &operator++() {
      const int64_t next = At + Step;
      At = End == IndexWalkEnd::ThroughLast && At != Last && Past(next) ? Last : next;
      return *this;
    }
    bool operator==(std::default_sentinel_t) const { return Past(At); }

  private:
    friend class IndexSteps;
    Iterator(int64_t At, int64_t Last, int64_t Step, IndexWalkEnd End)
        : At(At), Last(Last), Step(Step), End(End) {}
    bool Past(int64_t N) const { return Step > 0 ? N > Last : N < Last; }
    int64_t At, Last, Step;
    IndexWalkEnd End;
  };
  Iterator begin() const { return Iterator(First, Last, Step, End); }
  std::default_sentinel_t end() const { return std::default_sentinel; }

private:
  struct SignedStep {};
  IndexSteps(SignedStep, int64_t First, int64_t Last, int64_t Step, IndexWalkEnd End)
      : First(First), Last(Last), Step(Step), End(End) {}
  int64_t First, Last, Step; // Step is negative for a downward walk
  IndexWalkEnd End;
};
