// Built dialogs: the object and its size, launching and dismissing, the
// window procedure that turns control notifications into add-on
// callbacks, the keyboard hook (Enter and F1) and the modal state.
//
// A dialog is created (no window) -> launched (window up) -> dismissed
// (window gone, dismissed flag set) -> launched again, any number of
// times. "Modal" is not a loop: the engine's modal-state announcements
// (13 up, 14 down) disable the engine's windows and, through
// GuiStateChangeCallback, the other built dialogs.
#include "addons/panelo/Panelo.h"
#include "engine/addonapi/ZynAddOn.h"
#include "platform/gdi/Gdi.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace panelo {

namespace {
namespace dialog {

// Takes the place of a callback the add-on left out, so the call sites can call it without testing
// for null.
void Nothing() {}

// The dialog a window belongs to while it is up.
std::map<uint32_t, PNDialog *> &WindowDialogs() {
  // Allocated once and not freed, so the map still exists if a window message arrives while static
  // objects are destroyed at exit.
  static auto *map = new std::map<uint32_t, PNDialog *>;
  return *map;
}

// The owner of a dialog made without a parent of its own: the window at the
// root of the active window's owner chain, which is the engine's main
// window while it or any window it owns is active. Owned, a dialog stays
// above the main window when the main window is clicked.
win::HWND DefaultOwner() {
  win::HWND owner = win::GetActiveWindow();
  // Without an active window the empty handle goes on to CreateDialogParam, and the dialog is made
  // unowned.
  if (!owner)
    return owner;
  owner = win::GetAncestorTopLevel(owner);
  while (win::HWND next = win::GetWindow(owner, win::GW_OWNER))
    owner = next;
  return owner;
}

// Gives null for a window that is not in the map, as for messages sent before WM_INITDIALOG has
// entered it.
PNDialog *DialogOfWindow(win::HWND W) {
  auto found = WindowDialogs().find(W.Id);
  return found == WindowDialogs().end() ? nullptr : found->second;
}

// Finds the PNDialog behind a window and hands it the message. The pointer PNDialogLaunch gives to
// CreateDialogParam arrives as the LParam of WM_INITDIALOG and is stored under the window's id,
// where later messages find it.
intptr_t DialogProc(win::HWND W, win::UINT Message, win::WPARAM WParam, win::LPARAM LParam) {
  ModuleScope scope;
  if (Message == win::WM_INITDIALOG) {
    auto *d = reinterpret_cast<PNDialog *>(LParam);
    WindowDialogs()[W.Id] = d;
    d->PNDialogOnInitDialog(W);
    // Zero tells the dialog manager not to set the default keyboard focus itself.
    return 0;
  }
  PNDialog *d = DialogOfWindow(W);
  if (!d)
    return 0;
  // This is the last message a window gets, so the entry stays in place for whatever else
  // DestroyWindow sends.
  if (Message == win::WM_NCDESTROY) {
    WindowDialogs().erase(W.Id);
    return 0;
  }
  return d->PNDialogWindowProc(Message, WParam, LParam);
}

gdi::HFONT MakeFont(const char *Face, int PointSize) {
  gdi::LOGFONT font;
  gdi::HDC dc = gdi::CreateCompatibleDC(gdi::HDC());
  // Points to pixels, rounded by adding half of 72: 8 points at 96 dpi give (768 + 36) / 72 = 11.
  // The minus sign asks for a character height instead of a cell height.
  font.lfHeight = -(PointSize * gdi::GetDeviceCaps(dc, gdi::LOGPIXELSY) + 36) / 72;
  gdi::DeleteDC(dc);
  font.lfWeight = gdi::FW_NORMAL;
  std::strncpy(font.lfFaceName, Face, sizeof font.lfFaceName - 1);
  return gdi::CreateFontIndirect(&font);
}

} // namespace dialog
} // namespace

