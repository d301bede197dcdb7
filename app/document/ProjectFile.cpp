// Reading and writing the project file. One transfer routine per block
// serves both directions, so the order of the fields is written down once;
// v is the version read (the current version when writing), and a field
// that only some versions hold is guarded by its comparison.
//
// Encodings: int 4 bytes, double 8, float 4, BYTE 1, all little-endian; a
// string in the archive's length-prefixed form; a list is an int count and
// its entries; an optional array is an int that is non-zero when the array
// follows.
//
// Reading checks every count and index before it is used: counts must not be
// negative nor promise more entries than the file still holds, plume lines
// must name a kind, option and species of the plume-line table, the polygon
// count must fit its arrays and the transport option must be 1 to 5. The
// stored row and column counts must agree with the grid lines, and every
// feature cell must lie in the grid. Every double and float read must be
// a finite number, and so must every one written: the writer refuses a
// project that holds another, naming the part of the project that holds
// it, before anything of the file on disk is replaced.
#include "app/document/ProjectFile.h"

#include "platform/os/NumberText.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <type_traits>

namespace {

// The archive in either direction, with the version that decides which
// fields are present.
class ProjectStream {
public:
  ProjectStream(archive::Archive &Ar, int32_t Version) : v(Version), m_ar(Ar) {}

  const int32_t v;
  bool loading() const { return m_ar.IsLoading(); }
  bool storing() const { return m_ar.IsStoring(); }
  archive::Archive &archive() { return m_ar; }

  // Every number read or written passes here: a double or float that is
  // not finite (a NaN or an infinity, which no dialog lets in and no
  // analysis can use) refuses the file, and is never written, since the
  // reader would refuse the file written.
  template <typename T>
  void io(T &Value) {
    if (!loading()) {
      if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(Value))
          throw ProjectFileError("The project cannot be saved: a value of " + m_part + m_field +
                                 " is " + os::RoundTripText(Value) + ", not a finite number.");
      m_ar << Value;
      return;
    }
    m_ar >> Value;
    if constexpr (std::is_floating_point_v<T>)
      if (!std::isfinite(Value)) {
        // Where the value starts in the file, for the one who mends it.
        const long End = std::ftell(m_ar.GetFile());
        const std::string Where =
            End >= long(sizeof Value) ? " at byte " + std::to_string(End - long(sizeof Value)) : "";
        fail("a value of " + m_part + m_field + Where + " is " + os::RoundTripText(Value) +
             ", not a finite number");
      }
  }
  // A field named in a refusal ("well 'W-1' (X)").
  template <typename T>
  void io(T &Value, const char *Field) {
    m_field = std::string(" (") + Field + ")";
    io(Value);
    m_field.clear();
  }

  // The part of the project whose values follow, as a refusal to write
  // one names it ("the grid", "well 'W-1'").
  void part(std::string Name) { m_part = std::move(Name); }
  template <typename T, size_t N>
  void io(T (&Values)[N]) {
    for (T &Value : Values)
      io(Value);
  }
  void io(LogicalPoint &Point) {
    io(Point.x);
    io(Point.y);
  }

  // A value written as Written and dropped when read.
  template <typename T>
  void unused(T Written) {
    io(Written);
  }

  // Entry Index of a list held in Values: read, it is appended (the lists
  // are emptied before they are read); written, a missing entry is written
  // as a zero value.
  template <typename T>
  void element(std::vector<T> &Values, size_t Index) {
    if (loading()) {
      T Value{};
      io(Value);
      Values.push_back(std::move(Value));
      return;
    }
    T Value = Index < Values.size() ? Values[Index] : T{};
    io(Value);
  }

  // The count of a list: written as Count, or read, refusing a negative
  // count and one whose entries of at least EntryBytes bytes would not fit
  // in the rest of the file.
  int32_t count(size_t Count, uint64_t EntryBytes, const char *What) {
    int32_t Value = 0;
    if (storing()) {
      if (Count > static_cast<size_t>(INT32_MAX))
        throw ProjectFileError(std::string("too many ") + What + " to store");
      Value = static_cast<int32_t>(Count);
    }
    io(Value);
    if (loading())
      checkCount(Value, EntryBytes, What);
    return Value;
  }

  // A count read in place (a member that holds a number of entries).
  void countMember(int32_t &Value, const char *What) {
    io(Value);
    if (loading() && Value < 0)
      fail(std::string("negative ") + What);
  }

  void checkCount(int64_t Count, uint64_t EntryBytes, const char *What) {
    if (Count < 0)
      fail(std::string("negative count of ") + What);
    m_ar.EnsureAvailable(static_cast<uint64_t>(Count), EntryBytes);
  }

  [[noreturn]] void fail(const std::string &Why) {
    throw ProjectFileError("project file '" + m_ar.GetFilePath() + "': " + Why);
  }

private:
  archive::Archive &m_ar;
  std::string m_part = "the project";
  std::string m_field;
};

template <typename T>
void ClearAll(std::initializer_list<std::vector<T> *> Lists) {
  for (std::vector<T> *List : Lists)
    List->clear();
}

// ---- Block 1, header
//   version int | grid specified int (0: the file ends) | transport option
//   int | saved flag int | legacy text string (v < 135) | colour background
//   shown int (v >= 139) | title string
void TransferHeader(ProjectStream &S, ProjectState &P) {
  S.io(P.m_transportOption);
  if (S.loading() && !IsValidTransportOption(P.m_transportOption))
    S.fail("transport option " + std::to_string(P.m_transportOption));
  S.io(P.m_projectSaved);
  if (S.v < 135)
    S.unused(std::string());
  if (S.v >= 139)
    S.io(P.m_showColorBackground);
  S.io(P.m_gridTitle);
}

