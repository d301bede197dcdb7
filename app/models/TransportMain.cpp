// RATETRANSPORT: set-up (class rates, retardation, fixed points, velocities,
// coefficients, sweep matrices, the initial state and its outputs), then the
// time loop: feet (first step), advection, dispersion, reactions, wells,
// outputs, masses, monitor points. Module values of the run live in
// TransportRun; the subroutines receive what they read.
#include "app/models/TransportMain.h"

#include "app/models/ReactionsBtex.h"
#include "app/models/ReactionsLognormal.h"
#include "app/models/ReactionsSorption.h"
#include "app/models/TransportBoundary.h"
#include "app/models/TransportCoefficients.h"
#include "app/models/TransportConcFile.h"
#include "app/models/TransportDispersion.h"
#include "app/models/TransportFeet.h"
#include "app/models/TransportSorption.h"
#include "app/models/TransportTracking.h"
#include "app/models/TransportTridiag.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <new>
#include <numeric>
#include <string>
#include <vector>

namespace models {
namespace {

constexpr double kVmin = 1e-40;            // smallest significant velocity
constexpr double kReactionAccuracy = 1e-4; // handed to the reaction integrators
constexpr int kMessageLength = 400;        // the progress buffer
constexpr int32_t kZone = 1;               // every cell lies in zone 1

// Owned storage and its 1-based view.
template <class T>
struct Field3 {
  std::vector<T> store;
  Array3D<T> view;
  void make(int32_t m, int32_t n, int32_t p, T value = T()) {
    store.assign(static_cast<std::size_t>(m) * n * p, value);
    view = Array3D<T>(store.data(), m, n, p);
  }
};

template <class T>
struct Field2 {
  std::vector<T> store;
  Array2D<T> view;
  void make(int32_t m, int32_t n, T value = T()) {
    store.assign(static_cast<std::size_t>(m) * n, value);
    view = Array2D<T>(store.data(), m, n);
  }
};

// Retardation groups tracked in reaction mode KINET.
int32_t groupsOf(int32_t KINET) {
  if (KINET == 4)
    return 4;
  return KINET == 5 ? 1 : 2;
}

std::string padded(std::string text) {
  text.resize(kMessageLength, ' ');
  return text;
}

// The run's states:
//   Setup --inputs refused--> Refused
//   Setup --initial state written--> Stepping
//   Setup or Stepping --a time level that is no number--> Refused (nothing of
//     that level written)
//   Stepping --ISTOP after a step--> Stopped (histories hold the steps done)
//   Stepping --NTSTEP steps--> Done (fields closed)
enum class Phase { Setup, Stepping, Done, Stopped, Refused };

class TransportRun {
public:
  TransportRun(ModelCallbacks &cb, RateTransportArgs &a) : cb_(cb), a_(a) {}
  void run();

private:
  // prepare
  bool checkHistories();
  void allocate();
  bool computeClassRates();
  void computeRetardation();
  bool checkThickness();
  bool addFixedPoints();
  void clearInactiveInitial();
  void initialSorbed();
  void computeNodeCoordinates();
  void setUpSingleSpecies();
  void groupPointsByNode();
  void buildCoefficients();
  void writeInitialState();
  // Whether time level N (0: the initial state, in COLD) holds only numbers
  // the result files can hold; otherwise the run is refused.
  bool levelWritable(int32_t N);
  // advance
  void trackFeet();
  void advect(int32_t N);
  void disperse();
  void react(double time);
  void reactSingleSpecies();
  void reactChain(double time);
  void reactBtex(double time);
  template <class Args>
  Args cellReactionArgs(double time, int32_t NVAR) const;
  template <class Args, class React>
  void reactEachCell(Args &r, React react);
  // output and budget
  void writePrintSteps(int32_t N, double time);
  void finishStep();
  // errors
  void refuse(int32_t code, const std::string &text);
  void progress(const std::string &text, int32_t done);
  [[maybe_unused]] bool checkInvariants() const;

