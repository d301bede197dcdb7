// The 3D Details and 2D Draw Order panels: window classes, controllers,
// listeners, the light-source ball and the templates.
#include "engine/dialogs/style/ThreeDDetailsDialogs.h"

#include "engine/action/Actions.h"
#include "engine/dialogs/pattern/DialogPattern.h"
#include "engine/dialogs/style/StylePanelTemplates.h"
#include "engine/frame/Redraw.h"
#include "engine/framecore/FrameCore.h"
#include "engine/gui/CustomControls.h"
#include "engine/gui/MainMenuResource.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/gui/StateChange.h"
#include "engine/gui/Updaters.h"
#include "engine/gui/ValueEntry.h"
#include "engine/style/SetValue.h"
#include "platform/gdi/Gdi.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
namespace tdd {

constexpr int32_t ThreeDNumber = 73;
constexpr int32_t TwoDNumber = 74;

// The ids below name the controls in the template, in the event table and in the calls that fill
// the panel, so a changed id has to agree in all three.
constexpr int BallArea = 2113, VectorLift = 2116, GeomLift = 2118, ScatterLift = 2120,
              SortLevel = 2122, OrthoRadio = 2124, PerspectiveRadio = 2125, EyeField = 2127,
              EyeSpinner = 2128, PreserveCheck = 2129, RatioField = 2131, ClipCheck = 2132,
              MinClipField = 2134, MinClipSpinner = 2135, MaxClipField = 2137,
              MaxClipSpinner = 2138;
constexpr int32_t BallPaintEvent = 37000, BallSizeEvent = 37001, EyeEvent = 37002,
                  EyeUpEvent = 37004, EyeDownEvent = 37005, PreserveEvent = 37010,
                  RatioEvent = 37020, SortEvent = 37098, OrthoEvent = 37100,
                  PerspectiveEvent = 37101, ClipEvent = 37102, MinClipEvent = 37103,
                  MinClipUpEvent = 37104, MinClipDownEvent = 37105, MaxClipEvent = 37106,
                  MaxClipUpEvent = 37107, MaxClipDownEvent = 37109, GeomLiftEvent = 37110,
                  VectorLiftEvent = 37112, ScatterLiftEvent = 37113;

constexpr int ByZoneRadio = 2143, ByLayerRadio = 2144;
constexpr int32_t ByZoneEvent = 37200, ByLayerEvent = 37201;
// These are the values of the frame's TwoDDrawOrder itself: they are compared with it when the
// panel is filled and passed to SetValue when a button is clicked.
constexpr int32_t ByZone = 0, ByLayer = 1;
constexpr int32_t TranslateViewOperation = 5;

const InputSpec LiftSpec = {InputKind_Double, -1.0, 1.0, 1.0, nullptr};
const InputSpec SortSpec = {InputKind_Long, 0.0, 20000.0, 1.0, nullptr};
// The lower limit is tiny but above zero, so neither typing nor stepping can bring the eye
// distance to zero or below.
const InputSpec EyeSpec = {InputKind_Double, 1e-150, 1e150, 1.0, nullptr};
const InputSpec FractionSpec = {InputKind_Double, 0.0, 1.0, 1.0, nullptr};
constexpr const char *RealFormat = "%.12lG";
// The ball's display aspect factor: square pixels on every display the
// platform drives.
constexpr double BallAspect = 1.0;

// One state serves the 3D panel for the whole run of the program. The fill writes the two eye
// members, and the event code reads them to tell what the user has changed since.
struct ThreeDState_s {
  // The eye distance shown at the last fill: the base of the spinner step.
  double ShownEyeDistance = 1.0;
  // The eye-distance field's text at the last fill: leaving the field
  // unchanged (Tab passing through it) types no distance.
  std::string ShownEyeText;
  // The size of the ball's area in pixels, 0 until it has been measured. The drawing and the key
  // handler both check for that before they divide the area up.
  int32_t BallWidth = 0;
  int32_t BallHeight = 0;
};

// The state is a function static, so its address never changes. The event table depends on this,
// since it keeps pointers to the ball's width and height.
ThreeDState_s &State() {
  static ThreeDState_s state;
  return state;
}

// Control 0 stands for the dialog itself, so T(0) is what the fill and the drop use. W does the
// same for the 2D panel.
ControlId_t T(int Id) {
  return MakeControlId(ThreeDNumber, 0, static_cast<uint32_t>(Id));
}
ControlId_t W(int Id) {
  return MakeControlId(TwoDNumber, 0, static_cast<uint32_t>(Id));
}

// Without a current frame the answer is false for every mode, which lets the listeners treat a
// missing frame like one of the wrong kind.
Boolean_t FrameIs(int32_t Mode) {
  return CurFrame && CurFrame->FrameMode == Mode;
}

std::string FieldText(ControlId_t Field) {
  // DlgGetText hands over a string on the C heap, which is copied and then freed here. A null
  // result becomes an empty string, and free accepts null.
  char *text = DlgGetText(Field);
  std::string copy = text ? text : "";
  free(text);
  return copy;
}

void RedrawCurrentFrame() {
  RedrawFrame(true, false, true, false);
}

// Both radio buttons are set from the same flag, so they cannot disagree. The distance ratio is
// refreshed with them, as it is shown from the frame and not from what was typed. A current frame
// is required; the callers have checked for it.
void ShowProjection() {
  const GlobalThreeD_s &v = CurFrame->GlobalThreeD;
  DlgToggleSet(T(PerspectiveRadio), v.DrawInPerspective);
  DlgToggleSet(T(OrthoRadio), !v.DrawInPerspective);
  DlgTextFieldSetValue(T(RatioField), &FractionSpec, v.ScreenDistanceRatio, RealFormat);
}

// A typed eye distance in orthographic projection only switches to
// perspective: the user sees the projection change before a distance
// takes effect.
void EnterEyeDistance() {
  // Compared as text, because the field shows a rounded number. A distance of 1/3 appears as
  // 0.333333333333, and reading it back on a mere Tab would replace the exact value with the
  // rounded one.
  if (FieldText(T(EyeField)) == State().ShownEyeText)
    return;
  // The order of the two calls carries the rule above: the typed distance is tried only when
  // switching to perspective does not return SetValue_Ok, and at most one redraw follows.
  if (SetGlobalThreeDValue(true, MacroOption_DRAWINPERSPECTIVE) == SetValue_Ok)
    RedrawCurrentFrame();
  else if (SetGlobalThreeDFromField(T(EyeField), MacroOption_EYEDISTANCE) == SetValue_Ok)
    RedrawCurrentFrame();
  ShowProjection();
}

// The step is a tenth of the distance shown at the last fill, not of the present one. With 20
// shown, each click moves by 2 until the panel is filled again.
void StepEyeDistance(double Sign) {
  const double step = Sign * 0.1 * State().ShownEyeDistance;
  double distance = CurFrame->GlobalThreeD.EyeDistance;
  const double sum = distance + step;
  // A step that would leave the range is refused whole, not cut to the limit. With 20 shown and a
  // present distance of 1, stepping down would give -1, so nothing changes.
  if (sum < EyeSpec.Min || sum > EyeSpec.Max)
    return;
  // The value travels through the field: DlgShiftValue writes the new number there, and the next
  // call reads it back into the frame. The local distance is a copy, so the frame changes only
  // through SetValue. Reversing the two calls would store the old number.
  DlgShiftValue(T(EyeField), &EyeSpec, step, &distance);
  SetGlobalThreeDFromField(T(EyeField), MacroOption_EYEDISTANCE);
  SetGlobalThreeDValue(true, MacroOption_DRAWINPERSPECTIVE);
  RedrawCurrentFrame();
  ShowProjection();
}

// The fields whose commit does nothing but store a value share this table of event, control and
// setting. It is reached from the default case of HandleThreeDEvent, so an event that is in
// neither place matches nothing and is ignored.
void HandleFieldEvent(int32_t Event) {
  struct FieldEvent {
    int32_t Event;
    int Field;
    int32_t Keyword;
  };
  static constexpr FieldEvent Fields[] = {
      {VectorLiftEvent, VectorLift, MacroOption_VECTORLIFTFRACTION},
      {GeomLiftEvent, GeomLift, MacroOption_GEOMLIFTFRACTION},
      {ScatterLiftEvent, ScatterLift, MacroOption_SCATTERLIFTFRACTION},
      {SortEvent, SortLevel, MacroOption_SORTMODE},
      {MinClipEvent, MinClipField, MacroOption_ZMINCLIP},
      {MaxClipEvent, MaxClipField, MacroOption_ZMAXCLIP}};
  for (const FieldEvent &f : Fields)
    if (f.Event == Event)
      SetGlobalThreeDFromField(T(f.Field), f.Keyword);
}

// The current frame is used without a check, here and in the helpers for projection and eye
// distance. ThreeDDialogCallback calls this only when there is one.
void HandleThreeDEvent(int32_t Event) {
  const GlobalThreeD_s &v = CurFrame->GlobalThreeD;
  switch (Event) {
  case BallPaintEvent:
  case BallSizeEvent:
    // Painting and resizing need the same work, since the ball is always drawn whole from the
    // stored size.
    DrawLightSourceBall();
    return;
  case OrthoEvent:
  case PerspectiveEvent:
    // The two radio buttons set one flag: the comparison gives true for perspective and false for
    // orthographic.
    SetGlobalThreeDValue(Event == PerspectiveEvent, MacroOption_DRAWINPERSPECTIVE);
    RedrawCurrentFrame();
    return;
  case EyeEvent:
    EnterEyeDistance();
    return;
  case EyeUpEvent:
  case EyeDownEvent:
    StepEyeDistance(Event == EyeUpEvent ? 1.0 : -1.0);
    return;
  case PreserveEvent:
    // The check boxes are not read; the new value is the opposite of what the frame holds now. The
    // same goes for Z-clipping below.
    SetGlobalThreeDValue(!v.PreserveScreenDistance, MacroOption_PRESERVESCREENDISTANCE);
    return;
  case RatioEvent:
    if (SetGlobalThreeDFromField(T(RatioField), MacroOption_SCREENDISTANCERATIO) == SetValue_Ok)
      RedrawCurrentFrame();
    return;
  case ClipEvent:
    SetGlobalThreeDValue(!v.ClipZ, MacroOption_CLIPZ);
    return;
  case MinClipUpEvent:
  case MinClipDownEvent:
    ShiftZClip(true, Event == MinClipUpEvent ? 0.1 : -0.1);
    return;
  case MaxClipUpEvent:
  case MaxClipDownEvent:
    ShiftZClip(false, Event == MaxClipUpEvent ? 0.1 : -0.1);
    return;
  default:
    HandleFieldEvent(Event);
  }
}

// ---- Window classes -------------------------------------------------------------------

class CQZThreeDDialog : public CQZPatternDialog {
public:
  // The ball's area gets its mouse and key handlers here. The event table comes from a static
  // function, because the base class needs it before any member has been constructed.
  explicit CQZThreeDDialog(DialogStart_s Start)
      : CQZPatternDialog(ThreeDNumber, Start, ThreeDDialogCallback, Events()),
        m_ball(LightSourceBallMouse, LightSourceBallKey) {}

protected:
  Boolean_t SubclassControls() override {
    // The eight ids pair up with the eight elements of m_fields, so a new field needs both the
    // list and the array to grow.
    constexpr int Fields[8] = {VectorLift, GeomLift,   ScatterLift,  SortLevel,
                               EyeField,   RatioField, MinClipField, MaxClipField};
    if (!SubclassEach(m_fields, Fields, m_hWnd))
      return false;
    // The ball and the three spinners follow the fields, and the first failure ends the chain with
    // false. Each spinner names the field it steps.
    return m_ball.SubclassDlgItem(BallArea, m_hWnd) &&
           m_spinners[0].SubclassDlgItem(EyeSpinner, m_hWnd, EyeField) &&
           m_spinners[1].SubclassDlgItem(MinClipSpinner, m_hWnd, MinClipField) &&
           m_spinners[2].SubclassDlgItem(MaxClipSpinner, m_hWnd, MaxClipField);
  }

private:
  static std::vector<ControlEvent_s> Events() {
    ThreeDState_s &s = State();
    // The entry for the ball carries pointers into the static state, through which its width and
    // height are kept up to date for the drawing. The size event comes before the paint event, and
    // for spinners the up event before the down event.
    return {{BallArea, ControlEvent_s::DrawArea, BallSizeEvent, BallPaintEvent, &s.BallWidth,
             &s.BallHeight},
            {VectorLift, ControlEvent_s::Commit, VectorLiftEvent},
            {GeomLift, ControlEvent_s::Commit, GeomLiftEvent},
            {ScatterLift, ControlEvent_s::Commit, ScatterLiftEvent},
            {SortLevel, ControlEvent_s::Commit, SortEvent},
            {EyeField, ControlEvent_s::Commit, EyeEvent},
            {RatioField, ControlEvent_s::Commit, RatioEvent},
            {MinClipField, ControlEvent_s::Commit, MinClipEvent},
            {MaxClipField, ControlEvent_s::Commit, MaxClipEvent},
            {OrthoRadio, ControlEvent_s::Clicked, OrthoEvent},
            {PerspectiveRadio, ControlEvent_s::Clicked, PerspectiveEvent},
            {PreserveCheck, ControlEvent_s::Clicked, PreserveEvent},
            {ClipCheck, ControlEvent_s::Clicked, ClipEvent},
            {EyeSpinner, ControlEvent_s::Spinner, EyeUpEvent, EyeDownEvent},
            {MinClipSpinner, ControlEvent_s::Spinner, MinClipUpEvent, MinClipDownEvent},
            {MaxClipSpinner, ControlEvent_s::Spinner, MaxClipUpEvent, MaxClipDownEvent}};
  }
  CQZDrawArea m_ball;
  std::array<CQZEdit, 8> m_fields;
  std::array<CQZSpinner, 3> m_spinners;
};

// This panel has just two radio buttons besides Close and Help, so it needs no subclassed controls
// and adds only its event table to the pattern dialog.
class CQZTwoDDialog : public CQZPatternDialog {
public:
  explicit CQZTwoDDialog(DialogStart_s Start)
      : CQZPatternDialog(TwoDNumber, Start, TwoDDialogCallback, Events()) {}

private:
  static std::vector<ControlEvent_s> Events() {
    return {{ByZoneRadio, ControlEvent_s::Clicked, ByZoneEvent},
            {ByLayerRadio, ControlEvent_s::Clicked, ByLayerEvent}};
  }
};

// ---- Templates -------------------------------------------------------------------------

win::DialogTemplate ThreeDTemplate() {
  using win::DialogItem;
  // A label stands right before its field, because Windows passes the label's mnemonic on to the
  // next control that can take the focus. The projection radio buttons form a group that starts
  // with WS_GROUP on the first and ends at the eye distance field, which has the flag as well.
  win::DialogTemplate t = stylepanel::Panel("3D Details", 276, 196);
  t.Items = {
      DialogItem(2112, "Button", "Light Source", win::BS_GROUPBOX, 6, 4, 96, 96),
      DialogItem(BallArea, "CQZDrawArea", "", win::WS_BORDER | win::WS_TABSTOP, 14, 16, 80, 78),
      DialogItem(2114, "Button", "Lift Fractions", win::BS_GROUPBOX, 108, 4, 162, 62),
      DialogItem(2115, "Static", "&Vector", 0, 116, 17, 60, 9),
      DialogItem(VectorLift, "Edit", "", stylepanel::FieldStyle, 190, 15, 70, 12),
      DialogItem(2117, "Static", "&Geometry", 0, 116, 33, 60, 9),
      DialogItem(GeomLift, "Edit", "", stylepanel::FieldStyle, 190, 31, 70, 12),
      DialogItem(2119, "Static", "&Scatter", 0, 116, 49, 60, 9),
      DialogItem(ScatterLift, "Edit", "", stylepanel::FieldStyle, 190, 47, 70, 12),
      DialogItem(2121, "Static", "Sort &Level", 0, 116, 76, 60, 9),
      DialogItem(SortLevel, "Edit", "", stylepanel::FieldStyle, 190, 74, 70, 12),
      DialogItem(2123, "Button", "Projection", win::BS_GROUPBOX, 6, 104, 130, 64),
      DialogItem(OrthoRadio, "Button", "&Orthographic", stylepanel::RadioStyle | win::WS_GROUP, 12,
                 116, 110, 10),
      DialogItem(PerspectiveRadio, "Button", "&Perspective", stylepanel::RadioStyle, 12, 128, 110,
                 10),
      DialogItem(2126, "Static", "&Eye Distance", 0, 12, 144, 52, 9),
      DialogItem(EyeField, "Edit", "", stylepanel::FieldStyle | win::WS_GROUP, 66, 142, 50, 12),
      DialogItem(EyeSpinner, "CQZSpinner", "", 0, 117, 142, 8, 12),
      DialogItem(PreserveCheck, "Button", "P&reserve Screen Distance", stylepanel::CheckStyle, 142,
                 104, 128, 10),
      DialogItem(2130, "Static", "&Distance Ratio", 0, 142, 120, 60, 9),
      DialogItem(RatioField, "Edit", "", stylepanel::FieldStyle, 204, 118, 56, 12),
      DialogItem(ClipCheck, "Button", "Do &Z-Clipping", stylepanel::CheckStyle, 142, 136, 100, 10),
      DialogItem(2133, "Static", "&Min Z-Clip", 0, 142, 152, 46, 9),
      DialogItem(MinClipField, "Edit", "", stylepanel::FieldStyle, 190, 150, 40, 12),
      DialogItem(MinClipSpinner, "CQZSpinner", "", 0, 231, 150, 8, 12),
      DialogItem(2136, "Static", "Ma&x Z-Clip", 0, 142, 166, 46, 9),
      DialogItem(MaxClipField, "Edit", "", stylepanel::FieldStyle, 190, 164, 40, 12),
      DialogItem(MaxClipSpinner, "CQZSpinner", "", 0, 231, 164, 8, 12),
      DialogItem(win::IDOK, "Button", "Close", stylepanel::DefaultButtonStyle, 70, 178, 60, 14),
      DialogItem(HelpButtonControl, "Button", "Help", stylepanel::ButtonStyle, 140, 178, 60, 14)};
  return t;
}

win::DialogTemplate TwoDTemplate() {
  using win::DialogItem;
  win::DialogTemplate t = stylepanel::Panel("2D Draw Order", 140, 70);
  t.Items = {
      DialogItem(2142, "Button", "Draw Order", win::BS_GROUPBOX, 6, 4, 128, 40),
      DialogItem(ByZoneRadio, "Button", "By &Zone", stylepanel::RadioStyle | win::WS_GROUP, 14, 16,
                 100, 10),
      DialogItem(ByLayerRadio, "Button", "By &Layer", stylepanel::RadioStyle, 14, 29, 100, 10),
      DialogItem(win::IDOK, "Button", "Close", stylepanel::DefaultButtonStyle, 6, 50, 60, 14),
      DialogItem(HelpButtonControl, "Button", "Help", stylepanel::ButtonStyle, 74, 50, 60, 14)};
  return t;
}

void AddThreeDDetailsResources(win::ResourceTable *Table) {
  Table->Dialogs[2111] = ThreeDTemplate();
  Table->Dialogs[2141] = TwoDTemplate();
}

} // namespace tdd
} // namespace

