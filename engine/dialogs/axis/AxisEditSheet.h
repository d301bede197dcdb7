// The axis editing sheet (dialog 29): the axis chooser above its pages (30
// to 36), the controller every page sends its events to and the fill that
// validates the current axis (AxisEditTarget.h) against the current frame.
// The remembered page lives with the Plot Attributes sheet's entry points
// (LaunchAxisEditSheet, SelectAxisEditPage, ShowAxisEditGroups), which drive
// this sheet.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/dialogs/axis/AxisEditTarget.h"
#include "engine/macro/SetValueInterface.h"

#include <cstdint>

struct AxisDetail_s;

constexpr int32_t AxisEditSheetNumber = 29;

void AxisEditSheetCallback(int32_t Event);
void UpdateAxisEditSheet(Boolean_t Force);
void DropAxisEditSheet();
// Points the sheet at an axis and a page (6, Area, keeps the axis); with
// Refill the sheet is filled, else the page is selected.
void SelectAxisEditSheetAxis(Boolean_t Refill, int32_t Page, int16_t Letter, int16_t Number);

// The value a range end moves to from Value with the spinner: to the next
// minor tick above (Up) or below, or by Step where the minor ticks are too
// dense or too sparse for the range, or cannot be walked.
double AxisRangeSpinValue(double Value, double Step, Boolean_t Up, const AxisDetail_s &Axis);

// Sets the frame mode's axis mode (recorded) and refills the sheet.
SetValueReturnCode_e SetAxisModeValue(int32_t Mode);

// Resources and launchers of the sheet and of "3D Axis Limits" (37) and "3D
// Orientation Axis" (38), the Axis menu's "&Edit..." and the hooks of the
// Plot Attributes sheet's entry points.
void InstallAxisDialogs();
// Drops the sheet and dialogs 37 and 38 and forgets the current axis
// (tests).
void ResetAxisEditSheet();
