// The dialog builder inside the engine, in process on the headless
// display. The executable is its own host: main starts the engine on a
// macro that loads panelo and a test add-on written in C, and runs the
// test cases from the engine's first idle moment, so every GUI_ call meets
// the engine as an add-on's would. Reports that end the process are death
// tests (forked children). Screenshots go to screenshots/ in the build
// folder (panelo-controls.png, panelo-modeless.png).
#include "addons/panelo/panelo.h"
#include "engine/addonapi/ZynAddOn.h"
#include "hosts/zynaris/ZynHost.h"
#include "platform/win/CommonControls.h"
#include "platform/win/DialogCheck.h"
#include "platform/win/TestDriver.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> &Boxes() {
  static std::vector<std::string> boxes;
  return boxes;
}

void *Module(const char *Path) {
  void *module = dlopen(Path, RTLD_NOW | RTLD_NOLOAD);
  if (!module)
    ADD_FAILURE() << Path << " is not loaded";
  return module;
}

void *Symbol(const char *Path, const char *Name) {
  void *module = Module(Path);
  void *symbol = module ? dlsym(module, Name) : nullptr;
  if (!symbol)
    ADD_FAILURE() << "no " << Name << " in " << Path;
  return symbol;
}

} // namespace

// The builder's and the engine's exports, found in the loaded modules.
#define GUI(Name) (reinterpret_cast<decltype(&::Name)>(Symbol(PANELO_MODULE, #Name)))
#define ZYN(Name) (reinterpret_cast<decltype(&::Name)>(Symbol(ENGINE_MODULE, #Name)))

extern "C" __attribute__((visibility("default"))) int QzInfoProc(int *ShowCommand, int *Argc,
                                                                 char ***Argv) {
  return host::HostInfo(ShowCommand, Argc, Argv);
}

// Engine boxes are recorded, written to standard error (where death tests
// read them) and answered OK.
extern "C" __attribute__((visibility("default"))) int QzMsgBoxProc(win::HWND, const char *Text,
                                                                   const char *, unsigned) {
  Boxes().push_back(Text);
  std::fprintf(stderr, "%s\n", Text);
  return 1;
}

