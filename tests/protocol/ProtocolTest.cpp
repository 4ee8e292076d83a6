#include "protocol/Protocol.h"
#include "engine/Clock.h"
#include "platform/TerminationSignals.h"
#include "FakeClock.h"
#include "MessageBoxRecorder.h"
#include "ProtocolRig.h"

#include <gtest/gtest.h>

namespace {

class ProtocolTest : public testing::Test, protected ProtocolRig {};

// One frame delivered to a fresh protocol ends the connection with this warning.
void ExpectNetworkingError(const Bytes& payload, const std::string& text) {
    ProtocolRig rig;
    rig.Deliver({payload});
    ASSERT_EQ(rig.systemBoxes.Boxes().size(), 1u);
    const MessageBoxRecorder::Box& box = rig.systemBoxes.Boxes()[0];
    EXPECT_EQ(box.title, "Networking Error");
    EXPECT_EQ(box.text, text);
    EXPECT_EQ(box.kind, MessageBoxWarning);
    EXPECT_EQ(rig.State(), ConnectionState::Idle);
}

} // namespace

TEST_F(ProtocolTest, EnterGameRequestGoesFirstAndOnce) {
    protocol.SetLoginTicket("ticket-1");
    protocol.SetCharacterName("Aria");
    Deliver({Probe(9, 120)});
    std::vector<Bytes> sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    // The ticket kind is the login ticket's tag whole: 24 bytes, the leading space first.
    Bytes enter = {2, 0x2B, 0x03, 5, 0, 'L', 'i', 'n', 'u', 'x', 24, 0};
    for (char c : std::string(" TALVRIN_LOGIN_TICKET_V1"))
        enter.push_back(c);
    enter.insert(enter.end(),
                 {8, 0, 't', 'i', 'c', 'k', 'e', 't', '-', '1', 4, 0, 'A', 'r', 'i', 'a', 0, 0, 0, 0});
    EXPECT_EQ(sent[0], enter);
    EXPECT_EQ(sent[1], (Bytes{25, 9}));
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].title, "Connecting");
    EXPECT_EQ(host.boxes[0].text, "Connected, waiting for game world data...");
    EXPECT_FALSE(host.boxes[0].closable);
}

// A request made on a connection before the enter-game request has gone out on it (work of a
// session that has ended, or of none yet) is dropped: the session begins with enter-game.
TEST_F(ProtocolTest, RequestsBeforeTheEnterGameRequestAreDropped) {
    protocol.SendLook({100, 100, 7});
    protocol.SendLogout();
    std::vector<Bytes> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][0], 2) << "the enter-game request";
}

TEST_F(ProtocolTest, AllMessagesOfAFrameAreDispatchedInOrder) {
    Deliver({Probe(1, 10), Join({Probe(2, 20), {62}, Probe(3, 30)}), {35}});
    std::vector<Bytes> sent = Sent();
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[1], (Bytes{25, 1}));
    EXPECT_EQ(sent[2], (Bytes{25, 2}));
    EXPECT_EQ(sent[3], (Bytes{25, 3}));
    EXPECT_EQ(protocol.GetLatency(), 30);
    EXPECT_EQ(State(), ConnectionState::Connected);
    EXPECT_TRUE(systemBoxes.Boxes().empty());
}

TEST_F(ProtocolTest, AFieldCutShortAtTheFrameEndReadsAsZerosAndEndsTheFrame) {
    // The probe's latency lacks its high byte: it reads as 120, and nothing is left to dispatch.
    Deliver({{25, 9, 120}, {35}});
    std::vector<Bytes> sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1], (Bytes{25, 9}));
    EXPECT_EQ(protocol.GetLatency(), 120);
    EXPECT_EQ(State(), ConnectionState::Connected);
    EXPECT_TRUE(systemBoxes.Boxes().empty());
}

TEST_F(ProtocolTest, EmptyFrameIsNotRead) {
    Deliver({{}, {35}});
    EXPECT_EQ(State(), ConnectionState::Connected);
    EXPECT_TRUE(systemBoxes.Boxes().empty());
}

