// The demo of the engine's data files on the example project: the heads of
// the example loaded through the built-in reader, the boundary geometry
// appended the way the site program's plot macros do it, the data set written
// as binary and ASCII data files and read back, and the same grid written
// with zynio as the site program writes it. Run by `make demo` (tools/demo).
#include "engine/base/ErrorReport.h"
#include "engine/base/Files.h"
#include "engine/base/Paths.h"
#include "engine/data/BinaryDataFile.h"
#include "engine/data/DataLoad.h"
#include "engine/data/DataLoadFrame.h"
#include "engine/data/DataLoadPass.h"
#include "engine/data/DataWrite.h"
#include "engine/framecore/FrameCore.h"
#include "engine/settings/StyleCore.h"
#include "examples/demo/DemoProject.h"
#include "platform/os/Os.h"
#include "zynio/zynio.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Runs as one pass in four printed steps: load, show, write and read back, then write again with
// zynio. The frame made in main is reached through CurFrame by the load, show and compare steps,
// so the heads must be loaded before anything else. The data set loaded from HeadFile stays the
// reference, and each written file is read into a data set of its own and compared with it
// exactly. A failed load ends the run, while later failures only clear a flag so that the
// remaining steps still print their results. A message counter shared with the engine's message
// box handler can fail the run as well.
constexpr const char *HeadFile = "FL_OUT/HEAD.DAT";
constexpr const char *BoundaryFile = "TEMP\\bdy.dat"; // as the plot macro names it
constexpr const char *BinaryFile = "FL_OUT/HEAD.PLT";
constexpr const char *AsciiFile = "FL_OUT/HEAD-BLOCK.DAT";
constexpr const char *ZynioFile = "FL_OUT/HEAD-ZYNIO.PLT";

// Counted apart from the return values, because main demands zero here even when Run has returned
// true.
int EngineMessages = 0;

// Every message the engine reports is shown in line with the demo and makes
// the demo fail.
void ShowEngineMessagesInline() {
  SetMessageBoxHandler([](const char *Text, const char *Caption, MessageBoxType_e) {
    ++EngineMessages;
    std::printf("   [engine %s] %s\n", Caption ? Caption : "message", Text);
    return true;
  });
}

// The name comes back as heap text that the caller must free, so it is copied into a std::string
// and released here. A null name becomes an empty one.
std::string VarName(const DataSet_s *DataSet, int32_t Var) {
  UniqueHeapString name(GetVarName(DataSet, Var));
  return name ? name.get() : "";
}

// ---- Loading ---------------------------------------------------------------------

struct ZoneSpecArray {
  // Zones and Count are filled through their addresses by the header pass. The destructor then
  // frees the array on each way out of LoadFile, including a failed pass.
  ZoneSpec_t *Zones = nullptr;
  int16_t Count = 0;
  ~ZoneSpecArray() { FreeZoneSpecArray(&Zones, Count, true); }
};

// The header pass and the data pass of one file with the built-in reader.
// Options adjusts the load's choices between the two, as the read-data
// command does with its options.
template <class OptionsFn>
bool LoadFile(const char *Name, ReadDataOption_e Option, OptionsFn Options) {
  StringList_pa list = StringListAlloc();
  // Ownership is taken before the null check and the append, so a failed append does not leak the
  // list.
  OwnedStringList names(list);
  if (!list || !StringListAppendString(list, Name))
    return false;
  // The lookup is by the name under which main registers the reader. A negative number means it
  // was not found, and the test below then skips the header pass.
  int32_t reader = GetDataSetReaderNum("ZYNARIS");
  DataSetLoadInfo_t info;
  ZoneSpecArray zones;
  if (reader < 0 || !ReadDataFileHeaders(reader, names.get(), &info, &zones.Zones, &zones.Count))
    return false;
  // The place of this call matters: the header pass has filled info by now, and the data pass
  // below reads the choices from it.
  Options(info);
  return LoadDataSetFiles(&info, nullptr, zones.Zones, nullptr, Option, false, Frame_Empty, false);
}

