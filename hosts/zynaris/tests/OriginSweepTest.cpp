// Every plot of the corpus (PlotCorpus.h) drawn with its data away from
// the origin: moved by 1e3 and by 1e6 along each axis, and scaled by 1e-3
// and by 1e3, it gives the picture it gives where it is, tick labels hidden
// (they name other values), in EPS exports of batch runs and in the
// screen's raster exports of headless runs.
//
// Each plot is drawn once (its automatic contour labels then kept, see
// LayoutSweepTest.cpp) and saved as a layout. Each move is that layout with
// every value of its frame that is a place or a length in the data's units
// changed as the data are (the axis ranges and spacings, the 3D rotation
// origin, view window and eye distance, the slice origin, the starts of
// streamtraces and the termination line, placed contour labels, texts and
// geometries on the grid, vector lengths and scatter sizes in grid units),
// opened, and its data moved by $!ALTERDATA on the variables the axes show.
// 3D plots are also moved to map coordinates as a user moves them, by
// $!ALTERDATA alone: the rotation origin stays where it was (no Reset 3D
// Origin), and the view window moves by where the data's move takes them
// in eye space, so that the view shows them as before.
// What a move cannot carry is a named row with its reason.
//
// In the EPS run each plot is also moved to map coordinates (easting
// 500000, northing 4500000) and scaled to X spans of 1000, 1 and 0.001 (the
// narrowest drawn, the others to save the time of their pictures), and
// there what it holds must read back: its data set written,
// its layout saved and opened again, then saved and its data set written
// again give the same files, and so do a stylesheet with every value
// (INCLUDEFACTORYDEFAULTS) and the curve information of its XY maps. The
// writers write every number with the digits that read back as the value
// held, so equal files are equal values, bit for bit: the style values,
// contour levels, data values and names.
#include "EpsTexts.h"
#include "LabelGeometry.h"
#include "PlotCorpus.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <iostream>
#include <set>

namespace originsweep {

namespace fs = std::filesystem;
using plotcorpus::Output_e;

// ---- Moves ---------------------------------------------------------------------

// v becomes v * Scale + Offset[axis] for a place on an axis (0 X, 1 Y,
// 2 Z), v * Scale for a length. With KeepOrigin a 3D frame's rotation
// origin stays, and its view window moves with the data in eye space.
struct Move_s {
  std::string Name;
  std::array<double, 3> Offset = {0, 0, 0};
  double Scale = 1;
  bool ReadsBack = false; // what the plot holds is written and read back
  bool Drawn = true;      // its picture is compared with the plot's
  bool KeepOrigin = false;
  // The label sweep's moves: the values that labels show (the contour and
  // the data-label variable) go to LabelOffset too, and the tick labels
  // stay shown.
  double LabelOffset = 0;
  bool ShowsTickLabels = false;
  bool Moves(int Axis) const { return Offset[size_t(Axis)] != 0; }
};

// The moves to map coordinates, the plot's X span scaled to each span; the
// picture of the narrowest is drawn (the others' values only read back,
// which costs no drawing).
std::vector<Move_s> MapMoves(double XSpan) {
  std::vector<Move_s> moves;
  if (!(XSpan > 0))
    return moves;
  for (const char *span : {"1000", "1", "0.001"})
    moves.push_back({std::string("UTM, span ") + span,
                     {500000, 4500000, 0},
                     std::strtod(span, nullptr) / XSpan,
                     true,
                     std::string(span) == "0.001"});
  return moves;
}

// The moves of a plot with Axes axes.
std::vector<Move_s> MovesFor(int Axes) {
  std::vector<Move_s> moves;
  const char *letters = "XYZ";
  for (int axis = 0; axis < Axes; ++axis)
    for (double by : {1e3, 1e6}) {
      Move_s move{std::string(1, letters[axis]) + (by == 1e3 ? " + 1e3" : " + 1e6")};
      move.Offset[size_t(axis)] = by;
      moves.push_back(move);
    }
  moves.push_back({"scaled by 1e-3", {0, 0, 0}, 1e-3});
  moves.push_back({"scaled by 1e3", {0, 0, 0}, 1e3});
  if (Axes == 3)
    moves.push_back({.Name = "to map coordinates, rotation origin kept",
                     .Offset = {500000, 4500000, 1000},
                     .KeepOrigin = true});
  return moves;
}

// What the sweep leaves out: a plot (by its corpus name), the moves whose
// names begin with Moves, in the pictures of Output ("" for both, else
// "eps" or "tif"). A fault row names a fault of the engine: its pictures
// are still drawn, and one that comes out the same fails the sweep until
// the row goes; a limit row names what no drawing can mend.
struct LeftOut_s {
  std::string Plot;
  std::string Moves;
  std::string Output;
  bool Fault;
  std::string Reason;
};

const std::string SinglePrecisionData =
    "the site program's result file holds single-precision values: 1e6 away from 0 they keep "
    "steps of 1/16, which the curves show";

const std::string SinglePrecisionAtMapCoordinates =
    "the site program's result file holds single-precision values: at a northing of 4.5e6 "
    "they keep steps of 1/2, which spans of 1000 and less show";

const LeftOut_s LeftOut[] = {
    {"site program: TEMP/TM1.MCR", "Y + 1e6", "", false, SinglePrecisionData},
    {"site program: TEMP/TMP1.MCR", "Y + 1e6", "", false, SinglePrecisionData},
    {"site program: TEMP/WC1.MCR", "Y + 1e6", "", false, SinglePrecisionData},
    {"site program: TEMP/MC1.MCR", "UTM", "", false, SinglePrecisionAtMapCoordinates},
    {"site program: TEMP/PLUM1.MCR", "UTM", "", false, SinglePrecisionAtMapCoordinates},
    {"site program: TEMP/TM1.MCR", "UTM", "", false, SinglePrecisionAtMapCoordinates},
    {"site program: TEMP/TMP1.MCR", "UTM", "", false, SinglePrecisionAtMapCoordinates},
    {"site program: TEMP/WC1.MCR", "UTM", "", false, SinglePrecisionAtMapCoordinates},
    {"site program: TEMP/flow-cap.mcr", "UTM", "", false, SinglePrecisionAtMapCoordinates},
    {"site program: TEMP/flow-lin.mcr", "UTM", "", false, SinglePrecisionAtMapCoordinates},
    {"site program: TEMP/flow-shd.mcr", "UTM", "", false, SinglePrecisionAtMapCoordinates},
    {"site program: TEMP/flow-vec.mcr", "UTM", "", false, SinglePrecisionAtMapCoordinates},
    {"site program: TEMP/gaus.mcr", "UTM", "", false, SinglePrecisionAtMapCoordinates},
    {"examples/site1/TEMP/FLOW-LIN.MCR", "UTM", "", false, SinglePrecisionAtMapCoordinates},
    {"hosts/zynaris/tests/data/flow/TEMP/flow-lin.mcr", "UTM", "", false,
     SinglePrecisionAtMapCoordinates},
    {"hosts/zynaris/tests/data/plots/threed-cube-fit.mcr", "UTM, span 0.001", "eps", true,
     "the 3D axis box draws the Z axis and its ticks on the other side when the cube lies 4.5e6 "
     "away and spans 0.001: which edge is nearer the eye is decided in the rounding of where "
     "the data lie"},
};

const LeftOut_s *FindLeftOut(const std::string &Plot, const std::string &Move,
                             const std::string &Output) {
  for (const LeftOut_s &row : LeftOut)
    if (row.Plot == Plot && Move.compare(0, row.Moves.size(), row.Moves) == 0 &&
        (row.Output.empty() || row.Output == Output))
      return &row;
  return nullptr;
}

// ---- Layouts ---------------------------------------------------------------------

// One value of a layout command: the groups it lies in, its keyword, the
// line it is on.
struct Entry_s {
  std::vector<std::string> Path;
  std::string Value;
  size_t Line;
};

// A command of a layout: its major keyword, the words after it on its
// first line, its values and where its RAWDATA lines are.
struct Command_s {
  std::string Major, Words;
  std::vector<Entry_s> Entries;
  size_t RawFirst = 0, RawEnd = 0; // lines of the RAWDATA block, [first, end)

