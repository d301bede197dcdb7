// The site program in process under the headless display, as a user drives
// it: start-up on a new project (every command that needs a grid grayed),
// and on the example project: the site map drawn, the flow analysis run
// through its menu command, Plot Flow Results enabled only while HEAD.PLT
// is the analysis's own, the plot starting the engine, the map printed and
// copied, and the close questions.
#include "app/shell/frame/MainFrame.h"
#include "app/shell/frame/PluvexApp.h"
#include "app/shell/frame/PluvexView.h"

#include "app/analysis/FlowDialog.h"
#include "app/analysis/FlowResultsDlg.h"
#include "app/analysis/TransportDialog.h"
#include "app/analysis/TransportResultStamps.h"
#include "app/analysis/tests/AnalysisTestSupport.h"
#include "app/document/PluvexDoc.h"
#include "app/document/ServiceCensus.h"
#include "app/document/dialogs/WelcomeDlg.h"
#include "app/document/tests/DocTestSupport.h"
#include "app/document/tests/ProjectFileBuilder.h"
#include "app/sitemap/ViewMapping.h"

#include "platform/afx/BitmapButton.h"
#include "platform/afx/MessageBox.h"
#include "platform/afx/RecentFileList.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Png.h"
#include "platform/gdi/Recording.h"
#include "platform/os/NumberText.h"
#include "platform/os/Os.h"
#include "platform/print/Print.h"
#include "platform/profile/Profile.h"
#include "platform/win/Clipboard.h"
#include "platform/win/CommonControls.h"
#include "platform/win/Menu.h"
#include "platform/win/PrintDialogs.h"
#include "platform/win/TestDriver.h"

#include "testsupport/TestSupport.h"

#include "SiteProgramTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <set>

namespace {

namespace fs = std::filesystem;
using win::testing::Driver;

class SiteApplicationTest : public SiteProgramTest {
protected:
  SiteApplicationTest() : SiteProgramTest("site-app") {}

  // The enabled state the idle update gives a command.
  bool Enabled(unsigned Id) {
    afx::CCmdUI State(Id);
    App->mainFrame()->OnCmdMsg(Id, &State);
    return State.m_enabled.value_or(true);
  }
};

TEST_F(SiteApplicationTest, WithoutAGridEveryGridCommandIsGrayed) {
  ASSERT_TRUE(Start({}));
  CMainFrame &Frame = *App->mainFrame();
  EXPECT_EQ(Frame.GetWindowText(), "Plumora Program");
  EXPECT_EQ(win::GetWindowTextString(Frame.m_wndToolBar.m_hWnd), "Standard");
  EXPECT_EQ(win::GetWindowTextString(Frame.m_wndZoomBar.m_hWnd), "Zoom");
  EXPECT_EQ(Frame.m_wndZoomBar.GetToolTip(ID_RESET_ZOOM), "Reset grid size");
  for (unsigned Id : GridCommands)
    EXPECT_FALSE(Enabled(Id)) << Id;
  for (unsigned Id : {32805u, 32911u, 32803u, 32895u, 32899u, 32868u, 57607u, 33017u})
    EXPECT_FALSE(Enabled(Id)) << Id;
  // No transport results yet.
  for (unsigned Id : {ID_PLOT_PLUME_CONCS, ID_MENU_PLOT_MASS_RESULTS, ID_CONC_VS_TIME})
    EXPECT_FALSE(Enabled(Id)) << Id;
  win::PumpPending();
  EXPECT_FALSE(Frame.m_wndToolBar.IsButtonEnabled(ID_EDIT_COPY));
  EXPECT_FALSE(Frame.SendCommand(ID_ANALYZE_FLOW));
}

TEST_F(SiteApplicationTest, ExampleProjectRunsFlowAndPlotsItsResults) {
  ASSERT_TRUE(Start({Site + "/site1.pvx"}));
  CMainFrame &Frame = *App->mainFrame();
  CPluvexDoc &Doc = *App->document();
  ASSERT_FALSE(Doc.m_colLineLX1.empty());
  EXPECT_TRUE(Enabled(ID_EDIT_COPY));
  EXPECT_TRUE(Enabled(ID_ANALYZE_FLOW));

  // The flow analysis through its menu command.
  fs::remove(Site + "/HEAD.PLT");
  EXPECT_FALSE(Enabled(ID_PLOT_FLOW_RESULTS));
  Answers = {afx::IDNO}; // do not save the project after the analysis
  Session.OnModal([](Driver &D) {
    EXPECT_EQ(D.Caption(), "Analyse");
    D.Click(IDC_START_ANALYSIS);
    D.Click(win::IDOK);
  });
  EXPECT_TRUE(win::ChooseMenuCommand(Frame.m_hWnd, ID_ANALYZE_FLOW));
  EXPECT_TRUE(fs::exists(Site + "/HEAD.PLT"));
  EXPECT_TRUE(Enabled(ID_PLOT_FLOW_RESULTS));

  // The map after the run: grid lines in the grid colour.
  win::PumpPending();
  Driver Main(Frame.m_hWnd);
  Main.Screenshot("pluvex-site1");
  win::POINT Origin;
  auto Pixels = win::GetWindowSurface(App->view()->m_hWnd, &Origin);
  win::RECT Client;
  App->view()->GetClientRect(&Client);
  int GridPixels = 0;
  for (int Y = 0; Y < Client.bottom; ++Y)
    for (int X = 0; X < Client.right; ++X)
      GridPixels += Pixels->Pixel(Origin.x + X, Origin.y + Y) == Doc.m_colorGrid;
  EXPECT_GT(GridPixels, 1000);

  // Plot Flow Results starts the engine on the line-contour plot.
  analysistest::RecordedEngine Engine(Root);
  Session.OnModal([](Driver &D) {
    D.Click(IDC_PLOT_LINE_CONTOURS);
    D.Click(win::IDCANCEL);
  });
  EXPECT_TRUE(Frame.SendCommand(ID_PLOT_FLOW_RESULTS));
  ASSERT_EQ(Engine.Starts.size(), 1u);
  ASSERT_EQ(Engine.Starts[0].Argv.size(), 4u);
  EXPECT_EQ(Engine.Starts[0].Argv[0], Engine.Executable);
  EXPECT_EQ(Engine.Starts[0].Argv[2], "-p");

  // A deleted result file disables the command.
  fs::remove(Site + "/HEAD.PLT");
  EXPECT_FALSE(Enabled(ID_PLOT_FLOW_RESULTS));
}

TEST_F(SiteApplicationTest, MapPrintsAndCopies) {
  ASSERT_TRUE(Start({Site + "/site1.pvx"}));
  print::ClearFinishedJobs();
  // The printer prints to a file: its name is asked for, and the map is
  // written there.
  DialogChoices = {Root + "/map.pdf"};
  EXPECT_TRUE(App->view()->OnFilePrint(true));
  ASSERT_EQ(print::FinishedJobs().size(), 1u);
  EXPECT_EQ(print::FinishedJobs()[0].Output, Root + "/map.pdf");
  EXPECT_EQ(print::FinishedJobs()[0].Pages.size(), 1u);
  EXPECT_FALSE(print::FinishedJobs()[0].Pages[0].Calls.empty());
  EXPECT_EQ(testsupport::ReadFile(Root + "/map.pdf").substr(0, 5), "%PDF-");
  // No file name, no print.
  EXPECT_FALSE(App->view()->OnFilePrint(true));
  EXPECT_EQ(print::FinishedJobs().size(), 1u);
  // File > Print offers printing to a file.
  bool Offered = false;
  Session.OnModal([&](Driver &D) {
    Offered = win::IsWindowVisible(win::GetDlgItem(D.Window(), win::IDC_PRINT_TO_FILE));
    D.Click(win::IDC_PRINT_TO_FILE);
    D.Click(win::IDOK);
  });
  DialogChoices = {Root + "/map2.pdf"};
  EXPECT_TRUE(win::ChooseMenuCommand(App->mainFrame()->m_hWnd, afx::ID_FILE_PRINT));
  EXPECT_TRUE(Offered);
  EXPECT_TRUE(fs::exists(Root + "/map2.pdf"));

  EXPECT_TRUE(App->mainFrame()->SendCommand(ID_EDIT_COPY));
  ASSERT_TRUE(win::OpenClipboard({}));
  EXPECT_TRUE(win::IsClipboardFormatAvailable(win::CF_BITMAP));
  win::CloseClipboard();
}

// A binary PPM (P6) file as a surface; none when it cannot be read. The
// header may hold comments.
std::optional<gdi::Surface> ReadPpm(const std::string &Path) {
  std::ifstream In(Path, std::ios::binary);
  auto Token = [&In] {
    std::string Word;
    while (In >> Word && Word[0] == '#')
      In.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    return Word;
  };
  const std::string Magic = Token();
  const int Width = std::atoi(Token().c_str()), Height = std::atoi(Token().c_str());
  const int Max = std::atoi(Token().c_str());
  In.get();
  if (Magic != "P6" || Max != 255 || !gdi::Surface::SizeAllowed(Width, Height))
    return std::nullopt;
  gdi::Surface Picture(Width, Height);
  std::vector<unsigned char> Row(static_cast<size_t>(Width) * 3);
  for (int Y = 0; Y < Height; ++Y) {
    In.read(reinterpret_cast<char *>(Row.data()), static_cast<std::streamsize>(Row.size()));
    for (int X = 0; X < Width; ++X)
      Picture.SetPixel(X, Y, gdi::RGB(Row[3 * X], Row[3 * X + 1], Row[3 * X + 2]));
  }
  return In ? std::optional<gdi::Surface>(std::move(Picture)) : std::nullopt;
}

// The columns (Vertical) or rows in which at least Length pixels pass Ink.
std::vector<int> LinesOf(const gdi::Surface &P, bool Vertical, int Length,
                         const std::function<bool(gdi::COLORREF)> &Ink) {
  std::vector<int> Lines;
  const int Across = Vertical ? P.Width() : P.Height();
  const int Along = Vertical ? P.Height() : P.Width();
  for (int I = 0; I < Across; ++I) {
    int Count = 0;
    for (int J = 0; J < Along; ++J)
      Count += Ink(Vertical ? P.Pixel(I, J) : P.Pixel(J, I));
    if (Count >= Length)
      Lines.push_back(I);
  }
  return Lines;
}

// The printed page rendered at the window's scale shows what the window
// shows: the same grid lines at the same places, and ink (lines, labels,
// titles, marks) in the same parts of the picture.
TEST_F(SiteApplicationTest, PrintedMapPageShowsTheMapAsTheWindowDoes) {
  ASSERT_TRUE(Start({Site + "/site1.pvx"}));
  const CPluvexDoc &Doc = *App->document();
  win::PumpPending();
  win::RECT Client;
  App->view()->GetClientRect(&Client);
  win::POINT Origin;
  auto Window = win::GetWindowSurface(App->view()->m_hWnd, &Origin);
  ASSERT_TRUE(Window);
  gdi::Surface Screen(Client.right, Client.bottom);
  for (int Y = 0; Y < Client.bottom; ++Y)
    for (int X = 0; X < Client.right; ++X)
      Screen.SetPixel(X, Y, Window->Pixel(Origin.x + X, Origin.y + Y));

  DialogChoices = {Root + "/map.pdf"};
  ASSERT_TRUE(App->view()->OnFilePrint(true));
  // The File Printer: 600 dots an inch, a printable area of 4800 x 6300
  // dots 150 dots inside the paper. Rendered so that one pixel of the page
  // is one of the window.
  const double Scale = std::min(4800.0 / Client.right, 6300.0 / Client.bottom);
  char Dpi[32];
  std::snprintf(Dpi, sizeof Dpi, "%.6f", 600.0 / Scale);
  const std::optional<int> Status =
      os::RunProcess({"pdftoppm", "-r", Dpi, "-singlefile", Root + "/map.pdf", Root + "/page"});
  ASSERT_TRUE(Status && *Status == 0) << "pdftoppm (poppler-utils) must be installed";
  const std::optional<gdi::Surface> Rendered = ReadPpm(Root + "/page.ppm");
  ASSERT_TRUE(Rendered);
  // The window's area on the rendered page: its centre on the centre of
  // the printable area.
  const int Left = static_cast<int>(std::lround((150 + 2400) / Scale)) - Client.right / 2;
  const int Top = static_cast<int>(std::lround((150 + 3150) / Scale)) - Client.bottom / 2;
  gdi::Surface Page(Client.right, Client.bottom, gdi::RGB(255, 255, 255));
  for (int Y = 0; Y < Client.bottom; ++Y)
    for (int X = 0; X < Client.right; ++X)
      if (X + Left >= 0 && X + Left < Rendered->Width() && Y + Top >= 0 &&
          Y + Top < Rendered->Height())
        Page.SetPixel(X, Y, Rendered->Pixel(X + Left, Y + Top));
  std::string Error;
  if (const char *Build = std::getenv("ZYN_BUILD_DIR")) {
    fs::create_directories(fs::path(Build) / "screenshots");
    gdi::SavePng(Screen, std::string(Build) + "/screenshots/pluvex-print-window.png", &Error);
    gdi::SavePng(Page, std::string(Build) + "/screenshots/pluvex-print-page.png", &Error);
  }

  // The grid's lines: in the grid colour on the screen; on paper as wide
  // as a window pixel at the map's scale, so a plain red at the window's
  // scale (a line split over two pixels still half red), not the faint
  // trace of a line one dot wide.
  const gdi::COLORREF Grid = Doc.m_colorGrid;
  auto OnScreen = [Grid](gdi::COLORREF C) { return C == Grid; };
  auto OnPaper = [](gdi::COLORREF C) {
    const int R = gdi::GetRValue(C), G = gdi::GetGValue(C), B = gdi::GetBValue(C);
    return R - G > 40 && std::abs(G - B) < 12;
  };
  for (const bool Vertical : {true, false}) {
    const int Length = (Vertical ? Client.bottom : Client.right) / 3;
    const std::vector<int> Expected = LinesOf(Screen, Vertical, Length, OnScreen);
    const std::vector<int> Printed = LinesOf(Page, Vertical, Length, OnPaper);
    EXPECT_GE(Expected.size(), 15u);
    // Each line of one picture within 2 pixels of one of the other.
    auto Unmatched = [](const std::vector<int> &Lines, const std::vector<int> &Others) {
      std::vector<int> Alone;
      for (const int Line : Lines)
        if (std::none_of(Others.begin(), Others.end(),
                         [Line](int Other) { return std::abs(Other - Line) <= 2; }))
          Alone.push_back(Line);
      return Alone;
    };
    EXPECT_EQ(Unmatched(Expected, Printed), std::vector<int>{})
        << (Vertical ? "columns" : "rows") << " of the window's grid missing on the page";
    // The page's wider lines show past the marks drawn over them: a line
    // of the page needs only half its length on the screen.
    const std::vector<int> Shown = LinesOf(Screen, Vertical, Length / 2, OnScreen);
    EXPECT_EQ(Unmatched(Printed, Shown), std::vector<int>{})
        << (Vertical ? "columns" : "rows") << " on the page that the window does not show";
  }

  // Coarsely, block by block of 16 x 16 pixels: ink in the same blocks.
  // The page's lines are wider than a window pixel (they must show at
  // coarser resolutions too), so a page line may reach into the block next
  // to the one its window line lies in: ink on the page counts as placed
  // when the window has ink in that block or one beside it.
  constexpr int Block = 16;
  const int Columns = Client.right / Block, Rows = Client.bottom / Block;
  std::vector<char> ScreenInk(size_t(Columns) * Rows, 0), PageInk(ScreenInk.size(), 0);
  for (int R = 0; R < Rows; ++R)
    for (int Col = 0; Col < Columns; ++Col)
      for (int Y = R * Block; Y < (R + 1) * Block; ++Y)
        for (int X = Col * Block; X < (Col + 1) * Block; ++X) {
          const size_t At = size_t(R) * Columns + Col;
          ScreenInk[At] = ScreenInk[At] || Screen.Pixel(X, Y) != Doc.m_colorBackground;
          const gdi::COLORREF C = Page.Pixel(X, Y);
          PageInk[At] = PageInk[At] ||
                        std::min({gdi::GetRValue(C), gdi::GetGValue(C), gdi::GetBValue(C)}) < 235;
        }
  auto ScreenInkNear = [&](int R, int Col) {
    for (int DR = -1; DR <= 1; ++DR)
      for (int DC = -1; DC <= 1; ++DC)
        if (R + DR >= 0 && R + DR < Rows && Col + DC >= 0 && Col + DC < Columns &&
            ScreenInk[size_t(R + DR) * Columns + Col + DC])
          return true;
    return false;
  };
  int Missing = 0, Misplaced = 0;
  for (int R = 0; R < Rows; ++R)
    for (int Col = 0; Col < Columns; ++Col) {
      const size_t At = size_t(R) * Columns + Col;
      Missing += ScreenInk[At] && !PageInk[At];
      Misplaced += PageInk[At] && !ScreenInkNear(R, Col);
    }
  const int Blocks = Rows * Columns;
  EXPECT_LT(Missing, Blocks / 50) << Missing << " of " << Blocks << " blocks without ink on paper";
  EXPECT_LT(Misplaced, Blocks / 50)
      << Misplaced << " of " << Blocks << " blocks with ink on paper only";
}

// The number of runs of neighbouring positions.
int RunsOf(const std::vector<int> &Positions) {
  int Runs = 0;
  for (size_t I = 0; I < Positions.size(); ++I)
    Runs += I == 0 || Positions[I] != Positions[I - 1] + 1;
  return Runs;
}

// The number of connected parts (neighbours diagonal too) of the pixels
// that pass Ink.
int PartsOf(const gdi::Surface &P, const std::function<bool(gdi::COLORREF)> &Ink) {
  std::vector<char> Seen(static_cast<size_t>(P.Width()) * P.Height(), 0);
  int Parts = 0;
  std::vector<std::pair<int, int>> Stack;
  for (int Y = 0; Y < P.Height(); ++Y)
    for (int X = 0; X < P.Width(); ++X) {
      if (Seen[size_t(Y) * P.Width() + X] || !Ink(P.Pixel(X, Y)))
        continue;
      ++Parts;
      Stack = {{X, Y}};
      Seen[size_t(Y) * P.Width() + X] = 1;
      while (!Stack.empty()) {
        const auto [CX, CY] = Stack.back();
        Stack.pop_back();
        for (int DY = -1; DY <= 1; ++DY)
          for (int DX = -1; DX <= 1; ++DX) {
            const int NX = CX + DX, NY = CY + DY;
            if (NX < 0 || NY < 0 || NX >= P.Width() || NY >= P.Height() ||
                Seen[size_t(NY) * P.Width() + NX] || !Ink(P.Pixel(NX, NY)))
              continue;
            Seen[size_t(NY) * P.Width() + NX] = 1;
            Stack.push_back({NX, NY});
          }
      }
    }
  return Parts;
}

// The map printed to a file and the page rendered again at coarser
// resolutions, as a draft printer or a PDF viewer at 100 % does it
// (Ghostscript picks the page picture's pixels, it does not average
// them): every grid line is still there and each plume line is still one
// unbroken line, as on the page rendered at the printer's resolution.
TEST_F(SiteApplicationTest, PrintedLinesShowAtEveryResolution) {
  ASSERT_TRUE(Start({Site + "/site1.pvx"}));
  CPluvexDoc &Doc = *App->document();
  Doc.m_speciesColor[0] = gdi::RGB(0, 160, 0); // the plume lines in a colour of their own
  DialogChoices = {Root + "/map.pdf"};
  ASSERT_TRUE(App->view()->OnFilePrint(true));
  auto Grid = [](gdi::COLORREF C) {
    return gdi::GetRValue(C) > 100 && gdi::GetGValue(C) < 60 && gdi::GetBValue(C) < 60;
  };
  auto Plume = [](gdi::COLORREF C) {
    return gdi::GetGValue(C) > 100 && gdi::GetRValue(C) < 80 && gdi::GetBValue(C) < 80;
  };
  struct Counts {
    int Columns, Rows, PlumeLines;
  };
  auto CountsAt = [&](int Dpi) -> std::optional<Counts> {
    const std::string Page = Root + "/page" + std::to_string(Dpi) + ".ppm";
    const std::optional<int> Status =
        os::RunProcess({"gs", "-q", "-dSAFER", "-dNOPAUSE", "-dBATCH", "-sDEVICE=ppmraw",
                        "-r" + std::to_string(Dpi), "-sOutputFile=" + Page, Root + "/map.pdf"});
    EXPECT_TRUE(Status && *Status == 0) << "gs (Ghostscript) must be installed";
    const std::optional<gdi::Surface> P = ReadPpm(Page);
    if (!P)
      return std::nullopt;
    if (const char *Build = std::getenv("ZYN_BUILD_DIR")) {
      std::string Error;
      gdi::SavePng(
          *P, std::string(Build) + "/screenshots/pluvex-print-" + std::to_string(Dpi) + "dpi.png",
          &Error);
    }
    return Counts{RunsOf(LinesOf(*P, true, P->Height() / 5, Grid)),
                  RunsOf(LinesOf(*P, false, P->Width() / 5, Grid)), PartsOf(*P, Plume)};
  };
  const std::optional<Counts> Fine = CountsAt(600);
  ASSERT_TRUE(Fine);
  EXPECT_GE(Fine->Columns, static_cast<int>(Doc.m_colLineX1.size()));
  EXPECT_GE(Fine->Rows, static_cast<int>(Doc.m_rowLineY1.size()));
  EXPECT_GE(Fine->PlumeLines, 3); // the left, centre and right lines
  for (const int Dpi : {150, 72}) {
    SCOPED_TRACE(std::to_string(Dpi) + " dpi");
    const std::optional<Counts> Coarse = CountsAt(Dpi);
    ASSERT_TRUE(Coarse);
    EXPECT_EQ(Coarse->Columns, Fine->Columns);
    EXPECT_EQ(Coarse->Rows, Fine->Rows);
    // Lines close to each other may touch at a coarse resolution; none may
    // break into pieces.
    EXPECT_LE(Coarse->PlumeLines, Fine->PlumeLines);
  }
}

// The example project changed, saved and opened again with File > Open, as
// a project file that holds the change.
class BadInputTest : public SiteApplicationTest {
protected:
  void SetUp() override {
    SiteApplicationTest::SetUp();
    Original = Site + "/site1.pvx";
    Changed = Site + "/changed.pvx";
    ASSERT_TRUE(Start({Original}));
  }
  // A change the project file cannot hold (a value that is not finite,
  // which saving refuses) is made in the open project after the rest has
  // gone through the file: the analyses refuse it all the same.
  void Reopen(const std::function<void(CPluvexDoc &)> &Change) {
    ASSERT_TRUE(App->document()->OnOpenDocument(Original));
    Change(*App->document());
    if (!ReopenAsChanged(false)) {
      Reopen([](CPluvexDoc &) {});
      Change(*App->document());
    }
  }
  // The project as it is now, saved and opened; FALSE when the save or the
  // open was refused and MustOpen is FALSE.
  bool ReopenAsChanged(bool MustOpen = true) {
    CPluvexDoc &Doc = *App->document();
    const size_t BeforeSave = Messages.size();
    const bool Saved = Doc.OnSaveDocument(Changed);
    if (!MustOpen && !Saved && Messages.size() == BeforeSave + 1 &&
        Messages.back().find("not a finite number") != std::string::npos) {
      Messages.pop_back();
      return false;
    }
    EXPECT_TRUE(Saved);
    Answers = {afx::IDNO};
    DialogChoices = {Changed};
    const size_t Shown = Messages.size();
    EXPECT_TRUE(win::ChooseMenuCommand(App->mainFrame()->m_hWnd, afx::ID_FILE_OPEN));
    // A refused file: what it holds, then that the open failed.
    if (!MustOpen && Messages.size() > Shown && Messages.back() == "Failed to open document.") {
      Messages.resize(Shown);
      return false;
    }
    EXPECT_EQ(Doc.m_projectPathName, Changed);
    return Doc.m_projectPathName == Changed;
  }
  // Runs an analysis dialog's Start button (Start), then closes it (Close);
  // the lines of its log (Log) afterwards. No question is answered Yes. The
  // command is chosen from the menu; the plume palette's Calculate button
  // is pressed.
  std::vector<std::string> Analyse(unsigned Command, int Start, int Log, int Close) {
    Answers = {afx::IDNO, afx::IDNO, afx::IDNO};
    std::vector<std::string> Lines;
    Session.OnModal([&](Driver &D) {
      D.Click(Start);
      Lines = D.Entries(Log);
      D.Click(Close);
    });
    if (Command == ID_CALCULATE_PLUME)
      EXPECT_TRUE(App->mainFrame()->SendCommand(Command));
    else
      EXPECT_TRUE(win::ChooseMenuCommand(App->mainFrame()->m_hWnd, Command)) << Command;
    return Lines;
  }
  std::vector<std::string> AnalyseFlow(unsigned Command = ID_ANALYZE_FLOW) {
    return Analyse(Command, IDC_START_ANALYSIS, IDC_ANALYSIS_LOG, win::IDOK);
  }
  // The last message shown begins with Start.
  void ExpectLastMessage(const std::string &Start) {
    ASSERT_FALSE(Messages.empty());
    EXPECT_EQ(Messages.back().substr(0, Start.size()), Start) << Messages.back();
  }
  void ExpectNoFiles(const std::vector<std::string> &Files) {
    for (const std::string &File : Files)
      EXPECT_FALSE(fs::exists(Site + "/" + File)) << File;
  }
  static void RemoveFiles(const std::string &Folder, const std::vector<std::string> &Files) {
    for (const std::string &File : Files)
      fs::remove(Folder + "/" + File);
  }

