// What the project document needs from the application shell: the project
// and install directories, the site-map geometry helpers it runs after a
// project was read, and the frame and view operations it calls. The
// document owns this interface and the shell implements it (app/sitemap): the
// geometry helpers directly, the frame and view operations through
// SetShellHooks; until those are installed each call does the least that
// keeps the document working (see each). The tables are counted in the
// program's census (ServiceCensus.h): once the program has started, a call
// of an empty member is reported as an internal error.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class CMainFrame;
class CPluvexView;
struct ProjectState;
struct CSiteFeature;

// The main window's title while no project is open (the first part of the
// shell's document string).
inline constexpr const char *MainWindowTitle = "Plumora Program";
// The folder results are written to, made current by the file commands.
extern std::string ProjectDirectory;
// The program's install folder (whatsnew.txt, help).
extern std::string InstallDirectory;

// ---- Site-map geometry over the document's view state

// The magnitude logical coordinates are held within (far beyond any that
// is drawn or edited), so that the small sums and differences made of them
// (a marker's arms, a label's place, a midpoint) stay inside the int range.
inline constexpr int32_t LogicalCoordinateLimit = 1 << 29;
// The logical coordinate of a world value on one axis (0 x, any other flag
// y) of the current mapping (slot 2), truncated toward zero and held within
// LogicalCoordinateLimit; 0 for a value that is no number.
int32_t worldToLogical(const ProjectState &Doc, double Value, int Axis);
// The same coordinate unrounded and unlimited (NaN for NaN): what drawing
// cuts to its range before it becomes an integer (cutSegmentForDrawing).
double worldToLogicalUnrounded(const ProjectState &Doc, double Value, int Axis);

// Maps the world window onto the logical square -1000..1000, the longer side
// exactly, the shorter one centred. A window without extent leaves the
// outputs unchanged.
void computeWorldToLogicalScale(ProjectState &Doc, double XMin, double XMax, double YMin,
                                double YMax, double &ScaleX, double &OffsetX, double &ScaleY,
                                double &OffsetY);
// Stores in Rect (left, top, right, bottom) the logical rectangle of the
// window limited to the grid extent, through the current mapping (slot 2).
void computeVisibleGridRect(ProjectState &Doc, int (&Rect)[4], double XMin, double XMax,
                            double YMin, double YMax);
// Copies the window and the mapping of one zoom slot to another (0, 1, 2).
void copyZoomLevel(ProjectState &Doc, int FromSlot, int ToSlot);
// Lays out the logical end points of every row and column line from their
// world end points through the current mapping (slot 2). Runs after every
// change of the mapping, with or without a view, so that the cell search
// below never works on lines of another mapping.
void layoutGridLines(ProjectState &Doc);
// TRUE when a grid and a mapping exist and every logical end point of the
// grid lines is the one layoutGridLines gives for the current mapping.
bool gridLinesLaidOut(const ProjectState &Doc);
// The cell of the logical point (X, Y): 1 with Row and Col set, or 0 after
// a message box naming the direction in which the point lies outside the
// grid (rows are searched first). Cells are numbered from 1: row r lies
// between row lines r - 1 and r, column c between column lines c - 1 and
// c. A point exactly on line i (i >= 1) lies in cell i, a point on line 0
// in cell 1.
int findCellOfPoint(const ProjectState &Doc, int32_t X, int32_t Y, int32_t &Row, int32_t &Col);
// The no-flow region is in force: both line points and the inactive point
// are placed.
bool noFlowRegionComplete(const ProjectState &Doc);
// The first feature of the given kind for the current transport option and
// the given species; nullptr when there is none.
CSiteFeature *findPlumeLine(ProjectState &Doc, int Kind, int Species);

// ---- Frame and view operations

// Rebuilds the cells a feature's line crosses (the view's grid walk).
// Until installed: the feature's cell lists stay as they are.
void computeFeatureCells(CPluvexView *View, ProjectState &Doc, CSiteFeature &Feature);
// Recomputes the view's mapping and nice ranges. Until installed: nothing.
void updateViewMapping(CPluvexView *View, int Mode, ProjectState &Doc, double Value, int Flag);
// Invalidates the screen rectangle of a feature's cells. Until installed:
// nothing.
void invalidateFeatureRect(CPluvexView *View, ProjectState &Doc, CSiteFeature &Feature);
// Computes the conductance and stage of every cell of a river from the values
// given at its points. Until installed: the cell values stay as they are.
void calculateRiverConductanceAndStage(ProjectState &Doc, CSiteFeature &River);
// Tells every view of the document that it changed (the views redraw).
// Until installed: nothing.
void updateAllViews(CPluvexView *View);
// Invalidates the whole view, erasing the background. Until installed: nothing.
void invalidateView(CPluvexView *View);
// Clears the view's pending-edit state for a project just read or emptied:
// no zoom, no tool or edit in progress, the palettes closed but the
// coordinates palette. Until installed: nothing.
void clearViewEditState(CPluvexView *View);
// Invalidates the whole view without erasing it. Until installed: nothing.
void invalidateViewNoErase(CPluvexView *View);
// The view's "Plot results" command (32807), which the analysis dialog's
// button of that id reaches through the dialog's owner. Until installed:
// nothing.
void onPlotResults(CPluvexView *View);
// 1 when the document has a grid and HEAD.PLT in the project directory has
// the modification time m_headPltTime records (the first 24 characters of
// its ctime text); 0 otherwise, also when the file cannot be examined.
int isHeadPltCurrent(const ProjectState &Doc);
// Sets the main frame's window text. Until installed: nothing.
void setMainFrameText(CMainFrame *Frame, const std::string &Text);
// Loads a DXF overlay file ("dxf" type) into the document; non-zero on
// success. Until installed: 0, nothing is loaded.
int loadDxfOverlay(CMainFrame *Frame, ProjectState &Doc, const std::string &Type,
                   const std::string &FileName, int Mode);
