// The value and node access queries (see FieldValueExports.h). Handles an
// add-on passes back are looked up in the registry (RefRegistry.h) before
// they are read; the single-value readers allocate nothing.
#include "engine/addon/FieldValueExports.h"

#include "engine/base/RefRegistry.h"
#include "engine/data/DataSet.h"
#include "engine/data/IndexRange.h"
#include "engine/data/Lock.h"
#include "engine/framecore/FrameCore.h"

namespace {

// Hands add-ons values, node numbers and cell corners from the current frame's data set, either
// one at a time or as handles and raw addresses for repeated reads. Zones, variables, points,
// elements and corners count from 1 on the add-on's side and from 0 in the engine, so the shift by
// one is made here, after the range checks. Zone-based calls go through the current frame; calls
// that take a handle need neither frame nor data set, just a registered handle. The cell queries
// also make the zone current, because their bounds and corners come from the current-zone state.
// Code after a check relies on it having held.
void RequireZoneAndVar(const AddOnExportFrame &Frame, int32_t Zone, int32_t Var) {
  RequireFrameAndDataSet(Frame);
  Frame.Require(ZoneIsValid(Zone), "ZoneIsValid(Zone)", "Invalid zone number argument.");
  Frame.Require(VarIsValid(Var), "VarIsValid(Var)", "Invalid variable number argument.");
}

// Zone validity comes before the element type, since the type question makes sense just for a zone
// that exists. The checks also cover the narrowing to int16_t that the callers do next.
void RequireFEZone(const AddOnExportFrame &Frame, int32_t Zone) {
  RequireFrameAndDataSet(Frame);
  Frame.Require(ZoneIsValid(Zone), "ZoneIsValid(Zone)", "Invalid zone number argument.");
  Frame.Require(ZoneIsFiniteElement(Zone), "ZoneIsFiniteElement(Zone)",
                "Zone is not finite element.");
}

// Relies on the value types lying side by side in the enumeration from Float to Bit. A type added
// outside that range would be reported as an invalid result by the type queries above the new
// value's first use.
bool IsValueType(int32_t Type) {
  return FieldDataType_Float <= Type && Type <= FieldDataType_Bit;
}

// The value at 1-based PointIndex: floats are read in place, the other
// types through the data model's conversion.
double ValueAt(const FieldData_s *FieldData, int32_t PointIndex) {
  if (FieldData->Type == FieldDataType_Float)
    return static_cast<const float *>(GetFieldDataValuesPtr(FieldData))[PointIndex - 1];
  return GetFieldDataValue(FieldData, PointIndex - 1);
}

// The node of Corner of Element (both checked, 1-based), 1-based.
int32_t NodeAt(const AddOnExportFrame &Frame, const NodeMap_s *NM, int32_t Element, int32_t Corner,
               const char *ElementAssertion, const char *CornerAssertion) {
  // The limits come from the node map itself, so the index below stays inside its array whichever
  // way the caller obtained the map. The assertion texts are passed in because the two callers
  // name the map differently.
  Frame.Require(1 <= Element && Element <= NM->NumElements, ElementAssertion,
                "Invalid element argument.");
  Frame.Require(1 <= Corner && Corner <= NM->PtsPerElement, CornerAssertion,
                "Invalid corner argument.");
  // Nodes lie element after element, PtsPerElement to a row, and are stored from 0. With 4 points
  // per element, element 2 and corner 3 read entry 1 * 4 + 2 = 6; a stored 9 is returned as 10.
  // The product is taken in 64 bits so that a large map does not overflow the index.
  const int32_t result =
      GetNodeMapNodesPtr(NM)[int64_t(Element - 1) * NM->PtsPerElement + (Corner - 1)] + 1;
  // A negative stored node would come out as 0 or less and is reported here.
  Frame.Ensure(result >= 1, "Result >= 1", "Invalid node result.");
  return result;
}

// Each slot is checked by itself so that the report names the missing one. This has to run before
// CellCorners, which writes through all four without looking.
void RequireCornerSlots(const AddOnExportFrame &Frame, int32_t *I1, int32_t *I2, int32_t *I3,
                        int32_t *I4) {
  Frame.Require(I1 != nullptr, "VALID_REF(I1)", "Invalid I1 reference argument.");
  Frame.Require(I2 != nullptr, "VALID_REF(I2)", "Invalid I2 reference argument.");
  Frame.Require(I3 != nullptr, "VALID_REF(I3)", "Invalid I3 reference argument.");
  Frame.Require(I4 != nullptr, "VALID_REF(I4)", "Invalid I4 reference argument.");
}

// The four corners of a cell face of the current zone, 1-based.
void CellCorners(Boolean_t IsFE, int32_t PlaneOrFace, int32_t Cell, int32_t *I1, int32_t *I2,
                 int32_t *I3, int32_t *I4) {
  // Starting at -1 makes a corner that the call leaves unset come out as 0 after the shift, which
  // is no valid point number and fails the callers' "> 0" checks.
  int32_t n[4] = {-1, -1, -1, -1};
  // The second argument has two meanings: a face from 0 for finite-element zones, a plane value
  // for ordered ones. The zone is not passed, so the caller must have run SetupCurZone for it
  // first.
  GetCellIndicies(IsFE, PlaneOrFace, Cell, &n[0], &n[1], &n[2], &n[3]);
  *I1 = n[0] + 1;
  *I2 = n[1] + 1;
  *I3 = n[2] + 1;
  *I4 = n[3] + 1;
}

} // namespace

