// The flow parameter dialogs: their checks on OK, the enabling of the
// direction of flow, and the openers that convert units and store.
#include "app/document/dialogs/FlowParamDlgs.h"

#include "app/document/PluvexDoc.h"
#include "app/document/ShellServices.h"
#include "app/document/Units.h"
#include "app/document/dialogs/DialogSupport.h"
#include "app/document/dialogs/PluvexResources.h"

#include "platform/afx/MessageBox.h"

#include <cstdlib>

namespace {

constexpr int IDC_REGIONAL_OK = 1211;
constexpr int IDC_GRADIENT = 1205;
constexpr int IDC_DIRECTION = 1206;
constexpr int IDC_DIRECTION_LABEL = 1257;
constexpr int IDC_DIRECTION_UNITS = 1219;
constexpr int IDC_SHOW_REF_HEAD = 1468;
constexpr int IDC_REGIONAL_HELP = 1519;
// Shares its number with IDC_HELP_BUTTON below. The two never meet, as a control number has to be
// unique only within its own dialog and the regional flow dialog has its help on
// IDC_REGIONAL_HELP.
constexpr int IDC_ANGLE_PICTURE = 1008;
// The Help button of the aquifer and recharge dialogs.
constexpr int IDC_HELP_BUTTON = 1008;
// The reference-head tool button of the edit palette.
constexpr int IDC_PALETTE_REF_HEAD = 1256;

// Help contexts of the dialogs.
constexpr unsigned long HelpAquiferProperties = 138;
constexpr unsigned long HelpRecharge = 141;
constexpr unsigned long HelpRegionalFlow = 142;

// The angle picture's size in pixels (the template's 118 x 100 dialog units).
constexpr int AnglePictureWidth = 177;
constexpr int AnglePictureHeight = 162;

// The notification code is in the high word and the control number in the low one. Both are
// compared because a control sends its other notifications under the same number.
bool Clicked(win::WPARAM WParam, int Id) {
  return win::HIWORD(WParam) == win::BN_CLICKED && win::LOWORD(WParam) == Id;
}

// The angle convention: directions are measured counter-clockwise from the
// positive x axis. A placeholder picture drawn in code.
void PaintAnglePicture(win::HDC Dc, int Width, int Height) {
  afx::PaintPlaceholderBitmap(Dc, Width, Height, gdi::RGB(192, 192, 192), "");
  // The corner of the angle lies a third across and two thirds down, leaving room above and to the
  // right. At 177 x 162 pixels this gives Cx = 59, Cy = 108 and Arm = 88.
  const int Cx = Width / 3, Cy = Height * 2 / 3, Arm = Width / 2;
  gdi::HPEN Pen = gdi::CreatePen(gdi::PS_SOLID, 1, gdi::RGB(0, 0, 0));
  gdi::HGDIOBJ Old = gdi::SelectObject(Dc, Pen);
  gdi::MoveToEx(Dc, Cx, Cy, nullptr);
  gdi::LineTo(Dc, Cx + Arm, Cy); // 0 degrees
  gdi::MoveToEx(Dc, Cx, Cy, nullptr);
  // 7/10 stands in for the cosine and sine of 45 degrees (about 0.707), in whole numbers: 88 * 7 /
  // 10 = 61, so the line ends at (120, 47). Device y grows downwards, so subtracting from Cy turns
  // the arm counter-clockwise.
  gdi::LineTo(Dc, Cx + Arm * 7 / 10, Cy - Arm * 7 / 10); // 45 degrees
  // The old pen goes back first, because a pen must not be deleted while it is selected into a
  // device context.
  gdi::SelectObject(Dc, Old);
  gdi::DeleteObject(Pen);
  gdi::SetBkMode(Dc, gdi::TRANSPARENT);
  gdi::TextOut(Dc, Cx + Arm / 2, Cy + 4, "0", 1);
  gdi::TextOut(Dc, Cx + 8, Cy - Arm / 2, "Angle", 5);
}

// A stored angle as shown: negative angles go once round.
double ShownAngle(double Degrees) {
  // One turn is added at most: -90 is shown as 270, but -400 would become -40. Angles of 0 and
  // above, even past 360, stay as they are.
  return Degrees < 0 ? Degrees + 360 : Degrees;
}

} // namespace

