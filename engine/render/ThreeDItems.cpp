// 3D item drawing (see ThreeDItems.h).
#include "engine/render/ThreeDItems.h"

#include "engine/base/Set.h"
#include "engine/data/Blanking.h"
#include "engine/data/DataSet.h"
#include "engine/data/FieldData.h"
#include "engine/data/IndexRange.h"
#include "engine/data/Lock.h"
#include "engine/data/PlotClip.h"
#include "engine/data/PointLocate.h"
#include "engine/frame/Annotations.h"
#include "engine/frame/FrameStack.h"
#include "engine/frame/Transform.h"
#include "engine/framecore/FrameCore.h"
#include "engine/geom/Geometry.h"
#include "engine/graphics/ColorTables.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/GraphicsServices.h"
#include "engine/render/ColorMaps.h"
#include "engine/render/ContourDraw.h"
#include "engine/render/ContourLabels.h"
#include "engine/render/ContourLevels.h"
#include "engine/render/ContourLineBasics.h"
#include "engine/render/IsoCut.h"
#include "engine/render/PlotColors.h"
#include "engine/render/PlotDrawing.h"
#include "engine/render/PolylineClip.h"
#include "engine/render/Scatter.h"
#include "engine/render/Streamtraces.h"
#include "engine/render/ThreeDSort.h"
#include "engine/render/ThreeDSortWalk.h"
#include "engine/view/ThreeDView.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

