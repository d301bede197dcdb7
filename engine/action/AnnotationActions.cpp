/*
 * Builds text and geometry records from macro commands, attaches them to the current frame's lists
 * and writes the macro commands that repeat this. A parser starts from a record in the default
 * style, applies the options one at a time through the attribute setters, checks the finished
 * record, drops it when the frame already holds an equal one, and otherwise passes it to the
 * attach step. Ownership moves to the frame's list there, so the attached flag, not the return
 * value, decides who frees the record. CurFrame, GlobalStyle, OpeningLayout,
 * ProcessingRestrictedFile and the macro recording state are shared with the rest of the engine.
 */
#include "engine/action/AnnotationActions.h"

#include "engine/action/ActionParsing.h"
#include "engine/action/Actions.h"
#include "engine/action/AnnotationCommands.h"
#include "engine/action/MacroRecord.h"
#include "engine/base/HeapString.h"
#include "engine/base/TextScan.h"
#include "engine/data/FiniteData.h"
#include "engine/data/ValueLimits.h"
#include "engine/frame/DataFileAnnotations.h"
#include "engine/frame/AnnotationStyleFields.h"
#include "engine/framecore/FrameCore.h"
#include "engine/macro/CommandExecution.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/settings/StyleCore.h"
#include "engine/settings/StyleServices.h"
#include "engine/style/SetValue.h"
#include "engine/style/StyleCommands.h"
#include "engine/text/TextDrawing.h"

#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

// Sets a flag and draws nothing, so a run of attach commands can each call it.
void MarkRedrawPending() {
  GetStyleServices().SetRedrawPending(true);
}

// ---- The actions --------------------------------------------------------------

// Adds Record to the current frame's list and records the command; *Attached
// tells whether the list took the record.
template <typename Record_s, typename AddToFrame, typename WriteCommand>
Boolean_t AttachRecord(const char *Action, Record_s *Record, Boolean_t *Attached, AddToFrame Add,
                       WriteCommand Write) {
  *Attached = false;
  LogAction(Action);
  // Nothing has been added yet: failing here leaves *Attached FALSE and the record with the
  // caller. The test also guards the Add functions below, which use CurFrame without checking it.
  if (!CurFrame || !Record)
    return false;
  Add(Record);
  *Attached = true;
  MarkRedrawPending();
  // Having nothing to record counts as success; the record is already in the list.
  if (ProcessingRestrictedFile || !ActionRecording())
    return true;
  // A failed write gives FALSE while *Attached stays TRUE. A caller that freed the record on FALSE
  // alone would leave a dangling pointer in the frame's list.
  return Write(Record);
}

// The work and the record of Action_AttachText.
Boolean_t AttachText(TextRecord_s *Text, Boolean_t *Attached) {
  return AttachRecord(
      "AttachText", Text, Attached, [](TextRecord_s *T) { AddTextToList(T, &CurFrame->TextList); },
      [](TextRecord_s *T) {
        // The writers are looked up at the moment of recording, so the ones installed at that time
        // are used.
        return GetAttachCommandWriters().WriteAttachTextCommand(T, MacroRecordFile);
      });
}

Boolean_t AttachGeom(GeomRecord_s *Geom, Boolean_t *Attached) {
  return AttachRecord(
      "AttachGeom", Geom, Attached, [](GeomRecord_s *G) { AddGeomToList(G, &CurFrame->GeomList); },
      [](GeomRecord_s *G) {
        return GetAttachCommandWriters().WriteAttachGeomCommand(G, MacroRecordFile);
      });
}

// ---- Attribute setters --------------------------------------------------------

// The record's style goes through the DEFAULTTEXT (DEFAULTGEOM) template,
// whose setter serves both (TextStyleOf, GeomStyleOf).
void TakeTemplate(TextRecord_s &T, const DefaultTextStyle_s &d) {
  // The position is assigned by hand because the template keeps X and Y as separate members; the
  // field visitor copies the style.
  T.XYPos = {d.X, d.Y};
  ForEachTextStyleField(T, d, RecordFromTemplate);
}

// As for texts, with the shape type also assigned by hand. CopyRawGeometry later reads that type
// to choose its scaling and whether Z is needed.
void TakeTemplate(GeomRecord_s &G, const DefaultGeomStyle_s &d) {
  G.XYZPos = {d.Position.X, d.Position.Y, d.Position.Z};
  G.GeomType = d.GeomType;
  ForEachGeomStyleField(G, d, RecordFromTemplate);
}

