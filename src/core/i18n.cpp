/*
 * Reads gettext PO catalogues and picks the text to show for a source text, alone or with a
 * number. A line reader collects a file's entries; the catalogue then indexes the complete ones
 * and compiles its Plural-Forms expression into a node tree, evaluated for each number. Both
 * parsers throw their own error types, which the Parse functions turn into a message and an empty
 * result. Translations keeps its languages in a list: Load notes their files, and the first
 * question about a language reads its file. Where no translation is found, the source text is
 * shown.
 */
#include "core/i18n.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <utility>
#include <set>

#include "core/asset_file.h"
#include "core/log.h"

namespace meme {

namespace {

// ---- Plural-Forms expressions ------------------------------------------------------------------

struct ExpressionError {
  // Leaves out the expression itself, which PluralRule::Parse puts in front.
  std::string what;
};

// A recursive descent over C's precedence: ?: below ||, &&, equality, comparison, + -, * / %, ! -.
class ExpressionParser {
 public:
  // Both the text and the node list belong to the caller and must outlive the parser; the tree is
  // left in the list.
  ExpressionParser(std::string_view text, std::vector<PluralRule::Node>& nodes)
      : text_(text), nodes_(nodes) {}

  int Whole() {
    const int root = Choice();
    Skip();
    if (at_ != text_.size()) Fail("unexpected \"" + std::string(text_.substr(at_, 1)) + "\"");
    return root;
  }

 private:
  using Node = PluralRule::Node;

  // Both arms are read by Choice again, so a chain groups to the right: in "n==1 ? 0 : n==2 ? 1 :
  // 2" the second choice is the third child of the first. Children are added before their parent,
  // which leaves the root as the last node.
  int Choice() {
    const Deeper deeper(*this);
    const int condition = Binary(0);
    if (!Take("?")) return condition;
    const int yes = Choice();
    if (!Take(":")) Fail("\"?\" without its \":\"");
    const int no = Choice();
    return Add(Make(Node::kChoice, "", 0, condition, yes, no));
  }

  // The operators of each level, loosest first.
  static constexpr std::string_view kLevels[][4] = {
      {"||"}, {"&&"}, {"==", "!="}, {"<=", ">=", "<", ">"}, {"+", "-"}, {"*", "/", "%"}};

  // Reads operands from the next tighter level and folds them to the left, so 7-2-1 becomes
  // (7-2)-1. Past the last level come the signs and the operands themselves.
  int Binary(size_t level) {
    if (level == std::size(kLevels)) return Unary();
    int left = Binary(level + 1);
    for (;;) {
      // The first match wins, so kLevels must list "<=" before "<"; otherwise "<" would be taken
      // and the "=" left over. Shorter rows are padded with empty texts, which Take would accept
      // without moving, hence the test for them.
      std::string_view op;
      for (std::string_view candidate : kLevels[level])
        if (!candidate.empty() && Take(candidate)) {
          op = candidate;
          break;
        }
      if (op.empty()) return left;
      const int right = Binary(level + 1);
      left = Add(Make(Node::kBinary, op, 0, left, right));
    }
  }

  int Unary() {
    const Deeper deeper(*this);
    // "!=" is a comparison, never a "!" before "=".
    Skip();
    if (text_.substr(at_).starts_with("!=")) Fail("\"!=\" without a left side");
    for (std::string_view op : {"!", "-"})
      if (Take(op)) return Add(Make(Node::kUnary, op, 0, Unary()));
    return Primary();
  }

