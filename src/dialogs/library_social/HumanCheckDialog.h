#pragma once

// The "Prove you're a human" window. Its controls come with the dialog; until then it keeps the
// kind of the last check asked for.
class HumanCheckDialog {
public:
    static constexpr int NoCheck = -1;

    // kind 0 or 1.
    void OpenWindow(int checkKind) { kind = checkKind; }

    int kind = NoCheck;
};
