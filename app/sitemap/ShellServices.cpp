// The shell's side of the services the document calls (the interface is the
// document's, app/document/ShellServices.h): the directory globals, the
// mapping and grid-line helpers over the document's view state, and the
// forwarding of frame and view operations to the hooks the shell installs.
#include "app/document/ShellServices.h"

#include "app/document/ProjectState.h"
#include "app/document/ServiceCensus.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

#include <sys/stat.h>

// Holds the shell's directories and hook table, and keeps the logical geometry of the site map in
// step with its world geometry. Calls that need the frame or a view go through the installed hook;
// without one they report the missing member and do nothing, or return 0 or an empty string. The
// mapping helpers work directly on the document, where slot 2 of the extent and transform arrays
// is the current view. The transform must be computed before the grid lines or the visible
// rectangle, because both are converted through it.
std::string ProjectDirectory;
std::string InstallDirectory;

namespace {

// The table is built on the first call, so code that runs during static initialisation, such as
// the registration below, can't meet it unconstructed.
ShellHooks &Hooks() {
  static ShellHooks Installed;
  return Installed;
}

// The installed hook of a member, or NULL (after the internal error that an
// empty member means once the program has started).
template <class Hook>
const Hook *InstalledHook(Hook ShellHooks::*Member, const char *Name) {
  // The result points into the installed table, not to a copy, so it is meant for immediate use:
  // SetShellHooks changes what it refers to.
  if (const Hook &Installed = Hooks().*Member)
    return &Installed;
  serviceMemberMissing("ShellHooks", Name);
  return nullptr;
}

// Runs an installed hook; without one the call does nothing.
template <class Hook, class... Args>
void CallHook(Hook ShellHooks::*Member, const char *Name, Args &&...Arguments) {
  if (const Hook *Installed = InstalledHook(Member, Name))
    (*Installed)(std::forward<Args>(Arguments)...);
}
// A member and its name.
#define SHELL_HOOK(Member) &ShellHooks::Member, #Member

// The constant exists for its initialiser, which registers the table before main starts using it.
// The lambda reads Hooks() when it is called, so it counts the hooks installed at that moment. A
// new hook has to be added to this list to be counted.
[[maybe_unused]] const bool ShellHooksCounted =
    registerServiceTable("ShellHooks", [](std::vector<ServiceMemberState> &Out) {
      const ShellHooks &H = Hooks();
      countServiceMembers(Out, "ShellHooks",
                          {SERVICE_MEMBER(H, computeFeatureCells),
                           SERVICE_MEMBER(H, updateViewMapping),
                           SERVICE_MEMBER(H, invalidateFeatureRect),
                           SERVICE_MEMBER(H, calculateRiverConductanceAndStage),
                           SERVICE_MEMBER(H, updateAllViews),
                           SERVICE_MEMBER(H, invalidateView),
                           SERVICE_MEMBER(H, invalidateViewNoErase),
                           SERVICE_MEMBER(H, onPlotResults),
                           SERVICE_MEMBER(H, setMainFrameText),
                           SERVICE_MEMBER(H, loadDxfOverlay),
                           SERVICE_MEMBER(H, addDxfOverlay),
                           SERVICE_MEMBER(H, runClarifyProjectDirDlg),
                           SERVICE_MEMBER(H, getEditPaletteText),
                           SERVICE_MEMBER(H, setEditPaletteText),
                           SERVICE_MEMBER(H, repaintMainFrame),
                           SERVICE_MEMBER(H, closeEditPalettes),
                           SERVICE_MEMBER(H, showMainEditPalette),
                           SERVICE_MEMBER(H, updatePlumeTools),
                           SERVICE_MEMBER(H, plotResultWithMacro),
                           SERVICE_MEMBER(H, checkTransportResultsCurrent),
                           SERVICE_MEMBER(H, clearViewEditState)});
    });

// The entry Name in the project directory: the exact name, else the first
// entry (in byte order) that matches it without regard to ASCII case, as
// the platform's file-name lookup finds it.
std::optional<std::string> FindInProjectDirectory(const std::string &Name) {
  // An empty project directory means the current directory.
  const std::filesystem::path Folder(ProjectDirectory.empty() ? "." : ProjectDirectory);
  std::error_code Error;
  // The overload with an error code reports failure as false instead of throwing, and the search
  // then goes on to the folder listing.
  if (std::filesystem::exists(Folder / Name, Error))
    return (Folder / Name).string();
  auto Lower = [](std::string Text) {
    for (char &C : Text)
      if (C >= 'A' && C <= 'Z')
        C = static_cast<char>(C - 'A' + 'a');
    return Text;
  };
  std::optional<std::string> Found;
  // A folder that can't be opened yields an end iterator, so the loop is skipped and nothing is
  // found.
  for (const auto &Entry : std::filesystem::directory_iterator(Folder, Error)) {
    const std::string EntryName = Entry.path().filename().string();
    // Directory order is unspecified, so the smallest name is kept to make the choice repeatable:
    // of "head.plt" and "Head.plt" the second wins, as 'H' sorts before 'h'.
    if (Lower(EntryName) == Lower(Name) && (!Found || EntryName < *Found))
      Found = EntryName;
  }
  if (!Found)
    return std::nullopt;
  return (Folder / *Found).string();
}

} // namespace

