// The main frame's project-level commands: File New (units, site
// coordinates typed in or taken from a DXF drawing, the grid, the transport
// option), File Close, and the DXF overlay commands that add, load and
// remove the drawing shown under the site map. The drawing itself is read
// by app/io/DxfReader.
#pragma once

#include <string>

class CMainFrame;
class CPluvexDoc;
namespace dxf {
struct DxfDrawing;
}

// File New (57600).
void onFileNew(CMainFrame &Frame);
// File Close (32805), also the first step of File New. FALSE when the
// project was kept (its save failed).
bool newProject(CMainFrame &Frame);
// The view's editing state as a new project has it (no zoom, tool or edit
// in progress) and the palettes closed but the coordinates palette: after
// File New, File Close and a project read.
void clearProjectEditing(CMainFrame &Frame);
// Asks "Save file %s ?" for a modified project and on Yes saves it to its
// own path (Save As when it has none). FALSE when the save failed; the
// modified flag is cleared otherwise.
bool offerToSaveProject(CPluvexDoc &Doc);

// The grid dialog; on OK the document takes the grid. Flag 1 (File New):
// a cancel also hides the site map and its palettes. The view's zoom is
// cleared either way. TRUE when it ended with OK.
bool runGridSpecDialog(CMainFrame &Frame, CPluvexDoc &Doc, int Flag);
// Columns + 1 and rows + 1 equally spaced grid lines over the grid
// extents, the site map's axis ranges and mapping from them, the zoom reset;
// with Flag set the coordinates palette is shown. Always 1.
int layOutUniformGrid(CMainFrame *Frame, CPluvexDoc &Doc, int Flag);

// Add DXF overlay (32911).
void onAddDxfOverlay(CMainFrame &Frame);
// Remove DXF overlay (33017): the overlay, its texts, arcs and the boundary
// names are switched off; the drawing's entities stay.
void onRemoveDxfOverlay(CMainFrame &Frame);
// Asks for a drawing and loads it; Check 0 (File New from a drawing), 1
// (Add DXF overlay), 2 (a project whose overlay file is missing). With
// check 0 the grid extents become the drawing's, rounded outward to nice
// values with their step counts as columns and rows; with the others the
// grid stays as it is. 1 when a drawing was chosen and loaded.
int addDxfOverlay(CMainFrame *Frame, CPluvexDoc &Doc, int Check);
// Loads the drawing at Path (Extension its lower-case extension) into the
// document's overlay; 1 when it was loaded and kept. See addDxfOverlay for
// Check; with 1 and 2 a drawing beyond the grid is loaded only when the
// user agrees.
int loadDxfOverlay(CMainFrame *Frame, CPluvexDoc &Doc, const std::string &Extension,
                   const std::string &Path, int Check);
// Appends what a read kept to the document's overlay tables.
void appendDxfOverlay(CPluvexDoc &Doc, const dxf::DxfDrawing &Drawing);
