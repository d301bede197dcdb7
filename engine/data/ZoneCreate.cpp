// Zone creation and transformation (see ZoneCreate.h). New zones go in
// through AddZone, which also removes a zone that cannot be completed.
#include "engine/data/ZoneCreate.h"

#include "engine/base/ErrorReport.h"
#include "engine/data/DataSet.h"
#include "engine/data/FieldView.h"
#include "engine/data/FrameAccess.h"
#include "engine/data/IndexRange.h"
#include "engine/data/Lock.h"
#include "engine/data/PointLocate.h"
#include "engine/data/ZoneChangeHooks.h"
#include "engine/data/ZoneVarEdit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

namespace {

constexpr double TwoPi = 6.283185307179586;
// The longest line ParseXYValueList takes, not counting its line break; the buffer there has one
// character more for the terminating zero.
constexpr int32_t MaxXYLineLength = 59;
constexpr size_t DuplicateNameLength = 34;

Frame_s *Frame() {
  return CurrentFrame();
}

// Without a current frame the mode reads as Frame_Empty, so a check that asks for 2D, 3D or XY
// refuses the call instead of reading a null frame.
FrameMode_e CurMode() {
  const Frame_s *frame = CurrentFrame();
  return frame ? Frames().GetFrameMode(frame) : Frame_Empty;
}

// Format must hold exactly one %d and nothing else to fill in. The message is cut at 63
// characters.
void ReportNumbered(const char *Format, int32_t Number) {
  char message[64];
  std::snprintf(message, sizeof message, Format, int(Number));
  ReportError(message);
}

void AddToActiveZones(int32_t Zone) {
  if (Frame_s *frame = Frame())
    AddToSet(ZoneHooks().ActiveFieldZonesForEdit(frame), Zone, false);
}

void Broadcast(StateChange_e Code, const Set_s *CallData) {
  ZoneHooks().BroadcastStateChange(Code, CallData);
}

// The frame gives up a data set made for a creation that failed.
void DropNewDataSet() {
  ZoneHooks().ReplaceFrameDataSet(Frame(), nullptr, false);
}

// ---- Coordinates of a new zone ------------------------------------------------------

struct Coords {
  // Null stands for a coordinate that no variable takes; SetCoord skips such an array, so the
  // loops that fill a zone need no test for it.
  FieldData_pa X = nullptr, Y = nullptr, Z = nullptr;
};

FieldData_pa NewZoneArray(int32_t Zone, int32_t Var) {
  return GetFieldDataPtr(CurrentFrameDataSet(), Zone, Var);
}

// The variable that takes Z in a 2D frame: the 3D Z axis variable, else the
// second existing variable, else the last.
int32_t TwoDFrameZVar(const DataSet_s *DataSet) {
  const int32_t zVar = Frames().GetPlotVars(Frame()).ThreeDZ;
  if (zVar >= 0 && IsVarEnabled(DataSet, zVar))
    return zVar;
  // Starting from BAD_SET_VALUE gives the first member, and GetPrevMember started the same way
  // gives the last. With variables 0, 1 and 2 enabled and no usable 3D Z variable the result is 1;
  // with variable 0 alone there is no second, and the result is 0.
  const int32_t first = GetNextMember(DataSet->EnabledVars, BAD_SET_VALUE);
  const int32_t second = GetNextMember(DataSet->EnabledVars, first);
  return second != BAD_SET_VALUE ? second : GetPrevMember(DataSet->EnabledVars, BAD_SET_VALUE);
}

// The variables a new zone's coordinates go to (-1: none), and their types.
struct CoordVars {
  // An index of -1 means the coordinate is dropped: its values are neither checked nor stored.
  int32_t X = -1, Y = -1, Z = -1;
  FieldDataType_e XType = FieldDataType_Float, YType = FieldDataType_Float,
                  ZType = FieldDataType_Float;
};

// The variables the coordinates of a zone of KMax planes go to, known before
// the zone (or the data set NewDataSet says is made for it) is made: the
// first two or three of a new data set; in an XY frame those of the first
// active XY map; else the frame's axis variables (in a 2D frame Z goes to
// TwoDFrameZVar). FALSE when an XY frame has no map to take them. The types are those the zone's
// variables will have (MakeVarTypeList with the highest zone for
// reference).
Boolean_t CoordVarsOfNewZone(int32_t KMax, FieldDataType_e DataType, Boolean_t NewDataSet,
                             CoordVars *Out) {
  const DataSet_s *dataSet = CurrentFrameDataSet();
  if (NewDataSet) {
    // These indices match the order in which CreateXYZDataSet adds its variables, which makes only
    // X and Y for a single plane.
    Out->X = 0, Out->Y = 1, Out->Z = KMax > 1 ? 2 : -1;
  } else if (CurMode() == Frame_XY) {
    int32_t map, mapZone;
    if (!GetFirstActiveXYMap(&map) ||
        !ZoneHooks().GetXYMapAssignment(Frame(), map, &mapZone, &Out->X, &Out->Y))
      return false;
  } else {
    const FramePlotVars_s vars = Frames().GetPlotVars(Frame());
    const Boolean_t is3D = CurMode() == Frame_ThreeD;
    Out->X = is3D ? vars.ThreeDX : vars.TwoDX;
    Out->Y = is3D ? vars.ThreeDY : vars.TwoDY;
    // A 3D frame has a Z variable even for a single plane, while a 2D frame takes Z only when
    // there is more than one plane. A zone of 10 x 5 x 1 therefore stores Z in a 3D frame and
    // leaves it out in a 2D one.
    Out->Z = is3D ? vars.ThreeDZ : KMax > 1 ? TwoDFrameZVar(dataSet) : -1;
  }
  std::vector<FieldDataType_e> types;
  // The highest enabled zone serves as the reference. When NewZoneCoords comes through here after
  // AddZone, that zone is the new one itself, whose types were taken from the same kind of list,
  // so the types found before and after the creation agree.
  const int32_t refZone = dataSet ? GetPrevMember(dataSet->EnabledZones, BAD_SET_VALUE) : -1;
  if (!MakeVarTypeList(&types, NewDataSet, refZone, DataType))
    return false;
  auto typeOf = [&](int32_t Var) {
    // The test of the range also covers an index of -1, for which the type does not matter because
    // the coordinate is not used.
    return Var >= 0 && size_t(Var) < types.size() ? types[size_t(Var)] : FieldDataType_Float;
  };
  Out->XType = typeOf(Out->X);
  Out->YType = typeOf(Out->Y);
  Out->ZType = typeOf(Out->Z);
  return true;
}

// Runs after the zone is added and finds the arrays to fill by asking CoordVarsOfNewZone again,
// with the same arguments as the check before the creation. NewDataSet has to be passed in, since
// by now the frame has a data set in either case and its presence no longer tells the two apart.
Boolean_t NewZoneCoords(int32_t Zone, int32_t KMax, FieldDataType_e DataType, Boolean_t NewDataSet,
                        Coords *Out) {
  if (!NewDataSet && CurMode() != Frame_XY)
    SetupCurZone(Frame(), Zone, false);
  // The variables are those the values were checked for.
  CoordVars vars;
  if (!CoordVarsOfNewZone(KMax, DataType, NewDataSet, &vars))
    return false;
  Out->X = vars.X >= 0 ? NewZoneArray(Zone, vars.X) : nullptr;
  Out->Y = vars.Y >= 0 ? NewZoneArray(Zone, vars.Y) : nullptr;
  Out->Z = vars.Z >= 0 ? NewZoneArray(Zone, vars.Z) : nullptr;
  return true;
}

// The check of a new zone's coordinates, naming the variable: a data set
// made for the zone will name its first three X, Y and Z.
Boolean_t VerifyNewCoords(const StoredValueCheck &Check) {
  static const char *const NewNames[] = {"X", "Y", "Z"};
  // Before the data set exists there are no variable names to look up, so the names it will get
  // are used for the message.
  if (!CurrentFrameDataSet() && Check.Var() >= 0 && Check.Var() < 3)
    return Check.Verify(NewNames[Check.Var()]);
  return VerifyStoredValues(Check, CurrentFrameDataSet());
}

// Every coordinate a new zone of IMax x JMax x KMax points would store
// (Coord gives them; Z only when Use3D) is taken by the variable it goes
// to; checked before anything is made, so that a refused zone leaves the
// data as it was. A frame that has nowhere to put them passes: the
// creation refuses it with its own message.
template <class Fn>
Boolean_t VerifyNewZoneCoords(int32_t IMax, int32_t JMax, int32_t KMax, Boolean_t Use3D,
                              FieldDataType_e DataType, Fn Coord) {
  CoordVars vars;
  // The missing data set is what says that one will be made, so this must run before
  // MakeCreatedZone; afterwards the test would give the other answer.
  if (!CoordVarsOfNewZone(KMax, DataType, !CurrentFrameDataSet(), &vars))
    return true;
  StoredValueCheck check;
  for (int32_t k = 0; k < KMax; ++k)
    for (int32_t j = 0; j < JMax; ++j)
      for (int32_t i = 0; i < IMax; ++i) {
        // Coord must give the same values here as in the loop that later fills the zone, or the
        // check would not cover what is stored. The creators pass one lambda to both for this
        // reason.
        double x, y, z;
        Coord(i, j, k, &x, &y, &z);
        if (vars.X >= 0)
          check.Note(x, vars.XType, vars.X);
        if (vars.Y >= 0)
          check.Note(y, vars.YType, vars.Y);
        if (Use3D && vars.Z >= 0)
          check.Note(z, vars.ZType, vars.Z);
      }
  return VerifyNewCoords(check);
}

void SetCoord(FieldData_pa Array, int32_t Index, double Value) {
  if (Array)
    SetFieldDataValue(Array, Index, Value);
}

// Goes from 0 at the first index to exactly 1 at the last: with Max 5, index 1 gives 0.25 and
// index 4 gives 1. A direction of one point gives 0, which avoids a division by zero and puts the
// point at the minimum.
double Fraction(int32_t Index, int32_t Max) {
  return Max > 1 ? double(Index) / double(Max - 1) : 0.0;
}

// A zone made in an XY frame that has data takes its coordinates in the
// variables of the first active XY map: without XY maps there is nowhere to
// put them, and the zone is refused before anything is added.
Boolean_t VerifyXYFrameTakesZone() {
  const DataSet_s *dataSet = CurrentFrameDataSet();
  if (CurMode() != Frame_XY || !dataSet)
    return true;
  int32_t map, mapZone, xVar, yVar;
  // GetFirstActiveXYMap falls back on map 0 when maps exist but none is active, so the refusal
  // comes when the frame has no map at all, the map's assignment cannot be read, or one of its
  // variables is not enabled.
  if (GetFirstActiveXYMap(&map) &&
      ZoneHooks().GetXYMapAssignment(Frame(), map, &mapZone, &xVar, &yVar) &&
      IsVarEnabled(dataSet, xVar) && IsVarEnabled(dataSet, yVar))
    return true;
  ReportError("No XY Maps are active.");
  return false;
}

// Steps shared by the rectangular and circular zones up to AddZone: a data
// set when there is none, the zone. Returns the zone number, or -1 on
// failure.
int32_t MakeCreatedZone(const char *Name, int32_t IMax, int32_t JMax, int32_t KMax,
                        FieldDataType_e DataType, Boolean_t *NewDataSet) {
  *NewDataSet = false;
  // CreateXYZDataSet attaches the new data set to the frame, so the pointer is read from the frame
  // again below.
  if (!CurrentFrameDataSet()) {
    if (!CreateXYZDataSet(KMax))
      return -1;
    *NewDataSet = true;
  }
  const DataSet_s *dataSet = CurrentFrameDataSet();
  std::vector<FieldDataType_e> types;
  const int32_t refZone = GetPrevMember(dataSet->EnabledZones, BAD_SET_VALUE);
  ZoneSpec_t spec;
  spec.Name = const_cast<char *>(Name);
  spec.IMax = IMax;
  spec.JMax = JMax;
  spec.KMax = KMax;
  // The number is read before AddZone raises the count: with 3 zones present, numbered 0 to 2, the
  // new one is zone 3.
  const int32_t zone = dataSet->NumZones;
  if (MakeVarTypeList(&types, *NewDataSet, refZone, DataType) && AddZone(&spec, types.data()))
    return zone;
  // A data set made just for this zone is taken off the frame again, while one that was there
  // before stays attached.
  if (*NewDataSet)
    DropNewDataSet();
  return -1;
}

// ---- Walking the points of zones ---------------------------------------------------------

template <class Fn>
void ForEachMember(const Set_s *Set, Fn Body) {
  // Body gets the members in the order GetNextMember finds them and cannot end the walk early; a
  // return inside it only goes on to the next member. Callers that may fail keep a flag of their
  // own.
  for (int32_t m = GetNextMember(Set, BAD_SET_VALUE); m != BAD_SET_VALUE; m = GetNextMember(Set, m))
    Body(m);
}

// Works on CurNumPoints values, so the zone that Array belongs to must be the one last set up as
// current.
void Negate(FieldData_pa Array) {
  if (!Array)
    return;
  for (int32_t n = 0; n < CurNumPoints; ++n)
    SetFieldDataValue(Array, n, -GetFieldDataValue(Array, n));
}

// Rotates (A, B) by the angle of C and S about (AOrigin, BOrigin); with
// Check, only notes the values it would store.
void RotatePairs(FieldData_pa A, FieldData_pa B, double C, double S, double AOrigin, double BOrigin,
                 StoredValueCheck *Check = nullptr, int32_t AVar = -1, int32_t BVar = -1) {
  // A zone that lacks either array is left alone, since each result needs both values.
  if (!A || !B)
    return;
  for (int32_t n = 0; n < CurNumPoints; ++n) {
    const double da = GetFieldDataValue(A, n) - AOrigin;
    const double db = GetFieldDataValue(B, n) - BOrigin;
    // Both results are worked out before either is stored, as each depends on the two old values.
    // A quarter turn of (2, 0) about (1, 0) has da = 1, db = 0, C = 0 and S = 1, and gives (1, 1).
    const double a = AOrigin + da * C - db * S, b = BOrigin + da * S + db * C;
    if (Check) {
      Check->Note(a, A, AVar);
      Check->Note(b, B, BVar);
      continue;
    }
    SetFieldDataValue(A, n, a);
    SetFieldDataValue(B, n, b);
  }
}

// The checks that open every transformation: data set, frame mode, zones.
Boolean_t SetupTransform(const char *OperationName, const Set_s *ZoneSet, Set_pa *Zones) {
  // Stops at the first check that fails, and Zones is filled by the last one. After success the
  // caller owns the set and has to free it on every way out.
  return VerifyCurFrameHasDataSet(OperationName) && VerifyFrameIs2DOr3D(OperationName) &&
         SetupSourceZoneSet(ZoneSet, Zones, -1, true);
}

// The variables on the axes of the current mode, with Z only in 3D. The caller frees the set.
Set_pa AxisVarSet() {
  const FramePlotVars_s vars = Frames().GetPlotVars(Frame());
  Set_pa set = AllocSet(false);
  const Boolean_t is3D = CurMode() == Frame_ThreeD;
  for (int32_t v : {int32_t(is3D ? vars.ThreeDX : vars.TwoDX),
                    int32_t(is3D ? vars.ThreeDY : vars.TwoDY), int32_t(is3D ? vars.ThreeDZ : -1)})
    if (v >= 0)
      AddToSet(set, v, false);
  return set;
}

// Values changed in place: the frames' variable ranges and the point
// location's cell index are stale, and the listeners hear of Vars.
void ValuesChanged(const Set_s *Vars) {
  ResetPointLocateIndex();
  ZoneHooks().InvalidateDataSetFrames(CurrentFrameDataSet());
  Broadcast(StateChange_VarValuesAltered, Vars);
}

void BroadcastAxisVarsAltered() {
  Set_pa vars = AxisVarSet();
  ValuesChanged(vars);
  DeallocSet(&vars);
}

// ---- Duplicating ---------------------------------------------------------------------

struct DuplicateShape {
  IndexRange_t I = {0, 0, 1}, J = {0, 0, 1}, K = {0, 0, 1};
  int32_t NI = 0, NJ = 0, NK = 0;
};

DuplicateShape ShapeOfDuplicate(const ZoneSpec_t &Source, const IndexRange_t *IRange,
                                const IndexRange_t *JRange, const IndexRange_t *KRange) {
  DuplicateShape shape;
  // The ranges apply to ordered zones only. The points of any other type are tied together by a
  // node map, so such a zone is taken whole and its sizes are passed on unchanged.
  if (Source.Type != ZoneType_Ordered) {
    shape.NI = Source.IMax;
    shape.NJ = Source.JMax;
    shape.NK = Source.KMax;
    return shape;
  }
  NormalizeIndexRange(IRange, &shape.I, Source.IMax);
  NormalizeIndexRange(JRange, &shape.J, Source.JMax);
  NormalizeIndexRange(KRange, &shape.K, Source.KMax);
  shape.NI = IndexRangeCount(Source.IMax, shape.I);
  shape.NJ = IndexRangeCount(Source.JMax, shape.J);
  shape.NK = IndexRangeCount(Source.KMax, shape.K);
  return shape;
}

void CopyDuplicateValues(DataSet_s *DataSet, int32_t Source, int32_t Dest,
                         const DuplicateShape &Shape) {
  const ZoneSpec_t &source = DataSet->Zones[Source];
  // Held in 64 bits so that the offset of a plane is computed without overflowing; only the
  // finished point index is narrowed.
  const int64_t sIJ = int64_t(source.IMax) * source.JMax;
  ForEachMember(DataSet->EnabledVars, [&](int32_t v) {
    FieldData_pa to = GetFieldDataPtr(DataSet, Dest, v);
    const FieldData_s *from = GetFieldDataPtr(DataSet, Source, v);
    // A variable without values in either zone is skipped, and the others are still copied.
    if (!to || !from)
      return;
    if (source.Type != ZoneType_Ordered) {
      CopyFieldDataRange(to, 0, 1, from, 0, -1, 1);
      return;
    }
    // The walks end on each range's last index, as the sizes count it.
    constexpr IndexWalkEnd last = IndexWalkEnd::ThroughLast;
    int32_t n = 0;
    for (int64_t sk : IndexSteps(Shape.K, last))
      for (int64_t sj : IndexSteps(Shape.J, last))
        for (int64_t si : IndexSteps(Shape.I, last))
          CopyFieldDataValue(to, n++, from, int32_t(si + sj * source.IMax + sk * sIJ));
  });
}

// Sizes of 1 are squeezed out of an ordered duplicate.
void SqueezeDuplicateSizes(DataSet_s *DataSet, int32_t Zone, const DuplicateShape &Shape) {
  int32_t sizes[3] = {Shape.NI, Shape.NJ, Shape.NK};
  if (sizes[0] == 1)
    sizes[0] = sizes[1], sizes[1] = sizes[2], sizes[2] = 1;
  if (sizes[1] == 1)
    sizes[1] = sizes[2], sizes[2] = 1;
  SetZoneIndicies(DataSet, Zone, sizes[0], sizes[1], sizes[2]);
}

// ---- Cell-centre averaging ---------------------------------------------------------

void AverageZoneVar(FieldData_pa Values, std::vector<double> &Scratch) {
  // The old values are set aside first, because a point also needs the cell before it, which by
  // then has been overwritten in the array.
  for (int32_t n = 0; n < CurNumPoints; ++n)
    Scratch[size_t(n)] = GetFieldDataValue(Values, n);
  // A direction of N points has N - 1 cells, so the last cell is at N - 2; a direction of one
  // point keeps index 0.
  const int32_t iLast = std::max(CurIMax - 2, 0);
  const int32_t jLast = std::max(CurJMax - 2, 0);
  const int32_t kLast = std::max(CurKMax - 2, 0);
  // Clamping repeats the nearest cell at the borders, so the weights still add up to one there.
  // For four points in a line with cell values 2, 4 and 6 the points get 2, 3, 5 and 6; the value
  // stored in the fourth place is not used.
  auto c = [&](int32_t i, int32_t j, int32_t k) {
    i = std::clamp(i, 0, iLast);
    j = std::clamp(j, 0, jLast);
    k = std::clamp(k, 0, kLast);
    return Scratch[size_t(i + int64_t(j) * CurIMax + int64_t(k) * CurIJMax)];
  };
  const int32_t kMax = CurKMax < 2 ? 1 : CurKMax;
  for (int32_t k = 0; k < kMax; ++k)
    for (int32_t j = 0; j < CurJMax; ++j)
      for (int32_t i = 0; i < CurIMax; ++i) {
        double value;
        if (CurKMax < 2)
          value = 0.25 * (c(i, j - 1, 0) + c(i - 1, j, 0) + c(i, j, 0) + c(i - 1, j - 1, 0));
        else
          value = 0.125 * (c(i - 1, j - 1, k - 1) + c(i, j - 1, k - 1) + c(i - 1, j, k - 1) +
                           c(i, j, k - 1) + c(i - 1, j - 1, k) + c(i, j - 1, k) + c(i - 1, j, k) +
                           c(i, j, k));
        SetFieldDataValue(Values, int32_t(i + int64_t(j) * CurIMax + int64_t(k) * CurIJMax), value);
      }
}

} // namespace

