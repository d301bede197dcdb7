// The framework's application object and its single-document template. The
// template makes the one document, the frame and the view (through the
// factories it is given), opens a document file into them and starts new
// documents. The application runs start-up (InitInstance), the message
// loop and exit (ExitInstance); its commands are the last stop of the
// frame's route.
#pragma once

#include "platform/afx/CmdTarget.h"

#include <functional>
#include <memory>
#include <string>

namespace afx {

class CDocument;
class CFrameWnd;
class CView;

constexpr win::UINT ID_FILE_NEW = 57600;
constexpr win::UINT ID_FILE_OPEN = 57601;
constexpr win::UINT ID_FILE_PRINT_SETUP = 57606;
constexpr win::UINT ID_APP_ABOUT = 57664;

class PLATFORM_API CSingleDocTemplate {
public:
  using DocumentFactory = std::function<std::unique_ptr<CDocument>()>;
  using FrameFactory = std::function<std::unique_ptr<CFrameWnd>()>;
  // Makes the view of a new frame and document; FALSE fails the frame.
  using ViewFactory = std::function<std::unique_ptr<CView>(CFrameWnd &, CDocument &)>;

  CSingleDocTemplate(int ResourceId, DocumentFactory Document, FrameFactory Frame,
                     ViewFactory View);
  ~CSingleDocTemplate();

  // With an empty PathName a new document (OnNewDocument), else the file
  // opened into it (OnOpenDocument, which names the document). The frame and view
  // are made the first time. NULL when the document could not be made or
  // read (a new document of the template stays when a first open fails).
  CDocument *OpenDocumentFile(const std::string &PathName);

  CDocument *GetDocument() const { return m_document.get(); }
  CFrameWnd *GetFrame() const { return m_frame.get(); }
  CView *GetView() const { return m_view.get(); }
  // The text of the document string (the resource's string ResourceId):
  // window title, file-new name, ... separated by '\n'; index 0 the title.
  std::string GetDocString(int Index) const;

private:
  bool MakeFrame();

  int m_resourceId;
  DocumentFactory m_makeDocument;
  FrameFactory m_makeFrame;
  ViewFactory m_makeView;
  std::unique_ptr<CDocument> m_document;
  std::unique_ptr<CFrameWnd> m_frame;
  std::unique_ptr<CView> m_view;
};

// The command line as the framework reads it: no argument a new document,
// one a file to open.
struct CCommandLineInfo {
  enum Shell { FileNew, FileOpen };
  Shell m_nShellCommand = FileNew;
  std::string m_strFileName;
};
PLATFORM_API CCommandLineInfo ParseCommandLine(int Argc, const char *const *Argv);

class PLATFORM_API CWinApp : public CCmdTarget {
public:
  explicit CWinApp(std::string AppName);
  ~CWinApp() override;

  virtual bool InitInstance() { return true; }
  virtual int ExitInstance() { return 0; }
  // InitInstance, the message loop while the main window lives,
  // ExitInstance; the exit code (1 when InitInstance failed).
  int Run();

  void AddDocTemplate(std::unique_ptr<CSingleDocTemplate> Template);
  CSingleDocTemplate *GetDocTemplate() const { return m_template.get(); }
  // File New or File Open of the command line; FALSE when it failed.
  bool ProcessShellCommand(const CCommandLineInfo &Info);
  // File New: the template's new document. FALSE when it could not be made.
  bool OnFileNew();
  bool OpenDocumentFile(const std::string &PathName);
  // A recent-file item: after the open document's save question, that file
  // opened; an entry that cannot be opened leaves the list.
  void OnOpenRecentFile(size_t Index);

  CFrameWnd *m_pMainWnd = nullptr;
  const std::string m_pszAppName;

private:
  std::unique_ptr<CSingleDocTemplate> m_template;
};

} // namespace afx
