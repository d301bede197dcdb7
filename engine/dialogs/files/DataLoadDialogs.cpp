// Interactive data loading (see DataLoadDialogs.h). The load runs as a
// loop: the file dialog, the header read and the checks of the chosen
// files' variables, then the load or the options sheet; a failure brings
// the file dialog back with the chosen names.
#include "engine/dialogs/files/DataLoadDialogs.h"

#include "engine/action/DataSetActions.h"
#include "engine/base/ErrorReport.h"
#include "engine/base/HeapString.h"
#include "engine/base/Paths.h"
#include "engine/data/BinaryDataFile.h"
#include "engine/data/DataLoadPass.h"
#include "engine/data/DataSet.h"
#include "engine/data/VarNameAlt.h"
#include "engine/dialogs/files/OutputDialogTemplates.h"
#include "engine/dialogs/pattern/DialogPattern.h"
#include "engine/framecore/FrameCore.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/gui/FileDialogs.h"
#include "engine/gui/MainMenu.h"
#include "engine/gui/MainMenuResource.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/settings/StyleCore.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

// Takes a load from the menu command to the data set. LoadDataFileWithReader picks the reader and,
// when the frame already has data, opens a warning whose choice lands in ReadDataOption and
// ResetStyle; otherwise it goes straight to ChooseAndLoadDataFiles. There LoadChosenFiles fills
// the global PendingDataLoad, checks it, and either loads at once or opens the options sheet. The
// pending load is freed on every path except an opened sheet, which goes on using it. The choices
// are globals, so they carry over from one load to the next until changed or reset.
PendingDataLoad_s PendingDataLoad;
ReadDataOption_e ReadDataOption = ReadDataOption_NewData;
Boolean_t ResetStyle = true;
// Set by GetCommonVarNames and read by CheckByNameLoad. PrepareLoad presets it to true because a
// by-name load that keeps the style never calls GetCommonVarNames.
Boolean_t AllVarNamesShared = true;
// The state of the file dialog's extra toggle. When true the sheet opens in any case, and the
// optional warnings are left out.
Boolean_t SpecifyOptions = false;
int32_t ShowVarsFrom = -1;
// Written only when a check forces the sheet open; a sheet the user asked for leaves it as it was.
int32_t ReadDataOptsStartPage = -1;
// An index into DataSetReaders. 0 is handled apart: it takes its file pattern and remembered names
// from other places than the rest.
int32_t CurReaderNum = 0;

