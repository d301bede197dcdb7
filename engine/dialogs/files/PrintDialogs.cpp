// The printing dialogs (see PrintDialogs.h). Print Setup keeps its fourteen
// texts as its own copies until the dialog goes: OK applies them as a whole,
// and a text the style refuses leaves the dialog open with every text as the
// user typed it.
#include "engine/dialogs/files/PrintDialogs.h"

#include "engine/action/OutputActions.h"
#include "engine/base/InputSpec.h"
#include "engine/dialogs/files/OutputDialogTemplates.h"
#include "engine/dialogs/pattern/DialogPattern.h"
#include "engine/graphics/GraphicsTypes.h"
#include "engine/gui/CustomControls.h"
#include "engine/gui/DialogRegistry.h"
#include "engine/gui/EngineApp.h"
#include "engine/gui/FileDialogs.h"
#include "engine/gui/MainMenu.h"
#include "engine/gui/MainMenuResource.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/gui/Updaters.h"
#include "engine/gui/ValueEntry.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/settings/StyleCore.h"
#include "engine/style/SetValue.h"

#include <array>
#include <cstdlib>
#include <string>

namespace {
namespace printdlg {

// The four dialogs share one cycle built on these numbers: Init or Reset loads working copies from
// the global style, field commits change only those copies, and OK writes them back through
// SetPrint before the dialog is dropped. Print launches Print Setup, which in turn launches the
// monochrome and pen plotter dialogs. The same numbers serve as the dialog part of a control id
// and as the key of the launcher registry.
constexpr int32_t SetupNumber = 128, PrintNumber = 129, MonoNumber = 130, PlotterNumber = 131;
// Where code tests for PaletteColor alone, as SpoolIndex does, the pen palette falls in with
// monochrome.
constexpr int32_t PaletteMono = 0, PalettePen = 1, PaletteColor = 2;
// The 23 pens are the 16 basic colours followed by the 7 object pens, so a pen index of 16 or more
// belongs to an object.
constexpr int NumShades = 16, NumPens = 23;

// Print (129).
constexpr int PFormatLabel = 4022, PCopiesLabel = 4023, PCopies = 4024, PSpinner = 4025,
              PToFile = 4026, PSetup = 4027, PReset = 4030;
// EPUp and EPDown have no entry in PrintEvents; the dialog class raises them from the spinner's
// messages.
constexpr int32_t EPReset = 34001, EPToFile = 34005, EPCopies = 34006, EPUp = 34007, EPDown = 34008,
                  EPSetup = 34009;
// Print Setup (128).
constexpr int SFormat = 3998, SColor = 4004, SStartup = 4006, SMopup = 4008, SSpooler = 4010,
              SPrecisionLabel = 4011, SPrecision = 4012, SSpinner = 4013, SMono = 4014,
              SPlotter = 4015, SReset = 4018;
// ESFormat is the base of a range: the menu position is added to it, so the four formats arrive as
// 34040 to 34043, well short of ESColor.
constexpr int32_t ESReset = 34000, ESFormat = 34040, ESColor = 34072, ESStartup = 34073,
                  ESMopup = 34074, ESSpooler = 34075, ESPrecision = 34076, ESUp = 34078,
                  ESDown = 34080, ESMono = 34088, ESPlotter = 34090;
// Monochrome/GrayScale Mappings (130).
constexpr int MLineFirst = 4051, MFloodFirst = 4068, MReset = 4086;
// Both are bases of sixteen events, one per colour: 34175 to 34190 for lines and text, 34200 to
// 34215 for floods. The callback recovers the colour by subtraction, so the ranges must not meet.
constexpr int32_t EMReset = 34002, EMLine = 34175, EMFlood = 34200;
// Pen Plotter (131).
constexpr int QSpeed = 4090, QSpinner = 4091, QColorFirst = 4110, QReset = 4144;
constexpr int32_t EQReset = 34003, EQSpeed = 34120, EQUp = 34122, EQDown = 34124,
                  EQColorPen = 34130;
// The object pens in pen-map order 16 .. 22 and their fields and events.
constexpr int ObjectPenFields[] = {4135, 4137, 4138, 4140, 4139, 4141, 4136};
// Neither the fields nor the events run in pen order, hence the parallel tables. Entry i of each
// table here belongs to pen 16 + i: event 34163 is entry 3, so pen 19, field 4140 and the Stream
// label. A change to one table needs the same change in the others.
constexpr int32_t ObjectPenEvents[] = {34166, 34160, 34161, 34163, 34162, 34164, 34165};
constexpr const char *ObjectPenLabels[] = {"&Axis",        "Maj&or Grid",  "Mi&nor Grid", "&Stream",
                                           "&Multi-Color", "&Zone Bounds", "&Labels"};

// The position is the colour index that the shade arrays, the first sixteen pens and the control
// numbers all count by.
constexpr const char *ColorLabels[NumShades] = {"&Black",    "&Red",      "&Green",    "Bl&ue",
                                                "&Cyan",     "&Yellow",   "&Purple",   "&White",
                                                "Custom &1", "Custom &2", "Custom &3", "Custom &4",
                                                "Custom &5", "Custom &6", "Custom &7", "Custom &8"};

const InputSpec CopiesSpec = {InputKind_Short, 1.0, 500.0, 1.0, nullptr, 0};
const InputSpec PrecisionSpec = {InputKind_Short, 0.0, 8.0, 1.0, nullptr, 0};
const InputSpec SpeedSpec = {InputKind_Short, 1.0, 100.0, 1.0, nullptr, 0};
const InputSpec PenSpec = {InputKind_Short, 0.0, 16.0, 1.0, nullptr, 0};
// Shades are held as the style holds them, up to 1, although the columns are headed in percent;
// PrintMonoOK converts when it writes.
const InputSpec ShadeSpec = {InputKind_Double, 0.0, 1.0, 100.0, nullptr};

// The spool commands and job-control texts in the style's order, with the
// keywords SetValue knows them by.
constexpr int32_t SpoolWords[] = {MacroOption_HPGL2MONOSPOOLCMD, MacroOption_HPGL2COLORSPOOLCMD,
                                  MacroOption_HPGLSPOOLCMD,      MacroOption_PSMONOSPOOLCMD,
                                  MacroOption_PSCOLORSPOOLCMD,   MacroOption_LGSPOOLCMD};
// The four mop-up texts come first and the four start-up texts after them, each group in the
// driver order of JobIndex.
constexpr int32_t JobWords[] = {MacroOption_HPGLMOPUPSTR, MacroOption_HPGL2MOPUPSTR,
                                MacroOption_POSTMOPUPSTR, MacroOption_LGMOPUPSTR,
                                MacroOption_HPGLSETUPSTR, MacroOption_HPGL2SETUPSTR,
                                MacroOption_POSTSETUPSTR, MacroOption_LGSETUPSTR};
// These checks catch a missing or extra keyword but not a wrong order, which must be kept by hand
// along with JobIndex and SpoolIndex.
static_assert(std::size(SpoolWords) == NumSpoolerCommands, "one keyword per spool command");
static_assert(std::size(JobWords) == NumJobControlStrings, "one keyword per job-control text");
// Added to JobIndex to reach a text: the PostScript start-up text is 4 + 2 = 6, which is
// MacroOption_POSTSETUPSTR in JobWords, and its mop-up text is 0 + 2 = 2.
constexpr int MopupBase = 0, SetupBase = 4;

// ---- Working copies ------------------------------------------------------------------

// The palette Print and Print Setup share.
int32_t SharedPalette = PaletteMono;

// These live outside the dialog object, so the dialog can be shown afresh from them without losing
// what the user has changed but not yet confirmed.
Boolean_t WorkToFile = false;
int16_t WorkCopies = 1;

int32_t WorkDriver = PrintDriver_PS;
int16_t WorkPrecision = 0;
// Texts for every driver are held at once, so switching the format back and forth keeps what was
// committed for each.
std::array<std::string, NumSpoolerCommands> WorkSpool;
std::array<std::string, NumJobControlStrings> WorkJob;
// Set by OK and Cancel: commits of the fields' last texts are not taken.
Boolean_t SetupClosing = false;

std::array<double, NumShades> WorkLineShades{};
std::array<double, NumShades> WorkFloodShades{};

int16_t WorkSpeed = 28;
// Indexed like the style's PlotterPenMap: colours at 0 to 15, objects at 16 to 22.
std::array<int16_t, NumPens> WorkPens{};

// The name the file dialog proposes. PrintToFile seeds it from the style and then replaces it with
// the user's choice, so a repeated prompt starts from the last name.
std::string PrintFileDefault;

// Control 0 stands for the dialog itself, which is the form DlgExists, DlgDrop and the launcher
// calls use.
ControlId_t Id(int32_t Dialog, int Control) {
  return MakeControlId(static_cast<uint32_t>(Dialog), 0, static_cast<uint32_t>(Control));
}

Boolean_t OwnDrivers() {
  return GlobalStyle.Interface.UseZynarisPrintDrivers;
}

// True when the Windows printer itself prints to a file. The engine's own drivers ignore that
// setting, so they must be off for it to count.
Boolean_t WindowsPrinterToFile() {
  return !OwnDrivers() && IsPrintToFile();
}

SetValueReturnCode_e SetPrint(double D, ArbParam_t I, ArbParam_t P2, ArbParam_t P3 = -1,
                              ArbParam_t P4 = -1) {
  // Numbers travel in D, while integers and text pointers travel in I. P2 names the print setting
  // and P3 the entry within it, with -1 for an unused place. A text pointer must stay valid until
  // the call returns.
  return SetValue(0, D, I, AssignOp_Equals, MacroOption_PRINTSETUP, P2, P3, P4, -1, -1, true);
}

void Launch(ControlId_t Parent, int32_t Number) {
  // The launcher is looked up by number, so InstallPrintDialogs must have registered it first.
  DlgLaunch(Parent, Id(Number, 0), FindDialogLauncher(Number), DialogMode_ModelessLocked);
}

// ---- Print ------------------------------------------------------------------------------

void LoadPrintingDialog(Boolean_t Reload) {
  // Without Reload the working copies stand and only the controls are refreshed. That is needed
  // after the Windows printer set-up, which can change the printer but should not undo a ticked
  // box.
  if (Reload && DlgExists(Id(PrintNumber, 0))) {
    WorkToFile = GlobalStyle.PrintSetup.SendPrintToFile;
    SharedPalette = GlobalStyle.PrintSetup.Palette;
    WorkCopies = GlobalStyle.PrintSetup.NumHardcopyCopies;
  }
  // When the Windows printer already prints to a file the choice is not the user's to make here,
  // so the box is greyed.
  DlgSetSensitivity(Id(PrintNumber, PToFile), !WindowsPrinterToFile());
  DlgToggleSet(Id(PrintNumber, PToFile), WorkToFile);
  // The number of copies is offered only with the engine's own drivers.
  for (int c : {PCopiesLabel, PCopies, PSpinner})
    DlgSetVisibility(Id(PrintNumber, c), OwnDrivers());
  if (OwnDrivers())
    DlgTextFieldSetValue(Id(PrintNumber, PCopies), &CopiesSpec, WorkCopies, nullptr);
  UpdatePrintFormatLabel();
}

// The settings go into the style first because Action_Print takes no arguments. The dialog is
// dropped before the file prompt or the printing begins. A Windows printer set to print to a file
// takes the PrintToFile path even with the box unticked.
void PrintOK() {
  SetPrint(0, WorkToFile, MacroOption_SENDPRINTTOFILE);
  SetPrint(0, WorkCopies, MacroOption_NUMHARDCOPYCOPIES);
  DlgDrop(Id(PrintNumber, 0));
  if (WorkToFile || WindowsPrinterToFile())
    PrintToFile();
  else
    Action_Print();
}

// ---- Print Setup --------------------------------------------------------------------------

Boolean_t DriverHasStrings(int32_t Driver) {
  // This test guards JobIndex and SpoolIndex, whose default branches take whatever is left to be
  // LaserGraphics. Without it a driver such as PrintDriver_EPS would read and overwrite the
  // LaserGraphics texts.
  return Driver == PrintDriver_HPGL || Driver == PrintDriver_HPGL2 || Driver == PrintDriver_PS ||
         Driver == PrintDriver_LaserGraphics;
}

// The style's index of a driver's start-up (and, plus MopupBase, mop-up)
// text: HPGL, HPGL2, PS, LaserGraphics.
int JobIndex(int32_t Driver) {
  switch (Driver) {
  case PrintDriver_HPGL:
    return 0;
  case PrintDriver_HPGL2:
    return 1;
  case PrintDriver_PS:
    return 2;
  default:
    return 3;
  }
}

// Gives the place in SpoolWords and WorkSpool. HP-GL and LaserGraphics have one command whatever
// the palette; HP-GL/2 and PostScript have a monochrome one followed by a colour one, so colour
// PostScript gives 4, MacroOption_PSCOLORSPOOLCMD.
int SpoolIndex(int32_t Driver, int32_t Palette) {
  const Boolean_t color = Palette == PaletteColor;
  switch (Driver) {
  case PrintDriver_HPGL:
    return 2;
  case PrintDriver_HPGL2:
    return color ? 1 : 0;
  case PrintDriver_PS:
    return color ? 4 : 3;
  default:
    return 5;
  }
}

// The menu position of a driver, the inverse of PositionDrivers. A driver with no menu entry, such
// as PrintDriver_EPS, shows position 0, while WorkDriver keeps its value until the user picks a
// format.
int FormatPosition(int32_t Driver) {
  switch (Driver) {
  case PrintDriver_HPGL:
    return 1;
  case PrintDriver_HPGL2:
    return 2;
  case PrintDriver_LaserGraphics:
    return 3;
  default:
    return 0;
  }
}

// Indexed by a format event less ESFormat: 34042 gives entry 2, HP-GL/2. The order must match
// FormatPosition and the menu built in AddPrintDialogResources.
constexpr int32_t PositionDrivers[] = {PrintDriver_PS, PrintDriver_HPGL, PrintDriver_HPGL2,
                                       PrintDriver_LaserGraphics};

// The working text a field shows for the working driver; NULL for a driver
// without texts.
std::string *WorkingText(int32_t Event) {
  // The pointer leads into the working arrays, so CommitSetupText can write through it as well as
  // read.
  if (!DriverHasStrings(WorkDriver))
    return nullptr;
  switch (Event) {
  case ESStartup:
    return &WorkJob[SetupBase + JobIndex(WorkDriver)];
  case ESMopup:
    return &WorkJob[MopupBase + JobIndex(WorkDriver)];
  case ESSpooler:
    // The palette takes part here, so toggling Color changes which spool command the field shows
    // and which one a later commit stores.
    return &WorkSpool[SpoolIndex(WorkDriver, SharedPalette)];
  default:
    return nullptr;
  }
}

void ShowPrintSetupFields() {
  // These two formats have no monochrome and colour variants, so the Color box and the mono
  // mapping button are hidden for them.
  const Boolean_t simple =
      WorkDriver == PrintDriver_HPGL || WorkDriver == PrintDriver_LaserGraphics;
  DlgSetVisibility(Id(SetupNumber, SColor), !simple);
  DlgSetVisibility(Id(SetupNumber, SMono), !simple);
  ShowPrintSetupGroup(!simple);
  DlgSetVisibility(Id(SetupNumber, SPlotter), WorkDriver == PrintDriver_HPGL);
  // The mapping of colours to shades matters only when the output is monochrome, so a colour or
  // pen palette greys the button.
  DlgSetSensitivity(Id(SetupNumber, SMono), SharedPalette == PaletteMono);
  // Each field depends on the working driver, and the spool command on the palette too, so the
  // three are refilled whenever either changes.
  const std::pair<int, int32_t> fields[] = {
      {SStartup, ESStartup}, {SMopup, ESMopup}, {SSpooler, ESSpooler}};
  for (const auto &[field, event] : fields) {
    const std::string *text = WorkingText(event);
    DlgTextFieldSetString(Id(SetupNumber, field), text ? text->c_str() : "");
  }
}

void LoadPrintSetupDialog() {
  if (!DlgExists(Id(SetupNumber, 0)))
    return;
  const PrintSetupStyle_s &p = GlobalStyle.PrintSetup;
  // The previous OK or Cancel left this set; unless it is cleared here, the commits of the newly
  // opened dialog would be ignored.
  SetupClosing = false;
  WorkDriver = p.Driver;
  WorkPrecision = p.Precision;
  SharedPalette = p.Palette;
  // An entry the style leaves unset is NULL, which a std::string cannot be built from, so it
  // becomes an empty text.
  for (int i = 0; i < NumSpoolerCommands; i++)
    WorkSpool[i] = p.Spooler[i] ? p.Spooler[i] : "";
  for (int i = 0; i < NumJobControlStrings; i++)
    WorkJob[i] = p.JobControl[i] ? p.JobControl[i] : "";
  DlgOptionMenuSet(Id(SetupNumber, SFormat), FormatPosition(WorkDriver));
  DlgToggleSet(Id(SetupNumber, SColor), SharedPalette == PaletteColor);
  DlgTextFieldSetValue(Id(SetupNumber, SPrecision), &PrecisionSpec, WorkPrecision, nullptr);
  ShowPrintSetupFields();
}

void CommitSetupText(int32_t Event, int Field) {
  // Once OK or Cancel has begun, a late commit would refill a text that DropWorkingTexts has just
  // emptied.
  if (SetupClosing)
    return;
  // The target is chosen by the driver and palette in force at this moment. For a driver without
  // texts there is none, and the typed text is ignored.
  std::string *target = WorkingText(Event);
  if (!target)
    return;
  // The returned buffer belongs to this function and is freed below; it may be NULL, which is
  // stored as an empty text and which free accepts.
  char *text = DlgGetText(Id(SetupNumber, Field));
  *target = text ? text : "";
  std::free(text);
}

// Writes the fourteen texts in the style's order; FALSE at the first one
// the style refuses, the rest left unwritten and every text still held.
Boolean_t ApplyPrintStrings() {
  // The texts of every driver are written, not only those on show. Entry i goes under keyword i,
  // so WorkSpool[3] is set as MacroOption_PSMONOSPOOLCMD.
  for (int i = 0; i < NumSpoolerCommands; i++)
    if (!SetValueSucceeded(SetPrint(0, reinterpret_cast<ArbParam_t>(WorkSpool[i].c_str()),
                                    MacroOption_SPOOLER, SpoolWords[i])))
      return false;
  for (int i = 0; i < NumJobControlStrings; i++)
    if (!SetValueSucceeded(SetPrint(0, reinterpret_cast<ArbParam_t>(WorkJob[i].c_str()),
                                    MacroOption_JOBCONTROL, JobWords[i])))
      return false;
  return true;
}

void DropWorkingTexts() {
  WorkSpool.fill(std::string());
  WorkJob.fill(std::string());
}

void PrintSetupOK() {
  // Raised before anything is written, so that the texts cannot change under ApplyPrintStrings.
  SetupClosing = true;
  SetPrint(0, WorkDriver, MacroOption_DRIVER);
  SetPrint(0, WorkPrecision, MacroOption_PRECISION);
  SetPrint(0, SharedPalette, MacroOption_PALETTE);
  // The label in the Print dialog reads the driver from the style, so it is refreshed only after
  // the driver has been set.
  UpdatePrintFormatLabel();
  if (!ApplyPrintStrings()) {
    // The dialog stays with the texts as typed; the user may mend them.
    SetupClosing = false;
    return;
  }
  // Emptying the texts is left until the style has accepted them all; earlier, a refusal would
  // lose what the user typed.
  DropWorkingTexts();
  DlgDrop(Id(SetupNumber, 0));
}

void PrintSetupCancel() {
  // The flag goes up before the texts are emptied, as on OK; none of the working values are
  // written to the style.
  SetupClosing = true;
  DropWorkingTexts();
  UpdatePrintFormatLabel();
  DlgDrop(Id(SetupNumber, 0));
}

Boolean_t HandleSetupButton(int32_t Event) {
  switch (Event) {
  case ESColor:
    // A pen palette also turns into colour here, and switching colour off always gives monochrome,
    // so this box never selects the pen palette.
    SharedPalette = SharedPalette == PaletteColor ? PaletteMono : PaletteColor;
    ShowPrintSetupFields();
    return true;
  case ESPrecision:
    DlgTextFieldGetShort(Id(SetupNumber, SPrecision), &WorkPrecision, &PrecisionSpec, true);
    return true;
  case ESUp:
  case ESDown:
    // One click moves the working precision by one step, up or down.
    DlgShiftValue(Id(SetupNumber, SPrecision), &PrecisionSpec, Event == ESUp ? 1.0 : -1.0,
                  &WorkPrecision);
    return true;
  case ESMono:
    Launch(Id(SetupNumber, SMono), MonoNumber);
    return true;
  case ESPlotter:
    Launch(Id(SetupNumber, SPlotter), PlotterNumber);
    return true;
  default:
    return false;
  }
}

// ---- Monochrome and pen plotter ---------------------------------------------------------------

void LoadPrintMonoDialog() {
  if (!DlgExists(Id(MonoNumber, 0)))
    return;
  // The fields of each column are numbered consecutively, so colour i sits at the column's first
  // number plus i.
  for (int i = 0; i < NumShades; i++) {
    WorkLineShades[i] = GlobalStyle.PrintSetup.MonoLineAndTextMap[i];
    WorkFloodShades[i] = GlobalStyle.PrintSetup.MonoFloodMap[i];
    DlgTextFieldSetValue(Id(MonoNumber, MLineFirst + i), &ShadeSpec, WorkLineShades[i], nullptr);
    DlgTextFieldSetValue(Id(MonoNumber, MFloodFirst + i), &ShadeSpec, WorkFloodShades[i], nullptr);
  }
}

void PrintMonoOK() {
  for (int i = 0; i < NumShades; i++) {
    // SetValue takes the shades in percent: a working shade of 0.4 for entry 3, blue, is passed as
    // 40 with MacroOption_BLACKSHADE + 3. The sixteen shade keywords must therefore stay
    // consecutive and in colour order.
    SetPrint(WorkFloodShades[i] * 100.0, 0, MacroOption_MONOFLOODMAP, MacroOption_BLACKSHADE + i);
    SetPrint(WorkLineShades[i] * 100.0, 0, MacroOption_MONOLINEANDTEXTMAP,
             MacroOption_BLACKSHADE + i);
  }
  DlgDrop(Id(MonoNumber, 0));
}

// The field of pen index 0 .. 22.
int PenField(int Index) {
  // Colour pens are numbered in a run, object pens through the table: index 3 gives 4110 + 3 =
  // 4113, index 18 gives ObjectPenFields[2], 4138.
  return Index < NumShades ? QColorFirst + Index : ObjectPenFields[Index - NumShades];
}

void LoadPrintPlotterDialog() {
  if (!DlgExists(Id(PlotterNumber, 0)))
    return;
  WorkSpeed = GlobalStyle.PrintSetup.PenSpeed;
  DlgTextFieldSetValue(Id(PlotterNumber, QSpeed), &SpeedSpec, WorkSpeed, nullptr);
  for (int i = 0; i < NumPens; i++) {
    WorkPens[i] = GlobalStyle.PrintSetup.PlotterPenMap[i];
    DlgTextFieldSetValue(Id(PlotterNumber, PenField(i)), &PenSpec, WorkPens[i], nullptr);
  }
}

// The pen index of a pen field's commit; -1 for another event.
int PenOfEvent(int32_t Event) {
  // Event 34133 is colour pen 3. Event 34161 lies outside the colour range, is found at entry 2 of
  // the object table and gives pen 18. The -1 lets the callback go on to test for OK and Cancel.
  if (Event >= EQColorPen && Event < EQColorPen + NumShades)
    return Event - EQColorPen;
  for (int i = 0; i < NumPens - NumShades; i++)
    if (ObjectPenEvents[i] == Event)
      return NumShades + i;
  return -1;
}

void PrintPlotterOK() {
  // One run of 23 keywords covers colours and objects alike, so the keywords from
  // MacroOption_BLACKPEN on must follow the order of the pen map.
  for (int i = 0; i < NumPens; i++)
    SetPrint(0, WorkPens[i], MacroOption_PLOTTERPENMAP, MacroOption_BLACKPEN + i);
  SetPrint(0, WorkSpeed, MacroOption_PENSPEED);
  DlgDrop(Id(PlotterNumber, 0));
}

// ---- Window classes ---------------------------------------------------------------------

// A print dialog with one spinner: its arrows become the dialog's up and
// down events.
class CQZPrintPatternDialog : public CQZPatternDialog {
public:
  // Up and Down are zero for a dialog without a spinner. The callback is kept here as well as in
  // the base class because spinner events are sent to it directly, outside the event table.
  CQZPrintPatternDialog(int32_t Number, DialogStart_s Start, DialogCallback_pf Callback,
                        std::vector<ControlEvent_s> Events, int32_t Up, int32_t Down)
      : CQZPatternDialog(Number, Start, Callback, std::move(Events)), m_cb(Callback), m_up(Up),
        m_down(Down) {}

protected:
  bool OnMessage(win::UINT Message, win::WPARAM WParam, win::LPARAM LParam,
                 intptr_t *Result) override {
    // With m_up at zero the spinner messages go on to the base class like the rest.
    if (m_up && (Message == SpinnerUpMessage || Message == SpinnerDownMessage)) {
      m_cb(Message == SpinnerUpMessage ? m_up : m_down);
      *Result = 0;
      return true;
    }
    return CQZPatternDialog::OnMessage(Message, WParam, LParam, Result);
  }
  // Binds the edit fields and the spinner of the template.
  Boolean_t BindFields(std::initializer_list<int> Fields, int Spinner, int Buddy) {
    // Fields are bound to m_fields in list order, so the list may hold at most four, the size of
    // that array. The first control that cannot be bound ends the work with FALSE.
    size_t i = 0;
    for (int id : Fields)
      if (!m_fields[i++].SubclassDlgItem(id, m_hWnd))
        return false;
    // Spinner 0 means there is none and counts as success; Buddy is the edit field the spinner
    // belongs to.
    return !Spinner || m_spinner.SubclassDlgItem(Spinner, m_hWnd, Buddy);
  }

private:
  DialogCallback_pf m_cb;
  int32_t m_up, m_down;
  // Members rather than locals, because the wrappers must last as long as the controls they are
  // attached to.
  std::array<CQZEdit, 4> m_fields;
  CQZSpinner m_spinner;
};

std::vector<ControlEvent_s> PrintEvents() {
  using E = ControlEvent_s;
  return {{PToFile, E::Clicked, EPToFile},
          {PCopies, E::Commit, EPCopies},
          {PSetup, E::Clicked, EPSetup},
          {PReset, E::Clicked, EPReset}};
}

class CQZPrintingDialog : public CQZPrintPatternDialog {
public:
  explicit CQZPrintingDialog(DialogStart_s Start)
      : CQZPrintPatternDialog(PrintNumber, Start, PrintingDialogCallback, PrintEvents(), EPUp,
                              EPDown) {}

protected:
  Boolean_t SubclassControls() override { return BindFields({PCopies}, PSpinner, PCopies); }
};

std::vector<ControlEvent_s> SetupEvents() {
  using E = ControlEvent_s;
  // The format menu is the one List entry: its event number is a base to which the chosen position
  // is added. The other entries send their number unchanged.
  return {{SFormat, E::List, ESFormat},     {SColor, E::Clicked, ESColor},
          {SStartup, E::Commit, ESStartup}, {SMopup, E::Commit, ESMopup},
          {SSpooler, E::Commit, ESSpooler}, {SPrecision, E::Commit, ESPrecision},
          {SMono, E::Clicked, ESMono},      {SPlotter, E::Clicked, ESPlotter},
          {SReset, E::Clicked, ESReset}};
}

class CQZPrintSetupDialog : public CQZPrintPatternDialog {
public:
  explicit CQZPrintSetupDialog(DialogStart_s Start)
      : CQZPrintPatternDialog(SetupNumber, Start, PrintSetupDialogCallback, SetupEvents(), ESUp,
                              ESDown) {}

protected:
  Boolean_t SubclassControls() override {
    if (!BindFields({SStartup, SMopup, SSpooler, SPrecision}, SSpinner, SPrecision))
      return false;
    // The combo's entries come from the menu resource stored under the same number, so
    // AddPrintDialogResources must have filled the table before the dialog opens.
    FillComboFromMenuResource(GetDlgItem(SFormat), SFormat);
    // The precision controls are bound like the others but hidden. OK still writes WorkPrecision,
    // which holds the value loaded from the style unless a precision event has changed it.
    for (int c : {SPrecisionLabel, SPrecision, SSpinner})
      win::ShowWindow(GetDlgItem(c), win::SW_HIDE);
    return true;
  }
};

std::vector<ControlEvent_s> MonoEvents() {
  std::vector<ControlEvent_s> events;
  // Together with Reset this makes 33 entries, two for each colour.
  for (int i = 0; i < NumShades; i++) {
    events.push_back({MLineFirst + i, ControlEvent_s::Commit, EMLine + i});
    events.push_back({MFloodFirst + i, ControlEvent_s::Commit, EMFlood + i});
  }
  events.push_back({MReset, ControlEvent_s::Clicked, EMReset});
  return events;
}

class CQZPrintMonoDialog : public CQZPrintPatternDialog {
public:
  // The zeros say that this dialog has no spinner.
  explicit CQZPrintMonoDialog(DialogStart_s Start)
      : CQZPrintPatternDialog(MonoNumber, Start, PrintMonoDialogCallback, MonoEvents(), 0, 0) {}

protected:
  Boolean_t SubclassControls() override {
    // Line fields take the first sixteen places of m_edits and flood fields the next sixteen. The
    // 32 fields would not fit in the four places BindFields has, hence the array of its own.
    for (int i = 0; i < NumShades; i++)
      if (!m_edits[i].SubclassDlgItem(MLineFirst + i, m_hWnd) ||
          !m_edits[NumShades + i].SubclassDlgItem(MFloodFirst + i, m_hWnd))
        return false;
    return true;
  }

private:
  std::array<CQZEdit, 2 * NumShades> m_edits;
};

std::vector<ControlEvent_s> PlotterEvents() {
  std::vector<ControlEvent_s> events = {{QSpeed, ControlEvent_s::Commit, EQSpeed},
                                        {QReset, ControlEvent_s::Clicked, EQReset}};
  for (int i = 0; i < NumShades; i++)
    events.push_back({QColorFirst + i, ControlEvent_s::Commit, EQColorPen + i});
  // The object events cannot be computed from a base as the colour events are, so they are taken
  // from the parallel tables.
  for (int i = 0; i < NumPens - NumShades; i++)
    events.push_back({ObjectPenFields[i], ControlEvent_s::Commit, ObjectPenEvents[i]});
  return events;
}

class CQZPrintPlotterDialog : public CQZPrintPatternDialog {
public:
  explicit CQZPrintPlotterDialog(DialogStart_s Start)
      : CQZPrintPatternDialog(PlotterNumber, Start, PrintPlotterDialogCallback, PlotterEvents(),
                              EQUp, EQDown) {}

protected:
  Boolean_t SubclassControls() override {
    // The pen fields go into m_edits in pen order; only the speed field and its spinner use the
    // shared binding.
    for (int i = 0; i < NumPens; i++)
      if (!m_edits[i].SubclassDlgItem(PenField(i), m_hWnd))
        return false;
    return BindFields({QSpeed}, QSpinner, QSpeed);
  }

private:
  std::array<CQZEdit, NumPens> m_edits;
};

// ---- Templates ---------------------------------------------------------------------

win::DialogTemplate PrintTemplate() {
  outputdlg::Items i;
  i.Label(4021, "Format:", 8, 8, 40);
  // Left empty here; UpdatePrintFormatLabel fills it when the dialog is loaded.
  i.Label(PFormatLabel, "", 50, 8, 170);
  i.Check(PToFile, "Send Output to &File", 8, 26, 120);
  i.Label(PCopiesLabel, "&Copies", 8, 44, 40);
  i.Field(PCopies, 50, 44, 40);
  i.Spinner(PSpinner, 92, 44);
  i.Button(PSetup, "Print Setup...", 140, 24, 70);
  i.Button(PReset, "Reset", 140, 42, 70);
  i.OkCancelHelp(50, 68);
  return outputdlg::Frame("Print", 222, 88, std::move(i));
}

win::DialogTemplate SetupTemplate() {
  outputdlg::Items i;
  i.Label(3999, "&Format", 8, 8, 60);
  i.Menu(SFormat, 72, 8, 100);
  i.Check(SColor, "&Color", 180, 9, 60);
  i.Label(4005, "&Startup String", 8, 26, 60);
  i.Field(SStartup, 72, 26, 170);
  i.Label(4007, "&Mopup String", 8, 42, 60);
  i.Field(SMopup, 72, 42, 170);
  i.Label(4009, "S&pooler Cmd", 8, 58, 60);
  i.Field(SSpooler, 72, 58, 170);
  i.Label(SPrecisionLabel, "&Extra Precision", 8, 74, 60);
  i.Field(SPrecision, 72, 74, 40);
  i.Spinner(SSpinner, 114, 74);
  i.Button(SMono, "Color to Mono...", 8, 94, 74);
  i.Button(SPlotter, "Pen Plotter...", 88, 94, 74);
  i.Button(SReset, "Reset", 168, 94, 74);
  i.OkCancelHelp(80, 116);
  return outputdlg::Frame("Print Setup", 250, 136, std::move(i));
}

win::DialogTemplate MonoTemplate() {
  outputdlg::Items i;
  i.Label(4034, "Color", 8, 4, 50);
  i.Label(4035, "Lines/Text (%)", 62, 4, 60);
  i.Label(4036, "Floods (%)", 126, 4, 60);
  for (int c = 0; c < NumShades; c++) {
    // Rows are 14 units apart: the last, colour 15, starts at 16 + 15 * 14 = 226, which leaves
    // room above the buttons at 246.
    const int y = 16 + c * 14;
    i.Label(4200 + c, ColorLabels[c], 8, y, 50);
    i.Field(MLineFirst + c, 62, y, 56);
    i.Field(MFloodFirst + c, 126, y, 56);
  }
  i.Button(MReset, "Reset", 8, 246, 50);
  i.OkCancelHelp(62, 246);
  return outputdlg::Frame("Monochrome/GrayScale Mappings", 230, 266, std::move(i));
}

win::DialogTemplate PlotterTemplate() {
  outputdlg::Items i;
  i.Label(4089, "Plotter Speed (cm/sec)", 8, 6, 90);
  i.Field(QSpeed, 100, 6, 40);
  i.Spinner(QSpinner, 142, 6);
  i.Group(4092, "Pens by Color", 6, 24, 130, 236);
  for (int c = 0; c < NumShades; c++) {
    // The last row starts at 36 + 15 * 14 = 246 and, at 14 units, ends at 260, exactly the bottom
    // of the group, 24 + 236. Another row would need a taller group and lower buttons.
    const int y = 36 + c * 14;
    i.Label(4150 + c, ColorLabels[c], 12, y, 60);
    i.Field(QColorFirst + c, 76, y, 50);
  }
  i.Group(4126, "Pens by Object", 142, 24, 130, 112);
  for (int o = 0; o < NumPens - NumShades; o++) {
    const int y = 36 + o * 14;
    i.Label(4127 + o, ObjectPenLabels[o], 148, y, 60);
    i.Field(ObjectPenFields[o], 212, y, 50);
  }
  i.Button(QReset, "Reset", 142, 146, 50);
  i.OkCancelHelp(110, 266);
  return outputdlg::Frame("Pen Plotter Device Configuration", 280, 286, std::move(i));
}

} // namespace printdlg
} // namespace

