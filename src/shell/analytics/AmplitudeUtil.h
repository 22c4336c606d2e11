#pragma once

#include <string>
#include <string_view>

#include "platform/json/Json.h"
#include "platform/runtime/Component.h"
#include "platform/tasks/Task.h"

namespace folimo {

struct PictureBooks;

// The app's one door to product analytics and install attribution, and the holder of the
// promotion experiment's variant. A component of the app's scene; every operation returns
// normally whatever the clients do with the event.
class AmplitudeUtil : public Component {
public:
    // The component of the scene, or null before it is created.
    static AmplitudeUtil* Instance();

    static constexpr int JumpTypeApp = 1;  // a home button that opens a panel of the app
    static constexpr int JumpTypeH5 = 2;   // a home button that opens a web page
    static constexpr std::string_view ABTestA = "h51";
    static constexpr std::string_view ABTestB = "h52";

    bool isInit = false;  // set once the start-up steps have run
    std::string AmpABTestApiKey;
    std::string abTestValue;
    std::string abTestURl_1;  // the promotion page for every variant but "h52"
    std::string abTestURl_2;  // the promotion page for "h52"

    void SetUserId(const std::string& userId);
    void SetAmplitudeEvent(std::string_view eventName);
    // eventProps: an object whose members keep their order.
    void CustomAmplitudeEvent(std::string_view eventName, json::Json eventProps);

    // Starts the host's experiment client once start-up is done and, 4 s later, asks for
    // the variant without waiting for it. Every call does both again.
    Task<> InitAmpAB();
    const std::string& GetABTestApiKey() const { return AmpABTestApiKey; }
    void SetABTestValue(const std::string& value);
    const std::string& GetABTestValue() const { return abTestValue; }
    const std::string& GetABTestUrl() const { return abTestValue == ABTestB ? abTestURl_2 : abTestURl_1; }

    // Books and reading.
    void OpenBookCover(std::string_view bookName, std::string_view page, std::string_view bookId,
                       std::string_view purpoose, std::string_view origin);
    void DownloadStart(std::string_view bookName, std::string_view origin);
    void DownloadSucceed(std::string_view bookName, std::string_view bookId, std::string_view origin);
    void DownloadFailed(std::string_view bookName, std::string_view bookId, std::string_view origin);
    void StartReading(std::string_view bookName, std::string_view bookId, std::string_view origin);
    void ContinueReading_popup(std::string_view bookName);
    void ContinueReading_inbook(std::string_view bookName);
    void PauseReading(std::string_view bookName);
    void SwitchMode(std::string_view bookName, std::string_view mode);
    void QuitReading(std::string_view bookName);
    void QuitConfirmed(std::string_view bookName, std::string_view time, std::string_view bookId);
    void CompleteReading(std::string_view bookName, std::string_view time, std::string_view bookId,
                         std::string_view origin);
    void ReadAgain(const PictureBooks& book);
    void SendExhibitionData(std::string_view bookName, std::string_view page);
    void LikeBookRecord(std::string_view eventName, std::string_view page);

    // Home and library.
    void EnterHome(std::string_view path);
    void OpenTab(std::string_view page, std::string_view tabId);
    void MainOpenTab(std::string_view name);
    void ClickAdsEvent(std::string_view name);
    void EnterOperatingActivity(std::string_view name);
    void EnterCollection(std::string_view name);
    void EnterViewReports(std::string_view page);
    void AtlasClickTab(std::string_view typeName, int getCount);
    void AtlasTypeGetNumber(int getNumber);

    // Accounts and the free class offer.
    void ClickAgree(std::string_view source);
    void ClickCancel(std::string_view source);
    void ClosePrivacyPolicyPopup(std::string_view source);
    void RegisterSuccess(std::string_view source);
    void SetAgeSuccessfullly(std::string_view age);
    void SetGenderSuccessfully(std::string_view gender);
    void ClassLeads(std::string_view name);
    void RewardPopsUp(std::string_view type);
    void LiuziSend();

    // Unpacking and reader opening are not reported.
    void StartUnZip(std::string_view) {}
    void UnZipSuccess(std::string_view) {}
    void OpenMirelReaderFailed(std::string_view) {}
    void OpenMirelReaderSeccuss(std::string_view) {}

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Task<> FetchVariant(CancellationToken ct);
};

}  // namespace folimo
