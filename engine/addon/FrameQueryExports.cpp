// The add-on queries of the current frame, the pick list, the axes, value
// blanking and probing, with help files and the pre-message hook. Each runs
// in the export frame and only reads: nothing here changes the data set,
// the frame or the pick list.
#include "engine/addon/FrameQueryExports.h"

#include "engine/addon/ObjectUtilExports.h"
#include "engine/base/HeapString.h"
#include "engine/base/RefRegistry.h"
#include "engine/data/Blanking.h"
#include "engine/data/DataSet.h"
#include "engine/data/IndexRange.h"
#include "engine/data/Lock.h"
#include "engine/data/PointLocate.h"
#include "engine/data/ValueLimits.h"
#include "engine/frame/Annotations.h"
#include "engine/frame/Transform.h"
#include "engine/framecore/FrameCore.h"
#include "engine/gui/EngineApp.h"
#include "engine/gui/Help.h"
#include "engine/interact/PickList.h"
#include "engine/text/TextDrawing.h"

#include <cstring>

namespace {

// Answers add-on questions about the current frame, picked objects, axis ranges, blanking and the
// field at a position. A query checks its arguments, reads engine state, turns indices from 0 into
// numbers from 1, and checks the result before returning. Pick list queries share one path: the
// index is checked, then the object kind, and only then is the entry's Object field interpreted,
// as its meaning depends on the kind. Blanking and zone index queries first make the zone current
// through SetupCurZone, which stays in effect afterwards. Frame, data set and pick list are global
// state, so answers hold for the moment of the call.
void RequireCurFrame(const AddOnExportFrame &Frame) {
  Frame.Invariant(CurFrame != nullptr, "VALID_REF(CurFrame)", "Invalid current frame.");
}

// The frame check comes first because the data set is reached through CurFrame.
void RequireDataSet(const AddOnExportFrame &Frame) {
  RequireCurFrame(Frame);
  Frame.Require(CurFrame->DataSet != nullptr, "VALID_REF(CurFrame->DataSet)", "Invalid data set.");
}

// Call this after RequireDataSet, since a zone number has meaning within the current data set, and
// before ZoneSpec or ZonePtCount, which index without checking.
void RequireZone(const AddOnExportFrame &Frame, int32_t Zone) {
  Frame.Require(ZoneIsValid(Zone), "ZoneIsValid(Zone)", "Invalid zone number argument.");
}

// The zone record of a valid 1-based zone of the current data set.
const ZoneSpec_t &ZoneSpec(int32_t Zone) {
  // No check is made here: the caller must have passed RequireDataSet and RequireZone. Zone 3
  // reads entry 2.
  return CurFrame->DataSet->Zones[size_t(int16_t(Zone) - 1)];
}

// Returned in 64 bits, so comparing a 32-bit point index with it cannot wrap for a very large
// zone.
int64_t ZonePtCount(int32_t Zone) {
  return GetZoneNumPoints(&ZoneSpec(Zone));
}

// Reads the list without a range check, so RequirePickIndex has to run first. Index 1 is entry 0.
const PickListEntry_t &PickEntry(int32_t PickListIndex) {
  return PickObjects[PickListIndex - 1];
}

// With an empty list the upper limit is 0 and no index passes, so a query on an empty pick list is
// reported and reads nothing.
void RequirePickIndex(const AddOnExportFrame &Frame, int32_t PickListIndex) {
  Frame.Require(PickListIndex >= 1 && PickListIndex <= NumPickObjects,
                "(PickListIndex >= 1) && (PickListIndex <= NumPickObjects)",
                "Invalid pick list index");
}

// Ties an object type to the two texts reported when a picked entry is of another type, so that a
// query names its kind once and the check and its message cannot drift apart.
struct PickKind {
  // Compared with the entry's ObjectType.
  int32_t Type;
  // The condition as text, for the report; it is not evaluated.
  const char *Assertion;
  const char *Explanation;
};

constexpr PickKind KindFrame{PickObject_Frame,
                             "(PickObjects[PickListIndex-1].ObjectType == PickObject_Frame)",
                             "Invalid pick list index - object is not a frame"};
constexpr PickKind KindAxis{PickObject_Axis,
                            "(PickObjects[PickListIndex-1].ObjectType == PickObject_Axis)",
                            "Invalid pick list index - object is not an axis"};
constexpr PickKind KindZone{PickObject_Zone,
                            "(PickObjects[PickListIndex-1].ObjectType == PickObject_Zone)",
                            "Invalid pick list index - object is not a zone"};
constexpr PickKind KindXYMapping{
    PickObject_XYMapping, "(PickObjects[PickListIndex-1].ObjectType == PickObject_XYMapping)",
    "Invalid pick list index - object is not an XYMapping"};
constexpr PickKind KindText{PickObject_Text,
                            "(PickObjects[PickListIndex-1].ObjectType == PickObject_Text)",
                            "Invalid pick list index - object is not a text"};
constexpr PickKind KindGeom{PickObject_Geom,
                            "(PickObjects[PickListIndex-1].ObjectType == PickObject_Geom)",
                            "Invalid pick list index - object is not a geom"};

// Protects the casts that follow in the queries: Object holds a record address for frames, texts
// and geometries but a plain number for zones and mappings, so reading it as the wrong kind would
// give a meaningless address or number.
void RequireKind(const AddOnExportFrame &Frame, int32_t PickListIndex, const PickKind &Kind) {
  Frame.Require(PickEntry(PickListIndex).ObjectType == Kind.Type, Kind.Assertion, Kind.Explanation);
}

// The entry's kind checked after its index: the common start of the
// per-kind queries.
const PickListEntry_t &CheckedPickEntry(const AddOnExportFrame &Frame, int32_t PickListIndex,
                                        const PickKind &Kind) {
  RequirePickIndex(Frame, PickListIndex);
  RequireKind(Frame, PickListIndex, Kind);
  return PickEntry(PickListIndex);
}

// Brings the engine's truth value to exactly 0 or 1 before it crosses to the add-on; the three
// blanking queries return through here.
ZynBoolean_t VisibleResult(const AddOnExportFrame &Frame, Boolean_t IsVisible) {
  const ZynBoolean_t value = IsVisible ? 1 : 0;
  Frame.Ensure(ValidBoolean(value), "VALID_BOOLEAN(IsVisible)", "Invalid boolean result.");
  return value;
}

// The zone indices of a picked point offset of the current zone.
void PickedZoneIndices(Boolean_t IsFE, int32_t Offset, int32_t *I, int32_t *J, int32_t *K) {
  *I = *J = *K = 0;
  // A finite-element point has a single running number, so it goes out in I, while J and K become
  // 1.
  if (IsFE) {
    *I = Offset;
  } else if (Offset > 0 && CurIMax > 0 && CurJMax > 0) {
    const int64_t ij = int64_t(CurIMax) * CurJMax;
    *I = Offset % CurIMax;
    *J = int32_t((Offset % ij) / CurIMax);
    *K = int32_t(Offset / ij);
  }
  *I += 1;
  *J += 1;
  *K += 1;
}

// Whether (I, J, K), 1-based, is a cell of the current zone that a search
// can start from: the zone is ordered and holds that point.
Boolean_t HoldsStartCell(int16_t Zone, int32_t I, int32_t J, int32_t K) {
  const DataSet_s *dataSet = CurFrame->DataSet;
  // The order matters: the number is bounded first, then looked up in the enabled set, and only
  // then used as an index below. A zone number within range can still belong to a zone that is not
  // enabled.
  if (Zone < 1 || Zone > dataSet->NumZones || !InSet(dataSet->EnabledZones, Zone - 1))
    return false;
  const ZoneSpec_t &zone = dataSet->Zones[size_t(Zone - 1)];
  // Only the upper ends are tested here; the caller has already required I, J and K to be at least
  // 1.
  return zone.Type == ZoneType_Ordered && I <= zone.IMax && J <= zone.JMax && K <= zone.KMax;
}

} // namespace

