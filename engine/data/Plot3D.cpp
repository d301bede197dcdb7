// PLOT3D input of the built-in converter (see Plot3D.h).
//
// Files, in reading order (with "-f" each numbered line is one record framed
// by a 4-byte length before and after it):
//   1. "-m" only: the number of grids, in every file
//   2. every grid's dimensions: I [J [K]] (unstructured: points, triangles,
//      tetrahedra); in the function file each followed by its variable count
//   3. per grid: solution file: FSMACH ALPHA RE TIME, then the solution
//      variables; grid file: the coordinates, then the iblank values;
//      function file: the function variables. Each variable is a block of
//      I x J x K values, I fastest. With "-3dp", per K plane one record in
//      each file holding that plane's values of every variable instead.
//   4. unstructured grid file, per grid: X, Y, Z, iblank, then 3 node numbers
//      per triangle and one skipped value per triangle, or one skipped value
//      per tetrahedron and 4 node numbers per tetrahedron.
// Binary files hold int32 integers and float32 reals, byte-reversed with
// "-foreign".
#include "engine/data/Plot3D.h"

#include "engine/base/Files.h"
#include "engine/data/ConverterError.h"
#include "engine/data/ConverterOutput.h"
#include "engine/data/DataSet.h"
#include "platform/os/Os.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

namespace {

// ReadDimensionRecord refuses a larger count before it is kept, so Names and Values are not sized
// from a wild number in the file.
constexpr int32_t MaxFunctionVars = 50;
constexpr const char *DimensionsMessage = "Error in PLOT3D dimensions.";

// One open PLOT3D file: its values read one at a time, as text or binary.
class Plot3DFile {
public:
  Plot3DFile() = default;
  // Not copyable because the destructor closes File_: two copies would close the same stream
  // twice.
  Plot3DFile(const Plot3DFile &) = delete;
  Plot3DFile &operator=(const Plot3DFile &) = delete;
  ~Plot3DFile() { Close(); }

  // Keeps the name as given for messages and opens the resolved path. A directory is refused with
  // EISDIR before fopen, which on some systems opens one for reading and fails only at the first
  // read. A stream still held is not closed here, so call Close before opening the same object
  // again.
  bool Open(const std::string &Name, bool Binary, bool Framed, bool Foreign) {
    Name_ = Name;
    Path_ = os::ResolveFileName(Name);
    Binary_ = Binary;
    Framed_ = Framed;
    Foreign_ = Foreign;
    File_ = os::IsDirectory(Path_) ? nullptr : std::fopen(Path_.c_str(), Binary ? "rb" : "r");
    Error_ = File_ ? 0 : os::IsDirectory(Path_) ? EISDIR : errno;
    return File_ != nullptr;
  }
  void Close() {
    if (File_)
      std::fclose(File_);
    // Clearing the pointer lets the destructor run after an explicit Close without closing twice,
    // and makes IsOpen tell the truth.
    File_ = nullptr;
  }
  bool IsOpen() const { return File_ != nullptr; }
  const std::string &Path() const { return Path_; }
  // The error number of a failed Open.
  int Error() const { return Error_; }

  // What the next values are, for the messages of a file that ends early or
  // holds something else; Grid 0 is none.
  void Expect(const char *What, int32_t Grid = 0) {
    // The pointer is kept, not a copy of the text, so What must outlive the reads that follow; the
    // callers pass string literals.
    What_ = What;
    Grid_ = Grid;
  }
  // The 4-byte lengths around a record of a framed file.
  void RecordMark() {
    // Does nothing for an unframed file, so the readers call it around their records in both
    // cases. The length itself is read past and not compared with what the record holds.
    if (!Framed_)
      return;
    // The caller's description is put back after the mark, so an error in the values that follow
    // names them and not the record length.
    const char *what = What_;
    What_ = "a record length";
    ReadRaw4();
    What_ = what;
  }
  int32_t ReadInt() {
    // The four bytes are reinterpreted as a signed integer by memcpy, which avoids an aliasing
    // cast. Text takes the path through double below, where a fraction is cut off: "12.7" gives
    // 12.
    if (Binary_) {
      int32_t value;
      uint32_t raw = ReadRaw4();
      std::memcpy(&value, &raw, 4);
      return value;
    }
    double value = ReadTextNumber();
    // The range is tested before the cast, since converting a double outside int32 is undefined.
    // The bounds are exclusive: 2147483646 passes, 2147483647 is refused.
    if (!(value > -2147483647.0 && value < 2147483647.0))
      FailValue();
    return static_cast<int32_t>(value);
  }
  double ReadReal() {
    if (Binary_) {
      float value;
      uint32_t raw = ReadRaw4();
      std::memcpy(&value, &raw, 4);
      return value;
    }
    return ReadTextNumber();
  }

private:
  // The attribute holds only as long as ReportConvertError does not return. Callers such as
  // ReadRaw4 go on to use their buffer with no further check, so they depend on it.
  [[noreturn]] void FailEnd() const {
    ReportConvertError("Unexpected end of PLOT3D file " + Name_ + " while reading " + Context(),
                       false);
  }
  [[noreturn]] void FailValue() const {
    ReportConvertError("Bad value \"" + Text_ + "\" in PLOT3D file " + Name_ + " while reading " +
                           Context(),
                       false);
  }
  // Builds the end of a message from the last Expect, such as "the coordinates of grid 2"; with
  // Grid_ 0 the grid part is left out.
  std::string Context() const {
    std::string what = What_;
    if (Grid_ > 0)
      what += " of grid " + std::to_string(Grid_);
    return what;
  }

