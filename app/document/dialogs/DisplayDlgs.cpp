// The colour and show/hide dialogs: which document member each button
// changes, the default and grey-scale palettes, and the repaint after every
// change.
#include "app/document/dialogs/DisplayDlgs.h"

#include "app/document/PluvexDoc.h"
#include "app/document/ShellServices.h"

#include "platform/win/CommonDialogs.h"

namespace {

using ColorMember = COLORREF ProjectState::*;
using FlagMember = int32_t ProjectState::*;

// The buttons that open the colour dialog for one colour.
struct ChooseButton {
  int id;
  // A pointer to member lets one handler serve every button: it is applied to the dialog's
  // document when the button is clicked.
  ColorMember member;
};
constexpr ChooseButton ChooseButtons[] = {
    {1008, &ProjectState::m_colorBackground}, {1516, &ProjectState::m_titleColor},
    {1508, &ProjectState::m_colorGrid},       {1011, &ProjectState::m_colorRiverLakeA},
    {1010, &ProjectState::m_colorRiverLakeB}, {1012, &ProjectState::m_colorNoFlow},
    {1013, &ProjectState::m_colorOverlay},
};

// The "Default" buttons, each putting back one colour.
struct DefaultButton {
  int id;
  ColorMember member;
  COLORREF color;
};
// Colours are 0x00BBGGRR, so 0xFF0000 is pure blue, 0x808000 is teal, and 150 (0x96 in the lowest
// byte) is a dark red. SetDefaultColors repeats the values other than the title's, so a changed
// default must be changed in both places.
constexpr DefaultButton DefaultButtons[] = {
    {1510, &ProjectState::m_colorBackground, DefaultBackgroundColor},
    {1511, &ProjectState::m_titleColor, 0xFF0000},
    {1512, &ProjectState::m_colorGrid, 150},
    {1513, &ProjectState::m_colorRiverLakeA, 0x808000},
    {1514, &ProjectState::m_colorRiverLakeB, 0xFF0000},
    {1515, &ProjectState::m_colorNoFlow, 0xB4B4B4},
    {1518, &ProjectState::m_colorOverlay, 0},
};
constexpr int IDC_ALL_DEFAULTS = 1517;
constexpr int IDC_GRAY_SCALE = 1507;

// The check boxes of the show/hide dialog and the flags they switch.
struct ShowCheck {
  int id;
  FlagMember flag;
};
// This id has a name because its box does more than switch a flag: OnCommand also sets the
// background colour for it.
constexpr int IDC_SHOW_COLOR_BACKGROUND = 1468;
// Serves both directions: OnInitDialog sets the boxes from the flags, and OnCommand finds the flag
// of a clicked box. A new box needs a row here and one in the ShowHide template.
constexpr ShowCheck ShowChecks[] = {
    {IDC_SHOW_COLOR_BACKGROUND, &ProjectState::m_showColorBackground},
    {1469, &ProjectState::m_showGrid},
    {1470, &ProjectState::m_showTitle},
    {1471, &ProjectState::m_showBoundaryNames},
    {1472, &ProjectState::m_showNoFlow},
    {1509, &ProjectState::m_showRefHead},
    {1473, &ProjectState::m_showWells},
    {1474, &ProjectState::m_showRivers},
    {1475, &ProjectState::m_showLakes},
    {1476, &ProjectState::m_showPlumes},
    {1477, &ProjectState::m_showDxfOverlay},
    {1478, &ProjectState::m_showDxfText},
    {1479, &ProjectState::m_showDxfArcs},
};

// The defaults of "All Defaults"; the title keeps its colour.
void SetDefaultColors(ProjectState &Doc) {
  Doc.m_grayScale = 0;
  Doc.m_colorBackground = DefaultBackgroundColor;
  Doc.m_colorGrid = 150;
  Doc.m_colorRiverLakeB = 0xFF0000;
  Doc.m_colorRiverLakeA = 0x808000;
  Doc.m_colorNoFlow = 0xB4B4B4;
  Doc.m_colorOverlay = 0;
}

// Sets the grey flag together with every colour of the dialog. The two river and lake colours stay
// apart as greys of 180 (B) and 150 (A) per channel, while grid, overlay and title turn black.
void SetGrayScaleColors(ProjectState &Doc) {
  Doc.m_grayScale = 1;
  Doc.m_colorBackground = PlainBackgroundColor;
  Doc.m_colorGrid = 0;
  Doc.m_colorRiverLakeB = 0xB4B4B4;
  Doc.m_colorRiverLakeA = 0x969696;
  Doc.m_colorNoFlow = 0xB4B4B4;
  Doc.m_colorOverlay = 0;
  Doc.m_titleColor = 0;
}

} // namespace