namespace {

void Nothing() {}
void NoValue(const int32_t *) {}
void NoList(const int32_t *) {}
int32_t Accept(const char *) {
  return 1;
}
int InitCalls = 0;
void CountInit() {
  ++InitCalls;
}

// The window of a control of a dialog that is up, by its control id.
win::HWND Item(win::HWND Dialog, int Id) {
  return win::GetDlgItem(Dialog, Id);
}

// A control's rectangle in its dialog's client pixels.
win::RECT Place(win::HWND Control) {
  win::RECT r{};
  win::GetWindowRect(Control, &r);
  win::POINT a{r.left, r.top}, b{r.right, r.bottom};
  win::ScreenToClient(win::GetParent(Control), &a);
  win::ScreenToClient(win::GetParent(Control), &b);
  return {a.x, a.y, b.x, b.y};
}

// Launches a dialog and returns its window (the active one once it is up).
win::HWND Launch(GuiId_t Dialog) {
  GUI(GUI_DialogLaunch)(Dialog);
  win::PumpPending();
  return win::GetActiveWindow();
}

void Dismiss(GuiId_t Dialog) {
  GUI(GUI_DialogDismiss)(Dialog);
  win::PumpPending();
}

GuiId_t Modal(const char *Title, int32_t Width = 3000, int32_t Height = 1000,
              void (*Init)() = Nothing, void (*Cancel)() = Nothing) {
  return GUI(GUI_DialogCreateModal)(MAINDIALOGID, Width, Height, Title, Nothing, Nothing, Cancel,
                                    Init);
}

GuiId_t Modeless(const char *Title) {
  return GUI(GUI_DialogCreateModeless)(MAINDIALOGID, 3000, 1000, Title, Nothing, Nothing, nullptr);
}

std::string Text(win::HWND Window) {
  return win::GetWindowTextString(Window);
}

// Engine strings back into std::string, freed.
std::string Take(char *S) {
  std::string text = S ? S : "(null)";
  ZYN(ZynUtilLockOn)();
  ZYN(ZynUtilStringDealloc)(&S);
  ZYN(ZynUtilLockOff)();
  return text;
}

std::vector<int32_t> Selected(GuiId_t List, int32_t *Count) {
  int32_t *items = nullptr;
  GUI(GUI_ListGetSelectedItems)(List, &items, Count);
  std::vector<int32_t> out;
  for (int i = 0; items; ++i) {
    out.push_back(items[i]);
    if (items[i] == 0 || items[i] == -1)
      break;
  }
  GUI(GUI_ListDeallocItemList)(&items);
  return out;
}

// The engine's main window, found when the cases start.
win::HWND TheMainWindow;
win::HWND MainWindow() {
  return TheMainWindow;
}

// ---- The frame ----------------------------------------------------------------

// Asked before the first case made a dialog.
int32_t VersionAtStart = 0;
TEST(PaneloFrame, VersionIs120BeforeAnyDialog) {
  EXPECT_EQ(VersionAtStart, 120);
}

// Base font 16, equal dots per inch, 1280 x 1024: 200 horizontal units are
// 12 pixels, 200 vertical 28, 100 horizontal 7.
TEST(PaneloFrame, PlacementUnitsConvertWithTheStartUpCorrections) {
  const GuiId_t d = Modal("Units");
  GUI(GUI_ButtonAdd)(d, 200, 200, 100, 200, "B", Nothing);
  const win::HWND w = Launch(d);
  ASSERT_EQ(Text(w), "Units");
  const win::RECT r = Place(Item(w, 800));
  EXPECT_EQ(r.left, 12);
  EXPECT_EQ(r.top, 28);
  EXPECT_EQ(r.right - r.left, 7);
  EXPECT_EQ(r.bottom - r.top, 28);
  Dismiss(d);
}

// The builder's own template (the frame every built dialog starts from),
// as the check of every template finds it.
TEST(PaneloFrame, ItsTemplatesShowTheirCaptionsWhole) {
  EXPECT_EQ(win::testing::ModuleTemplateFaults("panelo"), std::vector<std::string>{});
}

// A failed check reports through the engine and ends the process; the
// first failing check of a call is the one reported.
TEST(PaneloFrameDeathTest, FailedChecksReportAndAbort) {
  const GuiId_t d = Modal("Checks");
  EXPECT_DEATH(GUI(GUI_LabelAdd)(BADDIALOGID, 0, 0, "x"),
               "GUI Assertion Failure:\n\nAssertion: VALID_GUI_ID\\(ParentDialog\\)\nProblem: "
               "Invalid parent dialog ID argument.\nUtility: GUI_LabelAdd\n");
  EXPECT_DEATH(GUI(GUI_LabelAdd)(MAINDIALOGID, 0, 0, "x"),
               "Function LabelAdd\\(\\) expected a valid dialog id, but id -1 is not valid.");
  EXPECT_DEATH(GUI(GUI_DialogLaunch)(BADDIALOGID),
               "Assertion: VALID_GUI_ID\\(DialogID\\) && DialogID != MAINDIALOGID");
  EXPECT_DEATH(
      GUI(GUI_RadioBoxAdd)(d, 0, 0, 100, 100, "a", nullptr, "c", nullptr, nullptr, NoValue),
      "Problem: Invalid toggle button label 3 argument.");
  EXPECT_DEATH(GUI(GUI_ButtonAdd)(d, -1, 0, 0, 0, nullptr, nullptr),
               "Problem: Invalid horizontal ordinate argument.\nUtility: GUI_ButtonAdd");
  EXPECT_DEATH(GUI(GUI_ScaleAdd)(d, 0, 0, 100, 100, 5, 5, 0, NoValue, nullptr),
               "Assertion: ScaleMin < ScaleMax");
  EXPECT_DEATH(
      GUI(GUI_RadioBoxAdd)(d, 0, 0, 0, 100, "a", nullptr, nullptr, nullptr, nullptr, NoValue),
      "Assertion: Width > 0\nProblem: Invalid radio box width argument.\n"
      "Utility: GUI_RadioBoxAdd");
  EXPECT_DEATH(
      GUI(GUI_ListAdd)(d, 0, 0, 100, 0, 0, nullptr),
      "Assertion: Height > 0\nProblem: Invalid list height argument.\nUtility: GUI_ListAdd");
}

// An id of the wrong kind: the report, a quit request, 0, and the call
// goes on (run in a child, whose engine is asked to quit).
TEST(PaneloFrameDeathTest, WrongKindIdsReportAskToQuitAndReturn) {
  const GuiId_t d = Modal("Kinds");
  const GuiId_t toggle = GUI(GUI_ToggleAdd)(d, 0, 0, 100, 100, "t", NoValue);
  auto countOf = [](GuiId_t Id) {
    std::fprintf(stderr, "result %d\n", int(GUI(GUI_ListGetItemCount)(Id)));
    std::fflush(stderr);
    _exit(0); // the engine is not taken down in the child
  };
  EXPECT_EXIT(countOf(toggle), ::testing::ExitedWithCode(0),
              "Function GUI_ListGetItemCount\\(\\) expected a parameter of type \"List\", but was "
              "called with a parameter of type \"Toggle\".\nresult 0");
  char hex[32];
  std::snprintf(hex, sizeof hex, "\\(0x%X\\)", unsigned(d));
  EXPECT_EXIT(countOf(d), ::testing::ExitedWithCode(0),
              std::string("Invalid object \\*\\*\\*\nFunction GUI_ListGetItemCount\\(\\) was "
                          "called with an invalid object parameter ") +
                  hex);
  EXPECT_EXIT(countOf(99999), ::testing::ExitedWithCode(0), "\\(0x1869F\\).\nresult 0");
}

// ---- Dialogs ----------------------------------------------------------------------

// Client widths of 100 and 400 pixels (1675 and 6749 units).
TEST(PaneloDialog, StandardButtonsSitInARowUnderTheControls) {
  struct Case {
    bool IsModal;
    int32_t Units;
    std::vector<int> Lefts;
    int Width;
  };
  const Case cases[] = {
      {true, 1675, {3, 35, 67}, 29}, {false, 1675, {14, 57}, 29}, {true, 6749, {}, 80}};
  for (const Case &c : cases) {
    const GuiId_t d = c.IsModal ? Modal("Row", c.Units)
                                : GUI(GUI_DialogCreateModeless)(MAINDIALOGID, c.Units, 1000, "Row",
                                                                Nothing, Nothing, nullptr);
    const win::HWND w = Launch(d);
    for (size_t i = 0; i < c.Lefts.size(); ++i)
      EXPECT_EQ(Place(Item(w, 800 + int(i))).left, c.Lefts[i]) << c.Units << " button " << i;
    const win::RECT first = Place(Item(w, 800));
    EXPECT_EQ(first.right - first.left, c.Width);
    EXPECT_EQ(Text(Item(w, 800)), c.IsModal ? "OK" : "Close");
    Dismiss(d);
  }
}

TEST(PaneloDialog, LaunchDismissAndRelaunch) {
  InitCalls = 0;
  const GuiId_t d = Modal("Again", 3000, 1000, CountInit);
  win::HWND w = Launch(d);
  ASSERT_EQ(Text(w), "Again");
  EXPECT_FALSE(win::IsWindowEnabled(MainWindow()));
  GUI(GUI_DialogLaunch)(d);
  EXPECT_EQ(InitCalls, 1) << "a dialog that is up is left alone";
  win::MoveWindow(w, 40, 50, 300, 200, true);
  Dismiss(d);
  EXPECT_EQ(GUI(GUI_DialogIsUp)(d), 0);
  EXPECT_TRUE(win::IsWindowEnabled(MainWindow()));
  Boxes().clear();
  Dismiss(d);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0], "GUI Builder API Warning: Dialog \"Again\" has already been dismissed.");
  for (int i = 0; i < 2; ++i) {
    w = Launch(d);
    win::RECT r{};
    win::GetWindowRect(w, &r);
    EXPECT_EQ(r.left, 40);
    EXPECT_EQ(r.top, 50);
    Dismiss(d);
  }
  EXPECT_EQ(InitCalls, 3);
  // Three launches made one set of standard buttons.
  w = Launch(d);
  int ok = 0, cancel = 0, help = 0;
  for (win::HWND c = win::GetWindow(w, win::GW_CHILD); c; c = win::GetWindow(c, win::GW_HWNDNEXT)) {
    ok += Text(c) == "OK";
    cancel += Text(c) == "Cancel";
    help += Text(c) == "Help";
  }
  EXPECT_EQ(ok + cancel * 10 + help * 100, 111);
  Dismiss(d);
  // Never launched: the same warning.
  Boxes().clear();
  Dismiss(Modal("Never"));
  EXPECT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(GUI(GUI_DialogIsUp)(BADDIALOGID), 0);
}

