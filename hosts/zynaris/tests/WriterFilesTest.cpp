// The files the writers leave, seen through the zynaris executable: a movie
// that cannot be written, a data set holding values that are not finite
// (which no data file brings in), a write ended by a signal, and raster
// exports whose size does not fit their file. Each case leaves an old file in place beforehand;
// whatever fails must leave it byte for byte and no temporary file beside it. Raster pictures need
// the screen's picture, so those runs are headless interactive (-p), which end with a failure
// status when the macro failed. Runs that do not depend on each other start side by side.
#include "BuiltPrograms.h"
#include "ChildProcess.h"
#include "TempFolderTest.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

using namespace std::chrono_literals;
using testsupport::ReadFile;
using zynaristest::BuildDir;

// How long one run may take on a loaded machine.
constexpr std::chrono::minutes RunLimit{3};

const std::string OldBytes = "old bytes that must stay\n";

// How a run of zynaris is started.
struct RunKind {
  bool Headless = false;  // -p on the headless display, else -b
  int FileSizeBlocks = 0; // a file-size limit in blocks of 512 bytes (0: none)
};

// One run of zynaris on Macro in a folder of its own; Options go before
// the macro's.
class ZynarisRun {
public:
  ZynarisRun(const fs::path &Folder, const std::string &Macro, RunKind Kind,
             const std::vector<std::string> &Options = {})
      : Folder(Folder) {
    fs::create_directories(Folder);
    std::ofstream(Folder / "run.mcr", std::ios::binary) << Macro;
    const std::string zynaris = BuildDir() + "/bin/zynaris";
    std::vector<std::string> argv = {zynaris};
    if (Kind.FileSizeBlocks > 0)
      argv = {"/bin/sh", "-c",
              "ulimit -f " + std::to_string(Kind.FileSizeBlocks) + " && exec \"$0\" \"$@\"",
              zynaris};
    argv.insert(argv.end(), Options.begin(), Options.end());
    argv.insert(argv.end(), {Kind.Headless ? "-p" : "-b", "run.mcr"});
    testsupport::ChildOptions options{.WorkingDirectory = Folder.string(),
                                      .Unset = {"DISPLAY", "PLATFORM_DISPLAY"},
                                      .KeepOutput = true};
    if (Kind.Headless)
      options.Set.push_back("PLATFORM_DISPLAY=headless");
    Child = std::make_unique<testsupport::ChildProcess>(argv, options);
  }
  // The exit status once the run has ended (none when it did not end in
  // time); then what it said, on its output or in the batch log.
  std::optional<int> Status() {
    if (!Ended) {
      Ended = true;
      Result = Child->WaitForExit(RunLimit);
      Said = Child->Output() + ReadFile((Folder / "batch.log").string());
    }
    return Result;
  }
  // What the run said, its log lines joined (the log wraps long lines).
  std::string Messages() {
    Status();
    std::string joined = Said;
    for (char &c : joined)
      if (c == '\n')
        c = ' ';
    return joined;
  }
  // The entries of the folder whose names begin with Name, Name itself
  // included: what a write of Name left.
  std::vector<std::string> Left(const std::string &Name) const {
    std::vector<std::string> found;
    for (const fs::directory_entry &entry : fs::directory_iterator(Folder))
      if (entry.path().filename().string().rfind(Name, 0) == 0)
        found.push_back(entry.path().filename().string());
    return found;
  }

  fs::path Folder;
  std::unique_ptr<testsupport::ChildProcess> Child;

private:
  bool Ended = false;
  std::optional<int> Result;
  std::string Said;
};

class WriterFiles : public testsupport::TempFolderTest {
protected:
  WriterFiles() : TempFolderTest("zyn_writerfiles") {}
  // A fresh folder of the test holding Name with the old bytes.
  fs::path FolderWithOld(const std::string &Folder, const std::string &Name) {
    const fs::path folder = Root / Folder;
    fs::create_directories(folder);
    std::ofstream(folder / Name, std::ios::binary) << OldBytes;
    return folder;
  }
};

// ---- The movie --------------------------------------------------------------------------------

// Three zones side by side in a 2D frame: an animation of three steps.
std::string ThreeZoneMovie() {
  std::string macro = "#!MC 750\n";
  for (int z = 0; z < 3; ++z)
    macro += "$!CREATERECTANGULARZONE IMAX = 20 JMAX = 20 X1 = " + std::to_string(2 * z) +
             " Y1 = 0 X2 = " + std::to_string(2 * z + 1) + " Y2 = 1\n";
  return macro + "$!FRAMEMODE = TWOD\n$!FIELDLAYERS SHOWMESH = YES\n"
                 "$!ANIMATEZONES START = 1 END = 3 CREATEMOVIEFILE = YES FNAME = 'movie.rm'\n"
                 "$!QUIT\n";
}

