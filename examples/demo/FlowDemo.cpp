// The demo of the site program's roads on the example project: the project
// file opened through the document, the analysis dialog run under the
// headless display (Start pressed, the log printed), the flow result files,
// HEAD.PLT and BDY.DAT written into a work folder, the four flow plot macros
// written, and the engine host started on them (headless); then the drawn
// plume generated
// and plotted, and the transport analysis of option 1 run from it with its
// result files and macros. Run by `make demo` (tools/demo).
//
//   flow_demo <example folder> <work folder>
//   flow_demo --make-project <file>   (writes the example project file)
#include "app/analysis/BoundaryGeometry.h"
#include "app/analysis/FlowDialog.h"
#include "app/analysis/FlowPlotMacros.h"
#include "app/analysis/FlowResultsDlg.h"
#include "app/analysis/GaussPlotMacro.h"
#include "app/analysis/PlotLauncher.h"
#include "app/analysis/ResultMenus.h"
#include "app/analysis/TransportDialog.h"
#include "app/document/PluvexDoc.h"
#include "app/document/ShellServices.h"
#include "app/document/Units.h"
#include "app/document/dialogs/PluvexResources.h"
#include "platform/afx/MessageBox.h"
#include "platform/os/Os.h"
#include "platform/win/Win.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char *ProjectName = "site1.pvx";

// Grid lines 0..Count at Step apart.
std::vector<double> GridLines(int Count, double Step) {
  std::vector<double> Lines;
  for (int Line = 0; Line <= Count; ++Line)
    Lines.push_back(Step * Line);
  return Lines;
}

// The drawn plume of one option's species upstream of the extraction well:
// its centre line runs with the flow from a source area near the injection
// well, the two boundary lines about 150 ft to either side, the centre
// line's concentrations (internal units) falling from Peak at its source.
void AddExamplePlume(CPluvexDoc &Doc, int Option, int Species, double Peak) {
  struct Line {
    int Kind;
    const char *Name;
    std::vector<double> X, Y;
  };
  const Line Lines[] = {
      {FeatureLeftPlume, "Plume left", {350, 550, 750, 950}, {1130, 1160, 1180, 1200}},
      {FeatureRightPlume, "Plume right", {350, 550, 750, 950}, {870, 840, 820, 800}},
      {FeatureCenterPlume, "Plume center", {300, 600, 1000}, {1000, 1000, 1000}},
  };
  for (const Line &L : Lines) {
    CSiteFeature &F = Doc.m_featureList.emplace_back();
    F.kind = L.Kind;
    F.name = L.Name;
    F.option = Option;
    F.species = Species;
    F.complete = 1;
    F.xSegmentPt = L.X;
    F.ySegmentPt = L.Y;
    if (L.Kind == FeatureCenterPlume) {
      F.pointConc = {Peak, 0.4 * Peak, 0.04 * Peak};
      F.value5 = 0.01 * Peak;
    }
  }
}

// Water of the site, in mg/L, for the options with electron acceptors: the
// background and the water flowing in across the edges and from the
// injection well. Iron(II) and methane are made by the reactions, up to the
// assimilative capacities.
void SetExampleAcceptors(CPluvexDoc &Doc) {
  const double Acceptors[] = {0, 4, 8, 0, 10, 0}; // BTEX, O2, NO3, Fe(II), SO4, CH4
  for (int o = 2; o < 5; ++o) {
    const int Species = o == 2 ? 2 : 6;
    for (int s = 1; s < Species; ++s) {
      Doc.m_backgroundConc[o][s] = Acceptors[s];
      Doc.m_inflowConc[o][s].aquifer = Doc.m_inflowConc[o][s].well = Acceptors[s];
    }
  }
  for (int o : {3, 4}) {
    Doc.m_assimCapacitySoil[o] = 15;  // Fe(II)
    Doc.m_assimCapacityWater[o] = 10; // CH4
  }
}

