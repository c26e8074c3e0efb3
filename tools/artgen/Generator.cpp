/*
 * Turns the collected names into a list of files to write and renders each one to bytes. planJobs
 * settles kind, size and seed up front, renderJob draws or synthesizes from that, and outputPath
 * says where the bytes belong. Atlas jobs point into the AssetNames they were planned from, so it
 * must outlive them with its atlas list unchanged.
 */
#include "Generator.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>

#include "Canvas.h"
#include "NameClassifier.h"
#include "PngWriter.h"
#include "Random.h"
#include "WavWriter.h"
#include "art/Drawing.h"
#include "sound/Sounds.h"

namespace artgen {

namespace {

// Reads the size of a committed picture from its IHDR, or {0, 0}.
Size committedSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char b[24] = {};
    // A missing or short file, or one without these PNG marks, gives {0, 0}, which planJobs takes
    // as no committed size.
    if (!in.read(reinterpret_cast<char*>(b), sizeof b) || b[0] != 0x89 || b[1] != 'P' || b[12] != 'I')
        return {};
    // PNG stores numbers with the high byte first; the width is at byte 16 and the height at byte
    // 20.
    auto be = [&](int at) { return (b[at] << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3]; };
    return Size{be(16), be(20)};
}

// Lets "image/a.png" and "a.png" lead to the same file, since callers put the directory in front
// themselves.
std::string withoutRoot(const std::string& name, const char* dir) {
    const std::string prefix = std::string(dir) + "/";
    return name.compare(0, prefix.size(), prefix) == 0 ? name.substr(prefix.size()) : name;
}

std::string lowerStem(const std::string& name) {
    std::string s = name.substr(name.find_last_of('/') == std::string::npos ? 0 : name.find_last_of('/') + 1);
    if (s.find('.') != std::string::npos) s.erase(s.find_last_of('.'));
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

Canvas drawRequest(const ArtRequest& r) {
    Canvas canvas(r.size.w, r.size.h);
    drawPicture(canvas, r);
    return canvas;
}

}  // namespace

std::vector<Job> planJobs(const AssetNames& names, const std::string& sourceRoot) {
    std::vector<Job> jobs;
    for (const std::string& name : names.pictures) {
        Job job;
        job.name = name;
        job.request = classify(name, names.master);
        for (const Atlas& atlas : names.atlases) {
            if (atlas.image != name) continue;
            job.type = Job::Atlas;
            job.atlas = &atlas;
            // The sheet must hold its furthest frame edges: frames 20x20 at (10, 10) and 32x16 at
            // (40, 0) need 72x30.
            Size extent{1, 1};
            for (const auto& f : atlas.frames) {
                extent.w = std::max(extent.w, f.x + f.w);
                extent.h = std::max(extent.h, f.y + f.h);
            }
            job.request.size = extent;
        }
        auto stated = names.statedSizes.find(name);
        if (stated != names.statedSizes.end()) {
            // An atlas keeps its extent even when a size is stated, because its frame rectangles
            // are in pixels of that sheet.
            if (job.type != Job::Atlas) job.request.size = stated->second;
        } else if (job.type != Job::Atlas) {
            const Size committed =
                committedSize(sourceRoot + "/Resources/image/" + withoutRoot(name, "image"));
            // Replaces the size classify chose, including a figure size from the master data.
            if (committed.w > 0 && committed.h > 0) job.request.size = committed;
        }
        jobs.push_back(job);
    }
    for (const std::string& name : names.sounds) {
        Job job;
        job.type = Job::Sound;
        job.name = name;
        job.request.name = name;
        job.request.stem = lowerStem(name);
        // The seed comes from the stem, so directory and extension do not change the sound.
        job.request.seed = hashString(job.request.stem);
        jobs.push_back(job);
    }
    return jobs;
}

Canvas renderPicture(const Job& job, const MasterData& master) {
    if (job.type != Job::Atlas) return drawRequest(job.request);
    Canvas sheet(job.request.size.w, job.request.size.h);
    for (const auto& f : job.atlas->frames) {
        // A frame is drawn by its own name as if it were a separate picture, but at the
        // rectangle's size. Drawing it on its own canvas keeps it from spilling into its
        // neighbours.
        ArtRequest frame = classify(f.name, master);
        frame.size = Size{f.w, f.h};
        sheet.paste(drawRequest(frame), f.x, f.y);
    }
    return sheet;
}

std::string renderJob(const Job& job, const MasterData& master) {
    if (job.type != Job::Sound) return encodePng(renderPicture(job, master));
    const ArtRequest& r = job.request;
    switch (soundKindFor(r.stem)) {
        case SoundKind::Music:
            return encodeWav(synthesizeMusic(r.stem, r.seed));
        case SoundKind::Jingle:
            return encodeWav(synthesizeJingle(r.stem));
        default:
            return encodeWav(synthesizeEffect(r.stem, r.seed));
    }
}

std::string outputPath(const Job& job) {
    return job.type == Job::Sound ? "sound/" + withoutRoot(job.name, "sound")
                                  : "image/" + withoutRoot(job.name, "image");
}

}  // namespace artgen
