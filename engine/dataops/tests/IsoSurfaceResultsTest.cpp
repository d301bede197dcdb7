// Iso-surface and slice zones must come out the same, node for node and
// element for element, however the sort, the cell walk and the node merge
// are computed. Each case below extracts from small volumes (levels through
// nodes, saddles that give chains of more than four points, two zones, value
// blanking) and holds every new zone against iso-surface-results.txt: its
// title and sizes, each node's values (bits of the stored floats) and each
// element's nodes. ZYN_UPDATE_REFERENCE=1 rewrites that file from the code
// under test.
#include "engine/dataops/IsoSurfaces.h"

#include "ExtractFixture.h"
#include "StoredCases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace isoresults {

using extracttest::ExtractFixture;
using extracttest::PointFn;

double Distance(double X, double Y, double Z) {
  return std::sqrt(X * X + Y * Y + Z * Z);
}

double Saddle(double X, double Y, double Z) {
  return X * Y - Z * Z + 0.3 * X;
}

class IsoSurfaceResultsTest;

struct Case {
  const char *Name;
  void (*Build)(IsoSurfaceResultsTest &T);
};

class IsoSurfaceResultsTest : public ExtractFixture {
public:
  void AddZone(int32_t I, int32_t J, int32_t K, const double Origin[3], const double Step[3],
               PointFn Fn) {
    Zone(I, J, K, Origin, Step, {Fn});
  }
  void Contour(const std::vector<double> &Values) {
    Frame.GlobalContour.Var = 3;
    Levels(Values);
  }
  Frame_s &TheFrame() { return Frame; }

  std::string Hex(double V) const {
    char text[40];
    std::snprintf(text, sizeof text, "%a", V);
    return text;
  }

  // The zones from First on, as lines of text.
  std::vector<std::string> ZonesFrom(int32_t First) const {
    std::vector<std::string> out;
    for (int32_t z = First; z < Frame.DataSet->NumZones; ++z) {
      out.push_back("zone " + ZoneName(z) + " " + std::to_string(Dim(z, 0)) + " " +
                    std::to_string(Dim(z, 1)));
      for (int32_t n = 0; n < Dim(z, 0); ++n) {
        std::string line = "n";
        for (int32_t v = 0; v < int32_t(Names.size()); ++v)
          line += " " + Hex(At(z, v, n));
        out.push_back(line);
      }
      for (int32_t e = 0; e < Dim(z, 1); ++e) {
        std::string line = "e";
        for (int32_t node : Element(z, e))
          line += " " + std::to_string(node);
        out.push_back(line);
      }
    }
    return out;
  }

  std::vector<std::string> Run(const Case &C, Boolean_t Slice) {
    Restart();
    Vars({"V"});
    C.Build(*this);
    const int32_t first = Frame.DataSet->NumZones;
    std::vector<std::string> out;
    out.push_back((Slice ? CreateSliceZone() : CreateIsoZones()) ? "ok" : "failed");
    for (std::string &line : ZonesFrom(first))
      out.push_back(std::move(line));
    Messages.Boxes.clear();
    return out;
  }
};

const double Unit[3] = {1, 1, 1};

const std::vector<Case> &Cases() {
  static const std::vector<Case> cases = {
      {"sphere, levels through nodes",
       [](IsoSurfaceResultsTest &T) {
         const double origin[3] = {-4, -3, -3};
         T.AddZone(9, 7, 7, origin, Unit, Distance);
         T.Contour({1, 2.5, 3});
       }},
      {"saddle",
       [](IsoSurfaceResultsTest &T) {
         const double origin[3] = {-1, -1, -1}, step[3] = {2.0 / 7, 2.0 / 7, 2.0 / 7};
         T.AddZone(8, 8, 8, origin, step, Saddle);
         T.Contour({-0.2, 0, 0.15});
       }},
      {"two zones under value blanking",
       [](IsoSurfaceResultsTest &T) {
         const double left[3] = {-3, -2, -2}, right[3] = {0, -2, -2};
         T.AddZone(4, 5, 5, left, Unit, Distance);
         T.AddZone(4, 5, 5, right, Unit, Distance);
         T.Contour({1.5, 2.2});
         // Points with x above 1.5 hidden, cells with any such corner.
         Blanking_s &b = T.TheFrame().Blanking;
         b.Value.Include = true;
         b.Value.Var = 0;
         b.Value.ValueCutoff = 1.5;
         b.Value.CutBelow = false;
         b.Value.ValueBlankMode = ValueBlankCellMode_Or;
       }},
  };
  return cases;
}

TEST_F(IsoSurfaceResultsTest, ZonesMatchTheStoredResults) {
  storedcases::CaseLines got;
  for (const Case &c : Cases())
    got.emplace_back(std::string("iso, ") + c.Name, Run(c, false));
  // A slice through the saddle volume, oblique to the grid.
  got.emplace_back("slice, saddle", Run({Cases()[1].Name,
                                         [](IsoSurfaceResultsTest &T) {
                                           Cases()[1].Build(T);
                                           T.TheFrame().GlobalThreeD.Slice.Origin = {0.1, 0, 0.05};
                                           T.TheFrame().GlobalThreeD.Slice.Normal = {0.3, 0.5, 1};
                                         }},
                                        true));
  storedcases::ExpectStoredCases("iso-surface-results.txt", got);
}

} // namespace isoresults
