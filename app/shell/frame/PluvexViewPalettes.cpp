// The site map view's edit palettes: opening and closing them, and the plume
// palette's texts for the current side, option and species.
#include "app/shell/frame/PluvexView.h"
#include "app/shell/frame/PluvexViewSurface.h"

#include "app/shell/frame/PluvexView.h"

#include "app/document/PluvexDoc.h"
#include "app/document/ShellServices.h"
#include "app/document/dialogs/DialogSupport.h"
#include "app/document/dialogs/FeatureDlgs.h"
#include "app/document/dialogs/FlowParamDlgs.h"
#include "app/document/dialogs/PlumeDataDlg.h"
#include "app/document/dialogs/PlumeDlgs.h"
#include "app/document/dialogs/RiverDlgs.h"
#include "app/document/dialogs/SiteSetupDlgs.h"
#include "app/edit/EditMarkers.h"
#include "app/edit/FeatureConflicts.h"
#include "app/edit/FeaturePointEdit.h"
#include "app/edit/GridBuild.h"
#include "app/edit/GridLineEdit.h"
#include "app/edit/NewFeature.h"
#include "app/edit/NoFlowRegion.h"
#include "app/edit/SiteMarks.h"
#include "app/edit/ZoomScroll.h"
#include "app/shell/frame/AnalysisChecks.h"
#include "app/shell/frame/MainFrame.h"
#include "app/shell/frame/ProgressDlg.h"

#include "platform/afx/MessageBox.h"
#include "platform/gdi/Gdi.h"
#include "platform/win/CommonControls.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <tuple>

namespace {

// Keeps the edit palettes, the edit state and the document's input mode in step. openPalette and
// closePalette switch the shared state, openPlumePalette builds on openPalette and then sets the
// plume controls to their starting choice, and showPlumeSide writes the texts and buttons for one
// side. refreshPlumePalette later works out the same controls again from the document and the
// checked radio buttons, so a change to a control's rule usually belongs in both places. Sides are
// numbered 0 to 2, in the order of these names.
const char *const PlumeSideNames[3] = {"Left", "Center", "Right"};

} // namespace

// Side must be 0 to 2, as it indexes the names unchecked. Side 1 with a line present gives "Delete
// Center Boundary", without one "Add Center Boundary".
std::string plumeBoundaryButtonText(int Side, bool Present) {
  return std::string(Present ? "Delete " : "Add ") + PlumeSideNames[Side] + " Boundary";
}

// ---- Palettes ---------------------------------------------------------------

namespace {

// The species list of each transport option.
constexpr int SpeciesListOfOption[5] = {1372, 1371, 1373, 1374, 1375};

} // namespace

