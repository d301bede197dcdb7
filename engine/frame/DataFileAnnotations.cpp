// The conversions between the frames' text and geometry records and those
// of data files (see DataFileAnnotations.h).
#include "engine/frame/DataFileAnnotations.h"

#include "engine/base/HeapString.h"
#include "engine/data/DataLoadFrame.h"
#include "engine/frame/Annotations.h"

#include <cstdint>
#include <cstdlib>
#include <utility>

namespace {

// A data file names no zone with -1; a record keeps its zone number and
// whether it is attached to it.
void SetZoneOfRecord(int32_t FileZone, int16_t *Zone, Boolean_t *AttachToZone) {
  *AttachToZone = FileZone >= 0;
  *Zone = int16_t(FileZone >= 0 ? FileZone : 0);
}

// The reverse of SetZoneOfRecord. An unattached record's zone number is not kept: 3 is written as
// -1 and read back as 0.
int32_t FileZoneOfRecord(int16_t Zone, Boolean_t AttachToZone) {
  return AttachToZone ? Zone : -1;
}

// A copy of a file record's optional string; FALSE when it cannot be had.
Boolean_t CopyString(const UniqueHeapString &From, char **To) {
  *To = From ? DupString(From.get()) : nullptr;
  // A missing source string counts as success; only a copy that was wanted and not made is a
  // failure.
  return !From || *To;
}

// The reverse of CopyString: NULL becomes an empty holder, and other text is duplicated so that
// the file record owns its own string.
UniqueHeapString StringOf(const char *Text) {
  return UniqueHeapString(Text ? DupString(Text) : nullptr);
}

// Builds a record that is in no ring yet; AddToFrame links it afterwards. The result is NULL when
// the record or one of its strings cannot be had.
TextRecord_s *MakeTextRecord(const DataFileText_s &File) {
  TextRecord_s *text = AllocTextRecord(true);
  if (!text)
    return nullptr;
  text->XYPos = {File.XPos, File.YPos};
  text->PositionCoordSys = File.PosCoordMode;
  SetZoneOfRecord(File.Zone, &text->Zone, &text->AttachToZone);
  text->Color = int16_t(File.TextColor);
  text->TextShape.Font = File.BFont;
  text->TextShape.Height = File.FontHeight;
  text->TextShape.SizeUnits = File.FontHeightUnits;
  text->Box.BoxType = File.BoxType;
  text->Box.Margin = File.BoxMargin;
  text->Box.LineThickness = File.BoxLineThickness;
  text->Box.Color = int16_t(File.BoxColor);
  text->Box.FillColor = int16_t(File.BoxFillColor);
  text->Angle = File.Angle;
  text->Anchor = File.Anchor;
  text->LineSpacing = File.LineSpacing;
  text->Scope = File.Scope;
  // If the first copy fails the second is not tried and Text is still NULL, which DeleteTextRecord
  // can free. No frame is passed because the record is not linked.
  if (!CopyString(File.MacroFunctionCommand, &text->MacroFunctionCommand) ||
      !CopyString(File.Text, &text->Text)) {
    DeleteTextRecord(text, nullptr);
    return nullptr;
  }
  return text;
}

} // namespace

// Mirrors MakeTextRecord field by field. A field added to one must be added to the other, or it is
// lost when annotations pass through a data file.
DataFileText_s FileTextOf(const TextRecord_s &Text) {
  DataFileText_s file;
  file.PosCoordMode = Text.PositionCoordSys;
  file.Scope = Text.Scope;
  file.XPos = Text.XYPos.X;
  file.YPos = Text.XYPos.Y;
  file.BFont = Text.TextShape.Font;
  file.FontHeightUnits = Text.TextShape.SizeUnits;
  file.FontHeight = Text.TextShape.Height;
  file.BoxType = Text.Box.BoxType;
  file.BoxMargin = Text.Box.Margin;
  file.BoxLineThickness = Text.Box.LineThickness;
  file.BoxColor = Text.Box.Color;
  file.BoxFillColor = Text.Box.FillColor;
  file.Angle = Text.Angle;
  file.LineSpacing = Text.LineSpacing;
  file.Anchor = Text.Anchor;
  file.Zone = FileZoneOfRecord(Text.Zone, Text.AttachToZone);
  file.TextColor = Text.Color;
  file.MacroFunctionCommand = StringOf(Text.MacroFunctionCommand);
  file.Text = StringOf(Text.Text);
  return file;
}

