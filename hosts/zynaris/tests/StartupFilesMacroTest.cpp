// The files of the command line in batch runs of the executable: the
// functions of a quick-macro file outlive the add-on loading that follows
// it (only the add-on list's functions go), and the word after -debug is
// always the debug log's name.
#include "BuiltPrograms.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr std::chrono::seconds StartupRunLimit{120};

class StartupFilesMacro : public zynaristest::BatchFolderTest {
protected:
  StartupFilesMacro() : BatchFolderTest("zyn_startupfilesmacro") {}

  std::optional<int> Run(std::vector<std::string> Args) {
    Args.insert(Args.begin(), {zynaristest::BuildDir() + "/bin/zynaris", "-b"});
    return testsupport::RunChild(Args, {.WorkingDirectory = Root.string()}, StartupRunLimit);
  }
};

struct FunctionCase {
  const char *Name;
  const char *Function;
  // The batch log's error, or empty when the function runs.
  const char *Error;
};

TEST_F(StartupFilesMacro, QuickMacroFunctionsOutliveTheAddOnLists) {
  std::ofstream(Root / "quick.mcr") << "#!MC 750\n"
                                       "$!MACROFUNCTION NAME = \"MakeText\"\n"
                                       "$!ATTACHTEXT TEXT = 'made'\n"
                                       "$!ENDMACROFUNCTION\n";
  std::ofstream(Root / "list.add") << "#!MC 750\n"
                                      "$!MACROFUNCTION NAME = \"FromList\"\n"
                                      "$!ATTACHTEXT TEXT = 'listed'\n"
                                      "$!ENDMACROFUNCTION\n";
  for (const FunctionCase &c :
       {FunctionCase{"quick macro", "MakeText", ""},
        FunctionCase{"add-on list", "FromList", "Invalid Macro Function Name: FromList"}}) {
    SCOPED_TRACE(c.Name);
    fs::remove(Root / "batch.log");
    std::ofstream(Root / "m.mcr") << "#!MC 750\n$!RUNMACROFUNCTION \"" << c.Function << "\"\n";
    const auto status = Run({"-qm", "quick.mcr", "-addonfile", "list.add", "-p", "m.mcr"});
    const std::string log = BatchLog();
    if (*c.Error) {
      EXPECT_EQ(status, 1);
      EXPECT_NE(log.find(c.Error), std::string::npos) << log;
    } else {
      EXPECT_EQ(status, 0) << log;
      EXPECT_EQ(log.find("Err"), std::string::npos) << log;
    }
  }
}

TEST_F(StartupFilesMacro, TheWordAfterDebugIsTheLogEvenWhenItLooksLikeAnOption) {
  std::ofstream(Root / "d2.dat") << "VARIABLES = X Y\nZONE I=2\n0 0\n1 1\n";
  std::ofstream(Root / "w.mcr") << "#!MC 750\n$!WRITEDATASET \"out.dat\" BINARY = NO\n";
  EXPECT_EQ(Run({"-q", "-debug", "-p", "w.mcr", "d2.dat"}), 0) << BatchLog();
  EXPECT_TRUE(fs::exists(Root / "-p")) << "the debug log is the file -p";
  // w.mcr is still the macro (by its ending) and ran on d2.dat.
  EXPECT_TRUE(fs::exists(Root / "out.dat"));
}

} // namespace
