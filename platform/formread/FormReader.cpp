// Reading a form description into a form: creating its components and applying their stored
// properties.
#include "platform/formread/FormReader.h"

#include <charconv>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/controls/Form.h"
#include "platform/seam/Services.h"
#include <pellix/Errors.h>

namespace pellix {
namespace {

// Turns the text of a form description into live components in one pass, by recursive descent: the
// body of an object applies its properties and comes back to itself for each nested object. Lines
// holds the reading position, and ValueParser shares it, so a string that goes on over several
// lines moves the object reader on as well. References are queued until the whole text is read;
// after them come the scaling and the after-loading step. Errors travel as exceptions up to
// ReadForm, which deletes the components made so far and passes the exception on.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }
bool IsIdentStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsIdentChar(char c) { return IsIdentStart(c) || (c >= '0' && c <= '9'); }

// IsSpace takes '\r' too, so this also strips what a "\r\n" line end leaves once the text is split
// at '\n'.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

// Decimal texts are read to the nearest extended in the C conventions,
// whatever the user's locale says about separators.
Extended ReadDecimal(const std::string& text, int line) {
  char* end = nullptr;
  const Extended value = StringToExtended(text.c_str(), &end);
  // The conversion must use up the whole text: 12.5x stops at the x and is refused.
  if (end != text.c_str() + text.size()) ThrowReadError(line, "Invalid number " + text);
  return value;
}

// The lines of a description, with the reading position among them.
class Lines {
 public:
  // The lines are views, so the text must outlive this object. A final line break adds no empty
  // line: "a\nb\n" gives two lines.
  explicit Lines(std::string_view text) {
    while (!text.empty()) {
      const std::size_t end = text.find('\n');
      lines_.push_back(text.substr(0, end));
      text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
  }

  // The next line that is neither blank nor a comment, trimmed; false at
  // the end.
  bool Next(std::string_view& line) {
    while (next_ < lines_.size()) {
      line = Trim(lines_[next_++]);
      if (!line.empty() && !line.starts_with("//")) return true;
    }
    return false;
  }
  // The number, from 1, of the line Next gave last.
  int Number() const { return static_cast<int>(next_); }
  // Used for errors found at the end of the text, where there is no current line to name; it is 0
  // for an empty text.
  int Count() const { return static_cast<int>(lines_.size()); }

 private:
  std::vector<std::string_view> lines_;
  std::size_t next_ = 0;
};

// Reads one value from the rest of a property line; a string may go on
// over the following lines, each piece joined by a '+' at the end of the
// line before.
class ValueParser {
 public:
  ValueParser(std::string_view rest, Lines& lines) : rest_(rest), lines_(lines) {}

  FormValue Parse() {
    FormValue value;
    // Taken before parsing, so a string continued over several lines reports the line it starts
    // on, while Fail names the line reached.
    value.line = lines_.Number();
    SkipSpaces();
    if (rest_.empty()) Fail("Missing property value");
    const char c = rest_.front();
    if (c == '\'') {
      value.kind = FormValue::Kind::kString;
      value.text = Strings();
    } else if (c == '[') {
      value.kind = FormValue::Kind::kSet;
      value.elements = Set();
    } else if (c == '-' || c == '+' || (c >= '0' && c <= '9')) {
      Number(value);
    } else if (IsIdentStart(c)) {
      value.text = std::string(Identifier());
      // True and False, in any case, become booleans here, so AsIdentifier refuses them and no
      // enumeration, handler or reference can go by these names.
      if (FormValue::SameName(value.text, "True") || FormValue::SameName(value.text, "False")) {
        value.kind = FormValue::Kind::kBoolean;
        value.boolean = FormValue::SameName(value.text, "True");
      } else {
        value.kind = FormValue::Kind::kIdentifier;
      }
    } else {
      Fail("Invalid property value");
    }
    SkipSpaces();
    // Nothing may follow the value. A comment has to stand on a line of its own: "12 // x" fails
    // here with the text "// x".
    if (!rest_.empty()) Fail("Unexpected text '" + std::string(rest_) + "'");
    return value;
  }

 private:
  [[noreturn]] void Fail(const std::string& message) const {
    ThrowReadError(lines_.Number(), message);
  }
  void SkipSpaces() {
    while (!rest_.empty() && IsSpace(rest_.front())) rest_.remove_prefix(1);
  }

  std::string_view Identifier() {
    std::size_t n = 0;
    while (n < rest_.size() && IsIdentChar(rest_[n])) ++n;
    const std::string_view ident = rest_.substr(0, n);
    rest_.remove_prefix(n);
    return ident;
  }

