// Polyline extraction (see PolylineExtract.h). Samples are evenly spaced
// along the polyline's length; segments of zero length are stepped over,
// so no sample divides by a zero length or reads before the first point.
// The file is written beside its target and renamed over it at the end, so
// a failed extraction leaves an old file as it was.
#include "engine/dataops/PolylineExtract.h"
#include "engine/base/ServiceCensus.h"

#include "engine/base/ErrorReport.h"
#include "engine/base/Files.h"
#include "engine/base/HeapString.h"
#include "engine/base/PercentDone.h"
#include "engine/data/BinaryIO.h"
#include "engine/data/DataSet.h"
#include "engine/data/FiniteData.h"
#include "engine/data/FrameAccess.h"
#include "engine/data/PointLocate.h"
#include "engine/data/ZoneVarEdit.h"
#include "engine/dataops/DataOpsServices.h"
#include "engine/frame/Annotations.h"
#include "engine/frame/PaperView.h"
#include "engine/frame/Redraw.h"
#include "engine/frame/Transform.h"
#include "engine/frame/ZoneDelete.h"
#include "engine/framecore/FrameCore.h"
#include "engine/framedraw/GeomDrawing.h"
#include "engine/render/PlotDrawing.h"
#include "platform/os/NumberText.h"
#include "platform/os/ReplacementFile.h"

#include <cmath>
#include <cstdio>
#include <new>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Samples the data along a polyline, or at its own vertices, and sends each located sample to a
// new zone or a text file. The main path measures cumulative lengths, opens a SampleSink, then
// positions, locates and stores one sample after another; FinishSink must close every sink that
// was opened, since it either keeps the result or undoes it. Samples that are not located are
// dropped, so fewer points may be stored than were asked for. Extraction from a picked geometry
// only builds the point list and then joins the same path.
constexpr int32_t PolylineInterruptInterval = 50;
constexpr double ProbeMarkerSize = 2.0;

// Set only once an extraction to a file has fully succeeded, so a failed or cancelled one leaves
// the earlier name in place.
std::string LastFileName;

// The cumulative length at each point: 3D distances through a volume,
// else in x and y.
std::vector<double> CumulativeLengths(const PolylinePoint_s *Points, int32_t NumPoints,
                                      Boolean_t In3D) {
  // The first entry is 0 and the entries never decrease, which the forward search in
  // SamplePosition depends on. Points (0,0), (3,4), (3,4), (3,10) give 0, 5, 5, 11: a repeated
  // point repeats its length.
  std::vector<double> l(size_t(NumPoints), 0.0);
  for (int32_t i = 1; i < NumPoints; ++i) {
    const double dx = Points[i].X - Points[i - 1].X, dy = Points[i].Y - Points[i - 1].Y;
    // Away from a volume, height adds nothing, so a segment that changes only in Z has zero
    // length.
    const double dz = In3D ? Points[i].Z - Points[i - 1].Z : 0.0;
    l[size_t(i)] = l[size_t(i - 1)] + std::sqrt(dx * dx + dy * dy + dz * dz);
  }
  return l;
}

// Where the samples go: a new zone or the text file.
struct SampleSink {
  Boolean_t ToFile = false;
  Boolean_t IncludeDistance = false;
  os::ReplacementFile File;
  // Once set it stays set: later writes are skipped and FinishSink refuses to commit the file.
  Boolean_t WriteFailed = false;
  // The first value met that a data file cannot hold, and where.
  std::optional<double> NonFinite;
  std::string NonFiniteWhere;
  // Filled in by OpenSink when a zone is made; it stays -1 when the samples go to a file.
  int32_t Zone = -1;
  // Both the number of samples kept and, in zone mode, the index the next one is written to.
  int32_t Stored = 0;

  Boolean_t WriteHeader(const DataSet_s *DataSet) {
    FILE *f = File.Stream();
    // Each write is attempted only while ok holds, so the first failure ends the header and is
    // what the caller sees.
    Boolean_t ok = std::fputs("VARIABLES =", f) >= 0;
    for (int32_t v = GetNextMember(DataSet->EnabledVars, BAD_SET_VALUE); ok && v != BAD_SET_VALUE;
         v = GetNextMember(DataSet->EnabledVars, v)) {
      UniqueHeapString name(GetVarName(DataSet, v));
      ok = std::fputc(' ', f) != EOF && WriteDataString(f, name.get(), false);
    }
    if (ok && IncludeDistance)
      ok = std::fputs(" \"Distance\"\n", f) >= 0;
    return ok && std::fputs("ZONE\n", f) >= 0;
  }

