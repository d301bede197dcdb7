// The Surfer grid reader on hand-built files of its three forms: headers,
// the order and count of values, skipped sections and lines, and the files
// it refuses or stops early on.
#include "app/io/SurferGridReader.h"
#include "IoTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Little-endian bytes, written out by hand.
std::string I16(int V) {
  // Going through uint16_t gives a negative count its two's complement bytes: -3 becomes 0xFFFD,
  // written as FD FF. The value then fits 16 bits, so the high byte needs no mask.
  const unsigned U = static_cast<uint16_t>(V);
  return {static_cast<char>(U & 0xff), static_cast<char>(U >> 8)};
}
std::string I32(int32_t V) {
  // The shifts work on an unsigned value, so a negative length such as -8 comes out as F8 FF FF
  // FF.
  const uint32_t U = static_cast<uint32_t>(V);
  return {static_cast<char>(U & 0xff), static_cast<char>((U >> 8) & 0xff),
          static_cast<char>((U >> 16) & 0xff), static_cast<char>(U >> 24)};
}
using iotest::F32;
using iotest::F64;

// DSBB: int16 counts at 4 and 6, six doubles from 8, float32 values at 56.
std::string Dsbb(int Nx, int Ny, int Values) {
  // Values is independent of Nx and Ny, so a caller can announce more than it writes: Dsbb(3, 2,
  // 5) is one float short of its grid.
  std::string B = "DSBB" + I16(Nx) + I16(Ny);
  for (double V : {0.0, 10.0, 0.0, 5.0, 0.0, 99.0})
    B += F64(V);
  for (int i = 0; i < Values; ++i)
    B += F32(static_cast<float>(i + 1));
  return B;
}

// DSRB: a header section, optionally an extra section, GRID (nRow before
// nCol), then DBTA with the values as doubles.
std::string Dsrb(int32_t Rows, int32_t Cols, int Values, bool ExtraSection) {
  // Each section is a tag, a length and that many bytes; the header section's content is the
  // single int32 after its length of 4.
  std::string B = "DSRB" + I32(4) + I32(1);
  if (ExtraSection)
    B += "NOTE" + I32(3) + "abc";
  // Origin 10, 100 and spacing 5, 2 come after the counts. The section has no maxima, so a reader
  // has to work them out from these.
  std::string Grid = I32(Rows) + I32(Cols);
  for (double V : {10.0, 100.0, 5.0, 2.0, 0.0, 50.0, 0.0, 1.70141e38})
    Grid += F64(V);
  B += "GRID" + I32(static_cast<int32_t>(Grid.size())) + Grid;
  // The length follows Values, not Rows * Cols, so a short section is still consistent in itself:
  // Dsrb(2, 3, 5, false) announces 40 bytes where its grid needs 48.
  B += "DBTA" + I32(Values * 8);
  for (int i = 0; i < Values; ++i)
    B += F64(0.5 * (i + 1));
  return B;
}

// DSAA with nx values per row, ten to a line, one blank line after a row.
std::string Dsaa(int Nx, int Ny, bool BlankLineAfterRow = true) {
  std::string T =
      "DSAA\n" + std::to_string(Nx) + " " + std::to_string(Ny) + "\n0 140\n0 50\n1 999\n";
  // Value runs on across the rows, so each number is also its place in the reading order and a
  // skipped or repeated value shows at once.
  int Value = 1;
  for (int Row = 0; Row < Ny; ++Row) {
    for (int i = 0; i < Nx; ++i) {
      T += std::to_string(Value++);
      // A line ends after ten values or at the end of the row: 15 values give lines of 10 and 5.
      // When Nx is a multiple of ten both conditions meet on the last value, and still only one
      // line end is written.
      T += (i % 10 == 9 || i == Nx - 1) ? "\n" : " ";
    }
    if (BlankLineAfterRow)
      T += "\n";
  }
  return T;
}

// Reads until the first null. A whole file and a cut one both end that way, so tests that care
// which it was ask truncated() afterwards.
std::vector<double> AllValues(SurferGridReader &Reader) {
  std::vector<double> Values;
  while (const double *V = Reader.nextValue())
    Values.push_back(*V);
  return Values;
}

