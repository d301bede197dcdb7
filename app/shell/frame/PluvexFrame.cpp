// The main frame: bars and palettes, its commands and update handlers, the
// analysis start, the close sequence and the settings it writes, and the
// shell services it installs for the document.
#include "app/shell/frame/PluvexFrame.h"

#include "app/analysis/FlowDialog.h"
#include "app/analysis/PlotLauncher.h"
#include "app/analysis/ResultMenus.h"
#include "app/analysis/TransportDialog.h"
#include "app/document/PluvexDoc.h"
#include "app/document/ServiceCensus.h"
#include "app/document/ShellServices.h"
#include "app/document/dialogs/DisplayDlgs.h"
#include "app/document/dialogs/FeatureDlgs.h"
#include "app/document/dialogs/FlowParamDlgs.h"
#include "app/document/dialogs/PlumeDlgs.h"
#include "app/document/dialogs/ProjectDirDlgs.h"
#include "app/document/dialogs/RiverDlgs.h"
#include "app/document/dialogs/RowColEditDlg.h"
#include "app/document/dialogs/SiteSetupDlgs.h"
#include "app/document/dialogs/TransportDlgs.h"
#include "app/edit/FeatureCellWalk.h"
#include "app/edit/FeatureConflicts.h"
#include "app/edit/GridLineEdit.h"
#include "app/edit/NoFlowRegion.h"
#include "app/edit/RiverStage.h"
#include "app/shell/frame/AnalysisChecks.h"
#include "app/shell/frame/PluvexView.h"
#include "app/shell/frame/ProjectCommands.h"
#include "app/shell/frame/ReportCommands.h"
#include "app/shell/frame/ShellPictures.h"
#include "app/shell/frame/SurferWizard.h"

#include "platform/afx/Dialog.h"
#include "platform/afx/FileDialog.h"
#include "platform/afx/MessageBox.h"
#include "platform/afx/WinApp.h"
#include "platform/os/Os.h"
#include "platform/profile/Profile.h"
#include "platform/win/Help.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Position in m_palettes of the bar that showCoordinatesPalette shows. OnCreate builds
// m_palettes[i] from Palettes[i], so reordering that table means changing this number too.
constexpr int CoordinatesPalette = 0;

// The tool bars' pictures, 16 x 16, one letter per pixel (k black, w
// white, g grey, l light grey, r red, b blue, c cyan, y yellow, n brown,
// e green, '.' the button's face).
struct ToolGlyph {
  // Must equal the id the button has in one of the bars; an id that neither bar holds is passed
  // over without a message.
  unsigned Id;
  const char *Tip;
  // Sixteen strings of sixteen letters, top row first.
  std::vector<std::string> Rows;
};

