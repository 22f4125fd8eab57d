// Test helper: rewrites one large file and two preferences as fast as it can until it is
// killed, each generation one after the last one it finds committed. Usage: storage_kill_writer FOLDER
// With "open" after the folder it only opens the store (which rebuilds a file in an older layout)
// and ends.
#include <unistd.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"
#include "tests/engine/storage/KillWriterContent.h"

int main(int argc, char** argv) {
    if (argc != 2 && !(argc == 3 && std::string(argv[2]) == "open")) return 2;
    const std::filesystem::path folder = argv[1];
    auto prefs = Preferences::Open(folder / "prefs.db");
    if (argc == 3) return 0;
    std::int64_t generation = prefs->GetInt("generation", 0) + 1;
    if (::write(STDOUT_FILENO, "r", 1) != 1) return 3;  // ready: the parent may kill from now on
    for (;; ++generation) {
        if (!DataFolder::WriteFileAtomic(folder / "store.txt", KillWriterContent::File(generation))) return 4;
        // The generation goes last, so whatever it names was fully written before it.
        prefs->SetString("blob", KillWriterContent::Blob(generation));
        prefs->SetInt("generation", static_cast<int>(generation));
    }
}
