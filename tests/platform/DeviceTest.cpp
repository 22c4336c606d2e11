/*
 * Checks how the device service turns locale names, settings and machine facts into the values the
 * app reads. One part calls the locale conversion directly; the rest go through the service held
 * by a test runtime. Where settings override a default, they are written after Restart() and
 * before the service is first asked, so the values are in place for that first read. The install
 * identifier lives in a file in the data folder, which is how it outlasts a restart.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/device/DeviceInfo.h"
#include "platform/files/Files.h"
#include "platform/prefs/PlayerPrefs.h"
#include "support/TestApp.h"

namespace folimo {
namespace {

class Device : public test::TestApp {
protected:
    // Looks the service up at each call, so it follows Restart() and a later InstallService()
    // rather than holding a stale reference.
    DeviceInfo& device() { return rt().Service<DeviceInfo>(); }
};

TEST(SystemLanguageTest, LinuxLocalesMapToThePlatformsLanguages) {
    struct Case {
        const char* locale;
        SystemLanguage language;
    };
    // A script tag beats the region: zh_HK gives Traditional, but zh-Hans-HK gives Simplified.
    // Encoding and modifier suffixes do not change the result, letter case is ignored, and a real
    // locale without a matching language, such as hi_IN, gives Unknown just as C and POSIX do.
    const Case cases[] = {
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified}, {"zh_SG", SystemLanguage::ChineseSimplified},
        {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional}, {"zh_HK", SystemLanguage::ChineseTraditional},
        {"zh_MO.GB18030", SystemLanguage::ChineseTraditional}, {"zh-Hant", SystemLanguage::ChineseTraditional},
        {"zh-Hans-HK", SystemLanguage::ChineseSimplified},  {"zh", SystemLanguage::Chinese},
        {"nb_NO.UTF-8", SystemLanguage::Norwegian},         {"nn_NO", SystemLanguage::Norwegian},
        {"no", SystemLanguage::Norwegian},                  {"fi_FI", SystemLanguage::Finnish},
        {"en_GB.UTF-8", SystemLanguage::English},           {"EN_us", SystemLanguage::English},
        {"sr_RS@latin", SystemLanguage::SerboCroatian},     {"hr_HR", SystemLanguage::SerboCroatian},
        {"pt_BR", SystemLanguage::Portuguese},              {"iw_IL", SystemLanguage::Hebrew},
        {"he_IL.UTF-8", SystemLanguage::Hebrew},            {"fo_FO", SystemLanguage::Faroese},
        {"C.UTF-8", SystemLanguage::Unknown},               {"POSIX", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},                      {"hi_IN", SystemLanguage::Unknown},
    };
    for (const auto& c : cases) EXPECT_EQ(SystemLanguageFromLocale(c.locale), c.language) << c.locale;
}

TEST_F(Device, ReachabilityIsLanUnlessSetAndCanBeChanged) {
    EXPECT_EQ(device().internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    device().SetInternetReachability(NetworkReachability::NotReachable);
    // Compares the number as well as the name, pinning NotReachable to 0.
    EXPECT_EQ(static_cast<int>(device().internetReachability()), 0);

    Restart();
    rt().mutableSettings().Set("network_reachability", 1);
    rt().mutableSettings().Set("system_language", "zh_TW.UTF-8");
    EXPECT_EQ(device().internetReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(device().systemLanguage(), SystemLanguage::ChineseTraditional);

    Restart();
    // 7 matches no reachability value, so the default is used and the log names the setting that
    // was rejected.
    rt().mutableSettings().Set("network_reachability", 7);
    EXPECT_EQ(device().internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_TRUE(log.Contains("network_reachability"));
}

TEST_F(Device, TheUniqueIdentifierIsMadeOnceAndSurvivesClearedSettings) {
    const std::string id = device().deviceUniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;

    // Clearing the preferences must not touch the identifier, since it is kept in install_id
    // instead.
    PlayerPrefs::DeleteAll();
    Restart();
    EXPECT_EQ(device().deviceUniqueIdentifier(), id);

    // Text that is not a valid identifier is not returned: a new one is made and written back, and
    // the file then holds exactly those 32 characters with nothing added.
    Files::WriteText(dataPath() / "install_id", "not an id");
    Restart();
    const std::string replaced = device().deviceUniqueIdentifier();
    EXPECT_NE(replaced, id);
    EXPECT_EQ(replaced.size(), 32u);
    EXPECT_EQ(Files::ReadText(dataPath() / "install_id"), replaced);
}

TEST_F(Device, ModelNameAndSystemComeFromTheMachineUnlessSet) {
    EXPECT_FALSE(device().deviceModel().empty());
    EXPECT_FALSE(device().deviceName().empty());
    EXPECT_TRUE(device().operatingSystem().starts_with("Linux ")) << device().operatingSystem();
    EXPECT_NE(device().operatingSystem().find(" / "), std::string::npos);

    Restart();
    rt().mutableSettings().Set("device_model", "Pixel Test");
    rt().mutableSettings().Set("device_name", "Kitchen tablet");
    EXPECT_EQ(device().deviceModel(), "Pixel Test");
    EXPECT_EQ(device().deviceName(), "Kitchen tablet");

    Restart();
    DeviceInfo::Values values;
    values.deviceModel = "Double";
    auto& installed = rt().InstallService<DeviceInfo>(std::make_unique<DeviceInfo>(values));
    // The service handed back is the very object installed, not a copy, so a test can keep this
    // reference and change it.
    EXPECT_EQ(&installed, &device());
    EXPECT_EQ(device().deviceModel(), "Double");
}

}  // namespace
}  // namespace folimo
