// Layout, stylesheet and colour-map file commands and their option dialogs
// (see LayoutCommands.h). Each command keeps asking for a file until its
// action succeeds or the user cancels; the option dialogs change only the
// choices of the command that opened them.
#include "engine/dialogs/files/LayoutCommands.h"

#include "engine/action/ColorMapFiles.h"
#include "engine/action/ContourActions.h"
#include "engine/action/LayoutActions.h"
#include "engine/action/LayoutFiles.h"
#include "engine/action/Stylesheets.h"
#include "engine/base/ErrorReport.h"
#include "engine/base/TextScan.h"
#include "engine/data/DataLoad.h"
#include "engine/data/DataLoadFrame.h"
#include "engine/data/DataSet.h"
#include "engine/dialogs/files/OutputDialogTemplates.h"
#include "engine/dialogs/pattern/DialogPattern.h"
#include "engine/framecore/FrameCore.h"
#include "engine/gui/DialogRegistry.h"
#include "engine/gui/EngineApp.h"
#include "engine/gui/FileDialogs.h"
#include "engine/gui/GuiErrorReport.h"
#include "engine/gui/MainMenu.h"
#include "engine/gui/MainMenuResource.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/settings/StyleCore.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>

// Ties the File menu's layout, style and colour-map entries to a file prompt and an Action_
// function. For saving a layout and for copying or pasting a style, the prompt's Options... button
// opens a modal dialog whose clicks write straight into shared flags or the global style, which
// the action then reads. Opening a layout with data override takes a longer path: a pre-scan fills
// two shared lists, a modeless dialog edits them, and its OK event runs the open.
// InstallLayoutCommands has to run first, since it registers the dialog launchers and the menu
// operations.
Boolean_t LayoutAppend = false;
// The Open Layout prompt is given the address of this flag and of LayoutAppend, so the user's last
// choice is offered again at the next prompt until ResetLayoutCommands clears both.
Boolean_t LayoutDataOverride = false;

