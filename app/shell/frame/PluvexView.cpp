// The site map view: device mapping, the drawing of the map, printing, and
// the view's commands with their update handlers.
#include "app/shell/frame/PluvexView.h"

#include "app/analysis/EngineProcess.h"
#include "app/analysis/FlowDialog.h"
#include "app/analysis/FlowPlotMacros.h"
#include "app/analysis/FlowResultsDlg.h"
#include "app/analysis/GaussPlotMacro.h"
#include "app/analysis/ResultMenus.h"
#include "app/analysis/TransportResultStamps.h"
#include "app/document/PluvexDoc.h"
#include "app/document/ShellServices.h"
#include "app/document/dialogs/FeatureDlgs.h"
#include "app/document/dialogs/FlowParamDlgs.h"
#include "app/document/dialogs/PlumeDlgs.h"
#include "app/document/dialogs/ResultDlgs.h"
#include "app/document/dialogs/RiverDlgs.h"
#include "app/document/dialogs/SiteSetupDlgs.h"
#include "app/document/dialogs/TransportDlgs.h"
#include "app/document/dialogs/TransportSheet.h"
#include "app/document/dialogs/DialogSupport.h"
#include "app/edit/FeatureConflicts.h"
#include "app/edit/NoFlowRegion.h"
#include "app/shell/frame/MainFrame.h"
#include "app/shell/frame/ShellResources.h"
#include "app/sitemap/ViewMapping.h"

#include "platform/afx/FrameWnd.h"
#include "platform/afx/MessageBox.h"
#include "platform/gdi/Gdi.h"
#include "platform/os/NumberText.h"
#include "platform/win/Clipboard.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Points and shapes at or beyond the drawable magnitude are skipped; lines
// are cut to it (cutSegmentForDrawing). Logical values still in floating
// point are checked here before they become integers.
template <typename T>
bool Drawable(std::initializer_list<T> Values) {
  return std::all_of(Values.begin(), Values.end(),
                     [](T V) { return V > -LogicalDrawLimit && V < LogicalDrawLimit; });
}

// A font of the face, logical height and weight, as the map's texts use.
gdi::HFONT MakeFont(const char *Face, int Height, int Weight, gdi::BYTE Italic = 0,
                    gdi::BYTE Underline = 0, gdi::BYTE StrikeOut = 0) {
  gdi::LOGFONT Font;
  Font.lfHeight = Height;
  Font.lfWeight = Weight;
  Font.lfItalic = Italic;
  Font.lfUnderline = Underline;
  Font.lfStrikeOut = StrikeOut;
  Font.lfCharSet = gdi::ANSI_CHARSET;
  Font.lfPitchAndFamily = gdi::FIXED_PITCH | gdi::FF_MODERN;
  std::snprintf(Font.lfFaceName, sizeof Font.lfFaceName, "%s", Face);
  return gdi::CreateFontIndirect(&Font);
}

// A pen, brush or font selected for the life of the object, then the
// previous one restored and the new one deleted.
class Selected {
public:
  Selected(gdi::HDC Dc, gdi::HGDIOBJ Object) : m_dc(Dc), m_object(Object) {
    m_old = gdi::SelectObject(Dc, Object);
  }
  ~Selected() {
    gdi::SelectObject(m_dc, m_old);
    gdi::DeleteObject(m_object);
  }
  Selected(const Selected &) = delete;
  Selected &operator=(const Selected &) = delete;

private:
  gdi::HDC m_dc;
  gdi::HGDIOBJ m_object, m_old;
};

// The layers that belong to the grid are drawn clipped to its visible part
// (left, top, right, bottom in logical units): a feature's line, cell or
// name that lies outside a zoomed window leaves nothing beside the axes.
class GridClip {
public:
  GridClip(afx::CDC &Dc, const int (&Rect)[4]) : m_dc(Dc.GetSafeHdc()), m_saved(gdi::SaveDC(m_dc)) {
    gdi::IntersectClipRect(m_dc, std::min(Rect[0], Rect[2]), std::max(Rect[1], Rect[3]),
                           std::max(Rect[0], Rect[2]), std::min(Rect[1], Rect[3]));
  }
  ~GridClip() { gdi::RestoreDC(m_dc, m_saved); }
  GridClip(const GridClip &) = delete;
  GridClip &operator=(const GridClip &) = delete;

private:
  gdi::HDC m_dc;
  int m_saved;
};

} // namespace

bool isFeatureHidden(const ProjectState &Doc, const CSiteFeature &Feature) {
  if (!IsPlumeLineKind(Feature.kind))
    return false;
  if (Feature.xSegmentPt.empty() || Feature.option != Doc.m_transportOption)
    return true;
  const int Option = std::clamp(Feature.option, 1, 5) - 1;
  const int Species = std::clamp(Feature.species, 1, 6) - 1;
  return Doc.m_plumeDisplay[Option][Species] == 0;
}

