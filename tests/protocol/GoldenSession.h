/*
 * Builds a scripted server session as raw message bytes, each message starting with its opcode and
 * followed by its fields without separators. GoldenSession takes over the world cases first and
 * then appends one record after another through a small helper, so the order of the calls is the
 * order of sending. Every message keeps the field list of the record that produced it beside its
 * bytes. GoldenSessionEnds builds its two messages the same way but returns them separately.
 */
#pragma once
#include "ProtocolTestPeer.h"
#include "RecordReader.h"
#include "WorldBytes.h"
#include "WorldMessageCases.h"

#include <algorithm>
#include <string>
#include <vector>

// One message of every server opcode with plausible contents, in an order a server could send
// them in a session: the world first, then the player's own figures and windows, the libraries,
// chat and the social windows, economy and presentation. The two messages that end a session
// come apart. The golden session test sends them to the real client; the protocol fuzzer's
// corpus holds each as a seed.
struct GoldenMessage {
    // Equal to the first byte of the message, and kept apart so that a user need not look into the
    // bytes.
    int opcode;
    // The content from the opcode on, without the length that frames it on the connection.
    Bytes bytes;
    // The fields recorded while these bytes were built. They describe this message only, so both
    // have to come from the same record.
    std::vector<RecordBytes::Field> fields;
};

namespace GoldenBytes {

// An outfit with no colours and no layers.
inline RecordBytes& Outfit(RecordBytes& bytes, int sprite) {
    // Appends 13 bytes to the caller's record: the sprite and two zero numbers of two bytes each,
    // six colour bytes and a zero count of layers, after which no layer follows. The same record
    // is returned, so the caller can go on writing behind the outfit.
    bytes.U16(sprite).U16(0).U16(0);
    for (int colour = 0; colour < 6; ++colour)
        bytes.U8(0);
    return bytes.U8(0);
}

// An LZ4 block that carries the content as literals only.
inline Bytes LiteralBlock(const Bytes& content) {
    // The upper half of the first byte holds the literal count up to 14. The value 15 means that
    // more bytes follow to be added, each 255 announcing another and the first smaller one ending
    // the count. So 6 bytes start with 0x60, 20 bytes with 0xF0 and 5, and 270 bytes with 0xF0,
    // 255 and 0. The lower half stays zero because no match follows the literals, which LZ4 allows
    // for the last sequence of a block.
    Bytes block;
    size_t length = content.size();
    block.push_back(static_cast<uint8_t>(std::min<size_t>(length, 15) << 4));
    if (length >= 15) {
        size_t rest = length - 15;
        for (; rest >= 255; rest -= 255)
            block.push_back(255);
        // Written even when the rest is 0, as with exactly 15 or 270 bytes. Without it the decoder
        // would take the first content byte as part of the count.
        block.push_back(static_cast<uint8_t>(rest));
    }
    block.insert(block.end(), content.begin(), content.end());
    return block;
}

} // namespace GoldenBytes