  void Store(DataSet_s *DataSet, const std::vector<double> &Values, double Distance) {
    if (!ToFile) {
      // Writing at Stored rather than at the sample number packs the located samples together,
      // with no gaps where others were dropped.
      for (int32_t v = GetNextMember(DataSet->EnabledVars, BAD_SET_VALUE); v != BAD_SET_VALUE;
           v = GetNextMember(DataSet->EnabledVars, v))
        SetFieldDataValue(GetFieldDataPtr(DataSet, Zone, v), Stored, Values[size_t(v)]);
      ++Stored;
      return;
    }
    // A value that is not finite is not written: the file is refused.
    for (int32_t v = GetNextMember(DataSet->EnabledVars, BAD_SET_VALUE);
         !NonFinite && v != BAD_SET_VALUE; v = GetNextMember(DataSet->EnabledVars, v))
      if (!std::isfinite(Values[size_t(v)])) {
        // The name may be null, in which case the brackets stay empty. Numbers in the message are
        // 1-based: variable 0 of the first sample reads as variable 1 of extracted point 1.
        UniqueHeapString name(GetVarName(DataSet, v));
        NonFinite = Values[size_t(v)];
        NonFiniteWhere = "variable " + std::to_string(v + 1) + " (" + (name ? name.get() : "") +
                         ") of extracted point " + std::to_string(Stored + 1);
      }
    // NonFinite is never cleared, so this sample and all later ones go unwritten, and the first
    // bad value is the one FinishSink reports.
    if (NonFinite)
      return;
    // Each value in the digits that read back as it (twelve would move a
    // northing of 4500000 by up to 0.000005).
    FILE *f = File.Stream();
    // The width of 20 is a minimum, so a longer number is never cut, and the space after each
    // variable still separates it from the next column.
    auto write = [&](double Value, const char *Format) {
      WriteFailed = WriteFailed ||
                    std::fprintf(f, Format, os::RoundTripText(Value, os::NumberCase::Upper).c_str()) < 0;
    };
    for (int32_t v = GetNextMember(DataSet->EnabledVars, BAD_SET_VALUE); v != BAD_SET_VALUE;
         v = GetNextMember(DataSet->EnabledVars, v))
      write(Values[size_t(v)], "%20s ");
    if (IncludeDistance)
      write(Distance, "%20s");
    WriteFailed = WriteFailed || std::fputc('\n', f) == EOF;
    ++Stored;
  }
};

// FALSE after a message; a file the user chose not to overwrite has the
// message that nothing was extracted.
Boolean_t OpenSink(SampleSink &Sink, const char *FileName, Boolean_t LinePointsOnly, int32_t N) {
  DataSet_s *dataSet = CurrentFrameDataSet();
  if (Sink.ToFile) {
    Boolean_t declined = false;
    if (!OpenReplacementChecked(FileName, false, &Sink.File, &declined)) {
      if (declined)
        ReportError("No points were extracted.  No file was created");
      return false;
    }
    if (Sink.WriteHeader(dataSet))
      return true;
    ReportError("File I/O Error.  Check disk space or file permissions.");
    // The partly written header is discarded here because the caller does not reach FinishSink
    // when opening fails.
    Sink.File.Abandon();
    return false;
  }
  ZoneSpec_t spec;
  spec.Name = const_cast<char *>(LinePointsOnly ? "Extracted Points" : "Extracted Polyline");
  // The zone is made for the full number of samples; FinishSink cuts it down if some were not
  // located.
  spec.IMax = N;
  spec.JMax = 1;
  spec.KMax = 1;
  // The count before the add is taken as the new zone's index, so it has to be read before AddZone
  // changes it.
  const int32_t zone = dataSet->NumZones;
  if (!AddZone(&spec, nullptr))
    return false;
  Sink.Zone = zone;
  return true;
}

