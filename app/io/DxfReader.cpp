// The DXF reader: a small recursive descent over the drawing's lines, each
// line a group code or a value. Every loop stops once a read finds no
// further line, so a truncated drawing ends every level and the read fails.
// The companion files beside the drawing are written during the same pass.
#include "app/io/DxfReader.h"

#include "platform/archive/Archive.h"
#include "platform/os/Os.h"
#include "platform/os/ReplacementFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <strings.h>

namespace dxf {
namespace {

// Names and other copied texts are cut to this many characters.
constexpr size_t MaxNameLength = 67;
// A line holds at most this many characters; longer ones arrive in pieces.
constexpr int LineBufferSize = 255;

// As atoi, with a number beyond the int32 range held at its nearest end.
int32_t toInt(const std::string &Text) {
  const long Value = std::strtol(Text.c_str(), nullptr, 10);
  return static_cast<int32_t>(std::clamp<long>(Value, INT32_MIN, INT32_MAX));
}
double toDouble(const std::string &Text) {
  return std::atof(Text.c_str());
}
std::string toName(const std::string &Text) {
  return Text.substr(0, MaxNameLength);
}

// The companion files of a read from a file.
//
// Entity cache, base name + ".map": little-endian, no header and no count;
// one record for every line, polyline segment drawn, arc, circle, text,
// solid and point read whole, in the order in which they were completed.
// Every record begins with
//   offset | size | meaning
//   0      | 4    | int32 kind (CacheKind)
//   4      | 4    | int32 colour
// and goes on by kind (float64 unless stated):
//   line     8 | 48 | x1, y1, z1, x2, y2, z2 (also every polyline segment)
//   arc      8 | 40 | centre x, centre y, radius, start and end angle (deg)
//   circle   8 | 24 | centre x, centre y, radius
//   text     8 | 16 | x, y
//           24 |  4 | int32 L: the string's length with its terminator, 0
//                   | when the text has no string
//           28 |  L | the string and its terminator
//         28+L | 16 | height, width factor
//         44+L |  4 | int32 horizontal justification
//         48+L |  8 | rotation in radians
//   solid    8 | 96 | the four corners, x, y and z each
//   point    8 | 16 | x, y
// Extents file, base name + ".ext": text, the minimum x, maximum x,
// minimum y and maximum y, one "%f\n" line each.
//
// Both replace earlier files only once they are whole (ReplacementFile):
// the cache when the drawing was read to its end, the extents file at the
// end of the ENTITIES section. A file that cannot be written is listed and
// the read goes on without it.
enum CacheKind : int32_t {
  CacheLine = 0,
  CacheArc = 1,
  CacheCircle = 2,
  CacheText = 4,
  CacheSolid = 5,
  CachePoint = 6
};

class CompanionFiles {
public:
  CompanionFiles(const std::string &Base, std::vector<std::string> &Unwritten)
      : m_cachePath(Base + ".map"), m_extentsPath(Base + ".ext"), m_unwritten(Unwritten) {}

  void openCache() {
    if (!m_cache.Open(m_cachePath))
      return noteUnwritten(m_cachePath);
    m_archive.emplace(m_cache.Stream(), archive::Archive::store, m_cachePath);
  }
  // Writes one record: its kind and colour, then what Body writes. A cache
  // that fails a write is dropped.
  template <typename BodyFn>
  void writeRecord(CacheKind Kind, int32_t Colour, BodyFn Body) {
    if (!m_archive)
      return;
    try {
      *m_archive << static_cast<int32_t>(Kind) << Colour;
      Body(*m_archive);
    } catch (const archive::ArchiveException &) {
      m_archive.reset();
      m_cache.Abandon();
      noteUnwritten(m_cachePath);
    }
  }
  // Keeps the cache of a drawing read to its end; drops any other.
  void closeCache(bool ReadWhole) {
    if (!m_archive)
      return;
    m_archive.reset();
    if (!ReadWhole)
      return m_cache.Abandon();
    if (!m_cache.Commit())
      noteUnwritten(m_cachePath);
  }
  void writeExtents(std::initializer_list<double> Values) {
    os::ReplacementFile File;
    if (File.Open(m_extentsPath)) {
      for (double Value : Values)
        std::fprintf(File.Stream(), "%f\n", Value);
      if (File.Commit())
        return;
    }
    noteUnwritten(m_extentsPath);
  }

private:
  void noteUnwritten(const std::string &Path) {
    if (std::find(m_unwritten.begin(), m_unwritten.end(), Path) == m_unwritten.end())
      m_unwritten.push_back(Path);
  }

