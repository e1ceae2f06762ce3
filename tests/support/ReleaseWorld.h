#pragma once
// What a test's world holds, let go of when the test ends as the program
// lets go of it at exit: the stage and everything on it, the cached images
// and sounds, the open fonts. The next test builds its world afresh, and a
// leak checker sees each test clean up after itself.

#include "platform/backend/Fonts.h"
#include "platform/openfl/Assets.h"
#include "platform/runtime/Runtime.h"

namespace skitter_test {

inline void releaseWorld() {
    platform::Runtime::get().shutdown();
    openfl::Assets::clearCache();
    platform::backend::closeFonts();
}

}  // namespace skitter_test
