// The frame record: one plot on the page with its mode, name, data-set
// attachment, every plot style, its axes, its position on the paper and the
// marks that say what must be recomputed before it is drawn again; and
// CurFrame, the frame on top of the frame stack (FrameStack.h). The style
// part of the record (FrameStyle_s) is plain data that frame templates copy
// whole; what a frame owns itself (name, sets, zone and map styles) is in
// Frame_s. The data model reads frames through its frame interface
// (engine/data/FrameAccess.h), which declares the frame modes and the index
// mode of a zone style.
//
// Stored units: lengths are fractions of the frame height, positions frame
// fractions 0..1, angles radians, variable and zone numbers 0-based with -1
// for none.
#pragma once

#include "engine/addonapi/ZynAddOnTypes.h"

#include "engine/ZynTypes.h"
#include "engine/base/Set.h"
#include "engine/data/FieldData.h"
#include "engine/data/FrameAccess.h"
#include "engine/data/IndexRange.h"
#include "engine/settings/StyleCore.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct DataSet_s;
struct TextRecord_s;
struct GeomRecord_s;

// ---- Shared small records ------------------------------------------------------

struct XY_s {
  double X, Y;
  bool operator==(const XY_s &) const = default;
};

struct XYZ_s {
  double X, Y, Z;
  bool operator==(const XYZ_s &) const = default;
};

// A number format: FORMATTING (BESTFLOAT 5), CUSTOMLABEL, PRECISION.
struct NumberFormat_s {
  int32_t Formatting = 3; // BESTFLOAT
  int32_t CustomLabel = 0;
  int32_t Precision = 4;
};

// A frame-text shape: HELV (0) in frame units.
constexpr TextShape_s FrameTextShape(int32_t Font, double Height) {
  return TextShape_s{Font, Height, Units_Frame};
}
constexpr int32_t Font_Helv = 0;
constexpr int32_t Font_HelvBold = 1;

struct SymbolShape_s {
  Boolean_t IsASCII = false;
  int32_t GeomShape = 0; // SQUARE
  char AsciiChar[3] = "A";
};

// ---- Zone and XY-map styles ------------------------------------------------------

struct LineStyle_s {
  Boolean_t Show = true;
  int16_t Color = 0;
  int32_t LinePattern = 0; // SOLID
  double PatternLength = 0.02;
  double LineThickness = 0.001;
};

// The style of one zone of a frame.
// The index mode comes first, so that a style can be made from one.
struct FieldAttributes_s {
  IJKMode_s IJKMode;
  int16_t Group = 1;
  struct {
    Boolean_t Show = true;
    int32_t MeshType = 1; // OVERLAY
    int16_t Color = 0;
    int32_t LinePattern = 0;
    double PatternLength = 0.02;
    double LineThickness = 0.001;
  } Mesh{};
  struct {
    Boolean_t Show = true;
    int32_t ContourType = 0; // LINES
    int16_t Color = 0;
    int32_t LinePattern = 0;
    double PatternLength = 0.02;
    double LineThickness = 0.001;
    int32_t FloodTranslucency = 0; // SOLID
  } Contour{};
  struct {
    Boolean_t Show = true;
    int32_t VectorType = 0;     // TAILATPOINT
    int32_t ArrowheadStyle = 0; // PLAIN
    int16_t Color = 0;
    Boolean_t IsTangent = false;
    int32_t LinePattern = 0;
    double PatternLength = 0.02;
    double LineThickness = 0.001;
    int32_t IJKSkip[3] = {1, 1, 1};
  } Vector{};
  struct {
    Boolean_t Show = true;
    SymbolShape_s SymbolShape;
    int16_t Color = 0;
    Boolean_t IsFilled = false;
    int16_t FillColor = 7;
    Boolean_t SizeByVariable = false;
    double FrameSize = 0.025;
    double LineThickness = 0.001;
    int32_t IJKSkip[3] = {1, 1, 1};
  } Scatter{};
  struct {
    Boolean_t Show = true;
    int32_t ShadeType = 1; // PANELED
    int16_t Color = 0;
    int32_t Translucency = 2; // MEDIUM
  } Shade{};
  struct {
    Boolean_t Show = true;
    int32_t IBoundary = 3, JBoundary = 3, KBoundary = 3; // BOTH
    int16_t Color = 0;
    double LineThickness = 0.004;
  } Boundary{};
};

