// The control classes: the base with sensitivity and visibility, labels,
// buttons, toggles, radio boxes, frames and separators, option menus,
// lists, scales and the two text controls with the edit commit. Each
// object keeps what the interface set; while the dialog is up its window
// holds what the user changes.
#include "addons/panelo/Panelo.h"
#include "engine/addonapi/ZynAddOn.h"
#include "platform/win/CommonControls.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace panelo {

namespace {
namespace controls {

// Default callbacks for controls created without one. The constructors swap a null pointer for
// these, so later code can call the stored callback without testing it.
void NoClick() {}
void NoValue(const int32_t *) {}
void NoList(const int32_t *) {}
// The default for text controls. Commit reads a nonzero result as acceptance, so an edit without a
// callback of its own takes whatever is typed.
int32_t AcceptAll(const char *) {
  return 1;
}

// The edit windows of text controls and the procedure they replaced.
std::map<uint32_t, win::WNDPROC> &EditProcs() {
  // The map is allocated once and never freed, so a window message that arrives during program
  // exit still finds it alive. ControlWindows does the same.
  static auto *map = new std::map<uint32_t, win::WNDPROC>;
  return *map;
}

// The commit side of a text control's edit: the engine learns which field
// is being edited, and leaving it posts the commit to the dialog.
win::LRESULT PNCommitEdit(win::HWND W, win::UINT Message, win::WPARAM WParam, win::LPARAM LParam) {
  auto found = EditProcs().find(W.Id);
  // An edit that has no entry, because it is not recorded yet or its entry went with WM_NCDESTROY,
  // falls back to the default handling.
  if (found == EditProcs().end())
    return win::DefWindowProc(W, Message, WParam, LParam);
  // Copied out of the map because the entry may be erased below while the replaced procedure still
  // has to be called.
  const win::WNDPROC base = found->second;
  const Settings &s = Module();
  if (Message == win::WM_SETFOCUS && s.ActiveEditWindowRef)
    *s.ActiveEditWindowRef = W;
  // This is the last message a window gets, so the entry goes now. Left in place, it would apply
  // to a later window given the same Id.
  if (Message == win::WM_NCDESTROY) {
    EditProcs().erase(found);
    return win::CallWindowProc(base, W, Message, WParam, LParam);
  }
  // The edit handles the message itself first, so on WM_KILLFOCUS its own focus handling is
  // finished before the commit is posted.
  const win::LRESULT result = win::CallWindowProc(base, W, Message, WParam, LParam);
  if (Message == win::WM_KILLFOCUS) {
    // The commit is posted, not sent, so it runs after the focus change has completed. Commit
    // raises the suppress flag while it works, which keeps a focus loss caused by the add-on's
    // callback from queueing a second commit. A hidden edit posts nothing.
    if (s.SuppressCommitRef && !*s.SuppressCommitRef && win::IsWindowVisible(W))
      win::PostMessage(win::GetParent(W), s.CommitMessage, win::WPARAM(win::GetDlgCtrlID(W)), 0);
    if (s.ActiveEditWindowRef)
      *s.ActiveEditWindowRef = win::HWND();
  }
  return result;
}

// Control windows to their controls, for the keyboard hook.
std::map<uint32_t, PNCtrl *> &ControlWindows() {
  static auto *map = new std::map<uint32_t, PNCtrl *>;
  return *map;
}

// Gives WS_VISIBLE or no bit at all, so the result can be or-ed into a style.
win::DWORD ShownBit(bool On) {
  return On ? win::WS_VISIBLE : 0;
}

} // namespace controls
} // namespace

// ---- Base ------------------------------------------------------------------
PNCtrl::PNCtrl(PNDialog &Parent, Kind K, win::DWORD ExtraStyle)
    : ClassKind(K), WindowsId(Parent.PNDialogNextControlIndex()),
      Style(win::WS_CHILD | win::WS_VISIBLE | win::WS_TABSTOP | ExtraStyle), Dialog(&Parent) {}

PNCtrl::~PNCtrl() = default;

// Creates a child of the dialog's window, which must therefore exist already. R holds edges, so
// width and height are differences: left 10 and right 110 give a width of 100.
win::HWND PNCtrl::MakeWindow(const char *Class, const std::string &Text, win::DWORD StyleBits,
                             win::DWORD ExStyleBits, const win::RECT &R, int ControlId) {
  const win::HWND made = win::CreateWindowEx(
      ExStyleBits, Class, Text.c_str(), StyleBits, R.left, R.top, R.right - R.left,
      R.bottom - R.top, Dialog->Window, uintptr_t(ControlId), ResourceModule(), nullptr);
  // Only the window carrying the control's own id is recorded. Helper windows such as a frame's
  // caption or a scale's value label use shared ids and stay out of the map.
  if (made && ControlId == WindowsId)
    controls::ControlWindows()[made.Id] = this;
  return made;
}

