// The units, coordinate type, grid specification and grid title dialogs,
// their openers, and the nice-step helpers.
#include "app/document/dialogs/SiteSetupDlgs.h"

#include "app/document/PluvexDoc.h"
#include "app/document/ServiceCensus.h"
#include "app/document/ShellServices.h"
#include "app/document/SiteCells.h"
#include "app/document/Units.h"
#include "app/document/dialogs/DialogSupport.h"
#include "app/document/dialogs/PluvexResources.h"

#include "platform/afx/MessageBox.h"
#include "platform/os/NumberText.h"
#include "platform/win/CommonDialogs.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Holding the finder in a function-local static means it is built on first use, so
// SetNoFlowEndsFinder and the census entry below can be reached from another file's static
// initialiser without depending on the order in which files are initialised.
NoFlowEndsFinder &InstalledFinder() {
  static NoFlowEndsFinder Finder;
  return Finder;
}

// The constant exists for its initialiser, which registers the finder at program start. The lambda
// looks at InstalledFinder() when it is called, not when it is registered, so a finder installed
// later is counted as present.
[[maybe_unused]] const bool NoFlowEndsFinderCounted =
    registerServiceTable("NoFlowEndsFinder", [](std::vector<ServiceMemberState> &Out) {
      countServiceMembers(Out, "NoFlowEndsFinder", {{"NoFlowEndsFinder", !InstalledFinder()}});
    });

// Both fields must hold these exact values before the no-flow points are checked against a new
// extent or the finder is run. Any other combination makes the grid dialog ignore the no-flow line
// altogether.
bool NoFlowComplete(const ProjectState &Doc) {
  return Doc.m_noFlowDefined == 2 && Doc.m_noFlowComplete == 1;
}

} // namespace

// Truncation rounds towards zero, so a negative value with a fraction needs one more step down:
// -2.5 gives -trunc(2.5) - 1 = -3. Whole negative numbers take the first branch, otherwise -2
// would become -3. niceStep depends on this for ranges smaller than 1, where the logarithm is
// negative.
double floorValue(double x) {
  if (x >= 0 || x == std::trunc(x))
    return std::trunc(x);
  return -std::trunc(-x) - 1;
}

// Splits the range into a power of ten and its leading digit, then picks the factor from the
// digit. A range of 150 has p = 2 and n = 1, giving 20; 30 has p = 1 and n = 3, giving 5; 700 has
// n = 7, giving 100.
double niceStep(double lo, double hi) {
  const double d = std::fabs(hi - lo);
  // Written as a negation so that NaN fails as well as zero. Past this line the logarithm has a
  // finite, positive argument.
  if (!(d > 0) || !std::isfinite(d))
    return 1.0;
  const double p = floorValue(std::log10(d));
  const int n = static_cast<int>(d * std::pow(10.0, -p));
  const double Scale = std::pow(10.0, p);
  if (n < 2)
    return Scale * 0.2;
  if (n < 5)
    return Scale * 0.5;
  return Scale * 1.0;
}

// The caller gets the replaced finder back and can reinstall it later. An empty finder is
// accepted; runGridSpecDlg then reports the service as missing instead of calling it.
NoFlowEndsFinder SetNoFlowEndsFinder(NoFlowEndsFinder Finder) {
  NoFlowEndsFinder Old = std::move(InstalledFinder());
  InstalledFinder() = std::move(Finder);
  return Old;
}

// ---- Units

namespace {

// The dialog's radio groups: the first radio of each, the index the dialog
// shows and the document's unit index it comes from and goes back to.
struct UnitGroup {
  int FirstRadio;
  // The two member pointers let one table drive the exchange, the opening copy and the storing on
  // OK, so a new unit needs a single row in UnitGroups besides its members.
  int CSelectUnitsDlg::*Shown;
  int32_t ProjectState::*Stored;
};
constexpr UnitGroup UnitGroups[] = {
    {1016, &CSelectUnitsDlg::m_length, &ProjectState::m_lengthUnit},
    {1061, &CSelectUnitsDlg::m_time, &ProjectState::m_timeUnit},
    {1104, &CSelectUnitsDlg::m_mass, &ProjectState::m_massUnit},
    {1106, &CSelectUnitsDlg::m_conc, &ProjectState::m_concUnit},
    {1066, &CSelectUnitsDlg::m_pumping, &ProjectState::m_pumpingUnit},
    {1070, &CSelectUnitsDlg::m_recharge, &ProjectState::m_rechargeUnit},
    {1056, &CSelectUnitsDlg::m_conductivity, &ProjectState::m_conductivityUnit},
};

} // namespace