  std::string m_cachePath, m_extentsPath;
  std::vector<std::string> &m_unwritten;
  os::ReplacementFile m_cache;
  std::optional<archive::Archive> m_archive; // while the cache is written
};

// The drawing's name up to the last "." of its file name; the whole name
// when the file name has none.
std::string companionBase(const std::string &Path) {
  const size_t Dot = Path.rfind('.');
  const size_t Slash = Path.rfind('/');
  if (Dot == std::string::npos || (Slash != std::string::npos && Dot < Slash))
    return Path;
  return Path.substr(0, Dot);
}

// One entity being read: its layer, colour and whether a "62" gave it.
struct EntityBase {
  std::string layer = "0";
  int32_t colour = 0;
  bool explicitColour = false;
};

class DxfParser {
public:
  // Companions, when given, receive the cache records and the extents.
  DxfParser(FILE *File, DxfDrawing &Drawing, bool KeepOverlay, CompanionFiles *Companions)
      : m_file(File), m_drawing(Drawing), m_keep(KeepOverlay), m_companions(Companions) {}

  // file := { "0" ( "SECTION" section | "EOF" ) | other }
  int parseFile() {
    bool SawEof = false;
    while (!SawEof && readLine()) {
      if (!is("0"))
        continue;
      if (!readLine())
        break;
      if (is("SECTION"))
        readSection();
      else if (is("EOF"))
        SawEof = true;
    }
    applyHeaderExtents();
    return SawEof && !m_atEnd ? 1 : 0;
  }

private:
  // Reads the next line into m_line; FALSE (the previous line kept) when
  // there is none. A CR before the newline goes with it; leading blanks and
  // tabs are dropped, trailing ones stay.
  bool readLine() {
    if (m_atEnd)
      return false;
    char Buffer[LineBufferSize];
    if (!std::fgets(Buffer, sizeof Buffer, m_file)) {
      m_atEnd = true;
      return false;
    }
    size_t Length = std::strlen(Buffer);
    if (m_lineEnded) // this piece begins a line
      ++m_lineNumber;
    m_lineEnded = Length > 0 && Buffer[Length - 1] == '\n';
    if (m_lineEnded)
      --Length;
    if (Length > 0 && Buffer[Length - 1] == '\r')
      --Length;
    size_t Start = 0;
    while (Start < Length && (Buffer[Start] == ' ' || Buffer[Start] == '\t'))
      ++Start;
    m_line.assign(Buffer + Start, Length - Start);
    return true;
  }
  bool is(std::string_view Word) const { return m_line == Word; }
  // Reads the value line that follows a group code; FALSE at the end.
  bool readValue(std::string &Value) {
    if (!readLine())
      return false;
    Value = m_line;
    return true;
  }
  bool readDouble(double &Value) {
    if (!readLine())
      return false;
    Value = toDouble(m_line);
    return true;
  }
  bool readInt(int32_t &Value) {
    if (!readLine())
      return false;
    Value = toInt(m_line);
    return true;
  }
  // Reads lines until one equals Word; FALSE at the end of the input.
  bool skipUntil(std::string_view Word) {
    while (readLine())
      if (is(Word))
        return true;
    return false;
  }

  // section := [ "2" name ] body; a section without a name is skipped.
  void readSection() {
    while (readLine()) {
      if (!is("2")) {
        skipUntil("ENDSEC");
        return;
      }
      if (!readLine())
        return;
      if (is("HEADER"))
        return readHeader();
      if (is("TABLES"))
        return readTables();
      if (is("BLOCKS") || is("ENTITIES")) {
        if (is("BLOCKS"))
          skipUntil("ENDSEC");
        else
          readEntities();
        return;
      }
    }
  }

