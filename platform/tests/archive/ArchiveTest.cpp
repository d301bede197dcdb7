// Tests of the archive byte format: the exact bytes of scalars and of the
// three string-length forms, round trips, and the failures of short or
// lying streams and of a write that cannot reach the disk.
#include "platform/archive/Archive.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using archive::Archive;
using archive::ArchiveError;
using archive::ArchiveException;

namespace {

using Bytes = std::vector<unsigned char>;

// Lets unique_ptr close the stream on every way out of a test. It is not called for a null
// pointer, so a failed open is harmless.
struct FileCloser {
  void operator()(FILE *File) const { fclose(File); }
};
using File = std::unique_ptr<FILE, FileCloser>;

// Runs Write on a storing archive over a temporary file and returns the bytes.
template <typename Fn>
Bytes Store(Fn Write) {
  // Declared before the archive, which uses the raw pointer, so the stream is closed only after
  // the archive is gone.
  File Stream(tmpfile());
  Archive Ar(Stream.get(), Archive::store);
  Write(Ar);
  // Writing has to be finished before the same stream is rewound and read back.
  Ar.Close();
  rewind(Stream.get());
  Bytes Result;
  // An int, because a char could not tell EOF from the byte 0xFF, which the string lengths
  // contain.
  int C;
  while ((C = fgetc(Stream.get())) != EOF)
    Result.push_back(static_cast<unsigned char>(C));
  return Result;
}

// A temporary file holding Data, positioned at its start.
File StreamOf(const Bytes &Data) {
  File Stream(tmpfile());
  if (!Data.empty())
    fwrite(Data.data(), 1, Data.size(), Stream.get());
  // Besides moving to the start, this is what C requires between writing to a stream and reading
  // from it.
  rewind(Stream.get());
  return Stream;
}

// Returns the kind of the ArchiveException that Action throws, while other exceptions pass
// through. If nothing is thrown, the test is marked failed; BadMode is then only a filler, and a
// caller expecting BadMode still fails.
ArchiveError ErrorOf(const std::function<void()> &Action) {
  try {
    Action();
  } catch (const ArchiveException &E) {
    return E.Kind();
  }
  ADD_FAILURE() << "no ArchiveException";
  return ArchiveError::BadMode;
}

} // namespace

TEST(Archive, ScalarsAreLittleEndianAndRoundTrip) {
  Bytes Data = Store([](Archive &Ar) {
    // The casts choose the overload and so the number of bytes written: 1, 1, 2, 2, 4, 4, then 4
    // for the float and 8 for the double, 26 in all.
    Ar << int8_t(-2) << uint8_t(0xAB) << int16_t(-2) << uint16_t(0x1234) << int32_t(-123456)
       << uint32_t(0xDEADBEEF) << 1.5f << -2.25;
  });
  // For example -123456 is 0xFFFE1DC0 and is stored as C0 1D FE FF, and 1.5f is 0x3FC00000, stored
  // as 00 00 C0 3F.
  const Bytes Expected = {0xFE, 0xAB, 0xFE, 0xFF, 0x34, 0x12, 0xC0, 0x1D, 0xFE,
                          0xFF, 0xEF, 0xBE, 0xAD, 0xDE, 0x00, 0x00, 0xC0, 0x3F,
                          0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0xC0};
  EXPECT_EQ(Data, Expected);

  File Stream = StreamOf(Data);
  Archive Ar(Stream.get(), Archive::load);
  int8_t I8;
  uint8_t U8;
  int16_t I16;
  uint16_t U16;
  int32_t I32;
  uint32_t U32;
  float F;
  double D;
  Ar >> I8 >> U8 >> I16 >> U16 >> I32 >> U32 >> F >> D;
  EXPECT_EQ(I8, -2);
  EXPECT_EQ(U8, 0xAB);
  EXPECT_EQ(I16, -2);
  EXPECT_EQ(U16, 0x1234);
  EXPECT_EQ(I32, -123456);
  EXPECT_EQ(U32, 0xDEADBEEFu);
  EXPECT_EQ(F, 1.5f);
  EXPECT_EQ(D, -2.25);
  // All 26 bytes are used up, so even one more byte is too many.
  EXPECT_EQ(ErrorOf([&] { Ar >> I8; }), ArchiveError::EndOfFile);
}

TEST(Archive, ShortStringBytes) {
  EXPECT_EQ(Store([](Archive &Ar) { Ar << std::string("abc"); }), (Bytes{3, 'a', 'b', 'c'}));
  EXPECT_EQ(Store([](Archive &Ar) { Ar << ""; }), (Bytes{0}));
}