  int Primary() {
    Skip();
    if (Take("(")) {
      const int inner = Choice();
      if (!Take(")")) Fail("\"(\" without its \")\"");
      return inner;
    }
    if (at_ < text_.size() && text_[at_] == 'n') {
      ++at_;
      return Add(Make(Node::kN));
    }
    if (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) {
      int64_t value = 0;
      // Holding the value at INT32_MAX after each digit keeps the next multiplication by ten far
      // inside 64 bits, however long the number is.
      while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_])))
        value = std::min<int64_t>(value * 10 + (text_[at_++] - '0'), INT32_MAX);
      return Add(Make(Node::kNumber, "", value));
    }
    Fail(at_ < text_.size() ? "unexpected \"" + std::string(text_.substr(at_, 1)) + "\""
                            : "it ends too soon");
  }

  void Skip() {
    while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
  }
  // Blanks are skipped even when the token does not match, so at_ then stands on the next sign.
  bool Take(std::string_view token) {
    Skip();
    if (!text_.substr(at_).starts_with(token)) return false;
    at_ += token.size();
    return true;
  }
  static Node Make(Node::Kind kind, std::string_view op = {}, int64_t value = 0, int first = -1,
                   int second = -1, int third = -1) {
    return Node{kind, std::string(op), value, first, second, third};
  }
  // Nodes refer to each other by index, not by pointer, because the vector may move its contents
  // as it grows.
  int Add(Node node) {
    nodes_.push_back(std::move(node));
    return static_cast<int>(nodes_.size()) - 1;
  }
  // Each nesting of brackets or signs goes one call deeper: a file cannot run the stack out.
  struct Deeper {
    explicit Deeper(ExpressionParser& p) : parser(p) {
      // Choice and Unary each count one, so a pair of brackets costs two: 99 pairs around an "n"
      // reach 200 and pass, the hundredth fails.
      if (++parser.depth_ > 200) parser.Fail("it nests too deep");
    }
    ~Deeper() { --parser.depth_; }
    ExpressionParser& parser;
  };
  [[noreturn]] void Fail(const std::string& what) {
    throw ExpressionError{what + " at character " + std::to_string(at_ + 1)};
  }

  std::string_view text_;
  std::vector<Node>& nodes_;
  size_t at_ = 0;
  int depth_ = 0;
};

// ---- PO files ----------------------------------------------------------------------------------

struct PoError {
  // Counted from 1, as editors do.
  int line;
  std::string what;
};

