// The percent-done service over dialog 48. The dialog shows while a long
// operation runs on the interface thread; the operation never returns to
// the message loop, so Cancel reaches it only through the interrupt-button
// table that CheckForInterrupt polls, and the service pumps paint messages
// only. States: down (nothing registered) -> up (Cancel bound to the
// innermost caller's flag) -> down at the outermost drop.
#include "engine/dialogs/data/PercentDone.h"

#include "engine/graphics/GraphicsLayer.h"
#include "engine/gui/Interrupts.h"
#include "engine/gui/MainMenuResource.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/settings/StyleCore.h"
#include "platform/win/CommonControls.h"

#include <string>
#include <vector>

namespace {

// Shown by the dialog's start, then cleared.
std::string PendingLabel;
Boolean_t LabelPending = false;
Boolean_t PendingScale = true;
// -1 after a launch, so that the first move always reaches the scale.
int32_t LastPercent = -1;
// The flags of the launches in progress, the innermost last: nested
// launches (add-ons only) are counted rather than stacked as dialogs.
std::vector<Boolean_t *> CancelFlags;

ControlId_t Control(int Id) {
  return MakeControlId(PercentDoneDialogNumber, 0, static_cast<uint32_t>(Id));
}
ControlId_t DialogId() {
  return Control(0);
}
ControlId_t CancelButton() {
  return Control(win::IDCANCEL);
}

Boolean_t Shown() {
  return GlobalStyle.Interface.ShowWaitDialogs;
}

// The dialog an operation was started from, when it has one.
int32_t OwnerDialogNumber(PercentDoneOwner_e Owner) {
  switch (Owner) {
  case PercentDoneOwner_SpecifyEquations:
    return 54;
  case PercentDoneOwner_Smooth:
    return 56;
  case PercentDoneOwner_ExtractStreamtraces:
    return 65;
  case PercentDoneOwner_ExtractSlice:
    return 67;
  case PercentDoneOwner_ExtractIsoSurfaces:
    return 69;
  case PercentDoneOwner_Triangulate:
    return 49;
  case PercentDoneOwner_LinearInterpolation:
    return 60;
  case PercentDoneOwner_InverseDistance:
    return 52;
  case PercentDoneOwner_Kriging:
    return 53;
  case PercentDoneOwner_ExtractFEBoundary:
    return 68;
  case PercentDoneOwner_ExtractDataPoints:
    return 66;
  default:
    return MainWindowDialogNumber;
  }
}

ControlId_t ParentOf(PercentDoneOwner_e Owner) {
  const ControlId_t owner = MakeControlId(static_cast<uint32_t>(OwnerDialogNumber(Owner)), 0, 0);
  return DlgIsUp(owner) ? owner : MakeControlId(MainWindowDialogNumber, 0, 0);
}

void BindCancel(Boolean_t *Flag) {
  UnregisterInterruptButton(CancelButton());
  RegisterInterruptButton(CancelButton(), Flag);
}

const DialogTableRow_s &PercentDoneRow() {
  static const DialogTableRow_s row = *FindDialogTableRow(PercentDoneDialogNumber);
  return row;
}

} // namespace

CQZPercentDoneDialog::CQZPercentDoneDialog(DialogStart_s Start)
    : CQZPatternDialog(PercentDoneRow(), Start, PercentDoneDialogCallback, {}) {}

Boolean_t CQZPercentDoneDialog::SubclassControls() {
  if (!m_scale.SubclassDlgItem(PercentDoneScaleControl, m_hWnd, PercentDoneValueControl))
    return false;
  m_scale.SetRange(0, 100, false);
  return true;
}

bool CQZPercentDoneDialog::OnMessage(win::UINT Message, win::WPARAM WParam, win::LPARAM LParam,
                                     intptr_t *Result) {
  // The scale is the dialog's only scroll bar.
  if (Message == win::WM_HSCROLL && m_scale.GetSafeHwnd()) {
    if (m_scale.OnScroll(win::LOWORD(WParam), static_cast<int16_t>(win::HIWORD(WParam))))
      PercentDoneDialogCallback(PercentDoneScrolled);
    *Result = 0;
    return true;
  }
  return CQZPatternDialog::OnMessage(Message, WParam, LParam, Result);
}

void PercentDoneDialogCallback(int32_t Event) {
  ResetIncompleteMouseMode(0);
  // Cancel (15) and a moved scale are ignored: Cancel acts through the
  // interrupt poll while the operation runs, and not at all afterwards.
  if (Event != DialogEvent_Init || !LabelPending)
    return;
  LabelPending = false;
  SetPercentDoneDialogStatus(PendingLabel.c_str(), PendingScale);
}