  std::string Original, Changed;
};

// Column line 5 moved next to line 4 (both of its ends).
void NarrowColumn(CPluvexDoc &Doc, double Width) {
  Doc.m_colLineX1[5] = Doc.m_colLineX2[5] = Doc.m_colLineX1[4] + Width;
}

constexpr const char *TerminatedByError = "***** Analysis TERMINATED due to ERROR ******";

bool Has(const std::vector<std::string> &Lines, const std::string &Line) {
  return std::find(Lines.begin(), Lines.end(), Line) != Lines.end();
}

// Inputs that are no numbers or would give results no number can hold,
// held by the project file: the flow analysis refuses each with a message
// naming the value, writes no result file and leaves the flow results not
// current.
TEST_F(BadInputTest, FlowAnalysisRefusesInputsWithoutNumberResults) {
  const std::vector<std::string> ResultFiles = {"HEAD.PLT", "FL_OUT/HEAD.DAT", "FL_OUT/RATEVEL.DAT",
                                                "FL_OUT/RATEGRID.DAT"};
  struct Case {
    const char *What;
    std::function<void(CPluvexDoc &)> Change;
    const char *Message; // the start of the message
  };
  const Case Cases[] = {
      {"K = inf", [](CPluvexDoc &D) { D.m_hydraulicConductivity = INFINITY; },
       "ERROR in FLOW analysis inputs:\r\n\r\nThe hydraulic conductivity is inf: the analysis "
       "takes numbers no larger than 1e+30 only."},
      {"K = 1e300", [](CPluvexDoc &D) { D.m_hydraulicConductivity = 1e300; },
       "ERROR in FLOW analysis inputs:\r\n\r\nThe hydraulic conductivity is 1e+300: the "
       "analysis takes numbers no larger than 1e+30 only."},
      {"gradient 1e30", [](CPluvexDoc &D) { D.m_gradient = 1e30; },
       "ERROR in FLOW calculation:\r\n\r\nThe analysis gave the "},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.What);
    Reopen(C.Change);
    RemoveFiles(Site, ResultFiles);
    Messages.clear();
    const std::vector<std::string> Log = AnalyseFlow();
    ExpectLastMessage(C.Message);
    EXPECT_TRUE(Has(Log, TerminatedByError)) << testing::PrintToString(Log);
    ExpectNoFiles(ResultFiles);
    EXPECT_EQ(App->document()->m_needRepaint, 0);
  }
}

// A project file whose wells lie in one cell (the dialog and a click keep
// a cell to one well; a file may hold two): the flow analysis refuses it
// with a message naming both wells and the cell, and writes no result.
TEST_F(BadInputTest, FlowAnalysisRefusesTwoWellsInOneCell) {
  const std::vector<std::string> ResultFiles = {"HEAD.PLT", "FL_OUT/HEAD.DAT"};
  std::string First, Second;
  int Row = 0, Col = 0;
  Reopen([&](CPluvexDoc &D) {
    ASSERT_GE(D.m_wellList.size(), 2u);
    CWellRecord &A = D.m_wellList.front(), &B = *std::next(D.m_wellList.begin());
    // The second well a tenth of a cell beside the first.
    B.x = A.x + static_cast<float>((D.m_colLineX1[size_t(A.col)] - A.x) / 10);
    B.y = A.y;
    First = A.name, Second = B.name;
    Row = A.row, Col = A.col;
  });
  RemoveFiles(Site, ResultFiles);
  Messages.clear();
  const std::vector<std::string> Log = AnalyseFlow();
  ExpectLastMessage("ERROR in FLOW analysis inputs:\r\n\r\n" + First + " and " + Second +
                    " lie in one cell (row " + std::to_string(Row) + ", column " +
                    std::to_string(Col) + ").\r\n\r\nA cell holds one well: move one of them.");
  EXPECT_TRUE(Has(Log, TerminatedByError)) << testing::PrintToString(Log);
  ExpectNoFiles(ResultFiles);
  EXPECT_EQ(App->document()->m_needRepaint, 0);
}

// A project whose grid has two equal column lines: File > Open says the
// open failed; the project open stays. One whose cells are 1e-9 wide opens
// and analyses.
TEST_F(BadInputTest, GridLinesThatDoNotAscendAreNotOpened) {
  CPluvexDoc &Doc = *App->document();
  NarrowColumn(Doc, 0);
  const std::string Equal = Site + "/equal.pvx";
  ASSERT_TRUE(Doc.OnSaveDocument(Equal));
  ASSERT_TRUE(Doc.OnOpenDocument(Original));
  Messages.clear();
  Answers = {afx::IDNO};
  DialogChoices = {Equal};
  EXPECT_TRUE(win::ChooseMenuCommand(App->mainFrame()->m_hWnd, afx::ID_FILE_OPEN));
  ASSERT_EQ(Messages.size(), 2u) << testing::PrintToString(Messages);
  EXPECT_NE(Messages[0].find("column line 6 at"), std::string::npos) << Messages[0];
  EXPECT_EQ(Messages[1], "Failed to open document.");
  EXPECT_EQ(Doc.m_projectPathName, Original);

  Reopen([](CPluvexDoc &D) { NarrowColumn(D, 1e-9); });
  EXPECT_FALSE(Has(AnalyseFlow(), TerminatedByError));
  EXPECT_EQ(Doc.m_needRepaint, 1);
}

