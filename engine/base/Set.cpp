// Sets as growable bit arrays. Walks skip whole zero words; growth doubles
// the capacity so that adding members in increasing order stays cheap. Every
// query treats a NULL set, a set without words and a number outside the
// capacity as "no such member".
#include "engine/base/Set.h"

#include "engine/base/ErrorReport.h"
#include "engine/base/RefRegistry.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

namespace {

// Stores members as bits of 32-bit words and reaches them through a few small helpers. WordCount
// is the gate: it turns a missing set or array into zero words, so loops over words do not run and
// capacity checks fail without separate NULL tests. AddToSet grows through ExpandSet, which takes
// its new capacity from GrownSize and zeroes the added words, since a stray bit there would count
// as a member. ShiftSetMembers builds its result in a temporary set and hands it back through
// CopySet.
constexpr int32_t BitsPerWord = 32;
constexpr uint32_t AllBits = ~0u;

// Number of words a query may read; 0 for a missing set or word array.
int32_t WordCount(const Set_s *Set) {
  if (!Set || !Set->Data || Set->Size <= 0)
    return 0;
  return Set->Size / BitsPerWord;
}

int32_t BitCapacity(const Set_s *Set) {
  return WordCount(Set) * BitsPerWord;
}

// Words past the capacity read as 0, which lets sets of different capacities be compared word by
// word.
uint32_t WordOf(const Set_s *Set, int32_t Index) {
  return Index < WordCount(Set) ? Set->Data[Index] : 0;
}

uint32_t BitMask(int32_t Member) {
  return 1u << (Member % BitsPerWord);
}

void ReportIf(Boolean_t ShowErr, const char *Message) {
  if (ShowErr)
    ReportError(Message);
}

// The capacity that holds NumBits members: doubled from the current one, cut
// to MaxSetSize and rounded up to whole words (so at most 32704).
int32_t GrownSize(int32_t Size, int32_t NumBits) {
  // Starting from at least one word matters, because doubling 0 would never end. For Size 32 and
  // NumBits 100 the steps are 64, 128. The caller has already refused NumBits above MaxSetSize, so
  // the cut still leaves enough room.
  int64_t size = std::max(Size, BitsPerWord);
  while (size < NumBits)
    size *= 2;
  size = std::min<int64_t>(size, MaxSetSize);
  return static_cast<int32_t>((size + BitsPerWord - 1) / BitsPerWord * BitsPerWord);
}

// The member of 0-based rank Rank among the set bits of Word.
int32_t NthBit(uint32_t Word, int32_t Rank) {
  // Each step clears the lowest set bit. For word 0b10110 and rank 1, one step leaves 0b10100,
  // whose lowest bit is 2. Rank must be below the word's bit count.
  for (int32_t i = 0; i < Rank; ++i)
    Word &= Word - 1;
  return std::countr_zero(Word);
}

// Where the rotation of ShiftSetMembers sends Member.
int64_t RotatedMember(int64_t Member, int64_t Start, int64_t End, int64_t Shift) {
  // With Start 5, End 7 and Shift -2, the block 5, 6, 7 goes to 3, 4, 5, and the passed-over 3, 4
  // go up by the block length 3 to 6, 7. The 64-bit arithmetic keeps extreme arguments from
  // overflowing.
  int64_t blockLength = End - Start + 1;
  if (Member >= Start && Member <= End)
    return Member + Shift;
  if (Shift < 0 && Member >= Start + Shift && Member < Start)
    return Member + blockLength;
  if (Shift > 0 && Member > End && Member <= End + Shift)
    return Member - blockLength;
  return Member;
}

} // namespace

Set_pa AllocSet(Boolean_t ShowErr) {
  auto *set = static_cast<Set_pa>(std::malloc(sizeof(Set_s)));
  auto *data = static_cast<uint32_t *>(std::calloc(1, sizeof(uint32_t)));
  // Either allocation may have failed alone; free ignores NULL, so one path cleans up both cases.
  if (!set || !data) {
    std::free(set);
    std::free(data);
    ReportIf(ShowErr, "Out of memory for sets");
    return nullptr;
  }
  set->Size = BitsPerWord;
  set->Data = data;
  RegisterRef(RefKind_Set, set);
  return set;
}

void DeallocSet(Set_pa *Set) {
  if (!Set || !*Set)
    return;
  // Unregistered while the pointer is still valid, matching the registration in AllocSet.
  UnregisterRef(RefKind_Set, *Set);
  std::free((*Set)->Data);
  std::free(*Set);
  *Set = nullptr;
}

