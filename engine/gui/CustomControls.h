// The engine's custom controls, attached to the controls of a dialog's
// template by its SubclassControls: edit fields that commit when left
// (1075), a combo box whose edit field does the same, a multi-line owner
// drawn push button, a push button that opens a popup menu (1055 before it
// opens), a box of bitmap buttons laid out from a string resource, a scroll
// bar that shows its value in a buddy control and a spinner with
// auto-repeat (1045 up, 1046 down).
#pragma once

#include "engine/ZynTypes.h"
#include "engine/gui/WorkArea.h"
#include "platform/win/Win.h"

#include <string>
#include <vector>

constexpr win::UINT ComboSelectionMessage = 1035; // WM_USER + 11
constexpr win::UINT SpinnerUpMessage = 1045;      // WM_USER + 21
constexpr win::UINT SpinnerDownMessage = 1046;    // WM_USER + 22
constexpr win::UINT MenuButtonOpenMessage = 1055; // WM_USER + 31
constexpr win::UINT EditCommitRequest = 1075;     // WM_USER + 51
constexpr int ComboEditId = 1001;

// A window whose messages go to this object first; the object restores the
// window's procedure when it is destroyed or the window goes.
class CQZWindow {
public:
  CQZWindow() = default;
  virtual ~CQZWindow();
  CQZWindow(const CQZWindow &) = delete;
  CQZWindow &operator=(const CQZWindow &) = delete;

  // FALSE when the window does not exist or is already attached.
  Boolean_t Subclass(win::HWND Window);
  Boolean_t SubclassDlgItem(int Id, win::HWND Parent);
  void Unsubclass();
  static CQZWindow *FromHandle(win::HWND Window);
  win::HWND GetSafeHwnd() const { return m_hWnd; }
  int GetDlgCtrlID() const { return win::GetDlgCtrlID(m_hWnd); }

  win::HWND m_hWnd;

protected:
  virtual win::LRESULT WindowProc(win::UINT Message, win::WPARAM WParam, win::LPARAM LParam);
  // The window's own procedure.
  win::LRESULT Default(win::UINT Message, win::WPARAM WParam, win::LPARAM LParam);

private:
  static win::LRESULT SubclassProc(win::HWND Window, win::UINT Message, win::WPARAM WParam,
                                   win::LPARAM LParam);
  win::WNDPROC m_oldProc = nullptr;
};

// A text field the focus has left shows the start of its text; its caret
// and selection stay where the user left them, for the next insertion.
void ShowFieldStart(win::HWND Field);

// TRUE when the user changed the text of a field (an edit control, or the
// edit field of a combo box) since the engine last put a text into it.
// Other controls count as changed.
Boolean_t FieldChangedByUser(win::HWND Field);

class CQZEdit : public CQZWindow {
protected:
  win::LRESULT WindowProc(win::UINT Message, win::WPARAM WParam, win::LPARAM LParam) override;
};

class CQZCombo;

class CQZComboEdit : public CQZEdit {
public:
  CQZCombo *m_owner = nullptr;
  int32_t m_reserved = 0;

protected:
  win::LRESULT WindowProc(win::UINT Message, win::WPARAM WParam, win::LPARAM LParam) override;
};

class CQZCombo : public CQZWindow {
public:
  ~CQZCombo() override;
  // The combo and its edit field (id 1001); FALSE when the combo has none.
  Boolean_t SubclassDlgItem(int Id, win::HWND Parent);
  CQZComboEdit m_edit;
};

// Appends the items of the first popup of menu resource MenuId (at most 31
// characters each) to a combo box. FALSE without the menu or its popup.
Boolean_t FillComboFromMenuResource(win::HWND Combo, int MenuId);

// What DrawItem draws: the owner-draw states of the button.
struct ButtonDrawState_s {
  Boolean_t Selected = false;
  Boolean_t Disabled = false;
  Boolean_t Focused = false;
};

class CQZMultilineButton : public CQZWindow {
public:
  // The caption's lines: a backslash ends a line; at most 48 characters.
  static std::vector<std::string> CaptionLines(const std::string &Caption);
  void DrawItem(win::HDC Dc, const ButtonDrawState_s &State);
  // The caption's lines and the room they take in the button's font; they
  // must stay inside the frame and bevels (win::WM_MEASURECAPTION).
  Boolean_t MeasureCaption(win::CaptionExtent *Extent) const;

protected:
  win::LRESULT WindowProc(win::UINT Message, win::WPARAM WParam, win::LPARAM LParam) override;
};

