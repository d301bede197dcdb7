// Every writer of the engine, made to fail three ways, keeps the file it
// would have replaced byte for byte, says why in one error box (a second
// would mislead) and reports no success: a computation that cannot be done
// (a value that is not finite, a fit that cannot be made, a frame outside
// the work area, a control string that cannot be sent), a full disk (a
// file-size limit on the process) and a folder in which nothing can be
// created. Each writer is first run once where it can write, so that a row
// that writes nothing cannot pass.
//
// The rows come from the tables: every command of the action table that
// writes a file has rows (the others are listed as writing none), every
// export format of the export set-up's table is a row of $!EXPORT and every
// driver of the print set-up's table a row of $!PRINT; the writers that only
// dialogs reach (the configuration file, the macro recording, the equation
// file) are rows of their own. A command or format added to the tables
// without a row fails the coverage test. The engine is started once, as the
// host starts it, on the headless display.
#include "CommandsWritingNoFile.h"
#include "FailingWrites.h"
#include "StartedWorkArea.h"

#include "engine/action/GlobalStyleWriters.h"
#include "engine/action/MacroRecord.h"
#include "engine/addonapi/ZynAddOn.h"
#include "engine/data/DataSet.h"
#include "engine/data/FieldData.h"
#include "engine/dataops/EquationFiles.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/startup/Startup.h"
#include "platform/os/ReplacementFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace writersweep {

namespace fs = std::filesystem;
using redrawtable::GlobalStyleKept;
using zynaristest::CommandsWritingNoFile;
using redrawtable::StartedWorkArea;

const std::string OldBytes = "old bytes that must stay\n";

// The messages the writers give.
const std::string FileIOError = "File I/O Error.  Check disk space or file permissions.";
const std::string WriteError = "I/O Error while writing to file";
const std::string OpenError = "Cannot open file for writing.  Bad filename, invalid permissions, "
                              "or attempt to write to a directory.";
const std::string NotANumber = "Cannot write a value that is not a number";
const std::string BadSequence = "Invalid character sequence in startup or mopup string";
const std::string OutsideWorkArea =
    "Region selected to process is not completely contained inside of the workarea";

class WriterSweep;
// Writes the file at Path; the writer's own result.
using Write_f = std::function<bool(WriterSweep &, const std::string &Path)>;
// Makes the computation of the write impossible.
using Spoil_f = std::function<void(WriterSweep &)>;

// One writer. Setup (a macro) builds the page it writes from; Write writes
// the file (Ext is its file name's extension). Spoil makes the next write
// fail before its first byte with the message Spoiled, or Unspoilable says
// why no computation of this writer can fail. Full and Locked are the
// messages of a full disk and of a folder that cannot be written; Old is
// the earlier file.
struct Row {
  std::string Command; // of the action table; "" for a writer that only dialogs reach
  std::string Name;
  std::string Ext;
  std::string Setup;
  Write_f Write;
  Spoil_f Spoil = nullptr;
  std::string Spoiled = "";
  const char *Unspoilable = "";
  std::string Full = FileIOError;
  std::string Locked = OpenError;
  std::string Old = OldBytes; // the file the write would replace
  bool Writes = true;         // false for a format that is never written
};


// The words of an enumerated option's table, in the table's order.
std::vector<std::string> EnumWords(int32_t Option) {
  std::vector<std::string> words;
  const int16_t type = MacroOptionTable[Option].ValueType;
  for (int32_t i = 0; i < NumMacroEnumEntries; ++i)
    if (MacroEnumTable[i].EnumType == type)
      words.push_back(MacroEnumTable[i].Name);
  return words;
}

// ---- The pages ---------------------------------------------------------------------------------

