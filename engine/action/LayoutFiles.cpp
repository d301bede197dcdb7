#include "engine/action/LayoutFiles.h"
#include "engine/base/ServiceCensus.h"

#include "engine/action/ActionCommandWriters.h"
#include "engine/action/Actions.h"
#include "engine/action/DataSetActions.h"
#include "engine/action/GlobalStyleWriters.h"
#include "engine/action/MacroRecord.h"
#include "engine/action/Stylesheets.h"
#include "engine/base/ErrorReport.h"
#include "engine/base/Files.h"
#include "engine/base/HeapString.h"
#include "engine/base/MacroHeader.h"
#include "engine/base/Paths.h"
#include "engine/base/TextScan.h"
#include "engine/data/DataLoad.h"
#include "engine/data/DataSet.h"
#include "engine/frame/FrameStack.h"
#include "engine/frame/Redraw.h"
#include "engine/frame/PaperView.h"
#include "engine/graphics/ColorTables.h"
#include "engine/macro/MacroVariables.h"
#include "engine/macro/RestrictedMacroFile.h"
#include "engine/templates/FrameTemplates.h"
#include "engine/startup/Startup.h"
#include "engine/settings/StyleCore.h"
#include "engine/settings/StyleServices.h"
#include "platform/os/ReplacementFile.h"

#include <cstring>
#include <unistd.h>
#include <utility>
#include <vector>

std::string CurrentLayoutFileName;
Boolean_t LayoutIsCurrent = false;
int32_t LayoutFirstFrameIndex = 0;

namespace {

// The stand-ins: no title, the redraw marked pending, no file name.
void FillStandIns(LayoutServices_s &Services) {
  if (!Services.SetMainWindowTitle)
    Services.SetMainWindowTitle = [](const char *) {};
  if (!Services.RedrawAllFrames)
    Services.RedrawAllFrames = [] { GetStyleServices().SetRedrawPending(true); };
  if (!Services.AskDataSetFileName)
    Services.AskDataSetFileName = [](const char *, std::string *) { return Boolean_t(false); };
}

LayoutServices_s &Services() {
  static LayoutServices_s services = [] {
    LayoutServices_s none;
    FillStandIns(none);
    return none;
  }();
  return services;
}

// ---- Quoting of the data-file variables ---------------------------------------
//
// A value of LFDSFN<n> (and LFDSRN<n>, LFDSVL<n>) is read twice: by
// $!VarSet from the layout line, and again when |LFDSFN<n>| is put between
// the quotes of READDATASET. An apostrophe in a name therefore carries a
// backslash for each later reading (\\' in the line). |LFBD| goes through
// one reading more, since it is expanded inside the LFDSFN<n> line
// (\\\' in its line). Other backslashes stay as they are.
std::string EscapeApostrophes(const std::string &Text, const char *Escape) {
  std::string out;
  for (char c : Text) {
    if (c == '\'')
      out += Escape;
    out += c;
  }
  return out;
}

std::string DataFileValue(const std::string &Text) {
  return EscapeApostrophes(Text, "\\\\");
}

std::string DirectoryValue(const std::string &Text) {
  return EscapeApostrophes(Text, "\\\\\\");
}

Boolean_t PutLine(FILE *File, const std::string &Line) {
  if (std::fputs(Line.c_str(), File) < 0) {
    ReportFileIOError();
    return false;
  }
  return true;
}

std::string VariableName(const char *Stem, int32_t Number) {
  return std::string("|") + Stem + std::to_string(Number) + "|";
}

// ---- Data sets of the page -------------------------------------------------------

// Every frame with a data set holds it, whatever its mode: a frame switched
// to sketch mode keeps its data set, and the layout must not lose it.
Boolean_t HoldsDataSet(const Frame_s *Frame) {
  return Frame->DataSet != nullptr;
}

const DataSetReader_t *ReaderOf(const DataSet_s *DataSet) {
  const int32_t number = DataSet->LoadInfo.ReaderNum;
  if (number < 0 || number >= NumDataSetReaders)
    return nullptr;
  return &DataSetReaders[number];
}

Boolean_t IsBuiltInReader(const DataSetReader_t *Reader) {
  return !Reader || !Reader->Name || ustrcmp(Reader->Name, "ZYNARIS") == 0;
}

Boolean_t IsLoader(const DataSetReader_t *Reader) {
  return Reader && Reader->LoaderFunction;
}

// TRUE when Set holds every member from 0 to Count - 1.
Boolean_t SetHoldsAll(const Set_s *Set, int32_t Count) {
  for (int32_t member = 0; member < Count; member++)
    if (!InSet(Set, member))
      return false;
  return true;
}

// The zones of the load's files together, and the fewest variables of one.
int32_t FileZoneCount(const DataSetLoadInfo_t &Info) {
  int32_t count = 0;
  for (const LoadedFile_t *file = Info.FileList.get(); file; file = file->Next.get())
    count += file->NumZones;
  return count;
}

int32_t FileVarCount(const DataSetLoadInfo_t &Info) {
  int32_t count = -1;
  for (const LoadedFile_t *file = Info.FileList.get(); file; file = file->Next.get())
    if (count < 0 || file->NumVars < count)
      count = file->NumVars;
  return count < 0 ? 0 : count;
}

// What the layout writes for each frame, decided on the stack as it is
// before the frames are rotated through the top.
struct FramePlan {
  int32_t DataSetNumber = 0; // from 1; 0 for none
  Boolean_t ReadsDataSet = false;
  int32_t AttachTo = 0; // frame number (from 1) to attach to, 0 for none
  Boolean_t WroteReader = false;
  Boolean_t WroteVarList = false;
};

struct LayoutWriter {
  FILE *File = nullptr;
  Boolean_t Compress = false;
  Boolean_t UseRelativePaths = false;
  std::string Path;
  std::string Directory;
  Boolean_t UseLFBD = false;
  std::vector<FramePlan> Plans;
  std::vector<Frame_s *> Order; // the frames as the layout numbers them
  int32_t NumDataSets = 0;

