// Every number field of every engine dialog keeps the stored value: with
// data and styles in map coordinates (easting 500000, northing 4500000)
// and values of nine and more digits, each dialog the engine can launch is
// opened as its menu opens it, and each number field in it is left with
// Tab, first untouched, then typed again as it shows: neither changes a
// stored value, so nothing is recorded and no message comes. The list of
// dialogs is the engine's launcher registry and the fields are what each
// dialog shows, so a new dialog or field is in the sweep by itself.
#include "EngineDialogFixture.h"
#include "ShownNumbers.h"

#include "engine/action/MacroRecord.h"
#include "engine/dialogs/pattern/DialogTable.h"
#include "engine/dialogs/plotattr/PlotAttrSheet.h"
#include "engine/gui/CustomControls.h"
#include "engine/interact/PickEntry.h"
#include "platform/win/DialogCheck.h"
#include "testsupport/TestSupport.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Dialogs the sweep does not open, and why. Besides these, the modal
// dialogs of the dialog table (mode 0: the style and layout options and the
// value-entry dialogs) are opened only by a caller with its request, and
// hand what is typed to that caller rather than to stored state.
struct LeftOut_s {
  int32_t Number;
  const char *Why;
};
const LeftOut_s LeftOut[] = {
    {28, "Enter Variable Range: a step of Plot Attributes for the zones selected there"},
    {76, "Enter Contour Level Range: a step of Contour Levels, filled by its caller"},
    {132, "Probe/Edit Data (XY): shows a point only once the adjust mode picked one; "
          "EditprobeDialogTest tabs through its values"},
    {133, "Probe/Edit Data: shows a point only once the adjust mode picked one; "
          "EditprobeDialogTest tabs through its values"},
};

bool IsLeftOut(int32_t Number) {
  const DialogTableRow_s *row = FindDialogTableRow(Number);
  if (row && row->Mode == DialogMode_Modal)
    return true;
  for (const LeftOut_s &l : LeftOut)
    if (l.Number == Number)
      return true;
  return false;
}

// The recorded commands, without the lines every recording holds.
std::string Commands(const std::string &Recorded) {
  std::istringstream in(Recorded);
  std::string line, commands;
  while (std::getline(in, line))
    if (line.rfind("$!", 0) == 0 && line.rfind("$!VarSet", 0) != 0 &&
        line.rfind("$!RemoveVar", 0) != 0)
      commands += line + "\n";
  return commands;
}

class FieldDigitsSweepTest : public EngineDialogTest {
protected:
  void Run(const std::string &Text) { RunMacroText("#!MC 750\n" + Text + "$!REDRAW\n"); }
};

