/*
 * Turns control events of four extraction dialogs into calls of the Action functions. A traits
 * struct per dialog joins its number, callback and event table, and the registered launchers are
 * built from these. The callbacks share one State, which outlives the windows and carries choices
 * from one opening to the next. Dialog 66 is also reached from the mouse modes: DeliverPoints
 * stores the points, raises PointsDelivered and launches, and the Init event then picks the source
 * from that flag. Dialog 68 also listens for state changes while open, so its opening and closing
 * must add and remove the listener in pairs.
 */
#include "engine/dialogs/data/ExtractDialogs.h"

#include "engine/action/DataOperationActions.h"
#include "engine/base/ErrorReport.h"
#include "engine/data/DataSet.h"
#include "engine/dataops/PolylineExtract.h"
#include "engine/dialogs/data/DataDialogShell.h"
#include "engine/dialogs/data/DataPredicates.h"
#include "engine/dialogs/pattern/DialogPattern.h"
#include "engine/frame/Annotations.h"
#include "engine/framecore/FrameCore.h"
#include "engine/gui/FileDialogs.h"
#include "engine/gui/MainMenuResource.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/gui/StateChange.h"
#include "engine/gui/ValueEntry.h"
#include "engine/interact/PickList.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/macro/RawData.h"
#include "engine/settings/StyleCore.h"
#include "engine/macro/ValueScan.h"

#include <new>
#include <string>
#include <vector>

