// The ASCII data file above the token level: the header records TITLE and
// VARIABLES, the ZONE record with its parameters, defaults and checks, the
// zone data in the four packings and the finite-element connectivity. The
// reader validates; what becomes of each value is the business of an
// AsciiZoneSink (the converter writes the selected ones, Converter.cpp).
// Annotation records are in AsciiAnnotation.h.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/data/AsciiTokenizer.h"
#include "engine/data/FieldData.h"

#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

// Packing of a zone's data (the codes of the binary zone record).
enum AsciiPacking_e : int32_t {
  Packing_Block = 0,
  Packing_Point = 1,
  Packing_FEBlock = 2,
  Packing_FEPoint = 3
};

// Element types of finite-element zones (the codes of the binary zone
// record). Before the first zone the previous zone's type is ElementNone.
enum AsciiElement_e : int32_t {
  Element_Triangle = 0,
  Element_Quadrilateral = 1,
  Element_Tetrahedron = 2,
  Element_Brick = 3,
  Element_None = 99
};

// Keyword values of parameters: the word and its code.
struct AsciiKeyword {
  const char *Word;
  int32_t Code;
};

// The current token matches one of Words (whole, ignoring case): its code
// into *Code.
Boolean_t MatchKeywordCode(const AsciiTokenizer &Tokens, std::span<const AsciiKeyword> Words,
                           int32_t *Code);

extern const AsciiKeyword AsciiColorWords[24];   // BLACK 0 .. WHITE 7, CUST1/CUSTOM1 8 ..
extern const AsciiKeyword AsciiDataTypeWords[7]; // SINGLE, FLOAT 1 .. BIT 6
extern const AsciiKeyword AsciiPackingWords[4];  // F=
extern const AsciiKeyword AsciiElementWords[4];  // ET=

// Parameters NAME "=" value, the name being the current token. Each reads
// the value and the token after it; a missing "=" stops the conversion with
// "Missing an Equals sign" (or MissingEquals), a value of the wrong kind with
// "Expecting a value" (or Invalid, NotText).
// An integer; a negative number counts by its magnitude.
int32_t ReadIntParameter(AsciiTokenizer &Tokens);
// One of Words: its code.
int32_t ReadKeywordParameter(AsciiTokenizer &Tokens, std::span<const AsciiKeyword> Words,
                             const char *MissingEquals, const char *Invalid);
// A string or a word.
std::string ReadTextParameter(AsciiTokenizer &Tokens, const char *MissingEquals,
                              const char *NotText);

// A text parameter value cut to MaxLength characters with trailing blanks
// removed.
std::string TrimmedText(const std::string &Text, size_t MaxLength);

// One ZONE record as read and resolved. IMax and JMax carry over from the
// previous zone until a header sets them; an open dimension is counted from
// the data (IMax of a POINT zone, the elements of an FE zone).
struct AsciiZoneHeader_s {
  std::string Title;
  int32_t IMax = 0; // FE: nodes
  int32_t JMax = 0; // FE: elements
  int32_t KMax = 1;
  Boolean_t IOpen = false;
  Boolean_t JOpen = false;
  int32_t Packing = Packing_Point;
  int32_t ElementType = Element_Quadrilateral;
  int32_t NodeVar = 0; // 1-based; 0 none
  int32_t Color = -1;  // -1 none
  std::vector<bool> SharedVars;
  Boolean_t SharedConnect = false;
  std::vector<FieldDataType_e> Types;

  Boolean_t IsFE() const { return Packing == Packing_FEBlock || Packing == Packing_FEPoint; }
  Boolean_t IsPointPacking() const {
    return Packing == Packing_Point || Packing == Packing_FEPoint;
  }
  Boolean_t AnyShared() const;
  Boolean_t IsShared(int32_t Var) const {
    return Var >= 0 && static_cast<size_t>(Var) < SharedVars.size() && SharedVars[Var];
  }
  // A zone of sizes 0, 0, 0, which has no data.
  Boolean_t IsEmpty() const { return !IOpen && !JOpen && IMax == 0 && JMax == 0 && KMax == 0; }
  int32_t NodesPerElement() const;
};

