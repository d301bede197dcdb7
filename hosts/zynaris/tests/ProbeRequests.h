// The test's side of the file channel to a probe add-on loaded into the
// zynaris under test (the probe's side is ProbeAnswers.h). The test writes
// its request into the probe's folder ("request", renamed into place
// whole), the request's number first, then sends that number as an input
// mark to the main window, after the keys and clicks it sent before. The
// probe answers only once the platform has answered that mark, so the
// answer shows the effect of everything sent before the request.
#pragma once

#include "platform/tests/display/XPeer.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

namespace zynaristest {

// The probe's answer to Request (without the number it repeats), given once
// zynaris has handled everything sent to it before; nothing when no answer
// came within Limit (the program hangs, or is busy that long on a loaded
// machine).
inline std::optional<std::string> AskProbe(const std::filesystem::path &Folder, Display *Peer,
                                           ::Window Main, const std::string &Request,
                                           std::chrono::milliseconds Limit) {
  namespace fs = std::filesystem;
  const uint32_t Mark = displaytest::NextInputMark();
  const std::string Sequence = std::to_string(Mark);
  std::error_code Ignored;
  fs::remove(Folder / "reply", Ignored);
  { std::ofstream(Folder / "request.part") << Sequence << " " << Request << "\n"; }
  fs::rename(Folder / "request.part", Folder / "request");
  displaytest::SendInputMark(Peer, Main, Mark);
  const auto End = std::chrono::steady_clock::now() + Limit;
  while (std::chrono::steady_clock::now() < End) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    std::ifstream In(Folder / "reply");
    if (!In)
      continue;
    std::stringstream Whole;
    Whole << In.rdbuf();
    const std::string Text = Whole.str();
    if (Text.rfind(Sequence + "\n", 0) == 0)
      return Text.substr(Sequence.size() + 1);
  }
  fs::remove(Folder / "request", Ignored);
  return std::nullopt;
}

} // namespace zynaristest
