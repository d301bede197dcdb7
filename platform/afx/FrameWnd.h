// The framework's frame window of a single-document application: a top-level
// window with the menu and accelerators of its resource, control bars laid
// out around one view, and the command route view -> (view's route) ->
// frame -> (frame's route, the application). Update handlers run at idle
// for the bars' buttons and when a menu opens. The frame's panes are its
// view and the dialog bars it shows: F6 takes the keyboard round them (see
// NextPane). The document and view side is in View.h, the application and
// document template in WinApp.h.
#pragma once

#include "platform/afx/CmdTarget.h"
#include "platform/afx/View.h"
#include "platform/afx/Wnd.h"

#include <vector>

namespace afx {

// Ids of the framework's standard windows and commands.
constexpr win::UINT AFX_IDW_TOOLBAR = 0xE800;
constexpr win::UINT AFX_IDW_STATUS_BAR = 0xE801;
constexpr win::UINT AFX_IDW_PANE_FIRST = 0xE900;
constexpr win::UINT ID_VIEW_TOOLBAR = 59392;
constexpr win::UINT ID_VIEW_STATUS_BAR = 59393;
constexpr win::UINT ID_APP_EXIT = 57665;
constexpr win::UINT ID_NEXT_PANE = 57680; // F6
constexpr win::UINT ID_PREV_PANE = 57681; // Shift+F6
// Indicators of a status bar.
constexpr win::UINT ID_SEPARATOR = 0;
constexpr win::UINT ID_INDICATOR_CAPS = 59137;
constexpr win::UINT ID_INDICATOR_NUM = 59138;
constexpr win::UINT ID_INDICATOR_SCRL = 59139;

class PLATFORM_API CFrameWnd : public CWnd, public CCmdTarget, public CViewSite {
public:
  CFrameWnd();
  ~CFrameWnd() override;

  // Makes the window with menu and accelerators ResourceId of Module (NULL:
  // the resource module) and the title; FALSE when OnCreate failed.
  bool LoadFrame(int ResourceId, const std::string &Title, win::HINSTANCE Module = {});

  // Places the visible bars along their sides, in the order added, and the
  // view in what is left.
  void RecalcLayout();
  // Bars are owned by the caller (members of the derived frame).
  void AddControlBar(CControlBar *Bar) { m_bars.push_back(Bar); }
  void ShowControlBar(CControlBar *Bar, bool Show);
  void SetActiveView(CView *View) { m_pViewActive = View; }
  CView *GetActiveView() const { return m_pViewActive; }
  // The view's side: the frame parents its view, makes it active and lays
  // it out.
  win::HWND GetViewParent() const override { return m_hWnd; }
  void AttachView(CView *View) override {
    SetActiveView(View);
    RecalcLayout();
  }
  win::HMENU GetMenu() const { return win::GetMenu(m_hWnd); }

  // The active view's route first, then this frame's table and route.
  bool OnCmdMsg(win::UINT Id, CCmdUI *pUpdate = nullptr) override;
  // The idle step: the bars' buttons get their state from the route.
  virtual void OnIdleUpdate();
  // Runs a command as the menu or a button would.
  bool SendCommand(win::UINT Id);

  // The pane road. The keyboard goes from the view to the next shown bar
  // that takes it (CControlBar::TakesKeyboard), in the order the bars were
  // added, and from the last back to the view; Previous goes the other way.
  // Inside a pane Tab and Shift+Tab go round its Tab stops, the arrows go
  // between its controls (those that take the focus; a control that wants
  // the arrows keeps them), Space works the focused control, Enter presses
  // a focused push button, and Escape gives the keyboard back to the view.
  // F6 and Shift+F6 (and the commands ID_NEXT_PANE and ID_PREV_PANE) reach
  // it from anywhere in the frame.
  void NextPane(bool Previous);
  // The bar whose control has the focus; NULL when the focus is elsewhere.
  CControlBar *PaneOfFocus() const;
  // The keyboard back to the active view (the frame itself without one).
  void FocusView();

protected:
  // WM_CREATE: -1 ends the window's creation.
  virtual int OnCreate() { return 0; }
  // A notification other than a click from a control of a bar (a list's
  // selection change ...): TRUE when handled. The default ignores it.
  virtual bool OnControlNotify(win::UINT, win::UINT, win::HWND) { return false; }
  // WM_CLOSE (system menu, File Exit): the default destroys the window.
  virtual void OnClose();
  win::LRESULT WindowProc(win::UINT Message, win::WPARAM WParam, win::LPARAM LParam) override;

private:
  // A key of a pane (see NextPane): TRUE when the pane took it.
  bool PaneKey(win::MSG &Message);
  // Message taken by the frame before dispatch: the pane keys, then the
  // accelerators.
  bool PreTranslate(win::MSG &Message);

  std::vector<CControlBar *> m_bars;
  CView *m_pViewActive = nullptr;
  win::HACCEL m_accel;
  int m_idleHandler = 0;
  int m_preTranslate = 0;
};

} // namespace afx