  const Entry_s *Find(const std::vector<std::string> &Path) const {
    for (const Entry_s &e : Entries)
      if (e.Path == Path)
        return &e;
    return nullptr;
  }
  std::string ValueOf(const std::vector<std::string> &Path, const std::string &Default) const {
    const Entry_s *e = Find(Path);
    return e ? e->Value : Default;
  }
};

std::string Trim(const std::string &Text) {
  const size_t first = Text.find_first_not_of(" \t\r");
  if (first == std::string::npos)
    return "";
  return Text.substr(first, Text.find_last_not_of(" \t\r") - first + 1);
}

struct Layout_s {
  std::vector<std::string> Lines;
  std::vector<Command_s> Commands;
};

Layout_s ParseLayout(const std::string &Text) {
  Layout_s layout;
  std::istringstream in(Text);
  for (std::string line; std::getline(in, line);)
    layout.Lines.push_back(line);
  std::vector<std::string> groups;
  std::string pending;
  bool inRaw = false;
  for (size_t n = 0; n < layout.Lines.size(); ++n) {
    const std::string t = Trim(layout.Lines[n]);
    if (t.compare(0, 2, "$!") == 0 || t.compare(0, 1, "#") == 0) {
      inRaw = false;
      groups.clear();
      pending.clear();
      if (t[0] == '#')
        continue;
      Command_s command;
      size_t end = 2;
      while (end < t.size() && std::isalnum(static_cast<unsigned char>(t[end])))
        ++end;
      command.Major = plotcorpus::Upper(t.substr(2, end - 2));
      command.Words = Trim(t.substr(end));
      // "$!FRAMEMODE = XY": a value of the command itself.
      if (!command.Words.empty() && command.Words[0] == '=')
        command.Entries.push_back({{}, Trim(command.Words.substr(1)), n});
      layout.Commands.push_back(command);
      continue;
    }
    if (layout.Commands.empty())
      continue;
    Command_s &command = layout.Commands.back();
    if (inRaw) {
      command.RawEnd = n + 1;
    } else if (t == "RAWDATA") {
      inRaw = true;
      command.RawFirst = command.RawEnd = n + 1;
    } else if (t == "{") {
      groups.push_back(pending);
    } else if (t == "}") {
      if (!groups.empty())
        groups.pop_back();
    } else if (const size_t eq = t.find('='); eq != std::string::npos) {
      std::vector<std::string> path = groups;
      path.push_back(Trim(t.substr(0, eq)));
      command.Entries.push_back({path, Trim(t.substr(eq + 1)), n});
    } else {
      pending = t;
    }
  }
  return layout;
}

std::string Number(double V) {
  char text[64];
  std::snprintf(text, sizeof text, "%.17g", V);
  return text;
}

// The axis a detail group belongs to ("XDETAIL", "YDETAIL 2" ...), or -1.
int AxisOfDetail(const std::string &Group) {
  if (Group.compare(0, 7, "XDETAIL") == 0)
    return 0;
  if (Group.compare(0, 7, "YDETAIL") == 0)
    return 1;
  if (Group.compare(0, 7, "ZDETAIL") == 0)
    return 2;
  return -1;
}

int AxisOfLetter(const std::string &Letter) {
  return Letter == "X" ? 0 : Letter == "Y" ? 1 : Letter == "Z" ? 2 : -1;
}

// What a plot's layout says of its data: its frame mode, the variables
// (1-based) on each axis, those that size its error bars, and values in
// the data's units that no move carries.
struct Plot_s {
  std::string Mode;
  std::array<std::set<int>, 3> AxisVars;
  std::set<int> ErrorVars;
  std::set<int> LogAxes;
  // The contour variable, the data-label variable, the value-blanking
  // variable (1-based; 0 for none).
  int ContourVar = 0, DataLabelVar = 0, BlankingVar = 0;
  bool ContourShown = false;
  std::string Unmovable; // why, or ""
  // The 3D view (degrees, the frame's factory values unless the layout
  // gives others).
  double Psi = 60, Theta = 225, Alpha = 0;
  std::array<double, 3> ScaleFactors = {1, 1, 1};
  bool Perspective = false;
  // Why moving its axes alone does not move its picture (its contour
  // levels or value blanking lie on an axis variable), or "".
  std::string ValuesOnAxes;
  double XSpan = 0;      // of the first X axis
  std::vector<int> ActiveMaps; // of an XY frame, 1-based
  std::set<int> CurveMaps;     // maps that draw a curve (shown, not line segments)
  std::set<int> FittedAxes;    // axes a shift of which is another fit
};

// Where a move of the data by Offset takes them in eye space (X and Y):
// the rotation of the 3D view with its angles and axis scale factors.
std::array<double, 2> EyeShift(const Plot_s &Plot, const std::array<double, 3> &Offset) {
  const double d = M_PI / 180;
  const double ps = std::sin(Plot.Psi * d), pc = std::cos(Plot.Psi * d);
  const double ts = std::sin(Plot.Theta * d), tc = std::cos(Plot.Theta * d);
  const double as = std::sin(Plot.Alpha * d), ac = std::cos(Plot.Alpha * d);
  const double x = Offset[0] * Plot.ScaleFactors[0], y = Offset[1] * Plot.ScaleFactors[1],
               z = Offset[2] * Plot.ScaleFactors[2];
  const double u = tc * x - ts * y, v = ts * x + tc * y, w = pc * v + ps * z;
  return {ac * u - as * w, as * u + ac * w};
}

// The members of a set as a layout writes it ("[1-3,5]").
std::vector<int> SetMembers(const std::string &Text) {
  std::vector<int> members;
  std::istringstream in(Text.substr(Text.find('[') + 1));
  for (std::string item; std::getline(in, item, ',');) {
    const int first = std::atoi(item.c_str());
    const size_t dash = item.find('-');
    const int last = dash == std::string::npos ? first : std::atoi(item.c_str() + dash + 1);
    for (int m = first; m > 0 && m <= last; ++m)
      members.push_back(m);
  }
  return members;
}

int VarNumber(const std::string &Value) {
  return std::atoi(Value.c_str());
}

Plot_s ReadPlot(const Layout_s &Layout) {
  Plot_s plot;
  std::set<int> contourVars, blankingVars;
  bool contourShown = false;
  for (const Command_s &c : Layout.Commands) {
    if (c.Major == "FRAMEMODE")
      plot.Mode = c.ValueOf({}, "");
    if (c.Major == "NEWLAYOUT" || c.Major == "CREATENEWFRAME")
      plot.Unmovable = "a layout of several frames";
    if (c.Major == "ACTIVEXYMAPS")
      plot.ActiveMaps = SetMembers(c.ValueOf({}, "[]"));
    // An exponential fit is no exponential of its data shifted along its
    // dependent axis; a power law none of data shifted along either.
    if (c.Major == "XYMAP") {
      const std::string form = c.ValueOf({"LINES", "FORM"}, "LINESEG");
      const bool yIndependent = c.ValueOf({"ASSIGN", "FUNCTIONDEPENDENCY"}, "") == "YINDEPENDENT";
      if (form == "ETORFIT" || form == "POWERFIT")
        plot.FittedAxes.insert(yIndependent ? 0 : 1);
      if (form == "POWERFIT")
        plot.FittedAxes.insert(yIndependent ? 1 : 0);
      // A map of line segments, or whose curve is hidden, has no curve
      // information to write.
      if (form != "LINESEG" && c.ValueOf({"LINES", "SHOW"}, "YES") != "NO")
        for (int m : SetMembers(c.Words))
          plot.CurveMaps.insert(m);
    }
    for (const Entry_s &e : c.Entries) {
      if ((c.Major == "TWODAXIS" || c.Major == "THREEDAXIS") && e.Path.size() == 1 &&
          e.Path[0].size() == 4 && e.Path[0].substr(1) == "VAR" &&
          AxisOfLetter(e.Path[0].substr(0, 1)) >= 0)
        plot.AxisVars[size_t(AxisOfLetter(e.Path[0].substr(0, 1)))].insert(VarNumber(e.Value));
      if (c.Major == "XYMAP" && e.Path == std::vector<std::string>{"ASSIGN", "XAXISVAR"})
        plot.AxisVars[0].insert(VarNumber(e.Value));
      if (c.Major == "XYMAP" && e.Path == std::vector<std::string>{"ASSIGN", "YAXISVAR"})
        plot.AxisVars[1].insert(VarNumber(e.Value));
      if (c.Major == "XYMAP" && e.Path == std::vector<std::string>{"ERRORBARS", "VAR"})
        plot.ErrorVars.insert(VarNumber(e.Value));
      if ((c.Major == "TWODAXIS" || c.Major == "THREEDAXIS" || c.Major == "XYAXIS") &&
          e.Path.size() == 2 && AxisOfDetail(e.Path[0]) >= 0 && e.Path[1] == "COORDSCALE" &&
          e.Value == "LOG")
        plot.LogAxes.insert(AxisOfDetail(e.Path[0]));
      if (c.Major == "GLOBALCONTOUR" && e.Path == std::vector<std::string>{"VAR"})
        contourVars.insert(VarNumber(e.Value)), plot.ContourVar = VarNumber(e.Value);
      if (c.Major == "GLOBALSCATTER" &&
          e.Path == std::vector<std::string>{"DATALABELS", "NODELABELVAR"})
        plot.DataLabelVar = VarNumber(e.Value);
      if (c.Major == "FIELDLAYERS" && e.Path == std::vector<std::string>{"SHOWCONTOUR"})
        contourShown = e.Value == "YES";
      if (c.Major == "BLANKING" && e.Path == std::vector<std::string>{"VALUE", "VAR"} &&
          c.ValueOf({"VALUE", "INCLUDE"}, "NO") == "YES")
        blankingVars.insert(VarNumber(e.Value)), plot.BlankingVar = VarNumber(e.Value);
      if (c.Major == "GLOBALTHREED") {
        const double v = std::atof(e.Value.c_str());
        if (e.Path == std::vector<std::string>{"PSIANGLE"})
          plot.Psi = v;
        if (e.Path == std::vector<std::string>{"THETAANGLE"})
          plot.Theta = v;
        if (e.Path == std::vector<std::string>{"ALPHAANGLE"})
          plot.Alpha = v;
        if (e.Path.size() == 2 && e.Path[0] == "AXISSCALEFACT" && AxisOfLetter(e.Path[1]) >= 0)
          plot.ScaleFactors[size_t(AxisOfLetter(e.Path[1]))] = v;
        if (e.Path == std::vector<std::string>{"DRAWINPERSPECTIVE"})
          plot.Perspective = e.Value == "YES";
      }
      if ((c.Major == "TWODAXIS" || c.Major == "THREEDAXIS" || c.Major == "XYAXIS") &&
          e.Path.size() == 2 && AxisOfDetail(e.Path[0]) == 0 && e.Path[1] == "RANGEMAX" &&
          plot.XSpan == 0)
        plot.XSpan = std::strtod(e.Value.c_str(), nullptr) -
                     std::strtod(c.ValueOf({e.Path[0], "RANGEMIN"}, "0").c_str(), nullptr);
    }
  }
  // A 3D frame's grid coordinates are eye coordinates: its termination line,
  // and its texts and flat geometries placed on the grid, lie in the view,
  // not in the data.
  if (plot.Mode == "THREED")
    for (const Command_s &c : Layout.Commands) {
      const bool onGrid =
          c.ValueOf({"POSITIONCOORDSYS"}, c.Major == "ATTACHTEXT" ? "FRAME" : "GRID")
              .compare(0, 4, "GRID") == 0;
      if ((c.Major == "STREAMTRACE" && c.Words == "SETTERMINATIONLINE") ||
          (c.Major == "ATTACHTEXT" && onGrid) ||
          (c.Major == "ATTACHGEOM" && onGrid &&
           c.ValueOf({"GEOMTYPE"}, "LINESEGS") != "LINESEGS3D"))
        plot.Unmovable = "a place in the eye coordinates of a 3D view";
    }
  plot.ContourShown = contourShown;
  for (const std::set<int> &vars : plot.AxisVars)
    for (int v : vars) {
      if (contourShown && contourVars.count(v))
        plot.ValuesOnAxes = "its contour levels lie on an axis variable";
      if (blankingVars.count(v))
        plot.ValuesOnAxes = "its value blanking cuts an axis variable";
    }
  return plot;
}

// Why Move is no move of Plot's picture (a logarithmic axis turns a shift
// of its data into another picture), or "".
std::string NoMoveOfThePicture(const Plot_s &Plot, const Move_s &Move) {
  for (int axis : Plot.LogAxes)
    if (Move.Moves(axis))
      return "a shift along a logarithmic axis is no shift of its picture";
  if (Move.KeepOrigin && Plot.Perspective)
    return "in perspective, data moved away from the rotation origin are seen from elsewhere";
  for (int axis : Plot.FittedAxes)
    if (Move.Moves(axis))
      return "an exponential or power fit of data shifted along its axis is another curve";
  return "";
}

// Why Move cannot be made of Plot, or "".
std::string CannotMove(const Plot_s &Plot, const Move_s &Move) {
  if (!Plot.Unmovable.empty())
    return Plot.Unmovable;
  // The label sweep moves the values on the axes with them.
  if (!Plot.ValuesOnAxes.empty() && Move.LabelOffset == 0)
    return Plot.ValuesOnAxes;
  if (Plot.Mode != "TWOD" && Plot.Mode != "THREED" && Plot.Mode != "XY")
    return "a frame of mode " + Plot.Mode;
  for (int axis = 0; axis < 3; ++axis) {
    if (!Move.Moves(axis))
      continue;
    if (Plot.AxisVars[size_t(axis)].empty())
      return "no variable on the moved axis";
    for (int other = 0; other < 3; ++other)
      for (int v : Plot.AxisVars[size_t(other)])
        if (other != axis && Plot.AxisVars[size_t(axis)].count(v))
          return "a variable on two axes";
    for (int v : Plot.ErrorVars)
      if (Plot.AxisVars[size_t(axis)].count(v))
        return "an axis variable sizes error bars";
  }
  return "";
}

// How Move changes the values of variable Var (1-based): v * Scale +
// Offset; nothing when it leaves them.
struct VarMove_s {
  double Offset = 0, Scale = 1;
  double operator()(double V) const { return V * Scale + Offset; }
};

std::optional<VarMove_s> MoveOfVar(const Plot_s &Plot, const Move_s &Move, int Var) {
  if (Var <= 0)
    return std::nullopt;
  for (int axis = 0; axis < 3; ++axis)
    if (Plot.AxisVars[size_t(axis)].count(Var))
      return VarMove_s{Move.Offset[size_t(axis)], Move.Scale};
  if (Move.LabelOffset != 0 && (Var == Plot.ContourVar || Var == Plot.DataLabelVar))
    return VarMove_s{Move.LabelOffset, Move.Scale};
  if (Move.Scale != 1 && Plot.ErrorVars.count(Var))
    return VarMove_s{0, Move.Scale};
  return std::nullopt;
}

// The new text of a value of command C that holds a place or a length in
// the data's units, or nothing.
std::optional<std::string> MovedValue(const Plot_s &Plot, const Command_s &C, const Entry_s &E,
                                      const Move_s &Move) {
  const std::vector<std::string> &p = E.Path;
  const std::string &m = C.Major;
  // Tick labels name other values away from the origin, and their width
  // steers the automatic tick spacing: they are hidden in every picture.
  if ((m == "TWODAXIS" || m == "THREEDAXIS" || m == "XYAXIS") && p.size() == 2 &&
      AxisOfDetail(p[0]) >= 0 && p[1] == "SHOWLABELS" && !Move.ShowsTickLabels)
    return std::string("NO");
  char *end = nullptr;
  const double v = std::strtod(E.Value.c_str(), &end);
  if (E.Value.empty() || *end != '\0' || !(std::fabs(v) < 1e100))
    return std::nullopt;
  const auto place = [&](int Axis) { return Number(v * Move.Scale + Move.Offset[size_t(Axis)]); };
  const auto length = [&] { return Number(v * Move.Scale); };
  const auto is = [&](std::initializer_list<const char *> Path) {
    return p.size() == Path.size() && std::equal(p.begin(), p.end(), Path.begin());
  };
  const int lastAxis = p.empty() ? -1 : AxisOfLetter(p.back());
  if ((m == "TWODAXIS" || m == "THREEDAXIS" || m == "XYAXIS") && p.size() == 2 &&
      AxisOfDetail(p[0]) >= 0) {
    if (p[1] == "RANGEMIN" || p[1] == "RANGEMAX" || p[1] == "GRANCHOR")
      return place(AxisOfDetail(p[0]));
    if (p[1] == "GRSPACING")
      return length();
  }
  if (m == "GLOBALTHREED") {
    if (lastAxis >= 0 && is({"ROTATEORIGIN", p.back().c_str()}))
      return Move.KeepOrigin ? std::nullopt : std::optional<std::string>(place(lastAxis));
    if (lastAxis >= 0 && is({"SLICE", "ORIGIN", p.back().c_str()}))
      return place(lastAxis);
    if (lastAxis >= 0 && lastAxis < 2 &&
        (is({"TRANSFORMMIN", p.back().c_str()}) || is({"TRANSFORMMAX", p.back().c_str()}))) {
      // Eye coordinates: measured from the rotation origin, they move only
      // when it stays.
      const double shift = Move.KeepOrigin ? EyeShift(Plot, Move.Offset)[size_t(lastAxis)] : 0;
      return Number(v * Move.Scale + shift);
    }
    if (is({"EYEDISTANCE"}))
      return length();
  }
  if ((m == "GLOBALTWODVECTOR" || m == "GLOBALTHREEDVECTOR") && is({"RELATIVELENGTH"}) &&
      C.ValueOf({"RELATIVELENGTHINGRIDUNITS"}, "YES") == "YES")
    return length();
  if (m == "GLOBALSCATTER" && is({"RELATIVESIZE"}) &&
      C.ValueOf({"RELATIVESIZEINGRIDUNITS"}, "YES") == "YES")
    return length();
  if (m == "GLOBALSTREAM" &&
      (is({"RODRIBBONWIDTH"}) || is({"STREAMTIMING", "DELTATIME"}) ||
       is({"STREAMTIMING", "STARTTIME"}) || is({"STREAMTIMING", "ENDTIME"})))
    return length();
  if (m == "STREAMTRACE" && lastAxis >= 0 &&
      (is({"STARTPOS", p.back().c_str()}) || is({"ALTSTARTPOS", p.back().c_str()})))
    return place(lastAxis);
  if (m == "CONTOURLABELS" && lastAxis >= 0 && is({"XYZPOS", p.back().c_str()}))
    return place(lastAxis);
  if (m == "ATTACHTEXT" && C.ValueOf({"POSITIONCOORDSYS"}, "FRAME").compare(0, 4, "GRID") == 0) {
    if (lastAxis >= 0 && is({"XYPOS", p.back().c_str()}))
      return place(lastAxis);
    if (is({"TEXTSHAPE", "HEIGHT"}) && C.ValueOf({"TEXTSHAPE", "SIZEUNITS"}, "") == "GRID")
      return length();
  }
  if (m == "ATTACHGEOM" && C.ValueOf({"POSITIONCOORDSYS"}, "GRID").compare(0, 4, "GRID") == 0 &&
      lastAxis >= 0 && is({"XYZPOS", p.back().c_str()}))
    return place(lastAxis);
  // Values of the contour and the value-blanking variable.
  const auto valueOf = [&](int Var) -> std::optional<std::string> {
    const std::optional<VarMove_s> move = MoveOfVar(Plot, Move, Var);
    return move ? std::optional<std::string>(Number((*move)(v))) : std::nullopt;
  };
  if (m == "GLOBALCONTOUR" && (is({"FLOODCUTOFF", "RANGEMIN"}) || is({"FLOODCUTOFF", "RANGEMAX"})))
    return valueOf(Plot.ContourVar);
  if (m == "BLANKING" && is({"VALUE", "VALUECUTOFF"}))
    return valueOf(Plot.BlankingVar);
  if (m == "XYMAP" && (is({"CURVES", "INDVARMIN"}) || is({"CURVES", "INDVARMAX"})))
    return place(C.ValueOf({"ASSIGN", "FUNCTIONDEPENDENCY"}, "XINDEPENDENT") == "XINDEPENDENT"
                     ? 0
                     : 1);
  return std::nullopt;
}

// The numbers of a line, each changed by Change (its index on the line).
std::string ChangedNumbers(const std::string &Line,
                           const std::function<double(size_t, double)> &Change) {
  std::istringstream in(Line);
  std::string out;
  double v;
  for (size_t n = 0; in >> v; ++n)
    out += (n ? " " : "") + Number(Change(n, v));
  return out;
}

// The RAWDATA lines of C moved: the contour levels, the termination line's
// points, and a geometry's points or sizes (relative to its anchor:
// lengths).
void MoveRawData(const Command_s &C, const Move_s &Move, const Plot_s &Plot,
                 std::vector<std::string> &Lines) {
  if (C.RawEnd <= C.RawFirst)
    return;
  if (C.Major == "CONTOURLEVELS") {
    if (const std::optional<VarMove_s> move = MoveOfVar(Plot, Move, Plot.ContourVar))
      for (size_t n = C.RawFirst + 1; n < C.RawEnd; ++n)
        Lines[n] = ChangedNumbers(Lines[n], [&](size_t, double V) { return (*move)(V); });
    return;
  }
  if (C.Major == "STREAMTRACE" && C.Words == "SETTERMINATIONLINE") {
    for (size_t n = C.RawFirst + 1; n < C.RawEnd; ++n)
      Lines[n] = ChangedNumbers(Lines[n], [&](size_t I, double V) {
        return V * Move.Scale + Move.Offset[std::min<size_t>(I, 2)];
      });
    return;
  }
  if (C.Major != "ATTACHGEOM" ||
      C.ValueOf({"POSITIONCOORDSYS"}, "GRID").compare(0, 4, "GRID") != 0)
    return;
  const auto lengths = [&](size_t, double V) { return V * Move.Scale; };
  const std::string type = C.ValueOf({"GEOMTYPE"}, "LINESEGS");
  if (type != "LINESEGS" && type != "LINESEGS3D") {
    for (size_t n = C.RawFirst; n < C.RawEnd; ++n)
      Lines[n] = ChangedNumbers(Lines[n], lengths);
    return;
  }
  // A count of polylines, then each: its count of points and the points.
  size_t n = C.RawFirst + 1;
  while (n < C.RawEnd) {
    const size_t points = size_t(std::atol(Lines[n].c_str()));
    for (size_t k = n + 1; k <= n + points && k < C.RawEnd; ++k)
      Lines[k] = ChangedNumbers(Lines[k], lengths);
    n += points + 1;
  }
}

// Places a layout leaves out when they hold their factory value, and that
// a move must write: a geometry's anchor, a text's position, the two
// starts of a streamtrace.
struct DefaultPlace_s {
  const char *Major;
  const char *Group;
  const char *Axes;     // the letters the group holds
  const char *CoordSys; // the default coordinate system, or nullptr
  double Default;       // of each letter
};

const DefaultPlace_s DefaultPlaces[] = {
    {"ATTACHGEOM", "XYZPOS", "XY", "GRID", 0},
    {"ATTACHTEXT", "XYPOS", "XY", "FRAME", 0},
    {"STREAMTRACE", "STARTPOS", "XYZ", nullptr, 0},
    {"STREAMTRACE", "ALTSTARTPOS", "XYZ", nullptr, 1},
};

// A place's default moved, when the move changes it.
std::optional<double> MovedDefault(const DefaultPlace_s &Place, int Axis, const Move_s &Move) {
  const double moved = Place.Default * Move.Scale + Move.Offset[size_t(Axis)];
  return moved == Place.Default ? std::nullopt : std::optional<double>(moved);
}

// The lines that give C the places of DefaultPlaces it leaves out, moved.
std::string MissingPlaces(const Command_s &C, const Move_s &Move) {
  std::string lines;
  for (const DefaultPlace_s &z : DefaultPlaces) {
    if (C.Major != z.Major || (z.Major == std::string("STREAMTRACE") && C.Words != "ADD"))
      continue;
    if (z.CoordSys &&
        C.ValueOf({"POSITIONCOORDSYS"}, z.CoordSys).compare(0, 4, "GRID") != 0)
      continue;
    std::string axes = z.Axes;
    // A 2D streamtrace has no Z.
    if (C.ValueOf({"STREAMTYPE"}, "") == "TWODLINE")
      axes = "XY";
    std::string group;
    for (char letter : axes) {
      const std::optional<double> moved =
          MovedDefault(z, AxisOfLetter(std::string(1, letter)), Move);
      if (C.Find({z.Group, std::string(1, letter)}) || !moved)
        continue;
      group += "    " + std::string(1, letter) + " = " + Number(*moved) + "\n";
    }
    if (group.empty())
      continue;
    // A group the command already holds cannot open twice: its missing
    // letters go into it.
    if (std::any_of(C.Entries.begin(), C.Entries.end(),
                    [&](const Entry_s &E) { return !E.Path.empty() && E.Path[0] == z.Group; }))
      continue;
    lines += "  " + std::string(z.Group) + "\n    {\n" + group + "    }\n";
  }
  return lines;
}

// The lines to add after line N of a layout, for each N.
using Additions_t = std::map<size_t, std::string>;

// A missing letter of a group C holds (the others being written), and a
// detail group without its anchor: added after the group's last value.
void AddMissingInGroups(const Command_s &C, const Move_s &Move, Additions_t &Add) {
  for (const DefaultPlace_s &z : DefaultPlaces) {
    if (C.Major != z.Major ||
        (z.CoordSys && C.ValueOf({"POSITIONCOORDSYS"}, z.CoordSys).compare(0, 4, "GRID") != 0))
      continue;
    const Entry_s *last = nullptr;
    for (const Entry_s &e : C.Entries)
      if (e.Path.size() == 2 && e.Path[0] == z.Group)
        last = &e;
    if (!last)
      continue;
    std::string axes = C.ValueOf({"STREAMTYPE"}, "") == "TWODLINE" ? "XY" : z.Axes;
    for (char letter : axes) {
      const std::optional<double> moved =
          MovedDefault(z, AxisOfLetter(std::string(1, letter)), Move);
      if (!C.Find({z.Group, std::string(1, letter)}) && moved)
        Add[last->Line] += "    " + std::string(1, letter) + " = " + Number(*moved) + "\n";
    }
  }
  if (C.Major != "TWODAXIS" && C.Major != "THREEDAXIS" && C.Major != "XYAXIS")
    return;
  for (const Entry_s &e : C.Entries) {
    if (e.Path.size() != 2 || e.Path[1] != "RANGEMIN" || AxisOfDetail(e.Path[0]) < 0)
      continue;
    const int axis = AxisOfDetail(e.Path[0]);
    if (!C.Find({e.Path[0], "GRANCHOR"}) && Move.Moves(axis))
      Add[e.Line] += "    GRANCHOR = " + Number(Move.Offset[size_t(axis)]) + "\n";
    if (!C.Find({e.Path[0], "SHOWLABELS"}) && !Move.ShowsTickLabels)
      Add[e.Line] += "    SHOWLABELS = NO\n";
  }
}

// The layout with Move made.
std::string MovedLayout(const Layout_s &Layout, const Plot_s &Plot, const Move_s &Move) {
  std::vector<std::string> lines = Layout.Lines;
  Additions_t add;
  for (const Command_s &c : Layout.Commands) {
    for (const Entry_s &e : c.Entries)
      if (const std::optional<std::string> moved = MovedValue(Plot, c, e, Move)) {
        const size_t eq = lines[e.Line].find('=');
        lines[e.Line] = lines[e.Line].substr(0, eq + 1) + " " + *moved;
      }
    MoveRawData(c, Move, Plot, lines);
    AddMissingInGroups(c, Move, add);
  }
  // A command's own first line is where its missing groups begin.
  size_t command = 0;
  std::string text;
  for (size_t n = 0; n < lines.size(); ++n) {
    text += lines[n] + "\n";
    if (Trim(lines[n]).compare(0, 2, "$!") == 0 && command < Layout.Commands.size())
      text += MissingPlaces(Layout.Commands[command++], Move);
    if (const auto it = add.find(n); it != add.end())
      text += it->second;
  }
  return text;
}

// The equations that move the data as Move moves the frame.
std::string AlterData(const Plot_s &Plot, const Move_s &Move) {
  std::set<int> vars = {Plot.ContourVar, Plot.DataLabelVar};
  for (const std::set<int> &axis : Plot.AxisVars)
    vars.insert(axis.begin(), axis.end());
  vars.insert(Plot.ErrorVars.begin(), Plot.ErrorVars.end());
  std::string offsets, scales;
  for (int v : vars) {
    const std::optional<VarMove_s> move = MoveOfVar(Plot, Move, v);
    if (!move)
      continue;
    const std::string var = "V" + std::to_string(v);
    if (move->Offset != 0)
      offsets +=
          "$!ALTERDATA EQUATION = '" + var + " = " + var + " + " + Number(move->Offset) + "'\n";
    if (move->Scale != 1)
      scales +=
          "$!ALTERDATA EQUATION = '" + var + " = " + var + " * " + Number(move->Scale) + "'\n";
  }
  // Scaled first, then moved: v * Scale + Offset.
  return scales + offsets;
}

// ---- The sweep -------------------------------------------------------------------

class OriginSweep : public plotcorpus::SweepFolderTest {
protected:
  OriginSweep() : SweepFolderTest("zyn_originsweep") {}

