// Every input the dialogs, palettes and tables edit, changed after the
// example project went through each kind of run (flow, plume Calculate,
// transport) and was saved: the results computed from the input are no
// longer offered as current (the plots ask, the transport refuses to start
// from them) while the others stay, and Close asks to save the change. The
// program starts once; each case opens the saved project anew.
#include "app/shell/frame/MainFrame.h"
#include "app/shell/frame/PluvexApp.h"
#include "app/shell/frame/ShellResources.h"

#include "app/analysis/FlowDialog.h"
#include "app/analysis/FlowResultFiles.h"
#include "app/analysis/TransportDialog.h"
#include "app/analysis/tests/AnalysisTestSupport.h"
#include "app/document/PluvexDoc.h"
#include "app/document/ProjectFile.h"
#include "app/document/ShellServices.h"
#include "app/document/dialogs/PlumeDlgs.h"
#include "app/document/dialogs/TransportDlgs.h"
#include "app/document/dialogs/TransportSheet.h"

#include "platform/afx/MessageBox.h"
#include "platform/grid/GridTestDriver.h"
#include "platform/win/Menu.h"
#include "platform/win/TestDriver.h"

#include "SiteProgramTest.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

namespace inputstaleness {

using win::testing::Driver;

// Dialog controls the cases type into.
constexpr int WellRate = 1099, WellX = 1101, WellRadius = 1103, WellFinish = 1211;
constexpr int MonitorX = 1576, MonitorFinish = 1211;
constexpr int LakeStage = 1153, LakeConductance = 1154, LakeFinish = 1211;
constexpr int RiverTable = 1295, RiverFinish = 1194;
constexpr int PlumeTable = 1297, PlumeBoundary = 1383, PlumeOk = 1211;
constexpr int AquiferK = 1086, AquiferPorosity = 1087;
constexpr int RegionalGradient = 1205, RegionalOk = 1211;
constexpr int OneValue[] = {1167, 1208, 1209}; // recharge, thickness, convergence

// The results an input feeds.
enum Feeds : unsigned { Flow = 1, Plume = 2, Transport = 4 };

// A number other than the one Text shows: half as much again, and one
// more where that would keep it (0).
std::string Other(const std::string &Text) {
  const double Value = std::atof(Text.c_str());
  const double Changed = Value != 0 ? Value * 1.5 : 1.0;
  char Buffer[64];
  std::snprintf(Buffer, sizeof Buffer, "%.7g", Changed);
  return Buffer;
}

// The page a property sheet shows.
Driver ActivePage(Driver &Sheet) {
  for (win::HWND Child = win::GetWindow(Sheet.Window(), win::GW_CHILD); Child;
       Child = win::GetWindow(Child, win::GW_HWNDNEXT))
    if (win::IsWindowVisible(Child) && win::GetClassName(Child) == "#32770")
      return Driver(Child);
  ADD_FAILURE() << "sheet \"" << Sheet.Caption() << "\" shows no page";
  return Driver(Sheet.Window());
}

// A field of the dialog takes another value.
void ChangeField(Driver &D, int Id) {
  D.Type(Id, Other(D.Text(Id)));
}

// A cell of a table takes another value.
void ChangeCell(Driver &D, int Table, grid::ROWCOL Row, grid::ROWCOL Col) {
  grid::testing::TypeInCell(D, Table, Row, Col, Other(grid::testing::CellText(D, Table, Row, Col)));
}

// A coordinate field moves one unit.
void MoveField(Driver &D, int Id) {
  char Buffer[64];
  std::snprintf(Buffer, sizeof Buffer, "%.7g", std::atof(D.Text(Id).c_str()) + 1);
  D.Type(Id, Buffer);
}

// An input changed through the program (a dialog, a palette, the mouse on
// the map), and the results computed from it.
struct InputCase {
  const char *What;
  std::function<void()> Change;
  unsigned Feeds;
};

class InputStalenessTest : public SiteProgramTest {
protected:
  InputStalenessTest() : SiteProgramTest("input-staleness") {}

  // Starts an analysis by its command, presses Start and closes the
  // dialog; the lines of its log. Every question is answered No.
  std::vector<std::string> Analyse(unsigned Command, int Start, int Log, int Close) {
    Answers = {afx::IDNO, afx::IDNO, afx::IDNO};
    std::vector<std::string> Lines;
    Session.OnModal([&](Driver &D) {
      D.Click(Start);
      Lines = D.Entries(Log);
      D.Click(Close);
    });
    EXPECT_TRUE(App->mainFrame()->SendCommand(Command)) << Command;
    return Lines;
  }