// A control added while the dialog is up gets its window at the next
// launch, with the value set meanwhile; OK stays the default button.
TEST(PaneloDialog, ControlsAddedWhileUpShowAtTheNextLaunch) {
  const GuiId_t d = Modal("Later");
  win::HWND w = Launch(d); // OK 800, Cancel 801, Help 802, outline 803
  const GuiId_t toggle = GUI(GUI_ToggleAdd)(d, 100, 100, 1000, 150, "late", NoValue);
  EXPECT_FALSE(Item(w, 804));
  GUI(GUI_ToggleSet)(toggle, 1);
  Dismiss(d);
  w = Launch(d);
  ASSERT_TRUE(Item(w, 804));
  EXPECT_EQ(win::SendMessage(Item(w, 804), win::BM_GETCHECK, 0, 0), win::BST_CHECKED);
  EXPECT_EQ(win::LOWORD(uintptr_t(win::SendMessage(w, win::DM_GETDEFID, 0, 0))), 800);
  Dismiss(d);
}

TEST(PaneloDialog, ModalWithoutCancelCallbackIsModeless) {
  const GuiId_t d = GUI(GUI_DialogCreateModal)(MAINDIALOGID, 3000, 1000, "Plain", Nothing, Nothing,
                                               nullptr, nullptr);
  const win::HWND w = Launch(d);
  EXPECT_EQ(Text(Item(w, 800)), "Close");
  EXPECT_EQ(Text(Item(w, 801)), "Help");
  EXPECT_TRUE(win::IsWindowEnabled(MainWindow()));
  Dismiss(d);
}

