// Engine start-up (see Startup.h).
#include "engine/startup/Startup.h"
#include "engine/base/ServiceCensus.h"
#include "engine/fonts/StrokeFontFile.h"

#include "engine/base/ErrorReport.h"
#include "engine/base/MacroHeader.h"
#include "engine/base/Paths.h"
#include "engine/frame/FrameStack.h"
#include "engine/frame/PaperView.h"
#include "engine/macro/MacroInterpreter.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/macro/MacroLoader.h"
#include "engine/templates/FrameTemplates.h"
#include "engine/style/SetValue.h"
#include "engine/settings/StyleCore.h"
#include "engine/style/ValueRanges.h"
#include "platform/os/Os.h"

#include <cctype>
#include <fcntl.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

// Takes the engine from an emptied state to one holding its first frame, then loads what the
// command line named. InitEngineStartup lays down factory defaults, scans the arguments for the
// names the configuration step needs, plays the configuration file and only then parses the
// remaining options, so these land on top of configured values. The parsed words collect in
// StartupNames, which LoadQuickMacroFile, LoadAddOnsAtStartup and ProcessCommandLineFiles read
// afterwards. Work of other layers goes through a replaceable table of actions.
StartupNames_s StartupNames;
FILE *ScratchFile = nullptr;

namespace {

// What SaveStartupPaper kept; the factory paper until then.
PaperStyle_s StartupPaper;

// The engine home when ZYN75HOME is not set: share/zynaris beside the
// program's bin folder (the install layout, which the build tree mirrors).
std::string DefaultHomeDirectory() {
  const std::optional<std::string> bin = os::ExecutableDirectory();
  if (!bin)
    return ".";
  std::error_code error;
  // The weak form accepts a path whose last parts do not exist and still removes the "..", so a
  // bin folder /opt/z/bin gives /opt/z/share/zynaris whether or not that folder is there.
  const std::filesystem::path home = std::filesystem::weakly_canonical(
      std::filesystem::path(*bin) / ".." / "share" / "zynaris", error);
  return error ? std::string(".") : home.string();
}

StartupActions_s ActionsWithStandIns(StartupActions_s Actions) {
  if (!Actions.InitAddOnLists)
    Actions.InitAddOnLists = [] {};
  if (!Actions.LoadAddOn)
    Actions.LoadAddOn = [](const char *, const char *, LibraryType_e) { return true; };
  if (!Actions.ReadDataSet)
    Actions.ReadDataSet = [](const char *, const char *) { return true; };
  if (!Actions.OpenLayout)
    Actions.OpenLayout = [](const char *, const char *) { return true; };
  if (!Actions.LoadColorMap)
    Actions.LoadColorMap = [](const char *) { return true; };
  if (!Actions.ReadStylesheet)
    Actions.ReadStylesheet = [](const char *) { return true; };
  if (!Actions.RunMacroFile)
    Actions.RunMacroFile = [](const char *File) {
      ResetMacroCallStack();
      return ProcessMacroFile(File, true);
    };
  if (!Actions.ShowAboutBox)
    Actions.ShowAboutBox = [] {};
  if (!Actions.LaunchQuickMacroPanel)
    Actions.LaunchQuickMacroPanel = [] {};
  if (!Actions.Quit)
    Actions.Quit = [] {};
  if (!Actions.QuitRequested)
    Actions.QuitRequested = [] { return false; };
  return Actions;
}

StartupActions_s &Actions() {
  // Built on the first call, so the table is ready even for a caller that runs during static
  // initialisation.
  static StartupActions_s actions = ActionsWithStandIns({});
  return actions;
}

Boolean_t SameNoCase(const char *A, const char *B) {
  // The loop stops at the end of the shorter word, and the final comparison is true only when both
  // ended together: "c" against "config" leaves a terminator against 'o' and fails. The casts
  // matter because tolower is undefined for negative char values.
  for (; *A && *B; A++, B++)
    if (std::tolower((unsigned char)*A) != std::tolower((unsigned char)*B))
      return false;
  return *A == *B;
}

Boolean_t EndsWithNoCase(const std::string &Text, const char *Ending) {
  const size_t n = std::strlen(Ending);
  // The length test has to come first, because a text shorter than the ending would put the start
  // of the comparison before the string. For "a.MCR" and ".mcr" the comparison starts at index 1.
  return Text.size() >= n && SameNoCase(Text.c_str() + Text.size() - n, Ending);
}

// Name made absolute against the start directory; the name itself when
// that cannot be done.
std::string Absolute(const std::string &Name) {
  char *full = MakeAbsolutePath(Name.c_str(), StartDirectory);
  if (!full)
    return Name;
  std::string result = full;
  std::free(full);
  return result;
}

Boolean_t FileIsReadable(const std::string &Path) {
  // Opening the file tests existence and permission in one step. The answer holds for this moment
  // only, so callers that open the file later still check their own result.
  FILE *file = std::fopen(Path.c_str(), "r");
  if (!file)
    return false;
  std::fclose(file);
  return true;
}

// Name in a directory by PrependUserHomeDir or PrependHomeDir.
Boolean_t TryInHome(std::string *Name, Boolean_t (*Prepend)(char **)) {
  // Prepend receives the address of the pointer and may put another buffer there, so it gets a
  // heap copy, and whatever the pointer holds afterwards is freed. The caller's name changes only
  // when a readable file was found.
  char *path = strdup(Name->c_str());
  if (!path)
    return false;
  Boolean_t found = false;
  if (Prepend(&path) && path[0] && FileIsReadable(path)) {
    *Name = path;
    found = true;
  }
  std::free(path);
  return found;
}

// A quoted word of the reader's instruction string.
std::string Quoted(const std::string &Word) {
  std::string quoted = "\"";
  for (char c : Word) {
    // Quotes and backslashes inside the word get a backslash, so that they cannot end the quoted
    // word early: a"b becomes "a\"b".
    if (c == '"' || c == '\\')
      quoted += '\\';
    quoted += c;
  }
  return quoted + '"';
}

// Splits one argument at its plus signs and appends each piece as a quoted absolute name.
// "a.plt++b.plt" gives two names joined by a single '+', because the empty piece between the signs
// is dropped. The closing blank separates this argument's names from those of the next one.
void AppendDataFiles(const std::string &Argument) {
  std::string &instructions = StartupNames.ReaderInstructions;
  size_t start = 0;
  Boolean_t first = true;
  // A start equal to the size is still allowed: it yields an empty last piece, as after a trailing
  // '+', which is skipped. The step to plus + 1 then moves past the size and ends the loop.
  while (start <= Argument.size()) {
    size_t plus = Argument.find('+', start);
    if (plus == std::string::npos)
      plus = Argument.size();
    const std::string piece = Argument.substr(start, plus - start);
    if (!piece.empty()) {
      if (!first)
        instructions += '+';
      instructions += Quoted(Absolute(piece));
      first = false;
    }
    start = plus + 1;
  }
  instructions += ' ';
}

void OpenDebugLog(const char *File) {
  // Switched on before the file is looked at, so that -debug without a file still traces to the
  // current DebugLog. The failure branch below switches it off again.
  GlobalStyle.Interface.PrintDebug = true;
  if (!File)
    return;
  // Close-on-exec ("e"): no program the engine starts inherits the logs.
  // A log is written as the run goes, so it is opened in place rather than
  // through a replacement file: after a crash the lines up to it must be there.
  FILE *log = std::fopen(File, "we");
  if (log) {
    // Line by line, also for the trace lines written to it directly.
    std::setvbuf(log, nullptr, _IOLBF, 0);
    DebugLog = log;
    return;
  }
  const std::string message =
      std::string("Cannot write debug output to ") + File + ", permission denied";
  ReportError(message.c_str());
  GlobalStyle.Interface.PrintDebug = false;
  DebugLog = stderr;
  if (ScratchFile)
    std::fclose(ScratchFile);
  ScratchFile = nullptr;
}

Boolean_t OpenBatchLog() {
  // The log lies in the start directory, wherever the macro file is. Mode "w" empties a batch.log
  // left by an earlier run.
  const std::string path = Absolute("batch.log");
  // Written as the run goes and read after a crash too: opened in place.
  FILE *log = std::fopen(path.c_str(), "we");
  if (!log)
    return false;
  BatchLogFile = log;
  WriteLogLine(log, "Zynaris %s Batch Log", EngineVersionText);
  return true;
}

void ReplaceStyleString(char **Field, const std::string &Value) {
  // The copy is made before the old string is freed, so a failed allocation leaves the field with
  // its former value. The field must hold a heap string of its own or NULL, since free is called
  // on it.
  char *copy = strdup(Value.c_str());
  if (!copy)
    return;
  std::free(*Field);
  *Field = copy;
}

// The option and its argument; FALSE after reporting Missing when there is
// no next argument.
Boolean_t TakeNext(int Argc, const char *const *Argv, int *I, const char *Missing,
                   std::string *Value) {
  // The index moves only when there is a word to take, and the caller's loop then continues behind
  // it. The word itself is not examined: "-p -b" takes "-b" as the macro file name.
  if (*I + 1 >= Argc) {
    ReportError(Missing);
    return false;
  }
  *Value = Argv[++*I];
  return true;
}

Boolean_t SetMacroFile(const std::string &Name) {
  // Both -p and a plain .mcr argument end up here, so the limit of one macro file covers any
  // mixture of the two.
  if (!StartupNames.MacroFile.empty()) {
    ReportError("Only one -p flag or macro (.mcr) file allowed");
    return false;
  }
  StartupNames.MacroFile = Absolute(Name);
  return true;
}

// One option word (Arg begins with '-'); FALSE at a refusal.
Boolean_t ParseOption(int Argc, const char *const *Argv, int *I, Boolean_t *Stop) {
  const char *option = Argv[*I] + 1;
  std::string value;
  // Options match as whole words without regard to case, so "-B" is the batch option while
  // "-batch" is unknown and refused.
  auto is = [option](const char *Name) { return SameNoCase(option, Name); };
  StartupNames_s &n = StartupNames;
  // Accepted without effect at this point: PreScanCommandLine has already acted on NOSTDADDONS,
  // and the two embedding words change nothing in this parser.
  if (is("EMBEDDING") || is("EMBEDDED") || is("NOSTDADDONS"))
    return true;
  // PreScanCommandLine has already used these options and reported a missing argument. Here the
  // argument is only stepped over; otherwise ParseFileArgument would take the configuration file
  // or home directory for a data file.
  if (is("C") || is("H") || is("QM")) {
    if (*I + 1 < Argc)
      ++*I;
    return true;
  }
  if (is("datasetreader")) {
    if (!TakeNext(Argc, Argv, I, "Missing dataset reader name", &value))
      return false;
    n.ReaderName = value;
    // Every later argument belongs to the reader.
    for (int j = *I + 1; j < Argc; j++) {
      if (j > *I + 1)
        n.ReaderInstructions += '+';
      // The reader's words are quoted but, unlike the pieces in AppendDataFiles, not made
      // absolute, since they need not be file names. "-datasetreader R a b" sets the name R and
      // appends "a"+"b" to the instructions; Stop then keeps the outer loop from parsing these
      // words again.
      n.ReaderInstructions += Quoted(Argv[j]);
    }
    *Stop = true;
    return true;
  }
  if (is("ADDONFILE")) {
    if (!TakeNext(Argc, Argv, I, "Missing addonlist filename", &value))
      return false;
    n.AddOnListFile = Absolute(value);
    return true;
  }
  if (is("LOADADDON")) {
    if (!TakeNext(Argc, Argv, I, "Missing addon filename", &value))
      return false;
    // The name is kept as typed instead of being made absolute; LoadAddOnsAtStartup passes it on
    // later.
    n.DllAddOns.push_back(value);
    return true;
  }
  if (is("LOADAXADDON")) {
    if (!TakeNext(Argc, Argv, I, "Missing Active-X addon filename", &value))
      return false;
    n.ActiveXAddOns.push_back(value);
    return true;
  }
  if (is("DEBUG")) {
    // The next word is always the debug file, even when it looks like an
    // option ("-debug -p run.mcr" writes the log to "-p"); "-" alone, or no
    // word, keeps standard error.
    const char *file = nullptr;
    if (*I + 1 < Argc) {
      ++*I;
      if (std::strcmp(Argv[*I], "-") != 0)
        file = Argv[*I];
    }
    OpenDebugLog(file);
    return true;
  }
  if (is("X")) {
    n.MaximizeWindow = true;
    return true;
  }
  if (is("Q")) {
    // Command-line parsing comes after the configuration file, so this overrides pauses and delays
    // that the file switched on.
    GlobalStyle.Interface.EnablePauses = false;
    GlobalStyle.Interface.EnableDelays = false;
    return true;
  }
  if (is("P"))
    return TakeNext(Argc, Argv, I, "Missing macro filename", &value) && SetMacroFile(value);
  if (is("R")) {
    if (!TakeNext(Argc, Argv, I, "Missing routename", &value))
      return false;
    ReplaceStyleString(&GlobalStyle.PrintSetup.PrintFName, Absolute(value));
    // Naming a print file also turns on printing to a file. The flag goes through SetValue,
    // whereas the name is put into the record directly.
    SetValue(0, 0.0, 1, AssignOp_Equals, MacroOption_PRINTSETUP, MacroOption_SENDPRINTTOFILE, -1,
             -1, -1, -1, false);
    return true;
  }
  if (is("Y")) {
    if (!TakeNext(Argc, Argv, I, "Missing export routename", &value))
      return false;
    ReplaceStyleString(&GlobalStyle.ExportSetup.ExportFName, Absolute(value));
    return true;
  }
  if (is("F")) {
    if (!TakeNext(Argc, Argv, I, "Missing alternate font fname", &value))
      return false;
    n.FontFileName = Absolute(value);
    return true;
  }
  if (is("B")) {
    n.BatchRequested = true;
    return true;
  }
  if (is("SHOWPANEL")) {
    n.ShowQuickMacroPanel = true;
    return true;
  }
  if (is("Z")) {
    n.OpenMacroViewer = true;
    return true;
  }
  if (is("S")) {
    if (!TakeNext(Argc, Argv, I, "Missing stylesheet fname", &value))
      return false;
    n.StylesheetFile = Absolute(value);
    return true;
  }
  if (is("M")) {
    if (!TakeNext(Argc, Argv, I, "Missing colormap fname", &value))
      return false;
    n.ColorMapFile = Absolute(value);
    return true;
  }
  if (is("V")) {
    // Showing the version box ends the start: the false result makes InitEngineStartup fail just
    // as a refused option does, but no error is reported.
    Actions().ShowAboutBox();
    return false;
  }
  const std::string message = std::string("Unknown command line option: ") + Argv[*I];
  ReportError(message.c_str());
  return false;
}

// Sorts a plain argument by its ending, in any letter case. Whatever does not end in .mcr, .lay or
// .dll is taken as one or more data files, so a mistyped ending shows up only when the data is
// read.
Boolean_t ParseFileArgument(const std::string &Argument) {
  if (EndsWithNoCase(Argument, ".mcr"))
    return SetMacroFile(Argument);
  if (EndsWithNoCase(Argument, ".lay")) {
    if (!StartupNames.LayoutFile.empty()) {
      ReportError("Not allowed to specify multiple layout files on the command line");
      return false;
    }
    StartupNames.LayoutFile = Absolute(Argument);
    return true;
  }
  if (EndsWithNoCase(Argument, ".dll")) {
    StartupNames.DllAddOns.push_back(Argument);
    return true;
  }
  AppendDataFiles(Argument);
  return true;
}

void SetDefaultStartupNames() {
  StartupNames = StartupNames_s{};
}

void GetHomeFromEnvironment() {
  const char *home = std::getenv("ZYN75HOME");
  if (!home)
    return;
  // A variable that is set but empty means the current directory, while an unset one leaves the
  // default home in place.
  char *copy = strdup(*home ? home : ".");
  if (!copy)
    return;
  std::free(EngineHomeDirectory);
  EngineHomeDirectory = copy;
}

// No frames, no templates, the style records empty, files closed, the
// start-up names at their defaults.
Boolean_t ResetEngineGlobals() {
  // Goes first because it closes the log and scratch files of an earlier start before their
  // globals are set up anew.
  ResetEngineStartup();
  // The redraw services the engine installed before its start stay: only
  // the frames go.
  FrameStackServices_s frameServices = GetFrameStackServices();
  ResetFrameStack();
  InstallFrameStackServices(std::move(frameServices));
  ResetFrameTemplates();
  ResetStyleCore();
  StyleBase = StyleBase_Config;
  // This call takes the home from ZYN75HOME, but the folder beside the program replaces it just
  // below. GetHomeFromEnvironment applies the variable again later. It must follow ResetStyleCore,
  // which frees the strings of the style module.
  if (!SetStartDirectories())
    return false;
  char *home = strdup(DefaultHomeDirectory().c_str());
  if (!home)
    return false;
  std::free(EngineHomeDirectory);
  EngineHomeDirectory = home;
  return true;
}

// Plays a macro file of add-on loading commands.
void PlayListFile(const std::string &Path) {
  ResetMacroCallStack();
  // The result is dropped on purpose of flow: a list with errors does not stop the start.
  ProcessMacroFile(Path.c_str(), false);
}

// The add-on list named by -ADDONFILE, or else by ZYNADDONFILE.
void LoadExtraAddOnList() {
  // The option wins over the environment variable, and the variable is not even read when the
  // option was given. Having neither is normal and ends quietly.
  std::string name = StartupNames.AddOnListFile;
  const char *format = "Cannot open addon file %s";
  if (name.empty()) {
    const char *environment = std::getenv("ZYNADDONFILE");
    if (!environment || !*environment)
      return;
    name = Absolute(environment);
    format = "Cannot open addon file %s.  Check ZYNADDONFILE environment variable.";
  }
  std::string path = name;
  if (FindStartupFile(&path, true)) {
    PlayListFile(path);
    return;
  }
  // The first call only measures, and the extra byte holds the terminator. For the name "/x" and
  // the short format it returns 25, so 26 bytes are written and the string is cut back to 25.
  const int size = std::snprintf(nullptr, 0, format, name.c_str()) + 1;
  std::string message(size_t(size), '\0');
  std::snprintf(message.data(), message.size(), format, name.c_str());
  message.resize(size_t(size - 1));
  ReportError(message.c_str());
}

} // namespace