int Open(SurferGridReader &Reader, const std::string &Bytes) {
  iotest::MemoryFile File(Bytes);
  return Reader.openStream(File.release());
}

TEST(SurferGridReaderTest, FixedBinaryGivesExactlyItsValues) {
  SurferGridReader R;
  ASSERT_EQ(Open(R, Dsbb(3, 2, 6)), 1);
  EXPECT_EQ(R.format(), SurferGridReader::FixedBinary);
  EXPECT_EQ(R.getNumX(), 3);
  EXPECT_EQ(R.getNumY(), 2);
  EXPECT_EQ(R.getXMax(), 10);
  EXPECT_EQ(R.getYMax(), 5);
  EXPECT_EQ(AllValues(R), (std::vector<double>{1, 2, 3, 4, 5, 6}));
  // Asking again past the end must keep giving null, and reaching the announced end must not count
  // as truncation.
  EXPECT_EQ(R.nextValue(), nullptr);
  EXPECT_FALSE(R.truncated());
}

TEST(SurferGridReaderTest, SectionedBinaryReadsNRowBeforeNColAndSkipsSections) {
  for (bool Extra : {false, true}) {
    SurferGridReader R;
    // The counts differ on purpose: with 2 rows and 3 columns, a reader that took nCol first would
    // report 2 by 3 instead of 3 by 2.
    ASSERT_EQ(Open(R, Dsrb(2, 3, 6, Extra)), 1) << Extra;
    EXPECT_EQ(R.format(), SurferGridReader::SectionBinary);
    EXPECT_EQ(R.getNumX(), 3);
    EXPECT_EQ(R.getNumY(), 2);
    EXPECT_EQ(R.getXMin(), 10);
    // Worked out from origin, spacing and count: 10 + (3 - 1) * 5 = 20 here, and 100 + (2 - 1) * 2
    // = 102 for y.
    EXPECT_EQ(R.getXMax(), 20);
    EXPECT_EQ(R.getYMin(), 100);
    EXPECT_EQ(R.getYMax(), 102);
    EXPECT_EQ(AllValues(R), (std::vector<double>{0.5, 1, 1.5, 2, 2.5, 3}));
  }
}

TEST(SurferGridReaderTest, TextGridReadsTenValuesToALineAndSkipsALineAfterARow) {
  SurferGridReader R;
  // Fifteen values a row need two lines, so the reader must carry on within a row after the tenth
  // value, yet skip the blank line after the fifteenth.
  ASSERT_EQ(Open(R, Dsaa(15, 3)), 1);
  EXPECT_EQ(R.format(), SurferGridReader::Text);
  EXPECT_EQ(R.getNumX(), 15);
  EXPECT_EQ(R.getXMax(), 140);
  const std::vector<double> Values = AllValues(R);
  ASSERT_EQ(Values.size(), 45u);
  for (size_t i = 0; i < Values.size(); ++i)
    EXPECT_EQ(Values[i], static_cast<double>(i + 1));
  EXPECT_FALSE(R.truncated());
}

TEST(SurferGridReaderTest, TextGridWithoutTheLineAfterTheLastRowIsWhole) {
  std::string T = Dsaa(3, 3);
  // The text ends in two line ends, the last row's own and the blank line; only the blank line is
  // removed.
  T.pop_back();
  SurferGridReader R;
  ASSERT_EQ(Open(R, T), 1);
  EXPECT_EQ(AllValues(R).size(), 9u);
  EXPECT_FALSE(R.truncated());
}

