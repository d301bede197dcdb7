// Pages of one to four frames of every kind, saved as a layout, opened and
// saved again: the same file, and the export of the whole page after the
// open is the picture it was before the save, on the screen (the raster
// export of a headless run) and in EPS (a batch run). One engine start
// builds, saves and opens every page of each run.
//
// The kinds: a 2D plot near the origin and one at map coordinates, both
// zoomed; a 3D plot turned, magnified and moved; an XY plot magnified and
// moved; a frame with data switched to sketch mode; an empty frame; a frame
// holding only a text. The 3D, XY and sketch frames share the data set of a
// frame below them when the page has one (as Frame Mode does for a frame
// without data), else they read their own (the 3D plot at map coordinates,
// the others near the origin). Each frame takes its own quarter of the
// paper.
//
// The orders: every kind alone; every kind twice (a kind after itself);
// four frames that walk the seven kinds in steps of 1 to 6 (modulo 7), in
// steps of one from every kind (every kind in every position) and in the
// other steps from three starts each (every kind after every other kind);
// and the first three frames of the step-one pages.
#include "PlotCorpus.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <set>
#include <sstream>
#include <utility>

namespace layoutpage {

namespace fs = std::filesystem;
using plotcorpus::Output_e;

// 11 by 11 nodes near the origin (X, Y 0 to 10) and at map coordinates
// (easting 500000, northing 4500000, 100 apart).
std::string GridData(const char *Title, double X0, double Y0, double Step) {
  std::string text = std::string("TITLE = \"") + Title +
                     "\"\nVARIABLES = \"X\" \"Y\" \"P\"\nZONE I=11, J=11, F=POINT\n";
  for (int j = 0; j <= 10; ++j)
    for (int i = 0; i <= 10; ++i)
      text += std::to_string(X0 + i * Step) + " " + std::to_string(Y0 + j * Step) + " " +
              std::to_string(i * j) + "\n";
  return text;
}

struct Kind {
  const char *Name;
  // The macro lines that make the frame; HasData: whether a frame below it
  // holds a data set.
  std::string (*Lines)(bool HasData);
};

std::string ReadIfNone(bool HasData, const char *File) {
  return HasData ? "" : std::string("$!READDATASET '\"") + File + "\"'\n";
}

// The view of a frame that may show either data set: magnified and moved
// by parts of the frame.
const std::string MovedView = "$!VIEW SETMAGNIFICATION MAG = 1.6\n$!VIEW TRANSLATE X = 10 Y = 5\n";

const Kind Kinds[] = {
    {"2D",
     [](bool) -> std::string {
       return "$!READDATASET '\"near.dat\"'\n$!FRAMEMODE = TWOD\n$!REDRAW\n"
              "$!VIEW ZOOM X1 = 1.5 Y1 = 2.5 X2 = 7.5 Y2 = 6.2\n";
     }},
    {"map 2D",
     [](bool) -> std::string {
       return "$!READDATASET '\"map.dat\"'\n$!FRAMEMODE = TWOD\n$!REDRAW\n"
              "$!VIEW ZOOM X1 = 500150 Y1 = 4500250 X2 = 500750 Y2 = 4500620\n";
     }},
    {"3D",
     [](bool HasData) {
       return ReadIfNone(HasData, "map.dat") +
              "$!FRAMEMODE = THREED\n$!REDRAW\n$!ROTATE X ANGLE = 20\n" + MovedView;
     }},
    {"XY",
     [](bool HasData) {
       return ReadIfNone(HasData, "near.dat") + "$!FRAMEMODE = XY\n$!REDRAW\n" + MovedView;
     }},
    {"sketch",
     [](bool HasData) {
       return ReadIfNone(HasData, "near.dat") +
              "$!FRAMEMODE = TWOD\n$!REDRAW\n$!FRAMEMODE = SKETCH\n";
     }},
    {"empty", [](bool) { return std::string(); }},
    {"text",
     [](bool) -> std::string { return "$!ATTACHTEXT XYPOS {X = 30 Y = 50} TEXT = 'Notes'\n"; }},
};
constexpr int NumKinds = int(std::size(Kinds));

bool HoldsData(int K) {
  return std::string(Kinds[K].Name) != "empty" && std::string(Kinds[K].Name) != "text";
}

// The quarters of the paper the frames take, in frame order.
constexpr std::array<std::array<double, 2>, 4> Places = {
    {{0.5, 0.5}, {5.5, 0.5}, {0.5, 4.5}, {5.5, 4.5}}};

std::vector<std::vector<int>> Pages() {
  std::vector<std::vector<int>> pages;
  for (int k = 0; k < NumKinds; ++k)
    pages.push_back({k});
  for (int k = 0; k < NumKinds; ++k)
    pages.push_back({k, k});
  for (int step = 1; step < NumKinds; ++step) {
    std::vector<int> starts = {0, 3 * step, 6 * step};
    if (step == 1)
      starts = {0, 1, 2, 3, 4, 5, 6};
    for (int start : starts) {
      std::vector<int> page;
      for (int n = 0; n < 4; ++n)
        page.push_back((start + n * step) % NumKinds);
      pages.push_back(page);
      if (step == 1)
        pages.push_back({page.begin(), page.begin() + 3});
    }
  }
  return pages;
}

std::string PageName(const std::vector<int> &Page) {
  std::string name;
  for (int k : Page)
    name += (name.empty() ? "" : ", ") + std::string(Kinds[k].Name);
  return name;
}

// "" for equal texts, else the first line where B differs from A, with the
// frame it belongs to.
std::string FirstDifference(const std::string &A, const std::string &B) {
  std::istringstream a(A), b(B);
  std::string la, lb, frame;
  for (int line = 1;; ++line) {
    const bool moreA = bool(std::getline(a, la)), moreB = bool(std::getline(b, lb));
    if (!moreA && !moreB)
      return "";
    if (la.rfind("### Frame Number", 0) == 0)
      frame = la;
    if (moreA != moreB || la != lb)
      return "line " + std::to_string(line) + " (" + (frame.empty() ? "page" : frame) + "): \"" +
             (moreA ? la : "<end>") + "\" became \"" + (moreB ? lb : "<end>") + "\"";
  }
}

// The frames of Page made one after another from the quarter First on
// (the first of them in the current frame); HasData: whether a frame below
// them holds a data set. Named: each frame named after its quarter and
// given its header colour, as a layout of the page would give them.
std::string FramesLines(const std::vector<int> &Page, size_t First, bool HasData, bool Named) {
  static const char *const HeaderColors[] = {"RED", "GREEN", "BLUE", "CYAN"};
  std::string macro;
  for (size_t f = 0; f < Page.size(); ++f) {
    const size_t place = First + f;
    if (f > 0)
      macro += "$!CREATENEWFRAME\n";
    macro += "$!FRAMELAYOUT XYPOS {X = " + std::to_string(Places[place][0]) +
             " Y = " + std::to_string(Places[place][1]) + "} WIDTH = 4.8 HEIGHT = 3.6\n";
    macro += Kinds[Page[f]].Lines(HasData);
    if (Named)
      macro += "$!FRAMENAME = 'Q" + std::to_string(place + 1) +
               "'\n$!FRAMELAYOUT HEADERCOLOR = " + HeaderColors[place] + "\n";
    HasData = HasData || HoldsData(Page[f]);
  }
  return macro;
}

int KindNamed(const std::string &Name) {
  for (int k = 0; k < NumKinds; ++k)
    if (Name == Kinds[k].Name)
      return k;
  return -1;
}

class LayoutPageSweep : public plotcorpus::SweepFolderTest {
protected:
  LayoutPageSweep() : SweepFolderTest("zyn_layoutpage") {}

