// The ASCII data file: header records, ZONE records and zone data (see
// AsciiDataFile.h).
#include "engine/data/AsciiDataFile.h"

#include "engine/base/TextScan.h"
#include "engine/data/ConverterError.h"
#include "engine/data/DataSet.h"
#include "engine/datawriter/ZoneHeaderRanges.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>

const AsciiKeyword AsciiColorWords[24] = {
    {"BLACK", 0},    {"RED", 1},      {"GREEN", 2},    {"BLUE", 3},     {"CYAN", 4},
    {"YELLOW", 5},   {"PURPLE", 6},   {"WHITE", 7},    {"CUST1", 8},    {"CUST2", 9},
    {"CUST3", 10},   {"CUST4", 11},   {"CUST5", 12},   {"CUST6", 13},   {"CUST7", 14},
    {"CUST8", 15},   {"CUSTOM1", 8},  {"CUSTOM2", 9},  {"CUSTOM3", 10}, {"CUSTOM4", 11},
    {"CUSTOM5", 12}, {"CUSTOM6", 13}, {"CUSTOM7", 14}, {"CUSTOM8", 15}};

const AsciiKeyword AsciiDataTypeWords[7] = {{"SINGLE", FieldDataType_Float},
                                            {"FLOAT", FieldDataType_Float},
                                            {"DOUBLE", FieldDataType_Double},
                                            {"LONGINT", FieldDataType_LongInt},
                                            {"SHORTINT", FieldDataType_ShortInt},
                                            {"BYTE", FieldDataType_Byte},
                                            {"BIT", FieldDataType_Bit}};

const AsciiKeyword AsciiPackingWords[4] = {{"BLOCK", Packing_Block},
                                           {"POINT", Packing_Point},
                                           {"FEBLOCK", Packing_FEBlock},
                                           {"FEPOINT", Packing_FEPoint}};

const AsciiKeyword AsciiElementWords[4] = {{"TRIANGLE", Element_Triangle},
                                           {"QUADRILATERAL", Element_Quadrilateral},
                                           {"TETRAHEDRON", Element_Tetrahedron},
                                           {"BRICK", Element_Brick}};

Boolean_t MatchKeywordCode(const AsciiTokenizer &Tokens, std::span<const AsciiKeyword> Words,
                           int32_t *Code) {
  for (const AsciiKeyword &word : Words) {
    if (Tokens.MatchKeyword(word.Word)) {
      *Code = word.Code;
      return true;
    }
  }
  return false;
}

int32_t ReadIntParameter(AsciiTokenizer &Tokens) {
  if (!Tokens.ExpectEqualsSign(false))
    ReportConvertError("Missing an Equals sign", true);
  if (Tokens.Token != Token_Value)
    ReportConvertError("Expecting a value", true);
  int32_t value = std::abs(ValueToInt(Tokens.TokenValue));
  Tokens.GetNextToken(false, true);
  return value;
}

int32_t ReadKeywordParameter(AsciiTokenizer &Tokens, std::span<const AsciiKeyword> Words,
                             const char *MissingEquals, const char *Invalid) {
  if (!Tokens.ExpectEqualsSign(false))
    ReportConvertError(MissingEquals, true);
  int32_t code = 0;
  if (!MatchKeywordCode(Tokens, Words, &code))
    ReportConvertError(Invalid, true);
  Tokens.GetNextToken(false, true);
  return code;
}

std::string ReadTextParameter(AsciiTokenizer &Tokens, const char *MissingEquals,
                              const char *NotText) {
  if (!Tokens.ExpectEqualsSign(false))
    ReportConvertError(MissingEquals, true);
  if (Tokens.Token != Token_String && Tokens.Token != Token_Word)
    ReportConvertError(NotText, true);
  std::string text = Tokens.TokenText;
  Tokens.GetNextToken(false, true);
  return text;
}

std::string TrimmedText(const std::string &Text, size_t MaxLength) {
  std::string text = Text.substr(0, MaxLength);
  while (!text.empty() && text.back() == ' ')
    text.pop_back();
  return text;
}

namespace zr = zoneheaderrange;

