#pragma once

#include <string>

#include "framework/event/BaseEventParams.h"
#include "framework/ui/UIBase.h"
#include "platform/tasks/Task.h"
#include "platform/ui/Ref.h"

namespace folimo {

class Image;
class Text;

// What both share cards do alike: the child's head and name, the capture of the part of the
// screen between two corner elements into a PNG, its hand-over to the share sheet, and the
// close when the sheet reports its end.
class ShareCardBase : public UIBase {
public:
    ShareCardBase() = default;
    ShareCardBase(const ShareCardBase& other)
        : UIBase(other),
          UserHead(other.UserHead),
          UserName(other.UserName),
          ShareShotRectStart(other.ShareShotRectStart),
          ShareShotRectEnd(other.ShareShotRectEnd) {}

    Ref<Image> UserHead;
    Ref<Text> UserName;
    Ref<Node> ShareShotRectStart;  // lower-left corner of the captured area
    Ref<Node> ShareShotRectEnd;    // upper-right corner

    void RegisterEventMessage() override;
    void UnRegisterEventMessage() override;
    // Any end of sharing closes the card; the album alone looks at whether it succeeded.
    void ShareEnd(const EventParamsPtr& params);

    // Captures the rectangle once the frame is drawn and shares it with shareText. A rectangle
    // wholly off the screen shares the text alone; a file that cannot be written shares nothing.
    Task<> ScreenShotShare(std::string SavePath, std::string fileName, Ref<Node> start, Ref<Node> end,
                           std::string shareText);

protected:
    void ShowUser();
};

}  // namespace folimo
