// The main menu's commands in one table: id, text, popup family, action
// code and, for commands that open a dialog or switch the mouse mode, that
// dialog's number and mode or the mouse mode. The menu resource, the
// routing and the callbacks all read it.
#pragma once

#include "engine/gui/DialogRegistry.h"
#include "engine/gui/MouseDispatch.h"

#include <cstdint>

// Holds the main menu's commands as compile-time rows and finds a row by its command id. A command
// travels from its id through CommandById to its row, whose family and action code say which
// callback acts and on what, and whose last three fields cover commands that only launch a dialog
// or switch the mouse mode. Row order does not shape the menu: MainMenuTemplate places each id by
// hand and takes only the text from here, so a new command needs both a row and a place there.
// Nothing changes at run time, so a row pointer stays valid for the whole run.
enum MenuFamily_e : uint8_t {
  // The family follows the popup on the menu bar, not the submenu: 3166 to 3168 under Macro and
  // 3171 to 3174 under Preferences are File commands too.
  Menu_File,
  Menu_Edit,
  // 3197 in this family is the one row with both a dialog (143) and a mouse mode
  // (Mouse_Translate), so code that reads the table must not treat the two as alternatives.
  Menu_View,
  // Dots in a text do not promise a dialog number: "&Edit..." (3204) has Dialog 0, so its work is
  // left to the code 5100, while 3207 names dialog 38 directly.
  Menu_Axis,
  // Codes here run from 5130 to 5153 without a hole, while the ids skip a number at each
  // separator. The distance between id and code therefore changes, 1919 at 3211 but 1914 at 3239,
  // and a code must be read from its row, not computed from the id.
  Menu_Field,
  Menu_XY,
  // The drawing commands 3251 to 3256 carry nothing but a mouse mode. The last two codes run
  // against the ids: 3262 has 5200 and 3263 has 5199.
  Menu_Style,
  // Spans the four submenus Alter, Create Zone, Extract and Interpolate as well as the popup's own
  // items. Codes do not rise with the ids: 3277 has 5256 and 3278 has 5255, and 3292 drops back to
  // 5214 after 5292.
  Menu_Data,
  Menu_Frame,
  Menu_Workspace,
  Menu_Tools,
  // Its codes, 1025 to 1029, lie apart from the action codes, which start at 5001, so a code has
  // to be read together with its family.
  Menu_Help
};

// An aggregate filled by position, so the field order is part of every row. A row may stop after
// Code, as 3152 does, and the rest become 0. A row with only a mouse mode has to write the two
// fields before it: 3193 ends in 5081, 0, 0, Mouse_Zoom.
struct MenuCommand_s {
  // Must be unique, since the lookup stops at the first match. Ids have holes where the menu has a
  // separator or a submenu, for example 3156 between 3155 and 3157.
  uint16_t Id;
  // An ampersand marks the mnemonic letter, and the part after the tab is the shortcut shown at
  // the right edge. That part is display only: the key works through MainMenuAccelerators, so
  // "Ctrl+O" here and the pair of 'O' and 3153 there must be changed together.
  const char *Text;
  MenuFamily_e Family;
  int16_t Code;
  int16_t Dialog = 0;   // the dialog the command launches, 0 none
  // Has meaning only when Dialog is not 0. Rows that set just a mouse mode write 0 here to reach
  // the next field.
  int8_t Mode = 0;      // its DialogMode_e
  // The braces of the table forbid narrowing, so a mode constant that does not fit in int8_t stops
  // the build instead of being cut off.
  int8_t MouseMode = 0; // the mouse mode the command switches to, 0 none
};

// The dialog modes, short for the table.
constexpr int8_t M0 = DialogMode_Modal, M1 = DialogMode_Modeless, M2 = DialogMode_ModelessLocked;

