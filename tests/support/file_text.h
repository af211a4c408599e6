// Whole files as text, for tests that damage a file or check that a save was left alone.
#pragma once
#include <filesystem>
#include <string>

std::string ReadFileText(const std::filesystem::path& path);   // "" when the file cannot be read
void WriteFileText(const std::filesystem::path& path, const std::string& text);
