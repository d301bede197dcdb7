// The engine started in the test process as the host starts it, on the
// headless display, with the data files of the redraw tests written: what
// its work area shows (the window and a raster export of the whole work
// area), macros played on it, picks and mouse input through the work area's
// window messages, and the comparison of two pictures.
#pragma once

#include "EngineDialogFixture.h"
#include "PictureFiles.h"

#include "engine/frame/Annotations.h"
#include "engine/frame/PaperView.h"
#include "engine/frame/Transform.h"
#include "engine/gui/MainWindow.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/gui/Sidebar.h"
#include "engine/gui/WorkArea.h"
#include "engine/interact/PickGeometry.h"
#include "engine/libzyn/EngineLayers.h"
#include "engine/settings/StyleCore.h"
#include "platform/win/TestDriver.h"
#include "platform/win/Win.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// A namespace of its own: the files that include it are compiled in one unit
// with the program's other files.
namespace redrawtable {

// A 2D grid of 5 x 4 points with P = i * j, a second zone for appends and
// an XY data set whose values lie from 10 to 20.
constexpr const char *GridData = "TITLE = \"Grid\"\nVARIABLES = \"X\" \"Y\" \"P\"\n"
                                 "ZONE T = \"low\", I=5, J=4, F=POINT\n"
                                 "0 0 0\n1 0 0\n2 0 0\n3 0 0\n4 0 0\n"
                                 "0 1 0\n1 1 1\n2 1 2\n3 1 3\n4 1 4\n"
                                 "0 2 0\n1 2 2\n2 2 4\n3 2 6\n4 2 8\n"
                                 "0 3 0\n1 3 3\n2 3 6\n3 3 9\n4 3 12\n";
constexpr const char *MoreData = "TITLE = \"More\"\nVARIABLES = \"X\" \"Y\" \"P\"\n"
                                 "ZONE T = \"high\", I=3, J=2, F=POINT\n"
                                 "4 3 12\n5 3 13\n6 3 14\n4 4 16\n5 4 17\n6 4 18\n";
constexpr const char *OtherData = "TITLE = \"Other\"\nVARIABLES = \"X\" \"Y\" \"P\"\n"
                                  "ZONE I=3, J=3, F=POINT\n"
                                  "0 0 1\n2 0 2\n4 0 3\n0 2 4\n2 2 5\n4 2 6\n0 4 7\n2 4 8\n4 4 9\n";
// A box of 5 x 5 x 5 points from Offset, Size long in X and Z and twice as
// long in Y, with C = (i + j + k) / 4.
inline std::string BoxData(double Size, double Offset = 0) {
  std::string text = "VARIABLES = \"X\" \"Y\" \"Z\" \"C\"\nZONE I=5, J=5, K=5, F=POINT\n";
  for (int k = 0; k < 5; ++k)
    for (int j = 0; j < 5; ++j)
      for (int i = 0; i < 5; ++i)
        text += std::to_string(Offset + Size * i / 4) + " " +
                std::to_string(Offset + 2 * Size * j / 4) + " " +
                std::to_string(Offset + Size * k / 4) + " " + std::to_string((i + j + k) / 4.0) +
                "\n";
  return text;
}
constexpr const char *XYData = "VARIABLES = \"T\" \"A\" \"B\"\nZONE I=4\n"
                               "10 12 20\n12 14 18\n15 17 11\n20 19 10\n";

// The whole work area as a raster (back buffer) and what its window shows.
struct Screen {
  std::vector<gdi::COLORREF> Window;
  int Width = 0, Height = 0;
  std::string Export;
};

// The global style record as it was when made, strings and all, put back by
// Restore: what one case of a table changed of the global settings goes
// before the next case.
class GlobalStyleKept {
public:
  GlobalStyleKept() : Kept(GlobalStyle) {
    EachString(Kept, [](char *&S) { S = Dup(S); });
  }
  ~GlobalStyleKept() {
    EachString(Kept, [](char *&S) { std::free(S); });
  }
  GlobalStyleKept(const GlobalStyleKept &) = delete;
  GlobalStyleKept &operator=(const GlobalStyleKept &) = delete;

