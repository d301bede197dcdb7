// The controller of the Load DataFile Options sheet (see ReadDataOptsSheet.h).
// Every page is refilled from the pending load whenever it is shown; the
// by-name editor works on PendingDataLoad.ByNameList, the by-position list
// on VarsToRead. The windows are in ReadDataOptsWindows.cpp.
#include "engine/dialogs/files/ReadDataOptsSheet.h"

#include "engine/action/DataSetActions.h"
#include "engine/base/ErrorReport.h"
#include "engine/data/DataLoadPass.h"
#include "engine/data/DataSet.h"
#include "engine/data/LoadInfoChecks.h"
#include "engine/data/VarNameAlt.h"
#include "engine/data/ZoneVarEdit.h"
#include "engine/dialogs/files/DataLoadDialogs.h"
#include "engine/dialogs/files/ReadDataOptsInternal.h"
#include "engine/dialogs/pattern/DialogPattern.h"
#include "engine/framecore/FrameCore.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/gui/DialogBase.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/gui/ValueEntry.h"
#include "engine/macro/ValueScan.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <strings.h>
#include <vector>

namespace readopts {
namespace {

using HeapText = std::unique_ptr<char, decltype(&std::free)>;

// The same spec formats and reads back the three skip fields, so a value is shown under the rules
// it is later read with.
const InputSpec SkipSpec = MacroCountSpec(1);

// The names of the names list, line by line.
std::vector<std::string> ShownLines;

// Returns a reference to the one pending load, so an edit made through it takes effect at once and
// does not wait for OK.
PendingDataLoad_s &P() {
  return PendingDataLoad;
}

DataSetLoadInfo_t &Info() {
  return PendingDataLoad.LoadInfo;
}

// Null when there is no current frame or the frame has no data set; callers must be ready for
// both.
const DataSet_s *CurData() {
  return CurFrame ? CurFrame->DataSet : nullptr;
}

// True only with a data set to append to, so code under this test may use CurData() without a null
// check of its own.
bool Appending() {
  return ReadDataOption == ReadDataOption_AppendData && CurData();
}

bool ByName() {
  return Info().VarLoadMode == VarLoadMode_ByName;
}

// A negative start page stands for page 2, the Vars page. SelectReadDataOptsPage applies the same
// rule to its argument.
int32_t StartPage() {
  return ReadDataOptsStartPage < 0 ? 2 : ReadDataOptsStartPage;
}

// Null when the registry slot is empty, holds another dialog type, or holds a sheet whose window
// no longer exists.
CQZBaseSheet *Sheet() {
  auto *sheet = dynamic_cast<CQZBaseSheet *>(DialogRegistry.Window[SheetNumber]);
  return sheet && win::IsWindow(sheet->Window()) ? sheet : nullptr;
}

// ---- Matching names -------------------------------------------------------------

// The alternatives of an item text (line-feed separated).
std::vector<std::string> Alternatives(const char *Item) {
  // "X\nTime" gives "X" and "Time". The last piece is added after the loop, so a null or empty
  // item still yields one empty string and the result is never an empty vector.
  std::vector<std::string> names;
  std::string name;
  for (const char *c = Item ? Item : ""; *c; c++) {
    if (*c == '\n') {
      names.push_back(name);
      name.clear();
    } else {
      name += *c;
    }
  }
  names.push_back(name);
  return names;
}

// One match is enough: the file holds the item as soon as one of its names agrees with one of the
// item's alternatives.
bool FileHoldsItem(const LoadedFile_t &File, const char *Item) {
  for (int32_t n = 0; n < StringListCount(File.VarNames); n++)
    if (NameMatchesAlias(File.VarNames->Items[n], Item))
      return true;
  return false;
}

// Files without variables are passed over. An empty chain gives true, so a caller for whom "no
// files" means "not found" must test for that first.
bool NameInEveryFile(const char *Item, const LoadedFile_t *Files) {
  for (const LoadedFile_t *f = Files; f; f = f->Next.get())
    if (f->NumVars > 0 && !FileHoldsItem(*f, Item))
      return false;
  return true;
}

// Looks first among the data set's present variable names, where one matching alternative is
// enough, then among the names in the files it was loaded from. The second step finds an item
// whose file name differs from the variable's present name.
bool NameInCurrentDataSet(const char *Item) {
  const DataSet_s *current = CurData();
  if (!current)
    return false;
  for (const std::string &name : Alternatives(Item))
    if (FindNameAliasMatch(current->VarNames, name.c_str()) >= 0)
      return true;
  const LoadedFile_t *files = current->LoadInfo.FileList.get();
  // The null test is needed because NameInEveryFile answers true for an empty chain.
  return files && NameInEveryFile(Item, files);
}

// Decides the star in both by-name lists: the item must be found in every pending file that has
// variables and, when appending, in the current data set too.
bool VarNameIsMatched(const char *Item) {
  return NameInEveryFile(Item, Info().FileList.get()) &&
         (!Appending() || NameInCurrentDataSet(Item));
}

// Null when N is past the last file. A negative N returns the first file, since the loop does not
// run, so the caller must check the sign itself.
const LoadedFile_t *FileNumber(int32_t N) {
  const LoadedFile_t *f = Info().FileList.get();
  for (int32_t i = 0; f && i < N; i++)
    f = f->Next.get();
  return f;
}

// The names of the file shown, or of all files without repeats.
const StringList_s *GetShownVarNames() {
  if (const LoadedFile_t *file = FileNumber(ShowVarsFrom); file && ShowVarsFrom >= 0)
    return file->VarNames;
  // Built on first use and then kept with the pending load. Because it is rebuilt only while null,
  // a change to the file list needs this list cleared to show up here.
  if (!P().AllFilesNames) {
    P().AllFilesNames = StringListAlloc();
    for (const LoadedFile_t *f = Info().FileList.get(); f && P().AllFilesNames; f = f->Next.get())
      for (int32_t n = 0; n < StringListCount(f->VarNames); n++)
        if (FindNameAliasMatch(P().AllFilesNames, f->VarNames->Items[n]) < 0)
          StringListAppendString(P().AllFilesNames, f->VarNames->Items[n]);
  }
  return P().AllFilesNames;
}

// Combining into Item is not offered: never for a fresh load of one file;
// with one file shown, when Item has an alternative from that file.
bool LoadItemHasAliasIn(int32_t Item) {
  // Returning true here turns the Combine button off, whatever the item holds.
  if (ResetStyle && CountPendingLoadFiles() == 1)
    return true;
  // An index outside the files means that the names of all files are shown, and then Combine stays
  // available.
  if (ShowVarsFrom < 0 || ShowVarsFrom >= CountPendingLoadFiles())
    return false;
  const StringList_s *shown = GetShownVarNames();
  for (const std::string &name : Alternatives(P().ByNameList->Items[Item]))
    if (FindNameAliasMatch(shown, name.c_str()) >= 0)
      return true;
  return false;
}

// Compares as an alias, so a name that is just one alternative of a combined load item also counts
// as held.
bool NameHeld(const std::string &Name) {
  return FindNameAliasMatch(P().ByNameList, Name.c_str()) >= 0;
}

// The current data set's variable name at Number agrees with the item at
// Position, and so does every file's name at Position.
bool PositionNameAgrees(const char *Item, int32_t Position, int32_t Number) {
  const DataSet_s *current = CurData();
  if (Appending()) {
    const Set_s *read = current->LoadInfo.VarsToRead;
    // Positions the current data set did not read have nothing to be compared with. A null set
    // means that it read them all.
    if (!read || InSet(read, Position)) {
      // Collapsing closes the gaps in the numbering. If positions 0 and 2 were read, position 2 is
      // variable 1 in a collapsed data set and still variable 2 otherwise.
      const int32_t at = current->LoadInfo.CollapseZonesAndVars ? Number : Position;
      // The lower bound matters: the caller passes the line number less one, which is -1 for a
      // position outside the current selection.
      if (at < 0 || at >= StringListCount(current->VarNames) ||
          !NameMatchesAlias(Item, current->VarNames->Items[at]))
        return false;
    }
  }
  // The pending files are compared by the whole text, ignoring case, not by alternatives. A file
  // too short to have this position disagrees; one without variables is skipped.
  for (const LoadedFile_t *f = Info().FileList.get(); f; f = f->Next.get())
    if (f->NumVars > 0 && (Position >= StringListCount(f->VarNames) ||
                           strcasecmp(f->VarNames->Items[Position], Item ? Item : "") != 0))
      return false;
  return true;
}

// ---- Lists ----------------------------------------------------------------------

void RevealListItem(ControlId_t List, int32_t Line) {
  DlgListSetSelectedItem(List, Line);
  const int32_t top = DlgListGetTopIndex(List);
  // At least one line is assumed; a count of 0 would put the top one past the wanted line.
  const int32_t visible = std::max(DlgListGetVisibleCount(List), 1);
  if (Line >= top + visible)
    DlgListSetTopIndex(List, Line - visible + 1);
}

void ScrollListTop(ControlId_t List, int32_t Line) {
  // The last top line that still fills the list: 20 items with 8 visible give 12, so a wanted top
  // of 15 becomes 12. A list shorter than its window gives a negative number, which the outer max
  // turns into 0.
  const int32_t room = DlgListGetItemCount(List) - std::max(DlgListGetVisibleCount(List), 1);
  DlgListSetTopIndex(List, std::max(0, std::min(Line, room)));
}

void SelectLines(ControlId_t List, const std::vector<int32_t> &Lines) {
  DlgListDeselectAllItems(List);
  DlgListSetSelectedItems(List, Lines.data(), static_cast<int32_t>(Lines.size()));
}

std::string JoinedText(const StringList_s *List, int32_t Item) {
  // The braced text is a heap block that the holder frees on return; the result is a copy, or a
  // single blank when the text is null or empty.
  HeapText text(GetNameAliasesBracedText(List, Item), &std::free);
  return text && *text ? text.get() : " ";
}

// ---- Collapse boxes -------------------------------------------------------------

bool SomethingLeftOut() {
  // A null set means "read everything", so a set that exists counts as a restriction. VarsToRead
  // is ignored by name, where the load list makes the choice.
  return Info().ZonesToRead || (!ByName() && Info().VarsToRead);
}

void UpdateCollapseToggle(ControlId_t Box) {
  const DataSet_s *current = CurData();
  // The box shows off while the current data set has unsaved changes, even if the option is on;
  // the option itself is not touched here.
  DlgToggleSet(Box, !(current && current->RequiresSaving) && Info().CollapseZonesAndVars);
  DlgSetSensitivity(Box, CollapseIsAvailable());
}

void UpdateZonesCollapseToggle() {
  // By name there is no variable selection to collapse, so the text speaks of zones alone.
  DlgLabelSetString(Z(ZonesCollapse),
                    ByName() ? "&Collapse Zone List" : "&Collapse Zone and Variable Lists");
  UpdateCollapseToggle(Z(ZonesCollapse));
}

void UpdateVarsCollapseToggle() {
  UpdateCollapseToggle(V(VarsCollapse));
}

// ---- General page ---------------------------------------------------------------

bool AllZonesOrdered() {
  // True with no zones at all. The skip fields are enabled only when this holds.
  for (int16_t z = 0; z < P().ZoneCount; z++)
    if (P().ZoneSpecs[z].Type != ZoneType_Ordered)
      return false;
  return true;
}

void RefreshLoadGeneralPage() {
  const struct {
    int Box;
    Boolean_t Include, Available;
  } boxes[] = {{TextBox, Info().IncludeText, P().TextAvailable},
               {GeomBox, Info().IncludeGeom, P().GeomAvailable},
               {LabelsBox, Info().IncludeCustomLabels, P().CustomLabelsAvailable},
               {DataBox, Info().IncludeData, P().DataAvailable}};
  // The check mark and the enabled state are set independently, so a box can be checked and greyed
  // at the same time.
  for (const auto &b : boxes) {
    DlgToggleSet(G(b.Box), b.Include);
    DlgSetSensitivity(G(b.Box), b.Available);
  }
  const bool skipping = P().DataAvailable && Info().IncludeData && AllZonesOrdered();
  for (int d = 0; d < 3; d++) {
    if (P().DataAvailable)
      DlgTextFieldSetValue(G(SkipFields[d]), &SkipSpec, P().Skip[d], nullptr);
    // Each field's label has the control id just below it: 2917 belongs to field 2918.
    DlgSetSensitivity(G(SkipFields[d] - 1), skipping);
    DlgSetSensitivity(G(SkipFields[d]), skipping);
  }
  // The frame mode can be chosen only when data is loaded and the style is reset; otherwise the
  // buttons show the mode but are disabled.
  SetFrameModeButtons(P().InitialFrameMode, Info().IncludeData && ResetStyle);
}

// Events not listed here fall through to VarsEvent, so a new control on the General page must be
// added here as well as in GeneralEvent.
bool IsGeneralEvent(int32_t Event) {
  for (int32_t e : {22347, 22350, 22355, 22360, 22366, 22368, 22370, 22372, 22373, 22374})
    if (e == Event)
      return true;
  return false;
}

void GeneralEvent(int32_t Event) {
  switch (Event) {
  case 22360:
    // The option is flipped, not read from the box, so the two agree only while the page is
    // refilled from the pending load. The refresh is needed because the skip fields and frame-mode
    // buttons depend on this option.
    Info().IncludeData = !Info().IncludeData;
    RefreshLoadGeneralPage();
    break;
  case 22347:
    Info().IncludeText = !Info().IncludeText;
    break;
  case 22350:
    Info().IncludeGeom = !Info().IncludeGeom;
    break;
  case 22355:
    Info().IncludeCustomLabels = !Info().IncludeCustomLabels;
    break;
  case 22366:
  case 22368:
  case 22370: {
    // Skip events are two apart, as are the field ids: 22368 gives index 1, field 2920.
    const int d = (Event - 22366) / 2;
    DlgTextFieldGetInt(G(SkipFields[d]), &P().Skip[d], &SkipSpec, true);
    break;
  }
  default: // 22372 to 22374: 3D, 2D, XY
    // The event number maps straight to the mode: 22372 gives 1, 22374 gives 3.
    P().InitialFrameMode = Event - 22371;
  }
}

// ---- Zones page -----------------------------------------------------------------

void RefreshLoadZonesPage() {
  const ControlId_t list = Z(ZoneList);
  DlgListDeleteAllItems(list);
  // Without data the list stays empty and is disabled below.
  if (Info().IncludeData) {
    std::vector<int32_t> selected;
    for (int16_t z = 0; z < P().ZoneCount; z++) {
      char number[16];
      std::snprintf(number, sizeof number, "%-3d ", z + 1);
      const char *name = P().ZoneSpecs[z].Name;
      DlgListAppendItem(list, (std::string(number) + (name ? name : "")).c_str());
      // Lines and zones share the same zero-based index, though the printed number starts at 1. A
      // null set selects every zone.
      if (!Info().ZonesToRead || InSet(Info().ZonesToRead, z))
        selected.push_back(z);
    }
    SelectLines(list, selected);
  }
  DlgSetSensitivity(list, Info().IncludeData);
  DlgSetSensitivity(Z(ZonesLabel), Info().IncludeData);
  UpdateZonesCollapseToggle();
}

// ---- Vars page: by position -----------------------------------------------------

// The current data set's selection: its enabled variables when it has
// unsaved changes, else the variables it read (NULL: all).
const Set_s *CurrentSelection(bool *All) {
  // A null result has two meanings that All tells apart: with All set everything is selected,
  // without it nothing is. A caller must test All before using the set.
  const DataSet_s *current = CurData();
  *All = false;
  if (!current)
    return nullptr;
  if (current->RequiresSaving)
    return current->EnabledVars;
  *All = !current->LoadInfo.VarsToRead;
  return current->LoadInfo.VarsToRead;
}

bool InSelection(int32_t Position) {
  bool all = false;
  const Set_s *selection = CurrentSelection(&all);
  return all || (selection && InSet(selection, Position));
}

// The line's number: the position for a fresh load, else the variable's
// number among the current data set's selection (0 outside it).
int32_t PositionNumber(int32_t Position) {
  if ((ReadDataOption == ReadDataOption_NewData && ResetStyle) || !CurData())
    return Position + 1;
  if (!InSelection(Position))
    return 0;
  // Counts the selected positions up to and including this one. With 0, 2 and 5 selected, position
  // 5 gets number 3 and position 1 has already returned 0.
  int32_t number = 0;
  for (int32_t p = 0; p <= Position; p++)
    number += InSelection(p) ? 1 : 0;
  return number;
}

bool PositionSelected(int32_t Position) {
  const DataSet_s *current = CurData();
  // First decides whether the position can be selected at all. With reset style every position
  // can; otherwise it must be in the current selection or, for a data set with unsaved changes,
  // among the variables originally read. The pending VarsToRead then narrows this, null leaving it
  // as it is.
  bool selected = ResetStyle || InSelection(Position) ||
                  (current && current->RequiresSaving && current->LoadInfo.VarsToRead &&
                   InSet(current->LoadInfo.VarsToRead, Position));
  return selected && (!Info().VarsToRead || InSet(Info().VarsToRead, Position));
}

void FillByPositionList() {
  const ControlId_t list = V(PositionList);
  // Redraw is held off until the lines and their selection are complete.
  DlgSetRedraw(list, false);
  DlgListDeleteAllItems(list);
  std::vector<int32_t> selected;
  bool anyStar = false;
  const StringList_s *items = P().ByPositionList;
  for (int32_t p = 0; p < StringListCount(items); p++) {
    const int32_t number = PositionNumber(p);
    // The line number counts from 1 and the name lookup from 0, hence the subtraction; number 0
    // becomes -1, which the callee rejects if it has to look there.
    const bool agrees = PositionNameAgrees(items->Items[p], p, number - 1);
    anyStar = anyStar || !agrees;
    DlgListAppendItem(list,
                      FormatVarListItem(number, agrees, JoinedText(items, p).c_str()).c_str());
    if (PositionSelected(p))
      selected.push_back(p);
  }
  SelectLines(list, selected);
  DlgSetRedraw(list, true);
  // Without reset style the selection follows the current data set, so the list is shown but
  // cannot be edited.
  const bool editable = Info().IncludeData && ResetStyle;
  DlgSetSensitivity(list, editable);
  DlgSetSensitivity(V(PositionLabel), editable);
  DlgSetVisibility(V(PositionNote), anyStar);
  UpdateVarsCollapseToggle();
}

// ---- Vars page: by name ---------------------------------------------------------

void UpdateVarMoveButtons() {
  const bool data = Info().IncludeData;
  const int32_t d = DlgListGetSelectedItem(V(NamesList));
  const int32_t c = DlgListGetSelectedItem(V(LoadList));
  // ShownLines runs parallel to the names list, so the selected line indexes it directly; the
  // bounds test covers no selection.
  const bool shownFree = d >= 0 && d < static_cast<int32_t>(ShownLines.size()) &&
                         !NameHeld(ShownLines[static_cast<size_t>(d)]);
  bool anyFree = false;
  for (const std::string &name : ShownLines)
    anyFree = anyFree || !NameHeld(name);
  DlgSetSensitivity(V(RemoveButton), data && c >= 0);
  DlgSetSensitivity(V(RemoveAllButton), data && StringListCount(P().ByNameList) > 0);
  DlgSetSensitivity(V(MoveButton), data && shownFree);
  // Combine needs a free name, a load item to receive it, and an item that does not already have a
  // name from the same file.
  DlgSetSensitivity(V(CombineButton), data && shownFree && c >= 0 && !LoadItemHasAliasIn(c));
  DlgSetSensitivity(V(MoveAllButton), data && anyFree);
}

void FillNamesList(bool *AnyUnmatched) {
  ShownLines.clear();
  const StringList_s *shown = GetShownVarNames();
  for (int32_t n = 0; n < StringListCount(shown); n++) {
    const char *name = shown->Items[n];
    // Blank names are left out of the list and of ShownLines alike; skipping only one of them
    // would shift every later line against its name.
    if (!name || !*name)
      continue;
    const bool matched = VarNameIsMatched(name);
    *AnyUnmatched = *AnyUnmatched || !matched;
    // The number is that of the load item already holding the name; no match gives -1, so 0, which
    // prints as blanks.
    const int32_t number = FindNameAliasMatch(P().ByNameList, name) + 1;
    DlgListAppendItem(V(NamesList), FormatVarListItem(number, matched, name).c_str());
    ShownLines.push_back(name);
  }
}

void RefreshByName() {
  const ControlId_t files = V(FilesList);
  if (Info().IncludeData) {
    if (!P().ByNameList)
      P().ByNameList = StringListAlloc();
    const int32_t count = CountPendingLoadFiles();
    // The entry after the last file stands for all files, so a negative choice becomes the file
    // count.
    if (ShowVarsFrom < 0)
      ShowVarsFrom = count;
    DlgOptionMenuClear(files);
    // The loop runs one past the files to add the all-files entry: two files give entries 0, 1 and
    // 2.
    for (int32_t n = 0; n <= count; n++) {
      HeapText label(GetPendingLoadFileLabel(n), &std::free);
      DlgOptionMenuAppendItem(files, label ? label.get() : "");
    }
    DlgOptionMenuSet(files, ShowVarsFrom);
  }
  // Also called without data, since it is what empties both lists in that case.
  FillVarNameLists(true, false);
  for (int id : {NamesList, LoadList, LoadLabel, FilesLabel, FilesList})
    DlgSetSensitivity(V(id), Info().IncludeData);
}

// Moves the shown names (all, or line Line) into new load items.
void MoveNames(int32_t Line) {
  // NameHeld is asked again before each append, so a name shown twice is added once.
  for (size_t n = 0; n < ShownLines.size(); n++)
    if ((Line < 0 || static_cast<int32_t>(n) == Line) && !NameHeld(ShownLines[n]))
      StringListAppendString(P().ByNameList, ShownLines[n].c_str());
}

// The alternatives of Item that are current variable names, as a new item
// text; empty when none is.
std::string CurrentNamesOf(const char *Item) {
  std::string kept;
  for (const std::string &name : Alternatives(Item))
    if (CurData() && FindNameAliasMatch(CurData()->VarNames, name.c_str()) >= 0)
      kept += (kept.empty() ? "" : "\n") + name;
  return kept;
}

// Removes the load items Items (ascending); without reset style an item
// keeps its alternatives that are current variable names.
void RemoveLoadListItems(const std::vector<int32_t> &Items, bool KeepCurrent) {
  bool anyGone = false;
  // Works from the end so that a removal does not shift the indexes still to be handled.
  for (auto i = Items.rbegin(); i != Items.rend(); ++i) {
    const char *item = P().ByNameList->Items[*i];
    // The text to keep is built as a separate string before the removal, because item points into
    // the list that is about to change.
    const std::string kept = KeepCurrent ? CurrentNamesOf(item) : std::string();
    anyGone = anyGone || kept != (item ? item : "");
    StringListRemoveString(P().ByNameList, *i);
    // What is left returns to the same place: with only X in the current data set, "X\nTime"
    // becomes "X" at its old number.
    if (!kept.empty())
      StringListInsertString(P().ByNameList, *i, kept.c_str());
  }
  // The warning appears only when no item lost anything, so a removal that succeeded in part stays
  // silent.
  if (KeepCurrent && !anyGone)
    ReportWarning("When appending or replacing data \"By Name\", you cannot remove any of the "
                  "current variable names in Zynaris.");
}

void ByNameEvent(int32_t Event) {
  // Both selections are read before anything else, because refilling the lists rebuilds the lines
  // they refer to.
  const int32_t d = DlgListGetSelectedItem(V(NamesList));
  const int32_t c = DlgListGetSelectedItem(V(LoadList));
  switch (Event) {
  case 22384:
    if (d < 0)
      return;
    MoveNames(d);
    FillVarNameLists(true, true);
    // New items go to the end of the load list, so the last line is the one to show.
    RevealListItem(V(LoadList), StringListCount(P().ByNameList) - 1);
    break;
  case 22385:
    MoveNames(-1);
    FillVarNameLists(true, false);
    break;
  case 22386:
    if (d < 0 || c < 0 || NameHeld(ShownLines[static_cast<size_t>(d)]))
      return;
    AddNameAlias(P().ByNameList, c, ShownLines[static_cast<size_t>(d)].c_str());
    FillVarNameLists(true, true);
    RevealListItem(V(LoadList), c);
    break;
  case 22388:
  case 22387: {
    std::vector<int32_t> items;
    // Event 22387 takes every item, 22388 just the selected one; with no selection c matches
    // nothing and the vector stays empty.
    for (int32_t i = 0; i < StringListCount(P().ByNameList); i++)
      if (Event == 22387 || i == c)
        items.push_back(i);
    if (items.empty())
      return;
    RemoveLoadListItems(items, !ResetStyle);
    FillVarNameLists(true, false);
    break;
  }
  case 22393:
    ShowVarsFrom = DlgOptionMenuGet(V(FilesList));
    // Another file changes only the names shown, so the load list is not refilled and the focus
    // stays where it is.
    FillVarNameLists(false, false);
    return;
  default: // a selection in either list
    UpdateVarMoveButtons();
    return;
  }
  // Needed again although the refill already did it: RevealListItem selects a line afterwards, and
  // the buttons depend on that selection.
  UpdateVarMoveButtons();
  FocusSheetOk();
}

// ---- Vars page ------------------------------------------------------------------

void RefreshLoadVarsPage() {
  const bool editable = Info().IncludeData && ResetStyle;
  for (int id : {LoadVarsLabel, ByNameRadio, ByPositionRadio})
    DlgSetSensitivity(V(id), editable);
  DlgToggleSet(V(ByNameRadio), ByName());
  DlgToggleSet(V(ByPositionRadio), !ByName());
  ShowVarsGroup(ByName());
  if (ByName())
    RefreshByName();
  else
    FillByPositionList();
}

void ChooseLoadMode(int32_t Mode) {
  Info().VarLoadMode = Mode;
  // Each mode has its own list, bound here by reference. It is filled on first use only, so
  // switching back and forth keeps the edits made by name.
  StringList_pa &list = Mode == VarLoadMode_ByName ? P().ByNameList : P().ByPositionList;
  if (!list) {
    // Without reset style the by-name list starts from a copy of the current variable names, so
    // editing it leaves the data set's own list alone.
    if (Mode == VarLoadMode_ByName && !ResetStyle && CurData())
      list = CurData()->VarNames ? StringListCopy(CurData()->VarNames) : StringListAlloc();
    else
      GetCommonVarNames(&Info(), &list, Mode == VarLoadMode_ByName ? &AllVarNamesShared : nullptr);
  }
  // Points at the member, not at the list itself, so it stays right if the list is replaced later.
  P().CurVarList = &list;
  RefreshLoadVarsPage();
}

void VarsEvent(int32_t Event) {
  switch (Event) {
  case 22377:
    ChooseLoadMode(VarLoadMode_ByName);
    break;
  case 22378:
    ChooseLoadMode(VarLoadMode_ByPosition);
    break;
  case 22346:
  case 22345:
    Info().CollapseZonesAndVars = !Info().CollapseZonesAndVars;
    break;
  case 22363:
  case 22364:
    // On success the sets have changed and only the collapse box needs updating; on failure the
    // page is refilled to bring the list back to what the pending load holds.
    if (SetFromListSelection(true, false, V(PositionList), &Info().VarsToRead))
      UpdateVarsCollapseToggle();
    else
      RefreshLoadVarsPage();
    break;
  default:
    ByNameEvent(Event);
  }
}

// ---- The load -------------------------------------------------------------------

// Question Text answered No stops the load.
bool Continue(const char *Text) {
  return ShowMessageBox(Text, MessageBox_YesNoQuestion);
}

bool CheckByNameList() {
  const int32_t n = StringListCount(*P().CurVarList);
  if (n == 0) {
    ReportError("No variables are listed in the \"Variables to Load\" list.");
    return false;
  }
  // Asked only if the names list offers more than one name; with a single name there was no other
  // choice.
  if (n == 1 && static_cast<int32_t>(ShownLines.size()) > 1)
    return Continue("Only one variable is listed in the \"Variables to Load\" list.  Do you want "
                    "to continue loading the data?");
  if (n == 2 && P().InitialFrameMode == Frame_ThreeD)
    return Continue("Only two variables are listed in the \"Variables to Load\" list with a "
                    "default frame mode of 3D.  Do you want to continue loading the data?");
  return true;
}

bool CheckByPositionSet() {
  // No set means all variables, so there is nothing to check.
  if (!Info().VarsToRead)
    return true;
  const int32_t n = MemberCount(Info().VarsToRead);
  if (n == 0) {
    ReportError("No variables are selected to be loaded.");
    return false;
  }
  if (n == 1 && StringListCount(P().ByPositionList) > 1)
    return Continue("Only one variable is selected to be loaded.  Do you want to continue "
                    "loading the data?");
  if (n == 2 && P().InitialFrameMode == Frame_ThreeD)
    return Continue("Only two variables are selected to be loaded with a default frame mode of "
                    "3D.  Do you want to continue loading the data?");
  return true;
}

void LoadFromSheet() {
  // The checks run first because they may ask a question; a No leaves the sheet open with the
  // pending load intact.
  if (!CheckLoadOptions())
    return;
  // A set still null is taken from the list's selection now, while the controls still exist. By
  // name the position list plays no part.
  if (!ByName() && !Info().VarsToRead &&
      !SetFromListSelection(true, false, V(PositionList), &Info().VarsToRead))
    return;
  if (!Info().ZonesToRead && !SetFromListSelection(true, true, Z(ZoneList), &Info().ZonesToRead))
    return;
  // The sheet is dropped and pending paints are handled before the load, so it does not stay on
  // screen during the read.
  DlgDrop(S());
  ProcessPaintMessages(true);
  Action_ReadDataSet(&Info(), P().ZoneSpecs, ByName() ? *P().CurVarList : nullptr, ReadDataOption,
                     ResetStyle, P().InitialFrameMode, P().Skip);
  // Must come last: the arguments of the read point into the pending load.
  FreePendingLoad();
}

void OpenSheet() {
  P().InitialFrameMode = Frame_Sketch;
  if (!ResetStyle && CurFrame)
    P().InitialFrameMode = CurFrame->FrameMode;
  else if (Info().IncludeData)
    P().InitialFrameMode = GetFrameModeForData(P().ZoneSpecs, P().ZoneCount);
  // Taken before the loop, because each page selection overwrites the stored start page.
  const int32_t start = StartPage();
  // Every page is shown once so that its controls are filled even if the user never opens it;
  // LoadFromSheet may read the zone and position lists. The start page comes last and so stays in
  // front.
  for (int32_t page = 0; page < 3; page++)
    if (page != start)
      SelectReadDataOptsPage(page);
  SelectReadDataOptsPage(start);
}

} // namespace
} // namespace readopts