  fs::path File(size_t N, const std::string &Tag, const std::string &Extension) const {
    return Root / "out" / (std::to_string(N) + "-" + Tag + "." + Extension);
  }

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(SweepFolderTest::SetUp());
    Corpus = plotcorpus::CollectCorpus(Root / "corpus");
    ASSERT_EQ(Corpus.Error, "");
    ASSERT_FALSE(Corpus.Plots.empty());
    fs::create_directories(Root / "out");
    for (const LeftOut_s &row : LeftOut)
      EXPECT_TRUE(std::any_of(Corpus.Plots.begin(), Corpus.Plots.end(),
                              [&](const plotcorpus::Plot_s &P) { return P.Name == row.Plot; }))
          << "a row for a plot that is no longer in the corpus: " << row.Plot;
  }

  // Each plot drawn once, its labels kept, its layout saved.
  void SaveLayouts() {
    for (const auto &[folder, plots] : plotcorpus::PlotsByFolder(Corpus)) {
      std::vector<std::string> chunks;
      for (size_t n : plots) {
        const plotcorpus::Plot_s &plot = Corpus.Plots[n];
        std::string macro = plot.Body +
                            plotcorpus::ExportLines(Output_e::Eps, File(n, "first", "eps")) +
                            "$!GLOBALCONTOUR LABELS {GENERATEAUTOLABELS = NO}\n";
        if (plotcorpus::ChangesItsData(plot))
          macro += "$!WRITEDATASET \"" + File(n, "data", "plt").string() + "\"\n";
        chunks.push_back(macro + "$!SAVELAYOUT \"" + File(n, "plot", "lay").string() + "\"\n");
      }
      std::string log;
      EXPECT_EQ(plotcorpus::RunPlots(folder, "layouts.mcr", chunks, Output_e::Eps, &log), 0)
          << "the plots run in " << folder << "\n" << log;
    }
    for (size_t n = 0; n < Corpus.Plots.size(); ++n) {
      const std::string text = testsupport::ReadFile(File(n, "plot", "lay").string());
      if (text.empty())
        ADD_FAILURE() << Corpus.Plots[n].Name << ": no layout";
      Layouts.push_back(ParseLayout(text));
      Plots.push_back(ReadPlot(Layouts.back()));
    }
  }