  std::string Strings() {
    std::string text = Quoted();
    for (;;) {
      SkipSpaces();
      if (rest_.empty() || rest_.front() != '+') return text;
      rest_.remove_prefix(1);
      SkipSpaces();
      // The next line is drawn only when the '+' ends its line. Next skips blank and comment
      // lines, so those may stand between two pieces, and what it gives is never empty, which
      // makes the front() below valid.
      if (rest_.empty() && !lines_.Next(rest_)) Fail("Missing string after '+'");
      if (rest_.front() != '\'') Fail("Missing string after '+'");
      text += Quoted();
    }
  }

  // One quoted piece; '' inside stands for a quote.
  std::string Quoted() {
    std::string text;
    // Drops the opening quote, which the caller has already seen at the front.
    rest_.remove_prefix(1);
    for (;;) {
      const std::size_t quote = rest_.find('\'');
      if (quote == std::string_view::npos) Fail("Unterminated string");
      text += rest_.substr(0, quote);
      rest_.remove_prefix(quote + 1);
      // A quote followed by another is one quote of the text, and the search goes on. For 'it''s'
      // the first round adds "it" and a quote, the second adds "s" and returns "it's".
      if (rest_.empty() || rest_.front() != '\'') return text;
      text += '\'';
      rest_.remove_prefix(1);
    }
  }

  std::vector<std::string> Set() {
    std::vector<std::string> elements;
    rest_.remove_prefix(1);
    SkipSpaces();
    // The empty set is handled apart because the loop below demands an element after the bracket
    // and after each comma; "[a,]" is therefore refused.
    if (!rest_.empty() && rest_.front() == ']') {
      rest_.remove_prefix(1);
      return elements;
    }
    for (;;) {
      SkipSpaces();
      if (rest_.empty() || !IsIdentStart(rest_.front())) Fail("Invalid set element");
      elements.emplace_back(Identifier());
      SkipSpaces();
      if (rest_.empty()) Fail("Missing ']'");
      const char c = rest_.front();
      rest_.remove_prefix(1);
      if (c == ']') return elements;
      if (c != ',') Fail("Invalid set element");
    }
  }

  void Number(FormValue& value) {
    std::size_t n = 0;
    while (n < rest_.size() && !IsSpace(rest_[n])) ++n;
    value.text = std::string(rest_.substr(0, n));
    rest_.remove_prefix(n);
    const char* first = value.text.c_str();
    const char* last = first + value.text.size();
    // std::from_chars accepts a leading minus but no plus.
    if (*first == '+') ++first;
    const auto [end, error] = std::from_chars(first, last, value.integer);
    if (end == last && error == std::errc() && first != last) {
      value.kind = FormValue::Kind::kInteger;
      return;
    }
    // Only a text made up wholly of digits and a sign gets here, such as 99999999999999999999.
    // With ".5" after it, from_chars would stop at the point, and the text would be read as a
    // decimal below.
    if (end == last && error == std::errc::result_out_of_range) {
      Fail("Integer out of range " + value.text);
    }
    value.kind = FormValue::Kind::kNumber;
    value.number = ReadDecimal(value.text, value.line);
  }

  std::string_view rest_;
  Lines& lines_;
};

class FormLoader : public ReadContext {
 public:
  // The form, the class registry and the handler table are kept by reference and the text as
  // views, so all four must outlive the loader.
  FormLoader(std::string_view text, TCustomForm& form, const ClassRegistry& classes,
             const HandlerTable& handlers)
      : lines_(text), form_(form), classes_(classes), handlers_(handlers) {}

  void Read() {
    std::string_view line;
    if (!lines_.Next(line)) ThrowReadError(lines_.Count(), "Missing form object");
    const auto [name, entry] = Header(line);
    // The form's own properties are applied to the form: a class that makes
    // components of its own (a label, a field) has a table for another type.
    if (entry->factory) {
      ThrowReadError(lines_.Number(), "Class '" + entry->name + "' cannot be the form's class");
    }
    form_.BeginLoading();
    // Set before the body is read, since Child compares each new name with the form's.
    form_.SetName(name);
    Body(form_, *entry, &form_);
    if (lines_.Next(line))
      ThrowReadError(lines_.Number(), "Unexpected text after the form's 'end'");
    // By now each component exists, so a reference may point forward. An assign function must not
    // call Reference, as growing pending_ would invalidate this loop.
    for (const Pending& pending : pending_) pending.assign(Resolve(pending.name));
    // Scaling comes before the Loaded calls, so these find the final positions and sizes.
    ScaleToScreen(form_);
    form_.Loaded();
    for (TComponent* component : created_) component->Loaded();
  }

