#pragma once

#include <cstdint>

#include "platform/host/sim/MirelShelf.h"
#include "platform/runtime/Component.h"

namespace folimo {

class Button;
class HostFace;
class Image;
class RawImage;
class Text;

// The simulated host's Mirel reader: a screen of its own over every panel of the app, with
// the page's picture and text, previous, next, "n / m", close, pause or play and the
// automatic page turn; icons and numbers only. It takes the back key while it is open.
// Leaving asks to continue or quit; turning the last page ends the book. It tells the face
// that opened it of every step and destroys its node when the reading ends.
class ReaderStandIn : public Component {
public:
    static constexpr int kSortingOrder = 32000;  // above every panel
    static constexpr double kAutoTurnSeconds = 5;

    // A new reader on a node of its own at the scene's root, showing page (1..pages).
    static ReaderStandIn* Open(MirelBook book, int page, HostFace& face);

    int page() const { return page_; }
    bool asking() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Build();
    Button* AddButton(const char* name, Image*& image);
    void Show(int page);
    void Previous();
    void Next();
    void AskToLeave();
    void Continue();
    void Quit();
    void TogglePause();
    void ToggleMode();
    void OnBack();
    double Seconds() const;
    void Close();

    MirelBook book_;
    HostFace* face_ = nullptr;
    int page_ = 0;
    bool automatic_ = false;
    bool paused_ = false;
    double sinceTurn_ = 0;
    std::int64_t openedNs_ = 0;
    double unit_ = 0;  // pixels of one button

    RawImage* picture_ = nullptr;
    Text* text_ = nullptr;
    Text* number_ = nullptr;
    Image* pauseIcon_ = nullptr;
    Image* modeIcon_ = nullptr;
    Node* question_ = nullptr;
};

}  // namespace folimo