// The table is a static inside the function, so its strings are built once, on the first call, and
// the reference returned stays valid afterwards. Adding a button takes two steps: an entry here
// and its id in the matching Create call of OnCreate.
const std::vector<ToolGlyph> &ToolGlyphs() {
  static const std::vector<ToolGlyph> Glyphs = {
      {57600,
       "New",
       {"..kkkkkkkk......", "..kwwwwwwkk.....", "..kwwwwwwkwk....", "..kwwwwwwkkkk...",
        "..kwwwwwwwwwk...", "..kwwwwwwwwwk...", "..kwwwwwwwwwk...", "..kwwwwwwwwwk...",
        "..kwwwwwwwwwk...", "..kwwwwwwwwwk...", "..kwwwwwwwwwk...", "..kwwwwwwwwwk...",
        "..kwwwwwwwwwk...", "..kwwwwwwwwwk...", "..kkkkkkkkkkk...", "................"}},
      {57601,
       "Open",
       {"................", "..........kkk...", ".........k...k.k", "..............kk",
        ".kkk.........kkk", "kyyykkkkkkk.....", "kyyyyyyyyyk.....", "kyyyyyyyyyk.....",
        "kyyyykkkkkkkkkk.", "kyyykgggggggggk.", "kyykgggggggggk..", "kykgggggggggk...",
        "kkgggggggggk....", "kkkkkkkkkkk.....", "................", "................"}},
      {57603,
       "Save",
       {"................", ".kkkkkkkkkkkkkk.", ".kbkwwwwwwwwkbk.", ".kbkwwwwwwwwkbk.",
        ".kbkwwwwwwwwkbk.", ".kbkwwwwwwwwkbk.", ".kbbkkkkkkkkbbk.", ".kbbbbbbbbbbbbk.",
        ".kbbkkkkkkkkbbk.", ".kbbklllkwwkbbk.", ".kbbklllkwwkbbk.", ".kbbklllkwwkbbk.",
        "..kbkkkkkkkkbbk.", "...kkkkkkkkkkkk.", "................", "................"}},
      {ID_EDIT_COPY,
       "Copy",
       {"kkkkkk..........", "kwwwwkk.........", "kwkkwkwk........", "kwwwwkkkk.......",
        "kwkkkkkwkkkkkk..", "kwwwwkwwkwwwwkk.", "kwkkkkwkkwkkwkwk", "kwwwwkwwwwwwwkkk",
        "kkkkkkwkkkkkwwwk", "......wwwwwwwwwk", "......wkkkkkkkwk", "......wwwwwwwwwk",
        "......wkkkkkkkwk", "......wwwwwwwwwk", "......kkkkkkkkkk", "................"}},
      {57607,
       "Print",
       {"................", "....kkkkkkkkk...", "....kwwwwwwwk...", "....kwkkkkkwk...",
        "....kwwwwwwwk...", "..kkkkkkkkkkkkk.", ".klllllllllllllk", ".kllllllllleelk.",
        ".klllllllllllllk", ".kkkkkkkkkkkkkkk", ".kllkwwwwwwwkllk", "..kkkwkkkkkwkkk.",
        "....kwwwwwwwk...", "....kkkkkkkkk...", "................", "................"}},
      {ID_HELP_FINDER,
       "Help Topics",
       {"......kkkk......", "....kkbbbbkk....", "...kbbbwwbbbk...", "..kbbbwkkwbbbk..",
        "..kbbbkbbwbbbk..", ".kbbbbbbbwbbbbk.", ".kbbbbbbwbbbbbk.", ".kbbbbbwbbbbbbk.",
        ".kbbbbbwbbbbbbk.", "..kbbbbbbbbbbk..", "..kbbbbwbbbbbk..", "...kbbbbbbbbk...",
        "....kkbbbbkk....", "......kkkk......", "................", "................"}},
      {ID_ZOOM_INTO_GRID,
       "Zoom in",
       {"................", "..kkkk..........", ".kwwwwk.........", "kwwkwwwk........",
        "kwwkwwwk........", "kkkkkwwk........", "kwwkwwwk........", "kwwkwwwk........",
        ".kwwwwkk........", "..kkkkknk.......", ".......knk......", "........knk.....",
        ".........knk....", "..........kk....", "................", "rrrrrrrrrrrrrrrr"}},
      {ID_DRILL_INTO_GRID,
       "Drill in",
       {"rrrrrrrrrrrrrrrr", "r..............r", "r..k........k..r", "r...k......k...r",
        "r....k....k....r", "r.....k..k.....r", "r......kk......r", "r......kk......r",
        "r.....k..k.....r", "r....k....k....r", "r...k......k...r", "r..k........k..r",
        "r..............r", "r..............r", "rrrrrrrrrrrrrrrr", "................"}},
      {ID_ZOOM_OUT_PARTIALLY,
       "Zoom/Drill out partially",
       {"................", "..kkkk..........", ".kwwwwk.........", "kwwwwwwk........",
        "kwwwwwwk........", "kkkkkkkk........", "kwwwwwwk........", "kwwwwwwk........",
        ".kwwwwkk........", "..kkkkknk.......", ".......knk......", "........knk.....",
        ".........knk....", "..........kk....", "................", "rrrrrrrrrrrrrrrr"}},
      {ID_RESET_ZOOM,
       "Reset grid size",
       {"rrrrrrrrrrrrrrrr", "r....r....r....r", "r....r....r....r", "r....r....r....r",
        "r....r....r....r", "rrrrrrrrrrrrrrrr", "r....r....r....r", "r....r....r....r",
        "r....r....r....r", "r....r....r....r", "rrrrrrrrrrrrrrrr", "r....r....r....r",
        "r....r....r....r", "r....r....r....r", "rrrrrrrrrrrrrrrr", "................"}},
  };
  return Glyphs;
}

// Commands enabled once the grid has been laid out.
constexpr unsigned GridLaidOutCommands[] = {
    ID_FILE_CLOSE_PROJECT, ID_ADD_DXF_OVERLAY,   ID_RECHARGE, ID_SATURATED_THICKNESS,
    ID_HEAD_CONVERGENCE,   ID_NUMERIC_GRID_EDIT, 57609};

} // namespace