// The style of one XY-map of a frame.
struct XYMapAttributes_s {
  char *Name = nullptr; // owned by the frame that holds the map
  struct {
    int16_t Zone = 0;
    int16_t XAxisVar = -1, YAxisVar = -1;
    int16_t XAxis = 0, YAxis = 0;
    int32_t FunctionDependency = 0; // XINDEPENDENT
  } Assign;
  struct {
    Boolean_t Show = true;
    int16_t Color = 0;
    int32_t LinePattern = 0;
    double PatternLength = 0.02;
    double LineThickness = 0.001;
    int32_t Form = 0; // LINESEG
  } Lines;
  struct {
    int32_t NumPts = 200;
    int32_t PolyOrder = 3;
    int16_t WeightVar = -1;
    double IndVarMin = -1e150, IndVarMax = 1e150;
    Boolean_t UseIndVarRange = false;
    Boolean_t ClampSpline = false;
    double SplineSlope1 = 0.0, SplineSlope2 = 0.0;
  } Curves;
  struct {
    Boolean_t Show = true;
    SymbolShape_s SymbolShape;
    int16_t Color = 0;
    Boolean_t IsFilled = false;
    int16_t FillColor = 0;
    double Size = 0.025;
    double LineThickness = 0.001;
    double Skipping = 1.0;
    int32_t SkipMode = 0; // BYINDEX
  } Symbols;
  struct {
    Boolean_t Show = true;
    int16_t Color = 0;
    Boolean_t IsFilled = true;
    int16_t FillColor = 0;
    double Size = 0.025;
    double LineThickness = 0.004;
  } BarCharts;
  struct {
    Boolean_t Show = false;
    int16_t Var = -1;
    int32_t BarType = 5; // VERT
    int16_t Color = 0;
    double LineThickness = 0.001;
    double Skipping = 1.0;
    int32_t SkipMode = 0;
    double Size = 0.025;
  } ErrorBars;
  struct {
    int32_t IJKLines = 0; // I
    IndexRange_t IRange = {0, -1, 0};
    IndexRange_t JRange = {0, -1, 0};
    IndexRange_t KRange = {0, -1, 0};
  } Indices;
};

// ---- Frame-wide styles ------------------------------------------------------------

struct FieldLayers_s {
  int32_t TwoDDrawOrder = 1; // BYLAYER
  Boolean_t ShowMesh = true;
  Boolean_t ShowContour = false;
  Boolean_t ShowVector = false;
  Boolean_t ShowScatter = false;
  Boolean_t ShowShade = false;
  Boolean_t ShowBoundary = true;
};

struct XYLayers_s {
  Boolean_t ShowLines = true;
  Boolean_t ShowSymbols = false;
  Boolean_t ShowBarCharts = false;
  Boolean_t ShowErrorBars = false;
};

// The legend of a contour plot.
struct ContourLegend_s {
  Boolean_t Show = false;
  Boolean_t ShowHeader = true;
  double RowSpacing = 1.2;
  XY_s XYPos = {0.8, 0.8};
  Boolean_t IsVertical = true;
  Boolean_t OverlayBarGrid = true;
  TextShape_s TextShape = FrameTextShape(Font_Helv, 0.025);
  int16_t TextColor = 0;
  TextBox_s Box;
  NumberFormat_s NumFormat;
};

// The legend of a scatter or XY plot.
struct SymbolLegend_s {
  Boolean_t Show = false;
  Boolean_t ShowText = true;
  TextShape_s TextShape = FrameTextShape(Font_HelvBold, 0.03);
  int16_t TextColor = 0;
  TextBox_s Box;
  double RowSpacing = 1.2;
  XY_s XYPos = {0.8, 0.8};
};

struct DataLabels_s {
  Boolean_t ShowNodeLabels = false;
  Boolean_t ShowCellLabels = false;
  int16_t Color = 0;
  TextShape_s TextShape = FrameTextShape(Font_Helv, 0.03);
  NumberFormat_s NumFormat;
  Boolean_t IncludeBox = true;
  int32_t NodeLabelType = 0; // INDEX
  int16_t NodeLabelVar = -1;
  int32_t IndexSkip = 1;
  double DistanceSkip = 0.05;
  int32_t SkipMode = 0; // BYINDEX
};