namespace {

std::string Format(const char *Pattern, int64_t A, int64_t B = 0, int64_t C = 0, int64_t D = 0) {
  char text[256];
  std::snprintf(text, sizeof text, Pattern, static_cast<long>(A), static_cast<long>(B),
                static_cast<long>(C), static_cast<long>(D));
  return text;
}

bool IsText(DataFileToken_e Token) {
  return Token == Token_String || Token == Token_Word;
}

constexpr size_t MaxTitleChars = 80;
constexpr size_t MaxNameChars = 64;

// The points of the zone as a data set counts them (an FE zone: its
// nodes), by the size rule of every zone: a count beyond MaxZonePoints is
// MaxZonePoints + 1, never an overflow.
int64_t ZoneNumPoints(const AsciiZoneHeader_s &Zone) {
  if (Zone.IsFE())
    return Zone.IMax;
  ZoneSpec_t sizes;
  sizes.IMax = Zone.IMax;
  sizes.JMax = Zone.JMax;
  sizes.KMax = Zone.KMax;
  return GetZoneNumPoints(&sizes);
}

} // namespace

// ---- Zone header record ----------------------------------------------------------

Boolean_t AsciiZoneHeader_s::AnyShared() const {
  for (bool shared : SharedVars)
    if (shared)
      return true;
  return false;
}

int32_t AsciiZoneHeader_s::NodesPerElement() const {
  switch (ElementType) {
  case Element_Triangle:
    return 3;
  case Element_Brick:
    return 8;
  default:
    return 4;
  }
}

// ---- Node value table ------------------------------------------------------------

void NodeValueTable::Reset(int32_t N) {
  try {
    Nodes_.clear();
    Nodes_.reserve(static_cast<size_t>(N));
  } catch (const std::bad_alloc &) {
    ReportConvertError("Cannot allocate temporary memory for node var values", false);
  }
}

Boolean_t NodeValueTable::Insert(int32_t Label, int32_t Node) {
  return Nodes_.emplace(Label, Node).second;
}

int32_t NodeValueTable::Find(int32_t Label) const {
  auto found = Nodes_.find(Label);
  return found == Nodes_.end() ? 0 : found->second;
}

// ---- Header ------------------------------------------------------------------------

// header := { TITLE "=" text | VARIABLES "=" name { name } | other word }
// ended by the first ZONE, GEOMETRY, TEXT, CUSTOMLABELS, USERREC or number.
void AsciiDataReader::ReadHeader() {
  if (!Tokens_.ReadNextDataLine())
    ReportConvertError("Unexpected End of File in Datafile header", false);
  Tokens_.GetNextToken(false, true);
  for (;;) {
    switch (Tokens_.Token) {
    case Token_Title:
      ReadTitleRecord();
      break;
    case Token_Variables:
      ReadVariablesRecord();
      break;
    case Token_Zone:
    case Token_Geometry:
    case Token_Text:
    case Token_CustomLabels:
    case Token_UserRec:
    case Token_Value:
      return;
    case Token_EndOfFile:
      ReportConvertError("Unexpected End of File in Datafile header", false);
    default:
      Tokens_.SkipRestOfWord();
      Tokens_.GetNextToken(false, true);
      break;
    }
  }
}

// TITLE "=" (string | word)
void AsciiDataReader::ReadTitleRecord() {
  if (!Tokens_.ExpectEqualsSign(false))
    ReportConvertError("Missing Equals Sign after 'TITLE' in header", true);
  if (!IsText(Tokens_.Token))
    ReportConvertError("Expecting a string", true);
  Title = TrimmedText(Tokens_.TokenText, MaxTitleChars);
  Tokens_.GetNextToken(false, true);
}

// VARIABLES "=" name { name }, a name being a string or a word in which
// parentheses are ordinary characters.
void AsciiDataReader::ReadVariablesRecord() {
  if (!Tokens_.ExpectEqualsSign(true))
    ReportConvertError("Missing Equals sign after 'VARIABLES' in header", true);
  if (!IsText(Tokens_.Token))
    ReportConvertError("Bad variable name for variable:", true);
  VarNames.clear();
  while (IsText(Tokens_.Token)) {
    if (static_cast<int32_t>(VarNames.size()) >= MaxVars_)
      ReportConvertError("Maximum number of variables exceeded (increase $!Limits MaxKelvoVars)",
                         false);
    VarNames.push_back(TrimmedText(Tokens_.TokenText, MaxNameChars));
    if (Debug_ >= 1)
      std::printf("Var: %s\n", VarNames.back().c_str());
    Tokens_.GetNextToken(true, true);
  }
  VariablesGiven = VariablesKnown_ = true;
  NumVars = static_cast<int32_t>(VarNames.size());
}

