#pragma once
// The time the last SDL_RenderPresent took, by interposing it in the
// benchmark's own program: with vsync (the GL renderer, even under Xvfb) the
// present waits for the display, and that wait is not work of the frame.
namespace bench {

double lastPresentMs();

}  // namespace bench