// X, Y, P, U and V on 5 x 4 points: contours, vectors and streamtraces.
std::string FlowData() {
  std::string text = "VARIABLES = \"X\" \"Y\" \"P\" \"U\" \"V\"\nZONE I=5, J=4, F=POINT\n";
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 5; ++i)
      text += std::to_string(i) + " " + std::to_string(j) + " " + std::to_string(i * j) + " " +
              std::to_string(1 + 0.1 * j) + " " + std::to_string(0.3 - 0.1 * i) + "\n";
  return text;
}

const std::string FieldPage = "$!NEWLAYOUT\n$!READDATASET '\"flow.dat\"'\n$!FRAMEMODE = TWOD\n"
                              "$!FIELDLAYERS SHOWCONTOUR = YES\n$!GLOBALCONTOUR VAR = 3\n";
const std::string TwoZonePage = FieldPage + "$!DUPLICATEZONE SOURCEZONE = 1 IRANGE {MIN = 3}\n";
const std::string XYPage = "$!NEWLAYOUT\n$!READDATASET '\"xy.dat\"'\n$!FRAMEMODE = XY\n"
                           "$!CREATEXYMAP\n$!XYMAP [2] ASSIGN{YAXISVAR = 3}\n"
                           "$!ACTIVEXYMAPS = [1-2]\n$!XYMAP [1] LINES{FORM = CURVFIT}\n";
const std::string BoxPage = "$!NEWLAYOUT\n$!READDATASET '\"box.dat\"'\n$!FRAMEMODE = THREED\n"
                            "$!FIELDLAYERS SHOWCONTOUR = YES\n";
const std::string StreamPage =
    FieldPage + "$!GLOBALTWODVECTOR UVAR = 4 VVAR = 5\n"
                "$!GLOBALSTREAM STREAMTIMING { DOTIMEMARKS = YES DELTATIME = 0.5 }\n"
                "$!STREAMTRACE ADD STREAMTYPE = TWODLINE ALTSTARTPOS {X = 0.5 Y = 2}\n";
const std::string PolylinePage = FieldPage +
                                 "$!ATTACHGEOM POSITIONCOORDSYS = FRAME GEOMTYPE = LINESEGS "
                                 "XYZPOS {X = 20 Y = 50} RAWDATA\n1\n2\n0 0\n50 0\n";

// ---- The sweep ---------------------------------------------------------------------------------

// How a case makes its write fail.
enum class Failure { None, Spoiled, DiskFull, FolderLocked };

const char *FailureName(Failure F) {
  switch (F) {
  case Failure::None:
    return "written";
  case Failure::Spoiled:
    return "computation";
  case Failure::DiskFull:
    return "disk-full";
  case Failure::FolderLocked:
    return "locked-folder";
  }
  return "";
}

// The size up to which a file may grow while the disk is full: less than
// any writer's file.
constexpr std::uintmax_t FullDiskBytes = 12;

class WriterSweep : public StartedWorkArea {
public:
  // Runs Text as a macro (under the case's full disk); its result.
  bool RunMacro(const std::string &Text) {
    WriteText(Root / "step.mcr", "#!MC 750\n" + Text);
    return Under([&] { return Action_RunMacro((Root / "step.mcr").string().c_str()); });
  }

  // Runs Do, under the file-size limit when the case fills the disk.
  bool Under(const std::function<bool()> &Do) {
    return Case == Failure::DiskFull ? testsupport::WithFullDisk(FullDiskBytes, Do) : Do();
  }

  // The error boxes shown so far.
  std::vector<std::string> Errors() const {
    std::vector<std::string> errors;
    for (const RecordedBox &box : Recorder->Boxes)
      if (box.Kind == MessageBox_Error)
        errors.push_back(box.Text);
    return errors;
  }

  Failure Case = Failure::None;

protected:
  void SetUp() override {
    StartedWorkArea::SetUp();
    WriteText(Root / "flow.dat", FlowData());
    // A write past the file-size limit fails as on a full disk.
    os::FailWritesPastFileSizeLimit();
  }
};

