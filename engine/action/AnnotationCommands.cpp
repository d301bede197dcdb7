// Texts and geometries written as attach commands (see AnnotationCommands.h).
#include "engine/action/AnnotationCommands.h"

#include "engine/action/ActionCommandWriters.h"
#include "engine/action/AttachCommandWriters.h"
#include "engine/frame/AnnotationStyleFields.h"
#include "engine/framecore/FrameCore.h"

#include <algorithm>
#include <cstring>

// RawGeometryOf clamps its segment count to MaxGeoSegments and then copies that many point counts
// into RawGeometry_s, so a smaller raw block would be overrun.
static_assert(MaxRawGeomPolylines >= MaxGeoSegments,
              "a raw geometry block holds every polyline of a geometry record");

// The position is copied by hand because the record nests it in XYPos while the template holds X
// and Y directly. The other style fields go through the shared field list, with TemplateFromRecord
// setting the direction of the copy.
DefaultTextStyle_s TextStyleOf(const TextRecord_s &Text) {
  DefaultTextStyle_s d;
  d.X = Text.XYPos.X;
  d.Y = Text.XYPos.Y;
  ForEachTextStyleField(Text, d, TemplateFromRecord);
  return d;
}

DefaultGeomStyle_s GeomStyleOf(const GeomRecord_s &Geom) {
  DefaultGeomStyle_s d;
  d.Position = {Geom.XYZPos.X, Geom.XYZPos.Y, Geom.XYZPos.Z};
  d.GeomType = Geom.GeomType;
  ForEachGeomStyleField(Geom, d, TemplateFromRecord);
  return d;
}

RawGeometry_s RawGeometryOf(const GeomRecord_s &Geom) {
  const GeomData_s &data = Geom.GeomData;
  // Value-initialised, so the point counts past NumGeoSegments stay zero.
  RawGeometry_s raw{};
  // Keeps the copy below inside both arrays: a count of -1 becomes 0 and copies nothing, and one
  // above MaxGeoSegments is cut to it.
  raw.NumGeoSegments = std::clamp<int16_t>(data.NumGeoSegments, 0, MaxGeoSegments);
  std::copy_n(data.NumSegPts, raw.NumGeoSegments, raw.NumSegPts);
  raw.GeomType = Geom.GeomType; // GeomForm_e and RawGeomType_e share their values
  raw.X = data.XGeomData;
  raw.Y = data.YGeomData;
  // Z values go along for 3D line segments alone; for the other forms a null pointer marks them as
  // absent.
  raw.Z = Geom.GeomType == GeomForm_LineSegs3D ? data.ZGeomData : nullptr;
  return raw;
}

Boolean_t WriteTextRecordCommand(const TextRecord_s *Text, FILE *File, Boolean_t Force,
                                 Boolean_t Compress) {
  if (!Text || !File)
    return false;
  return WriteAttachTextCommand(TextStyleOf(*Text), Text->MacroFunctionCommand, Text->Text, File,
                                Force, Compress);
}

Boolean_t WriteGeomRecordCommand(const GeomRecord_s *Geom, FILE *File, Boolean_t Force,
                                 Boolean_t Compress) {
  if (!Geom || !File)
    return false;
  return WriteAttachGeomCommand(GeomStyleOf(*Geom), Geom->MacroFunctionCommand,
                                RawGeometryOf(*Geom), File, Force, Compress);
}

// An empty list succeeds and writes nothing. The first record that fails ends the loop, and the
// commands before it have already gone to File.
Boolean_t WriteTextsOfFrame(FILE *File, Frame_s *Frame, Boolean_t Force, Boolean_t Compress) {
  if (!Frame)
    return false;
  for (const TextRecord_s *t = Frame->TextList; t; t = t->Next)
    if (!WriteTextRecordCommand(t, File, Force, Compress))
      return false;
  return true;
}

Boolean_t WriteGeomsOfFrame(FILE *File, Frame_s *Frame, Boolean_t Force, Boolean_t Compress) {
  if (!Frame)
    return false;
  for (const GeomRecord_s *g = Frame->GeomList; g; g = g->Next)
    if (!WriteGeomRecordCommand(g, File, Force, Compress))
      return false;
  return true;
}

void InstallAnnotationCommandWriters() {
  // The recorder writes what the user did, uncompressed and against the
  // factory defaults.
  InstallAttachCommandWriters({[](const TextRecord_s *Text, FILE *File) {
                                 return WriteTextRecordCommand(Text, File, false, false);
                               },
                               [](const GeomRecord_s *Geom, FILE *File) {
                                 return WriteGeomRecordCommand(Geom, File, false, false);
                               }});
  // Installing an empty set hands back the current one. Its text and geometry members are replaced
  // and the whole set goes back in, which keeps the other writers.
  FrameObjectWriters_s writers = InstallFrameObjectWriters({});
  writers.WriteFrameTexts = WriteTextsOfFrame;
  writers.WriteFrameGeoms = WriteGeomsOfFrame;
  InstallFrameObjectWriters(std::move(writers));
}
