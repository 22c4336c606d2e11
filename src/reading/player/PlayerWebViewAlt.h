#pragma once

#include "reading/player/QuarnWebView.h"

namespace folimo {

// The player host on the web view that hears texts the page posts to its script bridge: the
// page is shown by its visibility, and the page hears nothing back from the app.
class PlayerWebViewAlt : public QuarnWebView {
public:
    PlayerWebViewAlt() = default;
    PlayerWebViewAlt(const PlayerWebViewAlt& other) : QuarnWebView(other) {}

protected:
    void Awake() override;
    void Start() override;
    void SetPageSeen(bool seen) override;
};

}  // namespace folimo
