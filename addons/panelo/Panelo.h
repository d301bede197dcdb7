// The builder's own objects: the module state and its settings, the id
// table shared by dialogs and controls, the argument checks and their
// reports, the dialog class and the control classes. The exports in
// Exports*.cpp are thin: check, lock, look up, call one of these.
#pragma once

#include "addons/panelo/panelo.h"
#include "platform/win/Win.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace panelo {

constexpr int32_t InterfaceVersion = 120;
constexpr int DialogTemplateId = 129;
constexpr int FirstControlId = 800;
constexpr int ScaleLabelId = 798;
constexpr int FrameCaptionId = 65535;

// ---- Module settings -------------------------------------------------------
struct Settings {
  double BaseFontSize = 16;
  double DpiRatio = 1;
  int32_t WidthCorrection = -12;
  int32_t HeightCorrection = -15;
  int32_t FontPixelHeight = 12;
  int32_t DialogFontPointSize = 9;
  int32_t ModalNesting = 0;
  win::HWND *ActiveEditWindowRef = nullptr;
  uint8_t *SuppressCommitRef = nullptr;
  uint32_t CommitMessage = 1075;
};
Settings &Module();

int32_t HorzUnitsToPixels(int32_t Units);
int32_t VertUnitsToPixels(int32_t Units);

// Runs the start once (module settings, engine hooks); every export calls
// it, so an add-on that linked the library before the engine loaded it
// still finds it started.
void InitGuiBuilderInstance();
// The builder's resource module (dialog template 129).
win::HINSTANCE ResourceModule();
void ExitGuiBuilderInstance();

// Switches the platform's resource module to the builder's for a call and
// restores it on every way out.
class ModuleScope {
public:
  ModuleScope();
  ~ModuleScope();
  ModuleScope(const ModuleScope &) = delete;
  ModuleScope &operator=(const ModuleScope &) = delete;

private:
  win::HINSTANCE m_saved;
};

// The engine lock for a scope.
class EngineLock {
public:
  EngineLock();
  ~EngineLock();
  EngineLock(const EngineLock &) = delete;
  EngineLock &operator=(const EngineLock &) = delete;
};

// ---- Reports ---------------------------------------------------------------
// A failed argument or result check: the report, then the process ends.
[[noreturn]] void AssertionFailure(const char *Assertion, const char *Problem, const char *Utility);
inline void Check(bool Holds, const char *Assertion, const char *Problem, const char *Utility) {
  if (!Holds)
    AssertionFailure(Assertion, Problem, Utility);
}
// Shown under the lock with the engine's error box.
void ShowError(const std::string &Text);

// ---- Objects and ids -------------------------------------------------------
enum class Kind {
  Dialog,
  Label,
  Button,
  Toggle,
  RadioBox,
  Frame,
  HorizontalSeparator,
  VerticalSeparator,
  OptionMenu,
  SingleSelectionList,
  MultiSelectionList,
  Scale,
  Text,
  TextField,
  // Abstract classes named by the class checks.
  List,
  Control,
};
// Whether an object of kind Actual passes as Expected (derived classes do).
bool KindIsA(Kind Actual, Kind Expected);
// "List", "Toggle", "Text Field", "Single Selection List" ...
const char *KindDisplayName(Kind K);

class PNDialog;
class PNCtrl;

// Ids are positive, handed out in order and never reused while loaded.
int32_t RegisterObject(Kind K, void *Object);
// The dialog of an id, or NULL; with a name, an invalid id is reported and
// the process ends.
PNDialog *GUIValidateDialogId(int32_t Id, const char *Name);
// The control of an id that passes as Expected; otherwise the invalid-object
// or wrong-class report, the request to quit, and NULL.
PNCtrl *GUICheckObject(int32_t Id, const char *Name, Kind Expected);
template <typename T>
T *CheckedControl(int32_t Id, const char *Name, Kind Expected) {
  return static_cast<T *>(GUICheckObject(Id, Name, Expected));
}

// An engine string holding Text.
char *EngineString(const std::string &Text, const char *DebugInfo);

// ---- Dialogs ---------------------------------------------------------------
struct DialogCallbacks {
  GuiCallback_pf Help = nullptr;
  GuiCallback_pf OkOrClose = nullptr;
  GuiCallback_pf Cancel = nullptr;
  GuiCallback_pf Init = nullptr;
};

class PNDialog {
public:
  PNDialog(int32_t Parent, int32_t Width, int32_t Height, const std::string &Title,
           const DialogCallbacks &Callbacks);
  ~PNDialog();

  int32_t Id = 0;
  bool Modeless = false;
  std::vector<std::unique_ptr<PNCtrl>> Controls;
  GuiCallback_pf InitCallback, HelpCallback, OkCallback, CancelCallback, CloseCallback;
  PNDialog *ParentDialog = nullptr;
  int32_t WindowWidth = 0, WindowHeight = 0;
  win::RECT ClientRect{};
  win::RECT ButtonRect[5]{}; // OK, Cancel, Close, modal Help, modeless Help
  std::string Title;
  gdi::HFONT ArialFont, FixedsysFont;
  int NextControl = FirstControlId;
  win::RECT WindowRect{};
  bool CenterOnce = true;
  bool Dismissed = false;
  win::HWND Window;
  // The standard buttons and the outline, made at the first launch.
  bool StandardControlsMade = false;
  // Where they start in Controls (OK or Close first).
  size_t FirstStandardControl = 0;

