// The window system: window classes, windows in a tree, the one message
// queue and pump, focus, capture, invalidation and painting, timers on the
// platform clock, dialogs from templates, message boxes and run modes. Calls
// with a stale or wrong handle fail as the platform's calls do (FALSE, NULL
// or 0). Resources.h has the dialog templates, TestDriver.h the test driver.
#pragma once

#include "platform/PlatformApi.h"
#include "platform/gdi/Gdi.h"
#include "platform/win/Help.h"
#include "platform/win/Menu.h"
#include "platform/win/Resources.h"
#include "platform/win/WinConstants.h"
#include "platform/win/WinTypes.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace win {

// ---- Classes and windows ---------------------------------------------------
// Class names are matched without regard to ASCII case. The standard
// controls ("Button", "Static", "Edit", "ListBox", "ComboBox") and the dialog
// class ("#32770") are always registered.

// FALSE when the name is taken or missing, or there is no procedure.
PLATFORM_API bool RegisterClass(const WNDCLASS *Class);
PLATFORM_API bool UnregisterClass(const char *ClassName, HINSTANCE Instance);

// A window without WS_CHILD is top-level: its rectangle is in screen
// pixels and it owns a persistent surface of its size. A child's rectangle
// is in its parent's client pixels; it draws on its top-level surface.
// There is no frame: the client area is the whole window. MenuOrId is a
// child's control id. Sends WM_NCCREATE, WM_CREATE (-1 destroys it and
// returns NULL), then WM_SHOWWINDOW when WS_VISIBLE is set.
PLATFORM_API HWND CreateWindowEx(DWORD ExStyle, const char *ClassName, const char *WindowName,
                                 DWORD Style, int X, int Y, int Width, int Height, HWND Parent,
                                 uintptr_t MenuOrId, HINSTANCE Instance, void *Param);
// Destroys the window, the windows it owns and its children. WM_DESTROY goes
// to the window before its children, WM_NCDESTROY to the children before the
// window; from then on the ids answer FALSE to IsWindow.
PLATFORM_API bool DestroyWindow(HWND Window);
PLATFORM_API bool IsWindow(HWND Window);
PLATFORM_API bool IsChild(HWND Parent, HWND Window);

PLATFORM_API HWND GetParent(HWND Window);
// Moves a child window under another parent (at the same client position,
// now in the new parent's pixels); the old parent, or NULL when Child is not
// a child window or NewParent is Child itself or lies under it.
PLATFORM_API HWND SetParent(HWND Child, HWND NewParent);
// The top-level window a window sits in (itself when top-level).
PLATFORM_API HWND GetAncestorTopLevel(HWND Window);
// GW_CHILD, GW_HWNDFIRST ... GW_HWNDPREV in creation order, GW_OWNER.
PLATFORM_API HWND GetWindow(HWND Window, UINT Relation);
PLATFORM_API HWND GetDlgItem(HWND Dialog, int Id);
PLATFORM_API int GetDlgCtrlID(HWND Window);
PLATFORM_API std::string GetClassName(HWND Window);

PLATFORM_API bool SetWindowText(HWND Window, const char *Text);
// Copies at most MaxCount - 1 bytes and a terminating zero; returns the
// bytes copied.
PLATFORM_API int GetWindowText(HWND Window, char *Buffer, int MaxCount);
PLATFORM_API int GetWindowTextLength(HWND Window);
// The whole text, through WM_GETTEXT.
PLATFORM_API std::string GetWindowTextString(HWND Window);

// Returns whether the window was visible before.
PLATFORM_API bool ShowWindow(HWND Window, int Command);
// Visible when it and every ancestor has WS_VISIBLE.
PLATFORM_API bool IsWindowVisible(HWND Window);
// Returns whether the window was disabled before. Disabling the window
// that has the focus (or an ancestor of it) takes the focus away.
PLATFORM_API bool EnableWindow(HWND Window, bool Enable);
PLATFORM_API bool IsWindowEnabled(HWND Window);