  Boolean_t Flush(char *Command) const { return FlushMacroCommand(&Command, Compress, File); }

  void PlanFrames() {
    Order.assign(FrameStack, FrameStack + FrameStackTop + 1);
    Plans.assign(FrameStackTop + 1, FramePlan{});
    for (int32_t i = 0; i <= FrameStackTop; i++) {
      const int32_t earlier = FindEarlierFrameWithSameDataSet(i);
      if (earlier == -1) {
        Plans[i].DataSetNumber = ++NumDataSets;
        Plans[i].ReadsDataSet = true;
      } else if (earlier >= 0) {
        // A frame sharing the data set of the frame just before takes it
        // when its mode leaves sketch; a sketch frame needs the command.
        Plans[i].DataSetNumber = Plans[earlier].DataSetNumber;
        if (earlier != i - 1 || FrameStack[i]->FrameMode == Frame_Sketch)
          Plans[i].AttachTo = earlier + 1;
      }
    }
  }

  static Boolean_t NeedsSaving(const DataSet_s *DataSet) {
    return !DataSet->LoadInfo.FileList || DataSet->RequiresSaving;
  }

  Boolean_t SomeDataSetNeedsSaving() const {
    for (int32_t i = 0; i <= FrameStackTop; i++)
      if (Plans[i].ReadsDataSet && NeedsSaving(FrameStack[i]->DataSet))
        return true;
    return false;
  }

  // Makes each frame current in turn, from the bottom of the stack: the
  // bottom frame is brought to the top before each, so the stack ends in
  // its former order, also when Visit (given the frame's index in the
  // stack as it was) fails. With RecordPops a macro being recorded gets
  // each pop, so that what the visits record happens to the same frames.
  template <typename Visitor>
  static Boolean_t EachFrameCurrent(Visitor Visit, Boolean_t RecordPops) {
    const int32_t count = FrameStackTop + 1;
    auto popBottom = [&] {
      if (count < 2)
        return;
      PopFrame(FrameStack[0], false, false);
      if (RecordPops && MacroRecordingActive && MacroRecordFile &&
          std::fputs("$!FRAMECONTROL POP\n", MacroRecordFile) < 0)
        ReportFileIOError();
    };
    for (int32_t k = 0; k < count; k++) {
      popBottom();
      if (!Visit(k)) {
        for (int32_t rest = k + 1; rest < count; rest++)
          popBottom();
        return false;
      }
    }
    return true;
  }

