// Which renderer a window draws with: a GL driver that rasterises on the CPU is slower than drawing the window's
// pixels directly, so such drivers get SDL's software renderer; a real GPU keeps the accelerated one.
#pragma once
#include <string>
#include <string_view>

namespace engine {

struct RendererChoice {
    bool software = false;
    std::string reason;  // for the log line
};

// gpu_device: the machine shows a GPU device node (without one GL can only rasterise on the CPU, and the
// driver is not even asked: loading it costs tens of MiB and a thread per core).
// gl_renderer: what the GL driver calls itself (GL_RENDERER), empty when no GL context could be made.
// override_value: CARDELOOM_RENDERER ("software", "gpu", or empty/"auto" to decide from the driver).
RendererChoice ChooseRenderer(bool gpu_device, std::string_view gl_renderer, std::string_view override_value);

// Whether the GL driver needs asking at all: not when overridden or when there is no GPU device.
bool NeedsGlProbe(bool gpu_device, std::string_view override_value);

// True for Mesa's CPU rasterisers (llvmpipe, softpipe, swrast) and other drivers that say they are software.
bool IsSoftwareGlDriver(std::string_view gl_renderer);

}  // namespace engine
