// AlterDataWithEquation (see EquationEvaluator.h): the set-up, the zones in
// turn, and the store that happens only after every zone succeeded. A new
// variable gets its arrays in every zone before it is added to the data
// set, so a failure anywhere leaves the data set as it was.
#include "engine/dataops/EquationEvaluator.h"

#include "engine/base/ErrorReport.h"
#include "engine/base/HeapString.h"
#include "engine/base/PercentDone.h"
#include "engine/data/DataSet.h"
#include "engine/data/Lock.h"
#include "engine/data/ZoneVarEdit.h"
#include "engine/dataops/DataOpsServices.h"
#include "engine/dataops/EquationErrors.h"
#include "engine/dataops/EquationParser.h"
#include "engine/framecore/FrameCore.h"
#include "engine/frame/Redraw.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr IndexRange_t WholeRange = {0, -1, 0};

// The equation error context lives as long as the alteration: it points
// into the caller's text.
struct EquationContextScope {
  explicit EquationContextScope(const char *Equation) {
    SetEquationErrorContext(Equation, nullptr);
  }
  ~EquationContextScope() { ClearEquationErrorContext(); }
  EquationContextScope(const EquationContextScope &) = delete;
  EquationContextScope &operator=(const EquationContextScope &) = delete;
};

// Everything an alteration holds until it ends; the destructor frees what
// was not stored and closes the percent-done dialog.
struct Alteration {
  Set_pa Zones = nullptr;
  char *NewName = nullptr;
  int16_t LeftVar = -1;
  int16_t NumTokens = 0;
  EquationToken_t Tokens[EqnTokenListSize];
  std::vector<FieldDataType_e> Types;
  std::vector<FieldData_pa> Results;
  Boolean_t PercentDoneUp = false;

  Alteration() = default;
  Alteration(const Alteration &) = delete;
  Alteration &operator=(const Alteration &) = delete;
  ~Alteration() {
    if (PercentDoneUp)
      DropPercentDone();
    for (FieldData_pa &result : Results)
      DeallocPtr(&result);
    std::free(NewName);
    DeallocSet(&Zones);
  }
};

int32_t TypeRank(FieldDataType_e Type) {
  switch (Type) {
  case FieldDataType_Bit:
    return 0;
  case FieldDataType_Byte:
    return 1;
  case FieldDataType_ShortInt:
    return 2;
  case FieldDataType_LongInt:
    return 3;
  case FieldDataType_Float:
    return 4;
  case FieldDataType_Double:
    return 5;
  default:
    return -1;
  }
}

FieldDataType_e WiderFieldDataType(FieldDataType_e A, FieldDataType_e B) {
  return TypeRank(B) > TypeRank(A) ? B : A;
}

// Float unless the equation needs double: a variable of a wider type, a
// number a single-precision variable cannot hold (beyond its data files'
// bounds, zero among the tiny ones), or a variable's range.
FieldDataType_e AutomaticType(const Alteration &A, const DataSet_s *DataSet, int32_t Zone) {
  FieldDataType_e type = FieldDataType_Float;
  for (int16_t n = 0; n < A.NumTokens; ++n) {
    const EquationToken_t &t = A.Tokens[n];
    if (t.Kind == EqnToken_Variable)
      type = WiderFieldDataType(
          type, GetFieldDataType(GetFieldDataPtr(DataSet, t.Zone >= 0 ? t.Zone : Zone, t.Var)));
    else if (t.Kind == EqnToken_Number) {
      const double size = std::fabs(t.Value);
      if (size < SingleFieldValueTiny || size > SingleFieldValueBound)
        type = FieldDataType_Double;
    } else if (t.Kind == EqnToken_Special && t.SubKind >= EqnSpecial_MinX)
      type = FieldDataType_Double;
  }
  return type;
}

FieldDataType_e DestinationType(const Alteration &A, const DataSet_s *DataSet, int32_t Zone,
                                int32_t DataType) {
  if (!A.NewName)
    return GetFieldDataType(GetFieldDataPtr(DataSet, Zone, A.LeftVar));
  if (DataType >= FieldDataType_Float && DataType <= FieldDataType_Bit)
    return static_cast<FieldDataType_e>(DataType);
  return AutomaticType(A, DataSet, Zone);
}

