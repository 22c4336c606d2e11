#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <httplib.h>

#include "Accounts.h"
#include "Atlas.h"
#include "Fixtures.h"
#include "MyBooks.h"
#include "ReadOver.h"
#include "Reports.h"
#include "StopSignal.h"

namespace folimo::devserver {

struct DevServerOptions {
    int port = 8780;  // 0: any free port
    std::vector<std::filesystem::path> fixtureRoots;
};

// The app's REST API from fixture files on 127.0.0.1, the search over the home reply's books,
// static files with ranges, and a few routes for tests (/test/echo, /test/status/N,
// /test/received?path=P, and the account controls /test/expire-tokens, /test/fail, /test/reset).
class DevServer {
public:
    explicit DevServer(DevServerOptions options);

    // The port listened on, or -1 when it cannot be bound.
    int Bind();
    // Serves until Stop.
    void Run();
    // Waits for Run's listen loop to begin (or Run to end): call it only where Run is called too.
    void Stop();

private:
    void Api(const httplib::Request& request, httplib::Response& response);
    void Static(const httplib::Request& request, httplib::Response& response);
    // folder and path name the file; a Range header is honoured only with honourRange.
    void SendStatic(const httplib::Request& request, httplib::Response& response, const std::string& folder,
                    const std::string& path, bool honourRange);
    httplib::Server::HandlerResponse OnError(const httplib::Request& request, httplib::Response& response);
    void Echo(const httplib::Request& request, httplib::Response& response);
    void Status(const httplib::Request& request, httplib::Response& response);
    // POST /test/fail {"path", "code", "times"}: the path's next answers carry that code.
    void PlanFailure(const httplib::Request& request, httplib::Response& response);
    // The planned failure code of a call to path, counted down; 0 for none.
    int TakeFailure(const std::string& path);
    // Keeps a JSON body of an API call for /test/received.
    void Receive(const httplib::Request& request);
    // GET /test/received?path=P: the JSON bodies received on P, in order.
    void Received(const httplib::Request& request, httplib::Response& response);
    // Waits out the request's delay switch; false (and 503) when the server stopped meanwhile.
    bool Delay(const httplib::Request& request, httplib::Response& response) const;
    std::string Origin() const;
    // The home reply's text, its addresses naming this server: the books a search looks in.
    std::string HomeLibrary() const;

    DevServerOptions options_;
    Fixtures fixtures_;
    Accounts accounts_;
    Atlas atlas_;
    MyBooks myBooks_{accounts_};
    Reports reports_;
    // The sticker a finished book gains: the album's next one for a user, else the report fixture's.
    nlohmann::json Sticker(const httplib::Request& request);
    ReadOver readOver_{accounts_, reports_, [this](const httplib::Request& request) { return Sticker(request); }};
    struct PlannedFailure {
        int code = 0;
        int times = 0;
    };
    std::mutex failuresMutex_;
    std::map<std::string, PlannedFailure> failures_;
    std::mutex receivedMutex_;
    std::map<std::string, nlohmann::ordered_json> received_;
    httplib::Server server_;
    StopSignal stop_;
    StopSignal ended_;  // Run has returned
    int port_ = -1;
};

}  // namespace folimo::devserver