  // The frame (from 1) of another data set than DataSet that is read from
  // the file Name, or 0: writing over that file would give the other
  // frames the data set written.
  int32_t FrameReadingFrom(const DataSet_s *DataSet, const std::string &Name) const {
    for (size_t i = 0; i < Order.size(); i++) {
      const DataSet_s *other = Order[i]->DataSet;
      if (!other || other == DataSet)
        continue;
      for (const LoadedFile_t *file = other->LoadInfo.FileList.get(); file; file = file->Next.get())
        if (NameTheSameFile(file->FileName, Name.c_str()))
          return int32_t(i + 1);
    }
    return 0;
  }

  // The data set of the current frame needs a file of its own before the
  // layout can name it. The write action writes the current frame's data
  // set and hands it the new file.
  Boolean_t SaveUnsavedDataSet(int32_t FrameNumber) {
    DataSet_s *dataSet = CurFrame->DataSet;
    if (!NeedsSaving(dataSet))
      return true;
    const Boolean_t hasFiles = dataSet->LoadInfo.FileList != nullptr;
    std::string message = "The Dataset attached to Frame " + std::to_string(FrameNumber) + " ";
    message += hasFiles ? "has changed." : "was created internally and has not yet been saved.";
    message += "  Please enter a file name for the Dataset.";
    std::string offered = Directory + "/newdat.plt";
    if (hasFiles && !dataSet->LoadInfo.FileList->Next && dataSet->LoadInfo.FileList->FileName)
      offered = dataSet->LoadInfo.FileList->FileName;
    std::string name;
    for (;;) {
      // Each question offers the data set's own file, also after a name
      // was refused.
      name = offered;
      if (!Services().AskDataSetFileName(message.c_str(), &name))
        return false;
      // The layout's own file is written after the data sets: a data set
      // written there would be lost under it.
      if (NameTheSameWriteTarget(Path.c_str(), name.c_str())) {
        ReportError(("The layout is being saved as " + name +
                     ".  Please enter another file name for the Dataset.")
                        .c_str());
        continue;
      }
      if (const int32_t other = FrameReadingFrom(dataSet, name)) {
        ReportError(("The Dataset attached to Frame " + std::to_string(other) + " is read from " +
                     name + ".  Please enter another file name for the Dataset.")
                        .c_str());
        continue;
      }
      // An existing file, the data set's own source among them, is replaced
      // only when the user says so.
      if (Action_WriteDataSet(name.c_str(), false, true, true, true, true, nullptr, nullptr, true,
                              false, 0))
        break;
    }
    // The whole data set was written: the write made it the file's.
    if (NeedsSaving(dataSet)) {
      ResetLoadInfoToFile(dataSet, name.c_str());
      dataSet->RequiresSaving = false;
    }
    return true;
  }

  // Every data set that must be saved is saved while its frame is current.
  Boolean_t SaveUnsavedDataSets() {
    if (!SomeDataSetNeedsSaving())
      return true;
    return EachFrameCurrent(
        [this](int32_t k) { return !Plans[k].ReadsDataSet || SaveUnsavedDataSet(k + 1); }, true);
  }

  Boolean_t FileListValue(const DataSet_s *DataSet, std::string *Value) const {
    const DataSetReader_t *reader = ReaderOf(DataSet);
    if (IsLoader(reader)) {
      const StringList_s *instructions = DataSet->LoadInfo.Instructions;
      const int32_t count = instructions ? StringListCount(instructions) : 0;
      for (int32_t i = 0; i < count; i++) {
        UniqueHeapString item(StringListGetString(instructions, i));
        *Value += (i ? "+\"" : "\"") + DataFileValue(item.get() ? item.get() : "") + "\"";
      }
      return true;
    }
    const std::string prefix = UseLFBD ? "|LFBD|/" : "";
    int32_t index = 0;
    for (const LoadedFile_t *file = DataSet->LoadInfo.FileList.get(); file;
         file = file->Next.get(), index++) {
      char *name = nullptr;
      if (!MakeRelativePath(file->FileName, Directory.c_str(), prefix.c_str(), UseRelativePaths,
                            &name, Path.c_str()))
        return false;
      UniqueHeapString owned(name);
      *Value += (index ? " \"" : "\"") + DataFileValue(name) + "\"";
    }
    return true;
  }

