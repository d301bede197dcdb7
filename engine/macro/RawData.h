// RAWDATA blocks: the bulk numbers or text that seven action commands carry
// on the lines after their command line (contour levels, raw colour maps,
// point lists, one geometry shape, add-on command text). The command reader
// reads a block when it meets the word RAWDATA; the block travels beside the
// compressed command. The writers produce the same text for the recorder.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/data/FieldData.h"
#include "engine/macro/MacroFile.h"

#include <cstdint>
#include <cstdio>
#include <memory>

enum RawDataKind_e : int32_t {
  RawData_ContourLevels = 0, // CONTOURLEVELS: Count doubles
  RawData_ColorMap = 1,      // RAWCOLORMAP: Count RGB entries
  RawData_XYPairs = 2,       // CREATESIMPLEXYZONE, STREAMTRACE: Count (x, y)
  RawData_XYZTriples = 3,    // EXTRACTFROMPOLYLINE: Count (x, y, z)
  RawData_Geometry = 4,      // ATTACHGEOM: one geometry shape
  RawData_AddOnText = 5      // ADDONCOMMAND: one text, lines joined by line feeds
};

// Geometry shapes, as the GEOMTYPE words number them.
enum RawGeomType_e : int32_t {
  RawGeom_LineSegs = 0,
  RawGeom_Rectangle = 1,
  RawGeom_Square = 2,
  RawGeom_Circle = 3,
  RawGeom_Ellipse = 4,
  RawGeom_LineSegs3D = 5
};

struct RawColorMapEntry_s {
  int16_t R, G, B; // each 0..255
};

struct RawXYPair_s {
  double X, Y;
};

struct RawXYZTriple_s {
  double X, Y, Z;
};

// One geometry shape. Line segments: NumSegPts[s] points of polyline s, the
// polylines one after another in X, Y (and Z for LINESEGS3D). Rectangle and
// ellipse: one point holding width and height; square and circle: one point
// holding the size (or radius) in X and Y alike. A block read from a macro
// holds the values as given, in double precision, and the data type the
// geometry keeps them in: a frame geometry's values are percent, made
// fractions before they are rounded to that type.
struct RawGeometry_s {
  int16_t NumGeoSegments;
  int32_t NumSegPts[MaxRawGeomPolylines];
  int32_t GeomType; // RawGeomType_e
  FieldData_pa X;
  FieldData_pa Y;
  FieldData_pa Z;       // NULL unless LINESEGS3D
  int32_t DataType;     // FieldDataType_e of the geometry made from a read block
};

// A block and its entries are heap memory owned by the block (FreeRawData).
struct RawDataBlock_s {
  int32_t Kind;  // RawDataKind_e
  int32_t Count; // entries, for kinds 0 to 3
  union {
    void *Entries;
    double *ContourLevels;
    RawColorMapEntry_s *ColorMap;
    RawXYPair_s *XYPairs;
    RawXYZTriple_s *XYZTriples;
    RawGeometry_s *Geometry;
    char *Text;
  } Data;
};
using RawData_pa = RawDataBlock_s *;

// Frees the entries (a geometry's coordinate arrays first) and the block,
// and sets *Block to NULL; a NULL block is ignored.
void FreeRawData(RawData_pa *Block);

struct RawDataDeleter {
  void operator()(RawDataBlock_s *Block) const { FreeRawData(&Block); }
};
using UniqueRawData = std::unique_ptr<RawDataBlock_s, RawDataDeleter>;

// ---- Reading ---------------------------------------------------------------

// Reads the block of a command whose command line ended with RAWDATA.
// MajorAction is the command's action number (-1 when the command is no
// action); it decides the kind, and any command but the seven that take a
// block gives "Unexpected RAWDATA". GEOMTYPE and DATATYPE options of the
// compressed command give the geometry type (default LINESEGS) and the type
// of the coordinate arrays (default FLOAT). Every line consumed is added to
// *LineCount; messages name Line, the line of the command.
Boolean_t ReadCommandRawData(FILE *File, const char *Compressed, RawData_pa *Block,
                             int32_t *LineCount, int32_t Line, int32_t MajorAction);

// Reads a block of Kind from File into a new *Block (NULL on failure, after
// the message). GeomType and DataType matter for geometries only.
Boolean_t ReadRawData(FILE *File, int32_t *LineCount, int32_t Line, RawDataKind_e Kind,
                      int32_t GeomType, FieldDataType_e DataType, RawData_pa *Block);

// ---- Writing ---------------------------------------------------------------
// Each writer returns TRUE when every write succeeded.

// Numbers are written with the digits that read back as the values held
// (RoundTripNumberText, NumberText.h).
// The count, then one value per line.
Boolean_t WriteRawDoubleList(FILE *File, int32_t Count, const double *Values);
// The count, then one pair per line.
Boolean_t WriteRawXYPairs(FILE *File, int32_t Count, const RawXYPair_s *Pairs);
// The count, then one triple per line.
Boolean_t WriteRawXYZTriples(FILE *File, int32_t Count, const RawXYZTriple_s *Triples);
// Text and a line feed.
Boolean_t WriteRawTextLine(FILE *File, const char *Text);
// The block text of Geom. A geometry positioned in FRAME (1) or FRAMEOFFSET
// (2) coordinates holds fractions of the frame and is written in percent.
Boolean_t WriteRawGeometry(FILE *File, const RawGeometry_s *Geom, int32_t PositionCoordSys);
