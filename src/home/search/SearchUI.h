#pragma once

#include <string>

#include "framework/ui/UIBase.h"
#include "platform/runtime/Cancellation.h"
#include "platform/tasks/Task.h"
#include "platform/ui/Ref.h"

namespace folimo {

class Button;
class InputField;
class Node;
class RectTransform;
class ScrollRect;

// Finds books by name: the typed text goes to the server's search, the books found show as
// book tiles in a row, and a notice says when there are none. Made anew at each opening.
class SearchUI : public UIBase {
public:
    static constexpr std::string_view kTilePage = "Search";
    static constexpr std::string_view kExhibitionPage = "search";

    Ref<InputField> inputField;
    Ref<RectTransform> content;
    Ref<ScrollRect> scrollView;
    Ref<RectTransform> viewport;
    Ref<Node> empty;
    Ref<Button> close;  // clears the text; shown only while there is text
    Ref<Button> search;

    void InitView();
    void SearchBtnClick();
    // Unlocks the search button.
    void Btnclick();
    void ClearInputText();
    void InputTextChange(std::string text);
    void InputClick();
    void InputOnEndit(std::string text);
    void OnEndDrag();
    void BackBtnClick();
    void GetSearchLists(const std::string& reply);
    void SendDataToExhibition();

protected:
    void Start() override;

private:
    void DestroyTiles();
    void PlaceInput(double y);
    bool Showing() const;
    Task<> BtnclickLater(CancellationToken ct);
    Task<> ExhibitionLater(CancellationToken ct);
};

}  // namespace folimo
