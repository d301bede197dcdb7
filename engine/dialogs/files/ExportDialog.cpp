// The Export dialog (see ExportDialog.h). Its settings are a working copy
// of the style's export set-up; only OK writes them, before the file is
// asked for, so a cancelled file prompt keeps the new settings.
#include "engine/dialogs/files/ExportDialog.h"

#include "engine/action/OutputActions.h"
#include "engine/base/InputSpec.h"
#include "engine/dialogs/files/OutputDialogTemplates.h"
#include "engine/dialogs/pattern/DialogPattern.h"
#include "engine/gui/CustomControls.h"
#include "engine/gui/DialogRegistry.h"
#include "engine/gui/EngineApp.h"
#include "engine/gui/FileDialogs.h"
#include "engine/gui/MainMenuResource.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/gui/PrintJob.h"
#include "engine/gui/Updaters.h"
#include "engine/gui/ValueEntry.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/settings/StyleCore.h"
#include "engine/style/SetValue.h"

#include <array>
#include <iterator>
#include <string>

// Runs the Export dialog and the export that follows its OK. Events reach ExportDialogCallback:
// the init event copies the style's set-up into Work and fills the controls, and the list, field
// and switch handlers then change Work as the user edits. OK pushes Work through SetValue into
// GlobalStyle, drops the dialog and calls ExportToFile, which reads the style and not Work, so
// that order matters. ExportAppend lives outside both: its box changes it at once, and Cancel does
// not undo it.
Boolean_t ExportAppend = false;

