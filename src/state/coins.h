#pragma once
// Read-modify-write helpers over the saved keys that never overflow a 32-bit balance.
#include <cstdint>
#include <limits>
#include <string_view>

#include "platform/core/key_store.h"

namespace qr {

inline int32_t saturatingAdd(int32_t a, int32_t b) {
    int64_t s = static_cast<int64_t>(a) + b;
    if (s > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (s < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(s);
}

// Adds to an integer key, saturating at the 32-bit limits.
inline void addToKey(KeyStore& store, SavedKey key, int32_t amount) {
    store.setInt(key, saturatingAdd(store.getInt(key), amount));
}

}  // namespace qr