// Variable numbers below are 0-based; -1 means none assigned.
// One colour-map override: the contour bands StartLevel .. EndLevel
// (0-based) drawn in Color.
struct ColorMapOverride_s {
  Boolean_t Include = false;
  int16_t Color = 0;
  int16_t StartLevel = 0;
  int16_t EndLevel = 0;
};
constexpr int32_t NumColorMapOverrides = 16;

struct GlobalContour_s {
  struct {
    Boolean_t Show = false;
    Boolean_t GenerateAutoLabels = true;
    Boolean_t AlignAutoLabels = true;
    Boolean_t LabelWithValue = true;
    int16_t AutoLevelSkip = 1;
    double AutoLabelSpacing = 0.3;
    TextShape_s TextShape = FrameTextShape(Font_Helv, 0.015);
    int16_t Color = 0;
    Boolean_t IsFilled = true;
    int16_t FillColor = 7;
    double Margin = 0.05;
    NumberFormat_s NumFormat;
  } Labels;
  ContourLegend_s Legend;
  int16_t NumLevels = 0; // the level values are owned by Frame_s
  struct {
    double RangeMin = -1e150, RangeMax = 1e150;
    Boolean_t Include = false;
  } FloodCutoff;
  struct {
    int32_t ContourLineMode = 0; // USEZONELINETYPE
    int16_t LineSkip = 4;
    double PatternLength = 0.02;
  } ContourLineStyle;
  struct {
    Boolean_t ReverseSpectrum = false;
    struct {
      Boolean_t Include = false;
      Boolean_t IsTransparent = false;
      int16_t Color = 0;
    } Zebra;
    int16_t SpectrumCycles = 1;
    Boolean_t ColorMapOverrideActive = false;
    ColorMapOverride_s ColorMapOverride[NumColorMapOverrides];
  } ColorMapFilter;
  int16_t Var = -1;
};

struct RefVector_s {
  Boolean_t Show = false;
  int16_t Color = 0;
  XY_s XYPos = {0.8, 0.8};
  double Magnitude = 1.0;
  double LineThickness = 0.001;
  double Angle = 0.0;
};

// The variables come first, so that they can be given as {U, V, W}.
struct GlobalVector_s {
  int16_t UVar = -1;
  int16_t VVar = -1;
  int16_t WVar = -1; // 3D only
  double RelativeLength = 0.0;
  double UniformLength = 0.02;
  Boolean_t UseRelative = true;
  Boolean_t RelativeLengthInGridUnits = true;
  double HeadSizeAsFraction = 0.2;
  double HeadSizeInFrameUnits = 0.02;
  Boolean_t SizeHeadByFraction = true;
  double ArrowheadAngle = 0.3141592653589793; // 18 degrees
  RefVector_s RefVector{};
};

struct GlobalScatter_s {
  int16_t Var = -1; // sizing variable
  double RelativeSize = 0.0;
  Boolean_t RelativeSizeInGridUnits = true;
  SymbolLegend_s Legend;
  struct {
    Boolean_t Show = false;
    int16_t Color = 0;
    double LineThickness = 0.001;
    Boolean_t IsFilled = false;
    int16_t FillColor = 0;
    XY_s XYPos = {0.8, 0.8};
    double Magnitude = 1.0;
    SymbolShape_s SymbolShape;
  } RefScatSymbol;
  DataLabels_s DataLabels;
  int32_t BaseFont = Font_HelvBold;
};

struct ValueBlanking_s {
  Boolean_t Include = false;
  Boolean_t CutBelow = true;
  int32_t ValueBlankMode = 1; // ORRULE
  double ValueCutoff = 0.0;
  int16_t Var = -1;
};

struct Blanking_s {
  struct {
    Boolean_t Include = false;
    int32_t IJKBlankMode = 0; // INTERIOR
    double IMinFract = 0.0, JMinFract = 0.0, KMinFract = 0.0;
    double IMaxFract = 0.5, JMaxFract = 0.5, KMaxFract = 0.5;
    int16_t Zone = -1;
  } IJK;
  ValueBlanking_s Value;
};

// Stream kinds: lines on the surfaces of 3D zones, ribbons, lines and rods
// through volume cells, and lines of 2D frames: Streamtrace_e, with
// StreamDir_e (engine/addonapi/ZynAddOnTypes.h, shared with add-ons).

// Where a stream starts: (X2, Y2, Z2) is the far end of a rake while
// adding, and the orientation point of a rod or ribbon.
struct StreamtracePosition {
  int32_t Type = Stream_TwoDLine;
  int32_t Direction = StreamDir_Forward;
  double X = 0, Y = 0, Z = 0;
  double X2 = 0, Y2 = 0, Z2 = 0;
};

