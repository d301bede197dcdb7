// Animations of the current frame (see Animation.h).
#include "engine/gui/Animation.h"
#include "engine/base/ServiceCensus.h"

#include "engine/action/ActionServices.h"
#include "engine/base/ErrorReport.h"
#include "engine/base/Files.h"
#include "engine/data/DataSet.h"
#include "engine/data/IndexRange.h"
#include "engine/data/PlotClip.h"
#include "engine/data/ZoneVarEdit.h"
#include "engine/frame/PaperView.h"
#include "engine/frame/Redraw.h"
#include "engine/framecore/FrameCore.h"
#include "engine/graphics/FileDriver.h"
#include "engine/gui/Interrupts.h"
#include "engine/gui/PrintJob.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/render/Streamtraces.h"
#include "engine/style/SetValue.h"
#include "platform/os/Os.h"
#include "platform/os/ReplacementFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int32_t CurrentFrameRegion = 0;
constexpr int32_t PaletteColor = 2;

// ---- Checks ------------------------------------------------------------------------

// The requirement checks of one animation, in order: the first failing one
// reports its message.
struct Requirement {
  bool Holds;
  const char *Message;
};

// The whole list is evaluated before the first check is looked at, so no condition may rely on an
// earlier one in the same list. That is why the callers test for the data set in front of it, with
// a short-circuiting operator.
Boolean_t Require(std::initializer_list<Requirement> Checks) {
  for (const Requirement &c : Checks)
    if (!c.Holds) {
      ReportError(c.Message);
      return false;
    }
  return true;
}

Boolean_t FrameModeIs2DOr3D() {
  return CurFrame->FrameMode == Frame_TwoD || CurFrame->FrameMode == Frame_ThreeD;
}

// TRUE while N lies between A and B, inclusive, in either order.
Boolean_t Between(int32_t N, int32_t A, int32_t B) {
  return N >= std::min(A, B) && N <= std::max(A, B);
}

// ---- The run of one animation ---------------------------------------------------------

// The movie of one animation, when one is asked for: its images go to a
// file beside the old movie, put in place once the steps are done with
// every image written and thrown away when one failed (the old movie then
// stays). Leaving it any other way (a check that fails after it was
// prepared) throws it away too.
class MovieRecording {
public:
  // TRUE without a movie, or with its file open.
  Boolean_t Prepare(const Movie_s &Movie) {
    // Wanted decides the rest of the recording: without a movie, Append and Finish do nothing and
    // answer TRUE, so the animations need no separate path for it.
    Wanted = Movie.Create;
    return !Wanted || PrepareMovieFile(Movie.FileName, &File);
  }
  // One more image after a step was drawn; FALSE after a report.
  Boolean_t Append() {
    if (!Wanted)
      return true;
    if (!AppendMovieFrame(&File)) {
      Failed = true;
      return false;
    }
    ++Images;
    return true;
  }
  // The animation's result: FALSE when the movie could not be written, or
  // when no step gave it an image (the old movie stays; a stop asked for
  // by the user says nothing more).
  Boolean_t Finish() {
    if (!Wanted)
      return true;
    // A stop by the user does not discard what was recorded: stopped at the fourth step, the movie
    // is committed with three images. One failed image discards them all, since Failed is looked
    // at before the count matters.
    if (Failed || Images == 0) {
      File.Abandon();
      if (Failed)
        return false;
      if (InterruptFlag)
        return true;
      ReportError("No movie file was written: the animation has no steps to record.");
      return false;
    }
    if (!File.Commit()) {
      ReportFileWriteError();
      return false;
    }
    return true;
  }

private:
  os::ReplacementFile File;
  Boolean_t Wanted = false;
  Boolean_t Failed = false;
  int32_t Images = 0;
};

