// The event translation of the pattern dialogs: every notification becomes
// one code for the controller; OK and Cancel never end the dialog
// themselves, only the controller does (through DlgDrop).
#include "engine/dialogs/pattern/DialogPattern.h"

#include "engine/base/ErrorReport.h"
#include "engine/gui/CustomControls.h"
#include "engine/gui/EngineApp.h"
#include "engine/gui/HelpTopics.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/macro/MacroKeywords.h"

#include <cstdio>
#include <utility>

namespace {

constexpr win::UINT ListEndCancelled = 10; // CBN_SELENDCANCEL

} // namespace

// A modeless start has no parent yet, so the modal base is made with none
// and takes the start's mode: the same object the modeless base makes.
CQZPatternDialog::CQZPatternDialog(const DialogTableRow_s &Row, DialogStart_s Start,
                                   DialogCallback_pf Callback, std::vector<ControlEvent_s> Events)
    : CQZBaseDialog(Row.Template, Start.Parent, Row.Number), m_callback(Callback),
      m_events(std::move(Events)), m_helpTopic(Row.HelpTopic) {
  m_launchMode = Start.Mode;
}

CQZPatternDialog::CQZPatternDialog(int32_t Number, DialogStart_s Start, DialogCallback_pf Callback,
                                   std::vector<ControlEvent_s> Events)
    : CQZPatternDialog(*FindDialogTableRow(Number), Start, Callback, std::move(Events)) {}

bool CQZPatternDialog::OnInitDialog() {
  CQZBaseDialog::OnInitDialog();
  m_callback(DialogEvent_Init);
  return true;
}

void CQZPatternDialog::OnOK() {
  m_callback(m_launchMode == DialogMode_Modeless ? DialogEvent_Close : DialogEvent_OK);
}

void CQZPatternDialog::OnCancel() {
  m_callback(m_launchMode == DialogMode_Modeless ? DialogEvent_Close : DialogEvent_Cancel);
}

const ControlEvent_s *CQZPatternDialog::FindEvent(int ControlId,
                                                  ControlEvent_s::Kind_e Kind) const {
  for (const ControlEvent_s &e : m_events)
    if (e.ControlId == ControlId && e.Kind == Kind)
      return &e;
  return nullptr;
}

bool CQZPatternDialog::OnCommand(win::WPARAM WParam, win::LPARAM LParam) {
  const int id = win::LOWORD(WParam);
  const win::UINT notification = win::HIWORD(WParam);
  if (id == HelpButtonControl && notification == win::BN_CLICKED) {
    if (m_helpTopic > 0)
      ShowContextHelp(m_helpTopic);
    return true;
  }
  if (notification == win::BN_CLICKED) {
    if (const ControlEvent_s *e = FindEvent(id, ControlEvent_s::Clicked)) {
      m_callback(e->Code);
      return true;
    }
  }
  if (notification == win::CBN_SELENDOK || notification == ListEndCancelled) {
    if (const ControlEvent_s *e = FindEvent(id, ControlEvent_s::List)) {
      // A cancelled list re-sends its current entry; the controller sets
      // the value it already has.
      const auto index = win::SendMessage(GetDlgItem(id), win::CB_GETCURSEL, 0, 0);
      if (index >= 0)
        m_callback(e->Code + static_cast<int32_t>(index));
      return true;
    }
    if (const ControlEvent_s *e = FindEvent(id, ControlEvent_s::ListEnd)) {
      m_callback(e->Code);
      return true;
    }
  }
  return CQZBaseDialog::OnCommand(WParam, LParam);
}

intptr_t CQZPatternDialog::CommitField(int ControlId) {
  if (EditCommitInProgress)
    return 0;
  const ControlEvent_s *e = FindEvent(ControlId, ControlEvent_s::Commit);
  if (!e)
    return 0;
  const win::HWND self = m_hWnd;
  const intptr_t swallow = RunGuardedCommit(m_callback, e->Code, GetDlgItem(ControlId));
  // The controller may have dropped the dialog: touch nothing of it then.
  if (!win::IsWindow(self))
    return swallow;
  const win::HWND field = GetDlgItem(ControlId);
  if (field && win::GetFocus() != field && !win::IsChild(field, win::GetFocus()))
    ShowFieldStart(field);
  return swallow;
}

void CQZPatternDialog::DrawAreaResized(int ControlId, win::LPARAM Size) {
  const ControlEvent_s *e = FindEvent(ControlId, ControlEvent_s::DrawArea);
  if (!e)
    return;
  if (e->Width)
    *e->Width = win::LOWORD(static_cast<win::WPARAM>(Size));
  if (e->Height)
    *e->Height = win::HIWORD(static_cast<win::WPARAM>(Size));
  m_callback(e->Code);
}

// While a slider is dragged only its value text follows; the value is
// sent once the scroll action ends.
bool CQZPatternDialog::SliderScrolled(win::HWND Bar, win::WPARAM WParam) {
  auto *slider = dynamic_cast<CQZValueScrollBar *>(CQZWindow::FromHandle(Bar));
  const ControlEvent_s *e =
      slider ? FindEvent(win::GetDlgCtrlID(Bar), ControlEvent_s::Slider) : nullptr;
  if (!e)
    return false;
  if (slider->OnScroll(win::LOWORD(WParam), static_cast<int16_t>(win::HIWORD(WParam))))
    m_callback(e->Code);
  return true;
}

