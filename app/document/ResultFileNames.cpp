// The plot macro and result file name tables.
#include "app/document/ResultFileNames.h"

#include <array>

namespace {

// Flattens two option-by-slot tables of macro names, one for plume plots and one for time plots,
// into a single array at compile time and looks names up in it. Slots left out of the tables are
// null pointers until BuildMacroNames gives them this placeholder, so a lookup never yields null.
// The result file stems are separate arrays indexed by option - 1.
constexpr const char *Unused = "UNUSED.MCR";

// Slots not listed are unused.
constexpr const char *PlumeMacros[5][MacroSlotsPerOption] = {
    {"PLUM1.MCR"},
    {"PLM2-PCE.MCR", "PLM2-TCE.MCR", "PLM2-DCE.MCR", "PLM2-VC.MCR"},
    {"PLM3-BTX.MCR", "PLM3-O2.MCR"},
    {"PLM4-BTX.MCR", "PLM4-O2.MCR", "PLM4-N.MCR", "PLM4-F.MCR", "PLM4-S.MCR", "PLM4-C.MCR"},
    {"PLM5-BTX.MCR", "PLM5-O2.MCR", "PLM5-N.MCR", "PLM5-F.MCR", "PLM5-S.MCR", "PLM5-C.MCR"},
};

constexpr const char *TimeMacros[5][MacroSlotsPerOption] = {
    {"TM1.MCR", "TMP1.MCR", "WC1.MCR", "MC1.MCR"},
    {"TM2-PCE.MCR", "TM2-TCE.MCR", "TM2-DCE.MCR", "TM2-VC.MCR", "TMP2-PCE.MCR", "TMP2-TCE.MCR",
     "TMP2-DCE.MCR", "TMP2-VC.MCR", "WC2-PCE.MCR", "WC2-TCE.MCR", "WC2-DCE.MCR", "WC2-VC.MCR",
     "MC2-PCE.MCR", "MC2-TCE.MCR", "MC2-DCE.MCR", "MC2-VC.MCR"},
    {"TM3.MCR", "TMP3.MCR", "WC3.MCR", "MC3.MCR"},
    {"TM4.MCR", "TMP4.MCR", "WC4.MCR", "MC4.MCR"},
    {"TM5.MCR", "TMP5.MCR", "WC5.MCR", "MC5.MCR"},
};

constexpr std::array<const char *, MacroNameCount> BuildMacroNames() {
  // A constexpr function needs the array initialised here; the loops then overwrite all 160
  // entries, 0..79 for plume and 80..159 for time.
  std::array<const char *, MacroNameCount> Names{};
  for (int Option = 0; Option < 5; ++Option)
    for (int Slot = 0; Slot < MacroSlotsPerOption; ++Slot) {
      const char *Plume = PlumeMacros[Option][Slot];
      const char *Time = TimeMacros[Option][Slot];
      Names[Option * MacroSlotsPerOption + Slot] = Plume ? Plume : Unused;
      Names[80 + Option * MacroSlotsPerOption + Slot] = Time ? Time : Unused;
    }
  return Names;
}

} // namespace

const char *const UnusedMacroSlot = Unused;

// Constant-initialised, so it is ready before any code runs.
const std::array<const char *, MacroNameCount> g_plotMacroNames = BuildMacroNames();

const char *plotMacroName(int Block, int Option, int Slot) {
  // Out-of-range arguments get the same placeholder as an unused slot, so a caller cannot tell the
  // two apart.
  if (Block < 0 || Block > 1 || Option < 1 || Option > 5 || Slot < 0 || Slot >= MacroSlotsPerOption)
    return UnusedMacroSlot;
  // Block 1, option 2, slot 5 gives 80 + 16 + 5 = 101, which is TMP2-TCE.MCR.
  return g_plotMacroNames[Block * 80 + (Option - 1) * MacroSlotsPerOption + Slot];
}

// Plain arrays without the range check of plotMacroName: the index must be 0..4.
const char *const g_transportFileStem[5] = {"transp1", "transp2", "transp3", "transp4", "transp5"};
const char *const g_wellConcFileStem[5] = {"wellc1", "wellc2", "wellc3", "wellc4", "wellc5"};
const char *const g_monitorConcFileStem[5] = {"monptc1", "monptc2", "monptc3", "monptc4",
                                              "monptc5"};
const char *const g_massFileStem[5] = {"mass1", "mass2", "mass3", "mass4", "mass5"};
