// The boundary geometry file TEMP/BDY.DAT: the outlines of the no-flow
// region's inactive cells, the river and lake cells and the well cells as
// geometry records of the engine's text data files, which the plot macros
// lay over their results.
#pragma once

class CPluvexDoc;

// Writes TEMP/BDY.DAT in the project directory and sets the document's
// m_bdyFileState to 1 when there was anything to draw (0 otherwise).
// Returns 1 when written, 0 (after a message) when the file cannot be
// created.
int writeBoundaryFile(CPluvexDoc *Doc);
