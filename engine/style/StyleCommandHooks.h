// What the style command handlers ask of the frame, view, rendering and
// window layers when a value changes: palette rebuilds, contour levels,
// axis ranges, the 3D view, zone and XY-map styles, questions to the user
// and sidebar refreshes. Each is a replaceable function; the stand-ins act
// on the records directly, as far as a program without those layers can.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/base/Set.h"
#include "engine/framecore/FrameCore.h"

#include <functional>
#include <string>

// The verdict of an axis range change.
enum AxisRangeVerdict_e : int32_t {
  AxisRange_Accepted = 0,
  AxisRange_BeyondScaleLimits = 1, // refused
  AxisRange_BeyondFrame = 2        // stored, but the axis leaves the frame
};

struct StyleCommandHooks_s {
  // Rebuilds the screen palette from the basic colours and colour maps.
  std::function<void()> SetStandardColors;
  // Refreshes a part of the sidebar or status line after a change (see
  // StyleRefresh_e).
  std::function<void(int32_t What)> Refresh;
  // Yes/No question; TRUE for Yes.
  std::function<Boolean_t(const std::string &Question)> AskYesNo;

  // The contour variable is set for the frame mode (Fix: repair it where
  // possible).
  std::function<Boolean_t(Boolean_t Fix)> VerifyContourVariable;
  // Stores the contour variable, makes new contour levels and tells the
  // listeners.
  std::function<void(int16_t Var)> SetContourVariable;
  // Stores the scatter sizing variable and sizes the symbols from the data.
  std::function<void(int16_t Var)> SetScatterSizingVariable;
  // After the unit of the relative vector length or scatter size changed:
  // the length (size) computed again from the data for the new unit.
  std::function<void()> ResetVectorLength;
  std::function<void()> AutoSetScatterSize;

  // Shares the data set of the frame at stack Position with CurFrame.
  std::function<Boolean_t(int32_t Position)> AttachDataSetToFrame;
  std::function<void(FrameMode_e Mode)> SetCurFrameMode;
  // Makes the per-zone styles of the frame (one per zone of its data set).
  std::function<Boolean_t(Frame_s *Frame)> BuildZoneStyles;
  // Adds one XY-map with the default style.
  std::function<Boolean_t(Frame_s *Frame)> AddXYMapToFrame;
  // Checks the active zones after a change; TRUE when a zone had to be
  // activated.
  std::function<Boolean_t(Frame_s *Frame)> VerifyActiveZones;
  // Drops picked zones and XY-maps that are no longer active.
  std::function<void()> DropInactivePicks;

  // Brings the data ranges behind the axes up to date.
  std::function<Boolean_t()> ComputeAxisDataRanges;
  // Applies a new range to an axis of CurFrame, with the dependent-axis
  // rule for axis number 0 when it is accepted; refused whole when a range
  // it would move fails the view's range check.
  std::function<AxisRangeVerdict_e(AxisDetail_s *Axis, char Letter, int32_t Number, Boolean_t Is3D,
                                   double Min, double Max)>
      SetAxisRange;
  std::function<void(Boolean_t OneAxis, char Letter)> ApplyDependentAxisScaling;
  std::function<void(char Letter)> EnforceAxisAspectRatioLimit; // ' ' for all
  std::function<void()> CheckThreeDAxisLimits;
  std::function<void()> ApplyThreeDAxisMode;
  // Applies the 3D axis mode still due for new data, so that a view
  // setting given now is not taken back by the first drawing.
  std::function<void()> SettleThreeDAxisMode;
  // After the 3D view turned or its axes were scaled: the axes go to the
  // edges the box now shows and their ticks follow, as the next drawing
  // sets them.
  std::function<void()> ThreeDViewChanged;
  // Moves the 3D rotation origin; FALSE when the view cannot follow.
  std::function<Boolean_t(const XYZ_s &Origin)> SetRotationOrigin;
  // The 3D view's current perspective factor.
  std::function<double()> PerspectiveFactor;
  // Places an XY axis that no active map used before.
  std::function<void(char Letter, int32_t Number)> FindFreeXYAxisPosition;
  // Marks the data set's variable ranges for recomputation.
  std::function<void()> MarkVarRangesChanged;
};

// The sidebar and status-line parts that a change refreshes.
enum StyleRefresh_e : int32_t {
  Refresh_MouseModes = 0,
  Refresh_SnapToggles,
  Refresh_Sidebar,
  Refresh_StatusCoordinates,
  Refresh_DrawingTarget,
  Refresh_MouseButtons,
  Refresh_SidebarFrameControls
};

// Installs Hooks (empty members get the stand-ins); returns the previous.
StyleCommandHooks_s InstallStyleCommandHooks(StyleCommandHooks_s Hooks);
const StyleCommandHooks_s &GetStyleCommandHooks();
