// The frame style writer: a frame's whole style as $! commands in the
// fixed order the reader relies on (layout, mode, plot settings of the
// mode, zone or map styles, axes, 3D view, layers), compared with the
// factory frame template; and the per-zone, per-map and per-XY-axis
// commands. Texts and geometries are written by the callers (layouts,
// stylesheets).
#pragma once

#include "engine/action/StyleWriterCore.h"

// Never NULL: the position and size are always written.
CompressedMacroCommand_t MakeFrameLayoutCommand(const FrameLayout_s &Live,
                                                const FrameLayout_s &Base, int32_t Keyword,
                                                Boolean_t Force, Boolean_t NoHeaderColor);
CompressedMacroCommand_t MakeFieldLayersCommand(const FieldLayers_s &Live,
                                                const FieldLayers_s &Base, int32_t Keyword,
                                                Boolean_t Force);
CompressedMacroCommand_t MakeXYLayersCommand(const XYLayers_s &Live, const XYLayers_s &Base,
                                             int32_t Keyword, Boolean_t Force);
CompressedMacroCommand_t MakeGlobalContourCommand(const GlobalContour_s &Live,
                                                  const GlobalContour_s &Base, int32_t Keyword,
                                                  Boolean_t Force);
CompressedMacroCommand_t MakeGlobalVectorCommand(const GlobalVector_s &Live,
                                                 const GlobalVector_s &Base, int32_t Keyword,
                                                 Boolean_t Force);
CompressedMacroCommand_t MakeGlobalScatterCommand(const GlobalScatter_s &Live,
                                                  const GlobalScatter_s &Base, int32_t Keyword,
                                                  Boolean_t Force);
CompressedMacroCommand_t MakeBlankingCommand(const Blanking_s &Live, const Blanking_s &Base,
                                             int32_t Keyword, Boolean_t Force, Boolean_t WithIJK);
CompressedMacroCommand_t MakeGlobalStreamCommand(const GlobalStream_s &Live,
                                                 const GlobalStream_s &Base, int32_t Keyword,
                                                 Boolean_t Force);
CompressedMacroCommand_t MakeGlobalThreeDCommand(const GlobalThreeD_s &Live,
                                                 const GlobalThreeD_s &Base, int32_t Keyword,
                                                 Boolean_t Force);
CompressedMacroCommand_t MakeGlobalXYCommand(const GlobalXY_s &Live, const GlobalXY_s &Base,
                                             int32_t Keyword, Boolean_t Force);

// Writes Frame (the current frame) compared with BaseFrame (the factory
// template); FALSE at the first failed write.
Boolean_t WriteFrameStyle(FILE *File, Frame_s *Frame, const Frame_s *BaseFrame,
                          const StyleWriteOptions &Options);

// One legend or reference marker of Frame alone, named by its pick kind
// (contour, scatter or XY legend, reference vector, reference scatter
// symbol): the global command that holds it with only its group, every value
// written, so that running it elsewhere restores it whole. FALSE for another
// kind or a failed write.
Boolean_t WriteFrameLegendCommand(FILE *File, const Frame_s *Frame, int32_t PickKind,
                                  Boolean_t Compress);

// One $!FIELD [n] per zone of a 2D or 3D frame, one $!XYMAP [n] per map and
// one $!XYAXIS per used XY axis of an XY frame.
Boolean_t WriteObjectStyles(FILE *File, Frame_s *Frame, Boolean_t Force, Boolean_t Compress);
// The groups of one zone (Zone from 0), or NULL.
CompressedMacroCommand_t MakeZoneFieldGroups(const Frame_s &Frame, int32_t Zone,
                                             const FieldAttributes_s &Base, Boolean_t Force);
// The groups of one map, or NULL.
CompressedMacroCommand_t MakeXYMapGroups(const XYMapAttributes_s &Live,
                                         const XYMapAttributes_s &Base, int32_t Map,
                                         Boolean_t Force);
