// Every integer field of every engine dialog stays within the integers a
// macro reads: a value it takes is one its recorded command or written file
// reads back. Each dialog the engine can launch is opened as its menu opens
// it; a number field that refuses "0.5" as no integer is an integer field.
// It must refuse one beyond the largest and least integers a macro reads,
// with its range message, and take the largest and least its message shows.
// The dialogs are the launcher registry and the fields what each shows, so
// a new dialog or field is in the sweep by itself.
#include "EngineDialogFixture.h"
#include "ShownNumbers.h"

#include "engine/dialogs/pattern/DialogTable.h"
#include "engine/dialogs/plotattr/PlotAttrSheet.h"
#include "engine/gui/CustomControls.h"
#include "engine/macro/ValueScan.h"
#include "platform/win/DialogCheck.h"
#include "testsupport/TestSupport.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Integer fields of the shared limits that the sweep does not reach, and
// why; EntryDialogsTest types the limits into the range dialog.
//   Enter Range / Enter Skip (115, 116): modal, opened by a caller with
//     the caller's values.
//   IJK-Blanking (39): unless blanking by index, a field goes through the
//     macro setter of the blanking range, whose refusal is the setter's.
//   Data Labels (86) index skip: disabled until data labels are shown.
//   Plot attribute sheet group and skip: typed into the grid's cells.
//   Macro Variables (106) loop counts: there only while a macro loop runs.
//   Read Data Options skip: reached from the data load dialog.

// The integer limits of a range message, "... range:  <min> to <max>".
bool IntegerRangeOf(const std::string &Text, long long *Min, long long *Max) {
  const size_t at = Text.find("range:  ");
  if (Text.rfind("Value Out of Range", 0) != 0 || at == std::string::npos)
    return false;
  char tail = 0;
  return std::sscanf(Text.c_str() + at + 8, "%lld to %lld%c", Min, Max, &tail) == 2;
}

class IntegerRangeSweepTest : public EngineDialogTest {
protected:
  void TearDown() override {
    ResetPlotAttrSheet();
    EngineDialogTest::TearDown();
  }
  void Run(const std::string &Text) { RunMacroText("#!MC 750\n" + Text + "$!REDRAW\n"); }

  // Types Text into Field and commits it as leaving it does; the message
  // boxes that came.
  std::vector<std::string> Enter(win::HWND Field, const std::string &Text) {
    Recorder->Boxes.clear();
    if (!win::IsWindow(Field))
      return {};
    win::testing::Driver parent(win::GetParent(Field));
    parent.Type(win::GetDlgCtrlID(Field), Text);
    win::SendMessage(parent.Window(), EditCommitRequest,
                     static_cast<win::WPARAM>(win::GetDlgCtrlID(Field)), 0);
    win::PumpPending();
    std::vector<std::string> boxes = BoxTexts();
    Recorder->Boxes.clear();
    return boxes;
  }
};

