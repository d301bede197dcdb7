// The roads that drop the data sets, taken by real input in a real window
// (Xvfb): Ctrl+Q, File > Exit, the window closed and File > New Layout.
// With a data set changed and not saved their question says so first ("One
// or more datasets have been modified.", a blank line, then the usual
// question); Cancel (Escape) keeps everything, the change too; without a
// change the question is the usual one alone. The box's text is read through
// the walk's probe.
// GoogleTest before Xlib, whose macros (None, Status) clash with its names.
#include <gtest/gtest.h>

#include "KeyboardWalk.h"

#include <X11/keysym.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace quitquestion {

using namespace std::chrono_literals;
using keywalk::Control;
using keywalk::Snapshot;

const std::string Modified = "One or more datasets have been modified.";

class QuitQuestionDisplayTest : public keywalk::KeyboardWalkTest {
protected:
  void SetUp() override {
    keywalk::KeyboardWalkTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    ASSERT_TRUE(PlotShown().has_value()) << "the plot did not show";
    MainWindowId = Look().Active;
  }

  // The text of the question box the keys opened; empty when none opened.
  std::string Question() {
    if (!Shown("Question"))
      return "";
    const Snapshot S = LookUntil([](const Snapshot &S) { return S.Caption() == "Question"; });
    std::string text;
    for (const Control &C : S.Controls)
      if (C.Class == "Static" && C.Text.size() > text.size())
        text = C.Text;
    return text;
  }

  Snapshot LookUntil(const std::function<bool(const Snapshot &)> &Wanted) {
    Snapshot S = Look();
    for (int Try = 0; Try < 60 && !Wanted(S); ++Try)
      S = Look();
    return S;
  }

  // Escape answers the box with Cancel: the main window is back, the
  // program still running.
  void Cancel() {
    Press(XK_Escape);
    ASSERT_TRUE(Closed("Question"));
    EXPECT_EQ(LookUntil([&](const Snapshot &S) { return S.Active == MainWindowId; }).Active,
              MainWindowId);
    EXPECT_FALSE(Zynaris->WaitForExit(0s).has_value()) << "Cancel ended the program";
  }

  void ChangeTheData() {
    ASSERT_TRUE(
        Ask("macro $!SETFIELDVALUE ZONE = 1 VAR = 3 INDEX = 1 FIELDVALUE = 123").has_value());
  }
};

// The question and, when the data changed, the words and blank line before
// it (the probe shows each line break of a text as a blank).
std::string Expected(bool Changed, const std::string &Question) {
  return Changed ? Modified + "  " + Question : Question;
}

TEST_F(QuitQuestionDisplayTest, ADataSetChangedIsNamedBeforeTheQuestionOfEveryRoadThatDropsIt) {
  struct Road {
    const char *Name;
    std::function<void()> Take;
    std::string Question;
  };
  const std::string quit = "Are you sure you want to quit?";
  const Road roads[] = {
      {"Ctrl+Q", [&] { Press(XK_q, {XK_Control_L}); }, quit},
      {"File > Exit", [&] { Press(XK_f, {XK_Alt_L}), Press(XK_x); }, quit},
      {"the window closed", [&] { displaytest::SendClose(Peer, Main); }, quit},
      {"File > New Layout", [&] { Press(XK_f, {XK_Alt_L}), Press(XK_n); },
       "The current layout will be cleared.  Do you want to continue?"},
  };
  for (bool changed : {false, true}) {
    if (changed)
      ChangeTheData();
    for (const Road &road : roads) {
      SCOPED_TRACE(std::string(road.Name) + (changed ? ", the data changed" : ""));
      road.Take();
      EXPECT_EQ(Question(), Expected(changed, road.Question));
      Cancel();
    }
  }
  // Cancel kept the change: the question still names it as the program
  // ends.
  Press(XK_q, {XK_Control_L});
  EXPECT_EQ(Question(), Expected(true, "Are you sure you want to quit?"));
  Press(XK_Return);
  std::optional<int> ended;
  for (int Try = 0; Try < 60 && !ended; ++Try)
    ended = Zynaris->WaitForExit(1s);
  EXPECT_EQ(ended, std::optional<int>(0)) << Zynaris->Output();
}

} // namespace quitquestion
