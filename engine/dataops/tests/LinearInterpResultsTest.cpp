// Linear interpolation must give the same bits whichever way the cell of a
// point is found. Each case below interpolates a field from ordered zones
// (grid lines that run straight and monotone, that repeat a line, that run
// along J instead of I, that fold back, that bend, zones that overlap, cells
// hidden by value blanking) to points scattered over and beyond them, on
// their nodes, on their edges and on their cell diagonals; the results are
// held against linear-interp-results.txt. ZYN_UPDATE_REFERENCE=1 rewrites
// that file from the code under test.
#include "engine/dataops/LinearInterp.h"

#include "PointDataFixture.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace linearresults {

using pointtest::PointDataFixture;

using Coord = std::function<double(int32_t I, int32_t J)>;

double Field(double X, double Y) {
  return std::sin(1.3 * X) * std::cos(0.7 * Y) + 0.25 * X * Y;
}

// An ordered source zone: its size and node positions.
struct SourceZone {
  int32_t IMax, JMax;
  Coord X, Y;
};

struct Case {
  const char *Name;
  std::vector<SourceZone> Sources;
  int32_t Mode;
  Boolean_t Blank; // value blanking hides the cells around P <= 0
};

const std::vector<Case> &Cases() {
  static const std::vector<Case> cases = {
      {"straight uneven lines",
       {{12, 9, [](int32_t i, int32_t) { return i + 0.3 * std::sin(double(i)); },
         [](int32_t, int32_t j) { return 10 - 0.7 * j - 0.05 * j * j; }}},
       LinearInterpMode_DontChange,
       false},
      {"straight lines, one repeated",
       {{8, 6, [](int32_t i, int32_t) { return i < 4 ? i * 0.5 : (i - 1) * 0.5; },
         [](int32_t, int32_t j) { return 0.4 * j; }}},
       LinearInterpMode_SetToConst,
       false},
      {"X along J, Y along I",
       {{7, 10, [](int32_t, int32_t j) { return 2.0 - 0.3 * j; },
         [](int32_t i, int32_t) { return 0.5 * i + 0.01 * i * i; }}},
       LinearInterpMode_DontChange,
       false},
      {"lines that fold back",
       {{9, 7, [](int32_t i, int32_t) { return i < 5 ? double(i) : 8.5 - i; },
         [](int32_t, int32_t j) { return 0.6 * j; }}},
       LinearInterpMode_SetToConst,
       false},
      {"bent lines",
       {{10, 8, [](int32_t i, int32_t j) { return i + 0.25 * j + 0.05 * j * j; },
         [](int32_t i, int32_t j) { return 0.8 * j - 0.1 * i + 0.02 * i * j; }}},
       LinearInterpMode_DontChange,
       false},
      {"overlapping zones",
       {{9, 9, [](int32_t i, int32_t) { return 0.5 * i; },
         [](int32_t, int32_t j) { return 0.5 * j; }},
        {7, 6, [](int32_t i, int32_t) { return 2.2 + 0.45 * i; },
         [](int32_t, int32_t j) { return 1.1 + 0.6 * j; }}},
       LinearInterpMode_SetToConst,
       false},
      {"value blanking",
       {{11, 10, [](int32_t i, int32_t) { return 0.4 * i; },
         [](int32_t, int32_t j) { return 0.35 * j; }}},
       LinearInterpMode_SetToConst,
       true},
  };
  return cases;
}

// A quasi-random sequence in [0, 1), the same on every machine.
double Scatter(int32_t N, double Step) {
  const double v = 0.5 + N * Step;
  return v - std::floor(v);
}

// The destination points of a case: scattered over the sources' extent
// widened by a fifth, then each zone's nodes, points on its edges (at the
// nodes' own coordinates where the lines are straight) and a hair beside
// them, and the middles of its cell diagonals.
std::vector<std::vector<double>> DestinationPoints(const Case &C) {
  double xLo = 1e300, xHi = -1e300, yLo = 1e300, yHi = -1e300;
  for (const SourceZone &z : C.Sources)
    for (int32_t j = 0; j < z.JMax; ++j)
      for (int32_t i = 0; i < z.IMax; ++i) {
        xLo = std::min(xLo, z.X(i, j)), xHi = std::max(xHi, z.X(i, j));
        yLo = std::min(yLo, z.Y(i, j)), yHi = std::max(yHi, z.Y(i, j));
      }
  const double wx = 0.2 * (xHi - xLo), wy = 0.2 * (yHi - yLo);
  std::vector<std::vector<double>> points;
  for (int32_t n = 0; n < 300; ++n)
    points.push_back({xLo - wx + (xHi - xLo + 2 * wx) * Scatter(n, 0.6180339887498949),
                      yLo - wy + (yHi - yLo + 2 * wy) * Scatter(n, 0.7548776662466927)});
  for (const SourceZone &z : C.Sources) {
    for (int32_t j = 0; j < z.JMax; ++j)
      for (int32_t i = 0; i < z.IMax; ++i)
        points.push_back({z.X(i, j), z.Y(i, j)});
    int32_t n = 0;
    for (int32_t j = 0; j + 1 < z.JMax; ++j)
      for (int32_t i = 0; i + 1 < z.IMax; ++i, ++n) {
        const double s = Scatter(n, 0.41421356237309515);
        // Along the I line from (i, j), along the J line from (i, j), and
        // the middle of the diagonal from (i, j) to (i + 1, j + 1).
        points.push_back({z.X(i, j) + s * (z.X(i + 1, j) - z.X(i, j)),
                          z.Y(i, j) + s * (z.Y(i + 1, j) - z.Y(i, j))});
        points.push_back({z.X(i, j) + s * (z.X(i, j + 1) - z.X(i, j)),
                          z.Y(i, j) + s * (z.Y(i, j + 1) - z.Y(i, j))});
        points.push_back(
            {0.5 * (z.X(i, j) + z.X(i + 1, j + 1)), 0.5 * (z.Y(i, j) + z.Y(i + 1, j + 1))});
        // A hair to either side of the J line through (i, j), inside the
        // tolerance of the triangle test for the cells on both sides.
        for (const double side : {-1e-9, 1e-9})
          points.push_back(
              {z.X(i, j) + s * (z.X(i, j + 1) - z.X(i, j)) + side * (z.X(i + 1, j) - z.X(i, j)),
               z.Y(i, j) + s * (z.Y(i, j + 1) - z.Y(i, j)) + side * (z.Y(i + 1, j) - z.Y(i, j))});
      }
  }
  return points;
}