  Boolean_t WriteVarNames(const DataSet_s *DataSet, int32_t Number) const {
    std::string list;
    const int32_t count = DataSet->VarNames ? StringListCount(DataSet->VarNames) : 0;
    for (int32_t i = 0; i < count; i++) {
      UniqueHeapString item(StringListGetString(DataSet->VarNames, i));
      list += (i ? ";\"" : "\"") + DataFileValue(item.get() ? item.get() : "") + "\"";
    }
    return PutLine(File, "$!VarSet " + VariableName("LFDSVL", Number) + " = '" + list + "'\n");
  }

  // WriteLayoutDataSetVariables: |LFBD| and, per data set, its variables.
  Boolean_t DataSetVariables() {
    if (UseLFBD &&
        !PutLine(File, "$!VarSet |LFBD| = '" + DirectoryValue(Directory) +
                           (!Directory.empty() && Directory.back() == '\\' ? "\\" : "") + "'\n"))
      return false;
    if (!SaveUnsavedDataSets())
      return false;
    for (int32_t i = 0; i <= FrameStackTop; i++) {
      if (!Plans[i].ReadsDataSet)
        continue;
      const DataSet_s *dataSet = FrameStack[i]->DataSet;
      const int32_t n = Plans[i].DataSetNumber;
      const DataSetReader_t *reader = ReaderOf(dataSet);
      if (!IsBuiltInReader(reader)) {
        Plans[i].WroteReader = true;
        if (!PutLine(File, "$!VarSet " + VariableName("LFDSRN", n) + " = '" +
                               DataFileValue(reader->Name) + "'\n"))
          return false;
      }
      std::string list;
      if (!FileListValue(dataSet, &list) ||
          !PutLine(File, "$!VarSet " + VariableName("LFDSFN", n) + " = '" + list + "'\n"))
        return false;
      if (!IsLoader(reader) && dataSet->LoadInfo.VarLoadMode == VarLoadMode_ByName) {
        Plans[i].WroteVarList = true;
        if (!WriteVarNames(dataSet, n))
          return false;
      }
    }
    return true;
  }

  Boolean_t ReadDataSetCommand(const Frame_s *Frame, const FramePlan &Plan) const {
    const DataSet_s *dataSet = Frame->DataSet;
    const DataSetLoadInfo_t &info = dataSet->LoadInfo;
    const DataSetReader_t *reader = ReaderOf(dataSet);
    const int32_t n = Plan.DataSetNumber;
    char *cmd = nullptr;
    TackOnCommand(&cmd, MacroAction_READDATASET, 1, false);
    AppendString(&cmd, (" '" + VariableName("LFDSFN", n) + "'").c_str(), false, false);
    if (Plan.WroteReader)
      TackOnStyleString(&cmd, VariableName("LFDSRN", n).c_str(), MacroOption_DATASETREADER, true);
    if (!IsLoader(reader)) {
      TackOnIntOption(&cmd, 0, MacroOption_INCLUDETEXT);
      TackOnIntOption(&cmd, 0, MacroOption_INCLUDEGEOM);
    }
    const Boolean_t collapse = info.CollapseZonesAndVars && !dataSet->RequiresSaving;
    if (collapse)
      TackOnIntOption(&cmd, 1, MacroOption_COLLAPSEZONESANDVARS);
    if (info.ZonesToRead && (collapse || !SetHoldsAll(info.ZonesToRead, FileZoneCount(info))))
      TackOnStyleSet(&cmd, info.ZonesToRead, MacroOption_ZONELIST);
    if (Plan.WroteVarList) {
      TackOnIntOption(&cmd, VarLoadMode_ByName, MacroOption_VARLOADMODE);
      TackOnStyleString(&cmd, VariableName("LFDSVL", n).c_str(), MacroOption_VARNAMELIST, true);
    } else if (info.VarsToRead && (collapse || !SetHoldsAll(info.VarsToRead, FileVarCount(info)))) {
      TackOnStyleSet(&cmd, info.VarsToRead, MacroOption_VARPOSITIONLIST);
    }
    const int32_t *skip = dataSet->IJKSkip;
    if (!dataSet->RequiresSaving && (skip[0] != 1 || skip[1] != 1 || skip[2] != 1)) {
      StyleCommandBuilder group(MacroOption_IJKSKIP, true);
      group.IntAlways(MacroOption_I, skip[0]);
      group.IntAlways(MacroOption_J, skip[1]);
      group.IntAlways(MacroOption_K, skip[2]);
      AppendString(&cmd, group.Finish(), true, false);
    }
    if (!Flush(cmd))
      return false;
    return (!Plan.WroteReader ||
            WriteRemoveVarCommand(("LFDSRN" + std::to_string(n)).c_str(), File, Compress)) &&
           (!Plan.WroteVarList ||
            WriteRemoveVarCommand(("LFDSVL" + std::to_string(n)).c_str(), File, Compress));
  }

