// The stream lists of the frames, the Streamtrace action and the placing of
// streams with the mouse (see Streamtraces.h).
#include "engine/render/Streamtraces.h"

#include "engine/base/ErrorReport.h"
#include "engine/base/Set.h"
#include "engine/data/Blanking.h"
#include "engine/data/DataSet.h"
#include "engine/data/FieldView.h"
#include "engine/data/IndexRange.h"
#include "engine/data/Lock.h"
#include "engine/data/PlotClip.h"
#include "engine/data/PointLocate.h"
#include "engine/frame/Redraw.h"
#include "engine/graphics/ColorTables.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/render/ColorMaps.h"
#include "engine/render/PolylineClip.h"
#include "engine/render/RenderHostServices.h"
#include "engine/render/StreamtraceParts.h"
#include "engine/render/ThreeDSort.h"
#include "engine/settings/StyleCore.h"
#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Growth step of a stream list; AppendStreamtracePosition reserves room each time the size reaches
// a multiple of it.
constexpr int32_t StreamListBlock = 20;

// A 2D frame draws 2D lines only and a 3D frame the other types only; in other frame modes nothing
// suits.
Boolean_t StreamSuitsFrame(const StreamtracePosition &P) {
  return CurFrame && ((CurFrame->FrameMode == Frame_TwoD && P.Type == Stream_TwoDLine) ||
                      (CurFrame->FrameMode == Frame_ThreeD && P.Type != Stream_TwoDLine));
}

// The zone check stands last because it can issue warnings, which should appear only when the
// stream would otherwise be drawn.
Boolean_t DrawingAllowed(const StreamtracePosition &P, Boolean_t Redraw) {
  return !RenderHost().ReadingLayout() && Redraw && CurFrame && CurFrame->DataSet &&
         VerifyVectorVariables() &&
         (CurFrame->FrameMode == Frame_TwoD || CurFrame->FrameMode == Frame_ThreeD) &&
         StreamSuitsFrame(P) && CheckStreamZonesFor2D();
}

// The stream is already stored when this runs, so a refused drawing leaves it in the list and is
// no failure.
void TraceAndDraw(int32_t Index, Boolean_t Redraw, const StreamtracePosition &P) {
  if (!DrawingAllowed(P, Redraw))
    return;
  DrawStreamtrace(Index, nullptr);
  RenderHost().FlushFrame();
}

// Reads only Positions[0]. With Count 1 it is stored as given; with more, its start and alternate
// start are the ends of a rake along which Count streams are spread evenly.
Boolean_t AddStreams(int32_t Count, const StreamtracePosition *Positions, Boolean_t Redraw) {
  if (!Positions || Count < 1) {
    ReportError("Invalid streamtrace specifications");
    return false;
  }
  RenderHost().SetInterrupt(false);
  const StreamtracePosition &p = Positions[0];
  // The stream type picks the list, not the frame mode. The reference stays bound to the frame's
  // vector, so after an append size() - 1 is the index of the new stream.
  const auto &list = streamtrace::ListOfMode(p.Type != Stream_TwoDLine);
  // The whole rake is tested before any stream is added, in 64 bits so that a large Count cannot
  // overflow the sum.
  if (int64_t(list.size()) + Count > MaxStreamtraces) {
    ReportError("Too many streamtraces: a frame holds at most 32767 of each kind");
    return false;
  }
  if (Count == 1) {
    if (!AppendStreamtracePosition(p))
      return false;
    TraceAndDraw(int32_t(list.size()) - 1, Redraw, p);
    return true;
  }
  for (int32_t j = 0; j < Count; ++j) {
    // An interrupt returns false but keeps the streams added so far.
    if (RenderHost().CheckForInterrupt())
      return false;
    // Count is at least 2 here, so the divisor is not zero. With Count 5 the ratios are 0, 0.25,
    // 0.5, 0.75 and 1, which puts a stream on both ends.
    const double r = double(j) / (Count - 1);
    StreamtracePosition q = p;
    q.X = p.X + r * (p.X2 - p.X), q.Y = p.Y + r * (p.Y2 - p.Y), q.Z = p.Z + r * (p.Z2 - p.Z);
    q.X2 = q.X + 0.001 * r * (p.X2 - p.X);
    q.Y2 = q.Y + 0.001 * r * (p.Y2 - p.Y);
    q.Z2 = q.Z + 0.001 * r * (p.Z2 - p.Z);
    if (!AppendStreamtracePosition(q))
      return false;
    TraceAndDraw(int32_t(list.size()) - 1, Redraw, q);
  }
  return true;
}

} // namespace

