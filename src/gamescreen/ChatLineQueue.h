#pragma once
#include "protocol/ChatMessage.h"

#include <cstddef>
#include <utility>
#include <vector>

// The chat lines that wait for a later frame, oldest first, at most `capacity` of them: a line
// pushed onto a full queue drops the oldest. Lines live in a ring of records that are kept and
// moved into, so a flood of lines neither allocates per line nor frees the strings' room. The
// ring holds one record more than `capacity`: the one Back hands out is never a waiting line, so
// a line can be read into it in place and then pushed, or left there, without touching the rest.
class ChatLineQueue {
public:
    explicit ChatLineQueue(size_t capacity) : capacity(capacity) {}

    size_t Size() const { return count; }
    bool Empty() const { return count == 0; }

    void Push(ChatMessage&& line) {
        Back() = std::move(line);
        PushBack();
    }

    // The record the next line goes into; what it holds is unspecified, for the caller to fill.
    ChatMessage& Back() {
        // The ring turns only once every record exists, so the next one is at most one past them.
        if (back == slots.size()) [[unlikely]]
            Grow();
        return slots[back];
    }

    // Makes the record Back handed out the newest waiting line.
    void PushBack() {
        if (count == capacity)
            first = Next(first);
        else
            ++count;
        back = Next(back);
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
        back = 0;
    }

private:
    size_t Next(size_t index) const { return index == capacity ? 0 : index + 1; }
    // Out of line, so that a line in a grown ring costs no more than the lookup.
    [[gnu::noinline]] void Grow() { slots.emplace_back(); }

    size_t capacity;
    // Grows to `capacity` + 1 records and then only turns.
    std::vector<ChatMessage> slots;
    size_t first = 0;
    size_t count = 0;
    // Always (first + count) % (capacity + 1), kept so that a line costs no division.
    size_t back = 0;
};
