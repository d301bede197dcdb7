// How the numerical models talk back to the application: the callback
// interface that an analysis driver implements, and the four wrappers the
// models call (numbered log messages, transport progress lines, transport
// field output). The message texts belong to the application's log.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace models {

// A text file a model writes in place of an older one. The old file stays
// until commit() succeeds; a file dropped without a commit, or whose commit
// fails, leaves it as it was and nothing beside it.
class ModelOutputFile {
public:
  virtual ~ModelOutputFile() = default;
  virtual std::FILE *stream() = 0;
  // Flushes, closes and puts the file in place; false when any write failed.
  virtual bool commit() = 0;
};

// The fallback for callers that supply no opener: the file is written beside
// the named one under a name of its own and renamed over it. Null when it
// cannot be created.
std::unique_ptr<ModelOutputFile> openReplacingFile(const std::string &name);

// The application's side. The models run on the caller's thread and call
// these synchronously; an implementation may set a model's stop flag from
// inside a call (the model sees it at its next poll).
class ModelCallbacks {
public:
  virtual ~ModelCallbacks() = default;
  // A numbered message with three integers and three reals; values a message
  // does not use arrive as 1 and 1.0.
  virtual void GUIlogMessageNumber(int number, int i1, int i2, int i3, double d1, double d2,
                                   double d3) = 0;
  // A progress line: text holds length characters (no terminating zero, no
  // trailing blanks counted); done of total steps are finished.
  virtual void GUIshowProgress(int kind, const char *text, int length, int done, int total) = 0;
  // One concentration field of the transport solver; the two reals are its.
  virtual void GUIsaveConcField(int kind, double first, double second) = 0;
  // Opens a text file a model writes (the name as the model gives it). The
  // application supplies its own file handling here; the default is
  // openReplacingFile.
  virtual std::unique_ptr<ModelOutputFile> openOutputFile(const std::string &name) {
    return openReplacingFile(name);
  }
};

// The wrappers. Defaults stand for the values a message does not use.
// LOGMSGNUM is the flow solver's and no-flow test's, LOGMSGNUM2 the Gaussian
// plume's; both forward unchanged.
void LOGMSGNUM(ModelCallbacks &cb, int number, int i1 = 1, int i2 = 1, int i3 = 1, double d1 = 1.0,
               double d2 = 1.0, double d3 = 1.0);
void LOGMSGNUM2(ModelCallbacks &cb, int number, int i1 = 1, int i2 = 1, int i3 = 1, double d1 = 1.0,
                double d2 = 1.0, double d3 = 1.0);

// Longest progress line, in characters; blanks after the last other
// character within it are not sent.
inline constexpr int kProgressTextLimit = 200;

// Sends a blank-padded progress text; only the text's own characters are
// read, and at most the first kProgressTextLimit of them.
void SHOWPROGRESS(ModelCallbacks &cb, int kind, std::string_view text, int done, int total);

void WRITEFIELD(ModelCallbacks &cb, int kind, double first, double second);

} // namespace models