  uint32_t ReadRaw4() {
    unsigned char bytes[4];
    // One to three bytes left over count as the end of the file too, so a cut-off value is not
    // used.
    if (std::fread(bytes, 1, 4, File_) != 4)
      FailEnd();
    // The bytes are turned round before they are interpreted, so integers, reals and record
    // lengths share this step. On a little-endian machine the file bytes 00 00 00 05 become 05 00
    // 00 00 and read as 5.
    if (Foreign_)
      std::reverse(bytes, bytes + 4);
    uint32_t raw;
    std::memcpy(&raw, bytes, 4);
    return raw;
  }

  // Line ends and commas separate like blanks, so the line layout of a text file carries no
  // meaning, and "1,,2" holds two values, not three.
  static bool IsSeparator(int C) {
    return C == ' ' || C == ',' || C == '\t' || C == '\r' || C == '\n';
  }
  static constexpr size_t MaxNumberLength = 40; // characters of a number
  // "*" is left out on purpose: it ends the run and stays in the stream, where ReadTextNumber
  // looks for it as the repeat sign.
  static bool IsNumberChar(int C) {
    return (C >= '0' && C <= '9') || C == '+' || C == '-' || C == '.' || C == 'E' || C == 'e' ||
           C == 'D' || C == 'd';
  }

  // The next number text; FALSE at the end of the file. Text_ holds what
  // was found (a non-number character alone when no number starts there).
  bool ScanNumberText() {
    int c;
    do
      c = std::getc(File_);
    while (c != EOF && IsSeparator(c));
    Text_.clear();
    if (c == EOF)
      return false;
    // The whole run is read; one longer than a number may be keeps a
    // character past the limit, so that it is refused, never read in part.
    while (c != EOF && IsNumberChar(c)) {
      // At most 41 characters are kept, one above MaxNumberLength. A run of 50 digits is consumed
      // to its end but leaves 41 in Text_, which ParseNumberText refuses.
      if (Text_.size() <= MaxNumberLength)
        Text_.push_back(static_cast<char>(c));
      c = std::getc(File_);
    }
    // With an empty run, c is a real character and not the end of the file, which returned above.
    // It is consumed and kept so that the message can show it. After a number, the character that
    // ended it goes back for the next read.
    if (Text_.empty())
      Text_.push_back(static_cast<char>(c));
    else if (c != EOF)
      std::ungetc(c, File_);
    return true;
  }

  // The number of Text_: D exponents read as E; a real (with "." or an
  // exponent) is flushed below 1e-31 and clamped at 1e31.
  bool ParseNumberText(double *Value) const {
    // Works on a copy, so that Text_ keeps the file's own spelling for FailValue.
    std::string text = Text_;
    bool real = false;
    for (char &c : text) {
      if (c == 'D' || c == 'd' || c == 'e')
        c = 'E';
      // c refers to the character just rewritten, so a D exponent marks the number as real too.
      if (c == 'E' || c == '.')
        real = true;
    }
    if (text.size() > MaxNumberLength)
      return false;
    char *end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    // The conversion must use the whole text. "1-2" consists of number characters alone, but
    // strtod stops after the "1", so it is refused and not read as 1.
    if (text.empty() || end != text.c_str() + text.size())
      return false;
    // Whole numbers skip these limits and keep their value, so ReadInt can judge their range
    // itself. For a real, the clamp also catches overflow: "1E999" converts to infinity and
    // becomes 1e31.
    if (real) {
      if (std::fabs(value) < 1e-31)
        value = 0;
      value = std::clamp(value, -1e31, 1e31);
    }
    *Value = value;
    return true;
  }

