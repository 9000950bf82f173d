#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <string>
#include <thread>

#include "engine/core/WriteAll.h"

namespace {

std::string Pattern(size_t size) {
  std::string data(size, '\0');
  for (size_t i = 0; i < size; ++i) data[i] = static_cast<char>(i * 7 % 251);
  return data;
}

// A temporary file, removed again when the test ends.
struct TempFile {
  std::string path = (::testing::TempDir() + "/write-all-XXXXXX");
  int fd = ::mkstemp(path.data());
  ~TempFile() {
    if (fd >= 0) ::close(fd);
    ::unlink(path.c_str());
  }
  off_t Size() const {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_size : -1;
  }
};

}  // namespace

// A signal landing while the writer is blocked on a full pipe makes write()
// return early (a short count, or EINTR before any byte moved); every byte
// must still arrive once, in order.
TEST(WriteAll, InterruptedWritesToAFullPipeDeliverEveryByteInOrder) {
  struct sigaction quiet = {};
  struct sigaction old = {};
  quiet.sa_handler = [](int) {};
  sigemptyset(&quiet.sa_mask);
  quiet.sa_flags = 0;  // no SA_RESTART: the blocked write() returns early
  ASSERT_EQ(::sigaction(SIGUSR1, &quiet, &old), 0);

  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  const std::string data = Pattern(1 << 20);
  pthread_t writer = ::pthread_self();
  std::string received;
  std::thread reader([&] {
    char buffer[4096];
    for (;;) {
      ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      received.append(buffer, static_cast<size_t>(n));
      ::pthread_kill(writer, SIGUSR1);
    }
  });
  bool ok = Engine::WriteAll(pipeFds[1], data.data(), data.size());
  ::close(pipeFds[1]);
  reader.join();  // no signal is sent after this, so the old handler can come back
  ::close(pipeFds[0]);
  ::sigaction(SIGUSR1, &old, nullptr);

  EXPECT_TRUE(ok);
  EXPECT_EQ(received.size(), data.size());
  EXPECT_TRUE(received == data);
}

TEST(WriteAll, FailuresReturnFalseWithTheWriteErrno) {
  struct Case {
    const char* name;
    bool closedDescriptor;  // write to a number that was a descriptor a moment ago
    rlim_t sizeLimit;       // file size limit while writing
    size_t size;
    int expectErrno;
    off_t expectBytes;  // bytes the file holds afterwards
  };
  const Case cases[] = {
      {"closed descriptor", true, RLIM_INFINITY, 10, EBADF, 0},
      // The first write is cut short at the limit; the retry for the rest fails.
      {"short write, then the size limit", false, 100, 300, EFBIG, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFile file;
    ASSERT_GE(file.fd, 0);
    int fd = file.fd;
    if (c.closedDescriptor) {
      fd = ::dup(file.fd);
      ::close(fd);
    }
    const std::string data = Pattern(c.size);

    auto oldXfsz = std::signal(SIGXFSZ, SIG_IGN);
    rlimit oldLimit{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &oldLimit), 0);
    rlimit limit = oldLimit;
    limit.rlim_cur = std::min(c.sizeLimit, oldLimit.rlim_max);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    bool ok = Engine::WriteAll(fd, data.data(), data.size());
    int error = errno;
    ::setrlimit(RLIMIT_FSIZE, &oldLimit);
    std::signal(SIGXFSZ, oldXfsz);

    EXPECT_FALSE(ok);
    EXPECT_EQ(error, c.expectErrno);
    EXPECT_EQ(file.Size(), c.expectBytes);
  }
}
