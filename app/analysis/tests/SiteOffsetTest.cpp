// A site moved whole by an offset (none, 1e5, UTM eastings and northings,
// state-plane feet) in feet and in metres: the flow run, the Gaussian plume,
// every transport option and the reports, each model run once per offset
// through the analysis dialogs, give the results of the same site at the
// origin, and the plot data files and macros put them where the site lies.
#include "app/analysis/FlowDialog.h"
#include "app/analysis/GaussRun.h"
#include "app/analysis/TransportDialog.h"
#include "app/analysis/TransportResultStamps.h"
#include "app/analysis/tests/AnalysisTestSupport.h"
#include "app/analysis/tests/EngineReader.h"
#include "app/analysis/tests/FlowProjectFixture.h"
#include "app/analysis/tests/PlumeFixture.h"
#include "app/document/ResultFileNames.h"
#include "app/document/dialogs/tests/DialogTestSupport.h"
#include "app/edit/FeatureCellWalk.h"
#include "app/edit/RiverStage.h"
#include "app/reports/ReportWriters.h"
#include "engine/data/tests/DataLoadTestKit.h"
#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using analysistest::EngineReader;
using analysistest::Strings;
using win::testing::Driver;

// 20 x 20 cells of 50 length units, two extraction wells downstream of a
// drawn plume, a monitor point beyond them, a river along the south and a
// lake in the north-west; every position is X0, Y0 plus its place in the
// site at the origin.
void MakeSite(CPluvexDoc &Doc, double X0, double Y0, int LengthUnit) {
  flowfixture::PlaneFlowSite Site;
  Site.Columns = Site.Rows = 20;
  Site.CellSize = 50;
  Site.Conductivity = 40;
  Site.Porosity = 0.25;
  Site.Thickness = 50;
  Site.OriginX = X0;
  Site.OriginY = Y0;
  flowfixture::MakePlaneFlowProject(Doc, Site);
  const auto Moved = [](std::vector<double> &Values, double By) {
    for (double &V : Values)
      V += By;
  };
  Doc.m_lengthUnit = LengthUnit;
  setUnitLabelsAndFactors(Doc);

  Doc.m_wellList.clear();
  const struct {
    int Column, Row;
    float Rate;
  } Wells[] = {{14, 10, 11550}, {15, 12, 7700}};
  for (const auto &W : Wells) {
    CWellRecord &Well = Doc.m_wellList.emplace_back();
    Well.name = "Well " + std::to_string(Doc.m_wellList.size());
    Well.col = W.Column;
    Well.row = W.Row;
    Well.x = static_cast<float>(X0 + 50 * (W.Column - 0.5));
    Well.y = static_cast<float>(Y0 + 50 * (W.Row - 0.5));
    Well.radius = 0.5f;
    Well.rate = W.Rate;
    Well.extra = 1;
  }
  Doc.m_wellCounter = 2;
  CMonitorPoint &Point = Doc.m_pointList.emplace_back();
  Point.name = "Mpt 1";
  Point.x = static_cast<float>(X0 + 875);
  Point.y = static_cast<float>(Y0 + 525);

  CSiteFeature &River = Doc.m_featureList.emplace_back();
  River.kind = FeatureRiver;
  River.name = "Creek";
  River.complete = 1;
  River.xSegmentPt = {X0 + 25, X0 + 525, X0 + 975};
  River.ySegmentPt = {Y0 + 125, Y0 + 75, Y0 + 125};
  River.goodData = {1, 1, 1};
  River.pointConductance = {2, 1.5, 2};
  River.pointStage = {99.5, 99.0, 98.25};
  EXPECT_TRUE(computeFeatureCells(Doc, River));
  EXPECT_EQ(calculateRiverConductanceAndStage(Doc, River, false), 1);
  EXPECT_GE(River.flagPerimeter.size(), 20u);
  CSiteFeature &Lake = Doc.m_featureList.emplace_back();
  Lake.kind = FeatureLake;
  Lake.name = "Pond";
  Lake.complete = 1;
  Lake.xSegmentPt = {X0 + 125, X0 + 275, X0 + 275, X0 + 125};
  Lake.ySegmentPt = {Y0 + 825, Y0 + 825, Y0 + 925, Y0 + 925};
  Lake.value1 = 101;
  Lake.value2 = 1;
  EXPECT_TRUE(computeFeatureCells(Doc, Lake));
  EXPECT_GE(Lake.flagPerimeter.size(), 4u);

  for (int Option = 1; Option <= 5; ++Option) {
    const auto Line = [&](std::vector<double> X, std::vector<double> Y) {
      Moved(X, X0);
      Moved(Y, Y0);
      return plumefixture::PlumeLine{X, Y};
    };
    plumefixture::AddPlumeLine(Doc, FeatureLeftPlume, Option, 1,
                               Line({200, 400, 600}, {580, 620, 640}));
    plumefixture::AddPlumeLine(Doc, FeatureRightPlume, Option, 1,
                               Line({200, 400, 600}, {420, 380, 360}));
    CSiteFeature &Centre = plumefixture::AddPlumeLine(Doc, FeatureCenterPlume, Option, 1,
                                                      Line({150, 450, 750}, {500, 500, 500}));
    Centre.pointConc = {1.0, 0.5, 0.1};
    Centre.value5 = 0.01;
    Doc.m_paramsGivenPerOption[Option - 1] = 1;
  }
  Doc.m_transportSteps = 20;
  Doc.m_transportParamB = 10;
  Doc.m_timeStepList = {0, 10, 20};
}

