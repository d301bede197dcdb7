// The controllers of the six animation dialogs: their listeners, the fill
// with its defaults and the events of their controls. The values they keep
// and the stepping are in AnimateSteps.cpp; the Animate button and the movie
// run in AnimateRun.cpp.
#include "engine/dialogs/animate/AnimateDialogs.h"
#include "engine/dialogs/animate/AnimateInternal.h"

#include "engine/action/Actions.h"
#include "engine/action/ThreeDActions.h"
#include "engine/base/ErrorReport.h"
#include "engine/base/HeapString.h"
#include "engine/base/Set.h"
#include "engine/data/DataSet.h"
#include "engine/dialogs/pattern/DialogPattern.h"
#include "engine/dialogs/plotattr/PlotAttrSheet.h"
#include "engine/frame/DataSetAttach.h"
#include "engine/framecore/FrameCore.h"
#include "engine/frame/Redraw.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/gui/DialogRegistry.h"
#include "engine/gui/EngineApp.h"
#include "engine/gui/FileDialogs.h"
#include "engine/gui/HelpTopics.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/gui/StateChange.h"
#include "engine/gui/ValueEntry.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/settings/StyleCore.h"
#include "engine/macro/ValueScan.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace animate_ctl {
namespace {

// SkipSpec and LevelSpec are read through DlgTextFieldGetShort into 16-bit values, so their upper
// bounds must stay within int16_t. Raising one past 32767 would need wider fields in the dialogs'
// state as well.
const InputSpec SkipSpec{InputKind_Short, 0, 32699, 1, nullptr, 1};
const InputSpec LevelSpec{InputKind_Short, -1, 32766, 1, nullptr, 1};
const InputSpec IndexSpec = MacroCountSpec(1);
const InputSpec StepsSpec = MacroCountSpec(2);
const InputSpec CycleSpec = MacroCountSpec(1);
const InputSpec FractionSpec{InputKind_Double, 0, 1, 100, nullptr};

// ---- Refreshes -------------------------------------------------------------------------

Boolean_t BeginUpdate(int32_t Number, Boolean_t Force, Boolean_t Reset, Boolean_t *ResetPending) {
  // A reset is only noted here. The caller clears the flag at the end of a completed fill, so a
  // reset asked for while the dialog is not up waits until the next fill that goes through, such
  // as the forced one when the dialog opens.
  if (Reset)
    *ResetPending = true;
  // Control 0 of a dialog number stands for the dialog itself, as in DropAnimateDialog. Force
  // passes over the test that the dialog is up, but never the test that its id is valid.
  const ControlId_t id = C(Number, 0);
  return DlgIdIsValid(id) && (Force || DlgIsUp(id));
}

// The dialogs that refresh on every change still ignore the modal state
// around a message box, which would otherwise reset what the user typed.
Boolean_t RefreshesOnAnyChange(StateChange_e Code) {
  // The contour and streamtrace listeners pass Reset as true for every code let through here, so
  // each one puts the typed values back to their defaults. Altered variable values are left out
  // too, and so keep the user's entries.
  return Code != StateChange_VarValuesAltered && Code != StateChange_ModalBegin &&
         Code != StateChange_ModalEnd;
}

// A style change that matters to a dialog names one of its two keywords.
Boolean_t KeywordIs(ArbParam_t Detail, int32_t A, int32_t B) {
  // Detail is compared with style keywords, so callers test for StateChange_Style first; with
  // another code the same number could mean something else.
  return Detail == A || Detail == B;
}

// What the six controllers share: the listener and the fill, the drop, the
// movie check box and the codes of the check box and of Animate.
struct AnimateDialog_s {
  // Kind is also the dialog's index in Dialogs below, so the table's rows must stay in the order
  // of the kinds. The rows are filled by position: a field added or moved here must be matched in
  // all six.
  int32_t Kind, Number;
  StateChangeListener_pf Listener;
  void (*Update)(Boolean_t Force, Boolean_t Reset);
  // A plain function without arguments, so that Animate can be handed it as it stands.
  void (*Drop)();
  int MovieCheck;
  int32_t MovieEvent, AnimateEvent;
  // Points into the dialog's own kept state, so the shared event code can store the check box
  // without knowing which dialog it serves.
  Boolean_t *CreateMovieFile;
};

// The listener comes off before the dialog goes, so a state change raised by the drop does not
// reach it. The listeners call this themselves, so one may be removed while a state change is
// being delivered to it.
void DropAnimateDialog(const AnimateDialog_s &D) {
  RemoveStateChangeListener(D.Listener);
  DlgDrop(C(D.Number, 0));
}

// The start, Close, the movie check box and Animate; FALSE for another
// event. Every event first ends an unfinished mouse mode.
Boolean_t RunSharedEvent(const AnimateDialog_s &D, int32_t Event) {
  ResetIncompleteMouseMode(0);
  if (Event == DialogEvent_Init) {
    // The opening fill is forced but asks for no reset: values from an earlier opening stay when
    // they are still in range, unless a reset was left pending. Being forced, it also skips the
    // tests by which some updates drop their own dialog.
    AddStateChangeListener(D.Listener);
    D.Update(true, false);
  } else if (Event == DialogEvent_Close) {
    D.Drop();
  } else if (Event == D.MovieEvent) {
    *D.CreateMovieFile = DlgToggleGet(C(D.Number, D.MovieCheck));
  } else if (Event == D.AnimateEvent) {
    Animate(D.Kind, D.Drop, *D.CreateMovieFile);
  } else {
    // FALSE hands the event on to the switch in the dialog's own callback, which deals only with
    // the codes that differ between the dialogs.
    return false;
  }
  return true;
}

} // namespace
} // namespace animate_ctl