  double ReadTextNumber() {
    // A pending repeat is served before the file is touched. It outlives the call, so one repeat
    // may run on from one variable into the next.
    if (RepeatsLeft_ > 0) {
      --RepeatsLeft_;
      return RepeatValue_;
    }
    if (!ScanNumberText())
      FailEnd();
    double value;
    if (!ParseNumberText(&value))
      FailValue();
    // The sign must follow the count directly. In "3 *1.5" the blank goes back, 3 is returned as a
    // plain value, and the next read fails on "*".
    int c = std::getc(File_);
    if (c != '*') {
      if (c != EOF)
        std::ungetc(c, File_);
      return value;
    }
    // count "*" value: the value stands count times.
    double count = std::trunc(value + 0.01);
    // The 0.01 added before truncation absorbs rounding in a count written as a real: 2.995 gives
    // 3. A count below 1 is refused, as is a missing or malformed value after the sign; blanks
    // before that value are skipped.
    if (count < 1 || !ScanNumberText() || !ParseNumberText(&RepeatValue_))
      ReportConvertError("Bad Repeat", false);
    // One less than the count, because this call returns the first of them: "3*1.5" gives 1.5 now
    // and leaves two. The cap keeps the cast within int64 when the count is a very long digit run.
    RepeatsLeft_ = count > 1e18 ? int64_t(1e18) : int64_t(count) - 1;
    return RepeatValue_;
  }

  int Error_ = 0;
  FILE *File_ = nullptr;
  std::string Name_;
  std::string Path_;
  bool Binary_ = false;
  bool Framed_ = false;
  bool Foreign_ = false;
  const char *What_ = "";
  int32_t Grid_ = 0;
  std::string Text_;
  int64_t RepeatsLeft_ = 0;
  double RepeatValue_ = 0;
};

struct Plot3DGrid {
  int32_t I = 1, J = 1, K = 1; // unstructured: points, triangles, tetrahedra
  int64_t Offset = 0;          // of its first value in the arrays
  int64_t Nodes = 0;           // of its first node number (unstructured)

  int64_t NumPoints(bool Unstructured) const {
    return Unstructured ? int64_t(I) : int64_t(I) * J * K;
  }
};

// "G%-3d" style titles have their trailing blanks removed where the format
// says so.
std::string FormatTitle(const char *Pattern, int A, int B = 0, bool Trim = false) {
  // A pattern with one number ignores B, as printf ignores surplus arguments. Trimming works at
  // the end alone: grid 2, plane 5 under "G%-3d,P%-3d " gives "G2  ,P5", with the inner blanks
  // kept.
  char text[64];
  std::snprintf(text, sizeof text, Pattern, A, B);
  std::string title = text;
  while (Trim && !title.empty() && title.back() == ' ')
    title.pop_back();
  return title;
}

} // namespace

// What the stages hand on to each other. They must run in the order OpenFiles, ReadDimensions,
// ReadValues, WriteZones: the dimensions give the variables and sizes, reading fills the arrays by
// them, and writing finds its values through the offsets set while reading.
struct Plot3DConverter::State {
  State(const ConverterOptions_s &Options, int32_t MaxVarCount, int32_t MaxZoneCount)
      : O(Options), MaxVars(MaxVarCount), MaxZones(MaxZoneCount) {}

  // A reference, so the options passed to the constructor must outlive the converter.
  const ConverterOptions_s &O;
  int32_t MaxVars;
  int32_t MaxZones;
  Plot3DFile GridFile, SolutionFile, FunctionFile;
  std::vector<Plot3DGrid> Grids;
  int32_t NumCoordVars = 0;
  int32_t NumSolutionVars = 0;
  int32_t NumFunctionVars = 0;
  bool HasIBlank = false;
  // Names and Values share one index, in the order coordinates, iblank, solution, function; the
  // Num counts and HasIBlank tell where each group starts.
  std::vector<std::string> Names;
  std::vector<std::vector<float>> Values; // per variable, every grid's values in turn
  // One array for all grids, with each grid's run starting at its Plot3DGrid::Nodes.
  std::vector<int32_t> NodeNumbers;       // unstructured grids
  // Counts at debug level 3 and above only, to break the printed list after every seventh value.
  int64_t ValuesRead = 0;

  bool Unstructured() const { return O.DimMode == Plot3D_Unstructured; }
  bool ReadsSolution() const {
    return O.FileMode == Plot3D_GridAndSolution || O.FileMode == Plot3D_GridSolutionAndFunction;
  }
  bool ReadsFunction() const {
    return O.FileMode == Plot3D_GridAndFunction || O.FileMode == Plot3D_GridSolutionAndFunction;
  }
  // The default covers both three-dimensional modes and the unstructured one, whose dimension
  // record also holds three numbers and whose points have X, Y and Z.
  int NumDimensions() const {
    switch (O.DimMode) {
    case Plot3D_1D:
      return 1;
    case Plot3D_2D:
      return 2;
    default:
      return 3;
    }
  }

