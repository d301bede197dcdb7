// What File New and File Open leave of the project before: nothing. Every
// piece of state the document, the view and the frame keep for a project
// is set to a value no new project has; File New must bring each back to
// what File New gives a freshly started program, File Open to what opening
// the same file gives it. Only the program's settings outlive a project:
// the unit choices, the grid's size and extents, the report file and the
// word processor and spreadsheet, which the dialogs of File New start from.
#include "app/shell/frame/MainFrame.h"
#include "app/shell/frame/PluvexApp.h"
#include "app/shell/frame/PluvexView.h"

#include "app/document/PluvexDoc.h"
#include "app/sitemap/ViewMapping.h"

#include "platform/win/Menu.h"

#include "SiteProgramTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// ---- A value no new project has, and sameness, for each kind of piece

// Declared first, so that the templates of arrays, lists and vectors find
// every one of them.
template <typename T>
void Perturb(T &V);
void Perturb(std::string &V);
void Perturb(LogicalPoint &P);
void Perturb(InflowConc &C);
void Perturb(ProjectState::ResultFileStamp &S);
void Perturb(ZoomMarks &M);
void Perturb(DxfLineTable &T);
void Perturb(DxfTextTable &T);
void Perturb(DxfCircleTable &T);
void Perturb(DxfArcTable &T);
void Perturb(BoundaryConcPoints &P);
// A template's call on a dependent type finds functions declared before it, and later ones just
// through the argument's namespaces. For a std::vector<double> that is std, which does not hold
// these, hence the declarations ahead of the definitions.
template <typename T>
void Perturb(std::vector<T> &V);
template <typename T>
void Perturb(std::list<T> &L);
template <typename T, size_t N>
void Perturb(T (&A)[N]);
template <typename T>
void Perturb(T *&P);
// The fallback for types with an operator==. The other forms win over it: a plain function beats a
// template that fits equally well, and the array, vector, list and pointer templates are more
// specialised.
template <typename T>
bool Same(const T &A, const T &B);
bool Same(const LogicalPoint &A, const LogicalPoint &B);
bool Same(const InflowConc &A, const InflowConc &B);
bool Same(const ProjectState::ResultFileStamp &A, const ProjectState::ResultFileStamp &B);
bool Same(const ZoomMarks &A, const ZoomMarks &B);
bool Same(const DxfLineTable &A, const DxfLineTable &B);
bool Same(const DxfTextTable &A, const DxfTextTable &B);
bool Same(const DxfCircleTable &A, const DxfCircleTable &B);
bool Same(const DxfArcTable &A, const DxfArcTable &B);
bool Same(const BoundaryConcPoints &A, const BoundaryConcPoints &B);
template <typename T>
bool Same(const std::vector<T> &A, const std::vector<T> &B);
template <typename T>
bool Same(const std::list<T> &A, const std::list<T> &B);
template <typename T, size_t N>
bool Same(const T (&A)[N], const T (&B)[N]);
template <typename T>
bool Same(T *const &A, T *const &B);

