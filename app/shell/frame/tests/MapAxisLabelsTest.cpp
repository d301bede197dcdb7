// The site map's axis labels, swept over sites near and far from the origin
// and over zooms from the whole grid down to the smallest the zoom tool
// takes: every label reads its tick's value, neighbours read apart, labels
// stand at their ticks, none overlaps another, none is cut by the window's
// edge and none runs into the axes.
#include "SiteProgramTest.h"

#include "app/shell/frame/ShellResources.h"

#include "platform/gdi/Gdi.h"
#include "platform/gdi/Recording.h"
#include "platform/os/NumberText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using win::testing::Driver;

constexpr int GridDialogOk = 1211; // the grid dialog's OK

// A label drawn: its text, where it starts (logical units) and its number.
struct DrawnLabel {
  std::string text;
  int x = 0, y = 0;    // TextOut's point: the top left of the text
  int width = 0;       // of the whole text
  int numberWidth = 0; // of the number alone
  int height = 0;
  double value = 0;
};

// The ticks and labels of both axes, as one drawing of the view made them.
struct DrawnAxes {
  std::vector<int> xTicks, yTicks;
  std::vector<DrawnLabel> xLabels, yLabels;
};

class MapAxisLabelsTest : public SiteProgramTest {
protected:
  MapAxisLabelsTest() : SiteProgramTest("MapAxisLabels") {}

  // Nothing of the example on the map but its grid, laid out anew from
  // (X0, Y0), Size feet square, as a user types it into Grid
  // specification.
  void PlaceGrid(double X0, double Y0, double Size) {
    Doc->m_featureList.clear();
    Doc->m_pCurrentFeature = nullptr;
    for (auto &Kind : Doc->m_plumeLines)
      for (auto &Option : Kind)
        for (CSiteFeature *&Line : Option)
          Line = nullptr;
    Doc->m_wellList.clear();
    Doc->m_pCurrentWell = nullptr;
    Doc->m_pointList.clear();
    Doc->m_pCurrentPoint = nullptr;
    Doc->m_noFlowDefined = Doc->m_noFlowComplete = 0;
    Doc->m_refHeadX = X0 + Size / 2;
    Doc->m_refHeadY = Y0 + Size / 2;
    Answers.push_back(afx::IDYES); // refined lines are lost
    Session.OnModal([&](Driver &G) {
      EXPECT_EQ(G.Caption(), "Grid specification");
      G.Type(1004, os::RoundTripText(X0));
      G.Type(1005, os::RoundTripText(X0 + Size));
      G.Type(1007, os::RoundTripText(Y0));
      G.Type(1008, os::RoundTripText(Y0 + Size));
      G.Click(GridDialogOk);
    });
    EXPECT_TRUE(Frame->SendCommand(32907));
    ASSERT_EQ(Doc->m_gridStartY, Y0) << testing::PrintToString(Messages);
    View->Invalidate();
    win::PumpPending();
  }

  // The zoom tool dragged from world (X0, Y0) to (X1, Y1) with the mouse.
  void DragZoom(double X0, double Y0, double X1, double Y1) {
    EXPECT_TRUE(Frame->SendCommand(ID_ZOOM_INTO_GRID));
    SendMouse(win::WM_MOUSEMOVE, X0, Y0);
    SendMouse(win::WM_LBUTTONDOWN, X0, Y0);
    SendMouse(win::WM_MOUSEMOVE, X1, Y1);
    SendMouse(win::WM_LBUTTONUP, X1, Y1);
    win::PumpPending();
  }