  void ReadGridCount();
  void ReadDimensionRecord(Plot3DFile &File, bool Counts, bool Function);
  void CheckDimensions();
  void NameVariables();
  void StoreValue(int32_t Var, double Value);
  void ReadBlock(Plot3DFile &File, int32_t FirstVar, int32_t NumVars, int64_t Count, bool Ints);
  void ReadConstants(int32_t Grid);
  void ReadWholeGrid(int32_t Grid);
  void ReadGridByPlanes(int32_t Grid);
  void ReadElements(int32_t Grid);
  void WriteZone(const ConverterStreams &Streams, int32_t ZoneNumber, const std::string &Title,
                 int32_t Packing, const int32_t Sizes[3],
                 const std::function<void(TypedValueWriter &, int32_t Var)> &Values);
};

Plot3DConverter::Plot3DConverter(const ConverterOptions_s &Options, int32_t MaxVars,
                                 int32_t MaxZones)
    : S_(std::make_unique<State>(Options, MaxVars, MaxZones)) {}

Plot3DConverter::~Plot3DConverter() = default;

// The grid file is required in every mode, the other two by FileMode. A file that fails to open
// ends the run with an error, so later stages can test IsOpen to learn which files take part.
void Plot3DConverter::OpenFiles() {
  const ConverterOptions_s &o = S_->O;
  auto open = [&o](Plot3DFile &File, const char *Extension) {
    std::string name = o.InputName + Extension;
    if (File.Open(name, o.BinaryPlot3D, o.Framed, o.Foreign))
      return;
    // An empty reason is reported as a file that cannot be found; otherwise the reason is added to
    // the message.
    const std::string reason = FileOpenFailureReason(File.Error());
    ReportConvertError(reason.empty() ? "Cannot find input file " + name + "\n"
                                      : "Cannot open input file " + name + ": " + reason + "\n",
                       false);
  };
  open(S_->GridFile, ".g");
  if (S_->ReadsSolution())
    open(S_->SolutionFile, ".q");
  if (S_->ReadsFunction())
    open(S_->FunctionFile, ".f");
}

std::vector<std::string> Plot3DConverter::OpenedPaths() const {
  std::vector<std::string> paths;
  for (const Plot3DFile *file : {&S_->GridFile, &S_->SolutionFile, &S_->FunctionFile})
    if (file->IsOpen())
      paths.push_back(file->Path());
  return paths;
}

// Without MultiGrid nothing is read and the count is 1. A count of 0 passes and leads to no zones.
void Plot3DConverter::State::ReadGridCount() {
  int32_t numGrids = 1;
  if (O.MultiGrid) {
    auto readCount = [](Plot3DFile &File) {
      File.Expect("the number of grids");
      File.RecordMark();
      int32_t count = File.ReadInt();
      File.RecordMark();
      return count;
    };
    numGrids = readCount(GridFile);
    if (O.DebugLevel >= 1)
      std::printf("MultiGrid, NumG=%ld\n", static_cast<long>(numGrids));
    // The call does more than check: it moves the file past its own count, so that its dimension
    // record comes next. Each open file needs it.
    if (SolutionFile.IsOpen() && readCount(SolutionFile) != numGrids)
      ReportConvertError("inconsistant .g and .q files", false);
    if (FunctionFile.IsOpen() && readCount(FunctionFile) != numGrids)
      ReportConvertError("inconsistant .g and .f files", false);
    // Checked before Grids is sized from the count. The explanation is printed here, so the error
    // itself carries no text.
    if (numGrids > MaxZones) {
      std::printf("Err: Too many Grids in Plot3d file, G= %ld, Max=%ld\n",
                  static_cast<long>(numGrids), static_cast<long>(MaxZones));
      ReportConvertError("", false);
    }
    // A negative count would turn into a huge unsigned size in the assign below.
    if (numGrids < 0)
      ReportConvertError(DimensionsMessage, false);
  }
  Grids.assign(numGrids, Plot3DGrid{});
}

// One file's dimension record. Only the grid file's dimensions count; the
// function file adds each grid's number of function variables.
void Plot3DConverter::State::ReadDimensionRecord(Plot3DFile &File, bool Counts, bool Function) {
  // The dimensions of all grids lie in one record, so the marks stand outside the loop.
  File.Expect("the grid dimensions");
  File.RecordMark();
  for (size_t g = 0; g < Grids.size(); ++g) {
    // Directions the mode lacks stay 1, so a 2D grid of 10 x 5 counts as 10 x 5 x 1 in NumPoints
    // and the zone sizes.
    int32_t dims[3] = {1, 1, 1};
    for (int d = 0; d < NumDimensions(); ++d)
      dims[d] = File.ReadInt();
    // The dimensions in the other files are read to reach what follows them, and are not compared
    // with these.
    if (Counts) {
      Grids[g].I = dims[0];
      Grids[g].J = dims[1];
      Grids[g].K = dims[2];
    }
    if (!Function)
      continue;
    File.Expect("the number of function variables");
    int32_t numVars = File.ReadInt();
    File.Expect("the grid dimensions");
    // One set of names and arrays serves all grids, so the first grid's count binds the rest: 3
    // variables in grid 1 and 4 in grid 2 is an error.
    if (g > 0 && numVars != NumFunctionVars)
      ReportConvertError("Each grid in multi-grid files must have the same number of variables",
                         false);
    if (numVars > MaxFunctionVars)
      ReportConvertError(
          "Too many vars in PLOT3D Function file.  Increase MaxPlot3DVars in kelvo.c", false);
    if (numVars < 0)
      ReportConvertError(DimensionsMessage, false);
    NumFunctionVars = numVars;
  }
  File.RecordMark();
}