namespace {
namespace layoutcmd {

constexpr int32_t OverrideNumber = 95, SaveOptsNumber = 100, ReadStyleNumber = 101,
                  WriteStyleNumber = 103, FileDialogNumber = 2, ColorMapNumber = 156;
constexpr int OverrideList = 2958, ChangeButton = 2959;
constexpr int RelativeRadio = 3006, AbsoluteRadio = 3007;
// Paste Style Options: frame size, plot style, text, geometries, streams,
// contour levels; then merge and replace.
constexpr int RFrameSize = 3012, RPlotStyle = 3013, RText = 3014, RGeom = 3015, RStream = 3016,
              RContour = 3017, RMerge = 3018, RReplace = 3019;
// Copy Style Options.
constexpr int WPlotStyle = 3048, WText = 3049, WGeom = 3050, WStream = 3051, WContour = 3052,
              WFactory = 3053;
constexpr int ColorMapKindList = 5225;
// Counts the characters kept from the end of the text, without the "..." put in front, so a cut
// text is at most 78 characters long.
constexpr size_t OverrideTextLimit = 75;

// The events of the four dialogs.
constexpr int32_t EChange = 22260, ESelect = 22262, EDoubleClick = 22265;
constexpr int32_t ERelative = 22250, EAbsolute = 22255;
constexpr int32_t EWText = 22080, EWGeom = 22085, EWStream = 22090, EWPlotStyle = 22095,
                  EWContour = 22100, EWFactory = 22116;
constexpr int32_t ERText = 22130, ERGeom = 22135, ERStream = 22140, ERPlotStyle = 22145,
                  ERContour = 22160, ERFrameSize = 22161, ERMerge = 22165, ERReplace = 22170;

// The include flags of the current copy or paste command.
Boolean_t PlotStyleInclude = true, TextInclude = true, GeomInclude = true, StreamInclude = true,
          ContourInclude = true, FactoryDefaultsInclude = false, CompressStylesheet = false,
          MergeStyle = false, FrameSizeInclude = false;

// The layout waiting for dialog 95 and what it names.
std::string OverrideLayoutName;
// This list and OverrideReaderNames run parallel: entry i of each belongs to data set i of the
// layout, and line i of the dialog's list shows both. Edits must keep the indexes in step.
StringList_pa OverrideFileLists = nullptr;
StringList_pa OverrideReaderNames = nullptr;

// Control 0 stands for the dialog itself, which is how the launch, drop and exists calls below use
// it.
ControlId_t Id(int32_t Dialog, int Control) {
  return MakeControlId(static_cast<uint32_t>(Dialog), 0, static_cast<uint32_t>(Control));
}

// A pattern set in the configuration wins; a null or empty one falls back to the built-in pattern,
// such as "*.lay".
const char *Filter(FileFilter_e Kind, const char *Fallback) {
  const char *filter = GlobalStyle.FileConfig.FNameExtension[Kind];
  return filter && *filter ? filter : Fallback;
}

// Ends a pending override. It is called on cancel, from the dialog's destructor, before a new
// override starts and after the open, so anything still needed must be copied or moved out first.
void FreeOverrideLists() {
  OverrideLayoutName.clear();
  StringListDealloc(&OverrideFileLists);
  StringListDealloc(&OverrideReaderNames);
}

// StringListGetString hands over a string that the caller must free, so the text is copied into a
// std::string first. A null item becomes an empty string, which callers read as no name.
std::string ListItem(const StringList_s *List, int32_t Index) {
  char *item = StringListGetString(List, Index);
  std::string text = item ? item : "";
  std::free(item);
  return text;
}

// The parent is the file dialog (2), not the main window, because these dialogs open from its
// Options... button. Being modal, they are finished before the file prompt goes on.
void LaunchOptions(int32_t Number) {
  DlgLaunch(Id(FileDialogNumber, 0), Id(Number, 0), FindDialogLauncher(Number), DialogMode_Modal);
}

// Runs once at the start of a copy or paste command and not on each retry, so choices made under
// Options... survive a failed action and the prompt that follows it. With MergeStyle off, a paste
// replaces the frame style unless the user picks merge.
void ResetStyleIncludes() {
  PlotStyleInclude = TextInclude = GeomInclude = StreamInclude = ContourInclude = true;
  FactoryDefaultsInclude = CompressStylesheet = MergeStyle = FrameSizeInclude = false;
}

// Takes a snapshot of the flags when the action runs, after the file prompt has closed, so it
// includes what was clicked in the options dialog. Copy and paste share the flags; the reset at
// the start of each command keeps one from inheriting the other's choices.
StyleIncludeFlags CurrentIncludes() {
  StyleIncludeFlags f;
  f.Flags[StyleInclude_PlotStyle] = PlotStyleInclude;
  f.Flags[StyleInclude_Text] = TextInclude;
  f.Flags[StyleInclude_Geom] = GeomInclude;
  f.Flags[StyleInclude_StreamPositions] = StreamInclude;
  f.Flags[StyleInclude_ContourLevels] = ContourInclude;
  f.Flags[StyleInclude_FactoryDefaults] = FactoryDefaultsInclude;
  f.Flags[StyleInclude_Compress] = CompressStylesheet;
  f.Flags[StyleInclude_Merge] = MergeStyle;
  f.Flags[StyleInclude_FrameSizeAndPosition] = FrameSizeInclude;
  return f;
}

// ---- Override line text ---------------------------------------------------------

int CountQuotes(const std::string &Text) {
  return static_cast<int>(std::count(Text.begin(), Text.end(), '"'));
}

// A long list keeps its end: "..." and the last 75 characters, with a quote
// cut in half made harmless.
std::string CutOverrideText(std::string Text) {
  // Example: a text of 80 characters loses its first 5 and comes back as "..." plus 75, while one
  // of exactly 75 is returned unchanged.
  if (Text.size() <= OverrideTextLimit)
    return Text;
  std::string tail = Text.substr(Text.size() - OverrideTextLimit);
  const int quotes = CountQuotes(tail);
  // One quote left means the cut fell inside the last quoted name, so its closing quote has no
  // partner and becomes a space; the rest of the name stays visible.
  if (quotes == 1) {
    std::replace(tail.begin(), tail.end(), '"', ' ');
  } else if (quotes % 2 == 1) {
    // With three or more quotes, an odd number means the first one closes a name whose start is
    // gone. Everything up to and including it is dropped: with 3 quotes and the first at position
    // 10, 11 characters go and one complete pair remains.
    tail.erase(0, tail.find('"') + 1);
  }
  return "..." + tail;
}

// ---- Window classes -------------------------------------------------------------

class CQZSaveLayoutOptsDialog : public CQZPatternDialog {
public:
  explicit CQZSaveLayoutOptsDialog(DialogStart_s Start)
      : CQZPatternDialog(SaveOptsNumber, Start, SaveLayoutOptsDialogCallback, Events()) {}

protected:
  // OK and Cancel both just close: each click has already been stored, so there is nothing left to
  // apply and nothing is undone.
  void OnOK() override { SaveLayoutOptsDialogCallback(DialogEvent_Close); }
  void OnCancel() override { SaveLayoutOptsDialogCallback(DialogEvent_Close); }

private:
  static std::vector<ControlEvent_s> Events() {
    return {{RelativeRadio, ControlEvent_s::Clicked, ERelative},
            {AbsoluteRadio, ControlEvent_s::Clicked, EAbsolute}};
  }
};

// Both ways of leaving send the Close event, so the callback's check that at least one part is
// selected applies to Cancel as well as to OK.
class CQZReadStyleOptsDialog : public CQZPatternDialog {
public:
  explicit CQZReadStyleOptsDialog(DialogStart_s Start)
      : CQZPatternDialog(ReadStyleNumber, Start, ReadStyleOptsDialogCallback, Events()) {}

protected:
  void OnOK() override { ReadStyleOptsDialogCallback(DialogEvent_Close); }
  void OnCancel() override { ReadStyleOptsDialogCallback(DialogEvent_Close); }

private:
  static std::vector<ControlEvent_s> Events() {
    using E = ControlEvent_s;
    return {{RFrameSize, E::Clicked, ERFrameSize}, {RPlotStyle, E::Clicked, ERPlotStyle},
            {RText, E::Clicked, ERText},           {RGeom, E::Clicked, ERGeom},
            {RStream, E::Clicked, ERStream},       {RContour, E::Clicked, ERContour},
            {RMerge, E::Clicked, ERMerge},         {RReplace, E::Clicked, ERReplace}};
  }
};

// Each click flips one include flag at once through the callback, so OK and Cancel have the same
// effect here too.
class CQZWriteStyleOptsDialog : public CQZPatternDialog {
public:
  explicit CQZWriteStyleOptsDialog(DialogStart_s Start)
      : CQZPatternDialog(WriteStyleNumber, Start, WriteStyleOptsDialogCallback, Events()) {}

protected:
  void OnOK() override { WriteStyleOptsDialogCallback(DialogEvent_Close); }
  void OnCancel() override { WriteStyleOptsDialogCallback(DialogEvent_Close); }

private:
  static std::vector<ControlEvent_s> Events() {
    using E = ControlEvent_s;
    return {{WPlotStyle, E::Clicked, EWPlotStyle}, {WText, E::Clicked, EWText},
            {WGeom, E::Clicked, EWGeom},           {WStream, E::Clicked, EWStream},
            {WContour, E::Clicked, EWContour},     {WFactory, E::Clicked, EWFactory}};
  }
};

class CQZDatasetOverrideDialog : public CQZPatternDialog {
public:
  explicit CQZDatasetOverrideDialog(DialogStart_s Start)
      : CQZPatternDialog(OverrideNumber, Start, DatasetOverrideDialogCallback, Events()) {}
  // The lists live as long as the dialog: a quit with it up ends the
  // window without OK or Cancel.
  ~CQZDatasetOverrideDialog() override { FreeOverrideLists(); }

protected:
  // List notifications are handled here because the event table below maps only the button's
  // click. The control number is in the low word of WParam and the notification code in the high
  // word; everything but a selection change or double-click of this list goes to the base class.
  bool OnCommand(win::WPARAM WParam, win::LPARAM LParam) override {
    if (win::LOWORD(WParam) == OverrideList) {
      const win::UINT note = win::HIWORD(WParam);
      if (note == win::LBN_SELCHANGE || note == win::LBN_DBLCLK) {
        DatasetOverrideDialogCallback(note == win::LBN_SELCHANGE ? ESelect : EDoubleClick);
        return true;
      }
    }
    return CQZPatternDialog::OnCommand(WParam, LParam);
  }

private:
  static std::vector<ControlEvent_s> Events() {
    return {{ChangeButton, ControlEvent_s::Clicked, EChange}};
  }
};

// ---- Dialog 95 ------------------------------------------------------------------

Boolean_t IsLoaderReader(int32_t Reader) {
  // The sign test must come first: ReaderOfDataSet gives -1 for an unknown reader, which must not
  // index the table. A reader with a converter function does not count as a loader.
  return Reader >= 0 && !DataSetReaders[Reader].ConverterFunction;
}

// The reader of data set Index: its number, or -1 (reported) for a name
// no reader has; the built-in reader is 0 when it has no name.
int32_t ReaderOfDataSet(int32_t Index, std::string *Name) {
  *Name = ListItem(OverrideReaderNames, Index);
  // An empty name is checked before the lookup, so data without a named reader gets number 0
  // rather than an error report.
  if (Name->empty())
    return 0;
  return GetDataSetReaderNum(Name->c_str());
}

// Lets the user replace the files of the selected data set, then updates both the stored list and
// its line. The line number serves as the data set index, which holds because
// FillDatasetOverrideList appends the lines in data set order.
void ChangeSelectedDataSet() {
  const ControlId_t list = Id(OverrideNumber, OverrideList);
  const int32_t line = DlgListGetSelectedItem(list);
  if (line < 0)
    return;
  std::string readerName;
  const int32_t reader = ReaderOfDataSet(line, &readerName);
  if (reader < 0)
    return;
  const Boolean_t loader = IsLoaderReader(reader);
  // A loader brings its own way to change its instructions and may have none, in which case the
  // change is refused. For a converter the data is plain files, so the general file selection is
  // used.
  DataSetInstructionOverride_pf override =
      loader ? DataSetReaders[reader].InstructionOverride : SelectReplacementDataFiles;
  if (!override) {
    ReportError("Not allowed to override the data source for this type of data");
    return;
  }
  const std::string files = ListItem(OverrideFileLists, line);
  StringList_pa names = StringListFromNLString(files.c_str());
  // An entry without names may give no list at all; the override function still needs one to fill.
  if (!names)
    names = StringListAlloc();
  // The list is passed by pointer and edited in place. It stays owned here and is freed below once
  // its names are joined again, one per line, and stored back.
  override(names);
  char *joined = StringListToNLString(names);
  StringListSetString(OverrideFileLists, line, joined ? joined : "");
  StringListDealloc(&names);
  FormatOverrideLine(readerName.empty() ? nullptr : readerName.c_str(), joined ? joined : "",
                     loader, line);
  std::free(joined);
  // Selects the line again after its text was replaced, so that a further Change... applies to the
  // same data set.
  DlgListSetSelectedItem(list, line);
}

// The pre-scan gives each data set's files as the layout quotes them; the
// list and the readers' overrides work on one name per line.
void UnquoteFileLists() {
  // Each entry is replaced at its own index, so the pairing with the reader names is kept. This
  // has to run before the dialog is launched, as its Init event builds the lines from these
  // entries.
  const int32_t count = StringListCount(OverrideFileLists);
  for (int32_t i = 0; i < count; i++) {
    const std::string quoted = ListItem(OverrideFileLists, i);
    char *names = UnquoteMultiLineString(quoted.c_str());
    StringListSetString(OverrideFileLists, i, names ? names : "");
    std::free(names);
  }
}

// Expects the layout name and the file lists to be in place. It frees nothing; the OK case that
// calls it releases them after the open.
void OpenOverriddenLayout() {
  const std::string name = OverrideLayoutName;
  Action_OpenLayout(name.c_str(), OverrideFileLists, LayoutAppend);
}

// ---- Templates ------------------------------------------------------------------

win::DialogTemplate OverrideTemplate() {
  // The control numbers given here must be the ones used by the event table and the callback, as
  // they are the only link between the template and the code.
  outputdlg::Items i;
  i.Label(2960, "Data sets of the layout (double-click to change):", 6, 4, 300);
  i.List_(OverrideList, 6, 18, 330, 90);
  i.Button(ChangeButton, "Change...", 6, 114, 60);
  i.OkCancelHelp(174, 114);
  return outputdlg::Frame("Override Layout Data", 342, 134, std::move(i));
}

win::DialogTemplate SaveOptsTemplate() {
  outputdlg::Items i;
  // The starting states in the template do not decide what is shown: the Init event sets both
  // radios from the global style.
  i.Radio(RelativeRadio, "Use &Relative Path Names", 8, 8, 132, true);
  i.Radio(AbsoluteRadio, "Use &Absolute Path Names", 8, 22, 132, false);
  i.CloseHelp(20, 42);
  return outputdlg::Frame("Save Layout Options", 146, 62, std::move(i));
}

win::DialogTemplate ReadStyleTemplate() {
  outputdlg::Items i;
  // The six check boxes are 13 units apart, from 16 to 81, inside a group that runs from 4 to 98.
  // A further row needs a taller group and moves the radios, the buttons and the frame height down
  // with it.
  i.Group(3011, "Include", 6, 4, 150, 94);
  i.Check(RFrameSize, "&Frame Size and Position", 12, 16, 140);
  i.Check(RPlotStyle, "&Plot style", 12, 29, 140);
  i.Check(RText, "&Text", 12, 42, 140);
  i.Check(RGeom, "&Geometries", 12, 55, 140);
  i.Check(RStream, "&Stream Positions", 12, 68, 140);
  i.Check(RContour, "&Contour Levels", 12, 81, 140);
  i.Radio(RMerge, "&Merge with Current Frame Style", 8, 104, 150, true);
  i.Radio(RReplace, "&Replace Current Frame Style", 8, 117, 150, false);
  i.CloseHelp(26, 136);
  return outputdlg::Frame("Paste Style Options", 162, 156, std::move(i));
}

win::DialogTemplate WriteStyleTemplate() {
  outputdlg::Items i;
  // The group holds five rows, from 16 to 68, and ends at 85. The factory defaults box at 90 lies
  // below it because it is an extra choice and not a part of the frame.
  i.Group(3047, "Include", 6, 4, 150, 81);
  i.Check(WPlotStyle, "&Plot style", 12, 16, 140);
  i.Check(WText, "&Text", 12, 29, 140);
  i.Check(WGeom, "&Geometries", 12, 42, 140);
  i.Check(WStream, "&Stream Positions", 12, 55, 140);
  i.Check(WContour, "&Contour Levels", 12, 68, 140);
  i.Check(WFactory, "&Include Factory Defaults", 8, 90, 150);
  i.CloseHelp(26, 108);
  return outputdlg::Frame("Copy Style Options", 162, 128, std::move(i));
}

// Asks for a file, whose dialog's Options... button opens more choices,
// and runs Act on it until Act succeeds or the user cancels; after a
// failure the name asked for last is offered again.
void AskUntilDone(int32_t Mode, const char *Title, std::string DefaultName,
                  const char *FilterDescription, const char *FilterPattern, int32_t HelpId,
                  FileDialogExtraButton_pf Options, Boolean_t (*Act)(const std::string &Name)) {
  // Act is a plain function pointer, so the lambdas passed in cannot capture anything; they read
  // the shared flags and the global style when they are called. This also means a change made
  // under Options... during a retry takes effect.
  for (;;) {
    std::string name;
    if (!DialogGetFileNameEx(Mode, &name, Title, DefaultName.c_str(), FilterDescription,
                             FilterPattern, MainWindow, HelpId, "Options...", Options, nullptr,
                             nullptr, nullptr, nullptr))
      return;
    DefaultName = name;
    if (Act(name))
      return;
  }
}

} // namespace layoutcmd
} // namespace

