#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <string>

// One answer of a pragma or query on a file opened straight through SQLite, as older builds do;
// empty when there is none.
inline std::string AskFile(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_stmt* s = nullptr;
    std::string answer;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
        if (const auto* text = sqlite3_column_text(s, 0)) answer = reinterpret_cast<const char*>(text);
    sqlite3_finalize(s);
    sqlite3_close(db);
    return answer;
}