// clang-format off
inline constexpr MenuCommand_s MenuCommands[] = {
    {3152, "&New Layout", Menu_File, 5001},
    {3153, "&Open Layout...\tCtrl+O", Menu_File, 5002},
    {3154, "&Save Layout\tCtrl+S", Menu_File, 5003},
    {3155, "S&ave Layout as...\tCtrl+W", Menu_File, 5004},
    {3157, "&Load DataFile(s)...", Menu_File, 5005},
    {3158, "&Write DataFile...", Menu_File, 5006, 97, M2},
    {3160, "&Print...\tCtrl+P", Menu_File, 5007, 129, M2},
    {3161, "Prin&t Setup...", Menu_File, 5008},
    {3162, "Pape&r Setup...", Menu_File, 5009, 153, M2},
    {3163, "&Import...", Menu_File, 5010, 96, M2},
    {3164, "&Export...", Menu_File, 5011, 127, M2},
    {3166, "&Play...", Menu_File, 5050},
    {3167, "&View...", Menu_File, 5051},
    {3168, "&Record...", Menu_File, 5052},
    {3171, "&Colors...", Menu_File, 5040, 123, M2},
    {3172, "Si&zes...", Menu_File, 5041, 125, M2},
    {3173, "&Miscellaneous...", Menu_File, 5042, 126, M2},
    {3174, "&Save Configuration...", Menu_File, 5043, 124, M2},
    {3176, "E&xit\tCtrl+Q", Menu_File, 5014},

    {3178, "&Select All...", Menu_Edit, 5060, 122, M2},
    {3180, "P&ush", Menu_Edit, 5061},
    {3181, "P&op", Menu_Edit, 5062},
    {3183, "&Allow DataPoint Adjustment", Menu_Edit, 5063},
    {3185, "Cu&t\tCtrl+X", Menu_Edit, 5064},
    {3186, "&Copy\tCtrl+C", Menu_Edit, 5065},
    {3187, "&Paste\tCtrl+V", Menu_Edit, 5066},
    {3188, "Clea&r", Menu_Edit, 5067},
    {3190, "Copy &Layout to Clipboard", Menu_Edit, 5068},

    {3192, "&Redraw\tCtrl+R", Menu_View, 5080},
    {3193, "&Zoom", Menu_View, 5081, 0, 0, Mouse_Zoom},
    {3194, "&Fit to Full Size\tCtrl+F", Menu_View, 5082},
    {3195, "&DataFit", Menu_View, 5083},
    {3196, "&Center", Menu_View, 5084},
    {3197, "&Translate/Magnify...", Menu_View, 5085, 143, M1, Mouse_Translate},
    {3198, "&Last\tCtrl+L", Menu_View, 5086},
    {3199, "&3D Rotate...", Menu_View, 5087},
    {3201, "C&opy View", Menu_View, 5088},
    {3202, "&Paste View\tCtrl+A", Menu_View, 5089},

    {3204, "&Edit...", Menu_Axis, 5100},
    {3205, "&Assign XYZ...", Menu_Axis, 5101},
    {3207, "3D &Orientation Axis...", Menu_Axis, 5102, 38, M1},
    {3208, "3D Axis &Reset", Menu_Axis, 5103},
    {3209, "3D Axis &Limits...", Menu_Axis, 5104, 37, M2},

    {3211, "&Mesh Attributes...", Menu_Field, 5130},
    {3213, "&Contour Attributes...", Menu_Field, 5131},
    {3214, "C&ontour Levels...", Menu_Field, 5132, 75, M1},
    {3215, "Con&tour Variable...", Menu_Field, 5133},
    {3216, "Contour &Labels...", Menu_Field, 5134, 77, M1},
    {3217, "Contour Line Mo&de...", Menu_Field, 5135, 80, M1},
    {3218, "Contour Le&gend...", Menu_Field, 5136, 78, M1},
    {3219, "ColorMap Ad&justments...", Menu_Field, 5137, 82, M1},
    {3221, "&Vector Attributes...", Menu_Field, 5138},
    {3222, "Vector Le&ngth...", Menu_Field, 5139, 88, M1},
    {3223, "V&ector Variables...", Menu_Field, 5140},
    {3224, "Vector Arro&wheads...", Menu_Field, 5141, 89, M1},
    {3225, "Re&ference Vector...", Menu_Field, 5142, 87, M2},
    {3226, "Streamtrace &Placement...", Menu_Field, 5143},
    {3227, "St&reamtrace Details...", Menu_Field, 5144},
    {3229, "&Scatter Attributes...", Menu_Field, 5145},
    {3230, "Scatter Si&ze/Font...", Menu_Field, 5146, 84, M1},
    {3231, "Sc&atter Legend...", Menu_Field, 5147, 83, M1},
    {3232, "Reference Scatter S&ymbol...", Menu_Field, 5148, 85, M2},
    {3234, "S&hade Attributes...", Menu_Field, 5149},
    {3235, "&Boundary Attributes...", Menu_Field, 5150},
    {3236, "&IJK Attributes...", Menu_Field, 5151},
    {3238, "&2D Draw Order...", Menu_Field, 5152, 74, M1},
    {3239, "&3D Details...", Menu_Field, 5153, 73, M1},

    {3241, "&Define XY-Mappings...", Menu_XY, 5170},
    {3242, "&Line Attributes...", Menu_XY, 5171},
    {3243, "&Curve-Fit Attributes...", Menu_XY, 5172},
    {3244, "&Symbol Attributes...", Menu_XY, 5173},
    {3245, "&Bar Chart Attributes...", Menu_XY, 5174},
    {3246, "&Error Bar Attributes...", Menu_XY, 5175},
    {3247, "&Index Attributes...", Menu_XY, 5176},
    {3249, "&XY Legend...", Menu_XY, 5177, 90, M1},

    {3251, "Add &Text", Menu_Style, 5190, 0, 0, Mouse_Text},
    {3252, "Add Poly&line", Menu_Style, 5191, 0, 0, Mouse_Polyline},
    {3253, "Add &Circle", Menu_Style, 5192, 0, 0, Mouse_Circle},
    {3254, "Add &Ellipse", Menu_Style, 5193, 0, 0, Mouse_Ellipse},
    {3255, "Add &Square", Menu_Style, 5194, 0, 0, Mouse_Square},
    {3256, "Add &Rectangle", Menu_Style, 5195, 0, 0, Mouse_Rectangle},
    {3258, "&Data Labels...", Menu_Style, 5196, 86, M1},
    {3259, "&Value-Blanking...", Menu_Style, 5197, 40, M1},
    {3260, "&IJK-Blanking...", Menu_Style, 5198, 39, M1},
    {3262, "Copy Style to &File...", Menu_Style, 5200},
    {3263, "&Paste Style from File...", Menu_Style, 5199},

    {3266, "Specify &Equations...", Menu_Data, 5230, 54, M1},
    {3267, "&Smooth...", Menu_Data, 5231, 56, M1},
    {3268, "Transform &Polar Coordinates...", Menu_Data, 5232, 57, M1},
    {3269, "2D &Rotate...", Menu_Data, 5233, 59, M1},
    {3270, "Shift &Cell-Centered Data...", Menu_Data, 5234, 58, M1},
    {3272, "1D-&Line...", Menu_Data, 5250},
    {3273, "&Rectangular...", Menu_Data, 5251},
    {3274, "&Circular...", Menu_Data, 5252},
    {3275, "&Duplicate...", Menu_Data, 5253, 41, M1},
    {3276, "&SubZone...", Menu_Data, 5254, 43, M1},
    {3277, "&Mirror...", Menu_Data, 5256, 42, M1},
    {3278, "&Enter XY-Values...", Menu_Data, 5255, 44, M1},
    {3280, "&FE-Boundary...", Menu_Data, 5270, 68, M1},
    {3281, "&Slice...", Menu_Data, 5271, 67, M1},
    {3282, "Strea&mtraces...", Menu_Data, 5272, 65, M2},
    {3283, "&Iso-Surfaces...", Menu_Data, 5273, 69, M2},
    {3285, "&Discrete Points...", Menu_Data, 5274, 0, 0, Mouse_ExtractPoints},
    {3286, "&Points from Polyline...", Menu_Data, 5275, 0, 0, Mouse_ExtractLine},
    {3287, "Points from &Geometry...", Menu_Data, 5276, 66, M2},
    {3289, "&Linear...", Menu_Data, 5290, 60, M1},
    {3290, "&Inverse-Distance...", Menu_Data, 5291, 52, M1},
    {3291, "&Kriging...", Menu_Data, 5292, 53, M1},
    {3292, "Delete &Zone...", Menu_Data, 5214, 51, M1},
    {3293, "&Triangulate...", Menu_Data, 5215, 49, M1},
    {3295, "&XY-Plot Curve Info...", Menu_Data, 5216, 50, M2},
    {3296, "&Dataset Info...", Menu_Data, 5217, 55, M1},
    {3297, "&Spreadsheet...", Menu_Data, 5218, 61, M1},
    {3298, "&Probe At...", Menu_Data, 5219},

    {3300, "&Create", Menu_Frame, 5310, 0, 0, Mouse_CreateFrame},
    {3301, "&Edit Current Frame...", Menu_Frame, 5311, 71, M1},
    {3303, "&Push Current Frame Back", Menu_Frame, 5312},
    {3304, "&Order Frames...", Menu_Frame, 5313, 70, M1},
    {3305, "&Fit all Frames to Paper", Menu_Frame, 5314},
    {3306, "&Show Invisible Borders", Menu_Frame, 5315},
    {3308, "&Delete Current Frame", Menu_Frame, 5316},

    {3310, "&Ruler/Grid...", Menu_Workspace, 5330, 154, M2},
    {3311, "&ColorMap...", Menu_Workspace, 5331},
    {3312, "&3D Light-Source Color...", Menu_Workspace, 5332, 155, M1},
    {3314, "Re&draw All\tCtrl+D", Menu_Workspace, 5333},
    {3315, "&Fit selected frames", Menu_Workspace, 5334},
    {3316, "Fit &all frames", Menu_Workspace, 5335},
    {3317, "Fit &paper", Menu_Workspace, 5336},
    {3319, "&Maximize Workarea", Menu_Workspace, 5337},
    {3320, "&Last View", Menu_Workspace, 5338},
    {3322, "Cop&y ColorMap to File", Menu_Workspace, 5339},
    {3323, "Pa&ste ColorMap from File", Menu_Workspace, 5340},

    {3325, "&Quick Macro Panel...", Menu_Tools, 5350},
    {3327, "&Zones...", Menu_Tools, 5380, 9, M1},
    {3328, "&XY-Mappings...", Menu_Tools, 5381, 8, M1},
    {3329, "&Contour Levels...", Menu_Tools, 5382, 7, M1},
    {3330, "IJK-&Planes...", Menu_Tools, 5383, 6, M1},
    {3331, "IJK-&Blanking...", Menu_Tools, 5384, 4, M1},
    {3332, "&Streamtraces...", Menu_Tools, 5385, 5, M1},

    // Help has no callback: the code is the help id.
    {3334, "&Contents...", Menu_Help, 1025},
    {3335, "&Keyboard Shortcuts...", Menu_Help, 1026},
    {3336, "&Getting Help...", Menu_Help, 1027},
    {3338, "&About Add-Ons...", Menu_Help, 1028},
    {3339, "About &Zynaris...", Menu_Help, 1029},
};
// clang-format on

// The command of an id; NULL for an id that is not a main-menu command.
inline const MenuCommand_s *CommandById(uint32_t Id) {
  // A plain scan in row order. Id is 32 bits wide and is compared without being cut to 16, so a
  // larger value whose low half happens to equal a command id matches nothing.
  for (const MenuCommand_s &c : MenuCommands)
    if (c.Id == Id)
      return &c;
  // Reached for the holes between ids, such as 3156, and for 3417, which has an accelerator
  // (Ctrl+B) but no row. A caller that passes an id from outside the table must test for null
  // before reading the row.
  return nullptr;
}