void ZynUtilHelp(const char *HelpFName, ZynBoolean_t GoToID, int32_t HelpID) {
  AddOnExportFrame frame("ZynUtilHelp");
  frame.Require(HelpFName && std::strlen(HelpFName) != 0,
                "VALID_REF(HelpFName) && strlen(HelpFName) != 0", "Invalid Help Filename");
  frame.Require(ValidBoolean(GoToID), "VALID_BOOLEAN(GoToID)", "Invalid GoToID argument.");
  // HelpID counts just when GoToID is set; without it a negative id is accepted and passed along.
  frame.Require(!GoToID || HelpID >= 0, "!GoToID || (HelpID >= 0)", "Invalid HelpID Parameter");
  ShowHelpFile(HelpFName, GoToID != 0, HelpID);
}

ZynBoolean_t ZynUtilInterfaceWinAddPreMsgFn(PreTranslateMessage_pf PreTranslateMessageProc) {
  AddOnExportFrame frame("ZynUtilInterfaceWinAddPreMsgFn");
  frame.Require(PreTranslateMessageProc != nullptr, "VALID_FN_REF(PreTranslateMessageProc)",
                "Invalid Function Pointer");
  // The add-on's function is called as the engine's own pre-translate
  // callbacks are, with the same call: the platform's message record in,
  // one truth byte (0 or 1) out. The C header names the record opaquely.
  const auto generic = reinterpret_cast<void (*)()>(PreTranslateMessageProc);
  // The return value reports whether the callback was added, so an add-on has to look at it: a
  // refusal is an answer of 0 and not a failed check.
  const Boolean_t added =
      AddPreTranslateCallback(reinterpret_cast<PreTranslateCallback_pf>(generic));
  const ZynBoolean_t result = added ? 1 : 0;
  frame.Ensure(ValidBoolean(result), "VALID_BOOLEAN(Result)", "Invalid Boolean result");
  return result;
}

