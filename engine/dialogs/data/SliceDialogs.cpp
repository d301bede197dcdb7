/*
 * Runs the Extract Slice dialog (67) and its two child dialogs, Three Points (63) and Origin and
 * Normal (64), which define the plane that cuts volume data. The current frame holds the plane;
 * State keeps a working copy, re-read from the frame at the start of each event of dialog 67. A
 * handler changes that copy, writes it back through SetValue, then redraws the preview and, where
 * needed, the controls. A state-change listener, added when dialog 67 starts and removed when it
 * closes, refreshes the dialog or drops it once the frame no longer suits it.
 */
#include "engine/dialogs/data/SliceDialogs.h"

#include "engine/action/DataOperationActions.h"
#include "engine/base/ErrorReport.h"
#include "engine/dataops/SlicePlane.h"
#include "engine/dialogs/data/DataDialogShell.h"
#include "engine/dialogs/data/DataPredicates.h"
#include "engine/framecore/FrameCore.h"
#include "engine/gui/ButtonPictures.h"
#include "engine/gui/CustomControls.h"
#include "engine/gui/MainMenuResource.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/gui/StateChange.h"
#include "engine/gui/ValueEntry.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/settings/StyleCore.h"
#include "engine/style/SetValue.h"
#include "platform/win/CommonControls.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {
namespace slice_dialogs {

constexpr int32_t SliceNumber = 67, PointsNumber = 63, NormalNumber = 64;

// The index into AxisRadios is also the plane kind: 0, 1 and 2 for constant X, Y and Z. The arrays
// of labels, fields, scales and events below use the same axis index, so their orders must stay in
// step.
constexpr int ArbitraryRadio = 1869, AxisRadios[] = {1870, 1871, 1872};
constexpr int AxisLabels[] = {1874, 1878, 1881}, PositionFields[] = {1875, 1879, 1882},
              Scales[] = {1877, 1880, 1883}, ScaleTexts[] = {1919, 1920, 1921};
constexpr int TraceCheck = 1884, PointsButton = 1886, NormalButton = 1887, StepCombo = 1900,
              ExtractButton = 1904;
// The rotate box: about X +, X -, Y +, Y -, Z +, Z -, two a row.
constexpr int RotateBox = 1892;
constexpr std::array<int, 6> RotateButtons = {1893, 1894, 1895, 1896, 1897, 1898};
// The controls that make sense for an arbitrary plane only. UpdateEnabling switches them as a
// group and handles the rotate box's buttons separately.
constexpr int ArbitraryControls[] = {1885, 1886, 1887, 1888, 1889, 1890, 1891, 1899, 1900};
// A pick from the step list arrives as StepPickBase plus the row, 53100 to 53102, so the two
// numbers after the base must stay free.
constexpr int32_t ExtractEvent = 53030, ConstXEvent = 53031, ConstYEvent = 53032,
                  ConstZEvent = 53034, ArbitraryEvent = 53036, TraceEvent = 53054,
                  PointsEvent = 53060, NormalEvent = 53062, StepCommitEvent = 53098,
                  StepOpenEvent = 53099, StepPickBase = 53100;
constexpr int32_t PositionEvents[] = {53038, 53040, 53042}, ScaleEvents[] = {53044, 53046, 53048};
// Same order as RotateButtons. RotateButton decodes the index: half of it is the axis, and an even
// index is the positive turn.
constexpr int32_t RotateEvents[] = {53070, 53071, 53072, 53073, 53074, 53075};

// Dialog 63: rows X, Y, Z; columns points 1, 2, 3.
constexpr int PointFields[3][3] = {{1819, 1820, 1821}, {1822, 1823, 1824}, {1825, 1826, 1827}};
// Dialog 64: origin X, Y, Z and normal X, Y, Z.
constexpr int OriginFields[] = {1837, 1839, 1841}, NormalFields[] = {1838, 1840, 1842};
constexpr int32_t OriginEvents[] = {53130, 53134, 53138}, NormalEvents[] = {53132, 53136, 53140};

constexpr double DegreesPerRadian = 57.29577951308232;
// The bounds also keep ThreePointsOk finite: differences reach at most 2E150, and a cross product
// component at most 8E300, below the largest double of about 1.8E308.
const InputSpec CoordSpec{InputKind_Double, -1.0E150, 1.0E150, 1, nullptr, 0};
// The limits are in radians and the factor turns them into the degrees shown: 1.745E-05 rad is
// 0.001 degrees and pi is 180.
const InputSpec StepSpec{
    InputKind_Double, 1.7453292519943296e-05, 3.141592653689793, DegreesPerRadian, nullptr, 0};

// The working data shared by the three dialogs. It lives outside the windows, so the plane kind
// and the trace choice survive closing and reopening dialog 67.
struct SliceState_s {
  // 0, 1 or 2 for a plane of constant X, Y or Z; 3 for an arbitrary one.
  int32_t SlicePlaneKind = 3;
  Boolean_t ShowSliceTrace = false;
  // Origin and normal are copies of the frame's plane. A change counts only once SetPlaneVector
  // has written it back, because the next CopyPlaneFromFrame overwrites both.
  std::array<double, 3> SliceOrigin{0, 0, 0};
  std::array<double, 3> SliceNormal{0, 0, 1};
  // Indexed by point, then coordinate: the transpose of PointFields, which goes by row
  // (coordinate), then point.
  std::array<std::array<double, 3>, 3> ThreePoints{};
  int32_t ScalePosition = 0; // the last position a scale committed
};
SliceState_s State;

// With Control left at 0 the id names the dialog itself, as DlgDrop and DlgIsUp need it.
ControlId_t C(int32_t Number, int Control = 0) {
  return MakeControlId(static_cast<uint32_t>(Number), 0, static_cast<uint32_t>(Control));
}

GlobalThreeD_s *ThreeD() {
  return CurFrame ? &CurFrame->GlobalThreeD : nullptr;
}

// Without a current frame State keeps its last plane. The plane kind, the trace flag and
// ScalePosition are not touched, so a scale's new position survives the copy made at the start of
// its own event.
void CopyPlaneFromFrame() {
  if (!ThreeD())
    return;
  const XYZ_s &o = ThreeD()->Slice.Origin, &n = ThreeD()->Slice.Normal;
  State.SliceOrigin = {o.X, o.Y, o.Z};
  State.SliceNormal = {n.X, n.Y, n.Z};
}

// Which is MacroOption_ORIGIN or MacroOption_NORMAL, and Axis is 0 to 2. Going through SetValue
// sets the plane by the same keywords a macro uses, instead of writing the frame's fields
// directly.
void SetPlaneValue(int32_t Which, int Axis, double Value) {
  static const int32_t AxisWords[] = {MacroOption_X, MacroOption_Y, MacroOption_Z};
  SetValue(0, Value, 0, AssignOp_Equals, MacroOption_GLOBALTHREED, MacroOption_SLICE, Which,
           AxisWords[Axis], -1, -1, true);
}

void SetPlaneVector(int32_t Which, const std::array<double, 3> &V) {
  for (int a = 0; a < 3; a++)
    SetPlaneValue(Which, a, V[static_cast<size_t>(a)]);
}

// Called after the plane has been written to the frame, so that the drawing follows the new
// values.
void Preview() {
  DrawSlicePreview(State.ShowSliceTrace);
}

// The axis range of X, Y or Z (0, 1, 2) of the current frame.
const AxisDetail_s &AxisRange(int Axis) {
  // Needs a current frame; ShowOrigin tests for one before it comes here. X and Y have arrays of
  // ranges, of which the first is used, while Z has a single one.
  const AxisBlock_s &axes = CurFrame->ThreeDAxes;
  return Axis == 0 ? axes.XDetail[0] : Axis == 1 ? axes.YDetail[0] : axes.ZDetail;
}

// The origin's place on its axis as a whole percentage; 0 on a flat range.
int32_t OriginPercent(int Axis) {
  const AxisDetail_s &r = AxisRange(Axis);
  const double span = r.RangeMax - r.RangeMin;
  // A flat range would divide by zero below.
  if (!(span != 0.0))
    return 0;
  double pct = (State.SliceOrigin[static_cast<size_t>(Axis)] - r.RangeMin) * 100.0 / span;
  // An origin outside the axis range pins the scale to the nearer end; the text field still shows
  // the true value.
  pct = std::fmin(std::fmax(pct, 0.0), 100.0);
  // Rounds to the nearest whole number, with an exact half going down. On a range of -5 to 15 an
  // origin of 0 gives 25.0, then 25.499, then 25; a value of 49.5 gives 49.999 and so 49.
  return static_cast<int32_t>(pct + 0.499);
}

// Shows the origin twice for each axis: exactly in the field and as a whole percentage on the
// scale. Handlers call it after either one changes, which keeps the pair together.
void ShowOrigin() {
  if (!CurFrame)
    return;
  for (int a = 0; a < 3; a++) {
    DlgTextFieldSetValue(C(SliceNumber, PositionFields[a]), &CoordSpec,
                         State.SliceOrigin[static_cast<size_t>(a)], nullptr);
    DlgScaleSetValue(C(SliceNumber, Scales[a]), OriginPercent(a));
  }
}

void ApplySliceOrigin() {
  SetPlaneVector(MacroOption_ORIGIN, State.SliceOrigin);
  Preview();
}

// Kind 3 enables all three position rows and the arbitrary-plane controls. A constant plane leaves
// only its own row on: with kind 1 the Y row works, and X, Z, the child dialog buttons and the
// rotation are off.
void UpdateEnabling() {
  const int32_t kind = State.SlicePlaneKind;
  for (int a = 0; a < 3; a++)
    for (int id : {AxisLabels[a], PositionFields[a], Scales[a]})
      DlgSetSensitivity(C(SliceNumber, id), kind == 3 || kind == a);
  for (int id : ArbitraryControls)
    DlgSetSensitivity(C(SliceNumber, id), kind == 3);
  // The box's buttons have no control ids of their own here: each is reached through the box's id
  // and its place in it, counted from 1.
  for (uint32_t button = 1; button <= RotateButtons.size(); button++)
    DlgSetSensitivity(MakeControlId(SliceNumber, button, RotateBox), kind == 3);
}

void ShowStep() {
  DlgTextFieldSetValue(C(SliceNumber, StepCombo), &StepSpec,
                       GlobalStyle.Interface.Rotation.CurrentAngle, nullptr);
}

// Rebuilt at each opening of the list as well as at each refresh, so that changed preset angles in
// the interface style show up. The style keeps radians and the list shows degrees.
void WriteStepPresets() {
  const RotationStyle_s &r = GlobalStyle.Interface.Rotation;
  const ControlId_t combo = C(SliceNumber, StepCombo);
  DlgOptionMenuClear(combo);
  for (double preset : {r.SmallAngle, r.MediumAngle, r.LargeAngle}) {
    char text[40];
    std::snprintf(text, sizeof text, "%G ", DegreesPerRadian * preset);
    DlgOptionMenuAppendItem(combo, text);
  }
}

// Preset is the row picked, 0 to 2, and the array must list the angles in the order
// WriteStepPresets appends them. SliceEvent checks the range before calling.
void SetStep(int32_t Preset) {
  const RotationStyle_s &r = GlobalStyle.Interface.Rotation;
  const double presets[] = {r.SmallAngle, r.MediumAngle, r.LargeAngle};
  // The value goes in as degrees although CurrentAngle is held in radians; ShowStep then reads
  // back what was stored.
  SetValue(0, DegreesPerRadian * presets[Preset], 0, AssignOp_Equals, MacroOption_INTERFACE,
           MacroOption_ROTATION, MacroOption_CURRENTANGLE, -1, -1, -1, true);
  ShowStep();
}

// Only an accepted, changed entry goes further. An unchanged or refused one leaves State, the
// frame and the preview as they were.
void CommitPosition(int Axis) {
  double value = State.SliceOrigin[static_cast<size_t>(Axis)];
  if (DlgTextFieldGetDouble(C(SliceNumber, PositionFields[Axis]), &value, &CoordSpec, true) !=
      ValueEntry_Changed)
    return;
  State.SliceOrigin[static_cast<size_t>(Axis)] = value;
  ApplySliceOrigin();
  ShowOrigin();
}

// The inverse of OriginPercent: position 25 on a range of -5 to 15 gives -5 + 25 * 20 * 0.01 = 0.
// The origin therefore lands on whole hundredths of the range; finer values need the text field.
void MoveScale(int Axis) {
  const AxisDetail_s &r = AxisRange(Axis);
  State.SliceOrigin[static_cast<size_t>(Axis)] =
      r.RangeMin + State.ScalePosition * (r.RangeMax - r.RangeMin) * 0.01;
  ApplySliceOrigin();
  ShowOrigin();
}

void RotateButton(int Index) {
  // Index 3, for example, gives 3 / 2 = 1 and so 'Y', and being odd it turns by the negative step.
  const char axis = "XYZ"[Index / 2];
  const double step = GlobalStyle.Interface.Rotation.CurrentAngle;
  double n[3] = {State.SliceNormal[0], State.SliceNormal[1], State.SliceNormal[2]};
  // Works on a plain array copy. If RotateSliceNormal declines to turn, the copy is unchanged and
  // the same normal is written again.
  RotateSliceNormal(axis, Index % 2 == 0 ? step : -step, n);
  State.SliceNormal = {n[0], n[1], n[2]};
  SetPlaneVector(MacroOption_NORMAL, State.SliceNormal);
  Preview();
}

// Only success is announced here; a false result ends the event without a message from this
// function.
void Extract() {
  if (Action_Slice())
    ShowMessageBox("Slice extraction successful", MessageBox_Information);
}

// Dialog 67's own events (after the plane was copied from the frame).
void SliceEvent(int32_t Event) {
  // Position, scale and rotate events are matched by their place in the arrays, since the handlers
  // need the index and not the event number.
  for (int a = 0; a < 3; a++) {
    if (Event == PositionEvents[a])
      return CommitPosition(a);
    if (Event == ScaleEvents[a])
      return MoveScale(a);
  }
  for (int b = 0; b < 6; b++)
    if (Event == RotateEvents[b])
      return RotateButton(b);
  switch (Event) {
  case ExtractEvent:
    Extract();
    break;
  case ConstXEvent:
  case ConstYEvent:
  case ConstZEvent:
    SetSlicePlaneKind(Event == ConstXEvent ? 0 : Event == ConstYEvent ? 1 : 2);
    break;
  // Nothing is written to the frame: the plane keeps its present normal. After constant Y it
  // starts from (0, 1, 0), ready to be rotated or replaced.
  case ArbitraryEvent:
    State.SlicePlaneKind = 3;
    UpdateEnabling();
    Preview();
    break;
  // Flips the flag without reading the check box. The two agree because UpdateExtractSliceDialog
  // sets the box from the same flag.
  case TraceEvent:
    State.ShowSliceTrace = !State.ShowSliceTrace;
    Preview();
    break;
  case StepCommitEvent:
    // Names the combo box and passes 0.0, where SetStep passes no control and the angle itself.
    SetValue(C(SliceNumber, StepCombo), 0.0, 0, AssignOp_Equals, MacroOption_INTERFACE,
             MacroOption_ROTATION, MacroOption_CURRENTANGLE, -1, -1, -1, true);
    break;
  case StepOpenEvent:
    WriteStepPresets();
    break;
  default:
    if (Event >= StepPickBase && Event <= StepPickBase + 2)
      SetStep(Event - StepPickBase);
  }
}

// The tests run in this order because FrameMode can be read only once CurFrame is known to be set.
// Quitting, a replaced data set, no frame or a frame that is not 3D all end the dialog.
void SliceListener(StateChange_e Code, ArbParam_t Data) {
  if (Code == StateChange_Quitting || Code == StateChange_DataSetReplaced || !CurFrame ||
      CurFrame->FrameMode != Frame_ThreeD) {
    // Removed before the drop, so that no later change reaches a dialog that is gone.
    RemoveStateChangeListener(SliceListener);
    DlgDrop(C(SliceNumber));
    return;
  }
  // Of the style changes only those to the frame mode, the active zones or the field count, as
  // they can decide whether a volume zone is still active.
  if (IsDataStructureChange(Code) ||
      (Code == StateChange_Style &&
       (Data == MacroOption_FRAMEMODE || Data == MacroOption_ACTIVEFIELDZONES ||
        Data == MacroOption_FIELD)))
    UpdateExtractSliceDialog(false);
}

// ---- Three points and origin/normal ----------------------------------------------

void ThreePointsOk() {
  auto &p = State.ThreePoints;
  for (int row = 0; row < 3; row++)
    for (int point = 0; point < 3; point++) {
      // Each value goes straight into State, so fields read before a refused one keep their new
      // values there. The slice plane itself is untouched until all nine have been read.
      const int32_t r = DlgTextFieldGetDouble(
          C(PointsNumber, PointFields[row][point]),
          &p[static_cast<size_t>(point)][static_cast<size_t>(row)], &CoordSpec, false);
      // An unchanged field is as good as a changed one. Any other result stops here and leaves the
      // dialog up for correction.
      if (r != ValueEntry_Changed && r != ValueEntry_Unchanged)
        return;
    }
  const auto &p1 = p[0], &p2 = p[1], &p3 = p[2];
  const std::array<double, 3> a{p1[0] - p3[0], p1[1] - p3[1], p1[2] - p3[2]};
  const std::array<double, 3> b{p2[0] - p3[0], p2[1] - p3[1], p2[2] - p3[2]};
  // The cross product of the two edges leaving point 3. Points (1, 0, 0), (0, 1, 0) and (0, 0, 0)
  // give (0, 0, 1); swapping points 1 and 2 reverses the sign. The length is not brought to 1.
  const std::array<double, 3> n{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2],
                                a[0] * b[1] - a[1] * b[0]};
  // Coinciding points or points on one line have no cross product. The comparison is exact, so a
  // very thin triangle still passes.
  if (n[0] == 0.0 && n[1] == 0.0 && n[2] == 0.0) {
    ReportError("The three points do not form a triangle");
    return;
  }
  // Point 3 lies in the plane by construction and serves as its origin.
  State.SliceOrigin = p3;
  State.SliceNormal = n;
  SetPlaneVector(MacroOption_ORIGIN, p3);
  SetPlaneVector(MacroOption_NORMAL, n);
  ShowOrigin();
  Preview();
  DlgDrop(C(PointsNumber));
}