PNDialog::PNDialog(int32_t Parent, int32_t Width, int32_t Height, const std::string &DialogTitle,
                   const DialogCallbacks &Callbacks)
    : Title(DialogTitle) {
  const int32_t w = std::max(Width, 0), h = std::max(Height, 0);
  ParentDialog = GUIValidateDialogId(Parent, nullptr);
  // A null Cancel is the mark of a modeless dialog. The one OkOrClose callback then becomes
  // CloseCallback, and the OK and Cancel slots get Nothing.
  Modeless = Callbacks.Cancel == nullptr;
  GuiCallback_pf given = Callbacks.OkOrClose ? Callbacks.OkOrClose : dialog::Nothing;
  OkCallback = Modeless ? dialog::Nothing : given;
  CloseCallback = Modeless ? given : dialog::Nothing;
  CancelCallback = Modeless ? dialog::Nothing : Callbacks.Cancel;
  InitCallback = Callbacks.Init ? Callbacks.Init : dialog::Nothing;
  HelpCallback = Callbacks.Help ? Callbacks.Help : dialog::Nothing;
  // Button width a is 29 percent of the dialog, at most 80; d is the gap in a row of three buttons
  // and e in a row of two. With w = 400, a = 80, d = 40 and e = 80: three buttons start at 40, 160
  // and 280, two at 80 and 240.
  const int32_t a = std::min(w * 29 / 100, 80);
  const int32_t d = (w - 3 * a) / 4, e = (w - 2 * a) / 3;
  const int32_t top = h + 12, bottom = h + 37;
  ButtonRect[0] = {d, top, d + a, bottom};
  ButtonRect[1] = {2 * d + a, top, 2 * d + 2 * a, bottom};
  ButtonRect[2] = {e, top, e + a, bottom};
  ButtonRect[3] = {3 * d + 2 * a, top, 3 * d + 3 * a, bottom};
  ButtonRect[4] = {2 * e + a, top, 2 * e + 2 * a, bottom};
  ClientRect = {0, 0, w, h};
  WindowWidth = w + 2 * win::GetSystemMetrics(win::SM_CXDLGFRAME);
  // The extra 50 pixels make room for the button row, which ends 37 below the caller's own area.
  WindowHeight =
      h + win::GetSystemMetrics(win::SM_CYBORDER) + win::GetSystemMetrics(win::SM_CYCAPTION) + 50;
  WindowRect = {0, 0, WindowWidth, WindowHeight};
}

PNDialog::~PNDialog() {
  // Control windows are forgotten and the dialog window destroyed before Controls is cleared,
  // because DestroyWindow sends messages that DialogProc still routes to this object.
  for (auto &control : Controls)
    ForgetControlWindow(control->Window);
  if (IsUp())
    win::DestroyWindow(Window);
  Controls.clear();
  if (ArialFont)
    gdi::DeleteObject(ArialFont);
  if (FixedsysFont)
    gdi::DeleteObject(FixedsysFont);
}

PNCtrl *PNDialog::ControlById(int WindowsId) const {
  // A control's window id is FirstControlId plus its index in Controls, so reordering or removing
  // entries would send notifications to the wrong control.
  const int index = WindowsId - FirstControlId;
  if (index < 0 || index >= int(Controls.size()))
    return nullptr;
  return Controls[size_t(index)].get();
}

gdi::HFONT PNDialog::FontFor(const PNCtrl &Control) const {
  // The kind is tested first because the cast to PNBaseText holds only for a text. A read-only
  // text gets the fixed-width font, and Arial if that font was not made.
  const bool fixed =
      Control.ClassKind == Kind::Text && static_cast<const PNBaseText &>(Control).ReadOnly();
  return fixed && FixedsysFont ? FixedsysFont : ArialFont;
}

void PNDialog::PNDialogLaunch() {
  // Modeless dialogs are disabled when state 13 is announced. One launched after that would miss
  // the announcement and stay enabled beside the modal dialog.
  if (Modeless && !ModalUp().empty())
    AssertionFailure("app.m_listModalUp.IsEmpty()",
                     "PANELO Error: Cannot launch a modeless dialog from a modal dialog",
                     "GUI_DialogLaunch");
  // The call sends WM_INITDIALOG before it returns. PNDialogOnInitDialog stores the handle, so the
  // result is not needed here.
  win::CreateDialogParam(ResourceModule(), DialogTemplateId, dialog::DefaultOwner(),
                         dialog::DialogProc, reinterpret_cast<win::LPARAM>(this));
}

