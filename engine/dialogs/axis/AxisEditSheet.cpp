// The controller of the axis editing sheet: the current axis and its
// validation against the frame, the chooser, the listener, and the events of
// the Range page. Every change goes through SetValue at once; the busy flag
// keeps the sheet's own broadcasts from refilling it while it works.
#include "engine/dialogs/axis/AxisEditSheet.h"

#include "engine/action/Actions.h"
#include "engine/base/ErrorReport.h"
#include "engine/dialogs/axis/AxisEditInternal.h"
#include "engine/dialogs/plotattr/PlotAttrSheet.h"
#include "engine/framecore/FrameAxes.h"
#include "engine/frame/Redraw.h"
#include "engine/view/ThreeDView.h"
#include "engine/frame/TickSpacing.h"
#include "engine/frame/Transform.h"
#include "engine/view/ViewOps.h"
#include "engine/view/ViewRangeCheck.h"
#include "engine/gui/DialogRegistry.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/gui/StateChange.h"
#include "engine/gui/DialogWindows.h"
#include "engine/gui/ValueEntry.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/style/SetValue.h"
#include "engine/settings/StyleCore.h"
#include "platform/os/NumberText.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstdio>

namespace {

// CoordScale values as ToggleLogScale writes them.
constexpr int32_t Linear = 0, Log = 1;
// The stored numbers put XYZ before XY, while the 3D radio buttons run Independent, XY, XYZ.
// Button order therefore goes through the Modes table in RunRangePageEvent: 15285, the second
// button, stores 2, and 15286 stores 1.
constexpr int32_t Independent = 0, XYZDependent = 1, XYDependent = 2;

// A reference to the one choice held behind AxisEditTarget, so an assignment here also moves the
// axis that the setters in AxisEditTarget.cpp build their path from.
AxisEditChoice_s &Current = AxisEditTarget();
// Set while AxisEditSheetCallback runs an event. The listener returns at once while it is set, so
// a handler has to refresh the fields its change affects.
Boolean_t Busy = false;
// Half the major grid spacing, taken when the Range page is filled: a GrSpacing of 10 gives 5.
// SpinRangeEnd hands it to AxisRangeSpinValue as the step to use when there is no fitting tick.
double SpinStep = 0.0;

FrameMode_e Mode() {
  return CurFrame ? CurFrame->FrameMode : Frame_Empty;
}

ControlId_t R(int Control) {
  return MakeControlId(AxisRangePageNumber, 0, static_cast<uint32_t>(Control));
}

ControlId_t S(int Control) {
  return MakeControlId(AxisEditSheetNumber, 0, static_cast<uint32_t>(Control));
}

const InputSpec &RangeSpec() {
  static const InputSpec spec = [] {
    return InputSpec{InputKind_Double, -1e150, 1e150, 1, nullptr};
  }();
  return spec;
}

// The field shows twelve significant digits, so its text can differ from the stored number: 0.1 +
// 0.2 shows as 0.3. Code that needs the exact end takes it from the axis record.
void ShowRange(int Control, double Value) {
  DlgTextFieldSetValue(R(Control), &RangeSpec(), Value, "%.12lG");
}

void ShowPercent(int Control, double Fraction) {
  DlgTextFieldSetValue(R(Control), &PercentSpec(), Fraction, nullptr);
}

// ---- Axis validation ---------------------------------------------------------------

void ValidateCurrentAxis() {
  // A choice made in an XY frame outlives a change of frame. Y3 (number 2) becomes plain Y in a 2D
  // frame, the letter being kept.
  if (Current.Number > 0 && Mode() != Frame_XY)
    Current.Number = 0;
  // Z exists in 3D frames alone. This also leaves EnsureActiveXYAxis with just X or Y to deal
  // with, as it runs after this check.
  if (Current.Letter == 'Z' && Mode() != Frame_ThreeD)
    Current.Letter = 'X';
}

// The mapping number that the call writes back is not needed here, only whether the axis is in
// use.
Boolean_t AxisActive(int16_t Letter, int16_t Number) {
  int32_t map = 0;
  return XYMapAxisIsActive(static_cast<char>(Letter), Number, &map);
}

// In an XY frame the current axis is one an active mapping uses: another
// number of the same letter, then of the other letter, else X axis 0.
void EnsureActiveXYAxis() {
  if (AxisActive(Current.Letter, Current.Number))
    return;
  // The same letter is tried first, from number 0 up. With Y3 current and X1, Y1 and Y2 active,
  // the choice moves to Y1 and not to X1.
  for (int16_t letter : {Current.Letter, static_cast<int16_t>(Current.Letter == 'X' ? 'Y' : 'X')})
    for (int16_t n = 0; n < 5; n++)
      if (AxisActive(letter, n)) {
        Current = {letter, n};
        return;
      }
  // Reached when no mapping is active. The sheet then still has an axis to show, though that axis
  // is itself inactive.
  Current = {'X', 0};
}

// The check box is set before the window is looked up, so it follows the axis even when there is
// no sheet object to update. The choosers and the check box's text need the frame mode: an XY
// frame has its axis number in the text, counted from 1.
void FillChooser(const AxisDetail_s &Axis) {
  DlgToggleSet(S(ShowAxisCheck), Axis.ShowAxis);
  CQZAxisEditSheet *sheet = AxisEditSheetWindow();
  if (!sheet)
    return;
  char text[40];
  switch (Mode()) {
  case Frame_ThreeD:
    sheet->m_xyz.CheckButton(Current.Letter - 'X', true);
    std::snprintf(text, sizeof text, "Show %c-Axis", static_cast<char>(Current.Letter));
    break;
  case Frame_TwoD:
  case Frame_Sketch:
    sheet->m_xy.CheckButton(Current.Letter == 'X' ? 0 : 1, true);
    std::snprintf(text, sizeof text, "Show %c-Axis", Current.Letter == 'X' ? 'X' : 'Y');
    break;
  case Frame_XY:
    for (int16_t n = 0; n < 5; n++)
      for (int16_t letter : {int16_t('X'), int16_t('Y')}) {
        // The buttons run X1, Y1, X2, Y2 and so on, so X3 (n = 2) is button 4 and Y3 is button 5.
        // The picture order and the control ids in AxisEditWindows.cpp follow the same rule.
        const int button = 2 * n + (letter == 'Y');
        sheet->m_xyAxes.EnableButton(button, AxisActive(letter, n));
        if (letter == Current.Letter && n == Current.Number)
          sheet->m_xyAxes.CheckButton(button, true);
      }
    std::snprintf(text, sizeof text, "Show %c%d-Axis", static_cast<char>(Current.Letter),
                  Current.Number + 1);
    break;
  default:
    return;
  }
  DlgSetText(S(ShowAxisCheck), text);
}

// ---- Range page ----------------------------------------------------------------------

void FillRangeFields(const AxisDetail_s &Axis) {
  // Just the fields that a range change affects, so that handlers can refresh them without filling
  // the whole page again.
  ShowRange(969, Axis.RangeMin);
  ShowRange(972, Axis.RangeMax);
  ShowPercent(979, Axis.AxisPosition);
}

// Fills the page from the axis and the frame. The 2D and 3D groups lie over each other, and the
// early return after the 2D part keeps the 3D fields out of other frame modes. ShowRangePageGroups
// makes a whole group sensitive, so it has to run before this fill greys the ratio fields that the
// dependency mode rules out.
void FillRangePage(const AxisDetail_s &Axis) {
  const Boolean_t threeD = Mode() == Frame_ThreeD;
  for (int c : {976, 978, 979})
    DlgSetSensitivity(R(c), !threeD);
  DlgSetSensitivity(R(977), Mode() == Frame_XY);
  SpinStep = Axis.GrSpacing * 0.5;
  // The box reads the other way round from the setting: it is checked while PreserveAxisScale is
  // off. Event 15250 flips the stored setting, so the two stay opposite.
  DlgToggleSet(R(975), !GlobalStyle.GlobalFrame.PreserveAxisScale);
  FillRangeFields(Axis);
  DlgToggleSet(R(976), Axis.IsReversed);
  DlgToggleSet(R(977), Axis.CoordScale == Log);
  if (!threeD) {
    if (const GridArea_s *area = GetCurrentGridArea()) {
      ShowPercent(982, area->X1);
      ShowPercent(984, area->X2);
      // The field order is left, right, top, bottom, so Y2 goes to the top field and Y1 to the
      // bottom one. The Corners table of the commit events keeps the same order.
      ShowPercent(986, area->Y2);
      ShowPercent(988, area->Y1);
    }
    const AxisBlock_s &block = Mode() == Frame_XY     ? CurFrame->XYAxes
                               : Mode() == Frame_TwoD ? CurFrame->TwoDAxes
                                                      : CurFrame->SketchAxes;
    ShowRange(994, block.DepXToYRatio);
    DlgLabelSetString(R(993), Mode() == Frame_XY ? "X1 to Y1 Ratio" : "X to Y Ratio");
    DlgSetSensitivity(R(993), block.AxisMode != Independent);
    DlgSetSensitivity(R(994), block.AxisMode != Independent);
    DlgToggleSet(R(991), block.AxisMode == Independent);
    DlgToggleSet(R(992), block.AxisMode == XYDependent);
    return;
  }
  const ThreeDAxis_s &axes = CurFrame->ThreeDAxis;
  const XYZ_s &scale = CurFrame->GlobalThreeD.AxisScaleFact;
  const int32_t mode = CurFrame->ThreeDAxes.AxisMode;
  ShowRange(1012, axes.DepXToYRatio);
  ShowRange(1014, axes.DepXToZRatio);
  ShowRange(997, scale.X);
  ShowRange(1000, scale.Y);
  ShowRange(1003, scale.Z);
  // A ratio can be edited when the mode ties the two axes and neither scale factor is zero. XY
  // dependence (2) opens X to Y alone, XYZ dependence (1) opens X to Z as well, and a Z factor of
  // 0 closes X to Z again.
  const Boolean_t xy = mode != Independent && scale.X != 0 && scale.Y != 0;
  const Boolean_t xz = mode == XYZDependent && scale.X != 0 && scale.Z != 0;
  DlgSetSensitivity(R(1011), xy);
  DlgSetSensitivity(R(1012), xy);
  DlgSetSensitivity(R(1013), xz);
  DlgSetSensitivity(R(1014), xz);
  DlgToggleSet(R(1008), mode == Independent);
  DlgToggleSet(R(1009), mode == XYDependent);
  DlgToggleSet(R(1010), mode == XYZDependent);
}

// The common end of a range change, typed or spun. A duplicate value changed nothing and needs no
// redraw. For other results the record is fetched again and shown, so a refused entry gives way to
// the range in force.
void AfterAxisRangeSet(SetValueReturnCode_e Result) {
  if (Result == SetValue_DuplicateValue)
    return;
  if (Result == SetValue_ContextError || Result == SetValue_ContextError2)
    ReportError(GetSetValueErrorMessage());
  if (const AxisDetail_s *axis = GetAxisRecord(static_cast<char>(Current.Letter), Current.Number))
    FillRangeFields(*axis);
  RedrawFrame(true, false, true, false);
}

// Steps one end from the stored value, not from the text in the field, so text typed but not
// committed has no influence on the result.
void SpinRangeEnd(Boolean_t Min, Boolean_t Up) {
  const AxisDetail_s *axis = GetAxisRecord(static_cast<char>(Current.Letter), Current.Number);
  if (!axis)
    return;
  const double v = Min ? axis->RangeMin : axis->RangeMax;
  const double value = AxisRangeSpinValue(v, SpinStep, Up, *axis);
  AfterAxisRangeSet(SetAxisDetailValue(value, 0, Min ? MacroOption_RANGEMIN : MacroOption_RANGEMAX,
                                       -1, -1));
}

void ToggleLogScale(const AxisDetail_s &Axis) {
  const SetValueReturnCode_e result =
      SetAxisDetailValue(0, Axis.CoordScale == Log ? Linear : Log, MacroOption_COORDSCALE, -1, -1);
  // The check box has already flipped itself on the click. When the scale is not changed, the full
  // refill puts the check mark back to the stored scale.
  if (result != SetValue_Ok) {
    ReportError(GetSetValueErrorMessage());
    UpdateAxisEditSheet(true);
    return;
  }
  // The listener is held off by Busy, so the range is shown again from here.
  if (const AxisDetail_s *axis = GetAxisRecord(static_cast<char>(Current.Letter), Current.Number))
    FillRangeFields(*axis);
}

void SetXToYRatio() {
  const int32_t major = Mode() == Frame_XY ? MacroOption_XYAXIS : AxisEditMajorKeyword();
  // With a control id given, SetValue works from that field, and the two zeros after it are
  // placeholders. A result other than Ok ends the handler with no refill.
  if (SetValue(R(994), 0, 0, AssignOp_Equals, major, MacroOption_DEPXTOYRATIO, -1, -1, -1, -1,
               true) != SetValue_Ok)
    return;
  UpdateAxisEditSheet(true);
  if (Mode() != Frame_XY)
    RedrawFrame(true, false, true, false);
}

// A 3D value from a field; on Ok the sheet is filled and the frame drawn.
void SetThreeDFromField(int Field, int32_t Major, int32_t Sub, int32_t Sub2) {
  if (SetValue(R(Field), 0, 0, AssignOp_Equals, Major, Sub, Sub2, -1, -1, -1, true) !=
      SetValue_Ok)
    return;
  UpdateAxisEditSheet(true);
  RedrawFrame(true, false, true, false);
}

// The new factor is written into the field and then committed from there, so a spin takes the same
// path as typing. Up and down are not inverse: 1 goes up to 1.1 and from there down to 0.99.
void SpinScaleFactor(int Field, int32_t Sub, double Factor) {
  const XYZ_s &scale = CurFrame->GlobalThreeD.AxisScaleFact;
  const double now = Sub == MacroOption_X ? scale.X : Sub == MacroOption_Y ? scale.Y : scale.Z;
  ShowRange(Field, now * Factor);
  SetThreeDFromField(Field, MacroOption_GLOBALTHREED, MacroOption_AXISSCALEFACT, Sub);
}

// A range end typed apart from the other (a minimum below the maximum, a
// maximum above the minimum) that reads as the other's very number: the
// range would be too narrow to draw. It is refused as the view's check
// refuses it, and the fields show the range again; it is not taken for an
// end that closes the range (which moves the other end).
Boolean_t RefusedOneNumberWide(Boolean_t Min, const AxisDetail_s &Axis) {
  std::string typed = ControlText(R(Min ? 969 : 972));
  // Text of blanks alone becomes empty here, and the next line copes with that: finding nothing
  // gives npos, and npos + 1 wraps to 0. The empty text is then let through to the ordinary
  // setting path.
  typed.erase(0, typed.find_first_not_of(" \t"));
  typed.erase(typed.find_last_not_of(" \t") + 1);
  char *end = nullptr;
  const double value = std::strtod(typed.c_str(), &end);
  const double other = Min ? Axis.RangeMax : Axis.RangeMin;
  if (typed.empty() || *end != '\0' || value != other)
    return false;
  // Numerically both ends are the same double, so the texts have to decide. With a maximum of 1, a
  // typed minimum of 0.99999999999999999999 reads as 1 but compares below it and is refused. A
  // typed 1 compares equal and goes on to SetValue.
  const std::string otherText = os::RoundTripText(other, os::NumberCase::Upper);
  if (CompareDecimalTexts(typed, otherText) != (Min ? -1 : 1))
    return false;
  const std::string given = Min ? typed + " to " + otherText : otherText + " to " + typed;
  std::string why = OneNumberWideRefusal(static_cast<char>(Current.Letter), false, given);
  // The cast to unsigned char is needed because toupper is undefined for negative char values.
  why[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(why[0])));
  ReportError((why + ".").c_str());
  FillRangeFields(Axis);
  return true;
}

