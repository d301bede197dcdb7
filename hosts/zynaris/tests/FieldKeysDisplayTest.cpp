// Fields of the engine's dialogs that take the focus take the keys too, in
// a real window: zynaris runs on a private X server with the keyboard
// walk's probe add-on (KeyboardWalk.h), which answers from inside which
// window has the focus and what each control holds, and every key is typed
// through the server (XTEST). Every editable combo box of the dialogs that
// have one (a box of presets that takes a typed value) is reached by Tab,
// takes a typed value, and the value is set: the dialog opened again shows
// it. Data Format's Column Width, reached by Tab or its letter after a
// change of Precision, has its whole text selected, and Alt alone leaves it
// so; a multi-line field moves by lines; Enter on a folder of the file
// dialog opens it; Tab in Quick Edit passes its disabled boxes. Dialogs
// open with their focus on a field ready to take what is typed.
#include "KeyboardWalk.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {
namespace field_keys {

using namespace displaytest;
using namespace std::chrono_literals;
using keywalk::Control;
using keywalk::Snapshot;

class FieldKeysDisplayTest : public keywalk::KeyboardWalkTest {
protected:
  // A 3D block of 4 x 3 x 2 points with X, Y, Z and H.
  void PrepareFolder(const std::filesystem::path &Folder) override {
    std::ofstream Block(Folder / "block.dat");
    Block << "VARIABLES = \"X\" \"Y\" \"Z\" \"H\"\nZONE I=4, J=3, K=2, F=POINT\n";
    for (int K = 0; K < 2; ++K)
      for (int J = 0; J < 3; ++J)
        for (int I = 0; I < 4; ++I)
          Block << I << " " << J << " " << K << " " << I + J + K << "\n";
  }

  // Starts the keyboard session: the plot shown, the probe answering.
  void Begin() {
    ASSERT_TRUE(CanMovePointer(Peer)) << "the X server offers no XTEST";
    ASSERT_TRUE(PlotShown().has_value()) << "the plot did not show";
    PlotSeen = true;
    const Snapshot First = Look();
    ASSERT_NE(First.Active, 0u) << "the probe did not answer";
    MainWindowId = First.Active;
  }

  // The combo box whose field the focus is in; null when it is elsewhere.
  static const Control *FocusedCombo(const Snapshot &S) {
    const Control *F = S.Find(S.Focus);
    const Control *P = F ? S.Find(F->Parent) : nullptr;
    return P && P->Class == "ComboBox" ? P : nullptr;
  }

  // A key that moves the focus, and the probe's answer after it: keys
  // go to the window that has the focus when they are read, so the keys
  // after it wait until it has moved.
  void Go(KeySym Sym, std::initializer_list<KeySym> Held = {}) {
    Press(Sym, Held);
    Look();
  }

  // Types Text (digits and '.').
  void TypeText(const std::string &Text) {
    for (const char C : Text)
      Press(C == '.' ? XK_period : static_cast<KeySym>(static_cast<unsigned char>(C)));
  }

  // The probe's view once Wanted holds of it: each look comes once zynaris
  // has handled what it was sent; the last view when it never holds within
  // a minute.
  Snapshot LookUntil(const std::function<bool(const Snapshot &)> &Wanted) {
    Snapshot S = Look();
    const auto End = std::chrono::steady_clock::now() + 60s;
    while (!Wanted(S) && std::chrono::steady_clock::now() < End)
      S = Look();
    return S;
  }

  // The text a control shows (its window text), found by its key.
  static std::string TextOf(const Snapshot &S, const std::string &Key) {
    for (const Control &C : S.Controls)
      if (KeyOf(S, C) == Key)
        return C.Text;
    return "(gone)";
  }

  // The text of the control of id Id in the dialog; "(gone)" without one.
  static std::string TextOfId(const Snapshot &S, int Id) {
    for (const Control &C : S.Controls)
      if (C.CtrlId == Id)
        return C.Text;
    return "(gone)";
  }

