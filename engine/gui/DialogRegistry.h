// The dialog registry and the control layer under every engine dialog.
// Controllers never hold windows: they name a control by a ControlId_t
// (dialog number, sub-item, control id) and change it through the Dlg
// operations here, which do nothing for a dialog that is not up. Also the
// launch, show and drop of dialogs by number, the nested enabling of all
// dialogs around modal boxes, and the add-on items of the main menu.
// The dialog classes themselves register through RegisteredWindow_c.
#pragma once

#include "engine/addonapi/ZynAddOnTypes.h"

#include "engine/ZynTypes.h"
#include "engine/base/Set.h"
#include "engine/gui/GuiServices.h"
#include "platform/win/WinTypes.h"

#include <cstdint>

// ---- ControlId_t ----------------------------------------------------------------
//
// | bits     | meaning                                                        |
// |----------|----------------------------------------------------------------|
// | 24 to 31 | dialog number: 1 the main window, 2 to 156 dialogs and pages   |
// | 16 to 23 | sub-item: 0 the control; 1-253 button n-1 of a button box;     |
// |          | 254 a main-menu popup named by a command in it; 255 a command  |
// | 0 to 15  | the control id in the dialog (the menu command id); 0 itself   |

constexpr int32_t MainWindowDialogNumber = 1;
constexpr int32_t PlotAttrSheetDialogNumber = 10;
constexpr int32_t MaxDialogNumber = 156;
constexpr int32_t DialogRegistrySize = MaxDialogNumber + 1;
constexpr uint32_t MenuPopupSubItem = 254;
constexpr uint32_t MenuCommandSubItem = 255;

constexpr uint32_t DialogNumberOfId(ControlId_t Id) {
  return static_cast<uint32_t>(Id) >> 24;
}
constexpr uint32_t SubItemOfId(ControlId_t Id) {
  return (static_cast<uint32_t>(Id) >> 16) & 0xFF;
}
constexpr uint32_t ControlOfId(ControlId_t Id) {
  return static_cast<uint32_t>(Id) & 0xFFFF;
}
constexpr ControlId_t MakeControlId(uint32_t DialogNumber, uint32_t SubItem, uint32_t Control) {
  return static_cast<ControlId_t>((DialogNumber << 24) | ((SubItem & 0xFF) << 16) |
                                  (Control & 0xFFFF));
}
// The main-menu forms: 0x01FF0000 | command, 0x01FE0000 | a command of the popup.
constexpr ControlId_t MenuCommandId(uint32_t Command) {
  return MakeControlId(MainWindowDialogNumber, MenuCommandSubItem, Command);
}
constexpr ControlId_t MenuPopupId(uint32_t Command) {
  return MakeControlId(MainWindowDialogNumber, MenuPopupSubItem, Command);
}

// ---- Registered windows ---------------------------------------------------------

enum DialogMode_e : int32_t {
  DialogMode_Modal = 0,
  DialogMode_Modeless = 1,
  // Modeless, holding the engine lock until dropped.
  DialogMode_ModelessLocked = 2
};

// What the registry needs to tell the kinds of windows apart.
enum class RegisteredKind_e { MainWindow, Dialog, FileDialog, Sheet, Page };

// A window in the registry: the main window, a dialog, a property sheet or
// one of its pages. Each registers itself when it is made and unregisters
// when it goes; the registry never owns it.
class RegisteredWindow_c {
public:
  virtual ~RegisteredWindow_c() = default;
  virtual win::HWND Window() const = 0;
  virtual RegisteredKind_e Kind() const = 0;
  virtual DialogMode_e Mode() const { return DialogMode_Modeless; }
  // A property sheet's active page window; none for everything else.
  virtual win::HWND ActivePageWindow() const { return win::HWND(); }
  // The index of a property sheet's active page; -1 for everything else.
  virtual int ActivePageIndex() const { return -1; }
  // One level of the nested disabling (FALSE) or enabling (TRUE).
  virtual void EnableWindowNested(Boolean_t /*Enable*/) {}
  // The drop of a modal dialog or sheet: it ends as with OK.
  virtual void EndWithOk() {}
  // The drop of a file dialog: a posted cancel.
  virtual void CancelFileDialog() {}
  // The drop of a modeless dialog or sheet that is not kept.
  virtual void DestroyDialog() {}
};

// The registry: one entry per dialog number (entry 0 unused), with the
// saved-position flag and rectangle of each.
struct DialogRegistry_s {
  RegisteredWindow_c *Window[DialogRegistrySize] = {};
  int32_t PositionSaved[DialogRegistrySize] = {};
  win::RECT SavedRect[DialogRegistrySize] = {};
};
extern DialogRegistry_s DialogRegistry;

