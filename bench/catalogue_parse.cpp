// The home reply of 2,000 books read into the catalogue's entities, beside a plain parse
// of the same text by simdjson as the practical limit; and a large cover's decode and re-encode.
#include <benchmark/benchmark.h>
#include <simdjson.h>
#include <sys/resource.h>

#include <string>
#include <vector>

#include "net/entities/MainData.h"
#include "net/request/BaseServerResponse.h"
#include "platform/image/ImageCodec.h"
#include "platform/json/Entity.h"

using namespace folimo;

namespace {
// These sizes fill every list: 4 x 10 x 5 makes 200 books a tab, so 2,000 books give exactly 10
// tabs.
constexpr int kBooks = 2000;
constexpr int kBooksPerCard = 4;
constexpr int kCardsPerSection = 10;
constexpr int kSectionsPerTab = 5;

// One book as JSON text, varied only by its index: every fifth is free and the even ones have
// bookType 1. Book(7) has the code BK10007, free false and bookType 0.
std::string Book(int i) {
    const std::string code = "BK" + std::to_string(10000 + i);
    return R"({"pdId":)" + std::to_string(i) + R"(,"bookCode":")" + code + R"(","bookName":"月亮船 )" + std::to_string(i) +
           R"(","bookIntroduction":"小兔坐着月亮船去看星星，一路上遇见了许多朋友。","bookPages":12,"bookScore":4.8,"free":)" +
           (i % 5 ? "false" : "true") +
           R"(,"pinyiin":"yue liang chuan","language":"zh","operatingCopywriter":"","pressName":"Folimo",)"
           R"("customCoverUrl":"https://static.example.test/covers/)" + code + R"(.png","customCoverType":1,"downloadType":0,)"
           R"("coverUrl":"https://static.example.test/covers/)" + code + R"(.png","prizeName":"","bookEndAge":6,"bookStartAge":3,)"
           R"("createTime":"2025-11-02 10:00:00","updateTime":"2025-12-20 09:30:00","storyName":")" + code +
           R"(","storyUrl":"https://static.example.test/books/)" + code + R"(.zip","vornStandardUrl":null,"vornFullUrl":null,)"
           R"("bookType":)" + (i % 2 ? "0" : "1") + R"(,"resourceType":1})";
}

// Tabs of sections of cards of four books each, 2,000 books in all.
std::string HomeReply() {
    std::string tabs;
    int book = 0;
    // Tabs have no limit of their own: the running book count ends this loop. The inner loops test
    // it too, so a total that does not fill the last tab gives shorter lists there, never extra
    // books or empty cards.
    for (int tab = 0; book < kBooks; ++tab) {
        std::string sections;
        for (int s = 0; s < kSectionsPerTab && book < kBooks; ++s) {
            std::string cards;
            for (int c = 0; c < kCardsPerSection && book < kBooks; ++c) {
                std::string books;
                for (int b = 0; b < kBooksPerCard && book < kBooks; ++b) books += (b ? "," : "") + Book(book++);
                // The std::string around the comma is needed, as two literals cannot be joined
                // with +. The card's books are already counted here, so the first card's contentId
                // is 4, not 0.
                cards += std::string(c ? "," : "") + R"({"contentId":)" + std::to_string(book) +
                         R"(,"name":"卡片","contentType":2,"rowNum":1,"rowNumSort":)" + std::to_string(c) +
                         R"(,"styleType":1,"coverImg":"https://static.example.test/cards/)" + std::to_string(book) +
                         R"(.png","background":"","relationType":0,"relationContent":"","relationContentAb":"","pictureBookList":[)" +
                         books + "]}";
            }
            sections += std::string(s ? "," : "") + R"({"categoryPositionId":)" + std::to_string(s) +
                        R"(,"positionType":1,"categoryPositionContentList":[)" + cards + "]}";
        }
        tabs += std::string(tab ? "," : "") + R"({"categoryId":)" + std::to_string(tab) +
                R"(,"categoryName":"精选","categoryEnName":"Featured","categoryPositionList":[)" + sections + "]}";
    }
    return R"({"code":200,"message":"success","data":{"homeCategory":{"iconUnchecked":"a","iconSelected":"b","categoryList":[)" +
           tabs + R"(]},"homeFunctionList":[],"homeFree":{"id":1,"name":"免费","pictureBookList":[]}}})";
}

// Built on the first call and kept, so every parser is given the same bytes. The benchmarks call
// it before their loops, which keeps the building out of the timings.
const std::string& Reply() {
    static const std::string text = HomeReply();
    return text;
}

