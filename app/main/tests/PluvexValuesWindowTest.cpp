// pluvex in a real window, driven by keys typed through the server, its
// values read from the clipboard as another program reads it; one run of
// the program for each table of cases. Every value its dialogs and the
// transport sheet's pages refuse with a box, typed into its field, left for
// another field and sent with OK (or a turn of the page): once Enter
// answers the box the keyboard is back in the refused field with its whole
// text selected, as typed (Control+C there copies exactly the typed text).
// Every report of the Reports menu, copied by its Clipboard button under
// each time unit: a number labelled with a unit of time or of rate reads
// back, through that unit, as the value it shows in days; and the
// transport sheet's fields show the same numbers in the unit their labels
// name.
// GoogleTest before Xlib, whose macros (None, Status) clash with its names.
#include <gtest/gtest.h>

#include "PluvexMenuKeys.h"
#include "PluvexUnderTest.h"
#include "app/document/Units.h"
#include "platform/tests/display/XPeer.h"

#include <X11/keysym.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace displaytest;
using namespace pluvextest;
using namespace std::chrono_literals;

// A refusal: the dialog's menu command; the keys from the focus it opens
// with to the field ("T" Tab, "D" Down, "P" Control+Tab to the next page,
// "E" Enter on a dialog that comes first, "K" a click on "Enter site
// coordinates from keyboard"); the refused text; the keys that leave the
// field for another one and send the value ("T" Tab, "S" Shift+Tab, then
// "O" Enter for the default button or "P" Control+Tab to the next page);
// the box's message, for the reader. Left out, with the same road: the
// river and plume tables' cells (the example has no river; a plume's table
// opens from its palette by the mouse), the plume boundary concentration,
// the Surfer file's name (a wizard of the plume palette), and a project
// directory that cannot be made (the test would need a folder it may not
// write).
struct Refusal {
  const char *Command;
  const char *Keys;
  const char *Typed;
  const char *Send;
  const char *Message;
};

// The example project: transport option 1 with the equilibrium sorption
// model, a grid from 0 to 2000 in x and y with its wells and features
// inside.
constexpr const char *Sheet = "Transport inputs.. > Select TRANSPORT inputs > Input Parameters...";
constexpr const char *Regional = "Flow inputs > Regional flow parameters...";
constexpr const char *NewGrid = "File > New";
const Refusal Refusals[] = {
    {Regional, "", "98765", "TO", "Reference head x value is beyond bounds of grid."},
    {Regional, "T", "-98765", "TO", "Reference head y value is beyond bounds of grid."},
    {Regional, "TTT", "-0.25", "TO", "Invalid data.  Gradient must be >= 0"},
    {Regional, "TTTTT", "-3.5", "TO", "Invalid data.  Radius of influence must be > 0"},
    {"Flow inputs > Properties > Aquifer properties...", "T", "1.5", "SO",
     "Porosity must be > 0 and < 1"},
    // Left out: an empty well name ("Well name unspecifed."): an empty
    // selection puts nothing on the clipboard to compare.
    {"Edit > Well parameters...", "T", "0", "TO", "Well rate must not be = 0"},
    {"Edit > Well parameters...", "TT", "-0.5", "TO", "Well radius must be > 0"},
    {"Options > Change Project Directory..", "", "abc", "TO",
     "Do not use root directory or full path < 4 characters"},
    {"Options > Change Project Directory..", "", "relative", "TO",
     "Full path name required.  e.g. C:\\TESTDIR"},
    // The sorption page: Down in the model radios picks Two-Site, Down
    // twice Multi-Site, whose fields it enables.
    {Sheet, "PTDT", "-1.5", "TO", "INVALID DATA:  Two Site Mass transfer rate must be > 0"},
    {Sheet, "PTDTT", "1.25", "TO", "INVALID DATA:  Fraction of soil mass must be >=0 and <= 1"},
    {Sheet, "PTDDT", "25", "TO",
     "INVALID VALUE FOR NK:\r\n NK = 25\r\nNK must be between 2 and 20"},
    {Sheet, "PTDDTT", "-0.75", "TP", "INVALID DATA:  Multi Site Median must be > 0"},
    {Sheet, "PTDDTTT", "-2.5", "SO", "INVALID DATA:  Standard deviation must be > 0"},
    // A value the exchange itself refuses ("Please enter a number.").
    {Sheet, "PTDDTT", "abc", "TP", "Please enter a number."},
    // A new project's grid (File > New: Select units by Enter, the
    // coordinates typed, not read from a DXF file): they come last, as they
    // replace the example. Left out: the grid's checks against the wells
    // and features inside it, which a new project has none of.
    {NewGrid, "EKE", "-0", "TO", "Number of rows and columns must be >= 1"},
    {NewGrid, "EKETTT", "-2", "TO", "Number of rows and columns must be >= 1"},
    {NewGrid, "EKETT", "-5", "TO", "Column stop must be greater than column start"},
    {NewGrid, "EKETTTTT", "-6", "SO", "Row stop must be greater than row start"},
};

