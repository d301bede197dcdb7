// The cells of a contoured plane as the line tracer and the flooding
// both walk them: the values of an array read without a type switch, an
// ordered plane's nodes and cells, the corner nodes of a cell or element
// face, and the interrupt check. Used inside engine/render only.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/data/FieldData.h"
#include "engine/data/IndexRange.h"
#include "engine/data/Lock.h"
#include "engine/graphics/GraphicsServices.h"

#include <cstdint>

// Elements of a finite-element zone between two interrupt checks.
constexpr int32_t ElementsPerInterruptCheck = 400;

inline Boolean_t ContourDrawInterrupted() {
  return GetGraphicsInterfaceServices().Interrupted();
}

// The arrays of the current zone as the contour walks read them.
using ValueReader = FieldValueReader;

// An ordered plane: base node, strides and cell counts along u and v.
struct Plane_s {
  int32_t Base = 0, UStep = 1, VStep = 1, NU = 0, NV = 0;
  int32_t Node(int32_t U, int32_t V) const { return Base + U * UStep + V * VStep; }
};

inline Plane_s PlaneOf(int32_t Kind, int32_t Index) {
  switch (Kind) {
  case 0:
    return {Index, CurIMax, CurIMax * CurJMax, CurJMax - 1, CurKMax - 1};
  case 1:
    return {Index * CurIMax, 1, CurIMax * CurJMax, CurIMax - 1, CurKMax - 1};
  default:
    return {Index * CurIMax * CurJMax, 1, CurIMax, CurIMax - 1, CurJMax - 1};
  }
}

// Corner nodes of the cell at (U, V) in the order c0..c3.
inline void CellCorners(const Plane_s &P, int32_t U, int32_t V, int32_t C[4]) {
  C[0] = P.Node(U, V);
  C[1] = C[0] + P.UStep;
  C[2] = C[1] + P.VStep;
  C[3] = C[0] + P.VStep;
}

// The four corner nodes of a cell or element face.
inline void CornerNodes(Boolean_t IsFE, int32_t Kind, int32_t Cell, int32_t N[4]) {
  N[0] = N[1] = N[2] = N[3] = Cell;
  GetCellIndicies(IsFE, IsFE ? Kind : (Kind == 8 ? 2 : Kind), Cell, &N[0], &N[1], &N[2], &N[3]);
}
