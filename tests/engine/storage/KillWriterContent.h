#pragma once

#include <cstdint>
#include <optional>
#include <string>

// What the kill-during-write helper stores for one generation: a large file whose every byte
// depends on the generation, so a mix of two writes or a cut-off write is always visible.
namespace KillWriterContent {

inline std::string File(std::int64_t generation) {
    const std::string head = "generation " + std::to_string(generation) + "\n";
    std::string text = head;
    constexpr int kBlocks = 96;  // of 4 KiB: large enough that a kill often lands inside a write
    text.reserve(head.size() + kBlocks * 4096 + 32);
    for (int block = 0; block < kBlocks; ++block)
        text.append(4096, static_cast<char>('a' + (generation + block) % 26));
    text += "end " + std::to_string(generation) + "\n";
    return text;
}

inline std::string Blob(std::int64_t generation) {
    return "blob " + std::to_string(generation) + " " +
           std::string(4000, static_cast<char>('A' + generation % 26));
}

// The generation named by the file's first line, if it has one.
inline std::optional<std::int64_t> GenerationOf(const std::string& text, const std::string& word) {
    if (text.rfind(word + " ", 0) != 0) return std::nullopt;
    try {
        return std::stoll(text.substr(word.size() + 1));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace KillWriterContent
