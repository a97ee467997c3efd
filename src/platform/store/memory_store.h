#pragma once
#include <map>

#include "platform/core/key_store.h"

namespace qr {

// Keys kept in memory only: a fresh installation for scripts and tests, or the values of a save
// this process may not write, with every change since they were loaded counted.
class MemoryStore : public KeyStore {
public:
    MemoryStore() = default;
    explicit MemoryStore(std::map<std::string, StoredValue, std::less<>> values) : values_(std::move(values)) {}

    std::optional<StoredValue> get(SavedKey key) const override;
    void set(SavedKey key, StoredValue value) override;
    void remove(SavedKey key) override;
    void removeAll() override;
    std::vector<std::string> keys() const override;

    // How many sets and removals this store took.
    size_t changes() const { return changes_; }

private:
    std::map<std::string, StoredValue, std::less<>> values_;
    size_t changes_ = 0;
};

}  // namespace qr