Boolean_t streamtrace::IsThreeD() {
  return CurFrame && CurFrame->FrameMode == Frame_ThreeD;
}

// Needs a current frame. The result is the live list, so changes made through it change the frame.
std::vector<StreamtracePosition> &streamtrace::ListOfMode(Boolean_t ThreeD) {
  FrameStreams_s &s = GetFrameStreams(CurFrame);
  return ThreeD ? s.ThreeD : s.TwoD;
}

FrameStreams_s &GetFrameStreams(Frame_s *Frame) {
  return Frame->Streams;
}

const FrameStreams_s &GetFrameStreams(const Frame_s *Frame) {
  return Frame->Streams;
}

Boolean_t AppendStreamtracePosition(const StreamtracePosition &Position) {
  if (!CurFrame)
    return false;
  std::vector<StreamtracePosition> &list =
      streamtrace::ListOfMode(Position.Type != Stream_TwoDLine);
  if (list.size() >= size_t(MaxStreamtraces)) {
    ReportError("Too many streamtraces: a frame holds at most 32767 of each kind");
    return false;
  }
  try {
    // At size 0 this reserves 21 places and at size 20 it reserves 41, so the appends between do
    // not reallocate. Both the reserve and the append can throw, hence both sit in the try.
    if (list.size() % StreamListBlock == 0)
      list.reserve(list.size() + StreamListBlock + 1);
    list.push_back(Position);
  } catch (const std::bad_alloc &) {
    ReportError("Out of memory while adding new streamtrace");
    return false;
  }
  return true;
}

// Index counts from 0. Erasing moves the later streams down by one, so a caller deleting several
// must work from the end.
Boolean_t DeleteStreamtrace(int32_t Index, Boolean_t OfThreeDList) {
  std::vector<StreamtracePosition> &list = streamtrace::ListOfMode(OfThreeDList);
  if (Index < 0 || size_t(Index) >= list.size()) {
    ReportError("Attempt to delete Invalid Stream Number");
    return false;
  }
  // Done before the erase, while Index still refers to this stream.
  RenderHost().RemovePickedNumber(PickObject_StreamtracePosition, Index);
  list.erase(list.begin() + Index);
  if (list.empty()) {
    // Swapping with an empty vector gives the memory back, which erase alone does not do.
    std::vector<StreamtracePosition>().swap(list);
    RenderHost().UpdateMouseModeAvailability();
  }
  return true;
}

// The time to cross a tenth of the axis length at the largest vector magnitude: length 10 and
// magnitude 2 give 0.1 * 10 / 2 = 0.5. DeltaTime is left untouched on failure.
Boolean_t RecommendedStreamDeltaTime(double *DeltaTime) {
  if (!CurFrame)
    return false;
  const double m = CalcMaxVectorMagnitude();
  if (m <= 0.0) {
    ReportError("Vector field is zero.  Cannot do this operation");
    return false;
  }
  double length = 0.0;
  if (streamtrace::IsThreeD()) {
    const AxisDetail_s *axes[3] = {GetAxisRecord('X', 0), GetAxisRecord('Y', 0),
                                   GetAxisRecord('Z', 0)};
    // The 3D ranges are compared after axis scaling: a Z range of 2 with scale 8 counts as 16 and
    // outweighs an X range of 10 with scale 1.
    const double scale[3] = {CurFrame->GlobalThreeD.AxisScaleFact.X,
                             CurFrame->GlobalThreeD.AxisScaleFact.Y,
                             CurFrame->GlobalThreeD.AxisScaleFact.Z};
    for (int a = 0; a < 3; ++a)
      if (axes[a])
        length = std::max(length, (axes[a]->RangeMax - axes[a]->RangeMin) * scale[a]);
  } else if (const AxisDetail_s *x = GetAxisRecord('X', 0)) {
    length = x->RangeMax - x->RangeMin;
  }
  *DeltaTime = 0.1 * length / m;
  return true;
}

Boolean_t ResetStreamDeltaTime() {
  double delta = 0.0;
  if (!RecommendedStreamDeltaTime(&delta))
    return false;
  CurFrame->GlobalStream.StreamTiming.DeltaTime = delta;
  return true;
}