// Reads no fields: NormalField has already put the committed entries into State, and this is where
// they first reach the frame. After Cancel the next CopyPlaneFromFrame discards them.
void NormalOk() {
  // A zero normal gives no plane: refused like three points on a line.
  if (State.SliceNormal[0] == 0.0 && State.SliceNormal[1] == 0.0 && State.SliceNormal[2] == 0.0) {
    ReportError("The slice normal must not be zero");
    return;
  }
  SetPlaneVector(MacroOption_ORIGIN, State.SliceOrigin);
  SetPlaneVector(MacroOption_NORMAL, State.SliceNormal);
  DlgDrop(C(NormalNumber));
  ShowOrigin();
  Preview();
}

// Changes State alone, with neither a write to the frame nor a preview, so the plane stays as it
// was until OK. An event that matches no field does nothing.
void NormalField(int32_t Event) {
  for (int a = 0; a < 3; a++) {
    if (Event == OriginEvents[a])
      DlgTextFieldGetDouble(C(NormalNumber, OriginFields[a]),
                            &State.SliceOrigin[static_cast<size_t>(a)], &CoordSpec, true);
    if (Event == NormalEvents[a])
      DlgTextFieldGetDouble(C(NormalNumber, NormalFields[a]),
                            &State.SliceNormal[static_cast<size_t>(a)], &CoordSpec, true);
  }
}

