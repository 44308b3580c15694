// Flat white UI icons on a 96 x 96 grid, drawn so the UI can tint them or set them on coloured buttons.
#pragma once

#include "Canvas.h"

#include <string>
#include <vector>

namespace artgen {

inline constexpr int kIconSize = 96;

// Names of every icon, as in "icon_<name>.png".
const std::vector<std::string>& IconNames();
void DrawIcon(Image& image, const std::string& name);

}  // namespace artgen
