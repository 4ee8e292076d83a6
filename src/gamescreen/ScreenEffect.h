#pragma once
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
    size_t Size() const { return effects.size(); }
    // In the order added.
    const ScreenEffect* At(size_t index) const { return effects[index].effect.get(); }

private:
    // An effect with its layer, read once.
    struct Entry {
        std::unique_ptr<ScreenEffect> effect;
        int layer;
    };

    void RemoveEnded(int now);

    // Oldest first: a server adds effects with every message, a frame draws them once, so the
    // list is put in layer order only for drawing.
    std::vector<Entry> effects;
    // Kept for its room.
    std::vector<const Entry*> drawOrder;
};
