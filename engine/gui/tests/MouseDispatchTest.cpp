/*
 * Checks how work-area mouse and key events reach the handlers of the current mouse mode, and what
 * a change of mode sets off. The stub handlers and services append a line to the shared Calls
 * list, so one comparison covers which calls were made, how often and in what order. SetUp empties
 * the list, and tests clear it again after steps they do not want to compare. A button press takes
 * the engine lock and its release gives it back, so a test that sends presses alone has to unlock
 * by itself.
 */
#include "GuiFixture.h"

#include <string>
#include <vector>

namespace {

std::vector<std::string> Calls;

Boolean_t Button1(MouseEvent_t *) {
  Calls.push_back("button1");
  return true;
}
Boolean_t Button2(MouseEvent_t *) {
  Calls.push_back("button2");
  return true;
}
void Motion(MouseEvent_t *) {
  Calls.push_back("motion");
}
Boolean_t Key(MouseEvent_t *) {
  Calls.push_back("key");
  return true;
}

class MouseDispatchTest : public GuiTest {
protected:
  void SetUp() override {
    GuiTest::SetUp();
    Calls.clear();
    MouseModeServices_s services;
    // The same three handlers serve whatever mode is asked for, so the entries in Calls tell the
    // event kinds apart but not the modes.
    services.HandlersOfMode = [](int32_t) { return MouseModeHandlers_s{Button1, Motion, Key}; };
    services.ClearPickList = [] { Calls.push_back("clear picks"); };
    services.MacroRecording = [] { return true; };
    services.RecordMouseMode = [](int32_t mode) {
      Calls.push_back("record " + std::to_string(mode));
    };
    services.PopFrameAtPoint = [](int32_t x, int32_t y) {
      Calls.push_back("pop " + std::to_string(x) + "," + std::to_string(y));
      return true;
    };
    InstallMouseModeServices(services);
    AddStateChangeListener(Note);
  }
  static void Note(StateChange_e Code, ArbParam_t Data) {
    Calls.push_back("broadcast " + std::to_string(Code) + " " + std::to_string(Data));
  }
};

TEST_F(MouseDispatchTest, SwitchingModesInstallsHandlersAndBroadcastsOnce) {
  SetMouseMode(Mouse_Select);
  EXPECT_EQ(Calls, (std::vector<std::string>{"clear picks", "record 1", "broadcast 25 1"}));
  Calls.clear();
  SetMouseMode(Mouse_Select);
  // Choosing the current mode again still clears the picks and records the mode, but broadcasts
  // nothing, as nothing changed for the listeners.
  EXPECT_EQ(Calls, (std::vector<std::string>{"clear picks", "record 1"}));
  Calls.clear();
  DispatchWorkAreaEvent(5, 6, 1, Event_ButtonPress, false, false, false);
  EXPECT_TRUE(IsZynarisLocked());
  DispatchWorkAreaEvent(5, 6, 1, Event_ButtonRelease, false, false, false);
  EXPECT_FALSE(IsZynarisLocked());
  EXPECT_EQ(Calls, (std::vector<std::string>{"pop 5,6", "button1", "button1"}));
}

TEST_F(MouseDispatchTest, KeyEventsKeepThePointerPosition) {
  SetMouseMode(Mouse_Zoom);
  DispatchWorkAreaEvent(40, 50, 1, Event_Motion, false, false, false);
  // The key arrives with position 0,0, which must not replace the 40,50 left by the motion.
  DispatchWorkAreaEvent(0, 0, 27, Event_KeyPress, false, false, false);
  EXPECT_EQ(WorkAreaEvent.X, 40);
  EXPECT_EQ(WorkAreaEvent.Y, 50);
  EXPECT_EQ(WorkAreaEvent.Code, 27);
}

TEST_F(MouseDispatchTest, ButtonTwoPopsTheFrameOnlyInItsDefaultMode) {
  SetMouseMode(Mouse_Zoom);
  // Set after the mode, whose handlers would otherwise replace it.
  SetMouseButtonHandler(2, Button2);
  Calls.clear();
  DispatchWorkAreaEvent(1, 2, 2, Event_ButtonPress, false, false, false);
  GuiSettings.MouseButton2Mode = 1;
  DispatchWorkAreaEvent(1, 2, 2, Event_ButtonPress, false, false, false);
  DispatchWorkAreaEvent(1, 2, 1, Event_ButtonPress, true, false, false); // Shift: no pop
  EXPECT_EQ(Calls, (std::vector<std::string>{"pop 1,2", "button2", "button2", "button1"}));
  // Three presses were sent without a release, and each left one lock behind.
  LockOff();
  LockOff();
  LockOff();
}

TEST_F(MouseDispatchTest, IncompleteMultiClickModesFallBackToSelect) {
  SetMouseMode(Mouse_Polyline);
  ResetIncompleteMouseMode(Mouse_Polyline);
  EXPECT_EQ(CurrentMouseMode, Mouse_Polyline);
  // Passing Polyline itself kept the unfinished mode; passing another mode drops it to Select.
  ResetIncompleteMouseMode(Mouse_Zoom);
  EXPECT_EQ(CurrentMouseMode, Mouse_Select);
}

} // namespace