// Buffered drawing for the duration of the animation, one step at a time.
class AnimationRun {
public:
  // A stop left over from earlier is cleared, otherwise the first Step would end the animation at
  // once. The run keeps a reference to the recording, which must outlive it; the animations
  // declare the recording first.
  explicit AnimationRun(MovieRecording &Movie) : Movie(Movie) {
    GetWorkAreaServices().DrawToScreen(false);
    InterruptFlag = false;
  }
  // Runs on each way out of the animation's scope, so buffered drawing is ended after a break too.
  // A stop asked for by the user stays set for the caller to see.
  ~AnimationRun() {
    const WorkAreaServices_s &s = GetWorkAreaServices();
    s.ShowBackBuffer(nullptr);
    s.EndBufferedDrawing();
    // A movie that could not take its image stopped the loop through the
    // interrupt; left set, it would end the next macro before its first
    // command, which would then report success.
    if (MovieStopped)
      InterruptFlag = false;
  }
  // A copy would end the buffered drawing a second time from its own destructor.
  AnimationRun(const AnimationRun &) = delete;
  AnimationRun &operator=(const AnimationRun &) = delete;

  // Draws the step; FALSE once the animation is to end.
  Boolean_t Step() {
    // The picture has to be drawn and shown before the movie takes its image. The interrupt is
    // checked in between, so a step at which the user stops is seen on the screen but not
    // recorded.
    RedrawFrame(true, false, false, false);
    GetWorkAreaServices().ShowBackBuffer(nullptr);
    CheckForInterrupt(nullptr);
    if (!InterruptFlag && !Movie.Append())
      InterruptFlag = MovieStopped = true;
    return !InterruptFlag;
  }
  // After the last step: the movie put in place; the animation's result.
  Boolean_t Finish() { return Movie.Finish(); }

private:
  MovieRecording &Movie;
  Boolean_t MovieStopped = false;
};

// ---- Settings a step changes ------------------------------------------------------------

Boolean_t AssignActiveSet(int32_t Option, int32_t Member) {
  // The set holds just Member and stays owned by this function, which frees it whether or not
  // SetValue accepted it. When the member cannot be added, SetValue is not called.
  Set_pa set = AllocSet(true);
  if (!set)
    return false;
  const Boolean_t ok = AddToSet(set, Member, true) &&
                       SetValue(0, 0.0, reinterpret_cast<ArbParam_t>(set), AssignOp_Equals, Option,
                                -1, -1, -1, -1, -1, false) == SetValue_Ok;
  DeallocSet(&set);
  return ok;
}

// The style belongs to the frame. Null means that the zone number is outside the list or that its
// slot is empty, so callers test the result before they write to it.
FieldAttributes_s *ZoneStyle(int32_t Zone) {
  std::vector<std::unique_ptr<FieldAttributes_s>> &styles = CurFrame->FieldAttributes;
  if (Zone < 0 || static_cast<size_t>(Zone) >= styles.size() || !styles[Zone])
    return nullptr;
  return styles[Zone].get();
}

IndexRange_t *PlaneRange(IJKMode_s &Mode, char Plane) {
  return Plane == 'I' ? &Mode.IRange : Plane == 'J' ? &Mode.JRange : &Mode.KRange;
}

int32_t ZoneDimension(int32_t Zone, char Plane) {
  const ZoneSpec_t &z = CurFrame->DataSet->Zones[static_cast<size_t>(Zone)];
  return Plane == 'I' ? z.IMax : Plane == 'J' ? z.JMax : z.KMax;
}

template <typename F>
void ForEachMember(const Set_s *Set, F Do) {
  // The search starts at -1, before the first member, and ends on a negative answer. The next
  // member is looked up after Do returns, so Do must not free the set.
  for (int32_t m = GetNextMember(Set, -1); m >= 0; m = GetNextMember(Set, m))
    Do(m);
}

StreamDeltaTimeProc &DeltaTimeProc() {
  // A static inside the function is built on the first call, so the procedure is there even when
  // this is called while other files' globals are still being set up.
  static StreamDeltaTimeProc Proc = RecommendedStreamDeltaTime;
  return Proc;
}