namespace {
namespace exportdlg {

constexpr int32_t ExportNumber = 127, MonoNumber = 130, PlotterNumber = 131;
// Palette may hold other values than these two; the code here only asks whether it is PaletteColor
// and treats the rest as mono.
constexpr int32_t PaletteMono = 0, PaletteColor = 2;

constexpr int XFormat = 3926, XColor = 3940, XPrecision = 3942, XSpinner = 3943, XRegion = 3945,
              XFinal = 3951, XRough = 3952, XMono = 3953, XPlotter = 3954, XPreviewType = 3958,
              XPreviewDepthLabel = 3963, XPreviewDepth = 3964, XWidthLabel = 3970, XWidth = 3971,
              XHeightLabel = 3972, XHeight = 3973, XPSScale = 3975, XLeft = 3977, XBottom = 3979,
              XTiffDepth = 3981, XTiffScale = 3988, XStandard = 3991, XByte = 3992, XAppend = 3993;
// The events of the lists (EFormat, EPreviewDepth, ERegion, EPreviewType, ETiffDepth) are bases to
// which the picked position is added. The gap after each must hold its list: the 11 formats take
// 34240 to 34250, below EPreviewDepth at 34260.
constexpr int32_t EColor = 34220, ERough = 34221, EFinal = 34222, EPSScale = 34223,
                  ETiffScale = 34224, ELeft = 34225, EBottom = 34226, EWidth = 34228,
                  EHeight = 34229, EPrecision = 34231, EUp = 34232, EDown = 34233, EMono = 34234,
                  EPlotter = 34235, EStandard = 34236, EByte = 34237, EAppend = 34239,
                  EFormat = 34240, EPreviewDepth = 34260, ERegion = 34290, EPreviewType = 34300,
                  ETiffDepth = 34320;

// The Format list: each position's format, file pattern and description.
struct FormatRow_s {
  const char *Text;
  int32_t Format;
  const char *Pattern;
  const char *Description;
};
// A row's index is its menu position and its event offset, because AddExportDialogResources builds
// the menu from this table. A new or moved row therefore needs no other change to the list, but
// each Format must appear once, as lookups stop at the first match.
constexpr FormatRow_s FormatRows[] = {
    {"PostScript", ExportFormat_PS, "*.ps", "PostScript Files"},
    {"HP-GL", ExportFormat_HPGL, "*.hp", "HP-GL Files"},
    {"HP-GL/2", ExportFormat_HPGL2, "*.hp2", "HP-GL/2 Files"},
    {"LaserGraphics", ExportFormat_LaserGraphics, "*.lg", "LaserGraphics Files"},
    {"EPS", ExportFormat_EPS, "*.eps", "EPS Files"},
    {"Windows Metafile", ExportFormat_WindowsMetafile, "*.wmf", "Windows Metafiles"},
    {"PS Bitmap", ExportFormat_PSImage, "*.ps", "PostScript Files"},
    {"Raster Metafile", ExportFormat_RasterMetafile, "*.rm", "Raster Metafiles"},
    {"Sun Raster", ExportFormat_SunView, "*.sun", "Sun Raster Files"},
    {"TIFF", ExportFormat_TIFF, "*.tif", "TIFF Files"},
    {"X-Windows", ExportFormat_XWindows, "*.xd", "X Window Dump Files"}};
constexpr int NumFormatRows = static_cast<int>(std::size(FormatRows));
// Indexed by menu position, so the order must match the five texts of both depth menus in
// AddExportDialogResources; 0 is their "On/Off" item.
constexpr int16_t Depths[] = {0, 1, 2, 4, 8};
constexpr int NumDepths = static_cast<int>(std::size(Depths));

// The same spec serves to show a value and to read it back; PrecisionSpec also governs the
// spinner's steps.
const InputSpec PrecisionSpec = {InputKind_Short, 0.0, 8.0, 1.0, nullptr, 0};
const InputSpec PreviewSizeSpec = {InputKind_Short, 4.0, 32766.0, 1.0, nullptr, 0};
const InputSpec ScaleSpec = {InputKind_Double, 1e-150, 1e150, 1.0, nullptr};
const InputSpec OffsetSpec = {InputKind_Double, 0.0, 1e150, 1.0, nullptr};

// The working copy; its file name is not used (the prompt starts from the
// style's).
ExportSetupStyle_s Work;
// The name the file prompt starts from. ExportToFile seeds it from the style on entry and replaces
// it with each pick, so a repeated prompt starts from the last choice.
std::string ExportFileDefault;

// Control 0 stands for the dialog itself, as in the DlgExists and DlgDrop calls.
ControlId_t Id(int Control) {
  return MakeControlId(ExportNumber, 0, static_cast<uint32_t>(Control));
}

// A format's list position; formats outside the list show position 0.
int PositionOfFormat(int32_t Format) {
  for (int p = 0; p < NumFormatRows; p++)
    if (FormatRows[p].Format == Format)
      return p;
  // Only the shown position falls back: LoadExportDialog leaves Work.ExportFormat alone, so an
  // unlisted format such as ExportFormat_SGI is kept until the user picks a row.
  return 0;
}

// The search can start at 1 because position 0 is both the place of depth 0 and the answer for a
// depth not in the table: 4 gives 3, while 24 gives 0.
int PositionOfDepth(int16_t Depth) {
  for (int p = 1; p < NumDepths; p++)
    if (Depths[p] == Depth)
      return p;
  return 0;
}

// For lists whose stored value is the position itself. A value outside the list shows the first
// item: with Count 3, 2 stays 2 but 3 and -1 give 0.
int PositionInRange(int32_t Value, int32_t Count) {
  return Value >= 0 && Value < Count ? Value : 0;
}

SetValueReturnCode_e SetExport(double D, ArbParam_t I, ArbParam_t P2, ArbParam_t P3 = -1) {
  return SetValue(0, D, I, AssignOp_Equals, MacroOption_EXPORTSETUP, P2, P3, -1, -1, -1, true);
}

// 3980 is the label of the TIFF depth list. The depth controls and the Color to Mono button are
// usable only while the palette is not color.
void EnableForPalette() {
  const Boolean_t mono = Work.Palette != PaletteColor;
  for (int c : {3980, XTiffDepth, XMono})
    DlgSetSensitivity(Id(c), mono);
}

void LoadExportDialog() {
  if (!DlgExists(Id(0)))
    return;
  Work = GlobalStyle.ExportSetup;
  // The structure copy also took the style's string pointer; clearing it keeps Work from holding a
  // pointer to a name that ExportToFile later replaces in the style.
  Work.ExportFName = nullptr;
  const int position = PositionOfFormat(Work.ExportFormat);
  DlgToggleSet(Id(XColor), Work.Palette == PaletteColor);
  // Takes the list position, not the format value, just as HandleExportList passes it.
  UpdateExportDialogForFormat(position);
  DlgOptionMenuSet(Id(XFormat), position);
  DlgToggleSet(Id(XStandard), Work.SunRasterFormat == 1);
  DlgToggleSet(Id(XByte), Work.SunRasterFormat == 2);
  // Both radio buttons are set from the one flag, so exactly one of them is on.
  DlgToggleSet(Id(XRough), Work.MakeRoughDraft);
  DlgToggleSet(Id(XFinal), !Work.MakeRoughDraft);
  DlgToggleSet(Id(XAppend), ExportAppend);
  DlgOptionMenuSet(Id(XRegion), PositionInRange(Work.BitDumpRegion, 3));
  DlgOptionMenuSet(Id(XPreviewType), PositionInRange(Work.EPSPreviewImage.ImageType, 4));
  DlgOptionMenuSet(Id(XPreviewDepth), PositionOfDepth(Work.EPSPreviewImage.ImageDepth));
  DlgOptionMenuSet(Id(XTiffDepth), PositionOfDepth(Work.ImageDepth));
  DlgTextFieldSetValue(Id(XLeft), &OffsetSpec, Work.LeftExportOffsetForPS, nullptr);
  DlgTextFieldSetValue(Id(XBottom), &OffsetSpec, Work.BottomExportOffsetForPS, nullptr);
  DlgTextFieldSetValue(Id(XPSScale), &ScaleSpec, Work.ExportScaleFactor, nullptr);
  DlgTextFieldSetValue(Id(XTiffScale), &ScaleSpec, Work.ExportScaleFactor, nullptr);
  DlgTextFieldSetValue(Id(XPrecision), &PrecisionSpec, Work.Precision, nullptr);
  DlgTextFieldSetValue(Id(XWidth), &PreviewSizeSpec, Work.EPSPreviewImage.ImageWidth, nullptr);
  DlgTextFieldSetValue(Id(XHeight), &PreviewSizeSpec, Work.EPSPreviewImage.ImageHeight, nullptr);
  // Depends on Work's preview type, so Work must be filled by now.
  UpdateEpsPreviewControls();
}

// Both scale fields show the one scale factor.
void ShowScale() {
  DlgTextFieldSetValue(Id(XPSScale), &ScaleSpec, Work.ExportScaleFactor, nullptr);
  DlgTextFieldSetValue(Id(XTiffScale), &ScaleSpec, Work.ExportScaleFactor, nullptr);
}

// Writes the values whether or not they were edited. The file name is left out, since Work's is
// NULL and ExportToFile sets the real one.
void ApplyExportSetup() {
  const EPSPreviewImage_s &p = Work.EPSPreviewImage;
  SetExport(0, Work.ExportFormat, MacroOption_EXPORTFORMAT);
  SetExport(0, Work.Precision, MacroOption_PRECISION);
  SetExport(0, Work.MakeRoughDraft, MacroOption_MAKEROUGHDRAFT);
  SetExport(0, Work.Palette, MacroOption_PALETTE);
  SetExport(0, Work.ImageDepth, MacroOption_IMAGEDEPTH);
  SetExport(0, Work.SunRasterFormat, MacroOption_SUNRASTERFORMAT);
  SetExport(0, Work.BitDumpRegion, MacroOption_BITDUMPREGION);
  // No control here edits this value; it goes back as it was copied from the style.
  SetExport(0, Work.WindowsMetafileFormat, MacroOption_WINDOWSMETAFILEFORMAT);
  SetExport(0, p.ImageType, MacroOption_EPSPREVIEWIMAGE, MacroOption_IMAGETYPE);
  SetExport(0, p.ImageWidth, MacroOption_EPSPREVIEWIMAGE, MacroOption_IMAGEWIDTH);
  SetExport(0, p.ImageHeight, MacroOption_EPSPREVIEWIMAGE, MacroOption_IMAGEHEIGHT);
  SetExport(0, p.ImageDepth, MacroOption_EPSPREVIEWIMAGE, MacroOption_IMAGEDEPTH);
  SetExport(Work.ExportScaleFactor, 0, MacroOption_EXPORTSCALEFACTOR);
  SetExport(Work.LeftExportOffsetForPS, 0, MacroOption_LEFTEXPORTOFFSETFORPS);
  SetExport(Work.BottomExportOffsetForPS, 0, MacroOption_BOTTOMEXPORTOFFSETFORPS);
}

// The events of the value lists; FALSE for another event.
Boolean_t HandleExportList(int32_t Event) {
  // Subtracting the base gives the row: 34249 - 34240 = 9, which is TIFF.
  if (Event >= EFormat && Event < EFormat + NumFormatRows) {
    Work.ExportFormat = FormatRows[Event - EFormat].Format;
    UpdateExportDialogForFormat(Event - EFormat);
  } else if (Event >= EPreviewDepth && Event < EPreviewDepth + NumDepths) {
    // Here the position must be translated: event 34263 is position 3, hence depth 4.
    Work.EPSPreviewImage.ImageDepth = Depths[Event - EPreviewDepth];
  } else if (Event >= ETiffDepth && Event < ETiffDepth + NumDepths) {
    Work.ImageDepth = Depths[Event - ETiffDepth];
  } else if (Event >= ERegion && Event < ERegion + 3) {
    // The region, like the preview type below, is stored as the position itself, with no table
    // between.
    Work.BitDumpRegion = Event - ERegion;
  } else if (Event >= EPreviewType && Event < EPreviewType + 4) {
    Work.EPSPreviewImage.ImageType = Event - EPreviewType;
    // The type decides which of the size and depth controls are usable, so they are refreshed with
    // each pick.
    UpdateEpsPreviewControls();
  } else {
    return false;
  }
  return true;
}

// The events of the fields and spinner; FALSE for another event.
Boolean_t HandleExportField(int32_t Event) {
  switch (Event) {
  // The value is read from the field that raised the event, because the other one still shows the
  // old factor; ShowScale then brings both into line with Work.
  case EPSScale:
  case ETiffScale:
    DlgTextFieldGetDouble(Id(Event == EPSScale ? XPSScale : XTiffScale), &Work.ExportScaleFactor,
                          &ScaleSpec, true);
    ShowScale();
    return true;
  case ELeft:
    DlgTextFieldGetDouble(Id(XLeft), &Work.LeftExportOffsetForPS, &OffsetSpec, true);
    return true;
  case EBottom:
    DlgTextFieldGetDouble(Id(XBottom), &Work.BottomExportOffsetForPS, &OffsetSpec, true);
    return true;
  // Fields are read into Work on their commit events; OK does not read them again.
  case EWidth:
    DlgTextFieldGetShort(Id(XWidth), &Work.EPSPreviewImage.ImageWidth, &PreviewSizeSpec, true);
    return true;
  case EHeight:
    DlgTextFieldGetShort(Id(XHeight), &Work.EPSPreviewImage.ImageHeight, &PreviewSizeSpec, true);
    return true;
  case EPrecision:
    DlgTextFieldGetShort(Id(XPrecision), &Work.Precision, &PrecisionSpec, true);
    return true;
  // These two events have no row in ExportEvents: OnMessage sends them when the spinner reports a
  // click.
  case EUp:
  case EDown:
    DlgShiftValue(Id(XPrecision), &PrecisionSpec, Event == EUp ? 1.0 : -1.0, &Work.Precision);
    return true;
  default:
    return false;
  }
}

// The events of the buttons and boxes; FALSE for another event.
Boolean_t HandleExportSwitch(int32_t Event) {
  switch (Event) {
  case EColor:
    // Any palette other than color becomes color, and color becomes PaletteMono, so a third value
    // is not restored by clicking twice.
    Work.Palette = Work.Palette == PaletteColor ? PaletteMono : PaletteColor;
    EnableForPalette();
    return true;
  case ERough:
  case EFinal:
    Work.MakeRoughDraft = Event == ERough;
    return true;
  case EStandard:
  case EByte:
    Work.SunRasterFormat = Event == EStandard ? 1 : 2;
    return true;
  case EAppend:
    // Not part of Work, so OK has nothing to write for it; ExportToFile reads it directly.
    ExportAppend = !ExportAppend;
    return true;
  case EMono:
  case EPlotter: {
    // One number serves both to build the launched dialog's id and to find its launcher.
    const int32_t number = Event == EMono ? MonoNumber : PlotterNumber;
    DlgLaunch(Id(Event == EMono ? XMono : XPlotter), MakeControlId(number, 0, 0),
              FindDialogLauncher(number), DialogMode_ModelessLocked);
    return true;
  }
  default:
    return false;
  }
}

// ---- Window class and template -----------------------------------------------------

std::vector<ControlEvent_s> ExportEvents() {
  using E = ControlEvent_s;
  // Each row ties a control and a kind of notification to an event. For a List row the event is
  // the base of the range that HandleExportList decodes.
  return {{XFormat, E::List, EFormat},
          {XColor, E::Clicked, EColor},
          {XPrecision, E::Commit, EPrecision},
          {XRegion, E::List, ERegion},
          {XFinal, E::Clicked, EFinal},
          {XRough, E::Clicked, ERough},
          {XMono, E::Clicked, EMono},
          {XPlotter, E::Clicked, EPlotter},
          {XPreviewType, E::List, EPreviewType},
          {XPreviewDepth, E::List, EPreviewDepth},
          {XWidth, E::Commit, EWidth},
          {XHeight, E::Commit, EHeight},
          {XPSScale, E::Commit, EPSScale},
          {XLeft, E::Commit, ELeft},
          {XBottom, E::Commit, EBottom},
          {XTiffDepth, E::List, ETiffDepth},
          {XTiffScale, E::Commit, ETiffScale},
          {XStandard, E::Clicked, EStandard},
          {XByte, E::Clicked, EByte},
          {XAppend, E::Clicked, EAppend}};
}

// m_fields takes its size from this array, so a field added here gets its edit object without
// further change.
constexpr int ExportFields[] = {XPrecision, XWidth, XHeight, XPSScale, XLeft, XBottom, XTiffScale};
// These control ids are also the ids of the menu resources that fill the lists, so each needs an
// entry in AddExportDialogResources.
constexpr int ExportLists[] = {XFormat, XRegion, XPreviewType, XPreviewDepth, XTiffDepth};
// Every option group's controls, hidden until a format shows them.
constexpr int OptionControls[] = {3941, 3942, 3943, 3944, 3945, 3950, 3951, 3952, 3953,
                                  3954, 3955, 3956, 3957, 3958, 3963, 3964, 3970, 3971,
                                  3972, 3973, 3974, 3975, 3976, 3977, 3978, 3979, 3980,
                                  3981, 3987, 3988, 3990, 3991, 3992, 3993};

// Adds to the pattern dialog the subclassed fields, the lists filled from menus, the option groups
// that start hidden, and the spinner's messages turned into events.
class CQZExportDialog : public CQZPatternDialog {
public:
  explicit CQZExportDialog(DialogStart_s Start)
      : CQZPatternDialog(ExportNumber, Start, ExportDialogCallback, ExportEvents()) {}

protected:
  Boolean_t SubclassControls() override {
    if (!SubclassEach(m_fields, ExportFields, m_hWnd))
      return false;
    // Ties the spinner to the precision field it stands beside.
    if (!m_spinner.SubclassDlgItem(XSpinner, m_hWnd, XPrecision))
      return false;
    for (int list : ExportLists)
      FillComboFromMenuResource(GetDlgItem(list), list);
    // The option groups overlap in the template, so showing them all at once would draw them over
    // one another.
    for (int c : OptionControls)
      win::ShowWindow(GetDlgItem(c), win::SW_HIDE);
    // CheckRadioButton clears every button from the first id to the last and checks one, so the
    // ids of each pair must stay adjacent: 3951 and 3952 here, 3991 and 3992 below.
    win::CheckRadioButton(m_hWnd, XFinal, XRough, XFinal);
    win::CheckRadioButton(m_hWnd, XStandard, XByte, XStandard);
    return true;
  }
  bool OnMessage(win::UINT Message, win::WPARAM WParam, win::LPARAM LParam,
                 intptr_t *Result) override {
    // Spinner messages are handled here and go no further; everything else is left to the base
    // class.
    if (Message == SpinnerUpMessage || Message == SpinnerDownMessage) {
      ExportDialogCallback(Message == SpinnerUpMessage ? EUp : EDown);
      *Result = 0;
      return true;
    }
    return CQZPatternDialog::OnMessage(Message, WParam, LParam, Result);
  }

private:
  std::array<CQZEdit, std::size(ExportFields)> m_fields;
  CQZSpinner m_spinner;
};

// Groups for different formats reuse the same area: Quality and Sun Format both sit at 8, 46, and
// Extra Precision shares its row with Image Region. A new control there also belongs in
// OptionControls, or it would show from the start.
win::DialogTemplate ExportTemplate() {
  outputdlg::Items i;
  i.Label(3927, "&Format", 8, 8, 50);
  i.Menu(XFormat, 62, 8, 100);
  i.Check(XColor, "&Color", 172, 9, 60);
  i.Label(3941, "E&xtra Precision", 8, 28, 60);
  i.Field(XPrecision, 72, 28, 36);
  i.Spinner(XSpinner, 110, 28);
  i.Label(3944, "I&mage Region", 8, 28, 60);
  i.Menu(XRegion, 72, 28, 90);
  i.Group(3950, "Quality", 8, 46, 120, 40);
  i.Radio(XFinal, "F&inal Draft", 14, 58, 100, true);
  i.Radio(XRough, "&Rough Draft", 14, 70, 100, false);
  i.Button(XMono, "Color to Mono...", 136, 50, 80);
  i.Button(XPlotter, "Pen Plotter...", 136, 68, 80);
  i.Group(3955, "", 8, 92, 230, 60);
  i.Label(3956, "EPS Preview Image Settings", 14, 92, 120);
  i.Label(3957, "&Type", 14, 104, 40);
  i.Menu(XPreviewType, 56, 104, 70);
  i.Label(XPreviewDepthLabel, "&Depth", 132, 104, 30);
  i.Menu(XPreviewDepth, 164, 104, 70);
  i.Label(XWidthLabel, "&Width", 14, 124, 40);
  i.Field(XWidth, 56, 124, 50);
  i.Label(XHeightLabel, "&Height", 132, 124, 30);
  i.Field(XHeight, 164, 124, 50);
  i.Label(3974, "&Scale", 8, 48, 50);
  i.Field(XPSScale, 72, 48, 60);
  i.Label(3976, "Left &Offset", 8, 64, 60);
  i.Field(XLeft, 72, 64, 60);
  i.Label(3978, "&Bottom Offset", 8, 80, 60);
  i.Field(XBottom, 72, 80, 60);
  i.Label(3980, "&Depth", 8, 48, 50);
  i.Menu(XTiffDepth, 72, 48, 90);
  i.Label(3987, "&Scale", 8, 66, 50);
  i.Field(XTiffScale, 72, 66, 60);
  i.Group(3990, "Sun Format", 8, 46, 120, 40);
  i.Radio(XStandard, "&Standard", 14, 58, 100, true);
  i.Radio(XByte, "&Byte Encoded", 14, 70, 100, false);
  i.Check(XAppend, "&Append to Current Raster Metafile", 8, 50, 160);
  i.OkCancelHelp(76, 160);
  // The items are moved into the frame, so nothing may be added to them after this.
  return outputdlg::Frame("Export", 246, 180, std::move(i));
}

} // namespace exportdlg
} // namespace