// ---- Block 2, view state and grid
//   12 doubles view extent (slot by slot) | 12 doubles view transform |
//   tick step x double, count int, step y double, count int | rows, columns
//   int | grid start x, stop x, start y, stop y double | 2 reserved doubles |
//   column lines list (X1 Y1 X2 Y2 doubles) | row lines list | reserved list
//   of doubles
void TransferLines(ProjectStream &S, std::vector<int32_t> *Logical[4],
                   std::vector<double> *World[4], size_t LineCount, const char *What) {
  const int32_t Count = S.count(LineCount, 4 * sizeof(double), What);
  if (S.loading())
    for (int End = 0; End < 4; ++End) {
      Logical[End]->clear();
      World[End]->clear();
    }
  for (int32_t Line = 0; Line < Count; ++Line) {
    for (int End = 0; End < 4; ++End)
      S.element(*World[End], Line);
    if (S.loading())
      for (int End = 0; End < 4; ++End)
        Logical[End]->push_back(0);
  }
}

// The stored row and column counts must be those of the grid lines: every
// cell array, cell index and loop over the grid trusts both alike.
void CheckGridCount(ProjectStream &S, int32_t Stored, int32_t FromLines, const char *What) {
  if (Stored < 0 || Stored != FromLines)
    S.fail(std::to_string(Stored) + " " + What + " stored for " + std::to_string(FromLines + 1) +
           " " + What + " lines");
}

void CheckGridCounts(ProjectStream &S, const ProjectState &P) {
  CheckGridCount(S, P.m_nGridRows, P.gridRowsFromLines(), "row");
  CheckGridCount(S, P.m_nGridCols, P.gridColumnsFromLines(), "column");
}

// The grid lines of each direction ascend: every cell has a width, which
// the cell search, the drawing and the analyses divide by.
void CheckGridLinesAscend(ProjectStream &S, const std::vector<double> &Lines, const char *What) {
  for (size_t Line = 0; Line < Lines.size(); ++Line) {
    char Where[160];
    if (!std::isfinite(Lines[Line])) {
      std::snprintf(Where, sizeof Where, "%s line %zu is not a number", What, Line + 1);
      S.fail(Where);
    }
    if (Line > 0 && !(Lines[Line] > Lines[Line - 1])) {
      std::snprintf(Where, sizeof Where, "%s line %zu at %g does not lie beyond line %zu at %g",
                    What, Line + 1, Lines[Line], Line, Lines[Line - 1]);
      S.fail(Where);
    }
  }
}

// The extent of one direction of the grid lies in the range the grid
// dialog takes: the reader refuses another, the writer never writes one.
void CheckGridExtent(ProjectStream &S, double Start, double Stop, const char *Direction) {
  if (isGridExtent(Start, Stop))
    return;
  char Why[200];
  std::snprintf(Why, sizeof Why, "the grid's %s extent %s to %s is none the grid dialog takes",
                Direction, os::RoundTripText(Start).c_str(), os::RoundTripText(Stop).c_str());
  if (S.loading())
    S.fail(Why);
  throw ProjectFileError(std::string("The project cannot be saved: ") + Why + ".");
}

// Rows or columns: written as the count the grid lines give, since adding
// or removing a line in the view leaves the member as it was and the
// reader refuses a count that disagrees with the lines.
void TransferGridCount(ProjectStream &S, int32_t &Member, const std::vector<int32_t> &Lines) {
  if (S.loading() || Lines.empty()) {
    S.io(Member);
    return;
  }
  S.unused(static_cast<int32_t>(Lines.size()) - 1);
}

void TransferGrid(ProjectStream &S, ProjectState &P) {
  for (int Slot = 0; Slot < 3; ++Slot)
    for (int Value = 0; Value < 4; ++Value)
      S.io(P.m_viewExtent[Value][Slot]);
  for (int Slot = 0; Slot < 3; ++Slot)
    for (int Value = 0; Value < 4; ++Value)
      S.io(P.m_viewTransform[Value][Slot]);
  S.io(P.m_tickStepX);
  S.io(P.m_tickCountX);
  S.io(P.m_tickStepY);
  S.io(P.m_tickCountY);
  TransferGridCount(S, P.m_nGridRows, P.m_rowLineLY1);
  TransferGridCount(S, P.m_nGridCols, P.m_colLineLX1);
  S.io(P.m_gridStartX, "start x");
  S.io(P.m_gridStopX, "stop x");
  S.io(P.m_gridStartY, "start y");
  S.io(P.m_gridStopY, "stop y");
  CheckGridExtent(S, P.m_gridStartX, P.m_gridStopX, "x");
  CheckGridExtent(S, P.m_gridStartY, P.m_gridStopY, "y");
  S.io(P.m_reservedA);
  S.io(P.m_reservedB);

  std::vector<int32_t> *ColLogical[4] = {&P.m_colLineLX1, &P.m_colLineLY1, &P.m_colLineLX2,
                                         &P.m_colLineLY2};
  std::vector<double> *ColWorld[4] = {&P.m_colLineX1, &P.m_colLineY1, &P.m_colLineX2,
                                      &P.m_colLineY2};
  TransferLines(S, ColLogical, ColWorld, P.m_colLineLX1.size(), "column lines");
  std::vector<int32_t> *RowLogical[4] = {&P.m_rowLineLX1, &P.m_rowLineLY1, &P.m_rowLineLX2,
                                         &P.m_rowLineLY2};
  std::vector<double> *RowWorld[4] = {&P.m_rowLineX1, &P.m_rowLineY1, &P.m_rowLineX2,
                                      &P.m_rowLineY2};
  TransferLines(S, RowLogical, RowWorld, P.m_rowLineLY1.size(), "row lines");
  if (S.loading()) {
    CheckGridCounts(S, P);
    CheckGridLinesAscend(S, P.m_colLineX1, "column");
    CheckGridLinesAscend(S, P.m_rowLineY1, "row");
  }

  const int32_t Reserved = S.count(P.m_reservedArray.size(), sizeof(double), "reserved values");
  if (S.loading())
    P.m_reservedArray.clear();
  for (int32_t Index = 0; Index < Reserved; ++Index)
    S.element(P.m_reservedArray, Index);
}