// A negative number marks a variable that is not assigned. W counts in 3D only; other frame modes
// use the 2D vector's U and V.
Boolean_t VectorVariablesDefined() {
  if (CurFrame->FrameMode == Frame_ThreeD) {
    const GlobalVector_s &v = CurFrame->GlobalThreeDVector;
    return v.UVar >= 0 && v.VVar >= 0 && v.WVar >= 0;
  }
  const GlobalVector_s &v = CurFrame->GlobalTwoDVector;
  return v.UVar >= 0 && v.VVar >= 0;
}

// The service of the animate actions: the user's numbers are one-based.
Boolean_t AnimateService(int32_t Action, char Plane, int32_t Start, int32_t End, int32_t Skip,
                         Boolean_t CreateMovieFile, const char *FileName) {
  const Movie_s movie{CreateMovieFile, FileName};
  // Clamped and not just cast: 40000 becomes 32767, where a plain cast would wrap to -25536 and be
  // refused as a skip that is not positive.
  const int16_t skip = static_cast<int16_t>(std::clamp<int32_t>(Skip, -32768, 32767));
  switch (Action) {
  case MacroAction_ANIMATEZONES:
    return AnimateZones(Start - 1, End - 1, skip, movie);
  case MacroAction_ANIMATEXYMAPS:
    return AnimateXYMaps(Start - 1, End - 1, skip, movie);
  case MacroAction_ANIMATECONTOURLEVELS:
    // A level of 0 from the user arrives as -1, which AnimateContourLevels takes as the last
    // level.
    return AnimateContourLevels(Start - 1, End - 1, skip, movie);
  case MacroAction_ANIMATEIJKPLANES:
    return AnimateIJKPlanes(Plane, Start - 1, End - 1, skip, movie);
  default:
    ReportError("Action command not available yet.");
    return false;
  }
}

} // namespace

// ---- Helpers -----------------------------------------------------------------------------

Boolean_t PrepareMovieFile(const char *FileName, os::ReplacementFile *Movie) {
  // Without a screen picture there is nothing to record.
  if (!CanBitDump())
    return false;
  const std::string name = FileName ? FileName : "";
  // With an error code the file queries do not throw; a query that fails counts as "no", and
  // opening the file then decides.
  std::error_code ec;
  const std::filesystem::path path = WriteTargetPath(name.c_str());
  // Tested before the overwrite question, so the user is not asked to overwrite a directory. A
  // refused overwrite ends the preparation without an error message.
  if (std::filesystem::is_directory(path, ec)) {
    ReportError("Invalid filename - Attempt to open a directory");
    return false;
  }
  if (std::filesystem::exists(path, ec) && !ConfirmOverwrite())
    return false;
  // The old movie stays until the new one is whole.
  if (!Movie->Open(name, os::ReplacementFile::Naming::AsGiven)) {
    ReportError("Cannot open file for writing.  Bad filename, invalid permissions, or attempt to "
                "write to a directory.");
    return false;
  }
  return true;
}

// The region is worked out again for each image. The image is appended to the open stream, so the
// calls must come in the order of the steps.
Boolean_t AppendMovieFrame(os::ReplacementFile *Movie) {
  int16_t x, y, w, h;
  if (!GetExportRegion(CurrentFrameRegion, &x, &y, &w, &h)) {
    ReportError("The current frame is not inside of the work area");
    return false;
  }
  return WriteBitDumpImage(Movie->Stream(), ExportFormat_RasterMetafile, PaletteColor, x, y, w, h);
}

