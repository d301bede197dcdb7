// The ColorMap dialog: window class, controller, fills, the colour bar and
// its mouse handling. The dialog does not depend on the current frame: the
// colour map is global.
//
// Bar mouse states: idle -> pressed (point picked, nothing moved) -> moved
// (at least one drag step stored quietly) -> idle at the release, which
// rebuilds the colours once and records the map once when something moved.
#include "engine/dialogs/style/ColorMapDialog.h"

#include "engine/action/ColorMapFiles.h"
#include "engine/action/ContourActions.h"
#include "engine/action/MacroRecord.h"
#include "engine/base/ErrorReport.h"
#include "engine/dialogs/pattern/DialogPattern.h"
#include "engine/dialogs/style/StylePanelTemplates.h"
#include "engine/graphics/ColorTables.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/gui/CustomControls.h"
#include "engine/gui/MainMenu.h"
#include "engine/gui/MainMenuResource.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/gui/ValueEntry.h"
#include "engine/gui/WorkArea.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/render/ColorMaps.h"
#include "engine/style/SetValue.h"
#include "platform/win/CommonControls.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace {
namespace cmapdlg {

// Number goes into each control id that C() builds and is the key under which the launcher is
// registered.
constexpr int32_t Number = 156;
constexpr int32_t Template = 5224;

// LeftLabel and RightLabel each head a run of 13 consecutive ids, 5241 to 5253 and 5254 to 5266,
// which hold the label and the four controls of each of its three sliders.
// SetColorMapSliderSensitivity enables them by range, so these ids can't be renumbered one at a
// time.
constexpr int BaseList = 5225, BaseLabel = 5226, DragLabel = 5235, BarArea = 5236, InfoLabel = 5237,
              PointLabel = 5238, PointField = 5239, PointSpinner = 5240, LeftLabel = 5241,
              RightLabel = 5254, SameCheck = 5267, CountLabel = 5268, CountField = 5269,
              CopyButton = 5270, RedistributeButton = 5275, ResetButton = 5276;
// Slider, its name, its "0" and its "255" labels, and the value label above.
struct Slider {
  int Id, Name, Low, High, Value;
};
// Entries 0 to 2 are red, green and blue of the left colour, 3 to 5 the same of the right colour.
// ApplySliders, Scrolled and the template all count on this order.
constexpr std::array<Slider, 6> Sliders = {{{5242, 5243, 5244, 5245, 5285},
                                            {5246, 5247, 5248, 5249, 5286},
                                            {5250, 5251, 5252, 5253, 5287},
                                            {5255, 5256, 5257, 5258, 5288},
                                            {5259, 5260, 5261, 5262, 5289},
                                            {5263, 5264, 5265, 5266, 5290}}};
// The order is that of the copy menu: the index found in OnCommand is added to CopyEvent and then
// picks the map in HandleEvent.
constexpr int CopyMenuItems[] = {5271, 5272, 5273, 5274};

// BaseEvent stands for eight events, 39150 to 39157, one per list item, and CopyEvent for four,
// 39210 to 39213. A new event has to stay out of both ranges.
constexpr int32_t BaseEvent = 39150, PaintEvent = 39170, ResizeEvent = 39172, CountEvent = 39175,
                  RedistributeEvent = 39178, ResetEvent = 39179, SameEvent = 39202,
                  PointEvent = 39203, PointUpEvent = 39204, PointDownEvent = 39205,
                  CopyEvent = 39210;
// One event per slider, but HandleEvent treats the three alike, since a change of one component
// stores the whole colour.
constexpr int32_t LeftEvents[] = {39190, 39191, 39195};
constexpr int32_t RightEvents[] = {39197, 39200, 39201};

// The upper bound here is wider than a map's points; EnterControlPoint checks the entry against
// the map's own count.
const InputSpec PointSpec = {InputKind_Short, 0.0, 32699.0, 1.0, nullptr, 1};
const InputSpec CountSpec = {InputKind_Short, 2.0, 9.0, 1.0, nullptr, 0};

// The draw-area target the bar is drawn through.
constexpr int32_t BarTarget = DrawingTarget_FirstDrawArea;

// There is one state for the one dialog, and it outlives the window: a reopened dialog starts from
// it, with CurrentPoint set back to 0 at Init and SameColor worked out again from the colours.
struct State_s {
  // Counts from 0, while the macro settings count control points from 1.
  int32_t CurrentPoint = 0;
  // While it is set, the left sliders write both colours of the point. UpdateColorMapSliders
  // derives it again from the map whenever it fills the sliders.
  Boolean_t SameColor = false;
  // Pixels of the draw area, which gets pointers to both through Events(). While either is 0
  // nothing is drawn, and without a width no drag starts.
  int32_t Width = 0, Height = 0;
  // The controller's own changes are not heard back through the listener.
  Boolean_t Busy = false;
  // The drag in the bar.
  int32_t DragPoint = -1;
  // The pixel position up to which the map has already been adjusted; the next step runs from here
  // to the new position.
  double DragX = 0.0;
  Boolean_t DragControl = false;
  Boolean_t DragMoved = false;
};
State_s S;

// C(0) stands for the dialog itself.
ControlId_t C(int Id) {
  return MakeControlId(Number, 0, static_cast<uint32_t>(Id));
}

Boolean_t IsUp() {
  return DlgIsUp(C(0));
}

// WILD and RAWUSERDEF have no control points, so the point controls are disabled for them and the
// bar ignores mouse and keys.
Boolean_t HasControlPoints(int32_t Map) {
  return Map != ColorMap_Wild && Map != ColorMap_RawUserDef;
}

int32_t BaseMap() {
  return GlobalStyle.ColorSpectrum.ContourColorMap;
}

// The map's own keyword; -1 for WILD and RAWUSERDEF.
int32_t MapKeyword(int32_t Map) {
  switch (Map) {
  case ColorMap_SmRainbow:
    return MacroOption_SMRAINBOW;
  case ColorMap_LgRainbow:
    return MacroOption_LGRAINBOW;
  case ColorMap_Modern:
    return MacroOption_MODERN;
  case ColorMap_GrayScale:
    return MacroOption_GRAYSCALE;
  case ColorMap_UserDef:
    return MacroOption_USERDEFINED;
  case ColorMap_TwoColor:
    return MacroOption_TWOCOLOR;
  default:
    return -1;
  }
}

// The current point of the base map, kept within its points so that a
// lowered count or a map set by a macro never leaves it beyond them.
int32_t ClampedCurrentPoint(const ColorMap_s &Map) {
  // This return is needed because std::clamp is undefined when its upper bound, here -1, lies
  // below the lower one. Otherwise a current point of 6 in a map cut down to 5 points gives 4.
  if (Map.NumControlPoints <= 0)
    return 0;
  return std::clamp<int32_t>(S.CurrentPoint, 0, Map.NumControlPoints - 1);
}

// The shades of the map use the indexes from 0 up, and the basic colours are reached in the same
// index space from BasicColorBase.
ColorIndex_t BasicIndex(int32_t Color) {
  return static_cast<ColorIndex_t>(BasicColorBase + Color);
}

int32_t SliderValue(int Index) {
  // The value is read from the control itself, not from the map. A window that is not one of the
  // sliders counts as 0.
  const win::HWND w = DlgIdToWindow(C(Sliders[size_t(Index)].Id));
  auto *bar = dynamic_cast<CQZValueScrollBar *>(CQZWindow::FromHandle(w));
  return bar ? bar->GetPosition() : 0;
}

void DrawBarUnlessPalette() {
  if (!DisplayUsesPalette)
    DrawColorMapBar(false, 0.0);
}

// First is the index of the red slider to read and need not belong to the side written:
// ApplySliders(false, 0) gives the right colour the values of the left sliders.
void ApplySliders(Boolean_t Left, int First) {
  const int32_t components[] = {MacroOption_R, MacroOption_G, MacroOption_B};
  for (int i = 0; i < 3; i++)
    SetControlPointColor(Left, components[i], SliderValue(First + i));
}

// ---- Bar drawing ---------------------------------------------------------------------

void DrawTriangle(double X, double Width, double Top, double Bottom, ColorIndex_t Color) {
  // Width is half of the base: the tip is at X on Top, and the base runs from X - Width to X +
  // Width on Bottom.
  GrBeginPolygon();
  GrAddPolygonPoint(X, Top);
  GrAddPolygonPoint(X - Width, Bottom);
  GrAddPolygonPoint(X + Width, Bottom);
  GrEndPolygon(true, Color, true, Color, false);
}

// Draws into whatever target is selected, so it has to be called through DrawColorMapBar, which
// selects the bar and restores the earlier target.
void DrawBarContents(Boolean_t Marker, double Position) {
  const double w = S.Width, h = S.Height;
  // The shades take 80 per cent of the height and the triangles the rest: a height of 40 gives 32
  // for the shades.
  const double barBottom = std::floor(0.8 * h);
  GrDrawRectangle(0, 0, w, h, false, 0, true, BasicIndex(White_C), false);
  const int32_t shades = ColorMapSize + 1;
  for (int32_t i = 0; i < shades; i++) {
    // Both edges are rounded the same way, so one band ends where the next begins. With a width of
    // 100 and 8 shades, band 2 runs from 25 to 37 and band 3 starts at 37. The extra pixel in the
    // rectangle is painted over by the next band.
    const double x1 = std::floor(i * w / shades), x2 = std::floor((i + 1) * w / shades);
    GrDrawRectangle(x1, 0, x2 + 1, barBottom + 1, false, 0, true, static_cast<ColorIndex_t>(i),
                    false);
  }
  // For a map without control points this is an empty map, so the loop draws no triangles.
  const ColorMap_s map = GetBaseColorMapPoints();
  const int32_t current = ClampedCurrentPoint(map);
  for (int32_t p = 0; p < map.NumControlPoints; p++) {
    // A point at fraction 1 would fall on w, just past the last pixel, so it is held at w - 1.
    const double x = std::min(w * map.ControlPoint[p].ColorMapFraction, w - 1);
    // The current point is red and half as large again: at a width of 280 the half base is 6
    // instead of 4.
    const double half = p == current ? 1.5 * w / 70 : w / 70;
    DrawTriangle(x, half, barBottom, h - 1, BasicIndex(p == current ? Red_C : Black_C));
  }
  if (Marker) {
    const double x = std::min(w * Position, w - 1);
    GrSetColor(BasicIndex(Black_C), 16, false);
    GrMoveTo(x, 0);
    GrLineTo(x, h);
  }
  // The focus: a dotted frame just inside the area's edge.
  if (win::GetFocus() == DlgIdToWindow(C(BarArea)) && w > 4 && h > 4) {
    const ColorIndex_t black = BasicIndex(Black_C);
    // The dots are two pixels apart, and the count is rounded down so that the last one stays
    // inside the edge. A width of 101 gives 50 dots, from 1.5 to 99.5.
    const auto across = static_cast<int32_t>((w - 3) / 2) + 1;
    const auto down = static_cast<int32_t>((h - 3) / 2) + 1;
    GrDrawDotGrid(1.5, 1.5, 1.5 + 2 * (across - 1), h - 1.5, across, 2, 1.0, black);
    GrDrawDotGrid(1.5, 1.5, w - 1.5, 1.5 + 2 * (down - 1), 2, down, 1.0, black);
  }
}

// ---- Drags in the bar ------------------------------------------------------------------
// A mouse drag and a key step both go through these: the drag starts on a
// control point at X (pixels), each move adjusts the map, and the end
// refreshes what depends on the points.

void StartBarDrag(int32_t Point, double X, Boolean_t Control) {
  // The map is not touched yet. With DragMoved false, a press and release without a move ends
  // without rebuilding colours or recording a command.
  S.DragPoint = Point;
  S.DragX = X;
  S.DragControl = Control;
  S.DragMoved = false;
}

void MoveBarDrag(double X) {
  const double width = S.Width;
  // The position stays half a pixel inside the bar. At 0 or 1 a stretch would press the inner
  // points on that side onto the end, and AdjustColorMapByDrag skips points lying there, so they
  // could not be pulled back.
  const double x = std::clamp(X, 0.5, width - 0.5);
  // A mouse moving on beyond the edge gives the same clamped position again and so makes no step.
  if (x == S.DragX)
    return;
  AdjustColorMapByDrag(S.DragX / width, x / width, S.DragControl, S.DragPoint);
  S.DragX = x;
  S.DragMoved = true;
}

void EndBarDrag() {
  // Clearing the point first returns the bar to idle, so that a later move or release without a
  // press is ignored.
  S.DragPoint = -1;
  // The drag may have brought the current point to an end of the map or away from it, which
  // changes the sides that can be edited.
  SetColorMapSliderSensitivity(false);
  if (S.DragMoved)
    SetStandardColors();
  // Drawn without the marker, this removes the line that the last drag step left on the bar.
  DrawColorMapBar(false, 0.0);
  // The single steps were stored under QuietChanges, so the finished map is recorded here as one
  // command.
  if (S.DragMoved && MacroRecordingActive)
    RecordColorMapCommand();
  S.DragMoved = false;
}

// Left and Right with the bar focused: the current control point moves one
// pixel of the bar, as a Control-drag of it by one pixel moves it; with
// Shift the map is stretched at the current point, as a drag started there
// stretches it. The current point itself is chosen in the control-point
// field (its Up and Down step it).
Boolean_t BarKey(uint32_t Key, Boolean_t Shift, Boolean_t) {
  // False hands the key back as not used. Left and Right count as used even where they can't act.
  if (Key != win::VK_LEFT && Key != win::VK_RIGHT)
    return false;
  // The test of DragPoint keeps a key pressed during a mouse drag from replacing that drag's
  // state.
  if (!HasControlPoints(BaseMap()) || S.Width <= 0 || S.DragPoint >= 0)
    return true;
  const ColorMap_s map = GetBaseColorMapPoints();
  if (map.NumControlPoints <= 0)
    return true;
  const int32_t point = ClampedCurrentPoint(map);
  const double width = S.Width;
  // This is the clamp of MoveBarDrag, applied to the start as well, so that a step from the edge
  // is a full pixel. In a width of 288, a point at 0 starts at 0.5 and Right takes it to 1.5,
  // while Left clamps back to 0.5 and moves nothing.
  const double x = std::clamp(map.ControlPoint[point].ColorMapFraction * width, 0.5, width - 0.5);
  StartBarDrag(point, x, !Shift);
  MoveBarDrag(x + (Key == win::VK_RIGHT ? 1.0 : -1.0));
  // Each key press is a complete drag, so it rebuilds the colours and records its own command when
  // the map moved.
  EndBarDrag();
  return true;
}

// ---- Controller steps ------------------------------------------------------------------

void ChooseBaseMap(int32_t Item) {
  SetBaseColorMap(MenuItemToColorMap(Item));
  // The old number means nothing in another map, so editing starts again at its first point.
  S.CurrentPoint = 0;
  // The refresh is made here because the listener ignores changes while Busy is set; the same
  // holds for the other controller steps.
  UpdateColorMapCounts();
  DrawColorMapBar(false, 0.0);
}

void ChooseLeftColor() {
  // The values are stored before SetStandardColors runs and before the bar is drawn, so both work
  // from the new colour.
  ApplySliders(true, 0);
  if (S.SameColor)
    ApplySliders(false, 0);
  SetStandardColors();
  DrawBarUnlessPalette();
}

void ChooseRightColor() {
  ApplySliders(false, 3);
  SetStandardColors();
  DrawBarUnlessPalette();
}

void ToggleSameColor() {
  S.SameColor = !S.SameColor;
  // True leaves the left sliders as they are, since the box decides only whether the right ones
  // can be used.
  SetColorMapSliderSensitivity(true);
  // Switching on copies the left sliders' values to the right colour. Switching off stores what
  // the right sliders show, which is their earlier colour unless they have been refilled
  // meanwhile.
  ApplySliders(false, S.SameColor ? 0 : 3);
  SetStandardColors();
  DrawBarUnlessPalette();
}

void ShowCurrentPoint() {
  DlgTextFieldSetValue(C(PointField), &PointSpec, S.CurrentPoint, nullptr);
}

void MakeCurrent(int32_t Point) {
  // The point is set first because each of the following calls reads it. The callers have checked
  // that it lies within the map.
  S.CurrentPoint = Point;
  UpdateColorMapSliders();
  // UpdateColorMapSliders does this itself only when SameColor changes, but a move to the first or
  // last point changes the usable sides as well.
  SetColorMapSliderSensitivity(false);
  DrawColorMapBar(false, 0.0);
}

void EnterControlPoint() {
  int16_t point = static_cast<int16_t>(S.CurrentPoint);
  // A result other than 0 ends the entry with the current point unchanged.
  if (DlgTextFieldGetShort(C(PointField), &point, &PointSpec, true) != 0)
    return;
  const int32_t count = GetBaseColorMapPoints().NumControlPoints;
  // The point counts from 0 here: in a map of 5 points 0 to 4 pass and 5 is refused, and the field
  // then shows the old point again.
  if (point >= count) {
    char message[100];
    std::snprintf(message, sizeof message,
                  "The maximum number of control points for this ColorMap is %d", int(count));
    ReportError(message);
    ShowCurrentPoint();
    return;
  }
  MakeCurrent(point);
}

void StepControlPoint(int32_t Step) {
  const int32_t point = S.CurrentPoint + Step;
  // A step beyond the first or last point is ignored; the spinner does not wrap round.
  if (point < 0 || point >= GetBaseColorMapPoints().NumControlPoints)
    return;
  S.CurrentPoint = point;
  ShowCurrentPoint();
  MakeCurrent(point);
}

void EnterControlPointCount() {
  const int32_t keyword = MapKeyword(BaseMap());
  if (keyword < 0)
    return;
  // The count is handed over as the id of its field, with zeros for the values, whereas the colour
  // and fraction settings pass 0 as the id and the value itself.
  SetValue(C(CountField), 0.0, 0, AssignOp_Equals, MacroOption_COLORSPECTRUM, keyword,
           MacroOption_NUMCONTROLPOINTS, -1, -1, -1, true);
  // With fewer points the current one may be gone, so this clamps it and refills the fields and
  // sliders before the bar is drawn.
  UpdateColorMapCounts();
  SetStandardColors();
  DrawColorMapBar(false, 0.0);
}

// Returns false for an event it does not know, which lets HandleEvent go on to the ranges and
// slider lists.
Boolean_t HandleButtonEvent(int32_t Event) {
  switch (Event) {
  case RedistributeEvent:
    Action_ColorMapControl(ColorMapControl_Redistribute, 0);
    UpdateColorMapDialog(false, false, 0.0);
    return true;
  case ResetEvent:
    Action_ColorMapControl(ColorMapControl_ResetToFactory, 0);
    UpdateColorMapDialog(false, false, 0.0);
    return true;
  case SameEvent:
    ToggleSameColor();
    return true;
  case PointEvent:
    EnterControlPoint();
    return true;
  case PointUpEvent:
  case PointDownEvent:
    StepControlPoint(Event == PointUpEvent ? 1 : -1);
    return true;
  case CountEvent:
    EnterControlPointCount();
    return true;
  case PaintEvent:
  case ResizeEvent:
    DrawColorMapBar(false, 0.0);
    return true;
  default:
    return false;
  }
}

void HandleEvent(int32_t Event) {
  if (HandleButtonEvent(Event))
    return;
  // The offset is the item's place in the list: 39154 gives item 4, Wild.
  if (Event >= BaseEvent && Event < BaseEvent + 8) {
    ChooseBaseMap(Event - BaseEvent);
  } else if (Event >= CopyEvent && Event < CopyEvent + 4) {
    // The order has to match the copy menu: event 39212 is its third item and copies Modern.
    const int32_t maps[] = {ColorMap_SmRainbow, ColorMap_LgRainbow, ColorMap_Modern,
                            ColorMap_GrayScale};
    Action_ColorMapControl(ColorMapControl_CopyStandard, maps[Event - CopyEvent]);
    UpdateColorMapDialog(false, false, 0.0);
  } else if (std::find(std::begin(LeftEvents), std::end(LeftEvents), Event) !=
             std::end(LeftEvents)) {
    ChooseLeftColor();
  } else if (std::find(std::begin(RightEvents), std::end(RightEvents), Event) !=
             std::end(RightEvents)) {
    ChooseRightColor();
  }
}

// ---- Sensitivity -------------------------------------------------------------------------

void EnableRange(int First, int Last, Boolean_t Enable) {
  for (int id = First; id <= Last; id++)
    DlgSetSensitivity(C(id), Enable);
}

// The value labels follow their sliders.
void EnableSliderGroup(int First, int Last, int FirstValue, Boolean_t Enable) {
  EnableRange(First, Last, Enable);
  EnableRange(FirstValue, FirstValue + 2, Enable);
}

// ---- Window class --------------------------------------------------------------------------

void BarMouse(int32_t X, int32_t, int32_t, int32_t Event, Boolean_t, Boolean_t, Boolean_t Ctrl) {
  // Only the horizontal position matters on the bar, so Y is dropped here.
  ColorMapBarMouseCallback(X, Event, Ctrl);
}

// The dialog's window holds its controls and turns their messages into events for
// ColorMapDialogCallback; mouse and keys on the bar go to BarMouse and BarKey instead. It keeps no
// map data of its own: the editing state is in S and the colours are in the global style.
class CQZColorMapDialog : public CQZPatternDialog {
public:
  explicit CQZColorMapDialog(DialogStart_s Start)
      : CQZPatternDialog(Number, Start, ColorMapDialogCallback, Events()) {}

protected:
  Boolean_t SubclassControls() override {
    // Each slider is also given the id of its value label. The first control that can't be
    // attached makes the whole step fail.
    for (size_t i = 0; i < Sliders.size(); i++)
      if (!m_sliders[i].SubclassDlgItem(Sliders[i].Id, m_hWnd, Sliders[i].Value))
        return false;
    if (!m_bar.SubclassDlgItem(BarArea, m_hWnd) ||
        !m_copy.SubclassDlgItem(CopyButton, m_hWnd, CopyButton) ||
        !m_redistribute.SubclassDlgItem(RedistributeButton, m_hWnd) ||
        !m_point.SubclassDlgItem(PointField, m_hWnd) ||
        !m_spinner.SubclassDlgItem(PointSpinner, m_hWnd, PointField) ||
        !m_count.SubclassDlgItem(CountField, m_hWnd))
      return false;
    FillComboFromMenuResource(GetDlgItem(BaseList), BaseList);
    // The size the bar is drawn at until the area reports a new one.
    win::RECT r{};
    win::GetClientRect(m_bar.GetSafeHwnd(), &r);
    S.Width = r.right - r.left;
    S.Height = r.bottom - r.top;
    return true;
  }

