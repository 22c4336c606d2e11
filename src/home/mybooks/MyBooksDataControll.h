#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "home/mybooks/CommonPage.h"
#include "home/mybooks/MyBooksDataCtrType.h"
#include "platform/tasks/Task.h"

namespace folimo {

// Pages one My books list in from the server and remembers the paging numbers of the
// last page received. Held by shared pointer: a fetch keeps its controller alive.
class MyBooksDataControll {
public:
    explicit MyBooksDataControll(MyBooksDataCtrType type) : controType(type) {}

    // The list's path; "" for `none`, which requests nothing.
    std::string_view GetUrl() const;
    // The page, or null when no page came (no answer, a failing code, no page in `data`).
    Task<std::shared_ptr<CommonPage>> GetPageDataByPageNum(std::string url, std::int32_t page);
    // Page 1, never null: an empty page stands in for one that did not come.
    Task<std::shared_ptr<CommonPage>> GetFirstData();
    Task<std::shared_ptr<CommonPage>> GetPageDataByNum(std::int32_t page);
    // Takes the paging numbers of a page of this list, however it arrived.
    void KeepPaging(const CommonPage& page);

    MyBooksDataCtrType controType;
    std::int32_t pageNum = 0;
    std::int32_t pageSize = 0;
    std::int32_t totalPage = 0;
    std::int32_t total = 0;
};

}  // namespace folimo
