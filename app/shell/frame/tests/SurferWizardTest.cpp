// The Surfer import wizard under the headless display on a 10 x 10 site of
// 100 ft cells: the file checks of page 1, the listing of page 2 and
// surf.txt, the node counts page 3 refuses, and the mapping of page 4 with
// gaus2ds.dat, also by Finish alone.
#include "app/shell/frame/SurferWizard.h"

#include "app/analysis/tests/FlowProjectFixture.h"
#include "app/document/dialogs/tests/DialogTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// A text grid over the site (0 .. 1000 both ways), nx values per row ten
// to a line; value k at node k (from 0), so the plume rises to the north.
std::string TextGrid(int Nx, int Ny) {
  std::ostringstream T;
  T << "DSAA\n" << Nx << " " << Ny << "\n0 1000\n0 1000\n0 " << Nx * Ny << "\n";
  for (int j = 0; j < Ny; ++j) {
    for (int i = 0; i < Nx; ++i)
      T << j * Nx + i << ((i % 10 == 9 || i == Nx - 1) ? "\n" : " ");
    T << "\n";
  }
  return T.str();
}

// A fixed-header binary grid over the site announcing Nx x Ny values and
// holding the first Values of them.
std::string BinaryGrid(int Nx, int Ny, int Values) {
  std::string B = "DSBB";
  auto Bytes = [&B](const auto &V) {
    B.append(reinterpret_cast<const char *>(&V), sizeof V); // little-endian host
  };
  Bytes(static_cast<int16_t>(Nx));
  Bytes(static_cast<int16_t>(Ny));
  for (double V : {0.0, 1000.0, 0.0, 1000.0, 0.0, 1.0})
    Bytes(V);
  for (int i = 0; i < Values; ++i)
    Bytes(static_cast<float>(i));
  return B;
}

size_t LineCount(const std::string &Path) {
  std::ifstream In(Path);
  size_t Count = 0;
  for (std::string Line; std::getline(In, Line);)
    ++Count;
  return Count;
}

class SurferWizardTest : public DialogTest {
protected:
  void SetUp() override {
    DialogTest::SetUp();
    RegisterPluvexResources({AddSurferWizardTemplates});
    flowfixture::MakePlaneFlowProject(Doc);
    ProjectDirectory = fs::current_path().string();
    fs::create_directories("TEMP");
  }
  void Write(const std::string &Name, const std::string &Bytes) {
    std::ofstream(Name, std::ios::binary) << Bytes;
  }
  // Runs the wizard with Body on the open sheet.
  void Run(std::function<void(Driver &, CPS_Wiz1 &)> Body) {
    CPS_Wiz1 *Open = nullptr;
    Session.OnModal([&](Driver &D) { Body(D, *Open); });
    CPS_Wiz1 Wizard(Doc);
    Open = &Wizard;
    Wizard.m_page1.m_path = Doc.m_plumeSourceName[0][0];
    Result = Wizard.DoModal();
  }
  CPluvexDoc Doc;
  intptr_t Result = 0;
};

