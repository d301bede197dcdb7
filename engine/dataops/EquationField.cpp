#include "engine/dataops/EquationField.h"
#include "engine/base/ServiceCensus.h"

#include "engine/base/StandIns.h"

#include <algorithm>
#include <utility>

namespace {

std::string Buffer;
size_t Caret = 0;

EquationFieldServices_s EquationStandIns() {
  EquationFieldServices_s s;
  s.GetText = [] { return Buffer; };
  s.MoveCaretToEnd = [] { Caret = Buffer.size(); };
  s.InsertAtCaret = [](const char *Text) {
    const std::string text = Text ? Text : "";
    // std::string::insert throws on a position past the end, hence the clamp. The caret then moves
    // behind the new text, so successive insertions come out in order.
    Buffer.insert(std::min(Caret, Buffer.size()), text);
    Caret += text.size();
  };
  s.IsEmpty = []() -> Boolean_t { return Buffer.empty(); };
  return s;
}

EquationFieldServices_s &EquationServices() {
  static EquationFieldServices_s services = EquationStandIns();
  return services;
}

} // namespace

EquationFieldServices_s InstallEquationFieldServices(EquationFieldServices_s New) {
  return InstallWithStandIns(
      EquationServices(), std::move(New), EquationStandIns(), &EquationFieldServices_s::GetText,
      &EquationFieldServices_s::MoveCaretToEnd, &EquationFieldServices_s::InsertAtCaret,
      &EquationFieldServices_s::IsEmpty);
}

const EquationFieldServices_s &EquationField() {
  return EquationServices();
}

void SetEquationFieldStandInText(const std::string &Text) {
  Buffer = Text;
  Caret = 0;
}

void ResetEquationField() {
  EquationServices() = EquationStandIns();
  Buffer.clear();
  Caret = 0;
}

// Every member of EquationFieldServices_s, for the census of the start.
ZYN_SERVICE_TABLE(EquationFieldServices_s, EquationServices(), EquationStandIns(), GetText,
                  MoveCaretToEnd, InsertAtCaret, IsEmpty)
