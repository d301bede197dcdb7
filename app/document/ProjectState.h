// The data of a site project: everything CPluvexDoc holds, as plain members
// that the view, the dialogs and the analyses read and write directly. The
// document class (PluvexDoc.h) adds the framework side; keeping the data in
// its own copyable base lets the project-file reader fill a fresh copy and
// swap it in only when the whole file was read.
#pragma once

#include "app/document/SiteRecords.h"
#include "app/document/TransportOptions.h"

#include <cstdint>
#include <list>
#include <string>
#include <vector>

class CMainFrame;
class CPluvexView;

// The extension of project files, and their pattern in the file dialogs,
// which is also the file name of a project that has no file yet.
inline constexpr const char *ProjectFileExtension = "pvx";
inline constexpr const char *ProjectFilePattern = "*.pvx";

// Indices of the [5] and [5][6] tables are option - 1 and species - 1.
// A copy holds its own lists, but the pointers into the lists
// (m_pCurrentFeature, m_plumeLines ...) still point into the original's:
// deleteProjectContents clears them. Moving keeps them valid.
struct ProjectState {
  // ---- Title and title font
  int32_t m_titlePointSize = 44; // tenths of a point
  int32_t m_titleFontHeight = 5;
  int32_t m_titleFontWeight = 100;
  uint8_t m_titleItalic = 0;
  uint8_t m_titleUnderline = 0;
  uint8_t m_titleStrikeOut = 0;
  std::string m_titleFontFace = "Times New Roman";
  COLORREF m_titleColor = 0xFF0000;
  std::string m_gridTitle = "Grid Title";

  // ---- View state: [value][zoom slot]; slot 2 is the current one.
  double m_viewExtent[4][3] = {};    // x min, x max, y min, y max
  double m_viewTransform[4][3] = {}; // scale x, offset x, scale y, offset y
  double m_tickStepX = 0;
  int32_t m_tickCountX = 0;
  double m_tickStepY = 0;
  int32_t m_tickCountY = 0;

  // ---- Grid definition
  int32_t m_nGridRows = 50;
  int32_t m_nGridCols = 50;
  double m_gridStartX = 0;
  double m_gridStopX = 2100;
  double m_gridStartY = 0;
  double m_gridStopY = 2100;
  double m_reservedA = 0.0;
  double m_reservedB = 1.0;
  // End points of each row and column line, logical and world. All eight
  // arrays of a direction have one entry per grid line.
  std::vector<int32_t> m_rowLineLX1, m_rowLineLY1, m_rowLineLX2, m_rowLineLY2;
  std::vector<int32_t> m_colLineLX1, m_colLineLY1, m_colLineLX2, m_colLineLY2;
  std::vector<double> m_rowLineX1, m_rowLineY1, m_rowLineX2, m_rowLineY2;
  std::vector<double> m_colLineX1, m_colLineY1, m_colLineX2, m_colLineY2;

  // ---- Aquifer and flow parameters (internal units)
  double m_hydraulicConductivity = 100.0;
  double m_effectivePorosity = 0.3;
  double m_recharge = 0.004106783019967692;
  // Unit indices.
  int32_t m_lengthUnit = 0;
  int32_t m_conductivityUnit = 2;
  int32_t m_pumpingUnit = 2;
  int32_t m_rechargeUnit = 0;
  int32_t m_timeUnit = 3;
  int32_t m_massUnit = 0;
  int32_t m_concUnit = 0;
  // Unit factors and labels (setUnitLabelsAndFactors).
  double m_lengthFactor = 1.0;
  double m_conductivityFactor = 1.0;
  double m_pumpingFactor = 1.0;
  double m_rechargeFactor = 1.0;
  double m_timeFactor = 1.0;
  double m_rateFactor = 1.0;
  double m_massFactor = 1.0;
  double m_concFactor = 1.0;
  double m_dispersionFactor = 1.0;
  std::string m_lengthLabel, m_conductivityLabel, m_pumpingLabel, m_rechargeLabel, m_timeLabel,
      m_rateLabel, m_massLabel, m_concLabel, m_soilConcLabel, m_dispersionLabel;
  int32_t m_transportSpareA = 2;
  int32_t m_transportSpareB = 2;

