// The add-on lock exports and the assertion report that ends the process
// when an add-on releases a lock it does not hold.
#include "engine/addon/AddOnFrame.h"

#include "MessageRecorder.h"
#include "engine/data/Lock.h"

#include <gtest/gtest.h>

namespace {

class AddOnFrameTest : public ::testing::Test {
protected:
  void SetUp() override { ResetLockAndCurZone(); }
  void TearDown() override { ResetLockAndCurZone(); }
};

TEST_F(AddOnFrameTest, LockExportsNestOnTheEngineLock) {
  ZynUtilLockOn();
  ZynUtilLockOn();
  ZynUtilLockOff();
  EXPECT_EQ(LockCount, 1);
  EXPECT_TRUE(IsZynarisLocked());
  ZynUtilLockOff();
  EXPECT_FALSE(IsZynarisLocked());
}

TEST_F(AddOnFrameTest, AssertionReportNamesTypeAssertionFunctionAndExplanation) {
  MessageRecorder recorder;
  ReportAddOnAssertion(AddOnPreCondition, "IsZynarisLocked()", "Zynaris must be locked",
                       "ZynUtilLockOff");
  ASSERT_EQ(recorder.Texts().size(), 1u);
  EXPECT_EQ(recorder.Texts()[0], "Assertion trap in function call from an Add-on:\n\n"
                                 "Assertion Type: Pre-condition\n"
                                 "Assertion: IsZynarisLocked()\n"
                                 "Function: ZynUtilLockOff\n"
                                 "Explanation: Zynaris must be locked\n");
}

TEST_F(AddOnFrameTest, AssertionReportIsCutTo511Characters) {
  MessageRecorder recorder;
  const std::string longText(1000, 'x');
  ReportAddOnAssertion(AddOnPreCondition, longText.c_str(), "e", "f");
  ASSERT_EQ(recorder.Texts().size(), 1u);
  EXPECT_EQ(recorder.Texts()[0].size(), 511u);
}

using AddOnFrameDeathTest = AddOnFrameTest;

TEST_F(AddOnFrameDeathTest, UnlockWithoutLockReportsAndEndsWithExitCode1) {
  EXPECT_EXIT(
      {
        BatchModeFlag = true; // the report goes to standard error, no box
        ZynUtilLockOff();
      },
      ::testing::ExitedWithCode(1), "Assertion: IsZynarisLocked\\(\\)");
}

} // namespace
