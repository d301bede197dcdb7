// Tests of the binary data file as a whole: the layout examples, a data set
// of an ordered and a finite-element zone with annotations written and read
// back in both byte orders, hand-built files of older versions, the zone
// records and data sections that must be refused, and every truncation and
// a sweep of corrupted numbers of a valid file through every reader.
#include "engine/data/BinaryDataFile.h"

#include "DataFileKit.h"
#include "DataLoadTestKit.h"
#include "MessageRecorder.h"
#include "TestSupport.h"
#include "engine/data/BinaryIO.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

using datakit::AddValues;
using datakit::FileBytes;
using datakit::Hex;
using datakit::Spec;
using loadkit::WriteBytes;

// The head of a version 75 file with the given variables.
FileBytes Head75(const Texts &VarNames, const std::string &Title = "T") {
  // The head ends after the variable names, so callers append record markers straight to the
  // returned bytes. With no names it holds a variable count of 0, which the header tests use to
  // reach a record quickly.
  FileBytes b;
  b.Head(VarNames, Title);
  return b;
}

// ---- Files and data sets ---------------------------------------------------------------

// Writes the data set and annotations and returns the file's bytes.
std::string WrittenFile(const DataSet_s *DataSet, const BinaryHeader_s *Annotations,
                        const std::string &Name = "out.plt") {
  // DataSet and Annotations may each be null, as the tests below pass them. The file has to be
  // closed before it is read back, because until then part of the bytes may still sit in the stdio
  // buffer.
  std::string path = testsupport::ScratchPath(Name);
  FILE *file = std::fopen(path.c_str(), "wb");
  EXPECT_TRUE(WriteBinaryDataSet(file, DataSet, Annotations));
  std::fclose(file);
  return testsupport::ReadFile(path);
}

// Puts the bytes into a scratch file, since the reader takes a path and not a buffer. The result
// owns the data set and is null when the reader refuses the file, so tests check it with
// ASSERT_TRUE or EXPECT_FALSE. Without Annotations the reader gets a null pointer for them.
UniqueDataSet ReadBytes(const std::string &Data, BinaryHeader_s *Annotations = nullptr) {
  return UniqueDataSet(ReadBinaryDataSet(WriteBytes("in.plt", Data).c_str(), Annotations));
}

// An ordered zone of 3 x 2 x 1 points and a triangle zone of 4 nodes and 2
// elements, four variables of every value type between them, and a set of
// custom labels.
UniqueDataSet SampleBinaryDataSet() {
  // The sample serves both the round trip and the fuzzing tests, so it is meant to touch many
  // parts of the format at once. A new value type or record kind is exercised there only once it
  // is added here or in SampleAnnotations.
  UniqueDataSet dataSet(AllocDataSet("Sample title", true));
  const char *names[] = {"X", "Y", "P", "Flag"};
  for (int v = 0; v < 4; ++v)
    EXPECT_TRUE(AddVarToDataSet(dataSet.get(), v, names[v], true));
  // For the finite-element zone the three sizes mean nodes, elements and nodes per element: 4
  // nodes, 2 elements of 3 nodes. For the ordered zone they are the grid sizes, giving 3 x 2 x 1 =
  // 6 points, so its value lists below need 6 entries and those of the triangle zone 4.
  ZoneSpec_t block = Spec("Block", ZoneType_Ordered, 3, 2, 1);
  ZoneSpec_t triangles = Spec("Triangles", ZoneType_FETriangle, 4, 2, 3);
  EXPECT_TRUE(AddZoneToDataSet(dataSet.get(), 0, &block, true));
  EXPECT_TRUE(AddZoneToDataSet(dataSet.get(), 1, &triangles, true));
  // The values are picked so that a wrong type would show. 1e100 does not fit a float, -32000
  // needs a signed 16-bit number, -2000000 needs more than 16 bits, 255 is the top of an unsigned
  // byte, and six bits fill just part of one byte. The float columns hold numbers a float
  // represents exactly, so exact comparison works after reading.
  AddValues(dataSet.get(), 0, 0, FieldDataType_Float, {0, 1, 2, 0, 1, 2.5});
  AddValues(dataSet.get(), 0, 1, FieldDataType_Double, {0, 0, 0, 1e-3, 1, 1e100});
  AddValues(dataSet.get(), 0, 2, FieldDataType_ShortInt, {-5, 7, 300, -32000, 0, 1});
  AddValues(dataSet.get(), 0, 3, FieldDataType_Bit, {1, 0, 1, 1, 0, 1});
  AddValues(dataSet.get(), 1, 0, FieldDataType_Float, {0, 1, 1, 0});
  AddValues(dataSet.get(), 1, 1, FieldDataType_Float, {0, 0, 1, 1});
  AddValues(dataSet.get(), 1, 2, FieldDataType_LongInt, {-2000000, 2, 3, 4});
  AddValues(dataSet.get(), 1, 3, FieldDataType_Byte, {0, 255, 17, 3});
  // Nodes count from 0 in memory, while the file counts from 1. The six entries are two triangles,
  // 0-1-2 and 0-2-3, which share the edge 0-2. The array must hold elements times nodes per
  // element, 2 x 3 = 6 numbers.
  NodeMap_pa map = AllocNodeMap(2, ZoneType_FETriangle, NodeMapStorageKind, true);
  const int32_t nodes[] = {0, 1, 2, 0, 2, 3};
  std::copy(std::begin(nodes), std::end(nodes), GetNodeMapNodesPtr(map));
  SetZoneNodeMap(dataSet.get(), 1, map);
  StringList_pa labels = StringListAlloc();
  StringListAppendString(labels, "Low");
  StringListAppendString(labels, "High");
  // The list goes into the data set's own array and is not freed here, unlike the labels in the
  // record example below, which stay with the test.
  dataSet->CustomLabels[dataSet->NumCustomLabels++] = labels;
  return dataSet;
}

// Mostly sets fields to distinct numbers, so that a reader or writer that swaps two neighbouring
// fields or skips one is caught when ExpectSameAnnotations compares them.
void SampleAnnotations(BinaryHeader_s *Annotations) {
  DataFileText_s text;
  text.PosCoordMode = 1;
  text.XPos = 0.25;
  text.YPos = 0.75;
  text.BFont = 7;
  text.FontHeightUnits = 2;
  text.FontHeight = 14;
  text.BoxType = 2;
  text.BoxMargin = 0.5;
  // This is the upper edge of what is accepted: the round trip expects a full turn to come back,
  // while an angle of 7, just above 6.2832, is refused in the corrupt header cases.
  text.Angle = 6.283185307179586; // a full turn
  text.Anchor = 4;
  text.Zone = 1;
  text.TextColor = 9;
  text.MacroFunctionCommand.reset(DupString("RUN"));
  text.Text.reset(DupString("Two\nlines"));
  Annotations->Texts.push_back(std::move(text));

  DataFileGeom_s line;
  line.XPos = 1;
  line.YPos = 2;
  line.ArrowheadAttachment = 3;
  line.ArrowheadAngle = 1.5707963267948966; // 90 degrees
  // Two polylines of different lengths, three points and one point, so that the point count has to
  // be handled per polyline. Z stays empty in both and must come back empty, not as zeros.
  line.Segments = {{{0, 1, 2}, {0, 1, 0}, {}}, {{5}, {6}, {}}};
  Annotations->Geoms.push_back(std::move(line));
  DataFileGeom_s circle;
  // A circle keeps its radius as the single X value of its one segment. 0.1 has no exact float
  // form, so it comes back equal only if the geometry is really stored as float64, as its DataType
  // says.
  circle.GeomType = DataFileGeom_Circle;
  circle.DataType = FieldDataType_Double;
  circle.Segments = {{{0.1}, {0}, {}}};
  Annotations->Geoms.push_back(std::move(circle));

  Annotations->UserRecords.reset(StringListAlloc());
  StringListAppendString(Annotations->UserRecords.get(), "user data");
}

