// The application object: start-up and exit of the site program.
#include "app/shell/frame/PluvexApp.h"

#include "app/analysis/FlowDialog.h"
#include "app/analysis/FlowResultsDlg.h"
#include "app/document/PluvexDoc.h"
#include "app/document/ShellServices.h"
#include "app/document/dialogs/PluvexResources.h"
#include "app/document/dialogs/WelcomeDlg.h"
#include "app/shell/frame/AppSettings.h"
#include "app/shell/frame/PluvexFrame.h"
#include "app/shell/frame/PluvexView.h"
#include "app/shell/frame/ShellPictures.h"
#include "app/shell/frame/ShellResources.h"

#include "platform/afx/BitmapButton.h"
#include "platform/afx/Dialog.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/PrintDialog.h"
#include "platform/win/CommonControls.h"

void RegisterAllPluvexResources() {
  RegisterPluvexResources({AddAnalysisTemplates, AddFlowResultsTemplates, AddShellTemplates});
}

// Two command maps are filled here. The application's own holds About, print set-up and a guarded
// Open; m_documentCommands holds the file commands that need a document, and InitInstance hands it
// to the view as its route target.
CPluvexApp::CPluvexApp(std::vector<std::string> Argv, std::string ExeDirectory)
    : afx::CWinApp("pluvex"), m_argv(std::move(Argv)), m_exeDirectory(std::move(ExeDirectory)) {
  OnCommandId(afx::ID_APP_ABOUT, [this] { OnAppAbout(); });
  // The print set-up belongs to the main window, whose menu opens it: the
  // window is held while it is up and has the keyboard again after it.
  OnCommandId(afx::ID_FILE_PRINT_SETUP, [this] {
    afx::CPrintDialog(true, afx::CPrintDialog::DefaultFlags,
                      m_pMainWnd ? m_pMainWnd->m_hWnd : win::HWND())
        .DoModal();
  });
  // This entry can be reached before a document exists, so it tests for one and otherwise does
  // nothing.
  OnCommandId(afx::ID_FILE_OPEN, [this] {
    if (document())
      document()->OnFileOpen();
  });
  // These handlers use document() without a test. They rely on being reached through the view,
  // which is created only after its document.
  m_documentCommands.OnCommandId(afx::ID_FILE_OPEN, [this] { document()->OnFileOpen(); });
  m_documentCommands.OnCommandId(57603, [this] { document()->OnFileSave(); });
  m_documentCommands.OnCommandId(57604, [this] { document()->OnFileSaveAs(); });
  m_documentCommands.OnUpdateCommandUI(
      57603, [this](afx::CCmdUI *Ui) { Ui->Enable(document()->OnUpdateFileSave()); });
  m_documentCommands.OnUpdateCommandUI(
      57604, [this](afx::CCmdUI *Ui) { Ui->Enable(document()->OnUpdateFileSaveAs()); });
}

CPluvexApp::~CPluvexApp() {
  SetShellHooks({});
}

// Null until InitInstance has added the template. The cast is unchecked and holds because that
// template's factory makes a CPluvexDoc; another document type there would break it.
CPluvexDoc *CPluvexApp::document() const {
  return GetDocTemplate() ? static_cast<CPluvexDoc *>(GetDocTemplate()->GetDocument()) : nullptr;
}

CMainFrame *CPluvexApp::mainFrame() const {
  return static_cast<CMainFrame *>(m_pMainWnd);
}

CPluvexView *CPluvexApp::view() const {
  return GetDocTemplate() ? static_cast<CPluvexView *>(GetDocTemplate()->GetView()) : nullptr;
}