  Boolean_t FrameCommands(int32_t Number, const FramePlan &Plan) const {
    if (!PutLine(File, "### Frame Number " + std::to_string(Number) + " ###\n"))
      return false;
    if (Number > 1) {
      char *cmd = nullptr;
      TackOnCommand(&cmd, MacroAction_CREATENEWFRAME, 1, false);
      if (!Flush(cmd))
        return false;
    }
    if (Plan.ReadsDataSet && !ReadDataSetCommand(CurFrame, Plan))
      return false;
    if (Plan.AttachTo > 0) {
      char *cmd = nullptr;
      TackOnCommand(&cmd, MacroAction_ATTACHDATASET, 1, false);
      TackOnIntOption(&cmd, Plan.AttachTo, MacroOption_FRAME);
      if (!Flush(cmd))
        return false;
    }
    StyleIncludeFlags flags;
    flags.Flags[StyleInclude_FactoryDefaults] = false;
    flags.Flags[StyleInclude_Compress] = Compress;
    return WriteFrameStyleAndObjects(File, CurFrame, flags, true);
  }

  // Each frame is written while it is current.
  Boolean_t Frames() const {
    return EachFrameCurrent([this](int32_t k) { return FrameCommands(k + 1, Plans[k]); }, false);
  }

  Boolean_t Run() {
    UniqueHeapString directory(GetDirectoryOfFile(Path.c_str()));
    Directory = directory ? directory.get() : "";
    UseLFBD = !UseRelativePaths && std::strchr(Path.c_str(), '/') != nullptr;
    PlanFrames();
    if (!WriteMacroFileHeader(File) || !DataSetVariables() ||
        !WriteStyleBaseCommand(File, StyleBase_Factory, Compress) ||
        !WritePaperAndColorGroups(File, Compress, false, true) || !Frames())
      return false;
    if (UseLFBD && !WriteRemoveVarCommand("LFBD", File, Compress))
      return false;
    for (int32_t n = NumDataSets; n >= 1; n--)
      if (!WriteRemoveVarCommand(("LFDSFN" + std::to_string(n)).c_str(), File, Compress))
        return false;
    return WriteStyleBaseCommand(File, StyleBase_Config, Compress);
  }
};

// Runs the layout's commands with relative data-file names taken from the
// layout's folder.
struct WorkingDirectoryScope {
  std::string Saved;
  explicit WorkingDirectoryScope(const std::string &Directory) {
    UniqueHeapString current(GetCurrentDirectoryCopy());
    if (current && !Directory.empty() && chdir(Directory.c_str()) == 0)
      Saved = current.get();
  }
  ~WorkingDirectoryScope() {
    if (!Saved.empty() && chdir(Saved.c_str()) != 0)
      ReportError("Cannot return to the start directory.");
  }
};

struct StyleBaseScope {
  StyleBaseScope() { StyleBase = StyleBase_Factory; }
  ~StyleBaseScope() { StyleBase = StyleBase_Config; }
};

std::string BaseName(const std::string &Path) {
  const size_t slash = Path.find_last_of("/\\");
  return slash == std::string::npos ? Path : Path.substr(slash + 1);
}

} // namespace

