#include "app/GraphicsFileState.h"

namespace {

// Files up to this version predate the current sprite set.
constexpr int32_t LastRefusedVersion = 1755129599;

} // namespace

GraphicsFileState CheckGraphicsFile(uint32_t version) {
    // Compared as a signed number, as the version has always been.
    auto value = static_cast<int32_t>(version);
    if (value == 0)
        return GraphicsFileState::Missing;
    if (value <= LastRefusedVersion)
        return GraphicsFileState::OutOfDate;
    return GraphicsFileState::Usable;
}