// ---- Regional flow

CRegionalFlowDlg::CRegionalFlowDlg() : CDialog(IDD_REGIONAL_FLOW) {}

// The reference-head check is not exchanged here: OnInitDialog sets its box from m_showRefHead,
// and OnCommand keeps the member in step with the clicks.
void CRegionalFlowDlg::DoDataExchange(afx::CDataExchange *pDX) {
  afx::DDX_Text(pDX, 1207, m_refHeadX);
  afx::DDX_Text(pDX, 1208, m_refHeadY);
  afx::DDX_Text(pDX, 1204, m_refHead);
  afx::DDX_Text(pDX, IDC_GRADIENT, m_gradient);
  afx::DDX_Text(pDX, IDC_DIRECTION, m_flowDirection);
  afx::DDX_Text(pDX, 1261, m_radiusOfInfluence);
  afx::DDX_Text(pDX, 1055, m_xUnits);
  afx::DDX_Text(pDX, 1053, m_yUnits);
  afx::DDX_Text(pDX, 1221, m_headUnits);
  afx::DDX_Text(pDX, 1262, m_radiusUnits);
}

// While this holds, the direction shown is the boundary's m_noFlowAngle and its field is disabled,
// whatever the gradient. Both document values must match; either one alone leaves the direction to
// the user.
bool CRegionalFlowDlg::noFlowComplete() const {
  return m_pDoc->m_noFlowDefined == 2 && m_pDoc->m_noFlowComplete == 1;
}

// The direction is replaced before the base call, which copies the members into the controls; set
// later, it would not appear. The enabling comes after that call because it reads the gradient
// back from its control.
bool CRegionalFlowDlg::OnInitDialog() {
  if (noFlowComplete())
    m_flowDirection = static_cast<float>(ShownAngle(m_pDoc->m_noFlowAngle));
  CDialog::OnInitDialog();
  // The picture button finds its bitmap by its text ("ANGLE") followed by U.
  afx::RegisterBitmapResource({}, "ANGLEU", AnglePictureWidth, AnglePictureHeight,
                              PaintAnglePicture);
  // The bitmap must be registered by now, since the button looks it up while loading.
  m_angleButton.AutoLoad(IDC_ANGLE_PICTURE, this);
  win::CheckDlgButton(m_hWnd, IDC_SHOW_REF_HEAD, m_showRefHead ? win::BST_CHECKED : 0);
  updateDirectionControls();
  return true;
}

void CRegionalFlowDlg::updateDirectionControls() {
  // The text is read from the control, not from m_gradient, which is refreshed only by UpdateData
  // and so lags behind the typing. atof gives 0 for empty or non-numeric text, so the direction is
  // disabled then too; "0.002" enables it.
  const std::string Gradient = win::GetWindowTextString(GetDlgItem(IDC_GRADIENT));
  const bool Enable = !noFlowComplete() && atof(Gradient.c_str()) != 0;
  for (int Id : {IDC_DIRECTION_LABEL, IDC_DIRECTION, IDC_DIRECTION_UNITS})
    win::EnableWindow(GetDlgItem(Id), Enable);
}