// ---- Windows and templates ------------------------------------------------------

class CQZExtractSliceDialog : public CQZDataShellDialog<CQZExtractSliceDialog> {
public:
  static constexpr int32_t Number = SliceNumber;
  static constexpr DialogCallback_pf Callback = ExtractSliceDialogCallback;
  using CQZDataShellDialog::CQZDataShellDialog;

  static std::vector<ControlEvent_s> Events() {
    using E = ControlEvent_s;
    std::vector<ControlEvent_s> events{
        {ArbitraryRadio, E::Clicked, ArbitraryEvent}, {AxisRadios[0], E::Clicked, ConstXEvent},
        {AxisRadios[1], E::Clicked, ConstYEvent},     {AxisRadios[2], E::Clicked, ConstZEvent},
        {TraceCheck, E::Clicked, TraceEvent},         {PointsButton, E::Clicked, PointsEvent},
        {NormalButton, E::Clicked, NormalEvent},      {StepCombo, E::Commit, StepCommitEvent},
        {ExtractButton, E::Clicked, ExtractEvent}};
    for (int a = 0; a < 3; a++)
      events.push_back({PositionFields[a], E::Commit, PositionEvents[a]});
    for (int b = 0; b < 6; b++)
      events.push_back({RotateButtons[b], E::Clicked, RotateEvents[b]});
    return events;
  }
  static std::vector<int> Edits() {
    return {PositionFields[0], PositionFields[1], PositionFields[2]};
  }
  static std::vector<int> Combos() { return {StepCombo}; }
  // Opening the list sends StepOpenEvent, which refills it; a pick sends StepPickBase plus its
  // row, as SliceEvent decodes it.
  static std::vector<DataComboRelay_s> Relays() {
    return {{StepCombo, StepOpenEvent, StepPickBase}};
  }

protected:
  // Ties each scale to the text beside it and gives it the 0 to 100 range that OriginPercent and
  // MoveScale work in. Any control that cannot be subclassed makes the whole step fail.
  Boolean_t SubclassControls() override {
    for (int a = 0; a < 3; a++) {
      if (!m_scales[static_cast<size_t>(a)].SubclassDlgItem(Scales[a], m_hWnd, ScaleTexts[a]))
        return false;
      m_scales[static_cast<size_t>(a)].SetRange(0, 100, false);
    }
    return m_rotate.Setup(RotateBox, m_hWnd, RotateButtons.data(),
                          static_cast<int32_t>(RotateButtons.size()), false) &&
           CQZDataShellDialog::SubclassControls();
  }
  bool OnMessage(win::UINT Message, win::WPARAM WParam, win::LPARAM LParam,
                 intptr_t *Result) override {
    // The three scales share this message, so its LPARAM, the handle of the scroll bar that sent
    // it, tells them apart. A scroll from any other control goes on to the base class.
    if (Message == win::WM_HSCROLL) {
      for (size_t a = 0; a < 3; a++) {
        CQZValueScrollBar &scale = m_scales[a];
        if (static_cast<win::LPARAM>(scale.GetSafeHwnd().Id) != LParam)
          continue;
        if (scale.OnScroll(win::LOWORD(WParam), static_cast<int16_t>(win::HIWORD(WParam)))) {
          // An event carries only its number, so the position must be in State before the callback
          // leads to MoveScale.
          State.ScalePosition = scale.GetPosition();
          ExtractSliceDialogCallback(ScaleEvents[a]);
        }
        *Result = 0;
        // Handled even when OnScroll reports nothing to commit; the base class does not see these
        // scrolls.
        return true;
      }
    }
    return CQZDataShellDialog::OnMessage(Message, WParam, LParam, Result);
  }

private:
  std::array<CQZValueScrollBar, 3> m_scales;
  CQZBMButtonBox m_rotate;
};

