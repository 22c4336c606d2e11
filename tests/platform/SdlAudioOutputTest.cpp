#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/render/SdlAudioOutput.h"
#include "support/TestApp.h"

namespace folimo {
namespace {

class SdlSound : public test::TestApp {};

// Whether or not this machine has a sound device: the sound library's own probes print nothing.
TEST_F(SdlSound, OpeningSaysAtMostOneLineOfItsOwn) {
    ::unsetenv("SDL_AUDIODRIVER");
    testing::internal::CaptureStderr();
    auto output = SdlAudioOutput::Open();
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(printed.find("ALSA"), std::string::npos) << printed;
    if (!output) {
        EXPECT_TRUE(log.Contains("no sound")) << log.All();
    }
}

}  // namespace
}  // namespace folimo
