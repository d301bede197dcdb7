// The time series of a finished transport run as result files: the effluent
// of each extraction well (TR_OUT/wellcN), the concentrations at each
// monitor point (TR_OUT/monptcN) and the mass balance (massN in the project
// directory), each as a text file for viewing and a data file for the
// engine's XY plots. N is the transport option. Each writer returns 1, or
// 0 after its message.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CPluvexDoc;
struct TransportArgumentSet;

// The factor from the solver's masses to the display mass unit.
double transportMassFactor(const CPluvexDoc &Doc);

// The first value among the series and masses of a finished run that no
// result file can hold (not finite, or beyond the files' range), named for
// the user; "" when every one can be written.
std::string firstUnwritableTransportResult(const CPluvexDoc &Doc, const TransportArgumentSet &A,
                                          const std::vector<double> &CMON, int32_t Levels);

int writeWellEffluentText(CPluvexDoc &Doc, const TransportArgumentSet &A);
int writeWellEffluentData(CPluvexDoc &Doc, const TransportArgumentSet &A);
// CMON holds (0:NTSTEP, point, species) with room for Levels time levels.
int writeMonitorText(CPluvexDoc &Doc, const TransportArgumentSet &A,
                     const std::vector<double> &CMON, int32_t Levels);
int writeMonitorData(CPluvexDoc &Doc, const TransportArgumentSet &A,
                     const std::vector<double> &CMON, int32_t Levels);
int writeMassBalanceText(CPluvexDoc &Doc, const TransportArgumentSet &A);
int writeMassBalanceData(CPluvexDoc &Doc, const TransportArgumentSet &A);
