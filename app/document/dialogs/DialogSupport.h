// Small helpers the input dialogs share: printf-style message texts and the
// steps an opener takes after a dialog that edits document values returned
// OK. The logical position of a world point is the shell's worldToLogical
// (app/document/ShellServices.h).
#pragma once

#include <cstdint>
#include <string>

class CPluvexDoc;
struct ProjectState;

// The text of a printf format, of any length.
std::string formatMessage(const char *Format, ...) __attribute__((format(printf, 1, 2)));

// After OK: marks the document modified, repaints the view when a dialog
// asked for it, and clears the three repaint requests.
void finishValueEdit(CPluvexDoc &Doc);