class PluvexValuesWindow : public PluvexWindowTest {
protected:
  void SetUp() override {
    if (!Server.Running())
      GTEST_SKIP() << "no X server for the display test: " << Server.Why();
    Folder = CopyExampleProject("pluvex-refusals");
    SetProjectDirectory(Folder);
    ASSERT_NO_FATAL_FAILURE(LaunchOn(Folder));
  }

  // The viewable top-level windows besides the main window.
  std::vector<::Window> Others() {
    std::vector<::Window> Found;
    for (const TopLevel &W : TopLevels(Peer))
      if (W.Id != Main && !W.OverrideRedirect)
        Found.push_back(W.Id);
    return Found;
  }
  // Back to the main window alone: Escape, then Enter, until nothing else
  // is up.
  bool CloseAll() {
    for (int Try = 0; Try < 8 && !Others().empty(); ++Try) {
      RealKey(Peer, Try % 2 ? XK_Return : XK_Escape);
      Settle();
    }
    return Others().empty();
  }
  void Type(const std::string &Text) {
    for (const char C : Text) {
      const KeySym Sym = C == '-' ? XK_minus : C == '.' ? XK_period : static_cast<KeySym>(C);
      RealKey(Peer, Sym);
    }
  }
  void Keys(const std::string &Steps) {
    for (const char Step : Steps) {
      if (Step == 'T')
        RealKey(Peer, XK_Tab);
      else if (Step == 'S')
        RealKey(Peer, XK_Tab, {XK_Shift_L});
      else if (Step == 'O' || Step == 'E')
        RealKey(Peer, XK_Return);
      else if (Step == 'K' && !Others().empty())
        // The second radio button of "Site coordinates selection type"
        // (10, 22 dialog units; base units 6 x 13 pixels).
        RealClick(Peer, Others().back(), 30, 44);
      else if (Step == 'D')
        RealKey(Peer, XK_Down);
      else if (Step == 'P')
        RealKey(Peer, XK_Tab, {XK_Control_L});
      Settle();
    }
  }

  // Command opened by its keys once the main window has the keyboard.
  void Open(const MenuCommandPath &Command) {
    EXPECT_FALSE(Command.Name.empty());
    EXPECT_NE(WaitFor([&] { return FocusedWindow(Peer) == Main ? Main : ::Window(0); }, 30s), 0u)
        << "the main window does not have the keyboard";
    TypeMenuKeys(Peer, Command);
    Settle();
  }
  void SelectUnit(const struct UnitCategory &Category, int To);
  std::string CopiedReport(const MenuCommandPath &Command);

  fs::path Folder;
};

