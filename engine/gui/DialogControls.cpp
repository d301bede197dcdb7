// The control operations of the dialog registry and the add-on items of the
// main menu (see DialogRegistry.h). Every operation resolves its id first
// and does nothing for a dialog that is not up or a control it lacks.
#include "engine/base/ErrorReport.h"
#include "engine/base/HeapString.h"
#include "engine/base/StringList.h"
#include "engine/data/DataLoad.h"
#include "engine/data/DataSet.h"
#include "engine/framecore/FrameCore.h"
#include "engine/frame/Transform.h"
#include "engine/gui/CustomControls.h"
#include "engine/gui/DialogRegistry.h"
#include "engine/gui/MainWindow.h"
#include "platform/win/Menu.h"
#include "platform/win/Win.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Turns control ids into windows and works them with the platform's own control messages; text and
// selections live in the controls, and no copy is kept here. Texts and selection lists handed out
// are malloc blocks that the caller frees. Main-menu items have no window, so their sensitivity,
// check marks and add-on entries go through the menu bar of the registered main window, where
// FindMenuCommand searches the popups. The set lists take their names from CurFrame at the moment
// they are filled, so they must be filled again when those names change.
win::HWND ValidWindow(ControlId_t Id) {
  return DlgIdIsValid(Id) ? DlgIdToWindow(Id) : win::HWND();
}

win::LRESULT Send(win::HWND W, win::UINT Message, win::WPARAM WParam = 0, win::LPARAM LParam = 0) {
  return win::SendMessage(W, Message, WParam, LParam);
}

win::LPARAM TextParam(const char *Text) {
  return reinterpret_cast<win::LPARAM>(Text);
}

// A heap string as the engine's records keep them (free() releases it).
char *HeapCopy(const std::string &Text) {
  // One byte more than the text, for the terminator; null when the memory cannot be had.
  char *copy = static_cast<char *>(std::malloc(Text.size() + 1));
  if (copy)
    std::memcpy(copy, Text.c_str(), Text.size() + 1);
  return copy;
}

// Line feeds as the multi-line edit control keeps them: CR LF.
std::string WithCarriageReturns(const char *Text) {
  std::string out;
  for (const char *p = Text; *p; p++) {
    // Only a bare line feed gets a carriage return, so converted text passes unchanged:
    // "a\nb\r\nc" becomes "a\r\nb\r\nc". The test for the first character keeps p[-1] inside the
    // string.
    if (*p == '\n' && (p == Text || p[-1] != '\r'))
      out += '\r';
    out += *p;
  }
  return out;
}

win::HMENU MainMenuBar() {
  // Null until a main window is registered; callers test for it.
  RegisteredWindow_c *main = DialogRegistry.Window[MainWindowDialogNumber];
  return main ? win::GetMenu(main->Window()) : win::HMENU();
}

// Sub-items 254 and 255: the popup leading to the command, or the command.
void SetMenuSensitivity(ControlId_t Id, Boolean_t Enable) {
  win::HMENU bar = MainMenuBar();
  win::HMENU itemMenu, parentMenu;
  int32_t itemPos = -1, parentPos = -1;
  if (!bar || !FindMenuCommand(bar, ControlOfId(Id), &itemMenu, &itemPos, &parentMenu, &parentPos))
    return;
  win::HMENU menu = itemMenu;
  int32_t pos = itemPos;
  if (SubItemOfId(Id) == MenuPopupSubItem) {
    // A command that sits directly on the bar has no popup leading to it.
    if (!parentMenu)
      return;
    menu = parentMenu;
    pos = parentPos;
  }
  const Boolean_t grayed =
      (win::GetMenuState(menu, static_cast<win::UINT>(pos), win::MF_BYPOSITION) & win::MF_GRAYED) !=
      0;
  // Nothing to change: for Enable TRUE an item that is not grayed gives FALSE on both sides. This
  // also spares the bar a redraw.
  if (grayed == !Enable)
    return;
  win::EnableMenuItem(menu, static_cast<win::UINT>(pos),
                      win::MF_BYPOSITION | (Enable ? win::MF_ENABLED : win::MF_GRAYED));
  // A changed item of the bar itself shows only once the bar is drawn again; popups are drawn each
  // time they open.
  if (menu == bar)
    win::DrawMenuBar(DialogRegistry.Window[MainWindowDialogNumber]->Window());
}

