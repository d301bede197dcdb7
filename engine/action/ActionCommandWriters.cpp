#include "engine/action/ActionCommandWriters.h"
#include "engine/base/ServiceCensus.h"

#include "engine/action/MacroRecord.h"
#include "engine/base/HeapString.h"
#include "engine/base/StandIns.h"
#include "engine/data/FieldData.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/macro/RawData.h"

#include <string>
#include <utility>
#include <vector>

namespace {

// An action command: "$" Action and, when Operation >= 0, the operation.
char *StartAction(int32_t Action, long Operation = -1) {
  char *cmd = nullptr;
  TackOnCommand(&cmd, Action, 1, false);
  // Zero is a real operation number (VIEW and STREAMTRACE use it), so only a negative value means
  // none. RAWCOLORMAP relies on the default of -1.
  if (Operation >= 0)
    TackOnNumber(&cmd, ' ', Operation, 0);
  // The caller takes over the string and must pass it on to a flush.
  return cmd;
}

// Takes over Cmd. The calls below get the address of this local copy, so the caller's pointer is
// stale afterwards and must not be used again. The raw lines have to be written right after this
// returns true.
Boolean_t FlushWithRawData(FILE *File, char *Cmd, Boolean_t Compress) {
  TackOnCommand(&Cmd, MacroOption_RAWDATA, 2, false);
  return FlushMacroCommand(&Cmd, Compress, File);
}

// fputs returns a negative value on failure. The stream is buffered, so a full disk may show up
// only at a later write, a flush or the close.
Boolean_t PrintLine(FILE *File, const std::string &Line) {
  return std::fputs(Line.c_str(), File) >= 0;
}

// What a member the start did not install writes: nothing, and once the
// start has filled every table it reports that its member is missing.
FrameObjectWriters_s WriterStandIns() {
  // Builds a fresh table on each call. It serves as the starting content of ObjectWriters, as the
  // filler for an install and as the pattern the census compares with, so a new member of the
  // struct needs an entry here too.
  FrameObjectWriters_s s;
  s.WriteFrameTexts = [](FILE *, Frame_s *, Boolean_t, Boolean_t) {
    return StandInReached("FrameObjectWriters_s", "WriteFrameTexts");
  };
  s.WriteFrameGeoms = [](FILE *, Frame_s *, Boolean_t, Boolean_t) {
    return StandInReached("FrameObjectWriters_s", "WriteFrameGeoms");
  };
  s.WriteFrameContourLabels = [](FILE *, Frame_s *, Boolean_t) {
    return StandInReached("FrameObjectWriters_s", "WriteFrameContourLabels");
  };
  s.WriteFrameStreamtraces = [](FILE *, Frame_s *, Boolean_t) {
    return StandInReached("FrameObjectWriters_s", "WriteFrameStreamtraces");
  };
  return s;
}

// The table is built on first use, so it is ready even when called during the start-up of other
// static objects. Callers get a reference, and an install changes this one table in place.
FrameObjectWriters_s &ObjectWriters() {
  static FrameObjectWriters_s writers = WriterStandIns();
  return writers;
}

// The one geometry type whose anchor position is written with a Z.
constexpr int32_t GeomType_LineSegs3D = 5;

} // namespace

Boolean_t WriteViewFitCommand(FILE *File, Boolean_t Compress) {
  char *cmd = StartAction(MacroAction_VIEW, 0);
  return FlushMacroCommand(&cmd, Compress, File);
}

Boolean_t WriteContourLevels(FILE *File, int32_t Count, const double *Levels, Boolean_t Compress) {
  // Having no levels counts as a failure here and writes nothing, unlike WriteTerminationLine,
  // which treats a missing line as success.
  if (Count < 1)
    return false;
  constexpr long LevelsNew = 1;
  return FlushWithRawData(File, StartAction(MacroAction_CONTOURLEVELS, LevelsNew), Compress) &&
         WriteRawDoubleList(File, Count, Levels);
}

