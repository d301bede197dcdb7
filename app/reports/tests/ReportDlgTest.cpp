// The report dialog under the headless display: the list it shows, and its
// outputs to a file, the clipboard, the spreadsheet question and the
// printer (pages never lost or added).
#include "app/reports/ReportDlg.h"

#include "app/analysis/tests/FlowProjectFixture.h"
#include "app/document/dialogs/tests/DialogTestSupport.h"

#include "platform/print/Print.h"
#include "platform/win/Clipboard.h"
#include "platform/win/PrintDialogs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// Binary mode keeps the line ends as they were written, so a comparison is byte for byte. A file
// that cannot be opened reads as an empty string.
std::string FileText(const std::string &Path) {
  std::ifstream In(Path, std::ios::binary);
  std::stringstream S;
  S << In.rdbuf();
  return S.str();
}

class ReportDlgTest : public DialogTest {
protected:
  // The base fixture is set up first, then the resources and the project the dialog works on.
  // Finished print jobs outlive a dialog, so they are cleared to let a test count its own.
  void SetUp() override {
    DialogTest::SetUp();
    RegisterPluvexResources({AddReportTemplates});
    flowfixture::MakePlaneFlowProject(Doc);
    ProjectDirectory = fs::current_path().string();
    print::ClearFinishedJobs();
    // Print dialog questions are answered with a default-constructed answer, not with an empty
    // optional.
    win::SetPrintDialogScript([](const win::PrintDialogQuery &) {
      return std::optional<win::PrintDialogAnswer>(win::PrintDialogAnswer{});
    });
  }
  // The script and the jobs are shared beyond this fixture, so both are reset before the base
  // class is torn down.
  void TearDown() override {
    win::SetPrintDialogScript({});
    print::ClearFinishedJobs();
    DialogTest::TearDown();
  }
  // The steps are registered before DoModal, which returns only once the dialog has ended. Body
  // therefore runs while the dialog is open, and the click on OK after it lets DoModal return
  // IDOK. The dialog is a local that outlives the call, so the reference handed to Body stays
  // valid.
  void Run(int Kind, const std::string &Shot, std::function<void(Driver &, CReportDlg &)> Body) {
    CReportDlg Dialog(Kind, Doc);
    OnDialog("Report", Shot, [&](Driver &D) {
      Body(D, Dialog);
      D.Click(win::IDOK);
    });
    EXPECT_EQ(Dialog.DoModal(), win::IDOK);
  }
  CPluvexDoc Doc;
};

TEST_F(ReportDlgTest, ListShowsTheReportAndFileSavesIt) {
  // The file name is queued before the dialog runs; the save request made by the File button takes
  // it as its answer.
  DialogChoices = {(fs::current_path() / "grid.csv").string()};
  Lines Shown;
  Run(ReportGrid, "report-grid", [&](Driver &D, CReportDlg &) {
    // The list can be read only while the dialog is open, so the lines are copied here and checked
    // after Run.
    Shown = D.Entries(IDC_REPORT_LIST);
    D.Click(IDC_REPORT_FILE);
  });
  ASSERT_EQ(Shown.size(), 8u);
  // The blank at the end is the field separator, not part of the number.
  EXPECT_EQ(Shown[1], "No. of columns   = 10 ");
  ASSERT_EQ(DialogRequests.size(), 1u);
  EXPECT_EQ(DialogRequests[0].DefaultExtension, "txt");
  EXPECT_EQ(Messages, Lines{"Data saved to file " + (fs::current_path() / "grid.csv").string()});
  // Blank-separated text also under a .csv name.
  std::string Expected;
  for (const std::string &Line : Shown)
    Expected += Line + "\n";
  // The relative name leads to the same file as the full path above, since that was built from the
  // current directory.
  EXPECT_EQ(FileText("grid.csv"), Expected);
}

