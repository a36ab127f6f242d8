// The formulas of record text ("return" and one arithmetic expression over numbers and
// parentheses) and of player display values (the expression alone, with <id> operands), parsed
// and computed here, never run.
#include <charconv>
#include <cmath>

#include "game/launch_res/common/engine_access.h"
#include "game/login_res/common/record_text.h"

namespace game {

namespace {

// is_int selects the member that counts. The kind follows a value through the formula, so 2+3 ends
// as the integer 5 and 2+3.0 as the real 5.0.
struct Number {
  bool is_int = true;
  int64_t i = 0;
  double d = 0;
  double Real() const { return is_int ? static_cast<double>(i) : d; }
};

Number Int(int64_t v) { return {true, v, 0}; }
Number Real(double v) { return {false, 0, v}; }

// Integer +, - and * wrap around in two's complement, as the script runtime's integers do.
int64_t Wrap(uint64_t v) { return static_cast<int64_t>(v); }

// Recursive descent in one pass: Sum calls Product, then Unary, Power and Operand, and a
// parenthesis leads back to Sum. Values are computed while reading, with no tree built. An empty
// result means failure and is passed straight up. pos_ is not reset, so one object serves one
// Whole call.
class Formula {
 public:
  explicit Formula(std::string_view text) : s_(text) {}
  // The display-value form: no "return", only + - * / over numbers, parentheses and <id>.
  Formula(std::string_view text, const record_text::OperandFn& operand) : s_(text), operand_(&operand) {}

  std::optional<Number> Whole(record_text::Error* error) {
    std::optional<Number> n = Run();
    if (!n && error) *error = {pos_, why_};
    return n;
  }

 private:
  std::optional<Number> Run() {
    SkipBlanks();
    if (operand_) return Rest();
    constexpr std::string_view kReturn = "return";
    if (s_.substr(pos_, kReturn.size()) != kReturn) return Fail("\"return\" expected");
    pos_ += kReturn.size();
    const auto name_char = [](char c) {
      return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    };
    // "return5" is one longer word and is refused; "return(5)" and "return 5" go on.
    if (pos_ < s_.size() && name_char(s_[pos_]))
      return Fail("\"return\" expected");
    return Rest();
  }

  std::optional<Number> Rest() {
    auto n = Sum(0);
    if (!n) return std::nullopt;
    SkipBlanks();
    // Sum stops at the first symbol it cannot use, so the rest of "1 2" or "1)" is caught only
    // here.
    if (pos_ != s_.size()) return Fail("unexpected symbol");
    return n;
  }