CPluvexView::CPluvexView() {
  for (unsigned Id : GridCommands)
    OnUpdateCommandUI(Id, [this](afx::CCmdUI *Ui) { Ui->Enable(gridExists()); });
  OnCommandId(ID_ANALYZE_FLOW, [this] { onAnalyzeFlow(); });
  OnCommandId(ID_PLOT_FLOW_RESULTS, [this] { onPlotFlowResults(); });
  OnUpdateCommandUI(ID_PLOT_FLOW_RESULTS,
                    [this](afx::CCmdUI *Ui) { Ui->Enable(isFlowResultFileCurrent() == 1); });
  OnCommandId(ID_PLOT_RESULTS_BUTTON, [this] { onPlotResultsButton(); });
  OnCommandId(ID_EDIT_COPY, [this] { onCopyMapToClipboard(); });
  OnCommandId(ID_ZOOM_OUT_PARTIALLY, [this] { onZoomOutPartially(); });
  OnCommandId(ID_RESET_ZOOM, [this] { onResetZoom(); });
  OnCommandId(ID_BACKGROUND_CONCENTRATION, [this] { onBackgroundConcentration(); });
  OnCommandId(ID_ANALYZE_TRANSPORT, [this] { onAnalyzeTransport(); });
  OnCommandId(ID_RESOLVE_DUPLICATE_PLUMES, [this] { runResolvePlumes(); });
  OnUpdateCommandUI(ID_RESOLVE_DUPLICATE_PLUMES, [this](afx::CCmdUI *Ui) {
    Ui->Enable(GetDocument() && hasDuplicatePlumes(*GetDocument()) == 1);
  });
  OnCommandId(ID_CONC_VS_TIME, [this] {
    if (GetDocument())
      runConcTimeResultsDlg(*GetDocument());
  });
  OnCommandId(ID_PLOT_PLUME_CONCS, [this] {
    if (GetDocument())
      onPlotPlumeResults(*GetDocument());
  });
  OnCommandId(ID_MENU_PLOT_MASS_RESULTS, [this] {
    if (GetDocument())
      runMassResultsDlg(*GetDocument());
  });
  // The transport result plots while the option's result files are those
  // of its last run.
  for (unsigned Id : {ID_PLOT_PLUME_CONCS, ID_MENU_PLOT_MASS_RESULTS, ID_CONC_VS_TIME})
    OnUpdateCommandUI(Id, [this](afx::CCmdUI *Ui) {
      Ui->Enable(GetDocument() && transportResultsOnDisk(*GetDocument()) == 1);
    });
  // The plume palette's plots: the current species, or every species.
  OnCommandId(ID_PLOT_PLUME, [this] { plotPlume(2); });
  OnCommandId(ID_PLOT_ALL_PLUMES, [this] { plotPlume(3); });
  OnCommandId(ID_ZOOM_INTO_GRID, [this] { startZoomTool(5); });
  OnCommandId(ID_DRILL_INTO_GRID, [this] { startZoomTool(6); });
  // The input dialogs of the view's menu items.
  const std::pair<unsigned, bool (*)(CPluvexDoc &)> Dialogs[] = {
      {ID_AQUIFER_PROPERTIES, runPropertiesDlg},
      {ID_REGIONAL_FLOW, runRegionalFlowDlg},
      {ID_EDIT_FLOW_PARAMETERS, runRegionalFlowDlg},
      {32910, runGridTitleDlg},
      {32901, [](CPluvexDoc &Doc) { return runWellSpecDlg(Doc, 0); }},
      {33024, [](CPluvexDoc &Doc) { return runMonitorSpecDlg(Doc, 0); }},
      {32883, [](CPluvexDoc &Doc) { return runLakeParamsDlg(Doc, 0); }},
      {32884, [](CPluvexDoc &Doc) { return runRiverConductanceDlg(Doc, 0); }},
      {32934, runTransportParameterSheet},
      {32957, runDefaultInflowConcDlg},
  };
  for (const auto &[Id, Run] : Dialogs)
    OnCommandId(Id, [this, Run = Run] {
      if (GetDocument() && Run(*GetDocument()))
        Invalidate();
    });
  OnCommandId(ID_CALCULATE_PLUME, [this] {
    if (CMainFrame *Frame = frame())
      Frame->openAnalysisDialog(2);
  });
  installEditCommands();
}

bool CPluvexView::Create(afx::CViewSite *Frame, win::UINT Id) {
  if (!afx::CView::Create(Frame, Id))
    return false;
  if (CPluvexDoc *Doc = GetDocument())
    Doc->m_pView = this;
  return true;
}

CPluvexDoc *CPluvexView::GetDocument() const {
  return static_cast<CPluvexDoc *>(m_pDocument);
}

CMainFrame *CPluvexView::frame() const {
  return GetDocument() ? GetDocument()->m_pMainFrame : nullptr;
}

bool CPluvexView::gridExists() const {
  return GetDocument() && !GetDocument()->m_colLineLX1.empty();
}

// ---- Device mapping and printing -------------------------------------------

void CPluvexView::OnPrepareDC(afx::CDC *pDC, afx::CPrintInfo *pInfo) {
  win::RECT Client;
  GetClientRect(&Client);
  // A window without area (minimised, not laid out yet) still gets a
  // mapping of some extent.
  Client.right = std::max<int>(Client.right, 1);
  Client.bottom = std::max<int>(Client.bottom, 1);
  int Width = Client.right, Height = Client.bottom;
  int CentreX = Width / 2, CentreY = Height / 2;
  m_lineWidth = 0;
  if (pInfo) {
    // One pixel of the window, in the logical units of the mapping below.
    const double WindowPixel = 2600.0 / std::min(Width, Height);
    // The page shows the map as the window shows it: the window's picture
    // scaled to the printable area as a whole and centred on it, with the
    // axes, their labels and the titles around the grid.
    const int HorzRes = pDC->GetDeviceCaps(gdi::HORZRES);
    const int VertRes = pDC->GetDeviceCaps(gdi::VERTRES);
    const double Scale = std::min(double(HorzRes) / Width, double(VertRes) / Height);
    Width = std::max(1, static_cast<int>(Width * Scale));
    Height = std::max(1, static_cast<int>(Height * Scale));
    CentreX = HorzRes / 2;
    CentreY = VertRes / 2;
    // A printed page may be rendered again at a coarser resolution (a PDF
    // viewed on the screen, a draft print): a line narrower than one pixel
    // of the coarsest, 72 to the inch, can fall between its pixels and
    // vanish or break up. Lines are at least that wide, with a dot to
    // spare for rounding.
    const int Dpi = std::max(1, pDC->GetDeviceCaps(gdi::LOGPIXELSX));
    const double CoarsestPixel = (std::ceil(Dpi / 72.0) + 1) * 2600.0 / std::min(Width, Height);
    m_lineWidth = std::max({1, static_cast<int>(std::lround(WindowPixel)),
                            static_cast<int>(std::ceil(CoarsestPixel))});
  }
  // The logical square -1000..1000 (y up) fills 2000/2600 of the shorter
  // side, centred.
  m_halfArea[0] = 1300.0 * Width / std::min(Width, Height);
  m_halfArea[1] = 1300.0 * Height / std::min(Width, Height);
  pDC->SetMapMode(gdi::MM_ISOTROPIC);
  pDC->SetWindowExt(2600, 2600);
  pDC->SetViewportExt(Width, -Height);
  pDC->SetViewportOrg(CentreX, CentreY);
}