// ---- Block 3, aquifer and units
//   conductivity, porosity, recharge doubles | 7 unit indices int | 9 unit
//   factors double | labels: length, conductivity, pumping, recharge, time,
//   mass, concentration | soil label (v >= 140) | dispersion label
void TransferUnits(ProjectStream &S, ProjectState &P) {
  S.io(P.m_hydraulicConductivity, "hydraulic conductivity");
  S.io(P.m_effectivePorosity, "porosity");
  S.io(P.m_recharge, "recharge");
  for (int32_t *Index : {&P.m_lengthUnit, &P.m_conductivityUnit, &P.m_pumpingUnit,
                         &P.m_rechargeUnit, &P.m_timeUnit, &P.m_massUnit, &P.m_concUnit})
    S.io(*Index);
  if (S.loading())
    clampUnitIndices(P);
  for (double *Factor :
       {&P.m_lengthFactor, &P.m_conductivityFactor, &P.m_pumpingFactor, &P.m_rechargeFactor,
        &P.m_timeFactor, &P.m_rateFactor, &P.m_massFactor, &P.m_concFactor, &P.m_dispersionFactor})
    S.io(*Factor);
  for (std::string *Label : {&P.m_lengthLabel, &P.m_conductivityLabel, &P.m_pumpingLabel,
                             &P.m_rechargeLabel, &P.m_timeLabel, &P.m_massLabel, &P.m_concLabel})
    S.io(*Label);
  if (S.v >= 140)
    S.io(P.m_soilConcLabel);
  S.io(P.m_dispersionLabel);
}

// ---- Block 4, transport parameters
//   transport int | per option: longitudinal, transverse dispersivity,
//   molecular diffusion, bulk density doubles | soil decay x5, groundwater
//   decay x5 doubles | per option: Kd, sorption mass, fraction double, sites
//   int, median, std. dev. double, model int | Kd of PCE, TCE, DCE, VC
void TransferTransport(ProjectStream &S, ProjectState &P) {
  S.io(P.m_transportSpareB);
  for (int Option = 0; Option < TransportOptionCount; ++Option) {
    S.io(P.m_longDispersivity[Option]);
    S.io(P.m_transDispersivity[Option]);
    S.io(P.m_molDiffusion[Option]);
    S.io(P.m_bulkDensity[Option]);
  }
  S.io(P.m_soilDecay);
  S.io(P.m_groundwaterDecay);
  for (int Option = 0; Option < TransportOptionCount; ++Option) {
    S.io(P.m_kd[Option]);
    S.io(P.m_sorptionMass[Option]);
    S.io(P.m_sorptionFraction[Option]);
    S.io(P.m_numSorptionSites[Option]);
    S.io(P.m_sorptionMedian[Option]);
    S.io(P.m_sorptionStdDev[Option]);
    S.io(P.m_sorptionModel[Option]);
  }
  S.io(P.m_kdPCE);
  S.io(P.m_kdTCE);
  S.io(P.m_kdDCE);
  S.io(P.m_kdVC);
}

// ---- Block 5, reference head, regional flow and no-flow boundary
//   ref. head set, command, cell valid int | x, y double | logical x, y int |
//   2 reserved ints | head, gradient, direction, radius double | regional
//   flow given int (v >= 133) | DXF file string (v >= 133) | show ref. head
//   int | saturated thickness, flow parameter double | no-flow valid int |
//   4 no-flow states int | 10 geometry doubles | 4 logical ends, polygon
//   count int | 6 x (x, y double, logical x, y int) | slope, intercept,
//   angle double | vertical int | line cells list (row, column int) |
//   region valid int
void TransferNoFlow(ProjectStream &S, ProjectState &P) {
  S.io(P.m_refHeadSet);
  S.io(P.m_refHeadOn);
  S.io(P.m_refHeadCellValid);
  S.io(P.m_refHeadX, "reference head x");
  S.io(P.m_refHeadY, "reference head y");
  S.io(P.m_refHeadCol);
  S.io(P.m_refHeadRow);
  S.unused(int32_t(0));
  S.unused(int32_t(0));
  S.io(P.m_refHead, "reference head");
  S.io(P.m_gradient, "gradient");
  S.io(P.m_flowDirection, "direction of flow");
  S.io(P.m_radiusOfInfluence, "radius of influence");
  if (S.v >= 133) {
    S.io(P.m_regionalFlowGiven);
    S.io(P.m_dxfFileName);
  }
  S.io(P.m_showRefHead);
  S.io(P.m_saturatedThickness, "saturated thickness");
  S.io(P.m_flowSpareB);

  S.io(P.m_noFlowValid);
  if (S.loading())
    P.m_noFlowValid = 1;
  S.io(P.m_noFlowLineOn);
  S.io(P.m_noFlowPointOn);
  S.io(P.m_noFlowDefined);
  S.io(P.m_noFlowComplete);
  for (double *Value :
       {&P.m_noFlowX1, &P.m_noFlowY1, &P.m_noFlowX2, &P.m_noFlowY2, &P.m_inactiveX, &P.m_inactiveY})
    S.io(*Value);
  S.io(P.m_noFlowEnds);
  S.io(P.m_noFlowEndsLogical);
  S.io(P.m_noFlowPolyCount);
  if (S.loading() && (P.m_noFlowPolyCount < 0 || P.m_noFlowPolyCount > ProjectState::NoFlowPolyMax))
    S.fail("no-flow polygon of " + std::to_string(P.m_noFlowPolyCount) + " vertices");
  for (int Vertex = 0; Vertex < ProjectState::NoFlowPolyMax; ++Vertex) {
    S.io(P.m_noFlowPolyX[Vertex]);
    S.io(P.m_noFlowPolyY[Vertex]);
    S.io(P.m_noFlowPolyPoints[Vertex]);
  }
  S.io(P.m_noFlowSlope);
  S.io(P.m_noFlowIntercept);
  S.io(P.m_noFlowAngle);
  S.io(P.m_noFlowVertical);

  const int32_t Cells =
      S.count(P.m_noFlowLineRow.size(), 2 * sizeof(int32_t), "no-flow line cells");
  if (S.loading())
    ClearAll<int32_t>({&P.m_noFlowLineRow, &P.m_noFlowLineCol});
  for (int32_t Cell = 0; Cell < Cells; ++Cell) {
    S.element(P.m_noFlowLineRow, Cell);
    S.element(P.m_noFlowLineCol, Cell);
  }

  S.io(P.m_noFlowRegionValid);
  if (S.loading())
    P.m_noFlowRegionValid = 0;
}

