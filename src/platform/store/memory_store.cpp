/*
 * Keeps saved values in a map in memory, hands out copies of them, and counts writes in changes_.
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
    // Counts even when the new value equals the stored one.
    ++changes_;
    const std::string_view key = k.name();
    auto it = values_.find(key);
    // An owning key string is built just for a new entry.
    if (it == values_.end()) values_.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
}

void MemoryStore::remove(SavedKey k) {
    const std::string_view key = k.name();
    auto it = values_.find(key);
    // An absent key leaves changes_ alone, whereas removeAll counts even on an empty map.
    if (it == values_.end()) return;
    values_.erase(it);
    ++changes_;
}

void MemoryStore::removeAll() {
    values_.clear();
    ++changes_;
}

std::vector<std::string> MemoryStore::keys() const {
    std::vector<std::string> out;
    out.reserve(values_.size());
    for (auto& [k, v] : values_) out.push_back(k);
    return out;
}

}  // namespace qr