// A plume for every transport option: the single constituent, PCE of the
// decay chain (its daughters come from its decay) and BTEX of the three
// biodegradation options; a monitor point lies between the plume and the
// extraction well.
void AddExamplePlumes(CPluvexDoc &Doc) {
  AddExamplePlume(Doc, 1, 1, 0.5);
  AddExamplePlume(Doc, 2, 1, 0.5);
  for (int Option : {3, 4, 5})
    AddExamplePlume(Doc, Option, 1, 10);
  SetExampleAcceptors(Doc);
  CMonitorPoint &Point = Doc.m_pointList.emplace_back();
  Point.name = "Mpt 1";
  Point.col = 10;
  Point.row = 10;
  Point.x = 950;
  Point.y = 950;
  Doc.m_pointCounter = 1;
  Doc.m_transportOption = 1;
  Doc.m_currentSpecies = 1;
  Doc.m_transportSteps = 20;
  Doc.m_transportParamB = 10;
  Doc.m_timeStepList = {0, 10, 20};
  for (int Option = 0; Option < 5; ++Option)
    Doc.m_paramsGivenPerOption[Option] = 1;
}

// The example site: 2000 x 2000 ft in 20 x 20 cells under a regional
// gradient towards +x, an extraction well near the centre and an injection
// well upstream.
void MakeExampleProject(CPluvexDoc &Doc) {
  constexpr int Cells = 20;
  constexpr double Size = 100;
  Doc.m_gridSpecified = 1;
  Doc.m_nGridCols = Doc.m_nGridRows = Cells;
  Doc.m_gridStartX = Doc.m_gridStartY = 0;
  Doc.m_gridStopX = Doc.m_gridStopY = Cells * Size;
  Doc.m_gridTitle = "Example site";
  Doc.m_colLineX1 = Doc.m_colLineX2 = GridLines(Cells, Size);
  Doc.m_colLineY1.assign(Cells + 1, 0.0);
  Doc.m_colLineY2.assign(Cells + 1, Doc.m_gridStopY);
  Doc.m_rowLineY1 = Doc.m_rowLineY2 = GridLines(Cells, Size);
  Doc.m_rowLineX1.assign(Cells + 1, 0.0);
  Doc.m_rowLineX2.assign(Cells + 1, Doc.m_gridStopX);
  // The site map shows the whole grid; opening the project lays the grid
  // lines out on it.
  Doc.m_viewExtent[0][0] = Doc.m_gridStartX;
  Doc.m_viewExtent[1][0] = Doc.m_gridStopX;
  Doc.m_viewExtent[2][0] = Doc.m_gridStartY;
  Doc.m_viewExtent[3][0] = Doc.m_gridStopY;
  Doc.fitSiteMapToViewExtent();

  Doc.m_lengthUnit = 0;
  Doc.m_conductivityUnit = 2;
  setUnitLabelsAndFactors(Doc);
  Doc.m_hydraulicConductivity = 50;
  Doc.m_effectivePorosity = 0.25;
  Doc.m_recharge = 0;
  Doc.m_saturatedThickness = 60;
  Doc.m_headConvergence = 0.001;
  Doc.m_aquiferGiven = Doc.m_rechargeGiven = Doc.m_satThicknessGiven = 1;
  Doc.m_refHead = 100;
  Doc.m_refHeadX = Doc.m_refHeadY = 1000;
  Doc.m_gradient = 0.003;
  Doc.m_flowDirection = 0;
  Doc.m_radiusOfInfluence = 1500;
  Doc.m_regionalFlowGiven = 1;

  struct WellSpec {
    const char *Name;
    int Col, Row;
    float Rate;
  };
  Doc.m_wellList.clear();
  for (const WellSpec &Spec :
       {WellSpec{"Extraction 1", 12, 10, 8000.0f}, WellSpec{"Injection 1", 5, 11, -3000.0f}}) {
    CWellRecord &Well = Doc.m_wellList.emplace_back();
    Well.name = Spec.Name;
    Well.col = Spec.Col;
    Well.row = Spec.Row;
    Well.x = static_cast<float>(Size * (Spec.Col - 0.5));
    Well.y = static_cast<float>(Size * (Spec.Row - 0.5));
    Well.radius = 0.5f;
    Well.rate = Spec.Rate;
    Well.extra = 1;
  }
  Doc.m_wellCounter = 2;
  Doc.m_analysisKind = 1;
  AddExamplePlumes(Doc);
}

