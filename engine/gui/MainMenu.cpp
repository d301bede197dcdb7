// The main menu's routing, callbacks, menu state and quit path (see
// MainMenu.h). What a command does by default comes from the command table
// (MainMenuCommands.h); the callbacks add the commands that do more.
#include "engine/gui/MainMenu.h"
#include "engine/base/ServiceCensus.h"

#include "engine/action/Actions.h"
#include "engine/action/MacroRecord.h"
#include "engine/action/OutputActions.h"
#include "engine/action/ThreeDActions.h"
#include "engine/action/WorkAreaActions.h"
#include "engine/base/ErrorReport.h"
#include "engine/data/DataLoad.h"
#include "engine/data/DataLoadFrame.h"
#include "engine/data/DataSet.h"
#include "engine/frame/DataSetAttach.h"
#include "engine/framecore/FrameCore.h"
#include "engine/frame/FrameStack.h"
#include "engine/frame/PaperView.h"
#include "engine/frame/Redraw.h"
#include "engine/gui/DialogRegistry.h"
#include "engine/gui/FileDialogs.h"
#include "engine/gui/GuiErrorReport.h"
#include "engine/gui/HelpTopics.h"
#include "engine/gui/MainMenuCommands.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/gui/PrintJob.h"
#include "engine/gui/StateChange.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/style/SetValue.h"
#include "engine/settings/StyleCore.h"

#include <iterator>
#include <map>
#include <utility>

