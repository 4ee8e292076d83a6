#pragma once
#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class KWindow;
class Map;

// One timed effect over the whole game view (blackout, fade, text, earthquake, progress bar),
// running from its start to its end in Clock::Now milliseconds. Owned by a ScreenEffectList.
class ScreenEffect {
public:
    // Starts delay milliseconds from now and lasts duration milliseconds.
    ScreenEffect(int duration, int delay);
    virtual ~ScreenEffect() = default;
    // The effect of a kind the server names: 0 black-out, 1 fade-in, 2 text overlay (the texts
    // are its lines), 3 earthquake of the map, 4 progress bar (the texts are its percent, title
    // and label); null for any other kind.
    static std::unique_ptr<ScreenEffect> Create(int kind, int duration, int delay, std::vector<std::string> texts,
                                                Map& map);
    ScreenEffect(const ScreenEffect&) = delete;
    ScreenEffect& operator=(const ScreenEffect&) = delete;

    // Draws over the map view's rectangle while the effect runs.
    virtual void Draw(KWindow& window, int x1, int y1, int x2, int y2) = 0;
    // Effects draw in ascending layers.
    virtual int GetLayer() const { return 0; }
    // Adding this effect ends every other.
    virtual bool ClearsOthers() const { return false; }

    // The tick counter wraps; these compare in its own arithmetic.
    bool HasStarted(int now) const;
    bool HasEnded(int now) const;

    const int start;
    const int end;
};

// The game screen's running effects, kept in the order they were added and drawn layer by layer.
// A server may order many long effects: at most MaxEffects run, a new one beyond them ends the
// one added first.
class ScreenEffectList {
public:
    static constexpr size_t MaxEffects = 32;

    // Takes the effect; ended ones go.
    void Add(std::unique_ptr<ScreenEffect> effect);
    // Once a frame over the map view: ended effects go, started ones draw in ascending layers
    // (those of one layer in the order they were added), later ones wait.
    void Draw(KWindow& window, int x1, int y1, int x2, int y2);
    size_t Size() const { return count; }
    // In the order added.
    const ScreenEffect* At(size_t index) const { return slots[Slot(index)].effect.get(); }

private:
    static_assert((MaxEffects & (MaxEffects - 1)) == 0, "a ring index wraps by its mask");

    // An effect with its layer, read once.
    struct Entry {
        std::unique_ptr<ScreenEffect> effect;
        int layer = 0;
    };

    size_t Slot(size_t index) const { return (head + index) & (MaxEffects - 1); }
    // Ended effects go, the others keep their order.
    void RemoveEnded(int now);
    bool AnyEnded(int now) const;
    [[gnu::noinline]] void DropEnded(int now);
    // Ends every effect, in the order they draw.
    void EndAll();
    // The effects in drawing order, into drawOrder.
    void SortForDrawing();

    // A ring, oldest first at head: a busy server adds an effect with every message, each past
    // the bound ending the oldest, which moves nothing here.
    std::array<Entry, MaxEffects> slots;
    // The ends of the slots' effects side by side: every add and every frame checks them all.
    std::array<int, MaxEffects> ends{};
    size_t head = 0;
    size_t count = 0;
    // Kept for its room.
    std::vector<const Entry*> drawOrder;
};
