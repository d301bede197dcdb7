// The seven field pages: their header tables (captions, widths, menus and
// the codes they send), the cells each page draws for a zone row, and the
// commands of their menus, all acting on SelectedZones through the
// selection services.
#include "engine/dialogs/plotattr/PlotAttrInternal.h"

#include "engine/base/ErrorReport.h"
#include "engine/data/ColorIndex.h"
#include "engine/data/DataSet.h"
#include "engine/data/NumberFormat.h"
#include "engine/data/VarNameAlt.h"
#include "engine/framecore/FrameCore.h"
#include "engine/gui/FileDialogs.h"
#include "engine/gui/ValueEntry.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/style/SetValue.h"
#include "platform/os/NumberText.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace {

// ---- Menu texts ------------------------------------------------------------------

constexpr const char *YesNoTexts[] = {"Yes", "No"};
// The 17th entry, "MultiColor", is for layers that can be coloured by a variable; Colors16 shares
// this array and stops before it.
constexpr const char *ColorTexts[] = {"Black",    "Red",       "Green",    "Blue",     "Cyan",
                                      "Yellow",   "Purple",    "White",    "Custom 1", "Custom 2",
                                      "Custom 3", "Custom 4",  "Custom 5", "Custom 6", "Custom 7",
                                      "Custom 8", "MultiColor"};
constexpr const char *PatternTexts[] = {"Solid",  "Dashed",   "DashDot",
                                        "Dotted", "LongDash", "DashDotDot"};
constexpr const char *SizeTexts[] = {"Tiny", "Small", "Medium", "Large", "Huge"};
constexpr const char *MeshTypeTexts[] = {"Wire Frame", "Overlay", "Hidden Line"};
// The double ampersand is for the menu, where a single one would mark a shortcut letter. The cell
// texts further down are no menu items and write a single one.
constexpr const char *ContourTypeTexts[] = {"Lines", "Flood", "Both Lines && Flood", "Average Cell",
                                            "Corner"};
constexpr const char *TranslucencyTexts[] = {"Solid", "Low", "Medium", "High"};
constexpr const char *VectorTypeTexts[] = {"Tail at Point", "Head at Point", "Anchor at MidPoint",
                                           "Head Only"};
constexpr const char *HeadStyleTexts[] = {"Plain", "Filled", "Hollow"};
constexpr const char *SkipTexts[] = {"No skip", "Enter Skip..."};
constexpr const char *ShapeTexts[] = {"Square",        "Delta",   "Gradient", "Right Triangle",
                                      "Left Triangle", "Diamond", "Circle"};
constexpr const char *ShadeTypeTexts[] = {"Solid", "Paneled", "Gouraud", "Color Paneled",
                                          "Color Gouraud"};
constexpr const char *BoundaryTexts[] = {"None", "Min Only", "Max Only", "Both"};
constexpr const char *CellTypeTexts[] = {"Planes", "Face", "Volume"};
constexpr const char *PlanesTexts[] = {"I", "J", "K", "I && J", "J && K", "I && K", "I && J && K"};
// The texts of the identity columns' menus. Their headers carry no command, so each position has a
// meaning only to the code that receives the events.
constexpr const char *ZoneNumTexts[] = {"Select One", "Select Range", "Select All"};
constexpr const char *ZoneGroupTexts[] = {"Select One", "Select Range", "Edit Group Number"};
constexpr const char *ShowTexts[] = {"Activate", "Deactivate"};
constexpr const char *MapNumTexts[] = {"Select One...", "Select Range...", "Select All"};
constexpr const char *MapNameTexts[] = {"Select by Name...", "Edit Name..."};

// The array's length becomes the menu's length, so M takes real arrays only. A menu that starts or
// ends partway through an array is built by hand, as Colors16 and the translucency menu are.
template <size_t N>
constexpr MenuText_s M(const char *const (&Texts)[N]) {
  return {Texts, static_cast<int>(N)};
}
constexpr MenuText_s NoMenu{nullptr, 0};
constexpr MenuText_s Colors16{ColorTexts, 16};

using H = PageHeader_s;
using C = HeaderCommand_e;
constexpr int32_t O(MacroOption_e Option) {
  return static_cast<int32_t>(Option);
}

