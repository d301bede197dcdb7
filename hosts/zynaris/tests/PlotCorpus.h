// The tests' plot corpus and what the sweeps over it share: every plot macro
// kept in the tests' data folders and in the examples, and those the site
// program writes for the example project; batch runs of the engine on them,
// one engine start for all the plots that run in one folder; and the
// comparison of the pictures they export (EPS rendered by Ghostscript, the
// screen's raster export).
#pragma once

#include "BuiltPrograms.h"
#include "PictureFiles.h"
#include "platform/gdi/GdiTypes.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#ifndef ZYN_SOURCE_DIR
#error "the sweeps read their corpus from the source tree: define ZYN_SOURCE_DIR"
#endif

namespace plotcorpus {

namespace fs = std::filesystem;

constexpr std::chrono::seconds RunLimit{600};

struct Plot_s {
  std::string Name; // the macro's place, for messages and the rows
  std::string Body; // its macro lines after the header line
  fs::path Folder;  // where it runs: a copy in the test's folder
};

// What a sweep leaves out, and why.
struct Row_s {
  std::string Where;
  std::string Reason;
};

// Macro files of the corpus folders that draw no plot.
inline const Row_s NotPlots[] = {
    {"engine/macro/tests/data/setvalue_paths.mcr",
     "style paths for the macro reader's tests: it reads no data and draws no plot"},
};

// Commands that change a plot's data set: a layout of such a plot can only
// be saved once its data set is written, as Save Layout asks the user to.
inline const char *const DataChangingCommands[] = {
    "ALTERDATA",          "AVERAGECELLCENTERDATA", "CREATECIRCULARZONE",     "CREATEFEBOUNDARY",
    "CREATEISOZONES",     "CREATEMIRRORZONES",     "CREATERECTANGULARZONE",  "CREATESIMPLEXYZONE",
    "CREATESLICEZONE",    "CREATESTREAMZONES",     "DELETEZONES",            "DUPLICATEZONE",
    "EXTRACTFROMGEOM",    "EXTRACTFROMPOLYLINE",   "INVERSEDISTINTERPOLATE", "KRIG",
    "LINEARINTERPOLATE",  "POLARTORECTANGULAR",    "RENAMEDATASETVAR",       "RENAMEDATASETZONE",
    "ROTATE2D",           "SETDATASETTITLE",       "SETFIELDVALUE",          "SMOOTH",
    "TRIANGULATE"};

inline std::string Upper(std::string Text) {
  for (char &c : Text)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return Text;
}

// The major words of a macro's commands, upper case.
inline std::vector<std::string> CommandWords(const std::string &Body) {
  std::vector<std::string> words;
  std::istringstream in(Body);
  std::string line;
  while (std::getline(in, line)) {
    const size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line.compare(at, 2, "$!") != 0)
      continue;
    size_t end = at + 2;
    while (end < line.size() && std::isalnum(static_cast<unsigned char>(line[end])))
      ++end;
    words.push_back(Upper(line.substr(at + 2, end - at - 2)));
  }
  return words;
}

inline bool ChangesItsData(const Plot_s &Plot) {
  for (const std::string &word : CommandWords(Plot.Body))
    for (const char *command : DataChangingCommands)
      if (word == command)
        return true;
  return false;
}

struct Corpus_s {
  std::vector<Plot_s> Plots;
  std::vector<Row_s> LeftOut;
  std::string Error; // why the corpus could not be made, or ""
};

// The macro's text after its header line.
inline std::string MacroBody(const fs::path &File) {
  const std::string text = testsupport::ReadFile(File.string());
  const size_t end = text.find('\n');
  return end == std::string::npos ? std::string() : text.substr(end + 1);
}

// The folders searched for plot macros, below the source tree.
inline std::vector<fs::path> CorpusFolders(const fs::path &Source) {
  std::vector<fs::path> folders = {Source / "hosts/zynaris/tests/data", Source / "examples"};
  std::error_code failed;
  for (const fs::directory_entry &module : fs::directory_iterator(Source / "engine", failed))
    if (fs::is_directory(module.path() / "tests/data"))
      folders.push_back(module.path() / "tests/data");
  std::sort(folders.begin(), folders.end());
  return folders;
}

// A plot macro in a folder named TEMP is one of the site program's, which
// starts the engine in the project folder above it; any other runs in its
// own folder.
inline fs::path RunFolderOf(const fs::path &Macro) {
  const fs::path folder = Macro.parent_path();
  return Upper(folder.filename().string()) == "TEMP" ? folder.parent_path() : folder;
}

