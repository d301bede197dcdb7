// The data-set construction exports (see DataSetExports.h). Each runs in the
// export frame, checks its arguments in parameter order, converts 1-based
// numbers to the engine's 0-based ones and calls one data-model operation.
#include "engine/addon/DataSetExports.h"

#include "engine/addon/ObjectUtilExports.h"
#include "engine/base/HeapString.h"
#include "engine/base/RefRegistry.h"
#include "engine/data/DataSet.h"
#include "engine/data/ZoneCreate.h"
#include "engine/data/ZoneVarEdit.h"
#include "engine/framecore/FrameCore.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/gui/StateChange.h"

#include <cstdlib>
#include <vector>

namespace {

constexpr int32_t NumWorkAreaEvents = 6; // press .. key

// The interface's value types are 1 to 7; the data model refuses, with its
// own message, a type it cannot store.
constexpr int32_t LastInterfaceFieldDataType = 7;

bool IsValueType(int32_t Type) {
  return FieldDataType_Float <= Type && Type <= LastInterfaceFieldDataType;
}

// One type per existing slot of Enabled (variables or zones), each checked
// with Assertion; holes get float, which nothing reads. Empty when Types is
// NULL.
std::vector<FieldDataType_e> CheckedTypes(const AddOnExportFrame &Frame, const int32_t *Types,
                                          const Set_s *Enabled, int32_t Count,
                                          const char *Assertion) {
  std::vector<FieldDataType_e> checked;
  if (!Types)
    return checked;
  checked.assign(size_t(Count), FieldDataType_Float);
  for (int32_t n = GetNextMember(Enabled, BAD_SET_VALUE); n != BAD_SET_VALUE && n < Count;
       n = GetNextMember(Enabled, n)) {
    Frame.Require(IsValueType(Types[n]), Assertion, "Invalid field data type in array");
    checked[size_t(n)] = static_cast<FieldDataType_e>(Types[n]);
  }
  return checked;
}

// A heap copy of Name trimmed and cut to Length characters; NULL when out of
// memory.
char *StoredName(const char *Name, int Length) {
  char *copy = nullptr;
  if (!AssignString(&copy, Name, false))
    return nullptr;
  TrimAndTruncate(copy, Length);
  return copy;
}

bool HasNullItem(const StringList_s *List) {
  for (int32_t i = 0; i < StringListCount(List); ++i) {
    UniqueHeapString item(StringListGetString(List, i));
    if (!item)
      return true;
  }
  return false;
}

// The data set of a frame, and its zone and variable, that holds the node
// map NM or the values FD; no data set when none does.
struct Owner {
  DataSet_s *DataSet = nullptr;
  int32_t Zone = -1, Var = -1;
};

bool Holds(const Owner &O, const NodeMap_s *NM, const FieldData_s *FD) {
  // The data set remembered may be gone: it is read only while a frame
  // holds it.
  DataSet_s *dataSet = O.DataSet;
  bool attached = false;
  for (int32_t f = 0; dataSet && f <= FrameStackTop && !attached; ++f)
    attached = FrameStack[f]->DataSet == dataSet;
  if (!attached || O.Zone < 0 || O.Zone >= dataSet->NumZones || !IsZoneEnabled(dataSet, O.Zone))
    return false;
  if (NM)
    return GetZoneNodeMap(dataSet, O.Zone) == NM;
  return O.Var >= 0 && O.Var < dataSet->NumVars && IsVarEnabled(dataSet, O.Var) &&
         GetFieldDataPtr(dataSet, O.Zone, O.Var) == FD;
}

Owner OwnerOf(const NodeMap_s *NM, const FieldData_s *FD) {
  // An add-on fills an array value by value: the owner found last is
  // checked first.
  static Owner last;
  if (Holds(last, NM, FD))
    return last;
  for (int32_t f = 0; f <= FrameStackTop; ++f) {
    DataSet_s *dataSet = FrameStack[f]->DataSet;
    if (!dataSet)
      continue;
    for (int32_t z = 0; z < dataSet->NumZones; ++z) {
      if (!IsZoneEnabled(dataSet, z))
        continue;
      if (NM && GetZoneNodeMap(dataSet, z) == NM)
        return last = {dataSet, z, -1};
      for (int32_t v = 0; FD && v < dataSet->NumVars; ++v)
        if (IsVarEnabled(dataSet, v) && GetFieldDataPtr(dataSet, z, v) == FD)
          return last = {dataSet, z, v};
    }
  }
  return {};
}

// The number of nodes of the zone whose node map NM is, in any frame's data
// set; -1 when no data set holds it.
int64_t NodeCountOfOwner(const NodeMap_s *NM) {
  const Owner owner = OwnerOf(NM, nullptr);
  return owner.DataSet ? owner.DataSet->Zones[size_t(owner.Zone)].IMax : -1;
}

// A value or node stored by reference is a change of the data set that holds
// it: it no longer matches its files and asks to be saved. Nothing is
// announced (the add-on announces its changes when it has made them all);
// values a file brings in are the file's own.
void MarkOwnerModified(const NodeMap_s *NM, const FieldData_s *FD) {
  if (!FileDataArriving())
    MarkDataSetModified(OwnerOf(NM, FD).DataSet);
}

void RequireElementAndCorner(const AddOnExportFrame &Frame, const NodeMap_s *NM, int32_t Element,
                             int32_t Corner, const char *ElementAssertion,
                             const char *CornerAssertion) {
  Frame.Require(1 <= Element && Element <= NM->NumElements, ElementAssertion,
                "Invalid element argument.");
  Frame.Require(1 <= Corner && Corner <= NM->PtsPerElement, CornerAssertion,
                "Invalid corner argument.");
}

void StoreNode(NodeMap_pa NM, int32_t Element, int32_t Corner, int32_t Node) {
  GetNodeMapNodesPtr(NM)[int64_t(Element - 1) * NM->PtsPerElement + (Corner - 1)] = Node - 1;
}

} // namespace