bool CPluvexView::OnPreparePrinting(afx::CPrintInfo *pInfo) {
  pInfo->SetMaxPage(1);
  return DoPreparePrinting(pInfo);
}

bool CPluvexView::OnEraseBkgnd(afx::CDC *pDC) {
  const CPluvexDoc *Doc = GetDocument();
  const gdi::HBRUSH Brush = gdi::CreateSolidBrush(Doc ? Doc->m_colorBackground : 0xFFFFFF);
  win::RECT Client;
  GetClientRect(&Client);
  gdi::FillRect(pDC->GetSafeHdc(), &Client, Brush);
  gdi::DeleteObject(Brush);
  return true;
}

// ---- Drawing ----------------------------------------------------------------

void CPluvexView::windowRect(int (&Rect)[4]) const {
  const CPluvexDoc &Doc = *GetDocument();
  Rect[0] = worldToLogical(Doc, Doc.m_viewExtent[0][2], 0);
  Rect[1] = worldToLogical(Doc, Doc.m_viewExtent[3][2], 1);
  Rect[2] = worldToLogical(Doc, Doc.m_viewExtent[1][2], 0);
  Rect[3] = worldToLogical(Doc, Doc.m_viewExtent[2][2], 1);
}

void CPluvexView::drawSegmentInRect(afx::CDC &Dc, const int (&Rect)[4], int X1, int Y1, int X2,
                                    int Y2) {
  const int Left = std::min(Rect[0], Rect[2]), Right = std::max(Rect[0], Rect[2]);
  const int Bottom = std::min(Rect[1], Rect[3]), Top = std::max(Rect[1], Rect[3]);
  X1 = std::clamp(X1, Left, Right);
  X2 = std::clamp(X2, Left, Right);
  Y1 = std::clamp(Y1, Bottom, Top);
  Y2 = std::clamp(Y2, Bottom, Top);
  if (!Drawable({X1, Y1, X2, Y2}))
    return;
  gdi::MoveToEx(Dc.GetSafeHdc(), X1, Y1, nullptr);
  gdi::LineTo(Dc.GetSafeHdc(), X2, Y2);
}

void CPluvexView::drawAxisLines(afx::CDC &Dc) {
  const CPluvexDoc &Doc = *GetDocument();
  int W[4];
  windowRect(W);
  Selected Pen(Dc.GetSafeHdc(), gdi::CreatePen(gdi::PS_SOLID, m_lineWidth, Doc.m_colorGrid));
  if (!Drawable({W[0] - 50, W[2] + 100, W[1] + 100, W[3] - 50}))
    return;
  gdi::MoveToEx(Dc.GetSafeHdc(), W[0] - 50, W[3], nullptr);
  gdi::LineTo(Dc.GetSafeHdc(), W[2] + 100, W[3]);
  gdi::MoveToEx(Dc.GetSafeHdc(), W[0], W[1] + 100, nullptr);
  gdi::LineTo(Dc.GetSafeHdc(), W[0], W[3] - 50);
}

void CPluvexView::drawGridLines(afx::CDC &Dc) {
  const CPluvexDoc &Doc = *GetDocument();
  int W[4];
  windowRect(W);
  Selected Pen(Dc.GetSafeHdc(), gdi::CreatePen(gdi::PS_SOLID, m_lineWidth, Doc.m_colorGrid));
  const size_t Columns = Doc.m_colLineLX1.size();
  for (size_t i = 0; i < Columns; ++i)
    if (Doc.m_showGrid || i + 1 == Columns)
      drawSegmentInRect(Dc, W, Doc.m_colLineLX1[i], Doc.m_colLineLY1[i], Doc.m_colLineLX2[i],
                        Doc.m_colLineLY2[i]);
  const size_t Rows = Doc.m_rowLineLY1.size();
  for (size_t i = 0; i < Rows; ++i)
    if (Doc.m_showGrid || i + 1 == Rows)
      drawSegmentInRect(Dc, W, Doc.m_rowLineLX1[i], Doc.m_rowLineLY1[i], Doc.m_rowLineLX2[i],
                        Doc.m_rowLineLY2[i]);
}

void CPluvexView::drawMapTitle(afx::CDC &Dc) {
  const CPluvexDoc &Doc = *GetDocument();
  if (!Doc.m_showTitle)
    return;
  int W[4];
  windowRect(W);
  const gdi::HDC Hdc = Dc.GetSafeHdc();
  gdi::SetBkMode(Hdc, gdi::TRANSPARENT);
  const gdi::COLORREF OldColour = gdi::SetTextColor(Hdc, Doc.m_titleColor);
  Selected Font(Hdc, MakeFont(Doc.m_titleFontFace.c_str(), Doc.m_titlePointSize * 4,
                              Doc.m_titleFontWeight, Doc.m_titleItalic, Doc.m_titleUnderline,
                              Doc.m_titleStrikeOut));
  const gdi::SIZE Letter = Dc.GetTextExtent("x");
  const gdi::SIZE Text = Dc.GetTextExtent(Doc.m_gridTitle);
  // Centred on the point 6 letter widths right of the window's left edge.
  const int X = W[0] + 6 * Letter.cx - Text.cx / 2;
  const int Y = W[1] + static_cast<int>(1.5 * Letter.cy);
  if (Drawable({X, Y}))
    Dc.TextOut(X, Y, Doc.m_gridTitle);
  gdi::SetTextColor(Hdc, OldColour);
}