// Gives null for a window that is not a control's main window, so callers have to test the result.
PNCtrl *ControlOfWindow(win::HWND W) {
  auto found = controls::ControlWindows().find(W.Id);
  return found == controls::ControlWindows().end() ? nullptr : found->second;
}

// The map holds bare pointers and the control's destructor does not touch it. The entry must be
// dropped when the window goes, or ControlOfWindow could return a deleted control or match a
// reused Id.
void ForgetControlWindow(win::HWND W) {
  controls::ControlWindows().erase(W.Id);
}

// The wish is stored even without a window. With one, the state is changed only if it differs,
// which spares a needless repaint.
void PNCtrl::SetSensitivity(bool On) {
  Sensitive = On;
  if (HasWindow() && win::IsWindowEnabled(Window) != On)
    win::EnableWindow(Window, On);
}

// Style keeps the wish, so a window created later starts out shown or hidden accordingly.
void PNCtrl::SetVisibility(bool On) {
  Style = (Style & ~win::WS_VISIBLE) | controls::ShownBit(On);
  if (!HasWindow())
    return;
  // The window's own style bit is read because IsWindowVisible also reports false while the parent
  // is hidden, which would make a control in a hidden dialog look hidden itself.
  const bool shown = (win::GetWindowLongPtr(Window, win::GWL_STYLE) & win::WS_VISIBLE) != 0;
  if (shown != On)
    win::ShowWindow(Window, On ? win::SW_SHOW : win::SW_HIDE);
}

// ---- Labels, buttons, toggles ----------------------------------------------
PNLabel::PNLabel(PNDialog &Parent, int32_t LabelX, int32_t Y, const std::string &LabelText)
    : PNCtrl(Parent, Kind::Label, 0), X(LabelX), Top(std::max(Y - Module().FontPixelHeight / 4, 0)),
      Text(LabelText) {}

// A label has no window to enable here; the change shows when the dialog repaints. An unchanged
// state returns early and avoids redrawing the whole dialog.
void PNLabel::SetSensitivity(bool On) {
  if (Sensitive == On)
    return;
  Sensitive = On;
  if (Dialog->IsUp())
    win::InvalidateRect(Dialog->Window, nullptr, true);
}

PNButton::PNButton(PNDialog &Parent, const Box &B, const std::string &ButtonText,
                   GuiCallback_pf ButtonCallback)
    : PNCtrl(Parent, Kind::Button, win::WS_GROUP | win::BS_MULTILINE), Place(B), Text(ButtonText),
      Callback(ButtonCallback ? ButtonCallback : controls::NoClick) {}

bool PNButton::CreateControl() {
  Window = MakeWindow("Button", Text, Style | win::BS_PUSHBUTTON, ExStyle, Place.Rect(), WindowsId);
  return bool(Window);
}

PNToggle::PNToggle(PNDialog &Parent, const Box &B, const std::string &ToggleText,
                   GuiIntCallback_pf ToggleCallback)
    : PNCtrl(Parent, Kind::Toggle, win::BS_AUTOCHECKBOX | win::BS_MULTILINE), Place(B),
      Text(ToggleText), Callback(ToggleCallback ? ToggleCallback : controls::NoValue) {}

bool PNToggle::CreateControl() {
  Window = MakeWindow("Button", Text, Style, ExStyle, Place.Rect(), WindowsId);
  // The check mark is not part of the window style, so the stored state has to be sent once the
  // button exists.
  if (Window)
    win::SendMessage(Window, win::BM_SETCHECK, win::WPARAM(State), 0);
  return bool(Window);
}

// ---- Radio boxes -------------------------------------------------------------
PNRadio_Box::PNRadio_Box(PNDialog &Parent, const Box &B, const std::string &ToggleText, int Number,
                         GuiIntCallback_pf BoxCallback)
    : PNCtrl(Parent, Kind::RadioBox,
             win::BS_AUTORADIOBUTTON | win::BS_MULTILINE | (Number == 1 ? win::WS_GROUP : 0)),
      Place(B), Text(ToggleText), ToggleNumber(Number),
      Callback(BoxCallback ? BoxCallback : controls::NoValue) {}

// The stored Selection is not applied here: SelectToggle works on the windows of the whole group,
// and toggles created after this one would be missed.
bool PNRadio_Box::CreateControl() {
  Window = MakeWindow("Button", Text, Style, ExStyle, Place.Rect(), WindowsId);
  return bool(Window);
}

// Finds all toggles of this one's group from any member. It relies on control ids running in step
// with the dialog's Controls, so that WindowsId - FirstControlId is the index. With toggles at 4,
// 5 and 6 and WS_GROUP on 4, a call on 6 walks back to 4 and then collects up to the one marked
// LastToggle.
std::vector<PNRadio_Box *> PNRadio_Box::PNRadioBoxCollectGroup() {
  auto &controls = Dialog->Controls;
  size_t i = size_t(WindowsId - FirstControlId);
  while (i > 0 && !(controls[i]->Style & win::WS_GROUP))
    --i;
  std::vector<PNRadio_Box *> group;
  // A control of another kind also ends the group, so a group whose last toggle was not marked
  // does not run on into what follows.
  for (; i < controls.size() && controls[i]->ClassKind == Kind::RadioBox; ++i) {
    auto *toggle = static_cast<PNRadio_Box *>(controls[i].get());
    group.push_back(toggle);
    if (toggle->LastToggle)
      break;
  }
  return group;
}

