#pragma once
#include "world/OutfitLooks.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

struct Texture;

// What the pixels of one composed picture depend on: the frame, its colour distance, the second
// value and the plan.
struct CompositionKey {
    int32_t frameSprite = 0;
    int32_t colourDistance = 0;
    int32_t secondValue = 0;
    CompositionPlan plan;

    bool operator==(const CompositionKey&) const = default;
};

struct CompositionKeyHash {
    size_t operator()(const CompositionKey& key) const;
};

// The composed pictures someone still holds, by what they were composed from, so that creatures
// wearing the same outfit share one picture of each frame instead of each making its own: a crowd
// of one look then costs the pictures of one creature. Only weak references are kept, so a picture
// goes with its last holder. Bounded: at MaxEntries the gone ones are forgotten, and everything
// when most are still held.
class CompositionCache {
public:
    static constexpr size_t MaxEntries = 8192;

    // The picture composed from the key that is still held, or null.
    std::shared_ptr<Texture> Find(const CompositionKey& key) const;
    void Keep(const CompositionKey& key, const std::shared_ptr<Texture>& picture);
    void Clear() { entries.clear(); }
    size_t Size() const { return entries.size(); }

private:
    std::unordered_map<CompositionKey, std::weak_ptr<Texture>, CompositionKeyHash> entries;
};
