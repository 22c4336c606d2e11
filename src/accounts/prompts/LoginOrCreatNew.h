#pragma once

#include <optional>

#include "framework/records/CreatUserInfoNew.h"
#include "framework/ui/UIBase.h"
#include "platform/ui/Ref.h"

namespace folimo {

class Text;

// The way back in for a device that has made an account: log in again with it, with
// another one, or create a new one.
class LoginOrCreatNew : public UIBase {
public:
    Ref<Text> accountText;
    std::optional<CreatUserInfoNew> userInfo;  // the device's last account, from the open data

    void InitUI(const ObjectPtr& data) override;
    void CreateBtn();
    void LoginResset();
    void LoginOther();
};

}  // namespace folimo
