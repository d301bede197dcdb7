// The two dialogs that change how the site map is drawn: the colours of its
// objects and the classes of objects shown. Both change the document and
// repaint at every click; neither has a cancel. Hidden objects still take
// part in the analyses.
#pragma once

#include "platform/afx/Dialog.h"

#include <cstdint>

class CPluvexDoc;
struct ProjectState;

// Dialog template numbers.
constexpr int IDD_SHOW_HIDE = 240;
constexpr int IDD_SELECT_COLORS = 241;

// The colours of the site map as the defaults give them, and in grey scale.
constexpr uint32_t DefaultBackgroundColor = 0xD2FFFF;
constexpr uint32_t PlainBackgroundColor = 0xFFFFFF;

class CSelectColorsDlg : public afx::CDialog {
public:
  CSelectColorsDlg();
  CPluvexDoc *m_pDoc = nullptr;

protected:
  bool OnCommand(win::WPARAM WParam, win::LPARAM LParam) override;

private:
  // The colour dialog with black preselected; on OK the colour is taken.
  void chooseColor(uint32_t ProjectState::*Member);
  void changed();
};

class CShowHideDlg : public afx::CDialog {
public:
  CShowHideDlg();
  CPluvexDoc *m_pDoc = nullptr;

protected:
  bool OnInitDialog() override;
  bool OnCommand(win::WPARAM WParam, win::LPARAM LParam) override;
};

// Openers of the main frame's commands.
void runSelectColorsDlg(CPluvexDoc &Doc);
void runShowHideDlg(CPluvexDoc &Doc);