// A click, or Space, Enter, Alt+Down or F4 while it has the focus, opens the
// first popup of its menu; the chosen item goes to the parent as WM_COMMAND.
class CQZMenuButton : public CQZMultilineButton {
public:
  ~CQZMenuButton() override;
  Boolean_t SubclassDlgItem(int Id, win::HWND Parent, int MenuId);
  void TrackMenu();
  win::HMENU m_menu;

protected:
  win::LRESULT WindowProc(win::UINT Message, win::WPARAM WParam, win::LPARAM LParam) override;
};

class CQZBMButtonBox : public CQZWindow {
public:
  Boolean_t Setup(int Id, win::HWND Parent, const int *CommandIds, int32_t Count, Boolean_t Toggle);
  virtual int HitTest(win::POINT Point) const;
  int GetPressedButton() const;
  void CheckButton(int Index, Boolean_t Exclusive);
  void EnableButton(int Index, Boolean_t Enable);
  int32_t ButtonCount() const { return m_count; }
  int CommandId(int Index) const;

  const int *m_ids = nullptr;
  int32_t m_count = 0;
  int32_t m_toggle = 0;
};

class CQZValueScrollBar : public CQZWindow {
public:
  Boolean_t SubclassDlgItem(int Id, win::HWND Parent, int BuddyId);
  void SetRange(int32_t Minimum, int32_t Maximum, Boolean_t Redraw);
  int32_t SetPosition(int32_t Position, Boolean_t Redraw);
  int32_t GetPosition() const { return m_position; }
  // TRUE only for SB_ENDSCROLL, when the dialog commits the value.
  Boolean_t OnScroll(win::UINT Code, int32_t ThumbPosition);
  void ShowValue();
  // The buddy's text for a position.
  static std::string FormatValue(int32_t Position, int32_t Decimals);

  int32_t m_buddyId = 0;
  int32_t m_min = 0;
  int32_t m_max = 100;
  int32_t m_position = 50;
  int32_t m_lineStep = 1;
  int32_t m_pageStep = 10;
  int32_t m_decimals = 0;

protected:
  win::LRESULT WindowProc(win::UINT Message, win::WPARAM WParam, win::LPARAM LParam) override;

private:
  win::HWND Buddy() const;
};

// A dialog's drawing surface, of the window class "CQZDrawArea"
// (RegisterDrawAreaClass, WorkArea.h): mouse input goes to the callback it
// was made with, as the work area's does (Alt always FALSE). Without a
// callback it reports no mouse input. With a key callback it takes the
// arrows while it has the focus (the template makes it a Tab stop): each
// key pressed goes to the callback, which answers TRUE when it took it;
// and it is painted again when it gains or loses the focus, so that its
// drawing can show the focus.
using DrawAreaMouseCallback_pf = void (*)(int32_t X, int32_t Y, int32_t Button, int32_t Event,
                                          Boolean_t Shift, Boolean_t Alt, Boolean_t Ctrl);
using DrawAreaKeyCallback_pf = Boolean_t (*)(uint32_t VirtualKey, Boolean_t Shift, Boolean_t Ctrl);

class CQZDrawArea : public CQZWindow {
public:
  explicit CQZDrawArea(DrawAreaMouseCallback_pf Callback = nullptr,
                       DrawAreaKeyCallback_pf Keys = nullptr);

protected:
  win::LRESULT WindowProc(win::UINT Message, win::WPARAM WParam, win::LPARAM LParam) override;

private:
  DrawAreaMouseCallback_pf m_callback;
  DrawAreaKeyCallback_pf m_keys;
  MouseInput m_mouse;
};

// Registers the window class "CQZSpinner" (once).
Boolean_t RegisterSpinnerWindowClass();

// A spinner steps the field beside it (its buddy): a click on its upper or
// lower half, or Up or Down typed in the field, as the keyboard's way to it.
class CQZSpinner : public CQZWindow {
public:
  ~CQZSpinner() override;
  Boolean_t SubclassDlgItem(int Id, win::HWND Parent, int BuddyId);
  // One step up (Up TRUE) or down, as a click on that half makes.
  void StepByKey(Boolean_t Up) { Step(Up ? 1 : -1); }

  int32_t m_buddyId = 0;
  int32_t m_pressed = 0; // +1 upper half, -1 lower, 0 none
  uintptr_t m_timer = 0;
  int32_t m_interval = 0;

protected:
  win::LRESULT WindowProc(win::UINT Message, win::WPARAM WParam, win::LPARAM LParam) override;

private:
  int HalfAt(win::POINT Point) const;
  void InvertHalf(int Half);
  void Step(int Half);
  void Stop();
  void Paint();
  win::POINT m_cursor{};
};
