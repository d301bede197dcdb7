// Installs the interaction layer into the service tables of the layers
// below. Each table is filled here, in one place, so this file shows what
// the interaction layer plugs in where.
#include "engine/interact/Interaction.h"

#include "engine/action/ActionParsing.h"
#include "engine/action/ActionServices.h"
#include "engine/action/Actions.h"
#include "engine/action/MacroRecord.h"
#include "engine/action/PickActions.h"
#include "engine/data/ZoneChangeHooks.h"
#include "engine/dataops/PolylineExtract.h"
#include "engine/frame/Annotations.h"
#include "engine/frame/DataSetAttach.h"
#include "engine/frame/FrameStack.h"
#include "engine/frame/PaperView.h"
#include "engine/frame/Transform.h"
#include "engine/framedraw/FrameDrawServices.h"
#include "engine/framedraw/GeomDrawing.h"
#include "engine/gui/FrameStackZoneHooks.h"
#include "engine/gui/MainMenu.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/gui/StatusLine.h"
#include "engine/gui/Updaters.h"
#include "engine/interact/CreateModes.h"
#include "engine/interact/HitTest.h"
#include "engine/interact/MacroPause.h"
#include "engine/interact/MouseCursor.h"
#include "engine/interact/MouseModes.h"
#include "engine/interact/MouseState.h"
#include "engine/interact/PasteBuffer.h"
#include "engine/interact/PickAttributes.h"
#include "engine/interact/PickGeometry.h"
#include "engine/interact/PickHandles.h"
#include "engine/interact/PickList.h"
#include "engine/interact/PickMove.h"
#include "engine/interact/Picking.h"
#include "engine/render/RenderHostServices.h"
#include "engine/style/StyleCommandHooks.h"

#include <algorithm>