TEST_F(PluvexValuesWindow, TheRefusedFieldHasTheKeyboardWithItsTextSelectedAfterTheBox) {
  ASSERT_TRUE(CanMovePointer(Peer)) << "the X server offers no XTEST";
  std::vector<std::string> Faults;
  for (const Refusal &R : Refusals) {
    const std::string Case = std::string(R.Command) + " [" + R.Keys + "] \"" + R.Typed + "\"";
    SCOPED_TRACE(Case);
    const MenuCommandPath Command = MenuCommandNamed(R.Command);
    ASSERT_FALSE(Command.Name.empty()) << "the menus have no command " << R.Command;
    ASSERT_NE(WaitFor([&] { return FocusedWindow(Peer) == Main ? Main : ::Window(0); }, 30s), 0u)
        << "the main window does not have the keyboard";
    TypeMenuKeys(Peer, Command);
    Settle();
    const std::vector<::Window> Opened = Others();
    if (Opened.size() != 1) {
      Faults.push_back(Case + ": its keys opened " + std::to_string(Opened.size()) +
                       " windows, not one dialog");
      CloseAll();
      continue;
    }
    const ::Window Dialog = Opened.front();
    Keys(R.Keys);
    // The field's text is selected as the keys reach it: typing replaces it.
    Type(R.Typed);
    Keys(R.Send);
    ::Window Box = 0;
    for (::Window W : Others())
      if (W != Dialog)
        Box = W;
    if (!Box) {
      if (const std::optional<gdi::Surface> Picture = WindowPicture(Peer, Dialog)) {
        std::string Error;
        SaveScreenshot(*Picture, "pluvex-refusal-unrefused-" + std::to_string(&R - Refusals),
                       &Error);
      }
      Faults.push_back(Case + ": no box refused it (" + R.Message + ")");
      CloseAll();
      continue;
    }
    RealKey(Peer, XK_Return);
    Settle();
    if (Others().size() != 1) {
      Faults.push_back(Case + ": Enter did not answer the box alone");
      CloseAll();
      continue;
    }
    RealKey(Peer, XK_c, {XK_Control_L});
    Settle();
    const std::optional<SelectionAnswer> Copied = ReadClipboard(Peer, "UTF8_STRING");
    const std::string Got = Copied ? Copied->Bytes : "(nothing)";
    if (Got != R.Typed)
      Faults.push_back(Case + ": after \"" + R.Message + "\" Control+C copied \"" + Got +
                       "\", not the refused field's whole text as typed");
    if (!CloseAll())
      Faults.push_back(Case + ": Escape and Enter do not close the dialog");
  }

  // A table's cell: a new project of option 5 (its grid as offered, option
  // 5's radio button clicked, the grid's note answered), its biodegradation
  // table (the sheet's third page, where the keyboard lands in the table's
  // first cell, O2's decay rate). The refused rate, left for the next cell
  // and sent by a turn of the page, is refused; after the box a digit
  // typed replaces it, and the page turns without a box.
  Open(MenuCommandNamed("File > New"));
  Keys("EKEE");
  if (Others().size() == 1)
    RealClick(Peer, Others().front(), 36, 115); // "Option 5 ..." at 14, 66
  Settle();
  Keys("EE");
  Open(MenuCommandNamed(Sheet));
  Keys("PP");
  Type("-5");
  Keys("TP");
  if (Others().size() != 2) {
    Faults.push_back("biodegradation table: no box refused the decay rate -5");
  } else {
    Keys("E");
    Type("7");
    Keys("P");
    if (Others().size() != 1)
      Faults.push_back("biodegradation table: after the box a digit typed did not replace the "
                       "refused decay rate");
  }
  CloseAll();

  std::string Report;
  for (const std::string &F : Faults)
    Report += "  " + F + "\n";
  EXPECT_TRUE(Faults.empty()) << Faults.size() << " faults:\n" << Report;
  EXPECT_TRUE(Pluvex->Running());
}

// ---- Numbers shown in units ------------------------------------------------------

// A number of a report labelled with a unit, from a line "name = number
// unit".
struct Labelled {
  std::string Number, Unit;
};
std::map<std::string, Labelled> LabelledNumbers(const std::string &Report) {
  std::map<std::string, Labelled> Found;
  std::istringstream Lines(Report);
  std::string Line;
  while (std::getline(Lines, Line)) {
    const size_t Equals = Line.find('=');
    if (Equals == std::string::npos)
      continue;
    std::istringstream Rest(Line.substr(Equals + 1));
    Labelled L;
    if (!(Rest >> L.Number >> L.Unit))
      continue;
    std::string Name = Line.substr(0, Equals);
    while (!Name.empty() && Name.back() == ' ')
      Name.pop_back();
    Found[Name] = L;
  }
  return Found;
}

// A category of units of the Select Units dialog: where its first radio
// button stands (dialog units; the buttons 12 units apart below it, 10
// high), the example project's choice, and the units shown under each
// choice with their factors from the stored unit. The length is feet
// throughout (it is locked once a project has its grid).
struct UnitCategory {
  const char *Name;
  int X, Y;
  int Example;
  int Count;
  std::vector<std::pair<std::string, double>> (*Units)(int Choice);
};
std::vector<std::pair<std::string, double>> TimeChoice(int C) {
  return {{TimeUnits[C].rate.label, TimeUnits[C].rate.factor},
          {std::string("feet^2/") + TimeUnits[C].time.label, 1 / TimeUnits[C].time.factor}};
}
template <const auto &Table>
std::vector<std::pair<std::string, double>> PlainChoice(int C) {
  return {{Table[C].label, Table[C].factor}};
}
std::vector<std::pair<std::string, double>> ConcChoice(int C) {
  return {{ConcUnits[C].water.label, ConcUnits[C].water.factor}};
}
const UnitCategory UnitCategories[] = {
    {"time", 14, 61, 3, TimeUnitRange.count, TimeChoice},
    {"mass", 14, 139, 0, MassUnitRange.count, PlainChoice<MassUnits>},
    {"concentration", 117, 17, 0, ConcUnitRange.count, ConcChoice},
    {"pumping rate", 117, 61, 2, PumpingUnitRange.count, PlainChoice<PumpingUnits>},
    {"recharge", 117, 126, 0, RechargeUnitRange.count, PlainChoice<RechargeUnits>},
    {"conductivity", 225, 37, 2, ConductivityUnitRange.count, PlainChoice<ConductivityUnits>},
};

