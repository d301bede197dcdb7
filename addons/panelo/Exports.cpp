// The GUI_ exports. Each one: module state for the call, its argument
// checks in parameter order, the engine lock, the id check, the work, its
// result check. A failed check reports and ends the process; an id of the
// wrong kind reports, asks the engine to quit and returns at once.
#include "addons/panelo/Panelo.h"
#include "engine/addonapi/ZynAddOn.h"

#include <cstring>
#include <string>

namespace panelo {
namespace {
namespace exports {

// Tests the form of an id only. Whether it names an existing object of the right kind is found out
// later, under the engine lock. MAINDIALOGID is named separately so that it passes whatever its
// sign.
bool ValidGuiId(int32_t Id) {
  return Id == MAINDIALOGID || Id > 0;
}
// Null and the empty string both fail; the null test has to come first because the second test
// reads the character.
bool LabelIsOk(const char *Label) {
  return Label && *Label;
}
// Stricter than a C truth test: 2 or -1 is refused, not taken as true.
bool ValidBoolean(int32_t V) {
  return V == 0 || V == 1;
}

// The parent, X and Y checks every Add export starts with.
void CheckPlace(int32_t Parent, int32_t X, int32_t Y, const char *Utility) {
  Check(ValidGuiId(Parent), "VALID_GUI_ID(ParentDialog)", "Invalid parent dialog ID argument.",
        Utility);
  Check(X >= 0, "X >= 0", "Invalid horizontal ordinate argument.", Utility);
  Check(Y >= 0, "Y >= 0", "Invalid vertical ordinate argument.", Utility);
}

// CheckPlace, then both sides of the control What names in the messages.
void CheckPlaceAndSize(int32_t Parent, int32_t X, int32_t Y, int32_t Width, int32_t Height,
                       const char *What, const char *Utility) {
  CheckPlace(Parent, X, Y, Utility);
  const std::string what(What);
  // What is put into the message, so "button" gives "Invalid button width argument." The temporary
  // string lives until Check returns.
  Check(Width > 0, "Width > 0", ("Invalid " + what + " width argument.").c_str(), Utility);
  Check(Height > 0, "Height > 0", ("Invalid " + what + " height argument.").c_str(), Utility);
}

// Turns a place in dialog units into pixels. X and Width go through the horizontal conversion, Y
// and Height through the vertical one, since the two scales can differ.
Box Convert(int32_t X, int32_t Y, int32_t Width, int32_t Height) {
  return {HorzUnitsToPixels(X), VertUnitsToPixels(Y), HorzUnitsToPixels(Width),
          VertUnitsToPixels(Height)};
}

// Appends a new control to its dialog and gives it an id.
template <typename T, typename... Args>
T &AddControl(PNDialog &Dialog, Args &&...Arguments) {
  // The id table gets a plain pointer while the dialog's Controls owns the object. Moving the
  // unique_ptr leaves the object where it is, so both that pointer and the returned reference stay
  // good.
  auto control = std::make_unique<T>(Dialog, std::forward<Args>(Arguments)...);
  T &made = *control;
  // Registered under the kind its constructor set, not the C++ type: a PNFrame made as
  // Kind::HorizontalSeparator is registered as a separator.
  made.Id = RegisterObject(made.ClassKind, control.get());
  Dialog.Controls.push_back(std::move(control));
  return made;
}

// The last step of creating an object: an id that fails ValidGuiId is reported with Problem,
// otherwise it is passed through as the result.
int32_t Created(int32_t Id, const char *Problem, const char *Utility) {
  Check(ValidGuiId(Id), "VALID_GUI_ID(Result)", Problem, Utility);
  return Id;
}

// The check of an Add export's value changed callback.
void CheckCallback(bool Given, const char *Utility) {
  Check(Given, "VALID_FN_REF(ValueChangedCallback)", "Invalid value changed callback.", Utility);
}

// The rest of a sized Add export once its arguments are checked: under the
// engine lock, the parent dialog (Name in its report), a new T at the place
// given in dialog units, and the check of its id (Problem in the report).
template <typename T, typename... Args>
int32_t AddSized(int32_t Parent, const char *Name, int32_t X, int32_t Y, int32_t Width,
                 int32_t Height, const char *Problem, const char *Utility, Args &&...Arguments) {
  // The lock is held from the parent lookup to the result check, so the dialog cannot change
  // between being found and receiving the control. The constructor of T gets the dialog, the pixel
  // box and then Arguments.
  EngineLock lock;
  PNDialog *dialog = GUIValidateDialogId(Parent, Name);
  T &made = AddControl<T>(*dialog, Convert(X, Y, Width, Height), std::forward<Args>(Arguments)...);
  return Created(made.Id, Problem, Utility);
}

// The item count as GUI_ListGetItemCount gives it, with its checks.
int32_t ItemCount(int32_t List) {
  Check(ValidGuiId(List), "VALID_GUI_ID(List)", "Invalid list ID argument.",
        "GUI_ListGetItemCount");
  EngineLock lock;
  auto *list = CheckedControl<PNList>(List, "ListGetItemCount", Kind::List);
  // CheckedControl has already reported the wrong kind. The 0 also means that no position passes a
  // range check based on this count.
  if (!list)
    return 0;
  const int32_t count = list->GetItemCount();
  Check(count >= 0, "Result >= 0", "Invalid list item count ID result.", "GUI_ListGetItemCount");
  return count;
}

void CheckListId(int32_t List, const char *Utility) {
  Check(ValidGuiId(List), "VALID_GUI_ID(List)", "Invalid list ID argument.", Utility);
}

// Positions count from 1, so a list of three items accepts 1 to 3 and an empty list accepts none.
// A position below 1 fails without the list being asked for its count.
void CheckPosition(int32_t List, int32_t Position, const char *Utility) {
  CheckListId(List, Utility);
  Check(1 <= Position && Position <= ItemCount(List),
        "1 <= Position && Position <= GUI_ListGetItemCount(List)",
        "Invalid item position argument.", Utility);
}

void CheckText(int32_t Text, const char *Utility) {
  Check(ValidGuiId(Text), "VALID_GUI_ID(Text)", "Invalid text ID argument.", Utility);
}

// Runs Work on the text with the engine lock held. When CheckedControl finds no text for the id,
// it has done the reporting, and Work is skipped.
template <typename F>
void OnText(int32_t Text, const char *Name, F Work) {
  EngineLock lock;
  if (auto *text = CheckedControl<PNText>(Text, Name, Kind::Text))
    Work(*text);
}

// The same for lists. Kind::List is the common kind, so single and multiple selection lists are
// both accepted, and Work sees them through PNList.
template <typename F>
void OnList(int32_t List, const char *Name, F Work) {
  EngineLock lock;
  if (auto *list = CheckedControl<PNList>(List, Name, Kind::List))
    Work(*list);
}

// Shared by GUI_RadioBoxSetToggle and GUI_RadioBoxAdd. The latter calls it while holding the
// engine lock, so EngineLock must allow nesting on one thread.
void SetRadioToggle(int32_t RadioBox, int32_t ToggleNumber) {
  const char *utility = "GUI_RadioBoxSetToggle";
  Check(ValidGuiId(RadioBox), "VALID_GUI_ID(RadioBox)", "Invalid radio box ID argument.", utility);
  // Only the lower bound is checked here; a number beyond the last toggle goes on to SelectToggle.
  Check(ToggleNumber >= 1, "ToggleNumber >= 1", "Invalid toggle number argument.", utility);
  EngineLock lock;
  if (auto *box = CheckedControl<PNRadio_Box>(RadioBox, "RadioBoxSetToggle", Kind::RadioBox))
    box->SelectToggle(ToggleNumber);
}

// Shared by GUI_OptionMenuSet and by GUI_OptionMenuAdd, which uses it to start a new menu on its
// first option. A failure is reported as GUI_OptionMenuSet in both cases.
void SetOption(int32_t OptionMenu, int32_t Selection) {
  const char *utility = "GUI_OptionMenuSet";
  Check(ValidGuiId(OptionMenu), "VALID_GUI_ID(OptionMenu)", "Invalid OptionMenu ID argument.",
        utility);
  Check(Selection >= 1, "Selection >= 1", "Invalid Selection argument.", utility);
  EngineLock lock;
  if (auto *menu = CheckedControl<PNOption_Menu>(OptionMenu, "OptionMenuSet", Kind::OptionMenu))
    menu->Set(Selection);
}

int32_t DialogCreate(int32_t Parent, int32_t Width, int32_t Height, const char *Title,
                     const DialogCallbacks &Callbacks) {
  EngineLock lock;
  Settings &s = Module();
  // Font size and dots per inch are read again for each new dialog, before its width and height
  // are converted to pixels below.
  s.BaseFontSize = ZynUtilInterfaceGetBaseFontSize();
  // Both start at 1, so the ratio is 1 and the division is defined even if the engine call leaves
  // them as they are. At 96 by 96 dots the ratio is 1 as well.
  double vertical = 1, horizontal = 1;
  ZynUtilInterfaceGetDotsPerInch(&vertical, &horizontal);
  s.DpiRatio = vertical / horizontal;
  const char *utility = "GUIDialogCreate";
  Check(ValidGuiId(Parent), "VALID_GUI_ID(DialogParent)", "Invalid dialog parent ID argument.",
        utility);
  Check(Width > 0, "Width > 0", "Invalid dialog width argument.", utility);
  Check(Height > 0, "Height > 0", "Invalid dialog height argument.", utility);
  // The size is converted here, so PNDialog works in pixels from its constructor on.
  auto dialog = std::make_unique<PNDialog>(Parent, HorzUnitsToPixels(Width),
                                           VertUnitsToPixels(Height), Title, Callbacks);
  dialog->Id = RegisterObject(Kind::Dialog, dialog.get());
  // The id is copied out first because the move into DialogTable leaves this pointer null. The
  // table owns the dialog from then on; the id registry holds a plain pointer.
  const int32_t id = dialog->Id;
  DialogTable().push_back(std::move(dialog));
  return Created(id, "Invalid dialog ID result.", utility);
}

// The checks shared by modal and modeless creation. The help callback is required; a missing OK,
// Close or Init callback is not refused here, since the PNDialog constructor puts Nothing in its
// place.
void CheckDialogArguments(int32_t Parent, int32_t Width, int32_t Height, const char *Title,
                          GuiCallback_pf Help, const char *Utility) {
  Check(ValidGuiId(Parent), "VALID_GUI_ID(DialogParent)", "Invalid dialog parent ID argument.",
        Utility);
  Check(Width > 0, "Width > 0", "Invalid dialog width argument.", Utility);
  Check(Height > 0, "Height > 0", "Invalid dialog height argument.", Utility);
  Check(LabelIsOk(Title), "VALID_REF(Title) && strlen(Title) != 0", "Invalid title argument.",
        Utility);
  Check(Help != nullptr, "VALID_FN_REF(HelpButtonCallback)", "Invalid help button callback.",
        Utility);
}

int32_t IsUp(int32_t DialogID) {
  // BADDIALOGID is answered with "not up" before the lookup, so an add-on can ask about a dialog
  // it has not created yet without a report.
  if (DialogID == BADDIALOGID)
    return 0;
  EngineLock lock;
  return GUIValidateDialogId(DialogID, "DialogIsUp")->IsUp() ? 1 : 0;
}

} // namespace exports
} // namespace
} // namespace panelo

