/*
 * Runs four modeless dialogs that create new zones from typed input: a rectangular block, a
 * circular block, a 1-D line and a pasted list of XY values. One remembered state holds the
 * values; field tables tie each control and commit code to a member of it, and showing,
 * committing, subclassing and event setup all walk those tables. A launcher first seeds the state
 * from a mouse drag, the data ranges or unit defaults, then opens the dialog, whose callback
 * handles init, close, create and field commits. On init the callback adds a state change listener
 * that refreshes or drops the dialog as the frame changes, and on close it is removed again. The
 * install function must run first, since it registers the templates, launchers, menu operations
 * and mouse handlers.
 */
#include "engine/dialogs/data/ZoneCreateDialogs.h"

#include "engine/action/ZoneActions.h"
#include "engine/base/ErrorReport.h"
#include "engine/base/HeapString.h"
#include "engine/data/DataSet.h"
#include "engine/data/ZoneCreate.h"
#include "engine/dialogs/pattern/DialogPattern.h"
#include "engine/dialogs/pattern/TemplateFrame.h"
#include "engine/frame/Redraw.h"
#include "engine/frame/Transform.h"
#include "engine/framecore/FrameCore.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/gui/CustomControls.h"
#include "engine/gui/MainMenu.h"
#include "engine/gui/MainMenuResource.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/gui/StateChange.h"
#include "engine/gui/ValueEntry.h"
#include "engine/interact/MouseModes.h"
#include "engine/macro/ValueScan.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int32_t XYNumber = 44, LineNumber = 45, CircleNumber = 46, RectNumber = 47;
// Stored for the "Auto" entry of the type list, which sits at position 0; the other positions are
// stored as they are.
constexpr int32_t AutoDataType = 255;

const InputSpec CountSpec = MacroCountSpec(1);
const InputSpec RealSpec{InputKind_Double, -1e150, 1e150, 1, nullptr, 0};

// A field of a creation dialog: its control, its commit code and the
// remembered value it shows (an integer or a real).
struct NumberField_s {
  // Exactly one of Int and Real is set, and a null Int makes the code use Real. Both point into
  // the global State, so a commit writes straight to the value that the create action later reads.
  int Control;
  int32_t Event;
  int32_t *Int;
  double *Real;
};

// Lives for the whole run, so a dialog opened again finds the counts last typed. In the
// three-element arrays index 0 is X, 1 is Y and 2 is Z.
struct ZoneCreateState_s {
  int32_t LinePoints = 100;
  double LineXMin = 0, LineXMax = 0;
  int32_t RectI = 10, RectJ = 10, RectK = 1;
  double RectMin[3] = {0, 0, 0}, RectMax[3] = {0, 0, 0};
  int32_t CircI = 10, CircJ = 25, CircK = 1;
  double CircX = 0, CircY = 0, CircRadius = 0, CircZMin = 0, CircZMax = 1;
  int32_t XYDataType = AutoDataType;
  // True only while a rectangular or circular create action runs. State changes raised by the
  // action then leave the fields and the K count alone.
  Boolean_t Creating = false;
};
ZoneCreateState_s State;
constexpr int32_t SingleType = 1; // the data type of the typed zones

// Control 0 addresses the dialog itself, any other number a control inside it.
ControlId_t C(int32_t Number, int Control = 0) {
  return MakeControlId(static_cast<uint32_t>(Number), 0, static_cast<uint32_t>(Control));
}

// Without a current frame the mode reads as Frame_Empty, so callers can compare modes with no null
// check.
FrameMode_e CurMode() {
  return CurFrame ? CurFrame->FrameMode : Frame_Empty;
}

Boolean_t HasData() {
  return CurFrame && CurFrame->DataSet;
}

// Gives 0 when the frame, its data set or the set of enabled zones is absent, so it can be called
// at any time.
int32_t NumZones() {
  return HasData() && CurFrame->DataSet->EnabledZones ? MemberCount(CurFrame->DataSet->EnabledZones)
                                                      : 0;
}

Boolean_t Refreshable(int32_t Number, Boolean_t Force) {
  return DialogToFill(C(Number), Force);
}

