#pragma once
// The end of the platform layer's life.

namespace platform::backend {

// Releases everything the platform layer opened, dependants first: the
// runtime's display list (with the text rasters, bitmaps and textures it
// holds), the cached images and sounds, the fonts and the font engine, the
// mixer and the audio device, the image decoders and SDL. Safe to call more
// than once; each piece opens again on its next use, so tests can go on
// after it.
void shutdown();

}  // namespace platform::backend