namespace {

// Plugs the pick list, hit testing, cursor and mouse modes into function tables that lower layers
// call. InstallInteraction runs the installers one after another, and most take a table's present
// struct, set some members and install it again. Several tables are visited by more than one
// installer, so each must extend the struct it got rather than start a fresh one, or the members
// set earlier would be lost. The installed functions share PickObjects with NumPickObjects, and
// the mouse ones MouseInteractionState; they read these when called, not when installed.
void ClearPicks() {
  ClearPickList(false, true);
}

// An empty pick list gives false for every predicate, since std::any_of finds nothing in an empty
// range.
template <class Predicate>
Boolean_t AnyPicked(Predicate P) {
  return std::any_of(PickObjects, PickObjects + NumPickObjects, P);
}

Boolean_t IsFrameEntry(const PickListEntry_t &E) {
  return E.ObjectType == PickObject_Frame;
}

// Asked through AnyPicked, this is not the opposite of IsFrameEntry: with a frame and a zone
// picked both answers are true, with nothing picked both are false.
Boolean_t IsNonFrameEntry(const PickListEntry_t &E) {
  return E.ObjectType != PickObject_Frame;
}

// The frame stack's zone hooks with the pick list's members: one object
// answers every member, so that a member neither gives shows in the census.
class PickZoneHooks final : public FrameStackZoneHooks {
public:
  void ClearPickList() override { ClearPicks(); }
  // Works in two passes: first the entries of the zone itself, then the XY mappings of the current
  // frame that are assigned to it, which are entries of another kind and would otherwise stay
  // picked.
  void RemoveZonePicks(int32_t Zone) override {
    RemovePickedObjectsOf(PickObject_Zone, Zone);
    // Runs from the last entry down, so that closing the gap after a removal at i moves only
    // entries already looked at.
    for (int32_t i = NumPickObjects - 1; i >= 0; i--) {
      int32_t zone = -1, x = 0, y = 0;
      const PickListEntry_t &e = PickObjects[i];
      // The order of the tests matters: Object is a mapping number only for this kind, the lookup
      // needs a current frame, and zone is compared only after the lookup has succeeded in filling
      // it.
      if (e.ObjectType == PickObject_XYMapping && CurFrame &&
          GetXYMapAssignment(CurFrame, int32_t(e.Object), &zone, &x, &y) && zone == Zone)
        RemovePickedObject(i, true);
    }
  }
  // Keeps picked zone numbers in step when the zones above one move down by one. For Zone 3, picks
  // 2 and 5 become 2 and 4. An entry equal to Zone is left alone, so RemoveZonePicks has to come
  // first: otherwise a picked 3 would stay and a picked 4 would become a second 3.
  void LowerPickedZonesAbove(int32_t Zone) override {
    for (int32_t i = 0; i < NumPickObjects; i++)
      if (PickObjects[i].ObjectType == PickObject_Zone && PickObjects[i].Object > Zone)
        PickObjects[i].Object--;
  }
};

void InstallZonePickHooks() {
  // Static because its address is handed over and must stay valid after this function returns; a
  // repeated installation passes the same object again.
  static PickZoneHooks hooks;
  InstallZoneChangeHooks(&hooks);
}

void InstallFramePicks() {
  // An entry's Object is an integer that holds either a number or a record's address, depending on
  // the kind. The pointer is therefore turned into an integer before it is compared with entries.
  InstallRemovePickedObjects([](int32_t Kind, const void *Object) {
    RemovePickedObjectsOf(Kind, reinterpret_cast<intptr_t>(Object));
  });
  FrameStackServices_s stack = GetFrameStackServices();
  stack.ClearPickList = ClearPicks;
  stack.DropNonFramePicks = KeepOnlyPickedFrames;
  InstallFrameStackServices(stack);

  // The call with {} serves to get the struct back, but it also leaves an empty table installed.
  // The second call below must follow, or the layer would be left without its services.
  AttachServices_s attach = InstallAttachServices({});
  // All or nothing: one entry that is no frame clears the whole list, picked frames included,
  // while a list of frames alone is left as it is. DropNonFramePicks above instead keeps the
  // frames of a mixed list.
  attach.ClearNonFramePicks = [] {
    if (AnyPicked(IsNonFrameEntry))
      ClearPicks();
  };
  InstallAttachServices(attach);

  StyleCommandHooks_s style = GetStyleCommandHooks();
  style.DropInactivePicks = DropInactivePickedZonesAndMaps;
  InstallStyleCommandHooks(style);

  FrameDrawServices_s draw = FrameDrawServices();
  // This table's member has no Factor, so the plain pick tolerance is used; the render table below
  // takes the function with its Factor.
  draw.IsPointNearSegment = [](double PX, double PY, double X1, double Y1, double X2, double Y2) {
    return IsPointNearSegment(PX, PY, X1, Y1, X2, Y2, 1.0);
  };
  InstallFrameDrawServices(draw);
}

void InstallRenderPicks() {
  RenderHostServices_s s = RenderHost();
  s.AddPickedObject = [](int32_t Kind, int32_t Number, int32_t Point) {
    return AddPickedObject(MakePickEntry(Kind, Number, Point));
  };
  s.RemovePickedNumber = RemovePickedNumber;
  // Removes by record address, for kinds whose Object is a pointer; RemovePickedNumber serves the
  // kinds known by number.
  s.RemovePickedRecord = [](int32_t Kind, const void *Object) {
    RemovePickedObjectsOf(Kind, reinterpret_cast<intptr_t>(Object));
  };
  // Asked for anew at each call, so a changed handle size takes effect without installing again.
  s.PickTolerance = [](double *TolX, double *TolY) {
    *TolX = HalfHandleX();
    *TolY = HalfHandleY();
  };
  s.IsPointNearSegment = IsPointNearSegment;
  InstallRenderHostServices(s);
}

void InstallWorkAreaPicks() {
  WorkAreaServices_s s = GetWorkAreaServices();
  // Returns copies of the rectangles in pick order, not in stacking order, and an empty vector
  // when no frame is picked. The kind test must precede the cast, because Object is a Frame_s
  // address only in frame entries.
  s.PickedFramePositions = [] {
    std::vector<Rect_s> positions;
    for (int32_t i = 0; i < NumPickObjects; i++)
      if (IsFrameEntry(PickObjects[i]))
        positions.push_back(
            reinterpret_cast<const Frame_s *>(PickObjects[i].Object)->FrameLayout.Position);
    return positions;
  };
  // A drawing of the work area paints over the XY probe line, which is
  // drawn inverted: it is taken off for good first (the next move of the
  // pointer draws it again), or the next move would invert it back on.
  s.DrawAllPickHandles = [] {
    EraseProbeLine();
    DrawAllPickHandles();
  };
  s.SetMouseMode = SetMouseMode;
  InstallWorkAreaServices(s);
}

void InstallFrameworkPicks() {
  MouseModeServices_s mouse = GetMouseModeServices();
  mouse.ClearPickList = ClearPicks;
  mouse.MacroRecording = ActionRecording;
  mouse.RecordMouseMode = [](int32_t Mode) { RecordPickSetMouseMode(Mode); };
  mouse.UpdatePickDependentControls = UpdatePickDependentControls;
  mouse.PickCanGrowShrink = CanMagnifyPickedObjects;
  // Wrapped in a function so that the caller sees the variable's value at the time of the call.
  mouse.PickEditState = [] { return PickEditState; };
  mouse.FinishPickEdit = [] { FinishPickEdit(false); };
  mouse.WorkAreaCursorKind = CurrentMouseCursorKind;
  mouse.SetWorkAreaCursor = SetMouseCursor;
  InstallMouseModeServices(mouse);

  UpdaterServices_s updaters = InstallUpdaterServices({});
  updaters.PickListEmpty = [] { return NumPickObjects == 0; };
  updaters.FramePicked = [] { return AnyPicked(IsFrameEntry); };
  updaters.NonFramePicked = [] { return AnyPicked(IsNonFrameEntry); };
  // Outside adjust mode an axis entry of whatever number counts; in adjust mode only number 0
  // does. A lone axis entry with Object 1 thus gives true for AdjustMode false and false for
  // AdjustMode true.
  updaters.GridAreaOrAxisPicked = [](Boolean_t AdjustMode) {
    return AnyPicked([AdjustMode](const PickListEntry_t &E) {
      return E.ObjectType == PickObject_Axis && (!AdjustMode || E.Object == 0);
    });
  };
  // Fetches the hooks at each call, so hooks installed after this point are used too.
  updaters.UpdateDetailsButton = [] { PickEditHooks().UpdateSidebarDetailsButton(); };
  InstallUpdaterServices(updaters);

  MainMenuServices_s menu = InstallMainMenuServices({});
  menu.IsFramePicked = [] { return AnyPicked(IsFrameEntry); };
  menu.IsSinglePolylinePicked = [] {
    // The count is tested before entry 0 is read, and the kind before Object is taken as a
    // GeomRecord_s address.
    return NumPickObjects == 1 && PickObjects[0].ObjectType == PickObject_Geom &&
           reinterpret_cast<const GeomRecord_s *>(PickObjects[0].Object)->GeomType ==
               GeomForm_LineSegs;
  };
  InstallMainMenuServices(menu);
}

void InstallActionPicks() {
  ActionServices_s actions = GetActionServices();
  actions.ClearPickList = ClearPicks;
  InstallActionServices(actions);

  PickServices_s picks = InstallPickServices({});
  picks.GetMouseMode = [] { return CurrentMouseMode; };
  picks.ClearPickList = ClearPicks;
  picks.PickAtPoint = [](double X, double Y, Boolean_t Collecting, Boolean_t Digging) {
    // The frame transform must be set up before the paper position is converted to screen units in
    // the next line.
    SetupFrameTransform();
    PickAtPosition(PaperToScreenX(X), PaperToScreenY(Y), Collecting, Digging);
    // Says only that the pick was carried out, not that something was hit.
    return Boolean_t(true);
  };
  picks.PickAddAllInRect = [](const PickSelectSpec_s &Spec, Boolean_t WholeArea) {
    // The callee takes a pointer to a spec it may change, so it gets a local copy and the caller's
    // Spec stays untouched.
    PickAllSpec_t spec = Spec;
    return PickAddAllInRect(false, &spec, WholeArea);
  };
  picks.EditPickedObjects = EditPickedObjects;
  picks.ShiftPickedObjects = ShiftPickedObjects;
  picks.MagnifyPickedObjects = MagnifyPickedObjects;
  InstallPickServices(picks);
}

// Cut, copy, paste, clear, push and pop: the pick action's members and the
// Edit menu's tests and commands.
void InstallPickEditing() {
  // InstallActionPicks has already put members into this table; the struct handed back carries
  // them on.
  PickServices_s picks = InstallPickServices({});
  picks.CopyPickedObjects = CopyPickedObjects;
  picks.DeletePickedObjects = ClearPickedObjects;
  picks.PastePickedObjects = [] { return PastePickedObjects(true); };
  picks.PushPickedObjects = PushPickedObjects;
  picks.PopPickedObjects = PopPickedObjects;
  InstallPickServices(picks);

  MainMenuServices_s menu = InstallMainMenuServices({});
  menu.CanSelectAll = PickCommandsAvailable;
  menu.CanCopyPickedObjects = CanCopyPickedObjects;
  menu.CanPastePickedObjects = CanPastePickedObjects;
  menu.CanClearPicked = PickedObjectsCopyable;
  menu.CanPushOrPopPicked = CanPushOrPopPicked;
  InstallMainMenuServices(menu);
  // Builds a menu command that runs the pick action with the given operation and zeros for the
  // rest. Op is captured by value because the command runs long after this call has ended.
  auto pick = [](int32_t Op) { return [Op] { Action_Pick(Op, 0.0, 0.0, 0, 0, 0); }; };
  RegisterMainMenuOperation(5061, pick(Pick_Push));
  RegisterMainMenuOperation(5062, pick(Pick_Pop));
  RegisterMainMenuOperation(5064, pick(Pick_Cut));
  RegisterMainMenuOperation(5065, pick(Pick_Copy));
  RegisterMainMenuOperation(5066, pick(Pick_Paste));
  // Goes through the confirming function, unlike the other commands here, which start the action
  // directly.
  RegisterMainMenuOperation(5067, [] { ConfirmClearPickedObjects(false); });
}

// The mouse modes: their handlers, entry and exit, the drag flag and mouse
// conversion the frame layer's construction uses, the middle and right
// buttons.
void InstallMouseModes() {
  MouseModeServices_s mouse = GetMouseModeServices();
  mouse.HandlersOfMode = MouseModeHandlersOf;
  mouse.StartMouseDrag = [] { StartMouseDrag(&WorkAreaEvent); };
  mouse.PrepareMode = PrepareMouseMode;
  mouse.FinishModeInput = FinishModeInput;
  // A line being entered keeps the drag flag set, so this is the same test as DragInProgress
  // below.
  mouse.PolylineInProgress = [] { return Boolean_t(MouseInteractionState.DragActive); };
  mouse.PopFrameAtPoint = [](int32_t X, int32_t Y) {
    const int32_t at = FindFrameAtPoint(X, Y);
    // A negative index means no frame lies there, and the top frame needs no popping. Both return
    // before the text is committed, so a click there leaves the typing alone.
    if (at < 0 || at == FrameStackTop)
      return Boolean_t(false);
    // The text being typed belongs to the frame it was begun in: it is
    // placed there before another frame comes to the top. A click in its
    // own frame only moves it (the text mode's button handler).
    if (CurrentMouseMode == Mouse_Text)
      CommitTextBeingEntered();
    // The action takes paper units, hence the conversion from the screen point.
    return Action_FrameControl(FrameControl_PopAtPosition, 0, nullptr, ScreenToPaperX(X),
                               ScreenToPaperY(Y));
  };
  InstallMouseModeServices(mouse);

  FrameDrawServices_s draw = FrameDrawServices();
  draw.ConvertMouseToCoordSys = [](double MX, double MY, Boolean_t Snap, CoordSys_e System,
                                   double *X, double *Y) {
    MouseToCoordSys(MX, MY, Snap, System, X, Y);
  };
  draw.SetDragInProgress = [](Boolean_t InProgress) {
    if (InProgress)
      SetDragActive();
    else
      ClearDragActive();
  };
  draw.DragInProgress = [] { return Boolean_t(MouseInteractionState.DragActive); };
  draw.DrawDiamondMarker = DrawDiamondMarker;
  draw.ShowMouseModeHint = ShowMouseModeHint;
  InstallFrameDrawServices(draw);

  WorkAreaServices_s area = GetWorkAreaServices();
  area.SetMouseButtonHandler = SetMouseButtonHandlerChoice;
  InstallWorkAreaServices(area);
  ActionServices_s actions = GetActionServices();
  actions.WaitForClickOrKey = WaitForClickOrKey;
  InstallActionServices(actions);

  // Read from the style once, here; a later change of these settings reaches the buttons only
  // through another call.
  SetMouseButtonHandlerChoice(2, GlobalStyle.Interface.MouseButton2Mode);
  SetMouseButtonHandlerChoice(3, GlobalStyle.Interface.MouseButton3Mode);
}

// Extracting points along a picked geometry reads the pick list from below.
void InstallDataOperationPicks() {
  // Returns the count of all entries but describes only the first. With nothing picked it returns
  // 0 and leaves both outputs untouched, so the caller must look at the count first. For kinds
  // known by number, such as zones, the pointer is just that number and must not be followed.
  InstallPickListReader([](int32_t *FirstKind, const void **FirstObject) {
    if (NumPickObjects > 0) {
      *FirstKind = PickObjects[0].ObjectType;
      *FirstObject = reinterpret_cast<const void *>(PickObjects[0].Object);
    }
    return int32_t(NumPickObjects);
  });
}

} // namespace

// No member is set by two of these steps, so their contributions to a shared table add up.
void InstallInteraction() {
  InstallFramePicks();
  InstallZonePickHooks();
  InstallRenderPicks();
  InstallWorkAreaPicks();
  InstallFrameworkPicks();
  InstallActionPicks();
  InstallPickEditing();
  InstallMouseModes();
  InstallDataOperationPicks();
}