std::vector<NumberField_s> LineFields() {
  return {{1496, 50001, &State.LinePoints, nullptr},
          {1500, 50002, nullptr, &State.LineXMin},
          {1501, 50006, nullptr, &State.LineXMax}};
}

// Each row must agree with the control numbers in the template and with the member it stands for.
// The commit codes differ within a table because a commit is matched by code alone. Minimum fields
// are 1537, 1539 and 1541, maximum fields 1543, 1545 and 1547.
std::vector<NumberField_s> RectFields() {
  return {{1532, 50032, &State.RectI, nullptr},      {1533, 50034, &State.RectJ, nullptr},
          {1534, 50035, &State.RectK, nullptr},      {1537, 50040, nullptr, &State.RectMin[0]},
          {1539, 50045, nullptr, &State.RectMin[1]}, {1541, 50050, nullptr, &State.RectMin[2]},
          {1543, 50055, nullptr, &State.RectMax[0]}, {1545, 50060, nullptr, &State.RectMax[1]},
          {1547, 50065, nullptr, &State.RectMax[2]}};
}

std::vector<NumberField_s> CircleFields() {
  return {{1510, 50072, &State.CircI, nullptr},    {1511, 50074, &State.CircJ, nullptr},
          {1512, 50076, &State.CircK, nullptr},    {1519, 50084, nullptr, &State.CircRadius},
          {1520, 50078, nullptr, &State.CircX},    {1521, 50080, nullptr, &State.CircY},
          {1522, 50081, nullptr, &State.CircZMin}, {1523, 50082, nullptr, &State.CircZMax}};
}

void ShowField(int32_t Number, const NumberField_s &F) {
  if (F.Int)
    DlgTextFieldSetValue(C(Number, F.Control), &CountSpec, *F.Int, nullptr);
  else
    DlgTextFieldSetValue(C(Number, F.Control), &RealSpec, *F.Real, nullptr);
}

// A committed field: the reader reports a refused value and shows the
// stored one again.
Boolean_t CommitField(int32_t Number, const std::vector<NumberField_s> &Fields, int32_t Event) {
  // Stops at the first field with this code. A code that belongs to no field changes nothing and
  // gives false, so the callbacks can pass on any event they do not handle themselves.
  for (const NumberField_s &f : Fields) {
    if (f.Event != Event)
      continue;
    if (f.Int)
      DlgTextFieldGetInt(C(Number, f.Control), f.Int, &CountSpec, true);
    else
      DlgTextFieldGetDouble(C(Number, f.Control), f.Real, &RealSpec, true);
    ShowField(Number, f);
    return true;
  }
  return false;
}

void ShowCreated(const char *Message) {
  // The message appears only if the data set now has more than one enabled zone, so the first zone
  // of a frame is created without it. Pending paints are processed before the box goes up.
  if (NumZones() > 1) {
    ProcessPaintMessages(true);
    ShowMessageBox(Message, MessageBox_Information);
  }
}

// Decides whether a state change can affect what a dialog shows. Data structure changes always
// count; style changes count only for the listed values. WithMaps adds XY map assignment and one
// more style value, which the line dialog asks for and the rectangular and circular ones do not.
Boolean_t RefreshCode(StateChange_e Code, ArbParam_t Data, Boolean_t WithMaps) {
  if (IsDataStructureChange(Code))
    return true;
  switch (Code) {
  case StateChange_XYMapAssignment:
    return WithMaps;
  case StateChange_Style:
    return Data == 325 || Data == 327 || (WithMaps && Data == 337);
  default:
    return false;
  }
}

// ---- Rectangular and circular ---------------------------------------------------

