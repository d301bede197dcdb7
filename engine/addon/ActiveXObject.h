// Automation ("ActiveX") add-on objects: made in process from a ProgID
// through the platform's class registry and started by calling their init
// method by name. The add-on list keeps the object as the add-on's handle.
#pragma once

#include "engine/ZynTypes.h"

// The command that registers the automation component, as the failure
// messages show it.
extern const char *const ActiveXRegisterCommand;

// Makes the object and calls its init method; on success *Handle is the
// object's dispatch interface, which ReleaseActiveXAddOn gives back.
Boolean_t CreateActiveXAddOn(const char *ProgId, const char *InitFunctionName, void **Handle);
void ReleaseActiveXAddOn(void *Handle);