namespace {

// Carries out main-menu commands and keeps the menu items enabled or greyed. RunMainMenuCommand
// finds the command's table row and hands its code to the callback of its family; a callback
// treats the codes that need a question, a check or a direct action, and passes the rest to
// RunTableCommand. UpdateMainMenuPopup sends update codes to the same callbacks, which then set
// item states from the current frame, its data set and the services. MenuServices holds those
// services and Operations the registered actions; both can be replaced at run time and are put
// back by ResetMainMenu.
MainMenuServices_s MenuServices;
std::map<int32_t, std::function<void()>> Operations;

// The services, with the stand-ins in place until the first install.
const MainMenuServices_s &Svc() {
  if (!MenuServices.QueryToMopupAddOns)
    InstallMainMenuServices(MainMenuServices_s());
  return MenuServices;
}

// Codes are looked up within a family, so the same code in another family does not match. The
// result points into the table, or is null when there is no such row.
const MenuCommand_s *CommandByCode(MenuFamily_e Family, int32_t Code) {
  for (const MenuCommand_s &c : MenuCommands)
    if (c.Family == Family && c.Code == Code)
      return &c;
  return nullptr;
}

// The command's name for messages: its text without the mnemonic, the
// accelerator and the trailing dots.
std::string CommandName(const MenuCommand_s &C) {
  // For example, "&Open File...\tCtrl+O" stops at the tab, loses the ampersand and then the three
  // dots, and gives "Open File".
  std::string name;
  for (const char *p = C.Text; *p && *p != '\t'; p++)
    if (*p != '&')
      name += *p;
  while (!name.empty() && name.back() == '.')
    name.pop_back();
  return name;
}

void RunOperation(const MenuCommand_s &C) {
  // Operations are keyed by the code alone, without the family, so two families must not register
  // different actions under one code. An entry holding an empty function counts as not registered,
  // and the user is told that the command is not available.
  auto found = Operations.find(C.Code);
  if (found != Operations.end() && found->second) {
    found->second();
    return;
  }
  ReportDialogNotAvailable(CommandName(C).c_str());
}

void LaunchCommandDialog(const MenuCommand_s &C) {
  // The launcher is looked up at the moment of the command, so a dialog registered later works
  // without a change here. Without a launcher the command is reported by name and DlgLaunch is not
  // reached.
  DialogLauncher_pf launcher = FindDialogLauncher(C.Dialog);
  if (!launcher) {
    ReportDialogNotAvailable(CommandName(C).c_str());
    return;
  }
  DlgLaunch(MakeControlId(MainWindowDialogNumber, 0, 0),
            MakeControlId(static_cast<uint32_t>(C.Dialog), 0, 0), launcher,
            static_cast<DialogMode_e>(C.Mode));
}

// What the table says a command does: the mouse mode, then the dialog; a
// command with neither runs its registered operation.
void RunTableCommand(const MenuCommand_s &C) {
  if (C.MouseMode)
    SetMouseMode(C.MouseMode);
  if (C.Dialog)
    LaunchCommandDialog(C);
  else if (!C.MouseMode)
    RunOperation(C);
}

// FALSE when the family has no command with the code.
Boolean_t RunCommandCode(MenuFamily_e Family, int32_t Code) {
  // True means that a row was found, not that its dialog opened or its operation succeeded. Some
  // callbacks use the false result to warn about an unknown code; RunCode drops it, so there an
  // unknown code does nothing.
  const MenuCommand_s *c = CommandByCode(Family, Code);
  if (!c)
    return false;
  RunTableCommand(*c);
  return true;
}

void RunCode(MenuFamily_e Family, int32_t Code) {
  RunCommandCode(Family, Code);
}

// ---- Menu state -----------------------------------------------------------------

void SetItem(uint32_t Id, Boolean_t Enable) {
  DlgSetSensitivity(MenuCommandId(Id), Enable);
}

void SetPopup(uint32_t FirstId, Boolean_t Enable) {
  // A popup is addressed by the id of a command in it. SetPopup(3266, ...) thus greys the whole
  // submenu, while SetItem(3266, ...) greys the single command inside it.
  DlgSetSensitivity(MenuPopupId(FirstId), Enable);
}

void SetItems(std::initializer_list<uint32_t> Ids, Boolean_t Enable) {
  for (uint32_t id : Ids)
    SetItem(id, Enable);
}

Boolean_t HasData() {
  // Testing the frame first lets callers write HasData() && CurFrame->... without a null test of
  // their own; keep HasData() to the left in such conditions.
  return CurFrame && CurFrame->DataSet;
}

FrameMode_e Mode() {
  // Having no current frame reads as the empty mode, so the mode tests below need no null check.
  return CurFrame ? CurFrame->FrameMode : Frame_Empty;
}

Boolean_t IsFieldFrameWithData() {
  return HasData() && (Mode() == Frame_ThreeD || Mode() == Frame_TwoD);
}

Boolean_t IsSketchWithoutData() {
  return Mode() == Frame_Sketch && !HasData();
}

const ZoneSpec_t *ZoneOf(int32_t Zone) {
  // The caller must have made sure that there is a frame with a data set. Zone counts from 0; a
  // number outside the zone count or the stored array, or a disabled zone, gives null.
  const DataSet_s *d = CurFrame->DataSet;
  if (Zone < 0 || Zone >= d->NumZones || static_cast<size_t>(Zone) >= d->Zones.size() ||
      !IsZoneEnabled(d, Zone))
    return nullptr;
  return &d->Zones[static_cast<size_t>(Zone)];
}

template <typename Predicate>
Boolean_t AnyZone(const Set_s *Zones, Predicate Test) {
  // A null set means that every enabled zone is tried, not that none is. The search ends at the
  // first zone that passes.
  if (!HasData())
    return false;
  if (!Zones) {
    for (int32_t z = 0; z < CurFrame->DataSet->NumZones; z++)
      if (const ZoneSpec_t *spec = ZoneOf(z); spec && Test(*spec))
        return true;
    return false;
  }
  // BAD_SET_VALUE serves both to ask for the first member and to signal that there are no more.
  for (int32_t z = GetNextMember(Zones, BAD_SET_VALUE); z != BAD_SET_VALUE;
       z = GetNextMember(Zones, z))
    if (const ZoneSpec_t *spec = ZoneOf(z); spec && Test(*spec))
      return true;
  return false;
}

Boolean_t HasActivePlanarZone() {
  return IsFieldFrameWithData() && AnyZone(CurFrame->ActiveFieldZones, [](const ZoneSpec_t &Z) {
           return Z.Type != ZoneType_Ordered || (Z.IMax > 1 && Z.JMax > 1);
         });
}

Boolean_t HasActiveXYMap() {
  return CurFrame && CurFrame->ActiveXYMaps && !IsEmpty(CurFrame->ActiveXYMaps);
}

Boolean_t FrameHoldsTextOrGeometry() {
  if (!CurFrame)
    return false;
  const FrameAnnotations_s &a = GetFrameAnnotations(CurFrame);
  return !a.Texts.empty() || !a.Geoms.empty();
}

Boolean_t CanExtractStreamtraces() {
  return HasData() && Svc().VectorVariablesValid() && Svc().NumStreamtraces() > 0;
}

void UpdateFileMenu() {
  SetItem(3158, HasData() || FrameHoldsTextOrGeometry());
  SetItem(3163, NumDataSetReaders > 1);
}

void UpdateEditMenu() {
  SetItem(3183, HasData());
  // The check mark shows the setting that code 5063 toggles; it is refreshed here, when the menu
  // is updated.
  DlgMenuItemSetCheck(MenuCommandId(3183), GlobalStyle.Interface.AllowDataPointSelect);
  SetItem(3178, Svc().CanSelectAll());
  SetItems({3185, 3186}, Svc().CanCopyPickedObjects());
  SetItem(3187, Svc().CanPastePickedObjects());
  SetItem(3188, Svc().CanClearPicked());
  SetItems({3180, 3181}, Svc().CanPushOrPopPicked());
}

void UpdateViewMenu() {
  SetItem(3195, HasData());
  SetItem(3199, Mode() == Frame_ThreeD);
  SetItem(3202, Svc().ViewPasteMatchesFrame());
}

void UpdateAxisMenu() {
  SetItem(3205, IsFieldFrameWithData());
  SetItems({3207, 3208, 3209}, HasData() && Mode() == Frame_ThreeD);
}

void UpdateFieldMenu() {
  const Boolean_t field = IsFieldFrameWithData();
  // Items 3211 to 3236 depend on field data alone. Items 3238 and 3239 lie outside the range
  // because they also depend on whether the frame is 2D or 3D.
  for (const MenuCommand_s &c : MenuCommands)
    if (c.Family == Menu_Field && c.Id >= 3211 && c.Id <= 3236)
      SetItem(c.Id, field);
  SetItem(3238, HasData() && Mode() == Frame_TwoD);
  SetItem(3239, HasData() && Mode() == Frame_ThreeD);
}

void UpdateXYMenu() {
  const Boolean_t xy = HasData() && Mode() == Frame_XY;
  for (const MenuCommand_s &c : MenuCommands)
    if (c.Family == Menu_XY)
      SetItem(c.Id, xy);
}

void UpdateStyleMenu() {
  SetItems({3258, 3259}, HasData());
  SetItem(3260, FrameHasVolumeZone(false));
}

void UpdateDataMenu() {
  const Boolean_t data = HasData();
  // These calls grey whole submenus from the parent menu; the commands inside are set by the
  // submenus' own update codes, such as 5229 for the one starting at 3266.
  SetPopup(3266, data);
  SetPopup(3280, data);
  SetItem(3292, data && CurFrame->DataSet->NumZones > 1);
  SetItems({3296, 3297}, data);
  // An XY frame needs an active map as well as data; in the other modes data is enough.
  SetItem(3298, data && (Mode() != Frame_XY || HasActiveXYMap()));
  SetItem(3293, data && Mode() == Frame_TwoD);
  SetPopup(3289, Svc().CanInterpolate());
  SetItem(3295, data && Mode() == Frame_XY && HasActiveXYMap());
}

void UpdateAlterMenu() {
  SetItem(3266, HasData());
  SetItem(3267, Svc().CanSmooth());
  SetItem(3268, IsFieldFrameWithData());
  SetItem(3269, HasData() && Mode() == Frame_TwoD);
  SetItem(3270, Svc().HasOrderedZone());
}

void UpdateCreateZoneMenu() {
  const FrameMode_e mode = Mode();
  // The rules differ by command: a sketch frame with data disables all of these items, while a
  // sketch frame without data still allows 3272 to 3274 and 3278, but not 3275 to 3277.
  SetItem(3272, !(mode == Frame_Sketch && HasData()));
  SetItems({3273, 3274}, mode == Frame_TwoD || mode == Frame_ThreeD || IsSketchWithoutData());
  SetItem(3278, mode == Frame_XY || IsSketchWithoutData());
  SetItems({3275, 3276}, mode != Frame_Sketch);
  SetItem(3277, IsFieldFrameWithData());
}

void UpdateExtractMenu() {
  SetItem(3280, Svc().HasFEZone());
  SetItems({3281, 3283}, Svc().HasActiveVolumeZone());
  SetItem(3282, CanExtractStreamtraces());
  SetItems({3285, 3286}, HasActivePlanarZone());
  SetItem(3287, IsFieldFrameWithData() && Svc().IsSinglePolylinePicked());
}

void UpdateInterpolateMenu() {
  SetItem(3289, Svc().HasSurfaceZone() && Svc().CanInterpolate());
  SetItems({3290, 3291}, Svc().CanInterpolate());
}

void UpdateAnimateMenu() {
  const Boolean_t field = IsFieldFrameWithData();
  SetItem(3327, field);
  SetItem(3328, HasData() && Mode() == Frame_XY && CurFrame->NumXYMaps > 0);
  SetItem(3330, FrameHasVolumeZone(true) && CurFrame->ActiveFieldZones);
  SetItem(3332, field && Svc().VectorVariablesValid() && Svc().NumStreamtraces() > 0);
  SetItem(3329, field && CurFrame->FieldLayers.ShowContour);
  // Without a frame the default blanking settings are used. The conditional makes a copy, whose
  // life the reference extends, so the temporary default does not leave it dangling.
  const auto &ijk = CurFrame ? CurFrame->Blanking.IJK : Blanking_s().IJK;
  SetItem(3331, HasData() && Mode() == Frame_ThreeD && ijk.Include && CurFrame->ActiveFieldZones &&
                    InSet(CurFrame->ActiveFieldZones, ijk.Zone));
}

// ---- Commands that do more than the table says ------------------------------------

Boolean_t ToggleInterfaceValue(int32_t Option, Boolean_t Current) {
  // The change goes through SetValue instead of writing the field, sending 0 when the setting is
  // on and 1 when it is off. The result is true when SetValue reports SetValue_Ok.
  return SetValue(0, 0.0, Current ? 0 : 1, AssignOp_Equals, MacroOption_INTERFACE, Option, -1, -1,
                  -1, -1, true) == SetValue_Ok;
}

void NewLayout() {
  // One question is asked, not two: a layout with content goes to the layout service, and
  // otherwise the user is asked in general terms about clearing the frames.
  const Boolean_t ok =
      Svc().LayoutHasContent() ? Svc().ConfirmLayoutClear()
                               : AskAreYouSureDroppingData("clear all frames?");
  // CommandById gives null for an unknown id and is not tested here, so row 3152 must stay in the
  // table; the same holds for 3154 and 3161 below.
  if (ok)
    RunOperation(*CommandById(3152));
}

void SaveLayout() {
  // With no file name yet there is nothing to save to, so the request is sent round again as code
  // 5004, which runs from the table.
  if (Svc().LayoutFileName().empty()) {
    FileMenuCallback(5004);
    return;
  }
  RunOperation(*CommandById(3154));
}

void RefuseWhileRecording(const char *Message, int32_t Code) {
  if (MacroRecordingActive) {
    ReportError(Message);
    return;
  }
  RunCode(Menu_File, Code);
}

// A missing contour variable is replaced by a likely one, which the user
// confirms in "Select the Contour Variable".
Boolean_t ContourCheck() {
  return VerifyContourVariable(true, true);
}

Boolean_t VectorCheck() {
  return EnsureVectorVariables();
}

SetValueReturnCode_e SetVariable(int32_t Major, int32_t Minor, int32_t Var) {
  // Variables are numbered from 0 in the frame but from 1 in SetValue, so variable 0 is sent as 1
  // and variable 4 as 5.
  return SetValue(0, 0.0, Var + 1, AssignOp_Equals, Major, Minor, -1, -1, -1, -1, true);
}

Boolean_t ActiveVolumeZoneShowsFieldLayer() {
  const FieldLayers_s &l = CurFrame->FieldLayers;
  return Svc().HasActiveVolumeZone() && (l.ShowMesh || l.ShowContour || l.ShowVector ||
                                         l.ShowScatter || l.ShowShade || l.ShowBoundary);
}

void ViewAction(int32_t Op) {
  Action_View(Op, 'X', 1, 0.0, 0.0, 0.0, 0.0);
}

void FrameControl(int32_t Op) {
  Action_FrameControl(Op, 0, nullptr, 0.0, 0.0);
}

} // namespace

