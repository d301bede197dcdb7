// The Plot Attributes sheet (dialog 10): the grid of zones (2D and 3D
// frames) or XY-maps (XY frames) whose selected rows the header menus of its
// pages style through SetValue; its launch, refresh and page entry points,
// the selection it keeps, and the entry points of the axis and read-data
// sheets that live beside it. The window classes and the page tables are in
// PlotAttrWindows.cpp and ZonePages.cpp.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/base/Set.h"

#include <cstdint>
#include <string>
#include <vector>

// The rows the page commands act on; allocated on first use.
extern Set_pa SelectedZones;
extern Set_pa SelectedXYMaps;
// TRUE while a header command runs: the sheet's listener ignores the state
// changes the command itself causes.
extern Boolean_t PlotAttrSheetBusy;

void LaunchPlotAttrSheet();
void DropPlotAttrSheet();
// How: 0 keeps the rows and takes the grid's selection; 1 rebuilds the rows
// only when frame, data set, mode or zone count changed; 2 rebuilds them.
void RefreshPlotAttrSheet(int32_t How);
void ShowPlotAttrFieldPage(int32_t Index);
void ShowPlotAttrXYPage(int32_t Index);
void SetPlotAttrFieldPage(int32_t Index);
void SetPlotAttrXYPage(int32_t Index);

void LaunchAxisEditSheet();
// Index -1 stands for 0.
void SelectAxisEditPage(int32_t Index);
void ShowAxisEditGroups();
// The axis editing sheet, built beside this module: what it does when a
// page is selected while it exists, and when its groups are shown.
struct AxisEditSheetHooks_s {
  void (*PageSelected)(int32_t Index) = nullptr;
  void (*GroupsShown)() = nullptr;
};
void InstallAxisEditSheetHooks(AxisEditSheetHooks_s Hooks);
// The page remembered for the axis sheet.
int32_t AxisEditPageIndex();

// The controller of the sheet and its pages.
void PlotAttrSheetCallback(int32_t Event);
// Puts the selection into the grid (Push) or takes it from the grid;
// FALSE when a set could not be made or grown.
Boolean_t SyncPlotAttrSelection(Boolean_t Repaint, Boolean_t Push);
// FALSE, with the error reported, when no row of the current set is
// selected.
Boolean_t VerifyPlotAttrSelection();

// What a row shows: its cells left to right (identity block, then the
// remembered page of the current set), each with its enabling.
struct PlotAttrCell_s {
  std::string Text;
  Boolean_t Enabled = true;
};
std::vector<PlotAttrCell_s> PlotAttrRowCells(int32_t Row);
// Where the grid shows a row's cells (pixels of the grid's client area,
// in the order of PlotAttrRowCells) and the tip that shows a cut cell's
// whole text; an empty layout while the sheet is down.
struct PlotAttrGridLayout_s {
  uintptr_t Grid = 0;            // the grid's window
  std::vector<int> Left, Width;  // of each cell
  int RowHeight = 0;
  uintptr_t CellTip = 0;         // the tip's window while one shows
};
PlotAttrGridLayout_s PlotAttrGridLayout();
// The zone or map of a grid row; -1 for a row that has none.
int32_t PlotAttrRowMember(int32_t Row);

// Resources, launchers, $!LAUNCHDIALOG entry and menu commands.
void InstallPlotAttrDialogs();
// Drops the sheet and forgets the selection and remembered state (tests).
void ResetPlotAttrSheet();