  int PNDialogNextControlIndex() { return NextControl++; }
  bool IsUp() const { return win::IsWindow(Window); }
  PNCtrl *ControlById(int WindowsId) const;
  gdi::HFONT FontFor(const PNCtrl &Control) const;

  void PNDialogLaunch();
  void PNDialogOnInitDialog(win::HWND W);
  void PNDialogOnDismiss();
  void PNDialogOnCancel();
  void PNDialogOnPaint();
  intptr_t PNDialogWindowProc(win::UINT Message, win::WPARAM WParam, win::LPARAM LParam);
  void Enable(bool On);

private:
  void AddStandardControls();
  void CreateControlWindows();
  intptr_t OnCommand(win::WPARAM WParam, win::LPARAM LParam);
  intptr_t OnHorizontalScroll(win::WPARAM WParam, win::LPARAM LParam);
};

// Every dialog in creation order (owned here).
std::vector<std::unique_ptr<PNDialog>> &DialogTable();
// The modal dialogs that are up, newest first.
std::list<PNDialog *> &ModalUp();

void GuiStateChangeCallback(int32_t StateChange, intptr_t CallData);
bool GuiPreTranslate(win::MSG &Message);

// ---- Controls --------------------------------------------------------------
class PNCtrl {
public:
  PNCtrl(PNDialog &Parent, Kind K, win::DWORD ExtraStyle);
  virtual ~PNCtrl();

  Kind ClassKind;
  int32_t Id = 0;
  bool Sensitive = true;
  int WindowsId = 0;
  win::DWORD Style = 0;
  win::DWORD ExStyle = 0;
  PNDialog *Dialog = nullptr;
  win::HWND Window;

  // Makes the control's window(s) in the dialog's window.
  virtual bool CreateControl() = 0;
  virtual void SetSensitivity(bool On);
  virtual void SetVisibility(bool On);
  // Forgets the windows when the dialog's window goes.
  virtual void DropWindows() { Window = win::HWND(); }
  bool HasWindow() const { return win::IsWindow(Window); }

protected:
  win::HWND MakeWindow(const char *Class, const std::string &Text, win::DWORD StyleBits,
                       win::DWORD ExStyleBits, const win::RECT &R, int ControlId);
};

struct Box {
  int32_t X = 0, Y = 0, Width = 0, Height = 0;
  win::RECT Rect() const { return {X, Y, X + Width, Y + Height}; }
};

// The control whose own window W is, while its dialog is up; NULL else.
PNCtrl *ControlOfWindow(win::HWND W);
void ForgetControlWindow(win::HWND W);

class PNLabel : public PNCtrl {
public:
  PNLabel(PNDialog &Parent, int32_t X, int32_t Y, const std::string &Text);
  int32_t X, Top;
  std::string Text;
  bool CreateControl() override { return false; }
  void SetSensitivity(bool On) override;
};

class PNButton : public PNCtrl {
public:
  PNButton(PNDialog &Parent, const Box &B, const std::string &Text, GuiCallback_pf Callback);
  Box Place;
  std::string Text;
  GuiCallback_pf Callback;
  bool CreateControl() override;
};

class PNToggle : public PNCtrl {
public:
  PNToggle(PNDialog &Parent, const Box &B, const std::string &Text, GuiIntCallback_pf Callback);
  Box Place;
  std::string Text;
  GuiIntCallback_pf Callback;
  int32_t State = 0;
  bool CreateControl() override;
};

class PNRadio_Box : public PNCtrl {
public:
  PNRadio_Box(PNDialog &Parent, const Box &B, const std::string &Text, int Number,
              GuiIntCallback_pf Callback);
  Box Place;
  std::string Text;
  int32_t Selection = -1;
  int32_t ToggleNumber;
  GuiIntCallback_pf Callback;
  bool LastToggle = false;
  bool CreateControl() override;
  void SetSensitivity(bool On) override;
  // The toggles of this one's box, first to last.
  std::vector<PNRadio_Box *> PNRadioBoxCollectGroup();
  void SelectToggle(int32_t Number);
  int32_t SelectedToggle();
};

class PNFrame : public PNCtrl {
public:
  PNFrame(PNDialog &Parent, const Box &B, const std::string &Caption, Kind K = Kind::Frame);
  Box Place;
  std::string Caption;
  win::HWND CaptionWindow;
  bool CreateControl() override;
  void SetSensitivity(bool On) override;
  void DropWindows() override;
};

class PNOption_Menu : public PNCtrl {
public:
  PNOption_Menu(PNDialog &Parent, const Box &B, const std::string &Options,
                GuiIntCallback_pf Callback);
  Box Place;
  std::string OptionList;
  GuiIntCallback_pf Callback;
  int32_t Selection = 0;
  bool CreateControl() override;
  void Set(int32_t Number);
  int32_t Get();
};

