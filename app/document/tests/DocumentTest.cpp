// The document's construction from the profile and its emptying operations,
// and the shell's mapping helpers it uses after a project was read.
#include "DocTestSupport.h"

namespace {

using DocumentTest = DocTest;

// Writes to the profile that DocTest::SetUp installed for the test. The document reads its
// settings while it is constructed, so call this before creating a CPluvexDoc. A failed ASSERT
// leaves only this helper; the calling test goes on.
void WriteSetting(const char *Key, const std::string &Value) {
  ASSERT_TRUE(profile::WriteProfileString("SETTINGS", Key, Value));
}

TEST_F(DocumentTest, MetreProfileGivesMetreDefaults) {
  WriteSetting("grid length index", "1");
  // 7 lies outside the time units, so the document falls back to 3, days.
  WriteSetting("time index", "7");
  CPluvexDoc Doc;
  EXPECT_EQ(Doc.m_lengthUnit, 1);
  EXPECT_EQ(Doc.m_lengthLabel, "meters");
  EXPECT_EQ(Doc.m_gridStartX, 0.0);
  EXPECT_EQ(Doc.m_gridStopX, 700.0);
  EXPECT_EQ(Doc.m_gridStartY, 0.0);
  EXPECT_EQ(Doc.m_gridStopY, 700.0);
  // The metre defaults are the foot defaults times 0.3048006: 100 gives 30.48006 and 1000 gives
  // 304.8006. The grid extent is not converted this way: it is 700, while 2100 feet would be about
  // 640.
  EXPECT_EQ(Doc.m_hydraulicConductivity, 30.48006);
  EXPECT_EQ(Doc.m_refHead, 30.48006);
  EXPECT_EQ(Doc.m_refHeadX, 304.8006);
  EXPECT_EQ(Doc.m_refHeadY, 304.8006);
  EXPECT_EQ(Doc.m_radiusOfInfluence, 304.8006);
  EXPECT_EQ(Doc.m_timeUnit, 3);
  EXPECT_EQ(Doc.m_timeLabel, "days");
}

// No setting is written here, so each value checked is the constructor's own fallback.
TEST_F(DocumentTest, EmptyProfileGivesFootDefaults) {
  CPluvexDoc Doc;
  EXPECT_EQ(Doc.m_lengthLabel, "feet");
  EXPECT_EQ(Doc.m_nGridRows, 50);
  EXPECT_EQ(Doc.m_nGridCols, 50);
  EXPECT_EQ(Doc.m_gridStopX, 2100.0);
  EXPECT_EQ(Doc.m_gridStopY, 2100.0);
  EXPECT_EQ(Doc.m_hydraulicConductivity, 100.0);
  EXPECT_EQ(Doc.m_refHeadX, 1000.0);
  EXPECT_EQ(Doc.m_radiusOfInfluence, 1000.0);
  EXPECT_EQ(Doc.m_conductivityLabel, "ft/day");
  EXPECT_EQ(Doc.m_pumpingLabel, "US gpm");
  EXPECT_EQ(Doc.m_rechargeLabel, "in/yr");
  EXPECT_EQ(Doc.m_concLabel, "ug/L");
  EXPECT_EQ(Doc.m_currentSpecies, 1);
  EXPECT_EQ(Doc.m_transportOption, 1);
  EXPECT_EQ(Doc.m_reportFile, "report.txt");
  EXPECT_EQ(Doc.m_wordProcessorExe, "C:\\PROGRAM FILES\\ACCESSORIES\\WORDPAD.EXE");
  EXPECT_EQ(Doc.m_projectFileName, "*.pvx");
  // A result name without content is one blank, not an empty string.
  EXPECT_EQ(Doc.m_resultNames[3][4], " ");
  EXPECT_EQ(Doc.m_acceptorKinetics[4][2], 0.01);
  EXPECT_EQ(Doc.m_plumeActivate[4][5], 1);
}

TEST_F(DocumentTest, ProfileValuesAreRead) {
  WriteSetting("grid rows", "12");
  WriteSetting("grid cols", "34");
  WriteSetting("grid start x", "-5.5");
  WriteSetting("grid stop y", "900");
  WriteSetting("report file", "Site Report.txt");
  WriteSetting("pumping index", "1");
  CPluvexDoc Doc;
  EXPECT_EQ(Doc.m_nGridRows, 12);
  EXPECT_EQ(Doc.m_nGridCols, 34);
  EXPECT_EQ(Doc.m_gridStartX, -5.5);
  // Only "grid stop y" was written, so the x extent keeps its foot default; each key falls back on
  // its own.
  EXPECT_EQ(Doc.m_gridStopX, 2100.0);
  EXPECT_EQ(Doc.m_gridStopY, 900.0);
  EXPECT_EQ(Doc.m_reportFile, "Site Report.txt");
  EXPECT_EQ(Doc.m_pumpingLabel, "ft^3/day");
}

// An extent text that is not a number gives that value's default.
TEST_F(DocumentTest, UnparsableExtentGetsDefault) {
  WriteSetting("grid length index", "1");
  WriteSetting("grid start y", "abc");
  WriteSetting("grid stop x", "wide");
  CPluvexDoc Doc;
  EXPECT_EQ(Doc.m_gridStartY, 0.0);
  // The default follows the length unit, 700 for metres and not 2100. This value also tells a
  // default from a failed parse read as zero, which the 0.0 of the start value cannot.
  EXPECT_EQ(Doc.m_gridStopX, 700.0);
}

TEST_F(DocumentTest, UnitIndexOutsideRangeGetsDefault) {
  struct Case {
    const char *Key;
    const char *Value;
    // A pointer to member lets one loop check a different field for each key.
    int32_t ProjectState::*Member;
    int32_t Expected;
  };
  // An index out of range is replaced by the default, not clamped to the nearest unit:
  // conductivity 5 gives 2, not 4. The edge values 4 and 0 are kept as written.
  const Case Cases[] = {
      {"grid length index", "2", &ProjectState::m_lengthUnit, 0},
      {"conductivity index", "5", &ProjectState::m_conductivityUnit, 2},
      {"conductivity index", "-1", &ProjectState::m_conductivityUnit, 2},
      {"conductivity index", "4", &ProjectState::m_conductivityUnit, 4},
      {"pumping index", "4", &ProjectState::m_pumpingUnit, 2},
      {"recharge index", "5", &ProjectState::m_rechargeUnit, 0},
      {"recharge index", "4", &ProjectState::m_rechargeUnit, 4},
      {"time index", "5", &ProjectState::m_timeUnit, 3},
      {"time index", "0", &ProjectState::m_timeUnit, 0},
      {"mass index", "2", &ProjectState::m_massUnit, 0},
      {"ugl index", "9", &ProjectState::m_concUnit, 0},
      {"ugl index", "1", &ProjectState::m_concUnit, 1},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(std::string(C.Key) + " = " + C.Value);
    WriteSetting(C.Key, C.Value);
    CPluvexDoc Doc;
    EXPECT_EQ(Doc.*C.Member, C.Expected);
    // Resets the key so that its value does not carry over into the cases for other keys.
    WriteSetting(C.Key, "");
  }
}

// A project with something in every list and result array.
void FillProject(ProjectState &Doc) {
  Doc.m_wellList.push_back({});
  Doc.m_pointList.push_back({});
  Doc.m_pointList.push_back({});
  // Centre is still used after the next emplace_back, so the feature list must not move its
  // elements when it grows.
  CSiteFeature &Centre = Doc.m_featureList.emplace_back();
  Centre.kind = FeatureCenterPlume;
  Centre.gaussComputed = 1;
  Centre.pGaussGrid = {1, 2};
  Centre.pGaussF = {3};
  CSiteFeature &River = Doc.m_featureList.emplace_back();
  River.kind = FeatureRiver;
  River.gaussComputed = 1;
  River.pGaussGrid = {4};
  // These three are plain pointers into the lists and own nothing. Whatever empties the lists has
  // to reset them too, or they would dangle.
  Doc.m_plumeLines[1][0][0] = &Centre;
  Doc.m_pCurrentFeature = &River;
  Doc.m_pCurrentWell = &Doc.m_wellList.front();
  Doc.m_gridSpecified = 1;
  // Any value other than the default 1 would do; it lets the reset in freeAnalysisArrays show.
  Doc.m_transportOption = 4;
  Doc.INACT = {0, 1};
  Doc.QW = {5.0};
  Doc.m_pNodeVX = {1, 2, 3};
  Doc.NWMAX = Doc.NWELL = Doc.NRIV = Doc.m_nRiverEntries = Doc.NRM = 3;
  Doc.m_aquiferGiven = 1;
  Doc.m_inflowGiven[2] = 1;
  Doc.m_noFlowRegionValid = 1;
  Doc.m_noFlowRegion = {{1, 2}};
  Doc.m_boundaryConc[1].X = {1.0};
  Doc.m_boundaryConc[1].conc[3] = {2.0};
  Doc.m_plumeSourceName[0][0] = "plume.grd";
  Doc.m_surferNX[0][0] = 5;
  Doc.m_surferPlumeData[0][0] = {1.0};
  Doc.m_dxfFileName = "site.dxf";
  Doc.m_pDxfLines.x1 = {1.0};
}

// Checks that the pointers into the lists become null together with the lists, and that imported
// data such as the DXF lines goes as well.
TEST_F(DocumentTest, DeleteProjectContentsEmptiesTheProject) {
  ProjectState Doc;
  FillProject(Doc);
  Doc.deleteProjectContents();
  EXPECT_TRUE(Doc.m_wellList.empty());
  EXPECT_TRUE(Doc.m_pointList.empty());
  EXPECT_TRUE(Doc.m_featureList.empty());
  EXPECT_EQ(Doc.m_pCurrentFeature, nullptr);
  EXPECT_EQ(Doc.m_pCurrentWell, nullptr);
  EXPECT_EQ(Doc.m_plumeLines[1][0][0], nullptr);
  EXPECT_TRUE(Doc.m_noFlowRegion.empty());
  // This flag ends at 1, not 0, and is a different member from m_noFlowRegionValid, which
  // FillProject sets.
  EXPECT_EQ(Doc.m_noFlowValid, 1);
  EXPECT_TRUE(Doc.m_boundaryConc[1].X.empty());
  // The outer vector keeps its four series and only their contents go, so code may still index
  // conc[3] after the project is emptied.
  EXPECT_EQ(Doc.m_boundaryConc[1].conc.size(), 4u);
  EXPECT_TRUE(Doc.m_boundaryConc[1].conc[3].empty());
  EXPECT_EQ(Doc.m_dxfFileName, "");
  EXPECT_TRUE(Doc.m_pDxfLines.x1.empty());
  EXPECT_EQ(Doc.m_gridSpecified, 0);
}

// Results, their counts and the given flags are dropped while the input lists stay. The counts
// must return to 0 with the arrays, since a count left at 3 would describe data that is gone.
TEST_F(DocumentTest, FreeAnalysisArraysDropsResults) {
  ProjectState Doc;
  FillProject(Doc);
  Doc.freeAnalysisArrays();
  EXPECT_TRUE(Doc.INACT.empty());
  EXPECT_TRUE(Doc.QW.empty());
  EXPECT_TRUE(Doc.m_pNodeVX.empty());
  EXPECT_EQ(Doc.NWMAX, 0);
  EXPECT_EQ(Doc.NWELL, 0);
  EXPECT_EQ(Doc.NRIV, 0);
  EXPECT_EQ(Doc.m_nRiverEntries, 0);
  EXPECT_EQ(Doc.NRM, 0);
  // The option goes back from 4 to 1, the value a new document starts with.
  EXPECT_EQ(Doc.m_transportOption, 1);
  EXPECT_EQ(Doc.m_aquiferGiven, 0);
  EXPECT_EQ(Doc.m_inflowGiven[2], 0);
  EXPECT_EQ(Doc.m_noFlowRegionValid, 0);
  EXPECT_EQ(Doc.m_plumeSourceName[0][0], "");
  // The other Surfer values and the imported data stay.
  EXPECT_EQ(Doc.m_surferNX[0][0], 5);
  EXPECT_EQ(Doc.m_surferPlumeData[0][0].size(), 1u);
  EXPECT_EQ(Doc.m_wellList.size(), 1u);
}

// The river carries the same computed flag and grid as the centre line, so clearing by anything
// but the feature kind would show here.
TEST_F(DocumentTest, FreeCenterPlumeResultsTouchesCentreLinesOnly) {
  ProjectState Doc;
  FillProject(Doc);
  Doc.freeCenterPlumeResults();
  const CSiteFeature &Centre = Doc.m_featureList.front();
  const CSiteFeature &River = Doc.m_featureList.back();
  EXPECT_EQ(Centre.gaussComputed, 0);
  EXPECT_TRUE(Centre.pGaussGrid.empty());
  EXPECT_TRUE(Centre.pGaussF.empty());
  EXPECT_EQ(River.gaussComputed, 1);
  EXPECT_EQ(River.pGaussGrid.size(), 1u);
}

TEST_F(DocumentTest, WorldToLogicalScaleCentresTheShorterSide) {
  ProjectState Doc;
  double ScaleX = 0, OffsetX = 0, ScaleY = 0, OffsetY = 0;
  // The longer side fills -1000 to 1000 and sets one scale for both axes. Here x spans 400, so the
  // scale is 2000 / 400 = 5, and the centre 300 maps to 300 * 5 - 1500 = 0. The y span of 200
  // takes only 1000 units, from -500 to 500.
  computeWorldToLogicalScale(Doc, 100, 500, 0, 200, ScaleX, OffsetX, ScaleY, OffsetY);
  EXPECT_DOUBLE_EQ(ScaleX, 5.0);
  EXPECT_DOUBLE_EQ(OffsetX, -1500.0);
  EXPECT_DOUBLE_EQ(ScaleY, 5.0);
  EXPECT_DOUBLE_EQ(0 * ScaleY + OffsetY, -500.0);
  EXPECT_DOUBLE_EQ(200 * ScaleY + OffsetY, 500.0);

  // Now y is the longer side with a span of 400, so x from 0 to 100 covers -250 to 250.
  computeWorldToLogicalScale(Doc, 0, 100, -100, 300, ScaleX, OffsetX, ScaleY, OffsetY);
  EXPECT_DOUBLE_EQ(ScaleY, 5.0);
  EXPECT_DOUBLE_EQ(-100 * ScaleY + OffsetY, -1000.0);
  EXPECT_DOUBLE_EQ(0 * ScaleX + OffsetX, -250.0);

  // A window without extent keeps the mapping.
  computeWorldToLogicalScale(Doc, 7, 7, 7, 7, ScaleX, OffsetX, ScaleY, OffsetY);
  // The 5 is left from the call before. The scale and offset arguments are thus left as passed in
  // for such a window, and a caller needs usable values in them beforehand.
  EXPECT_DOUBLE_EQ(ScaleY, 5.0);
}

TEST_F(DocumentTest, FindPlumeLineMatchesKindOptionAndSpecies) {
  ProjectState Doc;
  EXPECT_EQ(findPlumeLine(Doc, FeatureLeftPlume, 1), nullptr);
  // The returned pointer is kept while more features are added, which again needs elements that
  // stay in place.
  auto Add = [&Doc](int32_t Kind, int32_t Option, int32_t Species) {
    CSiteFeature &F = Doc.m_featureList.emplace_back();
    F.kind = Kind;
    F.option = Option;
    F.species = Species;
    return &F;
  };
  // The first feature differs from the wanted one only in its option, which is compared with
  // m_transportOption rather than passed in. The third equals the wanted one in all three fields,
  // so the earliest match in list order must win.
  Add(FeatureLeftPlume, 1, 2);
  CSiteFeature *Wanted = Add(FeatureLeftPlume, 2, 2);
  Add(FeatureLeftPlume, 2, 2);
  Doc.m_transportOption = 2;
  EXPECT_EQ(findPlumeLine(Doc, FeatureLeftPlume, 2), Wanted);
  EXPECT_EQ(findPlumeLine(Doc, FeatureRightPlume, 2), nullptr);
}

} // namespace
