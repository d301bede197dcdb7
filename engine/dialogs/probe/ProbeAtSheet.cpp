/*
 * Drives a two-page modeless sheet that probes the current frame at a typed position or at a typed
 * I, J, K index. The pages turn control notifications into event numbers, and AtProbeSheetCallback
 * sends each number to the routine that fills, checks, steps or probes. Those routines share
 * State, which holds the page, target, index limits, steps and last position result, while the
 * chosen XY axis lives in ProbeDisplay(). Event 0 adds a state change listener that later drops or
 * refills the sheet, and dropping the sheet removes it. A refill touches just the page in
 * State.Page, so the limits and steps must be set by a fill before the controls use them.
 */
#include "engine/dialogs/probe/ProbeAtSheet.h"

#include "engine/base/ErrorReport.h"
#include "engine/base/Set.h"
#include "engine/data/DataSet.h"
#include "engine/dialogs/pattern/DialogFrames.h"
#include "engine/dialogs/pattern/DialogPattern.h"
#include "engine/dialogs/probe/ProbeDisplay.h"
#include "engine/dialogs/probe/ProbeSheetSupport.h"
#include "engine/frame/DataSetAttach.h"
#include "engine/framecore/FrameCore.h"
#include "engine/frame/Transform.h"
#include "engine/gui/CustomControls.h"
#include "engine/gui/DialogBase.h"
#include "engine/gui/DialogRegistry.h"
#include "engine/gui/EngineApp.h"
#include "engine/gui/HelpTopics.h"
#include "engine/gui/MainMenu.h"
#include "engine/gui/MainMenuResource.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/gui/StateChange.h"
#include "engine/gui/ValueEntry.h"
#include "engine/interact/Probe.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/render/XYCurves.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {
namespace probeat {

constexpr int32_t SheetNumber = 139, PositionPage = 140, IndexPage = 141;
constexpr int AxisLetter = 4402, AxisValue = 4403, AxisDoProbe = 4405;
constexpr int FirstAxisButton = 4392; // X1..X5 then Y1..Y5
constexpr int CoordField[3] = {4408, 4411, 4414};
constexpr int CoordLabel[3] = {4407, 4410, 4413};
constexpr int CoordSpinner[3] = {4409, 4412, 4415};
constexpr int InVolume = 4416, CoordDoProbe = 4417;
constexpr int ChoiceLabel = 4419, ChoiceCombo = 4432, IndexDoProbe = 4429;
constexpr int IndexLabel[3] = {4420, 4423, 4426};
constexpr int IndexField[3] = {4421, 4424, 4427};
constexpr int IndexSpinner[3] = {4422, 4425, 4428};
constexpr char Letters[3] = {'I', 'J', 'K'};
constexpr char CoordLetters[3] = {'X', 'Y', 'Z'};
// Besides coming from the Do Probe buttons, the two position events are passed to
// StepAtProbePosition, which sends them through the callback to probe after a step.
constexpr int32_t XYProbeEvent = 35270, FieldProbeEvent = 35290, IndexProbeEvent = 35310;

const InputSpec PositionSpec{InputKind_Double, -1e150, 1e150, 1.0, nullptr, 0};

// Page is 0 for positions and 1 for indices, not a dialog number. Zone and Map are zero-based,
// with -1 until a target is chosen.
struct AtProbeState_s {
  int32_t Page = 0;
  int16_t Zone = -1;
  int16_t Map = -1;
  // The sizes in I, J and K of the zone last set up. Indices are held zero-based, so the last
  // valid one is Max - 1, while the fields show one more.
  int32_t Max[3] = {0, 0, 0};
  // Step belongs to the chosen XY axis and CoordStep to the X, Y and Z rows of field frames.
  double Step = 0.0;
  double CoordStep[3] = {0.0, 0.0, 0.0};
  Boolean_t InVolume = false;
  // Written by the two position probes and read by StepAtProbePosition to decide whether to undo a
  // step. Index probes leave it alone.
  Boolean_t Succeeded = false;
};
AtProbeState_s State;

ControlId_t C(int32_t Page, int Control = 0) {
  return MakeControlId(uint32_t(Page), 0, uint32_t(Control));
}
ControlId_t P(int Control) {
  return C(PositionPage, Control);
}
ControlId_t I(int Control) {
  return C(IndexPage, Control);
}

DataSet_s *Data() {
  return CurFrame ? CurFrame->DataSet : nullptr;
}
Boolean_t XYFrame() {
  return CurFrame && CurFrame->FrameMode == Frame_XY;
}
Boolean_t FieldFrame() {
  return CurFrame && (CurFrame->FrameMode == Frame_TwoD || CurFrame->FrameMode == Frame_ThreeD);
}
Boolean_t ThreeD() {
  return CurFrame && CurFrame->FrameMode == Frame_ThreeD;
}
Boolean_t NoActiveMaps() {
  return XYFrame() && MemberCount(CurFrame->ActiveXYMaps) == 0;
}

// Format must hold exactly one %c, which takes Letter. A text longer than the buffer is cut off,
// not overrun.
void Report(const char *Format, int Letter) {
  char text[96];
  std::snprintf(text, sizeof text, Format, Letter);
  ReportError(text);
}

// Divides the major spacing by the number of gaps between ticks: a spacing of 10 with 4 minor
// ticks has 5 gaps and gives 2. Without an axis record the step is 0.
double MinorTickDistance(char Letter, int32_t Number) {
  const AxisDetail_s *a = GetAxisRecord(Letter, Number);
  return a ? a->GrSpacing / (a->NumMinorTicks + 1) : 0.0;
}

// One twentieth of the axis range, so a range from 0 to 40 steps by 2. Without an axis record the
// step is 0.
double RangeStep(char Letter) {
  const AxisDetail_s *a = GetAxisRecord(Letter, 0);
  return a ? 0.05 * (a->RangeMax - a->RangeMin) : 0.0;
}

// The zone of the index page: the chosen map's zone in XY frames.
int32_t PageZone() {
  if (!XYFrame())
    return State.Zone;
  // State.Map can be -1 or outlast its map, so the range and the slot are both checked before the
  // assignment is read. Callers take -1 as no zone.
  if (State.Map < 0 || State.Map >= CurFrame->NumXYMaps ||
      !CurFrame->XYMapAttributes[size_t(State.Map)])
    return -1;
  return CurFrame->XYMapAttributes[size_t(State.Map)]->Assign.Zone;
}

// Letter is the character itself here, and only X takes "an" in the message. A false return means
// the user has already been told.
Boolean_t CheckPositionFieldNotEmpty(char Letter, int Field) {
  if (!DlgTextFieldIsEmpty(P(Field)))
    return true;
  Report(Letter == 'X' ? "Please enter an %c-Position value" : "Please enter a %c-Position value",
         Letter);
  return false;
}

// Unlike the position check, Letter is 0, 1 or 2 for I, J or K and is also an index into Letters.
Boolean_t CheckIndexFieldNotEmpty(int Letter, int Field) {
  if (!DlgTextFieldIsEmpty(I(Field)))
    return true;
  Report(Letter == 0 ? "Please enter an %c-Index value" : "Please enter a %c-Index value",
         Letters[Letter]);
  return false;
}

// The suffix flag and the message text are dropped here. The probe and step routines report
// "Invalid Probe" themselves when this returns false.
Boolean_t ParsePosition(int Field, double *Value) {
  Boolean_t suffix = false;
  std::string message;
  return DlgTextFieldParseValue(P(Field), Value, false, nullptr, &suffix, &message);
}

// ---- Position page ---------------------------------------------------------------------

void ShowGroup(const std::vector<int> &Ids, Boolean_t Show) {
  // Sets sensitivity together with visibility for the whole group, so FillPositionPage must call
  // this before it greys single controls.
  for (int id : Ids) {
    DlgSetVisibility(P(id), Show);
    DlgSetSensitivity(P(id), Show);
  }
}

// The bare numbers are the group box, the heading and the spinner. The ten axis buttons follow on
// from FirstAxisButton.
std::vector<int> AxisGroup() {
  std::vector<int> ids = {4389, 4390, AxisLetter, AxisValue, 4404, AxisDoProbe};
  for (int n = 0; n < 10; n++)
    ids.push_back(FirstAxisButton + n);
  return ids;
}

std::vector<int> CoordGroup() {
  std::vector<int> ids;
  // Relies on the ids being consecutive: the group box, three rows of label, field and spinner,
  // the volume check box and the Do Probe button.
  for (int id = 4406; id <= 4417; id++)
    ids.push_back(id);
  return ids;
}

// Number is zero-based. The choice goes into the shared probe display state, where DoXYProbe and
// the spinner events read it back.
void ChooseAxis(Boolean_t IsX, int16_t Number) {
  ProbeDisplayState_s &d = ProbeDisplay();
  d.ProbeAxisIsX = IsX;
  d.ProbeAxisNumber = Number;
  State.Step = MinorTickDistance(IsX ? 'X' : 'Y', Number);
  DlgLabelSetString(P(AxisLetter), IsX ? "X" : "Y");
  // A value typed for one axis is not carried to another. FillPositionPage also comes through
  // here, so a refill empties the field even when the axis stays the same.
  DlgClearText(P(AxisValue));
  // The buttons run X1 to X5 and then Y1 to Y5, so Number 2 on Y sets button 5 + 2 = 7, which is
  // Y3. The loop must clear the other nine, as these radio buttons do not switch themselves.
  for (int n = 0; n < 10; n++)
    DlgToggleSet(P(FirstAxisButton + n), n == (IsX ? 0 : 5) + Number);
}

void FillPositionPage() {
  ProbeDisplayState_s &d = ProbeDisplay();
  ShowGroup(AxisGroup(), XYFrame());
  ShowGroup(CoordGroup(), FieldFrame());
  if (XYFrame()) {
    for (int n = 0; n < 5; n++) {
      DlgSetSensitivity(P(FirstAxisButton + n), XYMapAxisIsActive('X', n, nullptr));
      DlgSetSensitivity(P(FirstAxisButton + 5 + n), XYMapAxisIsActive('Y', n, nullptr));
    }
    const char letter = d.ProbeAxisIsX ? 'X' : 'Y';
    int16_t number = d.ProbeAxisNumber;
    // The remembered axis may no longer be used by an active map. The search then looks for
    // another of the same letter and does not switch between X and Y.
    if (!XYMapAxisIsActive(letter, number, nullptr))
      FindFirstActiveXYAxis(letter, &number, 5);
    ChooseAxis(d.ProbeAxisIsX, number);
    return;
  }
  const Boolean_t volume = ThreeD() && FrameHasVolumeZone(true);
  for (int n = 0; n < 3; n++)
    DlgClearText(P(CoordField[n]));
  // ShowGroup has just enabled the whole group, so the Z row has to be greed out again in 2D
  // frames.
  for (int id : {CoordLabel[2], CoordField[2], CoordSpinner[2]})
    DlgSetSensitivity(P(id), ThreeD());
  DlgSetSensitivity(P(InVolume), volume);
  // In 3D, a refill turns the check box back on whenever there is a volume zone, whatever the user
  // had chosen. The box and State.InVolume are set together because event 35289 only flips the
  // stored flag.
  if (ThreeD()) {
    State.InVolume = volume;
    DlgToggleSet(P(InVolume), volume);
    for (int n = 0; n < 3; n++)
      State.CoordStep[n] = RangeStep(CoordLetters[n]);
  } else {
    DlgToggleSet(P(InVolume), false);
    // 2D frames step by minor ticks, not by a share of the range. The Z step is left as it is
    // because the Z row is disabled.
    State.CoordStep[0] = MinorTickDistance('X', 0);
    State.CoordStep[1] = MinorTickDistance('Y', 0);
  }
}

// Probes the active maps at the typed value on the chosen axis. The maps are checked first, so a
// missing value is not reported when no map could be probed along that axis.
void DoXYProbe() {
  const ProbeDisplayState_s &d = ProbeDisplay();
  const char letter = d.ProbeAxisIsX ? 'X' : 'Y';
  if (!AnyActiveXYMapHasIndVar(d.ProbeAxisIsX ? 0 : 1)) {
    Report("No active XY maps have '%c' as an independent variable.", letter);
    return;
  }
  if (!CheckPositionFieldNotEmpty(letter, AxisValue))
    return;
  double value = 0.0;
  if (!ParsePosition(AxisValue, &value)) {
    ReportError("Invalid Probe");
    return;
  }
  if (CurrentMouseMode != Mouse_Probe)
    SetMouseMode(Mouse_Probe);
  // Kept for StepAtProbePosition, which comes here through the callback and has no other way to
  // learn the result.
  State.Succeeded = ProbeXYAtValue(value, d.ProbeAxisIsX, d.ProbeAxisNumber);
}

// Checks that the needed fields are filled before it parses any of them, so a missing coordinate
// is named ahead of an unreadable one. In 2D only X and Y are read and Z stays 0.
void DoFieldProbe() {
  const int count = ThreeD() ? 3 : 2;
  for (int n = 0; n < count; n++)
    if (!CheckPositionFieldNotEmpty(CoordLetters[n], CoordField[n]))
      return;
  double v[3] = {0.0, 0.0, 0.0};
  for (int n = 0; n < count; n++)
    if (!ParsePosition(CoordField[n], &v[n])) {
      ReportError("Invalid Probe");
      return;
    }
  if (CurrentMouseMode != Mouse_Probe)
    SetMouseMode(Mouse_Probe);
  ProbePosition_s at;
  at.X = v[0], at.Y = v[1], at.Z = v[2];
  at.WithinVolume = State.InVolume;
  at.Mark = true;
  State.Succeeded = ProbeAtPositionRecord(at);
  // Outside 3D a failed probe adds no message here, but State.Succeeded still records it.
  if (!State.Succeeded && ThreeD())
    ReportError("Point is outside of data field");
}

// Shifts the field by one step, probes through the callback and puts the old value back if the
// probe fails. With X at 10 and a step of 2 the field moves to 12, and returns to 10 when the
// probe at 12 fails.
void StepAtProbePosition(char Letter, double Step, Boolean_t Up, int Field, int32_t ProbeEvent) {
  if (!CheckPositionFieldNotEmpty(Letter, Field))
    return;
  double value = 0.0;
  if (!ParsePosition(Field, &value)) {
    ReportError("Invalid Probe");
    return;
  }
  const double before = value;
  DlgShiftValue(P(Field), &PositionSpec, Up ? Step : -Step, &value);
  // A field probe needs all its coordinates. Stepping X while Y is empty keeps the shifted X and
  // ends quietly, where DoFieldProbe would have reported the missing value.
  if (ProbeEvent == FieldProbeEvent)
    for (int n = 0; n < (ThreeD() ? 3 : 2); n++)
      if (DlgTextFieldIsEmpty(P(CoordField[n])))
        return;
  // Cleared first because the probe routines can return before they set it, and a result left from
  // an earlier probe would then hide the failure.
  State.Succeeded = false;
  AtProbeSheetCallback(ProbeEvent);
  if (!State.Succeeded)
    DlgTextFieldSetValue(P(Field), &PositionSpec, before, nullptr);
}

void CommitAtProbePosition(int Field) {
  double value = 0.0;
  if (!DlgTextFieldIsEmpty(P(Field)))
    ParsePosition(Field, &value);
}

// ---- Index page ------------------------------------------------------------------------

Boolean_t ReadIndex(int Letter, int32_t *Value) {
  // Changed and unchanged both mean that a usable index was read; other results make the caller
  // stop. The value is zero-based, so the last index of a zone is Max - 1.
  const int32_t result = DlgTextFieldGetIndexLimit(I(IndexField[Letter]), Value, &IndexInputSpec,
                                                   false);
  return result == ValueEntry_Changed || result == ValueEntry_Unchanged;
}

// Tells whether all three fields hold an index that fits State.Max, which must already describe
// the new zone. Values is complete only when this returns true.
Boolean_t TypedIndexValid(int32_t Values[3]) {
  for (int n = 0; n < 3; n++) {
    Values[n] = 0;
    if (DlgTextFieldIsEmpty(I(IndexField[n])))
      return false;
  }
  // Read quietly: an unreadable index only clears the fields here.
  for (int n = 0; n < 3; n++) {
    // The text is handed over to this routine, so it is copied and freed at once. NULL is treated
    // as empty text.
    char *text = DlgGetText(I(IndexField[n]));
    std::string typed = text ? text : "";
    std::free(text);
    Boolean_t suffix = false, limited = false;
    std::string message;
    double v = 0.0;
    // Text of two or more characters starting with M is refused, so such an entry is cleared when
    // the page is set up and not carried over to another zone.
    const bool maxForm = typed.size() >= 2 && (typed[0] == 'M' || typed[0] == 'm');
    if (maxForm)
      return false;
    if (!ParseInputValue(typed, &v, true, nullptr, &suffix, &limited, &message))
      return false;
    // The fields count from 1, so a typed 5 becomes index 4.
    Values[n] = int32_t(v) - 1;
    if (!IndexInRange(Values[n], State.Max[n], 0))
      return false;
  }
  return true;
}

void DoIndexProbe();

// Fits the index page to Zone: stores its limits, keeps the typed index if it still fits, and
// greys each direction with a single index. If the zone sizes cannot be had, the page and the
// limits stay as they were.
void SetupAtProbeIndexPage(int32_t Zone, Boolean_t Probe) {
  int32_t i = 0, j = 0, k = 0;
  if (!Data() || !GetZoneIndicies(Data(), Zone, &i, &j, &k))
    return;
  if (GetZoneType(Data(), Zone) != ZoneType_Ordered)
    j = k = 1;
  State.Max[0] = i, State.Max[1] = j, State.Max[2] = k;
  int32_t typed[3];
  const Boolean_t valid = TypedIndexValid(typed);
  if (!valid)
    for (int n = 0; n < 3; n++)
      DlgClearText(I(IndexField[n]));
  for (int n = 0; n < 3; n++) {
    if (State.Max[n] == 1)
      DlgTextFieldSetString(I(IndexField[n]), "1");
    for (int id : {IndexLabel[n], IndexField[n], IndexSpinner[n]})
      DlgSetSensitivity(I(id), State.Max[n] > 1);
  }
  // DoIndexProbe reads the fields again, so this comes after they are settled. The probe is
  // repeated only if the former index fits the new target and dialog 134 is up.
  if (Probe && valid && DlgIsUp(C(134)))
    DoIndexProbe();
}

// Settles which map or zone the page is about, shows it in the list and sets up the fields for it
// without probing.
void FillIndexPage() {
  int32_t zone = -1;
  if (XYFrame()) {
    if (NoActiveMaps()) {
      DropAtProbeSheet();
      return;
    }
    // A choice that is still active survives the refill; otherwise the first active map takes its
    // place. Zones are handled the same way below.
    if (!InSet(CurFrame->ActiveXYMaps, State.Map))
      State.Map = int16_t(GetMemberAtPosition(CurFrame->ActiveXYMaps, 0));
    DlgOptionMenuSelectSetMember(I(ChoiceCombo), CurFrame->ActiveXYMaps, State.Map,
                                 SetList_XYMaps);
    DlgLabelSetString(I(ChoiceLabel), "XY-Map");
    zone = PageZone();
  } else if (FieldFrame()) {
    if (!InSet(CurFrame->ActiveFieldZones, State.Zone))
      State.Zone = int16_t(GetMemberAtPosition(CurFrame->ActiveFieldZones, 0));
    DlgOptionMenuSelectSetMember(I(ChoiceCombo), CurFrame->ActiveFieldZones, State.Zone,
                                 SetList_Zones);
    DlgLabelSetString(I(ChoiceLabel), "Zone");
    zone = State.Zone;
  } else {
    return;
  }
  SetupAtProbeIndexPage(zone, false);
}

// Probes the chosen map or zone at the typed index. All fields must be filled before any is read,
// and a field that cannot be read ends the probe before the mouse mode changes.
void DoIndexProbe() {
  int32_t v[3] = {0, 0, 0};
  for (int n = 0; n < 3; n++)
    if (!CheckIndexFieldNotEmpty(n, IndexField[n]))
      return;
  for (int n = 0; n < 3; n++)
    if (!ReadIndex(n, &v[n]))
      return;
  if (CurrentMouseMode != Mouse_Probe)
    SetMouseMode(Mouse_Probe);
  if (XYFrame())
    ProbeXYMapAtIndex(State.Map, v[0], v[1], v[2]);
  else
    ProbeAtIndex(State.Zone, v[0], v[1], v[2], true, true);
}

void ReportIndexMax(int Letter) {
  const int32_t zone = PageZone();
  char text[96];
  if (Data() && zone >= 0 && GetZoneType(Data(), zone) != ZoneType_Ordered)
    std::snprintf(text, sizeof text, "The maximum number of points for this zone is %d",
                  int(State.Max[Letter]));
  else
    std::snprintf(text, sizeof text, "%c-Max for this zone is %d", Letters[Letter],
                  int(State.Max[Letter]));
  ReportError(text);
}

void StepAtProbeIndex(int Letter, Boolean_t Up) {
  if (!CheckIndexFieldNotEmpty(Letter, IndexField[Letter]))
    return;
  int32_t v = 0;
  if (!ReadIndex(Letter, &v))
    return;
  const int32_t s = Up ? 1 : -1;
  // Tests the index after the step. With Max 20, going up from index 19 would give 20, so the
  // limit is reported and the field keeps its value.
  if (!IndexInRange(v, State.Max[Letter], s)) {
    ReportIndexMax(Letter);
    return;
  }
  DlgTextFieldSetIndex(I(IndexField[Letter]), v + s);
  // Probes only once all three fields are filled. Unlike a position step, the new index stays in
  // the field whatever the probe finds.
  for (int n = 0; n < 3; n++)
    if (DlgTextFieldIsEmpty(I(IndexField[n])))
      return;
  DoIndexProbe();
}

// Runs when an index field is committed. An empty or unreadable field is left alone, and a valid
// index is written back in the field's standard form.
void CommitAtProbeIndex(int Letter) {
  if (DlgTextFieldIsEmpty(I(IndexField[Letter])))
    return;
  int32_t v = 0;
  if (!ReadIndex(Letter, &v))
    return;
  if (IndexInRange(v, State.Max[Letter], 0)) {
    DlgTextFieldSetIndex(I(IndexField[Letter]), v);
    return;
  }
  ReportIndexMax(Letter);
  // Pulls the index to the nearer end. With Max 20, an index read as 24 becomes 19, shown as 20,
  // and one at or below 0 becomes the first.
  DlgTextFieldSetIndex(I(IndexField[Letter]), v > 0 ? State.Max[Letter] - 1 : 0);
}

// The list gives a position within the active set, not a map or zone number. With maps 0 and 3
// active, position 1 stands for map 3.
void ChooseIndexTarget() {
  const int32_t p = DlgOptionMenuGet(I(ChoiceCombo));
  if (p < 0 || !CurFrame)
    return;
  if (XYFrame()) {
    const int32_t map = GetMemberAtPosition(CurFrame->ActiveXYMaps, p);
    if (map < 0)
      return;
    State.Map = int16_t(map);
    // Passing TRUE lets an index that still fits be probed at once on the new target.
    SetupAtProbeIndexPage(PageZone(), true);
  } else {
    const int32_t zone = GetMemberAtPosition(CurFrame->ActiveFieldZones, p);
    if (zone < 0)
      return;
    State.Zone = int16_t(zone);
    SetupAtProbeIndexPage(State.Zone, true);
  }
}

// ---- Windows -----------------------------------------------------------------------------

struct PageEvent_s {
  enum Kind_e { Clicked, Commit, Spinner, ListEnd };
  int Control;
  Kind_e Kind;
  int32_t Code;
  int32_t Code2 = 0;
};

// A page driven by its event table: the table decides which controls are wrapped and which event
// each notification sends, so a new control needs a new row and not new code here.
class CQZAtProbePage : public CQZEnginePage {
public:
  CQZAtProbePage(int32_t Number, int Template, int32_t ShownEvent, std::vector<PageEvent_s> Events)
      : CQZEnginePage(Number, Template), m_shownEvent(ShownEvent), m_events(std::move(Events)) {}

protected:
  void CreatePageControls() override {
    for (const PageEvent_s &e : m_events) {
      if (e.Kind == PageEvent_s::Spinner) {
        // The last argument is the id of the field the spinner belongs to. It relies on each
        // spinner's id being one above its field's, as with 4409 and 4408.
        auto spinner = std::make_unique<CQZSpinner>();
        if (spinner->SubclassDlgItem(e.Control, m_hWnd, e.Control - 1))
          m_controls.push_back(std::move(spinner));
      } else if (e.Kind == PageEvent_s::Commit) {
        auto edit = std::make_unique<CQZEdit>();
        if (edit->SubclassDlgItem(e.Control, m_hWnd))
          m_controls.push_back(std::move(edit));
      }
    }
  }
  // Showing a page is what makes it the active one: its event leads to SetActivePage, which stores
  // the page and fills it.
  void OnPageShown() override { AtProbeSheetCallback(m_shownEvent); }
  const PageEvent_s *Find(int Control, PageEvent_s::Kind_e Kind) const {
    for (const PageEvent_s &e : m_events)
      if (e.Control == Control && e.Kind == Kind)
        return &e;
    return nullptr;
  }
  bool OnCommand(win::WPARAM WParam, win::LPARAM LParam) override {
    const int id = win::LOWORD(WParam);
    const win::UINT code = win::HIWORD(WParam);
    const PageEvent_s *e = nullptr;
    if (code == win::BN_CLICKED && (e = Find(id, PageEvent_s::Clicked))) {
      AtProbeSheetCallback(e->Code);
      return true;
    }
    if ((code == win::CBN_SELENDOK || code == 10) && (e = Find(id, PageEvent_s::ListEnd))) {
      AtProbeSheetCallback(e->Code);
      return true;
    }
    return CQZBasePage::OnCommand(WParam, LParam);
  }
  bool OnMessage(win::UINT Message, win::WPARAM WParam, win::LPARAM LParam,
                 intptr_t *Result) override {
    if (Message == SpinnerUpMessage || Message == SpinnerDownMessage) {
      // A spinner without a row in the table sends no event, but its message still counts as
      // handled.
      if (const PageEvent_s *e = Find(int(WParam), PageEvent_s::Spinner))
        AtProbeSheetCallback(Message == SpinnerUpMessage ? e->Code : e->Code2);
      *Result = 0;
      return true;
    }
    if (Message == EditCommitRequest) {
      *Result = 0;
      const PageEvent_s *e = Find(int(WParam), PageEvent_s::Commit);
      // A commit that arrives while another is running is answered with 0 and not run, so an error
      // box that takes the focus cannot start a second one.
      if (!e || EditCommitInProgress)
        return true;
      *Result = RunGuardedCommit(AtProbeSheetCallback, e->Code, GetDlgItem(int(WParam)));
      return true;
    }
    return CQZBasePage::OnMessage(Message, WParam, LParam, Result);
  }

private:
  int32_t m_shownEvent;
  std::vector<PageEvent_s> m_events;
  std::vector<std::unique_ptr<CQZWindow>> m_controls;
};

// Each coordinate row takes six event numbers, with commit, up and down two apart: X has 35272,
// 35274 and 35276, and Y starts at 35278. The callback works the row out from this spacing, so the
// numbers must keep it.
std::vector<PageEvent_s> PositionEvents() {
  using E = PageEvent_s;
  std::vector<E> events = {{AxisValue, E::Commit, 35264},      {4404, E::Spinner, 35266, 35268},
                           {AxisDoProbe, E::Clicked, 35270},    {4408, E::Commit, 35272},
                           {4409, E::Spinner, 35274, 35276},    {4411, E::Commit, 35278},
                           {4412, E::Spinner, 35280, 35282},    {4414, E::Commit, 35284},
                           {4415, E::Spinner, 35286, 35288},    {InVolume, E::Clicked, 35289},
                           {CoordDoProbe, E::Clicked, 35290}};
  // The last digit carries the zero-based axis number, which the callback gets back by subtracting
  // 35330 or 35340.
  for (int n = 0; n < 5; n++) {
    events.push_back({FirstAxisButton + n, E::Clicked, 35330 + n});
    events.push_back({FirstAxisButton + 5 + n, E::Clicked, 35340 + n});
  }
  return events;
}

// Uses the same spacing of six as the coordinate rows, starting at 35292 for I, 35298 for J and
// 35304 for K.
std::vector<PageEvent_s> IndexEvents() {
  using E = PageEvent_s;
  return {{4421, E::Commit, 35292},         {4422, E::Spinner, 35294, 35296},
          {4424, E::Commit, 35298},         {4425, E::Spinner, 35300, 35302},
          {4427, E::Commit, 35304},         {4428, E::Spinner, 35306, 35308},
          {IndexDoProbe, E::Clicked, 35310}, {ChoiceCombo, E::ListEnd, 35322}};
}

// Holds both pages as members, so they live exactly as long as the sheet. The shown events 35250
// and 35251 must follow the order of AddPage, as the callback subtracts 35250 to get the page.
class CQZAtProbeSheet : public CQZProbeSheetBase {
public:
  explicit CQZAtProbeSheet(win::HWND Parent)
      : CQZProbeSheetBase("Probe At", Parent, SheetNumber, AtProbeSheetCallback, 1266),
        m_position(PositionPage, 4388, 35250, PositionEvents()),
        m_index(IndexPage, 4418, 35251, IndexEvents()) {
    AddPage(&m_position);
    AddPage(&m_index);
  }
  static void Launch(RegisteredWindow_c *Parent, DialogMode_e Mode);

private:
  CQZAtProbePage m_position, m_index;
};

ProbeSheetSlot_s<CQZAtProbeSheet> &Holders() {
  // Created on first use and never destroyed, so it stays usable while other static objects are
  // torn down at exit.
  static auto *holders = new ProbeSheetSlot_s<CQZAtProbeSheet>();
  return *holders;
}

void CQZAtProbeSheet::Launch(RegisteredWindow_c *Parent, DialogMode_e Mode) {
  Holders().Launch(Parent, Mode, "Unable to open the \"Probe At\" dialog.");
}

// Drops the sheet when a change could make its targets, limits or steps stale, and refills it when
// only a name changed. The range tests depend on the order of the StateChange_e values, so a value
// added inside a range will drop the sheet too. CurFrame is tested for NULL before its mode is
// read.
void AtProbeSheetListener(StateChange_e Code, ArbParam_t Data) {
  const bool drop = (Code >= StateChange_VarValuesAltered && Code <= StateChange_TopFrameChanged) ||
                    (Code >= StateChange_DataSetReplaced && Code <= StateChange_XYMapAssignment) ||
                    Code == StateChange_Quitting || !CurFrame ||
                    CurFrame->FrameMode == Frame_Sketch ||
                    (Code == StateChange_Style &&
                     (Data == MacroOption_FRAMEMODE || Data == MacroOption_ACTIVEFIELDZONES ||
                      Data == MacroOption_ACTIVEXYMAPS)) ||
                    NoActiveMaps();
  if (drop)
    DropAtProbeSheet();
  else if (Code == StateChange_ZoneNameChanged || Code == StateChange_XYMapNameChanged)
    FillAtProbeSheet();
}

// A negative page counts as the first. The page is remembered even when the sheet is not up, so
// the next launch fills the same one.
void SetActivePage(int32_t Page) {
  State.Page = Page < 0 ? 0 : Page;
  if (DlgExists(C(SheetNumber)))
    FillAtProbeSheet();
}

void AddProbeAtResources(win::ResourceTable *Table);

} // namespace probeat
} // namespace

