// The global style record: every setting of the engine that does not belong
// to one frame, in its live instance GlobalStyle and its factory instance
// FactoryGlobalStyle, the raw user-defined colour map, and the directories
// the engine resolves names against. Setting values goes through SetValue
// (engine/style/SetValue.h); this file holds the records and their defaults
// only, so that every layer may read them.
//
// Every string here is a heap string (malloc) owned by its record; NULL
// when unset. Lengths are in inches, frame fractions (of the frame height),
// points or radians as each field says.
#pragma once

#include "engine/addonapi/ZynAddOnTypes.h"

#include "engine/ZynTypes.h"

#include <cstdint>

// Colour numbers of the style records: BLACK 0 .. WHITE 7, CUSTOM1 8 ..
// CUSTOM8 15; beyond them the palette's GRAY entry 16, its light grey 17
// and the fixed banner red 18.
constexpr int16_t StyleColor_Gray = 16;
constexpr int16_t StyleColor_BannerRed = 18;

// ---- PAPER -----------------------------------------------------------------

enum PaperSize_e : int32_t {
  Paper_Letter = 0,
  Paper_Double = 1,
  Paper_A4 = 2,
  Paper_A3 = 3,
  Paper_Custom1 = 4,
  Paper_Custom2 = 5
};
constexpr int32_t NumPaperSizes = 6;

// One PAPERSIZEINFO entry, in inches.
struct PaperSizeInfo_s {
  double Width = 0.0;
  double Height = 0.0;
  double LeftHardClipOffset = 0.0;
  double RightHardClipOffset = 0.0;
  double TopHardClipOffset = 0.0;
  double BottomHardClipOffset = 0.0;
  bool operator==(const PaperSizeInfo_s &) const = default;
};

struct Rect_s {
  double X1 = 0.0, Y1 = 0.0, X2 = 0.0, Y2 = 0.0;
  bool operator==(const Rect_s &) const = default;
};

struct PaperStyle_s {
  int16_t BackgroundColor = 7; // BACKGROUNDCOLOR: white
  Boolean_t IsTransparent = true;
  Boolean_t OrientPortrait = false; // landscape
  Boolean_t ShowGrid = true;
  Boolean_t ShowPaper = true;
  Boolean_t ShowRuler = true;
  int32_t PaperSize = Paper_Letter;
  // Stored in the order LETTER, DOUBLE, A3, A4, CUSTOM1, CUSTOM2: the size
  // value A4 (2) selects the fourth entry and A3 (3) the third; see
  // PaperSizeInfoOf.
  PaperSizeInfo_s PaperSizeInfo[NumPaperSizes];
  int32_t RulerSpacing = 5;     // ONEINCH
  int32_t PaperGridSpacing = 4; // HALFINCH
  Rect_s RegionInWorkArea;      // X1, Y1, X2, Y2 in inches
  bool operator==(const PaperStyle_s &) const = default;
};

// The PAPERSIZEINFO entry that the size value Size (PaperSize_e) selects;
// NULL for a value outside 0..5.
PaperSizeInfo_s *PaperSizeInfoOf(PaperStyle_s &Paper, int32_t Size);

// The paper's width and height in inches as seen in its orientation
// (landscape exchanges the two). FALSE for an invalid PAPERSIZE.
Boolean_t GetPaperDimensions(const PaperStyle_s &Paper, double *Width, double *Height);
// The same with the hard-clip offsets in that orientation, for the pointers
// given (landscape: left = stored top, right = stored bottom, top = stored
// right, bottom = stored left).
Boolean_t GetPaperDimensions(const PaperStyle_s &Paper, double *Width, double *Height, double *Left,
                             double *Right, double *Top, double *Bottom);

// ---- PRINTSETUP, EXPORTSETUP -------------------------------------------------

constexpr int32_t NumSpoolerCommands = 6;
constexpr int32_t NumJobControlStrings = 8;
constexpr int32_t NumPlotterPens = 23;
constexpr int32_t NumMonoShades = 16;

