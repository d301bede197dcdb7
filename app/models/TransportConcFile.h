// RATECONC.DAT, the transport solver's own text copy of its concentration
// fields in the engine's data-file syntax: a title, the variable names of
// the reaction mode, then one zone per written time (point packing with one
// sorption class, block packing with a time title otherwise).
#pragma once

#include "app/models/ModelCallbacks.h"
#include "app/models/ModelConventions.h"
#include "app/models/TransportArrays.h"
#include "app/models/TransportGrid.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace models {

// A real in the exponent form Ew.d: mantissa 0.1 to 1 with d digits, then
// E+dd (three exponent digits replace the E), right-aligned in w characters;
// asterisks when it does not fit. 12.5 as E14.7 is " 0.1250000E+02".
std::string formatExponent(double value, int width, int digits);

// A right-aligned integer in w characters (Iw); asterisks when it does not fit.
std::string formatInteger(int32_t value, int width);

// What one zone shows: concentrations C (NUMCOL, NUMROW, NDISS), the
// rate-limited sorbed classes SORB (field (k-1) NK + l), and the cell
// velocities, written divided by POR.
struct RateConcZone {
  TransportGrid grid;
  int32_t NDISS = 1;
  int32_t NCON = 1;
  int32_t NK = 1;
  double F = 1;
  double POR = 1;
  Array1D<const double> KD;
  Array3D<const double> C;
  Array3D<const double> SORB;
  Array2D<const double> VX;
  Array2D<const double> VY;
};

// The open file; closed when the object goes (also on a stopped run). It is
// written through the caller's opener, so the file it replaces changes only
// when it is closed with every record written.
class RateConcFile {
public:
  static constexpr const char *kFileName = "RATECONC.DAT";

  RateConcFile() = default;
  RateConcFile(const RateConcFile &) = delete;
  RateConcFile &operator=(const RateConcFile &) = delete;
  ~RateConcFile() { close(); }

  // Starts the file that will replace path; false when it cannot be created.
  bool open(ModelCallbacks &cb, const std::string &path = kFileName);
  bool isOpen() const { return file_ != nullptr; }
  // Title and variable records of reaction mode KINET with NK classes.
  void writeHeader(int32_t KINET, int32_t NK);
  // One zone at `time` days (shown only by block packing).
  void writeZone(const RateConcZone &z, double time);
  // Puts the file in place; false when a record could not be written (the
  // old file then stays). True when no file is open.
  bool close();

private:
  void line(const std::string &text);
  void writePointZone(const RateConcZone &z);
  void writeBlockZone(const RateConcZone &z, double time);

  std::unique_ptr<ModelOutputFile> file_;
};

} // namespace models