TEST(ProtocolErrors, BadOpcodesEndTheConnection) {
    struct Case {
        Bytes payload;
        std::string text;
    } cases[] = {
        {{0}, "Networking error (0 3 / 3)"},       {{62, 0}, "Networking error (62 4 / 4)"},
        {{102, 25}, "Networking error (0 3 / 4)"}, {{255}, "Networking error (0 3 / 3)"},
        {{2}, "Networking error (0 3 / 3)"},       {{35, 74}, "Networking error (35 4 / 4)"},
        {{75}, "Networking error (0 3 / 3)"},      {{90}, "Networking error (0 3 / 3)"},
        {{95}, "Networking error (0 3 / 3)"},      {Join({Probe(1, 5), {93}}), "Networking error (25 7 / 7)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ExpectNetworkingError(c.payload, c.text);
    }
}

TEST_F(ProtocolTest, ProtocolErrorIsReportedToTheHost) {
    Deliver({{35, 0}});
    EXPECT_EQ(host.reportedErrors, std::vector<std::string>{"Networking error (35 4 / 4)"});
}

// A clock that moves on each time it is read, as if every reading followed that much work.
class BusyClock : public FakeClock {
public:
    explicit BusyClock(int millisecondsPerReading = 1) : step(millisecondsPerReading) {}
    int64_t SteadyNanoseconds() override {
        AdvanceMilliseconds(step);
        return FakeClock::SteadyNanoseconds();
    }

private:
    int step;
};

// Frames that each cost little but come in a flood are spread over updates by time, not only by
// their count, so the window keeps drawing; none is lost.
TEST_F(ProtocolTest, AFloodOfFramesIsSpreadOverUpdatesByTime) {
    constexpr int Frames = 300;
    std::vector<Bytes> probes;
    for (int i = 1; i <= Frames; ++i)
        probes.push_back(Probe(static_cast<uint8_t>(i), static_cast<uint16_t>(i)));
    BusyClock clock;
    Deliver(probes);
    EXPECT_GT(protocol.GetLatency(), 0);
    EXPECT_LT(protocol.GetLatency(), Frames / 2);
    for (int update = 0; update < Frames && protocol.GetLatency() < Frames; ++update)
        protocol.Update();
    EXPECT_EQ(protocol.GetLatency(), Frames);
}

// One frame of many messages that each cost time stops when the update's time is up, and the
// next update goes on where it stopped.
TEST_F(ProtocolTest, AFrameOfCostlyMessagesIsSpreadOverUpdatesByTime) {
    constexpr int Probes = 900;
    static_assert(Probes < Protocol::MaxMessagesPerUpdate);
    Bytes all;
    for (int i = 1; i <= Probes; ++i) {
        Bytes probe = Probe(1, static_cast<uint16_t>(i));
        all.insert(all.end(), probe.begin(), probe.end());
    }
    // Read once in a run of messages: each run costs some milliseconds.
    BusyClock clock(4);
    Deliver({all});
    EXPECT_GT(protocol.GetLatency(), 0);
    EXPECT_LT(protocol.GetLatency(), Probes);
    EXPECT_TRUE(protocol.HasUnfinishedFrame());
    for (int update = 0; update < Probes && protocol.GetLatency() < Probes; ++update)
        protocol.Update();
    EXPECT_EQ(protocol.GetLatency(), Probes);
    EXPECT_EQ(State(), ConnectionState::Connected);
}

// A host that raises the termination request while the status text of the given count is shown,
// as a signal arriving in the middle of a flood would.
class TerminatingHost : public RecordingProtocolHost {
public:
    explicit TerminatingHost(int raiseAt) : raiseAt(raiseAt) {}
    ~TerminatingHost() override { termination::requested = 0; }
    void ShowStatusText(const std::string&) override {
        if (++shown == raiseAt)
            termination::requested = 1;
    }
    int shown = 0;

private:
    int raiseAt;
};

// Once termination is asked for, not one more message is dispatched, wherever in a run of
// messages the request falls; withdrawn, the flood goes on where it stopped.
TEST(ProtocolTermination, NoMessageIsDispatchedAfterTheRequest) {
    constexpr int Texts = 300;
    Bytes flood;
    for (int i = 0; i < Texts; ++i)
        flood.insert(flood.end(), {15, 1, 0, 'x'});
    for (int raiseAt : {1, 10, 63, 64, 65, 100, 200}) {
        SCOPED_TRACE(raiseAt);
        MessageBoxRecorder systemBoxes;
        TerminatingHost host(raiseAt);
        Protocol protocol{host};
        ProtocolTestPeer peer{protocol.GetConnection()};
        peer.Send(FrameOf(flood));
        protocol.Update();
        EXPECT_EQ(host.shown, raiseAt);
        protocol.Update();
        EXPECT_EQ(host.shown, raiseAt) << "nothing while the request stands";
        termination::requested = 0;
        protocol.Update();
        EXPECT_EQ(host.shown, Texts);
        EXPECT_TRUE(systemBoxes.Boxes().empty());
    }
}

TEST_F(ProtocolTest, FramesAfterAnErrorInTheSameUpdateAreNotRead) {
    Deliver({{0}, Probe(1, 77)});
    EXPECT_EQ(systemBoxes.Boxes().size(), 1u);
    EXPECT_EQ(protocol.GetLatency(), -1);
}

TEST_F(ProtocolTest, CompressedBlockIsDispatchedLikeItsContent) {
    Deliver({Join({Compressed(Join({Probe(4, 40), {62}, Probe(5, 50)})), Probe(6, 60)})});
    std::vector<Bytes> sent = Sent();
    ASSERT_EQ(sent.size(), 3u) << "nothing after the block is read";
    EXPECT_EQ(sent[1], (Bytes{25, 4}));
    EXPECT_EQ(sent[2], (Bytes{25, 5}));
    EXPECT_EQ(protocol.GetLatency(), 50);
    EXPECT_EQ(State(), ConnectionState::Connected);
}

TEST_F(ProtocolTest, LargestCompressedContentFitsAMessage) {
    Bytes content;
    while (content.size() + 4 <= NetMessage::Capacity)
        content.insert(content.end(), {35, 62, 35, 62});
    Deliver({Join({Compressed(content)})});
    EXPECT_EQ(State(), ConnectionState::Connected);
}

TEST_F(ProtocolTest, AnUpdateDispatchesItsShareOfMessagesAndTheNextGoesOn) {
    constexpr int Probes = Protocol::MaxMessagesPerUpdate + 5;
    auto probes = [](int first, int count) {
        Bytes all;
        for (int i = first; i < first + count; ++i) {
            Bytes probe = Probe(1, static_cast<uint16_t>(i));
            all.insert(all.end(), probe.begin(), probe.end());
        }
        return all;
    };
    // Plain, and inside a compressed block (which takes a share itself, and within which
    // another block stays an error after the pause).
    Deliver({probes(1, Probes)});
    EXPECT_EQ(protocol.GetLatency(), Protocol::MaxMessagesPerUpdate);
    EXPECT_TRUE(protocol.HasUnfinishedFrame());
    protocol.Update();
    EXPECT_EQ(protocol.GetLatency(), Probes);
    EXPECT_FALSE(protocol.HasUnfinishedFrame());

    Deliver({Compressed(probes(1, Probes))});
    EXPECT_EQ(protocol.GetLatency(), Protocol::MaxMessagesPerUpdate - 1);
    protocol.Update();
    EXPECT_EQ(protocol.GetLatency(), Probes);
    EXPECT_EQ(State(), ConnectionState::Connected);

    Deliver({Compressed(Join({probes(1, Probes), Compressed({35})}))});
    protocol.Update();
    EXPECT_EQ(protocol.GetLatency(), Probes);
    EXPECT_EQ(State(), ConnectionState::Idle) << "a block inside a block, even after a pause";
}

// The error text names the opcode before the bad one also when the update's share ended between
// them.
TEST_F(ProtocolTest, AnErrorAfterAPauseNamesTheOpcodeBeforeThePause) {
    Bytes all;
    for (int i = 1; i <= Protocol::MaxMessagesPerUpdate; ++i) {
        Bytes probe = Probe(1, static_cast<uint16_t>(i));
        all.insert(all.end(), probe.begin(), probe.end());
    }
    all.push_back(93);
    Deliver({all});
    EXPECT_TRUE(protocol.HasUnfinishedFrame());
    protocol.Update();
    ASSERT_EQ(host.reportedErrors.size(), 1u);
    EXPECT_EQ(host.reportedErrors[0].rfind("Networking error (25 ", 0), 0u) << host.reportedErrors[0];
}

TEST(ProtocolCompressedErrors, BadBlocksEndTheConnection) {
    Bytes tooLarge(NetMessage::Capacity + 1, 35);
    struct Case {
        std::string name;
        Bytes payload;
        std::string text;
    } cases[] = {
        {"size 0", {78, 0, 0, 1, 2}, "Illegal compression size (0)"},
        {"size 65,535", {78, 0xFF, 0xFF, 1, 2}, "Illegal compression size (65535)"},
        {"size beyond the frame", {78, 10, 0, 0x30, 25, 1, 0}, "Decompression failed"},
        {"no size at all", {78}, "Illegal compression size (0)"},
        {"block that does not decode", {78, 3, 0, 0x1F, 0xFF, 0xFF}, "Decompression failed"},
        {"content larger than a message", Compressed(tooLarge), "Decompression failed"},
        {"block inside a block", Compressed(Compressed({35, 35})), "Networking error (0 1 / 6)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectNetworkingError(c.payload, c.text);
    }
}

TEST_F(ProtocolTest, LatencyIsGoodUntilTheProbeIsOldOrSlow) {
    FakeClock clock;
    EXPECT_TRUE(protocol.IsLatencyGood()) << "no probe yet";
    EXPECT_EQ(protocol.GetLatency(), -1);
    struct Case {
        uint16_t latency;
        int age;
        int reported;
        bool good;
    } cases[] = {
        {2000, 0, 2000, true}, {2000, 2000, 2000, true}, {2000, 2001, 2000, false}, {2001, 0, 2001, false},
        {150, 0, 150, true},   {0xFFFF, 1999, -1, true}, {0xFFFF, 2500, -1, false},
    };
    for (const auto& c : cases) {
        Deliver({Probe(200, c.latency)});
        clock.AdvanceMilliseconds(c.age);
        EXPECT_EQ(protocol.GetLatency(), c.reported) << c.latency << " after " << c.age;
        EXPECT_EQ(protocol.IsLatencyGood(), c.good) << c.latency << " after " << c.age;
    }
    std::vector<Bytes> sent = Sent();
    EXPECT_EQ(sent.back(), (Bytes{25, 200}));
}

// The tick reads -1 for one millisecond in each of its rounds; a probe then is a probe.
TEST_F(ProtocolTest, AProbeAtTheTickOfAllOnesCounts) {
    FakeClock clock;
    clock.AdvanceMilliseconds(static_cast<uint32_t>(-1) - static_cast<uint32_t>(Clock::Now()));
    ASSERT_EQ(Clock::Now(), -1);
    Deliver({Probe(1, 2001)});
    EXPECT_FALSE(protocol.IsLatencyGood());
}

TEST(ProtocolSession, PeerClosingEndsTheSession) {
    struct Case {
        bool gameScreen;
    } cases[] = {{true}, {false}};
    for (const auto& c : cases) {
        ProtocolRig rig;
        rig.host.gameScreen = c.gameScreen;
        EXPECT_TRUE(rig.protocol.Update());
        rig.peer.Close();
        bool result = true;
        for (int i = 0; i < 3 && result; ++i)
            result = rig.protocol.Update();
        EXPECT_FALSE(result);
        EXPECT_EQ(rig.State(), ConnectionState::Idle);
        EXPECT_EQ(rig.protocol.Update(), !c.gameScreen) << "idle ends the session only in game";
        ASSERT_EQ(rig.host.boxes.size(), 1u) << "the waiting box stays until something replaces it";
        EXPECT_EQ(rig.host.boxes[0].text, "Connected, waiting for game world data...");
    }
}