template <typename T>
void Perturb(T &V) {
  // A member of a type without an overload stops the build here instead of going into the test
  // unchanged.
  static_assert(std::is_arithmetic_v<T>);
  // Adding 7 to a bool gives true whatever it was, so flags are flipped: false becomes true, and a
  // uint8_t of 200 becomes 0. Other numbers move by 7, say 5 to 12; the cast brings a narrow type
  // back from int.
  if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, uint8_t>)
    V = !V;
  else
    V = static_cast<T>(V + 7);
}
void Perturb(std::string &V) {
  // Appending works for an empty string too, which becomes "~stale".
  V += "~stale";
}
void Perturb(LogicalPoint &P) {
  P.x += 7;
  P.y -= 7;
}
void Perturb(InflowConc &C) {
  for (double *V : {&C.river, &C.lake, &C.well, &C.aquifer})
    *V += 7;
}
void Perturb(ProjectState::ResultFileStamp &S) {
  S.mtimeNs += 7;
  S.size += 7;
}
void Perturb(ZoomMarks &M) {
  for (int32_t *V : {&M.anchorX, &M.anchorY, &M.cornerX, &M.cornerY})
    *V += 7;
}
template <typename T>
void Perturb(std::vector<T> &V) {
  // The new element makes the size differ, so Same fails at once whatever the element holds.
  // Perturbing it gives it a value other than the default; with a vector of vectors this goes down
  // into the new inner vector.
  V.emplace_back();
  Perturb(V.back());
}
template <typename T>
void Perturb(std::list<T> &L) {
  // The record stays default-built, since there is no Perturb for record types; one more entry is
  // enough for Same, which compares the counts first.
  L.emplace_back();
}
template <typename T, size_t N>
void Perturb(T (&A)[N]) {
  for (T &E : A)
    Perturb(E);
}
// A pointer into the project points at something, or at nothing when it
// did.
template <typename T>
void Perturb(T *&P) {
  // One Stale for each pointee type, static so that the pointer stays valid after this call. Null
  // becomes its address and a non-null pointer becomes null, which is just the difference the
  // pointer form of Same looks at.
  static T Stale;
  P = P ? nullptr : &Stale;
}
void Perturb(DxfLineTable &T) {
  // Every column grows by one, so columns that had equal lengths still have them.
  for (auto *C : {&T.x1, &T.y1, &T.x2, &T.y2})
    Perturb(*C);
}
void Perturb(DxfTextTable &T) {
  for (auto *C : {&T.x, &T.y, &T.height, &T.widthFactor, &T.rotation})
    Perturb(*C);
  Perturb(T.text);
}
void Perturb(DxfCircleTable &T) {
  for (auto *C : {&T.x, &T.y, &T.radius})
    Perturb(*C);
}
void Perturb(DxfArcTable &T) {
  for (auto *C : {&T.x, &T.y, &T.radius, &T.startAngle, &T.endAngle})
    Perturb(*C);
}
void Perturb(BoundaryConcPoints &P) {
  Perturb(P.X);
  Perturb(P.Y);
  Perturb(P.col);
  Perturb(P.row);
  for (std::vector<double> &C : P.conc)
    Perturb(C);
}

template <typename T>
bool Same(const T &A, const T &B) {
  // Exact, for floating-point values too, with no tolerance. A NaN would differ even from itself.
  return A == B;
}
bool Same(const LogicalPoint &A, const LogicalPoint &B) {
  return A.x == B.x && A.y == B.y;
}
bool Same(const InflowConc &A, const InflowConc &B) {
  return A.river == B.river && A.lake == B.lake && A.well == B.well && A.aquifer == B.aquifer;
}
bool Same(const ProjectState::ResultFileStamp &A, const ProjectState::ResultFileStamp &B) {
  return A.mtimeNs == B.mtimeNs && A.size == B.size;
}
bool Same(const ZoomMarks &A, const ZoomMarks &B) {
  return A.anchorX == B.anchorX && A.anchorY == B.anchorY && A.cornerX == B.cornerX &&
         A.cornerY == B.cornerY;
}
template <typename T>
bool Same(const std::vector<T> &A, const std::vector<T> &B) {
  if (A.size() != B.size())
    return false;
  for (size_t i = 0; i < A.size(); ++i)
    if (!Same(A[i], B[i]))
      return false;
  return true;
}
// Lists of records: as many, with the same names where records have them.
template <typename T>
bool Same(const std::list<T> &A, const std::list<T> &B) {
  if (A.size() != B.size())
    return false;
  auto I = B.begin();
  for (const T &Record : A)
    if (Record.name != (I++)->name)
      return false;
  return true;
}
template <typename T, size_t N>
bool Same(const T (&A)[N], const T (&B)[N]) {
  for (size_t i = 0; i < N; ++i)
    if (!Same(A[i], B[i]))
      return false;
  return true;
}
// A pointer into the project: both point at a record, or neither.
template <typename T>
bool Same(T *const &A, T *const &B) {
  // Two projects may keep their records at different addresses, so comparing the addresses
  // themselves could report a difference between equal projects.
  return (A == nullptr) == (B == nullptr);
}
bool Same(const DxfLineTable &A, const DxfLineTable &B) {
  return Same(A.x1, B.x1) && Same(A.y1, B.y1) && Same(A.x2, B.x2) && Same(A.y2, B.y2);
}
bool Same(const DxfTextTable &A, const DxfTextTable &B) {
  return Same(A.x, B.x) && Same(A.y, B.y) && Same(A.text, B.text) && Same(A.height, B.height) &&
         Same(A.widthFactor, B.widthFactor) && Same(A.rotation, B.rotation);
}
bool Same(const DxfCircleTable &A, const DxfCircleTable &B) {
  return Same(A.x, B.x) && Same(A.y, B.y) && Same(A.radius, B.radius);
}
bool Same(const DxfArcTable &A, const DxfArcTable &B) {
  return Same(A.x, B.x) && Same(A.y, B.y) && Same(A.radius, B.radius) &&
         Same(A.startAngle, B.startAngle) && Same(A.endAngle, B.endAngle);
}
bool Same(const BoundaryConcPoints &A, const BoundaryConcPoints &B) {
  return Same(A.X, B.X) && Same(A.Y, B.Y) && Same(A.col, B.col) && Same(A.row, B.row) &&
         Same(A.conc, B.conc);
}