void PNDialog::AddStandardControls() {
  // One set per dialog, numbered after the controls that exist at the
  // first launch; later launches give the same buttons windows again.
  if (StandardControlsMade)
    return;
  StandardControlsMade = true;
  // Controls the add-on appends after the first launch come behind the standard ones, so the index
  // of OK or Close has to be remembered.
  FirstStandardControl = Controls.size();
  auto box = [](const win::RECT &R) {
    return Box{R.left, R.top, R.right - R.left, R.bottom - R.top};
  };
  auto add = [&](const win::RECT &R, const char *Text, GuiCallback_pf Callback) {
    auto button = std::make_unique<PNButton>(*this, box(R), Text, Callback);
    button->Id = RegisterObject(Kind::Button, button.get());
    Controls.push_back(std::move(button));
  };
  if (Modeless) {
    add(ButtonRect[2], "Close", CloseCallback);
    add(ButtonRect[4], "Help", HelpCallback);
  } else {
    add(ButtonRect[0], "OK", OkCallback);
    add(ButtonRect[1], "Cancel", CancelCallback);
    add(ButtonRect[3], "Help", HelpCallback);
  }
  auto outline = std::make_unique<PNFrame>(*this, box(ClientRect), "");
  outline->Id = RegisterObject(Kind::Frame, outline.get());
  Controls.push_back(std::move(outline));
}

void PNDialog::PNDialogOnInitDialog(win::HWND W) {
  Window = W;
  AddStandardControls();
  if (!Modeless) {
    EngineLock lock;
    // The announcement comes before this dialog joins ModalUp: GuiStateChangeCallback disables the
    // dialogs in that list, and this one must stay enabled. With A up and B launching, A is
    // disabled and B then goes to the front.
    ZynUtilStateChanged(13, 0);
    ModalUp().push_front(this);
  }
  const Settings &s = Module();
  // Dismissal deletes the Arial font, so it is made again at each launch with the point size then
  // in force. The Fixedsys font is kept until the destructor.
  if (!ArialFont)
    ArialFont = dialog::MakeFont("Arial", s.DialogFontPointSize);
  if (!FixedsysFont)
    FixedsysFont = dialog::MakeFont("Fixedsys", s.DialogFontPointSize);
  // The first launch centres the window on the screen: 400 wide on 1920 gives x = 760. Later
  // launches use the rectangle saved by PNDialogOnDismiss, so the dialog returns to where the user
  // left it.
  if (CenterOnce) {
    CenterOnce = false;
    const int sw = win::GetSystemMetrics(win::SM_CXSCREEN);
    const int sh = win::GetSystemMetrics(win::SM_CYSCREEN);
    const int x = (sw - WindowWidth) / 2, y = (sh - WindowHeight) / 2;
    WindowRect = {x, y, x + WindowWidth, y + WindowHeight};
  }
  win::MoveWindow(W, WindowRect.left, WindowRect.top, WindowRect.right - WindowRect.left,
                  WindowRect.bottom - WindowRect.top, true);
  win::SetWindowText(W, Title.c_str());
  CreateControlWindows();
  // The first standard button (OK or Close) is the default one.
  if (PNCtrl *first = Controls[FirstStandardControl].get(); first->HasWindow())
    win::SendMessage(W, win::DM_SETDEFID, win::WPARAM(first->WindowsId), 0);
}

void PNDialog::CreateControlWindows() {
  for (size_t i = 0; i < Controls.size(); ++i) {
    PNCtrl &control = *Controls[i];
    // Labels have no window of their own; PNDialogOnPaint draws them.
    if (control.ClassKind == Kind::Label)
      continue;
    // WS_GROUP on the control after a run of radio buttons ends their group, so arrow keys and
    // automatic unchecking stop there. It is set now because the next pass creates that control
    // with this style.
    if (control.ClassKind == Kind::RadioBox && i + 1 < Controls.size() &&
        Controls[i + 1]->ClassKind != Kind::RadioBox)
      Controls[i + 1]->Style |= win::WS_GROUP;
    if (KindIsA(control.ClassKind, Kind::Frame))
      control.Style &= ~win::WS_TABSTOP;
    if (!control.CreateControl())
      continue;
    win::SendMessage(control.Window, win::WM_SETFONT, win::WPARAM(FontFor(control).Id), 0);
  }
  // Selecting a toggle waits until the loop above has given the whole group its windows. Selection
  // counts from 0 and SelectToggle from 1, so a stored 2 selects toggle 3; a negative value means
  // no stored choice.
  for (auto &control : Controls)
    if (control->ClassKind == Kind::RadioBox) {
      auto &toggle = static_cast<PNRadio_Box &>(*control);
      if (toggle.LastToggle && toggle.Selection >= 0)
        toggle.SelectToggle(toggle.Selection + 1);
    }
  // Applies the sensitivity stored in each control, including changes made while the dialog was
  // down.
  for (auto &control : Controls)
    if (control->HasWindow())
      win::EnableWindow(control->Window, control->Sensitive);
}

