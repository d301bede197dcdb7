// The census of the engine's service and hook tables. A lower layer reaches
// a higher one through a table of functions that the start fills; a member
// the start leaves empty keeps its stand-in. Every table names its members
// here (ZYN_SERVICE_TABLE, ZYN_VIRTUAL_TABLE; a single replaceable function
// with ZYN_SERVICE_HOOK), so that the members still holding their
// stand-ins can be read in the running engine, and the stand-ins that are
// right in some mode are named, with the mode and the reason, in one table
// (DeliberateStandIns). The names are checked against the declaration: a
// table struct must have as many members as its census names (else the
// build stops), and a class as many virtual members (else its census shows
// a row of its own, a stand-in, that fails the census of the start).
//
// A table is counted when the module that holds it is linked: the census
// entry registers itself as the program loads. That registers a name and a
// reader only; it installs nothing.
#pragma once

#include "engine/ZynTypes.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

// ---- Deliberate stand-ins -------------------------------------------------------

// Where a stand-in is the right answer.
enum class StandInMode_e {
  Batch,       // in batch mode (no window, no dialog, nobody to ask)
  Always,      // in every mode (the reason says why)
  OwnFunction, // the table's own function is the real one (it needs no higher layer)
  NotBuilt     // nowhere: the part is not built yet; the stand-in answers as without it
};

struct DeliberateStandIn_s {
  const char *Table;
  const char *Member;
  StandInMode_e Mode;
  const char *Reason;
};

// The one table of members that keep their stand-ins on purpose.
const std::vector<DeliberateStandIn_s> &DeliberateStandIns();
// The row of Table.Member, or NULL.
const DeliberateStandIn_s *FindDeliberateStandIn(const char *Table, const char *Member);

// ---- Reaching a stand-in ----------------------------------------------------------

// The real start sets this once it has filled every table; from then on a
// stand-in that is reached outside its mode reports an internal error.
// Fixtures that install only what they test leave it off.
void SetServiceTablesComplete(Boolean_t Complete);
Boolean_t ServiceTablesComplete();

// Called by a stand-in when it is reached: after the real start, and
// unless the one table names it for the current mode, reports
// "Internal Error: <Table> member <Member> has no function installed" and
// returns FALSE; otherwise TRUE (the stand-in's answer stands).
Boolean_t StandInReached(const char *Table, const char *Member);

// ---- The census -------------------------------------------------------------------

struct MemberState_s {
  std::string Table;
  std::string Member;
  Boolean_t StandIn;
};

// Reads the live state of one table's members.
using TableCensus_pf = void (*)(std::vector<MemberState_s> *Out);

// Registers a table's reader; returns TRUE (for a static initialiser).
bool RegisterServiceTable(const char *Table, TableCensus_pf Census);
// Every registered table, in the order of registration.
std::vector<MemberState_s> TakeServiceCensus();
// The names of the registered tables.
std::vector<std::string> ServiceTableNames();

// Whether Installed holds the same function as the stand-in StandIn: the
// same callable type, and for plain functions the same function. An empty
// member counts as a stand-in.
template <typename Sig>
bool SameStandIn(const std::function<Sig> &Installed, const std::function<Sig> &StandIn) {
  if (!Installed)
    return true;
  if (!StandIn || Installed.target_type() != StandIn.target_type())
    return false;
  using Plain = Sig *;
  if (const Plain *a = Installed.template target<Plain>())
    return *a == *StandIn.template target<Plain>();
  return true;
}
// Members that are plain function pointers.
template <typename F>
requires std::is_pointer_v<F>
bool SameStandIn(F Installed, F StandIn) {
  return !Installed || Installed == StandIn;
}

// One member of a census: its name and whether Installed.Member still holds
// what StandIns.Member holds.
template <typename T, typename M>
void CensusMember(std::vector<MemberState_s> *Out, const char *Table, const char *Member,
                  const T &Installed, const T &StandIns, M T::*Slot) {
  Out->push_back({Table, Member, SameStandIn(Installed.*Slot, StandIns.*Slot)});
}

// The slot of the virtual member Method in its class's virtual table, by
// the Itanium C++ ABI that both compilers of the project follow on Linux:
// a pointer to a virtual member holds one plus the byte offset of its
// slot. -1 for a member that is not virtual.
template <typename M>
std::ptrdiff_t VirtualSlot(M Method) {
  struct Raw {
    std::uintptr_t Ptr;
    std::ptrdiff_t Adjust;
  } raw;
  static_assert(sizeof(M) == sizeof(Raw));
  std::memcpy(&raw, &Method, sizeof raw);
  if (!(raw.Ptr & 1))
    return -1;
  return std::ptrdiff_t((raw.Ptr - 1) / sizeof(void *));
}

