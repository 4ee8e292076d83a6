// The development server's demo world, seen through a bare connection: what a world entry
// holds, who is admitted, the latency probes and the chest.
#include "DevServer.h"
#include "WaitUntil.h"
#include "protocol/ConnectionWorker.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

class DevServerWorldTest : public testing::Test {
protected:
    void SetUp() override {
        server.Control("game/world", json{{"open", true}, {"roam", false}}.dump());
        server.Control("game/ticket", json{{"ticket", "t-21"}, {"character", "Aldric"}}.dump());
    }

    // Connects and sends the enter-game request with this ticket and character, the ticket kind
    // the login ticket's tag unless another is given.
    void Enter(const std::string& ticket, const std::string& character,
               const std::string& kind = " TALVRIN_LOGIN_TICKET_V1") {
        worker.Connect({"127.0.0.1"}, static_cast<uint16_t>(server.GamePort()));
        ASSERT_TRUE(WaitUntil([&] {
            worker.Poll();
            return worker.GetState() == ConnectionState::Connected;
        }));
        NetMessage request;
        request.AddByte(2);
        request.AddU16(811);
        for (const char* text : {"Linux", kind.c_str(), ticket.c_str(), character.c_str()})
            request.AddString(text);
        request.AddU32(0);
        worker.QueueMessage(request);
    }

    // Polls the connection once; keeps the payload of each frame that arrived.
    void Drain() {
        worker.Poll();
        NetMessage message;
        while (worker.PopReceived(message))
            frames.emplace_back(message.GetData() + message.GetPosition(), message.GetData() + message.GetLength());
    }
    // Polls until `count` frames have arrived; false when the time is up first.
    bool Receive(size_t count, std::chrono::milliseconds limit = WaitLimit) {
        return WaitUntil(
            [&] {
                Drain();
                return frames.size() >= count;
            },
            limit);
    }

    std::vector<int> Opcodes() const {
        std::vector<int> opcodes;
        for (const auto& frame : frames)
            opcodes.push_back(frame.empty() ? -1 : frame[0]);
        return opcodes;
    }

    json State() { return json::parse(server.Control("game/world_state")); }

    DevServer server;
    ConnectionWorker worker;
    std::vector<std::vector<uint8_t>> frames;
};

