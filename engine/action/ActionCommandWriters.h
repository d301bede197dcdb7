// Writers of the parts of a style that the reader recreates with action
// commands rather than SetValue settings: the view fit between the halves
// of an axis style, contour levels, colour-map overrides, the raw colour
// map, the style base, macro-variable removal, and text and geometry
// objects (ATTACHTEXT, ATTACHGEOM) built from their style fields.
#pragma once

#include "engine/action/StyleWriterCore.h"

#include <functional>

Boolean_t WriteViewFitCommand(FILE *File, Boolean_t Compress);
// $!CONTOURLEVELS NEW RAWDATA, the count and the levels ("%.12G"). FALSE
// without writing when Count is below 1.
Boolean_t WriteContourLevels(FILE *File, int32_t Count, const double *Levels, Boolean_t Compress);
// $!GLOBALCONTOUR COLORMAPFILTER { COLORMAPOVERRIDEACTIVE = YES and the
// included slots } when the overrides are active; nothing (TRUE) otherwise.
Boolean_t WriteColorMapOverrides(FILE *File, const GlobalContour_s &Contour, Boolean_t Compress);
// $!RAWCOLORMAP RAWDATA, the count ("%d") and one "R G B" line per entry.
Boolean_t WriteRawColorMap(FILE *File, const RGB_s *Entries, int32_t Count, Boolean_t Compress);
// $!COLORMAPCONTROL RESETTOFACTORY.
Boolean_t WriteColorMapResetCommand(FILE *File, Boolean_t Compress);
// $!SETSTYLEBASE FACTORY or CONFIG (a StyleBase_e).
Boolean_t WriteStyleBaseCommand(FILE *File, int32_t Base, Boolean_t Compress);
// $!REMOVEVAR |Name|.
Boolean_t WriteRemoveVarCommand(const char *Name, FILE *File, Boolean_t Compress);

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

// The writers of a frame's texts and geometries, which walk the frame's
// annotation rings (installed by the annotation layer); the stand-ins
// write nothing and succeed.
struct FrameObjectWriters_s {
  std::function<Boolean_t(FILE *File, Frame_s *Frame, Boolean_t Force, Boolean_t Compress)>
      WriteFrameTexts;
  std::function<Boolean_t(FILE *File, Frame_s *Frame, Boolean_t Force, Boolean_t Compress)>
      WriteFrameGeoms;
};
FrameObjectWriters_s InstallFrameObjectWriters(FrameObjectWriters_s Writers);
Boolean_t WriteFrameTexts(FILE *File, Frame_s *Frame, Boolean_t Force, Boolean_t Compress);
Boolean_t WriteFrameGeoms(FILE *File, Frame_s *Frame, Boolean_t Force, Boolean_t Compress);
