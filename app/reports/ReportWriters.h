// The report driver and the report writers of the project's inputs. Each
// writer starts with the builder's prologue and emits its lines through the
// builder; the driver picks the writer by the report kind.
#pragma once

#include "app/reports/ReportLines.h"

#include "app/document/PluvexDoc.h"

// Report kinds.
enum ReportKind : int {
  ReportFlow = 1,
  ReportBoundaries = 3,
  ReportRivers = 4,
  ReportLakes = 5,
  ReportNoFlow = 6,
  ReportPlumes = 7,
  ReportGrid = 8,
  ReportTransportParameters = 9,
  ReportInitialConditions = 10,
  ReportBoundaryConditions = 11,
  ReportAll = 13,
};

// Produces the report of Kind into the sink; the sink's counters start at 0
// and cover every line of the call. Any other kind produces nothing.
void produceReport(CPluvexDoc &Doc, ReportSink &Sink, int Kind);

// The writers (ReportsInputs.cpp, ReportsFeatures.cpp, ReportsTransport.cpp).
void writeGridReport(CPluvexDoc &Doc, ReportBuilder &B);
void writeFlowReport(CPluvexDoc &Doc, ReportBuilder &B);
void writeNoFlowReport(CPluvexDoc &Doc, ReportBuilder &B);
void writeBoundaryPointReport(CPluvexDoc &Doc, ReportBuilder &B);
void writeRiverReport(CPluvexDoc &Doc, ReportBuilder &B);
void writeLakeReport(CPluvexDoc &Doc, ReportBuilder &B);
void writePlumeReport(CPluvexDoc &Doc, ReportBuilder &B);
void writeTransportParameterReport(CPluvexDoc &Doc, ReportBuilder &B);
void writeInitialConditionReport(CPluvexDoc &Doc, ReportBuilder &B);
void writeBoundaryConditionReport(CPluvexDoc &Doc, ReportBuilder &B);
