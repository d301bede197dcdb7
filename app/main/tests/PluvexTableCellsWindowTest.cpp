// pluvex in a real window on a private X server, its tables typed into by
// keys: every column of numbers of every table (the river's points, the
// plume lines and their concentrations, the biodegradation coefficients of
// option 5) is given each text that reads as no finite number ("nan",
// "inf", "-inf", "1e999") and the check of its dialog is run by Enter: each
// is refused with a message box, and the keyboard is then on the refused
// cell, where the value typed next lands and is taken. The project saved
// at the end holds those values. One program start runs the whole table.
// GoogleTest before Xlib, whose macros (None, Status) clash with its names.
#include <gtest/gtest.h>

#include "PluvexUnderTest.h"
#include "app/document/ProjectFile.h"
#include "app/document/dialogs/PlumeDataDlg.h"
#include "app/document/dialogs/RiverDlgs.h"
#include "app/document/dialogs/TransportSheet.h"
#include "platform/archive/Archive.h"
#include "platform/os/NumberText.h"
#include "platform/tests/display/XPeer.h"

#include <X11/keysym.h>

#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace displaytest;
using namespace std::chrono_literals;

// The texts that read as no finite number.
const char *const NotNumbers[] = {"nan", "inf", "-inf", "1e999"};

std::string FileBytes(const fs::path &Path) {
  std::ifstream In(Path, std::ios::binary);
  return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
}

// The project in a file, read by the program's own reader.
ProjectState ReadProject(const fs::path &Path) {
  ProjectState Project = ProjectState().newProject();
  FILE *File = std::fopen(Path.c_str(), "rb");
  EXPECT_NE(File, nullptr) << Path;
  if (!File)
    return Project;
  archive::Archive Ar(File, archive::Archive::load, Path.string());
  readProjectFile(Ar, Project);
  std::fclose(File);
  setUnitLabelsAndFactors(Project);
  return Project;
}

void WriteProject(const fs::path &Path, ProjectState &Project) {
  FILE *File = std::fopen(Path.c_str(), "wb");
  ASSERT_NE(File, nullptr) << Path;
  {
    archive::Archive Ar(File, archive::Archive::store, Path.string());
    writeProjectFile(Ar, Project);
    Ar.Close();
  }
  std::fclose(File);
}

// The first river, or the plume line of a kind of the current option and
// species.
CSiteFeature *FeatureOf(ProjectState &P, int Kind) {
  for (CSiteFeature &F : P.m_featureList)
    if (F.kind == Kind && (Kind == FeatureRiver || (F.option == P.m_transportOption &&
                                                    F.species == P.m_currentSpecies)))
      return &F;
  return nullptr;
}

// One column of a table: how its dialog is reached, the value typed after
// the refusals, and where the project keeps it.
struct Column {
  std::string Name;
  int Table; // 0 river, 1 plume, 2 biodegradation
  int Col;
  std::string Good;
  // The value kept for the column's first row (internal units).
  std::function<double(ProjectState &)> Stored;
  // The good value in internal units.
  std::function<double(ProjectState &)> Expected;
};

