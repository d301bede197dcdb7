// What the sheet's files share inside this module: the header tables of the
// pages, the selection services the page commands call, the grid's row
// index and the window classes.
#pragma once

#include "engine/data/FieldData.h"
#include "engine/dialogs/plotattr/PlotAttrSheet.h"
#include "engine/framecore/FrameCore.h"
#include "engine/gui/DialogBase.h"
#include "engine/macro/SetValueInterface.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

struct Frame_s;
struct FieldAttributes_s;

// ---- Header tables ------------------------------------------------------------

// What a header's menu item does with the selection.
enum HeaderCommand_e : int32_t {
  HeaderCommand_None,
  HeaderCommand_Flag,          // Yes, No
  HeaderCommand_Enum,          // the item's position plus EnumOffset
  HeaderCommand_Color,         // colour menu position
  HeaderCommand_Pattern,       // line pattern menu position
  HeaderCommand_PatternLength, // five presets, Enter...
  HeaderCommand_Thickness,     // five presets, Enter...
  HeaderCommand_Skip,          // No skip, Enter Skip...
  HeaderCommand_SymbolShape,   // seven shapes, Other...
  HeaderCommand_SymbolSize,    // five presets, Enter..., Size by Variable
  HeaderCommand_IJKEnum,       // as Enum after the not-IJK-ordered warning
  HeaderCommand_IJKRange,      // the header's click
  // XY pages
  HeaderCommand_ChooseVar,     // click: a variable for Sub1 Sub2 (EnumOffset: which)
  HeaderCommand_LaunchZone,    // click: dialog 26
  HeaderCommand_LineType,      // seven line types
  HeaderCommand_NumPoints,     // 250, 500, 1000, Enter...
  HeaderCommand_WeightVar,     // None, Select Variable...
  HeaderCommand_IndVarRange,   // No Range Limit, Enter Range... (dialog 28)
  HeaderCommand_Slope,         // 0, 0.5, 1, Enter...
  HeaderCommand_XYSymbolShape, // seven shapes, Other...
  HeaderCommand_XYSize,        // five symbol-size presets, Enter... (Prompt)
  HeaderCommand_Skipping,      // Draw All, index and distance steps (Prompt, Prompt2)
  HeaderCommand_ErrorBarShow,  // Yes (needs the variable), No
  HeaderCommand_Varying,       // I, J, K varying
  HeaderCommand_XYIndexRange   // click: the range of Sub2
};

// Menu texts; a NULL entry is a separator, which takes an item id but
// sends no code.
struct MenuText_s {
  const char *const *Texts;
  int Count;
};

// One column of a page: its header button (control id, caption), its width
// in tenths of the row height, and its menu: Run.Count items with ids from
// FirstItem and codes from FirstCode, then, after a separator, up to two
// more items with their own ids and codes. A header without a menu sends
// ClickCode. SizeCode and SizeKind: the code its menu sends before popping
// up and the kind of preset names it then shows (-1: none).
struct PageHeader_s {
  int Control;
  const char *Caption;
  int Width;
  MenuText_s Run;
  int FirstItem;
  int32_t FirstCode;
  HeaderCommand_e Command;
  int32_t Sub1, Sub2;
  int32_t EnumOffset = 0;
  std::array<int, 2> ExtraItems{};
  std::array<const char *, 2> ExtraTexts{};
  std::array<int32_t, 2> ExtraCodes{};
  int32_t ClickCode = 0;
  int32_t SizeCode = 0;
  int32_t SizeKind = -1;
  const char *Prompt = nullptr; // XY pages: the Enter... prompts
  const char *Prompt2 = nullptr;
};

struct PageTable_s {
  int32_t Number; // dialog number of the page
  int Template;
  const char *Tab;
  const char *Title;
  const PageHeader_s *Headers;
  int Count;
};

// The seven field pages and the seven XY pages, in sheet order.
extern const PageTable_s FieldPages[7];
extern const PageTable_s XYPages[7];
// The zone identity headers and their widths (Num, Name, Grp, Show).
extern const PageHeader_s ZoneIdentityHeaders[4];
extern const PageHeader_s MapIdentityHeaders[3];
// The largest column total of all fourteen pages, in tenths of the row
// height.
constexpr int LargestPageWidth = 370;
constexpr int ZoneIdentityWidth = 150;
constexpr int MapIdentityWidth = 140;

