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
// 2 Z), v * Scale for a length.
struct Move_s {
  std::string Name;
  std::array<double, 3> Offset = {0, 0, 0};
  double Scale = 1;
  bool ReadsBack = false; // what the plot holds is written and read back
  bool Drawn = true;      // its picture is compared with the plot's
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
  std::string Unmovable; // why, or ""
  double XSpan = 0;      // of the first X axis
  std::vector<int> ActiveMaps; // of an XY frame, 1-based
  std::set<int> FittedAxes;    // axes a shift of which is another fit
};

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
        contourVars.insert(VarNumber(e.Value));
      if (c.Major == "FIELDLAYERS" && e.Path == std::vector<std::string>{"SHOWCONTOUR"})
        contourShown = e.Value == "YES";
      if (c.Major == "BLANKING" && e.Path == std::vector<std::string>{"VALUE", "VAR"} &&
          c.ValueOf({"VALUE", "INCLUDE"}, "NO") == "YES")
        blankingVars.insert(VarNumber(e.Value));
      if ((c.Major == "TWODAXIS" || c.Major == "THREEDAXIS" || c.Major == "XYAXIS") &&
          e.Path.size() == 2 && AxisOfDetail(e.Path[0]) == 0 && e.Path[1] == "RANGEMAX" &&
          plot.XSpan == 0)
        plot.XSpan = std::strtod(e.Value.c_str(), nullptr) -
                     std::strtod(c.ValueOf({e.Path[0], "RANGEMIN"}, "0").c_str(), nullptr);
    }
  }
  for (const std::set<int> &vars : plot.AxisVars)
    for (int v : vars) {
      if (contourShown && contourVars.count(v))
        plot.Unmovable = "its contour levels lie on an axis variable";
      if (blankingVars.count(v))
        plot.Unmovable = "its value blanking cuts an axis variable";
    }
  return plot;
}

// Why Move is no move of Plot's picture (a logarithmic axis turns a shift
// of its data into another picture), or "".
std::string NoMoveOfThePicture(const Plot_s &Plot, const Move_s &Move) {
  for (int axis : Plot.LogAxes)
    if (Move.Moves(axis))
      return "a shift along a logarithmic axis is no shift of its picture";
  for (int axis : Plot.FittedAxes)
    if (Move.Moves(axis))
      return "an exponential or power fit of data shifted along its axis is another curve";
  return "";
}

// Why Move cannot be made of Plot, or "".
std::string CannotMove(const Plot_s &Plot, const Move_s &Move) {
  if (!Plot.Unmovable.empty())
    return Plot.Unmovable;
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

// The new text of a value of command C that holds a place or a length in
// the data's units, or nothing.
std::optional<std::string> MovedValue(const Command_s &C, const Entry_s &E, const Move_s &Move) {
  const std::vector<std::string> &p = E.Path;
  const std::string &m = C.Major;
  // Tick labels name other values away from the origin, and their width
  // steers the automatic tick spacing: they are hidden in every picture.
  if ((m == "TWODAXIS" || m == "THREEDAXIS" || m == "XYAXIS") && p.size() == 2 &&
      AxisOfDetail(p[0]) >= 0 && p[1] == "SHOWLABELS")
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
    if (lastAxis >= 0 && (is({"ROTATEORIGIN", p.back().c_str()}) ||
                          is({"SLICE", "ORIGIN", p.back().c_str()})))
      return place(lastAxis);
    if (lastAxis >= 0 && (is({"TRANSFORMMIN", p.back().c_str()}) ||
                          is({"TRANSFORMMAX", p.back().c_str()})))
      return length();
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

// The RAWDATA lines of C moved: the termination line's points, and a
// geometry's points or sizes (relative to its anchor: lengths).
void MoveRawData(const Command_s &C, const Move_s &Move, std::vector<std::string> &Lines) {
  if (C.RawEnd <= C.RawFirst)
    return;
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
    if (!C.Find({e.Path[0], "SHOWLABELS"}))
      Add[e.Line] += "    SHOWLABELS = NO\n";
  }
}

// The layout with Move made.
std::string MovedLayout(const Layout_s &Layout, const Move_s &Move) {
  std::vector<std::string> lines = Layout.Lines;
  Additions_t add;
  for (const Command_s &c : Layout.Commands) {
    for (const Entry_s &e : c.Entries)
      if (const std::optional<std::string> moved = MovedValue(c, e, Move)) {
        const size_t eq = lines[e.Line].find('=');
        lines[e.Line] = lines[e.Line].substr(0, eq + 1) + " " + *moved;
      }
    MoveRawData(c, Move, lines);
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
  std::string macro;
  std::set<int> scaled;
  for (const std::set<int> &vars : Plot.AxisVars)
    if (Move.Scale != 1)
      scaled.insert(vars.begin(), vars.end());
  if (Move.Scale != 1)
    scaled.insert(Plot.ErrorVars.begin(), Plot.ErrorVars.end());
  // Scaled first, then moved: v * Scale + Offset.
  for (int v : scaled) {
    const std::string var = "V" + std::to_string(v);
    macro += "$!ALTERDATA EQUATION = '" + var + " = " + var + " * " + Number(Move.Scale) + "'\n";
  }
  for (int axis = 0; axis < 3; ++axis)
    for (int v : Plot.AxisVars[size_t(axis)]) {
      const std::string var = "V" + std::to_string(v);
      if (Move.Moves(axis))
        macro += "$!ALTERDATA EQUATION = '" + var + " = " + var + " + " +
                 Number(Move.Offset[size_t(axis)]) + "'\n";
    }
  return macro;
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
  }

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
      const std::string text = testsupport::ReadFile(File(n, "plot", "lay").string());
      if (text.empty()) {
        ADD_FAILURE() << name << ": no layout";
        continue;
      }
      const Layout_s layout = ParseLayout(text);
      const Plot_s plot = ReadPlot(layout);
      const fs::path here = File(n, "here", "lay");
      std::ofstream(here) << MovedLayout(layout, Move_s{});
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
        std::ofstream(moved) << MovedLayout(layout, move);
        Cases.push_back({n, move.Name, moved, AlterData(plot, move), row, plot.ActiveMaps,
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
};

TEST_F(OriginSweep, EveryPlotAwayFromTheOriginDrawsItsPictureInEps) {
  Sweep(Output_e::Eps);
}

TEST_F(OriginSweep, EveryPlotAwayFromTheOriginDrawsItsPictureOnTheScreen) {
  Sweep(Output_e::Raster);
}

} // namespace originsweep