namespace {
namespace dataload {

constexpr int32_t ImportNumber = 96, SimpleWarnNumber = 98, WarningNumber = 99, SheetNumber = 91;
constexpr int ReaderList = 2964;
constexpr int SimpleReplaceReset = 2989, SimpleReplaceKeep = 2990, SimpleAppend = 2991;
constexpr int NewReset = 2997, NewKeep = 2998, Append = 2999, ReplaceAll = 3000;
constexpr int32_t ReaderSelectEvent = 22230, ReaderDoubleClickEvent = 22232;
constexpr int32_t OptionEventBase = 22200; // 22200 to 22203 of 99, 22205 to 22207 of 98
constexpr int32_t MainWindowNumber = 1;

constexpr const char *LoadMemoryMessage = "Error allocating memory for new data load";

// Control 0 addresses the dialog itself.
ControlId_t C(int32_t Number, int Control = 0) {
  return MakeControlId(static_cast<uint32_t>(Number), 0, static_cast<uint32_t>(Control));
}

DataSet_s *CurData() {
  return CurFrame ? CurFrame->DataSet : nullptr;
}

// ---- Replace or append ------------------------------------------------------------

// The radio codes of both warnings, offset from OptionEventBase: 0 and 5 a
// new data set with reset style, 1 and 6 without, 2 and 7 append, 3 replace.
void SetReadOption(int32_t Offset) {
  // The remainder folds the second dialog's codes onto the first's: 5, 6 and 7 act as 0, 1 and 2.
  // Code 4 passes the range test in ReadOptionEvent, but no radio button sends it.
  switch (Offset % 5) {
  case 0:
    ReadDataOption = ReadDataOption_NewData;
    ResetStyle = true;
    break;
  case 1:
    ReadDataOption = ReadDataOption_NewData;
    ResetStyle = false;
    break;
  case 2:
    ReadDataOption = ReadDataOption_AppendData;
    ResetStyle = false;
    break;
  default:
    ReadDataOption = ReadDataOption_ReplaceData;
    ResetStyle = false;
  }
}

// The radio button that shows the current choice; Simple the three of 98.
int CheckedOption(Boolean_t Simple) {
  // Relies on consecutive control numbers in the order reset, keep, append, replace. For example,
  // append gives 2989 + 2 = 2991 in the simple dialog and 2997 + 2 = 2999 in the other.
  const int base = Simple ? SimpleReplaceReset : NewReset;
  if (ReadDataOption == ReadDataOption_AppendData)
    return base + 2;
  if (ReadDataOption == ReadDataOption_ReplaceData)
    return base + 3;
  return ResetStyle ? base : base + 1;
}

// Sets each button of the group, off as well as on, so a mark from an earlier choice cannot
// remain.
void ShowReadOption(int32_t Number, Boolean_t Simple) {
  const int first = Simple ? SimpleReplaceReset : NewReset;
  const int last = Simple ? SimpleAppend : ReplaceAll;
  const int checked = CheckedOption(Simple);
  for (int id = first; id <= last; id++)
    DlgToggleSet(C(Number, id), id == checked);
}

void ReadOptionEvent(int32_t Number, int32_t Event) {
  if (Event == DialogEvent_OK) {
    // The warning is closed before the load starts, because the call below runs the file dialog
    // and does not return until that loop ends.
    DlgDrop(C(Number));
    ChooseAndLoadDataFiles();
  } else if (Event == DialogEvent_Cancel) {
    // Cancel keeps the radio choice already made, since each click wrote it to the globals at
    // once.
    DlgDrop(C(Number));
  } else if (Event >= OptionEventBase && Event <= OptionEventBase + 7) {
    SetReadOption(Event - OptionEventBase);
  }
}

// ---- The pending load -----------------------------------------------------------

// Step 4: a fresh pending load of CurReaderNum.
void ResetPendingLoad() {
  // Releases what an earlier attempt left, since a failed pass or an opened sheet may come before
  // this one.
  FreePendingLoad();
  DataSetLoadInfo_t &info = PendingDataLoad.LoadInfo;
  info.ReaderNum = static_cast<int16_t>(CurReaderNum);
  info.CollapseZonesAndVars = false;
  for (int32_t &skip : PendingDataLoad.Skip)
    skip = 1;
  PendingDataLoad.InitialFrameMode = 0;
}

// Step 7: the load mode of the chosen files.
int32_t ChooseVarLoadMode() {
  // An append, or a new data set that keeps the style, must go on in the mode of the current data
  // set, because variables are matched against it. A replacement does not count as keeping it,
  // even though data is present.
  const DataSet_s *current = CurData();
  const Boolean_t keepsDataSet = ReadDataOption == ReadDataOption_AppendData ||
                                 (ReadDataOption == ReadDataOption_NewData && !ResetStyle);
  if (keepsDataSet && current)
    return current->LoadInfo.VarLoadMode;
  // One file with a single variable is enough to force loading by position: files with 5 and 1
  // variables are read that way whatever the configuration says. Only after this does the
  // configured mode apply.
  for (const LoadedFile_t *f = PendingDataLoad.LoadInfo.FileList.get(); f; f = f->Next.get())
    if (f->NumVars == 1)
      return VarLoadMode_ByPosition;
  return GlobalStyle.FileConfig.DataFileVarLoadMode;
}

// Step 9: the variable list of the load's mode.
bool BuildVarList() {
  PendingDataLoad_s &p = PendingDataLoad;
  const bool byName = p.LoadInfo.VarLoadMode == VarLoadMode_ByName;
  // CurVarList only points at one of the two lists and owns nothing, so it must be cleared
  // whenever they are freed.
  p.CurVarList = byName ? &p.ByNameList : &p.ByPositionList;
  const DataSet_s *current = CurData();
  if (byName && !ResetStyle && current) {
    // With the style kept, the current data set's names are the list, not those the files share.
    // An empty list stands in for missing names, so a null result can only mean that memory ran
    // out.
    p.ByNameList = current->VarNames ? StringListCopy(current->VarNames) : StringListAlloc();
    if (p.ByNameList)
      return true;
    ReportError(LoadMemoryMessage);
    return false;
  }
  // Also reports through AllVarNamesShared whether the names agree, which CheckByNameLoad needs
  // later.
  if (GetCommonVarNames(&p.LoadInfo, p.CurVarList, &AllVarNamesShared))
    return true;
  ReportError(LoadMemoryMessage);
  return false;
}

// Steps 3 to 9: the headers of Names read into a fresh pending load.
bool PrepareLoad(const StringList_s *Names) {
  // Without data there is nothing to append to, replace or keep the style of, so an earlier choice
  // is overridden before the steps below read it.
  if (!CurData()) {
    ReadDataOption = ReadDataOption_NewData;
    ResetStyle = true;
  }
  ResetPendingLoad();
  PendingDataLoad_s &p = PendingDataLoad;
  // On failure the pending load may be partly filled; the caller frees it.
  if (!ReadDataFileHeaders(CurReaderNum, Names, &p.LoadInfo, &p.ZoneSpecs, &p.ZoneCount))
    return false;
  // Notes what the files offer before the checks or the sheet switch parts of it off in LoadInfo.
  p.TextAvailable = p.LoadInfo.IncludeText;
  p.GeomAvailable = p.LoadInfo.IncludeGeom;
  p.CustomLabelsAvailable = p.LoadInfo.IncludeCustomLabels;
  p.DataAvailable = p.LoadInfo.IncludeData;
  AllVarNamesShared = true;
  // Must follow the header read, which supplies the variable counts it looks at, and come before
  // BuildVarList, which picks its list by this mode.
  p.LoadInfo.VarLoadMode = ChooseVarLoadMode();
  if (!ResetStyle && CurData())
    p.LoadInfo.CollapseZonesAndVars = CurData()->LoadInfo.CollapseZonesAndVars;
  return BuildVarList();
}

// Step 12, NEW keeping the style: the new data set reads the variables
// the current one shows.
bool KeepCurrentVarSelection() {
  const DataSet_s *current = CurData();
  if (ReadDataOption != ReadDataOption_NewData || ResetStyle || !current)
    return true;
  // A data set that needs saving is judged by its enabled variables, another by the selection it
  // was loaded with. No selection means no restriction, so the pending load is left alone.
  const Set_s *selection =
      current->RequiresSaving ? current->EnabledVars : current->LoadInfo.VarsToRead;
  if (!selection)
    return true;
  // A reference, so a set allocated here belongs to the pending load and is freed with it.
  Set_pa &vars = PendingDataLoad.LoadInfo.VarsToRead;
  if (!vars && !(vars = AllocSet(true)))
    return false;
  return CopySet(vars, selection, true);
}

bool LoadPendingNow() {
  PendingDataLoad_s &p = PendingDataLoad;
  if (!KeepCurrentVarSelection()) {
    ReportError(LoadMemoryMessage);
    return false;
  }
  // By position no names are passed; variables are then matched by their place alone.
  const StringList_s *names =
      p.LoadInfo.VarLoadMode == VarLoadMode_ByName ? *p.CurVarList : nullptr;
  return Action_ReadDataSet(&p.LoadInfo, p.ZoneSpecs, names, ReadDataOption, ResetStyle, 0, p.Skip);
}

void LaunchOptionsSheet() {
  DialogLauncher_pf launcher = FindDialogLauncher(SheetNumber);
  // The launcher comes from a registry and may be absent. The pending load is then freed here,
  // because LoadChosenFiles reports SheetOpened either way and leaves it alone.
  if (!launcher) {
    ReportDialogNotAvailable("Load DataFile Options");
    FreePendingLoad();
    return;
  }
  DlgLaunch(C(MainWindowNumber), C(SheetNumber), launcher, DialogMode_ModelessLocked);
}

// Failed brings the file dialog back; the other two end the loop in ChooseAndLoadDataFiles.
enum class PassResult { Loaded, SheetOpened, Failed };

// Steps 3 to 13 for the chosen names.
PassResult LoadChosenFiles(const StringList_s *Names) {
  if (!PrepareLoad(Names)) {
    FreePendingLoad();
    return PassResult::Failed;
  }
  Boolean_t openSheet = false, dropped = false;
  // Files with only text, geometries or labels have no variables to compare, so they skip the
  // checks.
  if (PendingDataLoad.LoadInfo.IncludeData) {
    const bool ok = PendingDataLoad.LoadInfo.VarLoadMode == VarLoadMode_ByName
                        ? CheckByNameLoad(&openSheet)
                        : CheckByPositionLoad(&openSheet, &dropped);
    // A check has already told the user why it refused; only the clean-up is left.
    if (!ok) {
      FreePendingLoad();
      return PassResult::Failed;
    }
  }
  if (SpecifyOptions || openSheet) {
    // Page 0 is chosen when the field data was dropped and page 2 when the variables need
    // attention.
    if (openSheet)
      ReadDataOptsStartPage = dropped ? 0 : 2;
    // From here the pending load is left for the sheet, so it must not be freed on this path.
    LaunchOptionsSheet();
    return PassResult::SheetOpened;
  }
  const bool loaded = LoadPendingNow();
  // Freed whether or not the load succeeded; a retry reads the headers again.
  FreePendingLoad();
  return loaded ? PassResult::Loaded : PassResult::Failed;
}

std::string FilePattern() {
  // Reader 0 takes a whole pattern from the configuration, while other readers name only an
  // extension. An extension of plt gives *.plt, and none gives *.* for all files.
  if (CurReaderNum == 0) {
    const char *input = GlobalStyle.FileConfig.FNameExtension[Filter_InputDataFile];
    return input ? input : "*.dat";
  }
  const char *extension = DataSetReaders[CurReaderNum].FNameExtension;
  return std::string("*.") + (extension ? extension : "*");
}

// ---- The checks -----------------------------------------------------------------

const LoadedFile_t *PendingFiles() {
  // Borrowed from the pending load; the pointer is dead after FreePendingLoad.
  return PendingDataLoad.LoadInfo.FileList.get();
}

// Shown only when the user did not ask for the options anyway.
void OptionalWarning(const char *Text) {
  if (!SpecifyOptions)
    ReportWarning(Text);
}

// Every name of the current data set has an alternative in every chosen
// file that has variables.
bool CurrentNamesInEveryFile() {
  const StringList_s *current = CurData() ? CurData()->VarNames : nullptr;
  // Looks only from the current names to the files, so order and extra names do not matter. With X
  // and Y loaded, a file with Y, X and P passes, while one with X and P fails for want of Y.
  for (int32_t v = 0; v < StringListCount(current); v++)
    for (const LoadedFile_t *f = PendingFiles(); f; f = f->Next.get()) {
      // A file without variables, such as one with text alone, cannot contradict the names.
      if (f->NumVars == 0)
        continue;
      bool found = false;
      for (int32_t n = 0; n < StringListCount(f->VarNames) && !found; n++)
        found = NameMatchesAlias(f->VarNames->Items[n], current->Items[v]);
      if (!found)
        return false;
    }
  return true;
}

bool SomeFileHasMoreVars(int32_t Count) {
  for (const LoadedFile_t *f = PendingFiles(); f; f = f->Next.get())
    if (f->NumVars > Count)
      return true;
  return false;
}

// The highest variable selected in the current data set; -1 without one.
int32_t LastSelectedVar() {
  // Starting from BAD_SET_VALUE makes the backward step begin at the end of the set, so one call
  // finds the highest member.
  const DataSet_s *current = CurData();
  return current && current->EnabledVars ? GetPrevMember(current->EnabledVars, BAD_SET_VALUE) : -1;
}

} // namespace dataload
} // namespace

