// The sidebar (see Sidebar.h).
#include "engine/gui/Sidebar.h"

#include "engine/gui/FrameworkResources.h"

#include <array>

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

// ---- The layer pictures ----------------------------------------------------------
//
// Each picture button finds its picture by its caption; the pictures are
// drawn in code, a small sketch of what the layer draws, on the button face
// of the sidebar. They are made for each button rather than registered:
// a registered painter would outlive the engine's library. Their colours
// are muted, unlike a plot's pure ones, so that pictures of the window
// tell the sidebar from the plot.
namespace sidebar_pictures {

constexpr int Width = 24, Height = 16;

struct Pen {
  gdi::HDC Dc;
  gdi::HPEN Handle;
  gdi::HGDIOBJ Old;
  Pen(gdi::HDC D, gdi::COLORREF Colour) : Dc(D), Handle(gdi::CreatePen(0, 1, Colour)) {
    Old = gdi::SelectObject(Dc, Handle);
  }
  ~Pen() {
    gdi::SelectObject(Dc, Old);
    gdi::DeleteObject(Handle);
  }
  void Line(int X1, int Y1, int X2, int Y2) const {
    gdi::MoveToEx(Dc, X1, Y1, nullptr);
    gdi::LineTo(Dc, X2, Y2);
  }
};

void Fill(gdi::HDC Dc, int L, int T, int R, int B, gdi::COLORREF Colour) {
  gdi::HBRUSH brush = gdi::CreateSolidBrush(Colour);
  const win::RECT r{L, T, R, B};
  gdi::FillRect(Dc, &r, brush);
  gdi::DeleteObject(brush);
}

void Mesh(gdi::HDC Dc) {
  const Pen p(Dc, gdi::RGB(0, 0, 0));
  for (int x = 4; x <= 20; x += 4)
    p.Line(x, 3, x, 14);
  for (int y = 3; y <= 13; y += 5)
    p.Line(4, y, 21, y);
}
void Contour(gdi::HDC Dc) {
  const Pen p(Dc, gdi::RGB(0, 96, 192));
  for (int x = 5; x <= 17; x += 6) {
    p.Line(x, 3, x + 2, 8);
    p.Line(x + 2, 8, x, 14);
  }
}
void Vector(gdi::HDC Dc) {
  const Pen p(Dc, gdi::RGB(0, 0, 0));
  for (int y = 5; y <= 11; y += 6) {
    p.Line(4, y + 2, 18, y - 1);
    p.Line(18, y - 1, 14, y - 2);
    p.Line(18, y - 1, 15, y + 2);
  }
}
void Scatter(gdi::HDC Dc) {
  for (const auto &[x, y] : {std::pair{5, 4}, {13, 6}, {9, 10}, {18, 11}, {6, 12}})
    Fill(Dc, x, y, x + 2, y + 2, gdi::RGB(0, 0, 0));
}
void Shade(gdi::HDC Dc) {
  Fill(Dc, 4, 3, 21, 14, gdi::RGB(0, 160, 160));
}
void Boundary(gdi::HDC Dc) {
  const Pen p(Dc, gdi::RGB(0, 0, 0));
  p.Line(4, 3, 20, 3);
  p.Line(20, 3, 20, 13);
  p.Line(20, 13, 4, 13);
  p.Line(4, 13, 4, 3);
}
void Lines(gdi::HDC Dc) {
  const Pen p(Dc, gdi::RGB(160, 32, 32));
  p.Line(3, 12, 9, 5);
  p.Line(9, 5, 14, 10);
  p.Line(14, 10, 21, 3);
}
void Symbols(gdi::HDC Dc) {
  for (const auto &[x, y] : {std::pair{3, 10}, {9, 4}, {14, 8}, {19, 3}})
    Fill(Dc, x, y, x + 3, y + 3, gdi::RGB(160, 32, 32));
}
void Bars(gdi::HDC Dc) {
  Fill(Dc, 4, 8, 8, 14, gdi::RGB(0, 96, 192));
  Fill(Dc, 10, 4, 14, 14, gdi::RGB(0, 96, 192));
  Fill(Dc, 16, 6, 20, 14, gdi::RGB(0, 96, 192));
}
void ErrorBars(gdi::HDC Dc) {
  const Pen p(Dc, gdi::RGB(0, 0, 0));
  for (int x = 6; x <= 18; x += 6) {
    p.Line(x, 3 + x / 6, x, 14 - x / 6);
    p.Line(x - 2, 3 + x / 6, x + 3, 3 + x / 6);
    p.Line(x - 2, 13 - x / 6, x + 3, 13 - x / 6);
  }
}

struct Picture {
  const char *Name;
  void (*Draw)(gdi::HDC);
};
constexpr Picture Pictures[10] = {
    {"MESHLAYE", Mesh},  {"CONTLAYE", Contour},  {"VECTLAYE", Vector}, {"SCATLAYE", Scatter},
    {"SHADLAYE", Shade}, {"BNDYLAYE", Boundary}, {"LINELAYE", Lines},  {"SYMBLAYE", Symbols},
    {"BARCLAYE", Bars},  {"EBARLAYE", ErrorBars}};

// A new bitmap (the button deletes it) of the picture named by a button's
// caption; NULL for a caption that names none.
gdi::HBITMAP Make(const std::string &Caption) {
  const Picture *found = nullptr;
  for (const Picture &picture : Pictures)
    if (Caption == picture.Name)
      found = &picture;
  if (!found)
    return nullptr;
  gdi::HBITMAP bitmap = gdi::CreateBitmap(Width, Height, 1, 32, nullptr);
  if (!bitmap)
    return nullptr;
  gdi::HDC dc = gdi::CreateCompatibleDC(nullptr);
  gdi::HGDIOBJ old = gdi::SelectObject(dc, bitmap);
  afx::PaintPlaceholderBitmap(dc, Width, Height, win::GetSysColor(win::COLOR_BTNFACE), "");
  found->Draw(dc);
  gdi::SelectObject(dc, old);
  gdi::DeleteDC(dc);
  return bitmap;
}

} // namespace sidebar_pictures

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
  m_commands.Unsubclass();
  if (m_hWnd && win::IsWindow(m_hWnd))
    win::DestroyWindow(m_hWnd);
}

