#include "progression/FileCRUD.h"

#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"

// The folder in force is asked for on every call, so that --data-dir and tests that switch
// folders always land in it; the paths made from it are kept while it stays the same (making the
// path cost more than the rest of a statistics file's save).
std::filesystem::path FileCRUD::GetPathOfFile(const std::string& fileName) {
    struct Kept {
        std::string name;
        std::filesystem::path path;
    };
    thread_local unsigned keptGeneration = 0;
    thread_local std::vector<Kept> kept;
    const unsigned generation = DataFolder::Generation();
    if (generation == 0 || generation != keptGeneration) {
        kept.clear();
        keptGeneration = generation;
    }
    for (const Kept& k : kept)
        if (k.name == fileName) return k.path;
    std::filesystem::path path = DataFolder::Path() / (fileName + ".txt");
    if (generation != 0) kept.push_back({fileName, path});
    return path;
}

void FileCRUD::SaveToFile(const std::string& data, const std::string& fileName,
                          const std::function<void(bool)>& callback) {
    std::string error;
    const bool saved = DataFolder::WriteFileAtomic(GetPathOfFile(fileName), data, &error);
    if (!saved) EngineLog::Error("Error saving to file with name :" + fileName + " ::: " + error);
    if (callback) callback(saved);
}

std::optional<std::string> FileCRUD::LoadFromFile(const std::string& fileName, std::string* error) {
    std::string readError;
    auto text = DataFolder::ReadFile(GetPathOfFile(fileName), &readError);
    if (!text && !readError.empty()) {
        if (error) {
            *error = readError;
        } else {
            EngineLog::Error("Failed to read the file " + fileName + ": " + readError);
        }
    } else if (error) {
        error->clear();
    }
    return text;
}

void FileCRUD::DeleteFile(const std::string& fileName) {
    const std::filesystem::path path = GetPathOfFile(fileName);
    std::error_code ec;
    const bool removed = std::filesystem::remove(path, ec);
    if (ec) {
        EngineLog::Error("Exception; " + ec.message());
    } else if (removed) {
        EngineLog::Info("File of name " + path.string() + " deleted");
    } else {
        EngineLog::Info("File of name " + path.string() + " not found");
    }
}

void FileCRUD::MoveAside(const std::string& fileName) {
    DataFolder::MoveAside(GetPathOfFile(fileName));
}
