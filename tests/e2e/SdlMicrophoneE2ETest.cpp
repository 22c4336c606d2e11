#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/audio/SdlMicrophone.h"
#include "support/TestApp.h"

using namespace folimo;

namespace {

// Here, not with the recorder's other tests: SDL's sound system keeps what it allocates in
// the message bus library, which only this binary tells the leak checker about.
class SdlRecorder : public test::TestApp {};

// The real recorder with SDL's silent driver: it has no capture device and fails cleanly.
TEST_F(SdlRecorder, WithoutACaptureDeviceFailsCleanly) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto sdl = SdlMicrophone::Open();
    if (!sdl) GTEST_SKIP() << "built without SDL2, or its sound system does not start here";
    EXPECT_FALSE(sdl->HasCaptureDevice());
    EXPECT_FALSE(sdl->Start(300));
    EXPECT_EQ(sdl->StopAndSave(dataPath() / "recordings", "x"), nullptr);
    EXPECT_TRUE(log.Contains("no capture device")) << log.All();
}

}  // namespace
