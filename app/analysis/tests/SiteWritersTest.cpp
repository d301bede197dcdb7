// The list of the site program's writers: every source of app/ that writes
// a file is named with the test that makes its writes fail (a full disk, a
// folder in which nothing can be created, a value that cannot be written) and
// holds the old file and the message, or with the reason why none does. A
// source that begins to write files without joining the list fails here.
#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

// A source that writes files, and where its failures are tested.
struct SiteWriter {
  const char *Source; // below the repository's root
  const char *FailuresTestedIn;
};

constexpr const char *FlowSweep =
    "pluvex_analysis_tests FlowResultFilesTest.EveryWriterThatFailsKeepsTheOldFileAndSaysWhy";

const SiteWriter SiteWriters[] = {
    {"app/analysis/FlowResultFiles.cpp", FlowSweep},  // FL_OUT/HEAD.DAT, HEAD.PLT
    {"app/analysis/WellInputFiles.cpp", FlowSweep},   // FL_OUT/WELLIN.DAT
    {"app/analysis/BoundaryGeometry.cpp", FlowSweep}, // TEMP/BDY.DAT
    {"app/analysis/PlotMacroText.cpp", FlowSweep},    // the plot macros
    {"app/analysis/AnalysisLog.cpp", FlowSweep},      // the models' files (RATECONC.DAT)
    {"app/analysis/TransportEchoFiles.cpp", FlowSweep},
    {"app/analysis/GaussResultFiles.cpp", FlowSweep},
    {"app/edit/NoFlowRegion.cpp",
     "not swept: INACT.DAT is written from the cells of the region as they are, through the "
     "platform's replacement file"},
    {"app/analysis/GaussRun.cpp",
     "pluvex_analysis_tests GaussPlumeTest.RefusedAndFailedPlumesLeaveNoResults"},
    {"app/analysis/TransportFieldFile.cpp",
     "pluvex_analysis_tests TransportProjectTest.AStoppedRunKeepsNoResults"},
    {"app/analysis/TransportResultFiles.cpp",
     "pluvex_analysis_tests TransportProjectTest.AStoppedRunKeepsNoResults"},
    {"app/io/DxfReader.cpp",
     "pluvex_io_tests "
     "DxfCompanionFilesTest.CompanionFileThatCannotBeWrittenIsListedAndTheReadGoesOn"},
    {"app/models/ModelCallbacks.cpp",
     "pluvex_models_tests RateConcFile.ReplacesTheOldFileOnlyWhenWrittenWhole (the models' own "
     "default; the program's callbacks write through the platform's replacement file)"},
    {"app/reports/ReportDlg.cpp", "not swept: a report is written from the project as it is, and "
                                  "its file goes through the platform's replacement file"},
    {"app/shell/frame/SurferWizard.cpp",
     "not swept: the grid list is written through the platform's replacement file"},
};

// What marks a source as a writer of files.
bool WritesFiles(const std::string &Text) {
  static const std::regex writes(
      R"(os::ReplacementFile|std::ofstream|fopen\([^;]*"[wa]|\bzynini\()");
  return std::regex_search(Text, writes);
}

TEST(SiteWriters, EverySourceThatWritesAFileIsListed) {
  const char *data = std::getenv("ZYN_TEST_DATA");
  ASSERT_NE(data, nullptr);
  // ZYN_TEST_DATA is app/analysis/tests/data.
  const fs::path root = fs::path(data).parent_path().parent_path().parent_path().parent_path();
  ASSERT_TRUE(fs::is_directory(root / "app")) << root;
  std::map<std::string, std::string> listed;
  for (const SiteWriter &w : SiteWriters)
    listed[w.Source] = w.FailuresTestedIn;
  std::set<std::string> found;
  for (const fs::directory_entry &e : fs::recursive_directory_iterator(root / "app")) {
    const std::string path = fs::relative(e.path(), root).string();
    const std::string ext = e.path().extension().string();
    if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h") ||
        path.find("/tests/") != std::string::npos)
      continue;
    if (!WritesFiles(testsupport::ReadFile(e.path().string())))
      continue;
    found.insert(path);
    EXPECT_TRUE(listed.count(path)) << path << " writes files and is not in the list of writers";
  }
  for (const SiteWriter &w : SiteWriters)
    EXPECT_TRUE(found.count(w.Source)) << w.Source << " is listed but writes no file";
}

} // namespace