// A project file that holds a value that is not finite (a monitor point's
// coordinate, a well's rate, a plume line's concentration, the reference head, the
// conductivity): saving such a project is refused, and a file that holds
// one (put in place of a value saved there) is refused by File > Open,
// which says the open failed; the project open stays, whole.
TEST_F(BadInputTest, ProjectFilesWithValuesThatAreNotFiniteAreNotOpened) {
  struct Case {
    const char *What;
    bool Single; // held as a float
    double Bad;
    std::function<void(CPluvexDoc &, double)> Set;
    // The part and field the refusal names.
    std::function<std::string(CPluvexDoc &)> Named;
  };
  const Case Cases[] = {
      {"monitor point x NaN", true, NAN,
       [](CPluvexDoc &D, double V) { D.m_pointList.front().x = static_cast<float>(V); },
       [](CPluvexDoc &D) { return "monitor point '" + D.m_pointList.front().name + "' (X)"; }},
      {"monitor point y inf", true, INFINITY,
       [](CPluvexDoc &D, double V) { D.m_pointList.front().y = static_cast<float>(V); },
       [](CPluvexDoc &D) { return "monitor point '" + D.m_pointList.front().name + "' (Y)"; }},
      {"well x NaN", true, NAN,
       [](CPluvexDoc &D, double V) { D.m_wellList.back().x = static_cast<float>(V); },
       [](CPluvexDoc &D) { return "well '" + D.m_wellList.back().name + "' (X)"; }},
      {"well rate NaN", true, NAN,
       [](CPluvexDoc &D, double V) { D.m_wellList.front().rate = static_cast<float>(V); },
       [](CPluvexDoc &D) { return "well '" + D.m_wellList.front().name + "' (rate)"; }},
      {"plume line concentration inf", false, INFINITY,
       [](CPluvexDoc &D, double V) {
         findPlumeLine(D, FeatureCenterPlume, 1)->pointConc.at(0) = V;
       },
       [](CPluvexDoc &D) {
         return "feature '" + findPlumeLine(D, FeatureCenterPlume, 1)->name + "'";
       }},
      {"reference head -inf", false, -INFINITY, [](CPluvexDoc &D, double V) { D.m_refHead = V; },
       [](CPluvexDoc &) -> std::string {
         return "the regional flow and no-flow boundary (reference head)";
       }},
      {"conductivity NaN", false, NAN,
       [](CPluvexDoc &D, double V) { D.m_hydraulicConductivity = V; },
       [](CPluvexDoc &) -> std::string {
         return "the aquifer and units (hydraulic conductivity)";
       }},
  };
  // A value no other of the example's shares, found in the file saved.
  const double Marker = 1234.5678;
  CPluvexDoc &Doc = *App->document();
  ASSERT_FALSE(Doc.m_pointList.empty());
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.What);
    ASSERT_TRUE(Doc.OnOpenDocument(Original));
    C.Set(Doc, C.Bad);
    Messages.clear();
    EXPECT_FALSE(Doc.OnSaveDocument(Changed));
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_NE(Messages[0].find("not a finite number"), std::string::npos) << Messages[0];
    C.Set(Doc, Marker);
    ASSERT_TRUE(Doc.OnSaveDocument(Changed));
    std::string Bytes = testsupport::ReadFile(Changed);
    char Want[8], Put[8];
    const size_t Size = C.Single ? 4 : 8;
    if (C.Single) {
      const float M = static_cast<float>(Marker), B = static_cast<float>(C.Bad);
      std::memcpy(Want, &M, 4);
      std::memcpy(Put, &B, 4);
    } else {
      std::memcpy(Want, &Marker, 8);
      std::memcpy(Put, &C.Bad, 8);
    }
    const size_t At = Bytes.find(std::string(Want, Size));
    ASSERT_NE(At, std::string::npos);
    ASSERT_EQ(Bytes.find(std::string(Want, Size), At + 1), std::string::npos);
    Bytes.replace(At, Size, std::string(Put, Size));
    testsupport::WriteFile(Changed, Bytes);
    ASSERT_TRUE(Doc.OnOpenDocument(Original));
    const float PointX = Doc.m_pointList.front().x;
    Messages.clear();
    Answers = {afx::IDNO};
    DialogChoices = {Changed};
    EXPECT_TRUE(win::ChooseMenuCommand(App->mainFrame()->m_hWnd, afx::ID_FILE_OPEN));
    // The message names the value refused, its field and where it lies.
    ASSERT_EQ(Messages.size(), 2u) << testing::PrintToString(Messages);
    EXPECT_EQ(Messages[0], "The project cannot be opened: project file '" + Changed +
                               "': a value of " + C.Named(Doc) + " at byte " + std::to_string(At) +
                               " is " + os::RoundTripText(C.Bad) + ", not a finite number.");
    EXPECT_EQ(Messages[1], "Failed to open document.");
    EXPECT_EQ(Doc.m_projectPathName, Original);
    EXPECT_EQ(Doc.m_pointList.front().x, PointX);
  }
}

// A grid extent the grid dialog refuses (beyond the numbers its fields
// hold): Save refuses it with a word and keeps the file, and a project
// file that holds one is not opened; the project open stays as it was.
TEST_F(BadInputTest, ProjectFilesWithGridExtentsTheGridDialogRefusesAreNotOpened) {
  struct Case {
    const char *What;
    double CPluvexDoc::*Extent;
    double Bad;
  };
  const Case Cases[] = {
      {"stop x 1e300", &CPluvexDoc::m_gridStopX, 1e300},
      {"start y -1e300", &CPluvexDoc::m_gridStartY, -1e300},
      {"stop y beyond single precision", &CPluvexDoc::m_gridStopY, 3.5e38},
  };
  // A value no other of the example's shares, found in the file saved.
  const double Marker = 1234.5678;
  CPluvexDoc &Doc = *App->document();
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.What);
    ASSERT_TRUE(Doc.OnOpenDocument(Original));
    const double Kept = Doc.*C.Extent;
    Doc.*C.Extent = C.Bad;
    Messages.clear();
    const std::string Before = testsupport::ReadFile(Original);
    EXPECT_FALSE(Doc.OnSaveDocument(Original));
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_NE(Messages[0].find("is none the grid dialog takes"), std::string::npos) << Messages[0];
    EXPECT_EQ(testsupport::ReadFile(Original), Before);

    // The file holds the value as an older writer let it through.
    Doc.*C.Extent = Marker;
    ASSERT_TRUE(Doc.OnSaveDocument(Changed));
    std::string Bytes = testsupport::ReadFile(Changed);
    char Want[8], Put[8];
    std::memcpy(Want, &Marker, 8);
    std::memcpy(Put, &C.Bad, 8);
    const size_t At = Bytes.find(std::string(Want, 8));
    ASSERT_NE(At, std::string::npos);
    ASSERT_EQ(Bytes.find(std::string(Want, 8), At + 1), std::string::npos);
    Bytes.replace(At, 8, std::string(Put, 8));
    testsupport::WriteFile(Changed, Bytes);
    ASSERT_TRUE(Doc.OnOpenDocument(Original));
    Messages.clear();
    Answers = {afx::IDNO};
    DialogChoices = {Changed};
    EXPECT_TRUE(win::ChooseMenuCommand(App->mainFrame()->m_hWnd, afx::ID_FILE_OPEN));
    ASSERT_EQ(Messages.size(), 2u) << testing::PrintToString(Messages);
    EXPECT_NE(Messages[0].find("extent"), std::string::npos) << Messages[0];
    EXPECT_NE(Messages[0].find("is none the grid dialog takes"), std::string::npos) << Messages[0];
    EXPECT_EQ(Messages[1], "Failed to open document.");
    EXPECT_EQ(Doc.m_projectPathName, Original);
    EXPECT_EQ(Doc.*C.Extent, Kept);
  }
}

// A transport run that meets an error on the way to its result files (a
// result file that cannot be written) says so: its log ends "TERMINATED due to ERROR", never
// "Analysis completed", it offers no save and its results are not current.
TEST_F(BadInputTest, TransportRunThatMetAnErrorDoesNotSayItCompleted) {
  struct Case {
    const char *What;
    std::function<void(CPluvexDoc &)> Change;
    const char *Message;
  };
  std::string Blocked;
  // The result file File is a folder the writer cannot replace.
  auto BlockFile = [&](const std::string &File) {
    return [&Blocked, File, this](CPluvexDoc &) {
      Blocked = Site + "/" + File;
      fs::remove_all(Blocked);
      fs::create_directories(Blocked + "/inside");
    };
  };
  // (A monitor point at no number is refused before the run: see
  // SiteCellsTest.MonitorPointsOutsideTheGridAreRefused.)
  const Case Cases[] = {
      {"mass balance file a folder", BlockFile("mass1.DAT"), "Error: unable to open file"},
      {"concentration field file a folder", BlockFile("transp1.plt"), "Error 30"},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.What);
    Reopen([&](CPluvexDoc &D) {
      D.m_transportOption = 1;
      D.m_plumeChoice[0][0] = 1;
    });
    ASSERT_FALSE(Has(AnalyseFlow(), TerminatedByError));
    AnalyseFlow(ID_CALCULATE_PLUME);
    // The change made in the open project, as an older reader let it in.
    C.Change(*App->document());
    Messages.clear();
    const std::vector<std::string> Log =
        Analyse(ID_ANALYZE_TRANSPORT, IDC_TR_START, IDC_TR_STATUS, win::IDCANCEL);
    EXPECT_TRUE(Has(Log, TerminatedByError)) << testing::PrintToString(Log);
    EXPECT_FALSE(Has(Log, "Analysis completed")) << testing::PrintToString(Log);
    for (const std::string &M : Messages)
      EXPECT_EQ(M.find("Analysis completed"), std::string::npos) << M;
    ASSERT_FALSE(Messages.empty());
    EXPECT_EQ(Messages.front().substr(0, std::strlen(C.Message)), C.Message)
        << testing::PrintToString(Messages);
    EXPECT_EQ(App->document()->m_needRepaint2, 0);
    if (!Blocked.empty())
      fs::remove_all(Blocked);
  }
}

// A monitor point that the project holds outside the grid (1,000 ft left
// of it, or at no number) stops the transport analysis before the run with
// the message that names it: no concentrations weighted beyond the nodes.
TEST_F(BadInputTest, TransportAnalysisRefusesAMonitorPointOutsideTheGrid) {
  for (const float X : {-1000.0f, std::numeric_limits<float>::quiet_NaN()}) {
    SCOPED_TRACE(X);
    Reopen([&](CPluvexDoc &D) {
      D.m_transportOption = 1;
      D.m_plumeChoice[0][0] = 1;
    });
    ASSERT_FALSE(Has(AnalyseFlow(), TerminatedByError));
    AnalyseFlow(ID_CALCULATE_PLUME);
    CMonitorPoint &Point = App->document()->m_pointList.front();
    Point.x = X;
    Messages.clear();
    const std::vector<std::string> Log =
        Analyse(ID_ANALYZE_TRANSPORT, IDC_TR_START, IDC_TR_STATUS, win::IDCANCEL);
    EXPECT_FALSE(Has(Log, "Analysis completed")) << testing::PrintToString(Log);
    ASSERT_FALSE(Messages.empty());
    const std::string Start = "Monitor point " + Point.name + " at X = ";
    EXPECT_EQ(Messages.front().substr(0, Start.size()), Start) << Messages.front();
    EXPECT_EQ(App->document()->m_needRepaint2, 0);
  }
}

// Flow results that pumped a well from another cell than the one holding
// it (a project saved with a stale cell) are not used by a transport run:
// the flow analysis must be run again.
TEST_F(BadInputTest, TransportAnalysisRefusesFlowResultsOfAnotherWellCell) {
  Reopen([&](CPluvexDoc &D) {
    D.m_transportOption = 1;
    D.m_plumeChoice[0][0] = 1;
  });
  ASSERT_FALSE(Has(AnalyseFlow(), TerminatedByError));
  AnalyseFlow(ID_CALCULATE_PLUME);
  CPluvexDoc &Doc = *App->document();
  ASSERT_FALSE(Doc.m_pWellElemCol.empty());
  Doc.m_pWellElemCol[0] += 1;
  Messages.clear();
  const std::vector<std::string> Log =
      Analyse(ID_ANALYZE_TRANSPORT, IDC_TR_START, IDC_TR_STATUS, win::IDCANCEL);
  EXPECT_FALSE(Has(Log, "Analysis completed")) << testing::PrintToString(Log);
  EXPECT_EQ(Messages, std::vector<std::string>{"Unable to continue:  Flow analysis must be "
                                               "completed before Transport analysis"});
}

// The transport analysis of a project whose transport inputs are no
// numbers, or give concentrations that are none (a negative decay rate
// that grows the plume past every number): refused with a message, no
// result file written, the transport results not current.
TEST_F(BadInputTest, TransportAnalysisRefusesInputsWithoutNumberResults) {
  const std::vector<std::string> ResultFiles = {"mass1.DAT",          "mass1.plt",
                                                "TR_OUT/monptc1.dat", "TR_OUT/monptc1.plt",
                                                "TR_OUT/wellc1.dat",  "TR_OUT/wellc1.plt"};
  // The fields of a run: none from a refused run, and an earlier run's
  // file (when there is one) stays as it was.
  const std::string Fields = Site + "/transp1.plt";
  const std::string EarlierFields = "the fields of an earlier run";
  struct Case {
    const char *What;
    std::function<void(CPluvexDoc &)> Change;
    const char *Message;
    bool Earlier; // a result file of an earlier run is there
  };
  const Case Cases[] = {
      {"dispersivity inf", [](CPluvexDoc &D) { D.m_longDispersivity[0] = INFINITY; },
       "ERROR in TRANSPORT analysis inputs:\r\n\r\nThe longitudinal dispersivities: value 1 of "
       "1 is inf: the analysis takes numbers no larger than 1e+30 only.",
       true},
      {"decay rate -1000", [](CPluvexDoc &D) { D.m_groundwaterDecay[0] = -1000; },
       "ERROR in TRANSPORT calculation:\r\n\r\nThe concentrations or masses became no numbers",
       false},
      {"decay rate -1000 after an earlier run",
       [](CPluvexDoc &D) { D.m_groundwaterDecay[0] = -1000; },
       "ERROR in TRANSPORT calculation:\r\n\r\nThe concentrations or masses became no numbers",
       true},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.What);
    Reopen([&](CPluvexDoc &D) {
      C.Change(D);
      D.m_transportOption = 1;
      D.m_plumeChoice[0][0] = 1;
    });
    ASSERT_FALSE(Has(AnalyseFlow(), TerminatedByError));
    AnalyseFlow(ID_CALCULATE_PLUME);
    RemoveFiles(Site, ResultFiles);
    fs::remove(Fields);
    if (C.Earlier)
      testsupport::WriteFile(Fields, EarlierFields);
    Messages.clear();
    Analyse(ID_ANALYZE_TRANSPORT, IDC_TR_START, IDC_TR_STATUS, win::IDCANCEL);
    ExpectLastMessage(C.Message);
    ExpectNoFiles(ResultFiles);
    if (C.Earlier)
      EXPECT_TRUE(testsupport::ReadFile(Fields) == EarlierFields)
          << "the earlier file was replaced";
    else
      EXPECT_FALSE(fs::exists(Fields));
    // Neither the unfinished file nor its scratch data is left beside it.
    for (const fs::directory_entry &Entry : fs::directory_iterator(Site)) {
      const std::string Name = Entry.path().filename().string();
      EXPECT_NE(Name.rfind("transp1.plt.", 0), 0u) << Name;
      EXPECT_NE(Name.rfind("qz", 0), 0u) << Name;
    }
    EXPECT_EQ(App->document()->m_needRepaint2, 0);
  }
}

// The Gaussian plume of a centre line whose concentration is no number:
// refused with a message before IGAUSSM.DAT is written; the plume is not
// kept.
TEST_F(BadInputTest, PlumeGeneratorRefusesInputsThatAreNoNumbers) {
  Reopen([](CPluvexDoc &D) {
    D.m_transportOption = 1;
    CSiteFeature *Centre = findPlumeLine(D, FeatureCenterPlume, 1);
    ASSERT_NE(Centre, nullptr);
    Centre->pointConc[0] = INFINITY;
  });
  fs::remove(Site + "/IGAUSSM.DAT");
  Messages.clear();
  App->document()->m_currentSpecies = 1;
  AnalyseFlow(ID_CALCULATE_PLUME);
  ExpectLastMessage("Unable to continue\r\nThe center line concentrations: value 1 of ");
  ExpectNoFiles({"IGAUSSM.DAT"});
  EXPECT_EQ(findPlumeLine(*App->document(), FeatureCenterPlume, 1)->gaussComputed, 0);
}

// A generated plume whose stored concentrations are no numbers (which no
// project file holds, the reader and the writer refusing them): its plot
// says that the data file could not be written, and the engine is not
// started on it.
TEST_F(BadInputTest, PlumePlotRefusesStoredValuesThatAreNoNumbers) {
  Reopen([](CPluvexDoc &D) {
    D.m_transportOption = 1;
    D.m_currentSpecies = 1;
    D.m_plumeChoice[0][0] = 1;
  });
  AnalyseFlow(ID_CALCULATE_PLUME);
  CSiteFeature *Centre = findPlumeLine(*App->document(), FeatureCenterPlume, 1);
  ASSERT_TRUE(Centre && Centre->gaussComputed && !Centre->pGaussGrid.empty());
  Centre->pGaussGrid[0] = std::nan("");
  App->document()->m_currentSpecies = 1;
  analysistest::RecordedEngine Engine(Root);
  Messages.clear();
  EXPECT_TRUE(App->mainFrame()->SendCommand(ID_PLOT_PLUME));
  ExpectLastMessage("Error in ZYNDAT(3) Preparing data for ZYNARIS");
  EXPECT_TRUE(Engine.Starts.empty());
}

