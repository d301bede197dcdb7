// The frame's texts and geometries as ATTACHTEXT and ATTACHGEOM commands:
// the one conversion from the annotation records to the style fields and
// raw shape that the command writers take, and the installer that hands
// these writers to the macro recorder and to the layout and stylesheet
// writers. The commands themselves are built in ActionCommandWriters.h.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/frame/Annotations.h"
#include "engine/macro/RawData.h"
#include "engine/settings/StyleCore.h"

#include <cstdio>

// The record's style as the DEFAULTTEXT (DEFAULTGEOM) template holds it.
DefaultTextStyle_s TextStyleOf(const TextRecord_s &Text);
DefaultGeomStyle_s GeomStyleOf(const GeomRecord_s &Geom);
// The record's shape as a RAWDATA block describes it; the coordinate
// arrays are the record's own (not copied).
RawGeometry_s RawGeometryOf(const GeomRecord_s &Geom);

// One record's command, each option compared with the factory default
// unless Force; flushed to File. FALSE when the record cannot be written.
Boolean_t WriteTextRecordCommand(const TextRecord_s *Text, FILE *File, Boolean_t Force,
                                 Boolean_t Compress);
Boolean_t WriteGeomRecordCommand(const GeomRecord_s *Geom, FILE *File, Boolean_t Force,
                                 Boolean_t Compress);

// Every text (geometry) of Frame's ring from its head, one command each.
Boolean_t WriteTextsOfFrame(FILE *File, Frame_s *Frame, Boolean_t Force, Boolean_t Compress);
Boolean_t WriteGeomsOfFrame(FILE *File, Frame_s *Frame, Boolean_t Force, Boolean_t Compress);

// Installs the record writers as the recorder's attach-command writers and
// as the frame text and geometry writers of layouts and stylesheets,
// keeping the other frame-object writers installed (engine start-up).
void InstallAnnotationCommandWriters();
