// The data set: the engine's in-memory copy of loaded data. Zones (ordered
// IJK blocks or finite-element zones) and variables live in numbered slots
// that may have holes; one value array per zone and variable. This file has
// the record, its capacities and their growth, the zone and variable slots
// and the sub-block partition of zones. Appending one data set to another is
// in DataSetAppend.h.
// Operations that keep frames and listeners informed live with the frames.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/base/Set.h"
#include "engine/base/StringList.h"
#include "engine/data/FieldData.h"
#include "engine/data/LoadInfo.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Limits of the slots: zones and variables each.
constexpr int32_t MaxDataSetZones = 32700;
constexpr int32_t MaxDataSetVars = 32700;
// The largest index and number of points of a zone: MaxZonePoints
// (FieldData.h).
constexpr int32_t MaxCustomLabelSets = 10;
constexpr int32_t NumZoneWorkArrays = 7;
constexpr int32_t MaxZoneBlocks = 27;
// Zone and variable names keep this many characters after trimming; titles
// keep this many characters.
constexpr int MaxZoneVarNameLength = 64;
constexpr int MaxTitleLength = 256;
// The colour of a zone whose data file gave none.
constexpr int16_t ZoneColorNotGiven = 253;

// One zone slot, and the description of a zone to be created. Plain data:
// whoever holds an array of these decides whether the names are owned.
struct ZoneSpec_t {
  char *Name = nullptr; // heap string, at most 64 characters
  int32_t IMax = 0;     // ordered: points in I; finite element: nodes
  int32_t JMax = 0;     // ordered: points in J; finite element: elements
  int32_t KMax = 0;     // ordered: points in K; finite element: nodes per element
  ZoneType_e Type = ZoneType_Ordered;
  int16_t Color = ZoneColorNotGiven;
  Boolean_t IsBlock = true; // values were given block-wise
  int32_t Aux1 = -1;        // carried with the record, not interpreted here
  int32_t Aux2 = 0;         // carried with the record, not interpreted here
};

// A zone divided into at most 27 sub-blocks, so that point location and
// extent tests can skip whole blocks. The extents are filled by the frame
// code (slot 0 is the contour variable) when they are read through
// CurrentZoneBlocks (PlotClip.h) or after RecheckPlotVariables. For an ordered zone the index
// arrays hold 0-based inclusive cell ranges; for a finite-element zone
// IStart is 0 and JStart..JEnd the elements. IStart -1 marks an empty block.
struct ZoneBlockInfo_t {
  double Slot0Min[MaxZoneBlocks];
  double XMin[MaxZoneBlocks];
  double YMin[MaxZoneBlocks];
  double ZMin[MaxZoneBlocks];
  double Slot0Max[MaxZoneBlocks];
  double XMax[MaxZoneBlocks];
  double YMax[MaxZoneBlocks];
  double ZMax[MaxZoneBlocks];
  int32_t IStart[MaxZoneBlocks];
  int32_t IEnd[MaxZoneBlocks];
  int32_t JStart[MaxZoneBlocks];
  int32_t JEnd[MaxZoneBlocks];
  int32_t KStart[MaxZoneBlocks];
  int32_t KEnd[MaxZoneBlocks];
};

// A data set. Every pointer held here is owned by the record and freed with
// it (DeallocDataSet). A zone or variable exists when its number is in
// EnabledZones or EnabledVars; NumZones and NumVars are one more than the
// highest existing number.
struct DataSet_s {
  char *Title = nullptr;
  DataSetLoadInfo_t LoadInfo;
  int32_t IJKSkip[3] = {1, 1, 1};
  StringList_pa CustomLabels[MaxCustomLabelSets] = {};
  int16_t NumCustomLabels = 0;
  int16_t NumZones = 0;
  int16_t NumVars = 0;
  int16_t ZoneCapacity = 0;
  int16_t VarCapacity = 0;
  Set_pa EnabledZones = nullptr;
  Set_pa EnabledVars = nullptr;
  StringList_pa VarNames = nullptr; // item n names variable n; NULL until the first name
  std::vector<ZoneSpec_t> Zones;    // ZoneCapacity entries
  std::vector<ZoneBlockInfo_t> ZoneBlocks;
  // Variables (X, Y, Z, U, V, W, contour) of the last extent computation of
  // the frame code; -1 = none.
  int16_t LastRangeVars[7] = {-1, -1, -1, -1, -1, -1, -1};
  std::vector<NodeMap_pa> NodeMaps;         // NULL for ordered zones
  std::vector<FieldData_pa> ZoneWorkArrays; // entry Zone * 7 + N
  std::vector<FieldData_pa> FieldDataTable; // entry Zone * VarCapacity + Var
  Boolean_t RangesStale = true;
  Boolean_t RequiresSaving = false;

  DataSet_s() = default;
  DataSet_s(const DataSet_s &) = delete;
  DataSet_s &operator=(const DataSet_s &) = delete;
  ~DataSet_s();
};

// ---- Record life cycle -------------------------------------------------------