// Declared ahead of their definitions because the Dialogs table below takes their addresses.
void AnimateZonesDialogStateListener(StateChange_e Code, ArbParam_t Detail);
void AnimateMapsDialogStateListener(StateChange_e Code, ArbParam_t Detail);
void AnimateContDialogStateListener(StateChange_e Code, ArbParam_t Detail);
void AnimatePlanesDialogStateListener(StateChange_e Code, ArbParam_t Detail);
void AnimateBlankDialogStateListener(StateChange_e Code, ArbParam_t Detail);
void AnimateStreamDialogStateListener(StateChange_e Code, ArbParam_t Detail);

namespace animate_ctl {
namespace {

// The six dialogs, indexed by their kind.
const AnimateDialog_s Dialogs[6] = {
    {AnimateKind_Zones, ZonesNumber, AnimateZonesDialogStateListener, UpdateAnimateZonesDialog,
     DropAnimateZonesDialog, 221, 54132, 54134, &Zones.CreateMovieFile},
    {AnimateKind_XYMaps, MapsNumber, AnimateMapsDialogStateListener, UpdateAnimateMapsDialog,
     DropAnimateMapsDialog, 200, 54122, 54124, &Maps.CreateMovieFile},
    {AnimateKind_ContourLevels, ContNumber, AnimateContDialogStateListener, UpdateAnimateContDialog,
     DropAnimateContDialog, 191, 54106, 54108, &Cont.CreateMovieFile},
    {AnimateKind_IJKPlanes, PlanesNumber, AnimatePlanesDialogStateListener,
     UpdateAnimatePlanesDialog, DropAnimatePlanesDialog, 170, 54082, 54084,
     &Planes.CreateMovieFile},
    {AnimateKind_IJKBlanking, BlankNumber, AnimateBlankDialogStateListener,
     UpdateAnimateBlankDialog, DropAnimateBlankDialog, 146, 54036, 54038, &Blank.CreateMovieFile},
    {AnimateKind_Streamtraces, StreamNumber, AnimateStreamDialogStateListener,
     UpdateAnimateStreamDialog, DropAnimateStreamDialog, 155, 54056, 54058,
     &Stream.CreateMovieFile}};

// The IJK dialogs follow a 3D frame: dropped without one, filled again from
// their defaults after a data structure change, an edit of picked objects,
// or another frame mode or set of active zones.
void FollowThreeDFrame(const AnimateDialog_s &D, StateChange_e Code, ArbParam_t Detail) {
  // The frame is tested before the code, so any state change at all closes the dialog once the
  // frame is no longer 3D, even a change that would not refresh it.
  if (Code == StateChange_Quitting || !ThreeDFrame()) {
    D.Drop();
    return;
  }
  // The update is not forced, so it fills only a dialog that is up. It may also drop the dialog
  // instead, when the frame is still 3D but no longer has what the planes or blanking animation
  // needs.
  if (IsDataStructureChange(Code) || Code == StateChange_PickedObjectsEdited ||
      (Code == StateChange_Style &&
       KeywordIs(Detail, MacroOption_FRAMEMODE, MacroOption_ACTIVEFIELDZONES)))
    D.Update(false, true);
}

} // namespace
} // namespace animate_ctl

// ---- Zones (dialog 9) ----------------------------------------------------------------

