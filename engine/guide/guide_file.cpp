/*
 * Turns the step file's XML into checked guides and later makes the calls those guides hold.
 * ParseGuideFile hands the parsed document to a Reader, which walks it guide by guide and action
 * by action and resolves each function against the registry on the way. The first broken rule
 * throws a Fault, which ends the whole walk and becomes the error line, so no half-read file gets
 * out. The resulting calls point into the registry and can be used only while its entries exist.
 * Invoke runs such a call, filling value marks in a copy of its arguments.
 */
#include "engine/guide/guide_file.h"

#include <charconv>
#include <cmath>
#include <set>

#include <fmt/format.h>
#include <pugixml.hpp>

#include "engine/event/events.h"

namespace engine {

namespace {

// Carries the error line up from any depth of the reading; ParseGuideFile catches it, so callers
// see only an empty result.
struct Fault {
  std::string line;
};

// The whole text has to be the number: from_chars stops at the first foreign character, so "12x"
// leaves p short of end and gives none. Blanks, a leading plus and a value too large for T give
// none too, while "-3" is read.
template <class T>
std::optional<T> Whole(std::string_view s) {
  T v{};
  if (s.empty()) return std::nullopt;
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, v);
  if (ec != std::errc() || p != end) return std::nullopt;
  return v;
}

std::optional<double> Real(std::string_view s) {
  double v = 0;
  if (s.empty()) return std::nullopt;
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, v);
  // from_chars also reads "inf" and "nan"; the isfinite test turns them away.
  if (ec != std::errc() || p != end || !std::isfinite(v)) return std::nullopt;
  return v;
}

class Reader {
 public:
  Reader(const GuideRegistry& registry, const Events& events) : registry_(registry), events_(events) {}

  GuideFile Read(const pugi::xml_document& doc) {
    pugi::xml_node root = doc.child("guides");
    if (!root) throw Fault{"the step file has no <guides> root"};
    GuideFile file;
    std::set<int> ids;
    for (pugi::xml_node node : root.children()) {
      if (node.type() != pugi::node_element) continue;
      if (std::string_view(node.name()) != "guide")
        throw Fault{fmt::format("unknown element <{}> in the step file", node.name())};
      if (file.guides.size() >= kMaxGuides) throw Fault{"the step file holds too many guides"};
      GuideInfo guide = ReadGuide(node);
      if (!ids.insert(guide.id).second) throw Fault{fmt::format("guide {} is given twice", guide.id)};
      file.guides.push_back(std::move(guide));
    }
    // Checked once all guides are read, so that a guide may follow one that stands later in the
    // file.
    for (const GuideInfo& g : file.guides)
      if (g.after && !ids.count(*g.after))
        throw Fault{fmt::format("guide {} follows guide {}, which the file lacks", g.id, *g.after)};
    return file;
  }

 private:
  int GuideId(const char* text, std::string_view what) const {
    auto id = Whole<int>(text);
    if (!id || *id < 1 || *id > kMaxGuideId) throw Fault{fmt::format("{} \"{}\" is not a guide id", what, text)};
    return *id;
  }

  GuideInfo ReadGuide(pugi::xml_node node) {
    GuideInfo g;
    g.id = GuideId(node.attribute("id").value(), "the guide id");
    // Set as soon as the id is known, because Here puts it into the fault lines for the rest of
    // this guide.
    where_ = g.id;
    for (pugi::xml_attribute a : node.attributes()) {
      std::string_view n = a.name();
      if (n == "id") continue;
      if (n == "start")
        g.start_event = Event(a.value());
      else if (n == "after")
        g.after = GuideId(a.value(), "the guide to follow");
      else if (n == "end_on")
        g.end_event = Event(a.value());
      else
        throw Fault{Here(fmt::format("unknown attribute {}", n))};
    }
    for (pugi::xml_node c : node.children()) {
      if (c.type() != pugi::node_element) continue;
      std::string_view n = c.name();
      if (n == "if") {
        if (!g.actions.empty()) throw Fault{Here("a start condition follows an action")};
        g.conditions.push_back(Call(c, true));
      } else if (n == "action") {
        // The size before the push is the new action's own index, counted from 0.
        g.actions.push_back(Action(c, g.actions.size()));
      } else {
        throw Fault{Here(fmt::format("unknown element <{}>", n))};
      }
    }
    if (g.actions.empty()) throw Fault{Here("it has no action")};
    return g;
  }

