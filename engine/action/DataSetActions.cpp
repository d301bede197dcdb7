/*
 * Reads and writes data sets, both as direct calls and as macro commands, and records a finished
 * operation as a macro command again. Command text for a read passes from the parser, which
 * collects the options, to the reader selection, which scans the file headers into a load
 * description, and on to the action, which loads and then records. A write goes from its parser
 * straight to the action. Recording comes last, so a load or write that fails adds no command. The
 * remembered load instructions and reader number are globals shared by both directions. Scanned
 * strings and sets arrive as raw pointers inside ArbParam_t, and the parsers here must free them
 * or hand them to an owner.
 */
#include "engine/action/DataSetActions.h"

#include "engine/action/Actions.h"
#include "engine/action/MacroQuote.h"
#include "engine/action/MacroRecord.h"
#include "engine/base/ErrorReport.h"
#include "engine/base/HeapString.h"
#include "engine/base/TextScan.h"
#include "engine/data/DataLoadPass.h"
#include "engine/data/DataSet.h"
#include "engine/data/DataWrite.h"
#include "engine/data/FrameAccess.h"
#include "engine/data/VarNameAlt.h"
#include "engine/framecore/FrameCore.h"
#include "engine/macro/CommandExecution.h"
#include "engine/macro/MacroError.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/macro/ValueScan.h"
#include "engine/style/Assign.h"
#include "engine/style/SetValue.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

// Owned here and NULL until a load fills it. After a load by reader 0 it holds the file names,
// after one by another reader a copy of that reader's remembered instructions. A write replaces
// the contents with the written file's name, but does not create the list.
StringList_pa CurDataSetLoadInstr = nullptr;
// Index into DataSetReaders, 0 being the built-in reader. Action_ReadDataSet sets it just before
// the files are loaded; a reader with a LoaderFunction returns before that point and leaves it
// alone.
int32_t CurDataSetReaderNum = 0;

// The two values are cleared together because the reader number tells how the list is to be read:
// as file names for 0, as reader instructions otherwise.
void ResetCurDataSetLoadInstr() {
  StringListDealloc(&CurDataSetLoadInstr);
  CurDataSetReaderNum = 0;
}