LayoutServices_s InstallLayoutServices(LayoutServices_s Services) {
  FillStandIns(Services);
  return std::exchange(::Services(), std::move(Services));
}

Boolean_t LayoutHasContent() {
  if (FrameStackTop > 0)
    return true;
  return CurFrame && CurFrame->DataSet;
}

int32_t FindEarlierFrameWithSameDataSet(int32_t StackIndex) {
  const Frame_s *frame = FrameStack[StackIndex];
  if (!HoldsDataSet(frame))
    return -2;
  for (int32_t i = StackIndex - 1; i >= 0; i--)
    if (HoldsDataSet(FrameStack[i]) && FrameStack[i]->DataSet == frame->DataSet)
      return i;
  return -1;
}

Boolean_t WriteLayoutFile(FILE *File, Boolean_t Compress, Boolean_t UseRelativePaths,
                          const char *Path) {
  if (FrameStackTop < 0)
    return false;
  LayoutWriter writer;
  writer.File = File;
  writer.Compress = Compress;
  writer.UseRelativePaths = UseRelativePaths;
  writer.Path = Path;
  return writer.Run();
}

Boolean_t SaveLayoutFile(const char *Path, Boolean_t Compress, Boolean_t UseRelativePaths,
                         Boolean_t ConfirmOverwrite) {
  if (!Path || !*Path)
    return false;
  if (WriteTargetIsDirectory(Path)) {
    ReportError("Invalid filename - Attempt to open a directory");
    return false;
  }
  if (ConfirmOverwrite && WriteTargetExists(Path) && !::ConfirmOverwrite())
    return false;
  os::ReplacementFile target;
  if (!target.Open(Path, os::ReplacementFile::Naming::AsGiven)) {
    ReportFileIOError();
    return false;
  }
  if (!WriteLayoutFile(target.Stream(), Compress, UseRelativePaths, Path)) {
    target.Abandon();
    return false;
  }
  if (!target.Commit()) {
    ReportError("File I/O Error.  Check disk space or file permissions.");
    return false;
  }
  CurrentLayoutFileName = Path;
  LayoutIsCurrent = true;
  SetWindowTitle();
  return true;
}

void ResetPrintMapsToFactory() {
  PrintSetupStyle_s &live = GlobalStyle.PrintSetup;
  const PrintSetupStyle_s &factory = FactoryGlobalStyle.PrintSetup;
  std::memcpy(live.MonoFloodMap, factory.MonoFloodMap, sizeof live.MonoFloodMap);
  std::memcpy(live.MonoLineAndTextMap, factory.MonoLineAndTextMap, sizeof live.MonoLineAndTextMap);
  std::memcpy(live.PlotterPenMap, factory.PlotterPenMap, sizeof live.PlotterPenMap);
}

Boolean_t OpenLayoutFile(const char *Path, const StringList_s *ReplacementInstructions,
                         Boolean_t Append) {
  StyleBaseScope styleBase;
  const std::string savedName = CurrentLayoutFileName;
  CurrentLayoutFileName = Path ? Path : "";
  FILE *file = Path && *Path ? OpenFileForReading(Path, true, true) : nullptr;
  if (!file) {
    CurrentLayoutFileName = savedName;
    return false;
  }
  if (!Append) {
    DeleteAllFrames();
    CreateNewFrame(nullptr, false);
  }
  const Boolean_t appending = LayoutHasContent();
  if (appending) {
    CreateNewFrame(nullptr, false);
  } else {
    DeleteTopFrame(false);
  }
  const int32_t firstLayoutFrame = appending ? FrameStackTop : 0;
  ResetPrintMapsToFactory();
  Boolean_t ok;
  {
    UniqueHeapString directory(GetDirectoryOfFile(Path));
    WorkingDirectoryScope workingDirectory(directory ? directory.get() : "");
    const Boolean_t savedOpening = std::exchange(OpeningLayout, true);
    const int32_t savedFirstFrame = std::exchange(LayoutFirstFrameIndex, firstLayoutFrame);
    StyleReadOptions_s options;
    ok = ProcessRestrictedMacroFile(file, options, MacroFileKind_Layout, ReplacementInstructions);
    OpeningLayout = savedOpening;
    LayoutFirstFrameIndex = savedFirstFrame;
  }
  std::fclose(file);
  // Each frame's data set asked for a view fit when it was read; the axes
  // and view the layout wrote after it are the frame's view, so that fit is
  // used up here rather than by the next redraw, which would undo them.
  for (int32_t f = firstLayoutFrame; f <= FrameStackTop; ++f)
    if (FrameStack[f])
      ClearViewFitMark(FrameStack[f]);
  RemoveLayoutMacroVariables();
  if (!ok)
    ReportError("Errors detected while reading layout file.  Portions of the layout may be "
                "missing.");
  // The colour commands of a layout leave the colour table alone while it
  // is read: the raw map comes before the choice of RAWUSERDEF.
  SetStandardColors();
  Services().RedrawAllFrames();
  GetStyleServices().BroadcastStateChange(StateChange_TopFrameChanged, 0);
  if (!ok) {
    CurrentLayoutFileName = savedName;
    return false;
  }
  LayoutIsCurrent = !appending;
  SetWindowTitle();
  return true;
}

