// Field data and node maps: the flush and clamp rules of every stored type,
// the packed bit layout, allocation limits, range copies, the min/max scan,
// the stored-value comparison, node-map shapes, and the internal errors of a
// handle whose type is not a storage type.
#include "engine/data/FieldData.h"

#include "MessageRecorder.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// DeallocPtr takes the address of a handle so that it can clear it. Here that clears only the
// by-value parameter; unique_ptr drops its own copy itself and never calls the deleter for a null
// pointer.
struct FieldDataDeleter {
  void operator()(FieldData_s *FieldData) const { DeallocPtr(&FieldData); }
};
using UniqueFieldData = std::unique_ptr<FieldData_s, FieldDataDeleter>;

struct NodeMapDeleter {
  void operator()(NodeMap_s *NodeMap) const { DeallocPtr(&NodeMap); }
};
using UniqueNodeMap = std::unique_ptr<NodeMap_s, NodeMapDeleter>;

// Passes false so that a refused size raises no message. EXPECT is used because ASSERT macros need
// a void function; after a failure the caller receives an empty pointer.
UniqueFieldData MakeFieldData(int32_t count, FieldDataType_e type) {
  UniqueFieldData fieldData(AllocFieldData(count, type, false));
  EXPECT_TRUE(fieldData);
  // Zeroing gives every test a known start, which the untouched-neighbour and
  // untouched-destination checks rely on.
  if (fieldData)
    ZeroFieldData(fieldData.get());
  return fieldData;
}

const double NaN = std::numeric_limits<double>::quiet_NaN();

// Value is what goes in and Stored is what must be read back as a double. The comparison is exact,
// so a rounded result has to be spelled as such, like double(0.1f).
struct StoreCase {
  FieldDataType_e Type;
  double Value;
  double Stored;
};

TEST(FieldDataTest, StoringNarrowsWithTheFlushAndClampRulesOfEachType) {
  // Floats below the smallest normal magnitude flush to 0, and large ones clamp to FLT_MAX;
  // doubles clamp to 1e150. Integer types drop the fraction towards zero, so -7.9 gives -7, and
  // LongInt and ShortInt stop one short of the type's maximum on both sides: 40000 gives 32766,
  // -40000 gives -32766. Byte clamps to 0..255, Bit is 1 from 1.0 upwards, and NaN becomes 0 in
  // all four integral types.
  const StoreCase cases[] = {
      {FieldDataType_Float, 1e-39, 0.0},
      {FieldDataType_Float, -1e-39, 0.0},
      {FieldDataType_Float, 5e38, FLT_MAX},
      {FieldDataType_Float, -5e38, -FLT_MAX},
      {FieldDataType_Float, 3.40282347e+38, FLT_MAX},
      {FieldDataType_Float, 0.1, double(0.1f)},
      {FieldDataType_Double, 1e-151, 0.0},
      {FieldDataType_Double, 2e150, 1e150},
      {FieldDataType_Double, -2e150, -1e150},
      {FieldDataType_Double, 0.1, 0.1},
      {FieldDataType_LongInt, 2147483647.0, 2147483646},
      {FieldDataType_LongInt, -2147483647.0, -2147483646},
      {FieldDataType_LongInt, 1e12, 2147483646},
      {FieldDataType_LongInt, -0.5, 0},
      {FieldDataType_LongInt, 0.999, 0},
      {FieldDataType_LongInt, -7.9, -7},
      {FieldDataType_LongInt, 7.9, 7},
      {FieldDataType_LongInt, NaN, 0},
      {FieldDataType_ShortInt, 40000, 32766},
      {FieldDataType_ShortInt, -40000, -32766},
      {FieldDataType_ShortInt, 32767, 32766},
      {FieldDataType_ShortInt, -3.7, -3},
      {FieldDataType_ShortInt, NaN, 0},
      {FieldDataType_Byte, 255.9, 255},
      {FieldDataType_Byte, 256, 255},
      {FieldDataType_Byte, -3, 0},
      {FieldDataType_Byte, 0.999, 0},
      {FieldDataType_Byte, 1.9, 1},
      {FieldDataType_Byte, NaN, 0},
      {FieldDataType_Bit, 0.999, 0},
      {FieldDataType_Bit, 1.0, 1},
      {FieldDataType_Bit, 42, 1},
      {FieldDataType_Bit, -5, 0},
      {FieldDataType_Bit, NaN, 0},
  };
  for (const StoreCase &c : cases) {
    // A fresh array of three per case, with the store in the middle, shows a write that is too
    // wide or misplaced on either side. For Bit all three values share one byte, so this also
    // checks the masking.
    UniqueFieldData fieldData = MakeFieldData(3, c.Type);
    SetFieldDataValue(fieldData.get(), 1, c.Value);
    EXPECT_EQ(GetFieldDataValue(fieldData.get(), 1), c.Stored)
        << "type " << c.Type << " value " << c.Value;
    EXPECT_EQ(GetFieldDataValue(fieldData.get(), 0), 0.0) << "neighbour untouched";
    EXPECT_EQ(GetFieldDataValue(fieldData.get(), 2), 0.0) << "neighbour untouched";
  }
}