// Entry DialogNumber; FALSE for a number outside 1..156.
Boolean_t RegisterDialogWindow(int32_t DialogNumber, RegisteredWindow_c *Window);
// Clears the entry when it still names Window.
void UnregisterDialogWindow(int32_t DialogNumber, const RegisteredWindow_c *Window);
// All three arrays cleared (engine start, tests).
void ClearDialogRegistry();

// ---- Resolution -----------------------------------------------------------------

win::HWND DlgIdToWindow(ControlId_t Id);
RegisteredWindow_c *DlgIdToDialog(ControlId_t Id);
Boolean_t DlgIdIsValid(ControlId_t Id);
Boolean_t DlgExists(ControlId_t Id);
ControlId_t WindowToDlgId(win::HWND Window);
void EnableAllDialogs(Boolean_t Enable);
void DlgGetControlSize(ControlId_t Id, int32_t *Width, int32_t *Height);

// ---- Launch and drop ------------------------------------------------------------

// A dialog's launcher: for mode 0 it runs the dialog modally, otherwise it
// makes it modeless (and it registers itself).
using DialogLauncher_pf = void (*)(RegisteredWindow_c *Parent, DialogMode_e Mode);

// The launchers of the dialogs that exist, by number; the dialog families
// register theirs as they are built. NULL when none is registered.
void RegisterDialogLauncher(int32_t DialogNumber, DialogLauncher_pf Launcher);
DialogLauncher_pf FindDialogLauncher(int32_t DialogNumber);
// What a command does for a dialog or operation that this version does not
// have yet: "<Name> is not available in this version of Zynaris.".
void ReportDialogNotAvailable(const char *Name);

void DlgLaunch(ControlId_t Parent, ControlId_t DialogId, DialogLauncher_pf Launcher,
               DialogMode_e Mode);
void DlgShowOrCreate(ControlId_t Parent, ControlId_t DialogId, DialogLauncher_pf Launcher,
                     DialogMode_e Mode);
void DlgDrop(ControlId_t DialogId);
Boolean_t DlgIsUp(ControlId_t Id);
void DlgActivate(ControlId_t Id);
void DlgSetTitle(ControlId_t Id, const char *Title);

// $!LAUNCHDIALOG and $!DROPDIALOG kinds: Dialog_e (engine/addonapi/ZynAddOnTypes.h, shared with
// add-ons).
using DialogKind_e = Dialog_e;
constexpr Dialog_e DialogKind_ColorMap = Dialog_ColorMap;
constexpr Dialog_e DialogKind_Equation = Dialog_DataEquation;
constexpr Dialog_e DialogKind_MacroViewer = Dialog_MacroViewer;
constexpr Dialog_e DialogKind_PlotAttributes = Dialog_PlotAttributes;
constexpr Dialog_e DialogKind_QuickEdit = Dialog_QuickEdit;
constexpr Dialog_e DialogKind_QuickMacroPanel = Dialog_QuickMacroPanel;
// A kind's launch and drop entry points, registered at start-up by the
// dialog family that owns the dialog; a kind without them launches the
// launcher registered for its number and drops that number.
struct DialogKindEntries_s {
  void (*Launch)() = nullptr;
  void (*Drop)() = nullptr;
};
void RegisterDialogKindEntries(int32_t Kind, DialogKindEntries_s Entries);
Boolean_t LaunchDialogByKind(int32_t Kind);
Boolean_t DropDialogByKind(int32_t Kind);

// ---- Control operations ---------------------------------------------------------
// Each checks DlgIdIsValid first and does nothing (or returns the failure
// value) for an invalid id.

void DlgSetSensitivity(ControlId_t Id, Boolean_t Enable);
void DlgSetVisibility(ControlId_t Id, Boolean_t Show);
void DlgSetRedraw(ControlId_t Id, Boolean_t Redraw);
void DlgSetFocus(ControlId_t Id);
void DlgClearText(ControlId_t Id);
void DlgClearTextChecked(ControlId_t Id);
void DlgPutText(ControlId_t Id, const char *Text);
Boolean_t DlgSetText(ControlId_t Id, const char *Text);
void DlgTextFieldSetString(ControlId_t Id, const char *Text);
void DlgLabelSetString(ControlId_t Id, const char *Text);
void DlgMultiLineSetString(ControlId_t Id, const char *Text);
void DlgMultiLineAppendString(ControlId_t Id, const char *Text);
void DlgTextInsert(ControlId_t Id, const char *Text);
// New heap strings (the caller frees them with free()); NULL for an
// invalid id.
char *DlgGetText(ControlId_t Id);
char *DlgMultiLineGetString(ControlId_t Id);
Boolean_t DlgTextFieldIsEmpty(ControlId_t Id);
Boolean_t DlgTextIsEmpty(ControlId_t Id);
void DlgTextSelectAll(ControlId_t Id);
void DlgTextScrollToEnd(ControlId_t Id);
void DlgTextScrollToTop(ControlId_t Id);
void DlgNotifyControl(ControlId_t WindowId, ControlId_t ControlId);