class PluvexTableCells : public PluvexWindowTest {
protected:
  void SetUp() override {
    if (!Server.Running())
      GTEST_SKIP() << "no X server for the display test: " << Server.Why();
    Folder = CopyExampleProject("pluvex-table-cells");
    Project = Folder / "site1" / "site1.pvx";
    SetProjectDirectory(Folder);
    // The example with a river of two points that have their data, option
    // 5 (the biodegradation table) current, saved under its own name.
    ProjectState P = ReadProject(Project);
    const double W = P.m_gridStopX - P.m_gridStartX, H = P.m_gridStopY - P.m_gridStartY;
    CSiteFeature River;
    River.kind = FeatureRiver;
    River.name = "River 1";
    River.complete = 1;
    River.xSegmentPt = {P.m_gridStartX + 0.3 * W, P.m_gridStartX + 0.6 * W};
    River.ySegmentPt = {P.m_gridStartY + 0.2 * H, P.m_gridStartY + 0.2 * H};
    River.goodData = {1, 1};
    River.pointConductance = {2, 2};
    River.pointStage = {3, 3};
    P.m_featureList.push_back(River);
    P.m_transportOption = 5;
    P.m_projectSaved = 1;
    // The plume's boundary concentration, below its centre's, so that the
    // plume data dialog takes its lines.
    for (int Kind : {FeatureLeftPlume, FeatureCenterPlume, FeatureRightPlume})
      if (CSiteFeature *Line = FeatureOf(P, Kind))
        Line->value5 = 1e-3;
    ASSERT_NO_FATAL_FAILURE(WriteProject(Project, P));
    Prepared = FileBytes(Project);

    ASSERT_NO_FATAL_FAILURE(LaunchOn(Folder));
  }

  // Keys typed through the server, then handled.
  void Keys(std::initializer_list<KeySym> Syms) {
    for (KeySym Sym : Syms)
      RealKey(Peer, Sym);
    Settle();
  }
  void Type(const std::string &Text) {
    for (char C : Text)
      RealKey(Peer, static_cast<KeySym>(static_cast<unsigned char>(C)));
    Settle();
  }
  // The viewable top-level windows other than those in Known.
  std::vector<::Window> Others(const std::set<::Window> &Known) {
    std::vector<::Window> Found;
    for (const TopLevel &W : TopLevels(Peer))
      if (!Known.count(W.Id) && !W.OverrideRedirect)
        Found.push_back(W.Id);
    return Found;
  }
  // The one window that came up over Known once pluvex has handled what
  // it was sent; 0 when none did.
  ::Window NewWindow(const std::set<::Window> &Known) {
    Settle();
    return WaitFor(
        [&] {
          const std::vector<::Window> Found = Others(Known);
          return Found.size() == 1 ? Found[0] : ::Window(0);
        },
        5s);
  }
  // Back to the main window alone: Escape (a box, then its dialog), and
  // Enter where Escape changed nothing.
  void CloseAll() {
    for (int Try = 0; Try < 8 && !Others({Main}).empty(); ++Try) {
      const std::vector<::Window> Before = Others({Main});
      Keys({XK_Escape});
      if (Others({Main}) == Before)
        Keys({XK_Return});
    }
  }

  // Opens the dialog of a table by its menu keys, with the keyboard on
  // the table's first row in column Col; the dialog's window.
  ::Window OpenTable(int Table, int Col) {
    if (!WaitFor([&] { return FocusedWindow(Peer) == Main ? Main : ::Window(0); }, 10s))
      return 0;
    Settle();
    switch (Table) {
    case 0: // Edit > River parameters...
      RealKey(Peer, XK_e, {XK_Alt_L});
      Keys({XK_r});
      break;
    case 1: // the plumes' palette's "Numeric edit"
      // Transport inputs > Select TRANSPORT inputs > Initial Conditions >
      // Plume... shows the palette (and hides it when it is shown).
      if (!PlumePaletteShown) {
        RealKey(Peer, XK_t, {XK_Alt_L});
        Keys({XK_Down, XK_Right, XK_Down, XK_Right, XK_Down, XK_Return});
        PlumePaletteShown = true;
      }
      RealClick(Peer, Main, 60, NumericEditY);
      break;
    default: // Transport inputs > Select TRANSPORT inputs > Input Parameters...
      RealKey(Peer, XK_t, {XK_Alt_L});
      Keys({XK_Down, XK_Right, XK_Return});
      break;
    }
    const ::Window Dialog = NewWindow({Main});
    if (!Dialog)
      return 0;
    if (Table == 2) {
      // Control+Tab twice: the Biodegradation page, its table first.
      RealKey(Peer, XK_Tab, {XK_Control_L});
      RealKey(Peer, XK_Tab, {XK_Control_L});
    } else {
      // The first field, then Tab to the table.
      Keys({XK_Tab});
    }
    for (int Right = 1; Right < Col; ++Right)
      RealKey(Peer, XK_Right);
    Settle();
    return Dialog;
  }