  bool OnCommand(win::WPARAM WParam, win::LPARAM LParam) override {
    // The copy menu's choices arrive under the ids of the menu items, which Events() does not
    // list, so they are turned into events here.
    const int id = win::LOWORD(WParam);
    for (int i = 0; i < 4; i++) {
      if (id == CopyMenuItems[i]) {
        ColorMapDialogCallback(CopyEvent + i);
        return true;
      }
    }
    return CQZPatternDialog::OnCommand(WParam, LParam);
  }

  bool OnMessage(win::UINT Message, win::WPARAM WParam, win::LPARAM LParam,
                 intptr_t *Result) override {
    // Windows passes the scroll code in the low word of WParam, the thumb position in the high
    // word and the scroll bar's handle in LParam.
    if (Message == win::WM_HSCROLL) {
      Scrolled(win::HWND(static_cast<uint32_t>(LParam)), win::LOWORD(WParam),
               static_cast<int16_t>(win::HIWORD(WParam)));
      *Result = 0;
      return true;
    }
    return CQZPatternDialog::OnMessage(Message, WParam, LParam, Result);
  }

private:
  // The slider follows the thumb; the controller hears only the end.
  void Scrolled(win::HWND Bar, win::UINT Code, int32_t Thumb) {
    for (size_t i = 0; i < Sliders.size(); i++) {
      if (m_sliders[i].GetSafeHwnd() != Bar)
        continue;
      // The index picks the event of the matching side: slider 4, the right green, sends
      // RightEvents[1].
      if (m_sliders[i].OnScroll(Code, Thumb))
        ColorMapDialogCallback(i < 3 ? LeftEvents[i] : RightEvents[i - 3]);
      return;
    }
  }