  fs::path File(size_t N, const std::string &Tag, const char *Extension) const {
    return Root / (std::to_string(N) + "-" + Tag + "." + Extension);
  }

  std::string PageLines(const std::vector<int> &Page, size_t N, Output_e Kind) const {
    const char *ext = plotcorpus::Extension(Kind);
    const std::string macro = FramesLines(Page, 0, false, false);
    const std::string saved = "\"" + File(N, "saved", "lay").string() + "\"";
    return macro + "$!EXPORTSETUP BITDUMPREGION = ALLFRAMES\n" +
           plotcorpus::ExportLines(Kind, File(N, "before", ext)) + "$!SAVELAYOUT " + saved +
           "\n$!OPENLAYOUT " + saved + "\n" + "$!EXPORTSETUP BITDUMPREGION = ALLFRAMES\n" +
           plotcorpus::ExportLines(Kind, File(N, "after", ext)) + "$!SAVELAYOUT \"" +
           File(N, "again", "lay").string() + "\"\n";
  }

  void Sweep(Output_e Kind) {
    const char *ext = plotcorpus::Extension(Kind);
    const std::vector<std::vector<int>> pages = Pages();
    // The orders do what the file's head says of them.
    std::set<std::pair<int, int>> after, placed;
    for (const std::vector<int> &page : pages)
      for (size_t f = 0; f < page.size(); ++f) {
        placed.insert({page[f], int(f)});
        if (f > 0)
          after.insert({page[f - 1], page[f]});
      }
    EXPECT_EQ(after.size(), size_t(NumKinds * NumKinds)) << "a kind never follows another";
    EXPECT_EQ(placed.size(), size_t(NumKinds * Places.size())) << "a kind misses a position";

    std::ofstream(Root / "near.dat") << GridData("Near the origin", 0, 0, 1);
    std::ofstream(Root / "map.dat") << GridData("Map", 500000, 4500000, 100);
    std::vector<std::string> chunks;
    for (size_t n = 0; n < pages.size(); ++n)
      chunks.push_back(PageLines(pages[n], n, Kind));
    std::string log;
    ASSERT_EQ(plotcorpus::RunPlots(Root, "pages.mcr", chunks, Kind, &log), 0) << log;

    for (size_t n = 0; n < pages.size(); ++n) {
      SCOPED_TRACE("page " + std::to_string(n) + ": " + PageName(pages[n]));
      const std::string saved = testsupport::ReadFile(File(n, "saved", "lay").string());
      ASSERT_FALSE(saved.empty()) << "no layout";
      const std::string again = testsupport::ReadFile(File(n, "again", "lay").string());
      EXPECT_EQ(FirstDifference(saved, again), "")
          << "the opened layout saved again is another file";
      std::string why;
      EXPECT_TRUE(plotcorpus::SamePicture(
          File(n, "before", ext), File(n, "after", ext), plotcorpus::Match_e::Exact,
          "layout-page-" + std::string(ext) + "-" + std::to_string(n), &why))
          << "the opened layout draws another page: " << why;
    }
  }
};

// A layout opened onto a page that has frames adds its frames above them,
// each with its own data set: the page is the one made by the same commands
// in one go. The layout's XY frame shares the data set of its first frame
// across an empty frame (ATTACHDATASET with the layout's own frame number).
TEST_F(LayoutPageSweep, ALayoutAppendedToAPageKeepsItsFramesData) {
  const std::vector<int> page = {KindNamed("2D")};
  const std::vector<int> layout = {KindNamed("map 2D"), KindNamed("empty"), KindNamed("XY")};
  std::vector<int> all = page;
  all.insert(all.end(), layout.begin(), layout.end());
  std::ofstream(Root / "near.dat") << GridData("Near the origin", 0, 0, 1);
  std::ofstream(Root / "map.dat") << GridData("Map", 500000, 4500000, 100);
  const std::string added = (Root / "added.lay").string();
  const std::vector<std::string> chunks = {
      FramesLines(layout, 1, false, true) + "$!SAVELAYOUT \"" + added + "\"\n",
      FramesLines(page, 0, false, true) + "$!OPENLAYOUT \"" + added +
          "\" APPEND = YES\n$!SAVELAYOUT \"" + (Root / "appended.lay").string() + "\"\n",
      FramesLines(all, 0, false, true) + "$!SAVELAYOUT \"" + (Root / "whole.lay").string() +
          "\"\n"};
  std::string log;
  ASSERT_EQ(plotcorpus::RunPlots(Root, "append.mcr", chunks, Output_e::Eps, &log), 0) << log;
  const std::string whole = testsupport::ReadFile((Root / "whole.lay").string());
  ASSERT_NE(whole.find("$!ATTACHDATASET"), std::string::npos) << whole;
  EXPECT_EQ(FirstDifference(whole, testsupport::ReadFile((Root / "appended.lay").string())), "");
}

// Frames made one over another at the place a new frame takes, the first
// with a 2D plot near the origin or at map coordinates, saved as drawn once:
// the layout opened and saved, twice, is the same file.
TEST_F(LayoutPageSweep, FramesAtTheirFirstPlaceReopenAsSaved) {
  std::ofstream(Root / "near.dat") << GridData("Near the origin", 0, 0, 1);
  std::ofstream(Root / "map.dat") << GridData("Map", 500000, 4500000, 100);
  const char *const dataFiles[] = {"near.dat", "map.dat"};
  std::vector<std::string> chunks;
  auto layout = [&](const char *Data, int Round) {
    return (Root / (std::string(Data) + "." + std::to_string(Round) + ".lay")).string();
  };
  for (const char *data : dataFiles)
    chunks.push_back(std::string("$!READDATASET '\"") + data +
                     "\"'\n$!FRAMEMODE = TWOD\n$!CREATENEWFRAME\n$!CREATENEWFRAME\n"
                     "$!SAVELAYOUT \"" +
                     layout(data, 1) + "\"\n$!OPENLAYOUT \"" + layout(data, 1) +
                     "\"\n$!SAVELAYOUT \"" + layout(data, 2) + "\"\n$!OPENLAYOUT \"" +
                     layout(data, 2) + "\"\n$!SAVELAYOUT \"" + layout(data, 3) + "\"\n");
  std::string log;
  ASSERT_EQ(plotcorpus::RunPlots(Root, "stacked.mcr", chunks, Output_e::Raster, &log), 0) << log;
  for (const char *data : dataFiles) {
    SCOPED_TRACE(data);
    const std::string saved = testsupport::ReadFile(layout(data, 1));
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(FirstDifference(saved, testsupport::ReadFile(layout(data, 2))), "");
    EXPECT_EQ(FirstDifference(saved, testsupport::ReadFile(layout(data, 3))), "");
  }
}

// A plot of each mode near the origin and at map coordinates, drawn in a
// quarter of the paper, with an empty frame made over it (drawn at the
// place a new frame takes) and moved to another quarter: the plot's frame
// is written while the last frame drawn is the other one. Saved, the
// layout is the one saved after Redraw All, and opened and saved it is the
// same file (the XY plot at map coordinates once came back with another
// tick spacing).
TEST_F(LayoutPageSweep, AFrameWrittenAfterAnotherWasDrawnKeepsItsView) {
  std::ofstream(Root / "near.dat") << GridData("Near the origin", 0, 0, 1);
  std::ofstream(Root / "map.dat") << GridData("Map", 500000, 4500000, 100);
  const char *const modes[] = {"TWOD", "XY", "THREED"};
  const char *const dataFiles[] = {"near.dat", "map.dat"};
  const char *const rounds[] = {"saved", "drawn", "again"};
  std::vector<std::string> names, chunks;
  for (const char *mode : modes)
    for (const char *data : dataFiles) {
      std::string file[3];
      for (int r = 0; r < 3; ++r)
        file[r] = "\"" +
                  (Root / (std::to_string(names.size()) + "." + rounds[r] + ".lay")).string() +
                  "\"";
      names.push_back(std::string(mode) + " " + data);
      chunks.push_back(std::string("$!READDATASET '\"") + data +
                       "\"'\n$!FRAMELAYOUT XYPOS {X = 0.5 Y = 4.5} WIDTH = 4.8 HEIGHT = 3.6\n"
                       "$!FRAMEMODE = " +
                       mode +
                       "\n$!REDRAW\n$!CREATENEWFRAME\n"
                       "$!FRAMELAYOUT XYPOS {X = 5.5 Y = 0.5} WIDTH = 4.8 HEIGHT = 3.6\n"
                       "$!SAVELAYOUT " +
                       file[0] + "\n$!REDRAWALL\n$!SAVELAYOUT " + file[1] + "\n$!OPENLAYOUT " +
                       file[0] + "\n$!SAVELAYOUT " + file[2] + "\n");
    }
  std::string log;
  ASSERT_EQ(plotcorpus::RunPlots(Root, "written.mcr", chunks, Output_e::Eps, &log), 0) << log;
  for (size_t n = 0; n < names.size(); ++n) {
    SCOPED_TRACE(names[n]);
    const auto read = [&](const char *Round) {
      return testsupport::ReadFile((Root / (std::to_string(n) + "." + Round + ".lay")).string());
    };
    const std::string saved = read("saved");
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(FirstDifference(saved, read("drawn")), "") << "Redraw All changes the view";
    EXPECT_EQ(FirstDifference(saved, read("again")), "") << "the layout opened is saved another";
  }
}

// A 3D view turned about every axis a macro names, by a few angles (some
// leave a view angle that no text in degrees gives back exactly), with an
// empty frame made over it: saved before anything draws it, the layout is
// the one saved after Redraw All, and opened (which draws the frame below
// when the new one is made) and saved it is the same file.
TEST_F(LayoutPageSweep, ThreeDViewsTurnedAnyWayReopenAsSaved) {
  std::ofstream(Root / "map.dat") << GridData("Map", 500000, 4500000, 100);
  const char *const axes[] = {
      "X", "Y", "Z", "PSI", "THETA", "ALPHA", "TWIST", "VERTROLLERBALL", "HORZROLLERBALL"};
  const char *const angles[] = {"30", "-47.5", "123"};
  const char *const rounds[] = {"saved", "drawn", "again"};
  std::vector<std::string> names, chunks;
  for (const char *axis : axes)
    for (const char *angle : angles) {
      std::string file[3];
      for (int r = 0; r < 3; ++r)
        file[r] = "\"" +
                  (Root / (std::to_string(names.size()) + "." + rounds[r] + ".lay")).string() +
                  "\"";
      names.push_back(std::string(axis) + " " + angle);
      chunks.push_back("$!READDATASET '\"map.dat\"'\n$!FRAMEMODE = THREED\n$!REDRAW\n$!ROTATE " +
                       std::string(axis) + " ANGLE = " + angle +
                       "\n$!CREATENEWFRAME\n$!SAVELAYOUT " + file[0] +
                       "\n$!REDRAWALL\n$!SAVELAYOUT " + file[1] + "\n$!OPENLAYOUT " + file[0] +
                       "\n$!SAVELAYOUT " + file[2] + "\n");
    }
  std::string log;
  ASSERT_EQ(plotcorpus::RunPlots(Root, "turned.mcr", chunks, Output_e::Eps, &log), 0) << log;
  for (size_t n = 0; n < names.size(); ++n) {
    SCOPED_TRACE("ROTATE " + names[n]);
    const auto read = [&](const char *Round) {
      return testsupport::ReadFile((Root / (std::to_string(n) + "." + Round + ".lay")).string());
    };
    const std::string saved = read("saved");
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(FirstDifference(saved, read("drawn")), "") << "Redraw All changes the view";
    EXPECT_EQ(FirstDifference(saved, read("again")), "") << "the layout opened is saved another";
  }
}

// The screen's raster export of a headless run, and EPS of a batch run.
TEST_F(LayoutPageSweep, EveryPageOfFramesReopensAsItWasSavedOnTheScreen) {
  Sweep(Output_e::Raster);
}

TEST_F(LayoutPageSweep, EveryPageOfFramesReopensAsItWasSavedInEps) {
  Sweep(Output_e::Eps);
}

} // namespace layoutpage
