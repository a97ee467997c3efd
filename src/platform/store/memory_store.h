#pragma once
#include <map>

#include "platform/core/key_store.h"

namespace qr {

// Keys kept in memory only: a fresh installation for scripts and tests.
class MemoryStore : public KeyStore {
public:
    std::optional<StoredValue> get(SavedKey key) const override;
    void set(SavedKey key, StoredValue value) override;
    void remove(SavedKey key) override;
    void removeAll() override { values_.clear(); }
    std::vector<std::string> keys() const override;

private:
    std::map<std::string, StoredValue, std::less<>> values_;
};

}  // namespace qr
