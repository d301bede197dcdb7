// The Streamtrace Placement panel: window class, controller, listener and
// template. The positions, the zone of index positions and the rake flag
// are kept here for the whole run; the format and direction also go into
// the stream default of the frame's kind (a style value, set through
// SetValue), which the streamtrace mouse mode places with. Streams are added
// through the Streamtrace action, so a placement is recorded.
#include "engine/dialogs/style/StreamPlacementDialog.h"

#include "engine/action/StreamtraceActions.h"
#include "engine/base/ErrorReport.h"
#include "engine/base/Set.h"
#include "engine/data/DataSet.h"
#include "engine/data/FieldData.h"
#include "engine/data/IndexRange.h"
#include "engine/data/PointLocate.h"
#include "engine/dialogs/pattern/DialogPattern.h"
#include "engine/dialogs/style/StylePanelTemplates.h"
#include "engine/frame/DataRanges.h"
#include "engine/frame/Redraw.h"
#include "engine/framecore/FrameCore.h"
#include "engine/gui/CustomControls.h"
#include "engine/gui/GuiErrorReport.h"
#include "engine/gui/MainMenu.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/gui/StateChange.h"
#include "engine/gui/Updaters.h"
#include "engine/gui/ValueEntry.h"
#include "engine/interact/Probe.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/render/Streamtraces.h"
#include "engine/settings/StyleCore.h"
#include "engine/style/SetValue.h"
#include "engine/view/ThreeDView.h"

#include <array>
#include <cstdio>
#include <new>
#include <vector>

