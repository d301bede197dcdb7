// CMainFrame, the main window of the site application as the rest of the
// shell sees it: the menu bar, the tool bars "Standard" and "Zoom", the
// status bar and the ten edit palettes (dialog bars), and the operations the
// site map view, the project commands and the document's services call.
// The window itself (its commands, the analysis start with its last checks,
// the close sequence, the settings written to the profile) is CPluvexFrame
// in PluvexFrame.h.
#pragma once

#include "app/shell/frame/AnalysisChecks.h"
#include "app/shell/frame/ShellResources.h"

#include "platform/afx/BitmapButton.h"
#include "platform/afx/FrameWnd.h"

#include <array>

class CPluvexDoc;

class CMainFrame : public afx::CFrameWnd {
public:
  // Set by the document template once the document exists.
  CPluvexDoc *m_pDoc = nullptr;

  // Opens the analysis dialog: 1 flow, 2 Gaussian plume, 3 transport;
  // refused (after the message) when the last checks fail.
  virtual void openAnalysisDialog(int Kind) = 0;
  // Hides a palette, or all of them, and shows the coordinates palette.
  virtual void hidePalette(int Index) = 0;
  virtual void closeAllEditPalettes() = 0;
  virtual void showCoordinatesPalette() = 0;
  // Every field of the palettes and the status bar's message as the frame
  // made them: a project read or emptied shows nothing of the one before.
  virtual void clearPaletteFields() = 0;
  // The plume palette's add/delete button for the checked side and the
  // current species ("Draw"), or its Plot button shown only for a plume
  // read from a Surfer file ("Read File").
  virtual void updatePlumePaletteButtons() = 0;
  // The dialogs validation opens for a missing input.
  virtual FlowInputEditors flowInputEditors() = 0;
  // The document's settings in section "SETTINGS" (and the project
  // directory in "Directories").
  virtual void writeSettingsToProfile() = 0;
  // The close sequence's questions; TRUE when the frame may close.
  virtual bool confirmClose() = 0;

  afx::CStatusBar m_wndStatusBar;
  afx::CToolBar m_wndToolBar;
  afx::CToolBar m_wndZoomBar;
  std::array<afx::CDialogBar, 10> m_palettes;
  // The plume palette's left, centre and right side pictures.
  std::array<afx::CBitmapButton, 3> m_plumeSides;
  // The coordinates palette's picture of a Gaussian plume.
  afx::CBitmapButton m_coordinatesPicture;
};
