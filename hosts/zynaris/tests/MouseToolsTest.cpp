// The sidebar's tools and the mouse modes as the user works them: the
// engine started in the test process as the host starts it, on the headless
// display, with the host's message filter; the sidebar's buttons clicked and
// the work area driven through the window messages a mouse makes. A
// streamtrace placed with the mouse takes the stream default that FRAMESETUP
// and the Tool Details panel set; every tool button shows its hint in the
// status line while the pointer rests on it; a rotation drag shows the
// reduced picture while the button is held and the full one at the release;
// the termination-line mode says when a line is under way.
#include "EngineDialogFixture.h"

#include "engine/dialogs/style/StreamPlacementDialog.h"
#include "engine/frame/Transform.h"
#include "engine/gui/MainWindow.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/gui/Sidebar.h"
#include "engine/gui/WorkArea.h"
#include "engine/libzyn/EngineLayers.h"
#include "engine/render/Streamtraces.h"
#include "engine/view/ThreeDView.h"
#include "platform/win/CommonControls.h"
#include "platform/win/TestDriver.h"
#include "platform/win/Win.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <string>
#include <vector>

namespace mousetools {

// A box of 5 x 5 x 5 points over [0, 4]^3 with a flow (U, V, W) = (1, 0.2,
// 0.1) through it, and a 2D grid of 5 x 4 points with (U, V) = (1, 0).
std::string BoxData() {
  std::string text =
      "VARIABLES = \"X\" \"Y\" \"Z\" \"U\" \"V\" \"W\"\nZONE I=5, J=5, K=5, F=POINT\n";
  for (int k = 0; k < 5; ++k)
    for (int j = 0; j < 5; ++j)
      for (int i = 0; i < 5; ++i)
        text +=
            std::to_string(i) + " " + std::to_string(j) + " " + std::to_string(k) + " 1 0.2 0.1\n";
  return text;
}

std::string GridData() {
  std::string text = "VARIABLES = \"X\" \"Y\" \"U\" \"V\"\nZONE I=5, J=4, F=POINT\n";
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 5; ++i)
      text += std::to_string(i) + " " + std::to_string(j) + " 1 0\n";
  return text;
}

constexpr const char *ThreeDBox = "$!READDATASET '\"box.dat\"'\n$!FRAMEMODE = THREED\n"
                                  "$!GLOBALTHREEDVECTOR UVAR = 4\n$!GLOBALTHREEDVECTOR VVAR = 5\n"
                                  "$!GLOBALTHREEDVECTOR WVAR = 6\n";

constexpr int ToolBox = 3369, FrameModeBox = 3340, DetailsButton = 3398, RedrawAllButton = 3365;
// Tool buttons (index in the box) of the streamtrace, termination-line,
// spherical-rotation and zoom modes.
constexpr int StreamtraceTool = 12, TermLineTool = 16, SphericalTool = 1, ZoomTool = 11;
constexpr int FormatList = 4917;

class MouseTools : public EngineDialogTest {
protected:
  Installer_pf UpperLayerInstaller() const override { return InstallUpperLayers; }

  void SetUp() override {
    EngineDialogTest::SetUp();
    WriteText(Root / "box.dat", BoxData());
    WriteText(Root / "grid.dat", GridData());
    ASSERT_NE(SidebarDialogBar, nullptr) << "the main window carries no sidebar";
  }
  void TearDown() override {
    DropStreamDialog();
    EngineDialogTest::TearDown();
  }

  void Play(const std::string &Text) { RunMacroText("#!MC 750\n" + Text); }

  static win::testing::Driver Sidebar() { return win::testing::Driver(SidebarDialogBar->m_hWnd); }
  static win::testing::Driver WorkArea() { return win::testing::Driver(WorkAreaWindow()); }
  static std::string StatusLine() { return GetMainWnd()->StatusPaneText(0); }

  // The work-area pixel of a 3D point as the frame shows it now.
  static win::POINT PixelOf(double X, double Y, double Z) {
    SetupFrameTransform();
    double vx = 0.0, vy = 0.0, depth = 0.0;
    TransformXYZToView(X, Y, Z, &vx, &vy, &depth);
    return {int(std::lround(TransformXCoord(CoordSys_Grid, CoordSys_Screen, vx))),
            int(std::lround(TransformYCoord(CoordSys_Grid, CoordSys_Screen, vy)))};
  }

