/*
 * Swaps in a handler that stores each message box, and restores the previous handler before boxes_
 * is destroyed, since the handler captures this object.
 */
#include "MessageBoxRecorder.h"

MessageBoxRecorder::MessageBoxRecorder()
    : previous_(SetMessageBoxHandler([this](const std::string& title, const std::string& text, int kind) {
          boxes_.push_back({title, text, kind});
      })) {}

MessageBoxRecorder::~MessageBoxRecorder() {
    SetMessageBoxHandler(std::move(previous_));
}
