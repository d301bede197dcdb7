// The 3D Light-Source Color panel: window class, controller, listener,
// swatch drawing and template.
#include "engine/dialogs/style/LightSourceDialog.h"

#include "engine/dialogs/pattern/DialogPattern.h"
#include "engine/dialogs/style/StylePanelTemplates.h"
#include "engine/graphics/ColorTables.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/GraphicsServices.h"
#include "engine/gui/MainMenuResource.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/gui/ValueEntry.h"
#include "engine/gui/WorkArea.h"
#include "engine/render/ColorMaps.h"
#include "engine/style/SetValue.h"
#include "platform/win/CommonControls.h"

#include <algorithm>
#include <array>

namespace {
namespace lightdlg {

// This number builds every control id in the file and is the key for the launcher. The dialog
// template is stored under a different key, 5176, in AddLightSourceResources.
constexpr int32_t Number = 155;

constexpr int SwatchArea = 5178, MenuButton = 5205;
constexpr int32_t SwatchResizeEvent = 39250, SwatchPaintEvent = 39260, ResetEvent = 39330;
// One reset event per colour menu item, so the range runs from 39330 to 39345. A larger count must
// not reach event numbers used elsewhere in the dialog.
constexpr int32_t NumResetColors = 16;

// The six sliders with their value labels and events: left (dark end) R,
// G, B, then right (light end) R, G, B.
struct Slider_s {
  // The template also derives the ids of the texts around a slider from Control (one below, two
  // and three above), so changing it moves those ids too.
  int Control;
  int Buddy;
  int32_t Event;
};
// The order matters: entries 0 to 2 are the dark end and 3 to 5 the light end, each as R, G, B.
// SliderMoved, HandleEvent, ShowLightSourceSliders and the template all index by this layout.
constexpr std::array<Slider_s, 6> Sliders = {{{5180, 5279, 39300},
                                              {5184, 5280, 39302},
                                              {5188, 5281, 39304},
                                              {5193, 5282, 39306},
                                              {5197, 5283, 39308},
                                              {5201, 5284, 39310}}};
// Same R, G, B order as each half of Sliders, so slider i of an end sets Components[i].
constexpr std::array<int32_t, 3> Components = {MacroOption_R, MacroOption_G, MacroOption_B};

// The swatch area's target among the dialog draw areas.
constexpr int32_t SwatchTarget = 5;

// The swatch area's size in pixels, as it last reported it.
int32_t SwatchWidth = 0;
// Both sizes are written through pointers handed to the draw area's event entry and again at Init.
// While either is below 1, DrawColorSwatches draws nothing.
int32_t SwatchHeight = 0;

// Id 0 gives the dialog itself; other ids give a control in it.
ControlId_t L(int Id) {
  return MakeControlId(Number, 0, static_cast<uint32_t>(Id));
}

class CQZLightSourceDialog : public CQZPatternDialog {
public:
  explicit CQZLightSourceDialog(DialogStart_s Start)
      : CQZPatternDialog(Number, Start, LightSourceDialogCallback, Events()) {}

protected:
  // Attaches the member objects to the controls made from the template, and stops with false at
  // the first one that fails. SliderMoved depends on this, since it finds the slider objects again
  // through their window handles.
  Boolean_t SubclassControls() override {
    if (!m_area.SubclassDlgItem(SwatchArea, m_hWnd) ||
        !m_menu.SubclassDlgItem(MenuButton, m_hWnd, MenuButton))
      return false;
    for (size_t i = 0; i < Sliders.size(); i++)
      if (!m_sliders[i].SubclassDlgItem(Sliders[i].Control, m_hWnd, Sliders[i].Buddy))
        return false;
    return true;
  }

private:
  static std::vector<ControlEvent_s> Events() {
    // The size pointers refer to namespace variables, so they stay valid whatever the life of the
    // dialog object.
    std::vector<ControlEvent_s> events = {{SwatchArea, ControlEvent_s::DrawArea, SwatchResizeEvent,
                                           SwatchPaintEvent, &SwatchWidth, &SwatchHeight}};
    for (const Slider_s &s : Sliders)
      events.push_back({s.Control, ControlEvent_s::Slider, s.Event});
    // A menu item's id and its event are the same number. AddLightSourceResources builds the menu
    // from the same base, so the two must change together.
    for (int32_t i = 0; i < NumResetColors; i++)
      events.push_back({ResetEvent + i, ControlEvent_s::Clicked, ResetEvent + i});
    return events;
  }
  CQZDrawArea m_area;
  CQZMenuButton m_menu;
  std::array<CQZValueScrollBar, 6> m_sliders;
};

// The shading ramp of the colour tables follows the style's two ends; a
// display without a palette shows the new ramp at its next drawing.
void SyncShadeRamp() {
  const ColorSpectrumStyle_s &spectrum = GlobalStyle.ColorSpectrum;
  const std::array<int16_t, 3> dark = {spectrum.SurfaceRGBMin.R, spectrum.SurfaceRGBMin.G,
                                       spectrum.SurfaceRGBMin.B};
  const std::array<int16_t, 3> light = {spectrum.SurfaceRGBMax.R, spectrum.SurfaceRGBMax.G,
                                        spectrum.SurfaceRGBMax.B};
  // The ends are copied into the graphics settings before the ramp is built, and the palette is
  // refreshed last so that it takes up the new tables.
  for (size_t c = 0; c < 3; c++) {
    GraphicsSettings.SurfaceRGBMin[c] = dark[c];
    GraphicsSettings.SurfaceRGBMax[c] = light[c];
  }
  BuildShadeRamp();
  if (DisplayUsesPalette)
    UpdatePaletteFromTables();
}

// With a palette, the refreshed entries recolour what is already on the screen. Without one, drawn
// pixels keep their old colours, so the swatches are drawn again.
void RedrawSwatchesWithoutPalette() {
  SyncShadeRamp();
  if (!DisplayUsesPalette)
    DrawColorSwatches();
}

// A moved slider sets all three components of its end.
void SliderMoved(size_t First) {
  // First is 0 for the dark end or 3 for the light end. With First 3, slider 4 sets Components[1],
  // the green of the light end.
  const Boolean_t dark = First == 0;
  for (size_t i = First; i < First + 3; i++) {
    const win::HWND bar = win::GetDlgItem(DlgIdToWindow(L(0)), Sliders[i].Control);
    const auto *slider = dynamic_cast<CQZValueScrollBar *>(CQZWindow::FromHandle(bar));
    // A control with no slider object attached is skipped, and its component keeps its value.
    if (slider)
      SetLightSourceComponent(dark, slider->GetPosition(), Components[i - First]);
  }
  RedrawSwatchesWithoutPalette();
}

// Sets all six components before rebuilding the ramp once. The sliders must be moved explicitly,
// because the state listener does not follow colour changes.
void ResetToColor(int32_t Item) {
  RGB_s dark{0, 0, 0}, light{0, 0, 0};
  RampedColorPair(ColorMenuItemToColor(Item), &dark, &light);
  const std::array<int16_t, 3> darkValues = {dark.R, dark.G, dark.B};
  const std::array<int16_t, 3> lightValues = {light.R, light.G, light.B};
  for (size_t c = 0; c < 3; c++)
    SetLightSourceComponent(true, darkValues[c], Components[c]);
  for (size_t c = 0; c < 3; c++)
    SetLightSourceComponent(false, lightValues[c], Components[c]);
  ShowLightSourceSliders();
  RedrawSwatchesWithoutPalette();
}

void HandleEvent(int32_t Event) {
  switch (Event) {
  case DialogEvent_Init: {
    AddStateChangeListener(LightSourceDialogStateListener);
    // The area reported its size while the window was made, before the
    // dialog could take it; its size is read once here.
    const win::HWND area = win::GetDlgItem(DlgIdToWindow(L(0)), SwatchArea);
    win::RECT r{};
    win::GetClientRect(area, &r);
    SwatchWidth = r.right - r.left;
    SwatchHeight = r.bottom - r.top;
    // The target window and size must be in place before the update below, which draws the
    // swatches.
    SetDrawAreaWindow(SwatchTarget, area);
    UpdateLightSourceDialog(true);
    if (!DisplayUsesPalette)
      WarnTrueColorRedraw();
    return;
  }
  case DialogEvent_Close:
    DropLightSourceDialog();
    return;
  case SwatchResizeEvent:
  case SwatchPaintEvent:
    DrawColorSwatches();
    return;
  default:
    break;
  }
  // A slider event is reduced to its end: 39304 is entry 2 and gives 0, 39308 is entry 4 and gives
  // 3.
  for (size_t i = 0; i < Sliders.size(); i++)
    if (Event == Sliders[i].Event)
      return SliderMoved(i < 3 ? 0 : 3);
  if (Event >= ResetEvent && Event < ResetEvent + NumResetColors)
    ResetToColor(Event - ResetEvent);
}

} // namespace lightdlg
} // namespace