// True means that the code belongs to this page, not that the setting succeeded. HandleEvent
// relies on this to stop asking the other pages.
Boolean_t RunRangePageEvent(int32_t Event, const AxisDetail_s &Axis) {
  switch (Event) {
  case 15256:
  case 15258:
    if (RefusedOneNumberWide(Event == 15256, Axis))
      return true;
    AfterAxisRangeSet(SetAxisDetailFromField(
        R(Event == 15256 ? 969 : 972), Event == 15256 ? MacroOption_RANGEMIN : MacroOption_RANGEMAX,
        -1, -1));
    return true;
  case 15260:
  case 15252:
    SpinRangeEnd(true, Event == 15260);
    return true;
  case 15262:
  case 15254:
    SpinRangeEnd(false, Event == 15262);
    return true;
  case 15276:
    // The view operation counts axes from 1, the current choice from 0.
    Action_View(ViewOp_AxisFit, static_cast<char>(Current.Letter), Current.Number + 1, 0, 0, 0, 0);
    FillRangeFields(Axis);
    return true;
  case 15250:
    SetValue(0, 0, !GlobalStyle.GlobalFrame.PreserveAxisScale, AssignOp_Equals,
             MacroOption_GLOBALFRAME, MacroOption_PRESERVEAXISSCALE, -1, -1, -1, -1, true);
    return true;
  case 15264:
    SetAxisDetailValue(0, !Axis.IsReversed, MacroOption_ISREVERSED, -1, -1);
    return true;
  case 15251:
    ToggleLogScale(Axis);
    return true;
  case 15266:
    SetAxisDetailFromField(R(979), MacroOption_AXISPOSITION, -1, -1);
    return true;
  case 15268:
  case 15270:
  case 15272:
  case 15274: {
    static constexpr int Fields[] = {982, 984, 986, 988};
    static constexpr int32_t Corners[] = {MacroOption_X1, MacroOption_X2, MacroOption_Y2,
                                          MacroOption_Y1};
    // The codes go up in steps of two: 15272 gives index 2, which is field 986 and corner Y2.
    const int i = (Event - 15268) / 2;
    SetGridAreaFromField(R(Fields[i]), MacroOption_EXTENTS, Corners[i]);
    return true;
  }
  case 15280:
  case 15281:
    SetAxisModeValue(Event == 15280 ? Independent : XYDependent);
    return true;
  case 15284:
  case 15285:
  case 15286: {
    static constexpr int32_t Modes[] = {Independent, XYDependent, XYZDependent};
    SetAxisModeValue(Modes[Event - 15284]);
    return true;
  }
  case 15288:
    SetXToYRatio();
    return true;
  case 15290:
    SetThreeDFromField(1012, MacroOption_THREEDAXIS, MacroOption_DEPXTOYRATIO, -1);
    return true;
  case 15292:
    SetThreeDFromField(1014, MacroOption_THREEDAXIS, MacroOption_DEPXTOZRATIO, -1);
    return true;
  case 15293:
  case 15294:
  case 15295: {
    static constexpr int Fields[] = {997, 1000, 1003};
    static constexpr int32_t Subs[] = {MacroOption_X, MacroOption_Y, MacroOption_Z};
    SetThreeDFromField(Fields[Event - 15293], MacroOption_GLOBALTHREED, MacroOption_AXISSCALEFACT,
                       Subs[Event - 15293]);
    return true;
  }
  case 15296:
    ApplyThreeDAxisMode(true, false);
    UpdateAxisEditSheet(true);
    return true;
  default:
    break;
  }
  // Each factor has four codes, the up code first and the down code two later. For 15306 the index
  // is 6 / 4 = 1, the Y factor, and the remainder 2 means down, so the factor is multiplied by
  // 0.9. Odd codes in the range are not claimed.
  if (Event >= 15300 && Event <= 15310 && Event % 2 == 0) {
    static constexpr int Fields[] = {997, 1000, 1003};
    static constexpr int32_t Subs[] = {MacroOption_X, MacroOption_Y, MacroOption_Z};
    const int i = (Event - 15300) / 4;
    SpinScaleFactor(Fields[i], Subs[i], (Event - 15300) % 4 == 0 ? 1.1 : 0.9);
    return true;
  }
  return false;
}