// The type is a position in the preview menu: None (0) disables depth and size, TIFF (1) enables
// both, and EPSIV2 (2) and FrameMaker (3) enable the size only.
void UpdateEpsPreviewControls() {
  using namespace exportdlg;
  const int32_t kind = Work.EPSPreviewImage.ImageType;
  DlgSetSensitivity(Id(XPreviewDepthLabel), kind == 1);
  DlgSetSensitivity(Id(XPreviewDepth), kind == 1);
  for (int c : {XWidthLabel, XWidth, XHeightLabel, XHeight})
    DlgSetSensitivity(Id(c), kind != 0);
}

// Both results point to string literals, so the caller must not free them. A format found nowhere
// keeps the PostScript pair set at the top.
void ExportFileFilter(int32_t Format, const char **Pattern, const char **Description) {
  using namespace exportdlg;
  *Pattern = "*.ps";
  *Description = "PostScript Files";
  // SGI has no row in FormatRows and is answered before the search.
  if (Format == ExportFormat_SGI) {
    *Pattern = "*.sgi";
    *Description = "SGI Raster Files";
    return;
  }
  for (const FormatRow_s &row : FormatRows)
    if (row.Format == Format) {
      *Pattern = row.Pattern;
      *Description = row.Description;
      return;
    }
}

