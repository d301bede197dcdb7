// The sidebar (see Sidebar.h).
#include "engine/gui/Sidebar.h"

#include "engine/gui/ButtonPictures.h"
#include "engine/gui/FrameworkResources.h"
#include "engine/gui/MainWindow.h"
#include "platform/win/CommonControls.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

CQZSidebarDialogBar *SidebarDialogBar = nullptr;

namespace {

SidebarCallback_pf Controller = nullptr;

const std::array<int, 4> FrameModeCommands = {3341, 3342, 3343, 3344};
const std::array<int, NumToolButtons> ToolCommands = [] {
  std::array<int, NumToolButtons> ids{};
  for (int i = 0; i < NumToolButtons; i++)
    ids[static_cast<size_t>(i)] = FirstToolCommand + i;
  return ids;
}();

// The event code of each tool-box button.
constexpr int32_t ToolCodes[NumToolButtons] = {
    5694, 5670, 5656, 5650, 5696, 5672, 5682, 5651, 5698, 5674, 5684, 5652, 5700, 5676,
    5688, 5654, 5701, 5678, 5686, 5658, 5702, 5680, 5690, 5664, 5703, 5704, 5706, 5666};

struct ButtonCode {
  int Id;
  int32_t Code;
};
constexpr ButtonCode ButtonCodes[] = {{3365, 5500}, {3366, 5510}, {3345, 5560}, {3346, 5570},
                                      {3347, 5580}, {3348, 5590}, {3349, 5600}, {3350, 5610},
                                      {3357, 5620}, {3359, 5630}, {3358, 5640}, {3360, 5642},
                                      {3367, 5644}, {3398, 5648}, {3400, 5720}, {3399, 5730}};

// The layer pictures beside the layer check boxes, named by their captions.
constexpr int SidebarLayerPictureWidth = 24, SidebarLayerPictureHeight = 16;

// ---- The pictures of the tool buttons --------------------------------------------
//
// The button boxes paint each button's picture from rows of colour letters
// (see ButtonPictures.h), pushed one down and right while the button is
// pressed and grey while it is disabled. The tools' are drawn here with a
// few strokes each on a 16 by 15 canvas, the image size of the box, in
// muted colours like the layer pictures': 'k' black, 'g' grey, 'c' cyan,
// 'r' red, 'e' green, 'n' brown. None is a plot's pure blue, so that
// pictures of the window tell the plot's contour lines from the sidebar.
// The frame modes' names are the shared ones.
namespace sidebar_glyphs {

using Canvas = GlyphCanvas;
using Rows = GlyphRows;

// Two contour lines in the lower left, for the three contour tools.
Canvas Contours() {
  Canvas c;
  c.Arc(-1, 15, 7, 7, 0, 90, 'c').Arc(-1, 15, 12, 12, 0, 90, 'c');
  return c;
}

// Flowing lines from left to right; those of a termination line stop at it.
Canvas Streams(int End) {
  Canvas c;
  for (int base : {3, 8, 13}) {
    int lastY = base;
    for (int x = 0; x <= End; x++) {
      const int y = base - static_cast<int>(std::lround(1.5 * std::sin(x * 0.5)));
      c.Line(std::max(0, x - 1), lastY, x, y, 'e');
      lastY = y;
    }
  }
  return c;
}

Rows ContourLabel() {
  return Contours().Art(8, 1, {".#..###", "##....#", ".#..###", ".#..#..", "###.###"}, 'k').Done();
}
Rows AddContourLevel() {
  return Contours().Fill(12, 1, 13, 6, 'r').Fill(10, 3, 15, 4, 'r').Done();
}
Rows DeleteContourLevel() {
  return Contours().Fill(10, 3, 15, 4, 'r').Done();
}
Rows SphericalRotation() {
  Canvas c;
  c.Arc(8, 7, 6, 6, 0, 360, 'k').Arc(8, 7, 6, 2, 0, 180, 'g').Arc(8, 7, 2, 6, 0, 360, 'g');
  c.Arc(8, 7, 6, 2, 180, 350, 'r').Art(12, 7, {"#..", "###", "#.."}, 'r');
  return c.Done();
}
Rows RollerballRotation() {
  Canvas c;
  c.Arc(7.5, 7, 6.5, 6.5, 0, 360, 'k').Line(3, 7, 12, 7, 'r');
  c.Art(3, 5, {"..#", ".##", "###", ".##", "..#"}, 'r');
  c.Art(10, 5, {"#..", "##.", "###", "##.", "#.."}, 'r');
  return c.Done();
}
// Two half-turns about the middle: a twist about the line of sight.
Rows TwistRotation() {
  Canvas c;
  c.Arc(8, 7, 6, 5, 10, 170, 'r').Art(0, 7, {"#####", ".###.", "..#.."}, 'r');
  c.Arc(8, 7, 6, 5, 190, 350, 'r').Art(12, 5, {"..#..", ".###.", "#####"}, 'r');
  c.Fill(7, 6, 8, 7, 'k');
  return c.Done();
}
Rows Text() {
  return Canvas().Fill(2, 1, 13, 2, 'k').Fill(7, 1, 8, 13, 'k').Fill(5, 13, 10, 13, 'k').Done();
}
Rows Select() {
  Canvas c;
  c.Art(4, 0,
        {"k........", "kk.......", "kwk......", "kwwk.....", "kwwwk....", "kwwwwk...", "kwwwwwk..",
         "kwwwwwwk.", "kwwwwwwwk", "kwwwkkkkk", "kwwkwwk..", "kwk.kwwk.", "kk...kwwk", "k.....kwk",
         "......kk."},
        'k');
  return c.Done();
}
Rows Adjust() {
  Canvas c;
  c.Frame(2, 2, 10, 9, 'g');
  for (const auto &[x, y] : {std::pair{1, 1}, {9, 1}, {1, 8}, {9, 8}})
    c.Fill(x, y, x + 2, y + 2, 'k');
  c.Art(8, 6, {"#.....", "##....", "###...", "####..", "#####.", "###...", "#.##..", "...##."},
        'k');
  return c.Done();
}
Rows Polyline() {
  Canvas c;
  c.Line(1, 12, 5, 3, 'k').Line(5, 3, 10, 11, 'k').Line(10, 11, 14, 2, 'k');
  for (const auto &[x, y] : {std::pair{1, 12}, {5, 3}, {10, 11}, {14, 2}})
    c.Fill(x - 1, y - 1, x, y, 'k');
  return c.Done();
}
Rows Circle() {
  return Canvas().Arc(7.5, 7, 6.5, 6.5, 0, 360, 'k').Done();
}
Rows Ellipse() {
  return Canvas().Arc(7.5, 7, 7.5, 4.5, 0, 360, 'k').Done();
}
Rows Square() {
  return Canvas().Frame(2, 1, 14, 13, 'k').Done();
}
Rows Rectangle() {
  return Canvas().Frame(0, 3, 15, 11, 'k').Done();
}
Rows Zoom() {
  Canvas c;
  c.Arc(6, 6, 4.5, 4.5, 0, 360, 'k').Fill(4, 4, 8, 8, 'w').Arc(6, 6, 4.5, 4.5, 0, 360, 'k');
  c.Line(9, 9, 14, 14, 'n').Line(10, 9, 15, 14, 'n').Line(9, 10, 14, 15, 'n');
  return c.Done();
}
Rows Translate() {
  Canvas c;
  c.Line(7, 1, 7, 13, 'k').Line(1, 7, 13, 7, 'k');
  c.Line(5, 3, 9, 3, 'k').Line(6, 2, 8, 2, 'k').Line(5, 11, 9, 11, 'k').Line(6, 12, 8, 12, 'k');
  c.Line(3, 5, 3, 9, 'k').Line(2, 6, 2, 8, 'k').Line(11, 5, 11, 9, 'k').Line(12, 6, 12, 8, 'k');
  return c.Done();
}
Rows Probe() {
  Canvas c;
  c.Arc(7, 7, 4, 4, 0, 360, 'k').Line(7, 0, 7, 4, 'k').Line(7, 10, 7, 14, 'k');
  c.Line(0, 7, 4, 7, 'k').Line(10, 7, 14, 7, 'k').Dot(7, 7, 'r');
  return c.Done();
}
Rows Streamtrace() {
  Canvas c = Streams(13);
  for (int base : {3, 8, 13})
    c.Art(12, base - 2, {"#..", "##.", "###", "##.", "#.."}, 'e');
  return c.Done();
}
Rows StreamTerminationLine() {
  return Streams(10).Fill(11, 0, 12, 14, 'r').Done();
}
Rows CreateFrame() {
  return Canvas().Frame(0, 1, 15, 13, 'k').Fill(1, 2, 14, 3, 'g').Line(3, 11, 12, 6, 'g').Done();
}
Rows ExtractPoints() {
  Canvas c;
  c.Arc(7.5, 14, 7, 11, 0, 180, 'g');
  for (const auto &[x, y] : {std::pair{2, 8}, {7, 3}, {12, 6}})
    c.Line(x - 2, y, x + 2, y, 'r').Line(x, y - 2, x, y + 2, 'r');
  return c.Done();
}
Rows ExtractionLine() {
  Canvas c;
  c.Line(1, 13, 14, 1, 'k');
  for (int i = 0; i < 4; i++)
    c.Fill(1 + 4 * i, 12 - 4 * i, 2 + 4 * i, 13 - 4 * i, 'r');
  return c.Done();
}
Rows RectangularZone() {
  Canvas c;
  c.Line(5, 2, 5, 12, 'g').Line(10, 2, 10, 12, 'g').Line(1, 5, 14, 5, 'g').Line(1, 9, 14, 9, 'g');
  return c.Frame(1, 2, 14, 12, 'k').Done();
}
Rows CircularZone() {
  Canvas c;
  c.Line(2, 7, 13, 7, 'g').Line(7, 1, 7, 13, 'g').Line(3, 3, 11, 11, 'g').Line(3, 11, 11, 3, 'g');
  return c.Arc(7, 7, 3, 3, 0, 360, 'g').Arc(7, 7, 6, 6, 0, 360, 'k').Done();
}
// The spare button starts no tool, so it shows none.
Rows Unused() {
  return Canvas().Done();
}

// The tools in button order (see ToolCodes for what each starts).
std::vector<Rows> Tools() {
  using buttonpictures::Turn;
  return {ContourLabel(),          SphericalRotation(),  Text(),      Select(),
          AddContourLevel(),       RollerballRotation(), Polyline(),  Adjust(),
          DeleteContourLevel(),    TwistRotation(),      Circle(),    Zoom(),
          Streamtrace(),           Turn(true, 'X'),      Ellipse(),   Translate(),
          StreamTerminationLine(), Turn(true, 'Y'),      Square(),    Probe(),
          CreateFrame(),           Turn(true, 'Z'),      Rectangle(), ExtractPoints(),
          RectangularZone(),       CircularZone(),       Unused(),    ExtractionLine()};
}

} // namespace sidebar_glyphs

void Send(int32_t Code) {
  if (Controller)
    Controller(Code);
}

} // namespace

