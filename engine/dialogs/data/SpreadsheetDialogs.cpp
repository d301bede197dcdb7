// The Data Spreadsheet and Data Format dialogs (see SpreadsheetDialogs.h).
// The grid stores nothing: every painted cell is read from the data set and
// formatted here, so a zone of any size costs no memory.
#include "engine/dialogs/data/SpreadsheetDialogs.h"

#include "engine/action/Actions.h"
#include "engine/base/ErrorReport.h"
#include "engine/data/DataSet.h"
#include "engine/data/FieldData.h"
#include "engine/data/NumberFormat.h"
#include "engine/data/VarNameAlt.h"
#include "engine/dialogs/pattern/DialogPattern.h"
#include "engine/dialogs/pattern/TemplateFrame.h"
#include "engine/framecore/FrameCore.h"
#include "engine/gui/CustomControls.h"
#include "engine/gui/MainMenuResource.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/gui/Spreadsheet.h"
#include "engine/gui/StateChange.h"
#include "engine/gui/ValueEntry.h"
#include "platform/grid/GridWnd.h"
#include "platform/os/NumberText.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace {
namespace spreadsheet_dialog {

// Controls keep the same ids here, in the dialog templates and in the event tables, so a changed
// number carries through all three.
constexpr int32_t SheetNumber = 61, FormatNumberDialog = 62;
constexpr int ZoneList = 1810, VarList = 1811, VarLabel = 1783, PlaneLabel = 1784, PlaneList = 1785,
              IndexLabel = 1789, IndexField = 1790, IndexSpinner = 1791, FormatButton = 1792,
              GridControl = 1793;
constexpr int KindList = 1798, PrecisionLabel = 1803, PrecisionField = 1804, WidthField = 1806;
// PlaneEvent is the first of a run, one number per list item: 55020 picks the I-plane, 55021 the
// J-plane and 55022 the K-plane. Those numbers must stay free of other events. ZoneEvent and
// VarEvent are single numbers, and their handler reads the position back from the list.
constexpr int32_t IndexEvent = 55000, StepUpEvent = 55005, StepDownEvent = 55010,
                  FormatEvent = 55015, PlaneEvent = 55020, ZoneEvent = 55062, VarEvent = 55066;
// KindEvent starts a run of four, 55110 to 55113, in the order of the format list.
constexpr int32_t PrecisionEvent = 55100, WidthEvent = 55105, KindEvent = 55110;
constexpr int32_t LabelWidth = 12;
constexpr int32_t MaxColumnWidth = 64;

// What survives the dialog: the zone, variable, plane and format shown.
struct SheetState_s {
  // Zero-based, like SheetVar; -1 until the first update finds an enabled zone. The index goes up
  // by one only where it is handed to Action_SetFieldValue.
  int16_t SheetZone = -1;
  int16_t SheetVar = -1;
  int32_t SheetPlane = 2; // 0 I-plane, 1 J-plane, 2 K-plane
  // One zero-based index per axis, so switching from the K-plane to the I-plane and back finds the
  // K index as it was left, unless a smaller zone has clamped it.
  int32_t SheetPlaneIndex[3] = {0, 0, 0};
  // Kept at 1 or more by ValidateZoneAndVar, so that size minus one is a valid last index.
  int32_t SheetZoneMax[3] = {1, 1, 1};
  int32_t SheetRows = 0;
  int32_t SheetCols = 0;
  NumberFormat_t SheetFormat{NumberFormat_BestFloat, 0, 3};
  int16_t SheetColumnWidth = 10;
  // The widest text of the cells of the plane shown (see MeasureCells).
  int32_t WidestCell = 0;
  // The cell under edit, -1 when there is none. DoBeginEdit sets it; DoValidateEdit and dropping
  // the dialog clear it.
  int32_t EditCellRow = -1;
  int32_t EditCellCol = -1;
  std::string EditCellText;
  // While this is set, SpreadsheetListener ignores state changes, so the dialog's own actions do
  // not call it back into an update.
  Boolean_t SheetBusy = false;
  // The value an accepted edit changed, kept for the store that follows.
  Boolean_t StorePending = false;
  // Variable and offset are worked out when the edit is accepted and kept zero-based until
  // DoStoreValue uses them.
  int32_t StoreVar = -1;
  int64_t StoreOffset = 0;
  double StoreValue = 0;
  // Dialog 62's working copies.
  int32_t FormatKindEdit = NumberFormat_BestFloat;
  int32_t FormatPrecisionEdit = 3;
  int32_t FormatWidthEdit = 10;
};
// One state serves both dialogs and the grid's callbacks. An update runs in a fixed order: the
// zone and variable are made valid, which sets the sizes; the plane is chosen from those sizes;
// rows and columns follow from the plane; the cells are then measured and the grid redrawn. An
// edit passes through three calls, DoBeginEdit, DoValidateEdit and DoStoreValue, which hand the
// cell and value on through the fields here.
SheetState_s State;

const InputSpec PrecisionSpec{InputKind_Long, 1, 18, 1, nullptr, 0};
// Not const, unlike PrecisionSpec: UpdateFormatDialog raises the minimum to suit the chosen format
// and precision.
InputSpec WidthSpec{InputKind_Long, 1, MaxColumnWidth, 1, nullptr, 0};

// With Control left at 0 the id means the dialog itself, as the calls to DlgIsUp and DlgDrop use
// it.
ControlId_t C(int32_t Number, int Control = 0) {
  return MakeControlId(static_cast<uint32_t>(Number), 0, static_cast<uint32_t>(Control));
}

// Read from the current frame at each call and not kept, because the current frame can change
// while the dialog is up. Null without a frame, so callers that may run then must test it.
const DataSet_s *Data() {
  return CurFrame ? CurFrame->DataSet : nullptr;
}

// Sets SheetBusy for a scope, restoring what it was.
class BusyScope {
public:
  // Scopes nest: DoSheetEvent opens one and DoUpdate another inside it. The inner one puts back
  // true rather than false, so the listener stays quiet until the outermost scope ends.
  BusyScope() : m_was(State.SheetBusy) { State.SheetBusy = true; }
  ~BusyScope() { State.SheetBusy = m_was; }
  // A copy would restore the flag a second time, at the end of its own life.
  BusyScope(const BusyScope &) = delete;
  BusyScope &operator=(const BusyScope &) = delete;

private:
  Boolean_t m_was;
};

// Whatever is not ordered counts as finite-element. Without data, or with a disabled zone, the
// answer is false.
Boolean_t IsFEZone() {
  return Data() && IsZoneEnabled(Data(), State.SheetZone) &&
         GetZoneType(Data(), State.SheetZone) != ZoneType_Ordered;
}

// Rows are points and columns variables: finite-element and I-ordered zones.
Boolean_t ColumnMode() {
  // Sizes of 1, 1, 1, which stand in when there is no enabled zone, also give column mode, so
  // SetDimensions tests for the zone before it asks this.
  return IsFEZone() || (State.SheetZoneMax[1] == 1 && State.SheetZoneMax[2] == 1);
}

Boolean_t SheetIsUp() {
  return DlgIsUp(C(SheetNumber));
}

const char PlaneLetters[] = {'I', 'J', 'K'};

// Text placed in Width characters: mode 0 left, 1 right, 2 centred; a
// longer text keeps its first, last or middle Width characters.
std::string JustifyText(const std::string &Text, int Mode, int32_t Width) {
  // A negative width counts as 0 and gives an empty text; cast unclamped, it would become a huge
  // size.
  const size_t width = static_cast<size_t>(std::max(Width, 0));
  if (Text.size() > width) {
    // Centring "ABCDE" in 3 characters drops (5 - 3) / 2 = 1 from the front and keeps "BCD".
    const size_t drop = Mode == 1 ? Text.size() - width : Mode == 2 ? (Text.size() - width) / 2 : 0;
    return Text.substr(drop, width);
  }
  const size_t room = width - Text.size();
  // An odd space left over goes behind a centred text: "abc" in 6 characters has room 3, so 1
  // space in front and 2 behind.
  const size_t front = Mode == 1 ? room : Mode == 2 ? room / 2 : 0;
  return std::string(front, ' ') + Text + std::string(room - front, ' ');
}

// The variable and 0-based value offset behind a cell.
void GetSheetCellIndex(int32_t Row, int32_t Column, int32_t *Var, int64_t *Offset) {
  // In column mode the column is a position among the enabled variables, not a variable number.
  // With variables 0, 2 and 5 enabled, column 1 means variable 2.
  if (ColumnMode()) {
    *Var = Data() ? GetMemberAtPosition(Data()->EnabledVars, Column) : -1;
    *Offset = Row;
    return;
  }
  *Var = State.SheetVar;
  // These start values are those of the K-plane: rows run along I, columns along J, and K is
  // fixed. The other two planes replace what differs.
  int64_t i = Row, j = Column, k = State.SheetPlaneIndex[2];
  if (State.SheetPlane == 0) {
    i = State.SheetPlaneIndex[0];
    j = Row;
    k = Column;
  } else if (State.SheetPlane == 1) {
    j = State.SheetPlaneIndex[1];
    k = Column;
  }
  *Offset = i + (j + k * State.SheetZoneMax[1]) * State.SheetZoneMax[0];
}

const FieldData_s *CellArray(int32_t Var) {
  return Data() && Var >= 0 ? GetFieldDataPtr(Data(), State.SheetZone, Var) : nullptr;
}

Boolean_t IsRealType(const FieldData_s *Array) {
  const FieldDataType_e type = GetFieldDataType(Array);
  return type == FieldDataType_Float || type == FieldDataType_Double;
}

// The value as an edit starts from, and as a cell of the best format shows
// it: the fewest digits that read back to the very same value (a float's
// as a float: 3.6, not 3.5999999), integers whole.
std::string EditText(const FieldData_s *Array, double Value) {
  switch (GetFieldDataType(Array)) {
  case FieldDataType_Float:
    return os::RoundTripText(static_cast<float>(Value), os::NumberCase::Upper);
  case FieldDataType_Double:
    return os::RoundTripText(Value, os::NumberCase::Upper);
  default: {
    char text[64];
    std::snprintf(text, sizeof text, "%.0f", Value);
    return text;
  }
  }
}

// The characters a column of cells shows: the width chosen in Data Format,
// or the widest text of the plane's cells where that is wider.
int32_t ShownColumnWidth() {
  // The type argument is needed because the two fields differ in width, 16 and 32 bits, and
  // std::max could not deduce one type from them.
  return std::max<int32_t>(State.SheetColumnWidth, State.WidestCell);
}

// A number placed in the column, right-aligned; never cut (a cut number
// reads as another value): a text wider than the column, which the widest
// text of a plane too large to measure may leave, shows all '#', its value
// whole in the cell's editor.
std::string FitCellText(const std::string &Text) {
  const int32_t w = ShownColumnWidth();
  if (static_cast<int32_t>(Text.size()) <= w)
    return JustifyText(Text, 1, w);
  return std::string(static_cast<size_t>(w), '#');
}

Boolean_t IsEditCell(int32_t Row, int32_t Column) {
  if (Row != State.EditCellRow || Column != State.EditCellCol)
    return false;
  // The recorded cell alone does not prove an edit is open, since it stays recorded until
  // DoValidateEdit or a drop clears it. The grid is therefore asked as well.
  const CQZSpreadsheetGrid *grid = DlgGridOf(C(SheetNumber, GridControl));
  return grid && grid->IsEditing();
}

// ---- The dialog's controls ------------------------------------------------------------

int32_t IndexAxis() {
  // The result indexes arrays of three, so the plane is held to 0 to 2 here.
  return std::clamp(State.SheetPlane, 0, 2);
}

// Built anew for each use, since the limits follow both the zone and the plane. They are
// zero-based like the stored index: a K size of 20 gives 0 to 19, while the messages in
// StepPlaneIndex speak of 1 to 20.
InputSpec IndexSpec() {
  const int32_t axis = IndexAxis();
  return InputSpec{InputKind_Long, 0, static_cast<double>(State.SheetZoneMax[axis] - 1), 1,
                   nullptr,        1};
}

void ShowPlaneIndex() {
  const InputSpec spec = IndexSpec();
  DlgTextFieldSetValue(C(SheetNumber, IndexField), &spec, State.SheetPlaneIndex[IndexAxis()],
                       nullptr);
}

// The data set must exist; DoUpdate has tested it. This must come first in an update, because the
// plane, the index limits and the grid's dimensions are all derived from the sizes set here.
void ValidateZoneAndVar() {
  const DataSet_s *data = Data();
  if (!InSet(data->EnabledZones, State.SheetZone))
    State.SheetZone = static_cast<int16_t>(GetNextMember(data->EnabledZones, BAD_SET_VALUE));
  if (!InSet(data->EnabledVars, State.SheetVar))
    State.SheetVar = static_cast<int16_t>(GetNextMember(data->EnabledVars, BAD_SET_VALUE));
  int32_t max[3] = {1, 1, 1};
  // A data set without zones shows an empty grid, not an error.
  if (IsZoneEnabled(data, State.SheetZone))
    GetZoneIndicies(data, State.SheetZone, &max[0], &max[1], &max[2]);
  for (int d = 0; d < 3; d++) {
    // The size is raised to at least 1 before the clamp, because std::clamp needs an upper bound
    // no lower than its lower one. Moving from K index 9 to a zone with 5 K-planes leaves the
    // index at 4.
    State.SheetZoneMax[d] = std::max(max[d], 1);
    State.SheetPlaneIndex[d] = std::clamp(State.SheetPlaneIndex[d], 0, State.SheetZoneMax[d] - 1);
  }
}

// A zone that is flat in one direction is shown across its other two: sizes 1 x 20 x 30 select the
// I-plane, with 20 rows and 30 columns. A volume matches no branch, so the user's choice stands.
void ChoosePlane() {
  const int32_t i = State.SheetZoneMax[0], j = State.SheetZoneMax[1], k = State.SheetZoneMax[2];
  if (IsFEZone() || (j == 1 && k == 1))
    State.SheetPlane = 2;
  else if (i == 1 && j > 1 && k > 1)
    State.SheetPlane = 0;
  else if (i > 1 && j == 1 && k > 1)
    State.SheetPlane = 1;
  else if (i > 1 && j > 1 && k == 1)
    State.SheetPlane = 2;
}

void EnableControls() {
  // In column mode the columns already cover the enabled variables, so there is no single variable
  // to choose.
  const Boolean_t planeMode = !ColumnMode();
  DlgSetSensitivity(C(SheetNumber, VarLabel), planeMode);
  DlgSetSensitivity(C(SheetNumber, VarList), planeMode);
  // The plane and its index are a real choice only if all three sizes are 2 or more; for a flat
  // zone ChoosePlane has settled the plane.
  const Boolean_t volume = !IsFEZone() && State.SheetZoneMax[0] >= 2 &&
                           State.SheetZoneMax[1] >= 2 && State.SheetZoneMax[2] >= 2;
  for (int id : {PlaneLabel, PlaneList, IndexLabel, IndexField, IndexSpinner})
    DlgSetSensitivity(C(SheetNumber, id), volume);
}

// The array and value of a cell; FALSE outside the data.
Boolean_t CellArrayValue(int32_t Row, int32_t Column, const FieldData_s **Array, double *Value) {
  int32_t var = -1;
  int64_t offset = 0;
  GetSheetCellIndex(Row, Column, &var, &offset);
  const FieldData_s *array = CellArray(var);
  // The range test is made on the 64-bit offset, before the cast below narrows it. The outputs are
  // left untouched on failure.
  if (!array || offset < 0 || offset >= array->Count)
    return false;
  *Array = array;
  *Value = GetFieldDataValue(array, static_cast<int32_t>(offset));
  return true;
}

// The text of a cell's value in the sheet's format, not yet placed in the
// column ("" outside the data): the best format shows the fewest digits
// that read back (as EditText does), the others their own digits.
std::string CellValueText(int32_t Row, int32_t Column) {
  const FieldData_s *array = nullptr;
  double value = 0;
  if (!CellArrayValue(Row, Column, &array, &value))
    return std::string();
  if (State.SheetFormat.Formatting == NumberFormat_BestFloat)
    return EditText(array, value);
  return FormatNumber(value, State.SheetFormat);
}

// The cells measured for the column's width: a plane of more cells is
// measured over its first ones (a wider text among the others shows '#').
constexpr int64_t MeasuredCells = 20000;

// The widest text of the cells of the plane shown, so that the columns
// show every value whole.
void MeasureCells() {
  // SheetRows and SheetCols must already be those of the plane shown. The width starts again from
  // 0, so columns can become narrower when the new plane has shorter texts.
  State.WidestCell = 0;
  if (!Data())
    return;
  int64_t measured = 0;
  // Both loops test the count, so measuring can stop in the middle of a row. With 100 columns the
  // limit is reached after 200 rows.
  for (int32_t row = 0; row < State.SheetRows && measured < MeasuredCells; row++)
    for (int32_t column = 0; column < State.SheetCols && measured < MeasuredCells;
         column++, measured++)
      State.WidestCell = std::max(State.WidestCell,
                                  static_cast<int32_t>(CellValueText(row, column).size()));
  // Without this cap one very long text, such as a huge value in fixed format, would widen all the
  // columns beyond what Data Format allows.
  State.WidestCell = std::min(State.WidestCell, MaxColumnWidth);
}

// The grid shows the cells anew: measured, at the column width they need.
void RefreshCells() {
  // Measuring comes before the dimensions are set, because ShownColumnWidth depends on its result.
  MeasureCells();
  DlgGridSetDimensions(C(SheetNumber, GridControl), State.SheetRows, State.SheetCols,
                       ShownColumnWidth(), LabelWidth);
  DlgGridRefresh(C(SheetNumber, GridControl));
}

void SetDimensions() {
  const int32_t i = State.SheetZoneMax[0], j = State.SheetZoneMax[1], k = State.SheetZoneMax[2];
  if (!IsZoneEnabled(Data(), State.SheetZone)) {
    // No rows and no columns also means that MeasureCells reads no cell.
    State.SheetRows = State.SheetCols = 0;
  } else if (ColumnMode()) {
    State.SheetRows = i;
    State.SheetCols = MemberCount(Data()->EnabledVars);
  } else if (State.SheetPlane == 0) {
    State.SheetRows = j;
    State.SheetCols = k;
  } else if (State.SheetPlane == 1) {
    State.SheetRows = i;
    State.SheetCols = k;
  } else {
    State.SheetRows = i;
    State.SheetCols = j;
  }
  RefreshCells();
}

void ReadPlaneIndex() {
  const InputSpec spec = IndexSpec();
  // The index goes straight into the state. Only the cells need refreshing, since another index on
  // the same axis leaves the numbers of rows and columns unchanged.
  DlgTextFieldGetInt(C(SheetNumber, IndexField), &State.SheetPlaneIndex[IndexAxis()], &spec, true);
  RefreshCells();
}

void StepPlaneIndex(int32_t Step) {
  const int32_t axis = IndexAxis();
  const char letter[2] = {PlaneLetters[axis], 0};
  char message[128];
  // The step starts from the stored index, not from the text in the field. An emptied field is
  // reported and refilled instead of being stepped from a number the user cannot see.
  if (DlgTextFieldIsEmpty(C(SheetNumber, IndexField))) {
    std::snprintf(message, sizeof message, "Please enter %s %s-Index value.",
                  axis == 0 ? "an" : "a", letter);
    ReportError(message);
    ShowPlaneIndex();
    return;
  }
  const int32_t max = State.SheetZoneMax[axis];
  // Counted from 1 here, to match the field and the message. With 5 planes and stored index 4, a
  // step up gives 4 + 1 + 1 = 6, which is refused; the index stays and the field is shown again.
  const int32_t shown = State.SheetPlaneIndex[axis] + 1 + Step;
  if (shown < 1 || shown > max) {
    std::snprintf(message, sizeof message, "%s-Index for this zone must be between %d and %d.",
                  letter, 1, static_cast<int>(max));
    ReportError(message);
    ShowPlaneIndex();
    return;
  }
  State.SheetPlaneIndex[axis] = shown - 1;
  ShowPlaneIndex();
  RefreshCells();
}

void ChooseZoneOrVar(Boolean_t Zone) {
  const Set_s *members = Zone ? Data()->EnabledZones : Data()->EnabledVars;
  const int32_t position = DlgOptionMenuGet(C(SheetNumber, Zone ? ZoneList : VarList));
  // The list holds the enabled members only, so its position must be turned into a number: with
  // zones 0, 3 and 5 enabled, position 1 is zone 3.
  const int32_t member = GetMemberAtPosition(members, position);
  // A reference, so the assignment below writes to whichever of the two state fields was chosen.
  int16_t &current = Zone ? State.SheetZone : State.SheetVar;
  if (member == BAD_SET_VALUE || member == current)
    return;
  current = static_cast<int16_t>(member);
  UpdateDataSpreadsheet(false);
}

// The parameter Data hides the function of that name in here, which is why the frame is read
// through CurFrame.
void SpreadsheetListener(StateChange_e Code, ArbParam_t Data) {
  if (State.SheetBusy)
    return;
  // Tested before the data changes below, so that the dialog is dropped rather than updated when
  // its data set is replaced or the current frame can no longer supply one.
  if (Code == StateChange_Quitting || Code == StateChange_DataSetReplaced || !CurFrame ||
      CurFrame->FrameMode == Frame_Sketch) {
    DropDataSpreadsheetDialog();
    return;
  }
  if (IsDataStructureChange(Code)) {
    UpdateDataSpreadsheet(false);
    return;
  }
  switch (Code) {
  case StateChange_XYMapAssignment:
  case StateChange_ZoneNameChanged:
  case StateChange_VarNameChanged:
  case StateChange_PickedObjectsEdited:
    UpdateDataSpreadsheet(false);
    break;
  case StateChange_Style:
    if (Data == 325 || Data == 327 || Data == 337)
      UpdateDataSpreadsheet(false);
    break;
  default:
    break;
  }
}

// ---- Dialog 62 --------------------------------------------------------------------------

int32_t MinimumWidth() {
  // With precision 3, fixed format needs 3 + 3 = 6 characters, as in "-1.234": sign, leading digit
  // and point besides the decimals. The exponent adds four more, giving 10, as in "-1.234E+05".
  switch (State.FormatKindEdit) {
  case NumberFormat_FixedFloat:
    return State.FormatPrecisionEdit + 3;
  case NumberFormat_Exponential:
    return State.FormatPrecisionEdit + 7;
  default:
    return 1;
  }
}

// Items are appended in the order given. Callers rely on that order, because positions are used
// directly as plane numbers and format kinds.
void FillFixedList(ControlId_t List, std::initializer_list<const char *> Items) {
  for (const char *item : Items)
    DlgOptionMenuAppendItem(List, item);
}

void UpdateFormatDialog() {

  // The limits are set before the width field is shown with them, as they depend on the kind and
  // precision just edited.
  WidthSpec.Min = MinimumWidth();
  WidthSpec.Max = MaxColumnWidth;
  // The width is raised when needed but never lowered here: exponent format with precision 10
  // lifts a width of 10 to 17, and going back to precision 3 leaves it at 17.
  State.FormatWidthEdit = std::max(State.FormatWidthEdit, MinimumWidth());
  DlgOptionMenuSet(C(FormatNumberDialog, KindList), State.FormatKindEdit);
  DlgTextFieldSetValue(C(FormatNumberDialog, PrecisionField), &PrecisionSpec,
                       State.FormatPrecisionEdit, nullptr);
  DlgTextFieldSetValue(C(FormatNumberDialog, WidthField), &WidthSpec, State.FormatWidthEdit,
                       nullptr);
  const Boolean_t digits = State.FormatKindEdit == NumberFormat_FixedFloat ||
                           State.FormatKindEdit == NumberFormat_Exponential;
  DlgSetSensitivity(C(FormatNumberDialog, PrecisionLabel), digits);
  DlgSetSensitivity(C(FormatNumberDialog, PrecisionField), digits);
}

// ---- Classes and templates -------------------------------------------------------------

class CQZDataSpreadsheetDialog : public CQZPatternDialog {
public:
  explicit CQZDataSpreadsheetDialog(DialogStart_s Start)
      : CQZPatternDialog(SheetNumber, Start, DataSpreadsheetDialogCallback, Events()) {}

protected:
  Boolean_t SubclassControls() override {
    // The grid must be attached to its window before it is set up. A failure at any control
    // returns false and leaves the remaining ones unattached.
    if (!m_grid.SubclassDlgItem(GridControl, m_hWnd))
      return false;
    m_grid.SetupGrid();
    return m_index.SubclassDlgItem(IndexField, m_hWnd) &&
           m_spinner.SubclassDlgItem(IndexSpinner, m_hWnd, IndexField);
  }
  bool OnMessage(win::UINT Message, win::WPARAM WParam, win::LPARAM LParam,
                 intptr_t *Result) override {
    // The spinner reports by its own messages, not through the event table, so they are turned
    // into step events here. Messages from other controls go on to the base class.
    if ((Message == SpinnerUpMessage || Message == SpinnerDownMessage) &&
        static_cast<int>(WParam) == IndexSpinner) {
      DataSpreadsheetDialogCallback(Message == SpinnerUpMessage ? StepUpEvent : StepDownEvent);
      *Result = 0;
      return true;
    }
    return CQZPatternDialog::OnMessage(Message, WParam, LParam, Result);
  }

private:
  static std::vector<ControlEvent_s> Events() {
    return {{ZoneList, ControlEvent_s::ListEnd, ZoneEvent},
            {VarList, ControlEvent_s::ListEnd, VarEvent},
            {PlaneList, ControlEvent_s::List, PlaneEvent},
            {IndexField, ControlEvent_s::Commit, IndexEvent},
            {FormatButton, ControlEvent_s::Clicked, FormatEvent}};
  }
  // Held by value, so the control objects last as long as the dialog object they belong to.
  CQZSpreadsheetGrid m_grid;
  CQZEdit m_index;
  CQZSpinner m_spinner;
};

class CQZSpreadsheetFormatDialog : public CQZPatternDialog {
public:
  explicit CQZSpreadsheetFormatDialog(DialogStart_s Start)
      : CQZPatternDialog(FormatNumberDialog, Start, SpreadsheetFormatDialogCallback, Events()) {}

protected:
  Boolean_t SubclassControls() override {
    return m_precision.SubclassDlgItem(PrecisionField, m_hWnd) &&
           m_width.SubclassDlgItem(WidthField, m_hWnd);
  }

private:
  static std::vector<ControlEvent_s> Events() {
    return {{KindList, ControlEvent_s::List, KindEvent},
            {PrecisionField, ControlEvent_s::Commit, PrecisionEvent},
            {WidthField, ControlEvent_s::Commit, WidthEvent}};
  }
  CQZEdit m_precision;
  CQZEdit m_width;
};

void AddSpreadsheetResources(win::ResourceTable *Table) {
  using win::DialogItem;
  constexpr win::DWORD Drop = win::CBS_DROPDOWNLIST | win::WS_VSCROLL | win::WS_TABSTOP;
  constexpr win::DWORD Field = win::WS_TABSTOP | win::WS_BORDER | win::ES_AUTOHSCROLL;
  constexpr win::DWORD Push = win::BS_PUSHBUTTON | win::WS_TABSTOP;
  auto frame = [](const char *Caption, int Cx, int Cy) {
    win::DialogTemplate t = PopupDialogFrame(Caption, Cx, Cy);
    return t;
  };
  win::DialogTemplate sheet = frame("Data Spreadsheet", 340, 236);
  sheet.Items = {DialogItem(1782, "Static", "&Zone", win::SS_LEFT, 6, 7, 24, 9),
                 DialogItem(ZoneList, "ComboBox", "", Drop, 32, 5, 130, 90),
                 DialogItem(VarLabel, "Static", "&Variable", win::SS_LEFT, 170, 7, 34, 9),
                 DialogItem(VarList, "ComboBox", "", Drop, 206, 5, 128, 90),
                 DialogItem(PlaneLabel, "Static", "&Plane", win::SS_LEFT, 6, 25, 24, 9),
                 DialogItem(PlaneList, "ComboBox", "", Drop, 32, 23, 40, 60),
                 DialogItem(IndexLabel, "Static", "&Index", win::SS_LEFT, 80, 25, 24, 9),
                 DialogItem(IndexField, "Edit", "", Field, 106, 23, 40, 12),
                 DialogItem(IndexSpinner, "CQZSpinner", "", 0, 147, 23, 9, 12),
                 DialogItem(FormatButton, "Button", "Format...", Push, 284, 22, 50, 14),
                 DialogItem(GridControl, grid::GridClassName, "Grid",
                            win::WS_TABSTOP | win::WS_BORDER, 6, 42, 328, 168),
                 DialogItem(win::IDOK, "Button", "Close", win::BS_DEFPUSHBUTTON | win::WS_TABSTOP,
                            228, 216, 50, 14),
                 DialogItem(HelpButtonControl, "Button", "Help", Push, 284, 216, 50, 14)};
  Table->Dialogs[1781] = sheet;

  win::DialogTemplate format = frame("Data Format", 170, 86);
  format.Items = {
      DialogItem(1797, "Static", "&Format", win::SS_RIGHT, 6, 8, 56, 9),
      DialogItem(KindList, "ComboBox", "", Drop, 66, 6, 98, 60),
      DialogItem(PrecisionLabel, "Static", "&Precision", win::SS_RIGHT, 6, 26, 56, 9),
      DialogItem(PrecisionField, "Edit", "", Field, 66, 24, 40, 12),
      DialogItem(1805, "Static", "Column &Width", win::SS_RIGHT, 6, 44, 56, 9),
      DialogItem(WidthField, "Edit", "", Field, 66, 42, 40, 12),
      DialogItem(win::IDOK, "Button", "OK", win::BS_DEFPUSHBUTTON | win::WS_TABSTOP, 6, 66, 50, 14),
      DialogItem(win::IDCANCEL, "Button", "Cancel", Push, 60, 66, 50, 14),
      DialogItem(HelpButtonControl, "Button", "Help", Push, 114, 66, 50, 14)};
  Table->Dialogs[1796] = format;
}

// ---- The cell functions ------------------------------------------------------------------

std::string DoCornerText() {
  const char *text = "I \\ J";
  if (IsFEZone())
    text = "N \\ Variable";
  else if (ColumnMode())
    text = "I \\ Variable";
  else if (State.SheetPlane == 0)
    text = "J \\ K";
  else if (State.SheetPlane == 1)
    text = "I \\ K";
  return JustifyText(text, 2, LabelWidth);
}

std::string DoColumnLabel(int32_t Column) {
  std::string text = std::to_string(Column + 1);
  if (ColumnMode()) {
    const int32_t var = Data() ? GetMemberAtPosition(Data()->EnabledVars, Column) : -1;
    char *names =
        var >= 0 && Data()->VarNames ? GetNameAliasesText(Data()->VarNames, var) : nullptr;
    text = names ? std::string(names).substr(0, MaxZoneVarNameLength) : std::string();
    // The names text is allocated for the caller, who frees it after copying. When there are no
    // names the pointer is null, which free accepts.
    std::free(names);
  }
  const int32_t w = ShownColumnWidth();
  // A title too long for the column keeps its beginning; centring it would keep the middle and
  // lose the start of the name.
  return JustifyText(text, static_cast<int32_t>(text.size()) > w ? 0 : 2, w);
}

std::string DoFormatCell(int32_t Row, int32_t Column) {
  const FieldData_s *array = nullptr;
  double value = 0;
  if (!SheetIsUp() || !Data() || !CellArrayValue(Row, Column, &array, &value))
    return std::string();
  // The cell under edit gives the same text that DoBeginEdit recorded, unpadded and whatever the
  // sheet's format. Rounded digits here would look like a change to DoValidateEdit.
  if (IsEditCell(Row, Column))
    return EditText(array, value);
  return FitCellText(CellValueText(Row, Column));
}

Boolean_t DoBeginEdit(int32_t Row, int32_t Column) {
  const FieldData_s *array = nullptr;
  double value = 0;
  if (!CellArrayValue(Row, Column, &array, &value))
    return false;
  // The cell and its starting text are kept because the validation that follows receives only the
  // edited text. A value left pending by an earlier edit is dropped.
  State.EditCellRow = Row;
  State.EditCellCol = Column;
  State.EditCellText = EditText(array, value);
  State.StorePending = false;
  return true;
}

// An edit that leaves the text as it began, or gives text that is no
// number, keeps the value bit for bit: nothing is stored or recorded.
Boolean_t DoValidateEdit(std::string *Text) {
  State.StorePending = false;
  const int32_t row = State.EditCellRow, column = State.EditCellCol;
  const std::string before = State.EditCellText;
  // The edit is closed before anything can return, which is why row, column and text were copied
  // first. Each path returns true; whether a value is stored depends on StorePending alone.
  State.EditCellRow = State.EditCellCol = -1;
  State.EditCellText.clear();
  if (row < 0 || column < 0 || *Text == before)
    return true;
  int32_t var = -1;
  int64_t offset = 0;
  GetSheetCellIndex(row, column, &var, &offset);
  const FieldData_s *array = CellArray(var);
  if (!array)
    return true;
  // The parser works on a copy, and its text reaches the caller only on success. On failure the
  // caller gets back the text the edit began with.
  std::string text = *Text;
  double value = 0;
  Boolean_t suffixUsed = false, limited = false;
  std::string message;
  if (!ParseInputValue(text, &value, !IsRealType(array), nullptr, &suffixUsed, &limited,
                       &message)) {
    ReportError(message.c_str());
    *Text = before;
    return true;
  }
  *Text = text;
  State.StorePending = true;
  State.StoreVar = var;
  State.StoreOffset = offset;
  State.StoreValue = value;
  return true;
}

Boolean_t DoStoreValue() {
  if (!State.StorePending)
    return true;
  // Cleared before the action runs, so a second call stores nothing again.
  State.StorePending = false;
  // Keeps the state changes raised by the action from starting a full update through the listener;
  // the refresh below is enough, and it also measures the new value.
  BusyScope busy;
  // The action counts zone, variable and point from 1: zone 0, variable 2 and offset 73 are passed
  // as 1, 3 and 74.
  Action_SetFieldValue(State.SheetZone + 1, State.StoreVar + 1,
                       static_cast<int32_t>(State.StoreOffset + 1), State.StoreValue);
  RefreshCells();
  return true;
}

// The grid passes the column first and the functions here take the row first, so the two cell
// lambdas swap them. Both are int32_t, so a mix-up would compile and show the plane transposed.
SpreadsheetAccess_s SheetAccess() {
  SpreadsheetAccess_s access;
  access.CornerText = [] { return GetSheetCornerText(); };
  access.ColumnTitle = [](int32_t Column) { return GetSheetColumnLabel(Column); };
  access.RowTitle = [](int32_t Row) { return GetSheetRowLabel(Row); };
  access.FormatCell = [](int32_t Column, int32_t Row) {
    return FormatSpreadsheetCell(Row, Column);
  };
  access.CellMayBeEdited = [](int32_t Column, int32_t Row) {
    return GetSpreadsheetCellText(Row, Column);
  };
  access.ParseCellText = [](std::string *Text) { return ValidateSpreadsheetCellEdit(Text); };
  access.StoreCellValue = [](const std::string &Text) { return StoreSpreadsheetCellValue(Text); };
  return access;
}

// ---- Updating and events --------------------------------------------------------------

void DoUpdate(Boolean_t Init) {
  // Init waives only the test that the dialog is up; the dialog and a data set must exist in
  // either case.
  if (!DlgExists(C(SheetNumber)) || (!Init && !SheetIsUp()) || !Data())
    return;
  BusyScope busy;
  ValidateZoneAndVar();
  DlgOptionMenuSelectSetMember(C(SheetNumber, ZoneList), Data()->EnabledZones, State.SheetZone,
                               SetList_Zones);
  DlgOptionMenuSelectSetMember(C(SheetNumber, VarList), Data()->EnabledVars, State.SheetVar,
                               SetList_Variables);
  // Placed after the zone is made valid and before the plane list and index are shown, since both
  // display the plane chosen here.
  ChoosePlane();
  DlgOptionMenuSet(C(SheetNumber, PlaneList), State.SheetPlane);
  ShowPlaneIndex();
  EnableControls();
  SetDimensions();
}

void DoSheetEvent(int32_t Event) {
  ResetIncompleteMouseMode(0);
  BusyScope busy;
  switch (Event) {
  case DialogEvent_Init:
    AddStateChangeListener(SpreadsheetListener);
    // The order must match SheetPlane, 0 to 2, because both the list position and the event number
    // are used as the plane.
    FillFixedList(C(SheetNumber, PlaneList), {"I", "J", "K"});
    UpdateDataSpreadsheet(true);
    return;
  case DialogEvent_Close:
  case DialogEvent_OK:
  case DialogEvent_Cancel:
    DropDataSpreadsheetDialog();
    return;
  case ZoneEvent:
  case VarEvent:
    if (Data())
      ChooseZoneOrVar(Event == ZoneEvent);
    return;
  case IndexEvent:
    ReadPlaneIndex();
    return;
  case StepUpEvent:
  case StepDownEvent:
    StepPlaneIndex(Event == StepUpEvent ? 1 : -1);
    return;
  case FormatEvent:
    // The format dialog is launched from here and later redraws the sheet itself when its settings
    // are accepted.
    DlgLaunch(C(SheetNumber, FormatButton), C(FormatNumberDialog),
              LaunchPatternDialog<CQZSpreadsheetFormatDialog>, DialogMode_ModelessLocked);
    return;
  default:
    // Choosing the plane already shown does nothing, which saves measuring and redrawing the grid.
    if (Event >= PlaneEvent && Event <= PlaneEvent + 2 && Event - PlaneEvent != State.SheetPlane) {
      State.SheetPlane = Event - PlaneEvent;
      UpdateDataSpreadsheet(false);
    }
    return;
  }
}

void DoFormatEvent(int32_t Event) {
  switch (Event) {
  case DialogEvent_Init:
    // The dialog edits copies, so Cancel needs no undoing: the sheet's own format is written only
    // on OK or Close.
    State.FormatKindEdit = State.SheetFormat.Formatting;
    State.FormatPrecisionEdit = State.SheetFormat.Precision;
    State.FormatWidthEdit = State.SheetColumnWidth;
    // List positions are stored as the format kind and compared with the NumberFormat values, so
    // this order must agree with them.
    FillFixedList(C(FormatNumberDialog, KindList), {"Integer", "Float", "Exponent", "Best Float"});
    UpdateFormatDialog();
    return;
  case PrecisionEvent:
    DlgTextFieldGetInt(C(FormatNumberDialog, PrecisionField), &State.FormatPrecisionEdit,
                       &PrecisionSpec, true);
    // Shown again because a new precision can raise the smallest width allowed.
    UpdateFormatDialog();
    return;
  case WidthEvent:
    DlgTextFieldGetInt(C(FormatNumberDialog, WidthField), &State.FormatWidthEdit, &WidthSpec, true);
    return;
  case DialogEvent_OK:
  case DialogEvent_Close:
    // Copied before the update, which measures and draws the cells with the new format and width.
    State.SheetFormat.Formatting = State.FormatKindEdit;
    State.SheetFormat.Precision = static_cast<int16_t>(State.FormatPrecisionEdit);
    State.SheetColumnWidth = static_cast<int16_t>(State.FormatWidthEdit);
    UpdateDataSpreadsheet(false);
    DlgDrop(C(FormatNumberDialog));
    return;
  case DialogEvent_Cancel:
    DlgDrop(C(FormatNumberDialog));
    return;
  default:
    if (Event >= KindEvent && Event <= KindEvent + 3) {
      State.FormatKindEdit = Event - KindEvent;
      UpdateFormatDialog();
    }
    return;
  }
}

} // namespace spreadsheet_dialog
} // namespace

