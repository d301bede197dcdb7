// The keyboard walk of the engine's dialogs in a real window: zynaris runs
// on a private X server with the walk's probe add-on loaded (it answers,
// from inside, which window has the focus and what every control of the
// active dialog holds), and every key is typed through the server as a
// keyboard types it (XTEST). Each dialog of a test's table is opened by
// its menu keys (a macro command only where no key path exists) and opens
// with its focus on a shown, enabled control, a field's text selected whole
// (CheckOpening); its controls are read from the dialog itself (every child
// window, pages included), and each enabled, shown control a mouse can work must take the
// focus by Tab and be worked by the key its kind has (WorkKeys below), with
// its effect seen. Ctrl+Tab turns a property sheet's pages. A dialog a
// push button opens is walked the same way once, then closed by Escape;
// boxes are answered. What a control may be left out for is a row of
// Exclusions with its reason. The main window's panes (the sidebar) are
// walked the same way by their own keys: F6 in, Tab round, Escape and F6
// out (WalkPane). Every fault found is listed at the end of the test, one
// line each. Every look at the program waits until it has
// handled the keys typed before (the probe answers only then), never for a
// time. KEYWALK_TRACE=1 prints every key and focus;
// KEYWALK_ONLY=<part of a row's name> walks only the rows that match.
// GoogleTest and the drawing surfaces before Xlib, whose macros (None,
// Status) clash with their names.
#pragma once

#include <gtest/gtest.h>

#include "ProbeRequests.h"
#include "ZynarisWindowTest.h"

#include <X11/keysym.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace keywalk {

using namespace displaytest;
using namespace std::chrono_literals;

// ---- What the probe reports ------------------------------------------------------

struct Control {
  uint32_t Id = 0;
  uint32_t Parent = 0;
  int Depth = 0;
  std::string Class;
  int CtrlId = 0;
  uint32_t Style = 0;
  bool Visible = false;
  bool Enabled = false;
  int Notified = 0;
  std::string Text;
  std::string State;
};

struct TopWindow {
  uint32_t Id = 0;
  bool Visible = false;
  std::string Class;
  bool Box = false;
  bool Enabled = true;
  std::string Caption;
};

// An item of an open pop-up menu: the menu's window, its place, its state
// flags and its text.
struct MenuItem {
  uint32_t Window = 0;
  int Index = 0;
  uint32_t Flags = 0;
  std::string Text;
  bool Hot() const { return Flags & 0x0080; } // MF_HILITE: under the menu cursor
};

struct Snapshot {
  uint32_t Focus = 0;
  uint32_t Active = 0;
  long Help = 0;
  std::vector<TopWindow> Tops;
  std::vector<Control> Controls;
  std::vector<MenuItem> MenuItems;

  // The places of the items under the menu cursor of the open pop-up menus.
  std::vector<int> HotMenuItems() const {
    std::vector<int> Hot;
    for (const MenuItem &M : MenuItems)
      if (M.Hot())
        Hot.push_back(M.Index);
    return Hot;
  }

  const Control *Find(uint32_t Id) const {
    for (const Control &C : Controls)
      if (C.Id == Id)
        return &C;
    return nullptr;
  }
  const TopWindow *Top(uint32_t Id) const {
    for (const TopWindow &T : Tops)
      if (T.Id == Id)
        return &T;
    return nullptr;
  }
  bool Shown(uint32_t Top) const {
    const TopWindow *T = this->Top(Top);
    return T && T->Visible;
  }
  std::string Caption() const {
    const TopWindow *T = Top(Active);
    return T ? T->Caption : "";
  }
  // The control that holds the focus: the focused window, or the editable
  // combo box whose own field it is. Null when the focus is outside.
  const Control *Holding() const {
    const Control *F = Find(Focus);
    if (!F || F->Class != "Edit")
      return F;
    const Control *Parent = Find(F->Parent);
    return Parent && Parent->Class == "ComboBox" ? Parent : F;
  }
};

inline Snapshot ParseSnapshot(const std::string &Text) {
  Snapshot S;
  std::istringstream In(Text);
  std::string Line;
  while (std::getline(In, Line)) {
    std::istringstream L(Line);
    std::string Kind;
    L >> Kind;
    if (Kind == "FOCUS")
      L >> S.Focus;
    else if (Kind == "ACTIVE")
      L >> S.Active;
    else if (Kind == "HELP")
      L >> S.Help;
    else if (Kind == "T") {
      TopWindow T;
      int Visible = 0, Box = 0, Enabled = 1;
      L >> T.Id >> Visible >> T.Class >> Box >> Enabled;
      T.Box = Box != 0;
      T.Enabled = Enabled != 0;
      T.Visible = Visible != 0;
      const auto Tab = Line.find('\t');
      T.Caption = Tab == std::string::npos ? "" : Line.substr(Tab + 1);
      S.Tops.push_back(T);
    } else if (Kind == "M") {
      MenuItem M;
      std::string Flags;
      L >> M.Window >> M.Index >> Flags;
      M.Flags = static_cast<uint32_t>(std::stoul(Flags, nullptr, 16));
      const auto Tab = Line.find('\t');
      M.Text = Tab == std::string::npos ? "" : Line.substr(Tab + 1);
      S.MenuItems.push_back(M);
    } else if (Kind == "W") {
      Control C;
      int Visible = 0, Enabled = 0;
      std::string Style;
      L >> C.Id >> C.Parent >> C.Depth >> C.Class >> C.CtrlId >> Style >> Visible >> Enabled >>
          C.Notified;
      C.Style = static_cast<uint32_t>(std::stoul(Style, nullptr, 16));
      C.Visible = Visible != 0, C.Enabled = Enabled != 0;
      const auto First = Line.find('\t');
      const auto Second = Line.find('\t', First + 1);
      C.Text = Line.substr(First + 1, Second - First - 1);
      C.State = Line.substr(Second + 1);
      S.Controls.push_back(C);
    }
  }
  return S;
}

// ---- The kinds of controls and their keys ----------------------------------------

enum class Kind {
  Excluded,
  PushButton,
  CheckBox,
  Radio,
  Edit,
  MultiLineEdit,
  ReadOnlyEdit,
  List,
  Combo,
  EditCombo,
  Slider,
  TabStrip,
  ButtonBox,
  Grid,
  Spinner,
  DrawArea,
  Unknown
};

// The table of control kinds: the key that works each, and what shows
// that it worked.
struct WorkKeys {
  Kind Of;
  const char *Name;
  const char *Keys;
  const char *Effect;
};
inline const std::vector<WorkKeys> KeyTable = {
    {Kind::PushButton, "push button", "Space",
     "its dialog hears the click (or a window opens, or the dialog closes)"},
    {Kind::CheckBox, "check box", "Space", "the check toggles"},
    {Kind::Radio, "radio button", "the arrows, within its group",
     "each button of the group in turn takes the focus and the check"},
    {Kind::Edit, "text field", "End, then a digit typed (Tab selects its whole text first)",
     "the text changes"},
    {Kind::MultiLineEdit, "multi-line field",
     "Ctrl+End, a digit, Enter, a digit, then Up and a digit (Tab selects its whole text first)",
     "the text changes, and the digit typed after Up lands on the line above"},
    {Kind::ReadOnlyEdit, "read-only field", "none (it takes the focus)", "the focus"},
    {Kind::List, "list", "Down (Up at the end; Space in a several-selection list)",
     "the selection moves"},
    {Kind::Combo, "drop-down list", "Alt+Down, Down, Enter",
     "the list drops, and the choice moves"},
    {Kind::EditCombo, "editable combo box",
     "End, then a digit typed (its field has the focus); then as a drop-down list",
     "the text changes; then as a drop-down list"},
    {Kind::Slider, "slider", "Right (Left at the end)", "the position moves"},
    {Kind::TabStrip, "sheet tabs", "Ctrl+Tab", "the next page shows"},
    {Kind::ButtonBox, "button box", "Right, then Space", "the pressed button changes"},
    {Kind::Grid, "grid", "Down (Up at the end), then Right", "the current cell moves"},
    {Kind::Spinner, "spinner", "Up, then Down, in the field it steps (the field before it)",
     "the field's text changes"},
    {Kind::DrawArea, "drawing area", "Right (Left at the end)", "its picture changes"},
};

inline const WorkKeys &KeysOf(Kind Of) {
  for (const WorkKeys &K : KeyTable)
    if (K.Of == Of)
      return K;
  static const WorkKeys Nothing{Kind::Unknown, "control of an unknown kind", "none", "none"};
  return Nothing;
}

// What may be left out, and why. Each is a kind of window a mouse cannot
// work, or a control in a state where the mouse cannot work it either.
struct Exclusion {
  const char *What;
  const char *Reason;
};
inline const std::vector<Exclusion> Exclusions = {
    {"Static", "a label or picture: nothing to work"},
    {"Button group box", "a frame around other controls: nothing to work"},
    {"msctls_progress32", "shows progress only: nothing to work"},
    {"#32770", "a page or inner dialog: its controls are walked one by one"},
    {"Edit inside a ComboBox", "an editable combo box's own field: the focus in it is the box's"},
    {"disabled", "a disabled control takes no mouse input either"},
    {"hidden", "a hidden control takes no mouse input either"},
    {"empty list", "a list without items: a click selects nothing either"},
    {"one selected item", "a list whose one item is selected: a click changes nothing either"},
    {"button box with no enabled button", "a click on a disabled button does nothing either"},
};

// Drawing areas that only show a picture: made without a mouse callback,
// they take no mouse input. By the dialog's caption and the area's id.
struct PictureOnly {
  const char *Caption;
  int Id;
  const char *Shows;
};
inline const std::vector<PictureOnly> PicturesOnly = {
    {"Color Preferences", 3812, "the colour chosen"},
    {"3D Light-Source Color", 5178, "the light source's colour"},
    {"Text", 5019, "a sample of the text"},
};