// Tests a single point, which is why the fourth argument of PassesValueBlanking is true here and
// false in the two cell queries. The zone may be ordered or finite-element, so its type is read
// and passed along. Point and zone are handed over counted from 0.
ZynBoolean_t ZynUtilBlankingCheckDataPoint(int32_t Zone, int32_t PointIndex) {
  AddOnExportFrame frame("ZynUtilBlankingCheckDataPoint");
  RequireDataSet(frame);
  RequireZone(frame, Zone);
  frame.Require(PointIndex >= 1 && PointIndex <= ZonePtCount(Zone),
                "(PointIndex >= 1) && (PointIndex <= ZonePtCount(Zone))",
                "Invalid point index argument.");
  const int32_t zone = int16_t(Zone) - 1;
  const Boolean_t isFE = ZoneSpec(Zone).Type != ZoneType_Ordered;
  // Keep this ahead of the blanking test, as in the cell queries, so that the current-zone state
  // matches the zone being asked about.
  SetupCurZone(CurFrame, zone, false);
  return VisibleResult(frame, PassesValueBlanking(Planes_Unused, PointIndex - 1, isFE, true, zone));
}

ZynBoolean_t ZynUtilBlankingCheckFECell(int32_t Zone, int32_t CellIndex) {
  AddOnExportFrame frame("ZynUtilBlankingCheckFECell");
  RequireDataSet(frame);
  RequireZone(frame, Zone);
  frame.Require(ZoneSpec(Zone).Type != ZoneType_Ordered, "ZoneIsFiniteElement(Zone)",
                "Invalid zone number argument - zone is not finite-element.");
  // In a finite-element zone JMax is the number of cells, so it is the limit here; the point count
  // would be the wrong bound.
  frame.Require(CellIndex >= 1 && CellIndex <= ZoneSpec(Zone).JMax,
                "(CellIndex >= 1) && (CellIndex <= NumJPts)", "Invalid cell index argument.");
  const int32_t zone = int16_t(Zone) - 1;
  SetupCurZone(CurFrame, zone, false);
  return VisibleResult(frame, PassesValueBlanking(Planes_Unused, CellIndex - 1, true, false, zone));
}

ZynBoolean_t ZynUtilBlankingCheckIJKCell(int32_t Zone, int32_t ZonePlane, int32_t CellIndex) {
  AddOnExportFrame frame("ZynUtilBlankingCheckIJKCell");
  RequireDataSet(frame);
  RequireZone(frame, Zone);
  frame.Require(ZoneSpec(Zone).Type == ZoneType_Ordered, "ZoneIsOrdered(Zone)",
                "Invalid zone number argument - zone is not IJK-ordered.");
  frame.Require(ZonePlane == Planes_I || ZonePlane == Planes_J || ZonePlane == Planes_K ||
                    ZonePlane == Planes_Volume,
                "ZonePlane == Planes_I || ZonePlane == Planes_J || ZonePlane == Planes_K || "
                "ZonePlane == Planes_Volume",
                "Invalid ZonePlane argument.");
  // The limit is the zone's point count, because cells of an ordered zone are numbered by points.
  frame.Require(CellIndex >= 1 && CellIndex <= ZonePtCount(Zone),
                "(CellIndex >= 1) && (CellIndex <= ZonePtCount(Zone))",
                "Invalid point index argument.");
  const int32_t zone = int16_t(Zone) - 1;
  SetupCurZone(CurFrame, zone, false);
  // The plane goes through unchanged, including Planes_Volume. ZynUtilDataIJKCellGetIndices
  // differs there and replaces a volume by its K plane.
  return VisibleResult(frame, PassesValueBlanking(ZonePlane, CellIndex - 1, false, false, zone));
}