namespace pdlg = printdlg;

void UpdatePrintFormatLabel() {
  // Print Setup calls this without checking for the Print dialog, so the check is made here.
  if (!DlgExists(pdlg::Id(pdlg::PrintNumber, 0)))
    return;
  std::string text;
  if (!pdlg::OwnDrivers()) {
    text = GetWindowsPrinterName();
  } else {
    const Boolean_t color = pdlg::SharedPalette == pdlg::PaletteColor;
    switch (GlobalStyle.PrintSetup.Driver) {
    case PrintDriver_HPGL:
      text = "HP-GL";
      break;
    case PrintDriver_HPGL2:
      text = color ? "HP-GL/2 Color" : "HP-GL/2 Monochrome";
      break;
    case PrintDriver_PS:
      text = color ? "PostScript Color" : "PostScript Monochrome";
      break;
    case PrintDriver_LaserGraphics:
      text = "LaserGraphics";
      break;
    // Other drivers, PrintDriver_EPS among them, are shown this way, although PrintFileFilter does
    // have a pattern for EPS.
    default:
      text = "Unknown";
    }
  }
  DlgLabelSetString(pdlg::Id(pdlg::PrintNumber, pdlg::PFormatLabel), text.c_str());
}

void PrintFileFilter(const char **Pattern, const char **Description) {
  *Pattern = "";
  *Description = "";
  // Both outputs are set before this return, so a caller that starts with NULL pointers does not
  // pass them on. The results are string literals and must not be freed.
  if (!pdlg::OwnDrivers())
    return;
  switch (GlobalStyle.PrintSetup.Driver) {
  case PrintDriver_HPGL:
    *Pattern = "*.hp", *Description = "HP-GL Files";
    return;
  case PrintDriver_HPGL2:
    *Pattern = "*.hp2", *Description = "HP-GL/2 Files";
    return;
  case PrintDriver_PS:
    // PostScript alone has separate patterns for its two palettes; HP-GL/2 uses one for both.
    if (GlobalStyle.PrintSetup.Palette == pdlg::PaletteColor)
      *Pattern = "*.cps", *Description = "Color PostScript Files";
    else
      *Pattern = "*.ps", *Description = "PostScript Files";
    return;
  case PrintDriver_LaserGraphics:
    *Pattern = "*.lg", *Description = "LaserGraphics Files";
    return;
  case PrintDriver_EPS:
    *Pattern = "*.eps", *Description = "EPS Files";
    return;
  default:
    return;
  }
}

