// Shared between the controller and the windows of the Load DataFile
// Options sheet: the numbers, the control ids and what the controller asks
// of the windows.
#pragma once

#include "engine/gui/DialogRegistry.h"

#include <cstdint>

namespace readopts {

constexpr int32_t SheetNumber = 91, GeneralNumber = 92, ZonesNumber = 93, VarsNumber = 94;
// General page.
constexpr int DataBox = 2913, TextBox = 2914, GeomBox = 2915, LabelsBox = 2916;
constexpr int SkipFields[3] = {2918, 2920, 2922}; // each after its label
constexpr int FrameModeLabel = 2923, FrameModeBox = 2924;
// Zones page.
constexpr int ZoneList = 2930, ZonesLabel = 2931, ZonesCollapse = 2932;
// Vars page.
constexpr int LoadVarsLabel = 2934, ByNameRadio = 2935, ByPositionRadio = 2936;
constexpr int FilesLabel = 2937, NamesList = 2938, MoveButton = 2939, CombineButton = 2940,
              RemoveButton = 2941, MoveAllButton = 2942, RemoveAllButton = 2943, LoadList = 2944,
              LoadLabel = 2945, UnmatchedNote = 2947, ReloadNote = 2948, FilesList = 2956;
constexpr int PositionList = 2949, PositionLabel = 2950, VarsCollapse = 2951, PositionNote = 2952;

inline ControlId_t S(int Control = 0) {
  return MakeControlId(SheetNumber, 0, static_cast<uint32_t>(Control));
}
inline ControlId_t G(int Control) {
  return MakeControlId(GeneralNumber, 0, static_cast<uint32_t>(Control));
}
inline ControlId_t Z(int Control) {
  return MakeControlId(ZonesNumber, 0, static_cast<uint32_t>(Control));
}
inline ControlId_t V(int Control) {
  return MakeControlId(VarsNumber, 0, static_cast<uint32_t>(Control));
}

// The frame-mode buttons show Mode (1 3D, 2 2D, 3 XY; others none) and,
// with their label, are enabled with Enable.
void SetFrameModeButtons(int32_t Mode, bool Enable);
// Shows and enables the by-name group (ByName) or the by-position group.
void ShowVarsGroup(bool ByName);
// The focus goes to the sheet's OK button.
void FocusSheetOk();

} // namespace readopts

void ResetReadDataOptsWindows();
