// poopisland-tunes DIR: writes every composed tune as DIR/NAME.mid, for builds that
// render the music ahead of time (the browser build plays it as Vorbis).
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "content/tunes/tunes.h"
#include "platform/audio/audio_library.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: poopisland-tunes DIR\n";
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    for (const pi::TuneSource& tune : pi::ComposedTunes()) {
        const pi::ClipPtr clip = pi::MakeMusicClip(std::string(tune.name), tune.text);
        if (!clip || clip->midi.empty()) {
            std::cerr << "poopisland-tunes: " << tune.name << " does not compose\n";
            return 1;
        }
        const std::filesystem::path path = dir / (std::string(tune.name) + ".mid");
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(clip->midi.data()), static_cast<std::streamsize>(clip->midi.size()));
        if (!out) {
            std::cerr << "poopisland-tunes: cannot write " << path << "\n";
            return 1;
        }
        std::cout << path.string() << " " << clip->length << "\n";
    }
    return 0;
}