  static std::vector<ControlEvent_s> Events() {
    using E = ControlEvent_s;
    E area{BarArea, E::DrawArea, ResizeEvent, PaintEvent};
    // The area keeps pointers into S, which is possible because S is static and outlives each
    // window.
    area.Width = &S.Width;
    area.Height = &S.Height;
    return {{BaseList, E::List, BaseEvent},
            area,
            {PointField, E::Commit, PointEvent},
            {SameCheck, E::Clicked, SameEvent},
            {CountField, E::Commit, CountEvent},
            {RedistributeButton, E::Clicked, RedistributeEvent},
            {ResetButton, E::Clicked, ResetEvent},
            {PointSpinner, E::Spinner, PointUpEvent, PointDownEvent}};
  }

  std::array<CQZValueScrollBar, 6> m_sliders;
  CQZDrawArea m_bar{BarMouse, BarKey};
  CQZMenuButton m_copy;
  CQZMultilineButton m_redistribute;
  CQZEdit m_point;
  CQZSpinner m_spinner;
  CQZEdit m_count;
};

// ---- Template ------------------------------------------------------------------------------

void AddSliderRow(std::vector<win::DialogItemTemplate> &Items, const Slider &S, const char *Name,
                  int X, int Y) {
  using win::DialogItem;
  // S is the slider's description in this function and hides the dialog state of the same name.
  Items.push_back(DialogItem(S.Name, "Static", Name, 0, X, Y + 1, 24, 9));
  Items.push_back(DialogItem(S.Low, "Static", "0", win::SS_RIGHT, X + 24, Y + 1, 14, 9));
  Items.push_back(
      DialogItem(S.Id, "ScrollBar", "", win::SBS_HORZ | win::WS_TABSTOP, X + 40, Y, 76, 10));
  Items.push_back(DialogItem(S.High, "Static", "255", 0, X + 118, Y + 1, 16, 9));
  // The value sits right above its own slider, well apart from the row
  // above, so that it reads as this slider's.
  Items.push_back(DialogItem(S.Value, "Static", "0", win::SS_CENTER, X + 58, Y - 10, 40, 9));
}

win::DialogTemplate MakeTemplate() {
  using win::DialogItem;
  win::DialogTemplate t = stylepanel::Panel("ColorMap", 300, 274);
  auto &i = t.Items;
  i.push_back(DialogItem(BaseLabel, "Static", "&Base ColorMap", 0, 6, 8, 60, 9));
  i.push_back(DialogItem(BaseList, "ComboBox", "",
                         win::CBS_DROPDOWNLIST | win::WS_VSCROLL | win::WS_TABSTOP, 70, 6, 110,
                         110));
  i.push_back(DialogItem(DragLabel, "Static",
                         "Drag to perform smooth adjustment of ColorMap\r\n<Control-Drag> to "
                         "adjust individual control points",
                         0, 6, 24, 288, 18));
  i.push_back(
      DialogItem(BarArea, "CQZDrawArea", "", win::WS_BORDER | win::WS_TABSTOP, 6, 44, 288, 40));
  i.push_back(DialogItem(InfoLabel, "Static", "Control Point Information", 0, 6, 92, 150, 9));
  i.push_back(DialogItem(PointLabel, "Static", "RGB Values for Control &Point", 0, 6, 108, 110, 9));
  i.push_back(DialogItem(PointField, "Edit", "",
                         win::WS_BORDER | win::ES_AUTOHSCROLL | win::WS_TABSTOP, 118, 106, 30, 12));
  i.push_back(DialogItem(PointSpinner, "CQZSpinner", "", 0, 150, 104, 10, 16));
  i.push_back(DialogItem(LeftLabel, "Static", "Left RGB", 0, 6, 126, 60, 9));
  i.push_back(DialogItem(RightLabel, "Static", "Right RGB", 0, 156, 126, 60, 9));
  const char *names[] = {"Red", "Green", "Blue"};
  // The first three rows go into the left column and the rest into the right one: k = 4 is Green
  // at x 156, y 176. The 28 units between rows leave room for the value label, which sits 10 above
  // its slider.
  for (int k = 0; k < 6; k++)
    AddSliderRow(i, Sliders[size_t(k)], names[k % 3], k < 3 ? 6 : 156, 148 + 28 * (k % 3));
  i.push_back(DialogItem(SameCheck, "Button", "&Right RGB same as Left",
                         win::BS_AUTOCHECKBOX | win::WS_TABSTOP, 156, 222, 130, 10));
  i.push_back(DialogItem(CountLabel, "Static", "&Number of Control Points", 0, 6, 224, 96, 9));
  i.push_back(DialogItem(CountField, "Edit", "",
                         win::WS_BORDER | win::ES_AUTOHSCROLL | win::WS_TABSTOP, 104, 222, 30, 12));
  constexpr win::DWORD Owner = win::BS_OWNERDRAW | win::WS_TABSTOP;
  i.push_back(DialogItem(CopyButton, "Button", "Copy Standard\\ColorMap", Owner, 6, 240, 64, 22));
  i.push_back(DialogItem(RedistributeButton, "Button", "Redistribute\\Control Points", Owner, 74,
                         240, 64, 22));
  i.push_back(DialogItem(ResetButton, "Button", "Reset", win::BS_PUSHBUTTON | win::WS_TABSTOP, 142,
                         244, 44, 14));
  i.push_back(DialogItem(win::IDOK, "Button", "Close", win::BS_DEFPUSHBUTTON | win::WS_TABSTOP, 194,
                         244, 48, 14));
  i.push_back(DialogItem(HelpButtonControl, "Button", "Help", win::BS_PUSHBUTTON | win::WS_TABSTOP,
                         246, 244, 48, 14));
  return t;
}

} // namespace cmapdlg
} // namespace