// Prompts and exports until an export succeeds (TRUE) or the user cancels the prompt (FALSE); a
// failed export brings the prompt back.
Boolean_t ExportToFile() {
  using namespace exportdlg;
  const char *fname = GlobalStyle.ExportSetup.ExportFName;
  // Copied into a string because the SetExport call below replaces the style's name while the loop
  // still needs a default.
  ExportFileDefault = fname ? fname : "";
  for (;;) {
    const int32_t format = GlobalStyle.ExportSetup.ExportFormat;
    const char *pattern = nullptr, *description = nullptr;
    ExportFileFilter(format, &pattern, &description);
    std::string name;
    if (!DialogGetFileName(FileDialog_Write, &name, "Select Export File", ExportFileDefault.c_str(),
                           description, pattern, MainWindow, 1110))
      return false;
    ExportFileDefault = name;
    // The action is not given a name, so the style must hold it first. It stays there even when
    // the export fails.
    SetExport(0, reinterpret_cast<ArbParam_t>(name.c_str()), MacroOption_EXPORTFNAME);
    // The append choice counts for Raster Metafile alone: with the box left on and the format
    // TIFF, the argument is FALSE.
    if (Action_Export(format == ExportFormat_RasterMetafile && ExportAppend))
      return true;
  }
}

void ExportDialogCallback(int32_t Event) {
  ResetIncompleteMouseMode(0);
  using namespace exportdlg;
  switch (Event) {
  case DialogEvent_Init:
    LoadExportDialog();
    return;
  case DialogEvent_OK:
    // Must come before ExportToFile, which takes the format from the style.
    ApplyExportSetup();
    DlgDrop(Id(0));
    ExportToFile();
    return;
  case DialogEvent_Cancel:
  case DialogEvent_Close:
    DlgDrop(Id(0));
    return;
  default:
    // Each handler returns FALSE for an event that is not its own, which passes it to the next.
    // The event numbers do not overlap, and an event none of them knows is ignored.
    if (!HandleExportList(Event) && !HandleExportField(Event))
      HandleExportSwitch(Event);
  }
}