StartupActions_s InstallStartupActions(StartupActions_s New) {
  // Empty entries of the new table are filled before it is installed, and the previous table goes
  // back to the caller, who can restore it later.
  return std::exchange(Actions(), ActionsWithStandIns(std::move(New)));
}

// A name the user gave is looked for only against the start directory. A default name is looked
// for in the user's home and then in the engine home, so a personal file hides the installed one.
// Name is replaced by the full path on success and stays as it was otherwise.
Boolean_t FindStartupFile(std::string *Name, Boolean_t GivenByUser) {
  if (Name->empty())
    return false;
  if (GivenByUser) {
    const std::string path = Absolute(*Name);
    if (!FileIsReadable(path))
      return false;
    *Name = path;
    return true;
  }
  // Only a bare file name may be searched for in the homes: for "cfg/x" the file part is "x",
  // which differs from the whole, so the search is refused.
  if (!GetFileNamePart(Name->c_str()) || std::strcmp(GetFileNamePart(Name->c_str()), Name->c_str()))
    return false;
  return TryInHome(Name, PrependUserHomeDir) || TryInHome(Name, PrependHomeDir);
}

// Picks out the options that must be known before the configuration file is played: its own name,
// the home directory in which it is searched, the quick macro file and the standard add-on switch.
// Status is only ever cleared here, so the caller must set it beforehand. An error does not end
// the scan.
void PreScanCommandLine(int Argc, const char *const *Argv, Boolean_t *Status) {
  // Empties all collected names, so this scan has to run before ParseCommandLine; afterwards it
  // would discard what that function stored.
  SetDefaultStartupNames();
  for (int i = 1; i < Argc; i++) {
    const char *arg = Argv[i];
    if (arg[0] != '-')
      continue;
    const char *option = arg + 1;
    const char *missing = nullptr;
    std::string *target = nullptr;
    if (SameNoCase(option, "qm")) {
      missing = "Missing alternate quick macro fname";
      target = &StartupNames.QuickMacroFileName;
      StartupNames.QuickMacroFileGiven = true;
    } else if (SameNoCase(option, "c")) {
      missing = "Missing alternate config fname";
      target = &StartupNames.ConfigFileName;
      StartupNames.ConfigFileGiven = true;
    } else if (SameNoCase(option, "h")) {
      missing = "Missing home directory name for -h flag";
    } else if (SameNoCase(option, "nostdaddons")) {
      StartupNames.UseStandardAddOns = false;
      continue;
    } else {
      continue;
    }
    if (i + 1 >= Argc) {
      ReportError(missing);
      *Status = false;
      continue;
    }
    const std::string value = Absolute(Argv[++i]);
    // Of the options that reach this point only -h has no target; its value replaces the engine
    // home, and so overrides ZYN75HOME, which was read earlier.
    if (target) {
      *target = value;
    } else if (char *home = strdup(value.c_str())) {
      std::free(EngineHomeDirectory);
      EngineHomeDirectory = home;
    }
  }
}