PLATFORM_API bool MoveWindow(HWND Window, int X, int Y, int Width, int Height, bool Repaint);
// Places a window: moves and sizes it unless SWP_NOMOVE / SWP_NOSIZE, shows
// or hides it with SWP_SHOWWINDOW / SWP_HIDEWINDOW, and with InsertAfter
// HWND_TOPMOST or HWND_NOTOPMOST (unless SWP_NOZORDER) sets or clears
// WS_EX_TOPMOST; with InsertAfter a sibling, a child window comes right
// after it in its parent's order. FALSE for a stale window.
PLATFORM_API bool SetWindowPos(HWND Window, HWND InsertAfter, int X, int Y, int Width, int Height,
                               UINT Flags);
// The placement of dialogs and message boxes: centres a top-level window
// over Over (the screen when Over is none or hidden), then moves it so
// that it lies within the screen (its top-left corner on the screen when
// it is larger). FALSE for a stale window.
PLATFORM_API bool CenterWindow(HWND Window, HWND Over);
// Moves a top-level window the least that puts it within the screen, as
// CenterWindow does.
PLATFORM_API bool KeepWindowOnScreen(HWND Window);
// Screen pixels.
PLATFORM_API bool GetWindowRect(HWND Window, RECT *Rect);
// Client pixels: (0, 0, width, height).
PLATFORM_API bool GetClientRect(HWND Window, RECT *Rect);
PLATFORM_API bool ClientToScreen(HWND Window, POINT *Point);
PLATFORM_API bool ScreenToClient(HWND Window, POINT *Point);

// GWL_STYLE, GWL_EXSTYLE, GWLP_ID, GWLP_USERDATA, GWLP_WNDPROC (a WNDPROC
// as an integer), GWLP_HWNDPARENT (an HWND id), GWLP_HINSTANCE, and the
// class's extra bytes at 0, 8, ... (a dialog's DWLP_MSGRESULT, DWLP_DLGPROC,
// DWLP_USER). Setting returns the old value; 0 for a bad index.
PLATFORM_API intptr_t GetWindowLongPtr(HWND Window, int Index);
PLATFORM_API intptr_t SetWindowLongPtr(HWND Window, int Index, intptr_t Value);

// ---- Messages --------------------------------------------------------------
PLATFORM_API LRESULT SendMessage(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam);
PLATFORM_API bool PostMessage(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam);
PLATFORM_API void PostQuitMessage(int ExitCode);
PLATFORM_API LRESULT DefWindowProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam);
PLATFORM_API LRESULT CallWindowProc(WNDPROC Proc, HWND Window, UINT Message, WPARAM WParam,
                                    LPARAM LParam);

// The queue, in the order the platform answers it: posted messages, then
// WM_QUIT (once the posted ones are gone), then WM_PAINT for a window with
// an update region (parents before children), then WM_TIMER for a due timer.
// Window NULL takes every window's messages, otherwise only that window's;
// First..Last (both 0: all) filters by kind, WM_QUIT always passes.
//
// GetMessage waits: in the headless display, when nothing is due but a timer
// it sleeps on the platform clock; with nothing at all to do it stalls (see
// Run modes). Returns FALSE for WM_QUIT.
PLATFORM_API bool GetMessage(MSG *Message, HWND Window, UINT First, UINT Last);
// Never waits. PM_NOREMOVE leaves the message (a due timer stays due).
PLATFORM_API bool PeekMessage(MSG *Message, HWND Window, UINT First, UINT Last, UINT Remove);
// The poll of long work: one look for several kinds of posted message
// (input, and what was posted), the first queued message of the first kind
// in Kinds that has one. It reads the input and presents the screen once
// for all the kinds, and only when that was last done 20 ms or more ago on
// the platform clock (any look at the queue does it): a poll costs next to
// nothing, while progress still shows and a click still arrives. No paint,
// timer or quit is made up: a pending quit is no message of any kind here
// and stays. PM_NOREMOVE leaves the message.
PLATFORM_API bool PeekMessageOfKinds(MSG *Message, HWND Window, std::span<const UINT> Kinds,
                                     UINT Remove);
