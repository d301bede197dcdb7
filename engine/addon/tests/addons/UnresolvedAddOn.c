/* An add-on that calls a function no engine exports, for the loading tests:
   the system loader refuses it and says which name it could not resolve. */
#include "engine/addonapi/ZynAddOn.h"

extern void ZynUtilNoSuchExport(void);

ZYN_ADDON_EXPORT void InitZynAddOn(void);

void InitZynAddOn(void) {
  ZynUtilNoSuchExport();
}