FieldData_pa ZynUtilDataValueGetRef(int32_t Zone, int32_t Var) {
  AddOnExportFrame frame("ZynUtilDataValueGetRef");
  RequireZoneAndVar(frame, Zone, Var);
  FieldData_pa result = GetFieldDataPtr(CurFrame->DataSet, int16_t(Zone) - 1, int16_t(Var) - 1);
  // A null handle is an allowed answer and means the zone has no array for the variable; any other
  // handle must be registered, or the add-on could not pass it back to the queries that take one.
  frame.Ensure(!result || IsRegisteredRef(RefKind_FieldData, result),
               "Result == NULL || VALID_REF(Result)", "Invalid field data handle result.");
  return result;
}

int32_t ZynUtilDataValueGetRefType(FieldData_pa FieldData) {
  AddOnExportFrame frame("ZynUtilDataValueGetRefType");
  frame.Require(IsRegisteredRef(RefKind_FieldData, FieldData), "VALID_REF(FieldData)",
                "Invalid field data reference.");
  const int32_t result = GetFieldDataType(FieldData);
  frame.Ensure(IsValueType(result),
               "VALID_ENUM(Result, FieldDataType_e) && Result != FieldDataType_Reserved",
               "Invalid field data type result.");
  return result;
}

// Stricter than ZynUtilDataValueGetRef: a missing array is reported as a failure here instead of
// being returned as null. The type goes out with the address because the add-on needs it to step
// through the raw values.
void ZynUtilDataValueGetRawPtr(int32_t Zone, int32_t Var, void **DataPtr, int32_t *FieldDataType) {
  AddOnExportFrame frame("ZynUtilDataValueGetRawPtr");
  RequireZoneAndVar(frame, Zone, Var);
  frame.Require(DataPtr != nullptr, "VALID_REF(DataPtr)",
                "Invalid data handle reference argument.");
  frame.Require(FieldDataType != nullptr, "VALID_REF(FieldDataType)",
                "Invalid field data type reference argument.");
  *DataPtr = nullptr;
  // The engine call fills an enumeration variable while the add-on's slot is an int32_t, so the
  // type passes through a local. Its starting value stands if the call sets nothing, and the type
  // check below then judges it.
  FieldDataType_e type = FieldDataType_Invalid;
  GetFieldDataRawPtr(CurFrame->DataSet, int16_t(Zone) - 1, int16_t(Var) - 1, DataPtr, &type);
  *FieldDataType = type;
  frame.Ensure(*DataPtr != nullptr, "VALID_REF(*DataPtr)", "Invalid data handle result.");
  frame.Ensure(IsValueType(*FieldDataType),
               "VALID_ENUM(*FieldDataType, FieldDataType_e) && *FieldDataType != "
               "FieldDataType_Reserved",
               "Invalid field data type result.");
}