// A recording that cannot write its movie (a file-size limit below one
// image, or batch mode, which has no screen picture to record) leaves the
// old movie as it was; one that can replaces it with an image per step.
TEST_F(WriterFiles, AMovieThatCannotBeWrittenLeavesTheOldMovie) {
  struct Case {
    const char *Name;
    RunKind Kind;
    int Status;
    const char *Message; // "" when the movie is written
  } cases[] = {
      // A headless run tells its unanswered box on standard error.
      {"size-limit", {true, 16}, 1, "Error: I/O Error while writing to file"},
      {"batch", {false, 0}, 1, "Cannot perform bit dump when in Batch Operation"},
      {"written", {true, 0}, 0, ""},
  };
  std::vector<std::unique_ptr<ZynarisRun>> runs;
  for (const Case &c : cases)
    runs.push_back(
        std::make_unique<ZynarisRun>(FolderWithOld(c.Name, "movie.rm"), ThreeZoneMovie(), c.Kind));
  for (size_t i = 0; i < runs.size(); ++i) {
    const Case &c = cases[i];
    ZynarisRun &run = *runs[i];
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(run.Status(), std::optional<int>(c.Status)) << run.Messages();
    EXPECT_EQ(run.Left("movie.rm"), std::vector<std::string>{"movie.rm"});
    if (*c.Message) {
      EXPECT_NE(run.Messages().find(c.Message), std::string::npos) << run.Messages();
      EXPECT_EQ(ReadFile((run.Folder / "movie.rm").string()), OldBytes);
      continue;
    }
    // Three raster metafile images, each a whole number of records.
    const auto size = fs::file_size(run.Folder / "movie.rm");
    EXPECT_EQ(size % 7680, 0u);
    EXPECT_GE(size, 3u * 7680);
    const std::string movie = ReadFile((run.Folder / "movie.rm").string());
    ASSERT_GE(movie.size(), 4u);
    EXPECT_EQ(movie.substr(0, 4), std::string("\x00\x00\x00\xE0", 4)) << "a raster metafile";
  }
}

// ---- Values that are not finite -----------------------------------------------------------------

// A binary data file (version 75) of the variables X, Y and C: zone 1 a
// 3 x 3 grid over 0..2 whose C holds Odd at its fifth point, zone 2 the
// same grid moved to x 10..12, all finite. Format 0 is BLOCK, 1 POINT; C is
// stored as CType (1 float, 2 double).
std::string BinaryFileWith(double Odd, int32_t CType = 1, int32_t Format = 0) {
  std::string bytes = "#!ZYV75 ";
  auto int32 = [&](int32_t v) { bytes.append(reinterpret_cast<const char *>(&v), 4); };
  auto real = [&](float v) { bytes.append(reinterpret_cast<const char *>(&v), 4); };
  auto value = [&](double v, int32_t Type) {
    if (Type == 1)
      return real(float(v));
    bytes.append(reinterpret_cast<const char *>(&v), 8);
  };
  auto text = [&](const std::string &t) {
    for (unsigned char c : t)
      int32(c);
    int32(0);
  };
  int32(1);
  text("odd values");
  int32(3);
  for (const char *name : {"X", "Y", "C"})
    text(name);
  for (const char *zone : {"first", "second"}) {
    real(299);
    text(zone);
    for (int32_t v : {Format, -1, 3, 3, 1})
      int32(v);
  }
  real(357);
  for (int zone = 0; zone < 2; ++zone) {
    real(299);
    int32(0);
    for (int32_t type : {1, 1, CType})
      int32(type);
    auto at = [&](int var, int p) -> double {
      if (var == 0)
        return p % 3 + 10 * zone;
      if (var == 1)
        return p / 3;
      return zone == 0 && p == 4 ? Odd : double(p) / 4;
    };
    const int32_t types[] = {1, 1, CType};
    for (int outer = 0; outer < (Format == 0 ? 3 : 9); ++outer)
      for (int inner = 0; inner < (Format == 0 ? 9 : 3); ++inner) {
        const int var = Format == 0 ? outer : inner, p = Format == 0 ? inner : outer;
        value(at(var, p), types[var]);
      }
  }
  return bytes;
}

