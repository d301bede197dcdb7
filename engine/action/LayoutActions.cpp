#include "engine/action/LayoutActions.h"

#include "engine/action/ActionParsing.h"
#include "engine/action/Actions.h"
#include "engine/action/ContourActions.h"
#include "engine/action/DataSetActions.h"
#include "engine/action/LayoutFiles.h"
#include "engine/action/MacroRecord.h"
#include "engine/action/Stylesheets.h"
#include "engine/action/WorkAreaActions.h"
#include "engine/base/ErrorReport.h"
#include "engine/base/HeapString.h"
#include "engine/base/Paths.h"
#include "engine/base/Set.h"
#include "engine/base/StringList.h"
#include "engine/base/TextScan.h"
#include "engine/data/DataSet.h"
#include "engine/frame/DataSetAttach.h"
#include "engine/frame/FrameStack.h"
#include "engine/frame/Redraw.h"
#include "engine/macro/CommandExecution.h"
#include "engine/macro/MacroError.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/macro/ValueScan.h"
#include "engine/templates/FrameTemplates.h"
#include "engine/startup/Startup.h"
#include "engine/style/StyleCommandHooks.h"
#include "engine/settings/StyleCore.h"
#include "engine/settings/StyleServices.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

void Report(const char *Message, int32_t Line, const char *CommandText) {
  ReportMacroError(Message, Line, CommandText, true);
}

// Reads the options of Action up to the end of the command; Handle gets
// each (a string or set value is freed after it returns).
Boolean_t ScanOptions(const char **Cursor, int32_t Line, const char *CommandText, int32_t Action,
                      const std::function<Boolean_t(int32_t, double, ArbParam_t)> &Handle) {
  while (SkipBlanks(Cursor) != '\0') {
    int32_t option = -1;
    double d = 0.0;
    ArbParam_t i = 0;
    if (!ScanActionOption(Cursor, Line, CommandText, ActionCommandToken, Action, &option, &d, &i))
      return false;
    const Boolean_t ok = Handle(option, d, i);
    const int32_t type = MacroOptionTable[option].ValueType;
    if (IsStringValueType(type)) {
      std::free(reinterpret_cast<void *>(i));
    } else if (type == MacroValueType_Set) {
      Set_pa set = reinterpret_cast<Set_pa>(i);
      DeallocSet(&set);
    }
    if (!ok) {
      ReportInvalidOption(Action, ActionCommandToken, option, SetValueCommandToken, Line,
                          CommandText);
      return false;
    }
  }
  return true;
}

// The file name that follows the command word.
Boolean_t ScanFileName(const char **Cursor, int32_t Line, const char *CommandText,
                       std::string *Name) {
  char *name = nullptr;
  SkipBlanks(Cursor);
  if (!ScanMacroString(Cursor, MacroOption_NAME, Line, CommandText, false, &name, true) || !name ||
      !*name) {
    std::free(name);
    Report("Invalid Filename", Line, CommandText);
    return false;
  }
  *Name = name;
  std::free(name);
  return true;
}

// ---- Layouts -------------------------------------------------------------------

// The alternate list replaces the data files the layout names; it comes as
// one text, under either of its two keywords, at most once.
Boolean_t ParseOpenLayout(const char **Cursor, int32_t Line, const char *CommandText) {
  std::string name, listText;
  Boolean_t append = false, haveList = false, listTwice = false;
  if (!ScanFileName(Cursor, Line, CommandText, &name) ||
      !ScanOptions(Cursor, Line, CommandText, MacroAction_OPENLAYOUT,
                   [&](int32_t Option, double, ArbParam_t I) {
                     if (Option == MacroOption_APPEND) {
                       append = I != 0;
                       return Boolean_t(true);
                     }
                     if (Option == MacroOption_ALTDATALOADINSTRUCTIONS ||
                         Option == MacroOption_ALTPLOTFNAMES) {
                       listTwice = listTwice || haveList;
                       const char *text = reinterpret_cast<const char *>(I);
                       listText = text ? text : "";
                       haveList = true;
                       return Boolean_t(true);
                     }
                     return Boolean_t(false);
                   }))
    return false;
  if (listTwice) {
    Report("Alternate list of data load instructions already specified", Line, CommandText);
    return false;
  }
  StringList_pa list = nullptr;
  if (haveList) {
    std::vector<char> trimmed(listText.begin(), listText.end());
    trimmed.push_back('\0');
    TrimWhiteSpace(trimmed.data());
    if (!trimmed[0]) {
      Report("Invalid syntax for alternate list of plot filenames.", Line, CommandText);
      return false;
    }
    list = ParseStringList(trimmed.data());
    if (!list) {
      Report("Invalid syntax for alternate list of plot filenames", Line, CommandText);
      return false;
    }
  }
  const Boolean_t ok = Action_OpenLayout(name.c_str(), list, append);
  StringListDealloc(&list);
  return ok;
}

