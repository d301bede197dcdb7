// Writers of the parts of a style that the reader recreates with action
// commands rather than SetValue settings: the view fit between the halves
// of an axis style, contour levels, colour-map overrides, the raw colour
// map, the style base, macro-variable removal, and text and geometry
// objects (ATTACHTEXT, ATTACHGEOM) built from their style fields.
#pragma once

#include "engine/action/StyleWriterCore.h"
#include "engine/macro/RawData.h"

#include <functional>

Boolean_t WriteViewFitCommand(FILE *File, Boolean_t Compress);
// $!CONTOURLEVELS NEW RAWDATA, the count and the levels ("%.12G"). FALSE
// without writing when Count is below 1.
Boolean_t WriteContourLevels(FILE *File, int32_t Count, const double *Levels, Boolean_t Compress);
// $!GLOBALCONTOUR COLORMAPFILTER { COLORMAPOVERRIDEACTIVE = YES and the
// included slots } when the overrides are active; nothing (TRUE) otherwise.
Boolean_t WriteColorMapOverrides(FILE *File, const GlobalContour_s &Contour, Boolean_t Compress);
// What follows a frame's $!GLOBALCONTOUR for its contour legend: the
// settings of the legend's bands that that command leaves out (the
// colour-map overrides). The frame style writer and the copy of a picked
// contour legend both write it.
Boolean_t WriteContourLegendSupplement(FILE *File, const GlobalContour_s &Contour,
                                       Boolean_t Compress);
// $!RAWCOLORMAP RAWDATA, the count ("%d") and one "R G B" line per entry.
Boolean_t WriteRawColorMap(FILE *File, const RGB_s *Entries, int32_t Count, Boolean_t Compress);
// $!COLORMAPCONTROL RESETTOFACTORY.
Boolean_t WriteColorMapResetCommand(FILE *File, Boolean_t Compress);
// $!SETSTYLEBASE FACTORY or CONFIG (a StyleBase_e).
Boolean_t WriteStyleBaseCommand(FILE *File, int32_t Base, Boolean_t Compress);
// $!REMOVEVAR |Name|.
Boolean_t WriteRemoveVarCommand(const char *Name, FILE *File, Boolean_t Compress);

// A placed contour label: its position (not scaled) and whether it is
// aligned with its line.
struct ContourLabelPosition_s {
  double X, Y, Z;
  Boolean_t IsAligned;
};
// ISALIGNED (compared with BaseIsAligned, never forced) and XYZPOS, always.
CompressedMacroCommand_t MakeContourLabelOptions(const ContourLabelPosition_s &Label,
                                                 Boolean_t BaseIsAligned);
// One $!CONTOURLABELS ADD per label, compared with FRAMESETUP
// ALIGNINGCONTOURLABELS of the factory record.
Boolean_t WriteContourLabels(FILE *File, const ContourLabelPosition_s *Labels, int32_t Count,
                             Boolean_t Compress);

// STREAMTYPE (always), DIRECTION, STARTPOS and ALTSTARTPOS (without Z for a
// 2D line), compared with Base unless forced.
constexpr int32_t StreamType_TwoDLine = 5;
CompressedMacroCommand_t MakeStreamtraceOptions(const StreamTraceDefault_s &Trace,
                                                const StreamTraceDefault_s &Base, Boolean_t Force);
// One $!STREAMTRACE ADD per streamtrace, in array order, never forced.
Boolean_t WriteStreamtraceList(FILE *File, const StreamTraceDefault_s *Traces, int32_t Count,
                               Boolean_t Compress, const StreamTraceDefault_s &Base);
// The 2D list against DEFAULT2DSTREAMTRACE, the 3D list against
// DEFAULT3DSTREAMTRACE, then the termination line.
Boolean_t WriteStreamtraces(FILE *File, const StreamTraceDefault_s *TwoD, int32_t TwoDCount,
                            const StreamTraceDefault_s *ThreeD, int32_t ThreeDCount,
                            const XY_s *TermLine, int32_t TermLineCount, Boolean_t Compress);
// $!STREAMTRACE SETTERMINATIONLINE RAWDATA and the points; nothing (TRUE)
// for fewer than two points.
Boolean_t WriteTerminationLine(FILE *File, const XY_s *Points, int32_t Count, Boolean_t Compress);

// The display scale of a position in coordinate system CoordSys: percent
// for the frame systems, 1 for the grid.
double PositionScale(int32_t CoordSys);

// $!ATTACHTEXT from a text's style fields (the fields of the text record
// that the default text carries), its macro-function command and its text;
// each option compared with Base (DEFAULTTEXT) unless forced.
CompressedMacroCommand_t MakeAttachTextCommand(const DefaultTextStyle_s &Text,
                                               const char *MacroFunctionCommand, const char *String,
                                               const DefaultTextStyle_s &Base, Boolean_t Force);
// $!ATTACHGEOM without its RAWDATA, from a geometry's style fields.
CompressedMacroCommand_t MakeAttachGeomCommand(const DefaultGeomStyle_s &Geom,
                                               const char *MacroFunctionCommand,
                                               const DefaultGeomStyle_s &Base, Boolean_t Force);

// The whole commands, flushed: ATTACHTEXT, and ATTACHGEOM followed by the
// RAWDATA block of Shape (positions of the frame systems in percent).
Boolean_t WriteAttachTextCommand(const DefaultTextStyle_s &Text, const char *MacroFunctionCommand,
                                 const char *String, FILE *File, Boolean_t Force,
                                 Boolean_t Compress);
Boolean_t WriteAttachGeomCommand(const DefaultGeomStyle_s &Geom, const char *MacroFunctionCommand,
                                 const RawGeometry_s &Shape, FILE *File, Boolean_t Force,
                                 Boolean_t Compress);

// The writers of what a frame holds as lists of objects: its texts and
// geometries (walking its annotation rings), its placed contour labels and
// its streamtraces with the termination line (with WriteContourLabels and
// WriteStreamtraces above). The layers that own those lists install them;
// the stand-ins write nothing and succeed until the start has filled every
// table, and then report the missing member.
struct FrameObjectWriters_s {
  std::function<Boolean_t(FILE *File, Frame_s *Frame, Boolean_t Force, Boolean_t Compress)>
      WriteFrameTexts;
  std::function<Boolean_t(FILE *File, Frame_s *Frame, Boolean_t Force, Boolean_t Compress)>
      WriteFrameGeoms;
  std::function<Boolean_t(FILE *File, Frame_s *Frame, Boolean_t Compress)> WriteFrameContourLabels;
  std::function<Boolean_t(FILE *File, Frame_s *Frame, Boolean_t Compress)> WriteFrameStreamtraces;
};
FrameObjectWriters_s InstallFrameObjectWriters(FrameObjectWriters_s Writers);
Boolean_t WriteFrameTexts(FILE *File, Frame_s *Frame, Boolean_t Force, Boolean_t Compress);
Boolean_t WriteFrameGeoms(FILE *File, Frame_s *Frame, Boolean_t Force, Boolean_t Compress);
Boolean_t WriteFrameContourLabels(FILE *File, Frame_s *Frame, Boolean_t Compress);
Boolean_t WriteFrameStreamtraces(FILE *File, Frame_s *Frame, Boolean_t Compress);