Boolean_t GetLayoutDataFileLists(const char *Path, StringList_pa *FileLists,
                                 StringList_pa *ReaderNames) {
  RemoveLayoutMacroVariables();
  FILE *file = Path && *Path ? OpenFileForReading(Path, true, true) : nullptr;
  if (!file) {
    return false;
  }
  StyleReadOptions_s options;
  Boolean_t ok = ProcessRestrictedMacroFile(file, options, MacroFileKind_LayoutPreScan, nullptr);
  std::fclose(file);
  if (ok && FindMacroVariable("LFDSFN1") < 0) {
    ReportError("Layout contains no reference to field data");
    ok = false;
  }
  if (ok) {
    if (!*FileLists)
      *FileLists = StringListAlloc();
    if (!*ReaderNames)
      *ReaderNames = StringListAlloc();
    ok = *FileLists && *ReaderNames;
  }
  for (int32_t n = 1; ok; n++) {
    char *files = nullptr;
    if (!GetMacroVariableValue(("LFDSFN" + std::to_string(n)).c_str(), &files))
      break;
    UniqueHeapString ownedFiles(files);
    // The value keeps the backslash that protected each apostrophe for the
    // data-set reader; the list is handed on as the user would type it.
    std::string plain;
    for (const char *p = files; *p; ++p)
      if (!(p[0] == '\\' && p[1] == '\''))
        plain += *p;
    char *reader = nullptr;
    GetMacroVariableValue(("LFDSRN" + std::to_string(n)).c_str(), &reader);
    UniqueHeapString ownedReader(reader);
    ok = StringListAppendString(*FileLists, plain.c_str()) &&
         StringListAppendString(*ReaderNames, reader ? reader : "");
  }
  RemoveLayoutMacroVariables();
  return ok;
}

Boolean_t ClearToNewLayout() {
  DeleteAllFrames();
  CreateNewFrame(nullptr, false);
  RestoreStartupPaper();
  PushWorkView(GlobalStyle.Paper.RegionInWorkArea, false);
  Services().RedrawAllFrames();
  GetStyleServices().BroadcastStateChange(StateChange_LayoutCleared, 0);
  LayoutIsCurrent = false;
  Services().SetMainWindowTitle("Zynaris");
  return true;
}

void SetWindowTitle() {
  std::string title = "Zynaris: " + BaseName(CurrentLayoutFileName).substr(0, 69);
  Services().SetMainWindowTitle(title.c_str());
}

void ResetLayoutFiles() {
  CurrentLayoutFileName.clear();
  LayoutIsCurrent = false;
  InstallLayoutServices({});
}

// Every member of LayoutServices_s, for the census of the start.
ZYN_SERVICE_TABLE(
    LayoutServices_s, Services(),
    [] {
      LayoutServices_s s;
      FillStandIns(s);
      return s;
    }(),
    SetMainWindowTitle, RedrawAllFrames, AskDataSetFileName)
