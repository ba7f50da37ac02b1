/*
 * Reads, replaces, appends to and sets aside small files with plain system calls. Both writers
 * create the parent directory, write through WriteAll and flush the app's storage only after
 * success. Failures come back as a status or false.
 */
#include "platform/StorageFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "engine/Application.h"

namespace Lexigrove::Platform::StorageFile {
namespace {

bool WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  // One write may take only part of the text: if 4096 of 10000 bytes go out, the next round sends
  // the remaining 5904.
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

ReadResult Read(const std::string& path, std::size_t maxBytes) {
  ReadResult result;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    result.status = errno == ENOENT ? ReadStatus::Missing : ReadStatus::Failed;
    return result;
  }
  char buffer[8192];
  result.status = ReadStatus::Ok;
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      result.status = ReadStatus::Failed;
      break;
    }
    if (n == 0) break;
    // Checked before appending, so a file of exactly maxBytes is accepted and one byte more is
    // not.
    if (result.text.size() + static_cast<std::size_t>(n) > maxBytes) {
      result.status = ReadStatus::TooLarge;
      break;
    }
    result.text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  // Callers never see the part read before a failure.
  if (result.status != ReadStatus::Ok) result.text.clear();
  return result;
}

bool WriteAtomically(const std::string& path, const std::string& text) {
  std::error_code ec;
  const std::filesystem::path target(path);
  // The error code is not looked at: if the directory is missing, the open below fails.
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
  // In the same directory as the target, because rename cannot cross file systems.
  const std::string temporary = path + ".tmp";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  // The data must reach the disk before the rename; otherwise a power loss could leave the new
  // name on incomplete content.
  const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
  ::close(fd);
  if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  Engine::Application::FlushStorage();
  return true;
}

bool Append(const std::string& path, const std::string& text) {
  std::error_code ec;
  const std::filesystem::path target(path);
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const bool written = WriteAll(fd, text);
  ::close(fd);
  if (written) Engine::Application::FlushStorage();
  return written;
}

void SetAside(const std::string& path) {
  const std::string aside = path + ".damaged";
  ::unlink(aside.c_str());
  std::rename(path.c_str(), aside.c_str());
}

std::string Join(const std::string& directory, const std::string& name) {
  return (std::filesystem::path(directory) / name).string();
}

}  // namespace Lexigrove::Platform::StorageFile
