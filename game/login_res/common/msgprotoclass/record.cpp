/*
 * Words the messages for range breaks and unset fields, and writes the lines of record text.
 * TextVisitor walks a record and calls Open, then Key or Index ahead of a value or inner table,
 * then Close. The depth kept between those calls sets the indentation, so an Open needs its
 * matching Close.
 */
#include "game/login_res/common/msgprotoclass/record.h"

#include "game/login_res/common/msgprotoclass/record_check.h"

#include <fmt/format.h>

#include "engine/core/engine.h"
#include "game/launch_res/debug/launch_debug.h"
#include "game/login_res/common/number_text.h"

namespace game::msgproto {

std::string RangeText(FieldRange range) {
  // An upper bound of kNoMost is left blank: 1 and 4 give "(1..4)", while 0 and kNoMost give
  // "(0..)".
  return "(" + std::to_string(range.lo) + ".." + (range.hi == kNoMost ? std::string() : std::to_string(range.hi)) + ")";
}

std::string RangeBreakText(const RangeBreak& broken) {
  return std::string(broken.record) + "." + std::string(broken.field) + " " + broken.value + " " + broken.why;
}

void FailUnsetValue() { g_fnDebugAssert(false, "record field read before it was set"); }

void ReportBadField(std::string_view record, std::string_view field, WireKind kind) {
  g_fnDebugPrintStack();
  // A typed field can hold no value of the wrong kind, so the value it holds is always "nil".
  engine::Engine::Get().console().Line(
      fmt::format("{} Write {} type {} error!! \t{}", record, field, engine::WireKindTag(kind), "nil"));
}

namespace detail {

std::string OutOfRangeWhy(FieldRange range) { return "is out of range " + RangeText(range); }

void TextOut::Open(std::string_view type_name) {
  out_ += "{\n";
  ++depth_;
  if (!type_name.empty()) {
    Key("_type_name");
    Text(type_name);
  }
}

void TextOut::Close() {
  // Lowered before indenting, so the brace lines up with the entry that opened the table. Back at
  // depth 0 the record is complete and gets no comma.
  --depth_;
  out_.append(static_cast<std::size_t>(depth_), '\t');
  out_ += '}';
  if (depth_ > 0) out_ += ",\n";
}

void TextOut::Key(std::string_view name) {
  out_.append(static_cast<std::size_t>(depth_), '\t');
  out_.append(name);
  out_ += '=';
}

void TextOut::Index(std::size_t position) {
  out_.append(static_cast<std::size_t>(depth_), '\t');
  out_ += '[';
  out_ += std::to_string(position);
  out_ += "]=";
}

void TextOut::Integer(int64_t v) { Raw(NumberText(v)); }

void TextOut::Real(double v) { Raw(NumberText(v)); }

void TextOut::Text(std::string_view v) {
  out_ += '"';
  for (char c : v) {
    // The backslash is escaped too, or one ending the text would swallow the closing quote.
    if (c == '"' || c == '\\') out_ += '\\';
    out_ += c;
  }
  out_ += "\",\n";
}

void TextOut::Raw(std::string_view v) {
  out_.append(v);
  out_ += ",\n";
}

}  // namespace detail

}  // namespace game::msgproto
