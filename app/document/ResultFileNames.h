// Names of the engine macro files and result data files of the plots and
// result writers, by transport option and species. Constant tables: nothing
// changes them while the program runs. The writers add the extensions.
#pragma once

#include <array>

// The macro-name table: two blocks (plume plots, time plots) of five options
// by sixteen slots. Entry of block b, option o (1..5), slot k (0..15):
// b * 80 + (o - 1) * 16 + k. Plume block: the slot is the species number - 1.
// Time block: options 1, 3, 4, 5 use slots 0 TM (mass in the aquifer), 1 TMP
// (mass pumped out), 2 WC (well concentrations), 3 MC (monitor-point
// concentrations); option 2 has four of each, one per species: TM in 0-3,
// TMP in 4-7, WC in 8-11, MC in 12-15. Unused slots hold UnusedMacroSlot.
constexpr int PlumeMacroBlock = 0;
constexpr int TimeMacroBlock = 1;
constexpr int MacroSlotsPerOption = 16;
constexpr int MacroNameCount = 160;
extern const std::array<const char *, MacroNameCount> g_plotMacroNames;
extern const char *const UnusedMacroSlot;

// The entry of block, option (1..5) and slot (0..15).
const char *plotMacroName(int Block, int Option, int Slot);

// Result file stems, indexed by option - 1: concentration fields of the
// transport run, well and monitor-point concentrations versus time, mass
// balance.
extern const char *const g_transportFileStem[5];
extern const char *const g_wellConcFileStem[5];
extern const char *const g_monitorConcFileStem[5];
extern const char *const g_massFileStem[5];
