// Sets of small non-negative numbers (zones, variables, XY maps) as bit arrays
// that grow on demand. Members are 0-based inside the engine; a walk over a
// set starts from BAD_SET_VALUE and ends when BAD_SET_VALUE comes back.
// Queries accept NULL sets and numbers outside the capacity.
#pragma once

#include "engine/ZynTypes.h"

#include <cstdint>

// The walk start and the "no member" answer.
constexpr int32_t BAD_SET_VALUE = -1;
// MaxSetSize (ZynTypes.h) is the largest member seen through the add-on
// interface (1-based); inside the engine the largest member is
// MaxSetSize - 1.

// Size is the capacity in bits, a multiple of 32 (32 after AllocSet, at most
// 32704). Member m is bit m % 32 of Data[m / 32], least significant first.
struct Set_s {
  int32_t Size;
  uint32_t *Data;
};
using Set_pa = Set_s *;

// An empty set of 32 bits; NULL (reporting "Out of memory for sets" when
// ShowErr) when it cannot be allocated.
Set_pa AllocSet(Boolean_t ShowErr);
// Frees the set and sets *Set to NULL; a NULL set is ignored.
void DeallocSet(Set_pa *Set);
// Makes room for the members 0 .. NumBits-1, doubling the capacity. Fails
// ("Internal set overflow") above MaxSetSize bits, for a NULL set ("Null set
// expand") and when out of memory ("Out of memory for sets"); messages only
// when ShowErr. A failed expansion leaves the set unchanged.
Boolean_t ExpandSet(Set_pa Set, int32_t NumBits, Boolean_t ShowErr);
// Dest gets Source's members, growing to Source's size when smaller.
Boolean_t CopySet(Set_pa Dest, const Set_s *Source, Boolean_t ShowErr);
// Removes all members; the capacity stays.
void ClearSet(Set_pa Set);
// Adds Member, growing the set to Member + 1 bits when needed. FALSE for a
// NULL set, a negative Member, or when the set cannot grow.
Boolean_t AddToSet(Set_pa Set, int32_t Member, Boolean_t ShowErr);
// Removes Member; members outside the capacity and NULL sets are ignored.
void RemoveFromSet(Set_pa Set, int32_t Member);

Boolean_t InSet(const Set_s *Set, int32_t Member);
// TRUE for a NULL set or a set without members.
Boolean_t IsEmpty(const Set_s *Set);
// FALSE when the members are exactly 0, 1, ..., n-1 (the empty set too).
Boolean_t SetHasGaps(const Set_s *Set);
int MemberCount(const Set_s *Set);
// The smallest member above Member (BAD_SET_VALUE gives the first member);
// BAD_SET_VALUE when there is none.
int32_t GetNextMember(const Set_s *Set, int32_t Member);
// The largest member below Member (BAD_SET_VALUE gives the last member);
// BAD_SET_VALUE when there is none.
int32_t GetPrevMember(const Set_s *Set, int32_t Member);
// Same members, whatever the capacities; FALSE when either set is NULL.
Boolean_t EqualSets(const Set_s *A, const Set_s *B);
// Every member of A is a member of B (TRUE when A is NULL or empty).
Boolean_t IsSubSet(const Set_s *A, const Set_s *B);
// The 0-based rank of Member among the members; -1 when it is not one.
int32_t GetMemberPosition(const Set_s *Set, int32_t Member);
// The member of 0-based rank Position; -1 when the set has fewer members.
int32_t GetMemberAtPosition(const Set_s *Set, int32_t Position);
// DestMember is in Dest exactly when SourceMember is in Source.
void CopySetMember(Set_pa Dest, int32_t DestMember, const Set_s *Source, int32_t SourceMember);
// Renumbers members after a block of numbers was removed or inserted, as a
// rotation of Start + Shift .. End (Shift < 0) or Start .. End + Shift
// (Shift > 0): the members of Start .. End move by Shift and the members
// they pass over take the place they left. The set is unchanged when the
// rotated members would fall outside 0 .. MaxSetSize-1 or memory runs out.
void ShiftSetMembers(Set_pa Set, int32_t Start, int32_t End, int32_t Shift);
