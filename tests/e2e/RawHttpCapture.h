#pragma once

#include <string>
#include <thread>
#include <vector>

namespace folimo::test {

// A one-request HTTP listener on loopback that keeps the request's head exactly as it
// arrived on the wire, so a test can check the order of headers (the local server's
// library keeps them sorted by name).
class RawHttpCapture {
public:
    RawHttpCapture();
    ~RawHttpCapture();
    RawHttpCapture(const RawHttpCapture&) = delete;
    RawHttpCapture& operator=(const RawHttpCapture&) = delete;

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    // The head's lines after the request line, "Name: value"; waits for the request.
    std::vector<std::string> HeaderLines();

private:
    int listener_ = -1;
    int port_ = 0;
    std::string head_;
    std::thread thread_;
};

}  // namespace folimo::test
