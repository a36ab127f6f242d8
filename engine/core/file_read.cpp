#include "engine/core/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>

namespace engine {

namespace {

FileRead Refuse(FileRead::Status status, std::string why) {
  FileRead r;
  r.status = status;
  r.why = std::move(why);
  return r;
}

FileRead Unreadable(int error) { return Refuse(FileRead::Status::Unreadable, "unreadable (" + std::string(std::strerror(error)) + ")"); }

FileRead TooLarge(std::size_t max_bytes) {
  return Refuse(FileRead::Status::TooLarge, "larger than " + std::to_string(max_bytes) + " bytes");
}

// A refusal for what st describes, or none when it is a regular file within the limit.
std::optional<FileRead> CheckKind(const struct stat& st, std::size_t max_bytes) {
  if (S_ISDIR(st.st_mode)) return Refuse(FileRead::Status::Folder, "a folder");
  if (!S_ISREG(st.st_mode)) return Refuse(FileRead::Status::NotRegular, "not a regular file");
  if (st.st_size < 0 || static_cast<std::uintmax_t>(st.st_size) > max_bytes) return TooLarge(max_bytes);
  return std::nullopt;
}

// Reads at most room bytes into out; -1 with errno on failure, else the count.
ssize_t ReadSome(int fd, char* out, std::size_t room) {
  while (true) {
    ssize_t n = ::read(fd, out, room);
    if (n >= 0 || errno != EINTR) return n;
  }
}

}  // namespace

std::string NotReadText(const FileRead& read) {
  return read.status == FileRead::Status::Missing ? "not found" : "not read: " + read.why;
}

FileRead ReadFileBounded(const std::filesystem::path& file, std::size_t max_bytes, std::string buffer) {
  // The kind is checked before opening, so a FIFO or a device is never opened at all; the
  // non-blocking open and the second check cover a swap in between.
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0)
    return errno == ENOENT || errno == ENOTDIR ? Refuse(FileRead::Status::Missing, "not found") : Unreadable(errno);
  if (auto refused = CheckKind(st, max_bytes)) return *refused;

  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return errno == ENOENT ? Refuse(FileRead::Status::Missing, "not found") : Unreadable(errno);
  FileRead result;
  if (::fstat(fd, &st) != 0) {
    result = Unreadable(errno);
  } else if (auto refused = CheckKind(st, max_bytes)) {
    result = *refused;
  } else {
    // One sized read: the room holds one byte more than the size, so the read that meets the
    // end needs no second buffer. A file that grew since is read on up to one byte over the limit.
    std::string bytes = std::move(buffer);
    bytes.resize(static_cast<std::size_t>(st.st_size) + 1);
    std::size_t done = 0;
    bool failed = false;
    while (true) {
      if (done == bytes.size()) {
        if (bytes.size() > max_bytes) break;
        bytes.resize(std::min(max_bytes + 1, bytes.size() + 4096));
      }
      const ssize_t n = ReadSome(fd, bytes.data() + done, bytes.size() - done);
      if (n < 0) {
        result = Unreadable(errno);
        failed = true;
        break;
      }
      if (n == 0) break;
      done += static_cast<std::size_t>(n);
    }
    if (!failed) {
      bytes.resize(done);
      if (done > max_bytes) {
        result = TooLarge(max_bytes);
      } else {
        result.status = FileRead::Status::Ok;
        result.bytes = std::move(bytes);
      }
    }
  }
  ::close(fd);
  return result;
}

}  // namespace engine
