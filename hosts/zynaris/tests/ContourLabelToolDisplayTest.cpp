// The contour-label tool in the zynaris executable's real window: on a
// private X server (Xvfb) the user starts a macro recording, chooses the
// tool on the sidebar and clicks on a contour plot whose labels have their
// factory settings (not shown, made automatically), in 2D and in 3D. The
// label shows at once where the click was, stays after Redraw All, is kept
// in a layout saved then, and the recording holds the label's command and
// the settings the tool made (labels shown, none made automatically); in
// 3D the label stands on the surface under the click. Screenshots of the
// steps go to ${ZYN_BUILD_DIR}/screenshots. GoogleTest and the drawing
// surfaces before Xlib, whose macros (None, Status) clash with their names.
#include <gtest/gtest.h>

#include "PlotPicture.h"
#include "TestSupport.h"
#include "ZynarisWindowTest.h"

#include <X11/keysym.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>

namespace {
namespace contourlabeltool {

namespace fs = std::filesystem;
using namespace displaytest;
using plottest::ReadPlotPicture;

// The sidebar's tool buttons under the menu bar at the left edge (the
// contour-label tool is the first), and its "Redraw All" button.
constexpr int ContourLabelToolX = 22, ContourLabelToolY = 268;
constexpr int RedrawAllX = 29, RedrawAllY = 20 + 169;

// 21 x 21 points over [0, 10]^2 on the plane Z = 2 + X / 10 + Y / 20, with
// C = X + Y / 2 contoured at 2, 8 and 14: lines far apart.
double SurfaceZ(double X, double Y) {
  return 2 + X / 10 + Y / 20;
}

std::string FieldFile() {
  std::string text = "VARIABLES = \"X\" \"Y\" \"Z\" \"C\"\nZONE I=21, J=21\n";
  for (int j = 0; j <= 20; ++j)
    for (int i = 0; i <= 20; ++i) {
      const double x = i / 2.0, y = j / 2.0;
      text += std::to_string(x) + ' ' + std::to_string(y) + ' ' + std::to_string(SurfaceZ(x, y)) +
              ' ' + std::to_string(x + y / 2) + '\n';
    }
  return text;
}

std::string StartMacro(bool ThreeD) {
  return std::string("#!MC 750\n$!READDATASET '\"field.dat\"'\n") +
         (ThreeD ? "$!FRAMEMODE = THREED\n$!THREEDAXIS FRAMEAXIS {SHOW = NO}\n"
                 : "$!FRAMEMODE = TWOD\n") +
         "$!GLOBALCONTOUR VAR = 4\n$!CONTOURLEVELS NEW RAWDATA\n3\n2\n8\n14\n"
         "$!FIELDLAYERS SHOWMESH = NO\n$!FIELDLAYERS SHOWCONTOUR = YES\n"
         "$!FIELD [1] CONTOUR {COLOR = BLUE}\n$!FIELD [1] BOUNDARY {SHOW = NO}\n"
         "$!VIEW FIT\n$!REDRAWALL\n";
}

// Pixels within 24 across and 14 down of (X, Y) that are black in After and
// were not in Before: the digits of a label placed there.
int NewInkAround(const gdi::Surface &After, const gdi::Surface &Before, int X, int Y) {
  int ink = 0;
  for (int y = Y - 14; y <= Y + 14; ++y)
    for (int x = X - 24; x <= X + 24; ++x)
      ink += plottest::IsBlack(After.Pixel(x, y)) && !plottest::IsBlack(Before.Pixel(x, y));
  return ink;
}

// Pixels that differ between A and B within the plot's box grown by 40
// (the sidebar and status line say other things after a click and after
// Redraw All).
int DifferingInPlot(const gdi::Surface &A, const gdi::Surface &B,
                    const plottest::PlotPicture &Plot) {
  int differing = 0;
  for (int y = std::max(Plot.Top - 40, 0); y <= std::min(Plot.Bottom + 40, A.Height() - 1); ++y)
    for (int x = std::max(Plot.Left - 40, 0); x <= std::min(Plot.Right + 40, A.Width() - 1); ++x)
      differing += A.Pixel(x, y) != B.Pixel(x, y);
  return differing;
}

// The label commands of a macro or layout: X, Y and Z of each.
struct LabelAt {
  double X = 0, Y = 0, Z = 0;
};
std::vector<LabelAt> LabelCommands(const std::string &Text) {
  std::vector<LabelAt> labels;
  const std::regex command(R"(\$!CONTOURLABELS\s+ADD([^$]*))");
  const auto value = [](const std::string &Body, const char *Name) {
    std::smatch m;
    const std::regex field(std::string(R"((^|\s))") + Name + R"(\s*=\s*([-+0-9.eE]+))");
    return std::regex_search(Body, m, field) ? std::atof(m[2].str().c_str()) : 0.0;
  };
  for (auto it = std::sregex_iterator(Text.begin(), Text.end(), command);
       it != std::sregex_iterator(); ++it) {
    const std::string body = (*it)[1];
    labels.push_back({value(body, "X"), value(body, "Y"), value(body, "Z")});
  }
  return labels;
}

class ContourLabelToolTest : public zynaristest::ZynarisWindowTest {
protected:
  explicit ContourLabelToolTest(bool ThreeD) : ThreeD(ThreeD) {}