// A size column: five presets, then "Enter..." after a separator.
constexpr H SizeHeader(int Control, const char *Caption, int Width, int32_t FirstCode,
                       HeaderCommand_e Command, int32_t Sub1, int32_t Kind) {
  // The fields are filled by position: after the extra codes come a click code of 0, the code that
  // asks for the preset names, and the kind of size. For the mesh pattern length at 283 and 10120,
  // the presets send 10120 to 10124, item 290 sends 10125, and 10119 asks for the names.
  return {Control,       Caption, Width, M(SizeTexts),  Control + 1,  FirstCode,       Command,
          Sub1,          -1,      0,     {Control + 7}, {"Enter..."}, {FirstCode + 5}, 0,
          FirstCode - 1, Kind};
}
// The width is left at 0 and has to be supplied with WithWidth, as both users do. A header left at
// 0 would also drop out of the sum that is checked against the sheet's width.
constexpr H SkipHeader(int Control, int32_t FirstCode, int32_t Sub1) {
  return {
      Control, "Index\\Skip", 0, M(SkipTexts), Control + 1, FirstCode, C::HeaderCommand_Skip, Sub1,
      -1};
}

constexpr int32_t MESH = O(MacroOption_MESH), CONTOUR = O(MacroOption_CONTOUR),
                  VECTOR = O(MacroOption_VECTOR), SCATTER = O(MacroOption_SCATTER),
                  SHADE = O(MacroOption_SHADE), BOUNDARY = O(MacroOption_BOUNDARY),
                  IJKMODE = O(MacroOption_IJKMODE), SHOW = O(MacroOption_SHOW),
                  COLOR = O(MacroOption_COLOR);

// The headers stand in the order in which AddMeshCells pushes its cells; a column inserted in one
// must be inserted at the same place in the other. This holds for the tables below as well.
constexpr H MeshHeaders[] = {
    {251, "Mesh\\Show", 30, M(YesNoTexts), 252, 10060, C::HeaderCommand_Flag, MESH, SHOW},
    {254, "Mesh\\Plottype", 50, M(MeshTypeTexts), 255, 10070, C::HeaderCommand_Enum, MESH,
     O(MacroOption_MESHTYPE)},
    {258, "Mesh\\Color", 40, M(ColorTexts), 259, 10080, C::HeaderCommand_Color, MESH, COLOR},
    {276, "Line\\Pttrn", 40, M(PatternTexts), 277, 10110, C::HeaderCommand_Pattern, MESH, -1},
    SizeHeader(283, "Pttrn\\Lngth", 40, 10120, C::HeaderCommand_PatternLength, MESH, 2),
    SizeHeader(291, "Line\\Thck", 40, 10130, C::HeaderCommand_Thickness, MESH, 0),
};

// The plot type and translucency menus are plain enums with offset 0, so the position of a text is
// the value assigned. Reordering the texts would change what the menu sets.
constexpr H ContourHeaders[] = {
    {300, "Cont\\Show", 30, M(YesNoTexts), 301, 10160, C::HeaderCommand_Flag, CONTOUR, SHOW},
    {303, "Cont\\Plottype", 50, M(ContourTypeTexts), 304, 10170, C::HeaderCommand_Enum, CONTOUR,
     O(MacroOption_CONTOURTYPE)},
    {309, "Cont\\Color", 40, M(ColorTexts), 310, 10180, C::HeaderCommand_Color, CONTOUR, COLOR},
    {327, "Line\\Pttrn", 40, M(PatternTexts), 328, 10210, C::HeaderCommand_Pattern, CONTOUR, -1},
    SizeHeader(334, "Pttrn\\Lngth", 40, 10230, C::HeaderCommand_PatternLength, CONTOUR, 2),
    SizeHeader(342, "Line\\Thck", 40, 10240, C::HeaderCommand_Thickness, CONTOUR, 0),
    {350, "Flood\\Trans", 40, M(TranslucencyTexts), 351, 10250, C::HeaderCommand_Enum, CONTOUR,
     O(MacroOption_FLOODTRANSLUCENCY)},
};

// Works on a copy, so it can wrap another builder inside a constexpr table.
constexpr H WithWidth(H Header, int Width) {
  Header.Width = Width;
  return Header;
}