// ---- The pieces: one row each

// What a piece is read from: the program's document, view and frame.
struct Program {
  CPluvexDoc &Doc;
  CPluvexView &View;
  CMainFrame &Frame;
};

// A copy of a piece (arrays too), to compare another program's with.
template <typename T>
struct Held {
  // The wrapping lets make_shared build an array just as it builds a single value; Assign then
  // fills it.
  T Value;
};
template <typename T>
void Assign(T &To, const T &From) {
  To = From;
}
template <typename T, size_t N>
void Assign(T (&To)[N], const T (&From)[N]) {
  // Goes element by element because arrays have no assignment; for an array of arrays the inner
  // call comes back to this form.
  for (size_t i = 0; i < N; ++i)
    Assign(To[i], From[i]);
}

using Check = std::function<bool(Program &)>;
// One row of the comparison. Name goes into the lists printed on failure, Perturb makes the piece
// stale in place, and Keep copies it for later.
struct Piece {
  const char *Name;
  std::function<void(Program &)> Perturb;
  // Takes the piece as it is now; the check tells whether another program's
  // is the same.
  std::function<Check(Program &)> Keep;
};

// The row is built from the member's own declared type, so the overloads of Perturb, Assign and
// Same are picked at compile time. The copy sits behind a shared_ptr: std::function needs a
// copyable closure, and copies of a Check then share one snapshot. P serves while the copy is
// made, and Q is the program asked about later. The member may be a path, so m_edit.subMode works
// and becomes the row's name.
#define PROGRAM_PIECE(Part, Member)                                                                \
  Piece {                                                                                          \
#Member, [](Program &P) { Perturb(P.Part.Member); }, [](Program &P) -> Check {                 \
      using T = std::remove_cvref_t<decltype(P.Part.Member)>;                                      \
      auto Copy = std::make_shared<Held<T>>();                                                     \
      Assign(Copy->Value, P.Part.Member);                                                          \
      return [Copy](Program &Q) { return Same(Copy->Value, Q.Part.Member); };                      \
    }   \
  }
#define DOC(Member) PROGRAM_PIECE(Doc, Member)
#define VIEW(Member) PROGRAM_PIECE(View, Member)