// ---- Shared steps ---------------------------------------------------------------

Boolean_t VerifyZoneCreationFrame() {
  // Refused only when both hold, a sketch frame and a data set attached to it. A sketch frame
  // without one passes, and the creation then gives it a data set and a plot mode.
  if (CurMode() != Frame_Sketch || !CurrentFrameDataSet())
    return true;
  ReportError("Cannot create rectangular or circular zone in a sketch frame if a dataset is "
              "attached.  Switch to 2D or 3D frame mode first");
  return false;
}

Boolean_t VerifyFrameIs2DOr3D(const char *OperationName) {
  const FrameMode_e mode = CurMode();
  if (mode == Frame_TwoD || mode == Frame_ThreeD)
    return true;
  const std::string message =
      std::string("Cannot ") + OperationName + " if frame mode is not 2D or 3D.";
  ReportError(message.c_str());
  return false;
}

Boolean_t MakeVarTypeList(std::vector<FieldDataType_e> *Types, Boolean_t NewDataSet,
                          int32_t RefZone, FieldDataType_e DataType) {
  const DataSet_s *dataSet = CurrentFrameDataSet();
  const int32_t numVars = dataSet ? dataSet->NumVars : 0;
  try {
    // A new data set gets three entries even when it has only X and Y, so the list serves alike
    // before the data set is made, when there are no variables to count, and after.
    Types->assign(size_t(std::max(numVars, NewDataSet ? 3 : 0)), FieldDataType_Float);
  } catch (const std::bad_alloc &) {
    ReportError("Cannot allocate scratch space for simple zone creation");
    return false;
  }
  for (int32_t v = 0; v < int32_t(Types->size()); ++v) {
    FieldDataType_e type = DataType;
    // A new data set has no zone to take types from, so AsRefZone means float there. An invalid
    // type read from the reference zone becomes float as well, which leaves AddZone a usable type
    // for each variable.
    if (DataType == FieldDataType_AsRefZone)
      type =
          NewDataSet ? FieldDataType_Float : GetFieldDataType(GetFieldDataPtr(dataSet, RefZone, v));
    (*Types)[size_t(v)] = type == FieldDataType_Invalid ? FieldDataType_Float : type;
  }
  return true;
}

