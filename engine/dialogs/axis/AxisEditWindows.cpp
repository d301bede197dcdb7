// The sheet window and its pages: the page templates, the chooser row the
// sheet adds above its tabs, the Close and Help buttons, and the translation
// of every notification into the controller's event code.
#include "engine/dialogs/axis/AxisEditInternal.h"

#include "engine/base/ErrorReport.h"
#include "engine/dialogs/axis/AxisEditSheet.h"
#include "engine/dialogs/pattern/DialogFrames.h"
#include "engine/dialogs/plotattr/PlotAttrSheet.h"
#include "engine/gui/ButtonPictures.h"
#include "engine/gui/DialogRegistry.h"
#include "engine/gui/EngineApp.h"
#include "engine/gui/FrameworkResources.h"
#include "engine/gui/HelpTopics.h"
#include "engine/gui/MainMenuResource.h"
#include "platform/win/Menu.h"

#include <algorithm>

using win::DialogItem;

namespace {

constexpr int ChooserRise = 17; // dialog units the chooser row takes
// The ids follow one another in button order X1, Y1, X2 and so on. OnCommand works out the event
// code from the distance to 949, so a gap or another order would choose the wrong axis.
constexpr int XYAxisIds[10] = {949, 950, 951, 952, 953, 954, 955, 956, 957, 958};
constexpr int XYIds[2] = {960, 961};
constexpr int XYZIds[3] = {963, 964, 965};

// The button changes its own mark before the click is reported. The controller therefore sets the
// opposite of the stored value and does not ask the button.
constexpr win::DWORD Check = win::BS_AUTOCHECKBOX | win::WS_TABSTOP;
// Radio buttons clear one another within a group. The first of each set also gets WS_GROUP, which
// ends the set before it.
constexpr win::DWORD Radio = win::BS_AUTORADIOBUTTON | win::WS_TABSTOP;
// With ES_AUTOHSCROLL the text may grow longer than the field is wide.
constexpr win::DWORD Field = win::WS_BORDER | win::ES_AUTOHSCROLL | win::WS_TABSTOP;
constexpr win::DWORD Push = win::BS_PUSHBUTTON | win::WS_TABSTOP;
// This style takes no typed text, so the index of the selected entry is all that a list has to
// report.
constexpr win::DWORD DropList = win::CBS_DROPDOWNLIST | win::WS_VSCROLL | win::WS_TABSTOP;

win::DialogTemplate PageTemplate(const char *Tab, std::vector<win::DialogItemTemplate> Items) {
  win::DialogTemplate t = SheetPageFrame(Tab, 235, 150);
  t.Items = std::move(Items);
  return t;
}

// The text sits 2 units lower than the Y given, so a label and a 12 unit high field can be placed
// with the same Y and still line up. A label comes before its field in the templates because its &
// shortcut moves the focus to the next control that can take it.
win::DialogItemTemplate Label(int Id, const char *Text, int X, int Y, int W) {
  return DialogItem(Id, "Static", Text, 0, X, Y + 2, W, 9);
}

// As high as the edit field it belongs to and placed one unit to its right: the field at 32 with a
// width of 70 ends at 102, its spinner starts at 103. The id must be the field's id plus 1, as
// CreatePageControls finds the field by subtracting 1.
win::DialogItemTemplate Spinner(int Id, int X, int Y) {
  return DialogItem(Id, "CQZSpinner", "", 0, X, Y, 9, 12);
}

// Declared ahead because AddAxisEditResources uses these templates before their definitions.
win::DialogTemplate TitlePageTemplate();
win::DialogTemplate TicksPageTemplate();
win::DialogTemplate LabelPageTemplate();
win::DialogTemplate LinePageTemplate();
win::DialogTemplate AreaPageTemplate();

// A preset size row: the value field, and beside it (id + 1) the list of
// the five preset names, which the controller renames as it opens.
win::DialogItemTemplate PresetList(int Id, int X, int Y) {
  // For a drop-down list the height counts the opened list, so the 80 units do not overlap the
  // rows below while it is closed.
  return DialogItem(Id, "ComboBox", "", DropList, X, Y, 24, 80);
}

// The groups 980 to 994 and 995 to 1014 share the lower part of the page, and ShowRangePageGroups
// shows one of them by id. A new control in that area has to take its id from its group's range,
// or it would be shown or hidden with the wrong frame mode.
win::DialogTemplate RangePageTemplate() {
  return PageTemplate(
      "Range",
      {Label(968, "&Min", 6, 6, 24), DialogItem(969, "Edit", "", Field, 32, 6, 70, 12),
       Spinner(970, 103, 6), Label(971, "M&ax", 6, 22, 24),
       DialogItem(972, "Edit", "", Field, 32, 22, 70, 12), Spinner(973, 103, 22),
       DialogItem(974, "Button", "Reset Range", Push, 140, 6, 70, 14),
       DialogItem(975, "Button", "Preserve Length when &Changing Range", Check, 6, 36, 200, 10),
       DialogItem(976, "Button", "&Reverse Axis Direction", Check, 6, 47, 200, 10),
       DialogItem(977, "Button", "&Use Log Scale", Check, 6, 58, 200, 10),
       Label(978, "Axis &Pos (%)", 6, 69, 50), DialogItem(979, "Edit", "", Field, 60, 69, 50, 12),
       // The 2D group: grid position and dependency.
       Label(980, "&Grid Position (%)", 6, 96, 100), Label(981, "Le&ft", 6, 108, 26),
       DialogItem(982, "Edit", "", Field, 34, 108, 36, 12), Label(983, "Rig&ht", 6, 122, 26),
       DialogItem(984, "Edit", "", Field, 34, 122, 36, 12), Label(985, "T&op", 74, 108, 26),
       DialogItem(986, "Edit", "", Field, 102, 108, 36, 12), Label(987, "&Bottom", 74, 122, 26),
       DialogItem(988, "Edit", "", Field, 102, 122, 36, 12), Label(989, "", 144, 94, 4),
       DialogItem(990, "Button", "Dependency", win::BS_GROUPBOX, 144, 94, 86, 54),
       DialogItem(991, "Button", "&Independent", Radio | win::WS_GROUP, 150, 104, 70, 10),
       DialogItem(992, "Button", "&Dependent", Radio, 150, 115, 70, 10),
       Label(993, "X to Y Ratio", 150, 123, 50),
       DialogItem(994, "Edit", "", Field, 150, 135, 60, 11),
       // The 3D group: size factors and dependency.
       Label(995, "Size Factors", 6, 82, 60), Label(996, "&X", 6, 94, 10),
       DialogItem(997, "Edit", "", Field, 18, 94, 50, 12), Spinner(998, 69, 94),
       Label(999, "&Y", 6, 108, 10), DialogItem(1000, "Edit", "", Field, 18, 108, 50, 12),
       Spinner(1001, 69, 108), Label(1002, "&Z", 6, 122, 10),
       DialogItem(1003, "Edit", "", Field, 18, 122, 50, 12), Spinner(1004, 69, 122),
       DialogItem(1005, "Button", "Reset Size/Dependency", Push, 6, 136, 100, 13),
       Label(1006, "", 144, 84, 4),
       DialogItem(1007, "Button", "Dependency", win::BS_GROUPBOX, 144, 84, 86, 64),
       DialogItem(1008, "Button", "&Independent", Radio | win::WS_GROUP, 150, 94, 76, 10),
       DialogItem(1009, "Button", "XY &Dependent", Radio, 150, 104, 76, 10),
       DialogItem(1010, "Button", "XYZ D&ependent", Radio, 150, 114, 76, 10),
       Label(1011, "X to Y Ra&tio", 150, 124, 40),
       DialogItem(1012, "Edit", "", Field, 192, 124, 34, 11),
       Label(1013, "X to Z R&atio", 150, 136, 40),
       DialogItem(1014, "Edit", "", Field, 192, 136, 34, 11)});
}

// Two columns with the same rows: the major gridlines at 80 and the minor ones at 150. Each size
// row has an edit field with its preset list directly beside it, and the dot grid has a box of its
// own below.
win::DialogTemplate GridPageTemplate() {
  return PageTemplate(
      "Grid",
      {Label(1016, "&Gridlines", 80, 4, 60), Label(1017, "&Minor Gridlines", 150, 4, 70),
       DialogItem(1022, "Button", "Show", Check, 80, 16, 60, 10),
       DialogItem(1023, "Button", "Show", Check, 150, 16, 60, 10),
       Label(1018, "&Line Pattern", 6, 30, 70),
       DialogItem(1048, "ComboBox", "", DropList, 80, 30, 64, 80),
       DialogItem(1055, "ComboBox", "", DropList, 150, 30, 64, 80),
       Label(1019, "&Pattern Length (%)", 6, 46, 70),
       DialogItem(1024, "Edit", "", Field, 80, 46, 40, 12), PresetList(1025, 121, 46),
       DialogItem(1030, "Edit", "", Field, 150, 46, 40, 12), PresetList(1031, 191, 46),
       Label(1020, "&Thickness (%)", 6, 62, 70),
       DialogItem(1036, "Edit", "", Field, 80, 62, 40, 12), PresetList(1037, 121, 62),
       DialogItem(1042, "Edit", "", Field, 150, 62, 40, 12), PresetList(1043, 191, 62),
       DialogItem(1062, "Button", "Precise &Dot Grid", win::BS_GROUPBOX, 6, 84, 224, 60),
       DialogItem(1063, "Button", "Show", Check, 14, 96, 60, 10),
       Label(1082, "Dot Si&ze (cm)", 14, 110, 60),
       DialogItem(1083, "Edit", "", Field, 80, 110, 50, 12), Label(1064, "&Color", 14, 126, 60),
       DialogItem(1065, "ComboBox", "", DropList, 80, 126, 64, 120)});
}

void AddAxisEditResources(win::ResourceTable *Table) {
  Table->Strings[946] = "235";
  // These three strings match the number of pictures added for each box below and the counts in
  // CreateSheetControls; a chooser that gains a button needs the change in all three places.
  Table->Strings[948] = "10";
  Table->Strings[959] = "2";
  Table->Strings[962] = "3";
  // The axis choosers show the axes they choose: X1, Y1 .. X5, Y5 in XY
  // frames, X and Y in 2D, X, Y and Z in 3D.
  using buttonpictures::Label;
  // The number is the outer loop and the letter the inner one, giving X1, Y1, X2, Y2.
  // FillChooser's 2 * n + 1 for a Y axis depends on this order.
  std::vector<GlyphRows> xyAxes;
  for (char number = '1'; number <= '5'; number++)
    for (const char *letter : {"X", "Y"})
      xyAxes.push_back(Label(letter, std::string(1, number)));
  AddBoxPictures(948, std::move(xyAxes));
  AddBoxPictures(959, {Label("X"), Label("Y")});
  AddBoxPictures(962, {Label("X"), Label("Y"), Label("Z")});
  // The keys are the template ids that the sheet's constructor hands to its pages, and the two
  // have to agree.
  Table->Dialogs[966] = RangePageTemplate();
  Table->Dialogs[1015] = GridPageTemplate();
  Table->Dialogs[1208] = TitlePageTemplate();
  Table->Dialogs[1084] = TicksPageTemplate();
  Table->Dialogs[1126] = LabelPageTemplate();
  Table->Dialogs[1257] = LinePageTemplate();
  Table->Dialogs[1291] = AreaPageTemplate();
}

// Ties the Range page's controls to the codes that RunRangePageEvent handles. A spinner entry has
// its up code first: 970 sends 15260 up and 15252 down. Controls without an entry, such as the
// labels and group boxes, send nothing to the controller.
std::vector<AxisPageEvent_s> RangePageEvents() {
  using E = AxisPageEvent_s;
  return {{969, E::Commit, 15256},         {970, E::Spinner, 15260, 15252},
          {972, E::Commit, 15258},         {973, E::Spinner, 15262, 15254},
          {974, E::Clicked, 15276},        {975, E::Clicked, 15250},
          {976, E::Clicked, 15264},        {977, E::Clicked, 15251},
          {979, E::Commit, 15266},         {982, E::Commit, 15268},
          {984, E::Commit, 15270},         {986, E::Commit, 15272},
          {988, E::Commit, 15274},         {991, E::Clicked, 15280},
          {992, E::Clicked, 15281},        {994, E::Commit, 15288},
          {997, E::Commit, 15293},         {998, E::Spinner, 15300, 15302},
          {1000, E::Commit, 15294},        {1001, E::Spinner, 15304, 15306},
          {1003, E::Commit, 15295},        {1004, E::Spinner, 15308, 15310},
          {1005, E::Clicked, 15296},       {1008, E::Clicked, 15284},
          {1009, E::Clicked, 15285},       {1010, E::Clicked, 15286},
          {1012, E::Commit, 15290},        {1014, E::Commit, 15292}};
}

// A preset list appears twice, once for opening and once for its entries, which is why Find
// compares the kind as well as the id. A List code is the first of a run: the third pattern in
// 1048 has index 2 and sends 16032. A list that grows needs free codes after its base.
std::vector<AxisPageEvent_s> GridPageEvents() {
  using E = AxisPageEvent_s;
  return {{1022, E::Clicked, 16000}, {1023, E::Clicked, 16002}, {1048, E::List, 16030},
          {1055, E::List, 16040},    {1025, E::Opens, 16165},   {1025, E::List, 16170},
          {1024, E::Commit, 16160},  {1031, E::Opens, 16185},   {1031, E::List, 16190},
          {1030, E::Commit, 16180},  {1037, E::Opens, 16105},   {1037, E::List, 16110},
          {1036, E::Commit, 16100},  {1043, E::Opens, 16125},   {1043, E::List, 16130},
          {1042, E::Commit, 16120},  {1063, E::Clicked, 16205}, {1083, E::Commit, 16200},
          {1065, E::List, 16210}};
}

// There are two radio sets, the title source from 1209 and the position from 1254, each started by
// WS_GROUP. Without the second one, choosing a position would clear the title source.
win::DialogTemplate TitlePageTemplate() {
  return PageTemplate(
      "Title",
      {DialogItem(1209, "Button", "&No Title", Radio | win::WS_GROUP, 6, 6, 100, 10),
       DialogItem(1210, "Button", "Use &Variable Name", Radio, 6, 18, 100, 10),
       DialogItem(1211, "Button", "Use &Text:", Radio, 6, 30, 50, 10),
       DialogItem(1212, "Edit", "", Field, 58, 29, 170, 12), Label(1213, "&Color", 6, 50, 50),
       DialogItem(1214, "ComboBox", "", DropList, 60, 50, 70, 120),
       Label(1231, "&Font", 6, 66, 50),
       DialogItem(1232, "ComboBox", "", DropList, 60, 66, 70, 120),
       Label(1244, "&Size (%)", 6, 82, 50), DialogItem(1245, "Edit", "", Field, 60, 82, 44, 12),
       PresetList(1246, 106, 82), Label(1251, "&Offset (%)", 6, 98, 50),
       DialogItem(1252, "Edit", "", Field, 60, 98, 44, 12),
       DialogItem(1253, "Button", "Position", win::BS_GROUPBOX, 144, 48, 86, 54),
       DialogItem(1254, "Button", "&Left", Radio | win::WS_GROUP, 150, 60, 70, 10),
       DialogItem(1255, "Button", "C&enter", Radio, 150, 72, 70, 10),
       DialogItem(1256, "Button", "&Right", Radio, 150, 84, 70, 10)});
}

// The size is set in two ways with separate codes: 1245 commits typed text as 15420, while 1246
// sends 15422 on opening and 15430 plus the index for a preset.
std::vector<AxisPageEvent_s> TitlePageEvents() {
  using E = AxisPageEvent_s;
  return {{1209, E::Clicked, 15350}, {1210, E::Clicked, 15352}, {1211, E::Clicked, 15354},
          {1212, E::Commit, 15356},  {1214, E::List, 15370},    {1232, E::List, 15400},
          {1245, E::Commit, 15420},  {1246, E::Opens, 15422},   {1246, E::List, 15430},
          {1252, E::Commit, 15358},  {1254, E::Clicked, 15440}, {1255, E::Clicked, 15442},
          {1256, E::Clicked, 15444}};
}

// The spacing group of the Ticks and Label pages, at Y.
std::vector<win::DialogItemTemplate> SpacingGroup(int First, int Group, int Y) {
  // The ids count up from First: check box, label, field, label, field. First is 1121 on the Ticks
  // page and 1202 on the Label page, so the fields are 1123 and 1125 there and 1204 and 1206 here.
  // The event tables name these ids directly and must follow a change of order.
  return {DialogItem(Group, "Button", "Tickmark and Label Spacing", win::BS_GROUPBOX, 6, Y, 224, 30),
          DialogItem(First, "Button", "A&uto Spacing", Check, 12, Y + 13, 60, 10),
          Label(First + 1, "S&pacing", 76, Y + 12, 30),
          DialogItem(First + 2, "Edit", "", Field, 108, Y + 12, 44, 12),
          Label(First + 3, "&Anchor", 156, Y + 12, 26),
          DialogItem(First + 4, "Edit", "", Field, 182, Y + 12, 44, 12)};
}

win::DialogTemplate TicksPageTemplate() {
  std::vector<win::DialogItemTemplate> items = {
      DialogItem(1085, "Button", "&Show Tickmarks", Check, 6, 6, 100, 10),
      Label(1086, "Ticks", 80, 20, 60), Label(1087, "Minor Ticks", 150, 20, 60),
      Label(1088, "&Length (%)", 6, 32, 70),
      DialogItem(1091, "Edit", "", Field, 80, 32, 40, 12), PresetList(1092, 121, 32),
      DialogItem(1097, "Edit", "", Field, 150, 32, 40, 12), PresetList(1098, 191, 32),
      Label(1089, "&Thickness (%)", 6, 48, 70),
      DialogItem(1103, "Edit", "", Field, 80, 48, 40, 12), PresetList(1104, 121, 48),
      DialogItem(1109, "Edit", "", Field, 150, 48, 40, 12), PresetList(1110, 191, 48),
      Label(1114, "&Number of Minor Ticks", 6, 66, 80),
      DialogItem(1115, "Edit", "", Field, 90, 66, 30, 12), Label(1116, "Direction", 6, 82, 40),
      DialogItem(1117, "Button", "&In", Radio | win::WS_GROUP, 50, 84, 30, 10),
      DialogItem(1118, "Button", "&Out", Radio, 84, 84, 34, 10),
      DialogItem(1119, "Button", "&Center", Radio, 122, 84, 40, 10)};
  // Added after the page's own items, so the group also comes last in the keyboard order of the
  // page.
  for (const win::DialogItemTemplate &item : SpacingGroup(1121, 1120, 104))
    items.push_back(item);
  return PageTemplate("Ticks", std::move(items));
}

// The left column takes the text's look and number format, the right one its size and placement.
// The combo boxes for color, font, format and orientation are plain lists; 1178 and 1187 are the
// narrow preset lists beside their edit fields.
win::DialogTemplate LabelPageTemplate() {
  std::vector<win::DialogItemTemplate> items = {
      DialogItem(1127, "Button", "&Show Tickmark Labels", Check, 6, 4, 100, 10),
      Label(1128, "&Color", 6, 18, 30), DialogItem(1129, "ComboBox", "", DropList, 38, 18, 70, 120),
      Label(1146, "&Font", 6, 34, 30), DialogItem(1147, "ComboBox", "", DropList, 38, 34, 70, 120),
      Label(1159, "For&mat", 6, 50, 30),
      DialogItem(1160, "ComboBox", "", DropList, 38, 50, 70, 80),
      Label(1167, "Pr&ecision", 6, 66, 40), DialogItem(1168, "Edit", "", Field, 48, 66, 30, 12),
      Label(1169, "C&ustom Set", 6, 82, 40), DialogItem(1170, "Edit", "", Field, 48, 82, 30, 12),
      Label(1176, "Si&ze (%)", 118, 18, 44), DialogItem(1177, "Edit", "", Field, 164, 18, 40, 12),
      PresetList(1178, 205, 18), Label(1183, "&Offset (%)", 118, 34, 44),
      DialogItem(1184, "Edit", "", Field, 164, 34, 40, 12), Label(1200, "S&kip", 118, 50, 44),
      DialogItem(1201, "Edit", "", Field, 164, 50, 40, 12), Label(1171, "O&rient", 118, 66, 44),
      DialogItem(1172, "ComboBox", "", DropList, 164, 66, 66, 60),
      Label(1185, "An&gle (deg)", 118, 82, 44),
      DialogItem(1186, "Edit", "", Field, 164, 82, 40, 12), PresetList(1187, 205, 82)};
  for (const win::DialogItemTemplate &item : SpacingGroup(1202, 1207, 104))
    items.push_back(item);
  return PageTemplate("Label", std::move(items));
}

// The two columns of preset rows share one pattern: the typed value, then 5 more for opening the
// list, then 10 more for its first entry. For the tick length these are 15730, 15735 and 15740, so
// the fifth preset sends 15744.
std::vector<AxisPageEvent_s> TicksPageEvents() {
  using E = AxisPageEvent_s;
  return {{1085, E::Clicked, 15702}, {1091, E::Commit, 15730},  {1092, E::Opens, 15735},
          {1092, E::List, 15740},    {1097, E::Commit, 15750},  {1098, E::Opens, 15755},
          {1098, E::List, 15760},    {1103, E::Commit, 15770},  {1104, E::Opens, 15775},
          {1104, E::List, 15780},    {1109, E::Commit, 15790},  {1110, E::Opens, 15795},
          {1110, E::List, 15800},    {1115, E::Commit, 15703},  {1117, E::Clicked, 15704},
          {1118, E::Clicked, 15706}, {1119, E::Clicked, 15708}, {1121, E::Clicked, 15710},
          {1123, E::Commit, 15712},  {1125, E::Commit, 15714}};
}

// The angle list 1187 has no Opens entry, unlike the size list 1178, so opening it sends nothing
// to the controller and just the entry chosen is reported.
std::vector<AxisPageEvent_s> LabelPageEvents() {
  using E = AxisPageEvent_s;
  return {{1127, E::Clicked, 15096}, {1129, E::List, 15110},    {1147, E::List, 15140},
          {1160, E::List, 15160},    {1168, E::Commit, 15098},  {1170, E::Commit, 15100},
          {1172, E::List, 15240},    {1186, E::Commit, 15199},  {1187, E::List, 15200},
          {1177, E::Commit, 15101},  {1178, E::Opens, 15102},   {1178, E::List, 15170},
          {1184, E::Commit, 15103},  {1201, E::Commit, 15108},  {1202, E::Clicked, 15106},
          {1204, E::Commit, 15107},  {1206, E::Commit, 15109}};
}

// The four edge buttons form one radio set starting at 1287, in the order of their codes 15860 to
// 15863. The automatic check box before them is not part of the set.
win::DialogTemplate LinePageTemplate() {
  return PageTemplate(
      "Line",
      {DialogItem(1258, "Button", "Axis Line", win::BS_GROUPBOX, 6, 4, 224, 62),
       DialogItem(1259, "Button", "&Show", Check, 12, 16, 60, 10), Label(1261, "&Color", 12, 30, 50),
       DialogItem(1260, "ComboBox", "", DropList, 70, 30, 70, 120),
       Label(1278, "&Thickness (%)", 12, 46, 56),
       DialogItem(1279, "Edit", "", Field, 70, 46, 44, 12), PresetList(1280, 115, 46),
       Label(1285, "Edge Assignment in 3D", 6, 74, 100),
       DialogItem(1286, "Button", "&Auto Edge Assignment", Check, 12, 88, 110, 10),
       DialogItem(1287, "Button", "Min, Min", Radio | win::WS_GROUP, 12, 102, 70, 10),
       DialogItem(1288, "Button", "Max, Min", Radio, 90, 102, 70, 10),
       DialogItem(1289, "Button", "Min, Max", Radio, 12, 114, 70, 10),
       DialogItem(1290, "Button", "Max, Max", Radio, 90, 114, 70, 10)});
}

// The settings here belong to the grid area and not to one axis, which fits FillAreaPage taking no
// axis and the controller keeping its choice on this page. The draw order buttons at the end are
// the page's one radio set.
win::DialogTemplate AreaPageTemplate() {
  return PageTemplate(
      "Area",
      {DialogItem(1292, "Button", "&Fill Behind GridArea", Check, 6, 4, 100, 10),
       Label(1294, "Fill &Color", 12, 16, 44),
       DialogItem(1293, "ComboBox", "", DropList, 58, 16, 70, 120),
       DialogItem(1311, "Button", "&Use Light Source", Check, 136, 17, 90, 10),
       DialogItem(1312, "Button", "&Show Border", Check, 6, 36, 100, 10),
       Label(1314, "&Border Color", 12, 48, 44),
       DialogItem(1313, "ComboBox", "", DropList, 58, 48, 70, 120),
       Label(1331, "&GridArea Border Thickness", 12, 64, 100),
       DialogItem(1332, "Edit", "", Field, 116, 64, 44, 12), PresetList(1333, 161, 64),
       Label(1338, "Draw on GridArea Border", 6, 84, 90),
       DialogItem(1339, "Button", "&Labels", Check, 100, 85, 44, 10),
       DialogItem(1340, "Button", "&Ticks", Check, 150, 85, 44, 10),
       Label(1341, "Axis Box &Padding", 6, 102, 70),
       DialogItem(1342, "Edit", "", Field, 80, 102, 44, 12),
       Label(1343, "Gridline Draw Order", 6, 122, 76),
       DialogItem(1344, "Button", "F&irst", Radio | win::WS_GROUP, 84, 123, 40, 10),
       DialogItem(1345, "Button", "L&ast", Radio, 128, 123, 40, 10)});
}

// The codes start at 15850, and the thickness row keeps the usual steps of 5 and 10: 15900 for the
// field, 15905 for opening the list and 15910 for the first preset.
std::vector<AxisPageEvent_s> LinePageEvents() {
  using E = AxisPageEvent_s;
  return {{1259, E::Clicked, 15850}, {1260, E::List, 15870},    {1279, E::Commit, 15900},
          {1280, E::Opens, 15905},   {1280, E::List, 15910},    {1286, E::Clicked, 15852},
          {1287, E::Clicked, 15860}, {1288, E::Clicked, 15861}, {1289, E::Clicked, 15862},
          {1290, E::Clicked, 15863}};
}

// The codes do not follow the order of the controls: 15544 and 15546 belong to the draw order at
// the bottom of the page, 15548 and 15549 to the check boxes above it. A new control needs a code
// outside the List runs from 15560, 15570 and 15600.
std::vector<AxisPageEvent_s> AreaPageEvents() {
  using E = AxisPageEvent_s;
  return {{1292, E::Clicked, 15540}, {1293, E::List, 15570},    {1311, E::Clicked, 15541},
          {1312, E::Clicked, 15542}, {1313, E::List, 15600},    {1332, E::Commit, 15558},
          {1333, E::Opens, 15559},   {1333, E::List, 15560},    {1339, E::Clicked, 15548},
          {1340, E::Clicked, 15549}, {1342, E::Commit, 15550},  {1344, E::Clicked, 15544},
          {1345, E::Clicked, 15546}};
}

// Every child of the sheet moves down by Dy: the chooser row goes on top.
void MoveChildrenDown(win::HWND Sheet, int Dy) {
  // Visits the direct children only; controls inside a page move along with their page.
  for (win::HWND c = win::GetWindow(Sheet, win::GW_CHILD); c;
       c = win::GetWindow(c, win::GW_HWNDNEXT)) {
    win::RECT r;
    win::GetWindowRect(c, &r);
    win::POINT at{r.left, r.top};
    // GetWindowRect answers in screen coordinates, while MoveWindow places a child relative to its
    // parent's client area. Without the conversion the children would jump by the sheet's position
    // on the screen.
    win::ScreenToClient(Sheet, &at);
    win::MoveWindow(c, at.x, at.y + Dy, r.right - r.left, r.bottom - r.top, false);
  }
  win::RECT w;
  win::GetWindowRect(Sheet, &w);
  // The sheet grows by the same amount at the bottom, so the lowest row stays inside it. Its own
  // position is already in screen coordinates and needs no conversion.
  win::MoveWindow(Sheet, w.left, w.top, w.right - w.left, w.bottom - w.top + Dy, false);
}

// A window that was given no font answers 0, which stands for the system font.
win::HFONT FontOf(win::HWND Window) {
  return win::HFONT(static_cast<uint32_t>(win::SendMessage(Window, win::WM_GETFONT, 0, 0)));
}

} // namespace

