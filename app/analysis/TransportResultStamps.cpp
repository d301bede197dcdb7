// Transport result stamps and the checks on them (TransportResultStamps.h).
#include "app/analysis/TransportResultStamps.h"

#include "app/analysis/PlotLauncher.h"
#include "app/document/ProjectState.h"
#include "app/document/ResultFileNames.h"

#include "platform/afx/MessageBox.h"
#include "platform/os/Os.h"

#include <sys/stat.h>

#include <ctime>

namespace {

// Builds the paths of the result data files, records in the document what stat says about a file,
// and later compares that record with the file again. Storing and checking both go through
// Examine, so they look at the file under its resolved name in the same way. The questions about
// current results rest on transportResultStampMatches. Options start at 1 and the tables at 0, so
// the option is checked before a table is indexed with Option - 1.
bool ValidOption(int Option) {
  return Option >= 1 && Option <= 5;
}

bool Examine(const std::string &Path, struct stat &Info) {
  return stat(os::ResolveFileName(Path).c_str(), &Info) == 0;
}

// The seconds are widened to 64 bits before the multiplication, so the product does not overflow a
// narrower type. 2 s and 5 ns give 2000000005.
int64_t Nanoseconds(const struct stat &Info) {
  return static_cast<int64_t>(Info.st_mtim.tv_sec) * 1000000000 + Info.st_mtim.tv_nsec;
}

std::string TimeText(const struct stat &Info) {
  const time_t When = Info.st_mtime;
  char Text[32];
  if (!ctime_r(&When, Text))
    return "";
  // ctime_r ends its text with a newline after 24 characters; cutting there drops it. The text is
  // in local time.
  return std::string(Text).substr(0, 24);
}

} // namespace

std::string transportResultPath(TransportResultFile Kind, int Option) {
  if (!ValidOption(Option))
    return "";
  switch (Kind) {
  case TranspResult:
    return engineFilePath(std::string(g_transportFileStem[Option - 1]) + ".plt");
  case MassResult:
    return engineFilePath(std::string(g_massFileStem[Option - 1]) + ".plt");
  case WellcResult:
    return engineFilePath(std::string("TR_OUT/") + g_wellConcFileStem[Option - 1] + ".plt");
  case MonptcResult:
    return engineFilePath(std::string("TR_OUT/") + g_monitorConcFileStem[Option - 1] + ".plt");
  }
  return "";
}

std::string resultTimeText(const std::string &Path) {
  struct stat Info {};
  return Examine(Path, Info) ? TimeText(Info) : "";
}

bool storeTransportResultStamp(ProjectState &Doc, TransportResultFile Kind, int Option,
                               const std::string &Path) {
  struct stat Info {};
  if (!ValidOption(Option) || !Examine(Path, Info))
    return false;
  // Text, time and size come from the one stat above, so they describe the same state of the file.
  Doc.m_resultNames[Kind][Option - 1] = TimeText(Info);
  Doc.m_resultFileStamps[Kind][Option - 1] = {Nanoseconds(Info),
                                              static_cast<int64_t>(Info.st_size)};
  return true;
}

bool transportResultStampMatches(const ProjectState &Doc, TransportResultFile Kind, int Option) {
  struct stat Info {};
  if (!ValidOption(Option) || !Examine(transportResultPath(Kind, Option), Info))
    return false;
  if (TimeText(Info) != Doc.m_resultNames[Kind][Option - 1])
    return false;
  // The text resolves whole seconds only. The nanosecond time and the size tell apart two files
  // written within the same second.
  const ProjectState::ResultFileStamp &Stamp = Doc.m_resultFileStamps[Kind][Option - 1];
  if (Stamp.mtimeNs < 0)
    return true; // only the text is known, as after loading a project
  return Stamp.mtimeNs == Nanoseconds(Info) && Stamp.size == static_cast<int64_t>(Info.st_size);
}

int transportResultsOnDisk(const ProjectState &Doc) {
  if (Doc.m_colLineX1.empty())
    return 0;
  const int Option = Doc.m_transportOption;
  // The monitor-point file takes no part in this test.
  return transportResultStampMatches(Doc, TranspResult, Option) &&
                 transportResultStampMatches(Doc, MassResult, Option) &&
                 transportResultStampMatches(Doc, WellcResult, Option)
             ? 1
             : 0;
}

int askTransportResultsCurrent(ProjectState &Doc) {
  if (Doc.m_colLineX1.empty())
    return 0;
  const int Option = Doc.m_transportOption;
  if (!transportResultStampMatches(Doc, TranspResult, Option) ||
      !transportResultStampMatches(Doc, MassResult, Option))
    return 0;
  // Despite their names, these flags are non-zero when the flow and the transport results are
  // current, so there is nothing to ask. If either is 0, the inputs have changed since.
  if (Doc.m_needRepaint && Doc.m_needRepaint2)
    return 0;
  return askToSkipStaleResults("Start");
}

int askToSkipStaleResults(const std::string &StartButton) {
  const int Answer = afx::AfxMessageBox(
      "One or more parameter changes have been made since this data was calculated.\r\n"
      "These results are probably not valid for your current settings.\r\n"
      "However these results are still valid for the settings used in your previous "
      "analysis.\r\n\r\n"
      "Select 'Yes' if you wish to continue and plot/display results from your previous "
      "analysis.\r\n"
      "       The previous analysis results will not be overwritten.\r\n\r\n"
      "Select 'No'  and then select 'Exit'  if you wish to exit without overwriting the previous "
      "results with a new analysis.\r\n"
      "Select 'No'  and then select '" +
          StartButton + "' if you wish to overwrite the previous results with a new analysis.",
      afx::MB_YESNO);
  // Any answer other than No counts as going on with the old results.
  return Answer == afx::IDNO ? 1 : 0;
}