TEST(PaneloDialogDeathTest, ModelessLaunchWhileAModalIsUpAborts) {
  const GuiId_t modal = Modal("Up");
  const GuiId_t modeless = Modeless("Later");
  Launch(modal);
  EXPECT_DEATH(GUI(GUI_DialogLaunch)(modeless),
               "Problem: PANELO Error: Cannot launch a modeless dialog from a modal dialog");
  Dismiss(modal);
}

// Modal A and B up, A dismissed, C launched: B is disabled while C is up
// and enabled again after (dialogs taken down out of order).
TEST(PaneloDialog, ModalDialogsTakenDownOutOfOrderKeepTheEnablingRight) {
  const GuiId_t a = Modal("A"), b = Modal("B"), c = Modal("C");
  Launch(a);
  const win::HWND wb = Launch(b);
  Dismiss(a);
  Launch(c);
  EXPECT_FALSE(win::IsWindowEnabled(wb));
  Dismiss(c);
  EXPECT_TRUE(win::IsWindowEnabled(wb));
  Dismiss(b);
}

// ---- Controls ------------------------------------------------------------------------

TEST(PaneloControls, StoredValuesAndTheirWindows) {
  const GuiId_t d = Modal("Controls", 5000, 2000);
  const GuiId_t trimmed = GUI(GUI_ButtonAdd)(d, 0, 0, 900, 200, "  OK  ", Nothing); // 800
  GUI(GUI_ButtonAdd)(d, 1000, 0, 900, 200, "   ", Nothing);                         // 801
  const GuiId_t radio = GUI(GUI_RadioBoxAdd)(d, 0, 200, 900, 300, "a", "b", nullptr, nullptr,
                                             nullptr, NoValue);                          // 802, 803
  const GuiId_t frame = GUI(GUI_FrameAdd)(d, 100, 700, 1000, 300, "Group");              // 804
  GUI(GUI_VertSeparatorAdd)(d, 1200, 100, 50);                                           // 805
  const GuiId_t options = GUI(GUI_OptionMenuAdd)(d, 1500, 0, 900, 100, "a,,b", NoValue); // 806
  const GuiId_t single = GUI(GUI_ListAdd)(d, 1500, 200, 900, 400, 0, NoList);            // 807
  const GuiId_t multi = GUI(GUI_ListAdd)(d, 2500, 200, 900, 400, 1, NoList);             // 808
  const GuiId_t scale = GUI(GUI_ScaleAdd)(d, 1500, 700, 2000, 200, 0, 10000, 2, NoValue,
                                          nullptr);                           // 809
  const GuiId_t field = GUI(GUI_TextFieldAdd)(d, 3600, 0, 1000, 100, Accept); // 810
  const GuiId_t text = GUI(GUI_TextAdd)(d, 3600, 300, 1000, 500, 0, Accept);  // 811
  ASSERT_NE(trimmed, 0);

  EXPECT_EQ(GUI(GUI_RadioBoxGetToggle)(radio), 1);
  GUI(GUI_OptionMenuSet)(options, 5);
  EXPECT_EQ(GUI(GUI_OptionMenuGet)(options), 5);
  for (const char *item : {"one", "two", "three", "four"}) {
    GUI(GUI_ListAppendItem)(single, item);
    GUI(GUI_ListAppendItem)(multi, item);
  }
  int32_t count = -1;
  EXPECT_EQ(Selected(single, &count), (std::vector<int32_t>{0}));
  EXPECT_EQ(count, 0);
  const int32_t two[] = {2, 4};
  GUI(GUI_ListSetSelectedItems)(multi, two, 2);
  EXPECT_EQ(Selected(multi, &count), (std::vector<int32_t>{2, 4, 0}));
  EXPECT_EQ(count, 2);
  GUI(GUI_ListReplaceItem)(single, "nine", 9);
  GUI(GUI_ListReplaceItem)(single, nullptr, 1);
  EXPECT_EQ(Take(GUI(GUI_ListGetString)(single, 1)), "one");
  GUI(GUI_ScaleSetValue)(scale, 1234);
  GUI(GUI_TextFieldSetString)(field, "a\nb");
  EXPECT_EQ(Take(GUI(GUI_TextFieldGetString)(field)), "a\r\nb");
  GUI(GUI_TextSetString)(text, "a\nb");
  EXPECT_EQ(Take(GUI(GUI_TextGetString)(text)), "a\nb");
  GUI(GUI_TextSetMinInsertPos)(text);
  GUI(GUI_TextInsertString)(text, "1");
  GUI(GUI_TextInsertString)(text, "2");
  GUI(GUI_TextAppendString)(text, "!");
  EXPECT_EQ(Take(GUI(GUI_TextGetString)(text)), "21a\nb!");

  const win::HWND w = Launch(d);
  EXPECT_EQ(Text(Item(w, 800)), "OK");
  EXPECT_EQ(Text(Item(w, 801)), "   ");
  EXPECT_EQ(win::SendMessage(Item(w, 802), win::BM_GETCHECK, 0, 0), win::BST_CHECKED);
  GUI(GUI_RadioBoxSetToggle)(radio, 2);
  EXPECT_EQ(win::SendMessage(Item(w, 803), win::BM_GETCHECK, 0, 0), win::BST_CHECKED);
  EXPECT_EQ(GUI(GUI_RadioBoxGetToggle)(radio), 2);
  GUI(GUI_SetVisibility)(frame, 0);
  EXPECT_FALSE(win::IsWindowVisible(Item(w, 804)));
  EXPECT_TRUE(win::IsWindowVisible(Item(w, 65535)));
  EXPECT_EQ(Text(Item(w, 65535)), "Group");
  const win::RECT line = Place(Item(w, 805));
  EXPECT_EQ(line.bottom - line.top, 50);
  EXPECT_EQ(win::SendMessage(Item(w, 806), win::CB_GETCOUNT, 0, 0), 3);
  EXPECT_EQ(GUI(GUI_OptionMenuGet)(options), 0);
  EXPECT_EQ(Selected(single, &count), (std::vector<int32_t>{-1}));
  EXPECT_EQ(count, 0);
  EXPECT_GT(win::SendMessage(Item(w, 808), win::LB_GETSEL, 1, 0), 0);
  EXPECT_GT(win::SendMessage(Item(w, 808), win::LB_GETSEL, 3, 0), 0);
  EXPECT_EQ(win::SendMessage(Item(w, 808), win::LB_GETSEL, 0, 0), 0);
  EXPECT_EQ(Text(Item(w, 798)), "12.34");
  GUI(GUI_ScaleSetLimits)(scale, 0, 10000, 0);
  GUI(GUI_ScaleSetValue)(scale, 1234);
  EXPECT_EQ(Text(Item(w, 798)), "1234");
  EXPECT_EQ(Text(Item(w, 810)), "a\r\nb");
  win::testing::Driver(w).Screenshot("panelo-stored-values");
  Dismiss(d);
  EXPECT_EQ(GUI(GUI_ScaleGetValue)(scale), 1234);
}