// ---- Asking for variables ---------------------------------------------------------

Boolean_t AssignAxisVariables() {
  if (!CurFrame)
    return false;
  const Boolean_t threeD = CurFrame->FrameMode == Frame_ThreeD;
  // The dialog works on local copies, so cancelling leaves the frame's axis variables as they
  // were. Z is read in both modes but offered and stored in 3D alone.
  int32_t x = threeD ? CurFrame->ThreeDAxis.XVar : CurFrame->TwoDAxis.XVar;
  int32_t y = threeD ? CurFrame->ThreeDAxis.YVar : CurFrame->TwoDAxis.YVar;
  int32_t z = CurFrame->ThreeDAxis.ZVar;
  if (!DialogEnterVariables("Choose the variables to assign to the axes", &x, "X:", &y,
                            "Y:", threeD ? &z : nullptr, threeD ? "Z:" : nullptr))
    return false;
  const int32_t major = threeD ? MacroOption_THREEDAXIS : MacroOption_TWODAXIS;
  SetVariable(major, MacroOption_XVAR, x);
  SetVariable(major, MacroOption_YVAR, y);
  if (threeD)
    SetVariable(major, MacroOption_ZVAR, z);
  // The picture is redrawn and the change broadcast once, after the whole set of variables has
  // been assigned, so listeners do not see a half-changed set.
  Action_ReDraw(false);
  BroadcastStateChange(StateChange_AxisVarsAssigned, 0);
  return true;
}

