/*
 * Turns sidebar events into engine actions: mouse modes, redraws, snapping, frame modes and plot
 * layers. An event enters through SidebarDialogBarCallback, which looks it up as a tool button,
 * then among the fixed commands, and last as a plain layer box. Layer changes meet in
 * SetPlotLayer, which stores the flag through SetValue and keeps the start page of the Plot
 * Attributes sheet in step; contour, vector and error bar layers first make sure they have a
 * variable. The Layers table ties boxes, keywords and pages together for all of this.
 * InstallSidebarController must run before the sidebar and the pick code can reach these
 * functions.
 */
#include "engine/dialogs/sidebar/SidebarController.h"

#include "engine/action/Actions.h"
#include "engine/action/WorkAreaActions.h"
#include "engine/base/ErrorReport.h"
#include "engine/base/Set.h"
#include "engine/data/DataSet.h"
#include "engine/dialogs/data/ZoneCreateDialogs.h"
#include "engine/dialogs/plotattr/PlotAttrSheet.h"
#include "engine/framecore/FrameCore.h"
#include "engine/frame/PaperView.h"
#include "engine/frame/Redraw.h"
#include "engine/gui/FileDialogs.h"
#include "engine/gui/HelpTopics.h"
#include "engine/gui/MainMenu.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/gui/Sidebar.h"
#include "engine/gui/StateChange.h"
#include "engine/gui/Updaters.h"
#include "engine/interact/PickAttributes.h"
#include "engine/interact/PickList.h"
#include "engine/style/SetValue.h"

#include <algorithm>
#include <set>