struct PrintSetupStyle_s {
  char *PrintFName = nullptr;
  int16_t Precision = 0;
  Boolean_t SendPrintToFile = false;
  int16_t NumHardcopyCopies = 1;
  Boolean_t MakeRoughDraft = false;
  Boolean_t LargePaperOk = true;
  int32_t Driver = 2;  // PS
  int32_t Palette = 0; // MONOCHROME
  // HPGL2MONOSPOOLCMD, HPGL2COLORSPOOLCMD, HPGLSPOOLCMD, PSMONOSPOOLCMD,
  // PSCOLORSPOOLCMD, LGSPOOLCMD.
  char *Spooler[NumSpoolerCommands] = {};
  // HPGLMOPUPSTR, HPGL2MOPUPSTR, POSTMOPUPSTR, LGMOPUPSTR, HPGLSETUPSTR,
  // HPGL2SETUPSTR, POSTSETUPSTR, LGSETUPSTR.
  char *JobControl[NumJobControlStrings] = {};
  int16_t PenSpeed = 28;
  // BLACKPEN .. CUSTOM8PEN, AXISPEN, MAJGRIDLINEPEN, MINGRIDLINEPEN,
  // STREAMLINEPEN, MULTICOLORLINEPEN, BOUNDARYPEN, LABELPEN.
  int16_t PlotterPenMap[NumPlotterPens] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                                           1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  double PlotterUnitsPerInch = 1016.0;
  // Grey levels 0..1 of BLACKSHADE .. WHITESHADE, CUSTOM1SHADE .. CUSTOM8SHADE.
  double MonoFloodMap[NumMonoShades] = {0, 0.15, 0.3, 0.45, 0.6, 0.75, 0.9, 1.0};
  double MonoLineAndTextMap[NumMonoShades] = {};
  Boolean_t WinPrintersMapColorToMono = false;
};

struct EPSPreviewImage_s {
  int32_t ImageType = 1; // TIFF
  int16_t ImageWidth = 128;
  int16_t ImageHeight = 128;
  int16_t ImageDepth = 0;
};

struct ExportSetupStyle_s {
  char *ExportFName = nullptr;
  int32_t ExportFormat = 11; // WINDOWSMETAFILE
  int16_t Precision = 0;
  Boolean_t MakeRoughDraft = false;
  int32_t Palette = 0; // MONOCHROME
  double ExportScaleFactor = 1.0;
  int16_t ImageDepth = 1;
  double LeftExportOffsetForPS = 0.25;
  double BottomExportOffsetForPS = 0.25;
  EPSPreviewImage_s EPSPreviewImage;
  int32_t WindowsMetafileFormat = 0; // WMF
  int32_t SunRasterFormat = 1;       // STANDARD
  int32_t BitDumpRegion = 0;         // CURRENTFRAME
};

// ---- FILECONFIG --------------------------------------------------------------

// The file-dialog filters of FNAMEEXTENSION, in this order.
enum FileFilter_e : int32_t {
  Filter_InputDataFile = 0,
  Filter_OutputAsciiDataFile,
  Filter_OutputBinaryDataFile,
  Filter_LayoutFile,
  Filter_StyleFile,
  Filter_MacroFile,
  Filter_EquationFile,
  Filter_ColorMapFile,
  NumFileFilters
};

struct FileConfigStyle_s {
  Boolean_t UseRelativePathsInLayouts = false;
  char *FNameExtension[NumFileFilters] = {};
  // DATAFILEVARLOADMODE: a VarLoadMode_e (0 by name, 1 by position), the
  // load mode a new data set starts with.
  int32_t DataFileVarLoadMode = 0;
};

// ---- BASICCOLOR --------------------------------------------------------------

// One entry of the basic colour table: R, G, B, each 0..255.
struct RGB_s {
  int16_t R, G, B;
};

