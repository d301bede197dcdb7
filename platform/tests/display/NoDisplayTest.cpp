// An interactive start with neither a display nor the headless setting ends
// with a message and a non-zero status.
#include "ChildProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

namespace {

TEST(NoDisplay, InteractiveStartEndsWithMessageAndFailure) {
  testsupport::ChildProcess Start(
      {PLATFORM_NO_DISPLAY_START},
      {.Unset = {"DISPLAY", "PLATFORM_DISPLAY", "WAYLAND_DISPLAY"}, .KeepOutput = true});
  ASSERT_TRUE(Start.Started());
  const std::optional<int> Status = Start.WaitForExit(std::chrono::seconds(120));
  ASSERT_TRUE(Status.has_value());
  EXPECT_NE(*Status, 0);
  EXPECT_EQ(Start.Output(),
            "platform_no_display_start: no display is available: DISPLAY is not set; set "
            "PLATFORM_DISPLAY=headless to run without a display\n");
}

} // namespace
