// A frame exported as EPS from a batch run has the sizes it shows on the
// screen, taken to paper: line widths in the PostScript are paper inches
// times 2880, never screen pixels.
#include "engine/gui/EngineStart.h"

#include "EngineHomeFixture.h"
#include "engine/data/DataLoad.h"
#include "engine/frame/FrameStack.h"
#include "engine/macro/MacroInterpreter.h"
#include "engine/templates/FrameTemplates.h"
#include "engine/style/SetValue.h"
#include "engine/startup/Startup.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class PrintSizesTest : public EngineHomeTest {
protected:
  // Runs the macro in batch mode with an EPS export at its end and gives
  // the lines of the EPS file.
  std::vector<std::string> ExportEps(const std::string &Macro) {
    std::ofstream(Root / "run.mcr") << "#!MC 750\n"
                                    << Macro
                                    << "$!EXPORTSETUP EXPORTFORMAT = EPS\n"
                                       "$!EXPORTSETUP EPSPREVIEWIMAGE {IMAGETYPE = NONE}\n"
                                       "$!EXPORTSETUP EXPORTFNAME = 'out.eps'\n"
                                       "$!EXPORT\n";
    const char *argv[] = {"zynaris", "-b", "run.mcr"};
    InstallEngineServices();
    EXPECT_TRUE(StartEngine(3, argv));
    std::ifstream in(Root / "out.eps");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
      lines.push_back(line);
    EXPECT_FALSE(lines.empty()) << "no EPS written";
    return lines;
  }
  static bool Has(const std::vector<std::string> &Lines, const std::string &Line) {
    for (const std::string &l : Lines)
      if (l == Line)
        return true;
    return false;
  }
  static std::string Operators(const std::vector<std::string> &Lines, const std::string &Suffix) {
    std::string all;
    for (const std::string &l : Lines)
      if (l.size() > Suffix.size() &&
          l.compare(l.size() - Suffix.size(), Suffix.size(), Suffix) == 0)
        all += l + "|";
    return all;
  }
};

// A 5-inch-high frame: its border of 1 % is 0.05 inch wide (144 units), its
// grid-area border of 0.5 % 0.025 inch (72 units).
TEST_F(PrintSizesTest, FrameAndGridAreaBordersAreFramePercentOfPaperInches) {
  const auto eps = ExportEps("$!FRAMELAYOUT SHOWBORDER = YES\n"
                             "$!FRAMELAYOUT HEIGHT = 5\n"
                             "$!FRAMELAYOUT BORDERTHICKNESS = 1\n"
                             "$!FRAMEMODE = SKETCH\n"
                             "$!SKETCHAXIS GRIDAREA {DRAWBORDER = YES}\n"
                             "$!SKETCHAXIS GRIDAREA {LINETHICKNESS = 0.5}\n");
  EXPECT_TRUE(Has(eps, "144 s")) << Operators(eps, " s");
  EXPECT_TRUE(Has(eps, "72 s")) << Operators(eps, " s");
  EXPECT_FALSE(Has(eps, "2880 s")) << Operators(eps, " s");
}

} // namespace