// Whether a colour is light: dark text stands on it (0.3 R + 0.59 G +
// 0.11 B above 105), and a picture brought down to black and white shows
// it white. Text on a coloured bar takes the other side, so the two never
// fall together.
constexpr bool IsLightRGB(double R, double G, double B) {
  return 0.3 * R + 0.59 * G + 0.11 * B > 105;
}

constexpr int32_t NumBasicColors = 18;

// BASICCOLOR: BLACK .. WHITE, GRAY, a light-grey entry without a keyword,
// CUSTOM1 .. CUSTOM8, with their factory values.
struct BasicColorStyle_s {
  RGB_s Entry[NumBasicColors] = {{0, 0, 0},       {210, 0, 0},     {0, 210, 0},   {45, 45, 255},
                                 {0, 255, 255},   {255, 255, 45},  {255, 0, 255}, {255, 255, 255},
                                 {140, 140, 140}, {150, 150, 150}, {85, 85, 85},  {212, 212, 212},
                                 {255, 127, 0},   {127, 255, 0},   {0, 255, 127}, {0, 127, 255},
                                 {127, 0, 255},   {255, 0, 127}};
};

// ---- INTERFACE ---------------------------------------------------------------

// Degrees in the radians the records store.
constexpr double StyleDegrees(double Degrees) {
  return Degrees * 0.017453292519943295;
}

struct RotationStyle_s {
  int32_t RotationMode = 0; // XYZAXIS
  double CurrentAngle = 0.08726646259971647;
  double SmallAngle = 0.017453292519943295;
  double MediumAngle = 0.08726646259971647;
  double LargeAngle = 0.2617993877991494;
  Boolean_t ShowGeoms = true;
  // MAXROTATELINES: the trace density, how many cells a frame drawn at
  // reduced density (while it is dragged or rotated) aims for.
  int32_t MaxRotateLines = 300;
};

// TRANSLATION and SCALE: frame fractions.
struct StepStyle_s {
  double StepSize, SmallStep, MediumStep, LargeStep;
};

struct InterfaceDataStyle_s {
  int32_t SmoothBndryCond = 0; // FIXED
  int32_t NumSmoothPasses = 1;
  double SmoothWeight = 0.5;
  double InvDistExponent = 3.5;
  double InvDistMinRadius = 0.0;
  double LinearInterpConst = 0.0;
  int32_t LinearInterpMode = 1;  // SETTOCONST
  int32_t InterpPtSelection = 2; // OCTANTNPOINTS
  int32_t InterpNPoints = 8;
  double KrigRange = 0.3;
  double KrigZeroValue = 0.0;
  int32_t KrigDrift = 1;          // LINEAR
  int32_t DerivativeBoundary = 0; // SIMPLE
  double TriangleKeepFactor = 0.25;
};

struct InterfaceStyle_s {
  double IDotsPerInch = -1.0;
  double JDotsPerInch = -1.0;
  Boolean_t BeepOnFrameInterrupt = true;
  double PickHandleWidth = 0.1;
  double RulerThickness = 0.15;
  double RulerPadding = 0.05;
  int16_t ScrBackgroundColor = StyleColor_Gray;
  int16_t BannerBackground = StyleColor_BannerRed;
  int16_t XORColor = 0;
  Boolean_t ShowZoneMarks = true;
  Boolean_t ShowCoordinates = true;
  Boolean_t ShowWaitDialogs = true;
  int32_t QuickColorMode = 0; // LINECOLOR
  Boolean_t AutoRedrawQuickEdit = false;
  Boolean_t Force2BMono = false;
  int16_t NumColorCellsToReturn = 10;
  Boolean_t TryToUseDoubleBuffer = true;
  Boolean_t ShowStatusLine = true;
  Boolean_t ShowContinuousStatus = true;
  Boolean_t ShowFrameBordersWhenOff = true;
  Boolean_t ConserveInterfaceResources = true;
  int32_t BackingStoreMode = 2; // PERIODICUPDATE
  Boolean_t ListCommandsInMacroViewer = true;
  Boolean_t PrintDebug = false; // the engine's verbose switch
  Boolean_t EnableInterrupts = true;
  Boolean_t EnableWarnings = true; // warnings are shown
  Boolean_t EnablePauses = true;   // information boxes are shown
  Boolean_t EnableDelays = true;
  Boolean_t AllowDataPointSelect = false;
  Boolean_t UseZynarisPrintDrivers = false;
  int32_t MouseButton2Mode = 0; // REDRAW
  int32_t MouseButton3Mode = 1; // REVERTTOSELECT
  double ColorMapShadeRatio = 0.75;
  RotationStyle_s Rotation;
  StepStyle_s Translation = {0.1, 0.05, 0.1, 0.2};
  StepStyle_s Scale = {0.1, 0.01, 0.1, 0.2};
  InterfaceDataStyle_s Data;
  Boolean_t UseStrokeFontsOnScreen = false;
  Boolean_t ForceClipboardCopyToWMF = true;
  Boolean_t LoadAddOnsUsingLazyRelocate = true;
  char *UnixHelpBrowserCmd = nullptr;
};