// Waits until a message is available (stalls as GetMessage does).
PLATFORM_API void WaitMessage();
// Posts the WM_CHAR of a WM_KEYDOWN that has a character (letters, digits,
// space, Tab, Enter, Escape, Backspace); TRUE when it posted one.
PLATFORM_API bool TranslateMessage(const MSG *Message);
PLATFORM_API LRESULT DispatchMessage(const MSG *Message);

// The one pump. Every loop of the process handles each message it removes
// through PumpMessage: the message filters (newest first; one that answers
// TRUE ends the message), then the pre-translate walk (the hooks, newest
// first; then dialog navigation of the dialog the message is for), then
// TranslateMessage and DispatchMessage.
using MessageFilter = std::function<bool(MSG &)>;
PLATFORM_API int AddMessageFilter(MessageFilter Filter);
PLATFORM_API int AddPreTranslateHook(MessageFilter Hook);
// Removes a filter or hook by the id its Add call returned.
PLATFORM_API void RemoveMessageHook(int Id);
PLATFORM_API void PumpMessage(MSG &Message);
// For a loop that removed Message and is not the one that ends on WM_QUIT
// (a nested loop, a loop that takes some kinds of messages only): when
// Message is WM_QUIT, posts it again with its exit code and answers TRUE, and
// the loop then stops taking messages; otherwise FALSE.
PLATFORM_API bool KeepQuit(const MSG &Message);
// Removes and pumps one message, waiting for it; FALSE (and WM_QUIT posted
// again) when it was WM_QUIT.
PLATFORM_API bool PumpOneMessage();
// Pumps until the queue has nothing to do (the idle step included), without
// waiting; FALSE (and WM_QUIT posted again) when it met WM_QUIT.
PLATFORM_API bool PumpPending();
// The host's loop: pumps until WM_QUIT; returns its exit code.
PLATFORM_API int RunMessageLoop();

// The idle step: handlers (the framework's update of menus, bars and
// dialogs' controls) that run, in the order added, where a loop finds its
// queue empty and would begin to wait: GetMessage, WaitMessage, the modal
// loops (before a test's modal handler) and PumpPending. The step runs once
// a message other than a paint or a timer was pumped since it last ran.
using IdleHandler = std::function<void()>;
PLATFORM_API int AddIdleHandler(IdleHandler Handler);
PLATFORM_API void RemoveIdleHandler(int Id);

// ---- Focus, activation, capture --------------------------------------------
// WM_KILLFOCUS goes to the old window (wParam the new one) before
// WM_SETFOCUS to the new (wParam the old). A disabled window cannot take
// the focus (NULL), nor can a hidden child (one hidden itself or inside a
// hidden child): it would take keys that nothing shows. Returns the window
// that had it.
PLATFORM_API HWND SetFocus(HWND Window);
PLATFORM_API HWND GetFocus();
PLATFORM_API HWND GetActiveWindow();
PLATFORM_API HWND SetActiveWindow(HWND Window);
// The window owned by Owner (directly or through other owned windows) that
// was active last; Owner itself when none was or it is gone.
PLATFORM_API HWND GetLastActivePopup(HWND Owner);
PLATFORM_API HWND SetCapture(HWND Window);
// Sends WM_CAPTURECHANGED to the window that loses the capture.
PLATFORM_API bool ReleaseCapture();
PLATFORM_API HWND GetCapture();
// Key states as input arrives: the high bit (negative) while a key is down.
// The display back end and the test driver set them.
PLATFORM_API short GetKeyState(int VirtualKey);
PLATFORM_API void SetKeyState(int VirtualKey, bool Down);