void LaunchAtProbeSheet() {
  using namespace probeat;
  // With no active map neither page would have anything to probe in an XY frame, so the sheet is
  // refused before it opens.
  if (NoActiveMaps()) {
    ReportError("No XY Maps are active.");
    return;
  }
  DlgLaunch(MakeControlId(MainWindowDialogNumber, 0, 0), C(SheetNumber), CQZAtProbeSheet::Launch,
            DialogMode_Modeless);
}

void FillAtProbeSheet() {
  using namespace probeat;
  if (!DlgIdIsValid(C(SheetNumber)))
    return;
  // Fills only the active page, and only once its window exists. The other page is filled by its
  // own shown event when the user turns to it.
  if (State.Page == 0 && DlgExists(C(PositionPage)))
    FillPositionPage();
  else if (State.Page == 1 && DlgExists(C(IndexPage)))
    FillIndexPage();
}

void DropAtProbeSheet() {
  using namespace probeat;
  // The listener goes first, so state changes no longer reach the sheet while it is being dropped.
  RemoveStateChangeListener(AtProbeSheetListener);
  DlgDrop(C(SheetNumber));
}

// The single entry for the sheet and both pages. Fixed events are handled in the switch, and the
// evenly spaced ones are worked out by arithmetic below it.
void AtProbeSheetCallback(int32_t Event) {
  using namespace probeat;
  const ProbeDisplayState_s &d = ProbeDisplay();
  switch (Event) {
  case 0:
    AddStateChangeListener(AtProbeSheetListener);
    SetActivePage(State.Page);
    return;
  case 20:
    DropAtProbeSheet();
    return;
  case 35250:
  case 35251:
    SetActivePage(Event - 35250);
    return;
  case 35264:
    CommitAtProbePosition(AxisValue);
    return;
  case 35272:
  case 35278:
  case 35284:
    // Commits are six apart, so 35284 gives 12 / 6 = 2, the Z field.
    CommitAtProbePosition(CoordField[(Event - 35272) / 6]);
    return;
  case 35266:
  case 35268:
    StepAtProbePosition(d.ProbeAxisIsX ? 'X' : 'Y', State.Step, Event == 35266, AxisValue,
                        XYProbeEvent);
    return;
  case 35289:
    // The check box switches itself when clicked, so the flag is flipped along with it and the box
    // is not read.
    State.InVolume = !State.InVolume;
    return;
  case XYProbeEvent:
    DoXYProbe();
    return;
  case FieldProbeEvent:
    DoFieldProbe();
    return;
  case IndexProbeEvent:
    DoIndexProbe();
    return;
  case 35322:
    ChooseIndexTarget();
    return;
  default:
    break;
  }
  if (Event >= 35274 && Event <= 35288) {
    // The quotient is the coordinate and the remainder the direction. Event 35282 is 8 past the
    // start, giving row 1 and remainder 2, which steps Y down.
    const int n = (Event - 35274) / 6, offset = (Event - 35274) % 6;
    if (offset == 0 || offset == 2)
      StepAtProbePosition(CoordLetters[n], State.CoordStep[n], offset == 0, CoordField[n],
                          FieldProbeEvent);
  } else if (Event >= 35292 && Event <= 35308) {
    // Counts from the commit event here, so the remainders are 0 for commit, 2 for up and 4 for
    // down. Event 35308 is 16 past the start and steps K down.
    const int n = (Event - 35292) / 6, offset = (Event - 35292) % 6;
    if (offset == 0)
      CommitAtProbeIndex(n);
    else if (offset == 2 || offset == 4)
      StepAtProbeIndex(n, offset == 2);
  } else if (Event >= 35330 && Event <= 35334) {
    ChooseAxis(true, int16_t(Event - 35330));
  } else if (Event >= 35340 && Event <= 35344) {
    ChooseAxis(false, int16_t(Event - 35340));
  }
}