Boolean_t ChooseVectorVariables(Boolean_t NotDefined) {
  if (!CurFrame)
    return false;
  const Boolean_t threeD = CurFrame->FrameMode == Frame_ThreeD;
  const GlobalVector_s &vector = threeD ? CurFrame->GlobalThreeDVector : CurFrame->GlobalTwoDVector;
  int32_t u = vector.UVar, v = vector.VVar, w = vector.WVar;
  if (!DialogEnterVariables(NotDefined ? "The vector variables are not defined.\nChoose the "
                                         "vector variables:"
                                       : "Choose the vector variables:",
                            &u, "U:", &v, "V:", threeD ? &w : nullptr, threeD ? "W:" : nullptr))
    return false;
  const int32_t major = threeD ? MacroOption_GLOBALTHREEDVECTOR : MacroOption_GLOBALTWODVECTOR;
  // The major option follows the frame mode, because 2D and 3D frames keep their vector variables
  // in separate records.
  Boolean_t changed = SetVariable(major, MacroOption_UVAR, u) == SetValue_Ok;
  // SetVariable stands to the left of || on purpose: with changed first, a successful U would
  // short-circuit the expression and V and W would not be stored.
  changed = (SetVariable(major, MacroOption_VVAR, v) == SetValue_Ok) || changed;
  if (threeD)
    changed = (SetVariable(major, MacroOption_WVAR, w) == SetValue_Ok) || changed;
  // The vector length is reset when at least one variable was stored. The function returns true
  // for an accepted dialog even if none was.
  if (changed)
    Action_ResetVectorLength();
  return true;
}