namespace lcmd = layoutcmd;

// ---- Layouts ------------------------------------------------------------------------

Boolean_t ConfirmLayoutClear() {
  // An empty layout has nothing to lose, so no question is asked and the answer is yes.
  if (!LayoutHasContent())
    return true;
  return ShowMessageBox(
      WithModifiedDataWarning("The current layout will be cleared.  Do you want to continue?")
          .c_str(),
      MessageBox_OkCancelQuestion);
}

// Runs the Open Layout prompt and picks one of three ends: an append, an open after the user
// agrees to clear the layout, or a hand-over to the override dialog. Only a failed direct open
// brings the prompt back.
void ChooseAndOpenLayout() {
  const Boolean_t hasContent = LayoutHasContent();
  std::string defaultName = CurrentLayoutFileName;
  for (;;) {
    std::string name;
    // The Append box is offered only when there is something to append to; otherwise its label and
    // flag are null. Data Override is offered in either case.
    if (!DialogGetFileNameEx(FileDialog_Read, &name, "Open Layout", defaultName.c_str(),
                             "Layout Files", lcmd::Filter(Filter_LayoutFile, "*.lay"), MainWindow,
                             1045, nullptr, nullptr, hasContent ? "Append" : nullptr,
                             hasContent ? &LayoutAppend : nullptr, "Data Override",
                             &LayoutDataOverride))
      return;
    defaultName = name;
    // LayoutAppend may still be set from an earlier prompt while the box was not shown this time,
    // so it counts only together with hasContent.
    const Boolean_t append = hasContent && LayoutAppend;
    // Refusing to clear the layout ends the whole command instead of asking for another file.
    if (!append && !ConfirmLayoutClear())
      return;
    if (LayoutDataOverride) {
      // Lists left from an earlier override are released before the new name is stored; the other
      // way round, the call would clear the new name as well.
      lcmd::FreeOverrideLists();
      lcmd::OverrideLayoutName = name;
      OpenLayoutWithOverride();
      // The override dialog is modeless, so the call returns while it is still up. The layout is
      // opened later by the OK event, and a failure there does not return to this prompt.
      return;
    }
    if (Action_OpenLayout(name.c_str(), nullptr, append))
      return;
  }
}