// Describes dialog 63 to the shared dialog shell. Its commit events run from 53150 to 53158, row 1
// and point 2 giving 53155. The callback takes no action on them, as ThreePointsOk reads the nine
// fields together.
struct PointsTraits {
  static constexpr int32_t Number = PointsNumber;
  static constexpr DialogCallback_pf Callback = SliceEnterPointsDialogCallback;
  static std::vector<ControlEvent_s> Events() {
    std::vector<ControlEvent_s> events;
    for (int row = 0; row < 3; row++)
      for (int point = 0; point < 3; point++)
        events.push_back(
            {PointFields[row][point], ControlEvent_s::Commit, 53150 + 3 * row + point});
    return events;
  }
  static std::vector<int> Edits() {
    std::vector<int> edits;
    for (const auto &row : PointFields)
      edits.insert(edits.end(), std::begin(row), std::end(row));
    return edits;
  }
};

// Describes dialog 64 to the shared shell. Unlike dialog 63 it acts on each commit: NormalField
// stores the entry the event belongs to.
struct NormalTraits {
  static constexpr int32_t Number = NormalNumber;
  static constexpr DialogCallback_pf Callback = SlicePointNormalDialogCallback;
  static std::vector<ControlEvent_s> Events() {
    std::vector<ControlEvent_s> events;
    for (int a = 0; a < 3; a++) {
      events.push_back({OriginFields[a], ControlEvent_s::Commit, OriginEvents[a]});
      events.push_back({NormalFields[a], ControlEvent_s::Commit, NormalEvents[a]});
    }
    return events;
  }
  static std::vector<int> Edits() {
    return {OriginFields[0], OriginFields[1], OriginFields[2],
            NormalFields[0], NormalFields[1], NormalFields[2]};
  }
};

