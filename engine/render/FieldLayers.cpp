// The 2D zone field layers (see FieldLayers.h).
#include "engine/render/FieldLayers.h"

#include "engine/base/Set.h"
#include "engine/data/Blanking.h"
#include "engine/data/DataSet.h"
#include "engine/data/IndexRange.h"
#include "engine/data/Lock.h"
#include "engine/data/PlotClip.h"
#include "engine/framecore/FrameCore.h"
#include "engine/frame/PaperView.h"
#include "engine/frame/Transform.h"
#include "engine/framedraw/ZoneVectors.h"
#include "engine/graphics/ColorTables.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/GraphicsServices.h"
#include "engine/render/ColorMaps.h"
#include "engine/render/ContourDraw.h"
#include "engine/render/ContourLevels.h"
#include "engine/render/PlotDrawing.h"
#include "engine/render/PolylineClip.h"
#include "engine/render/Scatter.h"

#include <algorithm>
#include <cmath>

namespace {

// Draws 2D zones as up to six stacked layers, and a coarse mesh for draft redraws. DrawTwoDZones
// picks the order of zones and layers, DrawTwoDZoneLayer makes one zone current and walks its
// planes, and DrawPlaneLayers passes each plane to the drawer of the chosen layer. The drawers
// take coordinates, sizes and style from the current-zone globals (CurX, CurY, CurNodeMap,
// CurZoneStyle), so SetupCurZone must run before them. Mesh and boundary lines also go through the
// shared PolylineSource, which has to be set before DrawClippedPolyline. Long loops poll the
// interrupt and stop early.
constexpr int16_t LayerMultiColor = 255;
constexpr int32_t MeshType_WireFrame = 0;
constexpr int32_t NumLayers = 6;
// The face kind of the element of a triangle or quadrilateral zone.
constexpr int32_t FaceOfElement = 9;

Boolean_t FieldLayersInterrupted() {
  return GetGraphicsInterfaceServices().Interrupted();
}

ColorIndex_t Basic(int32_t Color) {
  return static_cast<ColorIndex_t>(BasicColorBase + Color);
}

double FrameToDeviceLength(double Length) {
  // The Y factor can be negative where drawing coordinates run downwards; a line thickness or
  // pattern length must not be.
  return std::fabs(Length * GetYScaleFactor(CoordSys_Frame, DrawingCoordSys()));
}

// Sizes of the plane of direction Dir at Index: base node, the two in-plane
// strides and point counts (u then v, in the order the lines are drawn).
struct PlaneLines_s {
  int32_t Base, UStep, VStep, NU, NV;
};

// With CurIMax 4, CurJMax 3 and CurIJMax 12, K plane 2 starts at node 24 and has 4 nodes at stride
// 1 along u and 3 at stride 4 along v.
PlaneLines_s PlaneLinesOf(int32_t Dir, int32_t Index) {
  switch (Dir) {
  case Planes_I:
    return {Index, CurIMax, CurIJMax, CurJMax, CurKMax};
  case Planes_J:
    return {Index * CurIMax, 1, CurIJMax, CurIMax, CurKMax};
  default:
    return {Index * CurIJMax, 1, CurIMax, CurIMax, CurJMax};
  }
}

// The lines of one direction at 0, Skip, 2 Skip ... below the last, then
// always the last.
void DrawLineFamily(int32_t Base, int32_t AlongStep, int32_t AlongCount, int32_t AcrossStep,
                    int32_t AcrossCount, int32_t Skip) {
  // A single point makes no line, so a plane one node thick gets lines in one direction only.
  if (AlongCount < 2 || AcrossCount < 1)
    return;
  auto line = [&](int32_t I) {
    const int32_t first = Base + I * AcrossStep;
    DrawClippedPolyline(first, AlongStep, first + (AlongCount - 1) * AlongStep, false, false);
  };
  // Ending at AcrossCount - 2 keeps the last line out of the loop, so it isn't drawn twice when
  // Skip would land on it. With 10 lines and Skip 4 the loop draws 0, 4 and 8, and the call below
  // adds 9.
  for (int32_t i : IndexSteps(0, AcrossCount - 2, Skip)) {
    if (FieldLayersInterrupted())
      break;
    line(i);
  }
  line(AcrossCount - 1);
}

// The lines of ordered zones are given as node numbers, so the source must be the zone's own
// arrays. DrawFEMeshElements leaves it on the scratch buffers, hence the reset before each use.
void PointSourceAtZone() {
  PolylineSource.X = CurX;
  PolylineSource.Y = CurY;
  PolylineSource.Z = nullptr;
}

void DrawOrderedMeshLines(int32_t PlaneDir, int32_t PlaneIndex, int32_t Skip) {
  const PlaneLines_s p = PlaneLinesOf(PlaneDir, PlaneIndex);
  PointSourceAtZone();
  // The two families swap the roles of u and v: a plane of 4 by 3 nodes gives 3 lines of 4 points,
  // then 4 lines of 3.
  DrawLineFamily(p.Base, p.UStep, p.NU, p.VStep, p.NV, Skip);
  DrawLineFamily(p.Base, p.VStep, p.NV, p.UStep, p.NU, Skip);
}

void DrawFEMeshElements(int32_t Skip) {
  const int32_t capacity = PolylineScratchCapacity;
  // An outline needs up to five points: four corners and the first one again to close it.
  if (capacity < 5)
    return;
  for (int32_t cell : IndexSteps(0, CurJMax - 1, Skip)) {
    if (FieldLayersInterrupted())
      break;
    int32_t n[4];
    GetCellIndicies(true, FaceOfElement, cell, &n[0], &n[1], &n[2], &n[3]);
    int32_t count = 0;
    for (int32_t i = 0; i < 4; ++i) {
      // A triangle is recognised by its fourth corner repeating the first. The loop then stops
      // with count at 3, and the closing point goes to index 3 instead of 4.
      if (i == 3 && n[3] == n[0])
        break;
      CopyFieldDataValue(PolylineScratch.X, count, CurX, n[i]);
      CopyFieldDataValue(PolylineScratch.Y, count++, CurY, n[i]);
    }
    CopyFieldDataValue(PolylineScratch.X, count, CurX, n[0]);
    CopyFieldDataValue(PolylineScratch.Y, count, CurY, n[0]);
    PolylineSource = {PolylineScratch.X, PolylineScratch.Y, nullptr};
    // Here count is the index of the closing point, not the number of points, so it serves
    // directly as the last index.
    DrawClippedPolyline(0, 1, count, false, false);
  }
}

void ForEachPlaneCell(int32_t PlaneDir, int32_t PlaneIndex,
                      const std::function<void(int32_t Cell)> &Action) {
  // In a finite-element zone CurJMax is the number of elements, and the cell number is the element
  // itself.
  if (CurNodeMap) {
    for (int32_t cell = 0; cell < CurJMax && !FieldLayersInterrupted(); ++cell)
      Action(cell);
    return;
  }
  const PlaneLines_s p = PlaneLinesOf(PlaneDir, PlaneIndex);
  // An ordered cell is named by its lowest node, so the last node in each direction starts none: 4
  // by 3 nodes give 3 by 2 cells. The interrupt is polled once a row here, not once a cell.
  for (int32_t v = 0; v + 1 < p.NV && !FieldLayersInterrupted(); ++v)
    for (int32_t u = 0; u + 1 < p.NU; ++u)
      Action(p.Base + u * p.UStep + v * p.VStep);
}

int16_t QuickMeshColor() {
  const int16_t color = CurZoneStyle->Mesh.Color;
  if (color != LayerMultiColor)
    return color;
  // The quick mesh draws whole lines in one pen colour, so a multi-colour mesh needs a single
  // substitute.
  return ProbeMarkerColor();
}

// Which layers of the zone are chosen by the frame and the zone style.
struct LayerChoice_s {
  Boolean_t Shade, WireMesh, Contour, OverlayMesh, Scatter, Boundary, Vectors;
};

LayerChoice_s ChooseLayers(int32_t Layer) {
  const FieldLayers_s &f = CurFrame->FieldLayers;
  const FieldAttributes_s &z = *CurZoneStyle;
  // All flags start false, and each layer number can set only its own, so one call draws at most
  // one kind of layer.
  LayerChoice_s c{};
  const Boolean_t mesh = f.ShowMesh && z.Mesh.Show;
  switch (Layer) {
  case 0:
    c.Shade = f.ShowShade && z.Shade.Show;
    // The wire frame shares the bottom layer with the shade and gives way to it. The other mesh
    // types wait for layer 2, so that they lie over the contours.
    c.WireMesh = !c.Shade && mesh && z.Mesh.MeshType == MeshType_WireFrame;
    break;
  case 1:
    c.Contour = f.ShowContour && z.Contour.Show;
    break;
  case 2:
    c.OverlayMesh = mesh && z.Mesh.MeshType != MeshType_WireFrame;
    break;
  case 3:
    c.Scatter = f.ShowScatter && z.Scatter.Show;
    break;
  case 4:
    c.Boundary = f.ShowBoundary && z.Boundary.Show && CurJMax > 1;
    break;
  case 5:
    c.Vectors = f.ShowVector && z.Vector.Show;
    break;
  default:
    break;
  }
  return c;
}

void DrawPlaneLayers(int32_t Zone, const LayerChoice_s &C, int32_t Dir, int32_t Index) {
  // The clip is set again for each plane, before any layer draws.
  ClipToGridArea(false, CoordSys_Grid, 0.0);
  if (C.Shade)
    DrawZoneShade2D(Zone, Dir, Index);
  if (C.WireMesh || C.OverlayMesh)
    DrawZoneMesh2D(false, Zone, Dir, Index, 1);
  if (C.Contour)
    DrawZoneContours(Zone, CurNodeMap ? 9 : Dir, Index);
  if (C.Scatter)
    DrawZoneScatter2D(Zone, Dir, Index);
  if (C.Boundary)
    DrawZoneBoundary2D(Zone, Dir, Index);
  if (C.Vectors)
    DrawZoneVectors(Zone, Dir, Index);
}

void DrawEdge(int32_t First, int32_t Step, int32_t Count, Boolean_t Reversed) {
  if (Count < 2)
    return;
  const int32_t last = First + (Count - 1) * Step;
  // The same nodes are walked backwards with a negative step: First 8, Step 1, Count 4 runs from
  // 11 down to 8.
  if (Reversed)
    DrawClippedPolyline(last, -Step, First, false, false);
  else
    DrawClippedPolyline(First, Step, last, false, false);
}

// A boundary setting of 1 means the minimum edge, 2 the maximum and 3 both; other values draw
// neither.
Boolean_t HasMin(int32_t B) {
  return B == 1 || B == 3;
}
Boolean_t HasMax(int32_t B) {
  return B == 2 || B == 3;
}

} // namespace

