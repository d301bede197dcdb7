// The macro loader: the stack of open files (the main file and up to five
// nested includes), the reading loop that sorts commands into the main list
// and function bodies, and the panel titles.
// Load-time messages name the line of the command in its own file.
#include "engine/macro/MacroLoader.h"

#include "engine/base/ErrorReport.h"
#include "engine/base/Files.h"
#include "engine/base/MacroHeader.h"
#include "engine/base/TextScan.h"
#include "engine/macro/CommandExecution.h"
#include "engine/macro/ExecutionState.h"
#include "engine/macro/MacroError.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/macro/MacroReader.h"
#include "engine/macro/MacroRunState.h"
#include "engine/macro/MacroVariables.h"
#include "engine/macro/SetValueInterface.h"
#include "engine/macro/ValueScan.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// Turns a macro file into linked lists of compressed commands. LoadMacroFile creates one
// MacroFileLoader; its Open drops the old lists and checks the header, then ReadAll passes
// commands one by one from ReadNext to Take. Take either changes where reading or storing goes on
// (an include pushes a file, a function definition redirects storage to its body) or appends the
// command to the current list. The lists are global and change while the load is under way, so a
// load that fails partway keeps what it had already stored and sets LastMacroLoadFailed.
StringList_pa MacroPanelTitles = nullptr;
int32_t LoadedMacroFileVersion = -1;
Boolean_t LastMacroLoadFailed = false;
uint32_t MacroListGeneration = 0;

namespace {

// One file being read: the main file at the bottom, included files above.
struct OpenMacroFile {
  FILE *File = nullptr;
  Boolean_t IsStandardInput = false;
  // Moved on by the number of lines each read consumed, and kept per file, so the count in a
  // parent resumes where it stood when an include ends.
  int32_t NextLine = 1; // the line after the header is line 1
};

void ReportLoadError(const char *Message, int32_t Line) {
  ReportMacroError(Message, Line, nullptr, false);
}

// Appends to a command list that starts empty, numbering its commands
// from 1.
class ListBuilder {
public:
  // First is the owning head pointer and must outlive the builder; the builder itself owns no
  // nodes.
  explicit ListBuilder(MacroCommandList *First) : First(First) {}