TEST_F(SurferWizardTest, ImportsAGridAndMapsItOntoTheCells) {
  Write("Plume.GRD", TextGrid(60, 40));
  Lines Listed;
  Run([&](Driver &D, CPS_Wiz1 &W) {
    Driver(W.m_page1.m_hWnd).Type(1393, "Plume.GRD");
    D.Click(afx::ID_WIZNEXT);
    ASSERT_EQ(W.GetActivePage(), &W.m_page2);
    Driver(W.m_page2.m_hWnd).Click(1010);
    Listed = Driver(W.m_page2.m_hWnd).Entries(1593);
    EXPECT_EQ(Driver(W.m_page2.m_hWnd).Text(1604), "60");
    EXPECT_EQ(Driver(W.m_page2.m_hWnd).Text(1608), "feet");
    D.Click(afx::ID_WIZNEXT);
    D.Click(afx::ID_WIZNEXT);
    ASSERT_EQ(W.GetActivePage(), &W.m_page4);
    EXPECT_TRUE(win::IsWindowVisible(D.Item(afx::ID_WIZFINISH)));
    D.Screenshot("surfer-wizard-step4");
    D.Click(afx::ID_WIZFINISH);
  });
  EXPECT_EQ(Result, afx::ID_WIZFINISH);
  EXPECT_TRUE(Messages.empty());
  EXPECT_EQ(Doc.m_plumeSourceName[0][0], "Plume.GRD") << "the name keeps its case";
  EXPECT_EQ(LineCount("TEMP/surf.txt"), 2400u);
  ASSERT_EQ(Listed.size(), 2402u);
  EXPECT_EQ(Listed[2400], " ");
  EXPECT_EQ(Listed[2401], " 2400 data points read from file ");
  EXPECT_EQ(Doc.m_surferNX[0][0], 60);
  EXPECT_EQ(Doc.m_surferValueMax[0][0], 2399);
  // Finish mapped the data: one value per cell, 100 data lines.
  EXPECT_EQ(Doc.m_surferPlumeData[0][0].size(), 100u);
  EXPECT_EQ(Doc.m_surferPlumeSet[0][0], 1);
  EXPECT_EQ(LineCount("TEMP/gaus2ds.dat"), 103u);
  std::ifstream Data("TEMP/gaus2ds.dat");
  std::string First, Second, Third;
  std::getline(Data, First);
  std::getline(Data, Second);
  std::getline(Data, Third);
  EXPECT_EQ(First, "TITLE = \" Concentration Data\"");
  EXPECT_EQ(Second, " VARIABLES = \"X(feet)\", \"Y(feet)\", \"C(ug/L)\"");
  EXPECT_EQ(Third, " ZONE T=\"KRVA\",  I=   10, J=   10, K=1");
}

TEST_F(SurferWizardTest, PageOneChecksTheFileName) {
  Write("plume.txt", "DSAA\n");
  Run([&](Driver &D, CPS_Wiz1 &W) {
    D.Click(afx::ID_WIZNEXT);
    Driver(W.m_page1.m_hWnd).Type(1393, "plume.txt");
    D.Click(afx::ID_WIZNEXT);
    Driver(W.m_page1.m_hWnd).Type(1393, "missing.grd");
    D.Click(afx::ID_WIZNEXT);
    EXPECT_EQ(W.GetActivePage(), &W.m_page1);
    D.Click(win::IDCANCEL);
  });
  EXPECT_EQ(Messages, (Lines{"INVALID DATA: Need to specify a valid surfer file name",
                             "Invalid file name:  File extension must be .grd",
                             "Unable to open file missing.grd"}));
  EXPECT_EQ(Doc.m_plumeSourceName[0][0], "");
}

TEST_F(SurferWizardTest, PageThreeRefusesFewerThanThreeNodes) {
  Write("narrow.grd", TextGrid(2, 5));
  Run([&](Driver &D, CPS_Wiz1 &W) {
    Driver(W.m_page1.m_hWnd).Type(1393, "narrow.grd");
    D.Click(afx::ID_WIZNEXT);
    Driver(W.m_page2.m_hWnd).Click(1010);
    D.Click(afx::ID_WIZNEXT);
    D.Click(afx::ID_WIZNEXT);
    EXPECT_EQ(W.GetActivePage(), &W.m_page3);
    EXPECT_FALSE(D.Enabled(afx::ID_WIZBACK));
    D.Click(win::IDCANCEL);
  });
  EXPECT_EQ(Messages, Lines{"INVALID DATA: Minimum number of x cells is 3"});
}

