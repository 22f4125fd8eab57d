#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/Json.h"
#include "progression/JsonHelper.h"

// The progression layer's files: one JSON text per store, named after its key with ".txt",
// in the persistent data folder. Saves replace the file atomically.
class FileCRUD {
public:
    static std::filesystem::path GetPathOfFile(const std::string& fileName);

    // Writes data as the whole file (folder created when missing), then callback(true); on a
    // failure logs "Error saving to file with name :<name> ::: <error>" and callback(false).
    // A crash during the save leaves the previous content whole.
    static void SaveToFile(const std::string& data, const std::string& fileName,
                           const std::function<void(bool)>& callback = {});

    // The file's text; nullopt when it does not exist (nothing is created). A file that
    // exists but cannot be read fills error when given (else logs it) and gives nullopt.
    static std::optional<std::string> LoadFromFile(const std::string& fileName, std::string* error = nullptr);

    static void DeleteFile(const std::string& fileName);

    // Keeps an unreadable store as "<name>.txt.bad" so the defaults written next lose nothing.
    static void MoveAside(const std::string& fileName);

    // Reads one record; nullopt when the file is missing or empty. A file that cannot be read
    // or parsed logs failureLog followed by the error text, is moved aside and gives nullopt.
    template <typename T>
    static std::optional<T> LoadObject(const std::string& fileName, std::string_view failureLog,
                                       EngineLog::Level level = EngineLog::Level::Error) {
        return LoadParsed<T>(fileName, failureLog, level, [](const std::string& text, std::string* error) {
            return FromJsonText<T>(text, error);
        });
    }

    // Reads a wrapper {"Items":[...]} file in the same way; nullopt also when it has no Items.
    template <typename T>
    static std::optional<std::vector<T>> LoadItems(const std::string& fileName, std::string_view failureLog,
                                                   EngineLog::Level level = EngineLog::Level::Error) {
        return LoadParsed<std::vector<T>>(fileName, failureLog, level,
                                          [](const std::string& text, std::string* error) {
                                              return JsonHelper::FromJsonWithObject<T>(text, error);
                                          });
    }

private:
    template <typename R, typename Parse>
    static std::optional<R> LoadParsed(const std::string& fileName, std::string_view failureLog,
                                       EngineLog::Level level, Parse parse) {
        std::string error;
        auto text = LoadFromFile(fileName, &error);
        if (text && !text->empty()) {
            if (auto parsed = parse(*text, &error)) return parsed;
        }
        if (!error.empty()) {
            EngineLog::Write(level, std::string(failureLog) + error);
            MoveAside(fileName);
        }
        return std::nullopt;
    }
};
