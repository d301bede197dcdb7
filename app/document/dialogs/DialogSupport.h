// Small helpers the input dialogs share: printf-style message texts and the
// steps an opener takes after a dialog that edits document values returned
// OK. The logical position of a world point is the shell's worldToLogical
// (app/document/ShellServices.h).
#pragma once

#include "app/document/ProjectState.h"

#include "platform/grid/GridWnd.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CPluvexDoc;
struct ProjectState;

// The text of a printf format, of any length.
std::string formatMessage(const char *Format, ...) __attribute__((format(printf, 1, 2)));

// A table's cell takes the keyboard: the table has the focus in its dialog,
// on that cell, so that what is typed replaces the cell's value.
void focusCell(grid::GridWnd &Table, grid::ROWCOL Row, grid::ROWCOL Col);
// Refuses the value of a table's cell: Message in a box, then the cell
// takes the keyboard (focusCell), as a dialog's RefuseControl leaves a
// field.
void refuseCell(grid::GridWnd &Table, grid::ROWCOL Row, grid::ROWCOL Col,
                const std::string &Message);

// After an edit of document values: marks the document modified and drops
// the results computed from the edited inputs (Uses, Option and Species as
// ProjectState::dropResultsOf takes them); the map is repainted when it
// showed flow results that are no longer current.
void finishValueEdit(CPluvexDoc &Doc, unsigned Uses = InputFeedsFlow, int Option = 0,
                     int Species = 0);

// Watches the features a dialog edits in place (rivers, plume lines), which
// keep what Back, Next or a refused OK stored even when the dialog ends
// with Cancel: finish compares them with what they held when the watch
// began. A changed value the analyses read (a point, its data, a
// concentration, a stage or conductance) is an input edit (finishValueEdit
// with Uses, Option and Species); a changed name only marks the document
// modified.
class FeatureEditWatch {
public:
  FeatureEditWatch(CPluvexDoc &Doc, const std::function<bool(const CSiteFeature &)> &Watched);
  void finish(unsigned Uses, int Option = 0, int Species = 0);

private:
  struct Inputs {
    const CSiteFeature *feature;
    std::string name;
    std::vector<double> x, y, conductance, stage, conc;
    std::vector<int32_t> given;
    double value1, value2, value5;
    bool sameValues(const CSiteFeature &F) const;
  };
  CPluvexDoc &m_doc;
  std::vector<Inputs> m_before;
};