TEST_F(FieldDigitsSweepTest, EveryNumberFieldKeepsTheStoredValue) {
  // A field of doubles in map coordinates, and a block of them for 3D.
  std::string flat = "VARIABLES = \"X\" \"Y\" \"H\"\nZONE T=\"Far\", I=3, J=2, F=POINT, "
                     "DT=(DOUBLE DOUBLE DOUBLE)\n";
  std::string block = "VARIABLES = \"X\" \"Y\" \"Z\" \"H\"\nZONE T=\"Block\", I=3, J=2, K=2, "
                      "F=POINT, DT=(DOUBLE DOUBLE DOUBLE DOUBLE)\n";
  for (int k = 0; k < 2; k++)
    for (int j = 0; j < 2; j++)
      for (int i = 0; i < 3; i++) {
        const std::string point = std::to_string(500012.3456789012 + 541.4443993504 * i) + " " +
                                  std::to_string(4500546.830000001 + 317.12345678 * j);
        if (k == 0)
          flat += point + " " + std::to_string(100.12345678 + i + j) + "\n";
        block += point + " " + std::to_string(12.3456789 + k) + " " +
                 std::to_string(100.12345678 + i + j + k) + "\n";
      }
  WriteText(Root / "far.dat", flat);
  WriteText(Root / "block.dat", block);
  const std::string styles =
      "$!GLOBALCONTOUR VAR = 3\n$!CONTOURLEVELS NEW RAWDATA\n2\n100.123456789 "
      "101.987654321\n$!GLOBALTWODVECTOR UVAR = 3\n$!GLOBALTWODVECTOR VVAR = 3\n";
  struct Setup_s {
    const char *Name;
    std::string Macro;
  };
  const Setup_s setups[] = {
      {"2D", "$!READDATASET '\"far.dat\"'\n$!FRAMEMODE = TWOD\n$!TWODAXIS AXISMODE = "
             "INDEPENDENT\n$!TWODAXIS XDETAIL{RANGEMIN = 500012.34567890123 RANGEMAX = "
             "501095.8887987009}\n$!TWODAXIS YDETAIL{RANGEMIN = 4500546.830000001 RANGEMAX = "
             "4500863.9534567891}\n" +
                 styles},
      {"3D", "$!READDATASET '\"block.dat\"'\n$!FRAMEMODE = THREED\n" + styles},
      {"XY", "$!READDATASET '\"far.dat\"'\n$!FRAMEMODE = XY\n"},
  };

  std::set<int32_t> opened;
  int worked = 0;
  for (const Setup_s &setup : setups) {
    SCOPED_TRACE(setup.Name);
    Run(setup.Macro);
    for (int32_t number = 1; number <= DialogRegistrySize; ++number) {
      const DialogLauncher_pf launcher = FindDialogLauncher(number);
      if (!launcher || IsLeftOut(number))
        continue;
      const ControlId_t id = MakeControlId(static_cast<uint32_t>(number), 0, 0);
      Recorder->Boxes.clear();
      DlgLaunch(MakeControlId(MainWindowDialogNumber, 0, 0), id, launcher, DialogMode_Modeless);
      win::PumpPending();
      if (!DlgIsUp(id))
        continue; // not for this frame or data
      opened.insert(number);
      Recorder->Boxes.clear(); // what a dialog says as it opens

      const std::string name = "dialog " + std::to_string(number) + " \"" +
                               win::GetWindowTextString(DlgIdToWindow(id)) + "\"";
      for (bool retype : {false, true}) {
        std::vector<win::HWND> fields;
        shown::TypableNumberFields(DlgIdToWindow(id), fields);
        ASSERT_TRUE(StartMacroRecording(RecordFile.c_str()));
        for (win::HWND field : fields) {
          if (!win::IsWindow(field) || !DlgIsUp(id))
            break;
          const std::string shown = win::GetWindowTextString(field);
          win::testing::Driver parent(win::GetParent(field));
          win::SetFocus(field);
          win::PumpPending();
          if (retype)
            parent.Type(win::GetDlgCtrlID(field), shown);
          parent.PressKey(win::VK_TAB);
          ++worked;
        }
        EndMacroRecording(false);
        EXPECT_EQ(Commands(RecordedText()), "")
            << name << (retype ? ": a field typed again as shown" : ": Tab through its fields")
            << " changed what is stored";
        EXPECT_TRUE(BoxTexts().empty()) << name << ": " << testing::PrintToString(BoxTexts());
        Recorder->Boxes.clear();
      }
      CloseDialog(number);
    }
  }
  EXPECT_GT(opened.size(), 0u);
  EXPECT_GT(worked, 0);
}

// ---- The digits a number is shown with ----------------------------------------------

// The significant digits of a number's text: those of its mantissa, less
// the zeros before the first and after the last other digit.
int SignificantDigitsOf(const std::string &Text) {
  std::string digits;
  for (char c : Text) {
    if (c == 'e' || c == 'E')
      break;
    if (c >= '0' && c <= '9')
      digits += c;
  }
  const size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos)
    return 0;
  return int(digits.find_last_not_of('0') - first + 1);
}