void AnimateZonesDialogStateListener(StateChange_e Code, ArbParam_t Detail) {
  using namespace animate_ctl;
  if (Code == StateChange_Quitting || !FieldFrame()) {
    DropAnimateZonesDialog();
    return;
  }
  if (IsDataStructureChange(Code) || Code == StateChange_ZoneNameChanged ||
      (Code == StateChange_Style &&
       KeywordIs(Detail, MacroOption_FRAMEMODE, MacroOption_ACTIVEFIELDZONES)))
    UpdateAnimateZonesDialog(false, true);
}

void UpdateAnimateZonesDialog(Boolean_t Force, Boolean_t Reset) {
  using namespace animate_ctl;
  // StepInProgress comes first on purpose: state changes raised by the dialog's own step then
  // neither refill it nor leave a reset pending. Otherwise each step would put CurrentZone back to
  // -1 and the range back to its defaults.
  if (StepInProgress || !BeginUpdate(ZonesNumber, Force, Reset, &Zones.ResetPending))
    return;
  Set_pa zones = DataSetZones();
  // Leaving here keeps ResetPending set, so the defaults are still applied by a later fill.
  if (!zones)
    return;
  const Boolean_t reset = Zones.ResetPending;
  // Searching from BAD_SET_VALUE gives the first member forwards and the last one backwards. With
  // zones 0, 1 and 4, the defaults are 0 and 4; a kept start of 2 is not a member and becomes 0.
  if (reset || !InSet(zones, Zones.StartZone))
    Zones.StartZone = static_cast<int16_t>(GetNextMember(zones, BAD_SET_VALUE));
  if (reset || !InSet(zones, Zones.EndZone))
    Zones.EndZone = static_cast<int16_t>(GetPrevMember(zones, BAD_SET_VALUE));
  if (reset || Zones.ZoneSkipLess1 < 0 || Zones.ZoneSkipLess1 > CurFrame->DataSet->NumZones)
    Zones.ZoneSkipLess1 = 0;
  // No zone has been stepped to since the reset; -1 cannot be mistaken for zone 0.
  if (reset)
    Zones.CurrentZone = -1;
  // The menus are selected by set member, not by number, because zone numbers can have gaps.
  // ChosenZone makes the opposite conversion when the user picks an entry.
  DlgOptionMenuSelectSetMember(C(ZonesNumber, 226), zones, Zones.StartZone, SetList_Zones);
  DlgOptionMenuSelectSetMember(C(ZonesNumber, 225), zones, Zones.EndZone, SetList_Zones);
  // The set belongs to this function and is released only after both menus have used it.
  DeallocSet(&zones);
  DlgTextFieldSetValue(C(ZonesNumber, 215), &SkipSpec, Zones.ZoneSkipLess1, nullptr);
  DlgToggleSet(C(ZonesNumber, 221), Zones.CreateMovieFile);
  ShowZonesStep();
  Zones.ResetPending = false;
}

void DropAnimateZonesDialog() {
  animate_ctl::DropAnimateDialog(animate_ctl::Dialogs[AnimateKind_Zones]);
}

namespace animate_ctl {
namespace {

// The zone at a list position of a zone combo box; -1 for none.
int32_t ChosenZone(int List) {
  // The set is built anew because a list position is not a zone number: with zones 0, 1 and 4, the
  // third entry is zone 4. BAD_SET_VALUE is returned when there is no set, and the caller stores
  // only results of 0 or more.
  Set_pa zones = DataSetZones();
  const int32_t zone =
      zones ? GetMemberAtPosition(zones, DlgOptionMenuGet(C(ZonesNumber, List))) : BAD_SET_VALUE;
  DeallocSet(&zones);
  return zone;
}

// The flag covers the whole action, so the state changes it raises do not make
// UpdateAnimateZonesDialog reset the range. It must be cleared again on every path, or the zone
// and mapping dialogs would stop refreshing.
void StepZones(Boolean_t Plus) {
  StepInProgress = true;
  int32_t next;
  if (NextZone(ZonesWalk(), Plus, &next)) {
    // Zones are numbered from 0 here and from 1 in the action. Start and end are the same, so one
    // step animates one zone: next 4 is sent as 5 to 5.
    Action_Animate(MacroAction_ANIMATEZONES, 'I', next + 1, next + 1, 1, false, nullptr);
    // Kept only when NextZone found a zone; at the end of the walk the current zone stays as it
    // was.
    Zones.CurrentZone = static_cast<int16_t>(next);
  }
  StepInProgress = false;
  ShowZonesStep();
}

} // namespace
} // namespace animate_ctl