Boolean_t WriteColorMapOverrides(FILE *File, const GlobalContour_s &Contour, Boolean_t Compress) {
  const auto &filter = Contour.ColorMapFilter;
  // With the overrides switched off there is nothing to write, and that is a success.
  if (!filter.ColorMapOverrideActive)
    return true;
  StyleCommandBuilder group(MacroOption_COLORMAPFILTER, false);
  // Written even when no slot below is included, so the file still says that overrides are active.
  group.IntAlways(MacroOption_COLORMAPOVERRIDEACTIVE, 1);
  for (int32_t n = 0; n < NumColorMapOverrides; n++) {
    const ColorMapOverride_s &slot = filter.ColorMapOverride[n];
    if (!slot.Include)
      continue;
    // Groups are numbered by slot, not by how many were written: with only slots 0 and 2 included,
    // the file gets groups 1 and 3, and each override returns to its own slot.
    StyleCommandBuilder item(MacroOption_COLORMAPOVERRIDE, true, StyleCommandBuilder::NumberedGroup,
                             n + 1);
    item.IntAlways(MacroOption_INCLUDE, slot.Include);
    item.IntAlways(MacroOption_COLOR, slot.Color);
    // Levels are held 0-based and written 1-based through the offset of 1: a start level of 4 goes
    // out as 5.
    item.IntAlways(MacroOption_STARTLEVEL, slot.StartLevel, 1);
    item.IntAlways(MacroOption_ENDLEVEL, slot.EndLevel, 1);
    group.Append(item.Finish());
  }
  // The nesting is built from the inside out: each override is finished and appended to the filter
  // group, and the finished group goes into the command.
  StyleCommandBuilder command(MacroOption_GLOBALCONTOUR, false, StyleCommandBuilder::Command);
  command.Append(group.Finish());
  return FlushStyleCommand(File, command.Finish(), Compress);
}

Boolean_t WriteContourLegendSupplement(FILE *File, const GlobalContour_s &Contour,
                                       Boolean_t Compress) {
  return WriteColorMapOverrides(File, Contour, Compress);
}

// After the command comes one line with the count, then one line "R G B" per entry. A failure part
// way leaves fewer entries in the file than the count announces, so the caller has to heed the
// result. A Count of 0 writes just the line "0".
Boolean_t WriteRawColorMap(FILE *File, const RGB_s *Entries, int32_t Count, Boolean_t Compress) {
  if (!FlushWithRawData(File, StartAction(MacroAction_RAWCOLORMAP), Compress) ||
      !PrintLine(File, std::to_string(Count) + "\n"))
    return false;
  for (int32_t i = 0; i < Count; i++) {
    const RGB_s &entry = Entries[i];
    if (!PrintLine(File, std::to_string(entry.R) + " " + std::to_string(entry.G) + " " +
                             std::to_string(entry.B) + "\n"))
      return false;
  }
  return true;
}

Boolean_t WriteColorMapResetCommand(FILE *File, Boolean_t Compress) {
  constexpr long ResetToFactory = 2;
  char *cmd = StartAction(MacroAction_COLORMAPCONTROL, ResetToFactory);
  return FlushMacroCommand(&cmd, Compress, File);
}

Boolean_t WriteStyleBaseCommand(FILE *File, int32_t Base, Boolean_t Compress) {
  // Base must not be negative: StartAction would take it for "no operation" and leave the number
  // out.
  char *cmd = StartAction(MacroAction_SETSTYLEBASE, Base);
  return FlushMacroCommand(&cmd, Compress, File);
}

Boolean_t WriteRemoveVarCommand(const char *Name, FILE *File, Boolean_t Compress) {
  char *cmd = nullptr;
  TackOnCommand(&cmd, MacroControl_REMOVEVAR, 3, false);
  // The name is written between bars, so LOOPVAR becomes " |LOOPVAR|" with the leading blank that
  // separates it from the command. Name must not be null, since it is joined to a std::string.
  const std::string name = std::string(" |") + Name + "|";
  // The text belongs to the local string, so the first flag is false; the calls that append a
  // freshly built option string pass true.
  AppendString(&cmd, name.c_str(), false, false);
  return FlushMacroCommand(&cmd, Compress, File);
}

CompressedMacroCommand_t MakeContourLabelOptions(const ContourLabelPosition_s &Label,
                                                 Boolean_t BaseIsAligned) {
  char *options = nullptr;
  TackOnStyleInt(&options, Label.IsAligned, MacroOption_ISALIGNED, 0, BaseIsAligned, false);
  const XYZ_s position = {Label.X, Label.Y, Label.Z};
  // The position serves as its own base, so a comparison could never find a difference; the
  // forcing flag is what gets it written, Z included.
  AppendString(&options, MakeXYZGroup(position, position, MacroOption_XYZPOS, true, 1.0, true),
               true, false);
  return options;
}

