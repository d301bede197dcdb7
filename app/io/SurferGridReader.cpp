// The Surfer grid file reader in its three forms. The header is checked
// against the file before any value is handed out: the counts must fit the
// bytes that follow, so a damaged header can neither allocate without bound
// nor send the reader past the end of the file.
#include "app/io/SurferGridReader.h"

#include "platform/os/Os.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

constexpr int TextLineSize = 512; // lines of at most 511 characters

// Little-endian scalars read from the file; FALSE at the end of the file.
bool readBytes(FILE *File, unsigned char *Bytes, size_t Count) {
  return std::fread(Bytes, 1, Count, File) == Count;
}
bool readInt16(FILE *File, int &Value) {
  unsigned char B[2];
  if (!readBytes(File, B, 2))
    return false;
  Value = static_cast<int16_t>(static_cast<uint16_t>(B[0] | (B[1] << 8)));
  return true;
}
bool readInt32(FILE *File, int32_t &Value) {
  unsigned char B[4];
  if (!readBytes(File, B, 4))
    return false;
  uint32_t U = 0;
  for (int i = 3; i >= 0; --i)
    U = (U << 8) | B[i];
  Value = static_cast<int32_t>(U);
  return true;
}
bool readFloat32(FILE *File, double &Value) {
  int32_t Bits = 0;
  if (!readInt32(File, Bits))
    return false;
  float F = 0;
  std::memcpy(&F, &Bits, sizeof F);
  Value = F;
  return true;
}
bool readFloat64(FILE *File, double &Value) {
  unsigned char B[8];
  if (!readBytes(File, B, 8))
    return false;
  uint64_t U = 0;
  for (int i = 7; i >= 0; --i)
    U = (U << 8) | B[i];
  std::memcpy(&Value, &U, sizeof Value);
  return true;
}

// Bytes from the current position to the end of the file; -1 when the
// stream cannot tell.
long remainingBytes(FILE *File) {
  const long Here = std::ftell(File);
  if (Here < 0 || std::fseek(File, 0, SEEK_END) != 0)
    return -1;
  const long End = std::ftell(File);
  if (End < 0 || std::fseek(File, Here, SEEK_SET) != 0)
    return -1;
  return End - Here;
}

constexpr const char *NotAGrid = "it is not a Surfer grid file (DSAA, DSBB or DSRB)";

// Counts as the header gives them: a text header's counts may be far beyond
// any integer type before they are refused.
std::string endsBefore(double Nx, double Ny) {
  char Text[80];
  std::snprintf(Text, sizeof Text, "%.15g x %.15g", Nx, Ny);
  return std::string("the file ends before its ") + Text + " values";
}

} // namespace

SurferGridReader::~SurferGridReader() {
  close();
}

void SurferGridReader::close() {
  if (m_file)
    std::fclose(m_file);
  m_file = nullptr;
}

int SurferGridReader::refuse() {
  close();
  m_format = None;
  m_buffer.clear();
  if (m_refusal.empty())
    m_refusal = "its header cannot be read";
  return 0;
}

bool SurferGridReader::fault(std::string Why) {
  m_refusal = std::move(Why);
  return false;
}

int SurferGridReader::open(const std::string &Path) {
  close();
  m_format = None;
  return openStream(os::OpenFile(Path, "rb"));
}

int SurferGridReader::openStream(FILE *File) {
  close();
  m_format = None;
  m_truncated = false;
  m_endedInRow = false;
  m_rowValues = 0;
  m_refusal.clear();
  m_file = File;
  if (!m_file) {
    fault("it cannot be opened");
    return 0;
  }
  char Tag[4];
  if (std::fread(Tag, 1, 4, m_file) != 4) {
    fault(NotAGrid);
    return refuse();
  }
  std::rewind(m_file);
  bool Read = false;
  if (std::memcmp(Tag, "DSAA", 4) == 0)
    Read = readTextHeader();
  else if (std::memcmp(Tag, "DSBB", 4) == 0)
    Read = readFixedHeader();
  else if (std::memcmp(Tag, "DSRB", 4) == 0)
    Read = readSectionHeader();
  else
    fault(NotAGrid);
  return Read ? 1 : refuse();
}

