// Text forms of recorded calls: the name, the object kind of a selection,
// the numbers in call order and any text in quotes, one call a line.
#include "platform/gdi/Recording.h"

namespace gdi {

std::string GdiCall::ToString() const {
  std::string Line = Name;
  if (!Kind.empty())
    Line += " " + Kind;
  for (int64_t Arg : Args)
    Line += " " + std::to_string(Arg);
  if (!Text.empty() || Name == "TextOut")
    Line += " \"" + Text + "\"";
  return Line;
}

namespace {

CallWatcher &Watcher() {
  static CallWatcher watcher;
  return watcher;
}

} // namespace

void WatchAllCalls(CallWatcher W) {
  Watcher() = std::move(W);
}

const CallWatcher &WatchedCalls() {
  return Watcher();
}

std::vector<std::string> CallLog::Lines() const {
  std::vector<std::string> Result;
  Result.reserve(Calls.size());
  for (const GdiCall &Call : Calls)
    Result.push_back(Call.ToString());
  return Result;
}

} // namespace gdi
