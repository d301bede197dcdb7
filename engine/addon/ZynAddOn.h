/* The add-on interface of libzyn.so as add-ons written in C or C++ see it.
   Every export checks that the engine lock is held (except the lock
   exports themselves) and that its arguments are valid; a failed check is
   reported and ends the process. */
#ifndef ZYN_ADDON_H
#define ZYN_ADDON_H

#include <stdint.h>

typedef uint8_t ZynBoolean_t;

#ifdef __cplusplus
#define ZYN_ADDON_EXPORT extern "C" __attribute__((visibility("default")))
#else
#define ZYN_ADDON_EXPORT extern __attribute__((visibility("default")))
#endif

/* An add-on exports "InitZynAddOn" (or the init function named when it is
   loaded), called once while the add-on is loaded; it registers the
   add-on and its callbacks. The optional "AddOnInitInstance" runs just
   before it and "AddOnExitInstance" just before the add-on is unloaded. */

/* Takes the engine lock; locks nest. */
ZYN_ADDON_EXPORT void ZynUtilLockOn(void);
/* Releases one level of the lock; the lock must be held. */
ZYN_ADDON_EXPORT void ZynUtilLockOff(void);
/* The nesting count of the lock and whether it is held. */
ZYN_ADDON_EXPORT int32_t ZynUtilLockGetCount(void);
ZYN_ADDON_EXPORT ZynBoolean_t ZynUtilLockIsOn(void);

#endif