// ---- Painting --------------------------------------------------------------
// The update region is kept as one rectangle per window (the bounding box of
// what was invalidated); invalidating a window invalidates the children it
// covers too, and parents paint before children.
PLATFORM_API bool InvalidateRect(HWND Window, const RECT *Rect, bool Erase);
PLATFORM_API bool ValidateRect(HWND Window, const RECT *Rect);
PLATFORM_API bool GetUpdateRect(HWND Window, RECT *Rect, bool Erase);
// Sends WM_PAINT at once when the window has an update region.
PLATFORM_API bool UpdateWindow(HWND Window);
// A device context clipped to the update region; sends WM_ERASEBKGND when
// the invalidation asked for it. The update region is validated.
PLATFORM_API HDC BeginPaint(HWND Window, PAINTSTRUCT *Paint);
PLATFORM_API bool EndPaint(HWND Window, const PAINTSTRUCT *Paint);
// A device context on the window's client area, drawing on the top-level
// surface at any time (clipped to the parts of ancestors it lies in).
PLATFORM_API HDC GetDC(HWND Window);
PLATFORM_API int ReleaseDC(HWND Window, HDC Dc);
// The top-level surface a window draws on, and where its client area lies
// on it.
PLATFORM_API std::shared_ptr<gdi::Surface> GetWindowSurface(HWND Window, POINT *Origin = nullptr);

// Text in a box in the device context's font and text colour, lines broken
// at CRLF, LF and a lone CR: DT_WORDBREAK also breaks at blanks to fit the
// box, DT_NOPREFIX shows '&' as it is (otherwise "&&" is "&" and a single
// '&' is dropped), DT_CENTER / DT_RIGHT / DT_VCENTER align. DT_CALCRECT
// draws nothing and sets the box's right and bottom to what the text
// needs (the widest line; the box's width when wrapping). Count -1: the
// text ends at its zero. Returns the text's height.
PLATFORM_API int DrawText(HDC Dc, const char *Text, int Count, RECT *Rect, UINT Format);

// ---- Captions and pictures of controls ---------------------------------------
// What a control shows of its own caption, laid out as the control lays it
// out when it paints: Lines as drawn (wrapped as the control wraps them,
// '&' prefixes taken, a path shortened), Needed the size they take in the
// control's font, and Box the part of the client area they must stay in
// (the face of a push button, the room beside a check box's box, the top
// of a group box's frame, a label's whole area, the field of a drop-down
// list, which measures its widest item, the one it may have to show).
// Controls that show no caption of their own (fields, lists, pictures, an
// empty text, a drop-down list without items) answer with Measured FALSE.
struct CaptionExtent {
  bool Measured = false;
  RECT Box{};
  SIZE Needed{};
  std::vector<std::string> Lines;
};
// Sent to a control with lParam a CaptionExtent * to fill; a control that
// shows a caption of its own fills it and answers 1.
constexpr UINT WM_MEASURECAPTION = 0xC180;
PLATFORM_API CaptionExtent MeasureCaption(HWND Control);
// Sent to a picture button (BS_BITMAP): it answers 1 when it holds a
// picture of its own to show (a bitmap button given its bitmap), 0 when it
// has none. The pictures of a tool bar's buttons are told by their faces
// (testing::ToolButtonsWithoutPicture).
constexpr UINT WM_HASPICTURE = 0xC181;
PLATFORM_API bool HasPicture(HWND PictureButton);

PLATFORM_API COLORREF GetSysColor(int Index);
// A stock brush of a system colour (never deleted).
PLATFORM_API HBRUSH GetSysColorBrush(int Index);
PLATFORM_API int GetSystemMetrics(int Index);
// The most milliseconds between the two presses of a double click: 500.
PLATFORM_API UINT GetDoubleClickTime();

// ---- Timers ----------------------------------------------------------------
// On the platform clock (os::NowMilliseconds). Setting an existing (window,
// id) timer replaces it. A window timer's WM_TIMER carries the procedure in
// lParam; DispatchMessage calls it instead of the window procedure.
// Window NULL makes a new id, returned.
PLATFORM_API uintptr_t SetTimer(HWND Window, uintptr_t Id, UINT Elapse, TIMERPROC Proc);
PLATFORM_API bool KillTimer(HWND Window, uintptr_t Id);

