// File New, Close and the DXF overlay commands in the site program under
// the headless display: a new project from a drawing proposes a nice grid
// around it and writes the drawing's cache and extents files beside it, the
// overlay question for a drawing beyond the grid, the grid left as it was
// by a later overlay, and the save question of Close.
#include "app/shell/frame/ProjectCommands.h"
#include "app/shell/frame/MainFrame.h"
#include "app/shell/frame/PluvexApp.h"

#include "app/document/PluvexDoc.h"
#include "app/document/tests/DocTestSupport.h"

#include "platform/profile/Profile.h"
#include "platform/win/TestDriver.h"

#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using win::testing::Driver;
using Lines = std::vector<std::string>;

using testsupport::ReadFile;

// A drawing of two lines spanning x 12.3 .. 987.6 and y 5 .. 410.
const char *const SiteDrawing = "0\nSECTION\n2\nENTITIES\n"
                                "0\nLINE\n8\n0\n10\n12.3\n20\n5\n11\n500\n21\n410\n"
                                "0\nLINE\n8\n0\n10\n500\n20\n410\n11\n987.6\n21\n100\n"
                                "0\nENDSEC\n0\nEOF\n";

class ProjectCommandsTest : public DocTest {
protected:
  void SetUp() override {
    DocTest::SetUp();
    RegisterAllPluvexResources();
    Root = testsupport::ScratchPath("project-commands");
    fs::create_directories(Root + "/bin");
    fs::create_directories(Root + "/work");
    profile::WriteProfileString("Directories", "Project Directory", Root + "/work");
    std::ofstream(Root + "/site.DXF") << SiteDrawing;
    App = std::make_unique<CPluvexApp>(Lines{Root + "/bin/pluvex"}, Root + "/bin");
    App->m_showWelcome = false;
    ASSERT_TRUE(App->InitInstance());
  }
  void TearDown() override {
    App.reset();
    DocTest::TearDown();
  }
  CMainFrame &Frame() { return *App->mainFrame(); }
  CPluvexDoc &Doc() { return *App->document(); }

  // File New through the units, coordinates (from a drawing), grid and
  // transport option dialogs; the grid dialog's fields as it opened.
  Lines NewProjectFromDrawing() {
    Lines GridFields;
    DialogChoices = {Root + "/site.DXF"};
    Session.OnModal([](Driver &D) {
      EXPECT_EQ(D.Caption(), "Select units");
      D.Click(win::IDOK);
    });
    Session.OnModal([](Driver &D) {
      EXPECT_EQ(D.Caption(), "Site coordinates selection type");
      D.Click(1075);
      D.Click(win::IDOK);
    });
    Session.OnModal([&](Driver &D) {
      EXPECT_EQ(D.Caption(), "Grid specification");
      for (int Id : {1003, 1004, 1005, 1006, 1007, 1008})
        GridFields.push_back(D.Text(Id));
      D.Click(1211);
    });
    Session.OnModal([](Driver &D) { D.Click(win::IDOK); });
    EXPECT_TRUE(win::ChooseMenuCommand(Frame().m_hWnd, afx::ID_FILE_NEW));
    return GridFields;
  }

  win::testing::HeadlessSession Session;
  std::unique_ptr<CPluvexApp> App;
  std::string Root;
};

