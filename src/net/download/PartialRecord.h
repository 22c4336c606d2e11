#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace folimo::Trelk::Utils {

// What is known of the file a partial download belongs to, kept beside it as
// "<target>.part", so a later try asks for the rest only of that same file.
struct PartialRecord {
    std::string address;  // the URL without its query, which may carry a signature
    std::string etag;
    std::string lastModified;

    // The If-Range validator: the ETag, else the date; empty when neither was sent.
    const std::string& Validator() const { return etag.empty() ? lastModified : etag; }

    static std::filesystem::path PathFor(const std::filesystem::path& target);
    // None when there is no record or it cannot be read.
    static std::optional<PartialRecord> Read(const std::filesystem::path& target);
    bool Write(const std::filesystem::path& target) const;
    static void Remove(const std::filesystem::path& target);

    static std::string AddressOf(const std::string& url);
};

}  // namespace folimo::Trelk::Utils