// A value that is not finite has no place in a data set (no data file holds
// one, since the writers refuse them): a binary data file holding a NaN or an
// infinity is refused whatever road its values take in (a block read as
// stored, a POINT section, a block read value by value for an IJK skip),
// with a message naming where it lies. The run stops there and nothing is
// written.
TEST_F(WriterFiles, ValuesThatAreNotFiniteAreNotLoaded) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const std::string place = " (variable 3 of zone 1, point 5): data files hold finite values only.";
  struct Case {
    const char *Name;
    double Odd;
    int32_t CType;
    int32_t Format;
    const char *Options;
    std::string Message;
  } cases[] = {
      {"float-block", nan, 1, 0, "", "Cannot load a value that is not a number" + place},
      {"double-block", -inf, 2, 0, "", "Cannot load an infinite value" + place},
      {"float-point", inf, 1, 1, "", "Cannot load an infinite value" + place},
      {"double-skip", nan, 2, 0, " IJKSKIP { I = 2 }",
       "Cannot load a value that is not a number" + place},
  };
  std::vector<std::unique_ptr<ZynarisRun>> runs;
  for (const Case &c : cases) {
    const fs::path folder = FolderWithOld(c.Name, "out.dat");
    std::ofstream(folder / "odd.plt", std::ios::binary) << BinaryFileWith(c.Odd, c.CType, c.Format);
    runs.push_back(
        std::make_unique<ZynarisRun>(folder,
                                     std::string("#!MC 750\n$!READDATASET '\"odd.plt\"'") +
                                         c.Options + "\n$!WRITEDATASET \"out.dat\" BINARY = NO\n",
                                     RunKind{}));
  }
  for (size_t i = 0; i < runs.size(); ++i) {
    const Case &c = cases[i];
    ZynarisRun &run = *runs[i];
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(run.Status(), std::optional<int>(1)) << run.Messages();
    EXPECT_NE(run.Messages().find(c.Message), std::string::npos) << run.Messages();
    EXPECT_EQ(ReadFile((run.Folder / "out.dat").string()), OldBytes);
  }
}

// What a writer writes, the reader reads: a value that is not finite (a
// NaN an add-on wrote through the raw pointer; every setter refuses one) is refused by every writer
// of data values with a message naming where it is, and nothing is written; the finite values
// round-trip through the ASCII file.
TEST_F(WriterFiles, ValuesThatAreNotFiniteAreRefusedByEveryDataWriter) {
  const std::string notANumber = "Cannot write a value that is not a number (";
  struct Case {
    const char *Name;
    const char *Odd; // set by the add-on at variable 3 of zone 1, point 5
    std::string Commands;
    std::string Message; // "" when the write succeeds
  } cases[] = {
      {"ascii", "nan", "$!WRITEDATASET \"out.dat\" BINARY = NO\n",
       notANumber + "variable 3 (C) of zone 1, point 5): data files hold finite values only."},
      {"binary", "nan", "$!WRITEDATASET \"out.dat\" BINARY = YES\n",
       notANumber + "variable 3 (C) of zone 1, point 5)"},
      {"extraction", "nan",
       "$!EXTRACTFROMPOLYLINE EXTRACTLINEPOINTSONLY = YES EXTRACTTOFILE = YES "
       "FNAME = \"out.dat\" RAWDATA\n1\n0.5 0.5 0\n",
       notANumber + "variable 3 (C) of extracted point 1)"},
      // The finite zone is written, read back and written again alike.
      {"finite", "nan",
       "$!WRITEDATASET \"out.dat\" BINARY = NO ZONELIST = [2]\n"
       "$!READDATASET '\"out.dat\"'\n"
       "$!WRITEDATASET \"again.dat\" BINARY = NO\n",
       ""},
  };
  std::vector<std::unique_ptr<ZynarisRun>> runs;
  for (const Case &c : cases) {
    const fs::path folder = FolderWithOld(c.Name, "out.dat");
    std::ofstream(folder / "odd.plt", std::ios::binary) << BinaryFileWith(1.25);
    // The add-on runs before the macro: it reads the file and stores the
    // value that no file brings in.
    std::ofstream(folder / "viewprobe.txt", std::ios::binary)
        << "read macro $!READDATASET '\"odd.plt\"'\n"
        << "odd valueraw 1 3 5 " << c.Odd << "\n";
    runs.push_back(std::make_unique<ZynarisRun>(
        folder, "#!MC 750\n$!FRAMEMODE = TWOD\n" + c.Commands, RunKind{},
        std::vector<std::string>{"-loadaddon", ZYN_VIEW_PROBE_ADDON}));
  }
  for (size_t i = 0; i < runs.size(); ++i) {
    const Case &c = cases[i];
    ZynarisRun &run = *runs[i];
    SCOPED_TRACE(c.Name);
    run.Status();
    EXPECT_EQ(ReadFile((run.Folder / "viewprobe.log").string()), "read accepted\nodd accepted\n");
    if (c.Message.empty()) {
      EXPECT_EQ(run.Status(), std::optional<int>(0)) << run.Messages();
      const std::string written = ReadFile((run.Folder / "out.dat").string());
      EXPECT_NE(written, OldBytes);
      EXPECT_EQ(ReadFile((run.Folder / "again.dat").string()), written);
      continue;
    }
    EXPECT_EQ(run.Status(), std::optional<int>(1)) << run.Messages();
    EXPECT_NE(run.Messages().find(c.Message), std::string::npos) << run.Messages();
    EXPECT_EQ(ReadFile((run.Folder / "out.dat").string()), OldBytes);
    EXPECT_EQ(run.Left("out.dat"), std::vector<std::string>{"out.dat"});
  }
}

