/*
 * Runs the commands of a stylesheet, layout, colour map or paste buffer under limits set by the
 * kind of file and the caller's read options. ProcessRestrictedMacroFile checks the header, then
 * reads one compressed command at a time and hands it to RestrictedRun, which expands its
 * variables and then skips it, trims it, executes it or ends the run. During the run
 * RestrictedScope publishes the kind through globals and suspends the interface, and it puts the
 * earlier state back on every way out. The tables of permitted actions play no part in that
 * skipping; they are read through IsActionAllowedInRestrictedFile.
 */
#include "engine/macro/RestrictedMacroFile.h"

#include "engine/base/ErrorReport.h"
#include "engine/base/HeapString.h"
#include "engine/base/MacroHeader.h"
#include "engine/base/TextScan.h"
#include "engine/macro/CommandExecution.h"
#include "engine/macro/MacroError.h"
#include "engine/macro/MacroFile.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/macro/MacroReader.h"
#include "engine/macro/MacroVariables.h"
#include "engine/macro/SetValueInterface.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <span>
#include <string>
#include <vector>

// RestrictedScope sets this for a run and puts the former value back. Outside a run it still holds
// some kind, so ProcessingRestrictedFile is what tells whether a run is on.
MacroFileKind_e RestrictedFileKind = MacroFileKind_Stylesheet;

namespace {

// What the frame style writer and the text and geometry writers emit.
constexpr std::array StylesheetActions = {
    MacroAction_SETSTYLEBASE,  MacroAction_ATTACHTEXT,      MacroAction_ATTACHGEOM,
    MacroAction_VIEW,          MacroAction_DELETEXYMAPS,    MacroAction_CONTOURLABELS,
    MacroAction_CONTOURLEVELS, MacroAction_COLORMAPCONTROL, MacroAction_STREAMTRACE,
    MacroAction_RAWCOLORMAP,
};
// A stylesheet's commands, and each frame's data load.
constexpr std::array LayoutActions = {
    MacroAction_SETSTYLEBASE,  MacroAction_ATTACHTEXT,      MacroAction_ATTACHGEOM,
    MacroAction_VIEW,          MacroAction_DELETEXYMAPS,    MacroAction_CONTOURLABELS,
    MacroAction_CONTOURLEVELS, MacroAction_COLORMAPCONTROL, MacroAction_STREAMTRACE,
    MacroAction_RAWCOLORMAP,   MacroAction_CREATENEWFRAME,  MacroAction_READDATASET,
    MacroAction_ATTACHDATASET,
};
// A copied frame's style (without the style base) and copied objects.
constexpr std::array PasteBufferActions = {
    MacroAction_ATTACHTEXT,      MacroAction_ATTACHGEOM,    MacroAction_VIEW,
    MacroAction_DELETEXYMAPS,    MacroAction_CONTOURLABELS, MacroAction_CONTOURLEVELS,
    MacroAction_COLORMAPCONTROL, MacroAction_STREAMTRACE,   MacroAction_RAWCOLORMAP,
};
constexpr std::array ColorMapActions = {MacroAction_RAWCOLORMAP};

// The spans point at constexpr arrays of static storage, so they stay valid after the return. A
// kind outside the cases gets an empty span, which permits no action.
std::span<const MacroActionCommand_e> AllowedActions(MacroFileKind_e Kind) {
  switch (Kind) {
  case MacroFileKind_Stylesheet:
    return StylesheetActions;
  case MacroFileKind_Layout:
  case MacroFileKind_LayoutPreScan:
    return LayoutActions;
  case MacroFileKind_ColorMap:
    return ColorMapActions;
  case MacroFileKind_PasteBuffer:
    return PasteBufferActions;
  }
  return {};
}

const char *HeaderMessage(MacroFileKind_e Kind) {
  switch (Kind) {
  case MacroFileKind_Stylesheet:
    return "Invalid StyleSheet header.";
  case MacroFileKind_Layout:
  case MacroFileKind_LayoutPreScan:
    return "Invalid Layout file header.";
  case MacroFileKind_ColorMap:
    return "Invalid Colormap file header.";
  default:
    return "Paste Buffer Corrupted or Empty.";
  }
}

} // namespace

void ReportBadRestrictedFileHeader(MacroFileKind_e Kind) {
  std::string message = HeaderMessage(Kind);
  if (Kind != MacroFileKind_PasteBuffer)
    message += "  If this is an older version, use the cnvzyn utility program to convert to V7 "
               "format.";
  ReportError(message.c_str());
}