int MakeProjectFile(const std::string &Path) {
  CPluvexDoc Doc;
  MakeExampleProject(Doc);
  if (!Doc.OnSaveDocument(Path)) {
    std::fprintf(stderr, "flow_demo: cannot write %s\n", Path.c_str());
    return 1;
  }
  std::printf("wrote %s\n", Path.c_str());
  return 0;
}

std::string ListText(win::HWND List, int Index) {
  const auto Length = win::SendMessage(List, win::LB_GETTEXTLEN, Index, 0);
  std::string Text(Length > 0 ? static_cast<size_t>(Length) : 0, '\0');
  std::vector<char> Buffer(Text.size() + 1, '\0');
  win::SendMessage(List, win::LB_GETTEXT, Index, reinterpret_cast<win::LPARAM>(Buffer.data()));
  return std::string(Buffer.data());
}

// The engine's host, built beside this program. The engine is started on a
// screen of its own in memory, so the demo needs no display.
std::string EngineHost() {
  setenv("PLATFORM_DISPLAY", "headless", 1);
  return os::ExecutableDirectory().value_or(".") + "/zynaris";
}

void ShowFile(const fs::path &Path, int MaxLines) {
  std::ifstream In(Path);
  std::string Line;
  for (int N = 0; N < MaxLines && std::getline(In, Line); ++N)
    std::printf("    %s\n", Line.c_str());
}

// The X and Y of the first Count "STARTPOS" blocks of a macro.
void ShowStartPoints(const fs::path &Macro, int Count) {
  std::ifstream In(Macro);
  std::string Line;
  std::string X;
  bool InStart = false;
  while (Count > 0 && std::getline(In, Line)) {
    InStart = InStart || Line == "  STARTPOS";
    if (InStart && Line.rfind("    X = ", 0) == 0)
      X = Line.substr(8);
    if (InStart && Line.rfind("    Y = ", 0) == 0) {
      InStart = false;
      std::printf("    X = %s, Y = %s\n", X.c_str(), Line.substr(8).c_str());
      --Count;
    }
  }
}

// The engine runs on its own: a moment for its messages (standard error)
// to show before the demo goes on.
void ShowEngineStart() { std::this_thread::sleep_for(std::chrono::seconds(1)); }

// Presses Start in the modal dialog that opens next, prints the last lines
// of its log list and closes it; Seen becomes TRUE when a line equals Done.
void PressStart(int StartId, int LogId, int ExitId, int LastLines, const char *Done, bool &Seen) {
  Seen = false;
  win::PushModalHandler([=, &Seen](win::HWND Dialog) {
    win::SendMessage(Dialog, win::WM_COMMAND, static_cast<win::WPARAM>(StartId), 0);
    if (!win::IsWindow(Dialog))
      return;
    const win::HWND List = win::GetDlgItem(Dialog, LogId);
    const int Count = static_cast<int>(win::SendMessage(List, win::LB_GETCOUNT, 0, 0));
    for (int Line = 0; Line < Count; ++Line) {
      const std::string Text = ListText(List, Line);
      Seen = Seen || Text == Done;
      if (Line >= Count - LastLines)
        std::printf("   | %s\n", Text.c_str());
    }
    win::SendMessage(Dialog, win::WM_COMMAND, static_cast<win::WPARAM>(ExitId), 0);
  });
}

void ShowSizes(const fs::path &Work, std::initializer_list<const char *> Names) {
  std::error_code Error;
  for (const char *Name : Names)
    std::printf("   %-22s %8ju bytes\n", Name,
                static_cast<uintmax_t>(fs::file_size(Work / Name, Error)));
}

