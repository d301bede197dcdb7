// CPluvexDoc: construction from the profile, the project file through the
// framework's Serialize, and the steps that follow reading a project.
#include "app/document/PluvexDoc.h"

#include "app/document/ProjectFile.h"
#include "app/document/ShellServices.h"
#include "app/document/SiteCells.h"

#include "platform/afx/MessageBox.h"
#include "platform/afx/RecentFileList.h"
#include "platform/os/Os.h"
#include "platform/profile/Profile.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr const char *Settings = "SETTINGS";
constexpr const char *NoGridOnRead = "Incomplete data file:\r\n\r\nNo grid specified.";
constexpr const char *NoGridOnWrite = "INSUFFICIENT DATA:\r\n\r\nYou cannot save your data to a "
                                      "file unless you have specified at least the grid.";

// A grid extent value from the profile's text, or Default when the text does
// not begin with a number.
double ProfileExtent(const char *Key, const char *DefaultText, double Default) {
  const std::string Text = profile::GetProfileString(Settings, Key, DefaultText);
  double Value = 0;
  return std::sscanf(Text.c_str(), "%lf", &Value) == 1 ? Value : Default;
}

// TRUE when the file exists and holds no byte.
bool IsEmptyFile(const std::string &PathName) {
  FILE *File = os::OpenFile(PathName, "rb");
  if (!File)
    return false;
  const bool Empty = std::fseek(File, 0, SEEK_END) == 0 && std::ftell(File) == 0;
  std::fclose(File);
  return Empty;
}

// The cells the project's items keep in the file, by the results that
// depend on them: the flow's (the wells' cells, the rivers' and lakes'
// cells), the transport's (the monitor points' and the
// constant-concentration points' cells), and the rest a river or lake keeps
// with its cells (the cells of its points, its cell box, the stage and
// conductance of each cell), which feed no result as they stand.
struct StoredCells {
  std::vector<std::vector<double>> flow, transport, rest;
  bool operator==(const StoredCells &) const = default;
};

template <class Value>
std::vector<double> Values(const std::vector<Value> &List) {
  return std::vector<double>(List.begin(), List.end());
}

StoredCells CellsKept(const ProjectState &Doc) {
  StoredCells Kept;
  for (const CWellRecord &Well : Doc.m_wellList)
    Kept.flow.push_back({double(Well.row), double(Well.col)});
  for (const CSiteFeature &F : Doc.m_featureList) {
    if (F.kind != FeatureRiver && F.kind != FeatureLake)
      continue;
    for (const std::vector<int32_t> *List :
         {&F.rowPerimeter, &F.colPerimeter, &F.flagPerimeter, &F.rowInterior, &F.colInterior})
      Kept.flow.push_back(Values(*List));
    for (const std::vector<int32_t> *List : {&F.rowSegmentPt, &F.colSegmentPt, &F.startSegmentPt})
      Kept.rest.push_back(Values(*List));
    Kept.rest.push_back(
        {double(F.rowFirst), double(F.rowLast), double(F.colFirst), double(F.colLast)});
    Kept.rest.push_back(F.cellStage);
    Kept.rest.push_back(F.cellConductance);
  }
  for (const CMonitorPoint &Point : Doc.m_pointList)
    Kept.transport.push_back({double(Point.row), double(Point.col)});
  for (const BoundaryConcPoints &Points : Doc.m_boundaryConc) {
    Kept.transport.push_back(Values(Points.row));
    Kept.transport.push_back(Values(Points.col));
  }
  return Kept;
}

} // namespace

CPluvexDoc::CPluvexDoc() {
  m_lengthUnit = profile::GetProfileInt(Settings, "grid length index", 0);
  m_nGridCols = profile::GetProfileInt(Settings, "grid cols", 50);
  m_nGridRows = profile::GetProfileInt(Settings, "grid rows", 50);
  const bool Metres = m_lengthUnit == 1;
  const char *StopText = Metres ? "700." : "2100.";
  const double Stop = Metres ? 700.0 : 2100.0;
  m_gridStartX = ProfileExtent("grid start x", "0.", 0.0);
  m_gridStopX = ProfileExtent("grid stop x", StopText, Stop);
  m_gridStartY = ProfileExtent("grid start y", "0.", 0.0);
  m_gridStopY = ProfileExtent("grid stop y", StopText, Stop);

  m_conductivityUnit = profile::GetProfileInt(Settings, "conductivity index", 2);
  m_pumpingUnit = profile::GetProfileInt(Settings, "pumping index", 2);
  m_rechargeUnit = profile::GetProfileInt(Settings, "recharge index", 0);
  m_timeUnit = profile::GetProfileInt(Settings, "time index", 3);
  m_massUnit = profile::GetProfileInt(Settings, "mass index", 0);
  m_concUnit = profile::GetProfileInt(Settings, "ugl index", 0);
  clampUnitIndices(*this);

  m_reportFile = profile::GetProfileString(Settings, "report file", m_reportFile);
  m_wordProcessorExe =
      profile::GetProfileString(Settings, "word processor exe", m_wordProcessorExe);
  m_spreadsheetExe = profile::GetProfileString(Settings, "spreadsheet exe", m_spreadsheetExe);
  setUnitLabelsAndFactors(*this);

  applyLengthDefaults(*this);
  freeAnalysisArrays();
}