// Compares each file with the first that has variables, passing over files with none: counts of 0,
// 4 and 4 agree, while 4, 0 and 5 differ. With no file to compare the answer is false.
Boolean_t FilesDifferInVarCount(int32_t *Smallest) {
  int32_t reference = 0;
  *Smallest = 0;
  for (const LoadedFile_t *f = dataload::PendingFiles(); f; f = f->Next.get()) {
    if (f->NumVars == 0)
      continue;
    if (*Smallest == 0 || f->NumVars < *Smallest)
      *Smallest = f->NumVars;
    if (reference == 0)
      reference = f->NumVars;
    else if (f->NumVars != reference)
      return true;
  }
  return false;
}

// Never refuses a load; names that do not fit open the sheet instead. With the style reset, the
// files need only agree with each other. With the style kept, they must supply the names of the
// current data set.
Boolean_t CheckByNameLoad(Boolean_t *OpenSheet) {
  *OpenSheet = false;
  int32_t smallest = 0;
  // When names and counts both fail, only the warning about names is shown.
  if (ResetStyle) {
    if (!AllVarNamesShared) {
      dataload::OptionalWarning(
          "The files that are being loaded \"By Name\" have variable names which do not match.  "
          "The Load DataFile Options dialog will allow you to specify which variables to load.");
      *OpenSheet = true;
    } else if (FilesDifferInVarCount(&smallest)) {
      dataload::OptionalWarning(
          "The files that are being loaded \"By Name\" have different numbers of variables.  The "
          "Load DataFile Options dialog will allow you to specify which variables to load.");
      *OpenSheet = true;
    }
    return true;
  }
  if (!dataload::CurrentNamesInEveryFile()) {
    dataload::OptionalWarning(
        "A file that is being appended or replaced \"By Name\" does not have variable names which "
        "match those currently in Zynaris.  The Load DataFile Options dialog will allow you to "
        "specify which variables to load.");
    *OpenSheet = true;
  } else if (dataload::CurData() && dataload::SomeFileHasMoreVars(dataload::CurData()->NumVars)) {
    // Extra variables are no reason to open the sheet: the load goes on and leaves them out.
    dataload::OptionalWarning(
        "A file that is being loaded \"By Name\" has more variables than "
        "currently exist in Zynaris.  The extra variables are being skipped.");
  }
  return true;
}

