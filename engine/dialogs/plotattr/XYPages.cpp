// The seven XY pages: their header tables, the cells each draws for a map
// row, and the commands of their menus and push headers, all acting on
// SelectedXYMaps under XYMAP through the selection services.
#include "engine/dialogs/plotattr/PlotAttrInternal.h"

#include "engine/base/ErrorReport.h"
#include "engine/data/DataSet.h"
#include "engine/framecore/FrameCore.h"
#include "engine/gui/DialogRegistry.h"
#include "engine/gui/FileDialogs.h"
#include "engine/gui/ValueEntry.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/style/SetValue.h"
#include "platform/os/NumberText.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

namespace {

// ---- Header tables -----------------------------------------------------------------

constexpr const char *YesNo[] = {"Yes", "No"};
constexpr const char *Colors[] = {
    "Black",    "Red",      "Green",    "Blue",     "Cyan",     "Yellow",   "Purple",   "White",
    "Custom 1", "Custom 2", "Custom 3", "Custom 4", "Custom 5", "Custom 6", "Custom 7", "Custom 8"};
constexpr const char *Patterns[] = {"Solid",  "Dashed",   "DashDot",
                                    "Dotted", "LongDash", "DashDotDot"};
constexpr const char *Sizes[] = {"Tiny", "Small", "Medium", "Large", "Huge"};
constexpr const char *XAxes[] = {"X1", "X2", "X3", "X4", "X5"};
constexpr const char *YAxes[] = {"Y1", "Y2", "Y3", "Y4", "Y5"};
// The order is tied to the Forms table in SetLineType, which turns these positions into forms; a
// new entry needs a place in both.
constexpr const char *LineTypes[] = {"Line Segment",    "Linear Fit", "Polynomial Fit",
                                     "Exponential Fit", "Power Fit",  "Spline",
                                     "ParaSpline"};
// The numbers are only text here. RunXYHeaderCommand holds the matching values in Counts, by the
// same positions, and does the same for the spline slopes below.
constexpr const char *Points[] = {"250", "500", "1000"};
constexpr const char *Orders[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
constexpr const char *WeightItems[] = {"None", "Select Variable..."};
constexpr const char *RangeItems[] = {"No Range Limit", "Enter Range..."};
constexpr const char *Slopes[] = {"0", "0.5", "1"};
constexpr const char *Dependencies[] = {"y=f(x)", "x=f(y)"};
constexpr const char *Shapes[] = {"Square",        "Delta",   "Gradient", "Right Triangle",
                                  "Left Triangle", "Diamond", "Circle"};
// A nullptr is a separator: it takes up an item id but sends no code. These nine entries therefore
// have nine ids and seven codes, and RunSkipping's table must follow the seven texts in order.
constexpr const char *Spacing[] = {"Draw All",    nullptr,       "ISkip=2",
                                   "ISkip=3",     "ISkip=4",     nullptr,
                                   "Distance=1%", "Distance=2%", "Distance=3%"};
constexpr const char *BarDirections[] = {"Vertical (y = f(x))", "Horizontal (x = f(y))"};
constexpr const char *BarTypes[] = {"Top",        "Bottom",   "Left", "Right",
                                    "Horizontal", "Vertical", "Cross"};
// Serves both as the menu and as the cell text, where the stored IJKLines value indexes it, so its
// order must stay that of the values.
constexpr const char *Varying[] = {"I-Varying", "J-Varying", "K-Varying"};

// Takes the count from the array itself, so a menu can gain an entry without a number to keep in
// step. Separators are counted as well, since they occupy ids.
template <size_t N>
constexpr MenuText_s M(const char *const (&Texts)[N]) {
  return {Texts, static_cast<int>(N)};
}
constexpr MenuText_s NoMenu{nullptr, 0};

using H = PageHeader_s;
using C = HeaderCommand_e;
constexpr int32_t O(MacroOption_e Option) {
  return static_cast<int32_t>(Option);
}

constexpr int32_t ASSIGN = O(MacroOption_ASSIGN), LINES = O(MacroOption_LINES),
                  CURVES = O(MacroOption_CURVES), SYMBOLS = O(MacroOption_SYMBOLS),
                  BARCHARTS = O(MacroOption_BARCHARTS), ERRORBARS = O(MacroOption_ERRORBARS),
                  INDICES = O(MacroOption_INDICES), SHOW = O(MacroOption_SHOW),
                  COLOR = O(MacroOption_COLOR);

// A header without a menu: the button itself sends Code when clicked. Which is stored as
// EnumOffset, where ChooseVar reads which variable is meant and XYIndexRange which of I, J and K.
constexpr H Push(int Control, const char *Caption, int Width, int32_t Code, HeaderCommand_e Command,
                 int32_t Sub1, int32_t Sub2, int32_t Which = 0) {
  H h{Control, Caption, Width, NoMenu, 0, 0, Command, Sub1, Sub2, Which};
  h.ClickCode = Code;
  return h;
}
// Lays out ids and codes by fixed offsets from Control and FirstCode. For the line thickness at
// 631 and 11070, the presets are items 632 to 636 with codes 11070 to 11074, id 637 is passed
// over, and "Enter..." is item 638 with code 11075. The dialog template has to use the same ids.
constexpr H Size(int Control, const char *Caption, int Width, int32_t FirstCode,
                 HeaderCommand_e Command, int32_t Sub1, int32_t Kind,
                 const char *Prompt = nullptr) {
  H h{Control, Caption, Width, M(Sizes),      Control + 1,  FirstCode,      Command,
      Sub1,    -1,      0,     {Control + 7}, {"Enter..."}, {FirstCode + 5}};
  // The code just below the presets, 11069 in that case, changes no style. RunPageHeaderCode
  // answers it by setting the preset names on the menu button for this SizeKind, so no
  // neighbouring header may use that code.
  h.SizeCode = FirstCode - 1;
  h.SizeKind = Kind;
  h.Prompt = Prompt;
  return h;
}
// The nine entries take ids Control + 1 to Control + 9 and seven codes; the two extra items sit at
// Control + 11 and Control + 12. For the symbol spacing at 756 and 11300, "Distance=1%" is item
// 763 and sends 11304, while "Enter Distance..." is item 768 and sends 11308.
constexpr H Spacer(int Control, const char *Caption, int Width, int32_t FirstCode, int32_t Sub1,
                   const char *IndexPrompt, const char *DistancePrompt) {
  H h{Control,
      Caption,
      Width,
      M(Spacing),
      Control + 1,
      FirstCode,
      C::HeaderCommand_Skipping,
      Sub1,
      -1,
      0,
      {Control + 11, Control + 12},
      {"Enter Index...", "Enter Distance..."},
      {FirstCode + 7, FirstCode + 8}};
  h.Prompt = IndexPrompt;
  h.Prompt2 = DistancePrompt;
  return h;
}
// Adds a single "Enter..." item to a copy of the header. The zero in the second slot marks it as
// unused, which MenuPosition and HeaderItemCode test before they compare.
constexpr H Enter(H Header, int Item, int32_t Code) {
  Header.ExtraItems = {Item, 0};
  Header.ExtraTexts = {"Enter...", nullptr};
  Header.ExtraCodes = {Code, 0};
  return Header;
}

// The order of the headers is the order in which AddDefinitionCells pushes its cells, and the same
// holds for the tables below and their functions. The axis menus have offset 1 because their texts
// count from 1 while the style holds axes from 0.
constexpr H DefinitionHeaders[] = {
    Push(580, "X-Axis\\Variable", 80, 10940, C::HeaderCommand_ChooseVar, ASSIGN,
         O(MacroOption_XAXISVAR), 0),
    Push(581, "Y-Axis\\Variable", 80, 10950, C::HeaderCommand_ChooseVar, ASSIGN,
         O(MacroOption_YAXISVAR), 1),
    Push(582, "Zone\\", 60, 10990, C::HeaderCommand_LaunchZone, -1, -1),
    {583, "Which\\X-Axis", 40, M(XAxes), 584, 10960, C::HeaderCommand_Enum, ASSIGN,
     O(MacroOption_XAXIS), 1},
    {589, "Which\\Y-Axis", 40, M(YAxes), 590, 10970, C::HeaderCommand_Enum, ASSIGN,
     O(MacroOption_YAXIS), 1},
};

// The line type has a command of its own instead of the plain enum: two of its items share one
// form, and the polynomial order has to be set with it.
constexpr H LineHeaders[] = {
    {596, "Line\\Show", 30, M(YesNo), 597, 11010, C::HeaderCommand_Flag, LINES, SHOW},
    {599, "Line\\Color", 40, M(Colors), 600, 11020, C::HeaderCommand_Color, LINES, COLOR},
    {616, "Line\\Pttrn", 40, M(Patterns), 617, 11050, C::HeaderCommand_Pattern, LINES, -1},
    Size(623, "Pttrn\\Lngth", 40, 11060, C::HeaderCommand_PatternLength, LINES, 2),
    Size(631, "Line\\Thck", 40, 11070, C::HeaderCommand_Thickness, LINES, 0),
    {639, "Line\\Type", 50, M(LineTypes), 640, 11080, C::HeaderCommand_LineType, LINES,
     O(MacroOption_FORM)},
};

// The last header writes into ASSIGN, not CURVES. It is the same setting as the direction on the
// bar chart page, so a change on either page shows on both.
constexpr H CurveHeaders[] = {
    Enter({648, "Curve\\Points", 40, M(Points), 649, 11100, C::HeaderCommand_NumPoints, CURVES,
           O(MacroOption_NUMPTS)},
          653, 11103),
    {654, "Poly\\Order", 30, M(Orders), 655, 11110, C::HeaderCommand_Enum, CURVES,
     O(MacroOption_POLYORDER), 1},
    {665, "Weight\\Var", 50, M(WeightItems), 666, 11130, C::HeaderCommand_WeightVar, CURVES,
     O(MacroOption_WEIGHTVAR), 2},
    {668, "Independent\\Var Range", 70, M(RangeItems), 669, 11140, C::HeaderCommand_IndVarRange,
     CURVES, O(MacroOption_USEINDVARRANGE)},
    {671, "Spline\\Clamp", 40, M(YesNo), 672, 11150, C::HeaderCommand_Flag, CURVES,
     O(MacroOption_CLAMPSPLINE)},
    Enter({674, "Spline\\Slope1", 40, M(Slopes), 675, 11160, C::HeaderCommand_Slope, CURVES,
           O(MacroOption_SPLINESLOPE1)},
          679, 11163),
    Enter({680, "Spline\\Slope2", 40, M(Slopes), 681, 11170, C::HeaderCommand_Slope, CURVES,
           O(MacroOption_SPLINESLOPE2)},
          685, 11173),
    {686, "Depend\\Variable", 50, M(Dependencies), 687, 11180, C::HeaderCommand_Enum, ASSIGN,
     O(MacroOption_FUNCTIONDEPENDENCY)},
};

// The shape menu's seven items take 11210 to 11216, so "Other..." follows directly with 11217. It
// asks for a character, where the seven set a geometric shape by position.
constexpr H SymbolHeaders[] = {
    {690, "Symb\\Show", 30, M(YesNo), 691, 11200, C::HeaderCommand_Flag, SYMBOLS, SHOW},
    {693,
     "Symb\\Shape",
     50,
     M(Shapes),
     694,
     11210,
     C::HeaderCommand_XYSymbolShape,
     SYMBOLS,
     -1,
     0,
     {702},
     {"Other..."},
     {11217}},
    {703, "Outline\\Color", 40, M(Colors), 704, 11240, C::HeaderCommand_Color, SYMBOLS, COLOR},
    {720, "Fill\\", 30, M(YesNo), 721, 11230, C::HeaderCommand_Flag, SYMBOLS,
     O(MacroOption_ISFILLED)},
    {723, "Fill\\Color", 40, M(Colors), 724, 11260, C::HeaderCommand_Color, SYMBOLS,
     O(MacroOption_FILLCOLOR)},
    Size(740, "Symb\\Size", 40, 11280, C::HeaderCommand_XYSize, SYMBOLS, 1,
         "Enter the size of symbols in frame units."),
    Size(748, "Line\\Thck", 40, 11290, C::HeaderCommand_Thickness, SYMBOLS, 0),
    Spacer(756, "Symb\\Spacing", 50, 11300, SYMBOLS,
           "Enter the I-index skipping between XY-plot symbols.",
           "Enter the distance between XY-plot symbols in frame units."),
};

constexpr H BarHeaders[] = {
    {770, "Bars\\Show", 30, M(YesNo), 771, 11450, C::HeaderCommand_Flag, BARCHARTS, SHOW},
    {773, "Bars\\Dir", 30, M(BarDirections), 774, 11460, C::HeaderCommand_Enum, ASSIGN,
     O(MacroOption_FUNCTIONDEPENDENCY)},
    {776, "Outline\\Color", 40, M(Colors), 777, 11470, C::HeaderCommand_Color, BARCHARTS, COLOR},
    {793, "Fill\\", 30, M(YesNo), 794, 11500, C::HeaderCommand_Flag, BARCHARTS,
     O(MacroOption_ISFILLED)},
    {796, "Fill\\Color", 40, M(Colors), 797, 11510, C::HeaderCommand_Color, BARCHARTS,
     O(MacroOption_FILLCOLOR)},
    Size(813, "Bars\\Size", 40, 11540, C::HeaderCommand_XYSize, BARCHARTS, 1,
         "Enter the size of bars in frame units."),
    Size(821, "Line\\Thck", 40, 11550, C::HeaderCommand_Thickness, BARCHARTS, 0),
};

// Show goes through ErrorBarShow and not the plain flag command, because bars may be turned on
// only where the variable chosen by the next header exists.
constexpr H ErrorBarHeaders[] = {
    {830, "EBar\\Show", 30, M(YesNo), 831, 11350, C::HeaderCommand_ErrorBarShow, ERRORBARS, SHOW},
    Push(833, "EBar\\Var", 50, 11360, C::HeaderCommand_ChooseVar, ERRORBARS, O(MacroOption_VAR), 3),
    {834, "EBar\\Type", 50, M(BarTypes), 835, 11370, C::HeaderCommand_Enum, ERRORBARS,
     O(MacroOption_BARTYPE)},
    {842, "EBar\\Color", 40, M(Colors), 843, 11390, C::HeaderCommand_Color, ERRORBARS, COLOR},
    Size(859, "EBar\\Size", 40, 11410, C::HeaderCommand_XYSize, ERRORBARS, 1,
         "Enter the size of error bars in frame units."),
    Size(867, "Line\\Thck", 40, 11420, C::HeaderCommand_Thickness, ERRORBARS, 0),
    Spacer(875, "EBar\\Spacing", 50, 11430, ERRORBARS,
           "Enter the I-index skipping between error bars.",
           "Enter the distance between error bars in frame units."),
};

// The last argument of the three range headers, 0 to 2, picks the range in MapRange and also the
// direction that the warning about a maximum of 1 looks at.
constexpr H IndexHeaders[] = {
    {889, "Varying\\Index", 60, M(Varying), 890, 11600, C::HeaderCommand_Varying, INDICES,
     O(MacroOption_IJKLINES)},
    Push(893, "I-Index\\Range", 80, 11620, C::HeaderCommand_XYIndexRange, INDICES,
         O(MacroOption_IRANGE), 0),
    Push(894, "J-Index\\Range", 80, 11630, C::HeaderCommand_XYIndexRange, INDICES,
         O(MacroOption_JRANGE), 1),
    Push(895, "K-Index\\Range", 80, 11640, C::HeaderCommand_XYIndexRange, INDICES,
         O(MacroOption_KRANGE), 2),
};

// Evaluated at compile time, so a column that makes a page too wide stops the build instead of
// running past the sheet.
constexpr int TotalWidth(const H *Headers, int Count) {
  int total = 0;
  for (int i = 0; i < Count; i++)
    total += Headers[i].Width;
  return total;
}
// The curve page is the widest XY page: 40 + 30 + 50 + 70 + 40 + 40 + 40 + 50 = 360. The count of
// 8 is written by hand and has to grow with the table, or a new column would go unmeasured.
static_assert(TotalWidth(CurveHeaders, 8) <= LargestPageWidth);

} // namespace

// std::size works on the array itself, so Headers has to be the table's name and not a pointer to
// it.
#define PAGE(Number, Template, Tab, Title, Headers)                                                \
  { Number, Template, Tab, Title, Headers, static_cast<int>(std::size(Headers)) }
// The place in this array is the page number: the callback subtracts 10900 from the event to get
// it, and AddMapPageCells switches on it. The lookups walk exactly seven entries, so both callers
// and loops depend on this length and order.
const PageTable_s XYPages[7] = {
    PAGE(18, 579, "Definitions", "Define XY-Mappings", DefinitionHeaders),
    PAGE(19, 595, "Lines", "Line Attributes", LineHeaders),
    PAGE(20, 647, "Curves", "Curve-Fit Attributes", CurveHeaders),
    PAGE(21, 689, "Symbols", "Symbol Attributes", SymbolHeaders),
    PAGE(22, 769, "Bar Charts", "Bar Chart Attributes", BarHeaders),
    PAGE(23, 829, "Error Bar", "Error Bar Attributes", ErrorBarHeaders),
    PAGE(24, 888, "Indices", "Index Attributes", IndexHeaders),
};
#undef PAGE

// ---- Cells -------------------------------------------------------------------------

namespace {

// What MapStyle hands out when there is no such mapping. It lives as long as the program, so a
// reference to it stays good.
const XYMapAttributes_s DefaultMapStyle{};

std::string YesNoText(Boolean_t Value) {
  return Value ? "Yes" : "No";
}

// A cell's number: "%g" where that reads back as the stored value, else
// the fewest digits that do (a range far from 0 keeps the digits that tell
// its ends from the next values).
std::string Number(double Value, double Scale = 1.0) {
  return os::FormatOrRoundTripText("%g", Value, Scale);
}

std::string SpacingText(int32_t Mode, double Skipping) {
  // A skip of 1 is tested before the mode, so it reads "Draw All" in both. Otherwise the mode
  // picks the unit: a distance held as 0.02 gives "D=2%", an index skip of 3 gives "I=3".
  if (Skipping == 1)
    return "Draw All";
  return Mode == 1 ? "D=" + Number(Skipping, 100) + "%" : "I=" + Number(Skipping);
}

// LINESEG 0, CURVFIT 1, ETORFIT 2, POWERFIT 3, SPLINE 4, PARASPLINE 5.
std::string LineTypeText(const XYMapAttributes_s &S) {
  // The empty second name is never shown, since form 1 returns earlier with a text chosen by the
  // polynomial order. A form outside 0 to 5 gives an empty cell.
  static constexpr const char *Names[] = {"LineSeg",  "",       "ExpFit",
                                          "PowerFit", "Spline", "ParaSpline"};
  const int32_t form = S.Lines.Form;
  if (form == 1)
    return S.Curves.PolyOrder == 1 ? "LinearFit" : "PolyFit";
  return form >= 0 && form < 6 ? Names[form] : "";
}

void AddDefinitionCells(const XYMapAttributes_s &S, Boolean_t Active,
                        std::vector<PlotAttrCell_s> *C) {
  C->push_back({VariableCellText(S.Assign.XAxisVar), Active});
  C->push_back({VariableCellText(S.Assign.YAxisVar), Active});
  const DataSet_s *data = CurFrame->DataSet;
  std::string zone = " ";
  // The cell stays blank without a data set or when the mapping's zone is not enabled. Otherwise
  // the zone is counted from 1: zone 2 named Inlet reads "3:Inlet".
  if (data && IsZoneEnabled(data, S.Assign.Zone)) {
    const char *name = GetZoneName(data, S.Assign.Zone);
    zone = std::to_string(S.Assign.Zone + 1) + ":" + (name ? name : "");
  }
  C->push_back({zone, Active});
  // The axes are held from 0 and named from 1, as the Which menus name them.
  C->push_back({"X" + std::to_string(S.Assign.XAxis + 1), Active});
  C->push_back({"Y" + std::to_string(S.Assign.YAxis + 1), Active});
}

void AddLineCells(const XYMapAttributes_s &S, Boolean_t Active, std::vector<PlotAttrCell_s> *C) {
  // The Show cell depends only on the mapping being active, since it is how hidden lines are
  // turned on again. The other cells also need the lines to be shown. The symbol, bar and
  // error-bar cells follow the same rule.
  const Boolean_t on = Active && S.Lines.Show;
  C->push_back({YesNoText(S.Lines.Show), Active});
  C->push_back({ColorCellText(S.Lines.Color), on});
  C->push_back({PatternCellText(S.Lines.LinePattern), on});
  C->push_back({SizeCellText(S.Lines.PatternLength), on});
  C->push_back({ThicknessCellText(S.Lines.LineThickness), on});
  C->push_back({LineTypeText(S), on});
}

void AddCurveCells(const XYMapAttributes_s &S, Boolean_t Active, std::vector<PlotAttrCell_s> *C) {
  const int32_t form = S.Lines.Form;
  // The form decides which settings have a use: 1 to 3 are fits, 4 and 5 splines, and 0, plain
  // segments, is neither. The number of points serves both groups, the order only form 1, and the
  // weight and range only fits.
  const Boolean_t fit = form >= 1 && form <= 3, spline = form == 4 || form == 5;
  const auto &c = S.Curves;
  C->push_back({std::to_string(c.NumPts), fit || spline});
  C->push_back({std::to_string(c.PolyOrder), form == 1});
  C->push_back({VariableCellText(c.WeightVar), fit});
  // The two limits are shown only while the range is in use; stored limits that are switched off
  // read "No Limit".
  C->push_back(
      {c.UseIndVarRange ? Number(c.IndVarMin) + "," + Number(c.IndVarMax) : "No Limit", fit});
  C->push_back({YesNoText(c.ClampSpline), spline});
  // End slopes apply only to a clamped spline, so both cells go off when the clamp is off.
  C->push_back({Number(c.SplineSlope1), spline && c.ClampSpline});
  C->push_back({Number(c.SplineSlope2), spline && c.ClampSpline});
  // A ParaSpline, form 5, leaves the dependency cell off; the other forms show it as on for an
  // active mapping.
  C->push_back({S.Assign.FunctionDependency == 0 ? "y=f(x)" : "x=f(y)", Active && form != 5});
}

void AddSymbolCells(const XYMapAttributes_s &S, Boolean_t Active, std::vector<PlotAttrCell_s> *C) {
  const auto &s = S.Symbols;
  const Boolean_t on = Active && s.Show;
  C->push_back({YesNoText(s.Show), Active});
  C->push_back({SymbolCellText(s.SymbolShape), on});
  C->push_back({ColorCellText(s.Color), on});
  C->push_back({YesNoText(s.IsFilled), on});
  // The fill colour needs three things: an active mapping, shown symbols and the fill itself.
  C->push_back({ColorCellText(s.FillColor), on && s.IsFilled});
  C->push_back({SizeCellText(s.Size), on});
  C->push_back({ThicknessCellText(s.LineThickness), on});
  C->push_back({SpacingText(s.SkipMode, s.Skipping), on});
}

void AddBarCells(const XYMapAttributes_s &S, Boolean_t Active, std::vector<PlotAttrCell_s> *C) {
  const auto &b = S.BarCharts;
  const Boolean_t on = Active && b.Show;
  C->push_back({YesNoText(b.Show), Active});
  // The direction is read from the mapping's assignment and not from its bar chart settings,
  // matching where the header writes it.
  C->push_back({S.Assign.FunctionDependency == 0 ? "Vert" : "Horz", on});
  C->push_back({ColorCellText(b.Color), on});
  C->push_back({YesNoText(b.IsFilled), on});
  C->push_back({ColorCellText(b.FillColor), on && b.IsFilled});
  C->push_back({SizeCellText(b.Size), on});
  C->push_back({ThicknessCellText(b.LineThickness), on});
}

void AddErrorBarCells(const XYMapAttributes_s &S, Boolean_t Active,
                      std::vector<PlotAttrCell_s> *C) {
  static constexpr const char *Types[] = {"Top",  "Bottom", "Left", "Right",
                                          "Horz", "Vert",   "Cross"};
  const auto &e = S.ErrorBars;
  const Boolean_t on = Active && e.Show;
  C->push_back({YesNoText(e.Show), Active});
  C->push_back({VariableCellText(e.Var), on});
  // The names are short forms of the BarTypes menu in the same order. The range check keeps an
  // unexpected stored value from indexing past the seven names.
  C->push_back({e.BarType >= 0 && e.BarType < 7 ? Types[e.BarType] : "", on});
  C->push_back({ColorCellText(e.Color), on});
  C->push_back({SizeCellText(e.Size), on});
  C->push_back({ThicknessCellText(e.LineThickness), on});
  C->push_back({SpacingText(e.SkipMode, e.Skipping), on});
}

void AddIndexCells(const XYMapAttributes_s &S, Boolean_t Active, std::vector<PlotAttrCell_s> *C) {
  int32_t m[3];
  GetZoneIJKMax(S.Assign.Zone, &m[0], &m[1], &m[2]);
  const int above = (m[0] > 1) + (m[1] > 1) + (m[2] > 1);
  const auto &i = S.Indices;
  C->push_back(
      {i.IJKLines >= 0 && i.IJKLines < 3 ? Varying[i.IJKLines] : "", Active && above >= 2});
  C->push_back({IndexRangeCellText(i.IRange), Active && m[0] > 1});
  C->push_back({IndexRangeCellText(i.JRange), Active && m[1] > 1});
  C->push_back({IndexRangeCellText(i.KRange), Active && m[2] > 1});
}

} // namespace

// Gives a usable style for any number: without a frame, out of range or with an empty slot, the
// caller gets the defaults. The test for negative numbers has to come before the casts to size_t,
// where -1 would become a huge index. The reference points into the frame's own attributes, so it
// should not be kept past a change to them.
const XYMapAttributes_s &MapStyle(int32_t Map) {
  if (CurFrame && Map >= 0 && Map < CurFrame->NumXYMaps &&
      Map < static_cast<int32_t>(CurFrame->XYMapAttributes.size()) &&
      CurFrame->XYMapAttributes[static_cast<size_t>(Map)])
    return *CurFrame->XYMapAttributes[static_cast<size_t>(Map)];
  return DefaultMapStyle;
}

// Appends one cell per header of the page, in header order, to what Cells already holds; an
// unknown page adds none. A current frame is required here, although MapStyle can do without one.
void AddMapPageCells(int Page, int32_t Map, std::vector<PlotAttrCell_s> *Cells) {
  const XYMapAttributes_s &style = MapStyle(Map);
  const Boolean_t active =
      CurFrame->ActiveXYMaps && InSet(CurFrame->ActiveXYMaps, Map) ? true : false;
  switch (Page) {
  case 0:
    return AddDefinitionCells(style, active, Cells);
  case 1:
    return AddLineCells(style, active, Cells);
  case 2:
    return AddCurveCells(style, active, Cells);
  case 3:
    return AddSymbolCells(style, active, Cells);
  case 4:
    return AddBarCells(style, active, Cells);
  case 5:
    return AddErrorBarCells(style, active, Cells);
  case 6:
    return AddIndexCells(style, active, Cells);
  default:
    return;
  }
}
