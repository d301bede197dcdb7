// The shared steps of the utility exports (see UtilExportFrame.h).
#include "engine/addon/UtilExportFrame.h"

#include "engine/action/MacroRecord.h"
#include "engine/base/RefRegistry.h"
#include "engine/data/Lock.h"

UtilExportFrame_c::UtilExportFrame_c(const char *Function, Boolean_t PauseRecording)
    : Function(Function), PauseRecording(PauseRecording) {
  // The earlier state is saved because these frames can nest: an inner frame saves false and
  // restores false, and the outermost one puts back whatever was set before it. Recording that was
  // off therefore stays off.
  if (PauseRecording) {
    WasRecording = MacroRecordingActive;
    MacroRecordingActive = false;
  }
  Require(IsZynarisLocked(), "IsZynarisLocked()", "Zynaris must be locked");
}

UtilExportFrame_c::~UtilExportFrame_c() {
  if (PauseRecording)
    MacroRecordingActive = WasRecording;
}

char *HandOutString(char *String) {
  RegisterRef(RefKind_String, String);
  return String;
}

Boolean_t IsHandedOutString(const char *String) {
  return IsRegisteredRef(RefKind_String, String);
}
