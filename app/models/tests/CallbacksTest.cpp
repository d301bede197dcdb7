// The wrappers between the models and the application's callbacks: numbered
// messages and field output pass through unchanged, progress texts are
// measured within their own characters and the first 200 of them.
#include "ModelTestSupport.h"

#include "app/models/ModelCallbacks.h"
#include "app/models/ModelConventions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using modeltest::RecordingCallbacks;

TEST(ModelCallbacks, MessagesAndFieldsPassThroughUnchanged) {
  RecordingCallbacks cb;
  models::LOGMSGNUM(cb, 200, 7, 1, 1, 0.25);
  models::LOGMSGNUM2(cb, 1053, 2, 3, 1, 1.5, 2.5, 3.5);
  // With only the number given, all six values are left to the wrapper. The last comparison in
  // this test expects them to arrive as 1 and 1.0.
  models::LOGMSGNUM(cb, 210);
  models::WRITEFIELD(cb, 2, 0.5, 30.0);

  // The fatal form is needed because the elements are indexed right after it. Three messages for
  // four calls also shows that the field output goes to its own list and is not logged as a
  // message.
  ASSERT_EQ(cb.messages.size(), 3u);
  const auto &m0 = cb.messages[0];
  EXPECT_EQ((std::tuple{m0.number, m0.i1, m0.i2, m0.i3, m0.d1, m0.d2, m0.d3}),
            (std::tuple{200, 7, 1, 1, 0.25, 1.0, 1.0}));
  const auto &m1 = cb.messages[1];
  EXPECT_EQ((std::tuple{m1.number, m1.i1, m1.i2, m1.i3, m1.d1, m1.d2, m1.d3}),
            (std::tuple{1053, 2, 3, 1, 1.5, 2.5, 3.5}));
  const auto &m2 = cb.messages[2];
  EXPECT_EQ((std::tuple{m2.i1, m2.i2, m2.i3, m2.d1, m2.d2, m2.d3}),
            (std::tuple{1, 1, 1, 1.0, 1.0, 1.0}))
      << "unused values are sent as 1 and 1.0";
  ASSERT_EQ(cb.fields.size(), 1u);
  EXPECT_EQ((std::tuple{cb.fields[0].kind, cb.fields[0].first, cb.fields[0].second}),
            (std::tuple{2, 0.5, 30.0}));
}

struct ProgressCase {
  const char *name;
  std::string text;
  std::string sent;
};

TEST(ModelCallbacks, ProgressTextIsTrimmedWithinItsFirst200Characters) {
  // The runs of blanks inside this text must survive, since only trailing blanks are cut.
  const std::string step = "Time Step No.    3 of   10...";
  // The last case fixes the order of cutting and trimming. Its 209 characters are first cut to
  // 200, which leaves 195 letters and five blanks, and trimming then leaves 195. Trimming first
  // would stop at "tail", and the later cut would keep the five blanks.
  const ProgressCase cases[] = {
      {"padded buffer", step + std::string(400 - step.size(), ' '), step},
      {"all blanks", std::string(400, ' '), ""},
      {"one blank", " ", ""},
      {"one character", "x", "x"},
      {"empty", "", ""},
      {"longer than 200", std::string(250, 'a'), std::string(200, 'a')},
      {"blanks past 200 only", std::string(195, 'b') + std::string(10, ' ') + "tail",
       std::string(195, 'b')},
  };
  for (const ProgressCase &c : cases) {
    SCOPED_TRACE(c.name);
    RecordingCallbacks cb;
    models::SHOWPROGRESS(cb, 2, c.text, 3, 10);
    // A text that trims to nothing still has to produce one call, because its counts matter
    // without it.
    ASSERT_EQ(cb.progress.size(), 1u);
    EXPECT_EQ(cb.progress[0].kind, 2);
    EXPECT_EQ(cb.progress[0].text, c.sent);
    EXPECT_EQ(cb.progress[0].done, 3);
    EXPECT_EQ(cb.progress[0].total, 10);
  }
}

// A one-character text in a buffer of exactly one byte: the sanitizer build
// catches any read past it.
TEST(ModelCallbacks, ProgressNeverReadsPastAShortText) {
  auto buffer = std::make_unique<char[]>(1);
  buffer[0] = ' ';
  RecordingCallbacks cb;
  // The length is passed explicitly because the buffer has no terminating zero to stop at.
  models::SHOWPROGRESS(cb, 2, std::string_view(buffer.get(), 1), 10, 10);
  ASSERT_EQ(cb.progress.size(), 1u);
  EXPECT_EQ(cb.progress[0].text, "");
}

} // namespace

TEST(ModelArrays, WritableViewConvertsToReadOnly) {
  std::vector<double> store = {1, 2, 3, 4, 5, 6};
  models::Array2D<double> rw(store.data(), 2, 3);
  models::Array2D<const double> ro = rw;
  EXPECT_EQ(ro.size1(), 2);
  EXPECT_EQ(ro.size2(), 3);
  // Indices start at 1, so (2, 3) is the last of the six values, whether rows or columns are
  // stored first.
  EXPECT_EQ(ro(2, 3), 6.0);
}