namespace {
namespace sidebarctl {

constexpr int32_t PlotAttrSheetDialog = 10;
constexpr int32_t ContourLevelsDialog = 75, ContourLabelsDialog = 77, GeometryDialog = 72;
constexpr int32_t TranslateDialog = 143, RotateDialog = 144, StreamDetailsSheet = 145;
constexpr int32_t StreamPlacementDialog = 150, TextDialog = 151;
// The Data menu's Probe At command; its family registers the operation.
constexpr int32_t ProbeAtMenuCode = 5219;
constexpr int DetailsButton = 3398;

ControlId_t S(int Control) {
  return MakeControlId(static_cast<uint32_t>(SidebarDialogNumber), 0,
                       static_cast<uint32_t>(Control));
}

// Having no current frame counts as an empty frame, so a caller that finds any other mode here,
// such as Frame_XY, may use CurFrame without a null check.
FrameMode_e CurMode() {
  return CurFrame ? CurFrame->FrameMode : Frame_Empty;
}

// One layer of the sidebar: its box, its keywords and its Plot Attributes
// page.
struct Layer_s {
  int Box;
  // Major and Show address the flag in SetValue; Keyword is what SetSidebarLayerCheck matches to
  // refresh the box.
  int32_t Major, Show, Keyword;
  int32_t Page;
  // Exactly one of these two is set in a table row, and LayerIsOn relies on that: a null Field
  // means XY is valid.
  Boolean_t FieldLayers_s::*Field;
  Boolean_t XYLayers_s::*XY;
};
// Order matters within a group: when the start page's layer goes off, the first row still on
// supplies the new page.
const Layer_s Layers[] = {
    {3345, MacroOption_FIELDLAYERS, MacroOption_SHOWMESH, MacroOption_MESH, 0,
     &FieldLayers_s::ShowMesh, nullptr},
    {3346, MacroOption_FIELDLAYERS, MacroOption_SHOWCONTOUR, MacroOption_CONTOUR, 1,
     &FieldLayers_s::ShowContour, nullptr},
    {3347, MacroOption_FIELDLAYERS, MacroOption_SHOWVECTOR, MacroOption_VECTOR, 2,
     &FieldLayers_s::ShowVector, nullptr},
    {3348, MacroOption_FIELDLAYERS, MacroOption_SHOWSCATTER, MacroOption_SCATTER, 3,
     &FieldLayers_s::ShowScatter, nullptr},
    {3349, MacroOption_FIELDLAYERS, MacroOption_SHOWSHADE, MacroOption_SHADE, 4,
     &FieldLayers_s::ShowShade, nullptr},
    {3350, MacroOption_FIELDLAYERS, MacroOption_SHOWBOUNDARY, MacroOption_BOUNDARY, 5,
     &FieldLayers_s::ShowBoundary, nullptr},
    {3357, MacroOption_XYLAYERS, MacroOption_SHOWLINES, MacroOption_LINES, 1, nullptr,
     &XYLayers_s::ShowLines},
    {3358, MacroOption_XYLAYERS, MacroOption_SHOWSYMBOLS, MacroOption_SYMBOLS, 3, nullptr,
     &XYLayers_s::ShowSymbols},
    {3359, MacroOption_XYLAYERS, MacroOption_SHOWBARCHARTS, MacroOption_BARCHARTS, 4, nullptr,
     &XYLayers_s::ShowBarCharts},
    {3360, MacroOption_XYLAYERS, MacroOption_SHOWERRORBARS, MacroOption_ERRORBARS, 5, nullptr,
     &XYLayers_s::ShowErrorBars},
};

// Null for a pair that is not in the table; SetPlotLayer then sets the flag and leaves the start
// page alone.
const Layer_s *LayerOf(int32_t Major, int32_t Show) {
  for (const Layer_s &l : Layers)
    if (l.Major == Major && l.Show == Show)
      return &l;
  return nullptr;
}

Boolean_t LayerIsOn(const Layer_s &L) {
  if (!CurFrame)
    return false;
  return L.Field ? CurFrame->FieldLayers.*(L.Field) : CurFrame->XYLayers.*(L.XY);
}

// The box is checked for first, so this can be called while the sidebar does not show that layer.
void SetLayerBox(const Layer_s &L) {
  if (DlgExists(S(L.Box)))
    DlgToggleSet(S(L.Box), LayerIsOn(L));
}

// Switching a layer on makes its page the sheet's start page; switching the
// start page's layer off moves it to the first layer still on.
void FollowStartPage(const Layer_s &L, Boolean_t On) {
  // Field and XY layers remember their start pages separately, so a change in one group leaves the
  // other's page untouched.
  const Boolean_t xy = L.Major == MacroOption_XYLAYERS;
  const int32_t remembered = xy ? PlotAttrXYPage : PlotAttrFieldPage;
  auto set = [xy](int32_t Page) { xy ? SetPlotAttrXYPage(Page) : SetPlotAttrFieldPage(Page); };
  if (On) {
    set(L.Page);
    return;
  }
  if (remembered != L.Page)
    return;
  // The layer's flag must already be off in the frame, or the search could find the same layer
  // again. With mesh (page 0) switched off and contour and shade on, contour's page 1 is chosen;
  // with nothing on, the page stays.
  for (const Layer_s &other : Layers)
    if (other.Major == L.Major && LayerIsOn(other)) {
      set(other.Page);
      return;
    }
}

// The -1 arguments fill the option levels this two-level command does not use. The result tells
// whether SetValue accepted the change.
Boolean_t SetMajorFlag(int32_t Major, int32_t Option, Boolean_t On) {
  return SetValueSucceeded(
      SetValue(0, 0.0, On ? 1 : 0, AssignOp_Equals, Major, Option, -1, -1, -1, -1, true));
}

// ---- Frame mode ---------------------------------------------------------------------

// The distinct data sets of the frames other than the current one.
std::vector<Frame_s *> FramesWithOtherDataSets() {
  std::vector<Frame_s *> frames;
  std::set<const void *> seen;
  for (int32_t i = 0; i <= FrameStackTop; i++) {
    Frame_s *f = FrameStack[i];
    // The order of the tests matters: a data set is recorded as seen only for a frame that is not
    // current and has one. A second frame on the same data set fails the insert and is left out.
    if (f == CurFrame || !f->DataSet || !seen.insert(f->DataSet).second)
      continue;
    frames.push_back(f);
  }
  return frames;
}

// Positions count from 1 at the bottom of the stack, the form handed to Action_AttachDataSet; 0
// means the frame is not on the stack.
int32_t StackPosition(const Frame_s *Frame) {
  for (int32_t i = 0; i <= FrameStackTop; i++)
    if (FrameStack[i] == Frame)
      return i + 1;
  return 0;
}

// Returns the raw code, not a yes or no, because SetFrameModeFromSidebar treats the kinds of
// failure differently.
SetValueReturnCode_e SetFrameModeValue(int32_t Mode) {
  return SetValue(0, 0.0, Mode, AssignOp_Equals, MacroOption_FRAMEMODE, -1, -1, -1, -1, -1, true);
}

// ---- Details ------------------------------------------------------------------------

void LaunchNumber(int32_t Number, const char *Name) {
  // Dialogs are found by number at run time, so one without a registered launcher ends in a
  // message naming it and nothing is launched.
  DialogLauncher_pf launcher = FindDialogLauncher(Number);
  if (!launcher) {
    ReportDialogNotAvailable(Name);
    return;
  }
  DlgLaunch(MakeControlId(MainWindowDialogNumber, 0, 0),
            MakeControlId(static_cast<uint32_t>(Number), 0, 0), launcher, DialogMode_Modeless);
}

void ShowPickDetails() {
  // In a sketch frame with nothing picked there is nothing to open, which matches the disabled
  // button in UpdateSidebarDetailsButton.
  if (NumPickObjects > 0)
    OpenPickedObjectDialog();
  else if (CurMode() != Frame_Sketch)
    LaunchPlotAttrSheet();
}

Boolean_t OnlyZonesOrMapsPicked() {
  // all_of is true for an empty list, so a caller that cares about an empty pick list has to test
  // NumPickObjects itself.
  return std::all_of(PickObjects, PickObjects + NumPickObjects, [](const PickListEntry_t &E) {
    return E.ObjectType == PickObject_Zone || E.ObjectType == PickObject_XYMapping;
  });
}

Boolean_t IsPickMode(int32_t Mode) {
  return Mode == Mouse_Select || Mode == Mouse_Adjust;
}

// The mouse mode of each tool button's event; 5706 starts none.
struct ToolEvent_s {
  int32_t Event, Mode;
};
constexpr ToolEvent_s ToolEvents[] = {
    {5694, 20}, {5670, 14}, {5656, 6},  {5650, 1},  {5696, 21}, {5672, 15}, {5682, 7},
    {5651, 2},  {5698, 22}, {5674, 16}, {5684, 9},  {5652, 3},  {5700, 23}, {5676, 17},
    {5688, 11}, {5654, 4},  {5701, 24}, {5678, 18}, {5686, 8},  {5658, 5},  {5702, 13},
    {5680, 19}, {5690, 10}, {5664, 25}, {5703, 27}, {5704, 28}, {5666, 26}};

void Redraw(Boolean_t All) {
  // Suspension of the interface is lifted before either kind of redraw starts.
  SetInterfaceSuspended(false);
  if (All)
    Action_RedrawAll(true);
  else
    Action_ReDraw(true);
}

// Current is the present setting as the caller reads it from GlobalStyle; its opposite goes
// through SetValue, the same route as the layer flags.
void ToggleSnap(int32_t Option, Boolean_t Current) {
  SetMajorFlag(MacroOption_GLOBALFRAME, Option, !Current);
}

} // namespace sidebarctl
} // namespace

