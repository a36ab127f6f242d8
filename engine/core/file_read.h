// Whole-file reads with a bound: only a regular file is read, and its size is checked against
// the caller's limit before any byte is. A FIFO, a device or a folder is refused without
// waiting on it.
#pragma once
#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

struct FileRead {
  enum class Status { Ok, Missing, Folder, NotRegular, TooLarge, Unreadable };
  Status status = Status::Missing;
  std::string bytes;  // the file's bytes when Ok
  // Why it was refused: "not found", "a folder", "not a regular file", "larger than <n> bytes"
  // or "unreadable (<reason>)".
  std::string why;
  bool ok() const { return status == Status::Ok; }
};

// The tail of a reader's console line about a refused file: "not found" for a missing one,
// else "not read: " and why.
std::string NotReadText(const FileRead& read);

// Links are followed; what they lead to must be a regular file of at most max_bytes. The bytes
// are read into buffer, whose room is kept: a caller reading file after file passes back the
// bytes of the last one.
FileRead ReadFileBounded(const std::filesystem::path& file, std::size_t max_bytes, std::string buffer = {});

}  // namespace engine
