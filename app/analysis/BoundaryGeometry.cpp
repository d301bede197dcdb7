// TEMP/BDY.DAT, the cells the plots outline: each cell is a closed
// five-point polyline, up to 50 of them per geometry record, grouped by
// colour. The file holds only geometry records; the macros read it after the
// result data set.
//
//   geometry x=0,y=0,m=grid,t=line,f=point, fc=<colour>, c=<colour>
//   <polylines in this record, at most 50>
//   5                         one polyline per cell:
//   x0 y1 / x0 y0 / x1 y0 / x1 y1 / x0 y1
//
// Every coordinate reads back as the grid line it is.
#include "app/analysis/BoundaryGeometry.h"

#include "app/analysis/EngineProcess.h"

#include "app/document/PluvexDoc.h"
#include "app/document/ShellServices.h"
#include "app/document/SiteCells.h"

#include "platform/afx/MessageBox.h"
#include "platform/os/NumberText.h"
#include "platform/os/ReplacementFile.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int PolylinesPerRecord = 50;

struct Cell {
  int32_t col; // 1-based
  int32_t row;
};

class BoundaryWriter {
public:
  BoundaryWriter(FILE *File, const ProjectState &Doc) : m_file(File), m_doc(Doc) {}

  // Appends the cells (1-based columns and rows) that lie in the grid;
  // cells left over from another grid have no outline to draw.
  void add(std::vector<Cell> &Cells, const std::vector<int32_t> &Cols,
           const std::vector<int32_t> &Rows) const {
    const size_t cols = m_doc.m_colLineX1.size(), rows = m_doc.m_rowLineY1.size();
    for (size_t n = 0; n < Cols.size() && n < Rows.size(); ++n)
      if (Cols[n] >= 1 && static_cast<size_t>(Cols[n]) < cols && Rows[n] >= 1 &&
          static_cast<size_t>(Rows[n]) < rows)
        Cells.push_back({Cols[n], Rows[n]});
  }

  // One group of cells in one colour, in records of up to 50 polylines.
  void writeGroup(const std::vector<Cell> &Cells, const char *Colour) const {
    size_t remaining = Cells.size();
    int position = PolylinesPerRecord;
    for (const Cell &cell : Cells) {
      if (++position > PolylinesPerRecord - 1) {
        position = 0;
        std::fprintf(m_file, "geometry x=0,y=0,m=grid,t=line,f=point, fc=%s, c=%s\n", Colour,
                     Colour);
        std::fprintf(
            m_file, "%d\n",
            static_cast<int>(remaining < PolylinesPerRecord + 1 ? remaining : PolylinesPerRecord));
      }
      writeOutline(cell);
      --remaining;
    }
  }

private:
  void writeOutline(const Cell &C) const {
    const double x0 = m_doc.m_colLineX1[C.col - 1], x1 = m_doc.m_colLineX1[C.col];
    const double y0 = m_doc.m_rowLineY1[C.row - 1], y1 = m_doc.m_rowLineY1[C.row];
    // "%g" where it reads back, else the digits that do: at map
    // coordinates six digits would move an outline feet off its cell.
    const std::string X0 = os::FormatOrRoundTripText("%g", x0),
                      X1 = os::FormatOrRoundTripText("%g", x1),
                      Y0 = os::FormatOrRoundTripText("%g", y0),
                      Y1 = os::FormatOrRoundTripText("%g", y1);
    std::fprintf(m_file, "5\n%s %s\n%s %s\n%s %s\n%s %s\n%s %s\n", X0.c_str(), Y1.c_str(),
                 X0.c_str(), Y0.c_str(), X1.c_str(), Y0.c_str(), X1.c_str(), Y1.c_str(), X0.c_str(),
                 Y1.c_str());
  }

  FILE *m_file;
  const ProjectState &m_doc;
};

} // namespace

int writeBoundaryFile(CPluvexDoc *Doc) {
  Doc->m_bdyFileState = 0;
  const std::string path = projectFolderFile("TEMP", "BDY.DAT");
  os::ReplacementFile file;
  if (!file.Open(path)) {
    afx::AfxMessageBox("Unable to create file " + path);
    return 0;
  }
  const BoundaryWriter writer(file.Stream(), *Doc);

  if (noFlowRegionComplete(*Doc)) {
    Doc->m_bdyFileState = 1;
    std::vector<Cell> cells;
    writer.add(cells, Doc->m_inactiveCol, Doc->m_inactiveRow);
    writer.writeGroup(cells, "custom2"); // the grey of the no-flow region
  }

  std::vector<Cell> riverCells, lakeCells;
  for (const CSiteFeature &feature : Doc->m_featureList) {
    if (feature.kind == FeatureRiver)
      writer.add(riverCells, feature.colPerimeter, feature.rowPerimeter);
    else if (feature.kind == FeatureLake) {
      writer.add(lakeCells, feature.colPerimeter, feature.rowPerimeter);
      writer.add(lakeCells, feature.colInterior, feature.rowInterior);
    } else
      continue;
    Doc->m_bdyFileState = 1;
  }
  writer.writeGroup(riverCells, "blue");
  writer.writeGroup(lakeCells, "blue");

  for (const CWellRecord &well : Doc->m_wellList) {
    Doc->m_bdyFileState = 1;
    std::vector<Cell> cell;
    const GridCell wellCell = siteItemCell(*Doc, well).value_or(GridCell{});
    writer.add(cell, {wellCell.col}, {wellCell.row});
    writer.writeGroup(cell, well.rate > 0 ? "black" : "red");
  }
  // A file that could not be written whole was not created: the old one
  // stays and the macros leave the boundary out.
  if (!file.Commit()) {
    Doc->m_bdyFileState = 0;
    afx::AfxMessageBox("Unable to create file " + path);
    return 0;
  }
  return 1;
}
