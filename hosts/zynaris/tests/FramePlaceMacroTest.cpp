// Frames and the work area's paper view at the edges of their limits,
// through one batch run of the executable with the tests' probe add-on
// (tests/addons/ViewRangeProbe.c), which takes the macro roads and the
// add-on's own exports and goes on after a refusal. Every road that moves
// or places a frame (picked frames shifted, resized and magnified, the
// frame's layout values, new frames) refuses a place beyond the limits of
// a frame's place, says so, and leaves the page as it was; a frame put
// anywhere within them, and every paper view a WORKSPACEVIEW operation
// leaves, is written into a layout that opens and saves again to the same
// file.
#include "BuiltPrograms.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace frameplacetest {

constexpr std::chrono::seconds RunLimit{180};

// One road on a page made by Setup (macro lines that must succeed).
struct Case {
  const char *Label;
  std::string Setup;
  const char *Road; // the probe's road and its arguments
};

// The page: a new layout, its one frame (1, 0.25; 9 x 8 inches) picked.
const std::string Picked = "$!PICK ADDALL SELECTFRAMES = YES\n";

class FramePlaceMacro : public zynaristest::BatchFolderTest {
protected:
  FramePlaceMacro() : BatchFolderTest("zyn_frameplace") {}

  std::string Read(const std::string &Name) const {
    return testsupport::ReadFile((Root / Name).string());
  }

  // Script lines: Setup's lines as "<label>/setup macro ..." lines.
  void AddSetup(const std::string &Label, const std::string &Lines) {
    std::istringstream in(Lines);
    for (std::string line; std::getline(in, line);)
      Script += Label + "/setup macro " + line + "\n";
  }
  void AddRoad(const std::string &Label, const std::string &Road) {
    Script += Label + " " + Road + "\n";
  }

  // Runs the script with the probe loaded: each road's result by label;
  // every setup line must have been accepted.
  std::map<std::string, std::string> RunScript() {
    std::ofstream(Root / "viewprobe.txt") << Script;
    std::ofstream(Root / "end.mcr") << "#!MC 750\n";
    testsupport::RunChild({zynaristest::BuildDir() + "/bin/zynaris", "-loadaddon",
                           ZYN_VIEW_PROBE_ADDON, "-b", "end.mcr"},
                          {.WorkingDirectory = Root.string()}, RunLimit);
    std::map<std::string, std::string> results;
    std::istringstream log(Read("viewprobe.log"));
    // A line: the label, the result and, after a blank, what the road
    // added to the batch log.
    for (std::string line; std::getline(log, line);) {
      std::istringstream words(line);
      std::string label, result;
      words >> label >> result;
      if (label.empty())
        continue;
      if (label.ends_with("/setup"))
        EXPECT_EQ(result, "accepted") << label;
      else
        results[label] = result;
    }
    return results;
  }

  std::string Script;
};

// A place beyond the limits is refused on every road, with the message,
// and the page stays as it was (the layouts saved before and after are
// alike).
TEST_F(FramePlaceMacro, APlaceBeyondTheLimitsIsRefusedOnEveryRoad) {
  const std::string wide = "$!FRAMELAYOUT WIDTH = 20\n" + Picked;
  const std::string narrow = "$!FRAMELAYOUT WIDTH = 1\n" + Picked;
  const Case cases[] = {
      {"shift-right", Picked, "macro $!PICK SHIFT X = 600 Y = 0"},
      {"shift-down", Picked, "macro $!PICK SHIFT X = 0 Y = 600"},
      {"shift-export", Picked, "pickshift -600 0 3"},
      // The left edge past the right one; the bottom edge above the top.
      {"shift-left-edge", Picked, "macro $!PICK SHIFT X = 20 Y = 0 POINTERSTYLE = LEFT"},
      {"shift-bottom-export", Picked, "pickshift 0 -9 13"},
      // 20 inches grow to 800; 1 inch shrinks to 0.05.
      {"magnify", wide, "macro $!PICK MAGNIFY MAG = 40"},
      {"magnify-export", narrow, "pickmagnify 0.05"},
      {"layout-xypos", "", "macro $!FRAMELAYOUT XYPOS {X = 600}"},
      {"layout-width", "", "macro $!FRAMELAYOUT WIDTH = 600"},
      {"new-frame", "", "macro $!CREATENEWFRAME XYPOS {X = 600 Y = 1} WIDTH = 2 HEIGHT = 2"},
      // Both corners within 500 inches of the origin, 600 inches wide.
      {"new-frame-wide", "", "macro $!CREATENEWFRAME XYPOS {X = -300 Y = 1} WIDTH = 600 HEIGHT = 2"},
      {"new-frame-export", "", "framenew -300 1 600 2"},
  };
  for (const Case &c : cases) {
    const std::string label = c.Label;
    AddSetup(label, "$!NEWLAYOUT\n" + c.Setup + "$!SAVELAYOUT \"" + label + "-before.lay\"\n");
    AddRoad(label, c.Road);
    AddSetup(label, "$!SAVELAYOUT \"" + label + "-after.lay\"\n");
  }
  std::map<std::string, std::string> results = RunScript();
  const std::string log = BatchLog();
  for (const Case &c : cases) {
    SCOPED_TRACE(c.Label);
    EXPECT_EQ(results[c.Label], "refused");
    const std::string before = Read(std::string(c.Label) + "-before.lay");
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(Read(std::string(c.Label) + "-after.lay"), before) << "the page changed";
  }
  size_t said = 0;
  for (size_t at = log.find("Invalid frame position and/or dimensions"); at != std::string::npos;
       at = log.find("Invalid frame position and/or dimensions", at + 1))
    ++said;
  // The layout values refused by their ranges say so in their own words.
  EXPECT_EQ(said, std::size(cases) - 2) << log;
  if (HasFailure())
    ADD_FAILURE() << "the batch log:\n" << log;
}