bool CRegionalFlowDlg::OnCommand(win::WPARAM WParam, win::LPARAM LParam) {
  const int Id = win::LOWORD(WParam);
  const unsigned Code = win::HIWORD(WParam);
  // Runs while the user types, so the direction fields follow the gradient without waiting for OK.
  if (Id == IDC_GRADIENT && (Code == win::EN_CHANGE || Code == win::EN_UPDATE)) {
    updateDirectionControls();
    return true;
  }
  if (Code == win::BN_CLICKED && Id == IDC_SHOW_REF_HEAD) {
    m_showRefHead = !m_showRefHead;
    return true;
  }
  // This button's number is not IDOK, so its click is passed to OnOK by hand; otherwise the checks
  // there would not run for it.
  if (Code == win::BN_CLICKED && Id == IDC_REGIONAL_OK) {
    OnOK();
    return true;
  }
  if (Code == win::BN_CLICKED && Id == IDC_REGIONAL_HELP) {
    WinHelp(HelpRegionalFlow);
    return true;
  }
  return CDialog::OnCommand(WParam, LParam);
}

// Each failed check returns before EndDialog, so the dialog stays open and the document, written
// only by the opener after OK, is untouched.
void CRegionalFlowDlg::OnOK() {
  if (!UpdateData(true))
    return;
  // Written as a negated comparison so that a NaN, which fails every comparison, is refused as
  // well. The checks below take the same form.
  if (!(m_gradient >= 0)) {
    RefuseControl(IDC_GRADIENT, "Invalid data.  Gradient must be >= 0");
    return;
  }
  if (!(m_radiusOfInfluence > 0)) {
    RefuseControl(1261, "Invalid data.  Radius of influence must be > 0");
    return;
  }
  // Asked only when both coordinates are exactly 0, the likely sign of fields never filled in. YES
  // does not skip the bounds below: with a grid starting at x = 100, the point (0, 0) is still
  // refused.
  if (m_refHeadX == 0 && m_refHeadY == 0 &&
      afx::AfxMessageBox("Reference head x and y coordinate set to 0.\r\n\r\nIf this is OK "
                         "select YES\r\n\r\nElse select NO to return to respecify coordinates.",
                         afx::MB_YESNO) == afx::IDNO)
    return;
  if (!(m_refHeadX >= m_pDoc->m_gridStartX && m_refHeadX <= m_pDoc->m_gridStopX)) {
    RefuseControl(1207, "Reference head x value is beyond bounds of grid.");
    return;
  }
  if (!(m_refHeadY >= m_pDoc->m_gridStartY && m_refHeadY <= m_pDoc->m_gridStopY)) {
    RefuseControl(1208, "Reference head y value is beyond bounds of grid.");
    return;
  }
  EndDialog(win::IDOK);
}