// Taking "\r" off too makes files with Windows line ends read the same. The result is a view into
// `s`, valid as long as the text behind it.
std::string_view Trimmed(std::string_view s) {
  const size_t first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// The character of a one-letter escape (\n, \t, \" …), or 0.
char Named(char escape) {
  switch (escape) {
    case 'n':
      return '\n';
    case 't':
      return '\t';
    case 'r':
      return '\r';
    case 'a':
      return '\a';
    case 'b':
      return '\b';
    case 'f':
      return '\f';
    case 'v':
      return '\v';
    case '"':
    case '\\':
    case '\'':
    case '?':
      return escape;
    default:
      // 0 is free to mean "no such escape": \0 itself is octal, which Unquoted handles.
      return 0;
  }
}

// The value of a C string literal, `quoted` holding it quotes and all.
std::string Unquoted(std::string_view quoted, int line) {
  // The length test stops a lone quote from passing as both the opening and the closing one.
  if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"')
    throw PoError{line, "a text must stand in double quotes"};
  std::string out;
  const std::string_view body = quoted.substr(1, quoted.size() - 2);
  for (size_t i = 0; i < body.size(); ++i) {
    const char c = body[i];
    if (c == '"') throw PoError{line, "a double quote inside a text must be written \\\""};
    if (c != '\\') {
      out += c;
      continue;
    }
    // Reached by a text such as "abc\" whose closing quote is really an escaped one.
    if (++i == body.size()) throw PoError{line, "a text ends in a lone backslash"};
    const char e = body[i];
    if (const char named = Named(e)) {
      out += named;
    } else if (e >= '0' && e <= '7') {
      int value = 0;
      // Up to three octal digits, as in C: \101 is 1*64 + 0*8 + 1 = 65, an "A".
      for (int digits = 0; digits < 3 && i < body.size() && body[i] >= '0' && body[i] <= '7'; ++digits, ++i)
        value = value * 8 + (body[i] - '0');
      // The digit loop ends one past the last digit, and the outer loop steps on by itself;
      // without this the character after the escape would be lost.
      --i;
      out += static_cast<char>(value);
    } else if (e == 'x') {
      int value = 0, digits = 0;
      // Looks one character ahead, so `i` ends on the last digit and needs no step back. It stops
      // after two digits, where C would go on: \x41b is "A" followed by "b".
      while (i + 1 < body.size() && std::isxdigit(static_cast<unsigned char>(body[i + 1])) && digits < 2) {
        const char h = static_cast<char>(std::tolower(static_cast<unsigned char>(body[++i])));
        value = value * 16 + (h <= '9' ? h - '0' : h - 'a' + 10);
        ++digits;
      }
      if (digits == 0) throw PoError{line, "\\x without hex digits"};
      out += static_cast<char>(value);
    } else {
      throw PoError{line, std::string("unknown escape \\") + e};
    }
  }
  return out;
}

// Reads a PO file a line at a time into its entries. A keyword line (msgctxt, msgid, msgid_plural,
// msgstr, msgstr[N]) starts a part of an entry; a line of a bare text continues the part before.
class PoReader {
 public:
  std::vector<Catalogue::Entry> Read(std::string_view po) {
    int line = 0;
    size_t start = 0;
    while (start <= po.size()) {
      size_t end = po.find('\n', start);
      if (end == std::string_view::npos) end = po.size();
      ++line;
      Line(Trimmed(po.substr(start, end - start)), line);
      start = end + 1;
    }
    // The last entry has no following line to close it.
    Finish(line);
    return std::move(entries_);
  }

 private:
  enum class Part { kNone, kContext, kSource, kPlural, kTranslation };

  // part_ says how far the current entry has got and target_ which of its texts a bare text
  // continues. An entry is closed when something that must belong to the next one turns up, since
  // nothing in the file marks its end.
  void Line(std::string_view text, int line) {
    if (text.empty()) return;
    if (text.starts_with("#~")) return;  // an obsolete entry, kept by msgmerge for reference
    if (text.starts_with('#')) {
      // A comment after a translation belongs to the next entry. Closing here also means that a
      // bare text below the comment continues nothing and is refused.
      if (part_ == Part::kTranslation) Finish(line);
      if (text.starts_with("#,") && text.find("fuzzy") != std::string_view::npos) fuzzy_ = true;
      return;
    }
    if (text.starts_with('"')) {
      if (!target_) throw PoError{line, "a text that continues nothing"};
      *target_ += Unquoted(text, line);
      return;
    }
    const size_t space = text.find_first_of(" \t");
    if (space == std::string_view::npos) throw PoError{line, "a keyword without its text"};
    const std::string_view keyword = text.substr(0, space);
    const std::string value = Unquoted(Trimmed(text.substr(space)), line);
    if (keyword == "msgctxt") {
      // A context opens a new entry, so whatever was open must be complete: two msgctxt lines in a
      // row fail in Finish for want of a msgstr.
      if (part_ != Part::kNone) Finish(line);
      Start(line);
      part_ = Part::kContext;
      entry_.context = value;
      target_ = &entry_.context;
    } else if (keyword == "msgid") {
      // After a msgctxt the msgid belongs to the entry already begun; after anything else the
      // entry before is closed, and a new one is started below.
      if (part_ != Part::kNone && part_ != Part::kContext) Finish(line);
      if (part_ == Part::kNone) Start(line);
      part_ = Part::kSource;
      // Moves the entry's line from its msgctxt, if it had one, to its msgid, the line that later
      // messages quote.
      entry_.line = line;
      entry_.source = value;
      target_ = &entry_.source;
    } else if (keyword == "msgid_plural") {
      if (part_ != Part::kSource) throw PoError{line, "msgid_plural must follow a msgid"};
      part_ = Part::kPlural;
      entry_.sourcePlural = value;
      target_ = &entry_.sourcePlural;
    } else if (keyword.starts_with("msgstr")) {
      Translation(keyword, value, line);
    } else {
      throw PoError{line, "unknown keyword \"" + std::string(keyword) + "\""};
    }
  }

  void Translation(std::string_view keyword, const std::string& value, int line) {
    // Can be judged only now: a msgid_plural may begin as "" and get its text from the lines after
    // it.
    const bool plural = !entry_.sourcePlural.empty();
    if (part_ != Part::kSource && part_ != Part::kPlural && part_ != Part::kTranslation)
      throw PoError{line, "msgstr must follow a msgid"};
    if (keyword == "msgstr") {
      if (plural) throw PoError{line, "a plural entry's translations are msgstr[0], msgstr[1] …"};
      if (part_ == Part::kTranslation) throw PoError{line, "a second msgstr"};
    } else {
      // The forms must come in order from 0 without a gap, so that a form's place in the vector is
      // the number the plural rule gives. After msgstr[0] only "msgstr[1]" is accepted.
      const std::string wanted = "msgstr[" + std::to_string(entry_.translations.size()) + "]";
      if (!plural) throw PoError{line, "msgstr[N] belongs to an entry with msgid_plural"};
      if (keyword != wanted) throw PoError{line, "expected " + wanted + ", not " + std::string(keyword)};
    }
    part_ = Part::kTranslation;
    entry_.translations.push_back(value);
    // Set anew after each push_back, which may have moved the earlier translations.
    target_ = &entry_.translations.back();
  }

  // Overwrites entry_, so Finish must have stored the one before. The fuzzy mark was read from a
  // comment ahead of the entry; taking it clears it, so it marks one entry and not those after.
  void Start(int line) {
    entry_ = {};
    entry_.line = line;
    entry_.fuzzy = std::exchange(fuzzy_, false);
  }

  // Stores the open entry, or does nothing when none is open. `line` is where the end was noticed,
  // while the message also names the line where the entry stands.
  void Finish(int line) {
    if (part_ == Part::kNone) return;
    if (part_ != Part::kTranslation)
      throw PoError{line, "the entry of line " + std::to_string(entry_.line) + " has no msgstr"};
    entries_.push_back(std::move(entry_));
    entry_ = {};
    part_ = Part::kNone;
    // It pointed into the entry just handed over; a stray text must not be added there.
    target_ = nullptr;
  }

  std::vector<Catalogue::Entry> entries_;
  Catalogue::Entry entry_;
  Part part_ = Part::kNone;
  std::string* target_ = nullptr;
  bool fuzzy_ = false;
};

// Joins context and source with the byte 4, as gettext does in its compiled catalogues, so the
// same source under two contexts gets two keys.
std::string KeyOf(std::string_view source, std::string_view context) {
  return context.empty() ? std::string(source) : std::string(context) + '\x04' + std::string(source);
}

// Leaves out the header, whose source is empty, and any entry with even one empty form: a
// half-translated plural falls back as a whole instead of showing a blank for some numbers.
bool Shown(const Catalogue::Entry& e) {
  return !e.source.empty() && !e.fuzzy && !e.translations.empty() &&
         std::none_of(e.translations.begin(), e.translations.end(),
                      [](const std::string& t) { return t.empty(); });
}

// The plural=… of a Plural-Forms header ("nplurals=2; plural=(n != 1);").
std::string_view PluralExpression(std::string_view forms) {
  // "nplurals=" does not match, having an "s" before its "=", so the header "nplurals=2; plural=(n
  // != 1);" gives "(n != 1)". Without a closing ";" the rest of the text is taken.
  const size_t at = forms.find("plural=");
  if (at == std::string_view::npos) return {};
  std::string_view rest = forms.substr(at + 7);
  return Trimmed(rest.substr(0, rest.find(';')));
}

// Russian's forms: 1, 21, 101 …; 2 to 4, 22 to 24 …; the rest, 11 to 14 among them.
std::string_view RussianForm(int64_t n, const PluralSource& forms) {
  // The last two digits decide. The teens are tested first because 11 ends in 1 and 12 in 2: 112
  // leaves 12 and takes `many`, 21 takes `one`, 103 takes `few`, and 0 and 5 take `many`.
  const int64_t last = (n < 0 ? -n : n) % 100;
  if (last / 10 == 1) return forms.many;
  if (last % 10 == 1) return forms.one;
  if (last % 10 >= 2 && last % 10 <= 4) return forms.few;
  return forms.many;
}

std::string Formatted(std::string_view text, int64_t n) {
  try {
    // The text may come from a catalogue, so its placeholders can only be checked here, at run
    // time. One that fmt rejects is shown as it stands, without the number.
    return fmt::format(fmt::runtime(text), n);
  } catch (const fmt::format_error&) {
    return std::string(text);
  }
}

}  // namespace

