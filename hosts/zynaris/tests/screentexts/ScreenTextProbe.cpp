// An add-on for the tests of where labels stand on the screen: it logs what
// the engine draws on the work area between two of its macro commands, as
// the platform's device contexts are given it, so that a test measures
// texts and lines where the screen has them instead of guessing them from
// pixels. The work area's is the surface that most texts were drawn on.
//   $!ADDONCOMMAND ADDONID = 'ScreenTexts' COMMAND = 'start'
//   $!ADDONCOMMAND ADDONID = 'ScreenTexts' COMMAND = 'write <file>'
// The file has one line per call: "pen <colour> <width>" (0x00BBGGRR,
// device pixels),
// "font <height> <weight> <italic> <face>", "move <x> <y>", "line <x> <y>"
// (device pixels, y down) and "text <x> <y> <escapement> <character>" for
// each text drawn: its reference point (the start of its base line) and
// the escapement that turns it (tenths of a degree, counter-clockwise).
#include "engine/addonapi/ZynAddOn.h"
#include "platform/gdi/Gdi.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

// The calls on each surface since "start".
std::map<const gdi::Surface *, std::vector<gdi::GdiCall>> Calls;

// The calls of the surface that had the most texts drawn on it: the work
// area's, which the whole picture is drawn on.
bool Write(const std::string &File) {
  const std::vector<gdi::GdiCall> *drawn = nullptr;
  size_t most = 0;
  for (const auto &[surface, calls] : Calls) {
    const size_t texts = size_t(std::count_if(calls.begin(), calls.end(), [](const gdi::GdiCall &C) {
      return C.Name == "TextOut";
    }));
    if (surface && texts > most)
      most = texts, drawn = &calls;
  }
  std::ofstream out(File);
  for (const gdi::GdiCall &c : drawn ? *drawn : std::vector<gdi::GdiCall>{}) {
    if (c.Name == "SelectObject" && c.Kind == "pen" && c.Args.size() == 3)
      out << "pen " << c.Args[2] << " " << c.Args[1] << "\n";
    else if (c.Name == "SelectObject" && c.Kind == "font" && c.Args.size() == 4)
      out << "font " << c.Args[0] << " " << c.Args[1] << " " << c.Args[2] << " " << c.Text << "\n";
    else if ((c.Name == "MoveToEx" || c.Name == "LineTo") && c.Args.size() == 2)
      out << (c.Name == "LineTo" ? "line " : "move ") << c.Args[0] << " " << c.Args[1] << "\n";
    else if (c.Name == "TextOut" && c.Text.size() == 1)
      out << "text " << c.DeviceX << " " << c.DeviceY << " " << c.Escapement << " " << c.Text
          << "\n";
  }
  return bool(out.flush());
}

ZynBoolean_t OnCommand(char *Command, char **ErrorMessage) {
  const std::string command = Command ? Command : "";
  if (command == "start") {
    Calls.clear();
    gdi::WatchAllCalls([](const gdi::Surface *S, const gdi::GdiCall &C) {
      if (C.Name == "TextOut" || C.Name == "MoveToEx" || C.Name == "LineTo" ||
          (C.Name == "SelectObject" && (C.Kind == "pen" || C.Kind == "font")))
        Calls[S].push_back(C);
    });
    return 1;
  }
  if (command.compare(0, 6, "write ") == 0) {
    gdi::WatchAllCalls(nullptr);
    const bool written = Write(command.substr(6));
    Calls.clear();
    if (written)
      return 1;
  }
  const std::string message = "ScreenTexts cannot do: " + command;
  if (ErrorMessage) {
    *ErrorMessage = ZynUtilStringAlloc(int32_t(message.size()), "ScreenTexts");
    if (*ErrorMessage)
      std::memcpy(*ErrorMessage, message.c_str(), message.size() + 1);
  }
  return 0;
}

} // namespace

ZYN_ADDON_EXPORT void InitZynAddOn(void);

void InitZynAddOn(void) {
  ZynUtilLockOn();
  ZynUtilAddOnRegisterInfo("ScreenTexts", "1.0", "Zynaris tests");
  ZynUtilMacroAddCommandCallback("ScreenTexts", OnCommand);
  ZynUtilLockOff();
}
