// The actions: one function per user-level operation. Each logs itself, does
// the work through the subsystem that owns it and, when the work succeeded
// and a macro is being recorded, writes the macro command that repeats it.
// Zone, variable and frame numbers are 1-based here.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/action/MacroRecord.h"
#include "engine/view/ViewOps.h"

#include <cstdint>

// OpeningLayout (TRUE while a layout's commands run) is in MacroRecord.h.

// Writes "Action_<Name>" to the debug log in verbose mode and to the batch
// log in batch mode; nothing while a restricted file runs.
void LogAction(const char *Name);
// Name, and ": " Arg when Arg is given and both are short enough.
void LogActionWithArg(const char *Name, const char *Arg);

// The operations of FRAMECONTROL.
enum FrameControlOp_e : int32_t {
  FrameControl_PushTop = 0,
  FrameControl_Pop = 1,
  FrameControl_PopAtPosition = 2,
  FrameControl_DeleteTop = 3,
  FrameControl_FitAllToPaper = 4,
  FrameControl_PushByName = 5,
  FrameControl_PopByName = 6,
  FrameControl_Push = 7
};

// The engine quits: the broadcast, a running recording ended with "$!Quit",
// then the application is asked to quit. Always TRUE.
Boolean_t Action_Quit();
Boolean_t Action_ReDraw(Boolean_t DoFullDrawing);
Boolean_t Action_RedrawAll(Boolean_t DoFullDrawing);
Boolean_t Action_DrawGraphics(Boolean_t On);
Boolean_t Action_FrameControl(int32_t Op, int32_t FrameNumber, const char *Name, double X,
                              double Y);
Boolean_t Action_View(int32_t Op, char AxisLetter, int32_t AxisNumber, double X, double Y,
                      double X2, double Y2);
// Runs CommandLine through the shell, waiting for it when Wait.
Boolean_t Action_System(const char *CommandLine, Boolean_t Wait);
Boolean_t Action_SmoothVariable(int32_t Zone, int32_t Var, int32_t NumPasses, double Weight,
                                int32_t BoundaryCondition);
// ANIMATEZONES, ANIMATEXYMAPS, ANIMATECONTOURLEVELS; ANIMATEIJKPLANES with
// the plane letter.
Boolean_t Action_Animate(int32_t Action, char Plane, int32_t Start, int32_t End, int32_t Skip,
                         Boolean_t CreateMovieFile, const char *FileName);

// Field values, macro variables, pauses and the macro panel.
Boolean_t Action_SetFieldValue(int32_t Zone, int32_t Var, int32_t Index, double Value);
Boolean_t Action_Pause(const char *Text);
Boolean_t Action_Delay(int32_t Seconds);
Boolean_t Action_GetCurFrameName(const char *VarName);
Boolean_t Action_AddMacroPanelTitle(const char *Title);
Boolean_t Action_SetDataSetTitle(const char *Title);
