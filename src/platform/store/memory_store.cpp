/*
 * Keeps values in an ordered map under the text of each key's name(). Lookups compare string_views
 * directly, and set() builds a string only for a new key.
 */
#include "platform/store/memory_store.h"

namespace qr {

std::optional<StoredValue> MemoryStore::get(SavedKey k) const {
    const std::string_view key = k.name();
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void MemoryStore::set(SavedKey k, StoredValue value) {
    const std::string_view key = k.name();
    auto it = values_.find(key);
    // An existing key may change type here, as the whole variant is replaced.
    if (it == values_.end()) values_.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
}

void MemoryStore::remove(SavedKey k) {
    const std::string_view key = k.name();
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

// Copies, in the map's sorted order.
std::vector<std::string> MemoryStore::keys() const {
    std::vector<std::string> out;
    out.reserve(values_.size());
    for (auto& [k, v] : values_) out.push_back(k);
    return out;
}

}  // namespace qr
