// The text and geometry annotations of a frame: the two records, their
// enumerations, and the two rings each frame keeps (Frame_s::TextList and
// GeomList). A ring is doubly linked from the head; the head's Prev is the
// tail and the tail's Next is NULL, so appending needs no walk. Drawing,
// measuring and the markup of texts are in TextDrawing.h.
#pragma once

#include "engine/addonapi/ZynAddOnTypes.h"

#include "engine/data/BinaryAnnotation.h" // MaxGeoSegments, shared with the data files
#include "engine/data/FieldData.h"
#include "engine/framecore/FrameCore.h"

#include <cstdint>
#include <functional>

// The annotation enumerations (GeomForm_e, Scope_e, ArrowheadStyle_e,
// ArrowheadAttachment_e, TextAnchor_e, TextBox_e) are in
// engine/addonapi/ZynAddOnTypes.h, shared with add-ons.

struct TextRecord_s {
  XY_s XYPos = {0.0, 0.0};
  int32_t PositionCoordSys = 1; // CoordSys_e: GRID or FRAME
  int16_t Zone = 0;
  Boolean_t AttachToZone = false;
  int16_t Color = 0;
  TextShape_s TextShape;
  TextBox_s Box;
  double Angle = 0.0; // radians
  int32_t Anchor = 0; // TextAnchor_e
  double LineSpacing = 1.0;
  int32_t Scope = Scope_Local;
  char *MacroFunctionCommand = nullptr; // heap string or NULL
  char *Text = nullptr;                 // heap string; lines separated by '\n'
  TextRecord_s *Next = nullptr;
  TextRecord_s *Prev = nullptr;
};

struct GeomData_s {
  int16_t NumGeoSegments = 0;
  int32_t NumSegPts[MaxGeoSegments] = {};
  FieldData_pa XGeomData = nullptr;
  FieldData_pa YGeomData = nullptr;
  FieldData_pa ZGeomData = nullptr; // GeomForm_LineSegs3D only
};

struct GeomRecord_s {
  XYZ_s XYZPos = {0.0, 0.0, 0.0};
  int16_t Zone = 0;
  Boolean_t AttachToZone = false;
  int16_t Color = 0;
  int16_t FillColor = 7;
  Boolean_t IsFilled = false;
  int32_t GeomType = GeomForm_LineSegs;
  int32_t LinePattern = 0;
  double PatternLength = 0.02;
  double LineThickness = 0.001;
  int16_t NumEllipsePts = 72;
  int32_t ArrowheadStyle = Arrowhead_Plain;
  int32_t ArrowheadAttachment = Arrowhead_None;
  double ArrowheadSize = 0.05;
  double ArrowheadAngle = 0.20943951023931953;
  int32_t Scope = Scope_Local;
  int32_t PositionCoordSys = 0; // GRID
  char *MacroFunctionCommand = nullptr;
  GeomData_s GeomData;
  GeomRecord_s *Next = nullptr;
  GeomRecord_s *Prev = nullptr;
};

// The pick list as the annotations see it: removes (and unhighlights)
// every entry of Kind whose object is Object, last entry first. The stand-in
// does nothing; the interaction layer installs the real one.
using RemovePickedObjectsFunction = std::function<void(int32_t Kind, const void *Object)>;
RemovePickedObjectsFunction InstallRemovePickedObjects(RemovePickedObjectsFunction Remove);

// New records with strings, links and arrays cleared; NULL when out of
// memory ("Out of space when creating new Text Record" / "... Geom Record"
// when ReportFailure).
TextRecord_s *AllocTextRecord(Boolean_t ReportFailure);
GeomRecord_s *AllocGeomRecord(Boolean_t ReportFailure);

// The X and Y arrays (and Z when WantZ, else NULL) of NumPts values of
// Type. FALSE with all three freed when one cannot be had.
Boolean_t AllocGeomCoordArrays(GeomData_s *Data, int32_t NumPts, FieldDataType_e Type,
                               Boolean_t WantZ);
void FreeGeomCoordArrays(GeomData_s *Data);

// Append at the tail of the ring at *Head; mark the current frame's sketch
// axes (GRID records) and 3D sort (3D polylines).
Boolean_t AddTextToList(TextRecord_s *Text, TextRecord_s **Head);
Boolean_t AddGeomToList(GeomRecord_s *Geom, GeomRecord_s **Head);

// Take the record out of Frame's ring without freeing it; its own links are
// left as they were.
void UnlinkTextFromFrame(TextRecord_s *Text, Frame_s *Frame);
void UnlinkGeomFromFrame(GeomRecord_s *Geom, Frame_s *Frame);

// Delete a record (NULL does nothing); with Frame it is unlinked from that
// frame's ring first.
void DeleteTextRecord(TextRecord_s *Text, Frame_s *Frame);
void DeleteGeomRecord(GeomRecord_s *Geom, Frame_s *Frame);

// Called first when Frame is disposed of: GLOBAL annotations go to the
// highest other frame on the stack with the same data set, the rest are
// deleted; the ring ends empty.
void ReleaseFrameTexts(Frame_s *Frame);
void ReleaseFrameGeoms(Frame_s *Frame);

// The texts and geometries of Frame follow a renumbering of what they are
// attached to (a zone, or in an XY frame an XY map): after number Removed
// went, the records attached to it are deleted and higher numbers drop by
// one; after a reordering every record's number becomes Renumber of it.
// Zone deletion, map deletion and the shifting of maps share them.
void RemoveAnnotationAttachment(Frame_s *Frame, int32_t Removed);
void RenumberAnnotationAttachments(Frame_s *Frame, const std::function<int32_t(int32_t)> &Renumber);

// Number of records in a ring (walks it).
int32_t CountTexts(const TextRecord_s *Head);
int32_t CountGeoms(const GeomRecord_s *Head);

// The records' ids as the add-on interface hands them out: a 32-bit number
// given when the record is allocated, never reused, 0 for none.
uint32_t TextRecordId(const TextRecord_s *Text);
uint32_t GeomRecordId(const GeomRecord_s *Geom);
// The record with Id when it is linked into Frame's ring; NULL for an id
// that was never given, whose record is deleted or in another ring.
TextRecord_s *TextRecordInFrame(uint32_t Id, const Frame_s *Frame);
GeomRecord_s *GeomRecordInFrame(uint32_t Id, const Frame_s *Frame);

// Puts the pick-list stand-in back (tests).
void ResetAnnotations();