// Lays out the command path in P. With a group it is {Major, Group, Option}; with Group -1 the
// option moves up and the path is {Major, Option, -1}. X inside XYPOS thus gives DEFAULTTEXT,
// XYPOS, X.
SetValueCall_s MakeCall(int32_t Major, int32_t Group, int32_t Option, double DValue,
                        ArbParam_t IValue) {
  SetValueCall_s call;
  call.DValue = DValue;
  call.IValue = IValue;
  call.P[0] = Major;
  call.P[1] = Group >= 0 ? Group : Option;
  call.P[2] = Group >= 0 ? Option : -1;
  return call;
}

// TEXT and MACROFUNCTIONCOMMAND: a copy of String replaces *Target. TEXT
// has its backslash-n pairs made line feeds.
SetValueReturnCode_e ReplaceString(char **Target, const char *String, Boolean_t ConvertNewlines) {
  // The copy is completed before *Target is freed, so a failure keeps the old string, and String
  // may even point into *Target. A null String is stored as an empty one.
  char *copy = strdup(String ? String : "");
  if (!copy || (ConvertNewlines && !ConvertEscapedNewlines(&copy))) {
    std::free(copy);
    SetSetValueErrorMessage("Cannot alloc scratch space when reading in text string");
    return SetValue_OutOfMemory;
  }
  // The new string comes from strdup, so *Target must be null or hold memory that free can
  // release.
  std::free(*Target);
  *Target = copy;
  return SetValue_Ok;
}

// ---- Parsing ------------------------------------------------------------------

// Reads the next option of an annotation command. A group word (one of
// Groups) must be followed by "{" and becomes *Group; "}" ends the group.
// *Done is TRUE when only a group boundary was read.
Boolean_t ScanAnnotationOption(const char **Cursor, int32_t Line, const char *CommandText,
                               int32_t Action, const int32_t *Groups, int32_t NumGroups,
                               int32_t *Group, Boolean_t *Done, ActionOption_s &Option) {
  *Done = true;
  if (**Cursor == '}') {
    ++*Cursor;
    *Group = -1;
    return true;
  }
  // The word is read ahead to see whether it opens a group. If it does not, the cursor returns
  // here and ScanPlainActionOption reads the same word again together with its value.
  const char *start = *Cursor;
  int32_t keyword = -1;
  MacroKeywordKind_e kind = InvalidCommandToken;
  if (!ScanCompressedForMacroCommand(Cursor, Line, CommandText, &keyword, &kind, false, true))
    return false;
  for (int32_t g = 0; g < NumGroups; g++)
    if (kind == SetValueCommandToken && keyword == Groups[g]) {
      if (SkipBlanks(Cursor) != '{') {
        ReportActionMessage("Expecting {", Line, CommandText);
        return false;
      }
      // Only the opening is consumed. *Group keeps its value between calls, so "XYPOS {X = 10 Y =
      // 20}" takes four: the opening, X, Y and the closing brace. The first and last set *Done and
      // leave Option unfilled.
      ++*Cursor;
      *Group = keyword;
      return true;
    }
  *Cursor = start;
  *Done = false;
  return ScanPlainActionOption(Cursor, Line, CommandText, Action, Option);
}

// A plain option that the record does not take is refused in the command's
// name; the other failures keep the setter's message.
Boolean_t ReportSetterFailure(SetValueReturnCode_e Code, int32_t Action, int32_t Group,
                              int32_t Option, int32_t Line, const char *CommandText) {
  if (SetValueSucceeded(Code))
    return true;
  // Within a group the same code falls through to the setter's message, as only plain options are
  // reported by the command's name.
  if (Code == SetValue_InvalidCommand && Group < 0) {
    ReportActionInvalidOption(Action, Option, Line, CommandText);
    return false;
  }
  // A null or empty message is replaced, so that the user always gets some text with the failure.
  const char *message = GetSetValueErrorMessage();
  ReportActionMessage(message && *message ? message : "Invalid option", Line, CommandText);
  return false;
}