void DrawTwoDZones() {
  Frame_s *frame = CurFrame;
  if (!frame || !frame->DataSet || !frame->ActiveFieldZones)
    return;
  // The flood bands and the vector setup are made once for the frame, before any zone is drawn.
  if (frame->FieldLayers.ShowContour)
    BuildFloodBandFloors();
  if (frame->FieldLayers.ShowVector)
    SetupVectorDrawing();
  const Boolean_t byZone = frame->FieldLayers.TwoDDrawOrder == 0;
  auto zones = [&](int32_t Layer) {
    for (int32_t z = GetNextMember(frame->ActiveFieldZones, BAD_SET_VALUE);
         z != BAD_SET_VALUE && !FieldLayersInterrupted(); z = GetNextMember(frame->ActiveFieldZones, z))
      DrawTwoDZoneLayer(z, Layer);
  };
  // By zone, a later zone covers everything of an earlier one. By layer, the shades of all zones
  // lie below all their contours, and so on up to the vectors.
  if (byZone) {
    for (int32_t z = GetNextMember(frame->ActiveFieldZones, BAD_SET_VALUE);
         z != BAD_SET_VALUE && !FieldLayersInterrupted(); z = GetNextMember(frame->ActiveFieldZones, z))
      for (int32_t layer = 0; layer < NumLayers; ++layer)
        DrawTwoDZoneLayer(z, layer);
  } else {
    for (int32_t layer = 0; layer < NumLayers && !FieldLayersInterrupted(); ++layer)
      zones(layer);
  }
}

