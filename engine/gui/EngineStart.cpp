// The engine's start-up entry (see EngineStart.h).
#include "engine/gui/EngineStart.h"
#include "engine/gui/MouseDispatch.h"

#include "engine/action/ActionDispatch.h"
#include "engine/action/ActionServices.h"
#include "engine/action/Actions.h"
#include "engine/action/AnnotationCommands.h"
#include "engine/action/FramePlotServices.h"
#include "engine/action/OutputActions.h"
#include "engine/action/PlotLayerActions.h"
#include "engine/base/ErrorReport.h"
#include "engine/base/PercentDone.h"
#include "engine/data/DataLoad.h"
#include "engine/data/DataLoadFrame.h"
#include "engine/data/PlotClip.h"
#include "engine/data/ValueLimits.h"
#include "engine/data/ZoneChangeHooks.h"
#include "engine/dataops/DataOpsInstall.h"
#include "engine/dataops/DataOpsServices.h"
#include "engine/frame/DataFileAnnotations.h"
#include "engine/frame/DataSetAttach.h"
#include "engine/frame/FrameStack.h"
#include "engine/frame/Redraw.h"
#include "engine/framecore/FrameCore.h"
#include "engine/framedraw/ThreeDAxisBox.h"
#include "engine/framehooks/FrameStyleHooks.h"
#include "engine/graphics/ColorTables.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/ScreenDriver.h"
#include "engine/gui/Animation.h"
#include "engine/gui/AppState.h"
#include "engine/gui/DialogRegistry.h"
#include "engine/gui/FileDialogs.h"
#include "engine/gui/FrameStackZoneHooks.h"
#include "engine/gui/GuiErrorReport.h"
#include "engine/gui/Interrupts.h"
#include "engine/gui/PrintJob.h"
#include "engine/gui/StateChange.h"
#include "engine/gui/StatusHints.h"
#include "engine/gui/StatusLine.h"
#include "engine/gui/Updaters.h"
#include "engine/gui/ValueEntry.h"
#include "engine/style/Assign.h"
#include "engine/text/TextDrawing.h"
#include "engine/view/ThreeDView.h"
#include "engine/view/ViewOps.h"

#include "engine/action/LayoutFiles.h"
#include "engine/action/MacroRecord.h"
#include "engine/base/Set.h"
#include "engine/data/DataSet.h"
#include "engine/frame/PaperView.h"
#include "engine/frame/Transform.h"
#include "engine/graphics/GraphicsServices.h"
#include "engine/gui/GuiServices.h"
#include "engine/gui/MainMenu.h"
#include "engine/gui/MainWindow.h"
#include "engine/gui/MouseModeServices.h"
#include "engine/workarea/WorkAreaDrawing.h"
#include "engine/macro/MacroVariables.h"
#include "engine/macro/SetValueInterface.h"
#include "engine/text/RichText.h"

#include "engine/gui/WorkArea.h"
#include "engine/macro/MacroExpander.h"
#include "engine/macro/MacroInterpreter.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/render/ContourLevels.h"
#include "engine/render/FrameRendering.h"
#include "engine/render/RenderHostServices.h"
#include "engine/render/Scatter.h"
#include "engine/style/SetValue.h"
#include "engine/startup/Startup.h"
#include "engine/style/StyleCommandHooks.h"
#include "engine/settings/StyleServices.h"
#include <cstdlib>

#include <string_view>

