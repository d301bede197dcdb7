// The File menu's layouts, macro recording and printing, and the Axis menu's
// 3D reset, in a real window: on a private X server (Xvfb) the user saves
// the layout with Ctrl+W, opens a copy of it from File > Open Layout...
// (drawn at once, the title naming it), starts a recording with File >
// Macro > Record... by typing the name at once; opens File > Print Setup...
// on the landscape page and takes it with OK, prints to a file from File >
// Print... while the Please Wait window shows its message; and resets the
// axes of a 3D frame. Screenshots go to ${ZYN_BUILD_DIR}/screenshots.
// GoogleTest and the drawing surfaces before Xlib, whose macros (None,
// Status) clash with their names.
#include <gtest/gtest.h>

#include "PlotPicture.h"
#include "ZynarisWindowTest.h"

#include <X11/keysym.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <string>
#include <thread>

namespace {
namespace fileprintdisplay {

using namespace displaytest;
using plottest::ReadPlotPicture;
using namespace std::chrono_literals;

class FileAndPrintDisplayTest : public zynaristest::ZynarisWindowTest {
protected:
  void PrepareFolder(const std::filesystem::path &Folder) override { Site = Folder; }

  void Type(::Window Target, std::initializer_list<KeySym> Keys) {
    for (KeySym Sym : Keys)
      Key(Target, Sym);
  }

  // Enter on the question of the window titled Question, when it comes.
  void AnswerQuestion() {
    if (::Window Asked = Shown("Question"))
      Key(Asked, XK_Return);
  }