void LightSourceDialogCallback(int32_t Event) {
  // Runs ahead of every event of this dialog, swatch repaints included.
  ResetIncompleteMouseMode(0);
  lightdlg::HandleEvent(Event);
}

void UpdateLightSourceDialog(Boolean_t Force) {
  using lightdlg::L;
  if (!DialogToFill(L(0), Force))
    return;
  // The range is set before the positions, so the values are shown on a 0 to 255 scale.
  for (const lightdlg::Slider_s &s : lightdlg::Sliders)
    DlgScaleSetLimits(L(s.Control), 0, 255, 0);
  ShowLightSourceSliders();
  DrawColorSwatches();
}

void DropLightSourceDialog() {
  using lightdlg::L;
  // Makes a second call harmless, for example quitting after the dialog was closed.
  if (!DlgExists(L(0)))
    return;
  RemoveStateChangeListener(LightSourceDialogStateListener);
  // The draw target lets go of its window before the dialog that owns it is dropped.
  SetDrawAreaWindow(lightdlg::SwatchTarget, win::HWND());
  DlgDrop(L(0));
}

void LightSourceDialogStateListener(StateChange_e Code, ArbParam_t) {
  // The sliders keep their positions when the colours change elsewhere.
  if (Code == StateChange_Quitting)
    DropLightSourceDialog();
}

