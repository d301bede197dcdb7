// The range of every field of a zone header, one table for every road that
// makes a zone header (the ASCII and binary data-file readers, the add-on
// data-file writer, the zone creators) and every writer of one: a header
// one road takes, every writer writes in a form every reader takes back.
#pragma once

#include "engine/datawriter/ZoneLimits.h"

#include <cstdint>

enum class ZoneHeaderField { TitleLength, Format, IMax, JMax, KMax, Nodes, Elements, ElementType };

struct ZoneHeaderRange {
  ZoneHeaderField Field;
  const char *Name;
  int64_t Min, Max;
};

namespace zoneheaderrange {

// The longest zone title the files carry.
constexpr int64_t MaxTitleLength = 64;

inline constexpr ZoneHeaderRange TitleLength{ZoneHeaderField::TitleLength, "zone title length", 0,
                                             MaxTitleLength};
// 0 BLOCK, 1 POINT, 2 FEBLOCK, 3 FEPOINT.
inline constexpr ZoneHeaderRange Format{ZoneHeaderField::Format, "zone format", 0, 3};
inline constexpr ZoneHeaderRange IMax{ZoneHeaderField::IMax, "IMax", 1, MaxZonePoints};
inline constexpr ZoneHeaderRange JMax{ZoneHeaderField::JMax, "JMax", 1, MaxZonePoints};
inline constexpr ZoneHeaderRange KMax{ZoneHeaderField::KMax, "KMax", 1, MaxZonePoints};
inline constexpr ZoneHeaderRange Nodes{ZoneHeaderField::Nodes, "number of nodes", 1,
                                       MaxZonePoints};
inline constexpr ZoneHeaderRange Elements{ZoneHeaderField::Elements, "number of elements", 1,
                                          MaxZonePoints};
// 0 triangle, 1 quadrilateral, 2 tetrahedron, 3 brick.
inline constexpr ZoneHeaderRange ElementType{ZoneHeaderField::ElementType, "element type", 0, 3};

inline constexpr const ZoneHeaderRange *All[] = {&TitleLength, &Format, &IMax,     &JMax,
                                                 &KMax,        &Nodes,  &Elements, &ElementType};

constexpr bool Within(int64_t Value, const ZoneHeaderRange &Row) {
  return Value >= Row.Min && Value <= Row.Max;
}

} // namespace zoneheaderrange

// The sizes of a zone header with data (an empty placeholder has all three
// 0): for an ordered zone (Format 0 or 1) IMax x JMax x KMax points, at
// most MaxZonePoints of them; for a finite-element zone (Format 2 or 3)
// IMax nodes, JMax elements and the element type in KMax.
constexpr bool ZoneHeaderValid(int32_t Format, int32_t IMax, int32_t JMax, int32_t KMax) {
  namespace z = zoneheaderrange;
  if (!z::Within(Format, z::Format))
    return false;
  if (Format >= 2)
    return z::Within(IMax, z::Nodes) && z::Within(JMax, z::Elements) &&
           z::Within(KMax, z::ElementType);
  if (!z::Within(IMax, z::IMax) || !z::Within(JMax, z::JMax) || !z::Within(KMax, z::KMax))
    return false;
  return int64_t(IMax) * JMax <= MaxZonePoints && int64_t(IMax) * JMax * KMax <= MaxZonePoints;
}

// The ASCII language has no ordered zone of IMax 1 with JMax or KMax above
// 1, nor of JMax 1 with KMax above 1 (its reader refuses them). Such a zone
// (a line in J or K, a surface in I and K) is given there in its first
// indices, the same points in the same order: Sizes becomes that form.
// TRUE when it changed.
constexpr bool ShapeForAsciiZone(int32_t Sizes[3]) {
  const int32_t given[3] = {Sizes[0], Sizes[1], Sizes[2]};
  if (Sizes[0] == 1) {
    Sizes[0] = Sizes[1];
    Sizes[1] = Sizes[2];
    Sizes[2] = 1;
  }
  if (Sizes[0] == 1 || Sizes[1] == 1) {
    Sizes[1] *= Sizes[2];
    Sizes[2] = 1;
  }
  if (Sizes[0] == 1) {
    Sizes[0] = Sizes[1];
    Sizes[1] = 1;
  }
  return Sizes[0] != given[0] || Sizes[1] != given[1] || Sizes[2] != given[2];
}
