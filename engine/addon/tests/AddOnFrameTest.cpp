// The export frame: the lock exports, the assertion report with its one
// crash-layout offer, and what a failed check leaves behind.
#include "engine/addon/AddOnFrame.h"
#include "engine/addon/AddOnDataFile.h"

#include "MessageRecorder.h"
#include "TestSupport.h"
#include "engine/action/MacroRecord.h"
#include "engine/base/ErrorReport.h"
#include "engine/data/Lock.h"
#include "engine/frame/Annotations.h"
#include "engine/framecore/FrameCore.h"
#include "platform/os/Os.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// The lock count, the crash-layout offer and the recording flag belong to the process, so they are
// put back around each test.
class AddOnFrameTest : public ::testing::Test {
protected:
  void SetUp() override {
    ResetLockAndCurZone();
    // The offer is made once per process; without the reset only the first reporting test would
    // see it.
    ResetCrashLayoutOffer();
  }
  void TearDown() override {
    ResetLockAndCurZone();
    ResetCrashLayoutOffer();
    MacroRecordingActive = false;
  }
};

TEST_F(AddOnFrameTest, LockExportsNestOnTheEngineLock) {
  EXPECT_EQ(ZynUtilLockIsOn(), 0);
  ZynUtilLockOn();
  ZynUtilLockOn();
  EXPECT_EQ(ZynUtilLockGetCount(), 2);
  ZynUtilLockOff();
  // The count goes from 2 to 1 here, so the engine is still locked; the next unlock takes it to 0
  // and frees it.
  EXPECT_EQ(ZynUtilLockIsOn(), 1);
  ZynUtilLockOff();
  EXPECT_FALSE(IsZynarisLocked());
}

TEST_F(AddOnFrameTest, ReportIsFollowedByOneCrashLayoutOfferPerProcess) {
  MessageRecorder recorder;
  recorder.Answer({true, false}); // the error box, then No
  ReportAddOnAssertion(AddOnPreCondition, "IsZynarisLocked()", "Zynaris must be locked",
                       "ZynUtilLockOff");
  ReportAddOnAssertion(AddOnInvariant, "VALID_REF(CurFrame)", "Invalid current frame.", "F");
  // Three boxes in all: the first report, the offer, and the second report with no offer after it.
  ASSERT_EQ(recorder.Texts().size(), 3u);
  EXPECT_EQ(recorder.Texts()[0], "Assertion trap in function call from an Add-on:\n\n"
                                 "Assertion Type: Pre-condition\n"
                                 "Assertion: IsZynarisLocked()\n"
                                 "Function: ZynUtilLockOff\n"
                                 "Explanation: Zynaris must be locked\n");
  EXPECT_EQ(recorder.Boxes[1].Kind, MessageBox_YesNoQuestion);
  EXPECT_EQ(recorder.Texts()[1],
            "An assertion failure has occurred in zynaris.\nDo you want to save the current "
            "layout to \"" +
                std::string(CrashLayoutPath()) + "\"");
  // A reverse search limited to position 0 is a prefix test: the crash layout must lie under the
  // scratch folder.
  EXPECT_EQ(std::string(CrashLayoutPath()).rfind(testsupport::ScratchDir(), 0), 0u);
  EXPECT_EQ(recorder.Boxes[2].Kind, MessageBox_Error);
  // The offer was answered with No, so nothing may have been written.
  EXPECT_FALSE(os::PathExists(CrashLayoutPath()));
}

TEST_F(AddOnFrameTest, AssertionReportIsCutTo511Characters) {
  MessageRecorder recorder;
  // This report also brings up the offer, as SetUp has reset it, so a second answer is needed.
  recorder.Answer({true, false});
  const std::string longText(1000, 'x');
  ReportAddOnAssertion(AddOnPreCondition, longText.c_str(), "e", "f");
  // The limit holds for the whole message with its headings, not for the assertion text alone.
  EXPECT_EQ(recorder.Texts().at(0).size(), 511u);
}

TEST_F(AddOnFrameTest, ExportPausesRecordingAndRestoresIt) {
  MacroRecordingActive = true;
  ZynUtilLockOn();
  {
    // The constructor clears the recording flag and the destructor puts the earlier value back, so
    // the pause lasts exactly as long as the block.
    AddOnExportFrame frame("ZynUtilSomething");
    EXPECT_FALSE(MacroRecordingActive);
  }
  EXPECT_TRUE(MacroRecordingActive);
  {
    // With Keep the flag stays as it was, which an export that reports on recording needs to give
    // a true answer.
    AddOnExportFrame frame("ZynUtilMacroIsRecordingActive", AddOnExportFrame::Recording::Keep);
    EXPECT_TRUE(MacroRecordingActive);
  }
  ZynUtilLockOff();
}

using AddOnFrameDeathTest = AddOnFrameTest;

// Runs Call in a batch-mode child whose batch log is BatchLog.
void RunInBatch(const std::string &BatchLog, void (*Call)()) {
  // Runs only in the death test's child, so the parent's flag and log pointer stay untouched. Call
  // is expected to end the process, which is why nothing here closes the log or resets the flag.
  BatchModeFlag = true;
  BatchLogFile = std::fopen(BatchLog.c_str(), "w");
  Call();
}