// ---- PluralRule --------------------------------------------------------------------------------

std::optional<PluralRule> PluralRule::Parse(std::string_view expression, std::string& error) {
  PluralRule rule;
  try {
    // The parser fills the rule's own nodes; if it throws halfway, the partly built rule is
    // dropped with them.
    rule.root_ = ExpressionParser(expression, rule.nodes_).Whole();
  } catch (const ExpressionError& e) {
    error = "plural=" + std::string(expression) + ": " + e.what;
    return std::nullopt;
  }
  return rule;
}

// In unsigned arithmetic, as gettext's own: it wraps around where a file's expression overflows.
int64_t PluralRule::Form(int64_t n) const {
  // Negating after the cast gives the right magnitude for the lowest int64_t too, where -n would
  // overflow. So -5 takes the form of 5.
  const uint64_t magnitude = n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
  return static_cast<int64_t>(Evaluate(root_, magnitude));
}

// Walks the tree from node `at`. Comparisons give 0 or 1, which may serve as a form number
// directly: "n != 1" is form 0 for 1 and form 1 for the rest.
uint64_t PluralRule::Evaluate(int at, uint64_t n) const {
  const Node& node = nodes_[static_cast<size_t>(at)];
  switch (node.kind) {
    case Node::kNumber:
      return static_cast<uint64_t>(node.value);
    case Node::kN:
      return n;
    case Node::kChoice:
      return Evaluate(node.first, n) ? Evaluate(node.second, n) : Evaluate(node.third, n);
    case Node::kUnary: {
      const uint64_t v = Evaluate(node.first, n);
      // A minus wraps around: -1 becomes the largest uint64_t, so "n > -1" is false for every n.
      return node.op == "!" ? !v : 0 - v;
    }
    case Node::kBinary:
      break;
  }
  // Both sides are worked out even for || and &&. That changes no result, as evaluation has no
  // side effects and a division by zero gives 0.
  const uint64_t a = Evaluate(node.first, n), b = Evaluate(node.second, n);
  const std::string& op = node.op;
  if (op == "||") return a || b;
  if (op == "&&") return a && b;
  if (op == "==") return a == b;
  if (op == "!=") return a != b;
  if (op == "<") return a < b;
  if (op == ">") return a > b;
  if (op == "<=") return a <= b;
  if (op == ">=") return a >= b;
  if (op == "+") return a + b;
  if (op == "-") return a - b;
  if (op == "*") return a * b;
  // Only / and % are left here, and a zero divisor would be undefined behaviour in C++.
  if (b == 0) return 0;
  return op == "/" ? a / b : a % b;
}

