/*
 * Keeps the single display state that the probe windows share and reads probe point 0 out of a
 * record, refusing null, XY or empty ones before touching the outputs.
 */
#include "engine/dialogs/probe/ProbeDisplay.h"

#include <cstdlib>

namespace {
ProbeDisplayState_s DisplayState;
} // namespace

ProbeDisplayState_s &ProbeDisplay() {
  return DisplayState;
}

void ResetProbeDisplay() {
  DisplayState = ProbeDisplayState_s{};
}

Boolean_t IndexInRange(int32_t V, int32_t Max, int32_t Step) {
  const int64_t w = std::llabs(int64_t(V) + Step);
  // With Max 10, V -10 passes because 10 <= 10, while V 9 with Step 1 gives 10 and fails. The sum
  // is taken in 64 bits, so it cannot overflow.
  return (V < 0 && w <= Max) || w < Max;
}

Boolean_t ProbeFieldValue(const ProbeInfo_t *Record, int32_t Var, double *Value) {
  if (!Record || Record->IsXYProbe || Record->Field.ProbeValues.empty() || Var < 0)
    return false;
  const std::vector<double> &values = Record->Field.ProbeValues[0];
  if (size_t(Var) >= values.size())
    return false;
  *Value = values[size_t(Var)];
  return true;
}

Boolean_t ProbeFieldPoint(const ProbeInfo_t *Record, int32_t *Zone, int32_t *Node,
                          Boolean_t *CellValid, int32_t *Cell) {
  if (!Record || Record->IsXYProbe || Record->Field.ProbeZone.empty())
    return false;
  const auto &f = Record->Field;
  *Zone = f.ProbeZone[0];
  *Node = f.NodesAreValid && !f.NodeIndex.empty() ? f.NodeIndex[0] : -1;
  *CellValid = !f.CellIsValid.empty() && f.CellIsValid[0];
  *Cell = f.CellIndex.empty() ? -1 : f.CellIndex[0];
  return true;
}
