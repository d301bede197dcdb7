// The rows of the keyboard walk (KeyboardWalk.h), one table for each walk,
// and the menu items that open no dialog the walk can take, each with its
// reason. Every item of the engine's main menu that opens a dialog has a
// row here or a reason (MenuItemsWithoutRow): a dialog added to the menus
// without a row fails the walk's programs.
#pragma once

// The engine's table before Xlib, whose macros (Button1) clash with its
// names.
#include "engine/gui/MainMenuCommands.h"

#include "KeyboardWalk.h"

#include <string>
#include <vector>

namespace keywalk {

// The File, Edit, View, Axis and Help menus, on the example's 2D plot. The
// 3D items are walked on a 3D plot (ThreeDRows).
inline std::vector<DialogRow> FileEditViewAxisHelpRows() {
  return {
      {"File > Open Layout...", {XK_f, XK_o}},
      {"File > Save Layout as...", {XK_f, XK_a}},
      {"File > Load DataFile(s)...", {XK_f, XK_l}},
      {"File > Write DataFile...", {XK_f, XK_w}},
      {"File > Print...", {XK_f, XK_p}},
      {"File > Print Setup...", {XK_f, XK_t}},
      {"File > Paper Setup...", {XK_f, XK_r}},
      {"File > Export...", {XK_f, XK_e}},
      {"File > Macro > Play...", {XK_f, XK_m, XK_p}},
      {"File > Macro > View...", {XK_f, XK_m, XK_v}},
      {"File > Macro > Record...", {XK_f, XK_m, XK_r}},
      {"File > Preferences > Colors...", {XK_f, XK_f, XK_c}},
      {"File > Preferences > Sizes...", {XK_f, XK_f, XK_z}},
      {"File > Preferences > Miscellaneous...", {XK_f, XK_f, XK_m}},
      {"File > Preferences > Save Configuration...", {XK_f, XK_f, XK_s}},
      {"Edit > Select All...", {XK_e, XK_s}},
      {"View > Translate/Magnify...", {XK_v, XK_t}},
      {"Axis > Edit...", {XK_a, XK_e}},
      {"Axis > Assign XYZ...", {XK_a, XK_a}},
      {"Help > About Add-Ons...", {XK_h, XK_a}},
      {"Help > About Zynaris...", {XK_h, XK_z}},
  };
}

// The Field menu, on the example's 2D plot. Its attribute items open the
// Plot Attributes sheet that Mesh Attributes... opens, each on its own
// page: the sheet is walked once, page by page, and each item's opening is
// checked. 3D Details... is walked on a 3D plot (ThreeDRows).
inline std::vector<DialogRow> FieldRows() {
  DialogRow Opening;
  Opening.OpeningOnly = true;
  auto OpensOnly = [&](const char *Name, std::vector<KeySym> Letters) {
    DialogRow R = Opening;
    R.Name = Name;
    R.Letters = std::move(Letters);
    return R;
  };
  return {
      {"Field > Mesh Attributes...", {XK_i, XK_m}},
      OpensOnly("Field > Contour Attributes...", {XK_i, XK_c}),
      OpensOnly("Field > Vector Attributes...", {XK_i, XK_v}),
      OpensOnly("Field > Scatter Attributes...", {XK_i, XK_s}),
      OpensOnly("Field > Shade Attributes...", {XK_i, XK_h}),
      OpensOnly("Field > Boundary Attributes...", {XK_i, XK_b}),
      OpensOnly("Field > IJK Attributes...", {XK_i, XK_i}),
      {"Field > Contour Levels...", {XK_i, XK_o}},
      {"Field > Contour Variable...", {XK_i, XK_t}},
      {"Field > Contour Labels...", {XK_i, XK_l}},
      {"Field > Contour Line Mode...", {XK_i, XK_d}},
      {"Field > Contour Legend...", {XK_i, XK_g}},
      {"Field > ColorMap Adjustments...", {XK_i, XK_j}},
      {"Field > Vector Length...", {XK_i, XK_n}},
      {"Field > Vector Variables...", {XK_i, XK_e}},
      {"Field > Vector Arrowheads...", {XK_i, XK_w}},
      {"Field > Reference Vector...", {XK_i, XK_f}},
      {"Field > Streamtrace Placement...", {XK_i, XK_p}},
      {"Field > Streamtrace Details...", {XK_i, XK_r}},
      {"Field > Scatter Size/Font...", {XK_i, XK_z}},
      {"Field > Scatter Legend...", {XK_i, XK_a}},
      {"Field > Reference Scatter Symbol...", {XK_i, XK_y}},
      {"Field > 2D Draw Order...", {XK_i, XK_2}},
  };
}

// The Style, Frame, Workspace and Tools menus, and Quick Edit (opened by the
// sidebar's mouse or a macro), on the example's 2D plot. Tools > Animate >
// XY-Mappings... is walked on an XY plot (XYRows); IJK-Planes..., the
// animation of IJK-blanking and Style > IJK-Blanking... on a 3D block
// (ThreeDRows).
inline std::vector<DialogRow> StyleFrameWorkspaceToolsRows() {
  return {
      // The text tool's dialog, opened by a click of the tool in the plot.
      {"Text (Style > Add Text, then a click in the plot)", {XK_s, XK_t}, "", "", false, true},
      {"Style > Data Labels...", {XK_s, XK_d}},
      {"Style > Value-Blanking...", {XK_s, XK_v}},
      {"Style > Copy Style to File...", {XK_s, XK_f}},
      {"Style > Paste Style from File...", {XK_s, XK_p}},
      {"Frame > Edit Current Frame...", {XK_r, XK_e}},
      {"Frame > Order Frames...", {XK_r, XK_o}},
      {"Workspace > Ruler/Grid...", {XK_w, XK_r}},
      {"Workspace > ColorMap...", {XK_w, XK_c}},
      {"Tools > Quick Macro Panel...", {XK_t, XK_q}},
      {"Tools > Animate > Zones...", {XK_t, XK_a, XK_z}},
      {"Tools > Animate > Contour Levels...", {XK_t, XK_a, XK_c}},
      {"Tools > Animate > Streamtraces...",
       {XK_t, XK_a, XK_s},
       "",
       "$!GLOBALTWODVECTOR UVAR = 4\n$!GLOBALTWODVECTOR VVAR = 5\n"
       "$!STREAMTRACE ADD STREAMTYPE = TWODLINE STARTPOS { X = 1000 Y = 1000 }"},
      {"Quick Edit", {}, "$!LAUNCHDIALOG QUICKEDIT"},
  };
}

// The Data menu, on the example's 2D plot. Slice... and Iso-Surfaces...
// are walked on a 3D plot (ThreeDRows), Create Zone > Enter XY-Values...
// and XY-Plot Curve Info... on an XY plot (XYRows). Extract > Points from
// Geometry... is enabled only while exactly one polyline is picked: a
// polyline is attached and picked (with the geometries) first, last of all
// since it stays picked.
inline std::vector<DialogRow> DataRows() {
  return {
      {"Data > Alter > Specify Equations...", {XK_d, XK_a, XK_e}},
      {"Data > Alter > Smooth...", {XK_d, XK_a, XK_s}},
      {"Data > Alter > Transform Polar Coordinates...", {XK_d, XK_a, XK_p}},
      {"Data > Alter > 2D Rotate...", {XK_d, XK_a, XK_r}},
      {"Data > Alter > Shift Cell-Centered Data...", {XK_d, XK_a, XK_c}},
      {"Data > Create Zone > 1D-Line...", {XK_d, XK_c, XK_l}},
      {"Data > Create Zone > Rectangular...", {XK_d, XK_c, XK_r}},
      {"Data > Create Zone > Circular...", {XK_d, XK_c, XK_c}},
      {"Data > Create Zone > Duplicate...", {XK_d, XK_c, XK_d}},
      {"Data > Create Zone > SubZone...", {XK_d, XK_c, XK_s}},
      {"Data > Create Zone > Mirror...", {XK_d, XK_c, XK_m}},
      {"Data > Extract > Streamtraces...",
       {XK_d, XK_e, XK_m},
       "",
       "$!GLOBALTWODVECTOR UVAR = 4\n$!GLOBALTWODVECTOR VVAR = 5\n"
       "$!STREAMTRACE ADD STREAMTYPE = TWODLINE STARTPOS { X = 1000 Y = 1000 }"},
      {"Data > Interpolate > Linear...", {XK_d, XK_i, XK_l}},
      {"Data > Interpolate > Inverse-Distance...", {XK_d, XK_i, XK_i}},
      {"Data > Interpolate > Kriging...", {XK_d, XK_i, XK_k}},
      {"Data > Dataset Info...", {XK_d, XK_d}},
      {"Data > Spreadsheet...", {XK_d, XK_s}},
      {"Data > Probe At...", {XK_d, XK_p}},
      {"Data > Triangulate...", {XK_d, XK_t}},
      // A triangulated zone is a finite-element one.
      {"Data > Extract > FE-Boundary...",
       {XK_d, XK_e, XK_f},
       "",
       "$!TRIANGULATE SOURCEZONES = [1]"},
      {"Data > Delete Zone...", {XK_d, XK_z}},
      // The plot's own geometries are deleted first: one polyline picked.
      {"Data > Extract > Points from Geometry...",
       {XK_d, XK_e, XK_g},
       "",
       "$!PICK ADDALL SELECTGEOMS = YES\n$!PICK CLEAR\n"
       "$!ATTACHGEOM POSITIONCOORDSYS = FRAME GEOMTYPE = LINESEGS XYZPOS { X = 20 Y = 50 }\n"
       "RAWDATA\n1\n3\n0 0\n25 10\n50 0\n"
       "$!PICK ADDALL SELECTGEOMS = YES"},
  };
}

// The dialogs that need an XY plot.
inline std::vector<DialogRow> XYRows() {
  return {
      {"XY > Define XY-Mappings...", {XK_x, XK_d}},
      {"XY > Line Attributes...", {XK_x, XK_l}},
      {"XY > Curve-Fit Attributes...", {XK_x, XK_c}},
      {"XY > Symbol Attributes...", {XK_x, XK_s}},
      {"XY > Bar Chart Attributes...", {XK_x, XK_b}},
      {"XY > Error Bar Attributes...", {XK_x, XK_e}},
      {"XY > Index Attributes...", {XK_x, XK_i}},
      {"XY > XY Legend...", {XK_x, XK_x}},
      {"Data > XY-Plot Curve Info...", {XK_d, XK_x}},
      {"Data > Create Zone > Enter XY-Values...", {XK_d, XK_c, XK_e}},
      {"Tools > Animate > XY-Mappings...", {XK_t, XK_a, XK_x}},
  };
}

// The dialogs that need a 3D plot (of a 3D block).
inline std::vector<DialogRow> ThreeDRows() {
  return {
      {"View > 3D Rotate...", {XK_v, XK_3}},
      {"Axis > 3D Orientation Axis...", {XK_a, XK_o}},
      {"Axis > 3D Axis Limits...", {XK_a, XK_l}},
      {"Field > 3D Details...", {XK_i, XK_3}},
      {"Workspace > 3D Light-Source Color...", {XK_w, XK_3}},
      {"Data > Extract > Slice...", {XK_d, XK_e, XK_s}},
      {"Data > Extract > Iso-Surfaces...", {XK_d, XK_e, XK_i}},
      {"Tools > Animate > IJK-Planes...", {XK_t, XK_a, XK_p}},
      {"Style > IJK-Blanking...", {XK_s, XK_i}, "", "$!BLANKING IJK { INCLUDE = YES ZONE = 2 }"},
      {"Tools > Animate > IJK-Blanking...",
       {XK_t, XK_a, XK_b},
       "",
       "$!BLANKING IJK { INCLUDE = YES ZONE = 2 }"},
  };
}

// Menu items that open no dialog the walk can open by their keys, and why.
struct LeftOut {
  const char *Name;
  const char *Reason;
};
inline const std::vector<LeftOut> MenuItemsWithoutRow = {
    {"File > Import...",
     "enabled only with more than one data-set reader; the engine started here has its own "
     "reader alone"},
    {"Data > Extract > Discrete Points...", "starts a mouse mode (click the points), no dialog"},
    {"Data > Extract > Points from Polyline...", "starts a mouse mode (draw the line), no dialog"},
    {"Help > Contents...", "shows a help page, no dialog"},
    {"Help > Keyboard Shortcuts...", "shows a help page, no dialog"},
    {"Help > Getting Help...", "shows a help page, no dialog"},
};

// The name of a main-menu item as the rows write it: its menu's title and
// its text without the "&" marks and the shortcut.
inline std::string MenuFamilyTitle(MenuFamily_e Family) {
  static const char *const Titles[] = {"File",  "Edit", "View",  "Axis",      "Field", "XY",
                                       "Style", "Data", "Frame", "Workspace", "Tools", "Help"};
  return Titles[Family];
}
inline std::string MenuItemText(const char *Text) {
  std::string Shown;
  for (const char *C = Text; *C && *C != '\t'; ++C)
    if (*C != '&')
      Shown += *C;
  return Shown;
}

// Whether a row's name ("Tools > Animate > Zones...") names the item: the
// same menu title first and the same text last.
inline bool RowNamesItem(const std::string &Row, const MenuCommand_s &Item) {
  const std::string Title = MenuFamilyTitle(Item.Family) + " > ";
  const std::string Text = " > " + MenuItemText(Item.Text);
  return Row.compare(0, Title.size(), Title) == 0 && Row.size() >= Text.size() &&
         Row.compare(Row.size() - Text.size(), Text.size(), Text) == 0;
}

// The main-menu items that open a dialog (their text ends in "...", or the
// table names the dialog) and have neither a row nor a reason.
inline std::vector<std::string> MenuItemsWithoutARow() {
  std::vector<std::string> Names;
  for (const auto &Rows : {FileEditViewAxisHelpRows(), FieldRows(), StyleFrameWorkspaceToolsRows(),
                           DataRows(), XYRows(), ThreeDRows()})
    for (const DialogRow &R : Rows)
      Names.push_back(R.Name);
  for (const LeftOut &L : MenuItemsWithoutRow)
    Names.push_back(L.Name);
  std::vector<std::string> Missing;
  for (const MenuCommand_s &Item : MenuCommands) {
    const std::string Text = MenuItemText(Item.Text);
    const bool OpensDialog =
        Item.Dialog != 0 || (Text.size() > 3 && Text.compare(Text.size() - 3, 3, "...") == 0);
    if (!OpensDialog)
      continue;
    bool Named = false;
    for (const std::string &N : Names)
      Named = Named || RowNamesItem(N, Item);
    if (!Named)
      Missing.push_back(MenuFamilyTitle(Item.Family) + " > ... > " + Text);
  }
  return Missing;
}

} // namespace keywalk