std::string FormatVarListItem(int32_t Number, Boolean_t Matched, const char *Text) {
  // Four blanks match the width of "%-3d ", which keeps the texts aligned for numbers up to 999.
  // Number 7, unmatched, with text X gives "7    * X".
  char number[16] = "    ";
  if (Number > 0)
    std::snprintf(number, sizeof number, "%-3d ", static_cast<int>(Number));
  return std::string(number) + (Matched ? "   " : " * ") + (Text ? Text : "");
}

// Entry points that work with the module's own names have their bodies in
// its namespace, so that none of those names meets a file-local name of
// another source compiled in the same unity batch.
namespace readopts {
namespace {
void FillVarNameListsImpl(Boolean_t Refill, Boolean_t Keep) {
  const ControlId_t names = V(NamesList), load = V(LoadList);
  DlgSetRedraw(S(), false);
  // The scroll positions are read before the lists are emptied, since Keep needs them afterwards.
  const int32_t namesTop = DlgListGetTopIndex(names), loadTop = DlgListGetTopIndex(load);
  if (Refill)
    DlgListDeleteAllItems(load);
  DlgListDeleteAllItems(names);
  bool anyUnmatched = false;
  // Cleared here too, because without data FillNamesList is not called and old names would keep
  // the move buttons enabled.
  ShownLines.clear();
  if (Info().IncludeData) {
    const StringList_s *items = P().ByNameList;
    // Runs even when the load list is not refilled, because the note about unmatched names covers
    // both lists.
    for (int32_t i = 0; i < StringListCount(items); i++) {
      const bool matched = VarNameIsMatched(items->Items[i]);
      anyUnmatched = anyUnmatched || !matched;
      if (Refill)
        DlgListAppendItem(load,
                          FormatVarListItem(i + 1, matched, JoinedText(items, i).c_str()).c_str());
    }
    FillNamesList(&anyUnmatched);
    if (Keep) {
      ScrollListTop(names, namesTop);
      ScrollListTop(load, loadTop);
    }
  }
  // Must follow the refill, since it reads ShownLines and the selections in both lists.
  UpdateVarMoveButtons();
  DlgSetRedraw(S(), true);
  DlgSetVisibility(V(UnmatchedNote), anyUnmatched);
  Boolean_t reload = false;
  DlgSetVisibility(V(ReloadNote), Appending() && Info().IncludeData &&
                                      VarListNeedsReload(P().ByNameList, &reload) && reload);
}
} // namespace
} // namespace readopts