Boolean_t WriteContourLabels(FILE *File, const ContourLabelPosition_s *Labels, int32_t Count,
                             Boolean_t Compress) {
  constexpr long LabelsAdd = 0;
  // Each label becomes a command of its own. With a Count of 0 nothing is written and the result
  // is true.
  for (int32_t i = 0; i < Count; i++) {
    char *cmd = StartAction(MacroAction_CONTOURLABELS, LabelsAdd);
    AppendString(
        &cmd,
        MakeContourLabelOptions(Labels[i], FactoryGlobalStyle.FrameSetup.AligningContourLabels),
        true, false);
    if (!FlushMacroCommand(&cmd, Compress, File))
      return false;
  }
  return true;
}

CompressedMacroCommand_t MakeStreamtraceOptions(const StreamTraceDefault_s &Trace,
                                                const StreamTraceDefault_s &Base, Boolean_t Force) {
  char *options = nullptr;
  // The type is passed as its own base but forced, so it is named in every streamtrace command,
  // even when Force is false and the other options are left to their base values.
  TackOnStyleInt(&options, Trace.StreamType, MacroOption_STREAMTYPE, 0, Trace.StreamType, true);
  TackOnStyleInt(&options, Trace.Direction, MacroOption_DIRECTION, 0, Base.Direction, Force);
  // Two-dimensional lines have no Z; the same choice applies to both the start and the alternate
  // start position.
  const Boolean_t withZ = Trace.StreamType != StreamType_TwoDLine;
  const XYZ_s start = {Trace.StartPos.X, Trace.StartPos.Y, Trace.StartPos.Z};
  const XYZ_s baseStart = {Base.StartPos.X, Base.StartPos.Y, Base.StartPos.Z};
  const XYZ_s alt = {Trace.AltStartPos.X, Trace.AltStartPos.Y, Trace.AltStartPos.Z};
  const XYZ_s baseAlt = {Base.AltStartPos.X, Base.AltStartPos.Y, Base.AltStartPos.Z};
  AppendString(&options, MakeXYZGroup(start, baseStart, MacroOption_STARTPOS, Force, 1.0, withZ),
               true, false);
  AppendString(&options, MakeXYZGroup(alt, baseAlt, MacroOption_ALTSTARTPOS, Force, 1.0, withZ),
               true, false);
  return options;
}

Boolean_t WriteStreamtraceList(FILE *File, const StreamTraceDefault_s *Traces, int32_t Count,
                               Boolean_t Compress, const StreamTraceDefault_s &Base) {
  constexpr long StreamAdd = 0;
  for (int32_t i = 0; i < Count; i++) {
    char *cmd = StartAction(MacroAction_STREAMTRACE, StreamAdd);
    // Options are not forced, so what a trace shares with Base depends on Base for its meaning.
    // The caller must pass the defaults that will hold when the commands are read.
    AppendString(&cmd, MakeStreamtraceOptions(Traces[i], Base, false), true, false);
    if (!FlushMacroCommand(&cmd, Compress, File))
      return false;
  }
  return true;
}

Boolean_t WriteTerminationLine(FILE *File, const XY_s *Points, int32_t Count, Boolean_t Compress) {
  // A line needs two points. No line at all is a success, so WriteStreamtraces can call this
  // without checking first.
  if (!Points || Count < 2)
    return true;
  constexpr long SetTerminationLine = 3;
  if (!FlushWithRawData(File, StartAction(MacroAction_STREAMTRACE, SetTerminationLine), Compress))
    return false;
  // WriteRawXYPairs takes its own pair type, so the points are copied into a temporary array.
  std::vector<RawXYPair_s> pairs(Count);
  for (int32_t i = 0; i < Count; i++)
    pairs[i] = {Points[i].X, Points[i].Y};
  return WriteRawXYPairs(File, Count, pairs.data());
}

Boolean_t WriteStreamtraces(FILE *File, const StreamTraceDefault_s *TwoD, int32_t TwoDCount,
                            const StreamTraceDefault_s *ThreeD, int32_t ThreeDCount,
                            const XY_s *TermLine, int32_t TermLineCount, Boolean_t Compress) {
  const FrameSetupStyle_s &setup = FactoryGlobalStyle.FrameSetup;
  // Each list is compared with the defaults of its own dimension. The chain stops at the first
  // failure, so the termination line is written only after both lists have gone out.
  return WriteStreamtraceList(File, TwoD, TwoDCount, Compress, setup.Default2DStreamTrace) &&
         WriteStreamtraceList(File, ThreeD, ThreeDCount, Compress, setup.Default3DStreamTrace) &&
         WriteTerminationLine(File, TermLine, TermLineCount, Compress);
}

double PositionScale(int32_t CoordSys) {
  // Coordinate systems 1 and 2 are scaled by PercentScale; with system 0, for one, the numbers go
  // out as they are held.
  return CoordSys == 1 || CoordSys == 2 ? PercentScale : 1.0;
}