TEST(FieldDataTest, NaNStaysNaNInFloatingTypes) {
  // NaN compares unequal even to itself, so these cases cannot sit in the table above and need
  // isnan.
  for (FieldDataType_e type : {FieldDataType_Float, FieldDataType_Double}) {
    UniqueFieldData fieldData = MakeFieldData(1, type);
    SetFieldDataValue(fieldData.get(), 0, NaN);
    EXPECT_TRUE(std::isnan(GetFieldDataValue(fieldData.get(), 0))) << type;
  }
}

TEST(FieldDataTest, BitsArePackedLeastSignificantFirst) {
  UniqueFieldData bits = MakeFieldData(9, FieldDataType_Bit);
  // Index 8 is the first value that no longer fits the first byte, so it lands in bit 0 of the
  // second.
  SetFieldDataValue(bits.get(), 9 - 1, 1.0); // the ninth value
  SetFieldDataValue(bits.get(), 0, 1.0);
  SetFieldDataValue(bits.get(), 3, 1.0);
  const auto *bytes = static_cast<const unsigned char *>(GetFieldDataValuesPtr(bits.get()));
  // Values 0 and 3 set bits 0 and 3: 1 + 8 = 0x09.
  EXPECT_EQ(bytes[0], 0x09);
  EXPECT_EQ(bytes[1], 0x01);

  UniqueFieldData ten = MakeFieldData(10, FieldDataType_Bit);
  SetFieldDataValue(ten.get(), 9, 1.0); // value 9: bit 1 of the second byte
  bytes = static_cast<const unsigned char *>(GetFieldDataValuesPtr(ten.get()));
  EXPECT_EQ(bytes[0], 0x00);
  EXPECT_EQ(bytes[1], 0x02);
  // 0.5 is below 1.0 and so stores 0, which must clear a bit that was already set. The bytes
  // pointer is still good because a store does not move the block.
  SetFieldDataValue(ten.get(), 9, 0.5);
  EXPECT_EQ(bytes[1], 0x00);
}

TEST(FieldDataTest, HeaderHoldsCountAndType) {
  UniqueFieldData fieldData = MakeFieldData(7, FieldDataType_ShortInt);
  EXPECT_EQ(fieldData->Count, 7);
  EXPECT_EQ(GetFieldDataType(fieldData.get()), FieldDataType_ShortInt);
  // Pins the block layout: the values begin 8 bytes after the start of the header, in the same
  // allocation.
  EXPECT_EQ(static_cast<const char *>(GetFieldDataValuesPtr(fieldData.get())) -
                reinterpret_cast<const char *>(fieldData.get()),
            8);
  // Asking for the type is allowed on a null handle and answers Invalid instead of reading the
  // header.
  EXPECT_EQ(GetFieldDataType(nullptr), FieldDataType_Invalid);
}