TEST(SurferGridReaderTest, RefusedFiles) {
  const std::string Header = "its header cannot be read";
  const std::string NotAGrid = "it is not a Surfer grid file (DSAA, DSBB or DSRB)";
  const std::string OneNode = "it has fewer than 2 nodes along x or along y";
  // Each case pairs its bytes with the exact refusal text. "One column" carries all five of its
  // values, so only its node count can be the reason. "Values cut" lacks one float of six, and
  // "header cut" stops at byte 30, inside the six doubles. The two bad section lengths replace the
  // first 8 bytes, tag and length, of a good DSRB file and keep the rest.
  const struct {
    const char *Name;
    std::string Bytes, Why;
  } Cases[] = {
      {"empty", "", NotAGrid},
      {"other tag", "GRID....more bytes", NotAGrid},
      {"three bytes", "DSA", NotAGrid},
      {"one column", Dsbb(1, 5, 5), OneNode},
      {"negative count", Dsbb(-3, 2, 6), OneNode},
      {"counts beyond the file", Dsbb(300, 300, 6), "the file ends before its 300 x 300 values"},
      {"values cut", Dsbb(3, 2, 5), "the file ends before its 3 x 2 values"},
      {"header cut", Dsbb(3, 2, 0).substr(0, 30), Header},
      {"empty x extent", "DSAA\n3 3\n5 5\n0 1\n0 1\n1 2 3\n\n1 2 3\n\n1 2 3\n",
       "its x or y extent is empty"},
      {"text counts beyond the file", "DSAA\n1000 1000\n0 1\n0 1\n0 1\n1\n",
       "the file ends before its 1000 x 1000 values"},
      {"text counts beyond every integer", "DSAA\n5 3e22\n0 1\n0 1\n0 1\n1\n",
       "the file ends before its 5 x 3e+22 values"},
      {"text with one row", "DSAA\n3 1\n0 1\n0 1\n0 1\n1 2 3\n", OneNode},
      {"text header not numbers", "DSAA\nthree three\n0 1\n0 1\n0 1\n", Header},
      {"negative section length", "DSRB" + I32(-8) + Dsrb(2, 3, 6, false).substr(8), Header},
      {"section length beyond the file", "DSRB" + I32(1 << 30) + Dsrb(2, 3, 6, false).substr(8),
       Header},
      {"no GRID section", "DSRB" + I32(4) + I32(1) + "NOTE" + I32(3) + "abc", Header},
      {"data section shorter than the grid", Dsrb(2, 3, 5, false),
       "the file ends before its 3 x 2 values"},
      {"one row", Dsrb(1, 3, 3, false), OneNode},
  };
  // A fresh reader for each case keeps one refusal from leaking into the next, and the EXPECT
  // checks let the remaining cases run after a failure. A refused reader must also hand out no
  // value.
  for (const auto &Case : Cases) {
    SurferGridReader R;
    EXPECT_EQ(Open(R, Case.Bytes), 0) << Case.Name;
    EXPECT_EQ(R.refusal(), Case.Why) << Case.Name;
    EXPECT_EQ(R.nextValue(), nullptr) << Case.Name;
  }
}

TEST(SurferGridReaderTest, TruncatedTextGridHandsOutEveryValueReadThenSaysSo) {
  // Rows of 12 values on two lines; the file ends after the first line of
  // the second row, so its values 13 to 22 are read as well.
  const std::string Whole = Dsaa(12, 3);
  SurferGridReader R;
  // Opening succeeds although 14 of the 36 values are missing, unlike the 1000 x 1000 text grid in
  // RefusedFiles; here the cut shows only through truncated() once the values have been read.
  ASSERT_EQ(Open(R, Whole.substr(0, Whole.find("23 24"))), 1);
  std::vector<double> Expected;
  for (int V = 1; V <= 22; ++V)
    Expected.push_back(V);
  EXPECT_EQ(AllValues(R), Expected);
  EXPECT_TRUE(R.truncated());
  EXPECT_EQ(R.nextValue(), nullptr);
}

TEST(SurferGridReaderTest, OpensAFileThroughTheNameLookup) {
  {
    // The inner scope closes the stream, which writes the bytes out before the reader opens the
    // file. The name is in capitals here and in small letters below, so on a case-sensitive file
    // system open() has to match it regardless of case.
    std::ofstream Out("PLUME.GRD", std::ios::binary);
    Out << Dsbb(3, 2, 6);
  }
  SurferGridReader R;
  EXPECT_EQ(R.open("plume.grd"), 1);
  EXPECT_EQ(AllValues(R).size(), 6u);
  // Closed first, so the same reader is then used again for a name that does not exist.
  R.close();
  EXPECT_EQ(R.open("missing.grd"), 0);
}

} // namespace