// Row 2 * Axis of the transform holds the scale and the next row the offset; an Axis other than 0
// counts as y.
double worldToLogicalUnrounded(const ProjectState &Doc, double Value, int Axis) {
  Axis = Axis == 0 ? 0 : 1;
  return Value * Doc.m_viewTransform[2 * Axis][2] + Doc.m_viewTransform[2 * Axis + 1][2];
}

int32_t worldToLogical(const ProjectState &Doc, double Value, int Axis) {
  const double Logical = worldToLogicalUnrounded(Doc, Value, Axis);
  // A NaN would pass through the clamp, and converting it to an integer is undefined.
  if (std::isnan(Logical))
    return 0;
  // The limit is applied before the cast, because a double outside the integer's range can't be
  // converted. The cast drops the fraction towards zero, so -3.7 becomes -3.
  return static_cast<int32_t>(
      std::clamp(Logical, -double(LogicalCoordinateLimit), double(LogicalCoordinateLimit)));
}

// Replaces the whole table, so a member left empty in NewHooks loses its earlier hook. The old
// table is returned, which lets a caller put it back.
ShellHooks SetShellHooks(ShellHooks NewHooks) {
  ShellHooks Old = std::move(Hooks());
  Hooks() = std::move(NewHooks);
  return Old;
}

