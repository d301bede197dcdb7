/*
 * Answers whether the current frame has the zones, variables and mode that the data commands need.
 * The tests read CurFrame afresh through Data() and Mode() and keep no result, so an answer holds
 * only until the frame or its data changes. Questions about zones go through AnyZone, which stops
 * at the first zone a test accepts. InstallDataMenuPredicates hands the tests to the main menu as
 * functions, to be called when an answer is wanted.
 */
#include "engine/dialogs/data/DataPredicates.h"

#include "engine/base/Set.h"
#include "engine/data/DataSet.h"
#include "engine/data/IndexRange.h"
#include "engine/framecore/FrameCore.h"
#include "engine/gui/MainMenu.h"

namespace {
namespace data_predicates {

const DataSet_s *Data() {
  return CurFrame ? CurFrame->DataSet : nullptr;
}

// Having no frame counts as Frame_Empty, so callers can compare modes without testing CurFrame
// first.
FrameMode_e Mode() {
  return CurFrame ? CurFrame->FrameMode : Frame_Empty;
}

// Zones that are in the set but not enabled in the data are skipped, which matters for sets kept
// by the frame. Callers check Data() first; a null set just gives false.
template <typename Test>
Boolean_t AnyZone(const Set_s *Zones, Test Accept) {
  if (!Zones)
    return false;
  for (int32_t z = GetNextMember(Zones, BAD_SET_VALUE); z != BAD_SET_VALUE;
       z = GetNextMember(Zones, z))
    if (IsZoneEnabled(Data(), z) && Accept(z))
      return true;
  return false;
}

Boolean_t AnyDataZone(Boolean_t (*Accept)(int32_t)) {
  return Data() && AnyZone(Data()->EnabledZones, Accept);
}

// The marks of the smoothing test: any ordered zone, an ordered IJ zone,
// an ordered I or J line.
struct SmoothMarks_s {
  Boolean_t Ordered = false, Area = false, Line = false;
};

// Data() must not be null here; CanSmooth checks it first. A 10 x 5 x 1 zone marks Area, 10 x 1 x
// 1 marks Line, and a 10 x 5 x 3 volume marks only Ordered.
SmoothMarks_s SmoothMarks() {
  SmoothMarks_s marks;
  const Set_s *zones = Data()->EnabledZones;
  for (int32_t z = GetNextMember(zones, BAD_SET_VALUE); z != BAD_SET_VALUE;
       z = GetNextMember(zones, z)) {
    int32_t i = 0, j = 0, k = 0;
    if (GetZoneType(Data(), z) != ZoneType_Ordered || !GetZoneIndicies(Data(), z, &i, &j, &k))
      continue;
    marks.Ordered = true;
    if (k == 1 && i > 1 && j > 1)
      marks.Area = true;
    else if (k == 1 && i > 1 && j == 1)
      marks.Line = true;
  }
  return marks;
}

} // namespace data_predicates
} // namespace

// Only 2D and 3D frames have axis variables in this sense; in other modes, or with no frame, every
// variable passes.
Boolean_t IsNonAxisVariable(int32_t Var) {
  if (!CurFrame)
    return true;
  if (data_predicates::Mode() == Frame_ThreeD) {
    const ThreeDAxis_s &a = CurFrame->ThreeDAxis;
    return Var != a.XVar && Var != a.YVar && Var != a.ZVar;
  }
  if (data_predicates::Mode() == Frame_TwoD)
    return Var != CurFrame->TwoDAxis.XVar && Var != CurFrame->TwoDAxis.YVar;
  return true;
}

Boolean_t IsFieldFrameWithData() {
  return data_predicates::Data() &&
         (data_predicates::Mode() == Frame_TwoD || data_predicates::Mode() == Frame_ThreeD);
}

