// Result-choice dialogs and the plume and mass result commands
// (ResultMenus.h). Each dialog is a table of buttons with their macro and
// data file; a button plots and the dialog stays open until Exit.
#include "app/analysis/ResultMenus.h"

#include "app/analysis/PlotLauncher.h"
#include "app/analysis/TransportResultStamps.h"
#include "app/document/PluvexDoc.h"
#include "app/document/ResultFileNames.h"
#include "app/document/ShellServices.h"
#include "app/document/dialogs/DialogTemplateBuilders.h"

#include "platform/afx/Dialog.h"
#include "platform/afx/MessageBox.h"
#include "platform/os/Os.h"
#include "platform/win/Win.h"

#include <vector>

namespace {

using namespace pluvex_templates;

// One button, and what its click plots. Ids are unique only within a dialog: 1566 is "VC" in
// template 245 and the aquifer mass in 248, so a lookup must stay inside one dialog's list.
struct ChoiceButton {
  int Id;
  const char *Text;
  TransportResultFile Data;
  int Block, Slot; // the macro in the macro-name table
  // True for the pumped-mass buttons, which are disabled while the project has no wells.
  bool NeedsWells;
};

// One dialog as plain data. BuildTemplate lays it out, CResultChoiceDlg answers its clicks, and
// both reach it through DialogOf, so a button added to the table is drawn and handled without
// further code.
struct ChoiceDialog {
  int Template;
  const char *Caption;
  const char *Group;
  std::vector<ChoiceButton> Buttons;
  // Optional: a line under the group's title, and inner groups side by side
  // that share the buttons out in order, as many to each.
  const char *Note = nullptr;
  // When this is not empty, Note must be set too and the number of buttons must be a multiple of
  // the number of columns, listed one whole column after the other.
  std::vector<const char *> Columns = {};
};

// Finds the table entry for a template number. The table is built on the first call and lives
// until the program ends, so callers may keep the reference.
const ChoiceDialog &DialogOf(int Template) {
  static const std::vector<ChoiceDialog> Dialogs = {
      {244,
       "Mass Results Option 1",
       "Plot Massl vs. time",
       {{1008, "Total mass in the aquifer", MassResult, TimeMacroBlock, 0, false},
        {1558, "Total mass pumped out of wells", MassResult, TimeMacroBlock, 1, true}}},
      {245,
       "Mass Results Option 2 ",
       "Plot Mass vs. time",
       {{1559, "PCE", MassResult, TimeMacroBlock, 0, false},
        {1560, "TCE", MassResult, TimeMacroBlock, 1, false},
        {1561, "DCE", MassResult, TimeMacroBlock, 2, false},
        {1562, "VC", MassResult, TimeMacroBlock, 3, false},
        {1563, "PCE", MassResult, TimeMacroBlock, 4, true},
        {1564, "TCE", MassResult, TimeMacroBlock, 5, true},
        {1565, "DCE", MassResult, TimeMacroBlock, 6, true},
        {1566, "VC", MassResult, TimeMacroBlock, 7, true}},
       "*** Select 1 of 8 ***",
       {"Total mass in aquifer", "Total mass pumped out of all wells"}},
      {248,
       "Mass Results Option 3",
       "Plot Mass/Welll concetrations vs. time  (BTEX)",
       {{1566, "Total mass in the aquifer", MassResult, TimeMacroBlock, 0, false},
        {1567, "Total mass pumped out of wells", MassResult, TimeMacroBlock, 1, true}}},
      {249,
       "Mass Results Option 4 & 5",
       "Plot Mass/Well concentration vs. time(BTEX)",
       {{1562, "Total mass in the aquifer", MassResult, TimeMacroBlock, 0, false},
        {1563, "Total mass pumped out of wells", MassResult, TimeMacroBlock, 1, true}}},
      {243,
       "Plume Results Option 2",
       "Plot Groundwater concentrations",
       {{1008, "PCE", TranspResult, PlumeMacroBlock, 0, false},
        {1009, "TCE", TranspResult, PlumeMacroBlock, 1, false},
        {1010, "DCE", TranspResult, PlumeMacroBlock, 2, false},
        {1011, "VC", TranspResult, PlumeMacroBlock, 3, false}}},
      {246,
       "Plume Results Option 3",
       "Plot Groundwater Concentrations",
       {{1008, "BTEX", TranspResult, PlumeMacroBlock, 0, false},
        {1565, "O2", TranspResult, PlumeMacroBlock, 1, false}}},
      {247,
       "Plume Result Option 4 & 5 ",
       "Plot Groundwater concentrations",
       {{1008, "BTEX", TranspResult, PlumeMacroBlock, 0, false},
        {1009, "O2", TranspResult, PlumeMacroBlock, 1, false},
        {1010, "NO3", TranspResult, PlumeMacroBlock, 2, false},
        {1011, "Fe(II)", TranspResult, PlumeMacroBlock, 3, false},
        {1012, "SO4", TranspResult, PlumeMacroBlock, 4, false},
        {1013, "CH4", TranspResult, PlumeMacroBlock, 5, false}}},
  };
  for (const ChoiceDialog &D : Dialogs)
    if (D.Template == Template)
      return D;
  // An unknown number gets the first entry, template 244, instead of an error.
  return Dialogs.front();
}

// The buttons in inner groups side by side under the note, Exit below.
DialogTemplate BuildColumnsTemplate(const ChoiceDialog &D) {
  const int Columns = static_cast<int>(D.Columns.size());
  // Whole division: the 8 buttons of template 245 in 2 columns give 4 rows. A remainder would
  // leave the last buttons out of the dialog.
  const int Rows = static_cast<int>(D.Buttons.size()) / Columns;
  const int ColumnCx = 140, InnerCy = 14 + Rows * 18;
  // For template 245 the inner groups are 14 + 4 * 18 = 86 high, the outer one 122, and the dialog
  // 318 by 156 units.
  const int Cx = 22 + Columns * (ColumnCx + 8), OuterCy = 36 + InnerCy;
  DialogTemplate T = pluvex_templates::Dialog(D.Caption, Cx, OuterCy + 34);
  T.Items.push_back(Group(D.Group, 7, 7, Cx - 14, OuterCy));
  T.Items.push_back(Label(D.Note, 14, 19, Cx - 28));
  for (int c = 0; c < Columns; ++c) {
    const int X = 14 + c * (ColumnCx + 8);
    T.Items.push_back(Group(D.Columns[static_cast<size_t>(c)], X, 34, ColumnCx, InnerCy));
    for (int r = 0; r < Rows; ++r) {
      // Runs down a column before moving right: with 4 rows, column 1 and row 2 give index 6, the
      // pumped "DCE" button.
      const ChoiceButton &B = D.Buttons[static_cast<size_t>(c * Rows + r)];
      T.Items.push_back(Push(B.Id, B.Text, X + 10, 46 + r * 18, ColumnCx - 20, 14));
    }
  }
  // IDCANCEL is not in the button table, so the click passes through OnCommand to the base class,
  // which closes the dialog.
  T.Items.push_back(Push(win::IDCANCEL, "Exit", Cx - 57, OuterCy + 13, 50, 14));
  return T;
}

DialogTemplate BuildTemplate(const ChoiceDialog &D) {
  if (!D.Columns.empty())
    return BuildColumnsTemplate(D);
  const int Rows = static_cast<int>(D.Buttons.size());
  // Each row adds 18 units to the group and the dialog alike. With two buttons the dialog is 76
  // high, and Y has reached 56 when Exit is placed at 62.
  DialogTemplate T = pluvex_templates::Dialog(D.Caption, 200, 40 + Rows * 18);
  T.Items.push_back(Group(D.Group, 7, 7, 186, 10 + Rows * 18));
  int Y = 20;
  for (const ChoiceButton &B : D.Buttons) {
    T.Items.push_back(Push(B.Id, B.Text, 20, Y, 160, 14));
    Y += 18;
  }
  T.Items.push_back(Push(win::IDCANCEL, "Exit", 140, Y + 6, 50, 14));
  return T;
}

// Serves all the result-choice dialogs. The one template number picks both the dialog resource and
// the table entry, which keeps the ids on screen and in the table in step. It holds references
// only, so the document must outlive the dialog.
class CResultChoiceDlg : public afx::CDialog {
public:
  CResultChoiceDlg(CPluvexDoc &Doc, int Template)
      : CDialog(Template), m_doc(Doc), m_choice(DialogOf(Template)) {}

protected:
  bool OnInitDialog() override {
    CDialog::OnInitDialog();
    for (const ChoiceButton &B : m_choice.Buttons)
      if (B.NeedsWells)
        win::EnableWindow(GetDlgItem(B.Id), m_doc.NWELL != 0);
    return true;
  }
  // Looks the clicked id up in this dialog's own buttons. A match is plotted and reported as
  // handled, which leaves the dialog open for the next choice; everything else goes to the base
  // class.
  bool OnCommand(win::WPARAM WParam, win::LPARAM LParam) override {
    const int Id = win::LOWORD(WParam);
    if (win::HIWORD(WParam) == win::BN_CLICKED)
      for (const ChoiceButton &B : m_choice.Buttons)
        if (B.Id == Id) {
          UpdateData(true);
          // Templates 247 and 249 each serve options 4 and 5, so the table cannot fix the file
          // names; the option completes them at the click.
          const int Option = m_doc.m_transportOption;
          plotTransportResult(m_doc, transportResultPath(B.Data, Option),
                              plotMacroName(B.Block, Option, B.Slot));
          return true;
        }
    return CDialog::OnCommand(WParam, LParam);
  }

private:
  CPluvexDoc &m_doc;
  const ChoiceDialog &m_choice;
};

intptr_t RunChoice(CPluvexDoc &Doc, int Template) {
  CResultChoiceDlg Dlg(Doc, Template);
  return Dlg.DoModal();
}

// A bare result file name, found in TR_OUT for the well and monitor series.
std::string ResultDataPath(const std::string &Name) {
  if (os::IsAbsoluteName(Name))
    return Name;
  // rfind from position 0 is a prefix test: "wellc1.plt" becomes "TR_OUT/wellc1.plt", while
  // "mass1.plt" keeps its bare name. The test is case-sensitive.
  const bool InTrOut = Name.rfind("wellc", 0) == 0 || Name.rfind("monptc", 0) == 0;
  return engineFilePath(InTrOut ? "TR_OUT/" + Name : Name);
}

} // namespace