// The dialog works on copies, so Cancel leaves the document as it was. Lengths pass through the
// factor L in both directions; the gradient, a ratio, and the direction, in degrees, do not.
bool runRegionalFlowDlg(CPluvexDoc &Doc) {
  const double L = Doc.m_lengthFactor;
  CRegionalFlowDlg Dlg;
  Dlg.m_pDoc = &Doc;
  Dlg.m_refHeadX = ShownFromStored<float>(Doc.m_refHeadX, L);
  Dlg.m_refHeadY = ShownFromStored<float>(Doc.m_refHeadY, L);
  Dlg.m_refHead = ShownFromStored<float>(Doc.m_refHead, L);
  Dlg.m_gradient = static_cast<float>(Doc.m_gradient);
  Dlg.m_flowDirection = static_cast<float>(ShownAngle(Doc.m_flowDirection));
  Dlg.m_radiusOfInfluence = ShownFromStored<float>(Doc.m_radiusOfInfluence, L);
  Dlg.m_showRefHead = Doc.m_showRefHead;
  Dlg.m_xUnits = Dlg.m_yUnits = Dlg.m_headUnits = Dlg.m_radiusUnits = Doc.m_lengthLabel;
  if (Dlg.DoModal() != win::IDOK)
    return false;
  // Kept before the fields are overwritten, to tell below whether the reference head's place or
  // visibility changed.
  const double OldX = Doc.m_refHeadX, OldY = Doc.m_refHeadY;
  const int32_t OldShow = Doc.m_showRefHead;
  Doc.m_refHeadX = StoredFromShown(Doc.m_refHeadX, Dlg.m_refHeadX, L);
  Doc.m_refHeadY = StoredFromShown(Doc.m_refHeadY, Dlg.m_refHeadY, L);
  Doc.m_refHead = StoredFromShown(Doc.m_refHead, Dlg.m_refHead, L);
  Doc.m_gradient = StoredFromShown(Doc.m_gradient, Dlg.m_gradient);
  // A stored direction is shown once round when negative (or the no-flow
  // boundary's angle is shown): what the user left as shown stays stored.
  if (Dlg.m_flowDirection != static_cast<float>(ShownAngle(Doc.m_flowDirection)))
    Doc.m_flowDirection = Dlg.m_flowDirection;
  Doc.m_radiusOfInfluence = StoredFromShown(Doc.m_radiusOfInfluence, Dlg.m_radiusOfInfluence, L);
  Doc.m_showRefHead = Dlg.m_showRefHead;
  Doc.m_refHeadSet = 1;
  Doc.m_regionalFlowGiven = 1;
  // Worked out from the coordinates just stored, so these lines must stay after the assignments
  // above. The last argument picks the axis: 0 takes x for the column, 1 takes y for the row.
  Doc.m_refHeadCol = worldToLogical(Doc, Doc.m_refHeadX, 0);
  Doc.m_refHeadRow = worldToLogical(Doc, Doc.m_refHeadY, 1);
  Doc.m_refHeadCellValid = 1;
  // After OK a reference head exists, so the palette button now offers to delete it.
  setEditPaletteText(Doc.m_pMainFrame, IDC_PALETTE_REF_HEAD, "Delete Reference Head");
  // A new head value alone does not ask for a repaint here; only a moved, shown or hidden
  // reference head does.
  if (Doc.m_refHeadX != OldX || Doc.m_refHeadY != OldY || Doc.m_showRefHead != OldShow)
    invalidateView(Doc.m_pView);
  finishValueEdit(Doc);
  return true;
}

// ---- One-value dialogs

COneValueDlg::COneValueDlg(int TemplateId, int ValueId, int UnitsId, unsigned long HelpContext)
    : CDialog(TemplateId), m_valueId(ValueId), m_unitsId(UnitsId), m_helpContext(HelpContext) {}

void COneValueDlg::DoDataExchange(afx::CDataExchange *pDX) {
  afx::DDX_Text(pDX, m_valueId, m_value);
  afx::DDX_Text(pDX, m_unitsId, m_units);
}

bool COneValueDlg::OnCommand(win::WPARAM WParam, win::LPARAM LParam) {
  // A help context of 0 means the dialog has no help of its own, and the click goes on to the base
  // class.
  if (m_helpContext && Clicked(WParam, IDC_HELP_BUTTON)) {
    WinHelp(m_helpContext);
    return true;
  }
  return CDialog::OnCommand(WParam, LParam);
}

namespace {

// Runs a one-value dialog on a value kept in internal units: shown times
// Factor; on OK stored back, marked as given and the edit finished.
bool EditScaledValue(CPluvexDoc &Doc, COneValueDlg &Dlg, double &Value, double Factor,
                     const std::string &Units, int32_t &Given) {
  // Value and Given refer to the document's own fields. Neither is written until the dialog ends
  // with OK, so Cancel changes nothing.
  Dlg.m_value = ShownFromStored<float>(Value, Factor);
  Dlg.m_units = Units;
  if (Dlg.DoModal() != win::IDOK)
    return false;
  Value = StoredFromShown(Value, Dlg.m_value, Factor);
  Given = 1;
  // Called on every OK, even when the value was left alone; runConvergenceDlg differs in this.
  finishValueEdit(Doc);
  return true;
}

} // namespace

// ---- Saturated thickness

CSaturatedThicknessDlg::CSaturatedThicknessDlg() : COneValueDlg(IDD_SAT_THICKNESS, 1208, 1222) {}