void FillVarNameLists(Boolean_t Refill, Boolean_t Keep) {
  readopts::FillVarNameListsImpl(Refill, Keep);
}

namespace readopts {
namespace {
Boolean_t CollapseIsAvailableImpl() {
  if (!Info().IncludeData)
    return false;
  const DataSet_s *current = CurData();
  // Unless this is a fresh load with reset style, a current data set that neither holds all its
  // file data nor has selections without gaps rules collapsing out.
  if (current && !(ReadDataOption == ReadDataOption_NewData && ResetStyle) &&
      !DataSetHoldsAllFileData(current) && !DataSetSelectionsGapless(current))
    return false;
  return SomethingLeftOut();
}
} // namespace
} // namespace readopts

Boolean_t CollapseIsAvailable() {
  return readopts::CollapseIsAvailableImpl();
}

namespace readopts {
namespace {
Boolean_t CheckLoadOptionsImpl() {
  // Without data the variable and zone choices do not matter; one of text, geometries or custom
  // labels is enough.
  if (!Info().IncludeData) {
    if (!Info().IncludeText && !Info().IncludeGeom && !Info().IncludeCustomLabels) {
      ReportError("Nothing has been chosen to load from the DataFile");
      return false;
    }
    return true;
  }
  if (ByName() ? !CheckByNameList() : !CheckByPositionSet())
    return false;
  // A null set means all zones; a set that exists but is empty means that the user deselected them
  // all.
  if (Info().ZonesToRead && IsEmpty(Info().ZonesToRead)) {
    ReportError("No zones are selected to be loaded.");
    return false;
  }
  return true;
}
} // namespace
} // namespace readopts