// Buttons of the main window's panes that only show a picture beside
// their switch: a click on one does nothing. By their ids.
struct PanePicture {
  int First;
  int Last;
  const char *Shows;
};
inline const std::vector<PanePicture> PanePictures = {
    {3351, 3356, "the sidebar's pictures of the field plot's layers"},
    {3361, 3364, "the sidebar's pictures of the XY plot's layers"},
};

constexpr uint32_t WsVisible = 0x10000000, WsDisabled = 0x08000000, WsGroup = 0x00020000,
                   WsTabStop = 0x00010000;

inline Kind KindOf(const Control &C, const Snapshot &S) {
  if (C.Class == "Static" || C.Class == "msctls_progress32" || C.Class == "#32770")
    return Kind::Excluded;
  if (C.Class == "Button") {
    switch (C.Style & 0xF) {
    case 0x0:
    case 0x1:
    case 0xB:
      return Kind::PushButton;
    case 0x2:
    case 0x3:
    case 0x5:
    case 0x6:
      return Kind::CheckBox;
    case 0x4:
    case 0x9:
      return Kind::Radio;
    case 0x7:
      return Kind::Excluded;
    default:
      return Kind::Unknown;
    }
  }
  if (C.Class == "Edit") {
    const Control *Parent = S.Find(C.Parent);
    if (Parent && Parent->Class == "ComboBox")
      return Kind::Excluded;
    if (C.Style & 0x0800) // ES_READONLY
      return Kind::ReadOnlyEdit;
    return (C.Style & 0x0004) ? Kind::MultiLineEdit : Kind::Edit; // ES_MULTILINE
  }
  if (C.Class == "ListBox") {
    const Control *Parent = S.Find(C.Parent);
    if (Parent && Parent->Class == "ComboBox")
      return Kind::Excluded;
    return Kind::List;
  }
  if (C.Class == "ComboBox")
    return (C.Style & 0x3) == 0x2 ? Kind::EditCombo : Kind::Combo; // CBS_DROPDOWN: a field

  if (C.Class == "ScrollBar" || C.Class == "msctls_trackbar32")
    return Kind::Slider;
  if (C.Class == "SysTabControl32" || C.Class == "AfxPropertySheetTabs")
    return Kind::TabStrip;
  if (C.Class == "CQZSpinner")
    return Kind::Spinner;
  if (C.Class == "CQZDrawArea")
    return Kind::DrawArea;
  if (C.Class == "ToolbarWindow32")
    return Kind::ButtonBox;
  if (C.Class == "GXWND")
    return Kind::Grid;
  return Kind::Unknown;
}

// The value of Name=... in a control's state text.
inline std::string StateValue(const std::string &State, const std::string &Name) {
  const std::string Key = Name + "=";
  size_t At = State.find(Key);
  while (At != std::string::npos && At > 0 && State[At - 1] != ' ')
    At = State.find(Key, At + 1);
  if (At == std::string::npos)
    return "";
  const size_t From = At + Key.size();
  if (Name == "text")
    return State.substr(From);
  const size_t End = State.find(' ', From);
  return State.substr(From, End == std::string::npos ? std::string::npos : End - From);
}

inline int StateNumber(const std::string &State, const std::string &Name) {
  const std::string V = StateValue(State, Name);
  try {
    return V.empty() ? 0 : std::stoi(V);
  } catch (...) {
    return 0;
  }
}

// ---- The test --------------------------------------------------------------------

// A dialog of a table: its name in the faults, and how it opens: the
// letters of its menu path (Alt with the first), or a macro command where
// no key path exists.
struct DialogRow {
  std::string Name;
  std::vector<KeySym> Letters;
  std::string Macro = {};
  // Macro commands run first: the data the dialog needs.
  std::string Before = {};
  // Only how it opens is checked (a dialog another row walks whole, opened
  // on another page), then it is closed.
  bool OpeningOnly = false;
  // The letters choose a mouse tool, whose click in the plot opens the
  // dialog (the text tool's Text dialog).
  bool ClickInPlot = false;
};

// A pane of the main window (a bar F6 takes the keyboard into): its name in
// the faults, and the id of a control it holds.
struct PaneRow {
  std::string Name;
  int HoldsId = 0;
};

class KeyboardWalkTest : public zynaristest::ZynarisWindowTest {
protected:
  void AddToOptions(testsupport::ChildOptions &Options) override {
    namespace fs = std::filesystem;
    const char *Tmp = std::getenv("TMPDIR");
    Probe = fs::path(Tmp ? Tmp : "/tmp") / "keywalk";
    fs::create_directories(Probe);
    std::ofstream(Probe / "walk.add") << "#!MC 750\n$!LOADADDON \"" << KEYWALK_PROBE << "\"\n";
    Options.Set.push_back("ZYNADDONFILE=" + (Probe / "walk.add").string());
    Options.Set.push_back("ZYN_KEYWALK_DIR=" + Probe.string());
  }

  // The probe's answer to a request, given once zynaris has handled every
  // key and event sent to it before (see ProbeRequests.h); nothing when no
  // answer came within the limit.
  std::optional<std::string> Ask(const std::string &Request,
                                 std::chrono::milliseconds Limit = 60000ms) {
    ++Asked;
    return zynaristest::AskProbe(Probe, Peer, Main, Request, Limit);
  }

  Snapshot Look() {
    std::optional<std::string> Reply = Ask("describe");
    if (!Reply) {
      Fault(Walking, "the program answered nothing for a minute");
      return Snapshot{};
    }
    return ParseSnapshot(*Reply);
  }

  void Press(KeySym Sym, std::initializer_list<KeySym> Held = {}) {
    if (Tracing)
      std::cout << "  key " << XKeysymToString(Sym) << (Held.size() ? " (held)" : "") << "\n";
    RealKey(Peer, Sym, Held);
  }

  void Trace(const std::string &Text) {
    if (Tracing)
      std::cout << Text << std::endl;
  }
  const bool Tracing = std::getenv("KEYWALK_TRACE") != nullptr;

  void Fault(const std::string &Where, const std::string &What) {
    const std::string Line = (Where.empty() ? "" : Where + ": ") + What;
    Trace("FAULT " + Line);
    if (std::find(Faults.begin(), Faults.end(), Line) == Faults.end())
      Faults.push_back(Line);
  }

  // ---- Windows the walk meets -----------------------------------------------------

  static bool IsBox(const TopWindow &T) {
    if (T.Box)
      return true;
    for (const char *Title : {"Information", "Error", "Warning", "Question"})
      if (T.Caption == Title && T.Class == "#32770")
        return true;
    return false;
  }

  // The shown top-level windows of After that Before did not show.
  static std::vector<TopWindow> NewWindows(const Snapshot &Before, const Snapshot &After) {
    std::vector<TopWindow> Out;
    for (const TopWindow &T : After.Tops)
      if (T.Visible && !Before.Shown(T.Id))
        Out.push_back(T);
    return Out;
  }

  // Answers the boxes and closes the pop-up menus that are up (Escape,
  // then Enter); whether everything went.
  bool AnswerBoxes(const std::string &Where, uint32_t Keep, Snapshot &S) {
    for (int Try = 0; Try < 12; ++Try) {
      const TopWindow *Box = nullptr;
      for (const TopWindow &T : S.Tops)
        if (T.Visible && T.Id != Keep && (IsBox(T) || T.Class == "#32768"))
          Box = &T;
      if (!Box)
        return true;
      if (IsBox(*Box)) {
        std::string Said;
        if (S.Active == Box->Id)
          for (const Control &C : S.Controls)
            if (C.Class == "Static" && !C.Text.empty())
              Said += " " + C.Text;
        Boxes.push_back(Where + ": \"" + Box->Caption + "\"" + Said);
      }
      Press(Try % 2 ? XK_Return : XK_Escape);
      S = Look();
    }
    Fault(Where, "a box or menu would not close by Escape or Enter");
    return false;
  }

  // ---- The walk -------------------------------------------------------------------

  // The key of a control that stays the same when its dialog opens again:
  // the classes, ids and page captions from the dialog down to it.
  static std::string KeyOf(const Snapshot &S, const Control &C) {
    std::string Key = C.Class + ":" + std::to_string(C.CtrlId);
    for (const Control *P = S.Find(C.Parent); P; P = S.Find(P->Parent))
      Key = P->Class + ":" + std::to_string(P->CtrlId) + ":" + P->Text + "/" + Key;
    if (C.CtrlId == -1 || C.CtrlId == 0xFFFF)
      Key += ":" + C.Text;
    return Key;
  }

  // The controls of the dialog a walk has to reach: enabled, shown, of a
  // kind a mouse works; exclusions are counted by their rows.
  std::vector<const Control *> Workable(const Snapshot &S) {
    std::vector<const Control *> Out;
    for (const Control &C : S.Controls) {
      const Kind K = KindOf(C, S);
      if (K == Kind::Excluded || !C.Visible)
        continue;
      if (!C.Enabled)
        continue;
      if (K == Kind::ButtonBox &&
          StateValue(C.State, "buttons").find_first_of("eC") == std::string::npos)
        continue;
      if (K == Kind::List &&
          (StateNumber(C.State, "count") == 0 ||
           (StateNumber(C.State, "count") == 1 && StateValue(C.State, "sel") == "0,")))
        continue;
      Out.push_back(&C);
    }
    return Out;
  }

  // How many Tabs go round the dialog at most: one for each control that
  // can take the focus, and a few more.
  static int TabRound(const Snapshot &S) {
    int Round = 3;
    for (const Control &C : S.Controls)
      Round += C.Visible && C.Enabled && KindOf(C, S) != Kind::Excluded;
    return Round;
  }

  // The radio group of a radio button: the buttons from the one with
  // WS_GROUP to the next control that has it, siblings in child order.
  static std::vector<const Control *> RadioGroup(const Snapshot &S, const Control &Radio) {
    std::vector<const Control *> Siblings;
    for (const Control &C : S.Controls)
      if (C.Parent == Radio.Parent)
        Siblings.push_back(&C);
    size_t At = 0;
    while (At < Siblings.size() && Siblings[At]->Id != Radio.Id)
      ++At;
    size_t First = At;
    while (First > 0 && !(Siblings[First]->Style & WsGroup))
      --First;
    std::vector<const Control *> Group;
    for (size_t I = First; I < Siblings.size(); ++I) {
      if (I > First && (Siblings[I]->Style & WsGroup))
        break;
      if (KindOf(*Siblings[I], S) == Kind::Radio && Siblings[I]->Visible && Siblings[I]->Enabled)
        Group.push_back(Siblings[I]);
    }
    return Group;
  }

