// The application object and the single-document template.
#include "platform/afx/WinApp.h"

#include "platform/afx/Dialog.h"
#include "platform/afx/Document.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/MessageBox.h"
#include "platform/afx/RecentFileList.h"
#include "platform/afx/View.h"

namespace afx {

// Creates a document, frame and view from factories and opens files into them. New, command-line
// and recent-file requests all end in CWinApp::OpenDocumentFile, which hands them to the single
// template. The template makes its objects on the first open and reuses them afterwards, so it
// must be added before anything is opened.
CSingleDocTemplate::CSingleDocTemplate(int ResourceId, DocumentFactory Document, FrameFactory Frame,
                                       ViewFactory View)
    : m_resourceId(ResourceId), m_makeDocument(std::move(Document)), m_makeFrame(std::move(Frame)),
      m_makeView(std::move(View)) {}

CSingleDocTemplate::~CSingleDocTemplate() {
  // The view and frame go before the document they show.
  m_view.reset();
  m_frame.reset();
  m_document.reset();
}

std::string CSingleDocTemplate::GetDocString(int Index) const {
  char Text[512];
  const int Length = win::LoadString(AfxGetResourceHandle(), static_cast<win::UINT>(m_resourceId),
                                     Text, sizeof Text);
  std::string All(Text, Length > 0 ? Length : 0);
  // Each round drops one leading part. For "Main\nDoc\nText", index 1 gives "Doc", and index 3
  // runs out of line breaks and gives "".
  for (int Part = 0; Part < Index; ++Part) {
    const size_t Break = All.find('\n');
    if (Break == std::string::npos)
      return "";
    All.erase(0, Break + 1);
  }
  return All.substr(0, All.find('\n'));
}

bool CSingleDocTemplate::MakeFrame() {
  if (m_frame)
    return true;
  // Frame and view stay in locals until both exist, so a failure destroys the partial work and the
  // next open tries again. The document must already be made, as the view factory takes a
  // reference to it.
  std::unique_ptr<CFrameWnd> Frame = m_makeFrame();
  if (!Frame || !Frame->LoadFrame(m_resourceId, GetDocString(0)))
    return false;
  std::unique_ptr<CView> View = m_makeView(*Frame, *m_document);
  if (!View)
    return false;
  View->m_pDocument = m_document.get();
  m_frame = std::move(Frame);
  m_view = std::move(View);
  return true;
}

CDocument *CSingleDocTemplate::OpenDocumentFile(const std::string &PathName) {
  if (!m_document)
    m_document = m_makeDocument();
  if (!m_document || !MakeFrame())
    return nullptr;
  // An empty path means a new document. A failure here returns null but keeps the document, frame
  // and view for the next open.
  if (PathName.empty()) {
    if (!m_document->OnNewDocument())
      return nullptr;
  } else if (!m_document->OnOpenDocument(PathName)) {
    return nullptr;
  }
  if (m_view)
    m_view->Invalidate();
  return m_document.get();
}

CCommandLineInfo ParseCommandLine(int Argc, const char *const *Argv) {
  CCommandLineInfo Info;
  for (int Arg = 1; Arg < Argc; ++Arg) {
    // Arguments starting with "-" are passed over and the first other one is the file: "-x a.txt
    // b.txt" opens a.txt.
    if (Argv[Arg][0] == '-')
      continue;
    Info.m_nShellCommand = CCommandLineInfo::FileOpen;
    Info.m_strFileName = Argv[Arg];
    break;
  }
  return Info;
}

CWinApp::CWinApp(std::string AppName) : m_pszAppName(std::move(AppName)) {
  // The framework's message boxes carry the application's name.
  AfxSetAppName(m_pszAppName);
  OnCommandId(ID_FILE_NEW, [this] { OnFileNew(); });
  // Id is captured by value, so each handler keeps its own: ID_FILE_MRU_FILE1 + 2 opens entry 2,
  // the third in the list.
  for (win::UINT Id = ID_FILE_MRU_FILE1; Id <= ID_FILE_MRU_LAST; ++Id)
    OnCommandId(Id, [this, Id] { OnOpenRecentFile(Id - ID_FILE_MRU_FILE1); });
}

void CWinApp::OnOpenRecentFile(size_t Index) {
  RecentFileList *List = GetRecentFileList();
  if (!List || Index >= List->Entries().size())
    return;
  // A copy, so changes to the list during the open cannot alter the path in use.
  const std::string Path = (*List)[Index];
  CDocument *Open = m_template ? m_template->GetDocument() : nullptr;
  // Asked before the open reuses the document object; a refusal leaves both document and list as
  // they were.
  if (Open && !Open->SaveModified())
    return;
  if (!OpenDocumentFile(Path))
    List->Remove(Index);
}

CWinApp::~CWinApp() {
  AfxSetAppName("");
}

int CWinApp::Run() {
  if (!InitInstance()) {
    // ExitInstance runs even after a failed start, but its result is dropped and the exit code is
    // 1.
    ExitInstance();
    return 1;
  }
  win::RunMessageLoop();
  return ExitInstance();
}

void CWinApp::AddDocTemplate(std::unique_ptr<CSingleDocTemplate> Template) {
  m_template = std::move(Template);
}

bool CWinApp::OnFileNew() {
  return OpenDocumentFile("");
}

bool CWinApp::OpenDocumentFile(const std::string &PathName) {
  if (!m_template || !m_template->OpenDocumentFile(PathName))
    return false;
  m_pMainWnd = m_template->GetFrame();
  // Lets commands the frame routes onward reach the handlers registered in the constructor.
  if (m_pMainWnd)
    m_pMainWnd->SetRouteTarget(this);
  return true;
}

bool CWinApp::ProcessShellCommand(const CCommandLineInfo &Info) {
  if (Info.m_nShellCommand == CCommandLineInfo::FileOpen)
    return OpenDocumentFile(Info.m_strFileName);
  return OnFileNew();
}

} // namespace afx