Boolean_t ParseCommandLine(int Argc, const char *const *Argv) {
  for (int i = 1; i < Argc; i++) {
    Boolean_t stop = false;
    // The index is passed by address because an option may consume the words behind it.
    const Boolean_t ok =
        Argv[i][0] == '-' ? ParseOption(Argc, Argv, &i, &stop) : ParseFileArgument(Argv[i]);
    if (!ok)
      return false;
    if (stop)
      break;
  }
  // Tested after the loop so that -b and the macro file may come in either order.
  if (!StartupNames.BatchRequested)
    return true;
  if (StartupNames.MacroFile.empty()) {
    ReportError("No macro file specified for batch mode");
    return false;
  }
  BatchModeFlag = true;
  return OpenBatchLog();
}

Boolean_t OpenScratchFile() {
  // A directory set by the configuration file is kept; the environment is consulted only when
  // there is none.
  if (!GlobalStyle.TempDirectory)
    SetTempDirectory();
  if (GlobalStyle.TempDirectory) {
    std::string templ = os::ResolveFileName(GlobalStyle.TempDirectory);
    // The separator is added only when absent, so that "/tmp" and "/tmp/" both give the template
    // "/tmp/qzaXXXXXX".
    if (!templ.empty() && templ.back() != '/')
      templ += '/';
    // Created and opened in one exclusive step: the paste buffer is run
    // as macro commands, so no other process may get a file in under its
    // name. Close-on-exec: no program the engine starts may read or
    // change it.
    std::string name;
    ScratchFile = os::CreateTempStream(templ + "qzaXXXXXX", "w+", &name);
    if (ScratchFile) {
      fcntl(fileno(ScratchFile), F_SETFD, FD_CLOEXEC);
      // The file stays open; its name is not needed again.
      os::RemoveFile(name);
    }
  }
  // One message serves both ways of failing, no temporary directory at all and no file in it.
  if (ScratchFile)
    return true;
  ReportError("Unable to write to TEMP directory.  Change directory permissions or assign a new "
              "temporary directory by adding $!FILECONFIG TEMPFILEPATH=\"<tempdir>\" to your "
              "configuration file");
  return false;
}

