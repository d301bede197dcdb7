// Geometry and text records of the streaming data-file writer (see
// AddOnWriterRecords.h).
#include "engine/data/AddOnWriterRecords.h"

#include "engine/base/HeapString.h"
#include "engine/data/BinaryAnnotation.h"
#include "engine/data/FiniteData.h"
#include "engine/datawriter/AddOnWriterCore.h"

namespace {

// Turns the geometry or text values of an add-on into one engine record and writes it to the
// header stream of the streaming writer. Both functions take the same path: fetch the stream,
// convert percent to fractions and degrees to radians, copy the strings, let KeepAnnotationValues
// adjust the record, refuse what cannot be written, then write. The refusal comes before the
// write, so a refused record puts nothing into the file.
constexpr double DegreesToRadians = 3.14159265358979323846 / 180.0;
constexpr int32_t CoordSysFrame = 1;

// The segments of a line geometry, or the one point that holds the sizes
// of the other shapes; FALSE for counts the engine does not read.
bool BuildSegments(const AddOnWriterGeom_s &In, double Scale, DataFileGeom_s *Geom) {
  bool lines = In.GeomType == DataFileGeom_LineSegs || In.GeomType == DataFileGeom_LineSegs3D;
  if (!lines) {
    // Element 0 of each array is read, and both arrays must be given even for a shape with a
    // single size.
    if (!In.XGeomData || !In.YGeomData)
      return false;
    Geom->Segments.push_back({{In.XGeomData[0] * Scale}, {In.YGeomData[0] * Scale}, {}});
    return true;
  }
  bool threeD = In.GeomType == DataFileGeom_LineSegs3D;
  if (In.NumSegments < 1 || In.NumSegments > MaxGeoSegments || !In.NumSegPts || !In.XGeomData ||
      !In.YGeomData || (threeD && !In.ZGeomData))
    return false;
  // All counts are checked before any point is read. The sum stops at the first segment past the
  // limit, so it cannot overflow.
  int64_t total = 0;
  for (int32_t s = 0; s < In.NumSegments; ++s) {
    if (In.NumSegPts[s] < 1 || (total += In.NumSegPts[s]) > DataFileMaxPtsInALine)
      return false;
  }
  // Runs on across the segments, because the coordinate arrays are flat: with 4 and 3 points, the
  // second segment starts at index 4.
  int64_t next = 0;
  for (int32_t s = 0; s < In.NumSegments; ++s) {
    DataFileGeomSegment_s segment;
    for (int32_t p = 0; p < In.NumSegPts[s]; ++p, ++next) {
      segment.X.push_back(In.XGeomData[next] * Scale);
      segment.Y.push_back(In.YGeomData[next] * Scale);
      if (threeD)
        segment.Z.push_back(In.ZGeomData[next]);
    }
    Geom->Segments.push_back(std::move(segment));
  }
  return true;
}

} // namespace

int32_t AddOnWriterGeo(const AddOnWriterGeom_s &In) {
  FILE *header = AddOnWriterHeaderStream();
  if (!header || In.GeomType < DataFileGeom_LineSegs || In.GeomType > DataFileGeom_LineSegs3D)
    return -1;
  // Frame positions come in percent, so 50 becomes 0.5; the other modes pass unchanged.
  double scale = In.PosCoordMode == CoordSysFrame ? 0.01 : 1;
  DataFileGeom_s geom;
  geom.PosCoordMode = In.PosCoordMode;
  geom.Scope = In.Scope;
  geom.XPos = In.XPos * scale;
  geom.YPos = In.YPos * scale;
  geom.ZPos = In.ZPos * scale;
  // -1 stands for no zone.
  geom.Zone = In.AttachToZone ? In.Zone : -1;
  geom.Color = In.Color;
  geom.FillColor = In.FillColor;
  geom.IsFilled = In.IsFilled != 0;
  geom.GeomType = In.GeomType;
  geom.LinePattern = In.LinePattern;
  // Lengths and thicknesses are percent of the frame whatever the position mode, so they do not
  // use scale.
  geom.PatternLength = In.PatternLength * 0.01;
  geom.LineThickness = In.LineThickness * 0.01;
  geom.NumEllipsePts = In.NumEllipsePts;
  geom.ArrowheadStyle = In.ArrowheadStyle;
  geom.ArrowheadAttachment = In.ArrowheadAttachment;
  geom.ArrowheadSize = In.ArrowheadSize * 0.01;
  geom.ArrowheadAngle = In.ArrowheadAngle * DegreesToRadians;
  geom.DataType = FieldDataType_Float;
  if (In.MacroFunctionCommand)
    geom.MacroFunctionCommand.reset(DupString(In.MacroFunctionCommand));
  // A value that is not finite, or outside its field's range, cannot be
  // written (FiniteData.h): the file would not load.
  KeepAnnotationValues(&geom);
  // The segments must be in the record before it is checked, or their values would be missed.
  if (!BuildSegments(In, scale, &geom) || FirstUnwritableAnnotationValue(geom))
    return -1;
  return WriteBinaryGeometryRecord(header, &geom) ? 0 : -1;
}

int32_t AddOnWriterTxt(const AddOnWriterText_s &In) {
  FILE *header = AddOnWriterHeaderStream();
  if (!header || !In.Text || !*In.Text)
    return -1;
  double scale = In.PosCoordMode == CoordSysFrame ? 0.01 : 1;
  DataFileText_s text;
  text.PosCoordMode = In.PosCoordMode;
  text.Scope = In.Scope;
  text.XPos = In.XPos * scale;
  text.YPos = In.YPos * scale;
  text.Zone = In.AttachToZone ? In.Zone : -1;
  text.BFont = In.BFont;
  text.FontHeightUnits = In.FontHeightUnits;
  // The height is scaled by its own units, not by the position mode: 3 in FRAME units becomes
  // 0.03.
  text.FontHeight = In.FontHeight * (In.FontHeightUnits == CoordSysFrame ? 0.01 : 1);
  text.BoxType = In.BoxType;
  text.BoxMargin = In.BoxMargin * 0.01;
  text.BoxLineThickness = In.BoxLineThickness * 0.01;
  text.BoxColor = In.BoxColor;
  text.BoxFillColor = In.BoxFillColor;
  text.Angle = In.Angle * DegreesToRadians;
  text.Anchor = In.Anchor;
  text.LineSpacing = In.LineSpacing;
  text.TextColor = In.TextColor;
  text.Text.reset(DupString(In.Text));
  if (In.MacroFunctionCommand)
    text.MacroFunctionCommand.reset(DupString(In.MacroFunctionCommand));
  KeepAnnotationValues(&text);
  if (FirstUnwritableAnnotationValue(text))
    return -1;
  return WriteBinaryTextRecord(header, &text) ? 0 : -1;
}
