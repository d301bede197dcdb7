// The Surfer grid file reader: opens a grid file (*.grd) in one of its three
// forms, exposes the header (node counts and extents) and hands out the
// values one by one in file order, row by row from the lowest y, each row
// from the lowest x. Values are not interpreted (no blanking value). The
// Surfer import wizard (app/shell) is its user.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class SurferGridReader {
public:
  // The form of the open file, by its first four bytes.
  enum Format : int { None = -1, Text = 0, FixedBinary = 1, SectionBinary = 2 };

  SurferGridReader() = default;
  ~SurferGridReader();
  SurferGridReader(const SurferGridReader &) = delete;
  SurferGridReader &operator=(const SurferGridReader &) = delete;

  // 1 when the file (through the platform's file-name lookup) was
  // recognised and its header read, 0 otherwise (refusal() then says why). A
  // header is refused when a direction has fewer than 2 nodes or no extent,
  // or when the file is too short for the values it announces.
  int open(const std::string &Path);
  // The same on an open stream, which the reader then owns.
  int openStream(FILE *File);
  // The next value (owned by the reader, valid until the next call), or
  // null when every value was handed out, the file ended early (truncated()
  // then tells) or nothing is open.
  const double *nextValue();
  void close();

  int getNumX() const { return m_nx; }
  int getNumY() const { return m_ny; }
  double getXMin() const { return m_xMin; }
  double getXMax() const { return m_xMax; }
  double getYMin() const { return m_yMin; }
  double getYMax() const { return m_yMax; }
  Format format() const { return m_format; }
  // TRUE once a value could not be read: the file ended (or a text row
  // held no number) before nx x ny values. The values of a text row that
  // were read before it are handed out first.
  bool truncated() const { return m_truncated; }
  // Why the last open() refused the file; empty after a successful open.
  const std::string &refusal() const { return m_refusal; }

private:
  // Closes the file and answers 0, keeping the reason a check gave (or, by
  // default, that the header cannot be read) for refusal().
  int refuse();
  // FALSE, with Why kept as the reason of the refusal.
  bool fault(std::string Why);
  bool readTextHeader();
  bool readFixedHeader();
  bool readSectionHeader();
  // Whether the header's counts and extents make a grid that the rest of the
  // file can hold (ValueBytes per value from the current position).
  bool headerUsable(long ValueBytes);
  void readTextRow();
  bool readTextLine();

  FILE *m_file = nullptr;
  Format m_format = None;
  int m_nx = 0;
  int m_ny = 0;
  double m_xMin = 0, m_xMax = 0, m_yMin = 0, m_yMax = 0, m_zMin = 0, m_zMax = 0;
  int m_column = 0;
  int m_row = 0;
  bool m_truncated = false;
  std::string m_refusal;
  // Text: values of the current row in m_buffer (nx, or fewer in a row the
  // file ended in), and whether the file ended in that row.
  int m_rowValues = 0;
  bool m_endedInRow = false;
  std::vector<double> m_buffer;
  // The current text line and the position of the next number in it.
  std::string m_line;
  size_t m_linePos = 0;
};