// A writer that runs Macro, with "%F" standing for the file's path.
Write_f Macro(std::string Text) {
  return [Text](WriterSweep &T, const std::string &Path) {
    std::string text = Text;
    for (size_t at = text.find("%F"); at != std::string::npos; at = text.find("%F", at))
      text.replace(at, 2, Path);
    return T.RunMacro(text);
  };
}

// Values that are not a number in P of zone 1, stored as an add-on may
// store them.
void StoreNaN(WriterSweep &) {
  ASSERT_TRUE(CurFrame && CurFrame->DataSet);
  FieldData_pa values = GetFieldDataPtr(CurFrame->DataSet, 0, 2);
  ASSERT_NE(values, nullptr);
  for (int32_t i = 0; i < values->Count; ++i)
    SetFieldDataValue(values, i, std::numeric_limits<double>::quiet_NaN());
}

Spoil_f SpoilByMacro(std::string Text) {
  return [Text](WriterSweep &T) { T.Play(Text); };
}

// The current frame moved off the paper: no picture of it can be taken.
const Spoil_f FrameOffTheWorkArea = SpoilByMacro(
    "$!FRAMELAYOUT XYPOS {X = 40 Y = 40}\n$!EXPORTSETUP BITDUMPREGION = CURRENTFRAME\n");

// The job control string of Option holds a byte that cannot be sent.
Spoil_f BadControlString(const char *Option) {
  return SpoilByMacro(std::string("$!INTERFACE USEZYNARISPRINTDRIVERS = YES\n"
                                  "$!PRINTSETUP JOBCONTROL {") +
                      Option + " = '^999'}\n");
}

const char *SetupStringOf(const std::string &Driver) {
  if (Driver == "HPGL")
    return "HPGLSETUPSTR";
  if (Driver == "HPGL2")
    return "HPGL2SETUPSTR";
  if (Driver == "LASERGRAPHICS")
    return "LGSETUPSTR";
  return "POSTSETUPSTR";
}

std::string ExtOf(const std::string &Format) {
  if (Format == "PS" || Format == "PSIMAGE")
    return ".ps";
  if (Format == "EPS")
    return ".eps";
  if (Format == "TIFF")
    return ".tif";
  if (Format == "WINDOWSMETAFILE")
    return ".wmf";
  return ".out";
}

// $!EXPORT in each format of the export set-up's table.
std::vector<Row> ExportRows() {
  std::vector<Row> rows;
  for (const std::string &format : EnumWords(MacroOption_EXPORTFORMAT)) {
    Row r{"EXPORT", format, ExtOf(format), FieldPage,
          Macro("$!EXPORTSETUP EXPORTFORMAT = " + format +
                "\n$!EXPORTSETUP EXPORTFNAME = '%F'\n$!EXPORT\n")};
    const bool raster = format == "RASTERMETAFILE" || format == "TIFF" || format == "SGI" ||
                        format == "SUNVIEW" || format == "XWINDOWS" || format == "PSIMAGE";
    if (format == "SGI") {
      // Not written at all: every case is refused before a file is touched.
      r.Unspoilable = "the format is refused before anything is computed";
      r.Full = r.Locked = "This export format is not available";
      r.Writes = false;
    } else if (raster) {
      r.Spoil = FrameOffTheWorkArea;
      r.Spoiled = OutsideWorkArea;
      r.Full = WriteError;
    } else if (format == "WINDOWSMETAFILE") {
      r.Unspoilable =
          "the frames are recorded as drawing commands: no value of the page stops them";
      r.Full = WriteError;
    } else {
      r.Spoil = BadControlString(SetupStringOf(format));
      r.Spoiled = BadSequence;
      r.Full = WriteError;
    }
    rows.push_back(r);
  }
  return rows;
}