// ---- Dispatch ------------------------------------------------------------------------

Boolean_t ChooseAxis(int32_t Event) {
  AxisEditChoice_s chosen;
  // Even codes are X and odd ones Y, with two codes to a number: 15005 is Y with number 5 / 2 = 2,
  // shown to the user as Y3.
  if (Event >= 15000 && Event <= 15009)
    chosen = {static_cast<int16_t>(Event % 2 == 0 ? 'X' : 'Y'),
              static_cast<int16_t>((Event - 15000) / 2)};
  else if (Event == 15020 || Event == 15021)
    chosen = {static_cast<int16_t>(Event == 15020 ? 'X' : 'Y'), 0};
  else if (Event >= 15030 && Event <= 15032)
    chosen = {static_cast<int16_t>('X' + (Event - 15030)), 0};
  else
    return false;
  // On the Area page the new axis is not taken over, and the refill shows the chooser with the
  // axis unchanged.
  SelectAxisEditSheetAxis(true, AxisEditPageIndex(), chosen.Letter, chosen.Number);
  return true;
}

void HandleEvent(int32_t Event, const AxisDetail_s &Axis) {
  if (Event == 20) {
    DropAxisEditSheet();
    return;
  }
  if (ChooseAxis(Event))
    return;
  if (Event >= 15040 && Event <= 15046) {
    SelectAxisEditSheetAxis(false, Event - 15040, Current.Letter, Current.Number);
    return;
  }
  if (Event == 15060) {
    SetAxisDetailValue(0, !Axis.ShowAxis, MacroOption_SHOWAXIS, -1, -1);
    return;
  }
  // The pages are asked in turn until one claims the code. The last answer is dropped, so a code
  // that nobody knows has no effect.
  if (!RunRangePageEvent(Event, Axis) && !RunGridPageEvent(Event, Axis) &&
      !RunTickPageEvent(Event, Axis) && !RunTitlePageEvent(Event, Axis))
    RunLineAreaPageEvent(Event, Axis);
}