// ---- BASICSIZE ---------------------------------------------------------------

// One size table: TINY, SMALL, MEDIUM, LARGE, HUGE.
enum SizeIndex_e : int32_t { Size_Tiny = 0, Size_Small, Size_Medium, Size_Large, Size_Huge };
constexpr int32_t NumSizes = 5;

struct BasicSizeStyle_s {
  double LineThicknesses[NumSizes] = {0.0002, 0.001, 0.004, 0.008, 0.015};
  double TickLengths[NumSizes] = {0.005, 0.012, 0.02, 0.03, 0.05};
  double SymbolSizes[NumSizes] = {0.005, 0.01, 0.025, 0.04, 0.08};
  double LinePatLengths[NumSizes] = {0.005, 0.008, 0.02, 0.03, 0.05};
  double ArrowheadSizes[NumSizes] = {0.01, 0.03, 0.05, 0.08, 0.12};
  double PointTextSizes[NumSizes] = {8, 11, 14, 28, 50}; // points
  double FrameTextSizes[NumSizes] = {0.015, 0.02, 0.03, 0.06, 0.1};
};

// ---- DEFAULTGEOM, DEFAULTTEXT --------------------------------------------------

// Units_e of a text height (engine/addonapi/ZynAddOnTypes.h, shared with add-ons).

struct TextShape_s {
  int32_t Font = 1; // HELVBOLD
  double Height = 14.0;
  int32_t SizeUnits = Units_Point;
};

struct TextBox_s {
  int32_t BoxType = 0; // NONE
  double Margin = 0.2;
  double LineThickness = 0.001;
  int16_t Color = 0;     // BLACK
  int16_t FillColor = 7; // WHITE
};

// Gives a text box its type and margin and the factory line thickness and
// colours.
void InitTextBox(TextBox_s *Box, int32_t BoxType, double Margin);

struct XYZPos_s {
  double X = 0.0, Y = 0.0, Z = 0.0;
};

// The template of new geometries (the style part of the geometry record;
// its points and links belong to the annotation records of the frames).
struct DefaultGeomStyle_s {
  XYZPos_s Position;
  int16_t Zone = 0;
  Boolean_t AttachToZone = false;
  int16_t Color = 0;     // BLACK
  int16_t FillColor = 7; // WHITE
  Boolean_t IsFilled = false;
  int32_t GeomType = 0;    // LINESEGS
  int32_t LinePattern = 0; // SOLID
  double PatternLength = 0.02;
  double LineThickness = 0.001;
  int16_t NumEllipsePts = 72;
  int32_t ArrowheadStyle = 0;      // PLAIN
  int32_t ArrowheadAttachment = 0; // NONE
  double ArrowheadSize = 0.05;
  double ArrowheadAngle = 0.20943951023931953; // 12 degrees
  int32_t Scope = 1;                           // LOCAL
  int32_t PositionCoordSys = 0;                // GRID
};