// The header whose menu or click sends Code on one of the seven Pages;
// *Page its page index.
const PageHeader_s *FindPageHeader(const PageTable_s *Pages, int32_t Code, int *Page);
// The header that sends Code just before its menu pops up.
const PageHeader_s *FindSizeHeader(const PageTable_s *Pages, int32_t Code, int *Page);
// A code of the headers of the seven Pages: the size names of a menu about
// to pop up, else the header's command through Run; FALSE for a code of no
// header.
Boolean_t RunPageHeaderCode(const PageTable_s *Pages, int32_t Code,
                            void (*Run)(const PageHeader_s &Header, int32_t Code));
// The position of Code among the header's items (separators not counted;
// the extra items follow the run); -1 for none.
int32_t MenuPosition(const PageHeader_s &H, int32_t Code);
// The items of the run that are no separators.
int32_t RunItemCount(const PageHeader_s &H);
// The code a menu item or a header click of a page (identity headers
// included) sends; 0 for none.
int32_t HeaderItemCode(const PageTable_s *Page, int Item);

// The page cells of a zone row, for the remembered field page, and of a map
// row, for the remembered XY page.
void AddZonePageCells(int Page, int32_t Zone, std::vector<PlotAttrCell_s> *Cells);
void AddMapPageCells(int Page, int32_t Map, std::vector<PlotAttrCell_s> *Cells);
// Cell texts the zone and map pages share.
std::string ColorCellText(int32_t Color);
std::string PatternCellText(int32_t Pattern);
std::string SizeCellText(double Fraction);
std::string ThicknessCellText(double Fraction);
std::string SymbolCellText(const SymbolShape_s &Shape);
std::string IndexRangeCellText(const IndexRange_t &Range);
std::string VariableCellText(int32_t Var);

// ---- The controller's shared state and services --------------------------------------

constexpr int32_t PlotAttrSheetNumber = 10;
constexpr int GridControl = 896;

ControlId_t PlotAttrControl(int Control);
Boolean_t IsXYFrame();
// Row r stands for the r-th enabled zone (or map r); the reverse lookup
// gives -1 for a zone or map without a row.
int32_t PlotAttrMemberRow(int32_t Member);
// The zone's style in the current frame (the defaults when it has none).
const FieldAttributes_s &ZoneStyle(int32_t Zone);
Boolean_t ZoneIsActive(int32_t Zone);
void GetZoneIJKMax(int32_t Zone, int32_t *IMax, int32_t *JMax, int32_t *KMax);
// The selected members of the current set, ascending.
std::vector<int32_t> SelectedMembers();

SetValueReturnCode_e SetSelectionStyle(double DValue, ArbParam_t IValue, int32_t Sub1, int32_t Sub2,
                                       int32_t Sub3, int32_t Sub4);
void SetSelectionSize(int32_t Sub1, int32_t Sub2, double Fraction);
void SetSelectionFlag(int32_t Sub1, int32_t Sub2, Boolean_t Flag);
void SetSelectionEnum(int32_t Sub1, int32_t Sub2, int32_t Value);
void SetSelectionLinePattern(int32_t Sub1, int32_t Position);
void SetSelectionColor(int32_t Sub1, int32_t ColorKeyword, int32_t Position);
void SetSelectionPatternLength(int32_t Sub1, int32_t Preset);
void EnterSelectionPatternLength(int32_t Sub1);
void SetSelectionLineThickness(int32_t Sub1, int32_t Preset);
void EnterSelectionLineThickness(int32_t Sub1);
void SetSelectionSkip(int32_t Sub1, int32_t Sub2, int32_t Sub3, int32_t Value);
void SetSelectionIndex(int32_t Sub1, int32_t Sub2, int32_t Sub3, int32_t Value);
// The header commands of every kind of page (flag, enum, color, line
// pattern, pattern length, thickness) at menu position At, Extra for an item
// after the run; FALSE for another command.
Boolean_t RunSharedHeaderCommand(const PageHeader_s &H, int32_t At, Boolean_t Extra);
// Asks for a character (offered as the last selected member's own) and makes
// it the symbol of Group (scatter or map symbols) across the selection.
void EnterSelectionSymbolChar(int32_t Group,
                              const std::function<const SymbolShape_s &(int32_t)> &ShapeOf);