TEST(FieldDataTest, EmptyArraysStillHaveRoomForOneValue) {
  // A block is never below 16 bytes, so readers that look at value 0 of an
  // empty placeholder zone stay inside it.
  UniqueFieldData empty = MakeFieldData(0, FieldDataType_Double);
  // The 8-byte header and one 8-byte double fill the 16-byte minimum exactly, so Double is the
  // tightest case for value 0.
  SetFieldDataValue(empty.get(), 0, 2.5);
  EXPECT_EQ(GetFieldDataValue(empty.get(), 0), 2.5);
}

TEST(FieldDataTest, AllocationRefusesHugeBlocksAndBadTypes) {
  MessageRecorder recorder;
  // 300000000 doubles need 2.4e9 bytes, more than a signed 32-bit size can hold. The last argument
  // decides whether this refusal is reported; false keeps it silent.
  EXPECT_EQ(AllocFieldData(300000000, FieldDataType_Double, false), nullptr);
  EXPECT_TRUE(recorder.Texts().empty());
  EXPECT_EQ(AllocFieldData(300000000, FieldDataType_Double, true), nullptr);
  // A negative count is refused with the same memory message as a block that is too large.
  EXPECT_EQ(AllocFieldData(-1, FieldDataType_Float, true), nullptr);
  // An illegal type is an internal error and is reported even though the last argument is false.
  EXPECT_EQ(AllocFieldData(10, FieldDataType_Reserved, false), nullptr);
  EXPECT_EQ(AllocFieldData(10, static_cast<FieldDataType_e>(7), false), nullptr);
  // Five calls leave four messages, in call order, because the first call was silent.
  EXPECT_EQ(recorder.Texts(), (std::vector<std::string>{
                                  "Cannot allocate enough memory for this operation.",
                                  "Cannot allocate enough memory for this operation.",
                                  "Internal Error - Illegal Field Data Alloc",
                                  "Internal Error - Illegal Field Data Alloc",
                              }));
}

TEST(FieldDataTest, HandleWithABadTypeReportsAnInternalErrorPerOperation) {
  UniqueFieldData good = MakeFieldData(4, FieldDataType_Float);
  UniqueFieldData bad = MakeFieldData(4, FieldDataType_Float);
  // The allocator refuses a bad type, so the type is overwritten after a valid allocation. Two
  // such handles with equal types are needed to reach the same-type branches of the copy
  // functions.
  bad->Type = 7;
  UniqueFieldData badToo = MakeFieldData(4, FieldDataType_Float);
  badToo->Type = 7;
  double min = 0, max = 0;
  // The calls are stored as closures so that each one runs later, under its own recorder.
  struct Row {
    std::function<void()> Call;
    const char *Message;
  };
  const Row rows[] = {
      {[&] { EXPECT_EQ(GetFieldDataValue(bad.get(), 0), 0.0); },
       "Internal Error - Illegal Field Data Get Value"},
      {[&] { SetFieldDataValue(bad.get(), 0, 1.0); },
       "Internal Error - Illegal Field Data Set Value"},
      {[&] { ZeroFieldData(bad.get()); }, "Internal Error - Illegal Field Data Set Value"},
      {[&] {
         EXPECT_FALSE(GetFieldDataMinMax(bad.get(), 0, &min, &max, {0, 3, 1}));
       },
       "Internal Error - Illegal Field Data Calc Min/Max"},
      {[&] { CopyFieldDataRange(bad.get(), 0, 1, badToo.get(), 0, -1, 1); },
       "Internal Error - Illegal Field Data Copy"},
      {[&] { CopyFieldDataValue(bad.get(), 0, badToo.get(), 0); },
       "Internal Error - Illegal Field Data Value Copy"},
      // Different types convert through double, so the bad side reports
      // from the value it cannot read.
      {[&] { CopyFieldDataValue(good.get(), 0, bad.get(), 0); },
       "Internal Error - Illegal Field Data Get Value"},
  };
  for (const Row &row : rows) {
    // A new recorder per row keeps the messages apart. Comparing with a one-element list also
    // demands a single report per operation, not one for each of the four values that Zero or a
    // range copy covers.
    MessageRecorder recorder;
    row.Call();
    EXPECT_EQ(recorder.Texts(), std::vector<std::string>{row.Message});
  }
}