bool LoadHeads() {
  std::printf("   %s through the reader \"ZYNARIS\" (converted from ASCII)\n", HeadFile);
  // Success of the load alone is not enough: Run dereferences CurFrame->DataSet straight
  // afterwards, so its absence is also a failure.
  return LoadFile(HeadFile, ReadDataOption_NewData, [](DataSetLoadInfo_t &) {}) &&
         CurFrame->DataSet;
}

// READDATAOPTION = APPEND, INCLUDETEXT = NO, INCLUDECUSTOMLABELS = NO,
// INCLUDEDATA = NO, VARLOADMODE = BYPOSITION.
bool AppendBoundary() {
  std::printf("   %s appended (no data, by position): found %s\n", BoundaryFile,
              os::ResolveFileName(BoundaryFile).c_str());
  // The frame may hold geometries already, so the count before the load is subtracted from the
  // count after it: 2 before and 3 after means 1 added.
  size_t before = GetFrameAnnotations(CurFrame).Geoms.size();
  bool ok = LoadFile(BoundaryFile, ReadDataOption_AppendData, [](DataSetLoadInfo_t &Info) {
    Info.IncludeText = false;
    Info.IncludeCustomLabels = false;
    Info.IncludeData = false;
    Info.VarLoadMode = VarLoadMode_ByPosition;
  });
  size_t added = GetFrameAnnotations(CurFrame).Geoms.size() - before;
  std::printf("   -> %zu geometry added to the frame\n", added);
  // A load that succeeds but brings no geometry counts as a failure, since the geometry is all
  // that this file is loaded for.
  return ok && added > 0;
}

// ---- Showing ---------------------------------------------------------------------

void ShowDataSet(const DataSet_s *DataSet) {
  // A null title and an empty one are shown alike.
  bool titled = DataSet->Title && *DataSet->Title;
  std::printf("   title:      %s\n", titled ? DataSet->Title : "(none in the file)");
  std::printf("   variables: ");
  for (int32_t v = 0; v < DataSet->NumVars; ++v)
    std::printf(" %s", VarName(DataSet, v).c_str());
  std::printf("\n");
  // Zones are counted from 0 in the engine calls and from 1 in the printed text, hence z + 1.
  for (int32_t z = 0; z < DataSet->NumZones; ++z) {
    int32_t i = 0, j = 0, k = 0;
    GetZoneIndicies(DataSet, z, &i, &j, &k);
    std::printf("   zone %d:     \"%s\", %d x %d x %d points\n", z + 1, GetZoneName(DataSet, z), i,
                j, k);
  }
  // Without a zone there is no Zones[0] to take the points from.
  if (DataSet->NumZones < 1)
    return;
  int32_t points = static_cast<int32_t>(GetZoneNumPoints(&DataSet->Zones[0]));
  std::printf("   values of zone 1, point by point:\n     ");
  for (int32_t v = 0; v < DataSet->NumVars; ++v)
    std::printf("%12s", VarName(DataSet, v).c_str());
  // Each row starts with its own line break, which also ends the line of variable names. The break
  // after the loop closes the last row.
  for (int32_t p = 0; p < points; ++p) {
    std::printf("\n     ");
    for (int32_t v = 0; v < DataSet->NumVars; ++v)
      std::printf("%12g", GetFieldDataValue(GetFieldDataPtr(DataSet, 0, v), p));
  }
  std::printf("\n");
}

void ShowGeometries(const std::vector<DataFileGeom_s> &Geoms) {
  for (const DataFileGeom_s &geom : Geoms) {
    std::printf("   geometry:   lines at (%g, %g), %zu polylines of", geom.XPos, geom.YPos,
                geom.Segments.size());
    // The first count follows a blank and the later ones a comma, so polylines of 5 and 7 points
    // print as "of 5, 7 points".
    for (size_t s = 0; s < geom.Segments.size(); ++s)
      std::printf("%s%zu", s ? ", " : " ", geom.Segments[s].X.size());
    std::printf(" points\n");
  }
}

