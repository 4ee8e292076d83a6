#pragma once

class Protocol;

// The game's windows the "Actions" side window opens, by its buttons and menus.
enum class ActionsCommand {
    PremiumCardShop,
    GoldShop,
    QuestLog,
    Talents,
    Options,
    Bestiary,
    ItemLibrary,
    Spells,
    Subclasses,
    TalentsLibrary,
    Pets,
    Report,
    HuntAnalyzer,
    PartyAnalyzer,
};

// What the "Actions" side window asks of the game screen around it. The game screen gives the
// real one (gamescreen/ActionsScreen); tests give their own.
class ActionsHost {
public:
    virtual ~ActionsHost() = default;

    // Opens (or toggles) the window the command names.
    virtual void Run(ActionsCommand command) = 0;
    virtual bool IsFightMode() = 0;
    virtual void SetFightMode(bool on) = 0;
    // Null while there is no connection: nothing is sent then.
    virtual Protocol* GetProtocol() = 0;
};
