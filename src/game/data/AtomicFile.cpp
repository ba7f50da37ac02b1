/*
 * Replaces a file by writing a temporary neighbour, flushing it, renaming it over the target and
 * then flushing the directory. The order carries the guarantee: the data must be on disk before
 * the name points to it. Failures up to the rename go through one helper that also removes the
 * temporary file.
 */
#include "game/data/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/Application.h"

namespace Lexigrove::Data {
namespace {

std::string Failure(const std::string& what, const std::string& path, int errorNumber) {
  return what + " \"" + path + "\": " + std::strerror(errorNumber);
}

// write may take fewer bytes than asked, so the loop goes on from where it stopped; a call
// interrupted by a signal is simply repeated.
bool WriteAll(int fd, std::string_view contents) {
  const char* data = contents.data();
  std::size_t left = contents.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  return true;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::string_view contents, std::string* error) {
  // In the same directory, and so normally on the same file system, which rename needs to replace
  // the target in one step.
  const std::string temporary = path + ".tmp";
  auto fail = [&](const std::string& reason) {
    if (error) *error = reason;
    ::unlink(temporary.c_str());
    return false;
  };

  // O_TRUNC clears what an interrupted earlier run may have left; mode 0600 lets only the owner
  // read a newly created file.
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return fail(Failure("cannot create", temporary, errno));
  if (!WriteAll(fd, contents)) {
    // Saved first, because close may change errno.
    const int errorNumber = errno;
    ::close(fd);
    return fail(Failure("cannot write", temporary, errorNumber));
  }
  if (::fsync(fd) != 0) {
    const int errorNumber = errno;
    ::close(fd);
    return fail(Failure("cannot flush", temporary, errorNumber));
  }
  if (::close(fd) != 0) return fail(Failure("cannot close", temporary, errno));
  if (::rename(temporary.c_str(), path.c_str()) != 0)
    return fail(Failure("cannot rename \"" + temporary + "\" to", path, errno));

  // The new name is only durable once the directory itself is on disk.
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  // A bare file name has an empty parent path, which open would reject; "." names the same
  // directory.
  const std::string directory = parent.empty() ? std::string(".") : parent.string();
  const int dirFd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) {
    if (error) *error = Failure("cannot open directory", directory, errno);
    return false;
  }
  // Some file systems cannot flush a directory (EINVAL); the rename stands there.
  if (::fsync(dirFd) != 0 && errno != EINVAL) {
    const int errorNumber = errno;
    ::close(dirFd);
    if (error) *error = Failure("cannot flush directory", directory, errorNumber);
    return false;
  }
  ::close(dirFd);
  Engine::Application::FlushStorage();
  return true;
}

}  // namespace Lexigrove::Data
