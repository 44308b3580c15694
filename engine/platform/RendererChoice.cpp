// The renderer choice from what the GL driver reports and the environment override.
#include "engine/platform/RendererChoice.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Picks the software or the GPU renderer from the override, the presence of a GPU device and the
// GL driver's name, in that order, comparing text in lower case.
std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}
}  // namespace

bool IsSoftwareGlDriver(std::string_view gl_renderer) {
    std::string r = Lower(gl_renderer);
    // Matched as substrings, since drivers add details around the name: "llvmpipe (LLVM, 256
    // bits)" counts as software.
    for (const char* word : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "lavapipe"})
        if (r.find(word) != std::string::npos) return true;
    return false;
}

// An unknown override still probes, because ChooseRenderer then decides from the driver too.
bool NeedsGlProbe(bool gpu_device, std::string_view override_value) {
    std::string o = Lower(override_value);
    return gpu_device && o != "software" && o != "gpu";
}

RendererChoice ChooseRenderer(bool gpu_device, std::string_view gl_renderer, std::string_view override_value) {
    std::string o = Lower(override_value);
    // The override is tested before the hardware, so "gpu" or "GPU" wins even when no GPU device
    // was found.
    if (o == "software") return {true, "CARDELOOM_RENDERER=software"};
    if (o == "gpu") return {false, "CARDELOOM_RENDERER=gpu"};
    if (!o.empty() && o != "auto")
        Log::Warning("render: CARDELOOM_RENDERER=\"{}\" is not software, gpu or auto; choosing from the driver",
                     override_value);
    if (!gpu_device) return {true, "no GPU device"};
    if (gl_renderer.empty()) return {true, "no GL driver"};
    if (IsSoftwareGlDriver(gl_renderer))
        return {true, "the GL driver \"" + std::string(gl_renderer) + "\" draws on the CPU"};
    return {false, "the GL driver \"" + std::string(gl_renderer) + "\" is a GPU"};
}

}  // namespace engine
