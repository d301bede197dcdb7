// The redraw driver: the change marks that say what is stale, and
// RedrawFrame, which recomputes what the marks name and then draws the
// current frame through the frame renderer. The engine's start-up installs
// plot rendering's renderer (engine/render/FrameRendering.h); without it, as
// in the frame layer's own tests, a recording renderer takes the calls.
#pragma once

#include "engine/framecore/FrameCore.h"

#include <functional>
#include <string>
#include <vector>

// What the redraw driver asks of plot rendering and the axis code. Each
// recompute step is called only when the frame's marks say it is due.
class FrameRenderer {
public:
  virtual ~FrameRenderer() = default;
  // The axis data ranges of the frame's mode; FALSE when they cannot be had.
  virtual Boolean_t ComputeAxisDataRanges(Frame_s *Frame) = 0;
  // Resets the tick spacing of the axes when no fit was due.
  virtual void ResetAxisTickSpacing(Frame_s *Frame) = 0;
  // Makes room in the grid area for the axes' labels and titles; TRUE when
  // the grid area changed. The frame layer alone has no labels to fit.
  virtual Boolean_t MakeRoomForAxisLabels(Frame_s *) { return false; }
  // Sorts the cells of a 3D frame; FALSE when it failed.
  virtual Boolean_t PerformThreeDSort(Frame_s *Frame) = 0;
  virtual void DrawFrameBackground(Frame_s *Frame, Boolean_t Force) = 0;
  virtual void DrawFrameBorder(Frame_s *Frame, int16_t Color) = 0;
  // Draws the frame's plot; FALSE when the drawing was interrupted.
  virtual Boolean_t DrawFrameByMode(Frame_s *Frame, Boolean_t DoFullDrawing, Boolean_t Quick) = 0;
  virtual void DrawFrameHeader(Frame_s *Frame, Boolean_t IsCurrent) = 0;
  // The frame is about to be freed: what the renderer keeps for it goes
  // (a later frame may be made at the same address).
  virtual void ForgetFrame(const Frame_s *) {}
};

// The recording renderer of tests: records each call as a line
// ("DrawFrameByMode full") and succeeds.
class RecordingFrameRenderer final : public FrameRenderer {
public:
  Boolean_t ComputeAxisDataRanges(Frame_s *Frame) override;
  void ResetAxisTickSpacing(Frame_s *Frame) override;
  Boolean_t PerformThreeDSort(Frame_s *Frame) override;
  void DrawFrameBackground(Frame_s *Frame, Boolean_t Force) override;
  void DrawFrameBorder(Frame_s *Frame, int16_t Color) override;
  Boolean_t DrawFrameByMode(Frame_s *Frame, Boolean_t DoFullDrawing, Boolean_t Quick) override;
  void DrawFrameHeader(Frame_s *Frame, Boolean_t IsCurrent) override;

  std::vector<std::string> Calls;
};

// Installs Renderer (NULL: the recording renderer); returns the previous
// one.
FrameRenderer *InstallFrameRenderer(FrameRenderer *Renderer);
// The engine's own stand-in (its calls can be read and cleared).
RecordingFrameRenderer &StandInFrameRenderer();