using win::DialogItem;
constexpr win::DWORD FieldStyle = win::WS_TABSTOP | win::WS_BORDER | win::ES_AUTOHSCROLL;
constexpr win::DWORD Radio = win::BS_AUTORADIOBUTTON | win::WS_TABSTOP;
constexpr win::DWORD Push = win::BS_PUSHBUTTON | win::WS_TABSTOP;

void AddSliceDialog(win::ResourceTable *Table) {
  win::DialogTemplate t = DataDialogFrame("Extract Slice", 300, 236);
  t.Items = {DialogItem(1868, "Button", "Slice Plane", win::BS_GROUPBOX, 6, 2, 288, 26),
             DialogItem(ArbitraryRadio, "Button", "Arbitrary", Radio, 12, 13, 60, 10),
             DialogItem(AxisRadios[0], "Button", "Constant &X", Radio, 80, 13, 66, 10),
             DialogItem(AxisRadios[1], "Button", "Constant &Y", Radio, 150, 13, 66, 10),
             DialogItem(AxisRadios[2], "Button", "Constant &Z", Radio, 220, 13, 66, 10),
             DialogItem(1873, "Static", "Position as % of Range", win::SS_LEFT, 150, 32, 140, 9)};
  const char *const letters[] = {"&X", "&Y", "&Z"};
  // One row per axis, 16 units apart at y = 44, 60 and 76: letter, field, scale and percentage
  // text.
  for (int a = 0; a < 3; a++) {
    const int y = 44 + 16 * a;
    t.Items.push_back(
        DialogItem(AxisLabels[a], "Static", letters[a], win::SS_RIGHT, 6, y + 2, 14, 9));
    t.Items.push_back(DialogItem(PositionFields[a], "Edit", "", FieldStyle, 24, y, 80, 12));
    t.Items.push_back(DialogItem(Scales[a], "ScrollBar", "", win::SBS_HORZ | win::WS_TABSTOP, 110,
                                 y + 1, 150, 10));
    t.Items.push_back(DialogItem(ScaleTexts[a], "Static", "", win::SS_LEFT, 264, y + 2, 30, 9));
  }
  t.Items.push_back(DialogItem(TraceCheck, "Button", "Show &Trace",
                               win::BS_AUTOCHECKBOX | win::WS_TABSTOP, 6, 94, 80, 10));
  t.Items.push_back(DialogItem(1885, "Static", "Define Arbitrary Plane by Entering", win::SS_LEFT,
                               6, 110, 140, 9));
  t.Items.push_back(DialogItem(PointsButton, "Button", "Three Points...", Push, 6, 122, 66, 14));
  t.Items.push_back(
      DialogItem(NormalButton, "Button", "Origin and Normal...", Push, 76, 122, 76, 14));
  t.Items.push_back(DialogItem(1888, "Static", "Rotate About", win::SS_LEFT, 170, 110, 80, 9));
  const char *const axes[] = {"X-Axis", "Y-Axis", "Z-Axis"};
  // Each row of the rotate box (22 pixels high) beside its axis's label.
  for (int a = 0; a < 3; a++)
    t.Items.push_back(
        DialogItem(1889 + a, "Static", axes[a], win::SS_LEFT, 172, 126 + 27 * a / 2, 40, 9));
  t.Items.push_back(DialogItem(RotateBox, "ToolbarWindow32", "", 0, 218, 121, 40, 46));
  t.Items.push_back(DialogItem(1899, "Static", "&Stepsize (deg)", win::SS_RIGHT, 150, 180, 76, 9));
  t.Items.push_back(DialogItem(StepCombo, "ComboBox", "",
                               win::CBS_DROPDOWN | win::WS_VSCROLL | win::WS_TABSTOP, 230, 178, 64,
                               60));
  AddDataDialogButtons(&t, ExtractButton, "Extract");
  Table->Dialogs[1867] = t;
  Table->Strings[RotateBox] = "2";
  // Turns about each axis: counter-clockwise for a positive step.
  using buttonpictures::Turn;
  // The pictures follow the order of RotateButtons, so in each pair the positive turn comes first.
  AddBoxPictures(RotateBox, {Turn(true, 'X'), Turn(false, 'X'), Turn(true, 'Y'), Turn(false, 'Y'),
                             Turn(true, 'Z'), Turn(false, 'Z')});
}