// Number counts from 1 and Selection from 0, so 0 means no choice. The stored value belongs to the
// toggle the call was made on, not to its siblings. In the window, disabled toggles are neither
// cleared nor checked.
void PNRadio_Box::SelectToggle(int32_t Number) {
  Selection = Number - 1;
  if (!HasWindow())
    return;
  // BM_SETCHECK changes only the button it is sent to; the automatic clearing of siblings happens
  // on a user's click. The group is therefore cleared by hand first.
  const std::vector<PNRadio_Box *> group = PNRadioBoxCollectGroup();
  for (PNRadio_Box *toggle : group)
    if (win::IsWindowEnabled(toggle->Window))
      win::SendMessage(toggle->Window, win::BM_SETCHECK, win::BST_UNCHECKED, 0);
  // A number past the box's toggles touches none.
  if (Number >= 1 && size_t(Number) <= group.size() &&
      win::IsWindowEnabled(group[size_t(Number) - 1]->Window))
    win::SendMessage(group[size_t(Number) - 1]->Window, win::BM_SETCHECK, win::BST_CHECKED, 0);
}

// While the dialog is up the checked button decides, since the user may have clicked another one.
// The stored choice answers when there is no window or nothing is checked.
int32_t PNRadio_Box::SelectedToggle() {
  if (!HasWindow())
    return Selection + 1;
  for (PNRadio_Box *toggle : PNRadioBoxCollectGroup())
    if (win::SendMessage(toggle->Window, win::BM_GETCHECK, 0, 0) == win::BST_CHECKED)
      return toggle->ToggleNumber;
  return Selection + 1;
}

// Sensitivity applies to the group as a whole, whichever of its toggles the call names.
void PNRadio_Box::SetSensitivity(bool On) {
  for (PNRadio_Box *toggle : PNRadioBoxCollectGroup()) {
    toggle->Sensitive = On;
    if (HasWindow() && toggle->HasWindow())
      win::EnableWindow(toggle->Window, On);
  }
}

// ---- Frames and separators -----------------------------------------------------
PNFrame::PNFrame(PNDialog &Parent, const Box &B, const std::string &FrameCaption, Kind K)
    : PNCtrl(Parent, K, win::SS_ETCHEDFRAME), Place(B), Caption(FrameCaption) {}

bool PNFrame::CreateControl() {
  Window = MakeWindow("Static", "", Style, ExStyle, Place.Rect(), WindowsId);
  if (!Window)
    return false;
  // A frame without a caption, and likewise a separator, is complete with the etched window alone.
  if (Caption.empty())
    return true;
  // The caption window must be as large as its text, so the text is measured in the font it will
  // be shown in. The added blank leaves a little room at the end.
  gdi::HDC dc = win::GetDC(Dialog->Window);
  gdi::HGDIOBJ old = gdi::SelectObject(dc, Dialog->ArialFont);
  gdi::TEXTMETRIC metrics;
  gdi::GetTextMetrics(dc, &metrics);
  const std::string shown = Caption + " ";
  gdi::SIZE extent;
  gdi::GetTextExtentPoint32(dc, shown.c_str(), int(shown.size()), &extent);
  // The former font goes back before the device context is released, so the dialog's font does not
  // stay selected in it.
  gdi::SelectObject(dc, old);
  win::ReleaseDC(Dialog->Window, dc);
  const int left = Place.X + metrics.tmAveCharWidth;
  // The caption straddles the frame's upper line: with Place.Y 20 and a text height of 16 it
  // starts at 12. Near the dialog's top edge it is held at 0.
  const int top = std::max(Place.Y - extent.cy / 2, 0);
  CaptionWindow = MakeWindow("Static", Caption, win::WS_CHILD | win::WS_VISIBLE | win::SS_CENTER, 0,
                             {left, top, left + extent.cx, top + extent.cy}, FrameCaptionId);
  if (CaptionWindow) {
    win::EnableWindow(CaptionWindow, Sensitive);
    win::SendMessage(CaptionWindow, win::WM_SETFONT, win::WPARAM(Dialog->ArialFont.Id), 0);
  }
  return true;
}

// Separators share this class but have no sensitivity, so only real frames react. The caption is a
// window of its own and has to be switched along with the frame.
void PNFrame::SetSensitivity(bool On) {
  if (ClassKind != Kind::Frame)
    return;
  PNCtrl::SetSensitivity(On);
  if (win::IsWindow(CaptionWindow) && win::IsWindowEnabled(CaptionWindow) != On)
    win::EnableWindow(CaptionWindow, On);
}

