// What the probes of the different frame kinds share (see Probe.h): the
// callback run, the marks, the value arrays of field probes and the XY maps
// of the current frame. Used by the Probe*.cpp files only.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/base/Set.h"

#include <cstdint>
#include <vector>

struct XYMapAttributes_s;

// A distance no probe finds: the start of every nearest-point search.
inline constexpr double ProbeFarAway = 1e150;

// Hands CurrentProbeInfo to the installed probe callback, if any.
void RunProbeCallback();
// A plus at a plot position, and the probe marker at a data position; both
// are on the screen when these return.
void MarkProbePlus(double X, double Y);
void MarkProbePoint(double X, double Y, double Z);

// The value array of one probed point: one double per variable and one
// more, never fewer than the three coordinates point location reads. FALSE
// when it cannot be had.
Boolean_t AllocProbeValues(std::vector<double> *Values);
// The values of every enabled variable at Node of Zone.
void ReadProbeNodeValues(int32_t Zone, int32_t Node, std::vector<double> *Values);
// Zones, or the frame's active field zones when none are given.
const Set_s *ProbeZonesOrActive(const Set_s *Zones);

// XY map Map (0-based) of the current frame; NULL when it has none such.
const XYMapAttributes_s *ProbeFrameMap(int32_t Map);
// Whether Map plots its independent variable on Y.
Boolean_t ProbeIndependentIsY(const XYMapAttributes_s &Map);
// The first active X and Y axes made current again after a probe.
void RestoreFirstActiveProbeAxes();
