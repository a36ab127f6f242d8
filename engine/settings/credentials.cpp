#include "engine/settings/credentials.h"

namespace engine {

Credentials::Credentials(Console& console, std::filesystem::path file)
    : file_(console, std::move(file), "credentials", "credentials 1", 2, true) {
  for (auto& r : file_.Load()) secrets_[std::move(r[0])] = std::move(r[1]);
}

std::optional<std::string> Credentials::Get(std::string_view key) const {
  auto it = secrets_.find(key);
  if (it == secrets_.end()) return std::nullopt;
  return it->second;
}

bool Credentials::Set(std::string_view key, std::string_view secret) {
  secrets_[std::string(key)] = std::string(secret);
  return Save();
}

bool Credentials::Remove(std::string_view key) {
  auto it = secrets_.find(key);
  if (it == secrets_.end()) return true;
  secrets_.erase(it);
  return Save();
}

bool Credentials::Save() {
  ++saves_;
  std::vector<StoreFile::Record> records;
  for (const auto& [key, secret] : secrets_) records.push_back({key, secret});
  return file_.Save(records);
}

}  // namespace engine
