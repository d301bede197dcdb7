/*
 * Runs printing and export through installed jobs and, when one succeeds during macro recording,
 * records the matching command. The jobs sit in one function-local static set whose empty slots
 * are filled, so the actions can call them without testing first. A parsed EXPORT command ends in
 * the same Action_Export as a direct call, so both are logged and recorded alike.
 */
#include "engine/action/OutputActions.h"

#include "engine/action/Actions.h"
#include "engine/action/MacroRecord.h"
#include "engine/base/ErrorReport.h"
#include "engine/base/TextScan.h"
#include "engine/macro/CommandExecution.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/macro/SetValueInterface.h"
#include "engine/settings/StyleCore.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

Boolean_t NotAvailable() {
  ReportError("Action command not available yet.");
  return false;
}

struct OutputJobs {
  PrintJobFn PrintPlot;
  ExportJobFn ExportToFile;
  PrinterQueryFn PrinterPrintsToFile;
};

OutputJobs WithStandIns(OutputJobs Jobs) {
  if (!Jobs.PrintPlot)
    Jobs.PrintPlot = [] { return NotAvailable(); };
  if (!Jobs.ExportToFile)
    Jobs.ExportToFile = [](Boolean_t) { return NotAvailable(); };
  if (!Jobs.PrinterPrintsToFile)
    Jobs.PrinterPrintsToFile = [] { return Boolean_t(false); };
  return Jobs;
}

// Built on first use, so an install that runs during static initialisation still finds a complete
// set.
OutputJobs &Jobs() {
  static OutputJobs jobs = WithStandIns({});
  return jobs;
}

Boolean_t OutputRecording() {
  return MacroRecordingActive && MacroRecordFile != nullptr;
}

void LogPrintTarget() {
  if (!BatchModeFlag)
    return;
  const PrintSetupStyle_s &print = GlobalStyle.PrintSetup;
  if (print.SendPrintToFile)
    WriteLogLine(BatchLogFile, "Printing to : %s", print.PrintFName ? print.PrintFName : "");
  else
    WriteLogLine(BatchLogFile, "Printing to : SPOOLER");
}

} // namespace

void InstallOutputJobs(PrintJobFn PrintPlot, ExportJobFn ExportToFile,
                       PrinterQueryFn PrinterPrintsToFile) {
  Jobs() =
      WithStandIns({std::move(PrintPlot), std::move(ExportToFile), std::move(PrinterPrintsToFile)});
}

Boolean_t Action_Print() {
  LogAction("Print");
  // Kept so that the override below lasts for this one print.
  const Boolean_t sendToFile = GlobalStyle.PrintSetup.SendPrintToFile;
  // A system printer on the port "FILE:" writes the print file: without
  // its name the page would go nowhere.
  if (!GlobalStyle.Interface.UseZynarisPrintDrivers && Jobs().PrinterPrintsToFile())
    GlobalStyle.PrintSetup.SendPrintToFile = true;
  // Logged after the override, so the batch log names the file when the printer itself writes to
  // one.
  LogPrintTarget();
  Boolean_t ok = Jobs().PrintPlot();
  // Put back before the recording step, and after a failed print too, since the result waits in
  // ok.
  GlobalStyle.PrintSetup.SendPrintToFile = sendToFile;
  if (ok && OutputRecording())
    ok = RecordActionCommand(MacroAction_PRINT);
  return ok;
}

Boolean_t Action_Export(Boolean_t Append) {
  LogAction("Export");
  // A failed export leaves no line in the macro.
  if (!Jobs().ExportToFile(Append))
    return false;
  if (!OutputRecording())
    return true;
  char *cmd = nullptr;
  TackOnCommand(&cmd, MacroAction_EXPORT, 1, false);
  TackOnIntOption(&cmd, Append ? 1 : 0, MacroOption_APPEND);
  return FlushMacroCommand(&cmd, false, MacroRecordFile);
}

Boolean_t ParseExportCommand(const char **Cursor, int32_t Line, const char *CommandText) {
  Boolean_t append = false;
  // EXPORT with nothing after it exports with append false; with APPEND, a nonzero integer gives
  // true and 0 gives false.
  if (SkipBlanks(Cursor) != '\0') {
    int32_t option = -1;
    double d = 0.0;
    ArbParam_t i = 0;
    if (!ScanActionOption(Cursor, Line, CommandText, ActionCommandToken, MacroAction_EXPORT,
                          &option, &d, &i))
      return false;
    if (option != MacroOption_APPEND) {
      ReportInvalidOption(MacroAction_EXPORT, ActionCommandToken, option, SetValueCommandToken,
                          Line, CommandText);
      return false;
    }
    append = i != 0;
  }
  return Action_Export(append);
}