void UpdateBlockDialog(int32_t Number, Boolean_t Force) {
  // Skipping while Creating is set matters because the code below writes to State as well as to
  // the screen.
  if (!Refreshable(Number, Force) || State.Creating)
    return;
  // A sketch frame that has data cannot stay with this dialog, while one without data can, since
  // the launchers fill in unit defaults for it.
  if (CurMode() == Frame_Sketch && HasData()) {
    DlgDrop(C(Number));
    return;
  }
  // The K and Z fields are enabled in 3D, and also when there is no data yet. K itself is put back
  // to 1 at each refresh outside 3D, so a K of 5 typed in a 3D frame becomes 1 once the dialog
  // refreshes in a 2D frame. This must come before the fields are shown.
  const Boolean_t third = CurMode() == Frame_ThreeD || !HasData();
  if (CurMode() != Frame_ThreeD)
    (Number == RectNumber ? State.RectK : State.CircK) = 1;
  for (const NumberField_s &f : Number == RectNumber ? RectFields() : CircleFields())
    ShowField(Number, f);
  // These are the K count and the two Z limits of each dialog, in the numbering of the field
  // tables.
  const std::vector<int> thirdControls = Number == RectNumber ? std::vector<int>{1534, 1541, 1547}
                                                              : std::vector<int>{1512, 1522, 1523};
  for (int id : thirdControls)
    DlgSetSensitivity(C(Number, id), third);
}

// Declared early because the listeners call it while its body names the listeners.
void DropBlockDialog(int32_t Number);

// The mode is tested on every state change, whatever its code, so the dialog goes as soon as the
// frame is found in XY mode. Dropping comes before refreshing, so a dialog about to go is not
// filled again.
void RectListener(StateChange_e Code, ArbParam_t Data) {
  if (Code == StateChange_Quitting || CurMode() == Frame_XY)
    DropBlockDialog(RectNumber);
  else if (RefreshCode(Code, Data, false))
    UpdateBlockDialog(RectNumber, false);
}

void CircleListener(StateChange_e Code, ArbParam_t Data) {
  if (Code == StateChange_Quitting || CurMode() == Frame_XY)
    DropBlockDialog(CircleNumber);
  else if (RefreshCode(Code, Data, false))
    UpdateBlockDialog(CircleNumber, false);
}

// Removes the same function that init added for this number. The listener goes first, so it is no
// longer registered when the dialog is dropped.
void DropBlockDialog(int32_t Number) {
  RemoveStateChangeListener(Number == RectNumber ? RectListener : CircleListener);
  DlgDrop(C(Number));
}

// Creating is raised around the action alone and cleared before the result is looked at, so a
// failed action also leaves later refreshes working.
void CreateRect() {
  State.Creating = true;
  const Boolean_t ok = Action_CreateRectangularZone(
      State.RectI, State.RectJ, State.RectK, State.RectMin[0], State.RectMin[1], State.RectMin[2],
      State.RectMax[0], State.RectMax[1], State.RectMax[2], SingleType);
  State.Creating = false;
  if (ok)
    ShowCreated("Rectangular zone created");
}

void CreateCircle() {
  State.Creating = true;
  const Boolean_t ok =
      Action_CreateCircularZone(State.CircI, State.CircJ, State.CircK, State.CircX, State.CircY,
                                State.CircRadius, State.CircZMin, State.CircZMax, SingleType);
  State.Creating = false;
  if (ok)
    ShowCreated("Circular zone created");
}

// Shared by the rectangular and circular dialogs; the number picks the listener, the create code
// and the field table. Every event first resets an incomplete mouse mode.
void BlockCallback(int32_t Number, int32_t Event) {
  ResetIncompleteMouseMode(0);
  const Boolean_t rect = Number == RectNumber;
  if (Event == DialogEvent_Init) {
    AddStateChangeListener(rect ? RectListener : CircleListener);
    // Forced, because the controls have not been filled yet at init.
    UpdateBlockDialog(Number, true);
  } else if (Event == DialogEvent_Close) {
    DropBlockDialog(Number);
    // Closing also returns to the select tool, since these two dialogs can be opened from a mouse
    // drag.
    SetMouseMode(Mouse_Select);
  } else if (Event == (rect ? 50031 : 50071)) {
    rect ? CreateRect() : CreateCircle();
  } else {
    CommitField(Number, rect ? RectFields() : CircleFields(), Event);
  }
}

