#pragma once
// Per-class registry of fields and methods by name. Scenario scripts, tests and button bindings
// address components through it; delayed calls name their method in C++ (Component::schedule).
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace qr {

class Component;
class SceneObject;

using FieldValue = std::variant<std::monostate, int, float, bool, std::string, SceneObject*, Component*,
                                std::vector<SceneObject*>, std::vector<Component*>>;

// The two functions keep only a member pointer, not an instance, so one entry serves every
// component of the class. The component passed in must really be of the class that registered the
// field, as the cast is not checked.
struct FieldInfo {
    std::string name;
    std::function<FieldValue(const Component&)> get;
    // Sets a scalar field (int, float, bool, text); false when the value does not fit the field.
    std::function<bool(Component&, const FieldValue&)> set;
};

// One name with a slot for each supported parameter type. Slots that were not registered stay
// empty, and calling an empty std::function throws, so test the slot before using it.
struct MethodInfo {
    std::string name;
    std::function<void(Component&)> call;
    std::function<void(Component&, int)> callInt;
    std::function<void(Component&, float)> callFloat;
    std::function<void(Component&, bool)> callBool;
    std::function<void(Component&, const std::string&)> callText;
};

// The per-frame steps a class overrides; the engine dispatches each step only to those classes.
enum StepFlags : unsigned {
    // Each step has its own bit so that a class can combine them: frame and late frame together
    // give 1 | 4 = 5.
    kStepFrame = 1u << 0,
    kStepPhysics = 1u << 1,
    kStepLateFrame = 1u << 2,
};

class ClassInfo {
public:
    explicit ClassInfo(std::string name, unsigned steps = 0) : name_(std::move(name)), steps_(steps) {}
    const std::string& name() const { return name_; }
    bool overrides(StepFlags step) const { return (steps_ & step) != 0; }
    const std::vector<FieldInfo>& fields() const { return fields_; }
    const std::vector<MethodInfo>& methods() const { return methods_; }
    // Searches in order of registration and returns null for an unknown name. If a name was
    // registered twice, the first entry is the one found.
    const FieldInfo* field(std::string_view n) const {
        for (auto& f : fields_)
            if (f.name == n) return &f;
        return nullptr;
    }
    const MethodInfo* method(std::string_view n) const {
        for (auto& m : methods_)
            if (m.name == n) return &m;
        return nullptr;
    }
    // The reference holds only until the next field is added, because the vector may then move its
    // entries. The builder fills in both functions before it adds another.
    FieldInfo& addField(std::string n) { return fields_.emplace_back(FieldInfo{std::move(n), {}, {}}); }
    // Reuses the entry of the same name, so overloads share it: registering "set" for int and then
    // for float gives one entry with callInt and callFloat filled. The same name with the same
    // parameter type replaces the earlier function.
    MethodInfo& methodSlot(std::string n) {
        for (auto& m : methods_)
            if (m.name == n) return m;
        return methods_.emplace_back(MethodInfo{std::move(n), {}, {}, {}, {}, {}});
    }

private:
    std::string name_;
    unsigned steps_;
    std::vector<FieldInfo> fields_;
    std::vector<MethodInfo> methods_;
};

namespace detail {
template <class T>
struct IsVector : std::false_type {};
// Matches vectors with the default allocator and exposes their element type, which toValue needs
// to tell lists of objects from lists of components.
template <class T>
struct IsVector<std::vector<T>> : std::true_type {
    using Elem = T;
};
}  // namespace detail

template <class C>
class ClassBuilder {
public:
    // Keeps a reference to the registry being filled, so that registry must outlive the builder.
    // The stored functions do not refer to the builder, which may go away once the class is
    // described.
    explicit ClassBuilder(ClassInfo& info) : info_(info) {}

    template <class M>
    ClassBuilder& field(std::string name, M C::*member) {
        FieldInfo& f = info_.addField(std::move(name));
        f.get = [member](const Component& c) -> FieldValue { return toValue(static_cast<const C&>(c).*member); };
        f.set = [member](Component& c, const FieldValue& v) { return fromValue(static_cast<C&>(c).*member, v); };
        return *this;
    }
    // One element of an array member, or one member of a record in an array member, under a
    // name of its own: records kept in an array keep the numbered registered names scripts use.
    template <class A>
    ClassBuilder& field(std::string name, A C::*array, size_t index) {
        FieldInfo& f = info_.addField(std::move(name));
        f.get = [array, index](const Component& c) -> FieldValue {
            return toValue((static_cast<const C&>(c).*array).at(index));
        };
        f.set = [array, index](Component& c, const FieldValue& v) {
            return fromValue((static_cast<C&>(c).*array).at(index), v);
        };
        return *this;
    }
    template <class A, class R, class M>
    ClassBuilder& field(std::string name, A C::*array, size_t index, M R::*member) {
        FieldInfo& f = info_.addField(std::move(name));
        f.get = [array, index, member](const Component& c) -> FieldValue {
            return toValue((static_cast<const C&>(c).*array).at(index).*member);
        };
        f.set = [array, index, member](Component& c, const FieldValue& v) {
            return fromValue((static_cast<C&>(c).*array).at(index).*member, v);
        };
        return *this;
    }
    // A member of a value of the game session (Engine::sessionValues()), read and written like a
    // field of every instance in that session's scenes. The registering file includes the engine.
    template <class S, class V>
    ClassBuilder& sessionField(std::string name, V S::*member) {
        FieldInfo& f = info_.addField(std::move(name));
        f.get = [member](const Component& c) -> FieldValue { return toValue(sessionValue<S>(c).*member); };
        f.set = [member](Component& c, const FieldValue& v) { return fromValue(sessionValue<S>(c).*member, v); };
        return *this;
    }
    ClassBuilder& method(std::string name, void (C::*fn)()) {
        info_.methodSlot(std::move(name)).call = [fn](Component& c) { (static_cast<C&>(c).*fn)(); };
        return *this;
    }
    ClassBuilder& method(std::string name, void (C::*fn)(int)) {
        info_.methodSlot(std::move(name)).callInt = [fn](Component& c, int i) { (static_cast<C&>(c).*fn)(i); };
        return *this;
    }
    ClassBuilder& method(std::string name, void (C::*fn)(float)) {
        info_.methodSlot(std::move(name)).callFloat = [fn](Component& c, float x) { (static_cast<C&>(c).*fn)(x); };
        return *this;
    }
    ClassBuilder& method(std::string name, void (C::*fn)(bool)) {
        info_.methodSlot(std::move(name)).callBool = [fn](Component& c, bool b) { (static_cast<C&>(c).*fn)(b); };
        return *this;
    }
    ClassBuilder& method(std::string name, void (C::*fn)(const std::string&)) {
        info_.methodSlot(std::move(name)).callText = [fn](Component& c, const std::string& s) {
            (static_cast<C&>(c).*fn)(s);
        };
        return *this;
    }

private:
    template <class S>
    static S& sessionValue(const Component& c) {
        // The word "template" is needed because the type of the call before it depends on C;
        // without it the compiler would read the "<" as a comparison.
        return static_cast<const C&>(c).engine().sessionValues().template get<S>();
    }
    // Picks the conversion at compile time from the member's type. Integers and enums become int
    // and floating-point numbers become float, so wider types can lose range or precision on the
    // way. A type that matches no branch stops the build at the final assertion.
    template <class M>
    static FieldValue toValue(const M& m) {
        // Has to come before the integer branch, because bool also counts as an integral type and
        // would otherwise be stored as an int.
        if constexpr (std::is_same_v<M, bool>) return m;
        else if constexpr (std::is_enum_v<M>)
            return static_cast<int>(m);
        else if constexpr (std::is_integral_v<M>)
            return static_cast<int>(m);
        else if constexpr (std::is_floating_point_v<M>)
            return static_cast<float>(m);
        else if constexpr (std::is_same_v<M, std::string>)
            return m;
        else if constexpr (std::is_same_v<M, SceneObject*>)
            return m;
        else if constexpr (std::is_pointer_v<M>)
            return static_cast<Component*>(m);
        else if constexpr (detail::IsVector<M>::value) {
            using E = typename detail::IsVector<M>::Elem;
            if constexpr (std::is_same_v<E, SceneObject*>) return m;
            else {
                // A vector of derived pointers is not convertible as a whole, so a new one is
                // built, converting each pointer to the base. The result is a snapshot: changing
                // it does not change the field.
                std::vector<Component*> out(m.begin(), m.end());
                return out;
            }
        } else
            static_assert(sizeof(M) == 0, "field type not supported by the registry");
    }
    // Writes only when the variant holds a type the field accepts, and otherwise returns false
    // with the field untouched. A bool field takes just a bool, so an int 1 is refused.
    template <class M>
    static bool fromValue(M& m, const FieldValue& v) {
        if constexpr (std::is_same_v<M, bool>) {
            if (auto* b = std::get_if<bool>(&v)) return m = *b, true;
        } else if constexpr (std::is_enum_v<M>) {
            if (auto* i = std::get_if<int>(&v)) return m = static_cast<M>(*i), true;
        } else if constexpr (std::is_integral_v<M>) {
            if (auto* i = std::get_if<int>(&v)) return m = static_cast<M>(*i), true;
        } else if constexpr (std::is_floating_point_v<M>) {
            if (auto* f = std::get_if<float>(&v)) return m = *f, true;
            // Whole numbers are accepted for floating-point fields, so 3 becomes 3.0. The reverse
            // does not hold: an int field refuses 3.0.
            if (auto* i = std::get_if<int>(&v)) return m = static_cast<M>(*i), true;
        } else if constexpr (std::is_same_v<M, std::string>) {
            if (auto* s = std::get_if<std::string>(&v)) return m = *s, true;
        }
        // Pointer and list fields end here as well, which makes them readable but not settable
        // through the registry.
        return false;
    }
    ClassInfo& info_;
};

}  // namespace qr