  // ---- Transport parameters per option
  double m_longDispersivity[5] = {30.0, 30.0, 30.0, 30.0, 30.0};
  double m_molDiffusion[5] = {};
  double m_transDispersivity[5] = {6.0, 6.0, 6.0, 6.0, 6.0};
  double m_bulkDensity[5] = {1.8, 1.8, 1.8, 1.8, 1.8};
  double m_flowSpareA = 3.0;
  double m_sorptionMass[5] = {0.001, 0.001, 0.001, 0.001, 0.001};
  double m_sorptionFraction[5] = {};
  int32_t m_numSorptionSites[5] = {4, 4, 4, 4, 4};
  double m_sorptionMedian[5] = {0.001, 0.001, 0.001, 0.001, 0.001};
  double m_sorptionStdDev[5] = {1.0, 1.0, 1.0, 1.0, 1.0};
  int32_t m_sorptionModel[5] = {}; // 0 equilibrium, 1 two-site, 2 multi-site
  double m_kd[5] = {0.2, 0.2, 0.2, 0.2, 0.2};
  double m_kdPCE = 0.3;
  double m_kdTCE = 0.2;
  double m_kdDCE = 0.15;
  double m_kdVC = 0.1;
  double m_flowSpareB = 1.0;
  double m_saturatedThickness = 100.0;

  // ---- Application links and display
  std::string m_editPrompt;
  CMainFrame *m_pMainFrame = nullptr; // not owned
  CPluvexView *m_pView = nullptr;     // not owned
  // The project's file, the one path of the open project: none (an empty
  // path) until one is read or named by Save As; the file name is then the
  // Save As dialog's pattern. The framework's document reads and writes this
  // path too (CPluvexDoc::GetPathName, SetPathName). Only nameProjectFile
  // and forgetProjectFile change the three names, together.
  int32_t m_projectSaved = 1;
  std::string m_projectPathName;
  std::string m_projectExtension = ProjectFileExtension;
  std::string m_projectFileName = ProjectFilePattern;
  std::string m_dxfFileName;
  int32_t m_openedFromFile = 0;
  COLORREF m_colorBackground = 0xD2FFFF;
  COLORREF m_colorGrid = 150;
  COLORREF m_colorRiverLakeB = 0xFF0000;
  COLORREF m_colorRiverLakeA = 0x808000;
  COLORREF m_colorNoFlow = 0xB4B4B4;
  COLORREF m_colorOverlay = 0;
  COLORREF m_colorActiveFeature = 150; // not stored
  int32_t m_grayScale = 0;
  int32_t m_projectOpen = 0;
  int32_t m_editMode = 0; // 9: entering constant-concentration points
  int32_t m_mouseCommand = 0;
  int32_t m_editSubMode = 5;
  std::list<CWellRecord> m_wellList;
  std::list<CMonitorPoint> m_pointList;
  std::list<CSiteFeature> m_featureList;

  // ---- No-flow boundary
  int32_t m_noFlowValid = 1;
  int32_t m_noFlowLineOn = 0;
  int32_t m_noFlowPointOn = 0;
  int32_t m_noFlowDefined = 0;  // 0, 1 or 2 points of the line placed
  int32_t m_noFlowComplete = 0; // 1 once the inactive point is placed
  double m_noFlowX1 = 0, m_noFlowY1 = 0, m_noFlowX2 = 0, m_noFlowY2 = 0;
  double m_inactiveX = 0, m_inactiveY = 0;
  double m_noFlowEnds[4] = {};
  int32_t m_noFlowEndsLogical[4] = {};
  // Vertices of the region of the no-flow side while m_noFlowRegionValid.
  std::vector<LogicalPoint> m_noFlowRegion;
  int32_t m_noFlowRegionValid = 0;
  int32_t m_noFlowPolyCount = 0; // at most NoFlowPolyMax
  static constexpr int32_t NoFlowPolyMax = 6;
  double m_noFlowPolyX[NoFlowPolyMax] = {};
  double m_noFlowPolyY[NoFlowPolyMax] = {};
  LogicalPoint m_noFlowPolyPoints[NoFlowPolyMax] = {};
  double m_noFlowSlope = 0;
  double m_noFlowIntercept = 0;
  double m_noFlowAngle = 0;
  int32_t m_noFlowVertical = 0;
  std::vector<int32_t> m_noFlowLineRow, m_noFlowLineCol;
  std::vector<int32_t> m_inactiveRow, m_inactiveCol; // not stored