namespace {

// Square and circle keep their one size in both arrays of a record and in
// X alone in a file.
bool HasOneSize(int32_t GeomType) {
  return GeomType == GeomForm_Square || GeomType == GeomForm_Circle;
}

// Counts the X values alone, as they set a segment's length. The sum is kept in 64 bits and
// capped, so that it cannot overflow the 32-bit result.
int32_t CountPoints(const DataFileGeom_s &File) {
  int64_t count = 0;
  for (const DataFileGeomSegment_s &segment : File.Segments)
    count += int64_t(segment.X.size());
  return count > INT32_MAX ? INT32_MAX : int32_t(count);
}

Boolean_t FillGeomData(const DataFileGeom_s &File, GeomData_s *Data) {
  const int32_t numPoints = CountPoints(File);
  // NumSegPts has room for MaxGeoSegments counts, so more segments must be refused before the loop
  // below writes them. A geometry without any point is refused as well.
  if (File.Segments.empty() || File.Segments.size() > size_t(MaxGeoSegments) || numPoints < 1)
    return false;
  const Boolean_t is3D = File.GeomType == GeomForm_LineSegs3D;
  // Whatever type the file names, a record holds doubles or floats: everything but double is
  // stored as float.
  const FieldDataType_e type =
      File.DataType == FieldDataType_Double ? FieldDataType_Double : FieldDataType_Float;
  if (!AllocGeomCoordArrays(Data, numPoints, type, is3D))
    return false;
  Data->NumGeoSegments = int16_t(File.Segments.size());
  // Runs on across the segments, because the record keeps all points in one flat array. Segments
  // of 3 and 2 points fill 0 to 2 and 3 to 4, with NumSegPts holding 3 and 2.
  int32_t index = 0;
  for (size_t k = 0; k < File.Segments.size(); k++) {
    const DataFileGeomSegment_s &segment = File.Segments[k];
    Data->NumSegPts[k] = int32_t(segment.X.size());
    for (size_t p = 0; p < segment.X.size(); p++, index++) {
      SetFieldDataValue(Data->XGeomData, index, segment.X[p]);
      // A Y or Z list shorter than X is filled up with zeros, so no read goes past its end.
      const double y = p < segment.Y.size() ? segment.Y[p] : 0.0;
      // A square or circle gets its size in Y as well, whatever the file's Y holds.
      SetFieldDataValue(Data->YGeomData, index, HasOneSize(File.GeomType) ? segment.X[p] : y);
      if (is3D)
        SetFieldDataValue(Data->ZGeomData, index, p < segment.Z.size() ? segment.Z[p] : 0.0);
    }
  }
  return true;
}

GeomRecord_s *MakeGeomRecord(const DataFileGeom_s &File) {
  GeomRecord_s *geom = AllocGeomRecord(true);
  if (!geom)
    return nullptr;
  geom->XYZPos = {File.XPos, File.YPos, File.ZPos};
  SetZoneOfRecord(File.Zone, &geom->Zone, &geom->AttachToZone);
  geom->Color = int16_t(File.Color);
  geom->FillColor = int16_t(File.FillColor);
  geom->IsFilled = File.IsFilled;
  geom->GeomType = File.GeomType;
  geom->LinePattern = File.LinePattern;
  geom->PatternLength = File.PatternLength;
  geom->LineThickness = File.LineThickness;
  // The record's field has 16 bits, as have its colors and zone, so the file's wider numbers are
  // narrowed here.
  geom->NumEllipsePts = int16_t(File.NumEllipsePts);
  geom->ArrowheadStyle = File.ArrowheadStyle;
  geom->ArrowheadAttachment = File.ArrowheadAttachment;
  geom->ArrowheadSize = File.ArrowheadSize;
  geom->ArrowheadAngle = File.ArrowheadAngle;
  geom->Scope = File.Scope;
  geom->PositionCoordSys = File.PosCoordMode;
  // The arrays are filled last. A FALSE from FillGeomData covers bad segment counts as well as
  // lack of memory, and either way the whole record is dropped.
  if (!CopyString(File.MacroFunctionCommand, &geom->MacroFunctionCommand) ||
      !FillGeomData(File, &geom->GeomData)) {
    DeleteGeomRecord(geom, nullptr);
    return nullptr;
  }
  return geom;
}

} // namespace

