// The concentration fields of a transport run, one zone per saved time, in
// transpN.plt of the project directory (N the transport option) and, when
// chosen, in the ASCII copy debasc.dat. The solver's field callback calls
// writeTransportFieldStep; the run records beforehand what it reads.
#pragma once

#include <cstdint>
#include <string>

class CPluvexDoc;
struct TransportArgumentSet;

// What the field writer reads during a run: the document, the argument set
// and the solver's work arrays (cell centres, dissolved and sorbed
// concentrations, cell velocities).
struct TransportFieldSource {
  CPluvexDoc *Doc = nullptr;
  const TransportArgumentSet *Args = nullptr;
  const double *XC = nullptr, *YC = nullptr, *CNEW = nullptr, *SORB = nullptr;
  const double *VX = nullptr, *VY = nullptr;
};
// Records the source of the next run's fields; an empty source ends it.
void setTransportFieldSource(const TransportFieldSource &Source);
// TRUE when a field file of the last run (transpN.plt or its ASCII copy)
// could not be opened, written or put in place; its message was shown.
bool transportFieldFailed();

// Kind 0 opens the outputs, 1 opens them and writes the initial field,
// 2 writes the current field, 3 closes them; F is the equilibrium fraction,
// Time the time in days.
void writeTransportFieldStep(int Kind, double F, double Time);

// The variable list of the fields, by KINET and NK (at most 20 classes).
std::string transportFieldVariables(const CPluvexDoc &Doc, int32_t KINET, int32_t NK);

// Ends the outputs a run left open: a stopped run keeps the fields written
// so far (KeepData); a refused one keeps none, and the result file of an
// earlier run stays as it was. FALSE after its message.
bool closeOpenTransportField(bool KeepData);