// Keeps an open sheet in step with changes made elsewhere. The update is not forced, so a sheet
// that is not up is left alone.
void AxisEditSheetStateListener(StateChange_e Code, ArbParam_t) {
  if (Busy)
    return;
  if (Code == StateChange_Quitting) {
    DropAxisEditSheet();
    return;
  }
  if (Code == StateChange_ModalBegin || Code == StateChange_ModalEnd)
    return;
  UpdateAxisEditSheet(false);
}

} // namespace

void FillList(ControlId_t Id, const char *const *Texts, int Count) {
  const win::HWND list = DlgIdToWindow(Id);
  // Pages are filled again and again while the sheet is open; without the count test each fill
  // would append the entries once more.
  if (!list || win::SendMessage(list, win::CB_GETCOUNT, 0, 0) > 0)
    return;
  for (int i = 0; i < Count; i++)
    DlgOptionMenuAppendItem(Id, Texts[i]);
}

// Values pass as fractions from 0 to 1, although the fields are labelled in percent.
const InputSpec &PercentSpec() {
  static const InputSpec spec{InputKind_Double, 0, 1, 100, nullptr};
  return spec;
}

// A result of -1 must not be used as a page position; the sheet's constructor raises it to 0, the
// first page.
int AxisEditPagePosition(int32_t Index) {
  for (int i = 0; i < AxisEditPageCount; i++)
    if (AxisEditPageIndexes[i] == Index)
      return i;
  return -1;
}