// ---- 3D Details (73) ---------------------------------------------------------------

void UpdateThreeDDialog(Boolean_t Force) {
  using tdd::T;
  // The fill reads everything from the current frame, so without one it leaves the controls as
  // they are. Even a forced fill depends on this.
  if (!DialogToFill(T(0), Force) || !CurFrame)
    return;
  const GlobalThreeD_s &v = CurFrame->GlobalThreeD;
  // This becomes the base for the spinner's step, so a refill after a change also changes the size
  // of the next step.
  tdd::State().ShownEyeDistance = v.EyeDistance;
  tdd::ShowProjection();
  DlgToggleSet(T(tdd::ClipCheck), v.ClipZ);
  DlgToggleSet(T(tdd::PreserveCheck), v.PreserveScreenDistance);
  DlgTextFieldSetValue(T(tdd::SortLevel), &tdd::SortSpec, v.SortMode, "%ld");
  DlgTextFieldSetValue(T(tdd::EyeField), &tdd::EyeSpec, v.EyeDistance, tdd::RealFormat);
  // The text is read back from the field and not formatted again, so EnterEyeDistance compares
  // exactly what the control showed.
  tdd::State().ShownEyeText = tdd::FieldText(T(tdd::EyeField));
  DlgTextFieldSetValue(T(tdd::MinClipField), &tdd::FractionSpec, v.ZMinClip, tdd::RealFormat);
  DlgTextFieldSetValue(T(tdd::MaxClipField), &tdd::FractionSpec, v.ZMaxClip, tdd::RealFormat);
  DlgTextFieldSetValue(T(tdd::VectorLift), &tdd::LiftSpec, v.VectorLiftFraction, tdd::RealFormat);
  DlgTextFieldSetValue(T(tdd::GeomLift), &tdd::LiftSpec, v.GeomLiftFraction, tdd::RealFormat);
  DlgTextFieldSetValue(T(tdd::ScatterLift), &tdd::LiftSpec, v.ScatterLiftFraction, tdd::RealFormat);
  // The ball is drawn last, straight from the frame's light direction, because it is a picture and
  // not a control that keeps a value.
  DrawLightSourceBall();
}

