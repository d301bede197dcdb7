// The checks of a well's place agree on every road: the well dialog refuses
// what a click on the map refuses (a river or lake cell), and the grid
// dialog takes every extent that still holds the wells by the rule the
// well's own check uses (a well on the grid's edge lies on the grid). The
// program runs in process on the example project, emptied, with a grid laid
// through the grid dialog.
#include "app/shell/frame/MainFrame.h"
#include "app/shell/frame/PluvexApp.h"
#include "app/shell/frame/PluvexView.h"
#include "app/shell/frame/ShellResources.h"

#include "app/document/PluvexDoc.h"

#include "platform/win/TestDriver.h"

#include "SiteProgramTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace well_checks {

using win::testing::Driver;

constexpr unsigned CommandWellParameters = 32901, CommandMonitorParameters = 33024;
constexpr unsigned CommandGridParameters = 32907;
constexpr unsigned CommandWellPalette = 32794, CommandAddWell = 32784;
constexpr unsigned CommandFeaturePalette = 32894, CommandAddLake = 32863;
constexpr unsigned CommandRiverPalette = 32893, CommandAddRiver = 1008;
constexpr int IDC_WELL_X = 1101, IDC_WELL_Y = 1102;
constexpr int IDC_FINISH = 1211;

class WellChecksTest : public SiteProgramTest {
protected:
  WellChecksTest() : SiteProgramTest("well-checks") {}

  void SetUp() override {
    SiteProgramTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(StartOnExample());
    ClearSiteItems(*Doc);
    for (BoundaryConcPoints &Points : Doc->m_boundaryConc)
      Points.clear();
    Doc->m_noFlowDefined = 0;
    Doc->m_refHeadOn = 0;
    Doc->m_refHeadX = Doc->m_refHeadY = 500;
  }

  void Command(unsigned Id) { EXPECT_TRUE(Frame->SendCommand(Id)) << Id; }
  void Click(double X, double Y, bool Last = false) {
    SendMouse(win::WM_MOUSEMOVE, X, Y);
    SendMouse(Last ? win::WM_RBUTTONDOWN : win::WM_LBUTTONDOWN, X, Y);
    SendMouse(Last ? win::WM_RBUTTONUP : win::WM_LBUTTONUP, X, Y);
  }

  // The grid dialog given the extent typed (unchanged fields where a text
  // is empty); the messages it showed (a refusal is answered with Cancel).
  std::vector<std::string> GridDialog(const std::vector<std::string> &Fields) {
    Messages.clear();
    Answers = {afx::IDYES, afx::IDYES};
    Session.OnModal([&](Driver &D) {
      EXPECT_EQ(D.Caption(), "Grid specification");
      const int Ids[] = {1003, 1004, 1005, 1006, 1007, 1008};
      for (size_t i = 0; i < Fields.size() && i < 6; ++i)
        if (!Fields[i].empty())
          D.Type(Ids[i], Fields[i]);
      D.Click(IDC_FINISH);
      // A refused extent keeps the dialog up (the question whether refined
      // lines may go is no refusal).
      if (!Refusals().empty())
        D.Click(win::IDCANCEL);
    });
    Command(CommandGridParameters);
    Answers.clear();
    return Refusals();
  }
  std::vector<std::string> Refusals() const {
    std::vector<std::string> Shown;
    for (const std::string &Message : Messages)
      if (Message.rfind("All grid refining", 0) != 0)
        Shown.push_back(Message);
    return Shown;
  }

  // A 10 x 10 grid of 100-ft cells over 0..1000.
  void LayGrid() {
    GridDialog({"10", "0", "1000", "10", "0", "1000"});
    ASSERT_EQ(Doc->m_colLineX1.size(), 11u) << testing::PrintToString(Messages);
    ASSERT_EQ(Doc->m_rowLineY1.size(), 11u);
    Messages.clear();
  }