  // The view drawn into a recording device prepared as the window is, and
  // its axis ticks and labels, measured in the font they were drawn in.
  DrawnAxes DrawAxes() {
    auto Log = std::make_shared<gdi::CallLog>();
    afx::CDC Dc;
    Dc.Attach(gdi::CreateRecordingDC(Log));
    View->OnPrepareDC(&Dc);
    View->OnDraw(&Dc);
    // The fonts are selected into the same device to measure: the calls
    // drawn are copied first.
    const std::vector<gdi::GdiCall> Calls = Log->Calls;
    int W[4];
    WindowRect(W);
    DrawnAxes A;
    gdi::HFONT Font = nullptr;
    for (size_t I = 0; I < Calls.size(); ++I) {
      const gdi::GdiCall &C = Calls[I];
      if (C.Name == "SelectObject" && C.Kind == "font") {
        gdi::LOGFONT F;
        F.lfHeight = static_cast<int>(C.Args[0]);
        F.lfWeight = static_cast<int>(C.Args[1]);
        F.lfCharSet = gdi::ANSI_CHARSET;
        F.lfPitchAndFamily = gdi::FIXED_PITCH | gdi::FF_MODERN;
        std::snprintf(F.lfFaceName, sizeof F.lfFaceName, "%s", C.Text.c_str());
        if (Font)
          gdi::DeleteObject(Font);
        Font = gdi::CreateFontIndirect(&F);
        gdi::SelectObject(Dc.GetSafeHdc(), Font);
      }
      if (C.Name == "MoveToEx" && I + 1 < Calls.size() && Calls[I + 1].Name == "LineTo") {
        const auto &To = Calls[I + 1].Args;
        if (C.Args[1] == W[3] && To[0] == C.Args[0] && To[1] == W[3] + 50)
          A.xTicks.push_back(static_cast<int>(C.Args[0]));
        if (C.Args[0] == W[0] && To[0] == W[0] - 50 && To[1] == C.Args[1])
          A.yTicks.push_back(static_cast<int>(C.Args[1]));
      }
      if (C.Name != "TextOut")
        continue;
      char *End = nullptr;
      DrawnLabel L;
      L.value = std::strtod(C.Text.c_str(), &End);
      const std::string Rest = End;
      if (End == C.Text.c_str() || (!Rest.empty() && Rest != " (" + Doc->m_lengthLabel + ")"))
        continue;
      L.text = C.Text.substr(0, C.Text.size() - Rest.size());
      L.x = static_cast<int>(C.Args[0]);
      L.y = static_cast<int>(C.Args[1]);
      const gdi::SIZE Whole = Dc.GetTextExtent(C.Text);
      L.width = Whole.cx;
      L.height = Whole.cy;
      L.numberWidth = Dc.GetTextExtent(L.text).cx;
      (L.y < W[3] ? A.xLabels : A.yLabels).push_back(L);
    }
    if (Font)
      gdi::DeleteObject(Font);
    return A;
  }

  // The map's window (left, top, right, bottom) in logical units.
  void WindowRect(int (&W)[4]) {
    W[0] = worldToLogical(*Doc, Doc->m_viewExtent[0][2], 0);
    W[1] = worldToLogical(*Doc, Doc->m_viewExtent[3][2], 1);
    W[2] = worldToLogical(*Doc, Doc->m_viewExtent[1][2], 0);
    W[3] = worldToLogical(*Doc, Doc->m_viewExtent[2][2], 1);
  }

  // The window's client area in logical units, and one pixel's size.
  void ClientInLogical(gdi::POINT (&Corners)[2], double &Pixel) {
    win::RECT Client;
    View->GetClientRect(&Client);
    afx::CDC Dc;
    Dc.Attach(win::GetDC(View->m_hWnd));
    View->OnPrepareDC(&Dc);
    Corners[0] = {0, 0};
    Corners[1] = {Client.right, Client.bottom};
    gdi::DPtoLP(Dc.GetSafeHdc(), Corners, 2);
    win::ReleaseDC(View->m_hWnd, Dc.Detach());
    Pixel = 2600.0 / std::min(Client.right, Client.bottom);
  }