void AsciiDataReader::DetermineVariables() {
  if (VariablesGiven)
    return;
  if (Tokens_.Token == Token_Zone) {
    ReadAsciiZoneHeader();
    FirstZoneHeaderRead = true;
    if (!Zone.IsPointPacking())
      ReportConvertError("VARIABLES= statement must be used if\nfirst zone format is not POINT",
                         false);
  }
  NumVars = 2;
  if (Tokens_.Token == Token_Value)
    CountVariablesOfFirstLine();
  for (int32_t v = 0; v < NumVars; ++v)
    VarNames.push_back("V" + std::to_string(v + 1));
  if (FirstZoneHeaderRead && Zone.NodeVar > NumVars)
    ReportConvertError("NV is set greater than the number of variables", true);
  Zone.Types.resize(NumVars, FieldDataType_Float);
  Zone.SharedVars.resize(NumVars, false);
  VariablesKnown_ = true;
}

// The values of the line of the current number, that line only; then back to
// that number. The number and the values after it are the first data.
void AsciiDataReader::CountVariablesOfFirstLine() {
  size_t start = Tokens_.TokenStart();
  int32_t count = 0;
  while (Tokens_.Token == Token_Value) {
    if (++count >= MaxVars_)
      ReportConvertError("Maximum number of variables exceeded (increase MaxNumVars)", false);
    Tokens_.GetNextToken(false, false);
  }
  if (Tokens_.Token != Token_EndOfLine)
    ReportConvertError("Bad value", true);
  NumVars = count;
  Tokens_.RestartAt(start);
  Tokens_.GetNextToken(false, true);
}

// ---- ZONE record -------------------------------------------------------------------

void AsciiDataReader::StartZoneHeader() {
  Given_ = GivenParameters{};
  Zone.Title.clear();
  Zone.KMax = 1;
  Zone.IOpen = Zone.JOpen = false;
  Zone.Packing = Packing_Point;
  Zone.ElementType = Element_Quadrilateral;
  Zone.NodeVar = 0;
  Zone.Color = -1;
  Zone.SharedVars.assign(NumVars, false);
  Zone.SharedConnect = false;
  // The first zone of a file without VARIABLES is read before the variables
  // are counted; its type list then has room for as many as may come.
  Zone.Types.assign(VariablesKnown_ ? NumVars : MaxVars_, FieldDataType_Float);
}

// zone := ZONE { name "=" value } | (a number: a zone without a record)
void AsciiDataReader::ReadAsciiZoneHeader() {
  StartZoneHeader();
  if (Tokens_.Token == Token_Zone) {
    Tokens_.GetNextToken(false, true);
    while (Tokens_.Token == Token_Word)
      ReadZoneParameter();
  }
  ResolveZoneHeader();
  // A title given empty stays empty, as the binary files keep it.
  if (!Given_.T)
    Zone.Title = Format("ZONE %03ld", ZoneCount);
  if (Debug_ >= 1)
    PrintZoneHeader();
}

