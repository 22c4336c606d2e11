/*
 * Sends one GET and unwraps the envelope it answers with. The checks run from the outside in:
 * transport result and HTTP status, then the JSON shape, then the envelope's own code, then its
 * data. The first check that fails logs its reason and ends the call with null.
 */
#include "shell/request/HttpMsg.h"

#include "net/api/URLConstants.h"
#include "net/request/BaseServerResponse.h"
#include "platform/http/HttpClient.h"

namespace folimo {

Task<std::optional<json::Json>> HttpMsg::GetData(std::string url, std::string Authorization,
                                                 std::optional<HeaderDic> headerDic) {
    HttpRequest request = HttpRequest::Get(url);
    request.timeoutSeconds = TIME_OUT;
    // An empty value still goes out as an empty header; a token only to the REST host.
    if (Authorization.empty() || URLConstants::IsOnHost(url, URLConstants::URL_HOST()))
        request.headers.Add("Authorization", Authorization);
    if (headerDic)
        for (const auto& [name, value] : *headerDic) request.headers.Add(name, value);
    auto op = Runtime::Require().Service<HttpClient>().Send(std::move(request));
    co_await UntilDone(op);
    const std::string path = PathOf(url);
    // This is the status of the HTTP answer. An HTTP 200 whose envelope carries code 500 passes
    // here and is turned down at the envelope check below.
    if (op->result() != HttpResult::Success || op->responseCode() != 200) {
        PicBookDebug::LogError("GET ", path, " failed: status ", static_cast<long long>(op->responseCode()), ", ",
                               op->error());
        co_return std::nullopt;
    }
    std::string why;
    auto body = json::ParseJson(op->text(), &why);
    BaseServerResponse envelope;
    // Whichever of the two steps fails leaves its reason in why; the || keeps FromJson from
    // reading a body that did not parse.
    if (!body || !FromJson(*body, envelope, &why)) {
        PicBookDebug::LogError("GET ", path, ": the answer is not an envelope: ", why);
        co_return std::nullopt;
    }
    if (envelope.code != 200) {
        PicBookDebug::LogError("GET ", path, ": code ", envelope.code);
        co_return std::nullopt;
    }
    if (envelope.data.is_null()) {
        PicBookDebug::LogWarning("GET ", path, ": the answer has no data");
        co_return std::nullopt;
    }
    co_return std::move(envelope.data);
}

}  // namespace folimo