// The widest page: 30 + 50 + 40 + 40 + 30 + 40 + 40 + 40 + 60 = 370. A change to any of these
// widths also needs a change to LargestPageWidth, which is checked to be equal.
constexpr H VectorHeaders[] = {
    {356, "Vect\\Show", 30, M(YesNoTexts), 357, 10260, C::HeaderCommand_Flag, VECTOR, SHOW},
    {359, "Vect\\Plottype", 50, M(VectorTypeTexts), 360, 10270, C::HeaderCommand_Enum, VECTOR,
     O(MacroOption_VECTORTYPE)},
    {364, "Head\\Style", 40, M(HeadStyleTexts), 365, 10280, C::HeaderCommand_Enum, VECTOR,
     O(MacroOption_ARROWHEADSTYLE)},
    {368, "Vect\\Color", 40, M(ColorTexts), 369, 10290, C::HeaderCommand_Color, VECTOR, COLOR},
    {386, "Vect\\Tang", 30, M(YesNoTexts), 387, 10320, C::HeaderCommand_Flag, VECTOR,
     O(MacroOption_ISTANGENT)},
    {389, "Line\\Pttrn", 40, M(PatternTexts), 390, 10330, C::HeaderCommand_Pattern, VECTOR, -1},
    SizeHeader(396, "Pttrn\\Lngth", 40, 10340, C::HeaderCommand_PatternLength, VECTOR, 2),
    SizeHeader(404, "Line\\Thck", 40, 10350, C::HeaderCommand_Thickness, VECTOR, 0),
    WithWidth(SkipHeader(412, 10360, VECTOR), 60),
};

// The size column is written out because it has two extra items where SizeHeader gives one. Codes
// 10470 to 10474 are the presets, 10475 and 10476 the extras at positions 5 and 6, and 10469 asks
// for the preset names.
constexpr H ScatterHeaders[] = {
    {416, "Scat\\Show", 30, M(YesNoTexts), 417, 10380, C::HeaderCommand_Flag, SCATTER, SHOW},
    {419,
     "Symbol\\Shape",
     50,
     M(ShapeTexts),
     420,
     10385,
     C::HeaderCommand_SymbolShape,
     SCATTER,
     -1,
     0,
     {428},
     {"Other..."},
     {10392}},
    {429, "Outline\\Color", 40, M(ColorTexts), 430, 10400, C::HeaderCommand_Color, SCATTER, COLOR},
    {447, "Fill\\", 30, M(YesNoTexts), 448, 10430, C::HeaderCommand_Flag, SCATTER,
     O(MacroOption_ISFILLED)},
    {450, "Fill\\Color", 40, M(ColorTexts), 451, 10440, C::HeaderCommand_Color, SCATTER,
     O(MacroOption_FILLCOLOR)},
    {468,
     "Scat\\Size",
     40,
     M(SizeTexts),
     469,
     10470,
     C::HeaderCommand_SymbolSize,
     SCATTER,
     -1,
     0,
     {475, 476},
     {"Enter...", "Size by Variable"},
     {10475, 10476},
     0,
     10469,
     1},
    SizeHeader(477, "Line\\Thck", 40, 10480, C::HeaderCommand_Thickness, SCATTER, 0),
    WithWidth(SkipHeader(485, 10490, SCATTER), 60),
};

// Shading and boundaries use the 16 plain colours, so their menus do not offer "MultiColor".
constexpr H ShadeHeaders[] = {
    {489, "Shade\\Show", 40, M(YesNoTexts), 490, 10530, C::HeaderCommand_Flag, SHADE, SHOW},
    {492, "Shade\\Plottype", 50, M(ShadeTypeTexts), 493, 10540, C::HeaderCommand_Enum, SHADE,
     O(MacroOption_SHADETYPE)},
    {498, "Shade\\Color", 40, Colors16, 499, 10550, C::HeaderCommand_Color, SHADE, COLOR},
    // The menu starts at Low: its first item sends 10580, value 1.
    {515,
     "Color\\Trans",
     40,
     {TranslucencyTexts + 1, 3},
     516,
     10580,
     C::HeaderCommand_Enum,
     SHADE,
     O(MacroOption_TRANSLUCENCY),
     1},
};

// The three boundary menus start five codes apart and send four each, 10610 to 10613 for I. One
// more item would still fit; a second would run into the next menu's codes.
constexpr H BoundaryHeaders[] = {
    {520, "Bndy\\Show", 30, M(YesNoTexts), 521, 10600, C::HeaderCommand_Flag, BOUNDARY, SHOW},
    {523, "I-Indx\\Bndy", 40, M(BoundaryTexts), 524, 10610, C::HeaderCommand_Enum, BOUNDARY,
     O(MacroOption_IBOUNDARY)},
    {528, "J-Indx\\Bndy", 40, M(BoundaryTexts), 529, 10615, C::HeaderCommand_Enum, BOUNDARY,
     O(MacroOption_JBOUNDARY)},
    {533, "K-Indx\\Bndy", 40, M(BoundaryTexts), 534, 10620, C::HeaderCommand_Enum, BOUNDARY,
     O(MacroOption_KBOUNDARY)},
    {538, "Bndy\\Color", 40, Colors16, 539, 10630, C::HeaderCommand_Color, BOUNDARY, COLOR},
    SizeHeader(555, "Line\\Thck", 40, 10680, C::HeaderCommand_Thickness, BOUNDARY, 0),
};

