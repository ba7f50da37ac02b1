#pragma once
// The one way files are kept in the app's storage, for every store (the saved
// game, the platform clients' files and any store added later):
// - a reader takes only a regular file, never waits on a pipe or a device,
//   and reads at most a bound; its caller sets a refused or damaged file
//   aside (SetAside) and starts afresh;
// - a whole file is replaced atomically: a temporary beside it is created
//   afresh (a leftover, or a link in its place, is removed first, and it is
//   never opened through a link), flushed, renamed over the file, and the
//   folder is flushed; a missing folder is made again first;
// - an append adds whole lines, never glued onto a torn last line.
#include <cstddef>
#include <string>
#include <string_view>

namespace Engine::StorageFile {

enum class ReadStatus { Ok, Missing, TooLarge, NotAFile, Failed };

struct ReadResult {
  ReadStatus status = ReadStatus::Missing;
  std::string text;   // the whole file when Ok, else empty
  std::string error;  // why, for a log line, when not Ok
};

// Reads the whole file when it is a regular file (a link to one is followed)
// of at most maxBytes bytes; never reads much more than maxBytes, whatever
// the file claims to be.
ReadResult Read(const std::string& path, std::size_t maxBytes);

// Replaces the file whole; false, with the reason in *error, when a step
// failed (the old file is then untouched and the temporary removed).
bool WriteAtomically(const std::string& path, std::string_view text, std::string* error = nullptr);

// Appends lines (text ends with a newline) and hands them to the operating
// system (they survive the process being killed). A torn last line left by an
// earlier write is cut first, and a write that fails part way is undone, so
// that every line starts on a line of its own. False when nothing was added.
bool AppendLines(const std::string& path, std::string_view text, std::string* error = nullptr);

// Renames the file to path + ".damaged" (replacing an older one).
void SetAside(const std::string& path);

// Joins a directory and a file name.
std::string Join(const std::string& directory, const std::string& name);

}  // namespace Engine::StorageFile