  const CSiteFeature *Centre() { return findPlumeLine(*App->document(), FeatureCenterPlume, 1); }

  // The world point (X, Y) clicked on the map (the right button ends a
  // line).
  void ClickAt(double X, double Y, bool Left = true) {
    SendMouse(win::WM_MOUSEMOVE, X, Y);
    SendMouse(Left ? win::WM_LBUTTONDOWN : win::WM_RBUTTONDOWN, X, Y);
    SendMouse(Left ? win::WM_LBUTTONUP : win::WM_RBUTTONUP, X, Y);
  }
  // The centre of cell (Row, Col) clicked.
  void ClickCell(int Row, int Col, bool Left = true) {
    ClickAt((Doc->m_colLineX1[size_t(Col - 1)] + Doc->m_colLineX1[size_t(Col)]) / 2,
            (Doc->m_rowLineY1[size_t(Row - 1)] + Doc->m_rowLineY1[size_t(Row)]) / 2, Left);
  }
  // Commands sent to the program, as the menus and palette buttons send
  // them.
  void Commands(std::initializer_list<unsigned> Ids) {
    for (unsigned Id : Ids)
      EXPECT_TRUE(Frame->SendCommand(Id)) << Id;
  }
  // The change a dialog makes: Command opens it, Edit works in it.
  std::function<void()> InDialog(unsigned Command, std::function<void(Driver &)> Edit) {
    return [this, Command, Edit] {
      bool Opened = false;
      Session.OnModal([&](Driver &D) {
        Opened = true;
        Edit(D);
      });
      EXPECT_TRUE(Frame->SendCommand(Command)) << Command;
      EXPECT_TRUE(Opened) << "command " << Command << " opened no dialog";
    };
  }

  // A river and a lake drawn on the example's map with their palettes,
  // given the values their dialogs take, as the plume its boundary
  // concentration.
  void DrawRiverAndLake() {
    Doc->m_noRiverDlgPrompt = Doc->m_noLakeDlgPrompt = 1;
    const size_t Before = Doc->m_featureList.size();
    ASSERT_TRUE(Frame->SendCommand(32893));
    ASSERT_TRUE(Frame->SendCommand(1008));
    ClickCell(2, 2);
    ClickCell(8, 2);
    ClickCell(14, 3, false);
    ASSERT_TRUE(Frame->SendCommand(32894));
    ASSERT_TRUE(Frame->SendCommand(32863));
    ClickCell(2, 5);
    ClickCell(2, 8);
    ClickCell(5, 7);
    ClickCell(2, 5);
    ASSERT_TRUE(Messages.empty()) << Messages.front();
    ASSERT_EQ(Doc->m_featureList.size(), Before + 2);
    CSiteFeature &Lake = Doc->m_featureList.back();
    CSiteFeature &River = *std::prev(Doc->m_featureList.end(), 2);
    ASSERT_EQ(River.kind, FeatureRiver);
    ASSERT_EQ(Lake.kind, FeatureLake);
    River.goodData.assign(3, 1);
    River.pointConductance = {5, 5, 5};
    River.pointStage = {95, 94, 93};
    Lake.value1 = 96;
    Lake.value2 = 5;
    // The plume's boundary concentration, which its dialog requires.
    for (CSiteFeature &F : Doc->m_featureList)
      if (IsPlumeLineKind(F.kind) && F.option == 1 && F.species == 1)
        F.value5 = 1 / Doc->m_concFactor; // shown as 1
  }

  // Close asks to save the change to File (Cancel keeps the program), and
  // the transport results' plot asks before it shows them.
  void ExpectCloseAsksAndPlotWarns(const std::string &File,
                                   const analysistest::RecordedEngine &Engine) {
    Messages.clear();
    Answers = {afx::IDCANCEL};
    win::SendMessage(Frame->m_hWnd, win::WM_CLOSE, 0, 0);
    EXPECT_EQ(Messages, std::vector<std::string>{"Save file " + File + " ?"});
    ASSERT_TRUE(win::IsWindow(Frame->m_hWnd));

    Messages.clear();
    Answers = {afx::IDNO};
    const size_t Plots = Engine.Starts.size();
    EXPECT_TRUE(Frame->SendCommand(ID_PLOT_PLUME_CONCS));
    EXPECT_EQ(Messages.size(), 1u);
    for (const std::string &M : Messages)
      EXPECT_EQ(M.rfind("One or more parameter changes have been made", 0), 0u) << M;
    EXPECT_EQ(Engine.Starts.size(), Plots);
  }

