/*
 * Turns actions and style values into macro lines and looks after the file they are recorded in.
 * The TackOn functions grow a command in compressed form, with numbers for actions and options,
 * and FlushMacroCommand expands it, writes it as one line and frees it. The Record helpers run
 * this cycle for fixed commands. Lines reach the record file through MacroRecordFile, which
 * StartMacroRecording sets, EndMacroRecording clears before committing the file, and
 * ResetMacroRecording clears while dropping it. The builder and FlushMacroCommand need no
 * recording, so they also serve callers that write to a file of their own.
 */
#include "engine/action/MacroRecord.h"

#include "engine/action/MacroQuote.h"
#include "engine/base/ErrorReport.h"
#include "engine/base/Files.h"
#include "engine/base/HeapString.h"
#include "engine/base/MacroHeader.h"
#include "engine/base/NumberText.h"
#include "engine/base/Paths.h"
#include "engine/framecore/FrameCore.h"
#include "engine/macro/MacroExpander.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/settings/StyleCore.h"
#include "engine/style/RecordLine.h"
#include "platform/os/ReplacementFile.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

Boolean_t OpeningLayout = false;
// Separate from MacroRecordFile because recording can be paused: Action_RunMacroFunction clears
// this flag around a call while the file stays open.
Boolean_t MacroRecordingActive = false;
FILE *MacroRecordFile = nullptr;

namespace {

// The record file, written beside the file it replaces and put in place
// when the recording ends: a failed or abandoned recording leaves an
// earlier macro of that name as it was.
os::ReplacementFile RecordFile;
// Whether the current recording set |MFBD| at its start. EndMacroRecording goes by this and not by
// StartDirectory, so the closing RemoveVar matches the VarSet even if the directory has changed
// since.
Boolean_t RecordedStartDirectory = false;

// Size of the buffer into which FlushMacroCommand expands one compressed command.
constexpr int32_t ExpandedCommandSize = 12000;
// The value of SETMOUSEMODE among the PICK operations.
constexpr long PickOperationSetMouseMode = 13;

Boolean_t Append(char **Cmd, const std::string &Text) {
  return AppendString(Cmd, Text.c_str(), false, true);
}

// Gives -1 for a number outside the table, so a bad option never indexes MacroOptionTable. The
// TackOn functions use the type to refuse a value that does not fit its option.
int32_t ValueTypeOf(int32_t Option) {
  if (Option < 0 || Option >= NumMacroOptions)
    return -1;
  return MacroOptionTable[Option].ValueType;
}

Boolean_t IsIntegerValueType(int32_t Type) {
  // Two separate ranges count as integers: the plain types from Integer to Boolean, and everything
  // from FirstEnum upward, since enumerated values are also written as numbers.
  return (Type >= MacroValueType_Integer && Type <= MacroValueType_Boolean) ||
         Type >= MacroValueType_FirstEnum;
}

Boolean_t WriteRecordLine(const char *Line) {
  if (!MacroRecordFile)
    return false;
  // The line and its line feed are one step: if either write fails, the error is reported here and
  // callers need only pass the result on.
  if (std::fputs(Line, MacroRecordFile) < 0 || std::fputc('\n', MacroRecordFile) == EOF) {
    ReportFileIOError();
    return false;
  }
  return true;
}

Boolean_t StartDirectoryKnown() {
  return StartDirectory && *StartDirectory;
}

} // namespace

Boolean_t TackOnNumber(char **Cmd, char Prefix, long Number, char Suffix) {
  std::string text;
  if (Prefix)
    text += Prefix;
  text += std::to_string(Number);
  if (Suffix)
    text += Suffix;
  return Append(Cmd, text);
}

// Kinds 1 to 3 differ in the prefix character, and only kind 2 can open a group: option 12 gives
// "@12", or "@12{" with OpenGroup. Each group opened this way needs a later TackOnGroupEnd.
Boolean_t TackOnCommand(char **Cmd, long Number, int32_t Kind, Boolean_t OpenGroup) {
  switch (Kind) {
  case 1:
    return TackOnNumber(Cmd, CompressedActionPrefix, Number, 0);
  case 2:
    return TackOnNumber(Cmd, CompressedOptionPrefix, Number, OpenGroup ? CompressedGroupOpen : 0);
  case 3:
    return TackOnNumber(Cmd, CompressedControlPrefix, Number, 0);
  default:
    // OpenGroup is used as a character here, not as a flag. When it is 0, TackOnNumber leaves out
    // both ends and the bare number is written.
    return TackOnNumber(Cmd, char(OpenGroup), Number, char(OpenGroup));
  }
}