// ---- Launch, drop and listener ----------------------------------------------------------------

void ShowColorMapDialog() {
  using namespace cmapdlg;
  // A second call brings the open dialog forward instead of launching another one.
  if (DlgExists(C(0)) && IsUp()) {
    DlgActivate(C(0));
  } else {
    LaunchModelessDialog(Number);
    // The fill made at Init may come before the dialog is up, and DrawColorMapBar returns in that
    // case, so the bar is drawn again after the launch.
    DrawColorMapBar(false, 0.0);
  }
  // Without a dialog (a batch run) there is no display to note.
  if (IsUp() && !DisplayUsesPalette)
    WarnTrueColorRedraw();
}

void DropColorMapDialog() {
  using namespace cmapdlg;
  // Closing, quitting and a drop from outside all come here, so a dialog that is not up is simply
  // passed over.
  if (!IsUp())
    return;
  // The listener goes first, so that no state change reaches it once the dialog is dropped.
  RemoveStateChangeListener(ColorMapDialogStateListener);
  DlgDrop(C(0));
}

void ColorMapDialogStateListener(StateChange_e Code, ArbParam_t Detail) {
  using namespace cmapdlg;
  // Quitting is tested before Busy, so the dialog is dropped even when the notice comes during one
  // of its own changes.
  if (Code == StateChange_Quitting) {
    DropColorMapDialog();
    return;
  }
  if (S.Busy)
    return;
  // A style change counts only when it concerns the colour spectrum; other style changes leave the
  // dialog as it is.
  if (Code == StateChange_ColorMapChanged || Code == StateChange_CompleteReset ||
      (Code == StateChange_Style && Detail == MacroOption_COLORSPECTRUM))
    UpdateColorMapDialog(false, false, 0.0);
}