// The placed streams of a frame (3D frames use the list of 3D kinds, 2D
// frames that of 2D lines) and the termination line's points.
struct FrameStreams_s {
  std::vector<StreamtracePosition> ThreeD;
  std::vector<StreamtracePosition> TwoD;
  std::vector<XY_s> TermLine;
};

struct GlobalStream_s {
  Boolean_t Show = true;
  Boolean_t AddArrows = true;
  double CellFraction = 0.25;
  double MinCellFraction = 0.025;
  double ArrowheadSize = 0.012;
  int32_t ArrowheadSpacing = 50;
  struct {
    Boolean_t IsActive = false;
    Boolean_t Show = true;
    int16_t Color = 0;
    double LineThickness = 0.001;
    int32_t LinePattern = 0;
    double PatternLength = 0.02;
  } TermLine;
  double RodRibbonWidth = 0.01;
  double LineThickness = 0.001;
  int32_t NumRodPoints = 3;
  int32_t MaxSteps = 1000;
  int16_t Color = 0;
  struct {
    Boolean_t DoTimeMarks = false;
    Boolean_t DoTimeDashes = false;
    double DeltaTime = 1e150, StartTime = 0.0, EndTime = 1e150;
    int16_t MarkColor = 0;
    double MarkSize = 0.025;
    SymbolShape_s MarkSymbol;
    int32_t DashSkip = 1;
  } StreamTiming;
};

// The 3D view; the angles in radians.
struct GlobalThreeD_s {
  int32_t SortMode = 1;
  double AxisBoxPadding = 0.05;
  XYZ_s AxisScaleFact = {1, 1, 1};
  XYZ_s RotateOrigin = {0, 0, 0};
  Boolean_t DrawInPerspective = false;
  Boolean_t ClipZ = false;
  double ZMinClip = 0.0, ZMaxClip = 1.0;
  // The window of eye X and Y that the frame shows.
  XY_s TransformMin = {0.0, 0.0};
  XY_s TransformMax = {1.0, 1.0};
  XYZ_s LightSourceDirection = {0, 0, 1};
  double PsiAngle = 1.0471975511965976;
  double ThetaAngle = 3.9269908169872414;
  double AlphaAngle = 0.0;
  double EyeDistance = 1.0;
  double ScreenDistanceRatio = 0.2;
  Boolean_t PreserveScreenDistance = false;
  double GeomLiftFraction = 0.05;
  double ScatterLiftFraction = 0.002;
  double VectorLiftFraction = 0.05;
  struct {
    XYZ_s Origin = {0, 0, 0};
    XYZ_s Normal = {0, 0, 1};
  } Slice;
};

struct GlobalXY_s {
  DataLabels_s DataLabels;
  SymbolLegend_s Legend;
};

// ---- Axes ---------------------------------------------------------------------------

// The part of a frame's plot that holds the data, in frame units (0..1
// across the frame; not used by 3D drawing), with its border and fill.
struct GridArea_s {
  double X1 = 0.0;
  double Y1 = 0.0;
  double X2 = 1.0;
  double Y2 = 1.0;
  Boolean_t IsFilled = false;
  int16_t FillColor = 7; // white
  Boolean_t DrawGridLast = false;
  Boolean_t DrawBorder = false;
  double LineThickness = 0.004;
  int16_t Color = 0;
  Boolean_t UseLightSourceToFill = false;
  Boolean_t LabelsAllSides = false;
  Boolean_t TicksAllSides = false;
};

struct GridLines_s {
  Boolean_t Show = false;
  int32_t LinePattern = 0; // SOLID
  double PatternLength = 0.02;
  double LineThickness = 0.001;
};

struct TickStyle_s {
  double Length = 0.02;
  double LineThickness = 0.004;
};

// One axis: its look, the range it shows and the range of the data plotted
// against it. DataMin 1e150 and DataMax -1e150 mean no data was found (or
// the data ranges were not computed yet).
// The ranges come first, so that an axis can be given as {RangeMin,
// RangeMax, DataMin, DataMax}.
constexpr int32_t MaxAxisTitleLength = 255; // characters of an axis title

