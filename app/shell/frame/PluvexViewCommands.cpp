// The site map view's editing commands: the palettes' buttons, the input
// modes and the analysis steps that check the map first.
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

// Besides a line at value 2 and a completed region, one record in the feature list or one
// constant-concentration cell is enough. The cells of the five transport options are looked at
// together, so cells entered for option 3 lock the grid while option 1 is current. A no-flow line
// with only its start placed (value 1) does not lock by itself, and neither do wells.
bool GridLocked(const ProjectState &Doc) {
  if (Doc.m_noFlowDefined == 2 || Doc.m_noFlowComplete || !Doc.m_featureList.empty())
    return true;
  return std::any_of(std::begin(Doc.m_boundaryConc), std::end(Doc.m_boundaryConc),
                     [](const BoundaryConcPoints &P) { return !P.row.empty(); });
}

constexpr const char *GridLockMessage =
    "You can no longer refine your grid by adding/removing rows and columns.\r\n\r\n"
    "You can refine the grid only if the grid is blank\r\n"
    "or contains ONLY an overlay, the flow coordinates and wells.\r\n\r\n"
    "The prescence of rivers, lakes, no-flow boundaries, initial condition plumes,\r\n"
    "boundary condition constant concentrations etc.\r\n"
    "locks the grid rows and columns.\r\n\r\n"
    "You have to start over with a new grid\r\n"
    "or delete the rivers, lakes etc. to enable editing of your present grid.";

// The species labels and the "none" texts of the constant-concentration
// palette by option.
struct ConcPaletteTexts {
  // Unused entries hold a blank, because the palette command writes six texts each time it opens
  // the palette; the blanks wipe what another option left there.
  const char *Labels[6];
  const char *Current[6];
  // How many leading entries the option uses; controls 1341 + k are hidden from k = Fields on.
  int Fields;
};
// Indexed by transport option minus 1. Option 3, for example, reads entry 2: BTEX and O2 are
// labelled, controls 1341 and 1342 show, and 1343 to 1346 are hidden. The species order must match
// the table in showCellConcentrations, which later writes to the same controls 1347 + k.
constexpr ConcPaletteTexts ConcTexts[5] = {
    {{"Single Const.", " ", " ", " ", " ", " "},
     {"Concentration = none", " ", " ", " ", " ", " "},
     1},
    {{"PCE", "TCE", "DCE", "VC", " ", " "},
     {"PCE = none", "TCE = none", "DCE = none", "VC  = none", " ", " "},
     4},
    {{"BTEX", "O2", " ", " ", " ", " "}, {"BTEX = none", "O2 = none ", " ", " ", " ", " "}, 2},
    {{"BTEX", "O2", "NO3", "IRON(II)", "SO4", "CH4"},
     {"BTEX = none", "O2 = none", "NO3 = none", "IRON(II) = none", "SO4 = none", "CH4 = none"},
     6},
    {{"BTEX", "O2", "NO3", "IRON(II)", "SO4", "CH4"},
     {"BTEX = none", "O2 = none", "NO3 = none", "IRON(II) = none", "SO4 = none", "CH4 = none"},
     6},
};

} // namespace

