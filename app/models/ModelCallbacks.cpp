// The wrappers between the numerical models and the application's callbacks.
#include "app/models/ModelCallbacks.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

namespace models {

namespace {

namespace fs = std::filesystem;

// The file beside its target, created exclusively under the first free name
// of the form target.~N.
class ReplacingFile : public ModelOutputFile {
public:
  ReplacingFile(std::string target, std::string temp, std::FILE *file)
      : target_(std::move(target)), temp_(std::move(temp)), file_(file) {}
  ~ReplacingFile() override { discard(); }

  std::FILE *stream() override { return file_; }

  bool commit() override {
    if (!file_)
      return false;
    bool written = std::fflush(file_) == 0 && !std::ferror(file_);
    written = std::fclose(std::exchange(file_, nullptr)) == 0 && written;
    // The new file keeps the permissions of the one it replaces.
    std::error_code missing;
    const fs::file_status old = fs::status(target_, missing);
    std::error_code error;
    if (written && fs::exists(old))
      fs::permissions(temp_, old.permissions(), error);
    if (written && !error)
      fs::rename(temp_, target_, error);
    if (!written || error) {
      discard();
      return false;
    }
    temp_.clear();
    return true;
  }

private:
  void discard() {
    if (file_)
      std::fclose(std::exchange(file_, nullptr));
    std::error_code error;
    if (!temp_.empty())
      fs::remove(temp_, error);
    temp_.clear();
  }

  std::string target_;
  std::string temp_;
  std::FILE *file_;
};

constexpr int kTemporaryNameAttempts = 1000;

} // namespace

std::unique_ptr<ModelOutputFile> openReplacingFile(const std::string &name) {
  for (int n = 0; n < kTemporaryNameAttempts; ++n) {
    std::string temp = name + ".~" + std::to_string(n);
    if (std::FILE *file = std::fopen(temp.c_str(), "wx"))
      return std::make_unique<ReplacingFile>(name, std::move(temp), file);
    if (errno != EEXIST)
      return nullptr;
  }
  return nullptr;
}

void LOGMSGNUM(ModelCallbacks &cb, int number, int i1, int i2, int i3, double d1, double d2,
               double d3) {
  cb.GUIlogMessageNumber(number, i1, i2, i3, d1, d2, d3);
}

void LOGMSGNUM2(ModelCallbacks &cb, int number, int i1, int i2, int i3, double d1, double d2,
                double d3) {
  cb.GUIlogMessageNumber(number, i1, i2, i3, d1, d2, d3);
}

void SHOWPROGRESS(ModelCallbacks &cb, int kind, std::string_view text, int done, int total) {
  // The solver hands over a fixed buffer padded with blanks, or a single
  // character; measure only what it gave us.
  std::string_view head = text.substr(0, std::min<std::size_t>(text.size(), kProgressTextLimit));
  std::size_t last = head.find_last_not_of(' ');
  int length = last == std::string_view::npos ? 0 : static_cast<int>(last + 1);
  cb.GUIshowProgress(kind, head.data(), length, done, total);
}

void WRITEFIELD(ModelCallbacks &cb, int kind, double first, double second) {
  cb.GUIsaveConcField(kind, first, second);
}

} // namespace models
