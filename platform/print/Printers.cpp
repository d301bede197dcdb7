// The printer registry: the standard papers, the printers (headless: one
// "File Printer" on port "FILE:" at 600 dots per inch), their default device
// modes and names, and the DeviceCapabilities queries. Device contexts and
// jobs are in PrintJob.cpp.
#include "platform/print/Print.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

namespace print {

// Answers what papers and printers exist from data built into the program. Printer lookups go
// through Printers(), which builds its list anew and hands out copies, while the paper table is a
// single static that other code may point into. FindPaper uses a paper's number as its position,
// so the table must stay in ascending order from 1 without gaps. Device modes and names are filled
// from a PrinterInfo the caller already has, whereas DeviceCapabilities starts from a device name
// and checks it first.
const std::vector<Paper> &StandardPapers() {
  // Sizes in tenths of a millimetre; inch papers are rounded from 254 a inch.
  static const std::vector<Paper> Papers = {
      {1, "Letter", 2159, 2794},
      {2, "Letter Small", 2159, 2794},
      {3, "Tabloid", 2794, 4318},
      {4, "Ledger", 4318, 2794},
      {5, "Legal", 2159, 3556},
      {6, "Statement", 1397, 2159},
      {7, "Executive", 1842, 2667},
      {8, "A3", 2970, 4200},
      {9, "A4", 2100, 2970},
      {10, "A4 Small", 2100, 2970},
      {11, "A5", 1480, 2100},
      {12, "B4 (JIS)", 2500, 3540},
      {13, "B5 (JIS)", 1820, 2570},
      {14, "Folio", 2159, 3302},
      {15, "Quarto", 2150, 2750},
      {16, "10x14", 2540, 3556},
      {17, "11x17", 2794, 4318},
      {18, "Note", 2159, 2794},
      {19, "Envelope #9", 984, 2254},
      {20, "Envelope #10", 1048, 2413},
      {21, "Envelope #11", 1143, 2635},
      {22, "Envelope #12", 1207, 2794},
      {23, "Envelope #14", 1270, 2921},
      {24, "C size sheet", 4318, 5588},
      {25, "D size sheet", 5588, 8636},
      {26, "E size sheet", 8636, 11176},
      {27, "Envelope DL", 1100, 2200},
      {28, "Envelope C5", 1620, 2290},
      {29, "Envelope C3", 3240, 4580},
      {30, "Envelope C4", 2290, 3240},
      {31, "Envelope C6", 1140, 1620},
      {32, "Envelope C65", 1140, 2290},
      {33, "Envelope B4", 2500, 3530},
      {34, "Envelope B5", 1760, 2500},
      {35, "Envelope B6", 1760, 1250},
      {36, "Envelope Italy", 1100, 2300},
      {37, "Envelope Monarch", 984, 1905},
      {38, "6 3/4 Envelope", 921, 1651},
      {39, "US Std Fanfold", 3778, 2794},
      {40, "German Std Fanfold", 2159, 3048},
      {41, "German Legal Fanfold", 2159, 3302},
  };
  return Papers;
}

const Paper *FindPaper(int Number) {
  const std::vector<Paper> &Papers = StandardPapers();
  // The range check comes before the cast to size_t, where 0 or a negative number would wrap to a
  // huge index. Paper 9 (A4) is read from index 8; 0 and 42 give null.
  if (Number < 1 || Number > static_cast<int>(Papers.size()))
    return nullptr;
  return &Papers[static_cast<size_t>(Number - 1)];
}

std::vector<PrinterInfo> Printers() {
  PrinterInfo File;
  File.Name = "File Printer";
  File.Port = "FILE:";
  File.Driver = "winspool";
  return {File};
}

// Letter case is ignored, so "file printer" finds "File Printer". An empty name matches nothing
// here and does not fall back to the default printer.
std::optional<PrinterInfo> FindPrinter(const std::string &Name) {
  for (const PrinterInfo &Printer : Printers())
    if (strcasecmp(Printer.Name.c_str(), Name.c_str()) == 0)
      return Printer;
  return std::nullopt;
}

// The default is whichever printer comes first in Printers(), so the order of that list matters.
std::optional<PrinterInfo> DefaultPrinter() {
  std::vector<PrinterInfo> All = Printers();
  if (All.empty())
    return std::nullopt;
  return All.front();
}

namespace {

template <size_t N>
void CopyName(char (&To)[N], const std::string &From) {
  // Clearing the whole array and copying at most N - 1 characters keeps the text terminated even
  // when a long name is cut.
  std::memset(To, 0, N);
  std::strncpy(To, From.c_str(), N - 1);
}

} // namespace

DEVMODE DefaultDevMode(const PrinterInfo &Printer) {
  DEVMODE Mode;
  CopyName(Mode.dmDeviceName, Printer.Name);
  // SheetOf and GeometryOf in PrintJob.cpp read a field only when its flag is set here. With
  // DM_PAPERSIZE set, a nonzero dmPaperSize wins over a custom width and length, so a caller
  // wanting a custom sheet must clear that flag or zero the number.
  Mode.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES | DM_PRINTQUALITY | DM_COLOR |
                  DM_YRESOLUTION | DM_FORMNAME;
  Mode.dmOrientation = DMORIENT_PORTRAIT;
  Mode.dmPaperSize = Printer.DefaultPaper;
  Mode.dmCopies = 1;
  Mode.dmPrintQuality = static_cast<short>(Printer.Dpi);
  Mode.dmYResolution = static_cast<short>(Printer.Dpi);
  if (const Paper *Default = FindPaper(Printer.DefaultPaper))
    CopyName(Mode.dmFormName, Default->Name);
  return Mode;
}

DEVNAMES DevNamesOf(const PrinterInfo &Printer) {
  DEVNAMES Names;
  Names.Driver = Printer.Driver;
  Names.Device = Printer.Name;
  Names.Output = Printer.Port;
  std::optional<PrinterInfo> Default = DefaultPrinter();
  // This comparison is exact, unlike the one in FindPrinter.
  Names.wDefault = Default && Default->Name == Printer.Name ? DN_DEFAULTPRN : 0;
  return Names;
}

int DeviceCapabilities(const char *Device, const char *, WORD Capability, void *Output,
                       const DEVMODE *) {
  if (!Device || !FindPrinter(Device))
    return -1;
  // The paper queries return the count whether or not Output is null, so a caller can ask with
  // null first and then allocate. No buffer length is passed: Output must have room for an entry
  // per paper.
  const std::vector<Paper> &Papers = StandardPapers();
  int Count = static_cast<int>(Papers.size());
  switch (Capability) {
  case DC_PAPERS:
    if (auto *Numbers = static_cast<WORD *>(Output))
      for (const Paper &P : Papers)
        *Numbers++ = static_cast<WORD>(P.Number);
    return Count;
  case DC_PAPERSIZE:
    if (auto *Sizes = static_cast<gdi::POINT *>(Output))
      for (const Paper &P : Papers)
        *Sizes++ = gdi::POINT{P.Width, P.Height};
    return Count;
  case DC_PAPERNAMES:
    if (auto *Names = static_cast<char *>(Output))
      for (const Paper &P : Papers) {
        // Names lie in fixed slots of PaperNameLength bytes, so name i starts at i *
        // PaperNameLength; each is zero-padded and terminated.
        std::memset(Names, 0, PaperNameLength);
        std::strncpy(Names, P.Name, PaperNameLength - 1);
        Names += PaperNameLength;
      }
    return Count;
  case DC_ORIENTATION:
    return 90;
  case DC_COPIES:
    return 9999;
  default:
    return -1;
  }
}

} // namespace print
