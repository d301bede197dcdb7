// The updaters (see Updaters.h).
#include "engine/gui/Updaters.h"

#include "engine/action/Actions.h"
#include "engine/action/MacroRecord.h"
#include "engine/action/ThreeDActions.h"
#include "engine/base/ErrorReport.h"
#include "engine/base/Set.h"
#include "engine/data/ColorIndex.h"
#include "engine/data/DataSet.h"
#include "engine/frame/FrameCore.h"
#include "engine/frame/FrameStack.h"
#include "engine/frame/Redraw.h"
#include "engine/gui/CustomControls.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/gui/Sidebar.h"
#include "engine/gui/StateChange.h"
#include "engine/gui/StatusHints.h"
#include "engine/gui/StatusLine.h"
#include "engine/gui/WorkArea.h"
#include "engine/style/StyleCore.h"

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace {

UpdaterServices_s Services;

int32_t RedrawPendingCache = 1;
// On from the start: an add-on may turn it off to set the tool buttons
// itself, and on again.
uint8_t ModeTracking = 1;
uint8_t PaperSnap = 0;
uint8_t FrameSnap = 0;
int32_t RotateMode = 0;

constexpr ControlId_t Sidebar(int Control, int SubItem = 0) {
  return MakeControlId(SidebarDialogNumber, SubItem, Control);
}

// An active zone of the current frame that points can be extracted from:
// finite-element, or ordered with I and J above 1.
Boolean_t CurFrameHasExtractableZone() {
  const DataSet_s *data = CurFrame ? CurFrame->DataSet : nullptr;
  if (!data || !CurFrame->ActiveFieldZones)
    return false;
  const Set_s *zones = CurFrame->ActiveFieldZones;
  for (int32_t z = GetNextMember(zones, BAD_SET_VALUE); z != BAD_SET_VALUE;
       z = GetNextMember(zones, z)) {
    int32_t i = 0, j = 0, k = 0;
    if (!IsZoneEnabled(data, z))
      continue;
    if (GetZoneType(data, z) != ZoneType_Ordered)
      return true;
    if (GetZoneIndicies(data, z, &i, &j, &k) && i > 1 && j > 1)
      return true;
  }
  return false;
}

template <typename F, typename G>
void Fill(F &Member, G StandIn) {
  if (!Member)
    Member = StandIn;
}

void FillStandIns(UpdaterServices_s &S) {
  Fill(S.BufferedDrawingActive, [] { return BufferedDrawing; });
  Fill(S.ReadingLayout, [] { return Boolean_t(false); });
  Fill(S.PickListEmpty, [] { return Boolean_t(true); });
  Fill(S.FramePicked, [] { return Boolean_t(false); });
  Fill(S.NonFramePicked, [] { return Boolean_t(false); });
  Fill(S.GridAreaOrAxisPicked, [](Boolean_t) { return Boolean_t(false); });
  Fill(S.VectorVariablesValid, [] { return VerifyVectorVariables(); });
  Fill(S.StreamtraceCount, [] { return int32_t(0); });
  Fill(S.HasExtractableZone, CurFrameHasExtractableZone);
  Fill(S.GeometriesForbidden, [] { return Boolean_t(false); });
  Fill(S.UpdateDetailsButton, [] {});
  Fill(S.PaperChanged, [] {});
  Fill(S.RotateAngleStep, [] { return 5.0 * 3.14159265358979323846 / 180.0; });
  Fill(S.TranslateStep, [] { return 0.1; });
  Fill(S.RefreshRotateDialog, [] {});
  Fill(S.RedrawCurrentFrame, [] { Action_ReDraw(true); });
  Fill(S.BallArea, [](int32_t *W, int32_t *H, double *A) {
    *W = 100;
    *H = 100;
    *A = 1.0;
  });
  Fill(S.DrawBall, [] {});
  Fill(S.SelectSheetPage, [](int32_t, int32_t) {});
  Fill(S.GeomTypeForDialog, [] { return GlobalStyle.DefaultGeom.GeomType; });
  Fill(S.PickedTextString, [](std::string *) { return Boolean_t(false); });
  Fill(S.ClearDefaultTextString, [] {});
  Fill(S.RefreshTextDialog, [] {});
  Fill(S.XYProbeNearestPoint, [] { return Boolean_t(false); });
  Fill(S.SetProbeSheetPages, [](int32_t) {});
}

} // namespace