namespace {

// The SetValue majors a file read without its plot style leaves out.
Boolean_t IsPlotStyleMajor(int32_t Major) {
  // Majors not listed here, PAPER and FRAMELAYOUT among them, are still handled when the plot
  // style is left out.
  switch (Major) {
  case MacroOption_THREEDAXIS:
  case MacroOption_TWODAXIS:
  case MacroOption_XYAXIS:
  case MacroOption_SKETCHAXIS:
  case MacroOption_FRAMEMODE:
  case MacroOption_FRAMENAME:
  case MacroOption_ACTIVEFIELDZONES:
  case MacroOption_FIELD:
  case MacroOption_FIELDLAYERS:
  case MacroOption_GLOBALCONTOUR:
  case MacroOption_GLOBALTWODVECTOR:
  case MacroOption_GLOBALTHREEDVECTOR:
  case MacroOption_GLOBALSCATTER:
  case MacroOption_BLANKING:
  case MacroOption_GLOBALSTREAM:
  case MacroOption_GLOBALTHREED:
  case MacroOption_ACTIVEXYMAPS:
  case MacroOption_GLOBALXY:
  case MacroOption_XYMAP:
  case MacroOption_XYLAYERS:
    return true;
  default:
    return false;
  }
}

// Removes a FRAMELAYOUT command's position and size: the XYPOS group from
// its word to the next closing brace, and WIDTH and HEIGHT from their word
// to the next option word.
void CutFrameSizeAndPosition(std::string &Command) {
  // Finds an option word as a whole number: were the option 12, the text "@12" inside "@123" is
  // passed over because a digit follows it. The end of the command also ends a word.
  const auto findWord = [&Command](int32_t Option, size_t From) {
    const std::string word = CompressedOptionPrefix + std::to_string(Option);
    for (size_t at = Command.find(word, From); at != std::string::npos;
         at = Command.find(word, at + 1)) {
      const size_t end = at + word.size();
      if (end >= Command.size() || !std::isdigit(static_cast<unsigned char>(Command[end])))
        return at;
    }
    return std::string::npos;
  };
  // The search resumes at the same index because the erase moves the following text there. The
  // closing brace goes too, hence the + 1; without a brace, everything from the word on is
  // removed.
  for (size_t at = findWord(MacroOption_XYPOS, 0); at != std::string::npos;
       at = findWord(MacroOption_XYPOS, at)) {
    const size_t close = Command.find(CompressedGroupClose, at);
    Command.erase(at, close == std::string::npos ? std::string::npos : close - at + 1);
  }
  // The prefix of the next option ends the value and is kept. If WIDTH were 12, "@12=5@13=6" has
  // its next prefix at index 5, so five characters go and "@13=6" remains.
  for (int32_t option : {MacroOption_WIDTH, MacroOption_HEIGHT})
    for (size_t at = findWord(option, 0); at != std::string::npos; at = findWord(option, at)) {
      const size_t next = Command.find(CompressedOptionPrefix, at + 1);
      Command.erase(at, next == std::string::npos ? std::string::npos : next - at);
    }
}

// TRUE when a SetValue command holds nothing after its major word (a
// FRAMELAYOUT that had only its position and size).
Boolean_t HoldsOnlyItsMajor(const std::string &Command) {
  // Accepts optional blanks, the prefix, digits and trailing blanks: "@40 " gives TRUE, "@40@12=3"
  // gives FALSE. Text that does not start with an option word gives FALSE and so is still
  // executed.
  size_t at = Command.find_first_not_of(' ');
  if (at == std::string::npos || Command[at] != CompressedOptionPrefix)
    return false;
  ++at;
  while (at < Command.size() && std::isdigit(static_cast<unsigned char>(Command[at])))
    ++at;
  return Command.find_first_not_of(' ', at) == std::string::npos;
}

// Decides the fate of each command. Options is held by reference and must outlive the run.
// FrameBase is the top frame index from before the first command and goes unchanged to every
// execution.
struct RestrictedRun {
  const StyleReadOptions_s &Options;
  MacroFileKind_e Kind;
  int32_t FrameBase;

  Boolean_t Has(StyleReadOption_e Flag) const { return Options.Flags[Flag]; }

