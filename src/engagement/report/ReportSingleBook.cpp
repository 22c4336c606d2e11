/*
 * Fills one row of the reading log from a book's JSON: name, tile and minutes read. The tile is
 * cloned from the BookItem layout on the first InitView and reused by later calls, which only give
 * it the new book.
 */
#include "engagement/report/ReportSingleBook.h"

#include "engagement/report/ReportUI.h"
#include "engagement/report/ReportWeek.h"
#include "framework/log/PicBookDebug.h"
#include "framework/records/PictureBooks.h"
#include "framework/ui/UILayoutConstants.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/ui/Text.h"
#include "reading/tiles/BookItemBase.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(ReportSingleBook);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<ReportSingleBook>("ReportSingleBook")
        .Field("tileRoot", &ReportSingleBook::tileRoot)
        .Field("bookName", &ReportSingleBook::bookName)
        .Field("readTime", &ReportSingleBook::readTime)
        .Field("Time", &ReportSingleBook::Time)
        .Field("timeDes", &ReportSingleBook::timeDes)
        .Field("readRule", &ReportSingleBook::readRule);
    return true;
}();
}  // namespace

void ReportSingleBook::InitView(const nlohmann::ordered_json& bookJson) {
    time = ReportReply::IntOf(bookJson, "readTime");
    auto book = std::make_shared<PictureBooks>();
    // A failed read is only logged: the row goes on with whatever was filled in, and a missing
    // name shows as empty text.
    if (!FromJson(bookJson, *book)) PicBookDebug::LogWarning("reading log: a book entry that does not read as a book");
    if (Text* name = bookName.get()) name->SetText(book->bookName.value_or(""));
    // bookTile stays null when the layout cannot be loaded; the row is then shown without a tile,
    // and a later InitView tries again.
    if (!bookTile && tileRoot) {
        const Node* layout = Resources::LoadLayout(UILayoutConstants::BookItem);
        Node* placed = layout ? Node::Instantiate(*layout, tileRoot.get()) : nullptr;
        bookTile = placed ? placed->GetComponent<BookItemBase>() : nullptr;
    }
    if (bookTile) {
        bookTile->Init(book);
        bookTile->SetPage(std::string(kPage));
    }
    // A time of 0 hides the time group and the rule node rather than showing a zero; 12 shows
    // both, with "12" as the number.
    const bool timed = time != 0;
    if (Node* group = Time.get()) group->SetActive(timed);
    if (Node* rule = readRule.get()) rule->SetActive(timed);
    if (timed)
        if (Text* minutes = readTime.get()) minutes->SetText(std::to_string(time));
    if (Text* unit = timeDes.get()) unit->SetText(ReportMinuteUnit(time));
}

}  // namespace folimo
