// The Reports menu commands.
#include "app/shell/frame/ReportCommands.h"

#include "app/document/PluvexDoc.h"
#include "app/reports/ReportDlg.h"

namespace {

// The flow, boundaries, no-flow and plume reports list the features as they
// are; the others first drop the unfinished ones.
bool removesIncompleteFeatures(int Kind) {
  return Kind != ReportFlow && Kind != ReportBoundaries && Kind != ReportNoFlow &&
         Kind != ReportPlumes;
}

} // namespace

void runReportCommand(CPluvexDoc &Doc, int Kind, const FlowInputEditors &Editors) {
  if (removesIncompleteFeatures(Kind))
    removeIncompleteFeatures(Doc);
  Doc.m_editMode = 128;
  if (!validateFlowInputs(Doc, Editors, 0))
    return;
  CReportDlg Dialog(Kind, Doc);
  Dialog.DoModal();
}