Boolean_t IsPushButton(win::HWND W) {
  // The type bits mean something else in other window classes, so the class is tested first.
  if (win::GetClassName(W) != "Button")
    return false;
  const auto type = win::GetWindowLongPtr(W, win::GWL_STYLE) & win::BS_TYPEMASK;
  return type == win::BS_PUSHBUTTON || type == win::BS_DEFPUSHBUTTON;
}

Boolean_t IsMultipleSelection(win::HWND List) {
  return (win::GetWindowLongPtr(List, win::GWL_STYLE) &
          (win::LBS_MULTIPLESEL | win::LBS_EXTENDEDSEL)) != 0;
}

void WidenListExtent(win::HWND List, const char *Text) {
  gdi::HDC dc = win::GetDC(List);
  gdi::SIZE size{};
  gdi::GetTextExtentPoint32(dc, Text, static_cast<int>(std::strlen(Text)), &size);
  win::ReleaseDC(List, dc);
  // The list box does not work out its scrolling width from its lines. The width only grows here:
  // with 250 set, a text of 300 makes it 300 and one of 200 leaves it.
  if (size.cx > Send(List, win::LB_GETHORIZONTALEXTENT))
    Send(List, win::LB_SETHORIZONTALEXTENT, static_cast<win::WPARAM>(size.cx));
}

void SelectListLine(win::HWND List, int32_t Index) {
  // LB_SETCURSEL works only on single-selection lists. LB_SETSEL adds the line to what is already
  // selected, so callers that want just this line deselect the others first.
  if (IsMultipleSelection(List))
    Send(List, win::LB_SETSEL, 1, Index);
  else
    Send(List, win::LB_SETCURSEL, static_cast<win::WPARAM>(Index));
}

} // namespace

void DlgSetSensitivity(ControlId_t Id, Boolean_t Enable) {
  const uint32_t sub = SubItemOfId(Id);
  // Menu items are handled before any window is looked up. SetMenuSensitivity does not check the
  // id itself, hence DlgIdIsValid here.
  if ((sub == MenuPopupSubItem || sub == MenuCommandSubItem) && DlgIdIsValid(Id)) {
    SetMenuSensitivity(Id, Enable);
    return;
  }
  win::HWND w = ValidWindow(Id);
  // Button k of a button box is addressed as its sub-item k + 1.
  if (auto *box = sub ? dynamic_cast<CQZBMButtonBox *>(CQZWindow::FromHandle(w)) : nullptr) {
    // Sub-item 3, for example, is the button with index 2; sub-item 0 means the whole box and goes
    // on to EnableWindow below.
    box->EnableButton(static_cast<int>(sub) - 1, Enable);
    return;
  }
  if (w && win::IsWindowEnabled(w) != bool(Enable))
    win::EnableWindow(w, Enable);
}

void DlgSetVisibility(ControlId_t Id, Boolean_t Show) {
  if (win::HWND w = ValidWindow(Id))
    win::ShowWindow(w, Show ? win::SW_SHOW : win::SW_HIDE);
}

void DlgScaleSetValue(ControlId_t Id, int32_t Value) {
  win::HWND w = ValidWindow(Id);
  // The cast gives null for any other kind of control, which is then left alone.
  if (auto *scale = dynamic_cast<CQZValueScrollBar *>(CQZWindow::FromHandle(w)))
    scale->SetPosition(Value, true);
}