  // The well dialog on the first well, given the position typed; the
  // messages it showed.
  std::vector<std::string> TypeWellPosition(const std::string &X, const std::string &Y) {
    Messages.clear();
    Session.OnModal([&](Driver &D) {
      D.Type(IDC_WELL_X, X);
      D.Type(IDC_WELL_Y, Y);
      D.Click(IDC_FINISH);
      if (!Messages.empty())
        D.Click(win::IDCANCEL);
    });
    Command(CommandWellParameters);
    return Messages;
  }
};

// A lake and a river drawn with the mouse, a well clicked beside them: a
// click in a river or lake cell places no well, and the dialog refuses to
// move the well there with a message naming the cell and the feature; the
// well stays where it was.
TEST_F(WellChecksTest, WellDialogRefusesRiverAndLakeCellsAsAClickDoes) {
  ASSERT_NO_FATAL_FAILURE(LayGrid());
  Command(CommandFeaturePalette);
  Command(CommandAddLake);
  Click(250, 250);
  Click(650, 250);
  Click(650, 650);
  Click(250, 650, true);
  Command(CommandRiverPalette);
  Command(CommandAddRiver);
  Click(50, 850);
  Click(450, 850);
  Click(850, 850, true);
  ASSERT_EQ(Doc->m_featureList.size(), 2u) << testing::PrintToString(Messages);
  const std::string Lake = Doc->m_featureList.front().name, River = Doc->m_featureList.back().name;
  Messages.clear();
  Command(CommandWellPalette);
  Command(CommandAddWell);
  Click(850, 150);
  ASSERT_EQ(Doc->m_wellList.size(), 1u);
  const std::string Well = Doc->m_wellList.front().name;
  // Clicks on the lake's shore, inside it and on the river place no well.
  for (const auto &[X, Y] : {std::pair{450.0, 250.0}, {450.0, 450.0}, {450.0, 850.0}}) {
    Click(X, Y);
    EXPECT_EQ(Doc->m_wellList.size(), 1u) << X << ", " << Y;
  }
  struct Case {
    const char *X, *Y;
    std::string Message;
  };
  const Case Cases[] = {
      {"450", "450",
       Well +
           " cannot be placed at X = 450, Y = 450 feet: its cell (row 5, column 5) is a cell "
           "of lake '" +
           Lake + "'.\r\n\r\nA well cannot lie in a river or lake cell."},
      {"470", "260",
       Well +
           " cannot be placed at X = 470, Y = 260 feet: its cell (row 3, column 5) is a cell "
           "of lake '" +
           Lake + "'.\r\n\r\nA well cannot lie in a river or lake cell."},
      {"420", "870",
       Well +
           " cannot be placed at X = 420, Y = 870 feet: its cell (row 9, column 5) is a cell "
           "of river '" +
           River + "'.\r\n\r\nA well cannot lie in a river or lake cell."},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(std::string(C.X) + ", " + C.Y);
    EXPECT_EQ(TypeWellPosition(C.X, C.Y), std::vector<std::string>{C.Message});
    EXPECT_EQ(Doc->m_wellList.front().x, 850);
    EXPECT_EQ(Doc->m_wellList.front().y, 150);
  }
  // A cell beside them is taken.
  EXPECT_TRUE(TypeWellPosition("750", "150").empty());
  EXPECT_EQ(Doc->m_wellList.front().x, 750);
}

// A well on the grid's edge or corner (taken by its dialog, as the well
// check allows): the grid dialog takes its unchanged extent, and an extent
// that still holds the well on its edge; one that leaves the well outside
// is refused.
TEST_F(WellChecksTest, GridDialogTakesTheExtentThatHoldsAWellOnItsEdge) {
  ASSERT_NO_FATAL_FAILURE(LayGrid());
  Command(CommandWellPalette);
  Command(CommandAddWell);
  Click(450, 450);
  ASSERT_EQ(Doc->m_wellList.size(), 1u);
  for (const auto &[X, Y] : {std::pair{"0", "450"}, {"1000", "1000"}, {"450", "0"}}) {
    SCOPED_TRACE(std::string(X) + ", " + Y);
    ASSERT_TRUE(TypeWellPosition(X, Y).empty());
    EXPECT_TRUE(GridDialog({}).empty()) << "the unchanged extent";
    EXPECT_TRUE(GridDialog({"20"}).empty()) << "other columns";
    EXPECT_EQ(Doc->m_colLineX1.size(), 21u);
    EXPECT_TRUE(GridDialog({"10"}).empty());
  }
  // The well at (450, 0): a start above it is refused.
  const std::vector<std::string> Refused = GridDialog({"", "", "", "", "0.5"});
  ASSERT_EQ(Refused.size(), 1u);
  EXPECT_EQ(Refused[0], "Invalid data:  Start y must be <= bottommost value(0) of " +
                            Doc->m_wellList.front().name);
}

