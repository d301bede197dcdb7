// Small helpers the input dialogs share: printf-style message texts, the
// steps an opener takes after a dialog that edits document values returned
// OK, and the logical position of a world point on the current site map.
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

// The logical coordinate of a world value on one axis (0 x, 1 y) of the
// current site-map mapping, truncated and kept inside the int range.
int32_t worldToLogical(const ProjectState &Doc, double Value, int Axis);