namespace {
namespace extract_dialogs {

// Numbers used for launching and for building control ids. The templates are filed under other ids
// (1846, 1855, 1907, 1914), so the two must not be mixed.
constexpr int32_t StreamNumber = 65, DataNumber = 66, FEBoundNumber = 68, IsoNumber = 69;

// Control ids stand in the templates, event codes reach the callbacks; the Events tables of the
// traits are the link between them. A new control that must react needs an entry in all three
// places.
constexpr int ConcatCheck = 1847, StreamButton = 1852, BlankText1 = 1849, BlankText2 = 1850,
              CreateBlankText = 1851;
constexpr int32_t StreamExtractEvent = 53020, ConcatEvent = 53022;
constexpr int FileRadio = 1857, ZoneRadio = 1858, DistanceCheck = 1859, CountLabel = 1860,
              CountField = 1861, RegularRadio = 1862, DefiningRadio = 1863, DataButton = 1864;
constexpr int32_t DataExtractEvent = 53160, FileEvent = 53161, ZoneEvent = 53162,
                  CountEvent = 53164, DistanceEvent = 53166, RegularEvent = 53167,
                  DefiningEvent = 53168;
constexpr int SourceList = 1913, RetainCheck = 1909, BoundButton = 1910;
constexpr int32_t BoundExtractEvent = 53000, SourceEvent = 53002;
constexpr int IsoButton = 1916;
constexpr int32_t IsoExtractEvent = 53170;

// The same spec is used to show and to read the count, so both obey the same limits.
const InputSpec CountSpec = MacroCountSpec(1);

// The members keep their values when a dialog closes, unless noted below; ResetExtractDialogs
// brings back these defaults.
struct ExtractState_s {
  // Put back to false at every opening of dialog 65.
  Boolean_t ConcatenateStreams = false;
  Boolean_t ExtractToFile = true;
  Boolean_t ExtractRegularPoints = true;
  Boolean_t IncludeDistanceVar = false;
  int32_t NumExtractPoints = 20;
  // Filled by a mouse mode with Z at 0, emptied when dialog 66 finishes or opens on a picked
  // geometry.
  std::vector<RawXYZTriple_s> ExtractPolyline;
  // Belongs to delivered points: true for the points mode, false for the line mode. A picked
  // geometry is governed by ExtractRegularPoints instead, which has the opposite sense.
  Boolean_t ExtractThroughPointsOnly = false;
  // Decided anew at each opening of dialog 66; it selects the action, the enabled controls and
  // whether the mouse mode is reset at the end.
  Boolean_t ExtractFromGeom = false;
  // Points were handed over by a mouse mode for the next opening.
  Boolean_t PointsDelivered = false;
  // Last name chosen in the file dialog, offered again when LastExtractFileName() is empty.
  std::string LastExtractFileName;
  // Owned here: allocated at the first update, released when dialog 68 drops. Positions in the
  // source list are looked up in this set, so list and set must be refreshed together.
  Set_pa FEBoundZoneSet = nullptr;
  // Counts from 0, while the action counts from 1.
  int32_t FEBoundSourceZone = 0;
};
ExtractState_s State;

// Control 0 stands for the dialog itself, as in the calls that launch, drop or query a whole
// window.
ControlId_t C(int32_t Number, int Control = 0) {
  return MakeControlId(static_cast<uint32_t>(Number), 0, static_cast<uint32_t>(Control));
}

// Null without a current frame, and also for a frame that has no data set; callers test for both
// at once.
const DataSet_s *CurData() {
  return CurFrame ? CurFrame->DataSet : nullptr;
}

// ---- Streamtraces ------------------------------------------------------------------

Boolean_t TimeDashesOn() {
  // Dashes need blanked gaps just as joined streamtraces do, which is why the tests below treat
  // the two conditions alike.
  return CurFrame && CurFrame->GlobalStream.StreamTiming.DoTimeDashes;
}

// True when no usable blanking variable exists: no frame, no variable set, no data set, or a
// variable that is not enabled.
Boolean_t BlankingVarMissing() {
  const int16_t var = CurFrame ? CurFrame->Blanking.Value.Var : int16_t(-1);
  // The order matters: without a frame var is -1, and the first test ends the expression before
  // the data set is used.
  return var < 0 || !CurData() || !IsVarEnabled(CurData(), var);
}

// Leads to one of three displays: no text, the text about creating a variable, or the pair about
// the present variable. All are hidden first because BlankText2 and CreateBlankText occupy the
// same rectangle in the template.
void ShowStreamTexts() {
  for (int id : {BlankText1, BlankText2, CreateBlankText})
    DlgSetVisibility(C(StreamNumber, id), false);
  if (!State.ConcatenateStreams && !TimeDashesOn())
    return;
  if (BlankingVarMissing()) {
    DlgSetVisibility(C(StreamNumber, CreateBlankText), true);
    return;
  }
  DlgSetVisibility(C(StreamNumber, BlankText1), true);
  DlgSetVisibility(C(StreamNumber, BlankText2), true);
}

// FALSE when the blanking variable is an axis variable: the extraction
// cannot go on.
Boolean_t CheckStreamBlanking() {
  // Nothing to check when no gaps are needed, or when there is no variable yet whose settings
  // could conflict.
  if ((!State.ConcatenateStreams && !TimeDashesOn()) || BlankingVarMissing())
    return true;
  // CurFrame is not null here, since BlankingVarMissing would have returned true without one.
  const ValueBlanking_s &b = CurFrame->Blanking.Value;
  if (!IsNonAxisVariable(b.Var)) {
    ReportError("Your current value-blanking variable is also assigned as an axis variable.  "
                "Streamtraces which require value blanking cannot be extracted.");
    return false;
  }
  // A cutoff from -1 up to but excluding 1 passes if values below are cut: 0 and 0.5 are quiet,
  // 1.0 warns. The negated form makes a NaN cutoff warn too. This is a warning only, and the
  // extraction goes on.
  if (!(b.ValueCutoff >= -1.0 && b.ValueCutoff < 1.0 && b.CutBelow))
    ShowMessageBox("Your current value-blanking settings are not compatible\nwith those required "
                   "to display extracted streamtrace zones.\n\nThe required settings are a "
                   "Cutoff Value of 0, a Blank\nRegion of At or Below Cutoff, and a Cell Mode of "
                   "Corner.",
                   MessageBox_Warning);
  return true;
}

// The blanking check comes first because it can refuse before any zone is created. On refusal or
// failure the dialog stays up, so that the settings can be changed and the extraction repeated.
void ExtractStreams() {
  if (!CheckStreamBlanking() || !Action_CreateStreamZones(State.ConcatenateStreams))
    return;
  ShowMessageBox("Streamtrace extraction successful", MessageBox_Information);
  DlgDrop(C(StreamNumber));
}

// ---- Data points -------------------------------------------------------------------

Boolean_t SinglePolylinePicked() {
  // The count is tested before element 0 is read, and the object type before the pointer is taken
  // for a geometry record; swapping these tests would read through a wrong pointer.
  return NumPickObjects == 1 && PickObjects[0].ObjectType == PickObject_Geom &&
         reinterpret_cast<const GeomRecord_s *>(PickObjects[0].Object)->GeomType ==
             GeomForm_LineSegs;
}

// The distance variable goes with file output only. Choosing a zone clears the choice itself and
// not just the box, so going to Zone and back to File leaves it off.
void ShowDistanceCheck() {
  if (!State.ExtractToFile)
    State.IncludeDistanceVar = false;
  DlgToggleSet(C(DataNumber, DistanceCheck), State.IncludeDistanceVar);
  DlgSetSensitivity(C(DataNumber, DistanceCheck), State.ExtractToFile);
}

// A count makes sense only where points are spaced along a path: regular points on a geometry, or
// a line from the mouse. Where the given points themselves are extracted, label and field are
// greyed.
void EnableCount() {
  const Boolean_t enable =
      State.ExtractFromGeom ? State.ExtractRegularPoints : !State.ExtractThroughPointsOnly;
  DlgSetSensitivity(C(DataNumber, CountLabel), enable);
  DlgSetSensitivity(C(DataNumber, CountField), enable);
}

// Runs on the Init event. It settles the source first, since the enabling of the count and of the
// two geometry radios depends on it.
void OpenDataDialog() {
  // Opened without freshly collected points (the menu's entry for a picked
  // geometry, in whichever mouse mode), the source is the geometry.
  State.ExtractFromGeom = CurrentMouseMode == Mouse_Select || !State.PointsDelivered;
  // The flag is good for one opening. Left set, a later opening from the menu could take the old
  // points for new ones.
  State.PointsDelivered = false;
  if (State.ExtractFromGeom)
    State.ExtractPolyline.clear();
  EnableCount();
  // The choice between regular and defining points applies to a geometry; for delivered points the
  // mouse mode has already made it.
  for (int id : {RegularRadio, DefiningRadio})
    DlgSetSensitivity(C(DataNumber, id), State.ExtractFromGeom);
  DlgToggleSet(C(DataNumber, RegularRadio), State.ExtractRegularPoints);
  DlgToggleSet(C(DataNumber, DefiningRadio), !State.ExtractRegularPoints);
  DlgToggleSet(C(DataNumber, FileRadio), State.ExtractToFile);
  DlgToggleSet(C(DataNumber, ZoneRadio), !State.ExtractToFile);
  ShowDistanceCheck();
  DlgTextFieldSetValue(C(DataNumber, CountField), &CountSpec, State.NumExtractPoints, nullptr);
}

// Common end for a successful extraction and for cancelling. The points are given up in both
// cases, and shrink_to_fit asks for their memory back as well.
void FinishDataDialog() {
  const Boolean_t fromGeom = State.ExtractFromGeom;
  State.ExtractPolyline.clear();
  State.ExtractPolyline.shrink_to_fit();
  DlgDrop(C(DataNumber));
  // Delivered points came from an extraction mouse mode, which ends with the dialog. An opening on
  // a geometry did not depend on such a mode, so the current one is left alone.
  if (!fromGeom)
    SetMouseMode(Mouse_Select);
}

// Chooses the action by source. Both take a flag for using just the given points, hence the
// negation of ExtractRegularPoints in the geometry call.
Boolean_t RunDataExtraction() {
  // Masked here as well, so a zone extraction never asks for the distance, whatever
  // IncludeDistanceVar holds.
  const Boolean_t distance = State.ExtractToFile && State.IncludeDistanceVar;
  // Points into the string held by State, so that string must not be reassigned until the action
  // has returned.
  const char *file = State.LastExtractFileName.c_str();
  if (State.ExtractFromGeom)
    return Action_ExtractFromGeometry(!State.ExtractRegularPoints, distance, State.NumExtractPoints,
                                      State.ExtractToFile, file);
  return Action_ExtractFromPolyline(
      State.ExtractPolyline.data(), static_cast<int32_t>(State.ExtractPolyline.size()), false,
      State.ExtractThroughPointsOnly, distance, State.NumExtractPoints, State.ExtractToFile, file);
}

// A zone is attempted once. For a file the name is asked for again after each failed attempt,
// until one succeeds or the file dialog is cancelled; cancelling leaves dialog 66 open with its
// points.
void ExtractData() {
  // Neither collected points nor one picked polyline: nothing to extract.
  if (State.ExtractFromGeom ? !SinglePolylinePicked() : State.ExtractPolyline.empty()) {
    ReportError("There are no points or polyline to extract from");
    return;
  }
  if (!State.ExtractToFile) {
    if (RunDataExtraction())
      FinishDataDialog();
    return;
  }
  for (;;) {
    std::string name;
    // The engine's own last name has priority, and the one remembered here fills in when that is
    // empty. Both are read again on each round.
    const std::string &last = LastExtractFileName();
    const std::string defaultName = last.empty() ? State.LastExtractFileName : last;
    if (!DialogGetFileName(FileDialog_Write, &name, "Extract DataPoints to File",
                           defaultName.c_str(), "ASCII Data Files",
                           GlobalStyle.FileConfig.FNameExtension[Filter_OutputAsciiDataFile],
                           DlgIdToWindow(C(DataNumber)), 1237))
      return;
    // Must be stored before the run, because RunDataExtraction takes the name from State.
    State.LastExtractFileName = name;
    if (RunDataExtraction()) {
      FinishDataDialog();
      return;
    }
  }
}

// Takes over the points of a finished mouse action and opens dialog 66 on them. X and Y must hold
// NumPts values each; they are copied, so the caller's arrays are not needed afterwards.
Boolean_t DeliverPoints(int32_t NumPts, const double *X, const double *Y, Boolean_t PointsOnly) {
  State.ExtractThroughPointsOnly = PointsOnly;
  try {
    // A negative count is treated as 0. The polyline is then empty, the dialog still opens, and
    // ExtractData reports that there is nothing to extract.
    State.ExtractPolyline.assign(static_cast<size_t>(NumPts > 0 ? NumPts : 0), RawXYZTriple_s{});
  } catch (const std::bad_alloc &) {
    State.ExtractPolyline.clear();
    ReportError("Cannot allocate scratch space for extracted data");
    return false;
  }
  for (int32_t i = 0; i < NumPts; i++)
    State.ExtractPolyline[static_cast<size_t>(i)] = {X[i], Y[i], 0.0};
  // Has to precede the launch: OpenDataDialog reads the flag on Init and would otherwise fall back
  // to the picked geometry and clear the points.
  State.PointsDelivered = true;
  DlgLaunch(MakeControlId(MainWindowDialogNumber, 0, 0), C(DataNumber),
            FindDialogLauncher(DataNumber), DialogMode_ModelessLocked);
  return true;
}

// Handles what remains after opening and closing. The handlers keep State in step with the
// controls, and the extraction reads State rather than the window.
void DataEvent(int32_t Event) {
  switch (Event) {
  case FileEvent:
  case ZoneEvent:
    State.ExtractToFile = Event == FileEvent;
    ShowDistanceCheck();
    break;
  case DistanceEvent:
    // The auto check box flips itself and this flips the stored value, so both must start out
    // equal; ShowDistanceCheck sees to that.
    State.IncludeDistanceVar = !State.IncludeDistanceVar;
    break;
  case CountEvent:
    // Reads straight into State under CountSpec when the field is committed.
    DlgTextFieldGetInt(C(DataNumber, CountField), &State.NumExtractPoints, &CountSpec, true);
    break;
  case RegularEvent:
  case DefiningEvent:
    State.ExtractRegularPoints = Event == RegularEvent;
    EnableCount();
    break;
  case DataExtractEvent:
    ExtractData();
    break;
  default:
    break;
  }
}

// ---- FE boundary -------------------------------------------------------------------

void DropFEBound() {
  // Passed by address; UpdateExtractFEBoundDialog allocates a new set whenever it finds this
  // pointer null.
  DeallocSet(&State.FEBoundZoneSet);
  DlgDrop(C(FEBoundNumber));
}

void ExtractBoundary() {
  // Zone 0 here is zone 1 for the action. The check box says retain while the argument has the
  // opposite sense, hence the negation. The dialog stays open afterwards, ready for another source
  // zone.
  if (Action_MakeFEBoundary(State.FEBoundSourceZone + 1,
                            !DlgToggleGet(C(FEBoundNumber, RetainCheck))))
    ShowMessageBox("Boundary zone created", MessageBox_Information);
}

// The list gives a position, not a zone. With zones 1 and 4 in the set, position 1 means zone 4.
// No selection, or a position without a member, keeps the former source.
void ChooseSource() {
  const int32_t position = DlgOptionMenuGet(C(FEBoundNumber, SourceList));
  const int32_t zone = position < 0 ? -1 : GetMemberAtPosition(State.FEBoundZoneSet, position);
  if (zone >= 0)
    State.FEBoundSourceZone = zone;
}

// Declared ahead because the listener closes the dialog, and closing must name the listener to
// remove it.
void FEBoundListener(StateChange_e Code, ArbParam_t Data);

// The way to close once the dialog is open: DropFEBound by itself would leave the listener
// registered for a window that is gone.
void CloseFEBound() {
  RemoveStateChangeListener(FEBoundListener);
  DropFEBound();
}

void FEBoundListener(StateChange_e Code, ArbParam_t Data) {
  const FrameMode_e mode = CurFrame ? CurFrame->FrameMode : Frame_Empty;
  // XY and sketch frames offer no source for this dialog, so a switch to either closes it, as does
  // quitting.
  if (Code == StateChange_Quitting || mode == Frame_XY || mode == Frame_Sketch) {
    CloseFEBound();
    return;
  }
  // Of the style changes just two can alter the list, the frame mode and the active zones; the
  // rest are ignored to spare a refill.
  if (IsDataStructureChange(Code) || Code == StateChange_ZoneNameChanged ||
      (Code == StateChange_Style &&
       (Data == MacroOption_FRAMEMODE || Data == MacroOption_ACTIVEFIELDZONES)))
    UpdateExtractFEBoundDialog(false);
}

// ---- Windows and templates ------------------------------------------------------

struct StreamTraits {
  // Read by CQZDataShellDialog at compile time. Cancel and Close are not in the table; the
  // callback receives them as dialog events.
  static constexpr int32_t Number = StreamNumber;
  static constexpr DialogCallback_pf Callback = ExtractStreamDialogCallback;
  static std::vector<ControlEvent_s> Events() {
    return {{ConcatCheck, ControlEvent_s::Clicked, ConcatEvent},
            {StreamButton, ControlEvent_s::Clicked, StreamExtractEvent}};
  }
};
// The count field appears twice: in Events, for the code sent on commit, and in Edits, which names
// the text fields.
struct DataTraits {
  static constexpr int32_t Number = DataNumber;
  static constexpr DialogCallback_pf Callback = ExtractDataDialogCallback;
  static std::vector<ControlEvent_s> Events() {
    using E = ControlEvent_s;
    return {{FileRadio, E::Clicked, FileEvent},         {ZoneRadio, E::Clicked, ZoneEvent},
            {DistanceCheck, E::Clicked, DistanceEvent}, {CountField, E::Commit, CountEvent},
            {RegularRadio, E::Clicked, RegularEvent},   {DefiningRadio, E::Clicked, DefiningEvent},
            {DataButton, E::Clicked, DataExtractEvent}};
  }
  static std::vector<int> Edits() { return {CountField}; }
};
// The retain box has no event, because ExtractBoundary reads it from the window at the moment of
// extraction. The template has no Cancel button, so the callback deals with Close alone.
struct FEBoundTraits {
  static constexpr int32_t Number = FEBoundNumber;
  static constexpr DialogCallback_pf Callback = ExtractFEBoundDialogCallback;
  static std::vector<ControlEvent_s> Events() {
    return {{SourceList, ControlEvent_s::ListEnd, SourceEvent},
            {BoundButton, ControlEvent_s::Clicked, BoundExtractEvent}};
  }
};
struct IsoTraits {
  static constexpr int32_t Number = IsoNumber;
  static constexpr DialogCallback_pf Callback = ExtractIsoSurfaceDialogCallback;
  static std::vector<ControlEvent_s> Events() {
    return {{IsoButton, ControlEvent_s::Clicked, IsoExtractEvent}};
  }
};

using win::DialogItem;
constexpr win::DWORD Radio = win::BS_AUTORADIOBUTTON | win::WS_TABSTOP;
constexpr win::DWORD Check = win::BS_AUTOCHECKBOX | win::WS_TABSTOP;
constexpr win::DWORD Text = win::SS_LEFT;

// Builds the four templates and copies each into the table under its resource id. Controls used by
// the code must carry the constants from above; static texts that are never addressed have plain
// numbers.
void AddExtractResources(win::ResourceTable *Table) {
  const char *blank =
      "Value-Blanking is used to blank out the areas between individual streamtraces and "
      "streamtrace timing dashes.";
  win::DialogTemplate stream = DataDialogFrame("Extract Streamtraces", 260, 150);
  stream.Items = {
      DialogItem(1848, "Static",
                 "This option extracts Streamtraces as zones. All new zone names will be "
                 "automatically generated.",
                 Text, 6, 4, 248, 18),
      DialogItem(ConcatCheck, "Button", "&Concatenate Common Streamtraces into One Zone", Check, 6,
                 26, 248, 10),
      DialogItem(BlankText1, "Static", blank, Text, 6, 42, 248, 18),
      DialogItem(BlankText2, "Static",
                 "Your current Value-Blanking variable will be assigned values for the new "
                 "streamtrace zone(s).  Confirm that Value-Blanking is on to correctly plot "
                 "streamtraces.",
                 Text, 6, 64, 248, 36),
      DialogItem(CreateBlankText, "Static",
                 "Value-Blanking is used to blank out the areas between individual streamtraces "
                 "and streamtrace timing dashes. Zynaris will create a Value-Blanking variable "
                 "and turn on Value-Blanking.",
                 Text, 6, 64, 248, 36)};
  AddDataDialogButtons(&stream, StreamButton, "Extract", "Cancel", win::IDCANCEL);
  Table->Dialogs[1846] = stream;

  win::DialogTemplate data = DataDialogFrame("Extract DataPoints", 240, 150);
  data.Items = {
      DialogItem(1856, "Button", "Extract Data to", win::BS_GROUPBOX, 6, 2, 228, 40),
      DialogItem(FileRadio, "Button", "&File", Radio, 12, 13, 50, 10),
      DialogItem(ZoneRadio, "Button", "&Zone", Radio, 12, 27, 50, 10),
      DialogItem(DistanceCheck, "Button", "&Include distance variable", Check, 80, 13, 150, 10),
      DialogItem(CountLabel, "Static", "&Number of points to extract", win::SS_RIGHT, 6, 50, 120,
                 9),
      DialogItem(CountField, "Edit", "", win::WS_TABSTOP | win::WS_BORDER | win::ES_AUTOHSCROLL,
                 130, 48, 60, 12),
      DialogItem(RegularRadio, "Button", "Extract regular points &along geometry", Radio, 6, 68,
                 228, 10),
      DialogItem(DefiningRadio, "Button", "Extract only points which &define geometry", Radio, 6,
                 82, 228, 10)};
  AddDataDialogButtons(&data, DataButton, "Extract", "Cancel", win::IDCANCEL);
  Table->Dialogs[1855] = data;

  win::DialogTemplate fe = DataDialogFrame("Extract FE-Boundary", 240, 90);
  fe.Items = {DialogItem(1912, "Static", "&Source Zone", win::SS_RIGHT, 6, 8, 50, 9),
              DialogItem(SourceList, "ComboBox", "",
                         win::CBS_DROPDOWNLIST | win::WS_VSCROLL | win::WS_TABSTOP, 60, 6, 174, 80),
              DialogItem(RetainCheck, "Button",
                         "&Retain boundaries between blanked and unblanked cells", Check, 6, 28,
                         228, 10)};
  AddDataDialogButtons(&fe, BoundButton, "Extract");
  Table->Dialogs[1907] = fe;

  win::DialogTemplate iso = DataDialogFrame("Extract Iso-Surfaces", 240, 90);
  iso.Items = {DialogItem(1915, "Static",
                          "This option creates a single zone for each contour level that passes "
                          "through any active volume zone.   All new zone names are generated "
                          "automatically.  Continue extracting?",
                          Text, 6, 4, 228, 46)};
  AddDataDialogButtons(&iso, IsoButton, "Extract", "Cancel", win::IDCANCEL);
  Table->Dialogs[1914] = iso;
}

// The line and points modes hand their points to dialog 66; the mode's
// preparation installs the matching callback.
void PrepareExtractMode(int32_t Mode) {
  // Other modes leave the installed callback as it is, which does no harm to them as it belongs to
  // the two extraction modes.
  if (Mode == Mouse_ExtractPoints)
    InstallExtractCallback(ExtractPointsCallback);
  else if (Mode == Mouse_ExtractLine)
    InstallExtractCallback(ExtractLineCallback);
}

} // namespace extract_dialogs
} // namespace