void DropThreeDDialog() {
  // Removed before the drop, so that a state change during it does not call back into a dialog
  // that is going away.
  RemoveStateChangeListener(ThreeDDialogStateListener);
  DlgDrop(tdd::T(0));
}

// The field id is 0 here, so the setting comes from Value. SetGlobalThreeDFromField is the
// counterpart: it passes a field's id and leaves Value at 0. Both go through SetValue, whose
// return code tells the caller whether a redraw is due.
SetValueReturnCode_e SetGlobalThreeDValue(ArbParam_t Value, int32_t SubKeyword) {
  return SetValue(0, 0.0, Value, AssignOp_Equals, MacroOption_GLOBALTHREED, SubKeyword, -1, -1, -1,
                  -1, true);
}

SetValueReturnCode_e SetGlobalThreeDFromField(ControlId_t Field, int32_t SubKeyword) {
  return SetValue(Field, 0.0, 0, AssignOp_Equals, MacroOption_GLOBALTHREED, SubKeyword, -1, -1, -1,
                  -1, true);
}

void ShiftZClip(Boolean_t Min, double Step) {
  if (!CurFrame)
    return;
  double clip = Min ? CurFrame->GlobalThreeD.ZMinClip : CurFrame->GlobalThreeD.ZMaxClip;
  const double sum = clip + Step;
  // A step past either end is refused and not shortened: from 0.95 a step of 0.1 would give 1.05,
  // so the clip stays at 0.95.
  if (sum < 0.0 || sum > 1.0)
    return;
  const ControlId_t field = tdd::T(Min ? tdd::MinClipField : tdd::MaxClipField);
  // As with the eye distance, the shifted number is written to the field first and then read from
  // there into the frame; clip is only a local copy.
  DlgShiftValue(field, &tdd::FractionSpec, Step, &clip);
  SetGlobalThreeDFromField(field, Min ? MacroOption_ZMINCLIP : MacroOption_ZMAXCLIP);
}