inline void AddPlotsOfFolder(Corpus_s &Corpus, const fs::path &Source, const fs::path &Work) {
  std::vector<fs::path> macros;
  for (const fs::path &folder : CorpusFolders(Source)) {
    std::error_code failed;
    for (fs::recursive_directory_iterator it(folder, failed), end; !failed && it != end;
         it.increment(failed))
      if (it->is_regular_file() && Upper(it->path().extension().string()) == ".MCR")
        macros.push_back(it->path());
  }
  std::sort(macros.begin(), macros.end());
  std::map<fs::path, fs::path> copies;
  for (const fs::path &macro : macros) {
    const std::string name = fs::relative(macro, Source).generic_string();
    const auto notPlot = std::find_if(std::begin(NotPlots), std::end(NotPlots),
                                      [&](const Row_s &Row) { return Row.Where == name; });
    if (notPlot != std::end(NotPlots)) {
      Corpus.LeftOut.push_back(*notPlot);
      continue;
    }
    const fs::path from = RunFolderOf(macro);
    fs::path &copy = copies[from];
    if (copy.empty()) {
      copy = Work / fs::relative(from, Source);
      std::error_code failed;
      fs::create_directories(copy, failed);
      fs::copy(from, copy, fs::copy_options::recursive | fs::copy_options::overwrite_existing,
               failed);
      if (failed) {
        Corpus.Error = "cannot copy " + from.string() + ": " + failed.message();
        return;
      }
    }
    Corpus.Plots.push_back({name, MacroBody(macro), copy});
  }
}

// The plot macros the site program writes for its example project (flow,
// Gaussian plume and transport results), made by its flow road.
inline void AddSiteProgramPlots(Corpus_s &Corpus, const fs::path &Source, const fs::path &Work) {
  const fs::path project = Work / "site-program";
  fs::create_directories(project);
  const std::optional<int> status = testsupport::RunChild(
      {zynaristest::BuildDir() + "/bin/flow_demo", (Source / "examples/site1").string(),
       project.string()},
      {.WorkingDirectory = project.string()}, RunLimit);
  if (status != 0) {
    Corpus.Error = "the site program's flow road (flow_demo) failed";
    return;
  }
  std::vector<fs::path> macros;
  for (const fs::directory_entry &file : fs::directory_iterator(project / "TEMP"))
    if (Upper(file.path().extension().string()) == ".MCR")
      macros.push_back(file.path());
  std::sort(macros.begin(), macros.end());
  for (const fs::path &macro : macros)
    Corpus.Plots.push_back(
        {"site program: TEMP/" + macro.filename().string(), MacroBody(macro), project});
}

// Every plot of the corpus, its folders copied into Work.
inline Corpus_s CollectCorpus(const fs::path &Work) {
  Corpus_s corpus;
  const fs::path source = ZYN_SOURCE_DIR;
  AddPlotsOfFolder(corpus, source, Work);
  if (corpus.Error.empty())
    AddSiteProgramPlots(corpus, source, Work);
  return corpus;
}

// The plots by the folder they run in: one engine start each.
inline std::map<fs::path, std::vector<size_t>> PlotsByFolder(const Corpus_s &Corpus) {
  std::map<fs::path, std::vector<size_t>> batches;
  for (size_t n = 0; n < Corpus.Plots.size(); ++n)
    batches[Corpus.Plots[n].Folder].push_back(n);
  return batches;
}

// A name for files made from a plot's name.
inline std::string FileStem(const std::string &Name) {
  std::string stem;
  for (char c : Name)
    stem += std::isalnum(static_cast<unsigned char>(c)) || c == '-' ? c : '_';
  return stem;
}

// A sweep's folder, kept after the test for a look when PLOT_SWEEP_KEEP is
// set in the environment (its place is printed).
class SweepFolderTest : public testsupport::TempFolderTest {
protected:
  explicit SweepFolderTest(std::string Name) : TempFolderTest(std::move(Name)) {}
  void TearDown() override {
    if (!std::getenv("PLOT_SWEEP_KEEP"))
      return TempFolderTest::TearDown();
    std::cout << "kept " << Root << "\n";
  }
};

// ---- Runs --------------------------------------------------------------------

// EPS exports of batch runs, or the screen's raster export (TIFF) of
// headless interactive runs.
enum class Output_e { Eps, Raster };

inline const char *Extension(Output_e Kind) {
  return Kind == Output_e::Eps ? "eps" : "tif";
}

