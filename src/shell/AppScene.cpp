/*
 * Builds the app's scene as one tree: a camera, a canvas with two full-size roots, a node for each
 * long-lived component, then the panel manager and the touch effect. Pointers made early, the
 * camera and the two roots, are kept in locals because the panel manager needs them near the end.
 * BrenvikStartMgr is added before that manager but opens the first panel from its start step, not
 * its creation step, so the order holds.
 */
#include "shell/AppScene.h"

#include <memory>

#include "accounts/deeplink/ProcessDeepLinkMngr.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/UIManager.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/RectTransform.h"
#include "reading/bridge/AndroidResponse.h"
#include "reading/bridge/iOSResponse.h"
#include "reading/controller/BrenvikBook.h"
#include "shell/BrenvikStartMgr.h"
#include "shell/analytics/AmplitudeUtil.h"
#include "shell/analytics/ExhibitionDataMgr.h"
#include "shell/push/PushService.h"

namespace folimo {

namespace {
// The touch effect's canvas: above every panel, without a raycaster, so it blocks no touch.
constexpr std::string_view kClickEffectLayout = "prefabs/UI/ClickEffect";

// A child that covers its parent.
Node* Stretched(Node& parent, std::string name) {
    // Anchors at opposite corners with a zero size delta give the child its parent's size: under a
    // 1920 by 1080 parent it is 1920 by 1080, and it follows later changes.
    Node* node = parent.CreateChild(std::move(name));
    RectTransform& rect = node->rectTransform();
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({0, 0});
    return node;
}
}  // namespace

void AppScene::Build(Runtime& rt) {
    Node& scene = rt.Scene();
    auto* camera = scene.CreateChild("Camera")->AddComponent<Camera>();

    Node* canvasNode = scene.CreateChild("Canvas");
    canvasNode->AddComponent<Canvas>()->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
    canvasNode->AddComponent<CanvasScaler>();
    canvasNode->AddComponent<GraphicRaycaster>();
    // Both roots are stretched alike, so a panel moved between them meets the same parent size.
    Node* uiRoot = Stretched(*canvasNode, "UIRoot");
    Node* hiddenRoot = Stretched(*canvasNode, "HiddenRoot");
    hiddenRoot->SetActive(false);

    // Called for its effect; the returned service is not kept.
    rt.Service<EventSystem>();
    // First of the components, so the start time its Awake records also covers the creation of the
    // others.
    scene.CreateChild("BrenvikStartMgr")->AddComponent<BrenvikStartMgr>();
    scene.CreateChild("AmplitudeUtil")->AddComponent<AmplitudeUtil>();
    scene.CreateChild("ExhibitionDataMgr")->AddComponent<ExhibitionDataMgr>();
    scene.CreateChild("PushService")->AddComponent<PushService>();
    scene.CreateChild("SoundManager")->AddComponent<SoundManager>();
    scene.CreateChild("BrenvikBook")->AddComponent<BrenvikBook>();
    scene.CreateChild("ProcessDeepLinkMngr")->AddComponent<ProcessDeepLinkMngr>();
    // The Android host calls back the object "register" names.
    scene.CreateChild(rt.settings().GetString("host_receiver_object"))->AddComponent<AndroidResponse>();
    // Both host receivers are added on every platform; this one has a fixed name, the Android one
    // takes its name from the settings.
    scene.CreateChild("iOSResponse")->AddComponent<iOSResponse>();

    // Wired before it is attached, so its creation step already sees the scene.
    auto manager = std::make_unique<UIManager>();
    // Set these before the move below: afterwards `manager` is null.
    manager->mainCamera = camera;
    manager->canvasRoot = uiRoot;
    manager->hiddenRoot = hiddenRoot;
    scene.CreateChild("UIManager")->AddComponent(std::move(manager));

    // The loaded layout is only a template; a copy goes under the scene, beside the canvas. If the
    // layout is missing, the scene is built without the effect.
    if (const Node* effect = Resources::LoadLayout(kClickEffectLayout)) Node::Instantiate(*effect, &scene);
}

}  // namespace folimo
