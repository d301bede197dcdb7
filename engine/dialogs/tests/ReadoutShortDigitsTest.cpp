// The engine's read-outs of values far from 0 (an easting of 500000.123456789,
// a northing of 4500886.37) and of short values (3.6 and 0.1, in single
// and in double precision): every real number the probe results sheet,
// Dataset Information and the Data Spreadsheet (its cells, each cell's
// editor) show reads back as the value it stands for in the fewest
// significant digits that do (a single-precision value's as a float), and
// shows whole. The read-outs are walked control by control, line by line
// and cell by cell, so a read-out added to them is in the sweep by itself.
#include "ReadoutFixture.h"

#include "engine/gui/MainWindow.h"
#include "engine/gui/StatusLine.h"
#include "platform/grid/GridWnd.h"
#include "platform/win/DialogCheck.h"

#include <cstdlib>
#include <string>
#include <strings.h>
#include <vector>

namespace readout_short {

// X and Y far from 0 in double precision, F (single) and D (double) of
// short values.
constexpr const char *ShortData =
    "VARIABLES = \"X\" \"Y\" \"F\" \"D\"\n"
    "ZONE T=\"Site\", I=2, J=2, F=POINT, DT=(DOUBLE DOUBLE SINGLE DOUBLE)\n"
    "500000.123456789 4500886.37 3.6 0.1\n"
    "500010.123456789 4500886.37 0.1 3.6\n"
    "500000.123456789 4500896.37 36 0.3\n"
    "500010.123456789 4500896.37 0.7 2.5\n";

// The significant digits of a number's text.
int SignificantDigits(const std::string &Text) {
  int digits = 0;
  bool leading = true;
  for (char c : Text) {
    if (c == 'e' || c == 'E')
      break;
    if (c < '0' || c > '9')
      continue;
    if (leading && c == '0')
      continue;
    leading = false;
    ++digits;
  }
  // Trailing zeros of a whole number count: 500000 has six.
  return std::max(digits, 1);
}

class ReadoutShortDigitsTest : public ReadoutTest {
protected:
  // Text, shown at Where, holds real numbers that each read back as a
  // stored value in no more digits than the value's shortest text.
  void CheckText(const std::string &Where, const std::string &Text) {
    for (const std::string &token : shown::RealWords(Text)) {
      ++Checked;
      const std::string shortest = StoredTextOf(token);
      if (shortest.empty()) {
        ADD_FAILURE() << Where << ": \"" << Text << "\": " << token
                      << " reads back as no stored value";
        continue;
      }
      EXPECT_LE(SignificantDigits(token), SignificantDigits(shortest))
          << Where << ": \"" << Text << "\": " << token << " where " << shortest << " reads back";
    }
  }

