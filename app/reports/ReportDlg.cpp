// The report dialog (template 186) and its outputs.
#include "app/reports/ReportDlg.h"

#include "app/document/ShellServices.h"
#include "app/document/dialogs/DialogTemplateBuilders.h"
#include "app/document/dialogs/ListPrint.h"

#include "platform/afx/FileDialog.h"
#include "platform/afx/MessageBox.h"
#include "platform/os/Os.h"
#include "platform/os/ReplacementFile.h"
#include "platform/win/Clipboard.h"

#include <algorithm>

namespace {

using namespace pluvex_templates;

// The list box takes most of the 420 by 250 dialog and the five output buttons sit in one row
// inside the group box. "Finished" carries IDOK and is the default button, so Enter closes the
// dialog.
DialogTemplate ReportTemplate() {
  DialogTemplate T = pluvex_templates::Dialog("Report", 420, 250);
  // Report lines are aligned by padding with blanks, so the columns only line up in a fixed-pitch
  // font.
  T.FontFace = "Courier";
  T.Items = {
      DialogItem(IDC_REPORT_LIST, "ListBox", "", WS_VSCROLL | WS_HSCROLL | WS_BORDER | WS_TABSTOP,
                 7, 7, 406, 190),
      Group("Output to", 7, 202, 340, 40),
      Push(IDC_REPORT_PRINTER, "Printer", 13, 218, 60, 14),
      Push(IDC_REPORT_FILE, "File", 79, 218, 60, 14),
      Push(IDC_REPORT_CLIPBOARD, "Clipboard", 145, 218, 60, 14),
      Push(IDC_REPORT_WORD_PROCESSOR, "Word processor", 211, 218, 64, 14),
      Push(IDC_REPORT_SPREADSHEET, "Spreadsheet", 281, 218, 60, 14),
      DialogItem(IDOK, "Button", "Finished", BS_DEFPUSHBUTTON | WS_TABSTOP, 360, 222, 53, 14),
  };
  return T;
}

// Without a project directory the bare name is returned, which makes the path relative to the
// current directory.
std::string inProjectDirectory(const std::string &Name) {
  return ProjectDirectory.empty() ? Name : ProjectDirectory + "/" + Name;
}

} // namespace

void AddReportTemplates(win::ResourceTable &Table) {
  Table.Dialogs[IDD_REPORT] = ReportTemplate();
}

CReportDlg::CReportDlg(int Kind, CPluvexDoc &Doc, win::HWND Parent)
    : afx::CDialog(IDD_REPORT, Parent), m_kind(Kind), m_doc(Doc) {}

// The list is filled once, here, through a sink whose callback adds one list box entry per emitted
// line. The base class call comes first.
bool CReportDlg::OnInitDialog() {
  afx::CDialog::OnInitDialog();
  const win::HWND List = GetDlgItem(IDC_REPORT_LIST);
  ReportSink Sink;
  Sink.outputType = ReportToList;
  Sink.addToList = [List](const std::string &Line) {
    win::SendMessage(List, win::LB_ADDSTRING, 0, reinterpret_cast<win::LPARAM>(Line.c_str()));
  };
  produceReport(m_doc, Sink, m_kind);
  // A list box does not work out its own horizontal range. WS_HSCROLL has no effect on long lines
  // until an extent, in pixels, is set.
  win::SendMessage(List, win::LB_SETHORIZONTALEXTENT, 1000, 0);
  return true;
}

// The control ID is in the low word of WParam. The output buttons are handled here and leave the
// dialog open; everything else, IDOK included, goes to the base class.
bool CReportDlg::OnCommand(win::WPARAM WParam, win::LPARAM LParam) {
  switch (win::LOWORD(static_cast<win::DWORD>(WParam))) {
  case IDC_REPORT_FILE:
    OnFile();
    return true;
  case IDC_REPORT_CLIPBOARD:
    OnClipboard();
    return true;
  case IDC_REPORT_WORD_PROCESSOR:
    OnWordProcessor();
    return true;
  case IDC_REPORT_SPREADSHEET:
    OnSpreadsheet();
    return true;
  case IDC_REPORT_PRINTER:
    OnPrinter();
    return true;
  default:
    return afx::CDialog::OnCommand(WParam, LParam);
  }
}

// Sink must not need setting up by the caller: the output type and stream are filled in here, and
// produceReport resets the counts. If Open fails, Sink is left untouched.
bool CReportDlg::writeReportFile(const std::string &Path, int Output, ReportSink &Sink) {
  os::ReplacementFile File;
  if (!File.Open(Path))
    return false;
  Sink.outputType = Output;
  Sink.file = File.Stream();
  produceReport(m_doc, Sink, m_kind);
  // The stream belongs to File, while Sink lives on in the caller, so the pointer is dropped
  // before File commits and goes out of scope.
  Sink.file = nullptr;
  return File.Commit();
}