// A frame anywhere within the limits, put there by any road, and each
// paper view a WORKSPACEVIEW operation leaves: the layout saved opens and
// saves again to the same file.
TEST_F(FramePlaceMacro, FramesAndPaperViewsAtTheLimitsReadBackFromTheirLayouts) {
  const Case cases[] = {
      // Frames near the corner limit and at the size limits; each far
      // corner lies where the frame a layout starts from (9 x 8 inches)
      // would not fit with the corner.
      {"shift-far", Picked, "macro $!PICK SHIFT X = 498 Y = 0"},
      {"shift-far-export", Picked, "pickshift 0 -400 3"},
      {"shift-left-edge", Picked, "macro $!PICK SHIFT X = 8.9 Y = 0 POINTERSTYLE = LEFT"},
      {"magnify", Picked, "macro $!PICK MAGNIFY MAG = 40"},
      {"layout-xypos", "", "macro $!FRAMELAYOUT XYPOS {X = 495}"},
      {"layout-width", "$!FRAMELAYOUT XYPOS {X = -450}\n", "macro $!FRAMELAYOUT WIDTH = 500"},
      {"new-frame", "", "macro $!CREATENEWFRAME XYPOS {X = 495 Y = -450} WIDTH = 4 HEIGHT = 3"},
      {"new-frame-export", "", "framenew 496 -300 3 2"},
      // Paper views: a zoom off the paper, narrow zooms, fits of a small
      // frame and of one beyond the view's limit, the whole of a paper 500
      // inches wide, a translated view and the view before it.
      {"zoom-off-paper", "", "macro $!WORKSPACEVIEW ZOOM X1 = 20 Y1 = 1 X2 = 25 Y2 = 5"},
      {"zoom-narrow", "", "macro $!WORKSPACEVIEW ZOOM X1 = 2 Y1 = 1 X2 = 2.7 Y2 = 5"},
      {"zoom-narrow-export", "", "workzoom 2 1 2.2 5"},
      {"fit-small-frame", "$!FRAMELAYOUT WIDTH = 0.2\n$!FRAMELAYOUT HEIGHT = 0.3\n",
       "macro $!WORKSPACEVIEW FITALLFRAMES"},
      {"fit-far-frame", "$!FRAMELAYOUT XYPOS {X = 450}\n$!FRAMELAYOUT WIDTH = 300\n" + Picked,
       "macro $!WORKSPACEVIEW FITSELECTEDFRAMES"},
      {"fit-paper",
       "$!PAPER PAPERSIZEINFO {CUSTOM1 {WIDTH = 500 HEIGHT = 500}}\n"
       "$!PAPER PAPERSIZE = CUSTOM1\n",
       "macro $!WORKSPACEVIEW FITPAPER"},
      {"translate", "$!WORKSPACEVIEW ZOOM X1 = 2 Y1 = 1 X2 = 6 Y2 = 5\n",
       "macro $!WORKSPACEVIEW TRANSLATE X = 0.5 Y = 0.5"},
      {"last-view",
       "$!WORKSPACEVIEW ZOOM X1 = 2 Y1 = 1 X2 = 2.3 Y2 = 5\n"
       "$!WORKSPACEVIEW ZOOM X1 = 1 Y1 = 1 X2 = 6 Y2 = 5\n",
       "macro $!WORKSPACEVIEW LASTVIEW"},
  };
  for (const Case &c : cases) {
    const std::string label = c.Label;
    AddSetup(label, "$!NEWLAYOUT\n$!PAPER PAPERSIZE = LETTER\n$!WORKSPACEVIEW FITPAPER\n" +
                        c.Setup);
    AddRoad(label, c.Road);
    AddSetup(label, "$!SAVELAYOUT \"" + label + ".lay\"\n$!OPENLAYOUT \"" + label +
                        ".lay\"\n$!SAVELAYOUT \"" + label + "-again.lay\"\n");
  }
  std::map<std::string, std::string> results = RunScript();
  for (const Case &c : cases) {
    SCOPED_TRACE(c.Label);
    EXPECT_EQ(results[c.Label], "accepted");
    const std::string saved = Read(std::string(c.Label) + ".lay");
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(Read(std::string(c.Label) + "-again.lay"), saved)
        << "the layout opened and saved again is another file";
  }
  if (HasFailure())
    ADD_FAILURE() << "the batch log:\n" << BatchLog();
}

} // namespace frameplacetest