TEST(FieldDataTest, RangeCopyConvertsBetweenTypesAndCopiesBytesWhenAlike) {
  UniqueFieldData floats = MakeFieldData(10, FieldDataType_Float);
  for (int i = 0; i < 10; ++i)
    SetFieldDataValue(floats.get(), i, i + 0.1);

  UniqueFieldData doubles = MakeFieldData(10, FieldDataType_Double);
  // The arguments are destination, its start and step, then source, its start, end and step. An
  // end of -1 means up to the last source value, here index 9.
  CopyFieldDataRange(doubles.get(), 0, 1, floats.get(), 0, -1, 1);
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(GetFieldDataValue(doubles.get(), i), double(float(i + 0.1))) << i;

  UniqueFieldData copy = MakeFieldData(10, FieldDataType_Float);
  CopyFieldDataRange(copy.get(), 0, 1, floats.get(), 0, -1, 1);
  // 40 bytes are the ten floats of 4 bytes each.
  EXPECT_EQ(std::memcmp(GetFieldDataValuesPtr(copy.get()), GetFieldDataValuesPtr(floats.get()), 40),
            0);

  // Every second value of 1..7 into consecutive places from 2.
  UniqueFieldData strided = MakeFieldData(10, FieldDataType_Float);
  // Source indices 1, 3, 5 and 7 go to places 2 to 5; the zeros on both sides in the expected list
  // show that nothing else was written.
  CopyFieldDataRange(strided.get(), 2, 1, floats.get(), 1, 7, 2);
  const double expected[] = {0, 0, 1.1, 3.1, 5.1, 7.1, 0, 0, 0, 0};
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(GetFieldDataValue(strided.get(), i), double(float(expected[i]))) << i;

  // Different counts go value by value even for one type; bits too.
  UniqueFieldData shortInts = MakeFieldData(4, FieldDataType_ShortInt);
  // Start 6 with end -1 takes indices 6 to 9, which just fills the four places; the last value,
  // 9.1, is cut to 9.
  CopyFieldDataRange(shortInts.get(), 0, 1, floats.get(), 6, -1, 1);
  EXPECT_EQ(GetFieldDataValue(shortInts.get(), 3), 9.0);
  // Ten bits reach into a second, partly used byte. Setting only bit 9 proves that this remainder
  // is copied too, and bit 8 that it arrives in the right position.
  UniqueFieldData bits = MakeFieldData(10, FieldDataType_Bit);
  UniqueFieldData bitsCopy = MakeFieldData(10, FieldDataType_Bit);
  SetFieldDataValue(bits.get(), 9, 1);
  CopyFieldDataRange(bitsCopy.get(), 0, 1, bits.get(), 0, -1, 1);
  EXPECT_EQ(GetFieldDataValue(bitsCopy.get(), 9), 1.0);
  EXPECT_EQ(GetFieldDataValue(bitsCopy.get(), 8), 0.0);
}

TEST(FieldDataTest, SingleValueCopyConvertsTheType) {
  UniqueFieldData doubles = MakeFieldData(2, FieldDataType_Double);
  UniqueFieldData bytes = MakeFieldData(2, FieldDataType_Byte);
  SetFieldDataValue(doubles.get(), 1, 300.7);
  // The differing types send the value through the store rules of the destination, so 300.7 clamps
  // to 255.
  CopyFieldDataValue(bytes.get(), 0, doubles.get(), 1);
  EXPECT_EQ(GetFieldDataValue(bytes.get(), 0), 255.0);
  UniqueFieldData doubles2 = MakeFieldData(5, FieldDataType_Double);
  // Between equal types the value arrives unchanged, though the arrays differ in length and the
  // indices differ.
  CopyFieldDataValue(doubles2.get(), 4, doubles.get(), 1);
  EXPECT_EQ(GetFieldDataValue(doubles2.get(), 4), 300.7);
}