// Every member of the project state but the program's settings and the
// links to the frame and the view; the view's editing and zoom state; the
// document's title and modified flag; the palettes shown.
std::vector<Piece> ProjectPieces() {
  // A new member of the project state has to be added here by hand; without a row it is neither
  // made stale nor compared. Its type must be covered by Perturb, Assign and Same, or the macro
  // will not compile.
  std::vector<Piece> Pieces = {
      DOC(m_titlePointSize), DOC(m_titleFontHeight), DOC(m_titleFontWeight), DOC(m_titleItalic),
      DOC(m_titleUnderline), DOC(m_titleStrikeOut), DOC(m_titleFontFace), DOC(m_titleColor),
      DOC(m_gridTitle), DOC(m_viewExtent), DOC(m_viewTransform), DOC(m_tickStepX),
      DOC(m_tickCountX), DOC(m_tickStepY), DOC(m_tickCountY), DOC(m_reservedA), DOC(m_reservedB),
      DOC(m_rowLineLX1), DOC(m_rowLineLY1), DOC(m_rowLineLX2), DOC(m_rowLineLY2), DOC(m_colLineLX1),
      DOC(m_colLineLY1), DOC(m_colLineLX2), DOC(m_colLineLY2), DOC(m_rowLineX1), DOC(m_rowLineY1),
      DOC(m_rowLineX2), DOC(m_rowLineY2), DOC(m_colLineX1), DOC(m_colLineY1), DOC(m_colLineX2),
      DOC(m_colLineY2), DOC(m_hydraulicConductivity), DOC(m_effectivePorosity), DOC(m_recharge),
      DOC(m_transportSpareA), DOC(m_transportSpareB), DOC(m_longDispersivity), DOC(m_molDiffusion),
      DOC(m_transDispersivity), DOC(m_bulkDensity), DOC(m_flowSpareA), DOC(m_sorptionMass),
      DOC(m_sorptionFraction), DOC(m_numSorptionSites), DOC(m_sorptionMedian),
      DOC(m_sorptionStdDev), DOC(m_sorptionModel), DOC(m_kd), DOC(m_kdPCE), DOC(m_kdTCE),
      DOC(m_kdDCE), DOC(m_kdVC), DOC(m_flowSpareB), DOC(m_saturatedThickness), DOC(m_editPrompt),
      DOC(m_projectSaved), DOC(m_projectPathName), DOC(m_projectExtension), DOC(m_projectFileName),
      DOC(m_dxfFileName), DOC(m_openedFromFile), DOC(m_colorBackground), DOC(m_colorGrid),
      DOC(m_colorRiverLakeB), DOC(m_colorRiverLakeA), DOC(m_colorNoFlow), DOC(m_colorOverlay),
      DOC(m_colorActiveFeature), DOC(m_grayScale), DOC(m_projectOpen), DOC(m_editMode),
      DOC(m_mouseCommand), DOC(m_editSubMode), DOC(m_wellList), DOC(m_pointList),
      DOC(m_featureList), DOC(m_noFlowValid), DOC(m_noFlowLineOn), DOC(m_noFlowPointOn),
      DOC(m_noFlowDefined), DOC(m_noFlowComplete), DOC(m_noFlowX1), DOC(m_noFlowY1),
      DOC(m_noFlowX2), DOC(m_noFlowY2), DOC(m_inactiveX), DOC(m_inactiveY), DOC(m_noFlowEnds),
      DOC(m_noFlowEndsLogical), DOC(m_noFlowRegion), DOC(m_noFlowRegionValid),
      DOC(m_noFlowPolyCount), DOC(m_noFlowPolyX), DOC(m_noFlowPolyY), DOC(m_noFlowPolyPoints),
      DOC(m_noFlowSlope), DOC(m_noFlowIntercept), DOC(m_noFlowAngle), DOC(m_noFlowVertical),
      DOC(m_noFlowLineRow), DOC(m_noFlowLineCol), DOC(m_inactiveRow), DOC(m_inactiveCol),
      DOC(m_refHeadSet), DOC(m_refHeadOn), DOC(m_showRefHead), DOC(m_refHeadCellValid),
      DOC(m_refHeadX), DOC(m_refHeadY), DOC(m_refHeadCol), DOC(m_refHeadRow), DOC(m_refHead),
      DOC(m_gradient), DOC(m_flowDirection), DOC(m_radiusOfInfluence), DOC(m_regionalFlowGiven),
      DOC(m_pDxfLines), DOC(m_pDxfTexts), DOC(m_pDxfCircles), DOC(m_pDxfArcs), DOC(m_boundaryConc),
      DOC(m_pCurrentWell), DOC(m_pCurrentPoint), DOC(m_optionDlgState), DOC(m_visibleGridRect),
      DOC(m_pCurrentFeature), DOC(m_reservedArray), DOC(m_noRiverDlgPrompt), DOC(m_noLakeDlgPrompt),
      DOC(m_noWellDlgPrompt), DOC(m_noMonitorDlgPrompt), DOC(m_noPlumeDlgPrompt),
      DOC(m_riverCounter), DOC(m_lakeCounter), DOC(m_wellCounter), DOC(m_pointCounter),
      DOC(m_headConvergence), DOC(m_noDxfOverlay), DOC(m_showDxfOverlay), DOC(m_showDxfText),
      DOC(m_showDxfArcs), DOC(m_showBoundaryNames), DOC(m_showColorBackground), DOC(m_showGrid),
      DOC(m_showNoFlow), DOC(m_showWells), DOC(m_showMonitorPoints), DOC(m_showRivers),
      DOC(m_showLakes), DOC(m_showTitle), DOC(m_showPlumes), DOC(m_plumeSelection1),
      DOC(m_plumeSelection2), DOC(m_plumeSelection3), DOC(m_transportOption), DOC(m_currentSpecies),
      DOC(m_plumeDisplay), DOC(m_plumeActivate), DOC(m_plumeLines), DOC(m_speciesColor),
      DOC(m_inflowConc), DOC(m_backgroundConc), DOC(m_transportSteps), DOC(m_transportParamB),
      DOC(m_currentParamPage), DOC(m_soilDecay), DOC(m_groundwaterDecay), DOC(m_assimCapacitySoil),
      DOC(m_assimCapacityWater), DOC(m_acceptorKineticsDefault), DOC(m_acceptorKinetics),
      DOC(m_gaussSegments), DOC(m_gaussSigmaRatio), DOC(m_gridSpecified),
      DOC(m_transportParamsGiven), DOC(m_aquiferGiven), DOC(m_rechargeGiven),
      DOC(m_satThicknessGiven), DOC(m_paramsGivenPerOption), DOC(m_inflowGiven),
      DOC(m_backgroundGiven), DOC(m_boundaryGiven), DOC(m_optionGiven5), DOC(m_resultState),
      DOC(m_needRepaint), DOC(m_needRepaint2), DOC(m_needRepaint3), DOC(m_analysisKind),
      DOC(m_headPltTime), DOC(INACT), DOC(m_pCellSatThickness), DOC(NWMAX), DOC(NWELL), DOC(NRIV),
      DOC(m_nRiverEntries), DOC(NRM), DOC(m_pWellElemCol), DOC(m_pWellElemRow), DOC(RWELL),
      DOC(AREA), DOC(QW), DOC(IW), DOC(JW), DOC(RINFIL), DOC(KINFIL), DOC(m_pCellInflowKind),
      DOC(m_pNodeVX), DOC(m_pNodeVY), DOC(m_debugFlags), DOC(m_timeStepList), DOC(m_useUserMacros),
      DOC(m_debugFlag2), DOC(m_flowNegativeEntries), DOC(m_flowRinfilCount), DOC(m_flowKinfilCount),
      DOC(m_resultWellCount), DOC(m_resultPointCount), DOC(m_plotMapCount), DOC(m_fieldZoneCount),
      DOC(m_resultNames), DOC(m_resultFileStamps), DOC(m_resultNote), DOC(m_resultNote2),
      DOC(m_bdyFileState), DOC(m_plumeSourceName), DOC(m_surferConcScale), DOC(m_surferNX),
      DOC(m_surferNY), DOC(m_surferXMax), DOC(m_surferXMin), DOC(m_surferYMax), DOC(m_surferYMin),
      DOC(m_surferValueMax), DOC(m_surferValueMin), DOC(m_drawnPlumeSet), DOC(m_surferPlumeSet),
      DOC(m_plumeEditState), DOC(m_plumeChoice), DOC(m_surferPlumeData),
      // The view.
      VIEW(m_zoomActive), VIEW(m_zoomMarks), VIEW(m_edit.subMode), VIEW(m_edit.pointEditMode),
      VIEW(m_edit.featureEditTarget), VIEW(m_edit.plumeSide), VIEW(m_edit.boundaryPresent),
      VIEW(m_edit.paletteOpen), VIEW(m_edit.mapShown), VIEW(m_edit.lastMouse),
      VIEW(m_edit.lineShown), VIEW(m_edit.rubberAt), VIEW(m_edit.highlightedLine),
      VIEW(m_edit.previousLine), VIEW(m_edit.dragState), VIEW(m_edit.featureIndex),
      VIEW(m_edit.currentPointIndex), VIEW(m_edit.insertIndex), VIEW(m_edit.anchorPointIndex),
      VIEW(m_edit.markerAt), VIEW(m_edit.markerRow), VIEW(m_edit.markerCol), VIEW(m_edit.footX),
      VIEW(m_edit.footY), VIEW(m_edit.footAt), VIEW(m_edit.rubberStart), VIEW(m_edit.rubberEnd),
      VIEW(m_edit.featureRubberShown), VIEW(m_edit.lineRefusedUnderPointer),
      VIEW(m_edit.rubberBandActive), VIEW(m_edit.zoomApplied), VIEW(m_edit.drillSquare),
      VIEW(m_edit.hScrollShown), VIEW(m_edit.hScrollApplied), VIEW(m_edit.vScrollShown),
      VIEW(m_edit.vScrollApplied), VIEW(m_edit.noFlowRecomputeCells)};
  // The document's title and modified flag, and the palettes shown.
  Pieces.push_back({"document title", [](Program &P) { P.Doc.SetTitle("Plumora - stale.pvx"); },
                    [](Program &P) -> Check {
                      // Title is captured by value, so it keeps the text of this moment while the
                      // document goes on changing.
                      return [Title = P.Doc.GetTitle()](Program &Q) {
                        return Q.Doc.GetTitle() == Title;
                      };
                    }});
  // Flipped instead of set, so that it differs from the value kept, whichever that was.
  Pieces.push_back({"modified flag", [](Program &P) { P.Doc.SetModifiedFlag(!P.Doc.IsModified()); },
                    [](Program &P) -> Check {
                      return [Modified = P.Doc.IsModified()](Program &Q) {
                        return Q.Doc.IsModified() == Modified;
                      };
                    }});
  auto Shown = [](Program &P) {
    std::vector<bool> Palettes;
    for (afx::CDialogBar &Palette : P.Frame.m_palettes)
      Palettes.push_back(win::IsWindowVisible(Palette.m_hWnd));
    return Palettes;
  };
  Pieces.push_back({"palettes shown",
                    [](Program &P) {
                      // Shows them all, which makes a difference as long as the fresh program
                      // hides at least one; otherwise the test's check for unchanged pieces would
                      // name this row.
                      for (afx::CDialogBar &Palette : P.Frame.m_palettes)
                        P.Frame.ShowControlBar(&Palette, true);
                    },
                    [Shown](Program &P) -> Check {
                      // Shown is copied into the check because the local one ends with
                      // ProjectPieces, while the rows live on in the test.
                      return
                          [Shown, Palettes = Shown(P)](Program &Q) { return Shown(Q) == Palettes; };
                    }});
  return Pieces;
}

