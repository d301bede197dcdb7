#include "engine/dataops/EquationField.h"

#include "engine/base/StandIns.h"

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

} // namespace

EquationFieldServices_s InstallEquationFieldServices(EquationFieldServices_s New) {
  const EquationFieldServices_s standIns = StandIns();
  FillStandIn(New.GetText, standIns.GetText);
  FillStandIn(New.MoveCaretToEnd, standIns.MoveCaretToEnd);
  FillStandIn(New.InsertAtCaret, standIns.InsertAtCaret);
  FillStandIn(New.IsEmpty, standIns.IsEmpty);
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
