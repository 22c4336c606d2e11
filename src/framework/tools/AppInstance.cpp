/*
 * Looks up the interface camera by node name and keeps it until its liveness token says it is
 * gone.
 */
#include "framework/tools/AppInstance.h"

#include "platform/runtime/Runtime.h"
#include "platform/ui/Camera.h"

namespace folimo {

namespace {
struct CameraCell {
    Camera* camera = nullptr;
    LivenessToken life;
};

// Depth first: a child's whole subtree is searched before its next sibling. The root's own name is
// not compared.
Node* FindNamed(Node& root, const std::string& name) {
    for (Node* child : root.Children()) {
        if (child->name() == name) return child;
        if (Node* found = FindNamed(*child, name)) return found;
    }
    return nullptr;
}
}  // namespace

Camera* AppInstance::MainUICamera() {
    CameraCell& cell = RuntimeStatic<CameraCell>::Get();
    if (cell.camera && cell.life.alive()) return cell.camera;
    cell.camera = nullptr;
    if (Node* node = FindNamed(Runtime::Require().Scene(), "Camera")) {
        if (auto* camera = node->GetComponent<Camera>()) {
            cell.camera = camera;
            cell.life = camera->Liveness();
        }
    }
    // A failed search leaves null in the cell, so the next call searches again.
    return cell.camera;
}

}  // namespace folimo