std::string PercentDoneLabel(const char *Equation) {
  const std::string text(Equation);
  return "Processing Equation:\n\n  " + text.substr(0, 32) + (text.size() >= 32 ? "..." : "");
}

Boolean_t CheckAlterationFrame() {
  if (!VerifyCurFrameHasDataSet("execute user equations"))
    return false;
  if (CurFrame->FrameMode == Frame_Sketch) {
    ReportError("Cannot execute user equations.  The current frame is set to SKETCH.");
    return false;
  }
  return true;
}

// The new variable's array of each zone: the double result itself, or a
// converted copy. Every array exists before anything is attached.
Boolean_t StoreNewVariable(Alteration &A, DataSet_s *DataSet) {
  const int32_t var = DataSet->NumVars;
  std::vector<FieldData_pa> arrays(A.Results.size(), nullptr);
  auto freeArrays = [&] {
    for (size_t z = 0; z < arrays.size(); ++z)
      if (arrays[z] != A.Results[z])
        DeallocPtr(&arrays[z]);
  };
  for (int32_t z = GetNextMember(A.Zones, BAD_SET_VALUE); z != BAD_SET_VALUE;
       z = GetNextMember(A.Zones, z)) {
    if (A.Types[z] == FieldDataType_Double) {
      arrays[z] = A.Results[z];
      continue;
    }
    arrays[z] = AllocFieldData(A.Results[z]->Count, A.Types[z], false);
    if (!arrays[z]) {
      freeArrays();
      ReportError("Cannot allocate temp space to process equation");
      return false;
    }
    CopyFieldDataRange(arrays[z], 0, 1, A.Results[z], 0, -1, 1);
  }
  if (!AddVarToDataSet(DataSet, var, A.NewName, true)) {
    freeArrays();
    return false;
  }
  for (size_t z = 0; z < arrays.size(); ++z) {
    if (!arrays[z])
      continue;
    SetFieldDataPtr(DataSet, int32_t(z), var, arrays[z]);
    if (arrays[z] == A.Results[z])
      A.Results[z] = nullptr;
  }
  return true;
}

void StoreExistingVariable(Alteration &A, DataSet_s *DataSet, const IndexRange_t &I,
                           const IndexRange_t &J, const IndexRange_t &K) {
  for (int32_t z = GetNextMember(A.Zones, BAD_SET_VALUE); z != BAD_SET_VALUE;
       z = GetNextMember(A.Zones, z))
    CopyZoneVar(z, GetFieldDataPtr(DataSet, z, A.LeftVar), A.Results[z], &I, &J, &K);
}

// Notes the values zone Z would store within the ranges for an existing
// variable (outside them the result is not stored; a new variable holds 0
// there). FALSE when scratch space could not be had (reported).
Boolean_t NoteStoredResults(const Alteration &A, int32_t Z, const IndexRange_t &I,
                            const IndexRange_t &J, const IndexRange_t &K, StoredValueCheck *Check) {
  const FieldDataType_e type = A.Types[size_t(Z)];
  const FieldData_s *result = A.Results[size_t(Z)];
  if (!result || !std::isfinite(FieldValueBoundOf(type)))
    return true;
  FieldData_pa stored = nullptr;
  if (!A.NewName) {
    stored = AllocFieldData(result->Count, FieldDataType_Double, false);
    if (!stored) {
      ReportError("Cannot allocate temp space to process equation");
      return false;
    }
    ZeroFieldData(stored);
    CopyZoneVar(Z, stored, result, &I, &J, &K);
    result = stored;
  }
  const FieldValueReader values(result);
  for (int32_t n = 0; n < result->Count; ++n)
    Check->Note(values(n), type);
  DeallocPtr(&stored);
  return true;
}

