// The project file: a round trip of a small project, files of older
// versions built byte by byte, and files cut short, with bad counts or
// with cells outside the grid, which are refused without touching the open
// project.
#include "DocTestSupport.h"
#include "ProjectFileBuilder.h"

#include "app/document/ProjectFile.h"

#include "platform/os/NumberText.h"
#include "testsupport/TestSupport.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

namespace {

constexpr const char *FailedToOpen = "Failed to open document.";

// The bytes the writer gives for a project (the project's stored state).
std::string Snapshot(ProjectState &Project) {
  char *Buffer = nullptr;
  size_t Size = 0;
  FILE *Stream = open_memstream(&Buffer, &Size);
  try {
    archive::Archive Ar(Stream, archive::Archive::store, "memory");
    writeProjectFile(Ar, Project);
    Ar.Close();
  } catch (...) {
    // A project the writer refuses.
    std::fclose(Stream);
    std::free(Buffer);
    throw;
  }
  std::fclose(Stream);
  std::string Bytes(Buffer, Size);
  std::free(Buffer);
  return Bytes;
}

int32_t IntAt(const std::string &Bytes, size_t Offset) {
  int32_t Value = 0;
  std::memcpy(&Value, Bytes.data() + Offset, sizeof Value);
  return Value;
}

CSiteFeature &AddFeature(ProjectState &P, int32_t Kind, int32_t Option, int32_t Species,
                         int32_t Complete = 1) {
  CSiteFeature &F = P.m_featureList.emplace_back();
  F.kind = Kind;
  F.option = Option;
  F.species = Species;
  F.complete = Complete;
  F.name = "Feature " + std::to_string(P.m_featureList.size());
  F.xSegmentPt = {10, 20, 30};
  F.ySegmentPt = {15, 25, 35};
  F.goodData = {1, 0, 1};
  if (Kind == FeatureRiver || Kind == FeatureLake) {
    F.rowSegmentPt = {1, 1, 2};
    F.colSegmentPt = {1, 2, 3};
    F.startSegmentPt = {0, 1, 2};
  }
  if (Kind == FeatureRiver) {
    F.pPointTextA = {"a1", "a2", "a3"};
    F.pPointTextB = {"b1", "b2", "b3"};
    F.pointStage = {1.5, 2.5, 3.5};
    F.pointConductance = {0.5, 0.25, 0.125};
  }
  if (IsPlumeLineKind(Kind))
    F.pointConc = {100, 200, 300};
  F.rowPerimeter = {1, 2};
  F.colPerimeter = {1, 3};
  F.flagPerimeter = {1, 0};
  F.auxPerimeter = {0, 0};
  F.xCellCentrodPerimeter = {50, 250};
  F.yCellCentrodPerimeter = {50, 150};
  F.cellConductance = {1, 2};
  F.cellStage = {3, 4};
  if (Kind == FeatureLake) {
    F.rowInterior = {2};
    F.colInterior = {2};
    F.auxInterior = {0};
    F.xCellCentroidInterior = {150};
    F.yCellCentroidInterior = {150};
  }
  F.value5 = 42;
  F.label = "L";
  return F;
}

// A 3-column by 2-row project with something in every list and result.
void MakeSmallProject(CPluvexDoc &Doc) {
  Doc.m_gridSpecified = 1;
  Doc.m_transportOption = 2;
  Doc.m_gridTitle = "Small Site";
  Doc.m_nGridCols = 3;
  Doc.m_nGridRows = 2;
  Doc.m_gridStopX = 300;
  Doc.m_gridStopY = 200;
  for (int Line = 0; Line < 4; ++Line) {
    Doc.m_colLineX1.push_back(100.0 * Line);
    Doc.m_colLineY1.push_back(0);
    Doc.m_colLineX2.push_back(100.0 * Line);
    Doc.m_colLineY2.push_back(200);
    for (auto *Logical :
         {&Doc.m_colLineLX1, &Doc.m_colLineLY1, &Doc.m_colLineLX2, &Doc.m_colLineLY2})
      Logical->push_back(Line);
  }
  for (int Line = 0; Line < 3; ++Line) {
    Doc.m_rowLineX1.push_back(0);
    Doc.m_rowLineY1.push_back(100.0 * Line);
    Doc.m_rowLineX2.push_back(300);
    Doc.m_rowLineY2.push_back(100.0 * Line);
    for (auto *Logical :
         {&Doc.m_rowLineLX1, &Doc.m_rowLineLY1, &Doc.m_rowLineLX2, &Doc.m_rowLineLY2})
      Logical->push_back(Line);
  }
  Doc.m_reservedArray = {1.25, 2.5, 3.75};
  Doc.m_viewExtent[0][0] = 0;
  Doc.m_viewExtent[1][0] = 300;
  Doc.m_viewExtent[2][0] = 0;
  Doc.m_viewExtent[3][0] = 200;
  Doc.m_lengthUnit = 1;
  Doc.m_concUnit = 1;
  Doc.m_dxfFileName = "";

  Doc.m_noFlowDefined = 2;
  Doc.m_noFlowComplete = 1;
  Doc.m_noFlowPolyCount = 5;
  Doc.m_noFlowPolyPoints[4] = {-7, 9};
  Doc.m_noFlowLineRow = {1, 2};
  Doc.m_noFlowLineCol = {3, 3};

  CWellRecord &Well = Doc.m_wellList.emplace_back();
  Well.name = "Well 1";
  Well.col = 2;
  Well.row = 1;
  Well.x = 150.5f;
  Well.rate = -200.25f;
  Doc.m_wellList.emplace_back().name = "Well 2";
  Doc.m_wellCounter = 2;
  Doc.NWELL = 2;
  CMonitorPoint &Point = Doc.m_pointList.emplace_back();
  Point.name = "Mpt 1";
  Point.y = 99.5f;
  Doc.m_pointCounter = 1;
  Doc.NRM = Doc.m_nRiverEntries = 2;
  Doc.AREA = {10000, 5000};

  AddFeature(Doc, FeatureRiver, 0, 0);
  AddFeature(Doc, FeatureLake, 0, 0).value1 = 12.5;
  AddFeature(Doc, FeatureLeftPlume, 2, 1);
  CSiteFeature &Centre = AddFeature(Doc, FeatureCenterPlume, 2, 1);
  Centre.gaussComputed = 1;
  Centre.gaussNX = 2;
  Centre.gaussNY = 2;
  Centre.gaussN = 1;
  Centre.pGaussGrid = {1, 2, 3, 4};
  Centre.pGaussA = {5};
  Centre.pGaussF = {6};
  AddFeature(Doc, FeatureLeftPlume, 2, 2, 0); // unfinished
  AddFeature(Doc, FeatureRightPlume, 2, 1);

  Doc.m_plumeActivate[1][3] = 0;
  Doc.m_inflowConc[1][2].well = 3.5;
  Doc.m_boundaryConc[1].X = {50};
  Doc.m_boundaryConc[1].Y = {60};
  Doc.m_boundaryConc[1].col = {1};
  Doc.m_boundaryConc[1].row = {1};
  for (int Species = 0; Species < 4; ++Species)
    Doc.m_boundaryConc[1].conc[Species] = {10.0 + Species};

  Doc.m_needRepaint = 1;
  Doc.m_pCellSatThickness.assign(6, 33.0);
  Doc.INACT = {0, 0, 1, 0, 0, 1};
  Doc.RINFIL.assign(6, 0.01);
  Doc.KINFIL = {0, 1, 0, 0, 0, 0};
  Doc.m_pCellInflowKind = {0, 1, 0, 2, 0, 0};
  for (int Node = 0; Node < 12; ++Node) {
    Doc.m_pNodeVX.push_back(Node * 0.5);
    Doc.m_pNodeVY.push_back(-Node * 0.25);
  }
  Doc.NWMAX = 1;
  Doc.m_pWellElemCol = {2};
  Doc.m_pWellElemRow = {1};
  Doc.RWELL = {0.03};
  Doc.QW = {-200.25};
  Doc.IW = {2};
  Doc.JW = {1};
  Doc.m_timeStepList = {0, 15, 30};
  Doc.m_resultNames[3][1] = "fourth";
  Doc.m_resultNote2 = "second note";
  Doc.m_plumeSourceName[1][1] = "Plume Source.grd";
  Doc.m_surferXMax[1][1] = 250.5f;
  Doc.m_surferPlumeData[1][1] = {0.5, 1.5};

  // The view state and units as reading the project leaves them.
  setUnitLabelsAndFactors(Doc);
  Doc.refreshAfterLoad("small.pvx");
}

using ProjectFileTest = DocTest;

TEST_F(ProjectFileTest, SmallProjectReadsBackEqual) {
  CPluvexDoc Original;
  MakeSmallProject(Original);
  Original.m_nGridRows = 7; // as adding lines in the view leaves it
  const std::string Path = testsupport::ScratchPath("work/Small.pvx");
  ASSERT_TRUE(Original.OnSaveDocument(Path));
  const std::string Bytes = testsupport::ReadFile(Path);
  EXPECT_EQ(IntAt(Bytes, 0), 152);
  EXPECT_EQ(IntAt(Bytes, 4), 1);
  // After the header (5 ints, the 10-character title), the view state (24
  // doubles, two doubles and two ints), rows and columns, the extent and two
  // reserved doubles: four column lines of 32 bytes, then three row lines.
  const size_t ColumnLines = 20 + 11 + 24 * 8 + 24 + 8 + 6 * 8;
  EXPECT_EQ(IntAt(Bytes, ColumnLines), 4);
  EXPECT_EQ(IntAt(Bytes, ColumnLines + 4 + 4 * 32), 3);

  CPluvexDoc Read;
  ASSERT_TRUE(Read.OnOpenDocument(Path));
  EXPECT_TRUE(Messages.empty());
  EXPECT_EQ(Snapshot(Read), Bytes);

  EXPECT_EQ(Read.m_gridTitle, "Small Site");
  EXPECT_EQ(Read.m_nGridRows, 2);
  EXPECT_EQ(Read.m_nGridCols, 3);
  EXPECT_EQ(Read.m_colLineX1.size(), 4u);
  // The file holds no logical positions: the lines are laid out on the view
  // extent read, 300 x 200 with the shorter side centred.
  EXPECT_EQ(Read.m_colLineLX1, (std::vector<int32_t>{-1000, -333, 333, 1000}));
  EXPECT_EQ(Read.m_colLineLY2, (std::vector<int32_t>(4, 666)));
  EXPECT_EQ(Read.m_rowLineLY1, (std::vector<int32_t>{-666, 0, 666}));
  EXPECT_EQ(Read.m_rowLineY1, (std::vector<double>{0, 100, 200}));
  EXPECT_EQ(Read.m_rowLineLY2.size(), 3u);
  EXPECT_EQ(Read.m_reservedArray, (std::vector<double>{1.25, 2.5, 3.75}));
  EXPECT_EQ(Read.INACT.size(), 6u);
  EXPECT_EQ(Read.m_pNodeVY.size(), 12u);
  EXPECT_EQ(Read.m_pNodeVY[11], -2.75);
  EXPECT_EQ(Read.m_noFlowPolyPoints[4].x, -7);
  EXPECT_EQ(Read.m_wellList.front().rate, -200.25f);
  EXPECT_EQ(Read.m_pointList.front().y, 99.5f);
  EXPECT_EQ(Read.NWELL, 2);
  EXPECT_EQ(Read.m_nRiverEntries, 2);
  EXPECT_EQ(Read.m_boundaryConc[1].conc[3], std::vector<double>{13.0});
  EXPECT_EQ(Read.m_surferPlumeData[1][1], (std::vector<double>{0.5, 1.5}));
  EXPECT_EQ(Read.m_resultNames[3][1], "fourth");
  EXPECT_EQ(Read.m_lengthLabel, "meters");
  EXPECT_EQ(Read.m_needRepaint3, 1);

  // The unfinished left line is neither written nor read.
  ASSERT_EQ(Read.m_featureList.size(), 5u);
  for (const CSiteFeature &F : Read.m_featureList)
    EXPECT_FALSE(F.kind == FeatureLeftPlume && F.species == 2);
  auto Nth = [&Read](int Index) { return &*std::next(Read.m_featureList.begin(), Index); };
  EXPECT_EQ(Read.m_pCurrentFeature, Nth(0));
  EXPECT_EQ(Nth(0)->pPointTextB[2], "b3");
  EXPECT_EQ(Nth(1)->xCellCentroidInterior, std::vector<double>{150});
  EXPECT_EQ(Read.m_plumeLines[0][1][0], Nth(2));
  EXPECT_EQ(Read.m_plumeLines[1][1][0], Nth(3));
  EXPECT_EQ(Read.m_plumeLines[2][1][0], Nth(4));
  EXPECT_EQ(Read.m_plumeLines[0][1][1], nullptr);
  EXPECT_EQ(Nth(3)->pGaussGrid, (std::vector<double>{1, 2, 3, 4}));
  EXPECT_EQ(Nth(3)->pGaussF, std::vector<double>{6});
  EXPECT_EQ(Nth(4)->pXCopy.size(), 4u);
  EXPECT_EQ(Nth(4)->pYCopy, (std::vector<double>{15, 25, 35}));
  EXPECT_EQ(Nth(4)->hasCoordCopy, 1);
}

// A file of each version, built by hand, reads with the values that version
// holds and the defaults or resets of the fields it does not.
TEST_F(ProjectFileTest, OlderVersionsReadTheirFields) {
  int CellWalks = 0;
  ShellHooks Hooks;
  Hooks.computeFeatureCells = [&CellWalks](CPluvexView *, ProjectState &, CSiteFeature &) {
    ++CellWalks;
  };
  SetShellHooks(Hooks);

  for (int32_t v : {130, 132, 133, 135, 136, 137, 139, 140, 143, 147, 148, 150, 151, 152, 160}) {
    SCOPED_TRACE("version " + std::to_string(v));
    ProjectFileSpec Spec;
    Spec.version = v;
    Spec.features = {{.kind = FeatureRiver},
                     {.kind = FeatureLake},
                     {.kind = FeatureLeftPlume},
                     {.kind = FeatureCenterPlume, .gauss = 1}};
    const std::string Path =
        ProjectFileBuilder(Spec).writeTo(testsupport::ScratchPath("work/v.pvx"));
    CellWalks = 0;
    Messages.clear();
    CPluvexDoc Doc;
    ASSERT_TRUE(Doc.OnOpenDocument(Path));
    EXPECT_TRUE(Messages.empty());

    EXPECT_EQ(Doc.m_gridTitle, "Old Site");
    EXPECT_EQ(Doc.m_showColorBackground, v >= 139 ? 0 : 1);
    EXPECT_EQ(Doc.m_needRepaint, v >= 140 ? 1 : 0);
    EXPECT_EQ(Doc.m_needRepaint3, v >= 140 ? 1 : 0);
    EXPECT_EQ(Doc.m_needRepaint2, v >= 143 ? 1 : 0);
    EXPECT_EQ(Doc.m_flowNegativeEntries, v >= 140 ? 7 : 0);
    EXPECT_EQ(Doc.m_flowKinfilCount, v >= 140 ? 9 : 0);
    EXPECT_EQ(Doc.m_titlePointSize, v >= 151 ? 98 : 44);
    EXPECT_EQ(Doc.m_titleFontHeight, v >= 151 ? 76 : 5);
    EXPECT_EQ(Doc.m_titleFontWeight, v >= 136 ? 700 : 100);
    EXPECT_EQ(Doc.m_titleFontFace, v >= 136 ? "Arial" : "Times New Roman");
    EXPECT_EQ(Doc.m_showDxfText, v >= 135 || v < 133 ? 0 : 1);
    EXPECT_EQ(Doc.m_showGrid, v >= 142 ? 0 : 1);
    EXPECT_EQ(Doc.m_colorNoFlow, v >= 142 ? 0x123456u : 0xB4B4B4u);
    EXPECT_EQ(Doc.m_colorOverlay, v >= 150 ? 0x654321u : 0u);
    EXPECT_EQ(Doc.m_grayScale, v >= 144 ? 1 : 0);
    EXPECT_EQ(Doc.m_acceptorKinetics[2][0], v >= 148 ? 0.7 : 0.02);
    EXPECT_EQ(Doc.m_acceptorKinetics[2][1], 0.6);
    EXPECT_EQ(Doc.m_resultWellCount, v >= 145 ? 3 : 0);
    EXPECT_EQ(Doc.m_resultPointCount, v >= 151 ? 4 : 0);
    EXPECT_EQ(Doc.m_fieldZoneCount, v >= 145 ? 5 : 0);
    EXPECT_EQ(Doc.m_plotMapCount, v >= 146 ? 6 : 0);
    EXPECT_EQ(Doc.m_resultNames[2][1], v >= 147 ? "N21" : " ");
    EXPECT_EQ(Doc.m_resultNames[3][4], v >= 151 ? "N34" : " ");
    EXPECT_EQ(Doc.m_resultNote, v >= 147 ? "note" : " ");
    EXPECT_EQ(Doc.m_resultNote2, v >= 148 ? "note2" : "");
    EXPECT_EQ(Doc.m_bdyFileState, v >= 149 ? 2 : 0);
    EXPECT_EQ(Doc.m_plumeSourceName[0][0], v >= 152 ? "src.grd" : "");
    EXPECT_EQ(Doc.NWELL, v >= 151 ? 1 : 0);
    EXPECT_EQ(Doc.m_pointList.size(), v >= 151 ? 1u : 0u);
    EXPECT_EQ(Doc.m_wellList.size(), 1u);
    EXPECT_EQ(Doc.m_aquiferGiven, v >= 141 ? 1 : 0);
    EXPECT_EQ(Doc.m_paramsGivenPerOption[4], v >= 141 ? 1 : 0);
    EXPECT_TRUE(Doc.m_pDxfLines.x1.empty());
    EXPECT_TRUE(Doc.m_pDxfTexts.text.empty());
    // Every line is traced on every read: the two plume lines take the
    // trace (the file keeps no cells of their points), the river and the
    // lake when it crosses other cells than they keep.
    EXPECT_EQ(CellWalks, 4);
    ASSERT_EQ(Doc.m_featureList.size(), 4u);
    const CSiteFeature &Centre = Doc.m_featureList.back();
    EXPECT_EQ(Centre.gaussComputed, v >= 141 ? 1 : 0);
    EXPECT_EQ(Centre.pGaussGrid.size(), v >= 141 ? 6u : 0u);
    EXPECT_EQ(Doc.m_timeStepList, (std::vector<int32_t>{0, 10}));
    EXPECT_EQ(Doc.m_pNodeVX.size(), 4u);
    EXPECT_EQ(Doc.m_noFlowValid, 1);
    EXPECT_EQ(Doc.m_noFlowRegionValid, 0);
  }
}

// The project the failed opens below must leave alone.
void LoadCurrentProject(CPluvexDoc &Doc) {
  ProjectFileSpec Spec;
  Spec.features = {{.kind = FeatureLeftPlume, .option = 1, .species = 1}};
  const std::string Path =
      ProjectFileBuilder(Spec).writeTo(testsupport::ScratchPath("work/Current.pvx"));
  ASSERT_TRUE(Doc.OnOpenDocument(Path));
  Doc.m_gridTitle = "Current, edited";
  Doc.SetModifiedFlag(true);
}

TEST_F(ProjectFileTest, EveryTruncationIsRefusedAndChangesNothing) {
  CPluvexDoc Source;
  MakeSmallProject(Source);
  const std::string Full = testsupport::ScratchPath("work/Full.pvx");
  ASSERT_TRUE(Source.OnSaveDocument(Full));
  std::string Bytes = testsupport::ReadFile(Full);

  CPluvexDoc Doc;
  LoadCurrentProject(Doc);
  const std::string Before = Snapshot(Doc);
  const std::string PathBefore = Doc.m_projectPathName;

  // Every cut through the document's reader, from memory.
  for (size_t Length = 1; Length < Bytes.size(); ++Length) {
    FILE *Stream = fmemopen(Bytes.data(), Length, "rb");
    ASSERT_NE(Stream, nullptr);
    archive::Archive Ar(Stream, archive::Archive::load, Full);
    EXPECT_THROW(Doc.Serialize(Ar), archive::ArchiveException) << Length;
    std::fclose(Stream);
  }
  EXPECT_EQ(Snapshot(Doc), Before);

  // A few through the framework's open, which reports them.
  const std::string Cut = testsupport::ScratchPath("work/Cut.pvx");
  for (size_t Length : {size_t(0), size_t(4), size_t(8), Bytes.size() / 2, Bytes.size() - 1}) {
    testsupport::WriteFile(Cut, Bytes.substr(0, Length));
    Messages.clear();
    EXPECT_FALSE(Doc.OnOpenDocument(Cut)) << Length;
    EXPECT_EQ(Messages, std::vector<std::string>{FailedToOpen}) << Length;
  }
  EXPECT_EQ(Snapshot(Doc), Before);
  EXPECT_EQ(Doc.m_projectPathName, PathBefore);
  EXPECT_EQ(Doc.m_plumeLines[0][0][0], &Doc.m_featureList.front());
  EXPECT_TRUE(Doc.IsModified());
}

TEST_F(ProjectFileTest, CorruptedCountsAreRefusedAndChangeNothing) {
  struct Case {
    const char *What;
    void (*Corrupt)(ProjectFileSpec &);
  };
  const Case Cases[] = {
      {"transport option 0", [](ProjectFileSpec &S) { S.transportOption = 0; }},
      {"transport option 6", [](ProjectFileSpec &S) { S.transportOption = 6; }},
      {"negative column lines", [](ProjectFileSpec &S) { S.countOverride["column lines"] = -1; }},
      {"huge row lines", [](ProjectFileSpec &S) { S.countOverride["row lines"] = 0x7FFFFFFF; }},
      {"negative reserved", [](ProjectFileSpec &S) { S.countOverride["reserved"] = -3; }},
      {"polygon of 7", [](ProjectFileSpec &S) { S.polyCount = 7; }},
      {"negative polygon", [](ProjectFileSpec &S) { S.polyCount = -1; }},
      {"negative no-flow cells", [](ProjectFileSpec &S) { S.countOverride["no-flow cells"] = -1; }},
      {"negative wells", [](ProjectFileSpec &S) { S.countOverride["wells"] = -1; }},
      {"huge wells", [](ProjectFileSpec &S) { S.countOverride["wells"] = 50000000; }},
      {"negative NWELL", [](ProjectFileSpec &S) { S.countOverride["NWELL"] = -2; }},
      {"huge points", [](ProjectFileSpec &S) { S.countOverride["points"] = 1 << 30; }},
      {"negative NRM", [](ProjectFileSpec &S) { S.countOverride["NRM"] = -1; }},
      {"huge NRM", [](ProjectFileSpec &S) { S.countOverride["NRM"] = 0x10000000; }},
      {"negative features", [](ProjectFileSpec &S) { S.countOverride["features"] = -1; }},
      {"feature kind 5", [](ProjectFileSpec &S) { S.features = {{.kind = 5}}; }},
      {"feature kind -1", [](ProjectFileSpec &S) { S.features = {{.kind = -1}}; }},
      {"plume option 0", [](ProjectFileSpec &S) { S.features = {{.kind = 2, .option = 0}}; }},
      {"plume option 6", [](ProjectFileSpec &S) { S.features = {{.kind = 4, .option = 6}}; }},
      {"plume species 0", [](ProjectFileSpec &S) { S.features = {{.kind = 3, .species = 0}}; }},
      {"plume species 7", [](ProjectFileSpec &S) { S.features = {{.kind = 2, .species = 7}}; }},
      {"negative feature points",
       [](ProjectFileSpec &S) {
         S.features = {{.kind = 0}};
         S.countOverride["feature points"] = -1;
       }},
      {"huge perimeter",
       [](ProjectFileSpec &S) {
         S.features = {{.kind = 1}};
         S.countOverride["perimeter"] = 0x40000000;
       }},
      {"negative interior",
       [](ProjectFileSpec &S) {
         S.features = {{.kind = 1}};
         S.countOverride["interior"] = -1;
       }},
      {"negative Gaussian columns",
       [](ProjectFileSpec &S) {
         S.features = {{.kind = 3, .gauss = 1}};
         S.countOverride["gauss nx"] = -2;
       }},
      {"huge Gaussian grid",
       [](ProjectFileSpec &S) {
         S.features = {{.kind = 3, .gauss = 1}};
         S.countOverride["gauss nx"] = 100000;
         S.countOverride["gauss ny"] = 100000;
       }},
      {"negative boundary points",
       [](ProjectFileSpec &S) { S.countOverride["boundary points"] = -1; }},
      {"cell arrays without grid lines",
       [](ProjectFileSpec &S) {
         S.colLines = 0;
         S.rowLines = 0;
       }},
      {"negative NWMAX", [](ProjectFileSpec &S) { S.countOverride["NWMAX"] = -1; }},
      {"huge NWMAX", [](ProjectFileSpec &S) { S.countOverride["NWMAX"] = 0x7FFFFFFF; }},
      {"negative time steps", [](ProjectFileSpec &S) { S.countOverride["time steps"] = -1; }},
      {"negative plume data", [](ProjectFileSpec &S) { S.countOverride["plume data"] = -1; }},
      {"more rows stored than row lines", [](ProjectFileSpec &S) { S.countOverride["rows"] = 3; }},
      {"fewer columns stored than column lines",
       [](ProjectFileSpec &S) { S.countOverride["columns"] = 0; }},
      {"river cell below the last row",
       [](ProjectFileSpec &S) { S.features = {{.kind = FeatureRiver, .perimeterRow = 2}}; }},
      {"plume line cell in column 0",
       [](ProjectFileSpec &S) { S.features = {{.kind = FeatureLeftPlume, .perimeterCol = 0}}; }},
      {"lake interior cell right of the last column",
       [](ProjectFileSpec &S) { S.features = {{.kind = FeatureLake, .interiorCol = 2}}; }},
      {"two equal column lines",
       [](ProjectFileSpec &S) {
         S.colLineX = {50, 50};
       }},
      {"row lines descending",
       [](ProjectFileSpec &S) {
         S.rowLineY = {100, 0};
       }},
      {"column line not a number",
       [](ProjectFileSpec &S) {
         S.colLineX = {0, NAN};
       }},
      {"row line infinite",
       [](ProjectFileSpec &S) {
         S.rowLineY = {0, INFINITY};
       }},
  };

  CPluvexDoc Doc;
  LoadCurrentProject(Doc);
  const std::string Before = Snapshot(Doc);
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.What);
    ProjectFileSpec Spec;
    C.Corrupt(Spec);
    const std::string Path =
        ProjectFileBuilder(Spec).writeTo(testsupport::ScratchPath("work/Bad.pvx"));
    Messages.clear();
    EXPECT_FALSE(Doc.OnOpenDocument(Path));
    // What the file holds (a count the file is too short for says only
    // that the open failed), then that the open failed.
    ASSERT_FALSE(Messages.empty());
    ASSERT_LE(Messages.size(), 2u);
    if (Messages.size() == 2)
      EXPECT_EQ(Messages[0].rfind("The project cannot be opened: project file '" + Path + "': ", 0),
                0u)
          << Messages[0];
    EXPECT_EQ(Messages.back(), FailedToOpen);
    EXPECT_EQ(Snapshot(Doc), Before);
    EXPECT_TRUE(Doc.IsModified());
  }
}

