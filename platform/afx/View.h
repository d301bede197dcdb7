// The framework's view: the child window of a frame that shows the
// document. Painting prepares the device context (OnPrepareDC) and draws
// (OnDraw); printing draws the same pages on a printer's device context.
// Its command route goes on to the document's commands.
#pragma once

#include "platform/afx/CmdTarget.h"
#include "platform/afx/Dc.h"
#include "platform/afx/Wnd.h"

namespace afx {

class CDocument;
class CView;

constexpr win::UINT ID_FILE_PRINT = 57607;
constexpr win::UINT ID_FILE_PRINT_DIRECT = 57608;
constexpr win::UINT ID_FILE_PRINT_PREVIEW = 57609;

// The window a view is the pane of (the frame window): it parents the
// view, makes it its active view and lays it out.
class PLATFORM_API CViewSite {
public:
  virtual win::HWND GetViewParent() const = 0;
  virtual void AttachView(CView *View) = 0;

protected:
  ~CViewSite() = default;
};

// What a print job tells the view.
struct CPrintInfo {
  bool m_bPreview = false;
  bool m_bDirect = false; // no print dialog
  int m_nMinPage = 1;
  int m_nMaxPage = 1;
  int m_nCurPage = 1;
  void SetMaxPage(int Page) { m_nMaxPage = Page; }
};

class PLATFORM_API CView : public CWnd, public CCmdTarget {
public:
  CView();
  ~CView() override = default;

  // The view as the frame's pane, made active in the frame.
  virtual bool Create(CViewSite *Frame, win::UINT Id = 0xE900);
  CDocument *GetDocument() const { return m_pDocument; }

  virtual void OnPrepareDC(CDC *pDC, CPrintInfo *pInfo = nullptr);
  virtual void OnDraw(CDC *pDC) = 0;
  // Erases the background; the default fills with the window class's brush.
  virtual bool OnEraseBkgnd(CDC *pDC);

  // Printing: preparation (FALSE cancels), then per page OnPrepareDC and
  // OnDraw between OnBeginPrinting and OnEndPrinting.
  virtual bool OnPreparePrinting(CPrintInfo *pInfo) { return DoPreparePrinting(pInfo); }
  virtual void OnBeginPrinting(CDC *, CPrintInfo *) {}
  virtual void OnEndPrinting(CDC *, CPrintInfo *) {}
  // File Print and Print Direct: the print dialog (unless direct), then the
  // pages on the chosen printer. Printing to a file ("Print to file", or a
  // printer on the port "FILE:") first asks for the file's name. FALSE when
  // cancelled or when the printer failed.
  bool OnFilePrint(bool Direct = false);
  // Prints the pages on an open printer device context, into the file
  // Output when it is not empty; FALSE when the printer refused the job.
  bool PrintPages(CDC &Printer, CPrintInfo &Info, const std::string &DocName,
                  const std::string &Output = "");

  CDocument *m_pDocument = nullptr;

protected:
  // The standard print dialog; keeps the printer's device context for the
  // job. FALSE when cancelled.
  bool DoPreparePrinting(CPrintInfo *pInfo);
  // Any message the view does not paint: TRUE when handled, *Result its
  // value.
  virtual bool OnMessage(win::UINT, win::WPARAM, win::LPARAM, win::LRESULT *) { return false; }
  win::LRESULT WindowProc(win::UINT Message, win::WPARAM WParam, win::LPARAM LParam) override;

private:
  gdi::HDC m_printerDc;
  bool m_printToFile = false;
};

} // namespace afx
