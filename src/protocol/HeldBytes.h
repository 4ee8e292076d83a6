#pragma once
#include <cstddef>
#include <map>
#include <string>
#include <vector>

// Estimates of the heap bytes records hold, for work that states them (PostedWork::HeldBytes).
// They are meant never to be below what the records hold: each block counts its whole room and
// BlockOverheadBytes for the allocator's header and rounding.

// A glibc block takes at most 23 bytes beyond what was asked.
inline constexpr size_t BlockOverheadBytes = 24;
// A node of a std::map, past its value: the colour, the three links and the block's overhead.
inline constexpr size_t TreeNodeBytes = 4 * sizeof(void*) + BlockOverheadBytes;

// A text longer than a default string holds inside itself is on the heap.
inline size_t TextBytes(const std::string& text) {
    return text.capacity() > std::string().capacity() ? text.capacity() + 1 + BlockOverheadBytes : 0;
}

// A list's room, for records that hold nothing beyond themselves.
template <typename Record> size_t ListBytes(const std::vector<Record>& list) {
    return list.capacity() * sizeof(Record) + BlockOverheadBytes;
}

// A list's room and what `each` says each record holds beyond itself.
template <typename Record, typename Each> size_t ListBytes(const std::vector<Record>& list, Each each) {
    size_t bytes = ListBytes(list);
    for (const Record& record : list)
        bytes += each(record);
    return bytes;
}

// A map's nodes and what `each` says each entry holds beyond itself.
template <typename Key, typename Value, typename Each>
size_t MapBytes(const std::map<Key, Value>& map, Each each) {
    size_t bytes = 0;
    for (const auto& entry : map)
        bytes += TreeNodeBytes + sizeof entry + each(entry);
    return bytes;
}
