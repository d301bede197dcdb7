// The transport solver's inputs as text files in TR_OUT of the project
// directory, for inspecting a run outside the program: DIMEN.DAT (sizes and
// limits), RATEIN.DAT (parameters), RATEGRID.DAT (grid, thickness, inactive
// cells), RATEINF.DAT, RATEVEL.DAT (node velocities) and RATEINIT.DAT
// (initial concentrations). The well files are WellInputFiles.h. Values
// are written in display units. Each writer returns 1, or 0 after
// "Error: unable to open file ...".
#pragma once

class CPluvexDoc;
struct TransportArgumentSet;

int writeDimenDat(const CPluvexDoc &Doc, const TransportArgumentSet &A);
int writeRateInDat(const CPluvexDoc &Doc, const TransportArgumentSet &A);
int writeRateGridDat(const CPluvexDoc &Doc, const TransportArgumentSet &A, const double *DX,
                     const double *DY);
int writeRateInfDat(const CPluvexDoc &Doc);
int writeRateVelDat(const CPluvexDoc &Doc, const TransportArgumentSet &A);
int writeRateInitDat(const CPluvexDoc &Doc, const TransportArgumentSet &A);
