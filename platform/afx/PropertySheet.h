// Property sheets: a modal (or modeless) window with a tab strip it draws
// itself, one page shown at a time under it, and OK, Cancel and Apply
// buttons. A page is a child dialog made from its template when first shown;
// it is told when it becomes active and may refuse to be left, and it takes
// part in OK, Cancel and Apply. Pages and sheets are command targets: a page
// passes commands it does not handle to its sheet, the sheet to its owner.
#pragma once

#include "platform/afx/CmdTarget.h"
#include "platform/afx/Dialog.h"
#include "platform/win/CommonControls.h"

#include <string>
#include <vector>

namespace afx {

// Control ids of the sheet's own controls.
constexpr int AFX_IDC_TAB_CONTROL = 0x3020;
constexpr int ID_APPLY_NOW = 0x3021;

// Messages the tab strip answers: the number of tabs, the active one, and
// the rectangle of tab wParam (into the RECT at lParam; FALSE for a bad
// index), in the strip's client pixels.
constexpr win::UINT TCM_GETITEMCOUNT = win::TCM_GETITEMCOUNT;
constexpr win::UINT TCM_GETCURSEL = win::TCM_GETCURSEL;
constexpr win::UINT TCM_GETITEMRECT = win::TCM_FIRST + 10;
// Gives every tab the width and height low and high word of lParam in
// pixels (fixed-width tabs); a width of 0 goes back to tabs as wide as their
// texts. Answers the old size the same way.
constexpr win::UINT TCM_SETITEMSIZE = win::TCM_FIRST + 41;

// Sheet flags (m_psh.dwFlags): no Apply button.
constexpr win::DWORD PSH_NOAPPLYNOW = 0x0080;

// Wizard mode: the buttons of a wizard sheet (Back, Next, Finish, Cancel in
// place of the tabs and OK), the flags of SetWizardButtons, and the result
// of a wizard that ended with Finish.
constexpr int ID_WIZBACK = 0x3023;
constexpr int ID_WIZNEXT = 0x3024;
constexpr int ID_WIZFINISH = 0x3025;
constexpr win::DWORD PSWIZB_BACK = 0x1;
constexpr win::DWORD PSWIZB_NEXT = 0x2;
constexpr win::DWORD PSWIZB_FINISH = 0x4;

class CPropertySheet;

class PLATFORM_API CPropertyPage : public CDialog, public CCmdTarget {
public:
  // The tab caption is the template's caption.
  explicit CPropertyPage(int TemplateId, win::HINSTANCE Module = {});
  ~CPropertyPage() override;

  // The sheet's Apply button follows the modified pages.
  void SetModified(bool Changed = true);
  bool IsModified() const { return m_modified; }
  CPropertySheet *GetSheet() const { return m_sheet; }
  // The tab's text (the template's caption until one is set).
  std::string GetTitle() const;
  void SetTitle(const std::string &Title) { m_title = Title; }

  // Called when the page is about to be shown; FALSE keeps it from being
  // shown. The default answers TRUE.
  virtual bool OnSetActive();
  // Called when the page is about to be left (another tab, OK, Apply);
  // FALSE keeps it active. The default reads the controls (UpdateData).
  virtual bool OnKillActive();
  // OK or Apply for this page; FALSE keeps the sheet open on it. The
  // default calls OnOK and answers TRUE.
  virtual bool OnApply();
  // The sheet was closed with OK (the default does nothing: the data was
  // read when the page was left).
  void OnOK() override;
  // Wizard mode. Back: 0 goes to the previous page, -1 stays (the default
  // answers 0). Next: 0 goes to the next page (once OnKillActive agrees),
  // -1 stays (the default answers 0). Finish: TRUE ends the wizard with
  // ID_WIZFINISH (the default answers OnKillActive()).
  virtual intptr_t OnWizardBack();
  virtual intptr_t OnWizardNext();
  virtual bool OnWizardFinish();
  // The sheet was cancelled (the default does nothing).
  void OnCancel() override;

protected:
  bool OnCommand(win::WPARAM WParam, win::LPARAM LParam) override;

private:
  friend class CPropertySheet;
  // Makes the page's window inside the sheet; FALSE when its template is
  // missing.
  bool CreatePage(win::HWND Sheet);