void DlgScaleSetLimits(ControlId_t Id, int32_t Minimum, int32_t Maximum, int32_t Decimals) {
  win::HWND w = ValidWindow(Id);
  auto *scale = dynamic_cast<CQZValueScrollBar *>(CQZWindow::FromHandle(w));
  if (!scale)
    return;
  // Set before SetRange, so that a value shown during its redraw already has the new number of
  // decimals.
  scale->m_decimals = Decimals;
  scale->SetRange(Minimum, Maximum, true);
  const win::HWND dialog = win::GetParent(w);
  const int id = win::GetDlgCtrlID(w);
  // The labels for the two limits are found by number: a scroll bar with id 1200 has its minimum
  // in 1202 and its maximum in 1203. Either may be missing.
  if (win::HWND low = win::GetDlgItem(dialog, id + 2))
    win::SetWindowText(low, CQZValueScrollBar::FormatValue(Minimum, Decimals).c_str());
  if (win::HWND high = win::GetDlgItem(dialog, id + 3))
    win::SetWindowText(high, CQZValueScrollBar::FormatValue(Maximum, Decimals).c_str());
}

void DlgSetRedraw(ControlId_t Id, Boolean_t Redraw) {
  win::HWND w = ValidWindow(Id);
  if (!w)
    return;
  const std::string kind = win::GetClassName(w);
  if (kind != "Edit" && kind != "ListBox")
    return;
  Send(w, win::WM_SETREDRAW, Redraw ? 1 : 0);
  // Switching redraw on does not paint what changed while it was off, so the whole control is
  // invalidated.
  if (Redraw)
    win::InvalidateRect(w, nullptr, true);
}

void DlgSetFocus(ControlId_t Id) {
  win::HWND w = ValidWindow(Id);
  // The keyboard goes to the edit field inside the combo box; a combo without one takes the focus
  // itself.
  if (w && win::GetClassName(w) == "ComboBox")
    if (win::HWND edit = win::GetDlgItem(w, ComboEditId))
      w = edit;
  const win::HWND old = win::GetFocus();
  if (!w)
    return;
  // As the keys that reach a field leave it: its text selected whole, so
  // that what is typed next replaces it (a value shown again after a refused
  // entry too).
  if (win::SendMessage(w, win::WM_GETDLGCODE, 0, 0) & win::DLGC_HASSETSEL)
    Send(w, win::EM_SETSEL, 0, -1);
  // Tested only after the selection, so a field that already has the focus still gets its text
  // selected.
  if (old == w)
    return;
  win::SetFocus(w);
  // The default-button look moves with the focus between push buttons.
  if (old && IsPushButton(old) && IsPushButton(w)) {
    // SetFocus alone leaves the default border where it was, unlike the dialog's own Tab handling.
    Send(old, win::BM_SETSTYLE, win::BS_PUSHBUTTON, 1);
    Send(w, win::BM_SETSTYLE, win::BS_DEFPUSHBUTTON, 1);
  }
}

void DlgClearText(ControlId_t Id) {
  if (win::HWND w = ValidWindow(Id))
    win::SetWindowText(w, "");
}

void DlgClearTextChecked(ControlId_t Id) {
  DlgClearText(Id);
}

void DlgPutText(ControlId_t Id, const char *Text) {
  if (win::HWND w = ValidWindow(Id))
    win::SetWindowText(w, Text ? Text : "");
}

// As DlgPutText, but tells whether the control was there; a null text empties the field and still
// answers TRUE.
Boolean_t DlgSetText(ControlId_t Id, const char *Text) {
  win::HWND w = ValidWindow(Id);
  if (!w)
    return false;
  win::SetWindowText(w, Text ? Text : "");
  return true;
}

void DlgTextFieldSetString(ControlId_t Id, const char *Text) {
  DlgPutText(Id, Text && *Text ? Text : "");
}

void DlgLabelSetString(ControlId_t Id, const char *Text) {
  DlgPutText(Id, Text && *Text ? Text : "");
}

void DlgMultiLineSetString(ControlId_t Id, const char *Text) {
  if (win::HWND w = ValidWindow(Id))
    win::SetWindowText(w, WithCarriageReturns(Text ? Text : "").c_str());
}

