// Streamtraces: paths through the vector field of a frame, started at
// stored positions and traced anew at every redraw. Each frame keeps a list
// of start positions for 3D frames and one for 2D frames, and a termination
// line. The tracing runs through the cells of the active zones (point
// location of the data model) with a second-order predictor-corrector whose
// step adapts to the local cell size.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/framecore/FrameCore.h"

#include <cstdint>
#include <functional>
#include <vector>

enum StreamtraceOp_e : int32_t {
  StreamOp_Add = 0,
  StreamOp_DeleteAll = 1,
  StreamOp_DeleteRange = 2,
  StreamOp_SetTerminationLine = 3,
  StreamOp_ResetDeltaTime = 4
};

// The stream default of the current frame's kind (FRAMESETUP
// DEFAULT3DSTREAMTRACE in a 3D frame, DEFAULT2DSTREAMTRACE otherwise): the
// template of streams placed with the mouse, of the Streamtrace Placement
// panel and of the STREAMTRACE command's options alike.
StreamtracePosition DefaultStreamtracePosition();

// The most streams one list of a frame holds.
constexpr int32_t MaxStreamtraces = 32767;

// The frame's lists (its stream style's).
FrameStreams_s &GetFrameStreams(Frame_s *Frame);
const FrameStreams_s &GetFrameStreams(const Frame_s *Frame);

// The body of the Streamtrace action. Positions: Count positions for ADD
// (a rake from (X, Y, Z) to (X2, Y2, Z2) when Count > 1); Count x, y pairs
// (2 x Count doubles, read from the positions' X and Y) for
// SETTERMINATIONLINE; First and Last (1-based) for DELETERANGE.
Boolean_t StreamtraceOperation(int32_t Op, int32_t Count, const StreamtracePosition *Positions,
                               int32_t First, int32_t Last, Boolean_t Redraw);
Boolean_t AppendStreamtracePosition(const StreamtracePosition &Position);
Boolean_t DeleteStreamtrace(int32_t Index, Boolean_t OfThreeDList);
// The recommended delta time of the stream time marks: 0.1 x the longest
// axis range (3D: each scaled by its axis factor; otherwise X) over the
// largest vector magnitude. FALSE, with the message, for a zero field.
Boolean_t RecommendedStreamDeltaTime(double *DeltaTime);
// Sets the frame's delta time to the recommended one.
Boolean_t ResetStreamDeltaTime();
Boolean_t SetStreamTermLine(int32_t Count, const double *XY);
Boolean_t CheckStreamZonesFor2D();

// Draws every stream of the current frame until *StopFlag is set (NULL:
// the interrupt flag).
void DrawStreamtraces(const Boolean_t *StopFlag);
// The rods and ribbons of a 3D frame drawing: PrepareStreamPanels traces
// them before the sorted items are painted and keeps their lit panels by
// eye depth; the item drawer paints with DrawStreamPanelsBehind, before
// each item, the kept panels farther than it (and the rest at the end);
// DrawStreamtraces then draws the other streams and only the time marks of
// the rods and ribbons, and forgets the panels.
void PrepareStreamPanels(const Boolean_t *StopFlag);
void DrawStreamPanelsBehind(double Depth);
void ForgetStreamPanels();
// Traces and draws stream Index of the current frame mode's list.
void DrawStreamtrace(int32_t Index, const Boolean_t *StopFlag);
// The termination line: drawn in its colour, or erased in the plot
// background.
void DrawStreamTermLine(Boolean_t Draw);
// The orientation point of a rod or ribbon placed at Position: the point
// of the surface 0.01 paper inches below (else above) it on the screen,
// into X2, Y2, Z2. FALSE after "Unable to determine rod or ribbon
// orientation." when neither hits a surface.
Boolean_t FindRodRibbonOrientation(StreamtracePosition *Position);
// Adds one stream placed by the mouse; the mouse mode hands in the
// streamtrace action, so that each is recorded.
using StreamAdder_t = std::function<Boolean_t(const StreamtracePosition &Position)>;
// The streams placed by the streamtrace mouse mode at Count points (X, Y,
// Z axis values; Z unused in 2D), from the frame mode's template, each
// added by Add (without one, straight to the list with its drawing). Rods
// and ribbons placed as a row are oriented along it (0.1/Count of the
// row); a single one by FindRodRibbonOrientation.
Boolean_t PlaceStreamtracesCallback(int32_t Count, const double *X, const double *Y,
                                    const double *Z, const StreamAdder_t &Add = {});

// Stream-zone extraction: DrawStreamtraces traces without drawing and
// hands every visited point to Writer: a marker (-1 for the first point of
// a piece, the start or the first point after a pen-up gap of time dashes;
// +1 for a point that continues it) and the value of every variable of the
// data set interpolated there. Each stream becomes one record (or, with
// Concatenate, one record per run of streams of one kind) of
// StreamRecords; a stream without points writes none. Rods and ribbons
// write one call per step from the first step on, with the values of each
// cross-section point in turn (two for a ribbon; the rod's ring with its
// first point again at the end), NumValues covering them all.
using StreamPointWriter =
    std::function<void(int16_t Marker, const double *Values, int32_t NumValues)>;
struct StreamRecord_s {
  int32_t NumPoints = 0;
  int32_t Type = Stream_TwoDLine;
};
extern std::vector<StreamRecord_s> StreamRecords;
void BeginStreamExtraction(StreamPointWriter Writer, Boolean_t Concatenate);
void EndStreamExtraction();
// Clears the point count and the record table.
void ResetStreamExtraction();
// Stores the finished record (when it has points) and clears the count.
void EndStreamRecord(int32_t Type);

// The trace state back to the start (tests).
void ResetStreamtraces();
