// A layout of a zoomed 2D view or a rotated 3D view, opened by another
// batch run of the executable, keeps the view it was saved with: saved
// again (with or without a redraw first) it is the same file, byte for byte.
#include "BuiltPrograms.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>

namespace {

constexpr std::chrono::seconds LayoutRunLimit{120};

struct ViewCase {
  const char *Name;
  const char *Data;
  const char *View; // the macro lines that make the view, after the data
};

const ViewCase ViewCases[] = {
    {"zoomed 2D view",
     "VARIABLES = X Y P\nZONE I=3, J=3, F=POINT\n"
     "0 0 0\n1 0 1\n2 0 2\n0 1 1\n1 1 2\n2 1 3\n0 2 2\n1 2 3\n2 2 4\n",
     "$!FRAMEMODE = TWOD\n$!REDRAW\n$!VIEW ZOOM X1 = .5 Y1 = .5 X2 = 1.5 Y2 = 1.2\n"},
    {"rotated 3D view",
     "VARIABLES = X Y Z\nZONE I=2, J=2, K=2, F=POINT\n"
     "0 0 0\n1 0 0\n0 1 0\n1 1 0\n0 0 1\n1 0 1\n0 1 1\n1 1 1\n",
     "$!FRAMEMODE = THREED\n$!REDRAW\n$!ROTATE X ANGLE = 20\n$!REDRAW\n"},
};

class LayoutViewMacro : public zynaristest::BatchFolderTest {
protected:
  LayoutViewMacro() : BatchFolderTest("zyn_layoutviewmacro") {}
  std::string Layout(const char *Name) { return testsupport::ReadFile((Root / Name).string()); }
};

TEST_F(LayoutViewMacro, AReopenedLayoutSavesToTheSameFile) {
  for (const ViewCase &c : ViewCases) {
    SCOPED_TRACE(c.Name);
    std::ofstream(Root / "view.dat") << c.Data;
    ASSERT_EQ(RunBatch("save.mcr",
                       std::string("#!MC 750\n$!READDATASET '\"view.dat\"'\n") + c.View +
                           "$!SAVELAYOUT \"first.lay\"\n",
                       LayoutRunLimit),
              0)
        << BatchLog();
    ASSERT_EQ(RunBatch("again.mcr",
                       "#!MC 750\n$!OPENLAYOUT \"first.lay\"\n$!SAVELAYOUT \"again.lay\"\n"
                       "$!REDRAW\n$!SAVELAYOUT \"redrawn.lay\"\n",
                       LayoutRunLimit),
              0)
        << BatchLog();
    const std::string first = Layout("first.lay");
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(Layout("again.lay"), first);
    EXPECT_EQ(Layout("redrawn.lay"), first);
  }
}

} // namespace