  // index: the action's place in its guide; back_to must name an earlier one.
  GuideAction Action(pugi::xml_node node, std::size_t index) {
    GuideAction a;
    for (pugi::xml_attribute at : node.attributes()) {
      std::string_view n = at.name();
      if (n == "until")
        a.until_event = Event(at.value());
      else if (n == "back_on")
        a.back_event = Event(at.value());
      else if (n != "fn" && n != "back_to")
        throw Fault{Here(fmt::format("unknown attribute {} of an action", n))};
    }
    const pugi::xml_attribute back_to = node.attribute("back_to");
    if (a.back_event.has_value() != static_cast<bool>(back_to))
      throw Fault{Here("back_on and back_to go together")};
    if (back_to) {
      const auto to = Whole<int>(back_to.value());
      // An action may name itself: at index 2, "0" to "2" pass and "3" is refused, so a jump back
      // never lands beyond the waiting action.
      if (!to || *to < 0 || static_cast<std::size_t>(*to) > index)
        throw Fault{Here(fmt::format("back_to \"{}\" names no action up to this one", back_to.value()))};
      a.back_to = *to;
    }
    // Without fn the action only waits. Its until and done_if children do not count as arguments,
    // so a pure wait may still carry them.
    if (node.attribute("fn")) a.call = Call(node, false);
    else if (HasArgs(node)) throw Fault{Here("an action without a function has arguments")};
    for (pugi::xml_node c : node.children("until")) a.until.push_back(Call(c, true));
    for (pugi::xml_node c : node.children("done_if")) a.done_if.push_back(Call(c, true));
    return a;
  }

  // An action's own children that are no argument of its function.
  static bool IsStepPart(pugi::xml_node c) {
    const std::string_view n = c.name();
    return n == "until" || n == "done_if";
  }

  static bool HasArgs(pugi::xml_node node) {
    for (pugi::xml_node c : node.children())
      if (c.type() == pugi::node_element && !IsStepPart(c)) return true;
    return false;
  }

  // A number is taken as the id itself, without asking events_; only other text is looked up as a
  // name.
  int Event(const char* text) const {
    if (auto id = Whole<int>(text)) return *id;
    if (auto id = events_.IdOf(text)) return *id;
    throw Fault{Here(fmt::format("unknown event {}", text))};
  }

  // Arguments are matched to the declared ones by position, and on success args holds exactly one
  // slot per declared argument, so a callee can index it by declaration.
  GuideCall Call(pugi::xml_node node, bool condition) {
    GuideCall call;
    call.name = node.attribute("fn").value();
    // This points at the registry's own entry, not a copy. Adding other entries leaves it valid,
    // since a map does not move its nodes, but clearing the registry does not.
    call.fn = registry_.Find(call.name);
    if (!call.fn) throw Fault{Here(fmt::format("unknown function \"{}\"", call.name))};
    if (call.fn->condition != condition)
      throw Fault{Here(fmt::format("{} is not {}", call.name, condition ? "a condition" : "an action"))};
    std::vector<pugi::xml_node> given;
    for (pugi::xml_node c : node.children())
      if (c.type() == pugi::node_element && !IsStepPart(c)) given.push_back(c);
    const auto& specs = call.fn->args;
    if (given.size() > specs.size()) throw Fault{Here(fmt::format("{} takes at most {} arguments", call.name, specs.size()))};
    // With three arguments declared and two given, k = 2 finds nothing: if optional it gets an
    // empty slot, otherwise the file is refused. An argument in the middle cannot be skipped, as
    // the later ones would move up into its place.
    for (std::size_t k = 0; k < specs.size(); ++k) {
      if (k >= given.size()) {
        if (!specs[k].optional) throw Fault{Here(fmt::format("{} lacks argument {}", call.name, k + 1))};
        call.args.emplace_back();
        continue;
      }
      call.args.emplace_back(Arg(given[k], specs[k].kind, call.name, k + 1));
      const GuideArg& a = *call.args.back();
      // The marks are views into the strings of the stored argument, so they are gathered from
      // call.args.back() and used up before the next argument can make the vector move it.
      std::vector<std::string_view> marks = GuideRegistry::ValueMarks(a.text);
      for (const auto& field : a.table)
        for (std::string_view m : GuideRegistry::ValueMarks(field.second)) marks.push_back(m);
      // An unknown name has to be caught here, because Fill would leave its mark standing in the
      // text without a word.
      for (std::string_view m : marks)
        if (!registry_.HasValue(m))
          throw Fault{Here(fmt::format("argument {} of {} names the unknown value \"{}\"", k + 1, call.name, m))};
      // Stays null for a call without marks, which lets Invoke pass the stored arguments on
      // uncopied.
      if (!marks.empty()) call.values = &registry_;
    }
    return call;
  }