  // header := { "9" variable | "0" | code value } "ENDSEC"
  void readHeader() {
    while (readLine() && !is("ENDSEC")) {
      if (is("0"))
        continue;
      if (!is("9")) {
        readLine();
        continue;
      }
      if (!readLine())
        return;
      if (is("$EXTMIN"))
        readHeaderPoint(m_headerMin, "$EXTMIN");
      else if (is("$EXTMAX"))
        readHeaderPoint(m_headerMax, "$EXTMAX");
      else if (readLine())
        readLine();
    }
  }
  struct HeaderPoint {
    double x = -1.0, y = -1.0;
    bool given = false;
  };
  // point := { "10" x | other } "20" y
  // A point with a value that is no finite number counts as not given.
  void readHeaderPoint(HeaderPoint &Point, const char *Name) {
    const int32_t At = m_lineNumber;
    while (readLine()) {
      if (is("10")) {
        readDouble(Point.x);
      } else if (is("20")) {
        if (readDouble(Point.y))
          Point.given = finiteValues(Name, At, {Point.x, Point.y});
        return;
      }
    }
  }
  struct Extents {
    double minX, maxX, minY, maxY;
  };
  // The entities' extents with the header's points in their place where
  // the header gave them.
  Extents drawingExtents() const {
    Extents E{m_drawing.drawingMinX, m_drawing.drawingMaxX, m_drawing.drawingMinY,
              m_drawing.drawingMaxY};
    if (m_headerMin.given) {
      E.minX = m_headerMin.x;
      E.minY = m_headerMin.y;
    }
    if (m_headerMax.given) {
      E.maxX = m_headerMax.x;
      E.maxY = m_headerMax.y;
    }
    return E;
  }
  void applyHeaderExtents() {
    const Extents E = drawingExtents();
    m_drawing.drawingMinX = E.minX;
    m_drawing.drawingMaxX = E.maxX;
    m_drawing.drawingMinY = E.minY;
    m_drawing.drawingMaxY = E.maxY;
  }
  void writeExtentsFile() {
    if (!m_companions)
      return;
    const Extents E = drawingExtents();
    m_companions->writeExtents({E.minX, E.maxX, E.minY, E.maxY});
  }

  // tables := { "2" "LAYER" layer-table | other } "ENDSEC"
  void readTables() {
    while (readLine() && !is("ENDSEC")) {
      if (is("2") && readLine() && is("LAYER"))
        readLayerTable();
    }
  }
  // layer-table := { "LAYER" layer-entry | "70" value | other } "ENDTAB"
  void readLayerTable() {
    while (readLine() && !is("ENDTAB")) {
      if (is("LAYER"))
        readLayerEntry();
      else if (is("70"))
        readLine();
    }
  }
  // layer-entry := { "2" name | "62" colour | "70" flags | "6" type } "0"
  void readLayerEntry() {
    DxfLayer Layer;
    while (readLine()) {
      if (is("2") && readLine()) {
        Layer.name = toName(m_line);
      } else if (is("62")) {
        readInt(Layer.colour);
      } else if (is("70")) {
        readInt(Layer.flags);
      } else if (is("6") && readLine()) {
        Layer.lineType = toName(m_line);
      } else if (is("0")) {
        if (!m_atEnd)
          m_layers.push_back(std::move(Layer));
        return;
      }
    }
  }

  // entities := { "0" | entity | "INSERT" pairs | other-lines } "ENDSEC"
  void readEntities() {
    while (readLine()) {
      if (is("0"))
        continue;
      if (is("ENDSEC"))
        return writeExtentsFile();
      if (is("LINE"))
        readLineEntity();
      else if (is("CIRCLE") || is("ARC"))
        readCircleOrArc(is("ARC"));
      else if (is("POINT"))
        readPointEntity();
      else if (is("TEXT"))
        readTextEntity();
      else if (is("SOLID"))
        readSolidEntity();
      else if (is("POLYLINE"))
        readPolylineEntity();
      else if (is("INSERT"))
        skipEntityPairs();
      else
        skipUntil("0");
    }
  }
  void skipEntityPairs() {
    while (readLine() && !is("0"))
      readLine();
  }

