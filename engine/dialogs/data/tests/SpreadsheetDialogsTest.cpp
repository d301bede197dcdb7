// The Data Spreadsheet opened from the Data menu on a data set of three
// zones (10 x 1 x 1, 5 x 4 x 1, 5 x 4 x 3) with a float, a double and a
// 32-bit integer variable: the number formats and column widths, the kinds
// of display, the plane index, and which edits store and record a value.
#include "EngineDialogFixture.h"

#include "engine/action/Actions.h"
#include "engine/action/MacroRunActions.h"
#include "engine/data/DataSet.h"
#include "engine/dialogs/data/SpreadsheetDialogs.h"
#include "engine/gui/CustomControls.h"
#include "engine/gui/Spreadsheet.h"
#include "platform/grid/GridTestDriver.h"

#include <cstring>

namespace spreadsheet_test {

constexpr unsigned SpreadsheetItem = 3297;
constexpr int ZoneList = 1810, VarList = 1811, PlaneList = 1785, IndexField = 1790,
              IndexSpinner = 1791, FormatButton = 1792, Grid = 1793;
constexpr int KindList = 1798, PrecisionField = 1804, WidthField = 1806;
constexpr int32_t FVar = 0, DVar = 1, NVar = 2; // SINGLE, DOUBLE, LONGINT

class SpreadsheetDialogsTest : public EngineDialogTest {
protected:
  void SetUp() override {
    EngineDialogTest::SetUp();
    std::string data = "VARIABLES = \"F\" \"D\" \"N\"\n"
                       "ZONE T=\"line\", I=10, F=POINT, DT=(SINGLE DOUBLE LONGINT)\n";
    for (int i = 1; i <= 10; i++)
      data += std::to_string(i) + " " + std::to_string(i * 10) + " " + std::to_string(i) + "\n";
    data += "ZONE T=\"plane\", I=5, J=4, F=POINT, DT=(SINGLE DOUBLE LONGINT)\n";
    for (int i = 0; i < 20; i++)
      data += "1 2 3\n";
    data += "ZONE T=\"volume\", I=5, J=4, K=3, F=POINT, DT=(SINGLE DOUBLE LONGINT)\n";
    for (int i = 0; i < 60; i++)
      data += "1 2 3\n";
    WriteText(Root / "sheet.dat", data);
    WriteText(Root / "sheet.mcr", "#!MC 750\n$!READDATASET '\"sheet.dat\"'\n");
    ASSERT_TRUE(Action_RunMacro((Root / "sheet.mcr").string().c_str()));
    ASSERT_EQ(MemberCount(CurFrame->DataSet->EnabledZones), 3);
  }
  void TearDown() override {
    DropDataSpreadsheetDialog();
    DlgDrop(MakeControlId(62, 0, 0));
    ResetSpreadsheetDialogs();
    EngineDialogTest::TearDown();
  }

  static win::testing::Driver Dialog(int32_t Number) {
    return win::testing::Driver(DlgIdToWindow(MakeControlId(static_cast<uint32_t>(Number), 0, 0)));
  }

  win::testing::Driver Open() {
    ChooseMenuCommand(SpreadsheetItem);
    win::testing::Driver d = Dialog(61);
    EXPECT_EQ(d.Caption(), "Data Spreadsheet");
    return d;
  }

  // The values of a zone and variable (both 0-based).
  static FieldData_s *Array(int32_t Zone, int32_t Var) {
    return GetFieldDataPtr(CurFrame->DataSet, Zone, Var);
  }

  // Sets the format through dialog 62 and OK.
  static void SetFormat(win::testing::Driver &Sheet, int Kind, const std::string &Precision,
                        const std::string &Width) {
    Sheet.Click(FormatButton);
    win::testing::Driver f = Dialog(62);
    ASSERT_EQ(f.Caption(), "Data Format");
    f.SelectEntry(KindList, Kind);
    if (!Precision.empty()) {
      f.Type(PrecisionField, Precision);
      f.PressKey(win::VK_TAB);
    }
    if (!Width.empty()) {
      f.Type(WidthField, Width);
      f.PressKey(win::VK_TAB);
    }
    f.Click(win::IDOK);
  }

