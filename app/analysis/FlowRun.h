// The pieces of one flow run that the analysis dialog's Start puts together
// (FlowRun.cpp): the arrays that live only as long as the run, the solver's
// arguments bound over the document's, the dialog's and the run's arrays,
// and the view of a finished run that the result-file writers take.
#pragma once

#include "app/analysis/FlowGather.h"
#include "app/analysis/FlowResultFiles.h"
#include "app/models/FlowSolver.h"

#include <vector>

class CPluvexDoc;

// Arrays of one run: cell centres (XC, YC), grid-line positions (XV, YV),
// and heads and velocities at the (NXM + 1) x (NYM + 1) nodes.
struct FlowRunArrays {
  std::vector<double> XC, YC, XV, YV, H, VX, VY;
};

// Sizes the run's arrays, the dialog's outputs and the document's flow
// results for the gathered grid. The document's arrays are replaced, so a
// run never leaves arrays of another grid's size behind; the well arrays
// keep the gathered wells and grow to NWMAX for the river entries the
// solver appends.
void prepareFlowRun(CPluvexDoc &Doc, FlowAnalysisArrays &A, FlowRunArrays &Run);

// The solver's arguments over the document's well and river arrays, the
// gathered arrays and the run's; the stop flag and the error words start
// at 0.
models::FlowMainArgs bindFlowMainArgs(CPluvexDoc &Doc, FlowAnalysisArrays &A, FlowRunArrays &Run);

// What the result-file writers take from a finished run.
FlowResultInputs flowResultInputs(const CPluvexDoc &Doc, const FlowAnalysisArrays &A,
                                  const FlowRunArrays &Run);