const UpdaterServices_s &GetUpdaterServices() {
  FillStandIns(Services);
  return Services;
}

namespace {

const UpdaterServices_s &Svc() {
  return GetUpdaterServices();
}

// The button box of an id with a sub-item, and the button's index.
CQZBMButtonBox *BoxOf(ControlId_t Id, int *Index) {
  win::HWND window = ControlWindow(Id & static_cast<ControlId_t>(0xFF00FFFF));
  auto *box = dynamic_cast<CQZBMButtonBox *>(CQZWindow::FromHandle(window));
  *Index = SubItemOfId(Id) - 1;
  return box && *Index >= 0 && *Index < box->ButtonCount() ? box : nullptr;
}

void SetSensitivity(ControlId_t Id, Boolean_t Enable) {
  int index;
  if (SubItemOfId(Id) > 0) {
    if (CQZBMButtonBox *box = BoxOf(Id, &index))
      box->EnableButton(index, Enable);
    return;
  }
  win::HWND control = ControlWindow(Id);
  if (control && win::IsWindowEnabled(control) != static_cast<bool>(Enable))
    win::EnableWindow(control, Enable);
}

void SetToggle(ControlId_t Id, Boolean_t Checked) {
  int index;
  if (SubItemOfId(Id) > 0) {
    if (CQZBMButtonBox *box = BoxOf(Id, &index)) {
      if (Checked)
        box->CheckButton(index, true);
      else
        box->CheckButton(index, false);
    }
    return;
  }
  if (win::HWND control = ControlWindow(Id))
    win::SendMessage(control, win::BM_SETCHECK, Checked ? win::BST_CHECKED : win::BST_UNCHECKED, 0);
}

void SetVisible(ControlId_t Id, Boolean_t Show) {
  if (win::HWND control = ControlWindow(Id))
    win::ShowWindow(control, Show ? win::SW_SHOW : win::SW_HIDE);
}

bool Is3D() {
  return CurFrame && CurFrame->FrameMode == Frame_ThreeD;
}

bool IsFieldFrame(const Frame_s *F) {
  return F && (F->FrameMode == Frame_ThreeD || F->FrameMode == Frame_TwoD);
}

bool AnyFieldLayer(const Frame_s *F) {
  const FieldLayers_s &l = F->FieldLayers;
  return l.ShowMesh || l.ShowContour || l.ShowVector || l.ShowScatter || l.ShowShade ||
         l.ShowBoundary;
}

bool AnyXYLayer(const Frame_s *F) {
  const XYLayers_s &l = F->XYLayers;
  return l.ShowLines || l.ShowSymbols || l.ShowBarCharts || l.ShowErrorBars;
}

bool AnyFrameHasDataSet() {
  for (int16_t i = 0; i <= FrameStackTop && i < MaxFrames; i++)
    if (FrameStack[i] && FrameStack[i]->DataSet)
      return true;
  return false;
}

bool FrozenInterface() {
  return InterfaceSuspended || Svc().BufferedDrawingActive();
}

// Which modes the current frame offers.
struct ModeAvailability {
  bool FieldLayers = false, ContourLevels = false, ContourLayer = false, Vectors = false;
  bool TermLine = false, Extraction = false, XYLayers = false, Geometry = true;
  bool ThreeD = false, TwoD = false;