// ---- Dialogs ---------------------------------------------------------------
// Control rectangles are in dialog units, converted with the dialog font's
// base units (x * cx / 4, y * cy / 8). A template without DS_SETFONT uses
// the system font (8 x 16). A dialog opens with the focus on a shown,
// enabled control (the first Tab stop once WM_INITDIALOG is done, unless it
// put the focus elsewhere), a field's text selected whole; a hidden control
// is no Tab stop and takes no shortcut.
PLATFORM_API HWND CreateDialogIndirectParam(HINSTANCE Instance, const DialogTemplate *Template,
                                            HWND Owner, DLGPROC Proc, LPARAM Param);
// NULL when the module has no dialog of that id.
PLATFORM_API HWND CreateDialogParam(HINSTANCE Instance, int TemplateId, HWND Owner, DLGPROC Proc,
                                    LPARAM Param);
// Modal: the owner (its top-level window) is disabled while the dialog
// runs its own loop; the queued modal handler (SetModalHandler) runs once
// the dialog is up. Returns EndDialog's result; -1 when the dialog could
// not be made.
PLATFORM_API intptr_t DialogBoxIndirectParam(HINSTANCE Instance, const DialogTemplate *Template,
                                             HWND Owner, DLGPROC Proc, LPARAM Param);
PLATFORM_API intptr_t DialogBoxParam(HINSTANCE Instance, int TemplateId, HWND Owner, DLGPROC Proc,
                                     LPARAM Param);
// Ends a modal dialog's loop with Result (a modeless dialog is hidden).
PLATFORM_API bool EndDialog(HWND Dialog, intptr_t Result);
// A modal window that nobody answered: its loop met WM_QUIT (the program is
// ending, and every loop ends on the kept quit; see KeepQuit). Whatever it
// asked, it answers what changes nothing. Its loop sends it this message;
// a window that knows that answer ends itself with it (a message box: No,
// Cancel, or OK where OK is all it has); a dialog that does not handle it
// is cancelled as Escape cancels it (its own Cancel runs), and one that is
// still up after that ends with IDCANCEL.
constexpr UINT WM_ENDUNANSWERED = 0xC182;
PLATFORM_API LRESULT DefDlgProc(HWND Dialog, UINT Message, WPARAM WParam, LPARAM LParam);
// Keyboard navigation of a dialog: Tab and Shift+Tab between WS_TABSTOP
// controls, arrows within a WS_GROUP group, Enter to the default button,
// Escape to IDCANCEL, F1 to WM_COMMAND ID_HELP at the top-level window the
// dialog sits in. TRUE when the message was for the dialog (it is then
// handled: translated and dispatched if navigation did not use it).
PLATFORM_API bool IsDialogMessage(HWND Dialog, MSG *Message);
// The underlined letters of a bar of controls (a dialog bar) typed in the
// top-level window that holds it: Alt and a letter typed anywhere in that
// window, while it is enabled, that no title of its menu bar marks, acts on
// the bar's shown, enabled control marking the letter as a dialog's
// shortcut does, except that a button is clicked where the focus is. TRUE
// when a control took the key.
PLATFORM_API bool IsBarMnemonic(HWND Bar, MSG *Message);
PLATFORM_API HWND GetNextDlgTabItem(HWND Dialog, HWND Control, bool Previous);
PLATFORM_API HWND GetNextDlgGroupItem(HWND Dialog, HWND Control, bool Previous);
PLATFORM_API bool MapDialogRect(HWND Dialog, RECT *Rect);
// The system font's base units: MAKELONG(8, 16).
PLATFORM_API long GetDialogBaseUnits();

PLATFORM_API LRESULT SendDlgItemMessage(HWND Dialog, int Id, UINT Message, WPARAM WParam,
                                        LPARAM LParam);
