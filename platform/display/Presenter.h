// The presenter puts the platform's top-level windows on a screen and turns
// the screen's input into queued messages. Two implementations: the headless
// one (windows live only in memory, nothing arrives from outside) and the X11
// one. The window system talks to whichever is installed and never asks
// which; the run mode (win::ChooseInteractiveRunMode) installs it.
#pragma once

#include "platform/PlatformApi.h"
#include "platform/win/WinTypes.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace display {

class PLATFORM_API Presenter {
public:
  virtual ~Presenter() = default;

  // Brings the screen in line with the visible top-level windows (made,
  // moved, resized, retitled, hidden, destroyed) and shows the parts of
  // their surfaces that changed since the last call.
  virtual void Present() = 0;
  // Posts the input that has arrived as messages; never waits.
  virtual void ReadInput() = 0;
  // Whether waiting can bring input. Headless it cannot: a loop that has
  // nothing to do stalls instead.
  virtual bool CanWaitForInput() const = 0;
  // Waits until input arrives or Milliseconds pass (nullopt: no limit),
  // on the platform clock when no input can come.
  virtual void WaitForInput(std::optional<int64_t> Milliseconds) = 0;

  // Input marks: another program (a test typing keys) sends a mark after
  // its input, and learns from the answer that its input has been handled,
  // not merely sent. A mark is read in the order of the input before it;
  // Settled is called where the pump has nothing left to do (nothing
  // posted, nothing to paint, the idle step done) and answers the marks
  // read so far. The X11 presenter reads the client message
  // "PLATFORM_INPUT_MARK" (the mark in its first long) sent to one of its
  // windows and answers it in that window's property of the same name
  // (a CARDINAL), after the pixels presented before it.
  virtual void Settled() {}
  // The last mark answered (0: none yet).
  virtual uint32_t HandledInputMark() const { return 0; }

  // The in-process clipboard changed (offer it to other programs), or is
  // about to be read (take what another program offers).
  virtual void ClipboardChanged() {}
  virtual void ClipboardWanted() {}
  // The mouse cursor of the window under the pointer changed.
  virtual void CursorChanged(win::HCURSOR) {}
  // The size of the screen the windows are shown on, in pixels; none where
  // there is no screen (the platform's own size stands for it).
  virtual std::optional<win::SIZE> ScreenSize() const { return std::nullopt; }
  // The window a key from the screen goes to, asked when the program takes
  // the key from the queue (win::PostKeyMessage): Top is the top-level
  // window the screen gave it to. NULL: no window takes it.
  virtual win::HWND KeyTarget(win::HWND Top) const { return Top; }

  // What presenting has cost so far (tests read it): the calls of Present,
  // the windows whose pixels were compared with what the screen shows (only
  // those drawn on since they were last presented), and the changed parts
  // put on the screen.
  struct PresentWork {
    uint64_t Presents = 0;
    uint64_t Compared = 0;
    uint64_t Put = 0;
  };
  virtual PresentWork Work() const { return {}; }
};

// The installed presenter; the headless one until another is installed.
PLATFORM_API Presenter &ActivePresenter();
PLATFORM_API void InstallPresenter(std::unique_ptr<Presenter> Installed);

PLATFORM_API std::unique_ptr<Presenter> MakeHeadlessPresenter();
// Connects to the X display Name (NULL: $DISPLAY); nullptr with *Error set
// when it cannot.
PLATFORM_API std::unique_ptr<Presenter> OpenX11Presenter(const char *Name, std::string *Error);

} // namespace display