void DlgMultiLineAppendString(ControlId_t Id, const char *Text) {
  win::HWND w = ValidWindow(Id);
  if (!w || !Text || !*Text)
    return;
  // Goes in at the caret and replaces a selection, so it lands at the end only when the caret is
  // there; DlgTextScrollToEnd puts it there. The 0 means that the user cannot undo it.
  Send(w, win::EM_REPLACESEL, 0, TextParam(WithCarriageReturns(Text).c_str()));
}

// Inserts like DlgMultiLineAppendString but passes line feeds on as they are.
void DlgTextInsert(ControlId_t Id, const char *Text) {
  win::HWND w = ValidWindow(Id);
  if (w && Text && *Text)
    Send(w, win::EM_REPLACESEL, 0, TextParam(Text));
}

char *DlgGetText(ControlId_t Id) {
  win::HWND w = ValidWindow(Id);
  // An empty field gives an empty string; null means no control or no memory.
  return w ? HeapCopy(win::GetWindowTextString(w)) : nullptr;
}

char *DlgMultiLineGetString(ControlId_t Id) {
  win::HWND w = ValidWindow(Id);
  if (!w)
    return nullptr;
  std::string text = win::GetWindowTextString(w);
  // Undoes WithCarriageReturns, so the engine sees plain line feeds: "a\r\nb" comes back as
  // "a\nb".
  std::erase(text, '\r');
  return HeapCopy(text);
}

Boolean_t DlgTextFieldIsEmpty(ControlId_t Id) {
  win::HWND w = ValidWindow(Id);
  // A missing control counts as empty.
  return !w || win::GetWindowTextLength(w) == 0;
}

Boolean_t DlgTextIsEmpty(ControlId_t Id) {
  return DlgTextFieldIsEmpty(Id);
}

void DlgTextSelectAll(ControlId_t Id) {
  if (win::HWND w = ValidWindow(Id))
    Send(w, win::EM_SETSEL, 0, -1);
}

void DlgTextScrollToEnd(ControlId_t Id) {
  win::HWND w = ValidWindow(Id);
  if (!w)
    return;
  const win::LPARAM end = win::GetWindowTextLength(w);
  // Start and end are both the text's length: nothing stays selected and the caret stands behind
  // the last character, where EM_SCROLLCARET then scrolls.
  Send(w, win::EM_SETSEL, static_cast<win::WPARAM>(end), end);
  Send(w, win::EM_SCROLLCARET);
}

void DlgTextScrollToTop(ControlId_t Id) {
  if (win::HWND w = ValidWindow(Id)) {
    Send(w, win::EM_SETSEL, 0, 0);
    Send(w, win::EM_SCROLLCARET);
  }
}

void DlgNotifyControl(ControlId_t WindowId, ControlId_t ControlId) {
  // Sent, not posted: the window has dealt with it when this returns. The control's number travels
  // in WParam.
  if (win::HWND w = ValidWindow(WindowId))
    Send(w, win::WM_USER + 1, ControlOfId(ControlId));
}

void DlgOptionMenuSet(ControlId_t Id, int32_t Index) {
  if (win::HWND w = ValidWindow(Id))
    Send(w, win::CB_SETCURSEL, static_cast<win::WPARAM>(Index));
}

int32_t DlgOptionMenuGet(ControlId_t Id) {
  win::HWND w = ValidWindow(Id);
  // A missing control gives 0, the same as the first item; a combo box with nothing selected gives
  // -1.
  return w ? static_cast<int32_t>(Send(w, win::CB_GETCURSEL)) : 0;
}

void DlgOptionMenuReplaceItem(ControlId_t Id, int32_t Index, const char *Text) {
  win::HWND w = ValidWindow(Id);
  if (!w || !Text)
    return;
  // Inserting first pushes the old item down by one: for Index 2 the new text takes place 2 and
  // the old one, now at 3, is deleted.
  Send(w, win::CB_INSERTSTRING, static_cast<win::WPARAM>(Index), TextParam(Text));
  Send(w, win::CB_DELETESTRING, static_cast<win::WPARAM>(Index + 1));
}

