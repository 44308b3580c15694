// Registers the services' components under the type names their prefabs use.
#pragma once

namespace cardeloom {

void RegisterServiceComponents();

}  // namespace cardeloom
