// Not a test: bakes the named pictures into the screen tours' picture folder (tour_pictures.h).
//   tour_pictures FOLDER NAME...
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "tests/scenes/tour_pictures.h"

// Checks each name against the catalogue, has the catalogue produce the picture, then loads it
// back from the folder. The first failure ends the run with status 1, and too few arguments give
// 2.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: tour_pictures FOLDER NAME...\n";
        return 2;
    }
    pi::SpriteCatalogue& catalogue = pi::SpriteCatalogue::Instance();
    const std::vector<std::string> names = catalogue.Names();
    pi::test::KeepPicturesIn(argv[1]);
    for (int i = 2; i < argc; ++i) {
        if (std::find(names.begin(), names.end(), argv[i]) == names.end()) {
            std::cerr << "tour_pictures: no picture named " << argv[i] << "\n";
            return 1;
        }
        catalogue.Get(argv[i]);
        // A second cache on the same folder and version proves that the picture can be read from
        // there.
        if (!pi::PictureCache(argv[1], pi::test::kTourPicturesVersion).Load(argv[i])) {
            std::cerr << "tour_pictures: " << argv[i] << " could not be kept in " << argv[1] << "\n";
            return 1;
        }
    }
    return 0;
}