TEST_F(ProjectCommandsTest, NewProjectFromADrawingProposesANiceGrid) {
  const Lines Fields = NewProjectFromDrawing();
  EXPECT_EQ(Fields, (Lines{"10", "0", "1000", "3", "0", "450"}));
  CPluvexDoc &D = Doc();
  EXPECT_EQ(D.m_pDxfLines.x1.size(), 2u);
  EXPECT_EQ(D.m_dxfFileName, Root + "/site.DXF");
  ASSERT_EQ(D.m_colLineX1.size(), 11u);
  ASSERT_EQ(D.m_rowLineY1.size(), 4u);
  EXPECT_EQ(D.m_colLineX1[3], 300);
  EXPECT_EQ(D.m_rowLineY1[2], 300);
  EXPECT_EQ(D.m_gridSpecified, 1);
  EXPECT_EQ(D.m_showDxfOverlay, 1);
  EXPECT_TRUE(D.IsModified());
  // Beside the drawing: its two lines in the entity cache (56 bytes each,
  // beginning with kind 0 and colour 0) and its extents.
  const std::string Cache = ReadFile(Root + "/site.map");
  ASSERT_EQ(Cache.size(), 112u);
  EXPECT_EQ(Cache.substr(0, 8), std::string(8, '\0'));
  EXPECT_EQ(Cache.substr(56, 8), std::string(8, '\0'));
  EXPECT_EQ(ReadFile(Root + "/site.ext"), "12.300000\n987.600000\n5.000000\n410.000000\n");
}

// A cache that cannot be written beside the drawing does not stop the
// overlay; the user is told which file was not written.
TEST_F(ProjectCommandsTest, OverlayLoadsWhenItsCacheCannotBeWritten) {
  fs::create_directory(Root + "/site.map");
  const Lines Fields = NewProjectFromDrawing();
  EXPECT_EQ(Fields, (Lines{"10", "0", "1000", "3", "0", "450"}));
  // The message, then File New goes on to its closing message.
  ASSERT_EQ(Messages.size(), 2u);
  EXPECT_EQ(Messages[0], "Unable to create file " + Root + "/site.map");
  EXPECT_EQ(Messages[1].rfind("The grid can be refined now", 0), 0u);
  EXPECT_EQ(Doc().m_pDxfLines.x1.size(), 2u);
  EXPECT_EQ(Doc().m_showDxfOverlay, 1);
  EXPECT_TRUE(fs::exists(Root + "/site.ext"));
}

TEST_F(ProjectCommandsTest, LaterOverlayKeepsTheGridAndAsksWhenItReachesBeyond) {
  NewProjectFromDrawing();
  CPluvexDoc &D = Doc();
  D.m_gridStopX = 800; // the drawing now reaches beyond the grid
  const std::vector<double> Lines = D.m_colLineX1;
  Messages.clear();
  DialogChoices = {Root + "/site.DXF"};
  Answers = {afx::IDNO};
  EXPECT_TRUE(win::ChooseMenuCommand(Frame().m_hWnd, 32911));
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0].rfind("The overlay limits are beyond the specified grid limits.\r\n", 0),
            0u);
  EXPECT_EQ(D.m_noDxfOverlay, 1);
  EXPECT_EQ(D.m_showDxfOverlay, 0);
  EXPECT_EQ(D.m_gridStopX, 800);
  EXPECT_EQ(D.m_nGridCols, 10);
  EXPECT_EQ(D.m_colLineX1, Lines);

  D.m_gridStopX = 1000;
  Messages.clear();
  DialogChoices = {Root + "/site.DXF"};
  EXPECT_TRUE(win::ChooseMenuCommand(Frame().m_hWnd, 32911));
  EXPECT_TRUE(Messages.empty());
  EXPECT_EQ(D.m_showDxfOverlay, 1);
  EXPECT_EQ(D.m_colLineX1, Lines);

  // Remove switches the overlay and the boundary names off.
  EXPECT_TRUE(win::ChooseMenuCommand(Frame().m_hWnd, 33017));
  EXPECT_EQ(D.m_showDxfOverlay, 0);
  EXPECT_EQ(D.m_showBoundaryNames, 0);
  EXPECT_EQ(D.m_dxfFileName, "");
}