// The template of new texts.
struct DefaultTextStyle_s {
  double X = 0.0, Y = 0.0;
  int32_t PositionCoordSys = 1; // FRAME
  int16_t Zone = 0;
  Boolean_t AttachToZone = false;
  int16_t Color = 0; // BLACK
  TextShape_s TextShape;
  TextBox_s Box;
  double Angle = 0.0;
  int32_t Anchor = 0; // LEFT
  double LineSpacing = 1.0;
  int32_t Scope = 1; // LOCAL
};

// ---- FONTADJUST, FRAMESETUP ----------------------------------------------------

struct FontAdjustStyle_s {
  int16_t InterCharSpacing = 0;
  double SubSupFraction = 0.6;
  double BoldFactor = 2.5;
  double StrokeFontLineThickness = 0.0005;
};

struct StreamTraceDefault_s {
  int32_t StreamType;
  int32_t Direction; // FORWARD 0, REVERSE 1, BOTH 2
  XYZPos_s StartPos;
  XYZPos_s AltStartPos;
};

struct FrameSetupStyle_s {
  double VectMinLen = 0.0005;
  double VectDefLen = 0.02;
  Boolean_t AligningContourLabels = true;
  int16_t DefNumLevels = 15;
  int16_t Def3DNumLevels = 4;
  double Initial3DScale = 0.7;
  Boolean_t UseCommonSortStack = true;
  StreamTraceDefault_s Default2DStreamTrace = {5, 0, {0, 0, 0}, {1, 1, 1}}; // TWODLINE
  StreamTraceDefault_s Default3DStreamTrace = {0, 0, {0, 0, 0}, {1, 1, 1}}; // SURFACELINE
  int16_t NumStreamRakePoints = 10;
};

// ---- COLORSPECTRUM -------------------------------------------------------------

constexpr int32_t MaxColorMapControlPoints = 9;

struct ControlPoint_s {
  double ColorMapFraction = 0.0;
  RGB_s LeadRGB = {0, 0, 0};
  RGB_s TrailRGB = {0, 0, 0};
};

struct ColorMap_s {
  int16_t NumControlPoints = 0;
  ControlPoint_s ControlPoint[MaxColorMapControlPoints];
};

// CONTOURCOLORMAP values: ContourColorMap_e (engine/addonapi/ZynAddOnTypes.h, shared with add-ons).

struct ColorSpectrumStyle_s {
  int32_t ContourColorMap = ColorMap_SmRainbow;
  RGB_s SurfaceRGBMin = {0, 0, 0};
  RGB_s SurfaceRGBMax = {255, 255, 255};
  ColorMap_s TwoColor;
  ColorMap_s SmRainbow;
  ColorMap_s LgRainbow;
  ColorMap_s Modern;
  ColorMap_s GrayScale;
  ColorMap_s UserDefined;
  int16_t MaxTrueColorShades = 255;
};

// ---- LIMITS, DATASETUP, GLOBALFRAME --------------------------------------------

// LIMITS: sizes of annotations and contour levels, and the converter's
// table sizes.
struct LimitsStyle_s {
  int32_t MaxPtsInALine = 3000;       // MAXPTSINALINE: points of one geometry
  int32_t MaxChrsInTextLabels = 1023; // MAXCHRSINTEXTLABELS: characters of one text
  int32_t MaxNumContourLevels = 151;  // MAXNUMCONTOURLEVELS
  int16_t MaxKelvoZones = 5000;       // MAXKELVOZONES
  int16_t MaxKelvoVars = 2048;        // MAXKELVOVARS
  // IPCTIMEOUTSECONDS: read by add-ons only; nothing in the engine waits on
  // another process, and $!LIMITS does not set it.
  int32_t IPCTimeoutSeconds = 0;
};

struct DataSetupStyle_s {
  int32_t ScratchDataFieldType = 1; // FLOAT
  // KELVOARGS: words put in front of the file names on the converter's
  // command line; NULL when unset.
  char *KelvoArgs = nullptr;
};

