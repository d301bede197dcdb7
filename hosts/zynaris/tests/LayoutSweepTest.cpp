// The layout round trip over the whole plot corpus (PlotCorpus.h): every
// plot, saved as a layout, opened again and drawn, gives the very picture
// it gave before, in an EPS export of a batch run and in the screen's
// raster export of a headless run, and saved again it is the same file.
// Its style written as a stylesheet (texts and geometries stay on the
// frame) and read back onto its frame gives that picture too. One engine
// start holds all the plots of a folder.
//
// Automatic contour labels are placed by the engine's pseudo-random
// sequence, which every drawing advances, so no two drawings place them
// alike: each plot is drawn once, its labels then kept as placed labels
// (GENERATEAUTOLABELS = NO), and the picture after that is the one the
// layout must give back.
#include "PlotCorpus.h"

#include <gtest/gtest.h>

#include <iostream>

namespace layoutsweep {

namespace fs = std::filesystem;
using plotcorpus::Output_e;

class LayoutSweep : public plotcorpus::SweepFolderTest {
protected:
  LayoutSweep() : SweepFolderTest("zyn_layoutsweep") {}

  // Plot N's files: Out/<N>-<tag>.<extension>.
  fs::path File(size_t N, const std::string &Tag, const std::string &Extension) const {
    return Root / "out" / (std::to_string(N) + "-" + Tag + "." + Extension);
  }

  // What follows plot N: a first drawing, the labels kept, the picture
  // before; the data set written when the plot changed it; the layout
  // saved, opened and drawn again, and saved again; the frame's style
  // written as a stylesheet, read back and drawn.
  std::string RoundTrip(const plotcorpus::Plot_s &Plot, size_t N, Output_e Kind) const {
    const char *ext = plotcorpus::Extension(Kind);
    std::string macro = Plot.Body + plotcorpus::ExportLines(Kind, File(N, "first", ext)) +
                        "$!GLOBALCONTOUR LABELS {GENERATEAUTOLABELS = NO}\n" +
                        plotcorpus::ExportLines(Kind, File(N, "before", ext));
    if (plotcorpus::ChangesItsData(Plot))
      macro += "$!WRITEDATASET \"" + File(N, "data", "plt").string() + "\"\n";
    const std::string layout = "\"" + File(N, "saved", "lay").string() + "\"";
    const std::string style = "\"" + File(N, "style", "sty").string() +
                              "\" INCLUDEPLOTSTYLE = YES INCLUDETEXT = NO INCLUDEGEOM = NO "
                              "INCLUDESTREAMPOSITIONS = YES INCLUDECONTOURLEVELS = YES\n";
    return macro + "$!SAVELAYOUT " + layout + "\n$!OPENLAYOUT " + layout + "\n" +
           plotcorpus::ExportLines(Kind, File(N, "after", ext)) + "$!SAVELAYOUT \"" +
           File(N, "again", "lay").string() + "\"\n$!WRITESTYLESHEET " + style +
           "$!READSTYLESHEET " + style + plotcorpus::ExportLines(Kind, File(N, "styled", ext));
  }

  void Sweep(Output_e Kind) {
    const plotcorpus::Corpus_s corpus = plotcorpus::CollectCorpus(Root / "corpus");
    ASSERT_EQ(corpus.Error, "");
    ASSERT_FALSE(corpus.Plots.empty());
    fs::create_directories(Root / "out");
    for (const auto &[folder, plots] : plotcorpus::PlotsByFolder(corpus)) {
      std::vector<std::string> chunks;
      for (size_t n : plots)
        chunks.push_back(RoundTrip(corpus.Plots[n], n, Kind));
      std::string log;
      const std::optional<int> status =
          plotcorpus::RunPlots(folder, "roundtrip.mcr", chunks, Kind, &log);
      EXPECT_EQ(status, 0) << "the plots run in " << folder << "\n" << log;
    }
    const char *ext = plotcorpus::Extension(Kind);
    for (size_t n = 0; n < corpus.Plots.size(); ++n) {
      const std::string &name = corpus.Plots[n].Name;
      std::string why;
      EXPECT_TRUE(plotcorpus::SamePicture(
          File(n, "before", ext), File(n, "after", ext), plotcorpus::Match_e::Exact,
          "layout-sweep-" + std::string(ext) + "-" + plotcorpus::FileStem(name), &why))
          << name << ": the opened layout draws another picture: " << why;
      EXPECT_TRUE(plotcorpus::SamePicture(
          File(n, "before", ext), File(n, "styled", ext), plotcorpus::Match_e::Exact,
          "style-sweep-" + std::string(ext) + "-" + plotcorpus::FileStem(name), &why))
          << name << ": the stylesheet read back draws another picture: " << why;
      const std::string saved = testsupport::ReadFile(File(n, "saved", "lay").string());
      EXPECT_FALSE(saved.empty()) << name << ": no layout";
      EXPECT_EQ(testsupport::ReadFile(File(n, "again", "lay").string()), saved)
          << name << ": the opened layout, drawn and saved again, is another file";
    }
    std::cout << "Layout round trip (" << ext << "): " << corpus.Plots.size() << " plots.\n";
    for (const plotcorpus::Row_s &row : corpus.LeftOut)
      std::cout << "  left out: " << row.Where << ": " << row.Reason << "\n";
  }
};

TEST_F(LayoutSweep, EveryPlotComesBackFromItsLayoutAndItsStylesheetInEps) {
  Sweep(Output_e::Eps);
}

TEST_F(LayoutSweep, EveryPlotComesBackFromItsLayoutAndItsStylesheetOnTheScreen) {
  Sweep(Output_e::Raster);
}

} // namespace layoutsweep