// The analysis block repeats the grid flag; a 0 there does not make the
// file one without a grid: the project opens whole, its units set up.
TEST_F(ProjectFileTest, OnlyTheHeaderFlagDecidesTheGrid) {
  ProjectFileSpec Spec;
  Spec.gridSpecifiedAgain = 0;
  const std::string Path =
      ProjectFileBuilder(Spec).writeTo(testsupport::ScratchPath("work/Again0.pvx"));
  CPluvexDoc Doc;
  ASSERT_TRUE(Doc.OnOpenDocument(Path));
  EXPECT_TRUE(Messages.empty());
  EXPECT_EQ(Doc.m_gridSpecified, 1);
  EXPECT_EQ(Doc.m_gridTitle, "Old Site");
  EXPECT_EQ(Doc.m_projectFileName, "Again0.pvx");
  // Labels and factors come from the unit indices, not from the file's
  // factors of 1.
  EXPECT_EQ(Doc.m_lengthLabel, "feet");
  EXPECT_EQ(Doc.m_pumpingLabel, "US gpm");
  EXPECT_EQ(Doc.m_pumpingFactor, 0.005194444444444445);
  EXPECT_EQ(Doc.m_rechargeLabel, "in/yr");
  EXPECT_EQ(Doc.m_rechargeFactor, 4383.0);
  EXPECT_EQ(Doc.m_concFactor, 1000.0);
}