// Draws the whole ball directly into its area, outside the normal paint cycle. The panel's own
// events and fill call it, and it is also installed as the DrawBall service, so it has to check
// for itself that there is something to draw on.
void DrawLightSourceBall() {
  const tdd::ThreeDState_s &s = tdd::State();
  win::HWND area = DlgIdToWindow(tdd::T(tdd::BallArea));
  if (!area || !CurFrame || !DlgIsUp(tdd::T(0)) || s.BallWidth <= 0 || s.BallHeight <= 0)
    return;
  // Half the shorter side less one pixel keeps the outline inside the area: 80 by 78 gives 38. A
  // tiny area still gets a radius of 1.
  const double r = std::max(1.0, std::min(s.BallWidth / 2.0, s.BallHeight / 2.0) - 1.0);
  const int cx = s.BallWidth / 2, cy = s.BallHeight / 2;
  win::HDC dc = win::GetDC(area);
  const win::RECT all{0, 0, s.BallWidth, s.BallHeight};
  // Stock brushes belong to the system, so this one is not deleted, unlike those made below.
  gdi::FillRect(dc, &all, static_cast<gdi::HBRUSH>(gdi::GetStockObject(gdi::WHITE_BRUSH)));
  // Shaded from dark at the rim to white at the highlight: discs that
  // shrink towards the point the light comes from.
  const XYZ_s &dir = CurFrame->GlobalThreeD.LightSourceDirection;
  // The highlight lies against the direction of the light: a positive X moves it left, and a
  // positive Y moves it down, as pixel rows grow downwards. With r 38, centre 40 and X 1 it lands
  // at 17.2. The factor 0.6 keeps the highlight within the rim for a direction no longer than 1,
  // and the shrinking discs then stay inside the first one.
  const double hx = cx - dir.X * r * 0.6, hy = cy + dir.Y * r * 0.6;
  constexpr int Steps = 8;
  for (int i = 0; i < Steps; i++) {
    // f runs from 0 to 7/8, so the last disc still has an eighth of the radius and never shrinks
    // to nothing.
    const double f = double(i) / Steps;
    const double rr = r * (1.0 - f);
    const double x = cx + (hx - cx) * f, y = cy + (hy - cy) * f;
    // The grey runs from 96 for the first disc to 255 for the last. Multiplying before dividing
    // matters in integers: step 3 gives 96 + 477 / 7 = 164, while dividing first would lose most
    // of the steps.
    const int level = 96 + (255 - 96) * i / (Steps - 1);
    gdi::HBRUSH brush = gdi::CreateSolidBrush(gdi::RGB(level, level, level));
    gdi::HGDIOBJ old = gdi::SelectObject(dc, brush);
    // Only the first and largest disc has a black outline, which forms the rim. The others have no
    // pen, so no rings show in the shading.
    gdi::HGDIOBJ oldPen =
        gdi::SelectObject(dc, gdi::GetStockObject(i ? gdi::NULL_PEN : gdi::BLACK_PEN));
    // Ellipse leaves out the right and bottom edges of its rectangle, so one pixel is added on
    // those sides.
    gdi::Ellipse(dc, int(x - rr), int(y - rr), int(x + rr) + 1, int(y + rr) + 1);
    // Both old objects go back before the brush is deleted, because a brush must not be deleted
    // while it is selected.
    gdi::SelectObject(dc, oldPen);
    gdi::SelectObject(dc, old);
    gdi::DeleteObject(brush);
  }
  // The focus: a dotted frame just inside the area's edge.
  if (win::GetFocus() == area && s.BallWidth > 4 && s.BallHeight > 4) {
    // The width must be 1, as GDI draws dotted pens of this kind only at that width.
    gdi::HPEN pen = gdi::CreatePen(gdi::PS_DOT, 1, gdi::RGB(0, 0, 0));
    gdi::HGDIOBJ oldPen = gdi::SelectObject(dc, pen);
    // Without the null brush, Rectangle would fill its inside and wipe out the ball just drawn.
    gdi::HGDIOBJ oldBrush = gdi::SelectObject(dc, gdi::GetStockObject(gdi::NULL_BRUSH));
    gdi::Rectangle(dc, 1, 1, s.BallWidth - 1, s.BallHeight - 1);
    gdi::SelectObject(dc, oldBrush);
    gdi::SelectObject(dc, oldPen);
    gdi::DeleteObject(pen);
  }
  win::ReleaseDC(area, dc);
}