int32_t ZynUtilFrameGetMode() {
  AddOnExportFrame frame("ZynUtilFrameGetMode");
  // Having no current frame is a normal answer here, Frame_Empty, whereas most other frame queries
  // treat it as a broken invariant.
  const int32_t mode = CurFrame ? CurFrame->FrameMode : Frame_Empty;
  frame.Ensure(mode >= Frame_Empty && mode <= Frame_Sketch, "VALID_ENUM(Result, FrameMode_e)",
               "Invalid frame mode result.");
  return mode;
}

int32_t ZynUtilFrameGetCount() {
  AddOnExportFrame frame("ZynUtilFrameGetCount");
  // FrameStackTop is the index of the top frame, not a count: with one frame it is 0 and the
  // result is 1.
  const int32_t count = FrameStackTop + 1;
  frame.Ensure(count >= 1, "(Result >= 1)", "Invalid frame count result.");
  return count;
}

void ZynUtilFrameGetPosAndSize(double *X, double *Y, double *Width, double *Height) {
  AddOnExportFrame frame("ZynUtilFrameGetPosAndSize");
  frame.Require(X != nullptr, "VALID_REF(X)", "Invalid X reference argument.");
  frame.Require(Y != nullptr, "VALID_REF(Y)", "Invalid Y reference argument.");
  frame.Require(Width != nullptr, "VALID_REF(Width)", "Invalid width reference argument.");
  frame.Require(Height != nullptr, "VALID_REF(Height)", "Invalid height reference argument.");
  // The four slots are checked before the frame, and the writes below need both to have held.
  RequireCurFrame(frame);
  // The rectangle runs from the lower-left (X1, Y1) to the upper-right
  // (X2, Y2) corner, Y downward on the paper.
  const Rect_s &r = CurFrame->FrameLayout.Position;
  *Width = r.X2 - r.X1;
  *Height = r.Y1 - r.Y2;
  *X = r.X1;
  *Y = r.Y1 - *Height;
  // The results are already written when these checks run. For corners (1, 8) and (5, 2) the width
  // is 4, the height 6 and the position (1, 2), so the Y handed out is that of the upper edge, the
  // smaller value on paper.
  frame.Ensure(*Width >= 0.0, "*Width >= 0.0", "Invalid width result.");
  frame.Ensure(*Height >= 0.0, "*Height >= 0.0", "Invalid height result.");
}

int32_t ZynUtilPickListGetCount() {
  AddOnExportFrame frame("ZynUtilPickListGetCount");
  // The count is limited on both sides, so a caller may loop from 1 to the result and each index
  // will pass RequirePickIndex while the list stays unchanged.
  frame.Ensure(NumPickObjects >= 0 && NumPickObjects <= MaxNumPickObjects,
               "(NumPickObjects >= 0) && (NumPickObjects <= MaxNumPickObjects)",
               "Invalid pick list count result.");
  return NumPickObjects;
}

int32_t ZynUtilPickListGetType(int32_t PickListIndex) {
  AddOnExportFrame frame("ZynUtilPickListGetType");
  RequirePickIndex(frame, PickListIndex);
  // Ask for the type before using a per-kind query, since those report a failure when the entry is
  // of another kind.
  const int32_t type = PickEntry(PickListIndex).ObjectType;
  frame.Ensure(type >= PickObject_None && type <= PickObject_XYMapping,
               "VALID_ENUM(PickObjects[PickListIndex-1].ObjectType, PickObjects_e)",
               "Invalid pick list object type result");
  return type;
}

char *ZynUtilPickListGetFrameName(int32_t PickListIndex) {
  AddOnExportFrame frame("ZynUtilPickListGetFrameName");
  const PickListEntry_t &entry = CheckedPickEntry(frame, PickListIndex, KindFrame);
  // For a picked frame, Object carries the address of the frame record, which the kind check has
  // just established.
  const auto *picked = reinterpret_cast<const Frame_s *>(entry.Object);
  char *name = nullptr;
  // A missing frame, a frame without a name and a failed assignment all end with a null name,
  // which goes to HandOutString like any other. The add-on is never given the frame's own Name
  // pointer by this function directly.
  if (picked && picked->Name && !AssignString(&name, picked->Name, true))
    name = nullptr;
  return HandOutString(name);
}