// Changes one component through SetValue and leaves the ramp alone; callers set everything they
// need and then call RedrawSwatchesWithoutPalette once.
void SetLightSourceComponent(Boolean_t DarkEnd, int32_t Value, int32_t Component) {
  SetValue(0, 0.0, Value, AssignOp_Equals, MacroOption_COLORSPECTRUM,
           DarkEnd ? MacroOption_SURFACERGBMIN : MacroOption_SURFACERGBMAX, Component, -1, -1, -1,
           true);
}

void ShowLightSourceSliders() {
  using lightdlg::L;
  const ColorSpectrumStyle_s &spectrum = GlobalStyle.ColorSpectrum;
  const std::array<int16_t, 6> values = {spectrum.SurfaceRGBMin.R, spectrum.SurfaceRGBMin.G,
                                         spectrum.SurfaceRGBMin.B, spectrum.SurfaceRGBMax.R,
                                         spectrum.SurfaceRGBMax.G, spectrum.SurfaceRGBMax.B};
  for (size_t i = 0; i < values.size(); i++)
    DlgScaleSetValue(L(lightdlg::Sliders[i].Control), values[i]);
}

void DrawColorSwatches() {
  using lightdlg::SwatchHeight;
  using lightdlg::SwatchWidth;
  // Returns before any drawing state is touched, and keeps an empty ramp from becoming a zero
  // divisor below.
  if (!DlgIsUp(lightdlg::L(0)) || SwatchWidth < 1 || SwatchHeight < 1 || ShadeRampSize < 1)
    return;
  // Printing is switched off while the swatches are drawn and its former state put back
  // afterwards.
  const Boolean_t printing = PrintFlag;
  PrintFlag = false;
  if (SelectDrawingTarget(lightdlg::SwatchTarget, true)) {
    // The step is fractional so the bars fill the full width without gaps: 320 pixels over 64
    // shades gives 5, and bar 3 spans 15 to 20.
    const double step = static_cast<double>(SwatchWidth) / ShadeRampSize;
    for (int32_t i = 0; i < ShadeRampSize; i++) {
      const auto color = static_cast<ColorIndex_t>(FirstShadeIndex + i);
      GrDrawRectangle(i * step, 0.0, (i + 1) * step, SwatchHeight, false, color, true, color,
                      false);
    }
  }
  // The work area is selected again even when the swatch target could not be, so later drawing
  // goes there.
  SelectDrawingTarget(DrawingTarget_WorkArea, true);
  PrintFlag = printing;
}

// Fills both ends from a colour index: 8 to 15 are custom colours, 0 and 7 have fixed pairs, the
// rest use the lift table. Index 4 lifts green and blue, giving dark 0, 50, 50 and light 80, 255,
// 255.
void RampedColorPair(int32_t Color, RGB_s *Dark, RGB_s *Light) {
  // The dark end is a tenth of the custom colour, rounded toward zero: 200, 100, 55 gives 20, 10,
  // 5.
  if (Color >= 8 && Color <= 15) {
    // The style record keeps the custom colours after its two greys.
    const RGB_s own = GlobalStyle.BasicColor.Entry[Color + 2];
    *Light = own;
    *Dark = {static_cast<int16_t>(own.R / 10), static_cast<int16_t>(own.G / 10),
             static_cast<int16_t>(own.B / 10)};
    return;
  }
  // Each basic colour lifts its own components: 50 at the dark end, 255 at
  // the light end, over a dark grey (0) and light grey (80).
  struct Lift_s {
    bool R, G, B;
  };
  constexpr std::array<Lift_s, 8> lifts = {{{false, false, false},
                                            {true, false, false},
                                            {false, true, false},
                                            {false, false, true},
                                            {false, true, true},
                                            {true, true, false},
                                            {true, false, true},
                                            {false, false, false}}};
  if (Color == 0) { // black: dark black, light white
    *Dark = {0, 0, 0};
    *Light = {255, 255, 255};
    return;
  }
  if (Color == 7) {
    *Dark = {160, 160, 160};
    *Light = {255, 255, 255};
    return;
  }
  // Clamping keeps an index outside 0 to 15 within the table. It lands on row 0 or 7, which lift
  // nothing, so the result is the plain pair 0 and 80.
  const Lift_s lift = lifts[static_cast<size_t>(std::clamp(Color, 0, 7))];
  auto end = [](bool Lifted, int16_t Base, int16_t Up) { return Lifted ? Up : Base; };
  *Dark = {end(lift.R, 0, 50), end(lift.G, 0, 50), end(lift.B, 0, 50)};
  *Light = {end(lift.R, 80, 255), end(lift.G, 80, 255), end(lift.B, 80, 255)};
}