// ---- Comparing ---------------------------------------------------------------------------

std::vector<double> ArrayValues(const FieldData_s *Values) {
  // Converts to double whatever the stored type, so arrays of different types can be compared by
  // value; callers that care about the type check it separately. A null array gives an empty list.
  std::vector<double> values;
  for (int32_t i = 0; Values && i < Values->Count; ++i)
    values.push_back(GetFieldDataValue(Values, i));
  return values;
}

std::vector<int32_t> NodesOf(const NodeMap_s *Map) {
  // A zone without connectivity gives an empty list, so two ordered zones compare equal without a
  // special case. Otherwise the map is one flat array, element after element: 2 triangles give 2 x
  // 3 = 6 entries.
  if (!Map)
    return {};
  const int32_t *nodes = GetNodeMapNodesPtr(Map);
  return std::vector<int32_t>(nodes, nodes + Map->NumElements * Map->PtsPerElement);
}

Texts ItemsOf(const StringList_s *List) {
  // A null entry becomes the text "(null)", since building a std::string from a null pointer is
  // undefined. It therefore stays distinct from an empty label.
  Texts items;
  for (int32_t i = 0; i < StringListCount(List); ++i)
    items.push_back(List->Items[i] ? List->Items[i] : "(null)");
  return items;
}

std::string Str(const char *Text) {
  // Keeps null and empty strings apart in comparisons: null becomes "(null)" while "" stays "".
  // The same mapping is applied to both sides, so two nulls compare equal.
  return Text ? Text : "(null)";
}

void ExpectSameDataSet(const DataSet_s *Expected, const DataSet_s *Actual) {
  // The ASSERT checks here end this function alone, not the calling test. They guard the steps
  // after them: a null result must not be dereferenced, and the counts must agree before the loops
  // use the expected counts to index the actual data set.
  ASSERT_TRUE(Actual);
  EXPECT_EQ(Str(Actual->Title), Str(Expected->Title));
  ASSERT_EQ(Actual->NumVars, Expected->NumVars);
  ASSERT_EQ(Actual->NumZones, Expected->NumZones);
  for (int32_t v = 0; v < Expected->NumVars; ++v) {
    // GetVarName hands out a heap string, so both names go into owners that free them at the end
    // of each pass.
    UniqueHeapString expected(GetVarName(Expected, v));
    UniqueHeapString actual(GetVarName(Actual, v));
    EXPECT_EQ(Str(actual.get()), Str(expected.get())) << "variable " << v;
  }
  for (int32_t z = 0; z < Expected->NumZones; ++z) {
    SCOPED_TRACE("zone " + std::to_string(z));
    ASSERT_EQ(IsZoneEnabled(Actual, z), IsZoneEnabled(Expected, z));
    // A disabled zone is a hole with nothing to compare, but the check above still demands that
    // the hole sits at the same index on both sides.
    if (!IsZoneEnabled(Expected, z))
      continue;
    const ZoneSpec_t &e = Expected->Zones[z];
    const ZoneSpec_t &a = Actual->Zones[z];
    EXPECT_EQ(Str(a.Name), Str(e.Name));
    EXPECT_EQ(a.Type, e.Type);
    EXPECT_EQ(a.IMax, e.IMax);
    EXPECT_EQ(a.JMax, e.JMax);
    EXPECT_EQ(a.KMax, e.KMax);
    EXPECT_EQ(a.Color, e.Color);
    EXPECT_EQ(a.IsBlock, e.IsBlock);
    for (int32_t v = 0; v < Expected->NumVars; ++v) {
      // The type is compared before the values because ArrayValues turns everything into double: a
      // byte array and a float array with the same numbers would otherwise pass as equal.
      FieldData_pa ev = GetFieldDataPtr(Expected, z, v);
      FieldData_pa av = GetFieldDataPtr(Actual, z, v);
      EXPECT_EQ(GetFieldDataType(av), GetFieldDataType(ev)) << "variable " << v;
      EXPECT_EQ(ArrayValues(av), ArrayValues(ev)) << "variable " << v;
    }
    EXPECT_EQ(NodesOf(GetZoneNodeMap(Actual, z)), NodesOf(GetZoneNodeMap(Expected, z)));
  }
  ASSERT_EQ(Actual->NumCustomLabels, Expected->NumCustomLabels);
  for (int i = 0; i < Expected->NumCustomLabels; ++i)
    EXPECT_EQ(ItemsOf(Actual->CustomLabels[i]), ItemsOf(Expected->CustomLabels[i]));
}

