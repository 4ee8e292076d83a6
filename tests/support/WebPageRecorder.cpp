/*
 * Swaps in a recording page opener and puts the previous one back.
 */
#include "WebPageRecorder.h"

WebPageRecorder::WebPageRecorder()
    : previous_(SetWebPageOpener([this](const std::string& address) { pages_.push_back(address); })) {}

WebPageRecorder::~WebPageRecorder() {
    SetWebPageOpener(std::move(previous_));
}