// Scales over ranges wider than 2^31 - 1, and at the ends of an int32_t,
// paint (with their ticks) when their dialog comes up and take their keys:
// Home and End reach the ends, the arrows and the page keys stop there.
TEST(PaneloControls, ScalesAtTheLimitsOfTheirRangePaintAndTakeTheirKeys) {
  struct Range {
    int32_t Min, Max;
  };
  const Range ranges[] = {{-1100000000, 1100000000},
                          {INT32_MIN, 0},
                          {INT32_MIN, INT32_MAX},
                          {0, INT32_MAX},
                          {INT32_MAX - 1, INT32_MAX}};
  const GuiId_t d = Modal("Scales", 5000, 4000);
  std::vector<GuiId_t> scales;
  for (const Range &r : ranges)
    scales.push_back(GUI(GUI_ScaleAdd)(d, 0, 700 * int32_t(scales.size()), 4000, 200, r.Min, r.Max,
                                       0, NoValue, nullptr));
  const win::HWND w = Launch(d);
  ASSERT_TRUE(w);
  win::testing::Driver driver(w);
  EXPECT_FALSE(driver.Screenshot("panelo-scales-at-the-limits").empty());
  for (size_t i = 0; i < scales.size(); i++) {
    const Range &r = ranges[i];
    SCOPED_TRACE(std::to_string(r.Min) + " to " + std::to_string(r.Max));
    win::SetFocus(Item(w, 800 + int(i)));
    const int64_t fifth = std::max<int64_t>(1, (int64_t(r.Max) - r.Min) / 5);
    const struct {
      win::UINT Key;
      int64_t Value;
    } steps[] = {{win::VK_HOME, r.Min},  {win::VK_LEFT, r.Min},
                 {win::VK_PRIOR, r.Min}, {win::VK_NEXT, std::min<int64_t>(r.Min + fifth, r.Max)},
                 {win::VK_END, r.Max},   {win::VK_RIGHT, r.Max},
                 {win::VK_NEXT, r.Max}};
    for (const auto &step : steps) {
      driver.PressKey(step.Key);
      EXPECT_EQ(GUI(GUI_ScaleGetValue)(scales[i]), step.Value) << "key " << step.Key;
    }
  }
  Dismiss(d);
}