  void Append(const char *Text, int32_t Line, UniqueRawData RawData) {
    // The list owns the node through the previous node's Next, or through the head for the first
    // one, while Last only points at it. This makes appending constant in time, however long the
    // list is.
    auto node = std::make_unique<MacroCommandNode_s>();
    node->Text.reset(DupString(Text));
    node->LineNumber = Line;
    // Numbers follow the predecessor: after a command numbered 2 the next gets 3, and the first
    // gets 1.
    node->CommandNumber = static_cast<int16_t>(Last ? Last->CommandNumber + 1 : 1);
    node->RawData = std::move(RawData);
    node->Previous = Last;
    MacroCommandNode_s *added = node.get();
    if (Last)
      Last->Next = std::move(node);
    else
      *First = std::move(node);
    Last = added;
  }
  // False when nothing was appended or when the copy of the last text could not be allocated. The
  // node is linked even then, so callers check this after Append and stop the load.
  bool LastTextOk() const { return Last && Last->Text; }

private:
  MacroCommandList *First;
  MacroCommandNode_s *Last = nullptr;
};

// Gives null for an empty list, which tells AppendMacroFunction to set the head instead of a Next
// link.
MacroFunction_s *LastFunction() {
  MacroFunction_s *last = MacroFunctions.get();
  while (last && last->Next)
    last = last->Next.get();
  return last;
}

// The returned pointer is borrowed: MacroFunctions owns the new function. Appending at the end
// keeps definition order, which ReplaceEarlierDefinitions relies on to tell earlier functions from
// the new one.
MacroFunction_s *AppendMacroFunction() {
  auto function = std::make_unique<MacroFunction_s>();
  MacroFunction_s *added = function.get();
  if (MacroFunction_s *last = LastFunction())
    last->Next = std::move(function);
  else
    MacroFunctions = std::move(function);
  return added;
}

// For the string types Value carries a heap pointer; for other types it is not a string pointer
// and must not reach free.
void LoaderFreeOptionValue(int32_t Option, ArbParam_t Value) {
  const int32_t type = MacroOptionTable[Option].ValueType;
  if (IsStringValueType(type))
    std::free(reinterpret_cast<char *>(Value));
}

// options := { NAME | MNEMONIC | RETAIN | SHOWINMACROPANEL }
bool ReadMacroFunctionOptions(MacroFunction_s *Function, const char **Cursor, int32_t Line,
                              const char *CommandText) {
  while (SkipBlanks(Cursor) != '\0') {
    int32_t option = -1;
    double dValue = 0.0;
    ArbParam_t iValue = 0;
    if (!ScanActionOption(Cursor, Line, CommandText, ControlCommandToken,
                          MacroControl_MACROFUNCTION, &option, &dValue, &iValue))
      return false;
    switch (option) {
    case MacroOption_NAME:
      // Function takes over the heap string here, so it must not be freed again; a repeated NAME
      // frees the previous one.
      Function->Name.reset(reinterpret_cast<char *>(iValue));
      break;
    case MacroOption_MNEMONIC:
      // Only the first character is kept, so the string that carried it is freed right after.
      Function->Mnemonic = *reinterpret_cast<char *>(iValue);
      LoaderFreeOptionValue(option, iValue);
      break;
    case MacroOption_RETAIN:
      Function->Retain = iValue != 0;
      break;
    case MacroOption_SHOWINMACROPANEL:
      Function->ShowInMacroPanel = iValue != 0;
      if (Function->ShowInMacroPanel)
        Function->Retain = true;
      break;
    default:
      // The value was already scanned, so a string belonging to an option that is not accepted
      // here has to be released before leaving.
      LoaderFreeOptionValue(option, iValue);
      ReportInvalidOption(MacroControl_MACROFUNCTION, ControlCommandToken, option,
                          SetValueCommandToken, Line, CommandText);
      return false;
    }
  }
  // Checked only after the loop because the options may come in any order.
  if (!Function->Name) {
    ReportMacroError("Missing macro function name", Line, CommandText, true);
    return false;
  }
  return true;
}

// Deletes every function before Function with its name, after a warning.
void ReplaceEarlierDefinitions(MacroFunction_s *Function) {
  const char *name = Function->Name.get();
  // A name of exactly one blank is exempt, so several such functions can stand side by side.
  if (std::strcmp(name, " ") == 0)
    return;
  for (MacroFunction_s *earlier = MacroFunctions.get(); earlier && earlier != Function;) {
    // Taken before the deletion below, which destroys the earlier function together with its Next
    // link.
    MacroFunction_s *next = earlier->Next.get();
    if (earlier->Name && ustrcmp(earlier->Name.get(), name) == 0) {
      std::string warning =
          std::string("Macro Function named \"") + name + "\" has been redefined\n";
      ReportWarning(warning.c_str());
      DeleteMacroFunction(earlier);
    }
    earlier = next;
  }
}

// The whole of one load: the file stack, the list being filled and the
// function being defined.
class MacroFileLoader {
public:
  MacroFileLoader(Boolean_t RedefinitionCheck, Boolean_t QuickMacroFile)
      : RedefinitionCheck(RedefinitionCheck), QuickMacroFile(QuickMacroFile),
        Main(&MainMacroCommands) {}
  // Closes whatever is still open on every way out, including files left on the stack by a failure
  // inside a nested include.
  ~MacroFileLoader() { CloseAll(); }

