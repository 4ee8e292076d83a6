#include "protocol/PostedWork.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Counts its copies and moves; adds its step to what it is run on.
struct Counted {
    int step = 1;
    int* copies;
    int* moves;
    Counted(int* copies, int* moves) : copies(copies), moves(moves) {}
    Counted(const Counted& other) : step(other.step), copies(other.copies), moves(other.moves) { ++*copies; }
    Counted(Counted&& other) noexcept : step(other.step), copies(other.copies), moves(other.moves) {
        other.step = 0;
        ++*moves;
    }
    void operator()(int& total) const { total += step; }
};

int RunAtOnce(PostedWork<int&> work) {
    int total = 0;
    work(total);
    return total;
}

std::function<void(int&)> KeepIt(PostedWork<int&> work) {
    return work.Keep();
}

} // namespace

// Work run at once is only borrowed; kept work takes a temporary by moving it (the handler
// never runs it again) and copies a named one, which stays whole for its owner.
TEST(PostedWork, RunsBorrowedAndKeepsByMoveOrCopy) {
    int copies = 0;
    int moves = 0;
    EXPECT_EQ(RunAtOnce(Counted(&copies, &moves)), 1);
    EXPECT_EQ(copies + moves, 0);

    std::function<void(int&)> kept = KeepIt(Counted(&copies, &moves));
    EXPECT_EQ(copies, 0);
    int total = 0;
    kept(total);
    EXPECT_EQ(total, 1);

    Counted named(&copies, &moves);
    named.step = 5;
    std::function<void(int&)> copied = KeepIt(named);
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(named.step, 5);
    copied(total);
    EXPECT_EQ(total, 6);
}

// A record the protocol keeps, posted as named work: work run at once reads the record itself;
// work that is kept reads the record as it was when posted, whatever the next message writes
// into it, and so do copies of the kept work.
TEST(PostedWork, AKeptRecordIsBorrowedAtOnceAndCopiedWhenTheWorkIsKept) {
    const std::string* seen = nullptr;
    struct LinesWork {
        std::vector<std::string> lines;
        const std::string** seen;
        void operator()(int& total) const {
            *seen = &lines.front();
            total += static_cast<int>(lines.size());
        }
    } record{{"first"}, &seen};
    EXPECT_EQ(RunAtOnce(record), 1);
    EXPECT_EQ(seen, &record.lines.front()) << "run at once, the record is not copied";

    std::function<void(int&)> kept = KeepIt(record);
    record.lines = {"second", "third"};
    std::function<void(int&)> copy = kept;
    for (const std::function<void(int&)>& work : {kept, copy}) {
        int total = 0;
        work(total);
        EXPECT_EQ(total, 1);
        EXPECT_NE(seen, &record.lines.front());
        EXPECT_EQ(*seen, "first");
    }
}
