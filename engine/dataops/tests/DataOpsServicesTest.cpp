// The host services of the data operations as the stand-ins give them: the
// interrupt poll asks the percent-done dialog, whose stand-in presses
// Cancel at a chosen poll and keeps what it was asked.
#include "engine/dataops/DataOpsServices.h"

#include "MessageRecorder.h"
#include "engine/base/PercentDone.h"

#include <gtest/gtest.h>

namespace {

class DataOpsServicesTest : public ::testing::Test {
protected:
  void TearDown() override {
    ResetPercentDone();
    ResetDataOpsHostServices();
  }
};

TEST_F(DataOpsServicesTest, CancelAtTheChosenPollSetsTheFlagAndReportsOnce) {
  MessageRecorder recorder;
  Boolean_t cancel = true;
  PercentDoneStandInRecord().CancelAtPoll = 3;
  LaunchPercentDone(&cancel, PercentDoneOwner_SpecifyEquations, "Working", false);
  EXPECT_FALSE(cancel);
  EXPECT_FALSE(DataOpsHost().CheckForInterrupt("Stopped"));
  CheckPercentDone(40);
  EXPECT_FALSE(cancel);
  EXPECT_TRUE(DataOpsHost().CheckForInterrupt("Stopped"));
  EXPECT_TRUE(cancel);
  SetPercentDoneStatus("Phase II", true);
  DropPercentDone();
  // A closed dialog is not polled and interrupts nothing.
  EXPECT_FALSE(DataOpsHost().CheckForInterrupt("Stopped"));

  const PercentDoneRecord_s &r = PercentDoneStandInRecord();
  EXPECT_EQ(r.Labels, (std::vector<std::string>{"Working", "Phase II"}));
  EXPECT_EQ(r.ShowScale, (std::vector<Boolean_t>{false, true}));
  EXPECT_EQ(r.Percents, (std::vector<int32_t>{40, 0}));
  EXPECT_EQ(r.Owners, (std::vector<PercentDoneOwner_e>{PercentDoneOwner_SpecifyEquations}));
  EXPECT_EQ(r.Launches, 1);
  EXPECT_EQ(r.Drops, 1);
  EXPECT_EQ(recorder.Texts(), (std::vector<std::string>{"Stopped"}));
}

} // namespace
