// The shared pieces of the generated plot macros (PlotMacroText.h).
#include "app/analysis/PlotMacroText.h"

#include "app/analysis/MacroQuote.h"
#include "app/document/ProjectState.h"
#include "app/document/dialogs/DialogSupport.h"

#include "platform/afx/MessageBox.h"
#include "platform/os/Os.h"
#include "platform/os/ReplacementFile.h"

#include <cstdio>

// Produces the text and file of a plot macro from the project state, line by line in memory, and
// writes it out only at the end. plotOverlayPath makes no check of its own, so plotOverlayShown
// has to be asked first. quoteMacroValue and writeMacroFile have already told the user when they
// fail; a caller then only has to stop.
bool plotOverlayShown(const ProjectState &Doc) {
  if (Doc.m_dxfFileName.empty() || Doc.m_noDxfOverlay != 0)
    return false;
  // The open is a probe for a readable file, closed again at once.
  FILE *File = os::OpenFile(Doc.m_dxfFileName, "r");
  if (!File)
    return false;
  std::fclose(File);
  return true;
}

std::string plotOverlayPath(const ProjectState &Doc) {
  if (os::IsAbsoluteName(Doc.m_dxfFileName))
    return Doc.m_dxfFileName;
  return os::CurrentDirectory().value_or(".") + "/" + Doc.m_dxfFileName;
}

std::optional<std::string> quoteMacroValue(const std::string &Value, bool FileName) {
  std::optional<std::string> Quoted =
      FileName ? quoteFileNameForMacro(Value) : quoteForMacro(Value, '\'');
  if (!Quoted)
    afx::AfxMessageBox(macroValueRefusal(Value));
  return Quoted;
}

std::string macroNumber(double Value) {
  // Six significant digits: 0.5 stays 0.5, but 1234567 becomes 1.23457e+06.
  return formatMessage("%g", Value);
}

void addAxisRangeLines(MacroLines &L, const ProjectState &Doc) {
  L.push_back("$!TWODAXIS XDETAIL{RANGEMIN = " + macroNumber(Doc.m_gridStartX) + "}");
  L.push_back("$!TWODAXIS YDETAIL{RANGEMIN = " + macroNumber(Doc.m_gridStartY) + "}");
  L.push_back("$!GLOBALFRAME PRESERVEAXISSCALE = NO");
  const std::string XMax = "$!TWODAXIS XDETAIL{RANGEMAX = " + macroNumber(Doc.m_gridStopX) + "}";
  const std::string YMax = "$!TWODAXIS YDETAIL{RANGEMAX = " + macroNumber(Doc.m_gridStopY) + "}";
  // A grid of 1000 by 400 is wide: X gets its maximum with the scale free, Y follows with it
  // preserved. Equal extents count as not wide, so Y goes first.
  const bool Wide = Doc.m_gridStopY - Doc.m_gridStartY < Doc.m_gridStopX - Doc.m_gridStartX;
  L.insert(L.end(),
           {Wide ? XMax : YMax, "$!GLOBALFRAME PRESERVEAXISSCALE = YES", Wide ? YMax : XMax});
}

bool writeMacroFile(const std::string &Path, const MacroLines &L) {
  std::string Text;
  for (const std::string &Line : L)
    Text += Line + "\n";
  // A file that could not be written whole counts as not created: the
  // engine must not run half a macro.
  os::ReplacementFile File;
  // The order matters: Commit is reached only after a full write, so a short write never replaces
  // the old file. An empty list still commits an empty file.
  const bool Written = File.Open(Path) &&
                       std::fwrite(Text.data(), 1, Text.size(), File.Stream()) == Text.size() &&
                       File.Commit();
  if (!Written)
    afx::AfxMessageBox(
        formatMessage("Unable to create MACRO file %s, Zynaris command ignored", Path.c_str()));
  return Written;
}
