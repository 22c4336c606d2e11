#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <httplib.h>

#include "Switches.h"

namespace folimo::devserver {

class StopSignal;

// Where the bytes of an answer come from: a text, or a range of an open file.
class BodySource {
public:
    virtual ~BodySource() = default;
    virtual std::uint64_t size() const = 0;
    // Up to n bytes from offset into out; the count read.
    virtual std::size_t Read(std::uint64_t offset, char* out, std::size_t n) const = 0;

    static std::shared_ptr<BodySource> Text(std::string text);
    // Null when the file cannot be opened.
    static std::shared_ptr<BodySource> FileRange(const std::string& path, std::uint64_t first, std::uint64_t length);
};

// Sends the body through the library in chunks, keeping to the switches: paced to a
// rate, stalled or cut after a number of bytes.
void SendBody(httplib::Response& response, const std::string& contentType, std::shared_ptr<BodySource> source,
              const Switches& switches, const StopSignal& stop);

}  // namespace folimo::devserver