namespace {

// The values of an axis's ticks: from Start by Step, Count steps, Stride at
// a time; a value beyond End less half a step is End and is the last.
std::vector<double> AxisTickValues(double Start, double End, double Step, int Count, int Stride) {
  std::vector<double> Values;
  for (int k = 0; k <= Count && Step > 0; k += Stride) {
    const double Value = k == 0 ? Start : Start + k * Step;
    if ((k > 0 && Value > End - Step / 2) || k + Stride > Count) {
      Values.push_back(End);
      break;
    }
    Values.push_back(Value);
  }
  return Values;
}

// The texts of an axis's tick values: whole numbers ("%.0f") where they
// read as the values, else the fewest decimals with which every label
// reads its value to a thousandth of the closest ticks' distance, so that
// neighbours never read alike. One axis shows all its labels with the same
// decimals.
std::vector<std::string> AxisTickTexts(const std::vector<double> &Values) {
  double Closest = HUGE_VAL;
  for (size_t i = 1; i < Values.size(); ++i)
    Closest = std::min(Closest, std::fabs(Values[i] - Values[i - 1]));
  if (!(Closest < HUGE_VAL))
    Closest = 1.0;
  int Decimals = 0;
  for (double Value : Values) {
    const std::string Text = os::ResolvedText(Value, Closest / 1000, "%.*f", 0);
    const size_t Point = Text.find('.');
    if (Point != std::string::npos)
      Decimals = std::max(Decimals, static_cast<int>(Text.size() - Point - 1));
  }
  std::vector<std::string> Texts;
  for (double Value : Values) {
    char Text[400];
    std::snprintf(Text, sizeof Text, "%.*f", Decimals, Value);
    // A value a rounding below zero is "0", not "-0".
    Texts.push_back(Text[0] == '-' && std::strtod(Text, nullptr) == 0 ? Text + 1 : Text);
  }
  return Texts;
}

// Which labels of an axis are drawn, given the span each covers along it
// (low, high, in the order of the ticks): every Stride-th from the first,
// and the last, with the smallest Stride at which no two drawn come closer
// than Gap; one too close to the last gives way to it.
std::vector<bool> AxisLabelsShown(const std::vector<std::pair<int, int>> &Spans, int Gap) {
  const size_t N = Spans.size();
  for (size_t Stride = 1;; ++Stride) {
    std::vector<size_t> Drawn;
    for (size_t i = 0; i + 1 < N; i += Stride)
      Drawn.push_back(i);
    if (N > 0)
      Drawn.push_back(N - 1);
    while (Drawn.size() > 1 && Spans[Drawn[Drawn.size() - 2]].second + Gap > Spans[N - 1].first)
      Drawn.erase(Drawn.end() - 2);
    bool Clear = true;
    for (size_t k = 1; k < Drawn.size(); ++k)
      Clear = Clear && Spans[Drawn[k - 1]].second + Gap <= Spans[Drawn[k]].first;
    if (Clear || Stride >= N) {
      std::vector<bool> Shown(N, false);
      for (size_t i : Drawn)
        Shown[i] = true;
      return Shown;
    }
  }
}

} // namespace

void CPluvexView::drawAxisLabels(afx::CDC &Dc) {
  const CPluvexDoc &Doc = *GetDocument();
  int W[4];
  windowRect(W);
  const gdi::HDC Hdc = Dc.GetSafeHdc();
  gdi::SetBkMode(Hdc, gdi::TRANSPARENT);
  Selected Pen(Hdc, gdi::CreatePen(gdi::PS_SOLID, m_lineWidth, Doc.m_colorGrid));
  const int AreaRight = static_cast<int>(m_halfArea[0]);
  const double X0 = Doc.m_viewExtent[0][2], X1 = Doc.m_viewExtent[1][2];
  const double Y0 = Doc.m_viewExtent[2][2], Y1 = Doc.m_viewExtent[3][2];
  {
    const std::vector<double> Values =
        AxisTickValues(X0, X1, Doc.m_tickStepX, Doc.m_tickCountX, Doc.m_tickCountX == 10 ? 2 : 1);
    const std::vector<std::string> Texts = AxisTickTexts(Values);
    std::vector<std::string> Labels = Texts;
    if (!Labels.empty())
      Labels.back() += " (" + Doc.m_lengthLabel + ")";
    // Each number is centred on its tick, whatever its width; the last
    // label's unit follows it. A font that would take the first or the
    // last label past the area's edge is made smaller until they fit.
    int Height = 80;
    for (;;) {
      Selected Font(Hdc, MakeFont("Times New Roman", Height, 50));
      const gdi::SIZE Char = Dc.GetTextExtent("x");
      std::vector<int> Ticks;
      std::vector<std::pair<int, int>> Spans;
      int Over = 0;
      for (size_t i = 0; i < Values.size(); ++i) {
        const int X = worldToLogical(Doc, Values[i], 0);
        const int Start = X - Dc.GetTextExtent(Texts[i]).cx / 2;
        const int Stop = Start + Dc.GetTextExtent(Labels[i]).cx;
        Over = std::max({Over, Stop - (AreaRight - Char.cx / 2), -AreaRight + Char.cx / 2 - Start});
        Ticks.push_back(X);
        Spans.emplace_back(Start, Stop);
      }
      if (Over > 0 && Height > 8) {
        Height = std::max(8, Height - std::max(1, Height * Over / (2 * AreaRight)));
        continue;
      }
      const std::vector<bool> Shown = AxisLabelsShown(Spans, Char.cx);
      for (size_t i = 0; i < Values.size(); ++i) {
        if (Drawable({Ticks[i], W[3] + 50})) {
          gdi::MoveToEx(Hdc, Ticks[i], W[3], nullptr);
          gdi::LineTo(Hdc, Ticks[i], W[3] + 50);
        }
        if (Shown[i] && Drawable({Spans[i].first, W[3] - Char.cy / 2}))
          Dc.TextOut(Spans[i].first, W[3] - Char.cy / 2, Labels[i]);
      }
      break;
    }
    // The title keeps the labels' usual place and size.
    Selected Font(Hdc, MakeFont("Times New Roman", 80, 50));
    const gdi::SIZE Char = Dc.GetTextExtent("x");
    if (!Values.empty())
      drawTransportModelTitle(Dc, W[3] - static_cast<int>(2.5 * Char.cy));
  }
  const std::vector<double> Values = AxisTickValues(Y0, Y1, Doc.m_tickStepY, Doc.m_tickCountY, 1);
  const std::vector<std::string> Texts = AxisTickTexts(Values);
  // The labels end two letters left of the axis, clear of its ticks, and
  // are measured: a font too wide for the room to the area's left edge is
  // made smaller until the widest fits.
  int Height = 80;
  for (;;) {
    Selected Font(Hdc, MakeFont("Times New Roman", Height, 50));
    const gdi::SIZE Char = Dc.GetTextExtent("x");
    const int End = W[0] - std::max(2 * Char.cx, 50 + Char.cx / 2);
    const int Room = End - (-static_cast<int>(m_halfArea[0]) + Char.cx / 2);
    int Widest = 0;
    for (const std::string &Text : Texts)
      Widest = std::max(Widest, static_cast<int>(Dc.GetTextExtent(Text).cx));
    if (Widest > Room && Height > 8) {
      Height = std::max(8, std::min(Height - 1, Height * std::max(Room, 0) / Widest));
      continue;
    }
    // Each label's middle stands at its tick: its top half a line above.
    std::vector<int> Ticks;
    std::vector<std::pair<int, int>> Spans;
    for (double Value : Values) {
      const int Y = worldToLogical(Doc, Value, 1);
      Ticks.push_back(Y);
      Spans.emplace_back(Y + Char.cy / 2 - Char.cy, Y + Char.cy / 2);
    }
    const std::vector<bool> Shown = AxisLabelsShown(Spans, 1);
    for (size_t i = 0; i < Values.size(); ++i) {
      const int LabelX = End - Dc.GetTextExtent(Texts[i]).cx;
      if (Drawable({LabelX, Ticks[i] + Char.cy / 2, W[0] - 50})) {
        if (Shown[i])
          Dc.TextOut(LabelX, Ticks[i] + Char.cy / 2, Texts[i]);
        gdi::MoveToEx(Hdc, W[0], Ticks[i], nullptr);
        gdi::LineTo(Hdc, W[0] - 50, Ticks[i]);
      }
    }
    break;
  }
}

