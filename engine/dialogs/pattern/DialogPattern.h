// The window side shared by every engine dialog: a thin class that binds a
// dialog's template and turns each notification into the integer event code
// of its controller, the commit of text fields under the one commit guard,
// and the launch that the registry's DlgLaunch calls. The controllers (plain
// functions) live with each dialog family; the registry and the Dlg control
// functions are the window framework's (engine/gui/DialogRegistry.h).
#pragma once

#include "engine/StateChangeCodes.h"
#include "engine/dialogs/pattern/DialogTable.h"
#include "engine/gui/DialogBase.h"
#include "engine/gui/StateChange.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// True for the changes after which a dialog that lists variables, zones or
// frames must read them again: values altered, variables or zones added or
// removed, another frame or data set, a cleared layout or a reset.
bool IsDataStructureChange(StateChange_e Code);
// True for the changes after which a dialog that shows frames must read them
// again: a frame removed or brought to the top, another data set, a cleared
// layout or a reset. Each is also a data structure change.
bool IsFrameStackChange(StateChange_e Code);
// True for the changes after which a dialog that lists the variables of the
// plotted zones and XY-maps must read them again: a data structure change,
// another XY-map assignment, a renamed variable, edited picked objects, or
// another frame mode, set of active zones or set of active XY-maps.
bool IsPlottedVarsChange(StateChange_e Code, ArbParam_t Detail);

// The event codes every controller knows; all others are the dialog's own.
constexpr int32_t DialogEvent_Init = 0;
constexpr int32_t DialogEvent_OK = 5;
constexpr int32_t DialogEvent_Cancel = 15;
constexpr int32_t DialogEvent_Close = 20;

using DialogCallback_pf = void (*)(int32_t Event);

// The start and end of a modeless dialog that follows the engine's state,
// as its controller sees them. Every event first ends an unfinished mouse
// mode; Init then starts Listener and fills the dialog (Fill), Close drops
// it (Drop). Returns true for those two, false for the dialog's own events.
bool HandleStartOrClose(int32_t Event, StateChangeListener_pf Listener, void (*Fill)(),
                        void (*Drop)());
// Opens the modeless dialog of a number under the main window (or brings it
// up), through the launcher registered for the number.
void LaunchModelessDialog(int32_t Number);
// True when a dialog is there and is to be filled: forced, or shown.
bool DialogToFill(ControlId_t Dialog, Boolean_t Force);
// Drops a dialog that follows the engine's state, when it is there, and
// ends its listener.
void DropFollowingDialog(ControlId_t Dialog, StateChangeListener_pf Listener);

// An editable size combo box, whose list is rebuilt as it opens and whose
// picked entry is sent as a preset number: TRUE when WParam was the combo's
// opening (OpenEvent sent) or a pick (PresetBase + entry sent).
bool RelaySizeCombo(win::HWND Dialog, win::WPARAM WParam, int ComboId, int32_t OpenEvent,
                    int32_t PresetBase, DialogCallback_pf Callback);

// One control's notifications and the codes they send.
struct ControlEvent_s {
  enum Kind_e {
    Clicked,  // BN_CLICKED: Code
    Commit,   // a text field left or committed (1075): Code
    List,     // a plain drop-down list ended (picked or cancelled): Code + index
    ListEnd,  // the same, one code: the controller reads the selection
    DrawArea, // resized (1065): size stored, then Code; repaint (1066): Code2
    Slider,   // a CQZValueScrollBar: Code when a scroll action ends
    Spinner   // a CQZSpinner's upper half pressed: Code; its lower half: Code2
  };
  int ControlId;
  Kind_e Kind;
  int32_t Code;
  int32_t Code2 = 0;
  // A draw area's size, kept by its controller for drawing.
  int32_t *Width = nullptr;
  int32_t *Height = nullptr;
};