  // Tab until the focus is in the control of key Key (a combo box: in its
  // field); FALSE after a round of the dialog.
  bool TabInto(const std::string &Key, Snapshot &S) {
    for (int I = 0; I <= TabRound(S); ++I) {
      const Control *F = S.Find(S.Focus);
      if (F && (KeyOf(S, *F) == Key || (S.Find(F->Parent) && KeyOf(S, *S.Find(F->Parent)) == Key)))
        return true;
      Press(XK_Tab);
      S = Look();
    }
    return false;
  }

  // Turns the open sheet's pages (Ctrl+Tab) until the control of key Key
  // shows; FALSE when no page of the Pages shows it.
  bool TurnToShow(const std::string &Key, int Pages, Snapshot &S) {
    for (int P = 0; P < Pages; ++P) {
      for (const Control &C : S.Controls)
        if (KeyOf(S, C) == Key && C.Visible)
          return true;
      Press(XK_Tab, {XK_Control_L});
      S = Look();
    }
    return false;
  }

  // The editable combo boxes the dialog shows, by their keys.
  static std::vector<std::string> EditableCombos(const Snapshot &S) {
    std::vector<std::string> Keys;
    for (const Control &C : S.Controls) {
      if (C.Class != "Edit" || !C.Visible || !C.Enabled)
        continue;
      const Control *P = S.Find(C.Parent);
      if (P && P->Class == "ComboBox" && P->Visible && P->Enabled)
        Keys.push_back(KeyOf(S, *P));
    }
    return Keys;
  }
};

// A dialog with editable combo boxes: how it opens, the data it needs, and
// how many of them it shows at least.
struct ComboDialog {
  keywalk::DialogRow Row;
  int Combos;
};

// Each editable combo box of the dialogs below (shown, with the macro
// commands before a dialog), on each page of a sheet: Tab puts the focus
// into its field; a digit typed replaces the text; Enter commits it; the
// dialog opened again shows the value typed.
TEST_F(FieldKeysDisplayTest, EveryEditableComboBoxTakesATypedValue) {
  Begin();
  const std::vector<ComboDialog> Dialogs = {
      {{"Data > Alter > 2D Rotate...", {XK_d, XK_a, XK_r}}, 1},
      {{"View > Translate/Magnify...", {XK_v, XK_t}}, 2},
      {{"Style > Data Labels...", {XK_s, XK_d}, "", "$!GLOBALSCATTER DATALABELS {SHOWNODELABELS = YES}"},
       1},
      {{"Field > Contour Labels...", {XK_i, XK_l}, "", "$!GLOBALCONTOUR LABELS {SHOW = YES}"}, 1},
      {{"Field > Contour Line Mode...",
        {XK_i, XK_d},
        "",
        "$!GLOBALCONTOUR CONTOURLINESTYLE {CONTOURLINEMODE = SKIPTOSOLID}"},
       1},
      {{"Field > Contour Legend...", {XK_i, XK_g}, "", "$!GLOBALCONTOUR LEGEND {SHOW = YES}"}, 2},
      {{"Field > Vector Arrowheads...", {XK_i, XK_w}}, 1},
      {{"Field > Reference Vector...", {XK_i, XK_f}, "", "$!GLOBALTWODVECTOR REFVECTOR {SHOW = YES}"},
       2},
      {{"Field > Reference Scatter Symbol...",
        {XK_i, XK_y},
        "",
        "$!GLOBALSCATTER REFSCATSYMBOL {SHOW = YES}"},
       1},
      {{"Field > Scatter Legend...", {XK_i, XK_a}, "", "$!GLOBALSCATTER LEGEND {SHOW = YES}"}, 2},
      // The pages of arrows, time marks and the termination line keep
      // theirs disabled until those are shown.
      {{"Field > Streamtrace Details...", {XK_i, XK_r}}, 2},
      {{"XY > XY Legend...", {XK_x, XK_x}, "", "$!FRAMEMODE = XY\n$!GLOBALXY LEGEND {SHOW = YES}"}, 2},
      {{"View > 3D Rotate...",
        {XK_v, XK_3},
        "",
        "$!READDATASET '\"block.dat\"'\n$!FRAMEMODE = THREED"},
       1},
      {{"Data > Extract > Slice...", {XK_d, XK_e, XK_s}}, 1},
  };
  for (const ComboDialog &D : Dialogs) {
    SCOPED_TRACE(D.Row.Name);
    if (!D.Row.Before.empty())
      Setup(D.Row.Before);
    ASSERT_TRUE(OpenRow(D.Row)) << "its keys opened no dialog";
    Snapshot S = Look();
    int Pages = 1;
    for (const Control &C : S.Controls)
      if (keywalk::KindOf(C, S) == keywalk::Kind::TabStrip && C.Visible)
        Pages = std::max(1, keywalk::StateNumber(C.State, "count"));
    int Worked = 0;
    std::set<std::string> Done;
    for (int Page = 0; Page < Pages; ++Page) {
      for (;;) {
        std::string Key;
        for (const std::string &K : EditableCombos(S))
          if (!Done.count(K) && Key.empty())
            Key = K;
        if (Key.empty())
          break;
        Done.insert(Key);
        ++Worked;
        SCOPED_TRACE(Key);
        if (!TabInto(Key, S)) {
          ADD_FAILURE() << "Tab does not reach it";
          continue;
        }
        // A value other than the one shown.
        const std::string Value = std::atof(TextOf(S, Key).c_str()) == 3 ? "4" : "3";
        TypeText(Value);
        S = LookUntil([&](const Snapshot &Now) { return TextOf(Now, Key) == Value; });
        EXPECT_EQ(TextOf(S, Key), Value) << "the typed value did not replace the text";
        // Enter commits the field and presses the default button: OK, the
        // close of a panel, or the dialog's own action (Rotate, Extract),
        // after which Escape closes it.
        Press(XK_Return);
        S = LookUntil([&](const Snapshot &Now) { return Now.Active == MainWindowId; });
        for (int Try = 0; Try < 5 && S.Active != MainWindowId; ++Try) {
          AnswerBoxes(D.Row.Name, MainWindowId, S);
          if (S.Active != MainWindowId)
            Press(XK_Escape);
          S = Look();
        }
        ASSERT_TRUE(OpenRow(D.Row)) << "its keys did not open it again";
        S = Look();
        EXPECT_TRUE(TurnToShow(Key, Pages, S)) << "opened again, no page shows it";
        EXPECT_EQ(std::atof(TextOf(S, Key).c_str()), std::atof(Value.c_str()))
            << "opened again, it shows \"" << TextOf(S, Key) << "\"";
      }
      // On to the next page (the sheet opened again on the page it was
      // left on).
      if (Page + 1 < Pages) {
        Press(XK_Tab, {XK_Control_L});
        S = Look();
      }
    }
    EXPECT_GE(Worked, D.Combos) << "fewer editable combo boxes than the dialog has";
    Press(XK_Escape);
    S = LookUntil([&](const Snapshot &Now) { return Now.Active == MainWindowId; });
    AnswerBoxes(D.Row.Name, MainWindowId, S);
  }
  EXPECT_EQ(QuitByKeys(), std::optional<int>(0)) << Zynaris->Output();
}

// Data > Spreadsheet..., Format...: with the Float format, a Precision typed
// and then Tab, Alt+W, Alt alone or Alt with a letter no control takes:
// Column Width's text is replaced whole by what is typed next.
// Data > Alter > Specify Equations...: Up, Down, End and Shift+Home in the
// equation field act on the caret's line. File > Load DataFile(s)...: Enter on a folder of
// the Folders list opens it. Quick Edit: Tab stops on no box whose buttons
// are all disabled. Keys typed ahead of a Tab go where it puts the focus.
TEST_F(FieldKeysDisplayTest, FieldsFoldersAndStopsTakeTheirKeys) {
  Begin();
  constexpr int FormatButton = 1792, PrecisionField = 1804, WidthField = 1806;
  ASSERT_TRUE(OpenRow({"Data > Spreadsheet...", {XK_d, XK_s}}));
  Snapshot S = Look();
  const uint32_t Sheet = S.Active;
  for (const Control &C : S.Controls)
    if (C.CtrlId == FormatButton)
      ASSERT_TRUE(TabInto(KeyOf(S, C), S)) << "Tab does not reach Format...";
  Press(XK_space);
  S = LookUntil([&](const Snapshot &Now) { return Now.Caption() == "Data Format"; });
  ASSERT_EQ(S.Caption(), "Data Format");
  // The Float format, whose precision is typed.
  Go(XK_f, {XK_Alt_L});
  Go(XK_Home);
  Go(XK_Down);
  struct Step {
    const char *Name;
    const char *Precision;
    std::function<void()> ToWidth;
    const char *Width;
  };
  const std::vector<Step> Steps = {
      {"Tab", "5", [&] { Go(XK_Tab); }, "9"},
      {"Alt+W", "6", [&] { Go(XK_w, {XK_Alt_L}); }, "11"},
      {"Tab, Alt alone",
       "4",
       [&] {
         Go(XK_Tab);
         Go(XK_Alt_L);
       },
       "12"},
      {"Tab, Alt+Q",
       "3",
       [&] {
         Go(XK_Tab);
         Go(XK_q, {XK_Alt_L});
       },
       "13"},
  };
  for (const Step &T : Steps) {
    SCOPED_TRACE(T.Name);
    Go(XK_p, {XK_Alt_L});
    TypeText(T.Precision);
    S = LookUntil([&](const Snapshot &Now) { return TextOfId(Now, PrecisionField) == T.Precision; });
    if (TextOfId(S, PrecisionField) != T.Precision) {
      ADD_FAILURE() << "Alt+P did not reach Precision: it shows \"" << TextOfId(S, PrecisionField)
                    << "\"";
      break;
    }
    T.ToWidth();
    TypeText(T.Width);
    S = LookUntil([&](const Snapshot &Now) { return TextOfId(Now, WidthField) == T.Width; });
    EXPECT_EQ(TextOfId(S, WidthField), T.Width);
  }
  // A precision, Tab and a width typed faster than zynaris takes them (the
  // keys read all at once): the width goes where Tab put the focus.
  Go(XK_p, {XK_Alt_L});
  RealKeysAtOnce(Peer, {{XK_2, {}}, {XK_Tab, {}}, {XK_1, {}}, {XK_4, {}}});
  S = LookUntil([&](const Snapshot &Now) { return TextOfId(Now, WidthField) == "14"; });
  EXPECT_EQ(TextOfId(S, WidthField), "14") << "typed ahead of Tab";
  EXPECT_EQ(TextOfId(S, PrecisionField), "2") << "typed ahead of Tab";
  for (int Try = 0; Try < 6 && S.Active != MainWindowId; ++Try) {
    AnswerBoxes("Data Format", MainWindowId, S);
    Press(XK_Escape);
    S = LookUntil([&](const Snapshot &Now) { return Now.Active != S.Active; });
  }
  (void)Sheet;

  // The equation field: "V=1" and "W=2" on two lines; Up, End and a typed
  // "x" end the first line with "x"; Down, Shift+Home and Delete empty the
  // second line alone.
  ASSERT_TRUE(OpenRow({"Data > Alter > Specify Equations...", {XK_d, XK_a, XK_e}}));
  S = Look();
  std::string Lines;
  for (const Control &C : S.Controls)
    if (C.Class == "Edit" && (C.Style & 0x4) && C.Visible) // ES_MULTILINE
      Lines = KeyOf(S, C);
  ASSERT_FALSE(Lines.empty()) << "no multi-line field";
  ASSERT_TRUE(TabInto(Lines, S));
  for (KeySym Sym : {XK_V, XK_equal, XK_1, XK_Return, XK_W, XK_equal, XK_2}) {
    if (Sym == XK_V || Sym == XK_W)
      Press(Sym, {XK_Shift_L});
    else
      Press(Sym);
  }
  Press(XK_Up);
  Press(XK_End);
  Press(XK_x);
  // Line breaks show as two blanks.
  S = LookUntil([&](const Snapshot &Now) { return TextOf(Now, Lines) == "V=1x  W=2"; });
  EXPECT_EQ(TextOf(S, Lines), "V=1x  W=2") << "Up and End";
  Press(XK_Down);
  Press(XK_Home, {XK_Shift_L});
  Press(XK_Delete);
  S = LookUntil([&](const Snapshot &Now) { return TextOf(Now, Lines) == "V=1x  "; });
  EXPECT_EQ(TextOf(S, Lines), "V=1x  ") << "Down, Shift+Home and Delete";
  Press(XK_Escape);
  S = LookUntil([&](const Snapshot &Now) { return Now.Active == MainWindowId; });
  AnswerBoxes("Specify Equations", MainWindowId, S);

  // The file dialog's Folders list: Home marks its first line, "[..]",
  // and Enter opens it: the folder shown is the one above.
  ASSERT_TRUE(OpenRow({"File > Load DataFile(s)...", {XK_f, XK_l}}));
  S = Look();
  if (S.Caption() == "Load DataFile Warning") { // about the data set in the frame: OK
    Press(XK_Return);
    S = LookUntil([&](const Snapshot &Now) {
      return Now.Caption() != "Load DataFile Warning" && Now.Active != MainWindowId;
    });
  }
  std::string Folders;
  for (const Control &C : S.Controls)
    if (C.CtrlId == 1121)
      Folders = KeyOf(S, C);
  ASSERT_TRUE(TabInto(Folders, S)) << "Tab does not reach the Folders list in \"" << S.Caption()
                                    << "\"";
  const std::string Before = TextOfId(S, 1088);
  const std::string Upper = std::filesystem::path(Before).parent_path().string();
  Press(XK_Home);
  Press(XK_Return);
  S = LookUntil([&](const Snapshot &Now) { return TextOfId(Now, 1088) == Upper; });
  EXPECT_EQ(TextOfId(S, 1088), Upper) << "Enter on \"[..]\" did not open the folder above "
                                      << Before;
  EXPECT_NE(S.Active, MainWindowId) << "Enter closed the file dialog";
  Press(XK_Escape);
  S = LookUntil([&](const Snapshot &Now) { return Now.Active == MainWindowId; });

  // Quick Edit: a round of Tab meets no box whose buttons are all disabled.
  ASSERT_TRUE(OpenRow({"Quick Edit", {}, "$!LAUNCHDIALOG QUICKEDIT"}));
  S = Look();
  std::vector<std::string> Stops;
  for (int I = 0; I < TabRound(S) + 20; ++I) {
    Press(XK_Tab);
    S = Look();
    if (const Control *F = S.Find(S.Focus); F && F->Class == "ToolbarWindow32" &&
                                             keywalk::StateValue(F->State, "buttons").find_first_of(
                                                 "eC") == std::string::npos)
      Stops.push_back(std::to_string(F->CtrlId));
  }
  EXPECT_TRUE(Stops.empty()) << Stops.size() << " Tab stops on boxes with nothing enabled";
  Press(XK_Escape);
  EXPECT_EQ(QuitByKeys(), std::optional<int>(0)) << Zynaris->Output();
}

// Dialogs open with their focus shown on a field ready to take what is
// typed. Style > Data Labels... on the 2D plot opens on its shown "Show
// Node Labels", which Space turns; Axis > Edit... opens on Min with its
// text selected, so "-1" and Tab give -1. A header of Field > Mesh
// Attributes... opens its menu by Space on the first item, and End and
// Home go to the last and the first. On a 3D plot, Axis > 3D Orientation
// Axis...'s thickness is one editable box whose list opens on the value
// it shows; a size refused with a message shows the old value again,
// selected, so that "45" typed then gives 45.
TEST_F(FieldKeysDisplayTest, DialogsOpenWithTheirFocusOnAFieldReadyToType) {
  Begin();
  auto IdKey = [](const Snapshot &S, int Id) {
    for (const Control &C : S.Controls)
      if (C.CtrlId == Id)
        return KeyOf(S, C);
    return std::string();
  };
  auto StateOfId = [](const Snapshot &S, int Id) {
    for (const Control &C : S.Controls)
      if (C.CtrlId == Id)
        return C.State;
    return std::string("(gone)");
  };
  auto Close = [&](const std::string &Name) {
    Snapshot S = Look();
    for (int Try = 0; Try < 5 && S.Active != MainWindowId; ++Try) {
      AnswerBoxes(Name, MainWindowId, S);
      if (S.Active != MainWindowId)
        Press(XK_Escape);
      S = Look();
    }
  };

  {
    SCOPED_TRACE("Data Labels");
    constexpr int ShowNodeLabels = 2668;
    ASSERT_TRUE(OpenRow({"Style > Data Labels...", {XK_s, XK_d}}));
    Snapshot S = Look();
    const std::string Before = StateOfId(S, ShowNodeLabels);
    Press(XK_space);
    S = LookUntil([&](const Snapshot &Now) { return StateOfId(Now, ShowNodeLabels) != Before; });
    EXPECT_NE(StateOfId(S, ShowNodeLabels), Before) << "Space did not turn \"Show Node Labels\"";
    if (StateOfId(S, ShowNodeLabels) != Before)
      Press(XK_space);
    Close("Data Labels");
  }
  {
    SCOPED_TRACE("Edit Axis");
    constexpr int Min = 969;
    ASSERT_TRUE(OpenRow({"Axis > Edit...", {XK_a, XK_e}}));
    Press(XK_minus);
    Press(XK_1);
    Press(XK_Tab);
    Snapshot S = LookUntil([&](const Snapshot &Now) { return TextOfId(Now, Min) == "-1"; });
    EXPECT_EQ(TextOfId(S, Min), "-1") << "\"-1\" typed as the sheet opened, then Tab";
    Close("Edit Axis");
  }
  {
    SCOPED_TRACE("a header's menu");
    ASSERT_TRUE(OpenRow({"Field > Mesh Attributes...", {XK_i, XK_m}}));
    Press(XK_space);
    Snapshot S = LookUntil([](const Snapshot &Now) { return !Now.MenuItems.empty(); });
    ASSERT_FALSE(S.MenuItems.empty()) << "Space opened no menu";
    std::vector<int> Items;
    for (const keywalk::MenuItem &M : S.MenuItems)
      if (!(M.Flags & 0x0800)) // MF_SEPARATOR
        Items.push_back(M.Index);
    ASSERT_GE(Items.size(), 2u);
    EXPECT_EQ(S.HotMenuItems(), std::vector<int>{Items.front()}) << "as it opened by Space";
    Press(XK_End);
    S = LookUntil(
        [&](const Snapshot &Now) { return Now.HotMenuItems() == std::vector<int>{Items.back()}; });
    EXPECT_EQ(S.HotMenuItems(), std::vector<int>{Items.back()}) << "End";
    Press(XK_Home);
    S = LookUntil(
        [&](const Snapshot &Now) { return Now.HotMenuItems() == std::vector<int>{Items.front()}; });
    EXPECT_EQ(S.HotMenuItems(), std::vector<int>{Items.front()}) << "Home";
    Press(XK_Escape);
    Close("Mesh Attributes");
  }
  {
    SCOPED_TRACE("3D Orientation Axis");
    constexpr int Size = 1383, Thickness = 1386;
    Setup("$!READDATASET '\"block.dat\"'\n$!FRAMEMODE = THREED\n"
          "$!THREEDAXIS FRAMEAXIS{SHOW = YES}");
    ASSERT_TRUE(OpenRow({"Axis > 3D Orientation Axis...", {XK_a, XK_o}}));
    Snapshot S = Look();
    const uint32_t Dialog = S.Active;
    const Control *Box = nullptr;
    for (const Control &C : S.Controls)
      if (C.CtrlId == Thickness)
        Box = &C;
    ASSERT_TRUE(Box);
    EXPECT_EQ(keywalk::KindOf(*Box, S), keywalk::Kind::EditCombo)
        << "the thickness is a " << Box->Class << ", not an editable combo box";
    EXPECT_EQ(StateOfId(S, 1387), "(gone)") << "a preset list beside it";
    if (keywalk::KindOf(*Box, S) == keywalk::Kind::EditCombo) {
      ASSERT_TRUE(TabInto(KeyOf(S, *Box), S));
      // A preset taken from the list, and the list opened again: it
      // shows that preset.
      Press(XK_Down, {XK_Alt_L});
      Press(XK_Down);
      Press(XK_Return);
      S = LookUntil([&](const Snapshot &Now) {
        return keywalk::StateNumber(StateOfId(Now, Thickness), "dropped") == 0;
      });
      const std::string Picked = keywalk::StateValue(StateOfId(S, Thickness), "cur");
      Press(XK_Down, {XK_Alt_L});
      S = LookUntil([&](const Snapshot &Now) {
        return keywalk::StateNumber(StateOfId(Now, Thickness), "dropped") == 1;
      });
      EXPECT_NE(Picked, "-1") << StateOfId(S, Thickness);
      EXPECT_EQ(keywalk::StateValue(StateOfId(S, Thickness), "cur"), Picked)
          << "the list opened on another entry than the value shown (" << StateOfId(S, Thickness)
          << ")";
      Press(XK_Escape);
    }
    S = Look();
    const std::string Shown = TextOfId(S, Size);
    ASSERT_TRUE(TabInto(IdKey(S, Size), S));
    TypeText("4590");
    Press(XK_Tab);
    S = LookUntil([](const Snapshot &Now) {
      const keywalk::TopWindow *T = Now.Top(Now.Active);
      return T && T->Caption == "Error";
    });
    ASSERT_EQ(S.Caption(), "Error") << "no message for a size of 4590 %";
    Press(XK_Return);
    S = LookUntil([&](const Snapshot &Now) { return Now.Active == Dialog; });
    EXPECT_EQ(TextOfId(S, Size), Shown) << "the old size is not shown again";
    TypeText("45");
    S = LookUntil([&](const Snapshot &Now) { return TextOfId(Now, Size) == "45"; });
    EXPECT_EQ(TextOfId(S, Size), "45") << "\"45\" typed after the message";
    Press(XK_Tab);
    Close("3D Orientation Axis");
  }
  EXPECT_EQ(QuitByKeys(), std::optional<int>(0)) << Zynaris->Output();
}

} // namespace field_keys
} // namespace