void plotTransportResult(CPluvexDoc &Doc, const std::string &DataFile,
                         const std::string &MacroFile) {
  invalidateView(Doc.m_pView);
  // The macro is looked for in TEMP, but the launcher puts myTRANSP.MCR in its place when the
  // project uses the user's own macros.
  launchEnginePlot(Doc, TransportResultPlot, ResultDataPath(DataFile),
                   engineFilePath("TEMP/" + MacroFile));
}

void onPlotPlumeResults(CPluvexDoc &Doc) {
  // Tested before the question about old results, so the user is not asked about output that was
  // not saved.
  if (!Doc.m_debugFlags[0]) {
    afx::AfxMessageBox("Unable to continue:  output not saved");
    return;
  }
  // Only an answer of 1 stops the command; any other value goes on to the plot.
  if (checkTransportResultsCurrent(Doc) == 1)
    return;
  switch (Doc.m_transportOption) {
  case 1:
    // Option 1 has a single plume plot, so it needs no choice dialog and takes slot 0 directly.
    plotTransportResult(Doc, transportResultPath(TranspResult, 1),
                        plotMacroName(PlumeMacroBlock, 1, 0));
    return;
  case 2:
    RunChoice(Doc, 243);
    return;
  case 3:
    RunChoice(Doc, 246);
    return;
  case 4:
  case 5:
    RunChoice(Doc, 247);
    return;
  default:
    return;
  }
}

