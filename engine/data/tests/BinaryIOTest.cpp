// Tests of the byte level of the binary data file: version and byte order,
// the ok-flag convention of the reading primitives, strings of old and new
// versions, value blocks, and the writers' bytes.
#include "engine/data/BinaryIO.h"

#include "DataFileKit.h"
#include "MessageRecorder.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Each test lays down exact bytes in a scratch file, either through the byte builder or through
// the writers themselves, and then reads them with the engine's primitives. A read is judged by
// its value, its ok flag and often by the file position or a sentinel number behind the field,
// because the next field starts wherever the last read stopped. The byte orders for reading and
// writing are global state, which the fixture puts back between tests. Messages to the user are
// caught by a recorder and compared as text, so silence is checked as well.
constexpr const char *UpgradeMessage =
    "Binary file version newer than Zynaris version. Upgrade Zynaris or use older Kelvo.";

using Bytes = datakit::FileBytes;

// Closes the scratch file on every way out of a test, including the early return of a failed
// ASSERT. The null check matters if the deleter is called directly, since fclose on null is
// undefined.
struct FileCloser {
  void operator()(FILE *F) const {
    if (F)
      std::fclose(F);
  }
};
using UniqueFile = std::unique_ptr<FILE, FileCloser>;

// A scratch file holding Data, open for reading.
UniqueFile OpenBytes(const std::string &Data, const std::string &Name = "in.plt") {
  // With the default Name every call asks for the same scratch name, so a test finishes reading
  // one file before it opens the next.
  std::string path = testsupport::WriteFile(testsupport::ScratchPath(Name), Data);
  // Binary mode keeps line feeds untranslated, so that ftell counts the bytes of Data one for one.
  return UniqueFile(std::fopen(path.c_str(), "rb"));
}

// What the writers put into a file.
template <class WriteFn>
std::string Written(WriteFn Write) {
  std::string path = testsupport::ScratchPath("out.plt");
  // Binary mode again, so that a line feed written by the text forms stays a single byte in the
  // comparison.
  FILE *file = std::fopen(path.c_str(), "wb");
  Write(file);
  // Closing flushes the buffered bytes. Reading the path back before this could return a shortened
  // file.
  std::fclose(file);
  return testsupport::ReadFile(path);
}

// Keeps the global byte-order state of one test from reaching the next. A new test that touches
// this state belongs in this fixture.
class BinaryIOTest : public ::testing::Test {
protected:
  void SetUp() override { ResetBinaryReadState(); }
  // Runs even after a failed assertion, so a test may set BinaryWriteSwapBytes and leave it set.
  void TearDown() override {
    ResetBinaryReadState();
    BinaryWriteSwapBytes = false;
  }
};

// ---- Version and byte order ----------------------------------------------------

struct VersionCase {
  const char *Name;
  std::string Data;
  // The expected return value, where 0 means that no version was recognised.
  int16_t Version;
  // The expected SwapBytes after the call. The loop also uses its opposite as the starting value.
  bool Swapped;
  // The position is 12 after a head with magic (4 bytes of magic, 4 of version field, 4 of
  // byte-order word) and 4 after an old head, which is a single float.
  long PositionAfter; // -1: not checked
  bool Upgrade;       // the upgrade message is shown
};

// Field must be four characters long, padded with blanks, or the byte-order word lands at the
// wrong offset. The word is written in our own order, so 1 means ours, and 16777216 (0x01000000)
// is how a 1 looks when its four bytes are reversed.
std::string Magic(const char *Field, int32_t Order) {
  Bytes b;
  b.Raw("#!ZY").Raw(Field);
  return b.Int(Order).Data;
}

// The integer after the number gives the file something to over-read: a position of 4 proves that
// just the float was taken.
std::string OldNumber(float Number, bool Swapped) {
  Bytes b;
  b.Swapped = Swapped;
  return b.Float(Number).Int(0).Data;
}

