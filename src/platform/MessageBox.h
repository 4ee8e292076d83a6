#pragma once
#include <functional>
#include <string>

// Kinds of a system message box, as the callers number them; any other value is information.
constexpr int MessageBoxWarning = 1;
constexpr int MessageBoxError = 2;

using MessageBoxHandler = std::function<void(const std::string& title, const std::string& text, int kind)>;

// Shows a modal box without a parent window; title and text are UTF-8. Without a display (or
// when the box cannot be shown) the title and the text go to standard error instead. A
// termination signal (TerminationSignals.h) closes the box as OK does; after one, no box shows. A
// termination signal (TerminationSignals.h) closes the box as OK does; after one, no box shows.
void ShowSystemMessageBox(const std::string& title, const std::string& text, int kind);
// Replaces what ShowSystemMessageBox does (tests record the boxes); an empty handler brings
// back the system's. Returns the previous handler. Main thread only.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);