// ---- Block 6, wells, points and river cells
//   wells list | well counter int | NWELL int (v >= 151) | points list
//   (v >= 151) | point counter int (v >= 151) | river, lake counters int |
//   NRM int | NRM doubles AREA
// Well: flags int, name string, logical x, y int, extra, col, row int,
// x, y, radius, rate float, marked for delete int.
// Point: name string, logical x, y int, col, row int, x, y float, extra int.
constexpr uint64_t MinWellBytes = 4 + 1 + 8 + 12 + 16 + 4;
constexpr uint64_t MinPointBytes = 1 + 8 + 8 + 8 + 4;

void TransferWell(ProjectStream &S, CWellRecord &Well) {
  S.io(Well.wellFlags);
  S.io(Well.name);
  S.part("well '" + Well.name + "'");
  S.io(Well.logicalX);
  S.io(Well.logicalY);
  S.io(Well.extra);
  S.io(Well.col);
  S.io(Well.row);
  S.io(Well.x, "X");
  S.io(Well.y, "Y");
  S.io(Well.radius, "radius");
  S.io(Well.rate, "rate");
  S.io(Well.markedForDelete);
}

void TransferPoint(ProjectStream &S, CMonitorPoint &Point) {
  S.io(Point.name);
  S.part("monitor point '" + Point.name + "'");
  S.io(Point.logicalX);
  S.io(Point.logicalY);
  S.io(Point.col);
  S.io(Point.row);
  S.io(Point.x, "X");
  S.io(Point.y, "Y");
  S.io(Point.extra);
}

template <typename Record, typename Transfer>
void TransferRecordList(ProjectStream &S, std::list<Record> &List, uint64_t MinBytes,
                        const char *What, Transfer TransferOne) {
  const int32_t Count = S.count(List.size(), MinBytes, What);
  if (S.storing()) {
    for (Record &Item : List)
      TransferOne(S, Item);
    return;
  }
  for (int32_t Index = 0; Index < Count; ++Index)
    TransferOne(S, List.emplace_back());
}

void TransferWellsAndPoints(ProjectStream &S, ProjectState &P) {
  TransferRecordList(S, P.m_wellList, MinWellBytes, "wells", TransferWell);
  S.io(P.m_wellCounter);
  if (S.v >= 151) {
    S.countMember(P.NWELL, "well count");
    TransferRecordList(S, P.m_pointList, MinPointBytes, "monitor points", TransferPoint);
    S.io(P.m_pointCounter);
  }
  S.io(P.m_riverCounter);
  S.io(P.m_lakeCounter);
  S.part("the river and lake cells");

  S.countMember(P.NRM, "river and lake cell count");
  if (S.loading()) {
    S.checkCount(P.NRM, sizeof(double), "river and lake areas");
    P.m_nRiverEntries = P.NRM;
    P.AREA.clear();
  }
  for (int32_t Entry = 0; Entry < P.NRM; ++Entry)
    S.element(P.AREA, Entry);
}

// ---- Block 7, features: a list of feature records.
//   id int | name string | value1, value2 double | complete, kind int |
//   value3, value4 double | 4 ints, rowFirst, rowLast, colFirst, colLast int |
//   points list | option, species int | label string | cells valid int |
//   perimeter list (aux, flag, row, col int, x, y, conductance, stage
//   double) | interior list (kind 1: aux, row, col int, x, y double) |
//   value5 double | Gaussian results present int | kind 3 and present:
//   NX, NY, N int, NX * NY doubles, N x 6 doubles
// A point: x, y double; rivers and lakes: row, col, start int; rivers: good
// data int, text A, text B string, stage, conductance double; plume lines:
// good data int, concentration double.
void TransferFeaturePoints(ProjectStream &S, CSiteFeature &F) {
  const bool RiverOrLake = F.kind == FeatureRiver || F.kind == FeatureLake;
  const bool Plume = IsPlumeLineKind(F.kind);
  const int32_t Points = S.count(F.xSegmentPt.size(), 2 * sizeof(double), "feature points");
  for (int32_t Point = 0; Point < Points; ++Point) {
    S.element(F.xSegmentPt, Point);
    S.element(F.ySegmentPt, Point);
    if (RiverOrLake) {
      S.element(F.rowSegmentPt, Point);
      S.element(F.colSegmentPt, Point);
      S.element(F.startSegmentPt, Point);
    }
    if (F.kind == FeatureRiver) {
      S.element(F.goodData, Point);
      S.element(F.pPointTextA, Point);
      S.element(F.pPointTextB, Point);
      S.element(F.pointStage, Point);
      S.element(F.pointConductance, Point);
    }
    if (Plume) {
      S.element(F.goodData, Point);
      S.element(F.pointConc, Point);
    }
  }
  if (S.loading()) {
    F.pXCopy = F.xSegmentPt;
    F.pXCopy.push_back(0.0);
    F.pYCopy = F.ySegmentPt;
    F.hasCoordCopy = 1;
  }
}