// Tables that are classes with virtual members: whether the virtual member
// Method of Installed is still the one of Default (the two objects'
// virtual tables read at the method's slot).
template <typename C, typename M>
bool SameVirtual(const C &Installed, const C &Default, M Method) {
  const std::ptrdiff_t slot = VirtualSlot(Method);
  if (slot < 0)
    return true;
  auto table = [](const C &Object) {
    void *const *vtable = nullptr;
    std::memcpy(&vtable, static_cast<const void *>(&Object), sizeof vtable);
    return vtable;
  };
  return table(Installed)[slot] == table(Default)[slot];
}

// ---- Members counted from the declaration -----------------------------------------

namespace census_detail {

// Converts to any member type, so that a table can be brace-initialised
// with one per member and no more.
struct AnyMember {
  template <typename T>
  operator T() const;
};

template <typename T, typename... Given>
consteval std::size_t CountAggregateMembers() {
  if constexpr (requires { T{Given{}..., AnyMember{}}; })
    return CountAggregateMembers<T, Given..., AnyMember>();
  else
    return sizeof...(Given);
}

// A class that adds one virtual member after those of C: its slot is the
// number of slots of C.
template <typename C>
struct VirtualEndProbe : C {
  virtual void VirtualEnd() {}
};

} // namespace census_detail

// The number of members a table struct declares.
template <typename T>
constexpr std::size_t DeclaredMemberCount = census_detail::CountAggregateMembers<T>();

// Whether Slots, the slots of the members a census names for class C, are
// every virtual member C declares: the virtual destructor takes two slots
// and the named members all the others.
template <typename C>
bool NamesEveryVirtual(std::vector<std::ptrdiff_t> Slots) {
  const std::ptrdiff_t end = VirtualSlot(&census_detail::VirtualEndProbe<C>::VirtualEnd);
  const std::ptrdiff_t destructorSlots = std::has_virtual_destructor_v<C> ? 2 : 0;
  std::sort(Slots.begin(), Slots.end());
  const bool distinct = std::adjacent_find(Slots.begin(), Slots.end()) == Slots.end();
  return distinct && Slots.front() >= 0 && std::ptrdiff_t(Slots.size()) + destructorSlots == end;
}

// The row a census adds for a class whose census leaves members out.
constexpr const char *UnnamedMembersRow = "(members the census does not name)";

// ---- Declaring a table --------------------------------------------------------------