TEST_F(SiteApplicationTest, ClosingAsksToSaveWhateverIsModified) {
  ASSERT_TRUE(Start({Site + "/site1.pvx"}));
  CMainFrame &Frame = *App->mainFrame();
  App->document()->SetModifiedFlag(true);
  Answers = {afx::IDCANCEL};
  win::SendMessage(Frame.m_hWnd, win::WM_CLOSE, 0, 0);
  EXPECT_TRUE(win::IsWindow(Frame.m_hWnd));
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0], "Save file site1.pvx ?");

  // Unmodified: the exit question; No keeps the window.
  Messages.clear();
  App->document()->SetModifiedFlag(false);
  Answers = {afx::IDNO};
  win::SendMessage(Frame.m_hWnd, win::WM_CLOSE, 0, 0);
  EXPECT_EQ(Messages, (std::vector<std::string>{"Exit from the Plumora program ?"}));
  EXPECT_TRUE(win::IsWindow(Frame.m_hWnd));

  Answers = {afx::IDYES};
  win::SendMessage(Frame.m_hWnd, win::WM_CLOSE, 0, 0);
  EXPECT_FALSE(win::IsWindow(Frame.m_hWnd));
  EXPECT_EQ(profile::GetProfileString("Directories", "Project Directory"), ProjectDirectory);
  EXPECT_EQ(profile::GetProfileInt("SETTINGS", "grid cols", 0), 20);
}

// A project emptied by File New, by File Close or by reading a project file
// without a grid has no file until the user names one: the window names no
// project, and once the project has a grid again, Save asks for a name
// (cancelled here) and leaves the project opened before as it was on disk;
// the close question names no file either. (After Close, or a file without
// a grid, only File New gives a grid again: nothing of the project before
// is left, its grid neither.) The example is opened on the command line,
// then by File Open.
TEST_F(SiteApplicationTest, AnEmptiedProjectHasNoFileUntilItIsNamed) {
  const std::string Opened = Site + "/site1.pvx";
  const std::string OnDisk = testsupport::ReadFile(Opened);
  ProjectFileSpec NoGrid;
  NoGrid.gridSpecified = 0;
  const std::string Empty = ProjectFileBuilder(NoGrid).writeTo(Site + "/nogrid.pvx");
  ASSERT_TRUE(Start({Opened}));
  CMainFrame &Frame = *App->mainFrame();
  CPluvexDoc &Doc = *App->document();
  auto Menu = [&](unsigned Id) { return win::ChooseMenuCommand(Frame.m_hWnd, Id); };
  struct Case {
    const char *Name;
    std::function<void()> Empty;
    bool GridAgain; // the emptied project has a grid again
  };
  const Case Cases[] = {
      {"File New", [&] { NewProjectWithDefaults(); }, true},
      {"File Close", [&] { EXPECT_TRUE(Menu(32805)); }, false},
      {"a project file without a grid",
       [&] {
         DialogChoices = {Empty};
         EXPECT_TRUE(Menu(afx::ID_FILE_OPEN));
         ASSERT_EQ(Doc.m_gridSpecified, 0);
         EXPECT_TRUE(Doc.m_colLineX1.empty());
         // The grid palette's Grid parameters is not offered.
         EXPECT_FALSE(Frame.SendCommand(32907));
       },
       false},
  };
  bool First = true;
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.Name);
    if (!First) {
      Doc.SetModifiedFlag(false);
      DialogChoices = {Opened};
      ASSERT_TRUE(Menu(afx::ID_FILE_OPEN));
      ASSERT_EQ(win::GetWindowTextString(Frame.m_hWnd), "Plumora - site1.pvx");
    }
    First = false;
    C.Empty();
    EXPECT_EQ(win::GetWindowTextString(Frame.m_hWnd), "Plumora Program");
    if (!C.GridAgain) {
      EXPECT_FALSE(Menu(57603)) << "Save without a grid";
      EXPECT_TRUE(Doc.m_projectPathName.empty());
      continue;
    }
    ASSERT_EQ(Doc.m_gridSpecified, 1);
    DialogRequests.clear();
    DialogChoices = {std::nullopt};
    EXPECT_TRUE(Menu(57603));
    EXPECT_EQ(DialogRequests.size(), 1u) << "Save asked for no name";
    if (!DialogRequests.empty()) {
      EXPECT_FALSE(DialogRequests[0].OpenFileDialog);
      EXPECT_EQ(DialogRequests[0].InitialFileName, "*.pvx");
    }
    EXPECT_TRUE(testsupport::ReadFile(Opened) == OnDisk) << "the project opened before was written";
    std::ofstream(Opened, std::ios::binary) << OnDisk;

    Doc.SetModifiedFlag(true);
    Messages.clear();
    Answers = {afx::IDCANCEL};
    win::SendMessage(Frame.m_hWnd, win::WM_CLOSE, 0, 0);
    EXPECT_EQ(Messages, std::vector<std::string>{"Save file *.pvx ?"});
    ASSERT_TRUE(win::IsWindow(Frame.m_hWnd));
  }
}

// A flow analysis of a new project, made after the example was opened:
// "Yes" to its save question asks for a name (cancelled here) and leaves the
// example as it was on disk.
TEST_F(SiteApplicationTest, SavingANewProjectsAnalysisAsksForAName) {
  const std::string Opened = Site + "/site1.pvx";
  const std::string OnDisk = testsupport::ReadFile(Opened);
  ASSERT_TRUE(Start({Opened}));
  CPluvexDoc &Doc = *App->document();
  NewProjectWithDefaults();
  // The inputs the analysis would ask for keep their defaults.
  Doc.m_aquiferGiven = Doc.m_rechargeGiven = Doc.m_regionalFlowGiven = Doc.m_satThicknessGiven = 1;
  DialogRequests.clear();
  DialogChoices = {std::nullopt};
  Messages.clear();
  Answers = {afx::IDYES};
  Session.OnModal([](Driver &D) {
    D.Click(IDC_START_ANALYSIS);
    D.Click(win::IDOK);
  });
  EXPECT_TRUE(App->mainFrame()->SendCommand(ID_ANALYZE_FLOW));
  ASSERT_FALSE(Messages.empty());
  EXPECT_EQ(Messages.back().substr(0, 20), "Analysis completed\r\n");
  EXPECT_EQ(DialogRequests.size(), 1u) << "the save after the analysis asked for no name";
  if (!DialogRequests.empty()) {
    EXPECT_FALSE(DialogRequests[0].OpenFileDialog);
  }
  EXPECT_TRUE(testsupport::ReadFile(Opened) == OnDisk) << "the project opened before was written";
}

TEST_F(SiteApplicationTest, StaleResultsAndUnsavedResultsAreAskedAbout) {
  ASSERT_TRUE(Start({Site + "/site1.pvx"}));
  CMainFrame &Frame = *App->mainFrame();
  CPluvexDoc &Doc = *App->document();
  Answers = {afx::IDNO};
  Session.OnModal([](Driver &D) {
    D.Click(IDC_START_ANALYSIS);
    D.Click(win::IDOK);
  });
  ASSERT_TRUE(Frame.SendCommand(ID_ANALYZE_FLOW));
  ASSERT_EQ(Doc.m_needRepaint, 1);

  // An input changed since: the stale question, and No plots nothing.
  Doc.m_needRepaint = 0;
  Messages.clear();
  Answers = {afx::IDNO};
  EXPECT_TRUE(Frame.SendCommand(ID_PLOT_FLOW_RESULTS));
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0].substr(0, 78),
            "One or more parameter changes have been made since this data was calculated.\r\n");

  // Unsaved results: their question first; No still leaves the save
  // question for the modified project.
  Doc.m_needRepaint = 1;
  Doc.m_needRepaint3 = 0;
  Doc.SetModifiedFlag(true);
  Messages.clear();
  Answers = {afx::IDNO, afx::IDCANCEL};
  win::SendMessage(Frame.m_hWnd, win::WM_CLOSE, 0, 0);
  ASSERT_EQ(Messages.size(), 2u);
  EXPECT_EQ(Messages[0].substr(0, 53), "You have completed the 'Flow Analysis' calculation,\r\n");
  EXPECT_EQ(Messages[1], "Save file site1.pvx ?");
  EXPECT_TRUE(win::IsWindow(Frame.m_hWnd));
}

// The example through every analysis by its commands: the plume palette's
// plots, Analyze > Transport with its dialog, and the transport result
// commands, enabled only while their files are those of the run.
TEST_F(SiteApplicationTest, PlumeAndTransportCommandsReachTheirAnalyses) {
  ASSERT_TRUE(Start({Site + "/site1.pvx"}));
  CMainFrame &Frame = *App->mainFrame();
  CPluvexDoc &Doc = *App->document();
  Doc.m_transportOption = 1;
  Doc.m_plumeChoice[0][0] = 1;
  auto Analyse = [&](unsigned Command) {
    Answers = {afx::IDNO};
    Session.OnModal([](Driver &D) {
      EXPECT_EQ(D.Caption(), "Analyse");
      D.Click(IDC_START_ANALYSIS);
      D.Click(win::IDOK);
    });
    EXPECT_TRUE(Frame.SendCommand(Command));
  };
  Analyse(ID_ANALYZE_FLOW);
  ASSERT_EQ(Doc.m_needRepaint, 1);
  Analyse(ID_CALCULATE_PLUME);

  analysistest::RecordedEngine Engine(Root);
  EXPECT_TRUE(Frame.SendCommand(ID_PLOT_PLUME));
  EXPECT_TRUE(Frame.SendCommand(ID_PLOT_ALL_PLUMES));
  ASSERT_EQ(Engine.Starts.size(), 2u);
  EXPECT_EQ(Engine.Starts[0].Argv.back(), Site + "/TEMP/gaus.mcr");

  for (unsigned Id : {ID_PLOT_PLUME_CONCS, ID_MENU_PLOT_MASS_RESULTS, ID_CONC_VS_TIME})
    EXPECT_FALSE(Enabled(Id)) << Id;
  Answers = {afx::IDNO}; // do not save after the run
  Session.OnModal([](Driver &D) {
    EXPECT_EQ(D.Caption(), "Transport Analysis");
    D.Click(IDC_TR_START);
    D.Click(win::IDCANCEL);
  });
  EXPECT_TRUE(win::ChooseMenuCommand(Frame.m_hWnd, ID_ANALYZE_TRANSPORT));
  ASSERT_EQ(Doc.m_needRepaint2, 1) << (Messages.empty() ? "" : Messages.back());
  for (unsigned Id : {ID_PLOT_PLUME_CONCS, ID_MENU_PLOT_MASS_RESULTS, ID_CONC_VS_TIME})
    EXPECT_TRUE(Enabled(Id)) << Id;

  // Current results plot at once; the mass dialog plots its choice.
  Messages.clear();
  EXPECT_TRUE(Frame.SendCommand(ID_PLOT_PLUME_CONCS));
  EXPECT_TRUE(Messages.empty());
  ASSERT_EQ(Engine.Starts.size(), 3u);
  EXPECT_EQ(Engine.Starts[2].Argv.back(), Site + "/TEMP/PLUM1.MCR");
  Session.OnModal([](Driver &D) {
    EXPECT_EQ(D.Caption(), "Mass Results Option 1");
    D.Click(1008);
    D.Click(win::IDCANCEL);
  });
  EXPECT_TRUE(Frame.SendCommand(ID_MENU_PLOT_MASS_RESULTS));
  ASSERT_EQ(Engine.Starts.size(), 4u);
  // Concentration vs Time: both buttons plot the files where the run wrote
  // them.
  Session.OnModal([](Driver &D) {
    EXPECT_EQ(D.Caption(), "Conc. Results Option 1");
    D.Click(1569);
    D.Click(1570);
    D.Click(win::IDCANCEL);
  });
  EXPECT_TRUE(win::ChooseMenuCommand(Frame.m_hWnd, ID_CONC_VS_TIME));
  EXPECT_TRUE(Messages.empty()) << Messages.front();
  ASSERT_EQ(Engine.Starts.size(), 6u);
  const std::vector<std::string> ConcPlots[] = {
      {Site + "/mass1.plt", Site + "/TEMP/WC1.MCR"},
      {Site + "/TR_OUT/monptc1.plt", Site + "/TEMP/MC1.MCR"}};
  for (size_t i = 0; i < 2; ++i) {
    const std::vector<std::string> &Argv = Engine.Starts[4 + i].Argv;
    ASSERT_EQ(Argv.size(), 4u);
    EXPECT_EQ(Argv[1], ConcPlots[i][0]);
    EXPECT_EQ(Argv[3], ConcPlots[i][1]);
    EXPECT_TRUE(fs::exists(Argv[1])) << Argv[1];
    EXPECT_TRUE(fs::exists(Argv[3])) << Argv[3];
  }

  // Inputs changed since the run: the old-results question (the start-up
  // hook), and No plots nothing.
  Doc.m_needRepaint = Doc.m_needRepaint2 = 0;
  Answers = {afx::IDNO};
  EXPECT_TRUE(Frame.SendCommand(ID_PLOT_PLUME_CONCS));
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0].rfind("One or more parameter changes have been made", 0), 0u);
  EXPECT_EQ(Engine.Starts.size(), 6u);

  // A result file that is not the run's own disables the commands.
  fs::remove(Site + "/transp1.plt");
  for (unsigned Id : {ID_PLOT_PLUME_CONCS, ID_MENU_PLOT_MASS_RESULTS, ID_CONC_VS_TIME})
    EXPECT_FALSE(Enabled(Id)) << Id;
}

// New times typed into the transport dialog are kept when Start is then
// refused (a plume whose field the project lost): the project asks to be
// saved, and the results of the times before are no longer current.
TEST_F(SiteApplicationTest, TransportTimesKeptByARefusedStartMakeTheResultsStale) {
  ASSERT_TRUE(Start({Site + "/site1.pvx"}));
  CMainFrame &Frame = *App->mainFrame();
  CPluvexDoc &Doc = *App->document();
  Doc.m_transportOption = 1;
  Doc.m_plumeChoice[0][0] = 1;
  for (unsigned Command : {ID_ANALYZE_FLOW, ID_CALCULATE_PLUME}) {
    Answers = {afx::IDNO};
    Session.OnModal([](Driver &D) {
      D.Click(IDC_START_ANALYSIS);
      D.Click(win::IDOK);
    });
    ASSERT_TRUE(Frame.SendCommand(Command));
  }
  Answers = {afx::IDNO};
  Session.OnModal([](Driver &D) {
    D.Click(IDC_TR_START);
    D.Click(win::IDCANCEL);
  });
  ASSERT_TRUE(Frame.SendCommand(ID_ANALYZE_TRANSPORT));
  ASSERT_EQ(Doc.m_needRepaint2, 1);
  Doc.SetModifiedFlag(false);
  const int32_t Steps = Doc.m_transportSteps;

  findPlumeLine(Doc, FeatureCenterPlume, 1)->freeGaussResults();
  Messages.clear();
  Session.OnModal([&](Driver &D) {
    D.Type(IDC_TR_STEPS, std::to_string(Steps + 5));
    D.Click(IDC_TR_START);
  });
  ASSERT_TRUE(Frame.SendCommand(ID_ANALYZE_TRANSPORT));
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_NE(Messages[0].find("initial condition not calculated"), std::string::npos);
  EXPECT_EQ(Doc.m_transportSteps, Steps + 5);
  EXPECT_TRUE(Doc.IsModified());
  EXPECT_EQ(Doc.m_needRepaint2, 0);
}

