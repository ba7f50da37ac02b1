#pragma once
// Small files of the platform clients in the app's storage: read with a size
// bound, replaced atomically (temporary file, flush, rename), and set aside
// under a ".damaged" name when their content cannot be used.
#include <cstddef>
#include <optional>
#include <string>

namespace Lexigrove::Platform::StorageFile {

enum class ReadStatus { Ok, Missing, TooLarge, Failed };

struct ReadResult {
  ReadStatus status = ReadStatus::Missing;
  std::string text;
};

ReadResult Read(const std::string& path, std::size_t maxBytes);
// Replaces the file whole; false when it could not be written.
bool WriteAtomically(const std::string& path, const std::string& text);
// Appends text and flushes it to the operating system (it survives the
// process being killed); false when it could not be written.
bool Append(const std::string& path, const std::string& text);
// Renames the file to path + ".damaged" (replacing an older one).
void SetAside(const std::string& path);
// Joins a directory and a file name.
std::string Join(const std::string& directory, const std::string& name);

}  // namespace Lexigrove::Platform::StorageFile
