#pragma once
#include "protocol/SocialRecords.h"

#include <cstdint>
#include <functional>
#include <string>

class GUIDialog;
class KWindow;

// The game masters' "Banish Player" window (GUI id 100), which the server opens. While a name is
// typed it asks the server for that character's ban record, at most once per QueryIntervalMs and
// always for the text once it rests, and shows the answer: the status line, whether the
// character is banned, and for a banned one the ban's days and comment, locked, with the button
// turned into "Unban". One serves the program's run: the record and the last name asked for
// outlive the window and the game screen, and only a name other than the last one asked for is
// asked about. Main thread only.
class GmBanWindow {
public:
    static constexpr int WindowId = 100;
    static constexpr int BanButtonId = 101;
    static constexpr int CloseId = 102;
    static constexpr int NameId = 103;
    static constexpr int RulesId = 104;
    static constexpr int DaysId = 105;
    static constexpr int CommentId = 106;
    static constexpr int WarningId = 107;
    static constexpr int QueryIntervalMs = 500;
    // A record's texts are cut to this many bytes: they fill one-line fields.
    static constexpr size_t MaxRecordText = 1024;

    // The ban-status query, the ban or warning (days cut to 16 bits, the rule one digit) and
    // the lifting of a ban.
    struct Requests {
        std::function<void(const std::string& name)> banStatus;
        std::function<void(const std::string& name, int days, const std::string& comment, bool warning,
                           const std::string& rule)>
            banish;
        std::function<void(const std::string& name)> unban;
    };

    // ticks: the millisecond clock the queries are spaced by.
    GmBanWindow(KWindow& window, Requests requests, std::function<uint32_t()> ticks);

    // Builds the window, centred, with no rule chosen and the status emptied; the keyboard stays
    // where it was. Nothing while it is open.
    void OpenWindow();
    // Queues the window for removal; the chat line gets the keyboard.
    void Close();
    // The server's answer; the window shows it from its next frame.
    void SetRecord(const BanRecord& record);
    const BanRecord& GetRecord() const { return record; }
    // What the open window does every frame after drawing: the status query for a changed name,
    // and the button and fields following the record.
    void Update();
    // "Ban/warn" sends the ban (nothing while no rule is chosen), "Unban" lifts it; either then
    // asks for the record again.
    void PressBanButton();

    // The nine rules in their order; the one sent is the first character of its row.
    static const char* const Rules[9];

private:
    void Draw(GUIDialog& dialog);
    std::string TextOf(int id) const;

    KWindow& window;
    Requests requests;
    std::function<uint32_t()> ticks;
    BanRecord record;
    std::string lastQueried;
    uint32_t lastQueryTime = 0;
};