// What a run of the site left: per file and variable the values of every
// zone, the positions taken back to the site at the origin.
using Results = std::map<std::string, std::vector<double>>;

void AddFile(Results &R, const std::string &File, double X0, double Y0) {
  EngineReader Reader;
  ASSERT_TRUE(Reader.Load(File)) << File;
  const loadkit::Texts Names = loadkit::VarNamesOf(Reader.DataSet());
  for (int32_t Zone = 0; Zone < Reader.DataSet()->NumZones; ++Zone)
    for (int32_t Var = 0; Var < static_cast<int32_t>(Names.size()); ++Var) {
      std::vector<double> &Into = R[File + " " + Names[Var]];
      const bool IsX = Names[Var].rfind("X(", 0) == 0, IsY = Names[Var].rfind("Y(", 0) == 0;
      for (double V : loadkit::ValuesOf(Reader.DataSet(), Zone, Var))
        Into.push_back(V - (IsX ? X0 : IsY ? Y0 : 0));
    }
}

// The numbers of a report line and the words between them.
struct LineParts {
  std::string Words;
  std::vector<double> Numbers;
};

LineParts PartsOf(const std::string &Line) {
  LineParts P;
  const char *At = Line.c_str();
  while (*At) {
    char *End = nullptr;
    const bool Starts =
        std::isdigit(static_cast<unsigned char>(*At)) ||
        ((*At == '-' || *At == '.') && std::isdigit(static_cast<unsigned char>(At[1])));
    const double V = Starts ? std::strtod(At, &End) : 0;
    if (Starts && End != At) {
      P.Numbers.push_back(V);
      P.Words += '#';
      At = End;
    } else {
      P.Words += *At == ' ' ? "" : std::string(1, *At);
      ++At;
    }
  }
  return P;
}

// The lines of the moved site say what those of the site at the origin
// say, to rounding, each number the same or moved by one of the offsets.
void ExpectMovedLines(const std::string &Name, const Strings &Origin, const Strings &Moved,
                      double X0, double Y0) {
  ASSERT_EQ(Moved.size(), Origin.size()) << Name;
  for (size_t i = 0; i < Origin.size(); ++i) {
    const LineParts A = PartsOf(Origin[i]), B = PartsOf(Moved[i]);
    ASSERT_EQ(A.Words, B.Words) << Name << "\n" << Origin[i] << "\n" << Moved[i];
    for (size_t n = 0; n < A.Numbers.size(); ++n) {
      const double Near = 1e-5 * std::fabs(A.Numbers[n]) + 1e-12;
      const bool Same = std::fabs(A.Numbers[n] - B.Numbers[n]) <= Near ||
                        std::fabs(A.Numbers[n] + X0 - B.Numbers[n]) <= Near ||
                        std::fabs(A.Numbers[n] + Y0 - B.Numbers[n]) <= Near;
      EXPECT_TRUE(Same) << Name << "\n" << Origin[i] << "\n" << Moved[i];
    }
  }
}

// The report and every plot macro of a run, by name.
using Texts = std::map<std::string, Strings>;

class SiteOffsetTest : public DialogTest {
protected:
  void SetUp() override {
    DialogTest::SetUp();
    RegisterPluvexResources({AddAnalysisTemplates, AddTransportAnalysisTemplate});
    ProjectDirectory = fs::current_path().string();
  }

  void RunAnalysis(CPluvexDoc &Doc, int Mode) {
    Doc.m_analysisKind = Mode;
    CFlow Dlg;
    Dlg.m_pDoc = &Doc;
    Dlg.m_mode = Mode;
    Answers = {afx::IDNO};
    OnDialog("Analyse", "offset-analyse", [](Driver &D) {
      D.Click(IDC_START_ANALYSIS);
      D.Click(win::IDOK);
    });
    Dlg.DoModal();
  }

  void RunTransport(CPluvexDoc &Doc, int Option) {
    Doc.m_transportOption = Option;
    CTransportAnalysisDlg Dlg;
    Dlg.m_pDoc = &Doc;
    Answers = {afx::IDNO};
    OnDialog("Transport Analysis", "offset-transport", [&](Driver &D) {
      D.Click(IDC_TR_START);
      D.Click(win::IDCANCEL);
    });
    Dlg.DoModal();
  }