// Expects OverrideLayoutName to be set. If the pre-scan succeeds, the lists stay held for the
// dialog; if not, the layout is opened directly with its own data files.
void OpenLayoutWithOverride() {
  if (GetLayoutDataFileLists(lcmd::OverrideLayoutName.c_str(), &lcmd::OverrideFileLists,
                             &lcmd::OverrideReaderNames)) {
    lcmd::UnquoteFileLists();
    DlgLaunch(MakeControlId(MainWindowDialogNumber, 0, 0), lcmd::Id(lcmd::OverrideNumber, 0),
              FindDialogLauncher(lcmd::OverrideNumber), DialogMode_ModelessLocked);
    return;
  }
  // The name is copied because FreeOverrideLists clears the shared one before the open uses it.
  const std::string name = lcmd::OverrideLayoutName;
  lcmd::FreeOverrideLists();
  Action_OpenLayout(name.c_str(), nullptr, LayoutAppend && LayoutHasContent());
}

// Builds one line of the override list. A loader gives "READER : files" and a converter
// "ZYNARIS/READER (2 files) : files"; without a reader name, "ZYNARIS" stands alone. The names in
// FileNames are separated by newlines.
std::string OverrideLineText(const char *ReaderName, const char *FileNames, Boolean_t IsLoader) {
  char *quoted = QuoteMultiLineString(FileNames ? FileNames : "", false);
  std::string text = lcmd::CutOverrideText(quoted ? quoted : "");
  std::free(quoted);
  // A single space keeps something after the colon when there are no names to show.
  if (text.empty())
    text = " ";
  const char *reader = ReaderName && *ReaderName ? ReaderName : nullptr;
  if (IsLoader)
    return std::string(reader ? reader : "ZYNARIS") + " : " + text;
  const std::string files = FileNames ? FileNames : "";
  // The count comes from the uncut names, so it stays right when the shown text is shortened. One
  // newline separates two names: "a\nb" has one newline and gives 2 files.
  const int n = static_cast<int>(std::count(files.begin(), files.end(), '\n')) + 1;
  const std::string count = " (" + std::to_string(n) + (n == 1 ? " file" : " files") + ") : ";
  if (reader)
    return std::string("ZYNARIS/") + reader + count + text;
  return "ZYNARIS" + count + text;
}