// The Gaussian-plume road (the drawn plume generated, written and plotted)
// and the transport road (option 1 from the generated plume, its result
// files and macros, and the plume-layout plot started from the results).
bool RunPlumeAndTransportRoads(CPluvexDoc &Doc, const fs::path &Work) {
  std::printf("\n6. The Gaussian plume of the drawn plume lines\n");
  bool Done = false;
  PressStart(IDC_START_ANALYSIS, IDC_ANALYSIS_LOG, win::IDOK, 4, "Analysis completed", Done);
  CFlow Plume;
  Plume.m_pDoc = &Doc;
  Plume.m_mode = kAnalysisGaussianPlume;
  Doc.m_analysisKind = kAnalysisGaussianPlume;
  Plume.DoModal();
  const CSiteFeature *Centre = findPlumeLine(Doc, FeatureCenterPlume, 1);
  if (!Done || !Centre || !Centre->gaussComputed) {
    std::fprintf(stderr, "flow_demo: the plume was not generated\n");
    return false;
  }
  double Peak = 0;
  for (double C : Centre->pGaussGrid)
    Peak = std::max(Peak, C);
  std::printf("   %d x %d cells, peak %.4g %s\n", Centre->gaussNX, Centre->gaussNY,
              Peak * Doc.m_concFactor, Doc.m_concLabel.c_str());
  std::error_code Error;
  plotGaussianPlume(Doc, CurrentPlumePlot, 1);
  ShowSizes(Work, {"IGAUSSM.DAT", "TEMP/GAUS2D1.DAT", "TEMP/gaus2d.plt", "TEMP/gaus.mcr"});
  ShowEngineStart();

  std::printf("\n7. The transport analysis of option 1 from the generated plume\n");
  Doc.m_plumeChoice[0][0] = 1; // the drawn plume is the initial condition
  Doc.m_analysisKind = 3;
  PressStart(IDC_TR_START, IDC_TR_STATUS, win::IDCANCEL, 6, "Analysis completed", Done);
  runTransportAnalysisDlg(Doc);
  if (!Done || !Doc.m_needRepaint2) {
    std::fprintf(stderr, "flow_demo: the transport analysis did not complete\n");
    return false;
  }
  ShowSizes(Work,
            {"TR_OUT/DIMEN.DAT", "TR_OUT/RATEIN.DAT", "TR_OUT/RATEGRID.DAT", "TR_OUT/RATEINIT.DAT",
             "transp1.plt", "mass1.DAT", "mass1.plt", "TR_OUT/wellc1.dat", "TR_OUT/wellc1.plt",
             "TR_OUT/monptc1.dat", "TR_OUT/monptc1.plt", "TEMP/PLUM1.MCR", "TEMP/TM1.MCR",
             "TEMP/TMP1.MCR", "TEMP/WC1.MCR", "TEMP/MC1.MCR"});
  std::printf("   the monitor point's concentrations over time (TR_OUT/monptc1.dat):\n");
  ShowFile(Work / "TR_OUT/monptc1.dat", 6);

  std::printf("\n8. The plume-layout plot of the results started\n");
  onPlotPlumeResults(Doc);
  ShowEngineStart();
  return true;
}