CSelectUnitsDlg::CSelectUnitsDlg() : CDialog(IDD_SELECT_UNITS) {}

void CSelectUnitsDlg::DoDataExchange(afx::CDataExchange *pDX) {
  for (const UnitGroup &G : UnitGroups)
    afx::DDX_Radio(pDX, G.FirstRadio, this->*G.Shown);
}

// The base call comes first, so the radios are set up before the length ones are greyed. A greyed
// group still shows the document's length unit, and OnOK writes that same index back.
bool CSelectUnitsDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (m_lengthLocked == 1)
    for (int Id : {1016, 1017, 1258})
      win::EnableWindow(GetDlgItem(Id), false);
  return true;
}

// Nothing reaches the document until the exchange succeeds; when it fails the dialog stays open
// with the old units still in force.
void CSelectUnitsDlg::OnOK() {
  if (!UpdateData(true))
    return;
  for (const UnitGroup &G : UnitGroups)
    m_pDoc->*G.Stored = this->*G.Shown;
  // Must follow the loop, since the labels and factors have to match all of the newly stored
  // indices. Without this call other dialogs would go on showing the previous labels and
  // converting by the previous factors.
  setUnitLabelsAndFactors(*m_pDoc);
  EndDialog(win::IDOK);
}

// Copies the document's indices into the dialog before it opens, so OK without a change stores the
// same values. Cancel leaves the document as it was.
bool runSelectUnitsDlg(CPluvexDoc &Doc, int LengthLocked) {
  CSelectUnitsDlg Dlg;
  Dlg.m_pDoc = &Doc;
  for (const UnitGroup &G : UnitGroups)
    Dlg.*G.Shown = Doc.*G.Stored;
  Dlg.m_lengthLocked = LengthLocked;
  return Dlg.DoModal() == win::IDOK;
}

// ---- Coordinate type

CCoordTypeDlg::CCoordTypeDlg() : CDialog(IDD_COORD_TYPE) {}

void CCoordTypeDlg::DoDataExchange(afx::CDataExchange *pDX) {
  afx::DDX_Radio(pDX, 1075, m_coordType);
}

// Cancel counts as success here: the document keeps its setting and the result is true. The only
// false result comes from a DXF choice whose overlay could not be added, and by then
// m_noDxfOverlay already holds 0.
bool runCoordTypeDlg(CPluvexDoc &Doc) {
  CCoordTypeDlg Dlg;
  Dlg.m_coordType = Doc.m_noDxfOverlay;
  if (Dlg.DoModal() != win::IDOK)
    return true;
  Doc.m_noDxfOverlay = Dlg.m_coordType;
  if (Doc.m_noDxfOverlay == 0)
    return addDxfOverlay(Doc.m_pMainFrame, Doc, 0) != 0;
  return true;
}

// ---- Grid specification

CGridSpecDlg::CGridSpecDlg() : CDialog(IDD_GRID_SPEC) {}

void CGridSpecDlg::DoDataExchange(afx::CDataExchange *pDX) {
  afx::DDX_Text(pDX, 1003, m_nCols);
  afx::DDX_Text(pDX, 1004, m_startX);
  afx::DDX_Text(pDX, 1005, m_stopX);
  afx::DDX_Text(pDX, 1006, m_nRows);
  afx::DDX_Text(pDX, 1007, m_startY);
  afx::DDX_Text(pDX, 1008, m_stopY);
  afx::DDX_Text(pDX, 1224, m_startXUnits);
  afx::DDX_Text(pDX, 1225, m_stopXUnits);
  afx::DDX_Text(pDX, 1227, m_startYUnits);
  afx::DDX_Text(pDX, 1228, m_stopYUnits);
}

// Control 1211 is a second button that accepts the dialog. It goes through OnOK so the same checks
// apply, and other commands are left to the base class.
bool CGridSpecDlg::OnCommand(win::WPARAM WParam, win::LPARAM LParam) {
  if (win::HIWORD(WParam) == win::BN_CLICKED && win::LOWORD(WParam) == 1211) {
    OnOK();
    return true;
  }
  return CDialog::OnCommand(WParam, LParam);
}