// XY holds Count interleaved X, Y pairs. A refused count also clears and deactivates the previous
// line; success replaces the points but does not touch IsActive.
Boolean_t SetStreamTermLine(int32_t Count, const double *XY) {
  if (!CurFrame)
    return false;
  FrameStreams_s &s = GetFrameStreams(CurFrame);
  const char *refusal = Count <= 1 || !XY ? "Too few points for a streamtrace termination line"
                        : Count > GlobalStyle.Limits.MaxPtsInALine
                            ? "Too many points for a streamtrace termination line"
                            : nullptr;
  if (refusal) {
    ReportError(refusal);
    CurFrame->GlobalStream.TermLine.IsActive = false;
    s.TermLine.clear();
    return false;
  }
  // Built aside and swapped in at the end, so that running out of memory leaves the old line
  // whole.
  std::vector<XY_s> points;
  try {
    for (int32_t n = 0; n < Count; ++n)
      points.push_back({XY[2 * n], XY[2 * n + 1]});
  } catch (const std::bad_alloc &) {
    return false;
  }
  s.TermLine.swap(points);
  return true;
}

// FALSE only when every enabled active zone is FE-volume. With 3 such zones, 1 volume zone gives a
// warning and TRUE, 3 give FALSE. Cases with no 2D streams to show pass silently.
Boolean_t CheckStreamZonesFor2D() {
  if (!CurFrame || CurFrame->FrameMode != Frame_TwoD || !CurFrame->GlobalStream.Show ||
      GetFrameStreams(CurFrame).TwoD.empty() || !CurFrame->DataSet)
    return true;
  int32_t volume = 0, all = 0;
  for (int32_t z = GetNextMember(CurFrame->ActiveFieldZones, BAD_SET_VALUE); z != BAD_SET_VALUE;
       z = GetNextMember(CurFrame->ActiveFieldZones, z)) {
    if (!IsZoneEnabled(CurFrame->DataSet, z))
      continue;
    ++all;
    const ZoneType_e type = GetZoneType(CurFrame->DataSet, z);
    volume += type == ZoneType_FETetra || type == ZoneType_FEBrick;
  }
  // Without the test of all, a frame with no enabled active zone would match as 0 == 0 and be
  // refused.
  if (all > 0 && volume == all) {
    ReportWarning("Cannot draw streamtraces.  All zones are FE-Volume and the frame mode is 2D.");
    return false;
  }
  if (volume > 0)
    ReportWarning("Some active zones are FE-Volume and will be ignored when plotting "
                  "streamtraces in 2D.");
  return true;
}

StreamtracePosition DefaultStreamtracePosition() {
  const FrameSetupStyle_s &setup = GlobalStyle.FrameSetup;
  const StreamTraceDefault_s &d =
      streamtrace::IsThreeD() ? setup.Default3DStreamTrace : setup.Default2DStreamTrace;
  // The initialiser is positional, so its order must follow the members of StreamtracePosition.
  return {d.StreamType, d.Direction,     d.StartPos.X,    d.StartPos.Y,
          d.StartPos.Z, d.AltStartPos.X, d.AltStartPos.Y, d.AltStartPos.Z};
}

// Finds the second point that orients a rod or ribbon: a field point 0.01 paper units from the
// start along paper Y, tried on one side and then on the other.
Boolean_t FindRodRibbonOrientation(StreamtracePosition *Position) {
  if (!CurFrame || !CurFrame->DataSet || !streamtrace::IsThreeD())
    return false;
  double ex, ey, px, py, qx, qy;
  streamtrace::StreamToEye(Position->X, Position->Y, Position->Z, &ex, &ey);
  FieldView().PlotToPaper(CurFrame, ex, ey, &px, &py);
  // A probe one eye unit further in Y; qy - py is then the paper length of one eye unit. If it is
  // 0.5, an offset of -0.01 becomes -0.02 in eye Y.
  FieldView().PlotToPaper(CurFrame, ex, ey + 1.0, &qx, &qy);
  const int16_t axes[3] = {CurFrame->ThreeDAxis.XVar, CurFrame->ThreeDAxis.YVar,
                           CurFrame->ThreeDAxis.ZVar};
  const int32_t vars = std::max<int32_t>(CurFrame->DataSet->NumVars, 3);
  std::vector<double> values(size_t(vars), 0.0);
  for (double offset : {-0.01, 0.01}) {
    // Guards the division below and the indexing by axis variable. None of it depends on the
    // offset, so the loop ends and the error is reported.
    if (qy == py || axes[0] < 0 || axes[0] >= vars || axes[1] < 0 || axes[1] >= vars ||
        axes[2] < 0 || axes[2] >= vars)
      break;
    // Set on each pass, because the same buffer takes the search position and returns the variable
    // values.
    values[0] = ex, values[1] = ey + offset / (qy - py);
    int32_t i = 0, j = 0, k = 0, plane = 0;
    int16_t zone = -1;
    if (!LocatePointInField(&i, &j, &k, &plane, &zone, false, values.data(),
                            CurFrame->ActiveFieldZones, false, false, false, false))
      continue;
    // Read back through the axis variables, so the second point is in data coordinates although
    // the search ran in eye coordinates.
    Position->X2 = values[size_t(axes[0])];
    Position->Y2 = values[size_t(axes[1])];
    Position->Z2 = values[size_t(axes[2])];
    return true;
  }
  ReportError("Unable to determine rod or ribbon orientation.");
  return false;
}