// Joins the rows to a running program: Take makes a snapshot of each piece, and Differing later
// asks those snapshots about the program as it then is. Both keep the order of the rows, so
// failures are listed in table order.
class ProjectResetTest : public SiteProgramTest {
protected:
  ProjectResetTest() : SiteProgramTest("project-reset") {}

  // Asks App anew each time, so no reference is carried over a File New or File Open.
  Program Running() { return {*App->document(), *App->view(), *App->mainFrame()}; }
  // File Open of the example, the project open not saved.
  void OpenExample() {
    // Ready for the save question, should the project now open be modified.
    Answers = {afx::IDNO};
    DialogChoices = {Site + "/site1.pvx"};
    ASSERT_TRUE(win::ChooseMenuCommand(App->mainFrame()->m_hWnd, afx::ID_FILE_OPEN));
    // An answer left unused must not be taken by a later question.
    Answers.clear();
    // Also shows that the file was really opened, since a project made stale is titled "Plumora -
    // stale.pvx".
    ASSERT_EQ(App->document()->GetTitle(), "Plumora - site1.pvx");
  }
  // Each piece is read now; the names of those another program does not
  // have the same.
  static std::vector<std::pair<const char *, Check>> Take(std::vector<Piece> &Pieces, Program P) {
    std::vector<std::pair<const char *, Check>> Checks;
    for (Piece &Row : Pieces)
      Checks.push_back({Row.Name, Row.Keep(P)});
    return Checks;
  }
  static std::vector<std::string> Differing(std::vector<std::pair<const char *, Check>> &Checks,
                                            Program P) {
    std::vector<std::string> Names;
    // Same is here the stored check and hides the functions of that name; a piece is listed when
    // its check gives false.
    for (auto &[Name, Same] : Checks)
      if (!Same(P))
        Names.push_back(Name);
    return Names;
  }
};