// Refills the source list and the retain box. Init marks the opening call, which must work before
// the window counts as up; later calls do nothing unless it is up.
void UpdateExtractFEBoundDialog(Boolean_t Init) {
  using namespace extract_dialogs;
  if (!DlgExists(C(FEBoundNumber)) || (!Init && !DlgIsUp(C(FEBoundNumber))))
    return;
  // When a change has taken away the last finite-element zone, the dialog closes instead of
  // showing an empty list.
  if (!Init && !HasFEZone()) {
    CloseFEBound();
    return;
  }
  if (!State.FEBoundZoneSet && !(State.FEBoundZoneSet = AllocSet(true)))
    return;
  // The set is kept between updates, so old members have to go before the enabled zones that are
  // not ordered are added.
  ClearSet(State.FEBoundZoneSet);
  const Set_s *zones = CurData() ? CurData()->EnabledZones : nullptr;
  if (zones)
    for (int32_t z = GetNextMember(zones, BAD_SET_VALUE); z != BAD_SET_VALUE;
         z = GetNextMember(zones, z))
      if (GetZoneType(CurData(), z) != ZoneType_Ordered)
        AddToSet(State.FEBoundZoneSet, z, true);
  // The remembered source stays while it is still a candidate. With candidates 2 and 5 and a
  // remembered 3, zone 2 takes over; with no candidates it falls to 0.
  if (!InSet(State.FEBoundZoneSet, State.FEBoundSourceZone)) {
    const int32_t first = GetNextMember(State.FEBoundZoneSet, BAD_SET_VALUE);
    State.FEBoundSourceZone = first == BAD_SET_VALUE ? 0 : first;
  }
  DlgOptionMenuSelectSetMember(C(FEBoundNumber, SourceList), State.FEBoundZoneSet,
                               State.FEBoundSourceZone, SetList_Zones);
  // Retaining boundaries between blanked and unblanked cells has a meaning only under value
  // blanking. Without it the box is cleared as well as greyed, since ExtractBoundary reads it even
  // when greyed.
  const Boolean_t blanking = CurFrame && CurFrame->Blanking.Value.Include;
  if (!blanking)
    DlgToggleSet(C(FEBoundNumber, RetainCheck), false);
  DlgSetSensitivity(C(FEBoundNumber, RetainCheck), blanking);
}