// On success the caller owns the set and must free it with DeallocSet; on failure nothing is left
// to free. Only active, enabled, ordered zones with more than one point in all three directions
// are taken, so a 10 x 10 x 1 zone is left out.
Boolean_t CollectIJKZones(const char *OperationName, Set_pa *Zones) {
  *Zones = AllocSet(true);
  if (!*Zones)
    return false;
  const DataSet_s *data = CurFrame->DataSet;
  ForEachMember(CurFrame->ActiveFieldZones, [&](int32_t zone) {
    if (!IsZoneEnabled(data, zone) || GetZoneType(data, zone) != ZoneType_Ordered)
      return;
    const ZoneSpec_t &z = data->Zones[static_cast<size_t>(zone)];
    if (z.IMax > 1 && z.JMax > 1 && z.KMax > 1)
      AddToSet(*Zones, zone, true);
  });
  if (!IsEmpty(*Zones))
    return true;
  DeallocSet(Zones);
  char message[120];
  std::snprintf(message, sizeof message, "Must have at least one IJK zone to animate %s",
                OperationName);
  ReportError(message);
  return false;
}

Boolean_t CheckBlankingFractions(double Minimum, double Maximum) {
  // Equal fractions pass, and so do 0 and 1 themselves; 0.6 to 0.4 does not. A value that is not a
  // number fails the comparisons and is reported too.
  if (Minimum >= 0.0 && Maximum <= 1.0 && Minimum <= Maximum)
    return true;
  ReportError("Invalid IJK Blanking Index Fractions");
  return false;
}

StreamDeltaTimeProc InstallStreamDeltaTimeProc(StreamDeltaTimeProc Proc) {
  StreamDeltaTimeProc old = DeltaTimeProc();
  // A null procedure brings back the default, so the animation can call the stored one without a
  // test. The returned old procedure can be installed again later.
  DeltaTimeProc() = Proc ? std::move(Proc) : RecommendedStreamDeltaTime;
  return old;
}

// The streamtrace time step, for the census of the start.
ZYN_SERVICE_HOOK(StreamDeltaTimeProc, !DeltaTimeProc())

void InstallAnimationServices() {
  // The current services are copied, three entries are replaced and the whole is installed again,
  // so services set by others before this call are kept.
  ActionServices_s services = GetActionServices();
  services.Animate = AnimateService;
  services.AnimateIJKBlanking = [](const double Fractions[12], int32_t NumSteps,
                                   Boolean_t CreateMovieFile, const char *FileName) {
    // The twelve fractions are two boxes of six, the start and then the end. Within a box the I, J
    // and K minimums come before the three maximums.
    double start[6], end[6];
    std::copy(Fractions, Fractions + 6, start);
    std::copy(Fractions + 6, Fractions + 12, end);
    return AnimateIJKBlanking(start, end, NumSteps, {CreateMovieFile, FileName});
  };
  services.AnimateStreamtraces = [](int32_t StepsPerCycle, int32_t NumCycles,
                                    Boolean_t CreateMovieFile, const char *FileName) {
    return AnimateStreamtraces(StepsPerCycle, NumCycles, {CreateMovieFile, FileName});
  };
  InstallActionServices(std::move(services));
}

// ---- The animations ---------------------------------------------------------------------------

Boolean_t AnimateZones(int32_t StartZone, int32_t EndZone, int16_t Skip, const Movie_s &Movie) {
  MovieRecording movie;
  // The movie is prepared last, so a failed check neither asks about overwriting nor opens a file.
  // The data set check comes first because the code after it relies on the frame's data.
  if (!VerifyCurFrameHasDataSet("animate zones") ||
      !Require({{FrameModeIs2DOr3D(), "Frame mode must be 2D or 3D to animate zones"},
                {Skip > 0, "Zone skip to animate zones must be greater than 0."}}) ||
      !movie.Prepare(Movie))
    return false;
  const Set_s *zones = CurFrame->DataSet->EnabledZones;
  const Boolean_t backwards = EndZone < StartZone;
  auto next = [&](int32_t N) {
    return backwards ? GetPrevMember(zones, N) : GetNextMember(zones, N);
  };
  AnimationRun run(movie);
  // Only zones that exist are counted: a start that does not exist begins
  // at the next one that does.
  int32_t n = InSet(zones, StartZone) ? StartZone : next(StartZone);
  // The skip counts existing zones, not zone numbers. With zones 1, 2, 4 and 5 enabled, a start of
  // 0, an end of 5 and a skip of 2, the walk begins at 1 and shows 1 and 4.
  for (int32_t counter = 0; n >= 0 && Between(n, StartZone, EndZone); counter++, n = next(n)) {
    if (counter % Skip != 0)
      continue;
    if (!AssignActiveSet(MacroOption_ACTIVEFIELDZONES, n) || !run.Step())
      break;
  }
  return run.Finish();
}