void LaunchPercentDoneDialog(Boolean_t *CancelFlag, PercentDoneOwner_e Owner, const char *Label,
                             Boolean_t ShowScale) {
  if (CancelFlag)
    *CancelFlag = false;
  // An operation starts with nothing interrupted: input that an earlier
  // one or a redraw left marked does not stop it at its first poll.
  if (!DlgIsUp(DialogId()))
    InterruptFlag = false;
  if (!Shown())
    return;
  if (DlgIsUp(DialogId())) {
    // A nested launch keeps the panel and its label; Cancel now stops the
    // innermost operation.
    CancelFlags.push_back(CancelFlag);
    BindCancel(CancelFlag);
    return;
  }
  PendingLabel = Label ? Label : "";
  LabelPending = true;
  PendingScale = ShowScale;
  LastPercent = -1;
  DlgLaunch(ParentOf(Owner), DialogId(), LaunchPatternDialog<CQZPercentDoneDialog>,
            DialogMode_ModelessLocked);
  LabelPending = false;
  ProcessPaintMessages(true);
  if (!DlgIsUp(DialogId()))
    return;
  CancelFlags.assign(1, CancelFlag);
  BindCancel(CancelFlag);
}

void SetPercentDoneDialogStatus(const char *Label, Boolean_t ShowScale) {
  if (!Shown())
    return;
  DlgSetText(Control(PercentDoneLabelControl), Label ? Label : "");
  for (int id : {PercentDoneScaleControl, PercentDoneMinLabelControl, PercentDoneMaxLabelControl})
    DlgSetVisibility(Control(id), ShowScale);
  // The scale takes its value text along when hidden; the text stays.
  DlgSetVisibility(Control(PercentDoneValueControl), true);
  CheckPercentDoneDialog(0);
  ProcessPaintMessages(true);
}

void CheckPercentDoneDialog(int32_t Percent) {
  if (!Shown() || Percent == LastPercent)
    return;
  DlgScaleSetValue(Control(PercentDoneScaleControl), Percent);
  ProcessPaintMessages(true);
  LastPercent = Percent;
}

void DropPercentDoneDialog() {
  if (!DlgIsUp(DialogId())) {
    CancelFlags.clear();
    return;
  }
  if (CancelFlags.size() > 1) {
    CancelFlags.pop_back();
    BindCancel(CancelFlags.back());
    return;
  }
  CancelFlags.clear();
  UnregisterInterruptButton(CancelButton());
  DlgDrop(DialogId());
}

Boolean_t PollPercentDoneDialog() {
  if (CancelFlags.empty() || !DlgIsUp(DialogId()))
    return false;
  PollInterruptMessages(true);
  return CancelFlags.back() && *CancelFlags.back();
}

void AddPercentDoneResources(win::ResourceTable *Table) {
  using win::DialogItem;
  win::DialogTemplate t;
  t.Caption = "Working";
  t.Style =
      win::WS_POPUP | win::WS_CAPTION | win::WS_VISIBLE | win::DS_MODALFRAME | win::DS_SETFONT;
  t.FontFace = "MS Sans Serif";
  t.PointSize = 8;
  t.Cx = 180;
  t.Cy = 78;
  t.Items = {DialogItem(PercentDoneLabelControl, "Static", "x", win::SS_LEFT, 8, 6, 164, 18),
             DialogItem(PercentDoneValueControl, "Static", "x", win::SS_CENTER, 8, 26, 164, 9),
             DialogItem(PercentDoneMinLabelControl, "Static", "0%", win::SS_LEFT, 8, 38, 18, 9),
             DialogItem(PercentDoneScaleControl, "ScrollBar", "", win::SBS_HORZ, 28, 37, 124, 10),
             DialogItem(PercentDoneMaxLabelControl, "Static", "100%", win::SS_LEFT, 154, 38, 20, 9),
             DialogItem(win::IDCANCEL, "Button", "Cancel", win::BS_PUSHBUTTON | win::WS_TABSTOP, 65,
                        56, 50, 14)};
  Table->Dialogs[PercentDoneTemplate] = std::move(t);
}

void InstallPercentDoneDialog() {
  AddEngineResourceAdder(AddPercentDoneResources);
  RegisterDialogLauncher(PercentDoneDialogNumber, LaunchPatternDialog<CQZPercentDoneDialog>);
  PercentDoneServices_s s;
  s.Launch = LaunchPercentDoneDialog;
  s.Check = CheckPercentDoneDialog;
  s.SetStatus = SetPercentDoneDialogStatus;
  s.Drop = DropPercentDoneDialog;
  s.Poll = PollPercentDoneDialog;
  InstallPercentDoneServices(std::move(s));
}

void ResetPercentDoneDialog() {
  PendingLabel.clear();
  LabelPending = false;
  PendingScale = true;
  LastPercent = -1;
  CancelFlags.clear();
}
