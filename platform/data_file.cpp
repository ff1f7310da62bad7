/*
 * Reads and replaces whole files through POSIX descriptors, and clears up after replacements that
 * were cut short. A write goes to a uniquely named sibling, which is renamed over the target once
 * writing, the optional flush and closing have succeeded. The sibling's name carries a marker by
 * which the cleanup recognises it later.
 */
#include "platform/data_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace calcora {

namespace {

// Shared by UniqueTempName and RemoveStaleTemporaries, which must agree on it or leftovers would
// stay in the folder.
constexpr std::string_view kTempTag = ".tmp";

std::string SystemError(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

// One write call may take fewer bytes than asked, so the loop goes on from done, and a call
// interrupted by a signal is repeated. Empty input succeeds without a call. On false, errno still
// tells the cause.
bool WriteAll(int fd, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

std::filesystem::path UniqueTempName(const std::filesystem::path& file) {
    static std::atomic<unsigned> counter{0};
    std::filesystem::path temp = file;
    temp += std::string(kTempTag) + "-" + std::to_string(::getpid()) + "-" +
            std::to_string(counter.fetch_add(1));
    return temp;
}

// The rename itself lives in the folder: flush the folder too, or a crash may forget it.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

FileRead ReadRegularFile(const std::filesystem::path& file, size_t maxBytes) {
    FileRead result;
    // Non-blocking, so that opening a FIFO with no writer returns at once.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) {
            result.status = FileRead::Status::Failed;
            result.error = SystemError("cannot be opened");
        }
        return result;
    }
    // From here on something was opened, so Failed stands until the bytes are in hand. Missing is
    // left for ENOENT alone.
    result.status = FileRead::Status::Failed;
    struct stat info {};
    // Asking the descriptor, not the path, ties these checks to the very file that is read, even
    // if the name is replaced meanwhile.
    if (::fstat(fd, &info) != 0) {
        result.error = SystemError("cannot be read");
    } else if (!S_ISREG(info.st_mode)) {
        result.error = "is not a regular file";
    } else if (static_cast<uintmax_t>(info.st_size) > maxBytes) {
        result.error = "is larger than " + std::to_string(maxBytes) + " bytes";
    } else {
        std::string bytes(static_cast<size_t>(info.st_size), '\0');
        size_t done = 0;
        bool failed = false;
        // A file that grows while it is read is cut at its size when opened.
        while (done < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                failed = true;
                break;
            }
            if (n == 0) break;
            done += static_cast<size_t>(n);
        }
        if (failed) {
            result.error = SystemError("cannot be read");
        } else {
            // A file that shrank ends the loop early; this drops the zero bytes that were reserved
            // for the rest.
            bytes.resize(done);
            result.bytes = std::move(bytes);
            result.status = FileRead::Status::Read;
        }
    }
    ::close(fd);
    return result;
}

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                         std::string* error, bool flush) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    const std::filesystem::path temp = UniqueTempName(file);
    // O_EXCL makes an existing file of that name an error instead of writing into it.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return fail(SystemError("cannot create the temporary file"));
    const bool written = WriteAll(fd, bytes);
    // The text is made at once, because the calls below may change errno.
    const std::string writeError = written ? "" : SystemError("cannot write");
    const bool synced = written && (!flush || ::fsync(fd) == 0);
    const std::string syncError = synced || !written ? "" : SystemError("cannot flush");
    // The result of close counts too, since some file systems report a failed write only then.
    const bool closed = ::close(fd) == 0;
    if (!written || !synced || !closed) {
        ::unlink(temp.c_str());
        return fail(!written ? writeError : !synced ? syncError : SystemError("cannot close"));
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        const std::string why = SystemError("cannot replace the old file");
        ::unlink(temp.c_str());
        return fail(why);
    }
    if (flush) SyncFolder(file.parent_path());
    return true;
}

// Must not run while one of these files is being written in the folder, as the temporary in use
// would match as well. A folder that cannot be listed ends the loop quietly.
void RemoveStaleTemporaries(const std::filesystem::path& folder,
                            const std::vector<std::string>& names) {
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(folder, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        for (const std::string& name : names) {
            const std::string prefix = name + std::string(kTempTag);
            // For save.dat this takes save.dat.tmp and save.dat.tmp-4120-0 but leaves
            // save.dat.tmpl.
            if (entry.starts_with(prefix) &&
                (entry.size() == prefix.size() || entry[prefix.size()] == '-')) {
                std::error_code removeError;
                std::filesystem::remove(it->path(), removeError);
            }
        }
    }
}

std::filesystem::path SetFileAside(const std::filesystem::path& file, std::string_view tag,
                                   std::string* error) {
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    const std::string base = "." + std::string(tag) + "-" + std::to_string(now);
    std::filesystem::path candidate = file;
    candidate += base;
    std::error_code ec;
    // rename would silently replace an existing file, so a free name is sought first. With tag bad
    // at second 1700000000, notes.txt tries notes.txt.bad-1700000000, then the same with -1, -2
    // and so on.
    for (int n = 1; std::filesystem::exists(candidate, ec); ++n) {
        candidate = file;
        candidate += base + "-" + std::to_string(n);
    }
    std::filesystem::rename(file, candidate, ec);
    if (ec) {
        if (error) *error = ec.message();
        return {};
    }
    return candidate;
}

}  // namespace calcora