// A river and a lake drawn with the mouse, and a plume line off the grid
// (as a project file may hold it): the grid dialog takes an extent that
// holds every stored point, though not every cell the line crosses, and
// refuses one that leaves a point outside, naming the feature and its
// extreme value on that side; a feature off the grid now is no exception.
TEST_F(WellChecksTest, GridDialogChecksTheFeaturesStoredPoints) {
  ASSERT_NO_FATAL_FAILURE(LayGrid());
  Command(CommandRiverPalette);
  Command(CommandAddRiver);
  Click(150, 850);
  Click(450, 820);
  Click(850, 850, true);
  Command(CommandFeaturePalette);
  Command(CommandAddLake);
  Click(250, 250);
  Click(650, 250);
  Click(650, 650);
  Click(250, 650, true);
  ASSERT_EQ(Doc->m_featureList.size(), 2u) << testing::PrintToString(Messages);
  const CSiteFeature &River = Doc->m_featureList.front();
  const CSiteFeature &Lake = Doc->m_featureList.back();
  ASSERT_EQ(River.kind, FeatureRiver);
  ASSERT_EQ(Lake.kind, FeatureLake);
  const auto Extreme = [](const std::vector<double> &Values, bool Lowest) {
    return Lowest ? *std::min_element(Values.begin(), Values.end())
                  : *std::max_element(Values.begin(), Values.end());
  };
  const double RiverLeft = Extreme(River.xSegmentPt, true);
  const double RiverRight = Extreme(River.xSegmentPt, false);
  const double LakeBottom = Extreme(Lake.ySegmentPt, true);
  const double LakeTop = Extreme(Lake.ySegmentPt, false);
  ASSERT_NEAR(RiverLeft, 150, 10);
  ASSERT_NEAR(RiverRight, 850, 10);
  ASSERT_NEAR(LakeBottom, 250, 10);
  ASSERT_NEAR(LakeTop, 650, 10);
  Messages.clear();

  struct Case {
    const char *What;
    std::vector<std::string> Fields;
    std::string Refusal; // the start of the message; "" when taken
    std::string Name;
    double Value = 0;
  };
  const auto Text = [](double V) {
    char Buffer[64];
    std::snprintf(Buffer, sizeof Buffer, "%.9g", V);
    return std::string(Buffer);
  };
  const Case Cases[] = {
      {"inside every point, not every cell",
       {"10", Text(RiverLeft - 10), Text(RiverRight + 10), "10", Text(LakeBottom - 10),
        Text(std::max(LakeTop, Extreme(River.ySegmentPt, false)) + 10)},
       "",
       "",
       0},
      {"start right of the river's first point",
       {"", Text(RiverLeft + 20)},
       "Invalid data:  Start x must be <= leftmost value(",
       River.name,
       RiverLeft},
      {"stop left of the river's last point",
       {"", "", Text(RiverRight - 20)},
       "Invalid data:  Stop x must be >= rightmost value(",
       River.name,
       RiverRight},
      {"start above the lake's bottom",
       {"", "", "", "", Text(LakeBottom + 20)},
       "Invalid data:  Start y must be <= bottommost value(",
       Lake.name,
       LakeBottom},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.What);
    const std::vector<std::string> Shown = GridDialog(C.Fields);
    if (C.Refusal.empty()) {
      EXPECT_TRUE(Shown.empty()) << testing::PrintToString(Shown);
      EXPECT_EQ(Doc->m_colLineX1.front(), RiverLeft - 10);
      ASSERT_NO_FATAL_FAILURE(LayGrid());
      continue;
    }
    ASSERT_EQ(Shown.size(), 1u) << testing::PrintToString(Shown);
    EXPECT_EQ(Shown[0].rfind(C.Refusal, 0), 0u) << Shown[0];
    EXPECT_NE(Shown[0].find(") of " + C.Name), std::string::npos) << Shown[0];
    EXPECT_NEAR(std::atof(Shown[0].c_str() + C.Refusal.size()), C.Value, 1e-3) << Shown[0];
    EXPECT_EQ(Doc->m_colLineX1.front(), 0);
    EXPECT_EQ(Doc->m_colLineX1.back(), 1000);
  }

  // A plume line partly left of the grid: the unchanged extent is refused.
  CSiteFeature &Plume = Doc->m_featureList.emplace_back();
  Plume.kind = FeatureCenterPlume;
  Plume.name = "Plume";
  Plume.complete = 1;
  Plume.xSegmentPt = {-50, 500};
  Plume.ySegmentPt = {500, 500};
  const std::vector<std::string> Shown = GridDialog({});
  EXPECT_EQ(Shown, std::vector<std::string>{
                       "Invalid data:  Start x must be <= leftmost value(-50) of Plume "});
}

