// The report driver: the writer of each kind, and all reports in one run
// behind their banners.
#include "app/reports/ReportWriters.h"

namespace {

using Writer = void (*)(CPluvexDoc &, ReportBuilder &);

struct ReportEntry {
  int kind;
  Writer write;
  const char *banner; // in the all-reports run
};

// In the order of the all-reports run; every banner ends in one blank.
constexpr ReportEntry Reports[] = {
    {ReportGrid, writeGridReport, "*** GRID report **************************** "},
    {ReportRivers, writeRiverReport, "*** RIVERS report ************************** "},
    {ReportLakes, writeLakeReport, "*** LAKES report *************************** "},
    {ReportNoFlow, writeNoFlowReport, "*** NOFLOW report ************************** "},
    {ReportPlumes, writePlumeReport, "*** PLUMES report ************************** "},
    {ReportBoundaries, writeBoundaryPointReport, "*** BOUNDARIES report *********************** "},
    {ReportFlow, writeFlowReport, "*** FLOW report ***************************** "},
    {ReportTransportParameters, writeTransportParameterReport,
     "*** TRAN PARAM report *********************** "},
    {ReportInitialConditions, writeInitialConditionReport,
     "*** TRAN IC report ************************** "},
    {ReportBoundaryConditions, writeBoundaryConditionReport,
     "*** TRAN BC report ************************** "},
};

} // namespace

void produceReport(CPluvexDoc &Doc, ReportSink &Sink, int Kind) {
  Sink.longestLine = 0;
  Sink.lineCount = 0;
  ReportBuilder B(Sink);
  for (const ReportEntry &Report : Reports) {
    if (Kind == ReportAll) {
      B.emitText(" ");
      B.emitText(Report.banner);
      Report.write(Doc, B);
    } else if (Kind == Report.kind) {
      Report.write(Doc, B);
    }
  }
}