void computeWorldToLogicalScale(ProjectState &, double XMin, double XMax, double YMin, double YMax,
                                double &ScaleX, double &OffsetX, double &ScaleY, double &OffsetY) {
  const double DX = XMax - XMin;
  const double DY = YMax - YMin;
  // The outputs stay untouched here, so a caller's previous mapping survives. One side may be zero
  // as long as the other has an extent.
  if (!(std::max(DX, DY) > 0) || !std::isfinite(DX) || !std::isfinite(DY))
    return;
  if (DX >= DY) {
    // Half the difference is added at each end, which makes Y1 - Y0 equal to DX and so gives both
    // axes one scale.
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

// Intersects the window with the grid in world units, then converts the corners with the current
// transform, which must already belong to this window.
void computeVisibleGridRect(ProjectState &Doc, int (&Rect)[4], double XMin, double XMax,
                            double YMin, double YMax) {
  const double X0 = std::max(XMin, Doc.m_gridStartX);
  const double X1 = std::min(XMax, Doc.m_gridStopX);
  const double Y0 = std::max(YMin, Doc.m_gridStartY);
  const double Y1 = std::min(YMax, Doc.m_gridStopY);
  Rect[0] = worldToLogical(Doc, X0, 0);
  // The larger y comes first: Rect holds left, top, right, bottom, with y growing upwards.
  Rect[1] = worldToLogical(Doc, Y1, 1);
  Rect[2] = worldToLogical(Doc, X1, 0);
  Rect[3] = worldToLogical(Doc, Y0, 1);
}

// Extent and transform are copied together because one is derived from the other. Grid lines,
// visible rectangle and ticks are not part of a slot, so after a copy into slot 2 they still
// belong to the earlier view.
void copyZoomLevel(ProjectState &Doc, int FromSlot, int ToSlot) {
  for (int Value = 0; Value < 4; ++Value) {
    Doc.m_viewExtent[Value][ToSlot] = Doc.m_viewExtent[Value][FromSlot];
    Doc.m_viewTransform[Value][ToSlot] = Doc.m_viewTransform[Value][FromSlot];
  }
}

namespace {

using LogicalEnds = std::array<std::vector<int32_t>, 4>;
using WorldEnds = std::array<const std::vector<double> *, 4>;

// The logical x1, y1, x2, y2 of one direction's lines from their world x1,
// y1, x2, y2 through the current mapping; the x1 array sets the count.
LogicalEnds LogicalOf(const ProjectState &Doc, const WorldEnds &World) {
  const size_t Count = World[0]->size();
  LogicalEnds Logical;
  for (int End = 0; End < 4; ++End) {
    Logical[End].assign(Count, 0);
    // An array shorter than the x1 array leaves zeros at its end, so all four results have Count
    // entries. End % 2 picks the axis: 0 and 2 are x, 1 and 3 are y.
    for (size_t Line = 0; Line < Count && Line < World[End]->size(); ++Line)
      Logical[End][Line] = worldToLogical(Doc, (*World[End])[Line], End % 2);
  }
  return Logical;
}

// These are pointers into Doc, valid only while its arrays exist. The order x1, y1, x2, y2 is the
// one LogicalOf and Matches index by.
WorldEnds RowWorld(const ProjectState &Doc) {
  return {&Doc.m_rowLineX1, &Doc.m_rowLineY1, &Doc.m_rowLineX2, &Doc.m_rowLineY2};
}

WorldEnds ColumnWorld(const ProjectState &Doc) {
  return {&Doc.m_colLineX1, &Doc.m_colLineY1, &Doc.m_colLineX2, &Doc.m_colLineY2};
}

// TRUE when the held logical arrays are those Expected and the world arrays
// all have their count.
bool Matches(const LogicalEnds &Expected, const WorldEnds &World,
             std::initializer_list<const std::vector<int32_t> *> Held) {
  // Sizes are compared first because LogicalOf pads or cuts to the x1 count, which would hide a
  // world array of another length.
  for (const std::vector<double> *Values : World)
    if (Values->size() != World[0]->size())
      return false;
  int End = 0;
  for (const std::vector<int32_t> *Values : Held)
    if (*Values != Expected[End++])
      return false;
  return true;
}

} // namespace

// Has to run again after any change of the transform or the world lines, as the logical arrays are
// only a converted copy.
void layoutGridLines(ProjectState &Doc) {
  LogicalEnds Rows = LogicalOf(Doc, RowWorld(Doc));
  LogicalEnds Columns = LogicalOf(Doc, ColumnWorld(Doc));
  Doc.m_rowLineLX1 = std::move(Rows[0]);
  Doc.m_rowLineLY1 = std::move(Rows[1]);
  Doc.m_rowLineLX2 = std::move(Rows[2]);
  Doc.m_rowLineLY2 = std::move(Rows[3]);
  Doc.m_colLineLX1 = std::move(Columns[0]);
  Doc.m_colLineLY1 = std::move(Columns[1]);
  Doc.m_colLineLX2 = std::move(Columns[2]);
  Doc.m_colLineLY2 = std::move(Columns[3]);
}

// Recomputes the logical lines and compares them with the held ones, so a layout made stale by a
// changed mapping or grid is noticed without a flag. The cost grows with the number of lines.
bool gridLinesLaidOut(const ProjectState &Doc) {
  // Two lines in a direction bound one cell; with fewer there is no grid to lay out.
  if (Doc.m_rowLineY1.size() < 2 || Doc.m_colLineX1.size() < 2)
    return false;
  // A mapping of scale 0 (none computed yet) puts every line on one point.
  if (!(Doc.m_viewTransform[0][2] > 0) || !(Doc.m_viewTransform[2][2] > 0))
    return false;
  return Matches(LogicalOf(Doc, RowWorld(Doc)), RowWorld(Doc),
                 {&Doc.m_rowLineLX1, &Doc.m_rowLineLY1, &Doc.m_rowLineLX2, &Doc.m_rowLineLY2}) &&
         Matches(LogicalOf(Doc, ColumnWorld(Doc)), ColumnWorld(Doc),
                 {&Doc.m_colLineLX1, &Doc.m_colLineLY1, &Doc.m_colLineLX2, &Doc.m_colLineLY2});
}

bool noFlowRegionComplete(const ProjectState &Doc) {
  return Doc.m_noFlowDefined == 2 && Doc.m_noFlowComplete == 1;
}

// Returns the first match in list order, or NULL. Lines of another transport option are passed
// over. The pointer refers to the list's own element, so changes made through it change the
// document.
CSiteFeature *findPlumeLine(ProjectState &Doc, int Kind, int Species) {
  for (CSiteFeature &Feature : Doc.m_featureList)
    if (Feature.kind == Kind && Feature.option == Doc.m_transportOption &&
        Feature.species == Species)
      return &Feature;
  return nullptr;
}

void computeFeatureCells(CPluvexView *View, ProjectState &Doc, CSiteFeature &Feature) {
  CallHook(SHELL_HOOK(computeFeatureCells), View, Doc, Feature);
}

void updateViewMapping(CPluvexView *View, int Mode, ProjectState &Doc, double Value, int Flag) {
  CallHook(SHELL_HOOK(updateViewMapping), View, Mode, Doc, Value, Flag);
}

void invalidateFeatureRect(CPluvexView *View, ProjectState &Doc, CSiteFeature &Feature) {
  CallHook(SHELL_HOOK(invalidateFeatureRect), View, Doc, Feature);
}

void calculateRiverConductanceAndStage(ProjectState &Doc, CSiteFeature &River) {
  CallHook(SHELL_HOOK(calculateRiverConductanceAndStage), Doc, River);
}

void updateAllViews(CPluvexView *View) {
  CallHook(SHELL_HOOK(updateAllViews), View);
}

void invalidateView(CPluvexView *View) {
  CallHook(SHELL_HOOK(invalidateView), View);
}

void clearViewEditState(CPluvexView *View) {
  CallHook(SHELL_HOOK(clearViewEditState), View);
}

void invalidateViewNoErase(CPluvexView *View) {
  CallHook(SHELL_HOOK(invalidateViewNoErase), View);
}

void onPlotResults(CPluvexView *View) {
  CallHook(SHELL_HOOK(onPlotResults), View);
}

int isHeadPltCurrent(const ProjectState &Doc) {
  // Without laid-out column lines the file counts as not current, whatever its time.
  if (Doc.m_colLineLX1.empty())
    return 0;
  const std::optional<std::string> Path = FindInProjectDirectory("HEAD.PLT");
  struct stat Info;
  if (!Path || stat(Path->c_str(), &Info) != 0)
    return 0;
  char Text[32];
  if (!ctime_r(&Info.st_mtime, Text))
    return 0;
  // ctime_r writes 24 characters, then a newline and a terminator; taking 24 leaves the newline
  // out. The file is current only when this local-time text equals the stored one, so times are
  // told apart to the second, and a newer file fails just as an older one does.
  return std::string(Text, 24) == Doc.m_headPltTime ? 1 : 0;
}

void setMainFrameText(CMainFrame *Frame, const std::string &Text) {
  CallHook(SHELL_HOOK(setMainFrameText), Frame, Text);
}

int loadDxfOverlay(CMainFrame *Frame, ProjectState &Doc, const std::string &Type,
                   const std::string &FileName, int Mode) {
  // The hook is fetched directly because CallHook discards the result; 0 is returned when none is
  // installed.
  const auto *Load = InstalledHook(SHELL_HOOK(loadDxfOverlay));
  return Load ? (*Load)(Frame, Doc, Type, FileName, Mode) : 0;
}

int addDxfOverlay(CMainFrame *Frame, ProjectState &Doc, int Mode) {
  const auto *Add = InstalledHook(SHELL_HOOK(addDxfOverlay));
  return Add ? (*Add)(Frame, Doc, Mode) : 0;
}

void runClarifyProjectDirDlg(CMainFrame *Frame, const std::string &Text,
                             const std::string &OtherDirectory) {
  CallHook(SHELL_HOOK(runClarifyProjectDirDlg), Frame, Text, OtherDirectory);
}

std::string getEditPaletteText(CMainFrame *Frame, int ControlId) {
  const auto *Get = InstalledHook(SHELL_HOOK(getEditPaletteText));
  return Get ? (*Get)(Frame, ControlId) : std::string();
}

void setEditPaletteText(CMainFrame *Frame, int ControlId, const std::string &Text) {
  CallHook(SHELL_HOOK(setEditPaletteText), Frame, ControlId, Text);
}

void repaintMainFrame(CMainFrame *Frame) {
  CallHook(SHELL_HOOK(repaintMainFrame), Frame);
}

void closeEditPalettes(CMainFrame *Frame) {
  CallHook(SHELL_HOOK(closeEditPalettes), Frame);
}

void showMainEditPalette(CMainFrame *Frame) {
  CallHook(SHELL_HOOK(showMainEditPalette), Frame);
}

void updatePlumeTools(CMainFrame *Frame) {
  CallHook(SHELL_HOOK(updatePlumeTools), Frame);
}

void plotResultWithMacro(CPluvexView *View, const std::string &DataFile,
                         const std::string &MacroFile) {
  CallHook(SHELL_HOOK(plotResultWithMacro), View, DataFile, MacroFile);
}

int checkTransportResultsCurrent(ProjectState &Doc) {
  const auto *Check = InstalledHook(SHELL_HOOK(checkTransportResultsCurrent));
  return Check ? (*Check)(Doc) : 0;
}