void AddExportDialogResources(win::ResourceTable *Table) {
  using namespace exportdlg;
  // Starts from a menu with an empty popup and appends the format texts; the item ids run from 1,
  // one above the list position.
  win::MenuTemplate formats = OptionsMenu({});
  for (const FormatRow_s &row : FormatRows)
    formats.Items[0].Popup.push_back(
        {row.Text, static_cast<win::UINT>(formats.Items[0].Popup.size() + 1), 0, {}});
  Table->Menus[XFormat] = formats;
  // The item counts here, three regions and four preview types, are repeated as plain numbers in
  // LoadExportDialog and HandleExportList and must change together with them.
  Table->Menus[XRegion] = OptionsMenu({"Current Frame", "All Frames", "WorkArea"});
  Table->Menus[XPreviewType] = OptionsMenu({"None", "TIFF", "EPSIV2", "FrameMaker"});
  Table->Menus[XPreviewDepth] =
      OptionsMenu({"On/Off", "1-Bit Gray", "2-Bit Gray", "4-Bit Gray", "8-Bit Gray"});
  Table->Menus[XTiffDepth] =
      OptionsMenu({"On/Off", "1 Bit/Pixel", "2 Bit/Pixel", "4 Bit/Pixel", "8 Bit/Pixel"});
  // The template's resource id, 3925, is separate from the dialog number 127 used for the launcher
  // and the control ids.
  Table->Dialogs[3925] = ExportTemplate();
}

// Makes the dialog available in two parts: the adder supplies its menus and template, and the
// launcher lets it be opened by number.
void InstallExportDialog() {
  AddEngineResourceAdder(AddExportDialogResources);
  RegisterDialogLauncher(exportdlg::ExportNumber, LaunchPatternDialog<exportdlg::CQZExportDialog>);
}

// Work needs no reset, since LoadExportDialog overwrites it from the style whenever the dialog is
// filled.
void ResetExportDialog() {
  ExportAppend = false;
  exportdlg::ExportFileDefault.clear();
}