Boolean_t ParseSaveLayout(const char **Cursor, int32_t Line, const char *CommandText) {
  std::string name;
  Boolean_t relative = GlobalStyle.FileConfig.UseRelativePathsInLayouts;
  Boolean_t compress = false;
  if (!ScanFileName(Cursor, Line, CommandText, &name) ||
      !ScanOptions(Cursor, Line, CommandText, MacroAction_SAVELAYOUT,
                   [&](int32_t Option, double, ArbParam_t I) {
                     if (Option == MacroOption_USERELATIVEPATHSINLAYOUTS) {
                       relative = I != 0;
                       return Boolean_t(true);
                     }
                     if (Option == MacroOption_COMPRESS) {
                       compress = I != 0;
                       return Boolean_t(true);
                     }
                     return Boolean_t(false);
                   }))
    return false;
  // Saving the layout would ask for a file name for each changed data set,
  // which a macro cannot answer.
  if (AnyDataSetRequiresSaving()) {
    ReportError("One or more datasets have been modified.\nAll datasets must be saved before the\n"
                "$!SAVELAYOUT macro command is allowed.\n\nWhen this macro was recorded or "
                "written\nthe user did not choose to save modified\ndata.");
    return false;
  }
  return Action_SaveLayout(name.c_str(), relative, compress);
}

// ---- Stylesheets -------------------------------------------------------------------

constexpr struct {
  int32_t Option;
  StyleIncludeFlag_e Flag;
} StyleOptionFlags[] = {
    {MacroOption_INCLUDEPLOTSTYLE, StyleInclude_PlotStyle},
    {MacroOption_INCLUDETEXT, StyleInclude_Text},
    {MacroOption_INCLUDEGEOM, StyleInclude_Geom},
    {MacroOption_INCLUDESTREAMPOSITIONS, StyleInclude_StreamPositions},
    {MacroOption_INCLUDECONTOURLEVELS, StyleInclude_ContourLevels},
    {MacroOption_INCLUDEFACTORYDEFAULTS, StyleInclude_FactoryDefaults},
    {MacroOption_COMPRESS, StyleInclude_Compress},
    {MacroOption_MERGE, StyleInclude_Merge},
    {MacroOption_INCLUDEFRAMESIZEANDPOSITION, StyleInclude_FrameSizeAndPosition}};

Boolean_t ParseStylesheetCommand(const char **Cursor, int32_t Line, const char *CommandText,
                                 int32_t Action) {
  std::string name;
  StyleIncludeFlags flags;
  if (!ScanFileName(Cursor, Line, CommandText, &name) ||
      !ScanOptions(Cursor, Line, CommandText, Action, [&](int32_t Option, double, ArbParam_t I) {
        for (const auto &entry : StyleOptionFlags) {
          if (entry.Option == Option) {
            flags.Flags[entry.Flag] = I != 0;
            return Boolean_t(true);
          }
        }
        return Boolean_t(false);
      }))
    return false;
  if (Action == MacroAction_WRITESTYLESHEET)
    return Action_WriteStylesheet(name.c_str(), flags);
  return Action_ReadStylesheet(name.c_str(), flags);
}

// ---- Frames, data sets and styles -----------------------------------------------------

Boolean_t ParseSetStyleBase(const char **Cursor, int32_t Line, const char *CommandText) {
  int32_t base = 0;
  if (!ScanMandatoryOperation(Cursor, Line, CommandText, MacroOption_STYLEBASE, &base))
    return false;
  StyleBase = base == StyleBase_Factory ? StyleBase_Factory : StyleBase_Config;
  return true;
}

// Gives the current frame the data set of Source with styles for its zones;
// the frame keeps its mode.
Boolean_t ShareDataSet(const Frame_s *Source) {
  if (!Source || !Source->DataSet || !CurFrame || Source == CurFrame)
    return false;
  ReleaseFrameDataSet(CurFrame);
  for (int32_t position = 0; position <= FrameStackTop; position++)
    if (FrameStack[position] == Source)
      return GetStyleCommandHooks().AttachDataSetToFrame(position);
  return false;
}