  // ---- Regional flow and reference head
  int32_t m_refHeadSet = 1;
  int32_t m_refHeadOn = 0;
  int32_t m_showRefHead = 1;
  int32_t m_refHeadCellValid = 0;
  double m_refHeadX = 1000.0;
  double m_refHeadY = 1000.0;
  int32_t m_refHeadCol = 0; // logical x
  int32_t m_refHeadRow = 0; // logical y
  double m_refHead = 100.0;
  double m_gradient = 0.002;
  double m_flowDirection = 0.0;
  double m_radiusOfInfluence = 1000.0;
  int32_t m_regionalFlowGiven = 0;
  // The DXF overlay's entities (owned tables, always present).
  DxfLineTable m_pDxfLines;
  DxfTextTable m_pDxfTexts;
  DxfCircleTable m_pDxfCircles;
  DxfArcTable m_pDxfArcs;
  BoundaryConcPoints m_boundaryConc[5];

  // ---- Project and analysis state
  CWellRecord *m_pCurrentWell = nullptr;
  CMonitorPoint *m_pCurrentPoint = nullptr;
  int32_t m_optionDlgState = 0;
  int32_t m_visibleGridRect[4] = {}; // left, top, right, bottom
  CSiteFeature *m_pCurrentFeature = nullptr;
  std::vector<double> m_reservedArray;
  int32_t m_noRiverDlgPrompt = 0;
  int32_t m_noLakeDlgPrompt = 0;
  int32_t m_noWellDlgPrompt = 0;
  int32_t m_noMonitorDlgPrompt = 0;
  int32_t m_noPlumeDlgPrompt = 0;
  int32_t m_riverCounter = 0;
  int32_t m_lakeCounter = 0;
  int32_t m_wellCounter = 0;
  int32_t m_pointCounter = 0;
  std::string m_reportFile = "report.txt";
  std::string m_wordProcessorExe = "C:\\PROGRAM FILES\\ACCESSORIES\\WORDPAD.EXE";
  std::string m_spreadsheetExe = "C:\\MSOFFICE\\EXCEL\\EXCEL.EXE";
  double m_headConvergence = 0.001;
  int32_t m_noDxfOverlay = 1;
  int32_t m_showDxfOverlay = 1;
  int32_t m_showDxfText = 1;
  int32_t m_showDxfArcs = 1;
  int32_t m_showBoundaryNames = 1;
  int32_t m_showColorBackground = 1;
  int32_t m_showGrid = 1;
  int32_t m_showNoFlow = 1;
  int32_t m_showWells = 1;
  int32_t m_showMonitorPoints = 1; // not stored
  int32_t m_showRivers = 1;
  int32_t m_showLakes = 1;
  int32_t m_showTitle = 1;
  int32_t m_showPlumes = 1;
  int32_t m_plumeSelection1 = 0;
  int32_t m_plumeSelection2 = 0;
  int32_t m_plumeSelection3 = 0;
  int32_t m_transportOption = 1;
  int32_t m_currentSpecies = 1;
  int32_t m_plumeDisplay[5][6];
  int32_t m_plumeActivate[5][6];
  // Plume boundary line of each kind (left, centre, right), option and
  // species; points into m_featureList.
  CSiteFeature *m_plumeLines[3][5][6] = {};
  COLORREF m_speciesColor[6] = {0, 255, 0xFF0000, 0x808080, 0xFFFF, 0xFF00};
  InflowConc m_inflowConc[5][6] = {};
  double m_backgroundConc[5][6] = {};
  int32_t m_transportSteps = 50;
  double m_transportParamB = 5.0;
  std::string m_currentParamPage;
  double m_soilDecay[5] = {0.0019, 0.0019, 0.001, 0.0005, 0.0};
  double m_groundwaterDecay[5] = {0.0019, 0.0019, 0.001, 0.0005, 0.0};
  double m_assimCapacitySoil[5] = {};
  double m_assimCapacityWater[5] = {};
  // Option 5 per electron acceptor: decay rate, half-saturation constant,
  // inhibition coefficient.
  double m_acceptorKineticsDefault[5][3];
  double m_acceptorKinetics[5][3];
  int32_t m_gaussSegments = 30;
  double m_gaussSigmaRatio = 1.0;
  int32_t m_gridSpecified = 0;
  int32_t m_transportParamsGiven = 0;
  int32_t m_aquiferGiven = 0;
  int32_t m_rechargeGiven = 0;
  int32_t m_satThicknessGiven = 0;
  int32_t m_paramsGivenPerOption[5] = {};
  int32_t m_inflowGiven[5] = {};
  int32_t m_backgroundGiven[5] = {};
  int32_t m_boundaryGiven[5] = {};
  int32_t m_optionGiven5[5] = {};
  int32_t m_resultState = 0;
  int32_t m_needRepaint = 0;
  int32_t m_needRepaint2 = 0;
  int32_t m_needRepaint3 = 0;
  // Analysis the analysis dialog was opened for: 1 flow, 2 Gaussian plume,
  // 3 and 6 transport (not stored).
  int32_t m_analysisKind = 0;
  // Modification time of HEAD.PLT as the first 24 characters of its ctime
  // text, stored when the file was written (not stored).
  std::string m_headPltTime;

