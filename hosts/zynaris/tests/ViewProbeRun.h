// A run of zynaris with the tests' view probe add-on (addons/ViewRangeProbe.c)
// loaded: at the start the probe carries out the lines of viewprobe.txt in
// the run's folder, "<label> <road>" a line, and logs each one's outcome to
// viewprobe.log, "<label> <result>[ <messages>]" a line.
#pragma once

#include "BuiltPrograms.h"
#include "ChildProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

namespace zynaristest {

// The probe reads a line break of a macro as "\\n".
inline std::string ProbeLine(std::string Text) {
  for (size_t at = Text.find('\n'); at != std::string::npos; at = Text.find('\n', at))
    Text.replace(at, 1, "\\n");
  return Text;
}

// Writes the probe's Script and the macro End that the run starts on into
// Folder.
inline void WriteViewProbeRun(const std::filesystem::path &Folder, const std::string &Script,
                              const std::string &End = "#!MC 750\n") {
  std::ofstream(Folder / "viewprobe.txt", std::ios::binary) << Script;
  std::ofstream(Folder / "end.mcr", std::ios::binary) << End;
}

#ifdef ZYN_VIEW_PROBE_ADDON
// zynaris -b in Folder with the probe carrying out Script, within Limit: its
// exit status, or nothing when it did not end.
inline std::optional<int> RunViewProbe(const std::filesystem::path &Folder,
                                       const std::string &Script, std::chrono::seconds Limit) {
  WriteViewProbeRun(Folder, Script);
  return testsupport::RunChild(
      {BuildDir() + "/bin/zynaris", "-loadaddon", ZYN_VIEW_PROBE_ADDON, "-b", "end.mcr"},
      {.WorkingDirectory = Folder.string()}, Limit);
}
#endif

// The probe's outcomes by label.
struct ViewProbeLog {
  std::map<std::string, std::string> Results;  // "accepted" or "refused"
  std::map<std::string, std::string> Messages; // what the system said
};

// The probe's log in Folder. A line whose label ends with one of Checked
// (a setup step) is expected accepted and not kept. With JoinWrapped, the
// lines of a long message, joined by "|", are joined by spaces.
inline ViewProbeLog ReadViewProbeLog(const std::filesystem::path &Folder,
                                     std::initializer_list<std::string_view> Checked = {},
                                     bool JoinWrapped = false) {
  ViewProbeLog out;
  std::istringstream log(testsupport::ReadFile((Folder / "viewprobe.log").string()));
  for (std::string line; std::getline(log, line);) {
    std::istringstream words(line);
    std::string label, result, said;
    words >> label >> result;
    std::getline(words >> std::ws, said);
    if (JoinWrapped)
      std::replace(said.begin(), said.end(), '|', ' ');
    bool checked = false;
    for (std::string_view suffix : Checked)
      checked = checked || label.ends_with(suffix);
    if (checked) {
      EXPECT_EQ(result, "accepted") << label << ": " << said;
      continue;
    }
    out.Results[label] = result;
    out.Messages[label] = said;
  }
  return out;
}

} // namespace zynaristest
