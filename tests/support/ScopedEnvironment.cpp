/*
 * Saves a variable's old value, applies the new one, and puts the old state back on destruction.
 */
#include "ScopedEnvironment.h"

#include <cstdlib>

namespace {

void Apply(const std::string& name, const std::optional<std::string>& value) {
    if (value)
        setenv(name.c_str(), value->c_str(), 1);
    else
        unsetenv(name.c_str());
}

} // namespace

ScopedEnvironment::ScopedEnvironment(std::string name, std::optional<std::string> value)
    : name_(std::move(name)) {
    // Copied before Apply, which may invalidate the pointer getenv gave.
    if (const char* old = std::getenv(name_.c_str()))
        previous_ = old;
    Apply(name_, value);
}

ScopedEnvironment::~ScopedEnvironment() {
    Apply(name_, previous_);
}