void ExtractStreamDialogCallback(int32_t Event) {
  using namespace extract_dialogs;
  ResetIncompleteMouseMode(0);
  if (Event == DialogEvent_Init) {
    // State and box are cleared together, because ConcatEvent merely flips the stored value and
    // would stay inverted if they differed at the start.
    State.ConcatenateStreams = false;
    DlgToggleSet(C(StreamNumber, ConcatCheck), false);
    ShowStreamTexts();
  } else if (Event == ConcatEvent) {
    State.ConcatenateStreams = !State.ConcatenateStreams;
    ShowStreamTexts();
  } else if (Event == StreamExtractEvent) {
    ExtractStreams();
  } else if (Event == DialogEvent_Cancel || Event == DialogEvent_Close) {
    DlgDrop(C(StreamNumber));
  }
}

// Cancel and Close share one path, so the points are released and the mouse mode restored however
// the dialog ends.
void ExtractDataDialogCallback(int32_t Event) {
  using namespace extract_dialogs;
  // The extraction mode stays in force while the dialog is up.
  ResetIncompleteMouseMode(CurrentMouseMode == Mouse_Select ? 0
                           : State.ExtractThroughPointsOnly ? Mouse_ExtractPoints
                                                            : Mouse_ExtractLine);
  if (Event == DialogEvent_Init)
    OpenDataDialog();
  else if (Event == DialogEvent_Cancel || Event == DialogEvent_Close)
    FinishDataDialog();
  else
    DataEvent(Event);
}