// A cell (1-based row and column) of a feature read from the file must lie
// in the grid: the flow gathering hands these cells to the solver as indices.
void CheckFeatureCell(ProjectStream &S, const ProjectState &P, int32_t Row, int32_t Col) {
  if (Row < 1 || Row > P.m_nGridRows || Col < 1 || Col > P.m_nGridCols)
    S.fail("feature cell (row " + std::to_string(Row) + ", column " + std::to_string(Col) +
           ") outside the grid of " + std::to_string(P.m_nGridRows) + " x " +
           std::to_string(P.m_nGridCols) + " cells");
}

void CheckFeatureCells(ProjectStream &S, const ProjectState &P, const CSiteFeature &F) {
  for (size_t Cell = 0; Cell < F.rowPerimeter.size(); ++Cell)
    CheckFeatureCell(S, P, F.rowPerimeter[Cell], F.colPerimeter[Cell]);
  for (size_t Cell = 0; Cell < F.rowInterior.size(); ++Cell)
    CheckFeatureCell(S, P, F.rowInterior[Cell], F.colInterior[Cell]);
}

void TransferFeatureCells(ProjectStream &S, const ProjectState &P, CSiteFeature &F) {
  const int32_t Perimeter =
      S.count(F.rowPerimeter.size(), 4 * sizeof(int32_t) + 4 * sizeof(double), "perimeter cells");
  for (int32_t Cell = 0; Cell < Perimeter; ++Cell) {
    S.element(F.auxPerimeter, Cell);
    S.element(F.flagPerimeter, Cell);
    S.element(F.rowPerimeter, Cell);
    S.element(F.colPerimeter, Cell);
    S.element(F.xCellCentrodPerimeter, Cell);
    S.element(F.yCellCentrodPerimeter, Cell);
    S.element(F.cellConductance, Cell);
    S.element(F.cellStage, Cell);
  }
  if (F.kind == FeatureLake) {
    const int32_t Interior =
        S.count(F.rowInterior.size(), 3 * sizeof(int32_t) + 2 * sizeof(double), "interior cells");
    for (int32_t Cell = 0; Cell < Interior; ++Cell) {
      S.element(F.auxInterior, Cell);
      S.element(F.rowInterior, Cell);
      S.element(F.colInterior, Cell);
      S.element(F.xCellCentroidInterior, Cell);
      S.element(F.yCellCentroidInterior, Cell);
    }
  }
  // The plume lines of the oldest files get their cells walked anew after
  // reading; the cells they hold are not used.
  const bool CellsRecomputed = S.v < 133 && IsPlumeLineKind(F.kind);
  if (S.loading() && !CellsRecomputed)
    CheckFeatureCells(S, P, F);
}

void TransferGaussResults(ProjectStream &S, CSiteFeature &F) {
  S.countMember(F.gaussNX, "Gaussian grid columns");
  S.countMember(F.gaussNY, "Gaussian grid rows");
  S.countMember(F.gaussN, "Gaussian result rows");
  const int64_t GridValues = int64_t(F.gaussNX) * F.gaussNY;
  if (S.loading()) {
    S.checkCount(GridValues, sizeof(double), "Gaussian grid values");
    S.checkCount(F.gaussN, 6 * sizeof(double), "Gaussian result rows");
  }
  for (int64_t Value = 0; Value < GridValues; ++Value)
    S.element(F.pGaussGrid, static_cast<size_t>(Value));
  for (int32_t Row = 0; Row < F.gaussN; ++Row)
    for (std::vector<double> *Results :
         {&F.pGaussA, &F.pGaussB, &F.pGaussC, &F.pGaussD, &F.pGaussE, &F.pGaussF})
      S.element(*Results, Row);
}

void TransferFeature(ProjectStream &S, ProjectState &P, CSiteFeature &F) {
  S.io(F.id);
  S.io(F.name);
  S.part("feature '" + F.name + "'");
  S.io(F.value1);
  S.io(F.value2);
  S.io(F.complete);
  S.io(F.kind);
  if (S.loading() && (F.kind < FeatureRiver || F.kind > FeatureRightPlume))
    S.fail("feature kind " + std::to_string(F.kind));
  S.io(F.value3);
  S.io(F.value4);
  S.io(F.ints);
  S.io(F.rowFirst);
  S.io(F.rowLast);
  S.io(F.colFirst);
  S.io(F.colLast);
  TransferFeaturePoints(S, F);
  S.io(F.option);
  S.io(F.species);
  if (S.loading() && IsPlumeLineKind(F.kind)) {
    if (!IsValidTransportOption(F.option) || F.species < 1 || F.species > MaxSpeciesCount)
      S.fail("plume line of option " + std::to_string(F.option) + ", species " +
             std::to_string(F.species));
    P.m_plumeLines[F.kind - FeatureLeftPlume][F.option - 1][F.species - 1] = &F;
  }
  S.io(F.label);
  S.io(F.cellsValid);
  TransferFeatureCells(S, P, F);
  S.io(F.value5);
  S.io(F.gaussComputed);
  if (F.kind == FeatureCenterPlume && F.gaussComputed)
    TransferGaussResults(S, F);
  if (S.loading() && S.v < 138)
    F.gaussComputed = 0;
}

// An unfinished plume line is not stored; rivers and lakes always are.
bool IsStored(const CSiteFeature &F) {
  return !IsPlumeLineKind(F.kind) || F.complete != 0;
}

void TransferFeatures(ProjectStream &S, ProjectState &P) {
  size_t Stored = 0;
  for (const CSiteFeature &F : P.m_featureList)
    Stored += IsStored(F);
  const int32_t Count = S.count(Stored, 1, "features");
  if (S.storing()) {
    for (CSiteFeature &F : P.m_featureList)
      if (IsStored(F))
        TransferFeature(S, P, F);
    return;
  }
  for (int32_t Index = 0; Index < Count; ++Index) {
    CSiteFeature &F = P.m_featureList.emplace_back();
    if (Index == 0)
      P.m_pCurrentFeature = &F;
    TransferFeature(S, P, F);
  }
}

