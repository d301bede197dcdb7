// The built-in converter (see Converter.h): options, files, the driver of
// an ASCII conversion with its zone and point selection, and the form of its
// error messages. A run goes through these states, each step only after the
// one before succeeded:
//
//   reset -> scratch file -> options -> input -> output -> header section ->
//   records (zones to the scratch file) -> end marker, scratch appended -> done
//
// Any failure throws ConvertError (ConverterError.h) from wherever it is
// found; the run unwinds to ConvertToBinaryDataFile, which forms the message
// and removes the scratch file and the unfinished output, leaving a file the
// output would have replaced as it was. Nothing is held between runs.
#include "engine/data/Converter.h"

#include "engine/base/Files.h"
#include "engine/base/HeapString.h"
#include "engine/base/Paths.h"
#include "engine/data/AsciiAnnotation.h"
#include "engine/data/AsciiDataFile.h"
#include "engine/data/AsciiTokenizer.h"
#include "engine/data/ConverterError.h"
#include "engine/data/ConverterOptions.h"
#include "engine/data/ConverterOutput.h"
#include "engine/data/IndexRange.h"
#include "engine/data/Plot3D.h"
#include "engine/data/ValueLimits.h"
#include "platform/os/Os.h"
#include "platform/os/ReplacementFile.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <sys/stat.h>