double ZynUtilDataValueGetByZoneVar(int32_t Zone, int32_t Var, int32_t PointIndex) {
  AddOnExportFrame frame("ZynUtilDataValueGetByZoneVar");
  RequireFrameAndDataSet(frame);
  frame.Require(ZoneIsValid(Zone), "ZoneIsValid(Zone)", "Invalid zone argument.");
  frame.Require(VarIsValid(Var), "VarIsValid(Var)", "Invalid var argument.");
  // This limit is the zone's point count; the array's own count is checked separately below, since
  // the two can differ.
  frame.Require(1 <= PointIndex && PointIndex <= ZonePointCount(Zone),
                "1 <= PointIndex && PointIndex <= ZonePtCount(Zone)",
                "Invalid PointIndex argument.");
  const FieldData_s *values =
      GetFieldDataPtr(CurFrame->DataSet, int16_t(Zone) - 1, int16_t(Var) - 1);
  // A data set whose zone lacks the array (a load in progress) has no value
  // to give; the count check keeps the read inside the array.
  frame.Invariant(values && PointIndex <= values->Count, "VALID_REF(FieldData)",
                  "Invalid field data handle.");
  return ValueAt(values, PointIndex);
}

// The limit is the array's own Count, so no zone number is needed. The registry check must come
// first, because reading Count already dereferences the handle.
double ZynUtilDataValueGetByRef(FieldData_pa FieldData, int32_t PointIndex) {
  AddOnExportFrame frame("ZynUtilDataValueGetByRef");
  frame.Require(IsRegisteredRef(RefKind_FieldData, FieldData), "VALID_REF(FieldData)",
                "Invalid field data handle.");
  frame.Require(1 <= PointIndex && PointIndex <= FieldData->Count,
                "1 <= PointIndex && PointIndex <= GetFDSize(FieldData)",
                "Invalid PointIndex argument.");
  return ValueAt(FieldData, PointIndex);
}

NodeMap_pa ZynUtilDataNodeGetRef(int32_t Zone) {
  AddOnExportFrame frame("ZynUtilDataNodeGetRef");
  RequireFEZone(frame, Zone);
  NodeMap_pa result = GetZoneNodeMap(CurFrame->DataSet, int16_t(Zone) - 1);
  // As with value handles, null is passed on as an answer, and anything else must be a registered
  // node map.
  frame.Ensure(!result || IsRegisteredRef(RefKind_NodeMap, result),
               "Result == NULL || VALID_REF(Result)", "Invalid node map handle result.");
  return result;
}

// The slot is cleared before the engine call, so a call that finds no node map leaves null there,
// and the result check reports it.
void ZynUtilDataNodeGetRawPtr(int32_t Zone, int32_t **NodeMapPtr) {
  AddOnExportFrame frame("ZynUtilDataNodeGetRawPtr");
  RequireFEZone(frame, Zone);
  frame.Require(NodeMapPtr != nullptr, "VALID_REF(NodeMapPtr)",
                "Invalid node map handle reference argument.");
  *NodeMapPtr = nullptr;
  GetZoneNodeMapRawPtr(CurFrame->DataSet, int16_t(Zone) - 1, NodeMapPtr);
  frame.Ensure(*NodeMapPtr != nullptr, "VALID_REF(*NodeMapPtr)", "Invalid data handle result.");
}

int32_t ZynUtilDataNodeGetByZone(int32_t Zone, int32_t Element, int32_t Corner) {
  AddOnExportFrame frame("ZynUtilDataNodeGetByZone");
  frame.Invariant(CurFrame != nullptr, "VALID_REF(CurFrame)", "Invalid Frame");
  frame.Require(CurFrame->DataSet != nullptr, "VALID_REF(CurFrame->DataSet)", "Invalid DataSet");
  frame.Require(ZoneIsValid(Zone), "ZoneIsValid(Zone)", "Invalid zone argument.");
  frame.Require(ZoneIsFiniteElement(Zone), "ZoneIsFiniteElement(Zone)", "Invalid zone argument.");
  // Unlike ZynUtilDataNodeGetRef, this query has to read the map at once, so a zone without one is
  // a failure and not an answer.
  const NodeMap_s *nm = GetZoneNodeMap(CurFrame->DataSet, int16_t(Zone) - 1);
  frame.Invariant(nm != nullptr, "VALID_REF(NM)", "Invalid node map.");
  return NodeAt(frame, nm, Element, Corner, "1 <= Element && Element <= GetNMNumElements(NM)",
                "1 <= Corner && Corner <= GetNMPtsPerElement(NM)");
}