  bool Open(const char *Path);
  bool ReadAll();

private:
  bool ReadNext(char *Compressed, UniqueRawData *RawData, int32_t *Line);
  bool Take(const char *Compressed, int32_t Line, UniqueRawData RawData);
  bool Include(const char *Compressed, int32_t Line);
  bool BeginFunction(const char *Compressed, int32_t Line);
  bool TakeQuickMacroCommand(const char *Compressed, int32_t Line, UniqueRawData RawData);
  void CloseAll();

  Boolean_t RedefinitionCheck;
  Boolean_t QuickMacroFile;
  std::vector<OpenMacroFile> Files;
  int32_t Reads = 0;
  ListBuilder Main;
  MacroFunction_s *Defining = nullptr;
  std::unique_ptr<ListBuilder> Body;
};

bool MacroFileLoader::Open(const char *Path) {
  OpenMacroFile main;
  if (Path) {
    // The name is a temporary heap copy, released at the end of this block.
    UniqueHeapString name(DupString(Path));
    if (name)
      OpenFileChecked(&main.File, name.get(), true, false, true, true, true);
  } else {
    main.File = stdin;
    main.IsStandardInput = true;
  }
  if (VerboseFlag)
    WriteLogLine(DebugLogStream(), "Loading %s, FileOk=%d", Path ? Path : "<stdin>",
                 main.File ? 1 : 0);
  // Happens even when the file could not be opened, so a failed load still leaves the main list
  // empty and only retained functions behind.
  FreeMacroFunctions(false);
  // Set again although LoadMacroFile did so, because FreeMacroFunctions has just rewound the call
  // levels to the main list.
  CurrentMacroCallLevel = -1; // nothing runs while a file loads
  if (!main.File)
    return false;
  // Pushed before the header check so that the destructor closes the file if the check fails.
  Files.push_back(main);
  if (!CheckMacroFileHeader(main.File))
    return false;
  // Kept apart from MacroFileVersion, which changes when the header of an included file is
  // examined.
  LoadedMacroFileVersion = MacroFileVersion;
  return true;
}

void MacroFileLoader::CloseAll() {
  // Standard input belongs to the process and stays open.
  for (OpenMacroFile &file : Files)
    if (!file.IsStandardInput)
      std::fclose(file.File);
  Files.clear();
}

// The next command of the innermost file, going back out of included files
// that have ended; an empty Compressed at the end of the main file.
bool MacroFileLoader::ReadNext(char *Compressed, UniqueRawData *RawData, int32_t *Line) {
  for (;;) {
    // Reads counts across all files of the load, including the empty read that ends each included
    // file. This also ends a load in which files keep including each other one after another.
    if (++Reads >= MaxMacroReadsPerLoad) {
      ReportError("Macro File Too Large");
      return false;
    }
    OpenMacroFile &file = Files.back();
    RawData_pa block = nullptr;
    int32_t lineCount = 0;
    *Line = file.NextLine;
    if (!ReadMacroCommand(file.File, nullptr, Compressed, &block, &lineCount, *Line))
      return false;
    RawData->reset(block);
    file.NextLine += lineCount;
    // With the main file and one include on the stack, an empty read closes the include and the
    // loop reads on in the main file, just after the INCLUDEMACRO command. An empty read at size 1
    // is returned and tells ReadAll that the load is complete.
    if (Compressed[0] || Files.size() == 1)
      return true;
    std::fclose(file.File);
    Files.pop_back();
  }
}

bool MacroFileLoader::ReadAll() {
  char compressed[CompressedCommandBufferSize];
  for (;;) {
    // Declared inside the loop so each command starts without a data block and hands its own over
    // to Take.
    UniqueRawData rawData;
    int32_t line = 0;
    if (!ReadNext(compressed, &rawData, &line))
      return false;
    if (!compressed[0])
      return true;
    if (!Take(compressed, line, std::move(rawData)))
      return false;
  }
}

bool MacroFileLoader::Take(const char *Compressed, int32_t Line, UniqueRawData RawData) {
  int32_t number = -1;
  MacroKeywordKind_e kind = InvalidCommandToken;
  // Only peeks, so the text stored below still begins with its command token.
  PeekMajorMacroCommand(Compressed, Line, &number, &kind);
  // These three commands steer the loader and are never stored. They are handled before the test
  // of Defining, so an include inside a function body feeds its commands into that body.
  if (kind == ControlCommandToken) {
    switch (number) {
    case MacroControl_INCLUDEMACRO:
      return Include(Compressed, Line);
    case MacroControl_MACROFUNCTION:
      return BeginFunction(Compressed, Line);
    case MacroControl_ENDMACROFUNCTION:
      if (!Defining) {
        ReportLoadError("ENDMACROFUNCTION Encountered Before MACROFUNCTION", Line);
        return false;
      }
      // Ends the redirection only; the finished function stays in MacroFunctions, and later
      // commands go to the main list again.
      Defining = nullptr;
      Body.reset();
      return true;
    default:
      break;
    }
  }
  // Comes before the quick-macro test, so the restriction on quick-macro files does not apply
  // inside function bodies.
  if (Defining) {
    Body->Append(Compressed, Line, std::move(RawData));
    return Body->LastTextOk();
  }
  if (QuickMacroFile)
    return TakeQuickMacroCommand(Compressed, Line, std::move(RawData));
  Main.Append(Compressed, Line, std::move(RawData));
  return Main.LastTextOk();
}

// INCLUDEMACRO "file": reading goes on in that file.
bool MacroFileLoader::Include(const char *Compressed, int32_t Line) {
  // The main file is not counted: with it and one include open, size is 2 and the depth compared
  // is 1.
  if (static_cast<int32_t>(Files.size()) - 1 >= MaxIncludeNesting) {
    ReportLoadError("Too Many Nested Includes", Line);
    return false;
  }
  // Variables are expanded now, at load time, because the file name may contain them and is needed
  // before reading can go on.
  char expanded[MaxExpandedCommandLength + 1];
  if (!ExpandMacroVariables(Compressed, Line, nullptr, 0, expanded))
    return false;
  const char *cursor = expanded;
  int32_t number = -1;
  MacroKeywordKind_e kind = InvalidCommandToken;
  // Called only to move the cursor past the command word to the file name; Take has already
  // identified the command.
  ScanMajorMacroCommand(&cursor, Line, &number, &kind, false);
  char *name = nullptr;
  if (!ScanMacroString(&cursor, NoMacroOption, Line, expanded, false, &name, true)) {
    ReportLoadError("Invalid Filename in INCLUDEMACRO Command", Line);
    return false;
  }
  UniqueHeapString fileName(name);
  OpenMacroFile included;
  if (!OpenFileChecked(&included.File, fileName.get(), true, false, true, false, true)) {
    ReportLoadError("Cannot open File in INCLUDEMACRO Command", Line);
    return false;
  }
  // IsMacroFile must run first, since the comparison uses the version it leaves in
  // MacroFileVersion. The next line puts the main file's version back whether or not the two
  // agree.
  const bool sameVersion = IsMacroFile(included.File) && MacroFileVersion == LoadedMacroFileVersion;
  MacroFileVersion = LoadedMacroFileVersion;
  if (!sameVersion) {
    // The file is not on the stack yet, so CloseAll would not reach it.
    std::fclose(included.File);
    ReportLoadError(
        "INCLUDEMACRO file has invalid header or is not the same version as it's parent", 1);
    return false;
  }
  // From here ReadNext takes commands from this file until it ends; the parent's NextLine was
  // already moved past the include command.
  Files.push_back(included);
  return true;
}

// MACROFUNCTION options: a new function whose body follows.
bool MacroFileLoader::BeginFunction(const char *Compressed, int32_t Line) {
  if (MacroConfigFileMode) {
    ReportLoadError("Only SetValue macro commands are allowed in the configuration file", Line);
    return false;
  }
  if (Defining) {
    ReportLoadError("Cannot Nest Macro Function Definitions", Line);
    return false;
  }
  MacroFunction_s *function = AppendMacroFunction();
  // Defaults only: functions of a quick-macro file start retained and shown, others neither, and
  // the options read below may change both.
  function->Retain = QuickMacroFile;
  function->ShowInMacroPanel = QuickMacroFile;
  const char *cursor = Compressed;
  int32_t number = -1;
  MacroKeywordKind_e kind = InvalidCommandToken;
  ScanMajorMacroCommand(&cursor, Line, &number, &kind, false);
  if (!ReadMacroFunctionOptions(function, &cursor, Line, Compressed))
    return false;
  // Has to wait until the options are read, since the name comes from them.
  if (RedefinitionCheck)
    ReplaceEarlierDefinitions(function);
  Defining = function;
  // The builder points into the function object, whose address stays the same when neighbouring
  // functions are unlinked.
  Body = std::make_unique<ListBuilder>(&function->Commands);
  return true;
}

// Outside definitions a quick-macro file may only add panel titles, which
// happens at once.
bool MacroFileLoader::TakeQuickMacroCommand(const char *Compressed, int32_t Line,
                                            UniqueRawData RawData) {
  int32_t number = -1;
  MacroKeywordKind_e kind = InvalidCommandToken;
  PeekMajorMacroCommand(Compressed, Line, &number, &kind);
  if (kind != ActionCommandToken || number != MacroAction_ADDMACROPANELTITLE) {
    ReportLoadError("Only macro function definitions or macro panel title assignments are "
                    "allowed in Quick Macro file",
                    Line);
    return false;
  }
  char expanded[MaxExpandedCommandLength + 1];
  // The data block is only lent to the command and is freed when this method returns.
  return ExpandMacroVariables(Compressed, Line, nullptr, 0, expanded) &&
         ExecuteCompressedCommand(expanded, Line, RawData.get(), false, 0);
}

} // namespace

