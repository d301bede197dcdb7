// The status line: pane 0 holds messages, hints and the working status,
// panes 1 and 2 the pointer's coordinates.
#pragma once

#include "engine/data/ValueLimits.h"
#include "engine/gui/GuiServices.h"

enum StatusHintKind_e : int32_t {
  StatusHint_Help = 0,      // status help and continuous hints
  StatusHint_MouseMode = 2, // mouse-mode and handle instructions
  StatusHint_Working = 3
};

// An add-on's instruction for its probe or extraction callback; cleared by
// every change of mouse mode.
extern std::string MouseModeHintOverride;
// TRUE while ShowWorkingStatus is nested above 0.
extern Boolean_t WorkingBusy;

void SetStatusLineText(int32_t Kind, const char *Text);
void ShowHintWithNearest(int32_t Kind, const char *Text);
void ShowWorkingStatus(const char *Text, Boolean_t Begin);
void ShowMouseModeHint();
void ShowHandleDragHint(int32_t HandleKind);
void ShowStatusHelpForId(ControlId_t Id);
// X and Y in the coordinate panes. A value known only to a resolution (a
// pointer position: the width of a pixel in the system) shows the nine
// digits of the status line, or more when nine cannot tell it from its
// neighbours a pixel away; a resolution of 0 marks an exact value (a data
// point, a snapped or moved position), shown with the nine digits where
// they read back as it and with the digits that do elsewhere; an exact
// value marked single (a data point of a single-precision variable) reads
// back as the float it is, in the float's fewest digits.
void ShowStatusCoordinates(Boolean_t ShowX, double X, Boolean_t ShowY, double Y, int32_t System,
                           double XResolution = 0.0, double YResolution = 0.0,
                           Boolean_t XSingle = false, Boolean_t YSingle = false);
// The text of one coordinate after its "X=" (see ShowStatusCoordinates):
// signed and left-aligned in 12 places.
std::string StatusCoordinateText(double Value, double Scale, double Resolution,
                                 Boolean_t Single = false);
void ClearStatusCoordinates();

void ResetStatusLine();
