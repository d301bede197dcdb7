// Face normals on the cells of the current zone (see CellGeometry.h).
#include "engine/data/CellGeometry.h"

#include "engine/data/DataSet.h"
#include "engine/data/FrameAccess.h"
#include "engine/data/IndexRange.h"
#include "engine/data/Lock.h"
#include "engine/geom/Geometry.h"

namespace {

// A coordinate without an array reads as 0, so a zone lacking Z is treated as flat.
Vec3_s PointOf(const FieldData_s *X, const FieldData_s *Y, const FieldData_s *Z, int32_t Node) {
  return {X ? GetFieldDataValue(X, Node) : 0.0, Y ? GetFieldDataValue(Y, Node) : 0.0,
          Z ? GetFieldDataValue(Z, Node) : 0.0};
}

Vec3_s CurPoint(int32_t Node) {
  return PointOf(CurX, CurY, CurZ, Node);
}

// The four nodes of an ordered face at base point B.
void OrderedFaceNodes(int32_t B, int32_t Plane, int32_t N[4]) {
  const int32_t ij = CurIJMax;
  // The nodes go around the face, so neighbours in N share an edge, which FaceNormal relies on.
  switch (Plane) {
  case 0:
    N[0] = B, N[1] = B + CurIMax, N[2] = B + CurIMax + ij, N[3] = B + ij;
    break;
  case 1:
    N[0] = B, N[1] = B + 1, N[2] = B + 1 + ij, N[3] = B + ij;
    break;
  default:
    N[0] = B, N[1] = B + 1, N[2] = B + 1 + CurIMax, N[3] = B + CurIMax;
    break;
  }
}

// Both directions of the face need two points or more; otherwise the steps in OrderedFaceNodes
// would leave the zone.
Boolean_t OrderedFaceSpans(int32_t Plane) {
  if (Plane == 2)
    return CurIMax > 1 && CurJMax > 1;
  if (Plane == 1)
    return CurIMax > 1 && CurKMax > 1;
  return CurJMax > 1 && CurKMax > 1;
}

// Unit normal of the face at the corner where no edge is degenerate.
Vec3_s FaceNormal(const Vec3_s P[4]) {
  Vec3_s n;
  // A collapsed edge makes two corners equal, and a triangle using both would have no normal. Each
  // branch picks three corners that avoid the equal pair found, so a quad collapsed to a triangle
  // still gets its normal.
  if (Vec3Equal(P[0], P[1]))
    CrossOfPointDifferences(P[1], P[3], P[2], &n);
  else if (Vec3Equal(P[1], P[2]))
    CrossOfPointDifferences(P[2], P[0], P[3], &n);
  else if (!Vec3Equal(P[0], P[3]))
    CrossOfPointDifferences(P[3], P[1], P[0], &n);
  else
    CrossOfPointDifferences(P[3], P[2], P[1], &n);
  NormalizeVector3(&n);
  // This settles the sign whatever corner was used above; a normal with Z exactly 0 keeps the
  // direction of the cross product.
  if (n.Z > 0.0)
    n = {-n.X, -n.Y, -n.Z};
  return n;
}

double FaceNormalZ(const Vec3_s &Opposite, const Vec3_s &A, const Vec3_s &B, const Vec3_s &C) {
  Vec3_s n;
  CrossOfPointDifferences(B, C, A, &n);
  const double squared = n.X * n.X + n.Y * n.Y + n.Z * n.Z;
  // A zero cross product has no direction, so the degenerate face returns before normalizing.
  if (squared <= 0.0)
    return 0.0;
  NormalizeVector3(&n);
  // A positive projection means the normal points to the side of Opposite, so its Z is negated.
  // With normal (0, 0, 1), A at the origin and Opposite at (0, 0, 1), the result is -1.
  const double toward =
      n.X * (Opposite.X - A.X) + n.Y * (Opposite.Y - A.Y) + n.Z * (Opposite.Z - A.Z);
  return toward > 0.0 ? -n.Z : n.Z;
}

} // namespace

void CalcCellFaceNormal(int32_t I, int32_t J, int32_t K, int32_t Plane, double *NX, double *NY,
                        double *NZ, Boolean_t IsFE) {
  *NX = *NY = *NZ = 0.0;
  int32_t n[4];
  if (IsFE) {
    // The -1 presets show whether the call supplied nodes; if the first stays negative, the result
    // remains 0, 0, 0.
    n[0] = n[1] = n[2] = n[3] = -1;
    GetCellIndicies(true, Plane, I, &n[0], &n[1], &n[2], &n[3]);
    if (n[0] < 0)
      return;
  } else {
    // This must precede the decrements below: it ensures that each index they lower has at least
    // two points and cannot become negative.
    if (!OrderedFaceSpans(Plane))
      return;
    // At the last point of a spanned direction the cell below is used.
    if (Plane != 0 && I == CurIMax - 1)
      --I;
    if (Plane != 1 && J == CurJMax - 1)
      --J;
    if (Plane != 2 && K == CurKMax - 1)
      --K;
    // With 4 x 3 x 1 points, Plane 2 at I = 3, J = 2 moves to I = 2, J = 1: base 6 and nodes 6, 7,
    // 11, 10, all inside the 12 points.
    OrderedFaceNodes(I + J * CurIMax + K * CurIJMax, Plane, n);
  }
  const Vec3_s p[4] = {CurPoint(n[0]), CurPoint(n[1]), CurPoint(n[2]), CurPoint(n[3])};
  const Vec3_s normal = FaceNormal(p);
  *NX = normal.X;
  *NY = normal.Y;
  *NZ = normal.Z;
}

void CalcFEFaceNormalZ(double *Result, int32_t Element, int32_t Opposite, int32_t A, int32_t B,
                       int32_t C) {
  *Result = 0.0;
  if (!CurNodeMap || Element < 0 || Element >= CurNodeMap->NumElements)
    return;
  // Opposite, A, B and C index the element's nodes directly, so they must be below PtsPerElement.
  const int32_t *e = GetNodeMapNodesPtr(CurNodeMap) + int64_t(Element) * CurNodeMap->PtsPerElement;
  *Result = FaceNormalZ(CurPoint(e[Opposite]), CurPoint(e[A]), CurPoint(e[B]), CurPoint(e[C]));
}

void CalcFEFaceNormalZWork(double *Result, int32_t Zone, int32_t Element, int32_t Opposite,
                           int32_t A, int32_t B, int32_t C) {
  *Result = 0.0;
  const DataSet_s *dataSet = CurrentFrameDataSet();
  const NodeMap_s *map = GetZoneNodeMap(dataSet, Zone);
  if (!map || Element < 0 || Element >= map->NumElements)
    return;
  // The zone's own node map and arrays are used, so Zone need not be the current one.
  const FieldData_s *x = GetZoneWorkArray(dataSet, Zone, 0),
                    *y = GetZoneWorkArray(dataSet, Zone, 1),
                    *z = GetZoneWorkArray(dataSet, Zone, 2);
  const int32_t *e = GetNodeMapNodesPtr(map) + int64_t(Element) * map->PtsPerElement;
  *Result = FaceNormalZ(PointOf(x, y, z, e[Opposite]), PointOf(x, y, z, e[A]),
                        PointOf(x, y, z, e[B]), PointOf(x, y, z, e[C]));
}