namespace {

// List is a by-value copy of the pointer, which gives StringListDealloc the address it wants.
// unique_ptr does not call the deleter for a NULL pointer.
struct StringListDeleter {
  void operator()(StringList_pa List) const { StringListDealloc(&List); }
};
using OwnedStringList = std::unique_ptr<StringList_s, StringListDeleter>;

// Frees a string or set value that ScanActionOption handed over.
void FreeScannedPointer(int32_t Option, ArbParam_t Value) {
  // The parsers start with option -1, so the number is checked before it indexes the table.
  if (Option < 0 || Option >= NumMacroOptions)
    return;
  // The option's value type decides what the bits of Value mean: a malloc'd string, a set, or a
  // plain number that needs no freeing.
  const int32_t type = MacroOptionTable[Option].ValueType;
  if (IsStringValueType(type)) {
    std::free(reinterpret_cast<void *>(Value));
  } else if (type == MacroValueType_Set) {
    Set_pa set = reinterpret_cast<Set_pa>(Value);
    DeallocSet(&set);
  }
}

// Owner of one scanned set; NULL means the option was not given. Pass it by reference: a copy
// would share the pointer, and both destructors would free it.
struct OwnedSet {
  Set_pa Set = nullptr;
  ~OwnedSet() { DeallocSet(&Set); }
  // Takes over the scanned set. The previous one is freed first, so when a command repeats an
  // option the last list wins.
  void Take(ArbParam_t Value) {
    DeallocSet(&Set);
    Set = reinterpret_cast<Set_pa>(Value);
  }
};

// The zone and variable lists both data-set commands take; any other option
// is refused, its scanned value freed. FALSE when refused.
Boolean_t TakeListOrRefuse(int32_t Action, int32_t Option, ArbParam_t Value, OwnedSet &Zones,
                           OwnedSet &Vars, int32_t Line, const char *CommandText) {
  switch (Option) {
  case MacroOption_ZONELIST:
    Zones.Take(Value);
    return true;
  // Both spellings fill the same owner, so if a command has the two, the later one replaces the
  // earlier.
  case MacroOption_VARLIST:
  case MacroOption_VARPOSITIONLIST:
    Vars.Take(Value);
    return true;
  default:
    FreeScannedPointer(Option, Value);
    ReportInvalidOption(Action, ActionCommandToken, Option, SetValueCommandToken, Line,
                        CommandText);
    return false;
  }
}

// The file list of the recorded command: each name (relative to the start
// directory where it lies below it) in double quotes and a blank, the whole
// in apostrophes. FALSE for a name the list cannot carry.
Boolean_t AppendRecordedFileList(std::string &Text, const DataSetLoadInfo_t &LoadInfo) {
  // Collected in a local string, so Text is unchanged when a name is refused.
  std::string list;
  for (const LoadedFile_t *file = LoadInfo.FileList.get(); file; file = file->Next.get()) {
    const std::string name = RecordedDataFileName(file->FileName);
    // An apostrophe would end the outer quoting early, so it is refused before the inner quoting
    // is tried. Files a.plt and b.plt give '"a.plt" "b.plt" ' with the blank after the last name
    // kept.
    if (name.find('\'') != std::string::npos ||
        !AppendMacroQuoted(list, name.c_str(), '"', MacroLineFeeds::Refuse))
      return false;
    list += ' ';
  }
  Text += " '" + list + "'";
  return true;
}

// The IJKSKIP group with the values that are not 1; nothing when all are.
void TackOnIJKSkip(char **Cmd, const int32_t *Skip) {
  if (!Skip || (Skip[0] == 1 && Skip[1] == 1 && Skip[2] == 1))
    return;
  TackOnCommand(Cmd, MacroOption_IJKSKIP, 2, true);
  // Same order as the entries of Skip: index 0 is I, 1 is J, 2 is K. With {1, 1, 4} the group
  // holds K alone.
  const int32_t options[3] = {MacroOption_I, MacroOption_J, MacroOption_K};
  for (int32_t i = 0; i < 3; i++)
    TackOnStyleInt(Cmd, Skip[i], options[i], 0, 1, false);
  TackOnGroupEnd(Cmd);
}

// VARNAMELIST: each name in double quotes, the alternatives of one variable
// joined by ";", the variables by blanks. FALSE when the list cannot be
// written (a name with a double quote would not read back).
Boolean_t TackOnVarNameList(char **Cmd, const StringList_s *VarNames) {
  // The names are checked before anything is joined or appended, so a refusal leaves Cmd as it
  // was. StringListGetString hands back a string that must be freed, hence the result is kept in a
  // flag first.
  for (int32_t i = 0; i < StringListCount(VarNames); i++) {
    char *name = StringListGetString(VarNames, i);
    const Boolean_t quoted = name && std::strchr(name, '"');
    std::free(name);
    if (quoted)
      return false;
  }
  char *joined = StringListToQuotedString(VarNames, ';', nullptr);
  if (!joined)
    return false;
  TackOnStyleString(Cmd, joined, MacroOption_VARNAMELIST, true);
  std::free(joined);
  return true;
}

// Builds the READDATASET command from what was really loaded and flushes it to the record file.
// Its FALSE becomes the result of Action_ReadDataSet, although the data is already in place by
// then.
Boolean_t RecordReadDataSet(const DataSetLoadInfo_t &LoadInfo, const StringList_s *VarNames,
                            const int32_t *IJKSkip, ReadDataOption_e ReadDataOption,
                            Boolean_t ResetStyle, int32_t InitialFrameMode) {
  std::string head = "$" + std::to_string(MacroAction_READDATASET);
  // The file list is built before cmd is allocated, so this failure has nothing to free.
  if (!AppendRecordedFileList(head, LoadInfo)) {
    ReportError("A data file name holds an apostrophe or a line break; the read is not recorded.");
    return false;
  }
  char *cmd = nullptr;
  AppendString(&cmd, head.c_str(), false, false);
  // Reader 0 is left out of the command; on replay the parser's default reader name applies.
  if (LoadInfo.ReaderNum != 0)
    TackOnStyleString(&cmd, DataSetReaders[LoadInfo.ReaderNum].Name, MacroOption_DATASETREADER,
                      true);
  TackOnIntOption(&cmd, ReadDataOption, MacroOption_READDATAOPTION);
  TackOnIntOption(&cmd, ResetStyle ? 1 : 0, MacroOption_RESETSTYLE);
  // Only flags that are off are written. A flag missing from the command takes its default from
  // ReadDataSetArgs_s on replay.
  const struct {
    Boolean_t Flag;
    int32_t Option;
  } includes[] = {{LoadInfo.IncludeText, MacroOption_INCLUDETEXT},
                  {LoadInfo.IncludeGeom, MacroOption_INCLUDEGEOM},
                  {LoadInfo.IncludeCustomLabels, MacroOption_INCLUDECUSTOMLABELS},
                  {LoadInfo.IncludeData, MacroOption_INCLUDEDATA}};
  for (const auto &include : includes)
    if (!include.Flag)
      TackOnIntOption(&cmd, 0, include.Option);
  TackOnIntOption(&cmd, LoadInfo.VarLoadMode, MacroOption_VARLOADMODE);
  // Collapsing is recorded only for a load by position with a choice of zones or variables.
  if (LoadInfo.VarLoadMode == VarLoadMode_ByPosition && LoadInfo.CollapseZonesAndVars &&
      (LoadInfo.ZonesToRead || LoadInfo.VarsToRead))
    TackOnIntOption(&cmd, 1, MacroOption_COLLAPSEZONESANDVARS);
  if (InitialFrameMode != 0)
    TackOnIntOption(&cmd, InitialFrameMode, MacroOption_INITIALFRAMEMODE);
  TackOnStyleSet(&cmd, LoadInfo.ZonesToRead, MacroOption_ZONELIST);
  // The variables are written as positions or as names, following the load mode, not as both.
  // Reading VARNAMELIST back switches the parser to loading by name, so it must not appear in a
  // command for a load by position.
  if (LoadInfo.VarLoadMode == VarLoadMode_ByPosition)
    TackOnStyleSet(&cmd, LoadInfo.VarsToRead, MacroOption_VARPOSITIONLIST);
  else if (VarNames && !TackOnVarNameList(&cmd, VarNames)) {
    // The command has not reached FlushMacroCommand on this path, so its text is freed here.
    std::free(cmd);
    ReportError("The variable names cannot be written; the read is not recorded.");
    return false;
  }
  TackOnIJKSkip(&cmd, IJKSkip);
  return FlushMacroCommand(&cmd, false, MacroRecordFile);
}

// A loader reader's instructions joined by "+", for the log and the record.
std::string JoinedInstructions(const StringList_s *Instructions) {
  // An empty result stands for no instructions as well as for a failed join; the caller then logs
  // the action without an argument.
  if (StringListCount(Instructions) == 0)
    return "";
  char *joined = StringListToQuotedString(Instructions, '+', nullptr);
  std::string text = joined ? joined : "";
  std::free(joined);
  return text;
}

// Reuses the set in Target if there is one. A newly allocated set stays in Target even when the
// copy fails, so the owner of Target frees it in either case.
Boolean_t CopySetInto(Set_pa *Target, const Set_s *Source) {
  if (!*Target)
    *Target = AllocSet(true);
  return *Target && CopySet(*Target, Source, true);
}

// After a load of files: the built-in reader remembers the file names, the
// others their remembered instructions.
void RememberLoadInstructions(const DataSetLoadInfo_t &LoadInfo) {
  if (!LoadInfo.FileList)
    return;
  const DataSetReader_t &reader = DataSetReaders[LoadInfo.ReaderNum];
  if (LoadInfo.ReaderNum != 0) {
    if (reader.RememberedInstructions) {
      StringListDealloc(&CurDataSetLoadInstr);
      // A copy is needed because this list is freed and cleared on its own, while the reader keeps
      // using its own list.
      CurDataSetLoadInstr = StringListCopy(reader.RememberedInstructions);
    }
    return;
  }
  if (!CurDataSetLoadInstr)
    CurDataSetLoadInstr = StringListAlloc();
  // Running out of memory here is not reported: the data is loaded, and just the remembered names
  // are missing.
  if (!CurDataSetLoadInstr)
    return;
  StringListClear(CurDataSetLoadInstr);
  for (const LoadedFile_t *file = LoadInfo.FileList.get(); file; file = file->Next.get())
    StringListAppendString(CurDataSetLoadInstr, file->FileName);
}

// Relies on the NumVars values in the file list, so it can be asked only after ReadDataFileHeaders
// has built that list.
Boolean_t SomeFileHasOneVar(const DataSetLoadInfo_t &LoadInfo) {
  for (const LoadedFile_t *file = LoadInfo.FileList.get(); file; file = file->Next.get())
    if (file->NumVars == 1)
      return true;
  return false;
}

} // namespace