// ---- Pages ---------------------------------------------------------------------------

const AxisPageEvent_s *CQZAxisEditPage::Find(int Control, AxisPageEvent_s::Kind_e Kind) const {
  // The first entry with this id and kind, or null. The pointer leads into m_events, so it holds
  // as long as the page exists and its table is not changed.
  for (const AxisPageEvent_s &e : m_events)
    if (e.Control == Control && e.Kind == Kind)
      return &e;
  return nullptr;
}

// Puts window objects on the spinners and edit fields, as these report through their own messages
// in OnMessage. Buttons and lists need none, because their notifications reach OnCommand from the
// standard controls.
void CQZAxisEditPage::CreatePageControls() {
  for (const AxisPageEvent_s &e : m_events) {
    const win::HWND control = GetDlgItem(e.Control);
    if (!control)
      continue;
    if (e.Kind == AxisPageEvent_s::Spinner) {
      auto spinner = std::make_unique<CQZSpinner>();
      // Passes the id before the spinner's own, the edit field it sits beside: 969 for spinner
      // 970. An object is kept only if it was attached; m_controls then owns it for as long as the
      // page lives.
      if (spinner->SubclassDlgItem(e.Control, m_hWnd, e.Control - 1))
        m_controls.push_back(std::move(spinner));
    } else if (e.Kind == AxisPageEvent_s::Commit) {
      auto edit = std::make_unique<CQZEdit>();
      if (edit->SubclassDlgItem(e.Control, m_hWnd))
        m_controls.push_back(std::move(edit));
    }
  }
}

