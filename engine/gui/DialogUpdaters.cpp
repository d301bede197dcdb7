// The updaters of the dialogs' control groups that change with the frame
// mode or a choice in the dialog (see Updaters.h).
#include "engine/gui/Updaters.h"

#include "engine/action/Actions.h"
#include "engine/action/MacroRecord.h"
#include "engine/action/ThreeDActions.h"
#include "engine/framecore/FrameCore.h"
#include "engine/gui/DialogRegistry.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/gui/StatusLine.h"
#include "engine/gui/UpdaterControls.h"
#include "engine/settings/StyleCore.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace {
// The last mode given to SetRotateModeButtons, kept even while the dialog is down and read through
// RotateDialogMode.
int32_t RotateMode = 0;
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
    updaters::SetVisible(MakeControlId(Dialog, 0, id), Show);
}

// A control that does not exist counts as not checked.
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
  // Each position shows its own groups and hides the others. Position 4 shows 3940 to 3943, 3949
  // to 3953 and 3955 to 3973; position 3 shows just 3949 to 3952; position 5 shows none of them.
  // Since every group is set on each call, the result does not depend on the format chosen before.
  auto id = [](int Control) { return MakeControlId(ExportDialog, 0, Control); };
  auto among = [Format](std::initializer_list<int32_t> Positions) {
    for (int32_t p : Positions)
      if (p == Format)
        return true;
    return false;
  };
  ShowRange(ExportDialog, 3941, 3943, among({0, 2, 4}));
  updaters::SetVisible(id(3940), among({0, 2, 4, 6, 9}));
  ShowRange(ExportDialog, 3949, 3952, Format >= 0 && Format <= 4);
  updaters::SetVisible(id(3953), among({0, 2, 4}));
  updaters::SetVisible(id(3954), Format == 1);
  ShowRange(ExportDialog, 3944, 3945, Format >= 6 && Format <= 10);
  ShowRange(ExportDialog, 3955, 3973, Format == 4);
  ShowRange(ExportDialog, 3974, 3979, Format == 6);
  for (int control : {3980, 3981, 3987, 3988})
    updaters::SetVisible(id(control), Format == 9);
  ShowRange(ExportDialog, 3989, 3992, Format == 8);
  updaters::SetVisible(id(3993), Format == 7);
  if (Format != 5) {
    // While 3940 is checked, 3980, 3981 and 3953 are greyed. If 3940 does not exist, Checked gives
    // false and they are enabled.
    const Boolean_t enable = !Checked(id(3940));
    for (int control : {3980, 3981, 3953})
      updaters::SetSensitivity(id(control), enable);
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
  // Without a current frame the mode counts as sketch, which hides both groups. An XY frame hides
  // the field rows and then shows the XY rows; a 2D or 3D frame does the reverse.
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
  updaters::SetSensitivity(MakeControlId(StreamDialog, 0, 4951), Enable);
  updaters::SetSensitivity(MakeControlId(StreamDialog, 0, 4960), Enable);
}

// Exactly one of the two controls is asked to show, so they can take turns.
void TextDialogShowGroup(Boolean_t First) {
  updaters::SetVisible(MakeControlId(TextDialog, 0, 4970), First);
  updaters::SetVisible(MakeControlId(TextDialog, 0, 4971), !First);
}