// The character-height units must suit the position's coordinate system.
Boolean_t CheckTextUnits(const TextRecord_s *Text, int32_t Line, const char *CommandText) {
  // Must run after the last option, since units and coordinate system may be given in either
  // order. A text placed in FRAME whose units are still GRID is refused, and any coordinate system
  // other than GRID and FRAME is refused whatever the units.
  const int32_t units = Text->TextShape.SizeUnits;
  const char *message = nullptr;
  if (Text->PositionCoordSys == CoordSys_Grid) {
    if (units != Units_Grid && units != Units_Frame)
      message = "Invalid character height units.  Must use FRAME or GRID when positioned in GRID.";
  } else if (Text->PositionCoordSys == CoordSys_Frame) {
    if (units != Units_Frame && units != Units_Point)
      message =
          "Invalid character height units.  Must use FRAME or POINT when positioned in FRAME.";
  } else {
    message = "Invalid position coordinate system for text";
  }
  if (message)
    ReportActionMessage(message, Line, CommandText);
  return message == nullptr;
}

// The record made by a command holds every field within the range that
// applies to it (engine/datawriter/AnnotationRanges.h): the options are
// checked one by one as they are set, but a later option may move an
// earlier one out of its range (a height kept through a change of units, a
// position through a change of coordinate system).
template <typename FileRecord>
Boolean_t CheckRecordRanges(const FileRecord &Record, int32_t Line, const char *CommandText) {
  // Only the first field found out of range is reported.
  const auto bad = FirstAnnotationFieldOutOfRange(Record);
  if (bad)
    ReportActionMessage(AnnotationRangeMessage(*bad->Range).c_str(), Line, CommandText);
  return !bad;
}

// Without a current frame the list counts as empty and the answer is FALSE; the attach step then
// fails on the missing frame.
Boolean_t FrameHoldsEqualText(const TextRecord_s *Text) {
  const TextRecord_s *head = CurFrame ? CurFrame->TextList : nullptr;
  for (const TextRecord_s *t = head; t; t = t->Next)
    if (TextRecordsEqual(t, Text, false))
      return true;
  return false;
}

// Coordinates take part in the comparison, so Geom must already have its shape data.
Boolean_t FrameHoldsEqualGeom(const GeomRecord_s *Geom) {
  const GeomRecord_s *head = CurFrame ? CurFrame->GeomList : nullptr;
  for (const GeomRecord_s *g = head; g; g = g->Next)
    if (GeomRecordsEqual(g, Geom))
      return true;
  return false;
}

// Reads the default style in force at the time of the call, so options left out of the command
// keep the user's defaults.
GeomRecord_s *MakeGeomFromDefault() {
  return MakeGeomFromTemplate(GlobalStyle.DefaultGeom);
}

// Segments of 3 and 4 points give 7. The loop stops at MaxGeoSegments because CopyRawGeometry
// calls this before it has checked the segment count.
int32_t TotalPoints(const RawGeometry_s &Raw) {
  int32_t total = 0;
  for (int32_t s = 0; s < Raw.NumGeoSegments && s < MaxGeoSegments; s++)
    total += Raw.NumSegPts[s];
  return total;
}