void DlgOptionMenuClear(ControlId_t Id) {
  if (win::HWND w = ValidWindow(Id))
    Send(w, win::CB_RESETCONTENT);
}

void DlgOptionMenuAppendItem(ControlId_t Id, const char *Text) {
  if (win::HWND w = ValidWindow(Id); w && Text)
    Send(w, win::CB_ADDSTRING, 0, TextParam(Text));
}

namespace {

// The entry of one set member: 1-based zone, variable or map number and its
// name.
std::string SetMemberEntry(int32_t Member, SetListKind_e Kind) {
  const DataSet_s *data = CurFrame ? CurFrame->DataSet : nullptr;
  // Frees the name on return. The zone's name belongs to the data set and is therefore copied
  // before it is handed over.
  UniqueHeapString name;
  if (Kind == SetList_Zones && data && Member < static_cast<int32_t>(data->Zones.size()))
    name.reset(data->Zones[static_cast<size_t>(Member)].Name
                   ? strdup(data->Zones[static_cast<size_t>(Member)].Name)
                   : nullptr);
  else if (Kind == SetList_Variables && data)
    name.reset(StringListGetString(data->VarNames, Member));
  else if (Kind == SetList_XYMaps && CurFrame)
    name.reset(ExpandXYMapName(CurFrame, Member));
  // Members count from 0 and entries from 1: variable 2 called P reads "V3 : P", a zone 2 called
  // Wing "3 : Wing". With names cut at 60 characters the entry fits the buffer; a missing name
  // leaves a blank.
  char entry[100];
  std::snprintf(entry, sizeof entry, Kind == SetList_Variables ? "V%d : %.60s" : "%d : %.60s",
                static_cast<int>(Member + 1), name ? name.get() : " ");
  return entry;
}

void AppendReaderEntries(win::HWND Combo) {
  char entry[80];
  for (int32_t r = 0; r < NumDataSetReaders; r++) {
    // Names are cut at 20 characters. A reader without a name still gets an empty entry, so the
    // number of entries stays in step with the readers.
    std::snprintf(entry, sizeof entry, "%.72s",
                  std::string(DataSetReaders[r].Name ? DataSetReaders[r].Name : "", 0, 20).c_str());
    Send(Combo, win::CB_ADDSTRING, 0, TextParam(entry));
  }
  std::snprintf(entry, sizeof entry, "%.72s", "All DataFiles");
  Send(Combo, win::CB_ADDSTRING, 0, TextParam(entry));
}

} // namespace

void DlgOptionMenuFillWithSet(ControlId_t Id, const Set_s *Members, SetListKind_e Kind) {
  win::HWND w = ValidWindow(Id);
  if (!w)
    return;
  Send(w, win::CB_RESETCONTENT);
  // The reader list does not depend on a set, so it is filled before Members is tested; for the
  // other kinds a null set leaves the combo empty.
  if (Kind == SetList_Readers) {
    AppendReaderEntries(w);
    return;
  }
  if (!Members)
    return;
  // BAD_SET_VALUE both starts the walk and marks its end. Entries are added in the order of the
  // set.
  for (int32_t m = GetNextMember(Members, BAD_SET_VALUE); m != BAD_SET_VALUE;
       m = GetNextMember(Members, m))
    Send(w, win::CB_ADDSTRING, 0, TextParam(SetMemberEntry(m, Kind).c_str()));
}

void DlgOptionMenuSelectSetMember(ControlId_t Id, const Set_s *Members, int32_t Member,
                                  SetListKind_e Kind) {
  win::HWND w = ValidWindow(Id);
  if (!w)
    return;
  DlgOptionMenuFillWithSet(Id, Members, Kind);
  // The index is the place within the set, not the member: in the set 0, 2, 5 member 5 is the
  // third entry, index 2. Without a set the member is the index, and a negative member clears the
  // selection.
  const int32_t position = Member < 0 ? -1 : Members ? GetMemberPosition(Members, Member) : Member;
  Send(w, win::CB_SETCURSEL, static_cast<win::WPARAM>(position));
}