Boolean_t CanInterpolate() {
  using namespace data_predicates;
  if (!IsFieldFrameWithData() || MemberCount(Data()->EnabledZones) < 2 || !Data()->EnabledVars)
    return false;
  // At least one variable off the axes is needed: a 3D frame with only its X, Y and Z variables is
  // refused, and a fourth variable lets it through.
  const Set_s *vars = Data()->EnabledVars;
  for (int32_t v = GetNextMember(vars, BAD_SET_VALUE); v != BAD_SET_VALUE;
       v = GetNextMember(vars, v))
    if (IsNonAxisVariable(v))
      return true;
  return false;
}

Boolean_t ZoneIsAreaOrVolume(int32_t Zone) {
  int32_t i = 0, j = 0, k = 0;
  if (!GetZoneIndicies(data_predicates::Data(), Zone, &i, &j, &k))
    return false;
  // Counts the directions with more than one point: 11 x 3 x 1 scores 2 and passes, 11 x 1 x 1
  // scores 1 and does not.
  return (i > 1) + (j > 1) + (k > 1) >= 2;
}

Boolean_t HasAreaOrVolumeZone() {
  return IsFieldFrameWithData() && data_predicates::AnyDataZone(ZoneIsAreaOrVolume);
}

Boolean_t CanSmooth() {
  using namespace data_predicates;
  if (!Data() || Mode() == Frame_Sketch || Mode() == Frame_Empty)
    return false;
  const SmoothMarks_s marks = SmoothMarks();
  const int32_t numVars = Data()->EnabledVars ? MemberCount(Data()->EnabledVars) : 0;
  if (!marks.Ordered || numVars == 1)
    return false;
  // A line zone skips these limits. Without one, an XY frame is refused and three variables are
  // needed; with volumes alone it takes a 3D frame and four. So a lone 11 x 3 x 2 zone with X, Y,
  // Z and P passes in 3D but not in 2D.
  if (!marks.Line) {
    if (Mode() == Frame_XY || numVars < 3)
      return false;
    if (!marks.Area && !(Mode() == Frame_ThreeD && numVars >= 4))
      return false;
  }
  if (Mode() == Frame_XY)
    return CurFrame->ActiveXYMaps && !IsEmpty(CurFrame->ActiveXYMaps);
  return true;
}

Boolean_t HasOrderedZone() {
  return IsFieldFrameWithData() && data_predicates::AnyDataZone([](int32_t Zone) {
           return Boolean_t(GetZoneType(data_predicates::Data(), Zone) == ZoneType_Ordered);
         });
}

Boolean_t HasFEZone() {
  return IsFieldFrameWithData() && data_predicates::AnyDataZone([](int32_t Zone) {
           return Boolean_t(GetZoneType(data_predicates::Data(), Zone) != ZoneType_Ordered);
         });
}

// Looks at the zones active in the frame, not at all enabled ones as the tests above do.
Boolean_t HasActiveVolumeZone() {
  return data_predicates::Data() && data_predicates::Mode() == Frame_ThreeD &&
         data_predicates::AnyZone(CurFrame->ActiveFieldZones,
                                  [](int32_t Zone) { return ZoneIsVolume(CurFrame, Zone); });
}

int32_t NumFrameStreamtraces() {
  // The mode is tested before CurFrame is used; with no frame neither branch is taken and the
  // count is 0.
  if (data_predicates::Mode() == Frame_ThreeD)
    return static_cast<int32_t>(CurFrame->Streams.ThreeD.size());
  if (data_predicates::Mode() == Frame_TwoD)
    return static_cast<int32_t>(CurFrame->Streams.TwoD.size());
  return 0;
}

void InstallDataMenuPredicates() {
  // Installing an empty table hands back the one in place. Only the fields below are changed
  // before it is put back, so services set elsewhere survive; the final call must not be left out.
  MainMenuServices_s menu = InstallMainMenuServices({});
  menu.CanInterpolate = CanInterpolate;
  menu.CanSmooth = CanSmooth;
  menu.HasSurfaceZone = HasAreaOrVolumeZone;
  menu.HasOrderedZone = HasOrderedZone;
  menu.HasFEZone = HasFEZone;
  menu.HasActiveVolumeZone = HasActiveVolumeZone;
  menu.NumStreamtraces = NumFrameStreamtraces;
  InstallMainMenuServices(std::move(menu));
}
