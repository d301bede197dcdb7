// Recording callbacks and closed-form field comparisons for the model tests.
#include "ModelTestSupport.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace modeltest {

// Callbacks append to public vectors in call order, so a test reads what the model sent once the
// run returns, while onMessage receives the entry just stored and can react during the run.
// FieldComparison works in two stages: add() only collects rows, and the verdict comes from
// check(). A test that never calls check() therefore compares nothing.
void RecordingCallbacks::GUIlogMessageNumber(int number, int i1, int i2, int i3, double d1,
                                             double d2, double d3) {
  messages.push_back({number, i1, i2, i3, d1, d2, d3});
  if (onMessage)
    onMessage(messages.back());
}

void RecordingCallbacks::GUIshowProgress(int kind, const char *text, int length, int done,
                                         int total) {
  // The text is taken by its length, so it needs no terminating null; length must not be negative.
  progress.push_back({kind, std::string(text, static_cast<std::size_t>(length)), done, total});
}

void RecordingCallbacks::GUIsaveConcField(int kind, double first, double second) {
  fields.push_back({kind, first, second});
}

std::vector<int> RecordingCallbacks::numbers() const {
  std::vector<int> out;
  for (const LoggedMessage &m : messages)
    out.push_back(m.number);
  return out;
}

FieldComparison::FieldComparison(std::string name, double tolerance)
    : name_(std::move(name)), tolerance_(tolerance) {}

void FieldComparison::add(double x, double y, double simulated, double analytic) {
  rows_.push_back({x, y, simulated, analytic});
}

namespace {

std::string formatRow(double x, double y, double sim, double ana) {
  char line[160];
  std::snprintf(line, sizeof line, "%.10g, %.10g, %.17g, %.17g, %.3e", x, y, sim, ana, sim - ana);
  return line;
}

} // namespace

void FieldComparison::check() const {
  // ASSERT_FALSE returns from check() only, and the calling test carries on.
  ASSERT_FALSE(rows_.empty()) << name_ << ": nothing compared";
  std::vector<const Row *> failing;
  // The negated <= also makes a NaN difference count as failing, which a plain > would let
  // through; a difference equal to the tolerance passes.
  for (const Row &r : rows_)
    if (!(std::abs(r.simulated - r.analytic) <= tolerance_))
      failing.push_back(&r);
  if (failing.empty())
    return;
  const std::string path = testsupport::ScratchPath(name_ + ".csv");
  std::ostringstream csv;
  csv << "x, y, simulated, analytic, difference\n";
  for (const Row &r : rows_)
    csv << formatRow(r.x, r.y, r.simulated, r.analytic) << "\n";
  testsupport::WriteFile(path, csv.str());
  // Sorting moves only the pointers; rows_ keeps the order of the add() calls.
  std::sort(failing.begin(), failing.end(), [](const Row *a, const Row *b) {
    return std::abs(a->simulated - a->analytic) > std::abs(b->simulated - b->analytic);
  });
  std::ostringstream msg;
  msg << name_ << ": " << failing.size() << " of " << rows_.size() << " rows differ by more than "
      << tolerance_ << " (all rows in " << path
      << "); worst:\nx, y, simulated, analytic, difference\n";
  // With 3 failing rows all 3 are printed, with 25 only the 10 largest differences.
  for (std::size_t k = 0; k < std::min<std::size_t>(failing.size(), 10); ++k)
    msg << formatRow(failing[k]->x, failing[k]->y, failing[k]->simulated, failing[k]->analytic)
        << "\n";
  ADD_FAILURE() << msg.str();
}

} // namespace modeltest
