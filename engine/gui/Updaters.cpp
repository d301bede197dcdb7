// The updaters' services and the controls they set (see Updaters.h).
#include "engine/gui/Updaters.h"
#include "engine/base/ServiceCensus.h"

#include "engine/action/Actions.h"
#include "engine/action/ThreeDActions.h"
#include "engine/base/ErrorReport.h"
#include "engine/base/Set.h"
#include "engine/data/ColorIndex.h"
#include "engine/data/DataSet.h"
#include "engine/framecore/FrameCore.h"
#include "engine/frame/Redraw.h"
#include "engine/gui/ServiceTable.h"
#include "engine/gui/StateChange.h"
#include "engine/gui/UpdaterControls.h"
#include "engine/gui/WorkArea.h"
#include "engine/settings/StyleCore.h"

namespace {

// An active zone of the current frame that points can be extracted from:
// finite-element, or ordered with I and J above 1.
Boolean_t CurFrameHasExtractableZone() {
  // With no current frame, no data set or no set of active zones, the answer is FALSE before any
  // zone is looked at.
  const DataSet_s *data = CurFrame ? CurFrame->DataSet : nullptr;
  if (!data || !CurFrame->ActiveFieldZones)
    return false;
  const Set_s *zones = CurFrame->ActiveFieldZones;
  // BAD_SET_VALUE plays two parts here: passed in, it asks for the first member, and returned, it
  // ends the walk.
  for (int32_t z = GetNextMember(zones, BAD_SET_VALUE); z != BAD_SET_VALUE;
       z = GetNextMember(zones, z)) {
    int32_t i = 0, j = 0, k = 0;
    // A zone can be a member of the active set and still be disabled, so each one is checked
    // before its type is read.
    if (!IsZoneEnabled(data, z))
      continue;
    if (GetZoneType(data, z) != ZoneType_Ordered)
      return true;
    // K plays no part in the test: an ordered zone of 10 x 5 x 1 counts, while a line of 10 x 1 x
    // 1 or an I-K plane of 10 x 1 x 5 does not. When the sizes can't be read the walk goes on to
    // the next zone.
    if (GetZoneIndicies(data, z, &i, &j, &k) && i > 1 && j > 1)
      return true;
  }
  return false;
}

// Each member gets an answer here, so that callers can call a service without testing it first. A
// member added to UpdaterServices_s needs a line here and an entry in the census list at the end
// of the file.
void FillStandIns(UpdaterServices_s &S) {
  SetStandIn(S.BufferedDrawingActive, [] { return BufferedDrawing; });
  SetStandIn(S.ReadingLayout, [] { return Boolean_t(false); });
  SetStandIn(S.PickListEmpty, [] { return Boolean_t(true); });
  SetStandIn(S.FramePicked, [] { return Boolean_t(false); });
  SetStandIn(S.NonFramePicked, [] { return Boolean_t(false); });
  SetStandIn(S.GridAreaOrAxisPicked, [](Boolean_t) { return Boolean_t(false); });
  SetStandIn(S.VectorVariablesValid, [] { return VerifyVectorVariables(); });
  SetStandIn(S.StreamtraceCount, [] { return int32_t(0); });
  SetStandIn(S.HasExtractableZone, CurFrameHasExtractableZone);
  SetStandIn(S.GeometriesForbidden, [] { return Boolean_t(false); });
  SetStandIn(S.UpdateDetailsButton, [] {});
  SetStandIn(S.PaperChanged, [] {});
  // Five degrees in radians, about 0.0873.
  SetStandIn(S.RotateAngleStep, [] { return 5.0 * 3.14159265358979323846 / 180.0; });
  SetStandIn(S.TranslateStep, [] { return 0.1; });
  SetStandIn(S.RefreshRotateDialog, [] {});
  SetStandIn(S.RedrawCurrentFrame, [] { Action_ReDraw(true); });
  // The area is square and not empty, so sizes and ratios worked out from it stay usable without a
  // dialog.
  SetStandIn(S.BallArea, [](int32_t *W, int32_t *H, double *A) {
    *W = 100;
    *H = 100;
    *A = 1.0;
  });
  SetStandIn(S.DrawBall, [] {});
  SetStandIn(S.SelectSheetPage, [](int32_t, int32_t) {});
  SetStandIn(S.GeomTypeForDialog, [] { return GlobalStyle.DefaultGeom.GeomType; });
  SetStandIn(S.PickedTextString, [](std::string *) { return Boolean_t(false); });
  SetStandIn(S.ClearDefaultTextString, [] {});
  SetStandIn(S.RefreshTextDialog, [] {});
  SetStandIn(S.XYProbeNearestPoint, [] { return Boolean_t(false); });
  SetStandIn(S.SetProbeSheetPages, [](int32_t) {});
}

ServiceTable_c<UpdaterServices_s, FillStandIns> Services;

} // namespace

// The reference is to the table held in Services, so callers read whatever is installed at the
// time of the call.
const UpdaterServices_s &GetUpdaterServices() {
  return Services.Get();
}

UpdaterServices_s InstallUpdaterServices(UpdaterServices_s NewServices) {
  return Services.Install(std::move(NewServices));
}

// The weights add up to 1, so the result stays in the range of the colour's components: white
// (255, 255, 255) gives 255 and pure green (0, 255, 0) gives 150.45. An index without a colour
// gives 0.0, the same as black.
double GetColorLuminance(int32_t ColorIndex) {
  RGB_s c{};
  if (!GetColorRGB(static_cast<ColorIndex_t>(ColorIndex), &c))
    return 0.0;
  return 0.30 * c.R + 0.59 * c.G + 0.11 * c.B;
}

// Puts back the service table and then the three remembered states that live in other files: the
// sidebar's, the dialogs' and the print set-up's. State added to an updater must be reached from
// here, or it survives a reset.
void ResetUpdaters() {
  Services.Reset();
  updaters::ResetSidebarUpdaters();
  updaters::ResetDialogUpdaters();
  ResetWindowsPrintSetup();
}

// Every member of UpdaterServices_s, for the census of the start.
ZYN_SERVICE_TABLE(UpdaterServices_s, Services.Get(), Services.StandIns(), BufferedDrawingActive,
                  ReadingLayout, PickListEmpty, FramePicked, NonFramePicked, GridAreaOrAxisPicked,
                  VectorVariablesValid, StreamtraceCount, HasExtractableZone, GeometriesForbidden,
                  UpdateDetailsButton, PaperChanged, RotateAngleStep, TranslateStep,
                  RefreshRotateDialog, RedrawCurrentFrame, BallArea, DrawBall, SelectSheetPage,
                  GeomTypeForDialog, PickedTextString, ClearDefaultTextString, RefreshTextDialog,
                  XYProbeNearestPoint, SetProbeSheetPages)