// A scale's label shows the value the scale holds: one beyond its range,
// set before or while the dialog is up, shows as the end it is held at, as
// after its range is changed; the value set is still what is given back
// once the dialog is down.
TEST(PaneloControls, AScalesLabelShowsTheValueItHolds) {
  const GuiId_t d = Modal("Held");
  const GuiId_t scale =
      GUI(GUI_ScaleAdd)(d, 0, 500, 2000, 200, INT32_MAX - 1, INT32_MAX, 0, NoValue, nullptr);
  GUI(GUI_ScaleSetValue)(scale, INT32_MIN);
  const win::HWND w = Launch(d);
  ASSERT_TRUE(w);
  const win::HWND label = Item(w, 798);
  EXPECT_EQ(Text(label), "2147483646");
  const struct {
    int32_t Min, Max, Set;
    const char *Shown;
  } cases[] = {{INT32_MAX - 1, INT32_MAX, INT32_MIN, "2147483646"},
               {INT32_MAX - 1, INT32_MAX, 5, "2147483646"},
               {INT32_MIN, INT32_MIN + 1, INT32_MAX, "-2147483647"},
               {INT32_MIN, INT32_MIN + 1, INT32_MIN, "-2147483648"},
               {0, 100, 50, "50"}};
  for (const auto &c : cases) {
    SCOPED_TRACE(std::to_string(c.Min) + " to " + std::to_string(c.Max) + ", " +
                 std::to_string(c.Set));
    GUI(GUI_ScaleSetLimits)(scale, c.Min, c.Max, 0);
    GUI(GUI_ScaleSetValue)(scale, c.Set);
    EXPECT_EQ(Text(label), c.Shown);
    EXPECT_EQ(std::to_string(GUI(GUI_ScaleGetValue)(scale)), c.Shown);
  }
  // Narrowed under the value it holds: the label follows the slider.
  GUI(GUI_ScaleSetLimits)(scale, 0, 10, 0);
  EXPECT_EQ(Text(label), "10");
  Dismiss(d);
  EXPECT_EQ(GUI(GUI_ScaleGetValue)(scale), 50);
}