bool SurferGridReader::headerUsable(long ValueBytes) {
  if (m_nx < 2 || m_ny < 2)
    return fault("it has fewer than 2 nodes along x or along y");
  for (double V : {m_xMin, m_xMax, m_yMin, m_yMax})
    if (!std::isfinite(V))
      return fault("its x or y extent is not a number");
  if (m_xMax == m_xMin || m_yMax == m_yMin)
    return fault("its x or y extent is empty");
  const long Remaining = remainingBytes(m_file);
  const long long Values = static_cast<long long>(m_nx) * m_ny;
  if (Remaining < 0 || Values > Remaining / ValueBytes)
    return fault(endsBefore(m_nx, m_ny));
  return true;
}

// ---- Text grid "DSAA" ------------------------------------------------------
//   line 1  DSAA
//   line 2  nx ny            (integers)
//   line 3  xMin xMax
//   line 4  yMin yMax
//   line 5  zMin zMax
//   then the rows from yMin to yMax, each row's nx values from xMin to xMax
//   ten to a line, each row followed by one further line that is skipped.

bool SurferGridReader::readTextLine() {
  char Buffer[TextLineSize];
  if (!std::fgets(Buffer, sizeof Buffer, m_file))
    return false;
  m_line = Buffer;
  m_linePos = 0;
  return true;
}

namespace {

// The next number of Line from Pos on; FALSE when there is none.
bool parseNumber(const std::string &Line, size_t &Pos, double &Value) {
  const char *Start = Line.c_str() + Pos;
  char *End = nullptr;
  Value = std::strtod(Start, &End);
  if (End == Start)
    return false;
  Pos += static_cast<size_t>(End - Start);
  return true;
}

bool parsePair(const std::string &Line, double &A, double &B) {
  size_t Pos = 0;
  return parseNumber(Line, Pos, A) && parseNumber(Line, Pos, B);
}

} // namespace

bool SurferGridReader::readTextHeader() {
  double Nx = 0, Ny = 0;
  if (!readTextLine() || !readTextLine() || !parsePair(m_line, Nx, Ny))
    return false;
  // Counts are whole numbers within the int range.
  if (!(Nx >= 2 && Ny >= 2))
    return fault("it has fewer than 2 nodes along x or along y");
  if (!(Nx <= 1e9 && Ny <= 1e9))
    return fault(endsBefore(Nx, Ny));
  m_nx = static_cast<int>(Nx);
  m_ny = static_cast<int>(Ny);
  if (!readTextLine() || !parsePair(m_line, m_xMin, m_xMax) || !readTextLine() ||
      !parsePair(m_line, m_yMin, m_yMax) || !readTextLine() || !parsePair(m_line, m_zMin, m_zMax))
    return false;
  // Each value takes at least one character of the file.
  if (!headerUsable(1))
    return false;
  m_format = Text;
  m_column = 0;
  m_row = -1;
  m_buffer.assign(static_cast<size_t>(m_nx), 0.0);
  return true;
}

// One row: a new line before every tenth value, then one line dropped.
// Where the file ends (or a line holds no number) inside the row, the
// values before that point make the row and m_endedInRow is set.
void SurferGridReader::readTextRow() {
  m_column = 0;
  ++m_row;
  for (m_rowValues = 0; m_rowValues < m_nx; ++m_rowValues) {
    const bool Read = (m_rowValues % 10 != 0 || readTextLine()) &&
                      parseNumber(m_line, m_linePos, m_buffer[static_cast<size_t>(m_rowValues)]);
    if (!Read) {
      m_endedInRow = true;
      return;
    }
  }
  readTextLine();
}

// ---- Fixed-header binary grid "DSBB" (little-endian) -----------------------
//   offset | size        | field
//   0      | 4           | "DSBB"
//   4      | 2           | nx, int16
//   6      | 2           | ny, int16
//   8      | 8 each      | xMin, xMax, yMin, yMax, zMin, zMax (doubles)
//   56     | 4 x nx x ny | values, float32, row by row from yMin

