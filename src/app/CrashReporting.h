#pragma once
#include <nlohmann/json_fwd.hpp>

#include <string>

class Options;

// Crash and error reports, sent only while the player agrees. The consent lives in memory; the
// option "crash_reporting" is its stored form. Called on the main thread; BeforeSend runs on
// the reporter's own thread as well and reads only the consent.
namespace CrashReporting {

// Stores the consent, then Apply.
void SetConsent(bool consent);
// With consent: Start unless started. Without: closes the reporter when started.
void Apply();
// Starts the reporter with the release, environment and build tags; nothing when started.
void Start();
// Closes the reporter when started.
void Shutdown();
// The reporter's hook: keeps the event with consent, drops it without.
bool BeforeSend(nlohmann::json& event);
// One error event {type, value} when started; nothing otherwise. Texts here are the client's
// own (Latin-1); the reporter gets them as UTF-8.
void CaptureException(const std::string& type, const std::string& value);
// The context "Game" {"World": world} while a character is in a world; kept across restarts
// of the reporter.
void SetWorldContext(const std::string& world);
void ClearGameContext();
// Where reports go (the option "crash_report_address"); used from the next start of the
// reporter. Only https, or http to this machine, is taken; anything else sends nothing.
void SetServiceAddress(const std::string& address);
bool IsStarted();
// The reporter follows the options: their stored address and consent now, and every change of
// either from then on.
void FollowOptions(Options& options);

} // namespace CrashReporting