void SetRotateModeButtons(int32_t Mode, Boolean_t Force) {
  // The labels and step boxes of each rotation kind: XYZ-axis, spherical,
  // roller ball.
  static const std::vector<int> Groups[3] = {
      {4719, 4720, 4721, 4707, 4717, 4711, 4709, 4713, 4715},
      {4704, 4706, 4705, 4692, 4700, 4694, 4696, 4698, 4702},
      {4734, 4735, 4736, 4737, 4722, 4730, 4726, 4724, 4728, 4732}};
  // Mode and style are stored before the test for the dialog, so a choice made while it is down is
  // kept for later.
  RotateMode = Mode;
  GlobalStyle.Interface.Rotation.RotationMode = Mode;
  ControlId_t dialog = MakeControlId(RotateDialog, 0, 0);
  // Force lets the controls be set when the dialog has a window but DlgIsUp does not report it up.
  // Without any window there is nothing to set.
  if (!DlgIsUp(dialog) && !(Force && ControlWindow(dialog)))
    return;
  // The three toggles are 4689 to 4691, in the order of Groups: mode 1 checks 4690, hides the
  // first and third groups and shows the second. A mode outside 0 to 2 clears the toggles and
  // hides all three groups.
  for (int i = 0; i < 3; i++)
    updaters::SetToggle(MakeControlId(RotateDialog, 0, 4689 + i), Mode == i);
  // Hidden first: the groups share one place in the dialog.
  for (int i = 0; i < 3; i++)
    if (Mode != i)
      for (int id : Groups[i])
        updaters::SetVisible(MakeControlId(RotateDialog, 0, id), false);
  if (Mode >= 0 && Mode < 3)
    for (int id : Groups[Mode])
      updaters::SetVisible(MakeControlId(RotateDialog, 0, id), true);
}

int32_t RotateDialogMode() {
  return RotateMode;
}

namespace {
// The page last asked for, kept so that StreamSheetPage can give it even when the sheet was not up
// to be switched.
int32_t StreamPage = 0;
constexpr double RadiansToDegrees = 180.0 / 3.14159265358979323846;

// Launches modeless with the main window as parent; a number with no registered launcher does
// nothing.
void LaunchByNumber(int32_t Number) {
  if (DialogLauncher_pf launcher = FindDialogLauncher(Number))
    DlgLaunch(MakeControlId(1, 0, 0), MakeControlId(Number, 0, 0), launcher, DialogMode_Modeless);
}

// A sheet that is not up is left alone, and a negative page means the first.
void SelectPageOfSheet(int32_t Sheet, int32_t Page) {
  if (DlgIsUp(MakeControlId(Sheet, 0, 0)))
    GetUpdaterServices().SelectSheetPage(Sheet, Page < 0 ? 0 : Page);
}
} // namespace

// Looks an event code up as an axis and a direction: 36025 gives axis 3 (PSI) and sign -1. Several
// codes can mean the same step, as 36030 and 36050 do. For an unknown code it returns false and
// leaves *Axis and *Sign untouched, so callers must set them beforehand or test the result.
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

// The step is kept in radians while Action_Rotate is given degrees: a step of pi/36 with code
// 36025 calls Action_Rotate(3, -5). An unknown code rotates nothing, but the dialog and the frame
// are still refreshed.
void Rotate3DButton(int32_t EventCode) {
  int32_t axis = 0, sign = 0;
  if (RotateOfButton(EventCode, &axis, &sign))
    Action_Rotate(axis, sign * GetUpdaterServices().RotateAngleStep() * RadiansToDegrees);
  GetUpdaterServices().RefreshRotateDialog();
  GetUpdaterServices().RedrawCurrentFrame();
}

void TranslateButton(int32_t EventCode) {
  // The action takes the step times 100: a step of 0.05 moves by 5 along one axis, with the sign
  // given by the code. An unknown code or a zero step leaves both at 0, and just the redraw
  // happens.
  double step = GetUpdaterServices().TranslateStep() * 100.0;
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
  GetUpdaterServices().RedrawCurrentFrame();
}

namespace {
// The ball's radius in pixels.
double BallRadius(int32_t Width, int32_t Height, double Aspect) {
  // The largest ball that fits, less one pixel of margin: an area of 100 by 80 with aspect 1 gives
  // min(40, 50) - 1 = 39. An area too small gives 1, so that callers can divide by the result.
  const double r = std::min(Height / 2.0 * Aspect, Width / 2.0) - 1.0;
  return r <= 0.0 ? 1.0 : r;
}
} // namespace

