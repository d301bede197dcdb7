// The equation field of the Specify Equations dialog as the equation files
// see it: its text, the caret moved to the end, text inserted at the caret,
// and whether it is empty. The dialog installs its field; until it does, a
// text buffer stands in for it.
#pragma once

#include "engine/ZynTypes.h"

#include <functional>
#include <string>

struct EquationFieldServices_s {
  std::function<std::string()> GetText;
  std::function<void()> MoveCaretToEnd;
  std::function<void(const char *Text)> InsertAtCaret;
  std::function<Boolean_t()> IsEmpty;
};

// Installs Services (empty members get the text buffer); returns the old set.
EquationFieldServices_s InstallEquationFieldServices(EquationFieldServices_s Services);
const EquationFieldServices_s &EquationField();

// The text buffer of the stand-in: replaces its text (caret at the start).
void SetEquationFieldStandInText(const std::string &Text);
// The stand-ins back with an empty buffer (tests).
void ResetEquationField();
