// The well-input files of the transport analysis: WELLIN.DAT lists the
// pumping wells and every grid cell with its infiltration flag and rate,
// WELLINDB.DAT the same wells and only the infiltration cells. The flow run
// writes both into FL_OUT, the transport run into TR_OUT.
#pragma once

class CPluvexDoc;

// Writes WELLIN.DAT (Kind 1) or WELLINDB.DAT (Kind 2) into the folder
// FolderName of the project directory: NWELL wells at columns IW and rows JW
// with rates QW (internal units), then the cells of the NUMCOL x NUMROW grid
// whose columns are DX wide and rows DY high, with the document's KINFIL and
// RINFIL. Returns 1 when written, 0 when the file cannot be opened or the
// document has lost its infiltration rates (each with its message).
int GUIwriteWellinDat(CPluvexDoc *Doc, int Kind, const char *FolderName, int NUMCOL, int NUMROW,
                      int NWELL, const int *IW, const int *JW, const double *QW, const double *DX,
                      const double *DY);