  // The groups every entity takes: "8" layer and "62" explicit colour. TRUE
  // when the current line was one of them.
  bool readCommonGroup(EntityBase &Entity) {
    if (is("8")) {
      if (readLine())
        Entity.layer = toName(m_line);
      return true;
    }
    if (is("62")) {
      readInt(Entity.colour);
      Entity.explicitColour = true;
      return true;
    }
    return false;
  }
  // Reads the groups of an entity up to its closing "0": Take handles the
  // entity's own codes (reading their values) and answers whether it knew
  // the code; an unknown code passes over its value unless OnlyCode. FALSE
  // when the input ended first (the entity is dropped).
  template <typename TakeFn>
  bool readEntityGroups(EntityBase &Entity, TakeFn Take, bool OnlyCode = false) {
    while (readLine()) {
      if (is("0"))
        return !m_atEnd;
      if (readCommonGroup(Entity) || Take())
        continue;
      if (!OnlyCode)
        readLine();
    }
    return false;
  }
  // Colour from the layer table: the first layer of that name in any letter
  // case, else 0.
  void applyLayerColour(EntityBase &Entity) const {
    if (Entity.explicitColour)
      return;
    Entity.colour = 0;
    for (const DxfLayer &Layer : m_layers)
      if (strcasecmp(Layer.name.c_str(), Entity.layer.c_str()) == 0) {
        Entity.colour = Layer.colour;
        return;
      }
  }
  void widenDrawing(double X, double Y) {
    m_drawing.drawingMinX = std::min(m_drawing.drawingMinX, X);
    m_drawing.drawingMaxX = std::max(m_drawing.drawingMaxX, X);
    m_drawing.drawingMinY = std::min(m_drawing.drawingMinY, Y);
    m_drawing.drawingMaxY = std::max(m_drawing.drawingMaxY, Y);
  }
  void widenOverlay(double X, double Y) {
    m_drawing.overlayMinX = std::min(m_drawing.overlayMinX, X);
    m_drawing.overlayMaxX = std::max(m_drawing.overlayMaxX, X);
    m_drawing.overlayMinY = std::min(m_drawing.overlayMinY, Y);
    m_drawing.overlayMaxY = std::max(m_drawing.overlayMaxY, Y);
  }
  // TRUE when every value is a finite number; otherwise the entity (its
  // word on line At) is noted as skipped, and FALSE.
  bool finiteValues(const char *Word, int32_t At, std::initializer_list<double> Values) {
    if (std::all_of(Values.begin(), Values.end(), [](double V) { return std::isfinite(V); }))
      return true;
    noteSkipped(Word, At);
    return false;
  }
  void noteSkipped(const char *Word, int32_t At) {
    m_drawing.skippedEntities.push_back(std::string(Word) + " at line " + std::to_string(At));
  }
  // Writes a cache record of doubles.
  void cacheRecord(CacheKind Kind, int32_t Colour, std::initializer_list<double> Values) {
    if (m_companions)
      m_companions->writeRecord(Kind, Colour, [&](archive::Archive &Out) {
        for (double Value : Values)
          Out << Value;
      });
  }
  void keepSegment(const OverlaySegment &Segment) {
    cacheRecord(CacheLine, Segment.colour,
                {Segment.x1, Segment.y1, Segment.z1, Segment.x2, Segment.y2, Segment.z2});
    ++m_drawing.entityCount;
    if (!m_keep)
      return;
    m_drawing.segments.push_back(Segment);
    widenOverlay(Segment.x1, Segment.y1);
    widenOverlay(Segment.x2, Segment.y2);
  }