int32_t IndexRangeCount(int32_t Max, const IndexRange_t &Range) {
  // A direction of one point counts as one whatever the range says.
  if (Max == 1)
    return 1;
  return static_cast<int32_t>(IndexSteps(Range, IndexWalkEnd::ThroughLast).Count());
}

Boolean_t GetFirstActiveXYMap(int32_t *Map) {
  const Frame_s *frame = Frame();
  if (!frame)
    return false;
  const int32_t active = GetNextMember(ZoneHooks().ActiveXYMaps(frame), BAD_SET_VALUE);
  if (active != BAD_SET_VALUE) {
    *Map = active;
    return true;
  }
  if (ZoneHooks().NumXYMaps(frame) <= 0)
    return false;
  *Map = 0;
  return true;
}

// ---- Data sets -------------------------------------------------------------------

Boolean_t CreateNewDataSet(const char *Title, int32_t NumVars, const char *const *VarNames,
                           Boolean_t ResetStyle) {
  Frame_s *frame = Frame();
  if (!frame)
    return false;
  // The picks refer to zones of the data set about to be replaced. They are cleared even when the
  // creation then fails.
  ZoneHooks().ClearPickList();
  // The data set is built completely before the frame sees it, so a failure frees only the new one
  // and the frame keeps what it had.
  DataSet_s *dataSet = AllocDataSet(Title, true);
  if (!dataSet)
    return false;
  for (int32_t v = 0; v < NumVars; ++v) {
    if (!AddVarToDataSet(dataSet, v, VarNames ? VarNames[v] : nullptr, true)) {
      ReportError("Error while creating new dataset");
      DeallocDataSet(&dataSet);
      return false;
    }
  }
  // From here the frame owns the data set, and this function must not free it any more.
  ZoneHooks().ReplaceFrameDataSet(frame, dataSet, ResetStyle);
  // The frame stays in sketch mode, as there are no zones to plot yet; the zone creators choose
  // the plot mode once their zone is filled.
  Frames().SetFrameMode(frame, Frame_Sketch);
  return true;
}