bool CPluvexApp::InitInstance() {
  win::InitCommonControls();
  // Must come first: it selects the profile that restoreRecentFiles reads further down. On failure
  // the user has already had the message, and start-up ends before any window is made.
  if (!loadStartupSettings(m_exeDirectory))
    return false;
  if (m_showWelcome) {
    CWelcomeDlg Welcome;
    Welcome.DoModal();
  }
  restoreRecentFiles();
  // The factories passed here are only stored; they run when a document is opened or created. The
  // last one joins the parts, setting the frame and document pointers to each other before the
  // view is created, so that code run during Create can already follow them.
  AddDocTemplate(std::make_unique<afx::CSingleDocTemplate>(
      IDR_MAINFRAME, [] { return std::make_unique<CPluvexDoc>(); },
      [] { return std::make_unique<CPluvexFrame>(); },
      [this](afx::CFrameWnd &Frame, afx::CDocument &Document) {
        auto &Doc = static_cast<CPluvexDoc &>(Document);
        auto &Main = static_cast<CMainFrame &>(Frame);
        Main.m_pDoc = &Doc;
        Doc.m_pMainFrame = &Main;
        auto View = std::make_unique<CPluvexView>();
        View->m_pDocument = &Doc;
        // An empty pointer reports the failure, and the half-made view is destroyed with its
        // unique_ptr.
        if (!View->Create(&Frame))
          return std::unique_ptr<afx::CView>();
        View->SetRouteTarget(&m_documentCommands);
        return std::unique_ptr<afx::CView>(std::move(View));
      }));
  // Args holds pointers into the strings of m_argv, so that vector must stay unchanged until the
  // command line has been parsed.
  std::vector<const char *> Args;
  for (const std::string &Arg : m_argv)
    Args.push_back(Arg.c_str());
  // Runs after the template is added, since opening or creating the first document needs it. The
  // lines below use m_pMainWnd untested and depend on this having succeeded.
  if (!ProcessShellCommand(afx::ParseCommandLine(static_cast<int>(Args.size()), Args.data())))
    return false;
  win::ShowWindow(m_pMainWnd->m_hWnd, win::SW_SHOWMAXIMIZED);
  win::UpdateWindow(m_pMainWnd->m_hWnd);
  return true;
}

int CPluvexApp::ExitInstance() {
  saveRecentFiles();
  return 0;
}

namespace {

// A dialog whose one picture button (1008, "WELL") takes its pictures from
// the bitmaps named after its caption, drawn at the button's size.
class CPictureDlg : public afx::CDialog {
public:
  using afx::CDialog::CDialog;

protected:
  bool OnInitDialog() override {
    afx::CDialog::OnInitDialog();
    win::RECT Size{};
    // A client rectangle starts at 0, 0, so right and bottom are the button's width and height.
    // The picture is registered at that size before AutoLoad looks it up.
    win::GetClientRect(GetDlgItem(1008), &Size);
    RegisterWellPicture(Size.right, Size.bottom);
    m_picture.AutoLoad(1008, this); // a missing picture leaves the plain button
    return true;
  }
  afx::CBitmapButton m_picture;
};

class CCreditsDlg : public CPictureDlg {
public:
  explicit CCreditsDlg(win::HWND Parent) : CPictureDlg(IDD_CREDITS, Parent) {}
};

// The About box: a double click on its picture opens the credits.
class CAboutDlg : public CPictureDlg {
public:
  explicit CAboutDlg(win::HWND Parent) : CPictureDlg(IDD_ABOUTBOX, Parent) {}

protected:
  bool OnCommand(win::WPARAM WParam, win::LPARAM LParam) override {
    // The low word of WParam is the control and the high word its notification. Only a double
    // click on the picture is taken; a single click and all other commands go on to the base
    // class.
    if (win::LOWORD(static_cast<win::DWORD>(WParam)) == 1008 &&
        win::HIWORD(static_cast<win::DWORD>(WParam)) == win::BN_DOUBLECLICKED) {
      CCreditsDlg(m_hWnd).DoModal();
      return true;
    }
    return CPictureDlg::OnCommand(WParam, LParam);
  }
};

} // namespace

void CPluvexApp::OnAppAbout() {
  CAboutDlg About(m_pMainWnd ? m_pMainWnd->m_hWnd : win::HWND());
  About.DoModal();
}
