#include "engine/StorageFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/Application.h"

namespace Engine::StorageFile {
namespace {

std::string Quoted(const std::string& path) {
  return "\"" + path + "\"";
}

std::string Failure(const std::string& what, const std::string& path, int errorNumber) {
  return what + " " + Quoted(path) + ": " + std::strerror(errorNumber);
}

bool WriteAll(int fd, std::string_view text) {
  std::size_t done = 0;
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

void MakeFolderOf(const std::string& path) {
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (parent.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(parent, ec);  // a failure shows in the open that follows
}

// The offset just past the last newline before `size` (0 when there is none).
bool LastLineEnd(int fd, off_t size, off_t& end) {
  char buffer[4096];
  off_t stop = size;
  while (stop > 0) {
    const off_t start = std::max<off_t>(0, stop - static_cast<off_t>(sizeof buffer));
    const auto length = static_cast<std::size_t>(stop - start);
    ssize_t n;
    do {
      n = ::pread(fd, buffer, length, start);
    } while (n < 0 && errno == EINTR);
    if (n != static_cast<ssize_t>(length)) return false;
    for (std::size_t i = length; i > 0; --i) {
      if (buffer[i - 1] == '\n') {
        end = start + static_cast<off_t>(i);
        return true;
      }
    }
    stop = start;
  }
  end = 0;
  return true;
}

}  // namespace

ReadResult Read(const std::string& path, std::size_t maxBytes) {
  ReadResult result;
  auto refuse = [&](ReadStatus status, std::string reason) {
    result.status = status;
    result.text.clear();
    result.error = std::move(reason);
    return result;
  };
  struct stat before {};
  if (::stat(path.c_str(), &before) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return refuse(ReadStatus::Missing, "no file " + Quoted(path));
    return refuse(ReadStatus::Failed, Failure("cannot open", path, errno));
  }
  // A directory, a pipe, a socket or a device is never a file of ours (a pipe
  // would block the game before its first frame).
  if (!S_ISREG(before.st_mode)) return refuse(ReadStatus::NotAFile, Quoted(path) + " is not a regular file");
  // Without blocking, in case a pipe took the file's place since.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return refuse(ReadStatus::Failed, Failure("cannot open", path, errno));
  struct stat opened {};
  if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
    ::close(fd);
    return refuse(ReadStatus::NotAFile, Quoted(path) + " is not a regular file");
  }
  // Room for the size the file claims (up to the bound) is made once.
  result.text.reserve(
      std::min<std::size_t>(static_cast<std::size_t>(std::max<off_t>(opened.st_size, 0)), maxBytes) + 1);
  char buffer[65536];
  result.status = ReadStatus::Ok;
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int errorNumber = errno;
      ::close(fd);
      return refuse(ReadStatus::Failed, Failure("cannot read", path, errorNumber));
    }
    if (n == 0) break;
    if (result.text.size() + static_cast<std::size_t>(n) > maxBytes) {
      ::close(fd);
      return refuse(ReadStatus::TooLarge,
                    Quoted(path) + " is larger than " + std::to_string(maxBytes) + " bytes");
    }
    result.text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return result;
}

bool WriteAtomically(const std::string& path, std::string_view text, std::string* error) {
  const std::string temporary = path + ".tmp";
  auto fail = [&](const std::string& reason) {
    if (error) *error = reason;
    ::unlink(temporary.c_str());
    return false;
  };
  // The data folder may have been deleted while the game runs.
  MakeFolderOf(path);
  // A temporary left by a crash, or anything put in its place (a link above
  // all), goes; the new one is made afresh and never through a link.
  if (::unlink(temporary.c_str()) != 0 && errno != ENOENT)
    return fail(Failure("cannot remove the old", temporary, errno));
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    if (error) *error = Failure("cannot create", temporary, errno);
    return false;  // what is there now is not ours to remove
  }
  if (!WriteAll(fd, text)) {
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
    return fail(Failure("cannot rename " + Quoted(temporary) + " to", path, errno));

  // The new name is only durable once the folder itself is on disk.
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  const std::string folder = parent.empty() ? std::string(".") : parent.string();
  const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd < 0) {
    if (error) *error = Failure("cannot open directory", folder, errno);
    return false;
  }
  // Some file systems cannot flush a folder (EINVAL); the rename stands there.
  if (::fsync(folderFd) != 0 && errno != EINVAL) {
    const int errorNumber = errno;
    ::close(folderFd);
    if (error) *error = Failure("cannot flush directory", folder, errorNumber);
    return false;
  }
  ::close(folderFd);
  Application::FlushStorage();
  return true;
}

bool AppendLines(const std::string& path, std::string_view text, std::string* error) {
  auto fail = [&](const std::string& reason) {
    if (error) *error = reason;
    return false;
  };
  MakeFolderOf(path);
  const int fd =
      ::open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd < 0) return fail(Failure("cannot open", path, errno));
  struct stat opened {};
  if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
    ::close(fd);
    return fail(Quoted(path) + " is not a regular file");
  }
  // A torn last line (a crash or a full disk during an earlier write) is cut,
  // so that the new lines start on a line of their own.
  off_t size = opened.st_size;
  if (size > 0) {
    char last = '\n';
    if (::pread(fd, &last, 1, size - 1) != 1) {
      const int errorNumber = errno;
      ::close(fd);
      return fail(Failure("cannot read", path, errorNumber));
    }
    off_t end = size;
    if (last != '\n' && (!LastLineEnd(fd, size, end) || ::ftruncate(fd, end) != 0)) {
      const int errorNumber = errno;
      ::close(fd);
      return fail(Failure("cannot cut the torn last line of", path, errorNumber));
    }
    size = end;
  }
  if (!WriteAll(fd, text)) {
    const int errorNumber = errno;
    // Half a line is taken back where the storage lets it; else the next append cuts it.
    [[maybe_unused]] const int undone = ::ftruncate(fd, size);
    ::close(fd);
    return fail(Failure("cannot write", path, errorNumber));
  }
  ::close(fd);
  Application::FlushStorage();
  return true;
}

void SetAside(const std::string& path) {
  const std::string aside = path + ".damaged";
  ::unlink(aside.c_str());
  std::rename(path.c_str(), aside.c_str());
}

std::string Join(const std::string& directory, const std::string& name) {
  return (std::filesystem::path(directory) / name).string();
}

}  // namespace Engine::StorageFile
