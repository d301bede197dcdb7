/*
 * Checks who hears a state change announcement when listeners come and go during the walk, when
 * the interface is suspended or quitting, and when altered variables are announced. The listeners
 * are plain functions that append a tag to the shared Heard vector, so a case can compare the
 * exact order of calls. What reaches the add-ons and the variable marking is observed through
 * services that a case installs.
 */
#include "GuiFixture.h"
#include "engine/base/Set.h"

#include <string>
#include <vector>

namespace {

std::vector<std::string> Heard;

// Listeners that note their name and, for some, remove a listener.
void A(StateChange_e, ArbParam_t) {
  Heard.push_back("A");
}
void B(StateChange_e, ArbParam_t) {
  Heard.push_back("B");
}
void C(StateChange_e, ArbParam_t) {
  Heard.push_back("C");
}
void D(StateChange_e, ArbParam_t) {
  Heard.push_back("D");
}
void RemovesItself(StateChange_e, ArbParam_t) {
  Heard.push_back("self");
  RemoveStateChangeListener(RemovesItself);
}
void RemovesA(StateChange_e, ArbParam_t) {
  Heard.push_back("-A");
  RemoveStateChangeListener(A);
}
void RemovesD(StateChange_e, ArbParam_t) {
  Heard.push_back("-D");
  RemoveStateChangeListener(D);
}
void AddsD(StateChange_e, ArbParam_t) {
  Heard.push_back("+D");
  // Leaves the list before adding D, so a second broadcast does not add D again.
  RemoveStateChangeListener(AddsD);
  AddStateChangeListener(D);
}

class StateChangeTest : public GuiTest {
protected:
  void SetUp() override {
    GuiTest::SetUp();
    Heard.clear();
  }
};

TEST_F(StateChangeTest, ListenersRemovingListenersDuringTheWalk) {
  using List = std::vector<StateChangeListener_pf>;
  // First is heard while the list changes, Second on the next broadcast, which shows the list that
  // is left. With A, RemovesItself, B the first walk must still reach B, though a listener before
  // it has gone. A listener removed ahead of its turn, like D after RemovesD, is not heard at all,
  // and one added during the walk is heard at its end.
  struct Case {
    List Listeners;
    std::vector<std::string> First, Second;
  };
  const Case cases[] = {
      {{RemovesItself, A, B}, {"self", "A", "B"}, {"A", "B"}},
      {{A, RemovesItself, B}, {"A", "self", "B"}, {"A", "B"}},
      {{A, B, RemovesItself}, {"A", "B", "self"}, {"A", "B"}},
      {{A, RemovesA, B}, {"A", "-A", "B"}, {"-A", "B"}},
      {{A, RemovesD, B, D, C}, {"A", "-D", "B", "C"}, {"A", "-D", "B", "C"}},
      {{A, AddsD, B}, {"A", "+D", "B", "D"}, {"A", "B", "D"}},
  };
  for (const Case &c : cases) {
    // Drops the listeners of the previous row.
    ResetStateChange();
    for (StateChangeListener_pf l : c.Listeners)
      AddStateChangeListener(l);
    Heard.clear();
    BroadcastStateChange(StateChange_Style, 0);
    EXPECT_EQ(Heard, c.First);
    Heard.clear();
    BroadcastStateChange(StateChange_Style, 0);
    EXPECT_EQ(Heard, c.Second);
  }
}

TEST_F(StateChangeTest, RemovingFromAnEmptyListOrAnAbsentListener) {
  EXPECT_FALSE(RemoveStateChangeListener(A));
  AddStateChangeListener(B);
  EXPECT_FALSE(RemoveStateChangeListener(A));
  EXPECT_TRUE(RemoveStateChangeListener(B));
  EXPECT_FALSE(RemoveStateChangeListener(B));
}

TEST_F(StateChangeTest, SuspensionAndQuitFilterWhatIsHeard) {
  std::vector<int> addOns;
  StateChangeServices_s services;
  services.BroadcastStateChangeToAddOns = [&](StateChange_e code, ArbParam_t) {
    addOns.push_back(code);
  };
  InstallStateChangeServices(services);
  AddStateChangeListener(A);

  SetInterfaceSuspended(true);
  for (auto code : {StateChange_Style, StateChange_ModalBegin, StateChange_Quitting})
    BroadcastStateChange(code, 0);
  EXPECT_TRUE(Heard.empty());
  // Add-ons still get ModalBegin, 13, and Quitting, 15, during suspension; the style change is
  // withheld from them too.
  EXPECT_EQ(addOns, (std::vector<int>{13, 15}));

  SetInterfaceSuspended(false); // makes up with one complete reset
  EXPECT_EQ(Heard, std::vector<std::string>{"A"});
  EXPECT_EQ(addOns.back(), 10);

  QuitPosted = true;
  Heard.clear();
  BroadcastStateChange(StateChange_Style, 0);
  BroadcastStateChange(StateChange_ModalEnd, 0);
  // Only one of the two broadcasts reaches A once quitting is posted.
  EXPECT_EQ(Heard, std::vector<std::string>{"A"});
  EXPECT_EQ(addOns.back(), 14);
}

TEST_F(StateChangeTest, VarAlteredMarksEachMember) {
  std::vector<int32_t> marked;
  StateChangeServices_s services;
  services.MarkVarValuesAltered = [&](int32_t var) { marked.push_back(var); };
  InstallStateChangeServices(services);
  BroadcastVarAltered(4);
  EXPECT_EQ(marked, std::vector<int32_t>{4});
}

// The call data of an announcement is read as a set only while it is a live
// set: a freed one or a number is not walked.
TEST_F(StateChangeTest, VarAlteredReadsOnlyALiveSet) {
  std::vector<int32_t> marked;
  StateChangeServices_s services;
  services.MarkVarValuesAltered = [&](int32_t var) { marked.push_back(var); };
  InstallStateChangeServices(services);
  uint32_t bits = 1;
  // Built by hand rather than by AllocSet, so it does not count as live, although its set bit
  // would give a walk something to mark.
  Set_s notAllocated{32, &bits};
  BroadcastStateChange(StateChange_VarValuesAltered, reinterpret_cast<ArbParam_t>(&notAllocated));
  Set_pa freed = AllocSet(false);
  AddToSet(freed, 2, false);
  // The address is kept before DeallocSet, which is handed the pointer itself and can change it.
  const ArbParam_t stale = reinterpret_cast<ArbParam_t>(freed);
  DeallocSet(&freed);
  BroadcastStateChange(StateChange_VarValuesAltered, stale);
  EXPECT_TRUE(marked.empty());
}

} // namespace