  bool Offers(int32_t Mode) const {
    switch (Mode) {
    case 20:
    case 22:
      return ContourLevels;
    case 21:
      return ContourLayer;
    case 23:
      return Vectors;
    case 24:
      return TermLine;
    case 25:
    case 26:
      return Extraction;
    case 5:
      return FieldLayers || XYLayers;
    case 27:
    case 28:
      return TwoD;
    default:
      return Mode >= 14 && Mode <= 19 ? ThreeD : true;
    }
  }
};

ModeAvailability CurrentAvailability() {
  ModeAvailability a;
  const Frame_s *f = CurFrame;
  if (!f)
    return a;
  a.ThreeD = f->FrameMode == Frame_ThreeD;
  a.TwoD = f->FrameMode == Frame_TwoD;
  a.FieldLayers = f->DataSet && IsFieldFrame(f) && AnyFieldLayer(f);
  a.ContourLayer = a.FieldLayers && f->FieldLayers.ShowContour;
  a.ContourLevels = a.ContourLayer && f->GlobalContour.NumLevels > 0;
  a.Vectors = IsFieldFrame(f) && Svc().VectorVariablesValid();
  a.TermLine = a.Vectors && Svc().StreamtraceCount() > 0;
  a.Extraction = a.FieldLayers && Svc().HasExtractableZone();
  a.XYLayers = f->DataSet && f->FrameMode == Frame_XY && AnyXYLayer(f);
  a.Geometry = f->FrameMode != Frame_XY || !Svc().GeometriesForbidden();
  return a;
}

} // namespace

UpdaterServices_s InstallUpdaterServices(UpdaterServices_s NewServices) {
  FillStandIns(NewServices);
  std::swap(NewServices, Services);
  return NewServices;
}

// ---- Sidebar -----------------------------------------------------------------

void SetSidebarModeButton(int32_t MouseMode, Boolean_t Checked) {
  if (ControlId_t id = SidebarButtonOfMode(MouseMode))
    SetToggle(id, Checked);
}

void SetSidebarModeSensitivity(int32_t MouseMode, Boolean_t Enable) {
  if (!Gui().GraphicsStarted())
    return;
  if (ControlId_t id = SidebarButtonOfMode(MouseMode))
    SetSensitivity(id, Enable);
}

void ResetSidebarModeButtons() {
  if (FrozenInterface())
    return;
  for (int32_t mode = 0; mode <= 28; mode++)
    SetSidebarModeButton(mode, false);
  SetSidebarModeButton(CurrentMouseMode, true);
}

void SetSidebarSnapButton() {
  SetToggle(Sidebar(3400), GlobalStyle.GlobalFrame.SnapToGrid);
}

void UpdatePickDependentControls() {
  const UpdaterServices_s &s = Svc();
  int32_t mode = CurrentMouseMode;
  bool threeD = Is3D();
  bool paper = PaperSnap, frame = FrameSnap;
  if (mode == 1 || mode == 2) {
    if (s.PickListEmpty()) {
      paper = frame = false;
    } else {
      paper = !(s.FramePicked() && s.NonFramePicked());
      frame = !s.FramePicked() && !s.GridAreaOrAxisPicked(mode == 2) && !threeD;
    }
  } else if (mode == 3) {
    paper = frame = !threeD;
  } else if (mode == 4 || (mode >= 14 && mode <= 19)) {
    paper = frame = false;
  } else if (mode == 5) {
    paper = false;
    frame = CurFrame && CurFrame->FrameMode == Frame_XY;
  } else if (mode >= 6 && mode <= 12) {
    paper = true;
    frame = !threeD;
  } else if (mode == 13) {
    paper = true;
    frame = false;
  } else if (mode >= 20 && mode <= 28) {
    paper = false;
    frame = !threeD;
  }
  PaperSnap = paper;
  FrameSnap = frame;
  SetSensitivity(Sidebar(3399), PaperSnap);
  SetSensitivity(Sidebar(3400), FrameSnap);
  s.UpdateDetailsButton();
}

Boolean_t PaperSnapAllowed() {
  return PaperSnap;
}

Boolean_t FrameSnapAllowed() {
  return FrameSnap;
}

void SetRedrawPending(Boolean_t Pending) {
  if (Svc().ReadingLayout() || static_cast<int32_t>(Pending) == RedrawPendingCache)
    return;
  RedrawPendingCache = Pending;
  SetSensitivity(Sidebar(3366), Pending);
}

void SetMouseModeTracking(Boolean_t Tracking) {
  ModeTracking = Tracking;
  if (!Tracking)
    return;
  for (int32_t mode : {1, 2, 3, 4, 6, 7, 13})
    SetSidebarModeSensitivity(mode, true);
  SetMouseMode(1);
  UpdateMouseModeAvailability(true);
}

