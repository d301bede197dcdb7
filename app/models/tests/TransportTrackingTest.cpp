// TRACKP and SEMIAN against closed forms: straight lines in uniform fields
// (along x, diagonally, through corners), the exponential path of a
// velocity linear in x; then the ends of a track: well cells, stagnant and
// sink elements, the grid edge, and a start outside the element.
#include "ModelTestSupport.h"
#include "TransportProblem.h"

#include "app/models/TransportTracking.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

using models::Array1D;
using models::Array2D;

using modeltest::Well;

// A grid of nc x nr square cells of side `cell` from (x0, y0), corner
// velocities from a function of the corner's position, one zone.
class TrackProblem {
public:
  TrackProblem(int nc, int nr, double cell, double x0 = 0, double y0 = 0)
      : nc_(nc), nr_(nr), dx_(nc, cell), dy_(nr, cell), zone_(nc * nr, 1) {
    for (int i = 0; i < nc; ++i)
      xc_.push_back(x0 + cell * (i + 0.5));
    for (int j = 0; j < nr; ++j)
      yc_.push_back(y0 + cell * (j + 0.5));
    for (int i = 0; i <= nc; ++i)
      xv_.push_back(x0 + cell * i);
    for (int j = 0; j <= nr; ++j)
      yv_.push_back(y0 + cell * j);
  }

  double por = 0.25;
  double rf = 1;
  std::vector<Well> wells;

  void velocity(const std::function<double(double, double)> &vx,
                const std::function<double(double, double)> &vy) {
    vxcor_.clear();
    vycor_.clear();
    for (int j = 0; j <= nr_; ++j)
      for (int i = 0; i <= nc_; ++i) {
        vxcor_.push_back(vx(xv_[i], yv_[j]));
        vycor_.push_back(vy(xv_[i], yv_[j]));
      }
  }

  double xc(int i) const { return xc_[i - 1]; }
  double yc(int j) const { return yc_[j - 1]; }

  // Tracks from node (I, J) back over dt, as the solver does.
  models::TrackArgs track(int I, int J, double dt) { return trackFrom(I, J, xc(I), yc(J), dt); }

  models::TrackArgs trackFrom(int I, int J, double x, double y, double dt) {
    rfs_ = {rf};
    pors_ = {por};
    iw_.clear();
    jw_.clear();
    qw_.clear();
    for (const Well &w : wells) {
      iw_.push_back(w.col);
      jw_.push_back(w.row);
      qw_.push_back(w.Q);
    }
    models::TrackArgs a;
    a.k = 1;
    a.I = I;
    a.J = J;
    a.t_start = dt;
    a.t_end = 0;
    a.x = x;
    a.y = y;
    a.RF = rfs_;
    a.XC = xc_;
    a.YC = yc_;
    a.DX = dx_;
    a.DY = dy_;
    a.NUMCOL = nc_;
    a.NUMROW = nr_;
    a.VXCOR = Array2D<const double>(vxcor_.data(), nc_ + 1, nr_ + 1);
    a.VYCOR = Array2D<const double>(vycor_.data(), nc_ + 1, nr_ + 1);
    a.POR = pors_;
    a.ZONE = Array2D<const int32_t>(zone_.data(), nc_, nr_);
    a.NWELL = static_cast<int32_t>(wells.size());
    a.IW = iw_;
    a.JW = jw_;
    a.QW = qw_;
    a.NDISS = 1;
    models::TRACKP(a);
    return a;
  }

private:
  int nc_, nr_;
  std::vector<double> dx_, dy_, xc_, yc_, xv_, yv_, vxcor_, vycor_, rfs_, pors_, qw_;
  std::vector<int32_t> zone_, iw_, jw_;
};

TEST(TRACKP, UniformFieldsGiveStraightLinesUpstream) {
  struct Case {
    const char *name;
    double vx, vy, por, rf, dt;
    int I, J;
    double backX, backY; // how far upstream the foot lies
    int footI, footJ;
  };
  const Case cases[] = {
      {"along x: vx 1, POR 0.25, RF 1, DT 1", 1, 0, 0.25, 1, 1, 15, 6, 4, 0, 11, 6},
      {"against x", -1, 0, 0.25, 1, 1, 5, 6, -4, 0, 9, 6},
      {"retarded", 1, 0, 0.25, 2, 1, 15, 6, 2, 0, 13, 6},
      {"diagonal 3-4-5", 0.6, 0.8, 0.25, 1, 1, 15, 15, 2.4, 3.2, 13, 12},
      {"through corners", 1, 1, 0.25, 1, 0.5, 10, 10, 2, 2, 8, 8},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TrackProblem p(20, 20, 1);
    p.por = c.por;
    p.rf = c.rf;
    p.velocity([&](double, double) { return c.vx; }, [&](double, double) { return c.vy; });
    const models::TrackArgs a = p.track(c.I, c.J, c.dt);
    EXPECT_NEAR(a.x, p.xc(c.I) - c.backX, 1e-12);
    EXPECT_NEAR(a.y, p.yc(c.J) - c.backY, 1e-12);
    EXPECT_EQ(a.I, c.footI);
    EXPECT_EQ(a.J, c.footJ);
  }
}

