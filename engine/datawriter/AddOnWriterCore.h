// The streaming writer of binary data files used by add-ons (through the
// engine's exports) and outside programs (through zynio): up to 10 files
// open at once, one current; zones, values, connectivity and records as
// they come. It links only the platform, so zynio writes the same bytes;
// the engine adds text and geometry records (AddOnWriterRecords.h).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

constexpr int32_t AddOnWriterMaxFiles = 10;
// At most this many variables of a zone take their values from the zone
// before.
constexpr int32_t AddOnWriterMaxShared = 49;

// Every call returns 0 on success and -1 on failure; no call reports.

// Opens FName in the lowest free slot. Variables are names separated by
// commas when the text holds a comma, else by blanks. The scratch file of
// zone data goes to ScratchDir (NULL: the current directory). Values are
// stored as double when VIsDouble, else as float. The first file opened
// while none is current becomes current.
int32_t AddOnWriterIni(const char *Title, const char *Variables, const char *FName,
                       const char *ScratchDir, bool VIsDouble);

// The variables of a zone that take their values from the zone before (1-based
// numbers), and whether it takes the zone before's connectivity too.
struct AddOnWriterShares {
  int32_t NumShared = 0;
  int32_t Vars[AddOnWriterMaxShared] = {};
  bool ShareConnectivity = false;
};
// Reads a share list: items separated by commas, each "FECONNECT..." or a
// variable number (its leading digits). FALSE for any other item or for
// more than 49 numbers.
bool AddOnWriterParseDupList(const char *DupList, AddOnWriterShares *Shares);

// Begins a zone of the current file after the previous zone is complete.
// ZFormat is "BLOCK", "POINT", "FEBLOCK" or "FEPOINT"; for finite-element
// zones IMx is the node count, JMx the element count and KMx the element
// type (0 triangle, 1 quadrilateral, 2 tetrahedron, 3 brick).
int32_t AddOnWriterZne(const char *ZoneTitle, int32_t IMx, int32_t JMx, int32_t KMx,
                       const char *ZFormat, const AddOnWriterShares &Shares);
// N values (double when IsDouble, else float) of the current zone. A value
// that is not finite fails the call, and none of the N is written.
int32_t AddOnWriterDat(int32_t N, const void *Values, bool IsDouble);
// The 1-based node numbers of every element of the current finite-element
// zone, once its values are complete.
int32_t AddOnWriterNod(const int32_t *NData);
// Finishes the current file: only a file whose zones are all complete is
// put in place of FName; the lowest other open file becomes current.
int32_t AddOnWriterEnd();
// One custom-label set: labels in double quotes.
int32_t AddOnWriterLab(const char *S);
// One user record.
int32_t AddOnWriterUsr(const char *S);
// Makes slot F (1..10) current.
int32_t AddOnWriterFil(int32_t F);

// The stream of the current file's header records; NULL when no file is
// current. Records written here land in call order.
FILE *AddOnWriterHeaderStream();
// Drops every open file with its scratch and unfinished files (tests,
// shut-down).
void ResetAddOnWriter();