TEST(Archive, StringLengthForms) {
  struct Case {
    size_t Length;
    Bytes Prefix;
  };
  // Up to 254 the length is one byte. From 255 to 65533 it is FF and a 16-bit number, and from
  // 65534 on FF FF FF and a 32-bit number. So 70000, which is 0x11170, ends in 70 11 01 00.
  const Case Cases[] = {
      {0, {0x00}},
      {254, {0xFE}},
      {255, {0xFF, 0xFF, 0x00}},
      {65533, {0xFF, 0xFD, 0xFF}},
      {65534, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
      {65535, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
      {70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.Length);
    std::string Text(C.Length, 'x');
    // A different last character shows a string that is cut short or shifted by one.
    if (!Text.empty())
      Text.back() = 'y';
    // The number after the string comes back as 7 only if the reader takes exactly the prefix and
    // the text.
    Bytes Data = Store([&](Archive &Ar) { Ar << Text << int32_t(7); });
    // Asserted because the next line would run past the end of shorter data. The 4 is the size of
    // the int32_t.
    ASSERT_EQ(Data.size(), C.Prefix.size() + C.Length + 4);
    EXPECT_EQ(Bytes(Data.begin(), Data.begin() + C.Prefix.size()), C.Prefix);

    File Stream = StreamOf(Data);
    Archive Ar(Stream.get(), Archive::load);
    std::string Back;
    int32_t After = 0;
    Ar >> Back >> After;
    EXPECT_EQ(Back, Text);
    EXPECT_EQ(After, 7);
  }
}

TEST(Archive, TruncatedStreamsEndOfFile) {
  struct Case {
    const char *Name;
    Bytes Data;
    std::function<void(Archive &)> Read;
  };
  // Each stream stops inside the item being read. The string body declares 5 characters and has 2,
  // the word length has one of its two bytes, and the dword length one of its four.
  const Case Cases[] = {
      {"int32",
       {1, 2, 3},
       [](Archive &Ar) {
         int32_t V;
         Ar >> V;
       }},
      {"double",
       {1, 2, 3, 4, 5, 6, 7},
       [](Archive &Ar) {
         double V;
         Ar >> V;
       }},
      {"empty stream",
       {},
       [](Archive &Ar) {
         uint8_t V;
         Ar >> V;
       }},
      {"string body",
       {5, 'a', 'b'},
       [](Archive &Ar) {
         std::string V;
         Ar >> V;
       }},
      {"word length",
       {0xFF, 0x10},
       [](Archive &Ar) {
         std::string V;
         Ar >> V;
       }},
      {"dword length",
       {0xFF, 0xFF, 0xFF, 0x00},
       [](Archive &Ar) {
         std::string V;
         Ar >> V;
       }},
      {"raw bytes",
       {1, 2},
       [](Archive &Ar) {
         char V[8];
         Ar.Read(V, sizeof V);
       }},
  };
  for (const Case &C : Cases) {
    SCOPED_TRACE(C.Name);
    File Stream = StreamOf(C.Data);
    // Made outside ErrorOf, so the expected error can come only from the read itself.
    Archive Ar(Stream.get(), Archive::load);
    EXPECT_EQ(ErrorOf([&] { C.Read(Ar); }), ArchiveError::EndOfFile);
  }
}

TEST(Archive, HugeDeclaredStringLengthFailsCleanly) {
  // 0xFFFFFFF0 bytes declared, three present.
  const Bytes Data = {0xFF, 0xFF, 0xFF, 0xF0, 0xFF, 0xFF, 0xFF, 'a', 'b', 'c'};

  // A file: its size is known, so the length is refused before reading.
  File Stream = StreamOf(Data);
  Archive Ar(Stream.get(), Archive::load);
  // A failed read must leave the target as it was, which an initial value makes visible.
  std::string Value = "kept";
  EXPECT_EQ(ErrorOf([&] { Ar >> Value; }), ArchiveError::EndOfFile);
  EXPECT_EQ(Value, "kept");

  // A stream of unknown size: read in pieces, so only what is there is held.
  Bytes Copy = Data;
  // fmemopen wants a writable buffer and uses it in place, so Copy is needed beside the const Data
  // and has to outlive the stream.
  File Memory(fmemopen(Copy.data(), Copy.size(), "rb"));
  ASSERT_TRUE(Memory);
  Archive MemAr(Memory.get(), Archive::load);
  EXPECT_EQ(ErrorOf([&] { MemAr >> Value; }), ArchiveError::EndOfFile);
  EXPECT_EQ(Value, "kept");
}

TEST(Archive, EnsureAvailableGuardsCounts) {
  File Stream = StreamOf(Bytes(16, 0));
  Archive Ar(Stream.get(), Archive::load);
  // Two items of 8 bytes fill the 16 exactly, which is allowed; three would need 24.
  EXPECT_NO_THROW(Ar.EnsureAvailable(2, 8));
  EXPECT_EQ(ErrorOf([&] { Ar.EnsureAvailable(3, 8); }), ArchiveError::EndOfFile);
  // A count whose byte size overflows 64 bits is refused, not wrapped.
  EXPECT_EQ(ErrorOf([&] { Ar.EnsureAvailable(uint64_t(1) << 61, 16); }), ArchiveError::EndOfFile);
  int32_t V;
  // Eight bytes are consumed here. What counts afterwards is the rest from the current position,
  // so 8 bytes still fit and 9 do not.
  Ar >> V >> V;
  EXPECT_NO_THROW(Ar.EnsureAvailable(1, 8));
  EXPECT_EQ(ErrorOf([&] { Ar.EnsureAvailable(9, 1); }), ArchiveError::EndOfFile);
}

TEST(Archive, CloseReportsWriteFailure) {
  // On Linux this device accepts being opened but fails every write as if the disk were full.
  File Full(fopen("/dev/full", "wb"));
  if (!Full)
    GTEST_SKIP() << "/dev/full not available";
  Archive Ar(Full.get(), Archive::store, "/dev/full");
  // Not expected to throw: so short a text is still buffered, and the failure appears when Close
  // has to write it out.
  Ar << std::string(100, 'x');
  EXPECT_EQ(ErrorOf([&] { Ar.Close(); }), ArchiveError::WriteFailed);
}

TEST(Archive, WrongDirectionIsAnError) {
  File Stream(tmpfile());
  Archive Storing(Stream.get(), Archive::store);
  EXPECT_TRUE(Storing.IsStoring());
  int32_t V;
  // The direction is checked before the stream is touched. The stream is empty, so an attempted
  // read would give EndOfFile instead.
  EXPECT_EQ(ErrorOf([&] { Storing >> V; }), ArchiveError::BadMode);
  Archive Loading(Stream.get(), Archive::load);
  EXPECT_TRUE(Loading.IsLoading());
  EXPECT_EQ(ErrorOf([&] { Loading << int32_t(1); }), ArchiveError::BadMode);
}