// Adds one stream per point, through Add when it is set. Z may be null and then counts as 0. The
// first failure ends the loop, and streams added before it stay.
Boolean_t PlaceStreamtracesCallback(int32_t Count, const double *X, const double *Y,
                                    const double *Z, const StreamAdder_t &Add) {
  if (!CurFrame || Count < 1 || !X || !Y)
    return false;
  StreamtracePosition p = DefaultStreamtracePosition();
  // Keeps the stream in the 2D list whatever type the defaults carry.
  if (!streamtrace::IsThreeD())
    p.Type = Stream_TwoDLine;
  const Boolean_t rodOrRibbon = p.Type == Stream_VolumeRibbon || p.Type == Stream_VolumeRod;
  if (streamtrace::IsThreeD() && (p.Type == Stream_SurfaceLine || p.Type == Stream_SurfaceRibbon) &&
      AnyActiveZoneIsVolume(true))
    ReportWarning("Surface streamtraces are being placed onto one or more \"volume\" zones.  "
                  "Either change the IJK Mode of the zones (from the Plot Attributes dialog) or "
                  "go to \"Field/Streamtrace Placement\" and set the streamtrace format to be "
                  "one of the volume formats.");
  const int32_t last = Count - 1;
  // Rods and ribbons placed along a line are oriented by the direction from its first to its last
  // point: 5 points spanning 10 in X shift X2 by 0.1 / 5 * 10 = 0.2.
  const double f = Count > 1 ? 0.1 / Count : 0.0;
  for (int32_t n = 0; n < Count; ++n) {
    p.X = X[n], p.Y = Y[n], p.Z = Z ? Z[n] : 0.0;
    p.X2 = p.X, p.Y2 = p.Y, p.Z2 = p.Z;
    // A single point gives no line direction, so the orientation is searched for in the field.
    if (rodOrRibbon && Count == 1 && !FindRodRibbonOrientation(&p))
      return false;
    if (rodOrRibbon && Count > 1) {
      p.X2 += f * (X[last] - X[0]);
      p.Y2 += f * (Y[last] - Y[0]);
      p.Z2 += Z ? f * (Z[last] - Z[0]) : 0.0;
    }
    // Each stream goes in with a count of 1; a larger count would make AddStreams take the second
    // point as the end of a rake.
    if (!(Add ? Add(p) : StreamtraceOperation(StreamOp_Add, 1, &p, 0, 0, true)))
      return false;
  }
  return true;
}

// First and Last serve only the range deletion and count from 1, both included. An unknown
// operation returns false.
Boolean_t StreamtraceOperation(int32_t Op, int32_t Count, const StreamtracePosition *Positions,
                               int32_t First, int32_t Last, Boolean_t Redraw) {
  if (!CurFrame)
    return false;
  switch (Op) {
  case StreamOp_Add:
    return AddStreams(Count, Positions, Redraw);
  case StreamOp_DeleteAll: {
    const Boolean_t threeD = streamtrace::IsThreeD();
    // Runs from the end so that the remaining indices stay valid; only the list of the current
    // frame mode is emptied.
    for (int32_t n = int32_t(streamtrace::ListOfMode(threeD).size()) - 1; n >= 0; --n)
      DeleteStreamtrace(n, threeD);
    return true;
  }
  case StreamOp_DeleteRange: {
    Boolean_t ok = true;
    // First 2 and Last 4 delete the indices 3, 2 and 1. A Last beyond the list fails at once with
    // nothing deleted, and an empty range succeeds.
    for (int32_t n = Last; n >= First && ok; --n)
      ok = DeleteStreamtrace(n - 1, streamtrace::IsThreeD());
    return ok;
  }
  case StreamOp_SetTerminationLine: {
    std::vector<double> xy;
    for (int32_t n = 0; Positions && n < Count; ++n)
      xy.insert(xy.end(), {Positions[n].X, Positions[n].Y});
    // Null Positions are passed on as null, so that SetStreamTermLine refuses them and drops the
    // old line.
    return SetStreamTermLine(Count, Positions ? xy.data() : nullptr);
  }
  case StreamOp_ResetDeltaTime:
    return ResetStreamDeltaTime();
  default:
    return false;
  }
}