Boolean_t CQZSidebarDialogBar::CreateBar(win::HWND Frame, Boolean_t LargeFonts) {
  if (!Create(Frame, LargeFonts ? SidebarLargeTemplateId : SidebarTemplateId, afx::BarAlign::Left,
              SidebarBarId, EngineResourceModule()))
    return false;
  RegisterDialogWindow(SidebarDialogNumber, this);
  return m_commands.Subclass(m_hWnd);
}

Boolean_t CQZSidebarDialogBar::SubclassControls() {
  win::HWND bar = m_hWnd;
  if (!m_redrawAll.SubclassDlgItem(3365, bar) || !m_redraw.SubclassDlgItem(3366, bar) ||
      !m_quickEdit.SubclassDlgItem(3367, bar) || !m_objectDetails.SubclassDlgItem(3398, bar) ||
      !m_snapToPaper.SubclassDlgItem(3399, bar) || !m_snapToGrid.SubclassDlgItem(3400, bar))
    return false;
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
        !picture.LoadBitmaps(sidebar_pictures::Make(win::GetWindowTextString(GetDlgItem(id)))))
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

win::LRESULT CQZSidebarDialogBar::Commands::WindowProc(win::UINT Message, win::WPARAM WParam,
                                                       win::LPARAM LParam) {
  if (Message == win::WM_COMMAND && win::HIWORD(WParam) == win::BN_CLICKED) {
    m_bar->OnCommand(win::LOWORD(WParam));
    return 0;
  }
  return Default(Message, WParam, LParam);
}
