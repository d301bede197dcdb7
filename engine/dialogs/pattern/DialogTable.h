// The dialog table: per dialog number its class, template, caption, launch
// mode and help topic, as data. Each dialog family's window class reads its
// row; a family adds its rows when it builds its dialogs.
#pragma once

#include "engine/gui/DialogRegistry.h"

#include <cstdint>

struct DialogTableRow_s {
  int32_t Number;
  const char *ClassName;
  int32_t Template;
  const char *Caption;
  DialogMode_e Mode;
  int32_t HelpTopic; // 0: no Help button topic
};

// The row of a dialog number; NULL for a number without one.
const DialogTableRow_s *FindDialogTableRow(int32_t Number);