// The calls OnDraw makes on a recording device context.
std::vector<gdi::GdiCall> RecordDrawing(CPluvexView &View) {
  auto Log = std::make_shared<gdi::CallLog>();
  afx::CDC Dc;
  Dc.Attach(gdi::CreateRecordingDC(Log));
  View.OnPrepareDC(&Dc);
  View.OnDraw(&Dc);
  return Log->Calls;
}

std::vector<std::string> Texts(const std::vector<gdi::GdiCall> &Calls) {
  std::vector<std::string> Found;
  for (const gdi::GdiCall &Call : Calls)
    if (Call.Name == "TextOut")
      Found.push_back(Call.Text);
  return Found;
}

int Count(const std::vector<gdi::GdiCall> &Calls, const char *Name) {
  return static_cast<int>(std::count_if(Calls.begin(), Calls.end(),
                                        [Name](const gdi::GdiCall &C) { return C.Name == Name; }));
}

// A drawing of every entity kind the overlay reads, each with a value that
// is no finite number ("nan", "inf", or "1e999", beyond the double range)
// in each place a value is read, and each with values that are finite but
// far beyond the map. Added as the overlay: the first are left out with
// the reader's message naming them, the others are kept; the map then
// hands only drawable coordinates to drawing, and every value kept is a
// finite number.
TEST_F(SiteApplicationTest,
       OverlayEntitiesWithoutFiniteValuesAreLeftOutAndFarOnesDrawnWithinLimits) {
  ASSERT_TRUE(Start({Site + "/site1.pvx"}));
  CPluvexDoc &Doc = *App->document();
  using Groups = std::vector<std::pair<int, std::string>>;
  struct Entity {
    const char *Word;
    Groups Values;
    bool Kept;
  };
  const Groups Line = {{10, "0"}, {20, "0"}, {30, "0"}, {11, "1000"}, {21, "900"}, {31, "0"}};
  const Groups Circle = {{10, "500"}, {20, "400"}, {30, "0"}, {40, "50"}};
  const Groups Arc = {{10, "500"}, {20, "400"}, {30, "0"}, {40, "50"}, {50, "0"}, {51, "90"}};
  const Groups Text = {{10, "100"}, {20, "200"}, {30, "0"},  {40, "5"},
                       {41, "1"},   {50, "30"},  {1, "GATE"}};
  const Groups Point = {{10, "1"}, {20, "2"}, {30, "3"}};
  const Groups Solid = {{10, "0"},  {20, "0"},  {30, "0"}, {11, "10"}, {21, "0"},  {31, "0"},
                        {12, "10"}, {22, "10"}, {32, "0"}, {13, "0"},  {23, "10"}, {33, "0"}};
  const Groups Polyline = {{10, "0"}, {20, "0"}, {30, "0"}}; // each of its three vertices
  std::vector<Entity> Entities;
  // Every group of each kind in turn without a finite value.
  const std::pair<const char *, Groups> Kinds[] = {
      {"LINE", Line},   {"CIRCLE", Circle}, {"ARC", Arc},          {"TEXT", Text},
      {"POINT", Point}, {"SOLID", Solid},   {"POLYLINE", Polyline}};
  const char *Bad[] = {"nan", "inf", "-1e999"};
  int Round = 0;
  for (const auto &[Word, Values] : Kinds)
    for (size_t i = 0; i < Values.size(); ++i) {
      if (Values[i].first == 1)
        continue; // the string of a text
      Groups Changed = Values;
      Changed[i].second = Bad[Round++ % 3];
      Entities.push_back({Word, Changed, false});
    }
  // Finite values far beyond the map, and the angles of an arc far beyond
  // a turn.
  const double Far = 1e300;
  auto Number = [](double V) {
    char Text[64];
    std::snprintf(Text, sizeof Text, "%.17g", V);
    return std::string(Text);
  };
  Entities.push_back({"LINE", {{10, "0"}, {20, "0"}, {11, Number(Far)}, {21, Number(-Far)}}, true});
  Entities.push_back({"CIRCLE", {{10, "500"}, {20, "400"}, {40, Number(Far)}}, true});
  Entities.push_back({"CIRCLE", {{10, Number(-Far)}, {20, Number(Far)}, {40, "5"}}, true});
  Entities.push_back(
      {"ARC", {{10, "500"}, {20, "400"}, {40, Number(Far)}, {50, "0"}, {51, "90"}}, true});
  Entities.push_back(
      {"ARC", {{10, "500"}, {20, "400"}, {40, "50"}, {50, Number(Far)}, {51, Number(-Far)}}, true});
  Entities.push_back({"TEXT", {{10, Number(Far)}, {20, Number(-Far)}, {1, "FAR"}}, true});
  Entities.push_back({"POLYLINE", {{10, Number(-Far)}, {20, "0"}}, true});

  // The drawing, with the line of each entity's word.
  std::string Dxf = "0\nSECTION\n2\nENTITIES\n";
  int LineNumber = 4;
  std::vector<std::string> Skipped;
  auto Add = [&](const std::string &Code, const std::string &Value) {
    Dxf += Code + "\n" + Value + "\n";
    LineNumber += 2;
  };
  for (const Entity &E : Entities) {
    Add("0", E.Word);
    if (!E.Kept)
      Skipped.push_back(std::string(E.Word) + " at line " + std::to_string(LineNumber));
    if (std::string(E.Word) != "POLYLINE") {
      for (const auto &[Code, Value] : E.Values)
        Add(std::to_string(Code), Value);
      continue;
    }
    Add("70", "0");
    for (int Vertex = 0; Vertex < 3; ++Vertex) {
      Add("0", "VERTEX");
      Add("10", Vertex == 1 ? "100" : "0");
      Add("20", Vertex == 2 ? "100" : "0");
      for (const auto &[Code, Value] : E.Values)
        if (Vertex == 1)
          Add(std::to_string(Code), Value);
    }
    Add("0", "SEQEND");
  }
  Dxf += "0\nENDSEC\n0\nEOF\n";
  std::ofstream(Root + "/far.dxf") << Dxf;

  Messages.clear();
  DialogChoices = {Root + "/far.dxf"};
  Answers = {afx::IDYES}; // load it, though it reaches beyond the grid
  EXPECT_TRUE(App->mainFrame()->SendCommand(ID_ADD_DXF_OVERLAY));
  // The first ten are named, the others counted.
  ASSERT_EQ(Skipped.size(), 40u);
  std::string Expected = "DXF file " + Root + "/far.dxf: 40 entities were left out, a value " +
                         "of each is not a finite number:";
  for (size_t i = 0; i < 10; ++i)
    Expected += (i == 0 ? " " : ", ") + Skipped[i];
  Expected += " and 30 more.";
  ASSERT_FALSE(Messages.empty());
  EXPECT_EQ(Messages[0], Expected);
  EXPECT_EQ(Doc.m_showDxfOverlay, 1);

  // What is kept: the far line, the far polyline's two segments, two far
  // circles, two arcs and the far text, each value a finite number.
  EXPECT_EQ(Doc.m_pDxfLines.x1.size(), 3u);
  EXPECT_EQ(Doc.m_pDxfCircles.x.size(), 2u);
  EXPECT_EQ(Doc.m_pDxfArcs.x.size(), 2u);
  EXPECT_EQ(Doc.m_pDxfTexts.x.size(), 1u);
  for (const std::vector<double> *Column :
       {&Doc.m_pDxfLines.x1, &Doc.m_pDxfLines.y1, &Doc.m_pDxfLines.x2, &Doc.m_pDxfLines.y2,
        &Doc.m_pDxfCircles.x, &Doc.m_pDxfCircles.y, &Doc.m_pDxfCircles.radius, &Doc.m_pDxfArcs.x,
        &Doc.m_pDxfArcs.y, &Doc.m_pDxfArcs.radius, &Doc.m_pDxfArcs.startAngle,
        &Doc.m_pDxfArcs.endAngle, &Doc.m_pDxfTexts.x, &Doc.m_pDxfTexts.y, &Doc.m_pDxfTexts.height,
        &Doc.m_pDxfTexts.widthFactor, &Doc.m_pDxfTexts.rotation})
    for (double Value : *Column)
      EXPECT_TRUE(std::isfinite(Value));

  // Every coordinate handed to drawing lies within the drawable range.
  const std::set<std::string> Shapes = {"MoveToEx", "LineTo", "Ellipse", "Rectangle", "Polygon"};
  int Checked = 0;
  for (const gdi::GdiCall &Call : RecordDrawing(*App->view())) {
    if (!Shapes.count(Call.Name) && Call.Name != "TextOut")
      continue;
    const size_t Coordinates = Call.Name == "TextOut" ? 2 : Call.Args.size();
    for (size_t i = 0; i < Coordinates && i < Call.Args.size(); ++i)
      EXPECT_LT(std::abs(Call.Args[i]), LogicalDrawLimit) << Call.ToString();
    ++Checked;
  }
  EXPECT_GT(Checked, 100);
}

TEST_F(SiteApplicationTest, MapDrawingHelpers) {
  ASSERT_TRUE(Start({Site + "/site1.pvx"}));
  CPluvexDoc &Doc = *App->document();
  CPluvexView &View = *App->view();
  // 0..2000 in 10 steps: every second step labelled, the last with the unit.
  ASSERT_EQ(Doc.m_tickCountX, 10);
  const std::vector<std::string> Labels = Texts(RecordDrawing(View));
  const std::vector<std::string> XLabels(Labels.begin() + 1, Labels.begin() + 7);
  EXPECT_EQ(XLabels, (std::vector<std::string>{"0", "400", "800", "1200", "1600",
                                               "2000 (" + Doc.m_lengthLabel + ")"}));

  // Without the grid shown only the last column and row lines are drawn:
  // two lines fewer than 21 + 21.
  const int WithGrid = Count(RecordDrawing(View), "LineTo");
  Doc.m_showGrid = 0;
  EXPECT_EQ(WithGrid - Count(RecordDrawing(View), "LineTo"), 40);
  Doc.m_showGrid = 1;

  // A plume line of another transport option is hidden.
  CSiteFeature Line;
  Line.kind = FeatureCenterPlume;
  Line.xSegmentPt = {100, 900};
  Line.ySegmentPt = {100, 900};
  Line.option = Doc.m_transportOption;
  Doc.m_plumeDisplay[Line.option - 1][0] = 1;
  EXPECT_FALSE(isFeatureHidden(Doc, Line));
  Line.option = Doc.m_transportOption % 5 + 1;
  EXPECT_TRUE(isFeatureHidden(Doc, Line));
  Line.kind = FeatureRiver;
  EXPECT_FALSE(isFeatureHidden(Doc, Line));

  // The prompt goes to its place above the square.
  Doc.m_editPrompt = "Pick a point";
  bool PromptAt = false;
  for (const gdi::GdiCall &Call : RecordDrawing(View))
    if (Call.Name == "TextOut" && Call.Text == "Pick a point")
      PromptAt = Call.Args.size() >= 2 && Call.Args[0] == -4200 && Call.Args[1] == 2500;
  EXPECT_TRUE(PromptAt);
}

// Zoomed so that the right plume line ends below the window: what lies on
// the grid (the lines, cells and marks of features and the names of wells
// and plume lines) shows only on its visible part. Around it the window
// shows the same with the names as without them.
TEST_F(SiteApplicationTest, NamesOfFeaturesOutsideAZoomedWindowAreNotDrawn) {
  ASSERT_TRUE(Start({Site + "/site1.pvx"}));
  CPluvexDoc &Doc = *App->document();
  CPluvexView &View = *App->view();
  ZoomMarks Marks;
  Marks.anchorX = worldToLogical(Doc, 400, 0);
  Marks.anchorY = worldToLogical(Doc, 900, 1);
  Marks.cornerX = worldToLogical(Doc, 1400, 0);
  Marks.cornerY = worldToLogical(Doc, 1500, 1);
  updateSiteMapMapping(Doc, 0, 0, Marks);
  View.m_zoomActive = 1;
  ASSERT_GT(Doc.m_viewExtent[2][2], 800.0) << "the right plume line's end is in the window";
  win::RECT Client;
  View.GetClientRect(&Client);
  auto Picture = [&](int Names) {
    Doc.m_showBoundaryNames = Names;
    View.Invalidate();
    win::PumpPending();
    win::POINT Origin;
    auto Shown = win::GetWindowSurface(View.m_hWnd, &Origin);
    gdi::Surface Copy(Client.right, Client.bottom);
    for (int Y = 0; Y < Client.bottom; ++Y)
      for (int X = 0; X < Client.right; ++X)
        Copy.SetPixel(X, Y, Shown->Pixel(Origin.x + X, Origin.y + Y));
    return Copy;
  };
  const gdi::Surface Without = Picture(0);
  const gdi::Surface With = Picture(1);
  Driver(App->mainFrame()->m_hWnd).Screenshot("pluvex-zoomed-names");
  // The visible grid in the window's pixels.
  afx::CDC Dc;
  Dc.Attach(win::GetDC(View.m_hWnd));
  View.OnPrepareDC(&Dc);
  const int(&V)[4] = Doc.m_visibleGridRect;
  gdi::POINT Corners[2] = {{V[0], V[1]}, {V[2], V[3]}};
  gdi::LPtoDP(Dc.GetSafeHdc(), Corners, 2);
  win::ReleaseDC(View.m_hWnd, Dc.Detach());
  int Inside = 0, Outside = 0;
  for (int Y = 0; Y < Client.bottom; ++Y)
    for (int X = 0; X < Client.right; ++X) {
      if (With.Pixel(X, Y) == Without.Pixel(X, Y))
        continue;
      const bool OnGrid =
          X >= std::min(Corners[0].x, Corners[1].x) && X <= std::max(Corners[0].x, Corners[1].x) &&
          Y >= std::min(Corners[0].y, Corners[1].y) && Y <= std::max(Corners[0].y, Corners[1].y);
      ++(OnGrid ? Inside : Outside);
    }
  EXPECT_GT(Inside, 100) << "the names on the grid";
  EXPECT_EQ(Outside, 0) << "pixels of names drawn beside the visible grid";
}