// The position of sample K of N: a polyline point, or the point at its
// share of the length. *Segment carries the segment reached from sample to
// sample.
PolylinePoint_s SamplePosition(const PolylinePoint_s *Points, int32_t NumPoints,
                               const std::vector<double> &L, Boolean_t LinePointsOnly, int32_t K,
                               int32_t N, Boolean_t In3D, int32_t *Segment) {
  const int32_t last = NumPoints - 1;
  // In this mode K is itself the index of a polyline point, and the caller passes N equal to
  // NumPoints.
  if (LinePointsOnly)
    return Points[K];
  // A polyline of zero total length gives its first point for every sample. K == 0 also covers N
  // == 1, so the division by N - 1 below never meets zero.
  if (K == 0 || L[size_t(last)] <= 0.0)
    return Points[0];
  // Returned directly so that the last sample is exactly the end point, free of rounding in the
  // share of the length.
  if (K == N - 1)
    return Points[last];
  // With lengths 0, 5, 5, 11 and N = 3, sample 1 lies at 5.5. The search passes segments 1 and 2,
  // whose ends are at 5, and stops at segment 3, where t = 0.5 / 6, about 0.083.
  const double f = double(K) / double(N - 1) * L[size_t(last)];
  // The search only moves forward, which is enough because f grows with K. Samples must therefore
  // be requested in rising order with the same Segment variable.
  int32_t d = *Segment < 1 ? 1 : *Segment;
  while (d < last && (L[size_t(d)] < f || L[size_t(d)] <= L[size_t(d - 1)]))
    ++d;
  *Segment = d;
  const double span = L[size_t(d)] - L[size_t(d - 1)];
  const double t = span > 0.0 ? (f - L[size_t(d - 1)]) / span : 0.0;
  const PolylinePoint_s &a = Points[d - 1], &b = Points[d];
  // Outside a volume Z is not interpolated but taken from the start of the segment, in keeping
  // with lengths measured in x and y alone.
  return {a.X + t * (b.X - a.X), a.Y + t * (b.Y - a.Y), In3D ? a.Z + t * (b.Z - a.Z) : a.Z};
}

double SampleDistance(const std::vector<double> &L, Boolean_t LinePointsOnly, int32_t K,
                      int32_t N) {
  if (LinePointsOnly)
    return L[size_t(K)];
  // The same share of the length that SamplePosition uses: a total of 11 with N = 3 gives 0, 5.5
  // and 11. A single sample is at distance 0, which also avoids dividing by zero.
  return N > 1 ? double(K) / double(N - 1) * L.back() : 0.0;
}

// Step 7: the file is committed, or the zone trimmed to what was stored.
Boolean_t FinishSink(SampleSink &Sink, Boolean_t Ok, int32_t N) {
  DataSet_s *dataSet = CurrentFrameDataSet();
  if (Sink.ToFile) {
    // Tested before the empty case: a bad value in the very first sample leaves Stored at 0, and
    // the message should name that value rather than say nothing was extracted.
    if (Ok && Sink.NonFinite) {
      ReportNonFiniteValue(*Sink.NonFinite, Sink.NonFiniteWhere);
      Ok = false;
    }
    if (Ok && Sink.Stored == 0) {
      ReportError("No points were extracted.  No file was created");
      Ok = false;
    }
    // Commit is tried only when every write succeeded. It comes last because it replaces the old
    // file, after which there is nothing left to refuse.
    if (Ok && (Sink.WriteFailed || !Sink.File.Commit())) {
      ReportError("File I/O Error.  Check disk space or file permissions.");
      Ok = false;
    }
    if (!Ok)
      Sink.File.Abandon();
    return Ok;
  }
  if (Ok && Sink.Stored == 0) {
    ReportError("No points were extracted.  No new zone is created");
    Ok = false;
  }
  // A cancelled or empty extraction removes its zone entirely, even if some samples were stored.
  // Otherwise the spare points are cut: 100 asked for and 80 located leaves a zone of 80 x 1 x 1.
  if (!Ok)
    DeleteZone(Sink.Zone, false);
  else if (Sink.Stored < N)
    Ok = ReallocZone(dataSet, Sink.Zone, Sink.Stored, 1, 1);
  InvalidateDataSetFrames(dataSet);
  return Ok;
}

} // namespace

Boolean_t CheckPolylineExtractArgs(int32_t NumPoints, Boolean_t ExtractLinePointsOnly,
                                   Boolean_t IncludeDistanceVar, int32_t NumPts,
                                   Boolean_t ExtractToFile) {
  if (!VerifyCurFrameHasDataSet("Extract data from polyline"))
    return false;
  const FrameMode_e mode = Frames().GetFrameMode(CurrentFrame());
  if (mode != Frame_TwoD && mode != Frame_ThreeD) {
    ReportError("The frame mode must be 2D or 3D to extract a polyline or discrete points");
    return false;
  }
  if (IncludeDistanceVar && !ExtractToFile) {
    ReportError("Cannot create zone by extraction and include the distance variable");
    return false;
  }
  // One point is enough when the points themselves are extracted, and NumPts is then ignored.
  // Spacing samples along a length takes at least two points and one sample.
  if (NumPoints >= 1 && (ExtractLinePointsOnly || (NumPoints >= 2 && NumPts >= 1)))
    return true;
  ReportError("Invalid polyline or number of points to extract is less than 1");
  return false;
}