  // Presses Tab until the focus is on the control whose key is Key (a
  // radio: any button of its group); FALSE when a whole round of Tab
  // never put it there.
  enum class Reach { Reached, Gone, NotReached };
  // Whether the last TabTo that reached its control pressed Tab for it
  // (rather than finding the focus there already).
  bool ReachedByTab = false;
  Reach TabTo(const std::string &Key, int Round, Snapshot &S, bool RadioGroupOk) {
    Round = std::max(Round, TabRound(S));
    for (int I = 0; I <= Round; ++I) {
      bool There = false;
      for (const Control *C : Workable(S))
        if (KeyOf(S, *C) == Key)
          There = true;
      if (!There)
        return Reach::Gone;
      ReachedByTab = I > 0;
      if (const Control *F = S.Holding()) {
        if (KeyOf(S, *F) == Key)
          return Reach::Reached;
        if (RadioGroupOk && KindOf(*F, S) == Kind::Radio)
          for (const Control *G : RadioGroup(S, *F))
            if (KeyOf(S, *G) == Key)
              return Reach::Reached;
      }
      Press(XK_Tab);
      S = Look();
      if (const Control *F = S.Holding())
        Trace("  to " + F->Class + " " + std::to_string(F->CtrlId) + " " + F->Text);
    }
    return Reach::NotReached;
  }

  // A dialog as it opens shows its focus on a shown, enabled control of its
  // own, and a field that has the focus has its whole text selected, so
  // that what is typed replaces it.
  void CheckOpening(const std::string &Name, const Snapshot &S) {
    const Control *F = S.Holding();
    if (!F) {
      Fault(Name, "it opened with the focus on none of its controls");
      return;
    }
    const std::string Label = F->Class + " " + std::to_string(F->CtrlId) + " \"" + F->Text + "\"";
    if (!F->Visible || !F->Enabled) {
      Fault(Name, std::string("it opened with the focus on ") +
                      (F->Visible ? "a disabled " : "a hidden ") + Label);
      return;
    }
    const Control *Field = S.Find(S.Focus);
    if (!Field || Field->Class != "Edit")
      return;
    const std::string Whole = "0," + std::to_string(TextOf(Field->State).size());
    if (StateValue(Field->State, "sel") != Whole)
      Fault(Name, "it opened with the focus in " + Label + ", its text not selected whole (" +
                      Field->State + ")");
  }

  // The letter a control's text marks with "&" ("&&" is a plain "&"), in
  // lower case, as the dialog's keys read it; 0 when it marks none.
  static char MarkedLetter(const Control &C) {
    if ((C.Class != "Button" && C.Class != "Static") ||
        (C.Class == "Static" && (C.Style & 0x80))) // SS_NOPREFIX
      return 0;
    for (size_t I = 0; I + 1 < C.Text.size(); ++I) {
      if (C.Text[I] != '&')
        continue;
      if (C.Text[I + 1] != '&')
        return static_cast<char>(std::tolower(static_cast<unsigned char>(C.Text[I + 1])));
      ++I;
    }
    return 0;
  }

  // What the controls inside Dialog hold, by handle: a switch's check, a
  // field's text (not its selection, which the keyboard's way in sets), a
  // list's choice, a slider's position, a sheet's page, and how often each
  // push button was pressed.
  static std::map<uint32_t, std::string> Values(const Snapshot &S, uint32_t Dialog) {
    std::map<uint32_t, std::string> Held;
    for (const Control &C : S.Controls) {
      if (!Inside(S, C.Id, Dialog) || C.Class == "CQZDrawArea")
        continue;
      if (C.Class == "Edit")
        Held[C.Id] = TextOf(C.State);
      else if (KindOf(C, S) == Kind::PushButton)
        Held[C.Id] = std::to_string(C.Notified);
      else
        Held[C.Id] = C.State;
    }
    return Held;
  }

  // Every letter that two or more shown, enabled controls of the dialog
  // mark: Alt and the letter, typed once for each of them, goes round them
  // (the focus moves at each) and changes nothing: no switch turns, no
  // button is pressed, no field changes, the dialog stays and opens nothing.
  void CheckSharedLetters(const std::string &Name, uint32_t Dialog, Snapshot &S) {
    std::map<char, std::vector<std::string>> Sharing;
    for (const Control &C : S.Controls)
      if (C.Visible && C.Enabled && Inside(S, C.Id, Dialog))
        if (const char Letter = MarkedLetter(C); Letter)
          Sharing[Letter].push_back("\"" + C.Text + "\"");
    for (const auto &[Letter, Texts] : Sharing) {
      if (Texts.size() < 2)
        continue;
      std::string Which;
      for (const std::string &T : Texts)
        Which += (Which.empty() ? "" : ", ") + T;
      Trace(" shared letter " + std::string(1, Letter) + ": " + Which);
      const Snapshot Before = S;
      const std::map<uint32_t, std::string> Held = Values(S, Dialog);
      std::set<uint32_t> Visited;
      for (size_t Press_ = 0; Press_ < Texts.size(); ++Press_) {
        const uint32_t From = S.Focus;
        Press(static_cast<KeySym>(Letter), {XK_Alt_L});
        S = Look();
        if (S.Active != Dialog || !NewWindows(Before, S).empty())
          break;
        if (S.Focus == From)
          Fault(Name, "Alt+" + std::string(1, Letter) + " (shared by " + Which +
                          ") left the focus where it was");
        Visited.insert(S.Focus);
      }
      if (S.Active != Dialog || !NewWindows(Before, S).empty()) {
        Fault(Name, "Alt+" + std::string(1, Letter) + " (shared by " + Which +
                        ") pressed a button: another window is active");
        AnswerBoxes(Name, Dialog, S);
        return;
      }
      const std::map<uint32_t, std::string> After = Values(S, Dialog);
      for (const auto &[Id, Value] : Held)
        if (auto At = After.find(Id); At != After.end() && At->second != Value) {
          const Control *C = S.Find(Id);
          Fault(Name, "Alt+" + std::string(1, Letter) + " (shared by " + Which + ") changed " +
                          (C ? C->Class + " \"" + C->Text + "\"" : std::string("a control")) +
                          " from " + Value + " to " + At->second);
        }
      if (Visited.size() < std::min<size_t>(Texts.size(), 2))
        Fault(Name,
              "Alt+" + std::string(1, Letter) + " (shared by " + Which + ") did not go round them");
    }
  }

