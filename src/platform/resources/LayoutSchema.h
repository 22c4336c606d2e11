#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/json/Json.h"
#include "platform/runtime/CloneRemaps.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/TypeKey.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Ref.h"
#include "platform/ui/UiEvent.h"

namespace folimo {

// Layout files keep their keys in the file's order: a rect's offsets after its size, a
// slider's value after its whole-number switch.
using LayoutJson = json::Json;

struct Font;

// What reading one layout file needs while it sets properties: errors, and references to
// nodes of the same layout, which are resolved once the whole tree exists.
class LayoutContext {
public:
    explicit LayoutContext(std::string file) : file_(std::move(file)) {}

    const std::string& file() const { return file_; }
    void Fail(std::string message);
    bool failed() const { return !errors_.empty(); }
    const std::vector<std::string>& errors() const { return errors_; }

    // fn(node at path, or null) runs after the tree is built; a path is relative to the
    // layout's root ("" or "." is the root itself).
    void Resolve(std::string path, std::string what, std::function<void(Node*)> fn);
    void ResolveAll(Node& root);

private:
    struct Pending {
        std::string path, what;
        std::function<void(Node*)> fn;
    };
    std::string file_;
    std::vector<std::string> errors_;
    std::vector<Pending> pending_;
};

// Readers of plain values; false when the JSON value is of another shape.
bool ReadLayoutValue(const LayoutJson& v, bool& out);
bool ReadLayoutValue(const LayoutJson& v, int& out);
bool ReadLayoutValue(const LayoutJson& v, double& out);
bool ReadLayoutValue(const LayoutJson& v, std::string& out);
bool ReadLayoutValue(const LayoutJson& v, Vector2& out);
bool ReadLayoutValue(const LayoutJson& v, Vector3& out);
bool ReadLayoutValue(const LayoutJson& v, Color& out);
bool ReadLayoutValue(const LayoutJson& v, Rect& out);
// A font asset by its path; a missing font loads as null with its warning.
bool ReadLayoutValue(const LayoutJson& v, std::shared_ptr<Font>& out);

// The component found on a node for a reference of type T (the node itself for Node).
template <class T>
T* ReferencedOn(Node* node) {
    if (!node) return nullptr;
    if constexpr (std::is_same_v<T, Node>)
        return node;
    else
        return node->GetComponent<T>();
}

// The field kinds that point into a layout, each pointed into the copy by Instantiate.
template <class R>
void RemapField(Ref<R>& field, const CloneMap& map) {
    field.Remap(map);
}
template <class R>
void RemapField(std::vector<Ref<R>>& field, const CloneMap& map) {
    for (Ref<R>& ref : field) ref.Remap(map);
}
template <class... A>
void RemapField(UiEvent<A...>& field, const CloneMap& map) {
    field.Remap(map);
}

// Reads a layout-bound call list into an event.
void ReadPersistentCalls(const LayoutJson& v, std::vector<PersistentCall>& calls, LayoutContext& ctx,
                         std::string_view what);

// The properties a layout may set on one component type, by name.
class LayoutSchema {
public:
    using Setter = std::function<void(Component&, const LayoutJson&, LayoutContext&)>;

    static LayoutSchema& Global();
    void Add(std::string type, std::string property, Setter setter);
    // A property of type, or of the type it inherits from.
    const Setter* Find(std::string_view type, std::string_view property) const;
    bool Has(std::string_view type) const;
    // Type takes every property of base too; looked up when read, so the order in which
    // registrars run does not matter.
    void Inherit(std::string type, std::string base);

private:
    std::map<std::string, std::map<std::string, Setter, std::less<>>, std::less<>> types_;
    std::map<std::string, std::string, std::less<>> bases_;
};

// Builds the schema of T: Field for data members, Set for setters, Enum with a name table.
// A Field that points into the layout (a node or component reference, a list of them, an
// event's calls) is also what Instantiate points into the copy: no second list to keep.
template <class T>
class SchemaBuilder {
public:
    explicit SchemaBuilder(std::string type) : type_(std::move(type)) { LayoutSchema::Global().Add(type_, "", {}); }