using panelo::Box;
using panelo::Check;
using panelo::CheckedControl;
using panelo::EngineLock;
using panelo::GUIValidateDialogId;
using panelo::Kind;
using panelo::ModuleScope;

// ---- Dialogs -----------------------------------------------------------------
GuiId_t GUI_DialogCreateModal(GuiId_t DialogParent, int32_t Width, int32_t Height,
                              const char *Title, GuiCallback_pf HelpButtonCallback,
                              GuiCallback_pf OkButtonCallback, GuiCallback_pf CancelButtonCallback,
                              GuiCallback_pf InitCallback) {
  ModuleScope scope;
  const char *utility = "GUI_DialogCreateModal";
  panelo::exports::CheckDialogArguments(DialogParent, Width, Height, Title, HelpButtonCallback,
                                        utility);
  // The callback structure is filled by position: Help, OkOrClose, Cancel, Init. The modeless
  // export relies on the same order.
  const int32_t id = panelo::exports::DialogCreate(
      DialogParent, Width, Height, Title,
      {HelpButtonCallback, OkButtonCallback, CancelButtonCallback, InitCallback});
  return panelo::exports::Created(id, "Invalid dialog ID result.", utility);
}

GuiId_t GUI_DialogCreateModeless(GuiId_t DialogParent, int32_t Width, int32_t Height,
                                 const char *Title, GuiCallback_pf HelpButtonCallback,
                                 GuiCallback_pf CloseButtonCallback, GuiCallback_pf InitCallback) {
  ModuleScope scope;
  const char *utility = "GUI_DialogCreateModeless";
  panelo::exports::CheckDialogArguments(DialogParent, Width, Height, Title, HelpButtonCallback,
                                        utility);
  // The null in the Cancel place is what makes the PNDialog constructor choose a modeless dialog,
  // and CloseButtonCallback travels in the OkOrClose place.
  const int32_t id = panelo::exports::DialogCreate(
      DialogParent, Width, Height, Title,
      {HelpButtonCallback, CloseButtonCallback, nullptr, InitCallback});
  return panelo::exports::Created(id, "Invalid dialog ID result.", utility);
}

