// The bases of every engine dialog: CQZBaseDialog, CQZBaseSheet with
// CQZBasePage, and the classic file dialogs CQZBaseFileDialog and
// CQZSelectMultiFileModalDialog. They give all dialogs the same modal state
// (ModalBegin and ModalEnd broadcast in pairs), a nesting disable count,
// the remembered positions of modeless dialogs, centring, the Help button
// and the first focus.
#pragma once

#include "engine/gui/CustomControls.h"
#include "engine/gui/DialogHost.h"
#include "platform/afx/Dialog.h"
#include "platform/afx/PropertySheet.h"
#include "platform/win/CommonDialogs.h"

#include <string>

constexpr int HelpButtonControl = 57670;
constexpr win::UINT FileDialogOKMessage = 1126; // WM_USER + 102

// What the registry's drop and the modal enabling ask of any engine window.
class CQZEngineWindow {
public:
  virtual ~CQZEngineWindow() = default;
  virtual void EnableWindowNested(Boolean_t Enable) = 0;
  // DlgDrop's part by class: ends, destroys or hides the window.
  virtual void Drop(Boolean_t ConserveResources) = 0;
  virtual DialogMode_e LaunchMode() const = 0;
};

// The engine window object of a dialog, sheet or file dialog window.
CQZEngineWindow *EngineWindowOf(win::HWND Window);

class CQZBaseDialog : public afx::CDialog, public CQZEngineWindow {
public:
  // Modal use (launch mode 0).
  CQZBaseDialog(int TemplateId, win::HWND Parent, int32_t Number);
  // Modeless use (modes 1 and 2); CreateModeless makes the window.
  CQZBaseDialog(DialogMode_e Mode, int TemplateId, int32_t Number);
  ~CQZBaseDialog() override;

  Boolean_t CreateModeless(win::HWND Parent);
  Boolean_t DestroyWindow();
  void EndDialogNotify(intptr_t Result);
  void EnableWindowNested(Boolean_t Enable) override;
  void Drop(Boolean_t ConserveResources) override;
  DialogMode_e LaunchMode() const override { return m_launchMode; }

  DialogMode_e m_launchMode;
  int32_t m_disableCount = 0;
  int32_t m_modalState = 0;
  int32_t m_number;

protected:
  bool OnInitDialog() override;
  virtual Boolean_t SubclassControls() = 0;
  bool OnMessage(win::UINT Message, win::WPARAM WParam, win::LPARAM LParam,
                 intptr_t *Result) override;
  void PostNcDestroy() override;

private:
  void OnShowWindow(Boolean_t Show);
  void EndModalState();
};

class CQZBaseSheet;

class CQZBasePage : public afx::CPropertyPage {
public:
  explicit CQZBasePage(int TemplateId) : afx::CPropertyPage(TemplateId) {}
  bool OnSetActive() override;

protected:
  bool OnInitDialog() override;
  bool OnCommand(win::WPARAM WParam, win::LPARAM LParam) override;
  virtual void CreatePageControls() = 0;
  virtual void OnPageShown() = 0;
};

class CQZBaseSheet : public afx::CPropertySheet, public CQZEngineWindow {
public:
  CQZBaseSheet(const std::string &Caption, win::HWND Parent, int32_t Number, int FirstPage);
  ~CQZBaseSheet() override;

  Boolean_t CreateModeless(win::HWND Parent, DialogMode_e Mode);
  // Not re-entrant; the sheet stays disabled while it switches.
  Boolean_t SelectPage(int Index);
  void EnableWindowNested(Boolean_t Enable) override;
  void Drop(Boolean_t ConserveResources) override;
  DialogMode_e LaunchMode() const override { return m_launchMode; }
  virtual void OnPageActivate(CQZBasePage *Page);

  win::RECT m_pageRect{};
  int32_t m_disableCount = 0;
  uint8_t m_modalState = 0;
  int32_t m_number;
  DialogMode_e m_launchMode = DialogMode_Modeless;

protected:
  bool OnInitDialog() override;
  virtual void CreateSheetControls() {}
  virtual void InitSheetControls() {}

private:
  // Sees the sheet window's show, enable and destroy messages.
  class Hook : public CQZWindow {
  public:
    explicit Hook(CQZBaseSheet *Sheet) : m_sheet(Sheet) {}

