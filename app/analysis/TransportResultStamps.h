// Whether the transport results on disk are those of the recorded run: each
// result data file's stamp (its ctime text, its modification time in
// nanoseconds and its size) is kept in the document when the run writes it
// and compared with the file later, so that the result commands offer only
// results that belong to the project.
#pragma once

#include <string>

struct ProjectState;

enum TransportResultFile { TranspResult = 0, MassResult = 1, WellcResult = 2, MonptcResult = 3 };

// The result data file of a kind for an option (1..5), an absolute path:
// transpN.plt and massN.plt in the project directory, wellcN.plt and
// monptcN.plt in its TR_OUT folder.
std::string transportResultPath(TransportResultFile Kind, int Option);

// The first 24 characters of the ctime text of the file's modification time,
// or "" when the file cannot be examined.
std::string resultTimeText(const std::string &Path);

// Records the stamp of a result file just written. FALSE when the file
// cannot be examined (nothing is recorded then).
bool storeTransportResultStamp(ProjectState &Doc, TransportResultFile Kind, int Option,
                               const std::string &Path);
// TRUE when the file has the stamp recorded for it: the same ctime text and,
// when the document knows them, the same modification time and size.
bool transportResultStampMatches(const ProjectState &Doc, TransportResultFile Kind, int Option);

// 1 when a grid is defined and the current option's transp, mass and wellc
// files carry their recorded stamps, else 0.
int transportResultsOnDisk(const ProjectState &Doc);

// 1 when the user chose not to display results older than the project's
// inputs, else 0 (no question when the files are not those of the recorded
// run, or when flow and transport results are current).
int askTransportResultsCurrent(ProjectState &Doc);
// Asks whether results older than the inputs should be shown all the same:
// 1 when the user answered No (and will run the analysis again with the
// named start button), else 0.
int askToSkipStaleResults(const std::string &StartButton);
