// Data labels: a small text at the nodes and cell centres of the zones of
// 2D frames and at the points of XY-maps: the point's index, the value of
// a variable, or its X and Y values.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/data/FieldData.h"
#include "engine/framecore/FrameCore.h"

#include <cstdint>
#include <functional>
#include <string>

// The text of a label at node (I, J, K) of the current zone (see the .cpp).
std::string DataLabelText(const DataLabels_s &Settings, int32_t I, int32_t J, int32_t K,
                          const FieldData_s *Values, const FieldData_s *Second, Boolean_t IsFE);

// One label at the data point (X, Y) of the current zone; nothing outside
// the clip limits of the grid area or for a value label without values.
void DrawDataLabel(const DataLabels_s &Settings, double X, double Y, int32_t I, int32_t J,
                   int32_t K, const FieldData_s *Values, const FieldData_s *Second, Boolean_t IsFE);
// The node label of the current zone (finite-element zones: I is the node).
void DrawNodeLabel(int32_t I, int32_t J, int32_t K, const FieldData_s *Values, Boolean_t IsFE);
// The label at the centre of a cell face (ordered: base point I, J, K and
// the plane direction; finite-element: element J).
void DrawCellLabel(int32_t I, int32_t J, int32_t K, int32_t ZoneType, int32_t Face, Boolean_t IsFE);
// Runs Walk, a drawing of data labels, twice: first gathering the values
// the labels show (drawing nothing), which sets the digits that tell them
// apart in the automatic format, then drawing them.
void DrawDataLabelsTellingApart(const std::function<void()> &Walk);
// All labels of the current 2D frame.
void DrawFieldDataLabels();
// The labels along one index line of an XY-map (linear node indices First
// .. Last by Step; Direction 0, 1, 2 for I, J, K); called by the XY walk.
void DrawXYMapDataLabels(int32_t Map, int32_t First, int32_t Step, int32_t Last, int32_t Direction);