// On Linux ru_maxrss is in kilobytes. It is the high-water mark of the whole process and never
// falls, so memory that an earlier benchmark needed still shows in this figure.
double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_HomeReplyIntoMainData(benchmark::State& state) {
    const std::string& text = Reply();
    std::size_t books = 0;
    for (auto _ : state) {
        // Read in two stages: the text into an envelope, then the envelope's data into the
        // entities. Both results live inside the loop, so each pass starts from empty objects and
        // freeing them is timed too.
        auto envelope = json::ParseAs<BaseServerResponse>(text);
        MainData data;
        std::string why;
        if (!envelope || !json::ReadValue(envelope->data, data, why)) {
            state.SkipWithError("the reply does not parse");
            break;
        }
        // Reset on each pass, so the counter shows the books of one reply, 2,000, and not a sum
        // over the iterations. The count reads one list size per card, 500 in all.
        books = 0;
        for (const auto& tab : data.homeCategory.categoryList)
            for (const auto& section : tab.categoryPositionList)
                for (const auto& card : section.categoryPositionContentList) books += card.pictureBookList.size();
        benchmark::DoNotOptimize(data);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.counters["books"] = static_cast<double>(books);
    // Decimal megabytes here, while the peak below is divided by 1,024.
    state.counters["reply_MB"] = static_cast<double>(text.size()) / 1e6;
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_HomeReplyIntoMainData)->Unit(benchmark::kMillisecond);

// Of that, the JSON library's tree alone, before any entity is read.
void BM_HomeReplyJsonTreeOnly(benchmark::State& state) {
    const std::string& text = Reply();
    for (auto _ : state) {
        // The tree is freed within each pass, as the entities are above, so the two timings can be
        // subtracted to get the cost of reading the entities.
        auto tree = json::ParseJson(text);
        benchmark::DoNotOptimize(tree);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_HomeReplyJsonTreeOnly)->Unit(benchmark::kMillisecond);

// The practical limit: simdjson's DOM parse of the same text, touching every book's code.
void BM_HomeReplySimdjson(benchmark::State& state) {
    // simdjson reads a little past the end of its input and needs padding there. This copy
    // provides it, once and outside the timed loop.
    const simdjson::padded_string text(Reply());
    // One parser serves all passes, so its buffers are reused. An element points into the parser's
    // document and is valid only until the next parse, which is why root is taken anew each time.
    simdjson::dom::parser parser;
    std::size_t books = 0;
    for (auto _ : state) {
        simdjson::dom::element root;
        if (parser.parse(text).get(root)) {
            state.SkipWithError("simdjson cannot parse the reply");
            break;
        }
        books = 0;
        for (auto tab : root["data"]["homeCategory"]["categoryList"].get_array())
            for (auto section : tab["categoryPositionList"].get_array())
                for (auto card : section["categoryPositionContentList"].get_array())
                    for (auto book : card["pictureBookList"].get_array()) {
                        std::string_view code;
                        // get returns an error code, zero on success, so a book counts only if its
                        // code is there and is a string. The total should match the entities'
                        // count above.
                        if (!book["bookCode"].get(code)) ++books;
                    }
        benchmark::DoNotOptimize(books);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.counters["books"] = static_cast<double>(books);
}
BENCHMARK(BM_HomeReplySimdjson)->Unit(benchmark::kMillisecond);

// A 1024 x 1024 JPEG cover decoded and written back as the cache's PNG.
void BM_CoverJpegToPng(benchmark::State& state) {
    // Four bytes a pixel, RGBA, 4 MiB in all.
    ImageData picture{1024, 1024, std::vector<std::uint8_t>(1024 * 1024 * 4)};
    for (int y = 0; y < 1024; ++y)
        for (int x = 0; x < 1024; ++x) {
            std::uint8_t* p = &picture.rgba[(static_cast<std::size_t>(y) * 1024 + x) * 4];
            // Dividing by 4 spreads 0 to 1023 over 0 to 255, a smooth ramp across in red and down
            // in green. The XOR puts fine detail in blue, so the encoders do not get a plain
            // gradient.
            p[0] = static_cast<std::uint8_t>(x / 4);
            p[1] = static_cast<std::uint8_t>(y / 4);
            p[2] = static_cast<std::uint8_t>((x ^ y) & 0xff);
            p[3] = 255;
        }
    // Encoded once, before the loop: only the decoding and the PNG encoding are timed.
    const auto jpeg = EncodeJpeg(picture, 90);
    std::size_t pngBytes = 0;
    for (auto _ : state) {
        auto decoded = DecodeImage(jpeg);
        if (!decoded) {
            state.SkipWithError("the cover does not decode");
            break;
        }
        pngBytes = EncodePng(*decoded).size();
        benchmark::DoNotOptimize(pngBytes);
    }
    state.counters["jpeg_KB"] = static_cast<double>(jpeg.size()) / 1024.0;
    state.counters["png_KB"] = static_cast<double>(pngBytes) / 1024.0;
}
BENCHMARK(BM_CoverJpegToPng)->Unit(benchmark::kMillisecond);

}  // namespace