void UpdateMouseModeAvailability(Boolean_t SetButtons) {
  if (!ModeTracking || FrozenInterface())
    return;
  ModeAvailability a = CurrentAvailability();
  if (!a.Offers(CurrentMouseMode))
    SetMouseMode(1);
  if (!SetButtons)
    return;
  for (int32_t mode = 5; mode <= 28; mode++)
    if (mode == 5 || mode >= 14)
      SetSidebarModeSensitivity(mode, a.Offers(mode));
  for (int32_t mode = 8; mode <= 11; mode++)
    SetSidebarModeSensitivity(mode, a.Geometry);
}

void UpdateSidebarFrameControls() {
  if (FrozenInterface())
    return;
  UpdateMouseModeAvailability(true);
  bool data = AnyFrameHasDataSet();
  FrameMode_e mode = data && CurFrame ? CurFrame->FrameMode : Frame_Sketch;
  if (mode == Frame_Empty)
    mode = Frame_Sketch;
  for (int sub = 1; sub <= 3; sub++)
    SetSensitivity(Sidebar(FrameModeBox, sub), data);
  SetSensitivity(Sidebar(FrameModeBox, 4), true);
  if (SidebarDialogBar) {
    SidebarDialogBar->ShowFieldLayerControls(mode == Frame_ThreeD || mode == Frame_TwoD);
    SidebarDialogBar->ShowXYLayerControls(mode == Frame_XY);
    SidebarDialogBar->SetSketchLayout(mode == Frame_Sketch);
  }
  // Sub-items 1..4: 3D, 2D, XY, sketch (FrameMode_e 1..4).
  SetToggle(Sidebar(FrameModeBox, static_cast<int>(mode)), true);
  if (!CurFrame)
    return;
  if (mode == Frame_ThreeD || mode == Frame_TwoD) {
    const FieldLayers_s &l = CurFrame->FieldLayers;
    const Boolean_t shown[6] = {l.ShowMesh,    l.ShowContour, l.ShowVector,
                                l.ShowScatter, l.ShowShade,   l.ShowBoundary};
    for (int i = 0; i < 6; i++)
      SetToggle(Sidebar(3345 + i), shown[i]);
  } else if (mode == Frame_XY) {
    const XYLayers_s &l = CurFrame->XYLayers;
    const Boolean_t shown[4] = {l.ShowLines, l.ShowSymbols, l.ShowBarCharts, l.ShowErrorBars};
    for (int i = 0; i < 4; i++)
      SetToggle(Sidebar(3357 + i), shown[i]);
  }
}

void InitSidebarState() {
  // Sub-item 27 of the tool box starts no mouse mode.
  SetSensitivity(Sidebar(ToolBox, NumToolButtons - 1), false);
  ResetSidebarModeButtons();
  SetSidebarSnapButton();
  UpdatePickDependentControls();
  UpdateSidebarFrameControls();
}

void UpdateSidebarForStateChange(StateChange_e Code) {
  if (!CurFrame || Code == StateChange_ModalBegin || Code == StateChange_ModalEnd)
    return;
  Svc().UpdateDetailsButton();
  switch (Code) {
  case StateChange_FrameRemoved:
  case StateChange_TopFrameChanged:
  case StateChange_Style:
  case StateChange_DataSetReplaced:
  case StateChange_LayoutCleared:
  case StateChange_CompleteReset:
    // The frame's mode or layers may have changed.
    UpdateSidebarFrameControls();
    return;
  default:
    UpdateMouseModeAvailability(true);
    return;
  }
}

double GetColorLuminance(int32_t ColorIndex) {
  RGB_s c{};
  if (!GetColorRGB(static_cast<ColorIndex_t>(ColorIndex), &c))
    return 0.0;
  return 0.30 * c.R + 0.59 * c.G + 0.11 * c.B;
}

// ---- Dialog groups -------------------------------------------------------------