Boolean_t ExtractPointsAlongPolyline(const PolylinePoint_s *Points, int32_t NumPoints,
                                     Boolean_t ExtractThroughVolume,
                                     Boolean_t ExtractLinePointsOnly, Boolean_t IncludeDistanceVar,
                                     int32_t NumPts, Boolean_t ExtractToFile,
                                     const char *FileName) {
  if (!CheckPolylineExtractArgs(NumPoints, ExtractLinePointsOnly, IncludeDistanceVar, NumPts,
                                ExtractToFile))
    return false;
  const int32_t n = ExtractLinePointsOnly ? NumPoints : NumPts;
  const Boolean_t is3D = Frames().GetFrameMode(CurrentFrame()) == Frame_ThreeD;
  // A 2D frame ignores the request for a volume. Lengths, positions and the point search all use
  // this one flag, so they agree on whether Z counts.
  const Boolean_t throughVolume = ExtractThroughVolume && is3D;
  DataSet_s *dataSet = CurrentFrameDataSet();
  std::vector<double> lengths, values;
  try {
    lengths = CumulativeLengths(Points, NumPoints, throughVolume);
  } catch (const std::bad_alloc &) {
    ReportError("Cannot allocate temporary memory");
    return false;
  }
  try {
    values.assign(size_t(dataSet->NumVars) + 1, 0.0);
  } catch (const std::bad_alloc &) {
    return false;
  }
  SampleSink sink;
  sink.ToFile = ExtractToFile;
  sink.IncludeDistance = IncludeDistanceVar;
  if (!OpenSink(sink, FileName, ExtractLinePointsOnly, n))
    return false;
  DataOpsHost().ShowWorkingStatus("extracting data along polyline or discrete points", true);
  Boolean_t cancelled = false;
  LaunchPercentDone(&cancelled, PercentDoneOwner_ExtractDataPoints, "Extracting Data", true);
  const int32_t step = n / 20 > 0 ? n / 20 : 1;
  int32_t i = 0, j = 0, k = 0, plane = 0, segment = 1;
  int16_t zone = -1;
  Boolean_t lastFound = false;
  for (int32_t s = 0; s < n && !cancelled; ++s) {
    const PolylinePoint_s p = SamplePosition(Points, NumPoints, lengths, ExtractLinePointsOnly, s,
                                             n, throughVolume, &segment);
    // The position goes in through the leading slots. The search then leaves the interpolated
    // variables in the same array, which Store reads, so the slots must be refilled for each
    // sample.
    values[0] = p.X;
    if (values.size() > 1)
      values[1] = p.Y;
    // Depends on the frame and not on throughVolume: a 3D frame is given a height even when the
    // search is not through a volume.
    if (is3D && values.size() > 2)
      values[2] = p.Z;
    lastFound = LocatePointInField(&i, &j, &k, &plane, &zone, lastFound, values.data(), nullptr,
                                   throughVolume, false, false, false);
    if (lastFound) {
      sink.Store(dataSet, values, SampleDistance(lengths, ExtractLinePointsOnly, s, n));
      DrawProbeMarker(true, ProbeMarkerSize, true, p.X, p.Y, p.Z);
    }
    // Runs at samples 0, 50, 100 and so on; the flush brings the markers drawn since the last one
    // to the screen.
    if (s % PolylineInterruptInterval == 0) {
      if (DataOpsHost().CheckForInterrupt("Extraction Interrupted"))
        cancelled = true;
      FlushRegionToScreen(false, false);
    }
    if (s % step == 0)
      CheckPercentDone(int32_t(double(s) / n * 100));
  }
  FlushRegionToScreen(false, false);
  DropPercentDone();
  // Also called after a cancel, with Ok false, so that the file is abandoned or the new zone
  // deleted.
  const Boolean_t ok = FinishSink(sink, !cancelled, n);
  DataOpsHost().ShowWorkingStatus(nullptr, false);
  if (!ok)
    return false;
  if (ExtractToFile) {
    LastFileName = FileName;
    return true;
  }
  DataOpsHost().BroadcastStateChange(StateChange_ZonesCreated, 0);
  // A frame may have no active set yet, so one is allocated before the new zone is added to it.
  if (Frame_s *frame = CurFrame) {
    if (!frame->ActiveFieldZones)
      frame->ActiveFieldZones = AllocSet(false);
    AddToSet(frame->ActiveFieldZones, sink.Zone, false);
  }
  return true;
}