// Declares the registry hooks inside a component class.
#define QR_COMPONENT(Class)                          \
public:                                              \
    using QrDescribed = Class;                       \
    static const ::qr::ClassInfo& staticClassInfo(); \
    const ::qr::ClassInfo& classInfo() const override { return staticClassInfo(); }

// A step counts as overridden when the class or a base below Component declares it: then the
// member pointer's class is no longer Component.
#define QR_STEP_IF_OVERRIDDEN(Class, method, flag) \
    (std::is_same_v<decltype(&Class::method), void (::qr::Component::*)()> ? 0u : unsigned(flag))

// Defines the registry of a component class under its registered name, the name scripts, saved files
// and button bindings use; the C++ name may differ. The body receives `c`, a ClassBuilder.
// Use it in the class's .cpp file, inside the class's namespace.
#define QR_DESCRIBE_AS(Class, registeredName)                                                               \
    static void qrDescribe_##Class(::qr::ClassBuilder<Class>& c);                                           \
    const ::qr::ClassInfo& Class::staticClassInfo() {                                                       \
        static const ::qr::ClassInfo info = [] {                                                            \
            ::qr::ClassInfo described(registeredName,                                                       \
                                      QR_STEP_IF_OVERRIDDEN(Class, onFrame, ::qr::kStepFrame) |             \
                                          QR_STEP_IF_OVERRIDDEN(Class, onPhysicsStep, ::qr::kStepPhysics) | \
                                          QR_STEP_IF_OVERRIDDEN(Class, onLateFrame, ::qr::kStepLateFrame)); \
            ::qr::ClassBuilder<Class> b(described);                                                         \
            qrDescribe_##Class(b);                                                                          \
            return described;                                                                               \
        }();                                                                                                \
        return info;                                                                                        \
    }                                                                                                       \
    static void qrDescribe_##Class([[maybe_unused]] ::qr::ClassBuilder<Class>& c)

// The same, registered under the C++ name.
#define QR_DESCRIBE(Class) QR_DESCRIBE_AS(Class, #Class)