Boolean_t AnimateXYMaps(int32_t StartMap, int32_t EndMap, int16_t Skip, const Movie_s &Movie) {
  MovieRecording movie;
  if (!VerifyCurFrameHasDataSet("animate xy-maps") ||
      !Require({{CurFrame->FrameMode == Frame_XY, "Frame mode must be XY to animate XY-Maps"},
                {Skip > 0, "Map skip to animate XY-Maps must be greater than 0."}}) ||
      !movie.Prepare(Movie))
    return false;
  AnimationRun run(movie);
  for (int32_t n : IndexSteps::Toward(StartMap, EndMap, Skip)) {
    // Map numbers beyond the frame's maps are passed over without a step, so they add no image to
    // the movie.
    if (n < 0 || n >= CurFrame->NumXYMaps)
      continue;
    if (!AssignActiveSet(MacroOption_ACTIVEXYMAPS, n) || !run.Step())
      break;
  }
  return run.Finish();
}

Boolean_t AnimateContourLevels(int32_t StartLevel, int32_t EndLevel, int16_t Skip,
                               const Movie_s &Movie) {
  MovieRecording movie;
  if (!VerifyCurFrameHasDataSet("animate contour levels") ||
      !Require({{FrameModeIs2DOr3D(), "Frame mode must be 2D or 3D to animate contour levels"},
                {CurFrame->FieldLayers.ShowContour != 0, "Contour layer is not active"},
                {Skip > 0, "Level skip to animate contour levels must be greater than 0."},
                {CurFrame->GlobalContour.NumLevels > 0 && !CurFrame->LevelValues.empty(),
                 "There are no contour levels to animate"}}) ||
      !movie.Prepare(Movie))
    return false;
  Frame_s *frame = CurFrame;
  const int16_t savedCount = frame->GlobalContour.NumLevels;
  // A copy is needed because each step overwrites the first element of the frame's own list.
  const std::vector<double> levels = frame->LevelValues;
  // The count and the list are separate fields, so the smaller one sets the last usable level.
  const int32_t last = std::min<int32_t>(savedCount, static_cast<int32_t>(levels.size())) - 1;
  const int32_t start = StartLevel == -1 ? last : StartLevel;
  const int32_t end = EndLevel == -1 ? last : EndLevel;
  // With a count of one only the first level value is in use, so writing level L into slot 0 shows
  // that level alone. With levels 1, 2 and 3, step L = 2 puts the value 3 there.
  frame->GlobalContour.NumLevels = 1;
  Boolean_t ok;
  {
    AnimationRun run(movie);
    for (int32_t L : IndexSteps::Toward(start, end, Skip)) {
      if (L < 0 || L > last)
        continue;
      frame->LevelValues[0] = levels[static_cast<size_t>(L)];
      if (!run.Step())
        break;
    }
    ok = run.Finish();
  }
  // Reached after a break as well, since the loop has no return in it. Slot 0 is the only value
  // that was changed, so it alone is put back.
  frame->GlobalContour.NumLevels = savedCount;
  frame->LevelValues[0] = levels[0];
  return ok;
}