TEST_F(IntegerRangeSweepTest, EveryIntegerFieldTakesWhatAMacroReadsBack) {
  std::string flat = "VARIABLES = \"X\" \"Y\" \"H\"\nZONE T=\"Flat\", I=3, J=2, F=POINT\n";
  std::string block = "VARIABLES = \"X\" \"Y\" \"Z\" \"H\"\nZONE T=\"Block\", I=3, J=2, K=2, "
                      "F=POINT\n";
  for (int k = 0; k < 2; k++)
    for (int j = 0; j < 2; j++)
      for (int i = 0; i < 3; i++) {
        const std::string point = std::to_string(i) + " " + std::to_string(j);
        if (k == 0)
          flat += point + " " + std::to_string(10 + i + j) + "\n";
        block += point + " " + std::to_string(k) + " " + std::to_string(10 + i + j + k) + "\n";
      }
  WriteText(Root / "flat.dat", flat);
  WriteText(Root / "block.dat", block);
  const std::string styles = "$!GLOBALCONTOUR VAR = 3\n$!GLOBALTWODVECTOR UVAR = 3\n"
                             "$!GLOBALTWODVECTOR VVAR = 3\n";
  struct Setup_s {
    const char *Name;
    std::string Macro;
  };
  const Setup_s setups[] = {
      {"2D", "$!READDATASET '\"flat.dat\"'\n$!FRAMEMODE = TWOD\n" + styles},
      {"3D", "$!READDATASET '\"block.dat\"'\n$!FRAMEMODE = THREED\n" + styles},
      {"XY", "$!READDATASET '\"flat.dat\"'\n$!FRAMEMODE = XY\n"},
  };
  const std::string beyondLargest = std::to_string(int64_t(LargestMacroInteger) + 1);
  const std::string beyondLeast = std::to_string(int64_t(LeastMacroInteger) - 1);

  int integerFields = 0;
  for (const Setup_s &setup : setups) {
    SCOPED_TRACE(setup.Name);
    Run(setup.Macro);
    for (int32_t number = 1; number <= DialogRegistrySize; ++number) {
      const DialogLauncher_pf launcher = FindDialogLauncher(number);
      const DialogTableRow_s *row = FindDialogTableRow(number);
      // Modal rows hand what is typed to the caller that opened them.
      if (!launcher || (row && row->Mode == DialogMode_Modal))
        continue;
      const ControlId_t id = MakeControlId(static_cast<uint32_t>(number), 0, 0);
      DlgLaunch(MakeControlId(MainWindowDialogNumber, 0, 0), id, launcher, DialogMode_Modeless);
      win::PumpPending();
      if (!DlgIsUp(id))
        continue;
      Recorder->Boxes.clear();
      const std::string dialog = "dialog " + std::to_string(number) + " \"" +
                                 win::GetWindowTextString(DlgIdToWindow(id)) + "\"";
      std::vector<win::HWND> fields;
      shown::TypableNumberFields(DlgIdToWindow(id), fields);
      for (win::HWND field : fields) {
        if (!DlgIsUp(id) || !win::IsWindow(field))
          break;
        const std::string shown = win::GetWindowTextString(field);
        const std::string name = dialog + ", " + win::testing::DescribeControl(field);
        const std::vector<std::string> half = Enter(field, "0.5");
        if (half.size() != 1 || half[0] != "Invalid Integer Value") {
          Enter(field, shown);
          continue;
        }
        ++integerFields;
        long long low = 0, high = 0;
        bool ranged = false;
        for (const std::string &beyond : {beyondLargest, beyondLeast}) {
          const std::vector<std::string> boxes = Enter(field, beyond);
          // Taken without a word only when the field brings it within
          // what it holds, as the start of an animation does.
          if (boxes.empty()) {
            const std::string now = win::GetWindowTextString(field);
            const long long value = std::atoll(now.c_str());
            EXPECT_TRUE(value >= LeastMacroInteger && value <= LargestMacroInteger)
                << name << " took " << beyond << " and shows " << now;
          }
          EXPECT_LE(boxes.size(), 1u) << name << ": " << testing::PrintToString(boxes);
          if (boxes.size() == 1 && IntegerRangeOf(boxes[0], &low, &high)) {
            ranged = true;
            EXPECT_LE(high, LargestMacroInteger) << name << ": " << boxes[0];
            EXPECT_GE(low, LeastMacroInteger) << name << ": " << boxes[0];
          }
        }
        // The fields of the shared limits take the limits they show; an
        // index field may still say the data has no such index.
        for (const long long limit : {high, low}) {
          if (!ranged || (limit <= 1000000000 && limit >= -100000000))
            continue;
          for (const std::string &box : Enter(field, std::to_string(limit)))
            EXPECT_NE(box.rfind("Value Out of Range", 0), 0u)
                << name << " refused " << limit << ": " << box;
        }
        Enter(field, shown);
      }
      CloseDialog(number);
    }
  }
  EXPECT_GT(integerFields, 0);
}

} // namespace