bool runSaturatedThicknessDlg(CPluvexDoc &Doc) {
  CSaturatedThicknessDlg Dlg;
  return EditScaledValue(Doc, Dlg, Doc.m_saturatedThickness, Doc.m_lengthFactor, Doc.m_lengthLabel,
                         Doc.m_satThicknessGiven);
}

// ---- Aquifer properties

CPropertiesDlg::CPropertiesDlg() : CDialog(IDD_PROPERTIES) {}

void CPropertiesDlg::DoDataExchange(afx::CDataExchange *pDX) {
  afx::DDX_Text(pDX, 1086, m_hydraulicConductivity);
  afx::DDX_Text(pDX, 1087, m_effectivePorosity);
  afx::DDX_Text(pDX, 1231, m_conductivityUnits);
}

bool CPropertiesDlg::OnCommand(win::WPARAM WParam, win::LPARAM LParam) {
  if (Clicked(WParam, IDC_HELP_BUTTON)) {
    WinHelp(HelpAquiferProperties);
    return true;
  }
  return CDialog::OnCommand(WParam, LParam);
}

void CPropertiesDlg::OnOK() {
  if (!UpdateData(true))
    return;
  // Both ends are excluded: 0.25 passes, while 0 and 1 are refused and the dialog stays open.
  if (!(m_effectivePorosity > 0 && m_effectivePorosity < 1)) {
    RefuseControl(1087, "Porosity must be > 0 and < 1");
    return;
  }
  EndDialog(win::IDOK);
}

bool runPropertiesDlg(CPluvexDoc &Doc) {
  CPropertiesDlg Dlg;
  Dlg.m_hydraulicConductivity =
      ShownFromStored<float>(Doc.m_hydraulicConductivity, Doc.m_conductivityFactor);
  Dlg.m_effectivePorosity = static_cast<float>(Doc.m_effectivePorosity);
  Dlg.m_conductivityUnits = Doc.m_conductivityLabel;
  if (Dlg.DoModal() != win::IDOK)
    return false;
  Doc.m_hydraulicConductivity = StoredFromShown(
      Doc.m_hydraulicConductivity, Dlg.m_hydraulicConductivity, Doc.m_conductivityFactor);
  // Porosity is a plain fraction, so unlike the conductivity it is converted without a unit
  // factor.
  Doc.m_effectivePorosity = StoredFromShown(Doc.m_effectivePorosity, Dlg.m_effectivePorosity);
  Doc.m_aquiferGiven = 1;
  finishValueEdit(Doc);
  return true;
}

// ---- Recharge

CRechargeDlg::CRechargeDlg() : COneValueDlg(IDD_RECHARGE, 1167, 1243, HelpRecharge) {}

bool runRechargeDlg(CPluvexDoc &Doc) {
  CRechargeDlg Dlg;
  return EditScaledValue(Doc, Dlg, Doc.m_recharge, Doc.m_rechargeFactor, Doc.m_rechargeLabel,
                         Doc.m_rechargeGiven);
}

// ---- Convergence

CConvergenceDlg::CConvergenceDlg() : COneValueDlg(IDD_CONVERGENCE, 1209, 1260) {}

// Does not go through EditScaledValue: the criterion has no unit factor and no given flag here,
// and the edit is finished only if the value really changed.
bool runConvergenceDlg(CPluvexDoc &Doc) {
  CConvergenceDlg Dlg;
  Dlg.m_value = static_cast<float>(Doc.m_headConvergence);
  Dlg.m_units = Doc.m_lengthLabel;
  if (Dlg.DoModal() != win::IDOK)
    return false;
  const double Value = StoredFromShown(Doc.m_headConvergence, Dlg.m_value);
  // A changed criterion is a change to the project that must be saved, and
  // the heads it gave are those of another criterion.
  if (Value != Doc.m_headConvergence) {
    Doc.m_headConvergence = Value;
    finishValueEdit(Doc);
  }
  // TRUE tells that the user pressed OK, not that the criterion changed.
  return true;
}