// The constructor only registers handlers; no window or bar exists yet. The lambdas keep the
// frame's pointer and look at m_pDoc when they run, because the frame can be without a document
// then. That is why those that need a document test it first.
CPluvexFrame::CPluvexFrame() {
  for (unsigned Id : GridLaidOutCommands)
    OnUpdateCommandUI(Id, [this](afx::CCmdUI *Ui) { Ui->Enable(gridLaidOut()); });
  OnUpdateCommandUI(afx::ID_FILE_PRINT, [this](afx::CCmdUI *Ui) {
    // This handler does more than set the menu state: it also stores this frame in the document's
    // m_pMainFrame whenever the state of Print is updated.
    Ui->Enable(gridLaidOut());
    if (m_pDoc)
      m_pDoc->m_pMainFrame = this;
  });
  OnUpdateCommandUI(ID_REMOVE_DXF_OVERLAY, [this](afx::CCmdUI *Ui) {
    // gridLaidOut is false without a document, so the && also keeps m_pDoc from being followed
    // when it is null. Keep this order.
    Ui->Enable(gridLaidOut() && m_pDoc->m_showDxfOverlay);
  });
  OnCommandId(ID_UPDATE_ZYNARIS_LINK, [this] { onUpdateZynarisLink(); });
  OnCommandId(32897, [this] {
    // The path is passed by reference, so the choice lands directly in the document. The profile
    // gets it later, from writeSettingsToProfile.
    if (m_pDoc)
      updateProgramLink(m_pDoc->m_wordProcessorExe, "Word Processor",
                        "Failed to accesss word procesor");
  });
  OnCommandId(32900, [this] {
    if (m_pDoc)
      updateProgramLink(m_pDoc->m_spreadsheetExe, "Spreadsheet", "Failed to accesss spreadsheet");
  });
  OnCommandId(ID_HELP_FINDER, [this] {
    win::WinHelp(m_hWnd, afx::AfxGetHelpFilePath().c_str(), win::HELP_FINDER, 0);
  });
  // The input dialogs the frame opens; each opener converts the units and
  // marks what it changed.
  const std::pair<unsigned, bool (*)(CPluvexDoc &)> Dialogs[] = {
      {ID_SATURATED_THICKNESS, runSaturatedThicknessDlg},
      {ID_RECHARGE, runRechargeDlg},
      {ID_HEAD_CONVERGENCE, runConvergenceDlg},
      {ID_SELECT_UNITS, [](CPluvexDoc &Doc) { return runSelectUnitsDlg(Doc, 1); }},
      {32997, [](CPluvexDoc &Doc) { return runTransportOptionDlg(Doc, false); }},
      {32998, [](CPluvexDoc &Doc) { return runTransportOptionDlg(Doc, false); }},
      {33016, [](CPluvexDoc &Doc) { return runSelectColorsDlg(Doc), true; }},
      {33015, [](CPluvexDoc &Doc) { return runShowHideDlg(Doc), true; }},
      {ID_NUMERIC_GRID_EDIT, [](CPluvexDoc &Doc) { return runRowColEditDlg(Doc), true; }},
  };
  // Run is copied into the lambda by name = value: the Dialogs array is gone when the constructor
  // ends, and C++17 does not let a lambda capture a structured binding directly.
  for (const auto &[Id, Run] : Dialogs)
    OnCommandId(Id, [this, Run = Run] {
      // The window is repainted only when the opener returns true. The entries written with ",
      // true" have no result to report, so they repaint after every run, even if nothing was
      // changed.
      if (m_pDoc && Run(*m_pDoc))
        win::InvalidateRect(m_hWnd, nullptr, true);
    });
  // File New, Close and the DXF overlay.
  OnCommandId(afx::ID_FILE_NEW, [this] { onFileNew(*this); });
  OnCommandId(ID_FILE_CLOSE_PROJECT, [this] { newProject(*this); });
  OnCommandId(ID_ADD_DXF_OVERLAY, [this] { onAddDxfOverlay(*this); });
  OnCommandId(ID_REMOVE_DXF_OVERLAY, [this] { onRemoveDxfOverlay(*this); });
  // The plume palette's import of a Surfer grid file.
  OnCommandId(1595, [this] {
    if (m_pDoc)
      runSurferWizard(*m_pDoc, m_hWnd);
  });
  // Options > Turn Plume Lines On/Off..., also the plume palette's
  // Show/Activate button.
  OnCommandId(32967, [this] {
    if (m_pDoc)
      runPlumeActivateDlg(*m_pDoc);
  });
  // Options > Change Project Directory.
  OnCommandId(32973, [] {
    // The dialog gets no document, so unlike its neighbours this command also works when none is
    // open.
    CChooseDirectoryDlg Dialog;
    Dialog.DoModal();
  });
  // The Reports menu.
  for (const ReportCommand &Report : ReportCommands)
    OnCommandId(Report.id, [this, Kind = Report.kind] {
      // The editors are built anew for each report. Their lambdas follow m_pDoc without a test, so
      // this check is what protects them.
      if (m_pDoc)
        runReportCommand(*m_pDoc, Kind, flowInputEditors());
    });
}

// Gives the report code a set of callbacks that open the input dialogs, so it need not know the
// frame. The callbacks hold the frame's pointer and use m_pDoc unchecked: call them only while the
// frame lives and has a document.
FlowInputEditors CPluvexFrame::flowInputEditors() {
  FlowInputEditors Editors;
  Editors.editWell = [this](CWellRecord &Well) { runWellSpecDlg(*m_pDoc, 1, &Well); };
  Editors.editRiver = [this](CSiteFeature &River) { runRiverConductanceDlg(*m_pDoc, 1, &River); };
  Editors.editLake = [this](CSiteFeature &Lake) { runLakeParamsDlg(*m_pDoc, 1, &Lake); };
  Editors.editAquifer = [this] { runPropertiesDlg(*m_pDoc); };
  Editors.editRecharge = [this] { runRechargeDlg(*m_pDoc); };
  Editors.editRegionalFlow = [this] { runRegionalFlowDlg(*m_pDoc); };
  Editors.editSaturatedThickness = [this] { runSaturatedThicknessDlg(*m_pDoc); };
  // The river cell values and the conflicts of the map's editing.
  Editors.calculateRiver = [](ProjectState &Doc, CSiteFeature &River) {
    // The calculation returns an int and the callback a bool; only the value 1 becomes true, and
    // any other code counts as false. The two checks below are converted the same way.
    return calculateRiverConductanceAndStage(Doc, River, false) == 1;
  };
  Editors.wellsInFeature = [](ProjectState &Doc, CSiteFeature &Feature) {
    return checkWellsAgainstFeature(Doc, Feature) == 1;
  };
  Editors.featureOverlapOk = [](ProjectState &Doc, CSiteFeature &Feature) {
    return checkFeatureOverlap(Doc, Feature) == 1;
  };
  return Editors;
}

CPluvexFrame::~CPluvexFrame() {
  // The flag goes down before the tables are emptied, because while it is set an empty member
  // counts as an internal error. The tables must be emptied here: their lambdas hold this frame's
  // pointer, which would dangle once the frame is gone.
  setServiceTablesComplete(false);
  SetShellHooks({});
  SetGridEditHooks({});
  SetNoFlowEndsFinder({});
}

