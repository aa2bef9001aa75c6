#include "engine/prefs/StoreLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace eng {

StoreLock& StoreLock::operator=(StoreLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

StoreLock::~StoreLock() {
  if (fd_ >= 0) ::close(fd_);  // closing releases the lock; the lock file itself stays
}

std::filesystem::path StoreLock::fileFor(const std::filesystem::path& store) {
  std::filesystem::path lock = store;
  lock += ".lock";
  return lock;
}

StoreLock StoreLock::take(const std::filesystem::path& store, Outcome& outcome, std::string& error) {
  StoreLock lock;
  const int fd = ::open(fileFor(store).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    outcome = Outcome::Unavailable;
    error = std::strerror(errno);
    return lock;
  }
  // A lock on the open file, released by the kernel however the process ends, a crash included.
  int rc;
  do rc = ::flock(fd, LOCK_EX | LOCK_NB);
  while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    outcome = errno == EWOULDBLOCK ? Outcome::HeldElsewhere : Outcome::Unavailable;
    error = std::strerror(errno);
    ::close(fd);
    return lock;
  }
  outcome = Outcome::Taken;
  lock.fd_ = fd;
  return lock;
}

}  // namespace eng
