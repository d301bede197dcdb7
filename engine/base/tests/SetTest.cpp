// Sets: growth and its limit, walks, the set relations and ranks, member
// copies and the renumbering rotation, and NULL or out-of-range queries.
#include "engine/base/Set.h"

#include "MessageRecorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Builds small sets from member lists, applies one operation and compares the members read back,
// along with the capacity where growth matters. MakeSet fills a set through AddToSet, and
// MembersOf reads it by walking with GetNextMember, so a change to either of these shows up in
// many tests at once. The deleter hands each set to DeallocSet when its UniqueSet leaves scope.
// Tests that provoke an error message create a MessageRecorder before the call and compare its
// texts afterwards.
struct SetDeleter {
  void operator()(Set_s *Set) const { DeallocSet(&Set); }
};
using UniqueSet = std::unique_ptr<Set_s, SetDeleter>;
using Members = std::vector<int32_t>;

// A refused member is reported by EXPECT and the set is still returned. ASSERT cannot be used
// here, because it leaves the function with a plain return and this one returns a value.
UniqueSet MakeSet(const Members &members) {
  UniqueSet set(AllocSet(false));
  for (int32_t m : members)
    EXPECT_TRUE(AddToSet(set.get(), m, false)) << m;
  return set;
}

// BAD_SET_VALUE both starts the walk and marks its end. The members come out in ascending order,
// so expected lists must be written in that order too.
Members MembersOf(const Set_s *set) {
  Members members;
  for (int32_t m = GetNextMember(set, BAD_SET_VALUE); m != BAD_SET_VALUE; m = GetNextMember(set, m))
    members.push_back(m);
  return members;
}

TEST(SetTest, NewSetIsEmptyWithOneWord) {
  UniqueSet set(AllocSet(true));
  ASSERT_TRUE(set);
  // Size counts bits, not bytes or members: one 32-bit word holds the numbers 0 to 31.
  EXPECT_EQ(set->Size, 32);
  EXPECT_TRUE(IsEmpty(set.get()));
  EXPECT_EQ(MemberCount(set.get()), 0);
}

TEST(SetTest, AddingGrowsByDoublingUpTo32704) {
  struct Case {
    Members Before;
    int32_t Member;
    int32_t Size;
  };
  // Member 31 still fits 32 bits, while 32 needs a second word. For 5000 the size doubles from 64
  // through 4096 to 8192. For 32699 doubling would end at 32768, but the size stops at 32704,
  // which is the limit of 32700 rounded up to whole words.
  const Case cases[] = {
      {{}, 31, 32}, {{}, 32, 64}, {{63}, 100, 128}, {{}, 32699, 32704}, {{5, 40}, 5000, 8192},
  };
  for (const Case &c : cases) {
    UniqueSet set = MakeSet(c.Before);
    ASSERT_TRUE(AddToSet(set.get(), c.Member, true)) << c.Member;
    EXPECT_EQ(set->Size, c.Size) << c.Member;
    Members expected = c.Before;
    // Appending gives the expected order only because each case adds a member larger than those
    // already there.
    expected.push_back(c.Member);
    EXPECT_EQ(MembersOf(set.get()), expected) << c.Member;
  }
}

TEST(SetTest, ExpandFailuresReportOnlyWhenAskedAndKeepTheSet) {
  struct Case {
    bool NullSet;
    int32_t NumBits;
    const char *Message;
  };
  // 32701 bits is one more than the limit. The second case has both faults, a null set and too
  // many bits, and expects the overflow message, so the size is judged before the set.
  const Case cases[] = {
      {false, 32701, "Internal set overflow"},
      {true, 32701, "Internal set overflow"},
      {true, 10, "Null set expand"},
  };
  for (const Case &c : cases) {
    for (bool showErr : {true, false}) {
      // A recorder for each pass keeps the messages of one pass out of the next comparison.
      MessageRecorder boxes;
      UniqueSet set = MakeSet({5, 40});
      Set_pa target = c.NullSet ? nullptr : set.get();
      EXPECT_FALSE(ExpandSet(target, c.NumBits, showErr)) << c.Message;
      EXPECT_EQ(boxes.Texts(),
                showErr ? std::vector<std::string>{c.Message} : std::vector<std::string>{});
      // Member 40 had already taken the set to 64 bits; a refused expansion must change neither
      // the size nor the members.
      EXPECT_EQ(set->Size, 64);
      EXPECT_EQ(MembersOf(set.get()), (Members{5, 40}));
    }
  }
}