  // The saved layout of each plot of the corpus (none: no lines) and what
  // it says of the plot.
  std::vector<Layout_s> Layouts;
  std::vector<Plot_s> Plots;

  // A move of a plot to draw, with the row that names it when it is known
  // to draw another picture.
  struct Case_s {
    size_t Plot;
    std::string Move; // "" for the plot where it is
    fs::path Layout;
    std::string Macro;
    const LeftOut_s *Row;
    std::vector<int> ReadBackMaps = {}; // the XY maps whose curves are written
    bool ReadsBack = false;
    bool Drawn = true;
  };

  std::vector<Case_s> Cases;
  std::set<std::string> RowsMet; // for the report

  void MakeCases(Output_e Kind) {
    const std::string output = plotcorpus::Extension(Kind);
    for (size_t n = 0; n < Corpus.Plots.size(); ++n) {
      const std::string &name = Corpus.Plots[n].Name;
      const Layout_s &layout = Layouts[n];
      const Plot_s &plot = Plots[n];
      if (layout.Lines.empty())
        continue;
      const fs::path here = File(n, "here", "lay");
      std::ofstream(here) << MovedLayout(layout, plot, Move_s{});
      Cases.push_back({n, "", here, "", nullptr});
      std::vector<Move_s> moves = MovesFor(plot.Mode == "THREED" ? 3 : 2);
      if (Kind == Output_e::Eps)
        for (const Move_s &move : MapMoves(plot.XSpan))
          moves.push_back(move);
      for (size_t k = 0; k < moves.size(); ++k) {
        const Move_s &move = moves[k];
        // Another picture by nature: what the plot holds still reads back.
        const std::string otherPicture = NoMoveOfThePicture(plot, move);
        if (!otherPicture.empty()) {
          RowsMet.insert(name + " (" + move.Name + "): " + otherPicture);
          if (!move.ReadsBack)
            continue;
        }
        const LeftOut_s *row = FindLeftOut(name, move.Name, output);
        if (row)
          RowsMet.insert(name + " (" + row->Moves + "...): " + row->Reason);
        if (const std::string why = CannotMove(plot, move); !why.empty()) {
          if (!row)
            ADD_FAILURE() << name << " (" << move.Name << ") cannot be moved: " << why
                          << "; name it in LeftOut with its reason, or teach the sweep to move "
                             "it";
          continue;
        }
        const fs::path moved = File(n, "move" + std::to_string(k), "lay");
        std::ofstream(moved) << MovedLayout(layout, plot, move);
        std::vector<int> curves;
        for (int m : plot.ActiveMaps)
          if (plot.CurveMaps.count(m))
            curves.push_back(m);
        Cases.push_back({n, move.Name, moved, AlterData(plot, move), row, curves,
                         move.ReadsBack, move.Drawn && otherPicture.empty()});
      }
    }
  }