namespace {

// The transport model's title under the x axis and where it starts, by
// option.
struct ModelTitle {
  int x;
  const char *text;
};
constexpr ModelTitle TransportModelTitles[5] = {
    {-1000, "Transport Model:Single Constituent"},
    {-1200, "Transport Model:PCE=>TCE=>DCE=>VC (Sequential Decay)"},
    {-1500, "Transport Model:Inst. BTEX Bio with One Electron Acceptor (O2)"},
    {-1500, "Transport Model:Inst. BTEX Bio with Multiple Electron Acceptors"},
    {-1500, "Transport Model:Kinetic BTEX Bio with Multiple Electron Acceptors"}};

// The names plume lines carry at their last point: left, centre, right.
constexpr const char *PlumeLineLabels[3] = {"L-P", "C-P", "R-P"};

} // namespace

void CPluvexView::drawTransportModelTitle(afx::CDC &Dc, int Y) {
  const CPluvexDoc &Doc = *GetDocument();
  const int Option = Doc.m_transportOption;
  if (!Doc.m_showTitle || Option < 1 || Option > 5)
    return;
  const ModelTitle &Title = TransportModelTitles[Option - 1];
  if (Drawable({Title.x, Y}))
    Dc.TextOut(Title.x, Y, Title.text);
}

void CPluvexView::drawClippedSegment(afx::CDC &Dc, double X1, double Y1, double X2, double Y2) {
  // Cut to the drawable range first: the visible grid lies inside it, so
  // the part the grid cuts is the same, and its ends are whole numbers.
  std::optional<LogicalSegment> S = cutSegmentForDrawing(X1, Y1, X2, Y2);
  if (S && !clipSegmentToGridRect(GetDocument()->m_visibleGridRect, S->x1, S->y1, S->x2, S->y2))
    S.reset();
  drawLogicalSegment(Dc.GetSafeHdc(), S);
}

void CPluvexView::drawPlumeExtentBoxes(afx::CDC &Dc) {
  const CPluvexDoc &Doc = *GetDocument();
  const int Option = Doc.m_transportOption;
  if (Option < 1 || Option > 5 || !Doc.m_showPlumes)
    return;
  const int o = Option - 1;
  for (int s = 0; s < SpeciesCountOf(Option); ++s) {
    // Only a plume read from a Surfer file has an extent.
    if (!Doc.m_plumeDisplay[o][s] || Doc.m_surferPlumeSet[o][s] != 1)
      continue;
    Selected Pen(Dc.GetSafeHdc(),
                 gdi::CreatePen(gdi::PS_SOLID, m_lineWidth,
                                Doc.m_grayScale ? Doc.m_colorGrid : Doc.m_speciesColor[s]));
    const double X0 = worldToLogicalUnrounded(Doc, Doc.m_surferXMin[o][s], 0);
    const double X1 = worldToLogicalUnrounded(Doc, Doc.m_surferXMax[o][s], 0);
    const double Y0 = worldToLogicalUnrounded(Doc, Doc.m_surferYMin[o][s], 1);
    const double Y1 = worldToLogicalUnrounded(Doc, Doc.m_surferYMax[o][s], 1);
    const double Xm = (X0 + X1) / 2, Ym = (Y0 + Y1) / 2;
    drawClippedSegment(Dc, Xm, Y0, X1, Ym);
    drawClippedSegment(Dc, X1, Ym, Xm, Y1);
    drawClippedSegment(Dc, Xm, Y1, X0, Ym);
    drawClippedSegment(Dc, X0, Ym, Xm, Y0);
    drawClippedSegment(Dc, Xm, Y0, Xm, Y1);
    drawClippedSegment(Dc, X1, Ym, X0, Ym);
  }
}