// ---- Colours

CSelectColorsDlg::CSelectColorsDlg() : CDialog(IDD_SELECT_COLORS) {}

bool CSelectColorsDlg::OnCommand(win::WPARAM WParam, win::LPARAM LParam) {
  // The high word of WParam is the notification code and the low word the control's id. Anything
  // but a click goes to the base class, as do clicks on ids found in neither table, such as OK.
  if (win::HIWORD(WParam) != win::BN_CLICKED)
    return CDialog::OnCommand(WParam, LParam);
  const int Id = win::LOWORD(WParam);
  for (const ChooseButton &B : ChooseButtons)
    if (B.id == Id) {
      chooseColor(B.member);
      return true;
    }
  for (const DefaultButton &B : DefaultButtons)
    if (B.id == Id) {
      m_pDoc->*B.member = B.color;
      // A colour set singly means the palette is no longer the grey one as a whole, so the flag is
      // cleared; chooseColor does the same.
      m_pDoc->m_grayScale = 0;
      changed();
      return true;
    }
  if (Id == IDC_ALL_DEFAULTS || Id == IDC_GRAY_SCALE) {
    if (Id == IDC_ALL_DEFAULTS)
      SetDefaultColors(*m_pDoc);
    else
      SetGrayScaleColors(*m_pDoc);
    changed();
    return true;
  }
  return CDialog::OnCommand(WParam, LParam);
}

void CSelectColorsDlg::chooseColor(ColorMember Member) {
  // The custom colours a user added stay offered for the session.
  static COLORREF CustomColors[16] = {};
  win::CHOOSECOLOR Request;
  Request.hwndOwner = m_hWnd;
  Request.rgbResult = 0;
  Request.lpCustColors = CustomColors;
  Request.Flags = 0;
  // On a cancelled colour dialog the document's colour, the grey flag and the view stay as they
  // were.
  if (!win::ChooseColor(&Request))
    return;
  m_pDoc->*Member = Request.rgbResult;
  m_pDoc->m_grayScale = 0;
  changed();
}

// Called after the document's members are set, so that the map behind the open dialog is repainted
// with the new colours.
void CSelectColorsDlg::changed() {
  invalidateView(m_pDoc->m_pView);
}

void runSelectColorsDlg(CPluvexDoc &Doc) {
  CSelectColorsDlg Dlg;
  // The handlers write through m_pDoc without a check, so it must be set before DoModal starts the
  // message loop.
  Dlg.m_pDoc = &Doc;
  Dlg.DoModal();
}

// ---- Show/hide

CShowHideDlg::CShowHideDlg() : CDialog(IDD_SHOW_HIDE) {}

bool CShowHideDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // Any nonzero flag shows as checked. The boxes have to start in step with the flags, because
  // OnCommand never reads a box's state.
  for (const ShowCheck &C : ShowChecks)
    win::CheckDlgButton(m_hWnd, C.id, m_pDoc->*C.flag ? win::BST_CHECKED : win::BST_UNCHECKED);
  return true;
}

bool CShowHideDlg::OnCommand(win::WPARAM WParam, win::LPARAM LParam) {
  if (win::HIWORD(WParam) != win::BN_CLICKED)
    return CDialog::OnCommand(WParam, LParam);
  const int Id = win::LOWORD(WParam);
  for (const ShowCheck &C : ShowChecks) {
    if (C.id != Id)
      continue;
    int32_t &Flag = m_pDoc->*C.flag;
    // The auto check box flips itself on the click and the flag is flipped here, so the two stay
    // together. A nonzero value other than 1 becomes 0, and the next click makes it 1.
    Flag = Flag ? 0 : 1;
    // Here Flag already holds the new state: switched on gives the default background colour,
    // switched off the plain one. Either replaces a background picked in the colour dialog.
    if (Id == IDC_SHOW_COLOR_BACKGROUND)
      m_pDoc->m_colorBackground = Flag ? DefaultBackgroundColor : PlainBackgroundColor;
    invalidateView(m_pDoc->m_pView);
    return true;
  }
  return CDialog::OnCommand(WParam, LParam);
}

void runShowHideDlg(CPluvexDoc &Doc) {
  CShowHideDlg Dlg;
  // OnInitDialog reads the flags through m_pDoc while DoModal is opening the dialog, so the
  // document must be set first.
  Dlg.m_pDoc = &Doc;
  Dlg.DoModal();
}