TEST_F(SurferWizardTest, ARefusedFileIsReportedAndLeavesNothingOfAnEarlierReadToMap) {
  // A good grid is read, then page 1 names a file the reader refuses: page 2
  // says why and empties its list, and page 4 finds nothing to map rather
  // than the good grid's data.
  const struct {
    const char *Name;
    std::string Bytes, Message;
  } Cases[] = {
      {"cut.grd", BinaryGrid(5, 4, 19),
       "Unable to read Surfer file cut.grd: the file ends before its 5 x 4 values."},
      {"line.grd", BinaryGrid(5, 1, 5),
       "Unable to read Surfer file line.grd: it has fewer than 2 nodes along x or along y."},
  };
  Write("good.grd", TextGrid(5, 5));
  for (const auto &Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Messages.clear();
    Write(Case.Name, Case.Bytes);
    Lines Listed;
    Run([&](Driver &D, CPS_Wiz1 &W) {
      Driver(W.m_page1.m_hWnd).Type(1393, "good.grd");
      D.Click(afx::ID_WIZNEXT);
      Driver(W.m_page2.m_hWnd).Click(1010);
      D.Click(afx::ID_WIZBACK);
      Driver(W.m_page1.m_hWnd).Type(1393, Case.Name);
      D.Click(afx::ID_WIZNEXT);
      Driver(W.m_page2.m_hWnd).Click(1010);
      Listed = Driver(W.m_page2.m_hWnd).Entries(1593);
      EXPECT_EQ(Driver(W.m_page2.m_hWnd).Text(1604), "");
      D.Click(afx::ID_WIZNEXT);
      D.Click(afx::ID_WIZNEXT);
      Driver(W.m_page4.m_hWnd).Click(1008);
      D.Click(win::IDCANCEL);
    });
    EXPECT_EQ(Messages, (Lines{Case.Message, "INVALID SURFER DATA FILE:  X Y dimensions do not "
                                             "match data set size"}));
    EXPECT_TRUE(Listed.empty());
    EXPECT_TRUE(Doc.m_surferPlumeData[0][0].empty());
    EXPECT_EQ(Doc.m_surferPlumeSet[0][0], 0);
  }
}

TEST_F(SurferWizardTest, TruncatedGridIsReportedAndRefusedOnMapping) {
  // Rows of 12 values on two lines; the file ends inside the last row,
  // after its first line, so 11 x 12 + 10 values were read.
  const std::string Whole = TextGrid(12, 12);
  Write("cut.grd", Whole.substr(0, Whole.find("\n142 143\n") + 1));
  Run([&](Driver &D, CPS_Wiz1 &W) {
    Driver(W.m_page1.m_hWnd).Type(1393, "cut.grd");
    D.Click(afx::ID_WIZNEXT);
    Driver(W.m_page2.m_hWnd).Click(1010);
    D.Click(afx::ID_WIZNEXT);
    D.Click(afx::ID_WIZNEXT);
    Driver(W.m_page4.m_hWnd).Click(1008);
    D.Click(win::IDCANCEL);
  });
  ASSERT_EQ(Messages.size(), 2u);
  EXPECT_EQ(Messages[0], "Surfer file cut.grd ends after 142 of its 12 x 12 values.");
  EXPECT_EQ(Messages[1], "INVALID SURFER DATA FILE:  X Y dimensions do not match data set size");
  EXPECT_TRUE(Doc.m_surferPlumeData[0][0].empty());
  EXPECT_EQ(Doc.m_surferPlumeSet[0][0], 0);
}

} // namespace

namespace {

TEST_F(SurferWizardTest, ListKeepsTheLast5000NumberedLines) {
  Write("big.grd", TextGrid(100, 60));
  Lines Listed;
  Run([&](Driver &D, CPS_Wiz1 &W) {
    Driver(W.m_page1.m_hWnd).Type(1393, "big.grd");
    D.Click(afx::ID_WIZNEXT);
    Driver(W.m_page2.m_hWnd).Click(1010);
    Listed = Driver(W.m_page2.m_hWnd).Entries(1593);
    D.Click(win::IDCANCEL);
  });
  ASSERT_EQ(Listed.size(), 5002u);
  EXPECT_EQ(Listed[0], "           1001      0.000000        169.491525        1000.000000");
  EXPECT_EQ(Listed[5001], " 6000 data points read from file ");
}

} // namespace
