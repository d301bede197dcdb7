// The Load DataFile Status dialog (see LoadStatusDialog.h). The dialog's
// controller does nothing on Cancel: the click reaches the reader through
// the interrupt button, which sets the reader's stop flag; the reader then
// ends and drops the dialog.
#include "engine/dialogs/files/LoadStatusDialog.h"

#include "engine/base/ErrorReport.h"
#include "engine/data/LoadStatus.h"
#include "engine/dialogs/pattern/DialogPattern.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/gui/HelpTopics.h"
#include "engine/gui/Interrupts.h"
#include "engine/gui/MainMenuResource.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/settings/StyleCore.h"

#include <cinttypes>
#include <cstdio>
#include <vector>

namespace {
namespace loadstatus {

// Feeds a small progress window from a running data file read. InstallLoadStatusDialog hands the
// reader a table of functions: Launch puts the window up, the Set functions write into its labels,
// and Drop takes it down. Each setter first asks Showing, so it does nothing without a window, and
// ends by letting paint messages through so that the new text can appear while the read goes on.
// The module keeps no state of its own; whether the dialog exists is the state, and the stop flag
// belongs to the caller.
constexpr int32_t StatusNumber = 102;
// The numbers step by two because the control just before a field is its label: IMaxField is 3036
// and its label 3035. EnableField and the template both count on this, so a new field needs the
// number before it free as well.
constexpr int FileField = 3024, ZoneField = 3026, VarField = 3028, IndexField = 3030,
              TextField = 3032, GeomField = 3034, IMaxField = 3036, JMaxField = 3038,
              KMaxField = 3040, ElementsField = 3042, NodesField = 3044;

// Control 0, the default, gives the identifier of the dialog itself; other values name a control
// within it.
ControlId_t C(int Control = 0) {
  return MakeControlId(StatusNumber, 0, static_cast<uint32_t>(Control));
}

bool Showing() {
  return GlobalStyle.Interface.ShowWaitDialogs && DlgExists(C());
}

// The longest 64-bit value, with its minus sign, takes 20 characters, so the buffer has room to
// spare.
void ShowNumber(int Field, int64_t Value) {
  char text[32];
  std::snprintf(text, sizeof text, "%" PRId64, Value);
  DlgLabelSetString(C(Field), text);
}

// The field and its label (the control before it) together.
void EnableField(int Field, Boolean_t Enable) {
  DlgSetSensitivity(C(Field - 1), Enable);
  DlgSetSensitivity(C(Field), Enable);
}

void LetPaintThrough() {
  ProcessPaintMessages(true);
}

class CQZReadDataStatusDialog : public CQZPatternDialog {
public:
  // The event list is empty as no control here has an event code; the callback only has the
  // dialog's own events to deal with.
  explicit CQZReadDataStatusDialog(DialogStart_s Start)
      : CQZPatternDialog(StatusNumber, Start, ReadDataStatusDialogCallback, {}) {}
};

void AddLoadStatusResources(win::ResourceTable *Table) {
  using win::DialogItem;
  win::DialogTemplate t;
  t.Caption = "Load DataFile Status";
  t.Style = win::WS_POPUP | win::WS_CAPTION | win::WS_VISIBLE | win::DS_SETFONT;
  t.FontFace = "MS Sans Serif";
  t.PointSize = 8;
  t.Cx = 220;
  t.Cy = 112;
  t.Items.push_back(DialogItem(3023, "Static", "File :", win::SS_RIGHT, 4, 6, 36, 9));
  t.Items.push_back(DialogItem(FileField, "Static", "File", win::SS_LEFT, 44, 6, 170, 9));
  struct Row {
    int Field;
    const char *Label;
  };
  constexpr Row left[] = {{ZoneField, "Zone :"},
                          {VarField, "Variable :"},
                          {IndexField, "Index :"},
                          {TextField, "Text :"},
                          {GeomField, "Geom :"}};
  // The left and right rows are paired by index and drawn on the same line, so both tables need
  // exactly the five entries the loop below runs over.
  constexpr Row right[] = {{IMaxField, "IMax :"},
                           {JMaxField, "JMax :"},
                           {KMaxField, "KMax :"},
                           {ElementsField, "Elements :"},
                           {NodesField, "Nodes :"}};
  for (int i = 0; i < 5; i++) {
    // The rows start at 20, 32, 44, 56 and 68; the last ends at 77, clear of the Cancel button at
    // 92.
    const int y = 20 + i * 12;
    t.Items.push_back(
        DialogItem(left[i].Field - 1, "Static", left[i].Label, win::SS_RIGHT, 4, y, 36, 9));
    t.Items.push_back(DialogItem(left[i].Field, "Static", "", win::SS_LEFT, 44, y, 60, 9));
    t.Items.push_back(
        DialogItem(right[i].Field - 1, "Static", right[i].Label, win::SS_RIGHT, 110, y, 40, 9));
    t.Items.push_back(DialogItem(right[i].Field, "Static", "", win::SS_LEFT, 154, y, 60, 9));
  }
  t.Items.push_back(DialogItem(win::IDCANCEL, "Button", "Cancel",
                               win::BS_DEFPUSHBUTTON | win::WS_TABSTOP, 85, 92, 50, 14));
  // The template is filed under 3022, while the launcher and the control identifiers use the
  // dialog number 102.
  Table->Dialogs[3022] = t;
}

} // namespace loadstatus
} // namespace