bool CQZPatternDialog::OnMessage(win::UINT Message, win::WPARAM WParam, win::LPARAM LParam,
                                 intptr_t *Result) {
  switch (Message) {
  case EditCommitRequest:
    *Result = CommitField(static_cast<int>(WParam));
    return true;
  case DrawAreaSizeMessage:
    DrawAreaResized(static_cast<int>(WParam), LParam);
    *Result = 0;
    return true;
  case win::WM_HSCROLL:
  case win::WM_VSCROLL:
    if (SliderScrolled(win::HWND(static_cast<uint32_t>(LParam)), WParam)) {
      *Result = 0;
      return true;
    }
    return CQZBaseDialog::OnMessage(Message, WParam, LParam, Result);
  case DrawAreaPaintMessage:
    if (const ControlEvent_s *e = FindEvent(static_cast<int>(WParam), ControlEvent_s::DrawArea))
      m_callback(e->Code2);
    *Result = 0;
    return true;
  case SpinnerUpMessage:
  case SpinnerDownMessage:
    if (const ControlEvent_s *e = FindEvent(static_cast<int>(WParam), ControlEvent_s::Spinner)) {
      m_callback(Message == SpinnerUpMessage ? e->Code : e->Code2);
      *Result = 0;
      return true;
    }
    return CQZBaseDialog::OnMessage(Message, WParam, LParam, Result);
  default:
    return CQZBaseDialog::OnMessage(Message, WParam, LParam, Result);
  }
}

bool IsFrameStackChange(StateChange_e Code) {
  switch (Code) {
  case StateChange_FrameRemoved:
  case StateChange_TopFrameChanged:
  case StateChange_DataSetReplaced:
  case StateChange_LayoutCleared:
  case StateChange_CompleteReset:
    return true;
  default:
    return false;
  }
}

bool IsDataStructureChange(StateChange_e Code) {
  switch (Code) {
  case StateChange_VarValuesAltered:
  case StateChange_VarsCreated:
  case StateChange_ZonesRemoved:
  case StateChange_ZonesCreated:
    return true;
  default:
    return IsFrameStackChange(Code);
  }
}

bool IsPlottedVarsChange(StateChange_e Code, ArbParam_t Detail) {
  if (IsDataStructureChange(Code))
    return true;
  switch (Code) {
  case StateChange_XYMapAssignment:
  case StateChange_VarNameChanged:
  case StateChange_PickedObjectsEdited:
    return true;
  case StateChange_Style:
    return Detail == MacroOption_FRAMEMODE || Detail == MacroOption_ACTIVEFIELDZONES ||
           Detail == MacroOption_ACTIVEXYMAPS;
  default:
    return false;
  }
}

bool HandleStartOrClose(int32_t Event, StateChangeListener_pf Listener, void (*Fill)(),
                        void (*Drop)()) {
  ResetIncompleteMouseMode(0);
  if (Event == DialogEvent_Init) {
    AddStateChangeListener(Listener);
    Fill();
    return true;
  }
  if (Event == DialogEvent_Close) {
    Drop();
    return true;
  }
  return false;
}

void LaunchModelessDialog(int32_t Number) {
  DlgLaunch(MakeControlId(MainWindowDialogNumber, 0, 0),
            MakeControlId(static_cast<uint32_t>(Number), 0, 0), FindDialogLauncher(Number),
            DialogMode_Modeless);
}

bool DialogToFill(ControlId_t Dialog, Boolean_t Force) {
  return DlgExists(Dialog) && (Force || DlgIsUp(Dialog));
}

void DropFollowingDialog(ControlId_t Dialog, StateChangeListener_pf Listener) {
  if (!DlgExists(Dialog))
    return;
  RemoveStateChangeListener(Listener);
  DlgDrop(Dialog);
}

namespace {

// Whether a modal window other than the field's own dialog is in front (a
// box that the closing of its dialog showed): a commit posted as the field
// lost the keyboard to that window waits until the field is left again,
// so that a refusal does not take the keyboard from the window in front.
bool HeldBehindModalWindow(win::HWND Field) {
  const win::HWND modal = win::GetModalWindow();
  return modal && win::IsWindow(Field) && win::GetAncestorTopLevel(Field) != modal;
}

} // namespace

intptr_t RunGuardedCommit(DialogCallback_pf Callback, int32_t Code, win::HWND Field) {
  if (!FieldChangedByUser(Field) || HeldBehindModalWindow(Field))
    return 0;
  EditCommitInProgress = 1;
  MessageBoxShown = 0;
  Callback(Code);
  EditCommitInProgress = 0;
  // A commit that showed a message box swallows the key or click that
  // triggered it, so the user reads the message before anything proceeds.
  const intptr_t swallow = MessageBoxShown ? 1 : 0;
  MessageBoxShown = 0;
  return swallow;
}

void ReportDialogNotCreated(int32_t Number) {
  const DialogTableRow_s *row = FindDialogTableRow(Number);
  char message[200];
  if (row)
    std::snprintf(message, sizeof message, "Unable to open the \"%s\" dialog.", row->Caption);
  else
    std::snprintf(message, sizeof message, "Unable to open dialog %d.", static_cast<int>(Number));
  ReportError(message);
}

bool RelaySizeCombo(win::HWND Dialog, win::WPARAM WParam, int ComboId, int32_t OpenEvent,
                    int32_t PresetBase, DialogCallback_pf Callback) {
  if (win::LOWORD(WParam) != ComboId)
    return false;
  const win::UINT notification = win::HIWORD(WParam);
  if (notification == win::CBN_DROPDOWN) {
    Callback(OpenEvent);
    return true;
  }
  if (notification == win::CBN_SELENDOK) {
    const auto index = win::SendMessage(win::GetDlgItem(Dialog, ComboId), win::CB_GETCURSEL, 0, 0);
    if (index >= 0)
      Callback(PresetBase + static_cast<int32_t>(index));
    return true;
  }
  return false;
}
