/*
 * Saves the contour colour map to a macro file, loads such a file and records the map into a
 * running macro. Writing goes through a replacement file that is committed at the end, and loading
 * runs the restricted macro reader and then refreshes the colours. Both remember the file name in
 * one shared string.
 */
#include "engine/action/ColorMapFiles.h"

#include "engine/action/ActionCommandWriters.h"
#include "engine/action/GlobalStyleWriters.h"
#include "engine/action/MacroRecord.h"
#include "engine/base/ErrorReport.h"
#include "engine/base/Files.h"
#include "engine/base/MacroHeader.h"
#include "engine/graphics/ColorTables.h"
#include "engine/macro/RestrictedMacroFile.h"
#include "engine/render/ColorMaps.h"
#include "engine/templates/FrameTemplates.h"
#include "engine/settings/StyleServices.h"
#include "platform/os/ReplacementFile.h"

#include <string>

namespace {

std::string &RememberedName() {
  static std::string name;
  return name;
}

// Header, the raw map (only the entries in use) when it is the base map,
// then the spectrum with only the base map's control points.
Boolean_t WriteColorMapBody(FILE *File) {
  if (!WriteMacroFileHeader(File))
    return false;
  if (GlobalStyle.ColorSpectrum.ContourColorMap == ColorMap_RawUserDef &&
      !WriteRawColorMap(File, RawColorMap, RawColorMapCount, false))
    return false;
  return WriteColorSpectrum(File, GlobalStyle.ColorSpectrum, FactoryGlobalStyle.ColorSpectrum, true,
                            true, false);
}

} // namespace

// The pointer refers to the shared string, so it holds only until the next write, load or reset
// changes the name.
const char *CurrentColorMapFileName() {
  return RememberedName().c_str();
}

Boolean_t WriteColorMapFile(const char *FileName) {
  if (!FileName || !*FileName) {
    ReportError("Invalid file name for writing color map");
    return false;
  }
  // Tested before the overwrite question, so the user is not asked to confirm replacing a
  // directory.
  if (WriteTargetIsDirectory(FileName)) {
    ReportError("Invalid filename - Attempt to open a directory");
    return false;
  }
  // A declined overwrite ends the write without a message.
  if (WriteTargetExists(FileName) && !ConfirmOverwrite())
    return false;
  // Remembered before the file is opened, so the name stays changed even if the write then fails.
  // A load sets it only after the file has opened.
  RememberedName() = FileName;
  os::ReplacementFile target;
  if (!target.Open(FileName, os::ReplacementFile::Naming::AsGiven)) {
    ReportFileIOError();
    return false;
  }
  if (!WriteColorMapBody(target.Stream())) {
    target.Abandon();
    ReportFileIOError();
    return false;
  }
  if (!target.Commit()) {
    ReportFileIOError();
    return false;
  }
  return true;
}

Boolean_t LoadColorMapFile(const char *FileName) {
  if (!FileName || !*FileName) {
    ReportError("Invalid file name for loading color map");
    return false;
  }
  Boolean_t ok = false;
  if (FILE *file = OpenFileForReading(FileName, true, true)) {
    RememberedName() = FileName;
    ok = ProcessRestrictedMacroFile(file, StyleReadOptions_s{}, MacroFileKind_ColorMap, nullptr);
    std::fclose(file);
    // The refresh runs whatever ok says, since commands ahead of a failing one may already have
    // changed the map.
    SetStandardColors();
    // Colour changes reach a true-colour display only with the next redraw.
    GetStyleServices().SetRedrawPending(true);
    GetStyleServices().BroadcastStateChange(StateChange_ColorMapChanged, 0);
  }
  StyleBase = StyleBase_Config;
  return ok;
}

Boolean_t RecordColorMapCommand() {
  if (!MacroRecordingActive || !MacroRecordFile)
    return true;
  return WriteColorMapStyle(MacroRecordFile, true, true, false);
}

void ResetColorMapFiles() {
  RememberedName().clear();
}