// Where the values and node numbers of a zone go as they are read.
class AsciiZoneSink {
public:
  virtual ~AsciiZoneSink() = default;
  // One value of variable Var (0-based) at point I, J, K (from 1).
  virtual void Value(int32_t I, int32_t J, int32_t K, int32_t Var, double Value) = 0;
  // The last value of a BLOCK or FEBLOCK variable has been passed.
  virtual void EndOfBlockVariable(int32_t Var) = 0;
  // One node number (from 1) of the connectivity.
  virtual void NodeNumber(int32_t Node) = 0;
};

// Node labels of a zone with a node variable: each value of that variable,
// rounded, names its node. Kept in a hash table, so a zone of N nodes is
// read in time linear in N.
class NodeValueTable {
public:
  // An empty table for N nodes; stops the conversion when it cannot be had.
  void Reset(int32_t N);
  // FALSE when Label is already in the table.
  Boolean_t Insert(int32_t Label, int32_t Node);
  // The node (from 1) of Label; 0 when the table does not hold it.
  int32_t Find(int32_t Label) const;

private:
  std::unordered_map<int32_t, int32_t> Nodes_;
};

class AsciiDataReader {
public:
  AsciiDataReader(AsciiTokenizer &Tokens, int32_t MaxVars, int32_t MaxZones, int DebugLevel)
      : Tokens_(Tokens), MaxVars_(MaxVars), MaxZones_(MaxZones), Debug_(DebugLevel) {}

  // Reads the first line and the TITLE and VARIABLES records, up to the
  // first zone, annotation record or number, which is left current.
  void ReadHeader();
  // Without a VARIABLES record: the variables V1, V2, ..., counted from the
  // first data line. A ZONE record that comes first is read here, and
  // FirstZoneHeaderRead tells the caller so.
  void DetermineVariables();
  Boolean_t FirstZoneHeaderRead = false;

  // Reads and resolves one ZONE record (current token ZONE), or the header
  // of a zone without one (current token its first value).
  void ReadAsciiZoneHeader();
  // Reads the data of the current zone into Sink. FullRanges: the values
  // are all written, which the messages of a short BLOCK variable reflect.
  void ReadZoneData(AsciiZoneSink &Sink, Boolean_t FullRanges);
  // Reads the connectivity of an FE zone that does not share it.
  void ReadConnectivity(AsciiZoneSink &Sink);
  // The zone is complete: it becomes the previous zone of the next one.
  void FinishZone();

  std::string Title;
  std::vector<std::string> VarNames;
  Boolean_t VariablesGiven = false;
  int32_t NumVars = 0;
  int32_t ZoneCount = 0; // zones read so far, this one included
  AsciiZoneHeader_s Zone;

private:
  struct PreviousZone {
    int32_t IMax = 0, JMax = 0, KMax = 0;
    int32_t Packing = Packing_Point;
    int32_t ElementType = Element_None;
    int64_t NumPoints = 0;
  };
  // What one header gave, for the checks that follow.
  struct GivenParameters {
    bool T = false, I = false, J = false, K = false, N = false, E = false, NV = false, ET = false;
  };

  void ReadTitleRecord();
  void ReadVariablesRecord();
  void CountVariablesOfFirstLine();
  void StartZoneHeader();
  void ReadZoneParameter();
  void ReadSharedList();
  void ReadDataTypeList();
  void ResolveZoneHeader();
  void PrintZoneHeader() const;
  void TakeValue(int32_t I, int32_t J, int32_t K, int32_t Var, int64_t Node, AsciiZoneSink &Sink);
  [[noreturn]] void FailShortOfPointValues(int64_t I, int32_t J, int32_t K, int32_t Var) const;
  void FailIfOpenRunOverflows(int64_t Taken, int32_t ValuesPerItem) const;
  void ReadPointData(AsciiZoneSink &Sink);
  void ReadBlockVariable(int32_t Var, AsciiZoneSink &Sink, Boolean_t FullRanges);
  int32_t ReadNodeEntry(int32_t Element);

  AsciiTokenizer &Tokens_;
  int32_t MaxVars_;
  int32_t MaxZones_;
  int Debug_;
  GivenParameters Given_;
  PreviousZone Previous_;
  NodeValueTable NodeTable_;
  int32_t ElementsRead_ = 0;
  bool VariablesKnown_ = false;
};