  void SkipBlanks() {
    while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t' || s_[pos_] == '\n' || s_[pos_] == '\r')) ++pos_;
  }
  bool Take(char c) {
    SkipBlanks();
    if (pos_ < s_.size() && s_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }
  std::nullopt_t Fail(std::string why) {
    // The first reason is the one nearest to the cause, so a later one does not replace it.
    if (why_.empty()) why_ = std::move(why);
    return std::nullopt;
  }
  std::optional<Number> Finite(Number n) {
    if (!n.is_int && !std::isfinite(n.d)) return Fail("the result is not a finite number");
    return n;
  }

  // sum := product (("+" | "-") product)*
  std::optional<Number> Sum(int depth) {
    auto a = Product(depth);
    while (a) {
      const bool plus = Take('+');
      if (!plus && !Take('-')) break;
      auto b = Product(depth);
      if (!b) return std::nullopt;
      if (a->is_int && b->is_int) {
        const auto x = static_cast<uint64_t>(a->i), y = static_cast<uint64_t>(b->i);
        // Unsigned arithmetic wraps where signed overflow would be undefined: 9223372036854775807
        // + 1 gives -9223372036854775808. The result becomes the next left side, so 8 - 3 - 2 is
        // 3.
        a = Int(Wrap(plus ? x + y : x - y));
      } else {
        a = Finite(Real(plus ? a->Real() + b->Real() : a->Real() - b->Real()));
      }
    }
    return a;
  }

  // product := unary (("*" | "/" | "%") unary)*
  std::optional<Number> Product(int depth) {
    auto a = Unary(depth);
    while (a) {
      char op = 0;
      // Take consumes the operator it finds. With an operand function % is not tried, so it stays
      // unread and the formula is refused.
      for (char c : {'*', '/', '%'})
        if (!op && (c != '%' || !operand_) && Take(c)) op = c;
      if (!op) break;
      // Just past the operator, so that a zero divisor is reported at its own place: offset 9 in
      // "return 1/0".
      const std::size_t at = pos_;
      auto b = Unary(depth);
      if (!b) return std::nullopt;
      a = Apply(op, *a, *b, at);
    }
    return a;
  }

  std::optional<Number> Apply(char op, Number a, Number b, std::size_t at) {
    if (op == '*') {
      if (a.is_int && b.is_int) return Int(Wrap(static_cast<uint64_t>(a.i) * static_cast<uint64_t>(b.i)));
      return Finite(Real(a.Real() * b.Real()));
    }
    if ((b.is_int && b.i == 0) || (!b.is_int && b.d == 0)) {
      pos_ = at;
      return Fail("division by zero");
    }
    // Division gives a real even for two integers: 6/2 is 3.0 and 7/2 is 3.5.
    if (op == '/') return Finite(Real(a.Real() / b.Real()));
    // The remainder takes the sign of the divisor.
    if (a.is_int && b.is_int) {
      // The lowest int64 % -1 overflows in C++, and the remainder by -1 is 0 for any integer.
      if (b.i == -1) return Int(0);
      int64_t r = a.i % b.i;
      // C++ gives the remainder the sign of the dividend: -7 % 3 is -1 there, and adding 3 makes
      // it 2; 7 % -3 goes from 1 to -2.
      if (r != 0 && ((r < 0) != (b.i < 0))) r += b.i;
      return Int(r);
    }
    double r = std::fmod(a.Real(), b.Real());
    if (r != 0 && ((r < 0) != (b.Real() < 0))) r += b.Real();
    return Finite(Real(r));
  }

  // unary := "-" unary | power
  std::optional<Number> Unary(int depth) {
    // Depth grows with each minus, parenthesis and right side of ^, so this bounds the recursion
    // for a long run of "-" or "(".
    if (depth > record_text::kMaxDepth) return Fail("nested too deeply");
    if (Take('-')) {
      auto a = Unary(depth + 1);
      if (!a) return std::nullopt;
      if (a->is_int) return Int(Wrap(0 - static_cast<uint64_t>(a->i)));
      return Real(-a->d);
    }
    return Power(depth);
  }

  // power := operand ("^" unary)?  -- binds tighter than unary minus on its left, and is
  // right-associative through the unary on its right.
  std::optional<Number> Power(int depth) {
    auto a = Operand(depth);
    // The display form has no ^. In the script form 2^3^2 is 2^9 = 512.0, and -2^2 is -4.0, since
    // Unary negates the finished power.
    if (!a || operand_ || !Take('^')) return a;
    auto b = Unary(depth + 1);
    if (!b) return std::nullopt;
    return Finite(Real(std::pow(a->Real(), b->Real())));
  }

  // operand := number | "(" sum ")"
  std::optional<Number> Operand(int depth) {
    SkipBlanks();
    if (pos_ >= s_.size()) return Fail("unexpected end of the formula");
    if (s_[pos_] == '(') {
      ++pos_;
      auto a = Sum(depth + 1);
      if (!a) return std::nullopt;
      if (!Take(')')) return Fail(pos_ >= s_.size() ? "unexpected end of the formula" : "\")\" expected");
      return a;
    }
    if (operand_ && s_[pos_] == '<') return Placeholder();
    const std::size_t at = pos_;
    // The minus is left to Unary, so the scan sees unsigned digits only. In -9223372036854775808
    // the digits are therefore read as a real before they are negated.
    auto v = record_text::ScanNumber(s_, pos_, false);
    if (!v) {
      // The scan moves on only over a well-formed number that is too large.
      const bool too_large = pos_ > at;
      pos_ = at;
      return Fail(too_large ? "not a finite number" : "unexpected symbol");
    }
    if (auto i = v->AsInt()) return Int(*i);
    return Real(*v->AsNumber());
  }

  // placeholder := "<" digits ">", the operand's value as a real
  std::optional<Number> Placeholder() {
    const std::size_t close = s_.find('>', pos_);
    if (close == std::string_view::npos) return Fail("\"<\" without \">\"");
    const std::string_view digits = s_.substr(pos_ + 1, close - pos_ - 1);
    int64_t id = 0;
    const auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
    if (digits.empty() || ec != std::errc() || p != digits.data() + digits.size())
      return Fail("\"<" + std::string(digits) + ">\" is no id");
    const std::optional<double> v = (*operand_)(id);
    if (!v) return Fail("no property " + std::string(digits));
    // Moved only after the lookup succeeds, so a bad id or a missing property is reported at its
    // "<".
    pos_ = close + 1;
    return Finite(Real(*v));
  }

  std::string_view s_;
  // Null selects the form that starts with "return" and allows % and ^. Otherwise it points at the
  // caller's function, which must outlive this object.
  const record_text::OperandFn* operand_ = nullptr;
  std::size_t pos_ = 0;
  std::string why_;
};

}  // namespace

namespace record_text {

std::optional<Value> Compute(std::string_view formula, Error* error) {
  auto n = Formula(formula).Whole(error);
  if (!n) return std::nullopt;
  if (n->is_int) return Value(static_cast<long long>(n->i));
  return Value(n->d);
}

// The result is a double whatever the kind: "6*7" is computed in integers and leaves as 42.0.
std::optional<double> ComputeWith(std::string_view formula, const OperandFn& operand, Error* error) {
  auto n = Formula(formula, operand).Whole(error);
  if (!n) return std::nullopt;
  return n->Real();
}

}  // namespace record_text

// A failure is written to the console and comes back as nothing. Offsets count from 0 and the
// message from 1, so the divisor in "return 1/0" is shown as character 10.
std::optional<Value> g_RunScriptStr(std::string_view text) {
  record_text::Error error;
  std::optional<Value> v = record_text::Compute(text, &error);
  if (!v) {
    auto& console = Eng().console();
    console.Line("error load fail start !!!!!!");
    console.Line("error load fail ScriptStr =\t" + std::string(text));
    console.Line("error load fail ErrorMsg =\t" + error.what + " at character " + std::to_string(error.offset + 1));
    console.Line("error load fail end !!!!!!");
  }
  return v;
}

}  // namespace game
