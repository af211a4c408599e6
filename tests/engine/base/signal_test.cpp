/*
 * Checks what happens to a Signal's listeners when they connect or disconnect during Send:
 * additions wait for the next send, while removals count at once.
 */
#include <gtest/gtest.h>

#include "engine/base/signal.h"

TEST(Signal, SendUsesTheListAsItStoodWhenTheSendBegan) {
    Signal<int> signal;
    std::vector<std::string> calls;
    Signal<int>::Token second = 0;
    signal.Connect([&](int v) {
        calls.push_back("first " + std::to_string(v));
        signal.Connect([&](int) { calls.push_back("added during send"); });
    });
    second = signal.Connect([&](int) {
        calls.push_back("second");
        // The token is captured by reference, since it is assigned after this lambda is made but
        // before Send runs it.
        signal.Disconnect(second);
    });
    signal.Send(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second"}));
    calls.clear();
    signal.Send(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "added during send"}));
}

TEST(Signal, ListenerRemovedMidSendIsNotCalled) {
    Signal<> signal;
    int laterCalls = 0;
    Signal<>::Token later = 0;
    signal.Connect([&] { signal.Disconnect(later); });
    later = signal.Connect([&] { ++laterCalls; });
    signal.Send();
    EXPECT_EQ(laterCalls, 0);
    EXPECT_EQ(signal.Count(), 1u);
}
