// The Quick Edit palette's resources: its two templates (the second the
// same controls in a smaller layout, for large system fonts), the layout
// strings of its button boxes and the popup menus of its menu buttons.
// The layer rows of field and XY plots share the top of the palette.
#include "engine/dialogs/style/QuickEditDialog.h"

#include "engine/dialogs/style/QuickEditInternal.h"
#include "engine/dialogs/style/StylePanelTemplates.h"
#include "engine/gui/DialogBase.h"

#include <array>
#include <cstdlib>
#include <string>
#include <utility>

namespace {
namespace quickeditlayout {

using namespace quickedit;

// Controls placed in dialog units of the normal template, scaled by
// Num / Den for the small one.
struct Placer {
  int Num = 1, Den = 1;
  stylepanel::Items Items;
  int S(int V) const { return V * Num / Den; }
  void Add(int Id, const char *Class, const char *Text, win::DWORD Style, int X, int Y, int W,
           int H) {
    Items.List.push_back(win::DialogItem(Id, Class, Text, Style, S(X), S(Y), S(W), S(H)));
  }
  void Box(int Id, int X, int Y, int W, int H) { Add(Id, "ToolbarWindow32", "", 0, X, Y, W, H); }
  void Button(int Id, const char *Text, int X, int Y, int W) {
    Add(Id, "Button", Text, win::BS_PUSHBUTTON | win::WS_TABSTOP, X, Y, W, 14);
  }
  // A menu button: owner drawn.
  void Drawn(int Id, const char *Text, int X, int Y, int W, int H) {
    Add(Id, "Button", Text, win::BS_OWNERDRAW | win::WS_TABSTOP, X, Y, W, H);
  }
  // A row picture, named by its caption.
  void Picture(int Id, const char *Name, int X, int Y, int W, int H) {
    Add(Id, "Button", Name, win::BS_OWNERDRAW | win::BS_BITMAP | win::WS_TABSTOP, X, Y, W, H);
  }
};

// Rows 15 units apart, 29 where the type box wraps to a second line of
// buttons (its layout string's count is the buttons per line).
template <size_t N>
void PlaceRows(Placer *P, const std::array<LayerRow_s, N> &Rows) {
  int y = 4;
  for (const LayerRow_s &r : Rows) {
    const int perLine = std::abs(std::atoi(r.TypeLayout));
    const int h = r.TypeCount > perLine ? 28 : 14;
    P->Picture(r.Picture, r.PictureName, 4, y, 28, 14);
    P->Box(r.ShowBox, 34, y, 34, 14);
    P->Box(r.TypeBox, 70, y, 82, h);
    y += h + 1;
  }
}

void PlaceAttributes(Placer *P) {
  P->Add(FillRadio, "Button", "&Fill", win::BS_AUTORADIOBUTTON | win::WS_TABSTOP | win::WS_GROUP, 6,
         98, 34, 10);
  P->Add(LineRadio, "Button", "&Line", win::BS_AUTORADIOBUTTON | win::WS_TABSTOP, 44, 98, 34, 10);
  P->Add(TextRadio, "Button", "&Text", win::BS_AUTORADIOBUTTON | win::WS_TABSTOP, 82, 98, 34, 10);
  P->Box(ColorBox, 4, 110, 148, 28);
  P->Box(ShapeBox, 4, 140, 66, 28);
  P->Drawn(SizeMenus[0].Button, SizeMenus[0].Caption, 76, 147, 50, 14);
  P->Box(PatternBox, 4, 170, 74, 42);
  P->Drawn(SizeMenus[1].Button, SizeMenus[1].Caption, 84, 172, 62, 14);
  P->Drawn(SizeMenus[2].Button, SizeMenus[2].Caption, 84, 192, 62, 14);
  P->Box(AttachBox, 4, 214, 56, 28);
  P->Box(ArrowStyleBox, 62, 214, 50, 14);
  P->Drawn(SizeMenus[3].Button, SizeMenus[3].Caption, 62, 229, 42, 14);
  P->Drawn(AngleMenu, "Angle", 108, 229, 42, 14);
  P->Drawn(FontMenu, "Font", 4, 246, 46, 14);
  P->Drawn(SizeMenus[4].Button, SizeMenus[4].Caption, 54, 246, 46, 14);
  P->Drawn(SizeMenus[5].Button, SizeMenus[5].Caption, 104, 246, 46, 14);
  P->Box(AlignBox, 4, 262, 82, 14);
  const std::pair<int, const char *> edits[5] = {{PushButton, "Push"},
                                                 {PopButton, "Pop"},
                                                 {CutButton, "Cut"},
                                                 {CopyButton, "Copy"},
                                                 {PasteButton, "Paste"}};
  for (int i = 0; i < 5; i++)
    P->Button(edits[i].first, edits[i].second, 4 + 30 * i, 280, 28);
  P->Add(AutoRedrawCheck, "Button", "&Auto Frame Redraw", win::BS_AUTOCHECKBOX | win::WS_TABSTOP, 6,
         298, 120, 10);
  P->Add(win::IDOK, "Button", "Close", win::BS_DEFPUSHBUTTON | win::WS_TABSTOP, 4, 312, 72, 14);
  P->Button(HelpButtonControl, "Help", 80, 312, 72);
}

win::DialogTemplate PaletteTemplate(int Num, int Den) {
  Placer p{Num, Den, {}};
  PlaceRows(&p, FieldRows);
  PlaceRows(&p, XYRows);
  PlaceAttributes(&p);
  return stylepanel::Panel("Quick Edit", p.S(156), p.S(330), std::move(p.Items));
}

// The pattern and arrowhead-attachment boxes' strings, with their button
// sizes, are the framework's.
void AddBoxLayouts(win::ResourceTable *Table) {
  for (const LayerRow_s &r : FieldRows) {
    Table->Strings[r.ShowBox] = "2";
    Table->Strings[r.TypeBox] = r.TypeLayout;
  }
  for (const LayerRow_s &r : XYRows) {
    Table->Strings[r.ShowBox] = "2";
    Table->Strings[r.TypeBox] = r.TypeLayout;
  }
  Table->Strings[ColorBox] = "9";
  Table->Strings[ShapeBox] = "4";
  Table->Strings[ArrowStyleBox] = "3";
  Table->Strings[AlignBox] = "5";
}

} // namespace quickeditlayout
} // namespace