namespace {

// ---- Options -----------------------------------------------------------------------

// Option words match exactly, in all lower case or all upper case.
bool IsOption(const std::string &Arg, const char *Lower) {
  if (Arg == Lower)
    return true;
  std::string upper = Lower;
  for (char &c : upper)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return Arg == upper;
}

bool IsDigit(char C) {
  return C >= '0' && C <= '9';
}

// A run of digits at Text[*Pos], saturated at Limit.
int64_t ReadDigits(const std::string &Text, size_t *Pos, int64_t Limit) {
  int64_t value = 0;
  while (*Pos < Text.size() && IsDigit(Text[*Pos])) {
    value = std::min<int64_t>(value * 10 + (Text[*Pos] - '0'), Limit + 1);
    ++*Pos;
  }
  return value;
}

// list := { item | other character }, item := n [":" m [":" s]]: n, n+s,
// ... up to m, and m itself. Members above 2048 count as 2048; a member or a
// step of 0 makes the list bad, as does a ":" without a digit after it.
bool ParseList(const std::string &Text, std::vector<bool> *Members) {
  size_t pos = 0;
  while (pos < Text.size()) {
    if (!IsDigit(Text[pos])) {
      ++pos;
      continue;
    }
    int64_t first = std::min<int64_t>(ReadDigits(Text, &pos, MaxListMember), MaxListMember);
    int64_t last = first;
    int64_t step = 1;
    if (pos < Text.size() && Text[pos] == ':') {
      if (++pos >= Text.size() || !IsDigit(Text[pos]))
        return false;
      last = std::min<int64_t>(ReadDigits(Text, &pos, MaxListMember), MaxListMember);
      if (pos < Text.size() && Text[pos] == ':') {
        if (++pos >= Text.size() || !IsDigit(Text[pos]))
          return false;
        step = ReadDigits(Text, &pos, MaxListMember);
      }
    }
    if (first == 0 || last == 0 || step == 0)
      return false;
    for (int64_t n = first; n <= last; n += step)
      (*Members)[n] = true;
    (*Members)[last] = true;
  }
  return true;
}

// range := [zone] ["," [start] ["," [end] ["," [skip]]]], each field decimal
// digits; an empty or missing field takes its default (zone 0 = every zone).
bool ParseRange(const std::string &Text, int32_t MaxZones, int Direction,
                ConverterOptions_s *Options) {
  constexpr int64_t MaxValue = 2147483646;
  int64_t fields[4] = {0, 1, 0, 1};
  size_t pos = 0;
  for (int f = 0; f < 4; ++f) {
    if (pos < Text.size() && IsDigit(Text[pos]))
      fields[f] = ReadDigits(Text, &pos, MaxValue);
    if (pos == Text.size())
      break;
    if (Text[pos] != ',' || f == 3)
      return false;
    ++pos;
  }
  if (pos < Text.size() || fields[0] > MaxZones || fields[1] > MaxValue || fields[2] > MaxValue ||
      fields[3] > MaxValue || fields[3] == 0)
    return false;
  ConverterIndexRange range{static_cast<int32_t>(fields[1]), static_cast<int32_t>(fields[2]),
                            static_cast<int32_t>(fields[3])};
  int32_t zone = static_cast<int32_t>(fields[0]);
  for (int32_t z = zone == 0 ? 1 : zone; z <= (zone == 0 ? MaxZones : zone); ++z)
    Options->Ranges[z][Direction] = range;
  return true;
}

void ParseOptions(int32_t NumArgs, const char *const *Args, int32_t MaxZones,
                  ConverterOptions_s *O) {
  struct Switch {
    const char *Word;
    Boolean_t ConverterOptions_s::*Flag;
  };
  static constexpr Switch Switches[] = {{"-plot3d", &ConverterOptions_s::Plot3D},
                                        {"-m", &ConverterOptions_s::MultiGrid},
                                        {"-foreign", &ConverterOptions_s::Foreign},
                                        {"-i", &ConverterOptions_s::IBlank},
                                        {"-b", &ConverterOptions_s::BinaryPlot3D},
                                        {"-collapseijk", &ConverterOptions_s::CollapseIJK}};
  struct Mode {
    const char *Word;
    Plot3DDimMode_e Dim;
  };
  static constexpr Mode DimModes[] = {{"-unstructured", Plot3D_Unstructured},
                                      {"-1d", Plot3D_1D},
                                      {"-2d", Plot3D_2D},
                                      {"-3dw", Plot3D_3DWhole},
                                      {"-3dp", Plot3D_3DPlanes}};
  struct FileMode {
    const char *Word;
    Plot3DFileMode_e Mode;
  };
  static constexpr FileMode FileModes[] = {{"-gridonly", Plot3D_GridOnly},
                                           {"-function", Plot3D_GridAndFunction},
                                           {"-functionandq", Plot3D_GridSolutionAndFunction}};
  static constexpr const char *RangeWords[] = {"-iset", "-jset", "-kset"};
  static constexpr const char *PlaneWords[] = {"-ip", "-jp", "-kp"};
  static constexpr const char *PlaneMessages[] = {"Bad -ip list", "Bad -jp list", "Bad -kp list"};

  for (int32_t n = 0; n < NumArgs; ++n) {
    const std::string arg = Args[n] ? Args[n] : "";
    const bool hasNext = n + 1 < NumArgs && Args[n + 1];
    auto next = [&]() { return std::string(Args[++n]); };
    if (IsOption(arg, "-d")) {
      O->DebugLevel = 1;
      continue;
    }
    if (arg.size() == 3 && (arg[0] == '-') && (arg[1] == 'd' || arg[1] == 'D') && IsDigit(arg[2])) {
      O->DebugLevel = arg[2] - '0';
      continue;
    }
    bool done = false;
    for (int d = 0; d < 3 && !done; ++d) {
      if (!IsOption(arg, RangeWords[d]))
        continue;
      if (!hasNext || !ParseRange(next(), MaxZones, d, O))
        ReportConvertError("", false);
      done = true;
    }
    if (!done && IsOption(arg, "-zonelist")) {
      if (!hasNext || !ParseList(next(), &O->ZoneList))
        ReportConvertError("Bad zoneset", true);
      done = true;
    }
    for (const Switch &s : Switches) {
      if (!done && IsOption(arg, s.Word)) {
        O->*s.Flag = true;
        done = true;
      }
    }
    if (!done && IsOption(arg, "-f")) {
      O->Framed = O->BinaryPlot3D = true;
      done = true;
    }
    for (const Mode &m : DimModes) {
      if (!done && IsOption(arg, m.Word)) {
        O->DimMode = m.Dim;
        done = true;
      }
    }
    for (const FileMode &m : FileModes) {
      if (!done && IsOption(arg, m.Word)) {
        O->FileMode = m.Mode;
        done = true;
      }
    }
    for (int d = 0; d < 3 && !done; ++d) {
      if (!IsOption(arg, PlaneWords[d]))
        continue;
      if (!hasNext || !ParseList(next(), &O->PlaneLists[d]))
        ReportConvertError(PlaneMessages[d], true);
      O->PlaneListsGiven = true;
      done = true;
    }
    if (done)
      continue;
    if (arg.size() >= 2 && arg[0] == '-')
      ReportConvertError("invalid flag", true);
    if (!O->HaveInput) {
      O->InputName = arg;
      O->HaveInput = true;
    } else if (!O->HaveOutput) {
      O->OutputName = arg;
      O->HaveOutput = true;
    }
  }
}

void CheckPlot3DOptions(const ConverterOptions_s &O) {
  if (!O.Plot3D)
    return;
  if (O.DimMode == Plot3D_NoDimMode)
    ReportConvertError("PLOT3D Mode not set", false);
  if (O.PlaneListsGiven && O.DimMode != Plot3D_3DWhole && O.DimMode != Plot3D_3DPlanes)
    ReportConvertError("PlotMode must be -3dw or -3dp when -ip,-jp,-kp are used", false);
  if (O.DimMode == Plot3D_Unstructured && O.FileMode != Plot3D_GridOnly)
    ReportConvertError(
        "Current version can only process grid files when plot3d unstructured data is "
        "converted.  Include the -gridonly flag",
        false);
}

// ---- Point selection --------------------------------------------------------------

// The indices of one direction that are written: Start, Start + Skip, ...
// up to End, and End itself. An open end (the I of a POINT zone without I)
// becomes the last selected index read.
struct AxisSelection {
  int32_t Start = 1;
  int32_t End = 1;
  int32_t Skip = 1;
  bool OpenEnd = false;
  int32_t LastSelected = 0;

