/*
 * Saves the style of the current frame as a macro file and applies such a file to the current
 * frame again. Writing fills a replacement target and commits it only after the header and the
 * whole body went through; the body holds the differences from the factory template, so it is
 * bracketed by base commands that tell the reader where to start. Reading takes the opposite path:
 * the frame goes back to the factory style unless merging, the file runs as a restricted macro,
 * and then the position and the style base are put right.
 */
#include "engine/action/Stylesheets.h"

#include "engine/action/ActionCommandWriters.h"
#include "engine/action/FrameStyleWriter.h"
#include "engine/base/ErrorReport.h"
#include "engine/base/Files.h"
#include "engine/base/MacroHeader.h"
#include "engine/frame/FrameStack.h"
#include "engine/frame/Redraw.h"
#include "engine/macro/RestrictedMacroFile.h"
#include "engine/templates/FrameTemplates.h"
#include "engine/settings/StyleServices.h"
#include "platform/os/ReplacementFile.h"

std::string CurrentStylesheetFileName;

namespace {

// Copies by index, which works because the first seven include flags stand in the same order as
// the write options. Merge and frame size come after them and are not carried over.
StyleWriteOptions WriteOptionsOf(const StyleIncludeFlags &Flags) {
  StyleWriteOptions options;
  for (int32_t i = 0; i < NumStyleWriteOptions; i++)
    options.Flags[i] = Flags.Flags[i];
  return options;
}

// The frame's style back to the factory one, its position kept.
void ResetFrameToFactoryStyle(Frame_s *Frame) {
  if (!FactoryFrameTemplate)
    return;
  // Both are taken before the copy and put back after it, so the template's own position and mode
  // do not stay in the frame.
  const Rect_s position = Frame->FrameLayout.Position;
  const FrameMode_e mode = Frame->FrameMode;
  CopyFrameStyle(Frame, FactoryFrameTemplate);
  Frame->FrameLayout.Position = position;
  Frame->FrameMode = mode;
}

} // namespace

Boolean_t WriteFrameStyleAndObjects(FILE *File, Frame_s *Frame, const StyleIncludeFlags &Flags,
                                    Boolean_t InLayout) {
  const Boolean_t compress = Flags.Flags[StyleInclude_Compress];
  const Boolean_t force = Flags.Flags[StyleInclude_FactoryDefaults];
  // Has to come first: the style is written against the factory template with equal values left
  // out, so a reader starting from another base would fill the gaps differently.
  if (!InLayout && !WriteStyleBaseCommand(File, StyleBase_Factory, compress))
    return false;
  // What the next draw computes (the automatic tick spacing of a range
  // changed since the last draw, the room for the labels) is written as
  // that draw will have it.
  if (Frame == CurFrame)
    PrepareFrameForRedraw(true);
  if (!WriteFrameStyle(File, Frame, FactoryFrameTemplate, WriteOptionsOf(Flags)))
    return false;
  if (Flags.Flags[StyleInclude_Text] && !WriteFrameTexts(File, Frame, force, compress))
    return false;
  if (Flags.Flags[StyleInclude_Geom] && !WriteFrameGeoms(File, Frame, force, compress))
    return false;
  return InLayout || WriteStyleBaseCommand(File, StyleBase_Config, compress);
}

Boolean_t WriteStylesheetFile(const char *Path, const StyleIncludeFlags &Flags) {
  if (!Path || !*Path || !CurFrame)
    return false;
  // Set before the target is opened, so the name also changes when the write then fails.
  CurrentStylesheetFileName = Path;
  if (WriteTargetIsDirectory(Path)) {
    ReportError("Invalid filename - Attempt to open a directory");
    return false;
  }
  os::ReplacementFile target;
  if (!target.Open(Path, os::ReplacementFile::Naming::AsGiven)) {
    ReportFileIOError();
    return false;
  }
  if (!WriteMacroFileHeader(target.Stream()) ||
      !WriteFrameStyleAndObjects(target.Stream(), CurFrame, Flags, false)) {
    target.Abandon();
    return false;
  }
  if (!target.Commit()) {
    ReportFileIOError();
    return false;
  }
  return true;
}

Boolean_t ReadStylesheetFile(const char *Path, const StyleIncludeFlags &Flags) {
  if (!Path || !*Path || !CurFrame)
    return false;
  FILE *file = OpenFileForReading(Path, true, true);
  if (!file)
    return false;
  CurrentStylesheetFileName = Path;
  const Boolean_t merge = Flags.Flags[StyleInclude_Merge];
  // Taken before anything runs, because commands in the file may move the frame.
  const Rect_s position = CurFrame->FrameLayout.Position;
  if (!merge)
    ResetFrameToFactoryStyle(CurFrame);
  StyleReadOptions_s options;
  // The read options use the include flags' indices, so the two orders must agree.
  for (int32_t i = 0; i < NumStyleReadOptions; i++)
    options.Flags[i] = Flags.Flags[i];
  // A failure is only remembered here: commands before the failing one may already have changed
  // the style, so closing, restoring and announcing below are done either way.
  const Boolean_t ok = ProcessRestrictedMacroFile(file, options, MacroFileKind_Stylesheet, nullptr);
  std::fclose(file);
  // The frame stays where it is unless the frame's size and position are
  // asked for.
  if (!Flags.Flags[StyleInclude_FrameSizeAndPosition])
    CurFrame->FrameLayout.Position = position;
  if (!merge)
    // The axes and view the stylesheet set stay.
    ClearViewFitMark(CurFrame);
  // A file that stops halfway may not reach its closing base command, so the base is set here
  // whatever the file did.
  StyleBase = StyleBase_Config;
  GetStyleServices().SetRedrawPending(true);
  GetStyleServices().BroadcastStateChange(StateChange_Style, 0);
  return ok;
}

void ResetStylesheets() {
  CurrentStylesheetFileName.clear();
}