void ColorMapDialogCallback(int32_t Event) {
  using namespace cmapdlg;
  ResetIncompleteMouseMode(0);
  if (Event == DialogEvent_Init) {
    AddStateChangeListener(ColorMapDialogStateListener);
    S.CurrentPoint = 0;
    // Force is needed because the dialog may exist at this moment without being up yet.
    UpdateColorMapDialog(true, false, 0.0);
    return;
  }
  if (Event == DialogEvent_Close) {
    DropColorMapDialog();
    return;
  }
  // HandleEvent changes the map through the same settings that others use, and Busy keeps the
  // listener from refilling the dialog in the middle of a step. Drags of the bar don't pass
  // through here; they rely on QuietChanges.
  S.Busy = true;
  HandleEvent(Event);
  S.Busy = false;
}

// ---- Fills
// ---------------------------------------------------------------------------------------

void UpdateColorMapDialog(Boolean_t Force, Boolean_t Marker, double Position) {
  using namespace cmapdlg;
  if (!DlgExists(C(0)) || !(Force || IsUp()))
    return;
  for (const Slider &s : Sliders) {
    // The ranges are set before UpdateColorMapCounts puts the values into the sliders.
    if (auto *bar =
            dynamic_cast<CQZValueScrollBar *>(CQZWindow::FromHandle(DlgIdToWindow(C(s.Id)))))
      bar->SetRange(0, 255, true);
    DlgLabelSetString(C(s.Low), "0");
    DlgLabelSetString(C(s.High), "255");
  }
  // MenuItemToEnum7 is used here from map to list item and in MenuItemToColorMap from item to map,
  // so it has to be its own inverse.
  DlgOptionMenuSet(C(BaseList), MenuItemToEnum7(BaseMap()));
  DlgToggleSet(C(SameCheck), S.SameColor);
  UpdateColorMapCounts();
  DrawColorMapBar(Marker, Position);
}