// ---- Catalogue ---------------------------------------------------------------------------------

std::optional<Catalogue> Catalogue::Parse(std::string_view po, std::string& error) {
  Catalogue c;
  try {
    c.entries_ = PoReader().Read(po);
  } catch (const PoError& e) {
    error = "line " + std::to_string(e.line) + ": " + e.what;
    return std::nullopt;
  }
  // Repeats are looked for among all entries, fuzzy and untranslated ones included, while the
  // index takes just those that can be shown.
  std::set<std::string> seen;
  for (size_t i = 0; i < c.entries_.size(); ++i) {
    const Entry& e = c.entries_[i];
    const std::string key = KeyOf(e.source, e.context);
    if (!seen.insert(key).second) {
      error = "line " + std::to_string(e.line) + ": a second entry for the same msgid";
      return std::nullopt;
    }
    // The index holds places in entries_, not pointers, so entries_ must keep its order from here
    // on.
    if (Shown(e)) c.index_.emplace(key, i);
  }
  // Must stay alive while `expression` is used, which is a view into it.
  const std::string forms = c.HeaderField("Plural-Forms");
  const std::string_view expression = PluralExpression(forms);
  // Without a stated rule the English one applies: form 0 for one, form 1 for the rest.
  c.plural_ = PluralRule::Parse(expression.empty() ? "n != 1" : expression, error);
  if (!c.plural_) {
    error = "Plural-Forms: " + error;
    return std::nullopt;
  }
  return c;
}