int RunDemo(const fs::path &Example, const fs::path &Work) {
  std::error_code Error;
  fs::create_directories(Work, Error);
  const fs::path Project = Work / ProjectName;
  fs::copy_file(Example / ProjectName, Project, fs::copy_options::overwrite_existing, Error);
  if (Error) {
    std::fprintf(stderr, "flow_demo: cannot copy the example project: %s\n",
                 Error.message().c_str());
    return 1;
  }

  win::SetRunMode(win::RunMode::Headless);
  RegisterPluvexResources({AddAnalysisTemplates, AddFlowResultsTemplates});
  int Boxes = 0;
  afx::SetMessageBoxHook([&Boxes](const std::string &Text, unsigned) {
    ++Boxes;
    std::printf("  [message box] %s\n  [answered No]\n", Text.c_str());
    return afx::IDNO; // do not save the project over the copy
  });

  std::printf("1. Opening the example project %s\n", Project.c_str());
  CPluvexDoc Doc;
  if (!Doc.OnOpenDocument(Project.string())) {
    std::fprintf(stderr, "flow_demo: the project did not open\n");
    return 1;
  }
  ProjectDirectory = Work.string();
  std::printf("   grid %d x %d, %zu wells, K %.1f %s, porosity %.2f\n", Doc.m_nGridCols,
              Doc.m_nGridRows, Doc.m_wellList.size(),
              Doc.m_hydraulicConductivity * Doc.m_conductivityFactor,
              Doc.m_conductivityLabel.c_str(), Doc.m_effectivePorosity);

  std::printf("\n2. The analysis dialog: Start pressed, the log as it stands afterwards\n");
  bool Completed = false;
  win::PushModalHandler([&](win::HWND Dialog) {
    win::SendMessage(Dialog, win::WM_COMMAND, IDC_START_ANALYSIS, 0);
    const win::HWND List = win::GetDlgItem(Dialog, IDC_ANALYSIS_LOG);
    const auto Count = win::SendMessage(List, win::LB_GETCOUNT, 0, 0);
    for (int Line = 0; Line < Count; ++Line) {
      const std::string Text = ListText(List, Line);
      Completed = Completed || Text == "Analysis completed";
      std::printf("   | %s\n", Text.c_str());
    }
    win::SendMessage(Dialog, win::WM_COMMAND, win::IDOK, 0);
  });
  CFlow Dialog;
  Dialog.m_pDoc = &Doc;
  Dialog.m_mode = 1;
  Doc.m_analysisKind = 1;
  Dialog.DoModal();
  if (!Completed) {
    std::fprintf(stderr, "flow_demo: the analysis did not complete\n");
    return 1;
  }

  std::printf("\n3. Result files written in %s\n", Work.c_str());
  for (const char *Name :
       {"FL_OUT/HEAD.DAT", "FL_OUT/RATEGRID.DAT", "FL_OUT/RATEVEL.DAT", "FL_OUT/WELLCOOR.DAT",
        "FL_OUT/NODEXY.DAT", "FL_OUT/WELLIN.DAT", "FL_OUT/KINFIL_1.DAT", "HEAD.PLT"})
    std::printf("   %-22s %8ju bytes\n", Name,
                static_cast<uintmax_t>(fs::file_size(Work / Name, Error)));
  std::printf("   FL_OUT/HEAD.DAT begins:\n");
  ShowFile(Work / "FL_OUT/HEAD.DAT", 4);

  std::printf("\n4. Boundary geometry and the flow plot macros\n");
  if (!writeBoundaryFile(&Doc))
    std::printf("   BDY.DAT was not written\n");
  for (FlowPlot Plot : {FlowPlot::LineContours, FlowPlot::ShadedContours, FlowPlot::Vectors,
                        FlowPlot::CaptureZone}) {
    std::string Macro;
    if (writeFlowPlotMacro(Doc, Plot, Macro))
      std::printf("   %s\n", Macro.c_str());
  }
  std::printf("   the first capture-zone stream-trace starts (around the extracting well):\n");
  ShowStartPoints(Work / "TEMP/flow-cap.mcr", 3);

  std::printf("\n5. The engine started on the line-contour plot\n");
  EngineExecutablePath = EngineHost();
  std::printf("   %s <data file> -p %s\n", EngineExecutablePath.c_str(),
              (Work / "TEMP/flow-lin.mcr").c_str());
  plotFlowResults(Doc, FlowPlot::LineContours);
  ShowEngineStart();
  if (!RunPlumeAndTransportRoads(Doc, Work))
    return 1;
  std::printf("\n%d message box(es) shown.\n", Boxes);
  return 0;
}

} // namespace

int main(int argc, char **argv) {
  if (argc == 3 && std::string(argv[1]) == "--make-project")
    return MakeProjectFile(argv[2]);
  if (argc != 3) {
    std::fprintf(stderr, "usage: flow_demo <example folder> <work folder>\n"
                         "       flow_demo --make-project <file>\n");
    return 2;
  }
  return RunDemo(argv[1], argv[2]);
}