  // What the work area's window shows.
  struct Picture {
    std::vector<gdi::COLORREF> Pixels;
    int Width = 0, Height = 0;
    gdi::COLORREF At(int X, int Y) const {
      return X < 0 || Y < 0 || X >= Width || Y >= Height ? gdi::RGB(255, 255, 255)
                                                         : Pixels[size_t(Y) * Width + X];
    }
    // Pixels whose colour passes Test within Radius of (X, Y) (everywhere
    // with no radius).
    template <typename Test>
    long Count(Test T, int X = 0, int Y = 0, int Radius = -1) const {
      long n = 0;
      for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
          if ((Radius < 0 || (std::abs(x - X) <= Radius && std::abs(y - Y) <= Radius)) &&
              T(At(x, y)))
            ++n;
      return n;
    }
  };
  static Picture Shown() {
    Picture p;
    win::RECT client{};
    win::GetClientRect(WorkAreaWindow(), &client);
    p.Width = client.right;
    p.Height = client.bottom;
    win::POINT origin{};
    if (auto surface = win::GetWindowSurface(WorkAreaWindow(), &origin))
      for (int y = 0; y < p.Height; ++y)
        for (int x = 0; x < p.Width; ++x)
          p.Pixels.push_back(surface->Pixel(origin.x + x, origin.y + y));
    return p;
  }
};

// ---- Streamtrace placement ---------------------------------------------------------------

// The stream a click on the middle of the box's front places, with the
// streamtrace tool chosen on the sidebar.
const StreamtracePosition *PlaceStreamByMouse() {
  win::testing::Driver(SidebarDialogBar->m_hWnd).ClickToolButton(ToolBox, StreamtraceTool);
  EXPECT_EQ(CurrentMouseMode, Mouse_StreamPlacement);
  const size_t before = CurFrame->Streams.ThreeD.size();
  SetupFrameTransform();
  double vx = 0.0, vy = 0.0, depth = 0.0;
  TransformXYZToView(2.0, 2.0, 4.0, &vx, &vy, &depth);
  const int x = int(std::lround(TransformXCoord(CoordSys_Grid, CoordSys_Screen, vx)));
  const int y = int(std::lround(TransformYCoord(CoordSys_Grid, CoordSys_Screen, vy)));
  win::testing::Driver(WorkAreaWindow()).MouseMove(x, y);
  win::testing::Driver(WorkAreaWindow()).MouseClick(x, y);
  if (CurFrame->Streams.ThreeD.size() != before + 1)
    return nullptr;
  return &CurFrame->Streams.ThreeD.back();
}

// One default serves the macro command, the Tool Details panel and the
// mouse: whichever set it, the streamtrace tool places that format, rods
// and ribbons with an orientation point of their own, and the panel shows
// the format again when it is opened anew.
TEST_F(MouseTools, AStreamPlacedWithTheMouseTakesTheStreamDefault) {
  struct Case {
    const char *Name;
    int32_t Type;
    bool ByPanel; // chosen in Tool Details, else by FRAMESETUP
    const char *Format;
  };
  const Case cases[] = {
      {"rod by FRAMESETUP", Stream_VolumeRod, false, "Volume Rod"},
      {"ribbon from Tool Details", Stream_VolumeRibbon, true, "Volume Ribbon"},
      {"volume line by FRAMESETUP", Stream_VolumeLine, false, "Volume Line"},
  };
  Play(std::string(ThreeDBox) + "$!REDRAWALL\n");
  for (const Case &c : cases) {
    SCOPED_TRACE(c.Name);
    Play("$!STREAMTRACE DELETEALL\n$!REDRAW\n");
    if (c.ByPanel) {
      Sidebar().ClickToolButton(ToolBox, StreamtraceTool);
      Sidebar().Click(DetailsButton);
      Dialog(150).SelectEntry(FormatList, c.Format);
      Dialog(150).Click(win::IDOK);
      ASSERT_FALSE(DlgIsUp(MakeControlId(150, 0, 0))) << "Close left the panel up";
    } else {
      Play(std::string("$!FRAMESETUP DEFAULT3DSTREAMTRACE {STREAMTYPE = ") +
           (c.Type == Stream_VolumeRod ? "VOLUMEROD" : "VOLUMELINE") + "}\n");
    }
    const StreamtracePosition *placed = PlaceStreamByMouse();
    ASSERT_NE(placed, nullptr) << "no stream was placed: " << testing::PrintToString(BoxTexts());
    EXPECT_EQ(placed->Type, c.Type);
    const double turn = std::fabs(placed->X2 - placed->X) + std::fabs(placed->Y2 - placed->Y) +
                        std::fabs(placed->Z2 - placed->Z);
    if (c.Type == Stream_VolumeLine)
      EXPECT_EQ(turn, 0.0);
    else
      EXPECT_GT(turn, 0.0) << "a rod or ribbon takes an orientation point";
    // Opened anew, Tool Details shows the format the stream was placed in.
    Sidebar().Click(DetailsButton);
    EXPECT_EQ(Dialog(150).Text(FormatList), c.Format);
    DropStreamDialog();
    // The command places with the same default.
    Play("$!STREAMTRACE ADD STARTPOS {X = 1 Y = 1 Z = 1}\n");
    EXPECT_EQ(CurFrame->Streams.ThreeD.back().Type, c.Type);
  }
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
}