void CreateRectZoneDialogCallback(int32_t Event) {
  BlockCallback(RectNumber, Event);
}

void CreateCircularZoneDialogCallback(int32_t Event) {
  BlockCallback(CircleNumber, Event);
}

// ---- 1-D line -----------------------------------------------------------------------

void UpdateLineDialog(Boolean_t Force) {
  if (!Refreshable(LineNumber, Force))
    return;
  for (const NumberField_s &f : LineFields())
    ShowField(LineNumber, f);
}

void LineListener(StateChange_e Code, ArbParam_t Data) {
  // Unlike the block dialogs, this one stays open in an XY frame. It goes on quitting or when a
  // sketch frame has data.
  if (Code == StateChange_Quitting || (CurMode() == Frame_Sketch && HasData())) {
    RemoveStateChangeListener(LineListener);
    DlgDrop(C(LineNumber));
  } else if (RefreshCode(Code, Data, true)) {
    UpdateLineDialog(false);
  }
}

void CreateLineZoneDialogCallback(int32_t Event) {
  ResetIncompleteMouseMode(0);
  if (Event == DialogEvent_Init) {
    AddStateChangeListener(LineListener);
    UpdateLineDialog(true);
  } else if (Event == DialogEvent_Close) {
    RemoveStateChangeListener(LineListener);
    DlgDrop(C(LineNumber));
  } else if (Event == 50000) {
    // A line is a rectangular zone with J and K of 1 and with Y and Z fixed at 0. With the
    // starting count it has 100 x 1 x 1 points running from LineXMin to LineXMax.
    if (Action_CreateRectangularZone(State.LinePoints, 1, 1, State.LineXMin, 0, 0, State.LineXMax,
                                     0, 0, SingleType))
      ShowCreated("1-D zone created");
  } else {
    CommitField(LineNumber, LineFields(), Event);
  }
}

// ---- XY values ------------------------------------------------------------------------

const char *const DataTypeNames[] = {"Auto",      "Single", "Double", "Long Int",
                                     "Short Int", "Byte",   "Bit"};

// Closes the dialog in 2D and 3D frames. There is nothing to refresh, as the typed text and the
// chosen type do not depend on the frame.
void XYListener(StateChange_e Code, ArbParam_t) {
  if (Code == StateChange_Quitting || CurMode() == Frame_TwoD || CurMode() == Frame_ThreeD) {
    RemoveStateChangeListener(XYListener);
    DlgDrop(C(XYNumber));
  }
}

// Parses the typed text, creates the zone and clears the text only after success. If parsing or
// the action fails the text stays, so the user can correct it instead of typing it again.
void CreateXYZone() {
  // The holder frees the string on every return path. A null string is parsed as empty text.
  UniqueHeapString text(DlgMultiLineGetString(C(XYNumber, 1481)));
  std::vector<Point2_s> pairs;
  int32_t count = 0;
  if (!ParseXYValueList(text ? text.get() : "", &pairs, &count))
    return;
  // The action takes one flat array with X and Y alternating: the pairs (1, 2) and (3, 4) become
  // 1, 2, 3, 4. The separate count comes from the parser.
  std::vector<double> values;
  for (const Point2_s &p : pairs) {
    values.push_back(p.X);
    values.push_back(p.Y);
  }
  if (!Action_CreateSimpleXYZone(count, values.data(), State.XYDataType))
    return;
  ShowCreated("XY zone created");
  DlgMultiLineSetString(C(XYNumber, 1481), "");
}

void EnterXYZoneDialogCallback(int32_t Event) {
  ResetIncompleteMouseMode(0);
  if (Event == DialogEvent_Init) {
    AddStateChangeListener(XYListener);
    DlgMultiLineSetString(C(XYNumber, 1481), "");
    for (const char *name : DataTypeNames)
      DlgOptionMenuAppendItem(C(XYNumber, 1482), name);
    // The reverse of the mapping made when the user picks an entry: Auto goes to position 0, any
    // other type to the position equal to its value.
    DlgOptionMenuSet(C(XYNumber, 1482), State.XYDataType == AutoDataType ? 0 : State.XYDataType);
  } else if (Event == DialogEvent_Close) {
    RemoveStateChangeListener(XYListener);
    DlgDrop(C(XYNumber));
  } else if (Event == 50145) {
    // The range covers the seven names of the type list in order, so adding a name means widening
    // it. Code 50157 gives position 2, stored as 2 for "Double"; 50155 gives position 0, stored as
    // AutoDataType.
    CreateXYZone();
  } else if (Event >= 50155 && Event <= 50161) {
    const int32_t position = Event - 50155;
    State.XYDataType = position == 0 ? AutoDataType : position;
  }
}