// Adapts the draw area's mouse handler to ThreeDBallCallback, which needs just the event and the
// position; the button and the three flags are dropped. The key handler uses it too, so that mouse
// and keys take the same path.
void LightSourceBallMouse(int32_t X, int32_t Y, int32_t, int32_t Event, Boolean_t, Boolean_t,
                          Boolean_t) {
  ThreeDBallCallback(Event, X, Y);
}

// An arrow key is turned into a click a little way from the present light point. The result is
// true for the four arrows, even when there is no frame or size to work with, and false for other
// keys.
Boolean_t LightSourceBallKey(uint32_t Key, Boolean_t, Boolean_t) {
  double dx = 0.0, dy = 0.0;
  switch (Key) {
  case win::VK_LEFT:
    dx = -1.0;
    break;
  case win::VK_RIGHT:
    dx = 1.0;
    break;
  case win::VK_UP:
    // Up is negative because pixel rows are counted from the top.
    dy = -1.0;
    break;
  case win::VK_DOWN:
    dy = 1.0;
    break;
  default:
    return false;
  }
  const tdd::ThreeDState_s &s = tdd::State();
  if (!CurFrame || s.BallWidth <= 0 || s.BallHeight <= 0)
    return true;
  const XYZ_s &dir = CurFrame->GlobalThreeD.LightSourceDirection;
  double x = 0.0, y = 0.0, r = 1.0;
  // The present light direction is turned back into a point on the ball, with the same size and
  // aspect that the installed BallArea service reports.
  BallPointOfLight(s.BallWidth, s.BallHeight, tdd::BallAspect, dir.X, dir.Y, &x, &y, &r);
  // A tenth of the radius, but at least one pixel; a step below half a pixel could be rounded away
  // and the key would seem dead. With r 38 the step is 3.8, so Right moves the point from x 40 to
  // 44.
  const double step = std::max(1.0, r / 10.0);
  const auto X = static_cast<int32_t>(std::lround(x + dx * step));
  const auto Y = static_cast<int32_t>(std::lround(y + dy * step));
  // A press at the new point and its release: what a click there does.
  constexpr int32_t LeftButton = 1, Press = 0, Release = 1;
  // The press must come first and the release must follow, or the ball's callback would be left in
  // the middle of a drag.
  LightSourceBallMouse(X, Y, LeftButton, Press, false, false, false);
  LightSourceBallMouse(X, Y, LeftButton, Release, false, false, false);
  return true;
}

