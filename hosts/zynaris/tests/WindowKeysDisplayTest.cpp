// The keyboard between zynaris's windows, typed through the X server as a
// keyboard types it (XTEST) into the window that has the input focus, on a
// private X server without a window manager: Alt+F6 (Shift+Alt+F6 the other
// way) goes from a modeless window to the main window and back, F6 from a
// modeless window to the main window; the main window gives the keys to the
// plot when it opens and when a dialog closes; and a geometry edited in its
// dialog shows what Redraw All draws. The keyboard walk's probe add-on
// answers from inside which window is active and which control has the
// focus. Screenshots go to ${ZYN_BUILD_DIR}/screenshots.
// The engine's tables and GoogleTest before Xlib, whose macros (None,
// Status, Button1) clash with their names.
#include "engine/dialogs/pattern/DialogTable.h"

#include <gtest/gtest.h>

#include "KeyboardWalkRows.h"
#include "PlotPicture.h"

#include <X11/keysym.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {
namespace window_keys {

using namespace displaytest;
using namespace std::chrono_literals;
using keywalk::Control;
using keywalk::DialogRow;
using keywalk::Snapshot;
using plottest::RedPixels;

class WindowKeysDisplayTest : public keywalk::KeyboardWalkTest {
protected:
  void SetUp() override {
    keywalk::KeyboardWalkTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    ASSERT_TRUE(CanMovePointer(Peer)) << "the X server offers no XTEST";
    ASSERT_TRUE(PlotShown().has_value()) << "the plot did not show";
    const Snapshot S = Look();
    ASSERT_EQ(S.Caption(), "Zynaris") << "the main window is not the active one at start";
    MainWindowId = S.Active;
  }

  // Whether the focus is on the plot (the work area) of the main window.
  static bool PlotHasKeyboard(const Snapshot &S) {
    const Control *F = S.Find(S.Focus);
    return F && F->Class == "CQZWorkArea";
  }

  // What a snapshot says of the keyboard, for the failures.
  static std::string Where(const Snapshot &S) {
    const Control *F = S.Find(S.Focus);
    return "the active window is \"" + S.Caption() + "\", the focus on " +
           (F ? F->Class + " " + std::to_string(F->CtrlId) + " \"" + F->Text + "\""
              : std::string("no control of it"));
  }

  // The main window active with the keyboard on its plot, once zynaris has
  // handled every key before.
  bool MainHasKeyboard(Snapshot *Seen = nullptr) {
    const Snapshot S = Look();
    if (Seen)
      *Seen = S;
    return S.Active == MainWindowId && PlotHasKeyboard(S) &&
           FocusedWindow(Peer) == Main;
  }

  // The folder zynaris runs in.
  static std::filesystem::path Site() {
    const char *Tmp = std::getenv("TMPDIR");
    return std::filesystem::path(Tmp ? Tmp : "/tmp") / "site1";
  }