void DrawTwoDZoneLayer(int32_t Zone, int32_t Layer) {
  SetupCurZone(CurFrame, Zone, true);
  if (!CurZoneStyle || !CurX || !CurY)
    return;
  const LayerChoice_s choice = ChooseLayers(Layer);
  const Boolean_t any = choice.Shade || choice.WireMesh || choice.Contour || choice.OverlayMesh ||
                        choice.Scatter || choice.Boundary || choice.Vectors;
  if (!any)
    return;
  // Contouring an ordered zone needs the cell marks; if they can't be allocated, the layer is left
  // out. They are released after the last plane.
  if (choice.Contour && !CurNodeMap && !AllocCellMarks())
    return;
  int32_t first = 0, last = 0, step = 1;
  SetupPlanesToUse(CurZoneStyle->IJKMode.Planes, &first, &last, &step);
  // A step of zero or less is raised to 1, so the loop always moves on.
  for (int32_t dir = first; dir <= last && !FieldLayersInterrupted(); dir += std::max(step, 1)) {
    // A finite-element zone has no index planes and keeps this default range, which gives the
    // single index 0. For an ordered zone a failed range lookup skips just this direction.
    IndexRange_t range{0, 0, 1};
    if (!CurNodeMap && !GetFinalIndexRange2(CurFrame, Zone, dir, &range))
      continue;
    for (int32_t index : IndexSteps(range)) {
      if (FieldLayersInterrupted())
        break;
      DrawPlaneLayers(Zone, choice, dir, index);
    }
  }
  if (choice.Contour)
    FreeCellMarks();
  FlushRegionToScreen(false, false);
}