// Lines whose ends lie far beyond what drawing reaches (a DXF line from
// 33 view half-widths away, lines across a deeply zoomed map) are drawn
// where they cross the map, cut where drawing stops, and a diagonal river
// segment leaving a zoomed window is drawn along its own line. Each case
// leaves its picture in the screenshots.
TEST_F(SiteApplicationTest, FarLinesAreDrawnWhereTheyCrossTheMap) {
  ASSERT_TRUE(Start({Site + "/site1.pvx"}));
  CPluvexDoc &Doc = *App->document();
  CPluvexView &View = *App->view();
  // Nothing of the example on the map but its grid.
  Doc.m_featureList.clear();
  Doc.m_pCurrentFeature = nullptr;
  for (auto &Kind : Doc.m_plumeLines)
    for (auto &Option : Kind)
      for (CSiteFeature *&Line : Option)
        Line = nullptr;
  Doc.m_wellList.clear();
  Doc.m_pCurrentWell = nullptr;
  Doc.m_pointList.clear();
  Doc.m_pCurrentPoint = nullptr;
  Doc.m_noDxfOverlay = 0;
  Doc.m_showDxfOverlay = 1;
  const gdi::COLORREF Overlay = gdi::RGB(0, 200, 0), NoFlow = gdi::RGB(255, 0, 255);
  Doc.m_colorOverlay = Overlay;
  Doc.m_colorRiverLakeB = NoFlow;
  using Points = std::vector<std::pair<double, double>>;
  struct Case {
    const char *Name;
    // The zoom window (x0, y0, x1, y1 in feet); none: the full map.
    std::optional<std::array<double, 4>> Window;
    std::function<void()> Draw;
    gdi::COLORREF Colour;
    Points Shown, NotShown; // world points on (off) the line
  };
  auto Overlays = [&](std::vector<std::array<double, 4>> Lines) {
    Doc.m_pDxfLines.clear();
    for (const auto &L : Lines) {
      Doc.m_pDxfLines.x1.push_back(L[0]);
      Doc.m_pDxfLines.y1.push_back(L[1]);
      Doc.m_pDxfLines.x2.push_back(L[2]);
      Doc.m_pDxfLines.y2.push_back(L[3]);
    }
  };
  const Case Cases[] = {
      {"far-overlay",
       std::nullopt,
       // 0..2500 feet fill the 2000 units of the square: -45000 lies 37 half
       // widths away.
       [&] {
         Overlays({{-45000, -45000, 1500, 1500}, {-1e9, 1300, 1e9, 1300}});
       },
       Overlay,
       {{200, 200}, {1000, 1000}, {1450, 1450}, {100, 1300}, {1900, 1300}},
       {{1700, 1700}}},
      {"far-overlay-1e24",
       std::nullopt,
       // Ends 1e24 feet out on both sides, and a line from the map to such a
       // point (at a slope of one half).
       [&] {
         Overlays({{-1e24, -1e24, 1e24, 1e24}, {1000, 1200, 2e24, 1e24}, {-1e24, 1900, 1e24, 1900}});
       },
       Overlay,
       {{200, 200}, {1450, 1450}, {1000, 1200}, {1400, 1400}, {2000, 1700}, {100, 1900}, {2400, 1900}},
       {{600, 1000}}},
      {"far-overlay-1e24-zoomed",
       std::array<double, 4>{400, 900, 1400, 1500},
       // Ends 1e24 feet out, the line y = x through a window whose corner
       // is not on it: taken to logical units whole, the ends lose the
       // window's offsets and the line would be drawn hundreds of feet off.
       [&] {
         Overlays({{-1e24, -1e24, 1e24, 1e24}});
       },
       Overlay,
       {{950, 950}, {1100, 1100}, {1350, 1350}},
       {{700, 1200}, {1100, 1450}}},
      {"far-overlay-zoomed",
       std::array<double, 4>{400, 900, 1400, 1500},
       // A slope of one half from an end beyond every integer.
       [&] {
         Overlays({{1000 - 2e11, 1200 - 1e11, 1300, 1350}});
       },
       Overlay,
       {{500, 950}, {800, 1100}, {1000, 1200}, {1300, 1350}},
       {{1000, 1500}}},
      {"overlay-deep-zoom",
       std::array<double, 4>{990, 990, 1010, 1010},
       [&] {
         Overlays({{0, 0, 2000, 2000}, {0, 2000, 2000, 0}});
       },
       Overlay,
       {{995, 995}, {1000, 1000}, {1005, 1005}, {995, 1005}, {1005, 995}},
       {}},
      {"river-leaving-a-zoomed-window",
       std::array<double, 4>{400, 900, 1400, 1500},
       [&] {
         ASSERT_NEAR(Doc.m_viewExtent[0][2], 400, 1) << "the window's left side";
         Overlays({});
         CSiteFeature River;
         River.kind = FeatureRiver;
         River.name = "River";
         River.complete = 1;
         River.xSegmentPt = {100, 1300};
         River.ySegmentPt = {1000, 1400};
         Doc.m_featureList.push_back(River);
       },
       gdi::RGB(0, 0, 0),
       {{700, 1200}, {1000, 1300}},
       // Where the river's end clamped into the window would take it.
       {{700, 1133}}},
      {"no-flow-line-deep-zoom",
       std::array<double, 4>{990, 990, 1010, 1010},
       [&] {
         Doc.m_featureList.clear();
         Doc.m_noFlowDefined = 2;
         Doc.m_noFlowEnds[0] = 0, Doc.m_noFlowEnds[1] = 2000;
         Doc.m_noFlowEnds[2] = 2000, Doc.m_noFlowEnds[3] = 0;
       },
       NoFlow,
       {{995, 1005}, {1000, 1000}, {1005, 995}},
       {}},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.Name);
    if (C.Window) {
      const auto &W = *C.Window;
      ZoomMarks Marks;
      Marks.anchorX = worldToLogical(Doc, W[0], 0);
      Marks.anchorY = worldToLogical(Doc, W[1], 1);
      Marks.cornerX = worldToLogical(Doc, W[2], 0);
      Marks.cornerY = worldToLogical(Doc, W[3], 1);
      updateSiteMapMapping(Doc, 0, 0, Marks);
      View.m_zoomActive = 1;
    }
    C.Draw();
    View.Invalidate();
    win::PumpPending();
    Driver(App->mainFrame()->m_hWnd).Screenshot("pluvex-far-lines-" + std::string(C.Name));
    win::POINT Origin;
    const auto Shown = win::GetWindowSurface(View.m_hWnd, &Origin);
    afx::CDC Dc;
    Dc.Attach(win::GetDC(View.m_hWnd));
    View.OnPrepareDC(&Dc);
    // Whether the colour is within two pixels of the world point.
    auto ColourNear = [&](double X, double Y) {
      gdi::POINT P{worldToLogical(Doc, X, 0), worldToLogical(Doc, Y, 1)};
      gdi::LPtoDP(Dc.GetSafeHdc(), &P, 1);
      for (int DY = -2; DY <= 2; ++DY)
        for (int DX = -2; DX <= 2; ++DX)
          if (Shown->Pixel(Origin.x + P.x + DX, Origin.y + P.y + DY) == C.Colour)
            return true;
      return false;
    };
    for (const auto &[X, Y] : C.Shown)
      EXPECT_TRUE(ColourNear(X, Y)) << "no line at " << X << ", " << Y;
    for (const auto &[X, Y] : C.NotShown)
      EXPECT_FALSE(ColourNear(X, Y)) << "a line at " << X << ", " << Y;
    win::ReleaseDC(View.m_hWnd, Dc.Detach());
  }
}

// The map's annotations: the transport model's title under the x axis, the
// plume lines' names, the diamonds of the plumes read from Surfer files,
// the strips of the compliance-point mode and the drawing's arcs.
TEST_F(SiteApplicationTest, MapShowsTitleLabelsExtentsStripsAndArcs) {
  ASSERT_TRUE(Start({Site + "/site1.pvx"}));
  CPluvexDoc &Doc = *App->document();
  CPluvexView &View = *App->view();
  Doc.m_transportOption = 2;
  Doc.m_showTitle = 1;
  bool TitleAt = false;
  for (const gdi::GdiCall &Call : RecordDrawing(View))
    if (Call.Name == "TextOut" &&
        Call.Text == "Transport Model:PCE=>TCE=>DCE=>VC (Sequential Decay)")
      TitleAt = Call.Args.size() >= 2 && Call.Args[0] == -1200;
  EXPECT_TRUE(TitleAt);
  Doc.m_showTitle = 0;
  const std::vector<std::string> Untitled = Texts(RecordDrawing(View));
  EXPECT_EQ(std::count(Untitled.begin(), Untitled.end(),
                       "Transport Model:PCE=>TCE=>DCE=>VC (Sequential Decay)"),
            0);
  Doc.m_showTitle = 1;

  // Each side's plume line of the example carries its name at its last
  // point.
  Doc.m_transportOption = 1;
  Doc.m_plumeDisplay[0][0] = 1;
  const std::vector<std::string> Labels = Texts(RecordDrawing(View));
  for (const char *Name : {"L-P", "C-P", "R-P"})
    EXPECT_EQ(std::count(Labels.begin(), Labels.end(), Name), 1) << Name;
  Doc.m_showBoundaryNames = 0;
  const std::vector<std::string> Unnamed = Texts(RecordDrawing(View));
  EXPECT_EQ(std::count(Unnamed.begin(), Unnamed.end(), "C-P"), 0);
  Doc.m_showBoundaryNames = 1;

  // A Surfer plume's extent: the diamond's four sides and two diagonals.
  const int Before = Count(RecordDrawing(View), "LineTo");
  Doc.m_surferPlumeSet[0][0] = 1;
  Doc.m_surferXMin[0][0] = 400, Doc.m_surferXMax[0][0] = 800;
  Doc.m_surferYMin[0][0] = 400, Doc.m_surferYMax[0][0] = 1000;
  EXPECT_EQ(Count(RecordDrawing(View), "LineTo") - Before, 6);
  Doc.m_plumeDisplay[0][0] = 0; // not displayed: no diamond (and no lines)
  EXPECT_LT(Count(RecordDrawing(View), "LineTo"), Before);

  // The compliance-point mode's four strips, each a closed polygon.
  EXPECT_EQ(Count(RecordDrawing(View), "Polygon"), 0);
  Doc.m_editMode = 10;
  EXPECT_EQ(Count(RecordDrawing(View), "Polygon"), 4);
  Doc.m_editMode = 1;

  // An arc of the drawing: a quarter circle counter-clockwise from 0 to 90
  // degrees, as short strokes from its start to its end.
  Doc.m_noDxfOverlay = 0;
  Doc.m_showDxfOverlay = 1;
  const int WithoutArc = Count(RecordDrawing(View), "LineTo");
  Doc.m_pDxfArcs.x = {1000};
  Doc.m_pDxfArcs.y = {1000};
  Doc.m_pDxfArcs.radius = {500};
  Doc.m_pDxfArcs.startAngle = {0};
  Doc.m_pDxfArcs.endAngle = {90};
  const std::vector<gdi::GdiCall> Arc = RecordDrawing(View);
  EXPECT_GT(Count(Arc, "LineTo") - WithoutArc, 10);
  const int CentreX = worldToLogical(Doc, 1000, 0), CentreY = worldToLogical(Doc, 1000, 1);
  const int R = worldToLogical(Doc, 1500, 0) - CentreX;
  int64_t LastX = 0, LastY = 0;
  bool Started = false;
  for (const gdi::GdiCall &Call : Arc) {
    if (Call.Name == "MoveToEx" && Call.Args.size() >= 2 &&
        std::abs(Call.Args[0] - (CentreX + R)) <= 1 && std::abs(Call.Args[1] - CentreY) <= 1)
      Started = true;
    else if (Started && Call.Name == "LineTo")
      LastX = Call.Args[0], LastY = Call.Args[1];
    else if (Started)
      break;
  }
  EXPECT_TRUE(Started);
  EXPECT_NEAR(LastX, CentreX, 1);
  EXPECT_NEAR(LastY, CentreY + R, 1);
  Doc.m_showDxfArcs = 0;
  EXPECT_EQ(Count(RecordDrawing(View), "LineTo"), WithoutArc);

  // The whole picture, for people to look at.
  Doc.m_showDxfArcs = 1;
  Doc.m_plumeDisplay[0][0] = 1;
  Doc.m_editMode = 10;
  App->view()->Invalidate();
  win::PumpPending();
  Driver(App->mainFrame()->m_hWnd).Screenshot("pluvex-map-annotations");
}

// Message boxes are captioned with the program's name; the exit question
// alone has none.
// The program's start fills every member of the site program's service
// tables (those the one table of deliberate stand-ins names aside), and a
// member found empty after the start is reported as an internal error.
TEST_F(SiteApplicationTest, TheStartFillsEveryServiceTable) {
  ASSERT_TRUE(Start({Site + "/site1.pvx"}));
  std::vector<std::string> Empty;
  std::set<std::string> Members;
  for (const ServiceMemberState &M : takeServiceCensus()) {
    Members.insert(M.table + "::" + M.member);
    if (M.standIn && !findDeliberateStandIn(M.table, M.member))
      Empty.push_back(M.table + "::" + M.member);
  }
  EXPECT_EQ(Empty, std::vector<std::string>{});
  const std::vector<std::string> Tables = serviceTableNames();
  for (const char *Table : {"ShellHooks", "GridEditHooks", "NoFlowEndsFinder"})
    EXPECT_NE(std::find(Tables.begin(), Tables.end(), Table), Tables.end()) << Table;
  for (const DeliberateStandIn &Row : deliberateStandIns())
    EXPECT_TRUE(Members.count(std::string(Row.table) + "::" + Row.member))
        << Row.table << "::" << Row.member << " is no member of the program's tables";

  const ShellHooks Installed = SetShellHooks({});
  ShellHooks WithoutRepaint = Installed;
  WithoutRepaint.repaintMainFrame = nullptr;
  SetShellHooks(WithoutRepaint);
  Messages.clear();
  repaintMainFrame(App->mainFrame());
  SetShellHooks(Installed);
  EXPECT_EQ(Messages, std::vector<std::string>{"Internal Error: ShellHooks member "
                                               "repaintMainFrame has no function installed"});
}

TEST_F(SiteApplicationTest, MessageBoxesCarryTheProgramsName) {
  ASSERT_TRUE(Start({Site + "/site1.pvx"}));
  CMainFrame &Frame = *App->mainFrame();
  afx::SetMessageBoxHook({}); // the boxes as the window system gets them
  std::vector<std::pair<std::string, std::string>> Shown;
  std::deque<int> Replies = {afx::IDCANCEL, afx::IDNO};
  win::MessageBoxHandler Old = win::SetMessageBoxHandler(
      [&](win::HWND, const std::string &Text, const std::string &Caption, unsigned) {
        Shown.emplace_back(Caption, Text);
        const int Reply = Replies.front();
        Replies.pop_front();
        return Reply;
      });
  App->document()->SetModifiedFlag(true);
  win::SendMessage(Frame.m_hWnd, win::WM_CLOSE, 0, 0);
  App->document()->SetModifiedFlag(false);
  win::SendMessage(Frame.m_hWnd, win::WM_CLOSE, 0, 0);
  win::SetMessageBoxHandler(Old);
  EXPECT_EQ(Shown,
            (std::vector<std::pair<std::string, std::string>>{
                {"pluvex", "Save file site1.pvx ?"}, {"", "Exit from the Plumora program ?"}}));
  EXPECT_TRUE(win::IsWindow(Frame.m_hWnd));
}

// The File menu shows the recent files as it opens, and choosing one opens
// that project.
TEST_F(SiteApplicationTest, RecentFilesAreInTheFileMenu) {
  ASSERT_TRUE(Start({Site + "/site1.pvx"}));
  CMainFrame &Frame = *App->mainFrame();
  const std::string Other = Site + "/other.pvx";
  fs::copy_file(Site + "/site1.pvx", Other);
  afx::AddToRecentFileList(Other);
  const win::HMENU File = win::GetSubMenu(win::GetMenu(Frame.m_hWnd), 0);
  auto Item = [File](unsigned Id) {
    char Text[512] = "";
    win::GetMenuString(File, Id, Text, sizeof Text, win::MF_BYCOMMAND);
    return std::string(Text);
  };
  win::SendMessage(Frame.m_hWnd, win::WM_INITMENUPOPUP, File.Id, 0);
  EXPECT_EQ(Item(57616), "&1 " + Other);
  EXPECT_EQ(Item(57617), "&2 " + Site + "/site1.pvx");
  EXPECT_FALSE(win::GetMenuState(File, 57617, win::MF_BYCOMMAND) & win::MF_GRAYED);
  // Opening the menu again lists them once.
  win::SendMessage(Frame.m_hWnd, win::WM_INITMENUPOPUP, File.Id, 0);
  EXPECT_EQ(Item(57618), "");

  EXPECT_TRUE(win::ChooseMenuCommand(Frame.m_hWnd, 57617));
  EXPECT_EQ(App->document()->m_projectPathName, Site + "/site1.pvx");
  EXPECT_TRUE(win::ChooseMenuCommand(Frame.m_hWnd, 57617));
  EXPECT_EQ(App->document()->m_projectPathName, Other);

  // With no recent file the grayed placeholder stays.
  afx::GetRecentFileList()->Remove(1);
  afx::GetRecentFileList()->Remove(0);
  win::SendMessage(Frame.m_hWnd, win::WM_INITMENUPOPUP, File.Id, 0);
  EXPECT_EQ(Item(57616), "Recent File");
  EXPECT_TRUE(win::GetMenuState(File, 57616, win::MF_BYCOMMAND) & win::MF_GRAYED);
}

