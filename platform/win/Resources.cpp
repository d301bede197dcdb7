// The resource registry: one table per module, registered by name, and the
// module handles that name them.
#include "platform/win/Resources.h"
#include "platform/gdi/HandleTable.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

namespace win {

namespace {

// Tables are kept per module behind a handle, and a name map leads back to that handle.
// Registration fills both; the lookups resolve the handle first, then search that module's table
// by number.
struct Module {
  std::string Name;
  ResourceTable Table;
};

// Built on first call, so a registration made during static initialisation elsewhere still finds a
// constructed table.
gdi::HandleTable<Module> &Modules() {
  static gdi::HandleTable<Module> Table(static_cast<gdi::HandleKind>(ModuleHandleKind));
  return Table;
}

std::map<std::string, HINSTANCE> &ByName() {
  static std::map<std::string, HINSTANCE> Names;
  return Names;
}

} // namespace

HINSTANCE RegisterResources(const std::string &Name, ResourceTable Table) {
  auto Found = ByName().find(Name);
  if (Found != ByName().end()) {
    // A known name keeps its handle and only the contents change, so handles already given out see
    // the new table.
    Modules().Find(Found->second.Id)->Table = std::move(Table);
    return Found->second;
  }
  auto M = std::make_shared<Module>();
  M->Name = Name;
  M->Table = std::move(Table);
  HINSTANCE Handle(Modules().Add(std::move(M)));
  // A failed add leaves the name unrecorded, so a later call with it tries again.
  if (Handle)
    ByName()[Name] = Handle;
  return Handle;
}

HINSTANCE GetModuleHandle(const std::string &Name) {
  auto Found = ByName().find(Name);
  return Found == ByName().end() ? HINSTANCE() : Found->second;
}

// The pointer leads into the stored table, so registering the same module name again invalidates
// it.
const DialogTemplate *FindDialogTemplate(HINSTANCE Handle, int Id) {
  Module *M = Modules().Find(Handle.Id);
  if (!M)
    return nullptr;
  auto Found = M->Table.Dialogs.find(Id);
  return Found == M->Table.Dialogs.end() ? nullptr : &Found->second;
}

std::vector<int> DialogTemplateIds(HINSTANCE Handle) {
  std::vector<int> Ids;
  if (Module *M = Modules().Find(Handle.Id))
    for (const auto &Entry : M->Table.Dialogs)
      Ids.push_back(Entry.first);
  return Ids;
}

const MenuTemplate *FindMenuTemplate(HINSTANCE Handle, int Id) {
  Module *M = Modules().Find(Handle.Id);
  if (!M)
    return nullptr;
  auto Found = M->Table.Menus.find(Id);
  return Found == M->Table.Menus.end() ? nullptr : &Found->second;
}

const std::vector<ACCEL> *FindAcceleratorTemplate(HINSTANCE Handle, int Id) {
  Module *M = Modules().Find(Handle.Id);
  if (!M)
    return nullptr;
  auto Found = M->Table.Accelerators.find(Id);
  return Found == M->Table.Accelerators.end() ? nullptr : &Found->second;
}

int LoadString(HINSTANCE Handle, UINT Id, char *Buffer, int MaxCount) {
  if (!Buffer || MaxCount <= 0)
    return 0;
  // Terminated before the lookups, so an unknown module or Id leaves an empty string.
  Buffer[0] = '\0';
  Module *M = Modules().Find(Handle.Id);
  if (!M)
    return 0;
  auto Found = M->Table.Strings.find(static_cast<int>(Id));
  if (Found == M->Table.Strings.end())
    return 0;
  // MaxCount is at least 1 here, so the subtraction cannot wrap. With MaxCount 4, "Hello" gives
  // Count 3: "Hel" and the zero are stored, and 3 is returned.
  size_t Count = std::min(Found->second.size(), static_cast<size_t>(MaxCount) - 1);
  std::memcpy(Buffer, Found->second.data(), Count);
  Buffer[Count] = '\0';
  return static_cast<int>(Count);
}

} // namespace win
