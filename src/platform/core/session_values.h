#pragma once
// Values that one game session carries from scene to scene, one of each type, owned by the
// session's engine: two engines in one process never share them. A value is made at its default
// the first time it is asked for; resetAll() puts every value back to its default in place, so
// references to it stay valid.
#include <map>
#include <memory>
#include <typeindex>
#include <typeinfo>

namespace qr {

class SessionValues {
public:
    SessionValues() = default;
    SessionValues(const SessionValues&) = delete;
    SessionValues& operator=(const SessionValues&) = delete;

    template <class T>
    T& get() {
        std::unique_ptr<Slot>& slot = slots_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_unique<Typed<T>>();
        return static_cast<Typed<T>&>(*slot).value;
    }
    void resetAll() {
        for (auto& entry : slots_) entry.second->reset();
    }

private:
    struct Slot {
        virtual ~Slot() = default;
        virtual void reset() = 0;
    };
    template <class T>
    struct Typed final : Slot {
        T value{};
        void reset() override { value = T{}; }
    };
    std::map<std::type_index, std::unique_ptr<Slot>> slots_;
};

}  // namespace qr
