// The print and export job: chooses the driver, checks the output name,
// has the whole page redrawn through the driver and finishes the file (the
// target is replaced only by a complete, uninterrupted job), or runs the
// spool command. Raster formats go to the bit dump.
#pragma once

#include "engine/addonapi/ZynAddOnTypes.h"

#include "engine/ZynTypes.h"
#include "engine/graphics/GraphicsTypes.h"

#include <cstdio>
#include <string>
#include <vector>

// EXPORTFORMAT values: ExportFormat_e (engine/addonapi/ZynAddOnTypes.h, shared with add-ons).

// Prints the page with the current print set-up. The print flag and the
// paper record are restored on every path.
Boolean_t RunPrintJob();
// The export action; Append adds one image to a raster metafile.
Boolean_t ExportPicture(Boolean_t Append);
// Copies the frames to the clipboard as a metafile picture and, for other
// programs, as a bitmap; both are drawn from the page as it is now.
Boolean_t CopyPictureToClipboard();

// The pixel rectangle of a region kind: 0 the current frame, 1 all frames,
// 2 the whole work area. FALSE when it is not on the work area.
Boolean_t GetExportRegion(int32_t Kind, int16_t *X, int16_t *Y, int16_t *W, int16_t *H);
// Batch mode has no screen picture to dump: FALSE after "Cannot perform
// bit dump when in Batch Operation" there, else TRUE.
Boolean_t CanBitDump();
// Writes the back buffer's rectangle as an image file of Format (Append:
// one more image of a raster metafile), once the screen shows the page as
// it is (a change that left Redraw lit is drawn first, as by Redraw All).
// The file is replaced only by a whole image; a size the format cannot
// state is refused first.
Boolean_t BitDump(const char *FileName, Boolean_t Append, int32_t Format, int32_t Palette,
                  int16_t X, int16_t Y, int16_t W, int16_t H);
// Writes the rectangle as one image of Format to the open File (a movie's
// next image). FALSE after a report (batch mode, a size that does not fit,
// a failed write) or when the user interrupted.
Boolean_t WriteBitDumpImage(FILE *File, int32_t Format, int32_t Palette, int16_t X, int16_t Y,
                            int16_t W, int16_t H);

// TRUE for the device names CON, NUL, COM1, COM2, LPT1, LPT2, PRN (any
// case, with or without a colon).
Boolean_t IsDeviceName(const char *Name);
// The spool command split into words at blanks, each "@" replaced by
// FileName; the file name stays one argument whatever it holds.
std::vector<std::string> SpoolCommandWords(const std::string &Command, const std::string &FileName);