// ---- Loading ---------------------------------------------------------------------

Boolean_t LoadMacroFile(const char *Path, Boolean_t RedefinitionCheck, Boolean_t QuickMacroFile) {
  CurrentMacroCallLevel = -1;
  Boolean_t loaded = false;
  {
    // The inner block destroys the loader, and so closes its files, before the main macro is
    // rewound and the viewer refreshed.
    MacroFileLoader loader(RedefinitionCheck, QuickMacroFile);
    loaded = loader.Open(Path) && loader.ReadAll();
  }
  LastMacroLoadFailed = !loaded;
  RewindMainMacro();
  GetMacroEngineServices().RefreshMacroViewer();
  return loaded;
}

// ---- Macro functions -------------------------------------------------------------

void FreeMacroFunctions(Boolean_t All) {
  FreeMacroCommandList(&MainMacroCommands);
  // Walks the owning links rather than the functions, so the head needs no special case. With A, B
  // and C where only B is retained, removing A leaves link on the head, which now owns B; link
  // then steps to B's Next, and C is removed there.
  std::unique_ptr<MacroFunction_s> *link = &MacroFunctions;
  while (*link) {
    if (All || !(*link)->Retain)
      *link = std::move((*link)->Next); // frees the function unlinked here
    else
      link = &(*link)->Next;
  }
  // The call levels of a stopped or failed run point into what was freed.
  ++MacroListGeneration;
  RewindMainMacro();
}

// ---- Quick-macro panel titles ----------------------------------------------------

Boolean_t AppendMacroPanelTitle(const char *Title) {
  // The list is created with the first title; if that allocation fails the result is false and the
  // title is not added.
  if (!MacroPanelTitles)
    MacroPanelTitles = StringListAlloc();
  return MacroPanelTitles && StringListAppendString(MacroPanelTitles, Title);
}

void FreeMacroPanelTitles() {
  StringListDealloc(&MacroPanelTitles);
}
