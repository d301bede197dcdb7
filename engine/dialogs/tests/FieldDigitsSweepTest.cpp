// Every number field of every engine dialog keeps the stored value: with
// data and styles in map coordinates (easting 500000, northing 4500000)
// and values of nine and more digits, each dialog the engine can launch is
// opened as its menu opens it, and each number field in it is left with
// Tab, first untouched, then typed again as it shows: neither changes a
// stored value, so nothing is recorded and no message comes. The list of
// dialogs is the engine's launcher registry and the fields are what each
// dialog shows, so a new dialog or field is in the sweep by itself.
#include "EngineDialogFixture.h"

#include "engine/action/MacroRecord.h"
#include "engine/dialogs/pattern/DialogTable.h"
#include "engine/gui/CustomControls.h"
#include "testsupport/TestSupport.h"

#include <cstdlib>
#include <cstring>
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

// The single-line edit fields inside Window that a user can type in and
// that show a number.
void NumberFields(win::HWND Window, std::vector<win::HWND> &Fields) {
  for (win::HWND child = win::GetWindow(Window, win::GW_CHILD); child;
       child = win::GetWindow(child, win::GW_HWNDNEXT)) {
    NumberFields(child, Fields);
    if (strcasecmp(win::GetClassName(child).c_str(), "Edit") != 0 || !win::IsWindowVisible(child) ||
        !win::IsWindowEnabled(child))
      continue;
    const auto style = win::GetWindowLongPtr(child, win::GWL_STYLE);
    if (style & (win::ES_READONLY | win::ES_MULTILINE))
      continue;
    if (testsupport::IsNumberText(win::GetWindowTextString(child)))
      Fields.push_back(child);
  }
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
        NumberFields(DlgIdToWindow(id), fields);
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
      if (DlgIsUp(id))
        DlgDrop(id);
    }
  }
  EXPECT_GT(opened.size(), 0u);
  EXPECT_GT(worked, 0);
}

} // namespace