// Files older than version 133 get their plume lines' cells walked anew, so
// the cells they hold are not checked; a river's are.
TEST_F(ProjectFileTest, OldestFilesKeepTheirPlumeLinesWhateverCellsTheyHold) {
  ProjectFileSpec Spec;
  Spec.version = 132;
  Spec.features = {{.kind = FeatureLeftPlume, .perimeterRow = 9}};
  CPluvexDoc Doc;
  ASSERT_TRUE(Doc.OnOpenDocument(
      ProjectFileBuilder(Spec).writeTo(testsupport::ScratchPath("work/Old.pvx"))));
  EXPECT_EQ(Doc.m_featureList.size(), 1u);
  Spec.features = {{.kind = FeatureRiver, .perimeterRow = 9}};
  EXPECT_FALSE(Doc.OnOpenDocument(
      ProjectFileBuilder(Spec).writeTo(testsupport::ScratchPath("work/Old.pvx"))));
  ASSERT_FALSE(Messages.empty());
  EXPECT_NE(Messages.front().find("feature cell (row 9"), std::string::npos) << Messages.front();
  EXPECT_EQ(Messages.back(), FailedToOpen);
}

// The reader's own check of the plume table, without the framework around.
TEST_F(ProjectFileTest, ReaderNamesTheBadItem) {
  ProjectFileSpec Spec;
  Spec.features = {{.kind = FeatureLeftPlume, .option = 9}};
  const std::string Path =
      ProjectFileBuilder(Spec).writeTo(testsupport::ScratchPath("work/Bad.pvx"));
  FILE *File = std::fopen(Path.c_str(), "rb");
  archive::Archive Ar(File, archive::Archive::load, Path);
  ProjectState Project;
  try {
    readProjectFile(Ar, Project);
    ADD_FAILURE() << "bad plume line read";
  } catch (const ProjectFileError &Error) {
    EXPECT_EQ(std::string(Error.what()),
              "project file '" + Path + "': plume line of option 9, species 1");
  }
  std::fclose(File);
}