// The block's coordinates into the record, in the block's data type; frame
// positions arrive in percent and are kept as fractions (a circle's radius
// stays in X units), made so before they are rounded to that type: so a
// value a layout wrote comes back as it was.
Boolean_t CopyRawGeometry(GeomRecord_s *Geom, const RawGeometry_s &Raw) {
  // The shape type and coordinate system must be final before this call, as they decide the Z
  // array and the scaling.
  const Boolean_t is3D = Geom->GeomType == GeomForm_LineSegs3D;
  const int32_t total = TotalPoints(Raw);
  const auto type = FieldDataType_e(Raw.DataType);
  // The allocation comes last in the condition, so a block with a bad segment count or no points
  // is refused before any memory is requested.
  if (Raw.NumGeoSegments < 1 || Raw.NumGeoSegments > MaxGeoSegments || total < 1 ||
      !AllocGeomCoordArrays(&Geom->GeomData, total, type, is3D))
    return false;
  GeomData_s &data = Geom->GeomData;
  data.NumGeoSegments = Raw.NumGeoSegments;
  // The count was checked against MaxGeoSegments above, which bounds this copy.
  std::memcpy(data.NumSegPts, Raw.NumSegPts, sizeof(int32_t) * size_t(Raw.NumGeoSegments));
  const bool frame =
      Geom->PositionCoordSys == CoordSys_Frame || Geom->PositionCoordSys == CoordSys_FrameOffset;
  // In frame coordinates the point (25, 50) is kept as (0.25, 0.5). For a circle only X is
  // divided: 25 becomes 0.25 and Y stays as given. In other coordinate systems both factors are 1.
  const double xFactor = frame ? 100.0 : 1.0;
  const double yFactor = frame && Geom->GeomType != GeomForm_Circle ? 100.0 : 1.0;
  for (int32_t i = 0; i < total; i++) {
    SetFieldDataValue(data.XGeomData, i,
                      KeptGeometryValue(GetFieldDataValue(Raw.X, i) / xFactor, type));
    SetFieldDataValue(data.YGeomData, i,
                      KeptGeometryValue(GetFieldDataValue(Raw.Y, i) / yFactor, type));
    // Z is never scaled. Raw.Z is read only for 3D line segments, and the caller has to make sure
    // it is present.
    if (is3D)
      SetFieldDataValue(data.ZGeomData, i, KeptGeometryValue(GetFieldDataValue(Raw.Z, i), type));
  }
  return true;
}

// Two missing arrays are equal, while one missing array differs from any present one, as with Z in
// a 2D and a 3D geometry. Values are compared exactly, without a tolerance.
Boolean_t SameValues(const FieldData_s *A, const FieldData_s *B, int32_t Count) {
  if (!A || !B)
    return A == B;
  for (int32_t i = 0; i < Count; i++)
    if (GetFieldDataValue(A, i) != GetFieldDataValue(B, i))
      return false;
  return true;
}

// The segment layout is compared first: 3 and 4 points differ from 4 and 3 although both total 7.
// Once the layouts match, one total fits the arrays of both sides.
Boolean_t SameData(const GeomData_s &A, const GeomData_s &B) {
  if (A.NumGeoSegments != B.NumGeoSegments)
    return false;
  int32_t total = 0;
  for (int32_t s = 0; s < A.NumGeoSegments && s < MaxGeoSegments; s++) {
    if (A.NumSegPts[s] != B.NumSegPts[s])
      return false;
    total += A.NumSegPts[s];
  }
  return SameValues(A.XGeomData, B.XGeomData, total) &&
         SameValues(A.YGeomData, B.YGeomData, total) && SameValues(A.ZGeomData, B.ZGeomData, total);
}

} // namespace

// Drops the attached flag. Code that must know who owns the record after a failure calls
// AttachText itself, as the parser does.
Boolean_t Action_AttachText(TextRecord_s *Text) {
  Boolean_t attached = false;
  return AttachText(Text, &attached);
}

Boolean_t Action_AttachGeom(GeomRecord_s *Geom) {
  Boolean_t attached = false;
  return AttachGeom(Geom, &attached);
}

// The two strings are replaced directly in the record. Every other option makes a round trip: the
// record's style is copied out, the setter changes the copy, and the copy is written back.
SetValueReturnCode_e SetTextAttribute(TextRecord_s *Text, int32_t Group, int32_t Option,
                                      double DValue, ArbParam_t IValue, const char *String) {
  if (Group < 0 && Option == MacroOption_TEXT)
    return ReplaceString(&Text->Text, String, true);
  if (Group < 0 && Option == MacroOption_MACROFUNCTIONCOMMAND)
    return ReplaceString(&Text->MacroFunctionCommand, String, false);
  DefaultTextStyle_s style = TextStyleOf(*Text);
  const SetValueReturnCode_e code = SetTextRecordValue(
      MakeCall(MacroOption_DEFAULTTEXT, Group, Option, DValue, IValue), &style, 1);
  // Written back only on success, so a refused value leaves the record as it was.
  if (SetValueSucceeded(code))
    TakeTemplate(*Text, style);
  return code;
}