Boolean_t CheckLoadOptions() {
  return readopts::CheckLoadOptionsImpl();
}

namespace readopts {
namespace {
void RefreshReadDataOptsPageImpl(Boolean_t Force) {
  // Force skips the test that the sheet is up, as is needed while it is being opened, but a
  // missing sheet always ends the call.
  if (!Sheet() || (!Force && !DlgIsUp(S())))
    return;
  switch (StartPage()) {
  case 0:
    RefreshLoadGeneralPage();
    break;
  case 1:
    RefreshLoadZonesPage();
    break;
  default:
    RefreshLoadVarsPage();
  }
}
} // namespace
} // namespace readopts

void RefreshReadDataOptsPage(Boolean_t Force) {
  readopts::RefreshReadDataOptsPageImpl(Force);
}

void UpdateReadDataOptsSheet(Boolean_t Force) {
  RefreshReadDataOptsPage(Force);
}

void SelectReadDataOptsPage(int32_t Page) {
  const int32_t page = Page < 0 ? 2 : Page;
  CQZBaseSheet *sheet = readopts::Sheet();
  // Without a sheet the page is only remembered and no page is filled.
  if (!sheet) {
    ReadDataOptsStartPage = page;
    return;
  }
  sheet->SelectPage(page);
  // Must precede the refresh, which picks the page to fill from this value.
  ReadDataOptsStartPage = page;
  RefreshReadDataOptsPage(true);
}

