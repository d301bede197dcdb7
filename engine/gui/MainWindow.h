// The engine's main window CQZMainWnd, a frame of the framework holding the
// sidebar on its left, the status bar and the work-area view, and its empty
// document CQZDocument. The
// window routes the main menu's commands to the menu logic (MainMenu.h) and
// the add-on commands to their callbacks, starts the engine on its first
// activation, turns menu tracking into status help and keeps the nesting
// count of being disabled while modal boxes and dialogs are up.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/gui/DialogRegistry.h"
#include "engine/gui/Sidebar.h"
#include "engine/gui/WorkArea.h"
#include "platform/afx/Document.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/View.h"

#include <memory>

// ---- Add-on menu commands -------------------------------------------------------

constexpr int32_t FirstAddOnMenuCommand = 3418;
constexpr int32_t LastAddOnMenuCommand = 3618;
constexpr int32_t NumAddOnMenuCommands = LastAddOnMenuCommand - FirstAddOnMenuCommand + 1;
// Indexed by command id - 3418; NULL means the id is free.
extern AddOnMenuCallback_pf AddOnMenuCallbackTable[NumAddOnMenuCommands];
// The first free slot; -1 when all 201 are in use.
int32_t FirstFreeAddOnMenuSlot();

// The menu item or popup under the menu cursor (0 when none), and whether a
// menu is being tracked; read by the host message filter.
extern int32_t MenuStatusHelpActive;
// (CurStatusHelpId is declared in Help.h.)

// ---- The main window ------------------------------------------------------------

constexpr win::UINT StatusHelpMessage = 1096; // WM_USER+72
constexpr win::UINT WM_QUERYENDSESSION = 0x0011;
// Posted by the application once the window is made: ActivateFrame with
// the show command in wParam.
constexpr win::UINT FrameActivationMessage = win::WM_APP + 1;
constexpr win::UINT ExportAppendCommand = 3417; // Ctrl+B

class CQZMainWnd : public afx::CFrameWnd, public RegisteredWindow_c, public MaximizedViewOwner_c {
public:
  // Registers itself as dialog 1 and clears the add-on command table.
  CQZMainWnd();
  // Clears registry entry 1.
  ~CQZMainWnd() override;

  // The first call starts the engine (the engine start shows the window
  // with nCmdShow); every later call shows and activates the window.
  virtual void ActivateFrame(int nCmdShow);
  // One nesting level of disabling (FALSE) or enabling (TRUE); only the
  // last enable enables the window.
  void EnableWindowNested(Boolean_t Enable) override;
  void SetStatusPaneText(int32_t Pane, const char *Text);
  void ShowStatusBar(Boolean_t Show);
  Boolean_t StatusBarVisible() const { return m_statusBar.IsVisible(); }
  std::string StatusPaneText(int32_t Pane) const { return m_statusBar.GetPaneText(Pane); }

  // The wait cursor over the main window and every window in it, from the
  // begin to the end; a begin while it is shown changes nothing, and the end
  // gives back the cursor shown before the first begin.
  void ShowWaitCursor(Boolean_t Begin);
  Boolean_t WaitCursorShown() const { return m_waitCursor; }

  win::HWND Window() const override { return m_hWnd; }
  RegisteredKind_e Kind() const override { return RegisteredKind_e::MainWindow; }

  int32_t DisableCount() const { return m_disableCount; }
  int32_t FirstShowCommand() const { return m_firstShowCommand; }

protected:
  int OnCreate() override;
  win::LRESULT WindowProc(win::UINT Message, win::WPARAM WParam, win::LPARAM LParam) override;

private:
  void OnMenuSelect(win::UINT Item, win::UINT Flags, win::HMENU Menu);
  void OnAddOnCommand(win::UINT Command);
  Boolean_t OnCommand(win::UINT Command);
  void OnStatusHelp(ControlId_t Id);

  int32_t m_disableCount = 0;
  int32_t m_firstShowCommand = 0;
  Boolean_t m_paintingMaximized = false;
  Boolean_t m_waitCursor = false;
  win::HCURSOR m_cursorBeforeWait{};
  CQZSidebarDialogBar m_sidebar;
  afx::CStatusBar m_statusBar;
};

// The document of the template: the engine keeps its data in its own
// records, never here.
class CQZDocument : public afx::CDocument {
public:
  bool OnNewDocument() override { return afx::CDocument::OnNewDocument(); }
  void Serialize(archive::Archive &) override {}
};

// What the first activation runs: the engine start for the host's command
// line (FALSE: the start failed). The application installs it.
using MainWindowEngineStart_pf = Boolean_t (*)();
void SetMainWindowEngineStart(MainWindowEngineStart_pf Start);

// The view in the main window's client area. Until the work area takes this
// place it is a plain view painted in the window's background.
std::unique_ptr<afx::CView> MakeMainWindowView(afx::CFrameWnd &Frame, afx::CDocument &Document);

// The main window object while it exists (registry entry 1).
CQZMainWnd *GetMainWnd();

// Shows the status bar when $!INTERFACE SHOWSTATUSLINE is on, else hides
// it, and lays the frame out again; nothing before the main window exists.
void UpdateStatusBarVisibility();

// The table, the status-help state, the print set-up count and the engine
// start back to their start values (tests).
void ResetMainWindowState();
