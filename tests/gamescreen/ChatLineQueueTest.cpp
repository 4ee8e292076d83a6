/*
 * Exercises a bounded queue of chat lines that drops its oldest line when a push finds it full. A
 * line enters either through Push or by filling the record Back() gives and then calling PushBack,
 * and both ways must leave the same lines in the same order. Lines leave through PopInto, which
 * the tests use to compare what was taken with what stayed.
 */
#include "gamescreen/ChatLineQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

ChatMessage Line(const std::string& text) {
    return {"Orc", "Main", 1, text};
}

// Empties the queue from the oldest line on, so the result shows the order as well as the content.
std::vector<std::string> Drain(ChatLineQueue& queue) {
    std::vector<std::string> texts;
    ChatMessage line;
    while (!queue.Empty()) {
        queue.PopInto(line);
        texts.push_back(line.text);
    }
    return texts;
}

} // namespace

TEST(ChatLineQueueTest, KeepsOrderAcrossTheRingsTurnAndDropsTheOldestWhenFull) {
    struct Case {
        int pushed;
        // Lines taken out after every `popEvery` pushes; 0 for none.
        int popEvery;
        std::vector<std::string> popped;
        std::vector<std::string> left;
    } cases[] = {
        {0, 0, {}, {}},
        {2, 0, {}, {"0", "1"}},
        {3, 0, {}, {"0", "1", "2"}},
        {5, 0, {}, {"2", "3", "4"}},
        {7, 2, {"0", "1", "3"}, {"4", "5", "6"}},
        {11, 3, {"0", "3", "6"}, {"8", "9", "10"}},
    };
    // Pushed whole, or read in place into the next record; a record read into and not pushed
    // (a line the chat refuses) must leave every waiting line as it was.
    enum Way { Moved, InPlace, InPlaceWithRefusedLines };
    for (const auto& c : cases) {
        for (Way way : {Moved, InPlace, InPlaceWithRefusedLines}) {
            SCOPED_TRACE(way);
            ChatLineQueue queue(3);
            std::vector<std::string> popped;
            for (int i = 0; i < c.pushed; ++i) {
                if (way == Moved) {
                    queue.Push(Line(std::to_string(i)));
                } else {
                    queue.Back() = Line(std::to_string(i));
                    queue.PushBack();
                }
                if (c.popEvery > 0 && (i + 1) % c.popEvery == 0) {
                    ChatMessage line;
                    queue.PopInto(line);
                    popped.push_back(line.text);
                }
                if (way == InPlaceWithRefusedLines)
                    queue.Back() = Line("refused");
            }
            EXPECT_EQ(popped, c.popped) << c.pushed << " pushed, one taken every " << c.popEvery;
            EXPECT_EQ(Drain(queue), c.left) << c.pushed << " pushed, one taken every " << c.popEvery;
            EXPECT_EQ(queue.Size(), 0u);
        }
    }
}

TEST(ChatLineQueueTest, ALineMovesWholeAndClearEmptiesTheQueue) {
    ChatLineQueue queue(2);
    // Long enough that common string libraries keep it on the heap, so the move hands over a
    // buffer.
    std::string longText(100, 'a');
    queue.Push({"a speaker with a long name", "a channel with a long name", 5, longText});
    queue.Push(Line("b"));
    ChatMessage line;
    queue.PopInto(line);
    EXPECT_EQ(line.sender, "a speaker with a long name");
    EXPECT_EQ(line.channel, "a channel with a long name");
    EXPECT_EQ(line.type, 5);
    EXPECT_EQ(line.text, longText);
    // Line "b" still waits here, so getting just "c" at the end shows that it went.
    queue.Clear();
    EXPECT_TRUE(queue.Empty());
    queue.Push(Line("c"));
    EXPECT_EQ(Drain(queue), std::vector<std::string>{"c"});
}