// Prompts for a name and prints, and on a failed print prompts again with the name just used. It
// ends with TRUE after a successful print or with FALSE when the file dialog returns no name.
Boolean_t PrintToFile() {
  const char *fname = GlobalStyle.PrintSetup.PrintFName;
  pdlg::PrintFileDefault = fname ? fname : "";
  for (;;) {
    const char *pattern = nullptr, *description = nullptr;
    // Worked out afresh on each pass from the style's current driver and palette.
    PrintFileFilter(&pattern, &description);
    std::string name;
    if (!DialogGetFileName(FileDialog_Write, &name, "Print to File", pdlg::PrintFileDefault.c_str(),
                           description, pattern, MainWindow, 1111))
      return false;
    pdlg::PrintFileDefault = name;
    // The flag is forced on only for the duration of the print and put back whether or not it
    // succeeded, so printing to a file once does not change the user's stored choice.
    Boolean_t &toFile = GlobalStyle.PrintSetup.SendPrintToFile;
    const Boolean_t saved = toFile;
    toFile = true;
    pdlg::SetPrint(0, reinterpret_cast<ArbParam_t>(name.c_str()), MacroOption_PRINTFNAME);
    const Boolean_t printed = Action_Print();
    toFile = saved;
    if (printed)
      return true;
  }
}