Boolean_t ExpandSet(Set_pa Set, int32_t NumBits, Boolean_t ShowErr) {
  if (NumBits > MaxSetSize) {
    ReportIf(ShowErr, "Internal set overflow");
    return false;
  }
  if (!Set) {
    ReportIf(ShowErr, "Null set expand");
    return false;
  }
  if (Set->Data && Set->Size >= NumBits)
    return true;

  // Without an array the recorded Size means nothing, so growth starts from scratch.
  int32_t newSize = GrownSize(Set->Data ? Set->Size : 0, NumBits);
  int32_t oldWords = WordCount(Set);
  int32_t newWords = newSize / BitsPerWord;
  auto *data = static_cast<uint32_t *>(std::malloc(newWords * sizeof(uint32_t)));
  if (!data) {
    ReportIf(ShowErr, "Out of memory for sets");
    return false;
  }
  if (oldWords > 0)
    std::memcpy(data, Set->Data, oldWords * sizeof(uint32_t));
  // malloc leaves the new words undefined. Growing from 32 to 128 bits copies one word and clears
  // three.
  std::memset(data + oldWords, 0, (newWords - oldWords) * sizeof(uint32_t));
  std::free(Set->Data);
  Set->Data = data;
  Set->Size = newSize;
  return true;
}

Boolean_t CopySet(Set_pa Dest, const Set_s *Source, Boolean_t ShowErr) {
  if (!Dest || !Dest->Data || !Source || !Source->Data)
    return false;
  // Dest grows to the members, not to the source's capacity: a set that
  // holds member MaxSetSize - 1 has more bits than MaxSetSize.
  const int32_t last = GetPrevMember(Source, BAD_SET_VALUE);
  if (last != BAD_SET_VALUE && !ExpandSet(Dest, last + 1, ShowErr))
    return false;
  // Source words beyond Dest's capacity hold no members, since Dest already reaches the last one.
  // If Source has 128 bits and its last member is 40, a 32-bit Dest grows to 64 and two words are
  // copied.
  const int32_t words = std::min(WordCount(Source), WordCount(Dest));
  if (words > 0)
    std::memmove(Dest->Data, Source->Data, words * sizeof(uint32_t));
  // Dest may be the larger set; its old members above the copied words must go.
  std::memset(Dest->Data + words, 0, (WordCount(Dest) - words) * sizeof(uint32_t));
  return true;
}

void ClearSet(Set_pa Set) {
  if (WordCount(Set) > 0)
    std::memset(Set->Data, 0, WordCount(Set) * sizeof(uint32_t));
}

Boolean_t AddToSet(Set_pa Set, int32_t Member, Boolean_t ShowErr) {
  if (!Set || Member < 0)
    return false;
  // A set without an array has capacity 0, so it also takes this path and gets its first words
  // here.
  if (Member >= BitCapacity(Set) && !ExpandSet(Set, Member + 1, ShowErr))
    return false;
  // Member 37 is bit 5 of word 1.
  Set->Data[Member / BitsPerWord] |= BitMask(Member);
  return true;
}

void RemoveFromSet(Set_pa Set, int32_t Member) {
  if (Member < 0 || Member >= BitCapacity(Set))
    return;
  Set->Data[Member / BitsPerWord] &= ~BitMask(Member);
}

Boolean_t InSet(const Set_s *Set, int32_t Member) {
  if (Member < 0 || Member >= BitCapacity(Set))
    return false;
  return (Set->Data[Member / BitsPerWord] & BitMask(Member)) != 0;
}

Boolean_t IsEmpty(const Set_s *Set) {
  for (int32_t w = 0; w < WordCount(Set); ++w)
    if (Set->Data[w])
      return false;
  return true;
}

Boolean_t SetHasGaps(const Set_s *Set) {
  int32_t words = WordCount(Set);
  int32_t w = 0;
  while (w < words && Set->Data[w] == AllBits)
    ++w;
  if (w == words)
    return false;
  // The first word that is not full must hold a run of low bits only...
  uint32_t partial = Set->Data[w];
  // Adding 1 to a run of low bits carries past it: 0b0111 & 0b1000 is 0, but 0b0101 & 0b0110
  // leaves 0b0100, a gap. An empty word gives 0 as well.
  if ((partial & (partial + 1)) != 0)
    return true;
  // ... and every later word must be empty.
  for (++w; w < words; ++w)
    if (Set->Data[w])
      return true;
  return false;
}

int MemberCount(const Set_s *Set) {
  int count = 0;
  for (int32_t w = 0; w < WordCount(Set); ++w)
    count += std::popcount(Set->Data[w]);
  return count;
}