// Returns nothing because no failure here stops the start: a file that is missing or refused by
// its header leaves the factory defaults, and one with errors keeps the settings made before or
// around them.
void LoadConfigurationFile() {
  std::string path = StartupNames.ConfigFileName;
  if (!FindStartupFile(&path, StartupNames.ConfigFileGiven)) {
    ReportWarning("Configuration file is missing.  Using factory defaults.");
    return;
  }
  StartupNames.ConfigFileName = path;
  FILE *file = std::fopen(path.c_str(), "rb");
  if (!file)
    return;
  // Stays at -1 when no version can be read from the header, which the first test below reports as
  // a bad header. Versions 700 to 750 are accepted, both ends included: 699 is out of date and 751
  // too new.
  int version = -1;
  ReadFileHeaderVersion(file, "MC", &version);
  std::fclose(file);
  if (version < 0) {
    ReportError("Bad header in configuration file.  Using factory defaults.");
    return;
  }
  if (version < 700) {
    ReportError("Configuration file is out of date.  Using factory defaults.");
    return;
  }
  if (version > 750) {
    ReportError("Configuration file is for a newer version of Zynaris.  Using factory defaults.");
    return;
  }
  // Frame style commands change the template of new frames; CurFrame stays
  // on it until the first frame is created.
  CurFrame = ConfigFrameTemplate;
  ResetMacroCallStack();
  MacroConfigFileMode = true;
  const Boolean_t ok = ProcessMacroFile(path.c_str(), false);
  FreeMacroFunctions(true);
  // The mode is switched off before the result is tested, so that a failed file does not leave
  // later macros running in configuration mode.
  MacroConfigFileMode = false;
  if (!ok)
    ReportWarning("Errors detected while processing configuration file.  Some or all "
                  "configuration options may not be in effect.");
}