using namespace sidebarctl;

namespace {
namespace sidebarctl {

// The layers whose box is all the sidebar asks about: the event and the box.
struct PlainLayerEvent_s {
  int32_t Event;
  int Box;
};
// Contour (5570), vector (5580) and error bars (5642) are absent because they may have to ask for
// a variable first; the callback handles them itself.
constexpr PlainLayerEvent_s PlainLayerEvents[] = {{5560, 3345}, {5590, 3348}, {5600, 3349},
                                                  {5610, 3350}, {5620, 3357}, {5640, 3358},
                                                  {5630, 3359}};

// The false passed on is a placeholder, since a box id makes SetPlotLayer read the box. Event
// 5590, for example, leads to box 3348 and so to the scatter layer. An unlisted event does
// nothing.
void SwitchPlainLayer(int32_t Event) {
  for (const PlainLayerEvent_s &e : PlainLayerEvents) {
    if (e.Event != Event)
      continue;
    for (const Layer_s &l : Layers)
      if (l.Box == e.Box)
        SetPlotLayer(S(e.Box), false, l.Major, l.Show);
    return;
  }
}

} // namespace sidebarctl
} // namespace

void SetPlotLayer(ControlId_t Box, Boolean_t Value, int32_t Major, int32_t Layer) {
  // A nonzero Box overrides Value with the state shown on screen; callers that already know the
  // value pass 0.
  if (Box)
    Value = DlgToggleGet(Box);
  // These are warnings and do not stop the change: the layer is switched on even if no map can
  // show it yet.
  if (Value && CurMode() == Frame_XY) {
    if (CurFrame->NumXYMaps == 0)
      ReportWarning("No XY-Mappings exist");
    else if (IsEmpty(CurFrame->ActiveXYMaps))
      ReportWarning("No XY-Mappings are active");
  }
  // The flag is stored before the start page is worked out, because FollowStartPage reads the
  // frame to see which layers are still on.
  SetMajorFlag(Major, Layer, Value);
  const Layer_s *layer = LayerOf(Major, Layer);
  // While the Plot Attributes sheet is open its start page is left as it is.
  if (layer && !DlgIsUp(MakeControlId(PlotAttrSheetDialog, 0, 0)))
    FollowStartPage(*layer, Value);
}