std::string Catalogue::HeaderField(std::string_view name) const {
  // The header is the translation of an empty msgid and counts only as the first entry. Fuzzy is
  // not asked about, so a header marked so still gives its fields.
  if (entries_.empty() || !entries_.front().source.empty() || entries_.front().translations.empty())
    return {};
  const std::string& header = entries_.front().translations.front();
  const std::string prefix = std::string(name) + ":";
  for (size_t start = 0; start < header.size();) {
    size_t end = header.find('\n', start);
    if (end == std::string::npos) end = header.size();
    const std::string_view line(header.data() + start, end - start);
    if (line.starts_with(prefix)) return std::string(Trimmed(line.substr(prefix.size())));
    start = end + 1;
  }
  return {};
}

const Catalogue::Entry* Catalogue::Lookup(std::string_view source, std::string_view context) const {
  // Without a context the source is the key itself, so no joined string has to be built.
  const auto it = context.empty() ? index_.find(source) : index_.find(KeyOf(source, context));
  return it == index_.end() ? nullptr : &entries_[it->second];
}

const std::string* Catalogue::Find(std::string_view source, std::string_view context) const {
  const Entry* e = Lookup(source, context);
  // front() exists, since Shown lets no entry without translations into the index. For a plural
  // entry this is form 0.
  return e ? &e->translations.front() : nullptr;
}

// An entry without a msgid_plural gives its one text whatever the number. With the rule "n != 1",
// 5 gives form 1 and so msgstr[1].
const std::string* Catalogue::FindPlural(std::string_view source, int64_t n, std::string_view context) const {
  const Entry* e = Lookup(source, context);
  if (!e || e->sourcePlural.empty()) return e ? &e->translations.front() : nullptr;
  const int64_t form = plural_->Form(n);
  // A rule may give more forms than the entry has, or a huge value that turns negative in the
  // cast; the caller then gets nullptr and falls back to its own text.
  return form >= 0 && form < static_cast<int64_t>(e->translations.size())
             ? &e->translations[static_cast<size_t>(form)]
             : nullptr;
}

// ---- Translations ------------------------------------------------------------------------------

void Translations::Load(const std::filesystem::path& folder, Log* log) {
  // Kept beyond this call, because Read reports a bad file when the language is first asked for;
  // the log must still exist then.
  log_ = log;
  const std::optional<std::string> list = ReadAssetFile(folder / "LINGUAS");
  if (!list) return;
  size_t at = 0;
  while (at < list->size()) {
    size_t end = list->find('\n', at);
    if (end == std::string::npos) end = list->size();
    std::string_view line = Trimmed(std::string_view(*list).substr(at, end - at));
    at = end + 1;
    // Cuts off a comment, then the blanks before it: "de fr  # later" leaves "de fr", which gives
    // two languages.
    line = Trimmed(line.substr(0, line.find('#')));
    for (size_t word = 0; word < line.size();) {
      // min turns "not found" into the end of the line, which also ends the loop.
      const size_t stop = std::min(line.find_first_of(" \t", word), line.size());
      std::string language(line.substr(word, stop - word));
      word = std::min(line.find_first_not_of(" \t", stop), line.size());
      std::filesystem::path file = folder / (language + ".po");
      const auto known = std::find_if(languages_.begin(), languages_.end(),
                                      [&](const Language& l) { return l.code == language; });
      // A language listed before is replaced where it stands, so places that current_ may hold do
      // not shift; its file will be read afresh.
      if (known != languages_.end())
        *known = {std::move(language), std::move(file), std::nullopt};
      else
        languages_.push_back({std::move(language), std::move(file), std::nullopt});
    }
  }
}

