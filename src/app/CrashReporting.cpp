/*
 * Turns the player's consent into a running or a closed crash reporter. FollowOptions feeds in the
 * stored address and consent and registers for their changes; SetConsent goes through Apply to
 * Start or Shutdown. The consent, address and world name are kept apart from the reporter, so each
 * new one is built from the values current at that moment.
 */
#include "app/CrashReporting.h"

#include "app/Constants.h"
#include "engine/TextEncoding.h"
#include "login/ServiceAddress.h"
#include "platform/CrashReporter.h"
#include "platform/Folders.h"
#include "protocol/ClientVersion.h"
#include "settings/Options.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <memory>
#include <optional>

namespace {

constexpr const char* Environment = "test";

std::atomic<bool> consent{false};
std::unique_ptr<CrashReporter> reporter;
std::string serviceAddress;
std::optional<std::string> world;

// The client's texts are Latin-1; reports are JSON, whose texts are UTF-8.
nlohmann::json WorldContext(const std::string& name) {
    return {{"World", Latin1ToUtf8(name)}};
}

} // namespace

void CrashReporting::SetConsent(bool value) {
    // Stored before Apply, so BeforeSend already refuses events while Shutdown closes the
    // reporter.
    consent.store(value);
    Apply();
}

void CrashReporting::Apply() {
    if (consent.load())
        Start();
    else
        Shutdown();
}

void CrashReporting::Start() {
    if (reporter)
        return;
    std::string appData = GetAppDataPath();
    CrashReporterOptions options;
    options.beforeSend = BeforeSend;
    options.databasePath = appData.empty() ? std::string() : appData + "/sentry";
    options.serviceAddress = serviceAddress;
    options.release = std::to_string(ClientVersion) + "-" + Environment;
    options.environment = Environment;
    reporter = std::make_unique<CrashReporter>(std::move(options));
    reporter->SetTag("build.hash", BuildHash);
    if (*BuildTag)
        reporter->SetTag("build.tag", BuildTag);
    if (*BuildRevision)
        reporter->SetTag("build.revision", BuildRevision);
    // The world may have been set while no reporter ran, or under an earlier one.
    if (world)
        reporter->SetContext("Game", WorldContext(*world));
}

void CrashReporting::Shutdown() {
    reporter.reset();
}

bool CrashReporting::BeforeSend(nlohmann::json&) {
    return consent.load();
}

void CrashReporting::CaptureException(const std::string& type, const std::string& value) {
    if (!reporter)
        return;
    nlohmann::json event = CrashReporter::NewEvent();
    event["exception"] = {
        {"values", nlohmann::json::array({{{"type", Latin1ToUtf8(type)}, {"value", Latin1ToUtf8(value)}}})}};
    reporter->CaptureEvent(std::move(event));
}

void CrashReporting::SetWorldContext(const std::string& name) {
    world = name;
    if (reporter)
        reporter->SetContext("Game", WorldContext(name));
}

void CrashReporting::ClearGameContext() {
    world.reset();
    if (reporter)
        reporter->RemoveContext("Game");
}

void CrashReporting::SetServiceAddress(const std::string& address) {
    // A refused address is stored as an empty one, so it also replaces an accepted address set
    // before.
    serviceAddress = IsAllowedServiceAddress(address) ? address : std::string();
}

bool CrashReporting::IsStarted() {
    return reporter != nullptr;
}

void CrashReporting::FollowOptions(Options& options) {
    options.onCrashReportingChange = &SetConsent;
    options.onCrashReportAddressChange = &SetServiceAddress;
    // The address goes first: SetConsent may start the reporter at once, and Start copies the
    // address into its options only then.
    SetServiceAddress(options.GetCrashReportAddress());
    SetConsent(options.GetCrashReporting());
}