void AddPointDialogs(win::ResourceTable *Table) {
  win::DialogTemplate points = DataDialogFrame("Enter Three Points", 230, 100);
  const char *const columns[] = {"Point 1", "Point 2", "Point 3"};
  const char *const rows[] = {"X-Coord", "Y-Coord", "Z-Coord"};
  for (int point = 0; point < 3; point++)
    points.Items.push_back(DialogItem(1813 + point, "Static", columns[point], win::SS_CENTER,
                                      50 + 60 * point, 4, 56, 9));
  // Items are added row by row, and Tab follows that order: it crosses the three points' X fields
  // before going on to Y.
  for (int row = 0; row < 3; row++) {
    const int y = 16 + 16 * row;
    points.Items.push_back(
        DialogItem(1816 + row, "Static", rows[row], win::SS_RIGHT, 4, y + 2, 42, 9));
    for (int point = 0; point < 3; point++)
      points.Items.push_back(
          DialogItem(PointFields[row][point], "Edit", "", FieldStyle, 50 + 60 * point, y, 56, 12));
  }
  AddDataDialogButtons(&points, win::IDOK, "OK", "Cancel", win::IDCANCEL);
  Table->Dialogs[1812] = points;

  win::DialogTemplate normal = DataDialogFrame("Enter Slice Origin and Normal", 200, 100);
  normal.Items = {DialogItem(1832, "Static", "Slice-Origin", win::SS_CENTER, 50, 4, 66, 9),
                  DialogItem(1833, "Static", "Slice-Normal", win::SS_CENTER, 124, 4, 66, 9)};
  for (int a = 0; a < 3; a++) {
    const int y = 16 + 16 * a;
    normal.Items.push_back(DialogItem(1834 + a, "Static", rows[a], win::SS_RIGHT, 4, y + 2, 42, 9));
    normal.Items.push_back(DialogItem(OriginFields[a], "Edit", "", FieldStyle, 50, y, 66, 12));
    normal.Items.push_back(DialogItem(NormalFields[a], "Edit", "", FieldStyle, 124, y, 66, 12));
  }
  AddDataDialogButtons(&normal, win::IDOK, "OK", "Cancel", win::IDCANCEL);
  Table->Dialogs[1831] = normal;
}

