#pragma once
#include <cstddef>
#include <vector>

// A list a handler keeps from one message to the next, refilled in place: records and their
// strings keep their room, so a message like the last allocates nothing. The caller sets every
// field of each record it takes, then Finish drops the records the message did not reach.
template <typename Record> class KeptRecords {
public:
    explicit KeptRecords(std::vector<Record>& list) : list(list) {}
    KeptRecords(const KeptRecords&) = delete;
    KeptRecords& operator=(const KeptRecords&) = delete;

    Record& Next() {
        if (used == list.size())
            list.emplace_back();
        return list[used++];
    }
    // Gives back the record Next handed out last, which stays in the list for its room.
    void Drop() { --used; }
    size_t Size() const { return used; }
    void Finish() { list.resize(used); }

private:
    std::vector<Record>& list;
    size_t used = 0;
};