// The macro lines that export the current picture to File.
inline std::string ExportLines(Output_e Kind, const fs::path &File) {
  if (Kind == Output_e::Eps)
    return "$!EXPORTSETUP EXPORTFORMAT = EPS\n$!EXPORTSETUP PALETTE = COLOR\n"
           "$!EXPORTSETUP EPSPREVIEWIMAGE {IMAGETYPE = NONE}\n"
           "$!EXPORTSETUP EXPORTFNAME = '" +
           File.string() + "'\n$!EXPORT\n";
  return "$!REDRAWALL\n$!EXPORTSETUP EXPORTFORMAT = TIFF\n$!EXPORTSETUP PALETTE = COLOR\n"
         "$!EXPORTSETUP EXPORTFNAME = '" +
         File.string() + "'\n$!EXPORT\n";
}

// The engine's factory global style: the configuration the build writes
// with every value at its factory setting, run before each plot so that
// what an earlier plot of the batch changed of the global style (the paper,
// PRESERVEAXISSCALE, the export setup ...) is put back, as in the fresh
// engine the site program starts for each plot.
inline std::string FactoryGlobalStyle() {
  return MacroBody(fs::path(zynaristest::BuildDir()) / "share/zynaris/zynaris.cfg");
}

// One engine run in Folder of the macro Chunks, each a plot with what the
// sweep adds to it, each begun on the factory global style and a new
// layout. The run's exit status; its log (batch.log, or what a headless
// run writes) in Log. Options go on the engine's command line first (an
// add-on to load).
inline std::optional<int> RunPlots(const fs::path &Folder, const std::string &MacroName,
                                   const std::vector<std::string> &Chunks, Output_e Kind,
                                   std::string *Log, const std::vector<std::string> &Options = {}) {
  const std::string factory = FactoryGlobalStyle();
  std::string macro = "#!MC 750\n";
  for (const std::string &chunk : Chunks)
    macro += factory + "$!NEWLAYOUT\n" + chunk;
  if (Kind == Output_e::Raster)
    macro += "$!QUIT\n";
  std::ofstream(Folder / MacroName) << macro;
  fs::remove(Folder / "batch.log");
  std::optional<int> status;
  std::vector<std::string> command = {zynaristest::BuildDir() + "/bin/zynaris"};
  command.insert(command.end(), Options.begin(), Options.end());
  command.push_back(Kind == Output_e::Eps ? "-b" : "-p");
  command.push_back(MacroName);
  if (Kind == Output_e::Eps) {
    status = testsupport::RunChild(command, {.WorkingDirectory = Folder.string()}, RunLimit);
    *Log = testsupport::ReadFile((Folder / "batch.log").string());
  } else {
    testsupport::ChildProcess run(
        command,
        {.WorkingDirectory = Folder.string(), .Set = {"PLATFORM_DISPLAY=headless"},
         .KeepOutput = true});
    status = run.WaitForExit(RunLimit);
    *Log = run.Output();
  }
  return status;
}

// ---- Pictures ----------------------------------------------------------------

// An EPS file without its comment lines (its title and creation date).
inline std::string EpsDrawing(const fs::path &File) {
  std::istringstream in(testsupport::ReadFile(File.string()));
  std::string drawing, line;
  while (std::getline(in, line))
    if (line.empty() || line[0] != '%')
      drawing += line + '\n';
  return drawing;
}

// The picture of an export: an EPS rendered by Ghostscript at 72 dots per
// inch (into a PNG beside it), or a palette TIFF.
inline std::optional<gdi::Surface> ReadExport(const fs::path &File) {
  if (File.extension() == ".tif")
    return plottest::ReadPaletteTiff(File);
  fs::path png = File;
  png.replace_extension(".png");
  if (!fs::exists(png) &&
      testsupport::RunChild({"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-dEPSCrop", "-r72",
                             "-sDEVICE=png16m", "-sOutputFile=" + png.string(), File.string()},
                            {}, RunLimit) != 0)
    return std::nullopt;
  return plottest::ReadPngPicture(png);
}

// Whether B shows the colour of A's pixel (X, Y) there or at one of the
// eight pixels around it.
inline bool Matched(const gdi::Surface &A, const gdi::Surface &B, int X, int Y) {
  const gdi::COLORREF c = A.Pixel(X, Y);
  for (int y = std::max(Y - 1, 0); y <= std::min(Y + 1, B.Height() - 1); ++y)
    for (int x = std::max(X - 1, 0); x <= std::min(X + 1, B.Width() - 1); ++x)
      if (B.Pixel(x, y) == c)
        return true;
  return false;
}