  // Reads the value by the element's own name first and compares it with the declared kind only at
  // the end, so a malformed value and a wrong kind give the same fault line.
  GuideArg Arg(pugi::xml_node node, GuideArgKind want, const std::string& fn, std::size_t n) const {
    GuideArg a;
    std::string_view kind = node.name();
    std::string_view text = node.text().get();
    auto bad = [&] { return Fault{Here(fmt::format("argument {} of {} is not {}", n, fn, Expected(want)))}; };
    if (kind == "int") {
      auto v = Whole<int64_t>(text);
      if (!v) throw bad();
      a.written = GuideArgKind::Int;
      a.i = *v;
      // Filled in as well, so that a function declaring Number can read number whichever of the
      // two elements was written.
      a.number = static_cast<double>(*v);
    } else if (kind == "num") {
      auto v = Real(text);
      if (!v) throw bad();
      a.written = GuideArgKind::Number;
      a.number = *v;
    } else if (kind == "text") {
      a.written = GuideArgKind::Text;
      a.text = text;
    } else if (kind == "bool") {
      if (text != "true" && text != "false") throw bad();
      a.written = GuideArgKind::Bool;
      a.b = text == "true";
    } else if (kind == "ints") {
      a.written = GuideArgKind::IntList;
      std::string_view rest = text;
      // Takes one number per round: "4,7" gives 4, then 7. An empty element gives an empty list
      // and a comma at the very end adds nothing, but "4,,7" is refused because its middle piece
      // is empty.
      while (!rest.empty()) {
        std::size_t comma = rest.find(',');
        auto v = Whole<int>(rest.substr(0, comma));
        if (!v) throw bad();
        a.ints.push_back(*v);
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
      }
    } else if (kind == "table") {
      a.written = GuideArgKind::Table;
      for (pugi::xml_attribute at : node.attributes()) a.table.emplace_back(at.name(), at.value());
    } else {
      throw Fault{Here(fmt::format("unknown argument <{}> of {}", kind, fn))};
    }
    // An int element passes for Number, but a num element does not pass for Int. For IntOrText the
    // text is not tested for being decimal here; that shows only when the callee asks AsInt.
    const bool fits = a.written == want || (want == GuideArgKind::IntOrText &&
                                             (a.written == GuideArgKind::Int || a.written == GuideArgKind::Text)) ||
                      (want == GuideArgKind::Number && a.written == GuideArgKind::Int);
    if (!fits) throw bad();
    return a;
  }

  static const char* Expected(GuideArgKind k) {
    switch (k) {
      case GuideArgKind::Int: return "an <int>";
      case GuideArgKind::IntOrText: return "an <int> or a <text>";
      case GuideArgKind::Number: return "an <int> or a <num>";
      case GuideArgKind::Text: return "a <text>";
      case GuideArgKind::Bool: return "a <bool>";
      case GuideArgKind::IntList: return "an <ints> list";
      case GuideArgKind::Table: return "a <table>";
    }
    return "?";
  }

  std::string Here(std::string what) const { return fmt::format("guide {}: {}", where_, what); }

  const GuideRegistry& registry_;
  const Events& events_;
  int where_ = 0;
};

}  // namespace

std::optional<GuideFile> ParseGuideFile(std::string_view xml, const GuideRegistry& registry, const Events& events,
                                        std::string* error) {
  auto fail = [&](std::string line) {
    if (error) *error = std::move(line);
    return std::nullopt;
  };
  // Tested before parsing, so an oversized text costs no parse.
  if (xml.size() > kMaxGuideFileBytes) return fail("the step file is too large");
  pugi::xml_document doc;
  pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
  if (!parsed) return fail(fmt::format("the step file is not XML: {}", parsed.description()));
  try {
    // The guides keep their own copies of names and texts, so the result outlives both doc and
    // xml.
    return Reader(registry, events).Read(doc);
  } catch (const Fault& f) {
    return fail(f.line);
  }
}

bool Invoke(const GuideCall& call) {
  if (!call.values) return call.fn->call(call.args);
  // The marks are filled in a copy: the stored call keeps them, and each later call asks the
  // getters anew.
  GuideArgs filled = call.args;
  for (std::optional<GuideArg>& a : filled) {
    if (!a) continue;
    if (a->written == GuideArgKind::Text) a->text = call.values->Fill(a->text);
    // The table is empty for the other kinds, so this needs no test of the kind.
    for (auto& field : a->table) field.second = call.values->Fill(field.second);
  }
  return call.fn->call(filled);
}

}  // namespace engine
