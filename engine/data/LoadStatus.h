// The progress of a data load as the binary reader reports it (file, zone,
// variable, point index, header records) to whoever shows it, and the stop
// flag through which that one can end the read. Until a display is
// installed the reports go nowhere and nothing stops a read.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/data/DataSet.h"

#include <cstdint>
#include <functional>

// The reader reports the point index of a POINT section this often, and
// checks its stop flag after each report.
constexpr int64_t LoadStatusPointInterval = 2500;

struct LoadStatusServices_s {
  // Shows the status for a read whose stop flag is *StopFlag; FALSE when
  // nothing is shown.
  std::function<Boolean_t(Boolean_t *StopFlag)> Launch;
  std::function<void(const char *FileName)> SetFile;
  std::function<void(const ZoneSpec_t &Zone, int32_t ZoneIndex)> SetZone;
  std::function<void(Boolean_t Reading, int32_t VarIndex)> SetVar;
  std::function<void(int64_t Count)> SetIndex;
  std::function<void(int32_t Count)> SetTextCount;
  std::function<void(int32_t Count)> SetGeomCount;
  // Looks at pending input, so that a click on the status's stop button
  // reaches the flag.
  std::function<void()> CheckForInterrupt;
  // Takes the status down and forgets the stop flag.
  std::function<void()> Drop;
  // A wait message around work the status does not follow (the conversion
  // of a file that is not a binary data file), and its end.
  std::function<void(const char *Text)> PleaseWait;
  std::function<void()> DropPleaseWait;
};
// Installs Services (empty members report nothing); returns the old ones.
LoadStatusServices_s InstallLoadStatusServices(LoadStatusServices_s Services);

// Shows Text as a wait message from construction to destruction.
class LoadPleaseWaitScope {
public:
  explicit LoadPleaseWaitScope(const char *Text);
  ~LoadPleaseWaitScope();
  LoadPleaseWaitScope(const LoadPleaseWaitScope &) = delete;
  LoadPleaseWaitScope &operator=(const LoadPleaseWaitScope &) = delete;
};

// One read's status, shown from construction to destruction, so that every
// way out of the read takes it down and no later click reaches a flag that
// is gone.
class LoadStatusScope {
public:
  LoadStatusScope();
  ~LoadStatusScope();
  LoadStatusScope(const LoadStatusScope &) = delete;
  LoadStatusScope &operator=(const LoadStatusScope &) = delete;

  void File(const char *FileName) const;
  void Zone(const ZoneSpec_t &Zone, int32_t ZoneIndex) const;
  void Var(Boolean_t Reading, int32_t VarIndex) const;
  void HeaderRecords(int32_t Texts, int32_t Geoms) const;
  // Reports Count points read, looks for the user's stop; FALSE once the
  // read is to stop.
  bool PointsRead(int64_t Count);
  bool Stopped() const { return StopFlag; }

private:
  Boolean_t StopFlag = false;
  bool Shown = false;
};
