/*
 * Drives the recorder with a scripted microphone, so samples are handed in by the test and no real
 * device is needed. A recording goes from Start through Hear to StopAndSave, which returns the
 * clip and writes a WAV file that Load can read back. The other tests cover the time limit, a
 * missing device, refused names and the permission, which follows the presence of a device.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/MicrophoneRecorder.h"
#include "platform/device/MicrophonePermission.h"
#include "platform/files/Files.h"
#include "support/TestApp.h"

using namespace folimo;
using namespace folimo::test;

namespace {

class Microphone : public TestApp {
protected:
    // The cast is unchecked: it relies on the test app having installed the scripted microphone as
    // its recorder.
    ScriptedMicrophone& mic() { return static_cast<ScriptedMicrophone&>(rt().Service<MicrophoneRecorder>()); }
    // Not created beforehand, so its absence after a test proves that nothing was written.
    std::filesystem::path folder() const { return dataPath() / "quarn" / "web-mobile" / "recordings"; }
};

TEST_F(Microphone, ARecordingIsSavedAsAWavFileAndLoadsBackTheSame) {
    mic().hasDevice = true;
    mic().volume = 2;
    ASSERT_TRUE(mic().Start(300));
    const std::vector<std::int16_t> heard{100, -200, 30000, -30000};
    mic().Hear(heard);
    const auto clip = mic().StopAndSave(folder(), "moonboat-2");
    ASSERT_NE(clip, nullptr);
    EXPECT_FALSE(mic().isRecording());
    // Doubled samples: 30000 gives 60000, which is held at 32767, where wrapping to 16 bits would
    // give -5536.
    const std::vector<std::int16_t> louder{200, -400, 32767, -32768};
    EXPECT_EQ(clip->data(), louder) << "the gain saturates instead of wrapping";
    EXPECT_TRUE(Files::Exists(folder() / "moonboat-2.wav"));
    // The name is accepted with or without its extension.
    for (const char* name : {"moonboat-2", "moonboat-2.wav"}) {
        const auto loaded = MicrophoneRecorder::Load(folder(), name);
        ASSERT_NE(loaded, nullptr) << name;
        EXPECT_EQ(loaded->data(), louder) << name;
        EXPECT_EQ(loaded->frequency(), clip->frequency()) << name;
    }
}

TEST_F(Microphone, ARecordingKeepsItsFirstSecondsOnly) {
    mic().hasDevice = true;
    ASSERT_TRUE(mic().Start(0.5));
    // More samples than half a second holds, so the surplus must be dropped.
    mic().Hear(std::vector<std::int16_t>(16000, 7));
    const auto clip = mic().StopAndSave(folder(), "short");
    ASSERT_NE(clip, nullptr);
    EXPECT_DOUBLE_EQ(clip->length(), 0.5);
}

TEST_F(Microphone, WithoutACaptureDeviceNothingRecordsOrIsWritten) {
    EXPECT_FALSE(mic().Start(300));
    EXPECT_FALSE(mic().isRecording());
    // Stopping without a recording gives null and does not even create the folder.
    EXPECT_EQ(mic().StopAndSave(folder(), "x"), nullptr);
    EXPECT_FALSE(Files::Exists(folder()));
}

TEST_F(Microphone, ANameThatIsNoSafeSegmentIsRefused) {
    mic().hasDevice = true;
    // Besides paths that lead elsewhere, a blank, an empty name and a bare extension are refused.
    for (const char* name : {"../x", "..", "a/b", "", "/etc/x", "rec 1", ".wav"}) {
        SCOPED_TRACE(name);
        // A refused save must still leave the recorder able to start again for the next name.
        ASSERT_TRUE(mic().Start(10));
        // Some sound is recorded, so the null below is due to the name and not to an empty
        // recording.
        mic().Hear(std::vector<std::int16_t>{1, 2, 3});
        EXPECT_EQ(mic().StopAndSave(folder(), name), nullptr);
        EXPECT_EQ(MicrophoneRecorder::Load(folder(), name), nullptr);
    }
    // This is where "../x" would have ended up.
    EXPECT_FALSE(Files::Exists(folder().parent_path() / "x.wav"));
    EXPECT_FALSE(Files::Exists(folder())) << "nothing was written";
}

TEST_F(Microphone, ALoadOfAMissingRecordingIsNull) {
    EXPECT_EQ(MicrophoneRecorder::Load(folder(), "never"), nullptr);
}

TEST_F(Microphone, ThePermissionIsGivenExactlyWhileACaptureDeviceExists) {
    auto& permission = rt().Service<MicrophonePermission>();
    EXPECT_EQ(permission.State(), PermissionState::Denied);
    std::vector<PermissionState> answers;
    // The answer arrives during the call, as no frame runs before the list is checked. The first
    // request comes without a device and the second with one.
    permission.Request([&](PermissionState s) { answers.push_back(s); });
    mic().hasDevice = true;
    permission.Request([&](PermissionState s) { answers.push_back(s); });
    EXPECT_EQ(permission.State(), PermissionState::Allowed);
    EXPECT_EQ(answers, (std::vector<PermissionState>{PermissionState::Denied, PermissionState::Allowed}))
        << "a request is answered, also when the answer is no";
    permission.OpenSettings();
    EXPECT_TRUE(log.Contains("setting")) << log.All();
}

}  // namespace