ControlId_t AxisGridControl(int Control) {
  return MakeControlId(AxisGridPageNumber, 0, static_cast<uint32_t>(Control));
}

double AxisRangeSpinValue(double Value, double Step, Boolean_t Up, const AxisDetail_s &Axis) {
  const double delta = Up ? Step : -Step;
  if (Axis.CoordScale == Log)
    return Value + delta;
  // NumMinorTicks ticks cut a major interval into one part more: a spacing of 10 with 4 minor
  // ticks gives a minor interval of 2.
  const double minor = Axis.GrSpacing / (Axis.NumMinorTicks + 1);
  const double range = Axis.RangeMax - Axis.RangeMin;
  // Without a minor interval or a range there are no ticks to step to.
  if (!(minor > 0) || range == 0 || !std::isfinite(minor / range))
    return Value + delta;
  double t = 0;
  int32_t index = 0;
  AxisTickAtOrAbove(Value, &Axis, &t, &index);
  // With an interval of 2, a value of 3 finds the tick 4 and goes there. A value of 4 finds
  // itself, so one interval is added and it goes to 6. The 0.001 tolerance treats a value a
  // rounding error below a tick as being on it, which would otherwise make the spin seem to do
  // nothing.
  if (Up) {
    if ((t - Value) / minor < 0.001)
      t += minor;
  } else {
    // The tick found lies at or above the value, so one interval back is normally the tick below:
    // both 3 and 4 go to 2. A value slightly over 4 finds 6 and comes back to 4, practically where
    // it was, and so goes one further, to 2.
    t -= minor;
    if ((Value - t) / minor < 0.001)
      t -= minor;
  }
  // A tick step has to be between 1% and 25% of the range. An interval of 2 in a range of 100 is
  // 0.02 and is used; in a range of 4 it is 0.5, and Step applies instead.
  const double r = minor / range;
  if (r < 0.01 || r > 0.25)
    return Value + delta;
  return t;
}