  // TRUE when the action command is left out; FALSE with *Fails when it
  // ends the run.
  Boolean_t SkipAction(int32_t Action, int32_t Line, const char *Text, Boolean_t *Fails) const {
    // Tested before the kind and the options, so no option can turn this refusal into a skip.
    // *Fails is written only here; the caller must set it to FALSE beforehand.
    if (Action == MacroAction_OPENLAYOUT || Action == MacroAction_READSTYLESHEET ||
        Action == MacroAction_LOADCOLORMAP) {
      ReportMacroError("$!OPENLAYOUT, $!READSTYLESHEET, and $!LOADCOLORMAP cannot call "
                       "one-another.",
                       Line, Text, true);
      *Fails = true;
      return false;
    }
    // Other actions in a colour map file are passed over without a message, and the run goes on.
    if (Kind == MacroFileKind_ColorMap)
      return Action != MacroAction_RAWCOLORMAP;
    switch (Action) {
    case MacroAction_ATTACHTEXT:
      return !Has(StyleRead_IncludeText);
    case MacroAction_ATTACHGEOM:
      return !Has(StyleRead_IncludeGeom);
    case MacroAction_STREAMTRACE:
      return !Has(StyleRead_IncludeStreamPositions);
    case MacroAction_CONTOURLEVELS:
      return !Has(StyleRead_IncludeContourLevels);
    // A merge leaves out the commands that reset what is already there, so this one and
    // DELETEXYMAPS are skipped even when the plot style is included.
    case MacroAction_SETSTYLEBASE:
      return Has(StyleRead_Merge);
    case MacroAction_DELETEXYMAPS:
      return Has(StyleRead_Merge) || !Has(StyleRead_IncludePlotStyle);
    // No read option governs the remaining actions, so they go on to execution.
    default:
      return false;
    }
  }

  Boolean_t SkipSetValue(int32_t Major) const {
    if (Kind == MacroFileKind_ColorMap)
      return Major != MacroOption_COLORSPECTRUM;
    if (!Has(StyleRead_IncludePlotStyle) && IsPlotStyleMajor(Major))
      return true;
    // The top frame index is asked anew for each PAPER command, unlike FrameBase, which keeps the
    // value from the start.
    return Kind == MacroFileKind_Layout && Major == MacroOption_PAPER &&
           GetMacroEngineServices().TopFrameIndex() > 0;
  }

  // Runs or skips one command; FALSE ends the run.
  Boolean_t Run(const char *Compressed, int32_t Line, RawData_pa RawData) const {
    // Expansion comes first, so the scan and the skip tests see the values of variables. The extra
    // character is for the terminating NUL.
    std::vector<char> expanded(MaxExpandedCommandLength + 1);
    if (!ExpandMacroVariables(Compressed, Line, nullptr, 0, expanded.data()))
      return false;
    // text stays at the start of the command for messages and for execution of the whole command;
    // cursor is the scan position that the variable commands carry on from.
    const char *text = expanded.data();
    const char *cursor = text;
    int32_t major = -1;
    MacroKeywordKind_e kind = InvalidCommandToken;
    if (!ScanCompressedForMacroCommand(&cursor, Line, text, &major, &kind, false, true))
      return false;
    if (kind == ControlCommandToken) {
      // Runs in the pre-scan as well, so the variables a layout declares are set by it.
      if (major == MacroControl_VARSET)
        return ExecuteVarSet(&cursor, Line, text);
      // The pre-scan passes over removals, which leaves the variables set by the file in place
      // after the run.
      if (major == MacroControl_REMOVEVAR)
        return Kind == MacroFileKind_LayoutPreScan || ExecuteRemoveVar(&cursor, Line, text);
      ReportMacroError("Not allowed to use control commands in this type of macro file", Line, text,
                       true);
      return false;
    }
    // Actions and SetValue commands have no effect in the pre-scan, though a failed expansion or
    // scan above still ends it.
    if (Kind == MacroFileKind_LayoutPreScan)
      return true;
    if (kind == ActionCommandToken) {
      Boolean_t fails = false;
      if (SkipAction(major, Line, text, &fails))
        return true;
      if (fails)
        return false;
    } else if (SkipSetValue(major)) {
      return true;
    } else if (major == MacroOption_FRAMELAYOUT && !Has(StyleRead_IncludeFrameSizeAndPosition)) {
      // The cut works on a copy. A command left with only its major word counts as done and is not
      // executed.
      std::string cut = text;
      CutFrameSizeAndPosition(cut);
      if (HoldsOnlyItsMajor(cut))
        return true; // nothing left to set
      return ExecuteCompressedCommand(cut.c_str(), Line, RawData, Kind == MacroFileKind_PasteBuffer,
                                      FrameBase);
    }
    return ExecuteCompressedCommand(text, Line, RawData, Kind == MacroFileKind_PasteBuffer,
                                    FrameBase);
  }
};

// Sets ProcessingRestrictedFile for the run and restores it afterwards,
// with the suspended-interface state that Suspend changed.
struct RestrictedScope {
  // Member initialisers run before the constructor body, so these hold the state from before this
  // run. A run started inside another therefore restores the outer one's values.
  Boolean_t Saved = ProcessingRestrictedFile;
  MacroFileKind_e SavedKind = RestrictedFileKind;
  Boolean_t SavedSuspended = GetMacroEngineServices().IsInterfaceSuspended();
  Boolean_t Suspended = false;
  explicit RestrictedScope(MacroFileKind_e Kind) {
    ProcessingRestrictedFile = true;
    RestrictedFileKind = Kind;
  }
  // The interface state is written back only if Suspend was called; a run that ends at a bad
  // header leaves it untouched.
  ~RestrictedScope() {
    if (Suspended)
      GetMacroEngineServices().SetInterfaceSuspended(SavedSuspended);
    RestrictedFileKind = SavedKind;
    ProcessingRestrictedFile = Saved;
  }
  void Suspend() {
    Suspended = true;
    GetMacroEngineServices().SetInterfaceSuspended(true);
  }
};

} // namespace

