#pragma once

namespace com::quillonworks::tumblewing {

// Registers the package identity, opens the window and hands the stage to
// the entry class.
class ApplicationMain {
public:
    static void main();
    static void onStageReady();
};

}  // namespace com::quillonworks::tumblewing