// ---- Status hints over the sidebar -------------------------------------------------------

// The pointer resting on a button of the tool box or of the frame-mode box
// shows that button's hint; on an ordinary control its own.
TEST_F(MouseTools, EachSidebarButtonShowsItsHint) {
  struct Case {
    int Control, Index;
    const char *Hint;
  };
  const Case cases[] = {
      {ToolBox, 3, "Selector tool"},
      {ToolBox, 7, "Adjuster tool"},
      {ToolBox, 1, "Tool to do a Spherical rotation"},
      {ToolBox, 12, "Tool to add a single streamtrace or rake of streamtraces"},
      {ToolBox, 16, "Tool to create the streamtrace termination line"},
      {ToolBox, 26, "Currently unused tool button"},
      {ToolBox, 27, "Tool to extract a polyline of points"},
      {RedrawAllButton, -1, "Redraw all frames"},
      {FrameModeBox, 0, "Set Frame Mode to 3D"},
      {FrameModeBox, 1, "Set Frame Mode to 2D"},
      {FrameModeBox, 2, "Set Frame Mode to XY"},
      {ToolBox, 0, "Tool to label contour lines"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.Hint);
    const win::HWND control = Sidebar().Item(c.Control);
    ASSERT_TRUE(control);
    win::RECT r{};
    if (c.Index < 0)
      win::GetClientRect(control, &r);
    else
      ASSERT_TRUE(win::SendMessage(control, win::TB_GETITEMRECT, win::WPARAM(c.Index),
                                   reinterpret_cast<win::LPARAM>(&r)));
    win::testing::Driver(control).MouseMove((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    EXPECT_EQ(StatusLine(), c.Hint);
  }
}

// ---- Rotation drag -----------------------------------------------------------------------

// A spherical rotation: while the button is held each step shows the axes,
// the coarse wire frame and the orientation triads (one of them at the
// rotation origin), none of the shading; the release shows the full
// picture, the one a redraw of the frame draws.
TEST_F(MouseTools, ARotationDragShowsTheReducedPictureUntilTheRelease) {
  Play(std::string(ThreeDBox) +
       "$!FIELDLAYERS SHOWSHADE = YES\n"
       "$!FIELD [1] SHADE {SHADETYPE = SOLIDCOLOR COLOR = CYAN}\n"
       "$!FIELD [1] MESH {COLOR = RED}\n"
       "$!THREEDAXIS XDETAIL {SHOWAXIS = NO}\n$!THREEDAXIS YDETAIL {SHOWAXIS = NO}\n"
       "$!THREEDAXIS ZDETAIL {SHOWAXIS = NO}\n"
       "$!REDRAWALL\n");
  const auto cyan = [](gdi::COLORREF C) {
    return gdi::GetRValue(C) < 60 && gdi::GetGValue(C) > 180 && gdi::GetBValue(C) > 180;
  };
  const auto red = [](gdi::COLORREF C) {
    return gdi::GetRValue(C) > 180 && gdi::GetGValue(C) < 60 && gdi::GetBValue(C) < 60;
  };
  const auto black = [](gdi::COLORREF C) { return C == gdi::RGB(0, 0, 0); };
  ASSERT_GT(Shown().Count(cyan), 1000) << "the box is shaded";

  Sidebar().ClickToolButton(ToolBox, SphericalTool);
  ASSERT_EQ(CurrentMouseMode, Mouse_SphericalRotate);
  const win::POINT start = PixelOf(2.0, 2.0, 2.0);
  const double before = CurFrame->GlobalThreeD.ThetaAngle;
  WorkArea().MouseMove(start.x, start.y);
  WorkArea().MouseDragPath(start.x, start.y, start.x + 60, start.y, 4, {}, false);
  ASSERT_NE(CurFrame->GlobalThreeD.ThetaAngle, before) << "the drag turned nothing";
  const Picture dragging = Shown();
  const XYZ_s o = CurFrame->GlobalThreeD.RotateOrigin;
  const win::POINT origin = PixelOf(o.X, o.Y, o.Z);
  EXPECT_EQ(dragging.Count(cyan), 0) << "shading while turning";
  EXPECT_GT(dragging.Count(red), 50) << "no wire frame while turning";
  EXPECT_GT(dragging.Count(black, origin.x, origin.y, 12), 5)
      << "no orientation triad at the rotation origin";

  WorkArea().MouseRelease(start.x + 60, start.y);
  const Picture released = Shown();
  EXPECT_GT(released.Count(cyan), 1000) << "the release shows the shaded box";
  EXPECT_EQ(released.Count(black, origin.x, origin.y, 12), 0) << "the triad stays";
  Play("$!REDRAW\n");
  EXPECT_TRUE(Shown().Pixels == released.Pixels) << "the release differs from a redraw";
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
}

// ---- Termination line ----------------------------------------------------------------------

// The hint of the termination-line tool says what the next click does: the
// start of a line, then its next point until the line ends.
TEST_F(MouseTools, TheTerminationLineHintFollowsTheLine) {
  Play("$!READDATASET '\"grid.dat\"'\n$!FRAMEMODE = TWOD\n"
       "$!GLOBALTWODVECTOR UVAR = 3\n$!GLOBALTWODVECTOR VVAR = 4\n"
       "$!STREAMTRACE ADD STREAMTYPE = TWODLINE STARTPOS {X = 0.5 Y = 1.5}\n$!REDRAWALL\n");
  Sidebar().ClickToolButton(ToolBox, TermLineTool);
  ASSERT_EQ(CurrentMouseMode, Mouse_StreamTermLine);
  const std::string nearest = " Use <Cntrl> for nearest point.";
  SetupFrameTransform();
  const auto pixel = [](double X, double Y) {
    return win::POINT{int(std::lround(TransformXCoord(CoordSys_Grid, CoordSys_Screen, X))),
                      int(std::lround(TransformYCoord(CoordSys_Grid, CoordSys_Screen, Y)))};
  };
  const win::POINT a = pixel(2.0, 0.5), b = pixel(2.0, 2.5);
  WorkArea().MouseMove(a.x, a.y);
  EXPECT_EQ(StatusLine(), "Select position for start of Stream Termination line" + nearest);
  WorkArea().MouseClick(a.x, a.y);
  EXPECT_EQ(StatusLine(), "Move to next termination line position." + nearest);
  WorkArea().MouseMove(b.x, b.y);
  WorkArea().MouseClick(b.x, b.y);
  EXPECT_EQ(StatusLine(), "Move to next termination line position." + nearest);
  WorkArea().PressKey(win::VK_ESCAPE);
  EXPECT_EQ(StatusLine(), "Select position for start of Stream Termination line" + nearest);
  EXPECT_TRUE(CurFrame->GlobalStream.TermLine.IsActive);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{});
}

// ---- Zoom ---------------------------------------------------------------------------------

// A box drawn with the zoom tool goes through the view's range check: in a
// view already as narrow as the data allow (a ten-trillionth of their
// width), a box of a third of it is refused with a box that says why and
// the view stays; a box within what is allowed zooms.
TEST_F(MouseTools, AZoomBoxNarrowerThanTheDataAllowIsRefused) {
  Play("$!READDATASET '\"grid.dat\"'\n$!FRAMEMODE = TWOD\n$!TWODAXIS AXISMODE = INDEPENDENT\n"
       "$!VIEW FIT\n$!VIEW ZOOM X1 = 0 Y1 = 0 X2 = 4e-13 Y2 = 3e-13\n$!REDRAWALL\n");
  Sidebar().ClickToolButton(ToolBox, ZoomTool);
  ASSERT_EQ(CurrentMouseMode, Mouse_Zoom);
  const AxisDetail_s &x = CurFrame->TwoDAxes.XDetail[0], &y = CurFrame->TwoDAxes.YDetail[0];
  const auto drag = [&](double X1, double Y1, double X2, double Y2) {
    SetupFrameTransform();
    const auto pixel = [](double X, double Y) {
      return win::POINT{int(std::lround(TransformXCoord(CoordSys_Grid, CoordSys_Screen, X))),
                        int(std::lround(TransformYCoord(CoordSys_Grid, CoordSys_Screen, Y)))};
    };
    const win::POINT a = pixel(X1, Y1), b = pixel(X2, Y2);
    WorkArea().MouseMove(a.x, a.y);
    WorkArea().MouseDragPath(a.x, a.y, b.x, b.y);
  };
  drag(1e-13, 1e-13, 2.3e-13, 2.6e-13);
  // The refusal says why.
  ASSERT_EQ(BoxTexts().size(), 1u);
  EXPECT_TRUE(BoxTexts()[0].starts_with("Cannot zoom the view: the X-axis range would be "))
      << BoxTexts()[0];
  EXPECT_NE(BoxTexts()[0].find(", narrower than 5E-14 times the width of its data"),
            std::string::npos)
      << BoxTexts()[0];
  EXPECT_EQ(x.RangeMin, 0.0);
  EXPECT_EQ(x.RangeMax, 4e-13);
  EXPECT_EQ(y.RangeMin, 0.0);
  EXPECT_EQ(y.RangeMax, 3e-13);
  drag(0.5e-13, 0.5e-13, 3.5e-13, 2.9e-13);
  EXPECT_NEAR(x.RangeMin, 0.5e-13, 0.05e-13);
  EXPECT_NEAR(x.RangeMax, 3.5e-13, 0.05e-13);
  EXPECT_EQ(BoxTexts().size(), 1u);
}

} // namespace mousetools