  void Restore() const {
    EachString(GlobalStyle, [](char *&S) { std::free(S); });
    GlobalStyle = Kept;
    EachString(GlobalStyle, [](char *&S) { S = Dup(S); });
  }

private:
  static char *Dup(const char *S) { return S ? strdup(S) : nullptr; }
  // Every string the record owns.
  template <typename F>
  static void EachString(GlobalStyle_s &Style, F Do) {
    Do(Style.PrintSetup.PrintFName);
    for (char *&s : Style.PrintSetup.Spooler)
      Do(s);
    for (char *&s : Style.PrintSetup.JobControl)
      Do(s);
    Do(Style.ExportSetup.ExportFName);
    for (char *&s : Style.FileConfig.FNameExtension)
      Do(s);
    Do(Style.Interface.UnixHelpBrowserCmd);
    Do(Style.DataSetup.KelvoArgs);
    Do(Style.GlobalFrame.FrameHeaderFormat);
    Do(Style.TempDirectory);
  }

  GlobalStyle_s Kept;
};

// The engine started as the host starts it, with the data files of the
// rows written.
class StartedWorkArea : public EngineDialogTest {
public:
  // Runs Text as a macro; the engine's boxes fail the row.
  void Play(const std::string &Text) {
    const size_t before = BoxTexts().size();
    WriteText(Root / "step.mcr", "#!MC 750\n" + Text);
    EXPECT_TRUE(Action_RunMacro((Root / "step.mcr").string().c_str())) << Text;
    const std::vector<std::string> boxes = BoxTexts();
    EXPECT_EQ(boxes.size(), before) << Text << ": " << boxes.back();
  }

  // Runs Text as a macro; TRUE when it ran without an error box.
  bool Runs(const std::string &Text) {
    const size_t before = BoxTexts().size();
    WriteText(Root / "step.mcr", "#!MC 750\n" + Text);
    const bool ran = Action_RunMacro((Root / "step.mcr").string().c_str());
    return ran && BoxTexts().size() == before;
  }
  // The last box the engine gave, or "".
  std::string LastBox() const {
    const std::vector<std::string> boxes = BoxTexts();
    return boxes.empty() ? "" : boxes.back();
  }

  // The paper point (inches) under the frame point (percent of the frame).
  static void FramePercentToPaper(double X, double Y, double *PaperX, double *PaperY) {
    SetupFrameTransform();
    *PaperX = TransformXCoord(CoordSys_Frame, CoordSys_Paper, X / 100.0);
    *PaperY = TransformYCoord(CoordSys_Frame, CoordSys_Paper, Y / 100.0);
  }

  // The work area in pixels of a paper point.
  static win::POINT PaperToPixel(double X, double Y) {
    SetupFrameTransform();
    return {int(std::lround(TransformXCoord(CoordSys_Paper, CoordSys_Screen, X))),
            int(std::lround(TransformYCoord(CoordSys_Paper, CoordSys_Screen, Y)))};
  }

  win::testing::Driver WorkArea() const { return win::testing::Driver(WorkAreaWindow()); }

  // Picks the object at the frame point (percent of the frame).
  void PickAtFramePercent(double X, double Y) {
    double px = 0.0, py = 0.0;
    FramePercentToPaper(X, Y, &px, &py);
    Play("$!PICK ADD X = " + std::to_string(px) + " Y = " + std::to_string(py) + "\n");
  }

  // Picks the contour legend at its middle.
  void PickContourLegend() {
    SetupFrameTransform();
    ScreenBox_s box;
    ASSERT_TRUE(LegendOnScreen(6, &box)) << "no contour legend";
    const double px = ScreenToPaperX((box.Left + box.Right) / 2);
    const double py = ScreenToPaperY((box.Top + box.Bottom) / 2);
    Play("$!PICK ADD X = " + std::to_string(px) + " Y = " + std::to_string(py) + "\n");
  }

  using EngineDialogTest::ChooseMenuCommand;
  using EngineDialogTest::Dialog;
  using EngineDialogTest::Session;

protected:
  Installer_pf UpperLayerInstaller() const override { return InstallUpperLayers; }