// The mended faults: a single list's selection follows a deleted item, and
// a scale's label has no fixed room (decimals above 308 count as 308).
TEST(PaneloControls, SelectionFollowsDeletionAndLongLabelsAreWhole) {
  const GuiId_t d = Modal("Mends");
  const GuiId_t single = GUI(GUI_ListAdd)(d, 0, 0, 900, 400, 0, NoList);
  for (const char *item : {"one", "two", "three"})
    GUI(GUI_ListAppendItem)(single, item);
  GUI(GUI_ListSetSelectedItem)(single, 3);
  GUI(GUI_ListDeleteItemAtPos)(single, 1);
  int32_t count = 0;
  EXPECT_EQ(Selected(single, &count), (std::vector<int32_t>{2, 0}));
  const GuiId_t scale = GUI(GUI_ScaleAdd)(d, 0, 500, 2000, 200, 0, 10000, 400, NoValue, nullptr);
  GUI(GUI_ScaleSetValue)(scale, 1234);
  const win::HWND w = Launch(d);
  const std::string label = Text(Item(w, 798));
  EXPECT_EQ(label.size(), 310u);
  EXPECT_EQ(label.substr(label.size() - 4), "1234");
  EXPECT_EQ(label.substr(0, 4), "0.00");
  Dismiss(d);
}

// What a text field's callback was called with.
std::vector<std::string> &FieldCalls() {
  static std::vector<std::string> calls;
  return calls;
}
int32_t RecordField(const char *Text) {
  FieldCalls().push_back(Text);
  return 1;
}

// A text field the user leaves as it was commits nothing: the number an
// add-on wrote into it stays the add-on's, to its last digit, however often
// the user passes through; what the user types is committed once.
TEST(PaneloControls, AFieldLeftAsItWasCommitsNothing) {
  FieldCalls().clear();
  const GuiId_t d = Modal("Numbers");
  const GuiId_t field = GUI(GUI_TextFieldAdd)(d, 0, 0, 2000, 100, RecordField); // 800
  GUI(GUI_TextFieldAdd)(d, 0, 300, 2000, 100, Accept);                          // 801
  GUI(GUI_TextFieldSetString)(field, "4500546.83");
  const win::HWND w = Launch(d);
  win::testing::Driver user(w);
  for (int pass = 0; pass < 2; pass++) {
    win::SetFocus(Item(w, 800));
    win::PumpPending();
    user.PressKey(win::VK_TAB);
    user.Click(801);
  }
  EXPECT_EQ(FieldCalls(), std::vector<std::string>{});
  user.Type(800, "4500546.83");
  user.PressKey(win::VK_TAB);
  win::SetFocus(Item(w, 800));
  win::PumpPending();
  user.PressKey(win::VK_TAB);
  EXPECT_EQ(FieldCalls(), std::vector<std::string>{"4500546.83"});
  Dismiss(d);
}

// ---- End to end ------------------------------------------------------------------------