// The checks run from the cheapest to the one that walks the document's objects, and each refusal
// returns with the dialog still open. The new grid itself is stored by runGridSpecDlg after IDOK,
// not here.
void CGridSpecDlg::OnOK() {
  if (!UpdateData(true))
    return;
  // When both counts are bad the rows field is the one refused; the columns field gets its turn on
  // the next try.
  if (m_nRows <= 0 || m_nCols <= 0) {
    RefuseControl(m_nRows <= 0 ? 1006 : 1003, "Number of rows and columns must be >= 1");
    return;
  }
  // The negated comparison refuses equal ends, reversed ends and NaN in one test, so a grid that
  // passes has a positive width.
  if (!(m_startX < m_stopX)) {
    RefuseControl(1005, "Column stop must be greater than column start");
    return;
  }
  if (!(m_startY < m_stopY)) {
    RefuseControl(1008, "Row stop must be greater than row start");
    return;
  }
  // The fields hold single-precision numbers, the range of every extent.
  if (!isGridExtent(m_startX, m_stopX) || !isGridExtent(m_startY, m_stopY)) {
    // Names the stop field of the failing axis. If x passes its test, y must be the one that
    // failed.
    RefuseControl(isGridExtent(m_startX, m_stopX) ? 1008 : 1005, "Please enter a number.");
    return;
  }
  // Has to stay the last check. On a first grid it writes the reference head into the document,
  // which is only right once nothing else can refuse the dialog.
  if (!validateGridAgainstObjects())
    return;
  EndDialog(win::IDOK);
}

// A point is treated as a box of zero size, so wells, no-flow points and the reference head share
// the rule and messages used for lines.
bool CGridSpecDlg::checkObjectInGrid(const std::string &name, double x, double y) {
  return checkObjectInGrid(name, x, x, y, y);
}

bool CGridSpecDlg::checkObjectInGrid(const std::string &name, double left, double right,
                                     double bottom, double top) {
  // The extent as it will be stored (an unchanged field keeps the stored
  // value), and the rule a well's own check uses for lying on the grid.
  const double StartX = StoredFromShown(m_pDoc->m_gridStartX, m_startX);
  const double StopX = StoredFromShown(m_pDoc->m_gridStopX, m_stopX);
  const double StartY = StoredFromShown(m_pDoc->m_gridStartY, m_startY);
  const double StopY = StoredFromShown(m_pDoc->m_gridStopY, m_stopY);
  if (onGridExtent(StartX, StopX, left) && onGridExtent(StartX, StopX, right) &&
      onGridExtent(StartY, StopY, bottom) && onGridExtent(StartY, StopY, top))
    return true;
  // A well's position is a float: it reads as the float typed.
  const auto Text = [](double V) {
    // A float position widened to double shows digits nobody typed: 12.3 becomes 12.3000001907. If
    // narrowing loses nothing, the number is formatted as a float and reads 12.3 again; a true
    // double is formatted in full.
    return static_cast<double>(static_cast<float>(V)) == V
               ? os::FormatOrRoundTripText("%g", static_cast<float>(V))
               : os::FormatOrRoundTripText("%g", V);
  };
  std::string Message;
  int Refused = 0;
  if (!(StartX <= left))
    Refused = 1004,
    Message = formatMessage("Invalid data:  Start x must be <= leftmost value(%s) of %s ",
                            Text(left).c_str(), name.c_str());
  else if (!(StopX >= right))
    Refused = 1005,
    Message = formatMessage("Invalid data:  Stop x must be >= rightmost value(%s) of %s",
                            Text(right).c_str(), name.c_str());
  else if (!(StartY <= bottom))
    Refused = 1007,
    Message = formatMessage("Invalid data:  Start y must be <= bottommost value(%s) of %s",
                            Text(bottom).c_str(), name.c_str());
  else if (!(StopY >= top))
    Refused = 1008,
    Message = formatMessage("Invalid data:  Stop y must be >= topmost value(%s) of %s",
                            Text(top).c_str(), name.c_str());
  // The item failed onGridExtent but passes all four plain comparisons, so there is no side to
  // name and it is accepted. An item is therefore refused only when both rules put it outside.
  if (Message.empty())
    return true;
  RefuseControl(Refused, Message);
  return false;
}