  // Every text Window shows (fields, captions, list lines, grid cells).
  void CheckWindow(win::HWND Window, const std::string &Name) {
    ASSERT_TRUE(win::IsWindow(Window)) << Name;
    for (win::HWND control : win::testing::DescendantWindows(Window)) {
      if (!win::IsWindowVisible(control))
        continue;
      const std::string where = Name + ", " + win::testing::DescribeControl(control);
      const std::string kind = win::GetClassName(control);
      if (shown::IsListBox(control)) {
        const std::vector<std::string> lines = win::testing::ListEntries(control);
        for (size_t i = 0; i < lines.size(); i++)
          CheckText(where + " line " + std::to_string(i), lines[i]);
      } else if (kind == grid::GridClassName) {
        // Each cell as shown, then as its editor starts.
        grid::GridWnd *grid = grid::GridWnd::FromHandle(control);
        const grid::DataSource *source = grid ? grid->Source() : nullptr;
        ASSERT_NE(source, nullptr) << where;
        for (grid::ROWCOL row = 1; row <= source->RowCount(); row++)
          for (grid::ROWCOL col = 1; col <= source->ColCount(); col++) {
            const std::string cell = " cell " + std::to_string(row) + "," + std::to_string(col);
            CheckText(where + cell, source->CellText(row, col));
            ASSERT_TRUE(grid->SetCurrentCell(row, col) && grid->StartEditing()) << where + cell;
            CheckText(where + cell + " being edited", grid->EditText());
            grid->CancelEditing();
          }
      } else {
        CheckText(where, win::GetWindowTextString(control));
      }
    }
    EXPECT_EQ(win::testing::CaptionFaults(Window, Name, true), std::vector<std::string>{});
  }
};

TEST_F(ReadoutShortDigitsTest, FarAndShortValuesShowInTheirFewestDigits) {
  WriteText(Root / "site.dat", ShortData);
  Run("$!READDATASET '\"site.dat\"'\n$!FRAMEMODE = TWOD\n$!TWODAXIS AXISMODE = INDEPENDENT\n"
      "$!TWODAXIS XDETAIL{RANGEMIN = 499995 RANGEMAX = 500015}\n"
      "$!TWODAXIS YDETAIL{RANGEMIN = 4500881 RANGEMAX = 4500901}\n");
  AddDataValues();

  // The probe results sheet: each data point taken with Ctrl.
  SetMouseMode(Mouse_Probe);
  const auto check = [this](win::HWND Window, const std::string &Name) {
    CheckWindow(Window, Name);
  };
  for (const auto &[x, y] :
       {std::pair{500000.123456789, 4500886.37}, std::pair{500010.123456789, 4500896.37}})
    ProbeAndCheck(x, y, true, check);

  // Dataset Information: the range of each variable in turn.
  CheckEachVariableInformation(4, check);

  // The Data Spreadsheet: every cell of each variable, and each cell's
  // editor.
  Launch(61);
  for (int var = 0; var < 4; var++) {
    win::testing::Driver(DialogWindow(61)).SelectEntry(1811, var);
    CheckWindow(DialogWindow(61), "Data Spreadsheet, variable " + std::to_string(var + 1));
    win::testing::Driver(DialogWindow(61))
        .Screenshot("readout-spreadsheet-" + std::to_string(var + 1));
  }
  CloseDialog(61);
  EXPECT_GT(Checked, 20);
  EXPECT_TRUE(BoxTexts().empty()) << testing::PrintToString(BoxTexts());
}

// The status line with Ctrl, which snaps to the nearest data point and
// shows its own coordinates, over data in single precision (3.6 and 0.1)
// and in double far from 0, in every mouse mode that shows coordinates.
TEST_F(ReadoutShortDigitsTest, TheStatusLineShowsASnappedPointInItsFewestDigits) {
  WriteText(Root / "single.dat", "VARIABLES = \"X\" \"Y\"\nZONE I=2, J=2, F=POINT, "
                                 "DT=(SINGLE SINGLE)\n3.6 0.1\n7.3 0.1\n3.6 0.7\n7.3 0.7\n");
  WriteText(Root / "far.dat", "VARIABLES = \"X\" \"Y\"\nZONE I=2, J=2, F=POINT, "
                              "DT=(DOUBLE DOUBLE)\n500000.123456789 4500886.37\n"
                              "500010.123456789 4500886.37\n500000.123456789 4500896.37\n"
                              "500010.123456789 4500896.37\n");
  struct Case_s {
    const char *File;
    double X, Y;
  } cases[] = {{"single.dat", 3.6f, 0.1f}, {"far.dat", 500000.123456789, 4500886.37}};
  for (const Case_s &c : cases) {
    SCOPED_TRACE(c.File);
    Run(std::string("$!NEWLAYOUT\n$!READDATASET '\"") + c.File + "\"'\n$!FRAMEMODE = TWOD\n");
    Doubles.clear();
    Floats.clear();
    AddDataValues();
    int shown = 0;
    for (int32_t mode = Mouse_Select; mode <= Mouse_CircularZone; mode++) {
      if (mode == Mouse_NoMode)
        continue;
      SetMouseMode(mode);
      ClearStatusCoordinates();
      WorkArea().MouseMove(PixelX(c.X), PixelY(c.Y));
      WorkArea().MouseMove(PixelX(c.X) + 1, PixelY(c.Y) + 1, {false, true, false});
      const std::string x = GetMainWnd()->StatusPaneText(1), y = GetMainWnd()->StatusPaneText(2);
      // Modes that show nothing, or the pointer where they do not snap (a
      // pixel is far wider than a float's step at 3.6).
      const double back = x.empty() ? 0.0 : std::strtod(x.c_str() + 3, nullptr);
      if (x.empty() || (back != c.X && static_cast<float>(back) != static_cast<float>(c.X)))
        continue;
      ++shown;
      CheckText("mode " + std::to_string(mode), x);
      CheckText("mode " + std::to_string(mode), y);
    }
    EXPECT_GT(shown, 3);
  }
  EXPECT_TRUE(BoxTexts().empty()) << testing::PrintToString(BoxTexts());
}

} // namespace readout_short