Boolean_t EnsureVectorVariables() {
  // The dialog opens just when the present variables fail the check. False means that the user
  // cancelled or there is no frame, and the command that asked is then not run.
  return VerifyVectorVariables() || ChooseVectorVariables(true);
}

// ---- The callbacks ----------------------------------------------------------------

void FileMenuCallback(int32_t Code) {
  switch (Code) {
  case 5000:
    UpdateFileMenu();
    return;
  // These are the update codes of two submenus that have no item states to refresh; without the
  // cases they would fall to the default and raise the warning.
  case 5039:
  case 5049:
    return;
  case 5001:
    NewLayout();
    return;
  case 5003:
    SaveLayout();
    return;
  case 5008:
    if (GlobalStyle.Interface.UseZynarisPrintDrivers) {
      // The table row is copied so that its dialog and mode can be changed for this launch without
      // altering the table.
      MenuCommand_s setup = *CommandById(3161);
      setup.Dialog = 128;
      setup.Mode = M2;
      LaunchCommandDialog(setup);
    } else {
      RunOperation(*CommandById(3161));
    }
    return;
  case 5014:
    RunQuitPath();
    return;
  case 5043:
    RefuseWhileRecording("Not allowed to save configuration file while recording", Code);
    return;
  case 5052:
    RefuseWhileRecording("Need to terminate current recording session before starting a new one.",
                         Code);
    return;
  default:
    if (!RunCommandCode(Menu_File, Code))
      ReportWarning("Internal File Menu Option\n");
  }
}

void EditMenuCallback(int32_t Code) {
  switch (Code) {
  case 5059:
    UpdateEditMenu();
    return;
  case 5063:
    ToggleInterfaceValue(MacroOption_ALLOWDATAPOINTSELECT,
                         GlobalStyle.Interface.AllowDataPointSelect);
    return;
  case 5068: // Copy Layout to Clipboard: the frames as a metafile picture
    CopyPictureToClipboard();
    return;
  default:
    RunCode(Menu_Edit, Code);
  }
}

void ViewMenuCallback(int32_t Code) {
  switch (Code) {
  case 5079:
    UpdateViewMenu();
    return;
  case 5080:
    SetInterfaceSuspended(false);
    Action_ReDraw(true);
    return;
  case 5082:
    ViewAction(ViewOp_Fit);
    return;
  case 5083:
    ViewAction(ViewOp_DataFit);
    return;
  case 5084:
    ViewAction(ViewOp_Center);
    return;
  case 5086:
    ViewAction(ViewOp_Last);
    return;
  case 5088:
    ViewAction(ViewOp_Copy);
    return;
  case 5089:
    ViewAction(ViewOp_Paste);
    return;
  default:
    RunCode(Menu_View, Code);
  }
}

