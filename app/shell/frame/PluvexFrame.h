// CPluvexFrame, the main window of the site application: its bars and
// palettes made at creation, the frame's own commands, the analysis start
// with its last checks, the close sequence with its questions, and the
// settings written to the profile. It installs the shell's services for the
// document (ShellHooks).
#pragma once

#include "app/shell/frame/MainFrame.h"

#include <string>
#include <vector>

class CPluvexFrame : public CMainFrame {
public:
  CPluvexFrame();
  ~CPluvexFrame() override;

  void openAnalysisDialog(int Kind) override;
  void hidePalette(int Index) override;
  void closeAllEditPalettes() override;
  void showCoordinatesPalette() override;
  void clearPaletteFields() override;
  void updatePlumePaletteButtons() override;
  FlowInputEditors flowInputEditors() override;
  void writeSettingsToProfile() override;
  bool confirmClose() override;

protected:
  int OnCreate() override;
  void OnClose() override;
  // A species list's selection sets the current species.
  bool OnControlNotify(win::UINT Id, win::UINT Code, win::HWND Control) override;
  // Activated, or given the focus, the frame hands the keyboard to the site
  // map (whose keys scroll a zoomed map) unless one of its windows has it.
  win::LRESULT WindowProc(win::UINT Message, win::WPARAM WParam, win::LPARAM LParam) override;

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
  // Notes what each field of the palettes shows as made, for
  // clearPaletteFields.
  void keepPaletteFields();

  // A field of a palette as the frame made it.
  struct MadeField {
    win::HWND Window;
    std::string Text;
    bool Shown, Enabled;
    win::LRESULT Check, Choice;
  };
  std::vector<MadeField> m_madeFields;
  std::string m_madeMessage;
};
