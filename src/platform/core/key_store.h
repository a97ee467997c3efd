#pragma once
// The saved key store: 32-bit ints, 32-bit floats and strings under string keys. A key that was
// never written (or was written with another type) reads as the caller's default.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace qr {

using StoredValue = std::variant<int32_t, float, std::string>;

// The name of a saved key, made on purpose: a store call takes no bare text, so that the names a
// game uses come from one table and a misspelling is caught where the table is. It only views the
// name: make it from a constant, or from text that outlives the call.
class SavedKey {
public:
    constexpr explicit SavedKey(std::string_view name) : name_(name) {}
    constexpr std::string_view name() const { return name_; }
    friend constexpr bool operator==(SavedKey a, SavedKey b) { return a.name_ == b.name_; }

private:
    std::string_view name_;
};

class KeyStore {
public:
    virtual ~KeyStore() = default;

    virtual std::optional<StoredValue> get(SavedKey key) const = 0;
    virtual void set(SavedKey key, StoredValue value) = 0;
    virtual void remove(SavedKey key) = 0;
    virtual void removeAll() = 0;
    virtual std::vector<std::string> keys() const = 0;

    // A quiet moment (a scene change) to bring the saved file to its smallest form.
    virtual void compact() {}

    bool has(SavedKey key) const { return get(key).has_value(); }

    int32_t getInt(SavedKey key, int32_t absent = 0) const {
        auto v = get(key);
        if (v)
            if (auto* i = std::get_if<int32_t>(&*v)) return *i;
        return absent;
    }
    float getFloat(SavedKey key, float absent = 0.0f) const {
        auto v = get(key);
        if (v)
            if (auto* f = std::get_if<float>(&*v)) return *f;
        return absent;
    }
    std::string getString(SavedKey key, std::string_view absent = {}) const {
        auto v = get(key);
        if (v)
            if (auto* s = std::get_if<std::string>(&*v)) return *s;
        return std::string(absent);
    }
    void setInt(SavedKey key, int32_t value) { set(key, value); }
    void setFloat(SavedKey key, float value) { set(key, value); }
    void setString(SavedKey key, std::string_view value) { set(key, std::string(value)); }
};

}  // namespace qr
