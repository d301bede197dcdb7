// The shell's resources: the menu bar, accelerators and document string of
// the main frame (128), the edit palettes' dialog templates, the About and
// credits dialogs, and the command ids of the site application.
#pragma once

#include "app/document/ShellServices.h" // MainWindowTitle

#include "platform/win/Resources.h"

constexpr int IDR_MAINFRAME = 128;
constexpr int IDR_ZOOMBAR = 166;
constexpr int IDD_ABOUTBOX = 100;
constexpr int IDD_CREDITS = 262;

// Edit palettes (dialog bars) in creation order, with their bar ids.
struct PaletteSpec {
  int TemplateId;
  unsigned BarId;
  const char *Caption;
};
inline constexpr PaletteSpec Palettes[10] = {
    {168, 101, "Coordinates"},
    {130, 106, "Edit Grid"}, // a bar id of its own: 101 is the coordinates palette's
    {143, 102, "Edit Wells"},
    {253, 169, "Edit Monitor Concentration Points"},
    {146, 104, "Edit Rivers"},
    {147, 105, "Edit Lakes"},
    {145, 103, "Edit   No flow Boundary"},
    {189, 132, "Edit   Flow coordinates"},
    {192, 133, "Edit Gaussian Plumes"},
    {220, 134, "Edit Constant Concentrations"},
};

// The plume palette's side pictures (left, centre, right): indicators only.
inline constexpr int PlumeSideIndicators[3] = {1012, 1008, 1009};
// The coordinates palette's picture of a Gaussian plume: shown only.
inline constexpr int CoordinatesPicture = 1008;

// Commands of the site application (menu, tool bars, palettes).
enum : unsigned {
  ID_FILE_CLOSE_PROJECT = 32805,
  ID_ADD_DXF_OVERLAY = 32911,
  ID_REMOVE_DXF_OVERLAY = 33017,
  ID_EDIT_COPY = 57634,
  ID_SELECT_UNITS = 32809,
  ID_UPDATE_ZYNARIS_LINK = 32828,
  ID_RECHARGE = 32803,
  ID_SATURATED_THICKNESS = 32895,
  ID_HEAD_CONVERGENCE = 32899,
  ID_NUMERIC_GRID_EDIT = 32868,
  ID_HELP_FINDER = 57667,
  ID_ANALYZE_FLOW = 32837,
  ID_ANALYZE_TRANSPORT = 32839,
  ID_CALCULATE_PLUME = 32838,
  ID_PLOT_FLOW_RESULTS = 33018,
  ID_PLOT_RESULTS_BUTTON = 32807,
  ID_ZOOM_INTO_GRID = 32859,
  ID_ZOOM_OUT_PARTIALLY = 32860,
  ID_RESET_ZOOM = 32861,
  ID_DRILL_INTO_GRID = 32862,
  ID_AQUIFER_PROPERTIES = 32795,
  ID_REGIONAL_FLOW = 32806,
  ID_EDIT_FLOW_PARAMETERS = 32999,
  ID_BACKGROUND_CONCENTRATION = 32981,
  ID_REPORT_FLOW = 32829,
  ID_REPORT_BOUNDARIES = 32962,
  ID_PLOT_PLUME = 32836,
  ID_PLOT_ALL_PLUMES = 1010,
  ID_PLOT_PLUME_CONCS = 32976,
  ID_MENU_PLOT_MASS_RESULTS =
      32992, // the transport dialog's button of that id is ID_PLOT_MASS_RESULTS
  ID_CONC_VS_TIME = 33023,
  ID_RESOLVE_DUPLICATE_PLUMES = 33033,
};

// The view's commands that need a grid (enabled when the grid has column
// lines), in id order.
inline constexpr unsigned GridCommands[] = {
    32793, 32794, 32795, 32806, 32807, 32811, 32829, 32831, 32836, 32837, 32838,
    32839, 32859, 32860, 32861, 32862, 32883, 32884, 32893, 32894, 32901, 32904,
    32907, 32913, 32934, 32952, 32957, 32962, 32963, 32964, 32965, 32966, 32981,
    32982, 32999, 33003, 33004, 33005, 33006, 33022, 33024, 57634,
};

// Adds the menu, accelerators, document string and the shell's dialog
// templates to the program's table.
void AddShellTemplates(win::ResourceTable &Table);