void AnimateZonesDialogCallback(int32_t Event) {
  using namespace animate_ctl;
  if (RunSharedEvent(Dialogs[AnimateKind_Zones], Event))
    return;
  switch (Event) {
  case 54136:
  case 54138:
    // Event 54136 belongs to the start list, control 226, and 54138 to the end list, control 225.
    // A result below 0 leaves the kept zone untouched, but the step display is still brought up to
    // date.
    if (const int32_t zone = ChosenZone(Event == 54136 ? 226 : 225); zone >= 0)
      (Event == 54136 ? Zones.StartZone : Zones.EndZone) = static_cast<int16_t>(zone);
    ShowZonesStep();
    return;
  case 54131:
    DlgTextFieldGetShort(C(ZonesNumber, 215), &Zones.ZoneSkipLess1, &SkipSpec, true);
    ShowZonesStep();
    return;
  case 54139:
  case 54140:
    StepZones(Event == 54139);
    return;
  default:
    return;
  }
}

// ---- XY-mappings (dialog 8) ---------------------------------------------------------------

void AnimateMapsDialogStateListener(StateChange_e Code, ArbParam_t Detail) {
  using namespace animate_ctl;
  // The frame pointer is tested before its mode and active mappings are read; the order of these
  // conditions matters when no frame exists.
  if (Code == StateChange_Quitting || !CurFrame || CurFrame->FrameMode != Frame_XY ||
      IsEmpty(CurFrame->ActiveXYMaps)) {
    DropAnimateMapsDialog();
    return;
  }
  if (IsDataStructureChange(Code) || Code == StateChange_XYMapAssignment ||
      Code == StateChange_XYMapNameChanged || Code == StateChange_XYMapListChanged ||
      (Code == StateChange_Style &&
       KeywordIs(Detail, MacroOption_ACTIVEXYMAPS, MacroOption_FRAMEMODE)))
    UpdateAnimateMapsDialog(false, true);
}

void UpdateAnimateMapsDialog(Boolean_t Force, Boolean_t Reset) {
  using namespace animate_ctl;
  // CurFrame is tested last, so a reset is noted as pending even when there is no frame to fill
  // from.
  if (StepInProgress || !BeginUpdate(MapsNumber, Force, Reset, &Maps.ResetPending) || !CurFrame)
    return;
  const int32_t count = CurFrame->NumXYMaps;
  Set_pa maps = AllocSet(false);
  if (!maps)
    return;
  // Every mapping goes in, active or not, so the set has no gaps and a list position equals the
  // mapping number. The callback relies on this when it stores DlgOptionMenuGet's result directly.
  for (int32_t m = 0; m < count; m++)
    AddToSet(maps, m, false);
  const Boolean_t reset = Maps.ResetPending;
  auto within = [count](int32_t Map) { return Map >= 0 && Map < count; };
  if (reset || !within(Maps.StartMap))
    Maps.StartMap = 0;
  // With 5 mappings the last is 4, so an end of 6 kept from a frame with more mappings becomes 4.
  if (reset || !within(Maps.EndMap))
    Maps.EndMap = static_cast<int16_t>(count - 1);
  if (reset || !within(Maps.MapSkipLess1))
    Maps.MapSkipLess1 = 0;
  DlgOptionMenuSelectSetMember(C(MapsNumber, 209), maps, Maps.StartMap, SetList_XYMaps);
  DlgOptionMenuSelectSetMember(C(MapsNumber, 210), maps, Maps.EndMap, SetList_XYMaps);
  DeallocSet(&maps);
  DlgTextFieldSetValue(C(MapsNumber, 199), &SkipSpec, Maps.MapSkipLess1, nullptr);
  DlgToggleSet(C(MapsNumber, 200), Maps.CreateMovieFile);
  ShowMapsStep();
  Maps.ResetPending = false;
}

void DropAnimateMapsDialog() {
  animate_ctl::DropAnimateDialog(animate_ctl::Dialogs[AnimateKind_XYMaps]);
}