// ---- Comparing -------------------------------------------------------------------

// The first difference between the names, zones and values of two data
// sets, or "" when they agree. *Values counts the values compared.
std::string FirstDifference(const DataSet_s *Expected, const DataSet_s *Actual, int *Values) {
  *Values = 0;
  // Equal counts are settled first, because the loops below use the counts of Expected to index
  // both data sets.
  if (Expected->NumVars != Actual->NumVars || Expected->NumZones != Actual->NumZones)
    return "the numbers of zones and variables differ";
  for (int32_t v = 0; v < Expected->NumVars; ++v)
    if (VarName(Expected, v) != VarName(Actual, v))
      return "variable " + std::to_string(v + 1) + " is named \"" + VarName(Actual, v) + "\"";
  for (int32_t z = 0; z < Expected->NumZones; ++z) {
    const ZoneSpec_t &want = Expected->Zones[z];
    const ZoneSpec_t &got = Actual->Zones[z];
    if (std::string(GetZoneName(Expected, z)) != GetZoneName(Actual, z) || want.IMax != got.IMax ||
        want.JMax != got.JMax || want.KMax != got.KMax || want.Type != got.Type)
      return "zone " + std::to_string(z + 1) + " differs";
    // The zone sizes were found equal above, so this one count is valid for both zones.
    int32_t points = static_cast<int32_t>(GetZoneNumPoints(&want));
    for (int32_t v = 0; v < Expected->NumVars; ++v) {
      const FieldData_s *a = GetFieldDataPtr(Expected, z, v);
      const FieldData_s *b = GetFieldDataPtr(Actual, z, v);
      if (!a || !b || GetFieldDataType(a) != GetFieldDataType(b))
        return "variable " + VarName(Expected, v) + " has another value type";
      // The counter moves with the loop, so it holds only values that agreed: 2 variables of 12
      // points in one zone give 24. The comparison has no tolerance, and a NaN would differ even
      // from itself.
      for (int32_t p = 0; p < points; ++p, ++*Values)
        if (GetFieldDataValue(a, p) != GetFieldDataValue(b, p)) {
          char text[128];
          // The value read back comes first and the expected one second. Nine significant digits
          // are enough to tell any two different single-precision values apart.
          std::snprintf(text, sizeof text, " at point %d is %.9g, not %.9g", p + 1,
                        GetFieldDataValue(b, p), GetFieldDataValue(a, p));
          return VarName(Expected, v) + text;
        }
    }
  }
  return "";
}

// The first difference between two lists of geometries (position and
// points), or "".
std::string FirstGeomDifference(const std::vector<DataFileGeom_s> &Expected,
                                const std::vector<DataFileGeom_s> &Actual) {
  if (Expected.size() != Actual.size())
    return std::to_string(Actual.size()) + " geometries in place of " +
           std::to_string(Expected.size());
  for (size_t g = 0; g < Expected.size(); ++g) {
    const DataFileGeom_s &want = Expected[g];
    const DataFileGeom_s &got = Actual[g];
    if (want.XPos != got.XPos || want.YPos != got.YPos || want.GeomType != got.GeomType ||
        want.Segments.size() != got.Segments.size())
      return "geometry " + std::to_string(g + 1) + " differs";
    // Whole coordinate lists are compared, so polylines of different lengths differ too.
    for (size_t s = 0; s < want.Segments.size(); ++s)
      if (want.Segments[s].X != got.Segments[s].X || want.Segments[s].Y != got.Segments[s].Y)
        return "polyline " + std::to_string(s + 1) + " of geometry " + std::to_string(g + 1) +
               " differs";
  }
  return "";
}