// Loads in one of two ways. A reader with a LoaderFunction does the whole job from
// LoadInfo->Instructions and returns early; for others LoadDataSetFiles reads the files in
// LoadInfo, using ZoneSpecs, VarNames and IJKSkip. LoadInfo may be changed on the way, since an
// append can replace its VarsToRead.
Boolean_t Action_ReadDataSet(DataSetLoadInfo_t *LoadInfo, const ZoneSpec_t *ZoneSpecs,
                             const StringList_s *VarNames, ReadDataOption_e ReadDataOption,
                             Boolean_t ResetStyle, int32_t InitialFrameMode,
                             const int32_t *IJKSkip) {
  const std::string instructions = JoinedInstructions(LoadInfo->Instructions);
  LogActionWithArg("ReadDataSet", instructions.empty() ? nullptr : instructions.c_str());
  // Worked out once before loading and used by both ways. While a layout is being opened, the
  // reads it causes are not recorded.
  const Boolean_t recording = MacroRecordingActive && MacroRecordFile && !OpeningLayout;
  const DataSetReader_t &reader = DataSetReaders[LoadInfo->ReaderNum];
  if (reader.LoaderFunction) {
    if (!reader.LoaderFunction(LoadInfo->Instructions))
      return false;
    return recording ? RecordReadDataSetWithReader(LoadInfo->Instructions, reader.Name) : true;
  }
  const DataSet_s *current = CurFrame ? CurFrame->DataSet : nullptr;
  // When appending by position, the variable choice of the current data set is copied over the one
  // passed in, so that old and new zones have matching variables. If the current data was read
  // with positions {0, 2}, the appended files are read with {0, 2} too, whatever the command asked
  // for.
  if (ReadDataOption == ReadDataOption_AppendData &&
      LoadInfo->VarLoadMode == VarLoadMode_ByPosition && current && LoadInfo->IncludeData &&
      ZoneSpecs && current->LoadInfo.VarsToRead &&
      !CopySetInto(&LoadInfo->VarsToRead, current->LoadInfo.VarsToRead))
    return false;
  CurDataSetReaderNum = LoadInfo->ReaderNum;
  if (!LoadDataSetFiles(LoadInfo, IJKSkip, ZoneSpecs, VarNames, ReadDataOption, ResetStyle,
                        FrameMode_e(InitialFrameMode), false))
    return false;
  RememberLoadInstructions(*LoadInfo);
  if (!recording)
    return true;
  return RecordReadDataSet(*LoadInfo, VarNames, IJKSkip, ReadDataOption, ResetStyle,
                           InitialFrameMode);
}