// Later code relies on this check: the sizes become loop limits and array offsets, and
// ReadElements and WriteZones take the element type from J alone.
void Plot3DConverter::State::CheckDimensions() {
  for (size_t g = 0; g < Grids.size(); ++g) {
    const Plot3DGrid &grid = Grids[g];
    bool valid;
    if (Unstructured()) {
      if (O.DebugLevel >= 1) {
        std::printf("G=%ld,  NPts=%ld,  NTri=%ld,  NTet=%ld\n", static_cast<long>(g + 1),
                    static_cast<long>(grid.I), static_cast<long>(grid.J),
                    static_cast<long>(grid.K));
        if (grid.J > 0 && grid.K > 0)
          std::printf("Cannot have triangles and tetrahedrons in the same zone\n");
      }
      // Exactly one kind of element must be present: 100 points with 50 triangles and 0 tetrahedra
      // pass, while 50 and 20, or 0 and 0, are refused.
      valid = grid.I >= 1 && grid.J >= 0 && grid.K >= 0 && ((grid.J > 0) != (grid.K > 0));
    } else {
      if (O.DebugLevel >= 1)
        std::printf("G=%ld,  ID=%ld,  JD=%ld,  KD=%ld\n", static_cast<long>(g + 1),
                    static_cast<long>(grid.I), static_cast<long>(grid.J),
                    static_cast<long>(grid.K));
      // A grid must fit one zone of the binary file.
      valid = grid.I >= 1 && grid.J >= 1 && grid.K >= 1 &&
              ZoneSizesAllowed(grid.I, grid.J, grid.K, ZoneType_Ordered);
    }
    if (!valid)
      ReportConvertError(DimensionsMessage, false);
  }
}

// Needs NumFunctionVars, so it runs after the function file's dimensions are read. The order of
// the names is the order of the arrays that ReadWholeGrid and ReadGridByPlanes fill.
void Plot3DConverter::State::NameVariables() {
  static constexpr const char *Coordinates[] = {"X", "Y", "Z"};
  static constexpr const char *Solution1D[] = {"V1", "V2", "V3"};
  static constexpr const char *Solution2D[] = {"RHO", "RHO-U", "RHO-V", "E"};
  static constexpr const char *Solution3D[] = {"RHO", "RHO-U", "RHO-V", "RHO-W", "E"};
  const int dims = NumDimensions();
  NumCoordVars = dims;
  // One-dimensional data has no iblank block, so the option is ignored there.
  HasIBlank = O.IBlank && O.DimMode != Plot3D_1D;
  Names.assign(Coordinates, Coordinates + dims);
  if (HasIBlank)
    Names.push_back("IBlnk");
  if (ReadsSolution()) {
    const char *const *solution = dims == 1 ? Solution1D : dims == 2 ? Solution2D : Solution3D;
    // Matches the lengths of the three lists above: 3, 4 and 5 names for 1, 2 and 3 dimensions.
    // The insert below reads that many entries.
    NumSolutionVars = dims + 2;
    Names.insert(Names.end(), solution, solution + NumSolutionVars);
  }
  for (int32_t n = 1; n <= NumFunctionVars; ++n)
    Names.push_back("V" + std::to_string(n));
  if (static_cast<int32_t>(Names.size()) > MaxVars)
    ReportConvertError("Maximum number of variables exceeded (increase $!Limits MaxKelvoVars)",
                       false);
}

// The grid file goes first because it sets the sizes, and the checks and names come last because
// they need the counts from all the files.
void Plot3DConverter::ReadDimensions() {
  State &s = *S_;
  s.ReadGridCount();
  s.ReadDimensionRecord(s.GridFile, true, false);
  if (s.SolutionFile.IsOpen())
    s.ReadDimensionRecord(s.SolutionFile, false, false);
  if (s.FunctionFile.IsOpen())
    s.ReadDimensionRecord(s.FunctionFile, false, true);
  s.CheckDimensions();
  s.NameVariables();
}

// Empty until ReadDimensions has run. The reference points into the converter and is good only
// while that exists.
const std::vector<std::string> &Plot3DConverter::VarNames() const {
  return S_->Names;
}

// ---- Values ---------------------------------------------------------------------------------

