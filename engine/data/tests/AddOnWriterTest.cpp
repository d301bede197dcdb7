// The streaming data-file writer of add-ons: files that load back, several
// open files and the current one, shared variables and connectivity, node
// numbers, the value type of each file, custom labels, user records,
// geometry and text records, and the scratch and unfinished files that
// must not outlive a file.
#include "DataLoadTestKit.h"
#include "engine/datawriter/AddOnWriterCore.h"
#include "engine/data/AddOnWriterRecords.h"

#include <cmath>

namespace {

using namespace loadkit;

// Checks the syntax of the list, not whether it suits a zone: "3" parses here and is refused by
// AddOnWriterZne when the file has two variables. A failed parse is reported with the list but
// does not stop the test.
AddOnWriterShares Shares(const char *DupList) {
  AddOnWriterShares shares;
  EXPECT_TRUE(AddOnWriterParseDupList(DupList, &shares)) << DupList;
  return shares;
}

// For zones that bring all their own values and nodes.
const AddOnWriterShares NoShares;

// Gives consecutive values, so a position can be told from its value: Floats(20, 0) is 0 to 19,
// and in a BLOCK zone of 10 points the second variable then starts at 10.
std::vector<float> Floats(int32_t Count, float First) {
  std::vector<float> values;
  for (int32_t i = 0; i < Count; ++i)
    values.push_back(First + float(i));
  return values;
}

// The false says that the array holds floats. It does not choose the type stored in the file,
// which is set when the file is opened.
int32_t PutFloats(const std::vector<float> &Values) {
  return AddOnWriterDat(static_cast<int32_t>(Values.size()), Values.data(), false);
}

// Names of the files in the scratch folder's working directory.
Texts WorkFiles() {
  Texts names;
  for (const auto &entry : std::filesystem::directory_iterator(testsupport::ScratchPath("work")))
    names.push_back(entry.path().filename().string());
  // A directory is listed in no particular order, so the names are sorted to compare with a fixed
  // list. Subfolders are listed too.
  std::sort(names.begin(), names.end());
  return names;
}

// Tests hand the writer bare file names, which end up in the work folder, and load the result back
// through Path. The writer's open files outlive a single call, hence the reset before and after a
// test.
class AddOnWriterTest : public LoadFixture {
protected:
  void SetUp() override {
    LoadFixture::SetUp();
    ResetAddOnWriter();
  }
  void TearDown() override {
    ResetAddOnWriter();
    LoadFixture::TearDown();
  }
  // The same file as the bare name given to the writer, spelled out for loading and for direct
  // access.
  std::string Path(const char *Name) {
    return testsupport::ScratchPath(std::string("work/") + Name);
  }
};

TEST_F(AddOnWriterTest, ABlockZoneLoadsBack) {
  ASSERT_EQ(0, AddOnWriterIni("Title", "X,Y", "out.plt", nullptr, false));
  ASSERT_EQ(0, AddOnWriterZne("Zone", 10, 1, 1, "BLOCK", NoShares));
  EXPECT_EQ(0, PutFloats(Floats(20, 0)));
  ASSERT_EQ(0, AddOnWriterEnd());
  ASSERT_TRUE(Load({Path("out.plt")}));
  EXPECT_EQ((Texts{"X", "Y"}), VarNamesOf(Current()));
  EXPECT_EQ(FieldDataType_Float, GetFieldDataType(GetFieldDataPtr(Current(), 0, 1)));
  EXPECT_EQ(10.0, ValuesOf(Current(), 0, 1)[0]);
  // No scratch folder was named, and still nothing but the finished file may be left in the work
  // folder.
  EXPECT_EQ(Texts{"out.plt"}, WorkFiles());
}

TEST_F(AddOnWriterTest, VariableNamesAreSplitAtCommasOrBlanks) {
  struct Case {
    const char *Variables;
    Texts Names;
  };
  // Where the list has a comma, blanks inside a name are kept, as in "Head (m)", and blanks around
  // it are dropped. Without a comma, runs of blanks separate the names and yield no empty ones.
  const Case cases[] = {{"X, Y ,Z", {"X", "Y", "Z"}},
                        {" X(m) Y(m)  C(mg/L) ", {"X(m)", "Y(m)", "C(mg/L)"}},
                        {"Head (m),Flow", {"Head (m)", "Flow"}}};
  for (const Case &c : cases) {
    ASSERT_EQ(0, AddOnWriterIni("T", c.Variables, "names.plt", nullptr, false));
    ASSERT_EQ(0, AddOnWriterZne("Z", 2, 1, 1, "POINT", NoShares));
    // Two points per expected name. If the writer split the list into another number of variables,
    // the zone would not be complete and the end would fail.
    ASSERT_EQ(0, PutFloats(Floats(int32_t(c.Names.size()) * 2, 1)));
    ASSERT_EQ(0, AddOnWriterEnd());
    ASSERT_TRUE(Load({Path("names.plt")}));
    EXPECT_EQ(c.Names, VarNamesOf(Current()));
  }
  // A list of blanks and an empty file name are both refused, and neither attempt leaves a file
  // behind.
  EXPECT_EQ(-1, AddOnWriterIni("T", "   ", "none.plt", nullptr, false));
  EXPECT_EQ(-1, AddOnWriterIni("T", "X", "", nullptr, false));
  EXPECT_EQ(Texts{"names.plt"}, WorkFiles());
}

TEST_F(AddOnWriterTest, SeveralFilesAndTheCurrentOne) {
  ASSERT_EQ(0, AddOnWriterIni("A", "X Y", "a.plt", nullptr, false));
  ASSERT_EQ(0, AddOnWriterIni("B", "U V", "b.plt", nullptr, false));
  ASSERT_EQ(0, AddOnWriterZne("InA", 1, 1, 1, "BLOCK", NoShares)); // the first stays current
  ASSERT_EQ(0, PutFloats({1, 2}));
  ASSERT_EQ(0, AddOnWriterFil(2));
  ASSERT_EQ(0, AddOnWriterZne("InB", 1, 1, 1, "BLOCK", NoShares));
  // Files are numbered from 1 and two are open, so 3 and 0 name none.
  EXPECT_EQ(-1, AddOnWriterFil(3));
  EXPECT_EQ(-1, AddOnWriterFil(0));
  ASSERT_EQ(0, AddOnWriterFil(1));
  ASSERT_EQ(0, AddOnWriterEnd());
  ASSERT_EQ(0, PutFloats({3, 4})); // ending the first made the second current
  ASSERT_EQ(0, AddOnWriterEnd());
  // Both files have been ended, so there is no current one left to end.
  EXPECT_EQ(-1, AddOnWriterEnd());
  // The files name their variables X, Y and U, V. Loading by position puts U under X and V under
  // Y, where matching by name would find nothing in common.
  ASSERT_TRUE(Load({Path("a.plt"), Path("b.plt")}, ReadDataOption_NewData,
                   [](DataSetLoadInfo_t &info) { info.VarLoadMode = VarLoadMode_ByPosition; }));
  EXPECT_EQ((Texts{"InA", "InB"}), ZoneNamesOf(Current()));
  EXPECT_EQ((Values{4}), ValuesOf(Current(), 1, 1));
}

TEST_F(AddOnWriterTest, SharedVariablesCountTowardsTheZone) {
  ASSERT_EQ(0, AddOnWriterIni("T", "X,Y", "share.plt", nullptr, false));
  ASSERT_EQ(0, AddOnWriterZne("One", 10, 1, 1, "BLOCK", NoShares));
  ASSERT_EQ(0, PutFloats(Floats(20, 0)));
  ASSERT_EQ(0, AddOnWriterZne("Two", 10, 1, 1, "BLOCK", Shares("2")));
  // The zone needs 10 points times 2 variables = 20 values. The shared Y accounts for 10 of them,
  // so the 10 values of X complete it.
  ASSERT_EQ(0, PutFloats(Floats(10, 100)));
  ASSERT_EQ(0, AddOnWriterEnd());
  ASSERT_TRUE(Load({Path("share.plt")}));
  EXPECT_EQ(ValuesOf(Current(), 0, 1), ValuesOf(Current(), 1, 1));
  EXPECT_EQ(100.0, ValuesOf(Current(), 1, 0)[0]);

  // Ten values too many: the next zone and the end fail, and no file is
  // put in place.
  ASSERT_EQ(0, AddOnWriterIni("T", "X,Y", "over.plt", nullptr, false));
  ASSERT_EQ(0, AddOnWriterZne("One", 10, 1, 1, "BLOCK", NoShares));
  ASSERT_EQ(0, PutFloats(Floats(20, 0)));
  ASSERT_EQ(0, AddOnWriterZne("Two", 10, 1, 1, "BLOCK", Shares("2")));
  ASSERT_EQ(0, PutFloats(Floats(10, 0)));
  // The zone is already full at this point, yet the call succeeds. The surplus is noticed when the
  // next zone or the end checks the count.
  ASSERT_EQ(0, PutFloats(Floats(10, 0)));
  EXPECT_EQ(-1, AddOnWriterZne("Three", 10, 1, 1, "BLOCK", NoShares));
  EXPECT_EQ(-1, AddOnWriterEnd());
  EXPECT_EQ(Texts{"share.plt"}, WorkFiles());
}

TEST_F(AddOnWriterTest, SharedConnectivityFollowsTheValues) {
  const int32_t nodes[] = {1, 2, 3, 1, 3, 4};
  ASSERT_EQ(0, AddOnWriterIni("T", "X,Y", "fe.plt", nullptr, false));
  ASSERT_EQ(0, AddOnWriterZne("One", 4, 2, 0, "FEPOINT", NoShares));
  // The zone has 4 nodes and 2 variables, so connectivity is accepted once 8 values are in.
  EXPECT_EQ(-1, AddOnWriterNod(nodes)); // values first
  ASSERT_EQ(0, PutFloats(Floats(8, 0)));
  ASSERT_EQ(0, AddOnWriterNod(nodes));
  EXPECT_EQ(-1, AddOnWriterNod(nodes)); // once
  // Shares X and the connectivity with the zone before, which leaves the 4 values of Y to write.
  ASSERT_EQ(0, AddOnWriterZne("Two", 4, 2, 0, "FEPOINT", Shares("1,FECONNECT")));
  // The values of a zone may arrive in several calls; here two halves make up Y.
  ASSERT_EQ(0, PutFloats({10, 11}));
  ASSERT_EQ(0, PutFloats({12, 13}));
  // The nodes come from zone One, so the zone takes none of its own.
  EXPECT_EQ(-1, AddOnWriterNod(nodes));
  ASSERT_EQ(0, AddOnWriterEnd());

  std::string bytes = testsupport::ReadFile(Path("fe.plt"));
  // The expected end of the file: the four floats of Y in 16 bytes, then one 4-byte integer 1 for
  // the shared connectivity. Finding the integer last shows that it is written after the values,
  // not before them.
  std::string tail(16 + 4, '\0');
  const float last[] = {10, 11, 12, 13};
  const int32_t share = 1;
  std::memcpy(tail.data(), last, 16);
  std::memcpy(tail.data() + 16, &share, 4);
  EXPECT_EQ(tail, bytes.substr(bytes.size() - tail.size()));

  ASSERT_TRUE(Load({Path("fe.plt")}));
  int32_t *map = nullptr;
  ASSERT_TRUE(GetZoneNodeMapRawPtr(Current(), 1, &map));
  // Loading resolves the share: the second zone has a full node map, counted from 0.
  EXPECT_EQ((std::vector<int32_t>{0, 1, 2, 0, 2, 3}), std::vector<int32_t>(map, map + 6));
  EXPECT_EQ(ValuesOf(Current(), 0, 0), ValuesOf(Current(), 1, 0));
  EXPECT_EQ((Values{10, 11, 12, 13}), ValuesOf(Current(), 1, 1));
}

TEST_F(AddOnWriterTest, RefusedZonesAndNodesWriteNothing) {
  ASSERT_EQ(0, AddOnWriterIni("T", "X,Y", "refuse.plt", nullptr, false));
  EXPECT_EQ(-1, PutFloats({1}));                                       // no zone yet
  EXPECT_EQ(-1, AddOnWriterZne("Z", 4, 2, 0, "FEPOINT", Shares("1"))); // sharing in zone 1
  // The format name must be in capitals.
  EXPECT_EQ(-1, AddOnWriterZne("Z", 4, 2, 0, "fepoint", NoShares));
  EXPECT_EQ(-1, AddOnWriterZne("Z", 0, 1, 1, "BLOCK", NoShares));
  // The same zone is accepted below with 0 in place of the 4.
  EXPECT_EQ(-1, AddOnWriterZne("Z", 4, 2, 4, "FEBLOCK", NoShares));
  ASSERT_EQ(0, AddOnWriterZne("Z", 4, 2, 0, "FEBLOCK", NoShares));
  ASSERT_EQ(0, PutFloats(Floats(8, 0)));
  // The zone has 4 nodes, so valid numbers are 1 to 4. The bad one sits in the last place: a
  // writer that stored numbers while checking them would already have put out five, and the valid
  // call further down would no longer fit.
  for (int32_t bad : {0, 5, -1}) {
    const int32_t nodes[] = {1, 2, 3, 1, 3, bad};
    EXPECT_EQ(-1, AddOnWriterNod(nodes)) << bad;
  }
  EXPECT_EQ(-1, AddOnWriterZne("Next", 1, 1, 1, "BLOCK", NoShares)); // nodes missing
  const int32_t nodes[] = {1, 2, 3, 1, 3, 4};
  ASSERT_EQ(0, AddOnWriterNod(nodes));
  AddOnWriterShares shares;
  EXPECT_FALSE(AddOnWriterParseDupList("1,X", &shares));
  std::string fifty;
  // Builds "1,2,...,50,", which is refused while parsing, before a zone is involved.
  for (int i = 1; i <= 50; ++i)
    fifty += std::to_string(i) + ",";
  EXPECT_FALSE(AddOnWriterParseDupList(fifty.c_str(), &shares));
  // These lists parse but do not fit the zone: an ordered zone has no connectivity to share, the
  // file has two variables counted from 1, and a variable may be listed once.
  for (const char *dup : {"FECONNECT", "3", "0", "1,1"})
    EXPECT_EQ(-1, AddOnWriterZne("Z2", 1, 1, 1, "BLOCK", Shares(dup))) << dup;
  ASSERT_EQ(0, AddOnWriterEnd());
  ASSERT_TRUE(Load({Path("refuse.plt")}));
  // None of the refused zones left a trace in the file.
  EXPECT_EQ(Texts{"Z"}, ZoneNamesOf(Current()));
}

// A call with a value that is not finite writes none of its values; the
// zone goes on with the next call.
TEST_F(AddOnWriterTest, ValuesThatAreNotFiniteAreRefused) {
  // Runs with a float file and a double file, and feeds both arrays of either type, so the check
  // must not depend on the stored type.
  for (bool isDouble : {false, true}) {
    SCOPED_TRACE(isDouble);
    ASSERT_EQ(0, AddOnWriterIni("T", "X,Y", "finite.plt", nullptr, isDouble));
    ASSERT_EQ(0, AddOnWriterZne("Z", 2, 1, 1, "BLOCK", NoShares));
    EXPECT_EQ(-1, PutFloats({1, NAN}));
    const double infinite[] = {1, 2, -INFINITY};
    EXPECT_EQ(-1, AddOnWriterDat(3, infinite, true));
    // Fills the 2 by 2 values exactly. Had the leading 1 of a refused call been kept, the count
    // would be off and the end would fail.
    ASSERT_EQ(0, PutFloats({1, 2, 3, 4}));
    ASSERT_EQ(0, AddOnWriterEnd());
    ASSERT_TRUE(Load({Path("finite.plt")}));
    EXPECT_EQ((Values{3, 4}), ValuesOf(Current(), 0, 1));
  }
}

TEST_F(AddOnWriterTest, EachFileKeepsItsValueType) {
  ASSERT_EQ(0, AddOnWriterIni("T", "X,Y", "float.plt", nullptr, false));
  ASSERT_EQ(0, AddOnWriterIni("T", "X,Y", "double.plt", nullptr, true));
  // Both files receive the same floats, so a difference on loading can come from the flag given to
  // AddOnWriterIni alone. Opening the second file must not change the type of the first.
  for (int32_t file : {1, 2}) {
    ASSERT_EQ(0, AddOnWriterFil(file));
    ASSERT_EQ(0, AddOnWriterZne("Z", 2, 1, 1, "BLOCK", NoShares));
    ASSERT_EQ(0, PutFloats({1.5f, 2, 3, 4}));
  }
  // The second file is current and ends first; the first then becomes current for the next call.
  ASSERT_EQ(0, AddOnWriterEnd());
  ASSERT_EQ(0, AddOnWriterEnd());
  ASSERT_TRUE(Load({Path("float.plt")}));
  EXPECT_EQ(FieldDataType_Float, GetFieldDataType(GetFieldDataPtr(Current(), 0, 0)));
  ASSERT_TRUE(Load({Path("double.plt")}));
  EXPECT_EQ(FieldDataType_Double, GetFieldDataType(GetFieldDataPtr(Current(), 0, 0)));
  EXPECT_EQ((Values{1.5, 2}), ValuesOf(Current(), 0, 0));
}

TEST_F(AddOnWriterTest, LabelsUserRecordsGeometryAndText) {
  ASSERT_EQ(0, AddOnWriterIni("T", "X,Y", "records.plt", nullptr, false));
  // A backslash keeps a quote inside a label, so the second label reads back as Mid "dle".
  EXPECT_EQ(0, AddOnWriterLab("\"Low\" \"Mid \\\"dle\\\"\" \"High\""));
  EXPECT_EQ(-1, AddOnWriterLab("no quotes"));
  EXPECT_EQ(0, AddOnWriterUsr("user data"));
  EXPECT_EQ(-1, AddOnWriterUsr(""));
  // The points of the segments lie one after the other in x and y: the first segment has 10 and
  // 20, the second has 30.
  const int32_t segPts[] = {2, 1};
  const float x[] = {10, 20, 30};
  const float y[] = {40, 50, 60};
  AddOnWriterGeom_s geom{};
  geom.XPos = 50;
  geom.YPos = 25;
  geom.PosCoordMode = 1;
  geom.AttachToZone = 1;
  geom.Zone = 0;
  geom.LineThickness = 0.1;
  geom.PatternLength = 2;
  geom.NumEllipsePts = 72;
  geom.ArrowheadSize = 5;
  geom.ArrowheadAngle = 30;
  geom.NumSegments = 2;
  geom.NumSegPts = segPts;
  geom.XGeomData = x;
  geom.YGeomData = y;
  EXPECT_EQ(0, AddOnWriterGeo(geom));
  // Static because the lambdas below capture nothing and could not use a local array otherwise.
  static const float infiniteY[] = {40, INFINITY, 60};
  // The plus turns each lambda into a plain function pointer, which gives the list a single
  // element type. Each change starts from a fresh copy of the valid geometry. With 51 segments the
  // count has to be refused before the lengths are read, as segPts holds two.
  for (auto change : {+[](AddOnWriterGeom_s &g) { g.GeomType = 6; },
                      +[](AddOnWriterGeom_s &g) { g.NumSegments = 0; },
                      +[](AddOnWriterGeom_s &g) { g.NumSegments = 51; },
                      // Values a data file cannot hold.
                      +[](AddOnWriterGeom_s &g) { g.XPos = NAN; },
                      +[](AddOnWriterGeom_s &g) { g.YGeomData = infiniteY; }}) {
    AddOnWriterGeom_s bad = geom;
    change(bad);
    EXPECT_EQ(-1, AddOnWriterGeo(bad));
  }
  AddOnWriterText_s text{};
  text.XPos = 10;
  text.YPos = 20;
  text.PosCoordMode = 1;
  text.FontHeightUnits = 1;
  text.FontHeight = 3.5;
  text.Angle = 90;
  text.LineSpacing = 1;
  text.BoxLineThickness = 0.1;
  text.Text = "Hello";
  AddOnWriterText_s notFinite = text;
  notFinite.Angle = NAN;
  EXPECT_EQ(-1, AddOnWriterTxt(notFinite));
  EXPECT_EQ(0, AddOnWriterTxt(text));
  ASSERT_EQ(0, AddOnWriterZne("Z", 1, 1, 1, "BLOCK", NoShares));
  ASSERT_EQ(0, PutFloats({1, 2}));
  ASSERT_EQ(0, AddOnWriterEnd());
  // With the last file ended there is none to write to, so records that were fine before are
  // refused.
  EXPECT_EQ(-1, AddOnWriterGeo(geom));
  EXPECT_EQ(-1, AddOnWriterTxt(text));

  ASSERT_TRUE(Load({Path("records.plt")}));
  ASSERT_EQ(1, Current()->NumCustomLabels);
  EXPECT_EQ((Texts{"Low", "Mid \"dle\"", "High"}),
            Texts(Current()->CustomLabels[0]->Items, Current()->CustomLabels[0]->Items + 3));
  const FrameAnnotations_s &annotations = GetFrameAnnotations(CurFrame);
  ASSERT_EQ(1u, annotations.Geoms.size());
  const DataFileGeom_s &g = annotations.Geoms[0];
  // Positions and sizes in frame units are given in percent and stored as fractions: 50 becomes
  // 0.5 and the line thickness 0.1 becomes 0.001. The arrowhead angle goes from degrees to
  // radians.
  EXPECT_DOUBLE_EQ(0.5, g.XPos);
  EXPECT_EQ(0, g.Zone);
  EXPECT_DOUBLE_EQ(0.001, g.LineThickness);
  EXPECT_NEAR(30 * M_PI / 180, g.ArrowheadAngle, 1e-12);
  ASSERT_EQ(2u, g.Segments.size());
  // The points are scaled as well, 20 to 0.2 and 60 to 0.6. The tolerance allows for
  // single-precision rounding.
  EXPECT_NEAR(0.2, g.Segments[0].X[1], 1e-7);
  EXPECT_NEAR(0.6, g.Segments[1].Y[0], 1e-7);
  ASSERT_EQ(1u, annotations.Texts.size());
  EXPECT_DOUBLE_EQ(0.035, annotations.Texts[0].FontHeight);
  // The text was not attached to a zone, which reads back as -1, while the attached geometry above
  // has zone 0.
  EXPECT_EQ(-1, annotations.Texts[0].Zone);
  EXPECT_STREQ("Hello", annotations.Texts[0].Text.get());
}

TEST_F(AddOnWriterTest, ScratchFilesLiveOnlyWhileTheFileIsOpen) {
  std::filesystem::create_directories(Path("scratch"));
  ASSERT_EQ(0, AddOnWriterIni("T", "X,Y", "out.plt", Path("scratch").c_str(), false));
  Texts scratch;
  for (const auto &entry : std::filesystem::directory_iterator(Path("scratch")))
    scratch.push_back(entry.path().filename().string());
  ASSERT_EQ(1u, scratch.size());
  // The scratch name starts with this prefix and has 9 characters in all.
  EXPECT_EQ(0u, scratch[0].find("qz1"));
  EXPECT_EQ(9u, scratch[0].size());
  ASSERT_EQ(0, AddOnWriterZne("Z", 1, 1, 1, "BLOCK", NoShares));
  EXPECT_EQ(-1, AddOnWriterEnd()); // incomplete: the end fails
  EXPECT_TRUE(std::filesystem::is_empty(Path("scratch")));
  // What remains is the scratch folder itself; out.plt was never put in place.
  EXPECT_EQ(Texts{"scratch"}, WorkFiles());

  // A file whose target cannot be created leaves no scratch file either.
  EXPECT_EQ(-1, AddOnWriterIni("T", "X", "missing/out.plt", Path("scratch").c_str(), false));
  EXPECT_TRUE(std::filesystem::is_empty(Path("scratch")));
  EXPECT_EQ(-1, AddOnWriterIni("T", "X", "out.plt", "no-such-dir", false));
  EXPECT_EQ(Texts{"scratch"}, WorkFiles());
}

TEST_F(AddOnWriterTest, AFailedEndKeepsTheOldFile) {
  testsupport::WriteFile(Path("keep.plt"), "old");
  ASSERT_EQ(0, AddOnWriterIni("T", "X,Y", "keep.plt", nullptr, false));
  ASSERT_EQ(0, AddOnWriterZne("Z", 2, 1, 1, "BLOCK", NoShares));
  // The zone needs 2 points times 2 variables = 4 values and gets one, so the end must fail.
  ASSERT_EQ(0, PutFloats({1}));
  EXPECT_EQ(-1, AddOnWriterEnd());
  // The old content survives only if the writer leaves the target alone until the new file is
  // complete.
  EXPECT_EQ("old", testsupport::ReadFile(Path("keep.plt")));
  EXPECT_EQ(Texts{"keep.plt"}, WorkFiles());
}

} // namespace
