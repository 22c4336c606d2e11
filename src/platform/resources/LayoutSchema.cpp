/*
 * Provides what layout reading rests on: readers that turn JSON values into typed ones, and a
 * registry that maps a component type and property name to a setter. Setters report errors through
 * LayoutContext, which also queues node references until ResolveAll can look them up in the
 * finished tree. Registration has to fill the global schema before a layout is read.
 */
#include "platform/resources/LayoutSchema.h"

#include "platform/resources/Resources.h"
#include "platform/runtime/Node.h"
#include "platform/ui/RichText.h"

namespace folimo {

void LayoutContext::Fail(std::string message) {
    // Every error names the file it comes from.
    errors_.push_back(message.starts_with(file_) ? std::move(message) : file_ + ": " + message);
}

void LayoutContext::Resolve(std::string path, std::string what, std::function<void(Node*)> fn) {
    pending_.push_back({std::move(path), std::move(what), std::move(fn)});
}

// A callback runs only with a node that was found; a missing path becomes an error instead.
// Callbacks may call Fail but not Resolve, which would grow pending_ while it is being walked.
void LayoutContext::ResolveAll(Node& root) {
    for (auto& p : pending_) {
        Node* n = p.path.empty() || p.path == "." ? &root : root.Find(p.path);
        if (!n) {
            Fail(p.what + " names \"" + p.path + "\", which is not in the layout");
            continue;
        }
        p.fn(n);
    }
    pending_.clear();
}

bool ReadLayoutValue(const LayoutJson& v, bool& out) {
    if (!v.is_boolean()) return false;
    out = v.get<bool>();
    return true;
}

// A number with a fraction is refused, not rounded: 1.5 fails here but reads as a double.
bool ReadLayoutValue(const LayoutJson& v, int& out) {
    if (!v.is_number_integer()) return false;
    out = v.get<int>();
    return true;
}

bool ReadLayoutValue(const LayoutJson& v, double& out) {
    if (!v.is_number()) return false;
    out = v.get<double>();
    return true;
}

bool ReadLayoutValue(const LayoutJson& v, std::string& out) {
    if (!v.is_string()) return false;
    out = v.get<std::string>();
    return true;
}

// Any string counts as read, so a missing font does not fail the layout.
bool ReadLayoutValue(const LayoutJson& v, std::shared_ptr<Font>& out) {
    if (!v.is_string()) return false;
    out = Resources::LoadFont(v.get<std::string>());
    return true;
}

namespace {
// Writes only as many numbers as v has, so defaults the caller put in out fill the rest; out needs
// room for max. A bad element can leave out partly written, so callers pass a local array and copy
// it only on success.
bool Numbers(const LayoutJson& v, std::size_t min, std::size_t max, double* out) {
    if (!v.is_array() || v.size() < min || v.size() > max) return false;
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) return false;
        out[i] = v[i].get<double>();
    }
    return true;
}
}  // namespace

bool ReadLayoutValue(const LayoutJson& v, Vector2& out) {
    double n[2];
    if (!Numbers(v, 2, 2, n)) return false;
    out = {n[0], n[1]};
    return true;
}

bool ReadLayoutValue(const LayoutJson& v, Vector3& out) {
    double n[3] = {0, 0, 0};
    if (!Numbers(v, 2, 3, n)) return false;
    out = {n[0], n[1], n[2]};
    return true;
}

bool ReadLayoutValue(const LayoutJson& v, Color& out) {
    if (v.is_string()) return ParseRichTextColor(v.get<std::string>(), out);
    // A list of three keeps the last default: [1, 0, 0] is red with alpha 1.
    double n[4] = {1, 1, 1, 1};
    if (!Numbers(v, 3, 4, n)) return false;
    out = {n[0], n[1], n[2], n[3]};
    return true;
}

bool ReadLayoutValue(const LayoutJson& v, Rect& out) {
    double n[4];
    if (!Numbers(v, 4, 4, n)) return false;
    out = {n[0], n[1], n[2], n[3]};
    return true;
}

void ReadPersistentCalls(const LayoutJson& v, std::vector<PersistentCall>& calls, LayoutContext& ctx,
                         std::string_view what) {
    if (!v.is_array()) return ctx.Fail(std::string(what) + " must be a list of calls");
    // The list gets its final size here because the callbacks queued below keep references to its
    // elements; resizing it before ResolveAll would leave them dangling.
    calls.assign(v.size(), PersistentCall{});
    for (std::size_t i = 0; i < v.size(); ++i) {
        const auto& c = v[i];
        if (!c.is_object() || !c.contains("component") || !c["component"].is_string() || !c.contains("method") ||
            !c["method"].is_string()) {
            ctx.Fail(std::string(what) + " has a call without a component and a method");
            continue;
        }
        PersistentCall& call = calls[i];
        call.componentType = c["component"].get<std::string>();
        call.method = c["method"].get<std::string>();
        if (!UiActionRegistry::Global().Find(call.componentType, call.method))
            ctx.Fail(std::string(what) + " calls " + call.componentType + "." + call.method + ", which is not an action");
        // Integers are tested before other numbers because is_number accepts them too; this way 3
        // stays a long long.
        if (auto arg = c.find("argument"); arg != c.end()) {
            ActionValue value;
            if (arg->is_boolean())
                value.value = arg->get<bool>();
            else if (arg->is_number_integer())
                value.value = arg->get<long long>();
            else if (arg->is_number())
                value.value = arg->get<double>();
            else if (arg->is_string())
                value.value = arg->get<std::string>();
            call.argument = value;
        }
        // Without a target string the path is empty, which ResolveAll takes as the root.
        const std::string target = c.contains("target") && c["target"].is_string() ? c["target"].get<std::string>() : "";
        ctx.Resolve(target, std::string(what), [&call](Node* n) { call.target = n; });
    }
}

LayoutSchema& LayoutSchema::Global() {
    // Filled by static registrars before main and read-only afterwards.
    static LayoutSchema schema;
    return schema;
}

// An empty property only makes the type known, which Find requires before it looks at a base.
// Adding a property again replaces its setter.
void LayoutSchema::Add(std::string type, std::string property, Setter setter) {
    auto& props = types_[std::move(type)];
    if (!property.empty()) props.insert_or_assign(std::move(property), std::move(setter));
}

// A type's own property hides the base's. Otherwise the search climbs base by base until a type is
// unknown or has no base, so the links must not form a loop.
const LayoutSchema::Setter* LayoutSchema::Find(std::string_view type, std::string_view property) const {
    auto t = types_.find(type);
    if (t == types_.end()) return nullptr;
    if (auto p = t->second.find(property); p != t->second.end()) return &p->second;
    auto base = bases_.find(type);
    return base == bases_.end() ? nullptr : Find(base->second, property);
}

bool LayoutSchema::Has(std::string_view type) const { return types_.find(type) != types_.end(); }

// A type has one base at a time; a second call replaces the first.
void LayoutSchema::Inherit(std::string type, std::string base) { bases_.insert_or_assign(std::move(type), std::move(base)); }

}  // namespace folimo
