// CMainFrame, the main window of the site application: the menu bar, the
// tool bars "Standard" and "Zoom", the status bar and the ten edit palettes
// (dialog bars), the frame's own commands, the analysis start with its
// last checks, the close sequence with its questions, and the settings
// written to the profile. It installs the shell's services for the
// document (ShellHooks).
#pragma once

#include "app/shell/frame/AnalysisChecks.h"
#include "app/shell/frame/ShellResources.h"

#include "platform/afx/BitmapButton.h"
#include "platform/afx/FrameWnd.h"

#include <array>
#include <string>

class CPluvexDoc;

class CMainFrame : public afx::CFrameWnd {
public:
  CMainFrame();
  ~CMainFrame() override;

  // Set by the document template once the document exists.
  CPluvexDoc *m_pDoc = nullptr;

  // Opens the analysis dialog: 1 flow, 2 Gaussian plume, 3 transport;
  // refused (after the message) when the last checks fail.
  void openAnalysisDialog(int Kind);
  // Hides a palette, or all of them, and shows the coordinates palette.
  void hidePalette(int Index);
  void closeAllEditPalettes();
  void showCoordinatesPalette();
  // The plume palette's add/delete button for the checked side and the
  // current species ("Draw"), or its Plot button shown only for a plume
  // read from a Surfer file ("Read File").
  void updatePlumePaletteButtons();
  // The dialogs validation opens for a missing input.
  FlowInputEditors flowInputEditors();
  // The document's settings in section "SETTINGS" (and the project
  // directory in "Directories").
  void writeSettingsToProfile();
  // The close sequence's questions; TRUE when the frame may close.
  bool confirmClose();

  afx::CStatusBar m_wndStatusBar;
  afx::CToolBar m_wndToolBar;
  afx::CToolBar m_wndZoomBar;
  std::array<afx::CDialogBar, 10> m_palettes;
  // The plume palette's left, centre and right side pictures.
  std::array<afx::CBitmapButton, 3> m_plumeSides;
  // The coordinates palette's picture of a Gaussian plume.
  afx::CBitmapButton m_coordinatesPicture;

protected:
  int OnCreate() override;
  void OnClose() override;
  // A species list's selection sets the current species.
  bool OnControlNotify(win::UINT Id, win::UINT Code, win::HWND Control) override;

private:
  void installShellHooks();
  // The map editing's services for the document and the numeric grid
  // editor.
  void installEditHooks(struct ShellHooks &Hooks);
  void fillSpeciesLists();
  void onUpdateZynarisLink();
  // The word-processor and spreadsheet links: a new executable for Path,
  // and on "Test new link" a start of it (Failure when it cannot start).
  void updateProgramLink(std::string &Path, const char *Kind, const char *Failure);
  bool gridLaidOut() const;
};