void PNDialog::PNDialogOnDismiss() {
  if (!Modeless) {
    EngineLock lock;
    // This dialog's own entry: dialogs may be dismissed out of order.
    ModalUp().remove(this);
    // Sent after the removal, so the callback enables the modal dialog beneath and not this one.
    // It also precedes DestroyWindow: Windows cannot hand activation to an owner that is still
    // disabled.
    ZynUtilStateChanged(14, 0);
  }
  win::GetWindowRect(Window, &WindowRect);
  win::HWND w = Window;
  // Window is cleared before DestroyWindow, so code run by the messages it sends finds the dialog
  // already down.
  Window = win::HWND();
  for (auto &control : Controls) {
    ForgetControlWindow(control->Window);
    control->DropWindows();
  }
  win::DestroyWindow(w);
  if (ArialFont)
    gdi::DeleteObject(ArialFont);
  ArialFont = gdi::HFONT();
}

// Runs the add-on's callback and nothing more; the window stays up unless that callback dismisses
// the dialog.
void PNDialog::PNDialogOnCancel() {
  (Modeless ? CloseCallback : CancelCallback)();
}

void PNDialog::Enable(bool On) {
  if (IsUp())
    win::EnableWindow(Window, On);
}

void PNDialog::PNDialogOnPaint() {
  win::PAINTSTRUCT paint;
  gdi::HDC dc = win::BeginPaint(Window, &paint);
  {
    EngineLock lock;
    gdi::SetBkMode(dc, gdi::TRANSPARENT);
    gdi::HGDIOBJ old = gdi::SelectObject(dc, ArialFont);
    for (const auto &control : Controls) {
      if (control->ClassKind != Kind::Label)
        continue;
      const auto &label = static_cast<const PNLabel &>(*control);
      gdi::SetTextColor(
          dc, win::GetSysColor(label.Sensitive ? win::COLOR_BTNTEXT : win::COLOR_GRAYTEXT));
      win::RECT r{label.X, label.Top, label.X, label.Top};
      // The first call draws nothing: DT_CALCRECT grows the empty rectangle to the size of the
      // text, and the second call draws into it. DT_NOPREFIX shows an ampersand as itself.
      win::DrawText(dc, label.Text.c_str(), -1, &r, win::DT_CALCRECT | win::DT_NOPREFIX);
      win::DrawText(dc, label.Text.c_str(), -1, &r, win::DT_WORDBREAK | win::DT_NOPREFIX);
    }
    // The old font goes back before EndPaint, so ArialFont is not left selected in a device
    // context when it is deleted.
    gdi::SelectObject(dc, old);
  }
  win::EndPaint(Window, &paint);
}

intptr_t PNDialog::OnHorizontalScroll(win::WPARAM WParam, win::LPARAM LParam) {
  // For a scroll bar control LParam holds its window handle, which is matched against the scales
  // of this dialog.
  const win::HWND source = win::HWND(uint32_t(LParam));
  for (auto &control : Controls)
    if (control->ClassKind == Kind::Scale && control->Window == source) {
      static_cast<PNScale &>(*control).OnScroll(win::LOWORD(WParam));
      return 1;
    }
  return 0;
}

intptr_t PNDialog::OnCommand(win::WPARAM WParam, win::LPARAM) {
  const int code = win::HIWORD(WParam);
  // Tested before the control lookup because the dialog manager sends IDCANCEL for the Escape key.
  if (win::LOWORD(WParam) == win::IDCANCEL) {
    PNDialogOnCancel();
    return 1;
  }
  PNCtrl *control = ControlById(win::LOWORD(WParam));
  if (!control)
    return 0;
  if (code == win::BN_CLICKED) {
    switch (control->ClassKind) {
    case Kind::Button:
      // The callback may dismiss the dialog, so nothing here touches the control after it.
      static_cast<PNButton &>(*control).Callback();
      return 1;
    case Kind::RadioBox: {
      auto &toggle = static_cast<PNRadio_Box &>(*control);
      // A radio button reports when it is the checked one, passing its number in the group. The
      // pointer is to a local and is good during the call only.
      if (win::SendMessage(toggle.Window, win::BM_GETCHECK, 0, 0) == win::BST_CHECKED) {
        const int32_t number = toggle.ToggleNumber;
        toggle.Callback(&number);
      }
      return 0;
    }
    case Kind::Toggle: {
      auto &toggle = static_cast<PNToggle &>(*control);
      const int32_t state =
          win::SendMessage(toggle.Window, win::BM_GETCHECK, 0, 0) == win::BST_CHECKED ? 1 : 0;
      toggle.Callback(&state);
      return 0;
    }
    default:
      return 0;
    }
  }
  if (code != 1) // CBN_SELCHANGE, LBN_SELCHANGE
    return 0;
  if (control->ClassKind == Kind::OptionMenu) {
    auto &menu = static_cast<PNOption_Menu &>(*control);
    // CB_GETCURSEL counts from 0 and the add-on from 1. With no selection it gives -1, which is
    // reported as 0.
    const int32_t number = int32_t(win::SendMessage(menu.Window, win::CB_GETCURSEL, 0, 0)) + 1;
    menu.Callback(&number);
    return 1;
  }
  if (KindIsA(control->ClassKind, Kind::List)) {
    auto &list = static_cast<PNList &>(*control);
    const std::vector<int32_t> selected = list.GetSelectedItems();
    list.Callback(selected.data());
    return 1;
  }
  return 0;
}

