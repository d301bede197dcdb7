// The zone data sections as every reader of the binary data file reads
// them (the whole-file reader, the load and the add-on read into arrays):
// crafted files that all of them refuse with the same message or read
// alike, and every truncation and corrupted number of a file with shared
// variables and shared connectivity.
#include "DataLoadTestKit.h"

#include <limits>

namespace {

using namespace loadkit;

class BinaryZoneSectionTest : public ::testing::Test {
protected:
  void SetUp() override { ResetBinaryReadState(); }
  void TearDown() override { ResetBinaryReadState(); }
};

// What every reader makes of Data: each must read it (Ok) or refuse it, with
// exactly the Messages given.
void ExpectEveryReader(const std::string &Data, bool Ok, const Texts &Messages) {
  std::string path = WriteBytes("case.plt", Data);
  for (Reader reader : EveryReader) {
    SCOPED_TRACE(NameOf(reader));
    MessageRecorder boxes;
    EXPECT_EQ(ReadWith(reader, path), Ok);
    EXPECT_EQ(boxes.Texts(), Messages);
  }
}

// A brick zone of 8 nodes, then a brick zone of the same nodes that shares
// the variable and reuses the connectivity of the zone before but claims
// 2147483646 elements: 17 billion node numbers, 68 GB, in a file of a few
// dozen bytes.
std::string HugeReusedConnectivity() {
  FileBytes b;
  b.Head({"X"}).Zone("A", 2, 8, 1, 3).Zone("B", 2, 8, 2147483646, 3).EndOfHeader();
  b.Section({}, {1}).Floats({0, 1, 2, 3, 4, 5, 6, 7}).Int32(0).Int32s({1, 2, 3, 4, 5, 6, 7, 8});
  return b.Section({1}, {1}).Int32(1).Data;
}

TEST_F(BinaryZoneSectionTest, ReusedConnectivityOfAnotherSizeIsRefusedBeforeAnyMemory) {
  std::string data = HugeReusedConnectivity();
  EXPECT_LT(data.size(), 300u);
  ExpectEveryReader(data, false, {DataFileCorruptedMessage});
}

// 2000 placeholder zones of 1000 variables ask for a table of two million
// arrays with no section bytes behind them.
TEST_F(BinaryZoneSectionTest, MoreZonesTimesVariablesThanTheFileHoldsIsRefused) {
  Texts names;
  for (int v = 0; v < 1000; ++v)
    names.push_back("v" + std::to_string(v));
  FileBytes b;
  b.Head(names);
  for (int z = 0; z < 2000; ++z)
    b.Zone("", 0, 0, 0, 0);
  ExpectEveryReader(b.EndOfHeader().Data, false, {DataFileCorruptedMessage});
}

// One ordered zone of two points of X.
FileBytes OneZone() {
  FileBytes b;
  b.Head({"X"}).Zone("Z", 0, 2, 1, 1).EndOfHeader();
  b.Section({}, {1}).Floats({1.5, -2});
  return b;
}

TEST_F(BinaryZoneSectionTest, BytesAfterTheLastZoneMakeTheFileCorrupt) {
  ExpectEveryReader(OneZone().Data, true, {});
  struct {
    const char *Name;
    std::string Data;
  } const cases[] = {
      {"one byte", OneZone().Raw(std::string(1, '\0')).Data},
      {"an end-of-header marker", OneZone().EndOfHeader().Data},
      {"a section without a zone record", OneZone().Section({}, {1}).Floats({3, 4}).Data},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    ExpectEveryReader(c.Data, false, {DataFileCorruptedMessage});
  }
}

// An empty finite-element placeholder holds no connectivity: its section
// ends after the value types, and the next zone's section follows.
TEST_F(BinaryZoneSectionTest, FiniteElementPlaceholderEndsAfterItsValueTypes) {
  FileBytes b;
  b.Head({"X", "Y"}).Zone("Gone", 2, 0, 0, 0).Zone("Line", 0, 2, 1, 1).EndOfHeader();
  b.Section({}, {5, 5}).Section({}, {1, 1}).Floats({1.5, -2}).Floats({3, 4});
  std::string path = WriteBytes("placeholder.plt", b.Data);
  for (Reader reader : EveryReader) {
    SCOPED_TRACE(NameOf(reader));
    MessageRecorder boxes;
    Values line;
    EXPECT_TRUE(ReadWith(reader, path, &line, 1, 0));
    EXPECT_EQ(line, (Values{1.5, -2}));
    EXPECT_EQ(boxes.Texts(), Texts{});
  }
}

// An ordered BLOCK zone, an FEPOINT zone of two triangles and an FEBLOCK
// zone that shares X and the connectivity with it.
std::string SharingSample() {
  FileBytes b;
  b.Head({"X", "P"}).Zone("Grid", 0, 3, 2, 1).Zone("Tri", 3, 4, 2, 0).Zone("Tri2", 2, 4, 2, 0);
  b.EndOfHeader();
  b.Section({}, {1, 2}).Floats({0, 1, 2, 3, 4, 5}).Doubles({6, 7, 8, 9, 10, 11});
  b.Section({}, {1, 2});
  for (int p = 0; p < 4; ++p)
    b.Floats({double(p)}).Doubles({10.0 * p});
  b.Int32(0).Int32s({1, 2, 3, 1, 3, 4});
  return b.Section({1}, {1, 2}).Doubles({-1, -2, -3, -4}).Int32(1).Data;
}

TEST_F(BinaryZoneSectionTest, SharingSampleReadsAlikeInEveryReader) {
  std::string path = WriteBytes("sharing.plt", SharingSample());
  for (Reader reader : EveryReader) {
    SCOPED_TRACE(NameOf(reader));
    MessageRecorder boxes;
    Values shared, own;
    EXPECT_TRUE(ReadWith(reader, path, &shared, 2, 0));
    EXPECT_TRUE(ReadWith(reader, path, &own, 2, 1));
    EXPECT_EQ(shared, (Values{0, 1, 2, 3}));
    EXPECT_EQ(own, (Values{-1, -2, -3, -4}));
    EXPECT_EQ(boxes.Texts(), Texts{});
  }
}

// Two zones of X and P, 4 points each: the first all finite, the second
// holding Odd as its third P, stored in Format (0 BLOCK, 1 POINT) with P of
// value type PType (1 float, 2 double).
std::string OddValueSample(int32_t Format, int32_t PType, double Odd) {
  FileBytes b;
  b.Head({"X", "P"}).Zone("Finite", Format, 4, 1, 1).Zone("Odd", Format, 4, 1, 1).EndOfHeader();
  for (double third : {2.5, Odd}) {
    const Values x = {0, 1, 2, 3}, p = {0.5, 1.5, third, 3.5};
    b.Section({}, {1, PType});
    auto putP = [&](const Values &V) { PType == 1 ? b.Floats(V) : b.Doubles(V); };
    if (Format == 0) {
      b.Floats(x);
      putP(p);
      continue;
    }
    for (size_t i = 0; i < x.size(); ++i) {
      b.Floats({x[i]});
      putP({p[i]});
    }
  }
  return b.Data;
}

// A data set holds finite values only: a value that is not a number, or an
// infinity, is refused by every reader on every road a value takes in (a
// block read as stored, a block converted value by value into the add-on's
// doubles, a POINT section), with a message that names where it lies.
TEST_F(BinaryZoneSectionTest, ValuesThatAreNotFiniteAreRefusedByEveryReader) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const std::string place = " (variable 2 of zone 2, point 3): data files hold finite values only.";
  const std::string notANumber = "Cannot load a value that is not a number" + place;
  const std::string infinite = "Cannot load an infinite value" + place;
  struct Case {
    const char *Name;
    int32_t Format;
    int32_t PType;
    double Odd;
    std::string Message;
  } const cases[] = {
      {"float block", 0, 1, nan, notANumber},
      {"double block", 0, 2, nan, notANumber},
      {"float block, infinity", 0, 1, inf, infinite},
      {"double block, minus infinity", 0, 2, -inf, infinite},
      {"float point", 1, 1, nan, notANumber},
      {"double point", 1, 2, inf, infinite},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.Name);
    ExpectEveryReader(OddValueSample(c.Format, c.PType, c.Odd), false, {c.Message});
  }
  for (int32_t format : {0, 1})
    ExpectEveryReader(OddValueSample(format, 2, 2.5), true, {});
}

TEST_F(BinaryZoneSectionTest, EveryTruncationOfTheSharingSampleIsRefused) {
  ExpectEveryTruncationRefused(SharingSample());
}

TEST_F(BinaryZoneSectionTest, CorruptedNumbersOfTheSharingSampleAreRefusedOrRead) {
  ExpectCorruptedNumbersReadOrRefused(SharingSample());
}

} // namespace