// Returns false only when an append has nothing left to read. Otherwise it may open the sheet, and
// FieldDataDropped tells the caller that just text, geometries and labels remain.
Boolean_t CheckByPositionLoad(Boolean_t *OpenSheet, Boolean_t *FieldDataDropped) {
  *OpenSheet = false;
  *FieldDataDropped = false;
  int32_t smallest = 0;
  const DataSet_s *current = dataload::CurData();
  // Unless data is appended, the current data set sets no minimum, so the files are only compared
  // with each other.
  if (ReadDataOption != ReadDataOption_AppendData || !current) {
    if (FilesDifferInVarCount(&smallest)) {
      dataload::OptionalWarning(
          "The files that are being loaded \"By Position\" have different numbers of variables.");
      *OpenSheet = true;
    }
    return true;
  }
  const int32_t last = dataload::LastSelectedVar();
  bool shortFile = false, gap = false, more = false;
  // Stops at the first file that is short or has a gap, since one is enough to drop the field
  // data. Extra variables noted before that no longer matter.
  for (const LoadedFile_t *f = dataload::PendingFiles(); f && !shortFile && !gap;
       f = f->Next.get()) {
    if (f->NumVars == 0)
      continue;
    // The last selected variable counts from 0, so a file needs at least one variable more than
    // that number. With 3 variables and a last selection of 5, a file of 2 is short, one of 4
    // leaves a gap, and one of 6 passes and counts as having more.
    if (f->NumVars < current->NumVars)
      shortFile = true;
    else if (f->NumVars <= last)
      gap = true;
    else if (f->NumVars > current->NumVars)
      more = true;
  }
  DataSetLoadInfo_t &info = PendingDataLoad.LoadInfo;
  if (!shortFile && !gap) {
    // The extra variables do not open the sheet; the append continues without them.
    if (more)
      dataload::OptionalWarning(
          "One or more files that are being loaded \"By Position\" have more variables than "
          "currently exist in Zynaris.  The extra variables are being skipped.");
    return true;
  }
  // With the field data unusable and nothing else to read, the load is refused and the file dialog
  // returns. This warning and the next appear even when the user asked for the options, because
  // the outcome is no longer the user's choice.
  if (!info.IncludeText && !info.IncludeGeom && !info.IncludeCustomLabels) {
    ReportWarning(shortFile
                      ? "One or more files that are being appended \"By Position\" do not have as "
                        "many variables as the current DataSet.  Appending data requires that new "
                        "data have at least as many variables as the data currently in Zynaris."
                      : "You are appending new data to a DataSet that was partially read \"By "
                        "Position\".  One or more of the variables that were selected for the "
                        "DataSet currently in Zynaris are not available in the new data.");
    return false;
  }
  ReportWarning(shortFile
                    ? "One or more files that are being appended \"By Position\" do not have as "
                      "many variables as the data currently in Zynaris.  You can only read Text, "
                      "Geometries, or Custom Labels from these files."
                    : "You are appending new data to a DataSet that was partially read \"By "
                      "Position\".  Some of the variables that were selected for the current "
                      "DataSet are not available in the new data.  You can only read Text, "
                      "Geometries, and Custom labels from the new data.");
  // Switches the field data off for the load and also marks it as not on offer. The change lasts
  // only for this pending load, as the next pass reads the headers afresh.
  info.IncludeData = false;
  PendingDataLoad.DataAvailable = false;
  *FieldDataDropped = true;
  *OpenSheet = true;
  return true;
}

