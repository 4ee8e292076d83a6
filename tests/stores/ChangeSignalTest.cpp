/*
 * Checks how a signal calls its listeners when the list changes between and during emits.
 * AddListener returns an id for Disconnect, while Connect returns an owning handle that detaches
 * its listener when destroyed. A pass calls, in the order added, the listeners that existed when
 * it began and are still attached when their turn comes. Callbacks append letters to a shared
 * string, so one comparison shows both who ran and in which order.
 */
#include "stores/ChangeSignal.h"

#include <gtest/gtest.h>

#include <string>

TEST(ChangeSignal, EmitWithoutListenersDoesNothing) {
    ChangeSignal signal;
    signal.Emit();
}

TEST(ChangeSignal, CallsListenersInTheOrderAdded) {
    ChangeSignal signal;
    std::string calls;
    signal.AddListener([&] { calls += "A"; });
    // The handle has to be kept in a variable: dropping it would detach B before the first emit.
    // The id that AddListener returns may be ignored, as for A.
    auto connection = signal.Connect([&] { calls += "B"; });
    signal.Emit();
    signal.Emit();
    EXPECT_EQ(calls, "ABAB");
}

TEST(ChangeSignal, DestroyedConnectionDetachesItsListener) {
    ChangeSignal signal;
    int calls = 0;
    auto connection = signal.Connect([&] { ++calls; });
    signal.Emit();
    connection.reset();
    signal.Emit();
    EXPECT_EQ(calls, 1);
}

TEST(ChangeSignal, ListenerDisconnectingItselfLetsThePassGoOn) {
    ChangeSignal signal;
    std::string calls;
    // Declared ahead of the callback, which captures it by reference and so sees the id assigned
    // after AddListener returns.
    int32_t self = -1;
    self = signal.AddListener([&] {
        calls += "S";
        signal.Disconnect(self);
    });
    signal.AddListener([&] { calls += "B"; });
    signal.Emit();
    signal.Emit();
    // B still runs in the pass in which S removed itself, and runs alone in the second.
    EXPECT_EQ(calls, "SBB");
}

TEST(ChangeSignal, ListenerAddedDuringAPassWaitsForTheNextEmit) {
    ChangeSignal signal;
    std::string calls;
    bool added = false;
    signal.AddListener([&] {
        calls += "A";
        if (!added) {
            added = true;
            signal.AddListener([&] { calls += "N"; });
        }
    });
    signal.Emit();
    signal.Emit();
    // The first emit gives A, the second A and N.
    EXPECT_EQ(calls, "AAN");
}

TEST(ChangeSignal, ListenerRemovedByAnEarlierCallbackIsNotCalled) {
    // The second listener's owner goes away inside the first callback.
    ChangeSignal signal;
    int secondCalls = 0;
    // Empty at first so that the earlier callback can capture it; the connection is filled in
    // before the emit.
    auto second = std::unique_ptr<SignalConnection>();
    signal.AddListener([&] { second.reset(); });
    second = signal.Connect([&] { ++secondCalls; });
    signal.Emit();
    EXPECT_EQ(secondCalls, 0);
}

TEST(ChangeSignal, NestedEmitRunsAFreshPass) {
    ChangeSignal signal;
    std::string calls;
    int depth = 0;
    signal.AddListener([&] {
        calls += "A";
        // Just the first call nests, or the recursion would have no end. The inner pass runs A and
        // B in full, then the outer one goes on with B: A, AB, B.
        if (depth++ == 0)
            signal.Emit();
    });
    signal.AddListener([&] { calls += "B"; });
    signal.Emit();
    EXPECT_EQ(calls, "AABB");
}

TEST(ChangeSignal, DisconnectingUnknownIdsChangesNothing) {
    ChangeSignal signal;
    int calls = 0;
    int32_t id = signal.AddListener([&] { ++calls; });
    signal.Disconnect(id + 7);
    signal.Disconnect(-1);
    signal.Emit();
    signal.Disconnect(id);
    // Removing an id a second time is as harmless as removing one that was never given out.
    signal.Disconnect(id);
    signal.Emit();
    EXPECT_EQ(calls, 1);
}

TEST(ChangeSignal, IdsKeepRisingAcrossDisconnections) {
    ChangeSignal signal;
    EXPECT_EQ(signal.AddListener([] {}), 0);
    int32_t one = signal.AddListener([] {});
    EXPECT_EQ(signal.AddListener([] {}), 2);
    signal.Disconnect(one);
    // The freed id 1 is not handed out again, so a stale id cannot detach a newer listener.
    EXPECT_EQ(signal.AddListener([] {}), 3);
}

// An id of -1 marks a connection without a listener; ids start at 0, so its destructor matches
// none.
TEST(ChangeSignal, DetachedConnectionDoesNothing) {
    ChangeSignal signal;
    int calls = 0;
    signal.AddListener([&] { ++calls; });
    { SignalConnection detached(&signal, -1); }
    signal.Emit();
    EXPECT_EQ(calls, 1);
}

TEST(ChangeSignal, PassWithEveryKindOfChangeCallsTheListenersThereWereAndStillAre) {
    // A removes itself, B removes C before C's turn, D adds E once. The first pass calls A, B and
    // D; the next B, D and the new E.
    ChangeSignal signal;
    std::string calls;
    int32_t a = -1;
    std::unique_ptr<SignalConnection> c;
    bool added = false;
    a = signal.AddListener([&] {
        calls += "A";
        signal.Disconnect(a);
    });
    signal.AddListener([&] {
        calls += "B";
        c.reset();
    });
    c = signal.Connect([&] { calls += "C"; });
    signal.AddListener([&] {
        calls += "D";
        if (!added) {
            added = true;
            signal.AddListener([&] { calls += "E"; });
        }
    });
    signal.Emit();
    calls += "|";
    signal.Emit();
    EXPECT_EQ(calls, "ABD|BDE");
}

TEST(ChangeSignal, CallbackKeepsItsOwnStateWhileItAddsManyListeners) {
    // The running callback's captures must stay where they are while the list grows under it. Two
    // references are small enough to live inside the callback object itself.
    ChangeSignal signal;
    std::string calls;
    signal.AddListener([&calls, &signal] {
        for (int i = 0; i < 100; ++i)
            signal.AddListener([] {});
        // Uses a captured reference after the list has grown from one listener to 101; had the
        // running callback been moved or freed, this access would be invalid.
        calls += "A";
    });
    signal.Emit();
    EXPECT_EQ(calls, "A");
}

TEST(ChangeSignal, NestedEmitSeesListenersAddedAndRemovedByTheOuterPass) {
    ChangeSignal signal;
    std::string calls;
    int depth = 0;
    int32_t gone = -1;
    signal.AddListener([&] {
        calls += "A";
        if (depth++ > 0)
            return;
        // The outer pass removes G and adds N before nesting. The nested pass therefore runs A and
        // N, while the outer one skips both G, now gone, and N, added after it began: AAN.
        signal.Disconnect(gone);
        signal.AddListener([&] { calls += "N"; });
        signal.Emit();
    });
    gone = signal.AddListener([&] { calls += "G"; });
    signal.Emit();
    calls += "|";
    signal.Emit();
    EXPECT_EQ(calls, "AAN|AN");
}