// ---- Values that are not finite ------------------------------------------------

// The sizes of the writes the writer makes, in order, and where each starts:
// an 8-byte write that no 1-byte string length precedes is a double.
struct WriteLog {
  std::vector<std::pair<size_t, size_t>> Writes; // offset, size
  size_t Offset = 0;
};

ssize_t RecordWrite(void *Cookie, const char *, size_t Size) {
  WriteLog &Log = *static_cast<WriteLog *>(Cookie);
  Log.Writes.emplace_back(Log.Offset, Size);
  Log.Offset += Size;
  return static_cast<ssize_t>(Size);
}

// The offsets of every double the writer writes for Project.
std::vector<size_t> DoubleOffsets(ProjectState &Project) {
  WriteLog Log;
  cookie_io_functions_t Functions{nullptr, RecordWrite, nullptr, nullptr};
  FILE *Stream = fopencookie(&Log, "w", Functions);
  std::setvbuf(Stream, nullptr, _IONBF, 0);
  {
    archive::Archive Ar(Stream, archive::Archive::store, "memory");
    writeProjectFile(Ar, Project);
    Ar.Close();
  }
  std::fclose(Stream);
  std::vector<size_t> Offsets;
  for (size_t I = 0; I < Log.Writes.size(); ++I)
    if (Log.Writes[I].second == 8 && !(I > 0 && Log.Writes[I - 1].second == 1))
      Offsets.push_back(Log.Writes[I].first);
  return Offsets;
}