void PrintingDialogCallback(int32_t Event) {
  ResetIncompleteMouseMode(0);
  using namespace printdlg;
  switch (Event) {
  // Reset does the same as opening: it goes back to the style's values, not to factory defaults.
  case DialogEvent_Init:
  case EPReset:
    LoadPrintingDialog(true);
    return;
  case EPToFile:
    WorkToFile = DlgToggleGet(Id(PrintNumber, PToFile));
    return;
  case EPCopies:
    DlgTextFieldGetShort(Id(PrintNumber, PCopies), &WorkCopies, &CopiesSpec, true);
    return;
  case EPUp:
  case EPDown:
    DlgShiftValue(Id(PrintNumber, PCopies), &CopiesSpec, Event == EPUp ? 1.0 : -1.0, &WorkCopies);
    return;
  case EPSetup:
    // Print Setup covers the engine's own drivers only; otherwise the Windows set-up runs and the
    // controls are refreshed after it, keeping the user's pending choices.
    if (OwnDrivers()) {
      Launch(Id(PrintNumber, 0), SetupNumber);
    } else {
      RunWindowsPrintSetup(Id(PrintNumber, 0));
      LoadPrintingDialog(false);
    }
    return;
  case DialogEvent_OK:
    PrintOK();
    return;
  case DialogEvent_Cancel:
  case DialogEvent_Close:
    // Nothing needs undoing, since the working copies are read from the style again at the next
    // Init.
    DlgDrop(Id(PrintNumber, 0));
    return;
  default:
    return;
  }
}

