// The equation error context and the reports built on it (see
// EquationErrors.h).
#include "engine/dataops/EquationErrors.h"

#include "engine/base/ErrorReport.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Holds the equation being processed and the parser's cursor as shared state, and adds them to the
// text of an error. The context has to be set before a report and lasts for one report only.
const char *ContextEquation = nullptr;
// Points at the parser's own pointer, so a report sees its current position; that pointer must
// outlive the context.
const char *const *ContextCursor = nullptr;

} // namespace

void SetEquationErrorContext(const char *Equation, const char *const *Cursor) {
  ContextEquation = Equation;
  ContextCursor = Cursor;
}

void ClearEquationErrorCursor() {
  ContextCursor = nullptr;
}

void ClearEquationErrorContext() {
  ContextEquation = nullptr;
  ContextCursor = nullptr;
}

void ReportEqnError(const char *Message) {
  std::string text = std::string(Message) + ".";
  if (ContextEquation) {
    const char *equation = ContextEquation;
    if (ContextCursor && *ContextCursor) {
      // The cursor must point into this equation; the offset is capped at its end. For "A+B" with
      // the cursor at "+", the text shows "A@+B".
      const size_t at = std::min(size_t(*ContextCursor - equation), std::strlen(equation));
      text += "\n\nError occurred near position marked with \"@\" below:\n\n\n";
      text += std::string(equation, at) + "@" + (equation + at);
    } else {
      text += "\n\nEquation where error occurred:\n\n\n";
      text += equation;
    }
  }
  ClearEquationErrorContext();
  ReportError(text.c_str());
}

void ReportEqnRefError(const char *Name, const char *Reason) {
  std::string text = std::string("Cannot reference ") + Name + " in equation.  ";
  text += Reason ? std::string(Reason) : std::string(Name) + " is undefined";
  ReportEqnError(text.c_str());
}
