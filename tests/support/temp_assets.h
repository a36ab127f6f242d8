// A private copy of the sample assets that a test may change freely.
#pragma once
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

namespace test_support {

// Copies the whole asset tree into a new folder under the system's temporary directory and deletes
// it on destruction. Write and Remove change only that copy, and root() is what an engine is
// pointed at.
class TempAssets {
 public:
  TempAssets() {
    std::random_device rd;
    root_ = std::filesystem::temp_directory_path() /
            ("client-assets-" + std::to_string(rd()) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(root_);
    std::filesystem::copy(CLIENT_ASSETS_DIR, root_, std::filesystem::copy_options::recursive);
  }
  ~TempAssets() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  // A copy would delete the same folder a second time, while the other object still used it.
  TempAssets(const TempAssets&) = delete;
  TempAssets& operator=(const TempAssets&) = delete;

  const std::filesystem::path& root() const { return root_; }

  // Writes a resource ("/wov/lang_map.wov") with the given bytes.
  void Write(std::string_view path, std::string_view bytes) const {
    // relative_path drops the leading slash: joining root_ with "/wov/lang_map.wov" as it stands
    // would give that absolute path, outside the copy.
    std::filesystem::path full = root_ / std::filesystem::path(std::string(path)).relative_path();
    std::filesystem::create_directories(full.parent_path());
    std::ofstream out(full, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  void Remove(std::string_view path) const {
    std::filesystem::remove(root_ / std::filesystem::path(std::string(path)).relative_path());
  }

 private:
  std::filesystem::path root_;
};

}  // namespace test_support
