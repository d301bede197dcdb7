// The commands of the Reports menu: each checks the project's inputs and
// opens the report dialog with its report kind.
#pragma once

#include "app/shell/frame/AnalysisChecks.h"

class CPluvexDoc;

// The Reports menu's command ids with their report kinds.
struct ReportCommand {
  unsigned id;
  int kind;
};
inline constexpr ReportCommand ReportCommands[] = {
    {32829, 1}, {32962, 3}, {32963, 4},  {32964, 5},  {32965, 6},  {32966, 7},
    {33003, 8}, {33004, 9}, {33005, 10}, {33006, 11}, {32831, 13},
};

// Drops unfinished rivers, lakes and plume lines when the kind asks for it,
// completes and checks the flow inputs (without asking for missing ones; a
// failed check ends the command) and shows the report dialog.
void runReportCommand(CPluvexDoc &Doc, int Kind, const FlowInputEditors &Editors);
