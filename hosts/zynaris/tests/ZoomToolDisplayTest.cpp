// The zoom tool in a real window, dragged by the mouse through the X
// server (XTEST) over views as narrow as numbers allow: in 2D and XY
// frames of data at 0, 500000 and 4500000, a rectangle a few pixels wide
// (about 1e-10 of the data's units; at 4500000 its two sides read as one
// double) is refused with the too-narrow message, never called empty, and
// the view stays as it was; at 0 the same drag is a view that can be drawn
// and is taken. zynaris runs with the mode sweep's probe add-on, which
// reads the view, the message box and the places of grid points from
// inside. One zynaris serves every case. 3D and sketch frames are left
// out: their drags reach the same check (ZoomRoadsSweepTest.cpp sweeps it
// in every mode), and a 3D eye window or a sketch frame holds no map
// coordinates to drag over.
#include <gtest/gtest.h>

#include "ProbeRequests.h"
#include "ZynarisWindowTest.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace {
namespace zoom_tool_display {

namespace fs = std::filesystem;
using namespace displaytest;
using namespace std::chrono_literals;

// The main menu's View > Zoom, which chooses the zoom tool.
constexpr int ZoomToolCommand = 3193;

struct Place_s {
  const char *Name;
  const char *Low, *High; // the data's corners, 20 apart
  const char *At;         // the narrow view's X1 and Y1
  const char *Beyond;     // its X2 and Y2: near 1E-14 of the magnitude apart
  double Pick;            // the grid point the drag starts at: a double
  bool Taken;             // whether a drag of a few pixels there is drawn
};

// A double near 500000 is 2^-34 from the next, near 4500000 2^-30: the
// drags start on doubles inside the views. At 4500000 a pixel is about a
// tenth of such a step, and the two ends of the drag read as one number.
const Place_s Places[] = {
    {"0", "-10", "10", "0", "0.00000002", 5e-9, true},
    {"500000", "499990", "500010", "500000", "500000.00000001", 500000 + 40 * 0x1p-34, false},
    {"4500000", "4499990", "4500010", "4500000", "4500000.00000005", 4500000 + 20 * 0x1p-30,
     false},
};

class ZoomToolDisplayTest : public zynaristest::ZynarisWindowTest {
protected:
  fs::path RunFolder() override {
    const char *Tmp = std::getenv("TMPDIR");
    Folder = fs::path(Tmp ? Tmp : "/tmp") / "zoomtool";
    fs::create_directories(Folder);
    for (const Place_s &P : Places) {
      std::ofstream Data(Folder / (std::string("at") + P.Name + ".dat"));
      Data << "VARIABLES = X Y\nZONE I=2, J=2, F=POINT, DT=(DOUBLE DOUBLE)\n";
      for (const char *Y : {P.Low, P.High})
        for (const char *X : {P.Low, P.High})
          Data << X << " " << Y << "\n";
    }
    std::ofstream(Folder / "start.mcr") << "#!MC 750\n$!NEWLAYOUT\n";
    return Folder;
  }
  std::vector<std::string> Command() override { return {ZYNARIS_EXECUTABLE, "-p", "start.mcr"}; }
  void AddToOptions(testsupport::ChildOptions &Options) override {
    const char *Tmp = std::getenv("TMPDIR");
    Probe = fs::path(Tmp ? Tmp : "/tmp") / "zoomtool-probe";
    fs::create_directories(Probe);
    std::ofstream(Probe / "probe.add") << "#!MC 750\n$!LOADADDON \"" << MODESWEEP_PROBE << "\"\n";
    Options.Set.push_back("ZYNADDONFILE=" + (Probe / "probe.add").string());
    Options.Set.push_back("ZYN_MODESWEEP_DIR=" + Probe.string());
  }

  std::string Ask(const std::string &Request) {
    std::optional<std::string> Reply = zynaristest::AskProbe(Probe, Peer, Main, Request, 20000ms);
    EXPECT_TRUE(Reply.has_value()) << Request << ": the program answered nothing for 20 seconds";
    return Reply.value_or("");
  }
  void Run(const std::string &Request) { EXPECT_EQ(Ask(Request), "ok\n") << Request; }

