/*
 * Reads and writes whole files in binary mode, so the text keeps its exact bytes, line endings
 * included.
 */
#include "tests/support/file_text.h"

#include <fstream>
#include <sstream>

std::string ReadFileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFileText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}