TEST_F(ReportDlgTest, ClipboardHoldsTheLinesOfTempTxt) {
  Run(ReportAll, "report-all", [&](Driver &D, CReportDlg &) { D.Click(IDC_REPORT_CLIPBOARD); });
  EXPECT_EQ(Messages, Lines{"Data saved to clipboard. "});
  ASSERT_TRUE(win::OpenClipboard({}));
  const std::optional<std::string> Text = win::GetClipboardData(win::CF_TEXT);
  // The clipboard is closed before the text is checked, so a failed assertion does not leave it
  // open for later tests.
  win::CloseClipboard();
  ASSERT_TRUE(Text);
  EXPECT_EQ(*Text, FileText("temp.txt"));
  EXPECT_NE(Text->find("*** TRAN BC report"), std::string::npos);
}

TEST_F(ReportDlgTest, SpreadsheetAsksForAMissingProgram) {
  Doc.m_spreadsheetExe = "C:\\MSOFFICE\\EXCEL\\EXCEL.EXE";
  // The prepared answer is No to the question about the missing program, after which no temp.csv
  // may be written.
  Answers = {afx::IDNO};
  Run(ReportGrid, "report-spreadsheet",
      [&](Driver &D, CReportDlg &) { D.Click(IDC_REPORT_SPREADSHEET); });
  EXPECT_EQ(Messages, Lines{"Spreadsheet executable file C:\\MSOFFICE\\EXCEL\\EXCEL.EXE not "
                            "found.\r\n\r\nWould you like to find the spreadsheet executable "
                            "file ???"});
  EXPECT_FALSE(fs::exists("temp.csv"));
}

TEST_F(ReportDlgTest, SpreadsheetGetsCommaSeparatedFields) {
  // This program exits at once with success, so the command runs through without a message and
  // leaves temp.csv to be read.
  Doc.m_spreadsheetExe = "/bin/true";
  Run(ReportGrid, "report-spreadsheet-run",
      [&](Driver &D, CReportDlg &) { D.Click(IDC_REPORT_SPREADSHEET); });
  EXPECT_TRUE(Messages.empty());
  // The same line ends in a blank in the list; here the separator is a comma.
  EXPECT_NE(FileText("temp.csv").find("No. of columns   = 10,\n"), std::string::npos);
}

// The "File Printer" has 56 lines to a page (90% of 6300 / 100). A page is
// begun only for a line still to print: no page is lost or added.
TEST_F(ReportDlgTest, PrintedReportLosesOrAddsNoPage) {
  // The cases sit on both sides of the page limit: 56 lines just fit, 57 need a second page, and
  // 112 fill two pages without starting a third. An empty list still prints one page.
  for (const auto &[Lines, Pages] :
       {std::pair{0, 1}, {1, 1}, {55, 1}, {56, 1}, {57, 2}, {112, 2}}) {
    print::ClearFinishedJobs();
    // Lines is copied by name because a structured binding cannot be captured by a default capture
    // before C++20.
    Run(ReportGrid, "report-print", [&, Lines = Lines](Driver &, CReportDlg &Dlg) {
      const win::HWND List = Dlg.GetDlgItem(IDC_REPORT_LIST);
      // The grid report is replaced by numbered lines, so the page count depends on the case
      // alone.
      win::SendMessage(List, win::LB_RESETCONTENT, 0, 0);
      for (int i = 0; i < Lines; ++i)
        win::SendMessage(List, win::LB_ADDSTRING, 0,
                         reinterpret_cast<win::LPARAM>(std::to_string(i).c_str()));
      Dlg.OnPrinter();
    });
    const std::vector<print::PrintedJob> Jobs = print::FinishedJobs();
    ASSERT_EQ(Jobs.size(), 1u);
    EXPECT_EQ(Jobs[0].Document, "test");
    ASSERT_EQ(Jobs[0].Pages.size(), static_cast<size_t>(Pages)) << Lines << " lines";
    size_t Printed = 0;
    for (const print::PrintedPage &Page : Jobs[0].Pages)
      Printed += Page.Texts.size();
    // The sum over the pages shows that no line is dropped or repeated at a page break: 57 lines
    // must come out as 57 texts.
    EXPECT_EQ(Printed, static_cast<size_t>(Lines));
  }
}

} // namespace