void DrawZoneMesh2D(Boolean_t Quick, int32_t Zone, int32_t PlaneDir, int32_t PlaneIndex,
                    int32_t Skip) {
  const auto &mesh = CurZoneStyle->Mesh;
  if (Quick)
    GrSetLineStyle(ThinLineThickness(), LinePattern_Solid, 0.0, 2, 0);
  else
    GrSetLineStyle(FrameToDeviceLength(mesh.LineThickness), mesh.LinePattern,
                   FrameToDeviceLength(mesh.PatternLength), mesh.LinePattern == 0 ? 2 : 0, 0);
  // Blanking hides single cells and a multi-colour mesh changes colour from edge to edge, which
  // whole mesh lines can't do, so both go cell by cell. Skip has no effect on that path, and a
  // quick mesh never takes it.
  const Boolean_t perCell =
      !Quick && (CurFrame->Blanking.Value.Include || mesh.Color == LayerMultiColor);
  if (perCell) {
    ForEachPlaneCell(PlaneDir, PlaneIndex, [&](int32_t Cell) {
      DrawCellFace(Cell, Zone, PlaneDir, CurNodeMap != nullptr, true, mesh.Color, false, 0);
    });
    return;
  }
  const int16_t color = mesh.Color == LayerMultiColor ? QuickMeshColor() : mesh.Color;
  GrSetColor(Basic(color), color, false);
  if (CurNodeMap)
    DrawFEMeshElements(Skip);
  else
    DrawOrderedMeshLines(PlaneDir, PlaneIndex, Skip);
}

void DrawZoneShade2D(int32_t Zone, int32_t PlaneDir, int32_t PlaneIndex) {
  const int16_t color = CurZoneStyle->Shade.Color;
  ForEachPlaneCell(PlaneDir, PlaneIndex, [&](int32_t Cell) {
    DrawCellFace(Cell, Zone, PlaneDir, CurNodeMap != nullptr, false, 0, true, color);
  });
}

void DrawZoneBoundary2D(int32_t, int32_t PlaneDir, int32_t PlaneIndex) {
  if (CurNodeMap)
    return;
  const auto &b = CurZoneStyle->Boundary;
  GrSetColor(Basic(b.Color), b.Color, false);
  GrSetLineStyle(FrameToDeviceLength(b.LineThickness), LinePattern_Solid, 0.0, 2, 0);
  PointSourceAtZone();
  const PlaneLines_s p = PlaneLinesOf(PlaneDir, PlaneIndex);
  // Per plane: the u-direction's and v-direction's boundary settings.
  int32_t uSetting = b.IBoundary, vSetting = b.JBoundary;
  if (PlaneDir == Planes_J)
    uSetting = b.IBoundary, vSetting = b.KBoundary;
  else if (PlaneDir == Planes_I)
    uSetting = b.JBoundary, vSetting = b.KBoundary;
  const int32_t lastU = p.Base + (p.NU - 1) * p.UStep, lastV = p.Base + (p.NV - 1) * p.VStep;
  // The edges run round the plane in one direction. For 4 by 3 nodes from base 0, lastU is 3 and
  // lastV is 8, giving 0 to 3, 3 to 11, 11 to 8 and 8 to 0. The minimum and maximum of v choose
  // the edges along u, and the reverse.
  if (HasMin(vSetting))
    DrawEdge(p.Base, p.UStep, p.NU, false);
  if (HasMax(uSetting))
    DrawEdge(lastU, p.VStep, p.NV, false);
  if (HasMax(vSetting))
    DrawEdge(lastV, p.UStep, p.NU, true);
  if (HasMin(uSetting))
    DrawEdge(p.Base, p.VStep, p.NV, true);
}

