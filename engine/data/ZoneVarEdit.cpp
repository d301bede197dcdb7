// Resolution of the zone and variable sets of data operations against the
// current frame's data set (see ZoneVarEdit.h). The zone and variable
// editing itself is in ZoneEdit.cpp.
#include "engine/data/ZoneVarEdit.h"

#include "engine/base/ErrorReport.h"
#include "engine/data/DataSet.h"
#include "engine/data/FrameAccess.h"

namespace {

const DataSet_s *CurrentDataSet() {
  return CurrentFrameDataSet();
}

// A new set: a copy of Requested, or of Available when Requested is NULL.
// "NotAvailable" when Requested holds a member that Available lacks.
enum class SetResolution { Ok, NotAvailable, OutOfMemory };

SetResolution ResolveSet(const Set_s *Requested, const Set_s *Available, Set_pa *Result) {
  if (Requested && !IsSubSet(Requested, Available))
    return SetResolution::NotAvailable;
  const Set_s *source = Requested ? Requested : Available;
  Set_pa set = AllocSet(false);
  if (!set || (source && !CopySet(set, source, false))) {
    DeallocSet(&set);
    return SetResolution::OutOfMemory;
  }
  *Result = set;
  return SetResolution::Ok;
}

Boolean_t Fail(Set_pa *Result, const char *Message, Boolean_t ShowErr) {
  DeallocSet(Result);
  if (ShowErr && Message)
    ReportError(Message);
  return false;
}

// ResolveSet into *Result (NULL until it succeeds) with its failures
// reported: NotAvailable when a requested member is missing, None when the
// set is empty. FALSE leaves *Result NULL.
Boolean_t ResolveNonEmptySet(const Set_s *Requested, const Set_s *Available, Set_pa *Result,
                             const char *NotAvailable, const char *None, Boolean_t ShowErr) {
  if (!Result)
    return false;
  *Result = nullptr;
  switch (ResolveSet(Requested, Available, Result)) {
  case SetResolution::NotAvailable:
    return Fail(Result, NotAvailable, ShowErr);
  case SetResolution::OutOfMemory:
    return Fail(Result, "Out of memory for sets", ShowErr);
  case SetResolution::Ok:
    break;
  }
  if (IsEmpty(*Result))
    return Fail(Result, None, ShowErr);
  return true;
}

} // namespace

Boolean_t SetupSourceZoneSet(const Set_s *Requested, Set_pa *Result, int32_t DestZone,
                             Boolean_t ShowErr) {
  const DataSet_s *dataSet = CurrentDataSet();
  if (!ResolveNonEmptySet(Requested, dataSet ? dataSet->EnabledZones : nullptr, Result,
                          "Zones requested are not all available", "No source zones were specified",
                          ShowErr))
    return false;
  if (DestZone != -1) {
    RemoveFromSet(*Result, DestZone);
    if (IsEmpty(*Result))
      return Fail(Result, "Source Zone is same as destination zone", ShowErr);
  }
  return true;
}

Boolean_t SetupVarSet(const Set_s *Requested, Set_pa *Result, Boolean_t NonCoordinateOnly) {
  const DataSet_s *dataSet = CurrentDataSet();
  if (!ResolveNonEmptySet(Requested, dataSet ? dataSet->EnabledVars : nullptr, Result,
                          "Vars requested are not all available", "No variables were specified",
                          true))
    return false;
  const Frame_s *frame = CurrentFrame();
  if (NonCoordinateOnly && frame) {
    const FramePlotVars_s vars = Frames().GetPlotVars(frame);
    if (Frames().GetFrameMode(frame) == Frame_ThreeD) {
      RemoveFromSet(*Result, vars.ThreeDX);
      RemoveFromSet(*Result, vars.ThreeDY);
      RemoveFromSet(*Result, vars.ThreeDZ);
    } else {
      RemoveFromSet(*Result, vars.TwoDX);
      RemoveFromSet(*Result, vars.TwoDY);
    }
    if (IsEmpty(*Result))
      return Fail(Result, "Only non-coordinate variables can be operated on", true);
  }
  return true;
}