TEST(TRACKP, FollowsTheExponentialPathOfAVelocityLinearInX) {
  // vx = 0.05 x, so the pore velocity is 0.2 x and a particle arriving at
  // x0 after DT started at x0 exp(-0.2 DT), across several cells.
  TrackProblem p(30, 5, 2, 10, 0);
  p.velocity([](double x, double) { return 0.05 * x; }, [](double, double) { return 0.0; });
  modeltest::FieldComparison feet("track-exponential", 1e-10);
  for (int I = 8; I <= 30; I += 2)
    for (double dt : {0.3, 1.0, 2.5}) {
      const models::TrackArgs a = p.track(I, 3, dt);
      feet.add(p.xc(I), dt, a.x, p.xc(I) * std::exp(-0.2 * dt));
      EXPECT_EQ(a.y, p.yc(3));
    }
  feet.check();
}

TEST(TRACKP, TrackEndsWhereTheParticleCannotGoOn) {
  struct Case {
    const char *name;
    std::function<double(double, double)> vx, vy;
    std::vector<Well> wells;
    int I, J;
    double dt;
    double footX, footY; // absolute
    int footI, footJ;
  };
  // Grid of 10 x 10 unit cells: node n at n - 0.5.
  auto uniform = [](double v) { return [v](double, double) { return v; }; };
  // Water leaving cell (5, 5) on every side: backwards, its element is a
  // sink.
  auto outX = [](double x, double) { return x <= 4 ? -1.0 : x >= 5 ? 1.0 : 0.0; };
  auto outY = [](double, double y) { return y <= 4 ? -1.0 : y >= 5 ? 1.0 : 0.0; };
  const Case cases[] = {
      {"injection well upstream: ends on its node",
       uniform(1),
       uniform(0),
       {{4, 6, 50}},
       9,
       6,
       1.5,
       3.5,
       5.5,
       4,
       6},
      {"start in an extraction well's cell",
       uniform(1),
       uniform(0),
       {{9, 6, -50}},
       9,
       6,
       1.5,
       8.5,
       5.5,
       9,
       6},
      {"extraction well upstream is passed through",
       uniform(1),
       uniform(0),
       {{7, 6, -50}},
       9,
       6,
       1,
       4.5,
       5.5,
       5,
       6},
      {"stagnant element", uniform(0), uniform(0), {}, 5, 5, 1, 4.5, 4.5, 5, 5},
      {"sink element", outX, outY, {}, 5, 5, 1, 4.5, 4.5, 5, 5},
      {"leaves the grid: ends on the first node's face",
       uniform(1),
       uniform(0),
       {},
       3,
       6,
       10,
       0.5,
       5.5,
       1,
       6},
      {"leaves through the top", uniform(0), uniform(-1), {}, 4, 8, 10, 3.5, 9.5, 4, 10},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TrackProblem p(10, 10, 1);
    p.wells = c.wells;
    p.velocity(c.vx, c.vy);
    const models::TrackArgs a = p.track(c.I, c.J, c.dt);
    EXPECT_NEAR(a.x, c.footX, 1e-12);
    EXPECT_NEAR(a.y, c.footY, 1e-12);
    EXPECT_EQ(a.I, c.footI);
    EXPECT_EQ(a.J, c.footJ);
  }
}

TEST(TRACKP, AStartOutsideTheCellsElementEndsTheTrackWhereItIs) {
  TrackProblem p(10, 10, 1);
  p.velocity([](double, double) { return 1.0; }, [](double, double) { return 0.0; });
  testing::internal::CaptureStdout();
  const models::TrackArgs a = p.trackFrom(5, 5, 7.2, 4.5, 1);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(a.x, 7.2);
  EXPECT_EQ(a.y, 4.5);
  EXPECT_EQ(a.I, 5);
  EXPECT_EQ(a.J, 5);
  EXPECT_EQ(out, " \nSTARTING COORDINATE NOT in ELEMENT in SUBROUTINE \nSEMIAN !\n");
  // Within 1 % of the element's size it is still inside.
  const models::TrackArgs near = p.trackFrom(5, 5, 5.005, 4.5, 0.1);
  EXPECT_NEAR(near.x, 5.005 - 0.4, 1e-12);
}

} // namespace