void AsciiDataReader::ReadZoneParameter() {
  const std::string name = Tokens_.TokenText;
  auto is = [&name](const char *Name) { return ustrcmp(name.c_str(), Name) == 0; };
  if (is("T")) {
    Zone.Title =
        TrimmedText(ReadTextParameter(Tokens_, "Missing Equals sign in Zone Title Assignment",
                                      "Missing or Invalid character string"),
                    size_t(zr::MaxTitleLength));
    Given_.T = true;
  } else if (is("I") || is("N")) {
    Zone.IMax = ReadIntParameter(Tokens_);
    (is("I") ? Given_.I : Given_.N) = true;
  } else if (is("J") || is("E")) {
    Zone.JMax = ReadIntParameter(Tokens_);
    (is("J") ? Given_.J : Given_.E) = true;
  } else if (is("K")) {
    Zone.KMax = ReadIntParameter(Tokens_);
    Given_.K = true;
  } else if (is("NV")) {
    Zone.NodeVar = ReadIntParameter(Tokens_);
    Given_.NV = true;
  } else if (is("ET")) {
    Zone.ElementType =
        ReadKeywordParameter(Tokens_, AsciiElementWords, "Missing Equals sign for Format Specifier",
                             "Invalid Element type, Need TRIANGLE, QUADRILATERAL, TETRAHEDRON, "
                             "or BRICK");
    Given_.ET = true;
  } else if (is("F")) {
    Zone.Packing =
        ReadKeywordParameter(Tokens_, AsciiPackingWords, "Missing Equals sign for Format Specifier",
                             "Invalid Format, Need POINT, BLOCK, FEPOINT, or FEBLOCK");
  } else if (is("C")) {
    Zone.Color = ReadKeywordParameter(Tokens_, AsciiColorWords,
                                      "Missing Equals Sign in Color Assignment", "Invalid Color");
  } else if (is("D")) {
    ReadSharedList();
  } else if (is("DT")) {
    ReadDataTypeList();
  } else {
    ReportConvertError("Bad Identifier in zone header", true);
  }
}

// D "=" "(" entry { entry } ")", an entry being a variable number or FECONNECT.
void AsciiDataReader::ReadSharedList() {
  if (!Tokens_.ExpectEqualsSign(false))
    ReportConvertError("Expecting equals sign", true);
  if (Tokens_.Token != Token_LeftParen)
    ReportConvertError("Expecting a left parenthesis", true);
  Tokens_.GetNextToken(false, true);
  if (Tokens_.Token != Token_Value && Tokens_.Token != Token_FEConnect)
    ReportConvertError("Expecting a variable number", true);
  for (;;) {
    if (Tokens_.Token == Token_RightParen)
      break;
    if (Tokens_.Token == Token_FEConnect) {
      Zone.SharedConnect = true;
    } else if (Tokens_.Token == Token_Value) {
      int32_t var = ValueToInt(Tokens_.TokenValue);
      if (var < 1 || var > NumVars)
        ReportConvertError("Invalid value for dup var Assignment", true);
      Zone.SharedVars[var - 1] = true;
    } else {
      ReportConvertError("Expecting a value, FECONNECT, or a right parenthesis", true);
    }
    Tokens_.GetNextToken(false, true);
  }
  Tokens_.GetNextToken(false, true);
}

// DT "=" "(" type { type } ")": one type per variable in order; variables
// beyond the list stay SINGLE, types beyond the variables are dropped.
void AsciiDataReader::ReadDataTypeList() {
  if (!Tokens_.ExpectEqualsSign(false))
    ReportConvertError("Missing Equals Sign in Data Type Assignment", true);
  if (Tokens_.Token != Token_LeftParen)
    ReportConvertError("Expecting a left parenthesis", true);
  Tokens_.GetNextToken(false, true);
  size_t var = 0;
  while (Tokens_.Token != Token_RightParen) {
    int32_t type = 0;
    if (!MatchKeywordCode(Tokens_, AsciiDataTypeWords, &type))
      ReportConvertError("Expecting a Data type or right parenthesis", true);
    if (var < Zone.Types.size())
      Zone.Types[var] = static_cast<FieldDataType_e>(type);
    ++var;
    Tokens_.GetNextToken(false, true);
  }
  Tokens_.GetNextToken(false, true);
}