// A new data set with capacities 1 and 1, the title copied (NULL: none), no
// zones or variables, RangesStale TRUE, and load information with the
// engine's default variable-load mode. NULL when out of memory (reported
// when ShowErr).
DataSet_s *AllocDataSet(const char *Title, Boolean_t ShowErr);
// Sets both capacities and allocates fresh slot arrays (default zone specs,
// all handles NULL) for a record that holds none yet. FALSE ("Cannot
// allocate enough memory for this operation." when ShowErr) when out of
// memory or over the slot limits; a NULL data set gives FALSE.
Boolean_t AllocDataSetArrays(DataSet_s *DataSet, int32_t ZoneCapacity, int32_t VarCapacity,
                             Boolean_t ShowErr);
// Frees the data set with everything it owns and sets *DataSet to NULL.
void DeallocDataSet(DataSet_s **DataSet);

// Owns a data set in C++ code.
struct DataSetDeleter {
  void operator()(DataSet_s *DataSet) const { DeallocDataSet(&DataSet); }
};
using UniqueDataSet = std::unique_ptr<DataSet_s, DataSetDeleter>;

// The data set no longer matches the files it came from: RequiresSaving
// TRUE, reader 0, instructions freed.
void MarkDataSetModified(DataSet_s *DataSet);
// While one of these lives, files are being read into a data set: the zones
// and variables they bring are the files' own, so their announcements do not
// make the data set modified (an appended file stays in its load list).
class FileDataArrival {
public:
  FileDataArrival();
  ~FileDataArrival();
  FileDataArrival(const FileDataArrival &) = delete;
  FileDataArrival &operator=(const FileDataArrival &) = delete;
};
Boolean_t FileDataArriving();
// After the data set was written to FileName: the load information becomes
// that one file with all zones and variables. FALSE only when the file node
// cannot be allocated.
Boolean_t ResetLoadInfoToFile(DataSet_s *DataSet, const char *FileName);
// Stores a heap copy of at most the first 256 characters of Text (NULL
// stores NULL). FALSE when out of memory.
Boolean_t SetDataSetTitle(char **Title, const char *Text);
// The title of a data set whose files come one after another, whether read
// together or appended: Added joined to Title after " | ", or Added when
// there is no Title.
std::string JoinedDataSetTitle(const char *Title, const char *Added);

// ---- Capacity ----------------------------------------------------------------

// Makes room for NeededZones zones and NeededVars variables, doubling the
// capacities (at most 32700). Reports "Null dataset expand", "Internal
// dataset overflow" and "Cannot allocate enough memory for this operation."
// when ShowErr; a failure leaves the data set unchanged.
Boolean_t ExpandDataSet(DataSet_s *DataSet, int32_t NeededZones, int32_t NeededVars,
                        Boolean_t ShowErr);

// ---- Zone slots --------------------------------------------------------------

Boolean_t IsZoneEnabled(const DataSet_s *DataSet, int32_t Zone);
Boolean_t IsVarEnabled(const DataSet_s *DataSet, int32_t Var);
// Points of a zone slot: IMax for a finite-element zone, IMax x JMax x KMax
// otherwise (64 bits); a product beyond MaxZonePoints is given as
// MaxZonePoints + 1 with its sign, so it never overflows.
int64_t GetZoneNumPoints(const ZoneSpec_t *ZoneSpec);
// The size rule of every zone, whoever makes it (the readers of data
// files, the zone commands): no size negative and at most MaxZonePoints
// points, counted as GetZoneNumPoints counts them.
Boolean_t ZoneSizesAllowed(int32_t IMax, int32_t JMax, int32_t KMax, ZoneType_e Type);
// The message of a zone refused by ZoneSizesAllowed.
inline constexpr const char *ZoneSizeMessage =
    "Zone dimensions exceed the limit of 2147483646 points.";

// Makes Zone exist as ZoneSpec describes (the name copied, the sub-blocks
// set up), replacing what the slot held. Refuses sizes below 0 and an
// ordered zone of more than 2147483646 points ("Zone dimensions exceed the
// limit of 2147483646 points." when ShowErr). Creates no value arrays.
Boolean_t AddZoneToDataSet(DataSet_s *DataSet, int32_t Zone, const ZoneSpec_t *ZoneSpec,
                           Boolean_t ShowErr);
// Frees the zone's value arrays, work arrays, node map and name, and removes
// its slot (ClearZoneSlot). Nothing for a zone that does not exist.
void RemoveZoneFromDataSet(DataSet_s *DataSet, int32_t Zone, Boolean_t Pack);
// Removes Zone from EnabledZones. Removing the highest zone lowers NumZones
// to the highest remaining zone + 1. Otherwise, with Pack, every higher zone
// moves down one slot with its data; without it a hole stays.
void ClearZoneSlot(DataSet_s *DataSet, int32_t Zone, Boolean_t Pack);
// Removes every hole among the zones, then among the variables. FALSE only
// for a NULL data set.
Boolean_t CompactDataSet(DataSet_s *DataSet);
// Sets up the sub-blocks of an existing zone (making it current first).
// FALSE for a NULL data set or a zone that does not exist.
Boolean_t SetupZoneBlocks(DataSet_s *DataSet, int32_t Zone);

