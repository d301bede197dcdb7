// CPluvexApp, the application object of the site program: start-up (the
// settings, the welcome dialog, the recent files, the document template
// and the command line), the About dialog, and the recent files written
// back at exit. The document's File commands reach the route through a
// command target of their own.
#pragma once

#include "platform/afx/WinApp.h"

#include <string>
#include <vector>

class CPluvexDoc;
class CMainFrame;
class CPluvexView;

class CPluvexApp : public afx::CWinApp {
public:
  // Argv[0] locates the executable when the system cannot tell.
  CPluvexApp(std::vector<std::string> Argv, std::string ExeDirectory);
  ~CPluvexApp() override;

  bool InitInstance() override;
  int ExitInstance() override;
  void OnAppAbout();

  CPluvexDoc *document() const;
  CMainFrame *mainFrame() const;
  CPluvexView *view() const;

  // Whether start-up shows the welcome dialog (tests turn it off).
  bool m_showWelcome = true;

private:
  std::vector<std::string> m_argv;
  std::string m_exeDirectory;
  afx::CCmdTarget m_documentCommands;
};

// Registers the program's resources: the document's dialogs, the
// analyses' and the shell's templates.
void RegisterAllPluvexResources();
