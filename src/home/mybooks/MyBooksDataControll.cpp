/*
 * Fetches pages of one list, choosing the path by list type. GetFirstData and GetPageDataByNum
 * both go through GetPageDataByPageNum, which stores the paging numbers only once a page has been
 * read. A failed fetch therefore keeps the earlier numbers.
 */
#include "home/mybooks/MyBooksDataControll.h"

#include <utility>

#include "home/mybooks/MybooksLogic.h"
#include "net/api/URLConstants.h"
#include "net/request/NetWorkMgr.h"

namespace folimo {

std::string_view MyBooksDataControll::GetUrl() const {
    switch (controType) {
        case MyBooksDataCtrType::like: return URLConstants::MybooksLikeList;
        case MyBooksDataCtrType::download: return URLConstants::MyBooksDownloadList;
        case MyBooksDataCtrType::reading: return URLConstants::MybooksReadingList;
        case MyBooksDataCtrType::readEnd: return URLConstants::MyBookReadEndList;
        case MyBooksDataCtrType::none: break;
    }
    return {};
}

// The path is taken by value, so the coroutine holds its own copy while suspended.
Task<std::shared_ptr<CommonPage>> MyBooksDataControll::GetPageDataByPageNum(std::string url, std::int32_t page) {
    if (url.empty()) co_return nullptr;
    const std::string path = url + "?pageNo=" + std::to_string(page) + "&pageSize=" + std::to_string(MybooksLogic::PAGE_SIZE);
    const auto text = co_await NetWorkMgr::Instance().AwaitGet(path);
    auto read = NetWorkMgr::DataAs<CommonPage>(NetWorkMgr::EnvelopeData(text, "My books page"));
    if (!read) co_return nullptr;
    auto result = std::make_shared<CommonPage>(std::move(*read));
    std::erase(result->list, nullptr);  // a null entry names no book
    KeepPaging(*result);
    co_return result;
}

Task<std::shared_ptr<CommonPage>> MyBooksDataControll::GetFirstData() {
    auto page = co_await GetPageDataByPageNum(std::string(GetUrl()), 1);
    co_return page ? page : std::make_shared<CommonPage>();
}

Task<std::shared_ptr<CommonPage>> MyBooksDataControll::GetPageDataByNum(std::int32_t page) {
    co_return co_await GetPageDataByPageNum(std::string(GetUrl()), page);
}

void MyBooksDataControll::KeepPaging(const CommonPage& page) {
    pageNum = page.pageNum;
    pageSize = page.pageSize;
    totalPage = page.totalPage;
    total = page.total;
}

}  // namespace folimo