namespace {

constexpr const char *BuiltInReaderName = "ZYNARIS";
Boolean_t StockObjectsCreated = false;

void RegisterBuiltInDataSetReader() {
  for (int32_t i = 0; i < NumDataSetReaders; i++)
    if (DataSetReaders[i].Name && std::string_view(DataSetReaders[i].Name) == BuiltInReaderName)
      return;
  RegisterDataSetReader(ConvertAsciiDataFile, nullptr, BuiltInReaderName, nullptr,
                        SelectReplacementDataFiles, "dat");
}

// A BASICCOLOR or COLORSPECTRUM command rebuilds the colour table, so that
// a map chosen after its colours were set (a raw map first, then
// RAWUSERDEF) is the one drawn.
void InstallColorTableHook() {
  StyleCommandHooks_s hooks = GetStyleCommandHooks();
  hooks.SetStandardColors = SetStandardColors;
  InstallStyleCommandHooks(std::move(hooks));
}

// A contour variable chosen by the style commands gets its level set from
// the contour levels: a first variable the default count, a new one the
// current count. A scatter sizing variable, or a new unit of the relative
// vector length or scatter size, sizes the plot from the data again.
void InstallContourVariableHooks() {
  StyleCommandHooks_s hooks = GetStyleCommandHooks();
  hooks.SetContourVariable = [](int16_t Var) { SetContourVariable(Var); };
  hooks.SetScatterSizingVariable = SetScatterSizeVar;
  hooks.AutoSetScatterSize = AutoSetScatterSize;
  hooks.ResetVectorLength = [] { ResetVectorLength(); };
  hooks.VerifyContourVariable = [verify = hooks.VerifyContourVariable](Boolean_t Fix) {
    const int16_t before = CurFrame ? CurFrame->GlobalContour.Var : int16_t(-1);
    const Boolean_t ok = verify(Fix);
    if (!ok || !CurFrame)
      return ok;
    const int16_t chosen = CurFrame->GlobalContour.Var;
    if (chosen != before || CurFrame->LevelValues.empty()) {
      CurFrame->GlobalContour.Var = CurFrame->LevelValues.empty() ? int16_t(-1) : before;
      SetContourVariable(chosen);
    }
    return ok;
  };
  InstallStyleCommandHooks(std::move(hooks));
}

// A colour-spectrum or basic-colour change by SetValue rebuilds the screen
// colours, so that the new map shows wherever it is drawn next (the
// ColorMap dialog's bar, a contour flood).
void InstallPaletteRebuild() {
  StyleCommandHooks_s hooks = GetStyleCommandHooks();
  hooks.SetStandardColors = SetStandardColors;
  InstallStyleCommandHooks(std::move(hooks));
}

// SetValue reads a value a dialog hands it as a text field, and on a
// refusal shows the stored value again and focuses the field, through the
// dialogs' own text-field operations.
void InstallDialogTextFields() {
  TextFieldServices_s fields;
  fields.ParseValue = [](ControlId_t Field, double *Value, Boolean_t IsInteger,
                         InputSuffixCallback_pf Suffix, Boolean_t *Rewrite, std::string *Message) {
    return DlgTextFieldParseValue(Field, Value, IsInteger, Suffix, Rewrite, Message);
  };
  fields.ShowValue = [](ControlId_t Field, const InputSpec &Range, double Value) {
    DlgTextFieldSetValue(Field, &Range, Value, nullptr);
  };
  fields.GetText = [](ControlId_t Field) {
    char *text = DlgGetText(Field);
    std::string result = text ? text : "";
    std::free(text);
    return result;
  };
  fields.SetFocus = [](ControlId_t Field) { DlgSetFocus(Field); };
  InstallTextFieldServices(std::move(fields));
}

SetValueReturnCode_e SetFrameStyle(ArbParam_t Value, int32_t Major, ArbParam_t Minor) {
  return SetValue(0, 0.0, Value, AssignOp_Equals, Major, Minor, -1, -1, -1, -1, true);
}

// What the redraw driver asks of the style setter, the 3D view and the
// entry dialogs when a frame's plot variables or 3D scratch fail it, and
// the frame-control action behind the confirmed fit of the frames to the
// paper.
void InstallRedrawServices() {
  FrameDialogServices_s dialogs = GetFrameDialogServices();
  dialogs.SetContourVariable = SetContourVariable;
  dialogs.AskContourVariable = [](int16_t *Var) {
    int32_t choice = *Var;
    if (!DialogEnterVariables("Select the Contour Variable", &choice, nullptr, nullptr, nullptr,
                              nullptr, nullptr))
      return Boolean_t(false);
    *Var = int16_t(choice);
    return Boolean_t(true);
  };
  dialogs.AssignContourVariable = [](int16_t Var) {
    SetFrameStyle(Var + 1, MacroOption_GLOBALCONTOUR, MacroOption_VAR);
  };
  dialogs.AllocThreeDWorkArrays = AllocThreeDWorkArrays;
  dialogs.FreeThreeDWorkArrays = FreeThreeDWorkArrays;
  dialogs.SwitchToTwoD = [] { SetFrameStyle(Frame_TwoD, MacroOption_FRAMEMODE, -1); };
  dialogs.HideVectorLayer = [] {
    SetFrameStyle(0, MacroOption_FIELDLAYERS, MacroOption_SHOWVECTOR);
  };
  InstallFrameDialogServices(std::move(dialogs));

  FrameStackServices_s stack = GetFrameStackServices();
  stack.FitAllFramesToPaperAction = [] {
    Action_FrameControl(FrameControl_FitAllToPaper, 0, nullptr, 0.0, 0.0);
  };
  InstallFrameStackServices(std::move(stack));
}

// A loaded data set reaches the frames through the frame layer, which
// decides the frame mode and gives the frame its styles and variables.
void InstallDataSetAttachment() {
  InstallDataSetAttacher([](DataSet_s **DataSet, ReadDataOption_e Option, Boolean_t ResetStyle,
                            FrameMode_e InitialFrameMode) {
    const int32_t how = Option == ReadDataOption_AppendData    ? Replace_Append
                        : Option == ReadDataOption_ReplaceData ? Replace_AllSharing
                                                               : Replace_CurrentFrame;
    const int32_t mode = Option == ReadDataOption_NewData ? InitialFrameMode : Frame_Empty;
    if (!ReplaceFrameDataSet(DataSet, how, ResetStyle, mode))
      return Boolean_t(false);
    // The frame's style was made before it took its new mode: its axis
    // variables are chosen for that mode now.
    if (CurFrame)
      VerifyAxisVariables(CurFrame);
    return Boolean_t(true);
  });
  // While drawing is suspended (a layout being read, $!DRAWGRAPHICS OFF)
  // nothing is drawn, and the frames are prepared by the redraw that shows
  // them once every style of the file or macro is in place.
  InstallLoadRedraw([](ReadDataOption_e Option) {
    if (!InterfaceSuspended)
      RedrawLoadedFrames(Option);
  });
  // A data set attached or a frame mode set shows in the sidebar.
  AttachServices_s attach = InstallAttachServices({});
  attach.UpdateSidebarFrameControls = UpdateSidebarFrameControls;
  InstallAttachServices(attach);
}

void InstallZoneHooks() {
  static FrameStackZoneHooks hooks;
  InstallZoneChangeHooks(&hooks);
}

// The view commands of the command layer act on the current frame's view.
void InstallFrameViewActions() {
  ActionServices_s services = GetActionServices();
  services.ViewCommand = [](int32_t Op, char AxisLetter, int32_t AxisIndex, double X, double Y,
                            double X2, double Y2) {
    return ViewCommand(static_cast<ViewOp_e>(Op), AxisLetter, AxisIndex, X, Y, X2, Y2);
  };
  services.CurrentMagnification = GetViewMagnification;
  services.RotateView = [](int32_t Axis, double Angle) {
    return ViewRotate(static_cast<RotateAxis_e>(Axis), Angle);
  };
  services.Reset3DAxes = [] {
    if (!CurFrame || CurFrame->FrameMode != Frame_ThreeD)
      return Boolean_t(false);
    ResetThreeDAxisRanges(false);
    return Boolean_t(true);
  };
  services.Reset3DOrigin = ResetThreeDOrigin;
  services.RequestQuit = [] { QuitEngine(true); };
  // $!LAUNCHDIALOG and $!DROPDIALOG (and the add-on exports) open the
  // dialogs registered by kind.
  services.LaunchDialog = LaunchDialogByKind;
  services.DropDialog = DropDialogByKind;
  InstallActionServices(std::move(services));
}

// The data operations poll for interrupts (the percent-done dialog's Cancel
// first), show the working status and broadcast through the framework.
void InstallDataOperationHost() {
  DataOpsHostServices_s host;
  host.CheckForInterrupt = [](const char *Text) -> Boolean_t {
    if (PollPercentDone()) {
      if (Text)
        ReportError(Text);
      return true;
    }
    return CheckForInterrupt(Text);
  };
  host.ShowWorkingStatus = ShowWorkingStatus;
  host.BroadcastStateChange = BroadcastStateChange;
  host.BroadcastVarAltered = BroadcastVarAltered;
  InstallDataOpsHostServices(std::move(host));
  InstallDataOperations();
}

// The renderer's long passes show their progress on the status line and
// poll for interrupts as the data operations do.
void InstallRenderPassProgress() {
  RenderHostServices_s host = RenderHost();
  host.SetStatusLine = SetStatusLineText;
  host.CheckPassInterrupt = [] { return CheckForInterrupt(nullptr); };
  // The drawers' interrupt is the engine's one flag: a redraw that clears
  // it at its start clears what an earlier operation left set.
  host.Interrupted = [] { return InterruptFlag; };
  host.SetInterrupt = [](Boolean_t Value) { InterruptFlag = Value; };
  InstallRenderHostServices(std::move(host));
}

// ---- What the style commands, macros and texts read of the window and
// frame layers ------------------------------------------------------------------

// The style commands ask their yes/no questions in a message box (in batch
// mode they do not ask) and refresh the sidebar's and status line's parts.
void InstallStyleWindowHooks() {
  StyleCommandHooks_s hooks = GetStyleCommandHooks();
  hooks.AskYesNo = [](const std::string &Question) {
    return ShowMessageBox(Question.c_str(), MessageBox_YesNoQuestion);
  };
  hooks.Refresh = [](int32_t What) {
    switch (What) {
    case Refresh_MouseModes:
      UpdateMouseModeAvailability(true);
      break;
    case Refresh_SnapToggles:
      SetSidebarSnapButton();
      break;
    case Refresh_Sidebar:
      UpdateStatusBarVisibility();
      break;
    case Refresh_StatusCoordinates:
      ClearStatusCoordinates();
      break;
    case Refresh_DrawingTarget:
      SelectDrawingTarget(DrawingTarget_WorkArea, true);
      break;
    case Refresh_MouseButtons:
      GetWorkAreaServices().SetMouseButtonHandler(2, GlobalStyle.Interface.MouseButton2Mode);
      GetWorkAreaServices().SetMouseButtonHandler(3, GlobalStyle.Interface.MouseButton3Mode);
      break;
    case Refresh_SidebarFrameControls:
      UpdateSidebarFrameControls();
      break;
    default:
      break;
    }
  };
  InstallStyleCommandHooks(std::move(hooks));
}

// The $!PROMPTFORTEXTSTRING and $!PROMPTFORFILENAME commands ask through the
// engine's text-entry and file dialogs. A cancelled file dialog leaves the
// name empty.
void InstallPromptDialogs() {
  ActionServices_s services = GetActionServices();
  services.EnterString = [](const char *Instructions, std::string *Text) {
    char *entered = nullptr;
    const Boolean_t ok = DialogEnterString(Instructions, &entered, false);
    if (ok)
      *Text = entered ? entered : "";
    std::free(entered);
    return ok;
  };
  services.GetFileName = [](const char *Title, const char *DefaultName, const char *Filter,
                            std::string *Name) {
    Name->clear();
    if (!DialogGetFileName(FileDialog_Read, Name, Title, DefaultName, Filter, Filter, MainWindow,
                           0))
      Name->clear();
    return Boolean_t(true);
  };
  InstallActionServices(std::move(services));
}

// &(LAYOUTFNAME) in a text shows the name of the layout last opened or
// saved.
void InstallLayoutNameSource() {
  InstallLayoutFileNameSource([]() -> const char * {
    return CurrentLayoutFileName.empty() ? nullptr : CurrentLayoutFileName.c_str();
  });
}

// The intrinsic macro variables read the frame stack, the frames' axes,
// maps and zones, and the display.
void InstallMacroVariableSources() {
  IntrinsicVariableSources_s sources;
  sources.NumFrames = [] { return FrameStackTop + 1; };
  sources.ColorMapIsDynamic = [] { return DisplayUsesPalette; };
  sources.NumColorPlanes = [] { return DisplayUsesPalette ? int32_t(8) : int32_t(24); };
  sources.NumXYMaps = [](const Frame_s *Frame) { return Frame ? Frame->NumXYMaps : 0; };
  sources.AxisRange = [](const Frame_s *Frame, char Letter, double *Min, double *Max) {
    if (!Frame || Frame != CurFrame || (Letter == 'Z' && Frame->FrameMode != Frame_ThreeD))
      return Boolean_t(false);
    int32_t number = 0;
    if (Frame->FrameMode == Frame_XY) {
      int32_t map = 0;
      while (number < MaxXYAxes && !XYMapAxisIsActive(Letter, number, &map))
        number++;
      if (number == MaxXYAxes)
        return Boolean_t(false);
    }
    const AxisDetail_s *axis = GetAxisRecord(Letter, number);
    if (!axis)
      return Boolean_t(false);
    *Min = axis->RangeMin;
    *Max = axis->RangeMax;
    return Boolean_t(true);
  };
  sources.VarRange = [](const Frame_s *Frame, int32_t Zone, int32_t Var, double *Min, double *Max) {
    if (!Frame || !Frame->DataSet || !IsVarEnabled(Frame->DataSet, Var))
      return Boolean_t(false);
    Set_pa zones = nullptr;
    if (Zone >= 0) {
      zones = AllocSet(false);
      if (!zones || !AddToSet(zones, Zone, false)) {
        DeallocSet(&zones);
        return Boolean_t(false);
      }
    }
    GetZonesVarMinMax(Frame, Var, Zone >= 0 ? zones : Frame->ActiveFieldZones, Min, Max);
    DeallocSet(&zones);
    return Boolean_t(*Min <= *Max);
  };
  sources.FirstActiveZone = [](const Frame_s *Frame) {
    const int32_t zone =
        Frame ? GetNextMember(Frame->ActiveFieldZones, BAD_SET_VALUE) : int32_t(BAD_SET_VALUE);
    return zone == BAD_SET_VALUE ? int32_t(-1) : zone;
  };
  sources.XYMapVar = [](const Frame_s *Frame, char Letter, int32_t *Var, int32_t *Zone) {
    const int32_t map =
        Frame ? GetNextMember(Frame->ActiveXYMaps, BAD_SET_VALUE) : int32_t(BAD_SET_VALUE);
    if (map == BAD_SET_VALUE || map >= int32_t(Frame->XYMapAttributes.size()) ||
        !Frame->XYMapAttributes[size_t(map)])
      return Boolean_t(false);
    const auto &assign = Frame->XYMapAttributes[size_t(map)]->Assign;
    *Var = Letter == 'X' ? assign.XAxisVar : assign.YAxisVar;
    *Zone = assign.Zone;
    return Boolean_t(true);
  };
  InstallIntrinsicVariableSources(std::move(sources));
}

// What the framework, the renderer, the macro layer and the frame layer
// ask about the current frame, the layout being read and the frame stack,
// and the window steps they leave to this layer.
void InstallFrameQueries() {
  GuiServices_s gui = InstallGuiServices(GuiServices_s{});
  gui.IsSketchFrame = [] { return Boolean_t(CurFrame && CurFrame->FrameMode == Frame_Sketch); };
  gui.IsXYFrame = [] { return Boolean_t(CurFrame && CurFrame->FrameMode == Frame_XY); };
  InstallGuiServices(std::move(gui));

  UpdaterServices_s updaters = InstallUpdaterServices(UpdaterServices_s{});
  updaters.ReadingLayout = [] { return OpeningLayout; };
  InstallUpdaterServices(std::move(updaters));

  RenderHostServices_s render = RenderHost();
  render.ReadingLayout = [] { return OpeningLayout; };
  render.UpdateMouseModeAvailability = [] { UpdateMouseModeAvailability(true); };
  InstallRenderHostServices(std::move(render));

  MacroEngineServices_s macros = GetMacroEngineServices();
  macros.TopFrameIndex = [] { return FrameStackTop; };
  InstallMacroEngineServices(std::move(macros));

  WorkAreaServices_s area = GetWorkAreaServices();
  area.ProcessPaintMessages = [] { ProcessPaintMessages(true); };
  InstallWorkAreaServices(std::move(area));

  // A frame switched to a field mode that shows vectors without valid
  // vector variables asks for them.
  AttachServices_s attach = InstallAttachServices({});
  attach.ChooseVectorVariables = [] { ChooseVectorVariables(true); };
  InstallAttachServices(std::move(attach));

  gui = InstallGuiServices(GuiServices_s{});
  gui.WorkAreaWindow = [] { return WorkAreaWindow(); };
  gui.WorkAreaControlId = [] { return WorkAreaControlId(); };
  gui.MainWindowWaitCursor = [](Boolean_t Begin) {
    if (CQZMainWnd *main = GetMainWnd())
      main->ShowWaitCursor(Begin);
  };
  InstallGuiServices(std::move(gui));

  // The rulers' marks follow the pointer over the work area.
  MouseModeServices_s mouse = GetMouseModeServices();
  mouse.TrackPaperRuler = UpdateRulerMarkers;
  InstallMouseModeServices(std::move(mouse));

  // DOUBLEBUFFER ON, and the interrupt polls of the renderer and the macro
  // layer.
  ActionServices_s actions = GetActionServices();
  actions.BeginBufferedDrawing = BeginBufferedDrawing;
  InstallActionServices(std::move(actions));
  render = RenderHost();
  render.CheckForInterrupt = [] { return CheckForInterrupt(nullptr); };
  InstallRenderHostServices(std::move(render));
  macros = GetMacroEngineServices();
  macros.CheckForInterrupt = [] { return CheckForInterrupt(nullptr); };
  macros.ClearInterrupt = [] { InterruptFlag = false; };
  InstallMacroEngineServices(std::move(macros));

  // Variables created or given new values: the data set's ranges and the
  // frames that show it are computed again.
  StateChangeServices_s changes = InstallStateChangeServices(StateChangeServices_s{});
  changes.NumVarsOfCurrentDataSet = [] {
    return CurFrame && CurFrame->DataSet ? CurFrame->DataSet->NumVars : int32_t(0);
  };
  changes.MarkDataSetChanged = [] {
    if (CurFrame && !FileDataArriving())
      MarkDataSetModified(CurFrame->DataSet);
  };
  changes.MarkVarValuesAltered = [](int32_t) {
    DataSet_s *dataSet = CurFrame ? CurFrame->DataSet : nullptr;
    if (!dataSet)
      return;
    dataSet->RangesStale = true;
    for (int32_t i = 0; i <= FrameStackTop; i++)
      if (FrameStack[i]->DataSet == dataSet)
        InvalidateFrame(FrameStack[i], false);
  };
  InstallStateChangeServices(std::move(changes));

  // Printed text is kept on the paper of the paper setup.
  GraphicsFrameServices_s graphics = GetGraphicsFrameServices();
  graphics.PaperSize = [](double *Width, double *Height) {
    PaperStyle_s &paper = GlobalStyle.Paper;
    const PaperSizeInfo_s *size = PaperSizeInfoOf(paper, paper.PaperSize);
    *Width = size ? size->Width : 8.5;
    *Height = size ? size->Height : 11.0;
  };
  InstallGraphicsFrameServices(std::move(graphics));

  // View > Paste is offered while the view buffer suits the frame.
  MainMenuServices_s menu = InstallMainMenuServices({});
  menu.ViewPasteMatchesFrame = ViewBufferMatchesFrame;
  InstallMainMenuServices(std::move(menu));

  // -v shows the about box.
  StartupActions_s startup = InstallStartupActions(StartupActions_s{});
  startup.ShowAboutBox = [] { Gui().LaunchInfoDialog(110); };
  InstallStartupActions(std::move(startup));
}

} // namespace

