/*
 * Finds what a parsed reference stands for in the current scene and turns field values into text
 * for messages. resolve goes from the scene to the component to the field and returns a Target,
 * whose methods then narrow the value to an object or a component. What cannot be found is thrown
 * as a ResolveError, mostly with the reference as the script wrote it. A Target holds plain
 * pointers to scene objects, so it must not be used after they are gone.
 */
#include "app/script_resolver.h"

#include <charconv>

#include "platform/core/engine.h"
#include "platform/core/number_text.h"

namespace qr::script {

namespace {

std::string fieldList(const ClassInfo& info) {
    std::string s;
    for (auto& f : info.fields()) s += (s.empty() ? "" : ", ") + f.name;
    return s.empty() ? "none" : s;
}

template <class T>
FieldValue entry(const std::vector<T>& list, size_t k, const std::string& ref) {
    // Entries count from 0, so a list of 3 accepts 0 to 2. The chosen entry may itself be a null
    // pointer; Target::object reports that later.
    if (k >= list.size())
        throw ResolveError(ref + ": entry " + std::to_string(k) + " is past the end of a list of " +
                           std::to_string(list.size()));
    return list[k];
}

std::string formatFloat(float x) { return shortestText(x); }

}  // namespace

Scene& currentScene(const Engine& engine) {
    if (!engine.scene()) throw ResolveError("no scene is loaded (use load SCENE first)");
    return *engine.scene();
}

Component& componentFor(const Engine& engine, const Reference& ref) {
    Scene& scene = currentScene(engine);
    // Without an object name the scene's first component of the class is taken, so a script must
    // write Class@object to reach a later one.
    if (ref.objectName.empty()) {
        if (Component* c = scene.firstOfClass(ref.className)) return *c;
        throw ResolveError(ref.text + ": no component " + ref.className + " in scene " + scene.name());
    }
    if (Component* c = scene.componentOn(ref.className, ref.objectName)) return *c;
    // The lookup has already failed; this second search just decides whether the message blames a
    // missing object or a missing component.
    if (!scene.findByName(ref.objectName))
        throw ResolveError(ref.text + ": no object named " + ref.objectName + " in scene " + scene.name());
    throw ResolveError(ref.text + ": the object " + ref.objectName + " has no component " + ref.className);
}

Target resolve(const Engine& engine, const Reference& ref) {
    Component& c = componentFor(engine, ref);
    const FieldInfo* f = c.classInfo().field(ref.member);
    // The message lists the fields the class does have, so a misspelt name can be corrected from
    // the output.
    if (!f)
        throw ResolveError(ref.text + ": " + ref.className + " has no field " + ref.member +
                           " (fields: " + fieldList(c.classInfo()) + ")");
    Target t{ref.text, f->get(c), &c};
    if (ref.index) {
        // entry builds a new FieldValue before the assignment replaces the list that objs points
        // into. From then on the Target looks like one for a plain object or component field.
        if (auto* objs = std::get_if<std::vector<SceneObject*>>(&t.value)) t.value = entry(*objs, *ref.index, ref.text);
        else if (auto* comps = std::get_if<std::vector<Component*>>(&t.value))
            t.value = entry(*comps, *ref.index, ref.text);
        else
            throw ResolveError(ref.text + ": " + ref.className + "." + ref.member + " is not a list");
    }
    return t;
}

// Accepts a set object, or a component, for which it gives the object that carries it. A null
// pointer of either type matches its branch but returns nothing there, and so reaches the last
// throw. Lists are refused even when they have one entry.
SceneObject& Target::object() const {
    if (auto* o = std::get_if<SceneObject*>(&value)) {
        if (*o) return **o;
    } else if (auto* c = std::get_if<Component*>(&value)) {
        if (*c) return (*c)->object();
    } else if (std::holds_alternative<std::vector<SceneObject*>>(value) ||
               std::holds_alternative<std::vector<Component*>>(value)) {
        throw ResolveError(ref + " is a list; name one entry with [K]");
    } else {
        throw ResolveError(ref + " holds the value " + describe(value) + ", not an object");
    }
    throw ResolveError(ref + " is not set in the scene (it holds nothing)");
}

Component* Target::component() const {
    // Called for its exceptions alone. Once it returns, the value is a pointer that is not null,
    // so a null result from this method means that the reference names an object and not a
    // component.
    object();  // the same errors for values, lists and empty fields
    if (auto* c = std::get_if<Component*>(&value)) return *c;
    return nullptr;
}

// A reference to a component must have the field itself; other components on the same object are
// not tried. For a reference to an object, its components are searched in order and the first with
// the field is returned. The text in what serves the error messages alone.
Component& Target::withField(const std::string& field, const char* what) const {
    if (Component* c = component()) {
        if (c->classInfo().field(field)) return *c;
        throw ResolveError(ref + " is a " + c->classInfo().name() + ", not " + what);
    }
    SceneObject& o = object();
    for (auto& c : o.components())
        if (c->classInfo().field(field)) return *c;
    throw ResolveError(ref + ": the object " + o.name() + " has no " + what);
}

namespace {
// std::visit needs a call that fits each alternative of FieldValue, so a new field type has to be
// handled here too. Texts are quoted, which keeps the text "3" apart from the number 3.
struct Show {
    std::string operator()(std::monostate) const { return "nothing"; }
    std::string operator()(int i) const { return std::to_string(i); }
    std::string operator()(float x) const { return formatFloat(x); }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(const std::string& s) const { return quoted(s); }
    std::string operator()(SceneObject* o) const { return o ? "object " + o->name() : "nothing"; }
    std::string operator()(Component* c) const {
        return c ? c->classInfo().name() + " on " + c->object().name() : "nothing";
    }
    template <class T>
    std::string operator()(const std::vector<T>& list) const {
        // Entries go through the overloads above, so a list with the object A and a null pointer
        // reads [object A, nothing], and an empty one reads [].
        std::string s = "[";
        for (size_t i = 0; i < list.size(); ++i) s += (i ? ", " : "") + (*this)(list[i]);
        return s + "]";
    }
};
}  // namespace

std::string describe(const FieldValue& v) { return std::visit(Show{}, v); }

}  // namespace qr::script
