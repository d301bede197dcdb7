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

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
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
    return S.Active == MainWindowId && PlotHasKeyboard(S) && FocusedWindow(Peer) == Main;
  }

  // The snapshot once Wanted holds of it, or the last one seen after a
  // minute of asking.
  Snapshot LookUntil(const std::function<bool(const Snapshot &)> &Wanted) {
    Snapshot S = Look();
    const auto End = std::chrono::steady_clock::now() + 60s;
    while (!Wanted(S) && std::chrono::steady_clock::now() < End)
      S = Look();
    return S;
  }

  // The texts of the main window's Axis menu, as its pop-up shows them.
  static std::vector<std::string> AxisMenuTexts() {
    std::vector<std::string> Texts;
    for (const MenuCommand_s &Item : MenuCommands)
      if (Item.Family == Menu_Axis)
        Texts.push_back(Item.Text);
    return Texts;
  }

  // The texts of the items the open pop-up menus show, separators left out.
  static std::vector<std::string> PopupTexts(const Snapshot &S) {
    std::vector<std::string> Texts;
    for (const keywalk::MenuItem &M : S.MenuItems)
      if (!M.Text.empty())
        Texts.push_back(M.Text);
    return Texts;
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

// ---- The sidebar worked with the mouse ---------------------------------------------

// The sidebar's tool box: the Translate tool's and the Select tool's
// buttons, and how many it has.
constexpr int ToolBoxId = 3369, TranslateTool = 15, SelectTool = 3, ToolCount = 28;
constexpr int TextTool = 2, RectangularZoneTool = 24;

// Every control of the sidebar that a mouse clicks (the push buttons, the
// switches and the layer pictures), each tool of the tool box followed by
// the details button, and the text and zone tools worked in the plot: what
// a click opens is closed by Escape, a switch
// is clicked again to put it back, and after each the plot has the
// keyboard, as after the menus (and a letter that controls of what opened
// share goes round them, changing nothing). Then the plot's keys act: after Redraw All
// the Translate tool chosen magnifies the plot by "+", and a rectangle
// picked before Object Details opened and closed is deleted by Delete.
TEST_F(WindowKeysDisplayTest, AfterEveryClickOnTheSidebarThePlotHasTheKeyboard) {
  Snapshot S = Look();
  // The bar: the main window's own dialog that holds the tool box.
  uint32_t Bar = 0;
  for (const Control &C : S.Controls)
    if (C.CtrlId == ToolBoxId)
      if (const Control *P = S.Find(C.Parent); P && P->Class == "#32770")
        Bar = P->Id;
  ASSERT_NE(Bar, 0u) << "no sidebar";
  uint32_t ToolBox = 0;
  std::vector<uint32_t> Buttons;
  for (const Control &C : S.Controls)
    if (C.Parent == Bar && C.CtrlId == ToolBoxId)
      ToolBox = C.Id;
    else if (C.Parent == Bar && C.Class == "Button" && C.Visible &&
             (C.Style & 0xF) != 7 /* BS_GROUPBOX */)
      Buttons.push_back(C.Id);
  ASSERT_GE(Buttons.size(), 8u) << "the sidebar shows too few buttons";
  // A click in the middle of window Id (of button Item of a tool bar).
  auto ClickOn = [&](uint32_t Id, int Item = -1) {
    const std::optional<std::string> Place =
        Ask("place " + std::to_string(Id) + " " + std::to_string(Item));
    std::istringstream In(Place.value_or(""));
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    if (!(In >> Left >> Top >> Right >> Bottom))
      return false;
    return RealClick(Peer, Main, (Left + Right) / 2, (Top + Bottom) / 2);
  };
  // Closes what the click opened, after the letters its controls share
  // (the Geometry dialog of the geometry tools' details); What names the
  // control for the failures.
  auto CloseOpened = [&](const Snapshot &Before, const std::string &What) {
    S = Look();
    for (const keywalk::TopWindow &T : NewWindows(Before, S))
      if (!IsBox(T) && T.Class != "#32768") {
        if (S.Active == T.Id)
          CheckSharedLetters(What + " (\"" + T.Caption + "\")", T.Id, S);
        CloseDialog(What, T.Id);
      }
    S = Look();
    AnswerBoxes(What, MainWindowId, S);
  };
  auto Clicked = [&](uint32_t Id, const std::string &What, int Item = -1) {
    const Snapshot Before = Look();
    const Control *C = Before.Find(Id);
    if (!C || !C->Visible || !C->Enabled)
      return false;
    EXPECT_TRUE(ClickOn(Id, Item)) << What << ": no place to click";
    CloseOpened(Before, What);
    EXPECT_TRUE(MainHasKeyboard(&S)) << "after a click on " << What << ": " << Where(S);
    return true;
  };
  int Worked = 0;
  for (uint32_t Id : Buttons) {
    const Control *C = S.Find(Id);
    const std::string What = C ? "\"" + C->Text + "\" (" + std::to_string(C->CtrlId) + ")" : "?";
    const std::string State = C ? C->State : "";
    if (!Clicked(Id, What))
      continue;
    ++Worked;
    // A switch turned is turned back.
    if (const Control *After = S.Find(Id); After && After->State != State)
      Clicked(Id, What + " again");
  }
  EXPECT_GE(Worked, 8);
  // Each tool, then the details button (Tool Details... and what the
  // tool's own dialog is).
  uint32_t Details = 0;
  for (const Control &C : S.Controls)
    if (C.Parent == Bar && C.CtrlId == 3398)
      Details = C.Id;
  ASSERT_NE(Details, 0u) << "no details button";
  for (int Tool = 0; Tool < ToolCount; ++Tool) {
    const std::string What = "tool " + std::to_string(Tool);
    Clicked(ToolBox, What, Tool);
    Clicked(Details, What + "'s details");
  }
  Clicked(ToolBox, "the Select tool", SelectTool);

  // What a tool opens from the plot: the Text dialog of a click of the
  // text tool, Create Rectangular Zone of a drag of its tool.
  uint32_t Plot = 0;
  for (const Control &C : S.Controls)
    if (C.Class == "CQZWorkArea")
      Plot = C.Id;
  ASSERT_NE(Plot, 0u) << "no work area";
  std::istringstream PlotPlace(Ask("place " + std::to_string(Plot)).value_or(""));
  int PlotLeft = 0, PlotTop = 0, PlotRight = 0, PlotBottom = 0;
  ASSERT_TRUE(PlotPlace >> PlotLeft >> PlotTop >> PlotRight >> PlotBottom);
  const int MidX = (PlotLeft + PlotRight) / 2, MidY = (PlotTop + PlotBottom) / 2;
  for (const auto &[Tool, What] : {std::pair<int, std::string>{TextTool, "the text tool"},
                                   {RectangularZoneTool, "the rectangular zone tool"}}) {
    Clicked(ToolBox, What, Tool);
    const Snapshot Before = Look();
    ASSERT_TRUE(PointerTo(Peer, Main, MidX, MidY));
    PointerButton(Peer, true);
    if (Tool == RectangularZoneTool)
      for (int Step = 1; Step <= 4; ++Step)
        PointerTo(Peer, Main, MidX + 15 * Step, MidY + 10 * Step);
    PointerButton(Peer, false);
    S = Look();
    EXPECT_FALSE(NewWindows(Before, S).empty()) << What << " opened nothing from the plot";
    CloseOpened(Before, What + "'s dialog");
    EXPECT_TRUE(MainHasKeyboard(&S)) << "after what " << What << " opened: " << Where(S);
  }
  Clicked(ToolBox, "the Select tool", SelectTool);

  // Redraw All, then the Translate tool: "+" magnifies the plot.
  for (const Control &C : S.Controls)
    if (C.Parent == Bar && C.CtrlId == 3365)
      Clicked(C.Id, "Redraw All");
  Clicked(ToolBox, "the Translate tool", TranslateTool);
  const std::optional<gdi::Surface> Before = RestingPicture(Main);
  ASSERT_TRUE(Before.has_value());
  Type(XK_plus, {XK_Shift_L});
  EXPECT_TRUE(PlotDiffersFrom(*Before, 2000, "zynaris-sidebar-keys-magnified",
                              "zynaris-sidebar-keys-not-magnified")
                  .has_value())
      << "\"+\" typed after Redraw All and the Translate tool did not magnify the plot";
  Clicked(ToolBox, "the Select tool", SelectTool);

  // A picked rectangle, Object Details opened and closed: Delete clears it.
  const std::filesystem::path File = Probe / "sidebar-pick.mcr";
  std::ofstream(File) << "#!MC 750\n"
                         "$!ATTACHGEOM POSITIONCOORDSYS = FRAME GEOMTYPE = RECTANGLE "
                         "COLOR = RED XYZPOS { X = 30 Y = 30 }\nRAWDATA\n40 30\n"
                         "$!REDRAWALL\n$!PICK ADDALL SELECTGEOMS = YES\n";
  const long Plain = RedPixels(*RestingPicture(Main));
  ASSERT_TRUE(Ask("macrofile " + File.string()).has_value());
  std::optional<gdi::Surface> Picked =
      PlotBecomes([&](const gdi::Surface &P) { return RedPixels(P) > Plain + 400; },
                  "zynaris-sidebar-keys-picked", "zynaris-sidebar-keys-no-rectangle");
  ASSERT_TRUE(Picked.has_value()) << "no rectangle drawn";
  ASSERT_TRUE(Clicked(Details, "Object Details"));
  Type(XK_Delete);
  ASSERT_NE(Shown("Question"), 0u) << "Delete typed after Object Details asked nothing";
  Type(XK_Return);
  ASSERT_TRUE(Closed("Question"));
  const long Drawn = RedPixels(*Picked);
  EXPECT_TRUE(PlotBecomes([&](const gdi::Surface &P) { return RedPixels(P) < Drawn - 400; },
                          "zynaris-sidebar-keys-deleted", "zynaris-sidebar-keys-not-deleted")
                  .has_value())
      << "Delete typed after Object Details did not delete the picked rectangle";
  EXPECT_TRUE(Faults.empty()) << ::testing::PrintToString(Faults);
}

// ---- Keys typed ahead --------------------------------------------------------------

// Keys typed before zynaris has taken the one before go where that key put
// the keyboard: Alt held and F6 tapped twice goes two windows on in the
// round of the main window, Edit Axis and the Quick Macro Panel (in the
// order they opened), whichever window the round starts from.
TEST_F(WindowKeysDisplayTest, AltF6TappedTwiceGoesTwoWindowsOn) {
  ASSERT_NE(OpenByKeys({XK_a, XK_e}, "Edit Axis"), 0u);
  Snapshot S = Look();
  ASSERT_EQ(S.Caption(), "Edit Axis");
  const uint32_t Axis = S.Active;
  Press(XK_F6, {XK_Alt_L});
  ASSERT_TRUE(MainHasKeyboard(&S)) << Where(S);
  ASSERT_NE(OpenByKeys({XK_t, XK_q}, "Quick Macro Panel"), 0u);
  S = Look();
  ASSERT_EQ(S.Caption(), "Quick Macro Panel");
  const uint32_t Panel = S.Active;
  struct Step {
    const char *From;
    bool Back;
    uint32_t To;
  };
  // From the panel: round main, Edit Axis, panel.
  for (const Step &K : {Step{"the panel", false, Axis}, Step{"Edit Axis", false, MainWindowId},
                        Step{"the main window", false, Panel}, Step{"the panel", true, MainWindowId},
                        Step{"the main window", true, Axis}}) {
    SCOPED_TRACE(std::string(K.From) + (K.Back ? " with Shift" : ""));
    // Held down once for both taps, all before zynaris reads the first.
    std::vector<KeySym> Held{XK_Alt_L};
    if (K.Back)
      Held.insert(Held.begin(), XK_Shift_L);
    for (KeySym H : Held)
      XTestFakeKeyEvent(Peer, XKeysymToKeycode(Peer, H), True, CurrentTime);
    for (int Tap = 0; Tap < 2; ++Tap) {
      XTestFakeKeyEvent(Peer, XKeysymToKeycode(Peer, XK_F6), True, CurrentTime);
      XTestFakeKeyEvent(Peer, XKeysymToKeycode(Peer, XK_F6), False, CurrentTime);
    }
    for (KeySym H : Held)
      XTestFakeKeyEvent(Peer, XKeysymToKeycode(Peer, H), False, CurrentTime);
    XSync(Peer, False);
    S = Look();
    EXPECT_EQ(S.Active, K.To) << Where(S);
  }
}

// ---- A geometry edited in its dialog ------------------------------------------------

// The pixels in which two pictures differ inside the plot (the box of the
// contour lines, grown by a margin): the sidebar, the status line and the
// rulers' marks of the pointer are none of it.
long DifferingInPlot(const gdi::Surface &A, const gdi::Surface &B) {
  const plottest::PlotPicture Plot = plottest::ReadPlotPicture(B);
  constexpr int Margin = 20;
  long Count = 0;
  if (A.Width() != B.Width() || A.Height() != B.Height())
    return A.Width() * A.Height();
  for (int Y = std::max(Plot.Top - Margin, 0); Y <= std::min(Plot.Bottom + Margin, B.Height() - 1);
       ++Y)
    for (int X = std::max(Plot.Left - Margin, 0); X <= std::min(Plot.Right + Margin, B.Width() - 1);
         ++X)
      Count += A.Pixel(X, Y) != B.Pixel(X, Y);
  return Count;
}

// The middle of the longest upright run of green pixels, left of the
// middle of the picture: the green rectangle's left edge (the contour lines
// are blue, the mesh and the frame's header red).
std::optional<std::pair<int, int>> LeftGreenEdge(const gdi::Surface &P) {
  auto IsGreen = [&](int X, int Y) {
    const gdi::COLORREF C = P.Pixel(X, Y);
    return gdi::GetGValue(C) >= 160 && gdi::GetRValue(C) < 64 && gdi::GetBValue(C) < 64;
  };
  int BestX = -1, BestTop = 0, BestLength = 0;
  for (int X = 0; X < P.Width() / 2; ++X)
    for (int Y = 0, Run = 0; Y < P.Height(); ++Y) {
      Run = IsGreen(X, Y) ? Run + 1 : 0;
      if (Run > BestLength)
        BestX = X, BestTop = Y - Run + 1, BestLength = Run;
    }
  if (BestLength < 100)
    return std::nullopt;
  return std::make_pair(BestX, BestTop + BestLength / 2);
}

// A rectangle over the contour lines and the mesh, double-clicked on its
// edge: its Geometry dialog opens; a new X and width typed, Close. The
// work area then shows what Redraw All draws, pixel for pixel: the lines
// the rectangle crossed are whole again where its edges were.
TEST_F(WindowKeysDisplayTest, AGeometryEditedInItsDialogShowsWhatRedrawAllDraws) {
  const std::filesystem::path File = Probe / "geometry.mcr";
  std::ofstream(File) << "#!MC 750\n"
                         "$!FIELDLAYERS SHOWMESH = YES\n"
                         // Automatic labels move at each full drawing.
                         "$!GLOBALCONTOUR LABELS { SHOW = NO }\n"
                         "$!ATTACHGEOM POSITIONCOORDSYS = FRAME GEOMTYPE = RECTANGLE "
                         "COLOR = GREEN XYZPOS { X = 30 Y = 30 }\nRAWDATA\n40 30\n"
                         "$!REDRAWALL\n";
  ASSERT_TRUE(Ask("macrofile " + File.string()).has_value());
  std::optional<gdi::Surface> Drawn =
      RestingPicture(Main, [](const gdi::Surface &P) { return LeftGreenEdge(P).has_value(); });
  ASSERT_TRUE(Drawn.has_value()) << "no rectangle drawn";
  Keep(*Drawn, "zynaris-geometry-edit-1-drawn");
  const auto [X, Y] = *LeftGreenEdge(*Drawn);
  XWindowAttributes Place{};
  ASSERT_TRUE(XGetWindowAttributes(Peer, Main, &Place));
  XEvent Move{};
  Move.xmotion.type = MotionNotify, Move.xmotion.display = Peer, Move.xmotion.window = Main;
  Move.xmotion.root = DefaultRootWindow(Peer), Move.xmotion.same_screen = True;
  Move.xmotion.x = X, Move.xmotion.y = Y;
  Move.xmotion.x_root = Place.x + X, Move.xmotion.y_root = Place.y + Y;
  Move.xmotion.time = Clock += 1000;
  XSendEvent(Peer, Main, True, PointerMotionMask, &Move);
  for (int Type : {ButtonPress, ButtonRelease, ButtonPress, ButtonRelease})
    Button(Main, Place, Type, X, Y, Clock += Type == ButtonPress ? 20 : 10);
  Settle();
  const ::Window Dialog = Shown("Geometry");
  if (!Dialog)
    KeepResting(Main, "zynaris-geometry-edit-no-dialog");
  ASSERT_NE(Dialog, 0u) << "the double click at (" << X << ", " << Y
                        << ") opened no Geometry dialog";
  // X (frame per cent), then the width.
  for (const std::pair<KeySym, const char *> &Field :
       {std::pair<KeySym, const char *>{XK_x, "38"}, {XK_d, "25"}}) {
    Type(Field.first, {XK_Alt_L});
    for (const char *C = Field.second; *C; ++C)
      Type(static_cast<KeySym>(*C));
    Type(XK_Tab);
  }
  Type(XK_Return);
  ASSERT_TRUE(Closed("Geometry")) << "Enter did not close the dialog";
  std::optional<gdi::Surface> Edited = RestingPicture(Main);
  ASSERT_TRUE(Edited.has_value());
  Keep(*Edited, "zynaris-geometry-edit-2-edited");
  EXPECT_GT(Differing(*Edited, *Drawn), 100) << "the rectangle did not change";
  ASSERT_TRUE(Ask("macro $!REDRAWALL").has_value());
  std::optional<gdi::Surface> Redrawn = RestingPicture(Main);
  ASSERT_TRUE(Redrawn.has_value());
  Keep(*Redrawn, "zynaris-geometry-edit-3-redrawn");
  EXPECT_EQ(DifferingInPlot(*Edited, *Redrawn), 0)
      << "the screen after the edit is not what Redraw All draws";
  EXPECT_EQ(WindowTitled(Peer, "Error"), 0u);
}

// ---- Every modeless window of the menus ---------------------------------------------

// The dialog table's row of a caption; null when none has it.
const DialogTableRow_s *TableRowCaptioned(const std::string &Caption) {
  for (int32_t Number = 0; Number < 1000; ++Number)
    if (const DialogTableRow_s *Row = FindDialogTableRow(Number);
        Row && Row->Caption && Caption == Row->Caption)
      return Row;
  return nullptr;
}

// The modeless windows not swept here (the walk's tables of other plots,
// windows the menus do not open themselves), and why.
struct LeftOutRows {
  const char *What;
  const char *Reason;
};
const LeftOutRows LeftOutTables[] = {
    {"XYRows", "their dialogs need an XY plot; the same keys (the platform's, one road for "
               "every top-level window) are swept on the 2D plot's"},
    {"ThreeDRows", "their dialogs need a 3D block; the same keys are swept on the 2D plot's"},
    {"Macro Recorder", "opens after Record...'s file dialog: "
                       "TheRecorderAndTheMainWindowTradeTheKeyboard"},
    {"Probe/Edit Data", "opened by a click of the probe tool on the plot, not by a menu; the "
                        "menus' Probe At sheet is swept"},
};

// Macro commands run before a row: the interpolations are enabled only with
// a zone to interpolate to (the keyboard walk makes one with the Create
// Zone dialogs before them; here they are only opened and closed).
const std::pair<const char *, const char *> SetupBefore[] = {
    {"Data > Interpolate > Linear...", "$!CREATERECTANGULARZONE IMAX = 3 JMAX = 3 KMAX = 1"},
};

// Every dialog the menus open (the keyboard walk's rows for the 2D plot),
// opened by its keys. One that leaves the main window enabled (a modeless
// one; the dialog table's modeless rows must be such) is left for the main
// window by Alt+F6 (the plot has the keyboard there, and Alt+A opens the
// main window's Axis menu, which Escape closes) and reached again by
// Alt+F6 with its focus where it was; F6 goes to the main window's plot
// again, round its panes and back to the dialog; Shift+F6 goes out and in
// the other way. A modal one keeps the keyboard on Alt+F6. Each gives the
// keyboard back to the plot when it closes. A row only
// opening another page of a sheet that another row opens is skipped.
// pluvex's menus open no modeless window: its edit palettes are panes of
// its main window (F6, pluvex_window_tests) and its other commands open
// modal dialogs.
TEST_F(WindowKeysDisplayTest, EveryModelessWindowOfTheMenusIsLeftAndReachedAgainByKeys) {
  std::vector<std::string> Missed, Modeless, Modal;
  bool MenuMissed = false;
  std::vector<DialogRow> Rows;
  for (const auto &Table : {keywalk::FileEditViewAxisHelpRows(), keywalk::FieldRows(),
                            keywalk::StyleFrameWorkspaceToolsRows(), keywalk::DataRows()})
    Rows.insert(Rows.end(), Table.begin(), Table.end());
  for (const DialogRow &Row : Rows) {
    if (Row.OpeningOnly)
      continue;
    Walking = Row.Name;
    for (const auto &[Name, Commands] : SetupBefore)
      if (Row.Name == Name)
        Setup(Commands);
    if (!Row.Before.empty())
      Setup(Row.Before);
    if (!OpenRow(Row)) {
      Missed.push_back(Row.Name + ": opened no window");
      continue;
    }
    Snapshot S = Look();
    const uint32_t Dialog = S.Active, Focus = S.Focus;
    const std::string Caption = S.Caption();
    const keywalk::TopWindow *MainTop = S.Top(MainWindowId);
    const bool LeavesMainEnabled = MainTop && MainTop->Enabled;
    const DialogTableRow_s *Table = TableRowCaptioned(Caption);
    if (Table && Table->Mode == DialogMode_Modeless && !LeavesMainEnabled)
      Missed.push_back(Row.Name + ": \"" + Caption +
                       "\" is modeless in the dialog table but disables the main window");
    auto Check = [&](const char *Keys, bool ToMain) {
      S = Look();
      if (ToMain && !(S.Active == MainWindowId && PlotHasKeyboard(S)))
        Missed.push_back(Row.Name + ": " + Keys + " did not give the plot the keyboard (" +
                         Where(S) + ")");
      if (!ToMain && !(S.Active == Dialog && S.Focus == Focus))
        Missed.push_back(Row.Name + ": " + Keys + " did not keep or give back its focus (" +
                         Where(S) + ")");
    };
    if (LeavesMainEnabled) {
      Modeless.push_back(Caption);
      Press(XK_F6, {XK_Alt_L});
      Check("Alt+F6", true);
      // With the window open, the main window takes a key of its own: Alt+A
      // opens its Axis menu, Escape closes it and leaves the plot the keys.
      // Once a window has missed it, the rest are looked at without waiting.
      Press(XK_a, {XK_Alt_L});
      S = MenuMissed ? Look() : LookUntil([&](const Snapshot &Now) {
        return PopupTexts(Now) == AxisMenuTexts();
      });
      if (PopupTexts(S) != AxisMenuTexts()) {
        MenuMissed = true;
        Missed.push_back(Row.Name + ": Alt+A in the main window showed not its Axis menu but " +
                         ::testing::PrintToString(PopupTexts(S)) + " (" + Where(S) + ")");
      } else {
        Press(XK_Escape);
        S = LookUntil([](const Snapshot &Now) { return Now.MenuItems.empty(); });
        if (!S.MenuItems.empty() || !(S.Active == MainWindowId && PlotHasKeyboard(S)))
          Missed.push_back(Row.Name + ": Escape left the Axis menu " +
                           (S.MenuItems.empty() ? "closed" : "open") + " and " + Where(S));
      }
      Press(XK_F6, {XK_Alt_L});
      Check("Alt+F6 again", false);
      Press(XK_F6);
      Check("F6", true);
      // F6 goes round the main window's panes (the sidebar), then back to
      // the dialog.
      for (int Pane = 0; Pane < 3 && Look().Active != Dialog; ++Pane)
        Press(XK_F6);
      Check("F6 past the main window's panes", false);
      Press(XK_F6, {XK_Shift_L});
      Check("Shift+F6", true);
      Press(XK_F6, {XK_Shift_L});
      Check("Shift+F6 again", false);
    } else {
      Modal.push_back(Caption);
      Press(XK_F6, {XK_Alt_L});
      Check("Alt+F6 in a modal window", false);
    }
    CloseDialog(Row.Name, Dialog);
    S = Look();
    AnswerBoxes(Row.Name, MainWindowId, S);
    for (int Try = 0; Try < 5 && S.Active != MainWindowId; ++Try) {
      Press(XK_Escape);
      S = Look();
    }
    if (S.Active == MainWindowId && !PlotHasKeyboard(S))
      Missed.push_back(Row.Name + ": closed, it left the plot without the keyboard (" + Where(S) +
                       ")");
  }
  for (const LeftOutRows &L : LeftOutTables)
    std::cout << "left out: " << L.What << ": " << L.Reason << "\n";
  std::cout << Modeless.size() << " modeless windows swept: " << ::testing::PrintToString(Modeless)
            << "\n"
            << Modal.size() << " modal ones: " << ::testing::PrintToString(Modal) << std::endl;
  EXPECT_FALSE(Modeless.empty());
  EXPECT_TRUE(Missed.empty()) << ::testing::PrintToString(Missed);
  // What the walk's helpers met (a dialog that would not close).
  EXPECT_TRUE(Faults.empty()) << ::testing::PrintToString(Faults);
}

} // namespace window_keys
} // namespace
