#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace folimo {

struct PictureBooks;

// What both faces of the host bridge do with the same answer.
struct BridgeAnswers {
    // The book being read, or empty texts when none.
    struct ReadingBook {
        std::string code;
        std::string name;
        std::string type;
    };
    static ReadingBook BookBeingRead();

    // The whole number the text is, or nothing ("95.5", "x", "").
    static std::optional<int> WholeNumber(std::string_view text);
    // The reader's seconds: a whole number, or 300 when the text is not one; kept as the read time.
    static void StoreReadTime(std::string_view seconds);
    // The callback bound to the book's unpack hears {"result": "True"} or {"result": "False"}.
    static void AnswerDecompress(const std::string& bookCode, bool ok);
    // The reader showed a page: it is saved and reported as a page turn.
    static void AnswerPageShown(const std::string& bookCode, int page);
    static void CloseSettlement();
    static void PlayBGM();
    // The reader was left before the end: "ReadOver" false, then ReportExit.
    static void SendReadOverFalse();
    // The exit report with the saved page and the read time; the reading ends.
    static void ReportExit(const std::string& bookCode);
};

}  // namespace folimo