// With no menu there are no run items, so the header answers only to its click code. The range
// keyword in Sub2 tells the three columns apart, since they share one command.
constexpr H RangeHeader(int Control, const char *Caption, int32_t Code, MacroOption_e Range) {
  H h{Control, Caption, 80, NoMenu, 0, 0, C::HeaderCommand_IJKRange, IJKMODE, O(Range)};
  h.ClickCode = Code;
  return h;
}

// The two menus use IJKEnum and not the plain enum command of the other pages. The planes menu's
// order is the one that AddIJKCells takes apart into I, J and K.
constexpr H IJKHeaders[] = {
    {564, "IJK\\Mode", 40, M(CellTypeTexts), 565, 10700, C::HeaderCommand_IJKEnum, IJKMODE,
     O(MacroOption_CELLTYPE)},
    {568, "Active\\Planes", 40, M(PlanesTexts), 569, 10710, C::HeaderCommand_IJKEnum, IJKMODE,
     O(MacroOption_PLANES)},
    RangeHeader(576, "Range For\\I-Planes", 10720, MacroOption_IRANGE),
    RangeHeader(577, "Range For\\J-Planes", 10725, MacroOption_JRANGE),
    RangeHeader(578, "Range For\\K-Planes", 10730, MacroOption_KRANGE),
};

// Unlike its three neighbours this column has no menu, so a click on the header itself sends
// 10035.
constexpr H NameHeader() {
  H h{232, "Zone\\Name", 60, NoMenu, 0, 0, C::HeaderCommand_None, -1, -1};
  h.ClickCode = 10035;
  return h;
}

constexpr int TotalWidth(const H *Headers, int Count) {
  int total = 0;
  for (int i = 0; i < Count; i++)
    total += Headers[i].Width;
  return total;
}

} // namespace

// These columns stand beside every field page and belong to none. Their command is None and they
// are not in FieldPages, so FindPageHeader does not find their codes there and they have to be
// handled before or after that lookup.
constexpr PageHeader_s ZoneIdentityHeaders[4] = {
    {228, "Zone\\Num", 30, M(ZoneNumTexts), 229, 10030, C::HeaderCommand_None, -1, -1},
    NameHeader(),
    {233, "Zone\\Grp", 30, M(ZoneGroupTexts), 234, 10045, C::HeaderCommand_None, -1, -1},
    {237, "Zone\\Show", 30, M(ShowTexts), 238, 10055, C::HeaderCommand_None, -1, -1},
};

// The same for the XY pages, with a menu on the name column as well. These codes lie above the
// page codes 10900 to 10906 and below the first XY header code, 10940.
constexpr PageHeader_s MapIdentityHeaders[3] = {
    {240, "Map\\Num", 30, M(MapNumTexts), 241, 10910, C::HeaderCommand_None, -1, -1},
    {244, "Map\\Name", 80, M(MapNameTexts), 245, 10920, C::HeaderCommand_None, -1, -1},
    {247, "Map\\Show", 30, M(ShowTexts), 248, 10930, C::HeaderCommand_None, -1, -1},
};

#define PAGE(Number, Template, Tab, Title, Headers)                                                \
  { Number, Template, Tab, Title, Headers, static_cast<int>(std::size(Headers)) }
// The index in this array is the page number that AddZonePageCells switches on, while the first
// number in each entry is the page's dialog number, used to form control ids. FindPageHeader and
// FindSizeHeader walk seven entries.
const PageTable_s FieldPages[7] = {
    PAGE(11, 250, "Mesh", "Mesh Attributes", MeshHeaders),
    PAGE(12, 299, "Contour", "Contour Attributes", ContourHeaders),
    PAGE(13, 355, "Vector", "Vector Attributes", VectorHeaders),
    PAGE(14, 415, "Scatter", "Scatter Attributes", ScatterHeaders),
    PAGE(15, 488, "Shade", "Shade Attributes", ShadeHeaders),
    PAGE(16, 519, "Boundary", "Boundary Attributes", BoundaryHeaders),
    PAGE(17, 563, "IJK", "IJK Attributes", IJKHeaders),
};
#undef PAGE