class PNList : public PNCtrl {
public:
  PNList(PNDialog &Parent, const Box &B, bool Multiple, GuiListCallback_pf Callback);
  Box Place;
  GuiListCallback_pf Callback;
  std::vector<std::string> Items;
  bool CreateControl() override;
  virtual void AppendItem(const std::string &Text);
  void ReplaceItem(const char *Text, int32_t Position);
  virtual void DeleteItemAtPos(int32_t Position);
  virtual void DeleteAllItems();
  int32_t GetItemCount();
  char *GetString(int32_t Position);
  // A new array of 1-based positions ending with 0.
  virtual std::vector<int32_t> GetSelectedItems() = 0;
  virtual void SetSelectedItem(int32_t Position) = 0;
  virtual void SetSelectedItems(const int32_t *Positions, int32_t Count) = 0;
  virtual void DeselectAllItems() = 0;

protected:
  virtual void SelectStoredInWindow() = 0;
  bool InRange(int32_t Position) const {
    return Position >= 1 && Position <= int32_t(Items.size());
  }
};

class PNSingle_Selection_List : public PNList {
public:
  PNSingle_Selection_List(PNDialog &Parent, const Box &B, GuiListCallback_pf Callback);
  int32_t Selection = -1;
  void DeleteItemAtPos(int32_t Position) override;
  void DeleteAllItems() override;
  std::vector<int32_t> GetSelectedItems() override;
  void SetSelectedItem(int32_t Position) override;
  void SetSelectedItems(const int32_t *Positions, int32_t Count) override;
  void DeselectAllItems() override;

protected:
  void SelectStoredInWindow() override;
};

class PNMulti_Selection_List : public PNList {
public:
  PNMulti_Selection_List(PNDialog &Parent, const Box &B, GuiListCallback_pf Callback);
  std::vector<int32_t> Flags;
  void AppendItem(const std::string &Text) override;
  void DeleteItemAtPos(int32_t Position) override;
  void DeleteAllItems() override;
  std::vector<int32_t> GetSelectedItems() override;
  void SetSelectedItem(int32_t Position) override;
  void SetSelectedItems(const int32_t *Positions, int32_t Count) override;
  void DeselectAllItems() override;

protected:
  void SelectStoredInWindow() override;
};

// The value label's text: the value shifted by Decimals places.
std::string ScaleFormatValue(int32_t Value, int32_t Decimals);

class PNScale : public PNCtrl {
public:
  PNScale(PNDialog &Parent, const Box &B, int32_t Min, int32_t Max, int32_t Decimals,
          GuiIntCallback_pf Changed, GuiIntCallback_pf Drag);
  Box Place;
  int32_t Minimum, Maximum, Decimals;
  int32_t Value = 0;
  GuiIntCallback_pf ChangedCallback, DragCallback;
  win::HWND ValueLabel;
  bool CreateControl() override;
  void SetSensitivity(bool On) override;
  void DropWindows() override;
  void SetValue(int32_t V);
  int32_t GetValue();
  void SetLimits(int32_t Min, int32_t Max, int32_t NewDecimals);
  void OnScroll(unsigned Code);
  void ShowPosition();
};

class PNBaseText : public PNCtrl {
public:
  PNBaseText(PNDialog &Parent, Kind K, const Box &B, win::DWORD ExtraStyle,
             GuiTextCallback_pf Callback);
  Box Place;
  GuiTextCallback_pf Callback;
  std::string Text;
  std::string Committed;
  int32_t InsertPos = 0;
  bool CreateControl() override;
  void SetMinInsertPos() { InsertPos = 0; }
  void SetMaxInsertPos() { InsertPos = int32_t(Text.size()); }
  void SetInsertPos(int32_t P) { InsertPos = (P >= 0 && P <= int32_t(Text.size())) ? P : 0; }
  void SetString(const std::string &S);
  void InsertString(const std::string &S);
  virtual char *GetString() const = 0;
  virtual bool ReadOnly() const { return false; }
  // The commit of the user's text; the result tells the engine whether to
  // discard the action that left the field.
  intptr_t Commit();

private:
  void ShowText();
};

class PNText : public PNBaseText {
public:
  PNText(PNDialog &Parent, const Box &B, bool IsReadOnly, GuiTextCallback_pf Callback);
  bool IsReadOnly;
  char *GetString() const override;
  bool ReadOnly() const override { return IsReadOnly; }
};

class PNText_Field : public PNBaseText {
public:
  PNText_Field(PNDialog &Parent, const Box &B, GuiTextCallback_pf Callback);
  char *GetString() const override;
};

// A line feed not preceded by a carriage return gets one.
std::string AddCarriageReturns(const std::string &S);
std::string RemoveCarriageReturns(const std::string &S);
// Leading blanks go unless all are blanks; trailing ones unless what is
// left is a single visible character.
std::string TrimButtonLabel(const std::string &Label);

} // namespace panelo