// File New in the program started without a project, then File Open of
// the example, give what a new project and the example have. Before each
// of them again, every piece is set to a stale value, which the road must
// replace.
TEST_F(ProjectResetTest, NewAndOpenLeaveNothingOfTheProjectBefore) {
  ASSERT_TRUE(Start({}));
  std::vector<Piece> Pieces = ProjectPieces();
  // A floor under the number of rows, so that a table cut short does not pass with little
  // compared.
  ASSERT_GT(Pieces.size(), 250u);
  // Changes every piece, and after that asks each check whether the program still matches the
  // fresh values. A name returned means that the change had no effect or that a later row undid
  // it, and the comparison after the next File New or File Open would prove nothing for that
  // piece. Both calls must therefore give an empty list.
  auto Stale = [&](std::vector<std::pair<const char *, Check>> &Fresh) {
    for (Piece &Row : Pieces) {
      Program P = Running();
      Row.Perturb(P);
    }
    std::vector<std::string> Unchanged;
    Program P = Running();
    for (const auto &[Name, Same] : Fresh)
      if (Same(P))
        Unchanged.push_back(Name);
    return Unchanged;
  };
  NewProjectWithDefaults();
  // The reference for the first half: the values left by the first File New in a program started
  // without a project.
  auto AfterNew = Take(Pieces, Running());
  // Nothing has happened since Take, so a difference here would come from the copying or comparing
  // itself, as with a NaN.
  EXPECT_EQ(Differing(AfterNew, Running()), std::vector<std::string>{});
  EXPECT_EQ(Stale(AfterNew), std::vector<std::string>{}) << "pieces not made stale";
  Answers = {afx::IDNO}; // do not save the stale project
  NewProjectWithDefaults();
  EXPECT_EQ(Differing(AfterNew, Running()), std::vector<std::string>{}) << "after File New";

  OpenExample();
  // Taken from an opening over a new project; the second opening comes on top of the stale values
  // and has to end the same.
  auto AfterOpen = Take(Pieces, Running());
  EXPECT_EQ(Stale(AfterOpen), std::vector<std::string>{}) << "pieces not made stale";
  OpenExample();
  EXPECT_EQ(Differing(AfterOpen, Running()), std::vector<std::string>{}) << "after File Open";
}