// Every double of every block and record of a project that holds something
// in each, made a NaN or an infinity in the file: the file is refused and
// the open project is left as it was. The floats of the well, monitor point
// and plume source records the same way: the writer refuses to write them,
// and a file that holds one (put in place of a value written there) is
// refused by the reader.
TEST_F(ProjectFileTest, EveryValueThatIsNotFiniteIsRefused) {
  CPluvexDoc Source;
  MakeSmallProject(Source);
  const std::string Bytes = Snapshot(Source);
  const std::vector<size_t> Doubles = DoubleOffsets(Source);
  // The small project's lists and results, at least, are among them.
  ASSERT_GT(Doubles.size(), 200u);

  CPluvexDoc Doc;
  // The refusal's text, "" when the file was read.
  auto Refusal = [&](const std::string &File) {
    FILE *Stream = fmemopen(const_cast<char *>(File.data()), File.size(), "rb");
    archive::Archive Ar(Stream, archive::Archive::load, "memory.pvx");
    std::string Text;
    try {
      Doc.Serialize(Ar);
    } catch (const ProjectFileError &Error) {
      Text = Error.what();
    }
    std::fclose(Stream);
    return Text;
  };
  auto Refused = [&](const std::string &File) { return !Refusal(File).empty(); };
  ASSERT_FALSE(Refused(Bytes));
  LoadCurrentProject(Doc);
  const std::string Before = Snapshot(Doc);
  for (const double Bad : {NAN, INFINITY, -INFINITY}) {
    for (size_t Offset : Doubles) {
      std::string File = Bytes;
      std::memcpy(File.data() + Offset, &Bad, sizeof Bad);
      // The refusal names the part of the project and where the value lies.
      const std::string Text = Refusal(File);
      EXPECT_EQ(Text.rfind("project file 'memory.pvx': a value of ", 0), 0u) << Text;
      EXPECT_NE(Text.find(" at byte " + std::to_string(Offset) + " is " + os::RoundTripText(Bad) +
                          ", not a finite number"),
                std::string::npos)
          << Text;
    }
  }
  EXPECT_EQ(Snapshot(Doc), Before);

  // The float fields, set in the project and written as they are.
  const struct {
    const char *What;
    std::function<void(ProjectState &, float)> Set;
    const char *Field = ""; // the field the refusal names
  } Floats[] = {
      {"well x", [](ProjectState &P, float V) { P.m_wellList.back().x = V; }, " (X)"},
      {"well y", [](ProjectState &P, float V) { P.m_wellList.front().y = V; }, " (Y)"},
      {"well radius", [](ProjectState &P, float V) { P.m_wellList.front().radius = V; },
       " (radius)"},
      {"well rate", [](ProjectState &P, float V) { P.m_wellList.front().rate = V; }, " (rate)"},
      {"monitor point x", [](ProjectState &P, float V) { P.m_pointList.front().x = V; }, " (X)"},
      {"monitor point y", [](ProjectState &P, float V) { P.m_pointList.front().y = V; }, " (Y)"},
      {"plume source x max", [](ProjectState &P, float V) { P.m_surferXMax[1][1] = V; }},
      {"plume source x min", [](ProjectState &P, float V) { P.m_surferXMin[4][5] = V; }},
      {"plume source y max", [](ProjectState &P, float V) { P.m_surferYMax[0][0] = V; }},
      {"plume source y min", [](ProjectState &P, float V) { P.m_surferYMin[2][3] = V; }},
      {"plume source value max", [](ProjectState &P, float V) { P.m_surferValueMax[3][0] = V; }},
      {"plume source value min", [](ProjectState &P, float V) { P.m_surferValueMin[1][4] = V; }},
  };
  // A float no other value of the small project shares, to be found in
  // the file written.
  const float Marker = 1234.5678f;
  char MarkerBytes[sizeof Marker];
  std::memcpy(MarkerBytes, &Marker, sizeof Marker);
  for (const auto &Field : Floats)
    for (const float Bad : {NAN, INFINITY, -INFINITY}) {
      SCOPED_TRACE(Field.What);
      CPluvexDoc Changed;
      MakeSmallProject(Changed);
      Field.Set(Changed, Bad);
      EXPECT_THROW(Snapshot(Changed), ProjectFileError) << Bad;
      Field.Set(Changed, Marker);
      std::string File = Snapshot(Changed);
      const size_t At = File.find(std::string(MarkerBytes, sizeof Marker));
      ASSERT_NE(At, std::string::npos);
      ASSERT_EQ(File.find(std::string(MarkerBytes, sizeof Marker), At + 1), std::string::npos);
      std::memcpy(File.data() + At, &Bad, sizeof Bad);
      const std::string Text = Refusal(File);
      EXPECT_NE(Text.find(std::string(Field.Field) + " at byte " + std::to_string(At) + " is "),
                std::string::npos)
          << Bad << ": " << Text;
    }
  EXPECT_EQ(Snapshot(Doc), Before);
}

} // namespace
