/*
 * Turns dictionary XML into lists of keys with their texts by language, then copies the texts of
 * one language into the shared map that lookups read. Loads from resources, files, byte buffers
 * and handed-over sources all go through Parse and then Apply, so a source that fails to parse
 * leaves the map as it was. Resource and file loads differ only in how they read bytes and meet in
 * LoadRead, which also brings in the language's own file. A download only checks the bytes and
 * passes them to its callback; they reach the map through HandOver and LoadPending, or LoadBytes.
 */
#include "engine/lang/dictionary.h"

#include <pugixml.hpp>

#include <algorithm>
#include <unordered_set>

#include "engine/core/engine.h"

namespace engine {

// Every string is copied into the result, so nothing points into the XML document once it is gone.
// Repeated keys stay as separate entries in file order, and Apply settles which one counts.
std::optional<Dictionary::Source> Dictionary::Parse(std::string_view bytes, std::string* error) {
  pugi::xml_document doc;
  // Default parsing: no document type processing, so nothing but elements and text is read.
  auto res = doc.load_buffer(bytes.data(), bytes.size());
  pugi::xml_node root = doc.child("dictionary");
  // The load result is tested as well as the root, because a parse that fails midway can still
  // leave a partial tree with a root in it.
  if (!res || !root) {
    if (error) *error = res ? std::string("no <dictionary> element") : std::string(res.description());
    return std::nullopt;
  }
  Source source;
  for (pugi::xml_node t : root.children("text")) {
    const char* key = t.attribute("key").as_string("");
    if (!*key) continue;
    Entry entry{key, {}};
    // The element's name is the language code: <text key="hi"><EN>Hello</EN><PT>Oi</PT></text>
    // gives the key hi with the pairs (EN, Hello) and (PT, Oi).
    for (pugi::xml_node text : t.children())
      if (text.type() == pugi::node_element) entry.texts.emplace_back(text.name(), text.text().as_string(""));
    source.push_back(std::move(entry));
  }
  return source;
}

// Returns false only for an empty language; finding no text still counts as success. The map is
// written in the order found, so beside wins over source, and of a key repeated in one source the
// later entry wins. Within a single entry the first text of the language is taken.
bool Dictionary::Apply(std::string_view source_name, const Source& source, std::string_view lang, bool safe,
                       std::string_view key_suffix, const Source* beside) {
  if (lang.empty()) return false;
  std::vector<std::pair<std::string, const std::string*>> found;
  for (const Source* from : {&source, beside}) {
    if (!from) continue;
    for (const Entry& e : *from)
      for (const auto& [text_lang, text] : e.texts)
        if (text_lang == lang) {
          // The key is copied because a suffix may be added to it below, while the text is only
          // pointed at, so both sources must outlive this call.
          found.emplace_back(e.key, &text);
          break;
        }
  }
  if (found.empty() && !safe)
    engine_.console().Line("dictionary \"" + std::string(source_name) + "\" holds no text for " + std::string(lang));
  for (auto& [key, text] : found) {
    // With the suffix PT the key hello is stored as hello_PT, leaving a plain hello untouched.
    if (!key_suffix.empty()) key.append("_").append(key_suffix);
    texts_[std::move(key)] = *text;
  }
  return true;
}

// Unlike LoadRead, this adds nothing to loads_ and looks for no language file beside the source.
bool Dictionary::LoadBytes(std::string_view source_name, std::string_view bytes, std::string_view lang,
                           bool safe) {
  std::string error;
  auto source = Parse(bytes, &error);
  if (!source) {
    engine_.console().Line("dictionary \"" + std::string(source_name) + "\" is not a well-formed dictionary: " + error);
    return false;
  }
  return Apply(source_name, *source, lang, safe, {});
}

namespace {
// A language code names a folder beside the dictionary only when it is letters, digits, "-" and "_".
bool PlainCode(std::string_view lang) {
  return !lang.empty() && std::all_of(lang.begin(), lang.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
  });
}

// The language's own file beside a dictionary, read by read(path); nothing for a code that is not plain.
template <class Read>
FileRead ReadBeside(std::string_view path, std::string_view lang, Read read) {
  return PlainCode(lang) ? read(Dictionary::BesidePath(path, lang)) : FileRead{};
}
}  // namespace

// For "/language/lang_mail.xml" the last slash is at 9, so the name starts at 10 and the code goes
// in between. A path without a slash, such as "a.xml" with PT, becomes "PT/a.xml".
std::string Dictionary::BesidePath(std::string_view path, std::string_view lang) {
  const std::size_t slash = path.rfind('/');
  const std::size_t name = slash == std::string_view::npos ? 0 : slash + 1;
  return std::string(path.substr(0, name)) + std::string(lang) + "/" + std::string(path.substr(name));
}