namespace {
namespace streamplace {

// Both C() and the launcher registration in InstallStreamPlacementDialog use this number, so the
// control ids always belong to the dialog that is launched.
constexpr int32_t Number = 150;
constexpr const char *RealFormat = "%.12lG";
const InputSpec CoordSpec = {InputKind_Double, -1e150, 1e150, 1.0, nullptr};
const InputSpec RakePointsSpec = {InputKind_Short, 0, 5000, 1.0, nullptr};

// FormatList and DirectionList serve twice: as control ids and as the keys of the menu resources
// that SubclassControls fills those combo boxes from.
constexpr int FormatLabel = 4918, FormatList = 4917, DirectionList = 4923, IJKRadio = 4928,
              XYZRadio = 4929, ZoneList = 4960, RakeCheck = 4950, PlaceButton = 4954,
              RakeField = 4953, CountLabel = 4956, DeleteButton = 4957;
// EFormat and EDirection are bases of ranges, the other codes stand for one event each. A list
// choice arrives as base plus position, so 28002 is the third format, and HandleEvent subtracts
// the base again. A new code must stay clear of 28000 to 28003 and of the direction range.
constexpr int32_t EFormat = 28000, EDirection = 28012, EUseIJK = 28022, EUseXYZ = 28020,
                  EZone = 28119, ERake = 28027, EPlace = 28024, ERakePoints = 28023,
                  EDeleteAll = 28010;

// The position rows, start (0) and rake end (1), each with its three
// fields, spinners and labels and the codes they send.
struct Row_s {
  // The array position is the axis: 0 is X or I, 1 is Y or J, 2 is Z or K. The same position
  // indexes Coordinate, State.Index and State.ZoneMax, so the order has to agree everywhere.
  std::array<int, 3> Labels, Fields, Spinners;
  std::array<int32_t, 3> Commits, Ups, Downs;
};
constexpr std::array<Row_s, 2> Rows = {{{{4932, 4935, 4938},
                                         {4933, 4936, 4939},
                                         {4934, 4937, 4940},
                                         {28030, 28032, 28034},
                                         {28036, 28038, 28040},
                                         {28042, 28044, 28046}},
                                        {{4941, 4944, 4947},
                                         {4942, 4945, 4948},
                                         {4943, 4946, 4949},
                                         {28060, 28062, 28064},
                                         {28066, 28068, 28070},
                                         {28072, 28074, 28076}}}};

// The format list's entries in order.
constexpr std::array<int32_t, 4> FormatTypes = {Stream_SurfaceLine, Stream_VolumeLine,
                                                Stream_VolumeRibbon, Stream_VolumeRod};

// Coordinates (NextStream) and index positions (Index) are held side by side, and UseXYZ picks the
// set that the fields show and edit. Neither is converted into the other on a switch, so going to
// IJK and back leaves the coordinates as they were. NextStream also carries the type and direction
// for both ways of placing.
struct Placement_s {
  Boolean_t UseXYZ = true;
  int16_t PlacementZone = -1;
  Boolean_t EnterRake = false;
  StreamtracePosition NextStream;
  // 0-based; -1 is the maximum, -2 the one before it.
  std::array<std::array<int32_t, 3>, 2> Index = {};
  // TakeZoneDimensions sets this from PlacementZone and has to run after each change of zone,
  // before ClampIndexes or ReadIndex relies on it. With all ones, only the indexes 0 and -1 fit.
  std::array<int32_t, 3> ZoneMax = {1, 1, 1};
  // There is no step of its own for Z: ReadPosition uses SpinStepX for it.
  double SpinStepX = 0.0, SpinStepY = 0.0;
};
Placement_s State;

ControlId_t C(int Id) {
  return MakeControlId(Number, 0, static_cast<uint32_t>(Id));
}

Boolean_t IsThreeD() {
  return CurFrame && CurFrame->FrameMode == Frame_ThreeD;
}

Boolean_t IsVolumeType(int32_t Type) {
  return Type == Stream_VolumeLine || Type == Stream_VolumeRibbon || Type == Stream_VolumeRod;
}

const DataSet_s *Data() {
  return CurFrame ? CurFrame->DataSet : nullptr;
}

// The order of the tests matters: no data set or a negative zone (-1 is "none") ends the test
// before the set is looked at. ZoneIsOrdered relies on this before it indexes Zones.
Boolean_t IsZone(int32_t Zone) {
  return Data() && Zone >= 0 && InSet(Data()->EnabledZones, Zone);
}

Boolean_t ZoneIsOrdered(int32_t Zone) {
  return IsZone(Zone) && Data()->Zones[static_cast<size_t>(Zone)].Type == ZoneType_Ordered;
}

// The returned reference points into State.NextStream, not into the local pointer arrays, so it
// stays valid after the return and writing through it changes the kept position.
double &Coordinate(size_t Row, size_t Axis) {
  StreamtracePosition &p = State.NextStream;
  std::array<double *, 3> start = {&p.X, &p.Y, &p.Z}, end = {&p.X2, &p.Y2, &p.Z2};
  return *(Row == 0 ? start : end)[Axis];
}

int32_t StreamCount() {
  if (!CurFrame)
    return 0;
  const FrameStreams_s &s = GetFrameStreams(CurFrame);
  return static_cast<int32_t>(IsThreeD() ? s.ThreeD.size() : s.TwoD.size());
}

// ---- Zone and points -----------------------------------------------------------------------

void TakeZoneDimensions() {
  // Starting at 1 gives a missing zone the size 1 x 1 x 1 instead of 0, which would leave no index
  // that fits. In a zone that is not ordered only the first index selects a point, so J and K are
  // held at 1.
  int32_t i = 1, j = 1, k = 1;
  if (IsZone(State.PlacementZone))
    GetZoneIndicies(Data(), State.PlacementZone, &i, &j, &k);
  if (!ZoneIsOrdered(State.PlacementZone))
    j = k = 1;
  State.ZoneMax = {i, j, k};
}

// A negative index beyond the maximum becomes minus the maximum, one at or
// beyond it the maximum - 1.
void ClampIndexes() {
  // With a maximum of 10, -12 becomes -10 and 10 becomes 9, while -1 stays. -10 is allowed because
  // negative indexes count from the end: -1 is the tenth point and -10 the first.
  for (auto &row : State.Index)
    for (size_t a = 0; a < 3; a++) {
      const int32_t max = State.ZoneMax[a];
      if (row[a] < 0 && -row[a] > max)
        row[a] = -max;
      else if (row[a] >= max)
        row[a] = max - 1;
    }
}

// The values of the frame's X, Y and (3D) Z axis variables at a point.
Boolean_t PointPosition(int32_t Zone, int32_t Point, double *X, double *Y, double *Z) {
  // In a 2D frame only X and Y are written and *Z keeps what the caller had in it.
  const Boolean_t threeD = IsThreeD();
  const int32_t vars[3] = {threeD ? CurFrame->ThreeDAxis.XVar : CurFrame->TwoDAxis.XVar,
                           threeD ? CurFrame->ThreeDAxis.YVar : CurFrame->TwoDAxis.YVar,
                           threeD ? CurFrame->ThreeDAxis.ZVar : -1};
  double *out[3] = {X, Y, Z};
  for (size_t a = 0; a < (threeD ? 3u : 2u); a++) {
    const FieldData_s *values = GetFieldDataPtr(Data(), Zone, vars[a]);
    if (!values)
      return false;
    *out[a] = GetFieldDataValue(values, Point);
  }
  return true;
}

// ---- Showing --------------------------------------------------------------------------------

void ShowPosition(size_t Row, size_t Axis) {
  const ControlId_t field = C(Rows[Row].Fields[Axis]);
  if (State.UseXYZ)
    DlgTextFieldSetValue(field, &CoordSpec, Coordinate(Row, Axis), RealFormat);
  else
    DlgTextFieldSetIndex(field, State.Index[Row][Axis]);
}

void ShowPositions() {
  for (size_t r = 0; r < Rows.size(); r++)
    for (size_t a = 0; a < 3; a++)
      ShowPosition(r, a);
}

void ShowCount() {
  char text[32];
  std::snprintf(text, sizeof text, "%d", static_cast<int>(StreamCount()));
  DlgLabelSetString(C(CountLabel), text);
}

void SetRowSensitivity(size_t Row, size_t Axis, Boolean_t Enable) {
  DlgSetSensitivity(C(Rows[Row].Labels[Axis]), Enable);
  DlgSetSensitivity(C(Rows[Row].Fields[Axis]), Enable);
  DlgSetSensitivity(C(Rows[Row].Spinners[Axis]), Enable);
}

void ApplyLabelsAndEnabling() {
  static const std::array<const char *, 3> xyz = {"X", "Y", "Z"}, ijk = {"I", "J", "K"};
  const int16_t zone = State.PlacementZone;
  const Boolean_t ordered = ZoneIsOrdered(zone);
  const std::array<Boolean_t, 3> on = {true, State.UseXYZ || ordered,
                                       (State.UseXYZ && IsThreeD()) ||
                                           (ordered && ZoneIsVolume(CurFrame, zone))};
  for (size_t r = 0; r < Rows.size(); r++)
    for (size_t a = 0; a < 3; a++) {
      DlgLabelSetString(C(Rows[r].Labels[a]), (State.UseXYZ ? xyz : ijk)[a]);
      // The end row follows the same axis rule but also needs the rake flag.
      SetRowSensitivity(r, a, r == 0 ? on[a] : State.EnterRake && on[a]);
    }
  StreamDialogSetSensitivity(!State.UseXYZ);
}

// A 2D frame's streamtraces are lines in its plane: its disabled list shows
// "Surface Line".
int32_t FormatPosition(int32_t Type) {
  // The result is a list position: Stream_VolumeRibbon gives 2. A type that is not in FormatTypes
  // gives -1.
  if (Type == Stream_TwoDLine)
    Type = Stream_SurfaceLine;
  for (size_t n = 0; n < FormatTypes.size(); n++)
    if (FormatTypes[n] == Type)
      return static_cast<int32_t>(n);
  return -1;
}

// ---- The stream default -------------------------------------------------------------------

// The stream default of the frame's kind changes through SetValue, so that
// a recording carries it: the recorded STREAMTRACE commands leave out what
// equals the default and replay against it.
void SetDefault(int32_t Sub, int32_t Sub2, double DValue, ArbParam_t IValue) {
  // Enumerated settings travel in IValue with DValue 0, coordinates in DValue with IValue 0. Sub2
  // names the axis of a position and is -1 for settings without one.
  const int32_t kind =
      IsThreeD() ? MacroOption_DEFAULT3DSTREAMTRACE : MacroOption_DEFAULT2DSTREAMTRACE;
  SetValue(0, DValue, IValue, AssignOp_Equals, MacroOption_FRAMESETUP, kind, Sub, Sub2, -1, -1,
           true);
}

// 2D frames have one stream type.
void StoreDefaultType(int32_t Type) {
  if (IsThreeD())
    SetDefault(MacroOption_STREAMTYPE, -1, 0.0, Type);
}

void StoreDefaultDirection(int32_t Direction) {
  SetDefault(MacroOption_DIRECTION, -1, 0.0, Direction);
}

// In 3D this makes eight SetValue calls: type, direction and six coordinates. In 2D it makes
// seven, as StoreDefaultType does nothing there.
void StoreDefault(const StreamtracePosition &P) {
  StoreDefaultType(P.Type);
  StoreDefaultDirection(P.Direction);
  const std::array<int32_t, 3> axes = {MacroOption_X, MacroOption_Y, MacroOption_Z};
  const std::array<double, 3> start = {P.X, P.Y, P.Z}, end = {P.X2, P.Y2, P.Z2};
  for (size_t a = 0; a < 3; a++) {
    SetDefault(MacroOption_STARTPOS, axes[a], start[a], 0);
    SetDefault(MacroOption_ALTSTARTPOS, axes[a], end[a], 0);
  }
}

// ---- Filling --------------------------------------------------------------------------------

void TakeSpinSteps() {
  // In 3D one step is a twentieth of the Z data range for all axes: Z from 0 to 10 gives 0.5. The
  // ranges are computed just before they are read. In 2D each axis steps by its own grid spacing.
  if (IsThreeD()) {
    ComputeAxisDataRanges(false);
    const AxisDetail_s &z = CurFrame->ThreeDAxes.ZDetail;
    State.SpinStepX = State.SpinStepY = 0.05 * (z.DataMax - z.DataMin);
    return;
  }
  State.SpinStepX = CurFrame->TwoDAxes.XDetail[0].GrSpacing;
  State.SpinStepY = CurFrame->TwoDAxes.YDetail[0].GrSpacing;
}

// BAD_SET_VALUE is both the start value that asks for the first member and the answer when there
// is none. The latter is turned into -1, which IsZone refuses.
int16_t FirstZone() {
  const int32_t first = Data() ? GetNextMember(Data()->EnabledZones, BAD_SET_VALUE) : -1;
  return static_cast<int16_t>(first == BAD_SET_VALUE ? -1 : first);
}

// The format a 3D frame's active zones take: surface lines without a volume
// zone, a volume format with one.
int32_t SuitedThreeDType(int32_t Type) {
  // A rod stays a rod while a volume zone is active and becomes a surface line when none is. A
  // surface line becomes a volume line as soon as there is a volume zone.
  if (!AnyActiveZoneIsVolume(true))
    return Stream_SurfaceLine;
  return IsVolumeType(Type) ? Type : Stream_VolumeLine;
}

// Positions kept while the frame changed kind (2D and 3D) take a type of
// the new kind; a 2D line would otherwise be placed into the 2D list of a
// 3D frame, where it never shows.
void MatchTypeToFrame() {
  // A rod kept from a 3D frame becomes a 2D line here, which FormatPosition then shows as "Surface
  // Line". Only State changes; the stream default is not written.
  StreamtracePosition &next = State.NextStream;
  if (IsThreeD() && next.Type == Stream_TwoDLine)
    next.Type = SuitedThreeDType(DefaultStreamtracePosition().Type);
  else if (!IsThreeD() && next.Type != Stream_TwoDLine)
    next.Type = Stream_TwoDLine;
}

// A frame without streamtraces: the default of its kind, in 3D with a
// format that suits its active zones, at the first point of the zone.
void StartFromDefault() {
  StreamtracePosition next = DefaultStreamtracePosition();
  if (IsThreeD()) {
    next.Type = SuitedThreeDType(next.Type);
    StoreDefaultType(next.Type);
  }
  State.UseXYZ = true;
  State.EnterRake = false;
  const int32_t point =
      IsZone(State.PlacementZone) ? ZoneIJKToPointIndex(State.PlacementZone, 0, 0, 0) : -1;
  // The point is tested first because PointPosition reads the field values at it. Without an
  // enabled zone the position of the stream default stays.
  if (point >= 0 && PointPosition(State.PlacementZone, point, &next.X, &next.Y, &next.Z)) {
    // The rake end starts on the start point, so both rows show the same place until one is
    // edited.
    next.X2 = next.X, next.Y2 = next.Y, next.Z2 = next.Z;
  }
  State.NextStream = next;
}

// The list must not be empty, since back() has no element to return then. Fill calls this only
// when StreamCount, which picks the list by the same 2D or 3D test, is not 0.
void StartFromLastStream() {
  const FrameStreams_s &s = GetFrameStreams(CurFrame);
  State.NextStream = IsThreeD() ? s.ThreeD.back() : s.TwoD.back();
  StoreDefault(State.NextStream);
}

// Keep TRUE refreshes the controls and holds on to the user's positions. Keep FALSE starts over
// from the default or the last stream. The order counts: the zone is settled before its dimensions
// are taken, the indexes are clamped to those, and the type is matched to the frame before the
// controls show it. A current frame is required.
void Fill(Boolean_t Keep) {
  TakeSpinSteps();
  // A kept zone may have been deleted or disabled since the last fill. It is then replaced by the
  // first enabled zone, even with Keep TRUE.
  if (!IsZone(State.PlacementZone))
    State.PlacementZone = FirstZone();
  if (!Keep) {
    State.Index = {};
    State.PlacementZone = FirstZone();
  }
  TakeZoneDimensions();
  ClampIndexes();
  if (!Keep) {
    if (StreamCount() == 0)
      StartFromDefault();
    else
      StartFromLastStream();
  }
  MatchTypeToFrame();
  ShowPositions();
  DlgOptionMenuSet(C(DirectionList), State.NextStream.Direction);
  DlgSetSensitivity(C(FormatLabel), IsThreeD());
  DlgSetSensitivity(C(FormatList), IsThreeD());
  DlgOptionMenuSet(C(FormatList), FormatPosition(State.NextStream.Type));
  // The number of rake points lives in the global style and not in State, so it is read afresh at
  // each fill.
  DlgTextFieldSetValue(C(RakeField), &RakePointsSpec, GlobalStyle.FrameSetup.NumStreamRakePoints,
                       nullptr);
  DlgToggleSet(C(XYZRadio), State.UseXYZ);
  DlgToggleSet(C(IJKRadio), !State.UseXYZ);
  DlgToggleSet(C(RakeCheck), State.EnterRake);
  if (Data())
    DlgOptionMenuSelectSetMember(C(ZoneList), Data()->EnabledZones, State.PlacementZone,
                                 SetList_Zones);
  ApplyLabelsAndEnabling();
  ShowCount();
}

// ---- Positions ------------------------------------------------------------------------------

// A stepped or typed coordinate.
void ReadCoordinate(size_t Row, size_t Axis, double Step) {
  // The value refers straight into State.NextStream, so both calls below work on the kept position
  // and no separate store is needed. A step of 0 means the user typed.
  const ControlId_t field = C(Rows[Row].Fields[Axis]);
  double &value = Coordinate(Row, Axis);
  if (Step != 0.0)
    DlgShiftValue(field, &CoordSpec, Step, &value);
  DlgTextFieldGetDouble(field, &value, &CoordSpec, true);
}

// With Max 10 the values -10 to 9 fit: ten counted from the front starting at 0, ten from the end
// starting at -1.
Boolean_t IndexFits(int32_t Value, int32_t Max) {
  return Value < 0 ? -Value <= Max : Value < Max;
}

// A stepped (Step +-1) or typed (Step 0) index; a value outside the zone is
// refused with its maximum, and a typed one replaced by the old value.
void ReadIndex(size_t Row, size_t Axis, int32_t Step) {
  const ControlId_t field = C(Rows[Row].Fields[Axis]);
  int32_t &stored = State.Index[Row][Axis];
  // Stepping runs on through zero: in a zone with maximum 10, down from 0 gives -1, the last
  // point, and up from -1 gives 0. Up from 9 gives 10 and down from -10 gives -11, and both are
  // refused below.
  int32_t value = stored + Step;
  if (Step == 0) {
    const int32_t result = DlgTextFieldGetIndexLimit(field, &value, &IndexInputSpec, true);
    // With any other result there is no usable number, so the stored index stays as it was.
    if (result != ValueEntry_Changed && result != ValueEntry_Unchanged)
      return;
  }
  const int32_t max = State.ZoneMax[Axis];
  if (!IndexFits(value, max)) {
    char message[64];
    std::snprintf(message, sizeof message, "Max for this index is %d", static_cast<int>(max));
    ReportError(message);
    // After a refused step the field still shows the stored index; only a typed value has to be
    // overwritten.
    if (Step == 0)
      DlgTextFieldSetIndex(field, stored);
    return;
  }
  stored = value;
  DlgTextFieldSetIndex(field, stored);
}

void ReadPosition(size_t Row, size_t Axis, int Direction) {
  if (!State.UseXYZ) {
    ReadIndex(Row, Axis, Direction);
    return;
  }
  const double step = Axis == 1 ? State.SpinStepY : State.SpinStepX;
  ReadCoordinate(Row, Axis, Direction * step);
}

// ---- Placing --------------------------------------------------------------------------------

void SurfaceWarning(int32_t StartZone, int32_t EndZone) {
  // This only warns; the placement goes on. It speaks up for a surface format in a 3D frame when
  // the start zone is a volume zone and, for a rake, the end zone is one too.
  if (!IsThreeD() || IsVolumeType(State.NextStream.Type) || !ZoneIsVolume(CurFrame, StartZone) ||
      (State.EnterRake && !ZoneIsVolume(CurFrame, EndZone)))
    return;
  ReportWarning("Surface streamtraces are being placed onto one or more \"volume\" zones.  "
                "Either change the IJK Mode of the zones (from the Plot Attributes dialog) or "
                "set the streamtrace format to be one of the volume formats.");
}

// The coordinates found go into the caller's copy, so placing by index does not overwrite the X, Y
// and Z positions kept in State.
Boolean_t PositionsFromIndexes(StreamtracePosition *Copy) {
  const int32_t zone = State.PlacementZone;
  SurfaceWarning(zone, zone);
  const auto &start = State.Index[0], &end = State.Index[1];
  const int32_t first = ZoneIJKToPointIndex(zone, start[0], start[1], start[2]);
  if (first < 0)
    return false;
  // Without a rake the start point stands in for the end, so the test below passes and the end
  // indexes are never looked up.
  const int32_t last = State.EnterRake ? ZoneIJKToPointIndex(zone, end[0], end[1], end[2]) : first;
  if (last < 0)
    return false;
  if (!PointPosition(zone, first, &Copy->X, &Copy->Y, &Copy->Z))
    return false;
  return !State.EnterRake || PointPosition(zone, last, &Copy->X2, &Copy->Y2, &Copy->Z2);
}

// Finds the cell under a position among the active zones; a surface format
// in 3D searches the surfaces seen from the eye.
Boolean_t LocatePosition(double X, double Y, double Z, std::vector<double> *Values, int16_t *Zone) {
  const Boolean_t threeD = IsThreeD();
  const Boolean_t surface = threeD && !IsVolumeType(State.NextStream.Type);
  // For a surface the position is turned into view coordinates, and only the view X and Y are
  // used. X and Y are parameters passed by value, so overwriting them leaves the caller's position
  // alone.
  if (surface) {
    double depth;
    TransformXYZToView(X, Y, Z, &X, &Y, &depth);
  }
  (*Values)[0] = X, (*Values)[1] = Y, (*Values)[2] = Z;
  int32_t i = 0, j = 0, k = 0, plane = 0;
  *Zone = -1;
  return LocatePointInField(&i, &j, &k, &plane, Zone, false, Values->data(),
                            CurFrame->ActiveFieldZones, threeD && !surface, false, false, false);
}

Boolean_t CheckCoordinates(const StreamtracePosition &Copy) {
  std::vector<double> values;
  try {
    // LocatePosition writes the first three values whatever the data set holds, so the buffer
    // never has fewer: 2 variables give 4 entries, 12 give 13. A failed allocation becomes a
    // message and FALSE instead of an exception leaving the dialog.
    values.assign(static_cast<size_t>(std::max<int32_t>(Data()->NumVars, 3)) + 1, 0.0);
  } catch (const std::bad_alloc &) {
    ReportError("Cannot allocate scratch space for streamtraces");
    return false;
  }
  int16_t startZone = -1, endZone = -1;
  // The rake end is searched only when a rake is entered. Otherwise endZone stays -1, which is why
  // the warning below gets the start zone twice.
  if (!LocatePosition(Copy.X, Copy.Y, Copy.Z, &values, &startZone) ||
      (State.EnterRake && !LocatePosition(Copy.X2, Copy.Y2, Copy.Z2, &values, &endZone))) {
    ReportError("Streamtrace position is outside of data field");
    return false;
  }
  // The warning has to wait until here because the zones are only known once both positions have
  // been located.
  SurfaceWarning(startZone, State.EnterRake ? endZone : startZone);
  return true;
}

void Place() {
  if (!Data())
    return;
  const int32_t count = State.EnterRake ? GlobalStyle.FrameSetup.NumStreamRakePoints : 1;
  // Index positions and ribbon or rod orientation are filled into this copy, so State.NextStream
  // still holds what the user entered after a placement, failed or not.
  StreamtracePosition copy = State.NextStream;
  if (!(State.UseXYZ ? CheckCoordinates(copy) : PositionsFromIndexes(&copy)))
    return;
  const Boolean_t oriented = copy.Type == Stream_VolumeRibbon || copy.Type == Stream_VolumeRod;
  // A single ribbon or rod needs an orientation at its start point and is not placed when none is
  // found. For a rake this step is left out.
  if (!State.EnterRake && oriented && !FindRodRibbonOrientation(&copy))
    return;
  Action_Streamtrace(StreamOp_Add, count, &copy, 0, 0, 1, nullptr);
  UpdateMouseModeAvailability(true);
}

// ---- Choices --------------------------------------------------------------------------------

void ChooseFormat(int32_t Position) {
  // FormatTypes is indexed by the position, so the range test comes first. In 2D the choice is
  // ignored because there is just one type.
  if (Position < 0 || Position >= static_cast<int32_t>(FormatTypes.size()) || !IsThreeD())
    return;
  State.NextStream.Type = FormatTypes[static_cast<size_t>(Position)];
  StoreDefaultType(State.NextStream.Type);
}

// The direction value is also its list position, here and in Fill, so the menu entries must keep
// the order of the StreamDir values.
void ChooseDirection(int32_t Direction) {
  if (Direction < StreamDir_Forward || Direction > StreamDir_Both)
    return;
  State.NextStream.Direction = Direction;
  StoreDefaultDirection(Direction);
}

void ChooseUseXYZ(Boolean_t UseXYZ) {
  // A click on the radio button that is already on changes nothing, so the fields are not
  // rewritten.
  if (State.UseXYZ == UseXYZ)
    return;
  State.UseXYZ = UseXYZ;
  ShowPositions();
  ApplyLabelsAndEnabling();
}

void ChooseZone() {
  const int32_t position = DlgOptionMenuGet(C(ZoneList));
  if (!Data() || position < 0)
    return;
  // The list shows enabled zones only, so a position is not a zone number. With zones 0, 2 and 5
  // enabled, position 2 starts at 0 and takes two steps, to 2 and then 5. Running out of members
  // leaves the old zone in place.
  int32_t zone = GetNextMember(Data()->EnabledZones, BAD_SET_VALUE);
  for (int32_t n = 0; n < position && zone != BAD_SET_VALUE; n++)
    zone = GetNextMember(Data()->EnabledZones, zone);
  if (zone == BAD_SET_VALUE)
    return;
  State.PlacementZone = static_cast<int16_t>(zone);
  TakeZoneDimensions();
  ClampIndexes();
  // Coordinates do not depend on the zone; only index fields can have changed through the
  // clamping.
  if (!State.UseXYZ)
    ShowPositions();
  ApplyLabelsAndEnabling();
}

void DeleteAll() {
  if (AskAreYouSure("delete all streamtraces?"))
    Action_Streamtrace(StreamOp_DeleteAll, 0, nullptr, 0, 0, 0, nullptr);
}

// The position rows' codes; TRUE when Event was one.
Boolean_t HandlePositionEvent(int32_t Event) {
  for (size_t r = 0; r < Rows.size(); r++)
    for (size_t a = 0; a < 3; a++) {
      // 2 means that the code belongs to none of this axis's controls. Code 28038 matches Ups[1]
      // of the first row and gives 1, a step up of the start Y or J.
      const int direction = Event == Rows[r].Ups[a]       ? 1
                            : Event == Rows[r].Downs[a]   ? -1
                            : Event == Rows[r].Commits[a] ? 0
                                                          : 2;
      if (direction == 2)
        continue;
      ReadPosition(r, a, direction);
      return true;
    }
  return false;
}

void HandleEvent(int32_t Event) {
  switch (Event) {
  case DialogEvent_Init:
    // The first fill is forced and does not keep old positions, so each opening starts from the
    // default or the last stream. UseXYZ and the rake flag survive if the frame already has
    // streams.
    AddStateChangeListener(StreamDialogStateListener);
    UpdateStreamDialog(true, false);
    return;
  case DialogEvent_Close:
    DropStreamDialog();
    return;
  case EUseIJK:
  case EUseXYZ:
    ChooseUseXYZ(Event == EUseXYZ);
    return;
  case EZone:
    return ChooseZone();
  case ERake:
    // The flag is flipped rather than read from the check box. The two agree because Fill sets the
    // box from State.
    State.EnterRake = !State.EnterRake;
    ApplyLabelsAndEnabling();
    return;
  case EPlace:
    return Place();
  case ERakePoints:
    // The control id is passed as the value, so the number comes from the field itself. Place
    // later reads it back from GlobalStyle.
    SetValue(C(RakeField), 0.0, 0, AssignOp_Equals, MacroOption_FRAMESETUP,
             MacroOption_NUMSTREAMRAKEPOINTS, -1, -1, -1, -1, true);
    return;
  case EDeleteAll:
    return DeleteAll();
  default:
    break;
  }
  // The codes above are handled by functions that cope with a missing frame or data set
  // themselves. What follows works on the current frame and stops here without one.
  if (!CurFrame || HandlePositionEvent(Event))
    return;
  if (Event >= EFormat && Event < EFormat + static_cast<int32_t>(FormatTypes.size()))
    ChooseFormat(Event - EFormat);
  else if (Event >= EDirection && Event <= EDirection + StreamDir_Both)
    ChooseDirection(Event - EDirection);
}

// ---- Window class ---------------------------------------------------------------------------

class CQZStreamDialog : public CQZPatternDialog {
public:
  explicit CQZStreamDialog(DialogStart_s Start)
      : CQZPatternDialog(Number, Start, StreamDialogCallback, Events()) {}

protected:
  Boolean_t SubclassControls() override {
    // Each spinner is tied to the field with the same row and axis by the last argument.
    for (size_t r = 0; r < Rows.size(); r++)
      for (size_t a = 0; a < 3; a++)
        if (!m_fields[r][a].SubclassDlgItem(Rows[r].Fields[a], m_hWnd) ||
            !m_spinners[r][a].SubclassDlgItem(Rows[r].Spinners[a], m_hWnd, Rows[r].Fields[a]))
          return false;
    if (!m_rakePoints.SubclassDlgItem(RakeField, m_hWnd))
      return false;
    FillComboFromMenuResource(win::GetDlgItem(m_hWnd, FormatList), FormatList);
    FillComboFromMenuResource(win::GetDlgItem(m_hWnd, DirectionList), DirectionList);
    // This is only a first setting; Fill sets both radio buttons from State.UseXYZ.
    win::CheckRadioButton(m_hWnd, IJKRadio, XYZRadio, IJKRadio);
    return true;
  }

private:
  static std::vector<ControlEvent_s> Events() {
    using E = ControlEvent_s;
    // The format and direction lists send base plus position. The zone list sends the single code
    // EZone, since the number of zones has no fixed limit here, and ChooseZone asks the control
    // for its position.
    std::vector<ControlEvent_s> events = {
        {FormatList, E::List, EFormat},        {DirectionList, E::List, EDirection},
        {IJKRadio, E::Clicked, EUseIJK},       {XYZRadio, E::Clicked, EUseXYZ},
        {ZoneList, E::ListEnd, EZone},         {RakeCheck, E::Clicked, ERake},
        {PlaceButton, E::Clicked, EPlace},     {RakeField, E::Commit, ERakePoints},
        {DeleteButton, E::Clicked, EDeleteAll}};
    for (const Row_s &row : Rows)
      for (size_t a = 0; a < 3; a++) {
        events.push_back({row.Fields[a], E::Commit, row.Commits[a]});
        events.push_back({row.Spinners[a], E::Spinner, row.Ups[a], row.Downs[a]});
      }
    return events;
  }
  std::array<std::array<CQZEdit, 3>, 2> m_fields;
  std::array<std::array<CQZSpinner, 3>, 2> m_spinners;
  CQZEdit m_rakePoints;
};

// The panel does not open if the vector variables could not be set. StreamDialogStateListener
// drops it for the same reason when they become invalid later.
void LaunchFromMenu() {
  if (!EnsureVectorVariables())
    return;
  DlgLaunch(MakeControlId(MainWindowDialogNumber, 0, 0), C(0), LaunchPatternDialog<CQZStreamDialog>,
            DialogMode_Modeless);
}

} // namespace streamplace
} // namespace