Boolean_t TackOnGroupEnd(char **Cmd) {
  return Append(Cmd, "}");
}

Boolean_t TackOnOptionHead(char **Cmd, int32_t Option) {
  return TackOnNumber(Cmd, CompressedOptionPrefix, Option, '=');
}

Boolean_t TackOnSetItem(char **Cmd, Boolean_t IsRangeEnd, int32_t Member) {
  // Members count from 0 in memory and from 1 in macro text: member 4 is written ",5", and as the
  // end of a range "-5".
  return TackOnNumber(Cmd, IsRangeEnd ? '-' : ',', long(Member) + 1, 0);
}

void TackOnStyleSet(char **Cmd, const Set_s *Set, int32_t Option) {
  if (ValueTypeOf(Option) != MacroValueType_Set) {
    ReportError("Internal Error: TackOnStyleSet passed non-set");
    return;
  }
  if (!Set)
    return;
  std::string text = "@" + std::to_string(Option) + "=";
  TackOnSet(text, Set);
  Append(Cmd, text);
}

void TackOnStyleString(char **Cmd, const char *Text, int32_t Option, Boolean_t UseApostrophe) {
  if (!IsStringValueType(ValueTypeOf(Option))) {
    ReportError("Internal Error: TackOnStyleString passed non-string");
    return;
  }
  if (!Text || !*Text)
    return;
  std::string text = "@" + std::to_string(Option);
  // The quoted text follows the option number directly; no "=" is put between them, unlike in the
  // number and set options.
  AppendMacroQuoted(text, Text, UseApostrophe ? '\'' : '"', MacroLineFeeds::Escape);
  if (!AppendString(Cmd, text.c_str(), false, false))
    ReportError("Out of scratch space creating macro command.");
}

Boolean_t TackOnStyleDouble(char **Cmd, double Value, int32_t Option, double Scale, double Default,
                            Boolean_t Force) {
  if (ValueTypeOf(Option) != MacroValueType_Double) {
    ReportError("Internal Error: TackOnStyleDouble passed non-command");
    return false;
  }
  // The comparison is exact and made on the unscaled value, so the smallest difference from
  // Default is enough to write the option.
  if (!Force && Value == Default)
    return true;
  // With PercentScale a stored frame fraction of 0.02 is written as 2.
  return Append(Cmd, "@" + std::to_string(Option) + "=" + RoundTripNumberText(Value, Scale));
}

Boolean_t TackOnStyleInt(char **Cmd, long Value, int32_t Option, long Offset, long Default,
                         Boolean_t Force) {
  if (!IsIntegerValueType(ValueTypeOf(Option))) {
    ReportError("Internal Error: TackOnStyleInt passed non-integer");
    return false;
  }
  // Default is compared with the value before Offset is added, so both must use the stored
  // numbering. With Offset 1 and Default 0, a stored 0 is left out and a stored 3 is written as 4.
  if (!Force && Value == Default)
    return true;
  return Append(Cmd, "@" + std::to_string(Option) + "=" + std::to_string(Value + Offset));
}

Boolean_t TackOnIntOption(char **Cmd, long Value, int32_t Option) {
  return TackOnStyleInt(Cmd, Value, Option, 0, 0, true);
}

Boolean_t TackOnDoubleOption(char **Cmd, double Value, int32_t Option) {
  return TackOnStyleDouble(Cmd, Value, Option, 1.0, 0.0, true);
}