// The functions from here on give the code outside the namespace, and the grid through
// SheetAccess, their way into the dialog's work.
std::string GetSheetCornerText() {
  return spreadsheet_dialog::DoCornerText();
}

std::string GetSheetColumnLabel(int32_t Column) {
  return spreadsheet_dialog::DoColumnLabel(Column);
}

std::string GetSheetRowLabel(int32_t Row) {
  return spreadsheet_dialog::JustifyText(std::to_string(Row + 1), 2,
                                         spreadsheet_dialog::LabelWidth);
}

std::string FormatSpreadsheetCell(int32_t Row, int32_t Column) {
  return spreadsheet_dialog::DoFormatCell(Row, Column);
}

Boolean_t GetSpreadsheetCellText(int32_t Row, int32_t Column) {
  return spreadsheet_dialog::DoBeginEdit(Row, Column);
}

Boolean_t ValidateSpreadsheetCellEdit(std::string *Text) {
  return spreadsheet_dialog::DoValidateEdit(Text);
}

// The text is not needed: ValidateSpreadsheetCellEdit has already parsed it and left the value
// pending, so it must be called first.
Boolean_t StoreSpreadsheetCellValue(const std::string &) {
  return spreadsheet_dialog::DoStoreValue();
}

void UpdateDataSpreadsheet(Boolean_t Init) {
  spreadsheet_dialog::DoUpdate(Init);
}