// ---- Block 8, plume state and display
//   plume selection 3 ints | 30 x (display, activate int) | 30 x
//   (background, river, lake, well, aquifer double) | title font (v >= 136):
//   point size, height, point size, height, weight int, italic, underline,
//   strike-out BYTE, face string, colour int | overlay and show flags 5 ints
//   (v >= 135) | 7 show flags, 5 colours int (v >= 142) | overlay colour int
//   (v >= 150) | grey scale int (v >= 144) | legacy overlay (v < 133)
void TransferLegacyOverlay(ProjectStream &S, ProjectState &P) {
  for (int32_t *Flag : {&P.m_noDxfOverlay, &P.m_showDxfOverlay, &P.m_showDxfText, &P.m_showDxfArcs,
                        &P.m_showBoundaryNames})
    S.io(*Flag);
  // Only ever read: the overlay now lives in its own file.
  DxfLineTable &Lines = P.m_pDxfLines;
  const int32_t LineCount = S.count(0, 4 * sizeof(double), "overlay lines");
  for (int32_t Index = 0; Index < LineCount; ++Index)
    for (std::vector<double> *Column : {&Lines.x1, &Lines.y1, &Lines.x2, &Lines.y2})
      S.element(*Column, Index);
  DxfTextTable &Texts = P.m_pDxfTexts;
  const int32_t TextCount = S.count(0, 5 * sizeof(double) + 1, "overlay texts");
  for (int32_t Index = 0; Index < TextCount; ++Index) {
    S.element(Texts.x, Index);
    S.element(Texts.y, Index);
    S.element(Texts.text, Index);
    for (std::vector<double> *Column : {&Texts.height, &Texts.widthFactor, &Texts.rotation})
      S.element(*Column, Index);
  }
  DxfCircleTable &Circles = P.m_pDxfCircles;
  const int32_t CircleCount = S.count(0, 3 * sizeof(double), "overlay circles");
  for (int32_t Index = 0; Index < CircleCount; ++Index)
    for (std::vector<double> *Column : {&Circles.x, &Circles.y, &Circles.radius})
      S.element(*Column, Index);
  DxfArcTable &Arcs = P.m_pDxfArcs;
  const int32_t ArcCount = S.count(0, 5 * sizeof(double), "overlay arcs");
  for (int32_t Index = 0; Index < ArcCount; ++Index)
    for (std::vector<double> *Column :
         {&Arcs.x, &Arcs.y, &Arcs.radius, &Arcs.startAngle, &Arcs.endAngle})
      S.element(*Column, Index);
  P.clearDxfOverlay();
}

void TransferDisplay(ProjectStream &S, ProjectState &P) {
  S.io(P.m_plumeSelection1);
  S.io(P.m_plumeSelection2);
  S.io(P.m_plumeSelection3);
  for (int Option = 0; Option < TransportOptionCount; ++Option)
    for (int Species = 0; Species < MaxSpeciesCount; ++Species) {
      S.io(P.m_plumeDisplay[Option][Species]);
      S.io(P.m_plumeActivate[Option][Species]);
    }
  for (int Option = 0; Option < TransportOptionCount; ++Option)
    for (int Species = 0; Species < MaxSpeciesCount; ++Species) {
      InflowConc &Inflow = P.m_inflowConc[Option][Species];
      S.io(P.m_backgroundConc[Option][Species]);
      S.io(Inflow.river);
      S.io(Inflow.lake);
      S.io(Inflow.well);
      S.io(Inflow.aquifer);
    }
  if (S.v >= 136) {
    // The first pair is an older copy of the second.
    S.io(P.m_titlePointSize);
    S.io(P.m_titleFontHeight);
    S.io(P.m_titlePointSize);
    S.io(P.m_titleFontHeight);
    S.io(P.m_titleFontWeight);
    S.io(P.m_titleItalic);
    S.io(P.m_titleUnderline);
    S.io(P.m_titleStrikeOut);
    S.io(P.m_titleFontFace);
    S.io(P.m_titleColor);
  }
  if (S.loading() && S.v < 151) {
    P.m_titlePointSize = 44;
    P.m_titleFontHeight = 5;
  }
  if (S.v >= 135)
    for (int32_t *Flag : {&P.m_noDxfOverlay, &P.m_showDxfOverlay, &P.m_showDxfText,
                          &P.m_showDxfArcs, &P.m_showBoundaryNames})
      S.io(*Flag);
  if (S.v >= 142) {
    for (int32_t *Flag : {&P.m_showGrid, &P.m_showNoFlow, &P.m_showWells, &P.m_showRivers,
                          &P.m_showLakes, &P.m_showTitle, &P.m_showPlumes})
      S.io(*Flag);
    for (COLORREF *Color : {&P.m_colorBackground, &P.m_colorGrid, &P.m_colorRiverLakeB,
                            &P.m_colorRiverLakeA, &P.m_colorNoFlow})
      S.io(*Color);
  }
  if (S.v >= 150)
    S.io(P.m_colorOverlay);
  if (S.v >= 144)
    S.io(P.m_grayScale);
  if (S.v < 133)
    TransferLegacyOverlay(S, P);
}

// ---- Block 9, constant-concentration boundary points: per option a list
// of (X, Y double, row, column int, one concentration double per species).
void TransferBoundaryPoints(ProjectStream &S, ProjectState &P) {
  for (int Option = 0; Option < TransportOptionCount; ++Option) {
    BoundaryConcPoints &Points = P.m_boundaryConc[Option];
    const size_t Species = Points.conc.size();
    const int32_t Count = S.count(
        Points.X.size(), 2 * sizeof(double) + 2 * sizeof(int32_t) + Species * sizeof(double),
        "boundary points");
    if (S.loading())
      Points.clear();
    for (int32_t Point = 0; Point < Count; ++Point) {
      S.element(Points.X, Point);
      S.element(Points.Y, Point);
      S.element(Points.row, Point);
      S.element(Points.col, Point);
      for (std::vector<double> &Conc : Points.conc)
        S.element(Conc, Point);
    }
  }
}