  // Case C's files of round R (1: as the case drew it, 2: from its layout
  // read back).
  fs::path RoundFile(size_t C, int R, const std::string &What, const std::string &Ext) const {
    return File(C, What + std::to_string(R), Ext);
  }

  // What the case holds, written: its data set, its style with every
  // value, and the curve information of its maps.
  std::string WriteHeld(size_t C, int R) const {
    const std::string style =
        "\" INCLUDEPLOTSTYLE = YES INCLUDETEXT = YES INCLUDEGEOM = YES "
        "INCLUDESTREAMPOSITIONS = YES INCLUDECONTOURLEVELS = YES INCLUDEFACTORYDEFAULTS = YES\n";
    std::string macro = "$!WRITESTYLESHEET \"" + RoundFile(C, R, "style", "sty").string() + style;
    for (int map : Cases[C].ReadBackMaps)
      for (const char *mode : {"COEFFICIENTS", "CURVEPOINTS"})
        macro += "$!WRITECURVEINFO \"" +
                 RoundFile(C, R, std::string("curve-") + std::to_string(map) + "-" + mode, "txt")
                     .string() +
                 "\" SOURCEMAP = " + std::to_string(map) + " CURVEINFOMODE = " + mode + "\n";
    return macro;
  }

  // The case's data set written and its layout saved, opened and saved
  // again; the data set written again last, as writing it points the
  // layout at the new file.
  std::string ReadBackLines(size_t C) const {
    const std::string layout = "\"" + RoundFile(C, 1, "held", "lay").string() + "\"";
    return "$!WRITEDATASET \"" + RoundFile(C, 1, "held", "plt").string() + "\"\n$!SAVELAYOUT " +
           layout + "\n" + WriteHeld(C, 1) + "$!OPENLAYOUT " + layout + "\n$!SAVELAYOUT \"" +
           RoundFile(C, 2, "held", "lay").string() + "\"\n" + WriteHeld(C, 2) +
           "$!WRITEDATASET \"" + RoundFile(C, 2, "held", "plt").string() + "\"\n";
  }

  // Each file the case wrote in its first round is the file of its second.
  void ExpectHeldValuesReadBack(size_t C) const {
    const std::string what = Corpus.Plots[Cases[C].Plot].Name +
                             (Cases[C].Move.empty() ? "" : " (" + Cases[C].Move + ")");
    std::vector<std::pair<std::string, std::string>> files = {
        {"held", "lay"}, {"held", "plt"}, {"style", "sty"}};
    for (int map : Cases[C].ReadBackMaps)
      for (const char *mode : {"COEFFICIENTS", "CURVEPOINTS"})
        files.push_back({std::string("curve-") + std::to_string(map) + "-" + mode, "txt"});
    for (const auto &[name, ext] : files) {
      const fs::path first = RoundFile(C, 1, name, ext), again = RoundFile(C, 2, name, ext);
      EXPECT_TRUE(fs::exists(first) && fs::exists(again)) << what << ": no " << first;
      EXPECT_EQ(testsupport::ReadFile(again.string()), testsupport::ReadFile(first.string()))
          << what << ": the " << name << " file written from its layout read back differs ("
          << first << ", " << again << ")";
    }
  }

  void Sweep(Output_e Kind) {
    ASSERT_NO_FATAL_FAILURE(SaveLayouts());
    const char *ext = plotcorpus::Extension(Kind);
    ASSERT_NO_FATAL_FAILURE(MakeCases(Kind));
    std::map<fs::path, std::vector<std::string>> chunks;
    for (size_t c = 0; c < Cases.size(); ++c)
      chunks[Corpus.Plots[Cases[c].Plot].Folder].push_back(
          "$!OPENLAYOUT \"" + Cases[c].Layout.string() + "\"\n" + Cases[c].Macro +
          (Cases[c].Drawn ? plotcorpus::ExportLines(Kind, File(c, "case", ext)) : "") +
          (Cases[c].ReadsBack ? ReadBackLines(c) : ""));
    for (const auto &[folder, macros] : chunks) {
      std::string log;
      EXPECT_EQ(plotcorpus::RunPlots(folder, "moves.mcr", macros, Kind, &log), 0)
          << "the moves of the plots run in " << folder << "\n" << log;
    }
    size_t here = 0, readBack = 0;
    for (size_t c = 0; c < Cases.size(); ++c) {
      const Case_s &k = Cases[c];
      // A row names a picture another one: the values still read back.
      if (k.ReadsBack) {
        ExpectHeldValuesReadBack(c);
        ++readBack;
      }
      if (k.Move.empty()) {
        here = c;
        continue;
      }
      const std::string &name = Corpus.Plots[k.Plot].Name;
      if (!k.Drawn || (k.Row && !k.Row->Fault))
        continue;
      std::string why;
      const bool same = plotcorpus::SamePicture(
          File(here, "case", ext), File(c, "case", ext), plotcorpus::Match_e::WithinAPixel,
          "origin-sweep-" + std::string(ext) + "-" + plotcorpus::FileStem(name + " " + k.Move),
          &why);
      if (k.Row)
        EXPECT_FALSE(same) << name << " (" << k.Move << ") draws its picture now: remove its row ("
                           << k.Row->Reason << ")";
      else
        EXPECT_TRUE(same) << name << " (" << k.Move << ") draws another picture: " << why;
    }
    std::cout << "Away from the origin (" << ext << "): " << Corpus.Plots.size() << " plots, "
              << std::count_if(Cases.begin(), Cases.end(), [](const Case_s &C) { return C.Drawn; })
              << " pictures, " << readBack << " read back.\n";
    for (const plotcorpus::Row_s &row : Corpus.LeftOut)
      std::cout << "  left out: " << row.Where << ": " << row.Reason << "\n";
    for (const std::string &row : RowsMet)
      std::cout << "  left out: " << row << "\n";
  }