Boolean_t CreateXYZDataSet(int32_t KMax) {
  const char *names[] = {"X", "Y", "Z"};
  return CreateNewDataSet("Internally created dataset", KMax != 1 ? 3 : 2, names, false);
}

// ---- Zones ---------------------------------------------------------------------

Boolean_t CreateRectangularZone(int32_t IMax, int32_t JMax, int32_t KMax, double XMin, double YMin,
                                double ZMin, double XMax, double YMax, double ZMax,
                                FieldDataType_e DataType, Boolean_t Notify) {
  // Z is stored for a single plane too when the frame is 3D; all its points then lie at ZMin.
  const Boolean_t use3D = KMax > 1 || CurMode() == Frame_ThreeD;
  // The sizes must be filled in the order I, J, K: 5 x 1 x 1 and 5 x 4 x 1 are taken, while 5 x 1
  // x 3 and 1 x 4 x 1 are refused.
  if (IMax < 1 || JMax < 1 || KMax < 1 || (JMax == 1 && KMax > 1) || (IMax == 1 && JMax > 1)) {
    ReportError("Invalid dimensions for rectangular zone creation");
    return false;
  }
  // Before the coordinates are counted: a zone beyond the size limit would
  // have them walked for minutes.
  if (!ZoneSizesAllowed(IMax, JMax, KMax, ZoneType_Ordered)) {
    ReportError(ZoneSizeMessage);
    return false;
  }
  if (!VerifyZoneCreationFrame())
    return false;
  if (!VerifyXYFrameTakesZone()) {
    if (Notify)
      Broadcast(StateChange_ZonesCreated, nullptr);
    return false;
  }
  auto coord = [&](int32_t i, int32_t j, int32_t k, double *x, double *y, double *z) {
    *x = XMin + Fraction(i, IMax) * (XMax - XMin);
    *y = YMin + Fraction(j, JMax) * (YMax - YMin);
    *z = ZMin + Fraction(k, KMax) * (ZMax - ZMin);
  };
  // The last step that can refuse the values; up to here neither a data set nor a zone has been
  // made.
  if (!VerifyNewZoneCoords(IMax, JMax, KMax, use3D, DataType, coord)) {
    if (Notify)
      Broadcast(StateChange_ZonesCreated, nullptr);
    return false;
  }
  Boolean_t newDataSet;
  const char *name = JMax > 1 || KMax > 1 ? "Rectangular zone" : "1-D zone";
  const int32_t zone = MakeCreatedZone(name, IMax, JMax, KMax, DataType, &newDataSet);
  Coords coords;
  const Boolean_t ok = zone >= 0 && NewZoneCoords(zone, KMax, DataType, newDataSet, &coords);
  if (ok) {
    int32_t n = 0;
    for (int32_t k = 0; k < KMax; ++k)
      for (int32_t j = 0; j < JMax; ++j)
        for (int32_t i = 0; i < IMax; ++i, ++n) {
          double x, y, z;
          coord(i, j, k, &x, &y, &z);
          SetCoord(coords.X, n, x);
          SetCoord(coords.Y, n, y);
          if (use3D)
            SetCoord(coords.Z, n, z);
        }
    // Only a data set made here lets the zone choose the mode: 10 x 1 x 1 gives an XY frame, 10 x
    // 5 x 1 a 2D one and 10 x 5 x 4 a 3D one. The coordinates are stored first, so that a redraw
    // finds them in place.
    if (newDataSet)
      ZoneHooks().SetFrameMode(Frame(), KMax > 1 ? Frame_ThreeD : JMax < 2 ? Frame_XY : Frame_TwoD,
                               Notify);
    AddToActiveZones(zone);
  } else if (newDataSet) {
    DropNewDataSet();
  }
  if (Notify)
    Broadcast(StateChange_ZonesCreated, nullptr);
  return ok;
}