namespace {
constexpr int32_t PrintSetupDialog = 128;
constexpr int32_t ExportDialog = 127;
constexpr int32_t QuickEditDialog = 142;
constexpr int32_t RotateDialog = 144;
constexpr int32_t StreamDialog = 150;
constexpr int32_t TextDialog = 151;

// The groups are the controls between a group's first and last id; the
// dialogs' resources lay them out.
void ShowRange(int32_t Dialog, int First, int Last, Boolean_t Show) {
  for (int id = First; id <= Last; id++)
    SetVisible(MakeControlId(Dialog, 0, id), Show);
}

Boolean_t Checked(ControlId_t Id) {
  win::HWND control = ControlWindow(Id);
  return control && win::SendMessage(control, win::BM_GETCHECK, 0, 0) == win::BST_CHECKED;
}
} // namespace

void ShowPrintSetupGroup(Boolean_t Show) {
  ShowRange(PrintSetupDialog, 4011, 4013, Show);
}

// Format is the position in the Export dialog's Format list.
void UpdateExportDialogForFormat(int32_t Format) {
  auto id = [](int Control) { return MakeControlId(ExportDialog, 0, Control); };
  auto among = [Format](std::initializer_list<int32_t> Positions) {
    for (int32_t p : Positions)
      if (p == Format)
        return true;
    return false;
  };
  ShowRange(ExportDialog, 3941, 3943, among({0, 2, 4}));
  SetVisible(id(3940), among({0, 2, 4, 6, 9}));
  ShowRange(ExportDialog, 3949, 3952, Format >= 0 && Format <= 4);
  SetVisible(id(3953), among({0, 2, 4}));
  SetVisible(id(3954), Format == 1);
  ShowRange(ExportDialog, 3944, 3945, Format >= 6 && Format <= 10);
  ShowRange(ExportDialog, 3955, 3973, Format == 4);
  ShowRange(ExportDialog, 3974, 3979, Format == 6);
  for (int control : {3980, 3981, 3987, 3988})
    SetVisible(id(control), Format == 9);
  ShowRange(ExportDialog, 3989, 3992, Format == 8);
  SetVisible(id(3993), Format == 7);
  if (Format != 5) {
    const Boolean_t enable = !Checked(id(3940));
    for (int control : {3980, 3981, 3953})
      SetSensitivity(id(control), enable);
  }
}

// The field rows are the pictures and boxes 4435 to 4483, the XY rows 4488
// to 4517; both groups share the top of the palette.
void ShowQuickEditLayerRows(Boolean_t XYRows, Boolean_t Show) {
  if (XYRows)
    ShowRange(QuickEditDialog, 4488, 4517, Show);
  else
    ShowRange(QuickEditDialog, 4435, 4483, Show);
}

// An empty frame leaves the rows as they are.
void QuickEditShowGroups() {
  FrameMode_e mode = CurFrame ? CurFrame->FrameMode : Frame_Sketch;
  if (mode == Frame_Empty)
    return;
  // Hidden first: the groups share one place.
  const Boolean_t field = mode == Frame_ThreeD || mode == Frame_TwoD;
  const Boolean_t xy = mode == Frame_XY;
  if (!field)
    ShowQuickEditLayerRows(false, false);
  if (!xy)
    ShowQuickEditLayerRows(true, false);
  if (field || xy)
    ShowQuickEditLayerRows(xy, true);
}

void StreamDialogSetSensitivity(Boolean_t Enable) {
  SetSensitivity(MakeControlId(StreamDialog, 0, 4951), Enable);
  SetSensitivity(MakeControlId(StreamDialog, 0, 4960), Enable);
}

void TextDialogShowGroup(Boolean_t First) {
  SetVisible(MakeControlId(TextDialog, 0, 4970), First);
  SetVisible(MakeControlId(TextDialog, 0, 4971), !First);
}

