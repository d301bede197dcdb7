// Finding the cell of the current frame's data that holds a position, and
// interpolating every variable there: the probe, point extraction,
// streamtraces and the add-on probe call. Cells are tested as triangles (a
// face as two) and volume cells as tetrahedra (a brick as six), so values
// are linear in barycentric weights over at most four nodes. The zone found,
// or the last zone tried, stays current (Lock.h). No call allocates, except
// the first search of a large 2D zone, which builds the zone's cell index
// (kept until the data set changes or is marked stale), and the first
// search of a 2D zone, which looks whether its grid lines are straight.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/base/Set.h"
#include "engine/geom/Geometry.h"

#include <cstdint>
#include <memory>

// Values holds one entry per variable of the data set: in, the position X,
// Y (and Z in a 3D frame; in a 3D surface search X and Y are in eye space);
// out, the value of every enabled variable. I, J, K (0-based cell; in with
// StartWithLocalCell), Plane and Zone (-1 when a 3D search starts) are in
// and out; a finite-element element comes back in J, and with
// GetNearestPoint its node in I. TRUE when a cell was found.
Boolean_t LocatePointInField(int32_t *I, int32_t *J, int32_t *K, int32_t *Plane, int16_t *Zone,
                             Boolean_t StartWithLocalCell, double *Values, const Set_s *SourceZones,
                             Boolean_t SearchVolume, Boolean_t ReportOutside, Boolean_t GetZoneOnly,
                             Boolean_t GetNearestPoint);

// LocatePointInField for a caller that needs some variables only: a hit
// interpolates the enabled variables of Vars (all enabled ones when Vars is
// NULL) and leaves the other entries of Values as they are.
Boolean_t LocatePointInFieldFor(const Set_s *Vars, int32_t *I, int32_t *J, int32_t *K,
                                int32_t *Plane, int16_t *Zone, Boolean_t StartWithLocalCell,
                                double *Values, const Set_s *SourceZones, Boolean_t SearchVolume,
                                Boolean_t ReportOutside, Boolean_t GetZoneOnly,
                                Boolean_t GetNearestPoint);

// Locates the points of one operation one after another (linear
// interpolation): each Locate does what LocatePointInFieldFor does (not
// reporting points outside, interpolating), with what stays the same from
// point to point done once: the plot variables checked, the zones to search
// listed, the 2D zone made current and its grid lines looked at. Valid
// while nothing else changes the data set or the frame (as while one
// operation runs); Forget() after anything that may make another zone
// current (a progress report, an interrupt check).
class PointLocator {
public:
  PointLocator();
  PointLocator(const PointLocator &) = delete;
  PointLocator &operator=(const PointLocator &) = delete;
  Boolean_t Locate(const Set_s *Vars, int32_t *I, int32_t *J, int32_t *K, int32_t *Plane,
                   int16_t *Zone, Boolean_t StartWithLocalCell, double *Values,
                   const Set_s *SourceZones, Boolean_t SearchVolume);
  void Forget();

private:
  std::shared_ptr<void> S; // of a type private to PointLocate.cpp
};

// Forgets the cell indexes of 2D zones (tests, and data changed in place).
void ResetPointLocateIndex();

// Whether (X, Y) lies in the face Plane of Cell of the current zone (which
// must pass value blanking), tested as the triangles (N0, N1, N2) and then
// (N0, N3, N2). Nodes and Weights get the four nodes and (w0, w1, w2, 0) or
// (w0, 0, w2, w3).
Boolean_t PointInCellFace(double X, double Y, double TolX, double TolY, Boolean_t IsFE,
                          int32_t Cell, int32_t Zone, int32_t Plane, int32_t Nodes[4],
                          double Weights[4]);
// Whether the point lies in the volume cell (its bounding box first, then
// as tetrahedra); Nodes and Weights of the tetrahedron hit.
Boolean_t PointIsInVolumeCell(int32_t Cell, Boolean_t IsFE, int32_t Zone, int32_t Nodes[4],
                              double Weights[4], double X, double Y, double Z);
// Whether P lies in the tetrahedron Q0..Q3 (with a tolerance of 0.05 per
// cent of its volume); Weights get the volume weights.
Boolean_t PointInTetrahedron(const Vec3_s &P, const Vec3_s &Q0, const Vec3_s &Q1, const Vec3_s &Q2,
                             const Vec3_s &Q3, double Weights[4]);
// The faces of a volume cell of the current zone, those away from the
// corner nearest the eye first (see PointLocate.cpp). BackFaces, when
// given, receives how many of the first faces are turned away from the
// eye: three of a hexahedron, one to three of a tetrahedron.
void GetCellFaceDepthOrder(Boolean_t IsFE, int32_t Cell, int32_t Faces[6],
                           int32_t *BackFaces = nullptr);