  // The dialog that Open opens (and opens again when a key closed it),
  // walked: Where names it in the faults. With OpeningOnly, only how it
  // opens is checked.
  void WalkDialog(const std::string &Where, const std::function<bool()> &Open, int Depth,
                  bool OpeningOnly = false) {
    SCOPED_TRACE(Where);
    if (!Open()) {
      Fault(Where, "its keys opened no dialog");
      return;
    }
    Snapshot S = Look();
    if (const TopWindow *T = S.Top(S.Active); T && IsBox(*T)) {
      // What opened was a passing window (a progress box) that gave way
      // to a box.
      AnswerBoxes(Where, 0, S);
      return;
    }
    uint32_t Dialog = S.Active;
    const std::string Caption = S.Caption();
    const std::string Name = Where + " (\"" + Caption + "\")";
    CheckOpening(Name, S);
    if (OpeningOnly) {
      CloseDialog(Name, Dialog);
      return;
    }
    WalkedCaptions.insert(Caption);
    Trace("walk " + Name);
    std::set<std::string> Done, Reported;
    // Sheets: the pages in turn, Ctrl+Tab between them.
    const Control *Tabs = nullptr;
    for (const Control &C : S.Controls)
      if (KindOf(C, S) == Kind::TabStrip && C.Visible)
        Tabs = &C;
    const int Pages = Tabs ? std::max(1, StateNumber(Tabs->State, "count")) : 1;
    int Page = 0;
    auto Reopen = [&]() -> bool {
      if (!Open())
        return false;
      S = Look();
      Dialog = S.Active;
      for (int P = 0; P < Page; ++P) {
        Press(XK_Tab, {XK_Control_L});
        S = Look();
      }
      return true;
    };
    for (; Page < Pages; ++Page) {
      if (Page > 0) {
        const Control *T = nullptr;
        for (const Control &C : S.Controls)
          if (KindOf(C, S) == Kind::TabStrip && C.Visible)
            T = &C;
        const int Before = T ? StateNumber(T->State, "cur") : -1;
        Press(XK_Tab, {XK_Control_L});
        S = Look();
        const Control *After = nullptr;
        for (const Control &C : S.Controls)
          if (KindOf(C, S) == Kind::TabStrip && C.Visible)
            After = &C;
        if (!After || StateNumber(After->State, "cur") == Before) {
          Fault(Name, "Ctrl+Tab did not turn to page " + std::to_string(Page + 1));
          break;
        }
        // The page's field that takes the keyboard takes what is typed
        // over its whole text, after a turn either way.
        const std::string Number = std::to_string(Page + 1);
        TypeOverFocusedField(Name, "after Ctrl+Tab to page " + Number, S);
        Press(XK_Tab, {XK_Control_L, XK_Shift_L});
        S = Look();
        TypeOverFocusedField(Name, "after Ctrl+Shift+Tab back from page " + Number, S);
        Press(XK_Tab, {XK_Control_L});
        S = Look();
        TypeOverFocusedField(Name, "after Ctrl+Tab again to page " + Number, S);
      }
      CheckSharedLetters(Name, Dialog, S);
      for (int Pass = 0; Pass < 8; ++Pass) {
        if (!S.Shown(Dialog) && !Reopen()) {
          Fault(Name, "it did not open again");
          return;
        }
        AnswerBoxes(Name, Dialog, S);
        if (S.Active != Dialog) {
          Fault(Name, "the dialog is not the active window any more");
          break;
        }
        // The controls to reach, and one round of Tab through the dialog.
        std::vector<std::string> Keys;
        std::map<std::string, std::string> Names;
        std::map<std::string, Kind> Kinds;
        std::vector<std::string> Spinners;
        for (const Control *C : Workable(S)) {
          const std::string Key = KeyOf(S, *C);
          if (Done.count(Key))
            continue;
          const Kind K = KindOf(*C, S);
          if (K == Kind::Unknown) {
            if (!Reported.count(Key))
              Fault(Name, "a control of a kind the walk does not know: " + C->Class + " " +
                              std::to_string(C->CtrlId) + " \"" + C->Text + "\"");
            Reported.insert(Key);
            Done.insert(Key);
            continue;
          }
          if (K == Kind::TabStrip) {
            Done.insert(Key);
            continue;
          }
          if (K == Kind::DrawArea) {
            bool Picture = false;
            for (const PictureOnly &P : PicturesOnly)
              Picture = Picture || (Caption == P.Caption && C->CtrlId == P.Id);
            if (Picture) {
              Done.insert(Key);
              continue;
            }
          }
          if (K == Kind::Spinner) {
            // Not a Tab stop of its own: worked from its field.
            Spinners.push_back(Key);
            Names[Key] = std::string(KeysOf(K).Name) + " " + std::to_string(C->CtrlId);
            continue;
          }
          Keys.push_back(Key);
          Names[Key] = std::string(KeysOf(K).Name) + " " + std::to_string(C->CtrlId) + " \"" +
                       C->Text + "\"";
          Kinds[Key] = K;
        }
        if (Keys.empty() && Spinners.empty())
          break;
        const int Round = TabRound(S);
        // The order Tab takes.
        std::vector<std::string> Order;
        std::set<std::string> Reached;
        for (int I = 0; I < Round; ++I) {
          if (const Control *F = S.Holding()) {
            const std::string Key = KeyOf(S, *F);
            if (std::find(Order.begin(), Order.end(), Key) != Order.end())
              break;
            if (!Reached.count(Key)) {
              Order.push_back(Key);
              Reached.insert(Key);
            }
            if (KindOf(*F, S) == Kind::Radio)
              for (const Control *G : RadioGroup(S, *F))
                Reached.insert(KeyOf(S, *G));
          } else if (S.Focus && !S.Holding()) {
            Fault(Name, "Tab took the focus out of the dialog");
            break;
          }
          Press(XK_Tab);
          S = Look();
          if (const Control *F = S.Holding())
            Trace("  focus " + F->Class + " " + std::to_string(F->CtrlId) + " " + F->Text);
          else
            Trace("  focus " + std::to_string(S.Focus) + " outside, active " +
                  std::to_string(S.Active));
          if (!S.Shown(Dialog))
            break;
        }
        for (const std::string &Key : Keys)
          if (!Reached.count(Key) && !Reported.count(Key + "#tab")) {
            Fault(Name, Names[Key] + " is not reached by Tab");
            Reported.insert(Key + "#tab");
          }
        // Each reached control worked, in the order Tab reaches them;
        // push buttons last, since they may close the dialog.
        std::vector<std::string> Work;
        for (const std::string &Key : Order)
          if (Kinds.count(Key) && Kinds[Key] != Kind::PushButton)
            Work.push_back(Key);
        for (const std::string &Key : Order)
          if (Kinds.count(Key) && Kinds[Key] == Kind::PushButton)
            Work.push_back(Key);
        for (const std::string &Key : Work) {
          if (Done.count(Key))
            continue;
          Done.insert(Key);
          if (!S.Shown(Dialog) && !Reopen()) {
            Fault(Name, "it did not open again");
            return;
          }
          const Reach Reaching = TabTo(Key, Round, S, Kinds[Key] == Kind::Radio);
          if (Reaching == Reach::Gone) {
            // Disabled or hidden by a control worked before: a later pass
            // works it when it is back.
            Done.erase(Key);
            continue;
          }
          if (Reaching == Reach::NotReached) {
            Fault(Name, Names[Key] + " is not reached by Tab (after others were worked)");
            continue;
          }
          Trace(" work " + Names[Key]);
          WorkControl(Name, Key, Names[Key], Kinds[Key], Dialog, S, Done, Depth, Open);
          if (!S.Shown(Dialog))
            continue;
        }
        for (const std::string &Key : Spinners) {
          Done.insert(Key);
          if (!S.Shown(Dialog) && !Reopen())
            return;
          WorkSpinner(Name, Key, Names[Key], Dialog, S);
        }
      }
    }
    EscapeOverLetters(Name, Dialog);
    CloseDialog(Name, Dialog);
  }

  // Escape cancels without reading the field that has the keyboard: given
  // letters where it showed a number, the dialog closes with no error box
  // (a note its own close shows is answered).
  void EscapeOverLetters(const std::string &Name, uint32_t Dialog) {
    Snapshot S = Look();
    AnswerBoxes(Name, Dialog, S);
    const Control *F = FocusedField(S);
    if (!S.Shown(Dialog) || S.Active != Dialog || !F || !IsNumber(TextOf(F->State)))
      return;
    const std::string Label = "the field " + std::to_string(F->CtrlId) + " \"" +
                              TextOf(F->State) + "\"";
    Press(XK_Home);
    Press(XK_End, {XK_Shift_L});
    Press(XK_q);
    Press(XK_q);
    Press(XK_Escape);
    S = Look();
    const size_t Before = Boxes.size();
    AnswerBoxes(Name, 0, S);
    std::string Said;
    bool Refused = false;
    for (size_t I = Before; I < Boxes.size(); ++I) {
      Said += "; " + Boxes[I];
      Refused = Refused || Boxes[I].find(": \"Error\"") != std::string::npos;
    }
    if (Refused || S.Shown(Dialog))
      Fault(Name, "Escape with \"qq\" typed over " + Label +
                      (Refused ? " showed an error" : " did not close the dialog") + Said);
  }

