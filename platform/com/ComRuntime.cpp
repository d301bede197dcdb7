// The key store, class creation in process, calls by name and the id
// table of the automation layer.
#include "platform/com/ComRuntime.h"

#include "platform/os/Os.h"
#include "platform/os/ReplacementFile.h"
#include "platform/profile/Profile.h"

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace com {

// ---- Key store ----------------------------------------------------------------

namespace {

// One section of the store file. A Value of nullopt means the section has no "@=" line, which
// differs from an empty string, written as "@=" with nothing after it.
struct StoredKey {
  std::string Name;
  std::optional<std::string> Value;
};

// Folds only A to Z, independent of the locale; bytes outside ASCII must match exactly.
bool SameName(const std::string &A, const std::string &B) {
  if (A.size() != B.size())
    return false;
  for (size_t i = 0; i < A.size(); ++i) {
    unsigned char a = (unsigned char)A[i], b = (unsigned char)B[i];
    if (a >= 'A' && a <= 'Z')
      a = a - 'A' + 'a';
    if (b >= 'A' && b <= 'Z')
      b = b - 'A' + 'a';
    if (a != b)
      return false;
  }
  return true;
}

// Key is Parent itself or below it.
bool IsBelow(const std::string &Key, const std::string &Parent) {
  // True only for keys strictly below Parent; callers test the key itself with SameName. For
  // Parent "CLSID" (5 characters), "CLSID\X" passes with 7 > 6 and a backslash at index 5, while
  // "CLSID" and "CLSIDX" fail. The length test comes first and keeps that index in range.
  return Key.size() > Parent.size() + 1 && Key[Parent.size()] == '\\' &&
         SameName(Key.substr(0, Parent.size()), Parent);
}

// Returns the sections in file order, and an empty list when the file cannot be opened, so a store
// not yet created reads as having no keys. Lines that are neither a section nor an "@=" entry are
// skipped, as is an entry before the first section; a later WriteStore therefore does not keep
// them.
std::vector<StoredKey> ReadStore() {
  std::vector<StoredKey> keys;
  FILE *file = std::fopen(KeyStorePath().c_str(), "r");
  if (!file)
    return keys;
  char line[4096];
  while (std::fgets(line, sizeof line, file)) {
    std::string text = line;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
      text.pop_back();
    if (text.size() >= 2 && text.front() == '[' && text.back() == ']')
      keys.push_back({text.substr(1, text.size() - 2), std::nullopt});
    else if (text.compare(0, 2, "@=") == 0 && !keys.empty())
      keys.back().Value = text.substr(2);
  }
  std::fclose(file);
  return keys;
}

// Rewrites the whole store from Keys, so callers pass the complete list from ReadStore with their
// change applied, not just the changed key.
bool WriteStore(const std::vector<StoredKey> &Keys) {
  const std::string path = KeyStorePath();
  const size_t slash = path.rfind('/');
  if (slash != std::string::npos)
    os::MakeDirectories(path.substr(0, slash));
  os::ReplacementFile file;
  if (!file.Open(path))
    return false;
  for (const StoredKey &key : Keys) {
    std::fprintf(file.Stream(), "[%s]\n", key.Name.c_str());
    if (key.Value)
      std::fprintf(file.Stream(), "@=%s\n", key.Value->c_str());
  }
  return file.Commit();
}

bool HasLineBreak(const std::string &Text) {
  return Text.find_first_of("\r\n") != std::string::npos;
}

} // namespace

std::string KeyStorePath() {
  return profile::ProfilePath("zynaris", "classes.ini");
}

bool SetKeyValue(const std::string &Key, const std::string &Value) {
  // The file format has no escapes, so a line break would start a new entry: the value "x\n[Y]"
  // would read back as the value "x" and an extra key Y.
  if (Key.empty() || HasLineBreak(Key) || HasLineBreak(Value) || Key.find(']') != Key.npos)
    return false;
  std::vector<StoredKey> keys = ReadStore();
  for (StoredKey &key : keys)
    if (SameName(key.Name, Key)) {
      // Only the value changes; the section keeps its place and the spelling it was first written
      // with.
      key.Value = Value;
      return WriteStore(keys);
    }
  keys.push_back({Key, Value});
  return WriteStore(keys);
}

// A parent needs no section of its own: once "CLSID\X" is stored, "CLSID" exists too, although
// KeyValue has nothing to return for it.
bool KeyExists(const std::string &Key) {
  for (const StoredKey &key : ReadStore())
    if (SameName(key.Name, Key) || IsBelow(key.Name, Key))
      return true;
  return false;
}

std::optional<std::string> KeyValue(const std::string &Key) {
  for (const StoredKey &key : ReadStore())
    if (SameName(key.Name, Key))
      return key.Value;
  return std::nullopt;
}

bool DeleteKey(const std::string &Key) {
  std::vector<StoredKey> keys = ReadStore();
  // The list size marks "not found", as no valid index can equal it.
  size_t found = keys.size();
  for (size_t i = 0; i < keys.size(); ++i) {
    // The scan goes on after the key itself is found, because a subkey may be stored before or
    // after it. Nothing has been changed yet when this refuses.
    if (IsBelow(keys[i].Name, Key))
      return false;
    if (SameName(keys[i].Name, Key))
      found = i;
  }
  if (found == keys.size())
    return false;
  keys.erase(keys.begin() + std::ptrdiff_t(found));
  return WriteStore(keys);
}

// ---- Classes and objects -------------------------------------------------------

HRESULT OleInitialize() {
  static bool initialized = false;
  // exchange returns the old flag while setting it, so the first call sees false and gives S_OK.
  return std::exchange(initialized, true) ? S_FALSE : S_OK;
}

HRESULT CLSIDFromProgID(const std::string &ProgId, Guid *ClassId) {
  if (ProgId.empty() || !ClassId)
    return E_INVALIDARG;
  const std::optional<std::string> value = KeyValue(ProgId + "\\CLSID");
  if (!value || !GuidFromString(*value, ClassId))
    return CO_E_CLASSSTRING;
  return S_OK;
}

HRESULT CoCreateInstance(const Guid &ClassId, const Guid &Iid, void **Out) {
  if (!Out)
    return E_POINTER;
  *Out = nullptr;
  const std::optional<std::string> path =
      KeyValue("CLSID\\" + GuidToString(ClassId) + "\\InprocServer32");
  // A registered but empty module path is treated like a missing registration.
  if (!path || path->empty())
    return REGDB_E_CLASSNOTREG;
  // In-process servers stay loaded for the rest of the process, as their
  // objects and class factories may be held anywhere.
  void *module = os::LoadModule(*path);
  if (!module)
    return CO_E_DLLNOTFOUND;
  auto getClassObject =
      reinterpret_cast<DllGetClassObject_pf>(os::ModuleSymbol(module, "DllGetClassObject"));
  if (!getClassObject)
    return CO_E_ERRORINDLL;
  IClassFactory *factory = nullptr;
  HRESULT hr = getClassObject(&ClassId, &IID_IClassFactory, reinterpret_cast<void **>(&factory));
  if (Failed(hr))
    return hr;
  // A server may report success without supplying a factory; the calls below go through its
  // function table and need a real pointer.
  if (!factory)
    return E_NOINTERFACE;
  hr = factory->lpVtbl->CreateInstance(factory, &Iid, Out);
  // The factory reference is released whether or not creation succeeded, and hr still carries the
  // result of CreateInstance.
  factory->lpVtbl->Release(factory);
  return hr;
}

HRESULT InvokeByName(IDispatch *Object, const std::u16string &Name, uint16_t Flags,
                     DISPPARAMS *Params, VARIANT *Result, EXCEPINFO *Exception,
                     uint32_t *ArgError) {
  if (!Object)
    return E_INVALIDARG;
  int32_t dispId = 0;
  const HRESULT hr = Object->lpVtbl->GetIDsOfNames(Object, Name.c_str(), &dispId);
  if (Failed(hr))
    return hr;
  // Callers without arguments may pass null Params; Invoke then receives an empty list rather than
  // a null pointer.
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  return Object->lpVtbl->Invoke(Object, dispId, Flags, Params ? Params : &none, Result, Exception,
                                ArgError);
}

std::string ResultCodeText(HRESULT Result) {
  static const std::pair<HRESULT, const char *> texts[] = {
      {E_NOTIMPL, "Not implemented."},
      {E_NOINTERFACE, "No such interface supported"},
      {E_POINTER, "Invalid pointer"},
      {E_FAIL, "Unspecified error"},
      {E_OUTOFMEMORY, "Not enough storage is available to complete this operation."},
      {E_INVALIDARG, "The parameter is incorrect."},
      {DISP_E_MEMBERNOTFOUND, "Member not found."},
      {DISP_E_TYPEMISMATCH, "Type mismatch."},
      {DISP_E_UNKNOWNNAME, "Unknown name."},
      {DISP_E_BADVARTYPE, "Bad variable type."},
      {DISP_E_EXCEPTION, "Exception occurred."},
      {DISP_E_OVERFLOW, "Out of present range."},
      {DISP_E_BADPARAMCOUNT, "Invalid number of parameters."},
      {CLASS_E_CLASSNOTAVAILABLE, "ClassFactory cannot supply requested class"},
      {REGDB_E_CLASSNOTREG, "Class not registered"},
      {CO_E_CLASSSTRING, "Invalid class string"},
      {CO_E_DLLNOTFOUND, "DLL for class not found"},
      {CO_E_ERRORINDLL, "Error in the DLL"},
  };
  for (const auto &[code, text] : texts)
    if (code == Result)
      return text;
  return "";
}

void ClearExcepInfo(EXCEPINFO *Exception) {
  if (!Exception)
    return;
  // The strings are freed before the record is zeroed, since zeroing first would lose the
  // pointers. Afterwards the record holds no pointer to freed text.
  SysFreeString(Exception->bstrSource);
  SysFreeString(Exception->bstrDescription);
  *Exception = EXCEPINFO{};
}

// ---- Ids of addresses -------------------------------------------------------------

namespace {

// A dropped entry stays in the table with Live false, which keeps later indexes stable and lets
// IsDroppedId still tell its kind.
struct IdEntry {
  IdKind Kind;
  void *Address;
  bool Live;
};

constexpr int32_t FirstId = int32_t(1) << 30;

// Both members must change together: Entries only grows, while LiveByAddress holds just the live
// ids. Its key includes the kind, so one address can have a separate id for each kind.
struct IdTable {
  std::vector<IdEntry> Entries; // Entries[i] is id FirstId + i
  std::map<std::pair<IdKind, void *>, int32_t> LiveByAddress;
};

IdTable &Ids() {
  static IdTable table;
  return table;
}

// The lower bound is tested before subtracting, so the index is never negative: with three
// entries, FirstId + 2 is the last id accepted. The pointer refers into the vector and must not be
// kept across IdForAddress, which may reallocate it.
const IdEntry *EntryOf(int32_t Id) {
  const IdTable &table = Ids();
  if (Id < FirstId || size_t(Id - FirstId) >= table.Entries.size())
    return nullptr;
  const IdEntry &entry = table.Entries[size_t(Id - FirstId)];
  return entry.Live ? &entry : nullptr;
}

} // namespace

// Repeated calls for a live address give the same id; after a drop, the address gets a new one. 0
// means a null address or a full table.
int32_t IdForAddress(IdKind Kind, void *Address) {
  if (!Address)
    return 0;
  IdTable &table = Ids();
  if (auto it = table.LiveByAddress.find({Kind, Address}); it != table.LiveByAddress.end())
    return it->second;
  // Ids are never reused, so 2^30 of them is the most a process hands out.
  if (table.Entries.size() >= size_t(FirstId) - 1)
    return 0;
  // The check above admits at most 2^30 - 2 existing entries here, so the largest id is 2^31 - 2,
  // which still fits in int32_t.
  const int32_t id = FirstId + int32_t(table.Entries.size());
  table.Entries.push_back({Kind, Address, true});
  table.LiveByAddress[{Kind, Address}] = id;
  return id;
}

void *AddressOfId(int32_t Id, IdKind Kind) {
  const IdEntry *entry = EntryOf(Id);
  return entry && entry->Kind == Kind ? entry->Address : nullptr;
}

bool IsLiveId(int32_t Id) {
  return EntryOf(Id) != nullptr;
}

bool IsDroppedId(int32_t Id, IdKind Kind) {
  const IdTable &table = Ids();
  // The range test is repeated because EntryOf gives null for dropped entries, the very ones
  // sought here.
  if (Id < FirstId || size_t(Id - FirstId) >= table.Entries.size())
    return false;
  const IdEntry &entry = table.Entries[size_t(Id - FirstId)];
  return !entry.Live && entry.Kind == Kind;
}

void DropId(int32_t Id) {
  // Dropping an id twice must do nothing. If an address was dropped as FirstId and registered
  // again as FirstId + 1, a second drop of FirstId would otherwise erase the newer id's look-up.
  if (!EntryOf(Id))
    return;
  IdEntry &entry = Ids().Entries[size_t(Id - FirstId)];
  entry.Live = false;
  Ids().LiveByAddress.erase({entry.Kind, entry.Address});
}

void DropAddressId(IdKind Kind, void *Address) {
  IdTable &table = Ids();
  // The id is passed by value, so it stays valid when DropId erases the map element that it came
  // from.
  if (auto it = table.LiveByAddress.find({Kind, Address}); it != table.LiveByAddress.end())
    DropId(it->second);
}

int32_t NativeCallbackId(void (*Function)()) {
  return IdForAddress(IdKind::Callback, reinterpret_cast<void *>(Function));
}

// Gives null for an id that is dropped, unknown or of another kind, so callers check the result
// before calling it.
void (*NativeCallback(int32_t Id))() {
  return reinterpret_cast<void (*)()>(AddressOfId(Id, IdKind::Callback));
}

} // namespace com