Boolean_t CreateCircularZone(int32_t IMax, int32_t JMax, int32_t KMax, double XCenter,
                             double YCenter, double Radius, double ZMin, double ZMax,
                             FieldDataType_e DataType) {
  const Boolean_t use3D = KMax > 1 || CurMode() == Frame_ThreeD;
  if (IMax < 2 || JMax < 2 || KMax < 1) {
    ReportError("Invalid dimensions for circular zone creation");
    return false;
  }
  if (!ZoneSizesAllowed(IMax, JMax, KMax, ZoneType_Ordered)) {
    ReportError(ZoneSizeMessage);
    return false;
  }
  if (!VerifyZoneCreationFrame())
    return false;
  if (!VerifyXYFrameTakesZone()) {
    Broadcast(StateChange_ZonesCreated, nullptr);
    return false;
  }
  auto coord = [&](int32_t i, int32_t j, int32_t k, double *x, double *y, double *z) {
    const double r = Fraction(i, IMax) * Radius;
    // The last J line lies at a full turn, on top of the first, which closes the circle. With JMax
    // 5 the angles are 0, 90, 180, 270 and 360 degrees, so there are four distinct directions.
    const double t = Fraction(j, JMax) * TwoPi;
    *x = XCenter + r * std::cos(t);
    *y = YCenter + r * std::sin(t);
    *z = ZMin + Fraction(k, KMax) * (ZMax - ZMin);
  };
  if (!VerifyNewZoneCoords(IMax, JMax, KMax, use3D, DataType, coord)) {
    Broadcast(StateChange_ZonesCreated, nullptr);
    return false;
  }
  Boolean_t newDataSet;
  const int32_t zone = MakeCreatedZone("Circular zone", IMax, JMax, KMax, DataType, &newDataSet);
  Coords coords;
  const Boolean_t ok = zone >= 0 && NewZoneCoords(zone, KMax, DataType, newDataSet, &coords);
  if (ok) {
    int32_t n = 0;
    for (int32_t k = 0; k < KMax; ++k)
      for (int32_t j = 0; j < JMax; ++j)
        for (int32_t i = 0; i < IMax; ++i, ++n) {
          double x, y, z;
          coord(i, j, k, &x, &y, &z);
          SetCoord(coords.X, n, x);
          SetCoord(coords.Y, n, y);
          if (use3D)
            SetCoord(coords.Z, n, z);
        }
    if (newDataSet)
      ZoneHooks().SetFrameMode(Frame(), KMax < 2 ? Frame_TwoD : Frame_ThreeD, true);
    AddToActiveZones(zone);
  } else if (newDataSet) {
    DropNewDataSet();
  }
  Broadcast(StateChange_ZonesCreated, nullptr);
  return ok;
}