ZynBoolean_t ZynUtilDataSetCreate(const char *DataSetTitle, StringList_pa VarNames,
                                  ZynBoolean_t ResetToDefaultStyle) {
  AddOnExportFrame frame("ZynUtilDataSetCreate");
  frame.Require(DataSetTitle != nullptr, "VALID_REF(DataSetTitle)",
                "Invalid data set title argument.");
  // A list with a missing name is refused like an invalid list: a variable
  // without a name could not be found or written.
  frame.Require(!VarNames || (IsLiveStringList(VarNames) && !HasNullItem(VarNames)),
                "VarNames == NULL || StringListValid(VarNames)",
                "Invalid variable name list argument.");
  frame.Require(!VarNames || StringListCount(VarNames) >= 1,
                "!(VarNames != NULL) || StringListCount(VarNames) >= 1",
                "Invalid variable number argument.");
  UniqueHeapString title(StoredName(DataSetTitle, MaxTitleLength));
  if (!title)
    return frame.BooleanResult(false);
  const int32_t count = VarNames ? StringListCount(VarNames) : 0;
  char **names = VarNames ? StringListToArray(VarNames) : nullptr;
  if (VarNames && !names)
    return frame.BooleanResult(false);
  for (int32_t v = 0; v < count; ++v)
    TrimAndTruncate(names[v], MaxZoneVarNameLength);
  const Boolean_t result = CreateNewDataSet(title.get(), count, names, ResetToDefaultStyle != 0);
  for (int32_t v = 0; v < count; ++v)
    std::free(names[v]);
  std::free(names);
  return frame.BooleanResult(result);
}

int32_t ZynUtilDataSetGetVarLoadMode() {
  AddOnExportFrame frame("ZynUtilDataSetGetVarLoadMode");
  RequireFrameAndDataSet(frame, "Invalid dataset.");
  const int32_t result = CurFrame->DataSet->LoadInfo.VarLoadMode;
  frame.Ensure(result == VarLoadMode_ByName || result == VarLoadMode_ByPosition,
               "VALID_ENUM(Result, VarLoadMode_e)", "Invalid variable load mode result.");
  return result;
}