Boolean_t TackOnDegreesOption(char **Cmd, double Degrees, int32_t Option) {
  if (ValueTypeOf(Option) != MacroValueType_Double) {
    ReportError("Internal Error: TackOnDegreesOption passed non-command");
    return false;
  }
  const double radians = Degrees * RadiansPerDegree;
  // An infinite or NaN angle skips the comparison in radians and is written by the plain round
  // trip of the degrees.
  if (!std::isfinite(radians))
    return Append(Cmd, "@" + std::to_string(Option) + "=" + RoundTripNumberText(Degrees));
  return Append(Cmd, "@" + std::to_string(Option) + "=" +
                         RoundTripNumberText(radians, Degrees, [](double Read) {
                           // Mirrors the reader's conversion. The digits are judged by the radians
                           // they give after this multiplication, so it must stay the same as the
                           // one that made radians above.
                           return Read * RadiansPerDegree;
                         }));
}

Boolean_t TackOnDataType(char **Cmd, int32_t Type) {
  if (Type == 1 || Type == 255)
    return true;
  return TackOnIntOption(Cmd, Type, MacroOption_DATATYPE);
}

Boolean_t TackOnMovieFileOptions(char **Cmd, Boolean_t CreateMovieFile, const char *FileName) {
  Boolean_t ok = TackOnIntOption(Cmd, CreateMovieFile ? 1 : 0, MacroOption_CREATEMOVIEFILE);
  if (CreateMovieFile)
    TackOnStyleString(Cmd, FileName, MacroOption_FNAME, true);
  return ok;
}

Boolean_t FlushMacroCommand(char **Cmd, Boolean_t IsPlainText, FILE *File) {
  if (!*Cmd)
    return true;
  // Takes the string over and clears the caller's variable at once, so the command is freed on
  // every path below, including failed writes, and cannot be flushed twice.
  UniqueHeapString command(*Cmd);
  *Cmd = nullptr;
  if (IsPlainText) {
    if (std::fputs(command.get(), File) < 0 || std::fputc('\n', File) == EOF) {
      ReportFileIOError();
      return false;
    }
    return true;
  }
  std::string text(ExpandedCommandSize, '\0');
  // The expansion is checked before anything is written, so a command that cannot be expanded
  // leaves no partial line in File.
  if (!UncompressMacroCommand(command.get(), text.data(), ExpandedCommandSize, nullptr, true)) {
    ReportError("Internal Err:  Cannot uncompress macro command");
    return false;
  }
  if (std::fputs(text.c_str(), File) < 0 || std::fputc('\n', File) == EOF) {
    ReportFileIOError();
    return false;
  }
  return true;
}

// ---- Fixed commands --------------------------------------------------------

namespace {

Boolean_t FlushToRecordFile(char **Cmd) {
  // Without a record file the command is still consumed: it is freed and the variable cleared, so
  // helpers can return this result without cleaning up.
  if (!MacroRecordFile) {
    std::free(*Cmd);
    *Cmd = nullptr;
    return false;
  }
  return FlushMacroCommand(Cmd, false, MacroRecordFile);
}

} // namespace

Boolean_t RecordActionCommand(int32_t Action) {
  char *cmd = nullptr;
  TackOnCommand(&cmd, Action, 1, false);
  return FlushToRecordFile(&cmd);
}

Boolean_t RecordActionCommandWithSet(int32_t Action, const Set_s *Set) {
  char *cmd = nullptr;
  TackOnCommand(&cmd, Action, 1, false);
  if (Set) {
    std::string text = " ";
    TackOnSet(text, Set);
    Append(&cmd, text);
  }
  return FlushToRecordFile(&cmd);
}

Boolean_t RecordFileCommand(char **Cmd, int32_t Action, const char *FileName, Boolean_t Flush) {
  std::string text = "$" + std::to_string(Action) + " ";
  // A file name with a line break would split the macro line. The whole command is then dropped,
  // including anything the caller had already put in Cmd, and Cmd is NULL afterwards.
  if (!AppendMacroQuoted(text, FileName, '"', MacroLineFeeds::Refuse)) {
    std::free(*Cmd);
    *Cmd = nullptr;
    return false;
  }
  Boolean_t ok = AppendString(Cmd, text.c_str(), false, false);
  if (Flush && ok)
    return FlushToRecordFile(Cmd);
  return ok;
}

Boolean_t RecordRedrawCommand(Boolean_t IsRedrawAll, Boolean_t DoFullDrawing) {
  char *cmd = nullptr;
  TackOnCommand(&cmd, IsRedrawAll ? MacroAction_REDRAWALL : MacroAction_REDRAW, 1, false);
  // The option is written only to turn full drawing off; a plain redraw line stands for a full
  // one.
  if (!DoFullDrawing)
    TackOnIntOption(&cmd, 0, MacroOption_DOFULLDRAWING);
  return FlushToRecordFile(&cmd);
}

