// The census of the service tables and the one table of deliberate
// stand-ins (see ServiceCensus.h).
#include "engine/base/ServiceCensus.h"

#include "engine/base/ErrorReport.h"
#include "engine/settings/StyleServices.h"

#include <cstring>
#include <string>
#include <utility>

namespace {

// Collects table readers while the program loads and decides whether reaching an uninstalled
// member is acceptable. Readers enter through RegisterServiceTable, which the header's macros call
// from static initialisers, and run when TakeServiceCensus walks the list, so a census shows the
// tables as they stand at that call. StandInReached does not use the list: it looks at the
// completion flag first, then at the rows of DeliberateStandIns. An entry keeps its name by
// pointer, so the text must outlive the registry; the macros pass string literals.
struct RegisteredTable {
  const char *Name;
  TableCensus_pf Census;
};

// Built on first use, so a static initialiser in another file can register before this file's own
// statics are initialised. A vector at namespace scope might not be constructed yet at that point.
std::vector<RegisteredTable> &Registry() {
  static std::vector<RegisteredTable> tables;
  return tables;
}

Boolean_t TablesComplete = false;

} // namespace

// Rows are matched by exact text, so renaming a table or member means renaming its row; otherwise
// the lookup misses. The same member name under two tables, such as VectorVariablesValid, needs a
// row for each.
const std::vector<DeliberateStandIn_s> &DeliberateStandIns() {
  static const std::vector<DeliberateStandIn_s> table = {
      {"GuiServices_s", "HelpFolder", StandInMode_e::OwnFunction,
       "the help folder of the engine home"},
      {"GuiServices_s", "StartBrowser", StandInMode_e::OwnFunction, "the system's browser"},
      {"MainMenuServices_s", "DropPercentDone", StandInMode_e::OwnFunction,
       "the percent-done dialog dropped by its number"},
      {"MainMenuServices_s", "ActionQuit", StandInMode_e::OwnFunction, "the quit action"},
      {"MainMenuServices_s", "VectorVariablesValid", StandInMode_e::OwnFunction,
       "the frame's vector variables checked"},
      {"UpdaterServices_s", "BufferedDrawingActive", StandInMode_e::OwnFunction,
       "the work area's buffered-drawing flag"},
      {"UpdaterServices_s", "VectorVariablesValid", StandInMode_e::OwnFunction,
       "the frame's vector variables checked"},
      {"UpdaterServices_s", "HasExtractableZone", StandInMode_e::OwnFunction,
       "the frame's zones read"},
      {"UpdaterServices_s", "RedrawCurrentFrame", StandInMode_e::OwnFunction, "the redraw action"},
      {"RenderHostServices_s", "FlushFrame", StandInMode_e::OwnFunction,
       "the work area's region copied to the screen"},
      {"RenderHostServices_s", "DrawScatterSymbol", StandInMode_e::OwnFunction,
       "the renderer's symbol drawing"},
      {"RenderHostServices_s", "DrawLegendBox", StandInMode_e::OwnFunction,
       "the renderer's legend box"},
      {"GraphicsFrameServices_s", "DeviceSize", StandInMode_e::OwnFunction,
       "the device size the graphics layer keeps"},
      {"GraphicsFrameServices_s", "SetDeviceSize", StandInMode_e::OwnFunction,
       "the device size the graphics layer keeps"},
      {"UpdaterServices_s", "GeometriesForbidden", StandInMode_e::NotBuilt,
       "the XY axis settings that forbid geometries are not read"},
  };
  return table;
}

const DeliberateStandIn_s *FindDeliberateStandIn(const char *Table, const char *Member) {
  for (const DeliberateStandIn_s &row : DeliberateStandIns())
    if (std::strcmp(row.Table, Table) == 0 && std::strcmp(row.Member, Member) == 0)
      return &row;
  return nullptr;
}

void SetServiceTablesComplete(Boolean_t Complete) {
  TablesComplete = Complete;
}

Boolean_t ServiceTablesComplete() {
  return TablesComplete;
}

Boolean_t StandInReached(const char *Table, const char *Member) {
  if (!TablesComplete)
    return true;
  // A row alone is not enough, its mode must apply too: HelpFolder (OwnFunction) passes silently,
  // while GeometriesForbidden (NotBuilt) falls through to the report. A Batch row depends on
  // BatchModeFlag at the moment of the call.
  if (const DeliberateStandIn_s *row = FindDeliberateStandIn(Table, Member))
    if (row->Mode == StandInMode_e::Always || row->Mode == StandInMode_e::OwnFunction ||
        (row->Mode == StandInMode_e::Batch && BatchModeFlag))
      return true;
  ReportError(
      ("Internal Error: " + std::string(Table) + " member " + Member + " has no function installed")
          .c_str());
  return false;
}

bool RegisterServiceTable(const char *Table, TableCensus_pf Census) {
  // The first reader registered under a name stays; a repeat is dropped, so no table is counted
  // twice.
  for (const RegisteredTable &t : Registry())
    if (std::strcmp(t.Name, Table) == 0)
      return true;
  Registry().push_back({Table, Census});
  return true;
}

std::vector<MemberState_s> TakeServiceCensus() {
  std::vector<MemberState_s> members;
  for (const RegisteredTable &t : Registry())
    t.Census(&members);
  return members;
}

std::vector<std::string> ServiceTableNames() {
  std::vector<std::string> names;
  for (const RegisteredTable &t : Registry())
    names.push_back(t.Name);
  return names;
}

// The style layer's table sits below this one; it is counted here.
ZYN_SERVICE_TABLE(StyleServices_s, GetStyleServices(), StyleServiceStandIns(), BroadcastStateChange,
                  SetRedrawPending)