Boolean_t IsActionAllowedInRestrictedFile(MacroFileKind_e Kind, int32_t Action) {
  const std::span<const MacroActionCommand_e> allowed = AllowedActions(Kind);
  return std::find(allowed.begin(), allowed.end(), Action) != allowed.end();
}

// Puts entry i into the variable LFDSFN(i + 1), so the first entry replaces LFDSFN1. A NULL or
// empty list succeeds without change.
Boolean_t OverrideLayoutDataSetVars(const StringList_s *Overrides) {
  const int32_t count = Overrides ? StringListCount(Overrides) : 0;
  for (int32_t i = 0; i < count; i++) {
    UniqueHeapString entry(StringListGetString(Overrides, i));
    UniqueHeapString quoted(QuoteMultiLineString(entry.get() ? entry.get() : "", false));
    if (!quoted) {
      ReportError("Internal Err:  Cannot convert instruction string");
      return false;
    }
    const std::string name = "LFDSFN" + std::to_string(i + 1);
    // The variable must already have been declared. With three entries and two declarations, the
    // third fails at LFDSFN3 after the first two have been replaced.
    if (FindMacroVariable(name.c_str()) < 0) {
      ReportError("Attempt to override non-existent dataset declaration in layout file");
      return false;
    }
    if (!SetMacroVariable(name.c_str(), quoted.get(), false))
      return false;
  }
  return true;
}

Boolean_t ProcessRestrictedMacroFile(FILE *File, const StyleReadOptions_s &Options,
                                     MacroFileKind_e Kind, const StringList_s *Overrides) {
  RestrictedScope restricted(Kind);
  const RestrictedRun run{Options, Kind, GetMacroEngineServices().TopFrameIndex()};
  // Checked before Suspend, so the header message is reported while the interface is still in the
  // caller's state.
  if (!File || !IsMacroFile(File)) {
    ReportBadRestrictedFileHeader(Kind);
    return false;
  }
  restricted.Suspend();
  // Starting as TRUE keeps the overrides from being applied in a pre-scan.
  Boolean_t overridden = Kind == MacroFileKind_LayoutPreScan;
  int32_t line = 1; // the line after the header is line 1
  // Only the user's interrupt during the read stops it, not one left by a
  // draw before it (a failed curve fit stops its draw that way).
  GetMacroEngineServices().ClearInterrupt();
  for (;;) {
    if (GetMacroEngineServices().CheckForInterrupt()) {
      ReportError("Interrupted");
      return false;
    }
    // A new buffer for each command starts zeroed, so nothing of the previous command remains in
    // it.
    std::vector<char> compressed(CompressedCommandBufferSize);
    RawData_pa rawData = nullptr;
    int32_t lineCount = 0;
    if (!ReadMacroCommand(File, nullptr, compressed.data(), &rawData, &lineCount, line))
      return false;
    // Owns the block from here and frees it at the end of each pass, whether the command was run,
    // skipped or failed; Run only borrows the pointer.
    UniqueRawData block(rawData);
    // An empty command after a successful read marks the end of the file and is the only
    // successful way out.
    if (!compressed[0])
      return true;
    // The first command that is not a control command triggers the overrides, once. By then the
    // leading $!VARSET commands have declared the variables, and this command has not been
    // expanded yet, so it already sees the replaced values.
    if (!overridden && compressed[0] != CompressedControlPrefix) {
      overridden = true;
      if (!OverrideLayoutDataSetVars(Overrides))
        return false;
    }
    if (!run.Run(compressed.data(), line, rawData))
      return false;
    line += lineCount;
  }
}
