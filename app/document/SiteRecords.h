// The records a site project holds in its lists and tables: pumping wells,
// monitor points, site features (rivers, lakes, plume boundary lines), the
// DXF overlay's entity tables and the constant-concentration boundary points.
// Plain data with the field names the rest of the program uses; the document
// (PluvexDoc.h) owns them, the project file (ProjectFile.cpp) stores them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Windows colour value 0x00BBGGRR.
using COLORREF = uint32_t;

// A point in the view's logical coordinates.
struct LogicalPoint {
  int32_t x = 0;
  int32_t y = 0;
};

// One pumping well.
struct CWellRecord {
  int32_t reserved0 = 0; // not stored
  int32_t wellFlags = 0;
  std::string name;     // "Well %d" for a new well
  int32_t logicalX = 0; // view position where the well was placed
  int32_t logicalY = 0;
  int32_t col = 0; // cell of the well
  int32_t row = 0;
  float x = 0; // world position, internal length
  float y = 0;
  float radius = 0; // internal length
  float rate = 0;   // length^3/day internal
  int32_t markedForDelete = 0;
  int32_t extra = 0; // cell-valid flag
};

// One monitor (compliance) point.
struct CMonitorPoint {
  int32_t reserved0 = 0; // not stored
  std::string name;      // "Mpt %d" for a new point
  int32_t logicalX = 0;
  int32_t logicalY = 0;
  int32_t col = 0;
  int32_t row = 0;
  float x = 0;
  float y = 0;
  int32_t extra = 0;
};

// Kinds of a site feature.
enum SiteFeatureKind : int32_t {
  FeatureRiver = 0,
  FeatureLake = 1,
  FeatureLeftPlume = 2,
  FeatureCenterPlume = 3,
  FeatureRightPlume = 4,
};

inline bool IsPlumeLineKind(int32_t Kind) {
  return Kind >= FeatureLeftPlume && Kind <= FeatureRightPlume;
}

// One river, lake or plume boundary line. The arrays that once were owned
// pointers (pPointTextA, pXCopy, pGaussGrid ...) keep their names and are
// plain vectors: empty where the record has none.
struct CSiteFeature {
  int32_t reserved0 = 0; // not stored
  int32_t id = 0;
  std::string name;
  double value1 = 0; // a lake's stage
  double value2 = 0; // a lake's conductance
  int32_t complete = 0;
  int32_t kind = FeatureRiver;
  double value3 = 0;
  double value4 = 0;
  int32_t ints[4] = {0, 0, 0, 0};
  // Cell box (1-based rows and columns).
  int32_t rowFirst = 0;
  int32_t rowLast = 0;
  int32_t colFirst = 0;
  int32_t colLast = 0;

  // The line's points.
  std::vector<double> xSegmentPt;
  std::vector<double> ySegmentPt;
  std::vector<std::string> pointNames;
  std::vector<std::string> pointNames2;
  std::vector<int32_t> rowSegmentPt; // rivers and lakes: cell of each point
  std::vector<int32_t> colSegmentPt;
  std::vector<int32_t> goodData;        // 1 when the point's values were given
  std::vector<int32_t> startSegmentPt;  // position of the point's cell in the perimeter list
  std::vector<std::string> pPointTextA; // rivers only
  std::vector<std::string> pPointTextB;
  std::vector<double> pointStage;
  std::vector<double> pointConductance;
  std::vector<double> pointConc;
  double value5 = 0;   // a plume line's boundary concentration
  int32_t option = 1;  // transport option of a plume line
  int32_t species = 1; // species of a plume line
  std::string label;
  int32_t hasCoordCopy = 0;
  std::vector<double> pXCopy; // point count + 1 values
  std::vector<double> pYCopy; // point count values
  int32_t cellsValid = 0;

  // Perimeter cell list, in the order of the walk along the line.
  std::vector<int32_t> flagPerimeter;
  std::vector<int32_t> auxPerimeter;
  std::vector<int32_t> rowPerimeter;
  std::vector<int32_t> colPerimeter;
  std::vector<double> xCellCentrodPerimeter;
  std::vector<double> yCellCentrodPerimeter;
  std::vector<double> cellConductance;
  std::vector<double> cellStage;

  // Lakes only: the cells inside the lake that the line does not cross.
  std::vector<int32_t> auxInterior;
  std::vector<int32_t> rowInterior;
  std::vector<int32_t> colInterior;
  std::vector<double> xCellCentroidInterior;
  std::vector<double> yCellCentroidInterior;

  // Gaussian-plume results (centre lines only).
  int32_t gaussComputed = 0;
  int32_t gaussNX = 0;
  int32_t gaussNY = 0;
  int32_t gaussN = 0;
  std::vector<double> pGaussGrid; // gaussNX * gaussNY
  std::vector<double> pGaussA;    // gaussN each
  std::vector<double> pGaussB;
  std::vector<double> pGaussC;
  std::vector<double> pGaussD;
  std::vector<double> pGaussE;
  std::vector<double> pGaussF;

  // Frees the Gaussian-plume results and clears gaussComputed.
  void freeGaussResults();
};

// DXF overlay entity tables, parallel arrays in world coordinates.
struct DxfLineTable {
  std::vector<double> x1, y1, x2, y2;
  void clear();
};
struct DxfTextTable {
  std::vector<double> x, y;
  std::vector<std::string> text;
  std::vector<double> height, widthFactor, rotation;
  void clear();
};
struct DxfCircleTable {
  std::vector<double> x, y, radius;
  void clear();
};
struct DxfArcTable {
  std::vector<double> x, y, radius, startAngle, endAngle;
  void clear();
};

// The constant-concentration boundary points of one transport option: one
// concentration array per species of the option.
struct BoundaryConcPoints {
  std::vector<double> X;
  std::vector<double> Y;
  std::vector<int32_t> col;
  std::vector<int32_t> row;
  std::vector<std::vector<double>> conc;
  void clear();
};

// Default inflow concentrations of one option and species, per source.
struct InflowConc {
  double river = 0;
  double lake = 0;
  double well = 0;
  double aquifer = 0;
};