struct AxisDetail_s {
  double RangeMin = 0.0;
  double RangeMax = 1.0;
  double DataMin = 1e150;
  double DataMax = -1e150;
  Boolean_t ShowAxis = true;
  Boolean_t ShowAxisLine = true;
  Boolean_t ShowLabels = true;
  Boolean_t ShowTicks = true;
  Boolean_t AutoGrid = true;
  Boolean_t IsReversed = false;
  double GrAnchor = 0.0;
  double GrSpacing = 0.1;
  double AxisPosition = 0.0;
  double LineThickness = 0.004;
  int32_t CoordScale = 0; // LINEAR
  int32_t NumMinorTicks = 4;
  int32_t TickDirection = 0; // IN
  int16_t AxisColor = 0;
  struct {
    NumberFormat_s NumFormat;
    TextShape_s TextShape = FrameTextShape(Font_Helv, 0.03);
    double Offset = 0.01;
    int32_t LabelAlignment = 0; // BYANGLE
    double Angle = 0.0;
    int16_t Color = 0;
    int32_t Skip = 1;
  } TickLabel{};
  GridLines_s GridLines{};
  GridLines_s MinorGridLines = {false, 3, 0.02, 0.001}; // DOTTED
  TickStyle_s Ticks{};
  TickStyle_s MinorTicks = {0.012, 0.001};
  struct {
    int32_t TitleMode = 1; // USEVARNAME
    int16_t Color = 0;
    TextShape_s TextShape = FrameTextShape(Font_HelvBold, 0.036);
    double Offset = 0.04;
    int32_t TitlePosition = 1;              // CENTER
    char Text[MaxAxisTitleLength + 1] = ""; // shown with TITLEMODE USETEXT
  } Title{};
  Boolean_t SpacingResetNeeded = true;
  char AxisLetter = 'X';
};

constexpr int32_t MaxXYAxes = MaxXAxes; // X axes and Y axes each of an XY frame

struct PreciseGrid_s {
  Boolean_t Include = false;
  int16_t Color = 0;
  double Size = 0.0045;
};

// The grid area and the axes of one frame mode: 3D frames use X, Y and Z;
// 2D and sketch frames X and Y; XY frames five X and five Y axes (outside
// XY frames only the first of each array is used). Reached through
// GetCurrentGridArea (FrameAxes.h) and GetAxisRecord.
struct AxisBlock_s {
  GridArea_s GridArea;
  AxisDetail_s XDetail[MaxXYAxes];
  AxisDetail_s YDetail[MaxXYAxes];
  AxisDetail_s ZDetail;
  double DepXToYRatio = 1.0;
  int32_t AxisMode = 0; // the block's AXISMODE
  PreciseGrid_s PreciseGrid;
};

// The 3D block's settings beyond the axes and the axis variables.
struct ThreeDAxis_s {
  int16_t XVar = -1;
  int16_t YVar = -1;
  int16_t ZVar = -1;
  double DepXToYRatio = 1.0, DepXToZRatio = 1.0;
  double AspectRatioLimit = 10, AspectRatioReset = 2;
  double BoxAspectRatioLimit = 10, BoxAspectRatioReset = 2;
  Boolean_t BoxAutoReset = false;
  int32_t XEdge = 1, YEdge = 1, ZEdge = 1;
  Boolean_t EdgeAutoReset = true;
  struct {
    Boolean_t Show = true;
    double Size = 0.1;
    double LineThickness = 0.004;
    int16_t Color = 0;
    XY_s XYPos = {0.85, 0.85};
  } FrameAxis{};
};

struct TwoDAxis_s {
  int16_t XVar = -1;
  int16_t YVar = -1;
};

struct FrameLayout_s {
  Boolean_t ShowBorder = true;
  Boolean_t ShowHeader = true;
  Boolean_t IsTransparent = false; // the paper shows through the frame
  Boolean_t FullDrawingEnabled = true;
  int16_t BackgroundColor = 7; // white
  int16_t HeaderColor = 1;     // red
  int32_t HeaderFont = Font_HelvBold;
  double BorderThickness = 0.001;
  // Paper inches from the top-left corner, Y downward: the lower-left
  // corner (X1, Y1) and the upper-right corner (X2, Y2).
  Rect_s Position = {1.0, 8.25, 10.0, 0.25};
};