// $!PRINT to a file with each driver of the print set-up's table, and with
// the system's printer (the engine's drivers not used).
std::vector<Row> PrintRows() {
  std::vector<Row> rows;
  const std::string toFile = "$!INTERFACE USEZYNARISPRINTDRIVERS = YES\n"
                             "$!PRINTSETUP PRINTFNAME = '%F'\n$!PRINTSETUP SENDPRINTTOFILE = YES\n";
  for (const std::string &driver : EnumWords(MacroOption_DRIVER)) {
    Row r{"PRINT", driver, driver == "EPS" ? ".eps" : ".prn", FieldPage,
          Macro(toFile + "$!PRINTSETUP DRIVER = " + driver + "\n$!PRINT\n")};
    r.Spoil = BadControlString(SetupStringOf(driver));
    r.Spoiled = BadSequence;
    r.Full = WriteError;
    rows.push_back(r);
  }
  Row printer{"PRINT", "system printer", ".pdf", FieldPage,
              Macro(toFile + "$!INTERFACE USEZYNARISPRINTDRIVERS = NO\n$!PRINT\n"
                             "$!INTERFACE USEZYNARISPRINTDRIVERS = YES\n")};
  printer.Unspoilable = "the page is drawn as pixels: no value of the page stops it";
  printer.Full = WriteError;
  rows.push_back(printer);
  return rows;
}

// A recording of one command into Path.
bool RecordMacro(WriterSweep &T, const std::string &Path) {
  return T.Under([&] {
    const bool started = StartMacroRecording(Path.c_str());
    if (!started)
      return false;
    RecordRawLine("$!REDRAWALL");
    return EndMacroRecording(false) && started;
  });
}

// The configuration file of the Save Configuration dialog, named Path.
bool SaveConfiguration(WriterSweep &T, const std::string &Path) {
  const std::string kept = StartupNames.ConfigFileName;
  StartupNames.ConfigFileName = Path;
  const bool written = T.Under([] { return WriteConfigurationFile(false); });
  StartupNames.ConfigFileName = kept;
  return written;
}

// The equations of the Specify Equations dialog's box saved to Path.
Write_f SaveEquations(std::string Text) {
  return [Text](WriterSweep &T, const std::string &Path) {
    constexpr IndexRange_t whole = {0, -1, 0};
    return T.Under([&] {
      return SaveEquationFile(Path.c_str(), Text.c_str(), nullptr, whole, whole, whole,
                              FieldDataType_Invalid);
    });
  };
}

// The writers that only dialogs reach.
std::vector<Row> DialogRows() {
  std::vector<Row> rows;
  rows.push_back({"", "configuration", ".cfg", FieldPage, SaveConfiguration, nullptr, "",
                  "the settings are written as they are: nothing is computed", FileIOError,
                  "Unable to open temporary file to write configuration file."});
  // The new settings are merged into the earlier file.
  rows.back().Old = "#!MC 750\n$!PAPER SHOWGRID = NO\n";
  rows.push_back({"", "macro recording", ".mcr", FieldPage, RecordMacro, nullptr, "",
                  "the commands are recorded as they run: nothing is computed"});
  // An equation with a modifier that does not exist cannot be written.
  rows.push_back({"", "equations", ".eqn", FieldPage,
                  [](WriterSweep &T, const std::string &Path) {
                    return SaveEquations(T.Case == Failure::Spoiled ? "{P} = 1\n{P} = 2 : <Q=1>\n"
                                                                    : "{P} = {P} + 1\n")(T, Path);
                  },
                  [](WriterSweep &) {}, "Invalid equation modifier"});
  return rows;
}

