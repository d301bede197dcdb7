// The framework's dialog class: a dialog bound to its resource template,
// run modally (DoModal) or made modeless (Create), with OnInitDialog, OnOK,
// OnCancel, a command hook per control id, and dialog data exchange between
// controls and members (UpdateData, DoDataExchange, the DDX_ functions for
// int, float, double, string, radio index and check state).
#pragma once

#include "platform/PlatformApi.h"
#include "platform/win/Win.h"

#include <map>
#include <string>

namespace afx {

// The module whose resource table dialogs are loaded from by default.
PLATFORM_API void AfxSetResourceHandle(win::HINSTANCE Module);
PLATFORM_API win::HINSTANCE AfxGetResourceHandle();

// The application's help file, which WinHelp of dialogs, pages and sheets
// opens ("" until the application sets it).
PLATFORM_API void AfxSetHelpFilePath(const std::string &Path);
PLATFORM_API std::string AfxGetHelpFilePath();

// The command F1 sends to a dialog or property sheet.
constexpr win::UINT ID_HELP = static_cast<win::UINT>(win::ID_HELP);

class CDialog;

// One exchange: the direction, the dialog, and the control last prepared
// (where a failed conversion puts the focus).
class PLATFORM_API CDataExchange {
public:
  CDataExchange(CDialog *Dialog, bool SaveAndValidate)
      : m_pDlgWnd(Dialog), m_bSaveAndValidate(SaveAndValidate) {}
  // The control, made current; NULL (and a failure) when the dialog has none.
  win::HWND PrepareCtrl(int Id);
  win::HWND PrepareEditCtrl(int Id);
  // Ends the exchange as failed: the last control gets the focus (a field
  // with its text selected).
  [[noreturn]] void Fail();

  CDialog *m_pDlgWnd;
  bool m_bSaveAndValidate;
  int m_idLastControl = 0;
  bool m_bEditLastControl = false;
};

class PLATFORM_API CDialog {
public:
  // Module NULL: AfxGetResourceHandle(). Parent NULL: the active window.
  explicit CDialog(int TemplateId, win::HWND Parent = {}, win::HINSTANCE Module = {});
  virtual ~CDialog();
  CDialog(const CDialog &) = delete;
  CDialog &operator=(const CDialog &) = delete;

  // Runs the dialog; IDOK, IDCANCEL or EndDialog's value; -1 when the
  // template cannot be made.
  virtual intptr_t DoModal();
  // A modeless dialog; FALSE when the template cannot be made.
  bool Create(win::HWND Parent = {});
  bool DestroyWindow();

  // Reads the controls into the members (TRUE) or fills the controls from
  // them (FALSE); FALSE when a value did not convert (the user was told).
  bool UpdateData(bool SaveAndValidate = true);
  // Refuses the value the user left in control Id: Message in a box
  // (AfxMessageBox's Type; MB_OK = 0), then the control has the focus, a
  // field with its whole text selected as the user left it, so that what
  // is typed next replaces it (where a failed exchange leaves the user
  // too). The button that answered the box.
  int RefuseControl(int Id, const std::string &Message, unsigned Type = 0);
  void EndDialog(intptr_t Result);
  // Asks for help on the application's help file (AfxGetHelpFilePath):
  // context Data with HELP_CONTEXT. FALSE when there is no help file.
  bool WinHelp(unsigned long Data, unsigned Command = win::HELP_CONTEXT);

  win::HWND GetSafeHwnd() const { return m_hWnd; }
  win::HWND GetDlgItem(int Id) const { return win::GetDlgItem(m_hWnd, Id); }

  win::HWND m_hWnd;

  // The number an exchange last showed in each field, by control id, with
  // the text it showed: a field that still holds that text reads back as
  // that number to the bit (see DDX_Text).
  struct ShownNumber {
    std::string text;
    double value;
  };
  std::map<int, ShownNumber> m_shownNumbers;

protected:
  // Calls UpdateData(FALSE); TRUE gives the first control the focus.
  virtual bool OnInitDialog();
  // UpdateData(TRUE), then EndDialog(IDOK) when it succeeded.
  virtual void OnOK();
  virtual void OnCancel();
  virtual void DoDataExchange(CDataExchange *pDX);
  // A command from a control: TRUE when handled. The default handles IDOK
  // and IDCANCEL clicks.
  virtual bool OnCommand(win::WPARAM WParam, win::LPARAM LParam);
  // Any other message: TRUE when handled, with *Result its value.
  virtual bool OnMessage(win::UINT Message, win::WPARAM WParam, win::LPARAM LParam,
                         intptr_t *Result);
  // The window is gone and the object no longer names it (a modeless
  // dialog made with new may delete itself here).
  virtual void PostNcDestroy() {}

  // The dialog procedure of every framework dialog and page: ties the window
  // to its object at WM_INITDIALOG and routes messages to the overrides.
  static intptr_t DialogProc(win::HWND Window, win::UINT Message, win::WPARAM WParam,
                             win::LPARAM LParam);

private:
  int m_templateId;
  win::HWND m_parent;
  win::HINSTANCE m_module;
};

// Exchanges of a field's text. Numbers that do not convert fail the
// exchange with the framework's message ("Please enter an integer." or
// "Please enter a number."). A float or double is shown with the fewest
// digits that read back as the same value (os::RoundTripText), and a number
// field whose text is still the one shown reads back as the number shown, to
// the bit, whatever the text could carry (and whatever the member took from
// another text since).
PLATFORM_API void DDX_Text(CDataExchange *pDX, int Id, int &Value);
PLATFORM_API void DDX_Text(CDataExchange *pDX, int Id, float &Value);
PLATFORM_API void DDX_Text(CDataExchange *pDX, int Id, double &Value);
PLATFORM_API void DDX_Text(CDataExchange *pDX, int Id, std::string &Value);
// The index of the checked button of the radio group that starts at Id
// (-1: none).
PLATFORM_API void DDX_Radio(CDataExchange *pDX, int Id, int &Value);
// BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE.
PLATFORM_API void DDX_Check(CDataExchange *pDX, int Id, int &Value);

} // namespace afx
