// Whether a point or cell of the current zone is visible under the current
// frame's value blanking and IJK blanking (settings from FieldView.h). The
// zone must be current (Lock.h), so that CurBlankVar holds the blanking
// variable. Called per cell while drawing.
#pragma once

#include "engine/ZynTypes.h"

#include <cstdint>

// The cells a CellKind names for an ordered zone: a cell of constant I, J
// or K, or a volume cell (treated as a K cell outside 3D frames).
enum BlankCellKind_e : int32_t {
  BlankCell_I = 0,
  BlankCell_J = 1,
  BlankCell_K = 2,
  BlankCell_Volume = 8
};

// Whether value blanking that cuts at CutOff (values at or below it when
// CutBelow, else at or above it) hides Value.
Boolean_t ValueIsBlanked(Boolean_t CutBelow, double CutOff, double Value);

// TRUE when visible. IsPoint: Index is a point and only its value counts.
// Otherwise Index is the base point of an ordered cell of CellKind, or an
// element of a finite-element zone (IsFE). IJK blanking applies to Zone
// only when it is the zone the settings name, and never to finite-element
// zones.
Boolean_t PassesValueBlanking(int32_t CellKind, int32_t Index, Boolean_t IsFE, Boolean_t IsPoint,
                              int32_t Zone);
// FALSE when PassesValueBlanking passes every point and cell of Zone under
// the present settings, so that a loop over them may leave it out.
Boolean_t BlankingMayHide(Boolean_t IsFE, int32_t Zone);