// Counts the items that send a code, leaving out separators: the nine entries of the XY spacing
// menu give 7. It is also the position of the first extra item.
int32_t RunItemCount(const PageHeader_s &H) {
  int32_t n = 0;
  for (int i = 0; i < H.Run.Count; i++)
    n += H.Run.Texts[i] ? 1 : 0;
  return n;
}

namespace {

// The code of a run item by its id; 0 for a separator or another id.
int32_t RunItemCode(const PageHeader_s &H, int Item) {
  // A push header has no run and must be turned away first. The range check then keeps the index
  // into Texts within the menu.
  if (H.Run.Count == 0 || Item < H.FirstItem || Item >= H.FirstItem + H.Run.Count)
    return 0;
  int32_t position = 0;
  // Codes run on without gaps while ids include the separators, so the texts before the item are
  // counted. In the spacing menu that starts at 757 and 11300, item 760 has three entries before
  // it, one of them a separator, and sends 11302.
  for (int i = 0; i < Item - H.FirstItem; i++)
    position += H.Run.Texts[i] ? 1 : 0;
  return H.Run.Texts[Item - H.FirstItem] ? H.FirstCode + position : 0;
}

// A click code of 0 means the header has none; without that test, code 0 would match every header
// that has a menu.
Boolean_t SendsCode(const PageHeader_s &H, int32_t Code) {
  return MenuPosition(H, Code) >= 0 || (H.ClickCode && Code == H.ClickCode);
}

} // namespace

// The way back from a code to a position: run items come first, then the extras, numbered on from
// the run's count. For the scatter size, 10472 gives 2 and 10476 gives 5 + 1 = 6. A click code
// gives -1 like a foreign code, so SendsCode tests it separately.
int32_t MenuPosition(const PageHeader_s &H, int32_t Code) {
  const int32_t count = RunItemCount(H);
  if (count > 0 && Code >= H.FirstCode && Code < H.FirstCode + count)
    return Code - H.FirstCode;
  // An item id of 0 marks an unused slot, whose code is 0 too and must not match.
  for (size_t e = 0; e < H.ExtraCodes.size(); e++)
    if (H.ExtraItems[e] && H.ExtraCodes[e] == Code)
      return count + static_cast<int32_t>(e);
  return -1;
}

// Translates the id of a pressed item or button into the event code to send. Each header is asked
// for its run items, then its extras, then its own button. The result is 0 when nothing matches,
// and also for the button of a header that opens a menu and has no click code.
int32_t HeaderItemCode(const PageTable_s *Page, int Item) {
  for (int i = 0; i < Page->Count; i++) {
    const PageHeader_s &h = Page->Headers[i];
    if (const int32_t code = RunItemCode(h, Item))
      return code;
    for (size_t e = 0; e < h.ExtraItems.size(); e++)
      if (h.ExtraItems[e] && h.ExtraItems[e] == Item)
        return h.ExtraCodes[e];
    if (h.ClickCode && Item == h.Control)
      return h.ClickCode;
  }
  return 0;
}

// Pages must point to seven tables. The first match wins, so a code may be used once only within a
// set of pages. The result points into the static tables, and *Page is written only when a header
// is found.
const PageHeader_s *FindPageHeader(const PageTable_s *Pages, int32_t Code, int *Page) {
  for (int p = 0; p < 7; p++)
    for (int i = 0; i < Pages[p].Count; i++)
      if (SendsCode(Pages[p].Headers[i], Code)) {
        *Page = p;
        return &Pages[p].Headers[i];
      }
  return nullptr;
}

// Looks at the size codes alone, which SendsCode does not know. The test for a nonzero code is
// needed because headers without sizes hold 0.
const PageHeader_s *FindSizeHeader(const PageTable_s *Pages, int32_t Code, int *Page) {
  for (int p = 0; p < 7; p++)
    for (int i = 0; i < Pages[p].Count; i++)
      if (Pages[p].Headers[i].SizeCode == Code && Code) {
        *Page = p;
        return &Pages[p].Headers[i];
      }
  return nullptr;
}

