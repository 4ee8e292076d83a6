#pragma once
#include <cstdint>
#include <map>
#include <string>

// A lookup table of the bestiary message that pairs keys and values one to one: setting a key
// replaces its value, and a value already held under another key takes that key away.
template <typename Key, typename Value>
class PairedTable {
public:
    void Set(const Key& key, const Value& value) {
        auto previous = byValue.find(value);
        if (previous != byValue.end() && previous->second != key)
            byKey.erase(previous->second);
        auto old = byKey.find(key);
        if (old != byKey.end())
            byValue.erase(old->second);
        byKey[key] = value;
        byValue[value] = key;
    }
    // The value of the key, or an empty value.
    Value Get(const Key& key) const {
        auto found = byKey.find(key);
        return found != byKey.end() ? found->second : Value{};
    }
    bool Has(const Key& key) const { return byKey.contains(key); }
    void Clear() {
        byKey.clear();
        byValue.clear();
    }

private:
    std::map<Key, Value> byKey;
    std::map<Value, Key> byValue;
};

struct BoostKindText {
    std::string name;
    std::string text;

    auto operator<=>(const BoostKindText&) const = default;
};

struct PriceKind {
    uint16_t value1 = 0;
    uint32_t value2 = 0;
    uint32_t value3 = 0;

    auto operator<=>(const PriceKind&) const = default;
};

// The four tables a full bestiary load sends first and every later bestiary message refers to:
// kept for the life of the program, rebuilt by each full load. Their keys are 8 or 16 bits
// wide, so each holds at most 65,536 entries.
struct BestiaryTables {
    PairedTable<uint8_t, BoostKindText> boostKinds;
    PairedTable<uint8_t, std::string> monsterClasses;
    PairedTable<uint16_t, PriceKind> priceKinds;
    PairedTable<uint16_t, std::string> monsterNames;
};