// Stops at the first object that does not fit, so the user sees one message at a time. The
// reference head comes last because its branch changes the document, which must not happen while
// another object can still refuse the extent.
bool CGridSpecDlg::validateGridAgainstObjects() {
  CPluvexDoc &Doc = *m_pDoc;
  for (const CWellRecord &Well : Doc.m_wellList)
    if (!checkObjectInGrid(Well.name, Well.x, Well.y))
      return false;
  // A river, lake or plume line by its stored points.
  for (const CSiteFeature &Feature : Doc.m_featureList) {
    // The x and y lists are kept separately, so only the part both have is used: 5 x values with 4
    // y values give 4 points. An item with none has no extreme values to check and is skipped.
    const size_t Points = std::min(Feature.xSegmentPt.size(), Feature.ySegmentPt.size());
    if (Points == 0)
      continue;
    const auto [Left, Right] =
        std::minmax_element(Feature.xSegmentPt.begin(), Feature.xSegmentPt.begin() + Points);
    const auto [Bottom, Top] =
        std::minmax_element(Feature.ySegmentPt.begin(), Feature.ySegmentPt.begin() + Points);
    if (!checkObjectInGrid(Feature.name, *Left, *Right, *Bottom, *Top))
      return false;
  }
  if (NoFlowComplete(Doc)) {
    const auto Point = [this](const char *Name, double X, double Y) {
      return checkObjectInGrid(Name, X, Y);
    };
    if (!Point("No Flow point 1", Doc.m_noFlowX1, Doc.m_noFlowY1) ||
        !Point("No Flow point 2", Doc.m_noFlowX2, Doc.m_noFlowY2) ||
        !Point("No Flow point 3", Doc.m_inactiveX, Doc.m_inactiveY))
      return false;
    // Where the line meets the new boundary is found once the new extent
    // is stored (runGridSpecDlg).
  }
  // No reference head has been placed yet, so it goes to the middle of the new extent and needs no
  // check: 0 to 100 gives 50. The ends are widened to double before adding, which keeps the sum
  // from being rounded or overflowing as a float.
  if (Doc.m_refHeadCellValid != 1) {
    Doc.m_refHeadCellValid = 1;
    Doc.m_refHeadX = (double(m_startX) + double(m_stopX)) * 0.5;
    Doc.m_refHeadY = (double(m_startY) + double(m_stopY)) * 0.5;
    Doc.m_refHeadSet = 1;
    Doc.m_refHeadCol = 0;
    Doc.m_refHeadRow = 0;
    return true;
  }
  if (!checkObjectInGrid("Flow parameter", Doc.m_refHeadX, Doc.m_refHeadY))
    return false;
  Doc.m_refHeadSet = 1;
  return true;
}

// Opens the dialog on a single-precision copy of the grid and stores the result only after OnOK
// has accepted it. The document still holds the old extent while the objects are checked.
bool runGridSpecDlg(CPluvexDoc &Doc) {
  CGridSpecDlg Dlg;
  Dlg.m_pDoc = &Doc;
  Dlg.m_nCols = Doc.m_nGridCols;
  Dlg.m_nRows = Doc.m_nGridRows;
  Dlg.m_startX = static_cast<float>(Doc.m_gridStartX);
  Dlg.m_stopX = static_cast<float>(Doc.m_gridStopX);
  Dlg.m_startY = static_cast<float>(Doc.m_gridStartY);
  Dlg.m_stopY = static_cast<float>(Doc.m_gridStopY);
  Dlg.m_startXUnits = Dlg.m_stopXUnits = Dlg.m_startYUnits = Dlg.m_stopYUnits = Doc.m_lengthLabel;
  if (Dlg.DoModal() != win::IDOK)
    return false;
  Doc.m_gridSpecified = 1;
  Doc.m_nGridCols = Dlg.m_nCols;
  Doc.m_nGridRows = Dlg.m_nRows;
  // Repeats the calls checkObjectInGrid made on the same old values, so the extent stored is the
  // one that was checked. Assigning the float directly would turn an untouched 0.1 into
  // 0.10000000149.
  Doc.m_gridStartX = StoredFromShown(Doc.m_gridStartX, Dlg.m_startX);
  Doc.m_gridStopX = StoredFromShown(Doc.m_gridStopX, Dlg.m_stopX);
  Doc.m_gridStartY = StoredFromShown(Doc.m_gridStartY, Dlg.m_startY);
  Doc.m_gridStopY = StoredFromShown(Doc.m_gridStopY, Dlg.m_stopY);
  if (!NoFlowComplete(Doc))
    return true;
  // Runs after all four ends are stored because the finder reads the extent from the document.
  // With no finder installed the gap is reported, but the grid stays stored and the result is
  // still true.
  if (InstalledFinder())
    InstalledFinder()(Doc);
  else
    serviceMemberMissing("NoFlowEndsFinder", "NoFlowEndsFinder");
  return true;
}