void ExtractFEBoundDialogCallback(int32_t Event) {
  using namespace extract_dialogs;
  ResetIncompleteMouseMode(0);
  if (Event == DialogEvent_Init) {
    // Registered at opening and removed in CloseFEBound; the first fill follows with Init true, as
    // the window may not be up yet.
    AddStateChangeListener(FEBoundListener);
    UpdateExtractFEBoundDialog(true);
  } else if (Event == DialogEvent_Close) {
    CloseFEBound();
  } else if (Event == SourceEvent) {
    ChooseSource();
  } else if (Event == BoundExtractEvent) {
    ExtractBoundary();
  }
}

// Needs no Init step, having no choices to show. A failed action leaves the dialog up for another
// try.
void ExtractIsoSurfaceDialogCallback(int32_t Event) {
  using namespace extract_dialogs;
  ResetIncompleteMouseMode(0);
  if (Event == IsoExtractEvent) {
    if (Action_CreateIsoZones()) {
      ShowMessageBox("Iso-surface extraction successful", MessageBox_Information);
      DlgDrop(C(IsoNumber));
    }
  } else if (Event == DialogEvent_Cancel || Event == DialogEvent_Close) {
    DlgDrop(C(IsoNumber));
  }
}

// The line gives just the path: false leaves the count field enabled, and the number of points is
// chosen in the dialog.
Boolean_t ExtractLineCallback(int32_t NumPts, double *X, double *Y) {
  return extract_dialogs::DeliverPoints(NumPts, X, Y, false);
}

