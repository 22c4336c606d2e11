/*
 * Builds a node tree from layout JSON by walking the document recursively: ReadNode handles a
 * node's keys and children, ReadRect its placement and ReadComponent its components, whose
 * properties go through setters found in LayoutSchema. Problems are collected in one LayoutContext
 * instead of stopping the walk, so a single read can report many. References to other nodes wait
 * in that context until the tree is complete. One recorded error is enough to make the result
 * null.
 */
#include "platform/resources/LayoutReader.h"

#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/ui/RectTransform.h"

namespace folimo {

namespace {

void ReadRect(const LayoutJson& r, RectTransform& rt, LayoutContext& ctx, const std::string& where) {
    if (!r.is_object()) return ctx.Fail(where + ": \"rect\" must be an object");
    for (const auto& [key, v] : r.items()) {
        Vector2 v2;
        Vector3 v3;
        const bool is2 = ReadLayoutValue(v, v2);
        // A pair reads as both kinds, a triple only as Vector3. So a scale of [2, 3] becomes (2,
        // 3, 1) instead of getting the z of 0 that the Vector3 reader fills in.
        const bool is3 = ReadLayoutValue(v, v3);
        if (key == "anchorMin" && is2) rt.SetAnchorMin(v2);
        else if (key == "anchorMax" && is2) rt.SetAnchorMax(v2);
        else if (key == "pivot" && is2) rt.SetPivot(v2);
        else if (key == "anchoredPosition" && is2) rt.SetAnchoredPosition(v2);
        else if (key == "sizeDelta" && is2) rt.SetSizeDelta(v2);
        else if (key == "offsetMin" && is2) rt.SetOffsetMin(v2);
        else if (key == "offsetMax" && is2) rt.SetOffsetMax(v2);
        else if (key == "scale" && is3) rt.SetLocalScale(is2 ? Vector3{v2.x, v2.y, 1} : v3);
        else if (key == "rotation" && is3) rt.SetLocalEulerAngles(v3);
        else ctx.Fail(where + ": rect." + key + " is unknown or of the wrong kind");
    }
}

void ReadComponent(const LayoutJson& c, Node& node, LayoutContext& ctx, const std::string& where) {
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
        return ctx.Fail(where + ": a component without a type");
    const std::string type = c["type"].get<std::string>();
    // RectTransform ends in the unknown-type error on purpose of this test, even if it is
    // registered; a node's own one is set through its "rect" key.
    auto component = type == "RectTransform" ? nullptr : ComponentRegistry::Global().Create(type);
    if (!component) return ctx.Fail(where + ": unknown component type " + type);
    // The node owns the component from here on, and raw is used for the remaining setup, so
    // setters run on a component that is already attached.
    Component* raw = node.AddComponent(std::move(component));
    for (const auto& [key, v] : c.items()) {
        if (key == "type") continue;
        if (key == "enabled") {
            if (!v.is_boolean()) ctx.Fail(where + ": " + type + ".enabled must be true or false");
            else raw->SetEnabled(v.get<bool>());
            continue;
        }
        const auto* setter = LayoutSchema::Global().Find(type, key);
        if (!setter) {
            ctx.Fail(where + ": unknown property " + type + "." + key);
            continue;
        }
        (*setter)(*raw, v, ctx);
    }
}

std::unique_ptr<Node> ReadNode(const LayoutJson& j, LayoutContext& ctx, const std::string& parentPath) {
    if (!j.is_object()) {
        ctx.Fail(parentPath + ": a node must be an object");
        return nullptr;
    }
    const std::string name = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : "Node";
    // This starts with the file name, which keeps Fail from adding it again, as in "a.json:
    // Root/Panel". The path handed to children leaves the file out.
    const std::string where = ctx.file() + ": " + (parentPath.empty() ? name : parentPath + "/" + name);
    auto node = std::make_unique<Node>(name);
    for (const auto& [key, v] : j.items()) {
        if (key == "name") {
            if (!v.is_string()) ctx.Fail(where + ": name must be text");
        } else if (key == "active") {
            if (!v.is_boolean()) ctx.Fail(where + ": active must be true or false");
            else node->SetActive(v.get<bool>());
        } else if (key == "rect") {
            ReadRect(v, node->rectTransform(), ctx, where);
        } else if (key == "components") {
            if (!v.is_array()) ctx.Fail(where + ": components must be a list");
            else
                for (const auto& c : v) ReadComponent(c, *node, ctx, where);
        } else if (key == "children") {
            if (!v.is_array()) {
                ctx.Fail(where + ": children must be a list");
                continue;
            }
            const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
            // A child that is not an object gives null and is skipped, but its error still voids
            // the layout.
            for (const auto& child : v)
                if (auto built = ReadNode(child, ctx, path)) node->AddChild(std::move(built));
        } else {
            ctx.Fail(where + ": unknown key " + key);
        }
    }
    return node;
}
}  // namespace

std::unique_ptr<Node> ReadLayout(std::string_view text, const std::string& file, std::vector<std::string>& errors) {
    std::string why;
    const auto doc = json::ParseJson(text, &why);
    if (!doc) {
        errors.push_back(file + ": " + why);
        return nullptr;
    }
    LayoutContext ctx(file);
    auto root = ReadNode(*doc, ctx, "");
    // Runs even after earlier errors, so bad references are reported in the same pass. It must
    // come before the errors are copied and failed() is asked, because resolving can add more.
    if (root) ctx.ResolveAll(*root);
    errors = ctx.errors();
    if (ctx.failed()) return nullptr;
    return root;
}

}  // namespace folimo