ZynBoolean_t ZynUtilDataSetAddZone(const char *Name, int32_t IMax, int32_t JMax, int32_t KMax,
                                   int32_t ZoneType, const int32_t *VarDataType) {
  AddOnExportFrame frame("ZynUtilDataSetAddZone");
  RequireFrameAndDataSet(frame, "Invalid dataset.");
  frame.Require(Name != nullptr, "VALID_REF(Name)", "Invalid zone name argument.");
  frame.Require(ZoneType_Ordered <= ZoneType && ZoneType <= ZoneType_FEBrick,
                "VALID_ENUM(ZoneType, ZoneType_e)", "Invalid zone type argument.");
  frame.Require(IMax >= 1 && JMax >= 1, "IMax >= 1 && JMax >= 1", "Invalid index argument.");
  frame.Require(ZoneType != ZoneType_Ordered || KMax >= 1,
                "!(ZoneType == ZoneType_Ordered) || KMax >= 1", "Invalid ordered index argument.");
  const DataSet_s *dataSet = CurFrame->DataSet;
  const std::vector<FieldDataType_e> types =
      CheckedTypes(frame, VarDataType, dataSet->EnabledVars, dataSet->NumVars,
                   "VALID_ENUM(VarDataType[vn],FieldDataType_e) && "
                   "VarDataType[vn]!=FieldDataType_Reserved");
  ZoneSpec_t spec;
  InitZoneSpec(&spec);
  UniqueHeapString name(StoredName(Name, MaxZoneVarNameLength));
  if (!name)
    return frame.BooleanResult(false);
  spec.Name = name.get();
  spec.IMax = IMax;
  spec.JMax = JMax;
  spec.Type = static_cast<ZoneType_e>(ZoneType);
  // Finite-element zones keep their nodes per element where ordered ones
  // keep KMax; the caller's KMax is not used for them.
  spec.KMax = ZoneType == ZoneType_Ordered ? KMax : GetPtsPerElement(ZoneType);
  return frame.BooleanResult(AddZone(&spec, VarDataType ? types.data() : nullptr));
}

ZynBoolean_t ZynUtilZoneRealloc(int32_t Zone, int32_t NewIMaxOrNumDataPoints,
                                int32_t NewJMaxOrNumElements, int32_t NewKMax) {
  AddOnExportFrame frame("ZynUtilZoneRealloc");
  RequireFrameAndDataSet(frame, "Invalid dataset.");
  frame.Require(ZoneIsValid(Zone), "ZoneIsValid(Zone)", "Invalid zone number argument.");
  frame.Require(NewIMaxOrNumDataPoints > 0, "(NewIMaxOrNumDataPoints > 0)",
                "Invalid value for NewIMaxOrNumDataPoints.");
  frame.Require(NewJMaxOrNumElements > 0, "(NewJMaxOrNumElements > 0)",
                "Invalid value for NewJMaxOrNumElements.");
  frame.Require(NewKMax > 0, "(NewKMax > 0)", "Invalid value for NewKMax.");
  return frame.BooleanResult(ReallocZone(CurFrame->DataSet, int16_t(Zone) - 1,
                                         NewIMaxOrNumDataPoints, NewJMaxOrNumElements, NewKMax));
}

ZynBoolean_t ZynUtilDataSetAddVar(const char *VarName, const int32_t *FieldDataType) {
  AddOnExportFrame frame("ZynUtilDataSetAddVar");
  RequireFrameAndDataSet(frame, "Invalid dataset.");
  frame.Require(VarName != nullptr, "VALID_REF(VarName)", "Invalid variable name argument.");
  DataSet_s *dataSet = CurFrame->DataSet;
  const std::vector<FieldDataType_e> types =
      CheckedTypes(frame, FieldDataType, dataSet->EnabledZones, dataSet->NumZones,
                   "VALID_ENUM(FieldDataType[zn],FieldDataType_e) && "
                   "FieldDataType[zn]!=FieldDataType_Reserved");
  UniqueHeapString name(StoredName(VarName, MaxZoneVarNameLength));
  if (!name)
    return frame.BooleanResult(false);
  return frame.BooleanResult(
      AddNewVar(dataSet, name.get(), FieldDataType ? types.data() : nullptr));
}

