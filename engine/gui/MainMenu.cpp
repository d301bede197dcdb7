// The main menu (see MainMenu.h). One table holds every command: its id,
// text, popup family, action code and, where the command opens a dialog or
// switches the mouse mode, that dialog's number and mode or the mouse mode.
// The menu resource, the routing and the generic part of the callbacks all
// read it; the callbacks add the commands that do more.
#include "engine/gui/MainMenu.h"

#include "engine/action/Actions.h"
#include "engine/action/MacroRecord.h"
#include "engine/action/OutputActions.h"
#include "engine/base/ErrorReport.h"
#include "engine/data/DataLoad.h"
#include "engine/data/DataLoadFrame.h"
#include "engine/data/DataSet.h"
#include "engine/frame/FrameCore.h"
#include "engine/frame/FrameStack.h"
#include "engine/frame/Redraw.h"
#include "engine/gui/DialogRegistry.h"
#include "engine/gui/EngineApp.h"
#include "engine/gui/GuiErrorReport.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/gui/StateChange.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/style/SetValue.h"
#include "engine/style/StyleCore.h"

#include <iterator>
#include <map>
#include <utility>

namespace {

enum MenuFamily_e : uint8_t {
  Menu_File,
  Menu_Edit,
  Menu_View,
  Menu_Axis,
  Menu_Field,
  Menu_XY,
  Menu_Style,
  Menu_Data,
  Menu_Frame,
  Menu_Workspace,
  Menu_Tools,
  Menu_Help
};

struct MenuCommand_s {
  uint16_t Id;
  const char *Text;
  MenuFamily_e Family;
  int16_t Code;
  int16_t Dialog = 0;   // the dialog the command launches, 0 none
  int8_t Mode = 0;      // its DialogMode_e
  int8_t MouseMode = 0; // the mouse mode the command switches to, 0 none
};

constexpr int8_t M0 = DialogMode_Modal, M1 = DialogMode_Modeless, M2 = DialogMode_ModelessLocked;

// clang-format off
constexpr MenuCommand_s MenuCommands[] = {
    {3152, "&New Layout", Menu_File, 5001},
    {3153, "&Open Layout...\tCtrl+O", Menu_File, 5002},
    {3154, "&Save Layout\tCtrl+S", Menu_File, 5003},
    {3155, "S&ave Layout as...\tCtrl+W", Menu_File, 5004},
    {3157, "&Load DataFile(s)...", Menu_File, 5005},
    {3158, "&Write DataFile...", Menu_File, 5006, 97, M2},
    {3160, "&Print...\tCtrl+P", Menu_File, 5007, 129, M2},
    {3161, "Prin&t Setup...", Menu_File, 5008},
    {3162, "Pape&r Setup...", Menu_File, 5009, 153, M2},
    {3163, "&Import...", Menu_File, 5010, 96, M2},
    {3164, "&Export...", Menu_File, 5011, 127, M2},
    {3166, "&Play...", Menu_File, 5050},
    {3167, "&View...", Menu_File, 5051},
    {3168, "&Record...", Menu_File, 5052},
    {3171, "&Colors...", Menu_File, 5040, 123, M2},
    {3172, "Si&zes...", Menu_File, 5041, 125, M2},
    {3173, "&Miscellaneous...", Menu_File, 5042, 126, M2},
    {3174, "&Save Configuration...", Menu_File, 5043, 124, M2},
    {3176, "E&xit\tCtrl+Q", Menu_File, 5014},

    {3178, "&Select All...", Menu_Edit, 5060, 122, M2},
    {3180, "P&ush", Menu_Edit, 5061},
    {3181, "P&op", Menu_Edit, 5062},
    {3183, "&Allow DataPoint Adjustment", Menu_Edit, 5063},
    {3185, "Cu&t\tCtrl+X", Menu_Edit, 5064},
    {3186, "&Copy\tCtrl+C", Menu_Edit, 5065},
    {3187, "&Paste\tCtrl+V", Menu_Edit, 5066},
    {3188, "Clea&r", Menu_Edit, 5067},
    {3190, "Copy &Layout to Clipboard", Menu_Edit, 5068},

    {3192, "&Redraw\tCtrl+R", Menu_View, 5080},
    {3193, "&Zoom", Menu_View, 5081, 0, 0, Mouse_Zoom},
    {3194, "&Fit to Full Size\tCtrl+F", Menu_View, 5082},
    {3195, "&DataFit", Menu_View, 5083},
    {3196, "&Center", Menu_View, 5084},
    {3197, "&Translate/Magnify...", Menu_View, 5085, 143, M1, Mouse_Translate},
    {3198, "&Last\tCtrl+L", Menu_View, 5086},
    {3199, "&3D Rotate...", Menu_View, 5087, 144, M1},
    {3201, "C&opy View", Menu_View, 5088},
    {3202, "&Paste View\tCtrl+A", Menu_View, 5089},

    {3204, "&Edit...", Menu_Axis, 5100},
    {3205, "&Assign XYZ...", Menu_Axis, 5101},
    {3207, "3D &Orientation Axis...", Menu_Axis, 5102, 38, M1},
    {3208, "3D Axis &Reset", Menu_Axis, 5103},
    {3209, "3D Axis &Limits...", Menu_Axis, 5104, 37, M2},

    {3211, "&Mesh Attributes...", Menu_Field, 5130},
    {3213, "&Contour Attributes...", Menu_Field, 5131},
    {3214, "C&ontour Levels...", Menu_Field, 5132, 75, M1},
    {3215, "Con&tour Variable...", Menu_Field, 5133},
    {3216, "Contour &Labels...", Menu_Field, 5134, 77, M1},
    {3217, "Contour Line Mo&de...", Menu_Field, 5135, 80, M1},
    {3218, "Contour Le&gend...", Menu_Field, 5136, 78, M1},
    {3219, "ColorMap Ad&justments...", Menu_Field, 5137, 82, M1},
    {3221, "&Vector Attributes...", Menu_Field, 5138},
    {3222, "Vector Le&ngth...", Menu_Field, 5139, 88, M1},
    {3223, "V&ector Variables...", Menu_Field, 5140},
    {3224, "Vector Arro&wheads...", Menu_Field, 5141, 89, M1},
    {3225, "Re&ference Vector...", Menu_Field, 5142, 87, M2},
    {3226, "Streamtrace &Placement...", Menu_Field, 5143, 150, M1},
    {3227, "St&reamtrace Details...", Menu_Field, 5144, 145, M1},
    {3229, "&Scatter Attributes...", Menu_Field, 5145},
    {3230, "Scatter Si&ze/Font...", Menu_Field, 5146, 84, M1},
    {3231, "Sc&atter Legend...", Menu_Field, 5147, 83, M1},
    {3232, "Reference Scatter S&ymbol...", Menu_Field, 5148, 85, M2},
    {3234, "S&hade Attributes...", Menu_Field, 5149},
    {3235, "&Boundary Attributes...", Menu_Field, 5150},
    {3236, "&IJK Attributes...", Menu_Field, 5151},
    {3238, "&2D Draw Order...", Menu_Field, 5152, 74, M1},
    {3239, "&3D Details...", Menu_Field, 5153, 73, M1},

    {3241, "&Define XY-Mappings...", Menu_XY, 5170},
    {3242, "&Line Attributes...", Menu_XY, 5171},
    {3243, "&Curve-Fit Attributes...", Menu_XY, 5172},
    {3244, "&Symbol Attributes...", Menu_XY, 5173},
    {3245, "&Bar Chart Attributes...", Menu_XY, 5174},
    {3246, "&Error Bar Attributes...", Menu_XY, 5175},
    {3247, "&Index Attributes...", Menu_XY, 5176},
    {3249, "&XY Legend...", Menu_XY, 5177, 90, M1},

    {3251, "Add &Text", Menu_Style, 5190, 0, 0, Mouse_Text},
    {3252, "Add Poly&line", Menu_Style, 5191, 0, 0, Mouse_Polyline},
    {3253, "Add &Circle", Menu_Style, 5192, 0, 0, Mouse_Circle},
    {3254, "Add &Ellipse", Menu_Style, 5193, 0, 0, Mouse_Ellipse},
    {3255, "Add &Square", Menu_Style, 5194, 0, 0, Mouse_Square},
    {3256, "Add &Rectangle", Menu_Style, 5195, 0, 0, Mouse_Rectangle},
    {3258, "&Data Labels...", Menu_Style, 5196, 86, M1},
    {3259, "&Value-Blanking...", Menu_Style, 5197, 40, M1},
    {3260, "&IJK-Blanking...", Menu_Style, 5198, 39, M1},
    {3262, "Copy Style to &File...", Menu_Style, 5200},
    {3263, "&Paste Style from File...", Menu_Style, 5199},

    {3266, "Specify &Equations...", Menu_Data, 5230},
    {3267, "&Smooth...", Menu_Data, 5231, 56, M1},
    {3268, "Transform &Polar Coordinates...", Menu_Data, 5232, 57, M1},
    {3269, "2D &Rotate...", Menu_Data, 5233, 59, M1},
    {3270, "Shift &Cell-Centered Data...", Menu_Data, 5234, 58, M1},
    {3272, "1D-&Line...", Menu_Data, 5250},
    {3273, "&Rectangular...", Menu_Data, 5251},
    {3274, "&Circular...", Menu_Data, 5252},
    {3275, "&Duplicate...", Menu_Data, 5253, 41, M1},
    {3276, "&SubZone...", Menu_Data, 5254, 43, M1},
    {3277, "&Mirror...", Menu_Data, 5256, 42, M1},
    {3278, "&Enter XY-Values...", Menu_Data, 5255, 44, M1},
    {3280, "&FE-Boundary...", Menu_Data, 5270, 68, M1},
    {3281, "&Slice...", Menu_Data, 5271, 67, M1},
    {3282, "Strea&mtraces...", Menu_Data, 5272, 65, M2},
    {3283, "&Iso-Surfaces...", Menu_Data, 5273, 69, M2},
    {3285, "&Discrete Points...", Menu_Data, 5274, 0, 0, Mouse_ExtractPoints},
    {3286, "&Points from Polyline...", Menu_Data, 5275, 0, 0, Mouse_ExtractLine},
    {3287, "Points from &Geometry...", Menu_Data, 5276, 66, M2},
    {3289, "&Linear...", Menu_Data, 5290, 60, M1},
    {3290, "&Inverse-Distance...", Menu_Data, 5291, 52, M1},
    {3291, "&Kriging...", Menu_Data, 5292, 53, M1},
    {3292, "Delete &Zone...", Menu_Data, 5214, 51, M1},
    {3293, "&Triangulate...", Menu_Data, 5215, 49, M1},
    {3295, "&XY-Plot Curve Info...", Menu_Data, 5216, 50, M2},
    {3296, "&Dataset Info...", Menu_Data, 5217, 55, M1},
    {3297, "&Spreadsheet...", Menu_Data, 5218, 61, M1},
    {3298, "&Probe At...", Menu_Data, 5219},

    {3300, "&Create", Menu_Frame, 5310, 0, 0, Mouse_CreateFrame},
    {3301, "&Edit Current Frame...", Menu_Frame, 5311, 71, M1},
    {3303, "&Push Current Frame Back", Menu_Frame, 5312},
    {3304, "&Order Frames...", Menu_Frame, 5313, 70, M1},
    {3305, "&Fit all Frames to Paper", Menu_Frame, 5314},
    {3306, "&Show Invisible Borders", Menu_Frame, 5315},
    {3308, "&Delete Current Frame", Menu_Frame, 5316},

    {3310, "&Ruler/Grid...", Menu_Workspace, 5330, 154, M2},
    {3311, "&ColorMap...", Menu_Workspace, 5331},
    {3312, "&3D Light-Source Color...", Menu_Workspace, 5332, 155, M1},
    {3314, "Re&draw All\tCtrl+D", Menu_Workspace, 5333},
    {3315, "&Fit selected frames", Menu_Workspace, 5334},
    {3316, "Fit &all frames", Menu_Workspace, 5335},
    {3317, "Fit &paper", Menu_Workspace, 5336},
    {3319, "&Maximize Workarea", Menu_Workspace, 5337},
    {3320, "&Last View", Menu_Workspace, 5338},
    {3322, "Cop&y ColorMap to File", Menu_Workspace, 5339},
    {3323, "Pa&ste ColorMap from File", Menu_Workspace, 5340},

    {3325, "&Quick Macro Panel...", Menu_Tools, 5350},
    {3327, "&Zones...", Menu_Tools, 5380, 9, M1},
    {3328, "&XY-Mappings...", Menu_Tools, 5381, 8, M1},
    {3329, "&Contour Levels...", Menu_Tools, 5382, 7, M1},
    {3330, "IJK-&Planes...", Menu_Tools, 5383, 6, M1},
    {3331, "IJK-&Blanking...", Menu_Tools, 5384, 4, M1},
    {3332, "&Streamtraces...", Menu_Tools, 5385, 5, M1},

    // Help has no callback: the code is the help id.
    {3334, "&Contents...", Menu_Help, 1025},
    {3335, "&Keyboard Shortcuts...", Menu_Help, 1026},
    {3336, "&Getting Help...", Menu_Help, 1027},
    {3338, "&About Add-Ons...", Menu_Help, 1028},
    {3339, "About &Zynaris...", Menu_Help, 1029},
};
// clang-format on

MainMenuServices_s Services;
std::map<int32_t, std::function<void()>> Operations;

// The services, with the stand-ins in place until the first install.
const MainMenuServices_s &Svc() {
  if (!Services.QueryToMopupAddOns)
    InstallMainMenuServices(MainMenuServices_s());
  return Services;
}

const MenuCommand_s *CommandById(uint32_t Id) {
  for (const MenuCommand_s &c : MenuCommands)
    if (c.Id == Id)
      return &c;
  return nullptr;
}

const MenuCommand_s *CommandByCode(MenuFamily_e Family, int32_t Code) {
  for (const MenuCommand_s &c : MenuCommands)
    if (c.Family == Family && c.Code == Code)
      return &c;
  return nullptr;
}

// The command's name for messages: its text without the mnemonic, the
// accelerator and the trailing dots.
std::string CommandName(const MenuCommand_s &C) {
  std::string name;
  for (const char *p = C.Text; *p && *p != '\t'; p++)
    if (*p != '&')
      name += *p;
  while (!name.empty() && name.back() == '.')
    name.pop_back();
  return name;
}

void RunOperation(const MenuCommand_s &C) {
  auto found = Operations.find(C.Code);
  if (found != Operations.end() && found->second) {
    found->second();
    return;
  }
  ReportDialogNotAvailable(CommandName(C).c_str());
}

void LaunchCommandDialog(const MenuCommand_s &C) {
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
  DlgSetSensitivity(MenuPopupId(FirstId), Enable);
}

void SetItems(std::initializer_list<uint32_t> Ids, Boolean_t Enable) {
  for (uint32_t id : Ids)
    SetItem(id, Enable);
}

Boolean_t HasData() {
  return CurFrame && CurFrame->DataSet;
}

FrameMode_e Mode() {
  return CurFrame ? CurFrame->FrameMode : Frame_Empty;
}

Boolean_t IsFieldFrameWithData() {
  return HasData() && (Mode() == Frame_ThreeD || Mode() == Frame_TwoD);
}

Boolean_t IsSketchWithoutData() {
  return Mode() == Frame_Sketch && !HasData();
}

const ZoneSpec_t *ZoneOf(int32_t Zone) {
  const DataSet_s *d = CurFrame->DataSet;
  if (Zone < 0 || Zone >= d->NumZones || static_cast<size_t>(Zone) >= d->Zones.size() ||
      !IsZoneEnabled(d, Zone))
    return nullptr;
  return &d->Zones[static_cast<size_t>(Zone)];
}

template <typename Predicate>
Boolean_t AnyZone(const Set_s *Zones, Predicate Test) {
  if (!HasData())
    return false;
  if (!Zones) {
    for (int32_t z = 0; z < CurFrame->DataSet->NumZones; z++)
      if (const ZoneSpec_t *spec = ZoneOf(z); spec && Test(*spec))
        return true;
    return false;
  }
  for (int32_t z = GetNextMember(Zones, BAD_SET_VALUE); z != BAD_SET_VALUE;
       z = GetNextMember(Zones, z))
    if (const ZoneSpec_t *spec = ZoneOf(z); spec && Test(*spec))
      return true;
  return false;
}

Boolean_t IsVolumeZone(const ZoneSpec_t &Z) {
  return Z.Type == ZoneType_Ordered && Z.IMax > 1 && Z.JMax > 1 && Z.KMax > 1;
}

Boolean_t FrameHasVolumeZone(const Set_s *Zones) {
  return HasData() && Mode() == Frame_ThreeD && AnyZone(Zones, IsVolumeZone);
}

Boolean_t HasActivePlanarZone() {
  return IsFieldFrameWithData() && AnyZone(CurFrame->ActiveFieldZones, [](const ZoneSpec_t &Z) {
           return Z.Type != ZoneType_Ordered || (Z.IMax > 1 && Z.JMax > 1);
         });
}

Boolean_t HasActiveVolumeZone() {
  return FrameHasVolumeZone(CurFrame ? CurFrame->ActiveFieldZones : nullptr) &&
         CurFrame->ActiveFieldZones;
}

Boolean_t HasActiveXYMap() {
  return CurFrame && CurFrame->ActiveXYMaps && !IsEmpty(CurFrame->ActiveXYMaps);
}

Boolean_t HasFEZone() {
  return AnyZone(nullptr, [](const ZoneSpec_t &Z) { return Z.Type != ZoneType_Ordered; });
}

Boolean_t HasOrderedZone() {
  return AnyZone(nullptr, [](const ZoneSpec_t &Z) { return Z.Type == ZoneType_Ordered; });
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
  SetItem(3260, FrameHasVolumeZone(nullptr));
}

void UpdateDataMenu() {
  const Boolean_t data = HasData();
  SetPopup(3266, data);
  SetPopup(3280, data);
  SetItem(3292, data && CurFrame->DataSet->NumZones > 1);
  SetItems({3296, 3297}, data);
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
  SetItem(3270, HasOrderedZone());
}

void UpdateCreateZoneMenu() {
  const FrameMode_e mode = Mode();
  SetItem(3272, !(mode == Frame_Sketch && HasData()));
  SetItems({3273, 3274}, mode == Frame_TwoD || mode == Frame_ThreeD || IsSketchWithoutData());
  SetItem(3278, mode == Frame_XY || IsSketchWithoutData());
  SetItems({3275, 3276}, mode != Frame_Sketch);
  SetItem(3277, IsFieldFrameWithData());
}

void UpdateExtractMenu() {
  SetItem(3280, HasFEZone());
  SetItems({3281, 3283}, HasActiveVolumeZone());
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
  SetItem(3330, FrameHasVolumeZone(CurFrame ? CurFrame->ActiveFieldZones : nullptr) &&
                    CurFrame->ActiveFieldZones);
  SetItem(3332, field && Svc().VectorVariablesValid() && Svc().NumStreamtraces() > 0);
  SetItem(3329, field && CurFrame->FieldLayers.ShowContour);
  const auto &ijk = CurFrame ? CurFrame->Blanking.IJK : Blanking_s().IJK;
  SetItem(3331, HasData() && Mode() == Frame_ThreeD && ijk.Include && CurFrame->ActiveFieldZones &&
                    InSet(CurFrame->ActiveFieldZones, ijk.Zone));
}

// ---- Commands that do more than the table says ------------------------------------

Boolean_t ToggleInterfaceValue(int32_t Option, Boolean_t Current) {
  return SetValue(0, 0.0, Current ? 0 : 1, AssignOp_Equals, MacroOption_INTERFACE, Option, -1, -1,
                  -1, -1, true) == SetValue_Ok;
}

void NewLayout() {
  const Boolean_t ok =
      Svc().LayoutHasContent()
          ? ShowMessageBox("The current layout will be cleared.  Do you want to continue?",
                           MessageBox_OkCancelQuestion)
          : AskAreYouSure("clear all frames?");
  if (ok)
    RunOperation(*CommandById(3152));
}

void SaveLayout() {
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

// Reader 0: the built-in reader; the frames of the stack that show the
// current data set decide which warning continues the load.
void LaunchLoadDataFiles() {
  if (!HasData()) {
    RunOperation(*CommandById(3157));
    return;
  }
  int32_t showing = 0;
  for (int32_t f = 0; f <= FrameStackTop; f++)
    if (FrameStack[f] && FrameStack[f]->DataSet == CurFrame->DataSet)
      showing++;
  MenuCommand_s warning = *CommandById(3157);
  warning.Dialog = showing > 1 ? 99 : 98;
  warning.Mode = M2;
  LaunchCommandDialog(warning);
}

Boolean_t ContourCheck() {
  return VerifyContourVariable(true);
}

Boolean_t VectorCheck() {
  if (VerifyVectorVariables())
    return true;
  // The variable choice is the modal entry dialog, which this version does
  // not have yet.
  ReportDialogNotAvailable("Vector Variables");
  return false;
}

Boolean_t ActiveVolumeZoneShowsFieldLayer() {
  const FieldLayers_s &l = CurFrame->FieldLayers;
  return HasActiveVolumeZone() && (l.ShowMesh || l.ShowContour || l.ShowVector || l.ShowScatter ||
                                   l.ShowShade || l.ShowBoundary);
}

void ViewAction(int32_t Op) {
  Action_View(Op, 'X', 1, 0.0, 0.0, 0.0, 0.0);
}

void FrameControl(int32_t Op) {
  Action_FrameControl(Op, 0, nullptr, 0.0, 0.0);
}

} // namespace

// ---- The callbacks ----------------------------------------------------------------

void FileMenuCallback(int32_t Code) {
  switch (Code) {
  case 5000:
    UpdateFileMenu();
    return;
  case 5039:
  case 5049:
    return;
  case 5001:
    NewLayout();
    return;
  case 5003:
    SaveLayout();
    return;
  case 5005:
    LaunchLoadDataFiles();
    return;
  case 5008:
    if (GlobalStyle.Interface.UseZynarisPrintDrivers) {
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
    ViewAction(View_Fit);
    return;
  case 5083:
    ViewAction(View_DataFit);
    return;
  case 5084:
    ViewAction(View_Center);
    return;
  case 5086:
    ViewAction(View_Last);
    return;
  case 5088:
    ViewAction(View_Copy);
    return;
  case 5089:
    ViewAction(View_Paste);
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
    if (AskAreYouSure("Reset the 3D-Axes?"))
      RunOperation(*CommandById(3208));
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
    if (ContourCheck())
      RunCode(Menu_Field, Code);
    return;
  case 5133:
    VerifyContourVariable(false);
    RunCode(Menu_Field, Code);
    return;
  case 5139:
  case 5141:
  case 5142:
  case 5143:
  case 5144:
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

constexpr MenuCallback_pf Callbacks[] = {
    FileMenuCallback,  EditMenuCallback,      ViewMenuCallback,  AxisMenuCallback,
    FieldMenuCallback, XYMenuCallback,        StyleMenuCallback, DataMenuCallback,
    FrameMenuCallback, WorkspaceMenuCallback, ToolsMenuCallback};
static_assert(std::size(Callbacks) == Menu_Help, "one callback per family before Help");

// The first command of each popup and the update code it gets.
struct PopupUpdate_s {
  uint16_t FirstId;
  MenuFamily_e Family;
  int16_t Code;
};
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
  if (c->Family == Menu_Help)
    RunOperation(*c);
  else
    Callbacks[c->Family](c->Code);
  return true;
}

void UpdateMainMenuPopup(win::HMENU Popup) {
  uint32_t first = 0;
  for (int pos = 0; pos < win::GetMenuItemCount(Popup) && !first; pos++)
    if (const win::UINT id = win::GetMenuItemID(Popup, pos); id != static_cast<win::UINT>(-1))
      first = id;
  for (const PopupUpdate_s &u : PopupUpdates)
    if (u.FirstId == first)
      Callbacks[u.Family](u.Code);
}

Boolean_t RunQuitPath() {
  if (!Svc().QueryToMopupAddOns())
    return false;
  if (!AskAreYouSure("quit?"))
    return false;
  Svc().DropPercentDone();
  Svc().ActionQuit();
  return true;
}

// ---- The resource -------------------------------------------------------------------

namespace {

win::MenuItemTemplate Item(uint16_t Id) {
  win::MenuItemTemplate item;
  item.Id = Id;
  item.Text = CommandById(Id)->Text;
  return item;
}

win::MenuItemTemplate Separator() {
  return win::MenuItemTemplate();
}

win::MenuItemTemplate Popup(const char *Text, std::vector<win::MenuItemTemplate> Items) {
  win::MenuItemTemplate popup;
  popup.Text = Text;
  popup.Flags = win::MF_POPUP;
  popup.Popup = std::move(Items);
  return popup;
}

using I = std::vector<win::MenuItemTemplate>;

} // namespace

win::MenuTemplate MainMenuTemplate() {
  const auto S = Separator;
  win::MenuTemplate menu;
  menu.Items = {
      Popup("&File", I{Item(3152), Item(3153), Item(3154), Item(3155), S(), Item(3157), Item(3158),
                       S(), Item(3160), Item(3161), Item(3162), S(), Item(3163), Item(3164), S(),
                       Popup("&Macro", I{Item(3166), Item(3167), Item(3168)}),
                       Popup("P&references", I{Item(3171), Item(3172), Item(3173), Item(3174)}),
                       S(), Item(3176)}),
      Popup("&Edit", I{Item(3178), S(), Item(3180), Item(3181), S(), Item(3183), S(), Item(3185),
                       Item(3186), Item(3187), Item(3188), S(), Item(3190)}),
      Popup("&View", I{Item(3192), Item(3193), Item(3194), Item(3195), Item(3196), Item(3197),
                       Item(3198), Item(3199), S(), Item(3201), Item(3202)}),
      Popup("&Axis", I{Item(3204), Item(3205), S(), Item(3207), Item(3208), Item(3209)}),
      Popup("F&ield", I{Item(3211), S(),        Item(3213), Item(3214), Item(3215), Item(3216),
                        Item(3217), Item(3218), Item(3219), S(),        Item(3221), Item(3222),
                        Item(3223), Item(3224), Item(3225), Item(3226), Item(3227), S(),
                        Item(3229), Item(3230), Item(3231), Item(3232), S(),        Item(3234),
                        Item(3235), Item(3236), S(),        Item(3238), Item(3239)}),
      Popup("&XY", I{Item(3241), Item(3242), Item(3243), Item(3244), Item(3245), Item(3246),
                     Item(3247), S(), Item(3249)}),
      Popup("&Style", I{Item(3251), Item(3252), Item(3253), Item(3254), Item(3255), Item(3256), S(),
                        Item(3258), Item(3259), Item(3260), S(), Item(3262), Item(3263)}),
      Popup("&Data",
            I{Popup("&Alter", I{Item(3266), Item(3267), Item(3268), Item(3269), Item(3270)}),
              Popup("&Create Zone", I{Item(3272), Item(3273), Item(3274), Item(3275), Item(3276),
                                      Item(3277), Item(3278)}),
              Popup("&Extract", I{Item(3280), Item(3281), Item(3282), Item(3283), S(), Item(3285),
                                  Item(3286), Item(3287)}),
              Popup("&Interpolate", I{Item(3289), Item(3290), Item(3291)}), Item(3292), Item(3293),
              S(), Item(3295), Item(3296), Item(3297), Item(3298)}),
      Popup("F&rame", I{Item(3300), Item(3301), S(), Item(3303), Item(3304), Item(3305), Item(3306),
                        S(), Item(3308)}),
      Popup("&Workspace",
            I{Item(3310), Item(3311), Item(3312), S(), Item(3314), Item(3315), Item(3316),
              Item(3317), S(), Item(3319), Item(3320), S(), Item(3322), Item(3323)}),
      Popup("&Tools", I{Item(3325), S(),
                        Popup("&Animate", I{Item(3327), Item(3328), Item(3329), Item(3330),
                                            Item(3331), Item(3332)})}),
      Popup("&Help", I{Item(3334), Item(3335), Item(3336), S(), Item(3338), Item(3339)}),
  };
  return menu;
}

std::vector<win::ACCEL> MainMenuAccelerators() {
  constexpr win::BYTE ctrl = win::FVIRTKEY | win::FCONTROL;
  const std::pair<char, win::WORD> keys[] = {
      {'O', 3153}, {'S', 3154}, {'W', 3155}, {'P', 3160}, {'Q', 3176}, {'X', 3185}, {'C', 3186},
      {'V', 3187}, {'R', 3192}, {'F', 3194}, {'L', 3198}, {'A', 3202}, {'D', 3314}, {'B', 3417}};
  std::vector<win::ACCEL> table;
  for (const auto &[key, command] : keys)
    table.push_back({ctrl, static_cast<win::WORD>(key), command});
  return table;
}

namespace {

std::string RememberedLayout;

void OpenRecentLayout() {
  if (Svc().ConfirmLayoutClear())
    Svc().OpenLayout(RememberedLayout.c_str());
}

} // namespace

void AddRememberedLayoutItem(const std::string &LayoutFile) {
  if (LayoutFile.empty())
    return;
  RememberedLayout = LayoutFile;
  constexpr size_t Shown = 20;
  const std::string text =
      LayoutFile.size() > Shown ? "..." + LayoutFile.substr(LayoutFile.size() - Shown) : LayoutFile;
  ControlId_t id;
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
  BroadcastStateChange(StateChange_Quitting, 0);
  if (MacroRecordingActive)
    EndMacroRecording(true);
  QuitEngine(true);
}

} // namespace

win::HINSTANCE RegisterEngineResources() {
  win::ResourceTable table;
  table.Menus[MainMenuResource] = MainMenuTemplate();
  table.Accelerators[MainMenuResource] = MainMenuAccelerators();
  table.Strings[MainMenuResource] = "Zynaris";
  return win::RegisterResources("libzyn", std::move(table));
}

MainMenuServices_s InstallMainMenuServices(MainMenuServices_s New) {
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
  fill(New.VectorVariablesValid, [] { return VerifyVectorVariables(); });
  fill(New.NumStreamtraces, [] { return int32_t(0); });
  fill(New.ConfirmLayoutClear, [] { return Boolean_t(true); });
  fill(New.OpenLayout, [](const char *) { ReportDialogNotAvailable("Open Layout"); });
  std::swap(New, Services);
  return New;
}

void RegisterMainMenuOperation(int32_t Code, std::function<void()> Operation) {
  Operations[Code] = std::move(Operation);
}

void ResetMainMenu() {
  Services = MainMenuServices_s();
  InstallMainMenuServices(MainMenuServices_s());
  Operations.clear();
  RememberedLayout.clear();
}