TEST(SetTest, Member32700IsBeyondTheLimit) {
  MessageRecorder boxes;
  UniqueSet set = MakeSet({});
  // Member 32700 would need 32701 bits. The refusal comes before any growth, so the set keeps its
  // single word.
  EXPECT_FALSE(AddToSet(set.get(), MaxSetSize, true));
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Internal set overflow"});
  EXPECT_EQ(set->Size, 32);
  EXPECT_TRUE(IsEmpty(set.get()));

  EXPECT_TRUE(AddToSet(set.get(), MaxSetSize - 1, true));
  EXPECT_EQ(set->Size, 32704);
  // The set already has its largest capacity, 32704 bits, and a request for 32768 is still
  // refused.
  EXPECT_FALSE(ExpandSet(set.get(), 32768, false));
  EXPECT_EQ(set->Size, 32704);
}

TEST(SetTest, TheLargestMemberCopiesIntoAnEmptySet) {
  MessageRecorder boxes;
  UniqueSet full = MakeSet({0, MaxSetSize - 1});
  UniqueSet copy = MakeSet({7});
  // The destination starts with one word and must grow to the full 32704 bits; the empty recorder
  // at the end shows that this raises no overflow message.
  EXPECT_TRUE(CopySet(copy.get(), full.get(), true));
  EXPECT_EQ(MembersOf(copy.get()), (Members{0, MaxSetSize - 1}));
  // Back into the big set: the members beyond the copy's go.
  UniqueSet small = MakeSet({3});
  EXPECT_TRUE(CopySet(full.get(), small.get(), true));
  EXPECT_EQ(MembersOf(full.get()), Members{3});
  EXPECT_TRUE(boxes.Texts().empty());
}

TEST(SetTest, WalksUpAndDownSkippingEmptyWords) {
  // 3 lies in the first word and 40 in the second, so both walks have to cross a word boundary.
  UniqueSet set = MakeSet({3, 40});
  Set_pa s = set.get();
  EXPECT_EQ(GetNextMember(s, BAD_SET_VALUE), 3);
  EXPECT_EQ(GetNextMember(s, 3), 40);
  EXPECT_EQ(GetNextMember(s, 40), BAD_SET_VALUE);
  EXPECT_EQ(GetNextMember(s, 63), BAD_SET_VALUE); // Member + 1 reaches Size

  // Walking down, BAD_SET_VALUE means to start above the largest member.
  EXPECT_EQ(GetPrevMember(s, BAD_SET_VALUE), 40);
  EXPECT_EQ(GetPrevMember(s, 40), 3);
  EXPECT_EQ(GetPrevMember(s, 3), BAD_SET_VALUE);
  EXPECT_EQ(GetPrevMember(s, 0), BAD_SET_VALUE);
  EXPECT_EQ(GetPrevMember(s, 5000), 40); // beyond the capacity

  // 31 and 32 are neighbours on either side of a word boundary, and between 32 and 4000 lie many
  // empty words that the walk has to pass in both directions.
  UniqueSet far = MakeSet({0, 31, 32, 4000});
  EXPECT_EQ(MembersOf(far.get()), (Members{0, 31, 32, 4000}));
  EXPECT_EQ(GetPrevMember(far.get(), 4000), 32);
  EXPECT_EQ(GetPrevMember(far.get(), 32), 31);
}

TEST(SetTest, HasGapsUnlessMembersRunFromZero) {
  // A gap is a number missing below the largest member. {1, 2} therefore has one at 0, and {33}
  // has a wholly empty first word, while an empty set has none.
  const std::pair<Members, bool> cases[] = {
      {{}, false},     {{0, 1, 2}, false}, {{1, 2}, true},        {{0, 2}, true},
      {{0, 40}, true}, {{33}, true},       {{0, 1, 2, 3}, false},
  };
  for (const auto &[members, gaps] : cases)
    EXPECT_EQ(SetHasGaps(MakeSet(members).get()), gaps) << ::testing::PrintToString(members);

  // 0 to 39 fills the first word and part of the second. Adding 41 leaves 40 out, a gap inside the
  // last word in use.
  Members run;
  for (int32_t m = 0; m < 40; ++m)
    run.push_back(m);
  EXPECT_FALSE(SetHasGaps(MakeSet(run).get()));
  run.push_back(41);
  EXPECT_TRUE(SetHasGaps(MakeSet(run).get()));
}

TEST(SetTest, EqualityIgnoresCapacity) {
  UniqueSet small = MakeSet({5});
  UniqueSet large = MakeSet({5});
  // The same single member, but 32 bits against 4096. Both argument orders are tried because
  // either set may be the longer one.
  ASSERT_TRUE(ExpandSet(large.get(), 4096, false));
  EXPECT_EQ(large->Size, 4096);
  EXPECT_TRUE(EqualSets(small.get(), large.get()));
  EXPECT_TRUE(EqualSets(large.get(), small.get()));

  // 4000 lies beyond the small set's last word, so the difference shows only if the extra words of
  // the larger set are examined too.
  AddToSet(large.get(), 4000, false);
  EXPECT_FALSE(EqualSets(small.get(), large.get()));
  EXPECT_FALSE(EqualSets(large.get(), small.get()));
  EXPECT_FALSE(EqualSets(small.get(), nullptr));
  // A null set equals nothing, not even another null set.
  EXPECT_FALSE(EqualSets(nullptr, nullptr));
}