void GUI_DialogLaunch(GuiId_t DialogID) {
  ModuleScope scope;
  // MAINDIALOGID passes ValidGuiId, so it has to be refused separately: it cannot be launched.
  Check(panelo::exports::ValidGuiId(DialogID) && DialogID != MAINDIALOGID,
        "VALID_GUI_ID(DialogID) && DialogID != MAINDIALOGID", "Invalid dialog ID argument.",
        "GUI_DialogLaunch");
  EngineLock lock;
  // Launching a dialog that is already up does nothing, and its init callback is not run a second
  // time. IsUp takes the engine lock again inside the one held here.
  if (panelo::exports::IsUp(DialogID))
    return;
  panelo::PNDialog *dialog = GUIValidateDialogId(DialogID, "DialogIsUp");
  // The init callback runs before the window exists. Values it sets are kept in the control
  // objects and reach the windows when PNDialogOnInitDialog creates them.
  dialog->InitCallback();
  // Cleared before the window comes up, so that code running during the launch can already dismiss
  // the dialog without meeting the "already dismissed" warning.
  dialog->Dismissed = false;
  dialog->PNDialogLaunch();
}

void GUI_DialogDismiss(GuiId_t DialogID) {
  ModuleScope scope;
  Check(panelo::exports::ValidGuiId(DialogID), "VALID_GUI_ID(DialogID)",
        "Invalid dialog ID argument.", "GUI_DialogDismiss");
  // Declared outside the block because the dialog is looked up and marked under the lock, while
  // PNDialogOnDismiss runs after this lock is released and takes its own where it needs one.
  panelo::PNDialog *dialog;
  {
    EngineLock lock;
    dialog = GUIValidateDialogId(DialogID, "DialogDismiss");
    // A dialog that was never launched has nothing to take down either.
    if (dialog->Dismissed || !dialog->IsUp()) {
      // The title is cut at 512 characters. The fixed text adds 62 and the terminator 1, which
      // makes 575 at most and fits the 600.
      char text[600];
      std::snprintf(text, sizeof text,
                    "GUI Builder API Warning: Dialog \"%.512s\" has already been dismissed.",
                    dialog->Title.c_str());
      ZynUtilDialogMessageBox(text, 1);
      return;
    }
    // Set before the window is taken down, so a second dismissal arriving from a message during
    // that work gets the warning and does not tear the dialog down again.
    dialog->Dismissed = true;
  }
  dialog->PNDialogOnDismiss();
}

int32_t GUI_DialogIsUp(GuiId_t DialogID) {
  ModuleScope scope;
  return panelo::exports::IsUp(DialogID);
}

void GUI_DialogSetTitle(GuiId_t DialogID, const char *NewTitle) {
  ModuleScope scope;
  const char *utility = "GUI_DialogSetTitle";
  Check(panelo::exports::ValidGuiId(DialogID) && DialogID != MAINDIALOGID,
        "VALID_GUI_ID(DialogID) && DialogID != MAINDIALOGID", "Invalid dialog ID argument.",
        utility);
  // An empty title is accepted here, whereas the create exports refuse one.
  Check(NewTitle != nullptr, "VALID_REF(NewTitle)", "Invalid title argument", utility);
  EngineLock lock;
  panelo::PNDialog *dialog = GUIValidateDialogId(DialogID, "DialogSetTitle");
  // Kept in the object as well as shown: PNDialogOnInitDialog sets the window text from Title, so
  // a title given while the dialog is down appears at the next launch.
  dialog->Title = NewTitle;
  if (dialog->IsUp())
    win::SetWindowText(dialog->Window, NewTitle);
}

void GUI_DialogSetTopmost(GuiId_t DialogID, int32_t MakeTopmost) {
  ModuleScope scope;
  EngineLock lock;
  // A dialog that is missing or not up is passed over in silence. The setting is not stored
  // either, so it has to be made again after each launch.
  panelo::PNDialog *dialog = GUIValidateDialogId(DialogID, nullptr);
  if (!dialog || !dialog->IsUp())
    return;
  // The zeros for place and size are ignored because of SWP_NOMOVE and SWP_NOSIZE; only the
  // stacking order changes, and the window is shown if it was hidden.
  win::SetWindowPos(dialog->Window, MakeTopmost ? win::HWND_TOPMOST : win::HWND_NOTOPMOST, 0, 0, 0,
                    0, win::SWP_NOMOVE | win::SWP_NOSIZE | win::SWP_SHOWWINDOW);
}

// ---- Any control -----------------------------------------------------------------
void GUI_SetSensitivity(GuiId_t Control, int32_t IsSensitive) {
  ModuleScope scope;
  const char *utility = "GUI_SetSensitivity";
  Check(panelo::exports::ValidGuiId(Control), "VALID_GUI_ID(Control)",
        "Invalid control ID argument.", utility);
  Check(panelo::exports::ValidBoolean(IsSensitive), "VALID_BOOLEAN(IsSensitive)",
        "Invalid sensitivity boolean argument.", utility);
  EngineLock lock;
  // Kind::Control is the general kind, so this export serves buttons, lists, texts and the rest;
  // the control's own SetSensitivity does the work. GUI_SetVisibility follows the same pattern.
  if (panelo::PNCtrl *control = panelo::GUICheckObject(Control, "SetSensitivity", Kind::Control))
    control->SetSensitivity(IsSensitive != 0);
}

void GUI_SetVisibility(GuiId_t Control, int32_t MakeVisible) {
  ModuleScope scope;
  Check(panelo::exports::ValidGuiId(Control), "VALID_GUI_ID(Control)",
        "Invalid control ID argument.", "GUI_SetVisibility");
  Check(MakeVisible == 0 || MakeVisible == 1, "MakeVisible == 0 || MakeVisible == 1",
        "MakeVisible argument must be 0 or 1", "GUI_SetVisiblility");
  EngineLock lock;
  if (panelo::PNCtrl *control = panelo::GUICheckObject(Control, "SetVisibility", Kind::Control))
    control->SetVisibility(MakeVisible != 0);
}

