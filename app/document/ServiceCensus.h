// The census of the site program's service tables. A lower layer reaches a
// higher one through a table of functions that the program's start fills
// (the shell's hooks for the document, the view's grid operations for the
// numeric grid editor ...); a member the start leaves empty does the least
// its caller can live with. Every table names its members here, so that
// the members still empty can be read in the running program, and the
// members that may stay empty are named, with the reason, in one table
// (deliberateStandIns). Header only: the tables live in several libraries
// of app/, all of which may include the document's headers.
//
// A table is counted when the file that holds it is linked: its census
// entry registers itself as the program loads.
#pragma once

#include "platform/afx/MessageBox.h"

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

struct ServiceMemberState {
  std::string table;
  std::string member;
  bool standIn = false; // still empty
};

// One member as a table's census reads it: its name and whether it is empty.
struct ServiceMember {
  const char *name;
  bool empty;
};
// The census entry of one member of Table, the variable holding the table.
#define SERVICE_MEMBER(Table, Member)                                                              \
  ServiceMember {                                                                                  \
#Member, !(Table).Member                                                                       \
  }

// Reads the live state of one table's members.
using ServiceTableCensus = void (*)(std::vector<ServiceMemberState> &Out);

namespace servicecensus {

struct RegisteredTable {
  const char *name;
  ServiceTableCensus census;
};

inline std::vector<RegisteredTable> &registry() {
  static std::vector<RegisteredTable> Tables;
  return Tables;
}

inline bool &tablesComplete() {
  static bool Complete = false;
  return Complete;
}

} // namespace servicecensus

// Registers a table's reader; TRUE (for a static initialiser).
inline bool registerServiceTable(const char *Table, ServiceTableCensus Census) {
  for (const servicecensus::RegisteredTable &T : servicecensus::registry())
    if (std::strcmp(T.name, Table) == 0)
      return true;
  servicecensus::registry().push_back({Table, Census});
  return true;
}

// Adds the members of Table to a census.
inline void countServiceMembers(std::vector<ServiceMemberState> &Out, const char *Table,
                                std::initializer_list<ServiceMember> Members) {
  for (const ServiceMember &M : Members)
    Out.push_back({Table, M.name, M.empty});
}

// Every member of every registered table, in the order of registration.
inline std::vector<ServiceMemberState> takeServiceCensus() {
  std::vector<ServiceMemberState> Members;
  for (const servicecensus::RegisteredTable &T : servicecensus::registry())
    T.census(Members);
  return Members;
}

inline std::vector<std::string> serviceTableNames() {
  std::vector<std::string> Names;
  for (const servicecensus::RegisteredTable &T : servicecensus::registry())
    Names.push_back(T.name);
  return Names;
}

// A member that stays empty on purpose, and why.
struct DeliberateStandIn {
  const char *table;
  const char *member;
  const char *reason;
};

// The one table of members that the program's start leaves empty. None:
// every member of the site program's tables has its function once the
// main window exists.
inline const std::vector<DeliberateStandIn> &deliberateStandIns() {
  static const std::vector<DeliberateStandIn> Table;
  return Table;
}

inline const DeliberateStandIn *findDeliberateStandIn(const std::string &Table,
                                                      const std::string &Member) {
  for (const DeliberateStandIn &Row : deliberateStandIns())
    if (Table == Row.table && Member == Row.member)
      return &Row;
  return nullptr;
}

// The program's start sets this once it has filled every table (and clears
// it when the main window goes); tests that install only what they test
// leave it off.
inline void setServiceTablesComplete(bool Complete) {
  servicecensus::tablesComplete() = Complete;
}

// Called where Table.Member was found empty: after the start, unless the
// deliberate table names the member, the user is told of the internal
// error; the caller then does without the member.
inline void serviceMemberMissing(const char *Table, const char *Member) {
  if (!servicecensus::tablesComplete() || findDeliberateStandIn(Table, Member))
    return;
  afx::AfxMessageBox(std::string("Internal Error: ") + Table + " member " + Member +
                     " has no function installed");
}