CPluvexDoc::~CPluvexDoc() = default;

bool CPluvexDoc::OnNewDocument() {
  return afx::CDocument::OnNewDocument();
}

void CPluvexDoc::Serialize(archive::Archive &ar) {
  if (ar.IsStoring()) {
    if (!m_gridSpecified) {
      afx::AfxMessageBox(NoGridOnWrite);
      throw ProjectFileError("a project without a grid is not stored");
    }
    // The file keeps each item's cell beside its position: the cell that
    // holds the position.
    storeSiteItemCells(*this);
    writeProjectFile(ar, *this);
    return;
  }

  // A bad or short file throws here, before anything of the open project
  // has changed. The project read starts as a new one: what the file does
  // not hold is a new project's, not the open project's.
  ProjectState Fresh = newProject();
  int32_t Version = 0;
  try {
    Version = readProjectFile(ar, Fresh);
  } catch (const ProjectFileError &Refusal) {
    // The user learns what the file holds that cannot be taken; the
    // framework then says the open failed.
    afx::AfxMessageBox(std::string("The project cannot be opened: ") + Refusal.what() + ".",
                       afx::MB_OK | afx::MB_ICONEXCLAMATION);
    throw;
  }
  static_cast<ProjectState &>(*this) = std::move(Fresh);
  m_versionRead = Version;
  m_cellsChangedOnRead = false;
  // Nothing the view was doing on the project before goes on.
  clearViewEditState(m_pView);
  if (!m_gridSpecified) {
    // The project read is empty and has no file (emptiedCopy): the window
    // no longer names the project that was open.
    setMainFrameText(m_pMainFrame, MainWindowTitle);
    afx::AfxMessageBox(NoGridOnRead);
    return;
  }
  finishLoad(ar.GetFilePath());
}

namespace {

std::string AbsolutePath(const std::string &Path) {
  if (Path.empty() || os::IsAbsoluteName(Path))
    return Path;
  const auto Here = os::CurrentDirectory();
  return Here ? *Here + "/" + Path : Path;
}

} // namespace

void CPluvexDoc::finishLoad(const std::string &FilePath) {
  if (!nameProjectFile(AbsolutePath(FilePath)))
    afx::AfxMessageBox("Failure in processing file name in serialize:  No '\\' in full file name");

  refreshAfterLoad(m_projectFileName);
  const StoredCells Read = CellsKept(*this);
  // A cell stored in the file is not trusted: each item takes the cell of
  // its position on the grid read.
  storeSiteItemCells(*this);
  checkDxfOverlayOnLoad();
  // So are the cells of a river or lake whose points lie in other cells,
  // or whose points' trace crosses other cells than it keeps: it takes the
  // trace on the grid read (a cell switched off stays off), as every plume
  // line does (the file keeps no cells of its points).
  for (CSiteFeature &Feature : m_featureList)
    if (Feature.kind == FeatureRiver || Feature.kind == FeatureLake)
      takeTraceWhenOther(Feature);
    else if (featureCellsStale(*this, Feature))
      computeFeatureCells(m_pView, *this, Feature);
  // Results computed on other cells than the inputs now hold are stale, as
  // after any edit of those inputs; and the project is no longer what its
  // file holds.
  const StoredCells Now = CellsKept(*this);
  if (Now.flow != Read.flow)
    dropResultsOf(InputFeedsFlow);
  else if (Now.transport != Read.transport)
    dropResultsOf(InputFeedsTransport);
  m_cellsChangedOnRead = !(Now == Read);
  if (m_versionRead < 141) {
    freeCenterPlumeResults();
    resetAnalysisState();
  }
  setUnitLabelsAndFactors(*this);
}

void CPluvexDoc::takeTraceWhenOther(CSiteFeature &Feature) {
  CSiteFeature Traced = Feature;
  computeFeatureCells(m_pView, *this, Traced);
  if (!featureCellsStale(*this, Feature) && Traced.rowPerimeter == Feature.rowPerimeter &&
      Traced.colPerimeter == Feature.colPerimeter && Traced.rowInterior == Feature.rowInterior &&
      Traced.colInterior == Feature.colInterior)
    return;
  // The n-th time a cell comes in the trace is switched off when its n-th
  // time in the cells kept was.
  const size_t Kept = std::min(
      {Feature.rowPerimeter.size(), Feature.colPerimeter.size(), Feature.flagPerimeter.size()});
  const size_t Cells = std::min(
      {Traced.rowPerimeter.size(), Traced.colPerimeter.size(), Traced.flagPerimeter.size()});
  for (size_t i = 0; i < Cells; ++i) {
    const int32_t Row = Traced.rowPerimeter[i], Col = Traced.colPerimeter[i];
    size_t Time = 0;
    for (size_t k = 0; k < i; ++k)
      Time += Traced.rowPerimeter[k] == Row && Traced.colPerimeter[k] == Col;
    for (size_t k = 0; k < Kept; ++k)
      if (Feature.rowPerimeter[k] == Row && Feature.colPerimeter[k] == Col && Time-- == 0) {
        if (Feature.flagPerimeter[k] == -1)
          Traced.flagPerimeter[i] = -1;
        break;
      }
  }
  Feature = std::move(Traced);
}