  plotcorpus::Corpus_s Corpus;

  void LabelSweep();
  void RedrawSweep();
};

// ---- Labels at map coordinates -------------------------------------------------------
//
// Every plot of the corpus moved to map coordinates (X from 500000, Y from
// 4500000) and zoomed to spans of about 1000, 1 and 0.001 (its data scaled
// by the power of ten nearest that span as the origin sweep scales them, Z
// with them), the values its
// labels show (the contour and the data-label variable) moved to 4500000
// over the same span, tick labels shown: in its EPS export no text reaches
// past the clip it is drawn in, neighbouring tick labels of an axis read
// apart, and the contour labels, the contour legend and the data labels
// read as many different texts as the plot shows where it is. Each kind of
// label is set in a font of its own (the EPS names the font of each text).

constexpr double MapEast = 500000, MapNorth = 4500000;
const double MapSpans[] = {1000, 1, 0.001};

struct LabelKind_s {
  const char *Name;
  const char *Eps; // the driver's font command
};
const LabelKind_s XTicks{"X tick labels", "fcr"}, YTicks{"Y tick labels", "fcb"},
    ZTicks{"Z tick labels", "ftr"}, ContourLabels{"contour labels", "ftib"},
    Legend{"contour legend", "ftb"}, DataLabels{"data labels", "fti"};

// The macro lines that set each kind of label in its font.
std::string LabelFonts() {
  const auto font = [](const std::string &Group, const char *Font) {
    return Group + " {TEXTSHAPE {FONT = " + Font + "}}\n";
  };
  std::string lines;
  for (const char *mode : {"TWODAXIS", "THREEDAXIS"}) {
    lines += font("$!" + std::string(mode) + " XDETAIL {TICKLABEL", "COURIER}");
    lines += font("$!" + std::string(mode) + " YDETAIL {TICKLABEL", "COURIERBOLD}");
  }
  lines += font("$!THREEDAXIS ZDETAIL {TICKLABEL", "TIMES}");
  for (int n = 1; n <= 5; ++n) {
    lines += font("$!XYAXIS XDETAIL " + std::to_string(n) + " {TICKLABEL", "COURIER}");
    lines += font("$!XYAXIS YDETAIL " + std::to_string(n) + " {TICKLABEL", "COURIERBOLD}");
  }
  // The axis titles, in the font the label checks know them by
  // (labelgeometry::ScreenFaces).
  for (const char *mode : {"TWODAXIS", "THREEDAXIS"})
    for (const char *axis : {"XDETAIL", "YDETAIL", "ZDETAIL"})
      if (std::string(mode) == "THREEDAXIS" || std::string(axis) != "ZDETAIL")
        lines += font("$!" + std::string(mode) + " " + axis + " {TITLE", "HELVBOLD}");
  for (int n = 1; n <= 5; ++n)
    for (const char *axis : {"XDETAIL", "YDETAIL"})
      lines += font("$!XYAXIS " + std::string(axis) + " " + std::to_string(n) + " {TITLE",
                    "HELVBOLD}");
  return lines + font("$!GLOBALCONTOUR LABELS", "TIMESITALICBOLD") +
         font("$!GLOBALCONTOUR LEGEND", "TIMESBOLD") +
         font("$!GLOBALSCATTER DATALABELS", "TIMESITALIC") +
         font("$!GLOBALXY DATALABELS", "TIMESITALIC");
}

// The largest range of the X, Y and Z axes a layout gives.
double PlotExtent(const Layout_s &Layout) {
  double extent = 0;
  for (const Command_s &c : Layout.Commands) {
    if (c.Major != "TWODAXIS" && c.Major != "THREEDAXIS" && c.Major != "XYAXIS")
      continue;
    for (const Entry_s &e : c.Entries)
      if (e.Path.size() == 2 && AxisOfDetail(e.Path[0]) >= 0 && e.Path[1] == "RANGEMIN") {
        const double lo = std::atof(e.Value.c_str());
        const double hi = std::atof(c.ValueOf({e.Path[0], "RANGEMAX"}, e.Value).c_str());
        extent = std::max(extent, std::fabs(hi - lo));
      }
  }
  return extent > 0 && std::isfinite(extent) ? extent : 1;
}

// What the label sweep leaves out of a plot (by the start of its corpus
// name): the spans below Below, and with ValuesStay the move of the values
// its labels show (they are scaled only), with the reason.
struct LabelRow_s {
  std::string Plot;
  double Below;
  bool ValuesStay;
  std::string Reason;
};

const std::string SinglePrecisionAtMap =
    "its data are single-precision values, which keep steps of 1/32 at 500000 and of 0.5 at "
    "4500000: spans below 1000 leave its points in one place, and the values its labels show "
    "are only scaled";

const LabelRow_s LabelLeftOut[] = {
    {"hosts/zynaris/tests/data/plots/xy-log.mcr", 1000, false,
     "its logarithmic Y axis spans seven decades: over a span of 1 at 4500000 its smallest values "
     "lie closer together than the fifteen digits a double holds tell apart"},
    {"site program: ", 1000, true, SinglePrecisionAtMap},
    {"hosts/zynaris/tests/data/flow/TEMP/flow-lin.mcr", 1000, true, SinglePrecisionAtMap},
    {"examples/site1/TEMP/FLOW-LIN.MCR", 1000, true, SinglePrecisionAtMap},
};

const LabelRow_s *FindLabelRow(const std::string &Plot) {
  for (const LabelRow_s &row : LabelLeftOut)
    if (Plot.compare(0, row.Plot.size(), row.Plot) == 0)
      return &row;
  return nullptr;
}

// The number format a layout sets for one kind of label (its macro
// command and group), or "" for the automatic one (BESTFLOAT).
std::string SetFormat(const Layout_s &Layout, const std::string &Major, const std::string &Group) {
  std::string format;
  for (const Command_s &c : Layout.Commands)
    if (c.Major == Major)
      format = c.ValueOf({Group, "NUMFORMAT", "FORMATTING"}, format);
  return format == "BESTFLOAT" ? "" : format;
}

struct FormattedKind_s {
  const LabelKind_s *Kind;
  const char *Major, *Group;
};

// The numbers among texts, each with where it starts and ends on its base
// line.
struct Shown_s {
  std::string Text;
  double X, Y, EndX, EndY, Size;
};

std::vector<Shown_s> NumbersIn(const std::vector<epstexts::Text_s> &Texts, const char *Font) {
  std::vector<Shown_s> shown;
  for (const epstexts::Text_s &t : Texts) {
    double v;
    if (t.Font != Font || t.Chars.empty() || !epstexts::AsNumber(t.Text, &v))
      continue;
    shown.push_back(
        {t.Text, t.Chars.front().X, t.Chars.front().Y, t.Chars.back().X, t.Chars.back().Y, t.Size});
  }
  return shown;
}

// Tick labels of one axis kind that lie on one line: the X labels of an
// axis share a base line; the Y labels one end (right- or left-aligned);
// in 3D each kind is one axis.
std::vector<std::vector<Shown_s>> TickLines(const std::vector<Shown_s> &Labels, bool Across,
                                            bool ThreeD) {
  if (ThreeD)
    return {Labels};
  std::vector<int> group(Labels.size());
  for (size_t n = 0; n < Labels.size(); ++n)
    group[n] = int(n);
  const std::function<int(int)> root = [&](int N) {
    return group[size_t(N)] == N ? N : group[size_t(N)] = root(group[size_t(N)]);
  };
  for (size_t a = 0; a < Labels.size(); ++a)
    for (size_t b = a + 1; b < Labels.size(); ++b) {
      const double tolerance = 0.3 * Labels[a].Size;
      const bool same = Across ? std::fabs(Labels[a].Y - Labels[b].Y) < tolerance
                               : std::fabs(Labels[a].X - Labels[b].X) < tolerance ||
                                     std::fabs(Labels[a].EndX - Labels[b].EndX) < tolerance;
      if (same)
        group[size_t(root(int(a)))] = root(int(b));
    }
  std::map<int, std::vector<Shown_s>> lines;
  for (size_t n = 0; n < Labels.size(); ++n)
    lines[root(int(n))].push_back(Labels[n]);
  std::vector<std::vector<Shown_s>> out;
  for (auto &[key, line] : lines)
    out.push_back(std::move(line));
  return out;
}

// Two labels next to each other along a line of tick labels that read the
// same, or "".
std::string SameNeighbours(std::vector<Shown_s> Line) {
  if (Line.size() < 2)
    return "";
  size_t a = 0, b = 1;
  double far = -1;
  for (size_t i = 0; i < Line.size(); ++i)
    for (size_t j = i + 1; j < Line.size(); ++j)
      if (const double d = std::hypot(Line[i].X - Line[j].X, Line[i].Y - Line[j].Y); d > far)
        far = d, a = i, b = j;
  const double dx = Line[b].X - Line[a].X, dy = Line[b].Y - Line[a].Y;
  const auto along = [&](const Shown_s &S) { return S.X * dx + S.Y * dy; };
  std::sort(Line.begin(), Line.end(),
            [&](const Shown_s &P, const Shown_s &Q) { return along(P) < along(Q); });
  for (size_t n = 1; n < Line.size(); ++n)
    if (Line[n].Text == Line[n - 1].Text &&
        std::fabs(along(Line[n]) - along(Line[n - 1])) > 0.5 * Line[n].Size * std::hypot(dx, dy))
      return Line[n].Text;
  return "";
}

