// Test helpers of the numerical models: callbacks that record what a model
// sends (and can react, e.g. by raising a stop flag), and a comparison of a
// simulated field against its closed form that writes the rows of a failing
// comparison into the test's scratch folder and the failure message.
#pragma once

#include "app/models/ModelCallbacks.h"

#include <functional>
#include <string>
#include <vector>

namespace modeltest {

struct LoggedMessage {
  int number;
  int i1, i2, i3;
  double d1, d2, d3;
};

struct ProgressLine {
  int kind;
  std::string text; // exactly the `length` characters the model sent
  int done, total;
};

struct SavedField {
  int kind;
  double first, second;
};

class RecordingCallbacks : public models::ModelCallbacks {
public:
  void GUIlogMessageNumber(int number, int i1, int i2, int i3, double d1, double d2,
                           double d3) override;
  void GUIshowProgress(int kind, const char *text, int length, int done, int total) override;
  void GUIsaveConcField(int kind, double first, double second) override;

  // The numbers of the logged messages, in order.
  std::vector<int> numbers() const;

  std::vector<LoggedMessage> messages;
  std::vector<ProgressLine> progress;
  std::vector<SavedField> fields;
  // Called after each message is recorded.
  std::function<void(const LoggedMessage &)> onMessage;
};

// Rows of (x, y, simulated, analytic); check() fails the test when any
// difference exceeds the tolerance, writing every row to
// <scratch>/<name>.csv ("x, y, simulated, analytic, difference") and the
// worst rows into the failure message.
class FieldComparison {
public:
  FieldComparison(std::string name, double tolerance);
  void add(double x, double y, double simulated, double analytic);
  void check() const;

private:
  struct Row {
    double x, y, simulated, analytic;
  };
  std::string name_;
  double tolerance_;
  std::vector<Row> rows_;
};

} // namespace modeltest
