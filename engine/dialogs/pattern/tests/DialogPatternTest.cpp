// A small panel built on the pattern, with a controller as the dialog
// families write them, launched through the registry in each mode.
#include "DialogFixture.h"

#include "engine/data/Lock.h"
#include "engine/dialogs/pattern/DialogPattern.h"
#include "engine/graphics/ScreenDriver.h"
#include "engine/gui/EngineApp.h"
#include "engine/gui/FrameworkResources.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/gui/StateChange.h"
#include "engine/gui/ValueEntry.h"
#include "engine/gui/WorkArea.h"
#include "platform/gdi/Gdi.h"

namespace {

constexpr int PanelTemplate = 9001;
constexpr int ValueField = 101;
constexpr int DrawArea = 102;
// The panel's own codes must differ from the shared ones 0, 5, 15 and 20, which reach the same
// controller.
constexpr int32_t ValueCommit = 3001;
constexpr int32_t AreaResize = 3002;
constexpr int32_t AreaPaint = 3003;

// The rows are handed straight to the dialog's constructor, so the real table is not consulted,
// although it has a number 60 too. They stand at namespace scope because a reference template
// argument needs an object with static storage.
constexpr DialogTableRow_s PanelRow{60,           "CQZTestPanel",      PanelTemplate,
                                    "Test Panel", DialogMode_Modeless, 0};
constexpr DialogTableRow_s LockedRow{
    61, "CQZTestLocked", PanelTemplate, "Test Locked", DialogMode_ModelessLocked, 0};
// No template 9999 exists: its window cannot be made. Number 11 is a
// sheet's page, which never has a row of the dialog table.
constexpr DialogTableRow_s BrokenRow{
    11, "CQZTestBroken", 9999, "Test Broken", DialogMode_ModelessLocked, 0};

// Accepts 1 to 100; the Enter test types 500 to be refused by this range.
const InputSpec ValueSpec{InputKind_Long, 1, 100, 1, nullptr};

// The controller's state, as a family module keeps it.
int32_t Value = 5;
// Written through the pointers in the event table, not by the controller.
int32_t AreaWidth = 0, AreaHeight = 0;
// Every code the panel controllers receive, in order of arrival; the tests compare whole
// sequences.
std::vector<int32_t> Events;
int ListenerCalls = 0;

void PanelListener(StateChange_e, ArbParam_t) {
  ListenerCalls++;
}

// One inner vector per mouse event, holding the callback's arguments in their order.
std::vector<std::vector<int32_t>> AreaMouse;
void AreaMouseCallback(int32_t X, int32_t Y, int32_t Button, int32_t Event, Boolean_t Shift,
                       Boolean_t Alt, Boolean_t Ctrl) {
  AreaMouse.push_back({X, Y, Button, Event, Shift, Alt, Ctrl});
}

// One controller for the three test dialogs: they differ only in number.
template <const DialogTableRow_s &Row>
void PanelCallback(int32_t Event) {
  // A last part of 0 names the dialog itself; the control's number in the same place names its
  // text field.
  const ControlId_t id = MakeControlId(static_cast<uint32_t>(Row.Number), 0, 0);
  const ControlId_t field = MakeControlId(static_cast<uint32_t>(Row.Number), 0, ValueField);
  // Recorded before the switch, so that codes without a case of their own, such as AreaPaint, are
  // logged too.
  Events.push_back(Event);
  switch (Event) {
  case DialogEvent_Init:
    // Tests the mode in the row, not the mode of the launch: PanelRow starts its listener even
    // when a test launches it locked, and LockedRow never does.
    if (Row.Mode == DialogMode_Modeless)
      AddStateChangeListener(PanelListener);
    DlgTextFieldSetValue(field, &ValueSpec, Value, nullptr);
    break;
  case ValueCommit: {
    // Only a result of 0 stores the typed number. Refused text such as "12x" leaves Value as it
    // was.
    int32_t typed = Value;
    if (DlgTextFieldGetInt(field, &typed, &ValueSpec, true) == 0)
      Value = typed;
    break;
  }
  case DialogEvent_OK:
  case DialogEvent_Cancel:
  case DialogEvent_Close:
    // The listener goes before the dialog, so a broadcast during the drop would no longer be
    // counted.
    RemoveStateChangeListener(PanelListener);
    DlgDrop(id);
    break;
  default:
    break;
  }
}

template <const DialogTableRow_s &Row>
class CQZTestDialog : public CQZPatternDialog {
public:
  // LaunchPatternDialog makes the class from a parent window for mode 0 and from a mode otherwise.
  // Both constructors are therefore needed, and each argument converts to a DialogStart_s.
  explicit CQZTestDialog(win::HWND Parent)
      : CQZPatternDialog(Row, Parent, PanelCallback<Row>, Table()) {}
  explicit CQZTestDialog(DialogMode_e Mode)
      : CQZPatternDialog(Row, Mode, PanelCallback<Row>, Table()) {}

protected:
  // Binding stops at the first control that fails, and the result is then false.
  Boolean_t SubclassControls() override {
    return m_value.SubclassDlgItem(ValueField, m_hWnd) && m_area.SubclassDlgItem(DrawArea, m_hWnd);
  }

private:
  // Static because it runs while the base class is being constructed, before this object's own
  // members exist. The size pointers it hands out refer to namespace variables, which outlive
  // every dialog.
  static std::vector<ControlEvent_s> Table() {
    return {{ValueField, ControlEvent_s::Commit, ValueCommit},
            {DrawArea, ControlEvent_s::DrawArea, AreaResize, AreaPaint, &AreaWidth, &AreaHeight}};
  }
  CQZEdit m_value;
  CQZDrawArea m_area{AreaMouseCallback};
};

template <const DialogTableRow_s &Row>
ControlId_t Launch(DialogMode_e Mode) {
  // The id is returned whether or not the window could be made, so callers check DlgIsUp
  // themselves. Mode is passed separately and may differ from the row's.
  const ControlId_t id = MakeControlId(static_cast<uint32_t>(Row.Number), 0, 0);
  DlgLaunch(MakeControlId(MainWindowDialogNumber, 0, 0), id,
            LaunchPatternDialog<CQZTestDialog<Row>>, Mode);
  return id;
}

class DialogPatternTest : public DialogTest {
protected:
  void SetUp() override {
    DialogTest::SetUp();
    // The controller's state is shared by all tests in the program, so each one must start from
    // the same values.
    Value = 5;
    AreaWidth = AreaHeight = 0;
    Events.clear();
    ListenerCalls = 0;
    AreaMouse.clear();
    // The template below contains a control of this class, so the class must be registered before
    // a panel is created.
    RegisterDrawAreaClass();
    win::ResourceTable table;
    AddFrameworkResources(&table);
    win::DialogTemplate t;
    t.Caption = "Panel";
    t.Style = win::WS_POPUP | win::WS_CAPTION | win::WS_VISIBLE;
    t.Cx = 160;
    t.Cy = 80;
    t.Items = {
        win::DialogItem(ValueField, "Edit", "", win::WS_TABSTOP | win::WS_BORDER, 4, 4, 60, 12),
        win::DialogItem(DrawArea, "CQZDrawArea", "", 0, 70, 4, 40, 30),
        win::DialogItem(win::IDOK, "Button", "Close",
                        win::BS_DEFPUSHBUTTON | win::WS_TABSTOP | win::WS_GROUP, 4, 60, 50, 14),
        win::DialogItem(win::IDCANCEL, "Button", "Cancel", win::BS_PUSHBUTTON | win::WS_TABSTOP, 60,
                        60, 50, 14)};
    // Only 9001 is added here; BrokenRow relies on 9999 staying absent.
    table.Dialogs[PanelTemplate] = t;
    win::RegisterResources("libzyn", std::move(table));
    // As the application does: modal states enable and disable the dialogs.
    StateChangeServices_s changes = InstallStateChangeServices(StateChangeServices_s{});
    // Only the end of a modal state enables the dialogs; any other code passed here disables them.
    // The hook is set in the services returned by the first call, which are then installed again
    // with it.
    changes.EnableDialogsForModalState = [](StateChange_e Code) {
      EnableAllDialogs(Code == StateChange_ModalEnd);
    };
    InstallStateChangeServices(changes);
    // The host's filter: leaving a field commits it first.
    Filter = win::AddMessageFilter([](win::MSG &M) { return FilterHostMessage(0, &M) != 0; });
  }
  // Undoes SetUp in reverse: the filter goes before the base fixture is taken down.
  void TearDown() override {
    win::RemoveMessageHook(Filter);
    DialogTest::TearDown();
  }
  static win::HWND WindowOf(ControlId_t Id) { return DlgIdToWindow(Id); }
  // The handle from AddMessageFilter, kept for the removal in TearDown.
  int Filter = 0;
};

TEST_F(DialogPatternTest, LaunchingAnOpenPanelOnlyBringsItToTheFront) {
  const ControlId_t id = Launch<PanelRow>(DialogMode_Modeless);
  ASSERT_TRUE(DlgIsUp(id));
  win::testing::Driver d(WindowOf(id));
  EXPECT_EQ(d.Text(ValueField), "5");
  // Value is still 5, so a second Init would put "5" back into the field. The "8" surviving the
  // second launch shows that the panel was not filled again.
  win::SetWindowText(d.Item(ValueField), "8"); // shown, not committed
  Launch<PanelRow>(DialogMode_Modeless);
  EXPECT_EQ(Events, (std::vector<int32_t>{DialogEvent_Init}));
  EXPECT_EQ(d.Text(ValueField), "8");
  BroadcastStateChange(StateChange_VarsCreated, 0);
  // One call for one broadcast: the second launch added no second listener.
  EXPECT_EQ(ListenerCalls, 1);
  DlgDrop(id);
}

TEST_F(DialogPatternTest, EscapeClosesAPanelAndCancelsALockedDialog) {
  struct Case {
    DialogMode_e Mode;
    int32_t Event;
  };
  // Both cases launch PanelRow, so only the launch mode differs, and it alone decides whether
  // Escape sends Close (20) or Cancel (15).
  for (const Case &c : {Case{DialogMode_Modeless, DialogEvent_Close},
                        Case{DialogMode_ModelessLocked, DialogEvent_Cancel}}) {
    SCOPED_TRACE(c.Mode);
    Events.clear();
    // Taken before the launch, so the check at the end shows that the locked case gave its lock
    // back.
    const int32_t before = LockCount;
    const ControlId_t id = Launch<PanelRow>(c.Mode);
    ASSERT_TRUE(DlgIsUp(id));
    win::testing::Driver d(WindowOf(id));
    d.Type(ValueField, "7");
    std::erase(Events, AreaPaint); // what typing repainted
    d.PressKey(win::VK_ESCAPE);
    // The field had the focus with a typed value: Escape closes without
    // reading it.
    EXPECT_EQ(Events, (std::vector<int32_t>{DialogEvent_Init, c.Event}));
    EXPECT_FALSE(DlgIdToDialog(id));
    EXPECT_EQ(LockCount, before);
  }
}

TEST_F(DialogPatternTest, EnterCommitsTheFieldThenClosesThePanelUnlessTheCommitShowedAMessage) {
  struct Case {
    const char *Typed;
    bool Closed;
    int32_t Value;
    std::vector<std::string> Boxes;
  };
  // Starting from 5, "12" is stored and the panel closes. The other two each show one box, which
  // swallows the Enter key, so the panel stays open.
  const Case cases[] = {
      {"12", true, 12, {}},
      {"12x", false, 5, {"Suffix not allowed"}},
      {"500", false, 5, {"Value Out of Range.  Value must be within the range:  1 to 100"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.Typed);
    Value = 5;
    Events.clear();
    Recorder.reset(); // one recorder at a time: it restores the handler it replaced
    Recorder = std::make_unique<MessageRecorder>();
    const ControlId_t id = Launch<PanelRow>(DialogMode_Modeless);
    win::testing::Driver d(WindowOf(id));
    d.Type(ValueField, c.Typed);
    d.PressKey(win::VK_RETURN);
    EXPECT_EQ(Value, c.Value);
    EXPECT_EQ(BoxTexts(), c.Boxes);
    // The field is committed once by the key; closing the panel afterwards must not commit it
    // again.
    EXPECT_EQ(std::count(Events.begin(), Events.end(), ValueCommit), 1);
    EXPECT_EQ(DlgIdToDialog(id) == nullptr, c.Closed);
    if (!c.Closed) {
      EXPECT_EQ(d.Text(ValueField), "5"); // restored
      // A panel left open would only be brought up by the next case's launch, with no fresh Init.
      DlgDrop(id);
    }
  }
}

TEST_F(DialogPatternTest, AClosedPanelReopensWhereItWasWithFreshValues) {
  const ControlId_t id = Launch<PanelRow>(DialogMode_Modeless);
  win::MoveWindow(WindowOf(id), 33, 44, 300, 200, true);
  win::testing::Driver(WindowOf(id)).PressKey(win::VK_ESCAPE);
  ASSERT_FALSE(DlgIdToDialog(id));
  // Changed while no panel exists, so "9" can appear only if the new dialog runs Init again. The
  // position, in contrast, has to come from the window that was closed.
  Value = 9;
  Launch<PanelRow>(DialogMode_Modeless);
  win::RECT r;
  win::GetWindowRect(WindowOf(id), &r);
  EXPECT_EQ(r.left, 33);
  EXPECT_EQ(r.top, 44);
  EXPECT_EQ(win::testing::Driver(WindowOf(id)).Text(ValueField), "9");
  EXPECT_EQ(std::count(Events.begin(), Events.end(), DialogEvent_Init), 2);
  DlgDrop(id);
}

TEST_F(DialogPatternTest, ALockedDialogDisablesTheRestUntilItClosesEvenWithABoxBetween) {
  const ControlId_t panel = Launch<PanelRow>(DialogMode_Modeless);
  // Counted with the panel already open, so the one extra lock below belongs to the locked dialog.
  const int32_t before = LockCount;
  const ControlId_t locked = Launch<LockedRow>(DialogMode_ModelessLocked);
  ASSERT_TRUE(DlgIsUp(locked));
  EXPECT_EQ(LockCount, before + 1);
  EXPECT_FALSE(win::IsWindowEnabled(WindowOf(panel)));
  EXPECT_TRUE(win::IsWindowEnabled(WindowOf(locked)));
  // The box has a modal state of its own, whose end would enable the dialogs. The panel must stay
  // disabled all the same, because the locked dialog is still up.
  ReportError("Something to read.");
  EXPECT_FALSE(win::IsWindowEnabled(WindowOf(panel)));
  EXPECT_TRUE(win::IsWindowEnabled(WindowOf(locked)));
  win::testing::Driver(WindowOf(locked)).PressKey(win::VK_ESCAPE);
  EXPECT_FALSE(DlgIdToDialog(locked));
  EXPECT_EQ(LockCount, before);
  EXPECT_TRUE(win::IsWindowEnabled(WindowOf(panel)));
  DlgDrop(panel);
}

TEST_F(DialogPatternTest, ADrawAreaReportsItsSizeAndPaintToTheDialogAndItsMouseToItsCallback) {
  const ControlId_t id = Launch<PanelRow>(DialogMode_Modeless);
  win::testing::Driver d(WindowOf(id));
  win::HWND area = d.Item(DrawArea);
  // Drops the codes from the launch, leaving just those caused by the steps below.
  Events.clear();
  // The last argument asks for no repaint, so the paint code comes from the explicit update after
  // it. The size 30 by 40 is stored; the position 100, 8 is not.
  win::MoveWindow(area, 100, 8, 30, 40, false);
  EXPECT_EQ(AreaWidth, 30);
  EXPECT_EQ(AreaHeight, 40);
  win::InvalidateRect(area, nullptr, true);
  win::UpdateWindow(area);
  EXPECT_EQ(Events, (std::vector<int32_t>{AreaResize, AreaPaint}));
  // The position is packed with x in the low 16 bits and y in the high ones: 5 + 7 * 65536 is x 5,
  // y 7. Shift is held for the press only, hence 1 and then 0 in the expected rows.
  win::SendMessage(area, win::WM_LBUTTONDOWN, win::MK_LBUTTON | win::MK_SHIFT, 5 + 7 * 65536);
  win::SendMessage(area, win::WM_LBUTTONUP, 0, 5 + 7 * 65536);
  EXPECT_EQ(AreaMouse,
            (std::vector<std::vector<int32_t>>{{5, 7, 1, Event_ButtonPress, 1, 0, 0},
                                               {5, 7, 1, Event_ButtonRelease, 0, 0, 0}}));
  DlgDrop(id);
}

// A window that cannot be made leaves no dialog object, no registry entry
// and no extra lock behind, and the user is told.
TEST_F(DialogPatternTest, ADialogWhoseWindowCannotBeMadeIsRemovedAndReported) {
  const int32_t before = LockCount;
  const ControlId_t id = Launch<BrokenRow>(DialogMode_ModelessLocked);
  EXPECT_FALSE(DialogRegistry.Window[BrokenRow.Number]);
  EXPECT_EQ(LockCount, before);
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Unable to open dialog 11."}));
  // The next launch is a fresh attempt, not a show of a window-less object.
  Launch<BrokenRow>(DialogMode_ModelessLocked);
  // The recorder keeps the first box, so two in total means that the second launch tried again and
  // failed again.
  EXPECT_EQ(BoxTexts().size(), 2u);
  EXPECT_FALSE(DlgIdToDialog(id));
}

} // namespace

namespace {

// The 3D Light-Source Color dialog's draw area (control 5178) is drawing
// target 5: a dialog only places the control.
constexpr int LightTemplate = 9003;
constexpr DialogTableRow_s LightRow{155,          "CQZTestLight",      LightTemplate,
                                    "Test Light", DialogMode_Modeless, 0};

// Init and the other codes need no work here; Close alone has to drop the dialog.
void LightCallback(int32_t Event) {
  if (Event == DialogEvent_Close)
    DlgDrop(MakeControlId(155, 0, 0));
}

class CQZTestLightDialog : public CQZPatternDialog {
public:
  // The empty event table gives the draw area no codes to send, so the controller takes no part in
  // the drawing.
  explicit CQZTestLightDialog(win::HWND Parent)
      : CQZPatternDialog(LightRow, Parent, LightCallback, {}) {}
  explicit CQZTestLightDialog(DialogMode_e Mode)
      : CQZPatternDialog(LightRow, Mode, LightCallback, {}) {}

protected:
  Boolean_t SubclassControls() override { return m_area.SubclassDlgItem(5178, m_hWnd); }
  CQZDrawArea m_area;
};

TEST_F(DialogPatternTest, ADialogsDrawAreaIsItsDrawingTargetWhileTheDialogIsUp) {
  win::ResourceTable table;
  AddFrameworkResources(&table);
  win::DialogTemplate t;
  t.Caption = "Light";
  t.Style = win::WS_POPUP | win::WS_CAPTION | win::WS_VISIBLE;
  t.Cx = 100;
  t.Cy = 60;
  t.Items = {win::DialogItem(5178, "CQZDrawArea", "", 0, 10, 10, 40, 30)};
  table.Dialogs[LightTemplate] = t;
  win::RegisterResources("libzyn", std::move(table));
  EXPECT_FALSE(SelectDrawingTarget(5, true)); // no dialog
  const ControlId_t id = MakeControlId(155, 0, 0);
  DlgLaunch(MakeControlId(MainWindowDialogNumber, 0, 0), id,
            LaunchPatternDialog<CQZTestLightDialog>, DialogMode_Modeless);
  const win::HWND area = DlgIdToWindow(MakeControlId(155, 0, 5178));
  ASSERT_TRUE(area);
  // A dialog being up is not enough: the target has to be the one that belongs to its draw area.
  EXPECT_FALSE(SelectDrawingTarget(6, true)); // another dialog's target
  ASSERT_TRUE(SelectDrawingTarget(5, true));
  EXPECT_EQ(CurrentDrawingTarget, 5);
  ASSERT_TRUE(ScreenTargets.OutputToWindow);
  // Drawing goes straight to the control's window, so the pixel can be read back without copying a
  // buffer first.
  EXPECT_FALSE(ScreenTargets.OutputToBackBuffer);
  // What the screen driver draws lands in the control.
  const win::RECT corner{0, 0, 4, 4};
  const gdi::HBRUSH red = gdi::CreateSolidBrush(gdi::RGB(255, 0, 0));
  gdi::FillRect(ScreenTargets.Window, &corner, red);
  gdi::DeleteObject(red);
  win::POINT origin{};
  const auto pixels = win::GetWindowSurface(area, &origin);
  ASSERT_TRUE(pixels);
  // The surface is addressed from origin, the control's corner within it. Offset 1, 1 lies inside
  // the 4 by 4 square just filled.
  EXPECT_EQ(pixels->Pixel(origin.x + 1, origin.y + 1), gdi::RGB(255, 0, 0));
  DlgDrop(id);
  // The target goes with the dialog, so selecting it fails again as it did before the launch.
  EXPECT_FALSE(SelectDrawingTarget(5, true));
}

} // namespace