// ---- Block 10, analysis state and flow results
//   transport parameter double, steps int | grid specified (ignored when
//   read: the header's flag decides), 4 given flags
//   int | 5 x 5 per-option given flags | repaint int, repaint 2 (v >= 143),
//   repaint 3 (v >= 137) | 3 flow counts (v >= 140) | optional cell arrays:
//   saturated thickness double, INACT int, RINFIL double, KINFIL int, inflow
//   kind int | optional node velocities (VX, VY double pairs) | NWMAX, then
//   NWMAX x (col, row int, RWELL, QW double, IW, JW int) | steps int,
//   transport parameter double | time step list (ints) | 5 x assimilative
//   capacity soil, water double | 5 x 3 acceptor kinetics | result state,
//   user macros, debug flag 2 int | 3 debug flags | result well count
//   (v >= 145) | result point count (v >= 151) | field zone count (v >= 145)
//   | plot map count (v >= 146) | result names 5 x 3 strings, 4 from v 151
//   (v >= 147) | result note (v >= 147) | note 2 (v >= 148) | boundary file
//   state (v >= 149) | plume sources (v >= 152)
// Cell arrays have columns x rows entries, node arrays (columns + 1) x
// (rows + 1), the counts taken from the grid lines of block 2.
struct GridSize {
  int64_t Columns;
  int64_t Rows;
};

GridSize GridOf(const ProjectState &P) {
  return {P.gridColumnsFromLines(), P.gridRowsFromLines()};
}

// Checks, when reading, that an array of Count entries of ElementBytes each
// fits the grid (no negative dimension) and the rest of the file.
void CheckGridArray(ProjectStream &S, const GridSize &Grid, int64_t Count, uint64_t ElementBytes,
                    const char *What) {
  if (Grid.Columns < 0 || Grid.Rows < 0)
    S.fail(std::string(What) + " without a grid");
  S.checkCount(Count, ElementBytes, What);
}

template <typename T>
void TransferCellArray(ProjectStream &S, const GridSize &Grid, std::vector<T> &Values,
                       const char *What) {
  const int64_t Count = Grid.Columns * Grid.Rows;
  int32_t Present = !Values.empty() && static_cast<int64_t>(Values.size()) == Count;
  S.part(std::string("the ") + What);
  S.io(Present);
  if (!Present)
    return;
  if (S.loading()) {
    CheckGridArray(S, Grid, Count, sizeof(T), What);
    Values.clear();
  }
  for (int64_t Index = 0; Index < Count; ++Index)
    S.element(Values, static_cast<size_t>(Index));
}

void TransferNodeVelocities(ProjectStream &S, const GridSize &Grid, ProjectState &P) {
  const int64_t Count = (Grid.Columns + 1) * (Grid.Rows + 1);
  int32_t Present = !P.m_pNodeVX.empty() && static_cast<int64_t>(P.m_pNodeVX.size()) == Count &&
                    P.m_pNodeVY.size() == P.m_pNodeVX.size();
  S.part("the node velocities");
  S.io(Present);
  if (!Present)
    return;
  if (S.loading()) {
    CheckGridArray(S, Grid, Count, 2 * sizeof(double), "node velocities");
    ClearAll<double>({&P.m_pNodeVX, &P.m_pNodeVY});
  }
  for (int64_t Index = 0; Index < Count; ++Index) {
    S.element(P.m_pNodeVX, static_cast<size_t>(Index));
    S.element(P.m_pNodeVY, static_cast<size_t>(Index));
  }
}

void TransferWellResults(ProjectStream &S, ProjectState &P) {
  S.part("the well results");
  S.countMember(P.NWMAX, "well result count");
  if (S.loading()) {
    S.checkCount(P.NWMAX, 4 * sizeof(int32_t) + 2 * sizeof(double), "well results");
    if (P.NWMAX != 0) {
      ClearAll<int32_t>({&P.m_pWellElemCol, &P.m_pWellElemRow, &P.IW, &P.JW});
      ClearAll<double>({&P.RWELL, &P.QW});
    }
  }
  for (int32_t Entry = 0; Entry < P.NWMAX; ++Entry) {
    S.element(P.m_pWellElemCol, Entry);
    S.element(P.m_pWellElemRow, Entry);
    S.element(P.RWELL, Entry);
    S.element(P.QW, Entry);
    S.element(P.IW, Entry);
    S.element(P.JW, Entry);
  }
}

void TransferPlumeSources(ProjectStream &S, ProjectState &P) {
  S.part("the plume sources");
  for (int Option = 0; Option < TransportOptionCount; ++Option)
    for (int Species = 0; Species < MaxSpeciesCount; ++Species) {
      S.io(P.m_plumeSourceName[Option][Species]);
      S.io(P.m_surferConcScale[Option][Species]);
      S.io(P.m_surferNX[Option][Species]);
      S.io(P.m_surferNY[Option][Species]);
      S.io(P.m_surferXMax[Option][Species]);
      S.io(P.m_surferXMin[Option][Species]);
      S.io(P.m_surferYMax[Option][Species]);
      S.io(P.m_surferYMin[Option][Species]);
      S.io(P.m_surferValueMax[Option][Species]);
      S.io(P.m_surferValueMin[Option][Species]);
      S.io(P.m_drawnPlumeSet[Option][Species]);
      S.io(P.m_surferPlumeSet[Option][Species]);
      S.io(P.m_plumeEditState[Option][Species]);
      S.io(P.m_plumeChoice[Option][Species]);
      std::vector<double> &Data = P.m_surferPlumeData[Option][Species];
      const int32_t Count = S.count(Data.size(), sizeof(double), "plume source values");
      if (S.loading())
        Data.clear();
      for (int32_t Index = 0; Index < Count; ++Index)
        S.element(Data, Index);
    }
}

