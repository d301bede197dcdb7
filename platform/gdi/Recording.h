// The recording back end: a log of the calls made on a device context, for
// tests that check what was drawn rather than the pixels. A log can be
// attached to any device context (the calls are drawn as well) or be the
// only back end of a recording device context (CreateRecordingDC).
#pragma once

#include "platform/PlatformApi.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace gdi {

// Every call that changes a device context or draws on it is logged with its
// arguments as the caller gave them (logical units); queries are not logged.
// SelectObject logs the object's description, so a log can be replayed.
struct GdiCall {
  std::string Name;          // "LineTo", "SelectObject" ...
  std::string Kind;          // SelectObject: "pen", "brush", "font", "bitmap"; else ""
  std::vector<int64_t> Args; // numbers in call order (colours as 0x00BBGGRR)
  std::string Text;          // TextOut's bytes, a font's face name
  // TextOut: the text's reference point in device units (through the
  // mapping mode at the time of the call): the top left of its cell unless
  // the text alignment says otherwise. Not part of ToString.
  int64_t DeviceX = 0;
  int64_t DeviceY = 0;
  // TextOut: the escapement of the font it was drawn in (tenths of a
  // degree, counter-clockwise), which turns its base line. Not part of
  // ToString.
  int64_t Escapement = 0;

  // "LineTo 10 20", "SelectObject pen 0 1 255", "TextOut 2 3 \"Hg\"".
  PLATFORM_API std::string ToString() const;
};

class Surface;

// Every device context's calls, also handed to a watcher with the surface
// the context draws on then (null for none): for tests that check what a
// program drew where they cannot reach its device contexts. An empty
// watcher stops it.
using CallWatcher = std::function<void(const Surface *, const GdiCall &)>;
PLATFORM_API void WatchAllCalls(CallWatcher Watcher);
PLATFORM_API const CallWatcher &WatchedCalls();

class CallLog {
public:
  std::vector<GdiCall> Calls;

  void Add(GdiCall Call) { Calls.push_back(std::move(Call)); }
  void Clear() { Calls.clear(); }
  // Each call's ToString, in order.
  PLATFORM_API std::vector<std::string> Lines() const;
};

} // namespace gdi
