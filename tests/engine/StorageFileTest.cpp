// The storage's one reader and writer: only regular files are read, within a
// bound and without waiting on a pipe; a file is replaced whole, never
// through a link, even when its folder was deleted; appended lines never glue
// onto a torn last line.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "engine/StorageFile.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
namespace StorageFile = Engine::StorageFile;
using Lexigrove::Testing::TempDir;
using StorageFile::ReadStatus;

// A reader that waits on a pipe ends the test program instead of hanging it.
class Watchdog {
 public:
  // SIGALRM ends the process by default, so a read that blocks for 20 seconds stops the run.
  Watchdog() { alarm(20); }
  // Cancels the pending alarm, which belongs to the whole process and would otherwise go off
  // during a later test.
  ~Watchdog() { alarm(0); }
};

TEST(StorageFileTest, OnlyARegularFileWithinTheBoundIsRead) {
  TempDir dir;
  Watchdog watchdog;
  dir.Write("small", "twelve bytes");
  dir.Write("large", std::string(100'000, 'x'));
  ASSERT_EQ(mkfifo(dir.File("pipe").c_str(), 0600), 0);
  fs::create_directories(dir.File("folder"));
  fs::create_symlink(dir.File("small"), dir.File("link"));
  const int unixSocket = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socketPath = dir.File("socket");
  // The copy below writes no terminator. The zeroed address supplies it, so the path must be
  // strictly shorter than the array.
  ASSERT_LT(socketPath.size(), sizeof address.sun_path);
  socketPath.copy(address.sun_path, socketPath.size());
  // Binding is what creates the socket's entry in the folder; nothing needs to listen on it.
  ASSERT_EQ(bind(unixSocket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

  struct Case {
    const char* name;
    // The largest size accepted, inclusive: the twelve bytes of "small" pass at 12, while at 11
    // the read gives TooLarge and no text rather than a cut one.
    std::size_t bound;
    ReadStatus status;
    std::string text;
  };
  const Case cases[] = {
      {"small", 12, ReadStatus::Ok, "twelve bytes"}, {"link", 64, ReadStatus::Ok, "twelve bytes"},
      {"small", 11, ReadStatus::TooLarge, ""},       {"large", 65'536, ReadStatus::TooLarge, ""},
      {"missing", 64, ReadStatus::Missing, ""},      {"pipe", 64, ReadStatus::NotAFile, ""},
      {"folder", 64, ReadStatus::NotAFile, ""},      {"socket", 64, ReadStatus::NotAFile, ""},
      {"/dev/zero", 64, ReadStatus::NotAFile, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An absolute name is used as it stands, which lets the table reach /dev/zero, a device whose
    // data never ends.
    const std::string path = c.name[0] == '/' ? c.name : dir.File(c.name);
    const StorageFile::ReadResult read = StorageFile::Read(path, c.bound);
    EXPECT_EQ(read.status, c.status);
    EXPECT_EQ(read.text, c.text);
    // An error text must come with every status but Ok, and never with Ok.
    EXPECT_EQ(read.error.empty(), c.status == ReadStatus::Ok) << read.error;
  }
  close(unixSocket);
}

TEST(StorageFileTest, AWholeFileIsNeverWrittenThroughALinkAtItsTemporary) {
  TempDir outside;
  TempDir storage;
  outside.Write("victim", "not the game's");
  const std::string path = storage.File("house-ads.json");
  storage.Write("house-ads.json", "old");
  // Opening the temporary's name in the ordinary way would follow this link and overwrite the file
  // outside.
  fs::create_symlink(outside.File("victim"), path + ".tmp");

  std::string error;
  ASSERT_TRUE(StorageFile::WriteAtomically(path, "new", &error)) << error;
  EXPECT_EQ(outside.Read("victim"), "not the game's");
  // The status is taken without following links: if the link itself had been renamed into place, a
  // check that follows it would still see a regular file.
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
  EXPECT_EQ(storage.Read("house-ads.json"), "new");
  EXPECT_FALSE(fs::exists(fs::symlink_status(path + ".tmp")));

  // A temporary left behind by a crash is replaced, not appended to.
  storage.Write("house-ads.json.tmp", "a longer leftover of an older write");
  // The leftover is longer than the new text, so writing over it without emptying it first would
  // leave its tail in the result.
  ASSERT_TRUE(StorageFile::WriteAtomically(path, "newer", &error)) << error;
  EXPECT_EQ(storage.Read("house-ads.json"), "newer");
}

TEST(StorageFileTest, AFileWhoseFolderWasDeletedIsWrittenInItsFolderMadeAgain) {
  TempDir dir;
  const std::string path = dir.File("data/sdata/state.txt");
  std::string error;
  ASSERT_TRUE(StorageFile::WriteAtomically(path, "first", &error)) << error;
  fs::remove_all(dir.File("data"));
  // Both data and sdata are gone by now, so more than one level has to be made again.
  ASSERT_TRUE(StorageFile::WriteAtomically(path, "second", &error)) << error;
  EXPECT_EQ(dir.Read("data/sdata/state.txt"), "second");
  fs::remove_all(dir.File("data"));
  ASSERT_TRUE(StorageFile::AppendLines(dir.File("data/events.jsonl"), "{}\n", &error)) << error;
  EXPECT_EQ(dir.Read("data/events.jsonl"), "{}\n");
}

TEST(StorageFileTest, AnAppendCutsATornLastLineAndStartsOnAFreshLine) {
  TempDir dir;
  const std::string path = dir.File("queue.jsonl");
  struct Case {
    const char* name;
    // What follows the last newline counts as torn: in the third row the piece starting with
    // "time" has none, so the file is cut back to the end of the second line before the new one is
    // added.
    std::string before;
    std::string after;
  };
  const Case cases[] = {
      {"empty", "", "{\"n\":3}\n"},
      {"whole lines", "{\"n\":1}\n", "{\"n\":1}\n{\"n\":3}\n"},
      {"torn after whole lines", "{\"n\":1}\n{\"n\":2}\n{\"time\":5,\"na",
       "{\"n\":1}\n{\"n\":2}\n{\"n\":3}\n"},
      {"only a torn line", "{\"time\":5,\"na", "{\"n\":3}\n"},
      {"a torn line longer than a read", "{\"n\":1}\n" + std::string(10'000, 'x'), "{\"n\":1}\n{\"n\":3}\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dir.Write("queue.jsonl", c.before);
    std::string error;
    ASSERT_TRUE(StorageFile::AppendLines(path, "{\"n\":3}\n", &error)) << error;
    EXPECT_EQ(dir.Read("queue.jsonl"), c.after);
  }
}

TEST(StorageFileTest, AnAppendThatFailsPartWayLeavesNoTornLine) {
  TempDir dir;
  const std::string path = dir.File("queue.jsonl");
  dir.Write("queue.jsonl", "{\"n\":1}\n");
  // A child whose files may not grow past 20 bytes stands for a full disk.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Growing past the limit raises SIGXFSZ, which kills by default. With it ignored the write
    // fails instead, and the append gets to clean up and return false.
    signal(SIGXFSZ, SIG_IGN);
    // The file already holds 8 bytes, so at most 12 bytes of the longer new line fit before
    // writing fails.
    const rlimit limit{20, 20};
    setrlimit(RLIMIT_FSIZE, &limit);
    const bool appended = StorageFile::AppendLines(path, "{\"n\":2,\"long\":\"enough to pass the limit\"}\n");
    // Zero stands for the expected failure of the append. Leaving through _exit keeps the child
    // from running the exit handlers it inherited from the test program.
    _exit(appended ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the append reported success";
  EXPECT_EQ(dir.Read("queue.jsonl"), "{\"n\":1}\n");
  // The limit was set in the child alone, so the parent can append normally and show that the file
  // is still usable.
  ASSERT_TRUE(StorageFile::AppendLines(path, "{\"n\":3}\n"));
  EXPECT_EQ(dir.Read("queue.jsonl"), "{\"n\":1}\n{\"n\":3}\n");
}

}  // namespace