PLATFORM_API bool SetDlgItemText(HWND Dialog, int Id, const char *Text);
PLATFORM_API UINT GetDlgItemText(HWND Dialog, int Id, char *Buffer, int MaxCount);
PLATFORM_API bool SetDlgItemInt(HWND Dialog, int Id, UINT Value, bool Signed);
// *Translated is FALSE for text that is not a number in range.
PLATFORM_API UINT GetDlgItemInt(HWND Dialog, int Id, bool *Translated, bool Signed);
PLATFORM_API bool CheckDlgButton(HWND Dialog, int Id, UINT Check);
PLATFORM_API UINT IsDlgButtonChecked(HWND Dialog, int Id);
// Checks Check and unchecks the others of First..Last.
PLATFORM_API bool CheckRadioButton(HWND Dialog, int First, int Last, int Check);

// The parts of a combo box; hwndList is its drop-down list while it is
// dropped, else NULL.
struct COMBOBOXINFO {
  HWND hwndCombo;
  HWND hwndItem;
  HWND hwndList;
};
PLATFORM_API bool GetComboBoxInfo(HWND Combo, COMBOBOXINFO *Info);

// ---- Message boxes ---------------------------------------------------------
// A modal box built from the standard controls: the text, the buttons of
// Type (the MB_DEFBUTTONn one default). With a handler installed, the
// handler answers instead and no box is made.
using MessageBoxHandler = std::function<int(HWND Owner, const std::string &Text,
                                            const std::string &Caption, unsigned Type)>;
// Returns the old handler; an empty one shows real boxes again.
PLATFORM_API MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler Handler);
PLATFORM_API int MessageBox(HWND Owner, const char *Text, const char *Caption, unsigned Type);

// ---- Run modes -------------------------------------------------------------
// Chosen once per process. Batch: no dialogs or screen drawing. Headless:
// everything as on a screen, windows paint into memory. Display: the
// windows are shown on the X display (platform/display).
enum class RunMode { Batch, Headless, Display };
// Chooses the mode for an interactive start: PLATFORM_DISPLAY=headless
// gives Headless; otherwise the X display of $DISPLAY gives Display. FALSE
// with *Error set (a message for the user) when there is neither.
PLATFORM_API bool ChooseInteractiveRunMode(std::string *Error);
// The interactive start of a program: ChooseInteractiveRunMode, and when it
// fails "<Program>: <message>" on standard error and FALSE (the program
// then ends with a non-zero status).
PLATFORM_API bool StartInteractive(const char *Program);
PLATFORM_API void SetRunMode(RunMode Mode);
PLATFORM_API RunMode GetRunMode();

// A loop that finds nothing to do (no message, no due timer, no pending
// modal handler) stalls. A stall handler (tests install one that fails the
// test) is told the caption of the top window; without one the caption goes
// to standard error. Then a modal loop ends its window: without a handler by
// pressing its default button first (EndDialog(IDCANCEL) if it stalls
// again), with one by EndDialog(IDCANCEL); GetMessage outside modal loops
// answers as for WM_QUIT.
using StallHandler = std::function<void(const std::string &Caption)>;
PLATFORM_API StallHandler SetStallHandler(StallHandler Handler);

// Handlers that run, first in first out, when a modal window's loop has
// come up and finds its queue empty: each runs once with the modal window.
using ModalHandler = std::function<void(HWND Modal)>;
PLATFORM_API void PushModalHandler(ModalHandler Handler);
PLATFORM_API size_t PendingModalHandlers();
PLATFORM_API void ClearModalHandlers();
// The innermost modal window, or NULL.
PLATFORM_API HWND GetModalWindow();
// The shown, enabled top-level windows that Owner owns, directly or through
// others (modeless dialogs, palettes; pop-ups without a caption are none of
// them), in the order they were made: where F6 goes past a frame's panes.
PLATFORM_API std::vector<HWND> OwnedWindowsOf(HWND Owner);

// Destroys every window, clears the queue, timers, hooks, handlers and
// focus; for tests.
PLATFORM_API void ResetWindowSystem();

} // namespace win