  // The range typed for a direction of Max points: 0 means Max, an end
  // beyond the zone is its last index and a start beyond the end selects
  // the end alone.
  void Setup(const ConverterIndexRange &Range, int32_t Max, bool Open) {
    OpenEnd = Open;
    Skip = std::max(Range.Skip, 1);
    if (Open) {
      Start = std::max(Range.Start, 1);
      End = 0;
      return;
    }
    End = Range.End == 0 ? Max : std::min(Range.End, Max);
    Start = std::min(Range.Start == 0 ? Max : Range.Start, End);
  }
  bool Selected(int32_t I) {
    if (I < Start || (!OpenEnd && I > End))
      return false;
    bool selected = (!OpenEnd && I == End) || (int64_t(I) - Start) % Skip == 0;
    if (selected)
      LastSelected = std::max(LastSelected, I);
    return selected;
  }
  bool IsFull(int32_t Max) const { return !OpenEnd && Start == 1 && End == Max && Skip == 1; }
  int32_t Size() const {
    const int32_t end = OpenEnd ? LastSelected : End;
    return static_cast<int32_t>(IndexSteps(Start, end, Skip, IndexWalkEnd::ThroughLast).Count());
  }
};

// Writes the values and node numbers of a selected zone to the data
// section; an unselected zone only passes through. Whole zones (Full) skip
// the point selection.
class ZoneWriter : public AsciiZoneSink {
public:
  ZoneWriter(FILE *Data, const AsciiZoneHeader_s &Zone, bool Selected, bool Full,
             AxisSelection *Axes)
      : Zone_(Zone), Selected_(Selected), Full_(Full), Axes_(Axes), Values_(Data) {}

  void Value(int32_t I, int32_t J, int32_t K, int32_t Var, double Value) override {
    if (!Selected_)
      return;
    if (Full_ || Zone_.IsFE()) {
      Values_.WriteTypedValue(Value, Zone_.Types[Var]);
      return;
    }
    // Every axis is asked, so that the last selected I is known.
    bool inI = Axes_[0].Selected(I);
    bool inJ = Axes_[1].Selected(J);
    bool inK = Axes_[2].Selected(K);
    if (inI && inJ && inK)
      Values_.WriteTypedValue(Value, Zone_.Types[Var]);
  }
  void EndOfBlockVariable(int32_t) override {
    if (Selected_)
      Values_.FlushBits();
  }
  void NodeNumber(int32_t Node) override {
    if (Selected_)
      Values_.WriteInt32(Node);
  }
  // Before the connectivity: 1 when the zone shares the previous zone's,
  // else 0 and the node numbers follow.
  void ConnectivityFlag(bool Shared) {
    if (Selected_)
      Values_.WriteInt32(Shared ? 1 : 0);
  }
  // Everything passed so far goes to the file.
  void Flush() { Values_.Flush(); }

private:
  const AsciiZoneHeader_s &Zone_;
  bool Selected_;
  bool Full_;
  AxisSelection *Axes_;
  TypedValueWriter Values_;
};

// ---- A run -----------------------------------------------------------------------------

class ConverterRun {
public:
  ~ConverterRun() { Cleanup(); }
  bool Run(int32_t NumArgs, const char *const *Args);
  std::string ErrorText;

private:
  void Setup();
  void OpenInput();
  void OpenOutput(const std::vector<std::string> &InputPaths);
  void ConvertAscii();
  void ConvertPlot3D();
  void ConvertZone(bool HeaderRead);
  void Finish();
  void Cleanup();
  std::string FormatError(const ConvertError &Error) const;