namespace {

// The pick kind of a geometry.
constexpr int32_t PickedGeometry = 4;

// Leaves both outputs untouched, which is why the caller initialises them before it asks.
int32_t NoPickedObjects(int32_t *, const void **) {
  return 0;
}

PickListReader &PickReader() {
  // A function-local static is built on first use, so a reader can be installed during start-up
  // whatever the order in which other statics are initialised.
  static PickListReader reader = NoPickedObjects;
  return reader;
}

// Step 3: the anchor plus each offset; a 2D geometry placed in another
// coordinate system is converted to grid coordinates.
std::vector<PolylinePoint_s> GeometryPoints(const GeomRecord_s &Geom, Boolean_t Is3D) {
  const GeomData_s &data = Geom.GeomData;
  const int32_t n = GetGeomTotalPoints(&data, false);
  std::vector<PolylinePoint_s> points;
  for (int32_t i = 0; i < n; ++i) {
    PolylinePoint_s p{Geom.XYZPos.X + GetFieldDataValue(data.XGeomData, i),
                      Geom.XYZPos.Y + GetFieldDataValue(data.YGeomData, i), 0.0};
    if (Is3D) {
      p.Z = Geom.XYZPos.Z + (data.ZGeomData ? GetFieldDataValue(data.ZGeomData, i) : 0.0);
    } else if (Geom.PositionCoordSys != CoordSys_Grid) {
      // The conversion is applied to the sum, so anchor and offsets are both taken to be in the
      // geometry's own system. An anchor at 10 with an offset of 2 converts 12.
      const auto system = CoordSys_e(Geom.PositionCoordSys);
      p.X = TransformXCoord(system, CoordSys_Grid, p.X);
      p.Y = TransformYCoord(system, CoordSys_Grid, p.Y);
    }
    points.push_back(p);
  }
  return points;
}

} // namespace

PickListReader InstallPickListReader(PickListReader Reader) {
  // A null reader restores the empty one, so the stored function always has a target; calling an
  // empty std::function would throw.
  if (!Reader)
    Reader = NoPickedObjects;
  return std::exchange(PickReader(), std::move(Reader));
}

// The pick list of the interaction layer, for the census of the start.
ZYN_SERVICE_HOOK(PickListReader, SameStandIn(PickReader(), PickListReader(NoPickedObjects)))

Boolean_t ExtractPointsFromGeometry(Boolean_t ExtractLinePointsOnly, Boolean_t IncludeDistanceVar,
                                    int32_t NumPts, Boolean_t ExtractToFile, const char *FileName) {
  int32_t kind = 0;
  const void *object = nullptr;
  if (PickReader()(&kind, &object) != 1 || kind != PickedGeometry || !object) {
    ReportError("Must have a single geometry selected to use this option\n");
    return false;
  }
  const auto &geom = *static_cast<const GeomRecord_s *>(object);
  const Boolean_t is3D = geom.GeomType == GeomForm_LineSegs3D;
  // More than one segment group is refused because the points are handed on as a single run, which
  // would join the end of one group to the start of the next.
  if ((geom.GeomType != GeomForm_LineSegs && !is3D) || geom.GeomData.NumGeoSegments > 1) {
    ReportError("Can only extract from a simple line segment geometry type.");
    return false;
  }
  if (is3D && Frames().GetFrameMode(CurrentFrame()) != Frame_ThreeD) {
    ReportError("Frame mode must be 3D to extract from a 3D line segment geometry");
    return false;
  }
  std::vector<PolylinePoint_s> points;
  try {
    points = GeometryPoints(geom, is3D);
  } catch (const std::bad_alloc &) {
    ReportError("Cannot allocate temporary memory");
    return false;
  }
  // A geometry without points arrives with a count of 0 and is turned down by the argument check
  // before the pointer is read.
  return ExtractPointsAlongPolyline(points.data(), int32_t(points.size()), is3D,
                                    ExtractLinePointsOnly, IncludeDistanceVar, NumPts,
                                    ExtractToFile, FileName);
}

const std::string &LastExtractFileName() {
  return LastFileName;
}