Boolean_t AnimateIJKPlanes(char Plane, int32_t StartIndex, int32_t EndIndex, int16_t Skip,
                           const Movie_s &Movie) {
  MovieRecording movie;
  if (!VerifyCurFrameHasDataSet("animate IJK-Planes") ||
      !Require(
          {{CurFrame->FrameMode == Frame_ThreeD, "Frame mode must be 3D to animate IJK-Planes"},
           {Skip > 0, "Index skip to animate IJK-Planes must be greater than 0."}}) ||
      !movie.Prepare(Movie) ||
      !Require({{StartIndex >= 0 && EndIndex >= 0, "Start and End index must be positive"}}))
    return false;
  Set_pa zones = nullptr;
  if (!CollectIJKZones("IJK-Planes", &zones))
    return false;
  // The steps run up to the largest dimension among the zones: with KMax of 5 and 9, the planes 0
  // to 8 are shown.
  int32_t largest = 0;
  ForEachMember(zones, [&](int32_t z) { largest = std::max(largest, ZoneDimension(z, Plane)); });
  const int32_t planes = Plane == 'I' ? Planes_I : Plane == 'J' ? Planes_J : Planes_K;
  ForEachMember(zones, [&](int32_t z) {
    if (FieldAttributes_s *style = ZoneStyle(z)) {
      style->IJKMode.CellType = IJKCellType_Planes;
      style->IJKMode.Planes = planes;
    }
  });
  Boolean_t ok;
  {
    AnimationRun run(movie);
    for (int32_t k : IndexSteps::Toward(StartIndex, EndIndex, Skip)) {
      // Passed over and not ended here, because an animation may run downwards: from 20 to 0 with
      // a largest dimension of 9, the steps start to show at 8.
      if (k >= largest)
        continue;
      ForEachMember(zones, [&](int32_t z) {
        if (FieldAttributes_s *style = ZoneStyle(z)) {
          IndexRange_t *range = PlaneRange(style->IJKMode, Plane);
          // Equal ends leave exactly one plane in the range.
          range->Start = range->End = k;
        }
      });
      // The planes were moved by writing to the styles directly, so the frame has to be told that
      // its 3D sorting is out of date before the redraw.
      CurFrame->Marks.ThreeDSortNeeded = true;
      if (!run.Step())
        break;
    }
    ok = run.Finish();
  }
  // The set came from CollectIJKZones and is owned here. No return may be added between that call
  // and this line without freeing it.
  DeallocSet(&zones);
  return ok;
}

Boolean_t AnimateIJKBlanking(const double (&StartBox)[6], const double (&EndBox)[6],
                             int32_t NumSteps, const Movie_s &Movie) {
  MovieRecording movie;
  if (!VerifyCurFrameHasDataSet("animate IJK-Blanking"))
    return false;
  const int16_t blankZone = CurFrame->Blanking.IJK.Zone;
  const Boolean_t zoneActive = blankZone >= 0 && InSet(CurFrame->ActiveFieldZones, blankZone);
  if (!Require(
          {{CurFrame->FrameMode == Frame_ThreeD, "Frame mode must be 3D to animate IJK-Blanking"},
           {zoneActive != 0, "IJK-Blank zone is not active or is not assigned"},
           {NumSteps > 0,
            "The number of steps for IJK-Blanking animation must be greater than 0."}}))
    return false;
  // Index i is a minimum and i + 3 the maximum of the same direction. Both boxes are checked
  // before the frame is changed, so these returns have nothing to restore.
  for (int i = 0; i < 3; i++)
    if (!CheckBlankingFractions(StartBox[i], StartBox[i + 3]) ||
        !CheckBlankingFractions(EndBox[i], EndBox[i + 3]))
      return false;
  Frame_s *frame = CurFrame;
  const auto saved = frame->Blanking.IJK;
  frame->Blanking.IJK.Include = true;
  // A movie that cannot be prepared leaves the blanking as it was.
  if (!movie.Prepare(Movie)) {
    frame->Blanking.IJK = saved;
    return false;
  }
  Boolean_t ok;
  {
    AnimationRun run(movie);
    for (int32_t i = 0; i < NumSteps; i++) {
      // The first step shows the start box and the last one the end box: five steps give 0, 0.25,
      // 0.5, 0.75 and 1. A single step would divide by zero, so it takes the start box. As both
      // boxes are in order, the mixtures between them keep each minimum at or below its maximum.
      const double f = NumSteps == 1 ? 0.0 : static_cast<double>(i) / (NumSteps - 1);
      double box[6];
      for (int j = 0; j < 6; j++)
        box[j] = StartBox[j] + f * (EndBox[j] - StartBox[j]);
      auto &ijk = frame->Blanking.IJK;
      ijk.IMinFract = box[0];
      ijk.JMinFract = box[1];
      ijk.KMinFract = box[2];
      ijk.IMaxFract = box[3];
      ijk.JMaxFract = box[4];
      ijk.KMaxFract = box[5];
      if (!run.Step())
        break;
    }
    ok = run.Finish();
  }
  frame->Blanking.IJK = saved;
  return ok;
}