TEST(FieldDataTest, MinMaxScansTheRangeFromTheOffset) {
  UniqueFieldData values = MakeFieldData(12, FieldDataType_LongInt);
  // The extremes 50 and -50 lie before the offset and -100 lies just past the last index read, 2 +
  // 8 = 10. A scan that ignores the offset or runs too far would therefore return a different
  // minimum.
  const int data[] = {50, -50, 3, 9, -4, 7, 100, 8, -1, 2, 6, -100};
  for (int i = 0; i < 12; ++i)
    SetFieldDataValue(values.get(), i, data[i]);
  double min = 0, max = 0;
  // Offset 2, indices 0, 2, 4, 6, 8: values 3, -4, 100, -1, 6.
  ASSERT_TRUE(GetFieldDataMinMax(values.get(), 2, &min, &max, {0, 8, 2}));
  EXPECT_EQ(min, -4);
  EXPECT_EQ(max, 100);

  // With all bits clear both results are 0; one set bit at index 17, in the third byte, must raise
  // only the maximum.
  UniqueFieldData bits = MakeFieldData(20, FieldDataType_Bit);
  ASSERT_TRUE(GetFieldDataMinMax(bits.get(), 0, &min, &max, {0, 19, 1}));
  EXPECT_EQ(min, 0);
  EXPECT_EQ(max, 0);
  SetFieldDataValue(bits.get(), 17, 1);
  ASSERT_TRUE(GetFieldDataMinMax(bits.get(), 0, &min, &max, {0, 19, 1}));
  EXPECT_EQ(min, 0);
  EXPECT_EQ(max, 1);
}

TEST(FieldDataTest, ValuesMatchWhenTheyStoreAlike) {
  struct Row {
    double Old, New;
    FieldDataType_e Type;
    bool Match;
  };
  // Floating types tolerate one step of rounding: 1.0000001 becomes the float next above 1.0 and
  // matches, while 1.000001 is about eight steps away and does not. Integer types compare the
  // truncated low bits, not the clamped value: 70000 - 65536 = 4464, and 256 has a low byte of 0.
  // For a type that is not a storage type even equal values do not match.
  const Row rows[] = {
      {1.0000001, 1.0, FieldDataType_Float, true},
      {1.000001, 1.0, FieldDataType_Float, false},
      {1.0000001, 1.0, FieldDataType_Double, false},
      {std::nextafter(1.0, 2.0), 1.0, FieldDataType_Double, true},
      {1.5, 1.9, FieldDataType_LongInt, true},
      {-1.5, 1.5, FieldDataType_LongInt, false},
      {70000, 4464, FieldDataType_ShortInt, true}, // equal in the low 16 bits
      {0.5, 1.0, FieldDataType_Bit, false},
      {256, 0, FieldDataType_Byte, true},
      {1.0, 1.0, FieldDataType_Reserved, false},
  };
  for (const Row &row : rows)
    EXPECT_EQ(FieldValuesMatch(row.Old, row.New, row.Type), row.Match)
        << row.Old << " " << row.New << " type " << row.Type;
}

TEST(NodeMapTest, ElementTypeGivesNodesPerElement) {
  struct Row {
    ZoneType_e Type;
    int16_t PtsPerElement;
  };
  // Quad and tetra both have four nodes, so the element type must be kept in its own field and
  // cannot be derived from the node count.
  const Row rows[] = {
      {ZoneType_FETriangle, 3}, {ZoneType_FEQuad, 4}, {ZoneType_FETetra, 4}, {ZoneType_FEBrick, 8}};
  for (const Row &row : rows) {
    UniqueNodeMap nodeMap(AllocNodeMap(10, row.Type, NodeMapStorageKind, false));
    ASSERT_TRUE(nodeMap);
    EXPECT_EQ(nodeMap->NumElements, 10);
    EXPECT_EQ(nodeMap->ElementType, row.Type);
    EXPECT_EQ(nodeMap->PtsPerElement, row.PtsPerElement);
    // The literal 2 pins the value of NodeMapStorageKind itself, which comparing with the constant
    // would not do.
    EXPECT_EQ(nodeMap->StorageKind, 2);
    // Room for every node number (the sanitizer build checks the bounds).
    int32_t *nodes = GetNodeMapNodesPtr(nodeMap.get());
    for (int i = 0; i < 10 * row.PtsPerElement; ++i)
      nodes[i] = i;
    // The node numbers start 16 bytes into the block, right behind the map's header.
    EXPECT_EQ(reinterpret_cast<char *>(nodes) - reinterpret_cast<char *>(nodeMap.get()), 16);
  }
}