// Every number Window shows (fields, captions, list lines, pages included)
// with the control that shows it.
std::vector<std::pair<std::string, std::string>> ShownNumbersOf(win::HWND Window) {
  std::vector<std::pair<std::string, std::string>> numbers;
  for (win::HWND control : win::testing::DescendantWindows(Window)) {
    if (!win::IsWindowVisible(control))
      continue;
    const std::string where = win::testing::DescribeControl(control);
    const std::vector<std::string> texts = shown::IsListBox(control)
                                               ? win::testing::ListEntries(control)
                                               : std::vector{win::GetWindowTextString(control)};
    for (const std::string &text : texts)
      for (const std::string &word : shown::NumberWords(text))
        numbers.push_back({where + " \"" + text + "\"", word});
  }
  return numbers;
}

// Each stored value below is short in the unit it is shown in (3.6 %, 30
// degrees, 123.45679 in single precision, 4500546.83 in double): no number
// shown may need more digits than its stored value, nine at most.
constexpr int ShortDigits = 9;

// Numbers shown that are worked out rather than stored, and why.
struct Computed_s {
  int32_t Dialog;
  int Control;
  const char *Why;
};
const Computed_s ComputedNumbers[] = {
    {143, 4678,
     "Translate/Magnify's magnification: the ratio of the view to the data's, "
     "worked out from the axis ranges"},
    {73, 2127,
     "3D Details' eye distance: worked out from the view's width and the field of "
     "view"},
    {29, 997, "Edit Axis, 3D: the X axis' scale factor, worked out from the data's extents"},
    {29, 1000, "Edit Axis, 3D: the Y axis' scale factor, worked out from the data's extents"},
    {29, 1003, "Edit Axis, 3D: the Z axis' scale factor, worked out from the data's extents"},
};

bool IsComputed(int32_t Dialog, const std::string &Where) {
  for (const Computed_s &c : ComputedNumbers)
    if (c.Dialog == Dialog && Where.rfind("control " + std::to_string(c.Control) + " ", 0) == 0)
      return true;
  return false;
}

class ShownDigitsSweepTest : public FieldDigitsSweepTest {
public:
  // For the cases' steps.
  const std::string &RecordPath() const { return RecordFile; }
  std::string Recording() const { return RecordedText(); }

protected:
  void TearDown() override {
    ResetPlotAttrSheet();
    FieldDigitsSweepTest::TearDown();
  }

  static win::HWND Window(int32_t Number) {
    return DlgIdToWindow(MakeControlId(uint32_t(Number), 0, 0));
  }

  void Check(win::HWND Window, const std::string &Name, int32_t Dialog) {
    for (const auto &[where, word] : ShownNumbersOf(Window)) {
      if (IsComputed(Dialog, where))
        continue;
      ++Checked;
      EXPECT_LE(SignificantDigitsOf(word), ShortDigits)
          << Name << ", " << where << ": " << word << " has more digits than its stored value";
    }
  }

  // Every number of the grid's cells is short, and every cell shows its
  // whole text: it fits, or the pointer resting on it shows the text in a
  // tip.
  void CheckCells(const std::string &Name) {
    const PlotAttrGridLayout_s layout = PlotAttrGridLayout();
    ASSERT_TRUE(layout.Grid);
    const win::HWND grid(static_cast<uint32_t>(layout.Grid));
    for (int32_t row = 0; row < 64; row++) {
      const std::vector<PlotAttrCell_s> cells = PlotAttrRowCells(row);
      if (cells.empty())
        break;
      for (size_t c = 0; c < cells.size() && c < layout.Width.size(); c++) {
        gdi::HDC dc = win::GetDC(grid);
        const gdi::HGDIOBJ old = gdi::SelectObject(
            dc, win::HFONT(static_cast<uint32_t>(win::SendMessage(grid, win::WM_GETFONT, 0, 0))));
        gdi::SIZE size{};
        gdi::GetTextExtentPoint32(dc, cells[c].Text.c_str(), int(cells[c].Text.size()), &size);
        gdi::SelectObject(dc, old);
        win::ReleaseDC(grid, dc);
        if (size.cx > layout.Width[c] - 3 && row < 8) {
          ++CutCells;
          win::testing::Driver(grid).MouseMove(layout.Left[c] + layout.Width[c] / 2,
                                               row * layout.RowHeight + layout.RowHeight / 2);
          const win::HWND tip(static_cast<uint32_t>(PlotAttrGridLayout().CellTip));
          EXPECT_TRUE(tip && win::IsWindowVisible(tip) &&
                      win::GetWindowTextString(tip) == cells[c].Text)
              << Name << ", row " << row << " cell " << c << " \"" << cells[c].Text
              << "\" is cut and shows no tip of its whole text";
        }
      }
      for (size_t c = 0; c < cells.size(); c++)
        for (const std::string &word : shown::NumberWords(cells[c].Text)) {
          ++Checked;
          ++CellNumbers;
          EXPECT_LE(SignificantDigitsOf(word), ShortDigits)
              << Name << ", row " << row << " cell " << c << " \"" << cells[c].Text << "\"";
        }
    }
  }

