#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>

// One picture that plays on the map without being a thing of a tile. Times are KWindow::GetTicks
// milliseconds.
struct AnimationRecord {
    enum Kind : int32_t { Effect = 1, Missile = 2, UseAnimation = 3 };

    uint32_t id = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;
    int32_t kind = 0;
    int32_t targetX = 0;
    int32_t targetY = 0;
    // Pixels a missile leaves from, measured from the creature on its source square.
    int32_t launchX = 0;
    int32_t launchY = 0;
    // The effect a missile leaves on its target; 0 for none.
    int32_t followUpId = 0;
    // The player's own: its opacity is the player setting, not the creature one.
    uint8_t byPlayer = 0;
    uint32_t start = 0;
    int32_t duration = 0;
    // Milliseconds the record still exists after its end without being drawn.
    int32_t hold = 0;
    // Degrees; NotRotated for none.
    float angle = -1.0f;

    static constexpr float NotRotated = -1.0f;

    // Milliseconds since the start, negative before it. By the difference of two ticks, which
    // stays right across the wrap of the tick itself.
    int32_t Elapsed(uint32_t now) const { return static_cast<int32_t>(now - start); }
};

// The map animations in the order they came, in a ring of Capacity records made at the first
// one and kept: a busy server adds and drops the oldest several times a frame, which a deque paid
// for with a block allocated and freed every few records. Indexes count from the oldest.
class AnimationRecords {
public:
    static constexpr size_t Capacity = 1024;

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = AnimationRecord;
        using difference_type = std::ptrdiff_t;
        using pointer = const AnimationRecord*;
        using reference = const AnimationRecord&;

        const_iterator() = default;
        const_iterator(const AnimationRecords* records, size_t index) : records(records), index(index) {}
        reference operator*() const { return (*records)[index]; }
        pointer operator->() const { return &(*records)[index]; }
        const_iterator& operator++() {
            ++index;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++index;
            return before;
        }
        bool operator==(const const_iterator&) const = default;

    private:
        const AnimationRecords* records = nullptr;
        size_t index = 0;
    };

    size_t size() const { return count; }
    bool empty() const { return count == 0; }
    AnimationRecord& operator[](size_t index) { return (*slots)[Slot(index)]; }
    const AnimationRecord& operator[](size_t index) const { return (*slots)[Slot(index)]; }
    const AnimationRecord& front() const { return (*this)[0]; }
    const AnimationRecord& back() const { return (*this)[count - 1]; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, count}; }

    // Appends the record; a full ring first drops its oldest.
    void push_back(const AnimationRecord& record);
    // Appends a default record and gives it, to be filled in place; a full ring first drops its
    // oldest. The record stays where it is until it is removed. Inline: a busy server adds
    // records by the dozen a frame, each a few stores.
    AnimationRecord& emplace_back() {
        if (!slots)
            MakeSlots();
        if (count == Capacity)
            pop_front();
        AnimationRecord& record = (*slots)[Slot(count)];
        record = AnimationRecord{};
        ++count;
        return record;
    }
    // Nothing for an empty ring.
    void pop_front() {
        if (count == 0)
            return;
        head = Slot(1);
        --count;
    }
    // Removes the record at the index, keeping the order of the others.
    void erase(size_t index);
    // Removes the records the test holds for, keeping the order of the others; how many went.
    template <typename Test>
    size_t erase_if(Test test) {
        size_t kept = 0;
        for (size_t i = 0; i < count; ++i) {
            if (test((*this)[i]))
                continue;
            if (kept != i)
                (*this)[kept] = (*this)[i];
            ++kept;
        }
        size_t removed = count - kept;
        count = kept;
        return removed;
    }

private:
    static_assert((Capacity & (Capacity - 1)) == 0, "a ring index wraps by its mask");
    // Out of line: once, at the first record.
    [[gnu::noinline]] void MakeSlots();
    size_t Slot(size_t index) const { return (head + index) & (Capacity - 1); }

    std::unique_ptr<std::array<AnimationRecord, Capacity>> slots;
    size_t head = 0;
    size_t count = 0;
};