std::vector<Row> Rows() {
  std::vector<Row> rows = {
      {"WRITEDATASET", "binary", ".plt", FieldPage, Macro("$!WRITEDATASET \"%F\" BINARY = YES\n"),
       StoreNaN, NotANumber},
      {"WRITEDATASET", "ASCII", ".dat", FieldPage, Macro("$!WRITEDATASET \"%F\" BINARY = NO\n"),
       StoreNaN, NotANumber},
      {"WRITECOLORMAP", "map", ".map", FieldPage, Macro("$!WRITECOLORMAP \"%F\"\n"), nullptr, "",
       "the colour map is written as it is stored: nothing is computed", FileIOError, FileIOError},
      {"SAVELAYOUT", "layout", ".lay", FieldPage, Macro("$!SAVELAYOUT \"%F\"\n"), nullptr, "",
       "a layout names the data files its page was read from and writes the page's settings "
       "as they are",
       FileIOError, FileIOError},
      {"WRITESTYLESHEET", "stylesheet", ".sty", FieldPage, Macro("$!WRITESTYLESHEET \"%F\"\n"),
       nullptr, "", "the frame's settings are written as they are: nothing is computed",
       FileIOError, FileIOError},
      {"EXTRACTFROMPOLYLINE", "points", ".dat", FieldPage,
       Macro("$!EXTRACTFROMPOLYLINE EXTRACTLINEPOINTSONLY = YES EXTRACTTOFILE = YES "
             "FNAME = \"%F\" RAWDATA\n1\n0.5 0.5 0\n"),
       StoreNaN, NotANumber},
      {"EXTRACTFROMGEOM", "line", ".dat", PolylinePage,
       [](WriterSweep &T, const std::string &Path) {
         T.PickAtFramePercent(20, 50);
         EXPECT_EQ(NumPickObjects, 1) << "the polyline was not picked";
         return Macro("$!EXTRACTFROMGEOM EXTRACTLINEPOINTSONLY = NO NUMPTS = 3 "
                      "EXTRACTTOFILE = YES FNAME = \"%F\"\n")(T, Path);
       },
       StoreNaN, NotANumber},
  };
  // Movies of each animation.
  const std::string movie = " CREATEMOVIEFILE = YES FNAME = '%F'\n";
  const struct {
    const char *Command;
    std::string Page, Options;
  } animations[] = {
      {"ANIMATEZONES", TwoZonePage, "START = 1 END = 2"},
      {"ANIMATEXYMAPS", XYPage, "START = 1 END = 2"},
      {"ANIMATECONTOURLEVELS", FieldPage, "START = 1 END = 3"},
      {"ANIMATEIJKPLANES", BoxPage, "PLANES = K START = 1 END = 3"},
      {"ANIMATEIJKBLANKING", BoxPage + "$!BLANKING IJK { INCLUDE = YES ZONE = 1 }\n",
       "NUMSTEPS = 2 IMINFRACT2 = 0.5 IMAXFRACT2 = 1"},
      {"ANIMATESTREAM", StreamPage, "STEPSPERCYCLE = 2 NUMCYCLES = 1"},
  };
  for (const auto &a : animations) {
    Row r{a.Command, "movie", ".rm", a.Page,
          Macro(std::string("$!") + a.Command + " " + a.Options + movie)};
    r.Spoil = SpoilByMacro("$!FRAMELAYOUT XYPOS {X = 40 Y = 40}\n");
    r.Spoiled = "The current frame is not inside of the work area";
    r.Full = WriteError;
    rows.push_back(r);
  }
  for (const std::vector<Row> &more : {ExportRows(), PrintRows(), DialogRows()})
    rows.insert(rows.end(), more.begin(), more.end());

  // A power fit needs values of one sign. Last of the table: a fit that
  // cannot be made leaves the drawing's interrupt set, which ends the next
  // macro before its first command (fixed on branch files, with the old
  // file that this fit emptied).
  rows.push_back({"WRITECURVEINFO", "points", ".txt", XYPage,
                  Macro("$!WRITECURVEINFO \"%F\" SOURCEMAP = 1 CURVEINFOMODE = CURVEPOINTS\n"),
                  SpoilByMacro("$!ALTERDATA EQUATION = '{A} = {A} - 15'\n"
                               "$!XYMAP [1] LINES{FORM = POWERFIT}\n"),
                  "Power fit error: Y values must be all > 0 or all < 0"});
  return rows;
}