// A value a dialog refused, typed back to the one it opened with (or to any
// other the dialog takes), is taken: the refusal stored nothing, and every
// field is read as it reads at each confirm.
TEST_F(WellChecksTest, ARefusedFieldTakesItsOpeningValueBack) {
  ASSERT_NO_FATAL_FAILURE(LayGrid());
  Command(CommandWellPalette);
  Command(CommandAddWell);
  Click(450, 450);
  ASSERT_EQ(Doc->m_wellList.size(), 1u);
  CMonitorPoint &Point = Doc->m_pointList.emplace_back();
  Point.name = "Mpt 1";
  Point.x = 350, Point.y = 350;
  Doc->m_refHeadOn = 1;
  struct Case {
    const char *Dialog;
    unsigned Command;
    int Field, Confirm;
    const char *Refused, *Other;
    std::function<double()> Stored;
  };
  constexpr int IDC_MONITOR_X = 1576, IDC_REFHEAD_X = 1207, IDC_REGIONAL_OK = 1211;
  constexpr int IDC_POROSITY = 1087;
  const Case Cases[] = {
      {"well", CommandWellParameters, IDC_WELL_X, IDC_FINISH, "2500", "650",
       [&] { return Doc->m_wellList.front().x; }},
      {"monitor point", CommandMonitorParameters, IDC_MONITOR_X, IDC_FINISH, "2500", "550",
       [&] { return Doc->m_pointList.front().x; }},
      {"reference head", ID_REGIONAL_FLOW, IDC_REFHEAD_X, IDC_REGIONAL_OK, "2500", "600",
       [&] { return Doc->m_refHeadX; }},
      {"porosity", ID_AQUIFER_PROPERTIES, IDC_POROSITY, win::IDOK, "2", "0.25",
       [&] { return Doc->m_effectivePorosity; }},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.Dialog);
    const double Before = C.Stored();
    for (const bool Opening : {true, false}) {
      Messages.clear();
      std::string Typed;
      Session.OnModal([&](Driver &D) {
        const std::string Shown = D.Text(C.Field);
        Typed = Opening ? Shown : C.Other;
        D.Type(C.Field, C.Refused);
        D.Click(C.Confirm);
        EXPECT_EQ(Messages.size(), 1u) << "the refusal";
        D.Type(C.Field, Typed);
        D.Click(C.Confirm);
        if (Messages.size() > 1)
          D.Click(win::IDCANCEL);
      });
      Command(C.Command);
      EXPECT_EQ(Messages.size(), 1u) << testing::PrintToString(Messages);
      EXPECT_EQ(C.Stored(), Opening ? Before : std::atof(Typed.c_str()));
    }
  }
}

} // namespace well_checks