TEST_F(AddOnFrameDeathTest, FailedCheckInBatchModeLogsTheReportAndExits1) {
  const struct {
    const char *Name;
    void (*Call)();
    const char *Logged;
    const char *NotLogged;
  } cases[] = {
      {"unlock at count 0", [] { ZynUtilLockOff(); },
       "Err: Assertion trap in function call from an Add-on:\n\nAssertion Type: "
       "Pre-condition\nAssertion: IsZynarisLocked()\nFunction: ZynUtilLockOff\nExplanation: "
       "Zynaris must be locked",
       nullptr},
      {"two bad arguments",
       [] {
         // The lock is taken first so that the lock check passes and the arguments are reached.
         // Title and Variables are both null, but the first failure ends the process, so the log
         // names Title and must not mention Variables.
         ZynUtilLockOn();
         int32_t flag = 0;
         ZynUtilZynIni(nullptr, nullptr, nullptr, nullptr, &flag, &flag);
       },
       "Assertion: VALID_REF(Title)", "Variables"},
      {"frame number out of range",
       [] {
         ZynUtilLockOn();
         AddOnExportFrame frame("ZynUtilFramePop");
         // The assertion text is built from the name and the bounds: "FrameNum", 1 and 3 give "1
         // <= FrameNum && FrameNum <= 3". The value 4 just misses the upper bound.
         frame.RequireRange(4, "FrameNum", 1, 3, "Invalid frame number argument.");
       },
       "Assertion: 1 <= FrameNum && FrameNum <= 3\nFunction: ZynUtilFramePop", nullptr},
  };
  for (const auto &c : cases) {
    const std::string log = testsupport::ScratchPath(std::string(c.Name) + ".log");
    // The empty pattern accepts whatever the child prints to standard error; the report is looked
    // for in the batch log instead, which can be read only after the child has ended.
    EXPECT_EXIT(RunInBatch(log, c.Call), ::testing::ExitedWithCode(1), "") << c.Name;
    const std::string logged = testsupport::ReadFile(log);
    EXPECT_NE(logged.find(c.Logged), std::string::npos) << c.Name << ": " << logged;
    if (c.NotLogged) {
      EXPECT_EQ(logged.find(c.NotLogged), std::string::npos) << c.Name << ": " << logged;
    }
    // Batch mode leaves no crash layout behind, unlike an interactive run where the user may ask
    // for one.
    EXPECT_FALSE(os::PathExists(CrashLayoutPath())) << c.Name;
  }
}

} // namespace

namespace {

// Text and geometry ids as the checks see them: only a record in the
// current frame's ring is valid; a forged, stale or other-frame id is not,
// and none of them is read.
TEST(AddOnIdValidators, OnlyRecordsOfTheCurrentFrameAreValid) {
  // Both frames live on the stack, so CurFrame has to be put back before the test returns.
  Frame_s current, other;
  Frame_s *savedFrame = CurFrame;
  CurFrame = &current;
  TextRecord_s *here = AllocTextRecord(false);
  TextRecord_s *there = AllocTextRecord(false);
  TextRecord_s *gone = AllocTextRecord(false);
  GeomRecord_s *geom = AllocGeomRecord(false);
  AddTextToList(here, &current.TextList);
  AddTextToList(there, &other.TextList);
  AddTextToList(gone, &current.TextList);
  AddGeomToList(geom, &current.GeomList);
  // Taken while the record still exists, because the id cannot be asked of a deleted one.
  const uint32_t goneId = TextRecordId(gone);
  DeleteTextRecord(gone, &current);
  // Kept to show that an id belongs to the record and not to the frame: the same number is invalid
  // now and valid after the move.
  const uint32_t moved = TextRecordId(there);

  const struct {
    const char *Name;
    uint32_t Id;
    bool Valid;
  } cases[] = {
      {"in the current frame", TextRecordId(here), true},
      {"in another frame", TextRecordId(there), false},
      {"deleted", goneId, false},
      {"never given", 0x7fff1234u, false},
      {"no object", 0, false},
      {"a geometry's id", GeomRecordId(geom), false},
  };
  for (const auto &c : cases)
    EXPECT_EQ(TextIsValid(c.Id), c.Valid) << c.Name;
  EXPECT_EQ(TextFromId(TextRecordId(here)), here);
  EXPECT_TRUE(GeomIsValid(GeomRecordId(geom)));
  // Texts and geometries are looked up separately, so a valid text id is no geometry even in the
  // same frame.
  EXPECT_FALSE(GeomIsValid(TextRecordId(here)));

  // A record moved into the current frame becomes valid there.
  UnlinkTextFromFrame(there, &other);
  AddTextToList(there, &current.TextList);
  EXPECT_TRUE(TextIsValid(moved));

  // The moved record now hangs in the current frame, so releasing this one frame's texts covers
  // both remaining records.
  ReleaseFrameTexts(&current);
  ReleaseFrameGeoms(&current);
  EXPECT_FALSE(TextIsValid(moved));
  CurFrame = savedFrame;
}

} // namespace