void UpdateColorMapCounts() {
  using namespace cmapdlg;
  const int32_t map = BaseMap();
  const Boolean_t points = HasControlPoints(map);
  // The number of points can be changed for the user-defined map alone, while a standard map can
  // be copied into the raw one too.
  DlgSetSensitivity(C(CountLabel), map == ColorMap_UserDef);
  DlgSetSensitivity(C(CountField), map == ColorMap_UserDef);
  DlgSetSensitivity(C(CopyButton), map == ColorMap_UserDef || map == ColorMap_RawUserDef);
  for (int id : {DragLabel, InfoLabel, PointLabel, PointField, PointSpinner, RedistributeButton,
                 ResetButton})
    DlgSetSensitivity(C(id), points);
  const ColorMap_s base = GetBaseColorMapPoints();
  // The current point is clamped before the sensitivity, the field and the sliders are worked out
  // from it. For a map without points it becomes 0.
  S.CurrentPoint = ClampedCurrentPoint(base);
  SetColorMapSliderSensitivity(false);
  DlgTextFieldSetValue(C(CountField), &CountSpec, base.NumControlPoints, nullptr);
  ShowCurrentPoint();
  UpdateColorMapSliders();
}

void UpdateColorMapSliders() {
  using namespace cmapdlg;
  const ColorMap_s base = GetBaseColorMapPoints();
  // Without points there is no colour to show, so the sliders keep their positions.
  if (base.NumControlPoints <= 0)
    return;
  S.CurrentPoint = ClampedCurrentPoint(base);
  const ControlPoint_s &p = base.ControlPoint[S.CurrentPoint];
  // The left sliders edit TrailRGB and the right ones LeadRGB, the same pairing as in
  // SetControlPointColor. Side 1 fills sliders 3 to 5.
  const RGB_s colors[] = {p.TrailRGB, p.LeadRGB};
  for (int side = 0; side < 2; side++) {
    DlgScaleSetValue(C(Sliders[size_t(3 * side)].Id), colors[side].R);
    DlgScaleSetValue(C(Sliders[size_t(3 * side + 1)].Id), colors[side].G);
    DlgScaleSetValue(C(Sliders[size_t(3 * side + 2)].Id), colors[side].B);
  }
  const Boolean_t same =
      p.LeadRGB.R == p.TrailRGB.R && p.LeadRGB.G == p.TrailRGB.G && p.LeadRGB.B == p.TrailRGB.B;
  // The check box follows the colours of the point, and the controls are touched only when the
  // answer differs from the state held so far.
  if (same == S.SameColor)
    return;
  S.SameColor = same;
  DlgToggleSet(C(SameCheck), same);
  SetColorMapSliderSensitivity(false);
}