// ShowRangePageGroups returns at once unless the remembered page is already Range, so this call
// alone does not settle the groups. The code sent afterwards, 15040 for Range up to 15046 for
// Area, has the controller select this page.
void CQZAxisEditPage::OnPageShown() {
  if (m_index == 0)
    ShowRangePageGroups();
  AxisEditSheetCallback(15040 + m_index);
}

bool CQZAxisEditPage::OnCommand(win::WPARAM WParam, win::LPARAM LParam) {
  // The low word is the control and the high word its notification. Both are needed, as one list
  // reports its opening and its closing under the same id.
  const int id = win::LOWORD(WParam);
  const win::UINT code = win::HIWORD(WParam);
  const AxisPageEvent_s *e = nullptr;
  if (code == win::BN_CLICKED && (e = Find(id, AxisPageEvent_s::Clicked))) {
    AxisEditSheetCallback(e->Code);
    return true;
  }
  if (code == win::CBN_DROPDOWN && (e = Find(id, AxisPageEvent_s::Opens))) {
    AxisEditSheetCallback(e->Code);
    return true;
  }
  // A list that closes, picked or cancelled, sends its current entry.
  if ((code == win::CBN_SELENDOK || code == 10) && (e = Find(id, AxisPageEvent_s::List))) {
    // With nothing selected the answer is -1. No code is sent then, since base - 1 could belong to
    // another control, but the notification still counts as handled.
    const auto index = win::SendMessage(GetDlgItem(id), win::CB_GETCURSEL, 0, 0);
    if (index >= 0)
      AxisEditSheetCallback(e->Code + static_cast<int32_t>(index));
    return true;
  }
  return CQZBasePage::OnCommand(WParam, LParam);
}