// The plume palette follows the document as the map is drawn: a plume that
// is switched off offers no editing and says so.
TEST_F(SiteApplicationTest, PlumePaletteShowsAnInactivePlume) {
  ASSERT_TRUE(Start({Site + "/site1.pvx"}));
  CMainFrame &Frame = *App->mainFrame();
  CPluvexDoc &Doc = *App->document();
  const win::HWND Bar = Frame.m_palettes[8].m_hWnd;
  auto Visible = [Bar](int Id) {
    return (win::GetWindowLongPtr(win::GetDlgItem(Bar, Id), win::GWL_STYLE) & win::WS_VISIBLE) != 0;
  };
  auto Redraw = [this] {
    App->view()->Invalidate();
    win::PumpPending();
  };
  EXPECT_TRUE(Frame.SendCommand(32982));
  Doc.m_plumeActivate[Doc.m_transportOption - 1][0] = 0;
  Redraw();
  EXPECT_EQ(win::GetWindowTextString(win::GetDlgItem(Bar, 1500)), "Plume is inactive");
  for (int Id : {33029, 33030, 1264, 1265, 1266})
    EXPECT_FALSE(win::IsWindowEnabled(win::GetDlgItem(Bar, Id))) << Id;
  for (int Id : {32917, 32913, 32918, 32919, 32920})
    EXPECT_FALSE(Visible(Id)) << Id;
  Driver(Frame.m_hWnd).Screenshot("pluvex-plume-palette-inactive");

  Doc.m_plumeActivate[Doc.m_transportOption - 1][0] = 1;
  Redraw();
  EXPECT_EQ(win::GetWindowTextString(win::GetDlgItem(Bar, 1500)),
            "Plume concentration " + Doc.m_concLabel);
  EXPECT_TRUE(win::IsWindowEnabled(win::GetDlgItem(Bar, 33029)));
  EXPECT_TRUE(Visible(32917));
  EXPECT_FALSE(Visible(1595));
  // "Read File": the Surfer file's commands instead of the lines'.
  win::CheckRadioButton(Bar, 33029, 33030, 33030);
  Redraw();
  EXPECT_EQ(win::GetWindowTextString(win::GetDlgItem(Bar, 1500)), "Read surfer file");
  EXPECT_TRUE(Visible(1595));
  EXPECT_FALSE(Visible(32917));
  EXPECT_FALSE(Visible(32836));
}

// Each tool-bar button has a picture of its own and, while the mouse rests
// on it, its tip.
TEST_F(SiteApplicationTest, ToolBarButtonsHavePicturesAndTips) {
  ASSERT_TRUE(Start({Site + "/site1.pvx"}));
  CMainFrame &Frame = *App->mainFrame();
  win::PumpPending();
  for (afx::CToolBar *Bar : {&Frame.m_wndToolBar, &Frame.m_wndZoomBar}) {
    win::POINT Origin;
    auto Pixels = win::GetWindowSurface(Bar->m_hWnd, &Origin);
    std::set<std::vector<gdi::COLORREF>> Pictures;
    const size_t Count = Bar->Buttons().size();
    for (size_t i = 0; i < Count; ++i) {
      const unsigned Id = Bar->Buttons()[i];
      if (Id == 0)
        continue;
      win::RECT Box;
      win::SendMessage(Bar->m_hWnd, win::TB_GETITEMRECT, i, reinterpret_cast<win::LPARAM>(&Box));
      std::vector<gdi::COLORREF> Picture;
      for (int Y = Box.top + 3; Y < Box.bottom - 3; ++Y)
        for (int X = Box.left + 3; X < Box.right - 3; ++X)
          Picture.push_back(Pixels->Pixel(Origin.x + X, Origin.y + Y));
      Pictures.insert(Picture);
      // The tip shows under the button the mouse rests on.
      const int X = (Box.left + Box.right) / 2, Y = (Box.top + Box.bottom) / 2;
      win::SendMessage(Bar->m_hWnd, win::WM_MOUSEMOVE, 0,
                       win::MAKELPARAM(static_cast<unsigned>(X), static_cast<unsigned>(Y)));
      const win::HWND Tip(
          static_cast<uint32_t>(win::SendMessage(Bar->m_hWnd, win::TB_GETTIPWINDOW, 0, 0)));
      ASSERT_TRUE(win::IsWindowVisible(Tip)) << Id;
      EXPECT_EQ(win::GetWindowTextString(Tip), Bar->GetToolTip(Id));
      EXPECT_FALSE(Bar->GetToolTip(Id).empty()) << Id;
    }
    EXPECT_EQ(Pictures.size(), Count - static_cast<size_t>(std::count(Bar->Buttons().begin(),
                                                                      Bar->Buttons().end(), 0u)));
    // Away from the buttons the tip goes.
    win::SendMessage(Bar->m_hWnd, win::WM_MOUSEMOVE, 0, win::MAKELPARAM(600, 10));
    EXPECT_EQ(win::SendMessage(Bar->m_hWnd, win::TB_GETTIPWINDOW, 0, 0), 0);
  }
  EXPECT_EQ(Frame.m_wndToolBar.GetToolTip(57607), "Print");
  Driver(Frame.m_hWnd).Screenshot("pluvex-tool-bars");
}

TEST_F(SiteApplicationTest, EnterClosesTheWelcomeDialog) {
  Session.OnModal([](Driver &D) {
    EXPECT_EQ(D.Caption(), "Welcome to the Plumora");
    D.PressKey(win::VK_RETURN);
  });
  CWelcomeDlg Welcome;
  EXPECT_EQ(Welcome.DoModal(), win::IDOK);
}

TEST_F(SiteApplicationTest, LinksHelpAndAbout) {
  ASSERT_TRUE(Start({Site + "/site1.pvx"}));
  CMainFrame &Frame = *App->mainFrame();
  // A word processor that cannot start.
  DialogChoices = {Root + "/no-such-program"};
  Answers = {afx::IDOK, afx::IDYES};
  EXPECT_TRUE(Frame.SendCommand(32897));
  EXPECT_EQ(App->document()->m_wordProcessorExe, Root + "/no-such-program");
  ASSERT_EQ(Messages.size(), 3u);
  EXPECT_EQ(Messages[2], "Failed to accesss word procesor");

  EXPECT_TRUE(Frame.SendCommand(ID_HELP_FINDER));
  ASSERT_FALSE(Session.HelpRequests().empty());
  EXPECT_EQ(Session.HelpRequests().back().File, Root + "/share/pluvex/help/KRVA_Q2V.HLP");

  // About, and the credits from a double click on its picture.
  std::vector<std::string> Captions;
  Session.OnModal([&](Driver &D) {
    Captions.push_back(D.Caption());
    D.DoubleClick(1008);
    D.Click(win::IDOK);
  });
  Session.OnModal([&](Driver &D) {
    Captions.push_back(D.Caption());
    win::EndDialog(D.Window(), win::IDOK);
  });
  EXPECT_TRUE(Frame.SendCommand(afx::ID_APP_ABOUT));
  EXPECT_EQ(Captions, (std::vector<std::string>{"About Plumora", "Credits"}));
}

// The picture buttons show their pictures: the plume palette's side
// indicators each its own (grey while disabled), the About dialog's its
// well.
TEST_F(SiteApplicationTest, PictureButtonsShowTheirPictures) {
  ASSERT_TRUE(Start({Site + "/site1.pvx"}));
  CMainFrame &Frame = *App->mainFrame();
  std::vector<std::vector<gdi::COLORREF>> sides;
  for (afx::CBitmapButton &side : Frame.m_plumeSides) {
    ASSERT_TRUE(side.CurrentBitmap());
    sides.push_back(gdi::SurfaceOfBitmap(side.CurrentBitmap())->Pixels());
    win::EnableWindow(side.m_hWnd, false);
    EXPECT_NE(gdi::SurfaceOfBitmap(side.CurrentBitmap())->Pixels(), sides.back());
    win::EnableWindow(side.m_hWnd, true);
  }
  EXPECT_EQ(win::testing::AlikeFaces(sides), std::vector<std::string>{});
  EXPECT_TRUE(Frame.SendCommand(32982)); // the plume palette, its left side shown
  Driver(Frame.m_hWnd).Screenshot("pluvex-plume-palette-sides");

  std::vector<gdi::COLORREF> shown, well;
  Session.OnModal([&](Driver &D) {
    win::RECT size{};
    win::GetClientRect(D.Item(1008), &size);
    shown = win::testing::PaintedFace(D.Item(1008), size, 0);
    if (gdi::HBITMAP picture = afx::LoadBitmapResource({}, "WELLU")) {
      well = gdi::SurfaceOfBitmap(picture)->Pixels();
      gdi::DeleteObject(picture);
    }
    D.Screenshot("pluvex-about");
    D.Click(win::IDOK);
  });
  EXPECT_TRUE(Frame.SendCommand(afx::ID_APP_ABOUT));
  EXPECT_FALSE(well.empty());
  EXPECT_EQ(shown, well);
}

TEST_F(SiteApplicationTest, PlumePaletteFollowsSpeciesAndSide) {
  ASSERT_TRUE(Start({Site + "/site1.pvx"}));
  CMainFrame &Frame = *App->mainFrame();
  CPluvexDoc &Doc = *App->document();
  const win::HWND Bar = Frame.m_palettes[8].m_hWnd;
  Doc.m_transportOption = 2;
  CSiteFeature &Right = Doc.m_featureList.emplace_back();
  Right.kind = FeatureRightPlume;
  Right.option = 2;
  Right.species = 2;
  win::CheckRadioButton(Bar, 33029, 33030, 33029);
  win::CheckRadioButton(Bar, 1264, 1266, 1266);

  // The second entry of the option-2 list: species 2, whose right line exists.
  const win::HWND List = win::GetDlgItem(Bar, 1371);
  win::SendMessage(List, win::CB_SETCURSEL, 1, 0);
  win::SendMessage(Bar, win::WM_COMMAND, win::MAKEWPARAM(1371, win::CBN_SELCHANGE),
                   static_cast<win::LPARAM>(List.Id));
  EXPECT_EQ(Doc.m_currentSpecies, 2);
  EXPECT_EQ(win::GetWindowTextString(win::GetDlgItem(Bar, 32917)), "Delete Right Boundary");
  win::CheckRadioButton(Bar, 1264, 1266, 1264);
  Frame.updatePlumePaletteButtons();
  EXPECT_EQ(win::GetWindowTextString(win::GetDlgItem(Bar, 32917)), "Add Left Boundary");

  // "Read File": Plot only for a plume read from a Surfer file.
  win::CheckRadioButton(Bar, 33029, 33030, 33030);
  Frame.updatePlumePaletteButtons();
  const win::HWND Plot = win::GetDlgItem(Bar, 32836);
  EXPECT_FALSE(win::GetWindowLongPtr(Plot, win::GWL_STYLE) & win::WS_VISIBLE);
  Doc.m_surferPlumeSet[1][1] = 1;
  Frame.updatePlumePaletteButtons();
  EXPECT_TRUE(win::GetWindowLongPtr(Plot, win::GWL_STYLE) & win::WS_VISIBLE);
}

TEST_F(SiteApplicationTest, ZoomToolsAndPartialZoomOut) {
  ASSERT_TRUE(Start({Site + "/site1.pvx"}));
  CMainFrame &Frame = *App->mainFrame();
  CPluvexDoc &Doc = *App->document();
  CPluvexView &View = *App->view();
  EXPECT_TRUE(Frame.SendCommand(ID_ZOOM_INTO_GRID));
  EXPECT_EQ(View.m_zoomActive, 1);
  EXPECT_EQ(View.m_edit.subMode, ModeZoom);
  // Zoom to the lower left quarter, then out again step by step until the
  // full extent is back and the zoom ends.
  View.m_zoomMarks = {-1000, -1000, 0, 0};
  updateSiteMapMapping(Doc, 0, 0, View.m_zoomMarks);
  EXPECT_LT(Doc.m_viewExtent[1][2], Doc.m_viewExtent[1][0]);
  for (int Step = 0; Step < 30 && View.m_zoomActive; ++Step)
    Frame.SendCommand(ID_ZOOM_OUT_PARTIALLY);
  EXPECT_EQ(View.m_zoomActive, 0);
  EXPECT_DOUBLE_EQ(Doc.m_viewExtent[1][2], Doc.m_viewExtent[1][0]);
}

TEST_F(SiteApplicationTest, PalettesPromptAndBackgroundConcentration) {
  ASSERT_TRUE(Start({Site + "/site1.pvx"}));
  CMainFrame &Frame = *App->mainFrame();
  CPluvexDoc &Doc = *App->document();
  std::set<unsigned> BarIds;
  for (const afx::CDialogBar &Palette : Frame.m_palettes)
    BarIds.insert(Palette.m_nID);
  EXPECT_EQ(BarIds.size(), Frame.m_palettes.size());

  // The edit prompt is shown in the status bar, where it can be seen.
  Doc.m_editPrompt = "Click a point of the river";
  App->view()->Invalidate();
  win::PumpPending();
  EXPECT_EQ(Frame.m_wndStatusBar.GetPaneText(0), "Click a point of the river");

  // Cancelling the background concentrations enters nothing.
  Doc.SetModifiedFlag(false);
  Session.OnModal([](Driver &D) { D.Click(win::IDCANCEL); });
  EXPECT_TRUE(Frame.SendCommand(ID_BACKGROUND_CONCENTRATION));
  EXPECT_EQ(Doc.m_backgroundGiven[Doc.m_transportOption - 1], 0);
  EXPECT_FALSE(Doc.IsModified());
  Session.OnModal([](Driver &D) { D.Click(win::IDOK); });
  EXPECT_TRUE(Frame.SendCommand(ID_BACKGROUND_CONCENTRATION));
  EXPECT_EQ(Doc.m_backgroundGiven[Doc.m_transportOption - 1], 1);
}

} // namespace