// Turns the arguments into a DataSetLoadInfo_t and runs the action. A reader name that gives a
// negative number fails at once. The lists in Args stay the caller's; what the load description
// needs to keep is copied.
Boolean_t ReadDataSetUsingReader(const ReadDataSetArgs_s &Args) {
  const int32_t reader = GetDataSetReaderNum(Args.ReaderName);
  if (reader < 0)
    return false;
  DataSetLoadInfo_t info;
  // Without a ConverterFunction there are no headers to scan: the file names serve directly as the
  // instructions. The include flags, the zone and variable lists and the skips in Args are not
  // passed on in this case.
  if (!DataSetReaders[reader].ConverterFunction) {
    // A loader reader loads the data itself from its instructions.
    info.ReaderNum = int16_t(reader);
    info.Instructions = StringListCopy(Args.FileNames);
    if (!info.Instructions)
      return false;
    return Action_ReadDataSet(&info, nullptr, nullptr, Args.ReadDataOption, Args.ResetStyle,
                              Args.InitialFrameMode);
  }
  ZoneSpec_t *zones = nullptr;
  int16_t total = 0;
  if (!ReadDataFileHeaders(reader, Args.FileNames, &info, &zones, &total))
    return false;
  info.IncludeText = Args.IncludeText;
  info.IncludeGeom = Args.IncludeGeom;
  info.IncludeCustomLabels = Args.IncludeCustomLabels;
  info.IncludeData = Args.IncludeData;
  info.CollapseZonesAndVars = Args.CollapseZonesAndVars;
  info.VarLoadMode = Args.VarLoadMode;
  // When the caller allows it, a single file with one variable is enough to switch the whole load
  // to positions: with files of 3 and 1 variables, a request by name becomes one by position.
  // Appends are left out, because their mode has to stay that of the current data set.
  if (Args.ReadDataOption != ReadDataOption_AppendData &&
      (Args.ReadDataOption == ReadDataOption_ReplaceData || Args.ResetStyle) &&
      Args.SingleVarFileByPosition && SomeFileHasOneVar(info))
    info.VarLoadMode = VarLoadMode_ByPosition;
  // From here on a failure is carried in ok instead of returned, so that FreeZoneSpecArray runs on
  // every path once the headers have been read.
  Boolean_t ok = true;
  if (Args.VarList) {
    info.VarsToRead = AllocSet(true);
    ok = info.VarsToRead && CopySet(info.VarsToRead, Args.VarList, true);
  }
  if (ok && Args.ZoneList) {
    info.ZonesToRead = AllocSet(true);
    ok = info.ZonesToRead && CopySet(info.ZonesToRead, Args.ZoneList, true);
  }
  if (ok)
    ok = Action_ReadDataSet(&info, zones, Args.VarNameList, Args.ReadDataOption, Args.ResetStyle,
                            Args.InitialFrameMode, Args.IJKSkip);
  FreeZoneSpecArray(&zones, total, true);
  return ok;
}