TEST(SetTest, SubSets) {
  struct Case {
    Members A, B;
    bool Sub;
  };
  // {1000} in {1} has its member beyond the capacity of the second set, and must count as missing
  // there. The reverse case leaves extra words in the second set, which do not matter.
  const Case cases[] = {
      {{}, {1}, true},      {{1, 40}, {1, 40, 50}, true}, {{1, 40}, {1}, false},
      {{1000}, {1}, false}, {{1}, {1, 1000}, true},       {{}, {}, true},
  };
  for (const Case &c : cases)
    EXPECT_EQ(IsSubSet(MakeSet(c.A).get(), MakeSet(c.B).get()), c.Sub)
        << ::testing::PrintToString(c.A) << " in " << ::testing::PrintToString(c.B);
  UniqueSet one = MakeSet({1});
  // A null first set counts as empty and so lies in the other; a null second set cannot hold the
  // member 1.
  EXPECT_TRUE(IsSubSet(nullptr, one.get()));
  EXPECT_FALSE(IsSubSet(one.get(), nullptr));
}

TEST(SetTest, RanksOfMembers) {
  // Ranks count from 0. 70 is in the third word, so its rank 3 needs the counts of the words
  // before it.
  UniqueSet set = MakeSet({2, 5, 9, 70});
  const int32_t members[] = {2, 5, 9, 70};
  for (int32_t rank = 0; rank < 4; ++rank) {
    EXPECT_EQ(GetMemberPosition(set.get(), members[rank]), rank);
    EXPECT_EQ(GetMemberAtPosition(set.get(), rank), members[rank]);
  }
  // 4 is within the capacity but absent: the answer is -1, not the rank it would have had. Rank 4
  // is likewise one past the last of the four members.
  EXPECT_EQ(GetMemberPosition(set.get(), 4), -1);
  EXPECT_EQ(GetMemberPosition(set.get(), 5000), -1);
  EXPECT_EQ(GetMemberAtPosition(set.get(), 4), -1);
  EXPECT_EQ(GetMemberAtPosition(set.get(), -1), -1);

  UniqueSet three = MakeSet({2, 5, 9});
  EXPECT_EQ(GetMemberPosition(three.get(), 9), 2);
  EXPECT_EQ(GetMemberAtPosition(three.get(), 3), -1);
}

TEST(SetTest, CopySetGrowsOrClearsTheRest) {
  UniqueSet large = MakeSet({1, 100});
  UniqueSet small = MakeSet({3});
  // The destination keeps its 128 bits, so the words beyond the source's single word must be
  // cleared, or 100 would survive the copy.
  ASSERT_TRUE(CopySet(large.get(), small.get(), false));
  EXPECT_EQ(large->Size, 128);
  EXPECT_EQ(MembersOf(large.get()), Members{3});

  UniqueSet source = MakeSet({0, 100});
  UniqueSet dest = MakeSet({7});
  ASSERT_TRUE(CopySet(dest.get(), source.get(), false));
  EXPECT_EQ(dest->Size, 128);
  EXPECT_EQ(MembersOf(dest.get()), (Members{0, 100}));

  // Copying a set onto itself succeeds and must not clear its members on the way.
  EXPECT_TRUE(CopySet(dest.get(), dest.get(), false));
  EXPECT_EQ(MembersOf(dest.get()), (Members{0, 100}));
  EXPECT_FALSE(CopySet(nullptr, source.get(), false));
  EXPECT_FALSE(CopySet(dest.get(), nullptr, false));
}

TEST(SetTest, CopySetMemberAddsOrRemoves) {
  UniqueSet source = MakeSet({4});
  UniqueSet dest = MakeSet({7});
  // The destination's number takes the state of the source's number. 4 is in the source, so 50 is
  // added, which also makes the one-word destination grow.
  CopySetMember(dest.get(), 50, source.get(), 4);
  EXPECT_EQ(MembersOf(dest.get()), (Members{7, 50}));
  // 5 is not in the source, so 7 is removed.
  CopySetMember(dest.get(), 7, source.get(), 5);
  EXPECT_EQ(MembersOf(dest.get()), Members{50});
  // A null source holds nothing, so this too is a removal.
  CopySetMember(dest.get(), 50, nullptr, 4);
  EXPECT_TRUE(IsEmpty(dest.get()));
}