void CPluvexView::refreshPlumePalette() {
  CPluvexDoc *Doc = GetDocument();
  CMainFrame *Frame = frame();
  if (!Doc || !Frame || !m_surface)
    return;
  const win::HWND Bar = Frame->m_palettes[PalettePlume].m_hWnd;
  // Option and species count from 1 in the document and from 0 in the tables. Clamping keeps a
  // value out of range inside them: option 0 is treated as option 1, species 9 as species 6.
  const int o = std::clamp(Doc->m_transportOption, 1, 5) - 1;
  const int s = std::clamp(Doc->m_currentSpecies, 1, 6) - 1;
  // Only what differs is changed, and then the palette is repainted whole:
  // this runs at every drawing of the map.
  bool Changed = false;
  // These helpers compare before they act and skip a control the palette lacks. Since the drawing
  // of the map calls this method, setting things regardless would repaint the palette at each
  // drawing.
  auto Show = [Bar, &Changed](int Id, bool Shown) {
    const win::HWND Item = win::GetDlgItem(Bar, Id);
    if (!Item || win::IsWindowVisible(Item) == Shown)
      return;
    win::ShowWindow(Item, Shown ? win::SW_SHOW : win::SW_HIDE);
    Changed = true;
  };
  auto Enable = [Bar, &Changed](int Id, bool Enabled) {
    const win::HWND Item = win::GetDlgItem(Bar, Id);
    if (!Item || win::IsWindowEnabled(Item) == Enabled)
      return;
    win::EnableWindow(Item, Enabled);
    Changed = true;
  };
  auto Title = [Bar, &Changed](const std::string &Text) {
    const win::HWND Item = win::GetDlgItem(Bar, 1500);
    if (!Item || win::GetWindowTextString(Item) == Text)
      return;
    win::SetWindowText(Item, Text.c_str());
    Changed = true;
  };
  const std::string Concentration =
      formatMessage("Plume concentration %s", Doc->m_concLabel.c_str());
  const bool Active = Doc->m_plumeActivate[o][s] != 0;
  for (int Id : {33029, 33030, 1264, 1265, 1266})
    Enable(Id, Active);
  // Button 33029 selects drawing and 33030 reading a file; if both were checked, drawing would
  // win.
  const bool Draw = win::IsDlgButtonChecked(Bar, 33029) == win::BST_CHECKED;
  const bool ReadFile = !Draw && win::IsDlgButtonChecked(Bar, 33030) == win::BST_CHECKED;
  if (!Active) {
    for (int Id : {32917, 32913, 32918, 32919, 32920, 1270})
      Show(Id, false);
    Title("Plume is inactive");
  } else if (!Draw && !ReadFile) {
    Title(Concentration);
  } else {
    // Side stays 0, the left one, when no side button is checked.
    int Side = 0;
    for (int i = 0; i < 3; ++i)
      if (win::IsDlgButtonChecked(Bar, 1264 + i) == win::BST_CHECKED)
        Side = i;
    for (int i = 0; i < 3; ++i)
      Show(PlumeSideIndicators[i], Draw && i == Side);
    for (int Id : {1270, 1264, 1265, 1266, 32838, 1010, 32917, 32913})
      Show(Id, Draw);
    // The point buttons need a line on the chosen side to act on.
    const bool Present = findPlumeLine(*Doc, FeatureLeftPlume + Side, s + 1) != nullptr;
    for (int Id : {32918, 32919, 32920})
      Show(Id, Draw && Present);
    Show(1595, ReadFile);
    Show(1617, ReadFile);
    // Offered while drawing, and in file mode only once a surfer plume is set for this option and
    // species.
    Show(32836, Draw || Doc->m_surferPlumeSet[o][s] == 1);
    Title(Draw ? Concentration : "Read surfer file");
  }
  if (Changed)
    win::InvalidateRect(Bar, nullptr, true);
}

// Closes the other palettes first and then marks this one as the single open entry. InputMode
// becomes the document's edit mode, which the drawing code also reads: mode 10 brings up the
// inflow strips.
void CPluvexView::openPalette(int Palette, int InputMode) {
  CPluvexDoc *Doc = GetDocument();
  CMainFrame *Frame = frame();
  if (!Doc || !Frame)
    return;
  Frame->closeAllEditPalettes();
  std::fill(std::begin(m_edit.paletteOpen), std::end(m_edit.paletteOpen), 0);
  Doc->m_editMode = InputMode;
  m_edit.paletteOpen[Palette] = 1;
  m_edit.mapShown = 1;
  // The grid palette keeps the sub-mode it is opened with; any other palette starts with no
  // command armed.
  if (Palette != PaletteGrid)
    m_edit.subMode = ModeNone;
  m_edit.pointEditMode = ModeNone;
  Frame->ShowControlBar(&Frame->m_palettes[size_t(Palette)], true);
  Frame->RecalcLayout();
  takeMouse(false);
  GetDocument()->m_editSubMode = 5;
  Invalidate(true);
}