// The view a layout wrote for the frame it is reading stands: the fit its
// data set asked for when it was read is used up, so that no drawing while
// the rest of the page is read fits the view again (a data set read for a
// later frame redraws the frames marked with it, the new frame still
// lying over them at its first place).
void KeepLayoutFrameView() {
  if (OpeningLayout && CurFrame)
    ClearViewFitMark(CurFrame);
}

// Inside a layout a new frame starts without data, as it was saved: a frame
// that shares the data set of the frame before it takes it with its frame
// mode (a frame without data leaving sketch mode attaches the data set of
// the nearest frame below), and a sketch frame holding data through its
// ATTACHDATASET command.
Boolean_t ParseCreateNewFrame(const char **Cursor, int32_t Line, const char *CommandText) {
  KeepLayoutFrameView();
  return ParseCreateNewFrameCommand(Cursor, Line, CommandText);
}

// FRAME counts the frames of the layout being read (from its first frame,
// above those of a page it is appended to); without FRAME the frame below
// the top.
Boolean_t ParseAttachDataSet(const char **Cursor, int32_t Line, const char *CommandText) {
  int64_t index = FrameStackTop - 1;
  if (!ScanOptions(Cursor, Line, CommandText, MacroAction_ATTACHDATASET,
                   [&](int32_t Option, double, ArbParam_t I) {
                     if (Option != MacroOption_FRAME)
                       return Boolean_t(false);
                     index = int64_t(I) - 1 + (OpeningLayout ? LayoutFirstFrameIndex : 0);
                     return Boolean_t(true);
                   }))
    return false;
  const int64_t first = OpeningLayout ? LayoutFirstFrameIndex : 0;
  if (index < first || index > FrameStackTop || !FrameStack[index]->DataSet ||
      FrameStack[index] == CurFrame) {
    Report("Invalid frame number for $!ATTACHDATASET", Line, CommandText);
    return false;
  }
  return ShareDataSet(FrameStack[index]);
}

// The data files a layout names relative to its folder are read while that
// folder is the current one; the data set keeps them as absolute names.
void MakeLoadedNamesAbsolute() {
  if (!CurFrame || !CurFrame->DataSet)
    return;
  UniqueHeapString folder(GetCurrentDirectoryCopy());
  if (!folder)
    return;
  for (LoadedFile_t *file = CurFrame->DataSet->LoadInfo.FileList.get(); file;
       file = file->Next.get()) {
    if (!file->FileName || file->FileName[0] == '/')
      continue;
    if (char *absolute = MakeAbsolutePath(file->FileName, folder.get())) {
      std::free(file->FileName);
      file->FileName = absolute;
    }
  }
}

// Removes the quoted value of Option ("@<Option>'...'") from the compressed
// options in Text.
void StripStringOption(std::string *Text, int32_t Option) {
  const std::string head = "@" + std::to_string(Option);
  for (size_t at = Text->find(head); at != std::string::npos; at = Text->find(head, at + 1)) {
    size_t p = at + head.size();
    if (p >= Text->size() || (Text->at(p) != '\'' && Text->at(p) != '"'))
      continue;
    const char quote = Text->at(p++);
    while (p < Text->size() && Text->at(p) != quote)
      p += (Text->at(p) == '\\' && p + 1 < Text->size() && Text->at(p + 1) == quote) ? 2 : 1;
    Text->erase(at, std::min(p + 1, Text->size()) - at);
    return;
  }
}

// The data-set reader takes the variables of a by-name load from the files
// themselves: the layout's name list (every variable of the data set) is
// left to it.
Boolean_t ParseLayoutReadDataSet(const char **Cursor, int32_t Line, const char *CommandText) {
  std::string options = *Cursor;
  StripStringOption(&options, MacroOption_VARNAMELIST);
  const char *cursor = options.c_str();
  const Boolean_t ok = ParseReadDataSetCommand(&cursor, Line, CommandText);
  *Cursor += std::strlen(*Cursor);
  if (ok)
    MakeLoadedNamesAbsolute();
  return ok;
}