// ---- Windows ---------------------------------------------------------------------------

template <int32_t Number, DialogCallback_pf Callback, std::vector<NumberField_s> (*Fields)(),
          int CreateButton, int32_t CreateEvent>
class CQZZoneCreateDialog : public CQZPatternDialog {
public:
  // Events() is static, so it can be called here before the base class is constructed.
  explicit CQZZoneCreateDialog(DialogStart_s Start)
      : CQZPatternDialog(Number, Start, Callback, Events()) {}

protected:
  // Gives each number field its own edit object. A single failure reports false for the whole
  // dialog.
  Boolean_t SubclassControls() override {
    for (const NumberField_s &f : Fields()) {
      m_edits.push_back(std::make_unique<CQZEdit>());
      if (!m_edits.back()->SubclassDlgItem(f.Control, m_hWnd))
        return false;
    }
    return true;
  }

private:
  // Builds the table that turns control activity into the codes the callback tests: the create
  // button, one commit per number field and, for the XY dialog only, the type list starting at
  // 50155.
  static std::vector<ControlEvent_s> Events() {
    std::vector<ControlEvent_s> events{{CreateButton, ControlEvent_s::Clicked, CreateEvent}};
    for (const NumberField_s &f : Fields())
      events.push_back({f.Control, ControlEvent_s::Commit, f.Event});
    if constexpr (Number == XYNumber)
      events.push_back({1482, ControlEvent_s::List, 50155});
    return events;
  }
  // Held by pointer so that each edit object keeps its address while the vector grows, and lives
  // as long as the dialog window object.
  std::vector<std::unique_ptr<CQZEdit>> m_edits;
};

// The XY dialog has no number fields; its multi-line text is read only when Create is pressed.
std::vector<NumberField_s> NoFields() {
  return {};
}

using CQZCreateLineZoneDialog =
    CQZZoneCreateDialog<LineNumber, CreateLineZoneDialogCallback, LineFields, 1502, 50000>;
using CQZCreateRectZoneDialog =
    CQZZoneCreateDialog<RectNumber, CreateRectZoneDialogCallback, RectFields, 1548, 50031>;
using CQZCreateCircularZoneDialog =
    CQZZoneCreateDialog<CircleNumber, CreateCircularZoneDialogCallback, CircleFields, 1524, 50071>;
using CQZEnterXYZoneDialog =
    CQZZoneCreateDialog<XYNumber, EnterXYZoneDialogCallback, NoFields, 1491, 50145>;

// ---- Templates -----------------------------------------------------------------------

using win::DialogItem;
constexpr win::DWORD Field = win::WS_TABSTOP | win::WS_BORDER | win::ES_AUTOHSCROLL;

// A label and its field on one row.
void AddRow(win::DialogTemplate *T, int Label, const char *Text, int Control, int X, int Y) {
  // The label lies 2 units lower than the field to line up with its text. A row covers 134 units,
  // so one at X 6 ends at 140 and leaves room for a second column at 146.
  T->Items.push_back(DialogItem(Label, "Static", Text, win::SS_RIGHT, X, Y + 2, 70, 9));
  T->Items.push_back(DialogItem(Control, "Edit", "", Field, X + 74, Y, 60, 12));
}

