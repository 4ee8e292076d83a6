/*
 * Builds a table of named sample messages, each held as wire bytes plus the fields recorded while
 * it was written. Messages with nested lists are composed first in local records, and the short
 * ones are written in place in the returned list. A small lambda copies bytes and fields out of
 * each finished record, so a test can read a case on its own.
 */
#pragma once
#include "WorldBytes.h"

#include <string>
#include <vector>

// One well-formed part of every world message the dispatcher reads, for tests that check each is
// read whole whether or not a game screen exists.
struct WorldMessageCase {
    const char* name;
    Bytes part;
    std::vector<RecordBytes::Field> fields;
};

inline std::vector<WorldMessageCase> WorldMessageCases() {
    using namespace WorldBytes;
    RecordBytes emptyArea = AreaHeader(1, 1, 5, 5, 7);
    // Squares writes a run of n as SkipMarker + n - 1, so this single word skips 8 squares.
    emptyArea.U16(SkipMarker + 7);
    RecordBytes squareArea = AreaHeader(1, 1, 5, 5, 9, true);
    RecordBytes square;
    // The argument is evaluated before the call, so the creature word lands ahead of its record.
    CreatureRecord(square.U16(CreatureWord), {.id = 41});
    Item(square, 3100).U16(FlagsWord).U8(1);
    // Square 0 gets the words and a bare skip marker; the other four become one run, SkipMarker +
    // 3.
    Squares(squareArea, 5, {{0, square}});
    RecordBytes container;
    container.U8(13).U8(0).U32(0).String("bag").U8(1).U8(1).U8(8).String("").U16(2);
    // The inner call runs first, so 3105 is written before the id 0; the two items match the 2
    // that ends the line above.
    Item(Item(container, 3105), 0);
    RecordBytes tile;
    tile.U8(44).U16(5).U16(5).U8(7).U8(1);
    Item(Item(tile, 3100), 3111).U16(0xFFFF);
    RecordBytes cursor;
    cursor.U8(89).U8(1);
    // Cells alternate 0 and 1, starting and ending with 0 (cells 0 and 164).
    for (int cell = 0; cell < 165; ++cell)
        cursor.U8(cell % 2);
    auto world = [](const char* name, const RecordBytes& record) {
        return WorldMessageCase{name, record.bytes, record.fields};
    };
    return {
        world("world entered", RecordBytes().U8(3).U32(1).U32(0).U8(0).U32(0).U32(3)),
        world("map area", emptyArea),
        world("map area after a move", squareArea),
        world("creature", CreatureMessage(5, 5, 7, {.flags = 0x1061, .id = 42}).U8(1).U16(2).U16(3).String("a").String(
                              "b").U8(0).U8(3).U32(0xffffffff)),
        world("creature removed", RecordBytes().U8(7).U32(42)),
        world("creature step", RecordBytes().U8(8).U32(42).U8(4)),
        world("step refused", RecordBytes().U8(10).String("Sorry, not possible.").U8(0)),
        world("container open", container),
        world("animations", RecordBytes().U8(17).U8(2).U16(5).U16(5).U16(3101).U8(1).U16(6).U16(5).U16(3101).U8(0)),
        world("targets", RecordBytes().U8(18).U32(42).U32(0).U8(1)),
        world("path effect", RecordBytes().U8(21).U16(3101).U16(5).U16(5).U8(2).U16(8).U16(8).U16(9).U16(9).U8(1)),
        world("marker item", RecordBytes().U8(29).U16(5).U16(5).U8(7).U32(3105)),
        world("tile content", tile),
        world("thing removed", RecordBytes().U8(59).U16(5).U16(5).U8(7).U16(3100)),
        world("tile progress", RecordBytes().U8(63).U8(1).U16(1).U8(50).U16(5).U16(5).U8(7)),
        world("tile progress hidden", RecordBytes().U8(63).U8(0)),
        world("minimap markers", RecordBytes().U8(87).U8(1).String("camp").U16(1).U16(2).U8(3).U8(4).U8(2).U16(5).U16(
                                     6).U8(7).U8(8).U8(100)),
        world("spell cursor", cursor),
        world("spell cursor cancelled", RecordBytes().U8(89).U8(0)),
        world("spell cursor of no kind", RecordBytes().U8(89).U8(2)),
        world("creature attack", RecordBytes().U8(96).U32(42)),
        world("use animation", RecordBytes().U8(100).U16(5).U16(5).U8(7).U32(3105)),
    };
}