  // Replaces the cell's whole text (rows and columns 1-based in the grid).
  static void ReplaceCell(win::testing::Driver &D, int Row, int Col, const std::string &Text) {
    grid::testing::TypeInCell(D, Grid, Row, Col, std::string(40, '\b') + Text);
  }

  static size_t Count(const std::string &Text, const std::string &What) {
    size_t n = 0;
    for (size_t at = Text.find(What); at != std::string::npos; at = Text.find(What, at + 1))
      n++;
    return n;
  }
};

// A number wider than the chosen column width widens the column: it is
// never cut (a cut number reads as another value); the best format shows
// the fewest digits that read back.
TEST_F(SpreadsheetDialogsTest, NumbersShowWholeTheColumnWideningForThem) {
  win::testing::Driver d = Open();
  ASSERT_TRUE(Action_SetFieldValue(1, DVar + 1, 1, 123456.789));
  ASSERT_TRUE(Action_SetFieldValue(1, DVar + 1, 2, 1234567.891));
  struct Case {
    int Kind;
    const char *Precision, *Width;
    int Row;
    const char *Shown;
  } cases[] = {
      {1, "3", "8", 1, " 123456.789"}, {1, "3", "6", 1, " 123456.789"},
      {1, "3", "6", 2, "1234567.891"}, {3, "", "10", 1, " 123456.789"},
      {0, "", "10", 2, "   1234568"},
  };
  for (const Case &c : cases) {
    SetFormat(d, c.Kind, c.Precision, c.Width);
    EXPECT_EQ(grid::testing::CellText(d, Grid, c.Row, DVar + 1), c.Shown)
        << "kind " << c.Kind << " width " << c.Width;
  }
  d.Screenshot("data-spreadsheet-formats");
}

TEST_F(SpreadsheetDialogsTest, AFloatPrecisionRaisesTheWidthAndIntegerKeepsIt) {
  win::testing::Driver d = Open();
  d.Click(FormatButton);
  win::testing::Driver f = Dialog(62);
  EXPECT_EQ(f.Text(WidthField), "10");
  EXPECT_FALSE(f.Enabled(PrecisionField)); // Best Float has no digits
  f.SelectEntry(KindList, 1);
  EXPECT_TRUE(f.Enabled(PrecisionField));
  f.Type(PrecisionField, "9");
  f.PressKey(win::VK_TAB);
  EXPECT_EQ(f.Text(WidthField), "12");
  f.Type(PrecisionField, "19");
  f.PressKey(win::VK_TAB);
  EXPECT_EQ(BoxTexts().size(), 1u); // the reader's range message
  EXPECT_EQ(f.Text(PrecisionField), "9");
  f.SelectEntry(KindList, 0);
  EXPECT_EQ(f.Text(WidthField), "12");
  f.Screenshot("data-format");
  f.Click(win::IDCANCEL);
  EXPECT_FALSE(DlgIsUp(MakeControlId(62, 0, 0)));
}

TEST_F(SpreadsheetDialogsTest, TheZoneShapeChoosesColumnsOrAPlane) {
  win::testing::Driver d = Open();
  CQZSpreadsheetGrid *grid = DlgGridOf(MakeControlId(61, 0, Grid));
  ASSERT_TRUE(grid);
  EXPECT_EQ(grid->GetCellText(-1, -1), "I \\ Variable");
  EXPECT_EQ(grid->Rows(), 10);
  EXPECT_EQ(grid->Columns(), 3);
  EXPECT_EQ(grid->GetCellText(1, -1), "    D     ");
  EXPECT_EQ(grid->GetCellText(-1, 9), "     10     ");
  EXPECT_EQ(grid->GetCellText(1, 9), "       100");
  EXPECT_FALSE(d.Enabled(VarList));
  EXPECT_FALSE(d.Enabled(IndexField));
  d.Screenshot("data-spreadsheet");

  d.SelectEntry(ZoneList, 1); // 5 x 4 x 1: always the K-plane
  EXPECT_EQ(grid->GetCellText(-1, -1), "   I \\ J    ");
  EXPECT_EQ(grid->Rows(), 5);
  EXPECT_EQ(grid->Columns(), 4);
  EXPECT_EQ(d.Selection(PlaneList), 2);
  EXPECT_TRUE(d.Enabled(VarList));
  EXPECT_FALSE(d.Enabled(IndexField));

  d.SelectEntry(ZoneList, 2); // 5 x 4 x 3: the plane last chosen
  EXPECT_TRUE(d.Enabled(IndexField));
  d.SelectEntry(PlaneList, 0);
  EXPECT_EQ(grid->GetCellText(-1, -1), "   J \\ K    ");
  EXPECT_EQ(grid->Rows(), 4);
  EXPECT_EQ(grid->Columns(), 3);
  EXPECT_EQ(d.Text(IndexField), "1");
  win::SendMessage(d.Window(), SpinnerDownMessage, IndexSpinner, 0);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"I-Index for this zone must be between 1 and 5."});
  EXPECT_EQ(d.Text(IndexField), "1");
  win::SendMessage(d.Window(), SpinnerUpMessage, IndexSpinner, 0);
  EXPECT_EQ(d.Text(IndexField), "2");
  d.Type(IndexField, "");
  win::SendMessage(d.Window(), SpinnerUpMessage, IndexSpinner, 0);
  EXPECT_EQ(BoxTexts().back(), "Please enter an I-Index value.");
  EXPECT_EQ(d.Text(IndexField), "2");

  d.SelectEntry(ZoneList, 1); // back to the flat zone: the K-plane again
  d.SelectEntry(ZoneList, 2);
  EXPECT_EQ(d.Selection(PlaneList), 2);
}