void LoadQuickMacroFile() {
  std::string path = StartupNames.QuickMacroFileName;
  if (!FindStartupFile(&path, StartupNames.QuickMacroFileGiven)) {
    // Only a file the user named is missed aloud; the absence of the default quick macro file is
    // ordinary.
    if (StartupNames.QuickMacroFileGiven)
      ReportWarning("Cannot open quick macro file.");
    return;
  }
  StartupNames.QuickMacroFileName = path;
  if (!LoadMacroFile(path.c_str(), false, true))
    ReportWarning("Errors detected while processing quick macro file.  Some or all quick "
                  "macros may not be in effect!");
}

void LoadAddOnsAtStartup() {
  // The setting is saved rather than assumed, because the configuration file may have switched
  // interrupts off; restoring a plain true would undo that.
  const Boolean_t interrupts = GlobalStyle.Interface.EnableInterrupts;
  GlobalStyle.Interface.EnableInterrupts = false;
  std::string standard = "zynaris.add";
  if (StartupNames.UseStandardAddOns && FindStartupFile(&standard, false))
    PlayListFile(standard);
  // Each name is copied, since a .dll ending is cut off before the call: "foo.dll" shrinks from 7
  // to 3 characters and loads as "foo".
  for (std::string name : StartupNames.DllAddOns) {
    if (EndsWithNoCase(name, ".dll"))
      name.resize(name.size() - 4);
    Actions().LoadAddOn(name.c_str(), nullptr, LibraryType_V7X);
  }
  for (const std::string &name : StartupNames.ActiveXAddOns)
    Actions().LoadAddOn(name.c_str(), nullptr, LibraryType_V7ActiveX);
  LoadExtraAddOnList();
  GlobalStyle.Interface.EnableInterrupts = interrupts;
  // The lists are emptied so that a second call does not load the same command-line add-ons again.
  StartupNames.DllAddOns.clear();
  StartupNames.ActiveXAddOns.clear();
  StartupNames.AddOnListFile.clear();
  // The functions the list files defined go; the quick macros, loaded
  // before and retained, stay for the panel and for later macros.
  FreeMacroFunctions(false);
}