TEST(SetTest, ClearKeepsCapacity) {
  UniqueSet set = MakeSet({1, 100});
  ClearSet(set.get());
  EXPECT_TRUE(IsEmpty(set.get()));
  EXPECT_EQ(set->Size, 128);
  RemoveFromSet(set.get(), 100);
  EXPECT_TRUE(IsEmpty(set.get()));
}

// The block Start to End moves by Shift, and the numbers it passes over move to the other side of
// it. This is a rotation, so the count of members stays the same and numbers outside the range are
// untouched.
TEST(SetTest, ShiftRotatesABlockOfNumbers) {
  struct Case {
    Members Before;
    int32_t Start, End, Shift;
    Members After;
  };
  // In the second case 4 and 5 move to 2 and 3, while 2 and 3 move to 4 and 5: member 5 becomes 3
  // and member 2 becomes 4. In {0, 5, 100} the rotation covers only 0 to 4, so 5 and 100 stay.
  const Case cases[] = {
      // Zone 2 removed: zones 3..4 move down, the free number goes to the top.
      {{0, 1, 3, 4}, 3, 4, -1, {0, 1, 2, 3}},
      // The numbers passed over take the place left at the top.
      {{2, 5}, 4, 5, -2, {3, 4}},
      // A zone inserted at 1: zones 1..2 move up, the free number 3 comes down.
      {{0, 1, 2}, 1, 2, 1, {0, 2, 3}},
      {{1, 4}, 1, 1, 3, {3, 4}},
      {{0, 5, 100}, 0, 1, 3, {3, 5, 100}},
      {{0, 1}, 0, 1, 0, {0, 1}},
      // The members would leave the range of numbers: nothing changes.
      {{MaxSetSize - 1}, MaxSetSize - 1, MaxSetSize - 1, 1, {MaxSetSize - 1}},
      {{0, 1}, 0, 1, -1, {0, 1}},
  };
  for (const Case &c : cases) {
    UniqueSet set = MakeSet(c.Before);
    ShiftSetMembers(set.get(), c.Start, c.End, c.Shift);
    EXPECT_EQ(MembersOf(set.get()), c.After) << ::testing::PrintToString(c.Before) << " " << c.Start
                                             << ".." << c.End << " by " << c.Shift;
  }
}

TEST(SetTest, RemovingAZoneShiftsTheOnesAbove) {
  UniqueSet zones = MakeSet({0, 1, 2, 3, 4});
  // Zone 2 must be cleared before the shift, because the rotation carries its state up to 4. Left
  // in, it would reappear there as a member.
  RemoveFromSet(zones.get(), 2);
  ShiftSetMembers(zones.get(), 3, 4, -1);
  RemoveFromSet(zones.get(), 4);
  EXPECT_EQ(MembersOf(zones.get()), (Members{0, 1, 2, 3}));
}

TEST(SetTest, NullSetsAndOutOfRangeNumbersAreNotMembers) {
  EXPECT_FALSE(InSet(nullptr, 0));
  EXPECT_TRUE(IsEmpty(nullptr));
  EXPECT_FALSE(SetHasGaps(nullptr));
  EXPECT_EQ(MemberCount(nullptr), 0);
  EXPECT_EQ(GetNextMember(nullptr, BAD_SET_VALUE), BAD_SET_VALUE);
  EXPECT_EQ(GetPrevMember(nullptr, BAD_SET_VALUE), BAD_SET_VALUE);
  EXPECT_EQ(GetMemberPosition(nullptr, 0), -1);
  EXPECT_EQ(GetMemberAtPosition(nullptr, 0), -1);
  EXPECT_FALSE(AddToSet(nullptr, 1, true));
  RemoveFromSet(nullptr, 1);
  ClearSet(nullptr);
  ShiftSetMembers(nullptr, 0, 3, -1);
  // DeallocSet takes the address of the handle, and the handle itself may be null.
  Set_pa none = nullptr;
  DeallocSet(&none);

  // Numbers outside the capacity read as absent, and neither the refused add nor the removals make
  // the set grow.
  UniqueSet set = MakeSet({0});
  EXPECT_FALSE(InSet(set.get(), -1));
  EXPECT_FALSE(InSet(set.get(), 5000));
  EXPECT_FALSE(AddToSet(set.get(), -1, true));
  RemoveFromSet(set.get(), 5000);
  RemoveFromSet(set.get(), -3);
  EXPECT_EQ(MembersOf(set.get()), Members{0});
  EXPECT_EQ(set->Size, 32);
}

TEST(SetTest, DeallocClearsTheHandle) {
  // A raw handle is used because the deleter passes DeallocSet the address of its own copy, where
  // the clearing could not be seen.
  Set_pa set = AllocSet(false);
  AddToSet(set, 300, false);
  DeallocSet(&set);
  EXPECT_EQ(set, nullptr);
}

} // namespace