  fs::path RunFolder() override {
    Folder = fs::path(std::getenv("TMPDIR")) / (ThreeD ? "labels3d" : "labels2d");
    fs::create_directories(Folder);
    std::ofstream(Folder / "field.dat") << FieldFile();
    std::ofstream(Folder / "start.mcr") << StartMacro(ThreeD);
    return Folder;
  }
  std::vector<std::string> Command() override { return {ZYNARIS_EXECUTABLE, "-p", "start.mcr"}; }

  // The user's road: a recording started, the tool chosen, a click on the
  // plot; Redraw All; the layout saved; zynaris ended. Checks what shows
  // after each step and returns the recording.
  std::string PlaceLabelAndKeepIt(const std::string &Name) {
    std::optional<gdi::Surface> start =
        RestingPicture(Main, [](const gdi::Surface &P) { return ReadPlotPicture(P).Blue > 300; });
    EXPECT_TRUE(start.has_value()) << "the plot did not show";
    if (!start)
      return {};
    const plottest::PlotPicture plot = ReadPlotPicture(*start);
    // In 2D the point (3, 4), between the lines at 2 and 8; in 3D the
    // middle of the plane.
    const int x = ThreeD ? (plot.Left + plot.Right) / 2 : plot.Left + plot.BoxWidth() * 3 / 10;
    const int y = ThreeD ? (plot.Top + plot.Bottom) / 2 : plot.Bottom - plot.BoxHeight() * 4 / 10;

    const ::Window record = OpenFromMenu({XK_f, XK_m, XK_r}, "Write Macro File");
    EXPECT_NE(record, 0u) << "Record... showed no file dialog";
    for (KeySym k : {XK_r, XK_e, XK_c, XK_period, XK_m, XK_c, XK_r, XK_Return})
      Key(record, k);
    const ::Window recorder = Shown("Macro Recorder");
    EXPECT_NE(recorder, 0u) << "the recording did not start";
    // The user moves the recorder, which opens over the middle of the
    // plot, to the lower right corner of the screen.
    XWindowAttributes screen{}, place{};
    if (recorder && XGetWindowAttributes(Peer, DefaultRootWindow(Peer), &screen) &&
        XGetWindowAttributes(Peer, recorder, &place)) {
      XMoveWindow(Peer, recorder, screen.width - place.width, screen.height - place.height);
      XSync(Peer, False);
    }

    Click(Main, ContourLabelToolX, ContourLabelToolY);
    const std::optional<gdi::Surface> before = RestingPicture(Main);
    EXPECT_TRUE(before.has_value());
    if (!before)
      return {};
    Keep(*before, "zynaris-" + Name + "-1-tool");
    Click(Main, x, y);
    const std::optional<gdi::Surface> placed =
        PlotBecomes([&](const gdi::Surface &P) { return NewInkAround(P, *before, x, y) >= 8; },
                    "zynaris-" + Name + "-2-placed", "zynaris-" + Name + "-2-no-label");
    EXPECT_TRUE(placed.has_value()) << "the click showed no label";

    Click(Main, RedrawAllX, RedrawAllY);
    const std::optional<gdi::Surface> redrawn = KeepResting(Main, "zynaris-" + Name + "-3-redrawn");
    EXPECT_TRUE(redrawn.has_value());
    if (redrawn) {
      EXPECT_GE(NewInkAround(*redrawn, *before, x, y), 8) << "Redraw All took the label away";
      if (placed) {
        EXPECT_EQ(DifferingInPlot(*redrawn, *placed, plot), 0) << "Redraw All drew another plot";
      }
    }

    Key(Main, XK_w, ControlMask);
    const ::Window save = Shown("Save Layout");
    EXPECT_NE(save, 0u) << "Ctrl+W showed no file dialog";
    for (KeySym k : {XK_p, XK_a, XK_g, XK_e, XK_period, XK_l, XK_a, XK_y, XK_Return})
      Key(save, k);
    EXPECT_TRUE(Closed("Save Layout"));
    EXPECT_EQ(WindowTitled(Peer, "Error"), 0u) << Zynaris->Output();
    EXPECT_EQ(Quit(), std::optional<int>(0)) << Zynaris->Output();

    const std::string layout = testsupport::ReadFile((Folder / "page.lay").string());
    EXPECT_EQ(LabelCommands(layout).size(), 1u) << layout;
    EXPECT_NE(layout.find("GENERATEAUTOLABELS = NO"), std::string::npos) << layout;
    return testsupport::ReadFile((Folder / "rec.mcr").string());
  }

