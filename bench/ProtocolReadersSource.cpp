// Writes the protocol benchmark's message kinds as C++: the bytes of the golden session's first
// message of every opcode, and for each a reader of its fields one by one, straight-line, as a
// hand-written reader of that message would be.
#include "GoldenSession.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The server's notice and the disconnect end the session.
constexpr int SessionEnds[] = {1, 22};

// Keeps the session's order. Opcodes 10, 11, 10, 22 would give 10 and 11: the second 10 is already
// seen and 22 ends the session. The move comes last because both checks still read the message.
std::vector<GoldenMessage> Kinds() {
    std::vector<GoldenMessage> kinds;
    for (GoldenMessage& message : GoldenSession()) {
        bool seen = std::any_of(kinds.begin(), kinds.end(),
                                [&](const GoldenMessage& kind) { return kind.opcode == message.opcode; });
        bool endsSession = std::find(std::begin(SessionEnds), std::end(SessionEnds), message.opcode) !=
                           std::end(SessionEnds);
        if (!seen && !endsSession)
            kinds.push_back(std::move(message));
    }
    return kinds;
}

// Returns the text of the statements, not their result. The caller indents the first line, so
// further lines carry their own four spaces.
std::string ReadStatement(const RecordBytes::Field& field) {
    using Kind = RecordBytes::FieldKind;
    switch (field.kind) {
    case Kind::U8:
        return "sum += message.GetByte();";
    case Kind::U16:
        return "sum += message.GetU16();";
    case Kind::U32:
        return "sum += message.GetU32();";
    case Kind::U64:
        return "sum += message.GetU64();";
    case Kind::Float:
        // Adds 0 or 1, since converting a negative or huge float to uint64_t is undefined.
        return "sum += message.GetFloat() != 0.0f;";
    case Kind::String:
        return "message.ReadString(room.text);\n    sum += room.text.size();";
    case Kind::Varint:
        return "sum += message.GetVarint();";
    case Kind::Raw:
        break;
    }
    std::string size = std::to_string(field.size);
    // A size of 16 gives a resize to 16, a read of 16 bytes and the first of them added to the
    // sum. The size must be at least 1 for front().
    return "room.block.resize(" + size + ");\n    message.GetBytes(room.block.data(), " + size +
           ");\n    sum += room.block.front();";
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output.cpp>\n", argv[0]);
        return 2;
    }
    std::vector<GoldenMessage> kinds = Kinds();
    std::string source = "// Written by ProtocolReadersSource from the protocol tests' golden session.\n"
                         "#include \"ProtocolMessageKinds.h\"\n\nnamespace {\n";
    for (size_t k = 0; k < kinds.size(); ++k) {
        // Fields that take fewer or more bytes than the message has would make a reader stop short
        // or run past its end. The output is not opened yet, so a mismatch leaves an existing file
        // as it was.
        if (RecordBytes::WireSize(kinds[k].fields) != kinds[k].bytes.size()) {
            std::fprintf(stderr, "the fields of opcode %d do not take its bytes\n", kinds[k].opcode);
            return 1;
        }
        // Only strings and raw blocks use the room, so other readers would draw an unused
        // parameter warning.
        source += "\nuint64_t Read" + std::to_string(k) + "(NetMessage& message, [[maybe_unused]] ReadRoom& room) {\n"
                  "    uint64_t sum = 0;\n";
        for (const RecordBytes::Field& field : kinds[k].fields)
            source += "    " + ReadStatement(field) + "\n";
        source += "    return sum;\n}\n";
    }
    // The unnamed namespace closes first, because the header declares this function for other
    // sources to link to.
    source += "\n} // namespace\n\nconst std::vector<ProtocolMessageKind>& ProtocolMessageKinds() {\n"
              "    static const std::vector<ProtocolMessageKind> kinds = {\n";
    for (size_t k = 0; k < kinds.size(); ++k) {
        source += "        {" + std::to_string(kinds[k].opcode) + ", {";
        for (size_t i = 0; i < kinds[k].bytes.size(); ++i) {
            if (i > 0)
                source += ',';
            source += std::to_string(kinds[k].bytes[i]);
        }
        // The second kind, with opcode 10 and bytes 10 and 1, becomes {10, {10,1}, Read1}. The
        // number ties the row to the reader written above for the same k.
        source += "}, Read" + std::to_string(k) + "},\n";
    }
    source += "    };\n    return kinds;\n}\n";
    std::ofstream out(argv[1], std::ios::binary);
    out << source;
    return out ? 0 : 1;
}