// The dialogs the redraw driver reaches; the stand-ins do nothing.
struct FrameDialogServices_s {
  // Opens the contour-variable dialog unless one is being chosen already.
  std::function<void()> LaunchContourVarDialog;
  // Switches the vector layer on or off (on: the vector variables are
  // chosen first).
  std::function<void(Boolean_t On)> SetVectorLayer;
  // Shows the current frame's 3D rotation origin again in the rotation
  // dialog when it is up.
  std::function<void()> UpdateRotationOriginFields;
  // Makes Var the contour variable of the current frame (new levels, the
  // listeners told); the stand-in only stores it.
  std::function<void(int16_t Var)> SetContourVariable;
  // The one-variable choice "Select the Contour Variable" with *Var
  // preset; FALSE for Cancel. The stand-in accepts the preset.
  std::function<Boolean_t(int16_t *Var)> AskContourVariable;
  // Assigns the contour variable through the style setter (GLOBALCONTOUR
  // VAR); the stand-in stores it as SetContourVariable does.
  std::function<void(int16_t Var)> AssignContourVariable;
  // The 3D work arrays of the data set's zones: the node arrays and/or the
  // vector arrays. Allocation gives FALSE when they cannot be had. The
  // stand-ins allocate nothing and succeed.
  std::function<Boolean_t(DataSet_s *DataSet, Boolean_t NodeArrays, Boolean_t VectorArrays)>
      AllocThreeDWorkArrays;
  std::function<void(DataSet_s *DataSet, Boolean_t NodeArrays, Boolean_t VectorArrays)>
      FreeThreeDWorkArrays;
  // The style setter's FRAMEMODE = TWOD and FIELDLAYERS SHOWVECTOR = NO;
  // the stand-ins change the record.
  std::function<void()> SwitchToTwoD;
  std::function<void()> HideVectorLayer;
};
// Installs Services (empty members get the stand-ins); returns the old set.
FrameDialogServices_s InstallFrameDialogServices(FrameDialogServices_s Services);
const FrameDialogServices_s &GetFrameDialogServices();

// The slots of a frame's StyleVarMin and StyleVarMax: the ranges of the
// vector components, the contour variable and the scatter sizing variable.
constexpr int32_t Slot2DU = 0, Slot2DV = 1, Slot3DU = 2, Slot3DV = 3, Slot3DW = 4;
constexpr int32_t SlotContour = 5, SlotScatterSize = 6;

// TRUE for -1 and for a variable the current frame's data set does not have.
Boolean_t VarIsDisabled(int32_t Var);
// Gives a frame with a data set usable axis variables: when one is
// disabled, X becomes the first enabled variable, Y the next (Z the next in
// 3D), a missing one taking the number before it. TRUE when nothing changed.
Boolean_t VerifyAxisVariables(Frame_s *Frame);
// Sets each disabled vector variable of the current frame's mode to -1;
// TRUE only when all were enabled (2D and 3D only).
Boolean_t VerifyVectorVariables();
// TRUE for an enabled contour variable (2D and 3D only). Otherwise without
// Fix the contour layer goes off and the result is FALSE; with Fix the
// first enabled variable that is no axis variable and whose name does not
// begin with U, V, W, X, Y or Z (else the last enabled one) is chosen.
// Without Ask it becomes the contour variable and the contour-variable
// dialog is launched; with Ask the user confirms or changes it first
// (Cancel: FALSE) and it is assigned through the style setter.
Boolean_t VerifyContourVariable(Boolean_t Fix, Boolean_t Ask = false);
// The 3D work arrays of the current frame's zones. Without room for the
// node arrays "Cannot allocate enough space for basic 3D scratch
// variables." is reported and the frame goes to 2D; without room for the
// vector arrays (vector layer on) "Cannot allocate enough space for vector
// 3D scratch variables." and the vector layer goes off.
void AllocThreeDScratch();
// The axis, vector and contour checks of the current frame before a redraw.
void VerifyFrameVariables();

// Marks every derived datum of Frame stale (with All also the view fits
// and the 3D axis mode) and marks a redraw pending.
void InvalidateFrame(Frame_s *Frame, Boolean_t All);
// Drops the view fit a new frame or data set asks for, for Frame's mode
// only, and in 3D the axis mode due for new axis variables (scale factors,
// box ranges and a fresh tick spacing): the view and axes it was given
// stay.
void ClearViewFitMark(Frame_s *Frame);

// The smallest and largest value of Var over the zones of Zones in Frame's
// data set, over the points of each zone that the frame's value blanking
// leaves shown (over all points when it hides every one); 1e150 and -1e150
// when there is none.
void GetZonesVarMinMax(const Frame_s *Frame, int32_t Var, const Set_s *Zones, double *Min,
                       double *Max);