int32_t GetNextMember(const Set_s *Set, int32_t Member) {
  // Anything below BAD_SET_VALUE also starts the walk at 0; the sum is 64-bit so that the largest
  // int32_t does not wrap.
  int64_t next = static_cast<int64_t>(std::max(Member, BAD_SET_VALUE)) + 1;
  if (next >= BitCapacity(Set))
    return BAD_SET_VALUE;
  auto start = static_cast<int32_t>(next);
  int32_t w = start / BitsPerWord;
  // Drops the bits below the starting one. After member 36 the search starts at 37, so bits 0 to 4
  // of word 1 are masked off.
  uint32_t word = Set->Data[w] & (AllBits << (start % BitsPerWord));
  while (word == 0) {
    if (++w == WordCount(Set))
      return BAD_SET_VALUE;
    word = Set->Data[w];
  }
  return w * BitsPerWord + std::countr_zero(word);
}

int32_t GetPrevMember(const Set_s *Set, int32_t Member) {
  // Unlike GetNextMember, a number below BAD_SET_VALUE finds nothing here instead of starting a
  // walk.
  if (Member < BAD_SET_VALUE)
    return BAD_SET_VALUE;
  int32_t start = BitCapacity(Set) - 1;
  // A Member beyond the capacity is cut to the last bit; Member 0 gives -1, which the next test
  // ends.
  if (Member != BAD_SET_VALUE)
    start = std::min(Member - 1, start);
  if (start < 0)
    return BAD_SET_VALUE;
  int32_t w = start / BitsPerWord;
  // Keeps bits 0 up to the starting one: for start 37 the shift is 26, leaving bits 0 to 5.
  uint32_t word = Set->Data[w] & (AllBits >> (BitsPerWord - 1 - start % BitsPerWord));
  while (word == 0) {
    if (--w < 0)
      return BAD_SET_VALUE;
    word = Set->Data[w];
  }
  return w * BitsPerWord + (BitsPerWord - 1 - std::countl_zero(word));
}

Boolean_t EqualSets(const Set_s *A, const Set_s *B) {
  if (!A || !B)
    return false;
  // Walks the longer of the two, so a member in its extra words makes the sets differ while mere
  // spare capacity does not.
  int32_t words = std::max(WordCount(A), WordCount(B));
  for (int32_t w = 0; w < words; ++w)
    if (WordOf(A, w) != WordOf(B, w))
      return false;
  return true;
}

Boolean_t IsSubSet(const Set_s *A, const Set_s *B) {
  // Only A's words need checking, as extra members of B do not matter. A NULL B reads as zeros, so
  // only an empty A passes.
  for (int32_t w = 0; w < WordCount(A); ++w)
    if ((A->Data[w] & ~WordOf(B, w)) != 0)
      return false;
  return true;
}

int32_t GetMemberPosition(const Set_s *Set, int32_t Member) {
  if (!InSet(Set, Member))
    return -1;
  int32_t w = Member / BitsPerWord;
  int32_t position = 0;
  for (int32_t i = 0; i < w; ++i)
    position += std::popcount(Set->Data[i]);
  // The mask minus 1 selects the bits below Member. In {3, 10, 40}, member 40 has two members in
  // word 0 and none below it in word 1, so its rank is 2.
  return position + std::popcount(Set->Data[w] & (BitMask(Member) - 1));
}

int32_t GetMemberAtPosition(const Set_s *Set, int32_t Position) {
  if (Position < 0)
    return -1;
  for (int32_t w = 0; w < WordCount(Set); ++w) {
    int32_t inWord = std::popcount(Set->Data[w]);
    if (Position < inWord)
      return w * BitsPerWord + NthBit(Set->Data[w], Position);
    // Position becomes the rank within the remaining words. In {3, 10, 40}, position 2 drops to 0
    // after word 0, and word 1 yields 32 + 8 = 40.
    Position -= inWord;
  }
  return -1;
}

void CopySetMember(Set_pa Dest, int32_t DestMember, const Set_s *Source, int32_t SourceMember) {
  if (InSet(Source, SourceMember))
    AddToSet(Dest, DestMember, false);
  else
    RemoveFromSet(Dest, DestMember);
}

void ShiftSetMembers(Set_pa Set, int32_t Start, int32_t End, int32_t Shift) {
  if (IsEmpty(Set) || Shift == 0 || End < Start)
    return;
  // Moving bits in place would let the walk meet members it had already moved, so the results go
  // to a separate set.
  Set_pa rotated = AllocSet(false);
  if (!rotated)
    return;
  Boolean_t ok = ExpandSet(rotated, Set->Size, false);
  for (int32_t m = GetNextMember(Set, BAD_SET_VALUE); ok && m != BAD_SET_VALUE;
       m = GetNextMember(Set, m)) {
    int64_t target = RotatedMember(m, Start, End, Shift);
    // One target out of range stops the walk, and the partial result is then discarded instead of
    // copied.
    ok = target >= 0 && target < MaxSetSize &&
         AddToSet(rotated, static_cast<int32_t>(target), false);
  }
  if (ok)
    CopySet(Set, rotated, false);
  DeallocSet(&rotated);
}