void ExpectSameAnnotations(const BinaryHeader_s &Expected, const BinaryHeader_s &Actual) {
  ASSERT_EQ(Actual.Texts.size(), Expected.Texts.size());
  for (size_t i = 0; i < Expected.Texts.size(); ++i) {
    const DataFileText_s &e = Expected.Texts[i];
    const DataFileText_s &a = Actual.Texts[i];
    // The tuples compare numbers exactly, with no tolerance, so a value must survive the file
    // unchanged. A field newly added to the text or geometry structs is not compared until it is
    // listed on both sides here, in the same order.
    EXPECT_EQ(std::tie(a.PosCoordMode, a.Scope, a.XPos, a.YPos, a.BFont, a.FontHeightUnits,
                       a.FontHeight, a.BoxType, a.BoxMargin, a.BoxLineThickness),
              std::tie(e.PosCoordMode, e.Scope, e.XPos, e.YPos, e.BFont, e.FontHeightUnits,
                       e.FontHeight, e.BoxType, e.BoxMargin, e.BoxLineThickness));
    EXPECT_EQ(
        std::tie(a.BoxColor, a.BoxFillColor, a.Angle, a.LineSpacing, a.Anchor, a.Zone, a.TextColor),
        std::tie(e.BoxColor, e.BoxFillColor, e.Angle, e.LineSpacing, e.Anchor, e.Zone,
                 e.TextColor));
    EXPECT_EQ(Str(a.MacroFunctionCommand.get()), Str(e.MacroFunctionCommand.get()));
    EXPECT_EQ(Str(a.Text.get()), Str(e.Text.get()));
  }
  ASSERT_EQ(Actual.Geoms.size(), Expected.Geoms.size());
  for (size_t i = 0; i < Expected.Geoms.size(); ++i) {
    const DataFileGeom_s &e = Expected.Geoms[i];
    const DataFileGeom_s &a = Actual.Geoms[i];
    EXPECT_EQ(std::tie(a.PosCoordMode, a.Scope, a.XPos, a.YPos, a.ZPos, a.Zone, a.Color,
                       a.FillColor, a.IsFilled, a.GeomType, a.LinePattern),
              std::tie(e.PosCoordMode, e.Scope, e.XPos, e.YPos, e.ZPos, e.Zone, e.Color,
                       e.FillColor, e.IsFilled, e.GeomType, e.LinePattern));
    EXPECT_EQ(std::tie(a.PatternLength, a.LineThickness, a.NumEllipsePts, a.ArrowheadStyle,
                       a.ArrowheadAttachment, a.ArrowheadSize, a.ArrowheadAngle, a.DataType),
              std::tie(e.PatternLength, e.LineThickness, e.NumEllipsePts, e.ArrowheadStyle,
                       e.ArrowheadAttachment, e.ArrowheadSize, e.ArrowheadAngle, e.DataType));
    EXPECT_EQ(Str(a.MacroFunctionCommand.get()), Str(e.MacroFunctionCommand.get()));
    // The number of segments must match before the loop, which indexes the actual segments with
    // the expected count. X, Y and Z are whole vectors, so a difference in length fails as well.
    ASSERT_EQ(a.Segments.size(), e.Segments.size());
    for (size_t s = 0; s < e.Segments.size(); ++s) {
      EXPECT_EQ(a.Segments[s].X, e.Segments[s].X);
      EXPECT_EQ(a.Segments[s].Y, e.Segments[s].Y);
      EXPECT_EQ(a.Segments[s].Z, e.Segments[s].Z);
    }
  }
  EXPECT_EQ(ItemsOf(Actual.UserRecords.get()), ItemsOf(Expected.UserRecords.get()));
}

class BinaryDataFileTest : public ::testing::Test {
protected:
  // The read state and the byte order switch of the writer live outside the fixture and outlast a
  // test. They are reset on both sides, so that a test that stops halfway, for example inside the
  // swapped pass, does not change how the next one reads or writes.
  void SetUp() override { ResetBinaryReadState(); }
  void TearDown() override {
    ResetBinaryReadState();
    BinaryWriteSwapBytes = false;
  }
};

// ---- The layout examples -------------------------------------------------------------

TEST_F(BinaryDataFileTest, WholeFileExampleIsWrittenAndRead) {
  // Row by row: the magic "#!ZYV75 " and the integer 1 that shows the byte order; title "T" as one
  // integer per character, ended by 0; one variable "X"; marker 299.0 (00 80 95 43) and a zone
  // named "Z" of format 0; colour -1 and sizes 2, 1, 1; marker 357.0, which ends the header; then
  // the data section: marker 299.0, no shared variables, value type 1 (float), and the values 1.5
  // and -2.
  const std::string example = Hex("23 21 5A 59  56 37 35 20  01 00 00 00"
                                  "54 00 00 00  00 00 00 00"
                                  "01 00 00 00  58 00 00 00  00 00 00 00"
                                  "00 80 95 43  5A 00 00 00  00 00 00 00  00 00 00 00"
                                  "FF FF FF FF  02 00 00 00  01 00 00 00  01 00 00 00"
                                  "00 80 B2 43"
                                  "00 80 95 43  00 00 00 00  01 00 00 00  00 00 C0 3F"
                                  "00 00 00 C0");
  UniqueDataSet dataSet(AllocDataSet("T", true));
  AddVarToDataSet(dataSet.get(), 0, "X", true);
  ZoneSpec_t zone = Spec("Z", ZoneType_Ordered, 2, 1, 1);
  AddZoneToDataSet(dataSet.get(), 0, &zone, true);
  AddValues(dataSet.get(), 0, 0, FieldDataType_Float, {1.5, -2});
  // The example is checked in both directions, so a mistake that writer and reader share cannot
  // hide as it could in a pure round trip.
  EXPECT_EQ(WrittenFile(dataSet.get(), nullptr), example);
  ExpectSameDataSet(dataSet.get(), ReadBytes(example).get());
}

TEST_F(BinaryDataFileTest, ZoneRecordAndCustomLabelExamples) {
  // After marker 299.0 come the name, format 0, colour -1 and the sizes 2, 3, 1. The record
  // writers are called directly, so the file has no head in front of them.
  const std::string zoneRecord = Hex("00 80 95 43  5A 00 00 00  00 00 00 00  00 00 00 00"
                                     "FF FF FF FF  02 00 00 00  03 00 00 00  01 00 00 00");
  UniqueDataSet dataSet(AllocDataSet(nullptr, true));
  ZoneSpec_t zone = Spec("Z", ZoneType_Ordered, 2, 3, 1);
  AddZoneToDataSet(dataSet.get(), 0, &zone, true);
  std::string path = testsupport::ScratchPath("records.plt");
  FILE *file = std::fopen(path.c_str(), "wb");
  WriteBinaryZoneRecord(file, dataSet.get(), 0);
  StringList_pa labels = StringListAlloc();
  StringListAppendString(labels, "a");
  StringListAppendString(labels, "b");
  WriteBinaryCustomLabelsRecord(file, labels);
  std::fclose(file);
  // Marker 599.0 (00 C0 15 44), the label count 2, then each label as integers ended by 0.
  const std::string labelRecord = Hex("00 C0 15 44  02 00 00 00  61 00 00 00  00 00 00 00"
                                      "62 00 00 00  00 00 00 00");
  EXPECT_EQ(testsupport::ReadFile(path), zoneRecord + labelRecord);

  // Cuts the first four bytes, the float marker, from both records. The readers are entered after
  // the marker has been consumed, since the marker is what tells a caller which of them to use.
  // Leaving it in would shift every field by one number.
  file =
      std::fopen(WriteBytes("in.plt", zoneRecord.substr(4) + labelRecord.substr(4)).c_str(), "rb");
  ZoneSpec_t read;
  ASSERT_TRUE(ReadZoneHeader(file, 75, &read));
  EXPECT_EQ(Str(read.Name), "Z");
  EXPECT_EQ(std::tie(read.IMax, read.JMax, read.KMax, read.Type, read.Color),
            std::tie(zone.IMax, zone.JMax, zone.KMax, zone.Type, zone.Color));
  // The name comes back as a heap string owned by the caller, and a bare ZoneSpec_t does not
  // release it.
  std::free(read.Name);
  StringList_pa readLabels = nullptr;
  ASSERT_TRUE(ReadCustomLabelsRecord(file, 75, &readLabels));
  EXPECT_EQ(ItemsOf(readLabels), ItemsOf(labels));
  std::fclose(file);
  StringListDealloc(&readLabels);
  StringListDealloc(&labels);
}