// Turns the selected lines into a set of zones or variables, where a missing set stands for all of
// them. For a load, a line number is the member itself; for the current data set, it is a position
// among the enabled members. A false result means the selection cannot be used.
Boolean_t SetFromListSelection(Boolean_t ForLoad, Boolean_t Zones, ControlId_t List, Set_pa *Set) {
  const DataSetLoadInfo_t &info = PendingDataLoad.LoadInfo;
  // These cases have no selection to take: the field data is off, or the variables are chosen by
  // name. The set stays as it was.
  if (ForLoad && (!info.IncludeData || (!Zones && info.VarLoadMode == VarLoadMode_ByName)))
    return true;
  int32_t *lines = nullptr;
  int32_t count = 0;
  DlgListGetSelectedItems(List, &lines, &count);
  // Frees the line array on each of the returns below.
  std::unique_ptr<int32_t, decltype(&std::free)> owned(lines, &std::free);
  if (count == 0) {
    ReportError(Zones ? "All zones have been disabled" : "All variables have been disabled");
    return false;
  }
  // Everything selected is stored as no set at all, the form KeepCurrentVarSelection reads as
  // unrestricted.
  if (count == DlgListGetItemCount(List)) {
    DeallocSet(Set);
    return true;
  }
  if (!*Set && !(*Set = AllocSet(true)))
    return false;
  // A set left from an earlier call is reused, so its old members have to go first.
  ClearSet(*Set);
  const DataSet_s *current = dataload::CurData();
  const Set_s *enabled = current ? (Zones ? current->EnabledZones : current->EnabledVars) : nullptr;
  for (int32_t i = 0; i < count; i++) {
    int32_t member = lines[i];
    if (!ForLoad) {
      // Line k stands for the k-th enabled member.
      member = GetNextMember(enabled, BAD_SET_VALUE);
      for (int32_t k = 0; k < lines[i] && member != BAD_SET_VALUE; k++)
        member = GetNextMember(enabled, member);
    }
    // A line beyond the enabled members ends up here as BAD_SET_VALUE and fails the call.
    if (member == BAD_SET_VALUE || !AddToSet(*Set, member, true))
      return false;
  }
  return true;
}

