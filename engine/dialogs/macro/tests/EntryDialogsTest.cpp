// The modal questions as a user answers them: each opener runs its dialog in
// the headless display, a handler types and clicks, and the caller's typed
// values and the engine's messages are checked.
#include "DialogFixture.h"

#include "engine/action/LayoutFiles.h"
#include "engine/data/DataSet.h"
#include "engine/dialogs/macro/EntryDialogs.h"
#include "engine/framecore/FrameCore.h"
#include "engine/gui/EngineApp.h"
#include "engine/gui/FileDialogs.h"
#include "platform/win/CommonControls.h"

#include <cstdlib>
#include <cstring>

namespace {

// Checks the modal entry dialogs from both sides: what the user sees in the controls and what the
// caller gets back. An opener does not return until its dialog closes, so each test registers its
// script with OnModal first, then calls the opener, then compares the result, the caller's
// variables and the recorded message boxes. A script must end by closing the dialog, which is why
// a refused OK is followed by a corrected entry or by Cancel. SetUp installs the dialogs and the
// message filter, and TearDown removes the filter and clears the current frame.
class EntryDialogsTest : public DialogTest {
protected:
  void SetUp() override {
    DialogTest::SetUp();
    win::InitCommonControls();
    InstallEntryDialogs();
    // The host's filter: a click on OK commits the field first.
    Filter = win::AddMessageFilter([](win::MSG &M) { return FilterHostMessage(0, &M) != 0; });
  }
  void TearDown() override {
    win::RemoveMessageHook(Filter);
    // A test may have pointed this at a frame on its own stack, which is gone by now.
    CurFrame = nullptr;
    DialogTest::TearDown();
  }
  int Filter = 0;
};

TEST_F(EntryDialogsTest, SkipsOfIndicesThatDoNotApplyAreDisabledAndComeBackAsOne) {
  // The -1 marks j as not applying: its controls are disabled, its field shows 1, and 1 is what
  // the caller gets back, even after Cancel.
  int32_t i = 2, j = -1, k = 3;
  Session->OnModal([](win::testing::Driver &d) {
    EXPECT_EQ(d.Caption(), "Enter Index Skipping");
    EXPECT_TRUE(d.Enabled(3666));
    EXPECT_FALSE(d.Enabled(3667));
    EXPECT_FALSE(d.Enabled(3668));
    EXPECT_EQ(d.Text(3666), "2");
    EXPECT_EQ(d.Text(3668), "1");
    d.Screenshot("enter-ijk-skip");
    d.Type(3670, "4");
    d.Click(win::IDCANCEL);
  });
  EXPECT_FALSE(DialogEnterIJKSkip("Skip", &i, &j, &k));
  EXPECT_EQ(j, 1);
  EXPECT_EQ(k, 4); // committed before Cancel; the result tells not to use it
}

TEST_F(EntryDialogsTest, ARangeChecksItsOrderOnlyBetweenComparableEnds) {
  struct Case {
    const char *Begin;
    const char *End;
    bool Accepted;
    int16_t Range[3];
  };
  // Indices are typed from 1 and stored from 0, so "10" becomes 9. "MX-2" counts back from the
  // maximum and is stored as -3. With the maximum unknown it cannot be compared with 5, so that
  // pair is accepted. The refused pair is still written to the caller's range.
  const Case cases[] = {
      {"10", "3", false, {9, 2, 1}},
      {"MX-2", "5", true, {-3, 4, 1}},
      {"3", "10", true, {2, 9, 1}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.Begin);
    // The old recorder is destroyed before the new one is built; a plain assignment would build
    // the new one while the old still lived. Each case also starts with no recorded boxes.
    Recorder.reset();
    Recorder = std::make_unique<MessageRecorder>();
    int16_t range[3] = {0, 0, 1};
    // A maximum of -1 is shown as "Undefined".
    int32_t maximum = -1;
    Session->OnModal([&](win::testing::Driver &d) {
      EXPECT_EQ(d.Text(3676), "Undefined");
      if (c.Accepted)
        d.Screenshot("enter-range");
      d.Type(3678, c.Begin);
      d.Type(3680, c.End);
      d.Click(win::IDOK);
      // The refused OK leaves the dialog up, and without this Cancel the opener would not return.
      if (!c.Accepted)
        d.Click(win::IDCANCEL);
    });
    EXPECT_EQ(DialogEnterRange(true, &maximum, range), c.Accepted);
    EXPECT_EQ(BoxTexts(),
              c.Accepted ? std::vector<std::string>{}
                         : std::vector<std::string>{"Max must be larger than or equal to Min"});
    EXPECT_EQ(std::vector<int16_t>(range, range + 3), std::vector<int16_t>(c.Range, c.Range + 3));
  }
}

// A 32-bit range takes the integers a macro reads back, the limits
// included, and refuses one beyond with its range message.
TEST_F(EntryDialogsTest, AWideRangeTakesTheIntegersAMacroReadsBack) {
  const std::string signedRange =
      "Value Out of Range.  Value must be within the range:  -999999999 to 2147483645";
  const std::string positiveRange =
      "Value Out of Range.  Value must be within the range:  1 to 2147483645";
  struct Case {
    bool Signed;
    const char *Begin;
    const char *End;
    std::vector<std::string> Boxes; // none: accepted
    int32_t Begun, Ended;           // the caller's range when accepted
  };
  // Each limit is tried exactly and one step beyond. A signed range stores the typed number less
  // one, so 2147483645 becomes 2147483644; a positive range stores it unchanged. The zeros in
  // refused cases are not compared.
  const Case cases[] = {
      {true, "-999999999", "2147483645", {}, -1000000000, 2147483644},
      {true, "2147483646", "5", {signedRange}, 0, 0},
      {true, "1", "-1000000000", {signedRange}, 0, 0},
      {false, "1", "2147483645", {}, 1, 2147483645},
      {false, "1", "2147483646", {positiveRange}, 0, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.Signed ? "signed " : "positive ") + c.Begin + " to " + c.End);
    Recorder.reset();
    Recorder = std::make_unique<MessageRecorder>();
    int32_t range[3] = {0, 0, 1};
    int32_t maximum = -1;
    Session->OnModal([&](win::testing::Driver &d) {
      d.Type(3678, c.Begin);
      d.Type(3680, c.End);
      d.Click(win::IDOK);
      // As above, a refused value keeps the dialog open until it is cancelled.
      if (!c.Boxes.empty())
        d.Click(win::IDCANCEL);
    });
    EXPECT_EQ(DialogEnterRange(c.Signed, &maximum, range), c.Boxes.empty());
    EXPECT_EQ(BoxTexts(), c.Boxes);
    if (c.Boxes.empty()) {
      EXPECT_EQ(range[0], c.Begun);
      EXPECT_EQ(range[1], c.Ended);
    }
  }
}

