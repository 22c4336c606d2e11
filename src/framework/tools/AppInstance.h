#pragma once

namespace folimo {

class Camera;

// The interface camera: the camera of the scene node named "Camera", cached.
class AppInstance {
public:
    static Camera* MainUICamera();
};

}  // namespace folimo