// ---- The pending load's life ------------------------------------------------------

void FreePendingLoad() {
  // Leaves pointers and counts cleared, so it can run again on an empty pending load, as happens
  // when ResetPendingLoad follows a failed pass.
  PendingDataLoad_s &p = PendingDataLoad;
  FreeLoadInfo(&p.LoadInfo);
  // Needs the count to release the array's entries, so ZoneCount may be zeroed only afterwards.
  FreeZoneSpecArray(&p.ZoneSpecs, p.ZoneCount, true);
  p.ZoneSpecs = nullptr;
  p.ZoneCount = 0;
  StringListDealloc(&p.ByNameList);
  StringListDealloc(&p.ByPositionList);
  StringListDealloc(&p.AllFilesNames);
  // Pointed at one of the lists just freed; it owns nothing itself.
  p.CurVarList = nullptr;
  ShowVarsFrom = -1;
}

int32_t CountPendingLoadFiles() {
  int32_t count = 0;
  for (const LoadedFile_t *f = dataload::PendingFiles(); f; f = f->Next.get())
    count++;
  return count;
}

char *GetPendingLoadFileLabel(int32_t N) {
  // N counts files from 0. A number that matches no file, such as -1, falls through to the label
  // for all files.
  int32_t n = 0;
  for (const LoadedFile_t *f = dataload::PendingFiles(); f; f = f->Next.get(), n++)
    if (n == N)
      return AbbreviatePath(f->FileName, 20);
  return DupString("All DataFiles");
}

StringList_pa DefaultDataFileNames() {
  // Reader 0 may offer the current data set's names only if that data also came through reader 0;
  // otherwise they belong to another format. The other readers each remember their own.
  const StringList_s *remembered = CurReaderNum == 0
                                       ? (CurDataSetReaderNum == 0 ? CurDataSetLoadInstr : nullptr)
                                       : DataSetReaders[CurReaderNum].RememberedInstructions;
  if (StringListCount(remembered) == 0)
    return nullptr;
  // Names a macro gave are relative to the start folder; the file dialog
  // reads a relative name against the folder it shows.
  UniqueHeapString start(GetCurrentDirectoryCopy());
  StringList_pa names = StringListAlloc();
  for (int32_t i = 0; names && i < StringListCount(remembered); i++) {
    // Without a start folder the names are offered as they were remembered.
    UniqueHeapString name(start ? MakeAbsolutePath(remembered->Items[i], start.get())
                                : DupString(remembered->Items[i]));
    // One failure gives up the whole list. The loop condition then sees the cleared pointer and
    // stops, and the caller gets no default names.
    if (!name || !StringListAppendString(names, name.get()))
      StringListDealloc(&names);
  }
  return names;
}

void ChooseAndLoadDataFiles() {
  // Owns the names across the passes, so each way out of the loop frees them.
  OwnedStringList names(DefaultDataFileNames());
  const std::string pattern = dataload::FilePattern();
  for (;;) {
    StringList_pa chosen = nullptr;
    // Cancel ends the loop here, before a new pending load has been started.
    if (!DialogGetFileNames(2, &chosen, FileDialog_Read, "Load DataFile", names.get(), "Data Files",
                            pattern.c_str(), 1056, "Specify Options", &SpecifyOptions))
      return;
    // The choice replaces the former names and is what the dialog offers if this pass fails.
    names.reset(chosen);
    if (dataload::LoadChosenFiles(names.get()) != dataload::PassResult::Failed)
      return;
  }
}

void LoadDataFileWithReader(int32_t ReaderNum) {
  CurReaderNum = ReaderNum;
  // With no data to lose there is nothing to warn about.
  if (!dataload::CurData()) {
    ChooseAndLoadDataFiles();
    return;
  }
  // Counts the frames that show this data set, the current one included. One frame gets the
  // three-way warning; two or more get the one that can also replace the data in all of them.
  int32_t showing = 0;
  for (int32_t f = 0; f <= FrameStackTop; f++)
    if (FrameStack[f] && FrameStack[f]->DataSet == CurFrame->DataSet)
      showing++;
  const int32_t number = showing < 2 ? dataload::SimpleWarnNumber : dataload::WarningNumber;
  DialogLauncher_pf launcher = FindDialogLauncher(number);
  // Only opens the warning. The load goes on from ReadOptionEvent when the user presses OK, and it
  // uses the CurReaderNum set above.
  DlgLaunch(dataload::C(dataload::MainWindowNumber), dataload::C(number), launcher,
            DialogMode_ModelessLocked);
}