// Here the collected points are the result themselves, so the count field is greyed.
Boolean_t ExtractPointsCallback(int32_t NumPts, double *X, double *Y) {
  return extract_dialogs::DeliverPoints(NumPts, X, Y, true);
}

void InstallExtractDialogs() {
  using namespace extract_dialogs;
  AddEngineResourceAdder(AddExtractResources);
  RegisterDialogLauncher(StreamNumber, LaunchPatternDialog<CQZDataShellDialog<StreamTraits>>);
  RegisterDialogLauncher(DataNumber, LaunchPatternDialog<CQZDataShellDialog<DataTraits>>);
  RegisterDialogLauncher(FEBoundNumber, LaunchPatternDialog<CQZDataShellDialog<FEBoundTraits>>);
  RegisterDialogLauncher(IsoNumber, LaunchPatternDialog<CQZDataShellDialog<IsoTraits>>);
  // Installing an empty set hands back the services in force, which are then extended and put
  // back. Whatever else they contain is thereby preserved.
  MouseModeServices_s mouse = InstallMouseModeServices({});
  auto previous = mouse.PrepareMode;
  // An earlier preparation still runs, and runs first. Calling this installer again would wrap the
  // hook once more.
  mouse.PrepareMode = [previous](int32_t Mode) {
    if (previous)
      previous(Mode);
    PrepareExtractMode(Mode);
  };
  InstallMouseModeServices(std::move(mouse));
}

void ResetExtractDialogs() {
  using namespace extract_dialogs;
  // Must come before the assignment, which would overwrite the only pointer to the set.
  DeallocSet(&State.FEBoundZoneSet);
  State = ExtractState_s{};
}
