// The zynio calls: thin forms of the engine's streaming data-file writer
// core (engine/datawriter/AddOnWriterCore.h), with the argument forms the site
// program uses.
#include "zynio/zynio.h"

#include "engine/datawriter/AddOnWriterCore.h"

int zynini(const char *title, const char *variables, const char *fileName,
           const char *scratchDirectory, int *debug, int *isDouble) {
  if (!debug || !isDouble)
    return -1;
  return AddOnWriterIni(title, variables, fileName, scratchDirectory, *isDouble != 0);
}

int zynzne(const char *zoneTitle, int *iMax, int *jMax, int *kMax, const char *packing,
           int *shareList) {
  if (!iMax || !jMax || !kMax)
    return -1;
  AddOnWriterShares shares;
  for (const int *v = shareList; v && *v != 0; ++v) {
    if (shares.NumShared == AddOnWriterMaxShared)
      return -1;
    shares.Vars[shares.NumShared++] = *v;
  }
  return AddOnWriterZne(zoneTitle, *iMax, *jMax, *kMax, packing, shares);
}

int zyndat(int *count, const void *values, int *isDouble) {
  if (!count || !isDouble)
    return -1;
  return AddOnWriterDat(*count, values, *isDouble == 1);
}

int zynend(void) {
  return AddOnWriterEnd();
}