// The marks that say what must be recomputed before the frame is drawn
// again; set by whoever changes what they depend on.
struct FrameChangeMarks_s {
  Boolean_t ThreeDSortNeeded = false;
  Boolean_t ThreeDAxisModeNeeded = false;
  Boolean_t ThreeDScratchNeeded = false;
  Boolean_t ThreeDVectorScratchNeeded = false;
  Boolean_t ThreeDExtentsNeeded = false;
  Boolean_t ThreeDAxisRangesNeeded = false;
  Boolean_t TwoDAxisRangesNeeded = false;
  Boolean_t XYAxisRangesNeeded = false;
  Boolean_t SketchAxisResetNeeded = false;
  Boolean_t ThreeDVectorRangesNeeded = false;
  Boolean_t TwoDVectorRangesNeeded = false;
  Boolean_t ScatterSizeRangeNeeded = false;
  Boolean_t ContourVarRangeNeeded = false;
  Boolean_t XYViewFitNeeded = false;
  Boolean_t TwoDViewFitNeeded = false;
  Boolean_t ThreeDViewFitNeeded = false;
  Boolean_t SketchViewFitNeeded = false;
};

// ---- Saved views --------------------------------------------------------------------

// A 3D view: scale factors, origin, the three ranges and spacings, the
// angles, eye distance, perspective and the eye window.
struct ThreeDView {
  XYZ_s AxisScaleFact = {1, 1, 1};
  XYZ_s RotateOrigin = {0, 0, 0};
  double XRangeMin = 0, XRangeMax = 1, YRangeMin = 0, YRangeMax = 1, ZRangeMin = 0, ZRangeMax = 1;
  double XGrSpacing = 0.1, YGrSpacing = 0.1, ZGrSpacing = 0.1;
  double PsiAngle = 0, ThetaAngle = 0, AlphaAngle = 0, EyeDistance = 1;
  Boolean_t DrawInPerspective = false;
  XY_s TransformMin = {0, 0};
  XY_s TransformMax = {1, 1};
  bool operator==(const ThreeDView &) const = default;
};

// A 2D or sketch view: the ranges and spacings of the X and Y axis.
struct TwoDView {
  double XRangeMin = 0, XRangeMax = 1, YRangeMin = 0, YRangeMax = 1;
  double XGrSpacing = 0.1, YGrSpacing = 0.1;
  bool operator==(const TwoDView &) const = default;
};
using SketchView = TwoDView;

// An XY view: the ranges and spacings of the five X and five Y axes.
struct XYView {
  double XRangeMin[MaxXYAxes] = {}, XRangeMax[MaxXYAxes] = {};
  double YRangeMin[MaxXYAxes] = {}, YRangeMax[MaxXYAxes] = {};
  double XGrSpacing[MaxXYAxes] = {}, YGrSpacing[MaxXYAxes] = {};
  bool operator==(const XYView &) const = default;
};

// Views kept per frame mode, slot 0 the most recent.
constexpr int32_t ViewStackSize = 17;

constexpr int32_t NumStyleVarSlots = 7;

// Everything of a frame that a template hands on by copy.
struct FrameStyle_s {
  FrameMode_e FrameMode = Frame_Sketch;
  FieldLayers_s FieldLayers;
  GlobalContour_s GlobalContour;
  GlobalVector_s GlobalThreeDVector;
  GlobalVector_s GlobalTwoDVector;
  GlobalScatter_s GlobalScatter;
  Blanking_s Blanking;
  GlobalStream_s GlobalStream;
  GlobalThreeD_s GlobalThreeD;
  GlobalXY_s GlobalXY;
  XYLayers_s XYLayers;
  ThreeDAxis_s ThreeDAxis;
  TwoDAxis_s TwoDAxis;
  FrameLayout_s FrameLayout;
  // The grid areas and axes of the four modes, apart from the axis
  // variables above.
  AxisBlock_s ThreeDAxes;
  AxisBlock_s TwoDAxes;
  AxisBlock_s XYAxes;
  AxisBlock_s SketchAxes;
  FrameChangeMarks_s Marks;
  double StyleVarMax[NumStyleVarSlots] = {};
  double StyleVarMin[NumStyleVarSlots] = {};
  // The eye-space range of the data of a 3D frame, kept by the data-range
  // computation; "nothing found" until then.
  XYZ_s ThreeDDataMin = {1e150, 1e150, 1e150};
  XYZ_s ThreeDDataMax = {-1e150, -1e150, -1e150};
  // The saved views of each mode (the view operations keep them).
  XYView XYViewStack[ViewStackSize];
  TwoDView TwoDViewStack[ViewStackSize];
  SketchView SketchViewStack[ViewStackSize];
  ThreeDView ThreeDViewStack[ViewStackSize];
};