bool CQZAxisEditPage::OnMessage(win::UINT Message, win::WPARAM WParam, win::LPARAM LParam,
                                intptr_t *Result) {
  // A spinner message carries the control id in WParam. It is answered here even if the page has
  // no entry for that id.
  if (Message == SpinnerUpMessage || Message == SpinnerDownMessage) {
    if (const AxisPageEvent_s *e = Find(static_cast<int>(WParam), AxisPageEvent_s::Spinner))
      AxisEditSheetCallback(Message == SpinnerUpMessage ? e->Code : e->Code2);
    *Result = 0;
    return true;
  }
  if (Message == EditCommitRequest) {
    *Result = 0;
    const AxisPageEvent_s *e = Find(static_cast<int>(WParam), AxisPageEvent_s::Commit);
    // A request that arrives while a commit is still running, or from a field without an entry, is
    // answered with 0 and starts nothing. This keeps one commit from being entered inside another.
    if (!e || EditCommitInProgress)
      return true;
    *Result =
        RunGuardedCommit(AxisEditSheetCallback, e->Code, GetDlgItem(static_cast<int>(WParam)));
    return true;
  }
  return CQZBasePage::OnMessage(Message, WParam, LParam, Result);
}

// ---- The sheet -----------------------------------------------------------------------

CQZAxisEditSheet::CQZAxisEditSheet(win::HWND Parent)
    : CQZBaseSheet(946, "Edit Axis", Parent, AxisEditSheetNumber,
                   std::max(AxisEditPagePosition(AxisEditPageIndex()), 0)) {
  // Removes the Apply button: changes take effect as they are made, so there would be nothing left
  // to apply.
  m_psh.dwFlags |= afx::PSH_NOAPPLYNOW;
  // Slot, index argument and place in AxisEditPageIndexes have to agree. The index becomes the
  // page's event code, and the starting position passed to the base class is looked up in that
  // table. The sheet keeps ownership, since AddPage is given plain pointers.
  m_pages[0] = std::make_unique<CQZAxisEditPage>(AxisRangePageNumber, 966, 0, RangePageEvents());
  m_pages[1] = std::make_unique<CQZAxisEditPage>(AxisGridPageNumber, 1015, 1, GridPageEvents());
  m_pages[2] = std::make_unique<CQZAxisEditPage>(AxisTicksPageNumber, 1084, 2, TicksPageEvents());
  m_pages[3] = std::make_unique<CQZAxisEditPage>(AxisLabelPageNumber, 1126, 3, LabelPageEvents());
  m_pages[4] = std::make_unique<CQZAxisEditPage>(AxisTitlePageNumber, 1208, 4, TitlePageEvents());
  m_pages[5] = std::make_unique<CQZAxisEditPage>(AxisLinePageNumber, 1257, 5, LinePageEvents());
  m_pages[6] = std::make_unique<CQZAxisEditPage>(AxisAreaPageNumber, 1291, 6, AreaPageEvents());
  for (auto &page : m_pages)
    AddPage(page.get());
}