// Nothing is edited here: the function stores handlers that run when a command arrives. What a
// handler needs is therefore captured by value or through the view, since the tables and lambdas
// local to this function are gone by then.
void CPluvexView::installEditCommands() {
  // The document is fetched anew at each command, so a handler does not hold on to the one present
  // at registration.
  auto Doc = [this] { return GetDocument(); };
  auto Context = [this] { return editContext(); };
  // Runs an editing worker on the document, when there is one.
  auto RunEdit = [this](const std::function<void(EditContext &)> &Worker) {
    // editContext dereferences the document, so this test has to come first.
    if (!GetDocument())
      return;
    EditContext C = editContext();
    Worker(C);
  };
  auto OnEditCommand = [this, RunEdit](unsigned Id, std::function<void(EditContext &)> Worker) {
    OnCommandId(Id, [RunEdit, Worker = std::move(Worker)] { RunEdit(Worker); });
  };
  // Analyze > Flow checks the no-flow region and the rivers and lakes
  // first.
  m_analyzeSteps.verifyNoFlowRegion = [this, Context] {
    if (!GetDocument())
      return NoFlowCheck::Valid;
    EditContext C = Context();
    // The outcome of a failed check is read from the document afterwards, so noFlowRegionComplete
    // has to be asked after validateNoFlowRegion and not before it.
    if (validateNoFlowRegion(C))
      return NoFlowCheck::Valid;
    // A refused region is undone by the check; a cancelled one stays.
    return noFlowRegionComplete(*GetDocument()) ? NoFlowCheck::Cancelled : NoFlowCheck::Conflict;
  };
  m_analyzeSteps.featureConflictsOk = [this](CSiteFeature &Feature) {
    // Both checks must return exactly 1. The second is skipped when the first fails, so a line
    // that crosses itself is not also tested against the no-flow cells.
    return checkFeatureSelfIntersection(Feature, 0) == 1 &&
           checkFeatureOnNoFlowCells(*GetDocument(), Feature) == 1;
  };
  // Palettes of the menus.
  OnCommandId(32793, [this, Doc] {
    if (!Doc())
      return;
    // The lock is tested here, before the palette opens; the add and remove commands of the
    // palette do not test it again.
    if (GridLocked(*Doc())) {
      afx::AfxMessageBox(GridLockMessage);
      return;
    }
    // The number beside the palette is its input mode and agrees with its index in
    // PaletteOfInputMode, as do those of the palettes below (3 wells, 4 no-flow, 6 rivers, 7
    // lakes). showCursorReadOut relies on that table to find the palette to write to.
    openPalette(PaletteGrid, 2);
  });
  OnCommandId(32794, [this] { openPalette(PaletteWells, 3); });
  OnCommandId(32811, [this, Doc] {
    openPalette(PaletteNoFlow, 4);
    if (!Doc())
      return;
    // The two buttons toggle, so their texts come from the document each time the palette opens. A
    // line with only its start placed (1) still reads "Add Boundary Line".
    m_surface->setPaletteText(PaletteNoFlow, 32844,
                              Doc()->m_noFlowDefined == 2 ? "Delete Boundary Line"
                                                          : "Add Boundary Line");
    m_surface->setPaletteText(PaletteNoFlow, 32843,
                              Doc()->m_noFlowComplete == 1 ? "Delete Inactive Point"
                                                           : "Add Inactive Point");
  });
  OnCommandId(32893, [this] {
    openPalette(PaletteRivers, 6);
    m_edit.featureEditTarget = 6;
  });
  OnCommandId(32894, [this] {
    openPalette(PaletteLakes, 7);
    m_edit.featureEditTarget = 6;
  });
  OnCommandId(33022, [this] { openPalette(PaletteMonitor, 10); });
  OnCommandId(32952, [this, Doc] {
    if (!Doc())
      return;
    openPalette(PaletteConstantConc, 9);
    // Both fields are set because onButtonDown toggles a cell only while pointEditMode equals
    // subMode.
    m_edit.subMode = m_edit.pointEditMode = ModeConstantCells;
    const int Option = std::clamp(Doc()->m_transportOption, 1, 5);
    const ConcPaletteTexts &T = ConcTexts[Option - 1];
    for (int k = 0; k < 6; ++k) {
      m_surface->setPaletteText(PaletteConstantConc, 1353 + k, T.Labels[k]);
      m_surface->setPaletteText(PaletteConstantConc, 1347 + k, T.Current[k]);
      m_surface->showPaletteItem(PaletteConstantConc, 1341 + k, k < T.Fields);
    }
  });
  OnCommandId(32982, [this] { openPlumePalette(); });
  // Closing buttons.
  const std::pair<unsigned, int> Closers[] = {
      {32886, PaletteGrid},         {32892, PaletteWells}, {1572, PaletteMonitor},
      {32890, PaletteRivers},       {32891, PaletteLakes}, {32889, PaletteNoFlow},
      {1255, PaletteReferenceHead}, {1267, PalettePlume},  {32971, PaletteConstantConc}};
  // The init capture copies the palette number: before C++20 a lambda cannot capture a structured
  // binding by its name.
  for (const auto &[Id, Palette] : Closers)
    OnCommandId(Id, [this, Palette = Palette] { closePalette(Palette); });
  // Grid palette.
  for (int Mode : {ModeAddRow, ModeAddColumn, ModeRemoveRow, ModeRemoveColumn})
    OnCommandId(unsigned(32778 + Mode), [this, Mode] {
      m_edit.subMode = Mode;
      m_edit.lineShown = 0;
      GetDocument()->m_editSubMode = 5;
      Invalidate(true);
    });
  for (unsigned Id : {32779u, 32780u, 32781u, 32782u})
    OnUpdateCommandUI(
        Id, [this](afx::CCmdUI *Ui) { Ui->Enable(m_edit.paletteOpen[PaletteGrid] != 0); });
  // Two exits come before the grid is touched: answering No, and a false result from the dialog.
  // Both leave the grid tool switched off, because the sub-mode is cleared before the question is
  // asked.
  OnCommandId(32907, [this, Doc] {
    if (!Doc())
      return;
    m_edit.subMode = ModeNone;
    if (afx::AfxMessageBox("All grid refining (rows and columns added and deleted) will be "
                           "lost.\r\nContinue anyway???",
                           afx::MB_YESNO) != afx::IDYES)
      return;
    if (!runGridSpecDlg(*Doc()))
      return;
    rebuildUniformGrid(*Doc());
    // The new grid is shown without the old zoom; scroll bars still up are taken away by
    // removeScrollBarsWithoutZoom at the next drawing.
    m_zoomActive = 0;
    finishValueEdit(*Doc(), InputFeedsFlow | InputFeedsPlume);
    closePalette(PaletteGrid);
  });
  // Wells and monitor points: adding needs nothing, removing something to
  // remove.
  auto EnterMarkMode = [this](int32_t Mode) {
    m_edit.subMode = Mode;
    // Drops a zoom drag that was begun and not ended, since onMouseMove moves the rubber band only
    // while this is set.
    m_edit.rubberBandActive = 0;
    Invalidate(true);
  };
  OnCommandId(32784, [EnterMarkMode] { EnterMarkMode(ModeAddWell); });
  OnCommandId(1571, [EnterMarkMode] { EnterMarkMode(ModeAddMonitorPoint); });
  const struct {
    unsigned Id;
    int32_t Mode;
    const char *NothingToRemove;
  } RemoveModes[] = {{32814, ModeRemoveWells, "No wells to delete"},
                     {1573, ModeRemoveMonitorPoints, "No concentration monitor points to delete"}};
  for (const auto &R : RemoveModes)
    OnCommandId(R.Id, [Doc, EnterMarkMode, R] {
      if (!Doc())
        return;
      // The mode picks the list: wells for ModeRemoveWells, monitor points for anything else.
      // Another row in the table would need a branch of its own here.
      const bool Empty =
          R.Mode == ModeRemoveWells ? Doc()->m_wellList.empty() : Doc()->m_pointList.empty();
      if (Empty) {
        afx::AfxMessageBox(R.NothingToRemove);
        return;
      }
      EnterMarkMode(R.Mode);
    });
  // Rivers and lakes. Id 1008 is also a picture of the plume palette and of
  // the coordinates palette: only the river palette's button starts a river.
  for (const auto &[Id, EditMode, Kind] :
       {std::tuple{1008u, 6, FeatureRiver}, std::tuple{32863u, 7, FeatureLake}})
    OnEditCommand(Id, [EditMode = EditMode, Kind = Kind](EditContext &C) {
      // 6 and 7 are the input modes with which the river and lake palettes are opened above, so a
      // button does nothing while another input mode is current.
      if (C.Doc.m_editMode == EditMode)
        startNewFeature(C, Kind);
    });
  const std::pair<unsigned, int> PointModes[] = {
      {32871, ModeRemoveRiver},   {32872, ModeRemoveRiverPoint}, {32873, ModeMoveRiverPoint},
      {1150, ModeAddRiverPoint},  {1146, ModeRemoveLake},        {1147, ModeRemoveLakePoint},
      {32877, ModeMoveLakePoint}, {32878, ModeAddLakePoint},     {32918, ModeRemovePlumePoint},
      {32919, ModeAddPlumePoint}, {32920, ModeMovePlumePoint}};
  // The button only enters the mode. The work follows in onMouseMove, which tracks the point under
  // the mouse, and in onButtonDown, which acts on it.
  for (const auto &[Id, Mode] : PointModes)
    OnEditCommand(Id, [Mode = Mode](EditContext &C) { enterFeatureEditMode(C, Mode); });
  // No-flow and reference head.
  OnEditCommand(32844, onNoFlowLineButton);
  OnEditCommand(32843, onNoFlowPointButton);
  OnEditCommand(1256, onAddRemoveReferenceHead);
  OnCommandId(32904, [this, Doc] {
    if (Doc() && runRegionalFlowDlg(*Doc()))
      Invalidate(true);
  });
  // Plume palette: the sides and the boundary line of the side.
  for (int Side = 0; Side < 3; ++Side)
    OnCommandId(unsigned(1264 + Side), [this, Doc, Side] {
      if (!Doc())
        return;
      m_edit.plumeSide = Side;
      // Adding the side to FeatureLeftPlume needs the left, centre and right kinds to be
      // consecutive and in that order: id 1266 gives side 2 and so the right line.
      const bool Present =
          findPlumeLine(*Doc(), FeatureLeftPlume + Side, Doc()->m_currentSpecies) != nullptr;
      showPlumeSide(Side, Present);
    });
  // Draw or Read File for the option's current species; the palette
  // follows at the next repaint.
  for (int Mode : {1, 2})
    OnCommandId(unsigned(33028 + Mode), [this, Doc, Mode] {
      if (!Doc())
        return;
      const int o = std::clamp(Doc()->m_transportOption, 1, 5) - 1;
      // State is kept per option and species, both counted from 1 in the document and from 0 in
      // the array: option 3 with species 2 writes [2][1]. The clamps keep an unset value inside
      // the 5 by 6 range.
      Doc()->m_plumeEditState[o][std::clamp(Doc()->m_currentSpecies, 1, 6) - 1] = Mode;
      if (CMainFrame *Frame = frame())
        Frame->updatePlumePaletteButtons();
      Invalidate(true);
    });
  OnCommandId(1617, [this, Doc] {
    if (!Doc())
      return;
    const int o = std::clamp(Doc()->m_transportOption, 1, 5) - 1;
    const int s = std::clamp(Doc()->m_currentSpecies, 1, 6) - 1;
    if (Doc()->m_surferPlumeData[o][s].empty()) {
      afx::AfxMessageBox("Surfer file plume does not exist.");
      return;
    }
    // Data, flag and choice are cleared together, so that neither of the other two still refers to
    // a plume whose data is gone.
    Doc()->m_surferPlumeData[o][s].clear();
    Doc()->m_surferPlumeSet[o][s] = 0;
    Doc()->m_plumeChoice[o][s] = 0;
    finishValueEdit(*Doc(), InputFeedsTransport);
    // Marked for repainting before the message, so the map can already be drawn without the plume
    // while the box is open.
    Invalidate(true);
    afx::AfxMessageBox("Surfer file plume removed.");
  });
  OnCommandId(32913, [Doc] {
    if (Doc())
      runPlumeDataDlg(*Doc(), 0);
  });
  // The Gaussian option selection of the current option (none for 1).
  OnCommandId(32949, [Doc] {
    if (!Doc())
      return;
    std::unique_ptr<CGaussSelectDlg> Dialog;
    switch (Doc()->m_transportOption) {
    case 2:
      Dialog = std::make_unique<CGaussOption2Dlg>();
      break;
    case 3:
      Dialog = std::make_unique<CGaussOption3Dlg>();
      break;
    case 4:
    case 5:
      Dialog = std::make_unique<CGaussOption45Dlg>();
      break;
    // Unlike the handlers that clamp the option, this one opens nothing for option 1 or a value
    // out of range.
    default:
      return;
    }
    Dialog->m_pDoc = Doc();
    Dialog->DoModal();
  });
  // Commands no menu sends any more.
  OnCommandId(32815, [] { afx::AfxMessageBox("This command not implemented yet."); });
  OnCommandId(32950, [] { afx::AfxMessageBox("This calculation is not implemented yet."); });
  // The cell commands of the river and lake palettes enter modes no mouse
  // event acts on.
  const std::tuple<unsigned, int32_t, const char *> CellCommands[] = {
      {32874, 115, "Command add river cell not completed yet."},
      {32876, 116, "Command remove river cell not completed yet."},
      {32879, 121, "Command add lake cell not completed yet."},
      {32880, 122, "Command remove lake cell not completed yet."}};
  for (const auto &[Id, Mode, Text] : CellCommands)
    OnCommandId(Id, [RunEdit, Mode = Mode, Text = Text] {
      // The text appears even without a document; only the change of mode goes through the test in
      // RunEdit.
      afx::AfxMessageBox(Text);
      RunEdit([Mode](EditContext &C) { enterFeatureEditMode(C, Mode); });
    });
  // One button both adds and deletes: an existing line of the chosen side and current species is
  // removed, otherwise drawing a new one starts. A side outside 0 to 2 is refused because it
  // offsets the feature kind and indexes boundaryPresent.
  OnCommandId(32917, [this, Doc, Context] {
    if (!Doc() || m_edit.plumeSide < 0 || m_edit.plumeSide > 2)
      return;
    const int Side = m_edit.plumeSide;
    if (CSiteFeature *Line =
            findPlumeLine(*Doc(), FeatureLeftPlume + Side, Doc()->m_currentSpecies)) {
      // The point tools are switched off before the line they may be working on goes away.
      m_edit.subMode = m_edit.pointEditMode = ModeNone;
      // Must come before removeFeatureRecord, because it reads the option and species from the
      // record being removed.
      finishValueEdit(*Doc(), InputFeedsPlume, Line->option, Line->species);
      removeFeatureRecord(*Doc(), Line);
      m_edit.boundaryPresent[Side] = 0;
      m_surface->setPaletteText(PalettePlume, 32917, plumeBoundaryButtonText(Side, false));
      Invalidate(true);
      return;
    }
    EditContext C = Context();
    startNewFeature(C, FeatureLeftPlume + Side);
  });
}