// ---- The controllers --------------------------------------------------------------

void ImportDialogCallback(int32_t Event) {
  ResetIncompleteMouseMode(0);
  const ControlId_t list = dataload::C(dataload::ImportNumber, dataload::ReaderList);
  switch (Event) {
  case DialogEvent_Init:
    // Drawing is held back while the list is refilled and switched on again afterwards.
    DlgSetRedraw(list, false);
    DlgListDeleteAllItems(list);
    for (int32_t r = 1; r < NumDataSetReaders; r++)
      DlgListAppendItem(list, DataSetReaders[r].Name ? DataSetReaders[r].Name : "");
    DlgSetRedraw(list, true);
    break;
  case DialogEvent_OK:
  case dataload::ReaderDoubleClickEvent: {
    // Read before the dialog is dropped, since the list goes with it. A negative line means no
    // selection, and the dialog stays open for another try.
    const int32_t line = DlgListGetSelectedItem(list);
    if (line < 0) {
      ReportError("No Dataset Reader is selected");
      break;
    }
    const int32_t reader = line + 1;
    DlgDrop(dataload::C(dataload::ImportNumber));
    // A reader with a loader of its own gets just its selection callback, if it has one, and
    // handles its files itself. The others go through the common file dialog.
    if (DataSetReaders[reader].LoaderFunction) {
      if (DataSetReaders[reader].LoaderSelectionCallback)
        DataSetReaders[reader].LoaderSelectionCallback();
    } else {
      LoadDataFileWithReader(reader);
    }
    break;
  }
  case DialogEvent_Cancel:
    DlgDrop(dataload::C(dataload::ImportNumber));
    break;
  default:
    break;
  }
}

void SimpleReadDataWarnDialogCallback(int32_t Event) {
  ResetIncompleteMouseMode(0);
  if (Event == DialogEvent_Init) {
    // Replacing the data set in every frame means nothing when only this
    // frame shows it.
    if (ReadDataOption == ReadDataOption_ReplaceData) {
      // Without this change CheckedOption would look for 2989 + 3 = 2992, which this dialog lacks,
      // and no button would be marked.
      ReadDataOption = ReadDataOption_NewData;
      ResetStyle = true;
    }
    dataload::ShowReadOption(dataload::SimpleWarnNumber, true);
    return;
  }
  dataload::ReadOptionEvent(dataload::SimpleWarnNumber, Event);
}

void ReadDataWarningDialogCallback(int32_t Event) {
  ResetIncompleteMouseMode(0);
  if (Event == DialogEvent_Init) {
    // The replace choice may stand here, because this dialog has a fourth button for it.
    dataload::ShowReadOption(dataload::WarningNumber, false);
    return;
  }
  dataload::ReadOptionEvent(dataload::WarningNumber, Event);
}

// ---- Windows and resources --------------------------------------------------------