Boolean_t AnimateStreamtraces(int32_t StepsPerCycle, int32_t NumCycles, const Movie_s &Movie) {
  MovieRecording movie;
  if (!VerifyCurFrameHasDataSet("animate streamtraces"))
    return false;
  const auto &timing = CurFrame->GlobalStream.StreamTiming;
  if (!Require(
          {{FrameModeIs2DOr3D(), "Frame mode must be 2D or 3D to animate streamtraces"},
           {StepsPerCycle > 0, "The number of steps for stream animation must be greater than 0."},
           {NumCycles > 0, "The number of cycles for stream animation must be greater than 0."},
           {VectorVariablesDefined() != 0,
            "The vector variables must be defined for stream animation"},
           {timing.DoTimeMarks || timing.DoTimeDashes,
            "The streamtrace time marks or time dashes must be turned on to do stream "
            "animation."}}))
    return false;
  Frame_s *frame = CurFrame;
  const GlobalStream_s saved = frame->GlobalStream;
  double recommended = 0.0;
  // Asked before any stream setting is changed, so a failure can return without restoring.
  if (!DeltaTimeProc()(&recommended))
    return false;
  const double delta = saved.StreamTiming.DeltaTime;
  // A warning only; the animation goes on. With a delta of 1, a recommended value from 0.0001 to
  // 10000 raises none.
  if (delta * 0.0001 > recommended || recommended > delta * 10000)
    ReportWarning("The streamtrace timing mark delta time is outside of the range of values "
                  "expected.  You may want to reset this value");
  // When only the time marks are on, Show is turned off for the run; the restore at the end brings
  // it back.
  if (!saved.StreamTiming.DoTimeDashes)
    frame->GlobalStream.Show = false;
  frame->GlobalStream.StreamTiming.StartTime = 0.0;
  // A movie that cannot be prepared leaves the stream settings as they were.
  if (!movie.Prepare(Movie)) {
    frame->GlobalStream = saved;
    return false;
  }
  Boolean_t ok;
  {
    AnimationRun run(movie);
    // One cycle moves the start time through DashSkip + 1 delta times. With a DashSkip of 1, a
    // delta of 0.5 and ten steps, it runs 0, 0.1 up to 0.9; the value 1.0 is left out because the
    // next cycle begins again at 0.
    const double dashSkip = saved.StreamTiming.DashSkip + 1;
    // The break below leaves just the inner loop. Both a user's stop and a failed image set
    // InterruptFlag, and this test then ends the remaining cycles.
    for (int32_t cycle = 0; cycle < NumCycles && !InterruptFlag; cycle++)
      for (int32_t j = 0; j < StepsPerCycle; j++) {
        frame->GlobalStream.StreamTiming.StartTime = j * dashSkip * delta / StepsPerCycle;
        if (!run.Step())
          break;
      }
    // Must be called while the run still exists: Finish reads InterruptFlag, which the run's
    // destructor may clear.
    ok = run.Finish();
  }
  frame->GlobalStream = saved;
  return ok;
}
