/* The value types, enumerations and constants of the add-on interface, in
   plain C. ZynAddOn.h includes this file for add-on writers; the engine's
   own headers include it too, so every number here is the one the engine
   works with. Each enumeration is 32 bits wide, in C as in C++, so a value
   passes through the int32_t parameters of the exports unchanged. */
#ifndef ZYN_ADDON_TYPES_H
#define ZYN_ADDON_TYPES_H

#include <stdint.h>

#ifdef __cplusplus
#define ZYN_ENUM(Name) typedef enum Name : int32_t
#else
#define ZYN_ENUM(Name) typedef enum Name
#endif

/* A truth value at the interface: one byte, 0 or 1. */
typedef uint8_t ZynBoolean_t;
/* A value that may hold an address (callback data, style values). */
typedef intptr_t ArbParam_t;

/* ---- Constants ------------------------------------------------------------ */
/* No text or geometry. */
#define ZYNUTILBADID 0
/* The answer of the set and variable queries when there is no such member. */
#define ZYNUTILSETNOTMEMBER 0
/* The largest index range value (I, J, K and skip values). */
#define MAXINDEX 2147483646
/* Zone and XY-map numbers stay below this. */
#define MAXZONEMAP 32700
/* The largest member of a set (members are 1 to MaxSetSize). */
#define MaxSetSize 32700
/* The most polylines one geometry holds. */
#define MaxGeoSegments 50
/* The X axes (and the Y axes) of an XY frame, numbered 1 to MaxXAxes. */
#define MaxXAxes 5

/* ---- Frames and coordinates ----------------------------------------------- */
ZYN_ENUM(FrameMode_e){Frame_Empty = 0, Frame_ThreeD = 1, Frame_TwoD = 2, Frame_XY = 3,
                      Frame_Sketch = 4} FrameMode_e;

ZYN_ENUM(CoordSys_e){CoordSys_Grid = 0,     CoordSys_Frame = 1,  CoordSys_FrameOffset = 2,
                     CoordSys_Paper = 3,    CoordSys_Screen = 4, CoordSys_Hardcopy = 5,
                     CoordSys_Invalid = 255} CoordSys_e;

/* Units of a text height. */
ZYN_ENUM(Units_e){Units_Grid = 0, Units_Frame = 1, Units_Point = 2, Units_Screen = 3} Units_e;

ZYN_ENUM(Scope_e){Scope_Global = 0, Scope_Local = 1} Scope_e;

/* ---- Data ------------------------------------------------------------------ */
ZYN_ENUM(FieldDataType_e){
    FieldDataType_Reserved = 0, /* no storage */
    FieldDataType_Float = 1,    /* IEEE single */
    FieldDataType_Double = 2,   /* IEEE double */
    FieldDataType_LongInt = 3,  /* signed 32 bits */
    FieldDataType_ShortInt = 4, /* signed 16 bits */
    FieldDataType_Byte = 5,     /* unsigned 8 bits */
    FieldDataType_Bit = 6,      /* packed, least significant bit first */
    FieldDataType_Invalid = 255 /* answered for a missing array */
} FieldDataType_e;

ZYN_ENUM(ZoneType_e){
    ZoneType_Ordered = 0, ZoneType_FETriangle = 1, /* 3 nodes per element */
    ZoneType_FEQuad = 2,                           /* 4 */
    ZoneType_FETetra = 3,                          /* 4 */
    ZoneType_FEBrick = 4                           /* 8 */
} ZoneType_e;

ZYN_ENUM(IJKPlanes_e){Planes_I = 0,   Planes_J = 1,      Planes_K = 2,
                      Planes_IJ = 3,  Planes_JK = 4,     Planes_IK = 5,
                      Planes_IJK = 6, Planes_Volume = 8, Planes_Unused = 9} IJKPlanes_e;

ZYN_ENUM(ReadDataOption_e){ReadDataOption_NewData = 0, ReadDataOption_AppendData = 1,
                           ReadDataOption_ReplaceData = 2} ReadDataOption_e;

ZYN_ENUM(VarLoadMode_e){VarLoadMode_ByName = 0, VarLoadMode_ByPosition = 1} VarLoadMode_e;

/* ---- Style values ---------------------------------------------------------- */
ZYN_ENUM(AssignOp_e){
    AssignOp_Equals = 0,      /* = */
    AssignOp_PlusEquals = 1,  /* += */
    AssignOp_MinusEquals = 2, /* -= */
    AssignOp_TimesEquals = 3, /* *= */
    AssignOp_DivideEquals = 4 /* /= */
} AssignOp_e;