Boolean_t RecordAnimateCommand(int32_t Action, int32_t Start, int32_t End, int32_t Skip,
                               Boolean_t CreateMovieFile, const char *FileName) {
  char *cmd = nullptr;
  TackOnCommand(&cmd, Action, 1, false);
  TackOnIntOption(&cmd, Start, MacroOption_START);
  TackOnIntOption(&cmd, End, MacroOption_END);
  TackOnIntOption(&cmd, Skip, MacroOption_SKIP);
  TackOnMovieFileOptions(&cmd, CreateMovieFile, FileName);
  return FlushToRecordFile(&cmd);
}

Boolean_t RecordPickSetMouseMode(int32_t Mode) {
  char *cmd = nullptr;
  TackOnCommand(&cmd, MacroAction_PICK, 1, false);
  // The operation is a bare number after a space, not an "@" option, so it has to come directly
  // after the action.
  TackOnNumber(&cmd, ' ', PickOperationSetMouseMode, 0);
  TackOnIntOption(&cmd, Mode, MacroOption_MOUSEMODE);
  return FlushToRecordFile(&cmd);
}

Boolean_t RecordLightSourceDirection() {
  if (!CurFrame)
    return false;
  const XYZ_s &direction = CurFrame->GlobalThreeD.LightSourceDirection;
  char *cmd = nullptr;
  TackOnCommand(&cmd, MacroOption_GLOBALTHREED, 2, false);
  // Only this inner option opens a brace, so a single TackOnGroupEnd closes the command;
  // GLOBALTHREED itself is written without one.
  TackOnCommand(&cmd, MacroOption_LIGHTSOURCEDIRECTION, 2, true);
  TackOnDoubleOption(&cmd, direction.X, MacroOption_X);
  TackOnDoubleOption(&cmd, direction.Y, MacroOption_Y);
  TackOnDoubleOption(&cmd, direction.Z, MacroOption_Z);
  TackOnGroupEnd(&cmd);
  return FlushToRecordFile(&cmd);
}

Boolean_t RecordViewAngles() {
  if (!CurFrame)
    return false;
  const GlobalThreeD_s &threeD = CurFrame->GlobalThreeD;
  char *cmd = nullptr;
  TackOnCommand(&cmd, MacroOption_GLOBALTHREED, 2, false);
  // The angles are forced out because 0.0 is passed as the default: an angle turned back to 0
  // would otherwise be missing from the line, and replay would keep the old one.
  TackOnStyleDouble(&cmd, threeD.PsiAngle, MacroOption_PSIANGLE, DegreeScale, 0.0, true);
  TackOnStyleDouble(&cmd, threeD.ThetaAngle, MacroOption_THETAANGLE, DegreeScale, 0.0, true);
  TackOnStyleDouble(&cmd, threeD.AlphaAngle, MacroOption_ALPHAANGLE, DegreeScale, 0.0, true);
  return FlushToRecordFile(&cmd);
}

Boolean_t RecordAttachDataSet(FILE *File, Boolean_t WithFrame, int32_t FrameNumber,
                              Boolean_t IsPlainText) {
  // Returns TRUE without touching File, so a caller does not take the skipped line for a failure.
  if (OpeningLayout)
    return true;
  char *cmd = nullptr;
  if (IsPlainText) {
    std::string line = "$!ATTACHDATASET";
    if (WithFrame)
      line += " FRAME = " + std::to_string(FrameNumber);
    Append(&cmd, line);
  } else {
    TackOnCommand(&cmd, MacroAction_ATTACHDATASET, 1, false);
    if (WithFrame)
      TackOnIntOption(&cmd, FrameNumber, MacroOption_FRAME);
  }
  return FlushMacroCommand(&cmd, IsPlainText, File);
}