  // The main window's pixel of a grid point of the current frame.
  std::pair<int, int> Pixel(double X, double Y) {
    std::ostringstream Request;
    Request.precision(17);
    Request << "at 0 " << X << " " << Y;
    std::pair<int, int> P{0, 0};
    std::istringstream(Ask(Request.str())) >> P.first >> P.second;
    return P;
  }

  // The current frame's style sheet, its view included.
  std::string Style(const std::string &Name) {
    const fs::path File = Folder / Name;
    Run("style " + File.string());
    return testsupport::ReadFile(File.string());
  }

  // The texts of the window titled Title, as the probe's state lists them.
  std::string Labels(const std::string &Title) {
    std::istringstream State(Ask("state"));
    std::string Said;
    for (std::string Line; std::getline(State, Line);)
      if (Line.starts_with("label " + Title + "\t"))
        Said += Line.substr(Line.find('\t') + 1) + " ";
    return Said;
  }

  // A drag of the real pointer by DX, DY pixels from the main window's
  // pixel From.
  void Drag(std::pair<int, int> From, int DX, int DY) {
    int RootX = 0, RootY = 0;
    ::Window Child;
    XTranslateCoordinates(Peer, Main, DefaultRootWindow(Peer), 0, 0, &RootX, &RootY, &Child);
    const int Screen = DefaultScreen(Peer);
    XTestFakeMotionEvent(Peer, Screen, RootX + From.first, RootY + From.second, CurrentTime);
    XTestFakeButtonEvent(Peer, Button1, True, CurrentTime);
    for (int S = 1; S <= 2; ++S)
      XTestFakeMotionEvent(Peer, Screen, RootX + From.first + DX * S / 2,
                           RootY + From.second + DY * S / 2, CurrentTime);
    XTestFakeButtonEvent(Peer, Button1, False, CurrentTime);
    XSync(Peer, False);
  }

  fs::path Folder, Probe;
};

TEST_F(ZoomToolDisplayTest, ARectangleTooNarrowToDrawIsRefusedAsNarrowNeverAsEmpty) {
  ASSERT_TRUE(CanMovePointer(Peer)) << "the X server has no XTEST";
  for (const char *Mode : {"TWOD", "XY"})
    for (const Place_s &P : Places) {
      const std::string Case = std::string(Mode) + " at " + P.Name;
      SCOPED_TRACE(Case);
      const std::string At = P.At;
      const fs::path Setup = Folder / "setup.mcr";
      std::ofstream(Setup) << "#!MC 750\n$!NEWLAYOUT\n$!READDATASET '\"at" << P.Name
                           << ".dat\"'\n$!FRAMEMODE = " << Mode << "\n$!VIEW FIT\n"
                           << "$!VIEW ZOOM X1 = " << At << " Y1 = " << At
                           << " X2 = " << P.Beyond << " Y2 = " << P.Beyond
                           << "\n$!REDRAWALL\n";
      Run("macrofile " + Setup.string());
      Run("command " + std::to_string(ZoomToolCommand));
      const std::string Before = Style("before.sty");
      ASSERT_FALSE(Before.empty());
      // Two pixels right and two up: a rectangle about 1e-10 wide.
      Drag(Pixel(P.Pick, P.Pick), 2, -2);
      const std::string Said = Labels("Error");
      if (P.Taken) {
        EXPECT_EQ(Said, "") << "a drawable rectangle was refused";
        EXPECT_NE(Style("after.sty"), Before) << "the view did not change";
        continue;
      }
      EXPECT_NE(Said.find("Cannot zoom the view: the "), std::string::npos) << Said;
      EXPECT_NE(Said.find("-axis range would be "), std::string::npos) << Said;
      EXPECT_NE(Said.find("narrower than 1E-14 of its magnitude"), std::string::npos) << Said;
      EXPECT_EQ(Said.find("empty"), std::string::npos) << Said;
      EnterOnWindowsTitled(Peer, {"Error"});
      EXPECT_TRUE(Closed("Error"));
      EXPECT_EQ(Style("after.sty"), Before) << "the refused zoom changed the view";
    }
  EXPECT_EQ(Quit(), std::optional<int>(0)) << Zynaris->Output();
}

} // namespace zoom_tool_display
} // namespace