uint32_t U32At(const std::vector<uint8_t>& bytes, size_t at) {
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

// Little-endian fields of a frame, read in turn; past the end reads zero.
struct FrameReader {
    const std::vector<uint8_t>& bytes;
    size_t at = 0;

    uint64_t Unsigned(int width) {
        uint64_t value = 0;
        for (int i = 0; i < width; ++i, ++at)
            value |= static_cast<uint64_t>(at < bytes.size() ? bytes[at] : 0) << (8 * i);
        return value;
    }
    float Float() {
        auto bits = static_cast<uint32_t>(Unsigned(4));
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    std::string String() {
        size_t length = Unsigned(2);
        std::string text;
        for (; length > 0 && at < bytes.size(); --length)
            text += static_cast<char>(bytes[at++]);
        return text;
    }
};

} // namespace

TEST_F(DevServerWorldTest, EntryIsItemTypesWorldViewLightEquipmentAndStatisticsThenProbes) {
    Enter("t-21", "Aldric");
    ASSERT_TRUE(Receive(7));
    std::vector<int> opcodes = Opcodes();
    EXPECT_EQ(std::vector<int>(opcodes.begin(), opcodes.begin() + 7), (std::vector<int>{49, 3, 5, 19, 12, 20, 25}));
    json state = State();
    ASSERT_TRUE(state["entered"]);
    // The view is the 30 by 18 area whose square (14, 8) holds the player.
    const auto& area = frames[2];
    ASSERT_GE(area.size(), 9u);
    EXPECT_EQ(area[1], 30);
    EXPECT_EQ(area[2], 18);
    EXPECT_EQ(area[3] | area[4] << 8, state["player"][0].get<int>() - 14);
    EXPECT_EQ(area[5] | area[6] << 8, state["player"][1].get<int>() - 8);
    EXPECT_EQ(area[7], 7);
    EXPECT_EQ(U32At(frames[1], 1), state["creatures"][0]["id"].get<uint32_t>());

    // The equipment: slots 0 to 2 empty (an id of 0 and the unused byte each), the bag to label
    // in slot 3 (its id, no details, the unused byte), a sword in slot 4.
    const auto& equipment = frames[4];
    ASSERT_GE(equipment.size(), 16u);
    EXPECT_EQ(std::vector<uint8_t>(equipment.begin() + 1, equipment.begin() + 10), std::vector<uint8_t>(9, 0));
    EXPECT_EQ(equipment[10] | equipment[11] << 8, 3150);
    EXPECT_EQ(equipment[12], 0);
    EXPECT_EQ(equipment[13], 0);
    EXPECT_EQ(equipment[14] | equipment[15] << 8, 3111);

    // The statistics close with the gold block: all the gold (the 12 coins worn in slot 8 and the
    // bank's 10,000), then the coins carried.
    const auto& stats = frames[5];
    ASSERT_GE(stats.size(), 21u);
    EXPECT_EQ(U32At(stats, 1) & 0x10000, 0x10000u);
    FrameReader gold{stats, stats.size() - 16};
    EXPECT_EQ(gold.Unsigned(8), 10012u);
    EXPECT_EQ(gold.Unsigned(8), 12u);

    // The first probe carries no latency; answering it gives the server one to measure.
    const auto& probe = frames[6];
    EXPECT_EQ(probe.size(), 4u);
    EXPECT_EQ(probe[2] | probe[3] << 8, 0xFFFF);
    NetMessage reply;
    reply.AddByte(25);
    reply.AddByte(probe[1]);
    worker.QueueMessage(reply);
    ASSERT_TRUE(WaitUntil([&] {
        worker.Poll();
        return !State()["latency_ms"].is_null();
    }));
}

TEST_F(DevServerWorldTest, FullEntryAddsTheEndOfTheLoginData) {
    server.Control("game/world", json{{"full", true}}.dump());
    Enter("t-21", "Aldric");
    ASSERT_TRUE(Receive(7));
    std::vector<int> opcodes = Opcodes();
    EXPECT_EQ(std::vector<int>(opcodes.begin(), opcodes.begin() + 7), (std::vector<int>{49, 3, 5, 19, 12, 20, 55}));
}

// The statistics message's widths as a server must write them: the combat block has four bytes
// between the thirteenth float and the loot boost, and the gold block holds all the gold, then
// the coins carried.
TEST_F(DevServerWorldTest, TheStatisticsCarryTheCombatBlockAndTheGoldInWireOrder) {
    Enter("t-21", "Aldric");
    ASSERT_TRUE(Receive(6));
    // The whole statistics message, every block of it.
    server.Control("game/message", json{{"name", "Stats"}}.dump());
    auto whole = [&] {
        return std::find_if(frames.begin(), frames.end(),
                            [](const auto& frame) { return frame.size() > 5 && frame[0] == 20 && U32At(frame, 1) == 0x1FFFF; });
    };
    ASSERT_TRUE(WaitUntil([&] {
        Drain();
        return whole() != frames.end();
    }));
    const std::vector<uint8_t> stats = *whole();
    FrameReader read{stats, 5};
    // Blocks 0 to 12 of the demo character: stamina regenerating (seven bytes) and premium (seven).
    const size_t blockBytes[] = {2, 2, 4, 4, 9, 4, 2, 2, 7 * 4, 4 + 30 * 2, 1, 7, 7};
    for (size_t bytes : blockBytes)
        read.at += bytes;
    EXPECT_EQ(stats[read.at - 7], 2) << "the demo character's class shows the areal arrow";

    // Each combat figure: a float's value, or a byte's with isFloat false.
    struct Figure {
        const char* name;
        bool isFloat;
        float value;
    };
    const Figure combat[] = {
        {"attack", true, 12.0f},          {"defense", true, 9.5f},       {"magic resistance", true, 4.5f},
        {"physical resistance", true, 3}, {"critical hit boost", false, 15}, {"critical expertise", true, 2.5f},
        {"health steal", true, 1.5f},     {"unshown", true, 0},          {"mana steal", false, 2},
        {"speed boost", false, 5},        {"dodge", true, 6.5f},         {"base dodge", true, 3},
        {"unshown", true, 0},             {"experience boost", false, 10}, {"stamina boost", false, 4},
        {"areal arrow", false, 20},       {"unshown", false, 0},         {"loot boost", true, 1.5f},
        {"gold boost", false, 5},         {"unshown", false, 0},         {"healing", false, 8},
    };
    for (const Figure& figure : combat)
        EXPECT_EQ(figure.isFloat ? read.Float() : static_cast<float>(read.Unsigned(1)), figure.value) << figure.name;

    // The gold block closes the message: all of it, then the coins carried.
    FrameReader gold{stats, stats.size() - 16};
    EXPECT_EQ(gold.Unsigned(8), 10012u);
    EXPECT_EQ(gold.Unsigned(8), 12u);
}

TEST_F(DevServerWorldTest, SparklesAndFireballsPlayUnderAFixedLight) {
    server.Control("game/world", json{{"animations", true}, {"light", 40}}.dump());
    Enter("t-21", "Aldric");
    ASSERT_TRUE(Receive(4));
    ASSERT_EQ(frames[3][0], 19);
    EXPECT_EQ(frames[3][1], 40) << "the fixed darkness";
    EXPECT_EQ(frames[3][2], 1) << "one light area, the torch's";
    auto arrived = [&](int opcode) {
        std::vector<int> opcodes = Opcodes();
        return std::find(opcodes.begin(), opcodes.end(), opcode) != opcodes.end();
    };
    ASSERT_TRUE(WaitUntil([&] {
        Drain();
        return arrived(17) && arrived(21);
    }));
    for (const auto& frame : frames) {
        if (frame[0] == 17) {
            ASSERT_GE(frame.size(), 9u);
            EXPECT_EQ(frame[1], 1) << "one effect";
            EXPECT_EQ(frame[6] | frame[7] << 8, 3122) << "the sparkle";
        } else if (frame[0] == 21) {
            ASSERT_GE(frame.size(), 13u);
            EXPECT_EQ(frame[1] | frame[2] << 8, 3126) << "the fireball";
            EXPECT_EQ(frame[7], 1) << "straight to its end";
        }
    }
}

// Only the ticket's own character enters, and only with the login ticket's tag whole as the
// ticket kind: without its leading space it is another kind.
TEST_F(DevServerWorldTest, OnlyTheTicketsCharacterEntersWithTheTicketsTagAsItsKind) {
    struct Case {
        const char* ticket;
        const char* character;
        const char* kind;
    };
    for (Case c : {Case{"t-21", "Brenna", " TALVRIN_LOGIN_TICKET_V1"},
                   Case{"unknown", "Aldric", " TALVRIN_LOGIN_TICKET_V1"},
                   Case{"t-21", "Aldric", "TALVRIN_LOGIN_TICKET_V1"}}) {
        SCOPED_TRACE(std::string(c.ticket) + " " + c.character + " '" + c.kind + "'");
        Enter(c.ticket, c.character, c.kind);
        EXPECT_FALSE(Receive(1, std::chrono::milliseconds(1500)));
        EXPECT_FALSE(State()["entered"]);
        worker.Disconnect();
    }
}

TEST_F(DevServerWorldTest, UsingTheChestOpensItInTheGivenWindowSlot) {
    Enter("t-21", "Aldric");
    ASSERT_TRUE(Receive(4));
    json chest = State()["chest"];
    NetMessage use;
    use.AddByte(15);
    use.AddU16(chest[0].get<int>());
    use.AddU16(chest[1].get<int>());
    use.AddByte(chest[2].get<int>());
    use.AddByte(3);
    use.AddU32(3112);
    worker.QueueMessage(use);
    ASSERT_TRUE(WaitUntil([&] {
        Drain();
        return Opcodes().back() == 13;
    }));
    EXPECT_EQ(frames.back()[1], 3);
}

TEST_F(DevServerWorldTest, ALogoutLeavesTheWorldWithTheDisconnectMessage) {
    Enter("t-21", "Aldric");
    ASSERT_TRUE(Receive(4));
    NetMessage logout;
    logout.AddByte(19);
    worker.QueueMessage(logout);
    ASSERT_TRUE(WaitUntil([&] {
        Drain();
        std::vector<int> opcodes = Opcodes();
        return std::find(opcodes.begin(), opcodes.end(), 22) != opcodes.end();
    }));
    EXPECT_FALSE(State()["entered"]);
}

TEST_F(DevServerWorldTest, AfterTheFirstProbeComeAKillTaskTheBestiaryAndASparkleAndTheOutfitWindowIsAnswered) {
    Enter("t-21", "Aldric");
    ASSERT_TRUE(Receive(10));
    std::vector<int> opcodes = Opcodes();
    EXPECT_EQ(std::vector<int>(opcodes.begin() + 6, opcodes.begin() + 10), (std::vector<int>{25, 65, 80, 72}));
    const auto& sparkle = frames[9];
    ASSERT_EQ(sparkle.size(), 19u);
    json chest = State()["chest"];
    EXPECT_EQ(sparkle[1], 0) << "placed, not removed";
    EXPECT_EQ(sparkle[2] | sparkle[3] << 8, chest[0].get<int>());
    EXPECT_EQ(sparkle[4] | sparkle[5] << 8, chest[1].get<int>());

    NetMessage request;
    request.AddByte(50);
    worker.QueueMessage(request);
    ASSERT_TRUE(WaitUntil([&] {
        Drain();
        std::vector<int> now = Opcodes();
        return std::find(now.begin(), now.end(), 51) != now.end();
    }));
}

TEST_F(DevServerWorldTest, TheSignReadsAsABookAndTheScrollKeepsWhatIsWrittenInIt) {
    Enter("t-21", "Aldric");
    ASSERT_TRUE(Receive(4));
    json state = State();
    auto use = [&](const json& place) {
        NetMessage message;
        message.AddByte(15);
        message.AddU16(place[0].get<int>());
        message.AddU16(place[1].get<int>());
        message.AddByte(place[2].get<int>());
        message.AddByte(0);
        message.AddU32(0);
        worker.QueueMessage(message);
        frames.clear();
        EXPECT_TRUE(WaitUntil([&] {
            Drain();
            return !frames.empty() && Opcodes().back() == 43;
        }));
        return frames.empty() ? std::vector<uint8_t>{} : frames.back();
    };
    std::vector<uint8_t> sign = use(state["sign"]);
    ASSERT_GT(sign.size(), 10u);
    EXPECT_EQ(sign[1], 0) << "read-only";
    std::string text(sign.begin() + 10, sign.end() - 2);
    EXPECT_GE(std::count(text.begin(), text.end(), '|'), 3) << "several pages";

    NetMessage write;
    write.AddByte(94);
    write.AddU16(3131);
    for (int axis = 0; axis < 2; ++axis)
        write.AddU16(state["scroll"][axis].get<int>());
    write.AddByte(state["scroll"][2].get<int>());
    write.AddString("Dear diary||the tide");
    worker.QueueMessage(write);
    ASSERT_TRUE(WaitUntil([&] {
        Drain();
        return State()["scroll_text"] == "Dear diary||the tide";
    }));
    std::vector<uint8_t> scroll = use(state["scroll"]);
    ASSERT_GT(scroll.size(), 10u);
    EXPECT_EQ(scroll[1], 1) << "writable";
    EXPECT_EQ(scroll[2], 4) << "four pages";
    EXPECT_EQ(std::string(scroll.begin() + 10, scroll.end() - 2), "Dear diary||the tide");
}

TEST_F(DevServerWorldTest, AGameMasterBansWarnsAndUnbansAndPutsHimselfThroughBothHumanChecks) {
    server.Control("game/world", json{{"gamemaster", true}}.dump());
    Enter("t-21", "Aldric");
    ASSERT_TRUE(Receive(4));
    auto send = [&](NetMessage& message, int answer) {
        frames.clear();
        worker.QueueMessage(message);
        EXPECT_TRUE(WaitUntil([&] {
            Drain();
            std::vector<int> opcodes = Opcodes();
            return std::find(opcodes.begin(), opcodes.end(), answer) != opcodes.end();
        })) << answer;
        for (const auto& frame : frames)
            if (!frame.empty() && frame[0] == answer)
                return frame;
        return std::vector<uint8_t>{};
    };
    auto talk = [&](const std::string& text, int answer) {
        NetMessage message;
        message.AddByte(3);
        message.AddString("Main");
        message.AddString(text);
        return send(message, answer);
    };
    auto status = [&](const std::string& name) {
        NetMessage message;
        message.AddByte(29);
        message.AddString(name);
        std::vector<uint8_t> record = send(message, 30);
        return record.empty() ? -1 : record.back();
    };
    // The status line's level is the one the character has everywhere else in the world.
    auto statusLine = [&](const std::string& name) {
        NetMessage message;
        message.AddByte(29);
        message.AddString(name);
        const std::vector<uint8_t> frame = send(message, 30);
        FrameReader record{frame, 1};
        record.String();
        record.String();
        return record.String();
    };
    EXPECT_EQ(talk("!ban", 31), (std::vector<uint8_t>{31}));
    EXPECT_EQ(status("maelis"), 1) << "banned from the start";
    EXPECT_EQ(status("Grimbold"), 0);
    EXPECT_EQ(statusLine("Maelis"), "Maelis, level 23, rule 2") << "as the login service lists her";
    EXPECT_EQ(statusLine("Grimbold"), "Grimbold, level 31") << "as the online list shows him";

    NetMessage ban;
    ban.AddByte(30);
    ban.AddString("Grimbold");
    ban.AddU16(3);
    ban.AddString("Botting");
    ban.AddByte(0);
    ban.AddString("5");
    worker.QueueMessage(ban);
    EXPECT_EQ(status("Grimbold"), 1);
    EXPECT_EQ(State()["staff"]["bans"]["Grimbold"], (json{"3", "Botting", "5"}));
    NetMessage unban;
    unban.AddByte(36);
    unban.AddString("Grimbold");
    worker.QueueMessage(unban);
    EXPECT_EQ(status("Grimbold"), 0);

    EXPECT_EQ(talk("!bot Aldric", 67), (std::vector<uint8_t>{67, 0}));
    EXPECT_EQ(talk("!bot aldric", 67), (std::vector<uint8_t>{67, 1}));
    NetMessage report;
    report.AddByte(32);
    report.AddString("A bot by the pond");
    worker.QueueMessage(report);
    ASSERT_TRUE(WaitUntil([&] {
        Drain();
        return State()["staff"]["reports"] == json{"A bot by the pond"};
    }));
}

// The ferryman's shop: a greeting and "trade" bring the gold and the shop list, a choice the trade
// amount, and a purchase takes the gold and gives the apples.
TEST_F(DevServerWorldTest, TheFerrymansShopListsSellsAndTakesTheGold) {
    Enter("t-21", "Aldric");
    ASSERT_TRUE(Receive(4));
    auto send = [&](NetMessage message) { worker.QueueMessage(message); };
    auto waitFor = [&](int opcode) {
        return WaitUntil([&] {
            Drain();
            std::vector<int> opcodes = Opcodes();
            return std::find(opcodes.begin(), opcodes.end(), opcode) != opcodes.end();
        });
    };
    for (const char* text : {"hi", "trade"}) {
        NetMessage talk;
        talk.AddByte(3);
        talk.AddString("NPC");
        talk.AddString(text);
        send(talk);
    }
    ASSERT_TRUE(waitFor(36));
    const std::vector<uint8_t>& list = *std::find_if(frames.begin(), frames.end(),
                                                      [](const auto& frame) { return frame[0] == 36; });
    EXPECT_EQ(list[1] | list[2] << 8, 16) << "a dozen wares and four bought";
    EXPECT_EQ(list[3] | list[4] << 8, 3115) << "apples first";

    NetMessage select;
    select.AddByte(33);
    select.AddU32(3115);
    select.AddByte(0);
    send(select);
    ASSERT_TRUE(waitFor(23));
    const std::vector<uint8_t>& amount = *std::find_if(frames.begin(), frames.end(),
                                                        [](const auto& frame) { return frame[0] == 23; });
    EXPECT_EQ(U32At(amount, 3), 5u) << "the price of one";
    EXPECT_EQ(U32At(amount, 7), 10012u) << "the gold, carried and in the bank";
    EXPECT_EQ(amount[15], 1) << "buying";

    NetMessage trade;
    trade.AddByte(20);
    trade.AddByte(0);
    trade.AddU16(3115);
    trade.AddU32(3);
    trade.AddByte(1);
    send(trade);
    ASSERT_TRUE(WaitUntil([&] {
        Drain();
        return State()["gold"] == 9997;
    }));
    EXPECT_EQ(State()["equipment"]["9"], (json{3115, 6}));
    EXPECT_FALSE(State()["equipment"].contains("8")) << "the 12 coins carried pay first";
    EXPECT_EQ(State()["bank"], 9997);
}

// The ferryman's menu entry "Trade" says only "trade": it opens his shop without a greeting.
TEST_F(DevServerWorldTest, AWordOfTradeOpensTheShopUngreeted) {
    Enter("t-21", "Aldric");
    ASSERT_TRUE(Receive(4));
    NetMessage talk;
    talk.AddByte(3);
    talk.AddString("NPC");
    talk.AddString("trade");
    worker.QueueMessage(talk);
    ASSERT_TRUE(WaitUntil([&] {
        Drain();
        std::vector<int> opcodes = Opcodes();
        return std::find(opcodes.begin(), opcodes.end(), 36) != opcodes.end();
    }));
}

// Attacking the rat gives the combat condition at once; once the attack is taken back it ends a
// few seconds later, with the buffs still running.
TEST_F(DevServerWorldTest, AFightGivesTheCombatConditionAndItsEndTakesItAway) {
    Enter("t-21", "Aldric");
    auto attack = [&](uint32_t target) {
        NetMessage message;
        message.AddByte(18);
        message.AddU32(target);
        message.AddU32(0);
        message.AddU16(0x5A17);
        worker.QueueMessage(message);
    };
    // The conditions of the newest conditions-and-buffs message (opcode 26) from `from` on.
    auto conditions = [&](size_t from) -> std::vector<int> {
        for (size_t i = frames.size(); i-- > from;) {
            if (frames[i][0] != 26)
                continue;
            FrameReader read{frames[i], 1};
            std::vector<int> ids(read.Unsigned(1));
            for (int& id : ids)
                id = static_cast<int>(read.Unsigned(2));
            return ids;
        }
        return {-1};
    };
    // The entry's buffs, without a condition, come after the first probe.
    ASSERT_TRUE(WaitUntil([&] {
        Drain();
        return conditions(0).empty();
    }));
    size_t before = frames.size();
    attack(0x20000001);
    ASSERT_TRUE(WaitUntil([&] {
        Drain();
        return conditions(before) == std::vector<int>{14409};
    }));
    EXPECT_TRUE(State()["fight"]["fighting"]);

    before = frames.size();
    attack(0);
    ASSERT_TRUE(WaitUntil(
        [&] {
            Drain();
            return conditions(before).empty();
        },
        std::chrono::seconds(30)));
    EXPECT_FALSE(State()["fight"]["fighting"]);
    const auto& last = *std::find_if(frames.rbegin(), frames.rend(), [](const auto& f) { return f[0] == 26; });
    EXPECT_EQ(last[2], 2) << "both buffs still run";
}

// Request 86 switches an item on the one loot list, which one pet block answers with.
TEST_F(DevServerWorldTest, TheLootListIsOneListAnsweredOnce) {
    Enter("t-21", "Aldric");
    ASSERT_TRUE(Receive(4));
    NetMessage request;
    request.AddByte(86);
    request.AddU16(3115);
    worker.QueueMessage(request);
    ASSERT_TRUE(WaitUntil([&] {
        Drain();
        return State()["bestiary"]["loot_list"] == json{3115};
    }));
    std::vector<std::vector<uint8_t>> petBlocks;
    ASSERT_TRUE(WaitUntil([&] {
        Drain();
        petBlocks.clear();
        // After the entry's statistics (frame 5).
        for (size_t i = 6; i < frames.size(); ++i)
            if (frames[i].size() > 5 && frames[i][0] == 20 && U32At(frames[i], 1) & 0x4000)
                petBlocks.push_back(frames[i]);
        return !petBlocks.empty();
    }));
    ASSERT_EQ(petBlocks.size(), 1u);
    EXPECT_EQ(U32At(petBlocks[0], 1), 0x4000u);
    const std::vector<uint8_t>& pet = petBlocks[0];
    EXPECT_EQ(std::vector<uint8_t>(pet.end() - 4, pet.end()), (std::vector<uint8_t>{1, 0, 3115 & 0xFF, 3115 >> 8}));
}

// The bestiary's side of the world: a boost bought is answered with the rat's progress, the pet
// sent away comes back when summoned, and only a plain name of at most 20 letters renames it.
TEST_F(DevServerWorldTest, TheWorldSellsABoostAndSummonsAndRenamesAnOwnedPet) {
    Enter("t-21", "Aldric");
    ASSERT_TRUE(Receive(4));
    auto send = [&](const std::function<void(NetMessage&)>& fill) {
        NetMessage message;
        fill(message);
        worker.QueueMessage(message);
    };
    // Each look polls the connection, which sends what was queued.
    auto pet = [&] {
        Drain();
        return State()["bestiary"]["pet"]["name"].get<std::string>();
    };
    send([](NetMessage& m) {
        m.AddByte(81);
        m.AddString("Rat");
        m.AddByte(1);
        m.AddU16(3105);
        m.AddByte(0);
        m.AddByte(0);
    });
    ASSERT_TRUE(WaitUntil([&] {
        Drain();
        return State()["bestiary"]["purchases"].size() == 1;
    }));
    send([](NetMessage& m) {
        m.AddByte(82);
        m.AddByte(4);
    });
    ASSERT_TRUE(WaitUntil([&] { return pet().empty(); }));
    for (const char* locked : {"Ember", "Nobody"}) {
        send([locked](NetMessage& m) {
            m.AddByte(82);
            m.AddByte(0);
            m.AddString(locked);
        });
    }
    send([](NetMessage& m) {
        m.AddByte(82);
        m.AddByte(0);
        m.AddString("Nibbles");
    });
    ASSERT_TRUE(WaitUntil([&] { return pet() == "Nibbles"; }));
    for (const char* name : {"!petname A name far too long to keep", "!petname <b>", "!petname Ash"}) {
        send([name](NetMessage& m) {
            m.AddByte(3);
            m.AddString("Main");
            m.AddString(name);
        });
    }
    ASSERT_TRUE(WaitUntil([&] { return pet() != "Nibbles"; }));
    EXPECT_EQ(pet(), "Ash");
}
