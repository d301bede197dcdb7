// The status-hint table: one row per sidebar control, tool button,
// quick-edit palette button and main-menu entry, with its status-line hint
// and its help topic; and the sidebar tool button of each mouse mode.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/gui/DialogWindows.h"

struct StatusHintRow_s {
  ControlId_t Id;
  const char *Hint;
  int16_t Topic; // 0: none of its own; -1: the end row
};

// The rows, then an end row (topic -1).
extern const StatusHintRow_s StatusHintTable[];
int32_t StatusHintRowCount();

// The first row of an id; NULL when it has none.
const StatusHintRow_s *FindStatusHintRow(ControlId_t Id);

constexpr int32_t SidebarNumber = 108;
constexpr int32_t SidebarToolBox = 3369;
// The sidebar tool button (control 3369, sub-item) of a mouse mode; 0 for a
// mode without one.
ControlId_t SidebarButtonOfMode(int32_t MouseMode);
// The mouse mode of a tool-box sub-item; -1 for none.
int32_t MouseModeOfSidebarButton(int32_t SubItem);

// Installs the table's lookups into the framework's services (the status
// help, the help on the work area).
void InstallStatusHints();