void InstallEngineServices() {
  InstallFrameCoreAccess();
  InstallStyleSetValue();
  // A style change reaches the dialogs' listeners and marks the redraw.
  InstallStyleServices({BroadcastStateChange, SetRedrawPending});
  InstallRedrawDriver();
  InstallPlotRendering();
  InstallWorkAreaDrawing();
  InstallFrameStyleHooks();
  InstallColorTableHook();
  InstallFrameTextServices();
  InstallFrameAxisDrawing();
  InstallFrameViewServices();
  InstallContourVariableHooks();
  InstallPaletteRebuild();
  InstallRedrawServices();
  InstallDialogTextFields();
  InstallDataSetAttachment();
  InstallZoneHooks();
  InstallDataFileAnnotations();
  InstallGuiErrorReporting();
  InstallMacroCommandExpander();
  InstallMacroProgramView();
  InstallActionLayer();
  InstallAnnotationCommandWriters();
  InstallFramePlotServices();
  InstallPlotLayerActions();
  InstallAnimationServices();
  InstallFrameViewActions();
  InstallDataOperationHost();
  InstallRenderPassProgress();
  InstallOutputJobs(RunPrintJob, ExportPicture, IsPrintToFile);
  InitValueLimits(FrameXSuffixToPercent, FrameYSuffixToPercent);
  InstallStatusHints();
  InstallStyleWindowHooks();
  InstallPromptDialogs();
  InstallLayoutNameSource();
  InstallMacroVariableSources();
  InstallFrameQueries();
  if (!StockObjectsCreated)
    StockObjectsCreated = MSWinCreateStockObjects();
  RegisterBuiltInDataSetReader();
}