namespace {

// I, J and K inside the IJKSKIP group, each through the style layer's
// integer assignment with its limits; the group ends at a closing brace or
// the end of the command.
Boolean_t ScanIJKSkipGroup(const char **Cursor, int32_t Line, const char *CommandText,
                           int32_t Skip[3]) {
  while (SkipBlanks(Cursor) != '\0') {
    if (**Cursor == '}') {
      ++*Cursor;
      return true;
    }
    int32_t option = -1;
    MacroKeywordKind_e kind = InvalidCommandToken;
    if (!ScanCompressedForMacroCommand(Cursor, Line, CommandText, &option, &kind, false, true))
      return false;
    // Checked by hand because the scan accepts other keywords too; inside the braces only I, J and
    // K have a meaning.
    if (kind != SetValueCommandToken ||
        (option != MacroOption_I && option != MacroOption_J && option != MacroOption_K)) {
      ReportInvalidOption(MacroAction_READDATASET, ActionCommandToken, option, kind, Line,
                          CommandText);
      return false;
    }
    double d = 0.0;
    ArbParam_t value = 0;
    AssignOp_e op = AssignOp_Equals;
    if (!ScanOptionValue(option, Cursor, Line, CommandText, &d, &value, &op, false))
      return false;
    // The operator goes along with the value and with Skip as it stands, so settings made earlier
    // in the same command carry over to later ones. A value that is refused ends the command with
    // the style layer's own message.
    if (!SetValueSucceeded(AssignIJKSkip(0, value, op, Skip, option))) {
      ReportMacroError(GetSetValueErrorMessage(), Line, CommandText, true);
      return false;
    }
  }
  return true;
}

// The variable-name list of VARNAMELIST: each item one variable, its
// line-feed separated alternatives trimmed and cut to 64 characters. NULL
// when the text is not a list (reported).
OwnedStringList MakeVarNameList(const std::string &Text) {
  OwnedStringList items(ParseStringList(Text.c_str()));
  OwnedStringList names(items ? StringListAlloc() : nullptr);
  if (!names)
    return nullptr;
  // Index i serves both lists: the first alternative of item i is appended as name i, and the
  // others become aliases of name i. Items "X, Xpos" and "P" give name 0 X with alias Xpos, and
  // name 1 P. This holds as long as each item yields at least one alternative.
  for (int32_t i = 0; i < StringListCount(items.get()); i++) {
    char *item = StringListGetString(items.get(), i);
    OwnedStringList alternatives(StringListFromNLString(item ? item : ""));
    std::free(item);
    if (!alternatives)
      return nullptr;
    for (int32_t a = 0; a < StringListCount(alternatives.get()); a++) {
      char *name = StringListGetString(alternatives.get(), a);
      std::string trimmed = name ? name : "";
      std::free(name);
      // TrimWhiteSpace works in place on a char array, so the name is copied into a writable,
      // terminated buffer.
      std::vector<char> buffer(trimmed.begin(), trimmed.end());
      buffer.push_back('\0');
      TrimWhiteSpace(buffer.data());
      trimmed = buffer.data();
      // Cut after trimming, so blanks around the name do not use up the limit: 70 characters
      // without blanks keep their first 64.
      if (trimmed.size() > 64)
        trimmed.resize(64);
      const Boolean_t ok = a == 0 ? StringListAppendString(names.get(), trimmed.c_str())
                                  : AddNameAlias(names.get(), i, trimmed.c_str());
      if (!ok)
        return nullptr;
    }
  }
  return names;
}

} // namespace

