// Writing data files: placeholder zones and the load information after a
// whole write, chosen variables, the ASCII layout (values per line, zone
// headers, rounding of integers, annotation records), annotation-only
// files, the refusals, a failed write that keeps the old file, and round
// trips through the loader (binary) and the converter (ASCII) for ordered
// and finite-element zones of every value type.
#include "engine/data/DataWrite.h"
#include "DataLoadTestKit.h"
#include "engine/datawriter/AddOnWriterCore.h"
#include "engine/data/Converter.h"
#include "engine/data/ValueLimits.h"
#include "engine/data/ZoneVarEdit.h"
#include "platform/os/Os.h"
#include "platform/os/ReplacementFile.h"

#include <functional>
#include <sstream>

namespace {

using namespace loadkit;

// An ordered zone of 3 x 2 x 1 points and a triangle zone of 4 nodes and 2
// elements, with six variables of the six value types.
DataSet_s *SampleDataSet() {
  DataSet_s *dataSet = AllocDataSet("Sample", true);
  const char *names[] = {"X", "Y", "L", "S", "B", "Flag"};
  const FieldDataType_e types[] = {FieldDataType_Float,   FieldDataType_Double,
                                   FieldDataType_LongInt, FieldDataType_ShortInt,
                                   FieldDataType_Byte,    FieldDataType_Bit};
  for (int v = 0; v < 6; ++v)
    AddVarToDataSet(dataSet, v, names[v], true);
  ZoneSpec_t block = Spec("Block", ZoneType_Ordered, 3, 2, 1);
  ZoneSpec_t triangles = Spec("Triangles", ZoneType_FETriangle, 4, 2, 3);
  AddZoneToDataSet(dataSet, 0, &block, true);
  AddZoneToDataSet(dataSet, 1, &triangles, true);
  const Values zone0[] = {{0, 1.5, 2, 0, 1, 2.25},         {0, 1e-3, 1.0 / 3, 7, 1, -2e100},
                          {-3, 7, 300000, -2000000, 0, 1}, {-5, 7, 300, -32000, 0, 1},
                          {0, 255, 17, 3, 9, 10},          {1, 0, 1, 1, 0, 1}};
  const Values zone1[] = {{0, 1, 1, 0}, {0, 0, 1, 1}, {-1, 2, 3, 4},
                          {4, 3, 2, 1}, {5, 6, 7, 8}, {0, 1, 1, 0}};
  for (int v = 0; v < 6; ++v) {
    AddValues(dataSet, 0, v, types[v], zone0[v]);
    AddValues(dataSet, 1, v, types[v], zone1[v]);
  }
  NodeMap_pa map = AllocNodeMap(2, ZoneType_FETriangle, NodeMapStorageKind, true);
  const int32_t nodes[] = {0, 1, 2, 0, 2, 3};
  std::copy(std::begin(nodes), std::end(nodes), GetNodeMapNodesPtr(map));
  SetZoneNodeMap(dataSet, 1, map);
  return dataSet;
}

std::vector<std::string> Lines(const std::string &Text) {
  std::vector<std::string> lines;
  std::istringstream in(Text);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

// Counts the values (blank-separated words) on a line.
size_t WordCount(const std::string &Line) {
  std::istringstream in(Line);
  size_t count = 0;
  for (std::string word; in >> word;)
    ++count;
  return count;
}

std::unique_ptr<BinaryHeader_s> HeaderOf(const std::string &Path) {
  auto header = std::make_unique<BinaryHeader_s>();
  FILE *file = std::fopen(Path.c_str(), "rb");
  EXPECT_TRUE(file);
  int16_t version = GetBinaryFileVersion(file);
  EXPECT_EQ(75, version);
  EXPECT_TRUE(ReadBinaryHeader(file, version, header.get()));
  std::fclose(file);
  return header;
}

class DataWriteTest : public LoadFixture {
protected:
  void Show(DataSet_s *DataSet) {
    DeallocDataSet(&Frame.DataSet);
    Frame.DataSet = DataSet;
  }
  // Writes everything with the given form; the file's path.
  std::string WriteAll(bool Binary, bool Point = false, int16_t Precision = 9,
                       const char *Name = "out.plt") {
    std::string path = testsupport::ScratchPath(Name);
    EXPECT_TRUE(WriteDataSetFile(path.c_str(), true, true, true, true, true, nullptr, nullptr,
                                 Binary, Point, Precision, true));
    return path;
  }
};

TEST_F(DataWriteTest, KeepNumberingWritesAPlaceholderForAMissingZone) {
  DataSet_s *dataSet = SampleDataSet();
  ZoneSpec_t third = Spec("Third", ZoneType_Ordered, 2, 1, 1);
  AddZoneToDataSet(dataSet, 2, &third, true);
  for (int v = 0; v < 6; ++v)
    AddValues(dataSet, 2, v, FieldDataType_Float, {1, 2});
  RemoveZoneFromDataSet(dataSet, 1, false);
  dataSet->RequiresSaving = true;
  Show(dataSet);
  std::string path = WriteAll(true);

  auto header = HeaderOf(path);
  ASSERT_EQ(3u, header->Zones.size());
  EXPECT_STREQ("ZOMBIE", header->Zones[1].Name);
  EXPECT_EQ(0, header->Zones[1].IMax);
  EXPECT_EQ(0, header->Zones[1].JMax);
  EXPECT_EQ(0, header->Zones[1].KMax);
  EXPECT_FALSE(Current()->RequiresSaving);
  const LoadedFile_t *file = Current()->LoadInfo.FileList.get();
  ASSERT_TRUE(file);
  EXPECT_EQ(path, file->FileName);
  EXPECT_FALSE(file->Next);

  std::string ascii = WriteAll(false, false, 9, "out.dat");
  EXPECT_NE(std::string::npos,
            testsupport::ReadFile(ascii).find("\nZONE T=ZOMBIE I=0 J=0 K=0 F=BLOCK\nZONE T="));

  ASSERT_EQ(
      0, RegisterDataSetReader(ConvertAsciiDataFile, nullptr, "ZYNARIS", nullptr, nullptr, "dat"));
  for (const std::string &file : {path, ascii}) {
    ASSERT_TRUE(Load({file}));
    EXPECT_EQ((Texts{"Block", "<hole>", "Third"}), ZoneNamesOf(Current()));
    EXPECT_EQ((Values{1, 2}), ValuesOf(Current(), 2, 5));
  }
}

TEST_F(DataWriteTest, ChosenVariablesAreRenumbered) {
  Show(SampleDataSet());
  Set_pa vars = AllocSet(true);
  AddToSet(vars, 0, true);
  AddToSet(vars, 2, true);
  std::string path = testsupport::ScratchPath("two.plt");
  ASSERT_TRUE(WriteDataSetFile(path.c_str(), true, false, false, false, true, nullptr, vars, true,
                               false, 9, false));
  DeallocSet(&vars);
  EXPECT_EQ(2, HeaderOf(path)->NumVars);
  ASSERT_TRUE(Load({path}));
  EXPECT_EQ((Texts{"X", "L"}), VarNamesOf(Current()));
  EXPECT_EQ(FieldDataType_LongInt, GetFieldDataType(GetFieldDataPtr(Current(), 1, 1)));
  EXPECT_EQ((Values{-1, 2, 3, 4}), ValuesOf(Current(), 1, 1));
}

TEST_F(DataWriteTest, AsciiBlockValuesPerLineFollowThePrecision) {
  DataSet_s *dataSet = AllocDataSet(nullptr, true);
  AddVarToDataSet(dataSet, 0, "V", true);
  ZoneSpec_t zone = Spec("Z", ZoneType_Ordered, 20, 1, 1);
  AddZoneToDataSet(dataSet, 0, &zone, true);
  AddValues(dataSet, 0, 0, FieldDataType_Double, IndexValues(20, 1));
  Show(dataSet);
  for (auto [precision, perLine] : {std::pair{9, 5u}, {0, 16u}}) {
    std::vector<std::string> lines =
        Lines(testsupport::ReadFile(WriteAll(false, false, precision)));
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ("VARIABLES = \"V\"", lines[0]); // no title line without a title
    EXPECT_EQ("ZONE T=\"Z\"", lines[1]);
    EXPECT_EQ(" I=20, J=1, K=1,F=BLOCK", lines[2]);
    EXPECT_EQ("DT=(DOUBLE )", lines[3]);
    EXPECT_EQ(perLine, WordCount(lines[4])) << precision;
    EXPECT_EQ(20 % perLine ? 20 % perLine : perLine, WordCount(lines.back())) << precision;
  }
  EXPECT_EQ(" 0.000000000E+00 1.000000000E+00 2.000000000E+00 3.000000000E+00 4.000000000E+00",
            Lines(testsupport::ReadFile(WriteAll(false, false, 9)))[4]);
}

TEST_F(DataWriteTest, AsciiTriangleZoneInPointOrder) {
  DataSet_s *dataSet = AllocDataSet("T", true);
  AddVarToDataSet(dataSet, 0, "X", true);
  AddVarToDataSet(dataSet, 1, "N", true);
  ZoneSpec_t zone = Spec("Tri", ZoneType_FETriangle, 8, 6, 3);
  AddZoneToDataSet(dataSet, 0, &zone, true);
  AddValues(dataSet, 0, 0, FieldDataType_Float, IndexValues(8, 1));
  AddValues(dataSet, 0, 1, FieldDataType_LongInt, {-3, -2, -1, 0, 1, 2, 3, -4});
  NodeMap_pa map = AllocNodeMap(6, ZoneType_FETriangle, NodeMapStorageKind, true);
  for (int i = 0; i < 18; ++i)
    GetNodeMapNodesPtr(map)[i] = i % 8;
  SetZoneNodeMap(dataSet, 0, map);
  Show(dataSet);
  std::vector<std::string> lines = Lines(testsupport::ReadFile(WriteAll(false, true, 3)));
  ASSERT_EQ(2u + 1 + 2 + 1 + 8 + 6, lines.size());
  EXPECT_EQ("TITLE     = \"T\"", lines[0]);
  EXPECT_EQ("VARIABLES = \"X\"", lines[1]);
  EXPECT_EQ("\"N\"", lines[2]);
  EXPECT_EQ("ZONE T=\"Tri\"", lines[3]);
  EXPECT_EQ(" N=8, E=6,F=FEPOINT ET=Triangle", lines[4]);
  EXPECT_EQ("DT=(SINGLE LONGINT )", lines[5]);
  EXPECT_EQ(" 0.000E+00  -3", lines[6]); // -3 stays -3
  EXPECT_EQ(" 7.000E+00  -4", lines[13]);
  EXPECT_EQ(" 1 2 3", lines[14]);
  EXPECT_EQ(" 8 1 2", lines[19]);
}

TEST_F(DataWriteTest, AsciiIntegersRoundToTheNearestWholeNumber) {
  DataSet_s *dataSet = AllocDataSet(nullptr, true);
  AddVarToDataSet(dataSet, 0, "L", true);
  AddVarToDataSet(dataSet, 1, "S", true);
  ZoneSpec_t zone = Spec("Z", ZoneType_Ordered, 3, 1, 1);
  AddZoneToDataSet(dataSet, 0, &zone, true);
  AddValues(dataSet, 0, 0, FieldDataType_LongInt, {-3, 12, -2000000});
  AddValues(dataSet, 0, 1, FieldDataType_ShortInt, {-3, 12, -32000});
  Show(dataSet);
  std::vector<std::string> lines = Lines(testsupport::ReadFile(WriteAll(false, false, 2)));
  ASSERT_EQ(7u, lines.size());
  EXPECT_EQ(" -3 12 -2000000", lines[5]);
  EXPECT_EQ("     -3     12 -32000", lines[6]);
}

// A text record of String at (X, Y) in position mode Mode.
DataFileText_s TextAt(const char *String, int Mode, double X, double Y) {
  DataFileText_s text;
  text.PosCoordMode = Mode;
  text.XPos = X;
  text.YPos = Y;
  text.Text.reset(DupString(String));
  return text;
}

// A text attached to zone 0 and one that is not attached; a filled circle.
void AddAnnotations() {
  FrameAnnotations_s &annotations = GetFrameAnnotations(CurFrame);
  DataFileText_s attached = TextAt("Say \"hi\"", 1, 0.5, 0.25);
  attached.Zone = 0;
  attached.TextColor = 9;
  attached.FontHeightUnits = 1;
  attached.FontHeight = 0.05;
  annotations.Texts.push_back(std::move(attached));
  DataFileText_s loose;
  loose.Text.reset(DupString("loose"));
  annotations.Texts.push_back(std::move(loose));
  DataFileGeom_s circle;
  circle.GeomType = DataFileGeom_Circle;
  circle.IsFilled = true;
  circle.FillColor = 2;
  circle.Segments = {{{0.1}, {0}, {}}};
  annotations.Geoms.push_back(std::move(circle));
}

TEST_F(DataWriteTest, TextAttachedToAZoneNamesItInBothForms) {
  Show(SampleDataSet());
  AddAnnotations();
  std::string ascii = testsupport::ReadFile(WriteAll(false, false, 9, "out.dat"));
  EXPECT_NE(std::string::npos,
            ascii.find("TEXT\nCS=FRAME\nZN=1\nC=CUST2 \nS=GLOBAL\nX=50,Y=25\nHU=FRAME\n"));
  EXPECT_NE(std::string::npos, ascii.find("T=\"Say \\\"hi\\\"\"\n"));
  EXPECT_NE(std::string::npos, ascii.find("TEXT\nCS=GRID\nC=BLACK \nS=GLOBAL\nX=0,Y=0\n"));
  EXPECT_NE(std::string::npos, ascii.find("FC=GREEN T=Circle 0.1\n"));

  auto header = HeaderOf(WriteAll(true));
  ASSERT_EQ(2u, header->Texts.size());
  EXPECT_EQ(0, header->Texts[0].Zone);
  EXPECT_EQ(-1, header->Texts[1].Zone);
  EXPECT_EQ(1u, header->Geoms.size());
}

TEST_F(DataWriteTest, GeometryWithoutADataSet) {
  AddAnnotations();
  GetFrameAnnotations(CurFrame).Texts.clear();
  std::string path = WriteAll(true);
  auto header = HeaderOf(path);
  EXPECT_STREQ("", header->Title.get()); // a single blank, trimmed when read
  EXPECT_EQ(0, header->NumVars);
  EXPECT_EQ(1u, header->Geoms.size());
  EXPECT_TRUE(header->Zones.empty());
  std::string bytes = testsupport::ReadFile(path);
  EXPECT_EQ(std::string("#!ZYV75 \x01\0\0\0\x20\0\0\0\0\0\0\0\0\0\0\0", 24), bytes.substr(0, 24));
  EXPECT_EQ(std::string("\x00\x80\xB2\x43", 4), bytes.substr(bytes.size() - 4));
}

TEST_F(DataWriteTest, RefusalsReportAndKeepTheOldFile) {
  std::string path = testsupport::WriteFile(testsupport::ScratchPath("old.plt"), "old");
  EXPECT_FALSE(WriteDataSetFile(path.c_str(), true, true, true, true, true, nullptr, nullptr, false,
                                false, 51, true));
  EXPECT_FALSE(WriteDataSetFile(path.c_str(), true, true, true, true, true, nullptr, nullptr, true,
                                false, 9, true));
  EXPECT_EQ((Texts{"Invalid ASCII precision valid in dataset write", "Nothing to write out"}),
            Messages.Texts());

  // Declining the overwrite question writes nothing and says nothing more.
  Show(SampleDataSet());
  Messages.Answer({false});
  EXPECT_FALSE(WriteDataSetFile(path.c_str(), false, true, true, true, true, nullptr, nullptr, true,
                                false, 9, true));
  EXPECT_EQ(3u, Messages.Texts().size());

  // A write that fails part way leaves the old file and no temporary file.
  Messages.Boxes.clear();
  GetFieldDataPtr(Current(), 1, 0)->Count = 3;
  EXPECT_FALSE(WriteDataSetFile(path.c_str(), true, true, true, true, true, nullptr, nullptr, true,
                                false, 9, true));
  GetFieldDataPtr(Current(), 1, 0)->Count = 4;
  EXPECT_EQ(Texts{"File I/O Error.  Check disk space or file permissions."}, Messages.Texts());
  EXPECT_EQ("old", testsupport::ReadFile(path));
  size_t entries = 0;
  for (const auto &entry : std::filesystem::directory_iterator(testsupport::ScratchDir()))
    entries += entry.is_regular_file();
  EXPECT_EQ(1u, entries);

  Messages.Boxes.clear();
  Set_pa zones = AllocSet(true);
  AddToSet(zones, 5, true);
  EXPECT_FALSE(WriteDataSetFile(path.c_str(), true, true, true, true, true, zones, nullptr, true,
                                false, 9, false));
  DeallocSet(&zones);
  EXPECT_EQ(Texts{"Zones requested are not all available"}, Messages.Texts());
}

// Every engine writer of a data file that may exist: a device that fills up
// half way keeps the old file byte for byte, with nothing left beside it.
TEST_F(DataWriteTest, AFullDeviceKeepsTheOldFileOfEveryWriter) {
  Show(SampleDataSet());
  auto writeSet = [](bool Binary) {
    return [Binary](const std::string &Path) {
      return WriteDataSetFile(Path.c_str(), true, true, true, true, true, nullptr, nullptr, Binary,
                              false, 9, true);
    };
  };
  struct Case {
    const char *Name;
    std::function<bool(const std::string &)> Write;
  } Cases[] = {
      {"binary data file", writeSet(true)},
      {"ASCII data file", writeSet(false)},
      {"add-on writer",
       [](const std::string &Path) {
         const float values[] = {1, 2, 3, 4};
         bool begun = AddOnWriterIni("T", "X,Y", Path.c_str(), nullptr, false) == 0 &&
                      AddOnWriterZne("Z", 2, 1, 1, "BLOCK", AddOnWriterShares{}) == 0 &&
                      AddOnWriterDat(4, values, false) == 0;
         return AddOnWriterEnd() == 0 && begun;
       }},
      {"converter",
       [](const std::string &Path) {
         const char *args[] = {"in.dat", Path.c_str()};
         char *error = nullptr;
         bool converted = ConvertToBinaryDataFile(2, args, &error);
         UniqueHeapString owned(error);
         return converted;
       }},
  };
  testsupport::WriteFile("in.dat", "VARIABLES = X\nZONE I=300\n300*1.5\n");
  const std::string old = std::string("old\0bytes", 9);
  for (const Case &c : Cases) {
    SCOPED_TRACE(c.Name);
    const std::string path = testsupport::WriteFile("out/OLD.PLT", old);
    os::FailReplacementWritesAfter(40);
    EXPECT_FALSE(c.Write(path));
    os::FailReplacementWritesAfter(-1);
    EXPECT_EQ(old, testsupport::ReadFile(path));
    EXPECT_EQ(Texts{"OLD.PLT"}, os::ListDirectory("out"));
    EXPECT_TRUE(c.Write(path)) << "the same write succeeds without the failure";
  }
}

TEST_F(DataWriteTest, ZoneAndVariableSetsAreResolvedAgainstTheDataSet) {
  Show(SampleDataSet());
  Frame.TwoDAxis.XVar = 0;
  Frame.TwoDAxis.YVar = 1;
  auto setOf = [](std::vector<int32_t> Members) {
    Set_pa set = AllocSet(true);
    for (int32_t m : Members)
      AddToSet(set, m, true);
    return set;
  };
  struct Case {
    std::vector<int32_t> Requested; // {-1}: none given
    bool Zones;
    int32_t DestZone;
    bool NonCoordinateOnly;
    std::string Message;
  };
  const Case cases[] = {
      {{2}, true, -1, false, "Zones requested are not all available"},
      {{}, true, -1, false, "No source zones were specified"},
      {{1}, true, 1, false, "Source Zone is same as destination zone"},
      {{6}, false, -1, false, "Vars requested are not all available"},
      {{}, false, -1, false, "No variables were specified"},
      {{0, 1}, false, -1, true, "Only non-coordinate variables can be operated on"},
      {{0, 1}, true, 0, false, ""},
      {{-1}, false, -1, true, ""},
  };
  for (const Case &c : cases) {
    Messages.Boxes.clear();
    Set_pa requested = c.Requested == std::vector<int32_t>{-1} ? nullptr : setOf(c.Requested);
    Set_pa result = nullptr;
    bool ok = c.Zones ? SetupSourceZoneSet(requested, &result, c.DestZone, true)
                      : SetupVarSet(requested, &result, c.NonCoordinateOnly);
    EXPECT_EQ(c.Message.empty(), ok) << c.Message;
    EXPECT_EQ(c.Message.empty() ? Texts{} : Texts{c.Message}, Messages.Texts());
    EXPECT_EQ(ok, result != nullptr);
    if (ok) {
      // One zone is left beside the destination; X and Y are the axes.
      EXPECT_EQ(c.Zones ? 1 : 4, MemberCount(result));
    }
    DeallocSet(&result);
    DeallocSet(&requested);
  }
  Messages.Boxes.clear();
  Set_pa result = nullptr;
  Set_pa missing = setOf({9});
  EXPECT_FALSE(SetupSourceZoneSet(missing, &result, -1, false));
  DeallocSet(&missing);
  EXPECT_TRUE(Messages.Texts().empty());
}

TEST_F(DataWriteTest, AsciiPointFileWithBitValuesWarns) {
  Show(SampleDataSet());
  Current()->RequiresSaving = true;
  WriteAll(false, true, 9, "bits.dat");
  ASSERT_EQ(1u, Messages.Texts().size());
  EXPECT_EQ(0u, Messages.Texts()[0].find("An ASCII file in POINT format was written with one or "
                                         "more variables with a datatype of BIT."));
  EXPECT_TRUE(Current()->RequiresSaving);
}

// ---- Round trips ---------------------------------------------------------------------------

void ExpectSameDataSet(const DataSet_s *Expected, const DataSet_s *Actual, bool Exact) {
  ASSERT_TRUE(Actual);
  EXPECT_EQ(ZoneNamesOf(Expected), ZoneNamesOf(Actual));
  EXPECT_EQ(VarNamesOf(Expected), VarNamesOf(Actual));
  for (int32_t z = 0; z < Expected->NumZones; ++z) {
    const ZoneSpec_t &a = Expected->Zones[z];
    const ZoneSpec_t &b = Actual->Zones[z];
    EXPECT_EQ(a.Type, b.Type);
    EXPECT_EQ(a.IMax, b.IMax);
    EXPECT_EQ(a.JMax, b.JMax);
    EXPECT_EQ(a.KMax, b.KMax);
    for (int32_t v = 0; v < Expected->NumVars; ++v) {
      SCOPED_TRACE("zone " + std::to_string(z) + " var " + std::to_string(v));
      EXPECT_EQ(GetFieldDataType(GetFieldDataPtr(Expected, z, v)),
                GetFieldDataType(GetFieldDataPtr(Actual, z, v)));
      Values expected = ValuesOf(Expected, z, v);
      Values actual = ValuesOf(Actual, z, v);
      ASSERT_EQ(expected.size(), actual.size());
      for (size_t i = 0; i < expected.size(); ++i) {
        if (Exact)
          EXPECT_EQ(expected[i], actual[i]);
        else
          EXPECT_NEAR(expected[i], actual[i], std::abs(expected[i]) * 1e-15);
      }
    }
    const NodeMap_s *expectedMap = GetZoneNodeMap(Expected, z);
    const NodeMap_s *actualMap = GetZoneNodeMap(Actual, z);
    ASSERT_EQ(expectedMap == nullptr, actualMap == nullptr);
    if (expectedMap) {
      int32_t count = expectedMap->NumElements * expectedMap->PtsPerElement;
      EXPECT_EQ(std::vector<int32_t>(GetNodeMapNodesPtr(expectedMap),
                                     GetNodeMapNodesPtr(expectedMap) + count),
                std::vector<int32_t>(GetNodeMapNodesPtr(actualMap),
                                     GetNodeMapNodesPtr(actualMap) + count));
    }
  }
}

TEST_F(DataWriteTest, BinaryAndAsciiFilesLoadBackAsTheSameDataSet) {
  ASSERT_EQ(
      0, RegisterDataSetReader(ConvertAsciiDataFile, nullptr, "ZYNARIS", nullptr, nullptr, "dat"));
  UniqueDataSet expected(SampleDataSet());
  struct Case {
    bool Binary;
    bool Point;
    const char *Name;
  };
  for (const Case &c : {Case{true, false, "round.plt"}, Case{false, false, "block.dat"}}) {
    SCOPED_TRACE(c.Name);
    Show(SampleDataSet());
    std::string path = WriteAll(c.Binary, c.Point, 16, c.Name);
    ASSERT_TRUE(Load({path}));
    ExpectSameDataSet(expected.get(), Current(), c.Binary);
    EXPECT_TRUE(Messages.Texts().empty());
  }
  // POINT order without the bit variable, which POINT files cannot carry.
  Show(SampleDataSet());
  RemoveVarFromDataSet(Current(), 5);
  RemoveVarFromDataSet(expected.get(), 5);
  ASSERT_TRUE(Load({WriteAll(false, true, 16, "point.dat")}));
  ExpectSameDataSet(expected.get(), Current(), false);
  EXPECT_TRUE(Messages.Texts().empty());
}

// The frame's conversion of a value typed in points into percent of its
// height: a frame 8 inches high, Y counted downwards.
Boolean_t PointsOfAnEightInchFrame(double *Value, const char *Suffix) {
  if (std::string(Suffix) != "PT")
    return false;
  *Value = -*Value / 72 / 8 * 100;
  return true;
}

// A text in FRAME position with a height in points, and a polyline
// geometry with arrowheads at both ends: a polyline of 7000 points (more
// than a record holds and than the loader takes) and one of 10.
void AddAnnotationsTheLanguageCannotSayAsTheyAre() {
  FrameAnnotations_s &annotations = GetFrameAnnotations(CurFrame);
  DataFileText_s text = TextAt("well", 1, 0.02, 0.03);
  text.FontHeightUnits = 2;
  text.FontHeight = 18;
  annotations.Texts.push_back(std::move(text));
  DataFileGeom_s line;
  line.GeomType = DataFileGeom_LineSegs;
  line.ArrowheadAttachment = 3;
  line.DataType = FieldDataType_Double;
  for (int points : {7000, 10}) {
    DataFileGeomSegment_s segment;
    for (int p = 0; p < points; ++p) {
      segment.X.push_back(p * 0.5);
      segment.Y.push_back(points - p);
    }
    line.Segments.push_back(std::move(segment));
  }
  annotations.Geoms.push_back(std::move(line));
}

TEST_F(DataWriteTest, AsciiAnnotationsReadBackThroughTheConverter) {
  ASSERT_EQ(
      0, RegisterDataSetReader(ConvertAsciiDataFile, nullptr, "ZYNARIS", nullptr, nullptr, "dat"));
  InitValueLimits(nullptr, PointsOfAnEightInchFrame);
  UniqueDataSet expected(SampleDataSet());
  Show(SampleDataSet());
  AddAnnotationsTheLanguageCannotSayAsTheyAre();
  const DataFileGeomSegment_s written = GetFrameAnnotations(CurFrame).Geoms[0].Segments[0];
  std::string path = WriteAll(false, false, 16, "annotated.dat");
  InitValueLimits(nullptr, nullptr);
  ResetFrameAnnotations();

  ASSERT_TRUE(Load({path}));
  EXPECT_EQ(Texts{}, Messages.Texts());
  ExpectSameDataSet(expected.get(), Current(), false);
  const FrameAnnotations_s &annotations = GetFrameAnnotations(CurFrame);
  ASSERT_EQ(1u, annotations.Texts.size());
  const DataFileText_s &text = annotations.Texts[0];
  EXPECT_EQ(1, text.PosCoordMode);
  EXPECT_EQ(0.02, text.XPos);
  EXPECT_EQ(0.03, text.YPos);
  EXPECT_EQ(2, text.FontHeightUnits);
  EXPECT_EQ(18, text.FontHeight);
  EXPECT_STREQ("well", text.Text.get());

  // The long polyline comes back as three records of at most 3000 points
  // sharing their joining points, the arrowheads only at its two ends; the
  // short one as a fourth record.
  const std::vector<DataFileGeom_s> &geoms = annotations.Geoms;
  ASSERT_EQ(4u, geoms.size());
  struct Part {
    size_t First, Count;
    int32_t Attachment;
  };
  const Part parts[] = {{0, 3000, 1}, {2999, 3000, 0}, {5998, 1002, 2}};
  for (size_t g = 0; g < 3; ++g) {
    SCOPED_TRACE(g);
    ASSERT_EQ(1u, geoms[g].Segments.size());
    const DataFileGeomSegment_s &piece = geoms[g].Segments[0];
    EXPECT_EQ(parts[g].Attachment, geoms[g].ArrowheadAttachment);
    EXPECT_EQ(std::vector<double>(written.X.begin() + parts[g].First,
                                  written.X.begin() + parts[g].First + parts[g].Count),
              piece.X);
    EXPECT_EQ(std::vector<double>(written.Y.begin() + parts[g].First,
                                  written.Y.begin() + parts[g].First + parts[g].Count),
              piece.Y);
  }
  ASSERT_EQ(1u, geoms[3].Segments.size());
  EXPECT_EQ(10u, geoms[3].Segments[0].X.size());
  EXPECT_EQ(3, geoms[3].ArrowheadAttachment);
}

// Whole polylines share a record while it has room for their points and
// holds fewer than 50 of them.
TEST_F(DataWriteTest, AsciiPolylinesArePackedIntoRecordsTheLoaderTakes) {
  ASSERT_EQ(
      0, RegisterDataSetReader(ConvertAsciiDataFile, nullptr, "ZYNARIS", nullptr, nullptr, "dat"));
  struct Case {
    std::vector<size_t> Points;             // of each polyline
    std::vector<size_t> PolylinesPerRecord; // as read back
  };
  const Case cases[] = {
      {std::vector<size_t>(60, 2), {50, 10}},
      {{2000, 1000, 1}, {2, 1}},
      {{2000, 2000}, {1, 1}},
      {{3000}, {1}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.Points.size());
    ResetFrameAnnotations();
    DataFileGeom_s line;
    line.GeomType = DataFileGeom_LineSegs;
    line.PosCoordMode = 0;
    for (size_t points : c.Points)
      line.Segments.push_back({std::vector<double>(points, 1), std::vector<double>(points, 2), {}});
    GetFrameAnnotations(CurFrame).Geoms.push_back(std::move(line));
    std::string path = testsupport::ScratchPath("lines.dat");
    ASSERT_TRUE(WriteDataSetFile(path.c_str(), true, false, true, false, false, nullptr, nullptr,
                                 false, false, 9, false));
    ResetFrameAnnotations();
    ASSERT_TRUE(Load({path}));
    std::vector<size_t> perRecord;
    for (const DataFileGeom_s &geom : GetFrameAnnotations(CurFrame).Geoms)
      perRecord.push_back(geom.Segments.size());
    EXPECT_EQ(c.PolylinesPerRecord, perRecord);
  }
  EXPECT_EQ(Texts{}, Messages.Texts());
}

// A text in GRID position with a height in points (as the add-on writer
// once wrote it) is no record of any file: both writers refuse it, naming
// the field, before anything is written.
TEST_F(DataWriteTest, GridTextInPointsIsRefusedByBothWriters) {
  std::string path = testsupport::WriteFile(testsupport::ScratchPath("old.dat"), "old");
  Show(SampleDataSet());
  DataFileText_s text = TextAt("well", 0, 2, 3);
  text.FontHeightUnits = 2;
  text.FontHeight = 18;
  GetFrameAnnotations(CurFrame).Texts.push_back(std::move(text));
  for (bool binary : {false, true}) {
    EXPECT_FALSE(WriteDataSetFile(path.c_str(), true, true, false, false, true, nullptr, nullptr,
                                  binary, false, 9, true));
    EXPECT_EQ(Texts{binary ? "Cannot write the height units 2 of text 1 of the frame: it must "
                             "lie within 0 to 1."
                           : "Cannot use POINT height units for text positioned using GRID "
                             "coordinates."},
              Messages.Texts());
    Messages.Boxes.clear();
    EXPECT_EQ("old", testsupport::ReadFile(path));
  }
}

} // namespace