  // ---- Flow results. An empty array is one that does not exist; the
  // cell arrays have columns x rows entries (index cols * (row - 1) +
  // (col - 1)), the node arrays (columns + 1) x (rows + 1).
  std::vector<int32_t> INACT;
  std::vector<double> m_pCellSatThickness;
  int32_t NWMAX = 0; // entries of the well result arrays
  int32_t NWELL = 0; // pumping wells; they come first in the well results
  int32_t NRIV = 0;
  int32_t m_nRiverEntries = 0;
  int32_t NRM = 0; // river and lake cells
  std::vector<int32_t> m_pWellElemCol, m_pWellElemRow;
  std::vector<double> RWELL;
  std::vector<double> AREA;
  std::vector<double> QW;
  std::vector<int32_t> IW, JW;
  std::vector<double> RINFIL;
  std::vector<int32_t> KINFIL;
  std::vector<int32_t> m_pCellInflowKind;
  std::vector<double> m_pNodeVX, m_pNodeVY;

  int32_t m_debugFlags[5] = {1, 0, 0, 0, 1};
  std::vector<int32_t> m_timeStepList = {0, 5, 10, 20, 30, 40, 50};
  int32_t m_useUserMacros = 0;
  int32_t m_debugFlag2 = 0;
  int32_t m_flowNegativeEntries = 0;
  int32_t m_flowRinfilCount = 0;
  int32_t m_flowKinfilCount = 0;
  int32_t m_resultWellCount = 0;
  int32_t m_resultPointCount = 0;
  int32_t m_plotMapCount = 0;
  int32_t m_fieldZoneCount = 0;
  // Per option the 24-character ctime texts of the transport result data
  // files when the run wrote them: 0 transpN.plt, 1 massN.plt, 2 wellcN.plt,
  // 3 monptcN.plt.
  std::string m_resultNames[4][5];
  // Beside each text, the file's modification time in nanoseconds and its
  // size, which tell apart two runs within one second (not stored; -1 when
  // unknown, as after loading a project).
  struct ResultFileStamp {
    int64_t mtimeNs = -1;
    int64_t size = -1;
  };
  ResultFileStamp m_resultFileStamps[4][5];
  std::string m_resultNote = " ";
  std::string m_resultNote2;
  int32_t m_bdyFileState = 0;
  // Plume sources per option and species.
  std::string m_plumeSourceName[5][6];
  double m_surferConcScale[5][6] = {};
  int32_t m_surferNX[5][6] = {};
  int32_t m_surferNY[5][6] = {};
  float m_surferXMax[5][6] = {};
  float m_surferXMin[5][6] = {};
  float m_surferYMax[5][6] = {};
  float m_surferYMin[5][6] = {};
  float m_surferValueMax[5][6] = {};
  float m_surferValueMin[5][6] = {};
  int32_t m_drawnPlumeSet[5][6] = {};
  int32_t m_surferPlumeSet[5][6] = {};
  int32_t m_plumeEditState[5][6] = {};
  int32_t m_plumeChoice[5][6] = {}; // 0 none, 1 drawn, 2 Surfer
  std::vector<double> m_surferPlumeData[5][6];