  std::filesystem::path Site;
};

TEST_F(FileAndPrintDisplayTest, AnOpenedLayoutIsDrawnAndARecordingTakesItsNameAtOnce) {
  std::optional<gdi::Surface> Start = PlotShown();
  ASSERT_TRUE(Start.has_value()) << "the plot did not show";

  Key(Main, XK_w, ControlMask);
  const ::Window Save = Shown("Save Layout");
  ASSERT_NE(Save, 0u) << "Ctrl+W showed no file dialog";
  Type(Save, {XK_p, XK_a, XK_g, XK_e, XK_period, XK_l, XK_a, XK_y, XK_Return});
  ASSERT_TRUE(Closed("Save Layout"));
  ASSERT_TRUE(std::filesystem::exists(Site / "page.lay"));
  EXPECT_EQ(Shown("Zynaris: page.lay"), Main) << "the title does not name the saved layout";

  // The file dialog offers the current layout with its name selected: the
  // name typed replaces it, and Enter agrees to clearing the page. The
  // title names the layout opened.
  std::filesystem::copy_file(Site / "page.lay", Site / "other.lay");
  const ::Window Open = OpenFromMenu({XK_f, XK_o}, "Open Layout");
  ASSERT_NE(Open, 0u) << "Open Layout... showed no file dialog";
  Type(Open, {XK_o, XK_t, XK_h, XK_e, XK_r, XK_period, XK_l, XK_a, XK_y, XK_Return});
  AnswerQuestion();
  ASSERT_TRUE(Closed("Open Layout"));
  EXPECT_EQ(Shown("Zynaris: other.lay"), Main) << "the title does not name the opened layout";
  std::optional<gdi::Surface> Opened =
      PlotBecomes([](const gdi::Surface &P) { return ReadPlotPicture(P).Blue > 2000; },
                  "zynaris-open-layout-drawn", "zynaris-open-layout-empty");
  ASSERT_TRUE(Opened.has_value()) << "the opened layout was not drawn";

  // The save dialog starts in the file name: the name typed at once is the
  // record file's.
  const ::Window Record = OpenFromMenu({XK_f, XK_m, XK_r}, "Write Macro File");
  ASSERT_NE(Record, 0u) << "Record... showed no file dialog";
  Type(Record, {XK_r, XK_e, XK_c, XK_period, XK_m, XK_c, XK_r});
  std::optional<gdi::Surface> Typed = KeepResting(Record, "zynaris-record-name-typed");
  ASSERT_TRUE(Typed.has_value());
  Key(Record, XK_Return);
  EXPECT_NE(Shown("Macro Recorder"), 0u) << "the recording did not start";
  EXPECT_EQ(WindowTitled(Peer, "Error"), 0u);

  EXPECT_EQ(Quit(), std::optional<int>(0)) << Zynaris->Output();
  EXPECT_TRUE(std::filesystem::exists(Site / "rec.mcr"));
}

TEST_F(FileAndPrintDisplayTest, PrintSetupKeepsTheLandscapePageAndPleaseWaitShowsItsMessage) {
  std::optional<gdi::Surface> Start = PlotShown();
  ASSERT_TRUE(Start.has_value()) << "the plot did not show";

  const ::Window Setup = OpenFromMenu({XK_f, XK_t}, "Print Setup");
  ASSERT_NE(Setup, 0u) << "Print Setup... showed no dialog";
  std::optional<gdi::Surface> Offered = KeepResting(Setup, "zynaris-print-setup-landscape");
  ASSERT_TRUE(Offered.has_value());
  Key(Setup, XK_Return);
  ASSERT_TRUE(Closed("Print Setup"));
  // The page stays as it was: no question about frames outside a portrait
  // page, the same picture.
  Settle();
  EXPECT_EQ(WindowTitled(Peer, "Question"), 0u) << "OK turned the page";
  std::optional<gdi::Surface> After = RestingPicture(Main);
  ASSERT_TRUE(After.has_value());
  EXPECT_LT(Differing(*After, *Start), 200) << "OK changed the page";

  // Print... with the File Printer asks for the file; OK is the dialog's
  // first button of its bottom row.
  const ::Window Print = OpenFromMenu({XK_f, XK_p}, "Print");
  ASSERT_NE(Print, 0u) << "Print... showed no dialog";
  Click(Print, 100, 120);
  const ::Window File = Shown("Print to File");
  ASSERT_NE(File, 0u) << "OK asked for no file";
  Type(File, {XK_p, XK_a, XK_g, XK_e, XK_period, XK_p, XK_d, XK_f});
  SendKey(Peer, File, XK_Return);
  // While the job runs the Please Wait window shows its face and message.
  std::optional<gdi::Surface> Waiting;
  int Seen = 0;
  for (auto Begin = std::chrono::steady_clock::now();
       std::chrono::steady_clock::now() - Begin < 30s;) {
    const ::Window Wait = WindowTitled(Peer, "Please Wait");
    if (!Wait && Seen)
      break;
    if (std::optional<gdi::Surface> Now = Wait ? WindowPicture(Peer, Wait) : std::nullopt) {
      Seen++;
      if (PixelsOf(*Now, gdi::RGB(192, 192, 192)) > Now->Width() * Now->Height() / 2 &&
          PixelsOf(*Now, gdi::RGB(0, 0, 0)) > 100)
        Waiting = Now;
      else
        Keep(*Now, "zynaris-please-wait-blank");
    }
    std::this_thread::sleep_for(20ms);
  }
  ASSERT_GT(Seen, 0) << "no Please Wait window";
  ASSERT_TRUE(Waiting.has_value()) << "Please Wait never showed its message";
  Keep(*Waiting, "zynaris-please-wait");
  EXPECT_TRUE(Closed("Please Wait"));
  EXPECT_EQ(WindowTitled(Peer, "Error"), 0u);
  EXPECT_EQ(Quit(), std::optional<int>(0)) << Zynaris->Output();
  std::ifstream Pdf(Site / "page.pdf", std::ios::binary);
  std::string Head(5, '\0');
  Pdf.read(Head.data(), 5);
  EXPECT_EQ(Head, "%PDF-");
}

// The example's frame in 3D with its X axis far wider than the data.
class AxisResetDisplayTest : public zynaristest::ZynarisWindowTest {
protected:
  void PrepareFolder(const std::filesystem::path &Folder) override {
    std::ofstream(Folder / "TEMP" / "flow-lin.mcr", std::ios::app)
        << "$!FRAMEMODE = THREED\n$!REDRAW\n"
           "$!THREEDAXIS XDETAIL{RANGEMIN = -20000 RANGEMAX = 20000}\n";
  }
};

TEST_F(AxisResetDisplayTest, ThreeDAxisResetFitsTheAxesToTheData) {
  std::optional<gdi::Surface> Start = KeepResting(Main, "zynaris-3d-axis-reset-1-wide");
  ASSERT_TRUE(Start.has_value());
  const ::Window Asked = OpenFromMenu({XK_a, XK_r}, "Question");
  ASSERT_NE(Asked, 0u) << "3D Axis Reset asked nothing";
  Key(Asked, XK_Return);
  ASSERT_TRUE(Closed("Question"));
  Settle();
  for (const char *Box : {"Error", "Information", "Warning"})
    EXPECT_EQ(WindowTitled(Peer, Box), 0u) << Box << " shown";
  std::optional<gdi::Surface> Reset = PlotDiffersFrom(
      *Start, 2000, "zynaris-3d-axis-reset-2-fitted", "zynaris-3d-axis-reset-unchanged");
  ASSERT_TRUE(Reset.has_value()) << "the axes were not reset";
  EXPECT_EQ(Quit(), std::optional<int>(0)) << Zynaris->Output();
}

} // namespace fileprintdisplay
} // namespace