void DrawCellFace(int32_t Cell, int32_t Zone, int32_t FaceKind, Boolean_t IsFE, Boolean_t Outline,
                  int16_t OutlineColour, Boolean_t Fill, int16_t FillColour) {
  if (!PassesValueBlanking(IsFE ? 2 : FaceKind, Cell, IsFE, false, Zone))
    return;
  int32_t n[4] = {Cell, Cell, Cell, Cell};
  GetCellIndicies(IsFE, IsFE ? FaceOfElement : FaceKind, Cell, &n[0], &n[1], &n[2], &n[3]);
  // A fourth corner equal to the first means a triangle in a finite-element zone, but a mere line
  // of two nodes in an ordered one.
  const int32_t corners = n[3] == n[0] ? (IsFE ? 3 : 2) : 4;
  double x[4], y[4];
  for (int32_t i = 0; i < 4; ++i) {
    x[i] = GetFieldDataValue(CurX, n[i]);
    y[i] = GetFieldDataValue(CurY, n[i]);
  }
  // The test is made in plot coordinates, before any conversion, and takes four corners, which is
  // why all four were read even for a triangle.
  if (!CellIntersectsClipRect(x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3]))
    return;
  double dx[4], dy[4];
  for (int32_t i = 0; i < corners; ++i)
    PlotToDrawing(x[i], y[i], &dx[i], &dy[i]);
  const Boolean_t multi = Outline && OutlineColour == LayerMultiColor;
  if (Fill && corners >= 3) {
    GrBeginPolygon();
    for (int32_t i = 0; i < corners; ++i)
      GrAddPolygonPoint(dx[i], dy[i]);
    GrAddPolygonPoint(dx[0], dy[0]); // closed on the first corner
    // The polygon can outline itself in one colour only, so a multi-colour outline is turned off
    // here and drawn edge by edge below.
    GrEndPolygon(true, Basic(FillColour), Outline && !multi, Basic(OutlineColour), false);
    if (!Outline || !multi)
      return;
  }
  if (!Outline)
    return;
  if (!multi)
    GrSetColor(Basic(OutlineColour), OutlineColour, false);
  GrMoveTo(dx[0], dy[0]);
  // The modulo brings the last edge back to the first corner: a triangle gets 0-1, 1-2 and 2-0.
  for (int32_t i = 1; i <= corners; ++i) {
    const int32_t a = i - 1, b = i % corners;
    if (multi) {
      const double mean =
          CurContourVar
              ? (GetFieldDataValue(CurContourVar, n[a]) + GetFieldDataValue(CurContourVar, n[b])) /
                    2
              : 0.0;
      const ColorIndex_t color = ValueToContourColor(mean);
      // An edge whose value has no colour is left out, but the pen still moves to its end so that
      // the next edge starts in the right place.
      if (color == NoColor_C) {
        GrMoveTo(dx[b], dy[b]);
        continue;
      }
      GrSetColor(color, 20, true);
    }
    GrLineTo(dx[b], dy[b]);
  }
}

void DrawTwoDQuickMesh() {
  Frame_s *frame = CurFrame;
  if (!frame || !frame->ActiveFieldZones)
    return;
  const int32_t skip = GetTraceIndexSkip();
  ClipToGridArea(false, CoordSys_Grid, 0.0);
  for (int32_t z = GetNextMember(frame->ActiveFieldZones, BAD_SET_VALUE);
       z != BAD_SET_VALUE && !FieldLayersInterrupted(); z = GetNextMember(frame->ActiveFieldZones, z)) {
    SetupCurZone(frame, z, true);
    if (!CurZoneStyle || !CurX || !CurY)
      continue;
    const int32_t planes = CurZoneStyle->IJKMode.Planes;
    if (CurNodeMap) {
      // The plane arguments are only placeholders here: the quick mesh of a finite-element zone
      // uses nothing but Skip.
      DrawZoneMesh2D(true, z, Planes_K, 0, skip);
      continue;
    }
    // A PLANES value that combines directions names no single plane.
    if (planes > Planes_K)
      continue;
    IndexRange_t range{0, 0, 1};
    if (!GetFinalIndexRange2(frame, z, planes, &range))
      continue;
    for (int32_t index : IndexSteps(range))
      DrawZoneMesh2D(true, z, planes, index, skip);
  }
}