// Init and Close are handled whether or not there is a frame, so the panel can always be closed.
// The remaining events need one and are ignored without it.
void ThreeDDialogCallback(int32_t Event) {
  ResetIncompleteMouseMode(0);
  if (Event == DialogEvent_Init) {
    // The area was sized before the dialog listened to it.
    tdd::ThreeDState_s &s = tdd::State();
    DlgGetControlSize(tdd::T(tdd::BallArea), &s.BallWidth, &s.BallHeight);
    // The listener is in place before the first fill, so a change from then on reaches the panel.
    AddStateChangeListener(ThreeDDialogStateListener);
    UpdateThreeDDialog(true);
  } else if (Event == DialogEvent_Close) {
    DropThreeDDialog();
  } else if (CurFrame) {
    tdd::HandleThreeDEvent(Event);
  }
}

void ThreeDDialogStateListener(StateChange_e Code, ArbParam_t Detail) {
  // The panel describes a 3D frame, so it goes away when the current frame is of another kind,
  // when there is none, and when the program quits.
  if (Code == StateChange_Quitting || !tdd::FrameIs(Frame_ThreeD)) {
    DropThreeDDialog();
    return;
  }
  // A translation of the view changes nothing the dialog shows.
  if (Code == StateChange_ViewChanged && Detail == tdd::TranslateViewOperation)
    return;
  // Not forced, unlike the fill at the start. Reading the frame again also renews the base of the
  // eye distance step and the text used for comparison.
  UpdateThreeDDialog(false);
}