  // Works the focused control (Key) by its kind's keys and checks the
  // effect; a dialog it opens is walked, boxes are answered.
  void WorkControl(const std::string &Name, const std::string &Key, const std::string &Label,
                   Kind K, uint32_t &Dialog, Snapshot &S, std::set<std::string> &Done, int Depth,
                   const std::function<bool()> &Open) {
    const Snapshot Before = S;
    const Control *Focused = S.Holding();
    if (!Focused)
      return;
    // A copy: the snapshot it came from is replaced as the keys go.
    const Control Copy = *Focused;
    const Control *C = &Copy;
    const std::string State = C->State;
    const uint32_t Id = C->Id;
    auto StateNow = [&](const Snapshot &Now) -> std::string {
      for (const Control &D : Now.Controls)
        if (KeyOf(Now, D) == Key)
          return D.State;
      return "";
    };
    bool Worked = false;
    switch (K) {
    case Kind::PushButton: {
      const std::string DialogCaption = S.Top(Dialog) ? S.Top(Dialog)->Caption : "";
      Press(XK_space);
      S = Look();
      const std::vector<TopWindow> Opened = NewWindows(Before, S);
      const Control *After = S.Find(Id);
      Worked = !S.Shown(Dialog) || !Opened.empty() || (After && After->Notified > C->Notified) ||
               S.Help > Before.Help;
      Trace("  heard " + std::to_string(C->Notified) + " -> " +
            std::to_string(After ? After->Notified : -1));
      if (!Worked)
        for (const TopWindow &T : S.Tops)
          Trace("  top " + std::to_string(T.Id) + (T.Id == Dialog ? " (the dialog)" : "") +
                (T.Id == S.Active ? " (active)" : "") + " " + std::to_string(T.Visible) + " " +
                T.Class + " " + T.Caption);
      for (const TopWindow &T : Opened) {
        if (IsBox(T) || T.Class == "#32768")
          continue;
        // A dialog the button opened: walked once, then closed.
        if (Depth < 2 && !WalkedCaptions.count(T.Caption)) {
          const std::string SubCaption = T.Caption;
          bool First = true;
          auto OpenAgain = [&, SubCaption, Key, First]() mutable -> bool {
            if (First) {
              First = false;
              return true;
            }
            Snapshot Now = Look();
            if (!Now.Shown(Dialog) || Now.Active != Dialog) {
              if (!Open())
                return false;
              Now = Look();
              // A dialog that leads to another (a variable chosen first)
              // may open on the other at once.
              if (Now.Caption() == SubCaption)
                return true;
              Dialog = Now.Active;
            }
            const Snapshot Pre = Now;
            if (TabTo(Key, static_cast<int>(Now.Controls.size()) + 3, Now, false) != Reach::Reached)
              return false;
            Press(XK_space);
            Now = Look();
            for (const TopWindow &N : NewWindows(Pre, Now))
              if (!IsBox(N) && N.Class != "#32768")
                return true;
            return false;
          };
          WalkDialog(Name + " > " + Label, OpenAgain, Depth + 1);
        } else {
          CloseDialog(Name + " > " + Label, T.Id);
        }
        S = Look();
      }
      AnswerBoxes(Name, Dialog, S);
      // A dialog that went down while what its button opened was up may
      // come back as a new window (launched again, as the animation
      // dialogs are after their movie's file dialog) once that closed: the
      // walk goes on in that one rather than opening it once more by its
      // menu keys, which would type into it.
      if (!Opened.empty() && !DialogCaption.empty() && !S.Shown(Dialog) && S.Shown(S.Active) &&
          S.Caption() == DialogCaption)
        Dialog = S.Active;
      // A box may come first and the window the button opens only once it
      // is answered (a warning about the selection, then the entry of an
      // index range): that window is closed in its turn.
      for (const TopWindow &T : NewWindows(Before, S))
        if (!IsBox(T) && T.Class != "#32768" && T.Id != Dialog) {
          Trace("  opened after a box: " + T.Caption);
          CloseDialog(Name + " > " + Label, T.Id);
          S = Look();
        }
      if (S.Shown(Dialog) && (S.Active != Dialog || !S.Holding())) {
        Fault(Name, "the focus did not come back to the dialog after " + Label +
                        " and what it opened had closed");
        // The dialog's own keys bring it back to the front.
        if (Open()) {
          S = Look();
          Dialog = S.Active;
        }
      }
      break;
    }
    case Kind::MultiLineEdit:
      Worked = WorkMultiLineField(Name, Label, Dialog, S, StateNow);
      break;
    case Kind::CheckBox:
    case Kind::Edit:
    case Kind::Slider:
    case Kind::DrawArea:
    case Kind::Grid:
    case Kind::List: {
      if (K == Kind::CheckBox)
        Press(XK_space);
      else if (K == Kind::Edit) {
        CheckSelection(Name, Label, Dialog, S, StateNow);
        // A digit added at the end, seen, and taken back: the field keeps
        // a value its dialog takes.
        Press(XK_End);
        Press(XK_0);
        S = Look();
        Worked = TextOf(StateNow(S)) != TextOf(State);
        Press(XK_BackSpace);
      } else if (K == Kind::Slider || K == Kind::DrawArea)
        Press(XK_Right);
      else
        Press(XK_Down);
      S = Look();
      Worked = Worked || (K != Kind::Edit && StateNow(S) != State);
      if (K == Kind::Edit && TextOf(StateNow(S)) != TextOf(State))
        Fault(Name, Label + " does not take back a digit by BackSpace");
      if (K == Kind::Edit && S.Shown(Dialog))
        CheckAfterRefusal(Name, Key, Label, Dialog, S);
      if (!Worked && S.Shown(Dialog) && K != Kind::CheckBox && K != Kind::Edit) {
        Press(K == Kind::Slider || K == Kind::DrawArea ? XK_Left : XK_Up);
        S = Look();
        Worked = StateNow(S) != State;
      }
      if (!Worked && K == Kind::List && (C->Style & (0x0008 | 0x0800))) {
        Press(XK_space);
        S = Look();
        Worked = StateNow(S) != State;
      }
      if (!Worked && K == Kind::Grid) {
        Press(XK_Right);
        S = Look();
        Worked = StateNow(S) != State;
      }
      AnswerBoxes(Name, Dialog, S);
      break;
    }
    case Kind::ReadOnlyEdit:
      Worked = true;
      break;
    case Kind::Spinner:
      break;
    case Kind::Radio: {
      // Each button of the group takes the focus and the check by the
      // arrows.
      const std::vector<const Control *> Group = RadioGroup(S, *Focused);
      std::vector<std::string> GroupKeys;
      for (const Control *G : Group)
        GroupKeys.push_back(KeyOf(S, *G));
      // Tab enters a group at its checked button, which need not be the
      // one the walk tabbed to.
      std::set<std::string> Seen = {KeyOf(S, *Focused)};
      Worked = Group.size() < 2;
      for (size_t Step = 1; Step < GroupKeys.size() && S.Shown(Dialog); ++Step) {
        Press(XK_Down);
        S = Look();
        AnswerBoxes(Name, Dialog, S);
        const Control *F = S.Holding();
        if (!F || KindOf(*F, S) != Kind::Radio) {
          Fault(Name, "Down in the radio group of " + Label + " left the group" +
                          (F ? " for " + F->Class + " " + std::to_string(F->CtrlId) + " \"" +
                                   F->Text + "\""
                             : std::string(" and the dialog")));
          break;
        }
        const std::string FKey = KeyOf(S, *F);
        Trace("  radio focus " + std::to_string(F->CtrlId) + " " + F->State);
        for (const Control *G : RadioGroup(S, *F))
          Trace("   in the group " + std::to_string(G->CtrlId) + " " + G->State);
        if (StateNumber(F->State, "check") != 1)
          Fault(Name, "Down moved to radio button " + std::to_string(F->CtrlId) + " \"" + F->Text +
                          "\" without checking it");
        Seen.insert(FKey);
        Worked = true;
      }
      for (const std::string &G : GroupKeys) {
        Done.insert(G);
        if (!Seen.count(G))
          Fault(Name, "radio button " + G + " is not reached by the arrows");
      }
      break;
    }
    case Kind::EditCombo:
    case Kind::Combo: {
      std::string Start = State;
      if (K == Kind::EditCombo) {
        // A digit typed at the end of its field, seen, and taken back: the
        // box keeps a value its dialog takes. Then its list as a drop-down
        // list's.
        Press(XK_End);
        Press(XK_0);
        S = Look();
        const bool Typed = StateValue(StateNow(S), "text") != StateValue(State, "text");
        Press(XK_BackSpace);
        S = Look();
        AnswerBoxes(Name, Dialog, S);
        Start = StateNow(S);
        if (!Typed)
          Fault(Name,
                Label + " does not take a digit typed (End, then a digit; it holds " + State + ")");
        else if (StateValue(Start, "text") != StateValue(State, "text"))
          Fault(Name, Label + " does not take back a digit by BackSpace");
        if (!S.Shown(Dialog))
          break;
        CheckAfterRefusal(Name, Key, Label, Dialog, S);
        if (!S.Shown(Dialog))
          break;
        Start = StateNow(S);
      }
      Press(XK_Down, {XK_Alt_L});
      S = Look();
      const bool Dropped = StateNumber(StateNow(S), "dropped") == 1;
      if (!Dropped)
        Fault(Name, Label + " does not drop its list by Alt+Down");
      Press(XK_Down);
      Press(XK_Return);
      S = Look();
      AnswerBoxes(Name, Dialog, S);
      const int Count = StateNumber(Start, "count");
      Worked = Dropped && (Count < 2 || StateNow(S) != Start);
      if (Dropped && !Worked) {
        // At the end of the list: back up one.
        Press(XK_Down, {XK_Alt_L});
        Press(XK_Up);
        Press(XK_Return);
        S = Look();
        AnswerBoxes(Name, Dialog, S);
        Worked = StateNow(S) != Start;
      }
      break;
    }
    case Kind::ButtonBox: {
      Press(XK_Right);
      Press(XK_space);
      S = Look();
      const Control *After = S.Find(Id);
      Worked = StateNow(S) != State || (After && After->Notified > C->Notified);
      Trace("  heard " + std::to_string(C->Notified) + " -> " +
            std::to_string(After ? After->Notified : -1) + ", focus on " + std::to_string(S.Focus) +
            " (box " + std::to_string(Id) + ")");
      AnswerBoxes(Name, Dialog, S);
      break;
    }
    default:
      break;
    }
    if (!Worked)
      Fault(Name, Label + " is not worked by " + KeysOf(K).Keys + " (" + KeysOf(K).Effect +
                      "; it holds " + State + ")");
  }

  // The text of a field's or box's state.
  static std::string TextOf(const std::string &State) { return StateValue(State, "text"); }

  // ---- What is typed next replaces what a field shows ----------------------------

  // The keys that type Text, or nothing when it holds a character the
  // walk does not type.
  static std::optional<std::vector<std::pair<KeySym, bool>>> KeysFor(const std::string &Text) {
    std::vector<std::pair<KeySym, bool>> Keys; // a key, and whether Shift is held
    for (const char C : Text) {
      const auto U = static_cast<unsigned char>(C);
      if (std::isdigit(U) || std::islower(U))
        Keys.push_back({static_cast<KeySym>(U), false});
      else if (std::isupper(U))
        Keys.push_back({static_cast<KeySym>(std::tolower(U)), true});
      else if (C == '.')
        Keys.push_back({XK_period, false});
      else if (C == '-')
        Keys.push_back({XK_minus, false});
      else if (C == '+')
        Keys.push_back({XK_equal, true});
      else if (C == ' ')
        Keys.push_back({XK_space, false});
      else
        return std::nullopt;
    }
    return Keys;
  }

  // The window test's Type of one key stays in reach beside this one.
  using zynaristest::ZynarisWindowTest::Type;
  void Type(const std::vector<std::pair<KeySym, bool>> &Keys) {
    for (const auto &[Sym, Shifted] : Keys)
      if (Shifted)
        Press(Sym, {XK_Shift_L});
      else
        Press(Sym);
  }

  // Whether Text is one number (what a field that refuses letters shows).
  static bool IsNumber(const std::string &Text) {
    const char *Begin = Text.c_str();
    char *End = nullptr;
    std::strtod(Begin, &End);
    if (End == Begin)
      return false;
    while (*End == ' ')
      ++End;
    return *End == '\0';
  }

  // The field that has the keyboard (a combo box's own field), when it
  // is one that takes a typed value on one line.
  static const Control *FocusedField(const Snapshot &S) {
    const Control *F = S.Find(S.Focus);
    if (!F || F->Class != "Edit" || !F->Visible || !F->Enabled ||
        (F->Style & (0x0800 | 0x0004))) // ES_READONLY, ES_MULTILINE
      return nullptr;
    return F;
  }

  // The focused field, whose text is Shown, takes Shown typed: it must
  // hold exactly that (what it showed was selected whole, so that the
  // keys replaced it). How tells how the field got the keyboard. When the
  // keys joined the old text, the field is given its text back.
  void TypeOverFocusedField(const std::string &Name, const std::string &How, Snapshot &S) {
    const Control *F = FocusedField(S);
    if (!F)
      return;
    const uint32_t Field = F->Id;
    const std::string Shown = TextOf(F->State);
    const std::string Label = "the field " + std::to_string(F->CtrlId) + " \"" + Shown + "\"";
    const std::string Before = F->State;
    const auto Keys = KeysFor(Shown);
    if (Shown.empty() || !Keys)
      return;
    Type(*Keys);
    S = Look();
    const Control *After = S.Find(Field);
    const std::string Now = After ? TextOf(After->State) : "(gone)";
    if (Now == Shown)
      return;
    Fault(Name, How + ", \"" + Shown + "\" typed into " + Label + " gave \"" + Now +
                    "\" (before the keys: " + Before + ")");
    // Its own text again, so that the walk goes on with the value it had.
    Press(XK_Home);
    Press(XK_End, {XK_Shift_L});
    Type(*Keys);
    S = Look();
  }