Boolean_t DlgToggleGet(ControlId_t Id) {
  win::HWND w = ValidWindow(Id);
  // A three-state box in its middle state counts as not checked.
  return w && Send(w, win::BM_GETCHECK) == win::BST_CHECKED;
}

void DlgToggleSet(ControlId_t Id, Boolean_t Checked) {
  if (win::HWND w = ValidWindow(Id))
    Send(w, win::BM_SETCHECK, Checked ? win::BST_CHECKED : win::BST_UNCHECKED);
}

void DlgMenuItemSetCheck(ControlId_t Id, Boolean_t Checked) {
  win::HMENU bar = MainMenuBar();
  if (!DlgIdIsValid(Id) || !bar)
    return;
  // Looking up by command also searches the popups, so the bar is all that is needed.
  win::CheckMenuItem(bar, ControlOfId(Id),
                     win::MF_BYCOMMAND | (Checked ? win::MF_CHECKED : win::MF_UNCHECKED));
}

void DlgListAppendItem(ControlId_t Id, const char *Text) {
  win::HWND w = ValidWindow(Id);
  if (!w || !Text)
    return;
  Send(w, win::LB_ADDSTRING, 0, TextParam(Text));
  WidenListExtent(w, Text);
}

void DlgListReplaceItem(ControlId_t Id, int32_t Index, const char *Text) {
  win::HWND w = ValidWindow(Id);
  if (!w || !Text)
    return;
  // Deleting the line loses its selection, so it is noted first and set again on the new line.
  // Putting the text back at the same index also works for the last line: in a list of five, index
  // 4 is then the end.
  const Boolean_t selected = Send(w, win::LB_GETSEL, static_cast<win::WPARAM>(Index)) > 0;
  Send(w, win::LB_DELETESTRING, static_cast<win::WPARAM>(Index));
  Send(w, win::LB_INSERTSTRING, static_cast<win::WPARAM>(Index), TextParam(Text));
  if (selected)
    SelectListLine(w, Index);
  WidenListExtent(w, Text);
}

void DlgListDeleteItem(ControlId_t Id, int32_t Index) {
  win::HWND w = ValidWindow(Id);
  if (!w)
    return;
  Send(w, win::LB_DELETESTRING, static_cast<win::WPARAM>(Index));
  // Widths are not kept per line, so the scrolling width is reset only when the list is empty;
  // until then it may be wider than the longest line.
  if (Send(w, win::LB_GETCOUNT) == 0)
    Send(w, win::LB_SETHORIZONTALEXTENT, 0);
}

void DlgListDeleteAllItems(ControlId_t Id) {
  if (win::HWND w = ValidWindow(Id)) {
    Send(w, win::LB_RESETCONTENT);
    Send(w, win::LB_SETHORIZONTALEXTENT, 0);
  }
}

int32_t DlgListGetItemCount(ControlId_t Id) {
  win::HWND w = ValidWindow(Id);
  return w ? static_cast<int32_t>(Send(w, win::LB_GETCOUNT)) : 0;
}

int32_t DlgListGetTopIndex(ControlId_t Id) {
  win::HWND w = ValidWindow(Id);
  return w ? static_cast<int32_t>(Send(w, win::LB_GETTOPINDEX)) : 0;
}

void DlgListSetTopIndex(ControlId_t Id, int32_t Index) {
  if (win::HWND w = ValidWindow(Id))
    Send(w, win::LB_SETTOPINDEX, static_cast<win::WPARAM>(Index));
}

