#pragma once
// Finds what a script reference names in the current scene, through the components' registered
// fields. Anything that cannot be resolved throws ResolveError, which ends the run with status 2.
#include <stdexcept>
#include <string>

#include "app/script_parser.h"
#include "platform/core/class_info.h"

namespace qr {
class Engine;
class Scene;
}  // namespace qr

namespace qr::script {

struct ResolveError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// What a field (or a list entry) holds.
struct Target {
    std::string ref;  // as written, for messages
    FieldValue value;
    Component* owner = nullptr;  // the component whose field it is

    // The object the field points at, or the object of the component it points at.
    SceneObject& object() const;
    // The component the field points at; null when it holds an object.
    Component* component() const;
    // A component of the target that registers a field `field`: the component itself, or the
    // first on the object that has one.
    Component& withField(const std::string& field, const char* what) const;
};

Scene& currentScene(const Engine& engine);
// The component that `ref` starts from: the first of its class, or the one on the named object.
Component& componentFor(const Engine& engine, const Reference& ref);
Target resolve(const Engine& engine, const Reference& ref);

// A value as a script would show it: 3, 0.5, true, "text", object Name, Class on Name, [..].
std::string describe(const FieldValue& v);

}  // namespace qr::script