char ZynUtilPickListGetAxisKind(int32_t PickListIndex) {
  AddOnExportFrame frame("ZynUtilPickListGetAxisKind");
  // The letter is derived from the entry by PickedAxisLetter and checked against X, Y and Z, the
  // same letters ZynUtilAxisGetRange accepts.
  const char axis = PickedAxisLetter(CheckedPickEntry(frame, PickListIndex, KindAxis));
  frame.Ensure(axis == 'X' || axis == 'Y' || axis == 'Z',
               "(AxisChar == 'X') || (AxisChar == 'Y') || (AxisChar == 'Z')",
               "Invalid pick list axis kind result");
  return axis;
}

int32_t ZynUtilPickListGetAxisNumber(int32_t PickListIndex) {
  AddOnExportFrame frame("ZynUtilPickListGetAxisNumber");
  const int32_t number =
      int16_t(PickedAxisNumber(CheckedPickEntry(frame, PickListIndex, KindAxis)));
  // The range is checked while the number still counts from 0; the add-on gets it plus one, so
  // axis 0 is returned as 1 and fits the AxisNum argument of ZynUtilAxisGetRange.
  frame.Ensure(number >= 0 && number < MaxXYAxes, "(AxisNum >= 0) && (AxisNum < MaxXAxes)",
               "Invalid pick list axis number result");
  return number + 1;
}

int32_t ZynUtilPickListGetZoneNumber(int32_t PickListIndex) {
  AddOnExportFrame frame("ZynUtilPickListGetZoneNumber");
  // For a zone, Object is the zone index itself and not an address. An entry holding 2 is returned
  // as zone 3, the number the other zone queries expect.
  const int32_t zone = int16_t(CheckedPickEntry(frame, PickListIndex, KindZone).Object);
  frame.Ensure(zone >= 0 && zone < MAXZONEMAP, "(Zone >= 0) && (Zone < MAXZONEMAP)",
               "Invalid pick list zone number result");
  return zone + 1;
}

void ZynUtilPickListGetZoneIndices(int32_t PickListIndex, int32_t *IIndex, int32_t *JIndex,
                                   int32_t *KIndex) {
  AddOnExportFrame frame("ZynUtilPickListGetZoneIndices");
  RequirePickIndex(frame, PickListIndex);
  frame.Require(IIndex && JIndex && KIndex,
                "VALID_REF(IIndex) && VALID_REF(JIndex) && VALID_REF(KIndex)",
                "Invalid index reference argument.");
  // The kind is checked after the index slots, so a call with both faults reports the null slot.
  // CheckedPickEntry is not used because it would join the index and kind checks.
  RequireKind(frame, PickListIndex, KindZone);
  const PickListEntry_t &entry = PickEntry(PickListIndex);
  const int32_t zone = int16_t(entry.Object);
  // PickedZoneIndices divides by CurIMax and CurJMax, so the picked zone has to be current before
  // it is called. With another zone's sizes the same offset would give other indices.
  SetupCurZone(CurFrame, zone, false);
  const DataSet_s *dataSet = CurFrame ? CurFrame->DataSet : nullptr;
  // A picked zone may no longer be enabled, so this is asked before its record is read. Such a
  // zone is treated as ordered.
  const Boolean_t isFE =
      IsZoneEnabled(dataSet, zone) && dataSet->Zones[size_t(zone)].Type != ZoneType_Ordered;
  PickedZoneIndices(isFE, entry.SubIndex, IIndex, JIndex, KIndex);
  frame.Ensure(*IIndex > 0 && *JIndex > 0 && *KIndex > 0,
               "((*IIndex > 0) && (*JIndex > 0) && (*KIndex > 0))",
               "Invalid pick list index result");
}

int32_t ZynUtilPickListGetXYMapNumber(int32_t PickListIndex) {
  AddOnExportFrame frame("ZynUtilPickListGetXYMapNumber");
  // As with zones, Object is a plain index from 0 here, and the add-on gets it plus one.
  const int32_t map = int16_t(CheckedPickEntry(frame, PickListIndex, KindXYMapping).Object);
  frame.Ensure(map >= 0 && map < MAXZONEMAP, "(MapNum >= 0) && (MapNum < MAXZONEMAP)",
               "Invalid pick list XYMap number result");
  return map + 1;
}