  int Checked = 0;
  int CellNumbers = 0;
  int CutCells = 0;
};

// Data whose values are short texts: X and Y far from 0 in double
// precision, H in single precision.
std::string ShortFarData() {
  std::string text = "VARIABLES = \"X\" \"Y\" \"H\"\nZONE T=\"Far\", I=3, J=2, F=POINT, "
                     "DT=(DOUBLE DOUBLE SINGLE)\n";
  const char *const xs[3] = {"4500546.83", "4500556.83", "4500566.83"};
  const char *const ys[2] = {"-500480.125", "-500470.125"};
  const char *const hs[6] = {"123.45679", "123.5", "124.25", "125.75", "126.125", "127.5"};
  for (int j = 0; j < 2; j++)
    for (int i = 0; i < 3; i++)
      text += std::string(xs[i]) + " " + ys[j] + " " + hs[i + 3 * j] + "\n";
  return text;
}

// A sheet's pages, each shown in turn.
struct SheetPages_s {
  int32_t Number;
  int Count;
  void (*Show)(int32_t Index);
};

TEST_F(ShownDigitsSweepTest, EveryShownNumberHasNoMoreDigitsThanItsStoredValue) {
  WriteText(Root / "short.dat", ShortFarData());
  std::string block = "VARIABLES = \"X\" \"Y\" \"Z\" \"H\"\nZONE T=\"Block\", I=2, J=2, K=2, "
                      "F=POINT, DT=(DOUBLE DOUBLE DOUBLE SINGLE)\n";
  for (int n = 0; n < 8; n++)
    block += std::string(n % 2 ? "4500556.83 " : "4500546.83 ") +
             (n / 2 % 2 ? "-500470.125 " : "-500480.125 ") + (n / 4 ? "12.5 " : "2.5 ") +
             (n ? "124.25" : "123.45679") + "\n";
  WriteText(Root / "short3d.dat", block);
  const std::string annotations =
      "$!ATTACHTEXT XYPOS {X = 20 Y = 50} ANGLE = 30 TEXT = \"Angled\"\n"
      "$!ATTACHGEOM GEOMTYPE = SQUARE POSITIONCOORDSYS = GRID "
      "XYZPOS {X = 4500550 Y = -500475} RAWDATA\n123.456789\n";
  const std::string twoD =
      "$!READDATASET '\"short.dat\"'\n$!FRAMEMODE = TWOD\n$!TWODAXIS AXISMODE = INDEPENDENT\n"
      "$!TWODAXIS XDETAIL{RANGEMIN = 4500541.83 RANGEMAX = 4500571.83 GRSPACING = 10}\n"
      "$!TWODAXIS YDETAIL{RANGEMIN = -500485.125 RANGEMAX = -500465.125 GRSPACING = 5}\n"
      "$!GLOBALCONTOUR VAR = 3\n$!CONTOURLEVELS NEW RAWDATA\n2\n123.45679 125.5\n" +
      annotations;
  const std::string xy =
      "$!READDATASET '\"short.dat\"'\n$!FRAMEMODE = XY\n"
      "$!XYMAP [1] ASSIGN{ZONE = 1 XAXISVAR = 1 YAXISVAR = 3}\n$!ACTIVEXYMAPS = [1]\n"
      "$!XYMAP [1] CURVES{USEINDVARRANGE = YES INDVARMIN = 4500546.83 INDVARMAX = "
      "4500566.83}\n"
      "$!XYAXIS XDETAIL 1 {RANGEMIN = 4500541.83 RANGEMAX = 4500571.83 GRSPACING = 10}\n"
      "$!XYAXIS YDETAIL 1 {RANGEMIN = 123.45679 RANGEMAX = 127.5 GRSPACING = 0.5}\n";
  struct Setup_s {
    const char *Name;
    std::string Macro;
    int32_t PlotAttrPages;
    void (*ShowPlotAttrPage)(int32_t);
  };
  const Setup_s setups[] = {
      {"2D", twoD, 7, ShowPlotAttrFieldPage},
      {"XY", xy, 7, ShowPlotAttrXYPage},
      {"3D",
       "$!READDATASET '\"short3d.dat\"'\n$!FRAMEMODE = THREED\n$!GLOBALCONTOUR VAR = 4\n"
       "$!THREEDAXIS XDETAIL {RANGEMIN = 4500541.83 RANGEMAX = 4500561.83}\n"
       "$!THREEDAXIS YDETAIL {RANGEMIN = -500485.125 RANGEMAX = -500465.125}\n"
       "$!THREEDAXIS ZDETAIL {RANGEMIN = 0.5 RANGEMAX = 14.5}\n"
       "$!GLOBALTHREED ROTATEORIGIN {X = 4500551.83 Y = -500475.125 Z = 7.5}\n"
       "$!CONTOURLEVELS NEW RAWDATA\n2\n123.45679 125.5\n" +
           annotations,
       7, ShowPlotAttrFieldPage},
  };
  for (const Setup_s &setup : setups) {
    SCOPED_TRACE(setup.Name);
    Run("$!NEWLAYOUT\n" + setup.Macro);
    for (int32_t number = 1; number <= DialogRegistrySize; ++number) {
      const DialogLauncher_pf launcher = FindDialogLauncher(number);
      if (!launcher || IsLeftOut(number))
        continue;
      const ControlId_t id = MakeControlId(static_cast<uint32_t>(number), 0, 0);
      // The Plot Attributes sheet fills its rows as its menu item opens it.
      if (number == 10)
        LaunchPlotAttrSheet();
      else
        DlgLaunch(MakeControlId(MainWindowDialogNumber, 0, 0), id, launcher, DialogMode_Modeless);
      win::PumpPending();
      if (!DlgIsUp(id))
        continue;
      const std::string name = "dialog " + std::to_string(number) + " \"" +
                               win::GetWindowTextString(Window(number)) + "\"";
      // The pages of the two sheets, each shown.
      if (number == 29)
        for (int32_t page = 0; page < 7; page++) {
          SelectAxisEditPage(page);
          win::PumpPending();
          Check(Window(number), name + ", page " + std::to_string(page), number);
        }
      else if (number == 10)
        for (int32_t page = 0; page < setup.PlotAttrPages; page++) {
          setup.ShowPlotAttrPage(page);
          win::PumpPending();
          Check(Window(number), name + ", page " + std::to_string(page), number);
          CheckCells(name + ", page " + std::to_string(page));
        }
      else
        Check(Window(number), name, number);
      CloseDialog(number);
    }
    // The dialogs of the picked text and geometry.
    for (const auto &[kind, dialog] :
         {std::pair{PickObject_Text, 151}, std::pair{PickObject_Geom, 72}}) {
      const void *object = kind == PickObject_Text ? static_cast<const void *>(CurFrame->TextList)
                                                   : static_cast<const void *>(CurFrame->GeomList);
      if (!object)
        continue;
      ClearPickList(false, false);
      ASSERT_TRUE(AddPickedObject(MakePickEntry(kind, reinterpret_cast<intptr_t>(object))));
      OpenPickedObjectDialog();
      win::PumpPending();
      EXPECT_TRUE(DlgIsUp(MakeControlId(uint32_t(dialog), 0, 0))) << dialog;
      Check(Window(dialog), "picked object's dialog " + std::to_string(dialog), dialog);
      CloseDialog(dialog);
      ClearPickList(false, false);
    }
  }
  EXPECT_GT(Checked, 100);
  EXPECT_GT(CellNumbers, 10);
  EXPECT_GT(CutCells, 0) << "the curve fit's range far from 0 is wider than its cell";
}