// Layouts and stylesheets put $!VIEW FIT between the axis variables and the
// axis ranges. Every value the fit would derive (the ranges, the 3D scale,
// origin and window) follows it in the file, so inside such a file the fit
// is taken as done; other view operations go to the view command.
Boolean_t ParseRestrictedView(const char **Cursor, int32_t Line, const char *CommandText,
                              Boolean_t *Handled) {
  const char *cursor = *Cursor;
  int32_t op = -1;
  SkipBlanks(&cursor);
  if (!ScanEnumValue(&cursor, MacroOption_ViewOperation, Line, CommandText, false, &op) ||
      op != ViewOp_Fit || SkipBlanks(&cursor) != '\0') {
    *Handled = false;
    return true;
  }
  *Handled = true;
  *Cursor = cursor;
  KeepLayoutFrameView();
  return true;
}

// ---- Recording ---------------------------------------------------------------------

Boolean_t Recording() {
  return MacroRecordingActive && MacroRecordFile && !OpeningLayout && !ProcessingRestrictedFile;
}

// "$!" Action and the file name, as a recorded data-file name is written.
Boolean_t StartFileCommand(char **Cmd, int32_t Action, const char *FileName) {
  return RecordFileCommand(Cmd, Action, RecordedDataFileName(FileName).c_str(), false);
}

Boolean_t FlushRecorded(char **Cmd) {
  return FlushMacroCommand(Cmd, false, MacroRecordFile);
}

// The stylesheet options that differ from the command's defaults.
void TackOnStyleFlags(char **Cmd, const StyleIncludeFlags &Flags) {
  const StyleIncludeFlags defaults;
  for (const auto &entry : StyleOptionFlags)
    if (Flags.Flags[entry.Flag] != defaults.Flags[entry.Flag])
      TackOnIntOption(Cmd, Flags.Flags[entry.Flag] ? 1 : 0, entry.Option);
}

Boolean_t RecordStylesheetCommand(int32_t Action, const char *FileName,
                                  const StyleIncludeFlags &Flags) {
  if (!Recording())
    return true;
  char *cmd = nullptr;
  if (!StartFileCommand(&cmd, Action, FileName))
    return false;
  TackOnStyleFlags(&cmd, Flags);
  return FlushRecorded(&cmd);
}

} // namespace

Boolean_t AnyDataSetRequiresSaving() {
  for (int32_t i = 0; i <= FrameStackTop; i++)
    if (FrameStack[i] && FrameStack[i]->DataSet && FrameStack[i]->DataSet->RequiresSaving)
      return true;
  return false;
}

Boolean_t Action_OpenLayout(const char *FileName, const StringList_s *Instructions,
                            Boolean_t Append) {
  LogActionWithArg("OpenLayout", FileName);
  if (!OpenLayoutFile(FileName, Instructions, Append))
    return false;
  if (!Recording())
    return true;
  char *cmd = nullptr;
  if (!StartFileCommand(&cmd, MacroAction_OPENLAYOUT, FileName))
    return false;
  if (StringListCount(Instructions) > 0) {
    UniqueHeapString text(StringListToQuotedString(Instructions, '+', nullptr));
    if (!text) {
      std::free(cmd);
      ReportError("Invalid data load instructions");
      return false;
    }
    TackOnStyleString(&cmd, text.get(), MacroOption_ALTDATALOADINSTRUCTIONS, true);
  }
  if (Append)
    TackOnIntOption(&cmd, 1, MacroOption_APPEND);
  return FlushRecorded(&cmd);
}

Boolean_t Action_SaveLayout(const char *FileName, Boolean_t UseRelativePaths, Boolean_t Compress,
                            Boolean_t ConfirmOverwrite) {
  LogActionWithArg("SaveLayout", FileName);
  if (!SaveLayoutFile(FileName, Compress, UseRelativePaths, ConfirmOverwrite))
    return false;
  if (!Recording())
    return true;
  char *cmd = nullptr;
  if (!StartFileCommand(&cmd, MacroAction_SAVELAYOUT, FileName))
    return false;
  if (UseRelativePaths != GlobalStyle.FileConfig.UseRelativePathsInLayouts)
    TackOnIntOption(&cmd, UseRelativePaths ? 1 : 0, MacroOption_USERELATIVEPATHSINLAYOUTS);
  if (Compress)
    TackOnIntOption(&cmd, 1, MacroOption_COMPRESS);
  return FlushRecorded(&cmd);
}