// ---- Round trips ------------------------------------------------------------------------

TEST_F(BinaryDataFileTest, OrderedAndTriangleZonesReadBackInBothByteOrders) {
  UniqueDataSet dataSet = SampleBinaryDataSet();
  BinaryHeader_s annotations;
  SampleAnnotations(&annotations);
  for (bool swapped : {false, true}) {
    SCOPED_TRACE(swapped ? "swapped" : "ours");
    MessageRecorder boxes;
    // The switch is on just while writing. It is cleared before reading, so the reader has to
    // learn the byte order from the file itself.
    BinaryWriteSwapBytes = swapped;
    std::string bytes = WrittenFile(dataSet.get(), &annotations);
    BinaryWriteSwapBytes = false;
    // The magic is text and reads the same in both orders; the integer 1 after it is what differs,
    // 01 00 00 00 against 00 00 00 01.
    const std::string head = swapped ? Hex("23 21 5A 59 56 37 35 20 00 00 00 01")
                                     : Hex("23 21 5A 59 56 37 35 20 01 00 00 00");
    EXPECT_EQ(bytes.substr(0, 12), head);
    BinaryHeader_s read;
    UniqueDataSet back = ReadBytes(bytes, &read);
    ExpectSameDataSet(dataSet.get(), back.get());
    ExpectSameAnnotations(annotations, read);
    EXPECT_EQ(boxes.Texts(), Texts{});
  }
}

TEST_F(BinaryDataFileTest, HolesAreWrittenAsPlaceholdersAndKeepTheNumbers) {
  UniqueDataSet dataSet(AllocDataSet("Holes", true));
  for (int v = 0; v < 3; ++v)
    AddVarToDataSet(dataSet.get(), v, v == 0 ? "X\nx-coord" : "V", true);
  const char *names[] = {"A", "B", "C"};
  // Every value pair names its place, {zone, variable}, so after the removals a shifted index
  // shows up as a wrong number. Zone C with the third variable holds {2, 2}.
  for (int z = 0; z < 3; ++z) {
    ZoneSpec_t zone = Spec(names[z], ZoneType_Ordered, 2, 1, 1);
    AddZoneToDataSet(dataSet.get(), z, &zone, true);
    for (int v = 0; v < 3; ++v)
      AddValues(dataSet.get(), z, v, FieldDataType_Float, {double(z), double(v)});
  }
  // Leaves a hole in the middle of both the zones and the variables. Had the writer closed the
  // gaps, zone C would come back as zone 1 and the third variable as the second, and whatever
  // refers to them by number would point elsewhere.
  RemoveZoneFromDataSet(dataSet.get(), 1, false);
  RemoveVarFromDataSet(dataSet.get(), 1);
  std::string bytes = WrittenFile(dataSet.get(), nullptr);
  // The removed zone is still written, as a record named "ZOMBIE". The reader counts it, which
  // gives 3 zones, but leaves it disabled.
  EXPECT_NE(bytes.find(FileBytes().Str("ZOMBIE", 64).Data), std::string::npos);
  UniqueDataSet back = ReadBytes(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->NumZones, 3);
  EXPECT_FALSE(IsZoneEnabled(back.get(), 1));
  EXPECT_EQ(Str(GetZoneName(back.get(), 2)), "C");
  EXPECT_EQ(ArrayValues(GetFieldDataPtr(back.get(), 2, 2)), (std::vector<double>{2, 2}));
  // The name is written as its first alternative; the missing variable as
  // bytes of 0 with an empty name.
  UniqueHeapString first(GetVarName(back.get(), 0));
  UniqueHeapString missing(GetVarName(back.get(), 1));
  EXPECT_STREQ(first.get(), "X");
  EXPECT_STREQ(missing.get(), "");
  EXPECT_EQ(GetFieldDataType(GetFieldDataPtr(back.get(), 0, 1)), FieldDataType_Byte);
  EXPECT_EQ(ArrayValues(GetFieldDataPtr(back.get(), 0, 1)), (std::vector<double>{0, 0}));
}

TEST_F(BinaryDataFileTest, AnnotationsWithoutDataSetHaveABlankTitle) {
  BinaryHeader_s annotations;
  SampleAnnotations(&annotations);
  std::string bytes = WrittenFile(nullptr, &annotations);
  // Skips the 8 bytes of magic and the 4 of byte order. The next 12 are the title, a blank and its
  // closing 0 at 4 bytes each, and then the variable count 0.
  EXPECT_EQ(bytes.substr(12, 12), FileBytes().Str(" ", 256).Int(0).Data);
  BinaryHeader_s read;
  UniqueDataSet back = ReadBytes(bytes, &read);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->NumZones, 0);
  EXPECT_EQ(read.Geoms.size(), 2u);
}

// ---- Versions ------------------------------------------------------------------------