// Asks for a DXF file and loads it; non-zero on success. Until installed: 0.
int addDxfOverlay(CMainFrame *Frame, ProjectState &Doc, int Mode);
// The clarify-project-directory dialog: shows Text and lets the user keep or
// change ProjectDirectory (to OtherDirectory). Until installed: nothing.
void runClarifyProjectDirDlg(CMainFrame *Frame, const std::string &Text,
                             const std::string &OtherDirectory);

// Repaints the main window. Until installed: nothing.
void repaintMainFrame(CMainFrame *Frame);
// Closes the edit palettes of the main frame. Until installed: nothing.
void closeEditPalettes(CMainFrame *Frame);
// Shows the main edit palette. Until installed: nothing.
void showMainEditPalette(CMainFrame *Frame);
// Refreshes the plume tool buttons of the edit palette from the current
// option and species. Until installed: nothing.
void updatePlumeTools(CMainFrame *Frame);
// Shows a result plot in the engine: DataFile and MacroFile are bare names,
// found where the transport run wrote them (the macros in TEMP, the well and
// monitor series in TR_OUT). Until installed: nothing is started.
void plotResultWithMacro(CPluvexView *View, const std::string &DataFile,
                         const std::string &MacroFile);
// 1 when the current option's results are older than the project and the
// user chose not to plot them, else 0. Until installed: 0.
int checkTransportResultsCurrent(ProjectState &Doc);

// Entry fields of the constant-concentration edit palette, one per species
// of the current option, and its two caption fields.
constexpr int IDC_CONC_ENTRY_FIRST = 1341; // 1341 .. 1346
// The read-out beside each entry field: the species' label and the value of
// the cell entered last or under the mouse, or "none".
constexpr int IDC_CONC_CURRENT_FIRST = 1347; // 1347 .. 1352
constexpr int IDC_CONC_CAPTION_A = 1475;
constexpr int IDC_CONC_CAPTION_B = 1476;
// Text of an edit-palette control. Until installed: "", and writes are dropped.
std::string getEditPaletteText(CMainFrame *Frame, int ControlId);
void setEditPaletteText(CMainFrame *Frame, int ControlId, const std::string &Text);

// The implementations the frame and view (or a test) install. An empty
// member keeps the "until installed" behaviour described above.
struct ShellHooks {
  std::function<void(CPluvexView *, ProjectState &, CSiteFeature &)> computeFeatureCells;
  std::function<void(CPluvexView *, int, ProjectState &, double, int)> updateViewMapping;
  std::function<void(CPluvexView *, ProjectState &, CSiteFeature &)> invalidateFeatureRect;
  std::function<void(ProjectState &, CSiteFeature &)> calculateRiverConductanceAndStage;
  std::function<void(CPluvexView *)> updateAllViews;
  std::function<void(CPluvexView *)> invalidateView;
  std::function<void(CPluvexView *)> clearViewEditState;
  std::function<void(CPluvexView *)> invalidateViewNoErase;
  std::function<void(CPluvexView *)> onPlotResults;
  std::function<void(CMainFrame *, const std::string &)> setMainFrameText;
  std::function<int(CMainFrame *, ProjectState &, const std::string &, const std::string &, int)>
      loadDxfOverlay;
  std::function<int(CMainFrame *, ProjectState &, int)> addDxfOverlay;
  std::function<void(CMainFrame *, const std::string &, const std::string &)>
      runClarifyProjectDirDlg;
  std::function<std::string(CMainFrame *, int)> getEditPaletteText;
  std::function<void(CMainFrame *, int, const std::string &)> setEditPaletteText;
  std::function<void(CMainFrame *)> repaintMainFrame;
  std::function<void(CMainFrame *)> closeEditPalettes;
  std::function<void(CMainFrame *)> showMainEditPalette;
  std::function<void(CMainFrame *)> updatePlumeTools;
  std::function<void(CPluvexView *, const std::string &, const std::string &)> plotResultWithMacro;
  std::function<int(ProjectState &)> checkTransportResultsCurrent;
};

// Installs a set of hooks; returns the previous set.
ShellHooks SetShellHooks(ShellHooks Hooks);