SetValueReturnCode_e SetAxisModeValue(int32_t AxisMode) {
  const SetValueReturnCode_e result =
      SetValue(0, 0, AxisMode, AssignOp_Equals, AxisEditMajorKeyword(), MacroOption_AXISMODE, -1,
               -1, -1, -1, true);
  // Clicking the radio button that is already selected gives a duplicate, which is no error. The
  // refill below runs after a refusal too, since the clicked button has already marked itself.
  if (result != SetValue_Ok && result != SetValue_DuplicateValue)
    ReportError(GetSetValueErrorMessage());
  UpdateAxisEditSheet(true);
  return result;
}

void AxisEditSheetCallback(int32_t Event) {
  ResetIncompleteMouseMode(0);
  // Code 0 comes from InitSheetControls once the controls exist. From here on the listener is
  // registered, until DropAxisEditSheet removes it.
  if (Event == 0) {
    AddStateChangeListener(AxisEditSheetStateListener);
    SelectAxisEditSheetAxis(false, AxisEditPageIndex(), Current.Letter, Current.Number);
    return;
  }
  const AxisDetail_s *axis = CurrentAxisRecord();
  if (!axis) {
    // The frame lost its axes: nothing of the sheet applies any more.
    DropAxisEditSheet();
    return;
  }
  // The flag spans the whole event, so broadcasts raised by a setting do not refill the page while
  // a handler is still reading its fields.
  Busy = true;
  HandleEvent(Event, *axis);
  Busy = false;
}