#define ZYN_CENSUS_EXPAND(...) __VA_ARGS__
#define ZYN_CENSUS_FOR_EACH_1(F, A, X) F(A, X)
#define ZYN_CENSUS_FOR_EACH_2(F, A, X, ...) F(A, X) ZYN_CENSUS_FOR_EACH_1(F, A, __VA_ARGS__)
#define ZYN_CENSUS_FOR_EACH_3(F, A, X, ...) F(A, X) ZYN_CENSUS_FOR_EACH_2(F, A, __VA_ARGS__)
#define ZYN_CENSUS_FOR_EACH_4(F, A, X, ...) F(A, X) ZYN_CENSUS_FOR_EACH_3(F, A, __VA_ARGS__)
#define ZYN_CENSUS_FOR_EACH_5(F, A, X, ...) F(A, X) ZYN_CENSUS_FOR_EACH_4(F, A, __VA_ARGS__)
#define ZYN_CENSUS_FOR_EACH_6(F, A, X, ...) F(A, X) ZYN_CENSUS_FOR_EACH_5(F, A, __VA_ARGS__)
#define ZYN_CENSUS_FOR_EACH_7(F, A, X, ...) F(A, X) ZYN_CENSUS_FOR_EACH_6(F, A, __VA_ARGS__)
#define ZYN_CENSUS_FOR_EACH_8(F, A, X, ...) F(A, X) ZYN_CENSUS_FOR_EACH_7(F, A, __VA_ARGS__)
#define ZYN_CENSUS_FOR_EACH_9(F, A, X, ...) F(A, X) ZYN_CENSUS_FOR_EACH_8(F, A, __VA_ARGS__)
#define ZYN_CENSUS_FOR_EACH_10(F, A, X, ...) F(A, X) ZYN_CENSUS_FOR_EACH_9(F, A, __VA_ARGS__)
#define ZYN_CENSUS_FOR_EACH_11(F, A, X, ...) F(A, X) ZYN_CENSUS_FOR_EACH_10(F, A, __VA_ARGS__)
#define ZYN_CENSUS_FOR_EACH_12(F, A, X, ...) F(A, X) ZYN_CENSUS_FOR_EACH_11(F, A, __VA_ARGS__)
#define ZYN_CENSUS_FOR_EACH_13(F, A, X, ...) F(A, X) ZYN_CENSUS_FOR_EACH_12(F, A, __VA_ARGS__)
#define ZYN_CENSUS_FOR_EACH_14(F, A, X, ...) F(A, X) ZYN_CENSUS_FOR_EACH_13(F, A, __VA_ARGS__)
#define ZYN_CENSUS_FOR_EACH_15(F, A, X, ...) F(A, X) ZYN_CENSUS_FOR_EACH_14(F, A, __VA_ARGS__)
#define ZYN_CENSUS_FOR_EACH_16(F, A, X, ...) F(A, X) ZYN_CENSUS_FOR_EACH_15(F, A, __VA_ARGS__)
#define ZYN_CENSUS_FOR_EACH_17(F, A, X, ...) F(A, X) ZYN_CENSUS_FOR_EACH_16(F, A, __VA_ARGS__)
#define ZYN_CENSUS_FOR_EACH_18(F, A, X, ...) F(A, X) ZYN_CENSUS_FOR_EACH_17(F, A, __VA_ARGS__)
#define ZYN_CENSUS_FOR_EACH_19(F, A, X, ...) F(A, X) ZYN_CENSUS_FOR_EACH_18(F, A, __VA_ARGS__)
#define ZYN_CENSUS_FOR_EACH_20(F, A, X, ...) F(A, X) ZYN_CENSUS_FOR_EACH_19(F, A, __VA_ARGS__)
#define ZYN_CENSUS_FOR_EACH_21(F, A, X, ...) F(A, X) ZYN_CENSUS_FOR_EACH_20(F, A, __VA_ARGS__)
#define ZYN_CENSUS_FOR_EACH_22(F, A, X, ...) F(A, X) ZYN_CENSUS_FOR_EACH_21(F, A, __VA_ARGS__)
#define ZYN_CENSUS_FOR_EACH_23(F, A, X, ...) F(A, X) ZYN_CENSUS_FOR_EACH_22(F, A, __VA_ARGS__)
#define ZYN_CENSUS_FOR_EACH_24(F, A, X, ...) F(A, X) ZYN_CENSUS_FOR_EACH_23(F, A, __VA_ARGS__)
#define ZYN_CENSUS_FOR_EACH_25(F, A, X, ...) F(A, X) ZYN_CENSUS_FOR_EACH_24(F, A, __VA_ARGS__)
#define ZYN_CENSUS_FOR_EACH_26(F, A, X, ...) F(A, X) ZYN_CENSUS_FOR_EACH_25(F, A, __VA_ARGS__)
#define ZYN_CENSUS_FOR_EACH_27(F, A, X, ...) F(A, X) ZYN_CENSUS_FOR_EACH_26(F, A, __VA_ARGS__)
#define ZYN_CENSUS_FOR_EACH_28(F, A, X, ...) F(A, X) ZYN_CENSUS_FOR_EACH_27(F, A, __VA_ARGS__)
#define ZYN_CENSUS_FOR_EACH_29(F, A, X, ...) F(A, X) ZYN_CENSUS_FOR_EACH_28(F, A, __VA_ARGS__)
#define ZYN_CENSUS_FOR_EACH_30(F, A, X, ...) F(A, X) ZYN_CENSUS_FOR_EACH_29(F, A, __VA_ARGS__)
#define ZYN_CENSUS_FOR_EACH_31(F, A, X, ...) F(A, X) ZYN_CENSUS_FOR_EACH_30(F, A, __VA_ARGS__)
#define ZYN_CENSUS_FOR_EACH_32(F, A, X, ...) F(A, X) ZYN_CENSUS_FOR_EACH_31(F, A, __VA_ARGS__)
#define ZYN_CENSUS_FOR_EACH_33(F, A, X, ...) F(A, X) ZYN_CENSUS_FOR_EACH_32(F, A, __VA_ARGS__)
#define ZYN_CENSUS_FOR_EACH_34(F, A, X, ...) F(A, X) ZYN_CENSUS_FOR_EACH_33(F, A, __VA_ARGS__)
#define ZYN_CENSUS_FOR_EACH_35(F, A, X, ...) F(A, X) ZYN_CENSUS_FOR_EACH_34(F, A, __VA_ARGS__)
#define ZYN_CENSUS_FOR_EACH_36(F, A, X, ...) F(A, X) ZYN_CENSUS_FOR_EACH_35(F, A, __VA_ARGS__)
#define ZYN_CENSUS_FOR_EACH_37(F, A, X, ...) F(A, X) ZYN_CENSUS_FOR_EACH_36(F, A, __VA_ARGS__)
#define ZYN_CENSUS_FOR_EACH_38(F, A, X, ...) F(A, X) ZYN_CENSUS_FOR_EACH_37(F, A, __VA_ARGS__)
#define ZYN_CENSUS_FOR_EACH_39(F, A, X, ...) F(A, X) ZYN_CENSUS_FOR_EACH_38(F, A, __VA_ARGS__)
#define ZYN_CENSUS_FOR_EACH_40(F, A, X, ...) F(A, X) ZYN_CENSUS_FOR_EACH_39(F, A, __VA_ARGS__)
#define ZYN_CENSUS_COUNT(...)                                                                      \
  ZYN_CENSUS_COUNT_(__VA_ARGS__, 40, 39, 38, 37, 36, 35, 34, 33, 32, 31, 30, 29, 28, 27, 26, 25,   \
                    24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4,  \
                    3, 2, 1)