// The file list must come first; the options follow in any order until the end of the command.
// They are only collected in the loop, and nothing is loaded until the whole command has been
// accepted.
Boolean_t ParseReadDataSetCommand(const char **Cursor, int32_t Line, const char *CommandText) {
  char *list = nullptr;
  SkipBlanks(Cursor);
  if (ScanMacroString(Cursor, MacroOption_NAME, Line, CommandText, false, &list, true) && list)
    TrimWhiteSpace(list);
  // A failed scan, an empty string and an unreadable list all end in the same message below.
  OwnedStringList files(list && *list ? ParseStringList(list) : nullptr);
  std::free(list);
  if (!files || StringListCount(files.get()) == 0) {
    ReportMacroError("Invalid List Of Filenames", Line, CommandText, true);
    return false;
  }
  ReadDataSetArgs_s args;
  args.FileNames = files.get();
  std::string reader = "ZYNARIS";
  OwnedSet zones, vars;
  OwnedStringList varNames;
  // 1 in each direction means no points are skipped; with these values the record gets no IJKSKIP
  // group.
  int32_t skip[3] = {1, 1, 1};
  while (SkipBlanks(Cursor) != '\0') {
    // IJKSKIP takes a group in braces rather than a single value, so it is looked for first. If
    // the keyword is another one or the scan fails, the cursor goes back to start and
    // ScanActionOption reads the same option from its beginning.
    const char *start = *Cursor;
    int32_t option = -1;
    MacroKeywordKind_e kind = InvalidCommandToken;
    if (ScanCompressedForMacroCommand(Cursor, Line, CommandText, &option, &kind, false, false) &&
        kind == SetValueCommandToken && option == MacroOption_IJKSKIP) {
      if (SkipBlanks(Cursor) != '{') {
        ReportMacroError("Expecting {", Line, CommandText, true);
        return false;
      }
      ++*Cursor;
      if (!ScanIJKSkipGroup(Cursor, Line, CommandText, skip))
        return false;
      continue;
    }
    *Cursor = start;
    double d = 0.0;
    ArbParam_t i = 0;
    if (!ScanActionOption(Cursor, Line, CommandText, ActionCommandToken, MacroAction_READDATASET,
                          &option, &d, &i))
      return false;
    switch (option) {
    case MacroOption_INCLUDETEXT:
      args.IncludeText = i != 0;
      break;
    case MacroOption_INCLUDEGEOM:
      args.IncludeGeom = i != 0;
      break;
    case MacroOption_INCLUDEDATA:
      args.IncludeData = i != 0;
      break;
    case MacroOption_INCLUDECUSTOMLABELS:
      args.IncludeCustomLabels = i != 0;
      break;
    case MacroOption_RESETSTYLE:
      args.ResetStyle = i != 0;
      break;
    case MacroOption_COLLAPSEZONESANDVARS:
      args.CollapseZonesAndVars = i != 0;
      break;
    case MacroOption_READDATAOPTION:
      args.ReadDataOption = ReadDataOption_e(i);
      break;
    case MacroOption_INITIALFRAMEMODE:
      args.InitialFrameMode = int32_t(i);
      break;
    case MacroOption_VARLOADMODE:
      args.VarLoadMode = int32_t(i);
      break;
    case MacroOption_DATASETREADER:
      // The text is copied into the string before the scanned buffer is freed.
      reader = reinterpret_cast<const char *>(i);
      std::free(reinterpret_cast<void *>(i));
      break;
    case MacroOption_VARNAMELIST: {
      const std::string text = reinterpret_cast<const char *>(i);
      std::free(reinterpret_cast<void *>(i));
      varNames = MakeVarNameList(text);
      if (!varNames)
        return false;
      // Giving names implies loading by name. If the command also has VARLOADMODE, whichever of
      // the two stands later decides.
      args.VarLoadMode = VarLoadMode_ByName;
      break;
    }
    default:
      if (!TakeListOrRefuse(MacroAction_READDATASET, option, i, zones, vars, Line, CommandText))
        return false;
    }
  }
  // Checked after the loop because the load mode and the read option can come in either order, and
  // before any file is opened.
  if (args.ReadDataOption == ReadDataOption_AppendData) {
    const DataSet_s *current = CurFrame ? CurFrame->DataSet : nullptr;
    if (!current) {
      ReportMacroError("No data set exists to which the specified data set can be appended.", Line,
                       CommandText, true);
      return false;
    }
    if (current->LoadInfo.VarLoadMode != args.VarLoadMode) {
      ReportMacroError("Variable load mode of the specified data set must be the same as that of "
                       "the data set to which it is being appended.",
                       Line, CommandText, true);
      return false;
    }
  }
  // args borrows these pointers, so they are filled in once the loop can no longer replace the
  // string or the sets. The locals behind them live until the read has returned.
  args.ReaderName = reader.c_str();
  args.ZoneList = zones.Set;
  args.VarList = vars.Set;
  args.VarNameList = varNames.get();
  args.IJKSkip = skip;
  return ReadDataSetUsingReader(args);
}

