// The art generator's work list: every picture is one independent job, so jobs can run on several threads.
#pragma once

#include "Canvas.h"

#include <functional>
#include <string>
#include <vector>

namespace artgen {

using Jobs = std::vector<std::function<void()>>;

void AddCardJobs(Jobs& jobs, Output& out);     // faces, backs, tables, piles, prefabs, catalogues
void AddUiJobs(Jobs& jobs, Output& out);       // buttons, panels, icons, effects
void AddVictoryJobs(Jobs& jobs, Output& out);  // victory paths, their thumbnails and catalogue
void AddAppIconJobs(Jobs& jobs, Output& out);  // the program's icon for the window and the desktop menu
void AddEffectJobs(Jobs& jobs, Output& out);   // particle art of the suit bursts
void AddWheelJobs(Jobs& jobs, Output& out);    // the prize wheel's face, rim, pointer, cap and button

// One picture of w x h pixels drawn by draw(Image&) and written to path.
template <typename Draw>
void AddPicture(Jobs& jobs, Output& out, int w, int h, std::string path, Draw draw) {
    jobs.push_back([&out, w, h, path = std::move(path), draw] {
        Image image(w, h);
        draw(image);
        out.Png(image, path);
    });
}

// Writes a sheet that tiles the faces, backs and table backgrounds found under root.
bool WriteContactSheet(const std::filesystem::path& root, const std::filesystem::path& sheet);

}  // namespace artgen