int32_t ZynUtilPickListGetXYMapIndex(int32_t PickListIndex) {
  AddOnExportFrame frame("ZynUtilPickListGetXYMapIndex");
  const int32_t offset = CheckedPickEntry(frame, PickListIndex, KindXYMapping).SubIndex;
  // An offset of -1 is allowed and comes back as 0, which marks a pick without a particular point;
  // offset 4 comes back as point 5.
  frame.Ensure(offset >= -1, "(MapOffset >= -1)", "Invalid pick list XYMap offset result");
  return offset + 1;
}

int32_t ZynUtilPickListGetText(int32_t PickListIndex) {
  AddOnExportFrame frame("ZynUtilPickListGetText");
  const auto *text = reinterpret_cast<const TextRecord_s *>(
      CheckedPickEntry(frame, PickListIndex, KindText).Object);
  const uint32_t id = TextRecordId(text);
  // An id of 0 is an accepted answer and stands for no text, so the caller must test for it before
  // using the id elsewhere. Any other id has to belong to a text that still exists.
  frame.Ensure(id == 0 || TextIsValid(id), "TextID == ZYNUTILBADID || TextIsValid(TextID)",
               "Invalid pick list text result");
  return int32_t(id);
}

int32_t ZynUtilPickListGetGeom(int32_t PickListIndex) {
  AddOnExportFrame frame("ZynUtilPickListGetGeom");
  const auto *geom = reinterpret_cast<const GeomRecord_s *>(
      CheckedPickEntry(frame, PickListIndex, KindGeom).Object);
  const uint32_t id = GeomRecordId(geom);
  // The same rule as for texts: 0 is an answer, and any other id must name an existing geometry.
  frame.Ensure(id == 0 || GeomIsValid(id), "GID == ZYNUTILBADID || GeomIsValid(GID)",
               "Invalid pick list geometry result");
  return int32_t(id);
}

// Gives the polyline and the point within it that a geometry pick refers to. Both stay 0 unless
// the pick list is in adjust mode and the geometry consists of line segments, so an add-on should
// take 0 as no point chosen.
void ZynUtilPickListGetGeomInfo(int32_t PickListIndex, int16_t *PolylineNum, int32_t *PointIndex) {
  AddOnExportFrame frame("ZynUtilPickListGetGeomInfo");
  RequirePickIndex(frame, PickListIndex);
  frame.Require(PolylineNum != nullptr, "VALID_REF(PolylineNum)",
                "Invalid polyline number reference argument.");
  frame.Require(PointIndex != nullptr, "VALID_REF(PointIndex)",
                "Invalid point index reference argument.");
  RequireKind(frame, PickListIndex, KindGeom);
  const PickListEntry_t &entry = PickEntry(PickListIndex);
  const auto *geom = reinterpret_cast<const GeomRecord_s *>(entry.Object);
  *PolylineNum = 0;
  *PointIndex = 0;
  if (PickInAdjustMode() && geom && geom->GeomType == GeomForm_LineSegs) {
    // The offset counts over all polylines; find the one it falls in.
    int32_t point = entry.SubIndex + 1;
    const GeomData_s &data = geom->GeomData;
    // The second bound keeps the index inside NumSegPts even if the stored segment count is larger
    // than the array.
    for (int16_t n = 1; n <= data.NumGeoSegments && n <= MaxGeoSegments; n++) {
      // With polylines of 4 and 3 points and a SubIndex of 5, the point starts as 6, exceeds 4 and
      // drops to 2, which fits in the second: polyline 2, point 2.
      if (point <= data.NumSegPts[n - 1]) {
        *PolylineNum = n;
        break;
      }
      point -= data.NumSegPts[n - 1];
    }
    *PointIndex = point;
  }
  frame.Ensure(*PolylineNum >= 0 && *PolylineNum <= MaxGeoSegments,
               "(*PolylineNum >= 0) && (*PolylineNum <= MaxGeoSegments)",
               "Invalid pick list geom polyline number return value");
  frame.Ensure(*PointIndex >= 0, "(*PointIndex >= 0)",
               "Invalid pick list geom offset return value");
}