// ---- A write ended by a signal
// ------------------------------------------------------------------------

// A write of a few tens of megabytes, again and again: the run is ended by
// TERM, INT or HUP while one is under way (once its temporary file is
// there). The run ends by that signal, the old file is as it was and the
// temporary file is gone.
TEST_F(WriterFiles, AWriteEndedByASignalLeavesNoTemporaryFile) {
  const std::string macro = "#!MC 750\n"
                            "$!CREATERECTANGULARZONE IMAX = 1500 JMAX = 1500 X1 = 0 Y1 = 0 "
                            "X2 = 1 Y2 = 1\n"
                            "$!LOOP 1000\n$!WRITEDATASET \"big.dat\" BINARY = NO\n$!ENDLOOP\n";
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    ZynarisRun run(FolderWithOld(std::string("signal-") + std::to_string(signal), "big.dat"), macro,
                   {});
    const auto writing = [&] { return run.Left("big.dat").size() > 1; };
    const auto start = std::chrono::steady_clock::now();
    while (!writing() && run.Child->Running() &&
           std::chrono::steady_clock::now() - start < RunLimit)
      std::this_thread::sleep_for(2ms);
    ASSERT_TRUE(writing()) << "no write began: " << run.Child->Output();
    ASSERT_EQ(kill(run.Child->Pid(), signal), 0);
    while (run.Child->Running() && std::chrono::steady_clock::now() - start < RunLimit)
      std::this_thread::sleep_for(10ms);
    EXPECT_EQ(run.Status(), std::nullopt) << "the run did not end by the signal";
    EXPECT_EQ(run.Left("big.dat"), std::vector<std::string>{"big.dat"});
    EXPECT_EQ(ReadFile((run.Folder / "big.dat").string()), OldBytes);
  }
}

// Temporary files of the temp folder (the loader's converted data, written
// through a replacement file of its own) go too when a run is ended by a
// signal while they exist: a run reading an ASCII data file again and
// again is ended by TERM once one is there, and the folder is left empty.
TEST_F(WriterFiles, TemporaryFilesOfTheTempFolderGoOnASignal) {
  std::string data = "VARIABLES = \"X\" \"Y\" \"P\"\nZONE I=300, J=300, F=POINT\n";
  for (int j = 0; j < 300; ++j)
    for (int i = 0; i < 300; ++i)
      data += std::to_string(i) + " " + std::to_string(j) + " " + std::to_string(i * j) + "\n";
  const fs::path folder = FolderWithOld("temp-folder", "old.dat");
  fs::create_directories(folder / "tmp");
  std::ofstream(folder / "grid.dat", std::ios::binary) << data;
  ZynarisRun run(folder,
                 "#!MC 750\n$!FILECONFIG TEMPFILEPATH = 'tmp'\n"
                 "$!LOOP 1000\n$!READDATASET '\"grid.dat\"'\n$!ENDLOOP\n",
                 {});
  const auto inTemp = [&] { return !fs::is_empty(folder / "tmp"); };
  const auto start = std::chrono::steady_clock::now();
  while (!inTemp() && run.Child->Running() && std::chrono::steady_clock::now() - start < RunLimit)
    std::this_thread::sleep_for(2ms);
  ASSERT_TRUE(inTemp()) << "no temporary file was made: " << run.Child->Output();
  ASSERT_EQ(kill(run.Child->Pid(), SIGTERM), 0);
  while (run.Child->Running() && std::chrono::steady_clock::now() - start < RunLimit)
    std::this_thread::sleep_for(10ms);
  EXPECT_EQ(run.Status(), std::nullopt) << "the run did not end by the signal";
  std::vector<std::string> left;
  for (const fs::directory_entry &e : fs::directory_iterator(folder / "tmp"))
    left.push_back(e.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{});
}