// The defaults and checks of a zone header, in the order that decides which
// message a bad header gets.
void AsciiDataReader::ResolveZoneHeader() {
  if (++ZoneCount > MaxZones_)
    ReportConvertError("Maximum number of zones exceeded (increase $!Limits MaxKelvoZones)", false);
  const bool fe = Zone.IsFE();
  const bool shared = Zone.AnyShared();
  // The data of an FE zone are N values per variable; K means nothing there.
  if (fe) {
    Zone.KMax = 1;
    Given_.K = false;
  }
  bool iKnown = Given_.I || Given_.N;
  bool jKnown = Given_.J || Given_.E;

  if (Zone.IsPointPacking())
    for (FieldDataType_e type : Zone.Types)
      if (type == FieldDataType_Bit)
        ReportConvertError("Not allowed to use BIT data type when data format is POINT or FEPOINT",
                           true);
  if (!fe && shared && !jKnown) {
    Zone.JMax = Previous_.JMax;
    jKnown = true;
  }
  if (fe && Zone.SharedConnect) {
    if (!jKnown)
      Zone.JMax = Previous_.JMax;
    if (!iKnown)
      Zone.IMax = Previous_.IMax;
    jKnown = iKnown = true;
  }
  if (!jKnown) {
    if (fe)
      Zone.JOpen = true;
    else
      Zone.JMax = 1;
  }
  if (fe && Given_.NV && !iKnown)
    ReportConvertError("Cannot specify NV without also specifying N", true);
  if (!iKnown) {
    if (!fe && shared) {
      ConvertWarning("Variables are being duplicated and I is not set.", false);
      Zone.IMax = Previous_.IMax;
      iKnown = true;
    } else {
      Zone.IOpen = true;
    }
  }
  if (shared) {
    if (ZoneCount == 1)
      ReportConvertError("Not allowed to dup variables or connect list for first zone", true);
    if (ZoneNumPoints(Zone) != Previous_.NumPoints)
      ReportConvertError("Cannot dup variables or if current zone and previous zone have different "
                         "number of points",
                         true);
  }
  if (!fe && (Given_.N || Given_.E || Given_.NV || Given_.ET))
    ReportConvertError("N, E, NV, and ET flag used for non-FE type data", true);
  if (Zone.SharedConnect && Zone.ElementType != Previous_.ElementType)
    ReportConvertError("Previous zones must have same element type when using FECONNECT", true);
  if (Zone.Packing == Packing_Block && Zone.IOpen)
    ReportConvertError("Zone must at least contain I identifier for BLOCK format", true);
  if (fe && Zone.IOpen)
    ReportConvertError("Must Specify N (greater than 0)) for FE formats", true);
  if (Given_.NV && Zone.NodeVar == 0)
    ReportConvertError("NV must be greater than 0 if specified", true);
  if (!Zone.IsEmpty()) {
    if (!Zone.IOpen && Zone.IMax <= 0)
      ReportConvertError("I must be greater than 0 if specified", true);
    if (!Zone.JOpen && Zone.JMax <= 0)
      ReportConvertError("J must be greater than 0 if specified", true);
    if (Zone.KMax <= 0)
      ReportConvertError("K must be greater than 0 if specified", true);
  }
  if (iKnown && Zone.IMax == 1 && ((!Zone.JOpen && Zone.JMax > 1) || Zone.KMax > 1))
    ReportConvertError("Cannot set IMax to 1", true);
  if (jKnown && Zone.JMax == 1 && Given_.K && Zone.KMax > 1)
    ReportConvertError("Cannot set JMax to 1 when KMax > 1", true);
  // The number of points is an integer too: a zone holds at most as many
  // points as the binary file and the data set take.
  // The sizes are within the zone header's range table (a direction left
  // open is counted against it as it is read).
  if (!Zone.IsEmpty() && !Zone.IOpen &&
      !ZoneHeaderValid(Zone.Packing, Zone.IMax, Zone.JOpen ? 1 : Zone.JMax,
                       fe ? Zone.ElementType : Zone.KMax))
    ReportConvertError("Integer out of range", true);
}

void AsciiDataReader::PrintZoneHeader() const {
  static constexpr const char *PackingLines[] = {"BLOCK\n", "POINT\n", "FEBLOCK\n", "FEPOINT\n"};
  std::printf("\nZONE HEADER: T= %10s\n", Zone.Title.c_str());
  std::printf("             I= %ld\n", static_cast<long>(Zone.IMax));
  std::printf("             J= %ld\n", static_cast<long>(Zone.JMax));
  std::printf("             K= %ld\n", static_cast<long>(Zone.KMax));
  std::printf("             F= %s", PackingLines[Zone.Packing]);
}

