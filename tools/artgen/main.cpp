// Writes the game's pictures and sounds from their names. Scans the project for every name the
// data, layouts, animations, atlases and code use, draws each one, and writes the files under
// the generated resource root (found before the committed Resources/ at run time).
//
//   artgen --source <repository> --out <generated resources> [--manifest FILE [--depfile FILE]]
//          [--contact-sheet FILE [--only WORD]]

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ContactSheet.h"
#include "Generator.h"
#include "NameClassifier.h"
#include "PngWriter.h"
#include "ProjectScan.h"

namespace fs = std::filesystem;
using namespace artgen;

namespace {

struct Options {
    std::string source, out, manifest, depfile, contactSheet, only;
};

bool parseArgs(int argc, char** argv, Options* o) {
    const std::pair<const char*, std::string Options::*> kFlags[] = {
        {"--source", &Options::source},
        {"--out", &Options::out},
        {"--manifest", &Options::manifest},
        {"--depfile", &Options::depfile},
        {"--contact-sheet", &Options::contactSheet},
        {"--only", &Options::only}};
    for (int i = 1; i + 1 < argc; i += 2) {
        auto flag = std::find_if(std::begin(kFlags), std::end(kFlags),
                                 [&](const auto& f) { return std::string(argv[i]) == f.first; });
        if (flag == std::end(kFlags)) return false;
        o->*(flag->second) = argv[i + 1];
    }
    return argc % 2 == 1 && !o->source.empty() && !o->out.empty();
}

bool sameContent(const fs::path& p, const std::string& bytes) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    const std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return old == bytes;
}

// Unchanged files are left alone (their times too); changed ones are written beside and
// renamed, so a reader never sees half a file.
bool writeIfChanged(const fs::path& p, const std::string& bytes, std::string* error) {
    if (bytes.empty()) return *error = "nothing encoded for " + p.string(), false;
    if (sameContent(p, bytes)) return true;
    std::error_code ec;
    fs::create_directories(p.parent_path(), ec);
    const fs::path temp = p.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out || !out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
            return *error = "cannot write " + temp.string(), false;
        }
    }
    fs::rename(temp, p, ec);
    if (ec) return *error = "cannot rename " + temp.string() + ": " + ec.message(), false;
    return true;
}

std::string escaped(const std::string& path) {
    std::string out;
    for (char c : path) {
        if (c == ' ' || c == '#') out += '\\';
        if (c == '$') out += '$';
        out += c;
    }
    return out;
}

std::string makeDepfile(const std::string& target, const std::vector<std::string>& inputs) {
    std::string text = escaped(target) + ":";
    for (const auto& in : inputs) text += " \\\n  " + escaped(in);
    return text + "\n";
}

std::string describe(const Job& job) {
    if (job.type == Job::Sound) return outputPath(job) + " sound";
    return outputPath(job) + " " + (job.type == Job::Atlas ? "atlas" : kindName(job.request.kind)) + " " +
           std::to_string(job.request.size.w) + "x" + std::to_string(job.request.size.h);
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    if (!parseArgs(argc, argv, &opt)) {
        std::cerr << "usage: artgen --source <repository> --out <generated resources> [--manifest FILE "
                     "[--depfile FILE]]\n"
                     "              [--contact-sheet FILE [--only WORD]]\n";
        return 2;
    }
    std::vector<std::string> warnings;
    std::vector<std::string> inputs;
    const AssetNames names = scanProject(opt.source, opt.out, &warnings, &inputs);
    for (const auto& w : warnings) std::cerr << "artgen: warning: " << w << "\n";
    const std::vector<Job> jobs = planJobs(names, opt.source);

    if (!opt.contactSheet.empty()) {
        ContactSheet sheet(128, 16);
        for (const Job& job : jobs) {
            if (job.type != Job::Sound && job.name.find(opt.only) != std::string::npos) {
                sheet.add(renderPicture(job, names.master));
            }
        }
        std::string error;
        if (!writeIfChanged(opt.contactSheet, encodePng(sheet.build()), &error)) {
            std::cerr << "artgen: " << error << "\n";
            return 1;
        }
        return 0;
    }

    // Pictures are independent, so they are drawn on every core.
    std::atomic<size_t> next{0};
    std::mutex errorsLock;
    std::vector<std::string> errors;
    auto worker = [&] {
        for (size_t i = next++; i < jobs.size(); i = next++) {
            std::string error;
            if (!writeIfChanged(fs::path(opt.out) / outputPath(jobs[i]), renderJob(jobs[i], names.master),
                                &error)) {
                std::lock_guard<std::mutex> lock(errorsLock);
                errors.push_back(error);
            }
        }
    };
    std::vector<std::thread> pool;
    const unsigned cores = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    for (unsigned i = 0; i < cores; ++i) pool.emplace_back(worker);
    for (auto& t : pool) t.join();
    for (const auto& e : errors) std::cerr << "artgen: error: " << e << "\n";
    if (!errors.empty()) return 1;

    if (!opt.manifest.empty()) {
        std::string text;
        for (const Job& job : jobs) text += describe(job) + "\n";
        std::string error;
        if (!writeIfChanged(opt.manifest, text.empty() ? "\n" : text, &error)) {
            std::cerr << "artgen: " << error << "\n";
            return 1;
        }
        // The build compares the manifest's time with its inputs, so touch it even if unchanged.
        std::error_code ec;
        fs::last_write_time(opt.manifest, fs::file_time_type::clock::now(), ec);
        // Generated animation files change without any source file changing, so the build
        // learns every file read from a depfile.
        if (!opt.depfile.empty() && !writeIfChanged(opt.depfile, makeDepfile(opt.manifest, inputs), &error)) {
            std::cerr << "artgen: " << error << "\n";
            return 1;
        }
    }
    std::cout << "artgen: " << jobs.size() << " files (" << names.pictures.size() << " pictures, "
              << names.sounds.size() << " sounds) in " << opt.out << "\n";
    return 0;
}