namespace {
namespace dataload {

// The list reports through its own notifications, so OnCommand turns these into events and the
// event table given to the base class is empty.
class CQZImportDialog : public CQZPatternDialog {
public:
  explicit CQZImportDialog(DialogStart_s Start)
      : CQZPatternDialog(ImportNumber, Start, ImportDialogCallback, Events()) {}

protected:
  bool OnCommand(win::WPARAM WParam, win::LPARAM LParam) override {
    // Claims each notification of the list, also those it sends no event for; other controls go to
    // the base class.
    if (win::LOWORD(WParam) == ReaderList) {
      if (win::HIWORD(WParam) == win::LBN_SELCHANGE)
        ImportDialogCallback(ReaderSelectEvent);
      else if (win::HIWORD(WParam) == win::LBN_DBLCLK)
        ImportDialogCallback(ReaderDoubleClickEvent);
      return true;
    }
    return CQZPatternDialog::OnCommand(WParam, LParam);
  }

private:
  static std::vector<ControlEvent_s> Events() { return {}; }
};

// Numbers the events in step with the buttons: 2989 to 2991 with a first code of 22205 give 22205,
// 22206 and 22207. SetReadOption depends on this order.
std::vector<ControlEvent_s> RadioEvents(int First, int Last, int32_t FirstCode) {
  std::vector<ControlEvent_s> events;
  for (int id = First; id <= Last; id++)
    events.push_back({id, ControlEvent_s::Clicked, FirstCode + (id - First)});
  return events;
}

class CQZSimpleReadDataWarnDialog : public CQZPatternDialog {
public:
  explicit CQZSimpleReadDataWarnDialog(DialogStart_s Start)
      : CQZPatternDialog(SimpleWarnNumber, Start, SimpleReadDataWarnDialogCallback,
                         RadioEvents(SimpleReplaceReset, SimpleAppend, OptionEventBase + 5)) {}
};

class CQZReadDataWarningDialog : public CQZPatternDialog {
public:
  explicit CQZReadDataWarningDialog(DialogStart_s Start)
      : CQZPatternDialog(WarningNumber, Start, ReadDataWarningDialogCallback,
                         RadioEvents(NewReset, ReplaceAll, OptionEventBase)) {}
};

win::DialogTemplate DialogFrame(const char *Caption, int Cx, int Cy) {
  outputdlg::Items buttons;
  // Placed from the lower right corner, so the buttons follow the size of the dialog.
  buttons.OkCancelHelp(Cx - 168, Cy - 20);
  return outputdlg::Frame(Caption, Cx, Cy, std::move(buttons));
}

// A label and a column of radio buttons, the first starting the group.
win::DialogTemplate RadioDialog(const char *Label, int First,
                                const std::vector<const char *> &Texts) {
  using win::DialogItem;
  // Each choice adds 14 units of height: three choices give 102 and four give 116. The last of
  // four starts at 72, above the buttons at 96.
  const int cy = 40 + static_cast<int>(Texts.size()) * 14 + 20;
  win::DialogTemplate t = DialogFrame("Load DataFile Warning", 260, cy);
  // The choices come first, so that the focus starts on them.
  std::vector<win::DialogItemTemplate> items = {
      DialogItem(-1, "Static", Label, win::SS_LEFT, 8, 6, 244, 18)};
  for (size_t i = 0; i < Texts.size(); i++) {
    win::DWORD style = win::BS_AUTORADIOBUTTON | win::WS_TABSTOP;
    // Only the first button opens the group, so Windows treats the whole column as one exclusive
    // choice.
    if (i == 0)
      style |= win::WS_GROUP;
    items.push_back(DialogItem(First + static_cast<int>(i), "Button", Texts[i], style, 16,
                               30 + static_cast<int>(i) * 14, 236, 10));
  }
  // Once these are in front, index items.size() is the first of the buttons DialogFrame made.
  // Marking it as a new group ends the radio group there.
  t.Items.insert(t.Items.begin(), items.begin(), items.end());
  // The buttons start a group of their own.
  t.Items[items.size()].Style |= win::WS_GROUP;
  return t;
}

void AddDataLoadResources(win::ResourceTable *Table) {
  using win::DialogItem;
  win::DialogTemplate import = DialogFrame("Select Import Format", 220, 130);
  import.Items.insert(import.Items.begin(), DialogItem(ReaderList, "ListBox", "",
                                                       win::LBS_NOTIFY | win::WS_VSCROLL |
                                                           win::WS_BORDER | win::WS_TABSTOP,
                                                       8, 8, 204, 94));
  Table->Dialogs[2963] = import;
  // The order of the texts is fixed: text i gets control number First + i, and both the event
  // codes and CheckedOption count on that.
  Table->Dialogs[2987] =
      RadioDialog("The current frame has a Dataset.", SimpleReplaceReset,
                  {"&Replace Dataset and reset plot style",
                   "R&eplace Dataset and retain plot style", "&Add to current Dataset"});
  Table->Dialogs[2995] = RadioDialog(
      "The current frame has a Dataset which is being used by other frames.", NewReset,
      {"&Create a new Dataset and reset the current plot style",
       "C&reate a new Dataset and retain the current plot style", "&Add to the current Dataset",
       "Com&pletely replace the current Dataset with the new Dataset"});
}

} // namespace dataload
} // namespace

// Makes the dialogs known by number, so that LoadDataFileWithReader can find them through
// FindDialogLauncher. The menu operation always starts with reader 0; other readers are reached
// through the import dialog.
void InstallDataLoadDialogs() {
  AddEngineResourceAdder(dataload::AddDataLoadResources);
  RegisterDialogLauncher(dataload::ImportNumber, LaunchPatternDialog<dataload::CQZImportDialog>);
  RegisterDialogLauncher(dataload::SimpleWarnNumber,
                         LaunchPatternDialog<dataload::CQZSimpleReadDataWarnDialog>);
  RegisterDialogLauncher(dataload::WarningNumber,
                         LaunchPatternDialog<dataload::CQZReadDataWarningDialog>);
  RegisterMainMenuOperation(5005, [] { LoadDataFileWithReader(0); });
}

// Returns the shared state to its starting values, so that a choice or a half-prepared load does
// not carry over. The pending load is freed, not just overwritten, because it owns memory.
void ResetDataLoadDialogs() {
  FreePendingLoad();
  ReadDataOption = ReadDataOption_NewData;
  ResetStyle = true;
  AllVarNamesShared = true;
  SpecifyOptions = false;
  ShowVarsFrom = -1;
  ReadDataOptsStartPage = -1;
  CurReaderNum = 0;
}