intptr_t PNDialog::PNDialogWindowProc(win::UINT Message, win::WPARAM WParam, win::LPARAM LParam) {
  const Settings &s = Module();
  switch (Message) {
  case win::WM_SYSCOMMAND:
    // Windows uses the low four bits of this parameter itself, so they are masked off before
    // comparing: 0xF063 becomes 0xF060, SC_CLOSE.
    if ((WParam & 0xFFF0) != win::SC_CLOSE)
      return 0;
    PNDialogOnCancel();
    return 1;
  case win::WM_PAINT:
    PNDialogOnPaint();
    return 1;
  case win::WM_HSCROLL:
    return OnHorizontalScroll(WParam, LParam);
  case win::WM_COMMAND:
    return OnCommand(WParam, LParam);
  default:
    break;
  }
  // CommitMessage is a run-time value from the module settings, so it cannot be a case label
  // above.
  if (Message == s.CommitMessage && s.SuppressCommitRef && !*s.SuppressCommitRef) {
    PNCtrl *control = ControlById(win::LOWORD(WParam));
    if (!control || !(control->ClassKind == Kind::Text || control->ClassKind == Kind::TextField))
      return 0;
    const intptr_t result = static_cast<PNBaseText &>(*control).Commit();
    // IsUp is asked after Commit in case the commit took the dialog down. The return value of a
    // dialog procedure says only that the message was handled; the result itself travels in
    // DWLP_MSGRESULT.
    if (IsUp())
      win::SetWindowLongPtr(Window, win::DWLP_MSGRESULT, result);
    return 1;
  }
  return 0;
}

void GuiStateChangeCallback(int32_t StateChange, intptr_t) {
  ModuleScope scope;
  Settings &s = Module();
  if (StateChange == 13) {
    for (PNDialog *d : ModalUp())
      d->Enable(false);
    // Counts nested modal states, the engine's own included. For 13, 13, 14, 14 the count goes 1,
    // 2, 1, 0, and modeless dialogs come back at the last 14.
    if (++s.ModalNesting > 0)
      for (auto &d : DialogTable())
        if (d->Modeless)
          d->Enable(false);
    return;
  }
  if (StateChange != 14)
    return;
  // Only the front dialog, the latest launched one still up, is enabled; those beneath it wait for
  // their turn.
  if (!ModalUp().empty())
    ModalUp().front()->Enable(true);
  if (--s.ModalNesting <= 0) {
    // A 14 without a matching 13 would leave the count negative, and the next 13 would then fail
    // to disable the modeless dialogs.
    s.ModalNesting = 0;
    for (auto &d : DialogTable())
      if (d->Modeless)
        d->Enable(true);
  }
}

bool GuiPreTranslate(win::MSG &Message) {
  if (Message.message == win::WM_KEYDOWN &&
      (Message.wParam == win::VK_F1 || Message.wParam == win::VK_RETURN)) {
    // Keys for windows that are not controls of a built dialog are left to the engine.
    if (PNCtrl *control = ControlOfWindow(Message.hwnd)) {
      PNDialog &d = *control->Dialog;
      if (Message.wParam == win::VK_F1) {
        d.HelpCallback();
        return true;
      }
      // Enter in a multi-line text is the text's own.
      if (control->ClassKind != Kind::Text) {
        (d.Modeless ? d.CloseCallback : d.OkCallback)();
        return true;
      }
    }
  }
  // The platform's pre-translate walk does the dialogs' keyboard
  // navigation after the hooks.
  return false;
}

} // namespace panelo