void DlgOptionMenuSet(ControlId_t Id, int32_t Index);
int32_t DlgOptionMenuGet(ControlId_t Id);
void DlgOptionMenuReplaceItem(ControlId_t Id, int32_t Index, const char *Text);
void DlgOptionMenuClear(ControlId_t Id);
void DlgOptionMenuAppendItem(ControlId_t Id, const char *Text);
// What an option menu lists of a set: zones "%d : %.60s" (number from 1,
// name), variables "V%d : %.60s", XY maps "%d : %.60s" (expanded name), or
// (the set ignored) the data-set readers' names cut to 20 characters and
// "All DataFiles".
enum SetListKind_e : int32_t {
  SetList_Zones = 0,
  SetList_Variables = 1,
  SetList_XYMaps = 2,
  SetList_Readers = 3
};
void DlgOptionMenuFillWithSet(ControlId_t Id, const Set_s *Members, SetListKind_e Kind);
// Fills as above and selects Member's position in the set (-1: nothing).
void DlgOptionMenuSelectSetMember(ControlId_t Id, const Set_s *Members, int32_t Member,
                                  SetListKind_e Kind);

// Moves a scale (a CQZValueScrollBar) to Value, clamped to its range, and
// rewrites its value text.
void DlgScaleSetValue(ControlId_t Id, int32_t Value);
// Gives a scale its range and decimals and writes the two limits into its
// limit labels, the dialog's controls Id + 2 (minimum) and Id + 3 (maximum)
// when it has them.
void DlgScaleSetLimits(ControlId_t Id, int32_t Minimum, int32_t Maximum, int32_t Decimals);

Boolean_t DlgToggleGet(ControlId_t Id);
void DlgToggleSet(ControlId_t Id, Boolean_t Checked);
void DlgMenuItemSetCheck(ControlId_t Id, Boolean_t Checked);

void DlgListAppendItem(ControlId_t Id, const char *Text);
void DlgListReplaceItem(ControlId_t Id, int32_t Index, const char *Text);
void DlgListDeleteItem(ControlId_t Id, int32_t Index);
void DlgListDeleteAllItems(ControlId_t Id);
int32_t DlgListGetItemCount(ControlId_t Id);
int32_t DlgListGetTopIndex(ControlId_t Id);
void DlgListSetTopIndex(ControlId_t Id, int32_t Index);
int32_t DlgListGetVisibleCount(ControlId_t Id);
void DlgListDeselectAllItems(ControlId_t Id);
void DlgListSetSelectedItem(ControlId_t Id, int32_t Index);
void DlgListSetSelectedItems(ControlId_t Id, const int32_t *Indices, int32_t Count);
// *Items a new array (free()) or NULL when none is selected.
void DlgListGetSelectedItems(ControlId_t Id, int32_t **Items, int32_t *Count);
int32_t DlgListGetSelectedItem(ControlId_t Id);
char *DlgListGetItemText(ControlId_t Id, int32_t Index);

// ---- Main-menu options of add-ons -----------------------------------------------

using AddOnMenuCallback_pf = void (*)();
// Appends "Text" (with the mnemonic marked) to the popup that holds the
// command in the low 16 bits of Command; *NewId the item's ControlId_t.
Boolean_t AddMenuOption(ControlId_t Command, const char *Text, char Mnemonic,
                        AddOnMenuCallback_pf Callback, ControlId_t *NewId);
Boolean_t AddMenuSeparator(ControlId_t Command);
// 0 not found, 1 in Menu itself, 2 in a submenu. *ItemMenu and *ItemPos
// name the item; *ParentMenu and *ParentPos the popup leading to it (for 2).
int32_t FindMenuCommand(win::HMENU Menu, uint32_t Command, win::HMENU *ItemMenu, int32_t *ItemPos,
                        win::HMENU *ParentMenu, int32_t *ParentPos);
// The add-on item text: every "&" doubled and one "&" before the first
// character equal to Mnemonic.
std::string MenuTextWithMnemonic(const char *Text, char Mnemonic);

// The registry, the launchers and the extra locks back to their start (tests).
void ResetDialogRegistry();