// If no contour variable can be settled, the layer is set off and the box is put back to match.
// The result is false just when switching on was asked for and did not happen.
Boolean_t SetContourLayer(Boolean_t On) {
  Boolean_t value = On;
  if (On)
    value = VerifyContourVariable(true, true);
  SetPlotLayer(0, value, MacroOption_FIELDLAYERS, MacroOption_SHOWCONTOUR);
  DlgToggleSet(S(3346), value);
  return value == On;
}

Boolean_t SetVectorLayer(Boolean_t On) {
  Boolean_t value = On;
  // The user is asked only if the vector variables are not already valid; declining leaves value
  // false, which switches the layer off.
  if (On && !VerifyVectorVariables())
    value = ChooseVectorVariables(true);
  SetPlotLayer(0, value, MacroOption_FIELDLAYERS, MacroOption_SHOWVECTOR);
  DlgToggleSet(S(3347), value);
  return value == On;
}

Boolean_t AnyXYMapHasErrorBarVar() {
  if (!CurFrame)
    return false;
  for (int32_t m = 0; m < CurFrame->NumXYMaps; m++) {
    const auto &map = CurFrame->XYMapAttributes[size_t(m)];
    // An entry may be null and is skipped. A variable index is 0-based, so 0 counts as assigned
    // and a negative one as none.
    if (map && map->ErrorBars.Var >= 0)
      return true;
  }
  return false;
}