// StopFlag is handed on by address to the interrupt button, so it must stay valid until
// DropLoadStatus has unregistered that button.
Boolean_t LaunchLoadStatus(Boolean_t *StopFlag) {
  if (!GlobalStyle.Interface.ShowWaitDialogs || BatchModeFlag)
    return false;
  DlgLaunch(MakeControlId(1, 0, 0), loadstatus::C(),
            LaunchPatternDialog<loadstatus::CQZReadDataStatusDialog>, DialogMode_ModelessLocked);
  // The button is registered only when the dialog came up, since otherwise there is no Cancel
  // control to tie the flag to.
  const Boolean_t up = DlgIsUp(loadstatus::C());
  if (up)
    RegisterInterruptButton(loadstatus::C(win::IDCANCEL), StopFlag);
  loadstatus::LetPaintThrough();
  return up;
}

void SetLoadStatusFile(const char *FileName) {
  if (!loadstatus::Showing())
    return;
  DlgLabelSetString(loadstatus::C(loadstatus::FileField), FileName);
  loadstatus::LetPaintThrough();
}

// Entry points that work with the module's own names have their bodies in
// its namespace, so that none of those names meets a file-local name of
// another source compiled in the same unity batch.
namespace {
namespace loadstatus {
void SetLoadStatusZoneImpl(const ZoneSpec_t &Zone, int32_t ZoneIndex) {
  if (!Showing())
    return;
  // ZoneIndex counts from zero and the user sees it from one, so index 0 shows as 1.
  ShowNumber(ZoneField, ZoneIndex + 1);
  // Block data is read one variable after another, so the variable number is the live one;
  // otherwise the index is. The other field of the pair is greyed.
  EnableField(VarField, Zone.IsBlock);
  EnableField(IndexField, !Zone.IsBlock);
  const Boolean_t ordered = Zone.Type == ZoneType_Ordered;
  for (int field : {IMaxField, JMaxField, KMaxField})
    EnableField(field, ordered);
  for (int field : {ElementsField, NodesField})
    EnableField(field, !ordered);
  if (ordered) {
    ShowNumber(IMaxField, Zone.IMax);
    ShowNumber(JMaxField, Zone.JMax);
    ShowNumber(KMaxField, Zone.KMax);
  } else {
    // A zone that is not ordered carries its node count in IMax and its element count in JMax: 500
    // and 900 show as Nodes 500 and Elements 900. The greyed fields keep their former text.
    ShowNumber(NodesField, Zone.IMax);
    ShowNumber(ElementsField, Zone.JMax);
  }
  LetPaintThrough();
}
} // namespace loadstatus
} // namespace