// The range of the current frame's variable for Letter: in 3D and 2D
// frames the axis (X, Y, Z), vector (U, V, W), contour (C) or scatter-size
// (S) variable over the active zones; in XY frames X or Y of the first
// active XY-map over that map's zone. FALSE, outputs untouched, when the
// frame has no such variable.
Boolean_t GetLetterVarMinMax(char Letter, double *Min, double *Max);
// GetZonesVarMinMax over the frame's active zones into its style-variable
// Slot.
void UpdateFrameVarRange(Frame_s *Frame, int32_t Slot, int32_t Var);

// Marks the data set modified and every frame on the stack that shows it
// stale; marks a redraw pending.
void InvalidateDataSetFrames(DataSet_s *DataSet);
// Marks on Frame what depends on Var: the axis ranges of a mode whose axis
// (or an active XY-map) uses it, the vector ranges of a vector variable,
// the contour range of the contour variable.
void InvalidateFrameVariable(int32_t Var, Frame_s *Frame);

// Recomputes what CurFrame's marks name, clearing each mark it serves.
// Quick leaves out the variable ranges and the 3D sort. FALSE when the
// ranges cannot be computed or the sort failed.
Boolean_t PrepareFrameForRedraw(Boolean_t Quick);

// Draws CurFrame: prepare, background (opaque frames, or quick), border,
// plot, header. Returns at once while it is running already. FALSE when
// there is no frame or it could not be prepared.
Boolean_t RedrawFrame(Boolean_t DoFullDrawing, Boolean_t Quick, Boolean_t FlushAfter,
                      Boolean_t PushView);

// The colour of the frame's border: gray (16) for a frame below the top
// on a colour screen (never while printing); for a transparent frame black on a white plot
// background, else white; otherwise white on a black background, else black.
int16_t FrameBorderColor(const Frame_s *Frame, Boolean_t IsTop);

// Redraws every marked frame bottom to top (each made current in turn),
// then clears the marks; CurFrame is the top frame again afterwards.
void RedrawMarkedFrames(Boolean_t DoFullDrawing);
// Erases every marked frame bottom to top.
void EraseMarkedFrames();
// Marks the current frame and the frames above it that overlap it (with
// ClearMarks the old marks are dropped first) and redraws them.
void RedrawCurFrameAndOverlaps(Boolean_t ClearMarks, Boolean_t DoFullDrawing);
// Marks every frame and redraws them, on a freshly drawn page: the work
// area is cleared to INTERFACE SCRBACKGROUNDCOLOR and the paper and the
// rulers are drawn first (not while printing), so that nothing of an
// earlier view or frame position stays on the screen.
void RedrawAllFrames(Boolean_t DoFullDrawing);

// The redraw that ends a load of data: NEW redraws the current frame,
// REPLACE every frame that shows the current frame's data set, each with
// the frames that overlap it; APPEND draws nothing.
void RedrawLoadedFrames(ReadDataOption_e ReadDataOption);

// Clears the work area to Color and draws the paper and the rulers; the
// work-area layer installs it at start-up (until then the page is not
// drawn). Returns the previous one.
using WorkAreaPageFunction = std::function<void(int32_t Color)>;
WorkAreaPageFunction InstallWorkAreaPage(WorkAreaPageFunction Page);

// Pushes the current frame's view onto its view stack when it changed;
// a full redraw asked to push calls it after drawing. Nothing until the
// view operations install theirs; returns the previous one.
using ViewPushFunction = std::function<void()>;
ViewPushFunction InstallViewPush(ViewPushFunction Push);

// What the redraw preparation asks of the view operations, which sit above
// the driver: the current frame's pending view fit (FALSE when none was
// due), the dependent-axis rule for the X axis when no fit was due, and the
// 3D axis mode when it must be applied again. The view operations install
// them at start-up; until then no view is fitted.
struct RedrawViewServices_s {
  std::function<Boolean_t()> FitViewIfNeeded;
  std::function<void()> ApplyDependentAxisScaling;
  std::function<void()> ApplyThreeDAxisMode;
};
// Installs Services; returns the previous set.
RedrawViewServices_s InstallRedrawViewServices(RedrawViewServices_s Services);

// Makes the frame stack's redraws the driver's (start-up and tests).
void InstallRedrawDriver();

// Clears the re-entrancy flag and the stand-in's calls (tests).
void ResetRedraw();
