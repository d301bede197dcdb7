// Loading data files: the reader registry, the header pass with converted
// files and their temporary files, and the data pass: zones over several
// files, the IJK skip in BLOCK and POINT sections, zone and variable
// choices, shared variables and connectivity, placeholder zones, matching
// by name, appending, one-variable files, custom labels, and failed loads
// that leave the current data set as it was.
#include "DataLoadTestKit.h"
#include "engine/data/LoadInfoChecks.h"

#include <filesystem>
#include <fstream>

namespace {

using namespace loadkit;

// ---- A converter for the tests -------------------------------------------------------
// Its "ASCII" files are the text "FAKE" followed by the bytes of the binary
// data file to make; a file without the prefix fails with a message.

Texts ConvertedFrom;
// Holds the temporary names in call order, so entry n belongs to entry n of ConvertedFrom. Both
// lists are globals that outlive a test, which is why the fixture empties them.
Texts TempFilesSeen;

// Both names are recorded before the content is looked at, so a refused file appears in the lists
// as well.
ZynBoolean_t FakeConverter(char *DataFName, char *TempFName, char **MessageString) {
  ConvertedFrom.push_back(DataFName);
  TempFilesSeen.push_back(TempFName);
  std::string data = testsupport::ReadFile(DataFName);
  // rfind with start position 0 can match at the very beginning and nowhere else, which makes this
  // a prefix test without a scan of the whole file.
  if (data.rfind("FAKE", 0) != 0) {
    *MessageString = DupString("Not a fake file");
    return false;
  }
  // Binary mode keeps the data bytes from being translated as text. The unnamed stream is
  // destroyed at the end of this statement, so the file is flushed and closed before the function
  // reports success.
  std::ofstream(TempFName, std::ios::binary) << data.substr(4);
  return true;
}

// A file of Count ordered zones "<Prefix>1".. of 2 x 1 x 1 points and one
// float variables X and Y, X holding the zone's number.
std::string ZonesFile(const std::string &Prefix, int Count) {
  // The default version 75 makes integers int32 and ends strings with a 0 code. All zone headers
  // come first, then the end marker, then the data sections.
  FileBytes b;
  b.Head({"X", "Y"});
  for (int z = 1; z <= Count; ++z)
    b.Zone(Prefix + std::to_string(z), 0, 2, 1, 1);
  b.EndOfHeader();
  // A section carries no zone name, so the sections must follow in the order of the zone headers.
  // In BLOCK packing, zone 3 gets 3, 3 for X and then 0, 0 for Y.
  for (int z = 1; z <= Count; ++z)
    b.Section({}, {1, 1}).Floats({double(z), double(z), 0, 0});
  return b.Data;
}

class DataLoadTest : public LoadFixture {
protected:
  // The fixture's own set-up runs first; the two lists are then cleared so that comparisons with a
  // single name cannot see entries of an earlier test.
  void SetUp() override {
    LoadFixture::SetUp();
    ConvertedFrom.clear();
    TempFilesSeen.clear();
  }
  // Expects an empty registry: the converter must become reader 0, the number the tests pass to
  // ReadDataFileHeaders. A failed ASSERT returns from this helper, not from the test that called
  // it.
  void RegisterFake() {
    ASSERT_EQ(0, RegisterDataSetReader(FakeConverter, nullptr, "ZYNARIS", nullptr, nullptr, "dat"));
  }
};

// ---- Registry ------------------------------------------------------------------------------

ZynBoolean_t FakeLoader(StringList_pa) {
  return true;
}
void FakeSelection() {}

// Reader 0 is taken by "ZYNARIS" first, so the duplicate case has something to collide with. Later
// steps depend on the exact count of registered readers, so their order matters.
TEST_F(DataLoadTest, RegistryRefusesBadDuplicateAndTooManyReaders) {
  RegisterFake();
  struct Case {
    DataSetConverter_pf Converter;
    DataSetLoader_pf Loader;
    const char *Name;
    DataSetLoaderSelection_pf Selection;
    std::string Message;
  };
  // In turn: no callback at all, converter and loader together, an empty name, a loader without
  // its selection callback, and a name that differs from a registered one just in case. The
  // messages are compared whole, so the blanks padding the name are part of the expectation.
  const Case cases[] = {
      {nullptr, nullptr, "A", nullptr, "Attempt to register invalid DataSet Converter"},
      {FakeConverter, FakeLoader, "A", FakeSelection,
       "Attempt to register invalid DataSet Converter"},
      {FakeConverter, nullptr, "", nullptr, "Attempt to register invalid DataSet Converter"},
      {nullptr, FakeLoader, "A", nullptr,
       "Invalid LoaderSelectionCallback in attempt to register a dataset loader"},
      {FakeConverter, nullptr, "zynaris", nullptr,
       "Duplicate DataSetReaders: zynaris                       "},
  };
  for (const Case &c : cases) {
    Messages.Boxes.clear();
    EXPECT_EQ(-1,
              RegisterDataSetReader(c.Converter, c.Loader, c.Name, c.Selection, nullptr, nullptr));
    EXPECT_EQ(Texts{c.Message}, Messages.Texts()) << c.Name;
  }
  // Getting number 1 shows that none of the five refused attempts used up a slot.
  EXPECT_EQ(1,
            RegisterDataSetReader(nullptr, FakeLoader, "Loader", FakeSelection, nullptr, nullptr));
  // Fills the numbers 2 to MaxDataSetReaders - 1, so that the next registration, valid in itself,
  // fails for lack of room.
  for (int r = 2; r < MaxDataSetReaders; ++r)
    EXPECT_EQ(r, RegisterDataSetReader(FakeConverter, nullptr, ("R" + std::to_string(r)).c_str(),
                                       nullptr, nullptr, nullptr));
  Messages.Boxes.clear();
  EXPECT_EQ(-1, RegisterDataSetReader(FakeConverter, nullptr, "Last", nullptr, nullptr, nullptr));
  EXPECT_EQ(-1, GetDataSetReaderNum("Nobody"));
  EXPECT_EQ((Texts{"Too many dataset converters and loaders",
                   "Unknown DataSet Reader: Nobody                        "}),
            Messages.Texts());
  // Registered as "Loader": the lookup ignores case, as the duplicate check does.
  EXPECT_EQ(1, GetDataSetReaderNum("LOADER"));
  EXPECT_STREQ("dat", DataSetReaders[0].FNameExtension);
}

// ---- Header pass and conversion -------------------------------------------------------

TEST_F(DataLoadTest, ConvertsOnlyTheAsciiFileAndDeletesItsTemporaryFileWithTheLoadInfo) {
  RegisterFake();
  std::string ascii = WriteBytes("first.dat", "FAKE" + ZonesFile("A", 3));
  std::string binary = WriteBytes("second.plt", ZonesFile("B", 2));
  OwnedStringList names(ListOf({ascii, binary}));
  // Kept on the heap so that the test can end the record's life with reset() and look at the
  // temporary files before and after, while the data set stays loaded.
  auto info = std::make_unique<DataSetLoadInfo_t>();
  ZoneSpec_t *zones = nullptr;
  int16_t total = 0;
  // One reader number serves the whole list. The second file starts with the binary magic and is
  // read directly, so the converter sees the first file alone.
  ASSERT_TRUE(ReadDataFileHeaders(0, names.get(), info.get(), &zones, &total));

  EXPECT_EQ(Texts{ascii}, ConvertedFrom);
  const LoadedFile_t *first = info->FileList.get();
  ASSERT_TRUE(first && first->ConvertedFileName && first->Next);
  EXPECT_EQ(TempFilesSeen, Texts{first->ConvertedFileName});
  EXPECT_EQ(Texts{first->ConvertedFileName}, TempConvertedFiles());
  EXPECT_EQ(nullptr, first->Next->ConvertedFileName);
  EXPECT_EQ(3, first->NumZones);
  EXPECT_EQ(2, first->Next->NumZones);
  // The sum of 3 and 2 zones over both files. This must hold before the loop below uses total as
  // the bound of the zones array.
  ASSERT_EQ(5, total);
  Texts zoneNames;
  for (int z = 0; z < total; ++z)
    zoneNames.push_back(zones[z].Name);
  EXPECT_EQ((Texts{"A1", "A2", "A3", "B1", "B2"}), zoneNames);
  EXPECT_TRUE(info->IncludeData);
  EXPECT_FALSE(info->IncludeText);

  ASSERT_TRUE(LoadDataSetFiles(info.get(), nullptr, zones, nullptr, ReadDataOption_NewData, false,
                               Frame_Empty, false));
  // The zone specs stay the caller's after the load and are freed with the count from the header
  // pass. The names needed below were copied into zoneNames before this.
  FreeZoneSpecArray(&zones, total, true);
  ASSERT_TRUE(Current());
  EXPECT_EQ(zoneNames, ZoneNamesOf(Current()));
  // Zone 2 is A3, whose X holds 3, and zone 3 is B1, whose X holds 1. Together they show that the
  // data pass moved on to the second file at the right zone.
  EXPECT_EQ((Values{3, 3}), ValuesOf(Current(), 2, 0));
  EXPECT_EQ((Values{1, 1}), ValuesOf(Current(), 3, 0));
  // The data set's copy of the load information names no converted file,
  // so the temporary file lives exactly as long as the caller's record.
  EXPECT_EQ(nullptr, Current()->LoadInfo.FileList->ConvertedFileName);
  EXPECT_EQ(1u, TempConvertedFiles().size());
  info.reset();
  EXPECT_TRUE(TempConvertedFiles().empty());
  EXPECT_TRUE(Messages.Texts().empty());
}

TEST_F(DataLoadTest, BuiltInReaderConvertsAsciiFilesAndLoadsThemWithBinaryFiles) {
  ASSERT_EQ(
      0, RegisterDataSetReader(ConvertAsciiDataFile, nullptr, "ZYNARIS", nullptr, nullptr, "dat"));
  // Each zone is two points in BLOCK packing, so zone 3 reads "3 3" for X and "0 0" for Y, the
  // same values ZonesFile gives its third zone.
  std::string ascii = "TITLE = \"Text\"\nVARIABLES = X Y\n";
  for (int z = 1; z <= 3; ++z)
    ascii += "ZONE T=\"A" + std::to_string(z) + "\" I=2, J=1, F=BLOCK\n" + std::to_string(z) + " " +
             std::to_string(z) + "\n0 0\n";
  std::string asciiFile = WriteBytes("first.dat", ascii);
  std::string binaryFile = WriteBytes("second.plt", ZonesFile("B", 2));
  OwnedStringList names(ListOf({asciiFile, binaryFile}));
  auto info = std::make_unique<DataSetLoadInfo_t>();
  ZoneSpec_t *zones = nullptr;
  int16_t total = 0;
  ASSERT_TRUE(ReadDataFileHeaders(0, names.get(), info.get(), &zones, &total));
  ASSERT_TRUE(info->FileList->ConvertedFileName);
  EXPECT_EQ(nullptr, info->FileList->Next->ConvertedFileName);
  EXPECT_EQ(Texts{info->FileList->ConvertedFileName}, TempConvertedFiles());
  ASSERT_TRUE(LoadDataSetFiles(info.get(), nullptr, zones, nullptr, ReadDataOption_NewData, false,
                               Frame_Empty, false));
  FreeZoneSpecArray(&zones, total, true);
  EXPECT_EQ((Texts{"A1", "A2", "A3", "B1", "B2"}), ZoneNamesOf(Current()));
  EXPECT_EQ((Values{3, 3}), ValuesOf(Current(), 2, 0));
  // The titles of the files are joined with " | ": "Text" comes from the ASCII file and "T" is the
  // default title of FileBytes::Head.
  EXPECT_STREQ("Text | T", Current()->Title);
  EXPECT_EQ(1u, TempConvertedFiles().size());
  info.reset();
  EXPECT_TRUE(TempConvertedFiles().empty());
  EXPECT_TRUE(Messages.Texts().empty());

  // A file the converter cannot read: its message, and no temporary file.
  OwnedStringList bad(ListOf({WriteBytes("bad.dat", "ZONE I=-3\n")}));
  DataSetLoadInfo_t badInfo;
  EXPECT_FALSE(ReadDataFileHeaders(0, bad.get(), &badInfo, &zones, &total));
  // No message was pending before this call, so a count of one belongs to the failed conversion.
  // The wording is left unchecked here.
  EXPECT_EQ(1u, Messages.Texts().size());
  EXPECT_TRUE(TempConvertedFiles().empty());
}

// Every case must end in the same state: a message, no zone specs, a zone count of 0, no file list
// and no temporary file.
TEST_F(DataLoadTest, HeaderPassFailuresReportAndLeaveNoTemporaryFile) {
  RegisterFake();
  std::string good = WriteBytes("good.plt", ZonesFile("A", 1));
  std::string notFake = WriteBytes("plain.dat", "TITLE = \"x\"\n");
  // Version 76 is one above the 75 that FileBytes writes by default. The letters after it are
  // filler, not a valid header.
  std::string newer = WriteBytes("newer.plt", "#!ZYV76 xxxxxxxx");
  struct Case {
    Texts Files;
    Texts Messages;
  };
  // Two cases put a good file first, so the failure comes when one file has already been read and
  // its entry has to be dropped again. In the last case a complete head is followed by 42, which
  // is no marker the header pass accepts.
  const Case cases[] = {
      {{}, {"No files were selected"}},
      {{good, notFake}, {"Not a fake file"}},
      {{good, "missing.plt"}, {"Cannot Find: missing.plt"}},
      {{newer},
       {"Binary file version newer than Zynaris version. Upgrade Zynaris or use older Kelvo."}},
      {{WriteBytes("bad.plt", FileBytes().Head({"X"}).Marker(42).Data)},
       {"Invalid header in binary datafile"}},
  };
  for (const Case &c : cases) {
    Messages.Boxes.clear();
    OwnedStringList names(ListOf(c.Files));
    DataSetLoadInfo_t info;
    ZoneSpec_t *zones = nullptr;
    // Starts at 7 so that the 0 expected below proves that the failing pass wrote the count.
    int16_t total = 7;
    EXPECT_FALSE(ReadDataFileHeaders(0, names.get(), &info, &zones, &total));
    EXPECT_EQ(c.Messages, Messages.Texts());
    EXPECT_EQ(nullptr, zones);
    EXPECT_EQ(0, total);
    EXPECT_FALSE(info.FileList);
    EXPECT_TRUE(TempConvertedFiles().empty());
  }
}

// ---- Data pass ------------------------------------------------------------------------------

// Two variables over a 5 x 4 x 1 zone: X (float) = I + 10 J and P (double)
// = 100 + I + 10 J, in the given packing.
std::string SkipFile(bool Point) {
  // The value types {1, 2} make X a float and P a double. BLOCK writes 20 floats and then 20
  // doubles; POINT alternates 4 and 8 bytes per point, so a reader that skips points must step
  // over values of different sizes.
  FileBytes b;
  b.Head({"X", "P"}).Zone("Z", Point ? 1 : 0, 5, 4, 1).EndOfHeader().Section({}, {1, 2});
  Values x = IndexValues(5, 4);
  Values p = IndexValues(5, 4, 100);
  if (!Point)
    return b.Floats(x).Doubles(p).Data;
  for (size_t i = 0; i < x.size(); ++i)
    b.Floats({x[i]}).Doubles({p[i]});
  return b.Data;
}

TEST_F(DataLoadTest, IJKSkipKeepsEveryOtherPointAndTheLastInBlockAndPointSections) {
  // One step each for I, J and K; a step of 1 keeps every index.
  const int32_t skip[3] = {2, 2, 1};
  for (bool point : {false, true}) {
    // Both packings use the same file name, and each load with NewData replaces the data set of
    // the one before.
    ASSERT_TRUE(Load({WriteBytes("skip.plt", SkipFile(point))}, ReadDataOption_NewData, skip))
        << point;
    int32_t iMax, jMax, kMax;
    ASSERT_TRUE(GetZoneIndicies(Current(), 0, &iMax, &jMax, &kMax));
    EXPECT_EQ(3, iMax);
    EXPECT_EQ(3, jMax);
    EXPECT_EQ(1, kMax);
    // I 0, 2, 4 and J 0, 2, 3.
    Values expected = {0, 2, 4, 20, 22, 24, 30, 32, 34};
    EXPECT_EQ(expected, ValuesOf(Current(), 0, 0)) << point;
    // P is X plus 100 at each point, so the same kept points must show up in the double variable.
    for (double &v : expected)
      v += 100;
    EXPECT_EQ(expected, ValuesOf(Current(), 0, 1)) << point;
    EXPECT_EQ(2, Current()->IJKSkip[0]);
  }
  // Of 10 points a step of 3 keeps 0, 3, 6, 9, and the last point is already among them. Of 11 it
  // keeps the same four plus point 10. A single point stays one.
  EXPECT_EQ(4, ZoneSkipCount(10, 3));
  EXPECT_EQ(5, ZoneSkipCount(11, 3));
  EXPECT_EQ(1, ZoneSkipCount(1, 3));
}

// Three zones of 2 x 1 x 1 points and variables X, Y; zone 2 shares Y with
// zone 1.
std::string SharingFile() {
  // The last section lists variable 2, counted from 1, as shared. It still gives types for both
  // variables, but just the two X values follow; Y is taken from Z1 as 3, 3.
  FileBytes b;
  b.Head({"X", "Y"});
  for (const char *name : {"Z0", "Z1", "Z2"})
    b.Zone(name, 0, 2, 1, 1);
  b.EndOfHeader();
  b.Section({}, {1, 1}).Floats({0, 0, 1, 1});
  b.Section({}, {1, 1}).Floats({2, 2, 3, 3});
  b.Section({2}, {1, 1}).Floats({4, 4});
  return b.Data;
}

TEST_F(DataLoadTest, SharedVariablesNeedThePreviousZone) {
  std::string file = WriteBytes("share.plt", SharingFile());
  ASSERT_TRUE(Load({file}));
  EXPECT_EQ((Values{3, 3}), ValuesOf(Current(), 2, 1));
  EXPECT_EQ((Values{4, 4}), ValuesOf(Current(), 2, 0));

  // The first load's data set must go, or the final check for a null data set could not show that
  // the failed load installed nothing.
  DeallocDataSet(&Frame.DataSet);
  // Zones are chosen by 0-based number. Zone 2 is asked for without zone 1, which holds the Y
  // values it shares.
  EXPECT_FALSE(Load({file}, ReadDataOption_NewData, [](DataSetLoadInfo_t &info) {
    info.ZonesToRead = AllocSet(true);
    AddToSet(info.ZonesToRead, 0, true);
    AddToSet(info.ZonesToRead, 2, true);
  }));
  EXPECT_EQ(Texts{"Must include previous zone in datafile if duplicating variables"},
            Messages.Texts());
  EXPECT_EQ(nullptr, Current());
}

TEST_F(DataLoadTest, ZonesAndVariablesToReadLeaveHolesOrCollapse) {
  std::string file = WriteBytes("share.plt", SharingFile());
  // The returned lambda runs later, during the load, when choose has already returned; it
  // therefore captures Collapse by value.
  auto choose = [](bool Collapse) {
    return [Collapse](DataSetLoadInfo_t &info) {
      info.VarLoadMode = VarLoadMode_ByPosition;
      info.ZonesToRead = AllocSet(true);
      AddToSet(info.ZonesToRead, 1, true);
      AddToSet(info.ZonesToRead, 2, true);
      info.VarsToRead = AllocSet(true);
      AddToSet(info.VarsToRead, 1, true);
      info.CollapseZonesAndVars = Collapse;
    };
  };
  // Without collapsing, file numbers are kept: zone 0 is a hole, variable 0 is disabled and Y of
  // the last zone is at zone 2, variable 1.
  ASSERT_TRUE(Load({file}, ReadDataOption_NewData, choose(false)));
  EXPECT_EQ((Texts{"<hole>", "Z1", "Z2"}), ZoneNamesOf(Current()));
  EXPECT_FALSE(IsVarEnabled(Current(), 0));
  EXPECT_EQ((Values{3, 3}), ValuesOf(Current(), 2, 1));

  // With collapsing, the same choice is renumbered from 0, so the same Y values are now at zone 1,
  // variable 0.
  ASSERT_TRUE(Load({file}, ReadDataOption_NewData, choose(true)));
  EXPECT_EQ((Texts{"Z1", "Z2"}), ZoneNamesOf(Current()));
  EXPECT_EQ(Texts{"Y"}, VarNamesOf(Current()));
  EXPECT_EQ((Values{3, 3}), ValuesOf(Current(), 1, 0));
}

// Whether a data set still holds everything of its files, and whether its
// choices of zones and variables left holes, decide what a later load may
// collapse.
TEST_F(DataLoadTest, WhatADataSetHoldsOfItsFilesAndWhereItsChoicesLeftHoles) {
  std::string file = WriteBytes("share.plt", SharingFile());
  struct Case {
    const char *Name;
    std::vector<int32_t> Zones; // empty: all
    bool Changed;               // unsaved changes since the load
    bool Holds, Gapless;
  };
  // Leaving out the last zone keeps the numbers 0 and 1 without a gap, while leaving out the first
  // makes zone 0 a hole; neither holds all file data. Unsaved changes turn the first answer to
  // true but do not alter the second, since the hole is still there.
  const Case cases[] = {
      {"everything", {}, false, true, true},
      {"the first two zones", {0, 1}, false, false, true},
      {"the last two zones", {1, 2}, false, false, false},
      {"the last two zones, changed since", {1, 2}, true, true, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.Name);
    ASSERT_TRUE(Load({file}, ReadDataOption_NewData, [&](DataSetLoadInfo_t &info) {
      info.VarLoadMode = VarLoadMode_ByPosition;
      // ZonesToRead stays unset here, and the load then takes all zones.
      if (c.Zones.empty())
        return;
      info.ZonesToRead = AllocSet(true);
      for (int32_t z : c.Zones)
        AddToSet(info.ZonesToRead, z, true);
    }));
    // Set by hand after the load, in place of a real edit, and before the two questions that are
    // asked about it.
    Current()->RequiresSaving = c.Changed;
    EXPECT_EQ(DataSetHoldsAllFileData(Current()), c.Holds);
    EXPECT_EQ(DataSetSelectionsGapless(Current()), c.Gapless);
  }
}

TEST_F(DataLoadTest, PlaceholderZonesLoadAsHoles) {
  // The placeholder has zero dimensions, yet its section still has a marker, a shared count and
  // two types, with no values after them. The reader must consume those fields, or it would start
  // C's section at the wrong byte.
  FileBytes b;
  b.Head({"X", "Y"}).Zone("A", 0, 2, 1, 1).Zone("ZOMBIE", 0, 0, 0, 0).Zone("C", 0, 1, 1, 1);
  b.EndOfHeader().Section({}, {1, 1}).Floats({1, 2, 0, 0}).Section({}, {5, 5});
  b.Section({}, {1, 1}).Floats({3, 0});
  ASSERT_TRUE(Load({WriteBytes("holes.plt", b.Data)}));
  EXPECT_EQ((Texts{"A", "<hole>", "C"}), ZoneNamesOf(Current()));
  EXPECT_EQ((Values{3}), ValuesOf(Current(), 2, 0));
}

// A triangle zone of 4 nodes and 2 elements, and a second zone that shares
// its connectivity.
std::string TrianglesFile(int32_t BadNode = 0) {
  // T1 is FEPOINT and T2 is FEBLOCK, each with I = 4 nodes, J = 2 elements and K = 0 for
  // triangles. With a single variable both packings give the same bytes.
  FileBytes b;
  b.Head({"X"}).Zone("T1", 3, 4, 2, 0).Zone("T2", 2, 4, 2, 0).EndOfHeader();
  // The integer after the values tells where the connectivity comes from: 0 means that a node list
  // follows, and the 1 in the second section repeats the list of the zone before.
  b.Section({}, {1}).Floats({0, 1, 2, 3}).Int32(0);
  // Node numbers are written counted from 1. BadNode replaces the last one, and its default 0
  // keeps the valid 4.
  for (int32_t n : {1, 2, 3, 1, 3, BadNode ? BadNode : 4})
    b.Int32(n);
  b.Section({}, {1}).Floats({4, 5, 6, 7}).Int32(1);
  return b.Data;
}

TEST_F(DataLoadTest, ConnectivityIsReadZeroBasedSharedAndChecked) {
  ASSERT_TRUE(Load({WriteBytes("tri.plt", TrianglesFile())}));
  for (int zone : {0, 1}) {
    int32_t *nodes = nullptr;
    ASSERT_TRUE(GetZoneNodeMapRawPtr(Current(), zone, &nodes));
    // The file's 1 2 3 and 1 3 4 become 0 1 2 and 0 2 3. Six entries are 2 elements of 3 nodes,
    // and zone 1 must show the same list although its section had none.
    EXPECT_EQ((std::vector<int32_t>{0, 1, 2, 0, 2, 3}), std::vector<int32_t>(nodes, nodes + 6));
  }
  EXPECT_EQ((Values{4, 5, 6, 7}), ValuesOf(Current(), 1, 0));

  // With 4 nodes, 5 is the first number above the range, and -1 lies below it.
  for (int32_t bad : {5, -1}) {
    Messages.Boxes.clear();
    EXPECT_FALSE(Load({WriteBytes("bad.plt", TrianglesFile(bad))}, ReadDataOption_ReplaceData));
    EXPECT_EQ(Texts{"Datafile is corrupted"}, Messages.Texts()) << bad;
  }
  Messages.Boxes.clear();
  // Zone 1 alone is refused, because the list it repeats belongs to zone 0, which was not chosen.
  EXPECT_FALSE(Load({WriteBytes("tri.plt", TrianglesFile())}, ReadDataOption_NewData,
                    [](DataSetLoadInfo_t &info) {
                      info.ZonesToRead = AllocSet(true);
                      AddToSet(info.ZonesToRead, 1, true);
                    }));
  EXPECT_EQ(Texts{"Must include previous zone if duplicating connectivity list"}, Messages.Texts());
}

TEST_F(DataLoadTest, CorruptSectionsAreReported) {
  // Gives each case a fresh copy of the same valid header: two zones of 2 points and two
  // variables, so a complete section without sharing needs 4 floats.
  auto head = [] {
    FileBytes b;
    b.Head({"X", "Y"}).Zone("A", 0, 2, 1, 1).Zone("B", 0, 2, 1, 1).EndOfHeader();
    return b;
  };
  struct Case {
    std::string Data;
    std::string Message;
  };
  // In turn: a wrong section marker, shared variable 0 and shared variable 3 when the valid
  // numbers are 1 and 2, a value type 0, and 3 of the 4 values needed. The sharing cases need a
  // sound first section, so that there is a zone to share from.
  const Case cases[] = {
      {head().Marker(298).Data, "Corrupt input file"},
      {head().Section({}, {1, 1}).Floats({1, 2, 3, 4}).Section({0}, {1, 1}).Floats({1, 2}).Data,
       "Datafile is corrupted"},
      {head().Section({}, {1, 1}).Floats({1, 2, 3, 4}).Section({3}, {1, 1}).Floats({1, 2}).Data,
       "Datafile is corrupted"},
      {head().Section({}, {1, 0}).Data, "Invalid data type - binary input file corrupted"},
      {head().Section({}, {1, 1}).Floats({1, 2, 3}).Data,
       "Invalid raw data section of binary file"},
  };
  for (const Case &c : cases) {
    Messages.Boxes.clear();
    EXPECT_FALSE(Load({WriteBytes("corrupt.plt", c.Data)}));
    EXPECT_EQ(Texts{c.Message}, Messages.Texts());
    EXPECT_EQ(nullptr, Current());
  }
}

// ---- Variables by name, appending ------------------------------------------------------

std::string NamedFile(const Texts &Names, const std::string &Zone, double Value) {
  // Variable v of the single point holds Value + v, so a value tells both file and column: with
  // Value 20, the third variable is 22.
  FileBytes b;
  Values values;
  std::vector<int32_t> types;
  for (size_t v = 0; v < Names.size(); ++v) {
    values.push_back(Value + double(v));
    types.push_back(1);
  }
  b.Head(Names).Zone(Zone, 0, 1, 1, 1).EndOfHeader().Section({}, types).Floats(values);
  return b.Data;
}

// Names match without regard to case. P and T each occur in one file and are dropped; order and
// spelling follow the first file.
TEST_F(DataLoadTest, ByNameLoadsTheNamesCommonToAllFiles) {
  std::string first = WriteBytes("a.plt", NamedFile({"X", "Y", "P"}, "A", 10));
  std::string second = WriteBytes("b.plt", NamedFile({"y", "T", "x"}, "B", 20));
  ASSERT_TRUE(Load({first, second}));
  EXPECT_EQ((Texts{"X", "Y"}), VarNamesOf(Current()));
  EXPECT_EQ((Values{10}), ValuesOf(Current(), 0, 0));
  EXPECT_EQ((Values{22}), ValuesOf(Current(), 1, 0)); // x is the third of the second file
  EXPECT_EQ((Values{20}), ValuesOf(Current(), 1, 1));
}

TEST_F(DataLoadTest, AppendingChecksTheNamesAndAddsNewVariables) {
  ASSERT_TRUE(Load({WriteBytes("a.plt", NamedFile({"X", "Y"}, "A", 10))}));
  // Fewer names than the data set has variables.
  EXPECT_FALSE(Load({WriteBytes("b.plt", NamedFile({"X"}, "B", 20))}, ReadDataOption_AppendData));
  EXPECT_EQ(Texts{"Cannot append dataset: Not enough variable names supplied in instructions "
                  "for appended dataset"},
            Messages.Texts());
  EXPECT_EQ(Texts{"A"}, ZoneNamesOf(Current()));

  // A third name becomes a new variable, zero in the zone already there.
  Messages.Boxes.clear();
  ASSERT_TRUE(
      Load({WriteBytes("c.plt", NamedFile({"X", "Y", "P"}, "C", 30))}, ReadDataOption_AppendData));
  EXPECT_EQ((Texts{"X", "Y", "P"}), VarNamesOf(Current()));
  EXPECT_EQ((Texts{"A", "C"}), ZoneNamesOf(Current()));
  // P did not exist in zone A, so it is filled with 0 there; zone C has it as its third variable,
  // 30 + 2 = 32.
  EXPECT_EQ((Values{0}), ValuesOf(Current(), 0, 2));
  EXPECT_EQ((Values{32}), ValuesOf(Current(), 1, 2));
  EXPECT_TRUE(Messages.Texts().empty());
}

TEST_F(DataLoadTest, AppendingNamesThatRemapTheCurrentFilesReloadsThem) {
  std::string first = WriteBytes("a.plt", NamedFile({"X", "Y", "Z"}, "A", 10));
  std::string second = WriteBytes("b.plt", NamedFile({"X", "Y", "Z"}, "B", 20));
  // Runs both passes directly so that a list of variable names can be handed to the data pass; a
  // null list leaves the names to the load.
  auto load = [](const std::string &File, const StringList_s *Names, ReadDataOption_e Option) {
    OwnedStringList files(ListOf({File}));
    DataSetLoadInfo_t info;
    ZoneSpec_t *zones = nullptr;
    int16_t total = 0;
    if (!ReadDataFileHeaders(0, files.get(), &info, &zones, &total))
      return false;
    bool ok = LoadDataSetFiles(&info, nullptr, zones, Names, Option, false, Frame_Empty, false);
    FreeZoneSpecArray(&zones, total, true);
    return ok;
  };
  // The user chose to load X and Y only; Z of the first file is not mapped.
  OwnedStringList chosen(ListOf({"X", "Y"}));
  ASSERT_TRUE(load(first, chosen.get(), ReadDataOption_NewData));
  EXPECT_EQ((Texts{"X", "Y"}), VarNamesOf(Current()));
  // The second file's names map Z of the first file too, so the first file
  // is read again with them before the second is appended.
  ASSERT_TRUE(load(second, nullptr, ReadDataOption_AppendData));
  EXPECT_EQ((Texts{"X", "Y", "Z"}), VarNamesOf(Current()));
  EXPECT_EQ((Texts{"A", "B"}), ZoneNamesOf(Current()));
  // Z of the first file was never loaded before the append, so 12, which is 10 + 2, can come only
  // from reading a.plt again. The file must still be on disk at that point.
  EXPECT_EQ((Values{12}), ValuesOf(Current(), 0, 2));
  EXPECT_EQ((Values{22}), ValuesOf(Current(), 1, 2));
  EXPECT_TRUE(Messages.Texts().empty());
}

TEST_F(DataLoadTest, AFailedAppendAddsNoVariableAndMovesNoLabel) {
  FileBytes a;
  a.Head({"X", "Y"}).Zone("A", 0, 1, 1, 1).Labels({"lo", "hi"}).EndOfHeader();
  a.Section({}, {1, 1}).Floats({1, 2});
  ASSERT_TRUE(Load({WriteBytes("a.plt", a.Data)}));
  // The new file names a third variable and custom labels, but its data
  // section is cut short.
  FileBytes b;
  // Zone B has 2 points and 3 variables and would need 6 floats; the section below holds 3. The
  // names and labels are therefore read in full before the data pass fails.
  b.Head({"X", "Y", "P"}).Zone("B", 0, 2, 1, 1).Labels({"new"}).EndOfHeader();
  b.Section({}, {1, 1, 1}).Floats({1, 2, 3});
  EXPECT_FALSE(Load({WriteBytes("b.plt", b.Data)}, ReadDataOption_AppendData));
  EXPECT_EQ(Texts{"Invalid raw data section of binary file"}, Messages.Texts());
  EXPECT_EQ((Texts{"X", "Y"}), VarNamesOf(Current()));
  EXPECT_EQ(Texts{"A"}, ZoneNamesOf(Current()));
  ASSERT_EQ(1, Current()->NumCustomLabels);
  // The one remaining set has the two entries "lo" and "hi", not the single entry "new" of the
  // failed file.
  EXPECT_EQ(2, StringListCount(Current()->CustomLabels[0]));
}

TEST_F(DataLoadTest, AppendingByPositionNeedsTheSameVariables) {
  auto byPosition = [](DataSetLoadInfo_t &info) { info.VarLoadMode = VarLoadMode_ByPosition; };
  ASSERT_TRUE(Load({WriteBytes("a.plt", NamedFile({"X", "Y"}, "A", 10))}, ReadDataOption_NewData,
                   byPosition));
  // The caller reads the same variables as the data set shows.
  ASSERT_TRUE(Load({WriteBytes("b.plt", NamedFile({"U", "V", "W"}, "B", 20))},
                   ReadDataOption_AppendData, [this](DataSetLoadInfo_t &info) {
                     // The set is allocated first and then filled from the data set's own choice.
                     // The file has three variables, but positions 0 and 1 are read, so variable 1
                     // of zone B is V with 20 + 1 = 21.
                     info.VarLoadMode = VarLoadMode_ByPosition;
                     info.VarsToRead = AllocSet(true);
                     CopySet(info.VarsToRead, Current()->LoadInfo.VarsToRead, true);
                   }));
  EXPECT_EQ((Texts{"A", "B"}), ZoneNamesOf(Current()));
  EXPECT_EQ((Values{21}), ValuesOf(Current(), 1, 1));
  // This file has one variable, while the load below asks for positions 0 and 1.
  std::string short1 = WriteBytes("c.plt", NamedFile({"U"}, "C", 30));
  EXPECT_FALSE(Load({short1}, ReadDataOption_AppendData, [](DataSetLoadInfo_t &info) {
    info.VarLoadMode = VarLoadMode_ByPosition;
    info.VarsToRead = AllocSet(true);
    AddToSet(info.VarsToRead, 0, true);
    AddToSet(info.VarsToRead, 1, true);
  }));
  // The expected text is cut to 198 characters, so the check holds whatever the length of the
  // scratch path at its end; a long path loses its tail.
  EXPECT_EQ(Texts{("Cannot append data because variables are referenced by position and "
                   "datafile does not contain enough variables.Datafile where conflict occurs "
                   "is:\n" +
                   short1)
                      .substr(0, 198)},
            Messages.Texts());
}

TEST_F(DataLoadTest, DuplicateNamesAreRefusedByName) {
  EXPECT_FALSE(Load({WriteBytes("d.plt", NamedFile({"X", "x"}, "A", 1))}));
  ASSERT_EQ(1u, Messages.Texts().size());
  // Position 0 means that the message starts with this text; whatever follows it is not compared.
  EXPECT_EQ(0u, Messages.Texts()[0].find("Invalid variable name list, the variable: \"X\" is "
                                         "referenced more than once."));
  // A newline separates the aliases within one entry, so "COORD" collides with the second alias of
  // the first entry, again ignoring case.
  OwnedStringList aliases(ListOf({"X\ncoord", "COORD"}));
  Messages.Boxes.clear();
  EXPECT_FALSE(CheckVarNamesUnique(aliases.get()));
  EXPECT_FALSE(CheckVarNamesUnique(nullptr));
  // One message for the colliding aliases and one for the null list, which is refused as well.
  EXPECT_EQ(2u, Messages.Texts().size());
}

// ---- One-variable files and custom labels ----------------------------------------------

TEST_F(DataLoadTest, OneVariableFileGetsIndexVariables) {
  FileBytes b;
  b.Head({"Depth"}).Zone("Z", 0, 3, 4, 1).EndOfHeader().Section({}, {1}).Floats(IndexValues(3, 4));
  ASSERT_TRUE(Load({WriteBytes("one.plt", b.Data)}));
  EXPECT_EQ((Texts{"I", "J", "Depth"}), VarNamesOf(Current()));
  EXPECT_EQ(FieldDataType_Byte, GetFieldDataType(GetFieldDataPtr(Current(), 0, 0)));
  EXPECT_EQ((Values{1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3}), ValuesOf(Current(), 0, 0));
  EXPECT_EQ((Values{1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4}), ValuesOf(Current(), 0, 1));
  EXPECT_EQ(IndexValues(3, 4), ValuesOf(Current(), 0, 2));

  FileBytes flat;
  flat.Head({"V"}).Zone("Z", 0, 1, 1, 1).EndOfHeader().Section({}, {1}).Floats({5});
  EXPECT_FALSE(Load({WriteBytes("flat.plt", flat.Data)}));
  EXPECT_EQ(Texts{"Cannot expand 1-Variable datafile.  IMax = 1 for one of the zones."},
            Messages.Texts());
}

TEST_F(DataLoadTest, KeepsTheFirstTenCustomLabelSets) {
  FileBytes b;
  b.Head({"X", "Y"}).Zone("Z", 0, 1, 1, 1);
  // Writes the sets L0 to L11. The first ten are kept, so the last one in the data set is L9, and
  // L10 and L11 are dropped without failing the load.
  for (int l = 0; l < 12; ++l)
    b.Labels({"L" + std::to_string(l)});
  b.EndOfHeader().Section({}, {1, 1}).Floats({1, 2});
  ASSERT_TRUE(Load({WriteBytes("labels.plt", b.Data)}));
  ASSERT_EQ(10, Current()->NumCustomLabels);
  EXPECT_STREQ("L9", Current()->CustomLabels[9]->Items[0]);
}

TEST_F(DataLoadTest, AFileWithoutZonesBringsItsAnnotationsAndLabels) {
  ASSERT_TRUE(Load({WriteBytes("a.plt", NamedFile({"X", "Y"}, "A", 10))}));
  FileBytes b;
  // The head has no variables and no zone follows it. The append is still accepted, although a
  // file with zones and too few names is refused.
  b.Head({}).Labels({"one"}).Marker(499);
  DataFileText_s text;
  text.Text.reset(DupString("hello"));
  std::string path = testsupport::ScratchPath("text.plt");
  {
    FILE *file = std::fopen(path.c_str(), "wb");
    // Leaves out the last 4 bytes, which are the float marker 499 put just above, so the text
    // record follows the label set directly.
    std::fwrite(b.Data.data(), 1, b.Data.size() - 4, file);
    WriteBinaryTextRecord(file, &text);
    // The same end marker that FileBytes::EndOfHeader writes, put by hand because the text record
    // goes straight to the open file and not through the builder.
    float end = 357;
    std::fwrite(&end, 4, 1, file);
    // Closing flushes the buffered bytes; the load below opens the file by its path and needs it
    // complete.
    std::fclose(file);
  }
  ASSERT_TRUE(Load({path}, ReadDataOption_AppendData));
  EXPECT_EQ(Texts{"A"}, ZoneNamesOf(Current()));
  ASSERT_EQ(1, Current()->NumCustomLabels);
  EXPECT_STREQ("one", Current()->CustomLabels[0]->Items[0]);
  ASSERT_EQ(1u, GetFrameAnnotations(CurFrame).Texts.size());
  EXPECT_STREQ("hello", GetFrameAnnotations(CurFrame).Texts[0].Text.get());
}

} // namespace
