// EDIT of picked zones and XY mappings: an attribute lands in every plot
// layer of the zone (mesh, contour, vector, scatter, shade, boundary) or
// mapping (lines, symbols, bar charts, error bars) that the frame shows;
// a layer group with an option inside sets that layer's own setting. The
// edits are made by PickAttributes.cpp; the hooks here let the sidebar
// take part in turning layers on.
#pragma once

#include "engine/ZynTypes.h"

#include <cstdint>
#include <functional>

// SUBBOUNDARY values.
enum SubBoundaryEdit_e : int32_t {
  SubBoundary_All = 0,
  SubBoundary_Add = 1,
  SubBoundary_Remove = 2,
  SubBoundary_AddOnly = 3
};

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

// The frame's contour, vector and error-bar layers are turned on through
// the sidebar's layer controls, which may ask the user first; the sidebar's
// check box follows the frame's layer. The stand-ins turn the layer on
// without asking and answer TRUE.
struct PickLayerHooks_s {
  std::function<Boolean_t()> SetContourLayer;
  std::function<Boolean_t()> SetVectorLayer;
  std::function<Boolean_t()> SetErrorBarLayer;
  std::function<void()> UpdateSidebarLayerBoxes;
};
PickLayerHooks_s InstallPickLayerHooks(PickLayerHooks_s Hooks);
const PickLayerHooks_s &PickLayerHooks();
void ResetPickLayerHooks();
