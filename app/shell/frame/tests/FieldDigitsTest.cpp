// Every number field of the site program keeps its digits, on a site in map
// coordinates (easting 500000, northing 4500000): a field shows a text that
// reads back as the stored value, and a dialog closed with OK or Finish
// leaves what the user did not change exactly as it was. The program runs
// in process under the headless display; its dialogs open through their
// commands. The sweep takes its list of dialogs and fields from the
// program's own dialog templates, so a new field cannot be missed.
#include "app/shell/frame/MainFrame.h"
#include "app/shell/frame/PluvexApp.h"
#include "app/shell/frame/PluvexView.h"
#include "app/shell/frame/ReportCommands.h"
#include "app/shell/frame/ShellResources.h"

#include "app/reports/ReportDlg.h"

#include "app/document/DataGridWnd.h"
#include "app/document/PluvexDoc.h"
#include "app/document/ProjectFile.h"
#include "app/document/ShellServices.h"

#include "platform/afx/MessageBox.h"
#include "platform/afx/SheetTestDriver.h"
#include "platform/archive/Archive.h"
#include "platform/grid/GridTestDriver.h"
#include "platform/os/NumberText.h"
#include "platform/win/DialogCheck.h"
#include "platform/win/Resources.h"
#include "platform/win/TestDriver.h"

#include "SiteProgramTest.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <strings.h>
#include <vector>

namespace {

using win::testing::Driver;

// Where the example site is moved: every coordinate gains about these.
constexpr double East = 500000.123456;
constexpr double North = 4500000.654321;

// The buttons that close the dialogs and walk their records.
constexpr int Finish = 1211;
constexpr int WellNext = 1214, MonitorNext = 1581, LakeNext = 1009, RiverNext = 1157;
constexpr int RiverFinish = 1194;

bool IsEditClass(const std::string &Class) {
  return strcasecmp(Class.c_str(), "Edit") == 0;
}

// A number field of a template: an edit field or a table.
struct NumberField {
  int Id;
  bool Table;
};

// The templates of the site program that hold fields or tables, with them.
std::map<int, std::vector<NumberField>> TemplatesWithFields() {
  std::map<int, std::vector<NumberField>> Found;
  const win::HINSTANCE Module = win::GetModuleHandle("pluvex");
  for (int Id : win::DialogTemplateIds(Module)) {
    const win::DialogTemplate *T = win::FindDialogTemplate(Module, Id);
    for (const win::DialogItemTemplate &Item : T->Items)
      if (IsEditClass(Item.ClassName) || Item.ClassName == "GXWND")
        Found[Id].push_back({Item.Id, Item.ClassName == "GXWND"});
  }
  return Found;
}

class FieldDigitsTest : public SiteProgramTest {
protected:
  FieldDigitsTest() : SiteProgramTest("field-digits") {}

  void SetUp() override {
    SiteProgramTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(StartOnExample());
    MoveFarFromOrigin();
  }

  void Command(unsigned Id) { EXPECT_TRUE(Frame->SendCommand(Id)) << Id; }

  // The example site moved to map coordinates, units that scale every kind
  // of value, and values of nine and more digits where the example has
  // round ones.
  void MoveFarFromOrigin() { ASSERT_NO_FATAL_FAILURE(MoveTheSite()); }
  void MoveTheSite() {
    CPluvexDoc &D = *Doc;
    D.m_conductivityUnit = 3; // m/day
    D.m_rechargeUnit = 1;     // mm/yr
    D.m_pumpingUnit = 2;      // US gpm
    D.m_timeUnit = 0;         // sec
    D.m_concUnit = 0;         // ug/L
    setUnitLabelsAndFactors(D);
    // The grid's single-precision fields take the start as a float.
    const double Start[2] = {D.m_gridStartX, D.m_gridStartY};
    const double Stop[2] = {D.m_gridStopX, D.m_gridStopY};
    const double East = float(Start[0] + ::East) - Start[0];
    const double North = float(Start[1] + ::North) - Start[1];
    for (CWellRecord &Well : D.m_wellList) {
      Well.x = static_cast<float>(Well.x + East);
      Well.y = static_cast<float>(Well.y + North);
      Well.rate = 123.456789f;
      Well.radius = 0.123456789f;
    }
    for (CMonitorPoint &Point : D.m_pointList) {
      Point.x = static_cast<float>(Point.x + East);
      Point.y = static_cast<float>(Point.y + North);
    }
    for (CSiteFeature &Line : D.m_featureList) {
      for (double &X : Line.xSegmentPt)
        X += East;
      for (double &Y : Line.ySegmentPt)
        Y += North;
      Line.value5 = 1.23456789;
      for (size_t I = 0; I < Line.pointConc.size(); ++I)
        Line.pointConc[I] = 12.3456789 + I * 3.21;
    }
    const double X0 = Start[0] + East, Y0 = Start[1] + North;
    // (Its last point clear of the cell of the well at (1150, 950).)
    D.m_featureList.push_back(Feature(FeatureRiver, "River far", X0, Y0,
                                      {{300.25, 1700.5}, {700.75, 1300.125}, {1100.5, 800.25}}));
    CSiteFeature &River = D.m_featureList.back();
    River.pointStage = {100.123456789, 99.87654321, 98.7654321};
    River.pointConductance = {1.23456789, 0.987654321, 2.34567891};
    River.goodData = {1, 1, 1};
    D.m_featureList.push_back(
        Feature(FeatureLake, "Lake far", X0, Y0, {{1500.5, 500.25}, {1700.75, 700.5}}));
    D.m_featureList.back().value1 = 97.6543219;     // stage
    D.m_featureList.back().value2 = 0.000123456789; // conductance per day
    D.m_refHeadX = X0 + 546.837;
    D.m_refHeadY = Y0 + 525.53;
    D.m_refHead = 100.123457;
    D.m_gradient = 0.00123456789;
    D.m_flowDirection = 37.1234567;
    D.m_radiusOfInfluence = 1234.56789;
    D.m_saturatedThickness = 45.6789123;
    D.m_hydraulicConductivity = 12.3456789;
    D.m_effectivePorosity = 0.123456789;
    D.m_recharge = 0.00123456789;
    D.m_headConvergence = 0.000123456789;
    for (int O = 0; O < 5; ++O) {
      D.m_longDispersivity[O] = 30.1234567 + O;
      D.m_transDispersivity[O] = 6.12345678 + O;
      D.m_molDiffusion[O] = 0.000123456789;
      D.m_bulkDensity[O] = 1.81234567;
      D.m_kd[O] = 0.212345678;
      D.m_sorptionModel[O] = 2;
      D.m_sorptionMass[O] = 0.00123456789;
      D.m_sorptionFraction[O] = 0.312345678;
      D.m_sorptionMedian[O] = 0.00223456789;
      D.m_sorptionStdDev[O] = 1.12345678;
      D.m_soilDecay[O] = 0.00193456789;
      D.m_groundwaterDecay[O] = 0.00183456789;
      D.m_assimCapacitySoil[O] = 12.3456789;
      D.m_assimCapacityWater[O] = 23.4567891;
      for (int S = 0; S < 6; ++S) {
        D.m_backgroundConc[O][S] = 0.00123456789 * (S + 1);
        D.m_inflowConc[O][S] = {0.0123456789, 0.0234567891, 0.0345678912, 0.0456789123};
      }
    }
    D.m_kdPCE = 0.312345678;
    D.m_kdTCE = 0.412345678;
    D.m_kdDCE = 0.512345678;
    D.m_kdVC = 0.612345678;
    for (int Row = 0; Row < 5; ++Row)
      for (int Col = 0; Col < 3; ++Col)
        D.m_acceptorKinetics[Row][Col] = 0.123456789 * (Row + 1) + Col;
    D.m_noWellDlgPrompt = D.m_noMonitorDlgPrompt = D.m_noLakeDlgPrompt = 1;
    D.m_noRiverDlgPrompt = D.m_noPlumeDlgPrompt = 1;
    // Then the grid, under everything, as a user moves it: Grid
    // specification, typed.
    Answers.push_back(afx::IDYES); // refined lines are lost
    Session.OnModal([&](Driver &G) {
      EXPECT_EQ(G.Caption(), "Grid specification");
      G.Type(1004, os::RoundTripText(Start[0] + East));
      G.Type(1005, os::RoundTripText(Stop[0] + East));
      G.Type(1007, os::RoundTripText(Start[1] + North));
      G.Type(1008, os::RoundTripText(Stop[1] + North));
      G.Click(Finish);
    });
    Command(32907);
    ASSERT_EQ(D.m_gridStartY, Start[1] + North) << testing::PrintToString(Messages);
  }