void SetColorMapSliderSensitivity(Boolean_t KeepLeft) {
  using namespace cmapdlg;
  const int32_t map = BaseMap();
  const ColorMap_s base = GetBaseColorMapPoints();
  Boolean_t left = HasControlPoints(map);
  Boolean_t after = left;
  if (left && base.NumControlPoints > 0) {
    // A point at fraction 0 has nothing to its left and one at 1 nothing to its right, so that
    // side's colour can't be edited. The comparison is exact: a point just inside the end has both
    // sides.
    const double position = base.ControlPoint[ClampedCurrentPoint(base)].ColorMapFraction;
    left = position != 0.0;
    after = position != 1.0;
  }
  const Boolean_t sameAllowed = left && after;
  DlgSetSensitivity(C(SameCheck), sameAllowed);
  // The box is shown unchecked at an end point, but S.SameColor itself is not changed.
  DlgToggleSet(C(SameCheck), sameAllowed && S.SameColor);
  // At fraction 0 left is false and the right side stays usable. At 1 after is false and the right
  // side is disabled. In between, the right side is usable unless SameColor ties it to the left.
  Boolean_t right = !(map == ColorMap_RawUserDef || (left && (!after || S.SameColor)));
  // For WILD, and for the second point of the two-colour map, both sides are disabled. KeepLeft is
  // cleared so that the left group is switched off even when the caller asked to leave it alone.
  if (map == ColorMap_Wild || (map == ColorMap_TwoColor && S.CurrentPoint == 1)) {
    left = right = KeepLeft = false;
    DlgToggleSet(C(SameCheck), false);
    DlgSetSensitivity(C(SameCheck), false);
  }
  EnableSliderGroup(RightLabel, RightLabel + 12, Sliders[3].Value, right);
  if (!KeepLeft)
    EnableSliderGroup(LeftLabel, LeftLabel + 12, Sliders[0].Value, left);
}

// ---- Map changes
// ---------------------------------------------------------------------------------

ColorMap_s GetBaseColorMapPoints() {
  using namespace cmapdlg;
  const ColorMap_s *map = HasControlPoints(BaseMap())
                              ? GetColorMapControlPoints(GlobalStyle.ColorSpectrum, BaseMap())
                              : nullptr;
  // A copy is returned, so a caller can store new values while still reading the old points.
  // Callers test the number of points, because the map may be empty.
  return map ? *map : ColorMap_s{};
}

void SetBaseColorMap(int32_t Map) {
  using namespace cmapdlg;
  SetValue(0, 0.0, Map, AssignOp_Equals, MacroOption_COLORSPECTRUM, MacroOption_CONTOURCOLORMAP, -1,
           -1, -1, -1, true);
}

void SetControlPointColor(Boolean_t Left, int32_t Component, int32_t Value) {
  using namespace cmapdlg;
  const int32_t keyword = MapKeyword(BaseMap());
  // The keyword is -1 for WILD and RAWUSERDEF, which have no points to set.
  if (keyword < 0)
    return;
  // Macro control points count from 1, so current point 0 is stored as 1.
  SetValue(0, 0.0, Value, AssignOp_Equals, MacroOption_COLORSPECTRUM, keyword,
           MacroOption_CONTROLPOINT, S.CurrentPoint + 1,
           Left ? MacroOption_TRAILRGB : MacroOption_LEADRGB, Component, true);
}

void SetControlPointFraction(int32_t Index, double Fraction) {
  using namespace cmapdlg;
  const int32_t keyword = MapKeyword(BaseMap());
  if (keyword < 0)
    return;
  // A fraction goes into the second argument, the real value, where the colours use the third, the
  // integer.
  SetValue(0, Fraction, 0, AssignOp_Equals, MacroOption_COLORSPECTRUM, keyword,
           MacroOption_CONTROLPOINT, Index + 1, MacroOption_COLORMAPFRACTION, -1, false);
}

void SelectColorMapControlPoint(int32_t Index, double Fraction) {
  using namespace cmapdlg;
  // The point is set before the refresh, which fills the field and sliders from it and draws the
  // marker at Fraction.
  S.CurrentPoint = Index;
  UpdateColorMapDialog(false, true, Fraction);
}