std::string Hex(double V) {
  char text[40];
  std::snprintf(text, sizeof text, "%a", V);
  return text;
}

// The stored results: per case its outcome ("ok" or the message) and the
// interpolated value of every destination point.
struct Results {
  std::string Outcome;
  std::vector<std::string> Values;
};

std::map<std::string, Results> ReadStored(const std::string &Text) {
  std::map<std::string, Results> stored;
  std::istringstream in(Text);
  std::string line;
  Results *current = nullptr;
  while (std::getline(in, line)) {
    if (line.rfind("case ", 0) == 0) {
      current = &stored[line.substr(5)];
      std::getline(in, current->Outcome);
    } else if (current && !line.empty()) {
      current->Values.push_back(line);
    }
  }
  return stored;
}

class LinearInterpResultsTest : public PointDataFixture {
public:
  Results Run(const Case &C) {
    Start(Frame_TwoD, {"X", "Y", "P"});
    for (const SourceZone &z : C.Sources) {
      const int32_t zone = AddGrid(z.IMax, z.JMax, 1, 0, 0, 1, {});
      for (int32_t j = 0; j < z.JMax; ++j)
        for (int32_t i = 0; i < z.IMax; ++i) {
          const int32_t n = i + j * z.IMax;
          SetValue(zone, 0, n, z.X(i, j));
          SetValue(zone, 1, n, z.Y(i, j));
          SetValue(zone, 2, n, Field(z.X(i, j), z.Y(i, j)));
        }
    }
    const int32_t dest =
        AddPoints(DestinationPoints(C), {[](double, double, double) { return -7.0; }});
    Frame.Blanking.Value.Include = C.Blank;
    Frame.Blanking.Value.Var = 2;
    Frame.Blanking.Value.ValueCutoff = 0;
    Frame.Blanking.Value.CutBelow = true;
    Results r;
    const Boolean_t ok = LinearInterpolate(nullptr, dest, nullptr, 99.5, C.Mode);
    r.Outcome = ok ? "ok" : Messages.Texts().empty() ? "failed" : Messages.Texts().back();
    for (double v : Values(dest, 2))
      r.Values.push_back(Hex(v));
    TearDown();
    Messages.Boxes.clear();
    return r;
  }
};

TEST_F(LinearInterpResultsTest, ResultsMatchTheStoredBits) {
  const std::string path = testsupport::FixtureDir() + "/linear-interp-results.txt";
  std::map<std::string, Results> got;
  for (const Case &c : Cases())
    got[c.Name] = Run(c);
  if (std::getenv("ZYN_UPDATE_REFERENCE")) {
    std::ofstream out(path);
    for (const Case &c : Cases()) {
      out << "case " << c.Name << "\n" << got[c.Name].Outcome << "\n";
      for (const std::string &v : got[c.Name].Values)
        out << v << "\n";
    }
  }
  const std::map<std::string, Results> stored = ReadStored(testsupport::ReadFile(path));
  for (const Case &c : Cases()) {
    SCOPED_TRACE(c.Name);
    const auto found = stored.find(c.Name);
    ASSERT_NE(found, stored.end()) << path;
    EXPECT_EQ(got[c.Name].Outcome, found->second.Outcome);
    const std::vector<std::string> &expected = found->second.Values, &values = got[c.Name].Values;
    ASSERT_EQ(values.size(), expected.size());
    int32_t inside = 0;
    for (size_t n = 0; n < values.size(); ++n) {
      EXPECT_EQ(values[n], expected[n]) << "destination point " << n;
      inside += values[n] != Hex(-7.0) && values[n] != Hex(99.5);
    }
    // Every case has points inside and outside its sources.
    EXPECT_GT(inside, 0);
    EXPECT_LT(inside, int32_t(values.size()));
  }
}

} // namespace linearresults