void TransferAnalysis(ProjectStream &S, ProjectState &P) {
  S.io(P.m_transportParamB);
  S.io(P.m_transportSteps);
  // The grid flag again: written from the document, but only the header's
  // decides whether a file holds a grid, so the value read is dropped.
  S.unused(P.m_gridSpecified);
  S.io(P.m_transportParamsGiven);
  S.io(P.m_aquiferGiven);
  S.io(P.m_rechargeGiven);
  S.io(P.m_satThicknessGiven);
  for (int Option = 0; Option < TransportOptionCount; ++Option) {
    S.io(P.m_paramsGivenPerOption[Option]);
    S.io(P.m_inflowGiven[Option]);
    S.io(P.m_backgroundGiven[Option]);
    S.io(P.m_boundaryGiven[Option]);
    S.io(P.m_optionGiven5[Option]);
  }
  if (S.storing())
    P.m_needRepaint3 = P.m_needRepaint ? 1 : 0;
  S.io(P.m_needRepaint);
  if (S.v >= 143)
    S.io(P.m_needRepaint2);
  if (S.v >= 137)
    S.io(P.m_needRepaint3);
  if (S.loading() && S.v < 140)
    P.m_needRepaint = P.m_needRepaint3 = 0;
  if (S.v >= 140) {
    S.io(P.m_flowNegativeEntries);
    S.io(P.m_flowRinfilCount);
    S.io(P.m_flowKinfilCount);
  }

  const GridSize Grid = GridOf(P);
  TransferCellArray(S, Grid, P.m_pCellSatThickness, "saturated thickness");
  TransferCellArray(S, Grid, P.INACT, "inactive cells");
  TransferCellArray(S, Grid, P.RINFIL, "infiltration rates");
  TransferCellArray(S, Grid, P.KINFIL, "infiltration cells");
  TransferCellArray(S, Grid, P.m_pCellInflowKind, "inflow kinds");
  TransferNodeVelocities(S, Grid, P);
  TransferWellResults(S, P);
  S.part("the transport analysis inputs");

  S.io(P.m_transportSteps);
  S.io(P.m_transportParamB);
  const int32_t Steps = S.count(P.m_timeStepList.size(), sizeof(int32_t), "time steps");
  if (S.loading())
    P.m_timeStepList.clear();
  for (int32_t Step = 0; Step < Steps; ++Step)
    S.element(P.m_timeStepList, Step);
  for (int Option = 0; Option < TransportOptionCount; ++Option) {
    S.io(P.m_assimCapacitySoil[Option]);
    S.io(P.m_assimCapacityWater[Option]);
  }
  S.io(P.m_acceptorKinetics);
  if (S.loading() && S.v < 148)
    for (auto &Acceptor : P.m_acceptorKinetics)
      Acceptor[0] = 0.02;
  S.io(P.m_resultState);
  S.io(P.m_useUserMacros);
  S.io(P.m_debugFlag2);
  for (int Flag = 0; Flag < 3; ++Flag)
    S.io(P.m_debugFlags[Flag]);

  if (S.v >= 145)
    S.countMember(P.m_resultWellCount, "result well count");
  if (S.v >= 151)
    S.countMember(P.m_resultPointCount, "compliance point count");
  if (S.v >= 145)
    S.countMember(P.m_fieldZoneCount, "field zone count");
  if (S.v >= 146)
    S.countMember(P.m_plotMapCount, "plot map count");
  if (S.v >= 147) {
    const int Names = S.v >= 151 ? 4 : 3;
    for (int Option = 0; Option < TransportOptionCount; ++Option)
      for (int Name = 0; Name < Names; ++Name)
        S.io(P.m_resultNames[Name][Option]);
    S.io(P.m_resultNote);
  }
  if (S.v >= 148)
    S.io(P.m_resultNote2);
  if (S.v >= 149)
    S.io(P.m_bdyFileState);
  if (S.v >= 152)
    TransferPlumeSources(S, P);
}

void TransferBody(ProjectStream &S, ProjectState &P) {
  TransferHeader(S, P);
  S.part("the grid");
  TransferGrid(S, P);
  S.part("the aquifer and units");
  TransferUnits(S, P);
  S.part("the transport parameters");
  TransferTransport(S, P);
  S.part("the regional flow and no-flow boundary");
  TransferNoFlow(S, P);
  S.part("the wells and monitor points");
  TransferWellsAndPoints(S, P);
  TransferFeatures(S, P);
  S.part("the plume concentrations and display");
  TransferDisplay(S, P);
  S.part("the constant-concentration boundary points");
  TransferBoundaryPoints(S, P);
  S.part("the analysis state and flow results");
  TransferAnalysis(S, P);
}

} // namespace

int32_t readProjectFile(archive::Archive &Ar, ProjectState &Project) {
  int32_t Version = 0;
  Ar >> Version;
  Ar >> Project.m_gridSpecified;
  if (!Project.m_gridSpecified)
    return Version;
  ProjectStream Stream(Ar, Version);
  TransferBody(Stream, Project);
  return Version;
}

void writeProjectFile(archive::Archive &Ar, ProjectState &Project) {
  if (!Project.m_gridSpecified)
    throw ProjectFileError("a project without a grid is not stored");
  Ar << ProjectFileVersion << Project.m_gridSpecified;
  ProjectStream Stream(Ar, ProjectFileVersion);
  TransferBody(Stream, Project);
}

std::string projectWriteRefusal(ProjectState &Project) {
  // The bytes go to memory and are dropped.
  char *Buffer = nullptr;
  size_t Size = 0;
  FILE *Sink = open_memstream(&Buffer, &Size);
  if (!Sink)
    return {}; // the write itself still refuses
  std::string Refusal;
  try {
    archive::Archive Discard(Sink, archive::Archive::store);
    writeProjectFile(Discard, Project);
  } catch (const ProjectFileError &Error) {
    Refusal = Error.what();
  } catch (const archive::ArchiveException &) {
    // Memory ran out: not the project's fault, and the write will tell.
  }
  std::fclose(Sink);
  std::free(Buffer);
  return Refusal;
}
