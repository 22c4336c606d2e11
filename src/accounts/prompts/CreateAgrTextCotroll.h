#pragma once

#include "platform/runtime/Component.h"
#include "platform/ui/Ref.h"

namespace folimo {

// The consent line of the account forms: the English or the Chinese text, whichever the
// interface speaks, each with links to the service terms and the privacy page.
class CreateAgrTextCotroll : public Component {
public:
    Ref<Node> EnText;
    Ref<Node> ZHText;

    void Refresh();
    void OpenAgreement();
    void OpenPrivacy();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace folimo