// Every command of the action table writes a file through rows of the
// sweep or is listed as writing none; every export format and print
// driver of the tables has its row.
TEST(WriterSweepCoverage, EveryWriterOfTheTablesHasItsRows) {
  std::set<std::string> commands, exports, drivers;
  for (const Row &r : Rows()) {
    if (r.Command.empty())
      continue;
    commands.insert(r.Command);
    if (r.Command == "EXPORT")
      exports.insert(r.Name);
    if (r.Command == "PRINT")
      drivers.insert(r.Name);
  }
  std::set<std::string> table;
  for (int32_t i = 0; i < NumMacroActionCommands; ++i) {
    const std::string command = MacroActionCommandTable[i];
    table.insert(command);
    EXPECT_NE(commands.count(command) + CommandsWritingNoFile.count(command), 0u)
        << "$!" << command << " has no row in the writer sweep and is not listed as writing none";
    EXPECT_FALSE(commands.count(command) && CommandsWritingNoFile.count(command))
        << "$!" << command << " has rows and is listed as writing none";
  }
  for (const std::string &command : commands)
    EXPECT_TRUE(table.count(command)) << command << " is no command of the action table";
  for (const std::string &name : CommandsWritingNoFile)
    EXPECT_TRUE(table.count(name)) << name << " is no command of the action table";
  for (const std::string &format : EnumWords(MacroOption_EXPORTFORMAT))
    EXPECT_TRUE(exports.count(format)) << "export format " << format << " has no row";
  for (const std::string &driver : EnumWords(MacroOption_DRIVER))
    EXPECT_TRUE(drivers.count(driver)) << "print driver " << driver << " has no row";
}

