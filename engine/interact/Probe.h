// Probing: reading the data under a point of the current frame. 2D and 3D
// frames give every variable's value at the point (interpolated in the
// cell that holds it, or at the nearest node), XY frames the dependent value
// of every active map at an independent value (or the nearest point of any
// map). The result is the one engine-wide record CurrentProbeInfo, handed
// to the installed probe callback (engine/gui/MouseDispatch.h) and read by
// the probe dialogs and the add-on probe queries until the next probe.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/base/Set.h"

#include <cstdint>
#include <vector>

// The probe record. One of two bodies is meaningful, chosen by IsXYProbe.
// The record owns its arrays; the next allocation replaces them, so a probe
// that fails before allocating leaves the previous result in place.
struct ProbeInfo_t {
  Boolean_t IsXYProbe = false;
  struct {
    Boolean_t NodeIsValid = false; // a nearest-point probe
    int32_t PointIndex = 0;        // 0-based point of the nearest point
    int16_t MapNum = 0;            // 0-based map of the nearest point
    // Interpolated probes: one entry per map of the frame.
    std::vector<uint8_t> DepValueValid;
    // Interpolated probes: one per map; nearest-point probes: one value.
    std::vector<double> DepValues;
    double IndValue = 0.0;
  } XY;
  struct {
    double X = 0.0, Y = 0.0; // the first point, or the nearest node
    int32_t NumPoints = 0;
    // Per point, NumPoints entries each.
    std::vector<int16_t> ProbeZone;
    std::vector<int32_t> ProbePlane; // IJKPlanes_e; 8 for a volume cell
    std::vector<uint8_t> CellIsValid;
    std::vector<int32_t> CellIndex;
    // NumVars + 1 values by 0-based variable; empty where the point found
    // nothing.
    std::vector<std::vector<double>> ProbeValues;
    Boolean_t NodesAreValid = false; // a nearest-point probe
    std::vector<int32_t> NodeIndex;  // only for nearest-point probes
  } Field;
};

extern ProbeInfo_t CurrentProbeInfo;

// A probe at one point or along a rake, in grid units of the current frame.
struct ProbeRequest_s {
  double X1 = 0.0, Y1 = 0.0, X2 = 0.0, Y2 = 0.0;
  const Set_s *Zones = nullptr; // zones (or XY maps); none: the active ones
  int32_t NumPoints = 1;
  Boolean_t RunCallback = true;
  Boolean_t NearestPoint = false;
  Boolean_t SkipCellSearch = false;
  Boolean_t AlongX = true; // XY frames: the probed axis
  Boolean_t Mark = false;
  Boolean_t FEAdvice = false; // warn once about 2D probes of volume elements
};

// The typed position of the Probe At dialog.
struct ProbePosition_s {
  double X = 0.0, Y = 0.0, Z = 0.0;
  const Set_s *Zones = nullptr;
  Boolean_t WithinVolume = false;
  Boolean_t Mark = false;
};

// By frame mode: ProbeFieldAtPoints in 2D and 3D frames, ProbeXYAtPoint in
// XY frames (X1, Y1 only); FALSE in other frames.
Boolean_t ProbeAtPoint(const ProbeRequest_s &Request);
Boolean_t ProbeFieldAtPoints(const ProbeRequest_s &Request);
Boolean_t ProbeXYAtPoint(double X, double Y, const Set_s *Maps, Boolean_t RunCallback,
                         Boolean_t AlongX, Boolean_t NearestPoint, Boolean_t Mark);
// Makes the X (or Y) axis AxisNum current and probes every active map at
// Value, interpolated, callback run, marked.
Boolean_t ProbeXYAtValue(double Value, Boolean_t AlongX, int32_t AxisNum);
Boolean_t ProbeAtPositionRecord(const ProbePosition_s &Position);
// The volume cell holding (X, Y, Z) (data units) among the frame's depth-
// sorted cells; FALSE when none holds it.
Boolean_t ProbeInVolume(double X, double Y, double Z, const Set_s *Zones, Boolean_t Mark);

// The 0-based point index of (I, J, K) in Zone (negative values count back
// from the end; in a finite-element zone I is the node and J and K are not
// used), or -1 after "Invalid Index". Zone becomes current.
int32_t ZoneIJKToPointIndex(int32_t Zone, int32_t I, int32_t J, int32_t K);
Boolean_t ProbeAtIndex(int32_t Zone, int32_t I, int32_t J, int32_t K, Boolean_t Mark,
                       Boolean_t ReportInactiveZone);
// TRUE when the point was probed and handed to an installed callback.
Boolean_t ProbeXYMapAtIndex(int32_t Map, int32_t I, int32_t J, int32_t K);

// The data point nearest to a work-area pixel: its X and Y (eye X and Y in
// 3D frames), its map (XY frames) and its index, and whether the point lay
// in a cell. FALSE when nothing was found.
Boolean_t SnapToNearestDataPoint(int32_t XPixel, int32_t YPixel, int32_t CoordSys, double *X,
                                 double *Y, int32_t *ZoneOrMap, int32_t *Index, Boolean_t *InCell);
// Whether the X and the Y of the last point SnapToNearestDataPoint found are
// values of single-precision variables (eye coordinates of a 3D frame are
// not), so that they show in a float's fewest digits: 3.6, not
// 3.5999999046325684.
void LastSnapIsSingle(Boolean_t *X, Boolean_t *Y);

// The field data point nearest to grid position (X, Y) (eye X and Y in 3D
// frames) among Zones, compared in pixels, and whether the position lies
// in a cell of that point's zone (the point is then one of the cell's
// nodes). Leaves CurrentProbeInfo alone. FALSE when no point was found.
Boolean_t FindNearestFieldPoint(double X, double Y, const Set_s *Zones, int32_t *Zone,
                                int32_t *Node, Boolean_t *InCell);
// Node of Zone of the current 2D or 3D frame in work-area pixels.
Boolean_t FieldNodeOnScreen(int32_t Zone, int32_t Node, double *PX, double *PY);
// The eight corners of Zone's X, Y, Z extent in a 3D frame, in pixels.
Boolean_t ZoneBoxCornersOnScreen(int32_t Zone, double PX[8], double PY[8]);

Boolean_t AllocXYProbeInfo(int32_t NumMaps);
Boolean_t AllocFieldProbeInfo(int32_t NumPoints, Boolean_t WithNodes);
// Empties the record (also at engine shut-down).
void FreeProbeInfo();
