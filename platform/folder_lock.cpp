/*
 * Owns one descriptor of the lock file, whose closing gives the lock up. A move hands the
 * descriptor over and leaves -1 behind, so it is not closed twice.
 */
#include "platform/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace calcora {

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

FolderLock::FolderLock(FolderLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

FolderLock::Outcome FolderLock::Acquire(const std::filesystem::path& folder, std::string* error) {
    const std::filesystem::path file = folder / "calcora.lock";
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    // A folder that cannot be written to may still hold the lock file of an earlier run.
    if (fd < 0) fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        if (error) *error = file.string() + ": " + std::strerror(errno);
        return Outcome::Failed;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Kept before close, which may overwrite errno.
        const int code = errno;
        ::close(fd);
        if (error) *error = file.string() + ": " + std::strerror(code);
        return code == EWOULDBLOCK ? Outcome::Busy : Outcome::Failed;
    }
    // The earlier lock is let go only after the new one is held, so a failed call leaves it in
    // place. Acquiring the same folder again while holding it gives Busy, because flock treats
    // separate opens as rivals.
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
    return Outcome::Locked;
}

}  // namespace calcora
