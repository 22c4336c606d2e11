/*
 * Reads a skeleton description from JSON into maps of animations and bones, and looks them up by
 * name. Parse is strict about what playback depends on, an object at the top and a valid duration
 * for each animation, and lenient about the rest: faulty events and bones are skipped, and missing
 * numbers take defaults.
 */
#include "platform/anim/SkeletonData.h"
#include "platform/runtime/StableSort.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace folimo {

const SkeletonData::Animation* SkeletonData::FindAnimation(std::string_view animation) const {
    // The returned pointer refers into the map, so it is good only as long as this SkeletonData
    // lives and keeps the entry.
    auto it = animations.find(animation);
    return it == animations.end() ? nullptr : &it->second;
}

const SkeletonData::Bone* SkeletonData::FindBone(std::string_view bone) const {
    auto it = bones.find(bone);
    return it == bones.end() ? nullptr : &it->second;
}

namespace {
double Number(const nlohmann::json& obj, const char* key, double fallback) {
    auto it = obj.find(key);
    return it != obj.end() && it->is_number() ? it->get<double>() : fallback;
}
}  // namespace

std::optional<SkeletonData> SkeletonData::Parse(std::string_view json, std::string name, std::string& error) {
    // With exceptions turned off by the last argument, bad input comes back as a discarded value,
    // which is tested next.
    auto doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    SkeletonData data;
    data.name = std::move(name);
    // A file without animations is accepted; only a value of the wrong type is an error.
    if (auto anims = doc.find("animations"); anims != doc.end()) {
        if (!anims->is_object()) {
            error = "\"animations\" is not an object";
            return std::nullopt;
        }
        for (const auto& [animName, a] : anims->items()) {
            if (!a.is_object() || !a.contains("duration") || !a["duration"].is_number() || a["duration"].get<double>() < 0) {
                error = "animation \"" + animName + "\" has no duration";
                return std::nullopt;
            }
            Animation anim{animName, a["duration"].get<double>(), {}};
            // Event times are clamped to the animation so that playback can reach them: with a
            // duration of 2, a time of 5 becomes 2, and a negative or missing one becomes 0.
            if (auto events = a.find("events"); events != a.end() && events->is_array())
                for (const auto& e : *events)
                    if (e.is_object() && e.contains("name") && e["name"].is_string())
                        anim.events.push_back({e["name"].get<std::string>(), std::clamp(Number(e, "time", 0), 0.0, anim.duration)});
            // AnimationState reports the events of a step in list order, so the list has to be in
            // time order.
            StableSort(anim.events, [](const Event& x, const Event& y) { return x.time < y.time; });
            data.animations.emplace(animName, std::move(anim));
        }
    }
    if (auto bones = doc.find("bones"); bones != doc.end() && bones->is_object())
        for (const auto& [boneName, b] : bones->items())
            if (b.is_object())
                data.bones.emplace(boneName, Bone{Number(b, "x", 0), Number(b, "y", 0), Number(b, "rotation", 0),
                                                  Number(b, "scaleX", 1), Number(b, "scaleY", 1)});
    return data;
}

}  // namespace folimo
