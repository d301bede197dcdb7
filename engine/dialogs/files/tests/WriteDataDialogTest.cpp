// File > Write DataFile... on the head data set with a second zone: what the
// options dialog shows and keeps, the refusals of OK, and what is written
// and recorded for the zones chosen.
#include "EngineDialogFixture.h"

#include "engine/action/MacroRunActions.h"
#include "engine/dialogs/files/DataLoadDialogs.h"
#include "engine/dialogs/files/WriteDataDialog.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace writedata_test {

// Checks the write options dialog, number 97, against a data set of two zones. Open brings the
// dialog up from the menu; a test then changes its controls and presses OK or Cancel. An accepted
// OK leads to a modal file dialog, whose handler must be queued before the click. What was kept is
// checked in the option variables and on reopening, and what was written in the recorded macro
// text and the file itself.
constexpr unsigned WriteItem = 3158;
constexpr int ZoneList = 2970, VarList = 2972, TextBox = 2974, DataBox = 2977, AsciiRadio = 2978,
              BinaryRadio = 2979, PointRadio = 2980, BlockRadio = 2981, Precision = 2983;

class WriteDataDialogTest : public EngineDialogTest {
protected:
  void SetUp() override {
    EngineDialogTest::SetUp();
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the macro runner opens the file.
    std::ofstream(Root / "zone.mcr") << "#!MC 750\n$!CREATERECTANGULARZONE IMAX = 3 JMAX = 2\n";
    ASSERT_TRUE(Action_RunMacro((Root / "zone.mcr").string().c_str()));
  }

  // The dialog is dropped first, then the write and load state is reset, so that options changed
  // by one test do not reach the next.
  void TearDown() override {
    DlgDrop(MakeControlId(97, 0, 0));
    ResetWriteDataDialog();
    ResetDataLoadDialogs();
    EngineDialogTest::TearDown();
  }

  win::testing::Driver Open() {
    ChooseMenuCommand(WriteItem);
    // EXPECT is used because ASSERT cannot stand in a function that returns a value.
    EXPECT_TRUE(DlgIsUp(MakeControlId(97, 0, 0)));
    return win::testing::Driver(DlgIdToWindow(MakeControlId(97, 0, 0)));
  }

  static int SelectedCount(win::testing::Driver &D, int List) {
    return static_cast<int>(win::SendMessage(D.Item(List), win::LB_GETSELCOUNT, 0, 0));
  }
};

TEST_F(WriteDataDialogTest, BinaryGreysTheAsciiChoicesAndKeepsThem) {
  win::testing::Driver d = Open();
  EXPECT_EQ(d.Caption(), "Write DataFile Options");
  EXPECT_EQ(d.Entries(ZoneList),
            (std::vector<std::string>{"1   ZONE 001", "2   Rectangular zone"}));
  EXPECT_EQ(d.Entries(VarList), (std::vector<std::string>{"1   X", "2   Y", "3   H"}));
  EXPECT_EQ(SelectedCount(d, ZoneList), 2);
  EXPECT_EQ(SelectedCount(d, VarList), 3);
  EXPECT_TRUE(d.Checked(DataBox));
  EXPECT_FALSE(d.Enabled(TextBox)); // the frame holds no text
  EXPECT_TRUE(d.Checked(BinaryRadio));
  // ASCII is chosen first because the precision and point controls are disabled while Binary is
  // on.
  d.Click(AsciiRadio);
  d.Click(PointRadio);
  d.Type(Precision, "12");
  d.Click(VarList); // leaving the field commits it
  d.Click(BinaryRadio);
  for (int id : {Precision, PointRadio, BlockRadio})
    EXPECT_FALSE(d.Enabled(id)) << id;
  // The values are read while Binary is chosen: greying the controls must not reset what was
  // entered.
  EXPECT_EQ(WritePrecision, 12);
  EXPECT_TRUE(UsePointFormat);
  d.Screenshot("write-data-97");
  d.Click(win::IDCANCEL);
  EXPECT_FALSE(DlgExists(MakeControlId(97, 0, 0)));

  // Cancel closed the first dialog, yet the second shows 12 and Point again, so the choices are
  // held outside the window and are not undone by Cancel.
  win::testing::Driver again = Open();
  EXPECT_TRUE(again.Checked(BinaryRadio));
  EXPECT_EQ(again.Text(Precision), "12");
  EXPECT_TRUE(again.Checked(PointRadio));
  again.Click(AsciiRadio);
  EXPECT_TRUE(again.Enabled(Precision));
  EXPECT_TRUE(BoxTexts().empty()) << testing::PrintToString(BoxTexts());
}