// The inverse of LightDirectionFromBall for points on the ball, so the signs in the two must
// change together. In an area of 100 by 80 with aspect 1 the direction (-1, 0) lands at (89, 40).
void BallPointOfLight(int32_t Width, int32_t Height, double Aspect, double DirX, double DirY,
                      double *X, double *Y, double *Radius) {
  const double r = BallRadius(Width, Height, Aspect);
  *X = Width / 2.0 - DirX * r;
  *Y = Height / 2.0 + DirY * r;
  *Radius = r;
}

// Turns a pixel into a unit vector whose Z is zero or more. In an area of 100 by 80 with aspect 1
// the centre gives (0, 0, 1) and the right rim, (89, 40), gives (-1, 0, 0).
void LightDirectionFromBall(int32_t Width, int32_t Height, double Aspect, int32_t X, int32_t Y,
                            double *DirX, double *DirY, double *DirZ) {
  const double r = BallRadius(Width, Height, Aspect);
  double dx = X - Width / 2.0;
  double dy = Height / 2.0 - Y; // upwards
  double length = std::sqrt(dx * dx + dy * dy);
  // A point outside the ball is pulled back to the rim along the same line, so (150, 40) in that
  // area gives the same direction as (89, 40).
  if (length > r) {
    dx *= r / length;
    dy *= r / length;
  }
  *DirX = -dx / r;
  *DirY = -dy / r;
  // On the rim rounding can make this slightly negative, and its square root would not be a
  // number; Z is then 0.
  double zz = 1.0 - *DirX * *DirX - *DirY * *DirY;
  *DirZ = zz > 0.0 ? std::sqrt(zz) : 0.0;
}

// Events 0 and 4 move the light with the pointer and redraw just the ball, which keeps the drag
// quick; event 1 ends it and redraws the plot.
void ThreeDBallCallback(int32_t Event, int32_t X, int32_t Y) {
  if (Event == 0 || Event == 4) {
    if (!CurFrame)
      return;
    int32_t w = 0, h = 0;
    double aspect = 1.0;
    GetUpdaterServices().BallArea(&w, &h, &aspect);
    // A reference, so the call below writes straight into the current frame.
    XYZ_s &dir = CurFrame->GlobalThreeD.LightSourceDirection;
    LightDirectionFromBall(w, h, aspect, X, Y, &dir.X, &dir.Y, &dir.Z);
    GetUpdaterServices().DrawBall();
  } else if (Event == 1) {
    // The drag set the direction unrecorded; the release records where it
    // ended, once.
    if (MacroRecordingActive)
      RecordLightSourceDirection();
    Action_ReDraw(true);
  }
}

// The working message is put up before the launch and taken down after it, so the two status calls
// must stay paired.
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
  updaters::SetVisible(MakeControlId(Dialog, 0, First), ShowFirst);
  updaters::SetVisible(MakeControlId(Dialog, 0, First + 1), !ShowFirst);
}

bool FieldFrame() {
  return updaters::IsFieldFrame(CurFrame);
}

bool XYFrame() {
  return CurFrame && CurFrame->FrameMode == Frame_XY;
}
} // namespace

void UpdateGeomDialogForm() {
  ControlId_t dialog = MakeControlId(GeomDialog, 0, 0);
  // Mouse modes 1 and 2 grey the Apply button; any other mode enables it.
  bool picking = CurrentMouseMode == 1 || CurrentMouseMode == 2;
  updaters::SetSensitivity(MakeControlId(GeomDialog, 0, GeomApplyControl), !picking);
  if (win::HWND window = ControlWindow(dialog))
    win::SendMessage(window, 1025, picking ? 1 : GeomApplyControl, 0);
  int32_t type = GetUpdaterServices().GeomTypeForDialog();
  // The wanted group is an index into GeomGroups: type 3 shows 3647, and type 5 shows 3644 as type
  // 0 does. A type with no group leaves wanted matching none of them.
  int wanted = type == 5 ? 0 : type; // 3D line segments share the line group
  for (int i = 0; i < 5; i++) {
    win::HWND group = ControlWindow(MakeControlId(GeomDialog, 0, GeomGroups[i]));
    if (group && win::IsWindowVisible(group) != (i == wanted))
      win::ShowWindow(group, i == wanted ? win::SW_SHOW : win::SW_HIDE);
  }
}

