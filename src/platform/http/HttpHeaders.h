#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace folimo {

struct HttpHeader {
    std::string name;
    std::string value;
    bool operator==(const HttpHeader&) const = default;
};

// Headers in the order they were set or received; names compare without case.
class HttpHeaders {
public:
    HttpHeaders() = default;
    HttpHeaders(std::initializer_list<HttpHeader> headers) : items_(headers) {}

    // Replaces the value of a header of that name in its place, or appends it.
    void Set(std::string_view name, std::string_view value);
    // Appends, keeping earlier headers of the same name (a received answer).
    void Add(std::string_view name, std::string_view value);
    std::optional<std::string> Find(std::string_view name) const;
    void Clear() { items_.clear(); }

    const std::vector<HttpHeader>& items() const { return items_; }
    bool empty() const { return items_.empty(); }
    std::size_t size() const { return items_.size(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    static bool NamesEqual(std::string_view a, std::string_view b);

private:
    std::vector<HttpHeader> items_;
};

}  // namespace folimo