// A negative Line appends, as when the list is filled; any other value replaces that line after a
// change. Redrawing is off in between so that the list repaints once.
void FormatOverrideLine(const char *ReaderName, const char *FileNames, Boolean_t IsLoader,
                        int32_t Line) {
  const ControlId_t list = lcmd::Id(lcmd::OverrideNumber, lcmd::OverrideList);
  const std::string text = OverrideLineText(ReaderName, FileNames, IsLoader);
  DlgSetRedraw(list, false);
  if (Line < 0)
    DlgListAppendItem(list, text.c_str());
  else
    DlgListReplaceItem(list, Line, text.c_str());
  DlgSetRedraw(list, true);
}

// Rebuilds all lines from the two shared lists, one per data set and in their order. A reader name
// that is not known is reported by the lookup, but its line is still added, so line numbers keep
// matching data set indexes.
void FillDatasetOverrideList() {
  const ControlId_t list = lcmd::Id(lcmd::OverrideNumber, lcmd::OverrideList);
  DlgListDeleteAllItems(list);
  const int32_t count = StringListCount(lcmd::OverrideFileLists);
  for (int32_t i = 0; i < count; i++) {
    std::string readerName;
    const int32_t reader = lcmd::ReaderOfDataSet(i, &readerName);
    const std::string files = lcmd::ListItem(lcmd::OverrideFileLists, i);
    FormatOverrideLine(readerName.empty() ? nullptr : readerName.c_str(), files.c_str(),
                       lcmd::IsLoaderReader(reader), -1);
  }
  if (count > 0)
    DlgListSetSelectedItem(list, 0);
  // With no data sets there is no selection to change, so the button is greyed.
  DlgSetSensitivity(lcmd::Id(lcmd::OverrideNumber, lcmd::ChangeButton), count > 0);
}