void SetSidebarController(SidebarCallback_pf Callback) {
  Controller = Callback;
}

CQZSidebarDialogBar::CQZSidebarDialogBar() {
  SidebarDialogBar = this;
}

CQZSidebarDialogBar::~CQZSidebarDialogBar() {
  if (SidebarDialogBar == this)
    SidebarDialogBar = nullptr;
  UnregisterDialogWindow(SidebarDialogNumber, this);
  if (m_mnemonics)
    win::RemoveMessageHook(m_mnemonics);
  m_commands.Unsubclass();
  if (m_hWnd && win::IsWindow(m_hWnd))
    win::DestroyWindow(m_hWnd);
}

Boolean_t CQZSidebarDialogBar::CreateBar(win::HWND Frame, Boolean_t LargeFonts) {
  if (!Create(Frame, LargeFonts ? SidebarLargeTemplateId : SidebarTemplateId, afx::BarAlign::Left,
              SidebarBarId, EngineResourceModule()))
    return false;
  RegisterDialogWindow(SidebarDialogNumber, this);
  // The layer boxes' underlined letters act from anywhere in the main
  // window, as a dialog's do; a letter of a menu title stays the menu's.
  if (!m_mnemonics)
    m_mnemonics = win::AddPreTranslateHook([this](win::MSG &Message) {
      NoteInput(Message);
      return win::IsBarMnemonic(m_hWnd, &Message);
    });
  return m_commands.Subclass(m_hWnd);
}

