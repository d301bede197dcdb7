/* The fixed identifiers of the automation component "Zynaris.Application"
   (libzynax.so), in registry form. The engine reads the class's
   InprocServer32 key before it loads automation add-ons; the component
   registers itself under the same class. */
#ifndef ZYN_AUTOMATION_IDS_H
#define ZYN_AUTOMATION_IDS_H

#define ZYN_AUTOMATION_PROGID "Zynaris.Application"
#define ZYN_AUTOMATION_CLSID "{5A1B7C2E-3D4F-4E61-9A8B-0C1D2E3F4A51}"
#define ZYN_AUTOMATION_IID "{5A1B7C2E-3D4F-4E61-9A8B-0C1D2E3F4A52}"
#define ZYN_AUTOMATION_TYPELIB "{5A1B7C2E-3D4F-4E61-9A8B-0C1D2E3F4A53}"

#endif
