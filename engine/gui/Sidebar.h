// The sidebar: the strip of controls on the main window's left edge (the
// frame-mode box, the plot-layer check boxes, the redraw, quick-edit and
// object-details buttons, the tool box and the snap check boxes). It holds
// no logic: every control sends one event code to the sidebar's
// controller, and the updaters set the controls' states. Dialog number 108.
#pragma once

#include "engine/gui/CustomControls.h"
#include "engine/gui/DialogWindows.h"
#include "platform/afx/BitmapButton.h"
#include "platform/afx/Wnd.h"

#include <array>

using SidebarCallback_pf = void (*)(int32_t EventCode);
// The controller (SidebarDialogBarCallback of the dialog family); the
// stand-in hears nothing.
void SetSidebarController(SidebarCallback_pf Callback);

constexpr int32_t SidebarDialogNumber = 108;
// The bar's own control id in the main window.
constexpr win::UINT SidebarBarId = 3416;
constexpr int FrameModeBox = 3340;
constexpr int ToolBox = 3369;
constexpr int FirstFrameModeCommand = 3341;
constexpr int FirstToolCommand = 3370;
constexpr int NumToolButtons = 28;

// Registered as dialog 108 while its window exists; a drop only hides it.
class CQZSidebarDialogBar : public afx::CDialogBar, public RegisteredWindow_c {
public:
  CQZSidebarDialogBar();
  ~CQZSidebarDialogBar() override;
  win::HWND Window() const override { return m_hWnd; }
  RegisteredKind_e Kind() const override { return RegisteredKind_e::Dialog; }

  // Makes the bar in the frame from template 3401 (3402 for large fonts).
  Boolean_t CreateBar(win::HWND Frame, Boolean_t LargeFonts);
  // Attaches the custom controls; FALSE when one is missing.
  Boolean_t SubclassControls();
  void ShowFieldLayerControls(Boolean_t Show);
  void ShowXYLayerControls(Boolean_t Show);
  void SetSketchLayout(Boolean_t Sketch);
  // The sidebar's controls never depend on command handlers.
  void UpdateCommandUI(afx::CCmdTarget *) override {}

  CQZMultilineButton m_redrawAll, m_redraw, m_quickEdit, m_objectDetails;
  CQZWindow m_snapToPaper, m_snapToGrid;
  CQZBMButtonBox m_frameModeBox, m_toolBox;
  // The pictures beside the six field-layer and four XY-layer boxes.
  std::array<afx::CBitmapButton, 10> m_layerPictures;
  int32_t m_fieldLayersShown = 1;
  int32_t m_xyLayersShown = 1;
  int32_t m_sketchLayout = 1;

private:
  // Sees the bar's commands before the bar's frame routing does.
  class Commands : public CQZWindow {
  public:
    explicit Commands(CQZSidebarDialogBar *Bar) : m_bar(Bar) {}

  protected:
    win::LRESULT WindowProc(win::UINT Message, win::WPARAM WParam, win::LPARAM LParam) override;

  private:
    CQZSidebarDialogBar *m_bar;
  };
  void OnCommand(int Id);
  void ShowGroup(int FirstCheck, int FirstPicture, int Count, Boolean_t Show);
  // Notes whether the input that leads to the next command is the mouse's
  // on the bar (a press there) or the keyboard's (a key anywhere).
  void NoteInput(const win::MSG &Message);
  Commands m_commands{this};
  // Takes the bar's underlined letters typed in the main window.
  int m_mnemonics = 0;
  // The last press of a mouse button was on the bar, and no key came since.
  Boolean_t m_pressedByMouse = false;
};

// The sidebar of the main window; NULL when there is none.
extern CQZSidebarDialogBar *SidebarDialogBar;
