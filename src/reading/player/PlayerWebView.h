#pragma once

#include "reading/player/QuarnWebView.h"

namespace folimo {

// The player host on the web view that hears the page's navigations to the player scheme and
// runs scripts in it: the page is shown by its opacity, and calls into the page reach it.
class PlayerWebView : public QuarnWebView {
public:
    PlayerWebView() = default;
    PlayerWebView(const PlayerWebView& other) : QuarnWebView(other) {}

protected:
    void Awake() override;
    void Start() override;
    void OnExitHeard() override;
    void SetPageSeen(bool seen) override;
};

}  // namespace folimo
