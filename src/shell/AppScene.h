#pragma once

namespace folimo {

class Runtime;

// The app's one scene: the interface camera "Camera", the root canvas with the node that
// holds open panels and the inactive one that keeps hidden panels, the event system, the
// start manager, analytics, the impression reporter, the sound manager, the book
// controller, the panel manager and the touch effect's canvas above the panels. Every
// component is created and activated while the scene is built, so every handler is
// registered before the first frame sends anything.
class AppScene {
public:
    static void Build(Runtime& rt);
};

}  // namespace folimo
