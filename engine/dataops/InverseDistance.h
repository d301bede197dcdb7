// Inverse-distance interpolation, and what it shares with kriging and the
// triangulation: the usable points of the source zones (those that pass
// blanking) and the selection of the nearest N of them around a position,
// plain or balanced by octants.
#pragma once

#include "engine/addonapi/ZynAddOnTypes.h"

#include "engine/ZynTypes.h"
#include "engine/base/Set.h"
#include "engine/data/FieldData.h"

#include <cstdint>
#include <vector>

// The distance of an empty selection entry.
constexpr double EmptySelectionDistance = 1e150;

// Whether value or IJK blanking can hide points of Zone, which must be
// current (SetupCurZone): when not, every point of it is usable.
Boolean_t ZonePointsMayBeBlanked(int32_t Zone);
// Whether point Point of the current zone Zone passes blanking as a point.
Boolean_t SourcePointIsUsable(int32_t Zone, int32_t Point);

// The number of usable points of the zones of SourceSet.
int32_t CountSourcePoints(const Set_s *SourceSet);

// The usable points of a set of source zones, gathered once in zone and
// point order: each point's zone and index, its position (the frame's
// position variables) and, on request, the values of chosen variables.
struct SourceCloud_s {
  Boolean_t Is3D = false;
  std::vector<int32_t> Index;
  std::vector<int16_t> Zone;
  std::vector<double> X, Y, Z;
  // Values[v][p]: variable Vars[v] at point p.
  std::vector<int32_t> Vars;
  std::vector<std::vector<double>> Values;

  int32_t Count() const { return int32_t(Index.size()); }
  double DistanceSquared(int32_t P, double PX, double PY, double PZ) const {
    const double dx = PX - X[size_t(P)], dy = PY - Y[size_t(P)];
    const double dz = Is3D ? PZ - Z[size_t(P)] : 0.0;
    return dx * dx + dy * dy + dz * dz;
  }
};

// Fills Cloud from SourceSet with the values of the members of VarSet (NULL:
// none). FALSE when out of memory.
Boolean_t GatherSourceCloud(const Set_s *SourceSet, const Set_s *VarSet, SourceCloud_s *Cloud);

// A selection list: N entries ordered by falling distance (entry 0 the
// farthest kept); entries hold positions in the cloud and squared
// distances, empty ones EmptySelectionDistance.
struct Selection_s {
  std::vector<int32_t> Points;
  std::vector<double> Distances;
  void Reset(int32_t N) {
    Points.assign(size_t(N), -1);
    Distances.assign(size_t(N), EmptySelectionDistance);
  }
  // Inserts a point at squared distance S when it is nearer than entry 0.
  void Insert(int32_t Point, double S);
};

// The N nearest usable points of Cloud to (X, Y, Z); returns how many were
// found (the filled entries are at the list's end).
int32_t SelectNearestNPoints(Selection_s *Out, int32_t N, double X, double Y, double Z,
                             const SourceCloud_s &Cloud);
// The N points taken from the nearest of each octant around (X, Y, Z) in
// passes; Octants is scratch of eight lists. Returns the number taken, which
// fill entries 0 .. count-1 of Out.
int32_t SelectOctantNPoints(Selection_s *Out, Selection_s Octants[8], int32_t N, double X, double Y,
                            double Z, const SourceCloud_s &Cloud);

Boolean_t InvDistInterpolate(const Set_s *SourceZones, int32_t DestZone, const Set_s *VarSet,
                             double InvDistExponent, double InvDistMinRadius,
                             int32_t InterpPtSelection, int32_t InterpNPoints);