namespace {
void (*UpperLayerInstaller)() = nullptr;
} // namespace

void SetUpperLayerInstaller(void (*Install)()) {
  UpperLayerInstaller = Install;
}

void RunUpperLayerInstaller() {
  if (UpperLayerInstaller)
    UpperLayerInstaller();
}

Boolean_t StartEngine(int Argc, const char *const *Argv,
                      const std::function<void()> &ShowMainWindow) {
  GraphicsStarted = false;
  if (!InitEngineStartup(Argc, Argv))
    return false;
  // -Z: macros played from now on stop in the viewer before their first
  // command (there is no viewer in batch mode, so it would never go on).
  MacroStartPaused = StartupNames.OpenMacroViewer && !BatchModeFlag;
  // The start-up has loaded the stroke fonts only now: the text services
  // hand them to the graphics layer before anything draws text.
  InstallFrameTextServices();
  if (!InitGraphics(Argc, const_cast<char **>(Argv)))
    return false;
  if (BatchModeFlag)
    SetBatchPaperView();
  GraphicsStarted = true;
  // The work area starts in the select mode, its handlers installed.
  SetMouseMode(Mouse_Select);
  if (ShowMainWindow)
    ShowMainWindow();
  LoadQuickMacroFile();
  LoadAddOnsAtStartup();
  ProcessCommandLineFiles();
  return true;
}
