// Fixture of the input dialog tests: the document fixture (profile, message
// boxes recorded and answered from a script), the headless display, the
// site program's resource table, and the shell's repaints counted.
#pragma once

#include "app/document/dialogs/PluvexResources.h"
#include "app/document/tests/DocTestSupport.h"

#include "platform/win/TestDriver.h"

#include <functional>
#include <string>

class DialogTest : public DocTest {
protected:
  using Driver = win::testing::Driver;

  void SetUp() override {
    DocTest::SetUp();
    RegisterPluvexResources();
    ShellHooks Hooks;
    Hooks.invalidateView = [this](CPluvexView *) { ++Repaints; };
    SetShellHooks(std::move(Hooks));
  }

  // Runs Body on the next modal dialog after checking its caption; the
  // dialog is saved as <Shot>.png as it opened.
  void OnDialog(const std::string &Caption, const std::string &Shot,
                std::function<void(Driver &)> Body) {
    Session.OnModal([Caption, Shot, Body = std::move(Body)](Driver &D) {
      EXPECT_EQ(D.Caption(), Caption);
      D.Screenshot(Shot);
      Body(D);
    });
  }

  // From here on a dialog whose loop has nothing left to do (the handler
  // pressed OK and the dialog refused to close) is recorded and cancelled
  // instead of failing the test.
  void RecordStalls() {
    win::SetStallHandler([this](const std::string &Caption) { Stalls.push_back(Caption); });
  }

  win::testing::HeadlessSession Session;
  int Repaints = 0;
  std::vector<std::string> Stalls;
};
