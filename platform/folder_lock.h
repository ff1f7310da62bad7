#pragma once

#include <filesystem>
#include <string>

namespace calcora {

// Holds "calcora.lock" in a data folder locked (flock) for as long as it lives: two copies of
// the game on one folder would each write their own progress over the other's.
class FolderLock {
  public:
    FolderLock() = default;
    ~FolderLock();
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    enum class Outcome { Locked, Busy, Failed };
    // Busy: another process holds the folder. Failed: the lock file cannot be made (a folder
    // that cannot be written to), which leaves nothing to protect.
    Outcome Acquire(const std::filesystem::path& folder, std::string* error);
    bool held() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
};

}  // namespace calcora
