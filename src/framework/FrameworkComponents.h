// The registration of the framework's components (sounds, localisation widgets, scenes) for prefabs.
#pragma once

namespace Corvinel {

void RegisterFrameworkComponents();

}  // namespace Corvinel