void CPluvexView::drawFeatures(afx::CDC &Dc) {
  const CPluvexDoc &Doc = *GetDocument();
  int W[4];
  windowRect(W);
  const gdi::HDC Hdc = Dc.GetSafeHdc();
  for (const CSiteFeature &Feature : Doc.m_featureList) {
    const bool Plume = IsPlumeLineKind(Feature.kind);
    if (isFeatureHidden(Doc, Feature) || (Plume && !Doc.m_showPlumes))
      continue;
    if ((Feature.kind == FeatureRiver && !Doc.m_showRivers) ||
        (Feature.kind == FeatureLake && !Doc.m_showLakes))
      continue;
    const size_t Points = std::min(Feature.xSegmentPt.size(), Feature.ySegmentPt.size());
    if (Points == 0)
      continue;
    const gdi::COLORREF Colour =
        Plume ? (Doc.m_grayScale ? Doc.m_colorGrid
                                 : Doc.m_speciesColor[std::clamp(Feature.species, 1, 6) - 1])
              : gdi::COLORREF(0); // the line colour
    Selected Pen(Hdc, gdi::CreatePen(gdi::PS_SOLID, m_lineWidth, Colour));
    const size_t Segments = Feature.kind == FeatureLake ? Points : Points - 1;
    // Each segment clipped to the window where it runs.
    for (size_t i = 0; i < Segments; ++i) {
      const size_t j = (i + 1) % Points;
      drawLogicalSegment(
          Hdc, cutSegmentForDrawing(W, worldToLogicalUnrounded(Doc, Feature.xSegmentPt[i], 0),
                                    worldToLogicalUnrounded(Doc, Feature.ySegmentPt[i], 1),
                                    worldToLogicalUnrounded(Doc, Feature.xSegmentPt[j], 0),
                                    worldToLogicalUnrounded(Doc, Feature.ySegmentPt[j], 1)));
    }
    // The points of the kind being edited (plume lines always) get markers.
    const bool Markers = Plume || (Feature.kind == FeatureRiver && Doc.m_editSubMode == 0) ||
                         (Feature.kind == FeatureLake && Doc.m_editSubMode == 1);
    for (size_t i = 0; Markers && i < Points; ++i)
      drawPointMarker(Dc, worldToLogical(Doc, Feature.xSegmentPt[i], 0),
                      worldToLogical(Doc, Feature.ySegmentPt[i], 1));
    if (Plume && Doc.m_showBoundaryNames) {
      const int X = worldToLogical(Doc, Feature.xSegmentPt[Points - 1], 0);
      const int Y = worldToLogical(Doc, Feature.ySegmentPt[Points - 1], 1);
      Selected Font(Hdc, MakeFont("Times New Roman", 80, 50));
      if (Drawable({X, Y}))
        Dc.TextOut(X, Y, PlumeLineLabels[Feature.kind - FeatureLeftPlume]);
    }
  }
}

void CPluvexView::drawPointMarker(afx::CDC &Dc, int X, int Y) {
  // The point first: only a drawable one leaves room for the marker's arms.
  if (!isPointEditable(*GetDocument(), m_edit, X, Y) || !Drawable({X, Y}) ||
      !Drawable({X - 40, X + 40, Y - 40, Y + 40}))
    return;
  drawCircleAndCross(Dc.GetSafeHdc(), X, Y);
}

void drawCircleAndCross(gdi::HDC Dc, int X, int Y) {
  const gdi::HGDIOBJ Old = gdi::SelectObject(Dc, gdi::GetStockObject(gdi::NULL_BRUSH));
  gdi::Ellipse(Dc, X - 20, Y + 20, X + 20, Y - 20);
  gdi::SelectObject(Dc, Old);
  gdi::MoveToEx(Dc, X - 40, Y, nullptr);
  gdi::LineTo(Dc, X + 40, Y);
  gdi::MoveToEx(Dc, X, Y - 40, nullptr);
  gdi::LineTo(Dc, X, Y + 40);
}

void CPluvexView::drawOverlay(afx::CDC &Dc) {
  const CPluvexDoc &Doc = *GetDocument();
  if (Doc.m_noDxfOverlay || !Doc.m_showDxfOverlay)
    return;
  const gdi::HDC Hdc = Dc.GetSafeHdc();
  Selected Pen(Hdc, gdi::CreatePen(gdi::PS_SOLID, m_lineWidth, Doc.m_colorOverlay));
  Selected Brush(Hdc, gdi::CreateSolidBrush(Doc.m_colorBackground));
  const DxfLineTable &Lines = Doc.m_pDxfLines;
  for (size_t i = 0;
       i < Lines.x1.size() && i < Lines.y1.size() && i < Lines.x2.size() && i < Lines.y2.size();
       ++i) {
    // The line cut in world units to the part drawing can reach, then in
    // logical units. Zoomed, the overlay is cut at the visible grid;
    // otherwise it is drawn whole, as far as drawing reaches.
    const auto Logical =
        worldSegmentToLogical(Doc, Lines.x1[i], Lines.y1[i], Lines.x2[i], Lines.y2[i]);
    if (!Logical)
      continue;
    const auto [X1, Y1, X2, Y2] = *Logical;
    if (m_zoomActive)
      drawClippedSegment(Dc, X1, Y1, X2, Y2);
    else
      drawLogicalSegment(Hdc, cutSegmentForDrawing(X1, Y1, X2, Y2));
  }
  const DxfCircleTable &Circles = Doc.m_pDxfCircles;
  for (size_t i = 0; i < Circles.x.size() && i < Circles.y.size() && i < Circles.radius.size();
       ++i) {
    const double L = worldToLogicalUnrounded(Doc, Circles.x[i] - Circles.radius[i], 0);
    const double R = worldToLogicalUnrounded(Doc, Circles.x[i] + Circles.radius[i], 0);
    const double T = worldToLogicalUnrounded(Doc, Circles.y[i] + Circles.radius[i], 1);
    const double B = worldToLogicalUnrounded(Doc, Circles.y[i] - Circles.radius[i], 1);
    if (Drawable({L, R, T, B}))
      gdi::Ellipse(Hdc, static_cast<int>(L), static_cast<int>(T), static_cast<int>(R),
                   static_cast<int>(B));
  }
  if (Doc.m_showDxfArcs)
    drawOverlayArcs(Dc);
  if (!Doc.m_showDxfText)
    return;
  gdi::SetBkMode(Hdc, gdi::TRANSPARENT);
  const gdi::COLORREF Old = gdi::SetTextColor(Hdc, 0xFF0000);
  Selected Font(Hdc, MakeFont("Courier", 60, 10));
  const DxfTextTable &Texts = Doc.m_pDxfTexts;
  for (size_t i = 0; i < Texts.x.size() && i < Texts.y.size() && i < Texts.text.size(); ++i) {
    const double X = worldToLogicalUnrounded(Doc, Texts.x[i], 0);
    const double Y = worldToLogicalUnrounded(Doc, Texts.y[i], 1);
    if (Drawable({X, Y}))
      Dc.TextOut(static_cast<int>(X), static_cast<int>(Y), Texts.text[i]);
  }
  gdi::SetTextColor(Hdc, Old);
}