void AnimateMapsDialogCallback(int32_t Event) {
  using namespace animate_ctl;
  if (RunSharedEvent(Dialogs[AnimateKind_XYMaps], Event))
    return;
  switch (Event) {
  case 54126:
  case 54128:
    // The list position is the mapping number itself, since the lists hold every mapping from 0
    // up. A position below 0 is not stored.
    if (const int32_t map = DlgOptionMenuGet(C(MapsNumber, Event == 54126 ? 209 : 210)); map >= 0)
      (Event == 54126 ? Maps.StartMap : Maps.EndMap) = static_cast<int16_t>(map);
    ShowMapsStep();
    return;
  case 54120:
    DlgTextFieldGetShort(C(MapsNumber, 199), &Maps.MapSkipLess1, &SkipSpec, true);
    ShowMapsStep();
    return;
  case 54129:
  case 54130: {
    // As with the zones, this keeps UpdateAnimateMapsDialog from resetting the range on changes
    // that the step itself raises.
    StepInProgress = true;
    int32_t next;
    if (NextArithmetic(MapsWalk(), Event == 54129, &next)) {
      Action_Animate(MacroAction_ANIMATEXYMAPS, 'I', next + 1, next + 1, 1, false, nullptr);
      Maps.CurrentMap = static_cast<int16_t>(next);
    }
    StepInProgress = false;
    ShowMapsStep();
    return;
  }
  default:
    return;
  }
}

// ---- Contour levels (dialog 7) ----------------------------------------------------------

void AnimateContDialogStateListener(StateChange_e Code, ArbParam_t) {
  using namespace animate_ctl;
  if (Code == StateChange_Quitting || !FieldFrame() || !VerifyContourVariable(false)) {
    DropAnimateContDialog();
    return;
  }
  if (RefreshesOnAnyChange(Code))
    UpdateAnimateContDialog(false, true);
}

void UpdateAnimateContDialog(Boolean_t Force, Boolean_t Reset) {
  using namespace animate_ctl;
  if (!BeginUpdate(ContNumber, Force, Reset, &Cont.ResetPending))
    return;
  // Only a refresh of an open dialog drops it when the contour layer is off; the forced fill at
  // opening goes ahead regardless.
  if (!Force && (!CurFrame || !CurFrame->FieldLayers.ShowContour)) {
    DropAnimateContDialog();
    return;
  }
  const int32_t levels = NumLevels();
  const Boolean_t reset = Cont.ResetPending;
  auto within = [levels](int32_t Level) { return Level >= 0 && Level < levels; };
  if (reset || !within(Cont.StartLevel))
    Cont.StartLevel = 0;
  // With 12 levels the end is 11. With none, the lower limit gives 0 rather than -1.
  if (reset || !within(Cont.EndLevel))
    Cont.EndLevel = static_cast<int16_t>(std::max(levels - 1, 0));
  if (reset || !within(Cont.LevelSkipLess1))
    Cont.LevelSkipLess1 = 0;
  if (reset)
    Cont.CurrentLevel = 0;
  DlgTextFieldSetValue(C(ContNumber, 183), &LevelSpec, Cont.StartLevel, nullptr);
  DlgTextFieldSetValue(C(ContNumber, 184), &LevelSpec, Cont.EndLevel, nullptr);
  DlgTextFieldSetValue(C(ContNumber, 185), &LevelSpec, Cont.LevelSkipLess1, nullptr);
  DlgToggleSet(C(ContNumber, 191), Cont.CreateMovieFile);
  ShowContStep();
  Cont.ResetPending = false;
}

void DropAnimateContDialog() {
  animate_ctl::DropAnimateDialog(animate_ctl::Dialogs[AnimateKind_ContourLevels]);
}

void AnimateContDialogCallback(int32_t Event) {
  using namespace animate_ctl;
  if (RunSharedEvent(Dialogs[AnimateKind_ContourLevels], Event))
    return;
  switch (Event) {
  case 54100:
  case 54102:
  case 54104: {
    int16_t *value = Event == 54100   ? &Cont.StartLevel
                     : Event == 54102 ? &Cont.EndLevel
                                      : &Cont.LevelSkipLess1;
    // The event codes go up by 2 and the field numbers by 1: 54102 gives 183 + 2 / 2 = 184, the
    // end level. The choice of value above must keep to the same order.
    DlgTextFieldGetShort(C(ContNumber, 183 + (Event - 54100) / 2), value, &LevelSpec, true);
    ShowContStep();
    return;
  }
  case 54110:
  case 54112: {
    int32_t next;
    if (NextArithmetic(ContWalk(), Event == 54110, &next)) {
      // Levels are kept from 0 and sent from 1, so next 3 goes out as the single level 4.
      Action_Animate(MacroAction_ANIMATECONTOURLEVELS, 'I', next + 1, next + 1, 1, false, nullptr);
      Cont.CurrentLevel = static_cast<int16_t>(next);
    }
    ShowContStep();
    return;
  }
  default:
    return;
  }
}

