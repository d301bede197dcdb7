// Service tables are installed whole; a member the installer leaves empty
// keeps the table's stand-in, so callers never meet an empty function.
#pragma once

template <typename T>
void FillStandIn(T &Member, const T &StandIn) {
  if (!Member)
    Member = StandIn;
}
