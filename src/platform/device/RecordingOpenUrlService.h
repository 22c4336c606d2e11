/*
 * Appends each store page request to a public list in call order, repeats included, so that a test
 * can compare what was asked for.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/device/OpenUrlService.h"

namespace folimo {

// Keeps every request, for tests.
class RecordingOpenUrlService final : public OpenUrlService {
public:
    struct StorePage {
        std::string address;
        std::string package;
    };
    std::vector<StorePage> storePages;

    void OpenStorePage(const std::string& address, const std::string& package) override {
        storePages.push_back({address, package});
    }
};

}  // namespace folimo
