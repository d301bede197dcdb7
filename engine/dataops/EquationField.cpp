#include "engine/dataops/EquationField.h"

#include <algorithm>
#include <utility>

namespace {

std::string Buffer;
size_t Caret = 0;

EquationFieldServices_s StandIns() {
  EquationFieldServices_s s;
  s.GetText = [] { return Buffer; };
  s.MoveCaretToEnd = [] { Caret = Buffer.size(); };
  s.InsertAtCaret = [](const char *Text) {
    const std::string text = Text ? Text : "";
    Buffer.insert(std::min(Caret, Buffer.size()), text);
    Caret += text.size();
  };
  s.IsEmpty = []() -> Boolean_t { return Buffer.empty(); };
  return s;
}

EquationFieldServices_s &Services() {
  static EquationFieldServices_s services = StandIns();
  return services;
}

template <typename T>
void Fill(T &Member, const T &StandIn) {
  if (!Member)
    Member = StandIn;
}

} // namespace

EquationFieldServices_s InstallEquationFieldServices(EquationFieldServices_s New) {
  const EquationFieldServices_s standIns = StandIns();
  Fill(New.GetText, standIns.GetText);
  Fill(New.MoveCaretToEnd, standIns.MoveCaretToEnd);
  Fill(New.InsertAtCaret, standIns.InsertAtCaret);
  Fill(New.IsEmpty, standIns.IsEmpty);
  return std::exchange(Services(), std::move(New));
}

const EquationFieldServices_s &EquationField() {
  return Services();
}

void SetEquationFieldStandInText(const std::string &Text) {
  Buffer = Text;
  Caret = 0;
}

void ResetEquationField() {
  Services() = StandIns();
  Buffer.clear();
  Caret = 0;
}