// Forgets the handles without destroying anything, so later calls work on the stored values again.
void PNFrame::DropWindows() {
  Window = win::HWND();
  CaptionWindow = win::HWND();
}

// ---- Option menus ----------------------------------------------------------------
PNOption_Menu::PNOption_Menu(PNDialog &Parent, const Box &B, const std::string &Options,
                             GuiIntCallback_pf MenuCallback)
    : PNCtrl(Parent, Kind::OptionMenu, win::CBS_DROPDOWNLIST | win::WS_VSCROLL), Place(B),
      OptionList(Options), Callback(MenuCallback ? MenuCallback : controls::NoValue) {}

bool PNOption_Menu::CreateControl() {
  win::RECT r = Place.Rect();
  r.bottom = r.top + 256; // the dropped list's height, whatever the Height given
  Window = MakeWindow("ComboBox", "", Style, ExStyle, r, WindowsId);
  if (!Window)
    return false;
  int32_t count = 0;
  size_t start = 0;
  // Splits the list at commas. For "Red,Green" the first pass takes 3 characters and continues at
  // 4; the second finds no comma, and the length computed from npos reaches to the end. An empty
  // list still adds one empty entry.
  for (;;) {
    const size_t comma = OptionList.find(',', start);
    const std::string option = OptionList.substr(start, comma - start);
    win::SendMessage(Window, win::CB_ADDSTRING, 0, reinterpret_cast<win::LPARAM>(option.c_str()));
    ++count;
    if (comma == std::string::npos)
      break;
    start = comma + 1;
  }
  // A stored choice outside the entries is left unapplied, and the menu opens with nothing
  // selected.
  if (Selection >= 0 && Selection < count)
    win::SendMessage(Window, win::CB_SETCURSEL, win::WPARAM(Selection), 0);
  return true;
}

// Number 0 becomes index -1, which CB_SETCURSEL takes as clearing the selection.
void PNOption_Menu::Set(int32_t Number) {
  Selection = Number - 1;
  if (HasWindow())
    win::SendMessage(Window, win::CB_SETCURSEL, win::WPARAM(Selection), 0);
}

// Both sources use -1 for no selection, which comes back as 0; entries count from 1.
int32_t PNOption_Menu::Get() {
  const int32_t entry =
      HasWindow() ? int32_t(win::SendMessage(Window, win::CB_GETCURSEL, 0, 0)) : Selection;
  return entry < 0 ? 0 : entry + 1;
}

// ---- Lists -------------------------------------------------------------------------
PNList::PNList(PNDialog &Parent, const Box &B, bool Multiple, GuiListCallback_pf ListCallback)
    : PNCtrl(Parent, Multiple ? Kind::MultiSelectionList : Kind::SingleSelectionList,
             win::WS_VSCROLL | win::WS_BORDER | win::LBS_NOTIFY |
                 (Multiple ? win::LBS_EXTENDEDSEL : 0)),
      Place(B), Callback(ListCallback ? ListCallback : controls::NoList) {
  ExStyle = win::WS_EX_CLIENTEDGE;
}

// The items go in before the selection, because a selection can only refer to items the list box
// already has. SelectStoredInWindow is where the single and multiple lists differ.
bool PNList::CreateControl() {
  Window = MakeWindow("ListBox", "", Style, ExStyle, Place.Rect(), WindowsId);
  if (!Window)
    return false;
  for (const std::string &item : Items)
    win::SendMessage(Window, win::LB_ADDSTRING, 0, reinterpret_cast<win::LPARAM>(item.c_str()));
  SelectStoredInWindow();
  return true;
}

void PNList::AppendItem(const std::string &Text) {
  Items.push_back(Text);
  if (HasWindow())
    win::SendMessage(Window, win::LB_ADDSTRING, 0, reinterpret_cast<win::LPARAM>(Text.c_str()));
}

void PNList::ReplaceItem(const char *Text, int32_t Position) {
  // Neither is checked by the export: a missing text or a position outside
  // the items changes nothing.
  if (!Text || !InRange(Position))
    return;
  Items[size_t(Position) - 1] = Text;
  if (!HasWindow())
    return;
  // A list box has no message to change an item's text, so the old one is removed and the new one
  // inserted at the same index. For the last item that index equals the remaining count, which
  // still appends correctly.
  win::SendMessage(Window, win::LB_DELETESTRING, win::WPARAM(Position - 1), 0);
  win::SendMessage(Window, win::LB_INSERTSTRING, win::WPARAM(Position - 1),
                   reinterpret_cast<win::LPARAM>(Text));
}

void PNList::DeleteItemAtPos(int32_t Position) {
  if (!InRange(Position))
    return;
  Items.erase(Items.begin() + (Position - 1));
  if (HasWindow())
    win::SendMessage(Window, win::LB_DELETESTRING, win::WPARAM(Position - 1), 0);
}

