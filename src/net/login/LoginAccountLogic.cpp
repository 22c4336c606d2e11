#include "net/login/LoginAccountLogic.h"

#include "framework/log/PicBookDebug.h"

namespace folimo {

// The guest login request and the post-login chain come with the login screens;
// until then a guest session starts from the reset session as it stands.
void LoginAccountLogic::LoginCollect() { PicBookDebug::Log("guest login requested"); }

}  // namespace folimo