void PrintSetupDialogCallback(int32_t Event) {
  ResetIncompleteMouseMode(0);
  using namespace printdlg;
  switch (Event) {
  case DialogEvent_Init:
  case ESReset:
    // Texts typed so far are discarded before the style's are loaded.
    DropWorkingTexts();
    LoadPrintSetupDialog();
    return;
  case ESStartup:
    CommitSetupText(Event, SStartup);
    return;
  case ESMopup:
    CommitSetupText(Event, SMopup);
    return;
  case ESSpooler:
    CommitSetupText(Event, SSpooler);
    return;
  case DialogEvent_OK:
    PrintSetupOK();
    return;
  case DialogEvent_Cancel:
  case DialogEvent_Close:
    PrintSetupCancel();
    return;
  default:
    break;
  }
  // The format choice arrives as a range of events, so it is tested outside the switch; the array
  // size keeps the index within PositionDrivers.
  if (Event >= ESFormat && Event < ESFormat + static_cast<int32_t>(std::size(PositionDrivers))) {
    WorkDriver = PositionDrivers[Event - ESFormat];
    ShowPrintSetupFields();
    return;
  }
  // Its result is not needed: an event that nobody knows is simply ignored.
  HandleSetupButton(Event);
}

void PrintMonoDialogCallback(int32_t Event) {
  ResetIncompleteMouseMode(0);
  using namespace printdlg;
  if (Event == DialogEvent_Init || Event == EMReset) {
    LoadPrintMonoDialog();
  } else if (Event >= EMLine && Event < EMLine + NumShades) {
    // Event 34178 gives colour 3, and so field 4051 + 3 = 4054 and WorkLineShades[3].
    const int i = Event - EMLine;
    DlgTextFieldGetDouble(Id(MonoNumber, MLineFirst + i), &WorkLineShades[i], &ShadeSpec, true);
  } else if (Event >= EMFlood && Event < EMFlood + NumShades) {
    const int i = Event - EMFlood;
    DlgTextFieldGetDouble(Id(MonoNumber, MFloodFirst + i), &WorkFloodShades[i], &ShadeSpec, true);
  } else if (Event == DialogEvent_OK) {
    PrintMonoOK();
  } else if (Event == DialogEvent_Cancel || Event == DialogEvent_Close) {
    DlgDrop(Id(MonoNumber, 0));
  }
}