// A double-click does the same as the Change... button. Only OK opens the layout; Cancel and Close
// drop the dialog and the lists without opening anything.
void DatasetOverrideDialogCallback(int32_t Event) {
  ResetIncompleteMouseMode(0);
  switch (Event) {
  case DialogEvent_Init:
    FillDatasetOverrideList();
    return;
  case lcmd::ESelect:
    DlgSetSensitivity(lcmd::Id(lcmd::OverrideNumber, lcmd::ChangeButton),
                      DlgListGetSelectedItem(lcmd::Id(lcmd::OverrideNumber, lcmd::OverrideList)) >=
                          0);
    return;
  case lcmd::EChange:
  case lcmd::EDoubleClick:
    lcmd::ChangeSelectedDataSet();
    return;
  case DialogEvent_OK: {
    // The drop ends the dialog, which frees the lists: keep them for the open.
    std::string name = std::exchange(lcmd::OverrideLayoutName, {});
    StringList_pa files = std::exchange(lcmd::OverrideFileLists, nullptr);
    StringList_pa readers = std::exchange(lcmd::OverrideReaderNames, nullptr);
    DlgDrop(lcmd::Id(lcmd::OverrideNumber, 0));
    // The dialog's destructor has run by now and found the shared variables empty, so it freed
    // nothing that is still needed. They are filled again because OpenOverriddenLayout reads them
    // from there.
    lcmd::OverrideLayoutName = std::move(name);
    lcmd::OverrideFileLists = files;
    lcmd::OverrideReaderNames = readers;
    lcmd::OpenOverriddenLayout();
    // The dialog is already gone, so its destructor can no longer do this; the lists that were put
    // back have to be released here.
    lcmd::FreeOverrideLists();
    return;
  }
  case DialogEvent_Cancel:
  case DialogEvent_Close:
    DlgDrop(lcmd::Id(lcmd::OverrideNumber, 0));
    lcmd::FreeOverrideLists();
    return;
  default:
    return;
  }
}

// The path style is read when the save runs, after the prompt, so a change under Options...
// applies to this very save.
void ChooseAndSaveLayout() {
  lcmd::AskUntilDone(FileDialog_Write, "Save Layout", CurrentLayoutFileName, "Layout Files",
                     lcmd::Filter(Filter_LayoutFile, "*.lay"), 1050, LaunchSaveLayoutOpts,
                     [](const std::string &Name) {
                       return Action_SaveLayout(Name.c_str(),
                                                GlobalStyle.FileConfig.UseRelativePathsInLayouts,
                                                false, true);
                     });
}

void LaunchSaveLayoutOpts() {
  lcmd::LaunchOptions(lcmd::SaveOptsNumber);
}

void SaveLayoutOptsDialogCallback(int32_t Event) {
  ResetIncompleteMouseMode(0);
  // The reference writes straight into the global style, so the choice outlasts this command and
  // is also used by the plain Save entry, which shows no prompt.
  Boolean_t &relative = GlobalStyle.FileConfig.UseRelativePathsInLayouts;
  switch (Event) {
  case DialogEvent_Init:
    DlgToggleSet(lcmd::Id(lcmd::SaveOptsNumber, lcmd::RelativeRadio), relative);
    DlgToggleSet(lcmd::Id(lcmd::SaveOptsNumber, lcmd::AbsoluteRadio), !relative);
    return;
  case lcmd::ERelative:
    relative = true;
    return;
  case lcmd::EAbsolute:
    relative = false;
    return;
  case DialogEvent_Close:
    DlgDrop(lcmd::Id(lcmd::SaveOptsNumber, 0));
    return;
  default:
    return;
  }
}

// ---- Stylesheets ----------------------------------------------------------------------

void ChooseAndWriteStylesheet() {
  // Must come before the prompt: its Options... dialog shows these flags, and the action reads
  // them once a file is chosen.
  lcmd::ResetStyleIncludes();
  lcmd::AskUntilDone(FileDialog_Write, "Copy Style to File", CurrentStylesheetFileName,
                     "Stylesheets", lcmd::Filter(Filter_StyleFile, "*.sty"), 1070,
                     LaunchWriteStyleOpts, [](const std::string &Name) {
                       return Action_WriteStylesheet(Name.c_str(), lcmd::CurrentIncludes());
                     });
}

void LaunchWriteStyleOpts() {
  lcmd::LaunchOptions(lcmd::WriteStyleNumber);
}

