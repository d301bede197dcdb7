// The device context behind an HDC: its kind and target, its state (the
// selected objects, colours, modes, mapping, clipping and current position)
// with the stack SaveDC pushes, and the mapping from logical units to
// surface pixels. Internal to the platform; Gdi.h has the calls.
#pragma once

#include "platform/gdi/Gdi.h"
#include "platform/gdi/Objects.h"
#include "platform/gdi/Raster.h"

#include <memory>
#include <optional>
#include <vector>

namespace gdi {

// Coordinates: logical (what callers pass) -> device (the mapping, relative
// to the device context) -> surface (device + Origin). Clipping set through
// the device context is kept in device units; the clip box every primitive
// is cut to is in surface units.

// The logical-to-device transform of a mapping mode.
struct Mapping {
  int Mode = MM_TEXT;
  POINT WindowOrg;
  POINT ViewportOrg;
  SIZE WindowExt{1, 1};
  SIZE ViewportExt{1, 1};

  POINT ToDevice(POINT Logical) const;
  POINT ToLogical(POINT Device) const;
  // A length along x or y in device pixels (rounded, unsigned) and back.
  long LengthToDeviceX(long Length) const;
  long LengthToDeviceY(long Length) const;
  long LengthToLogicalX(long Length) const;
  long LengthToLogicalY(long Length) const;
};

// Sets the extents a fixed mapping mode implies on a device.
void SetFixedExtents(Mapping &Map, const DeviceCaps &Caps);
// MM_ISOTROPIC: shrinks one viewport extent so both axes scale alike.
void MakeIsotropic(Mapping &Map);

struct DcState {
  Selection<PenObject> Pen;
  Selection<BrushObject> Brush;
  Selection<FontObject> Font;
  Selection<BitmapObject> Bitmap; // memory device contexts only
  COLORREF TextColour = RGB(0, 0, 0);
  COLORREF BkColour = RGB(255, 255, 255);
  int BkMode = OPAQUE;
  UINT TextAlign = TA_TOP | TA_LEFT;
  int Rop2 = R2_COPYPEN;
  Mapping Map;
  std::optional<RECT> Clip; // device units, normalised
  POINT Position;           // logical units
};

enum class DcKind { Memory, Surface, Recording };

// What a printer device context carries besides its drawing state: the
// print part's job (platform/print). It goes with the device context.
struct PrinterState {
  virtual ~PrinterState() = default;
};

struct DeviceContext {
  DcKind Kind = DcKind::Memory;
  std::shared_ptr<Surface> Fixed; // DcKind::Surface
  POINT Origin;
  std::optional<RECT> BaseClip; // surface units
  DeviceCaps Caps;
  DcState State;
  std::vector<DcState> Saved;
  std::shared_ptr<CallLog> Log;
  // Printers only. Their surface (Fixed) is the page being printed, and
  // null outside a document: drawing then goes nowhere.
  std::shared_ptr<PrinterState> Printer;

  // The surface drawn on now, or null (recording).
  Surface *Target() const;
  // The pixels primitives may touch, in surface units (empty when none).
  RECT ClipBox() const;
  // A logical point as a surface pixel.
  POINT ToSurface(POINT Logical) const;
  // A logical rectangle as surface pixels [left,right) x [top,bottom).
  RECT ToSurface(const RECT &Logical) const;
  void Record(GdiCall Call) const {
    if (const CallWatcher &Watch = WatchedCalls())
      Watch(Target(), Call);
    if (Log)
      Log->Add(std::move(Call));
  }
};

HandleTable<DeviceContext> &DeviceContexts();
inline DeviceContext *FindDC(HDC Dc) {
  return DeviceContexts().Find(Dc.Id);
}

// TRUE when some device context has the bitmap selected now.
bool BitmapSelected(uint32_t BitmapId);

// A fresh state with the default objects selected.
DcState DefaultState();

} // namespace gdi