void AxisMenuCallback(int32_t Code) {
  if (Code == 5099) {
    UpdateAxisMenu();
    return;
  }
  if (Code == 5103) {
    // The && keeps the reset from running when the user says no, and the broadcast goes out just
    // when the reset succeeded.
    if (AskAreYouSure("Reset the 3D-Axes?") && Action_Reset3DAxes())
      BroadcastStateChange(StateChange_Style, MacroOption_THREEDAXIS);
    return;
  }
  if (Code == 5101) {
    AssignAxisVariables();
    return;
  }
  if (!RunCommandCode(Menu_Axis, Code))
    ReportWarning("Internal Axis Menu Option");
}

void FieldMenuCallback(int32_t Code) {
  switch (Code) {
  case 5129:
    UpdateFieldMenu();
    return;
  case 5132:
  case 5134:
  case 5135:
  case 5136:
    // If the user does not settle on a contour variable, the command ends here and its dialog does
    // not open.
    if (ContourCheck())
      RunCode(Menu_Field, Code);
    return;
  case 5133:
    // A missing variable is picked without asking; the panel shows it.
    VerifyContourVariable(true);
    RunCode(Menu_Field, Code);
    return;
  case 5140:
    ChooseVectorVariables(false);
    return;
  case 5139:
  case 5141:
  case 5142:
  case 5143:
  case 5144:
    // These commands need vector variables; if they are undefined the user is asked first, and
    // cancelling ends the command. Code 5140 above asks even when they are already valid.
    if (VectorCheck())
      RunCode(Menu_Field, Code);
    return;
  default:
    RunCode(Menu_Field, Code);
  }
}

void XYMenuCallback(int32_t Code) {
  if (Code == 5169)
    UpdateXYMenu();
  else
    RunCode(Menu_XY, Code);
}

void StyleMenuCallback(int32_t Code) {
  if (Code == 5189)
    UpdateStyleMenu();
  else
    RunCode(Menu_Style, Code);
}

void DataMenuCallback(int32_t Code) {
  switch (Code) {
  case 5209:
    UpdateDataMenu();
    return;
  case 5229:
    UpdateAlterMenu();
    return;
  case 5249:
    UpdateCreateZoneMenu();
    return;
  case 5269:
    UpdateExtractMenu();
    return;
  case 5289:
    UpdateInterpolateMenu();
    return;
  case 5273:
    // The zone condition is tested before the contour variable, so the user is not asked to choose
    // a variable for a command that cannot run.
    if (!ActiveVolumeZoneShowsFieldLayer()) {
      ReportError("At least one volume zone must be active and have at least one field layer "
                  "showing");
      return;
    }
    if (ContourCheck())
      RunCode(Menu_Data, Code);
    return;
  default:
    if (!RunCommandCode(Menu_Data, Code))
      ReportWarning("Internal Data Menu Option");
  }
}

void FrameMenuCallback(int32_t Code) {
  switch (Code) {
  case 5309:
    // This runs when the menu is updated, so the mark reflects changes of the setting made
    // elsewhere too.
    DlgMenuItemSetCheck(MenuCommandId(3306), GlobalStyle.Interface.ShowFrameBordersWhenOff);
    return;
  case 5312:
    FrameControl(FrameControl_PushTop);
    return;
  case 5314:
    if (AskAreYouSure("resize all\nframes so that they fit in the paper?"))
      FrameControl(FrameControl_FitAllToPaper);
    return;
  case 5315:
    ToggleInterfaceValue(MacroOption_SHOWFRAMEBORDERSWHENOFF,
                         GlobalStyle.Interface.ShowFrameBordersWhenOff);
    return;
  case 5316:
    if (AskAreYouSure("delete the top (current) frame?"))
      FrameControl(FrameControl_DeleteTop);
    return;
  default:
    RunCode(Menu_Frame, Code);
  }
}