  int m_pageTemplateId;
  win::HINSTANCE m_pageModule;
  CPropertySheet *m_sheet = nullptr;
  bool m_modified = false;
  std::string m_title;
};

struct PROPSHEETHEADER {
  win::DWORD dwFlags = 0;
};

class PLATFORM_API CPropertySheet : public CCmdTarget {
public:
  explicit CPropertySheet(const std::string &Caption, win::HWND Parent = {}, int SelectPage = 0);
  virtual ~CPropertySheet();

  // Pages are not owned; they must outlive the sheet's window.
  void AddPage(CPropertyPage *Page);
  // Takes the page out of the sheet (its window destroyed when it was made);
  // the caller still owns it. Removing the active page leaves no page
  // active until another is activated.
  void RemovePage(int Index);
  int GetPageCount() const { return static_cast<int>(m_pages.size()); }
  CPropertyPage *GetPage(int Index) const;
  int GetPageIndex(const CPropertyPage *Page) const;

  void SetTitle(const std::string &Caption);
  std::string GetTitle() const { return m_caption; }

  // IDOK, IDCANCEL; -1 when there is no page or a page cannot be made.
  virtual intptr_t DoModal();
  // A modeless sheet; FALSE when it cannot be made.
  bool Create(win::HWND Parent = {});
  bool DestroyWindow();
  void EndDialog(intptr_t Result);
  // Help on the application's help file, as CDialog::WinHelp.
  bool WinHelp(unsigned long Data, unsigned Command = win::HELP_CONTEXT);

  // Before the window exists: the page shown first. After: switches pages
  // as a tab click does (the active page's OnKillActive and the new page's
  // OnSetActive may refuse); TRUE when the page is active afterwards.
  bool SetActivePage(int Index);
  bool SetActivePage(CPropertyPage *Page);
  CPropertyPage *GetActivePage() const;
  int GetActiveIndex() const { return m_active; }

  // Wizard mode, set before the window is made: the pages in order without
  // tabs, with Back, Next (or Finish) and Cancel. DoModal answers
  // ID_WIZFINISH or IDCANCEL.
  void SetWizardMode() { m_wizard = true; }
  bool IsWizard() const { return m_wizard; }
  // Enables Back and Next by the PSWIZB_ flags; PSWIZB_FINISH shows Finish
  // in place of Next.
  void SetWizardButtons(win::DWORD Flags);
  void PressBack();
  void PressNext();
  void PressFinish();

  // OK: the active page's OnKillActive, then OnApply of every page made;
  // the sheet closes with IDOK when all agree. Apply: the same for the
  // modified pages, without closing. Cancel: OnCancel of every page made.
  void PressOK();
  void PressApply();
  void PressCancel();

  win::HWND GetSafeHwnd() const { return m_hWnd; }
  win::HWND m_hWnd;
  PROPSHEETHEADER m_psh;

protected:
  // The sheet's own buttons, then the handler table, then the route.
  virtual bool OnCommand(win::WPARAM WParam, win::LPARAM LParam);
  // Shows the first page (the start page, else the next one that agrees)
  // with the focus on its first control; FALSE when a page took the focus.
  virtual bool OnInitDialog();
  // The window is gone (its last message); a sheet on the heap may delete
  // itself here.
  virtual void PostNcDestroy() {}

private:
  friend class CPropertyPage;
  static intptr_t SheetProc(win::HWND Window, win::UINT Message, win::WPARAM WParam,
                            win::LPARAM LParam);
  static win::LRESULT TabProc(win::HWND Window, win::UINT Message, win::WPARAM WParam,
                              win::LPARAM LParam);
  static void RegisterTabClass();
  bool BuildTemplate(win::DialogTemplate *Template) const;
  // Validate FALSE: the active page is left without OnKillActive (a
  // wizard's Back).
  bool Activate(int Index, bool Validate = true);
  void AddWizardButtons(win::DialogTemplate &T, int ButtonsY) const;
  void UpdateApply();
  // Control+Tab and Control+Page Down turn to the next page, Control+Shift+
  // Tab and Control+Page Up to the one before, going round, wherever the
  // focus is in the sheet; TRUE when the key was one of them.
  bool TurnPageByKey(const win::MSG &Message);
  bool TabRect(int Index, win::RECT *Rect) const;
  void PaintTabs(win::HWND Tabs);

  std::string m_caption;
  win::HWND m_parent;
  std::vector<CPropertyPage *> m_pages;
  std::vector<bool> m_made;
  int m_active = -1;
  int m_start = 0;
  bool m_wizard = false;
  win::RECT m_pageRect{};
  int m_fixedTabWidth = 0;
  int m_pageKeys = 0; // the hook that reads the page keys while the window is up
};

} // namespace afx
