// Every number the engine shows a user outside a field reads back as the
// value it stands for: with data in map coordinates (easting 4500546.83,
// northing -500480.125, values of 1.23456789e-7 and a double of seventeen
// digits), the probe results sheet after probes made with the mouse, the
// Dataset Information and Contour Levels dialogs, and the status line's
// coordinates in every mouse mode. The dialogs are walked control by
// control and line by line, so a readout added later is in the sweep by
// itself; every real number found (a text with a point or an exponent:
// counts and indexes are whole numbers) must read back as a data value, a
// contour level or a value of the probe record. The status line, whose
// pointer position is known to a pixel, must tell neighbouring pixels
// apart, read back within half a pixel, and show a data point taken with
// Ctrl exactly.
#include "ReadoutFixture.h"

#include "engine/gui/MainWindow.h"
#include "engine/gui/MouseDispatch.h"
#include "platform/win/DialogCheck.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <strings.h>
#include <tuple>
#include <vector>

namespace readout_sweep {

// X, Y, H and D in double precision and F in single: two points 10 m apart
// in X, values of nine digits, and D of seventeen.
std::string FarData() {
  std::string text = "VARIABLES = \"X\" \"Y\" \"H\" \"D\" \"F\"\nZONE T=\"Far\", I=3, J=2, "
                     "F=POINT, DT=(DOUBLE DOUBLE DOUBLE DOUBLE SINGLE)\n";
  const char *const xs[3] = {"4500546.83", "4500556.83", "4500566.83"};
  const char *const ys[2] = {"-500480.125", "-500480.375"};
  const char *const hs[6] = {"1.23456789e-7", "1.23456790e-7", "1.23456791e-7",
                             "1.23456792e-7", "1.23456793e-7", "1.23456794e-7"};
  const char *const ds[6] = {"4500546.8333333339", "4500546.8666666662", "4500546.9000000004",
                             "4500546.9333333327", "4500546.9666666668", "4500547.0000000009"};
  const char *const fs[6] = {"-500480.125", "-500479.875", "-500479.625",
                             "-500479.375", "-500479.125", "-500478.875"};
  for (int j = 0; j < 2; j++)
    for (int i = 0; i < 3; i++) {
      const int n = i + 3 * j;
      text += std::string(xs[i]) + " " + ys[j] + " " + hs[n] + " " + ds[n] + " " + fs[n] + "\n";
    }
  return text;
}

// The texts a window shows: its controls' captions and its list boxes'
// lines, pages of a sheet included, hidden controls and fields left out.
std::vector<std::pair<std::string, std::string>> ShownTexts(win::HWND Window) {
  std::vector<std::pair<std::string, std::string>> texts;
  for (win::HWND control : win::testing::DescendantWindows(Window)) {
    // Fields are FieldDigitsSweepTest's: they show style values as well.
    if (!win::IsWindowVisible(control) ||
        strcasecmp(win::GetClassName(control).c_str(), "Edit") == 0)
      continue;
    const std::string where = win::testing::DescribeControl(control);
    if (shown::IsListBox(control)) {
      const std::vector<std::string> lines = win::testing::ListEntries(control);
      for (size_t i = 0; i < lines.size(); i++)
        texts.push_back({where + " line " + std::to_string(i), lines[i]});
      continue;
    }
    texts.push_back({where, win::GetWindowTextString(control)});
  }
  return texts;
}

class ReadoutDigitsSweepTest : public ReadoutTest {
protected:
  // The values a readout may stand for: the data (a single-precision
  // variable's as floats), the contour levels and the probe record.
  void CollectStoredValues() {
    AddDataValues();
    const DataSet_s *data = CurFrame->DataSet;
    for (double level : CurFrame->LevelValues)
      AddDouble(level);
    const ProbeInfo_t &r = CurrentProbeInfo;
    AddDouble(r.XY.IndValue);
    for (double value : r.XY.DepValues)
      AddDouble(value);
    // A probed value reads back as a float only for a single-precision
    // variable.
    for (const auto &point : r.Field.ProbeValues)
      for (size_t var = 0; var < point.size(); var++) {
        AddDouble(point[var]);
        const FieldData_s *values =
            var < size_t(data->NumVars) ? GetFieldDataPtr(data, 0, int32_t(var)) : nullptr;
        if (values && GetFieldDataType(values) == FieldDataType_Float)
          AddFloat(static_cast<float>(point[var]));
      }
  }