TEST_F(EntryDialogsTest, VariablesStartEmptyWhenOneIsUnsetAndAllMustBeChosen) {
  Frame_s frame;
  DataSet_s data;
  data.NumVars = 5;
  frame.DataSet = &data;
  CurFrame = &frame;
  // y holds a valid variable, but x is unset, so both lists start without a selection.
  int32_t x = -1, y = 4;
  Session->OnModal([](win::testing::Driver &d) {
    EXPECT_EQ(d.Caption(), "Select Variables");
    EXPECT_EQ(d.Selection(3693), -1);
    EXPECT_EQ(d.Selection(3694), -1);
    EXPECT_EQ(d.Entries(3693).size(), 5u);
    // Nothing is chosen yet, so this OK only brings up the message; the one after the selections
    // closes the dialog.
    d.Click(win::IDOK);
    d.SelectEntry(3693, 2);
    d.SelectEntry(3694, 0);
    d.Screenshot("select-two-variables");
    d.Click(win::IDOK);
  });
  // The null third variable leaves the dialog with two lists. The results are 0-based entry
  // numbers.
  EXPECT_TRUE(DialogEnterVariables("Pick", &x, "X", &y, "Y", nullptr, nullptr));
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{
                            "All variables have not been selected.  Press Cancel to quit this "
                            "dialog."}));
  EXPECT_EQ(x, 2);
  EXPECT_EQ(y, 0);
}

