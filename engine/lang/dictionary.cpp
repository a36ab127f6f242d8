#include "engine/lang/dictionary.h"

#include <pugixml.hpp>

#include "engine/core/engine.h"

namespace engine {

bool Dictionary::Load(std::string_view path, std::string_view lang) {
  loads_.push_back({std::string(path), std::string(lang), false});
  auto bytes = engine_.ReadResource(path);
  if (!bytes) {
    engine_.console().Line("dictionary \"" + std::string(path) + "\" not found");
    return false;
  }
  return LoadBytes(path, *bytes, lang, false);
}

bool Dictionary::LoadSafe(std::string_view path, std::string_view lang) {
  loads_.push_back({std::string(path), std::string(lang), true});
  auto bytes = engine_.ReadResource(path);
  if (!bytes) {
    engine_.console().Line("dictionary \"" + std::string(path) + "\" not found");
    return false;
  }
  return LoadBytes(path, *bytes, lang, true);
}

bool Dictionary::LoadBytes(std::string_view source_name, std::string_view bytes,
                           std::string_view lang, bool safe) {
  pugi::xml_document doc;
  auto res = doc.load_buffer(bytes.data(), bytes.size());
  pugi::xml_node root = doc.child("dictionary");
  if (!res || !root) {
    engine_.console().Line("dictionary \"" + std::string(source_name) + "\" is not a well-formed dictionary: " +
                           (res ? std::string("no <dictionary> element") : std::string(res.description())));
    return false;
  }
  const std::string lang_name(lang);
  if (lang_name.empty()) return false;
  std::vector<std::pair<std::string, std::string>> found;
  for (pugi::xml_node t : root.children("text")) {
    const char* key = t.attribute("key").as_string("");
    if (!*key) continue;
    pugi::xml_node text = t.child(lang_name.c_str());
    if (!text) continue;
    found.emplace_back(key, text.text().as_string(""));
  }
  if (found.empty() && !safe) {
    engine_.console().Line("dictionary \"" + std::string(source_name) + "\" holds no text for " + lang_name);
  }
  for (auto& [k, v] : found) texts_[std::move(k)] = std::move(v);
  return true;
}

std::string Dictionary::Translate(std::string_view key) const {
  auto it = texts_.find(std::string(key));
  return it == texts_.end() ? std::string(key) : it->second;
}

}  // namespace engine