// The pages are released while the sheet's other members and its base class are still intact.
CQZAxisEditSheet::~CQZAxisEditSheet() {
  for (auto &page : m_pages)
    page.reset();
}

// Adds the chooser row to a finished sheet. The existing children are moved before the new
// controls are created, as otherwise the new ones would be pushed down too and the row would stay
// empty.
void CQZAxisEditSheet::CreateSheetControls() {
  SetTitle("Edit Axis");
  // MapDialogRect turns the 17 dialog units into pixels by the page's font: with a font height of
  // 16 pixels they become 17 * 16 / 8 = 34. Without an active page the 17 is used as pixels.
  win::RECT rise{0, 0, 4, ChooserRise};
  if (win::HWND page = ActivePageWindow())
    win::MapDialogRect(page, &rise);
  const int dy = rise.bottom;
  MoveChildrenDown(m_hWnd, dy);
  const win::HFONT font = FontOf(ActivePageWindow() ? ActivePageWindow() : m_hWnd);
  win::HWND check =
      win::CreateWindowEx(0, "Button", "Show Axis", win::WS_CHILD | win::WS_VISIBLE | Check, 8, 4,
                          110, dy - 6, m_hWnd, ShowAxisCheck, nullptr, nullptr);
  // Controls made with CreateWindowEx start with the system font, so the page's font is handed to
  // the check box here and to the Help button below.
  win::SendMessage(check, win::WM_SETFONT, static_cast<win::WPARAM>(font.Id), 0);
  struct Box_s {
    CQZBMButtonBox *Box;
    int Id;
    const int *Ids;
    int32_t Count;
  };
  // Each chooser beside the check box; the ten XY axes' reach the sheet's
  // right edge there, so that chooser ends 4 pixels inside it.
  win::RECT sheet{};
  win::GetClientRect(m_hWnd, &sheet);
  for (const Box_s &b : {Box_s{&m_xyAxes, 948, XYAxisIds, 10}, Box_s{&m_xy, 959, XYIds, 2},
                         Box_s{&m_xyz, 962, XYZIds, 3}}) {
    // 24 pixels for each button and 4 over: 244 for ten, 52 for two, 76 for three. In a client
    // area 360 wide the ten-button chooser starts at 360 - 4 - 244 = 112, while the smaller ones
    // stay at 136.
    const int width = 24 * b.Count + 4;
    // Created without WS_VISIBLE, because the three boxes lie over each other and the frame mode
    // decides which one applies.
    win::CreateWindowEx(0, "ToolbarWindow32", "", win::WS_CHILD,
                        std::min(136, static_cast<int>(sheet.right) - 4 - width), 1, width, 24,
                        m_hWnd, b.Id, nullptr, nullptr);
    b.Box->Setup(b.Id, m_hWnd, b.Ids, b.Count, true);
  }
  const win::HWND help = CreateCloseAndHelp(1151);
  win::SendMessage(help, win::WM_SETFONT, static_cast<win::WPARAM>(font.Id), 0);
  // The keyboard order reads as the sheet does: Show Axis, the axis
  // chooser shown, the tabs, the page's controls, Close, Help.
  win::HWND previous = check;
  for (win::HWND next :
       {win::GetDlgItem(m_hWnd, 948), win::GetDlgItem(m_hWnd, 959), win::GetDlgItem(m_hWnd, 962),
        win::GetDlgItem(m_hWnd, afx::AFX_IDC_TAB_CONTROL), ActivePageWindow(),
        win::GetDlgItem(m_hWnd, win::IDOK), help})
    if (next) {
      // Tab order follows the order of the sibling windows, so placing each one behind the
      // previous changes just that; the flags leave position and size alone. A missing control is
      // skipped and the chain goes on from the last one found.
      win::SetWindowPos(next, previous, 0, 0, 0, 0, win::SWP_NOMOVE | win::SWP_NOSIZE);
      previous = next;
    }
}