void PNList::DeleteAllItems() {
  Items.clear();
  if (HasWindow())
    win::SendMessage(Window, win::LB_RESETCONTENT, 0, 0);
}

int32_t PNList::GetItemCount() {
  return HasWindow() ? int32_t(win::SendMessage(Window, win::LB_GETCOUNT, 0, 0))
                     : int32_t(Items.size());
}

// Positions count from 1. A position outside the list gives an empty string, with or without a
// window.
char *PNList::GetString(int32_t Position) {
  std::string text;
  if (HasWindow()) {
    const auto length = win::SendMessage(Window, win::LB_GETTEXTLEN, win::WPARAM(Position - 1), 0);
    // LB_GETTEXTLEN leaves out the terminator, hence the extra byte. An error comes back as -1 and
    // is raised to 0, so the buffer holds at least the zero that the search below needs.
    text.assign(size_t(std::max<win::LRESULT>(length, 0)) + 1, '\0');
    win::SendMessage(Window, win::LB_GETTEXT, win::WPARAM(Position - 1),
                     reinterpret_cast<win::LPARAM>(text.data()));
    text.resize(text.find('\0'));
  } else if (InRange(Position)) {
    text = Items[size_t(Position) - 1];
  }
  return EngineString(text, "PANELO storage for text");
}

PNSingle_Selection_List::PNSingle_Selection_List(PNDialog &Parent, const Box &B,
                                                 GuiListCallback_pf ListCallback)
    : PNList(Parent, B, false, ListCallback) {}

void PNSingle_Selection_List::SelectStoredInWindow() {
  if (Selection != -1)
    win::SendMessage(Window, win::LB_SETCURSEL, win::WPARAM(Selection), 0);
}

// Selection is an index from 0 and Position counts from 1. With Selection 4, deleting position 3
// moves it to 3, and deleting position 5 clears it.
void PNSingle_Selection_List::DeleteItemAtPos(int32_t Position) {
  PNList::DeleteItemAtPos(Position);
  // The stored selection follows its item; deleting the item clears it.
  if (Selection == Position - 1)
    Selection = -1;
  else if (Selection > Position - 1)
    --Selection;
}

void PNSingle_Selection_List::DeleteAllItems() {
  PNList::DeleteAllItems();
  Selection = -1;
}

// The result is a list of positions closed by a 0. With no selection the first entry is -1 if the
// window is up, but 0 if only the stored value is used.
std::vector<int32_t> PNSingle_Selection_List::GetSelectedItems() {
  int32_t first = Selection + 1;
  if (HasWindow()) {
    const auto current = win::SendMessage(Window, win::LB_GETCURSEL, 0, 0);
    first = current < 0 ? -1 : int32_t(current) + 1;
  }
  return {first, 0};
}

void PNSingle_Selection_List::SetSelectedItem(int32_t Position) {
  Selection = Position - 1;
  if (HasWindow())
    win::SendMessage(Window, win::LB_SETCURSEL, win::WPARAM(Selection), 0);
}

// A single list takes just the first position. An empty array or a first position outside the
// items leaves the present selection as it is, and Positions is not read when Count is 0.
void PNSingle_Selection_List::SetSelectedItems(const int32_t *Positions, int32_t Count) {
  if (Count >= 1 && InRange(Positions[0]))
    SetSelectedItem(Positions[0]);
}

void PNSingle_Selection_List::DeselectAllItems() {
  Selection = -1;
  if (HasWindow())
    win::SendMessage(Window, win::LB_SETCURSEL, win::WPARAM(-1), 0);
}

PNMulti_Selection_List::PNMulti_Selection_List(PNDialog &Parent, const Box &B,
                                               GuiListCallback_pf ListCallback)
    : PNList(Parent, B, true, ListCallback) {}

// Flags holds one entry per item in the same order, so an index into it is also the list box
// index. Every method that adds or removes items has to keep the two in step.
void PNMulti_Selection_List::SelectStoredInWindow() {
  for (size_t i = 0; i < Flags.size(); ++i)
    if (Flags[i])
      win::SendMessage(Window, win::LB_SETSEL, 1, win::LPARAM(i));
}

void PNMulti_Selection_List::AppendItem(const std::string &Text) {
  Flags.push_back(0);
  PNList::AppendItem(Text);
}

void PNMulti_Selection_List::DeleteItemAtPos(int32_t Position) {
  // The range is tested before the base class removes the item; afterwards the last position would
  // no longer count as valid and its flag would stay behind.
  if (InRange(Position))
    Flags.erase(Flags.begin() + (Position - 1));
  PNList::DeleteItemAtPos(Position);
}

void PNMulti_Selection_List::DeleteAllItems() {
  Flags.clear();
  PNList::DeleteAllItems();
}