// ---- Zone data -------------------------------------------------------------------------

// One value of the data: the node label of the node variable is kept, then
// the value goes to the sink. Node is the node number (from 1) in FE zones.
inline void AsciiDataReader::TakeValue(int32_t I, int32_t J, int32_t K, int32_t Var, int64_t Node,
                                       AsciiZoneSink &Sink) {
  double value = Tokens_.TokenValue;
  if (Zone.IsFE() && Var == Zone.NodeVar - 1 &&
      !NodeTable_.Insert(ValueToInt(value), static_cast<int32_t>(Node)))
    ReportConvertError("Node Values repeated.", true);
  Sink.Value(I, J, K, Var, value);
  Tokens_.GetNextToken(false, true);
}

void AsciiDataReader::FailShortOfPointValues(int64_t I, int32_t J, int32_t K, int32_t Var) const {
  if (Tokens_.Token == Token_EndOfFile)
    ReportConvertError(Format("Unexpected End of file, IJKN = %ld,%ld,%ld,%ld", I, J, K, Var),
                       false);
  ReportConvertError("Expecting a Value", true);
}

// An open direction (I of a POINT zone, the elements of an FE zone) that
// has Taken items holds at most as many as the zone header table allows. The current value, and the
// repeats pending after it, fill at least that many more items of
// ValuesPerItem values: beyond the limit the conversion stops here rather
// than after billions of repeated values.
void AsciiDataReader::FailIfOpenRunOverflows(int64_t Taken, int32_t ValuesPerItem) const {
  const int64_t values = Tokens_.PendingRepeats() + 1;
  const int64_t items = ValuesPerItem > 0 ? values / ValuesPerItem : 1;
  static_assert(zr::IMax.Max == zr::Elements.Max);
  constexpr int64_t most = zr::Elements.Max;
  if (Taken >= most || items > most - Taken)
    ReportConvertError("Integer out of range", true);
}

// POINT and FEPOINT: per point (K outer, J, I inner) one value of every
// variable that is not shared. A POINT zone whose IMax is open runs until
// the values stop at a point boundary.
void AsciiDataReader::ReadPointData(AsciiZoneSink &Sink) {
  const bool fe = Zone.IsFE();
  const bool open = Zone.IOpen;
  const int32_t jEnd = fe ? 1 : Zone.JMax;
  const int32_t kEnd = fe ? 1 : Zone.KMax;
  int32_t valuesPerPoint = 0;
  for (int32_t v = 0; v < NumVars; ++v)
    valuesPerPoint += Zone.IsShared(v) ? 0 : 1;
  for (int32_t k = 1; k <= kEnd; ++k) {
    for (int32_t j = 1; j <= jEnd; ++j) {
      for (int64_t i = 1; open || i <= Zone.IMax; ++i) {
        if (open && i > 1 && Tokens_.Token != Token_Value) {
          // The values ended after point i-1: the zone has that many points
          // if it is a single line of them.
          if (jEnd != 1 || kEnd != 1)
            FailShortOfPointValues(i, j, k, 0);
          if (i - 1 > 2147483646)
            ReportConvertError("Integer out of range", true);
          Zone.IMax = static_cast<int32_t>(i - 1);
          return;
        }
        if (open)
          FailIfOpenRunOverflows(i - 1, valuesPerPoint);
        for (int32_t v = 0; v < NumVars; ++v) {
          if (Zone.IsShared(v))
            continue;
          if (Tokens_.Token != Token_Value)
            FailShortOfPointValues(i, j, k, v);
          TakeValue(static_cast<int32_t>(i), j, k, v, i, Sink);
        }
      }
    }
  }
}