void SetRotateModeButtons(int32_t Mode, Boolean_t Force) {
  // The labels and step boxes of each rotation kind: XYZ-axis, spherical,
  // roller ball.
  static const std::vector<int> Groups[3] = {
      {4719, 4720, 4721, 4707, 4717, 4711, 4709, 4713, 4715},
      {4704, 4706, 4705, 4692, 4700, 4694, 4696, 4698, 4702},
      {4734, 4735, 4736, 4737, 4722, 4730, 4726, 4724, 4728, 4732}};
  RotateMode = Mode;
  GlobalStyle.Interface.Rotation.RotationMode = Mode;
  ControlId_t dialog = MakeControlId(RotateDialog, 0, 0);
  if (!DlgIsUp(dialog) && !(Force && ControlWindow(dialog)))
    return;
  for (int i = 0; i < 3; i++)
    SetToggle(MakeControlId(RotateDialog, 0, 4689 + i), Mode == i);
  // Hidden first: the groups share one place in the dialog.
  for (int i = 0; i < 3; i++)
    if (Mode != i)
      for (int id : Groups[i])
        SetVisible(MakeControlId(RotateDialog, 0, id), false);
  if (Mode >= 0 && Mode < 3)
    for (int id : Groups[Mode])
      SetVisible(MakeControlId(RotateDialog, 0, id), true);
}

int32_t RotateDialogMode() {
  return RotateMode;
}

namespace {
int32_t StreamPage = 0;
constexpr double RadiansToDegrees = 180.0 / 3.14159265358979323846;

void LaunchByNumber(int32_t Number) {
  if (DialogLauncher_pf launcher = FindDialogLauncher(Number))
    DlgLaunch(MakeControlId(1, 0, 0), MakeControlId(Number, 0, 0), launcher, DialogMode_Modeless);
}

void SelectPageOfSheet(int32_t Sheet, int32_t Page) {
  if (DlgIsUp(MakeControlId(Sheet, 0, 0)))
    Svc().SelectSheetPage(Sheet, Page < 0 ? 0 : Page);
}
} // namespace

Boolean_t RotateOfButton(int32_t EventCode, int32_t *Axis, int32_t *Sign) {
  struct Step {
    int32_t Code, Axis, Sign;
  };
  // ROTATE operations: X 0, Y 1, PSI 3, THETA 4, ALPHA 5, VERTROLLERBALL 7,
  // HORZROLLERBALL 8.
  static const Step Steps[] = {{36020, 3, 1},  {36025, 3, -1}, {36030, 4, 1}, {36050, 4, 1},
                               {36035, 4, -1}, {36052, 4, -1}, {36045, 5, 1}, {36092, 5, 1},
                               {36040, 5, -1}, {36095, 5, -1}, {36054, 1, 1}, {36056, 1, -1},
                               {36060, 0, 1},  {36070, 0, -1}, {36075, 7, 1}, {36080, 7, -1},
                               {36090, 8, 1},  {36085, 8, -1}};
  for (const Step &s : Steps)
    if (s.Code == EventCode) {
      *Axis = s.Axis;
      *Sign = s.Sign;
      return true;
    }
  return false;
}

void Rotate3DButton(int32_t EventCode) {
  int32_t axis = 0, sign = 0;
  if (RotateOfButton(EventCode, &axis, &sign))
    Action_Rotate(axis, sign * Svc().RotateAngleStep() * RadiansToDegrees);
  Svc().RefreshRotateDialog();
  Svc().RedrawCurrentFrame();
}

void TranslateButton(int32_t EventCode) {
  double step = Svc().TranslateStep() * 100.0;
  double dx = 0.0, dy = 0.0;
  switch (EventCode) {
  case 36162:
    dx = step;
    break;
  case 36164:
    dx = -step;
    break;
  case 36160:
    dy = step;
    break;
  case 36166:
    dy = -step;
    break;
  default:
    break;
  }
  if (dx != 0.0 || dy != 0.0)
    Action_View(ViewOp_Translate, ' ', 0, dx, dy, 0.0, 0.0);
  Svc().RedrawCurrentFrame();
}

void LightDirectionFromBall(int32_t Width, int32_t Height, double Aspect, int32_t X, int32_t Y,
                            double *DirX, double *DirY, double *DirZ) {
  double r = std::min(Height / 2.0 * Aspect, Width / 2.0) - 1.0;
  if (r <= 0.0)
    r = 1.0;
  double dx = X - Width / 2.0;
  double dy = Height / 2.0 - Y; // upwards
  double length = std::sqrt(dx * dx + dy * dy);
  if (length > r) {
    dx *= r / length;
    dy *= r / length;
  }
  *DirX = -dx / r;
  *DirY = -dy / r;
  double zz = 1.0 - *DirX * *DirX - *DirY * *DirY;
  *DirZ = zz > 0.0 ? std::sqrt(zz) : 0.0;
}