// Collects positions from 1 and closes them with a 0, so an empty selection gives just the 0.
// While the dialog is up the list box is asked, since the user's clicks are not in Flags.
std::vector<int32_t> PNMulti_Selection_List::GetSelectedItems() {
  std::vector<int32_t> positions;
  if (HasWindow()) {
    const auto count = win::SendMessage(Window, win::LB_GETCOUNT, 0, 0);
    for (win::LRESULT i = 0; i < count; ++i)
      if (win::SendMessage(Window, win::LB_GETSEL, win::WPARAM(i), 0) > 0)
        positions.push_back(int32_t(i) + 1);
  } else {
    for (size_t i = 0; i < Flags.size(); ++i)
      if (Flags[i])
        positions.push_back(int32_t(i) + 1);
  }
  positions.push_back(0);
  return positions;
}

void PNMulti_Selection_List::SetSelectedItem(int32_t Position) {
  if (!InRange(Position))
    return;
  Flags[size_t(Position) - 1] = 1;
  if (HasWindow())
    win::SendMessage(Window, win::LB_SETSEL, 1, win::LPARAM(Position - 1));
}

void PNMulti_Selection_List::SetSelectedItems(const int32_t *Positions, int32_t Count) {
  std::fill(Flags.begin(), Flags.end(), 0);
  // An index of -1 makes LB_SETSEL act on all items. The new selection replaces the old one and
  // does not add to it.
  if (HasWindow())
    win::SendMessage(Window, win::LB_SETSEL, 0, -1);
  // Positions outside the items are passed over.
  for (int32_t i = 0; i < Count; ++i)
    SetSelectedItem(Positions[i]);
}

void PNMulti_Selection_List::DeselectAllItems() {
  std::fill(Flags.begin(), Flags.end(), 0);
  if (HasWindow())
    win::SendMessage(Window, win::LB_SETSEL, 0, -1);
}

// ---- Scales --------------------------------------------------------------------------
std::string ScaleFormatValue(int32_t Value, int32_t Decimals) {
  // Beyond 308 places a double shows nothing more.
  const int32_t places = std::min(Decimals, 308);
  // Value is an integer with an implied decimal point: 1234 with 2 places becomes 12.34. Zero or
  // negative places leave it undivided.
  double x = Value;
  if (places > 0)
    x /= std::pow(10.0, places);
  // A negative count of places falls back to 6, the usual precision of %f, so 5 is shown as
  // 5.000000.
  const int precision = places < 0 ? 6 : places;
  // The first call only measures. The buffer then gets one byte more for the terminator, which the
  // final resize cuts off again.
  const int length = std::snprintf(nullptr, 0, "%.*f", precision, x);
  std::string text(size_t(length) + 1, '\0');
  std::snprintf(text.data(), text.size(), "%.*f", precision, x);
  text.resize(size_t(length));
  return text;
}

PNScale::PNScale(PNDialog &Parent, const Box &B, int32_t Min, int32_t Max, int32_t Places,
                 GuiIntCallback_pf Changed, GuiIntCallback_pf Drag)
    : PNCtrl(Parent, Kind::Scale, win::TBS_AUTOTICKS | win::TBS_TOP), Place(B), Minimum(Min),
      Maximum(Max), Decimals(Places), ChangedCallback(Changed ? Changed : controls::NoValue),
      DragCallback(Drag ? Drag : controls::NoValue) {}

bool PNScale::CreateControl() {
  const int fh = Module().FontPixelHeight;
  // The label takes the top line of the box and the slider the rest. With a font height of 16, Y
  // 50 and Height 30, the label spans 50 to 66 and the slider 66 to 88.
  const win::RECT slider{Place.X, Place.Y + fh, Place.X + Place.Width, Place.Y + Place.Height + 8};
  Window = MakeWindow("msctls_trackbar32", "", Style, ExStyle, slider, WindowsId);
  if (Window) {
    win::SendMessage(Window, win::TBM_SETRANGE, 1,
                     win::MAKELPARAM(unsigned(Minimum), unsigned(Maximum)));
    // TBM_SETRANGE packs both limits into 16 bits each. These two messages carry them at full
    // width, so limits such as 100000 or -40000 also hold.
    win::SendMessage(Window, win::TBM_SETRANGEMIN, 1, Minimum);
    win::SendMessage(Window, win::TBM_SETRANGEMAX, 1, Maximum);
    // The position comes after the range, since the trackbar would hold it within its default
    // limits otherwise. The label below reads it back and so shows the value actually reached.
    win::SendMessage(Window, win::TBM_SETPOS, 1, Value);
  }
  ValueLabel = MakeWindow("Static", ScaleFormatValue(GetValue(), Decimals),
                          win::WS_CHILD | win::WS_VISIBLE | win::SS_CENTER, 0,
                          {Place.X, Place.Y, Place.X + Place.Width, Place.Y + fh}, ScaleLabelId);
  if (ValueLabel) {
    win::SendMessage(ValueLabel, win::WM_SETFONT, win::WPARAM(Dialog->ArialFont.Id), 0);
    win::EnableWindow(ValueLabel, Sensitive);
  }
  return Window && ValueLabel;
}