  protected:
    win::LRESULT WindowProc(win::UINT Message, win::WPARAM WParam, win::LPARAM LParam) override;

  private:
    CQZBaseSheet *m_sheet;
  };
  void EndModalState();
  Hook m_hook{this};
};

using FileDialogCallback_pf = void (*)(int32_t EventCode);
using FileDialogButtonCallback_pf = void (*)();

// The arguments of a file dialog, in the constructor's order.
struct FileDialogSetup_s {
  Boolean_t Open = true;
  std::string DefaultExtension;
  std::string InitialName; // only its file-name part is used
  std::string Filter;      // "Description (pattern)|pattern|...||"
  win::HWND Parent;
  std::string Title;
  std::string InitialDirectory; // empty: the working directory at start-up
  FileDialogCallback_pf Callback = nullptr;
  int32_t HelpId = 0;
  std::string ButtonText;
  FileDialogButtonCallback_pf ButtonCallback = nullptr;
  std::string Toggle1Text;
  std::string Toggle2Text;
  int32_t Number = 2;
};

class CQZBaseFileDialog : public CQZEngineWindow {
public:
  explicit CQZBaseFileDialog(FileDialogSetup_s Setup);
  virtual ~CQZBaseFileDialog();
  CQZBaseFileDialog(const CQZBaseFileDialog &) = delete;
  CQZBaseFileDialog &operator=(const CQZBaseFileDialog &) = delete;

  // Runs the classic dialog with the engine's template and hook; IDOK when
  // the common dialog accepted, IDCANCEL otherwise. A common-dialog error is
  // reported after it returns.
  virtual intptr_t DoModal();
  void EnableWindowNested(Boolean_t Enable) override;
  // Sets the dropped flag and posts Cancel: the dialog closes.
  void Drop(Boolean_t ConserveResources) override;
  DialogMode_e LaunchMode() const override { return DialogMode_Modal; }
  // The full path of the name in the file field.
  std::string GetFullPath() const;
  Boolean_t Toggle1Checked() const;
  Boolean_t Toggle2Checked() const;
  // The chosen path after an accepted DoModal.
  const std::string &ChosenPath() const { return m_chosen; }
  int32_t DialogNumber() const { return m_setup.Number; }

  win::HWND m_hWnd;
  int32_t m_disableCount = 0;
  int32_t m_modalState = 0;
  int32_t m_dropped = 0;
  CQZEdit m_fileNameEdit;

protected:
  virtual Boolean_t SubclassControls();
  virtual void OnOK() {}
  virtual void OnCancel();
  // The common dialog accepted a name: TRUE keeps it open.
  virtual Boolean_t OnFileNameOK();
  // Any message the common dialog's hook sees: TRUE when handled.
  virtual Boolean_t OnMessage(win::UINT Message, win::WPARAM WParam, win::LPARAM LParam);
  virtual int TemplateId() const;
  void Notify(int32_t EventCode);
  void EndModalState();

  FileDialogSetup_s m_setup;
  win::OPENFILENAME m_ofn;
  bool m_forcedOK = false;

private:
  static intptr_t HookProc(win::HWND Dialog, win::UINT Message, win::WPARAM WParam,
                           win::LPARAM LParam);
  void OnShowWindow(Boolean_t Show);
  std::string m_buffer;
  std::string m_chosen;
};

class CQZSelectMultiFileModalDialog : public CQZBaseFileDialog {
public:
  explicit CQZSelectMultiFileModalDialog(FileDialogSetup_s Setup);
  // The controller accepts: the dialog closes with OK.
  void AcceptOK();

protected:
  Boolean_t SubclassControls() override;
  void OnOK() override;
  Boolean_t OnFileNameOK() override { return true; }
  Boolean_t OnMessage(win::UINT Message, win::WPARAM WParam, win::LPARAM LParam) override;
  int TemplateId() const override;
  CQZMultilineButton m_add, m_remove;
};

// The first tab-stop control of a dialog, walked past disabled controls and
// unchecked automatic radio buttons of a group to the checked one.
win::HWND FirstFocusControl(win::HWND Dialog);