void ThreeDBallCallback(int32_t Event, int32_t X, int32_t Y) {
  if (Event == 0 || Event == 4) {
    if (!CurFrame)
      return;
    int32_t w = 0, h = 0;
    double aspect = 1.0;
    Svc().BallArea(&w, &h, &aspect);
    XYZ_s &dir = CurFrame->GlobalThreeD.LightSourceDirection;
    LightDirectionFromBall(w, h, aspect, X, Y, &dir.X, &dir.Y, &dir.Z);
    Svc().DrawBall();
  } else if (Event == 1) {
    // The drag set the direction unrecorded; the release records where it
    // ended, once.
    if (MacroRecordingActive)
      RecordLightSourceDirection();
    Action_ReDraw(true);
  }
}

void LaunchQuickEdit() {
  ShowWorkingStatus("Launching Quick Edit", true);
  LaunchByNumber(QuickEditDialog);
  ShowWorkingStatus(nullptr, false);
}

namespace {
constexpr int32_t GeomDialog = 72;
constexpr int GeomApplyControl = 3643;
// The option groups of the geometry dialog: line segments, rectangle,
// square, circle, ellipse.
constexpr int GeomGroups[5] = {3644, 3645, 3646, 3647, 3648};
constexpr int TextStringField = 4963;
constexpr int32_t ProbeSheet = 134;
constexpr int32_t ProbeFieldInfoPage = 135;
constexpr int32_t ProbeXYInterpolationPage = 137;
constexpr int32_t AtProbePositionPage = 140;
constexpr int32_t ColorPreferencesDialog = 123;
constexpr int PreferColorSwatchControl = 3812;
constexpr int32_t ThreeDDetailsDialog = 73;
constexpr int DrawAreaControl = 3700;

// Shows the first of a page's two groups (controls First and First + 1)
// and hides the other.
void ShowOneOfTwo(int32_t Dialog, int First, Boolean_t ShowFirst) {
  SetVisible(MakeControlId(Dialog, 0, First), ShowFirst);
  SetVisible(MakeControlId(Dialog, 0, First + 1), !ShowFirst);
}

bool FieldFrame() {
  return IsFieldFrame(CurFrame);
}

bool XYFrame() {
  return CurFrame && CurFrame->FrameMode == Frame_XY;
}
} // namespace

void UpdateGeomDialogForm() {
  ControlId_t dialog = MakeControlId(GeomDialog, 0, 0);
  bool picking = CurrentMouseMode == 1 || CurrentMouseMode == 2;
  SetSensitivity(MakeControlId(GeomDialog, 0, GeomApplyControl), !picking);
  if (win::HWND window = ControlWindow(dialog))
    win::SendMessage(window, 1025, picking ? 1 : GeomApplyControl, 0);
  int32_t type = Svc().GeomTypeForDialog();
  int wanted = type == 5 ? 0 : type; // 3D line segments share the line group
  for (int i = 0; i < 5; i++) {
    win::HWND group = ControlWindow(MakeControlId(GeomDialog, 0, GeomGroups[i]));
    if (group && win::IsWindowVisible(group) != (i == wanted))
      win::ShowWindow(group, i == wanted ? win::SW_SHOW : win::SW_HIDE);
  }
}

void ShowPickedTextString(Boolean_t Focus) {
  ControlId_t field = MakeControlId(151, 0, TextStringField);
  std::string text;
  if (Svc().PickedTextString(&text)) {
    SetControlText(field, text.c_str());
  } else {
    SetControlText(field, "");
    Svc().ClearDefaultTextString();
  }
  Svc().RefreshTextDialog();
  win::HWND window = ControlWindow(field);
  if (!window)
    return;
  if (Focus)
    win::SetFocus(window);
  win::SendMessage(window, win::EM_SETSEL, 0, -1);
}

