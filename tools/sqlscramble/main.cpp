// Scrambles a readable SQL build script into the form the game ships: every byte XORed with
// the script key of its database, the same keys the game unscrambles with.
//
//   sqlscramble master|user <input.sql> <output.sql>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "Common/GameSecrets.h"

namespace {

bool readFile(const std::string& path, std::string* out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Written beside the target and renamed, so a failed run never leaves half a script behind.
bool writeFile(const std::string& path, const std::string& bytes) {
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out || !out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return false;
    }
    return std::rename(temp.c_str(), path.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string kind = argc == 4 ? argv[1] : "";
    if (kind != "master" && kind != "user") {
        std::cerr << "usage: sqlscramble master|user <input.sql> <output.sql>\n";
        return 2;
    }
    std::string script;
    if (!readFile(argv[2], &script)) {
        std::cerr << "sqlscramble: cannot read " << argv[2] << "\n";
        return 1;
    }
    if (script.empty()) {
        std::cerr << "sqlscramble: " << argv[2] << " is empty\n";
        return 1;
    }
    const int key = kind == "master" ? GameSecrets::masterScriptKey() : GameSecrets::userScriptKey();
    const char mask = static_cast<char>(key & 0xFF);
    for (char& c : script) c = static_cast<char>(c ^ mask);
    if (!writeFile(argv[3], script)) {
        std::cerr << "sqlscramble: cannot write " << argv[3] << "\n";
        return 1;
    }
    return 0;
}