// Makes the shape at menu Position the symbol of Group across the selection.
void SetSelectionSymbolShape(int32_t Group, int32_t Position);
// Asks for an index range, offered as the range and largest index the
// selected members share (none where they differ), and sets it on Group's
// Keyword range; FALSE when nothing was set.
Boolean_t EnterSelectionIndexRange(int32_t Group, int32_t Keyword,
                                   const std::function<const IndexRange_t &(int32_t)> &RangeOf,
                                   const std::function<int32_t(int32_t)> &LargestOf);

// The zone handler: field page menus and the zone header commands.
void PlotAttrZoneCallback(int32_t Event);
// The zone header commands (10030-10056); FALSE for another code.
Boolean_t RunZoneSelectionCommand(int32_t Event);
// Runs a field page command; FALSE for a code of no field page.
Boolean_t RunFieldPageCommand(int32_t Event);
// The map handler: XY page menus, the map headers and buttons.
void PlotAttrXYMapCallback(int32_t Event);
Boolean_t RunXYPageCommand(int32_t Event);
Boolean_t RunMapListCommand(int32_t Event);
// Shared by both handlers: the size and thickness entry, the index range
// walk and the warnings.
void EnterSelectionSize(int32_t Sub1, int32_t Sub2, const char *Prompt, const char *Label,
                        double Minimum);

// ---- Window classes ----------------------------------------------------------------

class CQZPlotAttrPage;

class CQZPlotAttrSheet : public CQZBaseSheet {
public:
  explicit CQZPlotAttrSheet(win::HWND Parent);
  ~CQZPlotAttrSheet() override;
  static void Launch(RegisteredWindow_c *Parent, DialogMode_e Mode);
  // Adds the set's pages when absent (shown on the first new one) and
  // removes the other set's.
  void AddFieldPages();
  void AddXYPages();
  void ShowPageSet(Boolean_t XY);
  void OnPageActivate(CQZBasePage *Page) override;
  // Draws one grid row (the grid's WM_DRAWITEM, wherever the grid lies).
  void DrawRow(const win::DRAWITEMSTRUCT &Item);
  win::HWND Grid() const { return m_grid; }
  // The whole text of the cell under the grid's client point (X, Y) when
  // the cell is too narrow to show it, else "".
  std::string CutCellTextAt(int X, int Y) const;
  // Shows the cell's whole text in a tip beside the pointer while it rests
  // on a cell that cuts its text; hides the tip elsewhere.
  void FollowPointer(int X, int Y);
  void HideCellTip();
  // The tip's window while one shows.
  win::HWND CellTip() const { return m_cellTip; }
  // The widths in pixels of a row's cells, in the order of PlotAttrRowCells.
  std::vector<int> CellWidths() const;

  int m_rowHeight = 13;
  int m_identityWidth = 0;
  int m_zoneIdentityWidth = 0;
  int m_mapIdentityWidth = 0;
  int m_visibleRows = 0;

protected:
  void CreateSheetControls() override;
  void InitSheetControls() override;
  void OnCloseSheet() override;
  bool OnCommand(win::WPARAM WParam, win::LPARAM LParam) override;

private:
  void AddPageSet(Boolean_t XY);
  void LayOutPage(CQZBasePage *Page);
  std::vector<CQZWindow *> IdentityHeaders() const;

  std::array<std::unique_ptr<CQZPlotAttrPage>, 7> m_fieldPages;
  std::array<std::unique_ptr<CQZPlotAttrPage>, 7> m_xyPages;
  Boolean_t m_fieldPresent = false;
  Boolean_t m_xyPresent = false;
  Boolean_t m_zoneHeadersShown = true;
  Boolean_t m_mapHeadersShown = true;
  Boolean_t m_gridShown = true;
  Boolean_t m_mapButtonsShown = true;
  CQZMenuButton m_zoneNum, m_zoneGroup, m_zoneShow, m_mapNum, m_mapName, m_mapShow;
  CQZMultilineButton m_zoneName;
  win::HWND m_grid;
  win::HWND m_cellTip;
  std::string m_cellTipText;
  std::vector<win::HWND> m_buttons; // Close, the five map buttons, Help
};

CQZPlotAttrSheet *PlotAttrSheetWindow();
