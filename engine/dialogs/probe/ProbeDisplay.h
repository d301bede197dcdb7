// What the probe windows show: the one record they read, the rows scrolled
// to, the point a Probe/Edit dialog edits and the XY axis probes run along.
// Shared by the probe results sheet, the Probe/Edit Data dialogs, the Probe
// At sheet and the probe mouse mode; kept for as long as the engine runs.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/interact/Probe.h"

#include <cstdint>

struct ProbeDisplayState_s {
  ProbeInfo_t *ProbeResult = nullptr;
  Boolean_t ProbeResultValid = false;
  Boolean_t ProbeOneLinePerRow = true;
  int16_t ProbeRowsPerPage = 10;
  int16_t ProbeVarTopRow = 0;
  int16_t ProbeMapTopRow = 0;
  int32_t ProbeFieldPage = 0;
  Boolean_t ProbeXYPageIsInterpolated = true;
  Boolean_t ProbeNodeIsValid = false;
  int32_t ProbeNodeIndex = 0;
  Boolean_t ProbeZoneIsOrdered = true;
  int16_t ProbeEditZone = -1;
  Boolean_t ProbeAxisIsX = true;
  int16_t ProbeAxisNumber = 0;
  Boolean_t ProbeSheetLaunching = false;
};

ProbeDisplayState_s &ProbeDisplay();
// Back to the start-up values (tests).
void ResetProbeDisplay();

// Index V (0-based; negative counts back from the last) of a dimension of
// Max points, after a step of Step, still names a point.
Boolean_t IndexInRange(int32_t V, int32_t Max, int32_t Step);

// The record's value of Var at probe point 0, read only within what the
// probe filled; FALSE when it holds none.
Boolean_t ProbeFieldValue(const ProbeInfo_t *Record, int32_t Var, double *Value);
// Zone, node and cell of probe point 0; FALSE when the record has no point.
Boolean_t ProbeFieldPoint(const ProbeInfo_t *Record, int32_t *Zone, int32_t *Node,
                          Boolean_t *CellValid, int32_t *Cell);