// What outlives a project: the program's settings, from which the dialogs
// of File New start.
TEST_F(ProjectResetTest, NewProjectsKeepTheProgramsSettings) {
  ASSERT_TRUE(Start({}));
  CPluvexDoc &Doc = *App->document();
  // Rows and columns differ so that a mix-up shows. The cells come out 100 wide and 100 high: 900
  // / 9 and 1200 / 12.
  Doc.m_nGridRows = 12;
  Doc.m_nGridCols = 9;
  Doc.m_gridStartX = 100;
  Doc.m_gridStopX = 1000;
  Doc.m_gridStartY = 200;
  Doc.m_gridStopY = 1400;
  Doc.m_conductivityUnit = 0;
  Doc.m_pumpingUnit = 3;
  Doc.m_rechargeUnit = 2;
  Doc.m_timeUnit = 4;
  Doc.m_massUnit = 1;
  Doc.m_concUnit = 1;
  Doc.m_reportFile = "site.txt";
  Doc.m_wordProcessorExe = "/usr/bin/writer";
  Doc.m_spreadsheetExe = "/usr/bin/sheets";
  // Works out labels and factors from the unit codes just set, so it comes after them and before
  // the copy that the expectations use.
  setUnitLabelsAndFactors(Doc);
  // A copy by value of the project state part of the document; a reference would follow File New
  // and compare the values with themselves.
  const ProjectState Settings = Doc;
  NewProjectWithDefaults();
  // Counted from the grid lines and not read from m_nGridCols, which shows that the new grid was
  // really built with these settings.
  EXPECT_EQ(Doc.gridColumnsFromLines(), 9);
  EXPECT_EQ(Doc.gridRowsFromLines(), 12);
  EXPECT_EQ(Doc.m_colLineX1.front(), 100);
  EXPECT_EQ(Doc.m_rowLineY1.back(), 1400);
  EXPECT_EQ(Doc.m_conductivityLabel, Settings.m_conductivityLabel);
  EXPECT_EQ(Doc.m_pumpingUnit, 3);
  EXPECT_EQ(Doc.m_rechargeFactor, Settings.m_rechargeFactor);
  EXPECT_EQ(Doc.m_timeLabel, "yrs");
  EXPECT_EQ(Doc.m_massLabel, "lbs");
  EXPECT_EQ(Doc.m_concLabel, "mg/L");
  EXPECT_EQ(Doc.m_reportFile, "site.txt");
  EXPECT_EQ(Doc.m_wordProcessorExe, "/usr/bin/writer");
  EXPECT_EQ(Doc.m_spreadsheetExe, "/usr/bin/sheets");
}

} // namespace
