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

} // namespace

Boolean_t SetupSourceZoneSet(const Set_s *Requested, Set_pa *Result, int32_t DestZone,
                             Boolean_t ShowErr) {
  if (!Result)
    return false;
  *Result = nullptr;
  const DataSet_s *dataSet = CurrentDataSet();
  switch (ResolveSet(Requested, dataSet ? dataSet->EnabledZones : nullptr, Result)) {
  case SetResolution::NotAvailable:
    return Fail(Result, "Zones requested are not all available", ShowErr);
  case SetResolution::OutOfMemory:
    return Fail(Result, "Out of memory for sets", ShowErr);
  case SetResolution::Ok:
    break;
  }
  if (IsEmpty(*Result))
    return Fail(Result, "No source zones were specified", ShowErr);
  if (DestZone != -1) {
    RemoveFromSet(*Result, DestZone);
    if (IsEmpty(*Result))
      return Fail(Result, "Source Zone is same as destination zone", ShowErr);
  }
  return true;
}

Boolean_t SetupVarSet(const Set_s *Requested, Set_pa *Result, Boolean_t NonCoordinateOnly) {
  if (!Result)
    return false;
  *Result = nullptr;
  const DataSet_s *dataSet = CurrentDataSet();
  switch (ResolveSet(Requested, dataSet ? dataSet->EnabledVars : nullptr, Result)) {
  case SetResolution::NotAvailable:
    return Fail(Result, "Vars requested are not all available", true);
  case SetResolution::OutOfMemory:
    return Fail(Result, "Out of memory for sets", true);
  case SetResolution::Ok:
    break;
  }
  if (IsEmpty(*Result))
    return Fail(Result, "No variables were specified", true);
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
