// The loader-instruction, layout-name and banner exports: the load goes into
// the macro being recorded and nowhere else, the layout name is a copy or
// NULL, and dropping the banner waits until it has been up three seconds.
#include "engine/addon/LoaderInfoExports.h"

#include "ExportStops.h"
#include "engine/action/LayoutFiles.h"
#include "engine/action/MacroRecord.h"
#include "engine/addon/ObjectUtilExports.h"
#include "engine/data/Lock.h"
#include "engine/gui/OpeningBanner.h"
#include "platform/os/Os.h"
#include "platform/win/Win.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace loader_info_exports_test {
namespace {

using exportstops::ExpectStops;

// The exports under test read global state: the recording flag and file, the layout name, the
// clock and the lock. Both ends of the fixture therefore put globals back, so that no test depends
// on the one before.
class LoaderInfoExportsTest : public ::testing::Test {
protected:
  void SetUp() override {
    ResetLockAndCurZone();
    CurrentLayoutFileName.clear();
    ZynUtilLockOn();
  }
  void TearDown() override {
    MacroRecordingActive = false;
    // Only the pointer is dropped; the test that opened the file closes it.
    MacroRecordFile = nullptr;
    CurrentLayoutFileName.clear();
    os::UseManualClock(false);
    ResetLockAndCurZone();
  }

  // The caller owns the list and frees it with ZynUtilStringListDealloc.
  static StringList_pa Instructions() {
    StringList_pa list = ZynUtilStringListAlloc();
    ZynUtilStringListAppendString(list, "a.plt");
    ZynUtilStringListAppendString(list, "STANDARDSYNTAX");
    return list;
  }
};

// Reads from the start and stops at the end of the file, so later recording is appended. The
// character is held in an int because EOF does not fit among the char values.
std::string ReadAll(FILE *File) {
  std::rewind(File);
  std::string text;
  for (int c; (c = std::fgetc(File)) != EOF;)
    text += char(c);
  return text;
}

TEST_F(LoaderInfoExportsTest, LoadIsRecordedOnlyWhileRecording) {
  FILE *file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  MacroRecordFile = file;
  StringList_pa list = Instructions();
  // The file is already set, so the empty result shows that the flag alone decides.
  ZynUtilImportWriteLoaderInstr("Reader", list);
  EXPECT_EQ(ReadAll(file), "");
  MacroRecordingActive = true;
  ZynUtilImportWriteLoaderInstr("Reader", list);
  EXPECT_TRUE(MacroRecordingActive);
  EXPECT_EQ(ReadAll(file),
            "$!READDATASET  '\"a.plt\" \"STANDARDSYNTAX\"' \n  DATASETREADER = 'Reader'\n");
  EXPECT_EQ(ZynUtilStringListGetCount(list), 2); // the add-on's list is its own
  ZynUtilStringListDealloc(&list);
  std::fclose(file);
}

TEST_F(LoaderInfoExportsTest, LayoutNameIsNullUntilALayoutIsCurrent) {
  EXPECT_EQ(ZynUtilGetCurLayoutFName(), nullptr);
  CurrentLayoutFileName = "/data/page.lay";
  char *name = ZynUtilGetCurLayoutFName();
  EXPECT_STREQ(name, "/data/page.lay");
  CurrentLayoutFileName = "/data/other.lay"; // the copy does not follow
  EXPECT_STREQ(name, "/data/page.lay");
  ZynUtilStringDealloc(&name);
}

TEST_F(LoaderInfoExportsTest, BannerDroppedAfterOneSecondGoesAtThreeSeconds) {
  os::UseManualClock(true);
  const int64_t start = os::NowMilliseconds();
  // A plain small window stands in for the real banner, as only its being up and its ShownAt time
  // matter here.
  OpeningBanner.Window = win::CreateWindowEx(0, "Static", BannerTitle, win::WS_POPUP, 0, 0, 20, 20,
                                             win::HWND(), 0, win::HINSTANCE(), nullptr);
  ASSERT_TRUE(OpeningBannerUp());
  OpeningBanner.ShownAt = start;
  // One second has passed, so the drop has to wait 2000 ms more to reach 3000. The manual clock
  // supplies that time without a real delay.
  os::AdvanceClock(1000);
  ZynUtilDropOpeningBanner();
  EXPECT_EQ(os::NowMilliseconds() - start, 3000);
  EXPECT_FALSE(OpeningBannerUp());
  ZynUtilDropOpeningBanner(); // nothing left to drop: no wait
  EXPECT_EQ(os::NowMilliseconds() - start, 3000);
}

// Each case spoils one argument and keeps the other valid, so the message shows which check
// stopped it.
TEST_F(LoaderInfoExportsTest, EmptyInstructionsOrNoReaderStopTheAddOn) {
  ExpectStops({
      {"empty instructions",
       [] {
         StringList_pa list = ZynUtilStringListAlloc();
         ZynUtilImportWriteLoaderInstr("Reader", list);
       },
       "Invalid Instruction argument."},
      {"no reader", [] { ZynUtilImportWriteLoaderInstr(nullptr, Instructions()); },
       "Invalid DataSetReader argument."},
  });
}

} // namespace
} // namespace loader_info_exports_test