namespace readopts {
namespace {
void ReadDataOptsSheetCallbackImpl(int32_t Event) {
  ResetIncompleteMouseMode(0);
  if (Event == DialogEvent_Init) {
    OpenSheet();
  } else if (Event == DialogEvent_OK) {
    LoadFromSheet();
  } else if (Event == DialogEvent_Cancel) {
    FreePendingLoad();
    DlgDrop(S());
  } else if (Event >= 22300 && Event <= 22302) {
    // Page events map to pages by their offset: 22301 selects page 1, Zones.
    SelectReadDataOptsPage(Event - 22300);
  } else if (Event == 22361 || Event == 22362) {
    // A selection that cannot be taken over is undone by refilling the page from the pending load.
    if (SetFromListSelection(true, true, Z(ZoneList), &Info().ZonesToRead))
      UpdateZonesCollapseToggle();
    else
      RefreshLoadZonesPage();
  } else if (IsGeneralEvent(Event)) {
    GeneralEvent(Event);
  } else {
    // Takes every event not claimed above, list selections included, so a new event must be tested
    // before this point.
    VarsEvent(Event);
  }
}
} // namespace
} // namespace readopts

void ReadDataOptsSheetCallback(int32_t Event) {
  readopts::ReadDataOptsSheetCallbackImpl(Event);
}

void ResetReadDataOptsSheet() {
  readopts::ShownLines.clear();
  ResetReadDataOptsWindows();
}
