#pragma once
// Replaces a file's contents so that a crash or power loss at any moment
// leaves either the old or the new file whole: the text goes to a temporary
// file beside it, is flushed to disk, renamed over the old file, and the
// directory is flushed.
#include <string>
#include <string_view>

namespace Lexigrove::Data {

// False, with the reason in *error, when any step fails; the old file is then
// untouched and the temporary file removed.
bool WriteFileAtomically(const std::string& path, std::string_view contents, std::string* error);

}  // namespace Lexigrove::Data