void Plot3DConverter::State::StoreValue(int32_t Var, double Value) {
  // Values are appended without an index, so the order of reading alone decides where a value
  // lands. The grid offsets hold only if grids are read in turn and each variable gets exactly its
  // count.
  Values[Var].push_back(static_cast<float>(Value));
  if (O.DebugLevel >= 3)
    std::printf(++ValuesRead % 7 == 0 ? "%10G\n" : "%10G", Value);
}

// Count values of each of NumVars variables from FirstVar on, one variable
// after the other; Ints reads them as integers (iblank values).
void Plot3DConverter::State::ReadBlock(Plot3DFile &File, int32_t FirstVar, int32_t NumVars,
                                       int64_t Count, bool Ints) {
  // Integers must be read as such in binary files, where the same bits mean something else: the
  // integer 1 taken as a float would be about 1.4e-45.
  for (int32_t v = FirstVar; v < FirstVar + NumVars; ++v)
    for (int64_t n = 0; n < Count; ++n)
      StoreValue(v, Ints ? File.ReadInt() : File.ReadReal());
}

void Plot3DConverter::State::ReadConstants(int32_t Grid) {
  static constexpr const char *Lines[] = {"FSMACH = %G\n", "ALPHA  = %G\n", "RE     = %G\n",
                                          "TIME   = %G\n"};
  // The four constants are printed and not stored. They must be read even so, to bring the file to
  // the solution values.
  SolutionFile.Expect("the solution constants", Grid + 1);
  SolutionFile.RecordMark();
  std::printf("Removing constants ...\n");
  for (const char *line : Lines)
    std::printf(line, SolutionFile.ReadReal());
  SolutionFile.RecordMark();
}

void Plot3DConverter::State::ReadWholeGrid(int32_t Grid) {
  const int64_t count = Grids[Grid].NumPoints(Unstructured());
  // With three dimensions and iblank, X, Y, Z are 0 to 2 and IBlnk is 3, so the solution starts at
  // 4 and the function variables at 9.
  const int32_t firstSolution = NumCoordVars + (HasIBlank ? 1 : 0);
  const int32_t firstFunction = firstSolution + NumSolutionVars;
  if (SolutionFile.IsOpen()) {
    ReadConstants(Grid);
    SolutionFile.Expect("the solution values", Grid + 1);
    SolutionFile.RecordMark();
    ReadBlock(SolutionFile, firstSolution, NumSolutionVars, count, false);
    SolutionFile.RecordMark();
  }
  GridFile.Expect("the coordinates", Grid + 1);
  GridFile.RecordMark();
  ReadBlock(GridFile, 0, NumCoordVars, count, false);
  if (HasIBlank) {
    GridFile.Expect("the iblank values", Grid + 1);
    ReadBlock(GridFile, NumCoordVars, 1, count, true);
  }
  // Read before the closing mark, since the elements share the grid file's record with the
  // coordinates and iblank values.
  if (Unstructured())
    ReadElements(Grid);
  GridFile.RecordMark();
  if (FunctionFile.IsOpen()) {
    FunctionFile.Expect("the function values", Grid + 1);
    FunctionFile.RecordMark();
    ReadBlock(FunctionFile, firstFunction, NumFunctionVars, count, false);
    FunctionFile.RecordMark();
  }
}

// "-3dp": the solution constants, then per K plane one record in each file.
void Plot3DConverter::State::ReadGridByPlanes(int32_t Grid) {
  const Plot3DGrid &grid = Grids[Grid];
  const int64_t count = int64_t(grid.I) * grid.J;
  const int32_t firstSolution = NumCoordVars + (HasIBlank ? 1 : 0);
  const int32_t firstFunction = firstSolution + NumSolutionVars;
  if (SolutionFile.IsOpen())
    ReadConstants(Grid);
  for (int32_t k = 0; k < grid.K; ++k) {
    GridFile.Expect("the coordinates", Grid + 1);
    GridFile.RecordMark();
    ReadBlock(GridFile, 0, NumCoordVars, count, false);
    if (HasIBlank) {
      GridFile.Expect("the iblank values", Grid + 1);
      ReadBlock(GridFile, NumCoordVars, 1, count, true);
    }
    GridFile.RecordMark();
    if (SolutionFile.IsOpen()) {
      SolutionFile.Expect("the solution values", Grid + 1);
      SolutionFile.RecordMark();
      ReadBlock(SolutionFile, firstSolution, NumSolutionVars, count, false);
      SolutionFile.RecordMark();
    }
    if (FunctionFile.IsOpen()) {
      FunctionFile.Expect("the function values", Grid + 1);
      FunctionFile.RecordMark();
      ReadBlock(FunctionFile, firstFunction, NumFunctionVars, count, false);
      FunctionFile.RecordMark();
    }
  }
}