#define ZYN_CENSUS_COUNT_(_1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, _13, _14, _15, _16,   \
                          _17, _18, _19, _20, _21, _22, _23, _24, _25, _26, _27, _28, _29, _30,    \
                          _31, _32, _33, _34, _35, _36, _37, _38, _39, _40, N, ...)                \
  N
#define ZYN_CENSUS_CAT(A, B) ZYN_CENSUS_CAT_(A, B)
#define ZYN_CENSUS_CAT_(A, B) A##B
#define ZYN_CENSUS_FOR_EACH(F, A, ...)                                                             \
  ZYN_CENSUS_EXPAND(                                                                               \
      ZYN_CENSUS_CAT(ZYN_CENSUS_FOR_EACH_, ZYN_CENSUS_COUNT(__VA_ARGS__))(F, A, __VA_ARGS__))
#define ZYN_CENSUS_MEMBER(Type, Member)                                                            \
  CensusMember(Out, #Type, #Member, installed, standIns, &Type::Member);

// Declares the census of the table Type (at namespace scope in the file
// that holds it): Installed is an expression for the installed table,
// StandIns one for a table holding only the stand-ins; then every member.
// A member of the declaration that the census does not name stops the
// build.
#define ZYN_SERVICE_TABLE(Type, Installed, StandIns, ...)                                          \
  static_assert(DeclaredMemberCount<Type> == ZYN_CENSUS_COUNT(__VA_ARGS__),                        \
                "the census of " #Type " must name every member the table declares");              \
  namespace {                                                                                      \
  [[maybe_unused]] const bool Type##Counted =                                                      \
      RegisterServiceTable(#Type, [](std::vector<MemberState_s> *Out) {                            \
        const Type &installed = Installed;                                                         \
        const Type standIns = StandIns;                                                            \
        ZYN_CENSUS_FOR_EACH(ZYN_CENSUS_MEMBER, Type, __VA_ARGS__)                                  \
      });                                                                                          \
  }

#define ZYN_CENSUS_VIRTUAL(Type, Member)                                                           \
  Out->push_back({#Type, #Member, SameVirtual<Type>(installed, defaults, &Type::Member)});         \
  slots.push_back(VirtualSlot(&Type::Member));

// Declares the census of a table that is a class with virtual members:
// Installed is an expression for the installed object, Default one for the
// object of the stand-in members; then every member. A virtual member of
// the class that the census does not name adds the row UnnamedMembersRow,
// counted as a stand-in, so the census of the start fails until it is
// named.
#define ZYN_VIRTUAL_TABLE(Type, Installed, Default, ...)                                           \
  namespace {                                                                                      \
  [[maybe_unused]] const bool Type##Counted =                                                      \
      RegisterServiceTable(#Type, [](std::vector<MemberState_s> *Out) {                            \
        const Type &installed = Installed;                                                         \
        const Type &defaults = Default;                                                            \
        std::vector<std::ptrdiff_t> slots;                                                         \
        ZYN_CENSUS_FOR_EACH(ZYN_CENSUS_VIRTUAL, Type, __VA_ARGS__)                                 \
        if (!NamesEveryVirtual<Type>(slots))                                                       \
          Out->push_back({#Type, UnnamedMembersRow, true});                                        \
      });                                                                                          \
  }

// Declares the census of a single replaceable function Name: StandInExpr is
// TRUE while it holds its stand-in.
#define ZYN_SERVICE_HOOK(Name, StandInExpr)                                                        \
  namespace {                                                                                      \
  [[maybe_unused]] const bool Name##Counted =                                                      \
      RegisterServiceTable(#Name, [](std::vector<MemberState_s> *Out) {                            \
        Out->push_back({#Name, #Name, Boolean_t(StandInExpr)});                                    \
      });                                                                                          \
  }