  // Every property of the labels of one drawing.
  void CheckLabels(const DrawnAxes &A) {
    int W[4];
    WindowRect(W);
    gdi::POINT Client[2];
    double Pixel = 1;
    ClientInLogical(Client, Pixel);
    const int Left = Client[0].x, Top = Client[0].y, Right = Client[1].x, Bottom = Client[1].y;
    const int Near = static_cast<int>(std::ceil(3 * Pixel)); // a few pixels
    ASSERT_GE(A.xLabels.size(), 2u);
    ASSERT_GE(A.yLabels.size(), 2u);
    for (int Axis = 0; Axis < 2; ++Axis) {
      const std::vector<DrawnLabel> &Labels = Axis == 0 ? A.xLabels : A.yLabels;
      const std::vector<int> &Ticks = Axis == 0 ? A.xTicks : A.yTicks;
      SCOPED_TRACE(Axis == 0 ? "x axis" : "y axis");
      for (size_t I = 0; I < Labels.size(); ++I) {
        const DrawnLabel &L = Labels[I];
        SCOPED_TRACE(L.text);
        // At its tick: the number's middle within a few pixels of a tick,
        // and the value the tick stands at.
        const int Middle = Axis == 0 ? L.x + L.numberWidth / 2 : L.y - L.height / 2;
        const auto Tick = std::min_element(Ticks.begin(), Ticks.end(), [&](int P, int Q) {
          return std::abs(P - Middle) < std::abs(Q - Middle);
        });
        ASSERT_NE(Tick, Ticks.end());
        EXPECT_LE(std::abs(*Tick - Middle), Near);
        const double AtTick = logicalToWorld(*Doc, *Tick, Axis);
        const double Unit =
            std::fabs(logicalToWorld(*Doc, 1, Axis) - logicalToWorld(*Doc, 0, Axis));
        const double Step = Axis == 0 ? Doc->m_tickStepX : Doc->m_tickStepY;
        EXPECT_LE(std::fabs(L.value - AtTick), std::max(Step / 100, 1.5 * Unit))
            << "the tick stands at " << os::RoundTripText(AtTick);
        // Not cut by the window's edges.
        EXPECT_GE(L.x, Left);
        EXPECT_LE(L.x + L.width, Right);
        EXPECT_LE(L.y, Top);
        EXPECT_GE(L.y - L.height, Bottom);
        // Clear of the axes and the grid: x labels below the x axis, y
        // labels left of the y axis's ticks.
        if (Axis == 0)
          EXPECT_LT(L.y, W[3]);
        else
          EXPECT_LT(L.x + L.width, W[0] - 50);
        if (I == 0)
          continue;
        // Neighbours read apart and do not overlap.
        const DrawnLabel &P = Labels[I - 1];
        EXPECT_NE(P.text, L.text);
        if (Axis == 0)
          EXPECT_LT(P.x + P.width, L.x) << P.text;
        else
          EXPECT_LT(P.y, L.y - L.height) << P.text;
      }
    }
  }
};

// Sites at the origin, at map coordinates and at 1e7, each zoomed from the
// whole grid in steps of about two fifths, off the ticks, until the zoom tool
// takes no smaller window.
TEST_F(MapAxisLabelsTest, LabelsTellNeighboursApartAtEveryZoom) {
  StartOnExample();
  struct Site {
    const char *name;
    double x0, y0;
    bool portrait; // the window taller than wide: least room for y labels
  };
  const Site Sites[] = {{"origin", 0, 0, false},
                        {"map-coordinates", 500000, 4500000, false},
                        {"1e7", 1e7, 1e7, false},
                        {"1e7-portrait", 1e7, 1e7, true}};
  win::RECT Landscape;
  win::GetWindowRect(Frame->m_hWnd, &Landscape);
  for (const Site &S : Sites) {
    SCOPED_TRACE(S.name);
    if (S.portrait) {
      win::MoveWindow(Frame->m_hWnd, Landscape.left, Landscape.top, 600, 900, true);
      win::PumpPending();
      win::RECT Client;
      View->GetClientRect(&Client);
      ASSERT_LT(Client.right, Client.bottom);
    }
    ASSERT_NO_FATAL_FAILURE(PlaceGrid(S.x0, S.y0, 15));
    int Levels = 0;
    for (;;) {
      SCOPED_TRACE("zoom level " + std::to_string(Levels));
      ASSERT_NO_FATAL_FAILURE(CheckLabels(DrawAxes()));
      const double X0 = Doc->m_viewExtent[0][2], X1 = Doc->m_viewExtent[1][2];
      const double Y0 = Doc->m_viewExtent[2][2], Y1 = Doc->m_viewExtent[3][2];
      const double Cx = (X0 + X1) / 2, Cy = (Y0 + Y1) / 2;
      const double Dx = X1 - X0, Dy = Y1 - Y0;
      const size_t Before = Messages.size();
      DragZoom(Cx - 0.17 * Dx, Cy - 0.21 * Dy, Cx + 0.23 * Dx, Cy + 0.15 * Dy);
      if (Messages.size() > Before)
        break; // the zoom tool refused: this was the smallest window
      ASSERT_LT(Doc->m_viewExtent[1][2] - Doc->m_viewExtent[0][2], Dx) << "the zoom was taken";
      ASSERT_LT(++Levels, 30);
    }
    EXPECT_GE(Levels, 3);
    EXPECT_LE(Doc->m_viewExtent[1][2] - Doc->m_viewExtent[0][2], 5.0)
        << "zoomed in below a foot a tick";
    View->Invalidate();
    win::PumpPending();
    Driver(Frame->m_hWnd).Screenshot(std::string("pluvex-axis-labels-") + S.name);
    Frame->SendCommand(ID_RESET_ZOOM);
    win::PumpPending();
  }
}

} // namespace
