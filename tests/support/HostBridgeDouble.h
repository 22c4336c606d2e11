/*
 * Stands in for the host side of the reader bridge: operations turn into text lines in one shared
 * list, in call order, so a test can compare both what was asked and when. Nothing is called back,
 * so a test that needs a host's answer must deliver it itself. The two queries answer from fields:
 * the initialised state follows from the stored key, and the device id is what the test put there.
 */
#pragma once

#include <string>
#include <vector>

#include "reading/bridge/IAndroidiOSCall.h"

namespace folimo::test {

// A host that records each call as "Operation(arg,arg)" and answers nothing by itself;
// the reader key is kept apart so that no call list shows the secret.
class HostBridgeDouble : public IAndroidiOSCall {
public:
    std::vector<std::string> calls;
    std::string deviceUid;
    std::string initKey, initSecret;

    // Leaves no entry in the list. An InitSDK call with an empty key still reads as not
    // initialised.
    bool SDKIsInit() const override { return !initKey.empty(); }
    void InitSDK(const std::string& appKey, const std::string& appSecret) override {
        initKey = appKey;
        initSecret = appSecret;
        // The bare name, without the parentheses Record would add, so expected lists must hold
        // "InitSDK".
        calls.push_back("InitSDK");
    }
    void CheckIsDownloaded(const std::string& bookName, const std::string& bookCode) override {
        Record("CheckIsDownloaded", {bookName, bookCode});
    }
    void StartReader(const std::string& bookName, const std::string& bookCode, const std::string& readType,
                     int page) override {
        Record("StartReader", {bookName, bookCode, readType, std::to_string(page)});
    }
    void DownLoadBook(const std::string& bookName, const std::string& bookCode, const std::string& readType) override {
        Record("DownLoadBook", {bookName, bookCode, readType});
    }
    void Decompress(const std::string& bookName, const std::string& bookCode) override {
        Record("Decompress", {bookName, bookCode});
    }
    void GetDeviceMemorey() override { Record("GetDeviceMemorey", {}); }
    std::string GetDeviceUID() override {
        Record("GetDeviceUID", {});
        return deviceUid;
    }
    // The code comes before the name here, the reverse of the other book calls, and the recorded
    // text keeps that order.
    void DeleteBook(const std::string& bookCode, const std::string& bookName) override {
        Record("DeleteBook", {bookCode, bookName});
    }
    void AmpAb() override { Record("AmpAb", {}); }
    void GetExperimentVariant() override { Record("GetExperimentVariant", {}); }
    void ShareCall(const std::string& shareText, const std::string& imagePath) override {
        Record("ShareCall", {shareText, imagePath});
    }
    void ShareCallUrl(const std::string& shareText, const std::string& imagePath) override {
        Record("ShareCallUrl", {shareText, imagePath});
    }

private:
    // Arguments are joined as they are, without quoting: "a", "b", "read" and page 3 give
    // "StartReader(a,b,read,3)", and no arguments give "AmpAb()".
    void Record(std::string name, const std::vector<std::string>& args) {
        name += "(";
        for (std::size_t i = 0; i < args.size(); ++i) name += (i ? "," : "") + args[i];
        calls.push_back(name + ")");
    }
};

}  // namespace folimo::test
