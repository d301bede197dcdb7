// The site map view's edit surface: the workers' way to the view (app/edit's
// EditSurface) through the main frame's palettes, repaints, the input
// dialogs and a client device context held for one message. Shared by the
// view's editing files.
#pragma once

#include "app/document/PluvexDoc.h"
#include "app/document/dialogs/FeatureDlgs.h"
#include "app/document/dialogs/FlowParamDlgs.h"
#include "app/document/dialogs/PlumeDataDlg.h"
#include "app/document/dialogs/RiverDlgs.h"
#include "app/shell/frame/MainFrame.h"
#include "app/shell/frame/PluvexView.h"
#include "app/shell/frame/ProgressDlg.h"

#include "platform/afx/Dc.h"

#include <algorithm>
#include <memory>

// The workers' way to the view: palettes of the main frame, repaints, the
// input dialogs, and a client device context held for one message.
class CPluvexView::Surface : public EditSurface {
public:
  explicit Surface(CPluvexView &View) : m_view(View) {}
  // The device context lives as long as the surface at most, so a surface made for one message
  // gives it back when that message is done.
  ~Surface() override { releaseDc(); }

  void invalidate(bool Erase) override { m_view.Invalidate(Erase); }
  void invalidateLogical(int Left, int Top, int Right, int Bottom) override {
    // The corners are converted with the mapping that clientDc() prepares, and the context stays
    // held afterwards for later calls.
    const gdi::HDC Dc = clientDc();
    if (!Dc.Id)
      return;
    gdi::POINT Corners[2] = {{Left, Top}, {Right, Bottom}};
    gdi::LPtoDP(Dc, Corners, 2);
    // The mapping may turn an axis round, so the device corners are sorted: y values of 300 and
    // 120 give top 120 and bottom 300. An unsorted rectangle would count as empty and repaint
    // nothing.
    const win::RECT Area{std::min(Corners[0].x, Corners[1].x), std::min(Corners[0].y, Corners[1].y),
                         std::max(Corners[0].x, Corners[1].x),
                         std::max(Corners[0].y, Corners[1].y)};
    win::InvalidateRect(m_view.m_hWnd, &Area, true);
  }
  void setPaletteText(int Palette, int Id, const std::string &Text) override {
    if (win::HWND Item = item(Palette, Id))
      win::SetWindowText(Item, Text.c_str());
  }
  std::string paletteText(int Palette, int Id) override {
    const win::HWND Item = item(Palette, Id);
    return Item ? win::GetWindowTextString(Item) : std::string();
  }
  void showPaletteItem(int Palette, int Id, bool Show) override {
    if (win::HWND Item = item(Palette, Id))
      win::ShowWindow(Item, Show ? win::SW_SHOW : win::SW_HIDE);
  }
  void releaseMouse() override { m_view.takeMouse(false); }
  void setModified() override {
    if (CPluvexDoc *Doc = m_view.GetDocument())
      Doc->SetModifiedFlag(true);
  }
  gdi::HDC clientDc() override {
    // Only the first call gets and prepares a context; later calls share it until releaseDc().
    // Without a window the result has a zero Id, which callers must test.
    if (!m_dc.Id && m_view.m_hWnd) {
      m_dc = win::GetDC(m_view.m_hWnd);
      afx::CDC Prepared;
      Prepared.Attach(m_dc);
      m_view.OnPrepareDC(&Prepared);
      // The wrapper lets go of the context before it goes out of scope, because m_dc remains its
      // owner.
      Prepared.Detach();
    }
    return m_dc;
  }
  void releaseDc() {
    if (m_dc.Id)
      win::ReleaseDC(m_view.m_hWnd, m_dc);
    // Clearing the handle prevents a second release and lets the next clientDc() get a new
    // context.
    m_dc = gdi::HDC();
  }
  void computeLakeInterior(CSiteFeature &Lake) override {
    ::computeLakeInterior(*m_view.GetDocument(), Lake);
  }
  bool editFeatureData(CSiteFeature &F) override {
    CPluvexDoc &Doc = *m_view.GetDocument();
    // The mouse is given up before a modal dialog opens, since a captured mouse would keep its
    // messages from the dialog.
    releaseMouse();
    if (F.kind == FeatureRiver)
      return runRiverConductanceDlg(Doc, 1, &F);
    if (F.kind == FeatureLake)
      return runLakeParamsDlg(Doc, 1, &F);
    // The plume dialog has no feature parameter, unlike the two above, so the feature is passed
    // through the document.
    Doc.m_pCurrentFeature = &F;
    return runPlumeDataDlg(Doc, 1);
  }
  bool editWellData(CWellRecord &Well) override {
    return runWellSpecDlg(*m_view.GetDocument(), 1, &Well);
  }
  bool editMonitorPointData(CMonitorPoint &Point) override {
    return runMonitorSpecDlg(*m_view.GetDocument(), 1, &Point);
  }
  bool editRegionalFlow() override { return runRegionalFlowDlg(*m_view.GetDocument()); }
  bool reportProgress(int Percent) override {
    // The dialog is made at the first report, so work that never reports shows none.
    if (!m_progress) {
      m_progress = std::make_unique<CProgressDlg>();
      if (!m_progress->Create(m_view.m_hWnd)) {
        m_progress.reset();
        // Without a dialog nobody can cancel, so the work is told to go on; the next report tries
        // to create it again.
        return true;
      }
    }
    m_progress->SetPos(Percent);
    // True means carry on; a Cancel press turns it to false.
    return !m_progress->CheckCancelButton();
  }
  void endProgress() override {
    if (m_progress)
      m_progress->DestroyWindow();
    m_progress.reset();
  }

private:
  win::HWND item(int Palette, int Id) const {
    CMainFrame *Frame = m_view.frame();
    // A missing frame or an index outside the palettes gives a null window, which the callers
    // treat as nothing to do or as empty text.
    if (!Frame || Palette < 0 || Palette >= int(Frame->m_palettes.size()))
      return win::HWND();
    return Frame->m_palettes[size_t(Palette)].GetDlgItem(Id);
  }
  CPluvexView &m_view;
  gdi::HDC m_dc;
  std::unique_ptr<CProgressDlg> m_progress;
};