void StreamDialogCallback(int32_t Event) {
  ResetIncompleteMouseMode(0);
  streamplace::HandleEvent(Event);
}

void UpdateStreamDialog(Boolean_t Force, Boolean_t Keep) {
  using streamplace::C;
  // The frame test protects Fill, which reads the axes of the current frame at once.
  if (!DialogToFill(C(0), Force) || !CurFrame)
    return;
  streamplace::Fill(Keep);
}

void DropStreamDialog() {
  using streamplace::C;
  // This is reached from the close event and from the listener itself. The listener is removed
  // before the window goes, so a state change during the drop no longer arrives, and the test
  // below allows for a window that is already gone.
  RemoveStateChangeListener(StreamDialogStateListener);
  if (DlgExists(C(0)))
    DlgDrop(C(0));
}

void StreamDialogStateListener(StateChange_e Code, ArbParam_t Detail) {
  // The frame pointer is tested before its mode is read, and all of this precedes any update,
  // because Fill only knows 2D and 3D frames.
  if (Code == StateChange_Quitting || !CurFrame || CurFrame->FrameMode == Frame_XY ||
      CurFrame->FrameMode == Frame_Sketch || !VerifyVectorVariables()) {
    DropStreamDialog();
    return;
  }
  if (IsDataStructureChange(Code) || Code == StateChange_ZoneNameChanged ||
      Code == StateChange_PickedObjectsEdited) {
    UpdateStreamDialog(false, true);
    return;
  }
  switch (Code) {
  case StateChange_Style:
    // These two changes can alter the kind of frame or the formats that suit its zones, so they
    // need a full refill, with the positions kept. Other style changes just refresh the count.
    if (Detail == MacroOption_FRAMEMODE || Detail == MacroOption_ACTIVEFIELDZONES)
      UpdateStreamDialog(false, true);
    else
      streamplace::ShowCount();
    return;
  // Place and DeleteAll do not write the count themselves; the label follows through this
  // notification.
  case StateChange_StreamtracesChanged:
    streamplace::ShowCount();
    return;
  default:
    return;
  }
}