namespace {

// The page of a wizard or sheet that holds the control.
Driver PageWith(Driver &Sheet, int Control) {
  for (win::HWND Page = win::GetWindow(Sheet.Window(), win::GW_CHILD); Page;
       Page = win::GetWindow(Page, win::GW_HWNDNEXT))
    if (win::IsWindowVisible(Page) && win::GetDlgItem(Page, Control))
      return Driver(Page);
  ADD_FAILURE() << "no page of \"" << Sheet.Caption() << "\" shows control " << Control;
  return Driver(Sheet.Window());
}

// Every command that writes into the project's TEMP, FL_OUT or TR_OUT
// folder, each in a project folder without them (a new project's, before
// any analysis made them): each makes the folder it writes into. The
// example runs through them in order, each on the results of the ones
// before it; before each, the folders that do not hold its input are
// removed. The transport results' plots write nothing: they show the
// macros and data the transport run wrote.
TEST_F(SiteApplicationTest, CommandsMakeTheProjectFoldersTheyWriteInto) {
  ASSERT_TRUE(Start({Site + "/site1.pvx"}));
  CMainFrame &Frame = *App->mainFrame();
  CPluvexDoc &Doc = *App->document();
  analysistest::RecordedEngine Engine(Root);
  Doc.m_transportOption = 1;
  Doc.m_currentSpecies = 1;
  Doc.m_plumeChoice[0][0] = 1;
  // A 5 x 5 Surfer grid over the site with values 0 .. 24 (as mg/L), each
  // row followed by a blank line.
  std::ofstream(Root + "/plume.grd") << "DSAA\n5 5\n0 2000\n0 2000\n0 24\n"
                                     << "0 1 2 3 4\n\n5 6 7 8 9\n\n10 11 12 13 14\n\n"
                                     << "15 16 17 18 19\n\n20 21 22 23 24\n\n";
  std::vector<std::string> ReadLabels, Mapped;
  // The import goes to option 2 (PCE): option 1's drawn plume is the one
  // the transport run takes.
  auto ImportSurferGrid = [&] {
    Doc.m_transportOption = 2;
    Session.OnModal([&](Driver &D) {
      PageWith(D, 1393).Type(1393, Root + "/plume.grd");
      D.Click(afx::ID_WIZNEXT);
      Driver Read = PageWith(D, 1010);
      Read.Click(1010);
      for (int Id : {1608, 1614, 1615})
        ReadLabels.push_back(Read.Text(Id));
      D.Click(afx::ID_WIZNEXT);
      D.Click(afx::ID_WIZNEXT);
      Driver Map = PageWith(D, 1616);
      Map.Click(1008);
      Mapped = Map.Entries(1615);
      D.Click(afx::ID_WIZFINISH);
    });
    EXPECT_TRUE(Frame.SendCommand(1595));
    EXPECT_EQ(Doc.m_surferPlumeData[1][0].size(),
              size_t(Doc.gridColumnsFromLines() * Doc.gridRowsFromLines()));
    Doc.m_transportOption = 1;
  };
  auto Analyse = [&](unsigned Command) {
    return [&, Command] {
      Answers = {afx::IDNO};
      Session.OnModal([](Driver &D) {
        D.Click(IDC_START_ANALYSIS);
        D.Click(win::IDOK);
      });
      EXPECT_TRUE(Frame.SendCommand(Command));
    };
  };
  auto WithDialog = [&](unsigned Command, std::vector<int> Buttons) {
    return [&, Command, Buttons] {
      Session.OnModal([Buttons](Driver &D) {
        for (int Button : Buttons)
          D.Click(Button);
      });
      EXPECT_TRUE(Frame.SendCommand(Command));
    };
  };
  // The transport analysis, with its echo files in TR_OUT or without.
  auto AnalyseTransport = [&](int32_t Echo) {
    return [&, Echo] {
      Doc.m_debugFlags[4] = Echo;
      Answers = {afx::IDNO};
      Session.OnModal([](Driver &D) {
        D.Click(IDC_TR_START);
        D.Click(win::IDCANCEL);
      });
      EXPECT_TRUE(Frame.SendCommand(ID_ANALYZE_TRANSPORT));
    };
  };
  const std::vector<std::string> All = {"TEMP", "FL_OUT", "TR_OUT"}, Temp = {"TEMP"};
  const struct Row {
    const char *Name;
    std::function<void()> Run;
    std::vector<std::string> Removed; // the folders missing: none that holds its input
    std::vector<std::string> Files;   // in the project folder
  } Rows[] = {
      {"Read Surfer File and Map data to grid",
       ImportSurferGrid,
       All,
       {"TEMP/surf.txt", "TEMP/gaus2ds.dat"}},
      {"Analyze Flow", Analyse(ID_ANALYZE_FLOW), All, {"FL_OUT/HEAD.DAT", "HEAD.PLT"}},
      {"Plot Flow Results",
       WithDialog(ID_PLOT_FLOW_RESULTS, {IDC_PLOT_LINE_CONTOURS, win::IDCANCEL}),
       {"TEMP", "TR_OUT"},
       {"TEMP/flow-lin.mcr", "TEMP/bdy.dat"}},
      {"Calculate Plume", Analyse(ID_CALCULATE_PLUME), All, {"IGAUSSM.DAT"}},
      {"Plot Plume",
       [&] { EXPECT_TRUE(Frame.SendCommand(ID_PLOT_PLUME)); },
       All,
       {"TEMP/GAUS2D1.DAT", "TEMP/gaus2d.plt", "TEMP/gaus.mcr", "TEMP/bdy.dat"}},
      {"Plot Plume of the imported Surfer grid",
       [&] {
         Doc.m_transportOption = 2;
         Doc.m_plumeChoice[1][0] = 2;
         EXPECT_TRUE(Frame.SendCommand(ID_PLOT_PLUME));
         Doc.m_transportOption = 1;
       },
       All,
       {"TEMP/GAUS2D1.DAT", "TEMP/gaus2d.plt", "TEMP/gaus.mcr", "TEMP/bdy.dat"}},
      {"Analyze Transport",
       AnalyseTransport(1),
       {"TEMP", "TR_OUT"},
       {"TR_OUT/RATEIN.DAT", "TR_OUT/wellc1.plt", "TR_OUT/monptc1.plt", "TEMP/PLUM1.MCR",
        "TEMP/WC1.MCR", "transp1.plt"}},
      {"Analyze Transport without its echo files",
       AnalyseTransport(0),
       {"TEMP", "TR_OUT"},
       {"TR_OUT/wellc1.dat", "TR_OUT/wellc1.plt", "TR_OUT/monptc1.plt", "TEMP/PLUM1.MCR"}},
  };
  const std::string AnalysisCompleted =
      "Analysis completed\r\nWould you like to save the analysis settings and results";
  for (const Row &R : Rows) {
    SCOPED_TRACE(R.Name);
    for (const std::string &Folder : R.Removed)
      fs::remove_all(Site + "/" + Folder);
    Messages.clear();
    R.Run();
    // Nothing but the analyses' question whether to save the project.
    std::erase_if(Messages, [&](const std::string &M) { return M.starts_with(AnalysisCompleted); });
    EXPECT_EQ(Messages, std::vector<std::string>{});
    for (const std::string &File : R.Files)
      EXPECT_TRUE(fs::exists(os::ResolveFileName(Site + "/" + File))) << File;
  }
  // The Surfer grid's values are read as mg/L, the unit page 2 names; the
  // map lists them in the project's unit, ug/L.
  EXPECT_EQ(ReadLabels, (std::vector<std::string>{"feet", "mg/L", "mg/L"}));
  ASSERT_GE(Mapped.size(), 2u);
  EXPECT_EQ(Mapped[1], " VARIABLES = \"X(feet)\", \"Y(feet)\", \"C(ug/L)\"");
}

// Every plot command of the flow, plume and transport results with a file
// it hands the engine taken away (TEMP deleted after the run, a result file
// gone while its dialog shows, the user's own macro never written): each
// names what is missing, and no engine is started. Option 1 plots after
// its runs; options 2 to 5 have result files of a run but none of the
// macros a run writes.
TEST_F(SiteApplicationTest, PlotCommandsWithoutTheirFilesSayWhatIsMissing) {
  ASSERT_TRUE(Start({Site + "/site1.pvx"}));
  CMainFrame &Frame = *App->mainFrame();
  CPluvexDoc &Doc = *App->document();
  Doc.m_transportOption = 1;
  Doc.m_plumeChoice[0][0] = 1;
  auto Analyse = [&](unsigned Command, int Start, int Close) {
    Answers = {afx::IDNO};
    Session.OnModal([Start, Close](Driver &D) {
      D.Click(Start);
      D.Click(Close);
    });
    EXPECT_TRUE(Frame.SendCommand(Command));
  };
  Analyse(ID_ANALYZE_FLOW, IDC_START_ANALYSIS, win::IDOK);
  Analyse(ID_CALCULATE_PLUME, IDC_START_ANALYSIS, win::IDOK);
  Analyse(ID_ANALYZE_TRANSPORT, IDC_TR_START, win::IDCANCEL);
  ASSERT_EQ(Doc.m_needRepaint2, 1) << (Messages.empty() ? "" : Messages.back());
  // Options 2 to 5: the result files of a run, no macros.
  for (int Option = 2; Option <= 5; ++Option) {
    const std::string N = std::to_string(Option);
    for (const std::string Name : {"transp", "mass", "TR_OUT/wellc", "TR_OUT/monptc"})
      testsupport::WriteFile(Site + "/" + Name + N + ".plt", "data");
    for (TransportResultFile Kind : {TranspResult, MassResult, WellcResult})
      ASSERT_TRUE(storeTransportResultStamp(Doc, Kind, Option, transportResultPath(Kind, Option)));
  }
  analysistest::RecordedEngine Engine(Root);

  auto NotFound = [](const std::string &File) {
    return "File " + File + " not found, Zynaris command ignored";
  };
  auto SetAside = [&](const std::vector<std::string> &Names, bool Back) {
    for (const std::string &Name : Names) {
      std::string Flat = Name;
      std::replace(Flat.begin(), Flat.end(), '/', '-');
      if (Back) {
        fs::remove_all(Site + "/" + Name); // what the command made again
        fs::rename(Root + "/aside-" + Flat, Site + "/" + Name);
      } else {
        fs::rename(Site + "/" + Name, Root + "/aside-" + Flat);
      }
    }
  };
  auto Command = [&](unsigned Id) { return [&, Id] { EXPECT_TRUE(Frame.SendCommand(Id)); }; };
  // A command whose dialog plots with one button, Gone set aside while the
  // dialog shows.
  auto WithButton = [&](unsigned Command, int Button, std::vector<std::string> Gone = {}) {
    return [&, Command, Button, Gone] {
      Session.OnModal([&, Button, Gone](Driver &D) {
        SetAside(Gone, false);
        D.Click(Button);
        SetAside(Gone, true);
        D.Click(win::IDCANCEL);
      });
      EXPECT_TRUE(Frame.SendCommand(Command));
    };
  };
  // The transport analysis dialog's plot button, then the button of the
  // dialog it opens.
  auto FromTransportDialog = [&](int PlotButton, int Button) {
    return [&, PlotButton, Button] {
      Session.OnModal([PlotButton](Driver &D) {
        EXPECT_EQ(D.Caption(), "Transport Analysis");
        D.Click(PlotButton);
        D.Click(win::IDCANCEL);
      });
      Session.OnModal([Button](Driver &D) {
        D.Click(Button);
        D.Click(win::IDCANCEL);
      });
      EXPECT_TRUE(Frame.SendCommand(ID_ANALYZE_TRANSPORT));
    };
  };
  const std::string Temp = Site + "/TEMP/";
  struct Row {
    std::string Name;
    std::function<void()> Run;
    std::vector<std::string> Aside; // set aside for the row
    std::string Missing;
    int Option = 1;
    bool UserMacros = false;
  };
  std::vector<Row> Rows = {
      {"Plot plume concs. from the menu, TEMP deleted",
       [&] { EXPECT_TRUE(win::ChooseMenuCommand(Frame.m_hWnd, ID_PLOT_PLUME_CONCS)); },
       {"TEMP"},
       Temp + "PLUM1.MCR"},
      {"Plot plume concs., the user's macro missing",
       Command(ID_PLOT_PLUME_CONCS),
       {},
       Site + "/myTRANSP.MCR",
       1,
       true},
      {"Plot plume, the user's macro missing",
       Command(ID_PLOT_PLUME),
       {},
       Site + "/myGAUS.MCR",
       1,
       true},
      {"Plot all plumes, the user's macro missing",
       Command(ID_PLOT_ALL_PLUMES),
       {},
       Site + "/myGAUS.MCR",
       1,
       true},
      {"Plot mass results: in the aquifer",
       WithButton(ID_MENU_PLOT_MASS_RESULTS, 1008),
       {"TEMP"},
       Temp + "TM1.MCR"},
      {"Plot mass results: pumped out",
       WithButton(ID_MENU_PLOT_MASS_RESULTS, 1558),
       {"TEMP"},
       Temp + "TMP1.MCR"},
      {"Plot mass results, the data gone",
       WithButton(ID_MENU_PLOT_MASS_RESULTS, 1008, {"mass1.plt"}),
       {},
       Site + "/mass1.plt"},
      {"Concentration vs Time: wells",
       WithButton(ID_CONC_VS_TIME, 1569),
       {"TEMP"},
       Temp + "WC1.MCR"},
      {"Concentration vs Time: wells, the data gone",
       WithButton(ID_CONC_VS_TIME, 1569, {"mass1.plt"}),
       {},
       Site + "/mass1.plt"},
      {"Concentration vs Time: compliance points",
       WithButton(ID_CONC_VS_TIME, 1570),
       {"TEMP"},
       Temp + "MC1.MCR"},
      {"Concentration vs Time: compliance points, their data gone",
       WithButton(ID_CONC_VS_TIME, 1570),
       {"TR_OUT/monptc1.plt"},
       Site + "/TR_OUT/monptc1.plt"},
      {"Transport Analysis: Plot mass results",
       FromTransportDialog(ID_PLOT_MASS_RESULTS, 1558),
       {"TEMP"},
       Temp + "TMP1.MCR"},
      {"Transport Analysis: Plot conc. vs. time",
       FromTransportDialog(ID_PLOT_CONC_TIME, 1570),
       {"TEMP"},
       Temp + "MC1.MCR"},
  };
  // Each button of the flow results, the heads gone while it shows.
  for (int Button :
       {IDC_PLOT_LINE_CONTOURS, IDC_PLOT_SHADED_CONTOURS, IDC_PLOT_VECTORS, IDC_PLOT_CAPTURE_ZONE})
    Rows.push_back({"Plot Flow Results: button " + std::to_string(Button),
                    WithButton(ID_PLOT_FLOW_RESULTS, Button, {"HEAD.PLT"}),
                    {},
                    Site + "/head.plt"});
  // Options 2 to 5: every button of the plume, mass and concentration
  // dialogs, with the macro it plots.
  struct Plot {
    int Option;
    unsigned Command;
    int Button;
    std::string Macro;
  };
  const std::vector<std::string> Chain = {"PCE", "TCE", "DCE", "VC"};
  std::vector<Plot> Plots;
  for (int i = 0; i < 4; ++i)
    for (Plot P :
         {Plot{2, ID_PLOT_PLUME_CONCS, 1008 + i, "PLM2-"},
          Plot{2, ID_MENU_PLOT_MASS_RESULTS, 1559 + i, "TM2-"},
          Plot{2, ID_MENU_PLOT_MASS_RESULTS, 1563 + i, "TMP2-"},
          Plot{2, ID_CONC_VS_TIME, 1588 + i, "WC2-"}, Plot{2, ID_CONC_VS_TIME, 1571 + i, "MC2-"}}) {
      P.Macro += Chain[i];
      Plots.push_back(P);
    }
  Plots.insert(Plots.end(), {{3, ID_PLOT_PLUME_CONCS, 1008, "PLM3-BTX"},
                             {3, ID_PLOT_PLUME_CONCS, 1565, "PLM3-O2"},
                             {3, ID_MENU_PLOT_MASS_RESULTS, 1566, "TM3"},
                             {3, ID_MENU_PLOT_MASS_RESULTS, 1567, "TMP3"},
                             {3, ID_CONC_VS_TIME, 1583, "WC3"},
                             {3, ID_CONC_VS_TIME, 1587, "MC3"}});
  const std::vector<std::string> Acceptors = {"BTX", "O2", "N", "F", "S", "C"};
  for (int Option : {4, 5}) {
    const std::string N = std::to_string(Option);
    for (int i = 0; i < 6; ++i)
      Plots.push_back({Option, ID_PLOT_PLUME_CONCS, 1008 + i, "PLM" + N + "-" + Acceptors[i]});
    Plots.insert(Plots.end(), {{Option, ID_MENU_PLOT_MASS_RESULTS, 1562, "TM" + N},
                               {Option, ID_MENU_PLOT_MASS_RESULTS, 1563, "TMP" + N},
                               {Option, ID_CONC_VS_TIME, 1585, "WC" + N},
                               {Option, ID_CONC_VS_TIME, 1586, "MC" + N}});
  }
  for (const Plot &P : Plots)
    Rows.push_back({"option " + std::to_string(P.Option) + ", command " +
                        std::to_string(P.Command) + ", button " + std::to_string(P.Button),
                    WithButton(P.Command, P.Button),
                    {},
                    Temp + P.Macro + ".MCR",
                    P.Option});

  // With its files in place, a command plots.
  Messages.clear();
  EXPECT_TRUE(win::ChooseMenuCommand(Frame.m_hWnd, ID_PLOT_PLUME_CONCS));
  EXPECT_EQ(Messages, std::vector<std::string>{});
  ASSERT_EQ(Engine.Starts.size(), 1u);
  Engine.Starts.clear();
  // Last, as it runs the flow again (the transport results are then no
  // longer current).
  Rows.push_back({"Analyse: Plot results, the heads gone after the run",
                  [&] {
                    Answers = {afx::IDNO};
                    Session.OnModal([&](Driver &D) {
                      D.Click(IDC_START_ANALYSIS);
                      SetAside({"HEAD.PLT"}, false);
                      D.Click(ID_PLOT_RESULTS);
                      SetAside({"HEAD.PLT"}, true);
                      D.Click(win::IDOK);
                    });
                    EXPECT_TRUE(Frame.SendCommand(ID_ANALYZE_FLOW));
                    std::erase_if(Messages,
                                  [](const std::string &M) { return M.starts_with("Analysis"); });
                  },
                  {},
                  Site + "/head.plt"});
  for (const Row &R : Rows) {
    SCOPED_TRACE(R.Name);
    SetAside(R.Aside, false);
    Doc.m_transportOption = R.Option;
    Doc.m_useUserMacros = R.UserMacros;
    Messages.clear();
    R.Run();
    EXPECT_EQ(Messages, std::vector<std::string>{NotFound(R.Missing)});
    EXPECT_TRUE(Engine.Starts.empty());
    Engine.Starts.clear();
    SetAside(R.Aside, true);
  }
}

} // namespace