// Works from const methods, filling in the catalogue at the first need. An empty path means there
// is nothing left to read: the file was tried already, or the catalogue was handed over by Add.
void Translations::Read(Language& l) const {
  if (l.file.empty()) return;
  // The path is emptied before reading, so a file that fails is tried and reported once, not at
  // each question.
  const std::optional<std::string> po = ReadAssetFile(std::exchange(l.file, {}));
  // Stands unless Parse replaces it, so it is the message for a file that could not be read at
  // all.
  std::string error = "cannot be read";
  l.catalogue = po ? Catalogue::Parse(*po, error) : std::nullopt;
  if (!l.catalogue && log_)
    log_->Line("i18n/" + l.code + ".po: " + error + "; the game is not shown in \"" + l.code + "\"");
}

// nullptr for an unknown language and for one whose file failed alike. The pointer leads into
// languages_ and holds until that list grows.
const Translations::Language* Translations::LanguageOf(std::string_view code) const {
  for (Language& l : languages_)
    if (l.code == code) {
      Read(l);
      return l.catalogue ? &l : nullptr;
    }
  return nullptr;
}

void Translations::Add(std::string language, Catalogue catalogue) {
  for (Language& l : languages_)
    if (l.code == language) {
      // Otherwise Read would later replace the given catalogue with the file's.
      l.file.clear();
      l.catalogue = std::move(catalogue);
      return;
    }
  languages_.push_back({std::move(language), {}, std::move(catalogue)});
}

// Reads each file not read yet, since only a catalogue that parsed may be offered. The source
// language comes first and needs none.
std::vector<std::string> Translations::languages() const {
  std::vector<std::string> all{std::string(kSourceLanguage)};
  for (Language& l : languages_) {
    Read(l);
    if (l.catalogue) all.push_back(l.code);
  }
  return all;
}

bool Translations::Has(std::string_view language) const {
  return language == kSourceLanguage || LanguageOf(language) != nullptr;
}

bool Translations::Select(std::string_view language) {
  if (language == kSourceLanguage) {
    // No place in the list: the texts are shown as the code has them.
    current_ = -1;
    language_ = kSourceLanguage;
    return true;
  }
  const Language* shown = LanguageOf(language);
  // A refused language leaves the earlier choice in force.
  if (!shown) return false;
  // Kept as an index, which stays right when Add makes the list move.
  current_ = static_cast<int>(shown - languages_.data());
  language_ = shown->code;
  return true;
}

const std::string* Translations::Find(std::string_view source) const {
  const Catalogue* shown = current();
  return shown ? shown->Find(source) : nullptr;
}

std::string Translations::Tr(std::string_view source) const {
  const std::string* shown = Find(source);
  return shown ? *shown : std::string(source);
}

// The `one` form is the msgid the catalogue is searched by, so the two must match exactly. A
// translation is chosen by the catalogue's own rule; without one the source forms are chosen by
// the Russian rule.
std::string Translations::Counted(int64_t n, const PluralSource& forms) const {
  const std::string* shown = current() ? current()->FindPlural(forms.one, n) : nullptr;
  return Formatted(shown ? std::string_view(*shown) : RussianForm(n, forms), n);
}

// ---- The device's languages ----------------------------------------------------------------------

std::vector<std::string> DeviceLanguages() {
  std::vector<std::string> out;
  SDL_Locale* locales = SDL_GetPreferredLocales();
  // The array ends with an entry whose language is null, and SDL may return no array at all. The
  // country is dropped, so two locales of one language give the same code twice.
  for (const SDL_Locale* l = locales; l && l->language; ++l) {
    std::string code = l->language;
    std::transform(code.begin(), code.end(), code.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    out.push_back(code);
  }
  // One call frees the whole array, texts included, so the codes are copied out before it.
  SDL_free(locales);
  return out;
}

// The order of `preferred` decides, not that of the catalogues. Has reads a language's file when
// first asked, so the search stops at the first that really loads; an empty list gives the source
// language.
std::string LanguageFor(const std::vector<std::string>& preferred, const Translations& texts) {
  for (const std::string& language : preferred)
    if (texts.Has(language)) return language;
  return std::string(Translations::kSourceLanguage);
}

}  // namespace meme