namespace {
namespace field_keys {

// Tab through number fields, with no key typed, keeps what they show:
// Axis > Edit... on an X range far from the origin shows every digit of
// its ends, and after Tab through the Range page (past Min and Max) the
// sheet, opened again from the stored range, shows the same digits.
TEST_F(FieldKeysDisplayTest, TabThroughTheRangeFieldsKeepsEveryDigit) {
  Begin();
  constexpr int MinField = 969, MaxField = 972;
  // Data in map coordinates, which the range frames.
  const std::filesystem::path Far = Probe / "far.dat";
  std::ofstream(Far) << "VARIABLES = \"X\" \"Y\"\nZONE I=2, J=2, F=POINT, DT=(DOUBLE DOUBLE)\n"
                        "500012.5 4500546.5\n501095.5 4500546.5\n"
                        "500012.5 4500863.5\n501095.5 4500863.5\n";
  Setup("$!READDATASET '\"" + Far.string() +
        "\"'\n$!FRAMEMODE = TWOD\n$!TWODAXIS AXISMODE = INDEPENDENT\n$!VIEW DATAFIT\n"
        "$!TWODAXIS XDETAIL{RANGEMIN = 500012.34567890123 RANGEMAX = 501095.8887987009}\n"
        "$!REDRAW");
  const keywalk::DialogRow Edit{"Axis > Edit...", {XK_a, XK_e}};
  ASSERT_TRUE(OpenRow(Edit));
  Snapshot S = Look();
  const uint32_t Sheet = S.Active;
  const std::string Min = TextOfId(S, MinField);
  EXPECT_EQ(TextOfId(S, MaxField), "501095.8887987009");
  std::set<int> Passed;
  for (int I = 0; I <= TabRound(S) && Passed.size() < 2; ++I) {
    if (const Control *F = S.Find(S.Focus); F && (F->CtrlId == MinField || F->CtrlId == MaxField))
      Passed.insert(F->CtrlId);
    Press(XK_Tab);
    S = Look();
  }
  EXPECT_EQ(Passed.size(), 2u) << "Tab did not pass both range fields";
  CloseDialog(Edit.Name, Sheet);
  ASSERT_TRUE(OpenRow(Edit));
  S = Look();
  EXPECT_EQ(TextOfId(S, MinField), Min);
  EXPECT_EQ(TextOfId(S, MaxField), "501095.8887987009");
  CloseDialog(Edit.Name, S.Active);
  for (const std::string &F : Faults)
    ADD_FAILURE() << F;
}

} // namespace field_keys
} // namespace