void PrintPlotterDialogCallback(int32_t Event) {
  ResetIncompleteMouseMode(0);
  using namespace printdlg;
  if (Event == DialogEvent_Init || Event == EQReset) {
    LoadPrintPlotterDialog();
  } else if (Event == EQSpeed) {
    DlgTextFieldGetShort(Id(PlotterNumber, QSpeed), &WorkSpeed, &SpeedSpec, true);
  } else if (Event == EQUp || Event == EQDown) {
    DlgShiftValue(Id(PlotterNumber, QSpeed), &SpeedSpec, Event == EQUp ? 1.0 : -1.0, &WorkSpeed);
  } else if (const int pen = PenOfEvent(Event); pen >= 0) {
    DlgTextFieldGetShort(Id(PlotterNumber, PenField(pen)), &WorkPens[pen], &PenSpec, true);
  } else if (Event == DialogEvent_OK) {
    PrintPlotterOK();
  } else if (Event == DialogEvent_Cancel || Event == DialogEvent_Close) {
    DlgDrop(Id(PlotterNumber, 0));
  }
}

void AddPrintDialogResources(win::ResourceTable *Table) {
  // The order of the entries is the order of PositionDrivers and FormatPosition; the three must
  // change together.
  Table->Menus[pdlg::SFormat] = OptionsMenu({"PostScript", "HP-GL", "HP-GL/2", "LaserGraphics"});
  // The keys here are template numbers, distinct from the dialog numbers 128 to 131 used by the
  // launchers.
  Table->Dialogs[4020] = pdlg::PrintTemplate();
  Table->Dialogs[3997] = pdlg::SetupTemplate();
  Table->Dialogs[4032] = pdlg::MonoTemplate();
  Table->Dialogs[4088] = pdlg::PlotterTemplate();
}

// Must run before the first launch: it supplies the templates and the format menu, and registers
// the launchers that Launch looks up.
void InstallPrintDialogs() {
  AddEngineResourceAdder(AddPrintDialogResources);
  RegisterDialogLauncher(pdlg::PrintNumber, LaunchPatternDialog<pdlg::CQZPrintingDialog>);
  RegisterDialogLauncher(pdlg::SetupNumber, LaunchPatternDialog<pdlg::CQZPrintSetupDialog>);
  RegisterDialogLauncher(pdlg::MonoNumber, LaunchPatternDialog<pdlg::CQZPrintMonoDialog>);
  RegisterDialogLauncher(pdlg::PlotterNumber, LaunchPatternDialog<pdlg::CQZPrintPlotterDialog>);
  // Print Setup without the engine's own drivers: the printer's set-up.
  RegisterMainMenuOperation(5008, [] { RunWindowsPrintSetup(MakeControlId(1, 0, 0)); });
}

// Clears only what the next opening might not replace at once; shades, pens, speed and the Print
// values are reloaded from the style at Init.
void ResetPrintDialogs() {
  pdlg::DropWorkingTexts();
  pdlg::SetupClosing = false;
  pdlg::PrintFileDefault.clear();
}