// Works like SetTextAttribute, with MACROFUNCTIONCOMMAND as the one string option.
SetValueReturnCode_e SetGeomAttribute(GeomRecord_s *Geom, int32_t Group, int32_t Option,
                                      double DValue, ArbParam_t IValue, const char *String) {
  if (Group < 0 && Option == MacroOption_MACROFUNCTIONCOMMAND)
    return ReplaceString(&Geom->MacroFunctionCommand, String, false);
  // The setter works on this local copy, so a refused option does not touch the record.
  DefaultGeomStyle_s style = GeomStyleOf(*Geom);
  const SetValueReturnCode_e code = SetGeomRecordValue(
      MakeCall(MacroOption_DEFAULTGEOM, Group, Option, DValue, IValue), &style, 1);
  if (SetValueSucceeded(code))
    TakeTemplate(*Geom, style);
  return code;
}

// Numbers must match exactly, and a missing macro function command equals an empty one. A field
// left out here would let ParseAttachGeomCommand drop a geometry that differs only in that field.
Boolean_t GeomRecordsEqual(const GeomRecord_s *A, const GeomRecord_s *B) {
  const char *ma = A->MacroFunctionCommand ? A->MacroFunctionCommand : "";
  const char *mb = B->MacroFunctionCommand ? B->MacroFunctionCommand : "";
  return A->XYZPos.X == B->XYZPos.X && A->XYZPos.Y == B->XYZPos.Y && A->XYZPos.Z == B->XYZPos.Z &&
         A->Zone == B->Zone && A->AttachToZone == B->AttachToZone && A->Color == B->Color &&
         A->FillColor == B->FillColor && A->IsFilled == B->IsFilled && A->GeomType == B->GeomType &&
         A->LinePattern == B->LinePattern && A->PatternLength == B->PatternLength &&
         A->LineThickness == B->LineThickness && A->NumEllipsePts == B->NumEllipsePts &&
         A->ArrowheadStyle == B->ArrowheadStyle &&
         A->ArrowheadAttachment == B->ArrowheadAttachment && A->ArrowheadSize == B->ArrowheadSize &&
         A->ArrowheadAngle == B->ArrowheadAngle && A->Scope == B->Scope &&
         A->PositionCoordSys == B->PositionCoordSys && std::strcmp(ma, mb) == 0 &&
         SameData(A->GeomData, B->GeomData);
}

Boolean_t ParseAttachTextCommand(const char **Cursor, int32_t Line, const char *CommandText,
                                 Boolean_t AllowDuplicates) {
  static const int32_t groups[] = {MacroOption_XYPOS, MacroOption_TEXTSHAPE, MacroOption_BOX};
  // Starts with an empty string and the default style, which stay in force for options the command
  // does not give.
  TextRecord_s *text = MakeTextFromDefault("");
  if (!text)
    return false;
  Boolean_t ok = true;
  // Kept outside the loop because a group stays open over several passes; -1 means no group.
  int32_t group = -1;
  while (ok && !AtActionCommandEnd(Cursor)) {
    ActionOption_s option;
    Boolean_t done = false;
    ok = ScanAnnotationOption(Cursor, Line, CommandText, MacroAction_ATTACHTEXT, groups, 3, &group,
                              &done, option);
    if (ok && !done)
      ok = ReportSetterFailure(SetTextAttribute(text, group, option.Option, option.DValue,
                                                option.IValue, option.Text.c_str()),
                               MacroAction_ATTACHTEXT, group, option.Option, Line, CommandText);
  }
  // The checks stop at the first failure, so one message is reported, and control then falls
  // through to the deletion at the end.
  ok = ok && CheckTextUnits(text, Line, CommandText) &&
       CheckRecordRanges(FileTextOf(*text), Line, CommandText);
  // A duplicate is dropped and still counts as success, without being logged or recorded. While a
  // layout opens, duplicates are kept.
  if (ok && !AllowDuplicates && !OpeningLayout && FrameHoldsEqualText(text)) {
    DeleteTextRecord(text, nullptr);
    return true;
  }
  Boolean_t attached = false;
  if (ok)
    ok = AttachText(text, &attached);
  // Tests attached rather than ok: after a failed write ok is FALSE, but the list already owns the
  // text. A parse error or a missing frame leaves attached FALSE, and the text is deleted.
  if (!attached)
    DeleteTextRecord(text, nullptr);
  return ok;
}