// Every message leaves the session up.
inline std::vector<GoldenMessage> GoldenSession() {
    using namespace GoldenBytes;
    std::vector<GoldenMessage> session;
    // The world cases come ready made, and their opcode is read from the first byte, so a part
    // must not be empty.
    for (const WorldMessageCase& world : WorldMessageCases())
        session.push_back({world.part.front(), world.part, world.fields});
    // Takes the opcode from the record's first byte, so each record below has to start with its
    // opcode. The bytes and fields are copied into the session, which leaves the named records
    // free to go out of scope.
    auto add = [&session](const RecordBytes& record) {
        session.push_back({record.bytes.front(), record.bytes, record.fields});
    };

    // An explored minimap area of one kind: every row one cell that runs over the other 127.
    RecordBytes minimapArea = RecordBytes().U8(86).U8(15).U8(15).U8(7).U8(0);
    // Two bytes for each of the 128 rows, 256 in all after the five bytes of the head.
    for (int row = 0; row < 128; ++row)
        minimapArea.U8(0x81).U8(127);
    add(minimapArea);
    // The calls name each field's width, and nothing in the bytes marks where a field ends. A
    // field added, left out or given another width shifts all that is read after it, so a change
    // here has to match the client's reader.
    add(RecordBytes().U8(15).String("You see a rat."));
    add(RecordBytes().U8(16).U16(1000).U16(1000).String("12").U8(1));
    add(RecordBytes().U8(19).U8(60).U8(1).U16(1000).U16(1000).U16(3));
    // A message without fields is its opcode byte alone. Several more of these follow.
    add(RecordBytes().U8(46));
    add(RecordBytes().U8(49).U16(1).U16(3150).U16(0x0001).String("golden apple"));
    add(RecordBytes().U8(25).U8(7).U16(120));

    RecordBytes stats = RecordBytes().U8(20).U32(0x1 | 0x2 | 0x4 | 0x8 | 0x10 | 0x10000);
    stats.U16(180).U16(90).U16(200).U16(100).U16(9).U16(0).U64(4200).U8(60).U64(5000).U64(1200);
    add(stats);
    RecordBytes equipment = RecordBytes().U8(12);
    // Each of the 17 slots gets an entry: the first an item, the other sixteen a zero in its
    // place. Both branches append to the same record and return it, so the closing zero byte is
    // written once for every slot.
    for (int slot = 0; slot < 17; ++slot)
        (slot == 0 ? WorldBytes::Item(equipment, 3031) : equipment.U16(0)).U8(0);
    add(equipment);
    // This opcode comes a second time at the end of the session, inside the compressed message.
    add(RecordBytes().U8(73).U8(0).U8(5).U16(3031).U8(1));
    add(RecordBytes().U8(76).U8(1).String("Loot the rat."));
    add(RecordBytes().U8(26).U8(1).U16(14409).U8(1).U8(2).String("Haste").U32(3).U32(60).U8(1).U16(7));
    RecordBytes party = RecordBytes().U8(27).U8(0).U8(2).U8(2).U8(1).Float(1.2f).U8(2);
    party.U16(101).String("Ann").U16(12).U8(80).U8(40).U16(0).U16(0).U8(0);
    party.U16(102).String("Demo").U16(9).U8(100).U8(100).U16(0).U16(0).U8(0);
    add(party);
    // Two actions of the same layout, the first with a sprite number of 20 and the second mostly
    // zeros. The 0xFFFE stands where a third action's number would, and so closes the list.
    RecordBytes actions = RecordBytes().U8(38).U8(1);
    actions.U16(1).String("Light").U16(20).U8(1).U16(0).U8(1).U8(0).String("Makes light").U8(0).U8(0);
    actions.U16(2).String("Sit").U16(0).U8(0).U16(0).U8(0).U8(0).String("Rests").U8(0).U8(0).U16(0xFFFE);
    add(actions);
    // Opcode 42 is sent twice because its content has two shapes: this one has 1 as its first
    // number, the next has 0 and continues with different fields.
    add(RecordBytes().U8(42).U16(1).U8(1).U16(17).String("The Mill").U8(40).U8(0).U16(1)
            .String("Grind the corn.").U8(1).String("Sacks").U16(2).U16(5).U8(0));
    add(RecordBytes().U8(42).U16(0).U8(0).U32(15).U32(300).String("First Steps").U16(0).U16(5).U8(100)
            .String("Walk a while.").String(""));
    RecordBytes shop = RecordBytes().U8(66).U32(2).U32(30).U32(9000).U64(123456).U8(1);
    shop.U8(1).U8(4).U32(0).U16(25).String("Outfit").String("").String("");
    add(shop);
    add(RecordBytes().U8(98).U8(1).U16(2).U32(600).U8(1));
    add(RecordBytes().U8(99).U8(2));
    add(RecordBytes().U8(68).U8(1).U16(1010).U16(1020).U8(7).String("Mill|Grind corn").U16(1).U16(0).U16(0xFFFF));
    add(RecordBytes().U8(81).U16(46).String("Your bag is here.").U8(1).U16(20000));
    add(RecordBytes().U8(55));

    add(RecordBytes().U8(50).U16(1).U16(4).U8(1).U8(2).String("Light").U16(20).U16(1).String("Makes light").U8(0)
            .U8(0).U16(0xFFFF));
    add(RecordBytes().U8(79).U8(1).U8(5).U8(3).U8(1).U8(0).U8(0).U8(0).U8(1).U8(0).U8(3).U16(10).U16(11)
            .String("Focus").String("More mana."));
    RecordBytes pets = RecordBytes().U8(82).U8(1).String("Cat").String("A cat");
    // The outfit is written into the record itself and the trailing byte behind it, so the whole
    // record is passed on, not just the outfit.
    add(GoldenBytes::Outfit(pets, 13186).U8(1));
    RecordBytes people = RecordBytes().U8(88).U16(1).U16(1010).U16(1020).U8(7).U8(0).String("Tobin").String("Ferryman");
    add(GoldenBytes::Outfit(people, 128));
    add(RecordBytes().U8(80).U8(3).U16(1).U8(1).U8(5));
    add(RecordBytes().U8(85).U8(0).U8(2).U16(12473).U32(40).U16(3031).U32(7).U8(1).U16(3111).U8(1).U16(3031)
            .U16(1).U16(2).U16(3));

    add(RecordBytes().U8(11).U8(2).String("Devland"));
    add(RecordBytes().U8(4).String("Ann").String("World").U8(1).String("hello"));
    add(RecordBytes().U8(52).String("").String("Welcome").String("Walk with the arrow keys.").U16(1000).U16(1000).U8(7));
    add(RecordBytes().U8(24).U16(1).U8(1).String("Ann").U8(1).U8(0));
    add(RecordBytes().U8(64).U8(1).U16(1).String("Ann").U16(12).U32(30).U32(95));
    add(RecordBytes().U8(30).String("Ann").String("spam").String("1 day").U8(0));
    add(RecordBytes().U8(56).String("Millers").String("We grind.").U8(1).U8(1).U32(1).U8(1).U8(0).String("Leader")
            .U8(1).U32(7).U32(1).String("Ann").String("").U8(0));
    add(RecordBytes().U8(58).U8(1).U32(3).String("Millers"));
    add(RecordBytes().U8(57));
    add(RecordBytes().U8(28).U8(2).String("Trade").String("Help"));
    add(RecordBytes().U8(70).String("Ann").U16(0));

    add(RecordBytes().U8(47).U8(1).U64(5000).U32(1).U32(11).U8(2).U8(1).Float(2.5f).String("You").U8(1).U16(3031)
            .Varint(0x03).U16(3).String("Ann").U32(3));
    add(RecordBytes().U8(48).U32(1).U32(21).String("Ann").String("sells").Float(3.0f).U32(4));
    add(RecordBytes().U8(54).U16(1).U16(3031).String("gold coin"));
    add(RecordBytes().U8(41).U8(1).U16(1).U32(77).String("Hut").String("Ann").U32(100).U32(3600).U32(50));
    add(RecordBytes().U8(40).String("Meadow Hut").U16(1000).U16(1000).U8(7).U8(2).U8(5).U8(1).String("Bob").U8(1)
            .U8(0).U8(0));
    add(RecordBytes().U8(101).String("Meadow Hut"));
    add(RecordBytes().U8(71).String("Reward").String("Well done").U8(1).U32(3031).U16(50).String("gold"));
    add(RecordBytes().U8(65).U8(0).U16(4).String("Rats").String("").U16(1).U16(10));
    add(RecordBytes().U8(45).U8(1).String("Rat").U16(20));
    add(RecordBytes().U8(51).U8(1).U8(1).U8(0).U32(128).U8(1).U16(2).U8(1).U32(5).U8(3).U16(4).U8(1));
    add(RecordBytes().U8(23).U16(3031).U32(12).U64(5000).U8(1));
    add(RecordBytes().U8(36).U16(1).U16(3031).U32(7).U32(50).U8(0).U32(3));
    add(RecordBytes().U8(37));
    add(RecordBytes().U8(83).U8(0).U16(3111).U32(250).U8(0).U8(50));
    add(RecordBytes().U8(84));
    add(RecordBytes().U8(32).String("Bob"));
    RecordBytes trade = RecordBytes().U8(33).U8(0).U8(1).U8(0);
    WorldBytes::Item(trade, 3031).U8(0);
    // The item lies before the first 0xFFFF, and nothing lies between it and the second.
    add(trade.U16(0xFFFF).U16(0xFFFF));
    add(RecordBytes().U8(34));
    add(RecordBytes().U8(14).U8(0));
    add(RecordBytes().U8(39).U32(7).U8(30));
    add(RecordBytes().U8(53).U32(99).U16(5));
    add(RecordBytes().U8(43).U8(1).U8(9).U16(1000).U16(1000).U8(7).String("one|two").U16(1950));
    add(RecordBytes().U8(31));
    add(RecordBytes().U8(61).U8(0).U8(0).U8(0));
    add(RecordBytes().U8(67).U8(1));
    add(RecordBytes().U8(69).U16(7).String("Walk"));
    add(RecordBytes().U8(60));
    RecordBytes dungeon = RecordBytes().U8(97).U8(0).String("Crypt").U8(2);
    // The numbers 0 to 5 differ from one another, so two fields read in the wrong order give a
    // visibly different result. The three entries further down are numbered in the same way.
    for (int i = 0; i < 6; ++i)
        dungeon.U32(i);
    dungeon.U16(0).U32(1500).U32(20);
    for (int i = 0; i < 3; ++i)
        dungeon.U16(i).U8(1).U8(2);
    add(dungeon);
    add(RecordBytes().U8(72).U8(0).U16(1000).U16(1000).U8(7).U16(3122).U64(0).String("here"));
    add(RecordBytes().U8(77).U8(2).U32(1500).U32(0).U8(1).String("Welcome"));
    add(RecordBytes().U8(35));
    add(RecordBytes().U8(62));
    // A complete message of 6 bytes with its own opcode, to be carried inside another. Only its
    // bytes are kept, so its separate fields do not appear in the outer message's list.
    Bytes hotkey = RecordBytes().U8(73).U8(0).U8(6).U16(3105).U8(1).bytes;
    Bytes block = LiteralBlock(hotkey);
    // The block is 7 bytes long, one count byte and the 6 of the message, and that length goes in
    // front of it. The outer message therefore has 10 bytes, and its opcode in the session is 78,
    // not the inner 73.
    add(RecordBytes().U8(78).U16(static_cast<int>(block.size())).Raw(block));
    return session;
}

// The server's notice without a text (the session ends without a box), and the disconnect.
inline std::vector<GoldenMessage> GoldenSessionEnds() {
    // The empty text is still written as a string field, and the number follows it, so the message
    // keeps its full layout.
    RecordBytes notice = RecordBytes().U8(1).String("").U32(0);
    RecordBytes disconnect = RecordBytes().U8(22);
    // The opcodes are written out here instead of being read from the records, so they have to be
    // changed together with the first byte of each record above.
    return {{1, notice.bytes, notice.fields}, {22, disconnect.bytes, disconnect.fields}};
}