size_t DistinctTexts(const std::vector<epstexts::Text_s> &Texts, const char *Font) {
  std::set<std::string> distinct;
  for (const epstexts::Text_s &t : Texts)
    if (t.Font == Font)
      distinct.insert(t.Text);
  return distinct.size();
}

// The views the 3D plots of the label sweep are turned to, where they are
// and at map coordinates; those marked Far also with their data moved far
// from the rotation origin (to map coordinates, the origin kept). In each
// every tick label stands near a tick of its axis, over no line of an axis
// and apart from every other label, and no axis title covers a label, a
// line or a tick mark of an axis (LabelGeometry.h): at the frame's edges
// the titles would be pushed back into the frame over the labels and ticks.
struct ThreeDView_s {
  const char *Name;
  const char *Macro;
  bool Far;
};

const ThreeDView_s ThreeDViews[] = {
    {"turned", "$!GLOBALTHREED PSIANGLE = 30 THETAANGLE = 120\n$!VIEW FIT\n", true},
    {"magnified 0.5", "$!VIEW FIT\n$!VIEW SETMAGNIFICATION MAG = 0.5\n", false},
    {"magnified 3", "$!VIEW FIT\n$!VIEW SETMAGNIFICATION MAG = 3\n", false},
    {"twisted and moved",
     "$!GLOBALTHREED ALPHAANGLE = 35\n$!VIEW FIT\n$!VIEW TRANSLATE X = 25 Y = -25\n", false},
    {"at the frame's left edge", "$!VIEW FIT\n$!VIEW TRANSLATE X = -16 Y = 0\n", false},
    {"turned and moved half out of the frame",
     "$!GLOBALTHREED PSIANGLE = 40 THETAANGLE = 70\n$!VIEW FIT\n$!VIEW TRANSLATE X = 40 Y = 0\n",
     false},
    {"in perspective, magnified 1.6",
     "$!GLOBALTHREED DRAWINPERSPECTIVE = YES\n$!VIEW FIT\n$!VIEW SETMAGNIFICATION MAG = 1.6\n",
     true},
};

// Each axis of a plot in a colour and a tick-label font of its own
// (LabelGeometry.h).
std::string AxisStyles(const Plot_s &Plot) {
  return Plot.Mode == "TWOD"     ? labelgeometry::AxisStyleLines("TWODAXIS")
         : Plot.Mode == "XY"     ? labelgeometry::AxisStyleLines("XYAXIS")
         : Plot.Mode == "THREED" ? labelgeometry::AxisStyleLines("THREEDAXIS")
                                 : "";
}

void OriginSweep::LabelSweep() {
  ASSERT_NO_FATAL_FAILURE(SaveLayouts());
  struct LabelCase_s {
    size_t Plot;
    double Span; // 0 where the plot is
    fs::path Layout;
    std::string Macro;
    std::string View = {}; // of a 3D plot turned (ThreeDViews), or ""
  };
  std::vector<LabelCase_s> cases;
  std::set<std::string> rows;
  for (size_t n = 0; n < Corpus.Plots.size(); ++n) {
    const std::string &name = Corpus.Plots[n].Name;
    const Layout_s &layout = Layouts[n];
    const Plot_s &plot = Plots[n];
    if (layout.Lines.empty())
      continue;
    Move_s home{"where it is"};
    home.ShowsTickLabels = true;
    const fs::path here = File(n, "labels-here", "lay");
    std::ofstream(here) << MovedLayout(layout, plot, home);
    cases.push_back({n, 0, here, AxisStyles(plot)});
    const LabelRow_s *row = FindLabelRow(name);
    if (row)
      rows.insert(name + ": " + row->Reason);
    for (double span : MapSpans) {
      // Scaled by a power of ten, so that the spacings of ticks and levels
      // stay round numbers.
      Move_s move{"at map coordinates over " + Number(span),
                  {MapEast, MapNorth, 0},
                  std::pow(10.0, std::round(std::log10(span / PlotExtent(layout))))};
      move.LabelOffset = row && row->ValuesStay ? 0 : MapNorth;
      move.ShowsTickLabels = true;
      if (row && span < row->Below)
        continue;
      if (const std::string why = CannotMove(plot, move); !why.empty()) {
        rows.insert(name + " (map coordinates): " + why);
        break;
      }
      const fs::path moved = File(n, "labels-" + Number(span), "lay");
      std::ofstream(moved) << MovedLayout(layout, plot, move);
      cases.push_back({n, span, moved, AlterData(plot, move) + AxisStyles(plot)});
    }
  }
  // The 3D plots turned, where they are, at map coordinates and far from
  // their rotation origin, each axis in a colour of its own.
  for (size_t n = 0; n < Corpus.Plots.size(); ++n) {
    const std::string &name = Corpus.Plots[n].Name;
    const Plot_s &plot = Plots[n];
    if (Layouts[n].Lines.empty() || plot.Mode != "THREED")
      continue;
    const LabelRow_s *row = FindLabelRow(name);
    Move_s moves[3] = {
        {"where it is"},
        {"at map coordinates",
         {MapEast, MapNorth, 0},
         std::pow(10.0, std::round(std::log10(1000 / PlotExtent(Layouts[n]))))},
        {"far from its rotation origin", {MapEast, MapNorth, 1000}}};
    moves[2].KeepOrigin = true;
    for (size_t m = 0; m < std::size(moves); ++m) {
      Move_s &move = moves[m];
      move.ShowsTickLabels = true;
      if (m > 0)
        move.LabelOffset = row && row->ValuesStay ? 0 : MapNorth;
      if (const std::string why = CannotMove(plot, move); !why.empty()) {
        rows.insert(name + " (" + move.Name + ", turned): " + why);
        continue;
      }
      const fs::path moved = File(n, "views-" + std::to_string(m), "lay");
      std::ofstream(moved) << MovedLayout(Layouts[n], plot, move);
      for (const ThreeDView_s &view : ThreeDViews)
        if (!move.KeepOrigin || view.Far)
          cases.push_back({n, m == 0 ? 0.0 : 1000.0, moved,
                           AlterData(plot, move) + AxisStyles(plot) + view.Macro,
                           std::string(view.Name) + ", " + move.Name});
    }
  }
  // On the screen each case's drawing is logged by the add-on ScreenTexts
  // (labelgeometry::ReadScreenLog); the turned 3D plots are drawn, not
  // exported.
  const auto screenTexts = [](const std::string &Command) {
    return "$!ADDONCOMMAND ADDONID = 'ScreenTexts' COMMAND = '" + Command + "'\n";
  };
  for (Output_e kind : {Output_e::Eps, Output_e::Raster}) {
    const char *ext = plotcorpus::Extension(kind);
    std::map<fs::path, std::vector<std::string>> chunks;
    for (size_t c = 0; c < cases.size(); ++c) {
      // (The frame's header is set in the titles' font: it goes.)
      std::string macro = "$!OPENLAYOUT \"" + cases[c].Layout.string() + "\"\n" + cases[c].Macro +
                          LabelFonts() + "$!FRAMELAYOUT SHOWHEADER = NO\n";
      if (kind == Output_e::Eps)
        macro += plotcorpus::ExportLines(kind, File(c, "labels", ext));
      else
        macro += screenTexts("start") +
                 (cases[c].View.empty() ? plotcorpus::ExportLines(kind, File(c, "labels", ext))
                                        : "$!REDRAWALL\n") +
                 screenTexts("write " + File(c, "screen", "txt").string());
      chunks[Corpus.Plots[cases[c].Plot].Folder].push_back(macro);
    }
    for (const auto &[folder, macros] : chunks) {
      std::string log;
      EXPECT_EQ(plotcorpus::RunPlots(folder, "labels.mcr", macros, kind, &log,
                                     kind == Output_e::Raster
                                         ? std::vector<std::string>{"-loadaddon",
                                                                    ZYN_SCREENTEXT_PROBE}
                                         : std::vector<std::string>{}),
                0)
          << "the plots at map coordinates run in " << folder << " (" << ext << ")\n"
          << log;
    }
  }
  // On the screen: a 2D or XY plot alone in its frame that keeps the column
  // just inside its frame's left edge clear where it is keeps it as clear at
  // map coordinates (the Y tick labels and title, left of the grid area,
  // are the first cut there).
  std::optional<long> homeInk;
  for (size_t c = 0; c < cases.size(); ++c) {
    const LabelCase_s &k = cases[c];
    const std::string &name = Corpus.Plots[k.Plot].Name;
    if ((Plots[k.Plot].Mode != "TWOD" && Plots[k.Plot].Mode != "XY") || !k.View.empty())
      continue;
    const std::optional<gdi::Surface> picture =
        plotcorpus::ReadExport(File(c, "labels", "tif"));
    if (!picture) {
      ADD_FAILURE() << name << " (over " << Number(k.Span) << "): no screen picture";
      continue;
    }
    const std::optional<long> ink = plottest::InkInsideLeftBorder(*picture);
    if (k.Span == 0) {
      homeInk = ink;
      if (!ink)
        rows.insert(name + " (screen): no frame edge runs down the left of its picture");
      continue;
    }
    if (homeInk)
      EXPECT_LE(ink.value_or(-1), *homeInk)
          << name << " (over " << Number(k.Span)
          << ") on the screen: a text reaches the left edge of its frame";
    if (homeInk && !ink)
      ADD_FAILURE() << name << " (over " << Number(k.Span) << "): its frame edge is gone";
  }
  std::vector<epstexts::Text_s> home;
  for (size_t c = 0; c < cases.size(); ++c) {
    const LabelCase_s &k = cases[c];
    const std::string &name = Corpus.Plots[k.Plot].Name;
    const std::string where = !k.View.empty() ? k.View
                              : k.Span == 0   ? "where it is"
                                              : "over " + Number(k.Span);
    const std::string eps = testsupport::ReadFile(File(c, "labels", "eps").string());
    const std::vector<epstexts::Text_s> texts = epstexts::ReadTexts(eps);
    EXPECT_FALSE(texts.empty()) << name << " (" << where << "): no texts";
    for (const epstexts::Text_s &t : texts)
      EXPECT_LE(epstexts::Overhang(t), 0.05)
          << name << " (" << where << "): \"" << t.Text << "\" (" << t.Font << ") is cut";
    // No two tick labels overlap, and each stands at a tick of its axis,
    // over none of the axes' lines; no axis title covers a label or a line
    // of an axis. In EPS, and on the screen as it drew them.
    for (const std::string &fault : labelgeometry::Misplaced(eps, true, 4, 1.25, "fhb"))
      ADD_FAILURE() << name << " (" << where << "): " << fault;
    const std::string screenLog = testsupport::ReadFile(File(c, "screen", "txt").string());
    const labelgeometry::ScreenDrawing_s screen = labelgeometry::ReadScreenLog(screenLog);
    // (The screen's fonts are not the EPS fonts: its automatic spacing
    // of ticks may label others.)
    if (!labelgeometry::TickLabels(texts, 0).empty())
      EXPECT_FALSE(labelgeometry::TickLabels(screen.Texts, 0).empty())
          << name << " (" << where << "): no tick labels on the screen";
    for (const std::string &fault :
         labelgeometry::MisplacedTexts(screen.Texts, screen.Segments, true, 4, 1.25, "fhb"))
      ADD_FAILURE() << name << " (" << where << ") on the screen: " << fault;
    if (!k.View.empty())
      continue;
    const bool threeD = Plots[k.Plot].Mode == "THREED";
    for (const LabelKind_s *kind : {&XTicks, &YTicks, &ZTicks})
      for (const std::vector<Shown_s> &line :
           TickLines(NumbersIn(texts, kind->Eps), kind == &XTicks, threeD))
        if (const std::string same = SameNeighbours(line); !same.empty())
          ADD_FAILURE() << name << " (" << where << "): neighbouring " << kind->Name
                        << " both read " << same;
    if (k.Span == 0) {
      home = texts;
      continue;
    }
    // Labels in a format the plot sets write the digits it asks for.
    const Layout_s &layout = Layouts[k.Plot];
    const FormattedKind_s kinds[] = {{&ContourLabels, "GLOBALCONTOUR", "LABELS"},
                                     {&Legend, "GLOBALCONTOUR", "LEGEND"},
                                     {&DataLabels, "GLOBALSCATTER", "DATALABELS"},
                                     {&DataLabels, "GLOBALXY", "DATALABELS"}};
    for (const FormattedKind_s &f : kinds) {
      if (const std::string format = SetFormat(layout, f.Major, f.Group); !format.empty()) {
        rows.insert(name + ": the format " + format + " it sets for its " + f.Kind->Name +
                    " writes the digits it asks for");
        continue;
      }
      EXPECT_GE(DistinctTexts(texts, f.Kind->Eps), DistinctTexts(home, f.Kind->Eps))
          << name << " (" << where << "): " << f.Kind->Name
          << " read fewer different texts than where the plot is";
    }
  }
  std::cout << "Labels at map coordinates (eps): " << Corpus.Plots.size() << " plots, "
            << cases.size() << " pictures ("
            << std::count_if(cases.begin(), cases.end(),
                             [](const LabelCase_s &K) { return !K.View.empty(); })
            << " of them 3D plots turned).\n";
  for (const std::string &row : rows)
    std::cout << "  left out: " << row << "\n";
}