// ---- Template and installation --------------------------------------------------------------

namespace {
namespace streamplace {

void PositionRow(stylepanel::Items *I, const Row_s &Row, int X, int Y) {
  static const std::array<const char *, 3> names = {"X", "Y", "Z"};
  for (size_t a = 0; a < 3; a++) {
    // The three lines are 16 units apart: a start of 68 gives 68, 84 and 100, which fits the group
    // box from 56 to 118. The names are a first text that ApplyLabelsAndEnabling changes to I, J
    // and K in index mode.
    const int y = Y + 16 * static_cast<int>(a);
    I->Label(Row.Labels[a], names[a], X, y, 12);
    I->Field(Row.Fields[a], X + 16, y, 84);
    I->Spinner(Row.Spinners[a], X + 102, y);
  }
}

win::DialogTemplate PlacementTemplate() {
  stylepanel::Items i;
  i.Label(FormatLabel, "&Format", 4, 6, 40);
  i.Menu(FormatList, 48, 6, 80);
  i.Label(4924, "&Direction", 132, 6, 40);
  i.Menu(DirectionList, 176, 6, 80);
  i.Group(4930, "Position", 4, 24, 252, 28);
  i.Radio(XYZRadio, "Use &XYZ", 10, 36, 50, true);
  i.Radio(IJKRadio, "Use &IJK", 64, 36, 50, false);
  i.Label(4951, "Zone", 118, 36, 22);
  i.Menu(ZoneList, 144, 34, 106);
  i.Group(4931, "Start Position", 4, 56, 122, 62);
  PositionRow(&i, Rows[0], 8, 68);
  i.Group(4958, "Rake End Position", 134, 56, 122, 62);
  PositionRow(&i, Rows[1], 138, 68);
  i.Check(RakeCheck, "&Enter Rake Positions", 4, 124, 100);
  i.Label(4952, "&Streams per Rake", 108, 124, 76);
  i.Field(RakeField, 188, 122, 40);
  i.List.push_back(win::DialogItem(PlaceButton, "Button", "&Place Streamtrace(s)",
                                   win::BS_PUSHBUTTON | win::WS_TABSTOP, 4, 142, 90, 14));
  i.List.push_back(win::DialogItem(DeleteButton, "Button", "Delete All Streamtraces",
                                   win::BS_PUSHBUTTON | win::WS_TABSTOP, 98, 142, 96, 14));
  i.Label(4955, "Number of Streamtraces : ", 4, 162, 90, 0);
  // The text is a placeholder until ShowCount writes the number.
  i.Label(CountLabel, "Number Of Traces", 96, 162, 80, 0);
  i.CloseHelp(64, 178);
  return stylepanel::Panel("Streamtrace Placement", 260, 198, std::move(i));
}

} // namespace streamplace
} // namespace

void AddStreamPlacementResources(win::ResourceTable *Table) {
  using namespace streamplace;
  Table->Dialogs[4914] = PlacementTemplate();
  // The entries must stay in the order of FormatTypes, because the chosen position is used as an
  // index into it.
  Table->Menus[FormatList] =
      stylepanel::OptionMenu({"Surface Line", "Volume Line", "Volume Ribbon", "Volume Rod"});
  Table->Menus[DirectionList] = stylepanel::OptionMenu({"Forward", "Backward", "Both"});
}

void InstallStreamPlacementDialog() {
  AddEngineResourceAdder(AddStreamPlacementResources);
  RegisterSpinnerWindowClass();
  // This route opens the panel directly, without the vector variable step that the menu command
  // takes first.
  RegisterDialogLauncher(streamplace::Number, LaunchPatternDialog<streamplace::CQZStreamDialog>);
  // Field > Streamtrace Placement...: the vector variables first.
  RegisterMainMenuOperation(5143, streamplace::LaunchFromMenu);
}

void ResetStreamPlacementDialog() {
  // All fields return to their initial values, with no zone (-1), coordinates in use and no rake.
  // An open panel is not redrawn by this.
  streamplace::State = streamplace::Placement_s();
}
