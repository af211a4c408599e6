/*
 * Pins down when a StateMachine runs its enter, update and exit callbacks, and what becomes of a
 * request made between updates. The fixture registers callbacks that write to a journal, and Frame
 * advances the fixture's clock and then updates the machine once. Tests request a state, run
 * frames and compare the whole journal, so an extra or misplaced callback fails as surely as a
 * missing one. Many clear the journal first, to look at a single frame.
 */
#include <gtest/gtest.h>

#include "engine/base/game_clock.h"
#include "game/ai/state_machine.h"

using States::AIState;

namespace {

// A machine whose every state writes its enter, update and exit into a journal.
struct Machine : testing::Test {
    GameClock clock;
    StateMachine machine{AIState::NUM_STATES};
    std::vector<std::string> journal;
    // Runs inside MOVE's exit callback, after the journal entry; it stays empty unless a test sets
    // it.
    std::function<void()> onMoveExit;

    void SetUp() override {
        GameClock::SetCurrent(&clock);
        for (AIState s : {AIState::IDLE, AIState::SEARCHING, AIState::MOVE, AIState::ATTACK}) {
            const std::string name(States::Name(s));
            machine.RegisterState(
                s, [this, name] { journal.push_back("enter " + name); },
                [this, name] { journal.push_back("update " + name); },
                [this, name, s] {
                    journal.push_back("exit " + name);
                    if (s == AIState::MOVE && onMoveExit) onMoveExit();
                });
        }
    }
    void TearDown() override { GameClock::SetCurrent(nullptr); }

    void Frame(float dt = 0.1f) {
        // The clock moves first, so the update that follows sees this frame's dt.
        clock.BeginFrame(dt);
        machine.Update();
    }
};

}  // namespace

TEST_F(Machine, NothingRunsBeforeTheFirstState) {
    Frame();
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(machine.GetState(), -1);
}

TEST_F(Machine, TheLastRequestBeforeAnUpdateWins) {
    machine.SetState(AIState::MOVE);
    machine.SetState(AIState::ATTACK);
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"enter ATTACK", "update ATTACK"})) << "MOVE is never entered";
    // The dropped MOVE does not count as a previous state either.
    EXPECT_EQ(machine.GetLastState(), -1);
}

TEST_F(Machine, RequestingTheCurrentStateChangesNothingAndCancelsAPendingChange) {
    machine.SetState(AIState::IDLE);
    Frame();
    journal.clear();
    machine.SetState(AIState::IDLE);
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"update IDLE"}));
    // The entering frame left the time at 0, and this second frame adds its 0.1.
    EXPECT_FLOAT_EQ(machine.GetStateTime(), 0.1f) << "the time keeps running";
    machine.SetState(AIState::SEARCHING);
    // IDLE is still the current state here, because SEARCHING is only pending; asking for IDLE
    // again withdraws it.
    machine.SetState(AIState::IDLE);
    journal.clear();
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"update IDLE"}));
}

TEST_F(Machine, AnExitThatRequestsAnotherStateRedirectsTheChange) {
    machine.SetState(AIState::MOVE);
    Frame();
    // This request arrives while the change to ATTACK is already under way, and replaces its
    // destination before anything is entered.
    onMoveExit = [this] { machine.SetState(AIState::SEARCHING); };
    machine.SetState(AIState::ATTACK);
    journal.clear();
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"exit MOVE", "enter SEARCHING", "update SEARCHING"}));
    EXPECT_EQ(machine.GetLastState(), static_cast<int>(AIState::MOVE));
}

TEST_F(Machine, StateTimeCountsFromEntry) {
    machine.SetState(AIState::SEARCHING);
    Frame(0.25f);
    EXPECT_FLOAT_EQ(machine.GetStateTime(), 0.0f) << "zero in the frame of the change";
    Frame(0.05f);
    EXPECT_FLOAT_EQ(machine.GetStateTime(), 0.05f);
}

TEST_F(Machine, ADisabledMachineFreezesWithItsRequest) {
    machine.SetState(AIState::IDLE);
    Frame();
    machine.Disable();
    machine.SetState(AIState::ATTACK);
    journal.clear();
    Frame();
    Frame();
    EXPECT_TRUE(journal.empty());
    // Still the 0 of the entering frame: the two disabled frames added nothing.
    EXPECT_FLOAT_EQ(machine.GetStateTime(), 0.0f);
    machine.Enable();
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"exit IDLE", "enter ATTACK", "update ATTACK"}));
}
