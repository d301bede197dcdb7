// The zone headers of the generated sweep of the zone and frame records
// (ZoneFrameFieldSweepTest.cpp) and of its fuzz target: a header in which a
// row of the zone header's range table applies, its field at a drawn value,
// its data, the header and data as an ASCII data file says them, and what
// the frame's data set holds of its zones, for comparing.
#pragma once

#include "engine/data/DataSet.h"
#include "engine/data/FieldData.h"
#include "engine/datawriter/ZoneHeaderRanges.h"
#include "engine/framecore/FrameCore.h"

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace zoneheaderrecords {

namespace z = zoneheaderrange;
using ZF = ZoneHeaderField;

inline std::string Number(double Value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.17G", Value);
  return text;
}

// A zone of more points is not filled by the sweep (memory and time): its
// header alone is checked where a road answers on the header alone.
constexpr int64_t MostPointsFilled = 64;

// ---- Zone headers ----------------------------------------------------------------------

struct Header {
  std::string Title = "z";
  int32_t Format = 0; // 0 BLOCK, 1 POINT, 2 FEBLOCK, 3 FEPOINT
  int32_t I = 2, J = 2, K = 1; // FE: nodes, elements, element type
  bool FiniteElement() const { return Format >= 2; }
  int64_t Points() const { return FiniteElement() ? I : int64_t(I) * J * K; }
  // A header of at most MostPointsFilled points and elements.
  bool Small() const;
};

inline bool Header::Small() const {
  return Points() <= MostPointsFilled && (!FiniteElement() || J <= MostPointsFilled);
}

// The header in which Row's field is Value, the others chosen so that the
// row applies.
inline Header HeaderFor(const ZoneHeaderRange &Row, int64_t Value) {
  Header h;
  switch (Row.Field) {
  case ZF::TitleLength:
    break;
  case ZF::Format:
    h.Format = int32_t(Value);
    if (h.Format >= 2)
      h.I = 4, h.J = 1, h.K = 1;
    return h;
  // IMax 1 is given with JMax 2 and JMax 1 with KMax 2: the edges of the
  // rule that a line lies in I and a surface in I and J.
  case ZF::IMax:
    h.I = int32_t(Value), h.J = Value == 1 ? 2 : 1, h.K = 1;
    return h;
  case ZF::JMax:
    h.I = 2, h.J = int32_t(Value), h.K = Value == 1 ? 2 : 1;
    return h;
  case ZF::KMax:
    h.I = 2, h.J = 2, h.K = int32_t(Value);
    return h;
  case ZF::Nodes:
    h.Format = 2, h.I = int32_t(Value), h.J = 1, h.K = 0;
    return h;
  case ZF::Elements:
    h.Format = 2, h.I = 3, h.J = int32_t(Value), h.K = 0;
    return h;
  case ZF::ElementType:
    h.Format = 2, h.I = 8, h.J = 1, h.K = int32_t(Value);
    return h;
  }
  return h;
}

// A title of Length characters drawn from every byte a title may hold
// (printable, quotes and backslashes included).
inline std::string TitleOf(int64_t Length, std::mt19937_64 &Random) {
  static constexpr char Kinds[] = "aZ09 _-\"'\\,=()";
  std::string title;
  for (int64_t n = 0; n < Length; ++n)
    title += Kinds[std::uniform_int_distribution<size_t>(0, sizeof Kinds - 2)(Random)];
  return title;
}

// A title as every road keeps it: its first 64 characters, trailing
// blanks removed.
inline std::string KeptTitle(const std::string &Title) {
  std::string kept = Title.substr(0, size_t(z::TitleLength.Max));
  while (!kept.empty() && kept.back() == ' ')
    kept.pop_back();
  return kept;
}

// What the frame's data set holds of its zones.
struct HeldZone {
  std::string Title;
  int32_t Type, I, J, K;
  std::vector<std::vector<double>> Values;
  bool operator==(const HeldZone &) const = default;
};
inline std::vector<HeldZone> HeldZones() {
  std::vector<HeldZone> zones;
  const DataSet_s *data = CurFrame ? CurFrame->DataSet : nullptr;
  if (!data)
    return zones;
  for (int32_t z = 0; z < data->NumZones; ++z) {
    if (!IsZoneEnabled(data, z))
      continue;
    const ZoneSpec_t &spec = data->Zones[z];
    HeldZone held{spec.Name ? spec.Name : "", int32_t(spec.Type), spec.IMax, spec.JMax, spec.KMax,
                  {}};
    const int64_t points = GetZoneNumPoints(&spec);
    for (int32_t v = 0; v < data->NumVars; ++v) {
      std::vector<double> values;
      const FieldData_s *fd = GetFieldDataPtr(data, z, v);
      for (int64_t p = 0; fd && p < points && p < MostPointsFilled; ++p)
        values.push_back(GetFieldDataValue(fd, int32_t(p)));
      held.Values.push_back(values);
    }
    zones.push_back(held);
  }
  return zones;
}

inline std::string Describe(const std::vector<HeldZone> &Zones) {
  std::string text;
  for (const HeldZone &z : Zones) {
    text += "[\"" + z.Title + "\" type " + std::to_string(z.Type) + " " + std::to_string(z.I) +
            "x" + std::to_string(z.J) + "x" + std::to_string(z.K) + " values";
    for (const auto &var : z.Values)
      for (double v : var)
        text += " " + Number(v);
    text += "]";
  }
  return text;
}

// The ASCII language's words of a header.
inline std::string AsciiQuoted(const std::string &Text) {
  std::string quoted = "\"";
  for (char c : Text) {
    if (c == '"' || c == '\\')
      quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

// The values of the zone: X and Y of each point, and the nodes of each
// element (1 .. nodes, repeated).
struct ZoneData {
  std::vector<float> X, Y;
  std::vector<int32_t> Nodes;
};
inline int32_t NodesPerElement(int32_t ElementType) {
  return ElementType == 0 ? 3 : ElementType == 3 ? 8 : 4;
}
inline ZoneData DataOf(const Header &H, double Value) {
  ZoneData d;
  for (int64_t p = 0; p < H.Points(); ++p) {
    d.X.push_back(p == 0 ? float(Value) : float(p));
    d.Y.push_back(float(p % 3));
  }
  if (H.FiniteElement())
    for (int64_t e = 0; e < H.J; ++e)
      for (int32_t n = 0; n < NodesPerElement(H.K); ++n)
        d.Nodes.push_back(H.I > 0 ? int32_t((e + n) % H.I + 1) : 1);
  return d;
}

inline std::string AsciiFile(const Header &H, const ZoneData &D) {
  static constexpr const char *Formats[] = {"BLOCK", "POINT", "FEBLOCK", "FEPOINT"};
  static constexpr const char *Elements[] = {"TRIANGLE", "QUADRILATERAL", "TETRAHEDRON", "BRICK"};
  std::string text = "VARIABLES = \"X\" \"Y\"\nZONE T=" + AsciiQuoted(H.Title);
  const bool known = H.Format >= 0 && H.Format <= 3;
  if (H.FiniteElement() && known) {
    text += " N=" + std::to_string(H.I) + " E=" + std::to_string(H.J) + " F=" + Formats[H.Format];
    text += " ET=" + (H.K >= 0 && H.K <= 3 ? std::string(Elements[H.K]) : std::to_string(H.K));
  } else {
    text += " I=" + std::to_string(H.I) + " J=" + std::to_string(H.J) +
            " K=" + std::to_string(H.K) + " F=" + (known ? Formats[H.Format] : std::to_string(H.Format));
  }
  text += "\n";
  const bool point = H.Format == 1 || H.Format == 3;
  if (point) {
    for (size_t p = 0; p < D.X.size(); ++p)
      text += Number(D.X[p]) + " " + Number(D.Y[p]) + "\n";
  } else {
    for (float x : D.X)
      text += Number(x) + "\n";
    for (float y : D.Y)
      text += Number(y) + "\n";
  }
  const int32_t per = NodesPerElement(H.K);
  for (size_t n = 0; n < D.Nodes.size(); ++n)
    text += std::to_string(D.Nodes[n]) + ((n + 1) % per == 0 ? "\n" : " ");
  return text;
}

} // namespace zoneheaderrecords
