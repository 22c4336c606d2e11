#pragma once

#include <string>
#include <string_view>

#include "framework/ui/UIBase.h"
#include "platform/ui/Ref.h"

namespace folimo {

class RectTransform;
class Text;
struct UpdateFindEntity;

// The update prompt: the offered version and its notes, a button to the store page and,
// unless the update is forced, a close that lets the start-up flow go on.
class UpdatePanel : public UIBase {
public:
    static constexpr std::string_view StorePagePrefix = "market://details?id=";
    static constexpr std::string_view StorePackage = "com.android.vending";

    Ref<Node> close;
    Ref<Text> tf;  // the row template, kept inactive
    Ref<RectTransform> content;
    Ref<Text> version;

    void InitUI(const ObjectPtr& data) override;
    void InitUpdate(const UpdateFindEntity& entity);
    // One row per line of the notes; a carriage return stays with its line.
    void InitUpdateInfo(const std::string& data);
    static bool isChinese(char16_t c);
    static bool checkString(std::string_view str);
    void UpdateBtnClick();
    void CloseBtnClick();
};

}  // namespace folimo
