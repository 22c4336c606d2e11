#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/core/LogicBase.h"
#include "platform/tasks/Task.h"

namespace folimo {

class LogicMgr;

// The My books logic module. For now it holds the reading-start report, what the reading
// reports send, and the favourites.
class MybooksLogic : public LogicBase {
public:
    // The trace id of the last reading-start report; 0 until one answered.
    std::int64_t traceld = 0;

    // Sets up the My books lists at start, without requesting their pages.
    virtual void Init();

    // The new-book marker of a book code (NewBookMarker): "1" newly downloaded, "0" seen.
    static bool SaveToFile(const std::string& fileName, const std::string& data);
    static std::string ReadFromFile(const std::string& fileName);

    // Reports that the child started reading the book; completes once the request has
    // ended, whatever came of it. On success it keeps the trace id, calls back with true
    // and sends "PostReadingOver"; otherwise the callback is not called.
    Task<> PostReadingBook(std::string bookCode, std::function<void(bool)> callback);

    // The favourites. A callback is called only once an answer came (the request layer
    // handles a failed transfer). PostLikeBook sends "PostLikeOver" after any answer, then
    // calls back with whether the like was saved; RemoveLikes sends "UnLikeEvent" for the
    // first code, then calls back the same way; IsLike calls back true only for a favourite.
    void PostLikeBook(const std::string& bookCode, std::function<void(bool)> callback);
    void RemoveLikes(const std::vector<std::string>& bookCodes, std::function<void(bool)> callback);
    void IsLike(const std::string& bookCode, std::function<void(bool)> callback);

protected:
    friend class LogicMgr;
    MybooksLogic() = default;
};

}  // namespace folimo
