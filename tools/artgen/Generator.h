#pragma once

#include <string>
#include <vector>

#include "ArtRequest.h"
#include "AssetNames.h"

namespace artgen {

// One file to write: a picture (from a request, or an atlas of requests) or a sound.
struct Job {
    enum Type { Picture, Atlas, Sound } type = Picture;
    std::string name;
    ArtRequest request;
    const artgen::Atlas* atlas = nullptr;
};

// Decides every file and its size: a size a layout or animation states wins, then an atlas's
// extent, then the committed placeholder's size (layouts are built around it), then the
// figure size of the master data, then the kind's default.
std::vector<Job> planJobs(const AssetNames& names, const std::string& sourceRoot);

class Canvas;

// The picture of a picture or atlas job.
Canvas renderPicture(const Job& job, const MasterData& master);
// The encoded bytes of a job's file.
std::string renderJob(const Job& job, const MasterData& master);

// Where a job's file goes under the generated resource root ("image/..." or "sound/...").
std::string outputPath(const Job& job);

}  // namespace artgen