namespace {

void ProcessCommandLineFilesCounted() {
  StartupNames_s &n = StartupNames;
  StartupActions_s &actions = Actions();
  // Points into StartupNames, so it holds only while the instruction string is unchanged. Null
  // tells OpenLayout that no data was named.
  const char *instructions = n.ReaderInstructions.empty() ? nullptr : n.ReaderInstructions.c_str();
  // With a layout file the instructions are handed to OpenLayout below instead, so the data is not
  // read twice.
  if (instructions && n.LayoutFile.empty())
    actions.ReadDataSet(n.ReaderName.c_str(), instructions);
  if (!n.LayoutFile.empty())
    actions.OpenLayout(n.LayoutFile.c_str(), instructions);
  if (!n.ColorMapFile.empty())
    actions.LoadColorMap(n.ColorMapFile.c_str());
  if (!n.StylesheetFile.empty())
    actions.ReadStylesheet(n.StylesheetFile.c_str());
  // The macro comes last and therefore works on the data, layout, colours and styles loaded above.
  // None of these results is tested, so a failed load does not keep the later steps from running.
  if (!n.MacroFile.empty())
    actions.RunMacroFile(n.MacroFile.c_str());
  // If quitting was already requested, for instance by the macro, neither the panel nor a second
  // Quit may follow.
  if (actions.QuitRequested())
    return;
  if (n.ShowQuickMacroPanel && !BatchModeFlag)
    actions.LaunchQuickMacroPanel();
  if (BatchModeFlag)
    actions.Quit();
}

} // namespace

