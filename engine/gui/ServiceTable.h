// The framework's service tables are installed whole; a member the installer
// leaves empty keeps the table's stand-in, so callers never meet an empty
// function.
#pragma once

#include <utility>

// Gives an empty member its stand-in (a function or a lambda).
template <typename F, typename G>
void SetStandIn(F &Member, G StandIn) {
  if (!Member)
    Member = StandIn;
}

// One installed table. FillStandIns gives the empty members of a table their
// stand-ins.
template <typename Table, void (*FillStandIns)(Table &)>
class ServiceTable_c {
public:
  // Installs New (its empty members take the stand-ins) and returns the
  // table it replaces.
  Table Install(Table New) {
    FillStandIns(New);
    std::swap(New, Current);
    Filled = true;
    return New;
  }
  // The installed table; the stand-ins until one is installed.
  const Table &Get() {
    if (!Filled) {
      FillStandIns(Current);
      Filled = true;
    }
    return Current;
  }
  // A table holding only the stand-ins (the census of the start).
  static Table StandIns() {
    Table none;
    FillStandIns(none);
    return none;
  }
  // Back to the stand-ins (tests).
  void Reset() {
    Current = Table();
    Filled = false;
  }

private:
  Table Current;
  bool Filled = false;
};
