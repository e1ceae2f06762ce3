#include "app/ApplicationMain.h"

#include <SDL.h>
#include <unistd.h>

#include <filesystem>

#include "app/Main.h"
#include "platform/flash/Lib.h"
#include "platform/flash/display/Stage.h"

namespace com::quillonworks::tumblewing {

using flash::Lib;

void ApplicationMain::main() {
    Lib::setPackage("Build", "SkitterBirdHD", "com.quillonworks.TumbleWing", "1.0.0");
    Lib::create(onStageReady, 1024, 768, 63.0, 0x000000,
                Lib::HARDWARE | Lib::VSYNC | Lib::DEPTH_BUFFER | Lib::STENCIL_BUFFER, "Skitter Bird HD");
}

void ApplicationMain::onStageReady() {
    auto& stage = *Lib::current()->stage();
    stage.align = flash::display::StageAlign::TOP_LEFT;
    stage.scaleMode = flash::display::StageScaleMode::NO_SCALE;
    Lib::current()->loaderInfo = flash::display::LoaderInfo::create();
    // Asset ids are paths relative to the program's folder, wherever it was started from.
    try {
        std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe");
        std::filesystem::current_path(exe.parent_path());
    } catch (...) {
        // Failures are ignored: the working directory stays as it was.
    }
    Main::main();
}

}  // namespace com::quillonworks::tumblewing