void CPluvexView::drawOverlayArcs(afx::CDC &Dc) {
  const CPluvexDoc &Doc = *GetDocument();
  const DxfArcTable &Arcs = Doc.m_pDxfArcs;
  const double Radian = 0.017453292520882225;
  const size_t Count = std::min({Arcs.x.size(), Arcs.y.size(), Arcs.radius.size(),
                                 Arcs.startAngle.size(), Arcs.endAngle.size()});
  for (size_t i = 0; i < Count; ++i) {
    // The centre and the start point on the circle, within drawing before
    // they become integers; the radius in logical units from them.
    const double A0 = Arcs.startAngle[i] * Radian;
    const double Centre[2] = {worldToLogicalUnrounded(Doc, Arcs.x[i], 0),
                              worldToLogicalUnrounded(Doc, Arcs.y[i], 1)};
    const double Start[2] = {
        worldToLogicalUnrounded(Doc, Arcs.x[i] + Arcs.radius[i] * std::cos(A0), 0),
        worldToLogicalUnrounded(Doc, Arcs.y[i] + Arcs.radius[i] * std::sin(A0), 1)};
    if (!Drawable({Centre[0], Centre[1], Start[0], Start[1]}))
      continue;
    const int Cx = static_cast<int>(Centre[0]), Cy = static_cast<int>(Centre[1]);
    const int Sx = static_cast<int>(Start[0]), Sy = static_cast<int>(Start[1]);
    const int R = static_cast<int>(std::hypot(double(Sx - Cx), double(Sy - Cy)));
    if (!Drawable({Cx - R, Cx + R, Cy - R, Cy + R}))
      continue;
    drawArc(Dc.GetSafeHdc(), Cx, Cy, R, Arcs.startAngle[i], Arcs.endAngle[i]);
  }
}

void drawLogicalSegment(gdi::HDC Dc, const std::optional<LogicalSegment> &Segment) {
  if (!Segment)
    return;
  gdi::MoveToEx(Dc, Segment->x1, Segment->y1, nullptr);
  gdi::LineTo(Dc, Segment->x2, Segment->y2);
}

void drawArc(gdi::HDC Dc, int Cx, int Cy, int Radius, double StartDegrees, double EndDegrees) {
  // Angles are taken within a turn, so that no size of theirs makes the
  // sweep or the step count undefined; an angle that is no number draws
  // nothing.
  StartDegrees = std::fmod(StartDegrees, 360.0);
  EndDegrees = std::fmod(EndDegrees, 360.0);
  if (!std::isfinite(StartDegrees) || !std::isfinite(EndDegrees))
    return;
  // Counter-clockwise (y up) from the start angle to the end angle, as the
  // drawing's arcs run; a full turn when both meet.
  double Sweep = std::fmod(EndDegrees - StartDegrees, 360.0);
  if (Sweep <= 0)
    Sweep += 360.0;
  // Steps of at most 5 degrees and 8 logical units keep the polyline round.
  const double Length = Radius * Sweep * 0.017453292519943295;
  const int Steps = std::clamp(static_cast<int>(std::max(Sweep / 5.0, Length / 8.0)) + 1, 2, 720);
  for (int k = 0; k <= Steps; ++k) {
    const double A = (StartDegrees + Sweep * k / Steps) * 0.017453292519943295;
    const int X = Cx + static_cast<int>(std::lround(Radius * std::cos(A)));
    const int Y = Cy + static_cast<int>(std::lround(Radius * std::sin(A)));
    if (k == 0)
      gdi::MoveToEx(Dc, X, Y, nullptr);
    else
      gdi::LineTo(Dc, X, Y);
  }
}

void CPluvexView::drawPrompt(afx::CDC &Dc) {
  const CPluvexDoc &Doc = *GetDocument();
  // The prompt's place on the map lies outside the logical square, where
  // the window rarely shows it: the status bar's message pane shows it too.
  if (CMainFrame *Frame = frame())
    Frame->m_wndStatusBar.SetPaneText(0, Doc.m_editPrompt);
  if (Doc.m_editPrompt.empty())
    return;
  Selected Font(Dc.GetSafeHdc(), MakeFont("Times New Roman", 80, 50));
  Dc.TextOut(-4200, 2500, Doc.m_editPrompt);
}

void CPluvexView::OnDraw(afx::CDC *pDC) {
  CPluvexDoc *Doc = GetDocument();
  // Also when there is no map to draw.
  removeScrollBarsWithoutZoom();
  if (!Doc || !gridExists())
    return;
  // A project just read has its region's cells listed again.
  refreshNoFlowRegionCells(*Doc);
  const int Saved = gdi::SaveDC(pDC->GetSafeHdc());
  drawAxisLines(*pDC);
  // The grid shows over the filled cells of rivers and lakes.
  {
    const GridClip OnGrid(*pDC, Doc->m_visibleGridRect);
    drawFeatureCellLayer(*pDC);
  }
  drawGridLines(*pDC);
  drawMapTitle(*pDC);
  drawAxisLabels(*pDC);
  {
    const GridClip OnGrid(*pDC, Doc->m_visibleGridRect);
    drawFeatures(*pDC);
    drawPlumeExtentBoxes(*pDC);
    drawSiteMarks(*pDC);
  }
  drawPrompt(*pDC);
  drawOverlay(*pDC);
  drawMonitorPointsAndFeedback(*pDC);
  gdi::RestoreDC(pDC->GetSafeHdc(), Saved);
  if (Doc->m_editMode == 8)
    refreshPlumePalette();
}

