#pragma once
// The framework's entry points: package identity, window creation, the root
// display object, the clock and the request to quit.

#include <functional>
#include <memory>
#include <string>

namespace flash::display {
class Sprite;
class Stage;
}  // namespace flash::display

namespace flash {

class Lib {
public:
    // Window flags, as the framework numbers them.
    static constexpr int FULLSCREEN = 0x1;
    static constexpr int BORDERLESS = 0x2;
    static constexpr int RESIZABLE = 0x4;
    static constexpr int HARDWARE = 0x8;
    static constexpr int VSYNC = 0x10;
    static constexpr int HW_AA = 0x20;
    static constexpr int HW_AA_HIRES = 0x60;
    static constexpr int ALLOW_SHADERS = 0x80;
    static constexpr int REQUIRE_SHADERS = 0x100;
    static constexpr int DEPTH_BUFFER = 0x200;
    static constexpr int STENCIL_BUFFER = 0x400;

    struct PackageIdentity {
        std::string company;
        std::string file;
        std::string package;
        std::string version;
    };

    static void setPackage(const std::string& company, const std::string& file, const std::string& package,
                           const std::string& version);
    static const PackageIdentity& package();

    // Opens the window, calls onReady once the stage exists and runs the frame
    // loop until the window closes or exit() is asked for.
    static void create(std::function<void()> onReady, int width, int height, double frameRate,
                       unsigned backgroundColor, int flags, const std::string& title);

    // The window's title as create() was given it; empty before.
    static const std::string& title();

    // The root display object; its stage is the window's stage.
    static std::shared_ptr<display::Sprite> current();

    // Asks the frame loop to end after the current frame.
    static void exit();

    // Milliseconds since the program started (from the runtime's clock).
    static int getTimer();
};

}  // namespace flash