Boolean_t CQZSidebarDialogBar::SubclassControls() {
  win::HWND bar = m_hWnd;
  if (!m_redrawAll.SubclassDlgItem(3365, bar) || !m_redraw.SubclassDlgItem(3366, bar) ||
      !m_quickEdit.SubclassDlgItem(3367, bar) || !m_objectDetails.SubclassDlgItem(3398, bar) ||
      !m_snapToPaper.SubclassDlgItem(3399, bar) || !m_snapToGrid.SubclassDlgItem(3400, bar))
    return false;
  AddBoxPictures(FrameModeBox, buttonpictures::FrameModes());
  AddBoxPictures(ToolBox, sidebar_glyphs::Tools());
  if (!m_frameModeBox.Setup(FrameModeBox, bar, FrameModeCommands.data(), 4, false) ||
      !m_toolBox.Setup(ToolBox, bar, ToolCommands.data(), NumToolButtons, false))
    return false;
  for (int id = 3345; id <= 3364; id++)
    if (!win::GetDlgItem(bar, id))
      return false;
  // The field pictures 3351 to 3356 and the XY pictures 3361 to 3364.
  for (size_t i = 0; i < m_layerPictures.size(); i++) {
    const int id = i < 6 ? 3351 + static_cast<int>(i) : 3361 + static_cast<int>(i) - 6;
    afx::CBitmapButton &picture = m_layerPictures[i];
    if (!picture.SubclassDlgItem(id, bar) ||
        !picture.LoadBitmaps(MakeLayerPicture(win::GetWindowTextString(GetDlgItem(id)),
                                              SidebarLayerPictureWidth, SidebarLayerPictureHeight,
                                              false)))
      return false;
  }
  return true;
}