namespace {

constexpr int16_t ItemsMultiColor = 255;

Boolean_t Interrupted() {
  return GetGraphicsInterfaceServices().Interrupted();
}

ColorIndex_t ThreeDItemsBasic(int32_t Color) {
  return static_cast<ColorIndex_t>(BasicColorBase + Color);
}

double FrameLength(double Length) {
  return std::fabs(Length * GetYScaleFactor(CoordSys_Frame, DrawingCoordSys()));
}

Boolean_t Perspective() {
  return CurFrame->GlobalThreeD.DrawInPerspective;
}

// A node of the current zone (its work arrays hold it as the view draws
// it) in drawing units.
void EyeNodeToDrawing(int32_t N, double *DX, double *DY) {
  PlotPointToDrawing(GetFieldDataValue(CurX, N), GetFieldDataValue(CurY, N), false, DX, DY);
}

// The settings of one zone, read once per run of its items.
struct ZoneDraw_s {
  int32_t Zone = -1;
  Boolean_t IsFE = false, Mesh = false, Flood = false, Shade = false, Contour = false;
  Boolean_t Scatter = false, Vectors = false, Boundary = false, Blanked = false;
  Boolean_t WireOutline = false, HiddenFill = false, OutlineWithFill = false;
  Boolean_t OverlayAfter = false, BoundaryAlone = false;
  int32_t CellType = 0, ContourType = 0, ShadeType = 0, MeshType = 0;
  int16_t MeshColor = 0, ShadeColor = 0, ContourColor = 0, HiddenColor = 7;
  const FieldAttributes_s *Style = nullptr;
};

int16_t HiddenLineFillColor(const FieldAttributes_s &Style) {
  const FrameLayout_s &layout = CurFrame->FrameLayout;
  if (!layout.IsTransparent)
    return layout.BackgroundColor;
  return Style.Mesh.Color == White_C ? Black_C : White_C;
}

ZoneDraw_s ReadZoneSettings(int32_t Zone) {
  ZoneDraw_s z;
  const Frame_s *frame = CurFrame;
  z.Zone = Zone;
  z.Style = CurZoneStyle;
  if (!z.Style)
    return z;
  const FieldAttributes_s &s = *z.Style;
  const FieldLayers_s &f = frame->FieldLayers;
  const Boolean_t linear = CurZoneIsLinear();
  z.IsFE = CurNodeMap != nullptr;
  z.Mesh = f.ShowMesh && s.Mesh.Show;
  z.Contour = f.ShowContour && s.Contour.Show && !linear;
  z.Shade = f.ShowShade && s.Shade.Show && !linear;
  z.Scatter = f.ShowScatter && s.Scatter.Show;
  z.Vectors = f.ShowVector && s.Vector.Show;
  z.Boundary = f.ShowBoundary && s.Boundary.Show;
  z.Blanked = frame->Blanking.Value.Include ||
              (frame->Blanking.IJK.Include && frame->Blanking.IJK.Zone == Zone);
  z.CellType = s.IJKMode.CellType;
  z.ContourType = s.Contour.ContourType;
  z.ShadeType = s.Shade.ShadeType;
  z.MeshType = s.Mesh.MeshType;
  z.MeshColor = s.Mesh.Color, z.ShadeColor = s.Shade.Color, z.ContourColor = s.Contour.Color;
  z.HiddenColor = HiddenLineFillColor(s);
  z.Flood = z.Contour && z.ContourType != ContourType_Lines;
  const Boolean_t fills = z.Flood || z.Shade;
  const GlobalContour_s &gc = frame->GlobalContour;
  const Boolean_t cutAll =
      gc.FloodCutoff.Include && gc.FloodCutoff.RangeMin >= gc.FloodCutoff.RangeMax;
  const Boolean_t filter =
      gc.ColorMapFilter.ColorMapOverrideActive || gc.ColorMapFilter.Zebra.Include;
  const Boolean_t floodHidden = z.Flood && (z.Shade || z.MeshType == MeshType_HiddenLine);
  const Boolean_t overlayOrHidden =
      z.MeshType == MeshType_Overlay || z.MeshType == MeshType_HiddenLine;
  z.WireOutline = z.Mesh && z.MeshType == MeshType_WireFrame &&
                  (!fills || (z.Flood && !z.Shade && (filter || cutAll)));
  z.HiddenFill = z.Mesh && z.MeshType == MeshType_HiddenLine && (!fills || floodHidden);
  z.OutlineWithFill =
      z.Mesh && overlayOrHidden &&
      ((z.Shade && (z.ShadeType == ShadeType_SolidColor || z.ShadeType == ShadeType_Paneled) &&
        z.MeshColor != ItemsMultiColor) ||
       (z.MeshType == MeshType_HiddenLine && !fills));
  z.OverlayAfter = z.Mesh && overlayOrHidden && !z.OutlineWithFill;
  z.BoundaryAlone = z.Boundary && !z.WireOutline && !z.HiddenFill && !z.OverlayAfter;
  return z;
}

// The four corners of a face of the current zone.
void FaceCorners(Boolean_t IsFE, int32_t FaceKind, int32_t Cell, int32_t N[4]) {
  N[0] = N[1] = N[2] = N[3] = Cell;
  GetCellIndicies(IsFE, FaceKind, Cell, &N[0], &N[1], &N[2], &N[3]);
}

void SetMeshLineStyle(const FieldAttributes_s &S) {
  GrSetLineStyle(FrameLength(S.Mesh.LineThickness), S.Mesh.LinePattern,
                 FrameLength(S.Mesh.PatternLength), 0, 0);
}

// One face as a polygon in drawing units: filled and/or outlined.
void DrawFacePolygon(const int32_t N[4], Boolean_t Fill, ColorIndex_t FillColor, Boolean_t Outline,
                     ColorIndex_t OutlineColor) {
  const int32_t corners = N[3] == N[0] ? 3 : 4;
  double x[4], y[4];
  for (int32_t c = 0; c < corners; ++c)
    EyeNodeToDrawing(N[c], &x[c], &y[c]);
  GrBeginPolygon();
  for (int32_t c = 0; c < corners; ++c)
    GrAddPolygonPoint(x[c], y[c]);
  GrAddPolygonPoint(x[0], y[0]);
  GrEndPolygon(Fill, FillColor, Outline, OutlineColor,
               Fill && Outline && FillColor == OutlineColor);
}

// The lit colour of a face from its normal in eye space.
ColorIndex_t LitColorOf(const int32_t N[4]) {
  const FieldData_s *x = CurDataX ? CurDataX : CurX, *y = CurDataY ? CurDataY : CurY,
                    *z = CurDataZ ? CurDataZ : CurZ;
  auto point = [&](int32_t n) {
    return Vec3_s{GetFieldDataValue(x, n), GetFieldDataValue(y, n), GetFieldDataValue(z, n)};
  };
  const Vec3_s p[4] = {point(N[0]), point(N[1]), point(N[2]), point(N[3])};
  double nx, ny, nz;
  CalcPlaneNormal(p[0], p[1], p[2], &nx, &ny, &nz);
  if (nx == 0.0 && ny == 0.0 && nz == 0.0)
    CalcPlaneNormal(p[0], p[2], p[3], &nx, &ny, &nz);
  TransformNormalToEye(&nx, &ny, &nz);
  const XYZ_s &l = CurFrame->GlobalThreeD.LightSourceDirection;
  const double length = std::sqrt(l.X * l.X + l.Y * l.Y + l.Z * l.Z);
  return LightShadeIndex(length > 0.0 ? LightIntensityOf(nx, ny, nz) / length : 0.0);
}

// A corner of a face in drawing units with its shade position t: the
// shade ramp's step changes where t crosses a whole number.
struct ShadedPoint_s {
  double X, Y, T;
};

// The part of a convex polygon where Lo <= t (Above) or t <= Hi.
std::vector<ShadedPoint_s> ClipToShade(const std::vector<ShadedPoint_s> &P, double Bound,
                                       Boolean_t Above) {
  std::vector<ShadedPoint_s> out;
  const size_t n = P.size();
  auto inside = [&](const ShadedPoint_s &Q) { return Above ? Q.T >= Bound : Q.T <= Bound; };
  for (size_t i = 0; i < n; ++i) {
    const ShadedPoint_s &a = P[i], &b = P[(i + 1) % n];
    if (inside(a))
      out.push_back(a);
    if (inside(a) != inside(b)) {
      const double f = (Bound - a.T) / (b.T - a.T);
      out.push_back({a.X + f * (b.X - a.X), a.Y + f * (b.Y - a.Y), Bound});
    }
  }
  return out;
}

// Gouraud shading by the node light values (work array 6): the face is cut
// into the bands of the shade ramp, each filled in its shade.
void DrawGouraudFace(const int32_t N[4], Boolean_t Outline, ColorIndex_t OutlineColor) {
  if (!CurWorkScalar) {
    DrawFacePolygon(N, true, LitColorOf(N), Outline, OutlineColor);
    return;
  }
  const int32_t corners = N[3] == N[0] ? 3 : 4;
  const double steps = std::max(ShadeRampSize - 1, 1);
  std::vector<ShadedPoint_s> face;
  double lo = 1e300, hi = -1e300;
  for (int32_t c = 0; c < corners; ++c) {
    ShadedPoint_s p;
    EyeNodeToDrawing(N[c], &p.X, &p.Y);
    p.T = -steps * std::clamp(GetFieldDataValue(CurWorkScalar, N[c]), -1.0, 0.0);
    lo = std::min(lo, p.T), hi = std::max(hi, p.T);
    face.push_back(p);
  }
  for (double band = std::floor(lo); band <= hi; band += 1.0) {
    const std::vector<ShadedPoint_s> part =
        ClipToShade(ClipToShade(face, band, true), band + 1.0, false);
    if (part.size() < 3)
      continue;
    GrBeginPolygon();
    for (const ShadedPoint_s &p : part)
      GrAddPolygonPoint(p.X, p.Y);
    GrAddPolygonPoint(part[0].X, part[0].Y);
    const double d = -std::min(band + 0.5, steps) / steps;
    GrEndPolygon(true, LightShadeIndex(d), false, NoColor_C, false);
  }
  if (Outline)
    DrawFacePolygon(N, false, NoColor_C, true, OutlineColor);
}

// The data position of the level's crossings on the face's edges: the
// first, and the segment's length to the second.
void PlaceFaceAutoLabel(int32_t Level, double Value, const double V[4], const int32_t N[4]) {
  const FieldData_s *x = CurDataX ? CurDataX : CurX, *y = CurDataY ? CurDataY : CurY,
                    *z = CurDataZ ? CurDataZ : CurZ;
  double p[2][3];
  int found = 0;
  for (int e = 0; e < 4 && found < 2; ++e) {
    const int32_t a = N[e], b = N[(e + 1) % 4];
    double t;
    if (!EdgeCrossing(V[e], V[(e + 1) % 4], Value, 1e-40, &t) || t < 0.0 || t > 1.0)
      continue;
    const FieldData_s *axes[3] = {x, y, z};
    for (int c = 0; c < 3; ++c)
      p[found][c] = GetFieldDataValue(axes[c], a) +
                    t * (GetFieldDataValue(axes[c], b) - GetFieldDataValue(axes[c], a));
    ++found;
  }
  if (found == 2)
    PlaceThreeDAutoLabel(Level, p[0],
                         std::hypot(p[1][0] - p[0][0], p[1][1] - p[0][1], p[1][2] - p[0][2]));
}

// The segments of each contour level across one face.
void DrawFaceContourLines(const ZoneDraw_s &Z, const int32_t N[4]) {
  if (!CurContourVar)
    return;
  AutoLabelZone = Z.Zone;
  const std::vector<double> &levels = CurFrame->LevelValues;
  double v[4], x[4], y[4];
  for (int c = 0; c < 4; ++c) {
    v[c] = GetFieldDataValue(CurContourVar, N[c]);
    EyeNodeToDrawing(N[c], &x[c], &y[c]);
  }
  const double tiny = 1e-40;
  for (size_t l = 0; l < levels.size(); ++l) {
    // As the 2D lines: a MULTI line takes the colour of the band below it.
    const ColorIndex_t color = Z.ContourColor == ItemsMultiColor
                                   ? GetContourBandColor(static_cast<int16_t>(l))
                                   : ThreeDItemsBasic(Z.ContourColor);
    if (color == NoColor_C)
      continue;
    double px[4], py[4];
    int found = 0;
    for (int e = 0; e < 4 && found < 4; ++e) {
      double t;
      if (EdgeCrossing(v[e], v[(e + 1) % 4], levels[l], tiny, &t) && t >= 0.0 && t <= 1.0) {
        px[found] = x[e] + t * (x[(e + 1) % 4] - x[e]);
        py[found] = y[e] + t * (y[(e + 1) % 4] - y[e]);
        ++found;
      }
    }
    if (found < 2)
      continue;
    SetContourLineColorAndStyle(color, levels[l], static_cast<int32_t>(l));
    for (int s = 0; s + 1 < found; s += 2) {
      GrMoveTo(px[s], py[s]);
      GrLineTo(px[s + 1], py[s + 1]);
    }
    PlaceFaceAutoLabel(static_cast<int32_t>(l), levels[l], v, N);
  }
}

// The passes of one face, in the fixed order of the mesh, shade and
// contour layers.
void DrawFace(const ZoneDraw_s &Z, int32_t Cell, int32_t FaceKind) {
  const FieldAttributes_s &s = *Z.Style;
  int32_t n[4];
  FaceCorners(Z.IsFE, FaceKind, Cell, n);
  const ColorIndex_t meshColor =
      Z.MeshColor == ItemsMultiColor ? ThreeDItemsBasic(Black_C) : ThreeDItemsBasic(Z.MeshColor);
  if (Z.WireOutline || Z.HiddenFill) {
    SetMeshLineStyle(s);
    DrawFacePolygon(n, Z.HiddenFill, ThreeDItemsBasic(Z.HiddenColor), true, meshColor);
  }
  if (Z.Shade) {
    if (Z.OutlineWithFill)
      SetMeshLineStyle(s);
    if (Z.ShadeType == ShadeType_Gouraud || Z.ShadeType == ShadeType_ColoredGouraud)
      DrawGouraudFace(n, Z.OutlineWithFill, meshColor);
    else
      DrawFacePolygon(n, true,
                      Z.ShadeType == ShadeType_SolidColor ? ThreeDItemsBasic(Z.ShadeColor)
                                                          : LitColorOf(n),
                      Z.OutlineWithFill, meshColor);
  }
  if (Z.Contour) {
    AutoLabelZone = Z.Zone;
    // Ordered faces come as their plane family; finite-element faces as
    // the element itself (surfaces) or one face of a brick or tetrahedron.
    if (Z.Flood && (Z.IsFE || FaceKind <= 2))
      DrawFloodedCell(Cell, FaceKind, Z.Zone, Z.IsFE, Z.ContourType);
    if (Z.ContourType == ContourType_Lines || Z.ContourType == ContourType_BothLinesAndFlood)
      DrawFaceContourLines(Z, n);
  }
  if (Z.OverlayAfter) {
    SetMeshLineStyle(s);
    DrawFacePolygon(n, false, NoColor_C, true, meshColor);
  }
  if ((Z.BoundaryAlone || Z.OverlayAfter || Z.WireOutline || Z.HiddenFill) && Z.Boundary &&
      !Z.IsFE && FaceKind <= 2)
    DrawCellBoundaryEdges(Z.Zone, Cell, FaceKind, Z.CellType == IJKCellType_Planes, true);
}

Boolean_t CellPassesBlanking(const ZoneDraw_s &Z, const ThreeDSortItem &Item) {
  if (!Z.Blanked)
    return true;
  const int32_t kind =
      Item.CellCode == SortCell_BlankedFacePlanes ? int32_t(SortCell_Volume) : Item.CellCode;
  return PassesValueBlanking(Z.IsFE ? 2 : kind, Item.Index, Z.IsFE, false, Z.Zone);
}

// The base node of the ordered cell across face Face (family, base node)
// of Cell, or -1 outside the zone.
int32_t NeighbourAcross(int32_t Cell, int32_t Family, int32_t FaceBase) {
  const int32_t steps[3] = {1, CurIMax, CurIJMax};
  const int32_t dims[3] = {CurIMax, CurJMax, CurKMax};
  const int32_t idx[3] = {Cell % CurIMax, (Cell / CurIMax) % CurJMax, Cell / CurIJMax};
  const int32_t next = FaceBase == Cell ? idx[Family] - 1 : idx[Family] + 1;
  if (next < 0 || next > dims[Family] - 2)
    return -1;
  return Cell + (next - idx[Family]) * steps[Family];
}

// For every face of every element of a finite-element volume zone, the
// element on its other side, or -1 where the face is on the zone's outer
// surface; built once per drawing pass for each zone that needs it.
struct ElementNeighbours_s {
  int32_t FaceCount = 0;
  std::vector<int32_t> Across;
};

std::map<int32_t, ElementNeighbours_s> FEFaceNeighbours;

// A face as the set of its distinct nodes, smallest first, padded with -1:
// two elements give a shared face the same key whatever their node order.
std::array<int32_t, 4> FEFaceKey(const int32_t N[4]) {
  std::array<int32_t, 4> key{N[0], N[1], N[2], N[3]};
  std::sort(key.begin(), key.end());
  auto end = std::unique(key.begin(), key.end());
  std::fill(end, key.end(), -1);
  return key;
}

const ElementNeighbours_s &NeighboursOfCurrentZone(int32_t Zone) {
  const auto known = FEFaceNeighbours.find(Zone);
  if (known != FEFaceNeighbours.end())
    return known->second;
  ElementNeighbours_s &built = FEFaceNeighbours[Zone];
  built.FaceCount = GetFEVolumeFaceCount(CurFrame->DataSet, Zone);
  const int32_t faces = built.FaceCount, elements = std::max(CurJMax, 0);
  std::vector<std::pair<std::array<int32_t, 4>, int32_t>> keyed;
  keyed.reserve(size_t(elements) * size_t(faces));
  for (int32_t e = 0; e < elements; ++e)
    for (int32_t f = 0; f < faces; ++f) {
      int32_t n[4];
      FaceCorners(true, f, e, n);
      keyed.push_back({FEFaceKey(n), e * faces + f});
    }
  std::sort(keyed.begin(), keyed.end());
  built.Across.assign(keyed.size(), -1);
  for (size_t k = 0; k + 1 < keyed.size(); ++k)
    if (keyed[k].first == keyed[k + 1].first && keyed[k].first[2] >= 0) {
      built.Across[size_t(keyed[k].second)] = keyed[k + 1].second / faces;
      built.Across[size_t(keyed[k + 1].second)] = keyed[k].second / faces;
    }
  return built;
}

// Whether the inside of a finite-element volume zone can show through its
// surface: blanking takes cells away, Z clipping cuts them off, the flood
// cut-off leaves faces unfilled, and transparent zebra bands or a
// translucent flood let the eye through. Otherwise the level surfaces
// inside its elements are hidden, and are not drawn: the painter's order
// of long thin elements is not exact enough to keep them behind the
// surface.
Boolean_t InteriorCanShow(const ZoneDraw_s &Z) {
  const Frame_s *frame = CurFrame;
  const auto &zebra = frame->GlobalContour.ColorMapFilter.Zebra;
  return Z.Blanked || frame->GlobalThreeD.ClipZ || frame->GlobalContour.FloodCutoff.Include ||
         (zebra.Include && zebra.IsTransparent) ||
         (Z.Style && Z.Style->Contour.FloodTranslucency != 0);
}

// A face of a finite-element volume that another element shows on its
// other side is hidden inside the zone's surface: under blanking when that
// element is visible, and otherwise whenever the zone draws opaque faces
// (flood, shade or a hidden-line fill) that nothing sees through, so that
// the painter's order of long thin elements cannot let an inner face show
// through the surface.
Boolean_t InnerFEFace(const ZoneDraw_s &Z, int32_t Element, int32_t Face) {
  if (!Z.Blanked && ((!Z.Flood && !Z.Shade && !Z.HiddenFill) || InteriorCanShow(Z)))
    return false;
  const ElementNeighbours_s &n = NeighboursOfCurrentZone(Z.Zone);
  const size_t slot = size_t(Element) * size_t(n.FaceCount) + size_t(Face);
  if (Face < 0 || Face >= n.FaceCount || slot >= n.Across.size() || n.Across[slot] < 0)
    return false;
  return !Z.Blanked || PassesValueBlanking(2, n.Across[slot], true, false, Z.Zone);
}

// An outer face of a finite-element volume zone that faces away from the
// eye (eye depth grows away from the viewer), while the zone's opaque
// faces close it all round: its front faces hide it, but near the outline
// the depth order of long thin elements can put it after them.
Boolean_t HiddenBackFEFace(const ZoneDraw_s &Z, int32_t Element, int32_t Face) {
  if ((!Z.Flood && !Z.Shade && !Z.HiddenFill) || InteriorCanShow(Z) || Perspective())
    return false;
  const int32_t faces = GetFEVolumeFaceCount(CurFrame->DataSet, Z.Zone);
  auto eye = [](int32_t N) {
    return Vec3_s{GetFieldDataValue(CurX, N), GetFieldDataValue(CurY, N),
                  GetFieldDataValue(CurZ, N)};
  };
  // The element's centre: the mean of its faces' corners lies inside it.
  Vec3_s centre{0, 0, 0};
  int32_t count = 0;
  for (int32_t f = 0; f < faces; ++f) {
    int32_t n[4];
    FaceCorners(true, f, Element, n);
    for (int32_t c : n) {
      const Vec3_s p = eye(c);
      centre.X += p.X, centre.Y += p.Y, centre.Z += p.Z;
      ++count;
    }
  }
  int32_t n[4];
  FaceCorners(true, Face, Element, n);
  const Vec3_s p0 = eye(n[0]), p1 = eye(n[1]), p2 = eye(n[2]), p3 = eye(n[3]);
  // The normal from the face's diagonals holds for triangles (corner 3 is
  // corner 0 again) and for bent quadrilaterals alike.
  const Vec3_s a{p2.X - p0.X, p2.Y - p0.Y, p2.Z - p0.Z};
  const Vec3_s b{p3.X - p1.X, p3.Y - p1.Y, p3.Z - p1.Z};
  const Vec3_s normal{a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
  const Vec3_s out{(p0.X + p1.X + p2.X + p3.X) / 4 - centre.X / count,
                   (p0.Y + p1.Y + p2.Y + p3.Y) / 4 - centre.Y / count,
                   (p0.Z + p1.Z + p2.Z + p3.Z) / 4 - centre.Z / count};
  const double side = normal.X * out.X + normal.Y * out.Y + normal.Z * out.Z;
  const double length = std::sqrt(normal.X * normal.X + normal.Y * normal.Y + normal.Z * normal.Z);
  if (side == 0.0 || length == 0.0)
    return false;
  // The outward normal's depth component, as a share of its length.
  const double depth = (side > 0.0 ? normal.Z : -normal.Z) / length;
  return depth > 1e-6;
}

void DrawVolumeCell(const ZoneDraw_s &Z, const ThreeDSortItem &Item) {
  int32_t faces[6], backFaces = 3;
  GetCellFaceDepthOrder(Z.IsFE, Item.Index, faces, &backFaces);
  const int32_t count = Z.IsFE ? GetFEVolumeFaceCount(CurFrame->DataSet, Z.Zone) : 6;
  for (int32_t f = 0; f < count; ++f) {
    // The level surfaces inside a flooded cell go between its back and
    // front faces.
    if (f == backFaces && Z.Flood && (!Z.IsFE || InteriorCanShow(Z)))
      IsoCutCell(Item.Index, Z.Zone, Z.IsFE, true, Z.ContourColor,
                 Z.ContourType == ContourType_BothLinesAndFlood);
    if (Z.IsFE) {
      if (!InnerFEFace(Z, Item.Index, faces[f]) && !HiddenBackFEFace(Z, Item.Index, faces[f]))
        DrawFace(Z, Item.Index, faces[f]);
      continue;
    }
    const int32_t family = 2 - (f % 3);
    if (Z.Blanked) {
      const int32_t across = NeighbourAcross(Item.Index, family, faces[f]);
      if (across >= 0 && PassesValueBlanking(SortCell_Volume, across, false, false, Z.Zone))
        continue;
    }
    DrawFace(Z, faces[f], family);
  }
}

// The node of a whole-cell zone shows: with a volume any visible cell
// around it; with blanked face planes one visible and one blanked or
// outside (on the surface of the visible region).
Boolean_t NodeOnVisibleSurface(const ZoneDraw_s &Z, int32_t Node) {
  const int32_t i = Node % CurIMax, j = (Node / CurIMax) % CurJMax, k = Node / CurIJMax;
  Boolean_t outside = false, visible = false;
  for (int32_t dk = -1; dk <= 0; ++dk)
    for (int32_t dj = -1; dj <= 0; ++dj)
      for (int32_t di = -1; di <= 0; ++di)
        CellVisibleOnBoundary(i + di, j + dj, k + dk, Z.Zone, &outside, &visible);
  return Z.CellType == IJKCellType_Volume ? visible : visible && outside;
}

Boolean_t NodePassesBlanking(const ZoneDraw_s &Z, int32_t Node) {
  if (!Z.Blanked)
    return true;
  if (!Z.IsFE && (Z.CellType == IJKCellType_Volume || Z.CellType == IJKCellType_FacePlanes))
    return NodeOnVisibleSurface(Z, Node);
  return PassesValueBlanking(0, Node, Z.IsFE, true, Z.Zone);
}

void DrawNodeItem(const ZoneDraw_s &Z, const ThreeDSortItem &Item) {
  const FieldAttributes_s &s = *Z.Style;
  if (Item.Kind == SortItem_NodeObject) {
    if (!Z.Scatter || !PassesIndexSkip(Item.Index, s.Scatter.IJKSkip))
      return;
    const ColorIndex_t outline = ResolveNodeColor(s.Scatter.Color, Item.Index);
    const ColorIndex_t fill = ResolveNodeColor(s.Scatter.FillColor, Item.Index);
    const Boolean_t filled = s.Scatter.IsFilled && fill != NoColor_C;
    const Boolean_t outlined = outline != NoColor_C && !(filled && fill == outline);
    DrawScatterSymbol3D(Item.Index, s.Scatter.SymbolShape, outlined, outline, filled, fill);
    return;
  }
  if (!Z.Vectors || !PassesIndexSkip(Item.Index, s.Vector.IJKSkip))
    return;
  DrawVectorAtPoint(Item.Index, s.Vector.Color, ZoneVectorArrowStyle(s));
}

void DrawGeomSegment(const ThreeDSortState_s &State, const ThreeDSortItem &Item) {
  if (Item.Geom >= State.Geoms.size())
    return;
  const GeomRecord_s &g = *State.Geoms[Item.Geom];
  const GeomData_s &d = g.GeomData;
  auto value = [&](const FieldData_s *Data, double Base) {
    return [Data, Base](int32_t N) { return Base + GetFieldDataValue(Data, N); };
  };
  auto x = value(d.XGeomData, g.XYZPos.X), y = value(d.YGeomData, g.XYZPos.Y),
       z = value(d.ZGeomData, g.XYZPos.Z);
  GrSetColor(ThreeDItemsBasic(g.Color), g.Color, false);
  GrSetLineStyle(FrameLength(g.LineThickness), g.LinePattern, FrameLength(g.PatternLength), 0, 0);
  const int32_t a = Item.Index;
  DrawClippedLine3D(x(a), y(a), z(a), x(a + 1), y(a + 1), z(a + 1));
}

struct DepthWindow_s {
  Boolean_t Clip = false;
  double Near = 0.0, Far = 0.0;
};

Boolean_t CellInView(const ZoneDraw_s &Z, double Depth, const ThreeDSortItem &Item,
                     const DepthWindow_s &W) {
  if (W.Clip && (Depth < W.Near || Depth > W.Far))
    return false;
  if (!Perspective())
    return true;
  double min, max;
  CellDepthRange(Item.Index, Item.CellCode, &min, &max);
  (void)Z;
  return min > 0.0;
}

Boolean_t PointInView(double Depth, double NodeDepth, const DepthWindow_s &W) {
  if (W.Clip && (Depth < W.Near || Depth > W.Far))
    return false;
  return !Perspective() || NodeDepth > 0.0;
}

} // namespace

Boolean_t PassesIndexSkip(int32_t Node, const int32_t Skip[3]) {
  const int32_t si = std::max(Skip[0], 1), sj = std::max(Skip[1], 1), sk = std::max(Skip[2], 1);
  if (CurNodeMap)
    return Node % si == 0;
  const int32_t i = Node % CurIMax, j = (Node / CurIMax) % CurJMax, k = Node / CurIJMax;
  return i % si == 0 && j % sj == 0 && k % sk == 0;
}

void CellVisibleOnBoundary(int32_t I, int32_t J, int32_t K, int32_t Zone, Boolean_t *AnyOutside,
                           Boolean_t *AnyVisible) {
  if (I < 0 || J < 0 || K < 0 || I > CurIMax - 2 || J > CurJMax - 2 || K > CurKMax - 2) {
    *AnyOutside = true;
    return;
  }
  if (PassesValueBlanking(SortCell_Volume, I + J * CurIMax + K * CurIJMax, false, false, Zone))
    *AnyVisible = true;
  else
    *AnyOutside = true;
}

ColorIndex_t DrawShadedCellFace(int32_t, int32_t Cell, int32_t FaceKind, Boolean_t IsFE,
                                Boolean_t Outline, int16_t OutlineColour, Boolean_t, int16_t,
                                Boolean_t MeasureOnly) {
  int32_t n[4];
  FaceCorners(IsFE, FaceKind, Cell, n);
  const ColorIndex_t lit = LitColorOf(n);
  if (MeasureOnly)
    return lit;
  DrawFacePolygon(n, true, lit, Outline, ThreeDItemsBasic(OutlineColour));
  return lit;
}

void DrawBoundarySegment(int32_t Node1, int32_t Node2, Boolean_t Is3D) {
  double x[2], y[2];
  for (int c = 0; c < 2; ++c) {
    const int32_t n = c == 0 ? Node1 : Node2;
    if (Is3D)
      EyeNodeToDrawing(n, &x[c], &y[c]);
    else
      PlotPointToDrawing(GetFieldDataValue(CurX, n), GetFieldDataValue(CurY, n), false, &x[c],
                         &y[c]);
  }
  const auto &b = CurZoneStyle->Boundary;
  GrSetColor(ThreeDItemsBasic(b.Color), b.Color, false);
  GrSetLineStyle(FrameLength(b.LineThickness), LinePattern_Solid, 0.0, 0, 0);
  GrMoveTo(x[0], y[0]);
  GrLineTo(x[1], y[1]);
}

namespace {

// The IJK-blanked box of the current zone in one direction.
void BlankBox(int32_t Max, double MinFract, double MaxFract, int32_t *Lo, int32_t *Hi) {
  *Lo = static_cast<int32_t>(MinFract * (Max - 1) + 0.499);
  *Hi = std::min(static_cast<int32_t>(MaxFract * (Max - 1) + 0.499), Max - 1);
}

// The edges of a face that lies on the border of the IJK-blanked box; with
// InsideZoneOnly not those that lie on the zone's own boundary. Planes of
// CELLTYPE PLANES are surfaces of their own: a plane that crosses the box
// is bordered by it wherever the box ends within the plane.
void DrawBlankBoxEdges(int32_t Zone, int32_t Cell, int32_t FaceKind, Boolean_t Is3D,
                       Boolean_t PlanesCellType, Boolean_t InsideZoneOnly) {
  const auto &ijk = CurFrame->Blanking.IJK;
  if (!ijk.Include || ijk.Zone != Zone)
    return;
  const int32_t dims[3] = {CurIMax, CurJMax, CurKMax};
  const double minF[3] = {ijk.IMinFract, ijk.JMinFract, ijk.KMinFract};
  const double maxF[3] = {ijk.IMaxFract, ijk.JMaxFract, ijk.KMaxFract};
  int32_t lo[3], hi[3];
  for (int d = 0; d < 3; ++d)
    BlankBox(dims[d], minF[d], maxF[d], &lo[d], &hi[d]);
  const int32_t idx[3] = {Cell % CurIMax, (Cell / CurIMax) % CurJMax, Cell / CurIJMax};
  if (PlanesCellType ? idx[FaceKind] < lo[FaceKind] || idx[FaceKind] > hi[FaceKind]
                     : idx[FaceKind] != lo[FaceKind] && idx[FaceKind] != hi[FaceKind])
    return;
  const int32_t steps[3] = {1, CurIMax, CurIJMax};
  const int32_t u = FaceKind == 0 ? 1 : 0, v = FaceKind == 2 ? 1 : 2;
  for (int32_t d : {u, v})
    if (idx[d] < lo[d] || idx[d] >= hi[d])
      return;
  for (int32_t along : {u, v}) {
    const int32_t across = along == u ? v : u;
    const int32_t a1 = Cell + steps[along];
    if (idx[across] == lo[across] && !(InsideZoneOnly && lo[across] == 0))
      DrawBoundarySegment(Cell, a1, Is3D);
    if (idx[across] + 1 == hi[across] && !(InsideZoneOnly && hi[across] == dims[across] - 1))
      DrawBoundarySegment(Cell + steps[across], a1 + steps[across], Is3D);
  }
}

} // namespace

void DrawCellBoundaryEdges(int32_t Zone, int32_t Cell, int32_t FaceKind, Boolean_t PlanesCellType,
                           Boolean_t Is3D) {
  if (!CurZoneStyle || CurNodeMap || FaceKind < 0 || FaceKind > 2)
    return;
  const int32_t dims[3] = {CurIMax, CurJMax, CurKMax};
  if ((dims[0] == 1) + (dims[1] == 1) + (dims[2] == 1) >= 2)
    return;
  DrawBlankBoxEdges(Zone, Cell, FaceKind, Is3D, PlanesCellType, false);
  const int32_t idx[3] = {Cell % CurIMax, (Cell / CurIMax) % CurJMax, Cell / CurIJMax};
  if (!PlanesCellType && idx[FaceKind] != 0 && idx[FaceKind] != dims[FaceKind] - 1)
    return;
  const auto &b = CurZoneStyle->Boundary;
  const int32_t settings[3] = {b.IBoundary, b.JBoundary, b.KBoundary};
  const int32_t steps[3] = {1, CurIMax, CurIJMax};
  const int32_t u = FaceKind == 0 ? 1 : 0, v = FaceKind == 2 ? 1 : 2;
  // Each in-face direction: the edge at its minimum and at its maximum.
  for (int32_t along : {u, v}) {
    const int32_t across = along == u ? v : u;
    const int32_t a0 = Cell, a1 = Cell + steps[along];
    const Boolean_t atMin = idx[across] == 0;
    const Boolean_t atMax = idx[across] + 1 == dims[across] - 1;
    const int32_t s = settings[across];
    if (atMin && (s == 1 || s == 3))
      DrawBoundarySegment(a0, a1, Is3D);
    if (atMax && (s == 2 || s == 3))
      DrawBoundarySegment(a0 + steps[across], a1 + steps[across], Is3D);
  }
}

namespace {

// A hidden cell draws no edge of the zone's boundary: only where the
// blanked box borders visible cells is its edge drawn, so that the hole
// keeps its outline.
void DrawHiddenCellBoundaryEdges(int32_t Zone, int32_t Cell, int32_t FaceKind,
                                 Boolean_t PlanesCellType) {
  if (!CurZoneStyle || CurNodeMap || FaceKind < 0 || FaceKind > 2)
    return;
  if ((CurIMax == 1) + (CurJMax == 1) + (CurKMax == 1) >= 2)
    return;
  DrawBlankBoxEdges(Zone, Cell, FaceKind, true, PlanesCellType, true);
}

} // namespace

void DrawThreeDItems() {
  Frame_s *frame = CurFrame;
  if (!frame || !frame->DataSet)
    return;
  GrSetPenMode(0);
  PolylineSource = PolylineScratch;
  // The data may change between drawings.
  FEFaceNeighbours.clear();
  ThreeDSortState_s &state = ThreeDSortOf(frame);
  DepthWindow_s window;
  if (frame->GlobalThreeD.ClipZ) {
    const double dmin = state.EyeDepthMin, dmax = state.EyeDepthMax;
    window = {true, dmin + (dmax - dmin) * (frame->GlobalThreeD.ZMinClip - 0.001),
              dmin + (dmax - dmin) * (frame->GlobalThreeD.ZMaxClip + 0.001)};
  }
  if (frame->FieldLayers.ShowContour)
    BuildFloodBandFloors();
  if (frame->FieldLayers.ShowVector)
    SetupVectorDrawing();
  SetBandColorScale();
  if (frame->FieldLayers.ShowShade && frame->ActiveFieldZones)
    for (int32_t z = GetNextMember(frame->ActiveFieldZones, BAD_SET_VALUE); z != BAD_SET_VALUE;
         z = GetNextMember(frame->ActiveFieldZones, z))
      if (z < int32_t(frame->FieldAttributes.size()) && frame->FieldAttributes[z] &&
          (frame->FieldAttributes[z]->Shade.ShadeType == ShadeType_Gouraud ||
           frame->FieldAttributes[z]->Shade.ShadeType == ShadeType_ColoredGouraud))
        ComputeNodeLighting(z);
  ClipToGridArea(true, CoordSys_Grid, 0.0);
  ZoneDraw_s zone;
  int32_t lastKind = -1;
  const std::vector<ThreeDSortItem> &heap = state.Heap;
  for (int32_t n = int32_t(heap.size()) - 1; n >= 0 && !Interrupted(); --n) {
    const ThreeDSortItem &item = heap[n];
    const double depth = state.DepthOf(item);
    // The panels of rods and ribbons farther than the item come first.
    DrawStreamPanelsBehind(depth);
    if (item.Kind == SortItem_GeomSegment) {
      if (!window.Clip || (depth >= window.Near && depth <= window.Far))
        DrawGeomSegment(state, item);
      continue;
    }
    if (item.Zone != zone.Zone || item.Kind != lastKind) {
      if (item.Zone != zone.Zone || !zone.Style) {
        SetupCurZone(frame, item.Zone, true);
        zone = ReadZoneSettings(item.Zone);
      }
      lastKind = item.Kind;
    }
    if (!zone.Style || !CurX || !CurY || !CurZ)
      continue;
    if (item.Kind == SortItem_Cell) {
      if (!CellInView(zone, depth, item, window))
        continue;
      if (!CellPassesBlanking(zone, item)) {
        if (zone.Boundary && !zone.IsFE && item.CellCode <= 2)
          DrawHiddenCellBoundaryEdges(zone.Zone, item.Index, item.CellCode,
                                      zone.CellType == IJKCellType_Planes);
        continue;
      }
      if (item.CellCode == SortCell_Volume || item.CellCode == SortCell_BlankedFacePlanes ||
          (zone.IsFE && ZoneIsVolume(frame, zone.Zone)))
        DrawVolumeCell(zone, item);
      else
        DrawFace(zone, item.Index, item.CellCode);
      continue;
    }
    if (!PointInView(depth, GetFieldDataValue(CurZ, item.Index), window) ||
        !NodePassesBlanking(zone, item.Index))
      continue;
    DrawNodeItem(zone, item);
  }
  if (!Interrupted())
    DrawStreamPanelsBehind(-HUGE_VAL);
  FEFaceNeighbours.clear();
}

void DrawQuickQuad(Boolean_t Skip, Boolean_t Closed, int32_t N0, int32_t N1, int32_t N2,
                   int32_t N3) {
  if (Skip || PolylineScratchCapacity < 5 || !CurX || !CurY || !CurZ)
    return;
  const int32_t corners[5] = {N0, N1, N2, N3, N0};
  const int32_t count = Closed ? 5 : 3;
  for (int32_t c = 0; c < count; ++c) {
    SetFieldDataValue(PolylineScratch.X, c, GetFieldDataValue(CurX, corners[c]));
    SetFieldDataValue(PolylineScratch.Y, c, GetFieldDataValue(CurY, corners[c]));
    SetFieldDataValue(PolylineScratch.Z, c, GetFieldDataValue(CurZ, corners[c]));
  }
  PolylineSource = PolylineScratch;
  DrawClippedPolyline(0, 1, count - 1, false, true);
}

namespace {

// A grid of cells of Step x Step nodes over the plane of Family at Plane,
// the last cell of a row or column shortened to reach the last index.
void DrawQuickPlane(int32_t Family, int32_t Plane, int32_t Step) {
  const int32_t dims[3] = {CurIMax, CurJMax, CurKMax};
  const int32_t strides[3] = {1, CurIMax, CurIJMax};
  const int32_t u = Family == 0 ? 1 : 0, v = Family == 2 ? 1 : 2;
  const int32_t base = Plane * strides[Family];
  auto node = [&](int32_t A, int32_t B) { return base + A * strides[u] + B * strides[v]; };
  if (dims[u] == 1 || dims[v] == 1) {
    const int32_t along = dims[u] == 1 ? v : u, count = dims[along];
    for (int32_t a : IndexSteps(0, count - 2, Step)) {
      const int32_t b = int32_t(std::min<int64_t>(int64_t(a) + Step, count - 1));
      const int32_t n0 = base + a * strides[along], n1 = base + b * strides[along];
      DrawQuickQuad(false, false, n0, n1, n1, n1);
    }
    return;
  }
  for (int32_t b : IndexSteps(0, dims[v] - 2, Step))
    for (int32_t a : IndexSteps(0, dims[u] - 2, Step)) {
      const int32_t a1 = int32_t(std::min<int64_t>(int64_t(a) + Step, dims[u] - 1));
      const int32_t b1 = int32_t(std::min<int64_t>(int64_t(b) + Step, dims[v] - 1));
      // Corner 0 -> 1 -> 2 walks the far edges, so open cells share none.
      DrawQuickQuad(false, a == 0 || b == 0, node(a, b1), node(a1, b1), node(a1, b), node(a, b));
    }
}

} // namespace

void DrawThreeDQuickMesh() {
  Frame_s *frame = CurFrame;
  if (!frame || !frame->DataSet || !frame->ActiveFieldZones)
    return;
  const int32_t c = std::max(GetTraceIndexSkip(), 1);
  ClipToGridArea(false, CoordSys_Grid, 0.0);
  GrSetLineStyle(ThinLineThickness(), LinePattern_Solid, 0.0, 0, 0);
  const int16_t background = PlotBackgroundBasicColor();
  for (int32_t z = GetNextMember(frame->ActiveFieldZones, BAD_SET_VALUE);
       z != BAD_SET_VALUE && !Interrupted(); z = GetNextMember(frame->ActiveFieldZones, z)) {
    SetupCurZone(frame, z, false);
    if (!CurZoneStyle || !CurX || !CurY || !CurZ)
      continue;
    int16_t color = CurZoneStyle->Mesh.Color;
    if (color == ItemsMultiColor || color == frame->FrameLayout.BackgroundColor)
      color = background == White_C ? Black_C : White_C;
    GrSetColor(ThreeDItemsBasic(color), color, false);
    if (CurNodeMap) {
      const int32_t step = std::max(1, c / 4);
      const Boolean_t volume = ZoneIsVolume(frame, z);
      for (int32_t e : IndexSteps(0, CurJMax - 1, step)) {
        if (Interrupted())
          break;
        const int32_t faces = volume ? GetFEVolumeFaceCount(frame->DataSet, z) : 1;
        for (int32_t f = 0; f < faces; ++f) {
          int32_t n[4];
          FaceCorners(true, volume ? f : SortCell_FEElement, e, n);
          DrawQuickQuad(false, true, n[0], n[1], n[2], n[3]);
        }
      }
      continue;
    }
    const int32_t dims[3] = {CurIMax, CurJMax, CurKMax};
    const IJKMode_s &mode = CurZoneStyle->IJKMode;
    if (mode.CellType != IJKCellType_Planes) {
      for (int32_t family = 2; family >= 0; --family) {
        DrawQuickPlane(family, 0, c);
        if (dims[family] > 1)
          DrawQuickPlane(family, dims[family] - 1, c);
      }
      continue;
    }
    const IndexRange_t *ranges[3] = {&mode.IRange, &mode.JRange, &mode.KRange};
    const Boolean_t included[3] = {PlanesIncludeI(mode.Planes) != 0,
                                   PlanesIncludeJ(mode.Planes) != 0,
                                   PlanesIncludeK(mode.Planes) != 0};
    for (int32_t family = 0; family < 3; ++family) {
      if (!included[family])
        continue;
      IndexRange_t r{};
      NormalizeIndexRange(ranges[family], &r, dims[family]);
      for (int32_t p : IndexSteps(r))
        DrawQuickPlane(family, p, c);
    }
  }
}