void SetLoadStatusZone(const ZoneSpec_t &Zone, int32_t ZoneIndex) {
  loadstatus::SetLoadStatusZoneImpl(Zone, ZoneIndex);
}

namespace {
namespace loadstatus {
void SetLoadStatusVarImpl(Boolean_t Reading, int32_t VarIndex) {
  if (!Showing())
    return;
  ShowNumber(VarField, VarIndex + 1);
  // This replaces the state SetLoadStatusZone gave the variable field, so a zone call made later
  // sets it again from IsBlock.
  EnableField(VarField, Reading);
  LetPaintThrough();
}
} // namespace loadstatus
} // namespace

void SetLoadStatusVar(Boolean_t Reading, int32_t VarIndex) {
  loadstatus::SetLoadStatusVarImpl(Reading, VarIndex);
}

void SetLoadStatusIndex(int64_t Count) {
  if (!loadstatus::Showing())
    return;
  // Count is the number already done, so 0 shows as 1; the text and geometry counts below are
  // shown as given.
  loadstatus::ShowNumber(loadstatus::IndexField, Count + 1);
  loadstatus::LetPaintThrough();
}

void SetLoadStatusTextCount(int32_t Count) {
  if (!loadstatus::Showing())
    return;
  loadstatus::ShowNumber(loadstatus::TextField, Count);
  loadstatus::LetPaintThrough();
}

void SetLoadStatusGeomCount(int32_t Count) {
  if (!loadstatus::Showing())
    return;
  loadstatus::ShowNumber(loadstatus::GeomField, Count);
  loadstatus::LetPaintThrough();
}

void DropLoadStatus() {
  // Only existence is tested here, not the wait-dialog option, so a dialog that is up still goes
  // away if the option was switched off during the read.
  if (!DlgExists(loadstatus::C()))
    return;
  // The button is unregistered while its dialog still exists, so no registration outlives the
  // control or the caller's flag.
  UnregisterInterruptButton(loadstatus::C(win::IDCANCEL));
  DlgDrop(loadstatus::C());
}

namespace {
namespace loadstatus {
void ReadDataStatusDialogCallbackImpl(int32_t Event) {
  ResetIncompleteMouseMode(0);
  if (Event != DialogEvent_Init)
    return;
  // The starting values match the setters: fields that number things from one begin at 1, plain
  // counts at 0.
  for (int field :
       {ZoneField, VarField, IMaxField, JMaxField, KMaxField, ElementsField, NodesField})
    ShowNumber(field, 1);
  for (int field : {IndexField, TextField, GeomField})
    ShowNumber(field, 0);
}
} // namespace loadstatus
} // namespace

void ReadDataStatusDialogCallback(int32_t Event) {
  loadstatus::ReadDataStatusDialogCallbackImpl(Event);
}

void InstallLoadStatusDialog() {
  AddEngineResourceAdder(loadstatus::AddLoadStatusResources);
  RegisterDialogLauncher(loadstatus::StatusNumber,
                         LaunchPatternDialog<loadstatus::CQZReadDataStatusDialog>);
  LoadStatusServices_s services;
  services.Launch = LaunchLoadStatus;
  services.SetFile = SetLoadStatusFile;
  services.SetZone = SetLoadStatusZone;
  services.SetVar = SetLoadStatusVar;
  services.SetIndex = SetLoadStatusIndex;
  services.SetTextCount = SetLoadStatusTextCount;
  services.SetGeomCount = SetLoadStatusGeomCount;
  services.CheckForInterrupt = [] { CheckForInterrupt(nullptr); };
  services.Drop = DropLoadStatus;
  // In batch mode the please-wait calls do nothing, in both launch and drop, so the two stay
  // paired.
  services.PleaseWait = [](const char *Text) {
    if (!BatchModeFlag)
      LaunchPleaseWait(Text);
  };
  services.DropPleaseWait = [] {
    if (!BatchModeFlag)
      DropPleaseWait();
  };
  InstallLoadStatusServices(std::move(services));
}