int32_t ZynUtilDataNodeGetByRef(NodeMap_pa NodeMapPtr, int32_t Element, int32_t Corner) {
  AddOnExportFrame frame("ZynUtilDataNodeGetByRef");
  frame.Require(IsRegisteredRef(RefKind_NodeMap, NodeMapPtr), "VALID_REF(NodeMapPtr)",
                "Invalid node map argument.");
  // NodeAt takes its limits from the map, so this works without looking at the current frame.
  return NodeAt(frame, NodeMapPtr, Element, Corner,
                "1 <= Element && Element <= GetNMNumElements(NodeMapPtr)",
                "1 <= Corner && Corner <= GetNMPtsPerElement(NodeMapPtr)");
}

void ZynUtilDataFECellGetNodes(int32_t Zone, int32_t Face, int32_t CellIndex, int32_t *I1,
                               int32_t *I2, int32_t *I3, int32_t *I4) {
  AddOnExportFrame frame("ZynUtilDataFECellGetNodes");
  RequireFrameAndDataSet(frame);
  frame.Require(ZoneIsValid(Zone), "ZoneIsValid(Zone)", "Invalid zone number argument.");
  frame.Require(ZoneIsFiniteElement(Zone), "ZoneIsFiniteElement(Zone)",
                "Invalid zone number argument - zone is not finite-element.");
  frame.Require((Face > 0) && (Face <= 6), "(Face > 0) && (Face <= 6)", "Invalid Face argument.");
  // Must come before the upper check on CellIndex: CurJMax describes whichever zone is current,
  // and in a finite-element zone it is the number of cells. The call leaves this zone current
  // afterwards.
  SetupCurZone(CurFrame, int16_t(Zone) - 1, false);
  frame.Require(CellIndex > 0, "(CellIndex > 0) && (CellIndex <= NumJPts)",
                "Invalid CellIndex argument.");
  frame.Require(CellIndex <= CurJMax, "(CellIndex > 0) && (CellIndex <= NumJPts)",
                "Invalid CellIndex argument.");
  RequireCornerSlots(frame, I1, I2, I3, I4);
  // Face 1 to 6 becomes 0 to 5, and the cell number is shifted the same way.
  CellCorners(true, Face - 1, CellIndex - 1, I1, I2, I3, I4);
  frame.Ensure(*I1 > 0, "*I1 > 0", "Invalid I1 return value.");
  frame.Ensure(*I2 > 0, "*I2 > 0", "Invalid I2 return value.");
  // The fourth corner is left out of the result checks, so an add-on may receive 0 in I4 without a
  // report. The ordered query below checks all four.
  frame.Ensure(*I3 > 0, "*I3 > 0", "Invalid I3 return value.");
}

void ZynUtilDataIJKCellGetIndices(int32_t Zone, int32_t Plane, int32_t CellIndex, int32_t *I1,
                                  int32_t *I2, int32_t *I3, int32_t *I4) {
  AddOnExportFrame frame("ZynUtilDataIJKCellGetIndices");
  RequireFrameAndDataSet(frame);
  frame.Require(ZoneIsValid(Zone), "ZoneIsValid(Zone)", "Invalid zone number argument.");
  frame.Require(ZoneIsOrdered(Zone), "ZoneIsOrdered(Zone)",
                "Invalid zone number argument - zone is not IJK-ordered.");
  frame.Require(Plane == Planes_I || Plane == Planes_J || Plane == Planes_K ||
                    Plane == Planes_Volume,
                "Plane == Planes_I || Plane == Planes_J || Plane == Planes_K || "
                "Plane == Planes_Volume",
                "Invalid Plane argument.");
  SetupCurZone(CurFrame, int16_t(Zone) - 1, false);
  // Cells of an ordered zone are numbered by points, so the bound is the current zone's point
  // count and is valid just after SetupCurZone.
  frame.Require(CellIndex > 0 && CellIndex <= CurNumPoints,
                "(CellIndex > 0) && (CellIndex <= NumDataPts)", "Invalid CellIndex argument.");
  RequireCornerSlots(frame, I1, I2, I3, I4);
  // A volume cell has no single face; in every frame mode the add-on gets
  // the cell's K-plane face, as outside 3D frames.
  CellCorners(false, Plane == Planes_Volume ? int32_t(Planes_K) : Plane, CellIndex - 1, I1, I2, I3,
              I4);
  frame.Ensure(*I1 > 0, "*I1 > 0", "Invalid I1 return value.");
  frame.Ensure(*I2 > 0, "*I2 > 0", "Invalid I2 return value.");
  frame.Ensure(*I3 > 0, "*I3 > 0", "Invalid I3 return value.");
  frame.Ensure(*I4 > 0, "*I4 > 0", "Invalid I4 return value.");
}