  // The recording: the label's command, then the settings the tool made,
  // each as its own command.
  static void ExpectRecordedSettings(const std::string &Recorded) {
    const size_t add = Recorded.find("$!CONTOURLABELS ADD");
    const size_t show = Recorded.find("$!GLOBALCONTOUR LABELS{SHOW = YES}");
    const size_t generate = Recorded.find("$!GLOBALCONTOUR LABELS{GENERATEAUTOLABELS = NO}");
    EXPECT_NE(add, std::string::npos) << Recorded;
    EXPECT_NE(show, std::string::npos) << Recorded;
    EXPECT_NE(generate, std::string::npos) << Recorded;
    EXPECT_LT(add, show) << Recorded;
    EXPECT_LT(show, generate) << Recorded;
  }

  const bool ThreeD;
  fs::path Folder;
};

class ContourLabelToolIn2D : public ContourLabelToolTest {
protected:
  ContourLabelToolIn2D() : ContourLabelToolTest(false) {}
};

class ContourLabelToolIn3D : public ContourLabelToolTest {
protected:
  ContourLabelToolIn3D() : ContourLabelToolTest(true) {}
};

TEST_F(ContourLabelToolIn2D, AClickShowsALabelThatStaysAndIsRecorded) {
  const std::string recorded = PlaceLabelAndKeepIt("label-tool-2d");
  ExpectRecordedSettings(recorded);
  const std::vector<LabelAt> labels = LabelCommands(recorded);
  ASSERT_EQ(labels.size(), 1u) << recorded;
  // Near (3, 4), in the plane (Z 0).
  EXPECT_NEAR(labels[0].X, 3, 0.5);
  EXPECT_NEAR(labels[0].Y, 4, 0.5);
  EXPECT_EQ(labels[0].Z, 0);
}

TEST_F(ContourLabelToolIn3D, AClickPutsALabelOnTheSurfaceThatStaysAndIsRecorded) {
  const std::string recorded = PlaceLabelAndKeepIt("label-tool-3d");
  ExpectRecordedSettings(recorded);
  const std::vector<LabelAt> labels = LabelCommands(recorded);
  ASSERT_EQ(labels.size(), 1u) << recorded;
  // A point of the data, with the Z of the plane there.
  EXPECT_GE(labels[0].X, 0);
  EXPECT_LE(labels[0].X, 10);
  EXPECT_GE(labels[0].Y, 0);
  EXPECT_LE(labels[0].Y, 10);
  EXPECT_NEAR(labels[0].Z, SurfaceZ(labels[0].X, labels[0].Y), 1e-3);
}

} // namespace contourlabeltool
} // namespace