// BLOCK and FEBLOCK: the IMax x JMax x KMax (FE: N) values of one variable.
void AsciiDataReader::ReadBlockVariable(int32_t Var, AsciiZoneSink &Sink, Boolean_t FullRanges) {
  if (Debug_ >= 1)
    std::printf("\nReading Var: %d\n", Var + 1);
  const bool fe = Zone.IsFE();
  const int32_t jEnd = fe ? 1 : Zone.JMax;
  const int32_t kEnd = fe ? 1 : Zone.KMax;
  const int64_t total = ZoneNumPoints(Zone);
  int64_t read = 0;
  for (int32_t k = 1; k <= kEnd; ++k) {
    for (int32_t j = 1; j <= jEnd; ++j) {
      for (int32_t i = 1; i <= Zone.IMax; ++i, ++read) {
        if (Tokens_.Token != Token_Value) {
          if (Tokens_.Token != Token_EndOfFile)
            ReportConvertError("Bad Value", true);
          if (fe || FullRanges)
            ReportConvertError(
                Format("Unexpected End of file.  Need to process %ld more values.", total - read),
                false);
          ReportConvertError(
              Format("Unexpected End of file.  Need more values, IJK=%ld,%ld,%ld", i, j, k), false);
        }
        if (Debug_ == 9)
          std::printf("%G\n", Tokens_.TokenValue);
        TakeValue(i, j, k, Var, i, Sink);
      }
    }
  }
  Sink.EndOfBlockVariable(Var);
}

void AsciiDataReader::ReadZoneData(AsciiZoneSink &Sink, Boolean_t FullRanges) {
  if (Zone.IsFE() && Zone.NodeVar > 0 && !Zone.IsShared(Zone.NodeVar - 1))
    NodeTable_.Reset(Zone.IMax);
  if (Zone.IsEmpty())
    return;
  if (Zone.IsPointPacking()) {
    ReadPointData(Sink);
    return;
  }
  for (int32_t v = 0; v < NumVars; ++v)
    if (!Zone.IsShared(v))
      ReadBlockVariable(v, Sink, FullRanges);
}

// One entry of an element: a node number from 1 to N, or with a node
// variable a node label.
int32_t AsciiDataReader::ReadNodeEntry(int32_t Element) {
  if (Tokens_.Token != Token_Value)
    ReportConvertError(Format("Err: Bad or Missing FE Cell Indices for Cell %ld\n", Element), true);
  double entry = Tokens_.TokenValue;
  if (Zone.NodeVar > 0) {
    int32_t label = ValueToInt(entry);
    int32_t node = NodeTable_.Find(label);
    if (node == 0)
      ReportConvertError(
          Format("Err: FE Cell %ld has index of %ld not found in Node Variable\n", Element, label),
          true);
    return node;
  }
  if (!(entry >= 1 && entry <= Zone.IMax)) {
    double rounded = entry >= 0 ? std::trunc(entry + 0.49) : std::trunc(entry - 0.49);
    int64_t shown = rounded > 9e18 ? INT64_MAX : rounded < -9e18 ? INT64_MIN : int64_t(rounded);
    ReportConvertError(Format("Err: FE Cell %ld has bad index of %ld\n", Element, shown), true);
  }
  return ValueToInt(entry);
}

// connectivity := { node x nodes-per-element }, E elements, or while numbers
// come when E is open.
void AsciiDataReader::ReadConnectivity(AsciiZoneSink &Sink) {
  const int32_t nodesPerElement = Zone.NodesPerElement();
  int32_t count = 0;
  while (Tokens_.Token == Token_Value && (Zone.JOpen || count < Zone.JMax)) {
    if (Zone.JOpen)
      FailIfOpenRunOverflows(count, nodesPerElement);
    ++count;
    for (int32_t c = 0; c < nodesPerElement; ++c) {
      Sink.NodeNumber(ReadNodeEntry(count));
      Tokens_.GetNextToken(false, true);
    }
  }
  // A zone without elements would convert into a file that cannot be read.
  if ((!Zone.JOpen && count < Zone.JMax) || count == 0)
    ReportConvertError("Not enough elements in Connectivity list", true);
  ElementsRead_ = count;
}

void AsciiDataReader::FinishZone() {
  if (Zone.IsFE() && Zone.JOpen && !Zone.SharedConnect)
    Zone.JMax = ElementsRead_;
  Previous_.IMax = Zone.IMax;
  Previous_.JMax = Zone.JMax;
  Previous_.KMax = Zone.KMax;
  Previous_.Packing = Zone.Packing;
  Previous_.ElementType = Zone.ElementType;
  Previous_.NumPoints = ZoneNumPoints(Zone);
}