namespace {

// TRUE when Set names other members than Enabled (a NULL or empty set
// names them all).
Boolean_t SetDiffers(const Set_s *Set, const Set_s *Enabled) {
  // Starting from -1 finds the first member, so a negative result means an empty set. With zones
  // {0, 1, 2} enabled, {0, 2} differs, while {0, 1, 2}, an empty set and NULL do not.
  return Set && GetNextMember(Set, -1) >= 0 && !EqualSets(Set, Enabled);
}

// Builds the WRITEDATASET command and flushes it to the record file. The caller passes NULL for a
// list that does not differ from the enabled zones or variables.
Boolean_t RecordWriteDataSet(const char *FileName, const Boolean_t Includes[4], const Set_s *Zones,
                             const Set_s *Vars, Boolean_t WriteBinary, Boolean_t UsePointFormat,
                             int16_t AsciiPrecision) {
  char *cmd = nullptr;
  std::string head = "$" + std::to_string(MacroAction_WRITEDATASET);
  const std::string name = RecordedDataFileName(FileName);
  std::string quoted = " ";
  if (AppendMacroQuoted(quoted, name.c_str(), '"', MacroLineFeeds::Refuse))
    head += quoted;
  AppendString(&cmd, head.c_str(), false, false);
  // The order must match the Includes array that Action_WriteDataSet fills: text, geometries,
  // custom labels, data.
  const int32_t includeOptions[4] = {MacroOption_INCLUDETEXT, MacroOption_INCLUDEGEOM,
                                     MacroOption_INCLUDECUSTOMLABELS, MacroOption_INCLUDEDATA};
  for (int32_t i = 0; i < 4; i++)
    if (!Includes[i])
      TackOnIntOption(&cmd, 0, includeOptions[i]);
  TackOnStyleSet(&cmd, Zones, MacroOption_ZONELIST);
  TackOnStyleSet(&cmd, Vars, MacroOption_VARPOSITIONLIST);
  // Format and precision are written even when they equal the parser's defaults, so a replay does
  // not depend on those.
  TackOnIntOption(&cmd, WriteBinary ? 1 : 0, MacroOption_BINARY);
  TackOnIntOption(&cmd, UsePointFormat ? 1 : 0, MacroOption_USEPOINTFORMAT);
  TackOnIntOption(&cmd, AsciiPrecision, MacroOption_PRECISION);
  return FlushMacroCommand(&cmd, false, MacroRecordFile);
}

} // namespace