void AddSliceResources(win::ResourceTable *Table) {
  AddSliceDialog(Table);
  AddPointDialogs(Table);
}

// Both children are owned by dialog 67 and start through the launchers that InstallSliceDialogs
// registers, which must therefore have run first.
void LaunchChild(int32_t Number) {
  DlgLaunch(C(SliceNumber), C(Number), FindDialogLauncher(Number), DialogMode_ModelessLocked);
}

} // namespace slice_dialogs
} // namespace

// Turns N in place about the X, Y or Z axis by Angle in radians. The turn is made in the scaled
// space of the axes, so that a step looks like the same angle however the axes are stretched. N
// comes back with length 1, or untouched when there is no frame or a scale factor is 0.
void RotateSliceNormal(char Axis, double Angle, double N[3]) {
  if (!CurFrame)
    return;
  const XYZ_s &s = CurFrame->GlobalThreeD.AxisScaleFact;
  // A scale factor of 0 (a macro may set one) leaves no direction to turn.
  if (s.X == 0.0 || s.Y == 0.0 || s.Z == 0.0)
    return;
  auto normalise = [](double V[3]) {
    const double length = std::sqrt(V[0] * V[0] + V[1] * V[1] + V[2] * V[2]);
    // A vector without length has no direction; the Z axis stands in for it, which avoids dividing
    // by zero.
    if (length == 0.0) {
      V[0] = V[1] = 0.0;
      V[2] = 1.0;
      return;
    }
    for (int i = 0; i < 3; i++)
      V[i] /= length;
  };
  // Points are multiplied by the scale factors, so a plane's normal is divided by them to stay
  // perpendicular to the plane.
  double v[3] = {N[0] / s.X, N[1] / s.Y, N[2] / s.Z};
  normalise(v);
  // The angle is negated: with equal scales, 90 degrees about X takes (0, 0, 1) to (0, 1, 0).
  const double c = std::cos(-Angle), sn = std::sin(-Angle);
  double r[3];
  if (Axis == 'X') {
    r[0] = v[0];
    r[1] = c * v[1] - sn * v[2];
    r[2] = sn * v[1] + c * v[2];
  } else if (Axis == 'Y') {
    r[0] = sn * v[2] + c * v[0];
    r[1] = v[1];
    r[2] = c * v[2] - sn * v[0];
  } else {
    r[0] = c * v[0] - sn * v[1];
    r[1] = sn * v[0] + c * v[1];
    r[2] = v[2];
  }
  // Back to data space by the opposite step. With scales 1, 1, 2, a 45 degree turn of (0, 0, 1)
  // about X gives (0, 0.707, 0.707), then (0, 0.707, 1.414), and (0, 0.447, 0.894) once
  // normalised.
  r[0] *= s.X;
  r[1] *= s.Y;
  r[2] *= s.Z;
  normalise(r);
  for (int i = 0; i < 3; i++)
    N[i] = r[i];
}