// A zone is written 1-based; -1, no zone, as it is (the setters take -1).
long ZoneOffset(int32_t Zone) {
  // Zone 0 goes out as 1 and zone 4 as 5, while -1 stays -1; a plain offset of 1 would turn "no
  // zone" into 0.
  return Zone < 0 ? 0 : 1;
}

CompressedMacroCommand_t MakeAttachTextCommand(const DefaultTextStyle_s &Text,
                                               const char *MacroFunctionCommand, const char *String,
                                               const DefaultTextStyle_s &Base, Boolean_t Force) {
  StyleCommandBuilder c(MacroAction_ATTACHTEXT, Force, StyleCommandBuilder::Action);
  c.Int(MacroOption_POSITIONCOORDSYS, Text.PositionCoordSys, Base.PositionCoordSys);
  const XY_s position = {Text.X, Text.Y};
  const XY_s basePosition = {Base.X, Base.Y};
  // The scale follows the text's own coordinate system and is passed once for both the position
  // and its base.
  c.Append(MakeXYPosGroup(position, basePosition, MacroOption_XYPOS, Force,
                          PositionScale(Text.PositionCoordSys)));
  c.Int(MacroOption_ZONE, Text.Zone, Base.Zone, ZoneOffset(Text.Zone));
  c.Int(MacroOption_ATTACHTOZONE, Text.AttachToZone, Base.AttachToZone);
  c.Int(MacroOption_COLOR, Text.Color, Base.Color);
  c.Append(MakeTextShapeGroup(Text.TextShape, Base.TextShape, MacroOption_TEXTSHAPE, Force));
  c.Append(MakeTextBoxGroup(Text.Box, Base.Box, MacroOption_BOX, Force));
  c.Double(MacroOption_ANGLE, Text.Angle, Base.Angle, DegreeScale);
  c.Int(MacroOption_ANCHOR, Text.Anchor, Base.Anchor);
  c.Double(MacroOption_LINESPACING, Text.LineSpacing, Base.LineSpacing);
  c.Int(MacroOption_SCOPE, Text.Scope, Base.Scope);
  // The macro function and the string have no base value to be compared with, unlike the options
  // above.
  c.Text(MacroOption_MACROFUNCTIONCOMMAND, MacroFunctionCommand);
  c.Text(MacroOption_TEXT, String);
  return c.Finish();
}

// Builds the options of a geometry but not its points, which WriteAttachGeomCommand adds as raw
// data. The result may be null, and callers have to allow for that.
CompressedMacroCommand_t MakeAttachGeomCommand(const DefaultGeomStyle_s &Geom,
                                               const char *MacroFunctionCommand,
                                               const DefaultGeomStyle_s &Base, Boolean_t Force) {
  StyleCommandBuilder c(MacroAction_ATTACHGEOM, Force, StyleCommandBuilder::Action);
  c.Int(MacroOption_POSITIONCOORDSYS, Geom.PositionCoordSys, Base.PositionCoordSys);
  const XYZ_s position = {Geom.Position.X, Geom.Position.Y, Geom.Position.Z};
  const XYZ_s basePosition = {Base.Position.X, Base.Position.Y, Base.Position.Z};
  // Z is asked for only with three-dimensional line segments; the position of other types is
  // written as X and Y.
  c.Append(MakeXYZGroup(position, basePosition, MacroOption_XYZPOS, Force,
                        PositionScale(Geom.PositionCoordSys),
                        Geom.GeomType == GeomType_LineSegs3D));
  c.Int(MacroOption_ZONE, Geom.Zone, Base.Zone, ZoneOffset(Geom.Zone));
  c.Int(MacroOption_ATTACHTOZONE, Geom.AttachToZone, Base.AttachToZone);
  c.Int(MacroOption_COLOR, Geom.Color, Base.Color);
  c.Int(MacroOption_FILLCOLOR, Geom.FillColor, Base.FillColor);
  c.Int(MacroOption_ISFILLED, Geom.IsFilled, Base.IsFilled);
  c.Int(MacroOption_GEOMTYPE, Geom.GeomType, Base.GeomType);
  c.Int(MacroOption_LINEPATTERN, Geom.LinePattern, Base.LinePattern);
  // Lengths and sizes use the percent scale and the arrowhead angle the degree scale. A reader has
  // to apply the opposite scaling for the values to survive a round trip.
  c.Double(MacroOption_PATTERNLENGTH, Geom.PatternLength, Base.PatternLength, PercentScale);
  c.Double(MacroOption_LINETHICKNESS, Geom.LineThickness, Base.LineThickness, PercentScale);
  c.Int(MacroOption_NUMELLIPSEPTS, Geom.NumEllipsePts, Base.NumEllipsePts);
  c.Int(MacroOption_ARROWHEADSTYLE, Geom.ArrowheadStyle, Base.ArrowheadStyle);
  c.Int(MacroOption_ARROWHEADATTACHMENT, Geom.ArrowheadAttachment, Base.ArrowheadAttachment);
  c.Double(MacroOption_ARROWHEADSIZE, Geom.ArrowheadSize, Base.ArrowheadSize, PercentScale);
  c.Double(MacroOption_ARROWHEADANGLE, Geom.ArrowheadAngle, Base.ArrowheadAngle, DegreeScale);
  c.Text(MacroOption_MACROFUNCTIONCOMMAND, MacroFunctionCommand);
  c.Int(MacroOption_SCOPE, Geom.Scope, Base.Scope);
  return c.Finish();
}