// Reads one pair of numbers per line. XYPairs and Count are emptied first and filled only when
// every line has been read, so a bad line leaves no partial list. Text of blanks alone succeeds
// with a count of 0, which CreateSimpleXYZone then refuses.
Boolean_t ParseXYValueList(const char *Text, std::vector<Point2_s> *XYPairs, int32_t *Count) {
  *Count = 0;
  XYPairs->clear();
  if (!Text || !*Text) {
    ReportError("No values to process");
    return false;
  }
  std::vector<Point2_s> pairs;
  const char *p = Text + std::strspn(Text, " \t\n");
  for (int32_t line = 1; *p; ++line) {
    const size_t length = std::strcspn(p, "\n");
    // Checked before the copy, as the buffer has room for this length and no more.
    if (length > size_t(MaxXYLineLength)) {
      ReportNumbered("Line %d is too long", line);
      return false;
    }
    char buffer[MaxXYLineLength + 1];
    std::memcpy(buffer, p, length);
    buffer[length] = '\0';
    Point2_s pair;
    // Whatever follows the second number on the line is ignored. The numbers must be parted by
    // white space, unless the sign of the second parts them: "1,2" is refused.
    if (std::sscanf(buffer, "%le %le", &pair.X, &pair.Y) != 2) {
      ReportNumbered("Invalid value(s) on Line %d", line);
      return false;
    }
    try {
      pairs.push_back(pair);
    } catch (const std::bad_alloc &) {
      ReportError("Cannot allocate space for XY Value list");
      return false;
    }
    p += length;
    // This also passes over blank lines and leading blanks, so the line number in a message counts
    // only lines that hold something.
    p += std::strspn(p, " \t\n");
  }
  *XYPairs = std::move(pairs);
  *Count = int32_t(XYPairs->size());
  return true;
}

Boolean_t CreateSimpleXYZone(int32_t Count, const Point2_s *XYPairs, FieldDataType_e DataType) {
  const FrameMode_e mode = CurMode();
  const Boolean_t hadDataSet = CurrentFrameDataSet() != nullptr;
  // An XY frame is taken with or without data, a sketch frame only without.
  if (mode != Frame_XY && !(mode == Frame_Sketch && !hadDataSet)) {
    ReportError("Frame must be empty or frame mode must be XY to create simple XY Zone");
    return false;
  }
  if (Count <= 0 || !XYPairs) {
    ReportError("Invalid list of values");
    return false;
  }
  // Chosen before the zone is added. It says which variables take the pairs, and a new map with
  // the same two variables is made for the zone further down.
  int32_t templateMap = -1;
  if (hadDataSet && !GetFirstActiveXYMap(&templateMap)) {
    ReportError("Internal Error: Cannot get xy map template");
    return false;
  }
  // The pairs go to the variables the zone's coordinates go to.
  CoordVars vars;
  // The pairs are checked here because CreateRectangularZone sees only the values it makes itself.
  // When no variables can be found the check is passed over, and the creation reports the reason.
  if (CoordVarsOfNewZone(1, DataType, !hadDataSet, &vars)) {
    StoredValueCheck check;
    for (int32_t n = 0; n < Count; ++n) {
      check.Note(XYPairs[n].X, vars.XType, vars.X);
      check.Note(XYPairs[n].Y, vars.YType, vars.Y);
    }
    if (!VerifyNewCoords(check))
      return false;
  }
  // Makes a line of Count points with X from 0 to 1 and Y at 0, which the pairs overwrite below.
  // Notify is off so that the listeners hear of the zone once, when its values, name and map are
  // in place.
  if (!CreateRectangularZone(Count, 1, 1, 0, 0, 0, 1, 0, 0, DataType, false))
    return false;
  DataSet_s *dataSet = CurrentFrameDataSet();
  // The zone was added at the end, so the highest enabled one is the zone just made.
  const int32_t zone = GetPrevMember(dataSet->EnabledZones, BAD_SET_VALUE);
  // In a new data set the first two variables are X and Y. In an existing one both are replaced by
  // those of the template map.
  int32_t xVar = 0, yVar = 1, mapZone;
  if (hadDataSet) {
    ZoneHooks().GetXYMapAssignment(Frame(), templateMap, &mapZone, &xVar, &yVar);
    if (!ZoneHooks().AddXYMap(Frame(), zone, xVar, yVar, "&ZN&")) {
      ReportOutOfMemory();
      return false;
    }
  }
  FieldData_pa x = GetFieldDataPtr(dataSet, zone, xVar), y = GetFieldDataPtr(dataSet, zone, yVar);
  for (int32_t n = 0; n < Count; ++n) {
    SetCoord(x, n, XYPairs[n].X);
    SetCoord(y, n, XYPairs[n].Y);
  }
  SetZoneName(dataSet, zone, "Enter-XY Data");
  ZoneHooks().SetFrameMode(Frame(), Frame_XY, true);
  Broadcast(StateChange_ZonesCreated, nullptr);
  return true;
}