    // Owner is T or a base of it, so inherited fields are named the same way.
    template <class V, class Owner>
    SchemaBuilder& Field(std::string name, V Owner::*member) {
        static_assert(std::is_base_of_v<Owner, T>);
        Add(std::move(name), [member](T& c, const LayoutJson& v, LayoutContext& ctx, const std::string& what) {
            ReadInto(static_cast<Owner&>(c).*member, c, v, ctx, what);
        });
        if constexpr (requires(V& field, const CloneMap& map) { RemapField(field, map); })
            CloneRemaps::Global().Add(KeyOf<T>(), [member](Component& c, const CloneMap& map) {
                RemapField(static_cast<Owner&>(static_cast<T&>(c)).*member, map);
            });
        return *this;
    }

    template <class V, class Owner>
    SchemaBuilder& Set(std::string name, void (Owner::*setter)(V)) {
        static_assert(std::is_base_of_v<Owner, T>);
        Add(std::move(name), [setter](T& c, const LayoutJson& v, LayoutContext& ctx, const std::string& what) {
            std::remove_cvref_t<V> value{};
            if (!ReadLayoutValue(v, value)) return ctx.Fail(what + " has a value of the wrong kind");
            (static_cast<Owner&>(c).*setter)(value);
        });
        return *this;
    }

    template <class E, class Owner>
    SchemaBuilder& Enum(std::string name, E Owner::*member, std::initializer_list<std::pair<std::string_view, E>> names) {
        static_assert(std::is_base_of_v<Owner, T>);
        std::vector<std::pair<std::string, E>> table;
        for (const auto& [n, e] : names) table.emplace_back(std::string(n), e);
        Add(std::move(name), [member, table](T& c, const LayoutJson& v, LayoutContext& ctx, const std::string& what) {
            if (v.is_string())
                for (const auto& [n, e] : table)
                    if (n == v.get<std::string>()) {
                        static_cast<Owner&>(c).*member = e;
                        return;
                    }
            ctx.Fail(what + " is not one of its names");
        });
        return *this;
    }

    // Every property that the schema of Base (registered as baseType) has.
    template <class Base>
    SchemaBuilder& Inherits(std::string baseType) {
        static_assert(std::is_base_of_v<Base, T>);
        LayoutSchema::Global().Inherit(type_, std::move(baseType));
        CloneRemaps::Global().Inherit(KeyOf<T>(), KeyOf<Base>());
        return *this;
    }

    // Anything else: fn(component, value, context, name for errors).
    SchemaBuilder& Custom(std::string name, std::function<void(T&, const LayoutJson&, LayoutContext&, const std::string&)> fn) {
        Add(std::move(name), std::move(fn));
        return *this;
    }

private:
    void Add(std::string name, std::function<void(T&, const LayoutJson&, LayoutContext&, const std::string&)> fn) {
        const std::string what = type_ + "." + name;
        LayoutSchema::Global().Add(type_, std::move(name),
                                   [fn = std::move(fn), what](Component& c, const LayoutJson& v, LayoutContext& ctx) {
                                       fn(static_cast<T&>(c), v, ctx, what);
                                   });
    }

    template <class V>
    static void ReadInto(V& field, T&, const LayoutJson& v, LayoutContext& ctx, const std::string& what) {
        if (!ReadLayoutValue(v, field)) ctx.Fail(what + " has a value of the wrong kind");
    }
    template <class R>
    static void ReadInto(Ref<R>& field, T&, const LayoutJson& v, LayoutContext& ctx, const std::string& what) {
        if (v.is_null()) return;
        if (!v.is_string()) return ctx.Fail(what + " must be a path in the layout");
        ctx.Resolve(v.get<std::string>(), what, [&field, &ctx, what](Node* n) {
            R* target = ReferencedOn<R>(n);
            if (!target) return ctx.Fail(what + " names a node without the component it needs");
            field = target;
        });
    }
    template <class R>
    static void ReadInto(std::vector<Ref<R>>& field, T& c, const LayoutJson& v, LayoutContext& ctx, const std::string& what) {
        if (!v.is_array()) return ctx.Fail(what + " must be a list of paths");
        field.assign(v.size(), Ref<R>{});
        for (std::size_t i = 0; i < v.size(); ++i) ReadInto(field[i], c, v[i], ctx, what);
    }
    template <class... A>
    static void ReadInto(UiEvent<A...>& field, T&, const LayoutJson& v, LayoutContext& ctx, const std::string& what) {
        ReadPersistentCalls(v, field.persistentCalls, ctx, what);
    }

    std::string type_;
};

}  // namespace folimo
