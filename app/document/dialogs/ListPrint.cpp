// The list box printer of the analysis and report dialogs.
#include "app/document/dialogs/ListPrint.h"

#include "platform/afx/Dc.h"
#include "platform/afx/PrintDialog.h"

#include <algorithm>
#include <string>

namespace {

// The text mapping of a page: a window of 200 x 200 on the printable size,
// its origin 20, 20 in.
void SetUpPage(afx::CDC &Printer, int PageWidth, int PageHeight) {
  Printer.SetMapMode(gdi::MM_TEXT);
  Printer.SetWindowExt(200, 200);
  Printer.SetViewportExt(PageWidth, PageHeight);
  Printer.SetViewportOrg(20, 20);
}

std::string ListLine(win::HWND List, int Line) {
  std::string Text(static_cast<size_t>(win::SendMessage(List, win::LB_GETTEXTLEN, Line, 0)) + 1,
                   '\0');
  win::SendMessage(List, win::LB_GETTEXT, Line, reinterpret_cast<win::LPARAM>(Text.data()));
  Text.resize(Text.size() - 1);
  return Text;
}

} // namespace

void printListLines(win::HWND Owner, win::HWND List, int16_t &PageWidth, int16_t &PageHeight) {
  afx::CPrintDialog Dialog(false, afx::CPrintDialog::DefaultFlags | afx::PD_RETURNDC, Owner);
  Dialog.m_pd.nFromPage = Dialog.m_pd.nToPage = 1;
  Dialog.m_pd.nMinPage = Dialog.m_pd.nMaxPage = 1;
  if (Dialog.DoModal() != afx::IDOK || !Dialog.m_pd.hDC)
    return;
  afx::CDC Printer; // deletes the printer's device context when done
  Printer.Attach(Dialog.m_pd.hDC);
  if (Printer.StartDoc("test") <= 0)
    return;
  PageWidth = static_cast<int16_t>(Printer.GetDeviceCaps(gdi::HORZRES));
  PageHeight = static_cast<int16_t>(Printer.GetDeviceCaps(gdi::VERTRES));
  Printer.StartPage();
  SetUpPage(Printer, PageWidth, PageHeight);
  // A font without height or a page shorter than a line still prints, one
  // line to a page.
  const int LineHeight = std::max(1, static_cast<int>(Printer.GetTextExtent("x").cy));
  const int LinesPerPage = std::max(1, static_cast<int>(0.9 * (PageHeight / LineHeight)));

  // A new page is begun only for a line that is left to print, so a list
  // that fills its last page exactly gets no blank page after it.
  const int Lines = static_cast<int>(win::SendMessage(List, win::LB_GETCOUNT, 0, 0));
  for (int Line = 0; Line < Lines; ++Line) {
    if (Line > 0 && Line % LinesPerPage == 0) {
      Printer.EndPage();
      Printer.StartPage();
      SetUpPage(Printer, PageWidth, PageHeight);
    }
    Printer.TextOut(10, (Line % LinesPerPage + 1) * LineHeight, ListLine(List, Line));
  }
  Printer.EndPage();
  Printer.EndDoc();
}