// Sent after CreateSheetControls, because code 0 registers the listener and selects the axis and
// page, which needs the choosers to be there.
void CQZAxisEditSheet::InitSheetControls() {
  AxisEditSheetCallback(0);
}

// The check box, Close and Help lie outside the pages, so they are given the font of the page that
// comes up. A control that does not exist yet is passed over.
void CQZAxisEditSheet::OnPageActivate(CQZBasePage *Page) {
  const win::HFONT font = FontOf(Page->GetSafeHwnd());
  for (int id : {ShowAxisCheck, static_cast<int>(win::IDOK), HelpButtonControl})
    if (win::HWND w = win::GetDlgItem(m_hWnd, id))
      win::SendMessage(w, win::WM_SETFONT, static_cast<win::WPARAM>(font.Id), 0);
}

// Code 20 ends in DropAxisEditSheet, and so does the controller's check for a frame that has lost
// its axes, so the listener is removed in both cases.
void CQZAxisEditSheet::OnCloseSheet() {
  AxisEditSheetCallback(20);
}

// Turns the buttons of the chooser row into controller codes by their distance from the first id:
// 954 gives 15005, which ChooseAxis reads as Y3. The remaining ids, Close and Help among them, go
// to the base class.
bool CQZAxisEditSheet::OnCommand(win::WPARAM WParam, win::LPARAM LParam) {
  const int id = win::LOWORD(WParam);
  if (id == ShowAxisCheck) {
    AxisEditSheetCallback(15060);
    return true;
  }
  if (id >= 949 && id <= 958) {
    AxisEditSheetCallback(15000 + (id - 949));
    return true;
  }
  if (id == 960 || id == 961) {
    AxisEditSheetCallback(15020 + (id - 960));
    return true;
  }
  if (id >= 963 && id <= 965) {
    AxisEditSheetCallback(15030 + (id - 963));
    return true;
  }
  return CQZBaseSheet::OnCommand(WParam, LParam);
}