ZYN_ENUM(SetValueReturnCode_e){SetValue_Ok = 0,
                               SetValue_DuplicateValue = 1,
                               SetValue_InvalidCommand = 2,
                               SetValue_NoAttachedDataSet = 3,
                               SetValue_Unused4 = 4,
                               SetValue_NotAllowedInConfigFile = 5,
                               SetValue_ValueOutOfRange = 6,
                               SetValue_InvalidNumber = 7,
                               SetValue_InvalidAssignOp = 8,
                               SetValue_InvalidVarOrZone = 9,
                               SetValue_OutOfMemory = 10,
                               SetValue_ContextError = 11,
                               SetValue_ContextError2 = 12} SetValueReturnCode_e;

ZYN_ENUM(StyleBase_e){StyleBase_Factory = 0, StyleBase_Config = 1} StyleBase_e;

/* The basic colours: Black_C .. White_C, then Custom1_C .. Custom8_C. */
ZYN_ENUM(BasicColor_e){Black_C = 0,   Red_C = 1,     Green_C = 2,  Blue_C = 3,
                       Cyan_C = 4,    Yellow_C = 5,  Purple_C = 6, White_C = 7,
                       Custom1_C = 8, Custom8_C = 15} BasicColor_e;

ZYN_ENUM(LinePattern_e){LinePattern_Solid = 0,    LinePattern_Dashed = 1,
                        LinePattern_DashDot = 2,  LinePattern_Dotted = 3,
                        LinePattern_LongDash = 4, LinePattern_DashDotDot = 5} LinePattern_e;

ZYN_ENUM(Font_e){Font_Helvetica = 0,   Font_HelveticaBold = 1, Font_Greek = 2,
                 Font_Math = 3,        Font_UserDefined = 4,   Font_Times = 5,
                 Font_TimesItalic = 6, Font_TimesBold = 7,     Font_TimesItalicBold = 8,
                 Font_Courier = 9,     Font_CourierBold = 10} Font_e;

ZYN_ENUM(TextAnchor_e){
    TextAnchor_Left = 0,     TextAnchor_Center = 1,     TextAnchor_Right = 2,
    TextAnchor_MidLeft = 3,  TextAnchor_MidCenter = 4,  TextAnchor_MidRight = 5,
    TextAnchor_HeadLeft = 6, TextAnchor_HeadCenter = 7, TextAnchor_HeadRight = 8} TextAnchor_e;

ZYN_ENUM(TextBox_e){TextBox_None = 0, TextBox_Filled = 1, TextBox_Hollow = 2} TextBox_e;

ZYN_ENUM(GeomForm_e){GeomForm_LineSegs = 0, GeomForm_Rectangle = 1,
                     GeomForm_Square = 2,   GeomForm_Circle = 3,
                     GeomForm_Ellipse = 4,  GeomForm_LineSegs3D = 5} GeomForm_e;

ZYN_ENUM(ArrowheadStyle_e){Arrowhead_Plain = 0, Arrowhead_Filled = 1,
                           Arrowhead_Hollow = 2} ArrowheadStyle_e;

ZYN_ENUM(ArrowheadAttachment_e){Arrowhead_None = 0, Arrowhead_AtBeginning = 1, Arrowhead_AtEnd = 2,
                                Arrowhead_AtBothEnds = 3} ArrowheadAttachment_e;

ZYN_ENUM(ContourColorMap_e){ColorMap_SmRainbow = 0, ColorMap_LgRainbow = 1, ColorMap_Modern = 2,
                            ColorMap_GrayScale = 3, ColorMap_Wild = 4,      ColorMap_UserDef = 5,
                            ColorMap_TwoColor = 6,  ColorMap_RawUserDef = 7} ContourColorMap_e;

/* ---- Streamtraces, views and data operations ------------------------------ */
ZYN_ENUM(Streamtrace_e){Stream_SurfaceLine = 0, Stream_SurfaceRibbon = 1,
                        Stream_VolumeLine = 2,  Stream_VolumeRibbon = 3,
                        Stream_VolumeRod = 4,   Stream_TwoDLine = 5} Streamtrace_e;

ZYN_ENUM(StreamDir_e){StreamDir_Forward = 0, StreamDir_Backward = 1,
                      StreamDir_Both = 2} StreamDir_e;