// Works on its own reads and leaves the loaded texts alone. A language file that cannot be read or
// parsed counts as absent and prints nothing. With base texts for a and b, a PT text for a here
// and for b in PT's own file gives true.
bool Dictionary::Covers(const std::filesystem::path& file, std::string_view lang, std::string_view base) {
  const FileRead read = ReadFileBounded(file, kMaxFileBytes);
  auto source = read.ok() ? Parse(read.bytes) : std::nullopt;
  if (!source) return false;
  const FileRead beside =
      ReadBeside(file.string(), lang, [](const std::string& p) { return ReadFileBounded(p, kMaxFileBytes); });
  auto own = beside.ok() ? Parse(beside.bytes) : std::nullopt;
  // The views point at keys inside source and own, which must stay unchanged until the check below
  // is done.
  std::unordered_set<std::string_view> held;
  for (const Source* from : {&*source, own ? &*own : nullptr}) {
    if (!from) continue;
    for (const Entry& e : *from)
      for (const auto& text : e.texts)
        if (text.first == lang) held.insert(e.key);
  }
  for (const Entry& e : *source)
    for (const auto& text : e.texts)
      if (text.first == base && !held.count(e.key)) return false;
  return true;
}

bool Dictionary::LoadRead(std::string_view name, const FileRead& read, const FileRead& beside, std::string_view lang,
                          bool safe) {
  // Recorded before the outcome is known, so loads that fail are listed too.
  loads_.push_back({std::string(name), std::string(lang), safe});
  if (!read.ok()) {
    engine_.console().Line("dictionary \"" + std::string(name) + "\" " + NotReadText(read));
    return false;
  }
  std::string error;
  auto source = Parse(read.bytes, &error);
  if (!source) {
    engine_.console().Line("dictionary \"" + std::string(name) + "\" is not a well-formed dictionary: " + error);
    return false;
  }
  // A language's own file beside the dictionary adds its texts; a missing one adds none.
  std::optional<Source> own;
  if (beside.ok()) {
    own = Parse(beside.bytes, &error);
    // A broken language file costs only its own texts: own stays empty and the main dictionary is
    // still applied.
    if (!own)
      engine_.console().Line("dictionary \"" + BesidePath(name, lang) + "\" is not a well-formed dictionary: " + error);
  } else if (beside.status != FileRead::Status::Missing) {
    engine_.console().Line("dictionary \"" + BesidePath(name, lang) + "\" " + NotReadText(beside));
  }
  return Apply(name, *source, lang, safe, {}, own ? &*own : nullptr);
}

bool Dictionary::LoadResource(std::string_view path, std::string_view lang, bool safe) {
  auto read = [this](std::string_view p) { return engine_.ReadResourceFile(p, kMaxFileBytes); };
  return LoadRead(path, read(path), ReadBeside(path, lang, read), lang, safe);
}

bool Dictionary::Load(std::string_view path, std::string_view lang) { return LoadResource(path, lang, false); }

bool Dictionary::LoadSafe(std::string_view path, std::string_view lang) { return LoadResource(path, lang, true); }

bool Dictionary::LoadFile(const std::filesystem::path& file, std::string_view lang, bool safe) {
  auto read = [](const std::filesystem::path& p) { return ReadFileBounded(p, kMaxFileBytes); };
  return LoadRead(file.string(), read(file), ReadBeside(file.string(), lang, read), lang, safe);
}

std::optional<std::string> Dictionary::DeviceLanguage() const {
  const auto& tag = engine_.device().language;
  if (!tag || tag->empty()) return std::nullopt;
  return tag;
}

// The callback holds this object's address, so the dictionary must outlive the request. The
// timeout is copied into the request here, so a later SetDownloadTimeout affects only later
// downloads.
bool Dictionary::Download(std::string_view url, DownloadFn done) {
  HttpRequest request;
  request.url = std::string(url);
  request.max_bytes = kMaxDownloadBytes;
  request.timeout_seconds = download_timeout_;
  auto finish = [this, done = std::move(done), where = std::string(url)](const HttpResult& r) {
    int code = kDownloadOk;
    std::string why = r.error;
    switch (r.status) {
      case HttpStatus::Ok:
        // The parsed result is dropped; only success matters here. On failure Parse replaces the
        // transport's error text with its own reason for the console line.
        if (!Parse(r.body, &why)) code = kDownloadNotADictionary;
        break;
      case HttpStatus::Failed: code = kDownloadFailed; break;
      case HttpStatus::TimedOut: code = kDownloadTimedOut; break;
      case HttpStatus::TooLarge: code = kDownloadTooLarge; break;
    }
    if (code != kDownloadOk) {
      engine_.console().Line("dictionary download \"" + where + "\" failed: " + why);
      if (done) done(code, std::string());
      return;
    }
    if (done) done(code, r.body);
  };
  return engine_.http().Start(std::move(request), std::move(finish)) != 0;
}

// A source already waiting under the same name is replaced, and nothing is parsed yet.
void Dictionary::HandOver(std::string name, std::string source) { pending_[std::move(name)] = std::move(source); }

// The source stays pending afterwards, so one source can be loaded for several languages before
// DropPending removes it. An empty as_lang stores the keys without a suffix.
bool Dictionary::LoadPending(std::string_view name, std::string_view lang, std::string_view as_lang, bool safe) {
  auto it = pending_.find(std::string(name));
  if (it == pending_.end()) return false;
  auto source = Parse(it->second);
  if (!source) return false;  // sources are checked when they arrive
  return Apply(name, *source, lang, safe, as_lang);
}

}  // namespace engine