  void SetUp() override {
    EngineDialogTest::SetUp();
    WriteText(Root / "grid.dat", GridData);
    WriteText(Root / "more.dat", MoreData);
    WriteText(Root / "other.dat", OtherData);
    WriteText(Root / "xy.dat", XYData);
    WriteText(Root / "box.dat", BoxData(1.0));
    WriteText(Root / "bigbox.dat", BoxData(3.0));
  }

public:
  // What the user sees once the message loop has run, and (with Export)
  // the work area exported as a Sun raster. The pointer rests at one place,
  // so that the rulers' markers, which follow it and which a redraw of the
  // page forgets, show it there in both pictures.
  Screen Take(const std::string &Name, bool Export = true) {
    WorkArea().MouseMove(11, 11);
    WorkArea().MouseMove(10, 10);
    win::PumpPending();
    Screen s;
    const win::HWND area = WorkAreaWindow();
    win::RECT client{};
    win::GetClientRect(area, &client);
    s.Width = client.right;
    s.Height = client.bottom;
    win::POINT origin{};
    if (auto shown = win::GetWindowSurface(area, &origin)) {
      s.Window.reserve(size_t(s.Width) * s.Height);
      for (int y = 0; y < s.Height; ++y)
        if (origin.x >= 0 && origin.x + s.Width <= shown->Width() && origin.y + y >= 0 &&
            origin.y + y < shown->Height()) {
          const gdi::COLORREF *row = shown->Row(origin.y + y) + origin.x;
          s.Window.insert(s.Window.end(), row, row + s.Width);
        } else {
          for (int x = 0; x < s.Width; ++x)
            s.Window.push_back(shown->Pixel(origin.x + x, origin.y + y));
        }
    }
    if (!Export)
      return s;
    const std::string file = (Root / (Name + ".ras")).string();
    Play("$!EXPORTSETUP EXPORTFORMAT = SUNVIEW\n$!EXPORTSETUP BITDUMPREGION = WORKAREA\n"
         "$!EXPORTSETUP EXPORTFNAME = '" +
         file + "'\n$!EXPORT\n");
    std::ifstream in(file, std::ios::binary);
    s.Export.assign(std::istreambuf_iterator<char>(in), {});
    return s;
  }

  static void Keep(const Screen &S, const std::string &Name) {
    gdi::Surface picture(S.Width, S.Height);
    for (int y = 0; y < S.Height; ++y)
      for (int x = 0; x < S.Width; ++x)
        picture.SetPixel(x, y, S.Window[size_t(y) * S.Width + x]);
    std::string error;
    EXPECT_TRUE(plottest::KeepScreenshot(picture, Name + ".png", &error)) << error;
  }
};

// The pixels in which two pictures of one size differ, and their box.
struct Difference {
  long Count = 0;
  int Left = 1 << 30, Top = 1 << 30, Right = -1, Bottom = -1;
};

inline Difference Compare(const Screen &A, const Screen &B) {
  Difference d;
  if (A.Window.size() != B.Window.size())
    return {-1};
  for (int y = 0; y < A.Height; ++y)
    for (int x = 0; x < A.Width; ++x) {
      const size_t at = size_t(y) * A.Width + x;
      if (A.Window[at] == B.Window[at])
        continue;
      ++d.Count;
      d.Left = std::min(d.Left, x), d.Right = std::max(d.Right, x);
      d.Top = std::min(d.Top, y), d.Bottom = std::max(d.Bottom, y);
    }
  return d;
}

// Edit > Copy Layout to Clipboard.
constexpr unsigned CopyLayoutItem = 3190;

// Whether the sidebar's Redraw button is lit.
inline bool RedrawLit() {
  constexpr int RedrawButton = 3366;
  return SidebarDialogBar &&
         win::IsWindowEnabled(win::GetDlgItem(SidebarDialogBar->Window(), RedrawButton));
}

// The writers that carry a frame's texts and geometries, each with the
// macro lines that write its file and read it back onto a frame of grid.dat.
struct AnnotationWriter {
  const char *Name, *Write, *Read;
};
inline constexpr AnnotationWriter AnnotationWriters[] = {
    {"layout", "$!SAVELAYOUT \"sweep.lay\"\n", "$!OPENLAYOUT \"sweep.lay\"\n"},
    {"stylesheet", "$!WRITESTYLESHEET \"sweep.sty\" INCLUDETEXT = YES INCLUDEGEOM = YES\n",
     "$!NEWLAYOUT\n$!READDATASET '\"grid.dat\"'\n"
     "$!READSTYLESHEET \"sweep.sty\" INCLUDETEXT = YES INCLUDEGEOM = YES\n"},
    {"binary data file",
     "$!WRITEDATASET \"sweep.plt\" INCLUDETEXT = YES INCLUDEGEOM = YES BINARY = YES\n",
     "$!NEWLAYOUT\n$!READDATASET '\"sweep.plt\"'\n"},
    {"ASCII data file",
     "$!WRITEDATASET \"sweep.dat\" INCLUDETEXT = YES INCLUDEGEOM = YES BINARY = NO\n",
     "$!NEWLAYOUT\n$!READDATASET '\"sweep.dat\"'\n"},
};

} // namespace redrawtable