ZYN_ENUM(RotateAxis_e){RotateAxis_X = 0, RotateAxis_Y = 1, RotateAxis_Z = 2, RotateAxis_Psi = 3,
                       RotateAxis_Theta = 4, RotateAxis_Alpha = 5, RotateAxis_Twist = 6,
                       RotateAxis_VertRollerBall = 7, RotateAxis_HorzRollerBall = 8,
                       /* The free rotation of the spherical and rollerball
                          mouse modes, which follows the mouse: no view step
                          of its own, so ZynUtilViewRotate answers FALSE. */
                       RotateAxis_Spherical = 9} RotateAxis_e;

/* The mode of one walk over an XY map; ZynUtilWriteCurveInfo writes the
   curve's coefficients (ProcessXY_WriteCoefficients) or its points
   (ProcessXY_WriteCurvePoints). */
ZYN_ENUM(ProcessXYMode_e){ProcessXY_Draw = 0,
                          ProcessXY_GetRange = 1,
                          ProcessXY_HitTest = 2,
                          ProcessXY_InRect = 3,
                          ProcessXY_PickInRect = 4,
                          ProcessXY_FirstPoint = 5,
                          ProcessXY_NearestPoint = 6,
                          ProcessXY_ValueAt = 7,
                          ProcessXY_CurveInfoText = 8,
                          ProcessXY_WriteCoefficients = 9,
                          ProcessXY_WriteCurvePoints = 10,
                          ProcessXY_DataLabels = 11} ProcessXYMode_e;

ZYN_ENUM(DoubleBufferAction_e){DoubleBuffer_On = 0, DoubleBuffer_Off = 1,
                               DoubleBuffer_Swap = 2} DoubleBufferAction_e;

ZYN_ENUM(LinearInterpMode_e){LinearInterpMode_DontChange = 0,
                             LinearInterpMode_SetToConst = 1} LinearInterpMode_e;

ZYN_ENUM(PtSelection_e){PtSelection_AllPoints = 0, PtSelection_NearestNPoints = 1,
                        PtSelection_OctantNPoints = 2} PtSelection_e;

ZYN_ENUM(Drift_e){Drift_None = 0, Drift_Linear = 1, Drift_Quad = 2} Drift_e;

ZYN_ENUM(BoundaryCondition_e){
    BoundaryCondition_Fixed = 0,        /* boundary values stay */
    BoundaryCondition_ZeroGradient = 1, /* the boundary value repeats outside */
    BoundaryCondition_Zero2nd = 2       /* linear extrapolation outside */
} BoundaryCondition_e;

/* ---- Output ---------------------------------------------------------------- */
ZYN_ENUM(ExportFormat_e){ExportFormat_RasterMetafile = 0,
                         ExportFormat_TIFF = 1,
                         ExportFormat_SGI = 2,
                         ExportFormat_SunView = 3,
                         ExportFormat_XWindows = 4,
                         ExportFormat_PSImage = 5,
                         ExportFormat_HPGL = 6,
                         ExportFormat_HPGL2 = 7,
                         ExportFormat_PS = 8,
                         ExportFormat_EPS = 9,
                         ExportFormat_LaserGraphics = 10,
                         ExportFormat_WindowsMetafile = 11} ExportFormat_e;

/* ---- Interface --------------------------------------------------------------- */
ZYN_ENUM(MessageBoxType_e){MessageBox_Error = 0, MessageBox_Warning = 1, MessageBox_Information = 2,
                           MessageBox_OkCancelQuestion = 3,
                           MessageBox_YesNoQuestion = 4} MessageBoxType_e;

/* The dialogs of ZynUtilDialogLaunch and ZynUtilDialogDrop. */
ZYN_ENUM(Dialog_e){Dialog_ColorMap = 0,    Dialog_DataEquation = 1,
                   Dialog_MacroViewer = 2, Dialog_PlotAttributes = 3,
                   Dialog_QuickEdit = 4,   Dialog_QuickMacroPanel = 5} Dialog_e;

ZYN_ENUM(SelectFileOption_e){
    SelectFileOption_ReadSingleFile = 0, SelectFileOption_ReadMultiFile = 1,
    SelectFileOption_AllowMultiFileRead = 2, SelectFileOption_WriteFile = 3} SelectFileOption_e;

/* How an add-on is loaded: ADDONSTYLE of $!LOADADDON. */
ZYN_ENUM(LibraryType_e){LibraryType_Foreign = 0, LibraryType_V7X = 1,
                        LibraryType_V7ActiveX = 2} LibraryType_e;