// Makes the plane perpendicular to one axis and keeps its origin: kind 1 sets the normal to (0, 1,
// 0). Kinds outside 0 to 2 are ignored; the arbitrary kind is set by its own event, as it implies
// no normal.
void SetSlicePlaneKind(int32_t Kind) {
  using namespace slice_dialogs;
  if (Kind < 0 || Kind > 2)
    return;
  State.SlicePlaneKind = Kind;
  std::array<double, 3> normal{0, 0, 0};
  normal[static_cast<size_t>(Kind)] = 1.0;
  State.SliceNormal = normal;
  SetPlaneVector(MacroOption_NORMAL, normal);
  UpdateEnabling();
  Preview();
}

// Init is for the dialog's start, when existing is enough; a later refresh needs the dialog to be
// up. Without a dialog the call does nothing, so others may call it freely.
void UpdateExtractSliceDialog(Boolean_t Init) {
  using namespace slice_dialogs;
  if (!DlgExists(C(SliceNumber)) || (!Init && !DlgIsUp(C(SliceNumber))))
    return;
  // With no active volume zone left there is nothing to slice. Closing through the callback also
  // removes the listener.
  if (!Init && !HasActiveVolumeZone()) {
    ExtractSliceDialogCallback(DialogEvent_Close);
    return;
  }
  CopyPlaneFromFrame();
  DlgToggleSet(C(SliceNumber, TraceCheck), State.ShowSliceTrace);
  DlgToggleSet(C(SliceNumber, ArbitraryRadio), State.SlicePlaneKind == 3);
  for (int a = 0; a < 3; a++)
    DlgToggleSet(C(SliceNumber, AxisRadios[a]), State.SlicePlaneKind == a);
  // The kind outlives the dialog while the frame may have gained another normal since. Setting the
  // kind again writes the axis normal back, so that the frame matches the radio button shown.
  if (State.SlicePlaneKind >= 0 && State.SlicePlaneKind <= 2)
    SetSlicePlaneKind(State.SlicePlaneKind);
  // Needed for the arbitrary kind, which skips the call above.
  UpdateEnabling();
  WriteStepPresets();
  ShowStep();
  ShowOrigin();
  Preview();
}

void ExtractSliceDialogCallback(int32_t Event) {
  using namespace slice_dialogs;
  ResetIncompleteMouseMode(0);
  // Must come before any handler: one changes a single component but writes all three, and an old
  // copy would undo a change made to the plane elsewhere.
  CopyPlaneFromFrame();
  if (Event == DialogEvent_Init) {
    AddStateChangeListener(SliceListener);
    UpdateExtractSliceDialog(true);
  } else if (Event == DialogEvent_Close) {
    RemoveStateChangeListener(SliceListener);
    DlgDrop(C(SliceNumber));
  } else if (Event == PointsEvent || Event == NormalEvent) {
    LaunchChild(Event == PointsEvent ? PointsNumber : NormalNumber);
  } else {
    SliceEvent(Event);
  }
}

void SliceEnterPointsDialogCallback(int32_t Event) {
  using namespace slice_dialogs;
  ResetIncompleteMouseMode(0);
  if (Event == DialogEvent_Init) {
    // The fields start empty rather than showing the current plane, which does not determine three
    // particular points.
    for (const auto &row : PointFields)
      for (int id : row)
        DlgClearText(C(PointsNumber, id));
  } else if (Event == DialogEvent_OK) {
    ThreePointsOk();
  } else if (Event == DialogEvent_Cancel) {
    DlgDrop(C(PointsNumber));
  }
}

void SlicePointNormalDialogCallback(int32_t Event) {
  using namespace slice_dialogs;
  ResetIncompleteMouseMode(0);
  if (Event == DialogEvent_Init) {
    // Fetches the plane afresh, so that the fields open with what the frame holds and not with
    // entries left from a cancelled session.
    CopyPlaneFromFrame();
    for (int a = 0; a < 3; a++) {
      DlgTextFieldSetValue(C(NormalNumber, OriginFields[a]), &CoordSpec,
                           State.SliceOrigin[static_cast<size_t>(a)], nullptr);
      DlgTextFieldSetValue(C(NormalNumber, NormalFields[a]), &CoordSpec,
                           State.SliceNormal[static_cast<size_t>(a)], nullptr);
    }
  } else if (Event == DialogEvent_OK) {
    NormalOk();
  } else if (Event == DialogEvent_Cancel) {
    DlgDrop(C(NormalNumber));
  } else {
    NormalField(Event);
  }
}

void InstallSliceDialogs() {
  using namespace slice_dialogs;
  AddEngineResourceAdder(AddSliceResources);
  RegisterDialogLauncher(SliceNumber, LaunchPatternDialog<CQZExtractSliceDialog>);
  RegisterDialogLauncher(PointsNumber, LaunchPatternDialog<CQZDataShellDialog<PointsTraits>>);
  RegisterDialogLauncher(NormalNumber, LaunchPatternDialog<CQZDataShellDialog<NormalTraits>>);
}

// Resets the working data only; open dialogs, the listener and the frame's plane are left alone.
void ResetSliceDialogs() {
  using namespace slice_dialogs;
  State = SliceState_s{};
}