void AdjustColorMapByDrag(double From, double To, Boolean_t Single, int32_t Index) {
  using namespace cmapdlg;
  // The new positions are all worked out from this copy, so storing one point does not disturb the
  // calculation of the next.
  const ColorMap_s map = GetBaseColorMapPoints();
  const int32_t count = map.NumControlPoints;
  // Each stored fraction is a setting of its own, so they are made quietly and the bar is drawn
  // once after the last.
  QuietChanges = true;
  if (Single && Index >= 0 && Index < count) {
    double p = map.ControlPoint[Index].ColorMapFraction + (To - From);
    // The point can reach its neighbour but not pass it, which keeps the points in order. Dragged
    // from 0.40 to 0.45 with the next point at 0.43, a point at 0.40 stops at 0.43.
    if (From < To)
      p = std::min(p, Index + 1 < count ? map.ControlPoint[Index + 1].ColorMapFraction : 1.0);
    else
      p = std::max(p, Index > 0 ? map.ControlPoint[Index - 1].ColorMapFraction : 0.0);
    SetControlPointFraction(Index, p);
  } else if (!Single) {
    for (int32_t i = 0; i < count; i++) {
      const double p = map.ControlPoint[i].ColorMapFraction;
      // Points at 0 and 1 stay in place, so the map still covers its whole range.
      if (p <= 0.0 || p >= 1.0)
        continue;
      // Both sides are scaled so that From lands on To. From 0.5 to 0.6, a point at 0.25 moves to
      // 0.3 and one at 0.75 to 0.8. Neither divisor can be 0: the first form has From >= p > 0,
      // the second From < p < 1.
      SetControlPointFraction(i, From >= p ? To * p / From : 1 - (1 - p) / (1 - From) * (1 - To));
    }
  }
  QuietChanges = false;
  SetStandardColors();
  DrawColorMapBar(true, To);
}

int32_t MenuItemToColorMap(int32_t Item) {
  return MenuItemToEnum7(Item);
}

// ---- The bar
// -------------------------------------------------------------------------------------

void DrawColorMapBar(Boolean_t Marker, double Position) {
  using namespace cmapdlg;
  if (!IsUp() || S.Width <= 0 || S.Height <= 0)
    return;
  const win::HWND area = DlgIdToWindow(C(BarArea));
  if (!area)
    return;
  // The bar belongs on the screen, so the print flag is cleared while it is drawn. The flag and
  // the selected target are shared with other drawing and have to be restored.
  const Boolean_t printing = PrintFlag;
  const int32_t previous = CurrentDrawingTarget;
  PrintFlag = false;
  SetDrawAreaWindow(BarTarget, area);
  // When the target can't be selected nothing is drawn, but the lines below still undo the
  // changes.
  if (SelectDrawingTarget(BarTarget, true))
    DrawBarContents(Marker, Position);
  SetDrawAreaWindow(BarTarget, win::HWND());
  SelectDrawingTarget(previous, true);
  PrintFlag = printing;
}

void ColorMapBarMouseCallback(int32_t X, int32_t Event, Boolean_t Control) {
  using namespace cmapdlg;
  // Positions are x / width: an area without width has none.
  if (!HasControlPoints(BaseMap()) || S.Width <= 0)
    return;
  const double width = S.Width;
  // Event 0 is the press, 4 a move and 1 the release, as the branches use them.
  if (Event == 0) {
    const ColorMap_s map = GetBaseColorMapPoints();
    const double at = X / width;
    int32_t nearest = 0;
    // The comparison is strict, so the lower point wins a tie: with points at 0, 0.5 and 1 and a
    // press at 72 of 288, point 0 is taken.
    for (int32_t p = 1; p < map.NumControlPoints; p++)
      if (std::fabs(map.ControlPoint[p].ColorMapFraction - at) <
          std::fabs(map.ControlPoint[nearest].ColorMapFraction - at))
        nearest = p;
    StartBarDrag(nearest, X, Control);
    // With Control the nearest point becomes the current one and the marker stands on it. Without
    // Control the current point stays and the marker shows where the mouse is.
    if (Control)
      SelectColorMapControlPoint(nearest, map.ControlPoint[nearest].ColorMapFraction);
    else
      DrawColorMapBar(true, at);
    return;
  }
  // Moves that come without a press in the bar find DragPoint at -1 and are ignored.
  if (Event == 4 && S.DragPoint >= 0) {
    MoveBarDrag(X);
    return;
  }
  if (Event == 1 && S.DragPoint >= 0)
    EndBarDrag();
}

int32_t ColorMapCurrentControlPoint() {
  using namespace cmapdlg;
  return S.CurrentPoint;
}

// ---- Resources and installation ---------------------------------------------------------------

void AddColorMapDialogResources(win::ResourceTable *Table) {
  using namespace cmapdlg;
  Table->Dialogs[Template] = MakeTemplate();
  // The menu is filed under the id of the list it fills, and the item order gives the numbers 0 to
  // 7 that ChooseBaseMap receives.
  Table->Menus[BaseList] = OptionsMenu({"Small Rainbow", "Large Rainbow", "Modern", "GrayScale",
                                        "Wild", "Two Color", "User Defined", "Raw User Defined"},
                                       "Popup");
  Table->Menus[CopyButton] = OptionsMenu({"Small Rainbow", "Large Rainbow", "Modern", "GrayScale"},
                                         "Popup", static_cast<win::UINT>(CopyMenuItems[0]));
}

void InstallColorMapDialog() {
  using namespace cmapdlg;
  // The template names the draw-area and spinner window classes, so both have to be registered
  // before the dialog is created.
  RegisterDrawAreaClass();
  RegisterSpinnerWindowClass();
  AddEngineResourceAdder(AddColorMapDialogResources);
  RegisterDialogLauncher(Number, LaunchPatternDialog<CQZColorMapDialog>);
  RegisterDialogKindEntries(DialogKind_ColorMap, {ShowColorMapDialog, DropColorMapDialog});
  RegisterMainMenuOperation(5331, ShowColorMapDialog);
}

void ResetColorMapDialog() {
  using namespace cmapdlg;
  // Clears the editing state, an unfinished drag and the bar's size as well, so nothing is drawn
  // until a size is set again. An open window is not dropped here.
  S = State_s{};
  ResetTrueColorWarning();
}
