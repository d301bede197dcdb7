// Service tables are installed whole; a member the installer leaves empty
// keeps the table's stand-in, so callers never meet an empty function.
#pragma once

#include <utility>

template <typename T>
void FillStandIn(T &Member, const T &StandIn) {
  if (!Member)
    Member = StandIn;
}

// FillStandIn for each of the table's members named by Members
// (pointers to members of Table).
template <typename Table, typename... Members>
void FillStandInMembers(Table &New, const Table &StandIns, Members... Member) {
  (FillStandIn(New.*Member, StandIns.*Member), ...);
}

// Installs New in Slot, its empty members named by Members taking their
// stand-ins from StandIns; returns the table it replaces.
template <typename Table, typename... Members>
Table InstallWithStandIns(Table &Slot, Table New, const Table &StandIns, Members... Member) {
  FillStandInMembers(New, StandIns, Member...);
  return std::exchange(Slot, std::move(New));
}