  ConverterOptions_s Options_;
  int32_t MaxVars_ = 0;
  int32_t MaxZones_ = 0;
  ConverterStreams Streams_;
  std::string ScratchPath_;
  FILE *Input_ = nullptr;
  std::string InputPath_;
  bool InputIsStdin_ = false;
  bool OutputIsStdout_ = false;
  os::ReplacementFile Output_;
  std::optional<AsciiTokenizer> Tokens_;
  std::optional<AsciiDataReader> Reader_;
  int32_t ZonesSeen_ = 0;
  bool ZoneListEmpty_ = true;
};

bool ConverterRun::Run(int32_t NumArgs, const char *const *Args) {
  try {
    Setup();
    ParseOptions(NumArgs, Args, MaxZones_, &Options_);
    if (Options_.DebugLevel >= 1)
      std::printf("Temporary scratch file = %s\n", ScratchPath_.c_str());
    CheckPlot3DOptions(Options_);
    if (!Options_.HaveInput)
      ReportConvertError("", false);
    if (Options_.Plot3D)
      ConvertPlot3D();
    else
      ConvertAscii();
    Finish();
    return true;
  } catch (const ConvertError &error) {
    ErrorText = FormatError(error);
    Cleanup();
    return false;
  } catch (const std::bad_alloc &) {
    ErrorText.clear();
    Cleanup();
    return false;
  }
}

void ConverterRun::Setup() {
  int maxVars = 0;
  int maxZones = 0;
  GetKelvoLimits(&maxVars, &maxZones);
  if (maxVars < 1 || maxZones < 1)
    ReportConvertError("", false);
  MaxVars_ = maxVars;
  MaxZones_ = maxZones;
  Options_.Ranges.resize(static_cast<size_t>(maxZones) + 1);
  char *name = nullptr;
  // The scratch file is removed on a terminating signal (a temporary file).
  if (!MakeTempFileName(&name))
    ReportConvertError("Unable to create temp scratch file.\nCheck Directory permissions", false);
  UniqueHeapString owned(name);
  ScratchPath_ = name;
  Streams_.Data = std::fopen(name, "wb");
  if (!Streams_.Data)
    ReportConvertError("Unable to create temp scratch file.\nCheck Directory permissions", false);
}

// The input as text: "-" is the standard input; a name that cannot be
// opened is tried again with ".dat" appended.
void ConverterRun::OpenInput() {
  if (Options_.InputName == "-") {
    Input_ = stdin;
    InputIsStdin_ = true;
    return;
  }
  std::string tried = Options_.InputName;
  // The first name that exists but cannot be read, and why.
  std::string unreadable, reason;
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (attempt == 1)
      tried += ".dat";
    std::string path = os::ResolveFileName(tried);
    int error = EISDIR;
    if (!os::IsDirectory(path)) {
      Input_ = std::fopen(path.c_str(), "r");
      if (Input_) {
        InputPath_ = path;
        return;
      }
      error = errno;
    }
    if (unreadable.empty() && !FileOpenFailureReason(error).empty()) {
      unreadable = tried;
      reason = FileOpenFailureReason(error);
    }
  }
  if (!unreadable.empty())
    ReportConvertError("Cannot open input file " + unreadable + ": " + reason + "\n", false);
  else
    ReportConvertError("Cannot find input file " + tried + "\n", false);
}