  // The components created so far go, last first.
  void DestroyCreated() {
    while (!created_.empty()) {
      // A nested object is created after the one around it, so going backwards deletes children
      // before their parent.
      delete created_.back();
      created_.pop_back();
    }
  }

  TNotifyEvent Handler(const FormValue& name) const override {
    const std::string& wanted = name.AsIdentifier();
    for (const auto& [candidate, handler] : handlers_) {
      if (FormValue::SameName(candidate, wanted)) return handler;
    }
    ThrowReadError(name.line, "Unknown handler '" + wanted + "'");
  }

  void Reference(const FormValue& name, std::function<void(TComponent&)> assign) override {
    // Called only for its check: a value of another kind is refused at once, and Resolve can use
    // the text as a name.
    name.AsIdentifier();
    pending_.push_back({name, std::move(assign)});
  }

 private:
  struct Pending {
    FormValue name;
    std::function<void(TComponent&)> assign;
  };

  TComponent& Resolve(const FormValue& name) const {
    if (FormValue::SameName(name.text, form_.Name())) return form_;
    TComponent* found = form_.FindComponent(name.text);
    if (!found) ThrowReadError(name.line, "Unknown component '" + name.text + "'");
    return *found;
  }

  // "object Name: Class", with its class's entry.
  std::pair<std::string, const ClassRegistry::Entry*> Header(std::string_view line) const {
    const int number = lines_.Number();
    // The line is trimmed, so a bare "object" has exactly six characters; the size test keeps
    // line[6] within it.
    if (!line.starts_with("object") || line.size() == 6 || !IsSpace(line[6])) {
      ThrowReadError(number, "Expected 'object' but found '" + std::string(line) + "'");
    }
    line = Trim(line.substr(6));
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos)
      ThrowReadError(number, "Missing ':' after the object's name");
    const std::string_view name = Trim(line.substr(0, colon));
    const std::string_view className = Trim(line.substr(colon + 1));
    if (!ValidIdentifier(name)) ThrowReadError(number, "Invalid name '" + std::string(name) + "'");
    if (!ValidIdentifier(className)) {
      ThrowReadError(number, "Invalid class name '" + std::string(className) + "'");
    }
    const ClassRegistry::Entry* entry = classes_.Find(className);
    if (!entry) ThrowReadError(number, "Unknown class '" + std::string(className) + "'");
    return {std::string(name), entry};
  }

  static bool ValidIdentifier(std::string_view s) {
    if (s.empty() || !IsIdentStart(s.front())) return false;
    for (char c : s) {
      if (!IsIdentChar(c)) return false;
    }
    return true;
  }

  // Property lines and nested objects up to the object's "end".
  void Body(TComponent& component, const ClassRegistry::Entry& entry, TWinControl* parent) {
    std::string_view line;
    while (lines_.Next(line)) {
      // Unlike names, the keywords are matched in lower case only: "End" goes on to Property and
      // is refused for its missing '='.
      if (line == "end") return;
      if (line.starts_with("object") && line.size() > 6 && IsSpace(line[6])) {
        Child(line, parent);
        continue;
      }
      Property(line, component, entry);
    }
    ThrowReadError(lines_.Count(), "Missing 'end' of " + component.Name());
  }

  void Child(std::string_view line, TWinControl* parent) {
    const int number = lines_.Number();
    const auto [name, entry] = Header(line);
    if (!entry->factory) ThrowReadError(number, "Class '" + entry->name + "' cannot be created");
    // Resolve finds a component by name alone and tries the form first, so a name must differ from
    // those of the form and of its other components.
    if (form_.FindComponent(name) || FormValue::SameName(name, form_.Name())) {
      ThrowReadError(number, "A component named " + name + " already exists");
    }
    TComponent* component = entry->factory(form_);
    // Recorded before its properties are read, so that an error in them still gets the component
    // deleted.
    created_.push_back(component);
    component->BeginLoading();
    component->SetName(name);
    if (auto* control = dynamic_cast<TControl*>(component)) control->SetParent(parent);
    auto* container = dynamic_cast<TWinControl*>(component);
    // A component that cannot hold controls passes its own parent on, so controls nested in it
    // land in the nearest container around it.
    Body(*component, *entry, container ? container : parent);
  }

