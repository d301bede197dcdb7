// The plot macro and result file name tables.
#include "app/document/ResultFileNames.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ResultFileNamesTest, MacroNamesByBlockOptionAndSlot) {
  struct Case {
    int Block, Option, Slot;
    const char *Name;
  };
  const Case Cases[] = {
      {PlumeMacroBlock, 1, 0, "PLUM1.MCR"},    {PlumeMacroBlock, 2, 1, "PLM2-TCE.MCR"},
      {PlumeMacroBlock, 3, 1, "PLM3-O2.MCR"},  {PlumeMacroBlock, 4, 3, "PLM4-F.MCR"},
      {PlumeMacroBlock, 5, 5, "PLM5-C.MCR"},   {TimeMacroBlock, 1, 3, "MC1.MCR"},
      {TimeMacroBlock, 2, 0, "TM2-PCE.MCR"},   {TimeMacroBlock, 2, 7, "TMP2-VC.MCR"},
      {TimeMacroBlock, 2, 9, "WC2-TCE.MCR"},   {TimeMacroBlock, 2, 15, "MC2-VC.MCR"},
      {TimeMacroBlock, 4, 1, "TMP4.MCR"},      {TimeMacroBlock, 5, 0, "TM5.MCR"},
      {TimeMacroBlock, 5, 2, "WC5.MCR"},       {PlumeMacroBlock, 1, 1, UnusedMacroSlot},
      {TimeMacroBlock, 3, 4, UnusedMacroSlot}, {TimeMacroBlock, 6, 0, UnusedMacroSlot},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.Name);
    EXPECT_STREQ(plotMacroName(C.Block, C.Option, C.Slot), C.Name);
    // The flat table holds 80 names per block, 16 slots for each of 5 options, with options
    // counted from 1. Option 2, slot 15 sits at 16 + 15 = 31 from the start of its block. Option 6
    // would land 80 past that start, outside the block, so its case goes through plotMacroName
    // alone.
    if (C.Option <= 5) {
      EXPECT_STREQ(g_plotMacroNames[C.Block * 80 + (C.Option - 1) * 16 + C.Slot], C.Name);
    }
  }
}

// The stem arrays count from 0 while the numbers in the names count from 1, so entry 4 ends in 5.
TEST(ResultFileNamesTest, ResultStemsByOption) {
  EXPECT_STREQ(g_transportFileStem[4], "transp5");
  EXPECT_STREQ(g_wellConcFileStem[1], "wellc2");
  EXPECT_STREQ(g_monitorConcFileStem[0], "monptc1");
  EXPECT_STREQ(g_massFileStem[2], "mass3");
}

} // namespace
