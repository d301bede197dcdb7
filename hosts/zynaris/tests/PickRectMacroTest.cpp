// The corners an add-on gives $!PICK ADDALLINRECT reach the pick as given:
// a frame whose left edge lies 1e-7 inch inside the rectangle's is picked,
// one whose edge lies 1e-7 inch outside it is not. The add-on is the view
// probe (tests/addons/ViewRangeProbe.c); the frame's place after a shift
// of what was picked is read from the layouts saved.
#include "BuiltPrograms.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <regex>
#include <string>

namespace pickrecttest {

constexpr std::chrono::seconds RunLimit{180};

class PickRectMacro : public zynaristest::BatchFolderTest {
protected:
  PickRectMacro() : BatchFolderTest("zyn_pickrect") {}
};

// The X of the frame's XYPOS in a layout; NaN when there is none.
double FrameX(const std::string &Layout) {
  std::smatch m;
  if (!std::regex_search(Layout, m, std::regex(R"(XYPOS\s*\{\s*X\s*=\s*([-+0-9.eE]+))")))
    return std::nan("");
  return std::stod(m[1]);
}

TEST_F(PickRectMacro, TheCornersOfAnAddOnsRectangleAreTakenAsGiven) {
  // The frame's left edge at 1.0000003 inch; a rectangle from 1.0000004
  // leaves it out, one from 1.0000002 takes it.
  const std::string script =
      "setup macro $!FRAMELAYOUT XYPOS {X = 1.0000003 Y = 0.25}\n"
      "setup macro $!FRAMELAYOUT WIDTH = 9 HEIGHT = 8\n"
      "outside pickframesinrect 1.0000004 0 11 8.5\n"
      "outside/shift macro $!PICK SHIFT X = 1 Y = 0\n"
      "outside/save macro $!SAVELAYOUT \"outside.lay\"\n"
      "setup macro $!PICK CLEAR\n"
      "inside pickframesinrect 1.0000002 0 11 8.5\n"
      "inside/shift macro $!PICK SHIFT X = 1 Y = 0\n"
      "inside/save macro $!SAVELAYOUT \"inside.lay\"\n";
  std::ofstream(Root / "viewprobe.txt") << script;
  std::ofstream(Root / "end.mcr") << "#!MC 750\n";
  // The shift with nothing picked is refused, so the run ends reporting
  // that error.
  ASSERT_TRUE(testsupport::RunChild({zynaristest::BuildDir() + "/bin/zynaris", "-loadaddon",
                                     ZYN_VIEW_PROBE_ADDON, "-b", "end.mcr"},
                                    {.WorkingDirectory = Root.string()}, RunLimit)
                  .has_value());
  const std::string log = testsupport::ReadFile((Root / "viewprobe.log").string());
  EXPECT_NE(log.find("outside/shift refused"), std::string::npos) << log;
  EXPECT_NE(log.find("inside/shift accepted"), std::string::npos) << log;
  EXPECT_NE(log.find("outside/save accepted"), std::string::npos) << log;
  EXPECT_NE(log.find("inside/save accepted"), std::string::npos) << log;
  EXPECT_DOUBLE_EQ(FrameX(testsupport::ReadFile((Root / "outside.lay").string())), 1.0000003)
      << log;
  EXPECT_DOUBLE_EQ(FrameX(testsupport::ReadFile((Root / "inside.lay").string())), 2.0000003)
      << log;
}

} // namespace pickrecttest