// ---- Labels, buttons, toggles, radio boxes, frames, separators ----------------------
GuiId_t GUI_LabelAdd(GuiId_t ParentDialog, int32_t X, int32_t Y, const char *Label) {
  ModuleScope scope;
  const char *utility = "GUI_LabelAdd";
  Check(panelo::exports::ValidGuiId(ParentDialog), "VALID_GUI_ID(ParentDialog)",
        "Invalid parent dialog ID argument.", utility);
  Check(panelo::exports::LabelIsOk(Label), "VALID_REF(Label) && strlen(Label) != 0",
        "Invalid label argument.", utility);
  EngineLock lock;
  panelo::PNDialog *dialog = GUIValidateDialogId(ParentDialog, "LabelAdd");
  auto &label = panelo::exports::AddControl<panelo::PNLabel>(
      *dialog, panelo::HorzUnitsToPixels(X), panelo::VertUnitsToPixels(Y), std::string(Label));
  // A label has no window and is drawn by PNDialogOnPaint, so adding one to a dialog that is up
  // needs a repaint of the dialog to make it appear.
  if (dialog->IsUp())
    win::InvalidateRect(dialog->Window, nullptr, true);
  return panelo::exports::Created(label.Id, "Invalid label ID result.", utility);
}

void GUI_LabelSetText(GuiId_t Label, const char *LabelString) {
  ModuleScope scope;
  const char *utility = "GUI_LabelSetText";
  Check(panelo::exports::ValidGuiId(Label), "VALID_GUI_ID(Label)", "Invalid label ID argument.",
        utility);
  Check(LabelString != nullptr, "VALID_REF(LabelString)", "Invalid label string argument.",
        utility);
  EngineLock lock;
  auto *label = CheckedControl<panelo::PNLabel>(Label, "LabelSetText", Kind::Label);
  if (!label)
    return;
  label->Text = LabelString;
  // The last argument has the background erased first; otherwise the new text would be drawn over
  // the old one, as labels are painted transparently.
  if (label->Dialog->IsUp())
    win::InvalidateRect(label->Dialog->Window, nullptr, true);
}

GuiId_t GUI_ButtonAdd(GuiId_t ParentDialog, int32_t X, int32_t Y, int32_t Width, int32_t Height,
                      const char *Label, GuiCallback_pf ButtonCallback) {
  ModuleScope scope;
  const char *utility = "GUI_ButtonAdd";
  panelo::exports::CheckPlaceAndSize(ParentDialog, X, Y, Width, Height, "button", utility);
  // The label is trimmed before it is checked, so a label of which nothing remains is refused like
  // an empty one. A null label becomes an empty string and fails the same check.
  const std::string trimmed = Label ? panelo::TrimButtonLabel(Label) : std::string();
  Check(!trimmed.empty(), "VALID_REF(_Label) && strlen(_Label) != 0", "Invalid label argument.",
        utility);
  Check(ButtonCallback != nullptr, "VALID_FN_REF(ButtonCallback)", "Invalid button callback.",
        utility);
  return panelo::exports::AddSized<panelo::PNButton>(ParentDialog, "ButtonAdd", X, Y, Width, Height,
                                                     "Invalid button ID result.", utility, trimmed,
                                                     ButtonCallback);
}

void GUI_ButtonSetText(GuiId_t Button, const char *NewText) {
  ModuleScope scope;
  const char *utility = "GUI_ButtonSetText";
  Check(panelo::exports::ValidGuiId(Button), "VALID_GUI_ID(Button)",
        "Invalid button control argument", utility);
  Check(NewText != nullptr, "VALID_REF(NewText)", "Invalid text argument", utility);
  EngineLock lock;
  auto *button = CheckedControl<panelo::PNButton>(Button, "ButtonSetText", Kind::Button);
  if (!button)
    return;
  // Text is stored as given, without the trimming done by GUI_ButtonAdd, and the window is updated
  // only if there is one.
  button->Text = NewText;
  if (button->HasWindow())
    win::SetWindowText(button->Window, NewText);
}

GuiId_t GUI_ToggleAdd(GuiId_t ParentDialog, int32_t X, int32_t Y, int32_t Width, int32_t Height,
                      const char *Label, GuiIntCallback_pf ValueChangedCallback) {
  ModuleScope scope;
  const char *utility = "GUI_ToggleAdd";
  panelo::exports::CheckPlaceAndSize(ParentDialog, X, Y, Width, Height, "toggle", utility);
  Check(panelo::exports::LabelIsOk(Label), "VALID_REF(Label) && strlen(Label) != 0",
        "Invalid label argument.", utility);
  panelo::exports::CheckCallback(ValueChangedCallback != nullptr, utility);
  // The label is turned into a std::string here, so the control's constructor gets its own copy
  // and does not depend on the add-on's buffer.
  return panelo::exports::AddSized<panelo::PNToggle>(ParentDialog, "ToggleAdd", X, Y, Width, Height,
                                                     "Invalid toggle ID result.", utility,
                                                     std::string(Label), ValueChangedCallback);
}

void GUI_ToggleSet(GuiId_t Toggle, int32_t SetOn) {
  ModuleScope scope;
  const char *utility = "GUI_ToggleSet";
  Check(panelo::exports::ValidGuiId(Toggle), "VALID_GUI_ID(Toggle)", "Invalid toggle ID argument.",
        utility);
  Check(panelo::exports::ValidBoolean(SetOn), "VALID_BOOLEAN(SetOn)",
        "Invalid boolean setting argument.", utility);
  EngineLock lock;
  auto *toggle = CheckedControl<panelo::PNToggle>(Toggle, "ToggleSet", Kind::Toggle);
  if (!toggle)
    return;
  // The state is stored even when there is no window, so it can be set before a launch;
  // GUI_ToggleGet reads it back from there.
  toggle->State = SetOn;
  if (toggle->HasWindow())
    win::SendMessage(toggle->Window, win::BM_SETCHECK, win::WPARAM(SetOn), 0);
}

int32_t GUI_ToggleGet(GuiId_t Toggle) {
  ModuleScope scope;
  EngineLock lock;
  auto *toggle = CheckedControl<panelo::PNToggle>(Toggle, "ToggleGet", Kind::Toggle);
  if (!toggle)
    return 0;
  // With a window the check mark is the truth, since the user may have clicked since the last
  // GUI_ToggleSet. State answers only while there is no window.
  if (!toggle->HasWindow())
    return toggle->State;
  return win::SendMessage(toggle->Window, win::BM_GETCHECK, 0, 0) == win::BST_CHECKED ? 1 : 0;
}

