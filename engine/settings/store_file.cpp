#include "engine/settings/store_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/console.h"
#include "engine/core/file_read.h"

namespace engine {

namespace {
constexpr std::string_view kEnd = "end";

std::string Quote(const std::filesystem::path& p) { return "\"" + p.string() + "\""; }

std::string ErrnoText() { return std::strerror(errno); }

bool WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// The rename reaches the disk only once the folder itself is flushed.
void SyncFolder(const std::filesystem::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}
}  // namespace

std::string EscapeStoreField(std::string_view field) {
  std::string out;
  out.reserve(field.size());
  for (char c : field) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
  return out;
}

bool UnescapeStoreField(std::string_view field, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < field.size(); ++i) {
    char c = field[i];
    if (c == '\r' || c == '\n') return false;
    if (c != '\\') {
      out += c;
      continue;
    }
    if (++i == field.size()) return false;
    switch (field[i]) {
      case '\\': out += '\\'; break;
      case 't': out += '\t'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      default: return false;
    }
  }
  return true;
}

StoreFile::StoreFile(Console& console, std::filesystem::path path, std::string what, std::string header,
                     std::size_t fields, bool private_file)
    : console_(console),
      path_(std::move(path)),
      what_(std::move(what)),
      header_(std::move(header)),
      fields_(fields),
      private_file_(private_file) {}

std::filesystem::path StoreFile::damaged_path() const {
  std::filesystem::path p = path_;
  p += ".damaged";
  return p;
}

std::optional<std::filesystem::path> StoreFile::FreeDamagedPath() const {
  // An earlier kept-aside file is never replaced: later ones take a number.
  constexpr int kMaxKept = 100;
  std::error_code ec;
  std::filesystem::path p = damaged_path();
  for (int n = 1; std::filesystem::is_regular_file(p, ec); ++n) {
    if (n == kMaxKept) return std::nullopt;
    p = damaged_path();
    p += "." + std::to_string(n);
  }
  return p;
}

bool StoreFile::Parse(std::string_view bytes, const RecordCheck& check, std::vector<Record>& records,
                      std::string& why) const {
  std::size_t pos = 0;
  int line_no = 0;
  bool ended = false;
  while (pos < bytes.size()) {
    std::size_t nl = bytes.find('\n', pos);
    if (nl == std::string_view::npos) {
      why = "line " + std::to_string(line_no + 1) + " has no line end";
      return false;
    }
    std::string_view line = bytes.substr(pos, nl - pos);
    pos = nl + 1;
    ++line_no;
    if (ended) {
      why = "text after the end line";
      return false;
    }
    if (line_no == 1) {
      if (line != header_) {
        why = "no \"" + header_ + "\" header";
        return false;
      }
      continue;
    }
    if (line == kEnd) {
      ended = true;
      continue;
    }
    Record record;
    std::size_t start = 0;
    while (true) {
      std::size_t tab = line.find('\t', start);
      std::string field;
      std::string_view raw = line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start);
      if (!UnescapeStoreField(raw, field)) {
        why = "line " + std::to_string(line_no) + " holds a bad escape";
        return false;
      }
      record.push_back(std::move(field));
      if (tab == std::string_view::npos) break;
      start = tab + 1;
    }
    if (record.size() != fields_) {
      why = "line " + std::to_string(line_no) + " has " + std::to_string(record.size()) + " fields, not " +
            std::to_string(fields_);
      return false;
    }
    if (check && !check(record)) {
      why = "line " + std::to_string(line_no) + " holds a bad value";
      return false;
    }
    records.push_back(std::move(record));
  }
  if (!ended) {
    why = line_no == 0 ? "the file is empty" : "no end line";
    return false;
  }
  return true;
}

std::vector<StoreFile::Record> StoreFile::Load(const RecordCheck& check) {
  std::vector<Record> records;
  if (in_memory()) return records;
  std::error_code ec;
  if (!std::filesystem::exists(path_, ec)) return records;

  std::string why;
  FileRead read = ReadFileBounded(path_, kMaxBytes);
  if (!read.ok()) {
    why = read.why;
  } else {
    if (Parse(read.bytes, check, records, why)) return records;
    records.clear();
  }
  const std::optional<std::filesystem::path> aside = FreeDamagedPath();
  if (aside)
    std::filesystem::rename(path_, *aside, ec);
  else
    ec = std::make_error_code(std::errc::file_exists);
  if (ec) {
    writable_ = false;
    console_.Line(what_ + " file " + Quote(path_) + " is damaged (" + why + ") and could not be kept aside (" +
                  ec.message() + "); starting empty and not saving");
  } else {
    console_.Line(what_ + " file " + Quote(path_) + " is damaged (" + why + "); kept as " + Quote(*aside) +
                  ", starting empty");
  }
  return records;
}

bool StoreFile::WriteNew(const std::filesystem::path& file, const std::string& bytes, std::string& why) const {
  ::unlink(file.c_str());  // a leftover of a crash may carry other permissions
  int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, private_file_ ? 0600 : 0644);
  if (fd < 0) {
    why = ErrnoText();
    return false;
  }
  bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  if (!ok) why = ErrnoText();
  if (::close(fd) != 0 && ok) {
    why = ErrnoText();
    ok = false;
  }
  return ok;
}

bool StoreFile::Save(const std::vector<Record>& records) {
  if (in_memory()) return true;
  if (!writable_) {
    console_.Line(what_ + " not saved: the damaged file " + Quote(path_) + " is still in place");
    return false;
  }
  std::string bytes = header_ + "\n";
  for (const auto& record : records) {
    for (std::size_t i = 0; i < record.size(); ++i) {
      if (i) bytes += '\t';
      bytes += EscapeStoreField(record[i]);
    }
    bytes += '\n';
  }
  bytes += kEnd;
  bytes += '\n';

  std::error_code ec;
  if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ec);
  std::filesystem::path fresh = path_;
  fresh += ".new";
  std::string why;
  if (!WriteNew(fresh, bytes, why)) {
    ::unlink(fresh.c_str());
    console_.Line(what_ + " not saved to " + Quote(path_) + ": " + why);
    return false;
  }
  if (rename_) {
    ec = rename_(fresh, path_);
  } else {
    std::filesystem::rename(fresh, path_, ec);
  }
  if (ec) {
    ::unlink(fresh.c_str());
    console_.Line(what_ + " not saved to " + Quote(path_) + ": " + ec.message());
    return false;
  }
  SyncFolder(path_.parent_path());
  return true;
}

}  // namespace engine
