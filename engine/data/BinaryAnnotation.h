// Text and geometry records of the binary data file: the records as the file
// holds them once every older version is brought to the current meaning, and
// their readers (every accepted version) and writers (version 75). The
// frame layer turns these into the annotations a frame draws; the rest of
// the format is in BinaryDataFile.h.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/base/HeapString.h"
#include "engine/data/FieldData.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// The engine limits on annotations read from files: points of one geometry
// (LIMITS MAXPTSINALINE) and characters of one text (MAXCHRSINTEXTLABELS),
// at their factory values.
constexpr int32_t DataFileMaxPtsInALine = 3000;
constexpr int32_t DataFileMaxChrsInTextLabels = 1023;
// MaxGeoSegments (ZynTypes.h) polylines at most in one geometry.

// Geometry shapes (GeomType).
enum DataFileGeomForm_e : int32_t {
  DataFileGeom_LineSegs = 0,
  DataFileGeom_Rectangle = 1,
  DataFileGeom_Square = 2,
  DataFileGeom_Circle = 3,
  DataFileGeom_Ellipse = 4,
  DataFileGeom_LineSegs3D = 5
};

// One polyline of a geometry. Square and circle keep their size in X[0]
// (Y[0] 0), rectangle and ellipse in X[0] and Y[0], each as one segment of
// one point.
struct DataFileGeomSegment_s {
  std::vector<double> X;
  std::vector<double> Y;
  std::vector<double> Z; // LineSegs3D only
};

// A geometry record. Lengths that scale with the frame are fractions of it,
// angles radians; Zone is 0-based, -1 when not attached to a zone.
struct DataFileGeom_s {
  int32_t PosCoordMode = 0; // 0 GRID, 1 FRAME, 2 FRAMEOFFSET
  int32_t Scope = 0;        // 0 GLOBAL, 1 LOCAL
  double XPos = 0;
  double YPos = 0;
  double ZPos = 0;
  int32_t Zone = -1;
  int32_t Color = 0;
  int32_t FillColor = 0;
  Boolean_t IsFilled = false;
  int32_t GeomType = DataFileGeom_LineSegs;
  int32_t LinePattern = 0; // 0 SOLID .. 5 DASHDOTDOT
  double PatternLength = 0.02;
  double LineThickness = 0.001;
  int32_t NumEllipsePts = 72;
  int32_t ArrowheadStyle = 0;      // 0 PLAIN, 1 FILLED, 2 HOLLOW
  int32_t ArrowheadAttachment = 0; // 0 none, 1 BEGINNING, 2 END, 3 BOTH
  double ArrowheadSize = 0.05;
  double ArrowheadAngle = 0.20943951023931953; // 12 degrees
  UniqueHeapString MacroFunctionCommand;
  FieldDataType_e DataType = FieldDataType_Float; // of the coordinates: Float or Double
  std::vector<DataFileGeomSegment_s> Segments;
};

// A text record. Zone as for geometries.
struct DataFileText_s {
  int32_t PosCoordMode = 0;
  int32_t Scope = 0;
  double XPos = 0;
  double YPos = 0;
  int32_t BFont = 0;           // Font_e: 0 HELV .. 10 COURIER-BOLD
  int32_t FontHeightUnits = 0; // 0 GRID, 1 FRAME, 2 POINT
  double FontHeight = 0;
  int32_t BoxType = 0; // 0 NONE, 1 FILLED, 2 HOLLOW
  double BoxMargin = 0;
  double BoxLineThickness = 0.01;
  int32_t BoxColor = 7;
  int32_t BoxFillColor = 0;
  double Angle = 0; // radians
  double LineSpacing = 1;
  int32_t Anchor = 0; // TextAnchor_e: 0 LEFT .. 8 HEADRIGHT
  int32_t Zone = -1;
  int32_t TextColor = 0;
  UniqueHeapString MacroFunctionCommand;
  UniqueHeapString Text;
};

// Read one record of a file of Version, the marker already read. A record
// that does not fit its fields reports "Invalid geometry record in binary
// datafile" ("Geometry too big" for more points than the limit) or "Invalid
// text record in binary datafile". A value of an older writer brought into
// today's range is told in a warning: kept in *Warnings when given (for the
// reader of the whole header to tell once), else reported at once.
Boolean_t ReadGeometryRecord(FILE *File, int16_t Version, DataFileGeom_s *Geom,
                             std::vector<std::string> *Warnings = nullptr);
Boolean_t ReadTextRecord(FILE *File, int16_t Version, DataFileText_s *Text,
                         std::vector<std::string> *Warnings = nullptr);

// Write one record of version 75, its marker first. Zone, where given, is
// the zone the record is attached to in the file (-1 none) in place of its
// own, for a file whose zones are numbered apart from the data set's.
Boolean_t WriteBinaryGeometryRecord(FILE *File, const DataFileGeom_s *Geom);
Boolean_t WriteBinaryGeometryRecord(FILE *File, const DataFileGeom_s *Geom, int32_t Zone);
Boolean_t WriteBinaryTextRecord(FILE *File, const DataFileText_s *Text);
Boolean_t WriteBinaryTextRecord(FILE *File, const DataFileText_s *Text, int32_t Zone);