// A value shown or recorded in another unit or precision than the one it
// is stored in, as a user meets it: each case opens its dialog the way the
// menu does and reads the text shown, or the line recorded.
TEST_F(ShownDigitsSweepTest, AValueIsShownInTheDigitsOfItsUnitAndPrecision) {
  WriteText(Root / "far.dat", "VARIABLES = \"X\" \"Y\"\nZONE T=\"Far\", I=3, F=POINT, "
                              "DT=(DOUBLE DOUBLE)\n500100.123456789 1\n500200.5 2\n"
                              "500300.987654321 3\n");
  struct Case_s {
    const char *What;
    std::string Macro;
    std::string (*Shown)(ShownDigitsSweepTest &Test);
    const char *Expected;
  };
  const Case_s cases[] = {
      // The factory's title size is the fraction 0.036, shown in percent.
      {"Edit Axis, the title's size", "$!FRAMEMODE = TWOD\n",
       [](ShownDigitsSweepTest &) {
         DlgLaunch(MakeControlId(MainWindowDialogNumber, 0, 0), MakeControlId(29, 0, 0),
                   FindDialogLauncher(29), DialogMode_Modeless);
         SelectAxisEditPage(4);
         win::PumpPending();
         const std::string shown = win::testing::Driver(Window(34)).Text(1245);
         CloseDialog(29);
         return shown;
       },
       "3.6"},
      // A square's size held in single precision.
      {"Geometry, a square's size",
       "$!FRAMEMODE = TWOD\n$!ATTACHGEOM GEOMTYPE = SQUARE POSITIONCOORDSYS = GRID "
       "XYZPOS {X = 2 Y = 1} RAWDATA\n123.456789\n",
       [](ShownDigitsSweepTest &) {
         EXPECT_TRUE(AddPickedObject(
             MakePickEntry(PickObject_Geom, reinterpret_cast<intptr_t>(CurFrame->GeomList))));
         OpenPickedObjectDialog();
         win::PumpPending();
         const std::string shown = win::testing::Driver(Window(72)).Text(2106);
         CloseDialog(72);
         ClearPickList(false, false);
         return shown;
       },
       "123.45679"},
      // Typed in degrees, kept in radians, recorded in degrees.
      {"Rotate, the recorded angle", "$!FRAMEMODE = TWOD\n",
       [](ShownDigitsSweepTest &Test) {
         DlgLaunch(MakeControlId(MainWindowDialogNumber, 0, 0), MakeControlId(59, 0, 0),
                   FindDialogLauncher(59), DialogMode_Modeless);
         win::PumpPending();
         win::testing::Driver rotate(Window(59));
         EXPECT_TRUE(StartMacroRecording(Test.RecordPath().c_str()));
         win::testing::Driver(rotate.Item(1747)).Type(1001, "30");
         rotate.PressKey(win::VK_TAB);
         rotate.SelectEntry(1758, 0);
         rotate.Click(1759);
         EndMacroRecording(false);
         CloseDialog(59);
         const std::string recorded = Test.Recording();
         const size_t at = recorded.find("ANGLE = ");
         return at == std::string::npos
                    ? recorded
                    : recorded.substr(at, recorded.find_first_of(" \n", at + 8) - at);
       },
       "ANGLE = 30"},
      // A curve fit's range far from 0, in the Curves page's cell.
      {"Plot Attributes, Curves, the range cell",
       "$!FRAMEMODE = XY\n$!XYMAP [1] ASSIGN{ZONE = 1 XAXISVAR = 1 YAXISVAR = 2}\n"
       "$!ACTIVEXYMAPS = [1]\n$!XYMAP [1] CURVES{USEINDVARRANGE = YES INDVARMIN = "
       "500100.123456789 INDVARMAX = 500300.987654321}\n",
       [](ShownDigitsSweepTest &) {
         LaunchPlotAttrSheet();
         ShowPlotAttrXYPage(2);
         win::PumpPending();
         std::string shown = "no range cell";
         for (const PlotAttrCell_s &cell : PlotAttrRowCells(0))
           if (cell.Text.find(',') != std::string::npos)
             shown = cell.Text;
         CloseDialog(10);
         return shown;
       },
       "500100.123456789,500300.987654321"},
  };
  for (const Case_s &c : cases) {
    SCOPED_TRACE(c.What);
    Run("$!NEWLAYOUT\n$!READDATASET '\"far.dat\"'\n" + c.Macro);
    Recorder->Boxes.clear();
    EXPECT_EQ(c.Shown(*this), c.Expected);
  }
}