void WorkspaceMenuCallback(int32_t Code) {
  switch (Code) {
  case 5329:
    SetItem(3315, Svc().IsFramePicked());
    return;
  case 5333:
    SetInterfaceSuspended(false);
    Action_RedrawAll(true);
    return;
  case 5334:
  case 5335:
  case 5336:
  case 5337:
  case 5338:
    // FITSELECTEDFRAMES, FITALLFRAMES, FITPAPER, MAXIMIZE, LASTVIEW.
    Action_WorkspaceView(WorkView_FitSelectedFrames + (Code - 5334), 0.0, 0.0, 0.0, 0.0);
    return;
  default:
    RunCode(Menu_Workspace, Code);
  }
}

void ToolsMenuCallback(int32_t Code) {
  switch (Code) {
  case 5349:
    return;
  case 5379:
    UpdateAnimateMenu();
    return;
  default:
    RunCode(Menu_Tools, Code);
  }
}

// ---- Routing ----------------------------------------------------------------------

namespace {

using MenuCallback_pf = void (*)(int32_t Code);

// The array is indexed by family, so its order must match MenuFamily_e.
constexpr MenuCallback_pf Callbacks[] = {
    FileMenuCallback,  EditMenuCallback,      ViewMenuCallback,  AxisMenuCallback,
    FieldMenuCallback, XYMenuCallback,        StyleMenuCallback, DataMenuCallback,
    FrameMenuCallback, WorkspaceMenuCallback, ToolsMenuCallback};
// The assertion catches a missing or extra entry but not two entries that have changed places.
static_assert(std::size(Callbacks) == Menu_Help, "one callback per family before Help");

// The first command of each popup and the update code it gets.
struct PopupUpdate_s {
  uint16_t FirstId;
  MenuFamily_e Family;
  int16_t Code;
};
// FirstId must be the first plain command of the popup as it is built; if commands are rearranged,
// this id has to follow, or the popup's items are no longer updated.
constexpr PopupUpdate_s PopupUpdates[] = {
    {3152, Menu_File, 5000},      {3166, Menu_File, 5049},  {3171, Menu_File, 5039},
    {3178, Menu_Edit, 5059},      {3192, Menu_View, 5079},  {3204, Menu_Axis, 5099},
    {3211, Menu_Field, 5129},     {3241, Menu_XY, 5169},    {3251, Menu_Style, 5189},
    {3266, Menu_Data, 5229},      {3272, Menu_Data, 5249},  {3280, Menu_Data, 5269},
    {3289, Menu_Data, 5289},      {3292, Menu_Data, 5209},  {3300, Menu_Frame, 5309},
    {3310, Menu_Workspace, 5329}, {3325, Menu_Tools, 5349}, {3327, Menu_Tools, 5379},
};

} // namespace

Boolean_t RunMainMenuCommand(uint32_t Command) {
  const MenuCommand_s *c = CommandById(Command);
  if (!c)
    return false;
  // Help has no entry in Callbacks, so indexing the array with it would read past the end.
  if (c->Family == Menu_Help)
    ShowContextHelp(c->Code);
  else
    Callbacks[c->Family](c->Code);
  return true;
}

void UpdateMainMenuPopup(win::HMENU Popup) {
  uint32_t first = 0;
  // GetMenuItemID gives -1 for an entry that opens a submenu and 0 for a separator; both are
  // passed over. A menu that starts with submenus, such as the data menu, is therefore recognised
  // by its first plain command, 3292. A popup without a match is left alone.
  for (int pos = 0; pos < win::GetMenuItemCount(Popup) && !first; pos++)
    if (const win::UINT id = win::GetMenuItemID(Popup, pos); id != static_cast<win::UINT>(-1))
      first = id;
  for (const PopupUpdate_s &u : PopupUpdates)
    if (u.FirstId == first)
      Callbacks[u.Family](u.Code);
}

Boolean_t RunQuitPath() {
  // The add-ons are asked before the user, and either can stop the quit. Nothing is closed until
  // both have agreed, so a refusal leaves the session as it was.
  if (!Svc().QueryToMopupAddOns())
    return false;
  if (!AskAreYouSureDroppingData("quit?"))
    return false;
  Svc().DropPercentDone();
  Svc().ActionQuit();
  return true;
}

namespace {

std::string RememberedLayout;

void OpenRecentLayout() {
  // The remembered file is opened after the user has agreed to clear the present layout.
  if (Svc().ConfirmLayoutClear())
    Svc().OpenLayout(RememberedLayout.c_str());
}

} // namespace