namespace mousetools {

// A zoom box drawn with grid snapping on lands on the axes' grid also at
// map coordinates (Y 4.5 million, a grid of 0.2, 22.5 million spacings
// from its anchor), as it does near the origin.
TEST_F(MouseTools, AZoomBoxSnapsToTheGridAtMapCoordinates) {
  struct Case {
    const char *Name;
    double YOffset;
  };
  for (const Case &c : {Case{"origin", 0.0}, Case{"map", 4500000.0}}) {
    SCOPED_TRACE(c.Name);
    Play("$!NEWLAYOUT\n$!READDATASET '\"grid.dat\"'\n$!FRAMEMODE = TWOD\n"
         "$!TWODAXIS AXISMODE = INDEPENDENT\n$!ALTERDATA EQUATION = '{Y} = {Y} + " +
         std::to_string(c.YOffset) +
         "'\n$!VIEW FIT\n"
         "$!TWODAXIS XDETAIL {AUTOGRID = NO GRSPACING = 0.2 GRANCHOR = 0}\n"
         "$!TWODAXIS YDETAIL {AUTOGRID = NO GRSPACING = 0.2 GRANCHOR = 0}\n"
         "$!GLOBALFRAME SNAPTOGRID = YES SNAPTOPAPER = NO\n$!REDRAWALL\n");
    Sidebar().ClickToolButton(ToolBox, ZoomTool);
    ASSERT_EQ(CurrentMouseMode, Mouse_Zoom);
    SetupFrameTransform();
    const auto pixel = [](double X, double Y) {
      return win::POINT{int(std::lround(TransformXCoord(CoordSys_Grid, CoordSys_Screen, X))),
                        int(std::lround(TransformYCoord(CoordSys_Grid, CoordSys_Screen, Y)))};
    };
    const win::POINT a = pixel(0.93, c.YOffset + 0.93), b = pixel(3.07, c.YOffset + 2.47);
    WorkArea().MouseMove(a.x, a.y);
    WorkArea().MouseDragPath(a.x, a.y, b.x, b.y);
    const AxisDetail_s &x = CurFrame->TwoDAxes.XDetail[0], &y = CurFrame->TwoDAxes.YDetail[0];
    const auto onGrid = [](double V) { return std::fabs(V / 0.2 - std::round(V / 0.2)) < 1e-6; };
    EXPECT_NEAR(x.RangeMin, 1.0, 1e-9);
    EXPECT_NEAR(x.RangeMax, 3.0, 1e-9);
    EXPECT_NEAR(y.RangeMin, c.YOffset + 1.0, 1e-6);
    EXPECT_NEAR(y.RangeMax, c.YOffset + 2.4, 1e-6);
    EXPECT_TRUE(onGrid(y.RangeMin) && onGrid(y.RangeMax))
        << std::setprecision(17) << y.RangeMin << " .. " << y.RangeMax;
  }
}

} // namespace mousetools