bool SameFile(const std::string &A, const std::string &B) {
  struct stat a, b;
  return stat(A.c_str(), &a) == 0 && stat(B.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
         a.st_ino == b.st_ino;
}

// The output: the name given, or the input's name with ".plt" in place of
// its extension; "-" is the standard output. It may not be an input file,
// by name or by being the same file under another name.
void ConverterRun::OpenOutput(const std::vector<std::string> &InputPaths) {
  std::string name = Options_.OutputName;
  if (!Options_.HaveOutput) {
    if (Options_.InputName == "-") {
      name = "-";
    } else {
      // Only a "." of the file name itself starts its extension.
      size_t dot = Options_.InputName.find_last_of('.');
      size_t separator = Options_.InputName.find_last_of("/\\");
      if (dot == std::string::npos || (separator != std::string::npos && dot < separator))
        dot = Options_.InputName.size();
      name = Options_.InputName.substr(0, dot) + ".plt";
    }
  }
  if (name == "-") {
    Streams_.Header = stdout;
    OutputIsStdout_ = true;
    return;
  }
  std::string path = os::ResolveFileNameToWrite(name);
  for (const std::string &input : InputPaths)
    if (path == input || SameFile(path, input))
      ReportConvertError("Input filename and output filename are identical!", false);
  if (!Output_.Open(path, os::ReplacementFile::Naming::AsGiven))
    ReportConvertError("", false);
  Streams_.Header = Output_.Stream();
}

void ConverterRun::ConvertAscii() {
  OpenInput();
  OpenOutput(InputIsStdin_ ? std::vector<std::string>{} : std::vector<std::string>{InputPath_});
  ZoneListEmpty_ = std::none_of(Options_.ZoneList.begin(), Options_.ZoneList.end(),
                                [](bool Member) { return Member; });
  Tokens_.emplace(Input_, Options_.DebugLevel);
  Reader_.emplace(*Tokens_, MaxVars_, MaxZones_, Options_.DebugLevel);
  AsciiTokenizer &tokens = *Tokens_;
  AsciiDataReader &reader = *Reader_;
  reader.ReadHeader();
  reader.DetermineVariables();
  WriteConverterFileHead(Streams_.Header, reader.Title, reader.VarNames);

  bool pending = reader.FirstZoneHeaderRead;
  while (pending || tokens.Token != Token_EndOfFile) {
    if (pending || tokens.Token == Token_Zone ||
        (tokens.Token == Token_Value && reader.ZoneCount == 0)) {
      ConvertZone(pending);
      pending = false;
      continue;
    }
    switch (tokens.Token) {
    case Token_Geometry:
      ReadAsciiGeometryRecord(tokens, Streams_.Header, Options_.DebugLevel);
      break;
    case Token_Text:
      ReadAsciiTextRecord(tokens, Streams_.Header, Options_.DebugLevel);
      break;
    case Token_CustomLabels:
      ReadAsciiCustomLabelsRecord(tokens, Streams_.Header, Options_.DebugLevel);
      break;
    case Token_UserRec:
      ReadAsciiUserRecord(tokens, Streams_.Header, Options_.DebugLevel);
      break;
    default:
      ConvertWarning("Expecting Record Marker, Skipping current line...", false);
      tokens.SkipRestOfLine();
      break;
    }
  }
}

// One zone: its markers, header, data entry head, values, connectivity and
// finally its zone record, with the sizes of the points written.
void ConverterRun::ConvertZone(bool HeaderRead) {
  AsciiDataReader &reader = *Reader_;
  const int32_t number = ++ZonesSeen_;
  const bool selected = ZoneListEmpty_ || (number <= MaxListMember && Options_.ZoneList[number]);
  if (selected) {
    WriteConverterMarker(Streams_.Header, ZoneRecordMarker);
    WriteConverterMarker(Streams_.Data, ZoneRecordMarker);
  }
  if (!HeaderRead)
    reader.ReadAsciiZoneHeader();
  AsciiZoneHeader_s &zone = reader.Zone;
  zone.SharedVars.resize(reader.NumVars, false);
  zone.Types.resize(reader.NumVars, FieldDataType_Float);
  if (selected)
    WriteConverterZoneDataHead(Streams_.Data, zone.SharedVars, zone.Types);

  AxisSelection axes[3];
  const int32_t maxima[3] = {zone.IMax, zone.JMax, zone.KMax};
  const bool ordered = !zone.IsFE() && !zone.IsEmpty();
  if (ordered) {
    const auto &ranges = Options_.Ranges[number];
    for (int d = 0; d < 3; ++d)
      axes[d].Setup(ranges[d], maxima[d], d == 0 && zone.IOpen);
    if (Options_.DebugLevel >= 1) {
      static constexpr const char *Lines[] = {"IStart=%5ld, IEnd=%5ld, ISkip=%5ld, IMax=%ld\n",
                                              "JStart=%5ld, JEnd=%5ld, JSkip=%5ld, JMax=%ld\n",
                                              "KStart=%5ld, KEnd=%5ld, KSkip=%5ld, KMax=%ld\n"};
      for (int d = 0; d < 3; ++d)
        std::printf(Lines[d], static_cast<long>(axes[d].Start), static_cast<long>(axes[d].End),
                    static_cast<long>(axes[d].Skip), static_cast<long>(maxima[d]));
    }
  }
  const bool full = ordered && axes[0].IsFull(zone.IMax) && axes[1].IsFull(zone.JMax) &&
                    axes[2].IsFull(zone.KMax);
  ZoneWriter writer(Streams_.Data, zone, selected, full, axes);
  reader.ReadZoneData(writer, full);
  if (zone.IsFE()) {
    writer.ConnectivityFlag(zone.SharedConnect);
    if (!zone.SharedConnect)
      reader.ReadConnectivity(writer);
  }
  writer.Flush();
  reader.FinishZone();

  int32_t sizes[3] = {zone.IMax, zone.JMax, zone.IsFE() ? zone.ElementType : zone.KMax};
  if (ordered) {
    for (int d = 0; d < 3; ++d)
      sizes[d] = axes[d].Size();
    // A range that selects nothing leaves a zone without points.
    if (sizes[0] == 0 || sizes[1] == 0 || sizes[2] == 0)
      sizes[0] = sizes[1] = sizes[2] = 0;
  }
  if (selected)
    WriteConverterZoneRecord(Streams_.Header, zone.Title, zone.Packing, zone.Color, sizes[0],
                             sizes[1], sizes[2]);
  if (Options_.DebugLevel >= 1)
    std::printf("Actual Dimension Used %ld %ld %ld\n", static_cast<long>(sizes[0]),
                static_cast<long>(sizes[1]), static_cast<long>(sizes[2]));
}

void ConverterRun::ConvertPlot3D() {
  Plot3DConverter plot3D(Options_, MaxVars_, MaxZones_);
  plot3D.OpenFiles();
  OpenOutput(plot3D.OpenedPaths());
  plot3D.ReadDimensions();
  WriteConverterFileHead(Streams_.Header, "", plot3D.VarNames());
  plot3D.ReadValues();
  plot3D.WriteZones(Streams_);
}

// The end of the header, then the data section appended from the scratch
// file. Every byte must reach the output.
void ConverterRun::Finish() {
  WriteConverterMarker(Streams_.Header, EndOfHeaderRecordMarker);
  FILE *data = Streams_.Data;
  Streams_.Data = nullptr;
  if (std::fclose(data) != 0 || !AppendFileToStream(Streams_.Header, ScratchPath_.c_str()))
    ReportConvertWriteError();
  FILE *header = Streams_.Header;
  Streams_.Header = nullptr;
  bool closed = OutputIsStdout_ ? std::fflush(header) == 0 : Output_.Commit();
  if (!closed)
    ReportConvertWriteError();
  Cleanup();
}

// Closes what is open; the scratch file always goes, and so does an output
// that was not finished (never the standard output).
void ConverterRun::Cleanup() {
  if (Streams_.Data)
    std::fclose(Streams_.Data);
  Streams_.Data = nullptr;
  if (!ScratchPath_.empty())
    os::RemoveFile(ScratchPath_);
  ScratchPath_.clear();
  Streams_.Header = nullptr;
  Output_.Abandon();
  if (Input_ && !InputIsStdin_)
    std::fclose(Input_);
  Input_ = nullptr;
}

// "Err: message", or with the position: the line number and, when the
// place reached is near the start of the line, the line with an "@" there.
std::string ConverterRun::FormatError(const ConvertError &Error) const {
  if (Error.Message.empty())
    return "";
  if (!Error.WithPosition)
    return "Err: " + Error.Message;
  std::string line = Tokens_ ? Tokens_->Line() : "";
  size_t position = Tokens_ ? Tokens_->Position() : 0;
  long lineNumber = Tokens_ ? static_cast<long>(Tokens_->LineNumber()) : 0;
  std::string text = "Err:  " + Error.Message + "\n\n";
  char where[128];
  if (position < 50) {
    std::snprintf(where, sizeof where,
                  "Error occurred on line %ld near position\nmarked with \"@\" below:\n\n",
                  lineNumber);
    std::string shown = line.substr(0, 200);
    shown.insert(std::min(position, shown.size()), "@");
    return text + where + shown;
  }
  std::snprintf(where, sizeof where, "Error occurred on line number %ld\n\n", lineNumber);
  return text + where;
}

} // namespace

Boolean_t ConvertToBinaryDataFile(int32_t NumArgs, const char *const *Args, char **ErrorText) {
  ConverterRun run;
  bool ok = run.Run(NumArgs, Args);
  if (!ok && ErrorText)
    *ErrorText = DupString(run.ErrorText.c_str());
  return ok;
}
