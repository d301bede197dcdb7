// Helpers shared by the input dialogs and their openers.
#include "app/document/dialogs/DialogSupport.h"

#include "app/document/PluvexDoc.h"
#include "app/document/ShellServices.h"

#include "platform/afx/MessageBox.h"

#include <cstdarg>
#include <cstdio>

std::string formatMessage(const char *Format, ...) {
  va_list Args;
  va_start(Args, Format);
  va_list Again;
  va_copy(Again, Args);
  const int Length = vsnprintf(nullptr, 0, Format, Args);
  va_end(Args);
  std::string Text(Length > 0 ? static_cast<size_t>(Length) : 0, '\0');
  if (Length > 0)
    vsnprintf(Text.data(), Text.size() + 1, Format, Again);
  va_end(Again);
  return Text;
}

void finishValueEdit(CPluvexDoc &Doc) {
  Doc.SetModifiedFlag(true);
  if (Doc.m_needRepaint)
    invalidateView(Doc.m_pView);
  Doc.m_needRepaint = 0;
  Doc.m_needRepaint2 = 0;
  Doc.m_needRepaint3 = 0;
}

void focusCell(grid::GridWnd &Table, grid::ROWCOL Row, grid::ROWCOL Col) {
  const win::HWND Grid = Table.GetSafeHwnd();
  if (!win::IsWindow(Grid))
    return;
  Table.SetCurrentCell(Row, Col);
  win::SendMessage(win::GetParent(Grid), win::WM_NEXTDLGCTL, static_cast<win::WPARAM>(Grid.Id), 1);
}

void refuseCell(grid::GridWnd &Table, grid::ROWCOL Row, grid::ROWCOL Col,
                const std::string &Message) {
  afx::AfxMessageBox(Message, afx::MB_OK);
  focusCell(Table, Row, Col);
}