void PNScale::SetSensitivity(bool On) {
  Sensitive = On;
  if (!HasWindow())
    return;
  win::EnableWindow(Window, On);
  if (win::IsWindow(ValueLabel))
    win::EnableWindow(ValueLabel, On);
  win::InvalidateRect(Dialog->Window, nullptr, true);
}

void PNScale::DropWindows() {
  Window = win::HWND();
  ValueLabel = win::HWND();
}

// Value keeps what was set, even beyond the limits. With a range of 0 to 100, setting 150 stores
// 150 while the slider and label show 100.
void PNScale::SetValue(int32_t V) {
  Value = V;
  if (!HasWindow())
    return;
  win::SendMessage(Window, win::TBM_SETPOS, 1, Value);
  ShowPosition();
}

// The label shows the slider's position: a value beyond the range is held
// at its end, and so shown.
void PNScale::ShowPosition() {
  if (win::IsWindow(ValueLabel))
    win::SetWindowText(ValueLabel, ScaleFormatValue(GetValue(), Decimals).c_str());
}

int32_t PNScale::GetValue() {
  return HasWindow() ? int32_t(win::SendMessage(Window, win::TBM_GETPOS, 0, 0)) : Value;
}

// Value itself is not adjusted. With a window the trackbar moves its position into the new range,
// and the label is rewritten for that and for the new number of decimals.
void PNScale::SetLimits(int32_t Min, int32_t Max, int32_t NewDecimals) {
  Minimum = Min;
  Maximum = Max;
  Decimals = NewDecimals;
  if (!HasWindow())
    return;
  win::SendMessage(Window, win::TBM_SETRANGEMIN, 0, Minimum);
  win::SendMessage(Window, win::TBM_SETRANGEMAX, 0, Maximum);
  ShowPosition();
}

// Movement while the thumb is dragged goes to the drag callback, every other scroll code to the
// changed callback. The position is passed by address of a local, so it is valid only during the
// call.
void PNScale::OnScroll(unsigned Code) {
  const int32_t position = int32_t(win::SendMessage(Window, win::TBM_GETPOS, 0, 0));
  // Taken before the callback, which may close the dialog and so clear the member. The copy is
  // then tested with IsWindow before use.
  const win::HWND label = ValueLabel;
  (Code == win::TB_THUMBTRACK ? DragCallback : ChangedCallback)(&position);
  if (win::IsWindow(label))
    win::SetWindowText(label, ScaleFormatValue(position, Decimals).c_str());
}

// ---- Texts -------------------------------------------------------------------------------
std::string AddCarriageReturns(const std::string &S) {
  std::string out;
  out.reserve(S.size());
  for (size_t i = 0; i < S.size(); ++i) {
    if (S[i] == '\n' && (i == 0 || S[i - 1] != '\r'))
      out += '\r';
    out += S[i];
  }
  return out;
}

std::string RemoveCarriageReturns(const std::string &S) {
  std::string out;
  for (char c : S)
    if (c != '\r')
      out += c;
  return out;
}

PNBaseText::PNBaseText(PNDialog &Parent, Kind K, const Box &B, win::DWORD ExtraStyle,
                       GuiTextCallback_pf TextCallback)
    : PNCtrl(Parent, K, win::WS_BORDER | ExtraStyle), Place(B),
      Callback(TextCallback ? TextCallback : controls::AcceptAll) {
  ExStyle = win::WS_EX_CLIENTEDGE;
  // The box is at least two lines of the font high: with a font height of 16, a Height of 20
  // becomes 32.
  Place.Height = std::max(Place.Height, 2 * Module().FontPixelHeight);
}

void PNBaseText::ShowText() {
  if (!HasWindow())
    return;
  // Rewriting the same text would put the caret back at the start, under
  // the user who is typing (a commit on Enter keeps the line break there).
  if (win::GetWindowTextString(Window) != Text)
    win::SetWindowText(Window, Text.c_str());
  // Removes any selection and then scrolls the caret into view.
  win::SendMessage(Window, win::EM_SETSEL, win::WPARAM(-1), 0);
  win::SendMessage(Window, win::EM_SCROLLCARET, 0, 0);
}

// InsertPos indexes the text with its carriage returns included. It is cut back to a shorter text,
// because InsertString would otherwise ask for a substring past the end, which throws.
void PNBaseText::SetString(const std::string &S) {
  Text = AddCarriageReturns(S);
  InsertPos = std::min(InsertPos, int32_t(Text.size()));
  ShowText();
}

void PNBaseText::InsertString(const std::string &S) {
  Text = Text.substr(0, size_t(InsertPos)) + AddCarriageReturns(S) + Text.substr(size_t(InsertPos));
  InsertPos = std::min(InsertPos, int32_t(Text.size()));
  ShowText();
}