// Reads a binary data file and compares it with the current data set (and,
// when Geoms is given, its geometries with those).
bool ReadBackAndCompare(const char *Label, const char *Name,
                        const std::vector<DataFileGeom_s> *Geoms) {
  // Receives what the file holds beside the data set; its geometries are compared below.
  BinaryHeader_s annotations;
  UniqueDataSet read(ReadBinaryDataSet(Name, &annotations));
  if (!read) {
    std::printf("   %-34s cannot be read back\n", Label);
    return false;
  }
  int values = 0;
  std::string difference = FirstDifference(CurFrame->DataSet, read.get(), &values);
  // Geometries are looked at only when the data agree, so the line printed names the first
  // difference found.
  if (difference.empty() && Geoms)
    difference = FirstGeomDifference(*Geoms, annotations.Geoms);
  if (!difference.empty()) {
    std::printf("   %-34s DIFFERS: %s\n", Label, difference.c_str());
    return false;
  }
  std::printf("   %-34s %d values equal%s\n", Label, values, Geoms ? ", geometry equal" : "");
  return true;
}

// ---- Writing ---------------------------------------------------------------------

bool WriteFile(const char *Name, bool Binary) {
  bool ok = WriteDataSetFile(Name, true, true, true, true, true, nullptr, nullptr, Binary, false, 9,
                             false);
  // The size is asked for only after a successful write, since file_size throws when the file does
  // not exist; a failed write shows -1.
  std::printf("   wrote %-28s %s (%jd bytes)\n", Name, Binary ? "binary" : "ASCII, BLOCK",
              ok ? static_cast<intmax_t>(fs::file_size(os::ResolveFileName(Name))) : -1);
  return ok;
}

// The ASCII file goes through the built-in converter once more, into a
// temporary binary file, which is then compared.
bool ConvertAndCompare(const char *Name, const std::vector<DataFileGeom_s> &Geoms) {
  char *temp = nullptr;
  if (!MakeTempFileName(&temp))
    return false;
  // Owns the name until the function returns, so the raw pointer temp stays usable for the
  // conversion, the comparison and the removal.
  UniqueHeapString tempName(temp);
  UniqueHeapString dataName(DupString(Name));
  char *message = nullptr;
  bool converted = ConvertAsciiDataFile(dataName.get(), temp, &message);
  // Takes over the converter's message whether or not one was set; message itself is still read
  // below.
  UniqueHeapString ownedMessage(message);
  bool ok = converted && ReadBackAndCompare("HEAD-BLOCK.DAT converted again:", temp, &Geoms);
  if (!converted)
    std::printf("   %s cannot be converted: %s\n", Name, message ? message : "");
  // Reached after a failed conversion or comparison as well, so the temporary file does not stay
  // behind.
  RemoveFile(temp);
  return ok;
}

// The grid written as the site program writes it: one zone, block by block,
// one zyndat call per variable, single precision.
bool WriteWithZynio(const DataSet_s *DataSet) {
  std::string variables;
  // Builds one comma-separated list, so variables A, B and C become "A, B, C".
  for (int32_t v = 0; v < DataSet->NumVars; ++v)
    variables += (v ? ", " : "") + VarName(DataSet, v);
  const ZoneSpec_t &zone = DataSet->Zones[0];
  int debug = 0, isDouble = 0;
  // zynio takes the sizes by address, so they are copied out of the const zone.
  int iMax = zone.IMax, jMax = zone.JMax, kMax = zone.KMax;
  // The zone is started only when zynini returned 0; a failure of either call ends in zynend and
  // false.
  if (zynini(DataSet->Title ? DataSet->Title : "", variables.c_str(), ZynioFile, nullptr, &debug,
             &isDouble) != 0 ||
      zynzne(GetZoneName(DataSet, 0), &iMax, &jMax, &kMax, "BLOCK", nullptr) != 0) {
    std::printf("   zynio cannot start %s\n", ZynioFile);
    zynend();
    return false;
  }
  int count = static_cast<int>(GetZoneNumPoints(&zone));
  for (int32_t v = 0; v < DataSet->NumVars; ++v) {
    std::vector<float> values;
    // Each value is narrowed to float to match isDouble = 0. The read-back compares value types
    // and exact values, so any loss here would be reported as a difference.
    for (int p = 0; p < count; ++p)
      values.push_back(static_cast<float>(GetFieldDataValue(GetFieldDataPtr(DataSet, 0, v), p)));
    if (zyndat(&count, values.data(), &isDouble) != 0) {
      std::printf("   zyndat failed on %s\n", VarName(DataSet, v).c_str());
      zynend();
      return false;
    }
  }
  // The result of closing counts too, and the file size below is taken only after it.
  if (zynend() != 0) {
    std::printf("   zynend failed on %s\n", ZynioFile);
    return false;
  }
  std::printf("   zynini, zynzne, zyndat x%d, zynend -> %s (%jd bytes)\n",
              static_cast<int>(DataSet->NumVars), ZynioFile,
              static_cast<intmax_t>(fs::file_size(os::ResolveFileName(ZynioFile))));
  return true;
}