// Stores Name trimmed and cut to 64 characters as the name of an existing
// zone. FALSE when the zone does not exist or out of memory.
Boolean_t SetZoneName(DataSet_s *DataSet, int32_t Zone, const char *Name);
// The zone's name (borrowed); "GetZoneName() for invalid zone" and NULL for
// a zone that does not exist.
const char *GetZoneName(const DataSet_s *DataSet, int32_t Zone);
// "GetZoneType() for invalid zone" and ZoneType_Ordered for a missing zone.
ZoneType_e GetZoneType(const DataSet_s *DataSet, int32_t Zone);
// Stores the sizes and sets up the sub-blocks again; the value arrays are
// not touched. "SetZoneIndicies() for invalid zone" for a missing zone, and
// the size message of AddZoneToDataSet for sizes it refuses.
Boolean_t SetZoneIndicies(DataSet_s *DataSet, int32_t Zone, int32_t IMax, int32_t JMax,
                          int32_t KMax);
// Each output may be NULL; "GetZoneIndicies() for invalid zone" and FALSE
// for a missing zone.
Boolean_t GetZoneIndicies(const DataSet_s *DataSet, int32_t Zone, int32_t *IMax, int32_t *JMax,
                          int32_t *KMax);

// Per-zone tables. Each checks that the zone (and variable) exists; setters
// ignore NULL handles; getters give NULL (or FALSE) otherwise. The data set
// owns what is stored from then on.
void SetFieldDataPtr(DataSet_s *DataSet, int32_t Zone, int32_t Var, FieldData_pa FieldData);
// Forgets the array without freeing it.
void ClearFieldDataPtr(DataSet_s *DataSet, int32_t Zone, int32_t Var);
FieldData_pa GetFieldDataPtr(const DataSet_s *DataSet, int32_t Zone, int32_t Var);
// The address of the first value and the type, for raw access.
Boolean_t GetFieldDataRawPtr(const DataSet_s *DataSet, int32_t Zone, int32_t Var, void **Values,
                             FieldDataType_e *Type);
// Work arrays N = 0..6 of a zone.
void SetZoneWorkArray(DataSet_s *DataSet, int32_t Zone, int32_t N, FieldData_pa FieldData);
void ClearZoneWorkArray(DataSet_s *DataSet, int32_t Zone, int32_t N);
// Frees the work array and clears its entry.
void FreeZoneWorkArray(DataSet_s *DataSet, int32_t Zone, int32_t N);
FieldData_pa GetZoneWorkArray(const DataSet_s *DataSet, int32_t Zone, int32_t N);
// Node maps, for finite-element zones only (nothing, NULL or FALSE for
// ordered zones).
void SetZoneNodeMap(DataSet_s *DataSet, int32_t Zone, NodeMap_pa NodeMap);
void ClearZoneNodeMap(DataSet_s *DataSet, int32_t Zone);
NodeMap_pa GetZoneNodeMap(const DataSet_s *DataSet, int32_t Zone);
Boolean_t GetZoneNodeMapRawPtr(const DataSet_s *DataSet, int32_t Zone, int32_t **Nodes);

// ---- Variable slots ----------------------------------------------------------

// Makes Var exist with the name, replacing what the slot held. Creates no
// value arrays.
Boolean_t AddVarToDataSet(DataSet_s *DataSet, int32_t Var, const char *Name, Boolean_t ShowErr);
// Clears the name, frees the variable's arrays in every zone and removes it.
// Nothing for a variable that does not exist.
void RemoveVarFromDataSet(DataSet_s *DataSet, int32_t Var);
// Stores Name trimmed and cut to 64 characters as item Var of VarNames
// (created when needed).
Boolean_t SetVarName(DataSet_s *DataSet, int32_t Var, const char *Name);
// A heap copy of the variable's name; NULL when it does not exist.
char *GetVarName(const DataSet_s *DataSet, int32_t Var);
// Check.Verify naming the variable of DataSet the first refused value was
// noted for (none when it was not said or does not exist).
Boolean_t VerifyStoredValues(const StoredValueCheck &Check, const DataSet_s *DataSet);

// ---- Zone descriptions ------------------------------------------------------

// The defaults: no name, sizes 0, ordered, colour 253, block-wise.
void InitZoneSpec(ZoneSpec_t *ZoneSpec);
// Count initialised entries from malloc; NULL for Count <= 0 or when out of
// memory.
ZoneSpec_t *AllocZoneSpecArray(int32_t Count);
// Frees the array (and with FreeNames the first Count names) and sets
// *Array to NULL.
void FreeZoneSpecArray(ZoneSpec_t **Array, int32_t Count, Boolean_t FreeNames);
// Frees and clears each non-NULL list of Lists[0 .. Count-1].
void FreeCustomLabelLists(int32_t Count, StringList_pa *Lists);