// Shared by both sets of pages; Run carries out the command for the set in question. True means
// the code belongs to one of the pages, not that a value was assigned: the command may still have
// been cancelled.
Boolean_t RunPageHeaderCode(const PageTable_s *Pages, int32_t Code,
                            void (*Run)(const PageHeader_s &Header, int32_t Code)) {
  int page = 0;
  if (const PageHeader_s *h = FindSizeHeader(Pages, Code, &page)) {
    // The control id is put together from the page's dialog number and the header's control, so
    // the names reach the button on the right page. No style is touched, and Run is not called.
    DlgMenuButtonSetSizeNames(MakeControlId(static_cast<uint32_t>(Pages[page].Number), 0,
                                            static_cast<uint32_t>(h->Control)),
                              h->SizeKind);
    return true;
  }
  const PageHeader_s *h = FindPageHeader(Pages, Code, &page);
  if (!h)
    return false;
  Run(*h, Code);
  return true;
}

// The widest field page sets the sheet's width.
static_assert(TotalWidth(VectorHeaders, 9) == LargestPageWidth);
// 30 + 60 + 30 + 30 = 150 for a zone row.
static_assert(TotalWidth(ZoneIdentityHeaders, 4) == ZoneIdentityWidth);
// 30 + 80 + 30 = 140 for a map row.
static_assert(TotalWidth(MapIdentityHeaders, 3) == MapIdentityWidth);

// ---- Cells -----------------------------------------------------------------------

namespace {

std::string YesNo(Boolean_t Value) {
  return Value ? "Yes" : "No";
}

// A value outside the texts gives an empty cell rather than a read past the array. Count is passed
// by hand and must not exceed the number of texts.
std::string Pick(const char *const *Texts, int Count, int32_t Value) {
  return Value >= 0 && Value < Count ? Texts[Value] : "";
}

// A fraction in percent: Format where it reads back as the fraction, else
// the fewest digits that do.
std::string Percent(double Fraction, const char *Format) {
  return os::FormatOrRoundTripText(Format, Fraction, 100.0) + "%";
}

// The buffer is ample: three 32-bit values take at most 11 characters each, and with two commas
// and the end mark that makes 36.
std::string SkipText(const int32_t Skip[3]) {
  char text[64];
  std::snprintf(text, sizeof text, "%ld,%ld,%ld", static_cast<long>(Skip[0]),
                static_cast<long>(Skip[1]), static_cast<long>(Skip[2]));
  return text;
}

} // namespace

std::string ColorCellText(int32_t Color) {
  return GetColorName(static_cast<ColorIndex_t>(Color));
}

std::string PatternCellText(int32_t Pattern) {
  // Shortened forms of the pattern menu's texts in the same order, since the stored pattern value
  // indexes them.
  static constexpr const char *Names[] = {"Solid",  "Dashed",  "DashDot",
                                          "Dotted", "LongDsh", "DashDD"};
  return Pick(Names, 6, Pattern);
}

// One decimal is enough for usual sizes: 0.015 reads "1.5%". A fraction such as 0.00125 does not
// survive one decimal and gets the digits it needs, "0.125%".
std::string SizeCellText(double Fraction) {
  return Percent(Fraction, "%.1f");
}

std::string ThicknessCellText(double Fraction) {
  return Percent(Fraction, "%.2f");
}

// A negative number means that no variable is assigned. Without a frame or data set the cell still
// shows the number, only without a name.
std::string VariableCellText(int32_t Var) {
  if (Var < 0)
    return "<Undef>";
  char *name = CurFrame && CurFrame->DataSet ? GetNameAliasesText(CurFrame->DataSet->VarNames, Var)
                                             : nullptr;
  char text[32];
  // The number counts from 1 and is padded to four places, so the names line up: variable 2 gives
  // "V3   :" and then its name.
  std::snprintf(text, sizeof text, "V%-4d:", static_cast<int>(Var + 1));
  std::string cell = text;
  if (name)
    cell += name;
  // The text from GetNameAliasesText is released here, after it has been copied into the cell.
  // free accepts the nullptr left when there was no data set.
  std::free(name);
  return cell;
}

std::string SymbolCellText(const SymbolShape_s &Shape) {
  if (!Shape.IsASCII) {
    static constexpr const char *Names[] = {"Square",  "Delta",   "Gradnt", "RTriang",
                                            "LTriang", "Diamond", "Circle"};
    return Pick(Names, 7, Shape.GeomShape);
  }
  const char *c = Shape.AsciiChar;
  // The first character may be a font mark; then the symbol is the second one. A stored `a gives
  // "a" (Grek) with the quotes, while a plain A gives "A" and no font name.
  const char *font = c[0] == '`' ? "(Grek)" : c[0] == '~' ? "(Math)" : c[0] == '@' ? "(User)" : "";
  std::string text = "\"";
  text += *font ? c[1] : c[0];
  return text + "\" " + font;
}