// ---- Raster export sizes
// ----------------------------------------------------------------------------

std::string ExportMacro(const char *Format, const char *Factor, const char *Name) {
  return std::string("$!EXPORTSETUP EXPORTFORMAT = ") + Format +
         "\n$!EXPORTSETUP EXPORTSCALEFACTOR = " + Factor + "\n$!EXPORTSETUP EXPORTFNAME = '" +
         Name + "'\n$!EXPORT\n";
}

constexpr const char *Plot = "#!MC 750\n"
                             "$!CREATERECTANGULARZONE IMAX = 10 JMAX = 10 X1 = 0 Y1 = 0 X2 = 1 "
                             "Y2 = 1\n$!FRAMEMODE = TWOD\n$!REDRAW\n";

// The sizes a raster file computes from the export scale factor (the
// PostScript image's bounding box in whole points, the TIFF resolution as
// 32-bit fractions) are refused when they do not fit, never wrapped: an
// error box says which factors fit, the run fails and the old file stays.
// Formats whose sizes do not follow from the factor are written whatever
// it is.
TEST_F(WriterFiles, ExportSizesThatDoNotFitTheirFileAreRefused) {
  struct Case {
    const char *Format;
    const char *Factor;
  } refused[] = {
      {"PSIMAGE", "1e7"}, {"PSIMAGE", "1e150"}, {"PSIMAGE", "1e-7"},
      {"TIFF", "1e7"},    {"TIFF", "1e150"},    {"TIFF", "1e-5"},
  };
  std::vector<std::unique_ptr<ZynarisRun>> runs;
  for (const Case &c : refused) {
    const std::string name = std::string(c.Format) + "-" + c.Factor;
    runs.push_back(std::make_unique<ZynarisRun>(
        FolderWithOld(name, "picture"),
        Plot + ExportMacro(c.Format, c.Factor, "picture") + "$!QUIT\n", RunKind{true, 0}));
  }
  // Sizes that fit, and formats that take no size from the factor, in one
  // run.
  const fs::path fitting = FolderWithOld("fitting", "ps-image");
  const std::string written = std::string(Plot) + ExportMacro("PSIMAGE", "2", "ps-image") +
                              ExportMacro("TIFF", "2", "tiff") +
                              ExportMacro("SUNVIEW", "1e150", "sun") +
                              ExportMacro("XWINDOWS", "1e150", "xwd") +
                              ExportMacro("RASTERMETAFILE", "1e150", "rm") + "$!QUIT\n";
  ZynarisRun fit(fitting, written, RunKind{true, 0});
  for (size_t i = 0; i < runs.size(); ++i) {
    const Case &c = refused[i];
    ZynarisRun &run = *runs[i];
    SCOPED_TRACE(std::string(c.Format) + " " + c.Factor);
    EXPECT_EQ(run.Status(), std::optional<int>(1)) << run.Messages();
    // The refusal's text is the graphics tests' to check.
    EXPECT_NE(run.Messages().find("window \"Error\""), std::string::npos) << run.Messages();
    EXPECT_EQ(ReadFile((run.Folder / "picture").string()), OldBytes);
    EXPECT_EQ(run.Left("picture"), std::vector<std::string>{"picture"});
  }
  ASSERT_EQ(fit.Status(), std::optional<int>(0)) << fit.Messages();
  const std::string image = ReadFile((fitting / "ps-image").string());
  int left = 0, bottom = 0, right = 0, top = 0;
  ASSERT_EQ(std::sscanf(image.c_str(), "%%!PS-Adobe-2.0\n%%%%BoundingBox: %d %d %d %d", &left,
                        &bottom, &right, &top),
            4)
      << image.substr(0, 80);
  EXPECT_GT(right, left);
  EXPECT_GT(top, bottom);
  for (const char *name : {"tiff", "sun", "xwd", "rm"})
    EXPECT_GT(fs::file_size(fitting / name), 1000u) << name;
}

} // namespace