int32_t DlgListGetVisibleCount(ControlId_t Id) {
  win::HWND w = ValidWindow(Id);
  if (!w)
    return 0;
  win::RECT r;
  win::GetClientRect(w, &r);
  const auto line = static_cast<int32_t>(Send(w, win::LB_GETITEMHEIGHT));
  // Counts whole lines only: a height of 205 with lines of 16 gives 12. The test also covers an
  // error answer from the list box.
  return line > 0 ? (r.bottom - r.top) / line : 0;
}

void DlgListDeselectAllItems(ControlId_t Id) {
  win::HWND w = ValidWindow(Id);
  if (!w)
    return;
  // For LB_SETSEL an index of -1 means all lines; for LB_SETCURSEL it means no line.
  if (IsMultipleSelection(w))
    Send(w, win::LB_SETSEL, 0, -1);
  else
    Send(w, win::LB_SETCURSEL, static_cast<win::WPARAM>(-1));
}

void DlgListSetSelectedItem(ControlId_t Id, int32_t Index) {
  if (win::HWND w = ValidWindow(Id))
    SelectListLine(w, Index);
}

void DlgListSetSelectedItems(ControlId_t Id, const int32_t *Indices, int32_t Count) {
  win::HWND w = ValidWindow(Id);
  if (!w || !Indices)
    return;
  // Keeps the list from repainting for each line. The lines are added to an existing selection in
  // a multiple-selection list; in a single-selection list the last index wins.
  Send(w, win::WM_SETREDRAW, 0);
  for (int32_t i = 0; i < Count; i++)
    SelectListLine(w, Indices[i]);
  Send(w, win::WM_SETREDRAW, 1);
  win::InvalidateRect(w, nullptr, true);
}

void DlgListGetSelectedItems(ControlId_t Id, int32_t **Items, int32_t *Count) {
  *Items = nullptr;
  *Count = 0;
  win::HWND w = ValidWindow(Id);
  if (!w)
    return;
  // Collected first, so the block is allocated at its exact size; with nothing selected the caller
  // keeps the null pointer and the count 0.
  std::vector<int32_t> selected;
  if (IsMultipleSelection(w)) {
    const auto lines = static_cast<int32_t>(Send(w, win::LB_GETCOUNT));
    for (int32_t i = 0; i < lines; i++)
      if (Send(w, win::LB_GETSEL, static_cast<win::WPARAM>(i)) > 0)
        selected.push_back(i);
  } else if (const auto current = static_cast<int32_t>(Send(w, win::LB_GETCURSEL)); current >= 0) {
    selected.push_back(current);
  }
  if (selected.empty())
    return;
  *Items = static_cast<int32_t *>(std::malloc(selected.size() * sizeof(int32_t)));
  if (!*Items)
    return;
  std::copy(selected.begin(), selected.end(), *Items);
  *Count = static_cast<int32_t>(selected.size());
}

int32_t DlgListGetSelectedItem(ControlId_t Id) {
  win::HWND w = ValidWindow(Id);
  // Gives -1 for a missing control as well as for no selection. It suits single-selection lists;
  // in a multiple-selection list LB_GETCURSEL tells the focused line, and DlgListGetSelectedItems
  // is the one to use.
  return w ? static_cast<int32_t>(Send(w, win::LB_GETCURSEL)) : -1;
}

char *DlgListGetItemText(ControlId_t Id, int32_t Index) {
  win::HWND w = ValidWindow(Id);
  if (!w)
    return nullptr;
  const auto length = Send(w, win::LB_GETTEXTLEN, static_cast<win::WPARAM>(Index));
  // The list box answers with a negative length for an index it does not have.
  if (length < 0)
    return nullptr;
  // LB_GETTEXT writes a terminator too: a text of 5 characters needs 6, and the resize then cuts
  // the extra one off.
  std::string text(static_cast<size_t>(length) + 1, '\0');
  Send(w, win::LB_GETTEXT, static_cast<win::WPARAM>(Index), TextParam(text.data()));
  text.resize(static_cast<size_t>(length));
  return HeapCopy(text);
}