TEST_F(BinaryDataFileTest, NewerAndUnknownVersionsAreRefused) {
  // The replacements change just the 8 bytes of magic, so the refusal depends on the version and
  // not on the content. Version 76 is reported to the user, while 72 and 74 are refused without a
  // message.
  struct {
    const char *Name;
    std::string Data;
    Texts Messages;
  } const cases[] = {
      {"V76",
       Head75({}).Raw("").Data.replace(0, 8, "#!ZYV76 "),
       {"Binary file version newer than Zynaris version. Upgrade Zynaris or use older Kelvo."}},
      {"V72", Head75({}).Data.replace(0, 8, "#!ZYV72 "), {}},
      {"V74", Head75({}).Data.replace(0, 8, "#!ZYV74 "), {}},
      {"not binary", "TITLE = \"x\"\n", {DataFileCorruptedMessage}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    MessageRecorder boxes;
    EXPECT_FALSE(ReadBytes(c.Data));
    EXPECT_EQ(boxes.Texts(), c.Messages);
  }
}

// Version 62: no magic, integers and strings as float32, fixed-length
// strings, a POINT zone, a triangle zone, and a zone that shares a variable
// and the connectivity with the one before.
TEST_F(BinaryDataFileTest, Version62WithoutMagicReads) {
  FileBytes b;
  b.Version = 62;
  // With no magic, the first float carries the version, 6.2 for 62. The title is given with blanks
  // at both ends, and the expected title below has them trimmed.
  b.Float(6.2f).Str("  Old title ", 80).Int(2).Str("X", 5).Str("Y", 5);
  // Sizes follow the format directly, as zone records carry no colour before version 63. Format 1
  // is a POINT zone, here 2 x 2 x 1. Format 2 is finite-element: 3 nodes, 1 element and element
  // type 0, a triangle.
  b.Marker(299).Str("Grid", 10).Int(1).Int(2).Int(2).Int(1);
  b.Marker(299).Str("Tri", 10).Int(2).Int(3).Int(1).Int(0);
  b.Marker(299).Str("Tri2", 10).Int(2).Int(3).Int(1).Int(0);
  b.Marker(357);
  // After the marker comes the number of shared variables, 0. A POINT zone stores its values point
  // by point, so 1, 10, 2, 20 and so on must be split into X = 1, 2, 3, 4 and Y = 10, 20, 30, 40.
  // This version lists no value types.
  b.Marker(299).Int(0);
  for (float v : {1, 10, 2, 20, 3, 30, 4, 40})
    b.Float(v);
  // Here the values come variable by variable, X = 0, 1, 0 and then Y = 5, 6, 7. The last 0 says
  // that the zone brings its own connectivity, which follows as true integers counted from 1, so
  // 1, 2, 3 is read as 0, 1, 2.
  b.Marker(299).Int(0).Float(0).Float(1).Float(0).Float(5).Float(6).Float(7).Int(0);
  b.Int32(1).Int32(2).Int32(3);
  // One shared variable, number 1 counted from 1, so X is taken from the zone before and only Y
  // follows. The final 1 shares the connectivity too, and no node numbers come after it.
  b.Marker(299).Int(1).Int(1).Float(-5).Float(-6).Float(-7).Int(1);
  MessageRecorder boxes;
  UniqueDataSet read = ReadBytes(b.Data);
  ASSERT_TRUE(read);
  EXPECT_EQ(boxes.Texts(), Texts{});
  EXPECT_STREQ(read->Title, "Old title");
  EXPECT_EQ(read->NumZones, 3);
  EXPECT_FALSE(read->Zones[0].IsBlock);
  EXPECT_EQ(ArrayValues(GetFieldDataPtr(read.get(), 0, 0)), (std::vector<double>{1, 2, 3, 4}));
  EXPECT_EQ(ArrayValues(GetFieldDataPtr(read.get(), 0, 1)), (std::vector<double>{10, 20, 30, 40}));
  EXPECT_EQ(read->Zones[1].Type, ZoneType_FETriangle);
  EXPECT_EQ(read->Zones[1].KMax, 3);
  EXPECT_EQ(NodesOf(GetZoneNodeMap(read.get(), 1)), (std::vector<int32_t>{0, 1, 2}));
  EXPECT_EQ(ArrayValues(GetFieldDataPtr(read.get(), 2, 0)), (std::vector<double>{0, 1, 0}));
  EXPECT_EQ(ArrayValues(GetFieldDataPtr(read.get(), 2, 1)), (std::vector<double>{-5, -6, -7}));
  EXPECT_EQ(NodesOf(GetZoneNodeMap(read.get(), 2)), (std::vector<int32_t>{0, 1, 2}));
}

// Version 71 with magic, in both byte orders: value types, a POINT zone whose
// bits share one byte across points, annotations of version 70 and a zone
// colour taken as it stands.
TEST_F(BinaryDataFileTest, Version71WithMagicReadsInBothByteOrders) {
  for (bool swapped : {false, true}) {
    SCOPED_TRACE(swapped ? "swapped" : "ours");
    FileBytes b;
    b.Version = 71;
    b.Swapped = swapped;
    b.MagicHead().Str("New", 256).Int(3).Str("A", 64).Str("B", 64).Str("C", 64);
    // Text: FRAME, GLOBAL, (0.5, 0.5), font 1, units 2, height 12, box 1,
    // margin 0.1, thickness 0.02, colours 3 and 15, angle 0.5, spacing 1.5,
    // anchor 2, zone -1, colour 4, text "Hi".
    b.Marker(499).Int(1).Int(0).Real(0.5).Real(0.5).Int(1).Int(2).Real(12).Int(1).Real(0.1);
    b.Real(0.02).Int(3).Int(15).Real(0.5).Real(1.5).Int(2).Int(-1).Int(4).Str("Hi", 0);
    // Geometry: a circle of radius 2.5 (float64), pattern 3.
    b.Marker(399).Int(0).Int(1).Real(1).Real(2).Real(3).Int(0).Int(1).Int(2).Int(1).Int(3);
    b.Int(3).Real(0.05).Real(0.002).Int(36).Int(1).Int(2).Real(0.1).Real(0.5).Int(2).Real(2.5);
    b.Marker(599).Int(1).Str("only", 49);
    // Format 1, colour 16 and 3 points. Colour 16 is kept from version 70 on, whereas version 63
    // turns it into 9; ZoneRecordsOfEveryVersion covers both.
    b.Marker(299).Str("P", 64).Int(1).Int(16).Int(3).Int(1).Int(1);
    b.Marker(357);
    // No shared variables, then one value type per variable: 6 for bits, 5 for bytes and 2 for
    // float64.
    b.Marker(299).Int(0).Int(6).Int(5).Int(2);
    // The bits of the three points sit together in one byte, which comes once, before the first
    // point's other values: 0x05 is binary 00000101, and its three low bits give 1, 0, 1. After
    // that each point adds one byte and one float64, so a reader that expected a bit byte per
    // point would lose its place.
    b.Put(uint8_t(0x05));
    b.Put(uint8_t(7)).Put(1.25).Put(uint8_t(8)).Put(2.5).Put(uint8_t(9)).Put(-3.75);
    MessageRecorder boxes;
    BinaryHeader_s annotations;
    UniqueDataSet read = ReadBytes(b.Data, &annotations);
    ASSERT_TRUE(read);
    EXPECT_EQ(boxes.Texts(), Texts{});
    EXPECT_EQ(read->Zones[0].Color, 16);
    EXPECT_EQ(ArrayValues(GetFieldDataPtr(read.get(), 0, 0)), (std::vector<double>{1, 0, 1}));
    EXPECT_EQ(GetFieldDataType(GetFieldDataPtr(read.get(), 0, 0)), FieldDataType_Bit);
    EXPECT_EQ(ArrayValues(GetFieldDataPtr(read.get(), 0, 1)), (std::vector<double>{7, 8, 9}));
    EXPECT_EQ(ArrayValues(GetFieldDataPtr(read.get(), 0, 2)),
              (std::vector<double>{1.25, 2.5, -3.75}));
    ASSERT_EQ(annotations.Texts.size(), 1u);
    const DataFileText_s &text = annotations.Texts[0];
    EXPECT_EQ(text.BoxType, 1); // no exchange from 70 on
    EXPECT_EQ(text.BoxFillColor, 15);
    EXPECT_EQ(text.Angle, 0.5);
    EXPECT_STREQ(text.Text.get(), "Hi");
    EXPECT_EQ(text.MacroFunctionCommand, nullptr);
    ASSERT_EQ(annotations.Geoms.size(), 1u);
    const DataFileGeom_s &circle = annotations.Geoms[0];
    EXPECT_EQ(circle.GeomType, DataFileGeom_Circle);
    EXPECT_EQ(circle.NumEllipsePts, 36);
    EXPECT_EQ(circle.Segments[0].X, std::vector<double>{2.5});
    ASSERT_EQ(read->NumCustomLabels, 1);
    EXPECT_EQ(ItemsOf(read->CustomLabels[0]), Texts{"only"});
  }
}

// Version 47: annotations in their old encodings.
TEST_F(BinaryDataFileTest, Version47AnnotationsTakeTheirCurrentMeaning) {
  FileBytes b;
  // The version is again the leading float, 4.7 for 47. Several fields that later versions store
  // are absent, such as the font height units and the text box, so the reader has to supply them.
  b.Version = 47;
  b.Float(4.7f).Str("", 80).Int(1).Str("V", 5);
  // Text: FRAME, font 5, height 0.05, angle 90 degrees, zone 2 (1-based),
  // colour 16, the codes of "Hi".
  b.Marker(499).Int(1).Int(0).Real(0.1).Real(0.2).Int(5).Real(0.05).Int(90).Int(2).Int(16);
  // The text is stored as its length, 2, followed by that many character codes, not ended by 0 as
  // in version 75.
  b.Int(2).Int('H').Int('i');
  // A second text turned by 450 degrees: one and a quarter turns.
  b.Marker(499).Int(0).Int(0).Real(0).Real(0).Int(0).Real(1).Int(450).Int(0).Int(0).Int(0);
  // Geometry: GRID, LOCAL, (1, 2, 3), zone 0 (none), colour 3, shape 2
  // (a filled rectangle then), pattern 1, one polyline of three points.
  b.Marker(399).Int(0).Int(1).Real(1).Real(2).Real(3).Int(0).Int(3).Int(2).Int(1);
  // One polyline of 3 points, the X values first and then the Y values: (0, 0), (4, 0), (4, 5). As
  // a rectangle it is reduced to a single entry holding its size, X = 4 and Y = 5.
  b.Int(1).Int(3).Float(0).Float(4).Float(4).Float(0).Float(0).Float(5);
  b.Marker(299).Str("Z", 10).Int(0).Float(0).Int(1).Int(1);
  b.Marker(357);
  b.Marker(299).Int(0).Float(42);
  MessageRecorder boxes;
  BinaryHeader_s annotations;
  UniqueDataSet read = ReadBytes(b.Data, &annotations);
  ASSERT_TRUE(read);
  EXPECT_EQ(boxes.Texts(), Texts{});
  EXPECT_EQ(ArrayValues(GetFieldDataPtr(read.get(), 0, 0)), std::vector<double>{42});
  ASSERT_EQ(annotations.Texts.size(), 2u);
  const DataFileText_s &text = annotations.Texts[0];
  EXPECT_EQ(text.BFont, 5);
  // The record has no units field: the text placed in FRAME coordinates is expected with units 1,
  // the GRID one further down with units 0.
  EXPECT_EQ(text.FontHeightUnits, 1);
  EXPECT_FLOAT_EQ(text.Angle, 1.5707963267948966);
  // Zone numbers in the file count from 1 with 0 for none, so 2 becomes 1 here and the geometry's
  // 0 becomes -1. Colour 16 becomes 9.
  EXPECT_EQ(text.Zone, 1);
  EXPECT_EQ(text.TextColor, 9);
  EXPECT_STREQ(text.Text.get(), "Hi");
  // 450 degrees is brought back into one turn, 450 - 360 = 90, and then converted to radians. The
  // comparison allows float rounding because the angle is computed and not copied.
  EXPECT_FLOAT_EQ(annotations.Texts[1].Angle, 1.5707963267948966);
  EXPECT_EQ(annotations.Texts[1].FontHeightUnits, 0);
  ASSERT_EQ(annotations.Geoms.size(), 1u);
  const DataFileGeom_s &rect = annotations.Geoms[0];
  EXPECT_EQ(rect.GeomType, DataFileGeom_Rectangle);
  EXPECT_TRUE(rect.IsFilled);
  // The old shape code had filling built in, so the fill colour is taken from the geometry's one
  // colour, 3.
  EXPECT_EQ(rect.FillColor, 3);
  EXPECT_EQ(rect.Zone, -1);
  EXPECT_EQ(rect.LinePattern, 1);
  ASSERT_EQ(rect.Segments.size(), 1u);
  EXPECT_EQ(rect.Segments[0].X, std::vector<double>{4});
  EXPECT_EQ(rect.Segments[0].Y, std::vector<double>{5});
}

TEST_F(BinaryDataFileTest, ZoneRecordsOfEveryVersion) {
  // The last four columns after Ok are split: Messages is checked in every case, but Type,
  // ReadKMax and ReadColor just when the record is accepted. Colour -1 reads as 253. For
  // finite-element formats KMax enters as an element type and leaves as nodes per element, 0
  // giving 3 and 3 giving 8. 65536 x 65536 is 2^32, too many for a 32-bit count, and 2^22 x 2^21 x
  // 2^21 is 2^64, which would wrap to 0 in unsigned 64-bit arithmetic and look harmless unless the
  // product is checked as it grows.
  struct {
    const char *Name;
    int16_t Version;
    int32_t Format, Color, IMax, JMax, KMax;
    bool Ok;
    ZoneType_e Type;
    int32_t ReadKMax;
    int16_t ReadColor;
    Texts Messages;
  } const cases[] = {
      {"placeholder", 75, 0, -1, 0, 0, 0, true, ZoneType_Ordered, 0, 253, {}},
      {"placeholder of FE format", 75, 3, -1, 0, 0, 0, true, ZoneType_FETriangle, 3, 253, {}},
      {"5, 0, 1", 75, 0, -1, 5, 0, 1, false, ZoneType_Ordered, 0, 0, {DataFileCorruptedMessage}},
      {"KMax 0", 75, 0, -1, 5, 5, 0, false, ZoneType_Ordered, 0, 0, {DataFileCorruptedMessage}},
      {"FE without elements",
       75,
       2,
       -1,
       5,
       0,
       1,
       false,
       ZoneType_Ordered,
       0,
       0,
       {DataFileCorruptedMessage}},
      {"too many points",
       75,
       0,
       -1,
       65536,
       65536,
       1,
       false,
       ZoneType_Ordered,
       0,
       0,
       {DataFileCorruptedMessage}},
      // A product that no 64-bit count holds (2^22 x 2^21 x 2^21).
      {"4194304 x 2097152 x 2097152 points",
       75,
       0,
       -1,
       4194304,
       2097152,
       2097152,
       false,
       ZoneType_Ordered,
       0,
       0,
       {DataFileCorruptedMessage}},
      {"2147483646 points", 75, 0, -1, 2147483646, 1, 1, true, ZoneType_Ordered, 1, 253, {}},
      {"triangle", 75, 2, -1, 4, 2, 0, true, ZoneType_FETriangle, 3, 253, {}},
      {"brick", 75, 3, -1, 8, 1, 3, true, ZoneType_FEBrick, 8, 253, {}},
      {"element type 4",
       75,
       2,
       -1,
       4,
       1,
       4,
       false,
       ZoneType_Ordered,
       0,
       0,
       {"Datafile corrupted: Invalid element type for FE DataSet"}},
      {"colour 16 in 63", 63, 0, 16, 1, 1, 1, true, ZoneType_Ordered, 1, 9, {}},
      {"colour 16 in 70", 70, 0, 16, 1, 1, 1, true, ZoneType_Ordered, 1, 16, {}},
      {"colour 19", 75, 0, 19, 1, 1, 1, false, ZoneType_Ordered, 0, 0, {}},
      {"format 4", 75, 4, -1, 1, 1, 1, false, ZoneType_Ordered, 0, 0, {}},
      {"60 always quads", 60, 2, 0, 4, 1, 3, true, ZoneType_FEQuad, 4, 253, {}},
      {"61 element types", 61, 2, 0, 4, 1, 3, true, ZoneType_FEBrick, 8, 253, {}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    FileBytes b;
    b.Version = c.Version;
    // The marker is left out because ReadZoneHeader starts behind it. The colour is present from
    // version 63 on; writing it for 60 or 61 would push the sizes one field along.
    b.Str("Z", 10).Int(c.Format);
    if (c.Version >= 63)
      b.Int(c.Color);
    b.Int(c.IMax).Int(c.JMax).Int(c.KMax);
    MessageRecorder boxes;
    FILE *file = std::fopen(WriteBytes("in.plt", b.Data).c_str(), "rb");
    ZoneSpec_t zone;
    EXPECT_EQ(ReadZoneHeader(file, c.Version, &zone), c.Ok);
    std::fclose(file);
    EXPECT_EQ(boxes.Texts(), c.Messages);
    // A refused record leaves nothing to compare, so the loop goes on before the fields of the
    // zone are read.
    if (!c.Ok)
      continue;
    EXPECT_EQ(zone.Type, c.Type);
    EXPECT_EQ(zone.KMax, c.ReadKMax);
    EXPECT_EQ(zone.Color, c.ReadColor);
    std::free(zone.Name);
  }
}

TEST_F(BinaryDataFileTest, OnlyTheFirstTenCustomLabelSetsAreKept) {
  // Twelve sets, L0 to L11, of which L0 to L9 are kept. The last two still have to be read
  // through, or the reader would not arrive at marker 357 and accept the file.
  FileBytes b = Head75({});
  for (int i = 0; i < 12; ++i)
    b.Marker(599).Int(1).Str("L" + std::to_string(i), 49);
  b.Marker(357);
  UniqueDataSet read = ReadBytes(b.Data);
  ASSERT_TRUE(read);
  ASSERT_EQ(read->NumCustomLabels, 10);
  EXPECT_EQ(ItemsOf(read->CustomLabels[9]), Texts{"L9"});
}

// ---- Refused files -------------------------------------------------------------------

// A version 75 file of one variable and the given zone records and sections.
std::string OneVarFile(const std::function<void(FileBytes &)> &Records,
                       const std::function<void(FileBytes &)> &Sections) {
  // Marker 357 separates the two callbacks: zone records belong before it, data sections after it.
  // The sections carry no zone name, so they must be added in the same order as the records.
  FileBytes b = Head75({"V"});
  Records(b);
  b.Marker(357);
  Sections(b);
  return b.Data;
}

TEST_F(BinaryDataFileTest, CorruptSectionsAreRefusedWithTheirMessage) {
  // The smallest zones that serve the cases: one ordered point, and one triangle over 3 nodes.
  // Format 2 with element type 0 makes the triangle.
  auto ordered = [](FileBytes &b) { b.Zone("O", 0, 1, 1, 1); };
  auto triangle = [](FileBytes &b) { b.Zone("T", 2, 3, 1, 0); };
  auto orderedThenTriangle = [&](FileBytes &b) {
    b.Zone("O", 0, 3, 1, 1);
    triangle(b);
  };
  // A complete section for that triangle: nothing shared, float values, one value per node, own
  // connectivity, and three node numbers counted from 1. Valid numbers are thus 1 to 3, and the
  // cases pass 4 and 0 to step just outside at either end.
  auto triangleSection = [](FileBytes &b, int32_t n1, int32_t n2, int32_t n3) {
    b.Marker(299).Int(0).Int(1).Float(0).Float(1).Float(2).Int(0).Int(n1).Int(n2).Int(n3);
  };
  // Header cases that break inside a known record expect two messages, first the record's own and
  // then this one. An unknown marker or a bad variable count gives this one alone.
  const std::string invalidHeader = "Invalid header in binary datafile";
  struct {
    const char *Name;
    std::string Data;
    Texts Messages;
  } const cases[] = {
      {"section marker 300",
       OneVarFile(ordered, [](FileBytes &b) { b.Marker(300).Int(0).Int(1).Float(1); }),
       {"Corrupt input file"}},
      {"shared variable in the first zone",
       OneVarFile(ordered, [](FileBytes &b) { b.Marker(299).Int(1).Int(1).Int(1); }),
       {"Must include previous zone in datafile if duplicating variables"}},
      {"shared variable 0",
       OneVarFile(ordered, [](FileBytes &b) { b.Marker(299).Int(1).Int(0).Int(1).Float(1); }),
       {DataFileCorruptedMessage}},
      {"shared variable 2 of 1",
       OneVarFile(ordered, [](FileBytes &b) { b.Marker(299).Int(1).Int(2).Int(1).Float(1); }),
       {DataFileCorruptedMessage}},
      {"value type 7",
       OneVarFile(ordered, [](FileBytes &b) { b.Marker(299).Int(0).Int(7).Float(1); }),
       {"Invalid data type - binary input file corrupted"}},
      {"values missing",
       OneVarFile(ordered, [](FileBytes &b) { b.Marker(299).Int(0).Int(1); }),
       {"Invalid raw data section of binary file"}},
      {"a billion points in a short file",
       OneVarFile([](FileBytes &b) { b.Zone("Big", 0, 1000000000, 1, 1); },
                  [](FileBytes &b) { b.Marker(299).Int(0).Int(2).Put(1.0); }),
       {"Invalid raw data section of binary file"}},
      {"a billion POINT points in a short file",
       OneVarFile([](FileBytes &b) { b.Zone("Big", 1, 1000000000, 1, 1); },
                  [](FileBytes &b) { b.Marker(299).Int(0).Int(2).Put(1.0); }),
       {"Binary datafile corrupted!"}},
      {"node 4 of 3",
       OneVarFile(triangle, [&](FileBytes &b) { triangleSection(b, 1, 2, 4); }),
       {DataFileCorruptedMessage}},
      {"node 0",
       OneVarFile(triangle, [&](FileBytes &b) { triangleSection(b, 0, 1, 2); }),
       {DataFileCorruptedMessage}},
      {"connectivity missing",
       OneVarFile(triangle,
                  [](FileBytes &b) {
                    // Ends after one of the three node numbers the triangle needs.
                    b.Marker(299).Int(0).Int(1).Float(0).Float(1).Float(2).Int(0).Int(1);
                  }),
       {DataFileCorruptedMessage}},
      {"half a billion elements in a short file",
       OneVarFile([](FileBytes &b) { b.Zone("T", 2, 3, 500000000, 0); },
                  [](FileBytes &b) {
                    // The header claims 500000000 x 3 = 1.5 billion node numbers but a single one
                    // follows, so the claimed size cannot be taken at its word.
                    b.Marker(299).Int(0).Int(1).Float(0).Float(1).Float(2).Int(0).Int(1);
                  }),
       {DataFileCorruptedMessage}},
      {"shared connectivity in the first zone",
       OneVarFile(
           triangle,
           [](FileBytes &b) { b.Marker(299).Int(0).Int(1).Float(0).Float(1).Float(2).Int(1); }),
       {"Must include previous zone if duplicating connectivity list"}},
      {"shared connectivity after an ordered zone",
       OneVarFile(orderedThenTriangle,
                  [](FileBytes &b) {
                    // The ordered zone before has three points and plain values but no
                    // connectivity, so the closing 1 of the triangle's section has nothing to
                    // share.
                    b.Marker(299).Int(0).Int(1).Float(0).Float(1).Float(2);
                    b.Marker(299).Int(0).Int(1).Float(0).Float(1).Float(2).Int(1);
                  }),
       {"Datafile incorrectly uses FECONNECT for FEZONE when previous zone is not FE"}},
      {"shared connectivity of another element count",
       OneVarFile(
           [](FileBytes &b) {
             // Both zones have 3 nodes but 1 and 2 elements, so the shared list would be one
             // triangle short for the second.
             b.Zone("T", 2, 3, 1, 0);
             b.Zone("T2", 2, 3, 2, 0);
           },
           [&](FileBytes &b) {
             triangleSection(b, 1, 2, 3);
             b.Marker(299).Int(0).Int(1).Float(0).Float(1).Float(2).Int(1);
           }),
       {DataFileCorruptedMessage}},
      {"shared connectivity beyond the zone's nodes",
       OneVarFile(
           [](FileBytes &b) {
             // The element counts agree here, so it is the node range that must refuse the file:
             // the first triangle uses nodes 1, 2 and 4, valid among 4 nodes, but the second zone
             // has just 3. Without that check its connectivity would point beyond its values.
             b.Zone("T", 2, 4, 1, 0);
             b.Zone("T2", 2, 3, 1, 0);
           },
           [&](FileBytes &b) {
             b.Marker(299).Int(0).Int(1).Float(0).Float(1).Float(2).Float(3);
             b.Int(0).Int(1).Int(2).Int(4);
             b.Marker(299).Int(0).Int(1).Float(0).Float(1).Float(2).Int(1);
           }),
       {DataFileCorruptedMessage}},
      {"40000 variables",
       Head75({}).Data.substr(0, 20) + FileBytes().Int(40000).Data,
       {invalidHeader}},
      {"unknown marker", Head75({}).Marker(400).Data, {invalidHeader}},
      {"marker 299.5", Head75({}).Marker(299.5f).Data, {invalidHeader}},
      {"geometry too big",
       [] {
         FileBytes b = Head75({});
         b.Marker(399).Int(0).Int(0).Real(0).Real(0).Real(0).Int(-1).Int(0).Int(0).Int(0);
         b.Int(0).Int(0).Real(0.02).Real(0.001).Int(72).Int(0).Int(0).Real(0.05).Real(0.2);
         // An empty string, value type 1, one polyline and 3001 points. The file stops there, and
         // the expected message shows that the count is judged before any coordinate is read.
         b.Int(0).Int(1).Int(1).Int(3001);
         return b.Data;
       }(),
       {"Geometry too big", invalidHeader}},
      {"text angle beyond a turn",
       [] {
         FileBytes b = Head75({});
         b.Marker(499).Int(0).Int(0).Real(0).Real(0).Int(0).Int(0).Real(1).Int(0).Real(0);
         b.Real(0.01).Int(0).Int(0).Real(7).Real(1).Int(0).Int(-1).Int(0).Int(0).Int(0);
         // Marker 357 completes the header, so the refusal is due to the angle of 7 and not to a
         // file that ends too soon.
         return b.Marker(357).Data;
       }(),
       {"Invalid text record in binary datafile", invalidHeader}},
      {"custom labels of 0",
       Head75({}).Marker(599).Int(0).Data,
       {"Invalid custom axis label record in binary datafile", invalidHeader}},
      {"user record cut",
       Head75({}).Marker(699).Int('a').Data,
       {"Invalid USERREC record in binary datafile", invalidHeader}},
  };
  // The whole message list is compared, so an extra, missing or reordered message fails the case
  // just as a wrong text does.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    MessageRecorder boxes;
    EXPECT_FALSE(ReadBytes(c.Data));
    EXPECT_EQ(boxes.Texts(), c.Messages);
  }
}

TEST_F(BinaryDataFileTest, SharedVariableMustHaveThePointsOfTheZoneBefore) {
  std::string data = OneVarFile(
      [](FileBytes &b) {
        // Zone B has 3 points but takes its one variable from zone A, which has 2. Accepting it
        // would leave B with an array shorter than its point count.
        b.Zone("A", 0, 2, 1, 1);
        b.Zone("B", 0, 3, 1, 1);
      },
      [](FileBytes &b) {
        b.Marker(299).Int(0).Int(1).Float(1).Float(2);
        // One shared variable, number 1, and its type entry, which is written even though no
        // values follow.
        b.Marker(299).Int(1).Int(1).Int(1);
      });
  MessageRecorder boxes;
  EXPECT_FALSE(ReadBytes(data));
  EXPECT_EQ(boxes.Texts(), Texts{DataFileCorruptedMessage});
}

// ---- Fuzzing -------------------------------------------------------------------------------

std::string SampleFileBytes() {
  // Annotations are included so that text, geometry, label and user records are cut and altered
  // too, not just the zones and their values. The bytes are in this machine's order, as the
  // fixture leaves swapping off.
  UniqueDataSet dataSet = SampleBinaryDataSet();
  BinaryHeader_s annotations;
  SampleAnnotations(&annotations);
  return WrittenFile(dataSet.get(), &annotations, "sample.plt");
}

// The engine writer's sample through every reader of the format.
TEST_F(BinaryDataFileTest, EveryTruncationIsRefusedWithAMessage) {
  loadkit::ExpectEveryTruncationRefused(SampleFileBytes());
}

TEST_F(BinaryDataFileTest, CorruptedNumbersAreRefusedOrRead) {
  // Unlike a truncated file, one with an altered number may still be valid, for instance when a
  // field value or a colour changes. Both outcomes are therefore accepted here, where the
  // truncation test insists on a refusal.
  loadkit::ExpectCorruptedNumbersReadOrRefused(SampleFileBytes());
}

} // namespace