  void readLineEntity() {
    const int32_t At = m_lineNumber;
    EntityBase Entity;
    OverlaySegment S;
    auto Take = [&] {
      const std::pair<const char *, double *> Codes[] = {
          {"10", &S.x1}, {"20", &S.y1}, {"30", &S.z1}, {"11", &S.x2}, {"21", &S.y2}, {"31", &S.z2}};
      return takeDouble(Codes);
    };
    if (!readEntityGroups(Entity, Take) ||
        !finiteValues("LINE", At, {S.x1, S.y1, S.z1, S.x2, S.y2, S.z2}))
      return;
    applyLayerColour(Entity);
    S.colour = Entity.colour;
    widenDrawing(S.x1, S.y1);
    widenDrawing(S.x2, S.y2);
    keepSegment(S);
  }
  // When the current line is one of the codes, reads its value into the
  // code's target; TRUE then.
  template <size_t N>
  bool takeDouble(const std::pair<const char *, double *> (&Codes)[N]) {
    for (const auto &[Code, Target] : Codes)
      if (is(Code)) {
        readDouble(*Target);
        return true;
      }
    return false;
  }

  void readCircleOrArc(bool Arc) {
    const int32_t At = m_lineNumber;
    EntityBase Entity;
    double X = -1.0, Y = -1.0, Z = 0, Radius = -1.0, Start = -1.0, End = -1.0;
    auto Take = [&] {
      const std::pair<const char *, double *> Codes[] = {
          {"10", &X}, {"20", &Y}, {"30", &Z}, {"40", &Radius}};
      if (takeDouble(Codes))
        return true;
      const std::pair<const char *, double *> Angles[] = {{"50", &Start}, {"51", &End}};
      return Arc && takeDouble(Angles);
    };
    if (!readEntityGroups(Entity, Take) ||
        !finiteValues(Arc ? "ARC" : "CIRCLE", At, {X, Y, Z, Radius, Start, End}))
      return;
    applyLayerColour(Entity);
    widenDrawing(X - Radius, Y - Radius);
    widenDrawing(X + Radius, Y + Radius);
    if (Arc)
      cacheRecord(CacheArc, Entity.colour, {X, Y, Radius, Start, End});
    else
      cacheRecord(CacheCircle, Entity.colour, {X, Y, Radius});
    ++m_drawing.entityCount;
    if (!m_keep)
      return;
    if (Arc)
      m_drawing.arcs.push_back({X, Y, Radius, Start, End, Entity.colour});
    else
      m_drawing.circles.push_back({X, Y, Radius, Entity.colour});
    widenOverlay(X, Y);
  }

  void readPointEntity() {
    const int32_t At = m_lineNumber;
    EntityBase Entity;
    double X = -1.0, Y = -1.0, Z = 0;
    auto Take = [&] {
      const std::pair<const char *, double *> Codes[] = {{"10", &X}, {"20", &Y}, {"30", &Z}};
      return takeDouble(Codes);
    };
    if (!readEntityGroups(Entity, Take) || !finiteValues("POINT", At, {X, Y, Z}))
      return;
    applyLayerColour(Entity);
    widenDrawing(X, Y);
    cacheRecord(CachePoint, Entity.colour, {X, Y});
    ++m_drawing.entityCount;
  }

  void readTextEntity() {
    const int32_t At = m_lineNumber;
    EntityBase Entity;
    OverlayText T;
    double Z = -1.0, Rotation = 0;
    int32_t Justification = 0;
    bool HasString = false;
    auto Take = [&] {
      const std::pair<const char *, double *> Codes[] = {
          {"10", &T.x},      {"20", &T.y},           {"30", &Z},
          {"40", &T.height}, {"41", &T.widthFactor}, {"50", &Rotation}};
      if (takeDouble(Codes))
        return true;
      if (is("72")) {
        readInt(Justification);
        return true;
      }
      if (is("1")) {
        HasString = readValue(T.text);
        return true;
      }
      return false;
    };
    if (!readEntityGroups(Entity, Take) ||
        !finiteValues("TEXT", At, {T.x, T.y, Z, T.height, T.widthFactor, Rotation}))
      return;
    applyLayerColour(Entity);
    T.colour = Entity.colour;
    T.rotation = Rotation * DxfDegreesToRadians;
    widenDrawing(T.x, T.y);
    cacheText(T, HasString, Justification);
    ++m_drawing.entityCount;
    if (!m_keep)
      return;
    m_drawing.texts.push_back(std::move(T));
    widenOverlay(m_drawing.texts.back().x, m_drawing.texts.back().y);
  }

