// The DXF overlay reader: one pass over a drawing in the text form of DXF,
// keeping what the site map draws (line segments, also from polylines,
// texts, circles and arcs) with the overlay's extents. It understands the
// header extents, the layer table (for colours) and the entities LINE,
// POLYLINE, CIRCLE, ARC, TEXT, POINT and SOLID; blocks and INSERT are not
// expanded. A read from a file also writes the entity cache (".map") and
// the extents file (".ext") beside the drawing; nothing reads them back.
// The overlay commands that store the result in the project live in
// app/shell.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace dxf {

// Line segments of the overlay, also the segments of polylines.
struct OverlaySegment {
  double x1 = -1.0, y1 = -1.0, z1 = -1.0, x2 = -1.0, y2 = -1.0, z2 = -1.0;
  int32_t colour = 0;
};
struct OverlayText {
  double x = -1.0, y = -1.0;
  std::string text;
  double height = 1.0, widthFactor = 1.0;
  double rotation = 0; // radians
  int32_t colour = 0;
};
struct OverlayCircle {
  double x = -1.0, y = -1.0, radius = -1.0;
  int32_t colour = 0;
};
struct OverlayArc {
  double x = -1.0, y = -1.0, radius = -1.0;
  double startAngle = -1.0, endAngle = -1.0; // degrees
  int32_t colour = 0;
};

// A layer of the drawing's layer table.
struct DxfLayer {
  std::string name = "0";
  int32_t colour = 0;
  int32_t flags = 1;
  std::string lineType = "CONTINUOUS";
};

// What a read gives. The overlay lists and extents are filled only when
// the read keeps the overlay; the drawing's extents (its entities, or the
// header's $EXTMIN and $EXTMAX where given) always.
struct DxfDrawing {
  std::vector<OverlaySegment> segments;
  std::vector<OverlayText> texts;
  std::vector<OverlayCircle> circles;
  std::vector<OverlayArc> arcs;
  // Widened by segment ends, text insertion points and circle and arc
  // centres; 1e30 / -1e30 while nothing was kept.
  double overlayMinX = 1e30, overlayMaxX = -1e30, overlayMinY = 1e30, overlayMaxY = -1e30;
  double drawingMinX = 99999999.0, drawingMaxX = -99999999.0;
  double drawingMinY = 99999999.0, drawingMaxY = -99999999.0;
  // Entities completed, also points and solids, which the overlay does not
  // keep.
  int32_t entityCount = 0;
  // The companion files beside the drawing that could not be written
  // (their paths); each earlier file of that name is as it was.
  std::vector<std::string> unwrittenFiles;
  // Entities, and header extents, left out because a value of theirs is no
  // finite number (NaN, infinite, or beyond the double range): their word
  // and the line it stands on, such as "ARC at line 12".
  std::vector<std::string> skippedEntities;
};

// The reader's message about the entities a read of the drawing at Path
// left out (skippedEntities); empty when it left out none.
std::string skippedEntitiesMessage(const std::string &Path, const DxfDrawing &Drawing);

// The degree-to-radian factor of text rotations (3.141592 / 180).
inline constexpr double DxfDegreesToRadians = 0.01745328888888889;

// Reads the drawing at Path (through the platform's file-name lookup). 1
// when it was read to its "EOF" word; 0 when it cannot be opened or ends
// before that word. What was read up to the end stays in Drawing. With
// KeepOverlay false only the drawing's extents are gathered.
//
// Beside the drawing (its name up to the last "." of the file name, then
// ".map" and ".ext") the read replaces the entity cache, once the drawing
// was read to its end, and the extents file, at the end of the ENTITIES
// section. A companion file that cannot be written does not stop the read:
// it is listed in Drawing.unwrittenFiles. A drawing that cannot be opened
// or ends early leaves the earlier cache as it was.
int readDxfDrawing(const std::string &Path, DxfDrawing &Drawing, bool KeepOverlay = true);
// The same on an open stream (not closed here), without companion files.
int readDxfStream(FILE *File, DxfDrawing &Drawing, bool KeepOverlay = true);

} // namespace dxf