struct GlobalFrameStyle_s {
  double FrameHeaderHeight = 0.1; // inches
  Boolean_t PreserveAxisScale = false;
  Boolean_t SnapToGrid = false;
  Boolean_t SnapToPaper = false;
  char *FrameHeaderFormat = nullptr;
};

// The frame header's factory format.
constexpr const char *FactoryFrameHeaderFormat = "&(FrameName) ~= &(Date) ~= &(DataSetTitle)";

// ---- The record ------------------------------------------------------------------

// The fifteen sub-records in the order of their major keywords. A record
// made by value initialisation holds the factory values of every field but
// the strings (NULL), the paper's size table and region and the colour maps,
// which InitFactoryGlobalStyle adds. The record holds raw owned strings, so
// that it can be copied as a whole like the factory copy at start-up; the
// copy then shares the strings, which SetDefaultFileNames separates.
struct GlobalStyle_s {
  PaperStyle_s Paper;
  PrintSetupStyle_s PrintSetup;
  ExportSetupStyle_s ExportSetup;
  FileConfigStyle_s FileConfig;
  BasicColorStyle_s BasicColor;
  InterfaceStyle_s Interface;
  BasicSizeStyle_s BasicSize;
  DefaultGeomStyle_s DefaultGeom;
  DefaultTextStyle_s DefaultText;
  FontAdjustStyle_s FontAdjust;
  FrameSetupStyle_s FrameSetup;
  ColorSpectrumStyle_s ColorSpectrum;
  LimitsStyle_s Limits;
  DataSetupStyle_s DataSetup;
  GlobalFrameStyle_s GlobalFrame;
  char *TempDirectory = nullptr; // FILECONFIG TEMPFILEPATH; NULL until start-up sets it
};
using GlobalStyle_t = GlobalStyle_s;

// The live record that every layer reads and SetValue changes.
extern GlobalStyle_s GlobalStyle;
// The factory defaults; never changed after start-up.
extern GlobalStyle_s FactoryGlobalStyle;

// The raw user-defined colour map: 800 grey levels.
constexpr int32_t RawColorMapSize = 800;
// The most entries a raw colour map (RAWDATA block or RAWCOLORMAP) may give.
constexpr int32_t MaxRawColorMapEntries = RawColorMapSize;
extern RGB_s RawColorMap[RawColorMapSize];

// Fills FactoryGlobalStyle with the factory values (its strings stay as
// they are: ClearFactoryStyleStrings empties them).
void InitFactoryGlobalStyle();
// Sets to NULL, without freeing, every string field of the factory record.
void ClearFactoryStyleStrings();
// Gives the factory and then the live record their default print and export
// file names (absolute against the start directory), file filters and frame
// header format. Clears *Status and stops at the first failed allocation.
void SetDefaultFileNames(Boolean_t *Status);
// Entry i gets the grey level i * 255/799, truncated.
void InitRawColorMap();

// Spaces the control points of a colour map evenly: point i of n at
// i/(n-1), the last at 1.0.
void RedistributeControlPoints(ColorMap_s *Map);

// The current directory when the engine started: the base of every relative
// file name of the engine.
extern char *StartDirectory;

// The engine home (ZYN75HOME), put in front of relative names of the
// engine's own files.
extern char *EngineHomeDirectory;

// Sets StartDirectory from the process's current directory and
// EngineHomeDirectory from ZYN75HOME. FALSE when the current directory
// cannot be had.
Boolean_t SetStartDirectories();

// The temporary directory when none is configured: the first of TEMP, temp,
// TMP, tmp and TMPDIR that is set, else /tmp, made absolute against the
// start directory. Stored into GlobalStyle.TempDirectory when that is unset.
Boolean_t SetTempDirectory();

// Frees the strings of the live and factory records and of this module and
// puts every setting back to its factory value (tests and engine shut-down).
void ResetStyleCore();
