/*
 * Provides what the share cards have in common: showing the child, capturing part of the screen
 * and closing after the share. ScreenShotShare waits for the frame to end, turns two corner nodes
 * into a pixel rectangle, writes it as a PNG and passes text and file path to BrenvikBook. The
 * ShareEnd event then destroys the card, which works only while the card is registered for it.
 */
#include "engagement/share/ShareCardBase.h"

#include <cmath>
#include <filesystem>
#include <optional>

#include "accounts/profile/StudentInfo.h"
#include "accounts/profile/StudentLogic.h"
#include "framework/core/LogicMgr.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/log/PicBookDebug.h"
#include "framework/ui/UIManager.h"
#include "net/session/UserMgr.h"
#include "platform/files/Files.h"
#include "platform/image/ImageCodec.h"
#include "platform/render/ScreenCapture.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/Node.h"
#include "platform/tasks/Awaiters.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "reading/controller/BrenvikBook.h"

namespace folimo {

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<ShareCardBase>("ShareCardBase")
        .Field("UserHead", &ShareCardBase::UserHead)
        .Field("UserName", &ShareCardBase::UserName)
        .Field("ShareShotRectStart", &ShareCardBase::ShareShotRectStart)
        .Field("ShareShotRectEnd", &ShareCardBase::ShareShotRectEnd);
    return true;
}();

BrenvikEventHandle ShareEndHandle(ShareCardBase* self) { return BrenvikEventHandle::Of<&ShareCardBase::ShareEnd>(self); }

// Falls through with a null camera when there is no UIManager, so the conversion has to be made
// without one.
Vector2 ScreenPoint(const Node& corner) {
    const Camera* camera = UIManager::Instance() ? UIManager::Instance()->mainCamera : nullptr;
    return Camera::WorldToScreenPoint(camera, corner.rectTransform().position());
}

// The picture of the rectangle as PNG at path, replacing an older one.
bool WritePicture(const std::filesystem::path& folder, const std::filesystem::path& path, const ImageData& picture) {
    if (!Files::CreateDirectories(folder)) return false;
    std::error_code ec;
    // The error_code overload does not throw, and a file that is not there yet is no error;
    // whether the picture was saved is decided by the write below.
    std::filesystem::remove(path, ec);
    const auto png = EncodePng(picture);
    // An empty encoding counts as a failure, so no empty file is written.
    return !png.empty() && Files::WriteBytes(path, png);
}
}  // namespace

void ShareCardBase::RegisterEventMessage() {
    UIBase::RegisterEventMessage();
    BrenvikEventManager::Instance().RegisterEventMessage(BrenvikEventName::ShareEnd, ShareEndHandle(this));
}

void ShareCardBase::UnRegisterEventMessage() {
    UIBase::UnRegisterEventMessage();
    // The handle is built anew from the same method and object as at registration, so both calls
    // name the same subscription.
    BrenvikEventManager::Instance().UnRegisterEventMessage(BrenvikEventName::ShareEnd, ShareEndHandle(this));
}

void ShareCardBase::ShareEnd(const EventParamsPtr&) { CloseUIDestroy(); }

void ShareCardBase::ShowUser() {
    if (Image* head = UserHead.get()) head->SetSprite(UserMgr::Instance().GetUserHeadSp());
    auto* students = LogicMgr::Instance().GetLogicObjectByType<StudentLogic>();
    const auto selected = students ? students->GetSelStudent() : nullptr;
    // Without a selected student the name is cleared, so no placeholder text gets into the
    // picture.
    if (Text* name = UserName.get()) name->SetText(selected ? selected->GetNameSplit() : std::string());
}

// Strings and refs are taken by value because the coroutine keeps its own copies across the wait,
// when the caller's may be gone.
Task<> ShareCardBase::ScreenShotShare(std::string SavePath, std::string fileName, Ref<Node> start, Ref<Node> end,
                                      std::string shareText) {
    co_await EndOfFrame(Ct());
    if (!start || !end) co_return;
    const Vector2 from = ScreenPoint(*start.get()), to = ScreenPoint(*end.get());
    // Size comes from the unrounded corners: from 99.75 to 500.25 is 400.5, cut to 400, while the
    // left edge is rounded to 100. Corners in the wrong order give a size of zero or less, and
    // then only the text is shared.
    const int width = static_cast<int>(std::trunc(to.x - from.x));
    const int height = static_cast<int>(std::trunc(to.y - from.y));
    // Clipped to the screen; nothing of it on the screen leaves a share of the text alone.
    const std::optional<ImageData> picture =
        width > 0 && height > 0
            // The corner to its nearest pixel edge: the camera's maths leave a point on an edge a hair off it.
            ? ScreenCapture::ReadPixels(static_cast<int>(std::lround(from.x)), static_cast<int>(std::lround(from.y)), width,
                                        height)
            : std::nullopt;
    // Stays empty when there is no picture, which is how a text-only share is passed on.
    std::string filePath;
    if (picture) {
        const std::filesystem::path folder(SavePath), path = folder / fileName;
        if (!WritePicture(folder, path, *picture)) {
            PicBookDebug::LogError("share picture not written: " + path.string());
            co_return;
        }
        filePath = path.string();
    }
    if (BrenvikBook* book = BrenvikBook::Instance()) book->Share(shareText, filePath);
}

}  // namespace folimo