// Numbers of a stylesheet that are worked out from the data and the frame
// rather than set, and why.
const char *const WorkedOutStyleNumbers[] = {
    "RANGEMIN",
    "RANGEMAX", // fitted to the data and the frame's shape
    "X",
    "Y",
    "Z",           // the rotation origin: the data's middle
    "EYEDISTANCE", // from the data's extents
    "TRANSFORMMIN",
    "TRANSFORMMAX", // the 3D view's extents
};

// A stylesheet of every factory setting, written in each frame mode, holds
// each set number in its own fewest digits (the title size 0.036 is "3.6"
// percent), reads back as the same settings (written again, the same
// file), and a macro that types the shown number sets the factory value.
TEST_F(ShownDigitsSweepTest, AFactoryStylesheetWritesEachSettingInItsFewestDigits) {
  WriteText(Root / "small.dat", "VARIABLES = \"X\" \"Y\" \"Z\"\nZONE T=\"Small\", I=2, J=2, "
                                "F=POINT\n1 1 1\n2 1 2\n1 2 3\n2 2 4\n");
  const auto read = [](const std::filesystem::path &Path) {
    std::ifstream in(Path);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  for (const char *mode : {"TWOD", "THREED", "XY", "SKETCH"}) {
    SCOPED_TRACE(mode);
    const std::string name = std::string(mode) + ".sty";
    Run("$!NEWLAYOUT\n$!READDATASET '\"small.dat\"'\n$!FRAMEMODE = " + std::string(mode) +
        "\n$!WRITESTYLESHEET \"" + name + "\" INCLUDEFACTORYDEFAULTS = YES\n");
    const std::string written = read(Root / name);
    ASSERT_FALSE(written.empty());
    std::istringstream lines(written);
    std::string line;
    int numbers = 0;
    while (std::getline(lines, line)) {
      std::istringstream words(line);
      std::string key, equals, value;
      if (!(words >> key >> equals >> value) || equals != "=" || !testsupport::IsNumberText(value))
        continue;
      ++numbers;
      bool workedOut = false;
      for (const char *w : WorkedOutStyleNumbers)
        workedOut = workedOut || key == w;
      if (!workedOut) {
        EXPECT_LE(SignificantDigitsOf(value), ShortDigits) << line;
      }
    }
    EXPECT_GT(numbers, 0);
    Run("$!READSTYLESHEET \"" + name + "\"\n$!WRITESTYLESHEET \"again-" + name +
        "\" INCLUDEFACTORYDEFAULTS = YES\n");
    EXPECT_EQ(read(Root / ("again-" + name)), written);
  }
  // Typed as shown, the title size is the factory's: nothing to write.
  Run("$!NEWLAYOUT\n$!READDATASET '\"small.dat\"'\n$!FRAMEMODE = TWOD\n"
      "$!TWODAXIS XDETAIL {TITLE {TEXTSHAPE {HEIGHT = 3.6}}}\n$!WRITESTYLESHEET \"typed.sty\"\n");
  const std::string typed = read(Root / "typed.sty");
  EXPECT_NE(typed, "");
  EXPECT_EQ(typed.find("3.6"), std::string::npos) << typed;
}

} // namespace