// Control numbers here must match the field tables and the create button numbers given to the
// dialog classes; a mismatch leaves a field without its value or its event.
void AddZoneCreateResources(win::ResourceTable *Table) {
  win::DialogTemplate line = PopupDialogFrame("Create 1D-Line Zone", 220, 90);
  AddRow(&line, 1495, "Number of &Points", 1496, 6, 8);
  AddRow(&line, 1498, "XMi&n", 1500, 6, 26);
  AddRow(&line, 1499, "XMa&x", 1501, 6, 44);
  AddCreateCloseHelpButtons(&line, 1502);
  Table->Dialogs[1494] = line;

  win::DialogTemplate rect = PopupDialogFrame("Create Rectangular Zone", 300, 150);
  rect.Items.push_back(DialogItem(1528, "Button", "Dimensions", win::BS_GROUPBOX, 6, 4, 288, 30));
  const char *const ijk[] = {"I", "J", "K"};
  for (int i = 0; i < 3; i++) {
    rect.Items.push_back(
        DialogItem(1529 + i, "Static", ijk[i], win::SS_RIGHT, 12 + 94 * i, 18, 14, 9));
    rect.Items.push_back(DialogItem(1532 + i, "Edit", "", Field, 30 + 94 * i, 16, 60, 12));
  }
  rect.Items.push_back(DialogItem(1535, "Button", "Coordinates", win::BS_GROUPBOX, 6, 38, 288, 84));
  const char *const mins[] = {"XMin", "YMin", "ZMin"}, *const maxs[] = {"XMax", "YMax", "ZMax"};
  // Labels and fields alternate, hence the step of 2. For i = 1 the YMin label is 1538 with field
  // 1539, and the YMax label is 1544 with field 1545, both fields at height 72.
  for (int i = 0; i < 3; i++) {
    rect.Items.push_back(
        DialogItem(1536 + 2 * i, "Static", mins[i], win::SS_RIGHT, 12, 54 + 20 * i, 30, 9));
    rect.Items.push_back(DialogItem(1537 + 2 * i, "Edit", "", Field, 46, 52 + 20 * i, 90, 12));
    rect.Items.push_back(
        DialogItem(1542 + 2 * i, "Static", maxs[i], win::SS_RIGHT, 150, 54 + 20 * i, 30, 9));
    rect.Items.push_back(DialogItem(1543 + 2 * i, "Edit", "", Field, 184, 52 + 20 * i, 90, 12));
  }
  AddCreateCloseHelpButtons(&rect, 1548);
  Table->Dialogs[1527] = rect;

  win::DialogTemplate circle = PopupDialogFrame("Create Circular Zone", 300, 170);
  circle.Items.push_back(DialogItem(1506, "Button", "Dimensions", win::BS_GROUPBOX, 6, 4, 288, 66));
  AddRow(&circle, 1507, "Radial (&I)", 1510, 20, 16);
  AddRow(&circle, 1508, "Circumferential (&J)", 1511, 20, 32);
  AddRow(&circle, 1509, "Top to Bottom (&K)", 1512, 20, 48);
  circle.Items.push_back(
      DialogItem(1513, "Button", "Coordinates", win::BS_GROUPBOX, 6, 72, 288, 72));
  AddRow(&circle, 1514, "&Radius", 1519, 6, 84);
  AddRow(&circle, 1515, "&X-Origin", 1520, 6, 100);
  AddRow(&circle, 1516, "&Y-Origin", 1521, 6, 116);
  AddRow(&circle, 1517, "ZMi&n", 1522, 146, 100);
  AddRow(&circle, 1518, "ZMa&x", 1523, 146, 116);
  AddCreateCloseHelpButtons(&circle, 1524);
  Table->Dialogs[1505] = circle;

  win::DialogTemplate xy = PopupDialogFrame("Enter XY-Values to Create a Zone", 220, 190);
  xy.Items.push_back(DialogItem(1480, "Static", "&Enter XY-Values", win::SS_LEFT, 6, 4, 120, 9));
  // ES_WANTRETURN lets Enter start a new line in the text instead of pressing the default button.
  xy.Items.push_back(DialogItem(1481, "Edit", "",
                                win::ES_MULTILINE | win::ES_WANTRETURN | win::ES_AUTOVSCROLL |
                                    win::WS_VSCROLL | win::WS_BORDER | win::WS_TABSTOP,
                                6, 14, 208, 120));
  xy.Items.push_back(
      DialogItem(1483, "Static", "&Destination Data Type", win::SS_LEFT, 6, 142, 90, 9));
  // For a drop-down list the height of 90 includes the opened list, not just the closed box.
  xy.Items.push_back(DialogItem(1482, "ComboBox", "",
                                win::CBS_DROPDOWNLIST | win::WS_VSCROLL | win::WS_TABSTOP, 100, 140,
                                114, 90));
  AddCreateCloseHelpButtons(&xy, 1491);
  Table->Dialogs[1479] = xy;
}