bool CPluvexFrame::gridLaidOut() const {
  // Grid column lines in the document are the sign that a grid exists. The null test comes first,
  // so callers may ask without a document.
  return m_pDoc && !m_pDoc->m_colLineLX1.empty();
}

// Builds the window's parts in order of need: bars, palettes, the pictures inside the palettes,
// the species lists, and then the services that use them. A bar or palette that cannot be made
// ends the work with -1, the usual sign that creation failed; 0 means success.
int CPluvexFrame::OnCreate() {
  // The || chain stops at the first bar that fails, so later bars are not attempted. A 0 among the
  // tool bar's ids is a gap between groups of buttons, not a command.
  if (!m_wndToolBar.Create(
          m_hWnd, afx::AFX_IDW_TOOLBAR,
          {57600, 57601, 57603, 0, ID_EDIT_COPY, 0, afx::ID_FILE_PRINT, ID_HELP_FINDER}) ||
      !m_wndZoomBar.Create(
          m_hWnd, 135,
          {ID_ZOOM_INTO_GRID, ID_DRILL_INTO_GRID, ID_ZOOM_OUT_PARTIALLY, ID_RESET_ZOOM}) ||
      !m_wndStatusBar.Create(m_hWnd, afx::AFX_IDW_STATUS_BAR,
                             {afx::ID_SEPARATOR, afx::ID_INDICATOR_CAPS, afx::ID_INDICATOR_NUM,
                              afx::ID_INDICATOR_SCRL}))
    return -1;
  win::SetWindowText(m_wndToolBar.m_hWnd, "Standard");
  win::SetWindowText(m_wndZoomBar.m_hWnd, "Zoom");
  // Each button's picture and tip, on the bar that holds it.
  for (const ToolGlyph &Glyph : ToolGlyphs())
    for (afx::CToolBar *Bar : {&m_wndToolBar, &m_wndZoomBar})
      if (std::find(Bar->Buttons().begin(), Bar->Buttons().end(), Glyph.Id) !=
          Bar->Buttons().end()) {
        // The find above restricts this to a bar that really has the button. Every glyph is tried
        // on both bars, so the glyph table need not say which bar it belongs to.
        Bar->SetToolTip(Glyph.Id, Glyph.Tip);
        Bar->SetButtonGlyph(Glyph.Id, Glyph.Rows);
      }
  AddControlBar(&m_wndToolBar);
  AddControlBar(&m_wndZoomBar);
  AddControlBar(&m_wndStatusBar);
  // m_palettes and Palettes run in parallel: the same index names the window and its template and
  // bar id. Palettes therefore needs at least as many entries as m_palettes.
  for (size_t i = 0; i < m_palettes.size(); ++i) {
    if (!m_palettes[i].Create(m_hWnd, Palettes[i].TemplateId, afx::BarAlign::Left,
                              Palettes[i].BarId))
      return -1;
    AddControlBar(&m_palettes[i]);
  }
  // The plume palette's side pictures load the bitmaps named by their
  // captions, drawn at the buttons' size.
  const win::HWND Plume = m_palettes[PalettePlume].m_hWnd;
  win::RECT Side{};
  // A client rectangle starts at 0,0, so Right and Bottom are directly the width and height. The
  // first indicator is measured for the whole group, which relies on the side pictures being of
  // one size.
  win::GetClientRect(win::GetDlgItem(Plume, PlumeSideIndicators[0]), &Side);
  // Registration has to come before the AutoLoad calls below, which look the pictures up by name.
  RegisterPlumeSidePictures(Side.right, Side.bottom);
  for (size_t i = 0; i < m_plumeSides.size(); ++i)
    m_plumeSides[i].AutoLoad(PlumeSideIndicators[i], Plume);
  const win::HWND Coordinates = m_palettes[PaletteCoordinates].m_hWnd;
  win::RECT Picture{};
  win::GetClientRect(win::GetDlgItem(Coordinates, CoordinatesPicture), &Picture);
  // Same order as for the plume sides: measure the control, register the picture at that size,
  // then load it.
  RegisterPlumePicture(Picture.right, Picture.bottom);
  m_coordinatesPicture.AutoLoad(CoordinatesPicture, Coordinates);
  // Needs the plume palette's window, so it cannot move above the loop that creates the palettes.
  fillSpeciesLists();
  // Both installs must come before the tables are declared complete. A service added to the tables
  // later has to be filled in by one of them.
  installShellHooks();
  installTransportResultHooks();
  // From here on an empty member of a service table is an internal error.
  setServiceTablesComplete(true);
  // Arranges the bars and the view once, after the last AddControlBar, instead of after each bar.
  RecalcLayout();
  return 0;
}

win::LRESULT CPluvexFrame::WindowProc(win::UINT Message, win::WPARAM WParam, win::LPARAM LParam) {
  // The low word of WParam tells how the window's activation changed; WA_INACTIVE means it is
  // losing it, and then the focus is left alone.
  const bool Activated = Message == win::WM_ACTIVATE &&
                         win::LOWORD(static_cast<win::DWORD>(WParam)) != win::WA_INACTIVE;
  if (Activated || Message == win::WM_SETFOCUS) {
    const win::HWND Focus = win::GetFocus();
    afx::CView *View = GetActiveView();
    // When the frame itself receives the focus, it always passes it on to the view. On activation
    // it does so only if no window inside the frame has the focus, so a palette field being typed
    // in keeps the keyboard.
    if (View && (Message == win::WM_SETFOCUS || !Focus || !win::IsChild(m_hWnd, Focus)))
      win::SetFocus(View->m_hWnd);
    // WM_SETFOCUS ends here, even without a view, while an activation still goes on to the base
    // class for its normal handling.
    if (Message == win::WM_SETFOCUS)
      return 0;
  }
  return CMainFrame::WindowProc(Message, WParam, LParam);
}