bool PNBaseText::CreateControl() {
  Window = MakeWindow("Edit", "", Style, ExStyle, Place.Rect(), WindowsId);
  if (!Window)
    return false;
  auto previous = reinterpret_cast<win::WNDPROC>(win::SetWindowLongPtr(
      Window, win::GWLP_WNDPROC, reinterpret_cast<intptr_t>(controls::PNCommitEdit)));
  // Must be recorded before the edit gets its next message. Until the entry exists, PNCommitEdit
  // treats the window as unknown and bypasses the edit's own procedure.
  controls::EditProcs()[Window.Id] = previous;
  // The last accepted text, which Commit puts back when the callback refuses an entry.
  Committed = Text;
  win::SetWindowText(Window, Text.c_str());
  if (ClassKind == Kind::Text) {
    win::SendMessage(Window, win::EM_SETSEL, win::WPARAM(-1), 0);
    win::SendMessage(Window, win::EM_SCROLLCARET, 0, 0);
  }
  return true;
}

// Takes the typed text over into Text and offers it to the callback. Returns 1 if the callback
// refused it, otherwise 0, also for an unmodified or read-only text.
intptr_t PNBaseText::Commit() {
  // A text the user has not typed in since it was set is no new entry: the
  // add-on keeps what it holds, to the last digit of a number it wrote.
  if (!win::SendMessage(Window, win::EM_GETMODIFY, 0, 0))
    return 0;
  uint8_t *suppress = Module().SuppressCommitRef;
  *suppress = 1;
  std::string copy = win::GetWindowTextString(Window);
  // The add-on works with plain \n breaks; the carriage returns exist only for the edit window.
  if (ClassKind == Kind::Text)
    copy = RemoveCarriageReturns(copy);
  // An engine string made for this one call. It is released at the end under the engine lock, so a
  // callback that wants the text later has to copy it.
  char *handed = EngineString(copy, "Temp Storage for PANELO");
  intptr_t result = 0;
  if (!ReadOnly()) {
    // The callback may take the dialog down, so the handle is kept in a local and tested with
    // IsWindow after the call.
    const win::HWND edit = Window;
    // Stored before the callback runs, so a GetString from inside it already returns the new text.
    SetString(copy);
    if (win::GetFocus() != edit)
      win::SendMessage(edit, win::EM_SETSEL, 0, 0);
    if (Callback(handed)) {
      // An accepted text becomes the one to return to. Clearing the modify flag makes the next
      // Commit stop at its first test until the user types again.
      Committed = AddCarriageReturns(copy);
      if (win::IsWindow(edit))
        win::SendMessage(edit, win::EM_SETMODIFY, 0, 0);
    } else {
      if (win::IsWindow(edit)) {
        // Restores the last accepted text in both the window and Text, then selects all of it so
        // that typing replaces it.
        win::SetWindowText(edit, Committed.c_str());
        Text = Committed;
        win::SendMessage(edit, win::EM_SETSEL, 0, -1);
      }
      result = 1;
    }
  }
  {
    EngineLock lock;
    ZynUtilStringDealloc(&handed);
  }
  *suppress = 0;
  return result;
}

PNText::PNText(PNDialog &Parent, const Box &B, bool ReadOnlyText, GuiTextCallback_pf TextCallback)
    : PNBaseText(Parent, Kind::Text, B,
                 win::ES_MULTILINE | win::WS_VSCROLL | win::WS_HSCROLL | win::ES_AUTOVSCROLL |
                     win::ES_AUTOHSCROLL | win::ES_WANTRETURN |
                     (ReadOnlyText ? win::ES_READONLY : 0),
                 TextCallback),
      IsReadOnly(ReadOnlyText) {
  // A text that cannot be edited is left out of the Tab order.
  if (IsReadOnly)
    Style &= ~win::WS_TABSTOP;
}

// Reads the stored Text, not the window, so typing that has not been committed is not included.
// The carriage returns added for the edit are taken out again.
char *PNText::GetString() const {
  return EngineString(RemoveCarriageReturns(Text), "Text space for PANELO.");
}

PNText_Field::PNText_Field(PNDialog &Parent, const Box &B, GuiTextCallback_pf TextCallback)
    : PNBaseText(Parent, Kind::TextField, B, win::ES_AUTOHSCROLL, TextCallback) {}

char *PNText_Field::GetString() const {
  return EngineString(Text, "Text space for GUI API Function: GetString()");
}

// Strips surrounding blanks, so "  Save as  " becomes "Save as". A label of nothing but blanks, or
// an empty one, is returned unchanged.
std::string TrimButtonLabel(const std::string &Label) {
  const size_t first = Label.find_first_not_of(' ');
  if (first == std::string::npos)
    return Label;
  std::string left = Label.substr(first);
  const size_t last = left.find_last_not_of(' ');
  if (last != 0)
    left.resize(last + 1);
  return left;
}

} // namespace panelo