// Null if the registry has no sheet of this class or its window is already gone, so callers have
// to test the result before they use a chooser.
CQZAxisEditSheet *AxisEditSheetWindow() {
  auto *sheet = dynamic_cast<CQZAxisEditSheet *>(DialogRegistry.Window[AxisEditSheetNumber]);
  return sheet && win::IsWindow(sheet->Window()) ? sheet : nullptr;
}

// The remembered axis may not exist in the current frame, for example Z after a change from 3D to
// 2D. The second test on X lets the sheet open all the same, and its first update then moves the
// choice to an axis that does exist. A null Parent gives a sheet without a parent window.
void CQZAxisEditSheet::Launch(RegisteredWindow_c *Parent, DialogMode_e Mode) {
  // A frame without axes (an empty frame) has nothing to edit.
  if (!CurrentAxisRecord() && !GetAxisRecord('X', 0))
    return;
  const win::HWND parent = Parent ? Parent->Window() : win::HWND();
  if (!CreateSelfDeleting(std::make_unique<CQZAxisEditSheet>(parent), parent, Mode))
    ReportError("Unable to open the \"Edit Axis\" dialog.");
}

// The spinner class has to be registered before a page is created, because Windows fails to create
// a dialog whose template names an unknown control class.
void InstallAxisEditWindows() {
  RegisterSpinnerWindowClass();
  AddEngineResourceAdder(AddAxisEditResources);
  RegisterDialogLauncher(AxisEditSheetNumber, CQZAxisEditSheet::Launch);
}

void ResetThreeDAxisDialogs();

void ResetAxisEditSheet() {
  ResetThreeDAxisDialogs();
  // A sheet still up goes with its window.
  if (CQZAxisEditSheet *sheet = AxisEditSheetWindow())
    sheet->DestroyDialog();
  // Comes last, so that events sent while the windows close cannot leave a choice or flag behind.
  ResetAxisEditSheetState();
}