void ZynUtilAxisGetRange(char Axis, int16_t AxisNum, double *AxisMin, double *AxisMax) {
  AddOnExportFrame frame("ZynUtilAxisGetRange");
  RequireCurFrame(frame);
  const int32_t mode = CurFrame->FrameMode;
  // An empty frame has no axes, so that mode is excluded here although ZynUtilFrameGetMode may
  // return it.
  frame.Invariant(mode > Frame_Empty && mode <= Frame_Sketch,
                  "VALID_ENUM(CurFrame->FrameMode, FrameMode_e) && CurFrame->FrameMode != "
                  "Frame_Empty",
                  "Invalid frame mode.");
  frame.Require(Axis == 'X' || Axis == 'Y' || Axis == 'Z',
                "Axis == 'X' || Axis == 'Y' || Axis == 'Z'", "Invalid axis specifier.");
  // Only a 3D frame has a Z axis to report.
  frame.Require(Axis != 'Z' || mode == Frame_ThreeD,
                "!(Axis == 'Z') || CurFrame->FrameMode == Frame_ThreeD",
                "Invalid axis for the current frame mode.");
  // Axis number 1 is accepted in every mode. A higher number needs an XY frame in which that axis
  // is active; in other modes there is one axis per letter. AxisNum counts from 1 and the engine
  // from 0.
  frame.Require((mode == Frame_XY && XYMapAxisIsActive(Axis, AxisNum - 1, nullptr)) || AxisNum == 1,
                "(CurFrame->FrameMode == Frame_XY && XYMapAxisIsActive(Axis, AxisNum - 1)) || "
                "AxisNum == 1",
                "Invalid axis number for current frame mode and specified axis.");
  frame.Require(AxisMin != nullptr, "VALID_REF(AxisMin)", "Invalid reference argument.");
  frame.Require(AxisMax != nullptr, "VALID_REF(AxisMax)", "Invalid reference argument.");
  // Outside XY frames the index is fixed at 0, the single axis of that letter.
  const AxisDetail_s *axis = GetAxisRecord(Axis, mode == Frame_XY ? AxisNum - 1 : 0);
  if (axis) {
    *AxisMin = axis->RangeMin;
    *AxisMax = axis->RangeMax;
  }
  // The null test comes first because without an axis record the two slots were never written here
  // and must not be compared. An empty or reversed range is reported as well.
  frame.Ensure(axis && *AxisMin < *AxisMax, "*AxisMin < *AxisMax", "Invalid axis range.");
}