// ---- Commands -----------------------------------------------------------------

void CPluvexView::onAnalyzeFlow() {
  CPluvexDoc *Doc = GetDocument();
  CMainFrame *Frame = frame();
  if (!Doc || !Frame)
    return;
  Frame->closeAllEditPalettes();
  Frame->showCoordinatesPalette();
  Invalidate();
  const FlowInputEditors Editors = m_editors.editAquifer ? m_editors : Frame->flowInputEditors();
  if (!prepareFlowAnalysis(*Doc, Editors, m_analyzeSteps))
    return;
  Frame->openAnalysisDialog(1);
}

int CPluvexView::isFlowResultFileCurrent() const {
  const CPluvexDoc *Doc = GetDocument();
  return Doc ? isHeadPltCurrent(*Doc) : 0;
}

int CPluvexView::confirmStaleFlowResults() const {
  const CPluvexDoc *Doc = GetDocument();
  if (!Doc || isHeadPltCurrent(*Doc) != 1 || Doc->m_needRepaint)
    return 0;
  return askToSkipStaleResults("Start analysis");
}

void CPluvexView::startZoomTool(int EditMode) {
  if (!GetDocument())
    return;
  m_zoomActive = 1;
  m_edit.subMode = EditMode;
}

void CPluvexView::runResolvePlumes() {
  CResolvePlumeDlg Dialog;
  Dialog.m_pDoc = GetDocument();
  Dialog.DoModal();
}

void CPluvexView::onAnalyzeTransport() {
  CPluvexDoc *Doc = GetDocument();
  CMainFrame *Frame = frame();
  if (!Doc || !Frame)
    return;
  Frame->closeAllEditPalettes();
  Frame->showCoordinatesPalette();
  removeIncompleteFeatures(*Doc);
  while (hasUnresolvedDuplicatePlumes(*Doc)) {
    CResolvePlumeDlg Dialog;
    Dialog.m_pDoc = Doc;
    if (Dialog.DoModal() != afx::IDOK)
      return;
  }
  Invalidate();
  Frame->openAnalysisDialog(3);
}

void CPluvexView::onPlotFlowResults() {
  CPluvexDoc *Doc = GetDocument();
  // Only the heads of this project's own run are plotted (its menu item
  // and the Analyse dialog's button offer nothing else); heads removed
  // since the run are named.
  if (!Doc || !plotFilesFound({flowPlotDataPath()}) || isHeadPltCurrent(*Doc) != 1 ||
      confirmStaleFlowResults())
    return;
  CFlowResultsDlg Dialog;
  Dialog.m_pDoc = Doc;
  Dialog.DoModal();
}

void CPluvexView::onPlotResultsButton() {
  CPluvexDoc *Doc = GetDocument();
  if (Doc && Doc->m_analysisKind == 2) {
    plotPlume(2);
    return;
  }
  onPlotFlowResults();
}

void CPluvexView::plotPlume(int Kind) {
  if (CPluvexDoc *Doc = GetDocument())
    plotGaussianPlume(*Doc, Kind, Doc->m_currentSpecies);
}

void CPluvexView::onZoomOutPartially() {
  CPluvexDoc *Doc = GetDocument();
  if (!Doc)
    return;
  updateSiteMapMapping(*Doc, 10, 0, m_zoomMarks);
  bool Full = true;
  for (int Value = 0; Value < 4; ++Value)
    Full = Full && Doc->m_viewExtent[Value][2] == Doc->m_viewExtent[Value][0];
  if (Full)
    m_zoomActive = 0;
  updateScrollBars();
  if (Doc->m_editMode == 9)
    m_edit.subMode = ModeConstantCells;
  Invalidate();
}

void CPluvexView::onResetZoom() {
  CPluvexDoc *Doc = GetDocument();
  if (!Doc)
    return;
  m_zoomActive = 0;
  copyZoomLevel(*Doc, 0, 2);
  copyZoomLevel(*Doc, 0, 1);
  updateSiteMapMapping(*Doc, 100, 0, m_zoomMarks);
  m_edit.zoomApplied = 0;
  m_edit.subMode = Doc->m_editMode == 9 ? ModeConstantCells : ModeZoomReset;
  updateScrollBars();
  Invalidate();
}

void CPluvexView::onBackgroundConcentration() {
  CPluvexDoc *Doc = GetDocument();
  if (!Doc)
    return;
  if (CMainFrame *Frame = frame())
    Frame->closeAllEditPalettes();
  CBackgroundConcDlg Dialog;
  Dialog.m_pDoc = Doc;
  Dialog.m_option = Doc->m_transportOption;
  if (Dialog.DoModal() != afx::IDOK)
    return; // nothing entered: the option's background stays as it was
  finishValueEdit(*Doc, InputFeedsTransport);
  Doc->m_backgroundGiven[std::clamp(Doc->m_transportOption, 1, 5) - 1] = 1;
}

void CPluvexView::onCopyMapToClipboard() {
  win::RECT Client;
  GetClientRect(&Client);
  const gdi::HDC Screen = win::GetDC(m_hWnd);
  const gdi::HDC Memory = gdi::CreateCompatibleDC(Screen);
  const gdi::HBITMAP Bitmap = gdi::CreateCompatibleBitmap(Screen, Client.right, Client.bottom);
  const gdi::HGDIOBJ Old = gdi::SelectObject(Memory, Bitmap);
  gdi::BitBlt(Memory, 0, 0, Client.right, Client.bottom, Screen, 0, 0, gdi::SRCCOPY);
  gdi::SelectObject(Memory, Old);
  gdi::DeleteDC(Memory);
  win::ReleaseDC(m_hWnd, Screen);
  if (!win::OpenClipboard(m_hWnd)) {
    gdi::DeleteObject(Bitmap);
    return;
  }
  // The clipboard takes the bitmap over: it holds the handle from now on.
  win::EmptyClipboard();
  const uint32_t Handle = Bitmap.Id;
  win::SetClipboardData(win::CF_BITMAP, &Handle, sizeof Handle);
  win::CloseClipboard();
}