  // Every real number Window shows reads back as a stored value.
  void CheckReadouts(win::HWND Window, const std::string &Name) {
    CollectStoredValues();
    ASSERT_TRUE(win::IsWindow(Window)) << Name;
    for (const auto &[where, text] : ShownTexts(Window))
      for (const std::string &token : shown::RealWords(text)) {
        ++Checked;
        EXPECT_FALSE(StoredTextOf(token).empty())
            << Name << ", " << where << ": \"" << text << "\" reads back as no stored value";
      }
    EXPECT_EQ(win::testing::CaptionFaults(Window, Name, true), std::vector<std::string>{});
  }

  static std::string Pane(int N) { return GetMainWnd()->StatusPaneText(N); }
};

constexpr const char *TwoD =
    "$!READDATASET '\"far.dat\"'\n$!FRAMEMODE = TWOD\n$!TWODAXIS AXISMODE = INDEPENDENT\n"
    "$!TWODAXIS XDETAIL{RANGEMIN = 4500541.83 RANGEMAX = 4500571.83}\n"
    "$!TWODAXIS YDETAIL{RANGEMIN = -500480.5 RANGEMAX = -500480}\n"
    "$!GLOBALCONTOUR VAR = 3\n$!CONTOURLEVELS NEW RAWDATA\n3\n1.23456789e-7 1.23456790e-7 "
    "4500546.8333333339\n";

TEST_F(ReadoutDigitsSweepTest, EveryReadoutReadsBackAsTheValueItStandsFor) {
  WriteText(Root / "far.dat", FarData());
  Run(TwoD);
  SetMouseMode(Mouse_Probe);

  // The probe results sheet: each point taken with Ctrl, and a point inside
  // a cell; both layouts of the values page.
  const double cellX = 4500551.83, cellY = -500480.25;
  const auto check = [this](win::HWND Window, const std::string &Name) {
    CheckReadouts(Window, Name);
  };
  for (const auto &[x, y, ctrl] :
       {std::tuple{4500546.83, -500480.125, true}, std::tuple{4500566.83, -500480.375, true},
        std::tuple{cellX, cellY, false}})
    ProbeAndCheck(x, y, ctrl, check);

  // Dataset Information: the range of each variable in turn.
  CheckEachVariableInformation(5, check);

  // Contour Levels: the variable's range and the level list.
  Launch(75);
  CheckReadouts(DialogWindow(75), "Contour Levels");
  CloseDialog(75);

  // The XY pages: a probe at a value and one of a point.
  Run("$!FRAMEMODE = XY\n$!XYMAP [1] ASSIGN{ZONE = 1 XAXISVAR = 1 YAXISVAR = 4}\n"
      "$!ACTIVEXYMAPS = [1]\n$!XYAXIS XDETAIL 1 {RANGEMIN = 4500541.83 RANGEMAX = 4500571.83}\n"
      "$!XYAXIS YDETAIL 1 {RANGEMIN = 4500546.8 RANGEMAX = 4500547.1}\n");
  SetMouseMode(Mouse_Probe);
  for (bool ctrl : {false, true}) {
    WorkArea().MouseClick(PixelX(4500551.83), PixelY(4500546.95), {false, ctrl, false});
    ASSERT_TRUE(DlgIsUp(MakeControlId(134, 0, 0)));
    CheckReadouts(DialogWindow(134), ctrl ? "Probe, nearest XY point" : "Probe, XY value");
  }
  EXPECT_GT(Checked, 40);
  EXPECT_TRUE(BoxTexts().empty()) << testing::PrintToString(BoxTexts());
}

// The status line in every mouse mode that shows coordinates, over a view
// so narrow that a pixel is well under the centimetre that nine digits of
// an easting show: neighbouring pixels read apart, each within half a
// pixel of the pointer; Ctrl shows the data point's own digits where a mode
// snaps to it. Modes that show nothing on a move (selection, rotation,
// translation, the adjust mode) are passed over by the walk.
TEST_F(ReadoutDigitsSweepTest, TheStatusLineTellsNeighbouringPixelsApart) {
  WriteText(Root / "far.dat", FarData());
  Run("$!READDATASET '\"far.dat\"'\n$!FRAMEMODE = TWOD\n$!TWODAXIS AXISMODE = INDEPENDENT\n"
      "$!TWODAXIS XDETAIL{RANGEMIN = 4500546.78 RANGEMAX = 4500546.88}\n"
      "$!TWODAXIS YDETAIL{RANGEMIN = -500480.175 RANGEMAX = -500480.075}\n"
      "$!GLOBALCONTOUR VAR = 3\n$!GLOBALTWODVECTOR UVAR = 3\n$!GLOBALTWODVECTOR VVAR = 3\n");
  const int x = PixelX(4500546.83), y = PixelY(-500480.125);
  ASSERT_LT(std::fabs(TransformXCoord(CoordSys_Screen, CoordSys_Grid, x + 1) -
                      TransformXCoord(CoordSys_Screen, CoordSys_Grid, x)),
            0.005)
      << "a pixel narrower than the nine digits' centimetre";
  int shown = 0;
  for (int32_t mode = Mouse_Select; mode <= Mouse_CircularZone; mode++) {
    if (mode == Mouse_NoMode)
      continue;
    SetMouseMode(mode);
    ClearStatusCoordinates();
    std::string texts[2][2];
    for (int step = 0; step < 2; step++) {
      WorkArea().MouseMove(x + step, y + step);
      texts[step][0] = Pane(1);
      texts[step][1] = Pane(2);
    }
    if (texts[0][0].empty() && texts[0][1].empty())
      continue;
    ++shown;
    for (int pane = 0; pane < 2; pane++) {
      const std::string &text = texts[0][pane];
      SCOPED_TRACE("mode " + std::to_string(mode) + ", \"" + text + "\"");
      ASSERT_GE(text.size(), 3u);
      const char letter = text[0];
      const CoordSys_e system = letter == 'F'   ? CoordSys_Frame
                                : letter == 'P' ? CoordSys_Paper
                                                : CoordSys_Grid;
      const double factor = letter == 'F' ? 100.0 : 1.0;
      const auto transform = pane == 0 ? TransformXCoord : TransformYCoord;
      const int pixel = pane == 0 ? x : y;
      const double at = transform(CoordSys_Screen, system, pixel) * factor;
      const double width = std::fabs(transform(CoordSys_Screen, system, pixel + 1) * factor - at);
      const double back = std::strtod(text.c_str() + 3, nullptr);
      EXPECT_LT(std::fabs(back - at), 0.5 * width) << "within half a pixel of " << at;
      EXPECT_NE(text, texts[1][pane]) << "the pixels beside it read alike";
    }
    // Ctrl: the data point's own digits, or the pointer's where the mode
    // does not snap.
    WorkArea().MouseMove(x + 1, y + 1, {false, true, false});
    const std::string snapped = Pane(1);
    const double back = std::strtod(snapped.c_str() + 3, nullptr);
    const double at = TransformXCoord(CoordSys_Screen, CoordSys_Grid, x + 1);
    EXPECT_TRUE(back == 4500546.83 || snapped[0] != ' ' ||
                std::fabs(back - at) <
                    0.5 * std::fabs(TransformXCoord(CoordSys_Screen, CoordSys_Grid, x + 2) - at))
        << "mode " << mode << " with Ctrl: \"" << snapped << "\"";
  }
  EXPECT_GE(shown, 12);
  EXPECT_TRUE(BoxTexts().empty()) << testing::PrintToString(BoxTexts());
}

} // namespace readout_sweep