  fs::path Folder, Project;
  std::string Prepared;
  // The height in the main window of the plumes' palette's "Numeric edit".
  int NumericEditY = 230;
  bool PlumePaletteShown = false;
};

TEST_F(PluvexTableCells, EveryNumberColumnRefusesWhatIsNoFiniteNumber) {
  ASSERT_TRUE(CanMovePointer(Peer)) << "the X server offers no XTEST";
  ProjectState Before = ReadProject(Project);
  const double W = Before.m_gridStopX - Before.m_gridStartX;
  const double H = Before.m_gridStopY - Before.m_gridStartY;
  auto X = [&](double Fraction) { return os::RoundTripText(Before.m_gridStartX + Fraction * W); };
  auto Y = [&](double Fraction) { return os::RoundTripText(Before.m_gridStartY + Fraction * H); };
  // The first point's value of a feature's array; NaN without one.
  auto First = [](int Kind, std::vector<double> CSiteFeature::*Values) {
    return [Kind, Values](ProjectState &P) {
      CSiteFeature *F = FeatureOf(P, Kind);
      return F && !(F->*Values).empty() ? (F->*Values)[0] : NAN;
    };
  };
  auto Point = [&](int Kind, bool IsX) {
    return First(Kind, IsX ? &CSiteFeature::xSegmentPt : &CSiteFeature::ySegmentPt);
  };
  auto Typed = [](const std::string &Text, double Factor) {
    return [Text, Factor](ProjectState &) { return std::atof(Text.c_str()) / Factor; };
  };
  std::vector<Column> Columns;
  for (grid::ROWCOL Col : RiverNumberColumns) {
    Column C{"river column " + std::to_string(Col), 0, Col, "", nullptr, nullptr};
    switch (Col) {
    case RiverColX:
      C.Good = X(0.35);
      C.Stored = Point(FeatureRiver, true);
      break;
    case RiverColY:
      C.Good = Y(0.25);
      C.Stored = Point(FeatureRiver, false);
      break;
    case RiverColConductance:
      C.Good = "4.5";
      C.Stored = First(FeatureRiver, &CSiteFeature::pointConductance);
      C.Expected = Typed(C.Good, Before.m_rateFactor);
      break;
    default:
      C.Good = "6.25";
      C.Stored = First(FeatureRiver, &CSiteFeature::pointStage);
      C.Expected = Typed(C.Good, Before.m_lengthFactor);
      break;
    }
    Columns.push_back(C);
  }
  for (int Col : PlumeNumberColumns) {
    Column C{"plume column " + std::to_string(Col), 1, Col, "", nullptr, nullptr};
    const int Kind = Col < PlumeColCenterX  ? FeatureLeftPlume
                     : Col > PlumeColConc ? FeatureRightPlume
                                           : FeatureCenterPlume;
    if (Col == PlumeColConc) {
      C.Good = "98765.5";
      C.Stored = First(FeatureCenterPlume, &CSiteFeature::pointConc);
      C.Expected = Typed(C.Good, Before.m_concFactor);
    } else {
      const bool IsX = Col == PlumeColLeftX || Col == PlumeColCenterX || Col == PlumeColRightX;
      const std::string Good = IsX ? X(0.05 + 0.01 * Col) : Y(0.05 + 0.01 * Col);
      C.Good = Good;
      C.Stored = Point(Kind, IsX);
    }
    Columns.push_back(C);
  }
  for (int Col = 1; Col <= KineticsTableCols; ++Col) {
    Column C{"biodegradation column " + std::to_string(Col), 2, Col, "", nullptr, nullptr};
    C.Good = Col == 1 ? "0.0625" : Col == 2 ? "1.5" : "2.5";
    C.Stored = [Col](ProjectState &P) { return P.m_acceptorKinetics[0][Col - 1]; };
    C.Expected = Typed(C.Good, Col == 1 ? Before.m_rateFactor : Before.m_concFactor);
    Columns.push_back(C);
  }

  std::vector<std::string> Faults;
  // What is up when a fault is found, kept as a screenshot named after it.
  auto Shot = [&](const std::string &Name) {
    std::string File = "pluvex-table-cells-" + Name;
    for (char &Ch : File)
      if (!std::isalnum(static_cast<unsigned char>(Ch)) && Ch != '-')
        Ch = '-';
    for (const ::Window W : Others({Main}))
      if (const std::optional<gdi::Surface> P = WindowPicture(Peer, W)) {
        std::string Error;
        SaveScreenshot(*P, File, &Error);
      }
    if (const std::optional<gdi::Surface> P = WindowPicture(Peer, Main)) {
      std::string Error;
      SaveScreenshot(*P, File + "-main", &Error);
    }
  };
  for (const Column &C : Columns) {
    SCOPED_TRACE(C.Name);
    const ::Window Dialog = OpenTable(C.Table, C.Col);
    if (!Dialog) {
      Faults.push_back(C.Name + ": its dialog did not open");
      Shot(C.Name + "-not-opened");
      CloseAll();
      continue;
    }
    bool Refused = true;
    for (const char *Text : NotNumbers) {
      // The text, Enter to leave the cell, Enter for the dialog's check.
      Type(Text);
      Keys({XK_Return, XK_Return});
      const ::Window Box = NewWindow({Main, Dialog});
      if (!Box) {
        Faults.push_back(C.Name + ": \"" + Text + "\" was taken");
        Shot(C.Name + "-taken-" + Text);
        Refused = false;
        break;
      }
      Keys({XK_Return});
      if (WaitFor([&] { return Others({Main, Dialog}).empty() ? Main : ::Window(0); }, 10s) == 0) {
        Faults.push_back(C.Name + ": Enter did not close the box that refused \"" + Text + "\"");
        Refused = false;
        break;
      }
    }
    if (Refused) {
      // The keyboard is on the refused cell: the good value lands there
      // and the dialog takes it.
      Type(C.Good);
      Keys({XK_Return, XK_Return});
      if (WaitFor([&] { return Others({Main}).empty() ? Main : ::Window(0); }, 10s) == 0) {
        Faults.push_back(C.Name + ": the value typed after the refusals did not close the dialog");
        Shot(C.Name + "-not-closed");
      }
    }
    CloseAll();
  }

  // Saved (Ctrl+S), the project holds the good values.
  RealKey(Peer, XK_s, {XK_Control_L});
  Settle();
  if (WaitFor([&] { return FileBytes(Project) != Prepared ? Main : ::Window(0); }, 20s) == 0) {
    Faults.push_back("Ctrl+S did not save the project");
  } else {
    ProjectState After;
    try {
      After = ReadProject(Project);
    } catch (const std::exception &Error) {
      Faults.push_back(std::string("the saved project does not open: ") + Error.what());
    }
    for (const Column &C : Columns) {
      const double Expected = C.Expected ? C.Expected(Before) : std::atof(C.Good.c_str());
      const double Saved = C.Stored(After);
      if (!(std::fabs(Saved - Expected) <= 1e-9 * std::fabs(Expected)))
        Faults.push_back(C.Name + ": saved " + os::RoundTripText(Saved) + ", typed " + C.Good);
    }
  }
  std::string Report;
  for (const std::string &F : Faults)
    Report += "  " + F + "\n";
  EXPECT_TRUE(Faults.empty()) << Faults.size() << " faults:\n" << Report;
  EXPECT_TRUE(Pluvex->Running());
}

} // namespace
