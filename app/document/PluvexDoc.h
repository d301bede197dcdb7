// CPluvexDoc, the one document of the site program: the project data of
// ProjectState on the framework's document, with the project file
// (ProjectFile.cpp) and the File Open, Save and Save As commands
// (DocFileCommands.cpp). The view, the dialogs and the analyses read and
// write its members directly.
#pragma once

#include "app/document/ProjectState.h"

#include "platform/afx/Document.h"

#include <string>

class CPluvexDoc : public afx::CDocument, public ProjectState {
public:
  // Builds the defaults, reading the units, the grid and the program links
  // from the profile (section "SETTINGS").
  CPluvexDoc();
  ~CPluvexDoc() override;

  // The project file: reads into a fresh copy of the project and takes it
  // over only when the whole file was read; a bad file throws and leaves
  // the open project as it was. Writes the current version.
  void Serialize(archive::Archive &ar) override;
  bool OnNewDocument() override;
  // The framework's open, refusing an empty file, and keeping the open
  // project, its names and its modified flag when the open fails. The
  // project read names its file (a project without a grid has none).
  bool OnOpenDocument(const std::string &PathName) override;
  // The framework's save (a temporary file renamed over the old one),
  // refused before any file is touched when the project has no grid.
  bool OnSaveDocument(const std::string &PathName) override;

  // The framework's path is the project's own (m_projectPathName): every
  // road that opens, names, empties or saves the project reads and writes
  // that one path. An empty path forgets the project's file.
  const std::string &GetPathName() const override { return m_projectPathName; }
  void SetPathName(const std::string &PathName, bool AddToMRU = true) override;
  // The framework's question before the project is replaced (a recent
  // file): "Save changes to <file name>?", "*.pvx" for a project without a
  // file; Yes saves as File Save does (Save As when it has no file).
  bool SaveModified() override;

  // ---- File commands
  void OnFileOpen();
  void OnFileSave();
  void OnFileSaveAs();
  // Enabled state of File Save and File Save As: a grid is specified.
  bool OnUpdateFileSave() const { return m_gridSpecified != 0; }
  bool OnUpdateFileSaveAs() const { return m_gridSpecified != 0; }
  // The bodies of Save and Save As; TRUE when the project was written.
  bool saveProject();
  bool saveProjectAs();

  // Re-fits the site map to the view extent read and titles the document
  // with the file name.
  void refreshAfterLoad(const std::string &FileName);
  // Maps the full view extent (zoom slot 0) onto the site map's logical
  // square in every zoom slot and lays out the grid lines on that mapping.
  void fitSiteMapToViewExtent();
  // Loads the DXF overlay a project names, or asks what to do when the file
  // is missing.
  void checkDxfOverlayOnLoad();

private:
  // Version of the project file read last (set by Serialize when loading).
  int32_t m_versionRead = 0;
  // TRUE when the project read kept cells of its items that are not the
  // cells of their positions (set by Serialize when loading): it differs
  // from its file.
  bool m_cellsChangedOnRead = false;
  // The steps after a project was read and taken over.
  void finishLoad(const std::string &FilePath);
  // Traces the river or lake read again and takes the trace when its
  // points lie in other cells than the feature keeps, or it crosses other
  // cells; a cell switched off in the cells kept stays off in the trace.
  void takeTraceWhenOther(CSiteFeature &Feature);
};

// The math-library error the run time reports: error type, function name,
// arguments, and the value the function will return.
struct MathErrorInfo {
  int type = 0;
  std::string name;
  double arg1 = 0;
  double arg2 = 0;
  double retval = 0;
};

// Shows the error in an OK box, sets the return value to 0.0 and returns 0
// so that the run time's default handling goes on.
int pluvexMathErrorHook(MathErrorInfo &Error);