TEST_F(WriteDataDialogTest, OkRefusesNothingToWriteAndEmptyLists) {
  struct Case {
    const char *Name;
    std::function<void(win::testing::Driver &)> Change;
    const char *Message;
  };
  const Case cases[] = {
      {"nothing checked", [](win::testing::Driver &D) { D.Click(DataBox); },
       "Nothing has been chosen to write to the DataFile"},
      {"no zone",
       [](win::testing::Driver &D) { win::SendMessage(D.Item(ZoneList), win::LB_SETSEL, 0, -1); },
       "All zones have been disabled"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.Name);
    win::testing::Driver d = Open();
    c.Change(d);
    d.Click(win::IDOK);
    // The last text is compared because the list of messages can also hold those of an earlier
    // case.
    EXPECT_EQ(BoxTexts().back(), c.Message);
    EXPECT_TRUE(DlgIsUp(MakeControlId(97, 0, 0)));
    // A refused OK leaves the dialog up, so it is cancelled before the next case opens its own.
    d.Click(win::IDCANCEL);
  }
}

// Every zone selected writes them all and records no zone list; one
// deselected records the other. Cancel in the file dialog writes nothing.
TEST_F(WriteDataDialogTest, TheChosenZonesAreWrittenAndRecorded) {
  struct Case {
    const char *File;
    bool DeselectFirst;
    const char *Recorded;
  };
  const Case cases[] = {
      {"all.dat", false, "$!WRITEDATASET  \"|MFBD|/all.dat\" \n  INCLUDETEXT = NO"},
      {"second.dat", true, "ZONELIST = [2]"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.File);
    // Recording starts before the dialog opens and ends before the text is read, so it covers the
    // whole command.
    ASSERT_TRUE(StartMacroRecording(RecordFile.c_str()));
    win::testing::Driver d = Open();
    d.Click(AsciiRadio);
    if (c.DeselectFirst)
      win::SendMessage(d.Item(ZoneList), win::LB_SETSEL, 0, 0);
    const std::string file = c.File;
    Session->OnModal([file](win::testing::Driver &f) {
      EXPECT_EQ(f.Caption(), "Write DataFile");
      f.Type(win::IDC_FILE_NAME, file);
      f.Click(win::IDOK);
    });
    d.Click(win::IDOK);
    ASSERT_TRUE(EndMacroRecording(false));
    const std::string record = RecordedText();
    EXPECT_NE(record.find(c.Recorded), std::string::npos) << record;
    // The two sides must agree: ZONELIST is absent exactly when no zone was deselected. This also
    // checks the first case, whose expected text says nothing about a zone list.
    EXPECT_EQ(record.find("ZONELIST") == std::string::npos, !c.DeselectFirst) << record;
    std::ifstream in(Root / c.File);
    const std::string written((std::istreambuf_iterator<char>(in)), {});
    // The second zone is written in both cases, the first just when it stayed selected.
    EXPECT_EQ(written.find("Rectangular zone") != std::string::npos, true) << written;
    EXPECT_EQ(written.find("ZONE 001") != std::string::npos, !c.DeselectFirst) << written;
  }
  win::testing::Driver d = Open();
  // Cancelling the file dialog still closes the options dialog, and without a message.
  Session->OnModal([](win::testing::Driver &f) { f.Click(win::IDCANCEL); });
  d.Click(win::IDOK);
  EXPECT_FALSE(DlgExists(MakeControlId(97, 0, 0)));
  EXPECT_TRUE(BoxTexts().empty()) << testing::PrintToString(BoxTexts());
}

} // namespace writedata_test