Boolean_t SetErrorBarLayer(Boolean_t On) {
  const ControlId_t box = S(3360);
  // A missing frame is caught here when switching on, and the next condition tests On first, so
  // CurFrame is not touched there when switching off.
  if (On && (!CurFrame || CurFrame->NumXYMaps == 0)) {
    ReportError("At least one XY-Mapping must exist in order to turn on the error bar layer.");
    DlgToggleSet(box, false);
    return false;
  }
  // The question comes up only on a real change from off to on with no map able to draw error
  // bars. Cancelling it resets the box and leaves the layer unchanged.
  if (On && !CurFrame->XYLayers.ShowErrorBars && !AnyXYMapHasErrorBarVar()) {
    int32_t var = 0;
    if (!DialogEnterVariables("There are no XY-Mappings that currently have an error bar "
                              "variable assigned.  Choose a variable to assign:",
                              &var, nullptr, nullptr, nullptr, nullptr, nullptr)) {
      DlgToggleSet(box, false);
      return false;
    }
    // The dialog returns a 0-based variable while the command counts from 1, so a choice of 2 is
    // sent as 3. The variable is assigned before the layer and the maps' own error bars are
    // switched on.
    SetValue(0, 0.0, var + 1, AssignOp_Equals, MacroOption_XYMAP, 0, MacroOption_ERRORBARS,
             MacroOption_VAR, -1, -1, true);
    SetPlotLayer(0, true, MacroOption_XYLAYERS, MacroOption_SHOWERRORBARS);
    SetValue(0, 0.0, 1, AssignOp_Equals, MacroOption_XYMAP, 0, MacroOption_ERRORBARS,
             MacroOption_SHOW, -1, -1, true);
  } else {
    SetPlotLayer(0, On, MacroOption_XYLAYERS, MacroOption_SHOWERRORBARS);
  }
  DlgToggleSet(box, On);
  return true;
}

void SetSidebarLayerCheck(int32_t LayerKeyword) {
  for (const Layer_s &l : Layers)
    if (l.Keyword == LayerKeyword)
      SetLayerBox(l);
}

// Success and an unchanged mode need no more work, and an invalid command is reported. Any other
// code is answered by trying to borrow a data set from another frame.
void SetFrameModeFromSidebar(int32_t Mode) {
  const SetValueReturnCode_e result = SetFrameModeValue(Mode);
  if (result == SetValue_Ok || result == SetValue_DuplicateValue)
    return;
  if (result == SetValue_InvalidCommand) {
    // The engine may have no text for the failure, hence the fallback.
    const char *message = GetSetValueErrorMessage();
    ReportError(message ? message : "Invalid frame mode");
    return;
  }
  const std::vector<Frame_s *> others = FramesWithOtherDataSets();
  if (others.empty()) {
    ReportError("No datasets are available to attach to");
    return;
  }
  // A single candidate leaves no choice to make, so it is attached at once. The mode is tried
  // again only if attaching succeeded.
  if (others.size() == 1 && Action_AttachDataSet(StackPosition(others.front())))
    SetFrameModeValue(Mode);
}

// Chooses by the current mouse mode, so the same button leads to different dialogs as the tool
// changes.
void OpenSidebarDetails() {
  switch (CurrentMouseMode) {
  case 1:
  case 2:
    ShowPickDetails();
    break;
  case 3:
  case 4:
    LaunchNumber(TranslateDialog, "Translate/Magnify");
    break;
  case 5:
    DataMenuCallback(ProbeAtMenuCode);
    break;
  case 6:
    LaunchNumber(TextDialog, "Text");
    break;
  case 7:
  case 8:
  case 9:
  case 10:
  case 11:
    LaunchNumber(GeometryDialog, "Geometry");
    break;
  case 14:
  case 15:
  case 16:
  case 17:
  case 18:
  case 19:
    LaunchNumber(RotateDialog, "3D Rotate");
    break;
  case 20:
    LaunchNumber(ContourLabelsDialog, "Contour Labels");
    break;
  case 21:
  case 22:
    LaunchNumber(ContourLevelsDialog, "Contour Levels");
    break;
  case 23:
    LaunchNumber(StreamPlacementDialog, "Streamtrace Placement");
    break;
  case 24:
    // The page is set before the launch so that the sheet comes up on it.
    SetStreamSheetPage(2);
    LaunchNumber(StreamDetailsSheet, "Streamtrace Details");
    break;
  case 27:
    LaunchCreateRectZoneDialog(0, 0, 0, 0, false);
    break;
  case 28:
    LaunchCreateCircularZoneDialog(0, 0, 0, false);
    break;
  // Modes 13, 25 and 26 end up here; UpdateSidebarDetailsButton disables the button for them.
  default:
    break;
  }
}

