// The view: painting through OnPrepareDC and OnDraw, and printing the same
// drawing on a printer's device context.
#include "platform/afx/View.h"

#include "platform/afx/FileDialog.h"
#include "platform/afx/PrintDialog.h"
#include "platform/gdi/Gdi.h"

namespace afx {

// Sends painting and printing through the same OnPrepareDC and OnDraw pair. A print command runs
// OnFilePrint, then OnPreparePrinting, whose default leaves the printer's context and the
// print-to-file choice in members, and then PrintPages. Other messages go to OnMessage first and
// to CWnd when it declines them.
CView::CView() {
  OnCommandId(ID_FILE_PRINT, [this] { OnFilePrint(false); });
  OnCommandId(ID_FILE_PRINT_DIRECT, [this] { OnFilePrint(true); });
}

bool CView::Create(CViewSite *Frame, win::UINT Id) {
  const win::HWND Parent = Frame->GetViewParent();
  win::RECT Client;
  win::GetClientRect(Parent, &Client);
  if (!CreateEx(0, "", win::WS_CHILD | win::WS_VISIBLE, Client, Parent, Id))
    return false;
  Frame->AttachView(this);
  return true;
}

void CView::OnPrepareDC(CDC *, CPrintInfo *) {}

bool CView::OnEraseBkgnd(CDC *pDC) {
  // Names the base class explicitly: a virtual call would come back through the WM_ERASEBKGND case
  // and recurse without end.
  return CWnd::WindowProc(win::WM_ERASEBKGND, static_cast<win::WPARAM>(pDC->GetSafeHdc().Id), 0) !=
         0;
}

bool CView::DoPreparePrinting(CPrintInfo *pInfo) {
  // The view's print dialog offers printing to a file.
  CPrintDialog Dialog(false, (CPrintDialog::DefaultFlags & ~PD_HIDEPRINTTOFILE) | PD_RETURNDC,
                      m_hWnd);
  if (pInfo->m_bDirect) {
    if (!Dialog.GetDefaults())
      return false;
  } else if (Dialog.DoModal() != IDOK) {
    return false;
  }
  m_printerDc = Dialog.GetPrinterDC();
  // A printer on the port "FILE:" prints only to a file.
  m_printToFile = (Dialog.m_pd.Flags & win::PD_PRINTTOFILE) ||
                  (Dialog.m_pd.hDevNames && Dialog.m_pd.hDevNames->Output == "FILE:");
  return static_cast<bool>(m_printerDc);
}

bool CView::OnFilePrint(bool Direct) {
  CPrintInfo Info;
  Info.m_bDirect = Direct;
  // Cleared for each job, because an override of OnPreparePrinting need not set it and the last
  // job's choice would linger.
  m_printToFile = false;
  if (!OnPreparePrinting(&Info))
    return false;
  CDC Printer;
  Printer.Attach(m_printerDc);
  // Keeps a later job from picking up this job's handle.
  m_printerDc = {};
  std::string Output;
  if (m_printToFile) {
    CFileDialog Ask(false, "pdf", "*.pdf", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                    "PDF Files (*.pdf)|*.pdf|All Files (*.*)|*.*||");
    if (Ask.DoModal() != IDOK)
      return false;
    Output = Ask.GetPathName();
  }
  return PrintPages(Printer, Info, GetWindowText(), Output);
}

bool CView::PrintPages(CDC &Printer, CPrintInfo &Info, const std::string &DocName,
                       const std::string &Output) {
  print::DOCINFO Doc;
  Doc.lpszDocName = DocName.empty() ? "Document" : DocName.c_str();
  Doc.lpszOutput = Output.empty() ? nullptr : Output.c_str();
  if (Printer.StartDoc(&Doc) <= 0)
    return false;
  OnBeginPrinting(&Printer, &Info);
  bool Printed = true;
  // The limits are read after OnBeginPrinting and again on each round, so the view may call
  // SetMaxPage there or while printing. With limits 1 and 3 the pages are 1, 2 and 3.
  for (Info.m_nCurPage = Info.m_nMinPage; Printed && Info.m_nCurPage <= Info.m_nMaxPage;
       ++Info.m_nCurPage) {
    Printed = Printer.StartPage() > 0;
    if (!Printed)
      break;
    // Saved and restored around each page, so the mapping or objects OnPrepareDC selects for one
    // page do not carry over to the next.
    const int Saved = gdi::SaveDC(Printer.GetSafeHdc());
    OnPrepareDC(&Printer, &Info);
    OnDraw(&Printer);
    gdi::RestoreDC(Printer.GetSafeHdc(), Saved);
    Printed = Printer.EndPage() > 0;
  }
  // Also runs after a failed page, so whatever OnBeginPrinting set up can be released. It comes
  // before the job is ended or aborted, and is not called when StartDoc fails.
  OnEndPrinting(&Printer, &Info);
  if (!Printed) {
    Printer.AbortDoc();
    return false;
  }
  return Printer.EndDoc() > 0;
}

win::LRESULT CView::WindowProc(win::UINT Message, win::WPARAM WParam, win::LPARAM LParam) {
  switch (Message) {
  case win::WM_PAINT: {
    win::PAINTSTRUCT Paint;
    const gdi::HDC Dc = win::BeginPaint(m_hWnd, &Paint);
    CDC Screen;
    Screen.Attach(Dc);
    const int Saved = gdi::SaveDC(Dc);
    OnPrepareDC(&Screen);
    OnDraw(&Screen);
    gdi::RestoreDC(Dc, Saved);
    // The context belongs to BeginPaint and EndPaint, so Screen gives it up before going out of
    // scope.
    Screen.Detach();
    win::EndPaint(m_hWnd, &Paint);
    return 0;
  }
  case win::WM_ERASEBKGND: {
    CDC Screen;
    Screen.Attach(gdi::HDC(static_cast<uint32_t>(WParam)));
    const bool Erased = OnEraseBkgnd(&Screen);
    Screen.Detach();
    return Erased ? 1 : 0;
  }
  default: {
    win::LRESULT Result = 0;
    if (OnMessage(Message, WParam, LParam, &Result))
      return Result;
    return CWnd::WindowProc(Message, WParam, LParam);
  }
  }
}

} // namespace afx