void CPluvexFrame::hidePalette(int Index) {
  // Index is used as given, without a range check: callers must pass a position from 0 up to the
  // number of palettes less one.
  ShowControlBar(&m_palettes[static_cast<size_t>(Index)], false);
  // Lets go of the mouse too, so that no captured drag goes on after its palette has disappeared.
  win::ReleaseCapture();
}

void CPluvexFrame::closeAllEditPalettes() {
  // Goes through hidePalette rather than hiding the bars directly, so the mouse capture is
  // released as well, also when no palette was showing.
  for (size_t i = 0; i < m_palettes.size(); ++i)
    hidePalette(static_cast<int>(i));
  // The prompt belongs to the editing that ends with the palettes, so it is cleared with them.
  if (m_pDoc)
    m_pDoc->m_editPrompt.clear();
}

void CPluvexFrame::showCoordinatesPalette() {
  ShowControlBar(&m_palettes[CoordinatesPalette], true);
}

// Chooses the checks and the dialog by Kind. Kinds 3 and 6 lead to the transport dialog; the
// others, including 1 and 2 once their checks pass, open CFlow. A failed check returns without
// opening a dialog.
void CPluvexFrame::openAnalysisDialog(int Kind) {
  if (!m_pDoc)
    return;
  // Stored before the checks run, so the document keeps the new kind even when a check then
  // refuses the start.
  m_pDoc->m_analysisKind = Kind;
  if (Kind == 1 && !checkFlowAnalysisStart(*m_pDoc))
    return;
  if (Kind == 2 && !checkGaussianPlumeInputs(*m_pDoc))
    return;
  if (Kind == 3 || Kind == 6) {
    // A constant-concentration cell in a river, lake or extraction well's
    // cell ends Analyze Transport (after its message).
    if (findConstantCellConflict(*m_pDoc))
      return;
    // This dialog is complete in itself; the return after it keeps kinds 3 and 6 from opening
    // CFlow as well.
    runTransportAnalysisDlg(*m_pDoc);
    return;
  }
  CFlow Dialog(m_hWnd);
  // The document and the mode have to be set before DoModal, which does not return until the
  // dialog is closed.
  Dialog.m_pDoc = m_pDoc;
  Dialog.m_mode = Kind;
  Dialog.DoModal();
}

// Returns true when the window may close. Up to two questions are asked: first about unsaved flow
// results, then either about saving a modified document or, if it is unmodified, whether to exit.
// Cancel at a save question, or a save that returns false, keeps the window open.
bool CPluvexFrame::confirmClose() {
  if (!m_pDoc)
    return true;
  // The pair of flags selects the case named in the message: flow results calculated but not yet
  // saved. With any other combination this question is skipped.
  if (m_pDoc->m_needRepaint && !m_pDoc->m_needRepaint3) {
    const int Answer =
        afx::AfxMessageBox("You have completed the 'Flow Analysis' calculation,\r\n"
                           "but you have not saved your results to your *.pvx file.\r\n\r\n"
                           "If you do not save these results, they will not be available\r\n"
                           "if you load your file at a later date.\r\n\r\n"
                           "You will then have to redo the 'Flow Analysis' calculation,\r\n"
                           "before doing the 'Transport Analysis' calculation.\r\n\r\n"
                           "Would you like to save your results ???",
                           afx::MB_YESNOCANCEL | afx::MB_ICONQUESTION);
    if (Answer == afx::IDCANCEL)
      return false;
    // Yes continues only if the save succeeded. No falls through to the next question, so
    // declining here does not yet close the window.
    if (Answer == afx::IDYES && !m_pDoc->saveProjectAs())
      return false;
  }
  // Any unsaved change is offered for saving, whatever was answered above.
  if (m_pDoc->IsModified()) {
    char Text[1024];
    // snprintf cuts a very long file name to fit Text instead of writing past its end; only the
    // message is shortened, not the name in the document.
    std::snprintf(Text, sizeof Text, "Save file %s ?", m_pDoc->m_projectFileName.c_str());
    const int Answer = afx::AfxMessageBox(Text, afx::MB_YESNOCANCEL | afx::MB_ICONQUESTION);
    if (Answer == afx::IDCANCEL)
      return false;
    // The save's own result decides: if it is abandoned or fails, the window stays open and the
    // document stays modified.
    if (Answer == afx::IDYES)
      return m_pDoc->saveProjectAs();
    // No means the changes are given up. Clearing the flag keeps later code from asking about them
    // again, and returning here skips the exit question.
    m_pDoc->SetModifiedFlag(false);
    return true;
  }
  // The exit question alone has no caption.
  return afx::AfxMessageBox("Exit from the Plumora program ?", afx::MB_YESNO | afx::MB_ICONQUESTION,
                            "") == afx::IDYES;
}