// Triangles: 3 node numbers each, then one value per triangle that is not
// used; tetrahedra: one unused value per tetrahedron, then 4 node numbers
// each. Node numbers count from 1.
void Plot3DConverter::State::ReadElements(int32_t Grid) {
  const Plot3DGrid &grid = Grids[Grid];
  // CheckDimensions has made sure that exactly one of J and K is positive, so J alone decides.
  const bool triangles = grid.J > 0;
  const int32_t count = triangles ? grid.J : grid.K;
  const int nodesPerElement = triangles ? 3 : 4;
  auto readNodes = [&]() {
    GridFile.Expect("the element node numbers", Grid + 1);
    for (int32_t e = 0; e < count; ++e) {
      for (int n = 0; n < nodesPerElement; ++n) {
        // Kept as read, counting from 1; WriteZones passes them on unchanged.
        NodeNumbers.push_back(GridFile.ReadInt());
        if (O.DebugLevel >= 3)
          std::printf(n + 1 == nodesPerElement ? "%5d\n" : "%5d", NodeNumbers.back());
      }
    }
  };
  auto skipValues = [&]() {
    GridFile.Expect(triangles ? "the triangle values" : "the tetrahedron values", Grid + 1);
    for (int32_t e = 0; e < count; ++e)
      GridFile.ReadReal();
  };
  // The two kinds store their unused values on opposite sides of the node numbers, so the order of
  // these calls is part of the file format.
  if (triangles) {
    readNodes();
    skipValues();
  } else {
    skipValues();
    readNodes();
  }
}

void Plot3DConverter::ReadValues() {
  State &s = *S_;
  // Offsets are running totals of the points before a grid: grids of 100 and 60 points start at 0
  // and 100. They apply to every variable's array alike.
  int64_t total = 0;
  for (Plot3DGrid &grid : s.Grids) {
    grid.Offset = total;
    total += grid.NumPoints(s.Unstructured());
  }
  if (s.O.DebugLevel >= 1)
    std::printf("Allocating space for %ld values\n", static_cast<long>(total));
  try {
    // Creates empty arrays only; they grow while the values are read, which is why the loop below
    // catches bad_alloc as well.
    s.Values.assign(s.Names.size(), std::vector<float>());
  } catch (const std::bad_alloc &) {
    ReportConvertError("Ran out of swap space processing PLOT3D data", false);
  }
  if (s.O.DebugLevel >= 1)
    std::printf("Transferring Data for Plot3DVarArrays ....\n");
  try {
    for (size_t g = 0; g < s.Grids.size(); ++g) {
      // Taken before the grid is read, because ReadElements then appends this grid's numbers from
      // here on.
      s.Grids[g].Nodes = static_cast<int64_t>(s.NodeNumbers.size());
      if (s.O.DimMode == Plot3D_3DPlanes)
        s.ReadGridByPlanes(static_cast<int32_t>(g));
      else
        s.ReadWholeGrid(static_cast<int32_t>(g));
    }
  } catch (const std::bad_alloc &) {
    ReportConvertError("Ran out of swap space processing PLOT3D data", false);
  }
}

// ---- Zones --------------------------------------------------------------------------------

void Plot3DConverter::State::WriteZone(
    const ConverterStreams &Streams, int32_t ZoneNumber, const std::string &Title, int32_t Packing,
    const int32_t Sizes[3], const std::function<void(TypedValueWriter &, int32_t Var)> &Values) {
  // Checked again here although ReadGridCount limits the grids, because one grid can give many
  // zones when planes are extracted.
  if (ZoneNumber > MaxZones)
    ReportConvertError("Maximum number of zones exceeded (increase $!Limits MaxKelvoZones)", false);
  if (O.DebugLevel >= 1)
    std::printf("Zone Name ->%s<-\n", Title.c_str());
  const int32_t numVars = static_cast<int32_t>(Names.size());
  WriteConverterMarker(Streams.Header, ZoneRecordMarker);
  WriteConverterMarker(Streams.Data, ZoneRecordMarker);
  WriteConverterZoneDataHead(Streams.Data, std::vector<bool>(numVars, false),
                             std::vector<FieldDataType_e>(numVars, FieldDataType_Float));
  WriteConverterZoneRecord(Streams.Header, Title, Packing, -1, Sizes[0], Sizes[1], Sizes[2]);
  std::printf(O.DebugLevel >= 1 ? "Var Plane\n" : "Var:");
  TypedValueWriter writer(Streams.Data);
  // Values is the caller's function here and hides the member of that name. It is called once per
  // variable and must write as many values as Sizes announced.
  for (int32_t v = 0; v < numVars; ++v)
    Values(writer, v);
  // Must come before WriteZones puts node numbers straight into Streams.Data, so that no value
  // still held by the writer lands after them.
  writer.Flush();
}

