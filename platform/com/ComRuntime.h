// The class registry of in-process automation servers: a key store of
// named keys with default values (the registry's HKEY_CLASSES_ROOT), the
// ProgID to class identifier look-up, objects made by a module's
// class-object export, calls by member name, result-code texts, and the
// 32-bit ids by which addresses cross to automation clients.
//
// The key store is one INI file in the user's settings folder
// ($XDG_CONFIG_HOME/zynaris/classes.ini): each key is a section named by
// its full path ("CLSID\{...}\InprocServer32"), its default value the entry
// "@". Key names compare without regard to ASCII case. A key exists while
// it or a key below it is written; a key with subkeys is never deleted.
#pragma once

#include "platform/PlatformApi.h"
#include "platform/com/Automation.h"

#include <cstdint>
#include <optional>
#include <string>

namespace com {

// ---- Key store ------------------------------------------------------------
PLATFORM_API std::string KeyStorePath();
// Writes Key's default value (creating the key). FALSE when the file could
// not be written or the value holds a line break.
PLATFORM_API bool SetKeyValue(const std::string &Key, const std::string &Value);
PLATFORM_API bool KeyExists(const std::string &Key);
// The default value; nullopt when the key or its value is missing.
PLATFORM_API std::optional<std::string> KeyValue(const std::string &Key);
// Deletes one key with its value. FALSE when it does not exist, has
// subkeys, or the file could not be written.
PLATFORM_API bool DeleteKey(const std::string &Key);

// ---- Classes and objects ------------------------------------------------
// OleInitialize's counterpart: S_OK the first time, S_FALSE after.
PLATFORM_API HRESULT OleInitialize();
// The class identifier registered for ProgId (key "<ProgId>\CLSID").
// CO_E_CLASSSTRING when the ProgID is unknown or its value is no
// identifier.
PLATFORM_API HRESULT CLSIDFromProgID(const std::string &ProgId, Guid *ClassId);
// Makes an object of the class in process: the module named by the class's
// InprocServer32 key is loaded (it stays loaded), its DllGetClassObject
// hands out the class factory, which makes the object; the interface Iid is
// asked of it. REGDB_E_CLASSNOTREG without the key, CO_E_DLLNOTFOUND when
// the module cannot be loaded, CO_E_ERRORINDLL without the export,
// otherwise the server's own result.
PLATFORM_API HRESULT CoCreateInstance(const Guid &ClassId, const Guid &Iid, void **Out);
// Finds Name's dispatch identifier and invokes it; the look-up's result
// when it failed, else the call's.
PLATFORM_API HRESULT InvokeByName(IDispatch *Object, const std::u16string &Name, uint16_t Flags,
                                  DISPPARAMS *Params, VARIANT *Result, EXCEPINFO *Exception,
                                  uint32_t *ArgError);
// The system's description of a result code ("" when it has none), as
// FormatMessage gives it, without a trailing line break.
PLATFORM_API std::string ResultCodeText(HRESULT Result);
// Frees the strings of an exception record and zeroes it.
PLATFORM_API void ClearExcepInfo(EXCEPINFO *Exception);

// ---- Ids of addresses -----------------------------------------------------
// Addresses that cross to automation clients (engine handles, raw data,
// engine texts, callbacks) travel as nonzero 32-bit ids of one table, from
// 2^30 up and never reused. Each entry has a kind; an id looked up as
// another kind, or dropped, gives NULL. 0 stands for NULL.
enum class IdKind : int32_t { Handle, RawBlock, Text, Callback };
PLATFORM_API int32_t IdForAddress(IdKind Kind, void *Address);
PLATFORM_API void *AddressOfId(int32_t Id, IdKind Kind);
PLATFORM_API bool IsLiveId(int32_t Id);
// An id the table gave for an address of Kind that has been dropped since.
PLATFORM_API bool IsDroppedId(int32_t Id, IdKind Kind);
PLATFORM_API void DropId(int32_t Id);
// Drops the id of Address, if it has one (the address was freed).
PLATFORM_API void DropAddressId(IdKind Kind, void *Address);
// A native function of a client as a callback id, and back.
PLATFORM_API int32_t NativeCallbackId(void (*Function)());
PLATFORM_API void (*NativeCallback(int32_t Id))();

} // namespace com
