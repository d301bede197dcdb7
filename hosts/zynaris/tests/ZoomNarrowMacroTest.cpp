// A zoom far narrower than any drawable range, in every frame mode, run by
// zynaris -b: refused as too narrow, with the ends written in their whole
// digits, never as an empty rectangle while X1 lies below X2; a rectangle
// that is empty says so.
#include "BuiltPrograms.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr std::chrono::minutes ZoomRunLimit{2};

class ZoomNarrowMacro : public zynaristest::BatchFolderTest {
protected:
  ZoomNarrowMacro() : BatchFolderTest("zyn_zoomnarrow") {}
};

TEST_F(ZoomNarrowMacro, AZoomNarrowerThanDrawableIsRefusedAsNarrowNotEmpty) {
  std::ofstream(Root / "far.dat") << "VARIABLES = \"X\" \"Y\" \"Z\"\n"
                                     "ZONE I=2, J=2, K=2, F=POINT, DT=(DOUBLE DOUBLE DOUBLE)\n"
                                     "499990 499990 0\n500010 499990 0\n499990 500010 0\n"
                                     "500010 500010 0\n499990 499990 1\n500010 499990 1\n"
                                     "499990 500010 1\n500010 500010 1\n";
  struct Case_s {
    const char *Mode;
    const char *Zoom;
    const char *Says;
  };
  const char *const narrow =
      "$!VIEW ZOOM X1 = 500000 Y1 = 500000 X2 = 500000.0000000001 Y2 = 500000.0000000001";
  const Case_s cases[] = {
      {"TWOD", narrow, "range would be 500000 to 500000.0000000001, narrower than"},
      {"XY", narrow, "range would be 500000 to 500000.0000000001, narrower than"},
      {"THREED", narrow, "window would be 500000 to 500000.0000000001, narrower than"},
      {"TWOD", "$!VIEW ZOOM X1 = 500000 Y1 = 500000 X2 = 500000 Y2 = 500001",
       "the zoom rectangle is empty"},
  };
  for (const Case_s &c : cases) {
    SCOPED_TRACE(std::string(c.Mode) + ": " + c.Zoom);
    std::filesystem::remove(Root / "batch.log");
    const std::string macro = std::string("#!MC 750\n$!READDATASET '\"far.dat\"'\n$!FRAMEMODE = ") +
                              c.Mode + "\n" + c.Zoom + "\n";
    const std::optional<int> status = RunBatch("zoom.mcr", macro, ZoomRunLimit);
    const std::string log = BatchLog();
    EXPECT_NE(status, 0) << "a refused zoom ends the run with a failure\n" << log;
    // The log breaks long lines: read it as one, blanks as one.
    std::string joined;
    for (char ch : log) {
      const char c2 = ch == '\n' ? ' ' : ch;
      if (!(c2 == ' ' && !joined.empty() && joined.back() == ' '))
        joined += c2;
    }
    EXPECT_NE(joined.find(std::string("Cannot zoom the view: ")), std::string::npos) << log;
    EXPECT_NE(joined.find(c.Says), std::string::npos) << log;
  }
}

} // namespace