GuiId_t GUI_RadioBoxAdd(GuiId_t ParentDialog, int32_t X, int32_t Y, int32_t Width, int32_t Height,
                        const char *Label1, const char *Label2, const char *Label3,
                        const char *Label4, const char *Label5,
                        GuiIntCallback_pf ValueChangedCallback) {
  using panelo::exports::LabelIsOk;
  ModuleScope scope;
  const char *utility = "GUI_RadioBoxAdd";
  panelo::exports::CheckPlaceAndSize(ParentDialog, X, Y, Width, Height, "radio box", utility);
  Check(LabelIsOk(Label1), "LabelIsOk(Label1)", "Invalid toggle button label 1 argument.", utility);
  // The second label may be left out with a null but may not be empty. Labels three to five are
  // checked differently: one with text needs text in the label before it, so "A", "B", null, "D"
  // fails at label 4.
  Check(Label2 == nullptr || LabelIsOk(Label2), "Label2 == NULL || LabelIsOk(Label2)",
        "Invalid toggle button label 2 argument.", utility);
  Check(LabelIsOk(Label2) || !LabelIsOk(Label3), "LabelIsOk(Label2) || !LabelIsOk(Label3)",
        "Invalid toggle button label 3 argument.", utility);
  Check(LabelIsOk(Label3) || !LabelIsOk(Label4), "LabelIsOk(Label3) || !LabelIsOk(Label4)",
        "Invalid toggle button label 4 argument.", utility);
  Check(LabelIsOk(Label4) || !LabelIsOk(Label5), "LabelIsOk(Label4) || !LabelIsOk(Label5)",
        "Invalid toggle button label 5 argument.", utility);
  panelo::exports::CheckCallback(ValueChangedCallback != nullptr, utility);
  EngineLock lock;
  panelo::PNDialog *dialog = GUIValidateDialogId(ParentDialog, "RadioBoxAdd");
  const int32_t fh = panelo::Module().FontPixelHeight;
  // Rows are a line and a third apart: a font height of 12 gives a step of 16, so the toggles
  // start at 16, 32, 48 pixels below Y. The first step leaves room above the first toggle.
  const int32_t step = fh + fh / 3;
  const Box place = panelo::exports::Convert(X, Y, Width, Height);
  // A label is made while the one before it was given (an empty third,
  // fourth or fifth label after a good one makes an empty toggle).
  const char *labels[5] = {Label1, Label2, Label3, Label4, Label5};
  panelo::PNRadio_Box *last = nullptr;
  // For "A", "B", null the loop makes toggles 1 and 2 and stops at the null. Label1 has passed its
  // check, so the first pass always runs and last is set afterwards.
  for (int k = 1; k <= 5 && labels[k - 1] && (k == 1 || LabelIsOk(labels[k - 2])); ++k) {
    const Box row{place.X, place.Y + k * step, place.Width, fh};
    last = &panelo::exports::AddControl<panelo::PNRadio_Box>(
        *dialog, row, std::string(labels[k - 1]), k, ValueChangedCallback);
  }
  // The last toggle stands for the whole group: its id is the one returned and later given to
  // GUI_RadioBoxSetToggle and GUI_RadioBoxGetToggle, and CreateControlWindows restores the
  // selection through it.
  last->LastToggle = true;
  // A new radio box starts with its first toggle selected, so GUI_RadioBoxGetToggle has an answer
  // of at least 1 from the beginning.
  panelo::exports::SetRadioToggle(last->Id, 1);
  return panelo::exports::Created(last->Id, "Invalid radio box ID result.", utility);
}

void GUI_RadioBoxSetToggle(GuiId_t RadioBox, int32_t ToggleNumber) {
  ModuleScope scope;
  panelo::exports::SetRadioToggle(RadioBox, ToggleNumber);
}

int32_t GUI_RadioBoxGetToggle(GuiId_t RadioBox) {
  ModuleScope scope;
  const char *utility = "GUI_RadioBoxGetToggle";
  Check(RadioBox >= 0, "RadioBox >= 0", "Invalid radio box ID argument.", utility);
  EngineLock lock;
  auto *box = CheckedControl<panelo::PNRadio_Box>(RadioBox, "RadioBoxGetToggle", Kind::RadioBox);
  // The early return keeps a wrong kind away from the result check below, which would end the
  // process on a 0.
  if (!box)
    return 0;
  const int32_t number = box->SelectedToggle();
  Check(number >= 1, "Result >= 1", "Invalid toggle number argument.", utility);
  return number;
}

GuiId_t GUI_FrameAdd(GuiId_t ParentDialog, int32_t X, int32_t Y, int32_t Width, int32_t Height,
                     const char *Label) {
  ModuleScope scope;
  const char *utility = "GUI_FrameAdd";
  panelo::exports::CheckPlaceAndSize(ParentDialog, X, Y, Width, Height, "frame", utility);
  // A frame may go without a label, so null is taken as an empty string; building a std::string
  // from null is not allowed.
  return panelo::exports::AddSized<panelo::PNFrame>(ParentDialog, "FrameAdd", X, Y, Width, Height,
                                                    "Invalid frame ID result.", utility,
                                                    std::string(Label ? Label : ""));
}

GuiId_t GUI_HorzSeparatorAdd(GuiId_t ParentDialog, int32_t X, int32_t Y, int32_t Width) {
  ModuleScope scope;
  const char *utility = "GUI_HorzSeparatorAdd";
  panelo::exports::CheckPlace(ParentDialog, X, Y, utility);
  Check(Width > 0, "Width > 0", "Invalid horizontal separator width argument.", utility);
  EngineLock lock;
  panelo::PNDialog *dialog = GUIValidateDialogId(ParentDialog, "HorzSeparatorAdd");
  // The width is in dialog units and is converted, while the thickness is a fixed single pixel and
  // is set afterwards so that no conversion changes it.
  Box place = panelo::exports::Convert(X, Y, Width, 0);
  place.Height = 1;
  // A separator is a PNFrame without a label; the kind passed to it is what tells it apart from a
  // frame.
  auto &line = panelo::exports::AddControl<panelo::PNFrame>(*dialog, place, std::string(),
                                                            Kind::HorizontalSeparator);
  return panelo::exports::Created(line.Id, "Invalid horizontal separator ID result.", utility);
}