TEST(NodeMapTest, AllocationRefusesOtherStorageAndHugeMaps) {
  MessageRecorder recorder;
  // A wrong storage kind is an internal error, reported even with false as the last argument.
  EXPECT_EQ(AllocNodeMap(10, ZoneType_FEQuad, 1, false), nullptr);
  // 100000000 bricks of 8 nodes at 4 bytes each would take 3.2e9 bytes.
  EXPECT_EQ(AllocNodeMap(100000000, ZoneType_FEBrick, NodeMapStorageKind, true), nullptr);
  // A negative count is refused as well, but silently here because the last argument is false;
  // hence only two messages below.
  EXPECT_EQ(AllocNodeMap(-1, ZoneType_FEBrick, NodeMapStorageKind, false), nullptr);
  EXPECT_EQ(recorder.Texts(),
            (std::vector<std::string>{"Internal Error - Illegal Node Map Alloc",
                                      "Cannot allocate enough memory for this operation."}));
}

TEST(NodeMapTest, CopyOnlyBetweenMapsOfOneShape) {
  UniqueNodeMap source(AllocNodeMap(2, ZoneType_FETriangle, NodeMapStorageKind, false));
  for (int i = 0; i < 6; ++i)
    GetNodeMapNodesPtr(source.get())[i] = 10 + i;
  UniqueNodeMap same(AllocNodeMap(2, ZoneType_FETriangle, NodeMapStorageKind, false));
  // The source holds 10 to 15 and no zero, so a zero left in a destination proves that nothing was
  // copied there.
  std::memset(GetNodeMapNodesPtr(same.get()), 0, 6 * sizeof(int32_t));
  CopyNodeMap(same.get(), source.get());
  EXPECT_EQ(GetNodeMapNodesPtr(same.get())[5], 15);

  UniqueNodeMap other(AllocNodeMap(2, ZoneType_FEQuad, NodeMapStorageKind, false));
  std::memset(GetNodeMapNodesPtr(other.get()), 0, 8 * sizeof(int32_t));
  // The element counts agree but the element types differ, and the copy must leave the destination
  // as it was.
  CopyNodeMap(other.get(), source.get());
  EXPECT_EQ(GetNodeMapNodesPtr(other.get())[0], 0);

  UniqueNodeMap longer(AllocNodeMap(3, ZoneType_FETriangle, NodeMapStorageKind, false));
  std::memset(GetNodeMapNodesPtr(longer.get()), 0, 9 * sizeof(int32_t));
  // Here the type agrees and only the element count differs; the shorter source must not be copied
  // even in part.
  CopyNodeMap(longer.get(), source.get());
  EXPECT_EQ(GetNodeMapNodesPtr(longer.get())[0], 0);
}

TEST(NodeMapTest, DeallocPtrClearsTheHandle) {
  // A raw handle is used because the test itself frees the map and then looks at the cleared
  // pointer.
  NodeMap_pa nodeMap = AllocNodeMap(1, ZoneType_FEQuad, NodeMapStorageKind, false);
  DeallocPtr(&nodeMap);
  EXPECT_EQ(nodeMap, nullptr);
  DeallocPtr(&nodeMap); // NULL is ignored
  // The address of the handle may be null too. The type is spelled out because it cannot be
  // deduced from nullptr.
  DeallocPtr<NodeMap_s>(nullptr);
}

} // namespace