// Writes the file, then updates the remembered instructions and records the command; a failed
// write changes neither.
Boolean_t Action_WriteDataSet(const char *WriteFileName, Boolean_t NoOverwriteQuery,
                              Boolean_t IncludeText, Boolean_t IncludeGeom,
                              Boolean_t IncludeCustomLabels, Boolean_t IncludeData,
                              const Set_s *ZonesToWrite, const Set_s *VarsToWrite,
                              Boolean_t WriteBinary, Boolean_t UsePointFormat,
                              int16_t AsciiPrecision) {
  LogActionWithArg("WriteDataSet", WriteFileName);
  const DataSet_s *current = CurFrame ? CurFrame->DataSet : nullptr;
  const Boolean_t zonesDiffer = current && SetDiffers(ZonesToWrite, current->EnabledZones);
  const Boolean_t varsDiffer = current && SetDiffers(VarsToWrite, current->EnabledVars);
  // Tells the writer that no subset was asked for. It is also TRUE when the frame has no data set,
  // since there is then nothing to compare the lists with.
  const Boolean_t whole = !zonesDiffer && !varsDiffer;
  if (!WriteDataSetFile(WriteFileName, NoOverwriteQuery, IncludeText, IncludeGeom,
                        IncludeCustomLabels, IncludeData, ZonesToWrite, VarsToWrite, WriteBinary,
                        UsePointFormat, AsciiPrecision, whole))
    return false;
  if (CurDataSetLoadInstr) {
    StringListClear(CurDataSetLoadInstr);
    StringListAppendString(CurDataSetLoadInstr, WriteFileName);
  }
  if (!MacroRecordingActive || !MacroRecordFile)
    return true;
  const Boolean_t includes[4] = {IncludeText, IncludeGeom, IncludeCustomLabels, IncludeData};
  // A list that names everything enabled is passed as NULL, so the recorded command is not tied to
  // the zone and variable numbers of this data set.
  return RecordWriteDataSet(WriteFileName, includes, zonesDiffer ? ZonesToWrite : nullptr,
                            varsDiffer ? VarsToWrite : nullptr, WriteBinary, UsePointFormat,
                            AsciiPrecision);
}

// The file name is required and comes first; the options may follow in any order. A later repeat
// of an option overrides the earlier one.
Boolean_t ParseWriteDataSetCommand(const char **Cursor, int32_t Line, const char *CommandText) {
  char *name = nullptr;
  SkipBlanks(Cursor);
  if (!ScanMacroString(Cursor, MacroOption_NAME, Line, CommandText, false, &name, true) || !name ||
      !*name) {
    // The scan may have handed over an empty string, which still has to be freed; free accepts
    // NULL for the other cases.
    std::free(name);
    ReportMacroError("Invalid Filename", Line, CommandText, true);
    return false;
  }
  // Kept in a std::string so that the returns inside the option loop have no buffer to free.
  const std::string fileName = name;
  std::free(name);
  // Defaults for options that are not given: everything is included, and the file is binary and
  // not in point format. The precision starts at 12.
  Boolean_t text = true, geom = true, labels = true, data = true, binary = true, point = false;
  int16_t precision = 12;
  OwnedSet zones, vars;
  while (SkipBlanks(Cursor) != '\0') {
    int32_t option = -1;
    double d = 0.0;
    ArbParam_t i = 0;
    if (!ScanActionOption(Cursor, Line, CommandText, ActionCommandToken, MacroAction_WRITEDATASET,
                          &option, &d, &i))
      return false;
    switch (option) {
    case MacroOption_INCLUDETEXT:
      text = i != 0;
      break;
    case MacroOption_INCLUDEGEOM:
      geom = i != 0;
      break;
    case MacroOption_INCLUDECUSTOMLABELS:
      labels = i != 0;
      break;
    case MacroOption_INCLUDEDATA:
      data = i != 0;
      break;
    case MacroOption_BINARY:
      binary = i != 0;
      break;
    case MacroOption_USEPOINTFORMAT:
      point = i != 0;
      break;
    case MacroOption_PRECISION:
      precision = int16_t(i);
      break;
    default:
      if (!TakeListOrRefuse(MacroAction_WRITEDATASET, option, i, zones, vars, Line, CommandText))
        return false;
    }
  }
  // The first TRUE is NoOverwriteQuery: a macro command writes without asking about an existing
  // file. The sets remain owned by zones and vars and are freed after the action returns.
  return Action_WriteDataSet(fileName.c_str(), true, text, geom, labels, data, zones.Set, vars.Set,
                             binary, point, precision);
}
