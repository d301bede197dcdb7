// The listener list and the broadcast.
#include "engine/gui/StateChange.h"
#include "engine/base/ServiceCensus.h"

#include "engine/base/RefRegistry.h"
#include "engine/base/Set.h"

#include <algorithm>
#include <list>

Boolean_t InterfaceSuspended = false;
Boolean_t QuitPosted = false;

namespace {

// A removed listener is only marked while a walk is under way, so no walk
// ever steps onto a freed node; the marks are swept when the outermost
// walk ends.
struct ListenerNode {
  StateChangeListener_pf Callback;
  bool Removed = false;
};
std::list<ListenerNode> Listeners;
int WalkDepth = 0;

StateChangeServices_s ChangeServices;

void SweepRemoved() {
  if (WalkDepth == 0)
    Listeners.remove_if([](const ListenerNode &n) { return n.Removed; });
}

template <typename F, typename... A>
void Call(const F &Service, A... Args) {
  if (Service)
    Service(Args...);
}

} // namespace

Boolean_t AddStateChangeListener(StateChangeListener_pf Listener) {
  if (!Listener)
    return false;
  Listeners.push_back({Listener});
  return true;
}

Boolean_t RemoveStateChangeListener(StateChangeListener_pf Listener) {
  auto node = std::find_if(Listeners.begin(), Listeners.end(), [&](const ListenerNode &n) {
    return !n.Removed && n.Callback == Listener;
  });
  if (node == Listeners.end())
    return false;
  node->Removed = true;
  SweepRemoved();
  return true;
}

void NotifyStateChangeListeners(StateChange_e Code, ArbParam_t CallData) {
  ++WalkDepth;
  // std::list iterators stay valid while nodes are appended, and no node is
  // erased during a walk.
  for (auto node = Listeners.begin(); node != Listeners.end(); ++node)
    if (!node->Removed)
      node->Callback(Code, CallData);
  --WalkDepth;
  SweepRemoved();
}

namespace {

void MarkAlteredVars(StateChange_e Code, ArbParam_t CallData) {
  if (Code == StateChange_VarsCreated && ChangeServices.NumVarsOfCurrentDataSet) {
    Call(ChangeServices.MarkVarValuesAltered, ChangeServices.NumVarsOfCurrentDataSet());
    return;
  }
  if (Code != StateChange_VarValuesAltered)
    return;
  // The set is read only while it is live: an add-on's announcement may
  // carry anything.
  const Set_s *vars = reinterpret_cast<const Set_s *>(CallData);
  if (!IsRegisteredRef(RefKind_Set, vars))
    return;
  for (int32_t v = GetNextMember(vars, -1); v >= 0; v = GetNextMember(vars, v))
    Call(ChangeServices.MarkVarValuesAltered, v);
}

// The announcements of a change of the data themselves. Every road that
// changes values, zones or variables announces it with one of these, so the
// data set is marked modified here and nowhere else.
bool DataChangeCode(StateChange_e Code) {
  switch (Code) {
  case StateChange_VarValuesAltered:
  case StateChange_VarsCreated:
  case StateChange_ZonesRemoved:
  case StateChange_ZonesCreated:
  case StateChange_NodeMapAltered:
  case StateChange_ZoneNameChanged:
  case StateChange_VarNameChanged:
    return true;
  default:
    return false;
  }
}

bool ModalCode(StateChange_e Code) {
  return Code == StateChange_ModalBegin || Code == StateChange_ModalEnd;
}

} // namespace

void BroadcastStateChange(StateChange_e Code, ArbParam_t CallData) {
  if (DataChangeCode(Code))
    Call(ChangeServices.MarkDataSetChanged);
  if (QuitPosted && !ModalCode(Code))
    return;
  MarkAlteredVars(Code, CallData);
  if (!InterfaceSuspended)
    NotifyStateChangeListeners(Code, CallData);
  // A listener may have suspended the interface: read the flag again.
  if (!InterfaceSuspended || ModalCode(Code) || Code == StateChange_Quitting)
    Call(ChangeServices.BroadcastStateChangeToAddOns, Code, CallData);
  if (ModalCode(Code)) {
    Call(ChangeServices.EnableDialogsForModalState, Code);
    return;
  }
  if (!InterfaceSuspended)
    Call(ChangeServices.UpdateMenusForStateChange, Code, CallData);
}

void BroadcastVarAltered(int32_t Var) {
  Set_pa vars = AllocSet(false);
  if (!vars)
    return;
  if (AddToSet(vars, Var, false))
    BroadcastStateChange(StateChange_VarValuesAltered, reinterpret_cast<ArbParam_t>(vars));
  DeallocSet(&vars);
}

void SetInterfaceSuspended(Boolean_t Suspended) {
  Boolean_t was = InterfaceSuspended;
  InterfaceSuspended = Suspended;
  if (was && !Suspended)
    BroadcastStateChange(StateChange_CompleteReset, 0);
}

StateChangeServices_s InstallStateChangeServices(StateChangeServices_s NewServices) {
  std::swap(NewServices, ChangeServices);
  return NewServices;
}

void ResetStateChange() {
  Listeners.clear();
  WalkDepth = 0;
  InterfaceSuspended = false;
  QuitPosted = false;
  ChangeServices = StateChangeServices_s();
}

// Every member of StateChangeServices_s, for the census of the start.
ZYN_SERVICE_TABLE(StateChangeServices_s, ChangeServices, StateChangeServices_s{},
                  MarkVarValuesAltered, NumVarsOfCurrentDataSet, MarkDataSetChanged,
                  BroadcastStateChangeToAddOns, EnableDialogsForModalState,
                  UpdateMenusForStateChange)