  // A river or lake through Points, given relative to (X0, Y0).
  static CSiteFeature Feature(int Kind, const char *Name, double X0, double Y0,
                              std::vector<std::pair<double, double>> Points) {
    CSiteFeature F;
    F.kind = Kind;
    F.name = Name;
    F.complete = 1;
    for (const auto &[X, Y] : Points) {
      F.xSegmentPt.push_back(X0 + X);
      F.ySegmentPt.push_back(Y0 + Y);
    }
    return F;
  }

  // Opens every dialog with number fields through its command, leaves it
  // alone, then retypes what it shows: what is stored must not change.
  // With ShortValues every number shown must also be short (the values set
  // by SetShortValues read back from few digits).
  void SweepEveryField(bool ShortValues);

  // Values whose text in the unit shown is short: 200 US gpm, 3.6 ug/L,
  // 30 degrees, 0.5 per second, and 123.45679 in single precision, each
  // stored in internal units (so in single precision the rates are no
  // round numbers); map coordinates stay far from 0.
  void SetShortValues() {
    CPluvexDoc &D = *Doc;
    const double Rate = D.m_rateFactor, Conc = D.m_concFactor;
    for (CWellRecord &Well : D.m_wellList) {
      Well.rate = static_cast<float>(200 / D.m_pumpingFactor);
      Well.radius = 123.45679f;
    }
    // 0.00003 mg/L, as typed in mg/L, is 0.03 ug/L: the product is
    // 0.030000000000000002 and its short text, divided by 1000, misses it
    // by a bit, so it is shown short only when read back by its unit.
    const double TypedInMgPerL = 0.00003;
    for (CSiteFeature &Line : D.m_featureList) {
      Line.value5 = 3.6 / Conc;
      for (double &C : Line.pointConc)
        C = 3.6 / Conc;
      for (double &Stage : Line.pointStage)
        Stage = 100.5;
      for (double &C : Line.pointConductance)
        C = 0.5 / Rate;
      if (Line.kind == FeatureLake) {
        Line.value1 = 97.5;
        Line.value2 = 0.5 / Rate;
      }
    }
    D.m_refHead = 100.5;
    D.m_gradient = 0.002;
    D.m_flowDirection = 30;
    D.m_radiusOfInfluence = 1500;
    D.m_saturatedThickness = 45.5;
    D.m_hydraulicConductivity = 30 / D.m_conductivityFactor;
    D.m_effectivePorosity = 0.25;
    D.m_recharge = 3.6 / D.m_rechargeFactor;
    D.m_headConvergence = 0.001;
    for (int O = 0; O < 5; ++O) {
      D.m_longDispersivity[O] = 30;
      D.m_transDispersivity[O] = 6;
      D.m_molDiffusion[O] = 0.5 / D.m_dispersionFactor;
      D.m_bulkDensity[O] = 1.8;
      D.m_kd[O] = 0.2;
      D.m_sorptionMass[O] = 0.5 / Rate;
      D.m_sorptionFraction[O] = 0.3;
      D.m_sorptionMedian[O] = 0.5 / Rate;
      D.m_sorptionStdDev[O] = 1.5;
      D.m_soilDecay[O] = 0.5 / Rate;
      D.m_groundwaterDecay[O] = 0.25 / Rate;
      D.m_assimCapacitySoil[O] = 3.6 / Conc;
      D.m_assimCapacityWater[O] = TypedInMgPerL;
      for (int S = 0; S < 6; ++S) {
        D.m_backgroundConc[O][S] = S == 0 ? TypedInMgPerL : 3.6 / Conc;
        D.m_inflowConc[O][S] = {3.6 / Conc, 7.2 / Conc, 0.5 / Conc, 200 / Conc};
      }
    }
    D.m_kdPCE = D.m_kdTCE = D.m_kdDCE = D.m_kdVC = 0.3;
    for (auto &Acceptor : D.m_acceptorKinetics) {
      Acceptor[0] = 0.5 / Rate;
      Acceptor[1] = 3.6 / Conc;
      Acceptor[2] = 200 / Conc;
    }
  }

