// EDIT of picked zones and XY mappings: an attribute lands in every plot
// layer of the zone (mesh, contour, vector, scatter, shade, boundary) or
// mapping (lines, symbols, bar charts, error bars) that the frame shows;
// a layer group with an option inside sets that layer's own setting.
// Used by PickAttributes.cpp only.
#pragma once

#include "engine/ZynTypes.h"

#include <cstdint>

// One attribute for one picked object. LayerRefused is shared by the
// objects of one edit: after the user refuses to turn a frame layer on, no
// further object of the edit turns that layer on.
struct LayerEdit_s {
  int32_t Attr = 0, Sub = 0;
  ArbParam_t Value = 0;
  double DValue = 0.0;
  Boolean_t *LayerRefused = nullptr;
};

// Point: the picked data point (-1 for none).
void EditPickedZone(const LayerEdit_s &Edit, int32_t Zone, int32_t Point);
void EditPickedXYMap(const LayerEdit_s &Edit, int32_t Map);
