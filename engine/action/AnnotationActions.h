// Texts and geometries attached to the current frame: the two actions, the
// ATTACHTEXT and ATTACHGEOM option parsers, the attribute setters that
// apply one option to a record, and the writers of the recorded commands.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/action/AttachCommandWriters.h"
#include "engine/frame/Annotations.h"
#include "engine/macro/RawData.h"
#include "engine/macro/SetValueInterface.h"

#include <cstdint>
#include <cstdio>
#include <functional>

// Appends Text (Geom) to the current frame's list, which owns it from then
// on, marks a redraw pending and, unless a restricted file runs, records the
// attach command. FALSE when there is no current frame (the caller still
// owns the record) or the record could not be written (the record stays
// attached).
Boolean_t Action_AttachText(TextRecord_s *Text);
Boolean_t Action_AttachGeom(GeomRecord_s *Geom);

// One option of an ATTACHTEXT (ATTACHGEOM) command applied to a record:
// Group is XYPOS, TEXTSHAPE or BOX (XYZPOS for geometries) or -1, Option
// the option inside it; DValue, IValue or Text (TEXT, MACROFUNCTIONCOMMAND)
// by the option's type. Codes 0 and 1 succeed; others leave their message
// for GetSetValueErrorMessage.
SetValueReturnCode_e SetTextAttribute(TextRecord_s *Text, int32_t Group, int32_t Option,
                                      double DValue, ArbParam_t IValue, const char *String);
SetValueReturnCode_e SetGeomAttribute(GeomRecord_s *Geom, int32_t Group, int32_t Option,
                                      double DValue, ArbParam_t IValue, const char *String);

// A geometry record with the style of Template (the factory one for add-on
// geometries) and no shape data; NULL when out of memory (reported).
GeomRecord_s *MakeGeomFromTemplate(const DefaultGeomStyle_s &Template);

// Equal style, position and coordinates.
Boolean_t GeomRecordsEqual(const GeomRecord_s *A, const GeomRecord_s *B);

// The macro commands. A record that was built but not attached is deleted.
Boolean_t ParseAttachTextCommand(const char **Cursor, int32_t Line, const char *CommandText,
                                 Boolean_t AllowDuplicates);
Boolean_t ParseAttachGeomCommand(const char **Cursor, int32_t Line, const char *CommandText,
                                 RawData_pa RawData, Boolean_t AllowDuplicates);

// A text or geometry changed in its edit dialog, recorded as "$!PICK
// CLEAR" followed by its attach command (a text only when its string is not
// empty). TRUE when everything was written.
Boolean_t RecordPickClearAndAttachText(const TextRecord_s *Text);
Boolean_t RecordPickClearAndAttachGeom(const GeomRecord_s *Geom);

// Routes the frame layer's text entry through Action_AttachText (engine
// start-up).
void InstallAnnotationActions();
// The writer stand-ins back (tests).
void ResetAnnotationActions();