Boolean_t RecordReadDataSetWithReader(const StringList_s *Instructions, const char *ReaderName) {
  // Not recording is no error: there is nothing to write, and the caller gets TRUE.
  if (!MacroRecordingActive || !MacroRecordFile)
    return true;
  std::string joined;
  // With no instructions joined stays empty, and the command is still written with an empty quoted
  // string in their place.
  if (StringListCount(Instructions) > 0) {
    UniqueHeapString text(StringListToQuotedString(Instructions, '+', nullptr));
    if (!text)
      return false;
    joined = text.get();
  }
  std::string head = "$" + std::to_string(MacroAction_READDATASET) + " ";
  if (!AppendMacroQuoted(head, joined.c_str(), '\'', MacroLineFeeds::Refuse)) {
    ReportError("The load instructions hold a line break; the read is not recorded.");
    return false;
  }
  char *cmd = nullptr;
  Append(&cmd, head);
  TackOnStyleString(&cmd, ReaderName, MacroOption_DATASETREADER, true);
  return FlushToRecordFile(&cmd);
}

Boolean_t RecordPickClear() {
  return WriteRecordLine("$!PICK CLEAR");
}

// ---- Record file -----------------------------------------------------------

std::string RecordedDataFileName(const char *FileName) {
  if (!FileName)
    return "";
  UniqueHeapString absolute(MakeAbsolutePath(FileName, StartDirectory));
  if (!absolute)
    return FileName;
  std::string name = absolute.get();
  if (!StartDirectoryKnown())
    return name;
  std::string base = StartDirectory;
  // The closing slash makes the prefix end at a directory boundary. With start directory
  // "/home/run", "/home/run/a/b.dat" becomes "|MFBD|/a/b.dat", while "/home/runs/b.dat" keeps its
  // absolute name.
  if (base.back() != '/')
    base += '/';
  if (name.size() > base.size() && name.compare(0, base.size(), base) == 0)
    return "|MFBD|/" + name.substr(base.size());
  return name;
}

Boolean_t StartMacroRecording(const char *Path) {
  ResetMacroRecording();
  // The dialog has asked before overwriting.
  if (!OpenReplacementChecked(Path, true, &RecordFile))
    return false;
  FILE *file = RecordFile.Stream();
  // Set before the recording counts as active because WriteRecordLine, used below for the VarSet
  // line, writes through this pointer.
  MacroRecordFile = file;
  Boolean_t ok = WriteMacroFileHeader(file);
  RecordedStartDirectory = StartDirectoryKnown();
  if (ok && RecordedStartDirectory) {
    std::string line = "$!VarSet |MFBD| = ";
    ok = AppendMacroQuoted(line, StartDirectory, '\'', MacroLineFeeds::Refuse) &&
         WriteRecordLine(line.c_str());
  }
  // Any failure in the opening lines abandons the new file and clears the pointer, so no recording
  // runs without its header.
  if (!ok) {
    RecordFile.Abandon();
    MacroRecordFile = nullptr;
    ReportFileIOError();
    return false;
  }
  MacroRecordingActive = true;
  return true;
}

Boolean_t EndMacroRecording(Boolean_t ByQuitting) {
  if (!MacroRecordFile)
    return false;
  if (RecordedStartDirectory)
    WriteRecordLine("$!RemoveVar |MFBD|");
  if (ByQuitting)
    WriteRecordLine("$!Quit");
  // The stream belongs to RecordFile, so the shared pointer is cleared before Commit finishes with
  // it; later record calls then find no file. This holds even when Commit fails.
  MacroRecordFile = nullptr;
  MacroRecordingActive = false;
  if (!RecordFile.Commit()) {
    ReportFileIOError();
    return false;
  }
  return true;
}

Boolean_t RecordRawLine(const char *Line) {
  return Line && WriteRecordLine(Line);
}

void InstallMacroRecorder() {
  MacroRecordSink_s sink;
  // The callbacks read the globals each time they run, so one installation serves every later
  // recording, and a paused recording reports itself as off.
  sink.IsRecording = [] { return MacroRecordingActive && MacroRecordFile != nullptr; };
  sink.WriteLine = [](const char *Line) { WriteRecordLine(Line); };
  sink.StopRecording = [] { EndMacroRecording(false); };
  InstallMacroRecordSink(sink);
}

void ResetMacroRecording() {
  RecordFile.Abandon();
  MacroRecordFile = nullptr;
  MacroRecordingActive = false;
  RecordedStartDirectory = false;
}