// Returns 0 both when the check on old results stops the command and when the option is outside 1
// to 5; otherwise the value comes from the modal dialog.
intptr_t runMassResultsDlg(CPluvexDoc &Doc) {
  if (checkTransportResultsCurrent(Doc) == 1)
    return 0;
  switch (Doc.m_transportOption) {
  case 1:
    return RunChoice(Doc, 244);
  case 2:
    return RunChoice(Doc, 245);
  case 3:
    return RunChoice(Doc, 248);
  case 4:
  case 5:
    return RunChoice(Doc, 249);
  default:
    return 0;
  }
}

void AddResultChoiceTemplates(win::ResourceTable &Table) {
  // Each number here needs an entry in DialogOf's table; one without would be registered with the
  // layout of template 244.
  for (int Template : {243, 244, 245, 246, 247, 248, 249})
    Table.Dialogs[Template] = BuildTemplate(DialogOf(Template));
}

void installTransportResultHooks() {
  // Setting empty hooks is the way to get the current ones back. They are out of place until the
  // second call below, so nothing may rely on a hook in between.
  ShellHooks Hooks = SetShellHooks({});
  // A hook installed earlier is kept, so this can be called again without replacing it.
  if (!Hooks.checkTransportResultsCurrent)
    Hooks.checkTransportResultsCurrent = [](ProjectState &Doc) {
      return askTransportResultsCurrent(Doc);
    };
  SetShellHooks(std::move(Hooks));
}
