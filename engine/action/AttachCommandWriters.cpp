// The installed attach-command writers and their stand-ins.
#include "engine/action/AttachCommandWriters.h"
#include "engine/base/ServiceCensus.h"

#include <utility>

namespace {

// Fills the empty members, so callers can invoke either writer without testing it first; calling
// an empty std::function would throw.
AttachCommandWriters_s AnnotationWithStandIns(AttachCommandWriters_s W) {
  if (!W.WriteAttachTextCommand)
    W.WriteAttachTextCommand = [](const TextRecord_s *, FILE *) { return Boolean_t(true); };
  if (!W.WriteAttachGeomCommand)
    W.WriteAttachGeomCommand = [](const GeomRecord_s *, FILE *) { return Boolean_t(true); };
  return W;
}

AttachCommandWriters_s &Writers() {
  static AttachCommandWriters_s writers = AnnotationWithStandIns({});
  return writers;
}

} // namespace

AttachCommandWriters_s InstallAttachCommandWriters(AttachCommandWriters_s NewWriters) {
  AttachCommandWriters_s previous = std::move(Writers());
  // The move above left the stored set in an unspecified state, so the whole set is assigned anew
  // here.
  Writers() = AnnotationWithStandIns(std::move(NewWriters));
  return previous;
}

const AttachCommandWriters_s &GetAttachCommandWriters() {
  return Writers();
}

// Every member of AttachCommandWriters_s, for the census of the start.
ZYN_SERVICE_TABLE(AttachCommandWriters_s, Writers(), AnnotationWithStandIns({}),
                  WriteAttachTextCommand, WriteAttachGeomCommand)