// ---- 2D Draw Order (74) --------------------------------------------------------------

void UpdateTwoDDialog(Boolean_t Force) {
  using tdd::W;
  if (!DialogToFill(W(0), Force) || !CurFrame)
    return;
  const int32_t order = CurFrame->FieldLayers.TwoDDrawOrder;
  // Both buttons are set on each fill, so the one that no longer applies is cleared.
  DlgToggleSet(W(tdd::ByZoneRadio), order == tdd::ByZone);
  DlgToggleSet(W(tdd::ByLayerRadio), order == tdd::ByLayer);
}

void DropTwoDDialog() {
  RemoveStateChangeListener(TwoDDialogStateListener);
  DlgDrop(tdd::W(0));
}

// Goes through SetValue like the 3D settings, but under the field layers keyword. The order is
// passed as the value, with no field to read from.
void SetTwoDDrawOrder(int32_t Order) {
  SetValue(0, 0.0, Order, AssignOp_Equals, MacroOption_FIELDLAYERS, MacroOption_TWODDRAWORDER, -1,
           -1, -1, -1, true);
}

void TwoDDialogCallback(int32_t Event) {
  // Start and close are taken care of by the shared helper, which is given the listener, the first
  // fill and the drop. A true result means the event is done, so the switch sees only the two
  // radio buttons.
  if (HandleStartOrClose(
          Event, TwoDDialogStateListener, [] { UpdateTwoDDialog(true); }, DropTwoDDialog))
    return;
  switch (Event) {
  case tdd::ByZoneEvent:
    SetTwoDDrawOrder(tdd::ByZone);
    return;
  case tdd::ByLayerEvent:
    SetTwoDDrawOrder(tdd::ByLayer);
    return;
  default:
    return;
  }
}

