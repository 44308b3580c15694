// The theme screens by the type names their prefabs use.
#pragma once

namespace cardeloom {
void RegisterThemesComponents();
}