Boolean_t DuplicateZone(int32_t SourceZone, const IndexRange_t *IRange, const IndexRange_t *JRange,
                        const IndexRange_t *KRange) {
  if (!VerifyCurFrameHasDataSet("duplicate zone"))
    return false;
  DataSet_s *dataSet = CurrentFrameDataSet();
  if (!IsZoneEnabled(dataSet, SourceZone)) {
    ReportError("Invalid source zone requested for zone duplication");
    return false;
  }
  SetupCurZoneDimensions(dataSet, SourceZone);
  const ZoneSpec_t source = dataSet->Zones[SourceZone];
  const DuplicateShape shape = ShapeOfDuplicate(source, IRange, JRange, KRange);
  // Other than ordered zones always count as whole, since their sizes are taken over unchanged.
  const Boolean_t whole =
      shape.NI == source.IMax && shape.NJ == source.JMax && shape.NK == source.KMax;
  // A whole duplicate keeps up to 34 characters of the source's name, a null name counting as
  // empty. A part of an ordered zone is called SubZone.
  std::string name = "SubZone";
  if (whole)
    name = std::string(source.Name ? source.Name : "").substr(0, DuplicateNameLength);
  // Starts from the source's record so that the type and the other settings carry over; only the
  // name and the sizes are replaced.
  ZoneSpec_t spec = source;
  spec.Name = name.data();
  spec.IMax = shape.NI;
  spec.JMax = shape.NJ;
  spec.KMax = shape.NK;
  std::vector<FieldDataType_e> types;
  const int32_t zone = dataSet->NumZones;
  // Each variable gets the type it has in the source zone, so the values need no check of whether
  // the new zone can take them.
  if (!MakeVarTypeList(&types, false, SourceZone, FieldDataType_AsRefZone) ||
      !AddZone(&spec, types.data()))
    return false;
  CopyDuplicateValues(dataSet, SourceZone, zone, shape);
  AddToActiveZones(zone);
  if (source.Type != ZoneType_Ordered)
    CopyNodeMap(GetZoneNodeMap(dataSet, zone), GetZoneNodeMap(dataSet, SourceZone));
  else
    SqueezeDuplicateSizes(dataSet, zone, shape);
  Broadcast(StateChange_ZonesCreated, nullptr);
  return true;
}

Boolean_t CreateMirrorZones(const Set_s *ZoneSet, char Axis) {
  // The mode is tested before the set of zones is made, so neither of these first two refusals has
  // anything to free.
  if (Axis == 'Z' && CurMode() != Frame_ThreeD) {
    ReportError("Frame mode must be 3D to mirror about Z");
    return false;
  }
  if (Axis != 'X' && Axis != 'Y' && Axis != 'Z') {
    ReportError("Invalid mirror axis");
    return false;
  }
  Set_pa zones = nullptr;
  if (!SetupTransform("Create mirror zone", ZoneSet, &zones))
    return false;
  const Boolean_t vectors = FieldView().VerifyVectorVariables();
  DataSet_s *dataSet = CurrentFrameDataSet();
  Boolean_t ok = true;
  for (int32_t z = GetNextMember(zones, BAD_SET_VALUE); ok && z != BAD_SET_VALUE;
       z = GetNextMember(zones, z)) {
    // DuplicateZone adds its zone at the end, so the count before the call is the number of the
    // copy.
    const int32_t copy = dataSet->NumZones;
    ok = DuplicateZone(z, nullptr, nullptr, nullptr);
    if (!ok)
      break;
    char name[32];
    // Zones are numbered from 0 inside and from 1 for the user: the copy of zone 2 is named
    // "Mirror of zone 3".
    std::snprintf(name, sizeof name, "Mirror of zone %d", int(z + 1));
    SetZoneName(dataSet, copy, name);
    // DuplicateZone leaves the source as the current zone. Without this call the source's own
    // coordinates would be negated instead of the copy's.
    SetupCurZone(Frame(), copy, false);
    // Mirrors about zero on the chosen axis, so a point at 3 goes to -3. When the vector variables
    // are valid, the component along that axis changes sign too, which keeps the vectors in line
    // with the mirrored shape.
    Negate(Axis == 'X' ? CurX : Axis == 'Y' ? CurY : CurZ);
    if (vectors)
      Negate(Axis == 'X' ? CurU : Axis == 'Y' ? CurV : CurW);
  }
  DeallocSet(&zones);
  ZoneHooks().InvalidateDataSetFrames(dataSet);
  return ok;
}