// Reached from the close events and from the listener alike. An open edit is forgotten, so its
// cell and value cannot be applied to other data later; the zone, plane and format are kept for
// the next opening.
void DropDataSpreadsheetDialog() {
  spreadsheet_dialog::State.EditCellRow = spreadsheet_dialog::State.EditCellCol = -1;
  spreadsheet_dialog::State.EditCellText.clear();
  spreadsheet_dialog::State.StorePending = false;
  RemoveStateChangeListener(spreadsheet_dialog::SpreadsheetListener);
  DlgDrop(spreadsheet_dialog::C(spreadsheet_dialog::SheetNumber));
}

void DataSpreadsheetDialogCallback(int32_t Event) {
  spreadsheet_dialog::DoSheetEvent(Event);
}

void SpreadsheetFormatDialogCallback(int32_t Event) {
  spreadsheet_dialog::DoFormatEvent(Event);
}

// The templates name the grid and spinner window classes, so both are registered before a launcher
// can build a dialog from them.
void InstallSpreadsheetDialogs() {
  grid::RegisterGridClass();
  RegisterSpinnerWindowClass();
  InstallSpreadsheetAccess(spreadsheet_dialog::SheetAccess());
  AddEngineResourceAdder(spreadsheet_dialog::AddSpreadsheetResources);
  RegisterDialogLauncher(spreadsheet_dialog::SheetNumber,
                         LaunchPatternDialog<spreadsheet_dialog::CQZDataSpreadsheetDialog>);
  RegisterDialogLauncher(spreadsheet_dialog::FormatNumberDialog,
                         LaunchPatternDialog<spreadsheet_dialog::CQZSpreadsheetFormatDialog>);
}

void ResetSpreadsheetDialogs() {
  // Replaces the whole state, including what otherwise survives closing. WidthSpec lies outside
  // it, but UpdateFormatDialog sets its limits again each time it runs.
  spreadsheet_dialog::State = spreadsheet_dialog::SheetState_s{};
}
