// The row and column editing dialog: its lists of interior grid lines, the
// deletion by double click and the additions typed into the two fields.
#include "app/document/dialogs/RowColEditDlg.h"

#include "app/document/PluvexDoc.h"
#include "app/document/ServiceCensus.h"
#include "app/document/ShellServices.h"
#include "app/document/dialogs/DialogSupport.h"
#include "app/document/dialogs/PluvexResources.h"

#include "platform/os/NumberText.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int IDC_ADD_ROWS = 1042;
constexpr int IDC_ADD_COLUMNS = 1045;
constexpr int IDC_APPLY_ADDITIONS = 1008;
constexpr int IDC_ROW_LIST = 1052;
constexpr int IDC_COLUMN_LIST = 1050;
// Characters of one typed line that are read; the rest of a longer line is
// ignored.
constexpr size_t LineBufferSize = 80;

GridEditHooks &Installed() {
  static GridEditHooks Hooks;
  return Hooks;
}

[[maybe_unused]] const bool GridEditHooksCounted =
    registerServiceTable("GridEditHooks", [](std::vector<ServiceMemberState> &Out) {
      const GridEditHooks &H = Installed();
      countServiceMembers(Out, "GridEditHooks",
                          {SERVICE_MEMBER(H, deleteGridRow), SERVICE_MEMBER(H, deleteGridColumn),
                           SERVICE_MEMBER(H, insertGridRow), SERVICE_MEMBER(H, insertGridColumn),
                           SERVICE_MEMBER(H, resetEditState)});
    });

// The installed operation of a member, or NULL (after the internal error
// that an empty member means once the program has started).
template <class Operation>
const Operation *GridOperation(Operation GridEditHooks::*Member, const char *Name) {
  if (const Operation &Installed = ::Installed().*Member)
    return &Installed;
  serviceMemberMissing("GridEditHooks", Name);
  return nullptr;
}
#define GRID_OPERATION(Member) GridOperation(&GridEditHooks::Member, #Member)

void FillList(win::HWND List, const std::vector<double> &Lines) {
  win::SendMessage(List, win::LB_RESETCONTENT, 0, 0);
  for (size_t I = 1; I + 1 < Lines.size(); ++I) {
    // The entry reads back as the line's very value: deleting it finds it.
    const std::string Text = os::RoundTripText(Lines[I]);
    win::SendMessage(List, win::LB_ADDSTRING, 0, reinterpret_cast<win::LPARAM>(Text.c_str()));
  }
}

// The values of the lines of a multi-line field that read as numbers.
std::vector<double> TypedValues(win::HWND Field) {
  const std::string Text = win::GetWindowTextString(Field);
  std::vector<double> Values;
  size_t Start = 0;
  while (Start <= Text.size()) {
    size_t End = Text.find('\n', Start);
    if (End == std::string::npos)
      End = Text.size();
    const std::string Line = Text.substr(Start, std::min(End - Start, LineBufferSize - 1));
    double Value;
    if (sscanf(Line.c_str(), "%lf", &Value) == 1)
      Values.push_back(Value);
    Start = End + 1;
  }
  return Values;
}

} // namespace

GridEditHooks SetGridEditHooks(GridEditHooks Hooks) {
  GridEditHooks Old = std::move(Installed());
  Installed() = std::move(Hooks);
  return Old;
}

CRowColEditDlg::CRowColEditDlg() : CDialog(IDD_ROWCOL_EDIT) {}

void CRowColEditDlg::fillLineLists() {
  FillList(GetDlgItem(IDC_COLUMN_LIST), m_pDoc->m_colLineX1);
  FillList(GetDlgItem(IDC_ROW_LIST), m_pDoc->m_rowLineY1);
}

bool CRowColEditDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  fillLineLists();
  return true;
}

bool CRowColEditDlg::OnCommand(win::WPARAM WParam, win::LPARAM LParam) {
  const int Id = win::LOWORD(WParam);
  const unsigned Code = win::HIWORD(WParam);
  if (Code == win::LBN_DBLCLK && (Id == IDC_ROW_LIST || Id == IDC_COLUMN_LIST)) {
    deleteSelectedLine(Id);
    return true;
  }
  if (Code == win::BN_CLICKED && Id == IDC_APPLY_ADDITIONS) {
    applyAdditions();
    return true;
  }
  return CDialog::OnCommand(WParam, LParam);
}

void CRowColEditDlg::deleteSelectedLine(int ListId) {
  win::HWND List = GetDlgItem(ListId);
  const auto Index = win::SendMessage(List, win::LB_GETCURSEL, 0, 0);
  if (Index < 0)
    return;
  const auto Length =
      win::SendMessage(List, win::LB_GETTEXTLEN, static_cast<win::WPARAM>(Index), 0);
  std::string Entry(static_cast<size_t>(Length > 0 ? Length : 0) + 1, '\0');
  win::SendMessage(List, win::LB_GETTEXT, static_cast<win::WPARAM>(Index),
                   reinterpret_cast<win::LPARAM>(Entry.data()));
  double Value;
  if (sscanf(Entry.c_str(), "%lf", &Value) != 1)
    return;
  // Each line inserted or removed drops the results of the grid before
  // (onGridLinesChanged).
  CPluvexDoc &Doc = *m_pDoc;
  if (ListId == IDC_ROW_LIST)
    if (const auto *Delete = GRID_OPERATION(deleteGridRow))
      (*Delete)(Doc.m_pView, Doc, worldToLogical(Doc, Value, 1));
  if (ListId == IDC_COLUMN_LIST)
    if (const auto *Delete = GRID_OPERATION(deleteGridColumn))
      (*Delete)(Doc.m_pView, Doc, worldToLogical(Doc, Value, 0));
  fillLineLists();
}

void CRowColEditDlg::applyAdditions() {
  CPluvexDoc &Doc = *m_pDoc;
  for (double Y : TypedValues(GetDlgItem(IDC_ADD_ROWS)))
    if (const auto *Insert = GRID_OPERATION(insertGridRow))
      (*Insert)(Doc.m_pView, Doc, Y);
  win::SetDlgItemText(m_hWnd, IDC_ADD_ROWS, "");
  fillLineLists();
  for (double X : TypedValues(GetDlgItem(IDC_ADD_COLUMNS)))
    if (const auto *Insert = GRID_OPERATION(insertGridColumn))
      (*Insert)(Doc.m_pView, Doc, X);
  win::SetDlgItemText(m_hWnd, IDC_ADD_COLUMNS, "");
  fillLineLists();
  invalidateView(Doc.m_pView);
}

void runRowColEditDlg(CPluvexDoc &Doc) {
  CRowColEditDlg Dlg;
  Dlg.m_pDoc = &Doc;
  Dlg.DoModal();
  Doc.SetModifiedFlag(true);
  if (const auto *Reset = GRID_OPERATION(resetEditState))
    (*Reset)(Doc.m_pView);
}