// Options > Select Units...: a click on the category's choice To, then OK
// by Enter. (The dialog's base units are 6 x 13 pixels.)
void PluvexValuesWindow::SelectUnit(const UnitCategory &Category, int To) {
  Open(MenuCommandNamed("Options > Select Units..."));
  const std::vector<::Window> Dialog = Others();
  ASSERT_EQ(Dialog.size(), 1u) << "Select Units... showed no dialog";
  RealClick(Peer, Dialog.front(), (Category.X + 10) * 6 / 4, (Category.Y + 12 * To + 5) * 13 / 8);
  Settle();
  Keys("O");
}

// The text a report puts on the clipboard: the report dialog's Clipboard
// button (the third stop after its list), the box answered by Enter, the
// dialog closed by Escape.
std::string PluvexValuesWindow::CopiedReport(const MenuCommandPath &Command) {
  Open(Command);
  Keys("TTT");
  RealKey(Peer, XK_space);
  Settle();
  RealKey(Peer, XK_Return);
  Settle();
  const std::optional<SelectionAnswer> Copied = ReadClipboard(Peer, "UTF8_STRING");
  CloseAll();
  return Copied ? Copied->Bytes : "";
}

// Every report copied under each choice of each unit category: a number
// labelled with one of the category's units is the number the dialogs show
// for the stored value in that unit (ShownFromStored), the stored value
// being what the same line shows under the category's stored unit (factor
// 1).
TEST_F(PluvexValuesWindow, ReportNumbersReadBackThroughTheUnitTheyAreLabelledWith) {
  ASSERT_TRUE(CanMovePointer(Peer)) << "the X server offers no XTEST";
  std::vector<MenuCommandPath> Reports;
  for (const MenuCommandPath &Command : MenuCommands())
    if (Command.Name.rfind("Reports > ", 0) == 0 && Command.Name != "Reports > All...")
      Reports.push_back(Command);
  ASSERT_FALSE(Reports.empty());
  // Left out: "Reports > All..." asks for the reports to put together: its
  // lines are those of the reports above.
  std::vector<std::string> Faults;
  std::map<std::string, int> Checked;
  for (const UnitCategory &Category : UnitCategories) {
    SCOPED_TRACE(Category.Name);
    int Stored = 0;
    while (Category.Units(Stored).front().second != 1)
      ++Stored;
    // Copied under a choice: the reports that Wanted keeps (the others
    // left empty).
    auto Copies = [&](int Choice, const std::vector<bool> &Wanted) {
      SelectUnit(Category, Choice);
      std::vector<std::map<std::string, Labelled>> Out(Reports.size());
      for (size_t R = 0; R < Reports.size(); ++R)
        if (Wanted[R])
          Out[R] = LabelledNumbers(CopiedReport(Reports[R]));
      return Out;
    };
    const std::vector<std::map<std::string, Labelled>> InStored =
        Copies(Stored, std::vector<bool>(Reports.size(), true));
    // Under the other choices, only the reports with a line in one of the
    // category's units.
    std::vector<bool> WithUnits(Reports.size(), false);
    for (size_t R = 0; R < Reports.size(); ++R)
      for (const auto &[Name, L] : InStored[R])
        for (const auto &[Unit, F] : Category.Units(Stored))
          WithUnits[R] = WithUnits[R] || L.Unit == Unit;
    for (int Choice = 0; Choice < Category.Count; ++Choice) {
      if (Choice == Stored)
        continue;
      const std::vector<std::map<std::string, Labelled>> Shown = Copies(Choice, WithUnits);
      for (size_t R = 0; R < Reports.size(); ++R)
        for (const auto &[Name, L] : Shown[R]) {
          double Factor = 0;
          for (const auto &[Unit, F] : Category.Units(Choice))
            if (L.Unit == Unit)
              Factor = F;
          const auto Base = InStored[R].find(Name);
          if (Factor == 0 || Base == InStored[R].end())
            continue;
          ++Checked[Category.Name];
          const double Value = std::strtod(Base->second.Number.c_str(), nullptr);
          const double Expected = ShownFromStored<double>(Value, Factor);
          if (std::strtod(L.Number.c_str(), nullptr) != Expected)
            Faults.push_back(Reports[R].Name + ": " + Name + " = " + L.Number + " " + L.Unit +
                             ", but " + Base->second.Number + " " + Base->second.Unit + " is " +
                             os::RoundTripText(Expected) + " " + L.Unit);
        }
    }
    SelectUnit(Category, Category.Example);
  }
  // The example's reports label numbers with units of time, rate and
  // conductivity at least.
  for (const char *Category : {"time", "recharge", "conductivity"})
    EXPECT_GT(Checked[Category], 0) << "no report line carries a unit of " << Category;
  std::string Report;
  for (const std::string &F : Faults)
    Report += "  " + F + "\n";
  EXPECT_TRUE(Faults.empty()) << Faults.size() << " faults:\n" << Report;
  EXPECT_TRUE(Pluvex->Running());
}

} // namespace