void CQZSidebarDialogBar::ShowGroup(int FirstCheck, int FirstPicture, int Count, Boolean_t Show) {
  for (int i = 0; i < Count; i++) {
    win::ShowWindow(GetDlgItem(FirstCheck + i), Show ? win::SW_SHOW : win::SW_HIDE);
    win::ShowWindow(GetDlgItem(FirstPicture + i), Show ? win::SW_SHOW : win::SW_HIDE);
  }
}

void CQZSidebarDialogBar::ShowFieldLayerControls(Boolean_t Show) {
  ShowGroup(3345, 3351, 6, Show);
  m_fieldLayersShown = Show;
}

void CQZSidebarDialogBar::ShowXYLayerControls(Boolean_t Show) {
  ShowGroup(3357, 3361, 4, Show);
  m_xyLayersShown = Show;
}

void CQZSidebarDialogBar::SetSketchLayout(Boolean_t Sketch) {
  m_sketchLayout = Sketch;
}

void CQZSidebarDialogBar::OnCommand(int Id) {
  if (Id >= FirstFrameModeCommand && Id < FirstFrameModeCommand + 4) {
    int n = Id - FirstFrameModeCommand;
    m_frameModeBox.CheckButton(n, true);
    Send(5520 + 10 * n);
    return;
  }
  if (Id >= FirstToolCommand && Id < FirstToolCommand + NumToolButtons) {
    int n = Id - FirstToolCommand;
    m_toolBox.CheckButton(n, true);
    Send(ToolCodes[n]);
    return;
  }
  for (const ButtonCode &b : ButtonCodes)
    if (b.Id == Id) {
      Send(b.Code);
      return;
    }
}

void CQZSidebarDialogBar::NoteInput(const win::MSG &Message) {
  switch (Message.message) {
  case win::WM_LBUTTONDOWN:
  case win::WM_LBUTTONDBLCLK:
  case win::WM_RBUTTONDOWN:
  case win::WM_MBUTTONDOWN:
    m_pressedByMouse =
        Message.hwnd && (Message.hwnd == m_hWnd || win::IsChild(m_hWnd, Message.hwnd));
    break;
  case win::WM_KEYDOWN:
  case win::WM_SYSKEYDOWN:
  case win::WM_CHAR:
  case win::WM_SYSCHAR:
    m_pressedByMouse = false;
    break;
  default:
    break;
  }
}

win::LRESULT CQZSidebarDialogBar::Commands::WindowProc(win::UINT Message, win::WPARAM WParam,
                                                       win::LPARAM LParam) {
  if (Message == win::WM_COMMAND && win::HIWORD(WParam) == win::BN_CLICKED) {
    // A click leaves the keyboard with the plot, as the tools' keys and
    // Delete expect: the button the mouse took it to gives it back before
    // the command runs, so that a dialog the command opens gives it back to
    // the plot when it closes, as one opened from the menus does. Worked by
    // its keys in the pane, a control keeps the keyboard (F6 and Escape
    // take it out).
    if (std::exchange(m_bar->m_pressedByMouse, false))
      if (CQZMainWnd *main = GetMainWnd(); main && win::IsChild(main->m_hWnd, m_bar->m_hWnd))
        main->FocusView();
    m_bar->OnCommand(win::LOWORD(WParam));
    return 0;
  }
  return Default(Message, WParam, LParam);
}