// ---- Grid title

CGridTitleDlg::CGridTitleDlg() : CDialog(IDD_GRID_TITLE) {}

void CGridTitleDlg::DoDataExchange(afx::CDataExchange *pDX) {
  afx::DDX_Text(pDX, 1259, m_title);
}

bool CGridTitleDlg::OnCommand(win::WPARAM WParam, win::LPARAM LParam) {
  if (win::HIWORD(WParam) == win::BN_CLICKED && win::LOWORD(WParam) == 1505) {
    OnApply();
    return true;
  }
  // Control ids are local to a dialog: 1008 is the font button here and the row stop field in the
  // grid specification.
  if (win::HIWORD(WParam) == win::BN_CLICKED && win::LOWORD(WParam) == 1008) {
    OnFont();
    return true;
  }
  return CDialog::OnCommand(WParam, LParam);
}

// Writes the title to the document while the dialog is still open. A later Cancel does not bring
// the former title back, because runGridTitleDlg keeps no copy to restore.
void CGridTitleDlg::OnApply() {
  if (!UpdateData(true))
    return;
  m_pDoc->m_gridTitle = m_title;
  invalidateView(m_pDoc->m_pView);
}

// Fills the request from the document so the font dialog opens on the current font, then gathers
// the answer in a TitleFontChoice and leaves the storing to storeTitleFont. Like Apply, the choice
// takes effect at once and outlives a Cancel of the title dialog.
void CGridTitleDlg::OnFont() {
  ProjectState &Doc = *m_pDoc;
  gdi::LOGFONT Font;
  Font.lfHeight = Doc.m_titleFontHeight;
  Font.lfWeight = Doc.m_titleFontWeight;
  Font.lfItalic = Doc.m_titleItalic;
  Font.lfUnderline = Doc.m_titleUnderline;
  Font.lfStrikeOut = Doc.m_titleStrikeOut;
  std::strncpy(Font.lfFaceName, Doc.m_titleFontFace.c_str(), sizeof Font.lfFaceName - 1);
  win::CHOOSEFONT Request;
  Request.hwndOwner = m_hWnd;
  Request.lpLogFont = &Font;
  Request.rgbColors = Doc.m_titleColor;
  // CF_INITTOLOGFONTSTRUCT makes the dialog start from Font, and CF_EFFECTS adds the underline,
  // strikeout and colour controls. Without the latter the colour could not be chosen.
  Request.Flags = win::CF_SCREENFONTS | win::CF_EFFECTS | win::CF_INITTOLOGFONTSTRUCT;
  // A false result covers Cancel as well as failure, and either way the document's font is
  // untouched.
  if (!win::ChooseFont(&Request))
    return;
  TitleFontChoice Chosen;
  Chosen.pointSize = Request.iPointSize;
  Chosen.height = Font.lfHeight;
  Chosen.weight = Font.lfWeight;
  Chosen.face = Font.lfFaceName;
  Chosen.italic = Font.lfItalic != 0;
  Chosen.underline = Font.lfUnderline != 0;
  Chosen.strikeOut = Font.lfStrikeOut != 0;
  Chosen.color = Request.rgbColors;
  storeTitleFont(Doc, Chosen);
  updateAllViews(Doc.m_pView);
}

void storeTitleFont(ProjectState &Doc, const TitleFontChoice &Chosen) {
  Doc.m_titlePointSize = Chosen.pointSize;
  Doc.m_titleFontHeight = Chosen.height;
  Doc.m_titleFontWeight = Chosen.weight == 700 ? 700 : 100;
  Doc.m_titleFontFace = Chosen.face;
  Doc.m_titleItalic = Chosen.italic ? 1 : 0;
  Doc.m_titleUnderline = Chosen.underline ? 1 : 0;
  Doc.m_titleStrikeOut = Chosen.strikeOut ? 1 : 0;
  Doc.m_titleColor = Chosen.color;
}

bool runGridTitleDlg(CPluvexDoc &Doc) {
  CGridTitleDlg Dlg;
  Dlg.m_pDoc = &Doc;
  Dlg.m_title = Doc.m_gridTitle;
  if (Dlg.DoModal() != win::IDOK)
    return false;
  Doc.m_gridTitle = Dlg.m_title;
  invalidateView(Doc.m_pView);
  Doc.SetModifiedFlag(true);
  return true;
}