std::string ReadLog() {
  std::ifstream in(std::getenv("PANELO_TEST_LOG"));
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A click on row Index of a list box, with Ctrl held when asked.
void ClickRow(win::HWND List, int Index, bool Ctrl) {
  win::RECT row{};
  win::SendMessage(List, win::LB_GETITEMRECT, win::WPARAM(Index),
                   reinterpret_cast<win::LPARAM>(&row));
  win::testing::MouseKeys keys;
  keys.Ctrl = Ctrl;
  win::testing::Driver(List).MouseClick((row.left + row.right) / 2, (row.top + row.bottom) / 2,
                                        keys);
}

// The C add-on's macro command launches a modal dialog with every control
// kind; the user works each control and the add-on's log shows the values.
TEST(PaneloEndToEnd, AnAddOnInCBuildsADialogAndItsCallbacksSeeEveryValue) {
  fs::remove(std::getenv("PANELO_TEST_LOG"));
  ZYN(ZynUtilLockOn)();
  const bool ran =
      ZYN(ZynUtilMacroExecuteCommand)("$!ADDONCOMMAND ADDONID = 'PaneloTest' COMMAND = 'launch'");
  ZYN(ZynUtilLockOff)();
  ASSERT_TRUE(ran);
  win::PumpPending();
  const win::HWND w = win::GetActiveWindow();
  ASSERT_EQ(Text(w), "Panelo controls");
  EXPECT_FALSE(win::IsWindowEnabled(MainWindow()));
  win::testing::Driver user(w);
  user.Click(802);          // the toggle
  user.Click(806);          // radio toggle 3
  user.SelectEntry(808, 1); // the second option
  user.SelectEntry(809, 1); // the single list's second item
  ClickRow(Item(w, 810), 0, false);
  ClickRow(Item(w, 810), 2, true);
  // The slider's thumb (position 40 of 0..100) dragged to the right.
  const win::HWND slider = Item(w, 813);
  win::RECT track{};
  win::GetClientRect(slider, &track);
  const int thumb = 4 + 40 * (track.right - 8 - 10) / 100 + 5, middle = track.bottom / 2;
  win::testing::Driver(slider).MouseMove(thumb, middle);
  win::testing::Driver(slider).MouseDragPath(thumb, middle, thumb + 30, middle, 2);
  user.Type(801, "");
  user.PressKey(win::VK_TAB); // an empty text is rejected
  EXPECT_TRUE(user.Focused(801));
  EXPECT_EQ(user.Text(801), "start");
  const auto selection = win::SendMessage(Item(w, 801), win::EM_GETSEL, 0, 0);
  EXPECT_EQ(win::LOWORD(uintptr_t(selection)), 0);
  EXPECT_EQ(win::HIWORD(uintptr_t(selection)), 5);
  user.PressF1();
  user.Type(814, "line");
  user.PressKey(win::VK_RETURN); // a new line, not OK
  EXPECT_TRUE(win::IsWindow(w));
  user.Screenshot("panelo-controls");
  user.Type(801, "hello");
  user.PressKey(win::VK_RETURN); // OK: the modal one goes, a modeless one comes
  win::PumpPending();
  EXPECT_FALSE(win::IsWindow(w));
  EXPECT_TRUE(win::IsWindowEnabled(MainWindow()));
  const win::HWND modeless = win::GetActiveWindow();
  ASSERT_EQ(Text(modeless), "Panelo modeless");
  win::testing::Driver(modeless).Screenshot("panelo-modeless");
  win::testing::Driver(modeless).Click(800);
  EXPECT_FALSE(win::IsWindow(modeless));
  // The field left as it was commits nothing when the user clicks
  // elsewhere; the slider reports the drag, then the change; the rejected
  // empty text changes nothing, and the text it puts back is no entry.
  EXPECT_EQ(ReadLog(), "init 0\ntoggle 1\nradio 3\noption 2\nsingle 0\nitems 2,0\n"
                       "multi 0\nitems 1,0\nmulti 0\nitems 1,3,0\ndrag 52\ndrag 63\n"
                       "scale 63\nscale 63\nfield '' 0\nhelp 0\ntext 'line' 1\n"
                       "text 'line\n' 1\nfield 'hello' 1\nok 0\nclose 0\n");
}

} // namespace

// The engine runs the test cases at its first idle moment with the main
// window up, then leaves through File > Exit.
int main(int Argc, char **Argv) {
  ::testing::InitGoogleTest(&Argc, Argv);
  GTEST_FLAG_SET(death_test_style, "fast");
  const char *tmp = std::getenv("TMPDIR");
  const fs::path root = fs::path(tmp ? tmp : "/tmp") / "panelo";
  fs::create_directories(root);
  std::ofstream(root / "load.mcr")
      << "#!MC 750\n$!LOADADDON \"panelo\"\n$!LOADADDON \"" << TEST_ADDON << "\"\n";
  setenv("PANELO_TEST_LOG", (root / "addon.log").c_str(), 1);
  fs::current_path(root);
  setenv("PLATFORM_DISPLAY", "headless", 1);
  int result = 1;
  bool ran = false;
  const int idle = win::AddIdleHandler([&] {
    win::HWND active = win::GetActiveWindow();
    if (ran || !active || win::GetWindowTextString(active) != "Zynaris" ||
        !win::IsWindowVisible(active))
      return;
    ran = true;
    TheMainWindow = active;
    VersionAtStart = GUI(GUI_GetVersion)();
    result = RUN_ALL_TESTS();
    win::testing::Driver(active).ChooseMenuCommand(3176);
  });
  static char program[] = "zynaris", macro[] = "load.mcr", play[] = "-p";
  static char *argv[] = {program, play, macro, nullptr};
  host::SetHostCommandLine(3, argv, win::SW_SHOWNORMAL);
  const int status = host::RunEngineHost(ENGINE_MODULE);
  win::RemoveIdleHandler(idle);
  if (!ran) {
    std::fprintf(stderr, "the engine's main window did not come up (status %d)\n", status);
    return 1;
  }
  return result != 0 || status != 0 ? 1 : 0;
}
