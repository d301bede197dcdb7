// The probe add-on's side of the file channel to its test (the test's side
// is ProbeRequests.h): the request waiting in the probe's folder, taken only
// once the platform has answered the input mark it carries, and the reply,
// written whole (".part", then renamed into place).
#pragma once

#include "platform/display/Presenter.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>

namespace probeanswers {

struct Request {
  std::string Sequence; // its number, which the reply repeats
  std::string Verb;
  std::string Rest; // what follows the verb, without the space before it
};

// The request waiting in Folder, taken from it, once the input the test sent
// ahead of it has been handled: its mark (its number) is answered then
// (marks count up, and their difference tells which came first). Nothing
// while there is none or its input is still waiting.
inline std::optional<Request> TakeRequest(const std::string &Folder) {
  const std::string Path = Folder + "/request";
  std::ifstream File(Path, std::ios::binary);
  if (!File)
    return std::nullopt;
  Request R;
  File >> R.Sequence >> R.Verb;
  std::getline(File, R.Rest);
  File.close();
  uint32_t Mark = 0;
  try {
    Mark = static_cast<uint32_t>(std::stoul(R.Sequence));
  } catch (...) {
    Mark = 0;
  }
  const uint32_t Handled = display::ActivePresenter().HandledInputMark();
  if (Mark != 0 && static_cast<int32_t>(Handled - Mark) < 0)
    return std::nullopt;
  std::remove(Path.c_str());
  if (!R.Rest.empty() && R.Rest.front() == ' ')
    R.Rest.erase(0, 1);
  return R;
}

// Text written whole as Folder/Name: a reader never sees a part of it.
inline void WriteWhole(const std::string &Folder, const std::string &Name,
                       const std::string &Text) {
  const std::string Path = Folder + "/" + Name;
  {
    std::ofstream File(Path + ".part", std::ios::binary | std::ios::trunc);
    File << Text;
  }
  std::rename((Path + ".part").c_str(), Path.c_str());
}

// The reply to Asked: its number, then Text.
inline void Reply(const std::string &Folder, const Request &Asked, const std::string &Text) {
  WriteWhole(Folder, "reply", Asked.Sequence + "\n" + Text);
}

} // namespace probeanswers