  // Every model once on the site moved by X0, Y0; its results and reports.
  void RunSite(double X0, double Y0, int LengthUnit, Results &R, Texts &T) {
    CPluvexDoc Doc;
    MakeSite(Doc, X0, Y0, LengthUnit);
    Messages.clear();
    RunAnalysis(Doc, kAnalysisFlow);
    ASSERT_EQ(Doc.m_needRepaint, 1) << (Messages.empty() ? "" : Messages[0]);
    AddFile(R, "HEAD.PLT", X0, Y0);
    // The plume model once: the drawn lines are the same for every option,
    // and so is the field it gives them.
    Doc.m_transportOption = 1;
    Doc.m_currentSpecies = 1;
    RunAnalysis(Doc, kAnalysisGaussianPlume);
    const CSiteFeature *Generated = findPlumeLine(Doc, FeatureCenterPlume, 1);
    ASSERT_NE(Generated, nullptr);
    ASSERT_EQ(Generated->gaussComputed, 1);
    R["plume"] = Generated->pGaussGrid;
    for (CSiteFeature &F : Doc.m_featureList)
      if (F.kind == FeatureCenterPlume) {
        F.gaussComputed = 1;
        F.pGaussGrid = R["plume"];
        Doc.m_drawnPlumeSet[F.option - 1][0] = 1;
        Doc.m_plumeChoice[F.option - 1][0] = 1;
      }
    for (int Option = 1; Option <= 5; ++Option) {
      SCOPED_TRACE("option " + std::to_string(Option));
      Messages.clear();
      RunTransport(Doc, Option);
      ASSERT_EQ(Doc.m_needRepaint2, 1) << (Messages.empty() ? "" : Messages[0]);
      for (TransportResultFile Kind : {TranspResult, MassResult, WellcResult, MonptcResult})
        AddFile(R, transportResultPath(Kind, Option), X0, Y0);
    }
    for (const auto &Entry : fs::directory_iterator("TEMP"))
      if (Entry.path().extension() == ".MCR" || Entry.path().extension() == ".mcr")
        T[Entry.path().string()] = analysistest::SplitLines(testsupport::ReadFile(Entry.path()));
    ReportSink Sink;
    Sink.addToList = [&](const std::string &Line) { T["report"].push_back(Line); };
    produceReport(Doc, Sink, ReportAll);
  }
};

TEST_F(SiteOffsetTest, AMovedSiteHasTheResultsOfTheSiteAtTheOrigin) {
  const struct { double X0, Y0; } Offsets[] = {{1e5, 1e5}, {500000, 4500000}, {1640000, 14760000}};
  for (int LengthUnit : {0, 1}) {
    SCOPED_TRACE(LengthUnit == 0 ? "feet" : "metres");
    Results Origin;
    Texts OriginTexts;
    RunSite(0, 0, LengthUnit, Origin, OriginTexts);
    if (HasFatalFailure())
      return;
    for (const auto &O : Offsets) {
      SCOPED_TRACE(testing::Message() << "offset " << O.X0 << ", " << O.Y0);
      Results Moved;
      Texts MovedTexts;
      RunSite(O.X0, O.Y0, LengthUnit, Moved, MovedTexts);
      if (HasFatalFailure())
        return;
      ASSERT_EQ(Moved.size(), Origin.size());
      for (const auto &[Name, Values] : Origin) {
        const std::vector<double> &Other = Moved[Name];
        ASSERT_EQ(Other.size(), Values.size()) << Name;
        double Largest = 0;
        for (double V : Values)
          Largest = std::max(Largest, std::fabs(V));
        // The data files hold floats: a position far from the origin is
        // known to its float's spacing there.
        const bool Position =
            Name.find(" X(") != std::string::npos || Name.find(" Y(") != std::string::npos;
        const double Within = Position ? 2.0 * std::max(O.X0, O.Y0) * 6e-8 : 1e-5 * Largest;
        size_t Differ = 0;
        for (size_t k = 0; k < Values.size(); ++k)
          Differ += !(std::fabs(Other[k] - Values[k]) <= Within);
        EXPECT_EQ(Differ, 0u) << Name << ": middle values " << Values[Values.size() / 2]
                              << " at the origin, " << Other[Values.size() / 2] << " moved";
      }
      // The reports and the plot macros say the same, positions moved by
      // the offset.
      ASSERT_EQ(MovedTexts.size(), OriginTexts.size());
      for (const auto &[Name, Lines] : OriginTexts)
        ExpectMovedLines(Name, Lines, MovedTexts[Name], O.X0, O.Y0);
    }
  }
}

} // namespace
