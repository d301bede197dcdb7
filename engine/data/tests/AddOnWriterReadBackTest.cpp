// An add-on reading a binary data file into arrays: the header alone, a
// file without zones, finite-element connectivity, caller-allocated arrays
// with a variable left out, shared variables, and files whose sections or
// numbers do not fit their header.
#include "DataLoadTestKit.h"
#include "engine/datawriter/AddOnWriterCore.h"

namespace {

using namespace loadkit;

// The writer keeps its open files in shared state, so the fixture resets it on both sides of a
// test. Tests make a file with that writer or, for damaged input, byte by byte with FileBytes, and
// then read it through AddOnArrays.
class AddOnReadBackTest : public LoadFixture {
protected:
  void SetUp() override {
    LoadFixture::SetUp();
    ResetAddOnWriter();
  }
  // Resets the writer before the base class cleans up, because a test that stops at a failed
  // ASSERT can leave a file open.
  void TearDown() override {
    ResetAddOnWriter();
    LoadFixture::TearDown();
  }
  // A BLOCK zone of 3 x 1 x 1 points and an FEPOINT zone of 4 nodes and 2
  // triangles, variables X and Y, and one user record.
  std::string WriteSample() {
    const AddOnWriterShares none;
    EXPECT_EQ(0, AddOnWriterIni("Sample", "X,Y", "sample.plt", nullptr, false));
    EXPECT_EQ(0, AddOnWriterUsr("note"));
    EXPECT_EQ(0, AddOnWriterZne("Line", 3, 1, 1, "BLOCK", none));
    // BLOCK order puts X = 1, 2, 3 before Y = 10, 20, 30, which makes 3 points times 2 variables =
    // 6 values.
    const float line[] = {1, 2, 3, 10, 20, 30};
    EXPECT_EQ(0, AddOnWriterDat(6, line, false));
    EXPECT_EQ(0, AddOnWriterZne("Tri", 4, 2, 0, "FEPOINT", none));
    // FEPOINT order gives an X, Y pair per node. The final true below describes this array of
    // doubles; the file itself was opened with false as its value type.
    const double points[] = {0, 0, 1, 0, 1, 1, 0, 1};
    EXPECT_EQ(0, AddOnWriterDat(8, points, true));
    const int32_t nodes[] = {1, 2, 3, 1, 3, 4};
    EXPECT_EQ(0, AddOnWriterNod(nodes));
    EXPECT_EQ(0, AddOnWriterEnd());
    return "sample.plt";
  }
};

TEST_F(AddOnReadBackTest, ReadsHeaderValuesAndZeroBasedConnectivity) {
  std::string path = WriteSample();
  AddOnArrays header;
  ASSERT_TRUE(header.Read(path, true));
  EXPECT_EQ(75, header.Version);
  EXPECT_STREQ("Sample", header.Title);
  EXPECT_EQ(2, header.NumZones);
  EXPECT_EQ(2, header.NumVars);
  EXPECT_STREQ("Tri", header.ZoneNames->Items[1]);
  EXPECT_STREQ("note", header.UserRec->Items[0]);
  EXPECT_EQ(nullptr, header.Data);

  AddOnArrays all;
  ASSERT_TRUE(all.Read(path, false));
  // For a finite-element zone the three sizes are nodes, elements and nodes per element: 4, 2 and
  // 3, although the writer was given 0 for the last.
  EXPECT_EQ(4, all.I[1]);
  EXPECT_EQ(2, all.J[1]);
  EXPECT_EQ(3, all.K[1]);
  EXPECT_EQ(1, all.Type[1]);
  EXPECT_EQ(0, all.Type[0]);
  EXPECT_EQ((Values{10, 20, 30}), all.Of(0, 1));
  EXPECT_EQ((Values{0, 1, 1, 0}), all.Of(1, 0));
  EXPECT_EQ((Values{0, 0, 1, 1}), all.Of(1, 1));
  EXPECT_EQ(nullptr, all.NodeMap[0]);
  // The writer takes node numbers from 1 and the reader hands them out from 0, so the triangle 1,
  // 3, 4 comes back as 0, 2, 3.
  EXPECT_EQ((std::vector<int32_t>{0, 1, 2, 0, 2, 3}),
            std::vector<int32_t>(all.NodeMap[1], all.NodeMap[1] + 6));
  EXPECT_TRUE(Messages.Texts().empty());
}

TEST_F(AddOnReadBackTest, AFileWithoutZonesHasNoArrays) {
  ASSERT_EQ(0, AddOnWriterIni("Empty", "A B", "empty.plt", nullptr, false));
  ASSERT_EQ(0, AddOnWriterEnd());
  AddOnArrays result;
  ASSERT_TRUE(result.Read("empty.plt", false));
  EXPECT_EQ(0, result.NumZones);
  // The two names passed to the writer do not count here: without a zone the reader reports 0
  // variables.
  EXPECT_EQ(0, result.NumVars);
  EXPECT_EQ(nullptr, result.Data);
  EXPECT_EQ(nullptr, result.I);
}

TEST_F(AddOnReadBackTest, CallerArraysWithAVariableLeftOut) {
  std::string path = WriteSample();
  double x0[3], x1[4], y1[4];
  int32_t nodes[6];
  // The pointers run zone by zone and, within a zone, by variable. The null entry leaves out Y of
  // the first zone; the null in maps belongs to that same zone, which has no connectivity.
  double *data[] = {x0, nullptr, x1, y1};
  int32_t *maps[] = {nullptr, nodes};
  AddOnArrays result;
  result.Raw = true;
  result.Data = data;
  result.NodeMap = maps;
  ASSERT_TRUE(result.Read(path, false));
  EXPECT_EQ((Values{1, 2, 3}), Values(x0, x0 + 3));
  EXPECT_EQ((Values{0, 0, 1, 1}), Values(y1, y1 + 4));
  EXPECT_EQ(3, nodes[5]);
}

TEST_F(AddOnReadBackTest, SharedVariablesTakeThePreviousZone) {
  const AddOnWriterShares none;
  AddOnWriterShares shares;
  ASSERT_TRUE(AddOnWriterParseDupList("2", &shares));
  ASSERT_EQ(0, AddOnWriterIni("T", "X,Y", "share.plt", nullptr, false));
  ASSERT_EQ(0, AddOnWriterZne("A", 2, 1, 1, "POINT", none));
  const float a[] = {1, 10, 2, 20};
  ASSERT_EQ(0, AddOnWriterDat(4, a, false));
  ASSERT_EQ(0, AddOnWriterZne("B", 2, 1, 1, "POINT", shares));
  // Zone B has 2 points and takes Y from zone A, so two X values complete it.
  const float b[] = {3, 4};
  ASSERT_EQ(0, AddOnWriterDat(2, b, false));
  ASSERT_EQ(0, AddOnWriterEnd());
  AddOnArrays result;
  ASSERT_TRUE(result.Read("share.plt", false));
  EXPECT_EQ((Values{3, 4}), result.Of(1, 0));
  EXPECT_EQ((Values{10, 20}), result.Of(1, 1));
}

TEST_F(AddOnReadBackTest, SectionsThatDoNotFitTheHeaderAreRefused) {
  // Returns fresh bytes on each call: a header for two zones and the section of the first. A case
  // appends to them whatever comes in place of a proper second section.
  auto file = [] {
    FileBytes b;
    b.Head({"X", "Y"}).Zone("A", 0, 1, 1, 1).Zone("B", 0, 1, 1, 1).EndOfHeader();
    b.Section({}, {1, 1}).Floats({1, 2});
    return b;
  };
  struct Case {
    std::string Data;
    std::string Message;
  };
  const Case cases[] = {
      {file().Data, "Corrupt input file"}, // one section short: its marker is missing
      {file().Section({}, {1, 1}).Floats({1, 2}).Section({}, {1, 1}).Floats({1, 2}).Data,
       "Datafile is corrupted"}, // one section too many
      {file().Section({0}, {1, 1}).Floats({1, 2}).Data, "Datafile is corrupted"},
      {file().Marker(42).Data, "Corrupt input file"},
      {file().Section({}, {1, 9}).Data, "Invalid data type - binary input file corrupted"},
  };
  for (const Case &c : cases) {
    Messages.Boxes.clear();
    AddOnArrays result;
    EXPECT_FALSE(result.Read(WriteBytes("bad.plt", c.Data), false));
    EXPECT_EQ(Texts{c.Message}, Messages.Texts());
    EXPECT_EQ(nullptr, result.Data);
    EXPECT_EQ(2, result.NumZones); // the header outputs stay with the caller
  }
  FileBytes shared;
  // The first section has no earlier zone to take a variable from. The message counts zones from
  // 1.
  shared.Head({"X", "Y"}).Zone("A", 0, 1, 1, 1).EndOfHeader().Section({1}, {1, 1}).Floats({1});
  Messages.Boxes.clear();
  AddOnArrays result;
  EXPECT_FALSE(result.Read(WriteBytes("first.plt", shared.Data), false));
  EXPECT_EQ(Texts{"Cannot dup vars for zone 1"}, Messages.Texts());
}

} // namespace
