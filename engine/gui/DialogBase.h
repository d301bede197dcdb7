// The bases of every engine dialog: CQZBaseDialog, CQZBaseSheet with
// CQZBasePage, and the classic file dialogs CQZBaseFileDialog and
// CQZSelectMultiFileModalDialog. They give all dialogs the same modal state
// (ModalBegin and ModalEnd broadcast in pairs), a nesting disable count,
// the remembered positions of modeless dialogs, centring, the Help button
// and the first focus.
#pragma once

#include "engine/gui/CustomControls.h"
#include "engine/gui/DialogRegistry.h"
#include "engine/gui/DialogWindows.h"
#include "platform/afx/Dialog.h"
#include "platform/afx/PropertySheet.h"
#include "platform/win/CommonDialogs.h"

#include <memory>
#include <string>
#include <vector>

constexpr int HelpButtonControl = 57670;
constexpr win::UINT FileDialogOKMessage = 1126; // WM_USER + 102

// An engine dialog, sheet or file dialog in the dialog registry: it
// registers itself under its number from its constructor to its destructor.
// The registry's drop and the modal enabling work through it.
class CQZEngineWindow : public RegisteredWindow_c {
public:
  explicit CQZEngineWindow(int32_t Number);
  ~CQZEngineWindow() override;
  CQZEngineWindow(const CQZEngineWindow &) = delete;
  CQZEngineWindow &operator=(const CQZEngineWindow &) = delete;

private:
  int32_t m_registeredNumber;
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
  win::HWND Window() const override { return m_hWnd; }
  RegisteredKind_e Kind() const override { return RegisteredKind_e::Dialog; }
  DialogMode_e Mode() const override { return m_launchMode; }
  void EnableWindowNested(Boolean_t Enable) override;
  void EndWithOk() override { EndDialogNotify(win::IDOK); }
  void DestroyDialog() override { DestroyWindow(); }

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
  // A modeless dialog that closes while it has the keyboard gives it back
  // to the window it was opened from (another dialog), not to its owner.
  void ReturnKeyboard();
  win::HWND m_openedFrom;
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

// A sheet with its pages. On initialisation every tab gets the width of the
// widest (fixed-width tabs), the page area takes the width in dialog units
// that the string resource of the caption id holds (when it holds a
// number), and the sheet keeps one button row of room below the pages.
class CQZBaseSheet : public afx::CPropertySheet, public CQZEngineWindow {
public:
  CQZBaseSheet(const std::string &Caption, win::HWND Parent, int32_t Number, int FirstPage);
  // The caption id names the string resource that may hold the page width.
  CQZBaseSheet(int CaptionId, const std::string &Caption, win::HWND Parent, int32_t Number,
               int FirstPage);
  ~CQZBaseSheet() override;

  Boolean_t CreateModeless(win::HWND Parent, DialogMode_e Mode);
  // Creates the sheet of a launcher modelessly and hands it to its window:
  // it deletes itself once the window is destroyed (also when the window
  // cannot be made, after the error is reported). FALSE when it could not
  // be created.
  static Boolean_t CreateSelfDeleting(std::unique_ptr<CQZBaseSheet> Sheet, win::HWND Parent,
                                      DialogMode_e Mode);
  // Not re-entrant; the sheet stays disabled while it switches.
  Boolean_t SelectPage(int Index);
  win::HWND Window() const override { return m_hWnd; }
  RegisteredKind_e Kind() const override { return RegisteredKind_e::Sheet; }
  DialogMode_e Mode() const override { return m_launchMode; }
  win::HWND ActivePageWindow() const override;
  int ActivePageIndex() const override { return GetActiveIndex(); }
  void EnableWindowNested(Boolean_t Enable) override;
  void EndWithOk() override;
  void DestroyDialog() override;
  virtual void OnPageActivate(CQZBasePage *Page);

  win::RECT m_pageRect{};
  int m_captionId = 0;
  int32_t m_disableCount = 0;
  uint8_t m_modalState = 0;
  int32_t m_number;
  DialogMode_e m_launchMode = DialogMode_Modeless;

protected:
  bool OnInitDialog() override;
  bool OnCommand(win::WPARAM WParam, win::LPARAM LParam) override;
  void PostNcDestroy() override;
  virtual void CreateSheetControls() {}
  virtual void InitSheetControls() {}
  // Close, the Cancel button and the close box all end here.
  virtual void OnCloseSheet() {}
  // For CreateSheetControls: the OK button becomes the default "Close",
  // Cancel goes, and a "Help" button opening HelpTopic is made. Close, the
  // Between buttons and Help (each 50 x 14 dialog units) share the row below
  // the pages with equal gaps. Answers the Help button.
  win::HWND CreateCloseAndHelp(int32_t HelpTopic, const std::vector<win::HWND> &Between = {});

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
  void FixTabWidths();
  void SetPageWidthFromCaption();
  void MakeRoomBelowPages();
  win::RECT ActivePageRect() const;
  Hook m_hook{this};
  int32_t m_helpTopic = 0;
  Boolean_t m_selfDeleting = false;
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
  win::HWND Window() const override { return m_hWnd; }
  RegisteredKind_e Kind() const override { return RegisteredKind_e::FileDialog; }
  DialogMode_e Mode() const override { return DialogMode_Modal; }
  void EnableWindowNested(Boolean_t Enable) override;
  // Sets the dropped flag and posts Cancel: the dialog closes.
  void CancelFileDialog() override;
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

// The multiple-file dialog's list of the files selected so far.
constexpr int SelectedFilesControl = 109;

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