bool CPluvexDoc::OnOpenDocument(const std::string &PathName) {
  const bool WasModified = IsModified();
  // The framework reads an empty file as an empty document; for a project
  // it is a file cut short.
  if (IsEmptyFile(PathName)) {
    ReportOpenFailure();
    return false;
  }
  // The reader names the project's file (Serialize): the framework's open
  // would name it after the file even when it held no grid.
  if (ReadDocument(PathName)) {
    // The framework takes a project read as unchanged.
    if (m_cellsChangedOnRead)
      SetModifiedFlag(true);
    return true;
  }
  SetModifiedFlag(WasModified);
  return false;
}

void CPluvexDoc::SetPathName(const std::string &PathName, bool AddToMRU) {
  if (PathName.empty()) {
    forgetProjectFile();
    return;
  }
  nameProjectFile(AbsolutePath(PathName));
  if (AddToMRU)
    afx::AddToRecentFileList(m_projectPathName);
}

bool CPluvexDoc::SaveModified() {
  if (!IsModified())
    return true;
  switch (afx::AfxMessageBox("Save changes to " + m_projectFileName + "?", afx::MB_YESNOCANCEL)) {
  case afx::IDCANCEL:
    return false;
  case afx::IDYES:
    return saveProject();
  default:
    return true;
  }
}

bool CPluvexDoc::OnSaveDocument(const std::string &PathName) {
  if (!m_gridSpecified) {
    afx::AfxMessageBox(NoGridOnWrite);
    return false;
  }
  // A value the reader would refuse is never written: the save fails
  // with its name, and the file on disk stays as it was.
  if (const std::string Refusal = projectWriteRefusal(*this); !Refusal.empty()) {
    afx::AfxMessageBox(Refusal, afx::MB_OK | afx::MB_ICONEXCLAMATION);
    return false;
  }
  return afx::CDocument::OnSaveDocument(PathName);
}

void CPluvexDoc::refreshAfterLoad(const std::string &FileName) {
  m_tickCountX = m_nGridCols;
  m_tickCountY = m_nGridRows;
  fitSiteMapToViewExtent();
  updateViewMapping(m_pView, 7, *this, 100.0, 0);
  SetTitle("Plumora - " + FileName);
  // The main window shows the project now open, whatever it showed before.
  setMainFrameText(m_pMainFrame, GetTitle());
  invalidateView(m_pView);
  afx::AddToRecentFileList(m_projectPathName);
}

void CPluvexDoc::fitSiteMapToViewExtent() {
  double(&Extent)[4][3] = m_viewExtent;
  double(&Map)[4][3] = m_viewTransform;
  for (int Slot : {0, 2})
    computeWorldToLogicalScale(*this, Extent[0][0], Extent[1][0], Extent[2][0], Extent[3][0],
                               Map[0][Slot], Map[1][Slot], Map[2][Slot], Map[3][Slot]);
  computeVisibleGridRect(*this, m_visibleGridRect, Extent[0][0], Extent[1][0], Extent[2][0],
                         Extent[3][0]);
  copyZoomLevel(*this, 0, 1);
  copyZoomLevel(*this, 0, 2);
  // A project file holds no logical positions of the grid lines (they are
  // read as 0); lay them out here, since without a view nothing else would.
  layoutGridLines(*this);
}

void CPluvexDoc::checkDxfOverlayOnLoad() {
  if (m_dxfFileName.empty())
    return;
  if (FILE *Overlay = os::OpenFile(m_dxfFileName, "rb")) {
    std::fclose(Overlay);
    m_noDxfOverlay = 0;
    loadDxfOverlay(m_pMainFrame, *this, "dxf", m_dxfFileName, 2);
    return;
  }
  const std::string Question = "File includes reference to missing overlay file\r\n   " +
                               m_dxfFileName +
                               "  \r\n\r\nSelect Yes to read in a new overlay file\r\nSelect No "
                               "to NOT use an overlay file";
  if (afx::AfxMessageBox(Question, afx::MB_YESNO) == afx::IDYES) {
    m_noDxfOverlay = 0;
    addDxfOverlay(m_pMainFrame, *this, 2);
    return;
  }
  m_noDxfOverlay = 1;
}