// How a dialog object starts: made under its parent window and run modally
// (launch mode 0), or made for modes 1 and 2 and given its window later by
// CreateModeless. A dialog class takes it in its one constructor, so that
// LaunchPatternDialog can make the class from either.
struct DialogStart_s {
  DialogStart_s(win::HWND Parent) : Parent(Parent), Mode(DialogMode_Modal) {}
  DialogStart_s(DialogMode_e Mode) : Mode(Mode) {}
  win::HWND Parent{};
  DialogMode_e Mode;
};

// A dialog of the pattern: its controller, its event table and its help
// topic. A concrete dialog adds its control members and binds them in
// SubclassControls; it holds no dialog state and does no engine work.
class CQZPatternDialog : public CQZBaseDialog {
public:
  CQZPatternDialog(const DialogTableRow_s &Row, DialogStart_s Start, DialogCallback_pf Callback,
                   std::vector<ControlEvent_s> Events);
  // The dialog of a number in the dialog table.
  CQZPatternDialog(int32_t Number, DialogStart_s Start, DialogCallback_pf Callback,
                   std::vector<ControlEvent_s> Events);

protected:
  bool OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  bool OnCommand(win::WPARAM WParam, win::LPARAM LParam) override;
  bool OnMessage(win::UINT Message, win::WPARAM WParam, win::LPARAM LParam,
                 intptr_t *Result) override;
  Boolean_t SubclassControls() override { return true; }

private:
  const ControlEvent_s *FindEvent(int ControlId, ControlEvent_s::Kind_e Kind) const;
  intptr_t CommitField(int ControlId);
  void DrawAreaResized(int ControlId, win::LPARAM Size);
  bool SliderScrolled(win::HWND Bar, win::WPARAM WParam);

  DialogCallback_pf m_callback;
  std::vector<ControlEvent_s> m_events;
  int32_t m_helpTopic;
};

// A page of an engine property sheet, known to the registry as a page of
// its number.
class CQZEnginePage : public CQZBasePage, public CQZEngineWindow {
public:
  CQZEnginePage(int32_t Number, int Template) : CQZBasePage(Template), CQZEngineWindow(Number) {}
  win::HWND Window() const override { return m_hWnd; }
  RegisteredKind_e Kind() const override { return RegisteredKind_e::Page; }
};

// Runs the commit code of the text field Field under the one commit guard
// (the caller has seen the guard free). A field whose text the user has not
// changed since the engine showed it commits nothing: the stored value stays
// as it was, to the bit, whatever digits the text carries. Returns 1 when
// the commit showed a message box, so that the key or click behind it is
// swallowed; else 0.
intptr_t RunGuardedCommit(DialogCallback_pf Callback, int32_t Code, win::HWND Field);

// Binds each control of Controls to the dialog item of the same place in
// Ids; FALSE at the first that cannot be bound.
template <class Control, size_t N>
Boolean_t SubclassEach(std::array<Control, N> &Controls, const int (&Ids)[N], win::HWND Dialog) {
  for (size_t i = 0; i < N; i++)
    if (!Controls[i].SubclassDlgItem(Ids[i], Dialog))
      return false;
  return true;
}

// The launch of a pattern dialog class D, handed to DlgLaunch: D is made
// with D(Parent window) for mode 0 and run modally, else with D(Mode) and
// created modelessly. A dialog whose window cannot be made is deleted (its
// slot cleared, so DlgShowOrCreate releases its extra lock) and reported.
void ReportDialogNotCreated(int32_t Number);

template <class D>
void LaunchPatternDialog(RegisteredWindow_c *Parent, DialogMode_e Mode) {
  const win::HWND parent = Parent ? Parent->Window() : win::HWND();
  if (Mode == DialogMode_Modal) {
    D dialog(parent);
    if (dialog.DoModal() == -1)
      ReportDialogNotCreated(dialog.m_number);
    return;
  }
  auto dialog = std::make_unique<D>(Mode);
  const int32_t number = dialog->m_number;
  if (dialog->CreateModeless(parent)) {
    dialog.release(); // it deletes itself once its window is gone
    return;
  }
  // A window made and destroyed during its start has deleted the object.
  if (DialogRegistry.Window[number] != dialog.get())
    dialog.release();
  dialog.reset();
  ReportDialogNotCreated(number);
}