// ---- IJK-planes (dialog 6) ----------------------------------------------------------------

void AnimatePlanesDialogStateListener(StateChange_e Code, ArbParam_t Detail) {
  animate_ctl::FollowThreeDFrame(animate_ctl::Dialogs[AnimateKind_IJKPlanes], Code, Detail);
}

namespace animate_ctl {
namespace {

void ShowPlaneFields() {
  DlgTextFieldSetValue(C(PlanesNumber, 165), &IndexSpec, Planes.StartIndex, nullptr);
  DlgTextFieldSetValue(C(PlanesNumber, 167), &IndexSpec, Planes.EndIndex, nullptr);
  DlgTextFieldSetValue(C(PlanesNumber, 169), &IndexSpec, Planes.IndexSkip, nullptr);
}

// Choosing another plane direction discards the old range, which was measured against a different
// maximum. MaxIndex has to be set before EndIndex, which copies it.
void ChoosePlane(int16_t IJOrK) {
  Planes.IJOrK = IJOrK;
  Planes.MaxIndex = MaxOfPlane(IJOrK);
  Planes.StartIndex = 1;
  Planes.EndIndex = Planes.MaxIndex;
  Planes.IndexSkip = 1;
  Planes.CurrentIndex = 1;
  ShowPlaneFields();
  ShowPlanesStep();
}

// An index typed beyond 1 .. MaxIndex becomes the nearest sensible one,
// with the message naming the largest.
void ReadPlaneField(int Field, int32_t *Value, int32_t Fallback) {
  const ControlId_t id = C(PlanesNumber, Field);
  const int32_t read = DlgTextFieldGetIndexLimit(id, Value, &IndexSpec, true);
  // An unchanged entry is checked as well as a changed one; for any other result the range check
  // and its message are skipped. With MaxIndex 40, a typed 55 becomes 40 in the end field but 1 in
  // the start or skip field, by the Fallback each caller passes.
  if ((read == ValueEntry_Changed || read == ValueEntry_Unchanged) &&
      (*Value <= 0 || *Value > Planes.MaxIndex)) {
    *Value = Fallback;
    // The field is rewritten before the error is reported, so it already holds the corrected value
    // by then.
    DlgTextFieldSetValue(id, &IndexSpec, *Value, nullptr);
    char message[64];
    std::snprintf(message, sizeof message, "Max index is %d", static_cast<int>(Planes.MaxIndex));
    ReportError(message);
  }
  ShowPlanesStep();
}

} // namespace
} // namespace animate_ctl

void UpdateAnimatePlanesDialog(Boolean_t Force, Boolean_t Reset) {
  using namespace animate_ctl;
  if (!BeginUpdate(PlanesNumber, Force, Reset, &Planes.ResetPending))
    return;
  if (!Force && !FrameHasVolumeZone(true)) {
    DropAnimatePlanesDialog();
    return;
  }
  // The maxima are computed before MaxOfPlane is asked for one, so the limits follow the current
  // data.
  ComputePlaneMaxima();
  if (Planes.ResetPending) {
    Planes.IJOrK = 'I';
    // -1 is out of range on purpose: the tests below then turn it into the defaults, start 1, end
    // MaxIndex and skip 1. CurrentIndex has no such test and keeps -1.
    Planes.StartIndex = Planes.EndIndex = Planes.CurrentIndex = Planes.IndexSkip = -1;
  }
  Planes.MaxIndex = MaxOfPlane(Planes.IJOrK);
  // Without a reset, only values that no longer fit are replaced: if MaxIndex is now 20, a kept
  // range of 10 to 35 becomes 10 to 20.
  auto within = [](int32_t Index) { return Index >= 1 && Index <= Planes.MaxIndex; };
  if (!within(Planes.EndIndex))
    Planes.EndIndex = Planes.MaxIndex;
  if (!within(Planes.StartIndex))
    Planes.StartIndex = 1;
  if (!within(Planes.IndexSkip))
    Planes.IndexSkip = 1;
  // Controls 161, 162 and 163 stand for I, J and K, so exactly the one matching IJOrK is switched
  // on.
  for (int i = 0; i < 3; i++)
    DlgToggleSet(C(PlanesNumber, 161 + i), Planes.IJOrK == 'I' + i);
  ShowPlaneFields();
  DlgToggleSet(C(PlanesNumber, 170), Planes.CreateMovieFile);
  ShowPlanesStep();
  Planes.ResetPending = false;
}

void DropAnimatePlanesDialog() {
  animate_ctl::DropAnimateDialog(animate_ctl::Dialogs[AnimateKind_IJKPlanes]);
}