void ProbeSheetSetPagesForFrameMode() {
  if (!ControlWindow(MakeControlId(ProbeSheet, 0, 0)))
    return;
  if (FieldFrame())
    Svc().SetProbeSheetPages(0);
  else if (XYFrame())
    Svc().SetProbeSheetPages(Svc().XYProbeNearestPoint() ? 1 : 2);
}

void ProbeSheetShowPage(Boolean_t First) {
  if (FieldFrame())
    ShowOneOfTwo(ProbeFieldInfoPage, 3710, First);
  else if (XYFrame())
    ShowOneOfTwo(ProbeXYInterpolationPage, 3710, First);
}

void AtProbeSheetShowGroup() {
  if (FieldFrame())
    ShowOneOfTwo(AtProbePositionPage, 3712, true);
  else if (XYFrame())
    ShowOneOfTwo(AtProbePositionPage, 3712, false);
}

void DrawPreferColorSwatch(int32_t BasicColor) {
  if (!DlgIsUp(MakeControlId(ColorPreferencesDialog, 0, 0)))
    return;
  win::HWND area =
      ControlWindow(MakeControlId(ColorPreferencesDialog, 0, PreferColorSwatchControl));
  // Basic colours 8 and above (the custom ones) come after the two greys.
  int32_t entry = BasicColor < 8 ? BasicColor : BasicColor + 2;
  if (!area || BasicColor < 0 || entry >= NumBasicColors)
    return;
  RGB_s c = GlobalStyle.BasicColor.Entry[entry];
  win::RECT r;
  win::GetClientRect(area, &r);
  win::HDC dc = win::GetDC(area);
  gdi::HBRUSH brush = gdi::CreateSolidBrush(
      gdi::RGB(static_cast<uint8_t>(c.R), static_cast<uint8_t>(c.G), static_cast<uint8_t>(c.B)));
  gdi::FillRect(dc, &r, brush);
  gdi::DeleteObject(brush);
  win::ReleaseDC(area, dc);
}

void DrawRotateDialogBall() {
  win::HWND area = ControlWindow(MakeControlId(ThreeDDetailsDialog, 0, DrawAreaControl));
  if (!area || !CurFrame)
    return;
  int32_t w = 0, h = 0;
  double aspect = 1.0;
  Svc().BallArea(&w, &h, &aspect);
  double r = std::max(1.0, std::min(h / 2.0 * aspect, w / 2.0) - 1.0);
  win::HDC dc = win::GetDC(area);
  win::RECT all{0, 0, w, h};
  gdi::FillRect(dc, &all, static_cast<gdi::HBRUSH>(gdi::GetStockObject(gdi::WHITE_BRUSH)));
  int cx = w / 2, cy = h / 2, ir = static_cast<int>(r);
  gdi::Ellipse(dc, cx - ir, cy - ir, cx + ir, cy + ir);
  // The direction mark: where the light comes from, seen on the ball.
  const XYZ_s &dir = CurFrame->GlobalThreeD.LightSourceDirection;
  int mx = cx - static_cast<int>(dir.X * r);
  int my = cy + static_cast<int>(dir.Y * r);
  gdi::Rectangle(dc, mx - 2, my - 2, mx + 3, my + 3);
  win::ReleaseDC(area, dc);
}

void LaunchThreeDDialog() {
  LaunchByNumber(73);
}

void SetProbeSheetPage(int32_t Page) {
  SelectPageOfSheet(134, Page);
}

void SetAtProbeSheetPage(int32_t Page) {
  SelectPageOfSheet(139, Page);
}

void SetStreamSheetPage(int32_t Page) {
  StreamPage = Page < 0 ? 0 : Page;
  SelectPageOfSheet(145, StreamPage);
}

int32_t StreamSheetPage() {
  return StreamPage;
}

void ResetUpdaters() {
  Services = UpdaterServices_s();
  RedrawPendingCache = 1;
  ModeTracking = 1;
  PaperSnap = FrameSnap = 0;
  RotateMode = 0;
  StreamPage = 0;
  ResetWindowsPrintSetup();
}
