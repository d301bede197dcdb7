// The one walk over the items of a zone that both sizes the 3D sort heap
// and fills it, so the two always agree; and the small helpers the sort
// and the 3D drawer share. Used inside engine/render only.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/data/FieldData.h"
#include "engine/data/FrameAccess.h"
#include "engine/data/IndexRange.h"
#include "engine/data/Lock.h"
#include "engine/framecore/FrameCore.h"

#include <algorithm>
#include <cstdint>

struct GeomRecord_s;

// What a zone puts into the heap.
struct ZoneItemShows_s {
  Boolean_t Vectors, NodeObjects, Tangent, Blanked;
  int32_t CellType, Planes;
};

ZoneItemShows_s ZoneItemShows(const Frame_s *Frame, int32_t Zone);
// The zone's vectors are drawn tangent to its surface: ISTANGENT, not a
// volume, and an ordered zone only on one plane family.
Boolean_t VectorsAreTangent(const Frame_s *Frame, int32_t Zone);
// The eye-depth range of a cell item of the current zone (work arrays).
void CellDepthRange(int32_t Index, uint8_t Code, double *Min, double *Max);
// The same with the depths of the zone's nodes read through Depth.
void CellDepthRange(int32_t Index, uint8_t Code, const FieldValueReader &Depth, double *Min,
                    double *Max);
// Point Point of a 3D line geometry in eye coordinates.
void GeomPointToEye(const GeomRecord_s &G, int32_t Point, double Eye[3]);

// Visits the nodes of one plane of the current ordered zone in index
// order: Face(base node) for each face based there (not at the last node
// of an in-plane direction of more than one node), then Node(node).
template <typename Sink>
void WalkOrderedPlane(int32_t Family, int32_t Plane, const ZoneItemShows_s &S, Sink &Out) {
  const int32_t dims[3] = {CurIMax, CurJMax, CurKMax};
  const int32_t strides[3] = {1, CurIMax, CurIJMax};
  const int32_t u = Family == 0 ? 1 : 0, v = Family == 2 ? 1 : 2;
  for (int32_t b = 0; b < dims[v]; ++b)
    for (int32_t a = 0; a < dims[u]; ++a) {
      const int32_t node = Plane * strides[Family] + a * strides[u] + b * strides[v];
      const Boolean_t lastU = dims[u] > 1 && a == dims[u] - 1;
      const Boolean_t lastV = dims[v] > 1 && b == dims[v] - 1;
      if (!lastU && !lastV)
        Out.Cell(node, static_cast<uint8_t>(Family));
      if (S.Vectors)
        Out.Vector(node);
      if (S.NodeObjects)
        Out.NodeObject(node);
    }
}

template <typename Sink>
void WalkZoneItems(const Frame_s *Frame, int32_t Zone, const ZoneItemShows_s &S, Sink &Out) {
  // A zone without a style has nothing to draw.
  if (Zone < 0 || Zone >= int32_t(Frame->FieldAttributes.size()) || !Frame->FieldAttributes[Zone])
    return;
  if (CurNodeMap) {
    for (int32_t e = 0; e < CurJMax; ++e)
      Out.Cell(e, 9);
    if (S.Vectors)
      for (int32_t n = 0; n < CurNumPoints; ++n)
        Out.Vector(n);
    if (S.NodeObjects)
      for (int32_t n = 0; n < CurNumPoints; ++n)
        Out.NodeObject(n);
    return;
  }
  const Boolean_t wholeCells =
      S.CellType == IJKCellType_Volume || (S.CellType == IJKCellType_FacePlanes && S.Blanked);
  if (wholeCells) {
    const uint8_t code = S.CellType == IJKCellType_Volume ? 8 : 7;
    for (int32_t k = 0; k < CurKMax; ++k)
      for (int32_t j = 0; j < CurJMax; ++j)
        for (int32_t i = 0; i < CurIMax; ++i) {
          const int32_t node = i + j * CurIMax + k * CurIJMax;
          if (k < CurKMax - 1 && (j < CurJMax - 1 || j == 0) && (i < CurIMax - 1 || i == 0))
            Out.Cell(node, code);
          if (S.Vectors)
            Out.Vector(node);
          if (S.NodeObjects)
            Out.NodeObject(node);
        }
    return;
  }
  const int32_t dims[3] = {CurIMax, CurJMax, CurKMax};
  if (S.CellType == IJKCellType_FacePlanes) {
    for (int32_t family = 2; family >= 0; --family) {
      WalkOrderedPlane(family, 0, S, Out);
      if (dims[family] > 1)
        WalkOrderedPlane(family, dims[family] - 1, S, Out);
    }
    return;
  }
  const FieldAttributes_s *style = Frame->FieldAttributes[Zone].get();
  const IndexRange_t *ranges[3] = {&style->IJKMode.IRange, &style->IJKMode.JRange,
                                   &style->IJKMode.KRange};
  const Boolean_t included[3] = {PlanesIncludeI(S.Planes) != 0, PlanesIncludeJ(S.Planes) != 0,
                                 PlanesIncludeK(S.Planes) != 0};
  for (int32_t family = 2; family >= 0; --family) {
    if (!included[family])
      continue;
    IndexRange_t r{};
    NormalizeIndexRange(ranges[family], &r, dims[family]);
    for (int32_t p : IndexSteps(r))
      WalkOrderedPlane(family, p, S, Out);
  }
}