Boolean_t PolarToRectangular(const Set_s *ZoneSet) {
  Set_pa zones = nullptr;
  if (!SetupTransform("transform polar to rectangular", ZoneSet, &zones))
    return false;
  const Boolean_t is3D = CurMode() == Frame_ThreeD;
  const FramePlotVars_s vars = Frames().GetPlotVars(Frame());
  // A radius that its own variable takes may be one the others do not: every
  // value is checked before the first is stored.
  StoredValueCheck check;
  // The first pass only notes what would be stored, and the second, with a null pointer, stores
  // it. Both run the same formulas on the same old values, as nothing is written until the check
  // has passed for all the zones.
  for (StoredValueCheck *pass : {&check, static_cast<StoredValueCheck *>(nullptr)}) {
    ForEachMember(zones, [&](int32_t z) {
      SetupCurZone(Frame(), z, false);
      // A zone without all the arrays the mode needs is passed over, in both passes alike.
      if (!CurX || !CurY || (is3D && !CurZ))
        return;
      for (int32_t n = 0; n < CurNumPoints; ++n) {
        double r = GetFieldDataValue(CurX, n);
        const double t = GetFieldDataValue(CurY, n);
        double zValue = 0;
        // In 3D the third variable is the angle from the Z axis. The radius is split into a height
        // and a distance from the axis, and the distance then takes the place of r. With r = 2 and
        // p = 90 degrees the height is 0 and the distance stays 2.
        if (is3D) {
          const double p = GetFieldDataValue(CurZ, n);
          zValue = r * std::cos(p);
          r *= std::sin(p);
        }
        const double x = r * std::cos(t), y = r * std::sin(t);
        if (pass) {
          pass->Note(x, CurX, is3D ? vars.ThreeDX : vars.TwoDX);
          pass->Note(y, CurY, is3D ? vars.ThreeDY : vars.TwoDY);
          if (is3D)
            pass->Note(zValue, CurZ, vars.ThreeDZ);
          continue;
        }
        // All the results for the point are ready by now; storing X any earlier would destroy the
        // radius the others are computed from.
        if (is3D)
          SetFieldDataValue(CurZ, n, zValue);
        SetFieldDataValue(CurX, n, x);
        SetFieldDataValue(CurY, n, y);
      }
    });
    if (pass && !VerifyStoredValues(check, CurrentFrameDataSet())) {
      DeallocSet(&zones);
      return false;
    }
  }
  DeallocSet(&zones);
  BroadcastAxisVarsAltered();
  return true;
}

Boolean_t Rotate2D(const Set_s *ZoneSet, double Angle, double XOrigin, double YOrigin) {
  const char *operation = "rotate in 2D";
  if (!VerifyCurFrameHasDataSet(operation))
    return false;
  // SetupTransform is not used here because it would let a 3D frame through.
  if (CurMode() != Frame_TwoD) {
    ReportError("Current frame must be 2D to do a 2D rotate");
    return false;
  }
  Set_pa zones = nullptr;
  if (!SetupSourceZoneSet(ZoneSet, &zones, -1, true))
    return false;
  // Angle is in radians, and a positive one turns from X towards Y.
  const double c = std::cos(Angle), s = std::sin(Angle);
  const Boolean_t vectors = FieldView().VerifyVectorVariables();
  const FramePlotVars_s vars = Frames().GetPlotVars(Frame());
  // Every rotated value is checked before the first is stored.
  StoredValueCheck check;
  // One pass to note the values and one to store them, as in PolarToRectangular.
  for (StoredValueCheck *pass : {&check, static_cast<StoredValueCheck *>(nullptr)}) {
    ForEachMember(zones, [&](int32_t z) {
      SetupCurZone(Frame(), z, false);
      RotatePairs(CurX, CurY, c, s, XOrigin, YOrigin, pass, vars.TwoDX, vars.TwoDY);
      // A vector has a direction but no place, so it is turned about zero and not about the given
      // origin.
      if (vectors)
        RotatePairs(CurU, CurV, c, s, 0.0, 0.0, pass, vars.TwoDU, vars.TwoDV);
    });
    if (pass && !VerifyStoredValues(check, CurrentFrameDataSet())) {
      DeallocSet(&zones);
      return false;
    }
  }
  DeallocSet(&zones);
  BroadcastAxisVarsAltered();
  return true;
}

Boolean_t AverageCellCenterData(const Set_s *ZoneSet, const Set_s *VarSet) {
  Set_pa zones = nullptr, vars = nullptr;
  if (!SetupTransform("average cell centered values", ZoneSet, &zones))
    return false;
  DataSet_s *dataSet = CurrentFrameDataSet();
  Boolean_t ok = SetupVarSet(VarSet, &vars, true);
  int64_t largest = 0;
  // Every zone is looked at before a value changes, so one zone of the wrong type leaves them all
  // as they were. The flag also keeps the message from being reported once for each such zone.
  ForEachMember(zones, [&](int32_t z) {
    if (ok && dataSet->Zones[z].Type != ZoneType_Ordered) {
      ReportError("A zone was specified that is not I-, IJ-, or IJK-Ordered");
      ok = false;
    }
    largest = std::max(largest, GetZoneNumPoints(&dataSet->Zones[z]));
  });
  std::vector<double> scratch;
  if (ok) {
    try {
      // One buffer, sized for the largest zone, serves every zone and variable in turn, so memory
      // cannot run out halfway through the averaging.
      scratch.resize(size_t(largest));
    } catch (const std::bad_alloc &) {
      ReportError("Cannot allocate scratch space to shift cell centered values");
      ok = false;
    }
  }
  if (ok) {
    ForEachMember(zones, [&](int32_t z) {
      // AverageZoneVar reads the sizes and the number of points of the current zone, so this must
      // come before its variables are averaged.
      SetupCurZoneDimensions(dataSet, z);
      ForEachMember(vars, [&](int32_t v) {
        if (FieldData_pa values = GetFieldDataPtr(dataSet, z, v))
          AverageZoneVar(values, scratch);
      });
    });
    ValuesChanged(vars);
  }
  // Reached on success and on failure alike, since both sets belong to this function.
  DeallocSet(&zones);
  DeallocSet(&vars);
  return ok;
}