  void Property(std::string_view line, TComponent& component, const ClassRegistry::Entry& entry) {
    // Only the first '=' divides the line, so a string value may contain more of them: Caption =
    // 'a=b' splits after Caption.
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
      ThrowReadError(lines_.Number(), "Expected a property but found '" + std::string(line) + "'");
    }
    const std::string_view name = Trim(line.substr(0, equals));
    const PropertySetter* setter = FindProperty(entry.properties, name);
    if (!setter) ThrowReadError(lines_.Number(), "Unknown property '" + std::string(name) + "'");
    const FormValue value = ValueParser(line.substr(equals + 1), lines_).Parse();
    (*setter)(component, value, *this);
  }

  Lines lines_;
  TCustomForm& form_;
  const ClassRegistry& classes_;
  const HandlerTable& handlers_;
  std::vector<TComponent*> created_;
  std::vector<Pending> pending_;
};

// Rounds to the nearest, halves away from zero, through a 64-bit product. The sign is told apart
// because division truncates towards zero: -11 * 120 / 96 is (-1320 - 48) / 96 = -14, where plain
// division gives -13. The denominator must be positive; ScaleToScreen checks that.
int MulDiv(int value, int numerator, int denominator) {
  const long long product = static_cast<long long>(value) * numerator;
  const long long half = denominator / 2;
  return static_cast<int>(product >= 0 ? (product + half) / denominator
                                       : (product - half) / denominator);
}

// Edges are scaled, not sizes, so that controls that touch still touch.
void ScaleControls(TWinControl& parent, int numerator, int denominator) {
  for (int i = 0; i < parent.ControlCount(); ++i) {
    TControl& control = *parent.Controls(i);
    if (!control.ParentFont()) {
      control.Font().SetHeight(MulDiv(control.Font().Height(), numerator, denominator));
    }
    // At 16/13, a control at 10 with width 15 gets its left edge at 12 and its right edge at 31,
    // so width 19, and a neighbour at 25 moves to 31 too. Scaling the width itself would give 18
    // and leave a gap of one pixel.
    const int left = MulDiv(control.Left(), numerator, denominator);
    const int top = MulDiv(control.Top(), numerator, denominator);
    control.SetBounds(left, top,
                      MulDiv(control.Left() + control.Width(), numerator, denominator) - left,
                      MulDiv(control.Top() + control.Height(), numerator, denominator) - top);
    if (auto* inner = dynamic_cast<TWinControl*>(&control)) {
      ScaleControls(*inner, numerator, denominator);
    }
  }
}

}  // namespace

void ResourceTable::Add(std::string name, std::string text) {
  texts_[std::move(name)] = std::move(text);
}

const std::string& ResourceTable::Find(std::string_view name) const {
  for (const auto& [candidate, text] : texts_) {
    if (FormValue::SameName(candidate, name)) return text;
  }
  throw EResNotFound(FormatMessage(kResNotFound, name));
}

void ReadForm(std::string_view text, TCustomForm& form, const ClassRegistry& classes,
              const HandlerTable& handlers) {
  // Declared outside the try block so that its list of components is still there in the handler.
  // Its destructor deletes none of them, as after a successful reading they stay with the form.
  FormLoader loader(text, form, classes, handlers);
  try {
    loader.Read();
  } catch (...) {
    loader.DestroyCreated();
    throw;
  }
}

void ReadFormResource(const ResourceTable& resources, std::string_view className, TCustomForm& form,
                      const ClassRegistry& classes, const HandlerTable& handlers) {
  // The class name goes in as written: Find ignores case, and its error message then shows the
  // name the caller used.
  ReadForm(resources.Find(className), form, classes, handlers);
}

void ScaleToScreen(TCustomForm& form) {
  const Services* services = form.FindServices();
  if (!services) return;
  const int screen = services->PixelsPerInch();
  const int stored = form.PixelsPerInch();
  if (screen == stored || stored <= 0) return;
  // The font must change before the text is measured below, as the ratio for the layout comes from
  // the new font's height and not from the densities. With text heights 13 stored and 16 measured,
  // a client width of 300 becomes 369.
  form.Font().SetHeight(MulDiv(form.Font().Height(), screen, stored));
  form.SetPixelsPerInch(screen);
  const int storedHeight = form.TextHeight();
  const int height = services->Metrics().TextHeight(form.Font().Spec());
  if (storedHeight <= 0 || height == storedHeight) return;
  form.SetClientWidth(MulDiv(form.ClientWidth(), height, storedHeight));
  form.SetClientHeight(MulDiv(form.ClientHeight(), height, storedHeight));
  ScaleControls(form, height, storedHeight);
  form.SetTextHeight(height);
}

}  // namespace pellix