void LaunchNumber(int32_t Number, DialogLauncher_pf Launcher) {
  DlgLaunch(MakeControlId(MainWindowDialogNumber, 0, 0), C(Number), Launcher, DialogMode_Modeless);
}

} // namespace

// Proposes start values for a new zone. The outputs are set to 0 to 1 in X and Y and to 0 in Z
// before anything else, so every early return leaves usable numbers. XY frames give the ranges of
// the first active axes; other frames give the extent of the axis variables over the active field
// zones.
void GetCurrentDataRanges(double *XMin, double *YMin, double *ZMin, double *XMax, double *YMax,
                          double *ZMax) {
  *ZMin = *ZMax = 0;
  *XMin = *YMin = 0;
  *XMax = *YMax = 1;
  if (!CurFrame)
    return;
  if (CurMode() == Frame_XY) {
    int16_t x = 0, y = 0;
    if (SelectFirstActiveXYAxes(&x, &y)) {
      *XMin = CurFrame->XYAxes.XDetail[x].RangeMin;
      *XMax = CurFrame->XYAxes.XDetail[x].RangeMax;
      *YMin = CurFrame->XYAxes.YDetail[y].RangeMin;
      *YMax = CurFrame->XYAxes.YDetail[y].RangeMax;
    }
    return;
  }
  if (!HasData())
    return;
  int32_t xVar = CurFrame->TwoDAxis.XVar, yVar = CurFrame->TwoDAxis.YVar;
  // Only 3D frames have a Z variable to measure; elsewhere both Z limits stay 0. X and Y then take
  // the 3D axis variables instead of the 2D ones.
  if (CurMode() == Frame_ThreeD) {
    GetZonesVarMinMax(CurFrame, CurFrame->ThreeDAxis.ZVar, CurFrame->ActiveFieldZones, ZMin, ZMax);
    xVar = CurFrame->ThreeDAxis.XVar;
    yVar = CurFrame->ThreeDAxis.YVar;
  }
  GetZonesVarMinMax(CurFrame, xVar, CurFrame->ActiveFieldZones, XMin, XMax);
  GetZonesVarMinMax(CurFrame, yVar, CurFrame->ActiveFieldZones, YMin, YMax);
}

// Seeds the corners by priority: a sketch frame gets the unit cube even after a drag, a drag gives
// X and Y and leaves Z as remembered, and a plain launch takes the data ranges. If the dialog is
// already up, a plain launch outside sketch mode keeps what the user typed.
void LaunchCreateRectZoneDialog(double X1, double Y1, double X2, double Y2, Boolean_t FromDrag) {
  const Boolean_t up = DlgIsUp(C(RectNumber));
  if (CurMode() == Frame_Sketch) {
    for (int i = 0; i < 3; i++) {
      State.RectMin[i] = 0;
      State.RectMax[i] = 1;
    }
  } else if (FromDrag) {
    State.RectMin[0] = X1;
    State.RectMin[1] = Y1;
    State.RectMax[0] = X2;
    State.RectMax[1] = Y2;
  } else if (!up) {
    GetCurrentDataRanges(&State.RectMin[0], &State.RectMin[1], &State.RectMin[2], &State.RectMax[0],
                         &State.RectMax[1], &State.RectMax[2]);
  }
  // An open dialog is refilled from the new state instead of being launched a second time.
  if (up)
    UpdateBlockDialog(RectNumber, false);
  else
    LaunchNumber(RectNumber, LaunchPatternDialog<CQZCreateRectZoneDialog>);
}