void ProcessCommandLineFiles() {
  // An error met while the command line's files load or its macro runs
  // fails the run, interactive or not.
  CountRunErrors(true);
  // The loading sits in a function of its own so that its early return still reaches the call that
  // ends the counting.
  ProcessCommandLineFilesCounted();
  CountRunErrors(false);
}

void SaveStartupPaper() {
  // The paper record holds no pointers, so plain assignment makes a full, independent copy.
  StartupPaper = GlobalStyle.Paper;
}

// Copies field by field because PaperSizeInfo is left out: the table of paper sizes keeps its
// current entries, while the selected size and the other paper settings return to the saved state.
void RestoreStartupPaper() {
  PaperStyle_s &paper = GlobalStyle.Paper;
  paper.BackgroundColor = StartupPaper.BackgroundColor;
  paper.IsTransparent = StartupPaper.IsTransparent;
  paper.OrientPortrait = StartupPaper.OrientPortrait;
  paper.ShowGrid = StartupPaper.ShowGrid;
  paper.ShowPaper = StartupPaper.ShowPaper;
  paper.ShowRuler = StartupPaper.ShowRuler;
  paper.PaperSize = StartupPaper.PaperSize;
  paper.RulerSpacing = StartupPaper.RulerSpacing;
  paper.PaperGridSpacing = StartupPaper.PaperGridSpacing;
  paper.RegionInWorkArea = StartupPaper.RegionInWorkArea;
}