// ---- The demo --------------------------------------------------------------------

bool Run() {
  demo::Step(1, "Loading the heads, and appending the boundary geometry:");
  if (!LoadHeads())
    return false;
  // A failed append is remembered in ok but does not stop the demo, because the data set itself is
  // loaded.
  bool ok = AppendBoundary();

  demo::Step(2, "The data set:");
  const DataSet_s *dataSet = CurFrame->DataSet;
  ShowDataSet(dataSet);
  // A reference to the frame's own list, not a copy: it serves as the expected value in step 3, so
  // nothing in between may alter the frame's annotations.
  const std::vector<DataFileGeom_s> &geoms = GetFrameAnnotations(CurFrame).Geoms;
  ShowGeometries(geoms);

  demo::Step(3, "Written as binary and ASCII data files, and read back:");
  bool binary = WriteFile(BinaryFile, true);
  bool ascii = WriteFile(AsciiFile, false);
  // The old ok stands last so that an earlier failure does not short-circuit this comparison away.
  ok = binary && ReadBackAndCompare("HEAD.PLT read back:", BinaryFile, &geoms) && ok;
  ok = ascii && ConvertAndCompare(AsciiFile, geoms) && ok;

  demo::Step(4, "The same grid written with zynio, as the site program writes it:");
  // No geometries are passed for comparison, because WriteWithZynio writes only the grid and its
  // variables.
  ok = WriteWithZynio(dataSet) &&
       ReadBackAndCompare("HEAD-ZYNIO.PLT read back:", ZynioFile, nullptr) && ok;
  return ok;
}

} // namespace

int main(int argc, char **argv) {
  std::string work;
  // A nonzero status ends the program with that status; zero goes on with the copy's path in work.
  if (int status = demo::EnterProjectCopy(argc, argv, "zyndata", &work))
    return status;
  if (!SetTempDirectory())
    return 1;
  std::printf("   the example project, copied to %s\n", work.c_str());

  ShowEngineMessagesInline();
  InstallFrameCoreAccess();
  // Lives on main's stack, so CurFrame must be cleared before main returns.
  Frame_s frame;
  CurFrame = &frame;
  // The reader has to be registered before Run, which looks it up by name. EngineMessages is
  // tested last, when the messages of the whole run have been counted.
  bool ok = RegisterDataSetReader(ConvertAsciiDataFile, nullptr, "ZYNARIS", nullptr, nullptr,
                                  "dat") >= 0 &&
            Run() && EngineMessages == 0;

  // The clean-up runs for a failed demo as well. The data set is released through the frame that
  // holds it, before CurFrame lets go of that frame.
  DeallocDataSet(&frame.DataSet);
  CurFrame = nullptr;
  ResetFrameAnnotations();
  FreeDataSetReaders();
  fs::remove_all(work);
  std::printf("\n%s\n", ok ? "Demo finished." : "Demo FAILED.");
  return ok ? 0 : 1;
}