void AddRememberedLayoutItem(const std::string &LayoutFile) {
  if (LayoutFile.empty())
    return;
  RememberedLayout = LayoutFile;
  constexpr size_t Shown = 20;
  // A long path keeps its end, where the file name is: 30 characters become "..." and the last 20,
  // 23 in total. The full path stays in RememberedLayout for opening.
  const std::string text =
      LayoutFile.size() > Shown ? "..." + LayoutFile.substr(LayoutFile.size() - Shown) : LayoutFile;
  ControlId_t id;
  // The option is added just when the separator could be, so it does not appear without one.
  if (AddMenuSeparator(MenuCommandId(3152)))
    AddMenuOption(MenuCommandId(3152), text.c_str(), '\0', OpenRecentLayout, &id);
}

void UpdateMenusForStateChange(StateChange_e Code, ArbParam_t) {
  switch (Code) {
  case StateChange_ZonesCreated:
  case StateChange_FrameRemoved:
  case StateChange_TopFrameChanged:
  case StateChange_Style:
  case StateChange_DataSetReplaced:
  case StateChange_LayoutCleared:
  case StateChange_CompleteReset:
    // The field and XY popups are set on state changes because their availability follows the
    // frame mode and data; the items inside are set when the popup itself is updated.
    SetPopup(3211, IsFieldFrameWithData());
    SetPopup(3241, HasData() && Mode() == Frame_XY);
    return;
  default:
    return;
  }
}

namespace {

constexpr uint32_t PercentDoneDialogNumber = 48;

// The quit action: the add-ons and listeners hear of it, a recording ends
// with $!Quit, then the quit message is posted.
void QuitAction() {
  Action_Quit();
}

MainMenuServices_s MenuWithStandIns(MainMenuServices_s New) {
  // A member that already holds a function is kept, so a layer may install a partly filled table
  // and still get a complete one.
  auto fill = [](auto &Member, auto StandIn) {
    if (!Member)
      Member = StandIn;
  };
  auto no = [] { return Boolean_t(false); };
  fill(New.QueryToMopupAddOns, [] { return Boolean_t(true); });
  fill(New.DropPercentDone, [] { DlgDrop(MakeControlId(PercentDoneDialogNumber, 0, 0)); });
  fill(New.ActionQuit, QuitAction);
  fill(New.LayoutFileName, [] { return std::string(); });
  fill(New.LayoutHasContent, no);
  fill(New.CanSelectAll, no);
  fill(New.CanCopyPickedObjects, no);
  fill(New.CanPastePickedObjects, no);
  fill(New.CanClearPicked, no);
  fill(New.CanPushOrPopPicked, no);
  fill(New.IsFramePicked, no);
  fill(New.IsSinglePolylinePicked, no);
  fill(New.ViewPasteMatchesFrame, no);
  fill(New.CanInterpolate, no);
  fill(New.CanSmooth, no);
  fill(New.HasSurfaceZone, no);
  fill(New.HasOrderedZone, no);
  fill(New.HasFEZone, no);
  fill(New.HasActiveVolumeZone, no);
  fill(New.VectorVariablesValid, [] { return VerifyVectorVariables(); });
  fill(New.NumStreamtraces, [] { return int32_t(0); });
  fill(New.ConfirmLayoutClear, [] { return Boolean_t(true); });
  fill(New.OpenLayout, [](const char *) { ReportDialogNotAvailable("Open Layout"); });
  return New;
}

} // namespace

MainMenuServices_s InstallMainMenuServices(MainMenuServices_s New) {
  New = MenuWithStandIns(std::move(New));
  std::swap(New, MenuServices);
  return New;
}

void RegisterMainMenuOperation(int32_t Code, std::function<void()> Operation) {
  // A second registration under the same code replaces the first, and an empty function makes the
  // command unavailable again.
  Operations[Code] = std::move(Operation);
}

void ResetMainMenu() {
  MenuServices = MainMenuServices_s();
  InstallMainMenuServices(MainMenuServices_s());
  Operations.clear();
  RememberedLayout.clear();
}

// Every member of MainMenuServices_s, for the census of the start.
ZYN_SERVICE_TABLE(MainMenuServices_s, Svc(), MenuWithStandIns({}), QueryToMopupAddOns,
                  DropPercentDone, ActionQuit, LayoutFileName, LayoutHasContent, CanSelectAll,
                  CanCopyPickedObjects, CanPastePickedObjects, CanClearPicked, CanPushOrPopPicked,
                  IsFramePicked, IsSinglePolylinePicked, ViewPasteMatchesFrame, CanInterpolate,
                  CanSmooth, HasSurfaceZone, HasOrderedZone, HasFEZone, HasActiveVolumeZone,
                  VectorVariablesValid, NumStreamtraces, ConfirmLayoutClear, OpenLayout)