// Puts the picked text into the Text dialog's field. With nothing picked, the field and the
// default string are both emptied, so that an earlier text does not linger. The rest of the dialog
// is refreshed before the focus and selection are set.
void ShowPickedTextString(Boolean_t Focus) {
  ControlId_t field = MakeControlId(151, 0, TextStringField);
  std::string text;
  if (GetUpdaterServices().PickedTextString(&text)) {
    SetControlText(field, text.c_str());
  } else {
    SetControlText(field, "");
    GetUpdaterServices().ClearDefaultTextString();
  }
  GetUpdaterServices().RefreshTextDialog();
  win::HWND window = ControlWindow(field);
  if (!window)
    return;
  if (Focus)
    win::SetFocus(window);
  // 0 and -1 select the whole text, so typing replaces it. This happens with or without Focus.
  win::SendMessage(window, win::EM_SETSEL, 0, -1);
}

// Chooses the page set by frame mode: 0 for a field frame, and for an XY frame 1 when probing the
// nearest point, otherwise 2. Other frame modes keep the pages they have.
void ProbeSheetSetPagesForFrameMode() {
  if (!ControlWindow(MakeControlId(ProbeSheet, 0, 0)))
    return;
  if (FieldFrame())
    GetUpdaterServices().SetProbeSheetPages(0);
  else if (XYFrame())
    GetUpdaterServices().SetProbeSheetPages(GetUpdaterServices().XYProbeNearestPoint() ? 1 : 2);
}

// The frame mode picks the page, First picks the group: control 3710 when TRUE, 3711 when FALSE.
void ProbeSheetShowPage(Boolean_t First) {
  if (FieldFrame())
    ShowOneOfTwo(ProbeFieldInfoPage, 3710, First);
  else if (XYFrame())
    ShowOneOfTwo(ProbeXYInterpolationPage, 3710, First);
}

// Here the frame mode itself picks the group: 3712 for a field frame, 3713 for an XY frame.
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
  // Painted straight onto the control, so the colour lasts until the control next repaints itself.
  // The brush and the device context are both given back below.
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
  GetUpdaterServices().BallArea(&w, &h, &aspect);
  // The same margin and aspect rule as in BallRadius. If the two drift apart, the mark no longer
  // sits under the point that was clicked.
  double r = std::max(1.0, std::min(h / 2.0 * aspect, w / 2.0) - 1.0);
  win::HDC dc = win::GetDC(area);
  win::RECT all{0, 0, w, h};
  // A stock brush belongs to the system and is not deleted, unlike the one in
  // DrawPreferColorSwatch.
  gdi::FillRect(dc, &all, static_cast<gdi::HBRUSH>(gdi::GetStockObject(gdi::WHITE_BRUSH)));
  int cx = w / 2, cy = h / 2, ir = static_cast<int>(r);
  gdi::Ellipse(dc, cx - ir, cy - ir, cx + ir, cy + ir);
  // The direction mark: where the light comes from, seen on the ball.
  const XYZ_s &dir = CurFrame->GlobalThreeD.LightSourceDirection;
  // The same signs as in BallPointOfLight: a light with negative X is marked right of the centre,
  // one with positive Y below it.
  int mx = cx - static_cast<int>(dir.X * r);
  int my = cy + static_cast<int>(dir.Y * r);
  // GDI leaves out the right and bottom edges, so +3 makes a mark of 5 by 5 pixels centred on the
  // point.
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

// The page is stored before the sheet is looked for, so the choice holds while the sheet is down;
// a negative page is stored as 0.
void SetStreamSheetPage(int32_t Page) {
  StreamPage = Page < 0 ? 0 : Page;
  SelectPageOfSheet(145, StreamPage);
}

int32_t StreamSheetPage() {
  return StreamPage;
}

namespace updaters {

// Puts back the two values kept in this file; the rotation mode in GlobalStyle is not touched.
void ResetDialogUpdaters() {
  RotateMode = 0;
  StreamPage = 0;
}

} // namespace updaters