Boolean_t InitStartupDefaults() {
  Boolean_t status = ResetEngineGlobals();
  InitRawColorMap();
  InitFactoryGlobalStyle();
  ClearFactoryStyleStrings();
  Actions().InitAddOnLists();
  // The order matters. At this point the factory strings are NULL, so the copy shares none;
  // SetDefaultFileNames then gives each record strings of its own, which can be freed separately.
  GlobalStyle = FactoryGlobalStyle;
  SetDefaultFileNames(&status);
  InitFactoryFrameTemplate(&status);
  InitValueRangeSpecs();
  InitConfigFrameTemplate(&status);
  ResetMacroCallStack();
  return status;
}

Boolean_t InitEngineStartup(int Argc, const char *const *Argv) {
  Boolean_t status = InitStartupDefaults();
  // Read before the command line is scanned, so that -h has the last word on the home directory.
  GetHomeFromEnvironment();
  PreScanCommandLine(Argc, Argv, &status);
  if (status)
    LoadConfigurationFile();
  // Every saved paper view starts as the whole paper of the configuration.
  FitPaperToWorkArea(GlobalStyle.Paper.PaperSize, &GlobalStyle.Paper, true);
  // Parsing stands first in the test, so the remaining options are checked and reported even when
  // an earlier step has already failed.
  if (!ParseCommandLine(Argc, Argv) || !status)
    return false;
  // Taken after the configuration and the fitting, so that RestoreStartupPaper returns to the
  // configured paper and not the factory one.
  SaveStartupPaper();
  if (!SetTempDirectory() || !OpenScratchFile())
    return false;
  FontFileName = StartupNames.FontFileName;
  Boolean_t fontStatus = true;
  LoadStrokeFontFile(&fontStatus);
  if (!fontStatus)
    return false;
  // The configuration file may have changed the limits, so the ranges derived from them are
  // renewed before the first frame is made.
  UpdateLimitDependentRanges();
  if (!CreateNewFrame(nullptr, false))
    return false;
  return true;
}

void ResetEngineStartup() {
  StartupNames = StartupNames_s{};
  StartupPaper = PaperStyle_s{};
  if (BatchLogFile)
    std::fclose(BatchLogFile);
  BatchLogFile = nullptr;
  BatchModeFlag = false;
  // The standard streams belong to the process and are not closed; only a log opened by -debug is.
  // Resetting each pointer after its close makes a repeated call harmless.
  if (DebugLog && DebugLog != stderr && DebugLog != stdout)
    std::fclose(DebugLog);
  DebugLog = stderr;
  if (ScratchFile)
    std::fclose(ScratchFile);
  ScratchFile = nullptr;
}

// Every member of StartupActions_s, for the census of the start.
ZYN_SERVICE_TABLE(StartupActions_s, Actions(), ActionsWithStandIns({}), InitAddOnLists, LoadAddOn,
                  ReadDataSet, OpenLayout, LoadColorMap, ReadStylesheet, RunMacroFile, ShowAboutBox,
                  LaunchQuickMacroPanel, Quit, QuitRequested)
