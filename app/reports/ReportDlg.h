// The report dialog: a report of the project's inputs shown as the lines of
// a list, and from there sent to a text file, the clipboard, the user's
// word processor or spreadsheet, or the printer. Each output asks the
// report driver for the same lines again, into its own sink.
#pragma once

#include "app/reports/ReportWriters.h"

#include "platform/afx/Dialog.h"
#include "platform/win/Resources.h"

constexpr int IDD_REPORT = 186;
constexpr int IDC_REPORT_LIST = 1163;
constexpr int IDC_REPORT_PRINTER = 1012;
constexpr int IDC_REPORT_FILE = 1008;
constexpr int IDC_REPORT_CLIPBOARD = 1010;
constexpr int IDC_REPORT_WORD_PROCESSOR = 1009;
constexpr int IDC_REPORT_SPREADSHEET = 1011;

// Adds the report dialog's template (186) to the program's table.
void AddReportTemplates(win::ResourceTable &Table);

class CReportDlg : public afx::CDialog {
public:
  CReportDlg(int Kind, CPluvexDoc &Doc, win::HWND Parent = {});

  // The outputs of the dialog's buttons.
  void OnFile();
  void OnClipboard();
  void OnWordProcessor();
  void OnSpreadsheet();
  void OnPrinter();

protected:
  bool OnInitDialog() override;
  bool OnCommand(win::WPARAM WParam, win::LPARAM LParam) override;

private:
  // Writes the report as Output into the file Path (written beside it and
  // renamed over it); FALSE when the file could not be written. The counts
  // of what was written go to Sink.
  bool writeReportFile(const std::string &Path, int Output, ReportSink &Sink);
  // The word processor or spreadsheet output: the program found or asked
  // for, the report written to the project directory, the program started
  // on it.
  struct ProgramOutput {
    std::string *exe;
    const char *notFoundQuestion;
    const char *filter;
    const char *fileName;
    int output;
    const char *unableMessage;
  };
  void openInProgram(const ProgramOutput &Program);

  int m_kind;
  CPluvexDoc &m_doc;
};
