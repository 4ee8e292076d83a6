/*
 * Takes the place of the game screen in tests and turns the requests made of it into data to
 * compare. Most calls add a line to one list, which keeps their order across different kinds of
 * call; where a line would lose too much, the records themselves are kept beside it. Accessors
 * that would have to hand out a real object end the test run instead.
 */
#pragma once
#include "protocol/GameScreenPort.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

// A game screen that records what the handlers of window content ask of it, one line per call,
// with the records kept whole. Handlers of world content need the real game screen.
class RecordingGameScreen : public GameScreenPort {
public:
    // No return statement is needed in this and the other accessors that call Unexpected, as that
    // function never returns.
    Map& GetMap() override { Unexpected("GetMap"); }
    Animation& GetAnimations() override { Unexpected("GetAnimations"); }
    void StartFadeIn() override { calls.push_back("fade in"); }
    // The three numbers are left out of the line, so a test on it cannot see a wrong position or
    // colour argument.
    void AddAnimatedText(int, int, int, const std::string& text) override { calls.push_back("text " + text); }
    void AddTipMessage(TipMessage&& tip) override { calls.push_back("tip " + tip.title); }
    void ResumeWalk() override { calls.push_back("resume walk"); }
    // Reports slot 0 on every call, and leaves no line in the list.
    int FreeContainerWindowSlot() const override { return 0; }
    // The content is not looked at or kept; the line shows just that a container was opened.
    void OpenContainer(ContainerContent&&) override { calls.push_back("container"); }
    void ReplaceConditionsAndBuffs(const std::vector<int>&, const std::vector<Buff>&) override {
        calls.push_back("buffs");
    }
    EconomyWindowPort& GetEconomyWindows() override { Unexpected("GetEconomyWindows"); }
    void SetKillTask(const KillTask& task) override { calls.push_back("kill task " + task.name); }
    void RemoveKillTask(int id) override { calls.push_back("kill task removed " + std::to_string(id)); }
    void StartScreenEffect(ScreenEffectRequest&& request) override {
        calls.push_back("screen effect " + std::to_string(request.type));
    }
    void LeaveParty() override { calls.push_back("leave party"); }
    // The line holds the member count, while the copies hold the members and sharing of the latest
    // call.
    void SetParty(const std::vector<PartyMember>& members, const PartySharing& sharing) override {
        calls.push_back("party " + std::to_string(members.size()));
        partyMembers = members;
        partySharing = sharing;
    }
    // With clear and open set and three records the line reads "actions clear 3 open"; with
    // neither it reads "actions 3".
    void UpdateActions(bool clear, const std::vector<ActionRecord>& list, bool open) override {
        calls.push_back(std::string("actions") + (clear ? " clear" : "") + " " + std::to_string(list.size()) +
                        (open ? " open" : ""));
        actions = list;
    }
    void ClearQuestMarkers() override { calls.push_back("clear quest markers"); }
    void AddQuestMarker(int x, int y, int z, const std::string& text, int valueA, int valueB) override {
        calls.push_back("quest marker " + std::to_string(x) + " " + std::to_string(y) + " " +
                        std::to_string(z) + " " + text + " " + std::to_string(valueA) + " " +
                        std::to_string(valueB));
    }
    // Clusters and tutorial steps leave no line in calls, so their order relative to other
    // requests is not recorded.
    void AddCluster(const MinimapCluster& marker) override { clusters.push_back(marker); }
    void AddTutorialStep(const TutorialStep& step) override { tutorialSteps.push_back(step); }
    WindowMessagePort& GetWindowMessages() override { Unexpected("GetWindowMessages"); }
    void CloseContainer(int index) override { calls.push_back("close container " + std::to_string(index)); }
    // The second number is not recorded here, nor for the group cooldown or the tutorial message.
    void SetCooldown(uint32_t action, int) override { calls.push_back("cooldown " + std::to_string(action)); }
    void SetGroupCooldown(uint32_t group, int) override {
        calls.push_back("group cooldown " + std::to_string(group));
    }
    void LoadActionGroups() override { calls.push_back("action groups"); }
    void QueueTutorialMessage(const std::string& text, int) override { calls.push_back("tutorial " + text); }
    void SetHouseInfo(const std::string& text) override { calls.push_back("house " + text); }
    void ShowPartyInvite(const std::string& inviter) override { calls.push_back("party invite " + inviter); }
    void SetPeople(bool clear, const std::vector<FriendEntry>& entries) override {
        calls.push_back(std::string("people") + (clear ? " clear" : "") + " " + std::to_string(entries.size()));
        people = entries;
    }

    // One line per recorded call, oldest first; nothing in this class empties it.
    std::vector<std::string> calls;
    // Replaced by each SetParty, as people and actions are by their own calls, whereas clusters
    // and tutorialSteps grow with each call.
    std::vector<PartyMember> partyMembers;
    std::vector<FriendEntry> people;
    PartySharing partySharing;
    std::vector<ActionRecord> actions;
    std::vector<MinimapCluster> clusters;
    std::vector<TutorialStep> tutorialSteps;

private:
    // ADD_FAILURE only notes the failure and goes on, and there is no object to return a reference
    // to, so the process is aborted after the message is out.
    [[noreturn]] static void Unexpected(const char* what) {
        ADD_FAILURE() << what << " asked of a recording game screen";
        std::abort();
    }
};