TEST_F(SpreadsheetDialogsTest, OnlyAChangedNumberIsStoredAndRecorded) {
  ASSERT_TRUE(Action_SetFieldValue(1, NVar + 1, 1, 1234567));
  ASSERT_TRUE(Action_SetFieldValue(1, FVar + 1, 1, 0.1));
  win::testing::Driver d = Open();
  ASSERT_TRUE(StartMacroRecording(RecordFile.c_str()));
  CQZSpreadsheetGrid *grid = DlgGridOf(MakeControlId(61, 0, Grid));
  ASSERT_TRUE(grid);
  // An edit starts from the fewest digits that read back to the stored
  // value (a float's as a float).
  struct Start {
    int Col;
    const char *Text;
  } starts[] = {{FVar + 1, "0.1"}, {DVar + 1, "10"}, {NVar + 1, "1234567"}};
  for (const Start &s : starts) {
    // A click selects the cell, F2 opens its editor.
    ASSERT_TRUE(grid::testing::SelectCell(d, Grid, 1, s.Col));
    EXPECT_FALSE(grid->IsEditing());
    d.PressKey(win::VK_F1 + 1);
    EXPECT_TRUE(grid->IsEditing());
    EXPECT_EQ(grid->EditText(), s.Text);
    d.PressKey(win::VK_ESCAPE);
  }
  const FieldData_s *n = Array(0, NVar);
  const int32_t before = static_cast<const int32_t *>(static_cast<const void *>(n + 1))[0];
  grid::testing::TypeInCell(d, Grid, 1, NVar + 1, ""); // left unchanged
  ReplaceCell(d, 1, NVar + 1, "abc");                  // no number
  EXPECT_FALSE(grid->IsEditing());
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Suffix not allowed"});
  EXPECT_EQ(static_cast<const int32_t *>(static_cast<const void *>(n + 1))[0], before);
  EXPECT_EQ(grid->GetCellText(NVar, 0), "   1234567");

  ReplaceCell(d, 2, DVar + 1, "2.5");
  EXPECT_EQ(GetFieldDataValue(Array(0, DVar), 1), 2.5);
  EXPECT_EQ(grid->GetCellText(DVar, 1), "       2.5");
  EndMacroRecording(false);
  const std::string recorded = RecordedText();
  EXPECT_EQ(Count(recorded, "$!SETFIELDVALUE"), 1u) << recorded;
  EXPECT_NE(recorded.find("INDEX = 2"), std::string::npos) << recorded;
}

} // namespace spreadsheet_test
