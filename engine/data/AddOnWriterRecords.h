// The geometry and text records that add-ons write into an open data file
// of the streaming writer (AddOnWriterCore.h). The records are built in the
// engine's record form from the add-on's values (percent of the frame and
// degrees, as add-ons give them) and written with the binary record
// writers, so these live in the engine and not in zynio.
#pragma once

#include <cstdint>

// The values of one geometry, in the order the add-on passes them.
struct AddOnWriterGeom_s {
  double XPos, YPos, ZPos;
  int32_t PosCoordMode; // 0 GRID, 1 FRAME (percent), 2 FRAMEOFFSET
  int32_t AttachToZone;
  int16_t Zone, Color, FillColor;
  char IsFilled;
  int32_t GeomType; // 0 LineSegs .. 5 LineSegs3D
  int32_t LinePattern;
  double PatternLength, LineThickness; // percent of the frame
  int16_t NumEllipsePts;
  int32_t ArrowheadStyle, ArrowheadAttachment;
  double ArrowheadSize;  // percent of the frame
  double ArrowheadAngle; // degrees
  int32_t Scope;
  int32_t NumSegments;
  const int32_t *NumSegPts;
  const float *XGeomData, *YGeomData, *ZGeomData;
  const char *MacroFunctionCommand; // or NULL
};

// The values of one text, in the order the add-on passes them.
struct AddOnWriterText_s {
  double XPos, YPos;
  int32_t PosCoordMode;
  int32_t AttachToZone;
  int16_t Zone;
  int32_t BFont, FontHeightUnits;
  double FontHeight;
  int32_t BoxType;
  double BoxMargin, BoxLineThickness; // percent
  int16_t BoxColor, BoxFillColor;
  double Angle; // degrees
  int32_t Anchor;
  double LineSpacing;
  int16_t TextColor;
  int32_t Scope;
  const char *Text;
  const char *MacroFunctionCommand; // or NULL
};

// Writes the record into the current file; 0, or -1 without a current file,
// for a geometry type outside 0..5, line segments other than 1..50
// segments of at least one point each (at most 3000 points in all), a
// value that is not finite or outside its field's range
// (engine/datawriter/AnnotationRanges.h: a line thickness of 0, an
// arrowhead of 90 % or an angle of 361 degrees), or a failed write.
int32_t AddOnWriterGeo(const AddOnWriterGeom_s &Geom);
int32_t AddOnWriterTxt(const AddOnWriterText_s &Text);