void AnimatePlanesDialogCallback(int32_t Event) {
  using namespace animate_ctl;
  if (RunSharedEvent(Dialogs[AnimateKind_IJKPlanes], Event))
    return;
  switch (Event) {
  case 54070:
  case 54072:
  case 54074:
    // The codes are 2 apart, so 54072 gives 'I' + 1, which is 'J'.
    ChoosePlane(static_cast<int16_t>('I' + (Event - 54070) / 2));
    return;
  case 54076:
    ReadPlaneField(165, &Planes.StartIndex, 1);
    return;
  case 54078:
    ReadPlaneField(167, &Planes.EndIndex, Planes.MaxIndex);
    return;
  case 54080:
    ReadPlaneField(169, &Planes.IndexSkip, 1);
    return;
  case 54086:
  case 54088: {
    int32_t next;
    if (NextArithmetic(PlanesWalk(), Event == 54086, &next)) {
      // Plane indices already count from 1, so next is sent as it is, unlike zones, mappings and
      // contour levels.
      Action_Animate(MacroAction_ANIMATEIJKPLANES, static_cast<char>(Planes.IJOrK), next, next, 1,
                     false, nullptr);
      Planes.CurrentIndex = next;
    }
    ShowPlanesStep();
    RefreshPlotAttrIJKPage();
    return;
  }
  default:
    return;
  }
}

// ---- IJK-blanking (dialog 4) ------------------------------------------------------------

void AnimateBlankDialogStateListener(StateChange_e Code, ArbParam_t Detail) {
  animate_ctl::FollowThreeDFrame(animate_ctl::Dialogs[AnimateKind_IJKBlanking], Code, Detail);
}

namespace animate_ctl {
namespace {

// Both tables follow the order of Blank.Start and Blank.End and of the event codes. The numbers
// jump from 125 to 128 between them, so one formula would not cover all twelve fields.
constexpr int StartFields[6] = {115, 117, 119, 121, 123, 125};
constexpr int EndFields[6] = {128, 130, 132, 134, 136, 138};

// The frame can show an IJK-blanking animation: an ordered volume zone,
// IJK blanking on and its zone active.
Boolean_t BlankingAnimatable() {
  if (!HasData() || !FrameHasVolumeZone(false))
    return false;
  const auto &ijk = CurFrame->Blanking.IJK;
  return ijk.Include && InSet(CurFrame->ActiveFieldZones, ijk.Zone);
}

void StepBlanking(Boolean_t Plus) {
  const int32_t n = Blank.CurrentStep + (Plus ? 1 : -1);
  if (n < 1 || n > Blank.NumSteps)
    return;
  Blank.CurrentStep = n;
  if (BlankPairsValid()) {
    // t runs from 0 at step 1 to 1 at the last step. At step 4 of 10 it is 3 / 9, so a bound going
    // from 0 to 0.9 stands at 0.3. The test for more than one step avoids a division by zero.
    const double t = Blank.NumSteps > 1 ? double(n - 1) / double(Blank.NumSteps - 1) : 0.0;
    double fractions[12];
    for (int i = 0; i < 6; i++) {
      // The first six entries hold the box of this step and the last six the unchanged end box, so
      // the array must have room for twelve.
      fractions[i] = Blank.Start[i] + t * (Blank.End[i] - Blank.Start[i]);
      fractions[i + 6] = Blank.End[i];
    }
    Action_AnimateIJKBlanking(fractions, 1, false, nullptr);
  }
  ShowBlankStep();
}

} // namespace
} // namespace animate_ctl

void UpdateAnimateBlankDialog(Boolean_t Force, Boolean_t Reset) {
  using namespace animate_ctl;
  if (!BeginUpdate(BlankNumber, Force, Reset, &Blank.ResetPending))
    return;
  if (!Force && !BlankingAnimatable()) {
    DropAnimateBlankDialog();
    return;
  }
  const Boolean_t reset = Blank.ResetPending;
  ValidateBlankBox(Blank.Start, 0.0, reset);
  ValidateBlankBox(Blank.End, 0.9, reset);
  // Fewer than two steps leave nothing to move between. CurrentStep goes back to 1 together with
  // the new count, so it lies within it.
  if (reset || Blank.NumSteps < 2) {
    Blank.NumSteps = 10;
    Blank.CurrentStep = 1;
  }
  for (int i = 0; i < 6; i++) {
    // Twelve significant digits keep rounding noise out of the field: a computed
    // 0.30000000000000004 is shown as 0.3.
    DlgTextFieldSetValue(C(BlankNumber, StartFields[i]), &FractionSpec, Blank.Start[i], "%.12lG");
    DlgTextFieldSetValue(C(BlankNumber, EndFields[i]), &FractionSpec, Blank.End[i], "%.12lG");
  }
  DlgTextFieldSetValue(C(BlankNumber, 140), &StepsSpec, Blank.NumSteps, nullptr);
  DlgToggleSet(C(BlankNumber, 146), Blank.CreateMovieFile);
  ShowBlankStep();
  Blank.ResetPending = false;
}

