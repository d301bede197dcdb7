// Add-ons in batch runs of the executable: a C add-on installed in a copy
// of the engine home loads by its bare name from the add-on list and from
// $!LOADADDON, runs its start and init functions with the engine's exports,
// registers itself and carries out its macro commands, and is told before it
// is unloaded at the end; an add-on command for an add-on that registered
// none ends the run with the macro error.
#include "ChildProcess.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

using testsupport::ReadFile;

constexpr std::chrono::minutes RunLimit{2};

std::string BuildDir() {
  const char *dir = std::getenv("ZYN_BUILD_DIR");
  return dir ? dir : ".";
}

class AddOnBatchRun : public ::testing::Test {
protected:
  void SetUp() override {
    char pattern[] = "/tmp/zyn_addonrun_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    Root = pattern;
    Home = Root / "home";
    fs::create_directories(Home);
    fs::create_directories(Root / "run");
    for (const auto &entry : fs::directory_iterator(fs::path(BuildDir()) / "share/zynaris"))
      fs::copy(entry.path(), Home / entry.path().filename());
    fs::copy_file(ZYN_HOST_TEST_ADDON, Home / "libTestAddOn.so");
  }
  void TearDown() override { fs::remove_all(Root); }

  std::optional<int> Run(const std::string &Macro) {
    std::ofstream(Root / "run" / "run.mcr") << "#!MC 750\n" << Macro;
    return testsupport::RunChild({BuildDir() + "/bin/zynaris", "-b", "run.mcr"},
                                 {.WorkingDirectory = (Root / "run").string(),
                                  .Set = {"ZYN75HOME=" + Home.string(),
                                          "ZYN_TEST_ADDON_LOG=" + (Root / "addon.log").string()},
                                  .Unset = {"ZYNADDONFILE"}},
                                 RunLimit);
  }
  std::string BatchLog() const { return ReadFile(Root / "run" / "batch.log"); }
  std::string AddOnLog() const { return ReadFile(Root / "addon.log"); }

  fs::path Root, Home;
};

TEST_F(AddOnBatchRun, LoadsByBareNameFromTheAddOnListOrAMacroAndRunsItsCommands) {
  const struct {
    const char *Name;
    const char *List;
    const char *Macro;
  } cases[] = {{"add-on list", "#!MC 750\n$!LOADADDON \"TestAddOn\"\n", ""},
               {"macro", nullptr, "$!LOADADDON \"TestAddOn\"\n"}};
  for (const auto &c : cases) {
    fs::remove(Home / "zynaris.add");
    fs::remove(Root / "addon.log");
    if (c.List)
      std::ofstream(Home / "zynaris.add") << c.List;
    const std::optional<int> status =
        Run(std::string(c.Macro) + "$!ADDONCOMMAND ADDONID = 'TestAddOn' COMMAND = 'ping'\n");
    // Its information, Tools item and command callback were all accepted,
    // the command reached the callback, and it was told before unloading.
    EXPECT_EQ(AddOnLog(), "start 0\ninit-lock-count 1\nmenu-added 1\ncallback-added 1\n"
                          "command-ping 0\nexit 0\n")
        << c.Name;
    EXPECT_NE(BatchLog().find("ADDONCOMMAND: ADDON=TestAddOn COMMAND=ping\n"), std::string::npos)
        << c.Name << ": " << BatchLog();
    EXPECT_EQ(BatchLog().find("failed to register"), std::string::npos) << c.Name;
    EXPECT_EQ(status, 0) << c.Name << ": " << BatchLog();
  }
}

// The add-on's commands call the action, data-operation and naming exports
// on the run's data, loaded either way; a macro command it tries to run
// from inside its own command is refused.
TEST_F(AddOnBatchRun, AddOnCommandsChangeAndWriteTheDataThroughTheExports) {
  const std::string commands = "$!CREATERECTANGULARZONE IMAX=3 JMAX=2 KMAX=1\n"
                               "$!FRAMEMODE = TWOD\n"
                               "$!ADDONCOMMAND ADDONID = 'TestAddOn' COMMAND = 'dataops'\n"
                               "$!ADDONCOMMAND ADDONID = 'TestAddOn' COMMAND = 'names'\n"
                               "$!ADDONCOMMAND ADDONID = 'TestAddOn' COMMAND = 'actions'\n";
  for (const bool fromList : {true, false}) {
    fs::remove(Home / "zynaris.add");
    fs::remove(Root / "addon.log");
    fs::remove(Root / "run" / "exported.dat");
    if (fromList)
      std::ofstream(Home / "zynaris.add") << "#!MC 750\n$!LOADADDON \"TestAddOn\"\n";
    const std::optional<int> status =
        Run(std::string(fromList ? "" : "$!LOADADDON \"TestAddOn\"\n") + commands);
    EXPECT_EQ(status, 0) << BatchLog();
    EXPECT_NE(AddOnLog().find("mirror 1\nrename 1\nbase-path-ends-with-slash 1\nwrite 1\n"),
              std::string::npos)
        << AddOnLog();
    const std::string written = ReadFile(Root / "run" / "exported.dat");
    EXPECT_NE(written.find("\"Easting\""), std::string::npos) << written;
    // The zone and its mirror image.
    size_t zones = 0;
    for (size_t at = written.find("ZONE"); at != std::string::npos;
         at = written.find("ZONE", at + 1))
      ++zones;
    EXPECT_EQ(zones, 2u) << written;
  }
  Run("$!LOADADDON \"TestAddOn\"\n$!ADDONCOMMAND ADDONID = 'TestAddOn' COMMAND = 'nested'\n");
  EXPECT_NE(AddOnLog().find("nested 0\n"), std::string::npos) << AddOnLog();
  // The log wraps the message's lines.
  EXPECT_NE(BatchLog().find("Not allowed to execute macro commands during execution of"),
            std::string::npos)
      << BatchLog();
}