  // Fills the tables whose defaults are the same in every element.
  ProjectState();

  // A new project on this one's program settings: every member as a newly
  // started program has it, but for the settings the program keeps from
  // one project to the next (the dialogs of File New start from them, and
  // they go back to the profile at exit): the unit choices with their
  // labels and factors, the grid's size and extents, the report file, the
  // word processor and the spreadsheet; and the links to the frame and the
  // view. Nothing else of this project (its data, results, counters,
  // colours, Surfer plumes, view state) is in it.
  ProjectState newProject() const;
  // Empties the project: it becomes newProject(). The emptied project has
  // no file. Every road that empties or reads a project goes through here
  // (a read starts from newProject()).
  void deleteProjectContents();
  // Forgets the project's file, as a project that was never saved has none:
  // Save then asks for a name.
  void forgetProjectFile();
  // Names the project's file: the path, its extension and its file name.
  // FALSE (the file name unchanged) when the path has no folder part.
  bool nameProjectFile(const std::string &Path);
  // Forgets which result files on disk belong to the project: HEAD.PLT's
  // stamp, the transport results' stamps and their currency flag. Results
  // are offered only to the project whose run wrote them.
  void forgetResultStamps();
  // Frees the flow results and resets the analysis and editing state that
  // goes with them.
  void freeAnalysisArrays();
  // Clears the given flags of the inputs and the reference-head state.
  void resetAnalysisState();
  // Frees the Gaussian-plume results of every centre plume line.
  void freeCenterPlumeResults();
  // Drops the results computed from an input that changed (Uses: the
  // InputUse bits of that input). A flow input's change leaves the flow
  // results neither current nor in need of saving, and the transport
  // results with them; a plume input's the Gaussian plume of the option's
  // species (every plume when Option or Species is 0) and the transport
  // results; a transport input's the transport results. TRUE when the flow
  // results were current before (the map then shows them no longer).
  bool dropResultsOf(unsigned Uses, int Option = 0, int Species = 0);
  // Forgets the DXF overlay file and empties its entity tables.
  void clearDxfOverlay();

  // Columns and rows of the grid as its line arrays give them (-1 without
  // lines).
  int32_t gridColumnsFromLines() const { return static_cast<int32_t>(m_colLineLX1.size()) - 1; }
  int32_t gridRowsFromLines() const { return static_cast<int32_t>(m_rowLineLY1.size()) - 1; }
};

// The range of a grid extent (the start and stop of each direction): the
// numbers the grid dialog's single-precision fields hold, the stop beyond
// the start. The dialog, the project file's reader and its writer share it.
inline constexpr double GridExtentLimit = 3.4028234663852886e38; // FLT_MAX
inline bool isGridExtent(double Start, double Stop) {
  return Start >= -GridExtentLimit && Stop <= GridExtentLimit && Start < Stop;
}

// What an input of the project feeds; an input may feed several.
enum InputUse : unsigned {
  InputFeedsFlow = 1,      // the flow analysis (and so everything after it)
  InputFeedsPlume = 2,     // the Gaussian plume of its option and species
  InputFeedsTransport = 4, // the transport analysis
  InputFeedsNothing = 0,   // shown only (names, colours, title)
};

// Sets every unit label and factor from the seven unit indices, and rescales
// the concentrations typed into the constant-concentration palette when the
// view is in that mode.
void setUnitLabelsAndFactors(ProjectState &Doc);

// Replaces each unit index outside its range by its category's default.
void clampUnitIndices(ProjectState &Doc);

// The defaults that depend on the length unit (conductivity, reference
// head and its place, radius of influence): 100 ft and 1000 ft, or their
// metric values.
void applyLengthDefaults(ProjectState &Doc);