  // The field of Key (focused, its text a number) is given letters and
  // left by Tab: it refuses them with a box, which is answered by Enter
  // (every other field: refused twice in a row, the boxes answered by
  // Enter and by Space). Then the field has the keyboard again with the
  // value it shows again selected whole: a value typed now is what it
  // holds. A field that takes the letters is given its text back.
  void CheckAfterRefusal(const std::string &Name, const std::string &Key,
                         const std::string &Label, uint32_t Dialog, Snapshot &S) {
    const Control *F = FocusedField(S);
    const Control *H = S.Holding();
    if (!F || !H || KeyOf(S, *H) != Key)
      return;
    const std::string Shown = TextOf(F->State);
    const auto Keys = KeysFor(Shown);
    if (!IsNumber(Shown) || !Keys)
      return;
    const bool Twice = Refusals++ % 2 == 1;
    if (!RefuseLetters(Name, Key, Label, Dialog, S, *Keys, XK_Return))
      return;
    if (Twice &&
        !RefuseLetters(Name, Key, Label + " (refused again, answered by Space)", Dialog, S,
                       *Keys, XK_space))
      return;
    TypeOverFocusedField(Name,
                         Twice ? "after two boxes that refused \"qq\" were answered"
                               : "after the box that refused \"qq\" was answered",
                         S);
  }

  // One refusal of CheckAfterRefusal, its box answered by Answer: whether
  // the field has the keyboard back after it.
  bool RefuseLetters(const std::string &Name, const std::string &Key, const std::string &Label,
                     uint32_t Dialog, Snapshot &S, const std::vector<std::pair<KeySym, bool>> &Keys,
                     KeySym Answer) {
    Press(XK_Home);
    Press(XK_End, {XK_Shift_L});
    Press(XK_q);
    Press(XK_q);
    Press(XK_Tab);
    S = Look();
    const TopWindow *T = S.Top(S.Active);
    if (!T || !IsBox(*T)) {
      // Letters taken: the field's text is put back.
      if (S.Shown(Dialog) && TabTo(Key, 0, S, false) == Reach::Reached) {
        Press(XK_Home);
        Press(XK_End, {XK_Shift_L});
        Type(Keys);
        S = Look();
      }
      AnswerBoxes(Name, Dialog, S);
      return false;
    }
    const uint32_t Box = T->Id;
    std::string Said;
    for (const Control &C : S.Controls)
      if (C.Class == "Static" && !C.Text.empty())
        Said += " " + C.Text;
    Boxes.push_back(Name + ": \"" + T->Caption + "\"" + Said);
    Press(Answer);
    S = Look();
    if (S.Shown(Box)) {
      if (Answer == XK_space)
        Fault(Name, "the box that refused \"qq\" in " + Label + " stays up after Space");
      AnswerBoxes(Name, Dialog, S);
      return false;
    }
    const Control *Back = S.Holding();
    if (S.Active != Dialog || !Back || KeyOf(S, *Back) != Key) {
      Fault(Name, "after the box that refused \"qq\" in " + Label +
                      " was answered, the focus is not back in it");
      AnswerBoxes(Name, Dialog, S);
      return false;
    }
    return true;
  }

  // A field the walk reached by Tab has its whole text selected; Alt
  // pressed alone changes nothing in it.
  void CheckSelection(const std::string &Name, const std::string &Label, uint32_t Dialog,
                      Snapshot &S, const std::function<std::string(const Snapshot &)> &StateNow) {
    if (!ReachedByTab)
      return;
    const std::string State = StateNow(S);
    const std::string Whole = "0," + std::to_string(TextOf(State).size());
    if (StateValue(State, "sel") != Whole) {
      Fault(Name, Label + " reached by Tab has not its whole text selected (" + State + ")");
      return;
    }
    Press(XK_Alt_L);
    S = Look();
    AnswerBoxes(Name, Dialog, S);
    if (StateNow(S) != State)
      Fault(Name, "Alt alone changed " + Label + " (" + State + " -> " + StateNow(S) + ")");
  }

  // A multi-line field: its whole text selected when Tab reached it; a
  // digit at the end of the text, a new line with a digit, Up and a digit:
  // that digit lands on the line above (the last line keeps its one
  // digit). Each taken back by BackSpace. Whether it worked.
  bool WorkMultiLineField(const std::string &Name, const std::string &Label, uint32_t Dialog,
                          Snapshot &S,
                          const std::function<std::string(const Snapshot &)> &StateNow) {
    CheckSelection(Name, Label, Dialog, S, StateNow);
    const std::string Before = TextOf(StateNow(S));
    Press(XK_End, {XK_Control_L});
    Press(XK_1);
    Press(XK_Return);
    Press(XK_2);
    S = Look();
    const std::string Typed = TextOf(StateNow(S));
    // The probe shows a line's end as two spaces.
    const bool Took = Typed == Before + "1  2";
    Press(XK_Up);
    Press(XK_3);
    S = Look();
    const std::string AfterUp = TextOf(StateNow(S));
    const bool ByLines = Took && AfterUp != Typed && AfterUp.size() > 3 &&
                         AfterUp.compare(AfterUp.size() - 3, 3, "  2") == 0;
    if (Took && !ByLines)
      Fault(Name, "Up in " + Label + " did not go to the line above: the digit typed after it " +
                      "gave \"" + AfterUp + "\"");
    Press(XK_BackSpace);
    Press(XK_End, {XK_Control_L});
    for (int I = 0; I < 3; ++I)
      Press(XK_BackSpace);
    S = Look();
    AnswerBoxes(Name, Dialog, S);
    if (TextOf(StateNow(S)) != Before)
      Fault(Name, Label + " does not take back what was typed by BackSpace (\"" + Before +
                      "\" became \"" + TextOf(StateNow(S)) + "\")");
    return Took && ByLines;
  }

  // A spinner worked from the field it steps (the field before it among
  // its siblings): Up changes the field's text, Down takes it back.
  void WorkSpinner(const std::string &Name, const std::string &Key, const std::string &Label,
                   uint32_t Dialog, Snapshot &S) {
    const Control *Spinner = nullptr;
    const Control *Field = nullptr;
    for (const Control &C : S.Controls) {
      if (KeyOf(S, C) == Key) {
        Spinner = &C;
        break;
      }
      if (C.Class == "Edit" && Spinner == nullptr)
        Field = &C;
    }
    if (!Spinner || !Field || Field->Parent != Spinner->Parent) {
      Fault(Name, Label + " has no field before it");
      return;
    }
    const std::string FieldKey = KeyOf(S, *Field);
    const std::string FieldName = "text field " + std::to_string(Field->CtrlId);
    const std::string Before = TextOf(Field->State);
    Trace(" work " + Label + " from " + FieldName);
    const Reach Reaching = TabTo(FieldKey, 0, S, false);
    if (Reaching == Reach::Gone) {
      // Its field is disabled: the spinner steps nothing either.
      Trace("  its field is disabled");
      return;
    }
    if (Reaching != Reach::Reached) {
      Fault(Name, Label + ": its " + FieldName + " is not reached by Tab");
      return;
    }
    auto Now = [&]() -> std::string {
      for (const Control &C : S.Controls)
        if (KeyOf(S, C) == FieldKey)
          return TextOf(C.State);
      return "";
    };
    // Up, or Down where the field is at its top; the other key takes the
    // step back.
    // A box the dialog answers the step with (no value to step from) shows
    // the step arrived, as it does for a click.
    const size_t BoxesBefore = Boxes.size();
    Press(XK_Up);
    S = Look();
    AnswerBoxes(Name, Dialog, S);
    bool Up = Now() != Before || Boxes.size() > BoxesBefore;
    if (Up) {
      Press(XK_Down);
    } else {
      Press(XK_Down);
      S = Look();
      AnswerBoxes(Name, Dialog, S);
      Up = Now() != Before || Boxes.size() > BoxesBefore;
      Press(XK_Up);
    }
    S = Look();
    AnswerBoxes(Name, Dialog, S);
    if (!Up)
      Fault(Name, Label + " is not worked by " + KeysOf(Kind::Spinner).Keys + " (" +
                      KeysOf(Kind::Spinner).Effect + ")");
  }

  // Closes a dialog: Escape, then the title bar's close; a fault when it
  // stays up.
  void CloseDialog(const std::string &Name, uint32_t Dialog) {
    Snapshot S = Look();
    AnswerBoxes(Name, Dialog, S);
    if (!S.Shown(Dialog))
      return;
    Press(XK_Escape);
    S = Look();
    AnswerBoxes(Name, Dialog, S);
    if (!S.Shown(Dialog))
      return;
    const std::string Caption = S.Top(Dialog) ? S.Top(Dialog)->Caption : "";
    if (::Window W = WindowTitled(Peer, Caption))
      SendClose(Peer, W);
    S = Look();
    AnswerBoxes(Name, Dialog, S);
    if (S.Shown(Dialog))
      Fault(Name, "the dialog would not close");
  }

  // Opens Row's dialog: its menu letters, or its macro command; whether a
  // new dialog became the active window.
  bool OpenRow(const DialogRow &Row) {
    Snapshot Before = Look();
    if (Before.Active != MainWindowId) {
      AnswerBoxes(Row.Name, MainWindowId, Before);
    }
    if (!Row.Macro.empty())
      Ask("macro " + Row.Macro);
    else {
      bool First = true;
      for (KeySym Letter : Row.Letters) {
        if (First)
          Press(Letter, {XK_Alt_L});
        else
          Press(Letter);
        First = false;
        // Each letter once the one before has been taken (a menu opened).
        Settle();
      }
    }
    if (Row.ClickInPlot) {
      // Up and to the left in the plot, clear of the dialog that opens
      // over the middle of the window. The window at rest, whatever the
      // rows walked before made of the plot's colours (blanking, a data
      // label, a text placed there by this row's first opening).
      if (const std::optional<gdi::Surface> Window = RestingPicture(Main))
        Click(Main, Window->Width() / 4, Window->Height() / 4);
    }
    for (int Try = 0; Try < 12; ++Try) {
      Snapshot S = Look();
      if (S.Active && S.Active != MainWindowId && S.Shown(S.Active)) {
        const TopWindow *T = S.Top(S.Active);
        if (T && T->Class != "#32768" && !IsBox(*T))
          return true;
        if (T && IsBox(*T)) {
          // A box on the way (a note before the dialog opens).
          AnswerBoxes(Row.Name, MainWindowId, S);
          continue;
        }
      }
    }
    // A menu item that opened nothing (a disabled one leaves its menu up).
    for (int Try = 0; Try < 4; ++Try)
      Press(XK_Escape);
    return false;
  }

