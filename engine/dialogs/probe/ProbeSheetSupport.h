// What the probe results sheet and the Probe At sheet share: their button
// row, the sheet base that handles it, and the slot that holds the live
// sheet.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/base/ErrorReport.h"
#include "engine/gui/DialogBase.h"
#include "engine/gui/DialogRegistry.h"
#include "platform/win/Win.h"

#include <memory>
#include <utility>

// Hides the sheet's Cancel button, names OK "Close" and puts a Help button
// beside it, the two spread evenly over the sheet's width.
void ShowCloseAndHelp(win::HWND Sheet);

// A probe sheet with the Close and Help row and no Apply button. Its
// callback gets 0 when the sheet's controls are first filled and 20 when it
// is closed (Close or Escape); Help shows the sheet's help topic.
class CQZProbeSheetBase : public CQZBaseSheet {
public:
  CQZProbeSheetBase(const char *Title, win::HWND Parent, int32_t Number,
                    void (*Callback)(int32_t Event), int32_t HelpTopic);

protected:
  void CreateSheetControls() override;
  void InitSheetControls() override;
  bool OnCommand(win::WPARAM WParam, win::LPARAM LParam) override;

private:
  const char *m_title;
  void (*m_callback)(int32_t Event);
  int32_t m_helpTopic;
};

// The one live copy of a modeless probe sheet. A sheet whose window is gone
// is set aside until the next launch or reset rather than deleted at once:
// its object may still be on the stack of the message that closed it. The
// slots are never freed, so they outlive the window system.
template <class S>
struct ProbeSheetSlot_s {
  std::unique_ptr<S> Sheet, Dropped;

  // Makes a new sheet S(parent window) in the slot; Failure is reported
  // when its window cannot be made.
  void Launch(RegisteredWindow_c *Parent, DialogMode_e Mode, const char *Failure) {
    Dropped.reset();
    if (Sheet && !win::IsWindow(Sheet->Window()))
      Dropped = std::move(Sheet);
    const win::HWND parent = Parent ? Parent->Window() : win::HWND();
    Sheet = std::make_unique<S>(parent);
    if (!Sheet->CreateModeless(parent, Mode)) {
      Sheet.reset();
      ReportError(Failure);
    }
  }

  void Reset() {
    Sheet.reset();
    Dropped.reset();
  }
};
