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
