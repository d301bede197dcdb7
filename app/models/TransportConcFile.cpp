// The RATECONC.DAT records. Every record is a fixed format: 1X is one
// blank, Iw an integer right-aligned in w, Ew.d the exponent form.
//
// record          | format
// ----------------+---------------------------------------------------------
// title           | ' TITLE="2D RATE-LIMITED TRANSPORT CONCENTRATIONS"'
// variables       | one record (NK = 1) or a first record, one per class
//                 | 1..min(NK, 20), then ' "VX", "VY" ' (NK > 1)
// zone, NK = 1    | ' ZONE I=' I5 ', J=' I5 ', F=POINT'
// zone, NK > 1    | ' ZONE I=' I5 ', J=' I5 ', F=BLOCK, T="TIME =' E13.6 ' days" '
// point values    | per node (rows outer): 1X,E14.7 for X and Y, 1X,E12.5 for
//                 | the rest: C(1..NDISS), sorbed(1..NCON), VX/POR, VY/POR
// block values    | E14.7 one per record, variable by variable, rows outer
#include "app/models/TransportConcFile.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace models {

std::string formatExponent(double value, int width, int digits) {
  std::string text;
  if (std::isnan(value)) {
    text = "NaN";
  } else if (std::isinf(value)) {
    text = value < 0 ? "-Infinity" : "Infinity";
  } else {
    // %e gives d.ddd e+xx with `digits` significant digits; shift the point
    // one place left and the exponent one up.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", digits - 1, std::abs(value));
    const char *e = std::strchr(buf, 'e');
    const int exponent = value == 0 ? 0 : std::atoi(e + 1) + 1;
    std::string mantissa(1, buf[0]);
    mantissa.append(buf + 2, static_cast<std::size_t>(e - (buf + 2)));
    text = value < 0 ? "-0." : "0.";
    text += mantissa;
    char exp[16];
    if (std::abs(exponent) <= 99)
      std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    else
      std::snprintf(exp, sizeof exp, "%c%03d", exponent < 0 ? '-' : '+', std::abs(exponent));
    text += exp;
  }
  if (static_cast<int>(text.size()) > width)
    return std::string(width, '*');
  return std::string(width - text.size(), ' ') + text;
}

std::string formatInteger(int32_t value, int width) {
  std::string text = std::to_string(value);
  if (static_cast<int>(text.size()) > width)
    return std::string(width, '*');
  return std::string(width - text.size(), ' ') + text;
}

namespace {

// The variable records of a reaction mode.
struct VariableNames {
  const char *single;       // the one record with one class
  const char *first;        // the first record with several classes
  const char *classPattern; // one class record; %d is the class
};

VariableNames variableNames(int32_t KINET) {
  switch (KINET) {
  case 4:
    return {
        R"( VARIABLES="X","Y","WPCE","WTCE","WDCE","WVC","SPCE","STCE","SDCE","SVC","VX","VY" )",
        R"( VARIABLES="X","Y","WPCE","WTCE","WDCE","WVC",)",
        R"( "SPCE-%d", "STCE-%d", "SDCE-%d", "SVC-%d", )"};
  case 5:
    return {R"( VARIABLES="X","Y","C","S2","VX","VY" )", R"( VARIABLES="X","Y","C",)",
            R"( "SOIL-%d", )"};
  case 1:
    return {R"( VARIABLES="X","Y","W-BTEX","W-O2","S-BTEX","VX","VY" )",
            R"( VARIABLES="X","Y","W-BTEX","W-O2",)", R"( "SBTEX%d", )"};
  default:
    return {
        R"( VARIABLES="X","Y","W-BTEX","W-O2","W-NO3","W-FE2","W-SO4", "W-CH4","S-BTEX","VX","VY" )",
        R"( VARIABLES="X","Y","W-BTEX","W-O2","W-NO3","W-FE2","W-SO4","W-CH4", )",
        R"( "SBTEX%d", )"};
  }
}

constexpr int kNamedClasses = 20;

} // namespace

bool RateConcFile::open(ModelCallbacks &cb, const std::string &path) {
  close();
  file_ = cb.openOutputFile(path);
  return file_ != nullptr;
}

bool RateConcFile::close() {
  if (!file_)
    return true;
  const bool committed = file_->commit();
  file_.reset();
  return committed;
}

void RateConcFile::line(const std::string &text) {
  if (!file_)
    return;
  std::fputs(text.c_str(), file_->stream());
  std::fputc('\n', file_->stream());
}

void RateConcFile::writeHeader(int32_t KINET, int32_t NK) {
  line(R"( TITLE="2D RATE-LIMITED TRANSPORT CONCENTRATIONS")");
  const VariableNames names = variableNames(KINET);
  if (NK <= 1) {
    line(names.single);
    return;
  }
  line(names.first);
  for (int n = 1; n <= std::min(NK, kNamedClasses); ++n) {
    char record[96];
    std::snprintf(record, sizeof record, names.classPattern, n, n, n, n);
    line(record);
  }
  line(R"( "VX", "VY" )");
}

void RateConcFile::writeZone(const RateConcZone &z, double time) {
  if (z.NK <= 1)
    writePointZone(z);
  else
    writeBlockZone(z, time);
}

void RateConcFile::writePointZone(const RateConcZone &z) {
  const TransportGrid &g = z.grid;
  line(" ZONE I=" + formatInteger(g.NUMCOL, 5) + ", J=" + formatInteger(g.NUMROW, 5) + ", F=POINT");
  std::string record;
  for (int32_t J = 1; J <= g.NUMROW; ++J)
    for (int32_t I = 1; I <= g.NUMCOL; ++I) {
      record = " " + formatExponent(g.XC(I), 14, 7) + " " + formatExponent(g.YC(J), 14, 7);
      auto add = [&](double v) { record += " " + formatExponent(v, 12, 5); };
      for (int32_t k = 1; k <= z.NDISS; ++k)
        add(z.C(I, J, k));
      for (int32_t k = 1; k <= z.NCON; ++k)
        add(z.F < 1 ? z.SORB(I, J, k) : z.C(I, J, k) * z.KD(k));
      add(z.VX(I, J) / z.POR);
      add(z.VY(I, J) / z.POR);
      line(record);
    }
}

void RateConcFile::writeBlockZone(const RateConcZone &z, double time) {
  const TransportGrid &g = z.grid;
  line(" ZONE I=" + formatInteger(g.NUMCOL, 5) + ", J=" + formatInteger(g.NUMROW, 5) +
       ", F=BLOCK, T=\"TIME =" + formatExponent(time, 13, 6) + " days\" ");
  auto block = [&](auto valueAt) {
    for (int32_t J = 1; J <= g.NUMROW; ++J)
      for (int32_t I = 1; I <= g.NUMCOL; ++I)
        line(formatExponent(valueAt(I, J), 14, 7));
  };
  block([&](int32_t I, int32_t) { return g.XC(I); });
  block([&](int32_t, int32_t J) { return g.YC(J); });
  for (int32_t k = 1; k <= z.NDISS; ++k)
    block([&](int32_t I, int32_t J) { return z.C(I, J, k); });
  for (int32_t l = 1; l <= z.NK; ++l)
    for (int32_t k = 1; k <= z.NCON; ++k)
      block([&](int32_t I, int32_t J) { return z.SORB(I, J, (k - 1) * z.NK + l); });
  block([&](int32_t I, int32_t J) { return z.VX(I, J) / z.POR; });
  block([&](int32_t I, int32_t J) { return z.VY(I, J) / z.POR; });
}

} // namespace models
