// Bounded mutation fuzzing of the DXF and Surfer readers: damaged copies of
// hand-built drawings and grids, from a fixed seed, for a few seconds each.
// A reader must end every input without a crash, a hang or a sanitizer
// report, and hand out no more values than its header announces.
#include "IoTestSupport.h"
#include "app/io/DxfReader.h"
#include "app/io/SurferGridReader.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Both limits hold for each test on its own: the damaged inputs stop at 100000 or once 4 seconds
// have passed, whichever comes first. FuzzReader looks at the clock only between inputs, so the
// budget does not interrupt a reader that hangs.
constexpr int MaxInputs = 100000;
constexpr std::chrono::milliseconds Budget{4000};

using iotest::F32;
using iotest::F64;
using iotest::Le;

// DXF text alternates a group code line with a value line, so each piece holds an even number of
// lines and the pieces can be joined in different orders without shifting the pairs.
std::vector<std::string> DxfSeeds() {
  const std::string Header = "0\nSECTION\n2\nHEADER\n9\n$EXTMIN\n10\n-5\n20\n-6\n9\n$EXTMAX\n10\n"
                             "50\n20\n60\n0\nENDSEC\n";
  const std::string Tables = "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n1\n0\nLAYER\n2\n"
                             "WALLS\n70\n0\n62\n3\n6\nCONTINUOUS\n0\nENDTAB\n0\nENDSEC\n";
  const std::string Entities =
      "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\nWALLS\n10\n0\n20\n0\n11\n10\n21\n5\n"
      "0\nPOLYLINE\n8\n0\n66\n1\n70\n1\n0\nVERTEX\n10\n0\n20\n0\n0\nVERTEX\n10\n4\n20\n0\n"
      "0\nVERTEX\n10\n4\n20\n3\n70\n16\n0\nSEQEND\n8\n0\n"
      "0\nTEXT\n10\n1\n20\n2\n40\n2.5\n50\n90\n1\nPump house\n"
      "0\nARC\n10\n5\n20\n5\n40\n2\n50\n30\n51\n120\n0\nCIRCLE\n10\n1\n20\n1\n40\n0.5\n"
      "0\nINSERT\n2\nB1\n10\n50\n20\n50\n0\nSOLID\n10\n1\n20\n1\n12\n2\n22\n2\n"
      "0\nPOINT\n10\n7\n20\n8\n0\nENDSEC\n0\nEOF\n";
  const std::string Blocks = "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n0\nENDBLK\n0\nENDSEC\n";
  // Damaged inputs take the three seeds in turn. Mutate picks positions over the whole length, so
  // the shorter seeds get a larger share of their damage in the entities.
  return {Header + Tables + Blocks + Entities, Entities, Tables + Entities};
}

std::vector<std::string> SurferSeeds() {
  std::string Dsbb = "DSBB" + Le(3, 2) + Le(2, 2);
  for (double V : {0.0, 10.0, 0.0, 5.0, 0.0, 99.0})
    Dsbb += F64(V);
  for (int i = 0; i < 6; ++i)
    Dsbb += F32(static_cast<float>(i));
  std::string Grid = Le(2, 4) + Le(3, 4);
  for (double V : {10.0, 100.0, 5.0, 2.0, 0.0, 50.0, 0.0, 1e38})
    Grid += F64(V);
  // Both lengths must match what follows: Grid is 2 * 4 + 8 * 8 = 72 bytes, and DBTA announces 48
  // for 2 x 3 doubles.
  std::string Dsrb = "DSRB" + Le(4, 4) + Le(1, 4) + "NOTE" + Le(3, 4) + "abc" + "GRID" +
                     Le(Grid.size(), 4) + Grid + "DBTA" + Le(48, 4);
  for (int i = 0; i < 6; ++i)
    Dsrb += F64(i);
  const std::string Dsaa = "DSAA\n12 2\n0 110\n0 5\n0 24\n1 2 3 4 5 6 7 8 9 10\n11 12\n\n"
                           "13 14 15 16 17 18 19 20 21 22\n23 24\n\n";
  return {Dsbb, Dsrb, Dsaa};
}

TEST(ReaderFuzzTest, DxfReaderEndsEveryDamagedDrawing) {
  const int Runs = iotest::FuzzReader(
      DxfSeeds(),
      [](const std::string &Bytes) {
        iotest::MemoryFile File(Bytes);
        dxf::DxfDrawing Drawing;
        dxf::readDxfStream(File.get(), Drawing);
      },
      MaxInputs, Budget);
  // Fails if the undamaged seeds, which are not counted, used up the whole budget.
  EXPECT_GT(Runs, 0);
}

TEST(ReaderFuzzTest, SurferReaderEndsEveryDamagedGrid) {
  const int Runs = iotest::FuzzReader(
      SurferSeeds(),
      [](const std::string &Bytes) {
        // Declared before Reader and so destroyed after it: the released stream still reads from
        // the bytes File holds.
        iotest::MemoryFile File(Bytes);
        SurferGridReader Reader;
        if (!Reader.openStream(File.release()))
          return;
        long long Count = 0;
        while (Reader.nextValue())
          ++Count;
        // The product is taken in long long because damaged counts can be huge. Fewer values are
        // allowed, since a cut text grid ends early.
        ASSERT_LE(Count, static_cast<long long>(Reader.getNumX()) * Reader.getNumY());
      },
      MaxInputs, Budget);
  EXPECT_GT(Runs, 0);
}

} // namespace