void Plot3DConverter::WriteZones(const ConverterStreams &Streams) {
  State &s = *S_;
  // Runs on across all grids, while gridNumber stays the same for the several planes taken from
  // one grid.
  int32_t zone = 0;
  for (size_t g = 0; g < s.Grids.size(); ++g) {
    const Plot3DGrid &grid = s.Grids[g];
    const int gridNumber = static_cast<int>(g + 1);
    const bool unstructured = s.Unstructured();
    auto whole = [&s, &grid, unstructured](TypedValueWriter &Out, int32_t Var) {
      const float *values = s.Values[Var].data() + grid.Offset;
      for (int64_t n = 0; n < grid.NumPoints(unstructured); ++n)
        Out.WriteTypedValue(values[n], FieldDataType_Float);
    };
    if (unstructured) {
      const bool triangles = grid.J > 0;
      const int32_t sizes[3] = {grid.I, triangles ? grid.J : grid.K, triangles ? 0 : 2};
      std::printf("\nZone=%-3d ", ++zone);
      s.WriteZone(Streams, zone, FormatTitle("G%-3d US", gridNumber, 0, true), 2, sizes, whole);
      WriteConverterInt32(Streams.Data, 0);
      // The same 3 or 4 numbers per element that ReadElements stored: 50 triangles give 150.
      int64_t count = int64_t(sizes[1]) * (triangles ? 3 : 4);
      for (int64_t n = 0; n < count; ++n)
        WriteConverterInt32(Streams.Data, s.NodeNumbers[grid.Nodes + n]);
      continue;
    }
    if (s.NumDimensions() < 3) {
      const int32_t sizes[3] = {grid.I, grid.J, 1};
      std::printf("\nZone : %3d\n", ++zone);
      std::printf("Var  : ");
      s.WriteZone(Streams, zone, FormatTitle("ZONE %03d", zone), 0, sizes, whole);
      continue;
    }
    if (!s.O.PlaneListsGiven) {
      int32_t sizes[3] = {grid.I, grid.J, grid.K};
      // Directions of size 1 are moved to the end, J before I: 1 x 1 x 20 becomes 1 x 20 x 1 and
      // then 20 x 1 x 1. In the other order it would stop at 1 x 20 x 1. The values need no
      // reordering, since a direction of one point does not change their sequence.
      if (s.O.CollapseIJK) {
        if (sizes[1] == 1)
          sizes[1] = sizes[2], sizes[2] = 1;
        if (sizes[0] == 1)
          sizes[0] = sizes[1], sizes[1] = sizes[2], sizes[2] = 1;
      }
      std::printf("\nZone=%-3d ", ++zone);
      s.WriteZone(Streams, zone, FormatTitle("G%-3d", gridNumber), 0, sizes, whole);
      continue;
    }
    // Planes: the value of point (i, j, k) of the grid, all from 0.
    const int64_t ij = int64_t(grid.I) * grid.J;
    auto at = [&s, &grid, ij](int32_t Var, int64_t I, int64_t J, int64_t K) {
      return s.Values[Var][grid.Offset + K * ij + J * grid.I + I];
    };
    static constexpr const char *PlaneLines[] = {"\nZone=%-3d,  I=%ld\n", "\nZone=%-3d,  J=%ld\n",
                                                 "\nZone=%-3d,  K=%ld\n"};
    const int32_t extents[3] = {grid.I, grid.J, grid.K};
    for (int d = 0; d < 3; ++d) {
      // Plane numbers and the lists count from 1. The loop stops at the grid's own extent, so a
      // listed plane that this grid lacks is passed over without an error.
      for (int32_t p = 1; p <= std::min(extents[d], MaxListMember); ++p) {
        if (!s.O.PlaneLists[d][p])
          continue;
        // The two directions the plane spans, the faster first.
        const int a = d == 0 ? 1 : 0;
        const int b = d == 2 ? 1 : 2;
        const int32_t sizes[3] = {extents[a], extents[b], 1};
        // Writes one variable of the plane with direction a fastest, as the zone sizes declare it.
        // The fixed direction takes p - 1 because the grid's points count from 0.
        auto values = [&, d, p, a, b](TypedValueWriter &Out, int32_t Var) {
          for (int64_t nb = 0; nb < extents[b]; ++nb) {
            for (int64_t na = 0; na < extents[a]; ++na) {
              int64_t index[3];
              index[d] = p - 1;
              index[a] = na;
              index[b] = nb;
              Out.WriteTypedValue(at(Var, index[0], index[1], index[2]), FieldDataType_Float);
            }
          }
        };
        std::printf(PlaneLines[d], ++zone, static_cast<long>(p));
        s.WriteZone(Streams, zone, FormatTitle("G%-3d,P%-3d ", gridNumber, p, true), 0, sizes,
                    values);
      }
    }
  }
}
