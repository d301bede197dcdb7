// The shell services the document calls: the directory globals, the mapping
// helpers over the document's view state, and the forwarding of frame and
// view operations to the hooks the shell installs.
#include "app/shell/ShellServices.h"

#include "app/document/ProjectState.h"

#include <algorithm>
#include <climits>
#include <cmath>

// Converts world coordinates to logical ones and passes frame and view operations on to
// replaceable functions. computeWorldToLogicalScale hands scale and offset back to its caller,
// copyZoomLevel copies a stored window and mapping between slots, and computeVisibleGridRect
// applies the mapping in slot 2 through ToLogical, so that slot must be filled first. The
// forwarding functions look up one shared ShellHooks object on each call, so a set installed by
// SetShellHooks takes effect from the next call on.
std::string ProjectDirectory;
std::string InstallDirectory;

namespace {

// The set is built on the first call, so it is ready even when another file's static initializer
// installs or uses a hook.
ShellHooks &Hooks() {
  static ShellHooks Installed;
  return Installed;
}

// Logical coordinate of a world value on one axis of the current mapping,
// truncated toward zero and kept inside the int range.
int32_t ToLogical(const ProjectState &Doc, double Value, int Axis) {
  // Row 2 * Axis holds the scale and the row after it the offset: rows 0 and 1 for x, rows 2 and 3
  // for y.
  const double Logical =
      Value * Doc.m_viewTransform[2 * Axis][2] + Doc.m_viewTransform[2 * Axis + 1][2];
  // NaN would pass through the clamp unchanged, and converting it to an integer is undefined.
  if (std::isnan(Logical))
    return 0;
  return static_cast<int32_t>(std::clamp(Logical, double(INT_MIN), double(INT_MAX)));
}

} // namespace

// Replaces the whole set and merges nothing: a member left empty in NewHooks switches off the hook
// installed before. Passing the returned set back in restores the earlier state.
ShellHooks SetShellHooks(ShellHooks NewHooks) {
  ShellHooks Old = std::move(Hooks());
  Hooks() = std::move(NewHooks);
  return Old;
}

void computeWorldToLogicalScale(ProjectState &, double XMin, double XMax, double YMin, double YMax,
                                double &ScaleX, double &OffsetX, double &ScaleY, double &OffsetY) {
  const double DX = XMax - XMin;
  const double DY = YMax - YMin;
  // The negated comparison also catches NaN. One side may be zero, since only the longer one is
  // divided by.
  if (!(std::max(DX, DY) > 0) || !std::isfinite(DX) || !std::isfinite(DY))
    return;
  // Both axes get the same scale because the shorter side is padded to the longer. For x 0..200
  // and y 0..100, Y0 is -50 and Y1 is 150; both scales are 10, OffsetX is -1000 and OffsetY -500,
  // so y 0..100 maps to -500..500.
  if (DX >= DY) {
    const double Y0 = YMin - (DX - DY) / 2;
    const double Y1 = YMax + (DX - DY) / 2;
    ScaleX = 2000 / DX;
    OffsetX = -1000 - XMin * ScaleX;
    ScaleY = 2000 / (Y1 - Y0);
    OffsetY = -1000 - Y0 * ScaleY;
    return;
  }
  const double X0 = XMin - (DY - DX) / 2;
  const double X1 = XMax + (DY - DX) / 2;
  ScaleY = 2000 / DY;
  OffsetY = -1000 - YMin * ScaleY;
  ScaleX = 2000 / (X1 - X0);
  OffsetX = -1000 - X0 * ScaleX;
}

void computeVisibleGridRect(ProjectState &Doc, int (&Rect)[4], double XMin, double XMax,
                            double YMin, double YMax) {
  // A window wholly beside the grid gives X0 > X1 or Y0 > Y1, and the limits are passed on in that
  // order.
  const double X0 = std::max(XMin, Doc.m_gridStartX);
  const double X1 = std::min(XMax, Doc.m_gridStopX);
  const double Y0 = std::max(YMin, Doc.m_gridStartY);
  const double Y1 = std::min(YMax, Doc.m_gridStopY);
  Rect[0] = ToLogical(Doc, X0, 0);
  Rect[1] = ToLogical(Doc, Y1, 1);
  Rect[2] = ToLogical(Doc, X1, 0);
  Rect[3] = ToLogical(Doc, Y0, 1);
}

void copyZoomLevel(ProjectState &Doc, int FromSlot, int ToSlot) {
  for (int Value = 0; Value < 4; ++Value) {
    Doc.m_viewExtent[Value][ToSlot] = Doc.m_viewExtent[Value][FromSlot];
    Doc.m_viewTransform[Value][ToSlot] = Doc.m_viewTransform[Value][FromSlot];
  }
}

CSiteFeature *findPlumeLine(ProjectState &Doc, int Kind, int Species) {
  for (CSiteFeature &Feature : Doc.m_featureList)
    if (Feature.kind == Kind && Feature.option == Doc.m_transportOption &&
        Feature.species == Species)
      return &Feature;
  return nullptr;
}

// Calling an empty std::function throws, so this and the other forwarders test the member first.
void computeFeatureCells(CPluvexView *View, ProjectState &Doc, CSiteFeature &Feature) {
  if (Hooks().computeFeatureCells)
    Hooks().computeFeatureCells(View, Doc, Feature);
}

void updateViewMapping(CPluvexView *View, int Mode, ProjectState &Doc, double Value, int Flag) {
  if (Hooks().updateViewMapping)
    Hooks().updateViewMapping(View, Mode, Doc, Value, Flag);
}

void invalidateView(CPluvexView *View) {
  if (Hooks().invalidateView)
    Hooks().invalidateView(View);
}

void setMainFrameText(CMainFrame *Frame, const std::string &Text) {
  if (Hooks().setMainFrameText)
    Hooks().setMainFrameText(Frame, Text);
}

int loadDxfOverlay(CMainFrame *Frame, ProjectState &Doc, const std::string &Type,
                   const std::string &FileName, int Mode) {
  return Hooks().loadDxfOverlay ? Hooks().loadDxfOverlay(Frame, Doc, Type, FileName, Mode) : 0;
}

int addDxfOverlay(CMainFrame *Frame, ProjectState &Doc, int Mode) {
  return Hooks().addDxfOverlay ? Hooks().addDxfOverlay(Frame, Doc, Mode) : 0;
}

void runClarifyProjectDirDlg(CMainFrame *Frame, const std::string &Text,
                             const std::string &OtherDirectory) {
  if (Hooks().runClarifyProjectDirDlg)
    Hooks().runClarifyProjectDirDlg(Frame, Text, OtherDirectory);
}

std::string getEditPaletteText(CMainFrame *Frame, int ControlId) {
  return Hooks().getEditPaletteText ? Hooks().getEditPaletteText(Frame, ControlId) : std::string();
}

void setEditPaletteText(CMainFrame *Frame, int ControlId, const std::string &Text) {
  if (Hooks().setEditPaletteText)
    Hooks().setEditPaletteText(Frame, ControlId, Text);
}