TEST_F(EntryDialogsTest, ASymbolKeepsItsFontPrefixAndRefusesCharactersOutsideAscii) {
  // The "~" selects the Math font and is not shown in the field.
  char symbol[4] = "~x";
  Session->OnModal([](win::testing::Driver &d) {
    EXPECT_TRUE(d.Checked(3718)); // Math
    EXPECT_EQ(d.Text(3715), "x");
    d.Screenshot("enter-character");
    d.Type(3715, "\xC8"); // code 200
    d.Click(3716);        // commits the field first; the refusal swallows the click
    EXPECT_EQ(d.Text(3715), "x");
    EXPECT_TRUE(d.Checked(3718));
    // This click gets through and changes the font, so the result comes back as plain "x" without
    // its prefix.
    d.Click(3716);
    d.Click(win::IDOK);
  });
  EXPECT_TRUE(DialogEnterCharSymbol(symbol));
  EXPECT_STREQ(symbol, "x");
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Invalid character to use for symbols"}));
}

TEST_F(EntryDialogsTest, AValueThatIsNotANumberKeepsTheDialogOpenWithTheOldValueBack) {
  const InputSpec spec{InputKind_Double, 0, 100, 1, nullptr};
  double value = 2.5;
  Session->OnModal([](win::testing::Driver &d) {
    EXPECT_EQ(d.Caption(), "Enter Value");
    EXPECT_EQ(d.Text(3643), "Contour level");
    EXPECT_EQ(d.Text(3646), "ft");
    EXPECT_EQ(d.Text(3645), "2.5");
    d.Screenshot("enter-value");
    d.Type(3645, "abc");
    d.Click(win::IDOK);
    // The refused text is replaced by the last good value, so the next entry starts from 2.5 and
    // not from "abc".
    EXPECT_EQ(d.Text(3645), "2.5");
    d.Type(3645, "7");
    d.Click(win::IDOK);
  });
  EXPECT_TRUE(DialogEnterValue("Contour level", "Level", "ft", &spec, &value, true));
  EXPECT_EQ(value, 7.0);
  ASSERT_EQ(BoxTexts().size(), 1u);
  // A value of another type than the kind is refused before any dialog.
  int32_t wrong = 0;
  // No script is registered for this call, as no dialog comes up to run it.
  EXPECT_FALSE(DialogEnterValue("P", "L", "", &spec, &wrong, true));
}

TEST_F(EntryDialogsTest, ATextReplacesTheCallersHeapStringAndAnEmptyOneIsNotTaken) {
  // On the heap, because the dialog replaces the caller's string; the test frees whichever pointer
  // it holds at the end.
  char *text = strdup("old");
  Session->OnModal([](win::testing::Driver &d) {
    EXPECT_EQ(d.Text(3660), "old");
    d.Screenshot("enter-text-string");
    d.Type(3660, "");
    d.Click(win::IDOK); // stays, without a message
    d.Type(3660, "new title");
    d.Click(win::IDOK);
  });
  EXPECT_TRUE(DialogEnterString("Title", &text, true));
  EXPECT_STREQ(text, "new title");
  EXPECT_TRUE(BoxTexts().empty());
  std::free(text);
}

TEST_F(EntryDialogsTest, ADataSetNameIsRequired) {
  char *name = nullptr;
  Session->OnModal([](win::testing::Driver &d) {
    EXPECT_EQ(d.Caption(), "Enter a Dataset File Name");
    d.Screenshot("enter-dataset-name");
    // The field is still empty, so OK reports the missing name and stays; Cancel then leaves the
    // caller's pointer null.
    d.Click(win::IDOK);
    d.Click(win::IDCANCEL);
  });
  EXPECT_FALSE(DialogEnterDataSetName("Save the data set first", &name));
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"No filename was entered"}));
  EXPECT_EQ(name, nullptr);
}

TEST_F(EntryDialogsTest, TheLayoutWriterAsksForADataSetNameThroughTheDialog) {
  // Installing returns the previous services, so the set is taken out for a look and put straight
  // back. The test then calls the same hook the layout writer uses.
  LayoutServices_s layouts = InstallLayoutServices({});
  InstallLayoutServices(layouts);
  std::string name = "/data/heads.plt";
  Session->OnModal([](win::testing::Driver &d) {
    EXPECT_EQ(d.Text(3651), "The Dataset attached to Frame 1 has changed.");
    EXPECT_EQ(d.Text(3653), "/data/heads.plt");
    d.Click(win::IDCANCEL);
  });
  EXPECT_FALSE(layouts.AskDataSetFileName("The Dataset attached to Frame 1 has changed.", &name));
  // Cancel leaves the caller's name as it was.
  EXPECT_EQ(name, "/data/heads.plt");
  // Leaves no layout hooks behind for later tests.
  InstallLayoutServices({});
}

} // namespace
