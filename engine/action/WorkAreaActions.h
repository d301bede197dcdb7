// Actions on the work area and on the engine as a whole: the paper view
// (WORKSPACEVIEW), new frames, the style base of new frames, double
// buffering and the engine's dialogs, with the option parsers of their macro
// commands.
#pragma once

#include "engine/addonapi/ZynAddOnTypes.h"

#include "engine/ZynTypes.h"

#include <cstdint>

// The operations of DOUBLEBUFFER.
using DoubleBufferOp_e = DoubleBufferAction_e;

// Op is a WorkViewOp_e; ZOOM takes the corners, TRANSLATE the offsets in X1
// and Y1 (paper inches).
Boolean_t Action_WorkspaceView(int32_t Op, double X1, double Y1, double X2, double Y2);
// With UseRect the frame's upper left corner is Pos (X, Y, paper inches);
// without, the frame layer chooses the placement.
Boolean_t Action_CreateFrame(Boolean_t UseRect, const double Pos[2], double Width, double Height);
// Base: FACTORY 0 or CONFIG 1. Never recorded.
Boolean_t Action_SetStyleBase(int32_t Base);
// Op: ON, OFF or SWAP; other values do nothing. Never recorded; always TRUE.
Boolean_t Action_DoubleBuffer(int32_t Op);
// Dialog: a DIALOGOP value.
Boolean_t Action_LaunchDialog(int32_t Dialog);
Boolean_t Action_DropDialog(int32_t Dialog);

// Shares the data set of frame FrameNumber (1-based stack position; 0: the
// highest frame below the top that has one) with the current frame.
Boolean_t Action_AttachDataSet(int32_t FrameNumber);

Boolean_t ParseWorkspaceViewCommand(const char **Cursor, int32_t Line, const char *CommandText);
Boolean_t ParseCreateNewFrameCommand(const char **Cursor, int32_t Line, const char *CommandText);
// SETSTYLEBASE, DOUBLEBUFFER, LAUNCHDIALOG and DROPDIALOG: the operation
// alone.
Boolean_t ParseOperationOnlyCommand(const char **Cursor, int32_t Line, const char *CommandText,
                                    int32_t Action);
// FRAME is counted from FrameBase, the bottom frame of the running file.
Boolean_t ParseAttachDataSetCommand(const char **Cursor, int32_t Line, const char *CommandText,
                                    int32_t FrameBase);