void TwoDDialogStateListener(StateChange_e Code, ArbParam_t) {
  // As in the 3D panel, but bound to a 2D frame: changing to another kind of frame closes it, and
  // any other state change just refills the two buttons.
  if (Code == StateChange_Quitting || !tdd::FrameIs(Frame_TwoD)) {
    DropTwoDDialog();
    return;
  }
  UpdateTwoDDialog(false);
}

// ---- Installation ------------------------------------------------------------------

void InstallThreeDDetailsDialogs() {
  // Resources and launchers are only registered here; no window is opened. Each launcher is tied
  // to its dialog number, the same one the window class passes to its base.
  AddEngineResourceAdder(tdd::AddThreeDDetailsResources);
  RegisterDialogLauncher(tdd::ThreeDNumber, LaunchPatternDialog<tdd::CQZThreeDDialog>);
  RegisterDialogLauncher(tdd::TwoDNumber, LaunchPatternDialog<tdd::CQZTwoDDialog>);
  // The services are handed over as a whole set. This call installs an empty set and returns one,
  // in which just the two ball members are replaced before it is installed again. The second
  // installation must not be left out, or the empty set would stay in force.
  UpdaterServices_s updaters = InstallUpdaterServices({});
  // Other code gets the ball's size and aspect through this service, from the same state that the
  // drawing uses, so a point on the ball means the same to both. Before the area has been
  // measured, width and height are 0.
  updaters.BallArea = [](int32_t *Width, int32_t *Height, double *Aspect) {
    *Width = tdd::State().BallWidth;
    *Height = tdd::State().BallHeight;
    *Aspect = tdd::BallAspect;
  };
  updaters.DrawBall = DrawLightSourceBall;
  InstallUpdaterServices(std::move(updaters));
}