Boolean_t Action_NewLayout() {
  LogAction("NewLayout");
  if (!ClearToNewLayout())
    return false;
  return !Recording() || RecordActionCommand(MacroAction_NEWLAYOUT);
}

Boolean_t Action_WriteStylesheet(const char *FileName, const StyleIncludeFlags &Flags) {
  LogActionWithArg("WriteStylesheet", FileName);
  return WriteStylesheetFile(FileName, Flags) &&
         RecordStylesheetCommand(MacroAction_WRITESTYLESHEET, FileName, Flags);
}

Boolean_t Action_ReadStylesheet(const char *FileName, const StyleIncludeFlags &Flags) {
  LogActionWithArg("ReadStylesheet", FileName);
  return ReadStylesheetFile(FileName, Flags) &&
         RecordStylesheetCommand(MacroAction_READSTYLESHEET, FileName, Flags);
}

Boolean_t DispatchLayoutActionCommand(const char **Cursor, int32_t Line, const char *CommandText,
                                      int32_t Action, RawData_pa /*RawData*/, Boolean_t *Result) {
  switch (Action) {
  case MacroAction_VIEW: {
    if (!ProcessingRestrictedFile)
      return false;
    Boolean_t handled = false;
    *Result = ParseRestrictedView(Cursor, Line, CommandText, &handled);
    return handled;
  }
  case MacroAction_READDATASET:
    if (!OpeningLayout)
      return false;
    *Result = ParseLayoutReadDataSet(Cursor, Line, CommandText);
    return true;
  case MacroAction_OPENLAYOUT:
    *Result = ParseOpenLayout(Cursor, Line, CommandText);
    return true;
  case MacroAction_SAVELAYOUT:
    *Result = ParseSaveLayout(Cursor, Line, CommandText);
    return true;
  case MacroAction_NEWLAYOUT:
    // Clearing the page is no part of what a layout or stylesheet holds.
    if (ProcessingRestrictedFile) {
      Report("$!NEWLAYOUT is not allowed in this type of macro file", Line, CommandText);
      *Result = false;
      return true;
    }
    *Result = Action_NewLayout();
    return true;
  case MacroAction_READSTYLESHEET:
  case MacroAction_WRITESTYLESHEET:
    *Result = ParseStylesheetCommand(Cursor, Line, CommandText, Action);
    return true;
  // Inside layouts and stylesheets these commands rebuild the saved page;
  // elsewhere the general actions take them.
  case MacroAction_SETSTYLEBASE:
    if (!OpeningLayout && !ProcessingRestrictedFile)
      return false;
    *Result = ParseSetStyleBase(Cursor, Line, CommandText);
    return true;
  case MacroAction_CREATENEWFRAME:
    if (!OpeningLayout && !ProcessingRestrictedFile)
      return false;
    *Result = ParseCreateNewFrame(Cursor, Line, CommandText);
    return true;
  case MacroAction_ATTACHDATASET:
    if (!OpeningLayout && !ProcessingRestrictedFile)
      return false;
    *Result = ParseAttachDataSet(Cursor, Line, CommandText);
    return true;
  default:
    return false;
  }
}

void InstallLayoutStartupActions() {
  StartupActions_s actions = InstallStartupActions(StartupActions_s{});
  actions.OpenLayout = [](const char *Layout, const char *Instructions) {
    StringList_pa overrides =
        Instructions && *Instructions ? ParseStringList(Instructions) : nullptr;
    const Boolean_t ok = OpenLayoutFile(Layout, overrides, false);
    StringListDealloc(&overrides);
    return ok;
  };
  actions.ReadStylesheet = [](const char *File) {
    return ReadStylesheetFile(File, StyleIncludeFlags{});
  };
  // The data files of the command line: one data set through the named
  // reader, loaded with the configured variable load mode.
  actions.ReadDataSet = [](const char *ReaderName, const char *Instructions) {
    StringList_pa files = ParseStringList(Instructions);
    if (!files)
      return Boolean_t(false);
    ReadDataSetArgs_s args;
    args.FileNames = files;
    args.ReaderName = ReaderName;
    args.VarLoadMode = GlobalStyle.FileConfig.DataFileVarLoadMode;
    const Boolean_t ok = ReadDataSetUsingReader(args);
    StringListDealloc(&files);
    return ok;
  };
  actions.LoadColorMap = Action_LoadColorMap;
  InstallStartupActions(std::move(actions));
}