void ZynUtilDataValueSetByRef(FieldData_pa FD, int32_t PointIndex, double Value) {
  AddOnExportFrame frame("ZynUtilDataValueSetByRef");
  frame.Require(IsRegisteredRef(RefKind_FieldData, FD), "VALID_REF(FD)",
                "Invalid field data argument.");
  frame.Require(1 <= PointIndex && PointIndex <= FD->Count,
                "1 <= PointIndex && PointIndex <= GetFDSize(FD)", "Invalid PointIndex argument.");
  if (!IsStorableFieldValue(Value, GetFieldDataType(FD))) {
    ReportFieldValueOutOfRange(Value, GetFieldDataType(FD));
    return;
  }
  SetFieldDataValue(FD, PointIndex - 1, Value);
  MarkOwnerModified(nullptr, FD);
}

void ZynUtilDataNodeSetByRef(NodeMap_pa NM, int32_t Element, int32_t Corner, int32_t Node) {
  AddOnExportFrame frame("ZynUtilDataNodeSetByRef");
  frame.Require(IsRegisteredRef(RefKind_NodeMap, NM), "VALID_REF(NM)",
                "Invalid node map argument.");
  RequireElementAndCorner(frame, NM, Element, Corner,
                          "1 <= Element && Element <= GetNMNumElements(NM)",
                          "1 <= Corner && Corner <= GetNMPtsPerElement(NM)");
  // A node past the owning zone's nodes would make every later reader of
  // the map index beyond the zone's values.
  const int64_t nodes = NodeCountOfOwner(NM);
  frame.Require(Node >= 1 && (nodes < 0 || Node <= nodes),
                "1 <= Node && Node <= ZonePtCount(Zone of NM)", "Invalid node argument.");
  StoreNode(NM, Element, Corner, Node);
  MarkOwnerModified(NM, nullptr);
}

void ZynUtilDataNodeSetByZone(int32_t Zone, int32_t Element, int32_t Corner, int32_t Node) {
  AddOnExportFrame frame("ZynUtilDataNodeSetByZone");
  RequireFrameAndDataSet(frame, "Invalid dataset.");
  frame.Require(ZoneIsValid(Zone), "ZoneIsValid(Zone)", "Invalid zone number argument.");
  frame.Require(ZoneIsFiniteElement(Zone), "ZoneIsFiniteElement(Zone)",
                "Zone is not finite element.");
  NodeMap_pa nm = GetZoneNodeMap(CurFrame->DataSet, int16_t(Zone) - 1);
  frame.Invariant(nm != nullptr, "VALID_REF(NM)", "Invalid node map.");
  RequireElementAndCorner(frame, nm, Element, Corner,
                          "1 <= Element && Element <= GetNMNumElements(NM)",
                          "1 <= Corner && Corner <= GetNMPtsPerElement(NM)");
  frame.Require(1 <= Node && Node <= ZonePointCount(Zone), "1 <= Node && Node <= ZonePtCount(Zone)",
                "Invalid node argument.");
  StoreNode(nm, Element, Corner, Node);
  Set_pa zones = AllocSet(true);
  if (!zones || !AddToSet(zones, int16_t(Zone) - 1, true)) {
    DeallocSet(&zones);
    return;
  }
  BroadcastStateChange(StateChange_NodeMapAltered, reinterpret_cast<ArbParam_t>(zones));
  DeallocSet(&zones);
}

void ZynUtilDispatchWorkAreaEvent(int32_t X, int32_t Y, int32_t ButtonOrKey, int32_t Event,
                                  ZynBoolean_t IsShifted, ZynBoolean_t IsAlted,
                                  ZynBoolean_t IsControlled) {
  AddOnExportFrame frame("ZynUtilDispatchWorkAreaEvent");
  frame.Require(0 <= Event && Event < NumWorkAreaEvents, "VALID_ENUM(Event, Event_e)",
                "Invalid event argument.");
  frame.Require(ValidBoolean(IsShifted), "VALID_BOOLEAN(IsShifted)", "Invalid boolean argument.");
  frame.Require(ValidBoolean(IsAlted), "VALID_BOOLEAN(IsAlted)", "Invalid boolean argument.");
  frame.Require(ValidBoolean(IsControlled), "VALID_BOOLEAN(IsControlled)",
                "Invalid boolean argument.");
  DispatchWorkAreaEvent(X, Y, ButtonOrKey, Event, IsShifted != 0, IsAlted != 0, IsControlled != 0);
}