  TransportGrid grid() const { return {a_.NUMCOL, a_.NUMROW, a_.XC, a_.YC, a_.DX, a_.DY}; }
  FixedPointRoom room() const {
    return {a_.NBC, a_.NBCX, a_.NBCY, a_.CBC, a_.NBCODE, a_.NBCVAR, a_.NBCMAX};
  }
  FixedPoints fixedPoints() const { return room().view(); }
  History2D<double> history(Array1D<double> h) const {
    return History2D<double>(h.data(), a_.NTSTEP + 1, a_.NDISS);
  }
  RateConcZone zone(Array3D<const double> C) const;

  ModelCallbacks &cb_;
  RateTransportArgs &a_;
  Phase phase_ = Phase::Setup;
  int32_t groups_ = 1;
  std::vector<double> rates_; // class rates (NK)
  double RMEAN_ = 0;
  std::vector<double> RF_;                        // per species
  std::vector<double> porosity_, at_, al_, deff_; // per zone
  Field2<int32_t> zoneOf_;
  CharacteristicFeet feet_;
  Field3<double> footX_, footY_;
  Field3<int32_t> footColumn_, footRow_;
  Field3<double> BF_, CF1_, CF2_;
  Field2<double> DXX_, DYY_, DXY_;
  Field3<double> EMX_, EMY_;
  Field3<double> UX_, CX_, LX_, UY_, CY_, LY_, T_;
  Field3<double> GX_, GY_, GX2_, GY2_;
  Field2<double> PX_, PY_, STO_;
  Field2<double> trialStep_;
  SingleSpeciesRates single_;
  std::vector<double> exchange_; // one step of decay and exchange (single constituent)
  std::unique_ptr<FixedPointGroups> pointsByNode_; // for the per-cell reactions
  Array3D<double> CWELL_, CMON_;
  RateConcFile file_;
};

void TransportRun::progress(const std::string &text, int32_t done) {
  SHOWPROGRESS(cb_, kTransportProgressKind, padded(text), done, a_.NTSTEP);
}

void TransportRun::refuse(int32_t code, const std::string &text) {
  a_.IERR = code;
  phase_ = Phase::Refused;
  progress(text, 0);
}

// The histories must hold the time levels 0..NTSTEP of every item.
bool TransportRun::checkHistories() {
  const int64_t levels = static_cast<int64_t>(a_.NTSTEP) + 1;
  struct Series {
    Array1D<double> array;
    int64_t items;
  };
  const Series series[] = {{a_.CWELL, static_cast<int64_t>(a_.NWELL) * a_.NDISS},
                           {a_.DMASS, a_.NDISS},
                           {a_.SMASS, a_.NDISS},
                           {a_.WMASS, a_.NDISS},
                           {a_.CMON, static_cast<int64_t>(a_.NMON) * a_.NDISS}};
  int64_t room = levels;
  for (const Series &s : series)
    if (s.items > 0)
      room = std::min(room, s.array.size() / s.items);
  if (room >= levels)
    return true;
  refuse(kTransportErrHistory, "Too many time steps: the result arrays hold " +
                                   std::to_string(std::max<int64_t>(room - 1, 0)) +
                                   " time steps, " + std::to_string(a_.NTSTEP) + " requested");
  return false;
}

void TransportRun::allocate() {
  const int32_t nc = a_.NUMCOL, nr = a_.NUMROW, ns = a_.NDISS;
  groups_ = groupsOf(a_.KINET);
  const int32_t ng = std::max(groups_, a_.NRCLS);
  zoneOf_.make(nc, nr, kZone);
  porosity_ = {a_.POR};
  at_ = {a_.AT(kZone)};
  al_ = {a_.AL(kZone)};
  deff_ = {a_.DEFF(kZone)};
  footX_.make(nc, nr, ng);
  footY_.make(nc, nr, ng);
  footColumn_.make(nc, nr, ng, 1);
  footRow_.make(nc, nr, ng, 1);
  feet_ = {footX_.view, footY_.view, footColumn_.view, footRow_.view};
  BF_.make(nc, nr, ng);
  for (Field3<double> *f :
       {&CF1_, &CF2_, &UX_, &CX_, &LX_, &UY_, &CY_, &LY_, &T_, &GX_, &GY_, &GX2_, &GY2_})
    f->make(nc, nr, ns);
  for (Field2<double> *f : {&DXX_, &DYY_, &DXY_, &PX_, &PY_, &STO_, &trialStep_})
    f->make(nc, nr);
  EMX_.make(2, 2, std::max(nc - 1, 1));
  EMY_.make(2, 2, std::max(nr - 1, 1));
  CWELL_ = Array3D<double>(a_.CWELL.data(), a_.NTSTEP + 1, a_.NWELL, a_.NDISS, 0);
  CMON_ = Array3D<double>(a_.CMON.data(), a_.NTSTEP + 1, a_.NMON, a_.NDISS, 0);
}

// Set-up 1: the rate of each class and their mean. LOGNRM also judges the
// class count: a single class keeps RATE1, and fewer than one is refused.
bool TransportRun::computeClassRates() {
  rates_.assign(std::max(a_.NK, 1), 0.0);
  rates_[0] = a_.RATE1;
  if (LOGNRM(cb_, a_.NK, Array1D<double>(rates_), a_.MEDIAN, a_.SLOG) == 0) {
    refuse(kTransportErrRates, "The mass-transfer rates of the sorption classes were refused");
    return false;
  }
  RMEAN_ = std::accumulate(rates_.begin(), rates_.end(), 0.0) / static_cast<double>(rates_.size());
  return true;
}

// Set-up 2: only the sorbing constituents are retarded.
void TransportRun::computeRetardation() {
  RF_.assign(a_.NDISS, 1.0);
  for (int32_t k = 1; k <= std::min(a_.NCON, a_.NDISS); ++k)
    RF_[k - 1] = 1 + a_.KD(k) / a_.POR * a_.F * a_.RHOB;
}

// Set-up 3: the first cell without saturated thickness refuses the run.
bool TransportRun::checkThickness() {
  for (int32_t J = 1; J <= a_.NUMROW; ++J)
    for (int32_t I = 1; I <= a_.NUMCOL; ++I) {
      if (a_.B(I, J) > 0)
        continue;
      const std::string text = "NON-POSITIVE SATURATED THICKNESS at COLUMN = " + std::to_string(I) +
                               " , ROW= " + std::to_string(J);
      std::printf(" \n %s\n \n", text.c_str());
      std::fflush(stdout);
      refuse(kTransportErrThickness, text);
      return false;
    }
  return true;
}

// Set-up 4: injection wells, the velocities, then the inflowing edges.
bool TransportRun::addFixedPoints() {
  FixedPointRoom bc = room();
  bool fits = addInjectionWellPoints(bc, a_.NWELL, a_.IW, a_.JW, a_.QW, a_.NDISS, a_.CINJ);
  const double meanSpeed = prepareVelocities(grid(), kVmin, a_.VXCOR, a_.VYCOR, a_.VX, a_.VY, a_.B,
                                             a_.NWELL, a_.IW, a_.JW, a_.QW);
  if (fits)
    fits = addInflowEdgePoints(bc, grid(), readOnly(a_.VX), readOnly(a_.VY), 0.001 * meanSpeed,
                               a_.NDISS, a_.CBOUND);
  a_.NBC = bc.NBC;
  if (fits)
    return true;
  refuse(kTransportErrPointRoom,
         "Too many fixed-concentration points: room for " + std::to_string(a_.NBCMAX));
  return false;
}

// Set-up 5.
void TransportRun::clearInactiveInitial() {
  for (int32_t k = 1; k <= a_.NDISS; ++k)
    for (int32_t J = 1; J <= a_.NUMROW; ++J)
      for (int32_t I = 1; I <= a_.NUMCOL; ++I)
        if (a_.INACT(I, J) == 1)
          a_.COLD(I, J, k) = 0;
}

// Set-up 6: the rate-limited sites start in equilibrium with the solution.
void TransportRun::initialSorbed() {
  for (int32_t k = 1; k <= a_.NCON; ++k)
    for (int32_t l = 1; l <= a_.NK; ++l)
      for (int32_t J = 1; J <= a_.NUMROW; ++J)
        for (int32_t I = 1; I <= a_.NUMCOL; ++I) {
          const int32_t s = (k - 1) * a_.NK + l;
          a_.SORB(I, J, s) = a_.INACT(I, J) == 1 ? 0.0 : (1 - a_.F) * a_.COLD(I, J, k) * a_.KD(k);
        }
}

// Set-up 7.
void TransportRun::computeNodeCoordinates() {
  a_.XC(1) = a_.XORIG + a_.DX(1) / 2;
  for (int32_t i = 2; i <= a_.NUMCOL; ++i)
    a_.XC(i) = a_.XC(i - 1) + (a_.DX(i - 1) + a_.DX(i)) / 2;
  a_.YC(1) = a_.YORIG + a_.DY(1) / 2;
  for (int32_t j = 2; j <= a_.NUMROW; ++j)
    a_.YC(j) = a_.YC(j - 1) + (a_.DY(j - 1) + a_.DY(j)) / 2;
}

// The constants of the single-constituent update: species 1, zone 1.
void TransportRun::setUpSingleSpecies() {
  SingleSpeciesRates &p = single_;
  p.NK = a_.NK;
  p.r = Array1D<const double>(rates_);
  p.RMEAN = RMEAN_;
  p.F = a_.F;
  p.RHOB = a_.RHOB;
  p.POR = a_.POR;
  p.KD = a_.KD(1);
  p.LAML = a_.LAML(1);
  p.LAMS1 = a_.LAMS1(1);
  p.LAMS2 = a_.LAMS2(1);
  p.RF = RF_[0];
  p.DT = a_.DT;
  exchange_ = exchangePropagator(p);
}

// Set-up 8 to 10: dispersion tensor, interval mass matrices, storage
// coefficients and, with dispersion, the sweep matrices.
void TransportRun::buildCoefficients() {
  const Array1D<const double> por(porosity_), at(at_), al(al_), deff(deff_);
  DISPCO(a_.NUMCOL, a_.NUMROW, readOnly(zoneOf_.view), readOnly(a_.VX), readOnly(a_.VY), por, at,
         al, deff, DXX_.view, DYY_.view, DXY_.view, a_.NWELL, a_.IW, a_.JW);
  for (int32_t i = 1; i < a_.NUMCOL; ++i)
    for (int32_t k = 1; k <= 2; ++k)
      for (int32_t l = 1; l <= 2; ++l)
        EMX_.view(k, l, i) = ELMASS(k, l, a_.XC(i), a_.XC(i + 1));
  for (int32_t j = 1; j < a_.NUMROW; ++j)
    for (int32_t k = 1; k <= 2; ++k)
      for (int32_t l = 1; l <= 2; ++l)
        EMY_.view(k, l, j) = ELMASS(k, l, a_.YC(j), a_.YC(j + 1));
  for (int32_t k = 1; k <= a_.NDISS; ++k)
    for (int32_t J = 1; J <= a_.NUMROW; ++J)
      for (int32_t I = 1; I <= a_.NUMCOL; ++I)
        T_.view(I, J, k) = RF_[k - 1] / a_.DT;
  if (a_.IDISP != 1)
    return;
  const SweepMatrices m{UX_.view, CX_.view, LX_.view, UY_.view, CY_.view, LY_.view};
  ADICOF(fixedPoints(), a_.NDISS, grid(), EMX_.view, EMY_.view, m, T_.view,
         Array1D<const double>(RF_), a_.DT, readOnly(DXX_.view), readOnly(DYY_.view), a_.B);
}

RateConcZone TransportRun::zone(Array3D<const double> C) const {
  return {grid(), a_.NDISS, a_.NCON, a_.NK,           a_.F,           a_.POR,
          a_.KD,  C,        a_.SORB, readOnly(a_.VX), readOnly(a_.VY)};
}

bool TransportRun::levelWritable(int32_t N) {
  const int64_t Cells = int64_t(a_.NUMCOL) * a_.NUMROW;
  auto AllWritable = [](const double *First, int64_t Count) {
    return std::all_of(First, First + Count, isWritableResult);
  };
  bool Writable = AllWritable((N == 0 ? a_.COLD : a_.CNEW).data(), Cells * a_.NDISS) &&
                  AllWritable(a_.SORB.data(), Cells * a_.SORB.size3()) &&
                  AllWritable(a_.VX.data(), Cells) && AllWritable(a_.VY.data(), Cells);
  const History2D<double> Masses[3] = {history(a_.DMASS), history(a_.SMASS), history(a_.WMASS)};
  for (int32_t k = 1; k <= a_.NDISS && Writable; ++k) {
    for (const History2D<double> &Mass : Masses)
      Writable = Writable && isWritableResult(Mass(N, k));
    for (int32_t w = 1; w <= a_.NWELL; ++w)
      Writable = Writable && isWritableResult(CWELL_(N, w, k));
  }
  if (Writable)
    return true;
  const std::string text = "CONCENTRATIONS or MASSES are NOT NUMBERS at TIME STEP " +
                           std::to_string(N) + ": check the transport inputs";
  std::printf(" \n %s\n \n", text.c_str());
  std::fflush(stdout);
  refuse(kTransportErrNotANumber, text);
  return false;
}

// Set-up 11 to 15: wells mixed, masses, the fields' start, monitor points.
void TransportRun::writeInitialState() {
  mixExtractionWells(grid(), a_.NWELL, a_.IW, a_.JW, a_.QW, a_.NDISS, a_.B, readOnly(a_.VX),
                     readOnly(a_.VY), a_.COLD, CWELL_, 0, nullptr, a_.DT);
  History2D<double> wmass = history(a_.WMASS);
  for (int32_t k = 1; k <= a_.NDISS; ++k)
    wmass(0, k) = 0;
  computeMasses(grid(), a_.NDISS, a_.NCON, a_.NK, a_.B, a_.POR, a_.RHOB, a_.F, a_.KD, a_.COLD,
                a_.SORB, history(a_.DMASS), history(a_.SMASS), 0);
  if (!levelWritable(0))
    return;
  const bool initialPrinted = a_.NPRINT >= 1 && a_.NPR(1) == 0;
  WRITEFIELD(cb_, initialPrinted ? kFieldOpenWithInitial : kFieldOpen, a_.F, 0.0);
  if (a_.IWRITE != 0) {
    if (file_.open(cb_)) {
      file_.writeHeader(a_.KINET, a_.NK);
      file_.writeZone(zone(a_.COLD), 0.0);
    } else {
      progress(std::string("Cannot create ") + RateConcFile::kFileName, 0);
    }
  }
  monitorConcentrations(grid(), a_.NMON, a_.XMON, a_.YMON, a_.NDISS, a_.COLD, CMON_, 0);
}

// Step 3 of the first step: the foot of every active node, per group, one
// time step back; inactive nodes are their own feet.
void TransportRun::trackFeet() {
  std::fputs(" \nCOMPUTING FEET of CHARACTERISTICS... \n \n", stdout);
  std::fflush(stdout);
  TrackArgs t;
  t.RF = Array1D<const double>(RF_);
  t.XC = a_.XC;
  t.YC = a_.YC;
  t.DX = a_.DX;
  t.DY = a_.DY;
  t.NUMCOL = a_.NUMCOL;
  t.NUMROW = a_.NUMROW;
  t.VXCOR = readOnly(a_.VXCOR);
  t.VYCOR = a_.VYCOR;
  t.POR = Array1D<const double>(porosity_);
  t.ZONE = readOnly(zoneOf_.view);
  t.VMIN = kVmin;
  t.NWELL = a_.NWELL;
  t.IW = a_.IW;
  t.JW = a_.JW;
  t.QW = a_.QW;
  t.NDISS = a_.NDISS;
  for (int32_t g = 1; g <= groups_; ++g)
    for (int32_t J = 1; J <= a_.NUMROW; ++J)
      for (int32_t I = 1; I <= a_.NUMCOL; ++I) {
        t.k = g;
        t.I = I;
        t.J = J;
        t.t_start = a_.DT;
        t.t_end = 0;
        t.x = a_.XC(I);
        t.y = a_.YC(J);
        t.selector = a_.ITRACK;
        if (a_.INACT(I, J) != 1)
          TRACKP(t);
        footX_.view(I, J, g) = t.x;
        footY_.view(I, J, g) = t.y;
        footColumn_.view(I, J, g) = t.I;
        footRow_.view(I, J, g) = t.J;
      }
}

// Steps 4 and 5: fixed points imposed, then the concentrations at the feet.
// Without advection the nodes keep their own values.
void TransportRun::advect(int32_t N) {
  imposeFixedConcentrations(fixedPoints(), a_.COLD);
  if (a_.IADV == 1) {
    concentrationsAtFeet(a_.KINET, a_.NDISS, a_.NUMCOL, a_.NUMROW, N == 1, a_.INACT, a_.XC, a_.YC,
                         a_.B, feet_, a_.COLD, CF1_.view, CF2_.view, BF_.view);
    return;
  }
  for (int32_t k = 1; k <= a_.NDISS; ++k)
    for (int32_t J = 1; J <= a_.NUMROW; ++J)
      for (int32_t I = 1; I <= a_.NUMCOL; ++I) {
        CF1_.view(I, J, k) = CF2_.view(I, J, k) = a_.COLD(I, J, k);
        BF_.view(I, J, retardationGroup(a_.KINET, k)) = a_.B(I, J);
      }
}

// Step 6: the sweeps, or the foot values as they are. The sorbed classes
// keep the previous step's values until the reactions.
void TransportRun::disperse() {
  if (a_.IDISP == 1) {
    DispersionStep d;
    d.grid = grid();
    d.bc = fixedPoints();
    d.KINET = a_.KINET;
    d.NDISS = a_.NDISS;
    d.EMX = EMX_.view;
    d.EMY = EMY_.view;
    d.m = SweepMatrices{UX_.view, CX_.view, LX_.view, UY_.view, CY_.view, LY_.view};
    d.RF = Array1D<const double>(RF_);
    d.DT = a_.DT;
    d.B = a_.B;
    d.DXX = readOnly(DXX_.view);
    d.DYY = readOnly(DYY_.view);
    d.DXY = readOnly(DXY_.view);
    d.feet = feet_;
    d.BF = BF_.view;
    d.CF1 = CF1_.view;
    d.CF2 = CF2_.view;
    d.GX = GX_.view;
    d.GY = GY_.view;
    d.GX2 = GX2_.view;
    d.GY2 = GY2_.view;
    d.PX = PX_.view;
    d.PY = PY_.view;
    d.STO = STO_.view;
    d.CNEW = a_.CNEW;
    dispersionStep(d);
    return;
  }
  std::copy(CF1_.store.begin(), CF1_.store.end(), a_.CNEW.data());
}

// Decay and exchange over the whole step, after transport, with or without
// dispersion; then the fixed points.
void TransportRun::reactSingleSpecies() {
  updateSingleSpecies(single_, exchange_, a_.NUMCOL, a_.NUMROW, a_.INACT, a_.RINFIL, a_.B,
                      a_.CINF.slice(1), a_.SORB, a_.CNEW.slice(1));
  imposeFixedConcentrations(fixedPoints(), a_.CNEW);
}

// The fixed points are final after set-up; the per-cell reactions look up
// their own node's.
void TransportRun::groupPointsByNode() {
  const FixedPoints bc = fixedPoints();
  pointsByNode_ = std::make_unique<FixedPointGroups>(bc, a_.NUMCOL * a_.NUMROW, [&](int32_t n) {
    return bc.NBCX(n) + (bc.NBCY(n) - 1) * a_.NUMCOL;
  });
}

// The arguments RATKIN and BIOKIN share, in their order up to the class
// rates; the fixed points are each node's own (reactEachCell).
template <class Args>
Args TransportRun::cellReactionArgs(double time, int32_t NVAR) const {
  Args r;
  r.t = time;
  r.NVAR = NVAR;
  r.NBCMAX = a_.NBCMAX;
  r.NSORB = a_.NSORB;
  r.NK = a_.NK;
  r.NUMCOL = a_.NUMCOL;
  r.NUMROW = a_.NUMROW;
  r.NDISS = a_.NDISS;
  r.NCON = a_.NCON;
  r.F = a_.F;
  r.ALPHA = a_.ALPHA;
  r.RHOB = a_.RHOB;
  r.POR = a_.POR;
  r.RINFIL = a_.RINFIL;
  r.B = a_.B;
  r.KD = a_.KD;
  r.CNEW = a_.CNEW;
  r.CINF = a_.CINF;
  r.SORB = a_.SORB;
  r.DT = a_.DT;
  r.eps = kReactionAccuracy;
  r.alpha = Array1D<const double>(rates_);
  return r;
}

// Runs react(r) on every active cell with the cell's own fixed points and
// trial step.
template <class Args, class React>
void TransportRun::reactEachCell(Args &r, React react) {
  for (int32_t J = 1; J <= a_.NUMROW; ++J)
    for (int32_t I = 1; I <= a_.NUMCOL; ++I) {
      if (a_.INACT(I, J) == 1)
        continue;
      const FixedPoints p = pointsByNode_->of(I + (J - 1) * a_.NUMCOL);
      r.I = I;
      r.J = J;
      r.h = trialStep_.view(I, J);
      r.NBC = p.NBC;
      r.NBCX = p.NBCX;
      r.NBCY = p.NBCY;
      r.NBCVAR = p.NBCVAR;
      r.CBC = p.CBC;
      react(r);
      trialStep_.view(I, J) = r.h;
    }
}

void TransportRun::reactChain(double time) {
  RatkinArgs r = cellReactionArgs<RatkinArgs>(time, 4 * (a_.NK + 1));
  r.LAML = a_.LAML;
  r.LAMS1 = a_.LAMS1;
  r.LAMS2 = a_.LAMS2;
  reactEachCell(r, RATKIN);
}

void TransportRun::reactBtex(double time) {
  BiokinArgs b = cellReactionArgs<BiokinArgs>(time, a_.NK + (a_.KINET == 1 ? 2 : 6));
  b.KINET = a_.KINET;
  b.REAC = a_.REAC;
  b.HSAT = a_.HSAT;
  b.INHIB = a_.INHIB;
  b.FE2MAX = a_.FE2MAX;
  b.CH4MAX = a_.CH4MAX;
  reactEachCell(b, BIOKIN);
}

// Step 7.
void TransportRun::react(double time) {
  if (a_.KINET == 5)
    reactSingleSpecies();
  else if (a_.KINET == 4)
    reactChain(time);
  else if (a_.KINET >= 1 && a_.KINET <= 3)
    reactBtex(time);
}

// Step 9: every print entry naming this step gets a field (a step listed
// twice gets two); the file is complete after the last step.
void TransportRun::writePrintSteps(int32_t N, double time) {
  for (int32_t p = 1; p <= a_.NPRINT; ++p) {
    if (a_.NPR(p) != N)
      continue;
    WRITEFIELD(cb_, kFieldStep, a_.F, time);
    if (file_.isOpen())
      file_.writeZone(zone(a_.CNEW), time);
  }
  if (N == a_.NTSTEP && !file_.close())
    progress(std::string("Cannot create ") + RateConcFile::kFileName, N);
}

// Step 11: inactive cells cleared, the new state becomes the old one.
void TransportRun::finishStep() {
  for (int32_t k = 1; k <= a_.NDISS; ++k)
    for (int32_t J = 1; J <= a_.NUMROW; ++J)
      for (int32_t I = 1; I <= a_.NUMCOL; ++I) {
        if (a_.INACT(I, J) == 1)
          a_.CNEW(I, J, k) = 0;
        a_.COLD(I, J, k) = a_.CNEW(I, J, k);
      }
  for (int32_t s = 1; s <= a_.NSORB; ++s)
    for (int32_t J = 1; J <= a_.NUMROW; ++J)
      for (int32_t I = 1; I <= a_.NUMCOL; ++I)
        if (a_.INACT(I, J) == 1)
          a_.SORB(I, J, s) = 0;
}

// What the run relies on between its steps; debug builds assert it.
bool TransportRun::checkInvariants() const {
  const bool grid =
      a_.NUMCOL >= 3 && a_.NUMROW >= 3 && a_.XC.size() >= a_.NUMCOL && a_.YC.size() >= a_.NUMROW;
  const bool points = a_.NBC >= 0 && a_.NBC <= a_.NBCMAX;
  const bool work = static_cast<int32_t>(RF_.size()) == a_.NDISS &&
                    static_cast<int32_t>(rates_.size()) == std::max(a_.NK, 1) &&
                    CF1_.view.size1() == a_.NUMCOL && CF1_.view.size2() == a_.NUMROW;
  return phase_ != Phase::Stepping || (grid && points && work);
}

void TransportRun::run() {
  if (!checkHistories())
    return;
  allocate();
  if (!computeClassRates())
    return;
  computeRetardation();
  if (!checkThickness() || !addFixedPoints())
    return;
  clearInactiveInitial();
  initialSorbed();
  computeNodeCoordinates();
  if (a_.KINET == 5)
    setUpSingleSpecies();
  buildCoefficients();
  groupPointsByNode();
  writeInitialState();
  if (phase_ == Phase::Refused)
    return;
  phase_ = Phase::Stepping;
  History2D<double> wmass = history(a_.WMASS);
  for (int32_t N = 1; N <= a_.NTSTEP; ++N) {
    assert(checkInvariants());
    const double time = N * a_.DT;
    for (int32_t k = 1; k <= a_.NDISS; ++k)
      wmass(N, k) = wmass(N - 1, k);
    char line[64];
    std::snprintf(line, sizeof line, "Time Step No.%5d of%5d...", N, a_.NTSTEP);
    progress(line, N);
    if (N == 1)
      trackFeet();
    advect(N);
    disperse();
    react(time);
    mixExtractionWells(grid(), a_.NWELL, a_.IW, a_.JW, a_.QW, a_.NDISS, a_.B, readOnly(a_.VX),
                       readOnly(a_.VY), a_.CNEW, CWELL_, N, &wmass, a_.DT);
    // The masses before the fields are written: a level is checked whole
    // before anything of it goes to a file.
    computeMasses(grid(), a_.NDISS, a_.NCON, a_.NK, a_.B, a_.POR, a_.RHOB, a_.F, a_.KD, a_.CNEW,
                  a_.SORB, history(a_.DMASS), history(a_.SMASS), N);
    if (!levelWritable(N))
      return;
    writePrintSteps(N, time);
    finishStep();
    if (a_.ISTOP > 0) {
      progress("Analysis iteration procedure interrupted", N);
      phase_ = Phase::Stopped;
      return;
    }
    monitorConcentrations(grid(), a_.NMON, a_.XMON, a_.YMON, a_.NDISS, a_.COLD, CMON_, N);
  }
  SHOWPROGRESS(cb_, kTransportProgressKind, " ", a_.NTSTEP, a_.NTSTEP);
  progress("Creating contour plot data:  Be patient!!", a_.NTSTEP);
  WRITEFIELD(cb_, kFieldClose, a_.F, a_.NTSTEP * a_.DT);
  phase_ = Phase::Done;
}

} // namespace

void RATETRANSPORT(ModelCallbacks &cb, RateTransportArgs &a) {
  a.IERR = kTransportOk;
  try {
    TransportRun(cb, a).run();
  } catch (const std::bad_alloc &) {
    a.IERR = kTransportErrNoMemory;
    SHOWPROGRESS(cb, kTransportProgressKind, "Not enough memory for the transport work arrays", 0,
                 a.NTSTEP);
  }
}

} // namespace models