// The pixels of A that B does not match, with their box.
struct Unmatched_s {
  long Count = 0;
  int Left = 1 << 30, Top = 1 << 30, Right = -1, Bottom = -1;
};

inline Unmatched_s UnmatchedPixels(const gdi::Surface &A, const gdi::Surface &B) {
  Unmatched_s out;
  for (int y = 0; y < A.Height(); ++y)
    for (int x = 0; x < A.Width(); ++x) {
      if (Matched(A, B, x, y))
        continue;
      ++out.Count;
      out.Left = std::min(out.Left, x), out.Right = std::max(out.Right, x);
      out.Top = std::min(out.Top, y), out.Bottom = std::max(out.Bottom, y);
    }
  return out;
}

// Keeps A, B and their difference (the unmatched pixels of either in red
// over a pale copy of A) for a look, as Stem-a.png, Stem-b.png and
// Stem-diff.png in the build folder's screenshots.
inline void KeepDifference(const gdi::Surface &A, const gdi::Surface &B, const std::string &Stem) {
  gdi::Surface diff(A.Width(), A.Height());
  const bool sameSize = A.Width() == B.Width() && A.Height() == B.Height();
  for (int y = 0; y < A.Height(); ++y)
    for (int x = 0; x < A.Width(); ++x) {
      const gdi::COLORREF c = A.Pixel(x, y);
      const bool differs = sameSize && (!Matched(A, B, x, y) || !Matched(B, A, x, y));
      diff.SetPixel(x, y,
                    differs ? gdi::RGB(255, 0, 0)
                            : gdi::RGB(192 + gdi::GetRValue(c) / 4, 192 + gdi::GetGValue(c) / 4,
                                       192 + gdi::GetBValue(c) / 4));
    }
  std::string error;
  plottest::KeepScreenshot(A, Stem + "-a.png", &error);
  plottest::KeepScreenshot(B, Stem + "-b.png", &error);
  plottest::KeepScreenshot(diff, Stem + "-diff.png", &error);
}

// How close two pictures must come: the very same drawing, or pixels
// that each find their colour in the other within one pixel (data moved
// far from zero round the places of lines otherwise).
enum class Match_e { Exact, WithinAPixel };

// Whether the exports A and B show the same picture. Otherwise Why says
// what differs, and both pictures are kept as Stem-a.png and Stem-b.png
// with their difference.
inline bool SamePicture(const fs::path &A, const fs::path &B, Match_e Match,
                        const std::string &Stem, std::string *Why) {
  if (!fs::exists(A) || !fs::exists(B)) {
    *Why = "no export " + (fs::exists(A) ? B : A).string();
    return false;
  }
  if (A.extension() == ".eps" ? EpsDrawing(A) == EpsDrawing(B)
                              : testsupport::ReadFile(A.string()) == testsupport::ReadFile(B.string()))
    return true;
  const std::optional<gdi::Surface> a = ReadExport(A), b = ReadExport(B);
  if (!a || !b) {
    *Why = "cannot read the picture of " + (a ? B : A).string();
    return false;
  }
  if (a->Width() != b->Width() || a->Height() != b->Height()) {
    *Why = "pictures of " + std::to_string(a->Width()) + " x " + std::to_string(a->Height()) +
           " and " + std::to_string(b->Width()) + " x " + std::to_string(b->Height()) + " pixels";
    KeepDifference(*a, *b, Stem);
    return false;
  }
  const Unmatched_s ab = UnmatchedPixels(*a, *b), ba = UnmatchedPixels(*b, *a);
  if (ab.Count == 0 && ba.Count == 0 && Match == Match_e::WithinAPixel)
    return true;
  const Unmatched_s &box = ab.Count ? ab : ba;
  std::ostringstream why;
  if (ab.Count == 0 && ba.Count == 0)
    why << "the drawings differ, by less than a pixel in the pictures"
        << " (kept as " << Stem << "-a.png, -b.png)";
  else
    why << ab.Count << " pixels of the first picture and " << ba.Count
      << " of the second have no match in the other, within x " << box.Left << ".." << box.Right
      << ", y " << box.Top << ".." << box.Bottom << " (kept as " << Stem << "-a.png, -b.png, -diff.png)";
  *Why = why.str();
  KeepDifference(*a, *b, Stem);
  return false;
}

} // namespace plotcorpus
