// The numeric editing of grid rows and columns: add lines typed one value a
// line, remove a line by double-clicking its coordinate. The grid itself is
// changed by the view's operations, which the view installs here.
#pragma once

#include "platform/afx/Dialog.h"

#include <cstdint>
#include <functional>

class CPluvexDoc;
class CPluvexView;
struct ProjectState;

// The view's grid editing operations. Deletions take the line's logical
// coordinate on the site map, insertions its world coordinate; each
// refuses bad values with its own message.
struct GridEditHooks {
  std::function<void(CPluvexView *, ProjectState &, int32_t LogicalY)> deleteGridRow;
  std::function<void(CPluvexView *, ProjectState &, int32_t LogicalX)> deleteGridColumn;
  std::function<void(CPluvexView *, ProjectState &, double Y)> insertGridRow;
  std::function<void(CPluvexView *, ProjectState &, double X)> insertGridColumn;
  // Puts the view's editing back into its resting state.
  std::function<void(CPluvexView *)> resetEditState;
};
// Installs the operations; returns the previous set.
GridEditHooks SetGridEditHooks(GridEditHooks Hooks);

class CRowColEditDlg : public afx::CDialog {
public:
  CRowColEditDlg();
  CPluvexDoc *m_pDoc = nullptr;

  // Fills the two lists with the interior row and column coordinates.
  void fillLineLists();

protected:
  bool OnInitDialog() override;
  bool OnCommand(win::WPARAM WParam, win::LPARAM LParam) override;

private:
  void deleteSelectedLine(int ListId);
  void applyAdditions();
};

// Runs the dialog, then marks the document modified and resets the view's
// editing state.
void runRowColEditDlg(CPluvexDoc &Doc);
