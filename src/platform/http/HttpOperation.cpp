/*
 * Collects an answer from a backend's calls and settles it into one final result. BeginAnswer
 * opens the answer, AddResponseHeader and ReceiveBody fill it, and Complete or Fail ends it; Abort
 * ends it from the caller's side. The endings do nothing once the operation is done, so the first
 * one wins.
 */
#include "platform/http/HttpOperation.h"

#include <algorithm>
#include <charconv>

#include "platform/audio/AudioClip.h"
#include "platform/http/HttpFileBody.h"
#include "platform/image/Texture2D.h"

namespace folimo {

HttpOperation::HttpOperation(HttpRequest request) : request_(std::move(request)) {}

HttpOperation::~HttpOperation() = default;

float HttpOperation::downloadProgress() const {
    if (isDone()) return 1.0f;
    // Covers a declared length of 0 as well as an unknown one, so the division below never has a
    // zero divisor.
    if (expected_ <= 0) return 0.0f;
    return std::clamp(static_cast<float>(static_cast<double>(received_) / static_cast<double>(expected_)), 0.0f, 1.0f);
}

void HttpOperation::Abort() {
    if (isDone()) return;
    // Must run before Abandon, which clears the hook through Finish. The hook set by
    // ScriptedHttpClient drops the client's reference to this operation, so the caller must hold
    // its own during the call.
    if (auto hook = std::move(abortHook_)) hook();
    Abandon(HttpResult::ConnectionError, kAborted);
}

void HttpOperation::BeginAnswer(HttpBackendKey, long status) {
    status_ = status;
    responseHeaders_.Clear();
    body_.clear();
    received_ = 0;
    expected_ = -1;
    // The earlier answer's file is discarded before a new one is set up for the same path.
    if (file_) file_->Discard();
    file_.reset();
    // An error page is kept for the caller to read; only a success body goes to the file.
    if (request_.bodyKind == HttpBodyKind::File && status < 400) file_ = std::make_unique<HttpFileBody>(request_.filePath);
}

void HttpOperation::AddResponseHeader(HttpBackendKey, std::string_view name, std::string_view value) {
    responseHeaders_.Add(name, value);
    if (HttpHeaders::NamesEqual(name, "Content-Length")) {
        std::int64_t n = -1;
        auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
        // The whole value must be one non-negative number: "120" gives 120, while "120 bytes",
        // "-5" and an empty value give -1, which keeps the progress at 0 until the end.
        expected_ = (ec == std::errc() && p == value.data() + value.size() && n >= 0) ? n : -1;
    }
}

bool HttpOperation::ReceiveBody(HttpBackendKey, std::span<const std::uint8_t> bytes) {
    if (isDone()) return false;
    received_ += bytes.size();
    if (!file_) {
        body_.insert(body_.end(), bytes.begin(), bytes.end());
        return true;
    }
    if (file_->Write(bytes)) return true;
    // Keeps the reason for the backend to hand to Fail; the operation itself stays in progress
    // until that call.
    bodyError_ = file_->Finish().value_or("cannot write the body");
    file_.reset();
    return false;
}

void HttpOperation::Complete(HttpBackendKey) {
    if (isDone()) return;
    if (status_ == 0) {
        Abandon(HttpResult::ConnectionError, "no answer");
        return;
    }
    // Decided before any decoding, so an error page sent for an Image request is not reported as a
    // broken picture.
    if (status_ >= 400) {
        Finish(HttpResult::ProtocolError, "HTTP error " + std::to_string(status_));
        return;
    }
    std::optional<std::string> problem;
    if (file_) {
        problem = file_->Finish();
        file_.reset();
    } else {
        problem = Decode();
    }
    Finish(problem ? HttpResult::DataProcessingError : HttpResult::Success, problem.value_or(""));
}

std::optional<std::string> HttpOperation::Decode() {
    switch (request_.bodyKind) {
        case HttpBodyKind::Image:
            // body_ is left filled, so data() still returns the encoded bytes, even after a failed
            // decode.
            texture_ = Texture2D::FromBytes(body_, request_.assetName);
            if (!texture_) return "the body is not a PNG or JPEG picture";
            break;
        case HttpBodyKind::Audio:
            audioClip_ = AudioClip::FromBytes(body_, request_.assetName);
            if (!audioClip_) return "the body is not a sound the decoder knows";
            break;
        case HttpBodyKind::Bytes:
        case HttpBodyKind::File:
            break;
    }
    return std::nullopt;
}

void HttpOperation::Fail(HttpBackendKey, HttpResult kind, std::string_view error) { Abandon(kind, error); }

void HttpOperation::Abandon(HttpResult kind, std::string_view error) {
    if (isDone()) return;
    if (file_) file_->Discard();
    file_.reset();
    Finish(kind, error);
}

void HttpOperation::Finish(HttpResult kind, std::string_view error) {
    result_ = kind;
    error_ = error;
    abortHook_ = nullptr;
}

}  // namespace folimo