// ---- Main-menu options of add-ons -----------------------------------------------

int32_t FindMenuCommand(win::HMENU Menu, uint32_t Command, win::HMENU *ItemMenu, int32_t *ItemPos,
                        win::HMENU *ParentMenu, int32_t *ParentPos) {
  // Searches depth first and answers 0 for not found, 1 for an item directly in Menu and 2 for one
  // inside a popup; the parent is written only for 2. For bar, File, Export at place 3 and then
  // the item, the File level sets the parent to File and 3, and the bar level passes that on
  // unchanged.
  const int count = win::GetMenuItemCount(Menu);
  for (int pos = 0; pos < count; pos++) {
    if (win::HMENU popup = win::GetSubMenu(Menu, pos)) {
      win::HMENU parentFound;
      int32_t parentPosFound = -1;
      if (FindMenuCommand(popup, Command, ItemMenu, ItemPos, &parentFound, &parentPosFound) == 0)
        continue;
      // The deepest popup that leads to the item is its parent.
      if (parentPosFound < 0) {
        *ParentMenu = Menu;
        *ParentPos = pos;
      } else {
        *ParentMenu = parentFound;
        *ParentPos = parentPosFound;
      }
      return 2;
    }
    if (win::GetMenuItemID(Menu, pos) == Command) {
      *ItemMenu = Menu;
      *ItemPos = pos;
      return 1;
    }
  }
  return 0;
}

std::string MenuTextWithMnemonic(const char *Text, char Mnemonic) {
  std::string out;
  Boolean_t marked = false;
  for (const char *p = Text; *p; p++) {
    // A literal ampersand is doubled, or the menu would take it for a mnemonic mark. Only the
    // first exact match, case included, is marked: "Save & Exit" with 'E' becomes "Save && &Exit".
    // Without a match there is no mark.
    if (*p == '&') {
      out += "&&";
      continue;
    }
    if (!marked && *p == Mnemonic) {
      out += '&';
      marked = true;
    }
    out += *p;
  }
  return out;
}

namespace {

win::HMENU PopupHolding(ControlId_t Command) {
  win::HMENU bar = MainMenuBar();
  win::HMENU itemMenu, parentMenu;
  int32_t itemPos = -1, parentPos = -1;
  // Only the answer 2 will do: with 1 the command sits on the bar itself, which is no popup to add
  // to.
  if (!bar ||
      FindMenuCommand(bar, ControlOfId(Command), &itemMenu, &itemPos, &parentMenu, &parentPos) != 2)
    return win::HMENU();
  return itemMenu;
}

} // namespace

Boolean_t AddMenuOption(ControlId_t Command, const char *Text, char Mnemonic,
                        AddOnMenuCallback_pf Callback, ControlId_t *NewId) {
  // Counts as done in batch mode, but NewId is left as it was.
  if (BatchModeFlag)
    return true;
  win::HMENU popup = PopupHolding(Command);
  if (!popup || !Text)
    return false;
  const int32_t slot = FirstFreeAddOnMenuSlot();
  if (slot < 0)
    return false;
  // The command number carries the slot, so the callback can be found again from the chosen
  // command.
  const uint32_t command = static_cast<uint32_t>(FirstAddOnMenuCommand + slot);
  if (!win::AppendMenu(popup, win::MF_STRING, command,
                       MenuTextWithMnemonic(Text, Mnemonic).c_str()))
    return false;
  // Entered only once the item is in the menu, so a failed append leaves the slot as it was.
  AddOnMenuCallbackTable[slot] = Callback;
  if (NewId)
    *NewId = MenuCommandId(command);
  return true;
}

Boolean_t AddMenuSeparator(ControlId_t Command) {
  if (BatchModeFlag)
    return true;
  win::HMENU popup = PopupHolding(Command);
  // Goes to the end of the popup that holds Command; a separator is never chosen, so it needs no
  // slot or number.
  return popup && win::AppendMenu(popup, win::MF_SEPARATOR, 0, nullptr);
}
