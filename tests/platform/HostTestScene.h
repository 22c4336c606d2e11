#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/host/sim/ReaderStandIn.h"
#include "platform/host/sim/SimulatedHost.h"
#include "platform/image/ImageCodec.h"
#include "platform/runtime/Node.h"
#include "platform/ui/UiTest.h"
#include "support/TestApp.h"
#include "support/ZipFixtures.h"

namespace folimo::test {

// One answer of the host, with the frame and thread it arrived on.
struct HostAnswer {
    std::string name;  // the callback's method, or the message id
    std::optional<std::string> text;  // the callback's argument, or the message's JSON
    std::int64_t frame = 0;
    bool mainThread = false;

    // The text as JSON (null when it is not JSON).
    nlohmann::json Json() const { return nlohmann::json::parse(text.value_or(""), nullptr, false); }
};

class RecordingReceiver : public HostReceiver {
public:
    void OnHostCallback(const std::string& method, const std::optional<std::string>& argument) override {
        got.push_back({method, argument, Runtime::Require().time().frameCount, Runtime::Require().IsMainThread()});
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& a : got) out.push_back(a.name);
        return out;
    }
    const HostAnswer* Last(const std::string& name) const {
        for (auto it = got.rbegin(); it != got.rend(); ++it)
            if (it->name == name) return &*it;
        return nullptr;
    }
    std::vector<HostAnswer> got;
};

// The simulated host on a fresh Runtime, with a receiver registered for the Android face and
// an entry connected for the iOS face, both recording.
class SimulatedHostTest : public TestApp {
protected:
    SimulatedHostTest() {
        host = &rt().InstallService<HostService>(std::make_unique<SimulatedHost>(rt()));
        host->BindReceiver("Receiver", &receiver);
        bridge = host->NewObject(rt().settings().GetString("host_bridge_class"));
        bridge->Call("register", {"Receiver"});
        host->ConnectIos([this](int id, const std::string& json, const std::string&) {
            messages.push_back({std::to_string(id), json, Runtime::Require().time().frameCount, Runtime::Require().IsMainThread()});
        });
    }
    ~SimulatedHostTest() override { host->UnbindReceiver(&receiver); }

    // A book's files: book.json, then a picture and a text per page.
    static std::vector<ZipFixtureEntry> Book(const std::string& code, int pages) {
        std::vector<ZipFixtureEntry> entries{{"book.json", nlohmann::json{{"bookCode", code}, {"title", "Book " + code}, {"pages", pages}}.dump()},
                                             {"pages/", ""}};
        ImageData picture{4, 3, {}};
        for (int i = 0; i < 4 * 3; ++i) picture.rgba.insert(picture.rgba.end(), {200, 120, 40, 255});
        const auto png = EncodePng(picture);
        for (int p = 1; p <= pages; ++p) {
            entries.push_back({"pages/" + std::to_string(p) + ".png", std::string(png.begin(), png.end())});
            entries.push_back({"pages/" + std::to_string(p) + ".txt", "text " + std::to_string(p)});
        }
        return entries;
    }
    std::filesystem::path Archive(const std::string& code) const { return dataPath() / "mirelbook" / (code + ".zip"); }
    void PutArchive(const std::string& code, const std::vector<ZipFixtureEntry>& entries) {
        std::filesystem::create_directories(dataPath() / "mirelbook");
        WriteArchive(Archive(code), entries);
    }
    // Unpacks through the Android face and waits for its end; the status it gave.
    std::string Unpack(const std::string& code) {
        receiver.got.clear();
        bridge->Call("decompressionMirelBook", {code});
        if (!RunFramesUntil([&] { return receiver.Last("decompressionBookEnd") != nullptr; })) return "no answer";
        return receiver.Last("decompressionBookEnd")->Json().value("status", "");
    }
    void Install(const std::string& code, int pages) {
        PutArchive(code, Book(code, pages));
        ASSERT_EQ(Unpack(code), "1");
    }
    SimulatedHost& sim() { return static_cast<SimulatedHost&>(*host); }
    Node* ReaderPart(const char* path) { return sim().reader() ? sim().reader()->node()->Find(path) : nullptr; }
    void TapReader(const char* path) {
        Node* n = ReaderPart(path);
        ASSERT_NE(n, nullptr) << path;
        EXPECT_TRUE(ui::Tap(*n)) << path;
        RunFrames(1);  // the answers arrive a frame later
    }

    HostService* host = nullptr;
    std::unique_ptr<HostObject> bridge;
    RecordingReceiver receiver;
    std::vector<HostAnswer> messages;
};

}  // namespace folimo::test