void DropAnimateBlankDialog() {
  animate_ctl::DropAnimateDialog(animate_ctl::Dialogs[AnimateKind_IJKBlanking]);
}

void AnimateBlankDialogCallback(int32_t Event) {
  using namespace animate_ctl;
  if (RunSharedEvent(Dialogs[AnimateKind_IJKBlanking], Event))
    return;
  // The twelve even codes cover the start box and then the end box. Code 54026 gives index 8, so
  // End[2] and field 132. Odd codes in this span fall through to the switch, which ignores them.
  if (Event >= 54010 && Event <= 54032 && Event % 2 == 0) {
    const int index = (Event - 54010) / 2;
    const Boolean_t start = index < 6;
    double *value = start ? &Blank.Start[index] : &Blank.End[index - 6];
    DlgTextFieldGetDouble(C(BlankNumber, start ? StartFields[index] : EndFields[index - 6]), value,
                          &FractionSpec, true);
    return;
  }
  switch (Event) {
  case 54034:
    DlgTextFieldGetInt(C(BlankNumber, 140), &Blank.NumSteps, &StepsSpec, true);
    ShowBlankStep();
    return;
  case 54039:
  case 54040:
    StepBlanking(Event == 54039);
    return;
  default:
    return;
  }
}

// ---- Streamtraces (dialog 5) ------------------------------------------------------------

void AnimateStreamDialogStateListener(StateChange_e Code, ArbParam_t) {
  using namespace animate_ctl;
  if (Code == StateChange_Quitting || !FieldFrame() || !VerifyVectorVariables()) {
    DropAnimateStreamDialog();
    return;
  }
  if (RefreshesOnAnyChange(Code))
    UpdateAnimateStreamDialog(false, true);
}

void UpdateAnimateStreamDialog(Boolean_t Force, Boolean_t Reset) {
  using namespace animate_ctl;
  if (!BeginUpdate(StreamNumber, Force, Reset, &Stream.ResetPending))
    return;
  // The 3D and 2D streamtraces are separate lists, so only the one for the current frame mode
  // counts. A change from 3D to 2D can thus leave none and drop an open dialog, even though the 3D
  // traces still exist.
  const size_t streams = !CurFrame                             ? 0
                         : CurFrame->FrameMode == Frame_ThreeD ? CurFrame->Streams.ThreeD.size()
                                                               : CurFrame->Streams.TwoD.size();
  if (!Force && streams == 0) {
    DropAnimateStreamDialog();
    return;
  }
  // The two counts are tested separately, so an unusable one gets its default without disturbing
  // the other.
  if (Stream.ResetPending || Stream.StepsPerCycle < 1)
    Stream.StepsPerCycle = 20;
  if (Stream.ResetPending || Stream.NumCycles < 1)
    Stream.NumCycles = 3;
  DlgTextFieldSetValue(C(StreamNumber, 152), &CycleSpec, Stream.StepsPerCycle, nullptr);
  DlgTextFieldSetValue(C(StreamNumber, 154), &CycleSpec, Stream.NumCycles, nullptr);
  DlgToggleSet(C(StreamNumber, 155), Stream.CreateMovieFile);
  Stream.ResetPending = false;
}

void DropAnimateStreamDialog() {
  animate_ctl::DropAnimateDialog(animate_ctl::Dialogs[AnimateKind_Streamtraces]);
}

void AnimateStreamDialogCallback(int32_t Event) {
  using namespace animate_ctl;
  if (RunSharedEvent(Dialogs[AnimateKind_Streamtraces], Event))
    return;
  switch (Event) {
  case 54052:
    DlgTextFieldGetInt(C(StreamNumber, 152), &Stream.StepsPerCycle, &CycleSpec, true);
    return;
  case 54054:
    DlgTextFieldGetInt(C(StreamNumber, 154), &Stream.NumCycles, &CycleSpec, true);
    return;
  default:
    return;
  }
}