// All three fields are shown one higher than they are held: a start of 0, an end of 9 and a skip
// of 0 are formatted as 1, 10 and 1.
std::string IndexRangeCellText(const IndexRange_t &Range) {
  return FormatIndexValue(Range.Start + 1) + "," + FormatIndexValue(Range.End + 1) + "," +
         FormatIndexValue(Range.Skip + 1);
}

namespace {

// A line layer's cells after Show and the type: colour, pattern, pattern
// length, thickness.
template <class L>
void AddLineCells(const L &Layer, Boolean_t On, std::vector<PlotAttrCell_s> *Cells) {
  // Works for any layer that has these four fields, and the order matches the four columns as they
  // stand on the mesh and contour pages.
  Cells->push_back({GetColorName(Layer.Color), On});
  Cells->push_back({PatternCellText(Layer.LinePattern), On});
  Cells->push_back({SizeCellText(Layer.PatternLength), On});
  Cells->push_back({ThicknessCellText(Layer.LineThickness), On});
}

void AddMeshCells(const FieldAttributes_s &S, Boolean_t Active, std::vector<PlotAttrCell_s> *C) {
  const Boolean_t on = Active && S.Mesh.Show;
  static constexpr const char *Types[] = {"WireFrame", "Overlay", "HidLine"};
  C->push_back({YesNo(S.Mesh.Show), Active});
  C->push_back({Pick(Types, 3, S.Mesh.MeshType), on});
  AddLineCells(S.Mesh, on, C);
}

// The translucency cell comes after the shared line cells because its column is the last one. It
// reuses the menu's texts, so the menu's order must stay that of the stored values.
void AddContourCells(const FieldAttributes_s &S, Boolean_t Active, std::vector<PlotAttrCell_s> *C) {
  const Boolean_t on = Active && S.Contour.Show;
  static constexpr const char *Types[] = {"Lines", "Flood", "Fld&Line", "AveCell", "CrnrCell"};
  C->push_back({YesNo(S.Contour.Show), Active});
  C->push_back({Pick(Types, 5, S.Contour.ContourType), on});
  AddLineCells(S.Contour, on, C);
  C->push_back({Pick(TranslucencyTexts, 4, S.Contour.FloodTranslucency), on});
}

// Pushes its line cells one by one: the tangent column stands between colour and pattern, so
// AddLineCells would put them under the wrong headers.
void AddVectorCells(const FieldAttributes_s &S, Boolean_t Active, std::vector<PlotAttrCell_s> *C) {
  const auto &v = S.Vector;
  const Boolean_t on = Active && v.Show;
  static constexpr const char *Types[] = {"TailAtPt", "HeadAtPt", "MidAtPt", "HeadOnly"};
  C->push_back({YesNo(v.Show), Active});
  C->push_back({Pick(Types, 4, v.VectorType), on});
  C->push_back({Pick(HeadStyleTexts, 3, v.ArrowheadStyle), on});
  C->push_back({GetColorName(v.Color), on});
  C->push_back({YesNo(v.IsTangent), on});
  C->push_back({PatternCellText(v.LinePattern), on});
  C->push_back({SizeCellText(v.PatternLength), on});
  C->push_back({ThicknessCellText(v.LineThickness), on});
  C->push_back({SkipText(v.IJKSkip), on});
}

void AddScatterCells(const FieldAttributes_s &S, Boolean_t Active, std::vector<PlotAttrCell_s> *C) {
  const auto &s = S.Scatter;
  const Boolean_t on = Active && s.Show;
  C->push_back({YesNo(s.Show), Active});
  C->push_back({SymbolCellText(s.SymbolShape), on});
  C->push_back({GetColorName(s.Color), on});
  C->push_back({YesNo(s.IsFilled), on});
  C->push_back({GetColorName(s.FillColor), on && s.IsFilled});
  // When a variable sets the size, the stored frame size has no bearing on the plot and the cell
  // says "By Var" instead.
  C->push_back({s.SizeByVariable ? "By Var" : SizeCellText(s.FrameSize), on});
  C->push_back({ThicknessCellText(s.LineThickness), on});
  C->push_back({SkipText(s.IJKSkip), on});
}

void AddShadeCells(const FieldAttributes_s &S, Boolean_t Active, std::vector<PlotAttrCell_s> *C) {
  const auto &s = S.Shade;
  const Boolean_t on = Active && s.Show;
  // Reads the frame's mode, so a current frame is required. The shade type matters only in 3D.
  const Boolean_t threeD = CurFrame->FrameMode == Frame_ThreeD;
  static constexpr const char *Types[] = {"Solid", "Paneled", "Gouraud", "ClrPanld", "ClrGrd"};
  const Boolean_t plainShading = s.ShadeType == 1 || s.ShadeType == 2; // PANELED, GOURAUD
  const Boolean_t colored = s.ShadeType == 3 || s.ShadeType == 4;
  C->push_back({YesNo(s.Show), Active});
  C->push_back({Pick(Types, 5, s.ShadeType), on && threeD});
  // In 3D the paneled and Gouraud types leave the colour cell off, and types 3 and 4 turn the
  // translucency on. A shown 3D Gouraud zone therefore has both cells off, while in 2D the colour
  // is on whatever the type.
  C->push_back({GetColorName(s.Color), on && (!threeD || !plainShading)});
  C->push_back({Pick(TranslucencyTexts, 4, s.Translucency), on && threeD && colored});
}

void AddBoundaryCells(const FieldAttributes_s &S, Boolean_t Active, Boolean_t Ordered,
                      std::vector<PlotAttrCell_s> *C) {
  const auto &b = S.Boundary;
  // The three index boundaries are on only for an ordered zone. Colour and thickness share this
  // flag, while the Show cell needs just an active zone.
  const Boolean_t on = Active && b.Show && Ordered;
  static constexpr const char *Names[] = {"None", "Min", "Max", "Both"};
  C->push_back({YesNo(b.Show), Active});
  C->push_back({Pick(Names, 4, b.IBoundary), on});
  C->push_back({Pick(Names, 4, b.JBoundary), on});
  C->push_back({Pick(Names, 4, b.KBoundary), on});
  C->push_back({GetColorName(b.Color), on});
  C->push_back({ThicknessCellText(b.LineThickness), on});
}

void AddIJKCells(const FieldAttributes_s &S, Boolean_t Active, int32_t Zone,
                 std::vector<PlotAttrCell_s> *C) {
  const IJKMode_s &m = S.IJKMode;
  static constexpr const char *Planes[] = {"I", "J", "K", "I & J", "J & K", "I & K", "I & J & K"};
  // The whole page applies only to ordered volume zones, and everything after the mode cell only
  // while the cell type is planes. Each flag builds on the one before it.
  const Boolean_t mode = Active && ZoneIsOrderedVolume(CurFrame->DataSet, Zone);
  const Boolean_t planes = mode && m.CellType == IJKCellType_Planes;
  // Planes I 0, J 1, K 2, IJ 3, JK 4, IK 5, IJK 6.
  const int32_t p = m.Planes;
  const Boolean_t i = planes && (p == 0 || p == 3 || p == 5 || p == 6);
  const Boolean_t j = planes && (p == 1 || p == 3 || p == 4 || p == 6);
  const Boolean_t k = planes && (p == 2 || p == 4 || p == 5 || p == 6);
  C->push_back({Pick(CellTypeTexts, 3, m.CellType), mode});
  C->push_back({Pick(Planes, 7, p), planes});
  C->push_back({IndexRangeCellText(m.IRange), i});
  C->push_back({IndexRangeCellText(m.JRange), j});
  C->push_back({IndexRangeCellText(m.KRange), k});
}

} // namespace

// Appends the page's cells to the row in header order; a page number outside 0 to 6 adds none. The
// zone type and volume tests read the current frame's data set, so a frame is needed. Boundary
// cells get the ordered test as an argument, while the IJK cells take the zone and test it
// themselves.
void AddZonePageCells(int Page, int32_t Zone, std::vector<PlotAttrCell_s> *Cells) {
  const FieldAttributes_s &style = ZoneStyle(Zone);
  const Boolean_t active = ZoneIsActive(Zone);
  switch (Page) {
  case 0:
    return AddMeshCells(style, active, Cells);
  case 1:
    return AddContourCells(style, active, Cells);
  case 2:
    return AddVectorCells(style, active, Cells);
  case 3:
    return AddScatterCells(style, active, Cells);
  case 4:
    return AddShadeCells(style, active, Cells);
  case 5:
    return AddBoundaryCells(style, active, GetZoneType(CurFrame->DataSet, Zone) == ZoneType_Ordered,
                            Cells);
  case 6:
    return AddIJKCells(style, active, Zone, Cells);
  default:
    return;
  }
}