  // The example with every kind of result current, saved as Base.
  void RunEverythingAndSave() {
    CPluvexDoc &Doc = *App->document();
    Doc.m_transportOption = 1;
    Doc.m_currentSpecies = 1;
    Doc.m_plumeChoice[0][0] = 1;
    Analyse(ID_ANALYZE_FLOW, IDC_START_ANALYSIS, IDC_ANALYSIS_LOG, win::IDOK);
    Analyse(ID_CALCULATE_PLUME, IDC_START_ANALYSIS, IDC_ANALYSIS_LOG, win::IDOK);
    Doc.m_plumeChoice[0][0] = 1;
    Analyse(ID_ANALYZE_TRANSPORT, IDC_TR_START, IDC_TR_STATUS, win::IDCANCEL);
    ASSERT_EQ(Doc.m_needRepaint2, 1) << testing::PrintToString(Messages);
    ASSERT_TRUE(Doc.OnSaveDocument(Base));
  }

  std::string Base;
};

TEST_F(InputStalenessTest, EveryInputChangedAfterTheRunsMakesItsResultsStale) {
  const InputCase Cases[] = {
      {"aquifer conductivity",
       InDialog(ID_AQUIFER_PROPERTIES,
                [](Driver &D) {
                  ChangeField(D, AquiferK);
                  D.Click(win::IDOK);
                }),
       Flow},
      {"aquifer porosity",
       InDialog(ID_AQUIFER_PROPERTIES,
                [](Driver &D) {
                  ChangeField(D, AquiferPorosity);
                  D.Click(win::IDOK);
                }),
       Flow},
      {"recharge",
       InDialog(ID_RECHARGE,
                [](Driver &D) {
                  ChangeField(D, OneValue[0]);
                  D.Click(win::IDOK);
                }),
       Flow},
      {"saturated thickness",
       InDialog(ID_SATURATED_THICKNESS,
                [](Driver &D) {
                  ChangeField(D, OneValue[1]);
                  D.Click(win::IDOK);
                }),
       Flow},
      {"head convergence",
       InDialog(ID_HEAD_CONVERGENCE,
                [](Driver &D) {
                  ChangeField(D, OneValue[2]);
                  D.Click(win::IDOK);
                }),
       Flow},
      {"regional gradient",
       InDialog(ID_REGIONAL_FLOW,
                [](Driver &D) {
                  ChangeField(D, RegionalGradient);
                  D.Click(RegionalOk);
                }),
       Flow},
      {"well rate",
       InDialog(32901,
                [](Driver &D) {
                  ChangeField(D, WellRate);
                  D.Click(WellFinish);
                }),
       Flow},
      {"well radius",
       InDialog(32901,
                [](Driver &D) {
                  ChangeField(D, WellRadius);
                  D.Click(WellFinish);
                }),
       Flow},
      {"well position",
       InDialog(32901,
                [](Driver &D) {
                  MoveField(D, WellX);
                  D.Click(WellFinish);
                }),
       Flow},
      {"lake stage",
       InDialog(32883,
                [](Driver &D) {
                  ChangeField(D, LakeStage);
                  D.Click(LakeFinish);
                }),
       Flow},
      {"lake conductance",
       InDialog(32883,
                [](Driver &D) {
                  ChangeField(D, LakeConductance);
                  D.Click(LakeFinish);
                }),
       Flow},
      {"river conductance",
       InDialog(32884,
                [](Driver &D) {
                  ChangeCell(D, RiverTable, 1, 3);
                  D.Click(RiverFinish);
                }),
       Flow},
      {"river stage",
       InDialog(32884,
                [](Driver &D) {
                  ChangeCell(D, RiverTable, 2, 4);
                  D.Click(RiverFinish);
                }),
       Flow},
      {"river point",
       InDialog(32884,
                [](Driver &D) {
                  grid::testing::TypeInCell(
                      D, RiverTable, 1, 1,
                      std::to_string(
                          std::atof(grid::testing::CellText(D, RiverTable, 1, 1).c_str()) + 1));
                  D.Click(RiverFinish);
                }),
       Flow},
      {"plume centre concentration",
       InDialog(32913,
                [](Driver &D) {
                  ChangeCell(D, PlumeTable, 1, 6);
                  D.Click(PlumeOk);
                }),
       Plume},
      {"plume boundary concentration",
       InDialog(32913,
                [](Driver &D) {
                  ChangeField(D, PlumeBoundary);
                  D.Click(PlumeOk);
                }),
       Plume},
      {"monitor point position",
       InDialog(33024,
                [](Driver &D) {
                  MoveField(D, MonitorX);
                  D.Click(MonitorFinish);
                }),
       Transport},
      {"background concentration",
       InDialog(ID_BACKGROUND_CONCENTRATION,
                [](Driver &D) {
                  ChangeField(D, IDC_BACKGROUND_EDITS[0]);
                  D.Click(win::IDOK);
                }),
       Transport},
      {"default inflow concentration",
       InDialog(32957,
                [](Driver &D) {
                  ChangeField(D, IDC_INFLOW_EDITS[0][0]);
                  D.Click(win::IDOK);
                }),
       Transport},
      {"longitudinal dispersivity",
       InDialog(32934,
                [](Driver &D) {
                  Driver Page = ActivePage(D);
                  ChangeField(Page, IDC_LONG_DISPERSIVITY);
                  D.Click(win::IDOK);
                }),
       Transport},
      {"plume activation",
       InDialog(32967,
                [](Driver &D) {
                  D.Click(plumeActivateCheckId(1, 1));
                  D.Click(win::IDOK);
                }),
       Transport},
      {"new well",
       [this] {
         Commands({32794, 32784});
         // The new well's dialog takes it as it comes.
         Session.OnModal([](Driver &D) { D.Click(WellFinish); });
         ClickCell(18, 18);
       },
       Flow},
      {"well removed",
       [this] {
         Commands({32794, 32814});
         const CWellRecord &Well = Doc->m_wellList.front();
         ClickAt(Well.x + 5, Well.y);
       },
       Flow},
      {"new monitor point",
       [this] {
         Commands({33022, 1571});
         Session.OnModal([](Driver &D) { D.Click(MonitorFinish); });
         ClickCell(18, 17);
       },
       Transport},
      {"river point removed",
       [this] {
         Commands({32893, 32872});
         ClickCell(8, 2);
       },
       Flow},
      {"grid line added",
       InDialog(ID_NUMERIC_GRID_EDIT,
                [](Driver &D) {
                  D.Type(1042, "1050\r\n");
                  D.Click(1008);
                  D.Click(win::IDOK);
                }),
       Flow | Plume},
      {"plume point removed",
       [this] {
         Commands({32982, 1264, 32918});
         ClickAt(550, 1160);
       },
       Plume},
      {"constant-concentration cell",
       [this] {
         Commands({32952});
         Driver(Frame->m_palettes[PaletteConstantConc].m_hWnd).Type(1341, "12");
         ClickCell(18, 16);
       },
       Transport},
      {"left plume line removed",
       [this] {
         Commands({32982, 1264, 32917});
       },
       Plume},
  };

  Base = Site + "/base.pvx";
  StartOnExample();
  ASSERT_NO_FATAL_FAILURE(DrawRiverAndLake());
  ASSERT_NO_FATAL_FAILURE(RunEverythingAndSave());
  analysistest::RecordedEngine Engine(Root);

  // Right after the runs, the flow results' plot is offered; once a river's
  // conductance changed it asks first, and No plots nothing.
  {
    SCOPED_TRACE("plot of the flow results");
    InDialog(32884, [](Driver &D) {
      ChangeCell(D, RiverTable, 1, 3);
      D.Click(RiverFinish);
    })();
    Messages.clear();
    Answers = {afx::IDNO};
    EXPECT_TRUE(Frame->SendCommand(ID_PLOT_FLOW_RESULTS));
    EXPECT_EQ(Messages.size(), 1u);
    for (const std::string &M : Messages)
      EXPECT_EQ(M.rfind("One or more parameter changes have been made", 0), 0u) << M;
    EXPECT_TRUE(Engine.Starts.empty());
  }

  for (const InputCase &C : Cases) {
    SCOPED_TRACE(C.What);
    ASSERT_TRUE(Doc->OnOpenDocument(Base));
    ASSERT_EQ(Doc->m_needRepaint, 1);
    ASSERT_EQ(Doc->m_needRepaint2, 1);
    ASSERT_TRUE(Centre() && Centre()->gaussComputed);
    ASSERT_FALSE(Doc->IsModified());

    Messages.clear();
    C.Change();
    EXPECT_TRUE(Messages.empty()) << Messages.front();

    // The flags the commands read.
    EXPECT_EQ(Doc->m_needRepaint == 0, (C.Feeds & Flow) != 0);
    EXPECT_EQ(!Centre() || !Centre()->gaussComputed, (C.Feeds & Plume) != 0);
    EXPECT_EQ(Doc->m_needRepaint2, 0);

    ASSERT_NO_FATAL_FAILURE(ExpectCloseAsksAndPlotWarns("base.pvx", Engine));

    // The transport refuses to start from stale flow results or a stale
    // plume.
    if (C.Feeds & (Flow | Plume)) {
      Messages.clear();
      const std::vector<std::string> Log =
          Analyse(ID_ANALYZE_TRANSPORT, IDC_TR_START, IDC_TR_STATUS, win::IDCANCEL);
      const std::string Expected =
          C.Feeds & Flow ? "Flow analysis not calculated" : "initial condition not calculated";
      EXPECT_NE(Messages.empty() ? std::string::npos : Messages[0].find(Expected),
                std::string::npos)
          << testing::PrintToString(Messages) << testing::PrintToString(Log);
      EXPECT_EQ(Doc->m_needRepaint2, 0);
    }
  }
}

// A project whose file keeps cells that are not the cells of its items'
// positions (as older versions wrote them): the read gives each item the
// cell of its position (a river or lake is traced again), and the results
// computed on the old cells are stale on every road, as after an edit; the
// project asks to be saved. A file whose cells are right opens unchanged
// with its results current, and is saved byte for byte as it was.
TEST_F(InputStalenessTest, CellsChangedOnReadMakeTheirResultsStale) {
  Base = Site + "/base.pvx";
  StartOnExample();
  ASSERT_NO_FATAL_FAILURE(DrawRiverAndLake());
  {
    // A constant-concentration point of the transport option run.
    BoundaryConcPoints &Points = Doc->m_boundaryConc[0];
    Points.X.push_back((Doc->m_colLineX1[15] + Doc->m_colLineX1[16]) / 2);
    Points.Y.push_back((Doc->m_rowLineY1[17] + Doc->m_rowLineY1[18]) / 2);
    Points.row.push_back(18);
    Points.col.push_back(16);
    for (std::vector<double> &Species : Points.conc)
      Species.push_back(12 / Doc->m_concFactor);
  }
  ASSERT_FALSE(Doc->m_wellList.empty());
  ASSERT_FALSE(Doc->m_pointList.empty());
  ASSERT_NO_FATAL_FAILURE(RunEverythingAndSave());
  analysistest::RecordedEngine Engine(Root);

  auto Feature = [](ProjectState &P, int Kind) -> CSiteFeature & {
    for (CSiteFeature &F : P.m_featureList)
      if (F.kind == Kind)
        return F;
    ADD_FAILURE() << "no feature of kind " << Kind;
    return P.m_featureList.front();
  };
  // A river's or lake's cells a row further up, as a file of another grid
  // keeps them, with the flow results of those cells.
  auto ShiftFeature = [&](int Kind) {
    return [&, Kind](ProjectState &P) {
      CSiteFeature &F = Feature(P, Kind);
      for (auto *Rows : {&F.rowPerimeter, &F.rowSegmentPt, &F.rowInterior})
        for (int32_t &Row : *Rows)
          ++Row;
      P.m_pCellInflowKind = featureInflowKinds(P, P.gridRowsFromLines(), P.gridColumnsFromLines());
    };
  };
  // A cell between the river's points a column aside (its points' cells
  // right), and its first cell switched off.
  auto RiverCellAside = [&](ProjectState &P) {
    CSiteFeature &F = Feature(P, FeatureRiver);
    for (size_t i = 0; i < F.flagPerimeter.size(); ++i)
      if (F.flagPerimeter[i] == 0) {
        ++F.colPerimeter[i];
        break;
      }
    F.flagPerimeter.at(0) = -1;
    P.m_pCellInflowKind = featureInflowKinds(P, P.gridRowsFromLines(), P.gridColumnsFromLines());
  };
  // The first well's cell a column further right, where the flow results
  // pumped it.
  auto ShiftWell = [](ProjectState &P) {
    ++P.m_wellList.front().col;
    ++P.m_pWellElemCol.at(0);
  };
  struct ReadCase {
    const char *What;
    std::function<void(ProjectState &)> Stale;
    unsigned Feeds;
  };
  const ReadCase Cases[] = {
      {"cells right", [](ProjectState &) {}, 0},
      {"cells right, one switched off",
       [&](ProjectState &P) { Feature(P, FeatureRiver).flagPerimeter.at(1) = -1; }, 0},
      {"river cells between its points", RiverCellAside, Flow},
      {"river cells", ShiftFeature(FeatureRiver), Flow},
      {"lake cells", ShiftFeature(FeatureLake), Flow},
      {"well cell", ShiftWell, Flow},
      {"monitor point cell", [](ProjectState &P) { ++P.m_pointList.front().row; }, Transport},
      {"constant-concentration cell", [](ProjectState &P) { ++P.m_boundaryConc[0].col[0]; },
       Transport},
  };
  const std::string Stale = Site + "/stale.pvx", Again = Site + "/again.pvx";
  for (const ReadCase &C : Cases) {
    SCOPED_TRACE(C.What);
    // The file written with the cells as the case keeps them.
    ASSERT_TRUE(Doc->OnOpenDocument(Base));
    ASSERT_EQ(Doc->m_needRepaint, 1);
    ProjectState Written = *Doc;
    C.Stale(Written);
    {
      FILE *File = std::fopen(Stale.c_str(), "wb");
      ASSERT_NE(File, nullptr);
      archive::Archive Out(File, archive::Archive::store, Stale);
      writeProjectFile(Out, Written);
      Out.Close();
      std::fclose(File);
    }

    Messages.clear();
    ASSERT_TRUE(Doc->OnOpenDocument(Stale));
    EXPECT_TRUE(Messages.empty()) << Messages.front();
    EXPECT_EQ(Doc->m_needRepaint == 0, (C.Feeds & Flow) != 0);
    EXPECT_EQ(Doc->m_needRepaint2 == 0, C.Feeds != 0);
    EXPECT_TRUE(Centre() && Centre()->gaussComputed);
    EXPECT_EQ(Doc->IsModified(), C.Feeds != 0);
    // Each river and lake keeps the cells its points cross, and the cells
    // the file switched off among them.
    for (const CSiteFeature &F : Doc->m_featureList) {
      if (F.kind != FeatureRiver && F.kind != FeatureLake)
        continue;
      CSiteFeature Traced = F;
      computeFeatureCells(Doc->m_pView, *Doc, Traced);
      EXPECT_EQ(F.rowPerimeter, Traced.rowPerimeter) << F.name;
      EXPECT_EQ(F.colPerimeter, Traced.colPerimeter) << F.name;
      const CSiteFeature &Kept = Feature(Written, F.kind);
      for (size_t i = 0; i < F.flagPerimeter.size() && i < Kept.flagPerimeter.size(); ++i)
        if (Kept.flagPerimeter[i] == -1 && Kept.rowPerimeter[i] == F.rowPerimeter[i] &&
            Kept.colPerimeter[i] == F.colPerimeter[i]) {
          EXPECT_EQ(F.flagPerimeter[i], -1) << F.name << " cell " << i;
        }
    }
    if (C.Feeds == 0) {
      ASSERT_TRUE(Doc->OnSaveDocument(Again));
      EXPECT_EQ(testsupport::ReadFile(Again), testsupport::ReadFile(Stale)) << "saved unchanged";
      continue;
    }

    ASSERT_NO_FATAL_FAILURE(ExpectCloseAsksAndPlotWarns("stale.pvx", Engine));

    // The transport refuses to start from stale flow results.
    if (C.Feeds & Flow) {
      Messages.clear();
      const std::vector<std::string> Log =
          Analyse(ID_ANALYZE_TRANSPORT, IDC_TR_START, IDC_TR_STATUS, win::IDCANCEL);
      EXPECT_NE(Messages.empty() ? std::string::npos : Messages[0].find("Flow analysis"),
                std::string::npos)
          << testing::PrintToString(Messages) << testing::PrintToString(Log);
    }
  }
}

} // namespace inputstaleness