namespace {
namespace layoutcmd {

Boolean_t FrameHasStreams() {
  return CurFrame && (!CurFrame->Streams.ThreeD.empty() || !CurFrame->Streams.TwoD.empty());
}

// The data set is tested before the variable, since a frame may exist without one; without a frame
// or a data set there are no contour levels to copy.
Boolean_t FrameHasContourVariable() {
  return CurFrame && CurFrame->DataSet &&
         IsVarEnabled(CurFrame->DataSet, CurFrame->GlobalContour.Var);
}

// A part the frame does not have is shown unchecked and greyed; its flag
// stays as it is (there is nothing to write).
void ShowIncludeIfPresent(int Control, Boolean_t Value, Boolean_t Present) {
  DlgToggleSet(Id(WriteStyleNumber, Control), Present && Value);
  DlgSetSensitivity(Id(WriteStyleNumber, Control), Present);
}

void LoadWriteStyleOpts() {
  // Without a current frame the pointer stays null, and the text and geometry boxes are greyed
  // just as for a frame that has none.
  const FrameAnnotations_s *a = CurFrame ? &GetFrameAnnotations(CurFrame) : nullptr;
  DlgToggleSet(Id(WriteStyleNumber, WPlotStyle), PlotStyleInclude);
  DlgToggleSet(Id(WriteStyleNumber, WFactory), FactoryDefaultsInclude);
  ShowIncludeIfPresent(WText, TextInclude, a && !a->Texts.empty());
  ShowIncludeIfPresent(WGeom, GeomInclude, a && !a->Geoms.empty());
  ShowIncludeIfPresent(WStream, StreamInclude, FrameHasStreams());
  ShowIncludeIfPresent(WContour, ContourInclude, FrameHasContourVariable());
}

// Maps a click to the flag it flips. Null tells the callback that the event belongs to no check
// box, and it is then ignored.
Boolean_t *WriteStyleFlag(int32_t Event) {
  switch (Event) {
  case EWPlotStyle:
    return &PlotStyleInclude;
  case EWText:
    return &TextInclude;
  case EWGeom:
    return &GeomInclude;
  case EWStream:
    return &StreamInclude;
  case EWContour:
    return &ContourInclude;
  case EWFactory:
    return &FactoryDefaultsInclude;
  default:
    return nullptr;
  }
}

// Merge and replace are missing on purpose: they are two values of one flag and are set by the
// callback, where flipping would go wrong on a second click of the same radio.
Boolean_t *ReadStyleFlag(int32_t Event) {
  switch (Event) {
  case ERPlotStyle:
    return &PlotStyleInclude;
  case ERText:
    return &TextInclude;
  case ERGeom:
    return &GeomInclude;
  case ERStream:
    return &StreamInclude;
  case ERContour:
    return &ContourInclude;
  case ERFrameSize:
    return &FrameSizeInclude;
  default:
    return nullptr;
  }
}

// Only the parts that can be pasted are listed. The merge and replace radios stay out, as one of
// them is always on and would make the check below pass every time.
constexpr int ReadStyleChecks[] = {RFrameSize, RPlotStyle, RText, RGeom, RStream, RContour};

Boolean_t AnyReadStyleCheck() {
  for (int c : ReadStyleChecks)
    if (DlgToggleGet(Id(ReadStyleNumber, c)))
      return true;
  return false;
}

} // namespace layoutcmd
} // namespace

void WriteStyleOptsDialogCallback(int32_t Event) {
  ResetIncompleteMouseMode(0);
  if (Event == DialogEvent_Init) {
    // The controls are set only while the dialog is up.
    if (DlgExists(lcmd::Id(lcmd::WriteStyleNumber, 0)))
      lcmd::LoadWriteStyleOpts();
    return;
  }
  if (Event == DialogEvent_Close) {
    DlgDrop(lcmd::Id(lcmd::WriteStyleNumber, 0));
    return;
  }
  // The flag is flipped and not read back from the control, so it matches the box only because
  // Init first sets the box from the flag. A new check box needs both steps.
  if (Boolean_t *flag = lcmd::WriteStyleFlag(Event))
    *flag = !*flag;
}

void ChooseAndReadStylesheet() {
  lcmd::ResetStyleIncludes();
  lcmd::AskUntilDone(FileDialog_Read, "Paste Style from File", CurrentStylesheetFileName,
                     "Stylesheets", lcmd::Filter(Filter_StyleFile, "*.sty"), 1065,
                     LaunchReadStyleOpts, [](const std::string &Name) {
                       return Action_ReadStylesheet(Name.c_str(), lcmd::CurrentIncludes());
                     });
}

void LaunchReadStyleOpts() {
  lcmd::LaunchOptions(lcmd::ReadStyleNumber);
}

// Handles the paste options: the part boxes flip their flags, while the two radios set MergeStyle
// to a fixed value, so clicking the chosen radio again changes nothing.
void ReadStyleOptsDialogCallback(int32_t Event) {
  ResetIncompleteMouseMode(0);
  auto id = [](int Control) { return lcmd::Id(lcmd::ReadStyleNumber, Control); };
  switch (Event) {
  case DialogEvent_Init:
    DlgToggleSet(id(lcmd::RFrameSize), lcmd::FrameSizeInclude);
    DlgToggleSet(id(lcmd::RPlotStyle), lcmd::PlotStyleInclude);
    DlgToggleSet(id(lcmd::RText), lcmd::TextInclude);
    DlgToggleSet(id(lcmd::RGeom), lcmd::GeomInclude);
    DlgToggleSet(id(lcmd::RStream), lcmd::StreamInclude);
    DlgToggleSet(id(lcmd::RContour), lcmd::ContourInclude);
    // Both radios come from the one flag, so exactly one of them is on after Init.
    DlgToggleSet(id(lcmd::RMerge), lcmd::MergeStyle);
    DlgToggleSet(id(lcmd::RReplace), !lcmd::MergeStyle);
    return;
  case lcmd::ERMerge:
    lcmd::MergeStyle = true;
    return;
  case lcmd::ERReplace:
    lcmd::MergeStyle = false;
    return;
  case DialogEvent_Close:
    // Checks what the boxes show at this moment. With none ticked the dialog stays open after the
    // message, so a paste cannot go ahead from here with nothing selected.
    if (!lcmd::AnyReadStyleCheck()) {
      ReportError("No details have been selected to load");
      return;
    }
    DlgDrop(lcmd::Id(lcmd::ReadStyleNumber, 0));
    return;
  default:
    if (Boolean_t *flag = lcmd::ReadStyleFlag(Event))
      *flag = !*flag;
  }
}

// ---- Colour maps -------------------------------------------------------------------