GuiId_t GUI_VertSeparatorAdd(GuiId_t ParentDialog, int32_t X, int32_t Y, int32_t Height) {
  ModuleScope scope;
  const char *utility = "GUI_VertSeparatorAdd";
  panelo::exports::CheckPlace(ParentDialog, X, Y, utility);
  Check(Height > 0, "Height > 0", "Invalid vertical separator height argument.", utility);
  EngineLock lock;
  panelo::PNDialog *dialog = GUIValidateDialogId(ParentDialog, "VertSeparatorAdd");
  // Only the place goes through the conversion. Unlike the width of a horizontal separator, the
  // height is not in dialog units: 100 means 100 pixels on any font size.
  Box place = panelo::exports::Convert(X, Y, 0, 0);
  place.Width = 1;
  place.Height = Height; // pixels, as given
  auto &line = panelo::exports::AddControl<panelo::PNFrame>(*dialog, place, std::string(),
                                                            Kind::VerticalSeparator);
  return panelo::exports::Created(line.Id, "Invalid vertical separator ID result.", utility);
}

// ---- Option menus and lists ----------------------------------------------------------
GuiId_t GUI_OptionMenuAdd(GuiId_t ParentDialog, int32_t X, int32_t Y, int32_t Width, int32_t Height,
                          const char *OptionList, GuiIntCallback_pf ValueChangedCallback) {
  ModuleScope scope;
  const char *utility = "GUI_OptionMenuAdd";
  panelo::exports::CheckPlaceAndSize(ParentDialog, X, Y, Width, Height, "option menu", utility);
  Check(panelo::exports::LabelIsOk(OptionList), "VALID_REF(OptionList) && strlen(OptionList) != 0",
        "Invalid option list argument.", utility);
  panelo::exports::CheckCallback(ValueChangedCallback != nullptr, utility);
  const int32_t id = panelo::exports::AddSized<panelo::PNOption_Menu>(
      ParentDialog, "OptionMenuAdd", X, Y, Width, Height, "Invalid option menu ID result.", utility,
      std::string(OptionList), ValueChangedCallback);
  // Called after AddSized has released the engine lock, so SetOption looks the menu up again by
  // its id. The menu starts on option 1, without the add-on having to set it.
  panelo::exports::SetOption(id, 1);
  return id;
}

void GUI_OptionMenuSet(GuiId_t OptionMenu, int32_t Selection) {
  ModuleScope scope;
  panelo::exports::SetOption(OptionMenu, Selection);
}

int32_t GUI_OptionMenuGet(GuiId_t OptionMenu) {
  ModuleScope scope;
  EngineLock lock;
  auto *menu = CheckedControl<panelo::PNOption_Menu>(OptionMenu, "OptionMenuGet", Kind::OptionMenu);
  // Options count from 1, so the 0 for an id of the wrong kind cannot be mistaken for the first
  // option.
  return menu ? menu->Get() : 0;
}

GuiId_t GUI_ListAdd(GuiId_t ParentDialog, int32_t X, int32_t Y, int32_t Width, int32_t Height,
                    int32_t IsMultiSelection, GuiListCallback_pf ValueChangedCallback) {
  ModuleScope scope;
  const char *utility = "GUI_ListAdd";
  panelo::exports::CheckPlaceAndSize(ParentDialog, X, Y, Width, Height, "list", utility);
  Check(panelo::exports::ValidBoolean(IsMultiSelection), "VALID_BOOLEAN(IsMultiSelection)",
        "Invalid multiple selection boolean argument.", utility);
  panelo::exports::CheckCallback(ValueChangedCallback != nullptr, utility);
  EngineLock lock;
  panelo::PNDialog *dialog = GUIValidateDialogId(ParentDialog, "ListAdd");
  const Box place = panelo::exports::Convert(X, Y, Width, Height);
  int32_t id;
  // The two kinds of list are different classes, so the type has to be picked by a branch at run
  // time. Both register under an id that the other list exports accept through Kind::List.
  if (IsMultiSelection)
    id = panelo::exports::AddControl<panelo::PNMulti_Selection_List>(*dialog, place,
                                                                     ValueChangedCallback)
             .Id;
  else
    id = panelo::exports::AddControl<panelo::PNSingle_Selection_List>(*dialog, place,
                                                                      ValueChangedCallback)
             .Id;
  return panelo::exports::Created(id, "Invalid list ID result.", utility);
}

int32_t GUI_ListGetItemCount(GuiId_t List) {
  ModuleScope scope;
  return panelo::exports::ItemCount(List);
}

void GUI_ListAppendItem(GuiId_t List, const char *Item) {
  ModuleScope scope;
  const char *utility = "GUI_ListAppendItem";
  panelo::exports::CheckListId(List, utility);
  // An empty item is accepted; only null is refused.
  Check(Item != nullptr, "VALID_REF(Item)", "Invalid item argument.", utility);
  panelo::exports::OnList(List, "ListAppendItem",
                          [&](panelo::PNList &list) { list.AppendItem(Item); });
}

char *GUI_ListGetString(GuiId_t List, int32_t Position) {
  ModuleScope scope;
  const char *utility = "GUI_ListGetString";
  // CheckPosition takes the lock for its count and releases it again, so the list is looked up
  // afresh below.
  panelo::exports::CheckPosition(List, Position, utility);
  EngineLock lock;
  auto *list = CheckedControl<panelo::PNList>(List, "ListGetString", Kind::List);
  return list ? list->GetString(Position) : nullptr;
}

void GUI_ListReplaceItem(GuiId_t List, const char *NewText, int32_t Position) {
  ModuleScope scope;
  panelo::exports::OnList(List, "ListReplaceItem",
                          [&](panelo::PNList &list) { list.ReplaceItem(NewText, Position); });
}

void GUI_ListDeleteAllItems(GuiId_t List) {
  ModuleScope scope;
  panelo::exports::CheckListId(List, "GUI_ListDeleteAllItems");
  panelo::exports::OnList(List, "ListDeleteAllItems",
                          [](panelo::PNList &list) { list.DeleteAllItems(); });
}

void GUI_ListDeleteItemAtPos(GuiId_t List, int32_t Position) {
  ModuleScope scope;
  // The position is checked against the current count. Deleting an item lowers that count, so a
  // loop that deletes several items should go from the highest position down.
  panelo::exports::CheckPosition(List, Position, "GUI_ListDeleteItemAtPos");
  panelo::exports::OnList(List, "ListDeleteItemAtPos",
                          [&](panelo::PNList &list) { list.DeleteItemAtPos(Position); });
}

void GUI_ListDeselectAllItems(GuiId_t List) {
  ModuleScope scope;
  panelo::exports::CheckListId(List, "GUI_ListDeselectAllItems");
  panelo::exports::OnList(List, "ListDeselectAllItems",
                          [](panelo::PNList &list) { list.DeselectAllItems(); });
}