void CPluvexFrame::OnClose() {
  // A refusal returns before anything is written, so a cancelled close leaves the profile as it
  // was.
  if (!confirmClose())
    return;
  // Written before the base class closes the window, while the document can still be read through
  // m_pDoc.
  writeSettingsToProfile();
  afx::CFrameWnd::OnClose();
}

void CPluvexFrame::writeSettingsToProfile() {
  // Without a document there are no values to save, and the profile keeps its earlier ones.
  if (!m_pDoc)
    return;
  const CPluvexDoc &Doc = *m_pDoc;
  // The profile calls take integers or strings, so coordinates are written as text with six
  // decimals: 1250.5 becomes "1250.500000".
  auto Double = [](double Value) {
    char Text[64];
    std::snprintf(Text, sizeof Text, "%lf", Value);
    return std::string(Text);
  };
  using profile::WriteProfileInt, profile::WriteProfileString;
  WriteProfileInt("SETTINGS", "grid cols", Doc.m_nGridCols);
  WriteProfileInt("SETTINGS", "grid rows", Doc.m_nGridRows);
  WriteProfileString("SETTINGS", "grid start x", Double(Doc.m_gridStartX));
  WriteProfileString("SETTINGS", "grid stop x", Double(Doc.m_gridStopX));
  WriteProfileString("SETTINGS", "grid start y", Double(Doc.m_gridStartY));
  WriteProfileString("SETTINGS", "grid stop y", Double(Doc.m_gridStopY));
  // The units are saved as their index numbers. Renumbering a unit list would change the meaning
  // of profiles already written.
  WriteProfileInt("SETTINGS", "grid length index", Doc.m_lengthUnit);
  WriteProfileInt("SETTINGS", "conductivity index", Doc.m_conductivityUnit);
  WriteProfileInt("SETTINGS", "pumping index", Doc.m_pumpingUnit);
  WriteProfileInt("SETTINGS", "recharge index", Doc.m_rechargeUnit);
  WriteProfileInt("SETTINGS", "time index", Doc.m_timeUnit);
  WriteProfileInt("SETTINGS", "mass index", Doc.m_massUnit);
  WriteProfileInt("SETTINGS", "ugl index", Doc.m_concUnit);
  // The engine path, like the project directory at the end, is a program-wide value and not part
  // of the document, yet it is written only when a document is open.
  WriteProfileString("SETTINGS", EngineProfileKey, EngineExecutablePath);
  WriteProfileString("SETTINGS", "report file", Doc.m_reportFile);
  WriteProfileString("SETTINGS", "word processor exe", Doc.m_wordProcessorExe);
  WriteProfileString("SETTINGS", "spreadsheet exe", Doc.m_spreadsheetExe);
  WriteProfileString("Directories", "Project Directory", ProjectDirectory);
}

void CPluvexFrame::onUpdateZynarisLink() {
  char Text[4096];
  std::snprintf(
      Text, sizeof Text,
      "Present Zynaris executable file is %s\r\n\r\nBrouse to new ZynAris executable file",
      EngineExecutablePath.c_str());
  afx::AfxMessageBox(Text);
  // Executables on this platform carry no extension: the filter shows all.
  afx::CFileDialog Dialog(true, "", "*", afx::OFN_HIDEREADONLY | afx::OFN_OVERWRITEPROMPT,
                          "Zynaris executable file (*)|*||");
  if (Dialog.DoModal() != afx::IDOK)
    return;
  // Takes effect at once for the whole program, before the test is offered. Answering No to the
  // test does not undo the choice.
  EngineExecutablePath = Dialog.GetPathName();
  if (afx::AfxMessageBox("Test new link", afx::MB_YESNO) == afx::IDYES)
    os::StartProcess({EngineExecutablePath, "-X"}, os::ProcessOptions{InstallDirectory});
  // Saved right away, whatever the answer to the test, so the link does not depend on a later
  // normal close.
  profile::WriteProfileString("SETTINGS", EngineProfileKey, EngineExecutablePath);
}

// Shared by the two office links: Kind fills the messages and the file filter, Failure is shown if
// the test start fails. Path changes only when a file was chosen with OK.
void CPluvexFrame::updateProgramLink(std::string &Path, const char *Kind, const char *Failure) {
  char Text[4096];
  std::snprintf(Text, sizeof Text,
                "Present %s executable file is %s\r\n\r\nBrouse to new %s executable file", Kind,
                Path.c_str(), Kind);
  afx::AfxMessageBox(Text);
  const std::string Filter = std::string(Kind) + " executable file (*)|*||";
  afx::CFileDialog Dialog(true, "", "*", afx::OFN_HIDEREADONLY | afx::OFN_OVERWRITEPROMPT, Filter);
  if (Dialog.DoModal() != afx::IDOK)
    return;
  // The new path stays even if the test below is declined or cannot start the program.
  Path = Dialog.GetPathName();
  if (afx::AfxMessageBox("Test new link", afx::MB_YESNO) != afx::IDYES)
    return;
  if (!os::StartProcess({Path}, os::ProcessOptions{InstallDirectory}))
    afx::AfxMessageBox(Failure);
}

namespace {

// The plume palette's position in m_palettes, used for its species lists and its buttons; it has
// to follow the order of Palettes.
constexpr int PlumePalette = 8;
// The species list of each transport option (1 .. 5).
constexpr int SpeciesLists[5] = {1372, 1371, 1373, 1374, 1375};

} // namespace

