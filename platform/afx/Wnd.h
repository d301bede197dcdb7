// The framework's window object: a CWnd ties one window of the window
// system to a C++ object whose WindowProc gets its messages. Windows made
// through CWnd::CreateEx use the framework's window class; the object must
// outlive its window (the frame, view and bar objects of an application
// do). Also the control bars a frame lays out around its view: tool bars,
// the status bar and dialog bars.
#pragma once

#include "platform/PlatformApi.h"
#include "platform/win/Win.h"

#include <string>
#include <vector>

namespace afx {

class PLATFORM_API CWnd {
public:
  CWnd() = default;
  virtual ~CWnd();
  CWnd(const CWnd &) = delete;
  CWnd &operator=(const CWnd &) = delete;

  // A window of the framework's class tied to this object; FALSE when the
  // window system refused it (or WM_CREATE answered -1).
  bool CreateEx(win::DWORD ExStyle, const char *WindowName, win::DWORD Style, const win::RECT &Rect,
                win::HWND Parent, win::UINT Id);
  bool DestroyWindow();
  // The object of a window made by CreateEx (NULL for any other window).
  static CWnd *FromHandle(win::HWND Window);

  win::HWND GetSafeHwnd() const { return m_hWnd; }
  void Invalidate(bool Erase = true) { win::InvalidateRect(m_hWnd, nullptr, Erase); }
  void GetClientRect(win::RECT *Rect) const { win::GetClientRect(m_hWnd, Rect); }
  bool ShowWindow(int Command) { return win::ShowWindow(m_hWnd, Command); }
  bool IsWindowVisible() const { return win::IsWindowVisible(m_hWnd); }
  void SetWindowText(const std::string &Text) { win::SetWindowText(m_hWnd, Text.c_str()); }
  std::string GetWindowText() const { return win::GetWindowTextString(m_hWnd); }

  win::HWND m_hWnd;

protected:
  // Every message of the window; the default passes it to DefWindowProc.
  virtual win::LRESULT WindowProc(win::UINT Message, win::WPARAM WParam, win::LPARAM LParam);
  // The window is gone; the object no longer names it.
  virtual void PostNcDestroy() {}

private:
  static win::LRESULT FrameworkProc(win::HWND Window, win::UINT Message, win::WPARAM WParam,
                                    win::LPARAM LParam);
};

// Where a control bar sits in its frame.
enum class BarAlign { Top, Bottom, Left, Right };

// A bar of a frame: a child window that the frame places along one side.
class PLATFORM_API CControlBar {
public:
  virtual ~CControlBar();
  win::HWND GetSafeHwnd() const { return m_hWnd; }
  // The bar's own visible style (the frame may still be hidden).
  bool IsVisible() const;
  // The extent across its side (height of a top or bottom bar, width of a
  // side bar) in pixels.
  virtual int Thickness() const;
  // Sets the enabled state of the bar's buttons from the command route.
  virtual void UpdateCommandUI(class CCmdTarget *Target) = 0;
  // Whether the keyboard can come into the bar as a pane of its frame
  // (CFrameWnd::NextPane): only dialog bars that show a control to take it.
  virtual bool TakesKeyboard() const { return false; }

  win::HWND m_hWnd;
  BarAlign m_align = BarAlign::Top;
  win::UINT m_nID = 0;
};

class PLATFORM_API CToolBar : public CControlBar {
public:
  // A tool-bar window with the given buttons (0 is a gap), in the order
  // given.
  bool Create(win::HWND Frame, win::UINT Id, const std::vector<win::UINT> &Buttons,
              BarAlign Align = BarAlign::Top);
  // Button Id's tool tip (the second half of its command string), shown
  // while the mouse rests on the button.
  void SetToolTip(win::UINT Id, const std::string &Tip);
  // Button Id's picture: rows of colour letters (win::TB_SETGLYPH).
  void SetButtonGlyph(win::UINT Id, const std::vector<std::string> &Rows);
  std::string GetToolTip(win::UINT Id) const;
  bool IsButtonEnabled(win::UINT Id) const;
  const std::vector<win::UINT> &Buttons() const { return m_buttons; }
  int Thickness() const override { return 28; }
  void UpdateCommandUI(CCmdTarget *Target) override;

private:
  std::vector<win::UINT> m_buttons;
  std::vector<std::pair<win::UINT, std::string>> m_tips;
};

class PLATFORM_API CStatusBar : public CControlBar {
public:
  // The status bar with its indicator panes (0 the message pane).
  bool Create(win::HWND Frame, win::UINT Id, const std::vector<win::UINT> &Indicators);
  bool SetPaneText(int Pane, const std::string &Text);
  std::string GetPaneText(int Pane) const;
  int Thickness() const override { return 20; }
  // Keeps the panes' edges in line with the bar's width.
  void UpdateCommandUI(CCmdTarget *) override { LayOutPanes(); }
  // One pane per indicator: the first stretches, the others keep their
  // widths at the right end.
  void LayOutPanes();

private:
  int PaneWidth(size_t Pane) const;
  std::vector<win::UINT> m_indicators;
};

// A modeless child dialog that lives in the frame as a bar; its buttons'
// commands go to the frame, through the frame's command route. As a pane
// it takes the keyboard from the frame's view (F6); its controls then go
// as a pane's do (see CFrameWnd).
class PLATFORM_API CDialogBar : public CControlBar {
public:
  bool Create(win::HWND Frame, int TemplateId, BarAlign Align, win::UINT Id,
              win::HINSTANCE Module = {});
  win::HWND GetDlgItem(int Id) const { return win::GetDlgItem(m_hWnd, Id); }
  int Thickness() const override;
  void UpdateCommandUI(CCmdTarget *Target) override;
  // Shown, with a Tab stop that can take the focus.
  bool TakesKeyboard() const override;
  // The control that had the keyboard when it last left the pane; the
  // keyboard comes back to it, or to the first Tab stop when it can no
  // longer take it.
  win::HWND m_paneFocus;

private:
  static intptr_t BarProc(win::HWND Window, win::UINT Message, win::WPARAM WParam,
                          win::LPARAM LParam);
};

} // namespace afx