void UpdateSidebarDetailsButton() {
  const ControlId_t button = S(DetailsButton);
  // Nothing is touched while the button does not exist, the interface is suspended or buffered
  // drawing is under way, so a later call has to bring the button up to date.
  if (!DlgExists(button) || InterfaceSuspended || GetWorkAreaServices().BufferedDrawingActive())
    return;
  const int32_t mode = CurrentMouseMode;
  const Boolean_t sketch = CurMode() == Frame_Sketch;
  const char *text = "Tool Details...";
  if (IsPickMode(mode))
    text = !sketch && (NumPickObjects == 0 || (mode == Mouse_Select && OnlyZonesOrMapsPicked()))
               ? "Plot Attributes..."
               : "Object Details...";
  DlgLabelSetString(button, text);
  const Boolean_t enabled = mode != 13 && mode != 25 && mode != 26 &&
                            !(sketch && NumPickObjects == 0 && IsPickMode(mode));
  DlgSetSensitivity(button, enabled);
}

void SidebarDialogBarCallback(int32_t Event) {
  // Tool events are looked up first and end the call, so a number listed in ToolEvents never
  // reaches the switch.
  for (const ToolEvent_s &t : ToolEvents)
    if (t.Event == Event) {
      SetMouseMode(t.Mode);
      return;
    }
  switch (Event) {
  case 5500:
    Redraw(true);
    break;
  case 5510:
    Redraw(false);
    break;
  case 5644:
    LaunchQuickEdit();
    break;
  case 5648:
    OpenSidebarDetails();
    break;
  case 5730:
    ToggleSnap(MacroOption_SNAPTOPAPER, GlobalStyle.GlobalFrame.SnapToPaper);
    break;
  case 5720:
    ToggleSnap(MacroOption_SNAPTOGRID, GlobalStyle.GlobalFrame.SnapToGrid);
    break;
  case 5520:
  case 5530:
  case 5540:
  case 5550:
    // The four events lie ten apart and map to consecutive enum values: 5540 gives Frame_ThreeD +
    // 2. The order of FrameMode_e must therefore match the order of the events.
    SetFrameModeFromSidebar(Frame_ThreeD + (Event - 5520) / 10);
    break;
  case 5570:
    // The box has its new state by the time the event arrives, so it is read here and may be set
    // back if no variable is settled.
    SetContourLayer(DlgToggleGet(S(3346)));
    break;
  case 5580:
    SetVectorLayer(DlgToggleGet(S(3347)));
    break;
  case 5642:
    SetErrorBarLayer(DlgToggleGet(S(3360)));
    break;
  default:
    SwitchPlainLayer(Event);
    break;
  }
}

void InstallSidebarController() {
  SetSidebarController(SidebarDialogBarCallback);
  // The installed hooks are swapped out for empty ones, one member is filled in, and the set is
  // put back, which preserves hooks that others have installed.
  PickEditHooks_s edits = InstallPickEditHooks({});
  edits.UpdateSidebarDetailsButton = UpdateSidebarDetailsButton;
  InstallPickEditHooks(std::move(edits));
  // This set is built from scratch, so members not assigned here stay at their defaults.
  PickLayerHooks_s layers;
  // The pick code can only ask for a layer to be switched on, so the three setters are bound to
  // true and pass back whether that worked.
  layers.SetContourLayer = [] { return SetContourLayer(true); };
  layers.SetVectorLayer = [] { return SetVectorLayer(true); };
  layers.SetErrorBarLayer = [] { return SetErrorBarLayer(true); };
  layers.UpdateSidebarLayerBoxes = [] {
    for (const Layer_s &l : Layers)
      SetLayerBox(l);
  };
  InstallPickLayerHooks(std::move(layers));
  FrameDialogServices_s frame = GetFrameDialogServices();
  // The service expects no result, so the lambda drops the one SetVectorLayer returns. The other
  // services are carried over from the set fetched above.
  frame.SetVectorLayer = [](Boolean_t On) { SetVectorLayer(On); };
  InstallFrameDialogServices(std::move(frame));
}