// Fills one combo box per transport option with that option's species names. It only adds, so a
// second call would list the names twice.
void CPluvexFrame::fillSpeciesLists() {
  const win::HWND Bar = m_palettes[PlumePalette].m_hWnd;
  for (int Option = 1; Option <= 5; ++Option) {
    // Options count from 1 and the array from 0: option 2 uses entry 1, which is 1371. The ids are
    // not in numerical order, so they cannot be computed from the option.
    const win::HWND List = win::GetDlgItem(Bar, SpeciesLists[Option - 1]);
    for (int Species = 1; Species <= SpeciesCountOf(Option); ++Species)
      win::SendMessage(List, win::CB_ADDSTRING, 0,
                       reinterpret_cast<win::LPARAM>(speciesName(Option, Species)));
    // Selects the first species in each list, so none of them starts out blank.
    win::SendMessage(List, win::CB_SETCURSEL, 0, 0);
  }
}

// Handles a new selection in one of the species lists. The false returns tell the caller that the
// message was not for this handler; true means it was dealt with.
bool CPluvexFrame::OnControlNotify(win::UINT Id, win::UINT Code, win::HWND Control) {
  if (Code != win::CBN_SELCHANGE || !m_pDoc)
    return false;
  const int *List = std::find(std::begin(SpeciesLists), std::end(SpeciesLists), int(Id));
  if (List == std::end(SpeciesLists))
    return false;
  // List positions start at 0 and species at 1: choosing the third entry gives 2 + 1 = 3. This
  // relies on fillSpeciesLists adding the names in species order. List 1372 stands for species 1
  // whatever its selection.
  m_pDoc->m_currentSpecies =
      Id == 1372 ? 1 : static_cast<int>(win::SendMessage(Control, win::CB_GETCURSEL, 0, 0)) + 1;
  // The buttons depend on the current species, so they are refreshed after it is set, followed by
  // the map.
  updatePlumePaletteButtons();
  win::InvalidateRect(m_hWnd, nullptr, true);
  return true;
}

void CPluvexFrame::updatePlumePaletteButtons() {
  if (!m_pDoc)
    return;
  const win::HWND Bar = m_palettes[PlumePalette].m_hWnd;
  // Clamped, then lowered by one for use as an array index: option 0 or 1 gives 0, option 5 or 9
  // gives 4. Values out of range thus pick the nearest valid row instead of reading outside the
  // table.
  const int o = std::clamp(m_pDoc->m_transportOption, 1, 5) - 1;
  const int Species = std::clamp(m_pDoc->m_currentSpecies, 1, 6);
  // The two buttons choose what is refreshed: the first the text of the boundary button, the
  // second whether control 32836 is visible. If neither is checked, nothing changes.
  if (win::IsDlgButtonChecked(Bar, 33029)) {
    // Side stays 0 if none of the three buttons 1264 to 1266 is checked. With 1266 checked it
    // becomes 2, which is added to FeatureLeftPlume to find the line's kind.
    int Side = 0;
    for (int i = 0; i < 3; ++i)
      if (win::IsDlgButtonChecked(Bar, 1264 + i))
        Side = i;
    const bool Present = findPlumeLine(*m_pDoc, FeatureLeftPlume + Side, Species) != nullptr;
    win::SetDlgItemText(Bar, 32917, plumeBoundaryButtonText(Side, Present).c_str());
  } else if (win::IsDlgButtonChecked(Bar, 33030)) {
    win::ShowWindow(win::GetDlgItem(Bar, 32836),
                    m_pDoc->m_surferPlumeSet[o][Species - 1] == 1 ? win::SW_SHOW : win::SW_HIDE);
  }
}