TEST_F(BinaryIOTest, VersionAndByteOrderOfTheFileHead) {
  // The accepted magic range starts at 70, while lower numbers count as no version at all.
  // Versions above 75 are still returned, but with a message. An old float yields ten times its
  // value: 6.2f is really about 6.1999998, so cutting the product instead of rounding it could
  // give 61.
  const VersionCase cases[] = {
      {"V75 ours", Magic("V75 ", 1), 75, false, 12, false},
      {"V75 swapped", Magic("V75 ", 16777216), 75, true, 12, false},
      {"V71", Magic("V71 ", 1), 71, false, 12, false},
      {"V70", Magic("V70 ", 1), 70, false, 12, false},
      {"V72 counted, refused on open", Magic("V72 ", 1), 72, false, 12, false},
      {"V76 newer", Magic("V76 ", 1), 76, false, -1, true},
      {"V100 newer", Magic("V100", 1), 100, false, -1, true},
      {"V69 counts as no magic", Magic("V69 ", 1), 0, false, -1, false},
      {"V7 with blanks is 7", Magic("V7  ", 1), 0, false, -1, false},
      {"no V", Magic("X75 ", 1), 0, false, -1, false},
      {"byte-order word out of range", Magic("V75 ", INT32_MIN), 0, false, -1, false},
      {"byte-order word missing", "#!ZYV75 ", 0, false, -1, false},
      {"6.2 ours", OldNumber(6.2f, false), 62, false, 4, false},
      {"6.2 swapped", OldNumber(6.2f, true), 62, true, 4, false},
      {"7.0", OldNumber(7.0f, false), 70, false, 4, false},
      {"6.3", OldNumber(6.3f, false), 63, false, 4, false},
      {"4.0 swapped", OldNumber(4.0f, true), 40, true, 4, false},
      {"4.7", OldNumber(4.7f, false), 47, false, 4, false},
      {"5.0", OldNumber(5.0f, false), 50, false, 4, false},
      {"4.8 is no version", OldNumber(4.8f, false), 0, false, -1, false},
      {"text file", "TITLE = \"x\"\n", 0, false, -1, false},
      {"two bytes", "#!", 0, false, -1, false},
      {"empty", "", 0, false, -1, false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    // A fresh recorder for each case, so that a message from an earlier row cannot satisfy a later
    // one.
    MessageRecorder boxes;
    BinaryReadState.SwapBytes = !c.Swapped; // must be set by the call
    UniqueFile file = OpenBytes(c.Data);
    EXPECT_EQ(GetBinaryFileVersion(file.get()), c.Version);
    // The flag is checked just for versions that can be read on. For the other rows its value
    // after the call is left open.
    if (c.Version != 0 && !c.Upgrade) {
      EXPECT_EQ(BinaryReadState.SwapBytes, c.Swapped);
    }
    if (c.PositionAfter >= 0) {
      EXPECT_EQ(std::ftell(file.get()), c.PositionAfter);
    }
    // Compares the whole list, so a message shown twice fails as much as a missing one.
    EXPECT_EQ(boxes.Texts(),
              c.Upgrade ? std::vector<std::string>{UpgradeMessage} : std::vector<std::string>{});
  }
}

// The bytes are spelled out here instead of coming from the builder, so an error shared by builder
// and reader would show. The file ends right after them, so the version must be found without any
// further data.
TEST_F(BinaryIOTest, TheFloatSixPointTwoHasTheBytesOfTheExample) {
  UniqueFile file = OpenBytes(std::string("\x66\x66\xC6\x40", 4));
  EXPECT_EQ(GetBinaryFileVersion(file.get()), 62);
  EXPECT_FALSE(BinaryReadState.SwapBytes);
}

// Opening is stricter than finding the version: V72 is recognised as 72 by GetBinaryFileVersion,
// yet here it is refused and reported as version 0. The three results have to agree, so a refusal
// means false, version 0 and a null file.
TEST_F(BinaryIOTest, OpenAcceptsOnlyReadableVersions) {
  struct {
    const char *Name;
    std::string Data;
    bool Accepted;
    int16_t Version;
    std::vector<std::string> Messages;
  } const cases[] = {
      {"V75", Magic("V75 ", 1), true, 75, {}},
      {"V71", Magic("V71 ", 1), true, 71, {}},
      {"V70", Magic("V70 ", 1), true, 70, {}},
      {"4.0", OldNumber(4.0f, false), true, 40, {}},
      {"V72", Magic("V72 ", 1), false, 0, {}},
      {"V74", Magic("V74 ", 1), false, 0, {}},
      {"V76", Magic("V76 ", 1), false, 0, {UpgradeMessage}},
      {"not binary", "TITLE = \"x\"\n", false, 0, {}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    MessageRecorder boxes;
    std::string path = testsupport::WriteFile(testsupport::ScratchPath("open.plt"), c.Data);
    FILE *file = nullptr;
    int16_t version = 0;
    EXPECT_EQ(OpenBinaryDataFile(&file, path.data(), &version), c.Accepted);
    EXPECT_EQ(version, c.Version);
    EXPECT_EQ(file != nullptr, c.Accepted);
    // After a successful open the file belongs to the caller, who has to close it.
    if (file)
      std::fclose(file);
    EXPECT_EQ(boxes.Texts(), c.Messages);
  }
}

TEST_F(BinaryIOTest, WriteMagicAndVersionWritesTheHeadOfTheExample) {
  // The length 12 is given because the literal holds zero bytes, at which a string built from a
  // plain char pointer would stop.
  EXPECT_EQ(Written([](FILE *f) { EXPECT_TRUE(WriteMagicAndVersion(f)); }),
            std::string("\x23\x21\x5A\x59\x56\x37\x35\x20\x01\x00\x00\x00", 12));
  BinaryWriteSwapBytes = true;
  std::string swapped = Written([](FILE *f) { WriteMagicAndVersion(f); });
  // The first eight bytes are text and have no byte order, so the comparison starts at the
  // byte-order word.
  EXPECT_EQ(swapped.substr(8), std::string("\x00\x00\x00\x01", 4));
  // Reading the swapped head back ties writer and reader together: the reader has to notice the
  // reversed word by itself.
  UniqueFile file = OpenBytes(swapped);
  EXPECT_EQ(GetBinaryFileVersion(file.get()), 75);
  EXPECT_TRUE(BinaryReadState.SwapBytes);
}

// ---- Integers and values ----------------------------------------------------------

TEST_F(BinaryIOTest, IntegersOfOldAndNewVersions) {
  // From version 64 on an integer is stored as int32, before that as a float, which is truncated
  // toward zero: 5.9 gives 5 and -2.5 gives -2. A failure returns 0 and clears the flag. The
  // limits must be checked before the conversion, because casting 2^31 or NaN to int32 is
  // undefined. NaN also slips through a check that merely asks whether a value is below min or
  // above max.
  struct {
    const char *Name;
    std::string Data;
    int16_t Version;
    int32_t Min, Max;
    bool Ok;
    int32_t Value;
  } const cases[] = {
      {"int32", Bytes().Int(-7).Data, 75, -10, 10, true, -7},
      {"int32 above max", Bytes().Int(11).Data, 64, -10, 10, false, 0},
      {"int32 below min", Bytes().Int(-11).Data, 75, -10, 10, false, 0},
      {"float truncated", Bytes().Float(5.9f).Data, 63, 0, 10, true, 5},
      {"negative float toward zero", Bytes().Float(-2.5f).Data, 62, -3, 3, true, -2},
      {"float within 1e-10 of max", Bytes().Float(10.0f).Data, 50, 0, 10, true, 10},
      {"float above max", Bytes().Float(10.5f).Data, 50, 0, 10, false, 0},
      {"float 2^31", Bytes().Float(2147483648.0f).Data, 50, INT32_MIN, INT32_MAX, false, 0},
      {"float NaN", Bytes().Float(NAN).Data, 50, INT32_MIN, INT32_MAX, false, 0},
      {"short int32", std::string("\x01\x00", 2), 75, 0, 10, false, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    UniqueFile file = OpenBytes(c.Data);
    Boolean_t ok = true;
    EXPECT_EQ(ReadBinaryInt(file.get(), c.Version, c.Min, c.Max, &ok), c.Value);
    EXPECT_EQ(ok, c.Ok);
  }
}

// This convention lets a caller chain many reads and test the flag once at the end: after the
// first failure the later calls return 0, leave buffers alone and do not move the file.
TEST_F(BinaryIOTest, AFalseFlagReadsNothing) {
  UniqueFile file = OpenBytes(Bytes().Int(5).Int(6).Data);
  Boolean_t ok = false;
  EXPECT_EQ(ReadBinaryInt32(file.get(), &ok), 0);
  EXPECT_EQ(ReadBinaryInt(file.get(), 75, 0, 10, &ok), 0);
  EXPECT_EQ(ReadBinaryValue(file.get(), FieldDataType_Float, 0, 10, &ok), 0);
  int32_t values[2] = {0, 0};
  ReadValueBlock(file.get(), true, values, FieldDataType_LongInt, 0, 2, &ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(std::ftell(file.get()), 0);
  EXPECT_EQ(values[0], 0);
}

TEST_F(BinaryIOTest, ValuesOfEveryTypeInBothByteOrders) {
  for (bool swapped : {false, true}) {
    SCOPED_TRACE(swapped ? "swapped" : "ours");
    Bytes b;
    b.Swapped = swapped;
    // The argument types choose the stored widths: 4, 8, 4, 2, 1 and 1 bytes, 20 in all. The reads
    // below must follow the same order.
    b.Float(1.5f).Put(-2.25).Int(-123456).Put(int16_t(-300)).Put(uint8_t(200)).Put(uint8_t(0x05));
    UniqueFile file = OpenBytes(b.Data);
    BinaryReadState.SwapBytes = swapped;
    Boolean_t ok = true;
    EXPECT_EQ(ReadBinaryValue(file.get(), FieldDataType_Float, -1e150, 1e150, &ok), 1.5);
    EXPECT_EQ(ReadBinaryValue(file.get(), FieldDataType_Double, -1e150, 1e150, &ok), -2.25);
    EXPECT_EQ(ReadBinaryValue(file.get(), FieldDataType_LongInt, -1e150, 1e150, &ok), -123456);
    EXPECT_EQ(ReadBinaryValue(file.get(), FieldDataType_ShortInt, -1e150, 1e150, &ok), -300);
    EXPECT_EQ(ReadBinaryValue(file.get(), FieldDataType_Byte, -1e150, 1e150, &ok), 200);
    // Bits: 0x05 is 1, 0, 1, 0, ... least significant bit first.
    double bits[3];
    for (double &bit : bits)
      bit = ReadBinaryValue(file.get(), FieldDataType_Bit, 0, 1, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(bits[0], 1);
    EXPECT_EQ(bits[1], 0);
    EXPECT_EQ(bits[2], 1);
    // Three bit reads have used up one byte, not three, so the position is the full 20.
    EXPECT_EQ(std::ftell(file.get()), static_cast<long>(b.Data.size()));
    // Five bits of the last byte are still unread. Without the reset a later bit read could go on
    // in that byte instead of taking a new one from its own file.
    ResetBitCursor();
  }
}

TEST_F(BinaryIOTest, ValuesOutsideTheirRangeFail) {
  UniqueFile file = OpenBytes(Bytes().Float(1001.0f).Float(INFINITY).Data);
  Boolean_t ok = true;
  ReadBinaryValue(file.get(), FieldDataType_Float, 0, 1000, &ok);
  EXPECT_FALSE(ok);
  ok = true;
  // The rejected 1001 must have been consumed. If the file still stood on it, this wide range
  // would accept it and the flag would stay true.
  ReadBinaryValue(file.get(), FieldDataType_Float, -1e150, 1e150, &ok);
  EXPECT_FALSE(ok);
}

// ---- Strings ---------------------------------------------------------------------

Bytes NewString(const std::string &Text, int16_t Version = 75) {
  Bytes b;
  // The unsigned type turns the byte 0x85 into code 133. A signed char could give a negative code.
  for (unsigned char c : Text)
    Version >= 64 ? b.Int(c) : b.Float(c);
  // The terminator has the same width and type as the characters, so "Ab" takes 12 bytes.
  Version >= 64 ? b.Int(0) : b.Float(0);
  return b;
}

TEST_F(BinaryIOTest, StringsOfVersionsFrom63) {
  // The cases cover three rules: which codes become blanks in which version, that MaxLen limits
  // what is kept and not what is read, and that a code above 255 or a missing terminator fails.
  struct {
    const char *Name;
    std::string Data;
    int16_t Version;
    int32_t MaxLen;
    bool Ok;
    std::string Text;
  } const cases[] = {
      {"plain", NewString("Ab").Data, 75, 64, true, "Ab"},
      {"empty", NewString("").Data, 75, 64, true, ""},
      {"controls blank, line feed and 128..159 kept in the version written",
       NewString(std::string("a\tb\nc\x85\xA0")).Data, 75, 64, true, "a b\nc\x85\xA0"},
      {"128..159 blank in older files", NewString(std::string("c\x85\xA0\x9F")).Data, 70, 64, true,
       "c \xA0 "},
      {"float codes of version 63", NewString("xy", 63).Data, 63, 64, true, "xy"},
      {"kept to MaxLen", NewString("abcdef").Data, 75, 3, true, "abc"},
      {"code 256", Bytes().Int(256).Int(0).Data, 75, 64, false, ""},
      {"no terminator", Bytes().Int('a').Data, 75, 64, false, ""},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    // The four extra letters show whether a read stops in time. In the case without a terminator
    // they are taken as the next code, which is far above 255.
    UniqueFile file = OpenBytes(c.Data + "rest");
    char *text = nullptr;
    EXPECT_EQ(ReadBinaryString(file.get(), c.Version, c.MaxLen, &text, true), c.Ok);
    // A null result counts as empty text here, which is what the failing rows expect.
    EXPECT_EQ(text ? std::string(text) : std::string(), c.Text);
    std::free(text);
    // The whole stored string must be consumed even when it is cut: "abcdef" with MaxLen 3 keeps
    // three characters but moves on by 7 codes, 28 bytes.
    if (c.Ok) {
      EXPECT_EQ(std::ftell(file.get()), static_cast<long>(c.Data.size()));
    }
  }
}

TEST_F(BinaryIOTest, LongTitleKeeps256CharactersAndReadsTheRest) {
  std::string title(300, 'x');
  // Marks the last character to be kept, at index 255, so that a cut one place too early or too
  // late shows.
  title[255] = 'y';
  Bytes data = NewString(title);
  UniqueFile file = OpenBytes(data.Int(42).Data);
  char *text = nullptr;
  ASSERT_TRUE(ReadBinaryString(file.get(), 75, 256, &text, true));
  EXPECT_EQ(std::string(text), title.substr(0, 256));
  std::free(text);
  Boolean_t ok = true;
  // The 42 is found only if the 44 dropped characters and the terminator were read as well.
  EXPECT_EQ(ReadBinaryInt32(file.get(), &ok), 42);
}

TEST_F(BinaryIOTest, StringsBeforeVersion63AreFixedFields) {
  // A field of 5 codes: 'A', 7 (becomes '?'), 'B', 0 (ends the text), 'C'
  // (read and dropped), then the next field.
  Bytes b;
  // Two fields of five floats, 20 bytes each. In these versions the length argument is the size of
  // the field, so the zero ends the text but not the reading, and the second string starts at byte
  // 20.
  b.Float('A').Float(7).Float('B').Float(0).Float('C').Float('Z').Float(0).Float(0).Float(0).Float(
      0);
  UniqueFile file = OpenBytes(b.Data);
  char *first = nullptr;
  char *second = nullptr;
  // ASSERT rather than EXPECT, because the comparisons below need both pointers to be set.
  ASSERT_TRUE(ReadBinaryString(file.get(), 62, 5, &first, true));
  ASSERT_TRUE(ReadBinaryString(file.get(), 62, 5, &second, true));
  EXPECT_STREQ(first, "A?B");
  EXPECT_STREQ(second, "Z");
  std::free(first);
  std::free(second);
  // A code above 127 is not a character of these versions.
  UniqueFile bad = OpenBytes(Bytes().Float(200).Float(0).Data);
  char *text = nullptr;
  EXPECT_FALSE(ReadBinaryString(bad.get(), 62, 2, &text, true));
  EXPECT_EQ(text, nullptr);
}

TEST_F(BinaryIOTest, UnstoredStringIsReadAndLeavesResultAlone) {
  // The 9 behind the terminator proves that a string which is not stored is still read to its end.
  UniqueFile file = OpenBytes(NewString("abc").Int(9).Data);
  char *text = nullptr;
  EXPECT_TRUE(ReadBinaryString(file.get(), 75, 64, &text, false));
  EXPECT_EQ(text, nullptr);
  Boolean_t ok = true;
  EXPECT_EQ(ReadBinaryInt32(file.get(), &ok), 9);
}

// ---- Value blocks ------------------------------------------------------------------

TEST_F(BinaryIOTest, BlocksAreReadInOurOrderAndSkipped) {
  for (bool swapped : {false, true}) {
    SCOPED_TRACE(swapped ? "swapped" : "ours");
    Bytes b;
    b.Swapped = swapped;
    // The block holds 12 bytes of floats, 4 bytes of shorts and then a sentinel of 77.
    b.Float(1).Float(2).Float(3).Put(int16_t(-1)).Put(int16_t(513)).Int(77);
    UniqueFile file = OpenBytes(b.Data);
    BinaryReadState.SwapBytes = swapped;
    Boolean_t ok = true;
    // One element more than is read. The offset 1 counts elements, not bytes, so the values land
    // in 1 to 3 and element 0 has to stay 0.
    float floats[4] = {0, 0, 0, 0};
    ReadValueBlock(file.get(), true, floats, FieldDataType_Float, 1, 3, &ok);
    int16_t shorts[2];
    // With the read argument false the two shorts are passed over, 4 bytes in all. The array is
    // never looked at and can stay uninitialised.
    ReadValueBlock(file.get(), false, shorts, FieldDataType_ShortInt, 0, 2, &ok);
    EXPECT_EQ(ReadBinaryInt32(file.get(), &ok), 77);
    EXPECT_TRUE(ok);
    EXPECT_EQ(floats[0], 0);
    EXPECT_EQ(floats[1], 1);
    EXPECT_EQ(floats[3], 3);
  }
}

TEST_F(BinaryIOTest, BitBlocksTakeWholeBytesAndOnlyStartAtZero) {
  // 10 bit values take 2 bytes.
  UniqueFile file = OpenBytes(std::string("\xFF\x02", 2) + Bytes().Int(5).Data);
  Boolean_t ok = true;
  uint8_t bits[2] = {0, 0};
  ReadValueBlock(file.get(), true, bits, FieldDataType_Bit, 0, 10, &ok);
  EXPECT_EQ(bits[1], 2);
  EXPECT_EQ(ReadBinaryInt32(file.get(), &ok), 5);
  EXPECT_TRUE(ok);

  MessageRecorder boxes;
  UniqueFile again = OpenBytes("\xFF\xFF");
  // Offset 8 is a byte boundary and is refused all the same. The refusal both clears the flag and
  // shows an internal error.
  ReadValueBlock(again.get(), true, bits, FieldDataType_Bit, 8, 8, &ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{
                               "Internal Error: Attempt to read bit data at non-zero offset"});
}

TEST_F(BinaryIOTest, ShortBlocksAndSkipsPastTheEndFail) {
  std::string data = Bytes().Float(1).Float(2).Data;
  float values[3];
  // Skipping needs its own check of the length, because fseek may move past the end of a file
  // without reporting an error.
  for (bool read : {true, false}) {
    SCOPED_TRACE(read ? "read" : "skip");
    UniqueFile file = OpenBytes(data);
    Boolean_t ok = true;
    // Three floats need 12 bytes, but the file has 8.
    ReadValueBlock(file.get(), read, values, FieldDataType_Float, 0, 3, &ok);
    EXPECT_FALSE(ok);
    // The counterpart: ending exactly at the end of the file is not a failure.
    UniqueFile exact = OpenBytes(data);
    ok = true;
    ReadValueBlock(exact.get(), read, values, FieldDataType_Float, 0, 2, &ok);
    EXPECT_TRUE(ok);
  }
}

TEST_F(BinaryIOTest, ValueRangeConvertsToTheArrayType) {
  FieldData_pa dest = AllocFieldData(4, FieldDataType_Float, true);
  ZeroFieldData(dest);
  // Doubles into a float array, from index 1.
  UniqueFile file = OpenBytes(Bytes().Put(1.5).Put(-4.0).Put(1e300).Data);
  Boolean_t ok = true;
  // The two numbers are the first and last index, both included, so this reads two doubles and
  // leaves the file on the third.
  ReadValueRange(file.get(), dest, true, FieldDataType_Double, 1, 2, &ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(GetFieldDataValue(dest, 1), 1.5);
  EXPECT_EQ(GetFieldDataValue(dest, 2), -4.0);
  ReadValueRange(file.get(), dest, true, FieldDataType_Double, 3, 3, &ok);
  EXPECT_FALSE(ok); // 1e300 lies beyond the engine's 1e150
  DeallocPtr(&dest);

  // File type and array type are equal here, so no conversion is needed. The range 0 to 2 covers
  // the whole array.
  FieldData_pa same = AllocFieldData(3, FieldDataType_LongInt, true);
  UniqueFile ints = OpenBytes(Bytes().Int(4).Int(5).Int(6).Data);
  ok = true;
  ReadValueRange(ints.get(), same, true, FieldDataType_LongInt, 0, 2, &ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(GetFieldDataValue(same, 2), 6);
  ReadValueRange(ints.get(), same, true, FieldDataType_LongInt, 0, 3, &ok);
  EXPECT_FALSE(ok); // beyond the array
  DeallocPtr(&same);
}

// ---- Writers -----------------------------------------------------------------------

TEST_F(BinaryIOTest, WritersClampAndEncode) {
  // A value too large for a float is clamped to the largest finite one. For a byte, 300 becomes
  // 255, -5 becomes 0 and 3.7 is cut to 3.
  std::string bytes = Written([](FILE *f) {
    EXPECT_TRUE(WriteBinaryValue(f, 1e39, FieldDataType_Float));
    EXPECT_TRUE(WriteBinaryValue(f, 0.25, FieldDataType_Double));
    EXPECT_TRUE(WriteBinaryValue(f, 300, FieldDataType_Byte));
    EXPECT_TRUE(WriteBinaryValue(f, -5, FieldDataType_Byte));
    EXPECT_TRUE(WriteBinaryValue(f, 3.7, FieldDataType_Byte));
    // This type is refused without output: in the expected bytes the 3 is followed directly by the
    // -2.
    EXPECT_FALSE(WriteBinaryValue(f, 3, FieldDataType_LongInt));
    EXPECT_TRUE(WriteBinaryInt32(f, -2));
  });
  Bytes expected;
  expected.Float(3.40282347e38f)
      .Put(0.25)
      .Put(uint8_t(255))
      .Put(uint8_t(0))
      .Put(uint8_t(3))
      .Int(-2);
  EXPECT_EQ(bytes, expected.Data);
}

TEST_F(BinaryIOTest, DataStringsInBothForms) {
  // The binary form stores one int32 for each character and a closing zero. The byte 0xE9 has to
  // come out as 233, not as a negative number.
  EXPECT_EQ(Written([](FILE *f) { WriteDataString(f, "A\xE9", true); }),
            Bytes().Int('A').Int(0xE9).Int(0).Data);
  // A null string is written like an empty one, as the terminator alone.
  EXPECT_EQ(Written([](FILE *f) { WriteDataString(f, nullptr, true); }), Bytes().Int(0).Data);
  // In the text form the quote and the backslash each gain a backslash before them, while the line
  // feed turns into two backslashes and the letter n. A real line feed then ends the line.
  EXPECT_EQ(Written([](FILE *f) { WriteDataString(f, "a\"b\\c\nd", false); }),
            "\"a\\\"b\\\\c\\\\nd\"\n");
  EXPECT_EQ(Written([](FILE *f) { WriteDataString(f, nullptr, false); }), "\"\"\n");
}

TEST_F(BinaryIOTest, ValueTypeWords) {
  EXPECT_EQ(Written([](FILE *f) { WriteValueTypeWord(f, FieldDataType_Bit, true, false); }),
            Bytes().Int(6).Data);
  // In the text form the calls build up one line between them, so they are compared together. The
  // line feed comes once, at the very end.
  EXPECT_EQ(Written([](FILE *f) {
              WriteValueTypeWord(f, FieldDataType_ShortInt, false, false);
              WriteValueTypeWord(f, FieldDataType_Double, false, true);
            }),
            "SHORTINT DT=DOUBLE\n");
}

TEST_F(BinaryIOTest, BlocksWrittenInEitherOrderReadBack) {
  FieldData_pa source = AllocFieldData(3, FieldDataType_ShortInt, true);
  // The values are -7, 93 and 193. The block written below starts at index 1, so the first of them
  // must not appear.
  for (int i = 0; i < 3; ++i)
    SetFieldDataValue(source, i, 100 * i - 7);
  for (bool swapped : {false, true}) {
    SCOPED_TRACE(swapped ? "swapped" : "ours");
    BinaryWriteSwapBytes = swapped;
    // Here the two numbers are a start and a count, unlike the first and last index of
    // ReadValueRange.
    std::string bytes = Written([&](FILE *f) { EXPECT_TRUE(WriteValueBlock(f, source, 1, 2)); });
    EXPECT_EQ(bytes.size(), 4u);
    UniqueFile file = OpenBytes(bytes);
    // The reader has to be told the order that was written, since a bare block carries no
    // byte-order word.
    BinaryReadState.SwapBytes = swapped;
    int16_t values[2];
    Boolean_t ok = true;
    ReadValueBlock(file.get(), true, values, FieldDataType_ShortInt, 0, 2, &ok);
    EXPECT_EQ(values[0], 93);
    EXPECT_EQ(values[1], 193);
  }
  // Start 2 with count 2 would need index 3 of an array of three values. The block is refused
  // before any byte goes out, so the file stays empty.
  EXPECT_FALSE(Written([&](FILE *f) { EXPECT_FALSE(WriteValueBlock(f, source, 2, 2)); }).size());
  DeallocPtr(&source);

  MessageRecorder boxes;
  FieldData_pa bits = AllocFieldData(16, FieldDataType_Bit, true);
  // As in reading, bits cannot start at offset 8, although the array holds 16 values and the range
  // would fit.
  Written([&](FILE *f) { EXPECT_FALSE(WriteValueBlock(f, bits, 8, 8)); });
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{
                               "Internal Error: Trying to dump block of bit values with start "
                               "offset != 0"});
  DeallocPtr(&bits);
}

} // namespace