// An add-on builds a data set of its own value by value, alters it and
// writes it; a second run reads the file back and finds the altered values.
TEST_F(AddOnBatchRun, DataSetBuiltByTheAddOnIsAlteredWrittenAndReadBack) {
  const std::optional<int> built = Run("$!LOADADDON \"TestAddOn\"\n"
                                       "$!ADDONCOMMAND ADDONID = 'TestAddOn' COMMAND = 'build'\n"
                                       "$!FRAMEMODE = TWOD\n"
                                       "$!ADDONCOMMAND ADDONID = 'TestAddOn' COMMAND = 'alter'\n");
  EXPECT_EQ(built, 0) << BatchLog();
  EXPECT_NE(AddOnLog().find("create 1\nzone 1\nalter 1\nwritten 1\n"), std::string::npos)
      << AddOnLog();
  ASSERT_TRUE(fs::exists(Root / "run" / "built.dat"));
  fs::remove(Root / "addon.log");
  const std::optional<int> read = Run("$!READDATASET '\"built.dat\"'\n"
                                      "$!LOADADDON \"TestAddOn\"\n"
                                      "$!ADDONCOMMAND ADDONID = 'TestAddOn' COMMAND = 'check'\n");
  EXPECT_EQ(read, 0) << BatchLog();
  EXPECT_NE(AddOnLog().find("points 12\nq-is-2p 1\n"), std::string::npos) << AddOnLog();
}

TEST_F(AddOnBatchRun, ModuleInTheRunFolderIsNotLoaded) {
  fs::rename(Home / "libTestAddOn.so", Root / "run" / "libTestAddOn.so");
  const std::optional<int> status = Run("$!LOADADDON \"TestAddOn\"\n");
  ASSERT_TRUE(status.has_value());
  EXPECT_NE(*status, 0);
  EXPECT_EQ(AddOnLog(), "");
  EXPECT_NE(BatchLog().find("Cannot open addon 'TestAddOn.so'"), std::string::npos) << BatchLog();
}

TEST_F(AddOnBatchRun, CommandForAnAddOnWithoutACallbackFailsTheRun) {
  const std::optional<int> status =
      Run("$!LOADADDON \"TestAddOn\"\n$!ADDONCOMMAND ADDONID = 'NOPE' COMMAND = 'ping'\n");
  ASSERT_TRUE(status.has_value());
  EXPECT_NE(*status, 0);
  EXPECT_NE(BatchLog().find("Macro command callback not registered for NOPE add-on."),
            std::string::npos)
      << BatchLog();
}

// The add-on's texts and geometries are the engine's own: what it set reads
// back through the getters, and the layout saved after it holds them.
TEST_F(AddOnBatchRun, AddOnCommandMakesTextsAndGeometriesThatTheLayoutKeeps) {
  const std::optional<int> status =
      Run("$!LOADADDON \"TestAddOn\"\n"
          "$!ADDONCOMMAND ADDONID = 'TestAddOn' COMMAND = 'annotate'\n"
          "$!SAVELAYOUT 'annotated.lay'\n");
  EXPECT_EQ(status, 0) << BatchLog();
  EXPECT_EQ(AddOnLog(), "start 0\ninit-lock-count 1\nmenu-added 1\ncallback-added 1\n"
                        "text-string-ok 0\ntext-box 1\ntext-box-fill 3\ntext-height 5\n"
                        "rectangle-width 2\nrectangle-height 0.5\narc-points 92\narc-end-y 1\n"
                        "arc-arrowheads 3\nnext-geometry-is-arc 1\nexit 0\n");
  const std::string layout = ReadFile(Root / "run" / "annotated.lay");
  EXPECT_NE(layout.find("$!ATTACHTEXT"), std::string::npos) << layout;
  EXPECT_NE(layout.find("TEXT = 'Hello'"), std::string::npos) << layout;
  size_t geoms = 0;
  for (size_t at = 0; (at = layout.find("$!ATTACHGEOM", at)) != std::string::npos; at++)
    geoms++;
  EXPECT_EQ(geoms, 2u) << layout;
}