void AddQuickEditResources(win::ResourceTable *Table) {
  using namespace quickeditlayout;
  Table->Dialogs[NormalTemplate] = PaletteTemplate(1, 1);
  Table->Dialogs[SmallTemplate] = PaletteTemplate(9, 10);
  AddBoxLayouts(Table);
  for (const SizeMenu_s &m : SizeMenus)
    // Tiny .. Huge and "Enter...", numbered by their events.
    Table->Menus[m.Button] = OptionsMenu({"Tiny", "Small", "Medium", "Large", "Huge", "Enter..."},
                                         "Size", static_cast<win::UINT>(m.FirstItem));
  const char *const angles[9] = {"  8 deg", "10 deg", "12 deg", "14 deg",  "16 deg",
                                 "18 deg",  "20 deg", "22 deg", "Enter..."};
  Table->Menus[AngleMenu] =
      OptionsMenu(angles, 9, "Options", static_cast<win::UINT>(FirstAngleItem));
  const char *const fonts[NumFonts] = {
      "Courier", "Courier Bold", "Helvetica",    "Helvetica Bold",
      "Times",   "Times Bold",   "Times Italic", "Times Italic Bold",
      "Greek",   "Math",         "User Defined"};
  Table->Menus[FontMenu] =
      OptionsMenu(fonts, NumFonts, "Options", static_cast<win::UINT>(FirstFontItem));
  AddQuickEditPictures();
}