ZYN_ENUM(MouseMode_e){Mouse_None = 0,
                      Mouse_Select = 1,
                      Mouse_Adjust = 2,
                      Mouse_Zoom = 3,
                      Mouse_Translate = 4,
                      Mouse_Probe = 5,
                      Mouse_Text = 6,
                      Mouse_Polyline = 7,
                      Mouse_Square = 8,
                      Mouse_Circle = 9,
                      Mouse_Rectangle = 10,
                      Mouse_Ellipse = 11,
                      Mouse_NoMode = 12,
                      Mouse_CreateFrame = 13,
                      Mouse_SphericalRotate = 14,
                      Mouse_RollerballRotate = 15,
                      Mouse_TwistRotate = 16,
                      Mouse_XRotate = 17,
                      Mouse_YRotate = 18,
                      Mouse_ZRotate = 19,
                      Mouse_ContourLabel = 20,
                      Mouse_ContourAdd = 21,
                      Mouse_ContourDelete = 22,
                      Mouse_StreamPlacement = 23,
                      Mouse_StreamTermLine = 24,
                      Mouse_ExtractPoints = 25,
                      Mouse_ExtractLine = 26,
                      Mouse_RectangularZone = 27,
                      Mouse_CircularZone = 28} MouseMode_e;

/* Work-area events (ZynUtilDispatchWorkAreaEvent). */
ZYN_ENUM(Event_e){Event_ButtonPress = 0, Event_ButtonRelease = 1, Event_ButtonDoublePress = 2,
                  Event_Motion = 3,      Event_Drag = 4,          Event_KeyPress = 5} Event_e;

/* The pointer a picked object shows; 0 .. 2 and 4 .. 6 are no shift style. */
ZYN_ENUM(PointerStyle_e){PointerStyle_Select = 1,
                         PointerStyle_Adjust = 2,
                         PointerStyle_AllDirections = 3,
                         PointerStyle_UpperLeftBracket = 7,
                         PointerStyle_UpperRightBracket = 8,
                         PointerStyle_LeftBracket = 9,
                         PointerStyle_LowerLeftBracket = 10,
                         PointerStyle_LowerRightBracket = 11,
                         PointerStyle_RightBracket = 12,
                         PointerStyle_BottomBracket = 13,
                         PointerStyle_TopBracket = 14,
                         PointerStyle_UpDown = 15,
                         PointerStyle_LeftRight = 16} PointerStyle_e;

/* The kind of an object in the pick list; 0 is no object. */
ZYN_ENUM(PickObjects_e){PickObject_None = 0,
                        PickObject_Frame = 1,
                        PickObject_Axis = 2,
                        PickObject_ThreeDOrientationAxis = 3,
                        PickObject_Geom = 4,
                        PickObject_Text = 5,
                        PickObject_ContourLegend = 6,
                        PickObject_ContourLabel = 7,
                        PickObject_ScatterLegend = 8,
                        PickObject_XYLegend = 9,
                        PickObject_ReferenceVector = 10,
                        PickObject_ReferenceScatterSymbol = 11,
                        PickObject_StreamtracePosition = 12,
                        PickObject_StreamtraceTermLine = 13,
                        PickObject_Paper = 14,
                        PickObject_Zone = 15,
                        PickObject_XYMapping = 16} PickObjects_e;

/* The codes a state-change callback receives. */
ZYN_ENUM(StateChange_e){StateChange_VarValuesAltered = 0,   StateChange_VarsCreated = 1,
                        StateChange_ZonesRemoved = 2,       StateChange_ZonesCreated = 3,
                        StateChange_NodeMapAltered = 4,     StateChange_FrameRemoved = 5,
                        StateChange_TopFrameChanged = 6,    StateChange_Style = 7,
                        StateChange_DataSetReplaced = 8,    StateChange_LayoutCleared = 9,
                        StateChange_CompleteReset = 10,     StateChange_XYMapAssignment = 11,
                        StateChange_ContourLevels = 12,     StateChange_ModalBegin = 13,
                        StateChange_ModalEnd = 14,          StateChange_Quitting = 15,
                        StateChange_ZoneNameChanged = 16,   StateChange_VarNameChanged = 17,
                        StateChange_XYMapNameChanged = 18,  StateChange_XYMapListChanged = 19,
                        StateChange_ViewChanged = 20,       StateChange_ColorMapChanged = 21,
                        StateChange_ContourVarChanged = 22, StateChange_StreamtracesChanged = 23,
                        StateChange_AxisVarsAssigned = 24,  StateChange_MouseModeChanged = 25,
                        StateChange_PickListCleared = 26,   StateChange_PickListChanged = 27,
                        StateChange_PickSelection = 28,     StateChange_PickedObjectsEdited = 29,
                        StateChange_DataSetFileName = 30} StateChange_e;

#undef ZYN_ENUM

#endif
