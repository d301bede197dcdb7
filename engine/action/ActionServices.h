// The subsystems that actions call but that the engine does not have yet:
// the data operations, animation, the view commands of a frame, the pick
// list, buffered drawing, the engine's dialogs and prompts, and the add-on
// interface. Each is a replaceable function; the stand-in
// reports "Action command not available yet." and fails, so the action
// records nothing.
#pragma once

#include "engine/ZynTypes.h"

#include <cstdint>
#include <functional>
#include <string>

struct ActionServices_s {
  // Smooths variable VarIndex of zone ZoneIndex (0-based).
  std::function<Boolean_t(int32_t ZoneIndex, int32_t VarIndex, int32_t NumPasses, double Weight,
                          int32_t BoundaryCondition)>
      SmoothZoneVariable;
  // Steps through zones, XY maps, contour levels or I, J, K planes (Action
  // is the animate command; Plane the letter for planes, else 0).
  std::function<Boolean_t(int32_t Action, char Plane, int32_t Start, int32_t End, int32_t Skip,
                          Boolean_t CreateMovieFile, const char *FileName)>
      Animate;
  // The view operation Op of the current frame (AxisIndex 0-based).
  std::function<Boolean_t(int32_t Op, char AxisLetter, int32_t AxisIndex, double X, double Y,
                          double X2, double Y2)>
      ViewCommand;
  // The current frame's magnification; FALSE when no view is established.
  std::function<Boolean_t(double *Magnification)> CurrentMagnification;
  // The 3D view of the current frame: rotation about an axis (a ROTATE
  // operation value; Angle in radians) with the rotation matrix made again,
  // the axes back to their defaults, the rotation origin back to the centre
  // of the data.
  std::function<Boolean_t(int32_t Axis, double Angle)> RotateView;
  std::function<Boolean_t()> Reset3DAxes;
  std::function<Boolean_t()> Reset3DOrigin;
  // Steps IJK blanking from the first to the second set of fractions
  // (IMIN, JMIN, KMIN, IMAX, JMAX, KMAX, then the same for the end), and
  // streamtrace dashes through StepsPerCycle steps NumCycles times.
  std::function<Boolean_t(const double Fractions[12], int32_t NumSteps, Boolean_t CreateMovieFile,
                          const char *FileName)>
      AnimateIJKBlanking;
  std::function<Boolean_t(int32_t StepsPerCycle, int32_t NumCycles, Boolean_t CreateMovieFile,
                          const char *FileName)>
      AnimateStreamtraces;
  // Empties the pick list (the stand-in does nothing).
  std::function<void()> ClearPickList;
  // DOUBLEBUFFER ON: drawing goes to the back buffer until OFF or SWAP (the
  // stand-in does nothing).
  std::function<void()> BeginBufferedDrawing;
  // Opens or closes one of the engine's dialogs (DIALOGOP: COLORMAP 0,
  // EQUATION 1, MACROVIEWER 2, PLOTATTRIBUTES 3, QUICKEDIT 4,
  // QUICKMACROPANEL 5). FALSE after a message when it cannot.
  std::function<Boolean_t(int32_t Dialog)> LaunchDialog;
  std::function<Boolean_t(int32_t Dialog)> DropDialog;
  // Asks the user for a text with Instructions; FALSE when cancelled or the
  // dialog cannot be shown.
  std::function<Boolean_t(const char *Instructions, std::string *Text)> EnterString;
  // The file dialog in read mode, owned by the main window; *Name is empty
  // when the user cancelled. FALSE only when the dialog cannot be shown.
  std::function<Boolean_t(const char *Title, const char *DefaultName, const char *Filter,
                          std::string *Name)>
      GetFileName;
  // The add-on interface. LoadAndInitAddOn loads LibraryName by the add-on
  // path rules (the engine's library folder, then the engine home; a name
  // with a separator against the start directory) and runs its init
  // function; EnsureActiveXComponent loads the automation component that
  // V7ACTIVEX add-ons need; DispatchAddOnMacroCommand hands an ADDONCOMMAND
  // to the macro-command callback of the add-on AddOnId. Each reports its own
  // errors.
  std::function<Boolean_t(const char *LibraryName, const char *InitFunction, int32_t AddOnStyle)>
      LoadAndInitAddOn;
  std::function<Boolean_t(const char *LibraryName)> EnsureActiveXComponent;
  std::function<Boolean_t(const char *AddOnId, const char *Command, int32_t Line,
                          const char *CommandText)>
      DispatchAddOnMacroCommand;
  // Asks the application to end the engine run (the quit message is posted
  // once per run); the stand-in does nothing.
  std::function<void()> RequestQuit;
  // The pause of a macro without a text: waits for a click or key in the
  // work area (the stand-in returns at once).
  std::function<void()> WaitForClickOrKey;
};

// Installs Services (empty members get the stand-ins) and returns the
// previous set.
ActionServices_s InstallActionServices(ActionServices_s Services);
const ActionServices_s &GetActionServices();