  void cacheText(const OverlayText &T, bool HasString, int32_t Justification) {
    if (!m_companions)
      return;
    m_companions->writeRecord(CacheText, T.colour, [&](archive::Archive &Out) {
      const size_t Length = HasString ? T.text.size() + 1 : 0;
      Out << T.x << T.y << static_cast<int32_t>(Length);
      Out.Write(T.text.c_str(), Length);
      Out << T.height << T.widthFactor << Justification << T.rotation;
    });
  }

  // A solid's "12", "22" and "32" give the third corner and the fourth too,
  // so a solid of three corners repeats the third. An unknown code is
  // passed over alone.
  void readSolidEntity() {
    const int32_t At = m_lineNumber;
    EntityBase Entity;
    double C[4][3] = {};
    auto Take = [&] {
      const std::pair<const char *, double *> Codes[] = {
          {"10", &C[0][0]}, {"20", &C[0][1]}, {"30", &C[0][2]}, {"11", &C[1][0]}, {"21", &C[1][1]},
          {"31", &C[1][2]}, {"13", &C[3][0]}, {"23", &C[3][1]}, {"33", &C[3][2]}};
      if (takeDouble(Codes))
        return true;
      const char *Shared[3] = {"12", "22", "32"};
      for (int Axis = 0; Axis < 3; ++Axis)
        if (is(Shared[Axis])) {
          if (readDouble(C[2][Axis]))
            C[3][Axis] = C[2][Axis];
          return true;
        }
      return false;
    };
    if (!readEntityGroups(Entity, Take, true) ||
        !finiteValues("SOLID", At,
                      {C[0][0], C[0][1], C[0][2], C[1][0], C[1][1], C[1][2], C[2][0], C[2][1],
                       C[2][2], C[3][0], C[3][1], C[3][2]}))
      return;
    applyLayerColour(Entity);
    for (const auto &Corner : C)
      widenDrawing(Corner[0], Corner[1]);
    cacheRecord(CacheSolid, Entity.colour,
                {C[0][0], C[0][1], C[0][2], C[1][0], C[1][1], C[1][2], C[2][0], C[2][1], C[2][2],
                 C[3][0], C[3][1], C[3][2]});
    ++m_drawing.entityCount;
  }

  struct Vertex {
    double x = 0, y = 0, z = 0;
    int32_t flags = 0;
  };
  // vertex := { "10" x | "20" y | "30" z | "70" flags | code value } "0"
  void readVertex(Vertex &V) {
    while (readLine() && !is("0")) {
      if (is("10"))
        readDouble(V.x);
      else if (is("20"))
        readDouble(V.y);
      else if (is("30"))
        readDouble(V.z);
      else if (is("70"))
        readInt(V.flags);
      else
        readLine();
    }
  }