Boolean_t WriteAttachTextCommand(const DefaultTextStyle_s &Text, const char *MacroFunctionCommand,
                                 const char *String, FILE *File, Boolean_t Force,
                                 Boolean_t Compress) {
  char *cmd = MakeAttachTextCommand(Text, MacroFunctionCommand, String,
                                    FactoryGlobalStyle.DefaultText, Force);
  // A text with no options to write still has to appear in the file, so the bare action is written
  // in place of a null command.
  if (!cmd)
    cmd = StartAction(MacroAction_ATTACHTEXT);
  return FlushMacroCommand(&cmd, Compress, File);
}

Boolean_t WriteAttachGeomCommand(const DefaultGeomStyle_s &Geom, const char *MacroFunctionCommand,
                                 const RawGeometry_s &Shape, FILE *File, Boolean_t Force,
                                 Boolean_t Compress) {
  char *cmd =
      MakeAttachGeomCommand(Geom, MacroFunctionCommand, FactoryGlobalStyle.DefaultGeom, Force);
  // The command must exist before the data type and the raw data option are added to it, so a null
  // result is replaced by the bare action here.
  if (!cmd)
    cmd = StartAction(MacroAction_ATTACHGEOM);
  // Points held in double precision say so, or they would read back as
  // single precision.
  if (Shape.X && GetFieldDataType(Shape.X) == FieldDataType_Double)
    TackOnDataType(&cmd, FieldDataType_Double);
  // The shape follows only if its command was written. It gets the geometry's coordinate system as
  // well, so that its points can be put out to match the position.
  return FlushWithRawData(File, cmd, Compress) &&
         WriteRawGeometry(File, &Shape, Geom.PositionCoordSys);
}

FrameObjectWriters_s InstallFrameObjectWriters(FrameObjectWriters_s Writers) {
  using W = FrameObjectWriters_s;
  // The member list has to name every function of the table. A new member needs a place here, in
  // WriterStandIns and in the service table at the end.
  return InstallWithStandIns(ObjectWriters(), std::move(Writers), WriterStandIns(),
                             &W::WriteFrameTexts, &W::WriteFrameGeoms, &W::WriteFrameContourLabels,
                             &W::WriteFrameStreamtraces);
}

Boolean_t WriteFrameTexts(FILE *File, Frame_s *Frame, Boolean_t Force, Boolean_t Compress) {
  return ObjectWriters().WriteFrameTexts(File, Frame, Force, Compress);
}

Boolean_t WriteFrameGeoms(FILE *File, Frame_s *Frame, Boolean_t Force, Boolean_t Compress) {
  return ObjectWriters().WriteFrameGeoms(File, Frame, Force, Compress);
}

Boolean_t WriteFrameContourLabels(FILE *File, Frame_s *Frame, Boolean_t Compress) {
  // Contour labels and streamtraces take no Force, so their writers cannot be asked through this
  // call to write out every option.
  return ObjectWriters().WriteFrameContourLabels(File, Frame, Compress);
}

Boolean_t WriteFrameStreamtraces(FILE *File, Frame_s *Frame, Boolean_t Compress) {
  return ObjectWriters().WriteFrameStreamtraces(File, Frame, Compress);
}

// Every member of FrameObjectWriters_s, for the census of the start: a
// member still holding its stand-in counts as one.
ZYN_SERVICE_TABLE(FrameObjectWriters_s, ObjectWriters(), WriterStandIns(), WriteFrameTexts,
                  WriteFrameGeoms, WriteFrameContourLabels, WriteFrameStreamtraces)