// Fills the table through which the document reaches the window. The lambdas ignore the view or
// frame pointer passed to them and use this frame and its active view, so they must not outlive
// the frame; the destructor clears the table.
void CPluvexFrame::installShellHooks() {
  ShellHooks Hooks;
  // Looks up the active view at each call, not once here, because the view may not exist yet or
  // may change. The hooks test the result for null. They capture this helper by copy, since it is
  // local to the function.
  auto View = [this] { return static_cast<CPluvexView *>(GetActiveView()); };
  Hooks.updateViewMapping = [View](CPluvexView *, int, ProjectState &Doc, double Zoom, int Skip) {
    // Without a view the mapping is still updated, only with empty zoom marks.
    updateSiteMapMapping(Doc, Zoom, Skip, View() ? View()->m_zoomMarks : ZoomMarks{});
  };
  Hooks.invalidateView = [View](CPluvexView *) {
    if (View())
      View()->Invalidate(true);
  };
  Hooks.clearViewEditState = [this](CPluvexView *) { clearProjectEditing(*this); };
  Hooks.invalidateViewNoErase = [View](CPluvexView *) {
    if (View())
      View()->Invalidate(false);
  };
  // Copies the hook assigned above, so this line must stay after it; earlier it would copy an
  // empty function.
  Hooks.updateAllViews = Hooks.invalidateView;
  Hooks.onPlotResults = [View](CPluvexView *) {
    if (View())
      View()->onPlotResultsButton();
  };
  Hooks.setMainFrameText = [this](CMainFrame *, const std::string &Text) { SetWindowText(Text); };
  Hooks.repaintMainFrame = [this](CMainFrame *) { win::InvalidateRect(m_hWnd, nullptr, true); };
  Hooks.closeEditPalettes = [this](CMainFrame *) { closeAllEditPalettes(); };
  Hooks.showMainEditPalette = [this](CMainFrame *) { showCoordinatesPalette(); };
  Hooks.getEditPaletteText = [this](CMainFrame *, int Id) {
    return win::GetWindowTextString(m_palettes[9].GetDlgItem(Id));
  };
  Hooks.setEditPaletteText = [this](CMainFrame *, int Id, const std::string &Text) {
    win::SetWindowText(m_palettes[9].GetDlgItem(Id), Text.c_str());
  };
  Hooks.updatePlumeTools = [this](CMainFrame *) { updatePlumePaletteButtons(); };
  // The result dialogs name bare files: they are found where the run wrote
  // them, as for the mass plots.
  Hooks.plotResultWithMacro = [this](CPluvexView *, const std::string &Data,
                                     const std::string &Macro) {
    if (m_pDoc)
      plotTransportResult(*m_pDoc, Data, Macro);
  };
  Hooks.loadDxfOverlay = [this](CMainFrame *, ProjectState &, const std::string &Extension,
                                const std::string &Path, int Check) {
    // Uses the frame's own document, not the one passed in, and returns 0 when there is none.
    return m_pDoc ? loadDxfOverlay(this, *m_pDoc, Extension, Path, Check) : 0;
  };
  Hooks.addDxfOverlay = [this](CMainFrame *, ProjectState &, int Check) {
    return m_pDoc ? addDxfOverlay(this, *m_pDoc, Check) : 0;
  };
  Hooks.runClarifyProjectDirDlg = [](CMainFrame *, const std::string &Text,
                                     const std::string &Other) {
    CClarifyProjectDirDlg Dialog;
    Dialog.m_message = Text;
    Dialog.m_otherDirectory = Other;
    Dialog.DoModal();
  };
  // Adds its members to the same table, so it has to run before the table is moved into place on
  // the next line.
  installEditHooks(Hooks);
  SetShellHooks(std::move(Hooks));
}

void CPluvexFrame::installEditHooks(ShellHooks &Hooks) {
  // The feature cells and the river cell values of the map's editing.
  Hooks.computeFeatureCells = [](CPluvexView *, ProjectState &Doc, CSiteFeature &Feature) {
    computeFeatureCells(Doc, Feature);
  };
  Hooks.calculateRiverConductanceAndStage = [this](ProjectState &Doc, CSiteFeature &River) {
    CPluvexView *View = static_cast<CPluvexView *>(GetActiveView());
    // The last argument is true only while the active view is in ModeReport. The result is dropped
    // here, unlike in flowInputEditors, where it is turned into a bool.
    calculateRiverConductanceAndStage(Doc, River, View && View->m_edit.subMode == ModeReport);
  };
  Hooks.invalidateFeatureRect = [this](CPluvexView *, ProjectState &, CSiteFeature &Feature) {
    if (CPluvexView *View = static_cast<CPluvexView *>(GetActiveView()))
      View->invalidateFeatureArea(Feature);
  };
  // A new grid extent moves the no-flow line's ends onto its edge.
  SetNoFlowEndsFinder([](ProjectState &Doc) { findPt4AndPt5(Doc); });
  // The numeric grid editor inserts and removes lines as the mouse does,
  // through the map's own surface, so the map shows each edit at once.
  // Without the map (no window yet) the lines change in the document only.
  auto Edit = [this](ProjectState &Doc, const std::function<void(EditContext &)> &Do) {
    CPluvexView *View = static_cast<CPluvexView *>(GetActiveView());
    // The view is used only if it shows the very document being edited; otherwise the edit would
    // be carried out on the wrong map.
    if (View && View->GetDocument() == &Doc) {
      View->runEditWorker(Do);
      return;
    }
    EditState Spare;
    EditSurface Quiet;
    EditContext C{Doc, Spare, Quiet};
    Do(C);
  };
  GridEditHooks Grid;
  // The four grid hooks share one pattern: the position is copied into a small function and Edit
  // decides where it runs. Edit is itself captured by copy, because the local one ends with this
  // function.
  Grid.insertGridRow = [Edit](CPluvexView *, ProjectState &Doc, double Y) {
    Edit(Doc, [Y](EditContext &C) { insertGridRow(C, Y); });
  };
  Grid.insertGridColumn = [Edit](CPluvexView *, ProjectState &Doc, double X) {
    Edit(Doc, [X](EditContext &C) { insertGridColumn(C, X); });
  };
  Grid.deleteGridRow = [Edit](CPluvexView *, ProjectState &Doc, int32_t Y) {
    Edit(Doc, [Y](EditContext &C) { deleteGridRow(C, Y); });
  };
  Grid.deleteGridColumn = [Edit](CPluvexView *, ProjectState &Doc, int32_t X) {
    Edit(Doc, [X](EditContext &C) { deleteGridColumn(C, X); });
  };
  // The editor's "Finished": the grid palette closes, the coordinates
  // palette shows and clicks on the map do nothing.
  Grid.resetEditState = [this](CPluvexView *) {
    if (CPluvexView *View = static_cast<CPluvexView *>(GetActiveView()))
      View->closePalette(PaletteGrid);
  };
  // Installed as a finished table, after its last member is set. The destructor replaces it with
  // an empty one.
  SetGridEditHooks(std::move(Grid));
}