  // A polyline becomes line segments, each from a vertex back to the one
  // before. Flags (128 dropped): 0 and 1 plain open and closed, 2 and 3
  // curve-fit, 4 and 5 spline-fit (segments ending on a frame control point
  // left out), 8 3D; other kinds give no segment. Only a plain closed
  // polyline gets its closing segment.
  void readPolylineEntity() {
    const int32_t At = m_lineNumber;
    EntityBase Entity;
    int32_t Flags = 0;
    int32_t Count = 0;
    Vertex First, Previous;
    // The segments wait for the polyline's end: one with a value that is no
    // finite number is left out whole. Each is written or only widens the
    // extents, by the flags.
    struct PendingSegment {
      OverlaySegment Segment;
      bool Write;
    };
    std::vector<PendingSegment> Pending;
    bool Finite = true;
    auto Writable = [&](int32_t VertexFlags) {
      return Flags >= 0 && Flags <= 8 && ((Flags & 4) == 0 || (VertexFlags & 16) == 0);
    };
    auto Add = [&](const Vertex &From, const Vertex &To, bool Write) {
      OverlaySegment S;
      S.x1 = From.x;
      S.y1 = From.y;
      S.z1 = To.z;
      S.x2 = To.x;
      S.y2 = To.y;
      if (!Entity.explicitColour) {
        applyLayerColour(Entity);
        Entity.explicitColour = true;
      }
      S.colour = Entity.colour;
      Pending.push_back({S, Write});
    };
    auto Emit = [&] {
      for (const PendingSegment &P : Pending) {
        widenDrawing(P.Segment.x1, P.Segment.y1);
        widenDrawing(P.Segment.x2, P.Segment.y2);
        if (P.Write)
          keepSegment(P.Segment);
      }
    };
    while (readLine()) {
      if (is("0"))
        continue;
      if (readCommonGroup(Entity))
        continue;
      if (is("70")) {
        readInt(Flags);
        if (Flags > 127)
          Flags -= 128;
      } else if (is("VERTEX")) {
        Vertex V;
        readVertex(V);
        if (m_atEnd)
          break;
        Finite = Finite && std::isfinite(V.x) && std::isfinite(V.y) && std::isfinite(V.z);
        if (++Count == 1)
          First = V;
        else
          Add(V, Previous, Writable(V.flags));
        Previous = V;
      } else if (is("SEQEND")) {
        if ((Flags & 1) != 0 && Count >= 2)
          Add(Previous, First, Flags == 0 || Flags == 1);
        if (Finite)
          Emit();
        else
          noteSkipped("POLYLINE", At);
        return;
      } else {
        readLine();
      }
    }
    // Cut off by the end of input: the segments of the vertices read whole
    // go as they were read.
    if (Finite)
      Emit();
  }

  FILE *m_file;
  DxfDrawing &m_drawing;
  bool m_keep;
  CompanionFiles *m_companions;
  bool m_atEnd = false;
  std::string m_line;
  // The number of the line m_line belongs to, from 1; a line read in
  // pieces keeps its number.
  int32_t m_lineNumber = 0;
  bool m_lineEnded = true; // the last piece read ended its line
  std::vector<DxfLayer> m_layers;
  HeaderPoint m_headerMin, m_headerMax;
};

} // namespace

std::string skippedEntitiesMessage(const std::string &Path, const DxfDrawing &Drawing) {
  const std::vector<std::string> &Skipped = Drawing.skippedEntities;
  if (Skipped.empty())
    return "";
  // The first few name the places; a count stands for the rest.
  constexpr size_t Named = 10;
  std::string Text = "DXF file " + Path + ": " + std::to_string(Skipped.size()) +
                     (Skipped.size() == 1 ? " entity was" : " entities were") +
                     " left out, a value of each is not a finite number:";
  for (size_t i = 0; i < Skipped.size() && i < Named; ++i)
    Text += (i == 0 ? " " : ", ") + Skipped[i];
  if (Skipped.size() > Named)
    Text += " and " + std::to_string(Skipped.size() - Named) + " more";
  return Text + ".";
}

int readDxfStream(FILE *File, DxfDrawing &Drawing, bool KeepOverlay) {
  if (!File)
    return 0;
  DxfParser Parser(File, Drawing, KeepOverlay, nullptr);
  return Parser.parseFile();
}

int readDxfDrawing(const std::string &Path, DxfDrawing &Drawing, bool KeepOverlay) {
  // The companion files take the drawing's name as the lookup found it.
  const std::string Name = os::ResolveFileName(Path);
  FILE *File = os::OpenFile(Name, "rb");
  if (!File)
    return 0;
  // Lines are read through a full buffer of the size the format's readers use.
  std::setvbuf(File, nullptr, _IOFBF, 32000);
  CompanionFiles Companions(companionBase(Name), Drawing.unwrittenFiles);
  Companions.openCache();
  DxfParser Parser(File, Drawing, KeepOverlay, &Companions);
  const int Result = Parser.parseFile();
  std::fclose(File);
  Companions.closeCache(Result == 1);
  return Result;
}

} // namespace dxf
