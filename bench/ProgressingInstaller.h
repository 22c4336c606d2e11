/*
 * Plays a book transfer that never finishes: each poll steps a percentage and sends it, with the
 * book's code, as a Downloading event, and does no other work.
 */
#pragma once

#include <memory>
#include <string>

#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/event/CommonEventParams.h"
#include "reading/installer/QuarnBookDownloader.h"

namespace folimo::bench {

// An installer in mid-transfer: each poll reports its progress as a real one does.
class ProgressingInstaller final : public QuarnBookDownloader {
public:
    using QuarnBookDownloader::QuarnBookDownloader;
    bool IsUpdating() const override { return true; }
    void UpdateDownloadManager() override {
        // Climbs by halves from 2.5 to 99, then restarts at 2, so 100 is never reported.
        progress_ = progress_ >= 99 ? 2 : progress_ + 0.5;
        auto payload = std::make_shared<CommonDictDataEventParams>();
        payload->dictData = {{"code", BookCode()}, {"progress", std::to_string(progress_)}};
        BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::Downloading, std::move(payload));
    }

private:
    double progress_ = 2;
};

}  // namespace folimo::bench