std::string ReadBytes(const fs::path &File) {
  std::ifstream in(File, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The entries of Folder.
std::vector<std::string> Entries(const fs::path &Folder) {
  std::vector<std::string> names;
  for (const fs::directory_entry &e : fs::directory_iterator(Folder))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(WriterSweep, EveryWriterKeepsTheOldFileAndSaysWhyItFailed) {
  const GlobalStyleKept settings;
  const auto started = std::chrono::steady_clock::now();
  const std::vector<Row> rows = Rows();
  int index = 0;
  for (const Row &r : rows) {
    ++index;
    for (Failure failure :
         {Failure::None, Failure::DiskFull, Failure::FolderLocked, Failure::Spoiled}) {
      const std::string name = (r.Command.empty() ? std::string("dialog") : r.Command) + " " +
                               r.Name + ": " + FailureName(failure);
      SCOPED_TRACE(name);
      if (failure == Failure::Spoiled && *r.Unspoilable)
        continue;
      settings.Restore();
      ResetMacroRecording();
      Play("$!INTERFACE SHOWWAITDIALOGS = NO\n" + r.Setup);
      const fs::path folder = Root / "written" / (std::to_string(index) + FailureName(failure));
      fs::create_directories(folder);
      const std::string file = "out" + r.Ext;
      const fs::path target = folder / file;
      WriteText(target, r.Old);
      Case = failure;
      if (failure == Failure::Spoiled && r.Spoil)
        r.Spoil(*this);
      const size_t before = Errors().size();
      bool written = false;
      {
        std::unique_ptr<testsupport::LockedFolder> lock;
        if (failure == Failure::FolderLocked) {
          lock = std::make_unique<testsupport::LockedFolder>(folder);
          ASSERT_TRUE(lock->Locked()) << "the folder could not be made unwritable";
        }
        written = r.Write(*this, target.string());
      }
      Case = Failure::None;
      const std::vector<std::string> errors = Errors();
      const std::vector<std::string> said(errors.begin() + std::ptrdiff_t(before), errors.end());
      const std::string left = ReadBytes(target);
      if (failure == Failure::None && r.Writes) {
        EXPECT_TRUE(written) << testing::PrintToString(said);
        EXPECT_EQ(said, std::vector<std::string>{});
        EXPECT_NE(left, r.Old) << "nothing was written";
        continue;
      }
      EXPECT_FALSE(written) << "a failed write reported success";
      EXPECT_EQ(left, r.Old) << "the old file was not kept";
      EXPECT_EQ(Entries(folder), std::vector<std::string>{file});
      const std::string &message = failure == Failure::Spoiled        ? r.Spoiled
                                   : failure == Failure::FolderLocked ? r.Locked
                                                                      : r.Full;
      EXPECT_FALSE(said.empty()) << "no message said why";
      if (!said.empty()) {
        EXPECT_NE(said.front().find(message), std::string::npos) << testing::PrintToString(said);
      }
      // One message: a second one after the reason (as "nothing was
      // written" after a file that could not be opened) misleads.
      EXPECT_LE(said.size(), 1u) << testing::PrintToString(said);
    }
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("%zu writers in %.1f s\n", rows.size(), seconds);
}

// Every writer given a name that differs only in letter case from a file
// there makes the name it was given and leaves the other file byte for
// byte; the folders of the name are still found without regard to case.
// The rows of the sweep above, and the add-on data-file writer.
TEST_F(WriterSweep, EveryWriterMakesTheNameItWasGiven) {
  const GlobalStyleKept settings;
  const std::vector<Row> rows = Rows();
  int index = 0;
  for (const Row &r : rows) {
    ++index;
    if (!r.Writes)
      continue;
    SCOPED_TRACE((r.Command.empty() ? std::string("dialog") : r.Command) + " " + r.Name);
    settings.Restore();
    ResetMacroRecording();
    Play("$!INTERFACE SHOWWAITDIALOGS = NO\n" + r.Setup);
    const std::string folderName = "Case" + std::to_string(index);
    const fs::path folder = Root / "cased" / folderName;
    fs::create_directories(folder);
    const std::string other = "Out" + r.Ext;
    const std::string file = "out" + r.Ext;
    WriteText(folder / other, r.Old);
    std::string lower = folderName;
    lower[0] = 'c';
    const size_t before = Errors().size();
    const bool written = r.Write(*this, (Root / "cased" / lower / file).string());
    const std::vector<std::string> errors = Errors();
    EXPECT_TRUE(written) << testing::PrintToString(
        std::vector<std::string>(errors.begin() + std::ptrdiff_t(before), errors.end()));
    EXPECT_EQ(ReadBytes(folder / other), r.Old) << "the other file was written";
    EXPECT_EQ(Entries(folder), (std::vector<std::string>{other, file}));
    EXPECT_NE(ReadBytes(folder / file), "") << "nothing was written under the name given";
  }

  // The add-on data-file writer.
  const fs::path folder = Root / "cased" / "AddOn";
  fs::create_directories(folder);
  WriteText(folder / "Out.plt", OldBytes);
  const std::string name = (Root / "cased" / "addon" / "out.plt").string();
  int32_t debug = 0, isDouble = 0, iMax = 2, jMax = 1, kMax = 1, count = 2;
  double x[2] = {1, 2};
  int32_t doubles = 1;
  ZynUtilLockOn();
  EXPECT_EQ(ZynUtilZynIni(const_cast<char *>("t"), const_cast<char *>("X"),
                          const_cast<char *>(name.c_str()), nullptr, &debug, &isDouble),
            0);
  EXPECT_EQ(ZynUtilZynZne(const_cast<char *>("z"), &iMax, &jMax, &kMax, const_cast<char *>("BLOCK"),
                          nullptr),
            0);
  EXPECT_EQ(ZynUtilZynDat(&count, x, &doubles), 0);
  EXPECT_EQ(ZynUtilZynEnd(), 0);
  ZynUtilLockOff();
  EXPECT_EQ(ReadBytes(folder / "Out.plt"), OldBytes) << "the other file was written";
  EXPECT_EQ(Entries(folder), (std::vector<std::string>{"Out.plt", "out.plt"}));
}

} // namespace writersweep