void ChooseAndCopyColorMap() {
  // Only the first prompt offers the current colour map's file; after a failed write the name just
  // tried is offered. There are no options here, so the simpler file prompt is used.
  std::string defaultName = CurrentColorMapFileName();
  for (;;) {
    std::string name;
    if (!DialogGetFileName(FileDialog_Write, &name, "Copy ColorMap to File", defaultName.c_str(),
                           "ColorMap Files", lcmd::Filter(Filter_ColorMapFile, "*.map"), MainWindow,
                           1076))
      return;
    defaultName = name;
    if (Action_WriteColorMap(name.c_str()))
      return;
  }
}

// Unlike the copy command, cancelling leaves the loop by break and not by return, so that the
// dialog's kind list is set back below. A successful load skips that step.
void ChooseAndPasteColorMap() {
  std::string defaultName = CurrentColorMapFileName();
  for (;;) {
    std::string name;
    if (!DialogGetFileName(FileDialog_Read, &name, "Paste ColorMap from File", defaultName.c_str(),
                           "ColorMap Files", lcmd::Filter(Filter_ColorMapFile, "*.map"), MainWindow,
                           1075))
      break;
    defaultName = name;
    if (Action_LoadColorMap(name.c_str()))
      return;
  }
  // The ColorMap dialog's kind list may show a kind the user browsed to;
  // nothing was loaded, so it goes back to the current kind (its lines
  // list the two-colour map before the user-defined one).
  int32_t line = GlobalStyle.ColorSpectrum.ContourColorMap;
  // Just these two kinds trade places between the enumeration and the list; for the others the
  // kind's value is the line number. If the current kind is ColorMap_UserDef, the line with the
  // value of ColorMap_TwoColor is selected.
  if (line == ColorMap_UserDef || line == ColorMap_TwoColor)
    line = line == ColorMap_UserDef ? ColorMap_TwoColor : ColorMap_UserDef;
  DlgOptionMenuSet(lcmd::Id(lcmd::ColorMapNumber, lcmd::ColorMapKindList), line);
}

// ---- Installation ---------------------------------------------------------------------

void AddLayoutCommandResources(win::ResourceTable *Table) {
  // The table is keyed by resource number, which differs from the dialog number used for
  // launching: 2957 goes with dialog 95, 3004 with 100, 3010 with 101 and 3046 with 103.
  Table->Dialogs[2957] = lcmd::OverrideTemplate();
  Table->Dialogs[3004] = lcmd::SaveOptsTemplate();
  Table->Dialogs[3010] = lcmd::ReadStyleTemplate();
  Table->Dialogs[3046] = lcmd::WriteStyleTemplate();
}

// Registers the resource adder, the four launchers and the menu operations, then adds the layout
// services to the main menu.
void InstallLayoutCommands() {
  AddEngineResourceAdder(AddLayoutCommandResources);
  RegisterDialogLauncher(lcmd::OverrideNumber, LaunchPatternDialog<lcmd::CQZDatasetOverrideDialog>);
  RegisterDialogLauncher(lcmd::SaveOptsNumber, LaunchPatternDialog<lcmd::CQZSaveLayoutOptsDialog>);
  RegisterDialogLauncher(lcmd::ReadStyleNumber, LaunchPatternDialog<lcmd::CQZReadStyleOptsDialog>);
  RegisterDialogLauncher(lcmd::WriteStyleNumber,
                         LaunchPatternDialog<lcmd::CQZWriteStyleOptsDialog>);
  // New Layout asks its question in the menu; then the page is cleared.
  RegisterMainMenuOperation(5001, [] { Action_NewLayout(); });
  RegisterMainMenuOperation(5002, ChooseAndOpenLayout);
  // The plain save writes to the current layout file name without a prompt, and does not ask again
  // if it fails.
  RegisterMainMenuOperation(5003, [] {
    Action_SaveLayout(CurrentLayoutFileName.c_str(),
                      GlobalStyle.FileConfig.UseRelativePathsInLayouts, false);
  });
  RegisterMainMenuOperation(5004, ChooseAndSaveLayout);
  RegisterMainMenuOperation(5200, ChooseAndWriteStylesheet);
  RegisterMainMenuOperation(5199, ChooseAndReadStylesheet);
  RegisterMainMenuOperation(5339, ChooseAndCopyColorMap);
  RegisterMainMenuOperation(5340, ChooseAndPasteColorMap);
  // The call hands back a record of services. Only the four layout entries are replaced before the
  // whole record is installed again, so what it held otherwise is kept; building a new record here
  // would lose that.
  MainMenuServices_s menu = InstallMainMenuServices({});
  menu.LayoutFileName = [] { return CurrentLayoutFileName; };
  menu.LayoutHasContent = [] { return LayoutHasContent(); };
  menu.ConfirmLayoutClear = ConfirmLayoutClear;
  // Opens without append and without data override, and asks no question itself; the question is a
  // separate service, ConfirmLayoutClear.
  menu.OpenLayout = [](const char *Layout) { Action_OpenLayout(Layout, nullptr, false); };
  InstallMainMenuServices(std::move(menu));
}

// True as soon as one of the three pieces of override state is held, so it also reveals a release
// that was only partly done.
Boolean_t LayoutOverrideListsHeld() {
  return !lcmd::OverrideLayoutName.empty() || lcmd::OverrideFileLists || lcmd::OverrideReaderNames;
}

// Puts the prompt toggles and the include flags back to their starting values and releases a
// pending override. The relative path choice is untouched, as it belongs to the global style.
void ResetLayoutCommands() {
  LayoutAppend = false;
  LayoutDataOverride = false;
  lcmd::ResetStyleIncludes();
  lcmd::FreeOverrideLists();
}
