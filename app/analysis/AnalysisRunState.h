// What an analysis run of the "Analyse" dialog works on: the project, the
// solver arguments the dialog keeps and the stop flag the run polls. The
// dialog (FlowDialog.h) holds one; the runs take it without the dialog.
#pragma once

#include "app/analysis/FlowGather.h"

#include <cstdint>

class CPluvexDoc;

struct AnalysisRunState {
  CPluvexDoc *m_pDoc = nullptr; // set by the opener
  // The flow solver's stop flag, polled once per iteration.
  int32_t m_flow_stop = 0;
  // The solver arguments the dialog keeps (FlowGather.h).
  FlowAnalysisArrays m_args;
};
