#pragma once
#include "platform/MessageBox.h"

#include <string>
#include <vector>

// While it lives, system message boxes are recorded here instead of shown.
class MessageBoxRecorder {
public:
    struct Box {
        std::string title;
        std::string text;
        int kind;
    };

    MessageBoxRecorder();
    ~MessageBoxRecorder();
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    const std::vector<Box>& Boxes() const { return boxes_; }

private:
    std::vector<Box> boxes_;
    MessageBoxHandler previous_;
};
