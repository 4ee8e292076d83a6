#pragma once
#include "protocol/ChatMessage.h"

#include <cstddef>
#include <utility>
#include <vector>

// The chat lines that wait for a later frame, oldest first, at most `capacity` of them: a line
// pushed onto a full queue drops the oldest. Lines live in a ring of records that are kept and
// moved into, so a flood of lines neither allocates per line nor frees the strings' room.
class ChatLineQueue {
public:
    explicit ChatLineQueue(size_t capacity) : capacity(capacity) {}

    size_t Size() const { return count; }
    bool Empty() const { return count == 0; }

    void Push(ChatMessage&& line) {
        if (count == capacity) {
            first = Next(first);
            --count;
        }
        size_t at = (first + count) % capacity;
        if (at == slots.size())
            slots.push_back(std::move(line));
        else
            slots[at] = std::move(line);
        ++count;
    }

    // Moves the oldest line into `line`; the caller checks that one waits.
    void PopInto(ChatMessage& line) {
        std::swap(line, slots[first]);
        first = Next(first);
        --count;
    }

    void Clear() {
        first = 0;
        count = 0;
    }

private:
    size_t Next(size_t index) const { return index + 1 == capacity ? 0 : index + 1; }

    size_t capacity;
    // Grows to `capacity` records and then only turns.
    std::vector<ChatMessage> slots;
    size_t first = 0;
    size_t count = 0;
};
