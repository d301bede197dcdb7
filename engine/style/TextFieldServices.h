// The dialog text-field helpers that the value assignments (Assign.h) and
// the macro record line read a typed value through. The dialog layer
// installs them; the stand-ins know no field.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/base/InputSpec.h"

#include <functional>
#include <string>

// The dialog helpers the assignments call for a text field. The dialog
// layer installs them; the stand-ins know no field.
struct TextFieldServices_s {
  // Parses the field's text as a number (IsInteger: an integer) with the
  // unit suffixes Suffix accepts. FALSE with *Message on failure; *Rewrite
  // TRUE when the field's text is to be normalised.
  std::function<Boolean_t(ControlId_t Field, double *Value, Boolean_t IsInteger,
                          InputSuffixCallback_pf Suffix, Boolean_t *Rewrite, std::string *Message)>
      ParseValue;
  // Shows a stored value in the field through its range.
  std::function<void(ControlId_t Field, const InputSpec &Range, double Value)> ShowValue;
  std::function<std::string(ControlId_t Field)> GetText;
  std::function<void(ControlId_t Field)> SetFocus;
};
TextFieldServices_s InstallTextFieldServices(TextFieldServices_s Services);
const TextFieldServices_s &GetTextFieldServices();
