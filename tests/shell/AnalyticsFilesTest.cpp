/*
 * Runs the app with its default analytics and attribution clients and reads back the JSON lines
 * they write to the data folder. The clients are installed before the scene is built, the
 * analytics component is called, and the files are parsed after the app has shut down. One test
 * puts a plain file where the folder belongs to see how write errors are reported. Another starts
 * the built program twice as a process of its own to show that a later run appends to the earlier
 * one.
 */
#include "folimo/BuildPaths.h"
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/analytics/AnalyticsClient.h"
#include "platform/analytics/AttributionClient.h"
#include "platform/files/Files.h"
#include "platform/json/Json.h"
#include "shell/AppScene.h"
#include "shell/analytics/AmplitudeUtil.h"
#include "support/TestApp.h"

using namespace folimo;

namespace {

// A missing file gives an empty list and no failure of its own, so callers notice it by the count.
// A line that does not parse fails the test and is left out, which moves the later lines up by one
// index.
std::vector<json::Json> ReadLines(const std::filesystem::path& file) {
    std::vector<json::Json> lines;
    const auto text = Files::ReadText(file);
    if (!text) return lines;
    std::istringstream in(*text);
    for (std::string line; std::getline(in, line);) {
        auto parsed = json::ParseJson(line);
        EXPECT_TRUE(parsed.has_value()) << line;
        if (parsed) lines.push_back(std::move(*parsed));
    }
    return lines;
}

// Keys come in stored order, so the comparisons below check the order of the fields too.
std::vector<std::string> Keys(const json::Json& object) {
    std::vector<std::string> keys;
    for (const auto& item : object.items()) keys.push_back(item.key());
    return keys;
}

std::vector<std::string> Events(const std::vector<json::Json>& lines) {
    std::vector<std::string> names;
    // A line without an event gives an empty name instead of an exception.
    for (const auto& line : lines) names.push_back(line.value("event", ""));
    return names;
}

// The app with the clients it ships with: lines in the data folder.
class AnalyticsFiles : public test::TestApp {
protected:
    void StartApp() {
        // Both clients must be in place before the build, because the build already sends App Open
        // to them.
        rt().InstallService<AnalyticsClient>(AnalyticsClient::CreateDefault(rt()));
        rt().InstallService<AttributionClient>(AttributionClient::CreateDefault(rt()));
        AppScene::Build(rt());
    }
    std::filesystem::path EventsFile() const { return dataPath() / "analytics" / "events.jsonl"; }
    std::filesystem::path AttributionFile() const { return dataPath() / "analytics" / "attribution.jsonl"; }
};

TEST_F(AnalyticsFiles, EventsBecomeLinesInOrderWithTheirUserAndSession) {
    StartApp();
    AmplitudeUtil& util = *AmplitudeUtil::Instance();
    util.OpenBookCover("Moon", "homepage", "B1", "read", "Original");
    // Set between two events: the cover event before it must have a null user, the quit event
    // after it must have "42".
    util.SetUserId("42");
    util.QuitConfirmed("Moon", "65", "B1");
    // Shutting down adds session_end, the fifth expected line, so the files are read after it.
    Shutdown();

    const auto events = ReadLines(EventsFile());
    EXPECT_EQ(Events(events),
              (std::vector<std::string>{"session_start", "App Open", "Open Book Cover", "Quit Confirmed", "session_end"}));
    // Index 2 is the first event sent by the test itself, after session_start and App Open. The
    // check on the size guards the indexing.
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(Keys(events[2]), (std::vector<std::string>{"time", "event", "properties", "user_id"}));
    EXPECT_EQ(events[2]["time"], "2026-01-01T00:00:00.000Z");
    EXPECT_EQ(Keys(events[2]["properties"]), (std::vector<std::string>{"Source", "Book Name", "Purpose", "Origin"}));
    EXPECT_TRUE(events[2]["user_id"].is_null());
    EXPECT_EQ(events[3]["user_id"], "42");

    // Attribution gets no session lines, so Open Book Cover is at index 1 here and at 2 in the
    // events file. Its lines also have no user_id field.
    const auto attribution = ReadLines(AttributionFile());
    ASSERT_EQ(Events(attribution), (std::vector<std::string>{"App Open", "Open Book Cover", "Quit Confirmed"}));
    EXPECT_EQ(Keys(attribution[1]), (std::vector<std::string>{"time", "event", "values"}));
    EXPECT_EQ(json::DumpCompact(attribution[2]["values"]), R"({"Book ID":"B1","Time_Reading":"65"})");
}

TEST_F(AnalyticsFiles, AnUnwritableFolderIsReportedOnceAndNothingFailsTowardsTheCaller) {
    // A file where the folder should be.
    ASSERT_TRUE(Files::WriteText(dataPath() / "analytics", "in the way"));
    StartApp();
    AmplitudeUtil& util = *AmplitudeUtil::Instance();
    // Five events over five frames give the clients repeated chances to fail, yet each file may be
    // named in one error line.
    for (int i = 0; i < 5; ++i) {
        util.DownloadSucceed("Moon", "B1", "Original");
        RunFrames(1);
    }
    Shutdown();
    int eventErrors = 0, attributionErrors = 0;
    for (const auto& line : log.Errors()) {
        eventErrors += line.find("events.jsonl") != std::string::npos;
        attributionErrors += line.find("attribution.jsonl") != std::string::npos;
    }
    EXPECT_EQ(eventErrors, 1) << log.All();
    EXPECT_EQ(attributionErrors, 1) << log.All();
}

TEST_F(AnalyticsFiles, EachRunOfTheAppAppendsItsSession) {
    const auto runner = std::filesystem::path(FOLIMO_BINARY_DIR) / "folimo";
    // The program is a separate build target, so its absence skips the test and does not fail it.
    if (!std::filesystem::exists(runner)) GTEST_SKIP() << "the runner is not built";
    // The display variables are removed so that the program runs without a window system, and the
    // data path is pointed at this test's folder. Quotes keep paths with spaces in one piece.
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY FOLIMO_PERSISTENT_DATA_PATH='" + dataPath().string() +
                                "' '" + runner.string() + "' --frames 30 > /dev/null 2>&1";
    for (int run = 1; run <= 2; ++run) {
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        // Read after each run, so the totals must be 1 and then 2. A client that emptied the file
        // at start would give 1 again in the second run.
        const auto lines = ReadLines(EventsFile());
        int starts = 0, opens = 0;
        for (const auto& line : lines) {
            EXPECT_EQ(Keys(line), (std::vector<std::string>{"time", "event", "properties", "user_id"}));
            starts += line["event"] == "session_start";
            opens += line["event"] == "App Open";
        }
        EXPECT_EQ(starts, run);
        EXPECT_EQ(opens, run);
        // One App Open per run is all that attribution receives here.
        EXPECT_EQ(Events(ReadLines(AttributionFile())).size(), static_cast<std::size_t>(run));
    }
}

}  // namespace