  // Runs macro commands in the engine (the data a group of dialogs needs)
  // and waits until the engine is idle again.
  void Setup(const std::string &Command) {
    if (!PlotSeen) {
      ASSERT_TRUE(PlotShown().has_value()) << "the plot did not show";
      PlotSeen = true;
    }
    const std::filesystem::path File = Probe / ("setup" + std::to_string(Asked) + ".mcr");
    std::ofstream(File) << "#!MC 750\n" << Command << "\n";
    ASSERT_TRUE(Ask("macrofile " + File.string()).has_value()) << Command;
    std::optional<std::string> Reply = Ask("describe", 60000ms);
    ASSERT_TRUE(Reply.has_value()) << "no answer after " << Command;
    const Snapshot S = ParseSnapshot(*Reply);
    std::string Said;
    for (const Control &C : S.Controls)
      if (C.Class == "Static")
        Said += " " + C.Text;
    ASSERT_EQ(S.Caption(), "Zynaris") << Command << ":" << Said;
  }

  // ---- The panes of the main window ----------------------------------------------

  // Whether the window Id is Within or inside it.
  static bool Inside(const Snapshot &S, uint32_t Id, uint32_t Within) {
    for (const Control *C = S.Find(Id); C; C = S.Find(C->Parent))
      if (C->Id == Within || C->Parent == Within)
        return true;
    return false;
  }

  // Walks a pane of the main window (the bar that holds Row's control) by the pane
  // keys: F6 from the main window takes the focus into it, Tab goes round
  // it and reaches every control a mouse works there, Down and Up go
  // between its controls, each control is worked by its kind's keys (a
  // check box twice, to leave it as it was; a push button by Space, by
  // Enter where Space showed nothing, and what it opens closed by Escape,
  // after which F6 comes back to it), Escape gives the focus back to the
  // main window, and F6 and Shift+F6 go in and out.
  void WalkPane(const PaneRow &Row) {
    const std::string &Name = Row.Name;
    Walking = Name;
    Snapshot S = Look();
    AnswerBoxes(Name, MainWindowId, S);
    // The bar: a dialog of the main window's own that holds the row's
    // control.
    const Control *BarControl = nullptr;
    for (const Control &C : S.Controls)
      if (C.CtrlId == Row.HoldsId && C.Class != "#32770")
        for (const Control *P = S.Find(C.Parent); P; P = S.Find(P->Parent))
          if (P->Class == "#32770" && P->Parent == MainWindowId)
            BarControl = P;
    if (!BarControl || !BarControl->Visible) {
      Fault(Name, "the main window shows no bar that holds control " + std::to_string(Row.HoldsId));
      return;
    }
    const uint32_t Bar = BarControl->Id;
    auto InPane = [&](const Snapshot &Now) {
      const Control *F = Now.Holding();
      return F && F->Id != Bar && Inside(Now, F->Id, Bar);
    };
    auto FocusName = [&](const Snapshot &Now) -> std::string {
      const Control *F = Now.Holding();
      if (!F)
        return Now.Focus == MainWindowId ? "the main window"
               : Now.Focus == 0          ? "no window"
                                         : "a window outside the main window";
      return F->Class + " " + std::to_string(F->CtrlId) + " \"" + F->Text + "\"";
    };
    if (InPane(S)) {
      Press(XK_Escape);
      S = Look();
    }
    Press(XK_F6);
    S = Look();
    if (!InPane(S)) {
      Fault(Name, "F6 from the main window did not take the focus into it (it is on " +
                      FocusName(S) + ")");
      return;
    }
    Trace("pane " + Name + ": F6 to " + FocusName(S));
    // The controls to reach, and one round of Tab through the pane.
    std::map<std::string, std::string> Names;
    std::map<std::string, Kind> Kinds;
    std::vector<std::string> Keys;
    for (const Control *C : Workable(S)) {
      if (!Inside(S, C->Id, Bar))
        continue;
      bool Picture = false;
      for (const PanePicture &P : PanePictures)
        Picture = Picture || (C->CtrlId >= P.First && C->CtrlId <= P.Last);
      if (Picture)
        continue;
      const std::string Key = KeyOf(S, *C);
      const Kind K = KindOf(*C, S);
      if (K == Kind::Unknown) {
        Fault(Name, "a control of a kind the walk does not know: " + C->Class + " " +
                        std::to_string(C->CtrlId) + " \"" + C->Text + "\"");
        continue;
      }
      Keys.push_back(Key);
      Kinds[Key] = K;
      Names[Key] =
          std::string(KeysOf(K).Name) + " " + std::to_string(C->CtrlId) + " \"" + C->Text + "\"";
    }
    std::vector<std::string> Order;
    std::set<std::string> Reached;
    const int Round = static_cast<int>(Keys.size()) + 3;
    for (int I = 0; I < Round; ++I) {
      if (!InPane(S)) {
        Fault(Name, "Tab took the focus out of it (to " + FocusName(S) + ")");
        return;
      }
      const Control *F = S.Holding();
      const std::string Key = KeyOf(S, *F);
      if (std::find(Order.begin(), Order.end(), Key) != Order.end())
        break;
      Order.push_back(Key);
      Reached.insert(Key);
      if (KindOf(*F, S) == Kind::Radio)
        for (const Control *G : RadioGroup(S, *F))
          Reached.insert(KeyOf(S, *G));
      Press(XK_Tab);
      S = Look();
      Trace("  focus " + FocusName(S));
    }
    for (const std::string &Key : Keys)
      if (!Reached.count(Key))
        Fault(Name, Names[Key] + " is not reached by Tab");
    // Tab round the pane: the focus goes to the control Key; whether it
    // got there.
    auto TabToInPane = [&](const std::string &Key) {
      for (int I = 0; I <= Round; ++I) {
        if (!InPane(S))
          return false;
        if (KeyOf(S, *S.Holding()) == Key)
          return true;
        Press(XK_Tab);
        S = Look();
      }
      return false;
    };
    // The arrows between its controls, from a control that leaves them to
    // the pane (a check box or a push button).
    for (const std::string &Key : Order) {
      if (!Kinds.count(Key) || (Kinds[Key] != Kind::CheckBox && Kinds[Key] != Kind::PushButton))
        continue;
      if (!TabToInPane(Key))
        break;
      Press(XK_Down);
      S = Look();
      const bool Moved = InPane(S) && KeyOf(S, *S.Holding()) != Key;
      if (!Moved)
        Fault(Name, "Down on " + Names[Key] +
                        " did not go to another of its controls (the focus is on " + FocusName(S) +
                        ")");
      Press(XK_Up);
      S = Look();
      if (Moved && !(InPane(S) && KeyOf(S, *S.Holding()) == Key))
        Fault(Name, "Up did not come back to " + Names[Key] + " after Down (the focus is on " +
                        FocusName(S) + ")");
      break;
    }
    // Each control worked by its kind's keys in the order Tab reaches
    // them; push buttons after the others, button boxes and drop-down
    // lists (which may change what the pane holds: the frame's mode) last,
    // each put back as it was.
    auto Rank = [&](const std::string &Key) {
      const Kind K = Kinds[Key];
      if (K == Kind::Combo || K == Kind::EditCombo || K == Kind::ButtonBox)
        return 2;
      return K == Kind::PushButton ? 1 : 0;
    };
    std::vector<std::string> Work;
    for (int R = 0; R < 3; ++R)
      for (const std::string &Key : Order)
        if (Kinds.count(Key) && Rank(Key) == R)
          Work.push_back(Key);
    std::string Last;
    std::set<std::string> Done;
    std::set<std::string> Deferred;
    for (size_t At = 0; At < Work.size(); ++At) {
      const std::string Key = Work[At];
      if (!InPane(S)) {
        Press(XK_F6);
        S = Look();
      }
      bool There = false;
      for (const Control *C : Workable(S))
        There = There || KeyOf(S, *C) == Key;
      if (!There) {
        // Disabled or hidden by a control worked before (Redraw, once the
        // plot is redrawn): once more after the others, which may bring it
        // back.
        if (Deferred.insert(Key).second)
          Work.push_back(Key);
        else
          Trace(" " + Names[Key] + " stays disabled or hidden after the others were worked");
        continue;
      }
      if (!TabToInPane(Key)) {
        Fault(Name, Names[Key] + " is not reached by Tab (after others were worked)");
        continue;
      }
      Last = Key;
      const Kind K = Kinds[Key];
      const std::string &Label = Names[Key];
      Trace(" work " + Label);
      auto StateNow = [&](const Snapshot &Now) -> std::string {
        for (const Control &D : Now.Controls)
          if (KeyOf(Now, D) == Key)
            return D.State;
        return "";
      };
      if (K == Kind::PushButton) {
        const Snapshot Before = S;
        const Control *C = S.Holding();
        const uint32_t Id = C->Id;
        const int Heard = C->Notified;
        bool Worked = false;
        std::vector<TopWindow> Opened;
        for (KeySym Sym : {XK_space, XK_Return}) {
          Press(Sym);
          S = Look();
          Opened = NewWindows(Before, S);
          const Control *After = S.Find(Id);
          Worked = !Opened.empty() || (After && After->Notified > Heard) || S.Help > Before.Help;
          if (Worked)
            break;
        }
        if (!Worked)
          Fault(Name, Label + " is not worked by Space or Enter (" + KeysOf(K).Effect + ")");
        for (const TopWindow &T : Opened)
          if (!IsBox(T) && T.Class != "#32768")
            CloseDialog(Name + " > " + Label, T.Id);
        S = Look();
        AnswerBoxes(Name, MainWindowId, S);
        if (!Opened.empty()) {
          // The keyboard goes where the main window puts it; F6 brings it
          // back to the pane's control that had it.
          if (!InPane(S)) {
            Press(XK_F6);
            S = Look();
          }
          if (!InPane(S) || KeyOf(S, *S.Holding()) != Key)
            Fault(Name, "F6 after what " + Label +
                            " opened did not come back to it (the focus is on " + FocusName(S) +
                            ")");
        }
        continue;
      }
      const std::string State = StateNow(S);
      if (K == Kind::CheckBox) {
        // Space twice; a window the switch opens (the variable an error
        // bar needs) is closed by Escape, and F6 comes back to it.
        const Snapshot Before = S;
        Press(XK_space);
        S = Look();
        bool Worked = StateNow(S) != State;
        const std::vector<TopWindow> Opened = NewWindows(Before, S);
        for (const TopWindow &T : Opened)
          if (!IsBox(T) && T.Class != "#32768") {
            Worked = true;
            Trace("  it opened \"" + T.Caption + "\"");
            CloseDialog(Name + " > " + Label, T.Id);
          }
        S = Look();
        AnswerBoxes(Name, MainWindowId, S);
        if (!Opened.empty() && !InPane(S)) {
          Press(XK_F6);
          S = Look();
          if (!InPane(S) || KeyOf(S, *S.Holding()) != Key)
            Fault(Name, "F6 after what " + Label +
                            " opened did not come back to it (the focus is on " + FocusName(S) +
                            ")");
        }
        if (StateNow(S) != State && InPane(S) && KeyOf(S, *S.Holding()) == Key) {
          Press(XK_space);
          S = Look();
          AnswerBoxes(Name, MainWindowId, S);
        }
        if (!Worked)
          Fault(Name, Label + " is not worked by Space (" + KeysOf(K).Effect + "; it holds " +
                          State + ")");
        else if (StateNow(S) != State)
          Fault(Name, Label + " is not taken back by Space (" + State + " -> " + StateNow(S) + ")");
        continue;
      }
      if (K == Kind::Combo || K == Kind::EditCombo) {
        // The next choice, and back: the pane keeps what it showed.
        Press(XK_Down, {XK_Alt_L});
        S = Look();
        const bool Dropped = StateNumber(StateNow(S), "dropped") == 1;
        Press(XK_Down);
        Press(XK_Return);
        S = Look();
        AnswerBoxes(Name, MainWindowId, S);
        const bool Moved = StateValue(StateNow(S), "cur") != StateValue(State, "cur");
        if (Moved && InPane(S)) {
          Press(XK_Down, {XK_Alt_L});
          Press(XK_Up);
          Press(XK_Return);
          S = Look();
          AnswerBoxes(Name, MainWindowId, S);
        }
        if (!Dropped || (!Moved && StateNumber(State, "count") > 1 &&
                         StateNumber(State, "cur") < StateNumber(State, "count") - 1))
          Fault(Name, Label + " is not worked by " + KeysOf(Kind::Combo).Keys + " (" +
                          KeysOf(Kind::Combo).Effect + "; it holds " + State + ")");
        continue;
      }
      if (K == Kind::ButtonBox) {
        // The next button pressed, then the one before it again.
        const uint32_t Id = S.Holding()->Id;
        const int Heard = S.Holding()->Notified;
        Press(XK_Right);
        Press(XK_space);
        S = Look();
        AnswerBoxes(Name, MainWindowId, S);
        const Control *After = S.Find(Id);
        const bool Worked = StateNow(S) != State || (After && After->Notified > Heard);
        if (InPane(S) && KeyOf(S, *S.Holding()) == Key) {
          Press(XK_Left);
          Press(XK_space);
          S = Look();
          AnswerBoxes(Name, MainWindowId, S);
        }
        if (!Worked)
          Fault(Name, Label + " is not worked by " + KeysOf(K).Keys + " (" + KeysOf(K).Effect +
                          "; it holds " + State + ")");
        else if (StateValue(StateNow(S), "buttons") != StateValue(State, "buttons"))
          Fault(Name, Label + " is not put back by Left, then Space (" + State + " -> " +
                          StateNow(S) + ")");
        continue;
      }
      uint32_t Main = MainWindowId;
      WorkControl(Name, Key, Label, K, Main, S, Done, 2, [] { return false; });
      AnswerBoxes(Name, MainWindowId, S);
    }
    // Out by Escape, to the main window's plot; F6 comes back to the
    // control worked last, F6 again goes out, Shift+F6 the other way.
    if (!InPane(S)) {
      Press(XK_F6);
      S = Look();
    }
    // The control that had the focus last, when the focus can go back to
    // it (Redraw is disabled once it has redrawn).
    if (InPane(S))
      Last = KeyOf(S, *S.Holding());
    bool LastThere = false;
    for (const Control *C : Workable(S))
      LastThere = LastThere || KeyOf(S, *C) == Last;
    if (!LastThere)
      Last.clear();
    Press(XK_Escape);
    S = Look();
    if (InPane(S) || !(S.Focus == MainWindowId || Inside(S, S.Focus, MainWindowId)))
      Fault(Name, "Escape did not give the focus back to the main window (it is on " +
                      FocusName(S) + ")");
    Press(XK_F6);
    S = Look();
    if (!InPane(S))
      Fault(Name, "F6 after Escape did not take the focus into it (it is on " + FocusName(S) + ")");
    else if (!Last.empty() && KeyOf(S, *S.Holding()) != Last)
      Fault(Name, "F6 after Escape did not come back to " +
                      (Names.count(Last) ? Names[Last] : Last) + " (it is on " + FocusName(S) +
                      ")");
    Press(XK_F6);
    S = Look();
    if (InPane(S))
      Fault(Name, "F6 did not take the focus out of it (it is on " + FocusName(S) + ")");
    Press(XK_F6, {XK_Shift_L});
    S = Look();
    if (!InPane(S))
      Fault(Name, "Shift+F6 did not take the focus into it (it is on " + FocusName(S) + ")");
    Press(XK_F6, {XK_Shift_L});
    S = Look();
    if (InPane(S))
      Fault(Name, "Shift+F6 did not take the focus out of it (it is on " + FocusName(S) + ")");
  }

