// Stands in for poopisland-server --verifier-child in the pool's tests: a replay whose first
// byte is 'C' crashes it, 'H' hangs it, 'X' makes it answer garbage; any other is a match.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "server/verifier_child.h"

int main() {
    std::vector<std::uint8_t> file;
    for (;;) {
        std::uint8_t head[4];
        if (read(0, head, 4) != 4) return 0;
        const std::uint32_t size = head[0] | head[1] << 8 | head[2] << 16 | static_cast<std::uint32_t>(head[3]) << 24;
        file.resize(size);
        std::size_t got = 0;
        while (got < size) {
            const ssize_t n = read(0, file.data() + got, size - got);
            if (n <= 0) return 1;
            got += static_cast<std::size_t>(n);
        }
        const char first = size > 0 ? static_cast<char>(file[0]) : 0;
        if (first == 'C') std::abort();
        if (first == 'H') pause();
        const std::uint8_t answer[5] = {static_cast<std::uint8_t>(first == 'X' ? 77 : 0), 0, 0, 0, 0};
        if (!pi::server::WriteAll(1, answer, sizeof answer)) return 1;
    }
}