Boolean_t ParseAttachGeomCommand(const char **Cursor, int32_t Line, const char *CommandText,
                                 RawData_pa RawData, Boolean_t AllowDuplicates) {
  // Checked before anything is allocated, so this return has no record to free.
  if (!RawData || RawData->Kind != RawData_Geometry || !RawData->Data.Geometry) {
    ReportActionMessage("\"RAWDATA\" missing from ATTACHGEOM Command.", Line, CommandText);
    return false;
  }
  static const int32_t groups[] = {MacroOption_XYZPOS};
  GeomRecord_s *geom = MakeGeomFromDefault();
  if (!geom)
    return false;
  Boolean_t ok = true;
  int32_t group = -1;
  while (ok && !AtActionCommandEnd(Cursor)) {
    ActionOption_s option;
    Boolean_t done = false;
    ok = ScanAnnotationOption(Cursor, Line, CommandText, MacroAction_ATTACHGEOM, groups, 1, &group,
                              &done, option);
    // DATATYPE and RAWDATA are read past without being set on the record, as the type and
    // coordinates come from the RawData block. After a scan failure, continue ends the loop
    // through its condition.
    if (!ok || done || option.Option == MacroOption_DATATYPE ||
        option.Option == MacroOption_RAWDATA)
      continue;
    ok = ReportSetterFailure(SetGeomAttribute(geom, group, option.Option, option.DValue,
                                              option.IValue, option.Text.c_str()),
                             MacroAction_ATTACHGEOM, group, option.Option, Line, CommandText);
  }
  // The block is handled only after all options are read, because a later option can still change
  // the shape type or the coordinate system.
  const RawGeometry_s &raw = *RawData->Data.Geometry;
  // Must come before CopyRawGeometry, which reads raw.Z for this shape without checking it.
  if (ok && geom->GeomType == GeomForm_LineSegs3D && !raw.Z) {
    ReportActionMessage("Raw Data for geometry must be 3D", Line, CommandText);
    ok = false;
  }
  if (ok && !CopyRawGeometry(geom, raw)) {
    ReportActionMessage("Cannot allocate data space for new geometry", Line, CommandText);
    ok = false;
  }
  ok = ok && CheckRecordRanges(FileGeomOf(*geom), Line, CommandText);
  // Has to follow the copy: until then the new geometry has no coordinates to compare with those
  // in the frame.
  if (ok && !AllowDuplicates && !OpeningLayout && FrameHoldsEqualGeom(geom)) {
    DeleteGeomRecord(geom, nullptr);
    return true;
  }
  Boolean_t attached = false;
  if (ok)
    ok = AttachGeom(geom, &attached);
  // As for texts, a geometry that reached the list stays there even when recording it failed.
  if (!attached)
    DeleteGeomRecord(geom, nullptr);
  return ok;
}

// Only records: the frame's list is not changed and no redraw is marked. For an empty text the
// pick clear is still written, without an attach command after it.
Boolean_t RecordPickClearAndAttachText(const TextRecord_s *Text) {
  if (!ActionRecording())
    return true;
  Boolean_t ok = RecordPickClear();
  if (ok && Text->Text && *Text->Text)
    ok = GetAttachCommandWriters().WriteAttachTextCommand(Text, MacroRecordFile);
  return ok;
}

Boolean_t RecordPickClearAndAttachGeom(const GeomRecord_s *Geom) {
  if (!ActionRecording())
    return true;
  // The attach command is written only when the pick clear before it succeeded.
  return RecordPickClear() &&
         GetAttachCommandWriters().WriteAttachGeomCommand(Geom, MacroRecordFile);
}

// The installed function answers whether the list took the text, not whether recording worked.
// With the text attached and the write failed, Action_AttachText gives FALSE and this gives TRUE.
void InstallAnnotationActions() {
  InstallAttachTextAction([](TextRecord_s *Text) {
    Boolean_t attached = false;
    AttachText(Text, &attached);
    // The list owns the record once attached, whatever the record step
    // gave: the caller must not free it.
    return attached;
  });
}

// Touches the writers only; the text action installed above is not removed here.
void ResetAnnotationActions() {
  InstallAttachCommandWriters({});
}

// A failed allocation is passed on as NULL, so callers must test the result. For the ATTACHGEOM
// command, the coordinates are added later by CopyRawGeometry.
GeomRecord_s *MakeGeomFromTemplate(const DefaultGeomStyle_s &Template) {
  GeomRecord_s *geom = AllocGeomRecord(true);
  if (geom)
    TakeTemplate(*geom, Template);
  return geom;
}
