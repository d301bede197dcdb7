// The Load DataFile Options sheet (91, pages 92 to 94): the pending load
// shaped before anything is read (kinds of data, skipping, frame mode,
// zones, variables by name or by position, collapsing); OK loads it. The
// sheet keeps no state of its own: it edits PendingDataLoad.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/base/StringList.h"

#include <cstdint>
#include <string>

void ReadDataOptsSheetCallback(int32_t Event);
// Page 0 to 2 (-1: 2): shown and refreshed when the sheet exists, else
// only remembered as the page the sheet opens on.
void SelectReadDataOptsPage(int32_t Page);
// The remembered page refreshed; unless Force, only while the sheet is up.
void RefreshReadDataOptsPage(Boolean_t Force);
void UpdateReadDataOptsSheet(Boolean_t Force);

Boolean_t CheckLoadOptions();
Boolean_t CollapseIsAvailable();
void FillVarNameLists(Boolean_t Refill, Boolean_t Keep);

// A list line: "%-3d " with Number (four blanks for 0), then three blanks
// for a matched name or " * ", then Text.
std::string FormatVarListItem(int32_t Number, Boolean_t Matched, const char *Text);

void InstallReadDataOptsSheet();
void ResetReadDataOptsSheet();