// Refuses the alteration, before anything is stored, when a result lies
// beyond what its variable carries through a data file (a single-precision
// variable beyond 1e36): the message names the bound, how many values lie
// beyond it and the first of them.
Boolean_t CheckStorableResults(const Alteration &A, const DataSet_s *DataSet, const IndexRange_t &I,
                               const IndexRange_t &J, const IndexRange_t &K) {
  StoredValueCheck check;
  for (int32_t z = GetNextMember(A.Zones, BAD_SET_VALUE); z != BAD_SET_VALUE;
       z = GetNextMember(A.Zones, z))
    if (!NoteStoredResults(A, z, I, J, K, &check))
      return false;
  if (check.Passed())
    return true;
  UniqueHeapString name(A.NewName ? nullptr : GetVarName(DataSet, A.LeftVar));
  const char *var = A.NewName ? A.NewName : name ? name.get() : "";
  ReportEqnError(check.Message(var).c_str());
  return false;
}

Boolean_t ParseForAlteration(Alteration &A, const char *Equation) {
  const char *cursor = Equation;
  SetEquationErrorContext(Equation, &cursor);
  const Boolean_t ok = ParseEquation(&cursor, &A.NumTokens, A.Tokens, &A.LeftVar, &A.NewName);
  ClearEquationErrorCursor();
  return ok;
}

Boolean_t EvaluateZones(Alteration &A, const DataSet_s *DataSet, const IndexRange_t &I,
                        const IndexRange_t &J, const IndexRange_t &K, int32_t DataType,
                        Boolean_t *Cancel) {
  for (int32_t z = GetNextMember(A.Zones, BAD_SET_VALUE); z != BAD_SET_VALUE;
       z = GetNextMember(A.Zones, z)) {
    A.Types[z] = DestinationType(A, DataSet, z, DataType);
    if (!EvaluateEquationInZone(A.NewName != nullptr, z, A.NumTokens, A.Tokens, I, J, K,
                                &A.Results[z], Cancel))
      return false;
  }
  return true;
}

} // namespace

Boolean_t AlterDataWithEquation(const char *Equation, const Set_s *Zones,
                                const IndexRange_t *IRange, const IndexRange_t *JRange,
                                const IndexRange_t *KRange, int32_t DataType) {
  const char *equation = Equation ? Equation : "";
  const EquationContextScope context(equation);
  const IndexRange_t i = IRange ? *IRange : WholeRange;
  const IndexRange_t j = JRange ? *JRange : WholeRange;
  const IndexRange_t k = KRange ? *KRange : WholeRange;
  if (!CheckAlterationFrame())
    return false;
  DataSet_s *dataSet = CurFrame->DataSet;
  Alteration a;
  if (!SetupSourceZoneSet(Zones, &a.Zones, -1, false) || IsEmpty(a.Zones)) {
    ReportEqnError("Invalid zone set requested");
    return false;
  }
  a.Types.assign(size_t(dataSet->NumZones), FieldDataType_Invalid);
  if (!ParseForAlteration(a, equation))
    return false;
  if (a.NewName && !EqualSets(a.Zones, dataSet->EnabledZones)) {
    ReportEqnError("Must alter all zones when creating a new variable");
    return false;
  }
  Boolean_t cancel = false;
  LaunchPercentDone(&cancel, PercentDoneOwner_SpecifyEquations, PercentDoneLabel(equation).c_str(),
                    false);
  a.PercentDoneUp = true;
  a.Results.assign(size_t(dataSet->NumZones), nullptr);
  if (!EvaluateZones(a, dataSet, i, j, k, DataType, &cancel) ||
      !CheckStorableResults(a, dataSet, i, j, k))
    return false;
  if (a.NewName) {
    if (!StoreNewVariable(a, dataSet))
      return false;
  } else
    StoreExistingVariable(a, dataSet, i, j, k);
  InvalidateDataSetFrames(dataSet);
  if (a.NewName)
    DataOpsHost().BroadcastStateChange(StateChange_VarsCreated, 0);
  else
    DataOpsHost().BroadcastVarAltered(a.LeftVar);
  return true;
}