// Finds the cell that holds a position. ICell, JCell, KCell, Plane and CurZone work both ways:
// with StartWithLocalCell they name the cell to start from, and on success they receive the cell
// found. If nothing is found they keep what the caller put in, so the return value must be tested
// first. VValue is the caller's array and is overwritten in its first three entries in any case.
ZynBoolean_t ZynUtilProbeAtPosition(double X, double Y, double Z, int32_t *ICell, int32_t *JCell,
                                    int32_t *KCell, int32_t *Plane, int16_t *CurZone,
                                    ZynBoolean_t StartWithLocalCell, double *VValue,
                                    Set_pa SourceZones, ZynBoolean_t SearchVolume,
                                    ZynBoolean_t LocateOnly, ZynBoolean_t SnapToNearestPoint) {
  AddOnExportFrame frame("ZynUtilProbeAtPosition");
  RequireDataSet(frame);
  RequireNumbers(frame, {{X, "X"}, {Y, "Y"}, {Z, "Z"}});
  frame.Require(ICell && JCell && KCell, "VALID_REF(ICell) && VALID_REF(JCell) && VALID_REF(KCell)",
                "Invalid I, J, or K cell reference argument.");
  frame.Require(Plane && CurZone, "VALID_REF(Plane) && VALID_REF(CurZone)",
                "Invalid Plane or Zone reference argument.");
  frame.Require(ValidBoolean(StartWithLocalCell), "VALID_BOOLEAN(StartWithLocalCell)",
                "Invalid boolean argument.");
  frame.Require(VValue != nullptr, "VALID_REF(VValue)",
                "Invalid VValue argument,  Calling function  must supply this array.");
  // Null is allowed for the source zones and goes on to the search as it is; a set that is given
  // must be a registered handle.
  frame.Require(!SourceZones || IsRegisteredRef(RefKind_Set, SourceZones),
                "VALID_REF(SourceZones) || (SourceZones == NULL)",
                "Invalid source zones argument.");
  frame.Require(ValidBoolean(SearchVolume), "VALID_BOOLEAN(SearchVolume)",
                "Invalid boolean argument.");
  // The incoming cell and plane are examined just when they are to be used, so a caller without a
  // start cell may leave these slots unset.
  if (StartWithLocalCell) {
    frame.Require(
        *Plane >= Planes_I && *Plane < Planes_Unused,
        "(VALID_REF(Plane) && (!StartWithLocalCell || (VALID_ENUM(*Plane, IJKPlanes_e) && "
        "(*Plane != Planes_Unused))))",
        "Invalid plane argument.");
    // HoldsStartCell tests only the upper ends, so these lower limits complete the range and keep
    // the shifted indices below from going negative.
    frame.Require(*ICell >= 1 && *JCell >= 1 && *KCell >= 1,
                  "!(StartWithLocalCell) || (*ICell >= 1 && *JCell >= 1 && *KCell >= 1)",
                  "Invalid boolean or I, J, or K cell argument.");
  }
  // A start cell is only used where it exists: in an ordered zone of the
  // data set that holds it. Any other start searches as without one.
  const Boolean_t useStart = StartWithLocalCell && HoldsStartCell(*CurZone, *ICell, *JCell, *KCell);
  // Without a usable start, the search gets zeros here and useStart tells it not to rely on them.
  int32_t i = 0, j = 0, k = 0, plane = 0;
  int16_t zone = 0;
  if (useStart) {
    i = *ICell - 1;
    j = *JCell - 1;
    k = *KCell - 1;
    // Plane is an enumeration value, so it is copied as it stands in both directions, while cell
    // and zone numbers shift by one.
    plane = *Plane;
    zone = int16_t(*CurZone - 1);
  }
  // The position enters the search through the value array, so these three have to be set before
  // the call, and the array must have room for at least them.
  VValue[0] = X;
  VValue[1] = Y;
  VValue[2] = Z;
  // LocateOnly and SnapToNearestPoint are not checked like the other two flags; any nonzero value
  // counts as true here.
  const Boolean_t located =
      LocatePointInField(&i, &j, &k, &plane, &zone, useStart, VValue, SourceZones,
                         SearchVolume != 0, false, LocateOnly != 0, SnapToNearestPoint != 0);
  if (located) {
    *ICell = i + 1;
    *JCell = j + 1;
    *KCell = k + 1;
    *Plane = plane;
    *CurZone = int16_t(zone + 1);
  }
  return frame.BooleanResult(located);
}

int32_t ZynUtilTextGetBase() {
  AddOnExportFrame frame("ZynUtilTextGetBase");
  RequireCurFrame(frame);
  // The id of the record at the head of the current frame's text list. It is returned without a
  // result check, unlike the picked text's id.
  const uint32_t id = TextRecordId(CurFrame->TextList);
  return int32_t(id);
}

int32_t ZynUtilGeomGetBase() {
  AddOnExportFrame frame("ZynUtilGeomGetBase");
  RequireCurFrame(frame);
  // The same for the head of the frame's geometry list.
  const uint32_t id = GeomRecordId(CurFrame->GeomList);
  return int32_t(id);
}

void ZynUtilTextBoxGetPosition(int32_t TID, double *X1, double *Y1, double *X2, double *Y2,
                               double *X3, double *Y3, double *X4, double *Y4) {
  AddOnExportFrame frame("ZynUtilTextBoxGetPosition");
  frame.Require(TextIsValid(TID), "TextIsValid(TID)", "Invalid text argument.");
  // The slots are checked in pairs, so a report tells which corner lacks a slot but not which
  // coordinate. All eight must be given, even if the add-on wants one corner.
  frame.Require(X1 && Y1, "VALID_REF(X1) && VALID_REF(Y1)", "Invalid coordinate arguments.");
  frame.Require(X2 && Y2, "VALID_REF(X2) && VALID_REF(Y2)", "Invalid coordinate arguments.");
  frame.Require(X3 && Y3, "VALID_REF(X3) && VALID_REF(Y3)", "Invalid coordinate arguments.");
  frame.Require(X4 && Y4, "VALID_REF(X4) && VALID_REF(Y4)", "Invalid coordinate arguments.");
  double x[4], y[4];
  // The corners arrive in two arrays and go out in the same order, entry 0 as corner 1 up to entry
  // 3 as corner 4.
  GetTextBoxCorners(TextFromId(TID), true, x, y);
  *X1 = x[0], *Y1 = y[0], *X2 = x[1], *Y2 = y[1];
  *X3 = x[2], *Y3 = y[2], *X4 = x[3], *Y4 = y[3];
}