  // The stored project as the bytes of its project file (the repaint
  // requests, which say nothing of the values, left out).
  std::string Stored() {
    const int32_t Repaint[3] = {Doc->m_needRepaint, Doc->m_needRepaint2, Doc->m_needRepaint3};
    Doc->m_needRepaint = Doc->m_needRepaint2 = Doc->m_needRepaint3 = 0;
    FILE *File = std::tmpfile();
    {
      archive::Archive Ar(File, archive::Archive::store);
      writeProjectFile(Ar, *Doc);
      Ar.Close();
    }
    std::string Bytes;
    std::rewind(File);
    for (int C; (C = std::fgetc(File)) != EOF;)
      Bytes.push_back(static_cast<char>(C));
    std::fclose(File);
    Doc->m_needRepaint = Repaint[0];
    Doc->m_needRepaint2 = Repaint[1];
    Doc->m_needRepaint3 = Repaint[2];
    return Bytes;
  }
};

// ---- The faults seen ---------------------------------------------------------

// A well placed with the mouse far from the origin: its dialog shows its
// position in digits that read back as the position, and Finish, then Edit
// > Well parameters and Finish, leave it where the click put it.
TEST_F(FieldDigitsTest, AWellPlacedFarFromTheOriginStaysWhereItWasClicked) {
  Doc->m_wellList.clear();
  Doc->m_pCurrentWell = nullptr;
  Doc->m_noWellDlgPrompt = 0;
  Command(32794);
  Command(32784);
  float Placed[2] = {};
  Session.OnModal([&](Driver &D) {
    ASSERT_EQ(D.Caption(), "Well specifications");
    ASSERT_EQ(Doc->m_wellList.size(), 1u);
    const CWellRecord &Well = Doc->m_wellList.front();
    Placed[0] = Well.x;
    Placed[1] = Well.y;
    EXPECT_EQ(std::strtof(D.Text(1101).c_str(), nullptr), Well.x) << D.Text(1101);
    EXPECT_EQ(std::strtof(D.Text(1102).c_str(), nullptr), Well.y) << D.Text(1102);
    D.Click(Finish);
  });
  // Between grid lines, a quarter into its cell.
  const double X = (Doc->m_colLineX1[4] * 3 + Doc->m_colLineX1[5]) / 4;
  const double Y = (Doc->m_rowLineY1[6] * 3 + Doc->m_rowLineY1[7]) / 4;
  for (win::UINT Message : {win::WM_MOUSEMOVE, win::WM_LBUTTONDOWN, win::WM_LBUTTONUP})
    SendMouse(Message, X, Y);
  ASSERT_EQ(Doc->m_wellList.size(), 1u);
  const CWellRecord &Well = Doc->m_wellList.front();
  EXPECT_GT(Well.y, 4500000);
  EXPECT_EQ(Well.x, Placed[0]);
  EXPECT_EQ(Well.y, Placed[1]);
  Session.OnModal([](Driver &D) { D.Click(Finish); });
  Command(32901); // Edit > Well parameters
  EXPECT_EQ(Well.x, Placed[0]);
  EXPECT_EQ(Well.y, Placed[1]);
}

// A new well placed with the mouse gets the factory rate of 200 in the unit
// shown, kept in single precision in cubic feet per day: its dialog shows
// "200" in every pumping unit, and Finish keeps the rate to the bit.
TEST_F(FieldDigitsTest, ANewWellShowsTheFactoryRateAsTyped) {
  for (int Unit = 0; Unit < 4; ++Unit) {
    SCOPED_TRACE(Unit);
    Doc->m_pumpingUnit = Unit;
    setUnitLabelsAndFactors(*Doc);
    Doc->m_wellList.clear();
    Doc->m_pCurrentWell = nullptr;
    Doc->m_noWellDlgPrompt = 0;
    Command(32794);
    Command(32784);
    std::string Shown;
    float Rate = 0;
    Session.OnModal([&](Driver &D) {
      ASSERT_EQ(D.Caption(), "Well specifications");
      ASSERT_EQ(Doc->m_wellList.size(), 1u);
      Rate = Doc->m_wellList.front().rate;
      Shown = D.Text(1099);
      D.Click(Finish);
    });
    const double X = (Doc->m_colLineX1[4] + Doc->m_colLineX1[5]) / 2;
    const double Y = (Doc->m_rowLineY1[6] + Doc->m_rowLineY1[7]) / 2;
    for (win::UINT Message : {win::WM_MOUSEMOVE, win::WM_LBUTTONDOWN, win::WM_LBUTTONUP})
      SendMouse(Message, X, Y);
    EXPECT_EQ(Shown, "200");
    ASSERT_EQ(Doc->m_wellList.size(), 1u);
    EXPECT_EQ(Doc->m_wellList.front().rate, Rate);
  }
}

// The regional flow dialog closed with OK and no change keeps the reference
// point, the head and the radius to the bit.
TEST_F(FieldDigitsTest, RegionalFlowOkWithoutChangeKeepsEveryValue) {
  Doc->m_refHeadY = 4500525.5;
  Doc->m_refHead = 100.12345;
  Doc->m_radiusOfInfluence = 1234.5678;
  const double Before[] = {Doc->m_refHeadX, Doc->m_refHeadY,      Doc->m_refHead,
                           Doc->m_gradient, Doc->m_flowDirection, Doc->m_radiusOfInfluence};
  Session.OnModal([](Driver &D) {
    EXPECT_EQ(D.Caption(), "Regional flow parameters");
    EXPECT_EQ(D.Text(1208), "4500525.5");
    D.Click(Finish);
  });
  Command(ID_REGIONAL_FLOW);
  const double After[] = {Doc->m_refHeadX, Doc->m_refHeadY,      Doc->m_refHead,
                          Doc->m_gradient, Doc->m_flowDirection, Doc->m_radiusOfInfluence};
  for (size_t I = 0; I < std::size(Before); ++I)
    EXPECT_EQ(After[I], Before[I]) << I;
}

// The plume table and the river table closed with no change keep every
// point and value to the bit; their cells read back as the stored values.
TEST_F(FieldDigitsTest, PlumeAndRiverTablesKeepTheirDigits) {
  CSiteFeature *Center = findPlumeLine(*Doc, 3, 1);
  ASSERT_NE(Center, nullptr);
  Center->ySegmentPt[0] = 4500700.46;
  const CSiteFeature BeforePlume = *Center;
  Session.OnModal([&](Driver &D) {
    EXPECT_EQ(D.Caption(), "Specify Plume Data");
    EXPECT_EQ(grid::testing::CellText(D, 1297, 1, 5), "4500700.46");
    // Its column shows all of it.
    D.Screenshot("pluvex-plume-table-far");
    grid::GridWnd *Table = grid::testing::GridOf(D, 1297);
    ASSERT_TRUE(Table);
    EXPECT_LE(CellTextWidth(*Table, 1, 5), Table->GetColWidth(5));
    EXPECT_TRUE(os::ReadsBackAs(grid::testing::CellText(D, 1297, 1, 6).c_str(), Doc->m_concFactor,
                                BeforePlume.pointConc[0]))
        << grid::testing::CellText(D, 1297, 1, 6);
    D.Click(Finish);
  });
  Command(32913);
  EXPECT_EQ(Center->xSegmentPt, BeforePlume.xSegmentPt);
  EXPECT_EQ(Center->ySegmentPt, BeforePlume.ySegmentPt);
  EXPECT_EQ(Center->pointConc, BeforePlume.pointConc);
  EXPECT_EQ(Center->value5, BeforePlume.value5);

  CSiteFeature *River = nullptr;
  for (CSiteFeature &F : Doc->m_featureList)
    if (F.kind == FeatureRiver)
      River = &F;
  ASSERT_NE(River, nullptr);
  const std::vector<double> Stage = River->pointStage, Conductance = River->pointConductance;
  Session.OnModal([&](Driver &D) {
    EXPECT_EQ(grid::testing::CellText(D, 1295, 1, 4), "100.123456789");
    D.Click(RiverFinish);
  });
  Command(32884);
  EXPECT_EQ(River->pointStage, Stage);
  EXPECT_EQ(River->pointConductance, Conductance);
}

// ---- Messages and read-outs -----------------------------------------------------

// The numbers of a text: each run of characters between blanks, colons,
// commas, equals signs, brackets and line breaks that is a whole number.
std::vector<std::string> NumbersOf(const std::string &Text) {
  std::vector<std::string> Numbers;
  std::string Token;
  for (char C : Text + " ") {
    if (std::strchr(" :,=()\r\n\t", C)) {
      if (testsupport::IsNumberText(Token))
        Numbers.push_back(Token);
      Token.clear();
    } else {
      Token += C;
    }
  }
  return Numbers;
}

// TRUE when one of Text's numbers, divided by Scale, reads back as Value
// (as a float when Single).
bool Names(const std::string &Text, double Value, double Scale = 1, bool Single = false) {
  for (const std::string &Number : NumbersOf(Text))
    if (Single ? os::ReadsBackAs(Number.c_str(), Scale, static_cast<float>(Value))
               : os::ReadsBackAs(Number.c_str(), Scale, Value))
      return true;
  return false;
}

// The messages of the site program that name a coordinate or a level of the
// site, and the read-out of a cell's concentrations, each reached as a user
// reaches it on the site far from the origin: each names its values with
// digits that read back as them. Quantities stated against a limit (the
// spacing of grid lines, the span of a zoom box, a conductance ratio) keep
// their plain form, as the limits do.
TEST_F(FieldDigitsTest, MessagesAndReadOutsNameTheirValuesWithTheirDigits) {
  CSiteFeature *River = nullptr;
  for (CSiteFeature &F : Doc->m_featureList)
    if (!River && F.kind == FeatureRiver)
      River = &F;
  ASSERT_NE(River, nullptr);

  // The river data checker: a stage that is no stage names its point.
  Messages.clear();
  Session.OnModal([](Driver &D) {
    grid::testing::TypeInCell(D, 1295, 1, 4, "-1");
    D.Click(RiverFinish);
    D.Click(win::IDCANCEL);
  });
  Command(32884);
  ASSERT_FALSE(Messages.empty());
  EXPECT_TRUE(Names(Messages[0], River->xSegmentPt[0])) << Messages[0];
  EXPECT_TRUE(Names(Messages[0], River->ySegmentPt[0])) << Messages[0];

  // The grid specification: a start beyond the leftmost well names the
  // well's position.
  const CWellRecord &Well =
      *std::min_element(Doc->m_wellList.begin(), Doc->m_wellList.end(),
                        [](const CWellRecord &A, const CWellRecord &B) { return A.x < B.x; });
  const float Left = Well.x;
  Messages.clear();
  Answers.push_back(afx::IDYES); // refined lines are lost
  Session.OnModal([&](Driver &G) {
    G.Type(1004, os::RoundTripText(Well.x + 0.5f));
    G.Click(Finish);
    G.Click(win::IDCANCEL);
  });
  Command(32907);
  ASSERT_EQ(Messages.size(), 2u) << testing::PrintToString(Messages);
  EXPECT_TRUE(Names(Messages[1], Left, 1, true)) << Messages[1];

  // The flow analysis: a stage a hair under the level it must pass names
  // both, and they read apart.
  const double Bound = Doc->m_refHead - Doc->m_saturatedThickness;
  River->pointStage[0] = Bound - 2e-7;
  Messages.clear();
  Command(32837);
  std::string Stage;
  for (const std::string &M : Messages)
    if (M.find("stage point 1") != std::string::npos)
      Stage = M;
  EXPECT_TRUE(Names(Stage, River->pointStage[0]) && Names(Stage, Bound))
      << testing::PrintToString(Messages);

  // The constant-concentration palette reads out the cell under the mouse.
  Doc->m_transportOption = 1;
  Command(32952);
  Driver(Frame->m_palettes[PaletteConstantConc].m_hWnd).Type(1341, "12.3456789");
  const double CX = (Doc->m_colLineX1[1] + Doc->m_colLineX1[2]) / 2;
  const double CY = (Doc->m_rowLineY1[1] + Doc->m_rowLineY1[2]) / 2;
  for (win::UINT Message : {win::WM_MOUSEMOVE, win::WM_LBUTTONDOWN, win::WM_LBUTTONUP})
    SendMouse(Message, CX, CY);
  ASSERT_EQ(Doc->m_boundaryConc[0].conc.size(), 1u) << testing::PrintToString(Messages);
  SendMouse(win::WM_MOUSEMOVE, CX, CY);
  const std::string Shown =
      win::GetWindowTextString(Frame->m_palettes[PaletteConstantConc].GetDlgItem(1347));
  EXPECT_TRUE(Names(Shown, Doc->m_boundaryConc[0].conc[0].at(0), Doc->m_concFactor)) << Shown;
  Command(32971);

  // The grid editor: a row a hair from another names both.
  Doc->m_featureList.clear();
  Doc->m_pCurrentFeature = nullptr;
  Doc->m_noFlowDefined = Doc->m_noFlowComplete = 0;
  for (auto &Cells : Doc->m_boundaryConc)
    Cells.clear();
  Command(32793);
  Command(32779);
  const std::vector<double> Rows = Doc->m_rowLineY1;
  const double Full = Rows.back() - Rows.front();
  const double Y = Rows[3] + 0.0004 * Full, X = CX;
  const double Clicked = logicalToWorld(*Doc, worldToLogical(*Doc, Y, 1), 1);
  Messages.clear();
  for (win::UINT Message : {win::WM_MOUSEMOVE, win::WM_LBUTTONDOWN, win::WM_LBUTTONUP})
    SendMouse(Message, X, Y);
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_TRUE(Names(Messages[0], Clicked) && Names(Messages[0], Rows[3])) << Messages[0];
  EXPECT_EQ(Doc->m_rowLineY1, Rows);
}

// ---- Reports ----------------------------------------------------------------------

// Every report of the Reports menu (the menu's own table), on the site far
// from the origin: each names the coordinates and values it reports with
// digits that read back as the stored values, in the unit it shows them in
// and at their precision (a well's floats as floats).
TEST_F(FieldDigitsTest, EveryReportNamesItsValuesWithTheirDigits) {
  CPluvexDoc &D = *Doc;
  // A constant-concentration point of option 1, off the grid's lines.
  D.m_boundaryConc[0].X = {D.m_colLineX1[1] + 12.3456789};
  D.m_boundaryConc[0].Y = {D.m_rowLineY1[1] + 23.456789};
  D.m_boundaryConc[0].col = {2};
  D.m_boundaryConc[0].row = {2};
  D.m_boundaryConc[0].conc[0] = {12.3456789};
  D.m_transportOption = 1;

  struct Value {
    double Stored;
    double Scale = 1;
    bool Single = false;
  };
  std::map<int, std::vector<Value>> Expected;
  const double L = D.m_lengthFactor;
  Expected[ReportFlow] = {{D.m_refHeadX, L},
                          {D.m_refHeadY, L},
                          {D.m_refHead, L},
                          {D.m_radiusOfInfluence, L},
                          // Its line's format where the recharge field
                          // (single precision) shows that text.
                          {D.m_recharge, D.m_rechargeFactor, true},
                          {D.m_hydraulicConductivity, D.m_conductivityFactor}};
  for (const CWellRecord &Well : D.m_wellList) {
    Expected[ReportFlow].push_back({Well.x, 1, true});
    Expected[ReportFlow].push_back({Well.y, 1, true});
    Expected[ReportFlow].push_back({Well.rate, D.m_pumpingFactor, true});
  }
  Expected[ReportGrid] = {{D.m_gridStartX}, {D.m_gridStopX}, {D.m_gridStartY}, {D.m_gridStopY}};
  Expected[ReportBoundaries] = {
      {D.m_boundaryConc[0].X[0]}, {D.m_boundaryConc[0].Y[0]}, {D.m_boundaryConc[0].conc[0][0]}};
  for (const CSiteFeature &F : D.m_featureList) {
    const int Kind = F.kind == FeatureRiver  ? ReportRivers
                     : F.kind == FeatureLake ? ReportLakes
                                             : ReportPlumes;
    if (Kind == ReportPlumes && !F.complete)
      continue;
    for (size_t I = 0; I < F.xSegmentPt.size(); ++I) {
      Expected[Kind].push_back({F.xSegmentPt[I]});
      Expected[Kind].push_back({F.ySegmentPt[I]});
    }
    for (double Stage : F.pointStage)
      Expected[Kind].push_back({Stage});
    if (Kind == ReportLakes)
      Expected[Kind].push_back({F.value1});
  }
  Expected[ReportTransportParameters] = {{D.m_longDispersivity[0]},
                                         {D.m_transDispersivity[0]},
                                         {D.m_molDiffusion[0], D.m_lengthFactor / D.m_timeFactor},
                                         {D.m_soilDecay[0], D.m_rateFactor},
                                         {D.m_groundwaterDecay[0], D.m_rateFactor}};
  Expected[ReportInitialConditions] = {{D.m_backgroundConc[0][0], D.m_concFactor}};
  Expected[ReportBoundaryConditions] = {{D.m_inflowConc[0][0].river, D.m_concFactor},
                                        {D.m_inflowConc[0][0].aquifer, D.m_concFactor}};
  // Kinds whose values are the others': all reports; and what the example
  // does not hold.
  const std::map<int, const char *> WithoutOwnValues = {
      {ReportAll, "every report in one: its values are the other kinds'"},
      {ReportNoFlow, "the example site has no no-flow region"},
  };

  for (const ReportCommand &Report : ReportCommands) {
    SCOPED_TRACE(Report.kind);
    std::string All;
    Session.OnModal([&](Driver &R) {
      for (const std::string &Line : R.Entries(IDC_REPORT_LIST))
        All += Line + "\n";
      R.Click(win::IDOK);
    });
    Command(Report.id);
    if (WithoutOwnValues.count(Report.kind))
      continue;
    ASSERT_TRUE(Expected.count(Report.kind)) << "report kind " << Report.kind << " has no values";
    // A value no text gives back through the division by its unit's
    // factor is named by the product's own digits, as its field names it.
    for (const Value &V : Expected[Report.kind])
      EXPECT_TRUE(Names(All, V.Stored, V.Scale, V.Single) ||
                  Names(All, V.Single ? double(float(V.Stored) * V.Scale) : V.Stored * V.Scale))
          << V.Stored << " x " << V.Scale << " not in\n"
          << All;
  }
}

// At most five significant digits, the single-precision 123.45679, or a map
// coordinate's ten.
bool IsShortText(const std::string &Text);

// Every report on values that are short in the unit shown: each of its
// numbers is short too (IsShortText), whatever the report's own format.
TEST_F(FieldDigitsTest, EveryReportShowsShortValuesShort) {
  SetShortValues();
  for (const ReportCommand &Report : ReportCommands) {
    SCOPED_TRACE(Report.kind);
    std::vector<std::string> Lines;
    Session.OnModal([&](Driver &R) {
      Lines = R.Entries(IDC_REPORT_LIST);
      R.Click(win::IDOK);
    });
    Command(Report.id);
    for (const std::string &Line : Lines)
      for (const std::string &Number : NumbersOf(Line))
        EXPECT_TRUE(IsShortText(Number)) << Number << " in \"" << Line << "\"";
  }
}

// ---- The sweep ----------------------------------------------------------------

// How a dialog is reached and left: each opening runs Open, which sends the
// commands (after setting what they need); Close is the button that ends
// it (after Next through every record when there is one).
struct SweepRow {
  std::vector<int> Templates = {};
  std::function<void()> Open = nullptr;
  int Close = win::IDOK;
  int Next = 0;
  bool Sheet = false;
  int Openings = 1;
  // What the user opens next to store what this one cleared (a new grid
  // clears the cells of the rivers: the river dialog finds them again).
  std::function<void()> Then = nullptr;
};

// Dialogs with fields that the sweep does not open, and why.
struct LeftOut {
  int Template;
  const char *Why;
};
const LeftOut LeftOutRows[] = {
    {115, "Surfer import wizard, step 1: the name of the Surfer grid file to read"},
    {116, "Surfer import wizard, step 2: shows what the file read holds; stores nothing"},
    {117, "Surfer import wizard, step 3: needs a Surfer grid file read first; its minimum "
          "concentration is stored through StoredFromShown as every other field"},
    {220, "constant-concentration palette: the value the next click places, not a stored one"},
    {231, "Transport Analysis: OK runs the transport model; its interval is stored through "
          "StoredFromShown as every other field"},
    {272, "Choose Directory: a folder name"},
};

// The template among Candidates that Window shows: the one with the most
// fields whose fields are all there and whose caption (when it has one) is
// the window's.
int TemplateOf(win::HWND Window, const std::map<int, std::vector<NumberField>> &Candidates,
               const std::vector<int> &Allowed) {
  const win::HINSTANCE Module = win::GetModuleHandle("pluvex");
  int Best = 0;
  size_t BestCount = 0;
  for (int Id : Allowed) {
    const auto Found = Candidates.find(Id);
    if (Found == Candidates.end())
      continue;
    const std::string Caption = win::FindDialogTemplate(Module, Id)->Caption;
    if (!Caption.empty() && Caption != win::GetWindowTextString(Window))
      continue;
    bool All = true;
    for (const NumberField &F : Found->second)
      All = All && win::GetDlgItem(Window, F.Id);
    if (All && Found->second.size() > BestCount) {
      Best = Id;
      BestCount = Found->second.size();
    }
  }
  return Best;
}

// Every field and cell of the page shows its whole text: a table's cell
// text fits its column; a field's text fits it, or the field scrolls
// sideways (so that every digit can be reached).
void ExpectWholeTextsShown(Driver &Page, const std::vector<NumberField> &Fields) {
  for (const NumberField &F : Fields) {
    const win::HWND Control = Page.Item(F.Id);
    if (!win::IsWindowVisible(Control))
      continue;
    if (!F.Table) {
      const auto Style = win::GetWindowLongPtr(Control, win::GWL_STYLE);
      if (!(Style & win::ES_MULTILINE)) {
        EXPECT_TRUE(Style & win::ES_AUTOHSCROLL)
            << "field " << F.Id << " of \"" << Page.Caption() << "\" cuts long texts";
        continue;
      }
      // A multi-line field does not scroll sideways: each line must fit.
      win::RECT Client;
      win::GetClientRect(Control, &Client);
      const std::string Text = Page.Text(F.Id);
      const gdi::HDC Dc = win::GetDC(Control);
      const gdi::HFONT Font(
          static_cast<uint32_t>(win::SendMessage(Control, win::WM_GETFONT, 0, 0)));
      const gdi::HGDIOBJ Old = gdi::SelectObject(Dc, Font);
      for (size_t Start = 0; Start < Text.size();) {
        size_t End = Text.find_first_of("\r\n", Start);
        if (End == std::string::npos)
          End = Text.size();
        gdi::SIZE Size{};
        gdi::GetTextExtentPoint32(Dc, Text.c_str() + Start, static_cast<int>(End - Start), &Size);
        EXPECT_LE(Size.cx, Client.right - Client.left - 6)
            << "\"" << Text.substr(Start, End - Start) << "\" in field " << F.Id;
        Start = Text.find_first_not_of("\r\n", End);
        if (Start == std::string::npos)
          break;
      }
      gdi::SelectObject(Dc, Old);
      win::ReleaseDC(Control, Dc);
      continue;
    }
    grid::GridWnd *Grid = grid::testing::GridOf(Page, F.Id);
    if (!Grid || !Grid->Source())
      continue;
    for (grid::ROWCOL Row = 1; Row <= Grid->Source()->RowCount(); ++Row)
      for (grid::ROWCOL Col = 1; Col <= Grid->Source()->ColCount(); ++Col)
        EXPECT_LE(CellTextWidth(*Grid, Row, Col), Grid->GetColWidth(Col))
            << "\"" << Grid->Source()->CellText(Row, Col) << "\" in cell " << Row << ", " << Col
            << " of table " << F.Id << " of \"" << Page.Caption() << "\"";
  }
}

// Every enabled number field of the page retyped as a user retypes what
// it shows (with a blank before it, so that the text is the user's), and
// every editable number cell of its tables typed again.
// Returns how many it typed.
int RetypeNumbers(Driver &Page, const std::vector<NumberField> &Fields) {
  int Typed = 0;
  for (const NumberField &F : Fields) {
    const win::HWND Control = Page.Item(F.Id);
    if (!win::IsWindowVisible(Control) || !win::IsWindowEnabled(Control))
      continue;
    if (!F.Table) {
      const std::string Text = Page.Text(F.Id);
      if (testsupport::IsNumberText(Text) &&
          !(win::GetWindowLongPtr(Control, win::GWL_STYLE) & win::ES_READONLY))
        Page.Type(F.Id, " " + Text), ++Typed;
      continue;
    }
    grid::GridWnd *Grid = grid::testing::GridOf(Page, F.Id);
    if (!Grid || !Grid->Source())
      continue;
    for (grid::ROWCOL Row = 1; Row <= Grid->Source()->RowCount(); ++Row)
      for (grid::ROWCOL Col = 1; Col <= Grid->Source()->ColCount(); ++Col) {
        const std::string Text = Grid->Source()->CellText(Row, Col);
        if (Grid->Source()->IsEditable(Row, Col) && testsupport::IsNumberText(Text))
          grid::testing::TypeInCell(Page, F.Id, Row, Col, Text), ++Typed;
      }
  }
  return Typed;
}

// Every number field and cell of the page shows few digits for a value
// set short in the unit shown: at most five significant digits, the
// single-precision 123.45679, or a map coordinate's ten.
bool IsShortText(const std::string &Text) {
  std::string Digits;
  for (char C : Text.substr(0, Text.find_first_of("eE")))
    if (std::isdigit(static_cast<unsigned char>(C)))
      Digits += C;
  Digits.erase(0, std::min(Digits.find_first_not_of('0'), Digits.size()));
  const size_t Significant = Digits.find_last_not_of('0') + 1;
  const double Value = std::fabs(std::strtod(Text.c_str(), nullptr));
  return Significant <= 5 || Text == "123.45679" || (Value >= 1e5 && Significant <= 10);
}

void ExpectShortTexts(Driver &Page, const std::vector<NumberField> &Fields) {
  auto Check = [&](const std::string &Text, const std::string &Where) {
    if (!testsupport::IsNumberText(Text))
      return;
    EXPECT_TRUE(IsShortText(Text))
        << "\"" << Text << "\" in " << Where << " of \"" << Page.Caption() << "\"";
  };
  for (const NumberField &F : Fields) {
    const win::HWND Control = Page.Item(F.Id);
    if (!win::IsWindowVisible(Control))
      continue;
    if (!F.Table) {
      Check(Page.Text(F.Id), "field " + std::to_string(F.Id));
      continue;
    }
    grid::GridWnd *Grid = grid::testing::GridOf(Page, F.Id);
    if (!Grid || !Grid->Source())
      continue;
    for (grid::ROWCOL Row = 1; Row <= Grid->Source()->RowCount(); ++Row)
      for (grid::ROWCOL Col = 1; Col <= Grid->Source()->ColCount(); ++Col)
        Check(Grid->Source()->CellText(Row, Col), "cell " + std::to_string(Row) + ", " +
                                                      std::to_string(Col) + " of table " +
                                                      std::to_string(F.Id));
  }
}

TEST_F(FieldDigitsTest, EveryNumberFieldKeepsTheStoredValue) {
  SweepEveryField(false);
}

// The same sweep on values that are short in the unit shown: each field and
// cell shows them in their few digits, and keeps them.
TEST_F(FieldDigitsTest, EveryNumberFieldShowsShortValuesShort) {
  SetShortValues();
  SweepEveryField(true);
}

void FieldDigitsTest::SweepEveryField(bool ShortValues) {
  const std::map<int, std::vector<NumberField>> Templates = TemplatesWithFields();
  auto Send = [this](unsigned Id) { return [this, Id] { Command(Id); }; };
  auto Sheet = [this] {
    for (int Option = 1; Option <= 5; ++Option) {
      Doc->m_transportOption = Option;
      Command(32934);
    }
    Doc->m_transportOption = 1;
  };
  const SweepRow Rows[] = {
      {.Templates = {133},
       .Open =
           [this] {
             Answers.push_back(afx::IDYES); // refined lines are lost
             Command(32907);
           },
       .Close = Finish,
       .Then =
           [this] {
             Session.OnModal([](Driver &D) { D.Click(RiverFinish); });
             Command(32884);
           }},
      {.Templates = {139}, .Open = Send(ID_NUMERIC_GRID_EDIT)},
      {.Templates = {144}, .Open = Send(ID_AQUIFER_PROPERTIES)},
      {.Templates = {173}, .Open = Send(ID_RECHARGE)},
      {.Templates = {182}, .Open = Send(ID_REGIONAL_FLOW), .Close = Finish},
      {.Templates = {183}, .Open = Send(ID_SATURATED_THICKNESS)},
      {.Templates = {184}, .Open = Send(ID_HEAD_CONVERGENCE)},
      {.Templates = {190}, .Open = Send(32910)},
      {.Templates = {148}, .Open = Send(32901), .Close = Finish, .Next = WellNext},
      {.Templates = {254}, .Open = Send(33024), .Close = Finish, .Next = MonitorNext},
      {.Templates = {170}, .Open = Send(32883), .Close = Finish, .Next = LakeNext},
      {.Templates = {171}, .Open = Send(32884), .Close = RiverFinish, .Next = RiverNext},
      {.Templates = {199}, .Open = Send(32913), .Close = Finish},
      {.Templates = {229}, .Open = Send(32957)},
      {.Templates = {237}, .Open = Send(ID_BACKGROUND_CONCENTRATION)},
      {.Templates = {112, 209, 211, 212, 213, 214, 228, 234},
       .Open = Sheet,
       .Sheet = true,
       .Openings = 5},
  };

  // The list is the templates': each one with fields has a row or a reason.
  std::set<int> Listed;
  for (const SweepRow &Row : Rows)
    Listed.insert(Row.Templates.begin(), Row.Templates.end());
  for (const LeftOut &L : LeftOutRows)
    Listed.insert(L.Template);
  for (const auto &[Id, Fields] : Templates)
    EXPECT_TRUE(Listed.count(Id)) << "dialog template " << Id
                                  << " has number fields the sweep does not reach";

  std::set<int> Reached;
  int Retyped = 0;
  // One opening of a row: every page it shows found among its templates,
  // its numbers retyped when asked, and the dialog closed as the row says.
  auto Work = [&](const SweepRow &Row, bool Retype) {
    auto WorkPage = [&](Driver &Page) {
      const int Id = TemplateOf(Page.Window(), Templates, Row.Templates);
      EXPECT_NE(Id, 0) << "\"" << Page.Caption() << "\" is none of the row's templates";
      if (!Id)
        return;
      Reached.insert(Id);
      ExpectWholeTextsShown(Page, Templates.at(Id));
      if (ShortValues)
        ExpectShortTexts(Page, Templates.at(Id));
      if (Retype)
        Retyped += RetypeNumbers(Page, Templates.at(Id));
    };
    // Each opening the row's commands make.
    std::function<void(Driver &)> Handler = [&, Row](Driver &D) {
      if (Row.Sheet) {
        for (int Tab = 0; Tab < afx::testing::TabCount(D); ++Tab) {
          afx::testing::ClickTab(D, Tab);
          for (win::HWND Child = win::GetWindow(D.Window(), win::GW_CHILD); Child;
               Child = win::GetWindow(Child, win::GW_HWNDNEXT))
            if (win::IsWindowVisible(Child) && win::GetClassName(Child) == "#32770") {
              Driver Page(Child);
              WorkPage(Page);
            }
        }
      } else {
        WorkPage(D);
        while (Row.Next && win::IsWindowEnabled(D.Item(Row.Next))) {
          D.Click(Row.Next);
          WorkPage(D);
        }
      }
      D.Click(Row.Close);
    };
    for (int I = 0; I < Row.Openings; ++I)
      Session.OnModal(Handler);
    Messages.clear();
    Row.Open();
    if (Row.Then)
      Row.Then();
    for (const std::string &Message : Messages)
      EXPECT_NE(Message.find("grid refining"), std::string::npos) << Message;
  };

  // The first pass stores what the dialogs derive (cells, flags); from
  // then on the project is what each OK finds.
  for (const SweepRow &Row : Rows)
    Work(Row, false);
  const std::string Before = Stored();
  for (const SweepRow &Row : Rows) {
    SCOPED_TRACE(Row.Templates.front());
    Work(Row, false);
    EXPECT_TRUE(Stored() == Before) << "left alone, a field changed what is stored";
    Work(Row, true);
    EXPECT_TRUE(Stored() == Before) << "retyped as shown, a field changed what is stored";
  }
  for (const SweepRow &Row : Rows)
    for (int Id : Row.Templates)
      EXPECT_TRUE(Reached.count(Id)) << "dialog template " << Id << " was not reached";
  EXPECT_GT(Retyped, 0) << "the sweep typed into no field";

  if (ShortValues)
    return;
  // The values of nine and more digits came through all of it.
  EXPECT_EQ(Doc->m_refHead, 100.123457);
  EXPECT_EQ(Doc->m_radiusOfInfluence, 1234.56789);
  EXPECT_EQ(Doc->m_hydraulicConductivity, 12.3456789);
  EXPECT_EQ(Doc->m_effectivePorosity, 0.123456789);
  EXPECT_EQ(Doc->m_recharge, 0.00123456789);
  EXPECT_EQ(Doc->m_headConvergence, 0.000123456789);
  EXPECT_EQ(Doc->m_gridStartX, double(float(0 + East)));
  EXPECT_EQ(Doc->m_molDiffusion[0], 0.000123456789);
  EXPECT_EQ(Doc->m_sorptionMedian[2], 0.00223456789);
  EXPECT_EQ(Doc->m_acceptorKinetics[3][2], 0.123456789 * 4 + 2);
  EXPECT_EQ(Doc->m_backgroundConc[0][0], 0.00123456789);
  EXPECT_EQ(Doc->m_inflowConc[1][0].lake, 0.0234567891);
}

// The mouse's read-out of each palette that shows one, on the site far from
// the origin: the X and Y texts (a coordinate of seven digits before the
// point and its unit) fit their fields whole, and two points a pixel apart
// read apart.
TEST_F(FieldDigitsTest, EveryPaletteReadsOutTheMouseWholeAndTellsNeighboursApart) {
  // The palettes' commands: wells, no-flow, rivers, lakes, plumes, constant
  // concentrations and monitor points. (The grid's palette is locked on a
  // site with rivers; it shares the same read-outs.)
  const double X = (Doc->m_colLineX1[2] + Doc->m_colLineX1[3]) / 2;
  const double Y = (Doc->m_rowLineY1[2] + Doc->m_rowLineY1[3]) / 2;
  for (unsigned Id : {32794u, 32811u, 32893u, 32894u, 32982u, 32952u, 33022u}) {
    SCOPED_TRACE("command " + std::to_string(Id));
    Command(Id);
    const win::POINT P = DevicePoint(X, Y);
    std::vector<std::pair<std::string, std::string>> Read;
    for (int Step = 0; Step < 2; ++Step) {
      win::PostMessage(
          View->m_hWnd, win::WM_MOUSEMOVE, 0,
          win::MAKELPARAM(static_cast<unsigned>(P.x + Step), static_cast<unsigned>(P.y + Step)));
      win::PumpPending();
      for (afx::CDialogBar &Palette : Frame->m_palettes) {
        if (!Palette.m_hWnd || !win::IsWindowVisible(Palette.m_hWnd))
          continue;
        const std::string XText = win::GetWindowTextString(Palette.GetDlgItem(1055));
        if (XText.find_first_of("0123456789") == std::string::npos)
          continue;
        Read.push_back({XText, win::GetWindowTextString(Palette.GetDlgItem(1053))});
        for (const std::string &Fault : win::testing::CaptionFaults(
                 Palette.m_hWnd, "palette of command " + std::to_string(Id), true))
          ADD_FAILURE() << Fault;
      }
    }
    ASSERT_EQ(Read.size(), 2u) << "no palette read out the mouse";
    EXPECT_NE(Read[0].first, Read[1].first) << "two points a pixel apart read the same X";
    EXPECT_NE(Read[0].second, Read[1].second) << "two points a pixel apart read the same Y";
    EXPECT_NE(Read[0].first.find(Doc->m_lengthLabel), std::string::npos) << Read[0].first;
  }
}

} // namespace