void GUI_ListSetSelectedItem(GuiId_t List, int32_t Position) {
  ModuleScope scope;
  // Refuses 0 and anything past the last item, so this export cannot clear a selection;
  // GUI_ListDeselectAllItems does that.
  panelo::exports::CheckPosition(List, Position, "GUI_ListSetSelectedItem");
  panelo::exports::OnList(List, "ListSetSelectedItem",
                          [&](panelo::PNList &list) { list.SetSelectedItem(Position); });
}

void GUI_ListGetSelectedItems(GuiId_t List, int32_t **SelectedItemList,
                              int32_t *SelectedItemCount) {
  ModuleScope scope;
  const char *utility = "GUI_ListGetSelectedItems";
  panelo::exports::CheckListId(List, utility);
  Check(SelectedItemList != nullptr, "VALID_REF(SelectedItemList)",
        "Invalid selected item list reference argument.", utility);
  Check(SelectedItemCount != nullptr, "VALID_REF(SelectedItemCount)",
        "Invalid selected item count reference argument.", utility);
  *SelectedItemCount = 0;
  // The count is kept in a local as well, because the check at the end runs after the block and
  // its lock are gone.
  int32_t count = 0;
  {
    EngineLock lock;
    auto *list = CheckedControl<panelo::PNList>(List, "ListGetSelectedItems", Kind::List);
    // On a wrong kind the caller sees a count of 0, and its list pointer is left as it was.
    if (!list)
      return;
    const std::vector<int32_t> positions = list->GetSelectedItems();
    // The add-on receives its own malloc copy, which outlives the vector. GUI_ListDeallocItemList
    // releases it with free, so the two must keep using the same allocator.
    auto *array = static_cast<int32_t *>(std::malloc(positions.size() * sizeof(int32_t)));
    std::memcpy(array, positions.data(), positions.size() * sizeof(int32_t));
    // The whole vector is copied, but only positive positions are counted: with 2, 5, 0 the array
    // gets three entries and the count is 2.
    for (int32_t p : positions)
      if (p > 0)
        ++count;
    *SelectedItemList = array;
    *SelectedItemCount = count;
  }
  Check(0 <= count && count <= panelo::exports::ItemCount(List),
        "0 <= *SelectedItemCount && *SelectedItemCount <= GUI_ListGetItemCount(List)",
        "Invalid selected item count result.", utility);
}

void GUI_ListSetSelectedItems(GuiId_t List, const int32_t *SelectedItemList,
                              int32_t SelectedItemCount) {
  ModuleScope scope;
  const char *utility = "GUI_ListSetSelectedItems";
  panelo::exports::CheckListId(List, utility);
  Check(SelectedItemList != nullptr, "VALID_REF(SelectedItemList)",
        "Invalid selected item list argument.", utility);
  // At least one position is required, and no more than the list has items. The positions
  // themselves are passed to SetSelectedItems without a check here.
  Check(1 <= SelectedItemCount && SelectedItemCount <= panelo::exports::ItemCount(List),
        "1 <= SelectedItemCount && SelectedItemCount <= GUI_ListGetItemCount(List)",
        "Invalid selected item count argument.", utility);
  panelo::exports::OnList(List, "ListSetSelectedItems", [&](panelo::PNList &list) {
    list.SetSelectedItems(SelectedItemList, SelectedItemCount);
  });
}

void GUI_ListDeallocItemList(int32_t **ItemList) {
  ModuleScope scope;
  Check(ItemList != nullptr, "VALID_REF(ItemList) && ((*ItemList == NULL) || VALID_REF(*ItemList))",
        "Invalid item list.", "GUI_ListDeallocItemList");
  EngineLock lock;
  // A null list is allowed, as free does nothing with it. The caller's pointer is then set to
  // null, so a second call with the same variable frees nothing.
  std::free(*ItemList);
  *ItemList = nullptr;
}

// ---- Scales and texts -----------------------------------------------------------------
GuiId_t GUI_ScaleAdd(GuiId_t ParentDialog, int32_t X, int32_t Y, int32_t Width, int32_t Height,
                     int32_t ScaleMin, int32_t ScaleMax, int32_t Decimals,
                     GuiIntCallback_pf ValueChangedCallback,
                     GuiIntCallback_pf DragValueChangedCallback) {
  ModuleScope scope;
  const char *utility = "GUI_ScaleAdd";
  panelo::exports::CheckPlaceAndSize(ParentDialog, X, Y, Width, Height, "text", utility);
  // The range must hold at least two values; equal limits are refused. GUI_ScaleSetLimits keeps
  // the same rule, so a scale cannot be narrowed to nothing later.
  Check(ScaleMin < ScaleMax, "ScaleMin < ScaleMax", "Invalid minimum or maximum scale argument.",
        utility);
  panelo::exports::CheckCallback(ValueChangedCallback != nullptr, utility);
  // The drag callback is passed on without a check, so it may be null, while the value changed
  // callback is required.
  return panelo::exports::AddSized<panelo::PNScale>(
      ParentDialog, "ScaleAdd", X, Y, Width, Height, "Invalid scale ID result.", utility, ScaleMin,
      ScaleMax, Decimals, ValueChangedCallback, DragValueChangedCallback);
}

void GUI_ScaleSetValue(GuiId_t Scale, int32_t Value) {
  ModuleScope scope;
  Check(panelo::exports::ValidGuiId(Scale), "VALID_GUI_ID(Scale)", "Invalid scale ID argument.",
        "GUI_ScaleSetValue");
  EngineLock lock;
  // The value is not compared with the limits here; that is left to the scale's SetValue.
  if (auto *scale = CheckedControl<panelo::PNScale>(Scale, "ScaleSetValue", Kind::Scale))
    scale->SetValue(Value);
}

int32_t GUI_ScaleGetValue(GuiId_t Scale) {
  ModuleScope scope;
  EngineLock lock;
  auto *scale = CheckedControl<panelo::PNScale>(Scale, "ScaleGetValue", Kind::Scale);
  // The 0 returned for an id of the wrong kind can also be a real scale value, so an add-on cannot
  // tell the two apart by the result.
  return scale ? scale->GetValue() : 0;
}