// ---- Template and installation -----------------------------------------------------------

namespace {
namespace lightdlg {

// A row is 156 units wide from X: at 10 it ends at 166, at 176 it ends at 332, both inside their
// group boxes.
void AddSliderRow(std::vector<win::DialogItemTemplate> *Items, const Slider_s &S, const char *Label,
                  int X, int Y) {
  Items->push_back(win::DialogItem(S.Control - 1, "Static", Label, 0, X, Y + 2, 26, 9));
  Items->push_back(
      win::DialogItem(S.Control + 2, "Static", "0", win::SS_RIGHT, X + 26, Y + 2, 14, 9));
  Items->push_back(win::DialogItem(S.Control, "ScrollBar", "", win::SBS_HORZ | win::WS_TABSTOP,
                                   X + 42, Y, 80, 11));
  Items->push_back(win::DialogItem(S.Control + 3, "Static", "255", 0, X + 124, Y + 2, 16, 9));
  Items->push_back(win::DialogItem(S.Buddy, "Static", "", win::SS_RIGHT, X + 140, Y + 2, 16, 9));
}

win::DialogTemplate LightSourceTemplate() {
  win::DialogTemplate t = stylepanel::Panel("3D Light-Source Color", 340, 136);
  t.Items = {win::DialogItem(5177, "Static", "Light Source Color", 0, 6, 4, 120, 9),
             win::DialogItem(SwatchArea, "CQZDrawArea", "", win::WS_BORDER, 6, 14, 328, 20),
             win::DialogItem(5192, "Button", "Left RGB", win::BS_GROUPBOX, 6, 40, 162, 54),
             win::DialogItem(5206, "Button", "Right RGB", win::BS_GROUPBOX, 172, 40, 162, 54)};
  const std::array<const char *, 3> names = {"Red", "Green", "Blue"};
  // Rows start at 52, 65 and 78, and the last bar ends at 89, above the box bottom at 94.
  for (size_t i = 0; i < 3; i++) {
    AddSliderRow(&t.Items, Sliders[i], names[i], 10, 52 + 13 * static_cast<int>(i));
    AddSliderRow(&t.Items, Sliders[i + 3], names[i], 176, 52 + 13 * static_cast<int>(i));
  }
  t.Items.push_back(win::DialogItem(MenuButton, "Button", "Reset Left and Right\\with Ramped Color",
                                    win::BS_OWNERDRAW | win::WS_TABSTOP, 6, 100, 110, 26));
  t.Items.push_back(win::DialogItem(win::IDOK, "Button", "Close",
                                    win::BS_DEFPUSHBUTTON | win::WS_TABSTOP, 214, 110, 56, 14));
  t.Items.push_back(win::DialogItem(HelpButtonControl, "Button", "Help",
                                    win::BS_PUSHBUTTON | win::WS_TABSTOP, 278, 110, 56, 14));
  return t;
}

} // namespace lightdlg
} // namespace

void AddLightSourceResources(win::ResourceTable *Table) {
  Table->Dialogs[5176] = lightdlg::LightSourceTemplate();
  // The menu is keyed by the button's own id, the same one SubclassControls passes to the menu
  // button.
  Table->Menus[lightdlg::MenuButton] =
      ColorOptionsMenu("Reset", static_cast<win::UINT>(lightdlg::ResetEvent));
}

void InstallLightSourceDialog() {
  AddEngineResourceAdder(AddLightSourceResources);
  // The template names the CQZDrawArea window class, which must be registered before the dialog is
  // created.
  RegisterDrawAreaClass();
  RegisterDialogLauncher(lightdlg::Number, LaunchPatternDialog<lightdlg::CQZLightSourceDialog>);
}

// Clears only the remembered size; an open dialog and its listener are left as they are.
void ResetLightSourceDialog() {
  lightdlg::SwatchWidth = lightdlg::SwatchHeight = 0;
}
