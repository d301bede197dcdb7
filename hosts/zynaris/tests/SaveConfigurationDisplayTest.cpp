// File > Preferences > Save Configuration... in a real window, over a
// configuration file that has stopped being a macro file since the start
// (zynaris started with -c on a file of the run's folder): OK, pressed by
// Enter, brings up the error box of the macro loader (its picture is kept
// in ${ZYN_BUILD_DIR}/screenshots), the file is left as it is and the
// dialog stays up for another name. GoogleTest before Xlib, whose macros
// (None, Status) clash with its names.
#include <gtest/gtest.h>

#include "ZynarisWindowTest.h"

#include <X11/keysym.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace saveconfigurationdisplaytest {

using namespace displaytest;

const std::string Notes = "these are my notes, not a configuration\n";

class SaveConfigurationDisplayTest : public zynaristest::ZynarisWindowTest {
protected:
  void PrepareFolder(const std::filesystem::path &Folder) override {
    Config = Folder / "my.cfg";
    std::ofstream(Config) << "#!MC 750\n";
  }
  std::vector<std::string> Command() override {
    std::vector<std::string> command = zynaristest::ZynarisCommand();
    command.insert(command.begin() + 1, {"-c", "my.cfg"});
    return command;
  }
  std::filesystem::path Config;
};

TEST_F(SaveConfigurationDisplayTest, OverAFileThatIsNotAMacroFileTheLoadersErrorShows) {
  ASSERT_TRUE(PlotShown().has_value()) << "the plot did not show";
  std::ofstream(Config, std::ios::trunc) << Notes;

  const ::Window Dialog = OpenFromMenu({XK_f, XK_f, XK_s}, "Save Configuration");
  ASSERT_NE(Dialog, 0u) << "File > Preferences > Save Configuration... showed no dialog";
  Key(Dialog, XK_Return);
  const ::Window Error = Shown("Error");
  ASSERT_NE(Error, 0u) << "OK over a file that is not a macro file said nothing";
  KeepResting(Error, "zynaris-save-configuration-not-a-macro-file");
  Key(Error, XK_Return);
  EXPECT_TRUE(Closed("Error"));
  EXPECT_NE(WindowTitled(Peer, "Save Configuration"), 0u) << "the dialog stays for another try";
  std::ifstream in(Config);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), Notes);
}

} // namespace saveconfigurationdisplaytest