  // The typed name of a file in the file dialog that has the keyboard.
  void TypeName(const std::string &Name) {
    for (char C : Name)
      Type(C == '.' ? XK_period : static_cast<KeySym>(C));
  }
};

// ---- A recording made by keys alone -------------------------------------------------

// A recording started from the menus by keys: the Macro Recorder has the
// keyboard, Alt+F6 gives it to the main window's plot, where Ctrl+R is
// recorded and Alt+letters open its menus; Alt+F6 comes back to the
// recorder, F6 goes to the main window again and Shift+Alt+F6 back. The
// recorded file holds the command typed in the main window.
TEST_F(WindowKeysDisplayTest, TheRecorderAndTheMainWindowTradeTheKeyboard) {
  ASSERT_NE(OpenByKeys({XK_f, XK_m, XK_r}, "Write Macro File"), 0u) << "Record... showed no dialog";
  Settle();
  TypeName("keys.mcr");
  Type(XK_Return);
  const ::Window Recorder = Shown("Macro Recorder");
  ASSERT_NE(Recorder, 0u) << "the recording did not start";
  Snapshot S = Look();
  ASSERT_EQ(S.Caption(), "Macro Recorder");
  const uint32_t RecorderId = S.Active, RecorderFocus = S.Focus;

  struct Step {
    const char *Keys;
    KeySym Sym;
    std::initializer_list<KeySym> Held;
    bool ToMain;
  };
  for (const Step &K : {
           Step{"Alt+F6", XK_F6, {XK_Alt_L}, true},
           Step{"Alt+F6", XK_F6, {XK_Alt_L}, false},
           Step{"F6", XK_F6, {}, true},
           Step{"Shift+Alt+F6", XK_F6, {XK_Shift_L, XK_Alt_L}, false},
           Step{"Shift+Alt+F6", XK_F6, {XK_Shift_L, XK_Alt_L}, true},
       }) {
    SCOPED_TRACE(K.Keys);
    Type(K.Sym, K.Held);
    if (K.ToMain) {
      EXPECT_TRUE(MainHasKeyboard(&S)) << Where(S);
    } else {
      S = Look();
      EXPECT_EQ(S.Active, RecorderId) << Where(S);
      EXPECT_EQ(S.Focus, RecorderFocus) << "the recorder's focus did not come back: " << Where(S);
      EXPECT_EQ(FocusedWindow(Peer), Recorder);
    }
  }
  // In the main window: Ctrl+R, recorded, and a menu by its letters.
  Type(XK_r, {XK_Control_L});
  EXPECT_NE(OpenByKeys({XK_a, XK_e}, "Edit Axis"), 0u) << "Alt+A, E reached no menu";
  Type(XK_Escape);
  EXPECT_TRUE(Closed("Edit Axis"));
  EXPECT_TRUE(MainHasKeyboard(&S)) << "after Edit Axis: " << Where(S);
  EXPECT_NE(Shown("Macro Recorder"), 0u);
  EXPECT_EQ(Quit(), std::optional<int>(0)) << Zynaris->Output();
  const std::string Recorded = testsupport::ReadFile((Site() / "keys.mcr").string());
  EXPECT_NE(Recorded.find("$!REDRAW"), std::string::npos) << Recorded;
  EXPECT_NE(Recorded.find("$!Quit"), std::string::npos) << Recorded;
}

// ---- The plot has the keyboard ------------------------------------------------------

// As the main window opens, and after a dialog opened by keys has closed,
// the keys go to the plot: the Delete key typed at once asks whether to
// clear the picked objects (a red rectangle with the example's own), and
// Enter clears them.
TEST_F(WindowKeysDisplayTest, ThePlotHasTheKeyboardAtStartAndAfterADialog) {
  Snapshot S;
  EXPECT_TRUE(MainHasKeyboard(&S)) << "at start: " << Where(S);
  const std::filesystem::path File = Probe / "pick.mcr";
  std::ofstream(File) << "#!MC 750\n"
                         "$!ATTACHGEOM POSITIONCOORDSYS = FRAME GEOMTYPE = RECTANGLE "
                         "COLOR = RED XYZPOS { X = 30 Y = 30 }\nRAWDATA\n40 30\n"
                         "$!REDRAWALL\n$!PICK ADDALL SELECTGEOMS = YES\n";
  for (const std::string After : {"at start", "after Edit Axis"}) {
    SCOPED_TRACE(After);
    if (After != "at start") {
      ASSERT_NE(OpenByKeys({XK_a, XK_e}, "Edit Axis"), 0u);
      Type(XK_Escape);
      ASSERT_TRUE(Closed("Edit Axis"));
      EXPECT_TRUE(MainHasKeyboard(&S)) << Where(S);
    }
    const long Before = RedPixels(*RestingPicture(Main));
    ASSERT_TRUE(Ask("macrofile " + File.string()).has_value());
    // The rectangle's edges: several hundred pixels.
    std::optional<gdi::Surface> Picked =
        PlotBecomes([&](const gdi::Surface &P) { return RedPixels(P) > Before + 400; },
                    "zynaris-window-keys-picked", "zynaris-window-keys-no-rectangle");
    ASSERT_TRUE(Picked.has_value()) << "no rectangle drawn";
    const long Drawn = RedPixels(*Picked);
    Type(XK_Delete);
    // "Are you sure you want to clear the selected items?"
    ASSERT_NE(Shown("Question"), 0u) << "Delete typed over the plot asked nothing";
    Type(XK_Return);
    ASSERT_TRUE(Closed("Question"));
    EXPECT_TRUE(PlotBecomes([&](const gdi::Surface &P) { return RedPixels(P) < Drawn - 400; },
                            "zynaris-window-keys-deleted", "zynaris-window-keys-not-deleted")
                    .has_value())
        << "Delete typed over the plot did not delete the picked rectangle";
  }
}

} // namespace window_keys
} // namespace