void GUI_ScaleSetLimits(GuiId_t Scale, int32_t ScaleMin, int32_t ScaleMax, int32_t Decimals) {
  ModuleScope scope;
  const char *utility = "GUI_ScaleSetLimits";
  Check(panelo::exports::ValidGuiId(Scale), "VALID_GUI_ID(Scale)", "Invalid scale ID argument.",
        utility);
  Check(ScaleMin < ScaleMax, "ScaleMin < ScaleMax", "Invalid minimum or maximum scale argument.",
        utility);
  EngineLock lock;
  if (auto *scale = CheckedControl<panelo::PNScale>(Scale, "ScaleSetLimits", Kind::Scale))
    scale->SetLimits(ScaleMin, ScaleMax, Decimals);
}

GuiId_t GUI_TextFieldAdd(GuiId_t ParentDialog, int32_t X, int32_t Y, int32_t Width, int32_t Height,
                         GuiTextCallback_pf ValueChangedCallback) {
  ModuleScope scope;
  const char *utility = "GUI_TextFieldAdd";
  panelo::exports::CheckPlaceAndSize(ParentDialog, X, Y, Width, Height, "text field", utility);
  panelo::exports::CheckCallback(ValueChangedCallback != nullptr, utility);
  // A text field has no read-only form, so its callback is required without exception, unlike that
  // of GUI_TextAdd.
  return panelo::exports::AddSized<panelo::PNText_Field>(ParentDialog, "TextFieldAdd", X, Y, Width,
                                                         Height, "Invalid text field ID result.",
                                                         utility, ValueChangedCallback);
}

void GUI_TextFieldSetString(GuiId_t TextField, const char *TextString) {
  ModuleScope scope;
  const char *utility = "GUI_TextFieldSetString";
  Check(panelo::exports::ValidGuiId(TextField), "VALID_GUI_ID(TextField)",
        "Invalid text field ID argument.", utility);
  // Null is refused, but an empty string is accepted and is the way to clear the field.
  Check(TextString != nullptr, "VALID_REF(TextString)", "Invalid text field string argument.",
        utility);
  EngineLock lock;
  if (auto *field =
          CheckedControl<panelo::PNText_Field>(TextField, "TextFieldSetString", Kind::TextField))
    field->SetString(TextString);
}

char *GUI_TextFieldGetString(GuiId_t TextField) {
  ModuleScope scope;
  Check(panelo::exports::ValidGuiId(TextField), "VALID_GUI_ID(TextField)",
        "Invalid text field ID argument.", "GUI_TextFieldGetString");
  EngineLock lock;
  auto *field =
      CheckedControl<panelo::PNText_Field>(TextField, "TextFieldGetString", Kind::TextField);
  // Null means that the id was not a text field, so the caller has to test for it before reading
  // the string.
  return field ? field->GetString() : nullptr;
}

GuiId_t GUI_TextAdd(GuiId_t ParentDialog, int32_t X, int32_t Y, int32_t Width, int32_t Height,
                    int32_t IsReadOnly, GuiTextCallback_pf ValueChangedCallback) {
  ModuleScope scope;
  const char *utility = "GUI_TextAdd";
  panelo::exports::CheckPlaceAndSize(ParentDialog, X, Y, Width, Height, "text", utility);
  Check(panelo::exports::ValidBoolean(IsReadOnly), "VALID_BOOLEAN(IsReadOnly)",
        "Invalid IsReadOnly argument.", utility);
  // A read-only text cannot be edited by the user, so it may go without a callback. With
  // IsReadOnly 0 a null callback is refused.
  Check(IsReadOnly || ValueChangedCallback != nullptr,
        "IsReadOnly || VALID_FN_REF(ValueChangedCallback)", "Invalid value changed callback.",
        utility);
  // IsReadOnly becomes a bool for the constructor. It also decides the font: FontFor gives a
  // read-only text the fixed-width one.
  return panelo::exports::AddSized<panelo::PNText>(ParentDialog, "TextAdd", X, Y, Width, Height,
                                                   "Invalid text ID result.", utility,
                                                   IsReadOnly != 0, ValueChangedCallback);
}

void GUI_TextSetString(GuiId_t Text, const char *TextString) {
  ModuleScope scope;
  panelo::exports::CheckText(Text, "GUI_TextSetString");
  Check(TextString != nullptr, "VALID_REF(TextString)", "Invalid text string argument.",
        "GUI_TextSetString");
  panelo::exports::OnText(Text, "TextSetString",
                          [&](panelo::PNText &text) { text.SetString(TextString); });
}

char *GUI_TextGetString(GuiId_t Text) {
  ModuleScope scope;
  panelo::exports::CheckText(Text, "GUI_TextGetString");
  // Filled in by the function passed to OnText. It stays null when the id is not a text, because
  // that function is then not run.
  char *result = nullptr;
  panelo::exports::OnText(Text, "TextGetString",
                          [&](panelo::PNText &text) { result = text.GetString(); });
  return result;
}

void GUI_TextInsertString(GuiId_t Text, const char *TextString) {
  ModuleScope scope;
  panelo::exports::CheckText(Text, "GUI_TextInsertString");
  Check(TextString != nullptr, "VALID_REF(TextString)", "Invalid text string argument.",
        "GUI_TextInsertString");
  // The string goes in at the text's current insert position, which the GUI_TextSet...InsertPos
  // exports move beforehand.
  panelo::exports::OnText(Text, "TextInsertString",
                          [&](panelo::PNText &text) { text.InsertString(TextString); });
}

// Appending is an insertion with the insert position first moved to the end, so the position the
// add-on had set is lost. Both calls set up the module state, check the id and take the lock for
// themselves, and the lock is free between them.
void GUI_TextAppendString(GuiId_t Text, const char *TextString) {
  GUI_TextSetMaxInsertPos(Text);
  GUI_TextInsertString(Text, TextString);
}

void GUI_TextSetInsertPos(GuiId_t Text, int32_t Position) {
  ModuleScope scope;
  panelo::exports::CheckText(Text, "GUI_TextSetInsertPos");
  // The position is handed on as given; no range is checked in this export.
  panelo::exports::OnText(Text, "TextSetInsertPos",
                          [&](panelo::PNText &text) { text.SetInsertPos(Position); });
}

void GUI_TextSetMinInsertPos(GuiId_t Text) {
  ModuleScope scope;
  panelo::exports::CheckText(Text, "GUI_TextSetMinInsertPos");
  panelo::exports::OnText(Text, "TextSetMinInsertPos",
                          [](panelo::PNText &text) { text.SetMinInsertPos(); });
}

void GUI_TextSetMaxInsertPos(GuiId_t Text) {
  ModuleScope scope;
  panelo::exports::CheckText(Text, "GUI_TextSetMaxInsertPos");
  panelo::exports::OnText(Text, "TextSetMaxInsertPos",
                          [](panelo::PNText &text) { text.SetMaxInsertPos(); });
}
