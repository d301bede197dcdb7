// The pictures of plain macros as the executable exports them: an EPS
// export of a batch run rendered by Ghostscript, and the raster (TIFF)
// export of a headless interactive run, which takes the screen's picture.
#pragma once

#include "BuiltPrograms.h"
#include "PictureFiles.h"

#include <chrono>
#include <fstream>
#include <optional>
#include <string>

namespace zynaristest {

class ExportedPictureTest : public BatchFolderTest {
protected:
  explicit ExportedPictureTest(std::string Name) : BatchFolderTest(std::move(Name)) {}

  // Macro with an EPS export of Name.eps added, run by zynaris -b and
  // rendered at Dpi into Name.png; nothing when a step failed.
  std::optional<gdi::Surface> Eps(const std::string &Name, const std::string &Macro, int Dpi,
                                  std::chrono::seconds Limit) {
    if (RunBatch(Name + ".mcr",
                 Macro +
                     "$!EXPORTSETUP EXPORTFORMAT = EPS\n$!EXPORTSETUP PALETTE = COLOR\n"
                     "$!EXPORTSETUP EPSPREVIEWIMAGE {IMAGETYPE = NONE}\n"
                     "$!EXPORTSETUP EXPORTFNAME = '" +
                     Name + ".eps'\n$!EXPORT\n",
                 Limit) != 0 ||
        testsupport::RunChild({"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-dEPSCrop",
                               "-r" + std::to_string(Dpi), "-sDEVICE=png16m",
                               "-sOutputFile=" + (Root / (Name + ".png")).string(),
                               (Root / (Name + ".eps")).string()},
                              {}, Limit) != 0)
      return std::nullopt;
    return plottest::ReadPngPicture(Root / (Name + ".png"));
  }

  // Macro with a TIFF export of Name.tif and a quit added, run by
  // zynaris -p on the headless display; nothing when a step failed.
  std::optional<gdi::Surface> Raster(const std::string &Name, const std::string &Macro,
                                     std::chrono::seconds Limit) {
    std::ofstream(Root / (Name + ".mcr")) << Macro
                                          << "$!EXPORTSETUP EXPORTFORMAT = TIFF\n"
                                             "$!EXPORTSETUP PALETTE = COLOR\n"
                                             "$!EXPORTSETUP EXPORTFNAME = '"
                                          << Name << ".tif'\n$!EXPORT\n$!QUIT\n";
    if (testsupport::RunChild(
            {BuildDir() + "/bin/zynaris", "-p", Name + ".mcr"},
            {.WorkingDirectory = Root.string(), .Set = {"PLATFORM_DISPLAY=headless"}}, Limit) != 0)
      return std::nullopt;
    return plottest::ReadPaletteTiff(Root / (Name + ".tif"));
  }
};

} // namespace zynaristest