// ---- Templates -----------------------------------------------------------------------------

namespace {
namespace probeat {

using win::DialogItem;
constexpr win::DWORD FieldStyle = win::WS_BORDER | win::ES_AUTOHSCROLL | win::WS_TABSTOP;
constexpr win::DWORD PushStyle = win::BS_PUSHBUTTON | win::WS_TABSTOP;

win::DialogTemplate PageTemplate(const char *Tab) {
  return SheetPageFrame(Tab, 200, 120);
}

// Lays out one label, field and spinner row from its left edge. The spinner's id must be the
// field's plus one, because CreatePageControls finds the field that way.
void AddEntryRow(win::DialogTemplate *T, int Label, const char *Text, int Field, int Spinner,
                 int X, int Y) {
  T->Items.push_back(DialogItem(Label, "Static", Text, 0, X, Y + 2, 10, 9));
  T->Items.push_back(DialogItem(Field, "Edit", "", FieldStyle, X + 12, Y, 60, 12));
  T->Items.push_back(DialogItem(Spinner, "CQZSpinner", "", 0, X + 73, Y, 9, 12));
}

// Both groups fill the same rectangle, and FillPositionPage shows the one that suits the frame
// mode.
win::DialogTemplate PositionTemplate() {
  win::DialogTemplate t = PageTemplate("Position");
  // The axis group (XY frames).
  t.Items.push_back(DialogItem(4389, "Button", "", win::BS_GROUPBOX, 6, 4, 188, 110));
  t.Items.push_back(DialogItem(4390, "Static", "Select Axis to Probe", 0, 12, 14, 120, 9));
  for (int n = 0; n < 10; n++) {
    char text[8];
    // Labels count from 1 while the stored axis number counts from 0: button 7 reads Y3 and stands
    // for number 2.
    std::snprintf(text, sizeof text, "%c%d", n < 5 ? 'X' : 'Y', n % 5 + 1);
    t.Items.push_back(DialogItem(FirstAxisButton + n, "Button", text,
                                 win::BS_RADIOBUTTON | win::WS_TABSTOP,
                                 12 + 26 * (n % 5), 26 + 16 * (n / 5), 24, 14));
  }
  AddEntryRow(&t, AxisLetter, "&X", AxisValue, 4404, 12, 66);
  t.Items.push_back(DialogItem(AxisDoProbe, "Button", "Do &Probe", PushStyle, 12, 90, 60, 14));
  // The coordinates group (2D and 3D frames).
  t.Items.push_back(DialogItem(4406, "Button", "Enter Coordinates", win::BS_GROUPBOX, 6, 4, 188,
                               110));
  AddEntryRow(&t, 4407, "&X", 4408, 4409, 12, 18);
  AddEntryRow(&t, 4410, "&Y", 4411, 4412, 12, 34);
  AddEntryRow(&t, 4413, "&Z", 4414, 4415, 12, 50);
  t.Items.push_back(DialogItem(InVolume, "Button", "Probe within &Volume",
                               win::BS_AUTOCHECKBOX | win::WS_TABSTOP, 12, 70, 120, 10));
  t.Items.push_back(DialogItem(CoordDoProbe, "Button", "Do Probe", PushStyle, 12, 90, 60, 14));
  return t;
}

win::DialogTemplate IndexTemplate() {
  win::DialogTemplate t = PageTemplate("Index");
  t.Items.push_back(DialogItem(ChoiceLabel, "Static", "Map or Zone", 0, 6, 8, 44, 9));
  t.Items.push_back(DialogItem(ChoiceCombo, "ComboBox", "",
                               win::CBS_DROPDOWNLIST | win::WS_VSCROLL | win::WS_TABSTOP, 52, 6,
                               140, 100));
  AddEntryRow(&t, 4420, "&I", 4421, 4422, 6, 28);
  AddEntryRow(&t, 4423, "&J", 4424, 4425, 6, 46);
  AddEntryRow(&t, 4426, "&K", 4427, 4428, 6, 64);
  t.Items.push_back(DialogItem(IndexDoProbe, "Button", "Do Probe", PushStyle, 6, 90, 60, 14));
  return t;
}

// The template numbers must match those given to the two pages in the CQZAtProbeSheet constructor.
void AddProbeAtResources(win::ResourceTable *Table) {
  Table->Strings[4387] = "Probe At";
  Table->Dialogs[4388] = PositionTemplate();
  Table->Dialogs[4418] = IndexTemplate();
}

} // namespace probeat
} // namespace

void InstallAtProbeSheet() {
  using namespace probeat;
  AddEngineResourceAdder(AddProbeAtResources);
  RegisterDialogLauncher(SheetNumber, CQZAtProbeSheet::Launch);
  RegisterMainMenuOperation(5219, LaunchAtProbeSheet);
}

// Drops a sheet that is up before its holder is reset, so the listener is gone as well. The axis
// choice in ProbeDisplay() is not reset here.
void ResetAtProbeSheet() {
  using namespace probeat;
  if (DlgExists(C(SheetNumber)))
    DropAtProbeSheet();
  Holders().Reset();
  State = AtProbeState_s{};
}