void CReportDlg::OnFile() {
  afx::CFileDialog Dialog(false, "txt", inProjectDirectory(m_doc.m_reportFile),
                          afx::OFN_HIDEREADONLY | afx::OFN_OVERWRITEPROMPT,
                          "Text files (*.txt) |*.txt|Comma separated variable files (*.csv) "
                          "|*.csv |All files (*.*) |*.*||");
  if (Dialog.DoModal() != afx::IDOK)
    return;
  const std::string Path = Dialog.GetPathName();
  ReportSink Sink;
  // Blank-separated also under a .csv name.
  if (!writeReportFile(Path, ReportToTextFile, Sink)) {
    afx::AfxMessageBox(formatReport("Error: unable to open REPORT output file %s", Path.c_str()));
    return;
  }
  afx::AfxMessageBox(formatReport("Data saved to file %s", Path.c_str()));
}

// The clipboard text takes a detour through temp.txt: the report is written there and read back in
// one piece, so the clipboard gets the same lines as a text file.
void CReportDlg::OnClipboard() {
  const std::string Path = inProjectDirectory("temp.txt");
  ReportSink Sink;
  if (!writeReportFile(Path, ReportToTextFile, Sink)) {
    afx::AfxMessageBox("Unable to open Notebook file.\r\n\r\nClose Notebook and try again.");
    return;
  }
  // The text of temp.txt, within the size its counts give, terminated.
  std::string Text;
  if (FILE *File = os::OpenFile(Path, "rb")) {
    // An upper bound for the file size: each line needs at most longestLine characters plus its
    // line break. With 3 lines, the widest 40, that is 42 * 3 = 126 bytes. The second resize cuts
    // Text to the bytes really read.
    const size_t Capacity = static_cast<size_t>(Sink.longestLine + 2) * Sink.lineCount;
    Text.resize(Capacity);
    Text.resize(std::fread(Text.data(), 1, Capacity, File));
    std::fclose(File);
  }
  if (!win::OpenClipboard(m_hWnd)) {
    afx::AfxMessageBox("Error copying data to Clipboard.");
    return;
  }
  // The clipboard must be open before it can be emptied, and emptied before new data is set. The
  // size passed includes the terminating null that CF_TEXT requires.
  win::EmptyClipboard();
  const bool Stored = win::SetClipboardData(win::CF_TEXT, Text.c_str(), Text.size() + 1);
  // Closed before any message box appears, since other programs cannot use the clipboard while it
  // is held open.
  win::CloseClipboard();
  if (!Stored) {
    afx::AfxMessageBox("Error copying data to Clipboard.");
    return;
  }
  afx::AfxMessageBox(formatReport("Data saved to clipboard. %s", ""));
}

// Loops until the program file can be opened, or the user answers No or cancels the file dialog. A
// chosen path is stored through Program.exe, that is, in the document, and is tested again on the
// next pass.
void CReportDlg::openInProgram(const ProgramOutput &Program) {
  while (true) {
    // Opening for reading only tests that the file exists and is readable, not that it can be run.
    if (FILE *Exe = os::OpenFile(*Program.exe, "r")) {
      std::fclose(Exe);
      break;
    }
    if (afx::AfxMessageBox(formatReport(Program.notFoundQuestion, Program.exe->c_str()),
                           afx::MB_YESNO) != afx::IDYES)
      return;
    // Programs here carry no extension: the filter shows every file.
    afx::CFileDialog Dialog(true, "", "*", afx::OFN_HIDEREADONLY | afx::OFN_OVERWRITEPROMPT,
                            Program.filter);
    if (Dialog.DoModal() != afx::IDOK)
      return;
    *Program.exe = Dialog.GetPathName();
  }
  const std::string Path = inProjectDirectory(Program.fileName);
  ReportSink Sink;
  if (!writeReportFile(Path, Program.output, Sink)) {
    afx::AfxMessageBox(Program.unableMessage);
    return;
  }
  // The report file is the program's one argument; nothing goes through a
  // shell.
  const std::string Exe = os::ResolveFileName(*Program.exe);
  if (!os::StartProcess({Exe, Path}, os::ProcessOptions{ProjectDirectory}))
    afx::AfxMessageBox(formatReport("Error in connecting to %s %s", Exe.c_str(), Path.c_str()));
}

void CReportDlg::OnWordProcessor() {
  openInProgram({&m_doc.m_wordProcessorExe,
                 "Word processor executable file %s not found.\r\n\r\nWould you like to find "
                 "the word processor executable file ???",
                 "Word Processor executable file (*) | * ||", "temp.txt", ReportToTextFile,
                 "Unable to open word processor file.\r\n\r\nClose file and try again."});
}

// The .csv output makes the builder end each field with a comma instead of a blank.
void CReportDlg::OnSpreadsheet() {
  openInProgram({&m_doc.m_spreadsheetExe,
                 "Spreadsheet executable file %s not found.\r\n\r\nWould you like to find the "
                 "spreadsheet executable file ???",
                 "Spreadsheet executable file (*) | * ||", "temp.csv", ReportToCsvFile,
                 "Unable to open spreadsheet file.\r\n\r\nClose file and try again."});
}

// Prints the lines already in the list box; unlike the other outputs it does not run produceReport
// again.
void CReportDlg::OnPrinter() {
  int16_t PageWidth = 0, PageHeight = 0;
  printListLines(m_hWnd, GetDlgItem(IDC_REPORT_LIST), PageWidth, PageHeight);
}