// A saved project keeps its overlay however often it is opened again with
// File > Open, and the main window names the project opened.
TEST_F(ProjectCommandsTest, ReopenedProjectShowsItsOverlayAndItsName) {
  NewProjectFromDrawing();
  const std::string Saved = Root + "/work/site.pvx";
  DialogChoices = {Saved};
  EXPECT_TRUE(win::ChooseMenuCommand(Frame().m_hWnd, 57604));
  ASSERT_TRUE(fs::exists(Saved));
  EXPECT_EQ(Frame().GetWindowText(), Saved);
  for (int Open = 0; Open < 2; ++Open) {
    Messages.clear();
    DialogChoices = {Saved};
    EXPECT_TRUE(win::ChooseMenuCommand(Frame().m_hWnd, afx::ID_FILE_OPEN));
    EXPECT_TRUE(Messages.empty()) << Messages.front();
    CPluvexDoc &D = Doc();
    EXPECT_EQ(D.m_dxfFileName, Root + "/site.DXF") << Open;
    EXPECT_EQ(D.m_pDxfLines.x1.size(), 2u) << Open;
    EXPECT_EQ(D.m_showDxfOverlay, 1) << Open;
    EXPECT_EQ(D.m_noDxfOverlay, 0) << Open;
    EXPECT_EQ(Frame().GetWindowText(), "Plumora - site.pvx") << Open;
    // Saving the reopened project keeps the overlay's name in the file.
    EXPECT_TRUE(win::ChooseMenuCommand(Frame().m_hWnd, 57603));
  }
  // File > Close: no project is named any more.
  EXPECT_TRUE(win::ChooseMenuCommand(Frame().m_hWnd, 32805));
  EXPECT_EQ(Frame().GetWindowText(), "Plumora Program");
}

TEST_F(ProjectCommandsTest, OverlayOfAnotherTypeOrUnreadableIsRefused) {
  CPluvexDoc &D = Doc();
  EXPECT_EQ(loadDxfOverlay(&Frame(), D, "dwg", "plan.dwg", 1), 0);
  std::ofstream(Root + "/cut.dxf") << "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n1\n";
  EXPECT_EQ(loadDxfOverlay(&Frame(), D, "dxf", Root + "/cut.dxf", 1), 0);
  EXPECT_EQ(Messages,
            (Lines{"ERROR: file plan.dwg is invalid type.", "DXF file read UNSUCCESSFUL."}));
}

TEST_F(ProjectCommandsTest, CloseSavesAModifiedProjectToItsOwnPath) {
  NewProjectFromDrawing();
  CPluvexDoc &D = Doc();
  const std::string Path = Root + "/work/mine.pvx";
  D.m_projectPathName = Path;
  D.m_projectFileName = "mine.pvx";
  D.SetModifiedFlag(true);
  Messages.clear();
  Answers = {afx::IDYES};
  EXPECT_TRUE(win::ChooseMenuCommand(Frame().m_hWnd, 32805));
  EXPECT_EQ(Messages.front(), "Save file mine.pvx ?");
  EXPECT_TRUE(fs::exists(Path));
  EXPECT_FALSE(fs::exists(fs::current_path() / "mine.pvx"));
  EXPECT_FALSE(D.IsModified());
  EXPECT_TRUE(D.m_colLineLX1.empty()) << "the map is no longer drawn";
  EXPECT_TRUE(D.m_pDxfLines.x1.empty());
}

} // namespace

namespace {

TEST_F(ProjectCommandsTest, TransportAnalysisRefusesAConstantCellInAnExtractionWell) {
  NewProjectFromDrawing();
  CPluvexDoc &D = Doc();
  CWellRecord &Well = D.m_wellList.emplace_back();
  Well.name = "Well 1";
  // Both in cell (4, 2) of the 10 x 3 grid over 0 .. 1000 x 0 .. 450.
  Well.x = 350;
  Well.y = 225;
  Well.rate = 100;
  D.m_transportOption = 1;
  D.m_boundaryConc[0].X = {320};
  D.m_boundaryConc[0].Y = {200};
  Messages.clear();
  Frame().openAnalysisDialog(3); // no dialog opens
  EXPECT_EQ(Messages, Lines{"Constant concentration boundary condition cell overlaps a river or "
                            "lake or extraction well at (col,row) = (4,2)\r\n\r\nYou cannot do a "
                            "transport analysis until you eliminate the overlap."});
}

} // namespace