// ---- Redrawn ---------------------------------------------------------------------
//
// Every plot of the corpus where it is, and each 2D and 3D plot at map
// coordinates, drawn and then redrawn twice by $!REDRAWALL: each drawing
// gives the same screen (its raster export) and the same EPS export, byte
// for byte. A plot that shows contours shows its contour labels, made anew
// by every full drawing (unless the plot places its own; a 3D plot's flooded
// zones get lines too, which its labels sit on), so their places must
// follow from the plot alone; and so must the streamtraces, the 3D axis
// box's edges and every text. One headless engine start per folder.

void OriginSweep::RedrawSweep() {
  ASSERT_NO_FATAL_FAILURE(SaveLayouts());
  struct RedrawCase_s {
    size_t Plot;
    std::string Where;
    std::string Macro;
  };
  std::vector<RedrawCase_s> cases;
  std::set<std::string> rows;
  for (size_t n = 0; n < Corpus.Plots.size(); ++n) {
    const std::string &name = Corpus.Plots[n].Name;
    const Layout_s &layout = Layouts[n];
    const Plot_s &plot = Plots[n];
    if (layout.Lines.empty())
      continue;
    // The saved layouts keep the labels of their first drawing: automatic
    // ones are made again here, unless the plot itself keeps its own.
    std::string labels;
    if ((plot.Mode == "TWOD" || plot.Mode == "THREED") && plot.ContourShown) {
      labels = "$!GLOBALCONTOUR LABELS {SHOW = YES}\n";
      if (plotcorpus::Upper(Corpus.Plots[n].Body).find("GENERATEAUTOLABELS = NO") ==
          std::string::npos)
        labels += "$!GLOBALCONTOUR LABELS {GENERATEAUTOLABELS = YES}\n";
      else
        rows.insert(name + ": its own contour labels, not automatic ones");
      // A 3D frame labels contour lines only: flooded zones get them too.
      if (plot.Mode == "THREED")
        for (const Command_s &c : layout.Commands)
          if (c.Major == "FIELD" && c.ValueOf({"CONTOUR", "CONTOURTYPE"}, "") == "FLOOD")
            labels += "$!FIELD " + c.Words + " CONTOUR {CONTOURTYPE = BOTHLINESANDFLOOD}\n";
    }
    Move_s home{"where it is"};
    home.ShowsTickLabels = true;
    const fs::path here = File(n, "redraw-here", "lay");
    std::ofstream(here) << MovedLayout(layout, plot, home);
    cases.push_back({n, "where it is", "$!OPENLAYOUT \"" + here.string() + "\"\n" + labels});
    if (plot.Mode != "TWOD" && plot.Mode != "THREED")
      continue;
    const LabelRow_s *row = FindLabelRow(name);
    Move_s map{"at map coordinates",
               {MapEast, MapNorth, 0},
               std::pow(10.0, std::round(std::log10(1000 / PlotExtent(layout))))};
    map.LabelOffset = row && row->ValuesStay ? 0 : MapNorth;
    map.ShowsTickLabels = true;
    if (const std::string why = CannotMove(plot, map); !why.empty()) {
      rows.insert(name + " (map coordinates): " + why);
      continue;
    }
    const fs::path moved = File(n, "redraw-map", "lay");
    std::ofstream(moved) << MovedLayout(layout, plot, map);
    cases.push_back({n, "at map coordinates",
                     "$!OPENLAYOUT \"" + moved.string() + "\"\n" + AlterData(plot, map) + labels});
  }
  constexpr int Rounds = 3;
  std::map<fs::path, std::vector<std::string>> chunks;
  for (size_t c = 0; c < cases.size(); ++c) {
    std::string macro = cases[c].Macro;
    for (int r = 0; r < Rounds; ++r)
      macro += plotcorpus::ExportLines(Output_e::Raster, RoundFile(c, r, "redraw", "tif")) +
               plotcorpus::ExportLines(Output_e::Eps, RoundFile(c, r, "redraw", "eps"));
    chunks[Corpus.Plots[cases[c].Plot].Folder].push_back(macro);
  }
  for (const auto &[folder, macros] : chunks) {
    std::string log;
    EXPECT_EQ(plotcorpus::RunPlots(folder, "redraw.mcr", macros, Output_e::Raster, &log), 0)
        << "the plots redrawn in " << folder << "\n" << log;
  }
  for (size_t c = 0; c < cases.size(); ++c) {
    const std::string what = Corpus.Plots[cases[c].Plot].Name + " (" + cases[c].Where + ")";
    for (const char *ext : {"tif", "eps"})
      for (int r = 1; r < Rounds; ++r) {
        std::string why;
        EXPECT_TRUE(plotcorpus::SamePicture(
            RoundFile(c, 0, "redraw", ext), RoundFile(c, r, "redraw", ext),
            plotcorpus::Match_e::Exact,
            "redraw-sweep-" + std::string(ext) + "-" + plotcorpus::FileStem(what) + "-" +
                std::to_string(r),
            &why))
            << what << ": Redraw All " << (r == 1 ? "once" : "twice") << " draws another "
            << (ext == std::string("tif") ? "screen" : "EPS export") << ": " << why;
      }
  }
  std::cout << "Redrawn: " << Corpus.Plots.size() << " plots, " << cases.size()
            << " pictures, each drawn " << Rounds << " times.\n";
  for (const std::string &row : rows)
    std::cout << "  left out: " << row << "\n";
}

TEST_F(OriginSweep, EveryPlotRedrawnDrawsTheSamePicture) {
  RedrawSweep();
}

TEST_F(OriginSweep, EveryPlotAwayFromTheOriginDrawsItsPictureInEps) {
  Sweep(Output_e::Eps);
}

TEST_F(OriginSweep, EveryPlotAwayFromTheOriginDrawsItsPictureOnTheScreen) {
  Sweep(Output_e::Raster);
}

TEST_F(OriginSweep, EveryLabelAtMapCoordinatesIsWholeAndTellsNeighboursApart) {
  LabelSweep();
}

} // namespace originsweep
