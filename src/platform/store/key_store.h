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

class KeyStore {
public:
    virtual ~KeyStore() = default;

    virtual std::optional<StoredValue> get(std::string_view key) const = 0;
    virtual void set(std::string_view key, StoredValue value) = 0;
    virtual void remove(std::string_view key) = 0;
    virtual void removeAll() = 0;
    virtual std::vector<std::string> keys() const = 0;

    // A quiet moment (a scene change) to bring the saved file to its smallest form.
    virtual void compact() {}

    bool has(std::string_view key) const { return get(key).has_value(); }

    int32_t getInt(std::string_view key, int32_t absent = 0) const {
        auto v = get(key);
        if (v)
            if (auto* i = std::get_if<int32_t>(&*v)) return *i;
        return absent;
    }
    float getFloat(std::string_view key, float absent = 0.0f) const {
        auto v = get(key);
        if (v)
            if (auto* f = std::get_if<float>(&*v)) return *f;
        return absent;
    }
    std::string getString(std::string_view key, std::string_view absent = {}) const {
        auto v = get(key);
        if (v)
            if (auto* s = std::get_if<std::string>(&*v)) return *s;
        return std::string(absent);
    }
    void setInt(std::string_view key, int32_t value) { set(key, value); }
    void setFloat(std::string_view key, float value) { set(key, value); }
    void setString(std::string_view key, std::string_view value) { set(key, std::string(value)); }
};

}  // namespace qr