void CPluvexView::openPlumePalette() {
  CPluvexDoc *Doc = GetDocument();
  CMainFrame *Frame = frame();
  if (!Doc || !Frame)
    return;
  // Starts again at species 1 and the left side, matching the species 1 lookup and the first list
  // entry selected below. Presence flags are cleared for the three sides, and showPlumeSide then
  // sets the left one.
  Doc->m_currentSpecies = 1;
  m_edit.plumeSide = 0;
  for (int32_t &Present : m_edit.boundaryPresent)
    Present = 0;
  // Must be read before openPalette, which shows the palette and would make this true each time.
  const bool Visible = win::IsWindowVisible(Frame->m_palettes[PalettePlume].m_hWnd);
  openPalette(PalettePlume, 8);
  const win::HWND Bar = Frame->m_palettes[PalettePlume].m_hWnd;
  const bool Left = findPlumeLine(*Doc, FeatureLeftPlume, 1) != nullptr;
  showPlumeSide(0, Left);
  win::CheckRadioButton(Bar, 33029, 33030, 33029);
  win::CheckRadioButton(Bar, 1264, 1266, 1264);
  const int Option = Doc->m_transportOption;
  if (Option >= 1 && Option <= 5) {
    m_surface->setPaletteText(PalettePlume, 1304,
                              formatMessage("Option %d Plume Generator", Option));
    // Leaves just the current option's species list showing. The ids do not follow the option
    // number, so go through the table: option 1 uses 1372 and option 2 uses 1371.
    for (int o = 1; o <= 5; ++o)
      m_surface->showPaletteItem(PalettePlume, SpeciesListOfOption[o - 1], o == Option);
    win::SendMessage(win::GetDlgItem(Bar, SpeciesListOfOption[Option - 1]), win::CB_SETCURSEL, 0,
                     0);
  }
  m_surface->setPaletteText(PalettePlume, 1500,
                            formatMessage("Plume concentration %s", Doc->m_concLabel.c_str()));
  // A second Plume command while the palette shows hides it.
  if (Visible)
    closePalette(PalettePlume);
  // Set after openPalette and a possible closePalette; it keeps FeatureCellColour from using the
  // removal highlight.
  m_edit.featureEditTarget = 6;
}

// Returns to the resting state: the coordinates palette open, edit mode 1 and no command armed.
void CPluvexView::closePalette(int Palette) {
  CPluvexDoc *Doc = GetDocument();
  CMainFrame *Frame = frame();
  if (!Doc || !Frame)
    return;
  Frame->hidePalette(Palette);
  Frame->showCoordinatesPalette();
  std::fill(std::begin(m_edit.paletteOpen), std::end(m_edit.paletteOpen), 0);
  m_edit.paletteOpen[PaletteCoordinates] = 1;
  Doc->m_editMode = 1;
  m_edit.subMode = m_edit.pointEditMode = ModeNone;
  // The zoom state follows the window shown: a zoomed window keeps its
  // scroll bars.
  bool Full = true;
  // The map counts as unzoomed only if the four extent values in column 2 equal those in column 0
  // exactly; a single difference leaves the zoom active.
  for (int Value = 0; Value < 4; ++Value)
    Full = Full && Doc->m_viewExtent[Value][2] == Doc->m_viewExtent[Value][0];
  m_zoomActive = Full ? 0 : 1;
  Frame->RecalcLayout();
  GetDocument()->m_editSubMode = 5;
  Invalidate(true);
}

// Records whether the side has a line and sets the controls to match. The three point buttons
// appear only with a line to edit, and one indicator of the three stays visible. Side must be 0 to
// 2.
void CPluvexView::showPlumeSide(int Side, bool Present) {
  m_edit.boundaryPresent[Side] = Present;
  m_surface->setPaletteText(PalettePlume, 32917, plumeBoundaryButtonText(Side, Present));
  for (int Id : {32918, 32919, 32920})
    m_surface->showPaletteItem(PalettePlume, Id, Present);
  m_surface->setPaletteText(PalettePlume, 1270,
                            std::string("Edit ") + PlumeSideNames[Side] + " Boundary Points");
  for (int i = 0; i < 3; ++i)
    m_surface->showPaletteItem(PalettePlume, PlumeSideIndicators[i], i == Side);
}