// A PPM picture (P6, 8 bits) as 0xRRGGBB pixels; empty when unreadable.
std::vector<uint32_t> ReadPpm(const fs::path &File, int *Width, int *Height) {
  std::ifstream in(File, std::ios::binary);
  // The header's four fields, with comment lines between them.
  std::string fields[4];
  for (std::string &field : fields) {
    while (in >> std::ws && in.peek() == '#')
      in.ignore(1 << 20, '\n');
    in >> field;
  }
  in.get();
  *Width = std::atoi(fields[1].c_str());
  *Height = std::atoi(fields[2].c_str());
  if (fields[0] != "P6" || fields[3] != "255" || *Width <= 0 || *Height <= 0)
    return {};
  std::vector<uint32_t> pixels(size_t(*Width) * size_t(*Height));
  for (uint32_t &p : pixels) {
    unsigned char rgb[3] = {};
    in.read(reinterpret_cast<char *>(rgb), 3);
    p = uint32_t(rgb[0]) << 16 | uint32_t(rgb[1]) << 8 | rgb[2];
  }
  return in ? pixels : std::vector<uint32_t>{};
}

// The whole road of an add-on's work: it annotates and styles a plot of the
// example's heads, the layout keeps it, a second run finds all of it again
// through the add-on's queries and exports it as EPS, whose picture (a PNG
// in the build folder) shows the text's blue box, the cyan arc and the green
// rectangle.
TEST_F(AddOnBatchRun, AddOnPlanIsKeptByTheLayoutFoundAgainAndExported) {
  fs::copy_file(fs::path(std::getenv("ZYN_TEST_DATA")) / "flow" / "HEAD.PLT",
                Root / "run" / "head.plt");
  std::optional<int> status = Run("$!READDATASET '\"head.plt\"'\n"
                                  "$!VIEW DATAFIT\n"
                                  "$!LOADADDON \"TestAddOn\"\n"
                                  "$!ADDONCOMMAND ADDONID = 'TestAddOn' COMMAND = 'plan'\n"
                                  "$!SAVELAYOUT 'plan.lay'\n");
  EXPECT_EQ(status, 0) << BatchLog();
  // The mesh may be on already (a duplicate); its new colour is a change.
  EXPECT_NE(AddOnLog().find("mesh-color-set 0\nname-set 0\n"), std::string::npos) << AddOnLog();

  fs::remove(Root / "addon.log");
  status = Run("$!OPENLAYOUT 'plan.lay'\n"
               "$!LOADADDON \"TestAddOn\"\n"
               "$!ADDONCOMMAND ADDONID = 'TestAddOn' COMMAND = 'report'\n"
               "$!EXPORTSETUP EXPORTFORMAT = EPS\n"
               "$!EXPORTSETUP PALETTE = COLOR\n"
               "$!EXPORTSETUP EXPORTFNAME = 'plan.eps'\n"
               "$!EXPORTSETUP EPSPREVIEWIMAGE {IMAGETYPE = NONE}\n"
               "$!EXPORT\n");
  EXPECT_EQ(status, 0) << BatchLog();
  EXPECT_NE(AddOnLog().find("callback-added 1\n"
                            "text Heads\ntext-coordsys 1\ntext-box 1\ntext-box-fill 3\n"
                            "text-color 7\n"
                            "geom 1\ngeom-coordsys 0\ngeom-color 2\n"
                            "geom 0\ngeom-coordsys 1\ngeom-color 4\ngeom-points 92\n"
                            "geom-arrowheads 3\n"
                            "mesh-already-purple 1\nmesh-already-shown 1\nname-already-set 1\n"),
            std::string::npos)
      << AddOnLog();

  const fs::path eps = Root / "run" / "plan.eps";
  ASSERT_TRUE(fs::exists(eps)) << BatchLog();
  const fs::path png = fs::path(BuildDir()) / "screenshots" / "addon-plan.png";
  fs::create_directories(png.parent_path());
  const fs::path ppm = Root / "plan.ppm";
  for (const auto &[device, out] : {std::pair{"png16m", png}, std::pair{"ppmraw", ppm}})
    EXPECT_EQ(testsupport::RunChild({"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-dEPSCrop",
                                     "-r72", std::string("-sDEVICE=") + device,
                                     "-sOutputFile=" + out.string(), eps.string()},
                                    {}, RunLimit),
              0)
        << device;
  int width = 0, height = 0;
  const std::vector<uint32_t> pixels = ReadPpm(ppm, &width, &height);
  ASSERT_FALSE(pixels.empty());
  long blue = 0, cyan = 0, green = 0;
  for (uint32_t p : pixels) {
    const int r = int(p >> 16) & 0xFF, g = int(p >> 8) & 0xFF, b = int(p) & 0xFF;
    blue += b > 160 && r < 64 && g < 64;
    cyan += b > 160 && g > 160 && r < 64;
    green += g > 160 && r < 64 && b < 64;
  }
  EXPECT_GT(blue, 200) << "the text's filled box";
  EXPECT_GT(cyan, 50) << "the arc";
  EXPECT_GT(green, 50) << "the rectangle";
}

} // namespace
