// What the project document needs from the application shell: the project
// and install directories, the site-map geometry helpers it runs after a
// project was read, and the frame and view operations it calls. The frame
// and view install their implementations through SetShellHooks; until then
// each call does the least that keeps the document working (see each).
#pragma once

#include <functional>
#include <string>

class CMainFrame;
class CPluvexView;
struct ProjectState;
struct CSiteFeature;

// The folder results are written to, made current by the file commands.
extern std::string ProjectDirectory;
// The program's install folder (whatsnew.txt, help).
extern std::string InstallDirectory;

// ---- Site-map geometry over the document's view state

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
// The first feature of the given kind for the current transport option and
// the given species; nullptr when there is none.
CSiteFeature *findPlumeLine(ProjectState &Doc, int Kind, int Species);

// ---- Frame and view operations

// Rebuilds the cells a feature's line crosses (the view's grid walk).
// Until installed: the feature's cell lists stay as they are.
void computeFeatureCells(CPluvexView *View, ProjectState &Doc, CSiteFeature &Feature);
// Recomputes the view's mapping and nice ranges. Until installed: nothing.
void updateViewMapping(CPluvexView *View, int Mode, ProjectState &Doc, double Value, int Flag);
// Invalidates the whole view, erasing the background. Until installed: nothing.
void invalidateView(CPluvexView *View);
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

// Entry fields of the constant-concentration edit palette, one per species
// of the current option, and its two caption fields.
constexpr int IDC_CONC_ENTRY_FIRST = 1341; // 1341 .. 1346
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
  std::function<void(CPluvexView *)> invalidateView;
  std::function<void(CMainFrame *, const std::string &)> setMainFrameText;
  std::function<int(CMainFrame *, ProjectState &, const std::string &, const std::string &, int)>
      loadDxfOverlay;
  std::function<int(CMainFrame *, ProjectState &, int)> addDxfOverlay;
  std::function<void(CMainFrame *, const std::string &, const std::string &)>
      runClarifyProjectDirDlg;
  std::function<std::string(CMainFrame *, int)> getEditPaletteText;
  std::function<void(CMainFrame *, int, const std::string &)> setEditPaletteText;
};

// Installs a set of hooks; returns the previous set.
ShellHooks SetShellHooks(ShellHooks Hooks);