bool SurferGridReader::readFixedHeader() {
  if (std::fseek(m_file, 4, SEEK_SET) != 0 || !readInt16(m_file, m_nx) || !readInt16(m_file, m_ny))
    return false;
  for (double *V : {&m_xMin, &m_xMax, &m_yMin, &m_yMax, &m_zMin, &m_zMax})
    if (!readFloat64(m_file, *V))
      return false;
  if (!headerUsable(4))
    return false;
  m_format = FixedBinary;
  m_column = 0;
  m_row = 0;
  m_buffer.assign(1, 0.0);
  return true;
}

// ---- Sectioned binary grid "DSRB" (little-endian) ---------------------------
//   section := tag (4 bytes) | length (int32) | length bytes of content
//   the first section is "DSRB"; sections up to "GRID" are skipped.
//   GRID content: nRow int32 (ny) | nCol int32 (nx) | xLL (xMin) | yLL (yMin)
//                 | xSize | ySize | zMin | zMax | rotation | blank (doubles)
//   the next section ("DBTA") holds nx x ny doubles, row by row from yMin.
//   xMax = xMin + (nx - 1) xSize, yMax = yMin + (ny - 1) ySize.

namespace {

constexpr int32_t GridContentBytes = 2 * 4 + 8 * 8;

// Reads a section's tag and length; FALSE at the end of the file or for a
// length that is negative or runs past the end.
bool readSectionHead(FILE *File, char (&Tag)[4], int32_t &Length) {
  if (std::fread(Tag, 1, 4, File) != 4 || !readInt32(File, Length) || Length < 0)
    return false;
  const long Remaining = remainingBytes(File);
  return Remaining >= 0 && Length <= Remaining;
}

} // namespace

bool SurferGridReader::readSectionHeader() {
  char Tag[4];
  int32_t Length = 0;
  if (!readSectionHead(m_file, Tag, Length) || std::fseek(m_file, Length, SEEK_CUR) != 0)
    return false;
  // Every section skipped moves forward by at least its head, so the search
  // ends at the end of the file.
  while (true) {
    if (!readSectionHead(m_file, Tag, Length))
      return false;
    if (std::memcmp(Tag, "GRID", 4) == 0)
      break;
    if (std::fseek(m_file, Length, SEEK_CUR) != 0)
      return false;
  }
  if (Length < GridContentBytes)
    return false;
  int32_t Rows = 0, Cols = 0;
  double XSize = 0, YSize = 0, Rotation = 0, Blank = 0;
  if (!readInt32(m_file, Rows) || !readInt32(m_file, Cols))
    return false;
  for (double *V : {&m_xMin, &m_yMin, &XSize, &YSize, &m_zMin, &m_zMax, &Rotation, &Blank})
    if (!readFloat64(m_file, *V))
      return false;
  if (std::fseek(m_file, Length - GridContentBytes, SEEK_CUR) != 0)
    return false;
  m_ny = Rows;
  m_nx = Cols;
  m_xMax = m_xMin + (m_nx - 1.0) * XSize;
  m_yMax = m_yMin + (m_ny - 1.0) * YSize;
  if (!readSectionHead(m_file, Tag, Length) || !headerUsable(8))
    return false;
  if (static_cast<long long>(m_nx) * m_ny * 8 > Length)
    return fault(endsBefore(m_nx, m_ny));
  m_format = SectionBinary;
  m_column = 0;
  m_row = 0;
  m_buffer.assign(1, 0.0);
  return true;
}

// ---- Values ------------------------------------------------------------------

const double *SurferGridReader::nextValue() {
  if (!m_file || m_format == None || m_truncated)
    return nullptr;
  if (m_format == Text) {
    if (m_row == -1 || m_column >= m_rowValues) {
      if (m_endedInRow) {
        m_truncated = true;
        return nullptr;
      }
      if (m_row + 1 >= m_ny)
        return nullptr;
      readTextRow();
      if (m_rowValues == 0) { // the file ended at the row's start
        m_truncated = true;
        return nullptr;
      }
    }
    return &m_buffer[static_cast<size_t>(m_column++)];
  }
  if (m_row >= m_ny)
    return nullptr;
  const bool Read =
      m_format == FixedBinary ? readFloat32(m_file, m_buffer[0]) : readFloat64(m_file, m_buffer[0]);
  if (!Read) {
    m_truncated = true;
    return nullptr;
  }
  if (++m_column == m_nx) {
    m_column = 0;
    ++m_row;
  }
  return m_buffer.data();
}
