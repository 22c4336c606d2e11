#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace folimo {

// What the stand-in knows of a skeleton: its animations (length and timed events) and the
// setup pose of its bones. Read from assets/anim/<name>.json:
//   {"animations": {"idle": {"duration": 2, "events": [{"name": "step", "time": 0.5}]}},
//    "bones": {"head": {"x": 0, "y": 120, "rotation": 0, "scaleX": 1, "scaleY": 1}}}
struct SkeletonData {
    struct Event {
        std::string name;
        double time = 0;
    };
    struct Animation {
        std::string name;
        double duration = 0;
        std::vector<Event> events;  // in time order
    };
    struct Bone {
        double x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    };

    std::string name;
    std::map<std::string, Animation, std::less<>> animations;
    std::map<std::string, Bone, std::less<>> bones;

    const Animation* FindAnimation(std::string_view animation) const;
    const Bone* FindBone(std::string_view bone) const;

    // Null with an error text when the file is not of that shape.
    static std::optional<SkeletonData> Parse(std::string_view json, std::string name, std::string& error);
};

}  // namespace folimo