// The edges (X1, Y1, X2, Y2) of a 2D, XY or sketch grid area that the
// axis drawing moved inward to make room for the axis labels and titles
// (AxisDrawing.h): each edge as it was set (Base) and where the room put it
// (Made). An edge that holds another value since was set by the user.
struct GridAreaRoom_s {
  Boolean_t Moved[4] = {};
  double Base[4] = {};
  double Made[4] = {};
};

struct Frame_s : FrameStyle_s {
  Frame_s() = default;
  Frame_s(const Frame_s &) = delete;
  Frame_s &operator=(const Frame_s &) = delete;
  ~Frame_s();

  char *Name = nullptr;         // heap string; unique at creation
  DataSet_s *DataSet = nullptr; // shared with other frames; not owned here
  // The zones drawn in 2D and 3D; NULL for none. Owned by the frame (freed
  // by DisposeFrameContents).
  Set_pa ActiveFieldZones = nullptr;
  // One style per zone, indexed by zone number; NULL where a zone has none
  // yet. Empty when the frame has no zone styles.
  std::vector<std::unique_ptr<FieldAttributes_s>> FieldAttributes;
  Set_pa ActiveXYMaps = nullptr;
  // One style per XY-map; NumXYMaps of them are in use.
  std::vector<std::unique_ptr<XYMapAttributes_s>> XYMapAttributes;
  int32_t NumXYMaps = 0;
  // The contour level values (NumLevels in GlobalContour).
  std::vector<double> LevelValues;
  // The text and geometry annotations, each a ring from its head (the
  // head's Prev is the tail); owned by the frame (Annotations.h releases
  // them when the frame is deleted).
  TextRecord_s *TextList = nullptr;
  GeomRecord_s *GeomList = nullptr;
  // They belong to the stream style: they go with the frame, and a template's
  // style copy (a new frame, a style reset) copies them too. Kept out of
  // FrameStyle_s so that stays plain data.
  FrameStreams_s Streams;
  // Where the frame was last drawn on the screen (paper inches); empty
  // while it was not drawn there. A frame moved since leaves its picture at
  // the old place, which only a drawing of the whole page takes away.
  std::optional<Rect_s> ShownPosition;
  // The room made for axis labels in the grid areas of the 2D, XY and
  // sketch modes; not a style: a copy of the frame's style (a template, a
  // layout) holds the edges where they are.
  GridAreaRoom_s TwoDRoom, XYRoom, SketchRoom;
};

// The current frame (the top of the frame stack); NULL when there is none.
extern Frame_s *CurFrame;

constexpr int32_t MaxFrames = 128;

// The frame stack, bottom first; FrameStackTop is -1 when there is no frame.
// Frames are created, reordered and deleted through FrameStack.h.
extern Frame_s *FrameStack[MaxFrames];
extern int16_t FrameStackTop;

// Forgets the frame's data set, freeing it when no other frame on the
// stack uses it (the frames share data sets, and none owns one).
void ReleaseFrameDataSet(Frame_s *Frame);

// The grid area of Frame's mode (3D, 2D, XY or sketch). No frame, or an
// empty frame, reports "Internal Err: Bad call to GetCurrentGridArea()" and
// gives NULL. GetCurrentGridArea (FrameAxes.h) is the current frame's.
GridArea_s *GetModeGridArea(Frame_s *Frame);

// The axis of the current frame named by Letter ('X', 'Y', 'Z') and, in XY
// frames, Number (0..4): 3D frames have X, Y and Z; 2D and sketch frames X
// and Y (Number ignored). NULL for any other letter or number, an empty
// frame, or no current frame.
AxisDetail_s *GetAxisRecord(char Letter, int32_t Number);

// Frees what a frame owns (name, sets, zone and map styles, levels) and
// leaves them empty.
void DisposeFrameContents(Frame_s *Frame);
// Frees the zone styles and ActiveFieldZones.
void DisposeZoneStyles(Frame_s *Frame);
// Frees the XY-maps with their names and ActiveXYMaps.
void DisposeXYMaps(Frame_s *Frame);

// Makes this module the data model's way to the frames (engine start-up
// and tests).
void InstallFrameCoreAccess();

// Forgets the current frame (tests and shut-down).
void ResetFrameCore();
