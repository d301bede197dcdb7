// Fixture of the editing tests: a project document with a uniform grid laid
// out on the site map, the editing state, and a surface that records what
// the workers ask of the view (palette texts, repaints, the modified mark)
// and serves the palette fields a test typed.
#pragma once

#include "app/document/PluvexDoc.h"
#include "app/document/tests/DocTestSupport.h"
#include "app/edit/EditState.h"
#include "app/edit/GridBuild.h"

#include <map>
#include <string>
#include <utility>

class RecordingSurface : public EditSurface {
public:
  void invalidate(bool Erase) override { ++(Erase ? Erased : Repainted); }
  void setPaletteText(int Palette, int Id, const std::string &Text) override {
    Texts[{Palette, Id}] = Text;
  }
  std::string paletteText(int Palette, int Id) override { return Texts[{Palette, Id}]; }
  void showPaletteItem(int Palette, int Id, bool Show) override { Shown[{Palette, Id}] = Show; }
  void setModified() override { ++Modified; }
  bool editFeatureData(CSiteFeature &) override { return ++DataDialogs, false; }
  bool editWellData(CWellRecord &) override { return ++DataDialogs, false; }
  bool editRegionalFlow() override { return ++DataDialogs, true; }

  // The text last set on a palette control.
  std::string Text(int Palette, int Id) { return Texts[{Palette, Id}]; }

  std::map<std::pair<int, int>, std::string> Texts;
  std::map<std::pair<int, int>, bool> Shown;
  int Erased = 0, Repainted = 0, Modified = 0, DataDialogs = 0;
};

class EditTest : public DocTest {
protected:
  // A grid of Cols x Rows cells over X0..X1, Y0..Y1.
  void MakeGrid(int Cols, int Rows, double X0, double X1, double Y0, double Y1) {
    Doc.m_nGridCols = Cols;
    Doc.m_nGridRows = Rows;
    Doc.m_gridStartX = X0;
    Doc.m_gridStopX = X1;
    Doc.m_gridStartY = Y0;
    Doc.m_gridStopY = Y1;
    rebuildUniformGrid(Doc);
  }
  // The last mouse position at a world point.
  void MouseAt(double X, double Y) {
    State.lastMouse = {worldToLogical(Doc, X, 0), worldToLogical(Doc, Y, 1)};
  }

  CPluvexDoc Doc;
  EditState State;
  RecordingSurface Surface;
  EditContext C{Doc, State, Surface};
};