// Mirrors MakeGeomRecord and cuts the flat arrays back into segments by NumSegPts. A new field
// belongs in both functions.
DataFileGeom_s FileGeomOf(const GeomRecord_s &Geom) {
  DataFileGeom_s file;
  file.PosCoordMode = Geom.PositionCoordSys;
  file.Scope = Geom.Scope;
  file.XPos = Geom.XYZPos.X;
  file.YPos = Geom.XYZPos.Y;
  file.ZPos = Geom.XYZPos.Z;
  file.Zone = FileZoneOfRecord(Geom.Zone, Geom.AttachToZone);
  file.Color = Geom.Color;
  file.FillColor = Geom.FillColor;
  file.IsFilled = Geom.IsFilled;
  file.GeomType = Geom.GeomType;
  file.LinePattern = Geom.LinePattern;
  file.PatternLength = Geom.PatternLength;
  file.LineThickness = Geom.LineThickness;
  file.NumEllipsePts = Geom.NumEllipsePts;
  file.ArrowheadStyle = Geom.ArrowheadStyle;
  file.ArrowheadAttachment = Geom.ArrowheadAttachment;
  file.ArrowheadSize = Geom.ArrowheadSize;
  file.ArrowheadAngle = Geom.ArrowheadAngle;
  file.MacroFunctionCommand = StringOf(Geom.MacroFunctionCommand);
  const GeomData_s &data = Geom.GeomData;
  // Without an X array there is no type to ask for, and the file record keeps its default.
  if (data.XGeomData)
    file.DataType = GetFieldDataType(data.XGeomData);
  // A 3D polyline without a Z array is written with X and Y only.
  const Boolean_t is3D = Geom.GeomType == GeomForm_LineSegs3D && data.ZGeomData;
  int32_t index = 0;
  // A square's or circle's one size is its X value: the add-on's creators
  // give it no Y array.
  const Boolean_t hasY = data.YGeomData || HasOneSize(Geom.GeomType);
  // When a needed array is missing the loop does not run, and the geometry goes out with its style
  // but no segments.
  for (int32_t k = 0; k < data.NumGeoSegments && data.XGeomData && hasY; k++) {
    DataFileGeomSegment_s segment;
    for (int32_t p = 0; p < data.NumSegPts[k]; p++, index++) {
      segment.X.push_back(GetFieldDataValue(data.XGeomData, index));
      // The one size is already in X, so Y is written as 0. Testing the type first also avoids
      // reading a Y array that may not exist.
      segment.Y.push_back(HasOneSize(Geom.GeomType) ? 0.0
                                                    : GetFieldDataValue(data.YGeomData, index));
      if (is3D)
        segment.Z.push_back(GetFieldDataValue(data.ZGeomData, index));
    }
    file.Segments.push_back(std::move(segment));
  }
  return file;
}

namespace {

// Texts go in before geometries, each at the tail of its ring, so the order of the file is kept.
Boolean_t AddToFrame(Frame_s *Frame, FrameAnnotations_s &Records) {
  Boolean_t ok = true;
  for (const DataFileText_s &file : Records.Texts) {
    // After the first failure ok stays FALSE and the remaining records are skipped, the geometries
    // included. Those already added stay in the frame.
    TextRecord_s *text = ok ? MakeTextRecord(file) : nullptr;
    ok = text && AddTextToList(text, &Frame->TextList);
  }
  for (const DataFileGeom_s &file : Records.Geoms) {
    GeomRecord_s *geom = ok ? MakeGeomRecord(file) : nullptr;
    ok = geom && AddGeomToList(geom, &Frame->GeomList);
  }
  // The input is emptied on success and on failure. The frame's records hold copies of their own,
  // so nothing in the frame depends on it.
  Records = {};
  return ok;
}

FrameAnnotations_s ReadFromFrame(const Frame_s *Frame) {
  FrameAnnotations_s records;
  // Walks from the head, so the list has the order in which AddToFrame would append the records
  // again.
  for (const TextRecord_s *text = Frame->TextList; text; text = text->Next)
    records.Texts.push_back(FileTextOf(*text));
  for (const GeomRecord_s *geom = Frame->GeomList; geom; geom = geom->Next)
    records.Geoms.push_back(FileGeomOf(*geom));
  return records;
}

} // namespace

void InstallDataFileAnnotations() {
  // Hands both directions to the data file code, which reaches the frames' records through these
  // two functions; their order must match the members of the service structure.
  InstallFrameAnnotationServices({AddToFrame, ReadFromFrame});
}