  // Walks each row's dialog, then each pane of the main window, then
  // lists every fault found.
  void WalkAll(const std::vector<DialogRow> &Rows, const std::vector<PaneRow> &Panes = {}) {
    ASSERT_TRUE(CanMovePointer(Peer)) << "the X server offers no XTEST";
    if (!PlotSeen) {
      ASSERT_TRUE(PlotShown().has_value()) << "the plot did not show";
      PlotSeen = true;
    }
    Snapshot First = Look();
    ASSERT_NE(First.Active, 0u) << "the probe did not answer";
    MainWindowId = First.Active;
    // KEYWALK_ONLY=<part of a row's name>[|<part of another>...] walks
    // only those rows (to look into one dialog, or into what one leaves
    // behind for the next).
    const char *Only = std::getenv("KEYWALK_ONLY");
    const auto Chosen = [Only](const std::string &Name) {
      if (!Only)
        return true;
      std::istringstream Parts(Only);
      for (std::string Part; std::getline(Parts, Part, '|');)
        if (!Part.empty() && Name.find(Part) != std::string::npos)
          return true;
      return false;
    };
    for (const DialogRow &Row : Rows) {
      if (!Chosen(Row.Name))
        continue;
      Walking = Row.Name;
      if (!Row.Before.empty())
        Setup(Row.Before);
      WalkDialog(
          Row.Name, [&] { return OpenRow(Row); }, 0, Row.OpeningOnly);
      // Back to the main window with nothing else up.
      Snapshot S = Look();
      AnswerBoxes(Row.Name, MainWindowId, S);
      for (int Try = 0; Try < 5 && S.Active != MainWindowId; ++Try) {
        Press(XK_Escape);
        S = Look();
      }
    }
    for (const PaneRow &Pane : Panes)
      if (Chosen(Pane.Name))
        WalkPane(Pane);
    EXPECT_EQ(QuitByKeys(), std::optional<int>(0)) << Zynaris->Output();
    std::ostringstream Report;
    for (const std::string &F : Faults)
      Report << "  " << F << "\n";
    EXPECT_TRUE(Faults.empty()) << Faults.size() << " faults of keyboard access:\n" << Report.str();
    std::ostringstream Seen;
    for (const std::string &B : Boxes)
      Seen << "  " << B << "\n";
    std::cout << "Boxes answered on the way:\n" << Seen.str();
  }

  // Ends zynaris by Ctrl+Q, answering No to keeping the changes the walk
  // made; its exit status, or nothing when it did not end.
  std::optional<int> QuitByKeys() {
    Press(XK_q, {XK_Control_L});
    for (int Try = 0; Try < 20; ++Try) {
      if (std::optional<int> Ended = Zynaris->WaitForExit(std::chrono::seconds(1)))
        return Ended;
      if (std::optional<std::string> Reply = Ask("describe", 2000ms)) {
        const Snapshot S = ParseSnapshot(*Reply);
        const TopWindow *T = S.Top(S.Active);
        Trace("quit: active \"" + (T ? T->Caption : "") + "\"");
        if (T && IsBox(*T)) {
          // "Are you sure you want to quit?" has OK; a question about the
          // changes has No.
          bool HasNo = false;
          for (const Control &C : S.Controls)
            HasNo = HasNo || (C.Class == "Button" && C.CtrlId == 7);
          Press(HasNo ? XK_n : XK_Return);
        } else if (S.Active != MainWindowId)
          Press(XK_Escape);
        else
          Press(XK_q, {XK_Control_L});
      }
    }
    return std::nullopt;
  }

  std::filesystem::path Probe;
  // The row being walked, for a fault found outside its dialogs.
  std::string Walking;
  bool PlotSeen = false;
  long Asked = 0;
  uint32_t MainWindowId = 0;
  std::vector<std::string> Faults;
  std::vector<std::string> Boxes;
  // Fields refused letters so far (CheckAfterRefusal).
  int Refusals = 0;
  std::set<std::string> WalkedCaptions;
};

} // namespace keywalk