// Nothing happens before the sheet exists, not even with Force, which just lifts the test for
// being up. The choice is made valid for the frame first, because the record, the chooser and the
// page fill all depend on it. Of the pages, the current one alone is filled.
void UpdateAxisEditSheet(Boolean_t Force) {
  if (!DlgIdIsValid(S(0)))
    return;
  if (!Force && !DlgIsUp(S(0)))
    return;
  ValidateCurrentAxis();
  if (Mode() == Frame_XY)
    EnsureActiveXYAxis();
  const AxisDetail_s *axis = CurrentAxisRecord();
  if (!axis) {
    DropAxisEditSheet();
    return;
  }
  FillChooser(*axis);
  ShowAxisEditGroups();
  switch (AxisEditPageIndex()) {
  case 0:
    FillRangePage(*axis);
    break;
  case 1:
    FillGridPage(*axis);
    break;
  case 2:
    FillTicksPage(*axis);
    break;
  case 3:
    FillLabelPage(*axis);
    break;
  case 4:
    FillTitlePage(*axis);
    break;
  case 5:
    FillLinePage(*axis);
    break;
  case 6:
    FillAreaPage();
    break;
  default:
    break;
  }
}

void DropAxisEditSheet() {
  // The listener goes first, so a broadcast sent while the dialog is being dropped cannot start a
  // refill.
  RemoveStateChangeListener(AxisEditSheetStateListener);
  DlgDrop(S(0));
}

// Refill and page selection exclude each other: with Refill the Page argument decides just whether
// the axis is kept, and the page in view stays.
void SelectAxisEditSheetAxis(Boolean_t Refill, int32_t Page, int16_t Letter, int16_t Number) {
  if (Page != 6)
    Current = {Letter, Number};
  if (Refill)
    UpdateAxisEditSheet(true);
  else
    SelectAxisEditPage(Page);
}

void ShowRangePageGroups() {
  if (AxisEditPageIndex() != 0 || !DlgIdIsValid(R(0)))
    return;
  const Boolean_t threeD = Mode() == Frame_ThreeD;
  for (int c = 980; c <= 1014; c++) {
    // The ids decide the group: 980 to 994 belong to 2D, 995 to 1014 to 3D. A control added to
    // either group needs an id inside its range.
    const Boolean_t show = c <= 994 ? !threeD : threeD;
    DlgSetVisibility(R(c), show);
    DlgSetSensitivity(R(c), show);
  }
}

// The sheet is dropped before the state is cleared; the empty braces bring back X with number 0.
void ResetAxisEditSheetState() {
  DropAxisEditSheet();
  Current = {};
  Busy = false;
  SpinStep = 0;
}