// Follows the same priority as the rectangular launcher. Sketch frames and drags set only the
// centre and radius, so the Z limits keep their remembered values.
void LaunchCreateCircularZoneDialog(double X, double Y, double Radius, Boolean_t FromDrag) {
  const Boolean_t up = DlgIsUp(C(CircleNumber));
  if (CurMode() == Frame_Sketch) {
    State.CircX = State.CircY = 0;
    State.CircRadius = 1;
  } else if (FromDrag) {
    State.CircX = X;
    State.CircY = Y;
    State.CircRadius = Radius;
  } else if (!up) {
    double xMin, yMin, zMin, xMax, yMax, zMax;
    GetCurrentDataRanges(&xMin, &yMin, &zMin, &xMax, &yMax, &zMax);
    State.CircX = (xMin + xMax) / 2;
    State.CircY = (yMin + yMax) / 2;
    // Half the diagonal of the X-Y range, so the circle passes through the corners of that
    // rectangle. For ranges of 0 to 1 the centre is (0.5, 0.5) and the radius about 0.707.
    State.CircRadius = std::sqrt(std::pow((xMax - xMin) / 2, 2) + std::pow((yMax - yMin) / 2, 2));
    State.CircZMin = zMin;
    State.CircZMax = zMax;
  }
  if (up)
    UpdateBlockDialog(CircleNumber, false);
  else
    LaunchNumber(CircleNumber, LaunchPatternDialog<CQZCreateCircularZoneDialog>);
}

void LaunchCreateLineZoneDialog() {
  // Sketch frames get 0 to 1 on every launch. Otherwise the X range is read only while the dialog
  // is down, so limits typed in an open one are kept; the Y and Z results are thrown away.
  if (CurMode() == Frame_Sketch) {
    State.LineXMin = 0;
    State.LineXMax = 1;
  } else if (!DlgIsUp(C(LineNumber))) {
    double yMin, zMin, yMax, zMax;
    GetCurrentDataRanges(&State.LineXMin, &yMin, &zMin, &State.LineXMax, &yMax, &zMax);
  }
  LaunchNumber(LineNumber, LaunchPatternDialog<CQZCreateLineZoneDialog>);
}

void InstallZoneCreateDialogs() {
  AddEngineResourceAdder(AddZoneCreateResources);
  RegisterDialogLauncher(XYNumber, LaunchPatternDialog<CQZEnterXYZoneDialog>);
  RegisterDialogLauncher(LineNumber, LaunchPatternDialog<CQZCreateLineZoneDialog>);
  RegisterDialogLauncher(CircleNumber, LaunchPatternDialog<CQZCreateCircularZoneDialog>);
  RegisterDialogLauncher(RectNumber, LaunchPatternDialog<CQZCreateRectZoneDialog>);
  // The menu passes FromDrag as false, so the zero coordinates are placeholders that are not read.
  RegisterMainMenuOperation(5250, [] { LaunchCreateLineZoneDialog(); });
  RegisterMainMenuOperation(5251, [] { LaunchCreateRectZoneDialog(0, 0, 0, 0, false); });
  RegisterMainMenuOperation(5252, [] { LaunchCreateCircularZoneDialog(0, 0, 0, false); });
  // The region is read from the shared mouse request when the handler runs, not at installation,
  // so the request must be filled in before the call.
  InstallMouseRequestHandler(RectNumber, [] {
    const Rect_s &r = MouseDialogRequest.Region;
    LaunchCreateRectZoneDialog(r.X1, r.Y1, r.X2, r.Y2, true);
  });
  InstallMouseRequestHandler(CircleNumber, [] {
    LaunchCreateCircularZoneDialog(MouseDialogRequest.CentreX, MouseDialogRequest.CentreY,
                                   MouseDialogRequest.Radius, true);
  });
}

void ResetZoneCreateDialogs() {
  // Assigns in place, so the field tables still point at valid members. An open dialog is not
  // redrawn by this.
  State = ZoneCreateState_s{};
}
