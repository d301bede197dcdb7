// The rows of the dialog table, ordered by number. Pages of a sheet have no
// row of their own: they are made with their sheet.
#include "engine/dialogs/pattern/DialogTable.h"

#include <algorithm>
#include <iterator>

namespace {

// Modal rows. LaunchPatternDialog builds such a dialog as a local object and returns only after
// DoModal has ended, so neither the object nor its members outlive the call.
constexpr DialogMode_e M0 = DialogMode_Modal;
// Modeless rows. The dialog is made on the heap and the launch returns while it is still up. Once
// its window has been created the launcher gives up ownership, and the object deletes itself when
// that window goes.
constexpr DialogMode_e M1 = DialogMode_Modeless;
// Modeless rows that also hold an extra lock while they are up. They take the same heap path
// through LaunchPatternDialog as M1. If the window cannot be made, clearing the registry slot is
// what lets DlgShowOrCreate give that lock back.
constexpr DialogMode_e M2 = DialogMode_ModelessLocked;

// Each row reads number, class, template, caption, mode, help topic. Row 48 is thus template 1551,
// captioned "Working", locked, and its topic 0 means that it has none. Numbers have gaps (10 is
// followed by 25, 90 by 95), so a row's place is not its number: 25 stands at index 7. A new row
// must go where its number falls, because the lookup is a binary search. Captions are no key: 117
// and 118 are both "Select Variables". The table is constant data, so pointers to its rows and
// strings stay valid for the whole run.
constexpr DialogTableRow_s DialogTable[] = {
    {4, "CQZAnimateBlankDialog", 112, "Animate IJK-Blanking", M1, 1364},
    {5, "CQZAnimateStreamDialog", 150, "Animate Streamtraces", M1, 1365},
    {6, "CQZAnimatePlanesDialog", 159, "Animate IJK-Planes", M1, 1363},
    {7, "CQZAnimateContDialog", 179, "Animate Contour Levels", M1, 1362},
    {8, "CQZAnimateMapsDialog", 195, "Animate XY-Mappings", M1, 1361},
    {9, "CQZAnimateZonesDialog", 211, "Animate Zones", M1, 1360},
    {10, "CQZPlotAttrSheet", 227, "Specify Plot Attributes", M1, 1353},
    {25, "CQZEnterMapNameDialog", 904, "Enter XY-Mapping Name", M2, 1372},
    {26, "CQZXYMapZoneDialog", 916, "Select XY-Mapping Zone", M2, 1374},
    {27, "CQZCreateMappingDialog", 922, "Create XY-Mappings", M2, 1376},
    {28, "CQZSelectVarRangeDialog", 938, "Enter Variable Range", M2, 1378},
    {29, "CQZAxisEditSheet", 946, "Edit Axis", M1, 1151},
    {37, "CQZAxisLimitsDialog", 1348, "3D Axis Limits", M2, 1154},
    {38, "CQZFrameAxisDialog", 1362, "3D Orientation Axis", M1, 1153},
    {39, "CQZIJKBlankDialog", 1399, "IJK-Blanking", M1, 1340},
    {40, "CQZValueBlankDialog", 1421, "Value-Blanking", M1, 1339},
    {41, "CQZDupZoneDialog", 1437, "Create Duplicate Zone", M1, 1209},
    {42, "CQZCreateMirrorZoneDialog", 1443, "Create Mirror Zone", M1, 1212},
    {43, "CQZCreateSubZoneDialog", 1457, "Create SubZone", M1, 1210},
    {44, "CQZEnterXYZoneDialog", 1479, "Enter XY-Values to Create a Zone", M1, 1211},
    {45, "CQZCreateLineZoneDialog", 1494, "Create 1D-Line Zone", M1, 1206},
    {46, "CQZCreateCircularZoneDialog", 1505, "Create Circular Zone", M1, 1208},
    {47, "CQZCreateRectZoneDialog", 1527, "Create Rectangular Zone", M1, 1207},
    {48, "CQZPercentDoneDialog", 1551, "Working", M2, 0},
    {49, "CQZTriangulateDialog", 1557, "Triangulate", M1, 1205},
    {50, "CQZCurveInfoDialog", 1569, "XY-Plot Curve Information", M2, 1171},
    {51, "CQZDeleteZoneDialog", 1584, "Delete Zone", M1, 1236},
    {52, "CQZInvDistInterpDialog", 1591, "Inverse-Distance Interpolation", M1, 1220},
    {53, "CQZKrigingDialog", 1611, "Kriging", M1, 1225},
    {54, "CQZDataAlterDialog", 1636, "Specify Equations", M1, 1200},
    {55, "CQZDatasetInfoDialog", 1678, "Dataset Information", M1, 1170},
    {56, "CQZSmoothDialog", 1705, "Smooth", M1, 1218},
    {57, "CQZPolarToRectDialog", 1720, "Transform Polar to Rectangular", M1, 1190},
    {58, "CQZCellCenterDialog", 1734, "Shift Cell-Centered Data", M1, 1192},
    {59, "CQZRotate2DDialog", 1743, "2D Rotate", M1, 1194},
    {60, "CQZLinearInterpDialog", 1762, "Linear Interpolation", M1, 1230},
    {61, "CQZDataSpreadsheetDialog", 1781, "Data Spreadsheet", M1, 1169},
    {62, "CQZSpreadsheetFormatDialog", 1796, "Data Format", M2, 1168},
    {63, "CQZSliceEnterPointsDialog", 1812, "Enter Three Points", M2, 1216},
    {64, "CQZSlicePointNormalDialog", 1831, "Enter Slice Origin and Normal", M2, 1217},
    {65, "CQZExtractStreamDialog", 1846, "Extract Streamtraces", M2, 1204},
    {66, "CQZExtractDataDialog", 1855, "Extract DataPoints", M2, 1238},
    {67, "CQZExtractSliceDialog", 1867, "Extract Slice", M1, 1215},
    {68, "CQZExtractFEBoundDialog", 1907, "Extract FE-Boundary", M1, 1203},
    {69, "CQZExtractIsoSurfaceDialog", 1914, "Extract Iso-Surfaces", M2, 1214},
    {70, "CQZOrderFramesDialog", 1922, "Order Frames", M1, 1243},
    {71, "CQZEditFrameDialog", 1932, "Edit Current Frame", M1, 1240},
    {72, "CQZGeomDialog", 1988, "Geometry", M1, 1262},
    {73, "CQZThreeDDialog", 2111, "3D Details", M1, 1272},
    {74, "CQZTwoDDialog", 2141, "2D Draw Order", M1, 1271},
    {75, "CQZContourLevelsDialog", 2147, "Contour Levels", M1, 1321},
    {76, "CQZContLevelRangeDialog", 2169, "Enter Contour Level Range", M2, 1322},
    {77, "CQZContLabelDialog", 2185, "Contour Labels", M1, 1285},
    {78, "CQZContLegendDialog", 2271, "Contour Legend", M1, 1275},
    {79, "CQZContourVarDialog", 2389, "Contour Variable", M1, 1320},
    {80, "CQZContLineModeDialog", 2394, "Contour Line Mode", M1, 1286},
    {81, "CQZCMapOverridesDialog", 2409, "ColorMap Overrides", M1, 1300},
    {82, "CQZCMapAdjustDialog", 2442, "ColorMap Adjustments", M1, 1295},
    {83, "CQZScatLegendDialog", 2469, "Scatter Legend", M1, 1280},
    {84, "CQZGlobalScatDialog", 2570, "Scatter Size/Font", M1, 1348},
    {85, "CQZRefScatSymbolDialog", 2590, "Reference Scatter Symbol", M2, 1349},
    {86, "CQZDataLabelsDialog", 2656, "Data Labels", M1, 1269},
    {87, "CQZRefVectorDialog", 2730, "Reference Vector", M2, 1345},
    {88, "CQZVectorLengthDialog", 2782, "Vector Length", M1, 1342},
    {89, "CQZVectorHeadDialog", 2792, "Vector Arrowheads", M1, 1344},
    {90, "CQZXYLegendDialog", 2810, "XY Legend", M1, 1281},
    {95, "CQZDatasetOverrideDialog", 2957, "Override Layout Data", M2, 1077},
    {96, "CQZImportDialog", 2963, "Select Import Format", M2, 1080},
    {97, "CQZWriteDataOptsDialog", 2968, "Write DataFile Options", M2, 1084},
    {98, "CQZSimpleReadDataWarnDialog", 2987, "Load DataFile Warning", M2, 1058},
    {99, "CQZReadDataWarningDialog", 2995, "Load DataFile Warning", M2, 1057},
    {100, "CQZSaveLayoutOptsDialog", 3004, "Save Layout Options", M0, 1052},
    {101, "CQZReadStyleOptsDialog", 3010, "Paste Style Options", M0, 1088},
    {102, "CQZReadDataStatusDialog", 3022, "Load DataFile Status", M2, 0},
    {103, "CQZWriteStyleOptsDialog", 3046, "Copy Style Options", M0, 1086},
    {104, "CQZQuickMacroDialog", 3056, "Quick Macro Panel", M1, 1101},
    {105, "CQZMacroRecordDialog", 3076, "Macro Recorder", M1, 1104},
    {106, "CQZMacroVariablesDialog", 3084, "Macro Variables", M1, 1103},
    {107, "CQZMacroViewDialog", 3130, "Macro Viewer", M1, 1102},
    {112, "CQZEnterValueModalDialog", 3642, "Enter Value", M0, 1021},
    {113, "CQZEnterDataSetModalDialog", 3650, "Enter a Dataset File Name", M0, 1013},
    {114, "CQZEnterStringModalDialog", 3658, "Enter Text String", M0, 1022},
    {115, "CQZEnterIJKSkipModalDialog", 3664, "Enter Index Skipping", M0, 1015},
    {116, "CQZEnterRangeModalDialog", 3674, "Enter Range", M0, 1016},
    {117, "CQZEnterTwoVarModalDialog", 3686, "Select Variables", M0, 1017},
    {118, "CQZEnterThreeVarModalDialog", 3695, "Select Variables", M0, 1019},
    {119, "CQZEnterVariableModalDialog", 3706, "Select Variable", M0, 1020},
    {120, "CQZEnterCharSymModalDialog", 3713, "Enter ASCII Character", M0, 1012},
    {121, "CQZGroupSelectDialog", 3723, "Group Select", M2, 1245},
    {122, "CQZSelectAllDialog", 3783, "Select All", M2, 1246},
    {123, "CQZPreferColorsDialog", 3793, "Color Preferences", M2, 1126},
    {124, "CQZPreferSaveDialog", 3829, "Save Configuration", M2, 1129},
    {125, "CQZPreferSizesDialog", 3838, "Size Preferences", M2, 1127},
    {126, "CQZPreferMiscDialog", 3907, "Miscellaneous Preferences", M2, 1128},
    {127, "CQZExportDialog", 3925, "Export", M2, 1081},
    {128, "CQZPrintSetupDialog", 3997, "Print Setup", M2, 1112},
    {129, "CQZPrintingDialog", 4020, "Print", M2, 1109},
    {130, "CQZPrintMonoDialog", 4032, "Monochrome/GrayScale Mappings", M2, 1113},
    {131, "CQZPrintPlotterDialog", 4088, "Pen Plotter Device Configuration", M2, 1114},
    {132, "CQZXYEditprobeDialog", 4146, "Probe/Edit Data", M1, 1268},
    {133, "CQZEditprobeDialog", 4170, "Probe/Edit Data", M1, 1267},
    {142, "CQZQuickEditDialog", 4657, "Quick Edit", M1, 1037},
    {143, "CQZTranslateDialog", 4659, "Translate/Magnify", M1, 1164},
    {144, "CQZRotate3DDialog", 4687, "3D Rotate", M1, 1163},
    {145, "CQZGlobalStreamSheet", 4768, "Streamtrace Details", M1, 1352},
    {150, "CQZStreamDialog", 4914, "Streamtrace Placement", M1, 1350},
    {151, "CQZTextDialog", 4961, "Text", M1, 1261},
    {152, "CQZOptionsTextDialog", 5034, "Text Options", M1, 1255},
    {153, "CQZPaperDialog", 5111, "Paper Setup", M2, 1040},
    {154, "CQZRulerGridDialog", 5150, "Ruler/Grid", M2, 1041},
    {155, "CQZLightSourceDialog", 5176, "3D Light-Source Color", M1, 1291},
    {156, "CQZColorMapDialog", 5224, "ColorMap", M1, 1290},
};

// Compares each row with the one before it, which is enough to prove the order of the whole table.
// Equal numbers fail as well: 10 followed by 25 passes, while 25 followed by another 25 does not,
// so a number can have only one row. It is constexpr so that the assertion below can run it while
// compiling.
constexpr bool OrderedByNumber() {
  // Starts at 1 because the first row has no predecessor; from 0, the unsigned i - 1 would wrap
  // round to a huge index.
  for (size_t i = 1; i < std::size(DialogTable); i++)
    if (DialogTable[i - 1].Number >= DialogTable[i].Number)
      return false;
  // Reached only when every neighbouring pair rises, which makes the numbers strictly ascending
  // from first to last.
  return true;
}
// Stops the build when a row is put in the wrong place or a number is used twice. Without it the
// table would still compile, and the binary search could miss rows that are there, so that their
// dialogs would seem to have no row.
static_assert(OrderedByNumber(), "dialog table rows must be ordered by number");

} // namespace

// Looks the number up by binary search, then checks that the row found is really the one asked
// for. The result points into the static table: the caller must not free it, and must test for
// null before reading it, since numbers in the gaps have no row.
const DialogTableRow_s *FindDialogTableRow(int32_t Number) {
  // One past the last row. The search also returns this for a number above the last one, 156, so
  // it must never be dereferenced.
  const auto *end = std::end(DialogTable);
  // Finds the first row whose number is not below Number. For 30 it passes over the rows up to 29
  // and stops at 37. The comparison takes the row first and the number second, the order in which
  // lower_bound calls it.
  const auto *row =
      std::lower_bound(std::begin(DialogTable), end, Number,
                       [](const DialogTableRow_s &Row, int32_t N) { return Row.Number < N; });
  // The test against end must come first, since the second one reads the row. Number 25 lands on
  // its own row and is returned; 11 also lands on row 25, differs, and gives null; 200 lands on
  // end and gives null.
  return row != end && row->Number == Number ? row : nullptr;
}
